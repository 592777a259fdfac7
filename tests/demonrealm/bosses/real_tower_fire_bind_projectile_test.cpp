// The fire bind: bind and burn on the game's clock as one table (immunity, a second bind, a stage
// change, death, the tick count → root, ticks, damage with its floor, effects left), a property
// over random event orders (never more than one burn or bind effect), the bolt's flight and the
// stage change's clearing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "demonrealm/bosses/real_tower_fire_bind_projectile.h"
#include "fire_projectile_test_world.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "player/char_controller.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Effects finds the bind effect by this name among the player's children, so it must match the
// instantiated copy's name exactly, suffix included.
constexpr const char* kEffectName = "RealTowerFireBindEffect(Clone)";

// Bind fires a bolt without a hit list, as a cast of its own. BindShared bolts all use one list,
// as bolts of the same cast do.
enum class Ev { Bind, BindShared, StageChange, Death, Immune, ImmuneEnds };
struct Event {
    float at;
    Ev ev;
};

// Bolts that stand still at kAway (speed 0) and strike a player hit box beside them when told;
// the burn takes 10 % of 1,000 a tick, one second apart, with a floor of 1500 a hit on 6000.
class BindWorld {
public:
    // Fire goes round these eight bolts. The tests fire at most six times in one world, so a bolt
    // that is still ending is never launched again.
    explicit BindWorld(int dotCount = 3) : dotCount_(dotCount) {
        for (int i = 0; i < 8; ++i)
            bolts.push_back(w.Spawn<RealTowerFireBindProjectile>(RealTowerFireBindProjectile::kTemplatePath));
        // The box stands one unit to the right of the bolts, which gives the hit its push of
        // 600,0. It is a collider the physics does not find, so contacts happen only when Fire
        // calls for them.
        box = w.Touching("PlayerHitBox", kAway + rt::Vec2{1.0f, 0.0f});
        far = w.Mark(kAway + rt::Vec2{0.0f, -500.0f});
    }

    RealTowerFireBindProjectile* Fire(bool shared) {
        RealTowerFireBindProjectile* b = bolts[next_++ % bolts.size()];
        b->Launch(rt::BigInt(80), far, kAway, {1.0f, 0.0f}, 0.0f, 0.0f, 100.0f, 600.0f, 4.0f, 0.1f, dotCount_, 1.0f, 1.0f, 0,
                  shared ? &sharedList : nullptr, floor);
        // The contact is called directly after the launch, so the bind begins at the very moment
        // of the event and does not wait for a physics step.
        b->onTriggerEnter2D(*box);
        return b;
    }
    void Apply(Ev e) {
        switch (e) {
            case Ev::Bind: Fire(false); break;
            case Ev::BindShared: Fire(true); break;
            case Ev::StageChange: RealTowerFireBindProjectile::ClearActivePlayerBinding(); break;
            // Only the flag is set. The recorder does not forward hits here, so burns take no
            // health and the player dies by this event alone.
            case Ev::Death: w.mw.w.player->isDead = true; break;
            case Ev::Immune: w.mw.w.player->divineOn = true; break;
            case Ev::ImmuneEnds: w.mw.w.player->divineOn = false; break;
        }
    }
    // Bind effects under the player: all of them, and the active ones.
    int Effects(bool activeOnly) const {
        // Inactive children count as well unless `activeOnly` is set, which lets a test tell an
        // effect that was only hidden from one that is gone.
        int n = 0;
        for (rt::GameObject* c : w.mw.w.playerObj->children())
            if (c->name() == kEffectName && (!activeOnly || c->activeSelf())) ++n;
        return n;
    }
    bool Rooted() const { return w.mw.w.controller->GetFrozenIng(); }
    // A tick is 10 % of the 1,000 maximum health and the bolt's own hit is 80, so the amount tells
    // the two apart in the record.
    int Ticks() const { return w.hits.Count("player 100 "); }
    void Frame() { w.Steps(1); }
    double Now() const { return rt::Time::timeAsDouble(); }

    FireWorld w;
    std::vector<RealTowerFireBindProjectile*> bolts;
    rt::Collider2D* box = nullptr;
    rt::Transform* far = nullptr;
    FireHitList sharedList;
    std::shared_ptr<DemonBossDamageFloor> floor = DemonBossDamageFloor::Create(6000, 1500);

private:
    int dotCount_;
    std::size_t next_ = 0;
};

struct BindCase {
    const char* name;
    int dotCount;
    std::vector<Event> events;  // seconds from the start
    int hits;                   // the bolts' damage entries
    std::vector<float> ticks;   // when the burn ticked
    // Above 0 the root is sampled 0.1 s before and after this time. 0 demands that no frame shows
    // a root, and a negative value skips the check.
    float rootedUntil;          // 0: never rooted; below 0: not looked at
    std::string tickLine;       // the damage entry of a tick (when there is one)
};
void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }
class FireBindBurn : public ::testing::TestWithParam<BindCase> {};

TEST_P(FireBindBurn, FollowsTheBindsOnTheGameClock) {
    const BindCase& c = GetParam();
    BindWorld b(c.dotCount);
    const double start = b.Now();
    std::size_t nextEvent = 0;
    std::vector<float> ticks;
    bool rootedBefore = false, rootedAfter = false;
    // Seven seconds outlast the longest case: a second bind at 1.5 s roots until 5.5 s and its
    // effect stays until 5.85 s.
    for (int frame = 0; frame < 7 * 60; ++frame) {
        const double t = b.Now() - start;
        while (nextEvent < c.events.size() && c.events[nextEvent].at <= t + 1e-4) b.Apply(c.events[nextEvent++].ev);
        // The count is taken after the events and before the frame, so an increase belongs to this
        // frame and `now` is the time of the tick.
        const int before = b.Ticks();
        b.Frame();
        const double now = b.Now() - start;
        if (b.Ticks() > before) ticks.push_back(static_cast<float>(now));
        // Frames are 1/60 s apart, and a window of 0.009 to each side is slightly wider than half
        // a frame (0.0083), so at least one frame falls into it.
        if (c.rootedUntil > 0.0f && std::abs(now - (c.rootedUntil - 0.1)) < 0.009) rootedBefore = b.Rooted();
        if (std::abs(now - (c.rootedUntil + 0.1)) < 0.009) rootedAfter = b.Rooted();
        // For a case that must never root, the same variable gathers whether any frame showed a
        // root.
        if (c.rootedUntil == 0.0f && b.Rooted()) rootedBefore = true;
        EXPECT_LE(b.Effects(true), 1) << "one bind effect at most, at " << now;
    }
    EXPECT_EQ(b.w.hits.Count("player 80 "), c.hits);
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 0.03f) << "tick " << i;
    if (c.rootedUntil < 0.0f) {
    } else if (c.rootedUntil > 0.0f) {
        EXPECT_TRUE(rootedBefore) << "rooted until " << c.rootedUntil;
        EXPECT_FALSE(rootedAfter) << "free after " << c.rootedUntil;
    } else {
        EXPECT_FALSE(rootedBefore) << "never rooted";
    }
    // One matching entry is enough here, as the number of ticks is already checked by their times.
    if (!c.tickLine.empty()) {
        bool seen = false;
        for (const std::string& l : b.w.hits.lines) seen = seen || l == c.tickLine;
        EXPECT_TRUE(seen) << c.tickLine;
    }
    EXPECT_EQ(b.Effects(false), 0) << "no bind effect is left behind";
}

// The burn's floor is divided among its ticks. Three ticks at 1500 and two at 2250 both make 4500,
// which together with the bolt's own 1500 is the cast's 6000.
const std::string kTick3 = "player 100 push 0,0 power=0 freeze=-1.00 strong=0 floor=1500";
INSTANTIATE_TEST_SUITE_P(
    Table, FireBindBurn,
    ::testing::Values(
        BindCase{"one bind roots for 4 s and burns three times from one interval after the hit", 3,
                 {{0.0f, Ev::Bind}}, 1, {1.0f, 2.0f, 3.0f}, 4.0f, kTick3},
        BindCase{"a second bind restarts the burn from its first tick and the root", 3,
                 {{0.0f, Ev::Bind}, {1.5f, Ev::Bind}}, 2, {1.0f, 2.5f, 3.5f, 4.5f}, 5.5f, kTick3},
        BindCase{"a stage change stops the burn at once, the root runs out alone", 3,
                 {{0.0f, Ev::Bind}, {1.5f, Ev::StageChange}}, 1, {1.0f}, 4.0f, kTick3},
        BindCase{"an immune player gets the damage entry but no bind and no burn", 3,
                 {{0.0f, Ev::Immune}, {0.0f, Ev::Bind}}, 1, {}, 0.0f, ""},
        BindCase{"a later bolt of the cast binds once the immunity ends", 3,
                 {{0.0f, Ev::Immune}, {0.0f, Ev::BindShared}, {0.5f, Ev::ImmuneEnds}, {0.5f, Ev::BindShared}}, 2,
                 {1.5f, 2.5f, 3.5f}, 4.5f, kTick3},
        BindCase{"a bolt of the cast touching a player already bound does not hit", 3,
                 {{0.0f, Ev::BindShared}, {0.5f, Ev::BindShared}}, 1, {1.0f, 2.0f, 3.0f}, 4.0f, kTick3},
        BindCase{"a burn whose player dies ends at its next tick", 3, {{0.0f, Ev::Bind}, {1.5f, Ev::Death}}, 1, {1.0f}, -1.0f,
                 kTick3},
        BindCase{"two ticks share the burn's floor at 2250 each", 2, {{0.0f, Ev::Bind}}, 1, {1.0f, 2.0f}, 4.0f,
                 "player 100 push 0,0 power=0 freeze=-1.00 strong=0 floor=2250"},
        BindCase{"a tick count of 0 burns nothing", 0, {{0.0f, Ev::Bind}}, 1, {}, 4.0f, ""}),
    test_support::CaseName{});

TEST(FireBindHit, StrikesWithTheCastsFloorAndFastensOneEffect) {
    BindWorld b;
    RealTowerFireBindProjectile* bolt = b.Fire(false);
    ASSERT_FALSE(b.w.hits.lines.empty());
    EXPECT_EQ(b.w.hits.lines.front(), "player 80 push 600,0 power=1 freeze=-1.00 strong=0 floor=1500");
    EXPECT_EQ(bolt->state, RealTowerFireBindProjectile::Ending) << "the bolt bursts on the hit";
    EXPECT_EQ(b.Effects(true), 1);
    // At 1.2 s the bolt, due back after 1.1 s, must be in the pool. The effect is then looked at
    // on both sides of its 4.35 s, at 4.2 s and 4.5 s.
    b.w.RunSeconds(1.2f);
    EXPECT_TRUE(bolt->IsInactive()) << "back in the pool 1.1 s later";
    b.w.RunSeconds(3.0f);
    EXPECT_EQ(b.Effects(true), 1) << "the effect stays 4.35 s";
    b.w.RunSeconds(0.3f);
    EXPECT_EQ(b.Effects(false), 0);
}

TEST(FireBindHit, AnAllyIsFrozenByItsOwnEntryWithoutBurn) {
    BindWorld b;
    RealTowerFireBindProjectile* bolt = b.bolts[0];
    bolt->Launch(rt::BigInt(80), b.far, kAway, {1.0f, 0.0f}, 0.0f, 0.0f, 100.0f, 600.0f, 4.0f, 0.1f, 3, 1.0f, 1.0f, 0, nullptr,
                 b.floor);
    // The ally stands straight above the bolt, so the push points up, unlike the player's.
    bolt->onTriggerEnter2D(*b.w.Touching("NpcHitBox", kAway + rt::Vec2{0.0f, 1.0f}));
    b.w.RunSeconds(4.0f);
    // Comparing the whole record also rules out burn ticks and entries for the player. The 4 s
    // before it would have held all three ticks.
    EXPECT_EQ(b.w.hits.lines, std::vector<std::string>{"ally 80 push 0,600 frozen=1"});
    EXPECT_EQ(b.Effects(false), 0);
}

TEST(FireBindFlight, HomesAndEndsAtItsMaximumDistanceWithoutAHit) {
    BindWorld b;
    RealTowerFireBindProjectile* bolt = b.bolts[0];
    // 10 units a second toward a mark 100 units right, for at most 3 units.
    bolt->Launch(rt::BigInt(80), b.w.Mark(kAway + rt::Vec2{100.0f, 0.0f}), kAway, {}, 10.0f, 3.0f, 3.0f, 600.0f, 4.0f, 0.1f,
                 3, 1.0f, 0.8f, 2, nullptr);
    EXPECT_FLOAT_EQ(bolt->transform().localScale().x, 0.8f);
    b.w.RunSeconds(0.2f);
    EXPECT_EQ(bolt->state, RealTowerFireBindProjectile::Flying);
    b.w.RunSeconds(0.2f);
    EXPECT_EQ(bolt->state, RealTowerFireBindProjectile::Ending);
    EXPECT_TRUE(b.w.hits.lines.empty());
    EXPECT_FALSE(b.Rooted());
}

TEST(FireBindFlight, OtherTagsAreIgnoredAndWallsEndIt) {
    BindWorld b;
    RealTowerFireBindProjectile* bolt = b.bolts[0];
    bolt->Launch(rt::BigInt(80), b.far, kAway, {1.0f, 0.0f}, 0.0f, 0.0f, 100.0f, 600.0f, 4.0f, 0.1f, 3, 1.0f, 1.0f, 0, nullptr);
    // The ignored tag comes first because the bolt must still be flying for this contact to prove
    // anything; the wall then ends the same bolt.
    bolt->onTriggerEnter2D(*b.w.Touching("MonsterHitBox", kAway));
    EXPECT_EQ(bolt->state, RealTowerFireBindProjectile::Flying);
    bolt->onTriggerEnter2D(*b.w.Touching("World", kAway));
    EXPECT_EQ(bolt->state, RealTowerFireBindProjectile::Ending);
    EXPECT_TRUE(b.w.hits.lines.empty());
}

// Random orders of binds, stage changes and a death at random times: never more than one bind
// effect, the burn's ticks never closer than its interval (two burns would tick between each
// other's), and nothing left once it is over.
TEST(FireBindProperty, AtMostOneBurnAndOneEffectInAnyEventOrder) {
    // The fixed seed repeats the same event orders on each run, so a failing run number can be
    // played again.
    std::mt19937 rng(20261231u);
    for (int run = 0; run < 12; ++run) {
        BindWorld b;
        std::vector<Event> events;
        // Bind stands in the list twice, so about half the events are binds and they often land on
        // a burn already running.
        const Ev kinds[] = {Ev::Bind, Ev::Bind, Ev::StageChange, Ev::Death};
        float t = 0.0f;
        for (int i = 0; i < 6; ++i) {
            // Six gaps of at most 1.3 s put the last event at 7.8 s or earlier. Its effect would
            // be gone by 12.15 s, inside the 14 s played.
            t += std::uniform_real_distribution<float>(0.1f, 1.3f)(rng);
            events.push_back({t, kinds[std::uniform_int_distribution<int>(0, 3)(rng)]});
        }
        const double start = b.Now();
        std::size_t next = 0;
        // Starting far in the past lets the first tick pass the spacing check.
        double lastTick = -10.0;
        for (int frame = 0; frame < 14 * 60; ++frame) {
            const double now = b.Now() - start;
            while (next < events.size() && events[next].at <= now) b.Apply(events[next++].ev);
            const int before = b.Ticks();
            b.Frame();
            if (b.Ticks() > before) {
                // Ticks of one burn are 1 s apart, and 0.98 leaves about a frame of slack. A new
                // bind restarts the burn with a full interval before its first tick, so it can
                // only widen the gap.
                EXPECT_GE(b.Now() - start - lastTick, 0.98) << "run " << run << ": two burns at once";
                EXPECT_EQ(b.Ticks() - before, 1) << "run " << run;
                lastTick = b.Now() - start;
            }
            ASSERT_LE(b.Effects(true), 1) << "run " << run;
            // Inactive effects count here, so an effect replaced by a new bind must be gone from
            // the player by the end of the frame, not merely hidden.
            ASSERT_LE(b.Effects(false), 1) << "run " << run << ": a replaced effect outlived its frame";
        }
        EXPECT_EQ(b.Effects(false), 0) << "run " << run;
        // The handle is static and outlives each run's world, so the end of the effect has to
        // clear it before the next run builds a new scene.
        EXPECT_FALSE(RealTowerFireBindProjectile::activeBindEffectObj) << "run " << run;
    }
}

}  // namespace
}  // namespace game::test
