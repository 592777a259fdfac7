// Scenes for the monsters' behaviour and hit boxes: the player's headless world (the real player
// with its body, hit box and model; scripted draws, fallback 0.5 so that jitters are 0), plus
// monsters built like the templates with the behaviour class a test asks for, plain targets,
// allies that record every hit, and hit boxes standing on their own. Time runs in fixed frames of
// a size the test picks; the physics steps stay 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "../player/body_test_world.h"
#include "hit_recorder.h"
#include "monsters/monster_action.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "monsters/monster_templates.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game::test {

// An allied fighter's model that records the hits it takes instead of taking them.
using RecordingAlly = HitRecorder;

// A monster of the test: its object, model, behaviour and hit box.
template <class Action>
struct TestMonster {
    rt::GameObject* obj = nullptr;
    MonsterInfo* info = nullptr;
    Action* action = nullptr;
    MonsterAttack* box = nullptr;
    rt::Rigidbody2D* body() const { return action->rig; }
    bool Armed() const { return box->myCol->enabled(); }
};

class ActionWorld {
public:
    ActionWorld() {
        world.random.setFallback(0.5);
        world.Build();
        world.SetHealth(1000, 1000);
        world.player->amountDefence = rt::BigInt();
        world.player->amountDecreaseDamagePer = 0.0f;
        world.player->evation = 0.0f;
    }

    // A monster at a world position built like the tower templates (body, "Pivot" 0.25 above
    // the root, a disabled "AttackBox" of 1.1 x 1.1 at the pivot with MonsterAttack, an
    // animator with the monster states, a live model with that attack power) and the behaviour
    // Action with a noticing range of 6 and mulMoveSpeed 1. The model's set-up is not run:
    // call SetMonsterAction(true) to start the behaviour.
    template <class Action>
    TestMonster<Action> AddMonster(rt::Vec2 at, float damping = 17.0f, std::int64_t power = 100) {
        rt::Scene& scene = world.scene;
        scene.beginBatch();
        rt::GameObject* m = scene.createObject("TestMonster" + std::to_string(++count_), world.monsters);
        m->setTag("Monster");
        m->transform().setPosition(at);
        auto* rb = m->addComponent<rt::Rigidbody2D>();
        rb->setGravityScale(0.0f);
        rb->setFreezeRotation(true);
        rb->setMass(2.5f);
        rb->setLinearDamping(damping);
        m->addComponent<rt::CircleCollider2D>()->setRadius(0.35f);
        scene.createObject("Pivot", m)->transform().setLocalPosition({0.0f, 0.25f});
        rt::GameObject* boxObj = scene.createObject("AttackBox", m);
        boxObj->transform().setLocalPosition({0.0f, 0.25f});
        auto* boxCol = boxObj->addComponent<rt::BoxCollider2D>();
        boxCol->setTrigger(true);
        boxCol->setSize({1.1f, 1.1f});
        boxCol->setEnabled(false);
        boxObj->addComponent<MonsterAttack>();
        m->addComponent<rt::Animator>()->setController(MonsterAnimatorController());
        auto* info = m->addComponent<MonsterInfo>();
        info->isAlive = true;
        info->amountPower = rt::BigInt(power);
        auto* action = m->addComponent<Action>();
        action->baseScanDist = 6.0f;
        action->scanDist = 6.0f;
        action->baseSpriteDirec = -1;
        scene.endBatch();
        TestMonster<Action> t;
        t.obj = m;
        t.info = info;
        t.action = action;
        t.box = boxObj->getComponent<MonsterAttack>();
        return t;
    }

    // A plain active object (no collider) for a monster to aim at instead of the player.
    rt::GameObject* AddTarget(rt::Vec2 at) {
        rt::GameObject* t = world.scene.createObject("Target" + std::to_string(++count_));
        t->transform().setPosition(at);
        return t;
    }

    // An allied fighter: a dynamic body, a recording model and a hit box child tagged
    // "NpcHitBox" (a trigger circle of radius 0.3).
    RecordingAlly* AddAlly(rt::Vec2 at) {
        rt::Scene& scene = world.scene;
        scene.beginBatch();
        rt::GameObject* a = scene.createObject("Ally" + std::to_string(++count_));
        a->transform().setPosition(at);
        auto* rb = a->addComponent<rt::Rigidbody2D>();
        rb->setGravityScale(0.0f);
        rb->setLinearDamping(50.0f);
        rt::GameObject* hb = scene.createObject("HitBox", a);
        hb->setTag(MonsterAttack::kNpcHitBoxTag);
        auto* col = hb->addComponent<rt::CircleCollider2D>();
        col->setTrigger(true);
        col->setRadius(0.3f);
        auto* ally = a->addComponent<RecordingAlly>();
        ally->isAlive = true;
        scene.endBatch();
        return ally;
    }

    // A hit box of class Box standing on its own at a position (a disabled trigger box of that
    // size, damPer set as on a template), owned by a live model with that attack power unless
    // withOwner is false.
    template <class Box>
    Box* AddBox(rt::Vec2 at, rt::Vec2 size, std::int64_t power, bool withOwner = true, float damPer = 1.0f) {
        rt::Scene& scene = world.scene;
        scene.beginBatch();
        rt::GameObject* owner = scene.createObject("BoxOwner" + std::to_string(++count_));
        owner->transform().setPosition(at);
        auto* info = owner->addComponent<MonsterInfo>();
        info->isAlive = true;
        info->amountPower = rt::BigInt(power);
        rt::GameObject* boxObj = scene.createObject("AttackBox", owner);
        auto* col = boxObj->addComponent<rt::BoxCollider2D>();
        col->setTrigger(true);
        col->setSize(size);
        col->setEnabled(false);
        auto* box = boxObj->addComponent<Box>();
        if constexpr (std::is_base_of_v<MonsterAttack, Box>) box->damPer = damPer;
        scene.endBatch();
        if constexpr (std::is_base_of_v<MonsterAttack, Box>) {
            if (withOwner) box->SetMonsterInfo(info);
        }
        return box;
    }

    // Runs frames of `delta` for at least `seconds` of game time.
    void Run(float seconds, float delta = 1.0f / 240.0f) {
        const int n = std::max(1, static_cast<int>(std::ceil(seconds / delta - 1e-4f)));
        world.runner.frames(n, delta);
    }
    // Runs frames of `delta` until pred holds (true) or `limit` seconds have passed (false).
    template <class Pred>
    bool RunUntil(Pred pred, float limit, float delta = 1.0f / 240.0f) {
        const double end = rt::Time::timeAsDouble() + limit;
        while (rt::Time::timeAsDouble() < end) {
            world.runner.frames(1, delta);
            if (pred()) return true;
        }
        return false;
    }
    double Now() const { return rt::Time::timeAsDouble(); }

    void PlacePlayer(rt::Vec2 at) {
        if (auto* rb = world.playerObj->getComponent<rt::Rigidbody2D>()) {
            rb->setPosition(at);
            rb->setVelocity({});
        } else {
            world.playerObj->transform().setPosition(at);
        }
    }
    rt::Vec2 PlayerVelocity() const { return world.playerObj->getComponent<rt::Rigidbody2D>()->velocity(); }
    std::int64_t PlayerHp() const { return world.player->curHP; }

    BodyWorld world;

private:
    int count_ = 0;
};

}  // namespace game::test
