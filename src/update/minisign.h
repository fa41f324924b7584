#pragma once
// Checks a minisign signature with libsodium: the Ed25519 signature of the file (or of its BLAKE2b-512
// digest, minisign's default), made with the key the program trusts, and the signature over the trusted
// comment.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace wn {

struct MinisignKey {
    std::array<unsigned char, 8> id{};
    std::array<unsigned char, 32> publicKey{};
};

// A public key file ("untrusted comment: …" then the key), or that file's base64 form as the build carries
// it; nothing when it is not one.
std::optional<MinisignKey> readMinisignKey(const QByteArray& keyFileOrBase64);

// Empty when `signatureFile` (the four lines of a .minisig file) signs `message` with `key`; otherwise why not.
QString verifyMinisign(const QByteArray& message, const QByteArray& signatureFile, const MinisignKey& key);

} // namespace wn
