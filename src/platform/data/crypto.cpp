/*
 * Wraps OpenSSL and zlib behind functions that take byte views and return owned results. Library
 * failures throw CryptoError, while fromHex, tryBase64Decode and aeadOpen answer malformed or
 * altered input with nullopt. HmacSha256 is the one object that keeps state between calls: updates
 * first, then a single finish. hmacSha256 runs that sequence in one go and deriveKey builds on it,
 * giving a 32-byte digest of the size aeadSeal and aeadOpen take as their key. Those two must
 * agree on one buffer layout: nonce, ciphertext, tag.
 */
#include "platform/data/crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <climits>
#include <cstring>

namespace rt {

namespace {

// Never returns, so callers can put it in a failed check and carry on below as if the check had
// passed.
[[noreturn]] void cryptoFail(const char* what) { throw CryptoError(std::string("crypto: ") + what); }

// Narrows a size for library calls that take an int length. Without the check 3,000,000,000 would
// turn into a negative length; here it throws.
int toInt(std::size_t n) {
    if (n > static_cast<std::size_t>(INT_MAX)) cryptoFail("input too large");
    return static_cast<int>(n);
}

// The position of a character is its 6-bit value, so b64Value must stay the exact inverse of this
// table.
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int b64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Owns one cipher context, so that each throw and early return in aeadSeal and aeadOpen still
// frees it. Copying is deleted because two owners would free the same pointer.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    CipherCtx() {
        if (!ctx) cryptoFail("cannot create a cipher context");
    }
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
    CipherCtx(const CipherCtx&) = delete;
    CipherCtx& operator=(const CipherCtx&) = delete;
};

}  // namespace

// --- SHA-256 / HMAC ---

Crypto::Digest Crypto::sha256(ByteView data) {
    Digest d{};
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), d.data(), &len, EVP_sha256(), nullptr) != 1 || len != d.size()) {
        cryptoFail("SHA-256 failed");
    }
    return d;
}

struct HmacSha256::Impl {
    EVP_MAC* mac = nullptr;
    EVP_MAC_CTX* ctx = nullptr;
    bool finished = false;
    // Also runs when the HmacSha256 constructor throws halfway, since impl_ is already built by
    // then. Either pointer may still be null, which both free functions accept.
    ~Impl() {
        EVP_MAC_CTX_free(ctx);
        EVP_MAC_free(mac);
    }
};

HmacSha256::HmacSha256(Crypto::ByteView key) : impl_(std::make_unique<Impl>()) {
    impl_->mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!impl_->mac) cryptoFail("HMAC is not available");
    impl_->ctx = EVP_MAC_CTX_new(impl_->mac);
    if (!impl_->ctx) cryptoFail("cannot create an HMAC context");
    char digest[] = "SHA256";
    // A length of 0 makes OpenSSL measure the string itself. The array must outlive the init call
    // below, because the parameter only points at it.
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
    // An empty key is legal for HMAC; OpenSSL wants a non-null pointer.
    static const std::uint8_t kEmpty = 0;
    const std::uint8_t* k = key.empty() ? &kEmpty : key.data();
    if (EVP_MAC_init(impl_->ctx, k, key.size(), params) != 1) cryptoFail("HMAC init failed");
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
HmacSha256::~HmacSha256() = default;

HmacSha256& HmacSha256::update(Crypto::ByteView data) {
    if (impl_->finished) throw CryptoError("crypto: HMAC already finished");
    // An empty piece adds nothing to the code, so it is skipped and its possibly null pointer
    // never reaches OpenSSL.
    if (!data.empty() && EVP_MAC_update(impl_->ctx, data.data(), data.size()) != 1) cryptoFail("HMAC update failed");
    return *this;
}

Crypto::Digest HmacSha256::finish() {
    if (impl_->finished) throw CryptoError("crypto: HMAC already finished");
    // Set before the final call, so the object stays closed even if that call fails.
    impl_->finished = true;
    Crypto::Digest d{};
    std::size_t len = 0;
    if (EVP_MAC_final(impl_->ctx, d.data(), &len, d.size()) != 1 || len != d.size()) cryptoFail("HMAC final failed");
    return d;
}

Crypto::Digest Crypto::hmacSha256(ByteView key, ByteView data) {
    HmacSha256 h(key);
    h.update(data);
    return h.finish();
}

// --- Hex ---

std::string Crypto::toHex(ByteView data) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(data.size() * 2);
    for (std::uint8_t b : data) {
        s.push_back(digits[b >> 4]);
        s.push_back(digits[b & 0xF]);
    }
    return s;
}

std::optional<Crypto::Bytes> Crypto::fromHex(std::string_view hex) {
    // Each byte needs two digits, so an odd length cannot be valid. It also keeps hex[i + 1] in
    // range below. Empty text passes and gives an empty vector.
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Bytes out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

// --- base64 ---

std::string Crypto::base64Encode(ByteView data) {
    std::string out;
    // Rounds up to whole groups of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(kB64[(v >> 18) & 63]);
        out.push_back(kB64[(v >> 12) & 63]);
        out.push_back(kB64[(v >> 6) & 63]);
        out.push_back(kB64[v & 63]);
    }
    // 0, 1 or 2 bytes remain. One byte fills two characters, with four zero bits at the end: 0x4D
    // becomes "TQ==". Two bytes fill three characters, with two zero bits at the end.
    std::size_t rest = data.size() - i;
    if (rest == 1) {
        std::uint32_t v = std::uint32_t{data[i]} << 16;
        out.push_back(kB64[(v >> 18) & 63]);
        out.push_back(kB64[(v >> 12) & 63]);
        out.append("==");
    } else if (rest == 2) {
        std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
        out.push_back(kB64[(v >> 18) & 63]);
        out.push_back(kB64[(v >> 12) & 63]);
        out.push_back(kB64[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::optional<Crypto::Bytes> Crypto::tryBase64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + static_cast<std::size_t>(k)];
            if (c == '=') {
                // Padding only in the last group, only in its last two places, and only at the end.
                if (!last || k < 2) return std::nullopt;
                ++pad;
                // Padding counts as zero bits, so the group still assembles into 24 bits and the
                // checks on unused bits below work.
                v[k] = 0;
            } else {
                // Rejects a character after '=', as in "TQ=A".
                if (pad > 0) return std::nullopt;
                v[k] = b64Value(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        std::uint32_t n = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
                          (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
        // The bits that padding leaves unused must be zero (one canonical text per value).
        if (pad == 1 && (n & 0xFF) != 0) return std::nullopt;
        // With two pads only the top 8 of the 24 bits carry data. "TQ==" gives n = 0x4D0000 and
        // passes; "TR==" gives 0x4D1000, the same first byte with stray bits, and is refused.
        if (pad == 2 && (n & 0xFFFF) != 0) return std::nullopt;
    }
    return out;
}

Crypto::Bytes Crypto::base64Decode(std::string_view text) {
    auto r = tryBase64Decode(text);
    if (!r) throw CryptoError("base64: the text is not valid padded base64");
    // Moves the vector out of the optional; returning *r plainly would copy it.
    return std::move(*r);
}

// --- gzip ---

Crypto::Bytes Crypto::gzipCompress(ByteView data) {
    z_stream zs{};
    // 15 selects the largest window (32 KiB), and adding 16 makes zlib write a gzip header and
    // trailer instead of its own.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        cryptoFail("gzip: deflateInit failed");
    }
    // deflateBound gives the worst-case size for these settings, so a single deflate call with
    // Z_FINISH can complete. Any result but Z_STREAM_END is therefore a failure.
    Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(toInt(data.size()));
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(toInt(out.size()));
    int rc = deflate(&zs, Z_FINISH);
    std::size_t produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) cryptoFail("gzip: compression failed");
    out.resize(produced);
    return out;
}

Crypto::Bytes Crypto::gzipDecompress(ByteView data, std::size_t maxOutput) {
    z_stream zs{};
    if (inflateInit2(&zs, 16 + 15) != Z_OK) cryptoFail("gzip: inflateInit failed");
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(toInt(data.size()));
    Bytes out;
    std::uint8_t buf[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            // zlib reports Z_BUF_ERROR when it can make no progress. The output buffer is fresh on
            // each pass, so the cause is input that ran out before the stream ended.
            if (rc == Z_BUF_ERROR) throw CryptoError("gzip: the data is truncated");
            throw CryptoError("gzip: the data is damaged");
        }
        std::size_t got = sizeof buf - zs.avail_out;
        // Checked before the append, so out never grows past maxOutput however far a small input
        // expands.
        if (out.size() + got > maxOutput) {
            inflateEnd(&zs);
            throw CryptoError("gzip: the data expands beyond the allowed size");
        }
        out.insert(out.end(), buf, buf + got);
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            inflateEnd(&zs);
            throw CryptoError("gzip: the data is truncated");
        }
    }
    // Read before inflateEnd: input left after the end of the stream means something was appended,
    // including a second gzip member.
    std::size_t trailing = zs.avail_in;
    inflateEnd(&zs);
    if (trailing != 0) throw CryptoError("gzip: unexpected bytes after the compressed data");
    return out;
}

// --- Random ---

Crypto::Bytes Crypto::randomBytes(std::size_t count) {
    Bytes out(count);
    // A failed generator throws, so callers never receive the zero-filled buffer as if it were
    // random.
    if (count > 0 && RAND_bytes(out.data(), toInt(count)) != 1) cryptoFail("the secure random generator failed");
    return out;
}

std::string Crypto::newGuid() {
    Bytes b = randomBytes(16);
    // Fixes the 13th hex digit at 4. The next line fixes the top two bits of byte 8, so the 17th
    // digit is 8, 9, a or b: 0xFF becomes 0xBF.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return toHex(b);
}

bool Crypto::constantTimeEquals(ByteView a, ByteView b) {
    // Different lengths return at once, so only the contents are compared in constant time, not
    // the length.
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// --- AES-256-GCM ---

Crypto::Digest Crypto::deriveKey(std::string_view secret, std::string_view purpose) {
    // The secret is the HMAC key and the purpose is the message, so one secret yields separate
    // keys for separate purposes. Changing a purpose string makes data sealed under the old one
    // unreadable.
    return hmacSha256(view(secret), view(purpose));
}

Crypto::Bytes Crypto::aeadSeal(const Digest& key, ByteView plaintext, ByteView aad) {
    // A fresh nonce for every call, since GCM must not see the same nonce twice under one key. The
    // resize keeps it at the front; 5 bytes of plaintext give 12 + 5 + 16 = 33, with the tag at
    // offset 17.
    Bytes out = randomBytes(kNonceSize);
    out.resize(kNonceSize + plaintext.size() + kTagSize);
    CipherCtx c;
    int len = 0;
    // Three steps in fixed order: choose the cipher, set the nonce length, then load key and
    // nonce, which are read using that length.
    if (EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key.data(), out.data()) != 1) {
        cryptoFail("AES-GCM init failed");
    }
    // A null output pointer tells OpenSSL that these bytes are only authenticated. They must go in
    // before any plaintext.
    if (!aad.empty() && EVP_EncryptUpdate(c.ctx, nullptr, &len, aad.data(), toInt(aad.size())) != 1) {
        cryptoFail("AES-GCM aad failed");
    }
    std::uint8_t* ct = out.data() + kNonceSize;
    int written = 0;
    if (!plaintext.empty()) {
        if (EVP_EncryptUpdate(c.ctx, ct, &len, plaintext.data(), toInt(plaintext.size())) != 1) {
            cryptoFail("AES-GCM encrypt failed");
        }
        written = len;
    }
    if (EVP_EncryptFinal_ex(c.ctx, ct + written, &len) != 1) cryptoFail("AES-GCM final failed");
    written += len;
    if (static_cast<std::size_t>(written) != plaintext.size()) cryptoFail("AES-GCM length mismatch");
    // The tag exists only after the final call. It lands right behind the ciphertext, where
    // aeadOpen looks for it.
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), ct + written) != 1) {
        cryptoFail("AES-GCM tag failed");
    }
    return out;
}

std::optional<Crypto::Bytes> Crypto::aeadOpen(const Digest& key, ByteView sealed, ByteView aad) {
    // Keeps the subtraction below from wrapping around. Exactly 28 bytes is valid and means an
    // empty plaintext.
    if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    const std::size_t ctLen = sealed.size() - kNonceSize - kTagSize;
    const std::uint8_t* nonce = sealed.data();
    const std::uint8_t* ct = sealed.data() + kNonceSize;
    const std::uint8_t* tag = ct + ctLen;
    CipherCtx c;
    int len = 0;
    if (EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key.data(), nonce) != 1) {
        cryptoFail("AES-GCM init failed");
    }
    // Must be the same bytes that were given to aeadSeal; a difference shows up only as a tag
    // mismatch in the final call.
    if (!aad.empty() && EVP_DecryptUpdate(c.ctx, nullptr, &len, aad.data(), toInt(aad.size())) != 1) return std::nullopt;
    Bytes out(ctLen);
    int written = 0;
    if (ctLen > 0) {
        if (EVP_DecryptUpdate(c.ctx, out.data(), &len, ct, toInt(ctLen)) != 1) return std::nullopt;
        written = len;
    }
    // The control call takes a non-const pointer, so it gets a copy instead of the caller's
    // read-only buffer.
    std::uint8_t tagCopy[kTagSize];
    std::memcpy(tagCopy, tag, kTagSize);
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tagCopy) != 1) return std::nullopt;
    // The tag is compared here. Until this succeeds, out holds unverified plaintext, so it must
    // not be returned or used earlier.
    if (EVP_DecryptFinal_ex(c.ctx, out.data() + written, &len) != 1) return std::nullopt;
    return out;
}

}  // namespace rt
