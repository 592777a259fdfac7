// A small "MainScene" for the player's tests: the host objects with the managers the player's
// state reads, the HUD below "Canvas", and a protected store in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "artifacts/artifact_manager.h"
#include "effects/damage_number_set.h"
#include "effects/level_up_attack.h"
#include "hud/player_hud.h"
#include "input/keyboard_checker.h"
#include "items/equipment_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/core/log.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/duration_system.h"
#include "player/player_info.h"
#include "support/temp_folder.h"
#include "progression/title_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game::test {

using TempFolder = rt::test::TempFolder;

// One scene with its own store. Seed the store, then Build(); Build runs the creation and the
// first frame.
class PlayerWorld {
public:
    // Members are initialised in declaration order, so folder_ exists before prefs_ takes its
    // path. Declaring prefs_ first would read the path of a folder not yet constructed.
    PlayerWorld() : prefs_(folder_.path()) {
        rt::Time::reset();
        rt::DataFolder::setPath(folder_.path());
    }
    // The scene is declared before the store and so would outlive it: prefs_ and folder_ are
    // destroyed first. Shutting the scene down here, in the body, ends the components while both
    // still exist. The statics are then put back so the next test in the process starts clear of
    // this world.
    ~PlayerWorld() {
        scene.shutdown();
        rt::Application::setQuitting(false);
        rt::DataFolder::reset();
    }
    // runner refers to this object's scene and the raw pointers lead to objects made in it, so a
    // copy would still work on the first world.
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;

    // What exists besides the player.
    bool withTitles = false;
    // Build() reads these flags once, so changing them afterwards has no effect.
    bool withTutorial = true;
    bool withHud = true;

    // Call it once per world, after seeding. The managers are added before PlayerInfo, and the
    // whole set is in place before the first frame runs.
    void Build() {
        scene.beginBatch();
        gameManager = scene.createObject("GameManager");
        charSkills = gameManager->addComponent<CharSkillManager>();
        equipment = gameManager->addComponent<EquipmentManager>();
        artifacts = gameManager->addComponent<ArtifactManager>();
        durations = gameManager->addComponent<DurationSystem>();
        shop = gameManager->addComponent<InAppPurchaseManager>();
        skills = gameManager->addComponent<SkillManager>();
        if (withTitles) titles = gameManager->addComponent<TitleManager>();
        if (withTutorial) tutorial = gameManager->addComponent<TutorialManager>();
        scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        canvas = scene.createObject("Canvas");
        if (withHud) BuildPlayerHud(*canvas);
        playerObj = scene.createObject("Player");
        levelUpEffect = scene.createObject("LevelUpEffect", playerObj);
        levelUpWave = levelUpEffect->addComponent<LevelUpAttack>();
        // The wave component is added first, so levelUpWave can be used even though its object
        // starts hidden.
        levelUpEffect->setActive(false);
        player = playerObj->addComponent<PlayerInfo>();
        scene.endBatch();
        runner.frames(1);
    }

    // Game seconds of frames at 60 per second.
    void RunSeconds(float seconds) { runner.frames(static_cast<int>(seconds * 60.0f) + 1); }

    // A wrong path or an object without text gives a marker string, so a failed comparison prints
    // what was not found. canvas is null until Build() has run.
    std::string HudText(const char* path) const {
        rt::GameObject* obj = canvas->find(path);
        if (!obj) return "<no object " + std::string(path) + ">";
        rt::Text* t = obj->getComponent<rt::Text>();
        return t ? t->text() : "<no text>";
    }
    rt::GameObject* Hud(const char* path) const { return canvas->find(path); }

    // Must stay above runner, which binds to it on construction.
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* gameManager = nullptr;
    rt::GameObject* canvas = nullptr;
    rt::GameObject* playerObj = nullptr;
    rt::GameObject* levelUpEffect = nullptr;
    CharSkillManager* charSkills = nullptr;
    EquipmentManager* equipment = nullptr;
    ArtifactManager* artifacts = nullptr;
    DurationSystem* durations = nullptr;
    InAppPurchaseManager* shop = nullptr;
    SkillManager* skills = nullptr;
    // Stays null unless withTitles was set before Build(); tutorial follows withTutorial in the
    // same way.
    TitleManager* titles = nullptr;
    TutorialManager* tutorial = nullptr;
    LevelUpAttack* levelUpWave = nullptr;
    PlayerInfo* player = nullptr;

    // Writes the level into the preset now selected and recalculates nothing. A test that needs
    // the derived value calls the player's own setter afterwards, such as SetDecreaseSkillMp().
    void SetSkill(CharSkillManager::CharSkill s, int lv) {
        charSkills->charSkillLv[static_cast<std::size_t>(charSkills->nowCharSkillPreset)][static_cast<std::size_t>(s)] =
            lv;
    }

private:
    TempFolder folder_;
    rt::SecurePrefs::Scoped prefs_;
};

}  // namespace game::test
