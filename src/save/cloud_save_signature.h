// The signature record "SaveDataSig" of a cloud save: the signed keys and an HMAC-SHA256 over
// those keys and their values, so data changed outside the game is recognised.
//
// The code: for each signed key in order, the UTF-8 bytes of the key, the byte 0x01, the bytes of
// its value (nothing for none or empty), the byte 0x02; written as 64 lower-case hex digits. The
// record is the compact JSON {"v":1,"keys":[...],"mac":"..."} with the keys in ordinal (UTF-16)
// order.
//
// The key comes from the setting TOWER_RPG_HMAC_KEY (its bytes as they stand); without it, the
// program's own 32-byte key is built at run time. Every build that must read existing cloud saves
// uses the same key. It is cached for the process and never logged.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/static_resets.h"
#include "platform/data/json_fwd.h"

namespace rt {
class HmacSha256;
}

namespace game {

class CloudSaveSignature {
public:
    static constexpr const char* Key = "SaveDataSig";

    struct SignatureRecord {
        int v = 1;
        std::vector<std::string> keys;
        std::string mac;
    };
    // The value of a key, or none (a key the snapshot lacks).
    using ValueGetter = std::function<std::optional<std::string>(const std::string& key)>;

    // Replaces the payload's "SaveDataSig" with a fresh record over every text-valued entry.
    // `multiElement` is a JSON object (the outgoing payload); nothing when it is not an object.
    static void Attach(rt::Json& multiElement);
    // True when the record holds; otherwise false with the reason (never throws).
    static bool Verify(std::string_view signatureJson, const std::vector<std::string>* presentPayloadKeys,
                       const ValueGetter& valueGetter, std::string& failReason);
    // The code over the keys in the given order, as 64 lower-case hex digits.
    static std::string ComputeMac(const std::vector<std::string>& sortedKeys, const ValueGetter& valueGetter);
    static bool FixedTimeEquals(std::string_view a, std::string_view b);
    // The 32-byte key, from the setting that holds it (its default is the built-in key).
    static const std::vector<unsigned char>& GetKey();

    // The work buffer of AppendHashText, reused for every key and value of one code.
    using HashBuffer = std::array<unsigned char, 4096>;
    // Feeds the UTF-8 bytes of `text` in slices of at most 1024 UTF-16 units, never splitting a
    // surrogate pair (a letter beyond U+FFFF), each through `buffer`. Empty text feeds nothing.
    static void AppendHashText(rt::HmacSha256& hmac, std::string_view text, HashBuffer& buffer);
    // The slices AppendHashText feeds, as byte lengths of `text` in order.
    static std::vector<std::size_t> HashTextSlices(std::string_view text);

    // Forgets the cached key, as a new program starts (before each test, and in tests that change
    // the setting).
    static void ResetForTests();

private:
    // The key is read once per program.
    static inline const bool staticResets_ =
        rt::StaticResets::add("CloudSaveSignature", rt::StaticSpan::Program, &ResetForTests);
};

}  // namespace game
