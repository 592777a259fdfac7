// A headless "MainScene" for the player's body: physics, animators and input as systems, the
// managers the body reads, both HUD groups, and "Player" with its body, controller and state;
// a protected store in a fresh folder; every random draw from a scripted source (0 unless the
// test queues other values). Frames run at a fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_gate_manager.h"
#include "dungeon/stage_manager.h"
#include "effects/auto_use_potion.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "effects/level_up_attack.h"
#include "skills/char_skill_templates.h"
#include "hud/char_control_ui.h"
#include "hud/player_hud.h"
#include "input/keyboard_checker.h"
#include "input/move_input_reader.h"
#include "items/equipment_manager.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "player/char_controller.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_attack.h"
#include "player/player_body.h"
#include "player/player_death.h"
#include "player/player_info.h"
#include "player_test_world.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "screens/inventory_ui.h"
#include "settings/environment_set.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game::test {

// What the headless scenes of the player's body stand on: the game clock from zero, a protected
// store in a fresh folder, every random draw from `random`, and the current scene with input,
// physics and animators as systems, shut down (and the clock's scale and the folder reset) at the
// end. Frames run at a fixed 1/60 s.
class BodySceneHost {
public:
    BodySceneHost() : prefs_(folder_.path()), randomScope_(random) {
        rt::Time::reset();
        rt::DataFolder::setPath(folder_.path());
        rt::Scene::setCurrent(&scene);
        input = scene.addSystem<rt::InputSystem>();
        scene.addSystem<rt::PhysicsWorld>();
        scene.addSystem<rt::AnimatorSystem>();
    }
    ~BodySceneHost() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Application::setQuitting(false);
        rt::Time::setTimeScale(1.0f);
        rt::DataFolder::reset();
    }
    BodySceneHost(const BodySceneHost&) = delete;
    BodySceneHost& operator=(const BodySceneHost&) = delete;

    void Frames(int n) { runner.frames(n, 1.0f / 60.0f); }
    // Game seconds of frames at 60 per second (at least one frame).
    void RunSeconds(float seconds) { Frames(std::max(1, static_cast<int>(seconds * 60.0f + 0.5f))); }

    void KeyDown(rt::Key k) { input->queueEvent(rt::InputEvent::keyDown(k)); }
    void KeyUp(rt::Key k) { input->queueEvent(rt::InputEvent::keyUp(k)); }

    // "Canvas" with the player's HUD and the control HUD below it.
    static rt::GameObject* AddHudCanvas(rt::Scene& sc) {
        rt::GameObject* canvas = sc.createObject("Canvas");
        BuildPlayerHud(*canvas);
        BuildCharControlHud(*canvas);
        return canvas;
    }
    // "Player" (tagged so) with its body, controller and state; with `levelUpWaves` also its
    // level-up and revival waves, as in the game's scene.
    static rt::GameObject* AddPlayer(rt::Scene& sc, bool levelUpWaves = false, bool charSkillObjects = false) {
        rt::GameObject* p = sc.createObject("Player");
        p->setTag("Player");
        if (levelUpWaves) BuildLevelUpWaves(sc, *p);
        if (charSkillObjects) BuildCharSkillObjects(sc, *p);
        BuildPlayerBody(sc, *p);
        p->addComponent<CharController>();
        p->addComponent<PlayerInfo>();
        return p;
    }

    rt::ScriptedRandom random;
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::InputSystem* input = nullptr;

private:
    TempFolder folder_;
    rt::SecurePrefs::Scoped prefs_;
    rt::Random::ScopedSource randomScope_;
};

class BodyWorld : public BodySceneHost {
public:

    // Builds the scene and runs the first frame. Seed the store (level, model) before; set up
    // the managers in `beforeFirstFrame` (the components exist then, none has started).
    void Build(const std::function<void(BodyWorld&)>& beforeFirstFrame = {}) {
        scene.beginBatch();
        gameManager = scene.createObject("GameManager");
        stage = gameManager->addComponent<StageManager>();
        effects = gameManager->addComponent<EffectManager>();
        numbers = gameManager->addComponent<DamageExpression>();
        gameManager->addComponent<AutoUsePotion>();
        equipment = gameManager->addComponent<EquipmentManager>();
        charSkills = gameManager->addComponent<CharSkillManager>();
        gameManager->addComponent<SkillManager>();
        artifacts = gameManager->addComponent<ArtifactManager>();
        pets = gameManager->addComponent<PetManager>();
        death = gameManager->addComponent<PlayerDeath>();
        gameManager->addComponent<InventoryUI>();
        durations = gameManager->addComponent<DurationSystem>();
        shop = gameManager->addComponent<InAppPurchaseManager>();
        titles = gameManager->addComponent<TitleManager>();
        tutorial = gameManager->addComponent<TutorialManager>();
        controls = gameManager->addComponent<CharControlUI>();
        sounds = scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        canvas = AddHudCanvas(scene);
        monsters = scene.createObject("Monsters");
        playerObj = AddPlayer(scene, withLevelUpWaves, withCharSkillObjects);
        controller = playerObj->getComponent<CharController>();
        player = playerObj->getComponent<PlayerInfo>();
        scene.endBatch();
        if (beforeFirstFrame) beforeFirstFrame(*this);
        runner.frames(1);
    }

    // A level set in memory for the test: the tree's own check a frame after its start, which
    // would refund a level that no points pay for, is called off.
    void SetSkill(CharSkillManager::CharSkill s, int lv) {
        charSkills->stopRoutine("LateCheckRoutine");
        charSkills->charSkillLv[static_cast<std::size_t>(charSkills->nowCharSkillPreset)][static_cast<std::size_t>(s)] = lv;
    }

    // A monster at a world position: a sprite-less object tagged "Monster" with a MonsterInfo
    // (or the subclass `Info`, such as a recorder of its hits), a solid body circle (static: the
    // player stops at it) and a trigger hit box tagged "MonsterHitBox".
    template <class Info = MonsterInfo>
    Info* AddMonster(rt::Vec2 at, std::int64_t hp = 1'000'000, rt::Vec2 box = {0.8f, 1.0f}) {
        scene.beginBatch();
        rt::GameObject* m = scene.createObject("Monster" + std::to_string(++monsterCount), monsters);
        m->setTag("Monster");
        m->transform().setPosition(at);
        m->addComponent<rt::CircleCollider2D>()->setRadius(0.35f);
        rt::GameObject* hb = scene.createObject(MonsterInfo::kHitBoxName, m);
        hb->setTag(MonsterInfo::kHitBoxTag);
        auto* col = hb->addComponent<rt::BoxCollider2D>();
        col->setTrigger(true);
        col->setSize(box);
        auto* info = m->addComponent<Info>();
        info->maxHP = rt::BigInt(hp);
        info->curHP = info->maxHP;
        info->isAlive = true;
        scene.endBatch();
        return info;
    }

    // Sets the player's health and its maximum directly (tests of the damage rules).
    void SetHealth(std::int64_t cur, std::int64_t max) {
        player->maxHP = max;
        player->curHP = cur;
    }

    rt::Animator* DashButtonAnimator() const {
        rt::GameObject* bt = controls->dashBt.get();
        return bt ? bt->getComponent<rt::Animator>() : nullptr;
    }

    rt::Vec2 Position() const { return playerObj->transform().position(); }

    // Set before Build: "Player" gets its level-up and revival waves, as in the game's scene.
    bool withLevelUpWaves = false;
    // The player's mana waves, red counter-attacks and fire aura.
    bool withCharSkillObjects = false;

    rt::GameObject* gameManager = nullptr;
    rt::GameObject* canvas = nullptr;
    rt::GameObject* monsters = nullptr;
    rt::GameObject* playerObj = nullptr;
    StageManager* stage = nullptr;
    EffectManager* effects = nullptr;
    DamageExpression* numbers = nullptr;
    EquipmentManager* equipment = nullptr;
    CharSkillManager* charSkills = nullptr;
    ArtifactManager* artifacts = nullptr;
    PetManager* pets = nullptr;
    PlayerDeath* death = nullptr;
    DurationSystem* durations = nullptr;
    InAppPurchaseManager* shop = nullptr;
    TitleManager* titles = nullptr;
    TutorialManager* tutorial = nullptr;
    CharControlUI* controls = nullptr;
    SoundEffectManager* sounds = nullptr;
    CharController* controller = nullptr;
    PlayerInfo* player = nullptr;

private:
    int monsterCount = 0;
};

}  // namespace game::test
