// The scene the quest tests play in: "GameManager" with the quest slots, the quest UI and the
// owners they call (bag, storage, equipment, dungeon, message popup) and a "Player"; with
// `withPanel`, a "Canvas" holding the quest panel first; with `withTravel` also the stage, the
// portal panel, the music and the sounds. Also the stored form of an active quest.
#pragma once

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/core/animator.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "progression/quest_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"

namespace game::quest_test {

struct QuestWorld {
    explicit QuestWorld(bool withPanel = false, bool withTravel = false) {
        rt::Time::reset();
        scene.addSystem<rt::AnimatorSystem>();  // the rows' nudge
        scene.beginBatch();
        if (withPanel || withTravel) {
            rt::GameObject& canvas = rt::ui::createCanvas(scene, "Canvas", 0)->gameObject();
            if (withTravel) BuildPortalPanel(canvas);
            BuildQuestPanel(canvas);
        }
        gameManager = scene.createObject("GameManager");
        if (withTravel) {
            stage = gameManager->addComponent<StageManager>();
            portal = gameManager->addComponent<PortalUI>();
            music = scene.createObject(BackgroundMusicManager::kHostName)->addComponent<BackgroundMusicManager>();
            sound = scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        }
        popup = gameManager->addComponent<MessagePopupUI>();
        gameManager->addComponent<DungeonGenerationSystem>();
        gameManager->addComponent<EquipmentManager>();
        ui = gameManager->addComponent<QuestUI>();
        quests = gameManager->addComponent<QuestManager>();
        storage = gameManager->addComponent<StorageManager>();
        bag = gameManager->addComponent<InventoryManager>();
        player = scene.createObject("Player")->addComponent<PlayerInfo>();
        scene.endBatch();
        runner.frames(1);
        if (music) music->SetBGM(0);  // a track plays, so that a pause shows
    }
    ~QuestWorld() { scene.shutdown(); }
    QuestWorld(const QuestWorld&) = delete;
    QuestWorld& operator=(const QuestWorld&) = delete;

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* gameManager = nullptr;
    MessagePopupUI* popup = nullptr;
    QuestUI* ui = nullptr;
    QuestManager* quests = nullptr;
    StorageManager* storage = nullptr;
    InventoryManager* bag = nullptr;
    PlayerInfo* player = nullptr;
    StageManager* stage = nullptr;
    PortalUI* portal = nullptr;
    BackgroundMusicManager* music = nullptr;
    SoundEffectManager* sound = nullptr;
};

// Writes an active quest into the stored slot of its level, as an accept does.
inline void StoreQuestSlot(int lv, QuestManager::QuestType type, int tower, int dif, int cur, int max, int reward) {
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestType", lv), static_cast<int>(type));
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestLevel", lv), lv);
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestTower", lv), tower);
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestCurNum", lv), cur);
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestMaxNum", lv), max);
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestReward", lv), reward);
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestTowerDifficult", lv), dif);
}

}  // namespace game::quest_test
