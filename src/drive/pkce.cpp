/*
 * Makes the random verifier and the hash derived from it, both in an alphabet that can go into a
 * URL without escaping.
 */
#include "drive/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace wn {

static constexpr auto BASE64URL = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray randomToken() {
    QByteArray bytes(32, Qt::Uninitialized);
    // The generator fills whole 32-bit words, so the buffer's size must stay a multiple of four:
    // 32 bytes are 8 words.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                         reinterpret_cast<quint32*>(bytes.data() + bytes.size()));
    return bytes.toBase64(BASE64URL);
}

QByteArray pkceChallenge(const QByteArray& verifier) {
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(BASE64URL);
}

Pkce makePkce() {
    const QByteArray verifier = randomToken();
    return {verifier, pkceChallenge(verifier)};
}

} // namespace wn
