// A headless "MainScene" for the title manager: the host objects of the player's body world with
// the toast component first on "GameManager" (the title manager takes it in its awake, as in the
// game's scene), a protected store in a fresh folder and the wall clock fixed at local noon, so
// that no start-up falls into the dawn hour by chance. The text tables are not loaded unless a
// test loads them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../../player/body_test_world.h"
#include "demonrealm/demon_gate_manager.h"
#include "hud/message_popup_ui.h"
#include "platform/core/time.h"
#include "platform/data/date_time.h"
#include "platform/data/secure_prefs.h"
#include "progression/title_manager.h"

namespace game::test {

class TitleWorld : public BodySceneHost {
public:
    // Local clock time at start-up (the offset from UTC is fixed too).
    static void SetLocalTime(int hour, int minute, int offsetMinutes = 0) {
        const std::int64_t local = rt::DateTime::utc(2024, 5, 1, hour, minute).utcTicks();
        rt::Clock::overrideUtcTicks(local - offsetMinutes * rt::DateTime::kTicksPerMinute);
        rt::Clock::overrideLocalOffset(offsetMinutes);
    }

    TitleWorld() { SetLocalTime(12, 0); }
    ~TitleWorld() {
        rt::Clock::clearOverrides();
        rt::Clock::clearLocalOffsetOverride();
        DemonGateManager::EncounterBoss = -1;
    }
    TitleWorld(const TitleWorld&) = delete;
    TitleWorld& operator=(const TitleWorld&) = delete;

    // Builds the scene and runs the first frame (the title manager's start-up). Seed the store
    // before for a saved game.
    void Build(const std::function<void(TitleWorld&)>& beforeFirstFrame = {}) {
        scene.beginBatch();
        gameManager = scene.createObject("GameManager");
        toasts = gameManager->addComponent<MessagePopupUI>();
        stage = gameManager->addComponent<StageManager>();
        gameManager->addComponent<EffectManager>();
        gameManager->addComponent<DamageExpression>();
        gameManager->addComponent<AutoUsePotion>();
        equipment = gameManager->addComponent<EquipmentManager>();
        gameManager->addComponent<CharSkillManager>();
        gameManager->addComponent<SkillManager>();
        gameManager->addComponent<ArtifactManager>();
        gameManager->addComponent<PetManager>();
        gameManager->addComponent<PlayerDeath>();
        gameManager->addComponent<InventoryUI>();
        gameManager->addComponent<DurationSystem>();
        gameManager->addComponent<InAppPurchaseManager>();
        titles = gameManager->addComponent<TitleManager>();
        gameManager->addComponent<TutorialManager>();
        gameManager->addComponent<CharControlUI>();
        scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        AddHudCanvas(scene);
        playerObj = AddPlayer(scene);
        controller = playerObj->getComponent<CharController>();
        player = playerObj->getComponent<PlayerInfo>();
        scene.endBatch();
        if (beforeFirstFrame) beforeFirstFrame(*this);
        runner.frames(1);
    }

    // The texts of the toasts shown so far.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const MessagePopupUI::ShownMessage& m : toasts->shownMessages) out.push_back(m.text);
        return out;
    }

    static int Stars(TitleId id) { return TitleSavedState::GetStars(id); }

    rt::GameObject* gameManager = nullptr;
    rt::GameObject* playerObj = nullptr;
    MessagePopupUI* toasts = nullptr;
    StageManager* stage = nullptr;
    EquipmentManager* equipment = nullptr;
    TitleManager* titles = nullptr;
    CharController* controller = nullptr;
    PlayerInfo* player = nullptr;
};

}  // namespace game::test
