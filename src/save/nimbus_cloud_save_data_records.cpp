// The cloud records of NimbusCloudSaveData: the capture of the progress records and item payloads
// from the protected store and the item containers on "GameManager", the value typing, the
// deal-slot logs, the text of a stored cloud value, and the load of the progress records back
// into the protected store.
#include "save/nimbus_cloud_save_data.h"

#include "common/invalid_operation_error.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/cloud/cloud_items.h"
#include "platform/cloud/cloud_services.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/account_exit_safety.h"
#include "save/cloud_records.h"
#include "settings/environment_set.h"
#include "settings/settings_legacy_bridge.h"
#include "settings/settings_runtime_applier.h"

namespace game {

namespace {

template <class Record>
void AddRecord(NimbusCloudSaveData& cloud, const char* key, const Record& record) {
    cloud.AddMultiElement(key, CloudRecordJson::Write(record));
}

// The record under `key` parsed into `out`; an absent key leaves `out` empty and passes.
template <class Record>
bool ParseRecord(const NimbusCloudSaveData& cloud, const char* key, std::optional<Record>& out) {
    std::string json;
    if (!cloud.TryGetCloudJsonString(key, json)) return true;
    Record record;
    if (!NimbusCloudSaveData::TryDeserializeCloudJson(key, json, record)) return false;
    out = std::move(record);
    return true;
}

template <class Record>
void WriteRecord(const std::optional<Record>& record) {
    if (record) CloudRecords::Write(*record);
}

}  // namespace

rt::Json& NimbusCloudSaveData::multiElement() {
    if (!multiElement_) multiElement_ = std::make_shared<rt::Json>();
    return *multiElement_;
}
void NimbusCloudSaveData::DropMultiElement() { multiElement_.reset(); }
void NimbusCloudSaveData::AddMultiElement(const std::string& key, const std::string& value) {
    rt::Json& m = multiElement();
    if (!m.is_object()) m = rt::Json::object();
    if (m.contains(key)) throw InvalidOperationError("An item with the same key has already been added.");
    m[key] = CloudRecords::TypedValue(value);
}

void NimbusCloudSaveData::SavePlayDatas() {
    AddRecord(*this, "CharSkillDatas", CloudRecords::ReadCharSkillDatas());
    SettingsLegacyBridge::SyncAllToLegacy();
    AddRecord(*this, "EnvironmentDatas", CloudRecords::ReadEnvironmentDatas());
    AddRecord(*this, "InAppPurchaseDatas", CloudRecords::ReadInAppPurchaseDatas());
    AddRecord(*this, "CostumeDatas", CloudRecords::ReadCostumeDatas());
    AddRecord(*this, "PetDatas", CloudRecords::ReadPetDatas());
    AddRecord(*this, "AccumDropPerItems", CloudRecords::ReadAccumDropPerItems());
    AddRecord(*this, "ArtifactInfoDatas", CloudRecords::ReadArtifactInfoDatas());
    AddRecord(*this, "PlayerInfoDatas", CloudRecords::ReadPlayerInfoDatas());
    AddRecord(*this, "PlayerInfoNewDatas", CloudRecords::ReadPlayerInfoNewDatas());
    AddRecord(*this, "QuestDatas", CloudRecords::ReadQuestDatas());
    AddRecord(*this, "OldCloudID", CloudRecords::ReadOldCloudID());
    AddRecord(*this, "StorageNumDatas", CloudRecords::ReadStorageNumDatas());
}

bool NimbusCloudSaveData::LoadPlayDatas() const {
    // The one way into the store: the whole copy is judged first, record by record and item
    // payload by item payload, and a copy any check refuses applies nothing at all.
    if (!ValidateCloudRecords()) return false;
    std::optional<CharSkillDatas> skills;
    std::optional<EnvironmentDatas> environment;
    std::optional<InAppPurchaseDatas> deals;
    std::optional<CostumeDatas> costumes;
    std::optional<PetDatas> pets;
    std::optional<AccumDropPerItems> drops;
    std::optional<ArtifactInfoDatas> artifacts;
    std::optional<PlayerInfoDatas> player;
    std::optional<PlayerInfoNewDatas> amounts;
    std::optional<QuestDatas> quests;
    std::optional<OldCloudID> oldIds;
    std::optional<StorageNumDatas> storagePages;
    // Every record is parsed before the first write: a record that does not parse stops the
    // load with the store as it was, never half of a cloud copy over the device's progress.
    const bool parsed =
        ParseRecord(*this, "CharSkillDatas", skills) && ParseRecord(*this, "EnvironmentDatas", environment) &&
        ParseRecord(*this, "InAppPurchaseDatas", deals) && ParseRecord(*this, "CostumeDatas", costumes) &&
        ParseRecord(*this, "PetDatas", pets) && ParseRecord(*this, "AccumDropPerItems", drops) &&
        ParseRecord(*this, "ArtifactInfoDatas", artifacts) && ParseRecord(*this, "PlayerInfoDatas", player) &&
        ParseRecord(*this, "PlayerInfoNewDatas", amounts) && ParseRecord(*this, "QuestDatas", quests) &&
        ParseRecord(*this, "OldCloudID", oldIds) && ParseRecord(*this, "StorageNumDatas", storagePages);
    if (!parsed) return false;
    if (amounts) {
        if (const std::string problem = CloudRecords::AmountTextProblem(*amounts); !problem.empty()) {
            std::string json;
            TryGetCloudJsonString("PlayerInfoNewDatas", json);
            ReportCloudPayloadValidationFailure("PlayerInfoNewDatas", json, SaveDataLoadIssue::ValidationFailed,
                                                "PlayerInfoNewDatas invalid before cloud apply: " + problem);
            return false;
        }
    }

    rt::SaveScope scope;
    WriteRecord(skills);
    WriteRecord(environment);
    // The settings travel as their older keys: copied back into the settings once written.
    if (environment) {
        SettingsLegacyBridge::SyncFromLegacyStorage();
        SettingsRuntimeApplier::ApplyAll();
    }
    WriteRecord(deals);
    WriteRecord(costumes);
    WriteRecord(pets);
    WriteRecord(drops);
    WriteRecord(artifacts);
    WriteRecord(player);
    WriteRecord(amounts);
    CloudRecords::WriteAmounts(player ? &*player : nullptr, amounts ? &*amounts : nullptr);
    WriteRecord(quests);
    WriteRecord(oldIds);
    WriteRecord(storagePages);
    return true;
}

void NimbusCloudSaveData::SaveItemDatas() {
    // A payload without its item texts would replace the cloud's items with nothing: a missing
    // container stops the capture instead.
    auto* inventory = getComponent<InventoryManager>();
    auto* equipment = getComponent<EquipmentManager>();
    auto* storage = getComponent<StorageManager>();
    if (!inventory || !equipment || !storage)
        throw InvalidOperationError("The item containers are not available for the cloud payload.");
    AddMultiElement("InventoryItems", inventory->GetSaveInventoryStringWithNimbusCloud());
    AddMultiElement("EquipmentItems", equipment->GetSaveEquipmentStringWithCloud());
    for (int n = 0; n < CloudRecords::kStoragePageCount; ++n)
        AddMultiElement(CloudRecords::StorageItemsKey(n), storage->GetSaveStorageStringWithNimbusCloud(n));
}

CloudTextMap NimbusCloudSaveData::CaptureAccountSnapshot() {
    multiElement() = rt::Json::object();
    // The seconds counted since the last store go into "PlayTime" first, so that the player
    // record's "PlayTime" and the payload's agree.
    EnvironmentSet::StorePlayTime();
    AddMultiElement("PlayTime", std::to_string(EnvironmentSet::GetPlayTime()));
    AddMultiElement("VersionNum", std::to_string(VersionNum));
    SavePlayDatas();
    SaveItemDatas();
    return ConvertMultiElementToStringDictionary();
}

CloudTextMap NimbusCloudSaveData::ConvertMultiElementToStringDictionary() const {
    if (!multiElement_ || !multiElement_->is_object()) return {};
    return AccountExitSafety::SnapshotValues(*multiElement_);
}

std::string NimbusCloudSaveData::SerializeShopSlots(const std::vector<std::string>& slotKeys,
                                                    const std::string& purchasedPrefix,
                                                    const std::string& productPrefix) {
    std::string log;
    bool first = true;
    for (const std::string& slot : slotKeys) {
        const std::string tag = rt::SecurePrefs::getString(purchasedPrefix + slot, "");
        if (tag.empty()) continue;
        const std::string product = rt::SecurePrefs::getString(productPrefix + slot, "");
        const std::size_t bar = product.find('|');
        const bool inside = bar != std::string::npos && bar > 0 && bar + 1 < product.size();
        if (!first) log += '\n';
        first = false;
        log += slot;
        log += '|';
        log += tag;
        log += '|';
        if (inside) log.append(product, bar + 1, std::string::npos);
    }
    return log;
}

std::string NimbusCloudSaveData::CloudItemToString(const rt::cloud::CloudItem* item) {
    if (!item || item->value.is_null()) return {};
    if (item->value.is_string()) return item->value.get<std::string>();
    // Numbers and flags in the payload's invariant text form, anything else as compact JSON.
    rt::Json one = rt::Json::object();
    one["v"] = item->value;
    return AccountExitSafety::SnapshotValues(one)["v"];
}

}  // namespace game
