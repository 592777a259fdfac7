/*
 * Checks the hashing, encoding, compression, GUID, hex and authenticated encryption helpers with
 * known values, round trips and damaged input. Failure is reported in two ways, and the tests hold
 * each function to its own: base64Decode, gzipDecompress and a finished HmacSha256 throw
 * CryptoError, while tryBase64Decode, fromHex and aeadOpen return an empty optional. No test
 * depends on another, so they can run in any order.
 */
#include "platform/data/crypto.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rt {
namespace {

// Builds the string from the byte range, not from a C string, so zero bytes inside decoded data
// are kept in the comparison.
std::string str(const Crypto::Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(Sha256, KnownVectors) {
    EXPECT_EQ(Crypto::sha256Hex(std::string_view("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::sha256Hex(std::string_view("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The raw digest has to follow the order of the hex text: byte 0 is its first pair, ba, and
    // byte 31 its last, ad.
    Crypto::Digest d = Crypto::sha256(std::string_view("abc"));
    EXPECT_EQ(d[0], 0xba);
    EXPECT_EQ(d[31], 0xad);
}

TEST(HmacSha256, IncrementalEqualsOneShotAndKnownVector) {
    // RFC 4231, test case 2.
    const std::string expected = "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843";
    EXPECT_EQ(Crypto::toHex(Crypto::hmacSha256("Jefe", "what do ya want for nothing?")), expected);

    HmacSha256 h("Jefe");
    // The pieces join to the same message as the one-shot call, and the empty piece must add
    // nothing.
    h.update("what do ").update("ya want").update("").update(" for nothing?");
    EXPECT_EQ(h.finishHex(), expected);
    // finishHex ends the object's life as a hasher, so later input is refused instead of being
    // silently lost.
    EXPECT_THROW(h.update("more"), CryptoError);

    // Multi-byte UTF-8 split anywhere hashes the same bytes.
    const std::string text = "골드 \xF0\x9F\x92\xB0 gold";
    HmacSha256 whole("k");
    whole.update(text);
    HmacSha256 pieces("k");
    // Each view points at the loop variable, so update has to take in the byte before it returns.
    for (char c : text) pieces.update(std::string_view(&c, 1));
    EXPECT_EQ(whole.finish(), pieces.finish());
}

TEST(HmacSha256, SeparatorBytesChangeTheCode) {
    HmacSha256 a("key");
    // Without the separator both sides would hash the same bytes, "abc". With it they are ab 01 c
    // and a 01 bc, so the place where one field ends is part of the code.
    a.update("ab").updateByte(0x01).update("c");
    HmacSha256 b("key");
    b.update("a").updateByte(0x01).update("bc");
    EXPECT_NE(a.finish(), b.finish());
}

TEST(Base64, RoundTripsWithPadding) {
    // The lengths 0 to 6 cover each remainder by three: one byte left over gives two padding
    // signs, two give one, and none gives no padding.
    const char* cases[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                              {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"}};
    for (auto& c : cases) {
        EXPECT_EQ(Crypto::base64Encode(std::string_view(c[0])), c[1]);
        EXPECT_EQ(str(Crypto::base64Decode(c[1])), c[0]);
    }
    Crypto::Bytes all;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(Crypto::base64Decode(Crypto::base64Encode(all)), all);
}

TEST(Base64, StrictDecodeRefusesBadInput) {
    // Covers wrong length, misplaced padding, text after padding, white space, the URL-safe
    // alphabet and non-ASCII bytes. "Zh==" and "Zm9=" look well formed but have unused low bits
    // set: h is 33, binary 100001, and only its top two bits carry data. Accepting them would let
    // several texts decode to the same bytes.
    const char* bad[] = {"Zg",   "Zg=",  "Z===", "Zm9v=", "Zg==Zg==", "Zm9v YmFy", "Zm9v\n", "Zm-v",
                         "Zm_v", "Zh==", "Zm9=", "=Zm9", "Zg=a",     "\xC3\xA9\xC3\xA9"};
    for (const char* t : bad) {
        EXPECT_FALSE(Crypto::tryBase64Decode(t).has_value()) << t;
        EXPECT_THROW(Crypto::base64Decode(t), CryptoError) << t;
    }
}

TEST(Gzip, RoundTripAndDamage) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "{\"itemId\":" + std::to_string(i) + ",\"name\":\"검\"},";
    Crypto::Bytes packed = Crypto::gzipCompress(text);
    // Stops the test here if the output is too short, since the next lines index into it.
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x1f);  // gzip magic
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_LT(packed.size(), text.size() / 4);
    EXPECT_EQ(str(Crypto::gzipDecompress(packed)), text);
    EXPECT_TRUE(Crypto::gzipDecompress(Crypto::gzipCompress(std::string_view())).empty());

    Crypto::Bytes truncated(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2));
    EXPECT_THROW(Crypto::gzipDecompress(truncated), CryptoError);
    Crypto::Bytes flipped = packed;
    // The trailer is four CRC bytes and then four size bytes, so this hits the third CRC byte. The
    // compressed data still unpacks, and only the checksum comparison can notice the damage.
    flipped[packed.size() - 6] ^= 0xFF;  // inside the CRC/size trailer
    EXPECT_THROW(Crypto::gzipDecompress(flipped), CryptoError);
    Crypto::Bytes trailing = packed;
    // One byte after a complete stream is already an error, so the whole input has to be consumed.
    trailing.push_back(0);
    EXPECT_THROW(Crypto::gzipDecompress(trailing), CryptoError);
    EXPECT_THROW(Crypto::gzipDecompress(Crypto::view("not gzip at all")), CryptoError);
    // The second argument limits the unpacked size. The text is far longer than 100 bytes, and the
    // result must be an exception, not a shortened text.
    EXPECT_THROW(Crypto::gzipDecompress(packed, 100), CryptoError);
}

TEST(Guid, ThirtyTwoLowerCaseHexAndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string g = Crypto::newGuid();
        ASSERT_EQ(g.size(), 32u);
        for (char c : g) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << g;
        EXPECT_EQ(g[12], '4');  // version 4
        seen.insert(g);
    }
    // The set drops duplicates, so it reaches 200 only if no two GUIDs were equal.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(CryptoHelpers, ConstantTimeEqualsAndRandomBytes) {
    EXPECT_TRUE(Crypto::constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(Crypto::constantTimeEquals("abc", "abd"));
    EXPECT_FALSE(Crypto::constantTimeEquals("abc", "abcd"));
    EXPECT_TRUE(Crypto::constantTimeEquals("", ""));
    EXPECT_EQ(Crypto::randomBytes(0).size(), 0u);
    EXPECT_NE(Crypto::randomBytes(32), Crypto::randomBytes(32));
}

TEST(CryptoHelpers, HexRoundTrip) {
    EXPECT_EQ(Crypto::toHex(Crypto::view("\x01\xab")), "01ab");
    // Upper-case digits are accepted on reading although toHex writes lower case; an odd digit
    // count or a non-hex letter gives an empty optional.
    EXPECT_EQ(*Crypto::fromHex("01AB"), (Crypto::Bytes{0x01, 0xab}));
    EXPECT_FALSE(Crypto::fromHex("0").has_value());
    EXPECT_FALSE(Crypto::fromHex("zz").has_value());
}

TEST(Aead, SealOpenAndTamper) {
    Crypto::Digest key = Crypto::deriveKey("secret", "test");
    Crypto::Bytes sealed = Crypto::aeadSeal(key, Crypto::view("payload"), Crypto::view("aad"));
    // The 7 is the length of "payload": the cipher text is as long as the plain text, and the
    // additional data is not stored, so the opener has to supply it again.
    EXPECT_EQ(sealed.size(), Crypto::kNonceSize + 7 + Crypto::kTagSize);
    EXPECT_EQ(str(*Crypto::aeadOpen(key, sealed, Crypto::view("aad"))), "payload");
    EXPECT_FALSE(Crypto::aeadOpen(key, sealed, Crypto::view("other")).has_value());
    EXPECT_FALSE(Crypto::aeadOpen(Crypto::deriveKey("secret2", "test"), sealed, Crypto::view("aad")).has_value());
    // Flips one bit in each byte in turn, so the nonce, the cipher text and the tag are all shown
    // to be covered by the check.
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        Crypto::Bytes t = sealed;
        t[i] ^= 0x01;
        EXPECT_FALSE(Crypto::aeadOpen(key, t, Crypto::view("aad")).has_value()) << "byte " << i;
    }
    EXPECT_FALSE(Crypto::aeadOpen(key, Crypto::Bytes(10), {}).has_value());
    // Fresh nonces: the same plaintext seals differently.
    EXPECT_NE(sealed, Crypto::aeadSeal(key, Crypto::view("payload"), Crypto::view("aad")));
}

}  // namespace
}  // namespace rt
