// The cloud records of NimbusCloudSaveData: the capture of the progress records and item payloads.
// Placeholder bodies until the records land.
#include "save/nimbus_cloud_save_data.h"

#include "common/invalid_operation_error.h"
#include "platform/cloud/cloud_services.h"
#include "platform/data/json.h"
#include "save/account_exit_safety.h"

namespace game {

rt::Json& NimbusCloudSaveData::multiElement() {
    if (!multiElement_) multiElement_ = std::make_shared<rt::Json>();
    return *multiElement_;
}
void NimbusCloudSaveData::DropMultiElement() { multiElement_.reset(); }
void NimbusCloudSaveData::AddMultiElement(const std::string& key, const std::string& value) {
    rt::Json& m = multiElement();
    if (!m.is_object()) m = rt::Json::object();
    if (m.contains(key)) throw InvalidOperationError("An item with the same key has already been added.");
    m[key] = value;
}
void NimbusCloudSaveData::SavePlayDatas() {}
void NimbusCloudSaveData::SaveItemDatas() {}
CloudTextMap NimbusCloudSaveData::CaptureAccountSnapshot() {
    multiElement() = rt::Json::object();
    return ConvertMultiElementToStringDictionary();
}
CloudTextMap NimbusCloudSaveData::ConvertMultiElementToStringDictionary() const {
    if (!multiElement_ || !multiElement_->is_object()) return {};
    return AccountExitSafety::SnapshotValues(*multiElement_);
}
std::string NimbusCloudSaveData::SerializeShopSlots(const std::vector<std::string>&, const std::string&,
                                                    const std::string&) {
    return {};
}
std::string NimbusCloudSaveData::CloudItemToString(const rt::cloud::CloudItem* item) {
    if (!item || item->value.is_null()) return {};
    if (item->value.is_string()) return item->value.get<std::string>();
    return item->value.dump();
}

}  // namespace game
