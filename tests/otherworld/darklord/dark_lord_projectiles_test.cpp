// The dark lord's projectiles: their contacts as one table (member, tag, touches, armed → hits,
// pushes and whether the shot ends), the spear's flight and its strike along its line, the dark
// ball launched mid-drift and the whirl ball following its target and hurting again every 12
// counts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hazard_test_world.h"
#include "otherworld/creation_object_monster_info.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// The values index the path array in Arm, so their order has to match that array: Spear is 2 and
// picks the third path. A new member needs a path at the same position and a case in the switch.
enum class Member { Ball, Whirl, Spear, Arrow };

// Spawns one projectile at kAway and hands it back as the shared base type, which is enough for
// the contact test to call onTriggerEnter2D and read attackIng. With armed false, SetAttack is
// never called and the projectile stays as its template left it. Only the whirl ball uses follow.
DarkLordProjectile* Arm(HazardWorld& h, Member m, bool armed, rt::Transform* follow) {
    const char* paths[] = {DarkLordBulletScript::kTemplatePath, DarkLordWhirlBall::kTemplatePath,
                           DarkLordSpear::kTemplatePath, DarkLordArrow::kTemplatePath};
    rt::GameObject* obj = h.Spawn(paths[static_cast<int>(m)], kAway);
    const rt::BigInt d(50);
    switch (m) {
        case Member::Ball: {
            auto* p = obj->getComponent<DarkLordBulletScript>();
            if (armed) p->SetAttack(d, {1.0f, 0.0f});
            return p;
        }
        case Member::Whirl: {
            auto* p = obj->getComponent<DarkLordWhirlBall>();
            // The target goes in before SetAttack, armed or not, because a whirl ball attacked
            // without a target switches itself off at once.
            p->SetTargetTransform(follow);
            // The whirl ball takes a number of counts where the other three take a direction. The
            // contact cases run no time, so none of the 40 counts is used up there.
            if (armed) p->SetAttack(d, 40);
            return p;
        }
        case Member::Spear: {
            auto* p = obj->getComponent<DarkLordSpear>();
            if (armed) p->SetAttack(d, {1.0f, 0.0f});
            return p;
        }
        case Member::Arrow: {
            auto* p = obj->getComponent<DarkLordArrow>();
            if (armed) p->SetAttack(d, {1.0f, 0.0f});
            return p;
        }
    }
    // Reached only by a value outside the four members, since each case returns.
    return nullptr;
}

struct ContactCase {
    const char* name;
    Member member;
    const char* tag;
    int touches;   // contacts of the same collider
    bool armed;
    // The exact log lines, in order. An empty list demands that no contact was logged, for a wall
    // as well as for an ignored tag.
    std::vector<std::string> hits;
    // Compared with attackIng only for armed rows, so in an unarmed row this value has no effect.
    bool ends;     // flying no more after the contacts
};
// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class DarkLordContacts : public ::testing::TestWithParam<ContactCase> {};

TEST_P(DarkLordContacts, FollowTheFamilyTable) {
    const ContactCase& c = GetParam();
    RegisterShieldSourceTemplates();
    HazardWorld h;
    // The whirl ball sits on its target at the origin; the touched collider is 2 units right.
    rt::GameObject* target = h.mw.w.scene.createObject("Target");
    target->transform().setPosition(kAway);
    DarkLordProjectile* p = Arm(h, c.member, c.armed, &target->transform());
    // Both the projectile and the target stand at kAway, so a collider 2 units to the right makes
    // the expected pushes point along positive x with no y part.
    rt::Collider2D* col = h.Touching(c.tag, kAway + rt::Vec2{2.0f, 0.0f});
    // The callback is called directly and no time passes between the touches. A second whirl touch
    // therefore falls within the same count, where it may push but not hurt.
    for (int i = 0; i < c.touches; ++i) p->onTriggerEnter2D(*col);
    EXPECT_EQ(h.hits.lines, c.hits);
    // A projectile that was never armed has no flight to end, so only its empty hit list is
    // checked.
    if (c.armed) {
        EXPECT_EQ(!p->attackIng, c.ends);
    }
}

using V = std::vector<std::string>;
// In the whirl rows the first touch deals 50 and the second still logs a line, with 0 for the
// player and -1 for an ally. The spear row sends three touches and expects one line, so there the
// repeats leave no trace at all.
INSTANTIATE_TEST_SUITE_P(
    Table, DarkLordContacts,
    ::testing::Values(
        ContactCase{"ball hurts the player once and ends", Member::Ball, "PlayerHitBox", 2, true,
                    V{"player 50 push 1200,0 power=0 strong=0"}, true},
        ContactCase{"ball hurts an ally and ends", Member::Ball, "NpcHitBox", 1, true, V{"ally 50 push 1200,0 frozen=0"}, true},
        ContactCase{"ball ends at a wall", Member::Ball, "World", 1, true, V{}, true},
        ContactCase{"ball ignores other tags", Member::Ball, "MonsterHitBox", 1, true, V{}, false},
        ContactCase{"whirl hurts then only pushes the player", Member::Whirl, "PlayerHitBox", 2, true,
                    V{"player 50 push 1500,0 power=1 strong=1", "player 0 push 1500,0 power=1 strong=0"}, false},
        ContactCase{"whirl hurts then only pushes an ally", Member::Whirl, "NpcHitBox", 2, true,
                    V{"ally 50 push 1500,0 frozen=0", "ally -1 push 1500,0 frozen=0"}, false},
        ContactCase{"whirl ends at a wall", Member::Whirl, "World", 1, true, V{}, true},
        ContactCase{"spear flies through the player, hurting once", Member::Spear, "PlayerHitBox", 3, true,
                    V{"player 50 push 3000,0 power=1 strong=1"}, false},
        ContactCase{"spear flies through an ally", Member::Spear, "NpcHitBox", 1, true, V{"ally 50 push 3000,0 frozen=0"}, false},
        ContactCase{"spear stops at a wall", Member::Spear, "World", 1, true, V{}, true},
        ContactCase{"arrow stops at the player", Member::Arrow, "PlayerHitBox", 2, true,
                    V{"player 50 push 2000,0 power=1 strong=0"}, true},
        ContactCase{"arrow stops at an ally", Member::Arrow, "NpcHitBox", 1, true, V{"ally 50 push 2000,0 frozen=0"}, true},
        ContactCase{"arrow ignores walls", Member::Arrow, "World", 1, true, V{}, false},
        ContactCase{"arrow ignores everything while not flying", Member::Arrow, "PlayerHitBox", 1, false, V{}, false}),
    test_support::CaseName{});

// The checks fall at 0.4, 0.7, 2.1, 2.3 and 3.4 seconds after SetAttack. With the flight ending at
// 2.2 s after 1.6 s, the launch comes at about 0.6 s, between the first two checks.
TEST(DarkLordSpearFlight, DrawsBackThenFliesForOnePointSixSeconds) {
    RegisterShieldSourceTemplates();
    HazardWorld h;
    rt::GameObject* obj = h.Spawn(DarkLordSpear::kTemplatePath, kAway);
    auto* spear = obj->getComponent<DarkLordSpear>();
    spear->SetAttack(rt::BigInt(10), {1.0f, 0.0f});
    EXPECT_FALSE(spear->myCol->enabled()) << "harmless while drawing back";
    h.mw.RunSeconds(0.4f);
    // The aim is along positive x, so a negative x velocity shows the spear pulling away from its
    // aim before the launch.
    EXPECT_LT(spear->rig->velocity().x, 0.0f);
    h.mw.RunSeconds(0.3f);
    EXPECT_TRUE(spear->myCol->enabled());
    EXPECT_NEAR(spear->rig->velocity().x, 50.0f, 1e-3f);
    h.mw.RunSeconds(1.4f);
    EXPECT_TRUE(spear->attackIng) << "still flying at 2.1 s";
    h.mw.RunSeconds(0.2f);
    EXPECT_FALSE(spear->attackIng) << "the flight ends at 2.2 s";
    // The spear stops dead when the flight ends but stays out of the pool for another second, so a
    // stopped spear is not yet a free one.
    EXPECT_EQ(spear->rig->velocity().length(), 0.0f);
    h.mw.RunSeconds(1.1f);
    EXPECT_TRUE(spear->IsInactive()) << "back in the pool a second later";
}

// A body of the player's tag that the physics touches: a small trigger box on a dynamic body
// without gravity, standing still.
rt::GameObject* StandingPlayerBox(HazardWorld& h, rt::Vec2 at, const std::string& name) {
    // The batch spans everything from creation to the last setter, so the tag, body type and
    // trigger size are all in place when it closes.
    rt::Scene& scene = h.mw.w.scene;
    scene.beginBatch();
    rt::GameObject* box = scene.createObject(name);
    box->setTag("PlayerHitBox");
    box->transform().setPosition(at);
    auto* body = box->addComponent<rt::Rigidbody2D>();
    body->setBodyType(rt::BodyType::Dynamic);
    body->setGravityScale(0.0f);
    auto* col = box->addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({0.2f, 0.2f});
    scene.endBatch();
    return box;
}

TEST(DarkLordSpearFlight, StrikesAlongItsFlightNotAcrossIt) {
    RegisterShieldSourceTemplates();
    HazardWorld h;
    // Aimed to the right, turned as the spear waves turn it (the aim's angle less 90 degrees).
    rt::GameObject* obj = h.Spawn(DarkLordSpear::kTemplatePath, kAway);
    obj->transform().setLocalRotation(-90.0f);
    auto* spear = obj->getComponent<DarkLordSpear>();
    // The box is 0.2 wide, so it covers 0.5 to 0.7 units above the flight line. A spear collider
    // lying across the line would reach it, and would do so before the box at 12 units.
    StandingPlayerBox(h, kAway + rt::Vec2{6.0f, 0.6f}, "BesideTheLine");
    StandingPlayerBox(h, kAway + rt::Vec2{12.0f, 0.0f}, "OnTheLine");
    spear->SetAttack(rt::BigInt(10), {1.0f, 0.0f});
    // About 0.6 s of this is flight, and at 50 units a second that is some 30 units, well past
    // both boxes. Here the hits come from the physics, not from a direct callback.
    h.mw.RunSeconds(1.2f);
    EXPECT_EQ(h.hits.lines, (std::vector<std::string>{"player 10 push 3000,0 power=1 strong=1"}))
        << "only the body on its line is struck";
}

TEST(DarkLordBallDrift, ABallArmedMidDriftLaunchesFromWhereItIs) {
    RegisterShieldSourceTemplates();
    HazardWorld h;
    rt::GameObject* obj = h.Spawn(DarkLordBulletScript::kTemplatePath, kAway);
    auto* ball = obj->getComponent<DarkLordBulletScript>();
    ball->SetMoveAndWaiting({1.0f, 0.0f});
    EXPECT_FALSE(ball->myCol->enabled()) << "drifting harmless";
    h.mw.RunSeconds(0.05f);
    ASSERT_TRUE(ball->moving);
    // Taken before the attack, as the reference for where the drift must stop.
    const float x = obj->transform().position().x;
    EXPECT_GT(x, kAway.x);
    // The drift runs along x and the shot along y, so movement left over from the drift would show
    // up in x alone.
    ball->SetAttack(rt::BigInt(10), {0.0f, 1.0f});
    EXPECT_FALSE(ball->moving);
    h.mw.RunSeconds(0.5f);
    EXPECT_NEAR(obj->transform().position().x, x, 0.05f) << "the drift is over";
    // More than 5 units in half a second needs an average above 10 units a second, so a ball that
    // merely crept upwards would fail.
    EXPECT_GT(obj->transform().position().y, kAway.y + 5.0f);
    EXPECT_TRUE(ball->myCol->enabled());
}

TEST(DarkLordWhirl, FollowsItsTargetAndHurtsAgainEveryTwelveCounts) {
    RegisterShieldSourceTemplates();
    HazardWorld h;
    rt::GameObject* target = h.mw.w.scene.createObject("HitBox");
    target->transform().setPosition(kAway);
    // Spawned without a position of its own; the later check expects it exactly on the target, so
    // the place comes from following.
    rt::GameObject* obj = h.Spawn(DarkLordWhirlBall::kTemplatePath);
    auto* whirl = obj->getComponent<DarkLordWhirlBall>();
    whirl->SetTargetTransform(&target->transform());
    whirl->SetAttack(rt::BigInt(30), 40);
    rt::Collider2D* player = h.Touching("PlayerHitBox", kAway + rt::Vec2{1.0f, 0.0f});
    whirl->onTriggerEnter2D(*player);
    target->transform().setPosition(kAway + rt::Vec2{4.0f, 3.0f});  // the boss teleports
    h.mw.RunSeconds(0.1f);
    EXPECT_EQ(obj->transform().position(), (kAway + rt::Vec2{4.0f, 3.0f}));
    // This touch comes 0.1 s after the first, inside the twelve counts, so it must push without
    // hurting.
    whirl->onTriggerEnter2D(*player);
    h.mw.RunSeconds(0.42f);  // past 24 fixed steps: 12 counts
    whirl->onTriggerEnter2D(*player);
    ASSERT_EQ(h.hits.lines.size(), 3u);
    // rfind with position 0 tests for a prefix. The space after the number keeps 30 from matching
    // 300, and the push is left open because it depends on where the ball stands.
    EXPECT_EQ(h.hits.lines[0].rfind("player 30 ", 0), 0u);
    EXPECT_EQ(h.hits.lines[1].rfind("player 0 ", 0), 0u) << "pushed only between";
    EXPECT_EQ(h.hits.lines[2].rfind("player 30 ", 0), 0u) << "hurt again after twelve counts";
    h.mw.RunSeconds(1.9f);
    // The checks here fall at 2.42 s and 2.72 s after the attack, on either side of the ball's
    // return to the pool.
    EXPECT_FALSE(whirl->IsInactive());
    h.mw.RunSeconds(0.3f);
    EXPECT_TRUE(whirl->IsInactive()) << "40 counts are 80 fixed steps, then the shrink and 0.7 s";
}

TEST(DarkLordWhirl, WithoutATargetItSwitchesItselfOff) {
    RegisterShieldSourceTemplates();
    HazardWorld h;
    rt::GameObject* obj = h.Spawn(DarkLordWhirlBall::kTemplatePath);
    obj->getComponent<DarkLordWhirlBall>()->SetAttack(rt::BigInt(30), 10);
    // No time has run, so the switch-off happens inside SetAttack itself.
    EXPECT_FALSE(obj->activeSelf());
}

}  // namespace
}  // namespace game::test
