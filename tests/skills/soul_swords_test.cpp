// The soul swords on the player's model in the headless skill scene (frames of 0.02 s): their
// count, slots, periods, damage factor and colour; when they appear and fire; their flight's
// strikes; lowering the option, a stage end and a model rebuild. The knight form is owned through
// the stored marker and on by default; SoulSwordUp is set on the equipment manager, followed by
// the controller's refresh as the equipment's recompute does.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "effects/effect_manager.h"
#include "items/equipment_manager.h"
#include "platform/core/game_object.h"
#include "platform/data/secure_prefs.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "shops/in_app_purchase_manager.h"
#include "skill_scene_fixture.h"
#include "skills/geomsung_soul_swords_system.h"
#include "skills/skill_base.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::RecordingMonster;
using test::SkillScene;

// Runs the soul sword system frame by frame in a headless scene and checks its state between
// frames. SwordScene stores the form and the model, rebuilds the model and finds the system on it;
// tests then advance time, add monsters or change the option. Slots appear in ascending order and
// fire in descending order, so most checks depend on how long the scene has run since the rebuild.
// The system is owned by the model: after a rebuild or a removal it has to be looked up again
// through System().
constexpr double kSoulSwordsStep = SkillScene::kStep;

// Ownership and the on/off switch are separate stored values. SwordScene calls this just for
// knight cases; otherwise neither value is written and the swords come from the option alone.
void OwnKnight(bool formOn) {
    rt::SecurePrefs::setInt(CharController::HaveGeomsungKnightKey, InAppPurchaseManager::geomsungKnightOwnedMarker);
    rt::SecurePrefs::setBool(CharController::GeomsungOnKey, formOn);
}

// A skill scene whose player has the given knight form, SoulSwordUp and model, with its system
// rebuilt on a fresh model at `builtAt` (the swords are made one frame later).
struct SwordScene {
    // The steps are ordered: the model number is stored before SetModelNum, and the option is set
    // before ResetModel, so the rebuilt model starts from both. The clock is read after the
    // rebuild and before the last two frames, so a test begins with Since() at about 0.04 s.
    SwordScene(bool knight, int soulSwordUp, int model = 0) {
        if (knight) OwnKnight(true);
        rt::SecurePrefs::setInt(CharController::NowEquipedModelKey, model);
        s.Step(1);
        s.w.equipment->soulSwordUp = soulSwordUp;
        s.w.controller->SetModelNum();
        s.w.controller->ResetModel();
        builtAt = rt::Time::timeAsDouble();
        s.Step(2);
    }
    // Looks the component up afresh on each call and gives null when there is no model or the
    // model has no system. A pointer kept from before ResetModel must not be used afterwards.
    GeomsungSoulSwordsSystem* System() const {
        rt::GameObject* model = s.w.controller->modelTf.get();
        return model ? model->getComponent<GeomsungSoulSwordsSystem>() : nullptr;
    }
    double Since() const { return rt::Time::timeAsDouble() - builtAt; }

    // Mutable because the const System() needs non-const access to the scene's objects.
    mutable SkillScene s;
    double builtAt = 0.0;
};

// Counts active swords, hovering or in flight alike; empty entries count as hidden.
int ShownSwords(const GeomsungSoulSwordsSystem& sys) {
    int n = 0;
    for (const auto& sw : sys.soulSwords) n += sw && sw->activeSelf() ? 1 : 0;
    return n;
}

// With the form the count is 5 plus the points, up to 8; without it, the points alone. The periods
// start at 0.6 and 0.2 s and shrink by 0.1 and 0.02 per point, but five points stop at 0.2 s for
// appearing, not 0.1. The multiplier is 1.2 plus 0.6 per point, up to 3.0: two points give 2.4.
struct CountCase {
    const char* name;
    bool knight;
    int soulSwordUp;
    int model;
    int count;
    float createPeriod;
    float firePeriod;
    double multiplier;
    int colour;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class SoulSwordCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(SoulSwordCounts, CountPeriodsDamageAndColourFollowTheFormTheOptionAndTheModel) {
    const CountCase& c = GetParam();
    SwordScene sc(c.knight, c.soulSwordUp, c.model);
    GeomsungSoulSwordsSystem* sys = sc.System();
    // Handled before the null check below, since here a missing system is the expected result. It
    // is looked up again after the refresh and a frame, and not taken from the pointer read
    // earlier.
    if (c.count == 0) {
        sc.s.w.controller->RefreshSoulSwordSystem();
        sc.s.Step(1);
        EXPECT_EQ(sc.System(), nullptr) << "neither the form nor the option asks for swords";
        return;
    }
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(sys->soulSwordNum, c.count);
    EXPECT_FLOAT_EQ(sys->GetCreatePeriod(), c.createPeriod);
    EXPECT_FLOAT_EQ(sys->GetFirePeriod(), c.firePeriod);
    // The factor depends on the points alone; the form changes the count but not the damage.
    EXPECT_DOUBLE_EQ(SoulSwordScript::DamageMultiplier(c.soulSwordUp), c.multiplier);
    EXPECT_EQ(sys->GetSwordColorType(), c.colour);
    ASSERT_EQ(sys->soulSwords.size(), 8u) << "all eight slots are made, whatever the count";
    EXPECT_EQ(sys->soulSwords[0]->getComponent<SoulSwordScript>() != nullptr, true);
    EXPECT_TRUE(sc.s.w.effects->geomsungOn);
    // Long enough for every slot in use to appear; the others stay hidden.
    sc.s.RunFor(8.0);
    // No monster is present, so no sword leaves its place and the shown count equals the slots in
    // use.
    EXPECT_EQ(ShownSwords(*sys), c.count);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(sys->soulSwords[static_cast<std::size_t>(i)]->activeSelf(), i < c.count) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoulSwordCounts,
    ::testing::Values(
        CountCase{"Knight form alone gives five blue swords", true, 0, 9, 5, 0.6f, 0.2f, 1.2, 0},
        CountCase{"Knight form and one point give six", true, 1, 0, 6, 0.5f, 0.18f, 1.8, 0},
        CountCase{"Knight form and three points give eight", true, 3, 0, 8, 0.3f, 0.14f, 3.0, 0},
        CountCase{"Knight form and five points are capped at eight with the fastest periods", true, 5, 0, 8, 0.2f, 0.1f,
                  3.0, 0},
        CountCase{"Form off and two points give two swords", false, 2, 0, 2, 0.4f, 0.16f, 2.4, 0},
        CountCase{"Form off and no option gives no system", false, 0, 0, 0, 0.6f, 0.2f, 1.2, 0},
        CountCase{"Berserker model gives red swords", true, 0, 10, 5, 0.6f, 0.2f, 1.2, 3},
        CountCase{"Golden knight zero gives gold swords", true, 0, 6, 5, 0.6f, 0.2f, 1.2, 2},
        CountCase{"Golden knight one gives gold swords", true, 0, 7, 5, 0.6f, 0.2f, 1.2, 2},
        CountCase{"Dark knight zero gives dark swords", true, 0, 3, 5, 0.6f, 0.2f, 1.2, 1},
        CountCase{"Dark knight one gives dark swords", true, 0, 5, 5, 0.6f, 0.2f, 1.2, 1},
        CountCase{"Skeleton knight gives dark swords", true, 0, 8, 5, 0.6f, 0.2f, 1.2, 1},
        CountCase{"Holy knight one gives blue swords", true, 0, 4, 5, 0.6f, 0.2f, 1.2, 0}),
    test_support::CaseName{});

// The array position is the model number: 3, 5 and 8 are dark, 6 and 7 gold, 10 red, the rest
// blue. Numbers outside the list fall back to blue, colour 0.
TEST(SoulSwordColours, EveryModelNumberMapsToItsColourTemplate) {
    const char* expected[] = {"Blue", "Blue", "Blue", "Dark", "Blue", "Dark", "Gold", "Gold", "Dark", "Blue", "Red", "Blue"};
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(GeomsungSoulSwordsSystem::SwordTemplate(GeomsungSoulSwordsSystem::ColourOfModel(m)),
                  std::string("Prefabs/CharSkill/SoulSword") + expected[m])
            << "model " << m;
    EXPECT_EQ(GeomsungSoulSwordsSystem::ColourOfModel(-1), 0);
    EXPECT_EQ(GeomsungSoulSwordsSystem::ColourOfModel(99), 0);
}

TEST(SoulSwords, FiveSwordsAppearOneAfterAnotherInTheChevron) {
    SwordScene sc(true, 0);
    GeomsungSoulSwordsSystem* sys = sc.System();
    ASSERT_NE(sys, nullptr);
    // A negative time marks a slot not yet seen, so the loop keeps the first sighting and ignores
    // later frames.
    std::vector<double> shownAt(5, -1.0);
    while (sc.Since() < 5.0) {
        sc.s.Step(1);
        for (int i = 0; i < 5; ++i)
            if (shownAt[static_cast<std::size_t>(i)] < 0 && sys->soulSwords[static_cast<std::size_t>(i)]->activeSelf())
                shownAt[static_cast<std::size_t>(i)] = sc.Since();
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        // Built a frame after the rebuild; each wait may end up to a frame late.
        const double planned = kSoulSwordsStep + (i + 1) * 0.6 + 0.2 * i;
        EXPECT_GE(shownAt[static_cast<std::size_t>(i)], planned - 1e-6);
        // Slot i lies behind i + 1 waits of 0.6 s and i waits of 0.2 s. That makes 2i + 1 waits,
        // each up to a frame late, plus one frame for the sampling. Slot 4 is planned at 0.02 +
        // 3.0 + 0.8 = 3.82 s and may come as late as 4.02 s.
        EXPECT_LE(shownAt[static_cast<std::size_t>(i)], planned + (2 * i + 2) * kSoulSwordsStep + 1e-6);
        const rt::GameObject* sw = sys->soulSwords[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(sw->parent(), sys->soulSwordsParent.get());
        // The local position is compared because the chevron is laid out relative to the parent,
        // which follows the body.
        const rt::Vec2 at = sw->transform().localPosition();
        EXPECT_FLOAT_EQ(at.x, GeomsungSoulSwordsSystem::swordIdlePositions[i].x);
        EXPECT_FLOAT_EQ(at.y, GeomsungSoulSwordsSystem::swordIdlePositions[i].y);
        EXPECT_TRUE(sys->readyOk[static_cast<std::size_t>(i)]);
    }
}

// Which slots go into flight, in order, while the scene runs for `seconds`.
std::vector<int> FiringOrder(SwordScene& sc, GeomsungSoulSwordsSystem& sys, double seconds) {
    std::vector<int> order;
    // Holds the previous frame's state, so that a flight lasting many frames is recorded once, at
    // its start. A slot that returns and fires again is listed again.
    std::vector<bool> flying(8, false);
    const double until = sc.Since() + seconds;
    while (sc.Since() < until) {
        sc.s.Step(1);
        for (int i = 0; i < 8; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const SoulSwordScript* script = sys.soulSwordScripts[k].get();
            // A slot without a script counts as not flying.
            const bool now = script && script->attackOn;
            if (now && !flying[k]) order.push_back(i);
            flying[k] = now;
        }
    }
    return order;
}

TEST(SoulSwords, ReadySwordsFireFromTheHighestSlotDownAndPassThroughEveryMonsterOnTheirWay) {
    SwordScene sc(true, 0);
    GeomsungSoulSwordsSystem* sys = sc.System();
    ASSERT_NE(sys, nullptr);
    // The last slot can appear as late as 4.02 s. The monsters come after that, because a target
    // present earlier would draw off swords before five were ready.
    sc.s.RunFor(4.3);  // all five ready
    ASSERT_EQ(ShownSwords(*sys), 5);
    const rt::Vec2 body = sys->soulSwordsParent->transform().position();
    RecordingMonster* near = sc.s.AddMonster(body + rt::Vec2{4.0f, 0.0f}, {.box = {1.0f, 3.0f}});
    RecordingMonster* behind = sc.s.AddMonster(body + rt::Vec2{6.5f, 0.0f}, {.box = {1.0f, 3.0f}});
    // Five shots at 0.2 s apart span 0.8 s, so 1.2 s leaves room for the first round; later shots
    // may follow, which is why just the first five are compared.
    const std::vector<int> order = FiringOrder(sc, *sys, 1.2);
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{4, 3, 2, 1, 0}));
    // Gives the swords still under way time to pass the second monster before the hit counts are
    // compared.
    sc.s.RunFor(1.0);
    ASSERT_GE(near->hits.size(), 5u);
    EXPECT_EQ(behind->hits.size(), near->hits.size()) << "each sword goes on through the first monster";
    // Uses the same scaling function as the game code, with the factor 1.2 for zero points, so
    // big-number rounding cannot cause a difference.
    const rt::BigInt expected =
        SkillBase::ScaleDamage(sc.s.w.player->GetBestSkillLevelScaledPower(), SoulSwordScript::DamageMultiplier(0));
    for (const auto& h : near->hits) {
        EXPECT_NEAR(h.push.length(), 2000.0f, 0.5f);
        // With a length of 2000, an x above 1900 keeps the push within about 18 degrees of the
        // line toward the monster.
        EXPECT_GT(h.push.x, 1900.0f) << "along the flight toward the monster";
        EXPECT_EQ(h.element, PlayerDamageElement::Normal);
        EXPECT_TRUE(h.skill);
        EXPECT_FALSE(h.frozen);
        EXPECT_EQ(h.damage, expected);
    }
}

// The run lasts past the last slot's latest appearance, so the swords are ready and just lack a
// target.
TEST(SoulSwords, WithoutAMonsterInTheRadarTheReadySwordsKeepHovering) {
    SwordScene sc(true, 0);
    GeomsungSoulSwordsSystem* sys = sc.System();
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(FiringOrder(sc, *sys, 5.0).empty());
    EXPECT_EQ(ShownSwords(*sys), 5);
}

TEST(SoulSwords, LoweringTheOptionHidesTheUpperSlotsAtOnceEvenInFlight) {
    SwordScene sc(true, 3);
    GeomsungSoulSwordsSystem* sys = sc.System();
    ASSERT_NE(sys, nullptr);
    // With three points slot 7 is planned at 0.02 + 8 x 0.3 + 7 x 0.2 = 3.82 s, and 16 late frames
    // make 4.14 s at most.
    sc.s.RunFor(4.2);  // all eight ready
    ASSERT_EQ(ShownSwords(*sys), 8);
    sc.s.AddMonster(sys->soulSwordsParent->transform().position() + rt::Vec2{4.0f, 0.0f});
    const std::vector<int> order = FiringOrder(sc, *sys, 0.5);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order[0], 7);
    sc.s.Step(8);
    ASSERT_TRUE(sys->SwordInFlight(7)) << "slot 7 is out";
    // One point with the form means 5 + 1 = 6 swords, so slots 6 and 7 fall out of use.
    sc.s.w.equipment->soulSwordUp = 1;
    sc.s.w.controller->RefreshSoulSwordSystem();
    EXPECT_EQ(sys->soulSwordNum, 6);
    // No frame runs between the refresh and these checks: the refresh itself must hide the swords
    // and bring a flying one back under the parent.
    for (int i : {6, 7}) {
        const rt::GameObject* sw = sys->soulSwords[static_cast<std::size_t>(i)].get();
        EXPECT_FALSE(sw->activeSelf()) << "slot " << i;
        EXPECT_EQ(sw->parent(), sys->soulSwordsParent.get()) << "slot " << i << " is back under the body";
        EXPECT_FALSE(sys->readyOk[static_cast<std::size_t>(i)]);
    }
    // An appearing pass now takes 0.5 + 0.2 s, so three seconds hold several passes in which a
    // hidden slot could wrongly return.
    sc.s.RunFor(3.0);
    EXPECT_FALSE(sys->soulSwords[6]->activeSelf());
    EXPECT_FALSE(sys->soulSwords[7]->activeSelf());
}

TEST(SoulSwords, AtAStageEndFlyingSwordsVanishAndComeBackOneByOne) {
    SwordScene sc(true, 0);
    GeomsungSoulSwordsSystem* sys = sc.System();
    ASSERT_NE(sys, nullptr);
    sc.s.RunFor(4.3);
    RecordingMonster* m = sc.s.AddMonster(sys->soulSwordsParent->transform().position() + rt::Vec2{4.0f, 0.0f});
    // The returned order is not needed; the call just runs the scene until several swords are out.
    FiringOrder(sc, *sys, 0.8);
    int flying = 0;
    for (int i = 0; i < 5; ++i) flying += sys->SwordInFlight(i) ? 1 : 0;
    // With a single sword in flight, coming back one by one would look the same as coming back
    // together.
    ASSERT_GE(flying, 2);
    // Without a target the returning swords stay in place, so the counts below are not disturbed
    // by new shots.
    sc.s.w.scene.destroy(&m->gameObject());
    sc.s.w.effects->AllDisableEffectsWithStageEnd();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(sys->SwordInFlight(i)) << "slot " << i;
    const int shownAfterEnd = ShownSwords(*sys);
    // Swords that were hovering are left alone; just those in flight are hidden.
    EXPECT_EQ(shownAfterEnd, 5 - flying);
    // They come back one per appearing pass (0.6 s + 0.2 s).
    sc.s.RunFor(0.82);
    EXPECT_LE(ShownSwords(*sys), shownAfterEnd + 1);
    // One pass of 0.8 s per missing sword plus some slack: three missing swords get 2.6 s.
    sc.s.RunFor(0.8 * flying + 0.2);
    EXPECT_EQ(ShownSwords(*sys), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sys->soulSwords[static_cast<std::size_t>(i)]->parent(), sys->soulSwordsParent.get());
}

TEST(SoulSwords, AModelRebuildDestroysTheOldSwordsInFlightTooAndMakesEightNew) {
    SwordScene sc(true, 0);
    GeomsungSoulSwordsSystem* sys = sc.System();
    ASSERT_NE(sys, nullptr);
    sc.s.RunFor(4.3);
    sc.s.AddMonster(sys->soulSwordsParent->transform().position() + rt::Vec2{4.0f, 0.0f});
    FiringOrder(sc, *sys, 0.6);
    ASSERT_TRUE(sys->SwordInFlight(4)) << "the first fired sword is out";
    // Keeps references to the old objects, which turn empty once the objects are destroyed; sys
    // itself is not touched after the rebuild.
    std::vector<rt::Ref<rt::GameObject>> old(sys->soulSwords.begin(), sys->soulSwords.end());
    sc.s.w.controller->ResetModel();
    sc.s.Step(2);
    for (const auto& o : old) EXPECT_FALSE(o) << "the old swords are gone, the flying one too";
    GeomsungSoulSwordsSystem* rebuilt = sc.System();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->soulSwords.size(), 8u);
    // The true argument includes inactive objects, needed because the new swords are still hidden
    // two frames after the rebuild. Any old sword left behind would raise the count above 8.
    EXPECT_EQ(sc.s.w.scene.findObjectsOfType<SoulSwordScript>(true).size(), 8u);
    EXPECT_TRUE(sc.s.w.effects->geomsungOn);
}

TEST(SoulSwords, TheSwordsAreMadeOnceAndOnlyMovedShownAndHidden) {
    SwordScene sc(true, 5);
    GeomsungSoulSwordsSystem* sys = sc.System();
    ASSERT_NE(sys, nullptr);
    std::vector<const rt::GameObject*> made;
    for (const auto& sw : sys->soulSwords) made.push_back(sw.get());
    sc.s.RunFor(2.5);
    sc.s.AddMonster(sys->soulSwordsParent->transform().position() + rt::Vec2{3.0f, 0.0f});
    // Eight swords cannot start ten flights unless some fire again, so the identity check below
    // covers swords that have gone out and come back.
    EXPECT_GE(FiringOrder(sc, *sys, 4.0).size(), 10u) << "swords fire and come back many times";
    for (std::size_t k = 0; k < made.size(); ++k) EXPECT_EQ(sys->soulSwords[k].get(), made[k]);
    EXPECT_EQ(sc.s.w.scene.findObjectsOfType<SoulSwordScript>(true).size(), 8u);
}

// One point without the form is enough to create the system, so setting it to zero removes the
// last reason for it. The refresh and one frame must then clear the component, its swords and the
// effect manager's flag.
TEST(SoulSwords, RemovingTheSystemClearsTheStageEndFlag) {
    SwordScene sc(false, 1);
    ASSERT_NE(sc.System(), nullptr);
    EXPECT_TRUE(sc.s.w.effects->geomsungOn);
    sc.s.w.equipment->soulSwordUp = 0;
    sc.s.w.controller->RefreshSoulSwordSystem();
    sc.s.Step(1);
    EXPECT_EQ(sc.System(), nullptr);
    EXPECT_FALSE(sc.s.w.effects->geomsungOn);
    EXPECT_EQ(sc.s.w.scene.findObjectsOfType<SoulSwordScript>(true).size(), 0u);
}

}  // namespace
}  // namespace game
