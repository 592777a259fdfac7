// The signature record "SaveDataSig" of a cloud save: the signed keys and an HMAC-SHA256 over
// those keys and their values, so data changed outside the game is recognised.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json_fwd.h"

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
};

}  // namespace game
