/*
 * Turns passwords into keys with PBKDF2 and seals bytes with AES-256-GCM. A lock is a salt plus a
 * known text encrypted under the derived key, so a password is checked by deriving the key again
 * and trying to open that text. encryptPages and decryptPages put a JSON step around encryptBytes
 * and decryptBytes. Failed authentication surfaces as DecryptionError, while failures of the
 * random generator, derivation or encryption throw a plain std::runtime_error.
 */
#include "crypto/crypto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace wn {

// The text every lock encrypts as its verifier: 20 ASCII characters, the same for every lock.
static const QByteArray VERIFICATION_TEXT = QByteArrayLiteral("wispel-notes-lock-v1");

// The buffer that copies of a key share. OPENSSL_cleanse is used because a compiler may drop a
// plain memset on memory about to be freed.
struct CategoryKey::Bytes {
    std::array<unsigned char, 32> data{};
    ~Bytes() { OPENSSL_cleanse(data.data(), data.size()); }
};

// The one friend of CategoryKey, through which the functions here reach its bytes. An empty key
// throws std::logic_error before OpenSSL sees a pointer.
struct KeyAccess {
    static const unsigned char* bytes(const CategoryKey& key) {
        if (!key.isValid()) throw std::logic_error("no key");
        return key.bytes_->data.data();
    }
    static std::unique_ptr<CategoryKey::Bytes> fresh() { return std::make_unique<CategoryKey::Bytes>(); }
    static CategoryKey make(std::unique_ptr<CategoryKey::Bytes> bytes) {
        CategoryKey key;
        key.bytes_ = std::move(bytes);
        return key;
    }
};

// Wipes a plaintext buffer once it is no longer needed.
static void wipe(QByteArray& bytes) {
    // data() detaches a shared QByteArray, so the wipe reaches the real bytes only if no other
    // copy holds them.
    if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

QByteArray secureRandomBytes(int count) {
    QByteArray out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count) != 1)
        throw std::runtime_error("The system's secure random generator failed.");
    return out;
}

static CategoryKey deriveKey(const QString& password, const QByteArray& salt) {
    QByteArray utf8 = password.toUtf8();
    auto bytes = KeyAccess::fresh();
    const int ok = PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                     PBKDF2_ITERATIONS, EVP_sha256(), int(bytes->data.size()), bytes->data.data());
    // Done before the result check, so this UTF-8 copy is cleared on failure too.
    wipe(utf8);
    if (ok != 1) throw std::runtime_error("The key could not be derived from the password.");
    return KeyAccess::make(std::move(bytes));
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Returns the IV and, as one blob, the ciphertext followed by the tag, both in Base64. The 20-byte
// verification text becomes 20 + 16 = 36 bytes, or 48 characters. The IV is drawn anew on each
// call because GCM loses its protection if one key meets the same IV twice.
Envelope encryptBytes(const CategoryKey& key, const QByteArray& plain) {
    const QByteArray iv = secureRandomBytes(IV_BYTES);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(plain.size() + TAG_BYTES, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int len = 0, total = 0;
    // The order matters: cipher, then IV length, then key and IV. The && chain stops at the first
    // failure, including a null context.
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, IV_BYTES, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, KeyAccess::bytes(key),
                                 reinterpret_cast<const unsigned char*>(iv.constData())) == 1 &&
              EVP_EncryptUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                                int(plain.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), o + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG_BYTES, o + total) == 1;
    if (!ok) throw std::runtime_error("The pages could not be encrypted.");
    out.resize(total + TAG_BYTES);
    return {QString::fromLatin1(iv.toBase64()), QString::fromLatin1(out.toBase64())};
}

QByteArray decryptBytes(const CategoryKey& key, const Envelope& envelope) {
    const QByteArray iv = QByteArray::fromBase64(envelope.iv.toLatin1());
    QByteArray sealed = QByteArray::fromBase64(envelope.cipher.toLatin1());
    // A blob too short to hold a tag would make textSize negative.
    if (iv.size() != IV_BYTES || sealed.size() < TAG_BYTES) throw DecryptionError();
    const int textSize = int(sealed.size()) - TAG_BYTES;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray plain(textSize, '\0');
    auto* p = reinterpret_cast<unsigned char*>(plain.data());
    auto* s = reinterpret_cast<unsigned char*>(sealed.data());
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, IV_BYTES, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, KeyAccess::bytes(key),
                                 reinterpret_cast<const unsigned char*>(iv.constData())) == 1 &&
              EVP_DecryptUpdate(ctx.get(), p, &len, s, textSize) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG_BYTES, s + textSize) == 1;
    int tail = 0;
    // The tag is checked only here, so what EVP_DecryptUpdate wrote must not be used until this
    // returns 1.
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), p + len, &tail) == 1;
    if (!ok) {
        wipe(plain);
        throw DecryptionError();
    }
    plain.resize(len + tail);
    return plain;
}

CategoryLock createLock(const QString& password, CategoryKey* keyOut) {
    const QByteArray salt = secureRandomBytes(SALT_BYTES);
    const CategoryKey key = deriveKey(password, salt);
    if (keyOut) *keyOut = key;
    return {QString::fromLatin1(salt.toBase64()), encryptBytes(key, VERIFICATION_TEXT)};
}

// Does not test the password: a wrong one still gives a valid key, which then fails to decrypt.
// Each call makes a new buffer, so by CategoryKey's == two derivations from the same password
// differ.
CategoryKey deriveCategoryKey(const CategoryLock& lock, const QString& password) {
    return deriveKey(password, QByteArray::fromBase64(lock.salt.toLatin1()));
}

bool checkPassword(const CategoryLock& lock, const QString& password) {
    try {
        return decryptBytes(deriveCategoryKey(lock, password), lock.verifier) == VERIFICATION_TEXT;
    } catch (const DecryptionError&) {
        return false; // a different key fails the tag: the wrong-password answer
    }
}

Envelope encryptPages(const CategoryKey& key, const QVector<Page>& pages) {
    QByteArray text = QJsonDocument(pagesToJson(pages)).toJson(QJsonDocument::Compact);
    const Envelope envelope = encryptBytes(key, text);
    wipe(text);
    return envelope;
}

QVector<Page> decryptPages(const CategoryKey& key, const Envelope& envelope) {
    QByteArray text = decryptBytes(key, envelope);
    const QJsonDocument json = QJsonDocument::fromJson(text);
    wipe(text);
    // Reached by text that passed authentication yet is not a JSON array.
    if (!json.isArray()) throw DecryptionError();
    return pagesFromJson(json.array());
}

} // namespace wn
