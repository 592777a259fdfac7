// Scenes for the special monsters: the monsters' action world (the real player, scripted draws
// with the fallback 0.5) with special monsters made from their real tower templates, alive with
// the attack power the test gives, without the model's set-up; and a clock of frames of 1/512 s.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../monsters/monster_action_test_world.h"
#include "bosses/special/middle_boss_monster_action.h"
#include "bosses/special/middle_boss_monster_info.h"
#include "monsters/monster_templates.h"
#include "platform/core/animator.h"
#include "support/frame_timeline.h"

namespace game::test {

// Frames of 1/512 s are exact in binary: each wait ends in the first frame at or after its end.
inline constexpr float kSpecialFrame = 1.0f / 512.0f;

template <class Action = MiddleBossMonsterAction>
struct TestSpecial {
    rt::GameObject* obj = nullptr;
    MiddleBossMonsterInfo* info = nullptr;
    Action* action = nullptr;
    std::string State() const { return action->ani ? action->ani->currentStateName() : std::string(); }
};

class SpecialWorld : public ActionWorld {
public:
    // The special kind (2 or 3) of a tower at a position, alive with that power; mulMoveSpeed 1
    // and a noticing range of 20 so that distances in tests read plainly.
    template <class Action = MiddleBossMonsterAction>
    TestSpecial<Action> AddSpecial(rt::Vec2 at, int tower, int kind, std::int64_t power = 100) {
        RegisterMonsterTemplates();
        TestSpecial<Action> s;
        rt::GameObject* obj = world.scene.instantiate(TowerMonsterTemplatePath(tower, kind), at, world.monsters);
        s.obj = obj;
        s.info = obj->getComponent<MiddleBossMonsterInfo>();
        s.action = obj->getComponent<Action>();
        s.info->isAlive = true;
        s.info->amountPower = rt::BigInt(power);
        s.info->maxHP = rt::BigInt(1'000'000);
        s.info->curHP = s.info->maxHP;
        s.action->mulMoveSpeed = 1.0f;
        s.action->baseScanDist = 20.0f;
        s.action->scanDist = 20.0f;
        return s;
    }
    void Frames(float seconds) {
        const int n = static_cast<int>(seconds / kSpecialFrame + 0.5f);
        world.runner.frames(n, kSpecialFrame);
    }
};

// The timeline of a special boss test, in frames of kSpecialFrame.
class SpecialTimeline : public FrameTimeline<SpecialWorld> {
public:
    explicit SpecialTimeline(SpecialWorld& w) : FrameTimeline(w, kSpecialFrame) {}
};

// At or a little after the expected time: every wait ends in the first frame at or after its
// end, so the twenty steps of a wind-up shake and the fifteen of a recoil may each end a frame
// late.
inline void ExpectAtTime(double actual, double expected, const char* what) {
    EXPECT_GE(actual, expected - 1e-4) << what;
    EXPECT_LE(actual, expected + 40 * kSpecialFrame) << what;
}

}  // namespace game::test
