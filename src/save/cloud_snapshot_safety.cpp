/*
 * Reads numbers and item lists out of a snapshot's JSON texts and refuses, by throwing
 * InvalidOperationError, whatever is missing, malformed or contradictory. Validate runs the whole
 * check over one snapshot, using the same readers as the functions that compare two.
 * TryReadProgress turns their exceptions into false, which lets CloudHasNewerProgress answer yes
 * or no, while RejectProgressRegression lets them through. Where both player records hold a value,
 * the text field in "PlayerInfoNewDatas" wins over the one in "PlayerInfoDatas". The remaining
 * functions guard a write: owner, revision, locks and the readback afterwards. No state is shared
 * between calls.
 */
#include "save/cloud_snapshot_safety.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/invalid_operation_error.h"
#include "items/storage_manager.h"
#include "platform/data/json.h"
#include "player/player_experience_curve.h"
#include "save/account_exit_safety.h"

namespace game {

namespace {

constexpr const char* kPlayerInfo = "PlayerInfoDatas";
constexpr const char* kPlayerInfoNew = "PlayerInfoNewDatas";
constexpr const char* kStorageItems = "StorageItems";

// Because it does not return, callers can dereference the pointer or optional they have just
// tested.
[[noreturn]] void RefuseSnapshot(const std::string& message) { throw InvalidOperationError(message); }

// An integer in invariant text: an optional sign and ASCII digits, nothing else, within 32 bits.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Refuses an empty text and a lone sign, which would otherwise read as 0.
    if (i >= text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above the largest int32 so that "-2147483648" gets through;
        // "+2147483648" passes here and falls to the range check below. Stopping this early also
        // keeps `value` far from overflowing 64 bits, however many digits follow.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// An empty text counts as blank, since all_of holds for an empty range.
bool IsAllBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// The pointer refers to the map's own entry, so it must not outlive the map or that entry.
const std::string* Find(const CloudTextMap& values, std::string_view key) {
    const auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &it->second;
}

// The text of a JSON token as a reader of its text sees it: a string as it stands, an integer in
// decimal, anything else in its JSON form (which no decimal reader accepts).
std::string TokenText(const rt::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return v.is_number_unsigned() ? std::to_string(v.get<std::uint64_t>())
                                                             : std::to_string(v.get<std::int64_t>());
    return v.dump();
}

// Gives nullptr for an absent member and for a parent that is not an object. A member holding JSON
// null is returned as present, so callers that want null to mean absent test is_null themselves.
const rt::Json* Member(const rt::Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(std::string(name));
    return it == object.end() ? nullptr : &*it;
}

rt::Json ParseRequired(const CloudTextMap& snapshot, const char* key) {
    const std::string* text = Find(snapshot, key);
    if (!text) RefuseSnapshot(std::string("Missing cloud payload: ") + key);
    return CloudSnapshotSafety::ParseObject(*text);
}

// "HighLevel" of a parsed "PlayerInfoDatas": 0 when missing; an integer otherwise.
int HighLevel(const rt::Json& player) {
    const rt::Json* v = Member(player, "HighLevel");
    if (!v) return 0;
    const std::optional<std::int32_t> n = rt::json::asInt32(*v);
    if (!n) RefuseSnapshot("Invalid player level.");
    return *n;
}

// Every "itemOptionNum" and "plusOptionNum" anywhere below `node` is an integer from 0 to 64. The
// walk keeps its own list of nodes still to visit, so its depth does not depend on the stack.
void RequireOptionCounts(const rt::Json& root) {
    // The list holds pointers into `root`, which stays unchanged during the walk. Visiting order
    // does not matter, because each count is judged on its own.
    std::vector<const rt::Json*> pending{&root};
    while (!pending.empty()) {
        const rt::Json& node = *pending.back();
        pending.pop_back();
        if (node.is_object()) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                if (it.key() == "itemOptionNum" || it.key() == "plusOptionNum") {
                    const std::optional<std::int64_t> n = rt::json::asInt64(it.value());
                    if (!n || *n < 0 || *n > 64) RefuseSnapshot("Invalid item option count.");
                }
                // Scalars are not queued, as they have nothing below them.
                if (it.value().is_structured()) pending.push_back(&it.value());
            }
        } else if (node.is_array()) {
            for (const rt::Json& element : node) {
                if (element.is_structured()) pending.push_back(&element);
            }
        }
    }
}

bool IsCoreKey(std::string_view key) {
    return std::any_of(CloudSnapshotSafety::CoreKeys.begin(), CloudSnapshotSafety::CoreKeys.end(),
                       [&](const char* core) { return key == core; });
}

}  // namespace

rt::Json CloudSnapshotSafety::ParseObject(std::string_view json) { return rt::json::parseStrictObject(json); }

// `required` decides only about an absent key: without it, a missing "VersionNum" reads as 0, but
// a "VersionNum" of "abc" or "-1" is refused either way.
int CloudSnapshotSafety::ReadInt(const CloudTextMap& values, std::string_view key, bool required) {
    const std::string* text = Find(values, key);
    if (!text) {
        if (required) RefuseSnapshot("Missing cloud header: " + std::string(key));
        return 0;
    }
    const std::optional<std::int32_t> n = ParseInt32(*text);
    if (!n || *n < 0) RefuseSnapshot("Invalid cloud header: " + std::string(key));
    return *n;
}

// The counterpart of ReadInt that does not refuse: absent, malformed and negative all give false,
// with `number` left at 0.
bool CloudSnapshotSafety::TryReadNonNegativeInt(const CloudTextMap& values, std::string_view key, int& number) {
    number = 0;
    const std::string* text = Find(values, key);
    if (!text) return false;
    const std::optional<std::int32_t> n = ParseInt32(*text);
    if (!n || *n < 0) return false;
    number = *n;
    return true;
}

// `localPlayTime` matters only outside recovery, where a cloud play time below it is refused; a
// restored backup may be older. The headers are checked before the payloads, so a snapshot from a
// newer version is turned away before its JSON is parsed.
void CloudSnapshotSafety::Validate(const CloudTextMap& snapshot, int supportedVersion, int localPlayTime,
                                   bool recovery, int storageCount) {
    if (snapshot.empty()) RefuseSnapshot("Empty cloud snapshot.");

    const int playTime = ReadInt(snapshot, "PlayTime", true);
    const int version = ReadInt(snapshot, "VersionNum", false);
    if (version > supportedVersion) RefuseSnapshot("Cloud version is newer than this app.");
    if (!recovery && playTime < localPlayTime) RefuseSnapshot("Cloud progress is older than local progress.");

    // This runs before parsing, so a blank core entry is reported as missing rather than as bad
    // JSON.
    for (const char* key : CoreKeys) {
        const std::string* value = Find(snapshot, key);
        if (!value || IsAllBlank(*value)) RefuseSnapshot(std::string("Missing cloud payload: ") + key);
    }

    // Each storage page present is checked, even one the page list does not mark as unlocked.
    // Entries outside these groups, such as the signature, are not parsed here.
    for (const auto& [key, value] : snapshot) {
        if (IsCoreKey(key) || key.starts_with(kStorageItems) || key == kPlayerInfoNew) {
            ValidateObjectStructure(key, ParseObject(value));
        }
    }

    const rt::Json player = ParseRequired(snapshot, kPlayerInfo);
    const rt::Json* storedPlayTime = Member(player, "PlayTime");
    const rt::Json* level = Member(player, "PlayerLevel");
    const std::optional<std::int64_t> storedPlayTimeValue =
        storedPlayTime ? rt::json::asInt64(*storedPlayTime) : std::nullopt;
    const std::optional<std::int64_t> levelValue = level ? rt::json::asInt64(*level) : std::nullopt;
    // The header and the player record must tell the same play time: a "PlayTime" header of 3600
    // beside 3590 in the record is refused. This ties the plain header, which other checks read
    // alone, to the record it describes.
    if (!storedPlayTimeValue || *storedPlayTimeValue != playTime || !levelValue || *levelValue < 0) {
        RefuseSnapshot("Invalid or inconsistent player progress.");
    }

    // The value is dropped; the call is made for its refusal of unreadable or negative experience.
    ReadExperience(snapshot, player);
    // Curve version 1 or higher needs "VersionNum" 2 or higher. A missing "VersionNum" reads as 0,
    // so it is refused together with such a curve.
    if (ReadExperienceCurveVersion(snapshot) >= 1 && version <= 1) {
        RefuseSnapshot("Experience curve requires the newer cloud schema.");
    }
    ReadBalance(snapshot, false);

    // An absent preset is accepted; a present one must be 0, 1 or 2, matching the three equipment
    // lists.
    if (const rt::Json* preset = Member(player, "NowPresetNum")) {
        const std::optional<std::int64_t> n = rt::json::asInt64(*preset);
        if (!n || *n < 0 || *n > 2) RefuseSnapshot("Invalid equipment preset.");
    }

    const rt::Json storageNum = ParseRequired(snapshot, "StorageNumDatas");
    const rt::Json* pages = Member(storageNum, "StorageNum");
    // max(0, ...) keeps a negative `storageCount` from becoming a huge unsigned limit; with a
    // count of 0 or less, every page list is refused.
    if (!pages || !pages->is_array() || pages->empty() || pages->size() > static_cast<std::size_t>(std::max(0, storageCount))) {
        RefuseSnapshot("Invalid storage page list.");
    }
    // Page 0 is not looked at here. A list shorter than `storageCount` is allowed, and the pages
    // past its end need no entry. If element 3 equals the unlock marker of page 3, "StorageItems3"
    // must exist; with any other value the page may be absent.
    for (int page = 1; page < storageCount; ++page) {
        if (static_cast<std::size_t>(page) >= pages->size()) break;
        const std::optional<std::int64_t> entry = rt::json::asInt64((*pages)[static_cast<std::size_t>(page)]);
        if (!entry || *entry != StorageManager::GetStorageUnlockMarker(page)) continue;
        if (!Find(snapshot, kStorageItems + std::to_string(page))) {
            RefuseSnapshot("Missing storage page: " + std::to_string(page));
        }
    }

    // The revision is optional, but once present it must be a non-negative integer.
    if (Find(snapshot, "SaveRevision")) ReadInt(snapshot, "SaveRevision", true);
}

// Option counts are checked in whatever record is passed, item lists only for the bag, the storage
// pages and the equipment. The three equipment lists must all exist, though each may be empty.
void CloudSnapshotSafety::ValidateObjectStructure(std::string_view key, const rt::Json& root) {
    RequireOptionCounts(root);
    if (key == "InventoryItems") {
        RequireItemArray(root, "invenItemInfos", false);
    } else if (key.starts_with(kStorageItems)) {
        RequireItemArray(root, "storageItemInfos", false);
    } else if (key == "EquipmentItems") {
        RequireItemArray(root, "equipItemInfos", true);
        RequireItemArray(root, "equipItemInfos1", true);
        RequireItemArray(root, "equipItemInfos2", true);
    }
}

void CloudSnapshotSafety::RequireItemArray(const rt::Json& root, std::string_view field, bool equipment) {
    const rt::Json* list = Member(root, field);
    if (!list || !list->is_array()) RefuseSnapshot("Missing item collection.");
    for (const rt::Json& element : *list) {
        if (!element.is_object()) RefuseSnapshot("Invalid item in collection.");
        // An equipment entry wraps its item in "itemInfo", so the wrapper alone is not enough; bag
        // and storage entries are checked only for being objects.
        if (equipment) {
            const rt::Json* info = Member(element, "itemInfo");
            if (!info || !info->is_object()) RefuseSnapshot("Invalid item in collection.");
        }
    }
}

int CloudSnapshotSafety::EffectiveLevel(const rt::Json& player) {
    const rt::Json* level = Member(player, "PlayerLevel");
    const std::optional<std::int32_t> n = level ? rt::json::asInt32(*level) : std::nullopt;
    if (!n || *n < 0) RefuseSnapshot("Invalid player level.");
    // Levels 0 and 1 count as the same, so a stored 0 against a 1 is neither progress nor
    // regression.
    return std::max(1, *n);
}

// The sources are read from weakest to strongest: 0, then "CurExps", then a non-null "CurExpsStr".
// With "CurExps" 500 and "CurExpsStr" "90000000000000000000" the result is the latter, which would
// not fit 64 bits. Only the final text is parsed, so an unusable older value does no harm once the
// newer one replaces it.
rt::BigInt CloudSnapshotSafety::ReadExperience(const CloudTextMap& snapshot, const rt::Json& player) {
    std::string text = "0";
    if (const rt::Json* exp = Member(player, "CurExps")) text = TokenText(*exp);
    if (const std::string* newer = Find(snapshot, kPlayerInfoNew)) {
        const rt::Json record = ParseObject(*newer);
        if (const rt::Json* exp = Member(record, "CurExpsStr"); exp && !exp->is_null()) text = TokenText(*exp);
    }
    const std::optional<rt::BigInt> value = rt::BigInt::tryParse(text);
    if (!value || value->sign() < 0) RefuseSnapshot("Invalid experience value.");
    return *value;
}

int CloudSnapshotSafety::ReadExperienceCurveVersion(const CloudTextMap& snapshot) {
    const std::string* newer = Find(snapshot, kPlayerInfoNew);
    if (!newer) return 0;
    const rt::Json record = ParseObject(*newer);
    const rt::Json* curve = Member(record, "ExperienceCurveVersion");
    if (!curve) return 0;
    const std::optional<std::int64_t> n = rt::json::asInt64(*curve);
    // A version above the one this program knows is refused rather than compared by the wrong
    // curve. Callers therefore get a number from 0 to CurrentVersion.
    if (!n || *n < 0 || *n > PlayerExperienceCurve::CurrentVersion) {
        RefuseSnapshot(PlayerExperienceCurve::UnsupportedVersionMessage);
    }
    return static_cast<int>(*n);
}

rt::BigInt CloudSnapshotSafety::ReadBalance(const CloudTextMap& snapshot, bool experience) {
    const rt::Json player = ParseRequired(snapshot, kPlayerInfo);
    // The player record is required for either balance, even when the newer record alone would
    // supply the value.
    if (experience) return ReadExperience(snapshot, player);
    std::string text = "0";
    if (const rt::Json* gold = Member(player, "HaveGoldsLong")) text = TokenText(*gold);
    if (const std::string* newer = Find(snapshot, kPlayerInfoNew)) {
        const rt::Json record = ParseObject(*newer);
        if (const rt::Json* gold = Member(record, "HaveGoldsStr"); gold && !gold->is_null()) text = TokenText(*gold);
    }
    const std::optional<rt::BigInt> value = rt::BigInt::tryParse(text);
    if (!value || value->sign() < 0) RefuseSnapshot("Invalid gold balance.");
    return *value;
}

bool CloudSnapshotSafety::TryReadProgress(const CloudTextMap& snapshot, int& level, int& highLevel,
                                          rt::BigInt& experience, int& curve) {
    // The outputs are cleared first and filled only after all four reads have succeeded, so a
    // false result leaves zeros and not a mix of old and new values.
    level = 0;
    highLevel = 0;
    experience = rt::BigInt();
    curve = 0;
    const std::string* text = Find(snapshot, kPlayerInfo);
    if (!text) return false;
    try {
        const rt::Json player = ParseObject(*text);
        const int l = EffectiveLevel(player);
        const int h = HighLevel(player);
        rt::BigInt e = ReadExperience(snapshot, player);
        const int c = ReadExperienceCurveVersion(snapshot);
        level = l;
        highLevel = h;
        experience = std::move(e);
        curve = c;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Compares level, then highest level, then experience, then play time; the first difference
// decides. Cloud level 40 against device level 38 gives true, whatever the rest says. Unreadable
// progress is not treated alike on both sides: in the cloud it gives false, on the device alone it
// gives true.
bool CloudSnapshotSafety::CloudHasNewerProgress(const CloudTextMap& cloud, const CloudTextMap& device) {
    int cloudLevel = 0, cloudHigh = 0, cloudCurve = 0;
    rt::BigInt cloudExp;
    if (cloud.empty() || !TryReadProgress(cloud, cloudLevel, cloudHigh, cloudExp, cloudCurve)) return false;
    int deviceLevel = 0, deviceHigh = 0, deviceCurve = 0;
    rt::BigInt deviceExp;
    if (!TryReadProgress(device, deviceLevel, deviceHigh, deviceExp, deviceCurve)) return true;
    if (cloudLevel != deviceLevel) return cloudLevel > deviceLevel;
    if (cloudHigh != deviceHigh) return cloudHigh > deviceHigh;
    try {
        // The first call asks whether the device's experience would be a step back from the
        // cloud's, the second asks the reverse. Swapping the pairs would invert the answer. When
        // neither is a step back, play time breaks the tie.
        if (PlayerExperienceCurve::HasExperienceRegression(cloudLevel, deviceExp, deviceCurve, cloudExp, cloudCurve)) {
            return true;
        }
        if (PlayerExperienceCurve::HasExperienceRegression(cloudLevel, cloudExp, cloudCurve, deviceExp, deviceCurve)) {
            return false;
        }
    } catch (const std::exception&) {
        // Both sides were read whole, so the comparison cannot fail; should it, the cloud copy is
        // kept rather than risk overwriting it.
        return true;
    }
    int cloudPlayTime = 0, devicePlayTime = 0;
    if (!TryReadNonNegativeInt(cloud, "PlayTime", cloudPlayTime)) return false;
    if (!TryReadNonNegativeInt(device, "PlayTime", devicePlayTime)) return true;
    // Equal play times give false, so an identical cloud copy is not newer.
    return cloudPlayTime > devicePlayTime;
}

void CloudSnapshotSafety::RejectProgressRegression(const CloudTextMap& incoming, const CloudTextMap& baseline) {
    const std::string* baselineText = Find(baseline, kPlayerInfo);
    // A baseline without a player record has nothing to lose, so any incoming snapshot passes. A
    // baseline record that is present but unreadable throws instead.
    if (!baselineText) return;
    const std::string* incomingText = Find(incoming, kPlayerInfo);
    if (!incomingText) RefuseSnapshot("Missing incoming player progress.");
    const rt::Json incomingPlayer = ParseObject(*incomingText);
    const rt::Json baselinePlayer = ParseObject(*baselineText);
    const int incomingLevel = EffectiveLevel(incomingPlayer);
    const int baselineLevel = EffectiveLevel(baselinePlayer);
    if (incomingLevel < baselineLevel) RefuseSnapshot("Player level would decrease.");
    if (HighLevel(incomingPlayer) < HighLevel(baselinePlayer)) RefuseSnapshot("Highest progression would decrease.");
    // Both curve versions are read before the level test, so an unsupported one is refused even
    // when the level has risen.
    const int incomingCurve = ReadExperienceCurveVersion(incoming);
    const int baselineCurve = ReadExperienceCurveVersion(baseline);
    // Experience is compared only within one level: going from level 10 to 11 with a smaller
    // experience value is accepted.
    if (incomingLevel != baselineLevel) return;
    if (PlayerExperienceCurve::HasExperienceRegression(incomingLevel, ReadExperience(incoming, incomingPlayer),
                                                       incomingCurve, ReadExperience(baseline, baselinePlayer),
                                                       baselineCurve)) {
        RefuseSnapshot("Experience would decrease at the same level.");
    }
}

bool CloudSnapshotSafety::CanConfirmPendingWrite(std::string_view pendingOwner, std::string_view currentOwner,
                                                 const CloudTextMap& pending, const CloudTextMap& server) {
    // The empty test keeps two missing owners from counting as the same account.
    if (currentOwner.empty() || currentOwner != pendingOwner) return false;
    return AccountExitSafety::Matches(pending, server);
}

void CloudSnapshotSafety::RequireWriteLocks(const std::vector<std::string>& keys, const CloudTextMap& server,
                                            const CloudTextMap& locks) {
    for (const std::string& key : keys) {
        // A key the server does not hold yet needs no lock; for an existing key, an empty lock
        // text counts as missing.
        if (!Find(server, key)) continue;
        const auto lock = locks.find(key);
        if (lock == locks.end() || lock->second.empty()) {
            RefuseSnapshot("Missing concurrency lock for existing cloud key: " + key);
        }
    }
}

// True only when there is at least one list and every length is present and equal: {3, 3, 3}
// passes, while {3, 4}, {3, none} and an empty vector fail. The first length is tested up front
// because the lambda dereferences it.
bool CloudSnapshotSafety::MatchingLengths(const std::vector<std::optional<std::size_t>>& lists) {
    if (lists.empty() || !lists.front()) return false;
    return std::all_of(lists.begin(), lists.end(), [&](const std::optional<std::size_t>& n) {
        return n && *n == *lists.front();
    });
}

void CloudSnapshotSafety::RequireRevision(std::string_view localOwner, int localRevision,
                                          std::string_view currentOwner, int serverRevision) {
    if (currentOwner.empty()) RefuseSnapshot("Missing account identity.");
    // With no local owner there is no earlier revision to hold against the server, so the check
    // ends here. Otherwise the revisions must be equal: local 7 against server 8 is refused, and
    // so is 8 against 7.
    if (localOwner.empty()) return;
    if (localOwner != currentOwner) RefuseSnapshot("Local progress belongs to another account.");
    if (localRevision != serverRevision) RefuseSnapshot("Cloud revision changed since this device last saved or loaded.");
}

// The parameters are taken by value so that they live in the coroutine frame; references could
// dangle once the caller moves on during a suspension.
rt::Task<> CloudSnapshotSafety::SaveAndVerifyAsync(CloudTextMap expected, std::function<rt::Task<>()> write,
                                                   std::function<rt::Task<CloudTextMap>()> read,
                                                   std::function<void()> requireSameAccount) {
    requireSameAccount();
    co_await write();
    // The account can change while a call is awaited, so it is checked again after each one,
    // before the next step acts on the result.
    requireSameAccount();
    CloudTextMap stored = co_await read();
    requireSameAccount();
    // By now the write has been made; a mismatch reports it as unconfirmed and does not undo it.
    if (!AccountExitSafety::Matches(expected, stored)) RefuseSnapshot("Cloud readback mismatch.");
}

}  // namespace game
