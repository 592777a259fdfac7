// The transactional cloud write, the receipt of a write in flight and its recovery, the refused
// save's backup and the owner checks of a cloud write.
#include "common/invalid_operation_error.h"
#include "save/nimbus_cloud_save_data.h"

namespace game {

rt::Task<> NimbusCloudSaveData::ForceSaveMultiData() {
    throw InvalidOperationError("Cloud write is not available.");
    co_return;
}

rt::Task<> NimbusCloudSaveData::WriteCloudTransaction(CloudTextMap, CloudWriteTransaction::Record, bool) {
    throw InvalidOperationError("Cloud write is not available.");
    co_return;
}

rt::Task<> NimbusCloudSaveData::SaveRejectedBackupForProtection(CloudTextMap, int, std::string, std::string) {
    co_return;
}

void NimbusCloudSaveData::PreservePendingCloudWrite(const CloudTextMap&, const CloudWriteTransaction::Record&) {}

void NimbusCloudSaveData::ClearPendingCloudWrite() {}

rt::Task<bool> NimbusCloudSaveData::ReconcilePendingCloudWrite(CloudTextMap) { co_return false; }

rt::Task<bool> NimbusCloudSaveData::CompleteIntactCloudWrite(CloudTextMap) { co_return false; }

void NimbusCloudSaveData::RememberCloudRevision(int) {}

void NimbusCloudSaveData::RequireCloudOperationOwner() const {
    if (cloudOperationOwner.empty()) throw InvalidOperationError("Cloud operation is no longer active.");
    RequireSameAccount(cloudOperationOwner);
}

void NimbusCloudSaveData::RequireLinkedCloudWriteOwner(bool) const { RequireCloudOperationOwner(); }

CloudTextMap NimbusCloudSaveData::CloudValues(const std::optional<rt::cloud::CloudItems>& items) {
    if (!items) throw InvalidOperationError("Cloud retrieval failed.");
    CloudTextMap values;
    for (const auto& [key, item] : *items) values[key] = CloudItemToString(&item);
    return values;
}

}  // namespace game
