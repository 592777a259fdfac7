// The cloud save: its triggers, the readiness guard, the save sequence and its outcome, the
// cooldown between saves and the protection run before a write.
#include "save/nimbus_cloud_save_data.h"

namespace game {

void NimbusCloudSaveData::SaveDatas() { ++savesRequested; }

void NimbusCloudSaveData::ForceSaveTry() {}

int NimbusCloudSaveData::GetSaveRemainTime() { return -1; }

rt::Task<bool> NimbusCloudSaveData::PrepareCloudSaveProtection() { co_return false; }

rt::Task<CloudTextMap> NimbusCloudSaveData::LoadCloudSnapshotForProtection() { co_return CloudTextMap{}; }

void NimbusCloudSaveData::LogCloudSaveFailure(const std::exception&) const {}

}  // namespace game
