#pragma once
// An independent reading of the stored formats with OpenSSL alone: what any other program following the
// published parameters (PBKDF2-HMAC-SHA256, 210,000 rounds, AES-256-GCM, 12-byte IV, tag appended,
// standard Base64) would do.
#include <QByteArray>
#include <QString>
#include <openssl/evp.h>

namespace reference {

inline QByteArray deriveKey(const QString& password, const QString& saltBase64) {
    const QByteArray pw = password.toUtf8(), salt = QByteArray::fromBase64(saltBase64.toLatin1());
    QByteArray key(32, '\0');
    PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                      int(salt.size()), 210000, EVP_sha256(), 32, reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

// The plaintext, or a null QByteArray when the tag does not verify.
inline QByteArray decrypt(const QByteArray& key, const QString& ivBase64, const QString& cipherBase64) {
    const QByteArray iv = QByteArray::fromBase64(ivBase64.toLatin1());
    QByteArray sealed = QByteArray::fromBase64(cipherBase64.toLatin1());
    if (iv.size() != 12 || sealed.size() < 16) return {};
    const int n = int(sealed.size()) - 16;
    QByteArray out(n, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, tail = 0;
    const bool ok =
        EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData())) == 1 &&
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<unsigned char*>(sealed.data()), n) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, sealed.data() + n) == 1 &&
        EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? out.left(len + tail) : QByteArray();
}

} // namespace reference
