// The one-time import of the progress that older versions of the game kept in the platform game
// services' saved game "SaveData", started from the cloud panel's private-cloud sub-panel.
//
// LoadFromCloud: the import's owner is captured (NimbusCloudSaveData::CaptureLegacyImportOwner),
// the local user of the game services must be signed in and the account linked to them; the saved
// game is opened and read (each answer with a status, off the main thread on the desktop), split
// into its parts (SaveDataPref::SplitLegacySave) and checked whole before anything is written:
// every part as its reader takes it (SaveDataPref::CheckLegacyParts), the account and progress
// check (NimbusCloudSaveData::CanImportLegacyProgress), the play time against the device's, the
// game services' user id. Then the device's progress is kept ("CloudLoadPrevious", on a thread of
// its own) and, in one frame and so one save commit, every value is written under the cloud-load
// marker's apply scope, the owners re-read their data in a fixed order, and the marker is stored
// again in that commit and removed once the commit is on the device: a kill before then leaves the
// marker, which the next start finds (it blocks the start as an interrupted load). The import
// starts no cloud save, and the floor it rebuilds skips its own.
//
// DeleteDatas deletes the saved game (opening it first when no import opened it) and tells the
// player its outcome: the success toast only on a success status, the failure toast otherwise.
//
// On the desktop the game services are the platform layer's stand-in, whose saved games are files
// of the data folder, so the import is offered on every platform.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/account_providers.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/task.h"

namespace rt {
class Scene;
}

namespace game {

class InventoryManager;
class EquipmentManager;
class StorageManager;
class MessagePopupUI;
class SaveDataPref;
class NimbusCloudSaveData;

class PlayCloudDataManager : public rt::Component {
public:
    static constexpr const char* saveFile = "SaveData";

    // The component of `scene` (inactive ones too), or a new object "PlayCloudDataManager"
    // carrying a new one.
    static PlayCloudDataManager* Instance(rt::Scene& scene);

    // Caches the "GameManager" host's components (SaveDataPref is added when the host lacks it).
    void awake() override;

    // Activates the game services (once), then asks their local user to sign in when not yet.
    void Login();
    void InitiatePlayGames();
    void LoadFromCloud();
    void DeleteDatas();
    bool isAuthenticated() const;

    static std::string BytesToString(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> StringToBytes(const std::string& text);

    bool isProcessing = false;
    std::optional<std::string> legacyImportOwner;
    std::string loadedData;
    std::optional<std::string> loadedDataInventory, loadedDataEquipment, loadedDataPrefabs, loadedDataStorage,
        loadedDataPrefabs240730, loadedDataPrefabs240930, loadedDataPrefabs241121;
    std::string playgameId;
    bool init = false;
    std::optional<rt::cloud::PlatformGameServices::SavedGame> nowMetadata;
    bool loadOk = false;
    // The owners that re-read their data after the last import, in order.
    std::vector<std::string> importRefreshes;
    // The outcome of the last import: "success (re-read: <the owners in order>)" or the reason
    // it ended (for logs and tests; never a value of the saved game).
    std::string lastOutcome;

private:
    void OnOpened(rt::cloud::PlatformGameServices::SavedGameStatus status,
                  rt::cloud::PlatformGameServices::SavedGame game);
    void OnRead(rt::cloud::PlatformGameServices::SavedGameStatus status, const std::vector<std::uint8_t>& bytes);
    void Process(const std::vector<std::uint8_t>& bytes);
    void Apply();
    rt::Task<> WriteBack(std::string owner, std::string id);
    void RefreshOwners();
    void DeleteOpened(const rt::cloud::PlatformGameServices::SavedGame& game);
    void Toast(const std::string& text, int type);
    void LoadError(const std::string& target);
    void End(const std::string& outcome);

    rt::Ref<rt::GameObject> gameManager;
    rt::Ref<InventoryManager> inventoryManager;
    rt::Ref<EquipmentManager> equipmentManager;
    rt::Ref<StorageManager> storageManager;
    rt::Ref<MessagePopupUI> messagePopupUI;
    rt::Ref<SaveDataPref> saveDataPref;
    rt::Ref<NimbusCloudSaveData> nimbusCloudSaveData;
    rt::Task<> writeBack_;
};

}  // namespace game
