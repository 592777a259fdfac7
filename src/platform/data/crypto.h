// Hashes, message codes, compression, base64, GUIDs and the authenticated encryption that the
// protected store and protected files use. Built on OpenSSL and zlib.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Bad input to a decoder (base64, gzip) or a failure of the crypto library.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Crypto {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ByteView = std::span<const std::uint8_t>;
    using Digest = std::array<std::uint8_t, 32>;

    static ByteView view(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }

    // --- SHA-256 ---
    static Digest sha256(ByteView data);
    static Digest sha256(std::string_view text) { return sha256(view(text)); }
    static std::string sha256Hex(ByteView data) { return toHex(sha256(data)); }
    static std::string sha256Hex(std::string_view text) { return toHex(sha256(text)); }

    // --- HMAC-SHA256, one shot ---
    static Digest hmacSha256(ByteView key, ByteView data);
    static Digest hmacSha256(std::string_view key, std::string_view data) { return hmacSha256(view(key), view(data)); }

    // --- Lower-case hexadecimal ---
    static std::string toHex(ByteView data);
    static std::optional<Bytes> fromHex(std::string_view hex);

    // --- base64 with padding (the standard alphabet) ---
    static std::string base64Encode(ByteView data);
    static std::string base64Encode(std::string_view text) { return base64Encode(view(text)); }
    // Strict: the length is a multiple of 4, only the alphabet, '=' only as the final one or two
    // characters, unused bits zero, no white space. Anything else gives nullopt.
    static std::optional<Bytes> tryBase64Decode(std::string_view text);
    // The same; throws CryptoError on bad input.
    static Bytes base64Decode(std::string_view text);

    // --- gzip (RFC 1952) ---
    static Bytes gzipCompress(ByteView data);
    static Bytes gzipCompress(std::string_view text) { return gzipCompress(view(text)); }
    // Throws CryptoError on damaged or truncated input, trailing bytes, or output beyond maxOutput.
    static Bytes gzipDecompress(ByteView data, std::size_t maxOutput = 256u * 1024u * 1024u);

    // --- Random ---
    // Bytes from the system's secure generator.
    static Bytes randomBytes(std::size_t count);
    // A random (version 4) GUID as 32 lower-case hexadecimal digits without separators.
    static std::string newGuid();

    // Equality whose running time does not depend on where the contents differ.
    static bool constantTimeEquals(ByteView a, ByteView b);
    static bool constantTimeEquals(std::string_view a, std::string_view b) { return constantTimeEquals(view(a), view(b)); }

    // --- AES-256-GCM ---
    // Derives a 32-byte key for one purpose from a secret: HMAC-SHA256(secret, purpose).
    static Digest deriveKey(std::string_view secret, std::string_view purpose);
    // nonce (12 random bytes) + ciphertext + tag (16 bytes); `aad` is authenticated, not stored.
    static Bytes aeadSeal(const Digest& key, ByteView plaintext, ByteView aad);
    // The plaintext, or nullopt when the data is too short or fails its integrity check.
    static std::optional<Bytes> aeadOpen(const Digest& key, ByteView sealed, ByteView aad);

    static constexpr std::size_t kNonceSize = 12;
    static constexpr std::size_t kTagSize = 16;
};

// Incremental HMAC-SHA256. Feeding text in pieces gives the same code as feeding it whole.
class HmacSha256 {
public:
    explicit HmacSha256(Crypto::ByteView key);
    explicit HmacSha256(std::string_view key) : HmacSha256(Crypto::view(key)) {}
    ~HmacSha256();
    HmacSha256(const HmacSha256&) = delete;
    HmacSha256& operator=(const HmacSha256&) = delete;

    // Feeds the UTF-8 bytes of `text`.
    HmacSha256& update(std::string_view text) { return update(Crypto::view(text)); }
    HmacSha256& update(Crypto::ByteView data);
    HmacSha256& updateByte(std::uint8_t b) { return update(Crypto::ByteView(&b, 1)); }
    // Ends the computation; later updates and finishes throw.
    Crypto::Digest finish();
    std::string finishHex() { return Crypto::toHex(finish()); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
