#pragma once
// The cryptography of locked subjects: PBKDF2-HMAC-SHA256 key derivation and AES-256-GCM envelopes.
#include "crypto/secret_key.h"
#include "model/category.h"

#include <stdexcept>

namespace wn {

inline constexpr int PBKDF2_ITERATIONS = 210'000;
inline constexpr int SALT_BYTES = 16;
inline constexpr int IV_BYTES = 12;
inline constexpr int TAG_BYTES = 16;

// An envelope that does not authenticate under the key: corruption, or the wrong key.
struct DecryptionError : std::runtime_error {
    DecryptionError() : std::runtime_error("The locked pages could not be decrypted; the stored copy is damaged.") {}
};

QByteArray secureRandomBytes(int count);

// A fresh salt and the verification text encrypted under the derived key, which `keyOut` receives if given.
CategoryLock createLock(const QString& password, CategoryKey* keyOut = nullptr);
// False for a wrong password, never an error.
bool checkPassword(const CategoryLock& lock, const QString& password);
CategoryKey deriveCategoryKey(const CategoryLock& lock, const QString& password);

Envelope encryptBytes(const CategoryKey& key, const QByteArray& plain);
// Throws DecryptionError when the envelope does not authenticate.
QByteArray decryptBytes(const CategoryKey& key, const Envelope& envelope);

Envelope encryptPages(const CategoryKey& key, const QVector<Page>& pages);
QVector<Page> decryptPages(const CategoryKey& key, const Envelope& envelope);

} // namespace wn
