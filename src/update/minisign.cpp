/*
 * Reads minisign keys and checks signature files against them. Both are split into lines and their
 * base64 is decoded strictly, and the sizes are checked before any field is taken from its fixed
 * offset. Verification goes from the cheap checks of form, algorithm and key id to the two Ed25519
 * checks, and the first failure supplies the returned reason. Reading a key needs no libsodium
 * start, while verifying does.
 */
#include "update/minisign.h"

#include <QList>
#include <sodium.h>

namespace wn {

// Both records begin with a 2-byte algorithm and an 8-byte key id: 2 + 8 + 32 = 42 bytes for a
// key, 2 + 8 + 64 = 74 for a signature.
static constexpr int KEY_BYTES = 2 + 8 + crypto_sign_PUBLICKEYBYTES;
static constexpr int SIGNATURE_BYTES = 2 + 8 + crypto_sign_BYTES;
static const QByteArray TRUSTED_PREFIX = "trusted comment: ";

static bool sodiumReady() {
    // sodium_init() answers 1 when it had already run, so only a negative result is a failure. The
    // static runs it once, even with several threads calling.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The lines of a text file, without their line ends.
static QList<QByteArray> linesOf(const QByteArray& text) {
    // Trailing empty lines are dropped, so callers can demand an exact count: "a\r\nb\n" gives "a"
    // and "b".
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

static QByteArray strictBase64(const QByteArray& text) {
    // Failure comes back as empty bytes, which the callers reject through their line count or size
    // checks.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

std::optional<MinisignKey> readMinisignKey(const QByteArray& keyFileOrBase64) {
    QByteArray file = keyFileOrBase64.trimmed();
    // Text without the comment line is taken as the base64 of a whole key file; if decoding fails,
    // no lines remain and the next check refuses it.
    if (!file.startsWith("untrusted comment:")) file = strictBase64(file);
    const QList<QByteArray> lines = linesOf(file);
    if (lines.size() != 2 || !lines[0].startsWith("untrusted comment:")) return std::nullopt;
    const QByteArray raw = strictBase64(lines[1].trimmed());
    if (raw.size() != KEY_BYTES || !raw.startsWith("Ed")) return std::nullopt;
    MinisignKey key;
    std::copy_n(raw.constData() + 2, key.id.size(), key.id.begin());
    std::copy_n(raw.constData() + 10, key.publicKey.size(), key.publicKey.begin());
    return key;
}

QString verifyMinisign(const QByteArray& message, const QByteArray& signatureFile, const MinisignKey& key) {
    if (!sodiumReady()) return QStringLiteral("the signature checker could not start");
    const QList<QByteArray> lines = linesOf(signatureFile);
    if (lines.size() != 4 || !lines[0].startsWith("untrusted comment:") || !lines[2].startsWith(TRUSTED_PREFIX))
        return QStringLiteral("the signature is not a minisign signature");
    const QByteArray signature = strictBase64(lines[1].trimmed());
    const QByteArray global = strictBase64(lines[3].trimmed());
    if (signature.size() != SIGNATURE_BYTES || global.size() != crypto_sign_BYTES)
        return QStringLiteral("the signature is cut short or damaged");
    const QByteArray algorithm = signature.left(2);
    if (algorithm != "Ed" && algorithm != "ED") return QStringLiteral("the signature uses an unknown algorithm");
    // The id only tells which key was used, giving a clearer reason than a failed check; the proof
    // is the signature check below.
    if (!std::equal(key.id.begin(), key.id.end(), reinterpret_cast<const unsigned char*>(signature.constData()) + 2))
        return QStringLiteral("the package was signed with another key");

    const auto* sig = reinterpret_cast<const unsigned char*>(signature.constData()) + 10;
    // "ED": the signature is over the file's BLAKE2b-512 digest; "Ed": over the file itself.
    QByteArray signedBytes = message;
    if (algorithm == "ED") {
        // Resizing detaches this copy from `message`, so the digest is still computed over the
        // untouched original.
        signedBytes.resize(crypto_generichash_BYTES_MAX);
        crypto_generichash(reinterpret_cast<unsigned char*>(signedBytes.data()), crypto_generichash_BYTES_MAX,
                           reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()), nullptr, 0);
    }
    if (crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(signedBytes.constData()),
                                    size_t(signedBytes.size()), key.publicKey.data()) != 0)
        return QStringLiteral("the package does not match its signature");

    // The second signature covers the 64 raw signature bytes followed by the comment text without
    // its prefix, which ties the comment to this very signature.
    const QByteArray trusted = QByteArray(reinterpret_cast<const char*>(sig), crypto_sign_BYTES) +
                               lines[2].mid(TRUSTED_PREFIX.size());
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global.constData()),
                                    reinterpret_cast<const unsigned char*>(trusted.constData()), size_t(trusted.size()),
                                    key.publicKey.data()) != 0)
        return QStringLiteral("the signature's trusted comment was altered");
    return {};
}

} // namespace wn
