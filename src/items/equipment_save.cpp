// The file "EquipmentData" and the cloud text "EquipmentItems": the presets' saved form, its
// loads with recovery and its write, all through ItemCollectionFile.
#include <exception>
#include <stdexcept>
#include <utility>

#include "artifacts/artifact_manager.h"
#include "common/invalid_operation_error.h"
#include "items/equipment_json.h"
#include "items/equipment_manager.h"
#include "items/item_collection_file.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/local_item_save_validation.h"
#include "save/save_data_integrity_guard.h"
#include "save/save_data_load_issue.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

using Guard = SaveDataIntegrityGuard;
using Issue = SaveDataLoadIssue;
using Slot = EquipmentManager::EquipmentSlot;
using Lists = std::array<EquipmentManager::Preset, EquipmentManager::presetNum>;

// The load, the save and the restore share this one static table, built on the first call, so they
// cannot disagree on the file. It names only the first preset's field, while EquipmentJson reads
// and writes the field of each preset.
const ItemCollectionFile::Texts& FileTexts() {
    static const ItemCollectionFile::Texts texts{
        EquipmentManager::FileName,
        EquipmentManager::Scope,
        EquipmentManager::FileName,
        EquipmentManager::FileName,
        EquipmentJson::fields[0],
        "EquipmentData",
        "EquipmentData missing",
        "EquipmentData file missing while existing user evidence exists",
        "new user: no local file",
        "local equipment loaded",
        "EquipmentData write failed: ",
        0,
    };
    return texts;
}

// An item worn in two presets counts twice: presets holding 10, 3 and 0 entries give 13.
std::int32_t CountOf(const Lists& lists) {
    std::size_t n = 0;
    for (const auto& list : lists) n += list.size();
    return static_cast<std::int32_t>(n);
}

// The three preset lists of the equipment file.
class EquipmentFileContent final : public ItemCollectionFile::Content {
public:
    // The weapon count is copied here, so SetWeaponNumber has to run before the content is built;
    // both callers in this file do that.
    explicit EquipmentFileContent(int weapons) : weaponNum(weapons) {}
    // Takes the strict path: one entry that may not be worn fails the whole text, and `lists` is
    // then left empty rather than half filled.
    bool Parse(const std::vector<std::uint8_t>& bytes, std::string& error) override {
        return EquipmentManager::TryParseEquipmentBytes(bytes, weaponNum, lists, error);
    }
    std::int32_t Count() const override { return CountOf(lists); }

    int weaponNum;
    // Filled by Parse and moved into the manager once the load or restore has succeeded.
    Lists lists;
};

// The stored current preset; a value outside 0..2 counts as 0 and is left stored.
int ReadPresetNum() {
    // A missing key reads as preset 0 without the warning below.
    const std::int32_t n = rt::SecurePrefs::getInt(EquipmentManager::NowPresetNumKey, 0);
    if (n < 0 || n >= EquipmentManager::presetNum) {
        rt::Log::warning("[Equipment] stored NowPresetNum " + std::to_string(n) +
                         " names no preset; preset 0 is current");
        return 0;
    }
    return n;
}

// Why an entry read from a text may not be worn in `target`; empty when it may. Equipping only
// ever makes one entry per slot 1..10 holding equipment of the slot's type, so anything else came
// from an edited file or text. The slot table is the one EquipmentManager::FitsEquipmentSlot
// applies, with the item's id also required to be one the game defines.
std::string EntryProblem(const EquipmentClass& entry, const EquipmentManager::Preset& target) {
    // The order of the checks matters: the item is dereferenced further down, and the slot number
    // must be in range before it is cast to Slot.
    if (!entry.itemInfo) return "it holds no item";
    const std::string slot = std::to_string(entry.equipSlot);
    if (!EquipmentManager::IsWearSlot(entry.equipSlot)) return "slot " + slot + " is no equipment slot";
    const ItemInfo& item = *entry.itemInfo;
    if (!ItemInfo::IsDefinedItem(item.id()) ||
        !EquipmentManager::FitsEquipmentSlot(static_cast<Slot>(entry.equipSlot), &item)) {
        return "item " + std::to_string(item.id()) + " does not fit slot " + slot;
    }
    // `target` holds the entries accepted so far, so of two entries for one slot the first is kept
    // and the second is the problem.
    for (const EquipmentClass& worn : target)
        if (worn.equipSlot == entry.equipSlot) return "slot " + slot + " is already taken";
    return {};
}

// A weapon in the third weapon slot while only two weapon slots exist ("UsedSwordEmblem" not 1).
constexpr const char* kNoThirdWeaponSlot = "slot 9 is no weapon slot without the sword emblem";
// Kept apart from EntryProblem because the answer depends on the current weapon count and not on
// the entry alone: with a count of 2 the slot is refused, with 3 it is open.
bool IsThirdWeaponWithoutSlot(const EquipmentClass& entry, int weaponNum) {
    return entry.equipSlot == static_cast<int>(Slot::Weapon2) && weaponNum <= 2;
}

// `index` is the position in the text's array, with refused and null elements counted, so the log
// line leads straight to the element.
void LogRefused(const char* source, int preset, std::size_t index, const std::string& why) {
    rt::Log::warning(std::string("[Equipment] ") + source + " preset " + std::to_string(preset) + " entry " +
                     std::to_string(index) + " is not worn: " + why);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The saved form

std::string EquipmentJson::Write(const Lists& lists) {
    std::string out;
    std::size_t entries = 0;
    for (const auto& list : lists) entries += list.size();
    // An estimate that spares repeated growth; 10 entries reserve 5280 bytes. A longer text still
    // grows as needed.
    out.reserve(80 + entries * 520);
    out += '{';
    // An empty preset is still written, as []. Read tells that apart from an absent list, and the
    // cloud load depends on the difference for preset 0.
    for (std::size_t p = 0; p < lists.size(); ++p) {
        if (p > 0) out += ',';
        rt::json::appendQuoted(out, fields[p]);
        out += ":[";
        bool first = true;
        for (const EquipmentClass& e : lists[p]) {
            // An entry without an item would be refused on reading and would fail the whole file,
            // so it is left out here. The comma therefore hangs on `first` and not on the index,
            // or a skipped first entry would leave a stray one.
            if (!e.itemInfo) continue;
            if (!first) out += ',';
            first = false;
            out += "{\"itemInfo\":";
            e.itemInfo->AppendJsonText(out);
            out += ",\"equipSlot\":";
            out += std::to_string(e.equipSlot);
            out += '}';
        }
        out += ']';
    }
    out += '}';
    return out;
}

// Checks the shape of the text and throws with the reason on a mismatch; whether an entry may be
// worn is left to the callers. A preset comes back as nullopt when its field is absent or null,
// and as a list, possibly empty, when it is an array.
EquipmentJson EquipmentJson::Read(std::string_view text) {
    const rt::Json root = rt::json::parseStrictObject(text);
    EquipmentJson json;
    for (std::size_t p = 0; p < fields.size(); ++p) {
        const std::string field = fields[p];
        const auto member = root.find(field);
        if (member == root.end() || member->is_null()) continue;
        if (!member->is_array()) throw std::runtime_error(field + " is not an array");
        EquipmentManager::ParsedPreset& list = json.presets[p].emplace();
        list.reserve(member->size());
        for (std::size_t i = 0; i < member->size(); ++i) {
            const rt::Json& element = (*member)[i];
            const std::string where = "equipment entry " + std::to_string(i) + " of " + field;
            if (element.is_null()) {
                // A null element keeps its place, so later indices still match the text and the
                // callers can decide: the file load rejects the text, the cloud load skips the
                // element.
                list.emplace_back(std::nullopt);
                continue;
            }
            if (!element.is_object()) throw std::runtime_error("invalid " + where + ": not an object");
            EquipmentClass entry;
            // Without the member the entry keeps the slot EquipmentClass starts with, and
            // EntryProblem judges that value later.
            if (const auto slot = element.find("equipSlot"); slot != element.end()) {
                const std::optional<std::int32_t> n = rt::json::asInt32(*slot);
                if (!n) throw std::runtime_error("invalid " + where + ": equipSlot is not an integer");
                entry.equipSlot = *n;
            }
            // An absent or null record, or one whose ItemSetOk is false, leaves the entry without
            // an item, which EntryProblem then reports. A record that cannot be read at all throws
            // and ends the whole read.
            if (const auto info = element.find("itemInfo"); info != element.end() && !info->is_null()) {
                std::string why;
                std::optional<ItemInfo> record = ItemInfo::FromJson(*info, &why);
                if (!record) throw std::runtime_error("invalid item record of " + where + ": " + why);
                if (record->ItemSetOk()) entry.itemInfo = std::make_shared<ItemInfo>(std::move(*record));
            }
            list.emplace_back(std::move(entry));
        }
    }
    return json;
}

// ---------------------------------------------------------------------------------------------
// The file

void EquipmentManager::SaveEquipment(bool forceWrite) {
    // The text is handed over as a callable, so it is made from the presets as they stand when
    // SaveText calls it.
    ItemCollectionFile::SaveText(FileTexts(), [this] { return GetSaveEquipmentStringWithCloud(); }, forceWrite);
}

void EquipmentManager::LoadEquipment() {
    // The preset number and the weapon count come before the load: the first decides which list
    // the totals are computed over, the second whether a third weapon passes the parse.
    nowPresetNum = ReadPresetNum();
    SetWeaponNumber();
    EquipmentFileContent content(weaponNum);
    const ItemCollectionFile::LoadOutcome outcome = ItemCollectionFile::LoadInto(FileTexts(), true, content);
    // With another outcome the presets in memory stay as they were.
    if (outcome == ItemCollectionFile::LoadOutcome::Loaded || outcome == ItemCollectionFile::LoadOutcome::Restored)
        ApplyParsedEquipments(std::move(content.lists));
}

bool EquipmentManager::TryParseEquipmentBytes(const std::vector<std::uint8_t>& data, int weapons,
                                              std::array<Preset, presetNum>& loaded, std::string& error) {
    // Cleared first, so a failed call cannot leave an earlier result in the caller's lists.
    loaded = {};
    error.clear();
    if (data.empty()) {
        error = "empty bytes";
        return false;
    }
    try {
        const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
        LocalItemSaveValidation::RequireEquipment(text);
        const EquipmentJson json = EquipmentJson::Read(text);
        // The presets are built in a local and moved out only when the last one has passed; an
        // entry refused in preset 2 therefore also discards presets 0 and 1.
        Lists lists;
        for (std::size_t p = 0; p < lists.size(); ++p) {
            const auto& source = json.presets[p];
            // An absent preset is passed as null and stays empty, which is no error in the file.
            AppendParsedEquipments(source ? &*source : nullptr, weapons, &lists[p], static_cast<int>(p));
        }
        loaded = std::move(lists);
        return true;
    } catch (const std::exception& e) {
        // Read and AppendParsedEquipments report their refusals by throwing; here the reason
        // becomes the error text and the result false.
        error = e.what();
        return false;
    }
}

// The strict counterpart of the loop in LoadEquipmentWithCloud: it throws at the first bad entry
// instead of skipping it. `target` then holds the entries before it, so callers should pass a list
// they can discard.
void EquipmentManager::AppendParsedEquipments(const ParsedPreset* source, int weapons, Preset* target, int preset) {
    if (!source || !target) return;
    for (std::size_t i = 0; i < source->size(); ++i) {
        const std::optional<EquipmentClass>& entry = (*source)[i];
        if (!entry) throw InvalidOperationError("Null equipment entry in preset " + std::to_string(preset));
        std::string why = EntryProblem(*entry, *target);
        if (why.empty() && IsThirdWeaponWithoutSlot(*entry, weapons)) why = kNoThirdWeaponSlot;
        if (!why.empty()) {
            LogRefused("EquipmentData", preset, i, why);
            throw InvalidOperationError("Invalid equipment entry in preset " + std::to_string(preset));
        }
        // Works on the very ItemInfo that the copied entry will share. If it throws, the entry is
        // not added and the parse ends.
        loadedItemMigration(*entry->itemInfo);
        target->push_back(*entry);
    }
}

// Replaces the presets and brings the option totals in line. The caller sets nowPresetNum first,
// because the totals follow the current preset.
void EquipmentManager::ApplyParsedEquipments(std::array<Preset, presetNum> loaded) {
    // These shared pointers keep the old items alive after the lists are replaced; their options
    // are still needed to find the totals that have to be computed again. Items of all presets are
    // taken, since nowPresetNum may already name a different preset than the one last worn.
    std::vector<ItemPtr> previous;
    for (const Preset& list : equipItemInfos)
        for (const EquipmentClass& e : list) previous.push_back(e.itemInfo);
    equipItemInfos = std::move(loaded);
    // CurrentPreset is used below, so the number has to name an existing list by then.
    if (nowPresetNum < 0 || nowPresetNum >= presetNum) nowPresetNum = 0;
    // Every total either list touches ends computed over the new current list.
    for (const ItemPtr& item : previous) SetItemOption(item.get());
    for (const EquipmentClass& e : CurrentPreset()) SetItemOption(e.itemInfo.get());
}

bool EquipmentManager::TryApplyRestoredEquipment(const rt::ProtectedFile& safeFile, const std::string& restoreReason) {
    SetWeaponNumber();
    EquipmentFileContent content(weaponNum);
    // On failure only the weapon count has been refreshed; the presets remain. The current preset
    // number is not read again here, unlike in LoadEquipment.
    if (!ItemCollectionFile::TryApplyRestoredInto(FileTexts(), safeFile, restoreReason, content)) return false;
    ApplyParsedEquipments(std::move(content.lists));
    return true;
}

// ---------------------------------------------------------------------------------------------
// The cloud text

std::string EquipmentManager::GetSaveEquipmentStringWithCloud() const { return EquipmentJson::Write(equipItemInfos); }

void EquipmentManager::LoadEquipmentWithCloud(std::string_view jsonTx) {
    // An empty text is passed over without a report to the guard.
    if (jsonTx.empty()) return;
    rt::SaveScope scope;
    const auto byteCount = static_cast<std::int32_t>(jsonTx.size());

    EquipmentJson json;
    try {
        json = EquipmentJson::Read(jsonTx);
    } catch (const std::exception& e) {
        Guard::ReportFailure(Scope, CloudKey, Issue::ValidationFailed | Issue::JsonParseFailed,
                             std::string("Cloud EquipmentItems JSON parse exception: ") + e.what(),
                             GetEquipmentItemCountForGuard(), byteCount);
        return;
    }
    // A text without the first preset's list carries no equipment: it must not empty what is worn.
    if (!json.presets[0]) {
        // Reached for an absent or null first list. An empty array gets past this test and does
        // replace the preset with an empty one.
        Guard::ReportFailure(Scope, CloudKey, Issue::ValidationFailed | Issue::JsonParseFailed,
                             "Cloud EquipmentItems parsed to null", GetEquipmentItemCountForGuard(), byteCount);
        return;
    }

    // The new lists are made whole first: an entry that may not be worn, or whose item the
    // migration cannot convert, is skipped, and neither the worn presets nor the current preset
    // change before the lists are whole. The weapon count comes first: it decides whether the
    // third weapon slot may be worn, and the third weapon's power reads it.
    SetWeaponNumber();
    Lists lists;
    for (std::size_t p = 0; p < lists.size(); ++p) {
        // A second or third preset missing from the text ends up empty; only the first is
        // required.
        if (!json.presets[p]) continue;
        const int preset = static_cast<int>(p);
        for (std::size_t i = 0; i < json.presets[p]->size(); ++i) {
            std::optional<EquipmentClass>& entry = (*json.presets[p])[i];
            if (!entry) continue;
            // Checked against the entries accepted so far: if entries 0 and 4 both name slot 3,
            // entry 4 is skipped. If entry 0 was itself refused, entry 4 can still take the slot.
            std::string why = EntryProblem(*entry, lists[p]);
            if (why.empty() && IsThirdWeaponWithoutSlot(*entry, weaponNum)) why = kNoThirdWeaponSlot;
            if (!why.empty()) {
                LogRefused("Cloud EquipmentItems", preset, i, why);
                continue;
            }
            try {
                // Must come before the entry is moved into the list, so that a failed conversion
                // costs this one entry and leaves its slot free.
                loadedItemMigration(*entry->itemInfo);
            } catch (const std::exception& e) {
                LogRefused("Cloud EquipmentItems", preset, i,
                           std::string("its item could not be converted: ") + e.what());
                continue;
            }
            lists[p].push_back(std::move(*entry));
        }
    }

    // Read after the lists are whole but before they are applied, because ApplyParsedEquipments
    // computes the totals over the preset this number selects.
    nowPresetNum = ReadPresetNum();
    ApplyParsedEquipments(std::move(lists));
    // From here on the calls work with the new presets, so they may not move above
    // ApplyParsedEquipments.
    SkillSlotsFollowWeapons(true);
    ChangePlayerModelWeapon(0, false);
    // The loaded preset may be another one, with its own main artifact.
    if (ArtifactManager* artifacts = Artifacts()) artifacts->RefreshEquipmentPresetBonuses();

    // The count is taken after the replacement and so describes the new presets, while the failure
    // reports above give the count that stayed.
    Guard::ReportSuccess(Scope, CloudKey, GetEquipmentItemCountForGuard(), byteCount, "cloud equipment loaded");
    // Forced, so that the local file holds the cloud's presets and the next LoadEquipment starts
    // from them.
    SaveEquipment(true);
}

// ---------------------------------------------------------------------------------------------
// Account tools

void EquipmentManager::DeleteAllDatas() {
    rt::SaveScope scope;
    // Empty lists go through the normal path instead of a plain clear, so that the totals the
    // removed items contributed to are computed again.
    ApplyParsedEquipments({});
    SaveEquipment(true);
}

int EquipmentManager::GetEquipmentItemCountForGuard() const { return CountOf(equipItemInfos); }

}  // namespace game
