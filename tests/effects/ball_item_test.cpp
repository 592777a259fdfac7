// Currency balls, heal balls and life orbs: the ball cap of the effect manager and the stage-end
// payout, the flight (throw, pull, treasure bob), collection by the player's hit box, the live
// count, and the life orb's set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "../player/body_test_world.h"
#include "demonrealm/demon_realm_life_orb.h"
#include "effects/ball_item.h"
#include "effects/heal_ball.h"
#include "items/equipment_option_items.h"
#include "items/inventory_manager.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::Vec2;
using Sound = SoundEffectManager::CurrencySound;

// The game time of one step of Frames(1), used to turn frame counts into seconds.
constexpr float kBallItemFrame = 1.0f / 60.0f;

// The fixture keeps one world per test. The pools and the live count belong to its effect manager,
// and fx is only a shortcut to that, valid as long as w is.
class BallTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<BodyWorld>();
        w->Build([this](BodyWorld& world) {
            // The currency pools put their balls under this object and the heal balls are
            // instantiated under it, so it has to be there when the world is built.
            world.scene.createObject("Effects");
            world.gameManager->addComponent<InventoryManager>();
        });
        w->Frames(2);
        fx = w->effects;
    }

    // The last active object of `pool` with a component T.
    template <class T>
    T* LastActive(const rt::ObjectPool& pool) const {
        // The search runs from the back and skips empty entries. It gives null when nothing is
        // active, which the cap cases for orbs use as proof that none was made.
        const auto& objs = pool.objects();
        for (auto it = objs.rbegin(); it != objs.rend(); ++it)
            if (*it && (*it)->activeSelf()) return (*it)->getComponent<T>();
        return nullptr;
    }

    // The player's own regeneration stays out of the health a test expects.
    void StopRegeneration() { w->player->stopRoutine("RecoveryRoutine"); }

    rt::Collider2D* PlayerHitBox() const {
        rt::GameObject* hb = w->playerObj->find("HitBox");
        return hb ? hb->getComponent<rt::Collider2D>() : nullptr;
    }

    // A total of 0 leaves the ring slot alone. The assertion makes sure that the worn ring really
    // yields the total the case is about, before any ball is asked for.
    void SetGoldExplosionOption(int total) {
        if (total != 0)
            test::Wear(*w->equipment, test::RingWith(ItemInfo::ItemOption::GoldExplosion, total),
                       EquipmentManager::EquipmentSlot::Ring0);
        ASSERT_EQ(w->equipment->GetGoldExplosion(), total);
    }

    // Frames until `obj` goes inactive (at most `seconds`); each frame checks that nothing was
    // paid while it still flew. The game time it took, or -1.
    float FlyUntilGone(const rt::GameObject& obj, const rt::BigInt& goldBefore, std::int32_t zirlBefore,
                       float seconds = 3.0f) {
        // The limit is counted in frames: the default 3 s allow 180 of them.
        for (int frame = 1; frame <= static_cast<int>(seconds * 60.0f); ++frame) {
            w->Frames(1);
            if (!obj.activeSelf()) return static_cast<float>(frame) * kBallItemFrame;
            const BallItem* ball = obj.getComponent<BallItem>();
            // The amount is paid at the contact, but the object stays active until its burst is
            // over. The check therefore stops once collection has started; otherwise the burst
            // frames would report a correct payment as too early.
            if (ball && !ball->collectionStarted) {
                EXPECT_EQ(w->player->GetHaveGolds(), goldBefore) << "paid before arriving, frame " << frame;
                EXPECT_EQ(w->player->GetHaveZirls(), zirlBefore) << "paid before arriving, frame " << frame;
            }
        }
        return -1.0f;
    }

    std::unique_ptr<BodyWorld> w;
    EffectManager* fx = nullptr;
};

TEST_F(BallTest, PoolsAreFilledBeforeTheFirstFrameUnderEffectsAndGrowByOne) {
    ASSERT_EQ(fx->goldBalls.size(), static_cast<std::size_t>(EffectManager::kCurrencyBallPoolSize));
    EXPECT_EQ(fx->zirlBalls.size(), static_cast<std::size_t>(EffectManager::kCurrencyBallPoolSize));
    EXPECT_EQ(fx->demonRealmLifeOrbs.size(), static_cast<std::size_t>(EffectManager::kLifeOrbPoolSize));
    rt::GameObject* first = fx->goldBalls.objects()[0].get();
    EXPECT_EQ(first->parent(), w->scene.find("Effects"));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->getComponent<BallItem>()->type, BallItem::kGold);
    EXPECT_EQ(fx->zirlBalls.objects()[0]->getComponent<BallItem>()->type, BallItem::kZirl);
    EXPECT_NE(first->find(BallItem::kBurstChild), nullptr);
    EXPECT_NE(first->find(BallItem::kGlowChild), nullptr);
    EXPECT_NE(fx->demonRealmLifeOrbs.objects()[0]->getComponent<DemonRealmLifeOrb>(), nullptr);

    w->random.setFallback(0.99);  // the draw from {0, 1} above 16 alive gives 1: every ball shows
    // No frame runs inside the loop, so no ball can return to the pool. The request after the last
    // pooled ball finds all of them in use and must add exactly one. A draw of 0 would pay a ball
    // instead of showing it and leave the pool short of that point.
    const Vec2 far = w->Position() + Vec2{30.0f, 0.0f};
    for (int i = 0; i < EffectManager::kCurrencyBallPoolSize + 1; ++i)
        fx->CreateGoldBall(far.x, far.y, 0.0f, rt::BigInt(1), false);
    EXPECT_EQ(fx->goldBalls.size(), static_cast<std::size_t>(EffectManager::kCurrencyBallPoolSize + 1));
}

// Both currencies are compared in each case, so the column of the other one is 0 and catches a
// payment into the wrong purse.
struct PayCase {
    const char* name;
    bool zirl;
    bool treasure;
    Vec2 from;  // from the player; a treasure ball within 2.9 units homes
    std::int64_t amount;
    std::int64_t goldPaid;  // with the player's gold multiplier of 1.5
    std::int32_t zirlPaid;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Failures then show the case name in place of raw bytes.
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

// Adding the parameter interface here leaves BallTest a plain fixture that the TEST_F tests can
// share.
class BallPayment : public BallTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(BallPayment, PaysOnceWithItsSoundWhenItReachesThePlayer) {
    const PayCase& c = GetParam();
    // The multiplier applies to gold only: 40 becomes 60, while 7 Zirl stay 7.
    w->player->mulGold = 1.5;
    const rt::BigInt gold = w->player->GetHaveGolds();
    const std::int32_t zirl = w->player->GetHaveZirls();
    const Vec2 from = w->Position() + c.from;
    if (c.zirl) fx->CreateZirlBall(from, static_cast<std::int32_t>(c.amount), c.treasure);
    else fx->CreateGoldBall(from.x, from.y, 0.0f, rt::BigInt(c.amount), c.treasure);

    BallItem* ball = LastActive<BallItem>(c.zirl ? fx->zirlBalls : fx->goldBalls);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(fx->aliveBallNum, 1);
    const float took = FlyUntilGone(ball->gameObject(), gold, zirl);
    ASSERT_GT(took, 0.0f) << "the ball never arrived";
    // The object goes inactive only after the burst, so the time measured covers the delay before
    // the first pull, the flight and the whole burst.
    EXPECT_GT(took, BallItem::kFirstPullDelay + BallItem::kBurstSeconds) << "it flies, then bursts";
    EXPECT_EQ(w->player->GetHaveGolds(), gold + rt::BigInt(c.goldPaid));
    EXPECT_EQ(w->player->GetHaveZirls(), zirl + c.zirlPaid);
    EXPECT_EQ(w->sounds->Played(c.zirl ? Sound::Zirl : Sound::Gold), 1);
    EXPECT_EQ(w->sounds->Played(c.zirl ? Sound::Gold : Sound::Zirl), 0);
    EXPECT_EQ(fx->aliveBallNum, 0);
    EXPECT_TRUE(ball->properEnd);

    // A further second gives a late pull or contact the chance to pay again.
    w->RunSeconds(1.0f);
    EXPECT_EQ(w->player->GetHaveGolds(), gold + rt::BigInt(c.goldPaid)) << "paid once";
    EXPECT_EQ(w->player->GetHaveZirls(), zirl + c.zirlPaid);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BallPayment,
    ::testing::Values(PayCase{"monster gold with the gold bonus", false, false, {3.0f, 1.0f}, 40, 60, 0},
                      PayCase{"treasure gold near the player also with the bonus", false, true, {2.0f, 1.0f}, 40, 60, 0},
                      PayCase{"Zirl as it is", true, false, {3.0f, 1.0f}, 7, 0, 7},
                      PayCase{"treasure Zirl near the player", true, true, {-1.5f, 1.5f}, 9, 0, 9}),
    test_support::CaseName{});

// One request with `alive` balls already alive, then the stage end.
struct CapCase {
    const char* name;
    // For gold the count alive decides: up to 16 it is shown without a draw, from 17 to 60 a draw
    // of 0 pays at once and a draw of 1 shows it, and from 61 on it is paid at once. Zirl makes no
    // draw and is shown up to 60.
    bool zirl;
    int alive;
    bool treasure;
    int goldExplosion;  // the worn option's total
    int draw;           // the next draw from {0, 1} (-1: none queued)
    bool shown;         // a ball flies
    bool paidAtOnce;    // the amount is paid with the request
    bool exploded;      // the request became a gold explosion: nothing shown or paid, ever
};
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class BallCap : public BallTest, public ::testing::WithParamInterface<CapCase> {};

// The checks come in two rounds: what the request does at once, before any frame runs, and what
// has been paid after the stage end. A ball still flying is paid only in the second round.
TEST_P(BallCap, ShowsPaysOrExplodesAndTheStageEndPaysEveryFlyingBall) {
    const CapCase& c = GetParam();
    w->player->mulGold = 2.0;
    SetGoldExplosionOption(c.goldExplosion);
    // The count is set by hand and no such balls exist, so the pool holds at most the one ball
    // asked for, and whatever is paid comes from this request.
    fx->aliveBallNum = c.alive;
    // A draw of 0 queued where none may be made would pay a ball that should show.
    if (c.draw >= 0) w->random.pushInt(c.draw);
    const Vec2 far = w->Position() + Vec2{20.0f, 0.0f};  // out of reach until the stage end
    const std::int64_t amount = 30;
    // Gold is doubled and Zirl is not, so 30 becomes 60 for gold and stays 30 for Zirl, whether
    // paid at once or at the stage end.
    const std::int64_t due = c.zirl ? amount : amount * 2;
    // Wrapping the Zirl count in a BigInt lets one set of checks serve both currencies.
    auto paid = [&] {
        return c.zirl ? rt::BigInt(w->player->GetHaveZirls()) : w->player->GetHaveGolds();
    };
    const Sound sound = c.zirl ? Sound::Zirl : Sound::Gold;

    if (c.zirl) fx->CreateZirlBall(far, static_cast<std::int32_t>(amount), c.treasure);
    else fx->CreateGoldBall(far.x, far.y, 0.0f, rt::BigInt(amount), c.treasure);
    rt::ObjectPool& pool = c.zirl ? fx->zirlBalls : fx->goldBalls;
    EXPECT_EQ(pool.activeCount(), c.shown ? 1u : 0u);
    EXPECT_EQ(fx->goldExplosions.pool.activeCount(), c.exploded ? 1u : 0u);
    EXPECT_EQ(fx->aliveBallNum, c.alive + (c.shown ? 1 : 0));
    // An amount paid at once also plays its currency sound at once; a shown or exploded ball is
    // silent so far.
    EXPECT_EQ(paid(), rt::BigInt(c.paidAtOnce ? due : 0));
    EXPECT_EQ(w->sounds->Played(sound), c.paidAtOnce ? 1 : 0);
    // The queued draw must still be there. Drawing without using the result would leave the
    // payment right but shift the later random numbers.
    if (c.alive > EffectManager::kMaxAliveBalls && c.draw >= 0) {
        EXPECT_EQ(w->random.remaining(), 1u) << "no draw over the cap";
    }

    // Half a second is past the first pull at 0.15 s, so the stage end meets a ball in full
    // flight, still far from the player.
    w->RunSeconds(0.5f);
    fx->AllDisableEffectsWithStageEnd();
    EXPECT_EQ(fx->aliveBallNum, 0);
    EXPECT_EQ(pool.activeCount(), 0u);
    EXPECT_EQ(paid(), rt::BigInt(c.exploded ? 0 : due)) << "every amount but an exploded one is paid once";
    // One sound in total, from the request or from the stage end. An exploded request has none.
    EXPECT_EQ(w->sounds->Played(sound), c.exploded ? 0 : 1);
    w->RunSeconds(1.0f);
    EXPECT_EQ(paid(), rt::BigInt(c.exploded ? 0 : due));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BallCap,
    ::testing::Values(
        //      name                                          zirl  alive treas expl draw  shown  atOnce explode
        CapCase{"16 alive: shown without a draw", false, 16, false, 0, 0, true, false, false},
        CapCase{"17 alive and a draw of 0: paid at once", false, 17, false, 0, 0, false, true, false},
        CapCase{"17 alive and a draw of 1: shown", false, 17, false, 0, 1, true, false, false},
        CapCase{"60 alive and a draw of 1: shown", false, 60, false, 0, 1, true, false, false},
        CapCase{"61 alive: paid at once without a draw", false, 61, false, 0, 1, false, true, false},
        CapCase{"treasure at 17 alive is thinned too", false, 17, true, 0, 0, false, true, false},
        CapCase{"treasure over the cap: paid at once", false, 61, true, 0, -1, false, true, false},
        CapCase{"treasure shown with the gold-explosion option", false, 0, true, 1, -1, true, false, false},
        CapCase{"monster gold with the option: an explosion", false, 0, false, 1, -1, false, false, true},
        CapCase{"the option wins over the cap", false, 61, false, 2, -1, false, false, true},
        CapCase{"Zirl at 60 alive: shown without a draw", true, 60, false, 0, 0, true, false, false},
        CapCase{"Zirl at 61 alive: paid at once", true, 61, false, 0, -1, false, true, false},
        CapCase{"Zirl ignores the gold-explosion option", true, 0, false, 1, -1, true, false, false}),
    test_support::CaseName{});

TEST_F(BallTest, BallSwitchedOffInFlightPaysNothingAndNoLongerCounts) {
    const Vec2 from = w->Position() + Vec2{4.0f, 0.0f};
    // Of these three requests only the first makes a ball: an amount of 0 and a negative one must
    // leave the count as it is.
    fx->CreateGoldBall(from.x, from.y, 0.0f, rt::BigInt(25), false);
    fx->CreateGoldBall(from.x, from.y, 0.0f, rt::BigInt(0), false);  // nothing to pay: no ball
    fx->CreateZirlBall(from, -4, false);
    ASSERT_EQ(fx->aliveBallNum, 1);
    // Three frames are 0.05 s, so the ball is still on its way out and has not been pulled.
    w->Frames(3);
    // Switching the object off bypasses collection. The count must still go down, or lost balls
    // would slowly use up the cap, but nothing may be paid.
    LastActive<BallItem>(fx->goldBalls)->gameObject().setActive(false);
    EXPECT_EQ(fx->aliveBallNum, 0);
    w->RunSeconds(2.0f);
    EXPECT_EQ(w->player->GetHaveGolds(), rt::BigInt(0));
    EXPECT_EQ(w->player->GetHaveZirls(), 0);
}

// The pull: the collider is off and the ball moves away until the first pull at 0.15 s of
// strength 100; the strength then grows by 25 every 0.04 s and the 20th pull (0.91 s) and every
// later one has 575.
TEST_F(BallTest, PullStrengthTimeline) {
    const Vec2 from = w->Position() + Vec2{40.0f, 0.0f};  // too far to arrive within the test
    fx->CreateGoldBall(from.x, from.y, 0.0f, rt::BigInt(5), false);
    BallItem* ball = LastActive<BallItem>(fx->goldBalls);
    ASSERT_NE(ball, nullptr);
    const rt::Collider2D* col = ball->getComponent<rt::Collider2D>();

    // Times of the pulls: each pull raises the strength for the next while it is below 551.
    std::vector<float> pulls;
    std::vector<float> strengthsAfter;
    float distanceAtFirstPull = 0.0f;
    // The pulls are not visible from outside, so a change of plusValue between two frames stands
    // for one. This works only while the strength still grows.
    float previous = ball->plusValue;
    EXPECT_EQ(previous, 100.0f);
    // 72 frames are 1.2 s, well past the 20th pull at 0.91 s, so a strength that kept rising
    // beyond 575 would be noticed.
    for (int frame = 1; frame <= 72; ++frame) {
        w->Frames(1);
        const float t = static_cast<float>(frame) * kBallItemFrame;
        if (ball->plusValue != previous) {
            pulls.push_back(t);
            strengthsAfter.push_back(ball->plusValue);
            previous = ball->plusValue;
            if (pulls.size() == 1) distanceAtFirstPull = (ball->transform().position() - w->Position()).length();
        }
        // The first pull falls on frame 9 (0.15 s times 60). Frames up to 8 must have the collider
        // off and frames from 11 on must have it on; 9 and 10 are left open, as rounding may move
        // the pull by a frame.
        if (t < 0.15f - 0.5f * kBallItemFrame) {
            EXPECT_FALSE(col->enabled()) << "collider on before the first pull, t " << t;
        } else if (t > 0.15f + 1.5f * kBallItemFrame) {
            EXPECT_TRUE(col->enabled()) << "t " << t;
        }
    }
    // The rise from 100 to 575 in steps of 25 takes 475 / 25 = 19 pulls. The 20th leaves the
    // strength unchanged and so does not appear in the list.
    ASSERT_EQ(pulls.size(), 19u) << "19 rises take it from 100 to 575";
    EXPECT_NEAR(pulls.front(), 0.15f, 1.01f * kBallItemFrame);
    for (std::size_t k = 0; k < pulls.size(); ++k) {
        EXPECT_FLOAT_EQ(strengthsAfter[k], 100.0f + 25.0f * static_cast<float>(k + 1));
        // A pull is noticed only at the end of a frame, and 0.04 s are 2.4 frames, so its time may
        // be off by one frame. The error must not add up: the 19th is still expected near 0.15 +
        // 18 * 0.04 = 0.87 s.
        EXPECT_NEAR(pulls[k], 0.15f + 0.04f * static_cast<float>(k), 1.01f * kBallItemFrame) << "pull " << k + 1;
    }
    // The 19th pull left 575 for the 20th (0.91 s) and every later pull.
    EXPECT_EQ(ball->plusValue, 575.0f);
    EXPECT_GT(distanceAtFirstPull, 40.0f) << "thrown away from the player first";
    EXPECT_LT((ball->transform().position() - w->Position()).length(), 40.0f) << "then pulled in";
}

TEST_F(BallTest, FarTreasureBallBobsInPlaceAndIsTakenByWalkingIntoIt) {
    // At 4 units the ball is beyond the 2.9 within which treasure homes, so it has to stay where
    // it landed.
    const Vec2 at = w->Position() + Vec2{4.0f, 0.0f};
    fx->CreateGoldBall(at.x, at.y, 0.0f, rt::BigInt(12), true);
    BallItem* ball = LastActive<BallItem>(fx->goldBalls);
    ASSERT_NE(ball, nullptr);
    w->RunSeconds(0.4f);  // popped up, now bobbing
    const Vec2 rest = ball->transform().position();
    float lowest = rest.y, highest = rest.y;
    // Three seconds are watched. The x position must hold still while y moves between its lowest
    // and highest point, which separates bobbing from a slow drift towards the player.
    for (int frame = 0; frame < 180; ++frame) {
        w->Frames(1);
        const Vec2 p = ball->transform().position();
        EXPECT_NEAR(p.x, rest.x, 1e-3f) << "frame " << frame;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_GT(highest - lowest, 0.02f) << "it bobs";
    EXPECT_LT(highest - lowest, 0.5f) << "in place";
    EXPECT_EQ(ball->plusValue, BallItem::kPullStart) << "never homing";
    EXPECT_TRUE(ball->gameObject().activeSelf());
    EXPECT_EQ(w->player->GetHaveGolds(), rt::BigInt(0));

    // The player steps onto it between two range checks: its contact takes it.
    w->playerObj->getComponent<rt::Rigidbody2D>()->setPosition(ball->transform().position());
    // The frames give the physics step time to report the contact. That plusValue still has its
    // starting value afterwards shows that no pull took part.
    w->Frames(2);
    EXPECT_TRUE(ball->collectionStarted);
    EXPECT_EQ(w->player->GetHaveGolds(), rt::BigInt(12));
    EXPECT_EQ(ball->plusValue, BallItem::kPullStart) << "taken without homing";
}

TEST_F(BallTest, SecondContactDuringTheBurstPaysNothingAndStartsNothing) {
    const Vec2 at = w->Position() + Vec2{1.0f, 0.0f};
    fx->CreateGoldBall(at.x, at.y, 0.0f, rt::BigInt(10), false);
    BallItem* ball = LastActive<BallItem>(fx->goldBalls);
    ASSERT_NE(ball, nullptr);
    rt::GameObject* burst = ball->gameObject().find(BallItem::kBurstChild);
    EXPECT_FALSE(burst->activeSelf()) << "hidden while it flies";
    // The loop gives up after 120 frames, so a ball that never arrives fails at the assertion
    // below and does not hang the test.
    int frames = 0;
    while (!ball->collectionStarted && frames++ < 120) w->Frames(1);
    ASSERT_TRUE(ball->collectionStarted);
    EXPECT_EQ(w->player->GetHaveGolds(), rt::BigInt(10));
    // The count drops when the burst starts and not when the object goes inactive, so a ball on
    // its last effect no longer takes a place under the cap.
    EXPECT_EQ(fx->aliveBallNum, 0) << "the burst starts the end";
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_FALSE(ball->getComponent<rt::Collider2D>()->enabled());

    w->RunSeconds(0.3f);
    // A count of 5 makes a second decrease visible as 4; left at 0, it could be hidden by a lower
    // limit.
    fx->aliveBallNum = 5;
    // The collider is off during the burst, so the contact is delivered by calling the handler
    // directly.
    ball->onTriggerEnter2D(*PlayerHitBox());
    EXPECT_EQ(w->player->GetHaveGolds(), rt::BigInt(10));
    EXPECT_EQ(w->sounds->Played(Sound::Gold), 1);
    EXPECT_EQ(fx->aliveBallNum, 5);
    w->RunSeconds(0.4f);  // 0.7 s after the contact: the first burst's end, not a new one's
    EXPECT_FALSE(ball->gameObject().activeSelf());
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_TRUE(ball->properEnd);
    EXPECT_EQ(fx->aliveBallNum, 5);
}

// The want columns hold the shares and the scale after defaults are applied. They have no meaning
// when made is false.
struct OrbCase {
    const char* name;
    int alive;
    bool big;
    float maxHpPer;
    float missingHpPer;
    bool made;
    float wantMax;
    float wantMissing;
    float wantScale;
};
void PrintTo(const OrbCase& c, std::ostream* os) { *os << c.name; }

class LifeOrb : public BallTest, public ::testing::WithParamInterface<OrbCase> {};

TEST_P(LifeOrb, TakesTheDefaultsOfItsSizeForNegativeShares) {
    const OrbCase& c = GetParam();
    fx->aliveBallNum = c.alive;
    const Vec2 far = w->Position() + Vec2{20.0f, 0.0f};
    // A negative share asks for the default of the size: 1.0 of the maximum and 0 of the missing
    // health for a big orb, 0.2 and 0.2 for a small one. The scale is 2 or 1.
    fx->CreateDemonRealmLifeOrb(far, c.big, c.maxHpPer, c.missingHpPer);
    DemonRealmLifeOrb* orb = LastActive<DemonRealmLifeOrb>(fx->demonRealmLifeOrbs);
    // The limit is the same as for the currency balls, 60 alive still allowing one more. Beyond it
    // there is no orb to look at, so the case ends here.
    if (!c.made) {
        EXPECT_EQ(orb, nullptr);
        EXPECT_EQ(fx->aliveBallNum, c.alive);
        return;
    }
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(fx->aliveBallNum, c.alive + 1);
    EXPECT_FLOAT_EQ(orb->maxHpPer, c.wantMax);
    EXPECT_FLOAT_EQ(orb->missingHpPer, c.wantMissing);
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, c.wantScale);
    EXPECT_TRUE(orb->countedAlive);
    EXPECT_EQ(orb->transform().position(), far);
}

INSTANTIATE_TEST_SUITE_P(Table, LifeOrb,
                         ::testing::Values(OrbCase{"big with both negative", 0, true, -1.0f, -0.5f, true, 1.0f, 0.0f, 2.0f},
                                           OrbCase{"small with both negative", 0, false, -1.0f, -1.0f, true, 0.2f, 0.2f, 1.0f},
                                           OrbCase{"given shares are kept", 60, true, 0.5f, 0.3f, true, 0.5f, 0.3f, 2.0f},
                                           OrbCase{"61 alive: no orb", 61, true, -1.0f, -1.0f, false, 0, 0, 0}),
                         test_support::CaseName{});

// A bare scene without player or effect manager is enough, as these calls only set and read the
// orb's own values.
TEST(LifeOrbSetUp, ClampsScaleAndShares) {
    rt::Scene scene;
    DemonRealmLifeOrb* orb = scene.createObject("Orb")->addComponent<DemonRealmLifeOrb>();
    // Negative shares passed straight to the orb become 0; the defaults by size are applied
    // earlier, by the effect manager. A scale of 0.01 is raised to the minimum.
    orb->SetLifeOrb(-0.3f, -2.0f, false, 0.01f);
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, DemonRealmLifeOrb::kMinScale);
    EXPECT_EQ(orb->maxHpPer, 0.0f);
    EXPECT_EQ(orb->missingHpPer, 0.0f);
    EXPECT_FALSE(orb->countedAlive);
    orb->SetLifeOrb(0.1f, 0.5f, true, 1.0f);
    // The arguments are the current and the maximum health.
    EXPECT_EQ(orb->HealAmount(400, 1000), 100 + 300) << "a tenth of 1000 and half of the missing 600";
    // At full health nothing is missing, so only the tenth of the maximum remains. The result is
    // still 100, so the amount is not capped here.
    EXPECT_EQ(orb->HealAmount(1000, 1000), 100);
}

TEST_F(BallTest, TheStageEndTakesLifeOrbsWithoutHealing) {
    // With 600 points missing and an orb worth the whole maximum, any healing at all would show in
    // the health.
    w->SetHealth(400, 1000);
    StopRegeneration();
    fx->CreateDemonRealmLifeOrb(w->Position() + Vec2{20.0f, 0.0f}, true, -1.0f, -1.0f);
    ASSERT_EQ(fx->aliveBallNum, 1);
    fx->AllDisableEffectsWithStageEnd();
    EXPECT_EQ(fx->demonRealmLifeOrbs.activeCount(), 0u);
    EXPECT_EQ(w->player->GetCurHP(), 400);
    EXPECT_EQ(fx->aliveBallNum, 0);
}

// A share is taken of the maximum, not of the missing health: 0.2 of 1000 adds 200, so 500 becomes
// 700, and 900 stops at 1000. The smallest share comes to half a point and restores nothing.
struct HealCase {
    const char* name;
    float share;
    std::int64_t hpBefore;
    std::int64_t hpAfter;  // of 1000
};
void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

class HealBallFlight : public BallTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealBallFlight, RestoresItsShareOnceAndCountsItselfAlive) {
    const HealCase& c = GetParam();
    w->SetHealth(c.hpBefore, 1000);
    StopRegeneration();
    // Starting from 3 lets the test see the count go up to 4 and back down to 3, and tells that
    // apart from a reset to 0.
    fx->aliveBallNum = 3;
    // The ball is made from its template, without the effect manager, so it has to enter itself
    // into the count, which it does in SetBall.
    rt::GameObject* obj = w->scene.instantiate(HealBall::kTemplate, w->scene.find("Effects"));
    ASSERT_NE(obj, nullptr);
    obj->transform().setPosition(w->Position() + Vec2{2.0f, 1.0f});
    auto* ball = obj->getComponent<HealBall>();
    ball->SetBall(c.share);
    EXPECT_EQ(fx->aliveBallNum, 4) << "counted when set";

    int frames = 0;
    while (!ball->collectionStarted && frames++ < 180) w->Frames(1);
    ASSERT_TRUE(ball->collectionStarted);
    EXPECT_EQ(w->player->GetCurHP(), c.hpAfter);
    // Health and count both change at the contact, before the burst has played.
    EXPECT_EQ(fx->aliveBallNum, 3) << "one fewer when collected";
    EXPECT_TRUE(obj->find(HealBall::kBurstChild)->activeSelf());
    w->RunSeconds(HealBall::kBurstSeconds + 0.1f);
    EXPECT_FALSE(obj->activeSelf());
    // The object going inactive after its burst must not lower the count again; that would give 2.
    EXPECT_EQ(fx->aliveBallNum, 3);
    EXPECT_EQ(w->player->GetCurHP(), c.hpAfter) << "once";
}

INSTANTIATE_TEST_SUITE_P(Table, HealBallFlight,
                         ::testing::Values(HealCase{"a fifth of the maximum", 0.2f, 500, 700},
                                           HealCase{"capped at the maximum", 0.2f, 900, 1000},
                                           HealCase{"below a thousandth restores nothing", 0.0005f, 500, 500}),
                         test_support::CaseName{});

// A stage end takes a flying heal ball away without healing, so it never lowers the count the
// stage end has reset.
TEST_F(BallTest, AStageEndTakesAFlyingHealBallWithoutHealing) {
    w->SetHealth(500, 1000);
    StopRegeneration();
    rt::GameObject* obj = w->scene.instantiate(HealBall::kTemplate, w->scene.find("Effects"));
    ASSERT_NE(obj, nullptr);
    obj->transform().setPosition(w->Position() + Vec2{6.0f, 0.0f});
    // The ball is worth 200 points and no frame runs before the stage end, so it is certain to be
    // still on its way.
    obj->getComponent<HealBall>()->SetBall(0.2f);
    ASSERT_EQ(fx->aliveBallNum, 1);
    fx->AllDisableEffectsWithStageEnd();
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(fx->aliveBallNum, 0);
    // Two more seconds would let a remaining routine finish. A late decrease would show as -1 and
    // a late heal as 700.
    w->RunSeconds(2.0f);
    EXPECT_EQ(fx->aliveBallNum, 0);
    EXPECT_EQ(w->player->GetCurHP(), 500);
}

}  // namespace
}  // namespace game
