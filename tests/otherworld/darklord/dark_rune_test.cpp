// The dark runes: five hits of any strength break one, the bomb's fuse, blast and vanishing, the
// pull aura's strikes every 0.6 s toward the rune, and an aura armed again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hazard_test_world.h"
#include "otherworld/creation_object_monster_info.h"
#include "otherworld/darklord/dark_rune.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Sets a rune in a headless world, hits it or lets time run, then reads its state and the strikes
// recorded as text lines in h.hits. Contacts are made by calling onTriggerEnter2D by hand with a
// collider that is switched off, so a recorded strike answers a call in the test. The pointers in
// Rune lead into the scene held by the HazardWorld, so they are good only while that world lives.
// Times add up from the arming that ends Place.
struct Rune {
    rt::GameObject* root;
    DarkRuneInfo* info;
    DarkRuneAction* action;
};

// Placed as a placer does: activated, set up, armed.
Rune Place(HazardWorld& h, int kind, rt::Vec2 at = kAway) {
    RegisterShieldSourceTemplates();
    rt::GameObject* root = h.Spawn(("Prefabs/Monster/DarkRune" + std::to_string(kind)).c_str(), at);
    auto* info = root->getComponent<DarkRuneInfo>();
    info->stagePositionOverride = MonsterInfo::StagePosition{1, 0, 0, true};
    info->SetMonster(false, false);
    // The 70 comes back as the damage in the recorded lines, such as "player 70 push 4000,0".
    info->darkRuneAction->SetAttack(rt::BigInt(70));
    return {root, info, info->darkRuneAction};
}

struct HitsCase {
    const char* name;
    // 64 bits wide because one row hits with 9'000'000'000, which does not fit in 32.
    std::vector<std::int64_t> hits;
    int health;
    bool alive;
};
// Found by GoogleTest when a case is printed, so a failure shows the row's name instead of its raw
// contents.
void PrintTo(const HitsCase& c, std::ostream* os) { *os << c.name; }

class DarkRuneHits : public ::testing::TestWithParam<HitsCase> {};

// A fresh rune has 5 points, as the row of refused negative hits shows. The strength of a hit does
// not matter: four hits of 3 leave 5 - 4 = 1, not a number below zero.
TEST_P(DarkRuneHits, EveryHitOfZeroOrMoreTakesOnePoint) {
    const HitsCase& c = GetParam();
    HazardWorld h;
    Rune r = Place(h, 1);
    for (std::int64_t d : c.hits) MonsterWorld::PlayerHit(*r.info, d);
    EXPECT_EQ(r.info->curHP, rt::BigInt(c.health));
    EXPECT_EQ(r.info->IsAlive(), c.alive);
}

// The last row sends seven hits at five points: the sixth and seventh must leave curHP at 0
// instead of taking it to -2.
INSTANTIATE_TEST_SUITE_P(Table, DarkRuneHits,
                         ::testing::Values(HitsCase{"five hits of 1 break it", {1, 1, 1, 1, 1}, 0, false},
                                           HitsCase{"five huge hits break it the same", {9'000'000'000, 1, 50, 7, 100000}, 0, false},
                                           HitsCase{"hits of 0 count", {0, 0, 0, 0, 0}, 0, false},
                                           HitsCase{"negative hits do not", {-1, -5, -1, -1, -1}, 5, true},
                                           HitsCase{"four hits leave one point", {3, 3, 3, 3}, 1, true},
                                           HitsCase{"a broken rune takes no more", {1, 1, 1, 1, 1, 1, 1}, 0, false}),
                         test_support::CaseName{});

TEST(DarkRuneBomb, BrokenAtSevenSecondsItNeverExplodes) {
    HazardWorld h;
    Rune r = Place(h, 0);
    rt::GameObject* bomb = r.root->find("Bomb");
    // The fuse runs to 7.1 s, so the rune is broken with 0.1 s left.
    h.mw.RunSeconds(7.0f);
    for (int i = 0; i < 5; ++i) MonsterWorld::PlayerHit(*r.info, 1);
    EXPECT_FALSE(r.action->attackOn);
    EXPECT_TRUE(r.root->find("OffEffect")->activeSelf());
    // At 7.5 s the moment of the blast has passed, and the bomb must still be hidden.
    h.mw.RunSeconds(0.5f);
    EXPECT_FALSE(bomb->activeSelf());
    EXPECT_FALSE(r.action->myCol->enabled());
    // 0.5 + 1.1 = 1.6 s since the break, just past the 1.5 s after which the rune vanishes.
    h.mw.RunSeconds(1.1f);
    EXPECT_FALSE(r.root->activeSelf()) << "gone 1.5 s after breaking";
    EXPECT_TRUE(h.hits.lines.empty());
}

TEST(DarkRuneBomb, LeftAloneItExplodesAtSevenPointOneStrikesOnceAndVanishes) {
    HazardWorld h;
    Rune r = Place(h, 0);
    // One unit to the right of the rune, so a push away from it has a positive x.
    rt::Collider2D* player = h.Touching("PlayerHitBox", kAway + rt::Vec2{1.0f, 0.0f});
    h.mw.RunSeconds(7.05f);
    EXPECT_FALSE(r.root->find("Bomb")->activeSelf());
    EXPECT_FALSE(r.action->myCol->enabled());
    h.mw.RunSeconds(0.1f);
    EXPECT_TRUE(r.root->find("Bomb")->activeSelf());
    EXPECT_TRUE(r.action->myCol->enabled());
    r.action->onTriggerEnter2D(*player);
    // The second contact falls inside the same open window and must add no line.
    r.action->onTriggerEnter2D(*player);
    EXPECT_EQ(h.hits.lines, (std::vector<std::string>{"player 70 push 4000,0 power=1 strong=1"}));
    h.mw.RunSeconds(0.25f);  // 7.4 s: the window is over
    EXPECT_FALSE(r.action->myCol->enabled());
    EXPECT_FALSE(r.info->IsAlive());
    // The clock reads 8.8 s here and 9.0 s after the next step, which brackets the vanishing.
    h.mw.RunSeconds(1.4f);
    EXPECT_TRUE(r.root->activeSelf());
    h.mw.RunSeconds(0.2f);
    EXPECT_FALSE(r.root->activeSelf()) << "1.5 s after the window";
}

TEST(DarkRuneAura, APlayerStandingInAPullRuneIsStruckEveryPointSixSeconds) {
    HazardWorld h;
    Rune r = Place(h, 1);
    rt::Collider2D* player = h.Touching("PlayerHitBox", kAway + rt::Vec2{2.0f, 0.0f});
    std::vector<int> strikeFrames;
    // 150 frames are 2.5 s: strikes fall due near frames 33, 69, 105 and 141, and a fifth near 177
    // is out of reach, hence the four expected.
    for (int f = 1; f <= 150; ++f) {
        h.mw.Frames(1);
        const std::size_t before = h.hits.lines.size();
        r.action->onTriggerEnter2D(*player);  // standing inside: touched on every re-arm
        if (h.hits.lines.size() > before) strikeFrames.push_back(f);
    }
    // 0.55 s, then every 0.6 s (frames of 1/60 s).
    ASSERT_EQ(strikeFrames.size(), 4u);
    // One frame of slack, as a timer may run out just before or just after a frame's step.
    EXPECT_NEAR(strikeFrames[0], 33, 1);
    for (std::size_t i = 1; i < strikeFrames.size(); ++i) EXPECT_NEAR(strikeFrames[i] - strikeFrames[i - 1], 36, 1);
    EXPECT_EQ(h.hits.lines[0], "player 70 push -3200,0 power=1 strong=0") << "pulled toward the rune";
}

TEST(DarkRuneAura, ThePushRunePushesAwayAndAnAllyIsMarkedFrozen) {
    HazardWorld h;
    Rune r = Place(h, 2);
    // The ally stands 3 units below the rune, so being pushed away means a negative y.
    rt::Collider2D* ally = h.Touching("NpcHitBox", kAway + rt::Vec2{0.0f, -3.0f});
    h.mw.RunSeconds(0.6f);
    r.action->onTriggerEnter2D(*ally);
    EXPECT_EQ(h.hits.lines, (std::vector<std::string>{"ally 70 push 0,-3200 frozen=1"}));
}

TEST(DarkRuneAura, ArmedAgainItCannotStrikeAtOnce) {
    HazardWorld h;
    Rune r = Place(h, 1);
    rt::Collider2D* player = h.Touching("PlayerHitBox", kAway + rt::Vec2{2.0f, 0.0f});
    h.mw.RunSeconds(1.0f);
    auto* aura = static_cast<DarkRuneAuraAction*>(r.action);
    // By 1.0 s the 0.55 s wait is over, and no contact has used the strike. Without this check the
    // test could pass on an aura that was never ready.
    ASSERT_TRUE(aura->attackPossible);
    r.info->SetMonster(false, false);
    aura->SetAttack(rt::BigInt(70));
    aura->onTriggerEnter2D(*player);
    EXPECT_TRUE(h.hits.lines.empty());
    h.mw.RunSeconds(0.6f);
    aura->onTriggerEnter2D(*player);
    EXPECT_EQ(h.hits.lines.size(), 1u) << "from 0.55 s after the new arming";
}

}  // namespace
}  // namespace game::test
