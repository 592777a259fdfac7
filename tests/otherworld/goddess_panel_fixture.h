// The goddess panel in a small scene: "GameManager" with the stage (no floor builder: a change
// builds nothing) and the panel, its widgets under "Canvas", the change cover under "Canvas2",
// the sounds and the music, one frame run and the player on floor 7 of tower 12; the shipped
// texts in English and the stored values in a fresh folder. A test that needs the drop tables
// or a drawing canvas asks for them through Layout.
#pragma once

#include <gtest/gtest.h>

#include "dungeon/stage_manager.h"
#include "items/monster_drop_item_info.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builder.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/temp_folder.h"

namespace game::test_goddess {

class GoddessPanelFixture : public ::testing::Test {
protected:
    struct Layout {
        bool dropTables = false;  // a MonsterDropItemInfo on "GameManager", ahead of the panel
        bool canvas = false;      // "Canvas" made as a drawing canvas rather than a bare object
    };
    GoddessPanelFixture() = default;
    explicit GoddessPanelFixture(Layout layout) : layout_(layout) {}

    void SetUp() override {
        rt::Localization::reset();
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::selectLocale("en");
        rt::Time::reset();
        rt::DataFolder::setPath(folder.path());
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        rt::GameObject* gm = scene.createObject("GameManager");
        stage = gm->addComponent<StageManager>();
        if (layout_.dropTables) gm->addComponent<MonsterDropItemInfo>();
        goddess = gm->addComponent<GoddessUI>();
        rt::GameObject* canvas =
            layout_.canvas ? &rt::ui::createCanvas(scene, "Canvas")->gameObject() : scene.createObject("Canvas");
        BuildGoddessPanel(*canvas);
        scene.createObject("ChangeStagePanel", scene.createObject("Canvas2"))->setActive(false);
        sound = scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        music = scene.createObject("BgmManager")->addComponent<BackgroundMusicManager>();
        scene.endBatch();
        runner.frames(1, 1.0f / 60.0f);
        stage->tower = {12, 7, 0};
    }
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
        rt::DataFolder::reset();
        rt::Localization::reset();
    }

    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs{folder.path()};
    rt::Scene scene;
    rt::Runner runner{scene};
    StageManager* stage = nullptr;
    GoddessUI* goddess = nullptr;
    SoundEffectManager* sound = nullptr;
    BackgroundMusicManager* music = nullptr;

private:
    Layout layout_;
};

}  // namespace game::test_goddess
