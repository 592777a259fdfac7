// The other-world boss layer on the game clock: the soft cap on single hits, the shield that
// holds the boss, the health phases, the combat chatter ticks, the three-step death with its
// defeat counter and the death cut short, and the retry portal of a ticket world.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../bosses/boss_monster_info_world.h"
#include "dungeon/quick_retry_portal_script.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Boss = OtherWorldBossMonsterInfo;

// A boss of name number `num` in an other world of that type, met in its room (isOtherBoss).
Boss& PlaceOther(BossInfoWorld& w, int num, int world, int difficulty = 1, int monTower = 0) {
    w.mw.w.stage->nowStatusInOtherWorld = true;
    w.mw.w.stage->other = {world, 1, difficulty};
    w.mw.w.stage->UpTargetClearCondition(0, 1);  // the floor stays open
    Boss& b = w.Place<Boss>(monTower, difficulty, false);
    Boss::BuildShieldParts(b.gameObject());
    // Set after Place, so these values are the ones that stand. The name number and monTower are
    // separate inputs: the retry cases pair boss 6 with monTower 0.
    b.bossNameNum = num;
    b.monTower = monTower;
    b.isOtherBoss = true;
    return b;
}

// The log holds a signal as "chatter " followed by its name, so callers pass the bare name.
int Signals(BossInfoWorld& w, const std::string& name) { return w.log.Count("chatter " + name); }

// ---------------------------------------------------------------- the soft cap

struct CapCase {
    const char* name;
    std::int64_t hit;       // of a maximum health of 1,000,000
    // Health actually lost, which from a tenth of the maximum upwards is less than the hit.
    std::int64_t taken;
};
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class OtherBossSoftCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(OtherBossSoftCap, FlattensHitsAboveATenth) {
    const CapCase& c = GetParam();
    BossInfoWorld w;
    Boss& b = PlaceOther(w, 6, 6);
    // With a million as the maximum, a hit of 400,000 is a share of 0.4.
    b.maxHP = b.curHP = 1'000'000;
    MonsterWorld::PlayerHit(b, c.hit);
    EXPECT_EQ(b.maxHP - b.curHP, rt::BigInt(c.taken));
}

// Each further stretch is worth less: from 0.1 to 0.4 the extra 300,000 adds 90,000, from there to
// 1.5 the extra 1,100,000 adds 110,000, and the last 500,000 adds only 15,000. Even a hit of twice
// the health leaves the boss alive.
INSTANTIATE_TEST_SUITE_P(Table, OtherBossSoftCap,
                         ::testing::Values(CapCase{"a tenth passes whole", 100'000, 100'000},
                                           CapCase{"0.4 takes 0.19", 400'000, 190'000},
                                           CapCase{"1.5 takes 0.30", 1'500'000, 300'000},
                                           CapCase{"twice the health takes 0.315", 2'000'000, 315'000}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- the shield

TEST(OtherBossShield, FourChargesHoldTheBossUntilTheLastBreaks) {
    BossInfoWorld w;
    Boss& b = PlaceOther(w, 0, 0);
    // The body has to exist before SetShield, because the freeze checked below is applied to it.
    if (!b.gameObject().getComponent<rt::Rigidbody2D>()) b.gameObject().addComponent<rt::Rigidbody2D>();
    b.SetShield(4);
    auto* body = b.gameObject().getComponent<rt::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->constraints(), rt::kFreezeAll);
    const rt::BigInt before = b.curHP;
    MonsterWorld::PlayerHit(b, 500);
    EXPECT_EQ(b.curHP, before) << "a shielded boss takes nothing";
    rt::GameObject* circle = b.gameObject().find(Boss::kShieldCircleName);
    // One mark per charge: four charges light Eff0 to Eff3.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(circle->find("Eff" + std::to_string(i))->activeSelf());
    // Each call breaks one charge, so three calls leave one, and a single charge still holds the
    // boss and blocks all damage.
    for (int i = 0; i < 3; ++i) b.DestroyShield();
    EXPECT_TRUE(b.GetNowShieldOn());
    EXPECT_TRUE(circle->find("Eff0")->activeSelf());
    EXPECT_FALSE(circle->find("Eff1")->activeSelf()) << "the marks go out 3, 2, 1";
    // Every broken charge signals, but the activation waits for the last one.
    EXPECT_EQ(Signals(w, "OtherBossSummonTowerBroken"), 3);
    EXPECT_EQ(Signals(w, "OtherBossActivation"), 0);
    MonsterWorld::PlayerHit(b, 500);
    EXPECT_EQ(b.curHP, before);
    b.DestroyShield();
    EXPECT_FALSE(b.GetNowShieldOn());
    EXPECT_EQ(Signals(w, "OtherBossActivation"), 1);
    EXPECT_EQ(body->constraints(), rt::kFreezeRotation) << "moves again, rotation held";
    // No charge is left, so this extra call must not announce the activation a second time.
    b.DestroyShield();
    EXPECT_EQ(Signals(w, "OtherBossActivation"), 1) << "once";
    // The same kind of hit that did nothing under the shield now has to cost health.
    MonsterWorld::PlayerHit(b, 5);
    EXPECT_LT(b.curHP, before);
}

TEST(OtherBossShield, TheBarrierSpeaksWhileTheShieldHolds) {
    BossInfoWorld w;
    Boss& b = PlaceOther(w, 1, 1);
    b.SetShield(2);
    // Silent at 7.5 s and heard once by 8.5 s: the first line falls between the two.
    w.mw.RunSeconds(7.5f);
    EXPECT_EQ(Signals(w, "OtherBossBarrier"), 0);
    w.mw.RunSeconds(1.0f);
    EXPECT_EQ(Signals(w, "OtherBossBarrier"), 1);
    b.DestroyShield();
    b.DestroyShield();
    // Several times the first wait, so a barrier timer that outlived the shield would have spoken
    // again.
    w.mw.RunSeconds(40.0f);
    EXPECT_EQ(Signals(w, "OtherBossBarrier"), 1) << "stopped with the shield";
}

// ---------------------------------------------------------------- phases

struct PhaseCase {
    const char* name;
    int num;
    // Each entry is a loss of health, taken off one after the other.
    std::vector<std::int64_t> hits;   // of a maximum health of 1000, each within the cap
    std::vector<int> phases;          // the phase signals in order
};
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class OtherBossPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(OtherBossPhases, SignalThePhasesInOrder) {
    const PhaseCase& c = GetParam();
    BossInfoWorld w;
    // Bosses 7 and 9 get the world of their own number; any other boss is put in world 6.
    Boss& b = PlaceOther(w, c.num, c.num == 7 || c.num == 9 ? c.num : 6);
    b.maxHP = b.curHP = 1000;
    std::vector<int> seen;
    const int id = NpcChatterSignals::SubscribeBossSignals([&](std::string_view s, const NpcChatterBossSignal& a) {
        // The phase number travels in the signal's difficulty field.
        if (s == NpcChatterSignals::kOtherBossPhaseChanged) seen.push_back(a.difficulty);
    });
    for (std::int64_t h : c.hits) {
        // Health is written directly instead of through PlayerHit, so a loss of 700 arrives whole,
        // and the phase check is then called by hand.
        b.curHP = b.curHP - rt::BigInt(h);
        b.UpdatePhaseFromHp();
    }
    // The handler writes to the local list by reference, so it must be gone before the list is: a
    // later signal would otherwise write to a dead object.
    NpcChatterSignals::UnsubscribeBossSignals(id);
    EXPECT_EQ(seen, c.phases);
    // The stage kept by the boss agrees with the last phase signalled, or stays 0 when none was.
    EXPECT_EQ(b.phaseStage, c.phases.empty() ? 0 : c.phases.back());
}

// Falling from 1000 to 300 at once still signals 1, 2 and 3, with no phase skipped; step by step
// they come at 900, 600 and 300. For boss 9 the second phase includes the half itself: 500 left
// signals it, 501 left does not.
INSTANTIATE_TEST_SUITE_P(Table, OtherBossPhases,
                         ::testing::Values(PhaseCase{"boss 7 from full to 30 percent at once", 7, {700}, {1, 2, 3}},
                                           PhaseCase{"boss 7 step by step", 7, {100, 300, 300}, {1, 2, 3}},
                                           PhaseCase{"boss 9 at half health", 9, {100, 400}, {1, 2}},
                                           PhaseCase{"boss 9 just above half", 9, {499}, {1}},
                                           PhaseCase{"the statue has no phases", 6, {900}, {}}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- chatter ticks

TEST(OtherBossCombat, ThreeTicksAfterTheFirstTenSeconds) {
    BossInfoWorld w;
    Boss& b = PlaceOther(w, 6, 6);
    b.StartOtherBossCombat();
    // The earliest possible tick is at 10 + 15 = 25 s, so 24 s must be silent; after 144 s in all
    // the count has to be exactly three.
    w.mw.RunSeconds(24.0f);
    EXPECT_EQ(Signals(w, "OtherBossCombatTick"), 0) << "10 s + at least 15 s";
    w.mw.RunSeconds(120.0f);
    EXPECT_EQ(Signals(w, "OtherBossCombatTick"), 3);
}

// ---------------------------------------------------------------- death

TEST(OtherBossDeath, ThreeStepsAndADefeatCounterPerDefeat) {
    BossInfoWorld w;
    // Both rounds share one world, so the second defeat has to add to the saved counter of the
    // first: 1, then 2.
    for (int round = 1; round <= 2; ++round) {
        Boss& b = PlaceOther(w, 3, 3, 1, 3);
        b.curHP = 1;  // the cap holds a single blow to a third of the health
        b.curHP = 1;  // the cap holds a single blow to a third of the health
    w.Kill(b);
        EXPECT_EQ(Signals(w, "OtherBossDefeated"), 1);
        EXPECT_TRUE(b.deathRoutineIng);
        // Just past the first second: the aura and the death effect have started, but the defeat
        // is not yet saved.
        w.RunSeconds(1.05f);
        EXPECT_EQ(Signals(w, "OtherBossAuraUp"), 1);
        EXPECT_TRUE(b.gameObject().find(BossMonsterInfo::kDeathEffectName)->activeSelf());
        EXPECT_EQ(rt::SecurePrefs::getInt(BossMonsterInfo::OtherDefeatKey(3), 0), round - 1) << "counted in the last step";
        // At 2.1 s the routine is over: the counter has gone up and the boss has left the room's
        // list.
        w.RunSeconds(1.05f);
        EXPECT_FALSE(b.deathRoutineIng);
        EXPECT_EQ(rt::SecurePrefs::getInt(BossMonsterInfo::OtherDefeatKey(3), 0), round);
        EXPECT_FALSE(w.Listed(b.gameObject()));
    }
    // The key is spelled out, with the boss number in two digits, because saved counters are found
    // only under the same name; a change to what OtherDefeatKey builds would show here.
    EXPECT_EQ(rt::SecurePrefs::getInt("BossDialogue_Other03_Defeat", 0), 2);
}

TEST(OtherBossDeath, ADeathCutShortCountsNothing) {
    BossInfoWorld w;
    Boss& b = PlaceOther(w, 3, 3, 1, 3);
    // Read after PlaceOther, which itself raises the number by one.
    const int clearBefore = w.mw.w.stage->clearConditionMonNum;
    b.curHP = 1;  // the cap holds a single blow to a third of the health
    w.Kill(b);
    // Half a second is before the aura step, which is why no aura signal may appear below.
    w.RunSeconds(0.5f);
    // Switching the object off ends the routine early; the disable handler then has to do the
    // clean-up that cannot wait, but not the defeat counter, which belongs to the last step.
    b.gameObject().setActive(false);
    EXPECT_FALSE(b.deathRoutineIng);
    EXPECT_EQ(rt::SecurePrefs::getInt(BossMonsterInfo::OtherDefeatKey(3), 0), 0);
    EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, clearBefore - 1) << "the clear condition still counts";
    EXPECT_FALSE(w.Listed(b.gameObject()));
    EXPECT_EQ(Signals(w, "OtherBossAuraUp"), 0);
}

// ---------------------------------------------------------------- the retry portal

struct RetryCase {
    const char* name;
    int world;
    int monTower;
    // Tickets still in the bag when the boss dies, for the same world and difficulty.
    int ticketsInBag;
    bool portal;
};
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class OtherBossRetry : public ::testing::TestWithParam<RetryCase> {};

TEST_P(OtherBossRetry, LeavesThePortalOnlyWithAnotherTicketInTheBag) {
    const RetryCase& c = GetParam();
    BossInfoWorld w;
    InventoryManager* bag = w.mw.w.gameManager->getComponent<InventoryManager>();
    if (!bag) bag = w.mw.w.gameManager->addComponent<InventoryManager>();
    w.mw.w.scene.createObject("Objects");
    // World in the tens and difficulty in the units; the 2 matches the difficulty given to
    // PlaceOther below. World 1 gives 22512.
    const int ticket = 22500 + 10 * c.world + 2;
    if (c.ticketsInBag > 0) {
        ItemInfo tickets;
        tickets.SettingItem(0, ticket, c.ticketsInBag);
        ASSERT_TRUE(bag->GetItem(tickets, false));
    }
    Boss& b = PlaceOther(w, c.world, c.world, 2, c.monTower);
    b.curHP = 1;  // the cap holds a single blow to a third of the health
    w.Kill(b);
    // Longer than the 2.1 s in which the death routine ends, so the portal has had its chance to
    // appear.
    w.RunSeconds(2.2f);
    const auto portals = w.mw.w.scene.findObjectsOfType<QuickRetryPortalScript>(true);
    // Fatal on purpose: the checks below index the first portal and must not run on an empty list.
    ASSERT_EQ(portals.size(), c.portal ? 1u : 0u);
    if (!c.portal) return;
    EXPECT_EQ(portals[0]->requiredItem, ticket);
    // The portal shows the tickets held and takes none by appearing: with 2 in the bag it reads 2,
    // in the count and in the label.
    EXPECT_EQ(portals[0]->currentItemCount, c.ticketsInBag);
    EXPECT_EQ(portals[0]->targetOtherWorld.type, c.world);
    EXPECT_EQ(portals[0]->targetOtherWorld.difficult, 2);
    EXPECT_NE(portals[0]->Label().find(std::to_string(c.ticketsInBag)), std::string::npos);
}

// The first two cases are both ticket worlds and differ in the tickets held; the goddess world
// leaves no portal either.
INSTANTIATE_TEST_SUITE_P(Table, OtherBossRetry,
                         ::testing::Values(RetryCase{"a ticket world with two more tickets", 1, 1, 2, true},
                                           RetryCase{"a ticket world without a ticket", 2, 2, 0, false},
                                           RetryCase{"a goddess world", 6, 0, 0, false}),
                         test_support::CaseName{});

// A stage change that tears the world down during the death: the disable handler leaves no
// retry portal and counts no clear condition, while a death cut short otherwise leaves both.
TEST(OtherBossRetry, ADeathCutShortByAStageEndLeavesNoPortalAndCountsNothing) {
    // The same cut-short death runs twice, in a fresh world each time, and differs only in the
    // manager's flag.
    for (bool ending : {false, true}) {
        BossInfoWorld w;
        InventoryManager* bag = w.mw.w.gameManager->getComponent<InventoryManager>();
        if (!bag) bag = w.mw.w.gameManager->addComponent<InventoryManager>();
        w.mw.w.scene.createObject("Objects");
        ItemInfo tickets;
        // Three tickets in the bag, so a missing portal can only come from the stage ending and
        // not from a lack of tickets.
        tickets.SettingItem(0, 22500 + 10 * 1 + 2, 3);
        ASSERT_TRUE(bag->GetItem(tickets, false));
        Boss& b = PlaceOther(w, 1, 1, 2, 1);
        const int clearBefore = w.mw.w.stage->clearConditionMonNum;
        b.curHP = 1;
        w.Kill(b);
        w.RunSeconds(0.5f);
        // The flag must be up before the object is switched off, since the disable handler runs
        // within that call.
        w.manager->isEndingStage = ending;
        b.gameObject().setActive(false);
        // Lowered again before the next frame, so that only the disable itself sees an ending
        // stage.
        w.manager->isEndingStage = false;
        w.mw.Frames(1);
        EXPECT_EQ(w.mw.w.scene.findObjectsOfType<QuickRetryPortalScript>(true).size(), ending ? 0u : 1u) << ending;
        EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, ending ? clearBefore : clearBefore - 1) << ending;
        // Zero in both runs: the defeat is saved only in the last step, which neither death
        // reaches.
        EXPECT_EQ(rt::SecurePrefs::getInt(BossMonsterInfo::OtherDefeatKey(1), 0), 0) << ending;
    }
}

}  // namespace
}  // namespace game::test
