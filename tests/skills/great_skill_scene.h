// A headless scene for the great-blow skill objects: the player's scene of tests/player (physics,
// the managers on "GameManager", "Player" with its body, controller and stats), the follow
// camera, the great blows' templates, and monsters whose damage entry records every call. Every
// frame is one 0.02 s physics step.
//
//   GreatSkillScene s;
//   auto* m = s.AddMonster({3.0f, 0.0f});
//   GreatSkillScene::Cast cast = s.CastAimedRight("IceFlower", 1000);
//   s.RunUntilFree(cast);          // cast.trace holds what each frame showed
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/body_test_world.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "skills/skill_base.h"
#include "skills/skill_templates.h"

namespace game::test {

// One call of a monster's damage entry, with the game time it came at.
struct HitRecord {
    double at = 0.0;
    rt::BigInt dam;
    rt::Vec2 push;
    bool skill = false;
    bool frozen = false;
    PlayerDamageElement element = PlayerDamageElement::None;
    bool wasAlive = false;
};

// A monster whose damage entry records each call, then runs as it would.
class BlowRecordingMonster : public MonsterInfo {
public:
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override {
        hits.push_back({rt::Time::timeAsDouble(), dam, direc, skill, frozen, element, isAlive});
        MonsterInfo::TakenDamage(dam, direc, skill, frozen, obj, element);
    }
    std::vector<HitRecord> hits;
};

class GreatSkillScene {
public:
    static constexpr float kStep = rt::Time::kFixedDeltaTime;

    // What one frame of a cast showed, at its time from the cast.
    struct Sample {
        double at = 0.0;
        bool active = false;
        bool hitBoxOn = false;  // any collider of the object enabled
        bool invulnerable = false;
        bool held = false;  // the body in its skill state
        bool shaking = false;
    };
    struct Cast {
        rt::GameObject* obj = nullptr;
        SkillBase* skill = nullptr;
        double castAt = 0.0;
        rt::Vec2 playerAt;
        std::vector<Sample> trace;
    };

    GreatSkillScene() {
        w.Build();
        w.player->criticalPer = 0.0f;
        camera = BuildFollowCamera(w.scene, *w.playerObj)->gameObject().getComponent<rt::FollowCamera>();
        RegisterGreatSkillTemplates();
        w.Frames(1);
    }

    // A live monster with a box hit box (0.8 x 1.0) at a world position.
    BlowRecordingMonster* AddMonster(rt::Vec2 at, std::int64_t hp = 1'000'000'000) {
        rt::Scene& scene = w.scene;
        scene.beginBatch();
        rt::GameObject* m = scene.createObject("Monster" + std::to_string(++count_), w.monsters);
        m->setTag("Monster");
        m->transform().setPosition(at);
        m->addComponent<rt::CircleCollider2D>()->setRadius(0.35f);
        rt::GameObject* hb = scene.createObject(MonsterInfo::kHitBoxName, m);
        hb->setTag(MonsterInfo::kHitBoxTag);
        auto* col = hb->addComponent<rt::BoxCollider2D>();
        col->setTrigger(true);
        col->setSize({0.8f, 1.0f});
        auto* info = m->addComponent<BlowRecordingMonster>();
        info->maxHP = rt::BigInt(hp);
        info->curHP = info->maxHP;
        info->isAlive = true;
        scene.endBatch();
        return info;
    }

    static const rt::Collider2D* HitBoxOf(const MonsterInfo& m) {
        const rt::GameObject* hb = m.gameObject().find(MonsterInfo::kHitBoxName);
        return hb ? hb->getComponent<rt::Collider2D>() : nullptr;
    }

    // A new copy of "Prefabs/Skill/" + name, inactive as the pools keep it.
    rt::GameObject* MakeCopy(const std::string& name) {
        rt::GameObject* obj = w.scene.instantiate("Prefabs/Skill/" + name);
        EXPECT_NE(obj, nullptr) << name;
        return obj;
    }

    // Activates the copy and casts it with the move input pointing right (the player faces right).
    Cast CastAimedRight(rt::GameObject* obj, std::int64_t dam) {
        Cast c;
        c.obj = obj;
        obj->setActive(true);
        c.skill = obj->getComponent<SkillBase>();
        EXPECT_NE(c.skill, nullptr);
        c.castAt = rt::Time::timeAsDouble();
        c.playerAt = w.Position();
        w.controller->moveVec = {1.0f, 0.0f};
        if (c.skill) c.skill->SetAttack(rt::BigInt(dam));
        w.controller->moveVec = {};
        return c;
    }
    Cast CastAimedRight(const std::string& name, std::int64_t dam) { return CastAimedRight(MakeCopy(name), dam); }

    // One frame (one physics step), sampled into the cast's trace.
    void Step(Cast& c) {
        w.runner.frames(1, kStep);
        Sample s;
        s.at = rt::Time::timeAsDouble() - c.castAt;
        s.active = c.obj->activeSelf();
        for (const rt::Collider2D* col : c.obj->getComponents<rt::Collider2D>())
            s.hitBoxOn = s.hitBoxOn || col->enabled();
        s.invulnerable = w.player->GetDivine();
        s.held = w.controller->skillIng;
        s.shaking = camera && camera->isShaking();
        c.trace.push_back(s);
    }
    // Frames until the copy has switched itself off (at most `limit` seconds).
    void RunUntilFree(Cast& c, double limit = 4.0) {
        while (c.obj->activeSelf() && rt::Time::timeAsDouble() - c.castAt < limit) Step(c);
    }
    void RunFor(Cast& c, double seconds) {
        const double until = rt::Time::timeAsDouble() + seconds;
        while (rt::Time::timeAsDouble() < until - 1e-9) Step(c);
    }

    BodyWorld w;
    rt::FollowCamera* camera = nullptr;

private:
    int count_ = 0;
};

// The spans over which a flag of the trace was on, each from the first frame that showed it on to
// the first that showed it off again.
struct BlowSpan {
    double from = 0.0;
    double to = 0.0;
};
template <class Flag>
std::vector<BlowSpan> SpansOf(const std::vector<GreatSkillScene::Sample>& trace, Flag flag) {
    std::vector<BlowSpan> spans;
    bool on = false;
    for (const auto& s : trace) {
        const bool now = flag(s);
        if (now && !on) spans.push_back({s.at, s.at});
        if (!now && on) spans.back().to = s.at;
        on = now;
    }
    if (on) spans.back().to = trace.back().at;
    return spans;
}

}  // namespace game::test
