// The checks of the cloud records before a load applies them: record and item texts parsed and
// judged, every refusal recorded with the integrity guard under "CloudJson:" + key.
#include <exception>

#include "platform/data/json.h"
#include "save/cloud_records.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/save_data_integrity_guard.h"

namespace game {

namespace {

std::string Scope(const std::string& key) { return "CloudJson:" + key; }

std::int32_t ByteSize(std::string_view json) {
    return json.size() > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(json.size());
}

constexpr SaveDataLoadIssue kParseIssues = SaveDataLoadIssue::JsonParseFailed | SaveDataLoadIssue::ValidationFailed;

// The shared start of both validators: false with `done` set when the key is missing or empty.
bool TakeSnapshotText(const NimbusCloudSaveData& cloud, const std::string& key, bool required, std::string& json,
                      bool& passed) {
    if (!cloud.TryGetCloudJsonString(key, json)) {
        if (!required) {
            SaveDataIntegrityGuard::ClearScope(Scope(key));
            passed = true;
            return false;
        }
        NimbusCloudSaveData::ReportCloudPayloadValidationFailure(key, json, SaveDataLoadIssue::NullOrEmptyData,
                                                                 key + " key missing before cloud apply");
        passed = false;
        return false;
    }
    if (json.empty()) {
        NimbusCloudSaveData::ReportCloudPayloadValidationFailure(key, json, SaveDataLoadIssue::NullOrEmptyData,
                                                                 key + " is empty before cloud apply");
        passed = false;
        return false;
    }
    return true;
}

}  // namespace

bool NimbusCloudSaveData::TryGetCloudJsonString(const std::string& key, std::string& json) const {
    auto it = cloudPayloadSnapshot.find(key);
    if (it == cloudPayloadSnapshot.end()) {
        json.clear();
        return false;
    }
    json = it->second;
    return true;
}

void NimbusCloudSaveData::ReportCloudPayloadValidationFailure(const std::string& key, std::string_view json,
                                                              SaveDataLoadIssue issues, const std::string& message) {
    SaveDataIntegrityGuard::ReportFailure(Scope(key), "Cloud:" + key, issues, message, -1, ByteSize(json));
}

template <class Record>
bool NimbusCloudSaveData::TryDeserializeCloudJson(const std::string& key, std::string_view json, Record& record) {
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
    SaveDataIntegrityGuard::ClearScope(Scope(key));
    return true;
}

template <class Record>
bool NimbusCloudSaveData::ValidateParsedCloudPayload(const std::string& key, std::string_view json,
                                                     const Record& record,
                                                     const std::function<std::string(const Record&)>& check) {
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
bool NimbusCloudSaveData::ValidateRecordCloudPayload(const std::string& key, bool required,
                                                     const std::function<std::string(const Record&)>& check) const {
    std::string json;
    bool passed = false;
    if (!TakeSnapshotText(*this, key, required, json, passed)) return passed;
    Record record;
    if (!TryDeserializeCloudJson(key, json, record)) return false;
    return ValidateParsedCloudPayload(key, json, record, check);
}

bool NimbusCloudSaveData::ValidateItemCloudPayload(const std::string& key, bool required,
                                                   const std::function<std::string(const rt::Json&)>& check) const {
    std::string json;
    bool passed = false;
    if (!TakeSnapshotText(*this, key, required, json, passed)) return passed;
    rt::Json parsed;
    try {
        if (rt::json::parse(json).is_null()) {
            ReportCloudPayloadValidationFailure(key, json, kParseIssues,
                                                key + " JSON parsed to null before cloud apply");
            return false;
        }
        parsed = rt::json::parseStrictObject(json);
    } catch (const std::exception& e) {
        ReportCloudPayloadValidationFailure(key, json, kParseIssues,
                                            key + " JSON parse exception before cloud apply: " + e.what());
        return false;
    }
    return ValidateParsedCloudPayload(key, json, parsed, check);
}

#define GAME_CLOUD_RECORD_CHECKS(Type)                                                                             \
    template bool NimbusCloudSaveData::TryDeserializeCloudJson<Type>(const std::string&, std::string_view, Type&); \
    template bool NimbusCloudSaveData::ValidateRecordCloudPayload<Type>(                                           \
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
template bool NimbusCloudSaveData::ValidateParsedCloudPayload<rt::Json>(
    const std::string&, std::string_view, const rt::Json&, const std::function<std::string(const rt::Json&)>&);
#undef GAME_CLOUD_RECORD_CHECKS

}  // namespace game
