/*
 * Takes an old save text apart, checks its JSON records against field tables and writes the
 * accepted values into rt::SecurePrefs. It works in two phases: a setter parses a record and keeps
 * its text only when the parse did not throw, then the matching load method parses that text again
 * and writes it key by key. The write helpers for single values dereference the parsed numbers
 * without a test, so each name they are given has to be covered by the field table of its record.
 * CheckLegacyParts runs the same parsers without storing or writing, so a whole import can be
 * judged first.
 */
#include "save/save_data_pref.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/invalid_operation_error.h"
#include "demonrealm/demon_boss_rewards.h"
#include "demonrealm/real_tower_weapon_drop.h"
#include "dungeon/stage_manager.h"
#include "items/equipment_json.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "player/pet_ownership.h"
#include "save/cloud_records.h"
#include "save/nimbus_cloud_save_data.h"
#include "items/item_info.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/cloud_snapshot_safety.h"
#include "settings/settings_legacy_bridge.h"

namespace game {

namespace {

// One slot for each pair of tower and difficulty (kN), or for each difficulty alone (kF). Both
// serve as the size limit in BaseFields and as loop bounds in LoadClassData, so the check and the
// write-back stay in step.
constexpr int kN = StageManager::towerNum * StageManager::towerDifficultMax;
constexpr int kF = StageManager::towerDifficultMax;

enum class Kind { Int, Long, List };

// One row of a record's check. The name is a bare pointer and the base table lives as long as the
// process, so it has to point at a string literal or other static text.
struct Field {
    const char* name;
    Kind kind;
    int size = 0;  // the largest length of a list
    int min = 0;   // the smallest value (-1 where a slot may be empty)
};

// The base record's plain values, in the order they are written back, each to its own key.
constexpr const char* kBaseInts[] = {
    "PlayerLevel", "HaveZirls", "StageVersionNum", "HighLevel", "TowerType", "TowerFloor", "TowerDifficult",
    "LastClearTowerBoss", "FxLv", "BgmLv", "LightLv", "FixedJoystick", "Shake", "SmartDrop", "Vibration",
    "ItemUniqueNotify", "ItemEquipmentNotify", "ItemEtcNotify", "SkillPointNotify", "LanguageSetNum", "PlayTime",
    "InvenPlusSlot", "InvenOrderType", "QuickItemSlot0", "QuickItemSlot1", "QuickQuestViewCnt", "SaveLoadCnt",
    "KilledMonster", "FirstSwords", "FirstPotions", "FirstBossKill", "GetBossItem", "LastBossKillAndGet0",
    "LastBossKillAndGet1", "LastBossKillAndGet2", "LastBossKillAndGet3", "GetLastBossKillAndGet0",
    "GetLastBossKillAndGet1", "GetLastBossKillAndGet2", "GetLastBossKillAndGet3", "SwordEmblem", "UsedSwordEmblem",
    "GetSwordEmblem", "NowEquipedModel", "HaveSatgatCharacter", "HaveHolyKnight0", "HaveHolyKnight1",
    "HaveDarkKnight0", "HaveDarkKnight1", "HaveGoldKnight0", "HaveGoldKnight1", "HaveSkeletonKnight",
    "HaveGeomsungKnight", "NowPresetNum", "HaveLittleAngel", "HaveLittleDevil", "HaveLittleGrimReaper",
    "HaveSoulFairy", "HaveFireFairy", "HaveWaterFairy", "HaveLightningFairy", "NowSetPetNum", "KilledDarkLord"};
// Read and checked, not written (the older single set of character skills and the demon realm's
// miss counters, which the current game keeps its own way).
constexpr const char* kBaseUnwrittenInts[] = {
    "HpUpLv", "HpRecoveryLv", "DamageUpLv", "CriticalUpLv", "AttackSpeedUpLv", "SecondChanceLv", "ResurrectionLv",
    "AttackCountUpLv", "AttackDashUpLv", "HpDownDamageUpLv", "HpLessPerDamageUpLv", "BeAttackedDamageUpLv",
    "BleedingLv", "BleedingUpLv", "StealHpLv", "AvengerLv", "MpUpLv", "MpRecoveryLv", "DecreaseSkillMpLv",
    "IncreaseSkillDamageLv", "DecreaseSkillDelayLv", "SupportOrbLv", "ManaVestigeLv", "ManaWaveLv", "DamagePerUpLv",
    "DefencePerUpLv", "HpPerUpLv", "MpPerUpLv", "UseCharSkillPoint", "HaveCharSkillPoint"};
constexpr const char* kQuestLists[] = {"QuestType",   "QuestLevel",  "QuestTower",         "QuestCurNum",
                                       "QuestMaxNum", "QuestReward", "QuestTowerDifficult"};
// The N-entry drop lists and the first item id of each.
constexpr std::pair<const char*, int> kDropLists[] = {
    {"Sword0002", 102000}, {"Armor0002", 202000}, {"Head0002", 212000}, {"Shoes0002", 222000},
    {"Ring0002", 302000},  {"Sword0003", 103000}, {"Armor0003", 203000}, {"Head0003", 213000},
    {"Shoes0003", 223000}, {"Ring0003", 303000}};
// The F-entry other-world lists: ten ids each, from their first.
constexpr std::pair<const char*, int> kOtherWorldLists[] = {{"OtherWorldItem00", 22500},
                                                             {"OtherWorldItem10", 22510},
                                                             {"OtherWorldItem20", 22520},
                                                             {"OtherWorldItem30", 22530},
                                                             {"OtherWorldItem40", 22540}};
constexpr int kOtherWorldIdsPerList = 10;
// The F-entry sword lists: entry j names id first + 100 j.
constexpr std::pair<const char*, int> kSwordOtherLists[] = {{"SwordOther0003", 103500},
                                                            {"SwordOther0103", 103501},
                                                            {"SwordOther0203", 103502},
                                                            {"SwordOther0303", 103503},
                                                            {"SwordOther0403", 103504}};

// The message is fixed, so the error never carries a value of the record.
[[noreturn]] void Invalid() { throw InvalidOperationError("Invalid legacy record."); }

// An empty text counts as blank too, since the search finds nothing in it.
bool Blank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// `name` of `record`: absent or null is fine; otherwise an integer of the kind, not negative.
void CheckScalar(const rt::Json& record, const char* name, Kind kind, int min) {
    const auto it = record.find(name);
    if (it == record.end() || it->is_null()) return;
    // Converting the optional keeps an empty result empty, so the single test below serves both
    // kinds.
    const std::optional<std::int64_t> v = kind == Kind::Long ? rt::json::asInt64(*it)
                                                             : std::optional<std::int64_t>(rt::json::asInt32(*it));
    if (!v || *v < min) Invalid();
}

void CheckList(const rt::Json& record, const char* name, int size, int min) {
    const auto it = record.find(name);
    if (it == record.end() || it->is_null()) return;
    // A list may be shorter than its size, or empty; only a longer one is refused. Every entry it
    // does hold has to be an integer of at least `min`.
    if (!it->is_array() || static_cast<int>(it->size()) > size) Invalid();
    for (const rt::Json& v : *it) {
        const std::optional<std::int32_t> n = rt::json::asInt32(v);
        if (!n || *n < min) Invalid();
    }
}

// A present integer `name` of `record` (checked before), or `fallback`.
std::int64_t Value(const rt::Json& record, const char* name, std::int64_t fallback) {
    const auto it = record.find(name);
    if (it == record.end() || it->is_null()) return fallback;
    return rt::json::asInt64(*it).value_or(fallback);
}

// An absent or null value counts as 0 and so passes every limit that is not negative.
bool Above(const rt::Json& record, const char* name, std::int64_t max) { return Value(record, name, 0) > max; }

// The ranges the cloud load holds the same values to: the tower position as the floors read it,
// the presets and the costume that exist, main artifacts and pet slots that name one or none.
void CheckRanges(const rt::Json& r) {
    // The tower indexes towerMaxFloor below, so its upper limit comes first; its lower limit was
    // settled by the field check, which refuses negatives. A record without TowerType has its
    // floor measured against tower 0.
    const std::int64_t tower = Value(r, "TowerType", 0);
    if (tower >= StageManager::towerNum) Invalid();
    // Above takes the largest value still allowed, hence the minus one on limits that are counts.
    // towerMaxFloor and highLevelMax are passed as they stand, so a value equal to them is
    // accepted.
    if (Above(r, "TowerDifficult", StageManager::DifficultLvMax - 1)) Invalid();
    if (Above(r, "TowerFloor", StageManager::towerMaxFloor[static_cast<std::size_t>(tower)])) Invalid();
    if (Above(r, "HighLevel", StageManager::highLevelMax)) Invalid();
    if (Above(r, "NowPresetNum", EquipmentManager::presetNum - 1)) Invalid();
    if (Above(r, "NowEquipedModel", CloudRecords::costumeNum - 1)) Invalid();
    if (Above(r, "NowSetPetNum", PetOwnership::kKindCount - 1)) Invalid();
    // Only the upper end is tested here. The lower one, -1 for an empty slot, comes from the
    // field's `min` in BaseFields.
    if (const auto it = r.find("MainArtifact"); it != r.end() && it->is_array())
        for (const rt::Json& v : *it)
            if (rt::json::asInt32(v).value_or(0) > ArtifactInfoDatas::kArtifactCount - 1) Invalid();
}

// Checks the listed fields only and stops at the first bad one by throwing. A field the table does
// not name stays in the returned record unchecked, so code that starts reading a new field has to
// add it to the table first.
rt::Json ParseChecked(std::string_view json, const std::vector<Field>& fields) {
    rt::Json record = CloudSnapshotSafety::ParseObject(json);
    for (const Field& f : fields) {
        if (f.kind == Kind::List)
            CheckList(record, f.name, f.size, f.min);
        else
            CheckScalar(record, f.name, f.kind, f.min);
    }
    return record;
}

const std::vector<Field>& BaseFields() {
    // Built on the first call and reused afterwards, because the base record is parsed both when
    // it is stored and when it is written back.
    static const std::vector<Field> fields = [] {
        std::vector<Field> f;
        // NowSetPetNum alone may be -1 here, for an empty pet slot; the other plain values start
        // at 0.
        for (const char* n : kBaseInts)
            f.push_back({n, Kind::Int, 0, std::string_view(n) == "NowSetPetNum" ? -1 : 0});
        for (const char* n : kBaseUnwrittenInts) f.push_back({n, Kind::Int});
        for (const char* n : {"HaveGoldsLong", "CurExps", "DemonGateRecoveryUntilUtc"}) f.push_back({n, Kind::Long});
        for (const char* n : kQuestLists) f.push_back({n, Kind::List, 3});
        f.push_back({"QuestRewardNum", Kind::List, 3});
        f.push_back({"RealTowerWeaponMisses", Kind::List, 4096});
        f.push_back({"DemonRewardMisses", Kind::List, 4096});
        for (const auto& [n, id] : kDropLists) f.push_back({n, Kind::List, kN});
        for (const auto& [n, id] : kOtherWorldLists) f.push_back({n, Kind::List, kF});
        for (const auto& [n, id] : kSwordOtherLists) f.push_back({n, Kind::List, kF});
        f.push_back({"MainArtifact", Kind::List, 3, -1});
        // This size matches the 42 artifact keys LoadClassData writes. Raising it would accept
        // levels that are never written, and whose numbers belong to the dated records.
        f.push_back({"ArtifactLvs", Kind::List, 42});
        return f;
    }();
    return fields;
}

// The number is dereferenced without a test, so `name` must have passed CheckScalar as Kind::Int.
// An absent or null value leaves the stored key as it was.
void WriteInt(const rt::Json& record, const char* name, const std::string& key) {
    const auto it = record.find(name);
    if (it == record.end() || it->is_null()) return;
    rt::SecurePrefs::setInt(key, *rt::json::asInt32(*it));
}

// The same rule as WriteInt, for fields checked as Kind::Long.
void WriteLong(const rt::Json& record, const char* name, const std::string& key) {
    const auto it = record.find(name);
    if (it == record.end() || it->is_null()) return;
    rt::SecurePrefs::setLong(key, *rt::json::asInt64(*it));
}

// Entry i of list `name`, or none past its end.
std::optional<std::int32_t> Entry(const rt::Json& record, const char* name, int i) {
    const auto it = record.find(name);
    if (it == record.end() || !it->is_array() || i >= static_cast<int>(it->size())) return std::nullopt;
    return rt::json::asInt32((*it)[static_cast<std::size_t>(i)]);
}

void WriteEntry(const rt::Json& record, const char* name, int i, const std::string& key) {
    if (const std::optional<std::int32_t> v = Entry(record, name, i)) rt::SecurePrefs::setInt(key, *v);
}

// The present list `name` of `record` (checked before).
std::optional<std::vector<std::int32_t>> List(const rt::Json& record, const char* name) {
    const auto it = record.find(name);
    if (it == record.end() || !it->is_array()) return std::nullopt;
    // An empty list comes back as an empty vector, which callers can tell from an absent one.
    std::vector<std::int32_t> values;
    for (const rt::Json& v : *it) values.push_back(rt::json::asInt32(v).value_or(0));
    return values;
}

std::string ArtifactKey(int k) { return "Artifact" + std::to_string(k) + "Lv"; }

std::string TwoDigits(int s) { return (s < 10 ? "0" : "") + std::to_string(s); }

}  // namespace

std::optional<SaveDataPref::Parts> SaveDataPref::SplitLegacySave(std::string_view text) {
    if (Blank(text) || text == "Null") return std::nullopt;
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    // Each turn cuts off the text before the next separator and the last turn takes the rest, so
    // two separators give three pieces. Neighbouring separators give an empty piece, which is kept
    // as a present, empty part and not as none. The pieces are views into `text` until they are
    // copied below.
    while (true) {
        const std::size_t at = text.find(PartSeparator, pos);
        pieces.push_back(text.substr(pos, at == std::string_view::npos ? std::string_view::npos : at - pos));
        if (at == std::string_view::npos) break;
        pos = at + PartSeparator.size();
    }
    // Parts 0 to 2 are the ones CheckLegacyParts requires, so fewer pieces cannot be a save.
    if (pieces.size() < 3) return std::nullopt;
    Parts parts;
    // The double bound handles both odd lengths: with four pieces, parts 4 to 6 stay none, and
    // with nine the last two are dropped.
    for (std::size_t i = 0; i < pieces.size() && i < parts.size(); ++i) parts[i] = std::string(pieces[i]);
    return parts;
}

rt::Json SaveDataPref::ParseBaseRecord(std::string_view json) {
    // The field check has to come first, because CheckRanges uses TowerType as an array index and
    // relies on it not being negative.
    rt::Json record = ParseChecked(json, BaseFields());
    CheckRanges(record);
    return record;
}

std::string SaveDataPref::CheckLegacyParts(const Parts& parts) {
    const auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    // Turns a throwing parser into an answer: empty when the record passes, else the fixed name in
    // `what`. An absent part passes, since the dated records are optional.
    const auto record = [](const char* what, const auto& parse, const std::optional<std::string>& text) -> std::string {
        if (!text) return {};
        try {
            parse(*text);
            return {};
        } catch (const std::exception&) {
            return what;
        }
    };
    // Tested before anything else: `record` would let a missing base record pass, and the item
    // checks below dereference parts 0 and 1.
    if (!parts[0] || !parts[1] || !parts[2]) return "a required part is missing";
    std::string problem = record("base record", ParseBaseRecord, parts[2]);
    if (problem.empty()) problem = record("240730 record", Parse240730, parts[4]);
    if (problem.empty()) problem = record("240930 record", Parse240930, parts[5]);
    if (problem.empty()) problem = record("241121 record", Parse241121, parts[6]);
    if (!problem.empty()) return problem;
    std::string error;
    // A blank inventory is accepted without parsing. `items` and `error` are only there to satisfy
    // the parser; the verdict is all that is used.
    if (!Blank(*parts[0])) {
        std::vector<InventoryManager::Entry> items;
        if (!InventoryManager::TryParseInventoryBytes(bytes(*parts[0]), items, error)) return "inventory";
    }
    if (!Blank(*parts[1])) {
        try {
            const EquipmentJson equipment = EquipmentJson::Read(*parts[1]);
            // Preset 0 has to be present, and a non-empty text from the validation means a
            // problem. An exception while reading ends in the same answer.
            if (!equipment.presets[0] || !NimbusCloudSaveData::ValidateEquipmentCloudData(equipment).empty())
                return "equipment";
        } catch (const std::exception&) {
            return "equipment";
        }
    }
    // Storage is the one item part that may be missing altogether; a blank one passes as well.
    if (parts[3] && !Blank(*parts[3])) {
        std::vector<StorageManager::Entry> items;
        if (!StorageManager::TryParseStorageBytes(bytes(*parts[3]), items, error)) return "storage";
    }
    return {};
}

rt::Json SaveDataPref::Parse240730(std::string_view json) {
    return ParseChecked(json, {{"HaveLittleDemonDragon", Kind::Int},
                               {"KilledDarkDragon", Kind::Int},
                               {"NowSetPetNum1", Kind::Int, 0, -1},
                               {"ArtifactLvs", Kind::List, 4}});
}

rt::Json SaveDataPref::Parse240930(std::string_view json) { return ParseChecked(json, {{"ArtifactLvs", Kind::List, 12}}); }

rt::Json SaveDataPref::Parse241121(std::string_view json) { return ParseChecked(json, {{"Artifact58Lv", Kind::Int}}); }

void SaveDataPref::SetLoadSaveCloudDataJson(std::string_view json) {
    // Parsing comes before the assignment, so a refused record throws here and leaves the text
    // stored earlier in place.
    const rt::Json record = ParseBaseRecord(json);
    saveCloudData = std::string(json);
    // Only the first accepted record sets the play time. If it held 0, loadedOneTime still keeps a
    // later record with 500 from replacing it.
    if (!loadedOneTime && savedPlayTime <= 0) {
        loadedOneTime = true;
        const auto it = record.find("PlayTime");
        // The dereference holds because ParseBaseRecord has checked PlayTime as a 32-bit integer.
        savedPlayTime = it != record.end() && !it->is_null() ? *rt::json::asInt32(*it) : 0;
    }
}

void SaveDataPref::SetLoadSaveCloudDataJson240730(std::string_view json) {
    // Called only for its refusal; the parsed result is dropped. As with the base record, a throw
    // leaves the earlier text untouched.
    Parse240730(json);
    saveCloudData240730 = std::string(json);
}

void SaveDataPref::SetLoadSaveCloudDataJson240930(std::string_view json) {
    Parse240930(json);
    saveCloudData240930 = std::string(json);
}

void SaveDataPref::SetLoadSaveCloudDataJson241121(std::string_view json) {
    Parse241121(json);
    saveCloudData241121 = std::string(json);
}

// After this the four load methods return at once until a setter stores a text again.
// savedPlayTime and loadedOneTime are kept, so the next base record does not count as the first.
void SaveDataPref::ResetZeroClassDatas() {
    saveCloudData.reset();
    saveCloudData240730.reset();
    saveCloudData240930.reset();
    saveCloudData241121.reset();
}

void SaveDataPref::LoadClassData() {
    if (!saveCloudData) return;
    // The text is checked again before the first write. saveCloudData is a public member, so it
    // can also be set without passing through the setter, and a bad text then throws with nothing
    // written.
    const rt::Json r = ParseBaseRecord(*saveCloudData);
    WriteInt(r, "PlayerLevel", "PlayerLevel");
    WriteInt(r, "HaveZirls", "HaveZirls");
    WriteLong(r, "HaveGoldsLong", "HaveGoldsLong");
    WriteLong(r, "CurExps", "CurExps");
    rt::SecurePrefs::deleteKey("CurExpsStr");
    rt::SecurePrefs::setInt("PlayerExperienceCurveVersion", 0);
    // These two head the table but were written above. Going through string_view compares the
    // characters and not the pointers.
    for (const char* name : kBaseInts)
        if (std::string_view(name) != "PlayerLevel" && std::string_view(name) != "HaveZirls") WriteInt(r, name, name);
    // Comes after the loop, so that the plain settings of the record, such as FxLv and
    // LanguageSetNum, are already in the store when the bridge runs.
    SettingsLegacyBridge::SyncFromLegacyStorage();
    // The key is the list name with a two-digit slot: entry 2 of QuestLevel goes to QuestLevel02.
    for (int s = 0; s < 3; ++s)
        for (const char* list : kQuestLists) WriteEntry(r, list, s, list + TwoDigits(s));
    // A list that is present but empty still reaches ImportProgress; only an absent or null one
    // leaves the progress alone.
    if (const std::optional<std::vector<std::int32_t>> misses = List(r, "RealTowerWeaponMisses"))
        RealTowerWeaponDrop::ImportProgress(*misses);
    if (const std::optional<std::vector<std::int32_t>> misses = List(r, "DemonRewardMisses"))
        DemonBossRewards::ImportProgress(*misses);
    // The key has a suffix the field name lacks, so this value cannot share a loop that uses one
    // name for both.
    WriteLong(r, "DemonGateRecoveryUntilUtc", "DemonGateRecoveryUntilUtc_v1");
    // Entry i belongs to the item id `first` + i, and the key is that item's enum name: entry 3 of
    // Ring0002 is stored for id 302003.
    for (int i = 0; i < kN; ++i)
        for (const auto& [list, first] : kDropLists) WriteEntry(r, list, i, ItemInfo::GetItemEnumName(first + i));
    // Stops at ten and not at kF, because the ids of the lists adjoin: entry 9 of OtherWorldItem00
    // is id 22509, while an entry 10 would be 22510, the first id of OtherWorldItem10.
    for (int i = 0; i < kOtherWorldIdsPerList; ++i)
        for (const auto& [list, first] : kOtherWorldLists) WriteEntry(r, list, i, ItemInfo::GetItemEnumName(first + i));
    // Here the five lists occupy neighbouring ids, so the step between entries is 100: entry 2 of
    // SwordOther0103 is id 103501 + 200 = 103701.
    for (int j = 0; j < kF; ++j)
        for (const auto& [list, first] : kSwordOtherLists)
            WriteEntry(r, list, j, ItemInfo::GetItemEnumName(first + 100 * j));
    // An empty slot is written too: a -1 in the record replaces the artifact stored for that slot.
    for (int p = 0; p < 3; ++p) WriteEntry(r, "MainArtifact", p, "MainArtifact" + std::to_string(p));
    // Artifact numbers run on across the records: 0 to 41 here, 42 to 45, 46 to 57 and 58 in the
    // dated ones. The ranges do not overlap, so no record overwrites another's levels.
    for (int k = 0; k < 42; ++k) WriteEntry(r, "ArtifactLvs", k, ArtifactKey(k));
}

void SaveDataPref::LoadClassData240730() {
    if (!saveCloudData240730) return;
    const rt::Json r = Parse240730(*saveCloudData240730);
    for (const char* name : {"HaveLittleDemonDragon", "KilledDarkDragon", "NowSetPetNum1"}) WriteInt(r, name, name);
    // The list has the same name as in the base record but starts again at 0, so the offset is
    // needed: entry 0 is Artifact42Lv and entry 3 is Artifact45Lv.
    for (int k = 0; k < 4; ++k) WriteEntry(r, "ArtifactLvs", k, ArtifactKey(42 + k));
}

void SaveDataPref::LoadClassData240930() {
    if (!saveCloudData240930) return;
    const rt::Json r = Parse240930(*saveCloudData240930);
    // Entry 0 is Artifact46Lv and entry 11 is Artifact57Lv.
    for (int k = 0; k < 12; ++k) WriteEntry(r, "ArtifactLvs", k, ArtifactKey(46 + k));
}

void SaveDataPref::LoadClassData241121() {
    if (!saveCloudData241121) return;
    const rt::Json r = Parse241121(*saveCloudData241121);
    // This record holds a single level as a plain field, whose name is already the key.
    WriteInt(r, "Artifact58Lv", "Artifact58Lv");
}

}  // namespace game
