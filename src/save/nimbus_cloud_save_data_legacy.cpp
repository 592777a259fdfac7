// The two checks of the older saved game's import: whose import it is, and whether its progress
// may replace the device's.
#include <exception>
#include <string>
#include <typeinfo>

#include "common/invalid_operation_error.h"
#include "hud/runtime_ui_text.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/data/secure_prefs.h"
#include "save/account_actions_ui.h"
#include "save/cloud_snapshot_safety.h"
#include "save/cloud_ui.h"
#include "save/nimbus_cloud_save_data.h"

namespace game {

// Gives the import an owner to hold on to until CanImportLegacyProgress checks it again. A blocked
// account change, a pending deletion or a failed capture all give nullopt, which that check
// refuses.
std::optional<std::string> NimbusCloudSaveData::CaptureLegacyImportOwner() const {
    if (IsAccountChangeBlocked() || AccountDeletionPending()) return std::nullopt;
    try {
        return CaptureCloudOwner();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every refusal is thrown and ends in the outer catch, so the caller gets false and the panel, if
// there is one, shows the same conflict text whatever the cause.
bool NimbusCloudSaveData::CanImportLegacyProgress(const std::string& playerJson, const std::string& modernJson,
                                                  const std::optional<std::string>& owner) {
    try {
        if (IsAccountChangeBlocked() || AccountDeletionPending() || !owner || owner->empty())
            throw InvalidOperationError("Account transition in progress.");
        // The player may have changed since the owner was captured.
        RequireSameAccount(*owner);
        if (existCloudData || !rt::SecurePrefs::getString(OwnerKey).empty())
            throw InvalidOperationError("Use the verified Nimbus Cloud snapshot.");
        CloudTextMap incoming{{"PlayerInfoDatas", playerJson}};
        // Blank text is left out, so the checks see a missing key instead of an empty document.
        if (modernJson.find_first_not_of(" \t\r\n") != std::string::npos) incoming["PlayerInfoNewDatas"] = modernJson;
        try {
            const CloudTextMap device = CaptureAccountSnapshot();
            DropMultiElement();
            CloudSnapshotSafety::RejectProgressRegression(incoming, device);
            const rt::BigInt gold = CloudSnapshotSafety::ReadBalance(incoming, false);
            // Zero passes; a balance of -1 is refused.
            if (gold.sign() < 0) throw InvalidOperationError("Invalid gold balance.");
        } catch (...) {
            // Covers a throw from the capture itself, before the drop above has run.
            DropMultiElement();
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        rt::Log::warning("[CloudSave] Legacy import refused: " + rt::demangledTypeName(typeid(e)));
        if (CloudUI* ui = CloudPanel()) ui->CloudPopupActive(AccountActionText::Get("legacy_conflict"));
        return false;
    }
}

}  // namespace game
