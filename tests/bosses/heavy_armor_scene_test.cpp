// A headless fight on a 0.02 s step: a heavy armor lord below a wall's end walks round it along
// its path, swings at a player who stands still beyond it, and once the player has spent its counted seconds
// in range casts the push wave; an allied fighter stands beside the player.
#include <gtest/gtest.h>

#include <cmath>

#include "boss_action_test_world.h"
#include "platform/path/path_finder.h"
#include "platform/physics/collider2d.h"

namespace game::test {
namespace {

TEST(HeavyArmorScene, WalksRoundTheWallSwingsAndPushes) {
    BossWorld w;
    w.world.SetHealth(10'000'000, 10'000'000);
    // A wall 1 wide and 9 high between them.
    rt::GameObject* wall = w.world.scene.createObject("Wall");
    wall->transform().setPosition({0.0f, 0.0f});
    wall->addComponent<rt::BoxCollider2D>()->setSize({1.0f, 9.0f});
    rt::PathFinder& finder = rt::PathFinder::of(w.world.scene);
    finder.graph().configure({.center = {0.0f, 0.0f}, .width = 30, .depth = 30});
    finder.scan();

    // The boss below the wall's lower end on one side, the player beyond it on the other.
    w.PlacePlayer({3.5f, 1.0f});
    RecordingAlly* ally = w.AddAlly({3.5f, 3.0f});
    TestBoss b = w.AddBoss({-3.0f, -6.0f});
    b.action->SetMonsterAction(true);
    b.action->specialMonsterFirstPatternOn = true;
    b.action->SetPattern(true);
    ASSERT_TRUE(b.action->delayCounterOn);

    bool wentRound = false, crossedWall = false, swung = false, cast = false, waveTouched = false;
    float nearest = 1e9f;
    const std::int64_t hp = w.PlayerHp();
    for (int frame = 0; frame < 50 * 30; ++frame) {
        w.world.runner.frames(1, 0.02f);
        const rt::Vec2 p = b.obj->transform().position();
        if (std::abs(p.x) < 1.0f && std::abs(p.y) > 4.0f) wentRound = true;
        if (std::abs(p.x) < 0.5f && std::abs(p.y) < 4.0f) crossedWall = true;
        const rt::Vec2 player = w.world.Position();
        nearest = std::min(nearest, rt::Vec2::distance(p, player));
        swung = swung || b.action->attackOn;
        cast = cast || b.WaveOn();
        if (b.WavePush() && !b.WavePush()->attackedColList.empty()) waveTouched = true;
        if (swung && waveTouched && p.x > 0.0f) break;
    }
    EXPECT_TRUE(wentRound) << "round the end of the wall";
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(nearest, 2.5f) << "came within its swing";
    EXPECT_TRUE(swung);
    EXPECT_LT(w.PlayerHp(), hp) << "the player was struck";
    EXPECT_TRUE(cast) << "the push wave once the player had been in range long enough";
    EXPECT_TRUE(waveTouched) << "the wave touched the player or the ally";
    (void)ally;
}

}  // namespace
}  // namespace game::test
