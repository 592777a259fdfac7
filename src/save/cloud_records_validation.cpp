// The checks of the cloud records before a load applies them: record and item texts parsed and
// judged, every refusal recorded with the integrity guard under "CloudJson:" + key.
#include <exception>
#include <set>
#include <stdexcept>

#include "items/equipment_json.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "items/item_info_save.h"
#include "dungeon/stage_manager.h"
#include "platform/core/log.h"
#include "player/pet_ownership.h"
#include "platform/data/json.h"
#include "save/cloud_json_text.h"
#include "save/cloud_records.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/save_data_integrity_guard.h"

namespace game {

namespace {

// One scope per key, for instance "CloudJson:PetDatas". Reports and clears both build it here, so
// a later pass over the same key clears the very scope an earlier refusal was filed under.
std::string Scope(const std::string& key) { return "CloudJson:" + key; }

// Clamped because a plain cast of a large size would turn negative: 3,000,000,000 bytes would
// become -1,294,967,296, while this gives 2,147,483,647.
std::int32_t ByteSize(std::string_view json) {
    return json.size() > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(json.size());
}

// Used when a text cannot be read or reads as null, so such a record counts as both unparsed and
// invalid. A record that parses but fails its check is reported with ValidationFailed alone.
constexpr SaveDataLoadIssue kParseIssues = SaveDataLoadIssue::JsonParseFailed | SaveDataLoadIssue::ValidationFailed;

// The shared start of both validators: false with `passed` set when the key is missing or empty.
bool TakeSnapshotText(const NimbusCloudSaveData& cloud, const std::string& key, bool required, std::string& json,
                      bool& passed) {
    // A true result means `json` holds text the caller must go on to parse, and `passed` is then
    // left as it was. On false the caller returns `passed` unchanged. A missing optional key is a
    // pass and also clears the key's scope, so an old refusal does not outlive the record it was
    // about.
    if (!cloud.TryGetCloudJsonString(key, json)) {
        if (!required) {
            SaveDataIntegrityGuard::ClearScope(Scope(key));
            passed = true;
            return false;
        }
        // The lookup has already emptied `json` here, so the failure is reported with a size of 0.
        NimbusCloudSaveData::ReportCloudPayloadValidationFailure(key, json, SaveDataLoadIssue::NullOrEmptyData,
                                                                 key + " key missing before cloud apply");
        passed = false;
        return false;
    }
    // A key that is present but empty is refused even when it is optional: only a missing key may
    // be skipped.
    if (json.empty()) {
        NimbusCloudSaveData::ReportCloudPayloadValidationFailure(key, json, SaveDataLoadIssue::NullOrEmptyData,
                                                                 key + " is empty before cloud apply");
        passed = false;
        return false;
    }
    return true;
}

// The field-name reader of each item payload kind: none for the JSON null, throws otherwise.
template <class Payload>
std::optional<Payload> ReadFieldNameJson(std::string_view text) {
    // Payloads without a specialisation must deal with the JSON null inside their own Read, as
    // CloudItemListPayload does.
    return Payload::Read(text);
}
template <>
std::optional<EquipmentJson> ReadFieldNameJson<EquipmentJson>(std::string_view text) {
    // The null is caught before EquipmentJson::Read, so that ValidateFieldNameCloudPayload can
    // report it as parsed to null and not as a parse exception.
    if (IsJsonNull(text)) return std::nullopt;
    return EquipmentJson::Read(text);
}

// --- The record checks ---------------------------------------------------------------------------
//
// Each check first judges the record's shape, then the ranges its owners read it with: a value
// the owner would index with, or a count that cannot be negative, is refused here by its field
// name, so that nothing of a copy holding it is written into the stores. Ownership lists (pets,
// costumes, storage pages) hold markers, not counts, and are left to their owners.

bool AnyBelow(const CloudIntList& list, std::int32_t least) {
    // An empty list has nothing below the limit and gives false, so a check that needs a certain
    // length must test the length itself.
    for (const std::int32_t v : list)
        if (v < least) return true;
    return false;
}
// Both bounds are inclusive. Callers with a count therefore pass count - 1 as `most`.
bool AnyOutside(const CloudIntList& list, std::int32_t least, std::int32_t most) {
    for (const std::int32_t v : list)
        if (v < least || v > most) return true;
    return false;
}
// An absent list also gives false, so the callers refuse a null list before they ask for its
// range.
bool AnyBelow(const std::optional<CloudIntList>& list, std::int32_t least) { return list && AnyBelow(*list, least); }

std::string CheckCharSkills(const CharSkillDatas& r) {
    constexpr std::size_t presets = CharSkillDatas::kPresetCount;
    // The lengths come first because the loops below index CharLv up to the last preset. The two
    // point lists are later judged whole, whereas CharLv is judged only for its first five
    // presets.
    if (r.UseCharSkillPoint.size() < presets) return "UseCharSkillPoint length < 5";
    if (r.HaveCharSkillPoint.size() < presets) return "HaveCharSkillPoint length < 5";
    if (r.CharLv.size() < presets) return "CharLv length < 5";
    // Each preset's skill list must be present and hold fewer than 30 entries: 29 pass, 30 are
    // refused. An empty list passes.
    for (std::size_t p = 0; p < presets; ++p)
        if (!r.CharLv[p] || r.CharLv[p]->size() >= 30) return "Invalid character skill list";
    if (AnyBelow(r.UseCharSkillPoint, 0)) return "UseCharSkillPoint";
    if (AnyBelow(r.HaveCharSkillPoint, 0)) return "HaveCharSkillPoint";
    for (std::size_t p = 0; p < presets; ++p)
        if (AnyBelow(r.CharLv[p], 0)) return "CharLv";
    return {};
}

std::string CheckCostumes(const CostumeDatas& r) {
    if (!r.HaveCostumes) return "HaveCostumes is null";
    // The model has to be a valid index below costumeNum. If costumeNum were 20, then 0 to 19
    // would pass while 20 and -1 would be refused.
    if (r.NowEquipedModel < 0 || r.NowEquipedModel >= CloudRecords::costumeNum) return "NowEquipedModel";
    return {};
}

std::string CheckPets(const PetDatas& r) {
    if (r.NowSetPetNum.size() < static_cast<std::size_t>(PetDatas::kSlotCount)) return "NowSetPetNum length < 5";
    if (!r.havePets) return "havePets is null";
    // -1 is the one negative value let through. If kKindCount were 10, -1 to 9 would pass and 10
    // would be refused. Entries past the five required slots are held to the same range.
    if (AnyOutside(r.NowSetPetNum, -1, PetOwnership::kKindCount - 1)) return "NowSetPetNum";
    return {};
}

// All lists present and of one length.
bool AllPresent(std::initializer_list<const std::optional<CloudIntList>*> lists) {
    // `*l` is the optional itself, so this asks whether the list exists and not whether it has
    // entries: an empty list counts as present.
    for (const auto* l : lists)
        if (!*l) return false;
    return true;
}
bool SameLengths(std::initializer_list<const std::optional<CloudIntList>*> lists) {
    // Call this only after AllPresent has accepted the same group, and never with an empty group:
    // the first list is taken without a test, and the others are dereferenced as if present.
    const std::size_t n = (*lists.begin())->value().size();
    for (const auto* l : lists)
        if ((*l)->size() != n) return false;
    return true;
}

std::string CheckDrops(const AccumDropPerItems& r) {
    // The groups hold pointers to the record's own lists, so nothing is copied. They are valid
    // only while `r` lives, which covers this whole call.
    const std::initializer_list<const std::optional<CloudIntList>*> tier2 = {&r.Sword0002, &r.Armor0002, &r.Head0002,
                                                                             &r.Shoes0002, &r.Ring0002};
    const std::initializer_list<const std::optional<CloudIntList>*> tier3 = {&r.Sword0003, &r.Armor0003, &r.Head0003,
                                                                             &r.Shoes0003, &r.Ring0003};
    const std::initializer_list<const std::optional<CloudIntList>*> boss = {&r.LastBossKillAndGet,
                                                                            &r.GetLastBossKillAndGet};
    const std::initializer_list<const std::optional<CloudIntList>*> otherWorld = {
        &r.OtherWorldItem,   &r.OtherWorldItem00, &r.OtherWorldItem10,
        &r.OtherWorldItem20, &r.OtherWorldItem30, &r.OtherWorldItem40};
    const std::initializer_list<const std::optional<CloudIntList>*> otherEquipment = {&r.SwordOther0003,
                                                                                      &r.NecklaceOther0003};
    const std::initializer_list<const std::optional<CloudIntList>*> necklaces = {&r.Necklace0002, &r.Necklace0003};
    // The order of the steps matters: presence first, since SameLengths dereferences every list it
    // is given, then lengths, then values. The refusal names the group and not the single list.
    if (!AllPresent(tier2)) return "tier 2 item lists are null";
    if (!AllPresent(tier3)) return "tier 3 item lists are null";
    if (!AllPresent(boss)) return "boss item lists are null";
    if (!AllPresent(otherWorld)) return "other world lists are null";
    if (!AllPresent(otherEquipment)) return "other equipment lists are null";
    if (!AllPresent(necklaces)) return "necklace lists are null";
    // Lengths are compared within a group, not across groups. Sword0002 with 4 entries beside
    // Armor0002 with 5 is refused, but tier 2 lists of 4 beside tier 3 lists of 5 are accepted.
    if (!SameLengths(tier2) || !SameLengths(tier3) || !SameLengths(necklaces) || !SameLengths(boss) ||
        !SameLengths(otherWorld))
        return "Paired drop arrays have different lengths";
    for (const auto* groups : {&tier2, &tier3, &boss, &otherWorld, &otherEquipment, &necklaces})
        for (const auto* list : *groups)
            if (AnyBelow(*list, 0)) return "drop counter";
    return {};
}

std::string CheckArtifacts(const ArtifactInfoDatas& r) {
    if (r.MainArtifact.size() < static_cast<std::size_t>(ArtifactInfoDatas::kPresetCount))
        return "MainArtifact length < 5";
    if (!r.ArtifactNotificationOn) return "ArtifactNotificationOn is null";
    if (!r.ArtifactLv) return "ArtifactLv is null";
    // Both lists were found present just above, which makes the two dereferences valid. Two empty
    // lists are of equal length and pass.
    if (r.ArtifactNotificationOn->size() != r.ArtifactLv->size()) return "Artifact arrays have different lengths";
    // As with the pet slots, -1 is accepted and the highest value is the last artifact index,
    // kArtifactCount - 1.
    if (AnyOutside(r.MainArtifact, -1, ArtifactInfoDatas::kArtifactCount - 1)) return "MainArtifact";
    if (AnyBelow(r.ArtifactLv, 0)) return "ArtifactLv";
    return {};
}

std::string CheckQuests(const QuestDatas& r) {
    // Each list is paired with its name so that a refusal can say which field failed. A new quest
    // list needs only a row here to get both the length and the sign check.
    const std::pair<const CloudIntList*, const char*> fields[] = {
        {&r.QuestType, "QuestType"},     {&r.QuestLevel, "QuestLevel"},   {&r.QuestTower, "QuestTower"},
        {&r.QuestCurNum, "QuestCurNum"}, {&r.QuestMaxNum, "QuestMaxNum"}, {&r.QuestReward, "QuestReward"},
        {&r.QuestTowerDifficult, "QuestTowerDifficult"}};
    // All lengths are judged before any value, so a short QuestReward is reported ahead of a
    // negative QuestType. A QuestType of two entries gives "QuestType length < 3".
    for (const auto& [list, name] : fields)
        if (list->size() < static_cast<std::size_t>(QuestDatas::kSlotCount)) return std::string(name) + " length < 3";
    for (const auto& [list, name] : fields)
        if (AnyBelow(*list, 0)) return name;
    return {};
}

std::string CheckStoragePages(const StorageNumDatas& r) {
    // The pages hold unlock markers (any 32-bit value), so there is no range to judge.
    return r.StorageNum ? std::string() : "StorageNum is null";
}

// The player record as its readers take it: the tower position as the floors read it (a tower
// and difficulty that exist, a floor within the tower, 0 being the unset floor), the preset of the
// three equipment presets, and no negative level, amount or count.
std::string CheckPlayer(const PlayerInfoDatas& r) {
    // TowerType must be judged before the floor, because it is the index into towerMaxFloor two
    // checks further down; a bad type would read outside that table.
    if (r.TowerType < 0 || r.TowerType >= StageManager::towerNum) return "TowerType";
    if (r.TowerDifficult < 0 || r.TowerDifficult >= StageManager::DifficultLvMax) return "TowerDifficult";
    // The top floor itself is allowed. For a tower whose entry in towerMaxFloor is 100, floors 0
    // to 100 pass and 101 is refused.
    if (r.TowerFloor < 0 || r.TowerFloor > StageManager::towerMaxFloor[static_cast<std::size_t>(r.TowerType)])
        return "TowerFloor";
    // The upper limit is inclusive here, unlike the limits of tower, difficulty and preset, which
    // are counts and so exclude their own value.
    if (r.HighLevel < 0 || r.HighLevel > StageManager::highLevelMax) return "HighLevel";
    if (r.NowPresetNum < 0 || r.NowPresetNum >= EquipmentManager::presetNum) return "NowPresetNum";
    // The 64-bit value type keeps large amounts whole for the sign test. Zero passes, and no upper
    // limit is set on these fields.
    const std::pair<std::int64_t, const char*> counts[] = {
        {r.PlayerLevel, "PlayerLevel"},       {r.HaveZirls, "HaveZirls"},           {r.HaveGoldsLong, "HaveGoldsLong"},
        {r.CurExps, "CurExps"},               {r.SwordEmblem, "SwordEmblem"},       {r.UsedSwordEmblem, "UsedSwordEmblem"},
        {r.GetSwordEmblem, "GetSwordEmblem"}, {r.PlayTime, "PlayTime"},             {r.KilledMonster, "KilledMonster"},
        {r.SaveLoadCnt, "SaveLoadCnt"},       {r.UseSkillNumber, "UseSkillNumber"}, {r.InvenPlusSlot, "InvenPlusSlot"},
        {r.KilledDarkLord, "KilledDarkLord"}, {r.KilledDarkDragon, "KilledDarkDragon"},
        {r.KilledDarkGod, "KilledDarkGod"}};
    for (const auto& [value, name] : counts)
        if (value < 0) return name;
    // The miss counters are brought into range by their importers.
    return {};
}

// One item record: its item, kind and counts, then the conversion the load makes of it.
bool IsItemConvertible(const ItemInfoSave& save) {
    // A trial run on a local ItemInfo that is then dropped: only whether it succeeds matters. An
    // exception is turned into false, so one bad item becomes a refusal of the record and does not
    // escape the validators.
    try {
        ItemInfo record;
        if (!record.SetThisItemInfoSave(save)) return false;
        record.NormaliseLoaded();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// --- The snapshot ------------------------------------------------------------------------------

bool NimbusCloudSaveData::TryGetCloudJsonString(const std::string& key, std::string& json) const {
    // When a recovery snapshot is set it replaces the payload snapshot entirely: a key missing
    // from it is reported missing even if the payload snapshot has it.
    const CloudTextMap& source = cloudRecoverySnapshot ? *cloudRecoverySnapshot : cloudPayloadSnapshot;
    auto it = source.find(key);
    if (it == source.end()) {
        // Cleared so that a reused buffer does not keep the text of an earlier key. The return
        // value tells a missing key (false) from one stored with empty text (true).
        json.clear();
        return false;
    }
    json = it->second;
    return true;
}

// Of `json` only the size is passed on, not the text. The scope must be built by Scope(), because
// ClearScope is called with the same name.
void NimbusCloudSaveData::ReportCloudPayloadValidationFailure(const std::string& key, std::string_view json,
                                                              SaveDataLoadIssue issues, const std::string& message) {
    SaveDataIntegrityGuard::ReportFailure(Scope(key), "Cloud:" + key, issues, message, -1, ByteSize(json));
}

// --- The typed routines ------------------------------------------------------------------------

template <class Record>
bool NimbusCloudSaveData::TryDeserializeCloudJson(const std::string& key, std::string_view json, Record& record) {
    // The parse goes into a local optional and is moved out only when complete, so on a null text
    // or an exception the caller's record keeps its old contents.
    try {
        std::optional<Record> parsed = CloudRecordJson::Read<Record>(json);
        if (!parsed) {
            ReportCloudPayloadValidationFailure(key, json, kParseIssues, key + " JSON parsed to null");
            return false;
        }
        record = std::move(*parsed);
    } catch (const std::exception& e) {
        ReportCloudPayloadValidationFailure(key, json, kParseIssues, key + " JSON parse exception: " + e.what());
        return false;
    }
    // This clears the scope for the parse alone. In ValidateTreeCloudPayload the check runs
    // afterwards and may file a new failure under the same scope.
    SaveDataIntegrityGuard::ClearScope(Scope(key));
    return true;
}

template <class Record>
bool NimbusCloudSaveData::ValidateParsedCloudPayload(const std::string& key, std::string_view json,
                                                     const Record& record,
                                                     const std::function<std::string(const Record&)>& check) {
    // An empty function means there is nothing to judge beyond the parse, as for EnvironmentDatas.
    // Otherwise an empty answer is a pass and any text is the reason for refusal. The check runs
    // outside the try blocks of the parse, so it should return its problem and not throw it.
    if (check) {
        const std::string problem = check(record);
        if (!problem.empty()) {
            ReportCloudPayloadValidationFailure(key, json, SaveDataLoadIssue::ValidationFailed,
                                                key + " invalid before cloud apply: " + problem);
            return false;
        }
    }
    SaveDataIntegrityGuard::ClearScope(Scope(key));
    return true;
}

template <class Record>
bool NimbusCloudSaveData::ValidateTreeCloudPayload(const std::string& key, bool required,
                                                   const std::function<std::string(const Record&)>& check) const {
    std::string json;
    bool passed = false;
    if (!TakeSnapshotText(*this, key, required, json, passed)) return passed;
    // The record is a local that is discarded on return: validation reads the snapshot and
    // reports, but hands no parsed data to the load.
    Record record;
    if (!TryDeserializeCloudJson(key, json, record)) return false;
    return ValidateParsedCloudPayload(key, json, record, check);
}

template <class Payload>
bool NimbusCloudSaveData::ValidateFieldNameCloudPayload(const std::string& key, bool required,
                                                        const std::function<std::string(const Payload&)>& check) const {
    std::string json;
    bool passed = false;
    if (!TakeSnapshotText(*this, key, required, json, passed)) return passed;
    std::optional<Payload> parsed;
    // The same path as ValidateTreeCloudPayload, but the text goes through ReadFieldNameJson,
    // where a null arrives as an empty optional and malformed text as an exception. Both are
    // reported with kParseIssues.
    try {
        parsed = ReadFieldNameJson<Payload>(json);
    } catch (const std::exception& e) {
        ReportCloudPayloadValidationFailure(key, json, kParseIssues,
                                            key + " JSON parse exception before cloud apply: " + e.what());
        return false;
    }
    if (!parsed) {
        ReportCloudPayloadValidationFailure(key, json, kParseIssues, key + " JSON parsed to null before cloud apply");
        return false;
    }
    return ValidateParsedCloudPayload(key, json, *parsed, check);
}

// --- Item payloads -----------------------------------------------------------------------------

template <const char* Field>
std::optional<CloudItemListPayload<Field>> CloudItemListPayload<Field>::Read(std::string_view text) {
    // There are three outcomes short of a full list: a null text gives no payload, a missing or
    // null field gives a payload without `items`, and anything malformed throws.
    // ValidateCloudItems later refuses the second as "Missing item list".
    if (IsJsonNull(text)) return std::nullopt;
    const rt::Json root = rt::json::parseStrictObject(text);
    CloudItemListPayload payload;
    const auto member = root.find(Field);
    if (member == root.end() || member->is_null()) return payload;
    if (!member->is_array()) throw std::runtime_error(std::string(Field) + " is not an array");
    // From here on the list exists, so an empty array stays distinct from a missing field and
    // passes ValidateCloudItems.
    auto& items = payload.items.emplace();
    items.reserve(member->size());
    for (std::size_t i = 0; i < member->size(); ++i) {
        const rt::Json& element = (*member)[i];
        // A null element keeps its place as an empty entry, so [null, item] gives two entries and
        // the item stays at index 1. ValidateCloudItems is what refuses the null.
        if (element.is_null()) {
            items.emplace_back(std::nullopt);
            continue;
        }
        std::string why;
        std::optional<ItemInfoSave> save = ItemInfoSave::FromJson(element, &why);
        // The first bad element ends the read. The message carries its zero-based index and the
        // reason from FromJson, and reaches the guard through the catch in
        // ValidateFieldNameCloudPayload.
        if (!save) throw std::runtime_error("invalid item entry " + std::to_string(i) + " of " + Field + ": " + why);
        items.emplace_back(std::move(*save));
    }
    return payload;
}
// Read is defined in this source file, so each field name in use needs its instantiation here for
// other sources to link against it.
template struct CloudItemListPayload<kInventoryItemsField>;
template struct CloudItemListPayload<kStorageItemsField>;

// An empty list passes; a null entry fails the whole list.
std::string NimbusCloudSaveData::ValidateCloudItems(const std::optional<std::vector<std::optional<ItemInfoSave>>>& items) {
    if (!items) return "Missing item list";
    for (const std::optional<ItemInfoSave>& entry : *items) {
        if (!entry) return "Invalid item record";
        // The kind is compared as a signed number, so a value outside the enum, negative ones
        // included, is caught before the conversion sees it.
        const auto type = static_cast<std::int32_t>(entry->itemType);
        if (!ItemInfo::IsDefinedItem(static_cast<int>(entry->item)) ||
            type < static_cast<std::int32_t>(ItemInfo::ItemType::Unknown) ||
            type > static_cast<std::int32_t>(ItemInfo::ItemType::Equipment) || entry->itemOptionNum < 0 ||
            entry->plusOptionNum < 0)
            return "Invalid item record";
        // The conversion comes last, so it is only tried on records whose item, kind and option
        // counts have already been accepted.
        if (!IsItemConvertible(*entry)) return "Item conversion failed";
    }
    return {};
}

std::string NimbusCloudSaveData::ValidateEquipmentCloudData(const EquipmentJson& data) {
    // Every preset is tested for null before any is opened, because the next loop dereferences
    // each one without asking again.
    for (std::size_t p = 0; p < data.presets.size(); ++p)
        if (!data.presets[p]) return std::string(EquipmentJson::fields[p]) + " is null";
    for (const auto& preset : data.presets) {
        // The set is fresh for each preset: the same slot may appear in several presets, but twice
        // within one is refused.
        std::set<int> used;
        for (const std::optional<EquipmentClass>& entry : *preset) {
            const int slot = entry ? entry->equipSlot : 0;
            const bool worn = slot > static_cast<int>(EquipmentManager::EquipmentSlot::None) &&
                              slot < static_cast<int>(EquipmentManager::EquipmentSlot::End);
            // The order of the conditions counts: a slot is only recorded once the entry, its item
            // and the slot range have passed. For slots 1, 2, 2, assuming both lie between None
            // and End, the third insert fails and the preset is refused.
            if (!entry || !entry->itemInfo || !worn || !used.insert(slot).second)
                return "Invalid or duplicate equipment slot";
            try {
                // The migration is tried on a copy, leaving the parsed data as it was read. The
                // migrated item is dropped; only an exception counts.
                ItemInfo completed = *entry->itemInfo;
                EquipmentManager::loadedItemMigration(completed);
            } catch (const std::exception&) {
                return "Equipment conversion failed";
            }
        }
    }
    return {};
}

// --- Before a cloud copy is applied ------------------------------------------------------------

bool NimbusCloudSaveData::ValidateCloudPayloadsBeforeApply() const {
    // A signature alone does not refuse a copy: its key ships with every copy of the game, so it
    // tells a damaged copy from a whole one but proves no sender. The record and range checks
    // below are what keep a copy out of the stores.
    std::string reason;
    if (!VerifyCloudSignatureBeforeApply(reason))
        rt::Log::warning("[CloudSave] Applying a snapshot whose signature does not match: " + reason);
    return ValidateCloudRecords();
}

bool NimbusCloudSaveData::ValidateCloudRecords() const {
    bool ok = true;
    // The validator has already run when its result is passed in here, so a failure does not cut
    // the list short: every record is checked and every bad one reported. `ok` can only go from
    // true to false.
    const auto line = [&ok](bool passed) { ok = passed && ok; };
    line(ValidateTreeCloudPayload<CharSkillDatas>("CharSkillDatas", false, CheckCharSkills));
    line(ValidateTreeCloudPayload<EnvironmentDatas>("EnvironmentDatas", false, nullptr));
    line(ValidateTreeCloudPayload<InAppPurchaseDatas>("InAppPurchaseDatas", false, nullptr));
    line(ValidateTreeCloudPayload<CostumeDatas>("CostumeDatas", false, CheckCostumes));
    line(ValidateTreeCloudPayload<PetDatas>("PetDatas", false, CheckPets));
    line(ValidateTreeCloudPayload<AccumDropPerItems>("AccumDropPerItems", false, CheckDrops));
    line(ValidateTreeCloudPayload<ArtifactInfoDatas>("ArtifactInfoDatas", false, CheckArtifacts));
    line(ValidateTreeCloudPayload<PlayerInfoDatas>("PlayerInfoDatas", false, CheckPlayer));
    line(ValidateTreeCloudPayload<QuestDatas>("QuestDatas", false, CheckQuests));
    line(ValidateTreeCloudPayload<OldCloudID>("OldCloudID", false, nullptr));
    // The amounts must be whole numbers: the load stores them as the player's gold and
    // experience, over the 64-bit copies.
    line(ValidateTreeCloudPayload<PlayerInfoNewDatas>("PlayerInfoNewDatas", false, CloudRecords::AmountTextProblem));
    line(ValidateTreeCloudPayload<StorageNumDatas>("StorageNumDatas", false, CheckStoragePages));

    std::string playTime;
    // Only the presence of PlayTime matters; its text is not looked at. A copy with PlayTime but
    // without StorageItems is refused, while a copy with neither passes on that point.
    const bool itemsRequired = TryGetCloudJsonString("PlayTime", playTime);
    // Generic so that one lambda serves both the inventory and the storage payload, which are
    // different types with an `items` member each.
    const auto items = [](const auto& payload) { return ValidateCloudItems(payload.items); };
    line(ValidateFieldNameCloudPayload<InventoryCloudItems>("InventoryItems", itemsRequired, items));
    line(ValidateFieldNameCloudPayload<EquipmentJson>("EquipmentItems", itemsRequired, ValidateEquipmentCloudData));
    line(ValidateFieldNameCloudPayload<StorageCloudItems>("StorageItems", itemsRequired, items));
    // The further pages stay optional even when PlayTime is present, but a page that is present
    // has to pass the same item checks.
    for (int page = 1; page < CloudRecords::kStoragePageCount; ++page)
        line(ValidateFieldNameCloudPayload<StorageCloudItems>(CloudRecords::StorageItemsKey(page), false, items));
    return ok;
}

// The bodies of these member templates are in this source file, so other sources can only link to
// the types instantiated here. A new record type needs its own line. Item payloads have a separate
// macro because they are not read through TryDeserializeCloudJson.
#define GAME_CLOUD_RECORD_CHECKS(Type)                                                                             \
    template bool NimbusCloudSaveData::TryDeserializeCloudJson<Type>(const std::string&, std::string_view, Type&); \
    template bool NimbusCloudSaveData::ValidateTreeCloudPayload<Type>(                                             \
        const std::string&, bool, const std::function<std::string(const Type&)>&) const;                         \
    template bool NimbusCloudSaveData::ValidateParsedCloudPayload<Type>(                                           \
        const std::string&, std::string_view, const Type&, const std::function<std::string(const Type&)>&);
GAME_CLOUD_RECORD_CHECKS(CharSkillDatas)
GAME_CLOUD_RECORD_CHECKS(EnvironmentDatas)
GAME_CLOUD_RECORD_CHECKS(InAppPurchaseDatas)
GAME_CLOUD_RECORD_CHECKS(CostumeDatas)
GAME_CLOUD_RECORD_CHECKS(PetDatas)
GAME_CLOUD_RECORD_CHECKS(AccumDropPerItems)
GAME_CLOUD_RECORD_CHECKS(ArtifactInfoDatas)
GAME_CLOUD_RECORD_CHECKS(PlayerInfoDatas)
GAME_CLOUD_RECORD_CHECKS(PlayerInfoNewDatas)
GAME_CLOUD_RECORD_CHECKS(QuestDatas)
GAME_CLOUD_RECORD_CHECKS(OldCloudID)
GAME_CLOUD_RECORD_CHECKS(StorageNumDatas)
#undef GAME_CLOUD_RECORD_CHECKS

#define GAME_CLOUD_ITEM_CHECKS(Type)                                                                  \
    template bool NimbusCloudSaveData::ValidateFieldNameCloudPayload<Type>(                           \
        const std::string&, bool, const std::function<std::string(const Type&)>&) const;            \
    template bool NimbusCloudSaveData::ValidateParsedCloudPayload<Type>(                              \
        const std::string&, std::string_view, const Type&, const std::function<std::string(const Type&)>&);
GAME_CLOUD_ITEM_CHECKS(InventoryCloudItems)
GAME_CLOUD_ITEM_CHECKS(StorageCloudItems)
GAME_CLOUD_ITEM_CHECKS(EquipmentJson)
#undef GAME_CLOUD_ITEM_CHECKS

}  // namespace game
