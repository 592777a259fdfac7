// A headless scene for weapon-skill objects (the strikes and the great blows): the player's scene
// of BodyWorld (the managers on "GameManager", "Player" with its body, controller and stats,
// physics), the follow camera on "Main Camera", the weapon-skill templates, frames of exactly one
// 0.02 s physics step, and monsters that record every hit they are dealt (and take it only when
// asked to).
//
// Copies are made as the skill slots make them (from "Prefabs/Skill/" + name, inactive, at the
// scene's root) and cast as a slot casts them: activated, then SetAttack. A Watch records, after
// every frame, what one copy and the player show (times counted from the cast): the copy's
// activity and hit boxes, the invulnerable flag, the skill state, the camera's shakes (each
// preset n lasts n + 1 frames, so its length names it) and the hit effects that appear.
//
//   SkillScene s;
//   auto* m = s.AddMonster(s.Ahead(2.5f));
//   SkillBase* copy = s.Copy("BigSwing");
//   Watch watch = s.Cast(*copy, rt::BigInt(1000), {1, 0});
//   s.RunFor(1.0, watch);
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../player/body_test_world.h"
#include "common/player_damage_element.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/big_int.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "skills/skill_base.h"
#include "skills/skill_manager.h"
#include "skills/skill_templates.h"

namespace game::test {

// One call of the monster hit entry.
struct RecordedHit {
    double at = 0.0;  // game time
    rt::BigInt damage;
    rt::Vec2 push{};
    bool skill = false;
    bool frozen = false;
    PlayerDamageElement element = PlayerDamageElement::None;
    bool wasAlive = false;  // the monster's life flag when the hit came
};

// A monster that records its hits; it takes none of them (its health and state stay) unless
// `takesHits`, when each then runs as it would.
class RecordingMonster : public MonsterInfo {
public:
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override {
        hits.push_back({rt::Time::timeAsDouble(), dam, direc, skill, frozen, element, isAlive});
        if (takesHits) MonsterInfo::TakenDamage(dam, direc, skill, frozen, obj, element);
    }
    std::vector<RecordedHit> hits;
    bool takesHits = false;
};

// How AddMonster makes a monster.
struct MonsterSpec {
    rt::Vec2 box{0.8f, 1.0f};  // the hit box's width and height
    std::int64_t hp = 1'000'000;
    bool solid = false;  // a static body circle (radius 0.35) that stops the player
    bool takesHits = false;
};

// A closed-open span of cast time, [from, to).
struct Span {
    double from = 0.0;
    double to = 0.0;
};

struct Shake {
    double at = 0.0;
    int preset = 0;
};

// What one cast showed, frame by frame.
class Watch {
public:
    struct Sample {
        double t = 0.0;  // since the cast
        bool active = false;
        std::vector<bool> boxes;  // every collider below the copy, in hierarchy order
        bool divine = false;
        bool skillIng = false;
        bool shaking = false;
        int newHitEffects = 0;
    };

    // The spans over which `flag` read true, each from the first sample that showed it on to the
    // first that showed it off again (the last sample when it stayed on).
    template <class F>
    std::vector<Span> Spans(F flag) const {
        std::vector<Span> out;
        bool open = false;
        for (const Sample& s : samples) {
            const bool on = flag(s);
            if (on && !open) out.push_back({s.t, s.t});
            if (!on && open) out.back().to = s.t;
            open = on;
        }
        if (open) out.back().to = samples.back().t;
        return out;
    }
    // The spans in which box `i` was enabled (any box for -1).
    std::vector<Span> Windows(int i = -1) const {
        return Spans([i](const Sample& s) {
            for (std::size_t b = 0; b < s.boxes.size(); ++b)
                if (s.boxes[b] && (i < 0 || static_cast<int>(b) == i)) return true;
            return false;
        });
    }
    // The first sample time at which `flag` reads false (the last sample time when never).
    template <class F>
    double FirstWithout(F flag) const {
        for (const Sample& s : samples)
            if (!flag(s)) return s.t;
        return samples.empty() ? 0.0 : samples.back().t;
    }
    double FreeAt() const { return FirstWithout([](const Sample& s) { return s.active; }); }
    double InvulnerableUntil() const { return FirstWithout([](const Sample& s) { return s.divine; }); }
    double HeldUntil() const { return FirstWithout([](const Sample& s) { return s.skillIng; }); }
    // Shakes in start order, their preset told by how many frames each lasted.
    std::vector<Shake> Shakes() const {
        std::vector<Shake> out;
        int run = 0;
        for (std::size_t k = 0; k <= samples.size(); ++k) {
            const bool on = k < samples.size() && samples[k].shaking;
            if (on) {
                if (run++ == 0) out.push_back({samples[k].t, 0});
            } else if (run > 0) {
                out.back().preset = run - 1;
                run = 0;
            }
        }
        return out;
    }
    int HitEffects() const {
        int n = 0;
        for (const Sample& s : samples) n += s.newHitEffects;
        return n;
    }

    rt::GameObject* copy = nullptr;
    double castAt = 0.0;
    rt::Vec2 playerAt{};  // the player's position at the cast
    int sn = 0;
    std::vector<Sample> samples;
    std::vector<bool> effectShown;  // per hit-effect copy, as last seen
};

class SkillScene {
public:
    static constexpr float kStep = 0.02f;

    // `charSkillObjects`: the player also gets its mana waves, red counter-attacks and fire aura.
    explicit SkillScene(const std::function<void(BodyWorld&)>& beforeFirstFrame = {}, bool charSkillObjects = false) {
        RegisterSkillTemplates();
        w.withCharSkillObjects = charSkillObjects;
        w.Build([&](BodyWorld& world) {
            camera = BuildFollowCamera(world.scene, *world.playerObj)->gameObject().getComponent<rt::FollowCamera>();
            camera->shakePresets() = {{"Small", 0.03f}, {"Medium", 0.05f}, {"Strong", 0.07f}};
            if (beforeFirstFrame) beforeFirstFrame(world);
        });
    }

    // A copy of "Prefabs/Skill/" + name, inactive; its behaviour.
    SkillBase* Copy(std::string_view name) {
        rt::GameObject* obj = w.scene.instantiate("Prefabs/Skill/" + std::string(name));
        if (!obj) return nullptr;
        EXPECT_FALSE(obj->activeSelf()) << name << " is not stored inactive";
        return obj->getComponent<SkillBase>();
    }

    // The slot's cast with the player's move input `aim` (zero: no input).
    Watch Cast(SkillBase& copy, const rt::BigInt& damage, rt::Vec2 aim) {
        w.controller->moveVec = aim;
        Watch watch;
        watch.playerAt = w.Position();
        copy.gameObject().setActive(true);
        copy.SetAttack(damage);
        watch.copy = &copy.gameObject();
        watch.castAt = rt::Time::timeAsDouble();
        watch.sn = copy.sn;
        return watch;
    }

    // Frames of one physics step each; the watches record after every frame.
    void Step(int frames, std::vector<Watch*> watches = {}) {
        for (int i = 0; i < frames; ++i) {
            w.runner.frames(1, kStep);
            for (Watch* watch : watches) Record(*watch);
        }
    }
    void RunFor(double seconds, Watch& watch) { Step(static_cast<int>(std::ceil(seconds / kStep - 1e-6)), {&watch}); }
    void RunFor(double seconds) { Step(static_cast<int>(std::ceil(seconds / kStep - 1e-6))); }
    // Frames until the watched copy has switched itself off (at most `limit` seconds from the cast).
    void RunUntilFree(Watch& watch, double limit = 4.0) {
        while (watch.copy->activeSelf() && rt::Time::timeAsDouble() - watch.castAt < limit) Step(1, {&watch});
    }

    // A live recording monster whose hit box stands at `at`.
    RecordingMonster* AddMonster(rt::Vec2 at, const MonsterSpec& spec = {}) {
        w.scene.beginBatch();
        rt::GameObject* m = w.scene.createObject("Monster" + std::to_string(++monsters_), w.monsters);
        m->setTag("Monster");
        m->transform().setPosition(at);
        if (spec.solid) m->addComponent<rt::CircleCollider2D>()->setRadius(0.35f);
        rt::GameObject* hb = w.scene.createObject(MonsterInfo::kHitBoxName, m);
        hb->setTag(MonsterInfo::kHitBoxTag);
        auto* col = hb->addComponent<rt::BoxCollider2D>();
        col->setTrigger(true);
        col->setSize(spec.box);
        auto* info = m->addComponent<RecordingMonster>();
        info->maxHP = rt::BigInt(spec.hp);
        info->curHP = info->maxHP;
        info->isAlive = true;
        info->takesHits = spec.takesHits;
        w.scene.endBatch();
        return info;
    }
    // The monster's hit box (none when it has lost it).
    static const rt::Collider2D* HitBoxOf(const MonsterInfo& m) {
        const rt::GameObject* hb = m.gameObject().find(MonsterInfo::kHitBoxName);
        return hb ? hb->getComponent<rt::Collider2D>() : nullptr;
    }

    // The point `distance` from the player along `aim`.
    rt::Vec2 Ahead(float distance, rt::Vec2 aim = {1.0f, 0.0f}) const {
        return w.Position() + aim.normalized() * distance;
    }

    BodyWorld w;
    rt::FollowCamera* camera = nullptr;

private:
    void Record(Watch& watch) {
        Watch::Sample s;
        s.t = rt::Time::timeAsDouble() - watch.castAt;
        s.active = watch.copy->activeInHierarchy();
        for (const rt::Collider2D* c : watch.copy->getComponentsInChildren<rt::Collider2D>(true))
            s.boxes.push_back(c->enabled() && c->gameObject().activeInHierarchy());
        s.divine = w.player->GetDivine();
        s.skillIng = w.controller->skillIng;
        s.shaking = camera->isShaking();
        if (watch.sn > 0 && watch.sn < EffectManager::hitEffectLength) {
            const auto& pool = w.effects->hitEffects[static_cast<std::size_t>(watch.sn)].pool;
            watch.effectShown.resize(pool.size(), false);
            for (std::size_t k = 0; k < pool.size(); ++k) {
                const bool on = pool[k] && pool[k]->activeSelf();
                if (on && !watch.effectShown[k]) ++s.newHitEffects;
                watch.effectShown[k] = on;
            }
        }
        watch.samples.push_back(std::move(s));
    }

    int monsters_ = 0;
};

// The times of `m`'s hits, from `castAt`.
inline std::vector<double> HitTimes(const RecordingMonster& m, double castAt) {
    std::vector<double> out;
    for (const RecordedHit& h : m.hits) out.push_back(h.at - castAt);
    return out;
}

// An observed time (s from the cast) of a step planned at `planned`: not before it and at most
// `slack` after it (a step runs in the first frame at or after its time; some wait a frame more).
inline void ExpectAt(double observed, double planned, const std::string& what, double slack = 2 * SkillScene::kStep) {
    constexpr double kEps = 1e-6;
    EXPECT_GE(observed, planned - kEps) << what << " came before " << planned << " s";
    EXPECT_LE(observed, planned + slack + kEps) << what << " at " << observed << " s, planned " << planned << " s";
}

// A skill value and the hit-effect number its behaviour must carry.
struct ValueAndSn {
    int value;
    int sn;
};

// Each value finds its template by the slots' rule in a fresh skill scene, and the copy's
// behaviour carries the row's hit-effect number.
inline void ExpectEveryValueHasItsBehaviour(const std::vector<ValueAndSn>& rows) {
    SkillScene s;
    for (const ValueAndSn& r : rows) {
        const std::string name = SkillManager::BaseSkillName(r.value);
        SCOPED_TRACE(name + " (" + std::to_string(r.value) + ")");
        SkillBase* copy = s.Copy(name);
        ASSERT_NE(copy, nullptr);
        copy->gameObject().setActive(true);
        EXPECT_EQ(copy->sn, r.sn);
        copy->gameObject().setActive(false);
    }
}

}  // namespace game::test
