// The demon realm's life orb: how much it heals (a table of health, maximum and size), its
// scatter away from the player and up, that it cannot be taken in flight, and that a player
// standing where it lands takes it as the scatter ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

#include "../player/body_test_world.h"
#include "demonrealm/demon_realm_life_orb.h"
#include "effects/effect_manager.h"
#include "platform/physics/rigidbody2d.h"
#include "support/case_name.h"

namespace game {
namespace {

using rt::Vec2;
using test::BodyWorld;

struct HealCase {
    const char* name;
    std::int64_t cur;
    std::int64_t max;
    // A fraction of the maximum health, with 1.0 for all of it; missingShare is the same kind of
    // fraction, taken of the maximum less the current health.
    float maxShare;
    float missingShare;
    std::int64_t heal;
};
void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

class LifeOrbHeal : public ::testing::TestWithParam<HealCase> {};

TEST_P(LifeOrbHeal, HealsItsShareOfTheMaximumAndOfTheMissingHealth) {
    const HealCase& c = GetParam();
    rt::Scene scene;
    DemonRealmLifeOrb* orb = scene.createObject("Orb")->addComponent<DemonRealmLifeOrb>();
    orb->SetLifeOrb(c.maxShare, c.missingShare, false, 1.0f);
    EXPECT_EQ(orb->HealAmount(c.cur, c.max), c.heal);
}

// The amount is not cut to the health that is missing: at full health the small orb still reports
// 2000. A share of 0.2 of 7 is 1.4 and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Table, LifeOrbHeal,
    ::testing::Values(HealCase{"small orb at 30 percent", 3000, 10000, 0.2f, 0.2f, 2000 + 1400},
                      HealCase{"small orb at full health", 10000, 10000, 0.2f, 0.2f, 2000},
                      HealCase{"big orb heals the whole maximum", 1, 10000, 1.0f, 0.0f, 10000},
                      HealCase{"nothing to heal still heals one", 5, 5, 0.0f, 0.0f, 1},
                      HealCase{"fractions round up", 0, 7, 0.2f, 0.0f, 2},
                      HealCase{"beyond 32 bits is not capped", 0, 40'000'000'000LL, 1.0f, 0.0f, 40'000'000'000LL}),
    test_support::CaseName{});

// The orb lies to the player's right, so x must stay positive even at the two outer values of b.
TEST(LifeOrbLaunch, LeavesAwayFromThePlayerAndUpward) {
    const Vec2 player{0.0f, 0.0f};
    const Vec2 orb{2.0f, 0.0f};
    for (float b : {-1.3f, 0.0f, 1.3f}) {
        const Vec2 v = DemonRealmLifeOrb::LaunchVelocity(orb, player, 0.35f, b, 2.4f, 5.2f);
        EXPECT_GT(v.x, 0.0f) << "b " << b;
        // The upward part is 5.2 and the outward speed 2.4, so even an outward push straight down
        // would leave 2.8.
        EXPECT_GT(v.y, 5.2f - 2.4f) << "b " << b;
    }
    // With both at one point there is no direction away from the player. Taking the upward 6 off
    // again must leave a vector of length 2, hence the squared length of 4.
    const Vec2 onPlayer = DemonRealmLifeOrb::LaunchVelocity(player, player, 1.0f, 0.0f, 2.0f, 6.0f);
    EXPECT_NEAR(onPlayer.x * onPlayer.x + (onPlayer.y - 6.0f) * (onPlayer.y - 6.0f), 4.0f, 1e-3f)
        << "on the player it leaves to a random side at its speed";
}

class LifeOrbFlight : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<BodyWorld>();
        w->Build([](BodyWorld& world) { world.scene.createObject("Effects"); });
        w->Frames(2);
        // The tests compare health exactly, so this routine must not run beside the orb's heal.
        w->player->stopRoutine("RecoveryRoutine");
        fx = w->effects;
    }
    // Gives the first active orb of the pool, or null when none is out. That is enough because
    // each test creates just one.
    DemonRealmLifeOrb* Orb() const {
        for (const auto& r : fx->demonRealmLifeOrbs.objects())
            if (r && r->activeSelf()) return r->getComponent<DemonRealmLifeOrb>();
        return nullptr;
    }
    // Moves the transform and the physics body together and stops the body, so that the two agree
    // and no earlier speed carries the player off the spot.
    void PutPlayer(Vec2 at) {
        w->playerObj->transform().setPosition(at);
        if (auto* body = w->playerObj->getComponent<rt::Rigidbody2D>()) {
            body->setPosition(at);
            body->setVelocity({});
        }
    }
    std::unique_ptr<BodyWorld> w;
    EffectManager* fx = nullptr;
};

TEST_F(LifeOrbFlight, FliesAwayAndUpAndCannotBeTakenInFlight) {
    w->SetHealth(400, 1000);
    const Vec2 start = w->Position() + Vec2{0.6f, 0.0f};
    fx->CreateDemonRealmLifeOrb(start, false, 0.2f, 0.2f);
    DemonRealmLifeOrb* orb = Orb();
    ASSERT_NE(orb, nullptr);
    w->Frames(6);
    const Vec2 early = orb->transform().position();
    EXPECT_GT(early.y, start.y) << "it rises first";
    EXPECT_FALSE(orb->Collectable());
    // Puts the player right on the flying orb, so distance cannot be the reason that no heal
    // comes.
    PutPlayer(early);
    w->Frames(3);
    EXPECT_EQ(w->player->GetCurHP(), 400) << "no heal while it flies";
}

// The orb starts six units away, so that it lands untouched and the pickup happens only when the
// player walks in.
TEST_F(LifeOrbFlight, OnceLandedThePlayersHitBoxTakesItOnce) {
    w->SetHealth(300, 1000);
    const Vec2 far = w->Position() + Vec2{6.0f, 0.0f};
    fx->CreateDemonRealmLifeOrb(far, false, 0.2f, 0.2f);
    DemonRealmLifeOrb* orb = Orb();
    ASSERT_NE(orb, nullptr);
    ASSERT_EQ(fx->aliveBallNum, 1);
    w->RunSeconds(0.7f);
    EXPECT_TRUE(orb->Collectable()) << "landed, its trigger open";
    EXPECT_EQ(w->player->GetCurHP(), 300);
    const Vec2 landed = orb->transform().position();
    EXPECT_LT(landed.y, far.y + 2.0f) << "it came down again";
    // The player's hit box, not its feet, over the orb.
    const rt::GameObject* hitBox = w->playerObj->find("HitBox");
    const Vec2 offset = hitBox ? hitBox->transform().position() - w->Position() : Vec2{};
    // Places the hit box 0.6 to the left of the orb, from where the steps below carry it over the
    // trigger.
    PutPlayer(landed - offset - Vec2{0.6f, 0.0f});
    w->Frames(1);
    // The player steps onto it.
    for (int f = 0; f < 12; ++f) {
        // The speed is set again before every frame, so the player's own movement code cannot
        // bring the walk to a halt.
        if (auto* body = w->playerObj->getComponent<rt::Rigidbody2D>()) body->setVelocity({3.0f, 0.0f});
        w->Frames(1);
    }
    // 0.2 x 1000 = 200 for the maximum and 0.2 x 700 = 140 for the missing health.
    EXPECT_EQ(w->player->GetCurHP(), 300 + 200 + 140);
    w->RunSeconds(0.4f);
    EXPECT_FALSE(orb->gameObject().activeSelf()) << "back to the pool after its end wait";
    EXPECT_EQ(fx->aliveBallNum, 0);
    EXPECT_EQ(w->player->GetCurHP(), 640) << "healed once";
}

}  // namespace
}  // namespace game
