// The guest session and access tokens both stores hand out, and the form they keep of them.
#pragma once

#include <string>

#include "platform/data/crypto.h"

namespace rt::cloud {

// What a store keeps of a token: its SHA-256 in hex, never the token itself.
inline std::string tokenHash(const std::string& token) { return rt::Crypto::sha256Hex(token); }

// A fresh token: 32 random bytes in hex.
inline std::string newToken() { return rt::Crypto::toHex(rt::Crypto::randomBytes(32)); }

}  // namespace rt::cloud
