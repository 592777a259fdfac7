// The health check a cloud save runs before it overwrites the stored save: it compares the
// outgoing save with what the cloud holds and refuses only when the outgoing bag or equipment is
// missing or unreadable, or when the cloud holds newer progress. The counts and byte sizes of
// both sides are reported (Summary), not judged. Never throws. Static; main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/big_int.h"
#include "platform/data/json_fwd.h"
#include "save/cloud_text_map.h"

namespace game {

// "Current" is the save about to be sent, "Cloud" what the cloud holds now.
struct CloudSaveHealthCheckResult {
    bool CanSave = true;
    std::string BlockReason;
    std::string Summary;
    std::int32_t CurrentInventoryCount = 0, CloudInventoryCount = 0, CurrentInventoryBytes = 0, CloudInventoryBytes = 0;
    std::int32_t CurrentEquipmentCount = 0, CloudEquipmentCount = 0, CurrentEquipmentBytes = 0, CloudEquipmentBytes = 0;
    std::int32_t CurrentStorageCount = 0, CloudStorageCount = 0, CurrentStorageBytes = 0, CloudStorageBytes = 0;
    std::int32_t CurrentPlayTime = 0, CloudPlayTime = 0, CurrentPlayerLevel = 0, CloudPlayerLevel = 0;
    std::int32_t CurrentHighLevel = 0, CloudHighLevel = 0;
    std::string CurrentPlayerExp, CloudPlayerExp;
};

class CloudSaveProtection {
public:
    // The fields of the player records that the check reads.
    struct PlayerInfo {
        std::int32_t PlayerLevel = 0;
        std::int32_t HighLevel = 0;
        std::int64_t CurExps = 0;
    };
    struct PlayerInfoNew {
        std::string CurExpsStr;
        std::string HaveGoldsStr;
    };

    // `current` is a JSON object (the outgoing payload, values of any kind); `cloud` the stored save.
    static CloudSaveHealthCheckResult Evaluate(const rt::Json& current, const CloudTextMap& cloud);

    // The value as invariant text; none when absent or null.
    static std::optional<std::string> GetObjectString(const rt::Json& values, std::string_view key);
    // The value; none when absent.
    static std::optional<std::string> GetString(const CloudTextMap& values, std::string_view key);

    // Entries of a bag text: 0 for an empty text, -1 for one that does not read or has no list.
    static std::int32_t CountInventoryItems(std::string_view json);
    // Entries of the three presets together: 0 for an empty text, -1 for one that does not read.
    static std::int32_t CountEquipmentItems(std::string_view json);
    // Entries of one storage page: as the bag.
    static std::int32_t CountStorageItems(std::string_view json);
    // The four storage fields over the ten pages; an outgoing save without a page counts the
    // stored page, and a page that does not read counts 0.
    static void CountStorageItems(const rt::Json& current, const CloudTextMap& cloud, CloudSaveHealthCheckResult& result);

    // UTF-8 length; 0 for none.
    static std::int32_t ByteSize(const std::optional<std::string>& value);
    static std::int32_t ParseInt(const std::optional<std::string>& value, std::int32_t fallback);
    // None when empty or unreadable.
    static std::optional<PlayerInfo> ParsePlayerInfo(const std::optional<std::string>& json);
    static std::optional<PlayerInfoNew> ParsePlayerInfoNew(const std::optional<std::string>& json);
    // "CurExpsStr" when set (none when it does not read), else "CurExps" when above 0.
    static bool TryGetPlayerExp(const std::optional<PlayerInfo>& info, const std::optional<PlayerInfoNew>& infoNew,
                                rt::BigInt& exp);
    // Decimal text below 17 characters; longer: the first 8, "..", the last 4.
    static std::string ShortBigInteger(const rt::BigInt& value);
};

}  // namespace game
