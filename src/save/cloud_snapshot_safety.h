// Safety checks over cloud snapshots and the save code's JSON: nothing of a snapshot that the
// cloud returns reaches the local stores before Validate has accepted it whole, no save
// overwrites newer cloud progress (CloudHasNewerProgress) and no load lowers the level, the
// highest level or the experience (RejectProgressRegression). Also the write-lock and owner
// checks of a cloud write and the strict JSON object parse every JSON check of the save code uses.
//
// A snapshot is the cloud's map from key to value text (the three headers "PlayTime",
// "VersionNum" and "SaveRevision" hold the text of an integer). An empty map stands for an
// absent snapshot. Progress is read from "PlayerInfoDatas" ("PlayerLevel", "HighLevel",
// "PlayTime", "CurExps", "HaveGoldsLong", "NowPresetNum") and "PlayerInfoNewDatas"
// ("CurExpsStr", "HaveGoldsStr", "ExperienceCurveVersion"); experience and gold are decimal text.
//
// Every refusal is an InvalidOperationError with a fixed English message; errors of the JSON
// parser (rt::JsonError: malformed text, repeated member names) pass through unchanged, and
// callers treat both as an invalid snapshot. Static; main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/task.h"
#include "platform/data/big_int.h"
#include "platform/data/json_fwd.h"
#include "save/cloud_text_map.h"

namespace game {

class CloudSnapshotSafety {
public:
    // The keys every loadable snapshot holds with a value that is not empty or white space, in
    // the order Validate checks them.
    static constexpr std::array<const char*, 13> CoreKeys{
        "CharSkillDatas", "EnvironmentDatas", "InAppPurchaseDatas", "CostumeDatas", "PetDatas",
        "AccumDropPerItems", "ArtifactInfoDatas", "PlayerInfoDatas", "QuestDatas", "StorageNumDatas",
        "InventoryItems", "EquipmentItems", "StorageItems"};

    // The values the game passes: the newest schema it reads and the number of storage pages.
    static constexpr int SupportedVersion = 2;
    static constexpr int StorageCount = 10;

    // The text must hold a single JSON object; a member name that occurs twice in any object of
    // the document is an error. Throws rt::JsonError with the parser's reason.
    static rt::Json ParseObject(std::string_view json);

    // The whole check of a snapshot before anything of it is used; throws on the first problem.
    // Without `recovery`, a play time below `localPlayTime` is refused as older progress.
    static void Validate(const CloudTextMap& snapshot, int supportedVersion, int localPlayTime, bool recovery,
                         int storageCount);

    // A header: the text of an integer (optional sign) of at least 0. Absent: 0, or with
    // `required` the refusal "Missing cloud header: <key>"; anything else "Invalid cloud header: <key>".
    static int ReadInt(const CloudTextMap& values, std::string_view key, bool required);
    // The same test without failing: false when the key is absent or not a non-negative integer.
    static bool TryReadNonNegativeInt(const CloudTextMap& values, std::string_view key, int& number);

    // Option counts anywhere in the document, and the item lists of the item keys.
    static void ValidateObjectStructure(std::string_view key, const rt::Json& root);
    // `field` is an array of objects; with `equipment` each holds "itemInfo" as an object.
    static void RequireItemArray(const rt::Json& root, std::string_view field, bool equipment);

    // "PlayerLevel" of a parsed "PlayerInfoDatas", at least 1.
    static int EffectiveLevel(const rt::Json& player);
    // The experience ("CurExpsStr" of "PlayerInfoNewDatas" when set, else "CurExps"), not negative.
    static rt::BigInt ReadExperience(const CloudTextMap& snapshot, const rt::Json& player);
    // 0, 1 or 2; 0 when "PlayerInfoNewDatas" or its "ExperienceCurveVersion" is absent.
    static int ReadExperienceCurveVersion(const CloudTextMap& snapshot);
    // The gold ("HaveGoldsStr" when set, else "HaveGoldsLong"), or with `experience` the experience.
    static rt::BigInt ReadBalance(const CloudTextMap& snapshot, bool experience);

    // All outputs 0 and false unless the snapshot's progress reads whole.
    static bool TryReadProgress(const CloudTextMap& snapshot, int& level, int& highLevel, rt::BigInt& experience,
                                int& curve);
    // Whether the cloud holds progress ahead of the device's: level, then highest level, then the
    // experience (converted between curves), then the play time.
    static bool CloudHasNewerProgress(const CloudTextMap& cloud, const CloudTextMap& device);
    // Refuses an incoming snapshot that lowers the baseline's level, highest level, or its
    // experience at the same level. A baseline without "PlayerInfoDatas" accepts anything.
    static void RejectProgressRegression(const CloudTextMap& incoming, const CloudTextMap& baseline);

    // A pending write of `pendingOwner` is confirmed by the server when the same player is signed
    // in and the server holds every pending value.
    static bool CanConfirmPendingWrite(std::string_view pendingOwner, std::string_view currentOwner,
                                       const CloudTextMap& pending, const CloudTextMap& server);
    // Every key the server already holds needs a non-empty write lock in `locks` (the locks of the
    // same load); the first key without one, in the order of `keys`, is refused with "Missing
    // concurrency lock for existing cloud key: " + key. A key the server lacks needs none.
    static void RequireWriteLocks(const std::vector<std::string>& keys, const CloudTextMap& server,
                                  const CloudTextMap& locks);
    // The sizes of parallel collections (none for an absent one): false when there are none, one
    // is absent, or they differ.
    static bool MatchingLengths(const std::vector<std::optional<std::size_t>>& lists);
    // The revision a device last saw must still be the cloud's, for the same player.
    static void RequireRevision(std::string_view localOwner, int localRevision, std::string_view currentOwner,
                                int serverRevision);
    // Writes, reads back and compares, checking the account before and after each wait. (A
    // coroutine: it takes its arguments by value, as they must outlive its waits.)
    static rt::Task<> SaveAndVerifyAsync(CloudTextMap expected, std::function<rt::Task<>()> write,
                                         std::function<rt::Task<CloudTextMap>()> read,
                                         std::function<void()> requireSameAccount);
};

}  // namespace game
