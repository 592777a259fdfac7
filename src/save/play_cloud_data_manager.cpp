/*
 * Imports a legacy saved game from the platform's game services into the device's save, and
 * deletes that saved game on request. LoadFromCloud notes the owning account, then the open and
 * read callbacks lead to Process, which splits the bytes, and Apply, which checks them and starts
 * the WriteBack coroutine. Values reach the device's save only in WriteBack, after the current
 * progress has been preserved. isProcessing admits one import at a time, and callbacks hold an
 * rt::Ref so that they stop when the component is gone.
 */
#include "save/play_cloud_data_manager.h"

#include <exception>
#include <typeinfo>
#include <utility>

#include "artifacts/artifact_manager.h"
#include "common/invalid_operation_error.h"
#include "common/io_error.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/cloud/cloud_services.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "platform/data/format.h"
#include "player/char_controller.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "save/cloud_load_recovery.h"
#include "save/cloud_table_text.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/save_data_integrity_guard.h"
#include "save/save_data_pref.h"
#include "screens/inventory_ui.h"
#include "settings/environment_set.h"
#include "skills/char_skill_manager.h"

namespace game {

namespace {

using Games = rt::cloud::PlatformGameServices;
using Status = Games::SavedGameStatus;
using rt::cloud::CloudServices;

std::string GamesLine(std::string_view key) { return CloudText("PlayGames") + "\n" + CloudText(key); }

// The literal text "Null" counts as a missing id, just like an empty one.
bool NoId(const std::string& id) { return id.empty() || id == "Null"; }

}  // namespace

// Creates the object on first use when the scene has no such component, so callers need not place
// one.
PlayCloudDataManager* PlayCloudDataManager::Instance(rt::Scene& scene) {
    if (auto* existing = scene.findObjectOfType<PlayCloudDataManager>(true)) return existing;
    return scene.createObject("PlayCloudDataManager")->addComponent<PlayCloudDataManager>();
}

// Without a "GameManager" object the references stay unset, and later steps test them before use.
// SaveDataPref is the one component added when it is absent; the others may be missing.
void PlayCloudDataManager::awake() {
    rt::GameObject* host = scene().findIncludingInactive("GameManager");
    if (!host) return;
    gameManager = host;
    inventoryManager = host->getComponent<InventoryManager>();
    equipmentManager = host->getComponent<EquipmentManager>();
    storageManager = host->getComponent<StorageManager>();
    messagePopupUI = host->getComponent<MessagePopupUI>();
    saveDataPref = host->getOrAddComponent<SaveDataPref>();
    nimbusCloudSaveData = host->getComponent<NimbusCloudSaveData>();
}

// Copies byte for byte by range, so a zero byte inside the saved game does not cut the text short.
std::string PlayCloudDataManager::BytesToString(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> PlayCloudDataManager::StringToBytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

bool PlayCloudDataManager::isAuthenticated() const { return CloudServices::GameServices().IsAuthenticated(); }

void PlayCloudDataManager::InitiatePlayGames() {
    if (init) return;
    CloudServices::GameServices().Activate();
    init = true;
}

// Returns before the sign-in has answered, so a caller cannot count on being signed in afterwards.
// An import that needed it ends, and the player has to start it again.
void PlayCloudDataManager::Login() {
    // The stand-in's activation is immediate, so the platform's settling wait is not needed.
    InitiatePlayGames();
    if (isAuthenticated()) return;
    rt::Ref<PlayCloudDataManager> self(this);
    CloudServices::GameServices().ManuallyAuthenticate([self](Games::SignInStatus status) {
        PlayCloudDataManager* m = self.get();
        if (!m) return;
        if (status != Games::SignInStatus::Success) {
            m->Toast(GamesLine("FailLogStatus"), 2);
            return;
        }
        // An id already stored is kept here; sign-in fills in only an empty or "Null" one.
        // WriteBack is the step that replaces it, with the id the import ran under.
        const std::string stored = rt::SecurePrefs::getString("PlaygameId");
        if (!NoId(stored)) return;
        const std::string id = CloudServices::GameServices().LocalUserId();
        if (!id.empty()) rt::SecurePrefs::setString("PlaygameId", id);
    });
}

// In this flow type 0 announces progress, 1 success and 2 a failure. With no popup component the
// text is dropped and the flow goes on.
void PlayCloudDataManager::Toast(const std::string& text, int type) {
    if (MessagePopupUI* m = messagePopupUI.get()) m->SetMessagePopup(text, type);
}

// The target fills the {TARGET} placeholder and tells the failing step apart: "0" for a failed
// open or a busy cloud flow, "1" for a failed read or write, "2" for a missing game services id.
void PlayCloudDataManager::LoadError(const std::string& target) {
    Toast(rt::Format::replace(GamesLine("PrivateCloudDataLoadError"), "{TARGET}", target), 2);
}

// Records how an import ended, but leaves isProcessing alone: whoever ends a started import must
// also see that the flag is cleared.
void PlayCloudDataManager::End(const std::string& outcome) {
    lastOutcome = outcome;
    rt::Log::info("[CloudSave] Legacy import: " + outcome);
}

void PlayCloudDataManager::LoadFromCloud() {
    if (isProcessing) return;
    NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    // The owner is captured before the first wait, so WriteBack can later check that the same
    // account is still in use. No cloud component means no owner, and the import ends.
    legacyImportOwner = cloud ? cloud->CaptureLegacyImportOwner() : std::nullopt;
    if (!legacyImportOwner || legacyImportOwner->empty()) return End("no owner");
    if (!isAuthenticated()) {
        Toast(GamesLine("ProccessTryAgain") + "0", 2);
        Login();
        return End("not signed in");
    }
    if (!cloud->playGamesLinkedOn) {
        Toast(GamesLine("NeedLinkMent"), 2);
        return End("not linked");
    }
    Toast(GamesLine("LoadDataTryMent"), 0);
    // Set only after the early returns above, which therefore have nothing to clear. From here on
    // OnOpened, OnRead or WriteBack must clear it, or no further import could start.
    isProcessing = true;
    rt::Ref<PlayCloudDataManager> self(this);
    CloudServices::GameServices().OpenSavedGame(saveFile, 0, 0, [self](Status status, Games::SavedGame game) {
        if (PlayCloudDataManager* m = self.get()) m->OnOpened(status, std::move(game));
    });
}

void PlayCloudDataManager::OnOpened(Status status, Games::SavedGame game) {
    if (status != Status::Success) {
        LoadError("0");
        isProcessing = false;
        return End("open failed");
    }
    // Kept beyond the import so that DeleteDatas can delete the saved game without opening it
    // again.
    nowMetadata = game;
    rt::Ref<PlayCloudDataManager> self(this);
    CloudServices::GameServices().ReadSavedGame(game, [self](Status status, std::vector<std::uint8_t> bytes) {
        if (PlayCloudDataManager* m = self.get()) m->OnRead(status, bytes);
    });
}

// Process runs to its end, or to the first wait in WriteBack, before this method goes on. An
// import refused on the way has started no task, so the flag is released here; otherwise WriteBack
// releases it.
void PlayCloudDataManager::OnRead(Status status, const std::vector<std::uint8_t>& bytes) {
    if (status != Status::Success) {
        LoadError("1");
        End("read failed");
    } else {
        // Whatever the outside data holds, the flow ends here rather than in a thrown error.
        try {
            Process(bytes);
        } catch (const std::exception& e) {
            // Apply may already have handed imported values to SaveDataPref when the error was
            // thrown, so they are reset as in its own refusals.
            if (SaveDataPref* pref = saveDataPref.get()) pref->ResetZeroClassDatas();
            LoadError(CloudText("NoDataError"));
            End(std::string("refused: ") + rt::demangledTypeName(typeid(e)));
        }
    }
    // A write-back still under way keeps the flow busy until its commit has answered.
    if (!writeBack_.valid() || writeBack_.done()) isProcessing = false;
}

void PlayCloudDataManager::Process(const std::vector<std::uint8_t>& bytes) {
    // Becomes true once the text has been split into its parts. It does not say that the parts
    // passed the checks in Apply or were stored.
    loadOk = false;
    if (bytes.empty()) {
        LoadError(CloudText("NoDataError"));
        return End("no data");
    }
    loadedData = BytesToString(bytes);
    const std::optional<SaveDataPref::Parts> parts = SaveDataPref::SplitLegacySave(loadedData);
    if (!parts) {
        LoadError(CloudText("NoDataError"));
        return End("no data");
    }
    // The positions are fixed by SplitLegacySave, and Apply rebuilds the same order for the check,
    // so a change in one place must be made in the other. Each part is optional on its own.
    loadedDataInventory = (*parts)[0];
    loadedDataEquipment = (*parts)[1];
    loadedDataPrefabs = (*parts)[2];
    loadedDataStorage = (*parts)[3];
    loadedDataPrefabs240730 = (*parts)[4];
    loadedDataPrefabs240930 = (*parts)[5];
    loadedDataPrefabs241121 = (*parts)[6];
    loadOk = true;
    Apply();
}

void PlayCloudDataManager::Apply() {
    NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    SaveDataPref* pref = saveDataPref.get();
    // Inventory, equipment and the main prefs part are required. Storage and the three dated parts
    // may be absent, and WriteBack then skips them.
    if (!loadedDataPrefabs || !loadedDataInventory || !loadedDataEquipment || !cloud || !pref) {
        LoadError(CloudText("NoDataError") + " 99");
        return End("a part is missing");
    }
    // The saved game is outside data: every part is checked as its reader takes it before the
    // import goes any further, and a part refused refuses the import whole.
    const SaveDataPref::Parts parts{loadedDataInventory,     loadedDataEquipment,     loadedDataPrefabs,
                                    loadedDataStorage,       loadedDataPrefabs240730, loadedDataPrefabs240930,
                                    loadedDataPrefabs241121};
    // An empty result means that every part was accepted; any other text names the problem and
    // goes into the recorded outcome.
    if (const std::string problem = SaveDataPref::CheckLegacyParts(parts); !problem.empty()) {
        LoadError(CloudText("NoDataError"));
        return End("refused: " + problem);
    }
    // Asked before SaveDataPref is touched, so a conflict needs no reset. An absent 241121 part is
    // passed as empty text.
    if (!cloud->CanImportLegacyProgress(*loadedDataPrefabs, loadedDataPrefabs241121.value_or(""), legacyImportOwner))
        return End("conflict");
    // From this call on SaveDataPref holds imported values, so each refusal below resets them
    // before it returns.
    pref->SetLoadSaveCloudDataJson(*loadedDataPrefabs);
    // Progress with less play time than the device's is refused. With 3600 stored, a saved game of
    // 3599 is turned away and one of 3600 passes; a device with no stored time counts as 0.
    if (pref->savedPlayTime < rt::SecurePrefs::getInt("PlayTime", 0)) {
        pref->ResetZeroClassDatas();
        LoadError(CloudText("PlayTimeError"));
        return End("older play time");
    }
    const std::string id = CloudServices::GameServices().LocalUserId();
    playgameId = id;
    if (NoId(id)) {
        Toast(CloudText("UnknownSocialID"), 2);
        pref->ResetZeroClassDatas();
        LoadError("2");
        return End("no game services id");
    }
    // Not over a running cloud flow, nor over an interrupted load's half-applied data.
    if (cloud->IsAccountChangeBlocked() || cloud->CloudOperationBusy() || CloudLoadRecovery::Loading ||
        CloudLoadRecovery::Pending()) {
        pref->ResetZeroClassDatas();
        LoadError("0");
        return End("busy");
    }
    // The task is kept in a member because OnRead looks at it, right after this returns, to decide
    // whether the flow is still busy.
    writeBack_ = WriteBack(*legacyImportOwner, id);
}

// Preserves the device's progress, applies all parts within one frame, then waits for the commit
// to answer. Both strings are taken by value because the coroutine outlives Apply's local
// variables; references would dangle after the first wait.
rt::Task<> PlayCloudDataManager::WriteBack(std::string owner, std::string id) {
    rt::Ref<PlayCloudDataManager> self(this);
    NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    // Needed for the failure path only, which puts back the speed the game had. Success sets the
    // scale to 1.
    const float previousTimeScale = rt::Time::timeScale();
    cloud->dataSavingOrLoading = true;
    // Apply tests this flag as well, so another import is refused while this one runs.
    CloudLoadRecovery::Loading = true;
    rt::Time::setTimeScale(0.0f);
    bool written = false;
    // Separates a failure before the import changed anything from one that may have left values
    // half applied.
    bool applyStarted = false;
    try {
        // The device's progress is kept first; the import writes nothing when that fails.
        co_await cloud->PreserveBeforeCloudLoadAsync(false);
        if (!self.get()) throw InvalidOperationError("Legacy import is no longer active.");
        // The account may have changed during the wait, so the owner is checked again before the
        // first value is written.
        NimbusCloudSaveData::RequireSameAccount(owner);
        SaveDataPref* pref = saveDataPref.get();
        if (!pref) throw InvalidOperationError("Legacy import is no longer active.");
        applyStarted = true;
        {
            // No wait inside: the whole write-back is the one save commit of this frame.
            CloudLoadRecovery::ApplyScope scope = CloudLoadRecovery::BeginApply(owner);
            rt::SecurePrefs::setString("PlaygameId", id);
            // Apply has already handed the main part to SaveDataPref, so it only has to be loaded
            // here. The dated parts below are each set and then loaded, after the main one.
            pref->LoadClassData();
            InventoryManager* inventory = inventoryManager.get();
            EquipmentManager* equipment = equipmentManager.get();
            if (inventory) {
                inventory->SetPlusSlotLvWithPP();
                inventory->LoadInventoryWithCloud(*loadedDataInventory);
            }
            if (equipment) equipment->LoadEquipmentWithCloud(*loadedDataEquipment);
            if (StorageManager* storage = storageManager.get(); storage && loadedDataStorage)
                storage->LoadStorageWithCloud(*loadedDataStorage, 0);
            if (loadedDataPrefabs240730) {
                pref->SetLoadSaveCloudDataJson240730(*loadedDataPrefabs240730);
                pref->LoadClassData240730();
            }
            if (loadedDataPrefabs240930) {
                pref->SetLoadSaveCloudDataJson240930(*loadedDataPrefabs240930);
                pref->LoadClassData240930();
            }
            if (loadedDataPrefabs241121) {
                pref->SetLoadSaveCloudDataJson241121(*loadedDataPrefabs241121);
                pref->LoadClassData241121();
            }
            rt::SecurePrefs::save();
            std::string reason;
            // The guard is asked after all parts are in place, so it judges the imported state. A
            // block throws, which skips the refresh, the commit and the completion below.
            if (SaveDataIntegrityGuard::ShouldBlockCloudSave(reason))
                throw InvalidOperationError("Legacy import blocked by the save guard.");
            RefreshOwners();
            scope.Dispose();
        }
        // The marker goes once the imported values are on the device: it is stored again in the
        // commit that carries them, and that commit's result lets it go.
        rt::AsyncSource<bool> stored;
        // The callback owns a copy of `stored` and completes it with the commit's result, which
        // turns the callback into something the coroutine can wait for.
        rt::SaveWriter::write(
            rt::SaveFileWrite{CloudLoadRecovery::Marker(), std::vector<std::uint8_t>(owner.begin(), owner.end())},
            [stored](const rt::SaveCommitResult& result) mutable { stored.complete(result.written); });
        written = co_await stored.async();
        if (!written) throw IoError("Legacy import was not stored.");
        // Reached only after a successful commit; any throw above skips it.
        CloudLoadRecovery::Complete(owner);
    } catch (const std::exception& e) {
        rt::Log::warning(std::string("[CloudSave] Legacy import failed: ") + rt::demangledTypeName(typeid(e)));
        // Complete can still throw after the commit succeeded, so the flag is cleared again to
        // take the failure path below.
        written = false;
        // Reported only when applying had begun and a marker is still pending. A failure while
        // preserving the old progress is just logged and shown.
        if (applyStarted && CloudLoadRecovery::Pending())
            SaveDataIntegrityGuard::ReportFailure("CloudApply", "Cloud:LegacyImport", SaveDataLoadIssue::ValidationFailed,
                                                  "Interrupted legacy import; retry with the same account", -1, 0);
    }
    // Success and failure both pass through here. The static flag is cleared even if the component
    // is gone, while everything on the component waits for the check of `self`.
    CloudLoadRecovery::Loading = false;
    if (NimbusCloudSaveData* c = cloud; c && self.get()) c->dataSavingOrLoading = false;
    PlayCloudDataManager* m = self.get();
    if (!m) co_return;
    // OnRead left this set if the task was still waiting when it returned.
    m->isProcessing = false;
    if (SaveDataPref* p = m->saveDataPref.get()) p->ResetZeroClassDatas();
    if (!written) {
        rt::Time::setTimeScale(previousTimeScale);
        m->LoadError("1");
        m->End("write failed");
        co_return;
    }
    // The menus over the play screen close, and play goes on.
    rt::Scene& scene = m->scene();
    for (const char* path : {"Canvas/OptionPanel/SettingPanel", "Canvas/OptionPanel",
                             "Canvas2/OptionPanel/CloudPanel/PrivateCloudPanel", "Canvas2/OptionPanel/CloudPanel",
                             "Canvas2/OptionPanel"})
        if (rt::GameObject* o = scene.findIncludingInactive(path)) o->setActive(false);
    rt::Time::setTimeScale(1.0f);
    m->Toast(GamesLine("PrivateCloudDataLoadSuccess"), 1);
    std::string reread;
    // Here `owner` is a component name and hides the account parameter. Two entries read
    // "PlayerInfo, QuestManager".
    for (const std::string& owner : m->importRefreshes) reread += (reread.empty() ? "" : ", ") + owner;
    m->End("success (re-read: " + reread + ")");
}

// Makes the components that hold their own copy of saved values take up the imported ones. It runs
// inside the apply scope once the guard has agreed. Components that are not found are skipped, and
// the names of the others are collected for the success outcome.
void PlayCloudDataManager::RefreshOwners() {
    // Cleared first, so a second import does not list the names of the earlier one.
    importRefreshes.clear();
    rt::GameObject* host = gameManager.get();
    if (!host) return;
    // PlayerInfo and CharController sit on the "Player" object; the rest are looked up on the
    // GameManager host.
    if (rt::GameObject* player = scene().find("Player")) {
        if (auto* info = player->getComponent<PlayerInfo>()) {
            info->SetInfoWithCloud();
            importRefreshes.emplace_back("PlayerInfo");
        }
        if (auto* body = player->getComponent<CharController>()) {
            body->SetModelNum();
            body->ResetModel();
            importRefreshes.emplace_back("CharController");
        }
    }
    if (auto* equipment = host->getComponent<EquipmentManager>()) {
        equipment->ResetAdvancedOptions();
        importRefreshes.emplace_back("EquipmentManager");
    }
    if (auto* environment = host->getComponent<EnvironmentSet>()) {
        environment->SetInfoWithCloud();
        importRefreshes.emplace_back("EnvironmentSet");
    }
    if (auto* inventoryUi = host->getComponent<InventoryUI>()) {
        inventoryUi->SetInfoWithCloud();
        importRefreshes.emplace_back("InventoryUI");
    }
    if (auto* skills = host->getComponent<CharSkillManager>()) {
        skills->SetInfoWithCloud();
        importRefreshes.emplace_back("CharSkillManager");
    }
    if (auto* quests = host->getComponent<QuestManager>()) {
        quests->SetInfoWithCloud();
        quests->AllQuestSet();
        importRefreshes.emplace_back("QuestManager");
    }
    if (auto* artifacts = host->getComponent<ArtifactManager>()) {
        artifacts->SetInfoWithCloud();
        importRefreshes.emplace_back("ArtifactManager");
    }
    if (auto* pets = host->getComponent<PetManager>()) {
        pets->SetInfoWithCloud();
        importRefreshes.emplace_back("PetManager");
    }
    if (auto* stage = host->getComponent<StageManager>()) {
        stage->ChangeStageInfoWithCloud(false);
        importRefreshes.emplace_back("StageManager");
    }
}

// Works apart from the import and does not look at isProcessing. When signed out it returns
// without a message.
void PlayCloudDataManager::DeleteDatas() {
    if (!isAuthenticated()) return;
    // An earlier open, by an import or a failed deletion, has left the metadata, so the saved game
    // need not be opened again.
    if (nowMetadata) return DeleteOpened(*nowMetadata);
    rt::Ref<PlayCloudDataManager> self(this);
    CloudServices::GameServices().OpenSavedGame(saveFile, 0, 0, [self](Status status, Games::SavedGame game) {
        PlayCloudDataManager* m = self.get();
        if (!m) return;
        if (status != Status::Success) {
            m->Toast(GamesLine("PrivateCloudDataDeleteFail"), 2);
            return;
        }
        m->nowMetadata = game;
        m->DeleteOpened(game);
    });
}

// `game` may refer to the value inside nowMetadata, which the callback resets, so the callback
// captures `self` alone and must not use `game`.
void PlayCloudDataManager::DeleteOpened(const Games::SavedGame& game) {
    rt::Ref<PlayCloudDataManager> self(this);
    CloudServices::GameServices().DeleteSavedGame(game, [self](Status status) {
        PlayCloudDataManager* m = self.get();
        if (!m) return;
        if (status == Status::Success) {
            // Forgotten only on success, so the next request opens the saved game afresh; after a
            // failure the metadata stays for another try.
            m->nowMetadata.reset();
            m->Toast(GamesLine("PrivateCloudDataDeleteSuccess"), 1);
        } else {
            m->Toast(GamesLine("PrivateCloudDataDeleteFail"), 2);
        }
        rt::Log::info(std::string("[CloudSave] Legacy saved game deletion ") +
                      (status == Status::Success ? "done" : "failed"));
    });
}

}  // namespace game
