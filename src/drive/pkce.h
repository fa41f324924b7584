#pragma once
// The proof that the one who redeems a sign-in code is the one who asked for it (OAuth's PKCE, S256).
#include <QByteArray>

namespace wn {

struct Pkce {
    QByteArray verifier;  // 32 random bytes, base64url without padding: 43 characters
    QByteArray challenge; // SHA-256 of the verifier's characters, base64url without padding
};

Pkce makePkce();
QByteArray pkceChallenge(const QByteArray& verifier);
// 32 random bytes as base64url without padding, from the system's secure generator.
QByteArray randomToken();

} // namespace wn
