// The death room built by the placement: the three reapers stand above the room's centre, all
// three count towards the clear, the staff reaper holds the list of the three; a hit that
// splits a reaper brings a fourth one into the room and raises the clear target, and the room
// clears once every reaper has died (0.02 s step).
#include <gtest/gtest.h>

#include <vector>

#include "../monsters/monster_manager_test_world.h"
#include "other_world_boss_room.h"
#include "bosses/red_grim_reaper_monster_action.h"
#include "bosses/red_grim_reaper_monster_info.h"
#include "monsters/monster_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game::test {
namespace {

// Builds a one-room floor whose boss room holds three reapers, wakes it, and lets the tests judge
// the outcome by the room's monster list and the stage's clear count. The templates are registered
// before the placement that stands the monsters in the room. Reapers returns plain pointers in
// list order, and the tests rely on that order: scythe at 0, bow at 1, staff at 2, and a split at
// 3.
struct DeathRoomWorld : ManagerWorld {
    DeathRoomWorld() {
        RegisterMonsterTemplates();
        LayOutFloor(1, 1);
        PlaceOtherWorldBossRoom(*this, 8);
        // The player walks in: the room wakes.
        manager->SetActiveMonster(0, 0, true);
    }
    // A snapshot of room (0, 0): null entries and objects without a RedGrimReaperMonsterInfo are
    // left out, and a reaper added later shows up only in a new call.
    std::vector<rt::GameObject*> Reapers() const {
        std::vector<rt::GameObject*> out;
        for (const auto& r : manager->monstersInRoom->at({0, 0}))
            if (rt::GameObject* o = r.get(); o && o->getComponent<RedGrimReaperMonsterInfo>()) out.push_back(o);
        return out;
    }
    // The cast drops any part of a frame, so lengths should be multiples of 0.02 s; 2.5 s gives
    // 125 frames.
    void Frames(float seconds) { w.runner.frames(static_cast<int>(seconds / 0.02f), 0.02f); }
};

TEST(DeathRoom, ThePlacementStandsTheThreeReapersAroundTheCentre) {
    DeathRoomWorld w;
    const std::vector<rt::GameObject*> reapers = w.Reapers();
    ASSERT_EQ(reapers.size(), 3u);
    EXPECT_EQ(w.w.stage->clearConditionMonNum, 3);
    constexpr float kHalf = ManagerWorld::kInner * 0.5f;
    const rt::Vec2 centre{kHalf + 3.0f, kHalf + 1.0f};
    const rt::Vec2 offsets[3] = {{7.0f, 6.0f}, {-7.0f, 6.0f}, {0.0f, 10.0f}};
    for (int k = 0; k < 3; ++k) {
        const rt::Vec2 at = reapers[static_cast<std::size_t>(k)]->transform().position();
        EXPECT_NEAR(at.x, centre.x + offsets[k].x, 1e-4) << k;
        EXPECT_NEAR(at.y, centre.y + offsets[k].y, 1e-4) << k;
    }
    EXPECT_LT(reapers[0]->transform().localScale().x, 0.0f) << "the right one faces left";
    EXPECT_NE(reapers[0]->getComponent<RedGrimReaperScytheMonsterAction>(), nullptr);
    EXPECT_NE(reapers[1]->getComponent<RedGrimReaperBowMonsterAction>(), nullptr);
    auto* staff = reapers[2]->getComponent<RedGrimReaperStaffMonsterAction>();
    ASSERT_NE(staff, nullptr);
    ASSERT_EQ(staff->bossMonsterObjs.size(), 3u);
    // The staff reaper's list must hold the same objects in the same order as the room's list,
    // itself included at index 2.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(staff->bossMonsterObjs[static_cast<std::size_t>(k)].get(), reapers[static_cast<std::size_t>(k)]);
}

TEST(DeathRoom, ASplitAddsAReaperToKillAndTheRoomClearsWhenAllAreDead) {
    DeathRoomWorld w;
    std::vector<rt::GameObject*> reapers = w.Reapers();
    ASSERT_EQ(reapers.size(), 3u);
    auto* scythe = reapers[0]->getComponent<RedGrimReaperMonsterInfo>();
    ASSERT_TRUE(scythe->isAlive);
    ASSERT_FALSE(scythe->fromSplit);
    ASSERT_GT(scythe->maxHP.sign(), 0);
    ASSERT_EQ(scythe->curHP, scythe->maxHP);
    // In spite of its name this is 30 per cent of full health. The hit leaves about 70 per cent,
    // and the checks below expect exactly one split from it.
    const rt::BigInt quarter = rt::BigInt::fromDouble(scythe->maxHP.toDouble() * 0.3);
    scythe->TakenDamage(quarter, {}, false, false, nullptr, PlayerDamageElement::None);
    EXPECT_EQ(scythe->splitCnt, 1);
    EXPECT_EQ(scythe->splitsSpawned, 1);
    reapers = w.Reapers();
    ASSERT_EQ(reapers.size(), 4u);
    rt::GameObject* split = reapers[3];
    EXPECT_TRUE(split->activeSelf());
    EXPECT_LE(rt::Vec2::distance(split->transform().position(), scythe->transform().position()), 0.15f);
    EXPECT_TRUE(split->getComponent<RedGrimReaperMonsterInfo>()->fromSplit);
    EXPECT_EQ(w.w.stage->clearConditionMonNum, 4);

    for (rt::GameObject* r : reapers) {
        auto* info = r->getComponent<RedGrimReaperMonsterInfo>();
        // Twice the full health kills whatever is left, be it the scythe reaper already hurt by
        // the first hit or an untouched one.
        info->TakenDamage(info->maxHP * rt::BigInt(2), {}, false, false, nullptr, PlayerDamageElement::None);
        EXPECT_FALSE(info->isAlive);
    }
    EXPECT_EQ(scythe->splitCnt, 1) << "the killing hit made no split";
    w.Frames(2.5f);
    EXPECT_EQ(w.w.stage->clearConditionMonNum, 0);
}

}  // namespace
}  // namespace game::test
