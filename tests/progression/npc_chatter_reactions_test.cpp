// What the chatter controllers do with the chatter signals: town reactions said at once near the
// player or kept for the next approach, the sale and purchase lines with their fallbacks, and the
// boss fights: encounters that wait for the player to come in range, once-per-fight latches, and
// which boss a signal means.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_signals.h"
#include "support/case_name.h"
#include "npc_chatter_world.h"

namespace game {
namespace {

using test_chatter::ChatterWorld;
using C = NpcChatterCondition;
using S = NpcChatterSignals;
using test_chatter::kAway;
using test_chatter::kBeside;
using test_chatter::kNpcAt;
using test_chatter::Named;

// The condition number the speaker is saying now, "-" for none; the bubble is then hushed so
// that the next look sees only what is said after it.
std::string Heard(NpcChatterController* c) {
    NpcChatterBubble* b = c->OwnBubble();
    if (!b || !b->IsSpeaking()) return "-";
    std::string text = b->tx->text();
    // The text is copied before the bubble is hidden. Without the hiding, a later look in the same
    // test would find the old line still up, and the checks for "-" after a spoken line would
    // fail.
    b->HideNow();
    return text;
}

// ---------------------------------------------------------------- upgrades and panels

struct UpgradeCase {
    const char* name;
    bool playerNear;
    std::vector<int> rarities;
    bool panelBetween;
    const char* saidAtOnce;
    const char* saidOnApproach;
};
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterUpgrades : public ::testing::TestWithParam<UpgradeCase> {
protected:
    ChatterWorld world;
};
TEST_P(NpcChatterUpgrades, AreAnsweredNearOrKeptForTheNextApproach) {
    const UpgradeCase& p = GetParam();
    auto* smith = world.Speaker(Named({C::AfterUpgrade, C::AfterUpgradeUnique, C::AfterUpgradeLegend}), kNpcAt);
    world.PlayerTo(p.playerNear ? kBeside : kAway);
    for (int r : p.rarities) S::UpgradeCompleted(r);
    EXPECT_EQ(Heard(smith), p.saidAtOnce);
    if (p.panelBetween) S::InteractionPanelOpened();
    // Stepping away first turns the move beside the speaker into a fresh approach. In the near
    // rows the player already stands there, so without this step the second look would not test an
    // approach at all.
    world.PlayerTo(kAway);
    world.PlayerTo(kBeside);
    EXPECT_EQ(Heard(smith), p.saidOnApproach);
}
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterUpgrades,
    ::testing::Values(UpgradeCase{"NearIsAnsweredAtOnce", true, {0}, false, "35", "-"},
                      UpgradeCase{"AwayWaitsForTheApproach", false, {2}, false, "-", "36"},
                      UpgradeCase{"APanelOpeningBetweenDropsIt", false, {0}, true, "-", "-"},
                      UpgradeCase{"TwoAwayKeepTheLater", false, {0, 3}, false, "-", "37"},
                      UpgradeCase{"HighRarityStepsSayTheLegendLine", true, {5}, false, "37", "-"}),
    test_support::CaseName{});

TEST(NpcChatterReactions, AnOpeningPanelHidesTheOwnBubbleAndDropsEveryPendingReaction) {
    ChatterWorld world;
    auto* npc = world.Speaker(Named({C::Ambient}), kNpcAt);
    world.PlayerTo(kBeside);
    ASSERT_TRUE(npc->TryFire(C::Ambient));
    // Set by hand, because with the player beside the speaker a signal can be answered at once, as
    // the upgrade rows show, and would then leave nothing pending to drop.
    npc->pendingRevived = npc->pendingStrongKill = npc->pendingFloorEntry = true;
    npc->pendingUpgradeCondition = C::AfterUpgrade;
    S::InteractionPanelOpened();
    EXPECT_FALSE(npc->OwnBubble()->IsSpeaking());
    EXPECT_FALSE(npc->pendingRevived || npc->pendingStrongKill || npc->pendingFloorEntry);
    EXPECT_FALSE(npc->pendingUpgradeCondition);
}

struct PendingCase {
    const char* name;
    void (*raise)();
    const char* said;
};
void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterPending : public ::testing::TestWithParam<PendingCase> {
protected:
    ChatterWorld world;
};
// The speaker knows all three lines, so the expected number also proves that the signal chose its
// own one. The first approach uses up the pending mark and the second finds nothing.
TEST_P(NpcChatterPending, TownSignalsAwayAreSaidWhenThePlayerComesNear) {
    auto* npc = world.Speaker(Named({C::JustRevived, C::FloorFirstEntry, C::AfterStrongKill}), kNpcAt);
    world.PlayerTo(kAway);
    GetParam().raise();
    EXPECT_EQ(Heard(npc), "-");
    world.PlayerTo(kBeside);
    EXPECT_EQ(Heard(npc), GetParam().said);
    world.PlayerTo(kAway);
    world.PlayerTo(kBeside);
    EXPECT_EQ(Heard(npc), "-") << "used up";
}
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterPending,
                         ::testing::Values(PendingCase{"Revived", [] { S::Revived(); }, "30"},
                                           PendingCase{"FloorEntered", [] { S::FloorEntered(); }, "31"},
                                           PendingCase{"StrongKill", [] { S::StrongMonsterKilled(); }, "34"}),
                         test_support::CaseName{});

// Both lines compete for one approach. FirstMeet (32) speaks first and starts the 9 second global
// cooldown, so JustRevived (30) is refused right after it. The pending flag is cleared by the
// attempt, not by success, so the line does not come back when the cooldown ends.
TEST(NpcChatterReactions, ARevivalLineIsLostToTheApproachLinesGlobalCooldown) {
    ChatterWorld world;
    auto def = Named({C::FirstMeet, C::JustRevived});
    def->globalCooldownSec = 9.0f;
    auto* npc = world.Speaker(def, kNpcAt);
    world.PlayerTo(kAway);
    S::Revived();
    world.PlayerTo(kBeside);
    EXPECT_EQ(Heard(npc), "32") << "the approach spoke first";
    EXPECT_FALSE(npc->pendingRevived) << "the revival line was tried and is gone";
}

// ---------------------------------------------------------------- trades

struct SaleCase {
    const char* name;
    int count;
    int rarity;
    std::vector<C> lines;
    const char* said;
};
void PrintTo(const SaleCase& c, std::ostream* os) { *os << c.name; }
const std::vector<C> kSellLines{C::AfterSellBase, C::AfterSellBulk, C::AfterSellRare, C::AfterSellUnique,
                                C::AfterSellLegend};
class NpcChatterSales : public ::testing::TestWithParam<SaleCase> {
protected:
    ChatterWorld world;
};
TEST_P(NpcChatterSales, SayOneLineOfTheirKind) {
    auto* merchant = world.Speaker(Named(GetParam().lines), kNpcAt);
    // Starts above zero so that the reset is visible, also in the rows where the merchant stays
    // silent.
    merchant->approachesWithoutInteract = 2;
    S::Sold(GetParam().count, GetParam().rarity);
    EXPECT_EQ(Heard(merchant), GetParam().said);
    EXPECT_EQ(merchant->approachesWithoutInteract, 0) << "a trade resets the count in any case";
}
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterSales,
    ::testing::Values(SaleCase{"AHundredNormalItemsInBulk", 100, 0, kSellLines, "51"},
                      SaleCase{"NinetyNineNormalItems", 99, 0, kSellLines, "50"},
                      SaleCase{"NothingRated", 3, -1, kSellLines, "50"},
                      SaleCase{"ARareItem", 100, 1, kSellLines, "54"},
                      SaleCase{"AUniqueItem", 1, 2, kSellLines, "52"},
                      SaleCase{"ALegendItem", 1, 3, kSellLines, "53"},
                      SaleCase{"ALegendWithoutItsLineSaysNothing", 1, 3, {C::AfterSellBase, C::AfterSellBulk}, "-"},
                      SaleCase{"ASpeakerWithoutSaleLines", 1, 0, {C::Ambient}, "-"}),
    test_support::CaseName{});

struct BuyCase {
    const char* name;
    std::set<C> cooling;
    const char* said;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterPurchases : public ::testing::TestWithParam<BuyCase> {
protected:
    ChatterWorld world;
};
TEST_P(NpcChatterPurchases, ARareBuyWithAPotionFallsBackRarePotionBase) {
    auto def = Named({C::AfterBuyBase, C::AfterBuyHpPotion, C::AfterBuyMpPotion, C::AfterBuyRare});
    auto* merchant = world.Speaker(def, kNpcAt);
    // Cooldowns are keyed by the address of the line inside the definition. The loop must
    // therefore take references, as a copy would give a key the controller never looks up. The
    // value 1000 lies far past the clock of this test.
    for (const auto& line : def->lines)
        if (GetParam().cooling.contains(line.condition)) merchant->perLineCooldownUntil[&line] = 1000.0f;
    // Rarity 1 with an hp potion and no mp potion gives the chain 73, 71, 70, then silence. The mp
    // line is free even in the last row, yet it is not said, since the purchase held no such
    // potion.
    S::Bought(1, true, false);
    EXPECT_EQ(Heard(merchant), GetParam().said);
}
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterPurchases,
                         ::testing::Values(BuyCase{"TheRareLine", {}, "73"},
                                           BuyCase{"RareCoolingDown", {C::AfterBuyRare}, "71"},
                                           BuyCase{"RareAndPotionCoolingDown", {C::AfterBuyRare, C::AfterBuyHpPotion}, "70"},
                                           BuyCase{"AllCoolingDown",
                                                   {C::AfterBuyRare, C::AfterBuyHpPotion, C::AfterBuyBase}, "-"}),
                         test_support::CaseName{});

TEST(NpcChatterReactions, ADarkShopPurchaseTriesLegendUniqueConsumablePotionsThenBase) {
    ChatterWorld world;
    auto* dealer = world.Speaker(Named({C::AfterBuyBase, C::AfterBuyUnique, C::AfterBuyConsumableRare}), kNpcAt);
    S::DarkShopBought(3, false, false, true);
    EXPECT_EQ(Heard(dealer), "209") << "no legend line: the rare consumable line";
    S::DarkShopBought(2, false, false, true);
    EXPECT_EQ(Heard(dealer), "207");
    S::DarkShopBought(-1, true, true, false);
    EXPECT_EQ(Heard(dealer), "70");
}

// ---------------------------------------------------------------- tower lords

constexpr int kTower = 2;

// The lord stands at x = 20, so the positions 8.0, 10.2 and 10.3 are 12, 9.8 and 9.7 units away.
// The last two bracket the limit: 9.8 still waits and 9.7 speaks, which puts one speak radius near
// 6.5. Changing that radius moves the limit and needs new positions here.
TEST(NpcChatterTowerLord, AnEncounterOutOfRangeWaitsUntilThePlayerIsWithinOneAndAHalfSpeakRadii) {
    ChatterWorld world;
    auto* lord = world.BossSpeaker(Named({C::TowerLordEncounter}), kNpcAt, kTower);
    world.PlayerTo({8.0f, 0.0f});  // 12 units away
    S::TowerLordEncountered(kTower, false, 0, 0);
    EXPECT_EQ(Heard(lord), "-");
    EXPECT_TRUE(lord->pendingTowerLordEncounter);
    world.PlayerTo({10.2f, 0.0f});  // 9.8
    EXPECT_EQ(Heard(lord), "-");
    world.PlayerTo({10.3f, 0.0f});  // 9.7
    EXPECT_EQ(Heard(lord), "80");
    EXPECT_FALSE(lord->pendingTowerLordEncounter);
}

struct EncounterCase {
    const char* name;
    bool isRepeat;
    int difficulty;
    std::vector<C> lines;
    const char* said;
};
void PrintTo(const EncounterCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterLordEncounters : public ::testing::TestWithParam<EncounterCase> {
protected:
    ChatterWorld world;
};
TEST_P(NpcChatterLordEncounters, ChooseRepeatDifficultyOrPlainLines) {
    const EncounterCase& p = GetParam();
    auto* lord = world.BossSpeaker(Named(p.lines), kNpcAt, kTower);
    world.PlayerTo(kBeside);
    S::TowerLordEncountered(kTower, p.isRepeat, p.difficulty, 0);
    EXPECT_EQ(Heard(lord), p.said);
}
const std::vector<C> kLordLines{C::TowerLordEncounter, C::TowerLordRepeatEncounter, C::TowerLordDifficultyEncounter};
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterLordEncounters,
    ::testing::Values(EncounterCase{"FirstTime", false, 0, kLordLines, "80"},
                      EncounterCase{"Repeat", true, 3, kLordLines, "81"},
                      EncounterCase{"RepeatWithoutItsLine", true, 0, {C::TowerLordEncounter}, "80"},
                      EncounterCase{"AHigherDifficulty", false, 1, kLordLines, "86"},
                      EncounterCase{"AHigherDifficultyWithoutItsLine", false, 2, {C::TowerLordEncounter}, "80"}),
    test_support::CaseName{});

// Low health and defeat have separate latches, and the low-health one closes when the line is
// really said, not when the signal arrives. The order of steps matters: refused signal, spoken
// line, silent repeat, then a new encounter that opens the latch again.
TEST(NpcChatterTowerLord, LowHealthIsSaidOncePerFightAndAgainAfterTheNextEncounter) {
    ChatterWorld world;
    auto def = Named({C::TowerLordPlayerHpLow, C::TowerLordDefeated});
    auto* lord = world.BossSpeaker(def, kNpcAt, kTower);
    world.PlayerTo(kBeside);
    // Cooling down at the first signal: nothing said, the latch stays open.
    lord->perLineCooldownUntil[&def->lines[0]] = 1000.0f;
    S::TowerLordPlayerHpLow(kTower, 0);
    EXPECT_EQ(Heard(lord), "-");
    lord->perLineCooldownUntil.clear();
    S::TowerLordPlayerHpLow(kTower, 0);
    EXPECT_EQ(Heard(lord), "83");
    S::TowerLordPlayerHpLow(kTower, 0);
    EXPECT_EQ(Heard(lord), "-") << "once per fight";
    S::TowerLordDefeated(kTower, 0, 0);
    EXPECT_EQ(Heard(lord), "84");
    S::TowerLordDefeated(kTower, 0, 0);
    EXPECT_EQ(Heard(lord), "-");
    // The definition holds no encounter line, so this signal says nothing itself; it is raised for
    // the latch reset alone.
    S::TowerLordEncountered(kTower, true, 0, 0);
    S::TowerLordPlayerHpLow(kTower, 0);
    EXPECT_EQ(Heard(lord), "83") << "a new fight";
    // The path stays the same, yet with true as the second argument the call clears the fight
    // latches, of which the low-health one has just closed again.
    lord->SetDefaultResourcePath(lord->defaultResourcePath, true);
    EXPECT_FALSE(lord->playerHpLowLatchedThisFight || lord->defeatedFiredThisFight);
}

struct SenderCase {
    const char* name;
    int tower;
    int sender;  // 0 none, 1 the first lord, 2 the second
    bool firstSpeaks;
    bool secondSpeaks;
};
void PrintTo(const SenderCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterLordSenders : public ::testing::TestWithParam<SenderCase> {
protected:
    ChatterWorld world;
};
TEST_P(NpcChatterLordSenders, OnlyTheNamedLordOfTheTowerAnswers) {
    const SenderCase& p = GetParam();
    auto* first = world.BossSpeaker(Named({C::TowerLordAfterAura}), kNpcAt, kTower);
    auto* second = world.BossSpeaker(Named({C::TowerLordAfterAura}), {22.0f, 0.0f}, kTower);
    auto* notLord = world.BossSpeaker(Named({C::TowerLordAfterAura}), {23.0f, 0.0f}, kTower, false);
    // Instance ids exist only once the speakers do, so the table stores an index and this array
    // turns it into an id. Index 0 gives id 0, which means that no sender is named.
    const std::uint64_t ids[] = {0, first->gameObject().instanceId(), second->gameObject().instanceId()};
    // The tower must match; a named sender then narrows the signal to one lord, while id 0
    // addresses both flagged lords of the tower. The third boss shares the tower but not the flag.
    S::TowerLordAuraUp(p.tower, 0, ids[p.sender]);
    EXPECT_EQ(Heard(first) != "-", p.firstSpeaks);
    EXPECT_EQ(Heard(second) != "-", p.secondSpeaks);
    EXPECT_EQ(Heard(notLord), "-") << "a boss not flagged as the tower's lord";
}
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterLordSenders,
                         ::testing::Values(SenderCase{"NoSenderReachesEveryLord", kTower, 0, true, true},
                                           SenderCase{"TheFirstLord", kTower, 1, true, false},
                                           SenderCase{"TheSecondLord", kTower, 2, false, true},
                                           SenderCase{"AnotherTower", kTower + 1, 0, false, false}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- other-world bosses

class NumberSevenBoss : public BossMonsterInfo {
public:
    int OtherBossNameNum() const override { return 7; }
};

struct PhaseCase {
    const char* name;
    int phase;
    const char* said;
};
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterOtherBossPhases : public ::testing::TestWithParam<PhaseCase> {
protected:
    ChatterWorld world;
};
TEST_P(NpcChatterOtherBossPhases, SayPhasesOneToThreeOnly) {
    auto* boss = world.BossSpeaker<NumberSevenBoss>(
        Named({C::OtherBossPhase1, C::OtherBossPhase2, C::OtherBossPhase3}), kNpcAt, 0, false);
    boss->EnsureBossInfo()->isOtherBoss = true;
    // Sender 0 names no particular boss, so the number 7 does the matching. Phases 1, 2 and 3 give
    // 100, 101 and 102; 0 and 4 are passed over rather than pulled to the nearest phase.
    S::OtherBossPhaseChanged(7, GetParam().phase, 0);
    EXPECT_EQ(Heard(boss), GetParam().said);
}
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterOtherBossPhases,
                         ::testing::Values(PhaseCase{"Zero", 0, "-"}, PhaseCase{"One", 1, "100"},
                                           PhaseCase{"Two", 2, "101"}, PhaseCase{"Three", 3, "102"},
                                           PhaseCase{"Four", 4, "-"}),
                         test_support::CaseName{});

// The defeat does two things: it says 93 at once, although the player is away, and it clears the
// waiting encounter. Without the clearing, the approach that follows would bring up the greeting
// of a boss that is already dead.
TEST(NpcChatterOtherBoss, ADefeatDropsAnEncounterStillWaitingForThePlayer) {
    ChatterWorld world;
    auto* boss =
        world.BossSpeaker<NumberSevenBoss>(Named({C::OtherBossEncounter, C::OtherBossDefeated}), kNpcAt, 0, false);
    boss->EnsureBossInfo()->isOtherBoss = true;
    world.PlayerTo(kAway);
    S::OtherBossEncountered(7, false, 0, 0);
    EXPECT_TRUE(boss->pendingOtherBossEncounter);
    S::OtherBossDefeated(7, 0, 0);
    EXPECT_EQ(Heard(boss), "93");
    world.PlayerTo(kBeside);
    EXPECT_EQ(Heard(boss), "-") << "a boss killed before the player came close never greets";
    S::OtherBossEncountered(8, false, 0, 0);
    EXPECT_FALSE(boss->pendingOtherBossEncounter) << "another number";
}

}  // namespace
}  // namespace game
