// The half-second decision every demon boss of the real tower makes, and the small pieces the three
// bosses share. The bosses derive from different action bases, so the shared steps are templates on
// the boss type; each boss names this struct a friend and keeps its own public names.
//
// A decision, once the boss is alive and free (no swing, push, skill or phase change running):
//   - a phase the boss has not yet played starts "PhaseChangePattern";
//   - no target: nothing; the target at twice the far reach or beyond: the approach ("MoveToPlayer")
//     while it is inside the scan distance, else a running approach stops;
//   - in phase 1, the first time delayCnt > 2 in range: the boss's own reveal (before any roll);
//   - the skill gates: delayCnt >= kSkillGate1 rolls 0..10 <= 3, then from kSkillGate2 another <= 7;
//   - no skill: the swing ("AttackToPlayer") inside twice the near reach, else the approach;
//   - a skill: SkillFor(phase, roll 0..100), started by the boss's own start.
#pragma once

#include <cmath>
#include <numbers>
#include <optional>

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/big_int.h"
#include "platform/render/follow_camera.h"
#include "platform/render/particle_system.h"
#include "settings/environment_set.h"

namespace game {

struct DemonBossDecision {
    // One decision for `boss`. `distance()` gives the distance to the target (nothing without one);
    // `revealed` is the boss's flag of its phase-1 reveal; `reveal()` and `startSkill(name)` start the
    // boss's own routines and return the routine's name.
    template <class Boss, class Distance, class Reveal, class StartSkill>
    static const char* Decide(Boss& boss, const bool& revealed, Distance&& distance, Reveal&& reveal,
                              StartSkill&& startSkill) {
        boss.realTowerPhase = boss.realTowerBossMonsterInfo ? boss.realTowerBossMonsterInfo->nowPhase : 0;
        if (!boss.mInfo || !boss.mInfo->isAlive || boss.attackOn || boss.pushed || boss.skillOn || boss.changePhasing)
            return nullptr;
        if (boss.saveNowPhase < boss.realTowerPhase) {
            boss.startRoutine(Boss::kPhaseChangeRoutine, boss.PhaseChangePattern());
            return Boss::kPhaseChangeRoutine;
        }
        const std::optional<float> found = distance();
        if (!found) return nullptr;
        const float d = *found;
        boss.dist = d;
        auto approach = [&]() -> const char* {
            if (boss.moveOn) return nullptr;
            boss.UpgradeScanDist();
            boss.startRoutine(Boss::kMoveRoutine, boss.MoveToPlayer());
            return Boss::kMoveRoutine;
        };
        if (d >= 2.0f * boss.Reach(1)) {
            if (d >= boss.scanDist) {
                if (boss.moveOn) boss.StopApproach();
                return nullptr;
            }
            return approach();
        }
        if (boss.realTowerPhase >= 1 && !revealed && boss.delayCnt > 2) {
            boss.StopApproach();
            boss.UpgradeScanDist();
            return reveal();
        }
        bool skill = false;
        if (boss.delayCnt >= Boss::kSkillGate1) {
            if (boss.Roll(0, 10) <= 3) skill = true;
            else if (boss.delayCnt >= Boss::kSkillGate2) skill = boss.Roll(0, 10) <= 7;
        }
        if (!skill) {
            if (d < 2.0f * boss.Reach(0)) {
                boss.StopApproach();
                boss.UpgradeScanDist();
                boss.startRoutine(Boss::kAttackRoutine, boss.AttackToPlayer());
                return Boss::kAttackRoutine;
            }
            return approach();
        }
        boss.StopApproach();
        boss.UpgradeScanDist();
        return startSkill(Boss::SkillFor(boss.realTowerPhase, boss.Roll(0, 100)));
    }

    // The boss's power x mul, x 1.2 from phase 1 on; nothing without monster info.
    template <class Boss>
    static rt::BigInt Damage(const Boss& boss, float mul) {
        if (!boss.mInfo) return {};
        const double m = boss.realTowerBossMonsterInfo && boss.realTowerBossMonsterInfo->nowPhase >= 1 ? 1.2 : 1.0;
        return rt::BigInt::fromDouble(boss.mInfo->GetAmountPower().toDouble() * static_cast<double>(mul) * m);
    }

    // Shows an effect object and starts every particle system under it from the beginning.
    static void PlayEffectTree(rt::GameObject* go) {
        if (!go) return;
        go->setActive(true);
        for (rt::ParticleSystem2D* p : go->getComponentsInChildren<rt::ParticleSystem2D>(true)) {
            p->clear(false);
            p->play(false);
        }
    }

    // The short camera shake of a landing blow, when the player's settings allow shaking.
    static void WeakShake(rt::Scene& scene, float strength) {
        if (EnvironmentSet::shake() != 1) return;
        if (rt::FollowCamera* cam = rt::findComponent<rt::FollowCamera>(scene, "Main Camera", true))
            cam->shake(0.18f, strength, 8, 0.1f);
    }
};

namespace demon_bosses {

// v turned by `degrees` counter-clockwise.
inline rt::Vec2 Rotated(rt::Vec2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Hides the object if it is there and shown.
inline void SetOff(rt::GameObject* go) {
    if (go && go->activeSelf()) go->setActive(false);
}

}  // namespace demon_bosses

}  // namespace game
