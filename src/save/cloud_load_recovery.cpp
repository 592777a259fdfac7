/*
 * Keeps one marker file whose text is the id of the account applying a cloud load. RequireOwner is
 * the gate the other steps pass first: RequireLoad then creates the file, BeginApply also raises
 * Applying, and Complete deletes it. An account reset deletes it without the ownership check.
 */
#include "save/cloud_load_recovery.h"

#include <exception>

#include "common/invalid_operation_error.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"

namespace game {

std::filesystem::path CloudLoadRecovery::Marker() { return rt::Files::inDataFolder("cloud-load.pending"); }

bool CloudLoadRecovery::Pending() {
    try {
        return rt::Files::exists(Marker());
    } catch (const std::exception&) {
        return false;
    }
}

void CloudLoadRecovery::RequireOwner(std::string_view playerId) {
    const std::filesystem::path marker = Marker();
    if (playerId.empty() || (rt::Files::exists(marker) && rt::Files::readText(marker) != playerId)) {
        throw InvalidOperationError("Interrupted cloud load belongs to a different account.");
    }
}

void CloudLoadRecovery::RequireLoad(std::string_view playerId) {
    RequireOwner(playerId);
    const std::filesystem::path marker = Marker();
    // A marker found here already passed RequireOwner, so it holds this id and stays as it is.
    if (rt::Files::exists(marker)) return;
    rt::Files::makeDir(rt::DataFolder::path());
    rt::Files::createNew(marker, playerId);
}

CloudLoadRecovery::ApplyScope CloudLoadRecovery::BeginApply(std::string_view playerId) {
    RequireLoad(playerId);
    // Set last, so a refused account leaves Applying unchanged.
    Applying = true;
    return ApplyScope{};
}

void CloudLoadRecovery::Complete(std::string_view playerId) {
    RequireOwner(playerId);
    rt::Files::remove(Marker());
}

void CloudLoadRecovery::ClearAfterAccountReset() { rt::Files::remove(Marker()); }

}  // namespace game
