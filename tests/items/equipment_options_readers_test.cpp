// The readers of the equipment's option totals: each option's recompute reaches the statistic
// that reads it, and a long run of equipment changes made the way the equip code makes them
// leaves every total and every statistic that reads one equal to a fresh computation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../player/body_test_world.h"
#include "demonrealm/demon_boss_rewards.h"
#include "items/equipment_manager.h"
#include "items/equipment_option_items.h"
#include "platform/data/random.h"
#include "player/lifesteal_recovery_curve.h"
#include "skills/geomsung_soul_swords_system.h"
#include "skills/skill_manager.h"
#include "support/case_name.h"
#include "support/title_stars.h"

namespace game {
namespace {

using Op = ItemInfo::ItemOption;
using Slot = EquipmentManager::EquipmentSlot;
using test::BodyWorld;
using test::RingWith;

// The component is dereferenced with no check, so the world must be built before a case calls
// this.
SkillManager& Skills(BodyWorld& w) { return *w.gameManager->getComponent<SkillManager>(); }

// Puts an entry into the current preset without recomputing anything.
void Put(EquipmentManager& eq, std::shared_ptr<ItemInfo> item, Slot slot) {
    // No SetItemOption call follows, unlike test::Wear, so the totals and statistics still hold
    // what they had before the entry arrived. The tests need that gap: whatever changes afterwards
    // is the work of the recompute under test.
    eq.equipItemInfos[static_cast<std::size_t>(eq.nowPresetNum)].emplace_back(std::move(item), static_cast<int>(slot));
}

// No expected reading in the table is negative, so a statistic that the recompute fails to rewrite
// still shows -77 and the case fails. kStaleCount is the same mark for whole-number and big-number
// fields.
constexpr double kStale = -77.0;
constexpr int kStaleCount = -77;

// ---------------------------------------------------------------- one option, its readers

struct ReaderCase {
    // Names the case both in the generated test name and, through PrintTo, in failure messages, so
    // it has to be unique and made of letters and digits.
    const char* name;
    Op option;
    // Zero serves the cases that imitate an option just taken off: the list holds no ring with it,
    // and the recompute has to bring the total down to nothing.
    std::int64_t value;                       // a ring of this value is worn first; 0: none
    // Runs after the ring is in the list and before the recompute. A mark set earlier or later
    // would not show which step wrote the value.
    std::function<void(BodyWorld&)> mark;     // marks what the recompute must rewrite
    // The readings come back in the order of `expected`, since the two are compared index by index
    // and a failure names only the index.
    std::function<std::vector<double>(BodyWorld&)> observe;
    std::vector<double> expected;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReaderCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class OptionReaders : public ::testing::TestWithParam<ReaderCase> {};

// The ring goes into the list without any recompute, the readers' values are marked stale, and
// one recompute of the option must leave them as they read the new total.
TEST_P(OptionReaders, RecomputeTheStatisticsThatReadTheOption) {
    const ReaderCase& c = GetParam();
    BodyWorld w;
    w.Build();
    // The table's numbers count only the level, the sword, the costumes and the ring, so the stars
    // are cleared before anything is computed.
    test::ClearTitleStars(*w.titles);
    EquipmentManager& eq = *w.equipment;
    if (c.value != 0) Put(eq, RingWith(c.option, c.value), Slot::Ring0);
    c.mark(w);
    // The one call under test. It gets the option alone, not the item, so it has to find the ring
    // in the current preset's list by itself.
    eq.ForceResetOption(c.option);
    const std::vector<double> seen = c.observe(w);
    // A fatal check, because the loop below indexes `expected` with the size of `seen`.
    ASSERT_EQ(seen.size(), c.expected.size());
    // The tolerance is for fractions: 0.15 + 0.1 for the critical chance, for example, has no
    // exact binary form. The whole numbers in the table are far enough apart that 1e-5 cannot hide
    // a wrong one.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-5) << "reading " << i;
}

// The powers and the defence are big integers; the table's values are small enough for a double to
// hold exactly.
double Big(const rt::BigInt& v) { return v.toDouble(); }

// Level 1 with the starting sword: power 2 + the sword's 5, health 90, mana 45, recovery 1 each;
// the shop's costumes, all owned by default, add 0.15 critical chance and 0.2 move speed.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionReaders,
    ::testing::Values(
        ReaderCase{"AttackSetsThePower", Op::Attack, 50,
                   [](BodyWorld& w) { w.player->amountPower[0] = rt::BigInt(kStaleCount); },
                   [](BodyWorld& w) { return std::vector<double>{Big(w.player->amountPower[0])}; }, {57}},
        ReaderCase{"NormalAttackSetsTheAttackPower", Op::NormalAttack, 100,
                   [](BodyWorld& w) { w.player->amountAttackPower[0] = rt::BigInt(kStaleCount); },
                   [](BodyWorld& w) { return std::vector<double>{Big(w.player->amountAttackPower[0])}; }, {14}},
        ReaderCase{"SkillAttackSetsTheSkillPower", Op::SkillAtacck, 100,
                   [](BodyWorld& w) { w.player->amountSkillPower[0] = rt::BigInt(kStaleCount); },
                   [](BodyWorld& w) { return std::vector<double>{Big(w.player->amountSkillPower[0])}; }, {14}},
        ReaderCase{"DefenceSetsTheDefence", Op::Defence, 40,
                   [](BodyWorld& w) { w.player->amountDefence = rt::BigInt(kStaleCount); },
                   [](BodyWorld& w) { return std::vector<double>{Big(w.player->amountDefence)}; }, {40}},
        ReaderCase{"HpSetsTheMaximumHealth", Op::HP, 100, [](BodyWorld& w) { w.player->maxHP = 5; },
                   [](BodyWorld& w) { return std::vector<double>{static_cast<double>(w.player->maxHP)}; }, {190}},
        ReaderCase{"MpSetsTheMaximumMana", Op::MP, 50, [](BodyWorld& w) { w.player->maxMP = 5; },
                   [](BodyWorld& w) { return std::vector<double>{static_cast<double>(w.player->maxMP)}; }, {95}},
        ReaderCase{"EvasionSetsTheEvasion", Op::Evasion, 30, [](BodyWorld& w) { w.player->evation = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.player->evation}; }, {0.3}},
        ReaderCase{"CriticalSetsTheCriticalChance", Op::Critical, 10,
                   [](BodyWorld& w) { w.player->criticalPer = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.player->criticalPer}; }, {0.25}},
        ReaderCase{"SkillDelaySetsTheCooldownCut", Op::SkillDelay, 20,
                   [](BodyWorld& w) { w.player->skillDelayDown = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.player->skillDelayDown}; }, {0.2}},
        ReaderCase{"HpStealChanceSetsTheChanceThenThePercent", Op::HpStealChance, 3,
                   [](BodyWorld& w) { w.player->hpStealChance = w.player->hpStealPercent = kStale; },
                   [](BodyWorld& w) {
                       // Only a chance ring of 3 is worn, giving 0.03, yet the percent was marked
                       // stale too and must come back as 0.01. One recompute of the chance
                       // therefore has to refresh both.
                       return std::vector<double>{w.player->hpStealChance, w.player->hpStealPercent};
                   },
                   {0.03, 0.01}},
        ReaderCase{"HpStealPercentSetsThePercent", Op::HpStealPercent, 10,
                   [](BodyWorld& w) { w.player->hpStealPercent = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.player->hpStealPercent}; },
                   {0.01 * LifestealRecoveryCurve::ItemPercent(10)}},
        ReaderCase{"MpStealChanceSetsTheChanceThenThePercent", Op::MpStealChance, 3,
                   [](BodyWorld& w) { w.player->mpStealChance = w.player->mpStealPercent = kStale; },
                   [](BodyWorld& w) {
                       // Mirrors the health case: the mana chance becomes 3 / 100 = 0.03 and the
                       // mana percent is rewritten to 0.01 with no percent option worn.
                       return std::vector<double>{w.player->mpStealChance, w.player->mpStealPercent};
                   },
                   {0.03, 0.01}},
        ReaderCase{"MpStealPercentSetsThePercent", Op::MpStealPercent, 10,
                   [](BodyWorld& w) { w.player->mpStealPercent = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.player->mpStealPercent}; },
                   {0.01 * LifestealRecoveryCurve::ItemPercent(10)}},
        ReaderCase{"HpRecoverySetsBothRecoveries", Op::HpRecovery, 9,
                   [](BodyWorld& w) { w.player->hpRecovery = w.player->mpRecovery = kStaleCount; },
                   [](BodyWorld& w) {
                       // Health recovery is 1 + 9 = 10, while mana recovery has no ring and
                       // returns to its 1. Both were stale, so a recompute that wrote only the
                       // health side would leave -77 in the second reading.
                       return std::vector<double>{static_cast<double>(w.player->hpRecovery),
                                                  static_cast<double>(w.player->mpRecovery)};
                   },
                   {10, 1}},
        ReaderCase{"MpRecoverySetsBothRecoveries", Op::MpRecovery, 9,
                   [](BodyWorld& w) { w.player->hpRecovery = w.player->mpRecovery = kStaleCount; },
                   [](BodyWorld& w) {
                       // The same pair with the ring on the mana side: health recovery returns to
                       // 1 and mana recovery becomes 1 + 9 = 10.
                       return std::vector<double>{static_cast<double>(w.player->hpRecovery),
                                                  static_cast<double>(w.player->mpRecovery)};
                   },
                   {1, 10}},
        ReaderCase{"AttackSpeedSetsTheControllersAttackSpeed", Op::AttackSpeed, 20,
                   [](BodyWorld& w) { w.controller->speedAttackMul = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.controller->speedAttackMul}; }, {0.2}},
        ReaderCase{"MoveSpeedSetsTheMoveMultiplier", Op::MoveSpeed, 20,
                   [](BodyWorld& w) { w.controller->moveMul = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.controller->moveMul}; }, {1.4}},
        ReaderCase{"ExpUpSetsTheExperienceMultiplier", Op::ExpUp, 30, [](BodyWorld& w) { w.player->mulExp = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.player->mulExp}; }, {1.3}},
        ReaderCase{"GoldUpSetsTheGoldMultiplier", Op::GoldUp, 30, [](BodyWorld& w) { w.player->mulGold = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.player->mulGold}; }, {1.3}},
        ReaderCase{"DecreaseMpSetsTheManaCostCut", Op::DecreaseMP, 20,
                   [](BodyWorld& w) { w.player->decreaseSkillMP = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.player->decreaseSkillMP}; }, {0.2}},
        ReaderCase{"FireSpSetsItsFraction", Op::FireSp, 25, [](BodyWorld& w) { w.equipment->fireSpPlusPer = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.equipment->fireSpPlusPer}; }, {0.25}},
        ReaderCase{"LightningSpSetsItsFraction", Op::LightningSp, 25,
                   [](BodyWorld& w) { w.equipment->lightningSpPlusPer = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.equipment->lightningSpPlusPer}; }, {0.25}},
        ReaderCase{"IceSpSetsItsFraction", Op::IceSp, 25, [](BodyWorld& w) { w.equipment->iceSpPlusPer = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.equipment->iceSpPlusPer}; }, {0.25}},
        ReaderCase{"NormalSpSetsItsFraction", Op::NormalSp, 25,
                   [](BodyWorld& w) { w.equipment->normalSpPlusPer = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.equipment->normalSpPlusPer}; }, {0.25}},
        // The worn sword's Big Swing is of no element: only the all and the normal counts raise it.
        ReaderCase{"FireSkUpSetsItsCountAndEverySkillLevel", Op::FireSkUp, 3,
                   [](BodyWorld& w) {
                       // The level read later is that of slot 0, which says something about skill
                       // levels only if a skill sits there.
                       ASSERT_GT(Skills(w).skillSet[0].nowSkill, 0);
                       // 7 is none of the levels expected in the skill cases (0, 1 or 2), so a
                       // level that is not recomputed gives itself away.
                       Skills(w).skillSet[0].finalLvIndex = 7;
                   },
                   [](BodyWorld& w) {
                       // The count must be 3 while the level falls from 7 to 0: the fire option
                       // still triggers the recompute of the skill levels, but adds nothing to a
                       // skill without an element.
                       return std::vector<double>{static_cast<double>(w.equipment->fireSkUp),
                                                  static_cast<double>(Skills(w).GetSkillFinalLvIndex(0))};
                   },
                   {3, 0}},
        ReaderCase{"LightningSkUpSetsItsCountAndEverySkillLevel", Op::LightningSkUp, 2,
                   [](BodyWorld& w) { Skills(w).skillSet[0].finalLvIndex = 7; },
                   [](BodyWorld& w) {
                       return std::vector<double>{static_cast<double>(w.equipment->lightningSkUp),
                                                  static_cast<double>(Skills(w).GetSkillFinalLvIndex(0))};
                   },
                   {2, 0}},
        ReaderCase{"IceSkUpSetsItsCountAndEverySkillLevel", Op::IceSkUp, 2,
                   [](BodyWorld& w) { Skills(w).skillSet[0].finalLvIndex = 7; },
                   [](BodyWorld& w) {
                       return std::vector<double>{static_cast<double>(w.equipment->iceSkUp),
                                                  static_cast<double>(Skills(w).GetSkillFinalLvIndex(0))};
                   },
                   {2, 0}},
        ReaderCase{"NormalSkUpSetsItsCountAndEverySkillLevel", Op::NormalSkUp, 1,
                   [](BodyWorld& w) { Skills(w).skillSet[0].finalLvIndex = 7; },
                   [](BodyWorld& w) {
                       // A ring of 1 shows in both readings, since the normal count does raise
                       // this skill: the stale 7 becomes 0 + 1 = 1.
                       return std::vector<double>{static_cast<double>(w.equipment->normalSkUp),
                                                  static_cast<double>(Skills(w).GetSkillFinalLvIndex(0))};
                   },
                   {1, 1}},
        ReaderCase{"AllSkUpSetsItsCountAndEverySkillLevel", Op::AllSkUp, 2,
                   [](BodyWorld& w) { Skills(w).skillSet[0].finalLvIndex = 7; },
                   [](BodyWorld& w) {
                       // The all count raises the skill whatever its element, so a ring of 2 gives
                       // a count of 2 and a level index of 2.
                       return std::vector<double>{static_cast<double>(w.equipment->allSkUp),
                                                  static_cast<double>(Skills(w).GetSkillFinalLvIndex(0))};
                   },
                   {2, 2}},
        ReaderCase{"DontFrozenThawsAtOnce", Op::DontFrozen, 1,
                   [](BodyWorld& w) {
                       // The ring is already in the list, but its total has not been computed yet,
                       // so the freeze still takes hold. Recomputing first would leave nothing to
                       // thaw.
                       w.player->FrozenPlayer(true, 10.0f, true, true);
                       // Without this check a freeze that never started would read as 0 afterwards
                       // and pass for a thaw.
                       ASSERT_TRUE(w.controller->GetFrozenIng());
                   },
                   [](BodyWorld& w) {
                       return std::vector<double>{static_cast<double>(w.equipment->dontFrozen),
                                                  w.controller->GetFrozenIng() ? 1.0 : 0.0};
                   },
                   {1, 0}},
        ReaderCase{"DecreaseDamageSetsItsFractionAndTheReduction", Op::DecreaseDamage, 20,
                   [](BodyWorld& w) {
                       // The equipment's fraction and the player's reduction are both marked, so
                       // neither can pass on a leftover value: a ring of 20 must give 0.2 in each.
                       w.equipment->decreaseDamagePer = kStale;
                       w.player->amountDecreaseDamagePer = kStale;
                   },
                   [](BodyWorld& w) {
                       return std::vector<double>{w.equipment->decreaseDamagePer, w.player->amountDecreaseDamagePer};
                   },
                   {0.2, 0.2}},
        ReaderCase{"RedCounterAttackSetsItsCount", Op::RedCounterAttack, 1,
                   [](BodyWorld& w) { w.equipment->redCounterAttack = kStaleCount; },
                   [](BodyWorld& w) { return std::vector<double>{static_cast<double>(w.equipment->redCounterAttack)}; },
                   {1}},
        ReaderCase{"FireArmorSetsItsCountAndStartsTheAura", Op::FireArmor, 1,
                   [](BodyWorld& w) {
                       rt::GameObject* aura = w.scene.createObject("FireArmor", w.playerObj);
                       // Starting inactive makes the later reading of 1 the work of the recompute,
                       // which has to switch the aura on as well as count the option.
                       aura->setActive(false);
                       w.player->fireArmorObj = rt::Ref<rt::GameObject>(aura);
                   },
                   [](BodyWorld& w) {
                       return std::vector<double>{static_cast<double>(w.equipment->fireArmor),
                                                  w.player->fireArmorObj->activeSelf() ? 1.0 : 0.0};
                   },
                   {1, 1}},
        ReaderCase{"ResurrectionSetsItsCountAndArmsTheRevival", Op::Resurrection, 1,
                   [](BodyWorld& w) {
                       w.equipment->resurrection = kStaleCount;
                       // The flag starts lowered, so reading it as raised shows that recomputing
                       // the option also armed the revival, not just that the count became 1.
                       w.player->resurrectionEquipment = false;
                   },
                   [](BodyWorld& w) {
                       return std::vector<double>{static_cast<double>(w.equipment->resurrection),
                                                  w.player->resurrectionEquipment ? 1.0 : 0.0};
                   },
                   {1, 1}},
        ReaderCase{"OverCriticalSetsItsCount", Op::OverCritical, 2,
                   [](BodyWorld& w) { w.equipment->overCritical = kStaleCount; },
                   [](BodyWorld& w) { return std::vector<double>{static_cast<double>(w.equipment->overCritical)}; },
                   {2}},
        ReaderCase{"GoldExplosionSetsItsCount", Op::GoldExplosion, 1,
                   [](BodyWorld& w) { w.equipment->goldExplosion = kStaleCount; },
                   [](BodyWorld& w) { return std::vector<double>{static_cast<double>(w.equipment->goldExplosion)}; },
                   {1}},
        ReaderCase{"DashCooldownDownSetsItsCountAndTheDashTime", Op::DashCooldownDown, 1,
                   [](BodyWorld& w) {
                       // The count and the dash time belong to two objects, the equipment and the
                       // controller, and both are stale. One ring must set the count to 1 and take
                       // 1.0 off the base time.
                       w.equipment->dashCooldownDown = kStaleCount;
                       w.controller->dashTargetSec = kStale;
                   },
                   [](BodyWorld& w) {
                       return std::vector<double>{static_cast<double>(w.equipment->dashCooldownDown),
                                                  w.controller->dashTargetSec};
                   },
                   {1, CharController::baseDashTargetSec - 1.0}},
        ReaderCase{"DashCountUpSetsItsCountAndTheCharges", Op::DashCountUp, 1,
                   [](BodyWorld& w) {
                       // One ring gives a count of 1 and one charge above the base. Reading the
                       // controller's maximum shows that the new count was carried over to it.
                       w.equipment->dashCountUp = kStaleCount;
                       w.controller->dashAccumMax = kStaleCount;
                   },
                   [](BodyWorld& w) {
                       return std::vector<double>{static_cast<double>(w.equipment->dashCountUp),
                                                  static_cast<double>(w.controller->dashAccumMax)};
                   },
                   {1, CharController::baseDashAccumMax + 1}},
        ReaderCase{"LuckyDropSetsItsCount", Op::LuckyDrop, 15,
                   [](BodyWorld& w) { w.equipment->luckyDrop = kStaleCount; },
                   [](BodyWorld& w) { return std::vector<double>{static_cast<double>(w.equipment->luckyDrop)}; },
                   {15}},
        ReaderCase{"CounterBuffSetsItsCount", Op::CounterBuff, 1,
                   [](BodyWorld& w) { w.equipment->counterBuff = kStaleCount; },
                   [](BodyWorld& w) { return std::vector<double>{static_cast<double>(w.equipment->counterBuff)}; },
                   {1}},
        ReaderCase{"ChainLightningKeepsAPendingProcWhileWorn", Op::ChainLightning, 1,
                   [](BodyWorld& w) { w.player->pendingChainProc = true; },
                   [](BodyWorld& w) {
                       // The counterpart of the next case: with the option worn the total is 1,
                       // and a proc already waiting must survive the recompute. Dropping it on
                       // every recompute would pass the next case but fail here.
                       return std::vector<double>{static_cast<double>(w.equipment->chainLightning),
                                                  w.player->pendingChainProc ? 1.0 : 0.0};
                   },
                   {1, 1}},
        ReaderCase{"ChainLightningTakenOffDropsThePendingProc", Op::ChainLightning, 0,
                   [](BodyWorld& w) {
                       // The state just after the item has left: the total still says 1 and a proc
                       // is waiting, but the list holds no such ring. The recompute must bring the
                       // count to 0 and drop the proc with it.
                       w.equipment->chainLightning = 1;
                       w.player->pendingChainProc = true;
                   },
                   [](BodyWorld& w) {
                       return std::vector<double>{static_cast<double>(w.equipment->chainLightning),
                                                  w.player->pendingChainProc ? 1.0 : 0.0};
                   },
                   {0, 0}},
        ReaderCase{"ExplosionTakenOffDropsThePendingProc", Op::Explosion, 0,
                   [](BodyWorld& w) {
                       // The same taken-off state for the explosion: an old count of 1 and a
                       // waiting proc, with nothing in the list to justify either.
                       w.equipment->explosion = 1;
                       w.player->pendingExplosionProc = true;
                   },
                   [](BodyWorld& w) {
                       return std::vector<double>{static_cast<double>(w.equipment->explosion),
                                                  w.player->pendingExplosionProc ? 1.0 : 0.0};
                   },
                   {0, 0}},
        ReaderCase{"VampireSetsItsCountAndTheLifeSteal", Op::Vampire, 2,
                   [](BodyWorld& w) {
                       w.equipment->vampire = kStaleCount;
                       w.player->hpStealChance = w.player->hpStealPercent = kStale;
                   },
                   [](BodyWorld& w) {
                       // A count of 2 gives a life steal chance of 0.05 although no chance option
                       // is worn, and the percent returns to 0.01. All three were stale, so the
                       // recompute has to go on from the count to both life steal values.
                       return std::vector<double>{static_cast<double>(w.equipment->vampire), w.player->hpStealChance,
                                                  w.player->hpStealPercent};
                   },
                   {2, 0.05, 0.01}},
        ReaderCase{"HunterTalentSetsItsCount", Op::HunterTalent, 1,
                   [](BodyWorld& w) { w.equipment->hunterTalent = kStaleCount; },
                   [](BodyWorld& w) { return std::vector<double>{static_cast<double>(w.equipment->hunterTalent)}; },
                   {1}},
        ReaderCase{"SoulSwordUpSetsItsCountAndRaisesTheSwords", Op::SoulSwordUp, 1,
                   [](BodyWorld& w) { ASSERT_NE(w.controller->modelTf.get(), nullptr); },
                   [](BodyWorld& w) {
                       // The swords show as a component on the controller's model, so its presence
                       // is the reading. The mark step checks that the model exists before this
                       // dereferences it.
                       const bool swords = w.controller->modelTf->getComponent<GeomsungSoulSwordsSystem>() != nullptr;
                       return std::vector<double>{static_cast<double>(w.equipment->soulSwordUp), swords ? 1.0 : 0.0};
                   },
                   {1, 1}},
        ReaderCase{"BleedingChanceSetsTheBleedingProc", Op::BleedingChance, 10,
                   [](BodyWorld& w) { w.player->bleedingChance = kStale; },
                   [](BodyWorld& w) { return std::vector<double>{w.player->bleedingChance}; }, {0.1}}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the figures of a world

struct Figure {
    // Used only in failure messages; figures are matched by their position in the list.
    std::string name;
    double value;
};

// Every option field of the equipment.
void AddEquipmentFigures(const EquipmentManager& eq, std::vector<Figure>& out) {
    // A field listed here also needs its setter called in FreshEquipment. Otherwise the fresh side
    // keeps that field's default and the comparison fails as soon as an item carries the option.
    const std::pair<const char*, double> fields[] = {
        {"normalSpPlusPer", eq.normalSpPlusPer}, {"fireSpPlusPer", eq.fireSpPlusPer},
        {"iceSpPlusPer", eq.iceSpPlusPer},       {"lightningSpPlusPer", eq.lightningSpPlusPer},
        {"decreaseDamagePer", eq.decreaseDamagePer},
        {"normalSkUp", eq.normalSkUp},           {"fireSkUp", eq.fireSkUp},
        {"iceSkUp", eq.iceSkUp},                 {"lightningSkUp", eq.lightningSkUp},
        {"allSkUp", eq.allSkUp},                 {"dontFrozen", eq.dontFrozen},
        {"redCounterAttack", eq.redCounterAttack}, {"fireArmor", eq.fireArmor},
        {"resurrection", eq.resurrection},       {"overCritical", eq.overCritical},
        {"goldExplosion", eq.goldExplosion},     {"dashCooldownDown", eq.dashCooldownDown},
        {"dashCountUp", eq.dashCountUp},         {"luckyDrop", eq.luckyDrop},
        {"counterBuff", eq.counterBuff},         {"chainLightning", eq.chainLightning},
        {"explosion", eq.explosion},             {"vampire", eq.vampire},
        {"hunterTalent", eq.hunterTalent},       {"soulSwordUp", eq.soulSwordUp},
    };
    // The order is that of the table above, the same at each call, which lets ExpectSameFigures
    // compare two lists by index.
    for (const auto& [name, value] : fields) out.push_back({name, value});
}

// Every statistic of the player and its controller that reads an option total.
void AddStatisticFigures(const BodyWorld& w, std::vector<Figure>& out) {
    const PlayerInfo& p = *w.player;
    const CharController& c = *w.controller;
    // The three powers are kept as arrays with three entries, and each entry becomes a figure of
    // its own, such as amountPower0, so a failure tells which one went wrong.
    for (int s = 0; s < 3; ++s) {
        const std::string n = std::to_string(s);
        out.push_back({"amountPower" + n, p.amountPower[static_cast<std::size_t>(s)].toDouble()});
        out.push_back({"amountSkillPower" + n, p.amountSkillPower[static_cast<std::size_t>(s)].toDouble()});
        out.push_back({"amountAttackPower" + n, p.amountAttackPower[static_cast<std::size_t>(s)].toDouble()});
    }
    // A statistic added here must also be rewritten by RecomputeStatistics. If it is not, the kept
    // and the fresh reading are the same untouched value and the comparison can never fail for it.
    const std::pair<const char*, double> stats[] = {
        {"maxHP", static_cast<double>(p.maxHP)},
        {"maxMP", static_cast<double>(p.maxMP)},
        {"amountDefence", p.amountDefence.toDouble()},
        {"evation", p.evation},
        {"criticalPer", p.criticalPer},
        {"skillDelayDown", p.skillDelayDown},
        {"hpStealChance", p.hpStealChance},
        {"hpStealPercent", p.hpStealPercent},
        {"mpStealChance", p.mpStealChance},
        {"mpStealPercent", p.mpStealPercent},
        {"bleedingChance", p.bleedingChance},
        {"bleedingDuration", static_cast<double>(p.bleedingDuration)},
        {"hpRecovery", static_cast<double>(p.hpRecovery)},
        {"mpRecovery", static_cast<double>(p.mpRecovery)},
        {"mulExp", p.mulExp},
        {"mulGold", p.mulGold},
        {"decreaseSkillMP", p.decreaseSkillMP},
        {"amountDecreaseDamagePer", p.amountDecreaseDamagePer},
        {"resurrectionEquipment", p.resurrectionEquipment ? 1.0 : 0.0},
        {"speedAttackMul", c.speedAttackMul},
        {"moveMul", c.moveMul},
        {"dashTargetSec", c.dashTargetSec},
        {"dashAccumMax", static_cast<double>(c.dashAccumMax)},
    };
    for (const auto& [name, value] : stats) out.push_back({name, value});
}

// An equipment manager of no host computing every field anew over the same lists.
struct FreshEquipment : EquipmentManager {
    explicit FreshEquipment(const EquipmentManager& worn) {
        // The lists are copied but their entries point to the same items, so a value changed in
        // place in a worn item is seen here as well.
        equipItemInfos = worn.equipItemInfos;
        nowPresetNum = worn.nowPresetNum;
        // The lists, the current preset and the weapon count are the only inputs taken over. The
        // worn manager's totals are left behind on purpose: copying them would let a wrong total
        // agree with itself.
        weaponNum = worn.weaponNum;
        SetNormalSpDamagePlusPer();
        SetFireSpDamagePlusPer();
        SetIceSpDamagePlusPer();
        SetLightningSpDamagePlusPer();
        SetDecreaseDamagePer();
        SetNormalSkUp();
        SetFireSkUp();
        SetIceSkUp();
        SetLightningSkUp();
        SetAllSkUp();
        SetDontFrozen();
        SetRedCounterAttack();
        SetFireArmor();
        SetResurrection();
        SetOverCritical();
        SetGoldExplosion();
        SetDashCooldownDown();
        SetDashCountUp();
        SetLuckyDrop();
        SetCounterBuff();
        SetChainLightning();
        SetExplosion();
        SetVampire();
        SetHunterTalent();
        SetSoulSwordUp();
    }
};

// Every statistic that reads a total, computed again from all its sources.
void RecomputeStatistics(BodyWorld& w) {
    // These calls write into the world itself, so the values kept by the incremental path must be
    // read before this runs. Afterwards the statistics are in step with the totals, and the next
    // change starts from there.
    PlayerInfo& p = *w.player;
    p.SetChangedHp();
    p.SetChangedMp();
    p.SetAmountPower();
    p.SetAmountDefence();
    p.SetAmountEvasion();
    p.SetAmountCritical();
    p.SetAmountSkillDelayDown();
    p.SetAmountHpStealChancePer();
    p.SetAmountHpStealPercent();
    p.SetAmountMpStealChancePer();
    p.SetAmountMpStealPercent();
    p.SetBleedingProc();
    p.SetAmountDecreaseDamagePer();
    p.RecoverySet();
    p.SetMulExp();
    p.SetMulGold();
    p.SetDecreaseSkillMp();
    p.ResurrectionEquipmentSet();
    CharController& c = *w.controller;
    c.SetSpeedAttackEquipment();
    c.SetMoveSpeedMul();
    c.SetDashTargetSec();
    c.SetDashMaxCount();
}

void ExpectSameFigures(const std::vector<Figure>& kept, const std::vector<Figure>& fresh, const std::string& step) {
    // A missing or extra figure would shift all later pairs, so differing lengths end the
    // comparison here. The loop then uses non-fatal and exact checks: both sides come from the
    // same arithmetic, and one run lists every figure that differs.
    ASSERT_EQ(kept.size(), fresh.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].value, fresh[i].value) << kept[i].name << " after " << step;
}

TEST(OptionReadersOfNoStatistic, RecomputeNothing) {
    BodyWorld w;
    w.Build();
    EquipmentManager& eq = *w.equipment;
    // Worn without a recompute: a reader reached by mistake would show these.
    Put(eq,
        test::MakeEquipment(static_cast<int>(ItemInfo::Item::Ring0000),
                            {{Op::HP, 100}, {Op::Critical, 10}, {Op::FireSp, 25}, {Op::Vampire, 2},
                             {Op::MoveSpeed, 20}, {Op::DashCountUp, 1}, {Op::Executioner, 2}}),
        Slot::Ring0);
    // Taken after the ring went into the list but before any recompute, so it holds figures that
    // do not know the ring.
    std::vector<Figure> before;
    AddEquipmentFigures(eq, before);
    AddStatisticFigures(w, before);
    // The ring does carry Executioner, but none of the listed figures reads it. 999 lies outside
    // the named options and must be passed over like the others.
    for (Op op : {Op::Number, Op::Skill, Op::PerChainSpark, Op::Executioner, Op::End, static_cast<Op>(999)}) {
        // `before` is not renewed between rounds, so each option is measured against the same
        // untouched state.
        eq.ForceResetOption(op);
        std::vector<Figure> after;
        AddEquipmentFigures(eq, after);
        AddStatisticFigures(w, after);
        ExpectSameFigures(before, after, "option " + std::to_string(static_cast<int>(op)));
    }
}

// ---------------------------------------------------------------- a long run of changes

// Changes the worn equipment the way the equip, preset, jewel, upgrade, reroll and load code
// does, with a fixed seed, and checks after every change that each field equals a fresh
// equipment manager's over the same lists and each statistic equals its fresh computation.
class EquipmentRun {
public:
    // Both members are references: the world must already be built, so that its equipment exists,
    // and must outlive the run.
    explicit EquipmentRun(BodyWorld& world) : w(world), eq(*world.equipment) {}

    void Step(int n) {
        // Of eight equal draws three equip, and one each takes off, changes preset, sets a jewel
        // or rerolls. The last is split again: a quarter of it loads (1 in 32 steps) and the rest
        // upgrades (3 in 32). Equipping leads so that the lists fill up.
        switch (rng.drawBelow(8)) {
            case 0:
            case 1:
            case 2: {
                auto [item, slot] = NewEntry();
                Equip(item, slot);
                step = "equip " + Describe(*item, slot);
                break;
            }
            case 3: TakeOff(); break;
            case 4: ChangePreset(rng.drawBelow(3)); break;
            case 5: Jewel(); break;
            case 6: Reroll(); break;
            default:
                if (rng.drawBelow(4) == 0) Load();
                else Upgrade();
                break;
        }
        // The number in front tells how far to replay the run: with the fixed seed the same step
        // comes up again.
        step = std::to_string(n) + ": " + step;
    }

    void ExpectFresh() {
        // The kept figures are gathered first, because RecomputeStatistics below overwrites the
        // statistics in the same world.
        std::vector<Figure> kept;
        AddEquipmentFigures(eq, kept);
        const std::size_t fieldCount = kept.size();
        AddStatisticFigures(w, kept);

        std::vector<Figure> fresh;
        // The fields come from a separate manager and leave the world alone. The statistics below
        // are recomputed from the world's own totals, so a wrong total shows up among the fields,
        // and a statistic that was not refreshed shows up by its own name.
        AddEquipmentFigures(FreshEquipment(eq), fresh);
        RecomputeStatistics(w);
        AddStatisticFigures(w, fresh);
        ASSERT_EQ(fresh.size(), kept.size());
        // Guards against a comparison that passes because no equipment field was listed.
        ASSERT_GT(fieldCount, 0u);
        ExpectSameFigures(kept, fresh, step);
    }

    const std::string& LastStep() const { return step; }

private:
    using ItemPtr = std::shared_ptr<ItemInfo>;
    // The reference stays with the preset that was current at the call. After nowPresetNum changes
    // it has to be asked for again.
    EquipmentManager::Preset& Current() { return eq.equipItemInfos[static_cast<std::size_t>(eq.nowPresetNum)]; }

    // RandomOption takes the length from the array, so an option added here joins the draw at
    // once, and shifts the rest of the seeded run. Executioner is among them as an option that
    // must leave the listed figures alone.
    static constexpr Op kOptions[] = {
        Op::Attack,       Op::Defence,         Op::HP,            Op::MP,            Op::Evasion,
        Op::Critical,     Op::SkillDelay,      Op::HpStealChance, Op::MpStealChance, Op::HpRecovery,
        Op::MpRecovery,   Op::AttackSpeed,     Op::MoveSpeed,     Op::ExpUp,         Op::GoldUp,
        Op::NormalAttack, Op::SkillAtacck,     Op::DecreaseMP,    Op::FireSp,        Op::LightningSp,
        Op::IceSp,        Op::NormalSp,        Op::FireSkUp,      Op::LightningSkUp, Op::IceSkUp,
        Op::NormalSkUp,   Op::AllSkUp,         Op::DontFrozen,    Op::DecreaseDamage, Op::RedCounterAttack,
        Op::FireArmor,    Op::Resurrection,    Op::OverCritical,  Op::GoldExplosion, Op::DashCooldownDown,
        Op::DashCountUp,  Op::LuckyDrop,       Op::CounterBuff,   Op::ChainLightning, Op::Explosion,
        Op::Vampire,      Op::HunterTalent,    Op::SoulSwordUp,   Op::Executioner,   Op::BleedingChance,
        Op::HpStealPercent, Op::MpStealPercent};

    test::OptionValue RandomOption() {
        const Op op = kOptions[rng.drawBelow(static_cast<int>(std::size(kOptions)))];
        // A draw of 0 to 39 becomes -8 to 31, so totals can shrink, cross zero and go negative as
        // items come and go.
        return {op, static_cast<std::int64_t>(rng.drawBelow(40)) - 8};  // some negative
    }

    // A random item for a random slot; one in three is a demon set piece.
    std::pair<ItemPtr, int> NewEntry() {
        struct Kind {
            int id;
            // The three numbers from this base on are the ids of the demon pieces of this kind.
            int demonBase;  // 0: no demon piece of this kind
            std::vector<Slot> slots;
        };
        static const std::vector<Kind> kinds = {
            {static_cast<int>(ItemInfo::Item::Sword0000), static_cast<int>(ItemInfo::Item::SwordReal0003),
             {Slot::Weapon0, Slot::Weapon1, Slot::Weapon2}},
            {static_cast<int>(ItemInfo::Item::Bow0000), 0, {Slot::Weapon0, Slot::Weapon1}},
            {static_cast<int>(ItemInfo::Item::Armor0000), DemonBossRewards::bases[0], {Slot::Armor}},
            {static_cast<int>(ItemInfo::Item::Head0000), DemonBossRewards::bases[1], {Slot::Head}},
            {static_cast<int>(ItemInfo::Item::Shoes0000), DemonBossRewards::bases[2], {Slot::Shoes}},
            {static_cast<int>(ItemInfo::Item::Ring0000), DemonBossRewards::bases[3], {Slot::Ring0, Slot::Ring1}},
            {static_cast<int>(ItemInfo::Item::Necklace0000), DemonBossRewards::bases[4], {Slot::Necklace}},
            {static_cast<int>(ItemInfo::Item::Earring0000), DemonBossRewards::bases[5], {Slot::Earring}},
        };
        // The order of the draws from here on is part of the seeded run: one draw more, or two
        // swapped, changes every later step.
        const Kind& k = kinds[static_cast<std::size_t>(rng.drawBelow(static_cast<int>(kinds.size())))];
        int id = k.id;
        // For a bow the zero base stops the test before the draw. For the others one time in three
        // the id becomes base + 0, 1 or 2, the piece of one of three sets.
        if (k.demonBase != 0 && rng.drawBelow(3) == 0) id = k.demonBase + rng.drawBelow(3);
        std::vector<test::OptionValue> basic, plus;
        // The count is drawn once, as the loop starts: 0 to 3 basic options, then 0 to 2 plus
        // options. The same option may come twice on one item, and both lines must then count.
        for (int i = rng.drawBelow(4); i > 0; --i) basic.push_back(RandomOption());
        for (int i = rng.drawBelow(3); i > 0; --i) plus.push_back(RandomOption());
        const Slot slot = k.slots[static_cast<std::size_t>(rng.drawBelow(static_cast<int>(k.slots.size())))];
        return {test::MakeEquipment(id, basic, plus), static_cast<int>(slot)};
    }

    // Every basic option has its value in place.
    static bool HasValues(const ItemInfo& item) {
        // The option and value lists may be absent, so they are tested before their sizes. Callers
        // index both by option number, which is why each must reach itemOptionNum.
        return item.itemOptions && item.equipmentOptionValues && item.itemOptionNum > 0 &&
               item.itemOptions->size() >= static_cast<std::size_t>(item.itemOptionNum) &&
               item.equipmentOptionValues->size() >= static_cast<std::size_t>(item.itemOptionNum);
    }

    static std::string Describe(const ItemInfo& item, int slot) {
        return "item " + std::to_string(item.id()) + " in slot " + std::to_string(slot);
    }

    // Equip: the slot's old entry leaves, the new one is appended, the old item's options and
    // then the new item's are recomputed, and the demon sets refreshed.
    void Equip(const ItemPtr& item, int slot) {
        EquipmentManager::Preset& list = Current();
        // Holds the old item after its entry is erased; the recompute below still needs its
        // options.
        ItemPtr old;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->equipSlot == slot) {
                old = it->itemInfo;
                // Erasing ends the iterator's validity, so the loop stops at once. One match is
                // enough, as a list holds at most one entry for a slot.
                list.erase(it);
                break;
            }
        list.emplace_back(item, slot);
        // Needed for options that only the old item had. If it gave 100 health and the new one
        // gives only attack, recomputing the new item alone would leave those 100 in the maximum
        // health. Both list changes come first, so the recompute sees the final list.
        if (old) eq.SetItemOption(old.get());
        eq.SetItemOption(item.get());
        eq.RefreshDemonSetBonuses();
    }

    void TakeOff() {
        EquipmentManager::Preset& list = Current();
        if (list.empty()) {
            step = "take-off from an empty preset";
            return;
        }
        const std::size_t i = static_cast<std::size_t>(rng.drawBelow(static_cast<int>(list.size())));
        // A copy and not a reference: the entry is erased on the next line, while its item is
        // still needed for the recompute and the description.
        const EquipmentClass gone = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        eq.SetItemOption(gone.itemInfo.get());
        eq.RefreshDemonSetBonuses();
        step = "take off " + Describe(*gone.itemInfo, gone.equipSlot);
    }

    void ChangePreset(int preset) {
        // Written before the early return and before the number changes, so that it names both
        // presets and also covers a change to the same one.
        step = "preset " + std::to_string(eq.nowPresetNum) + " to " + std::to_string(preset);
        if (preset == eq.nowPresetNum) return;
        const int old = eq.nowPresetNum;
        // The recomputes below read the current preset's list, so the switch has to come first;
        // otherwise they would add up the old list again.
        eq.nowPresetNum = preset;
        eq.RefreshDemonSetBonuses();
        // The old preset's items are visited to take out options that the new one lacks, the new
        // preset's items to bring in theirs. Entries outside slots 0 to 11 are passed over.
        for (int p : {old, preset})
            for (const EquipmentClass& e : eq.equipItemInfos[static_cast<std::size_t>(p)])
                if (e.equipSlot >= 0 && e.equipSlot <= 11) eq.SetItemOption(e.itemInfo.get());
    }

    // A jewel: the worn entry is replaced by a copy whose one basic option became another.
    void Jewel() {
        EquipmentManager::Preset& list = Current();
        if (list.empty()) {
            step = "jewel on an empty preset";
            return;
        }
        const std::size_t i = static_cast<std::size_t>(rng.drawBelow(static_cast<int>(list.size())));
        const EquipmentClass origin = list[i];
        // A full copy with its own option lists, so changing it below leaves the original item as
        // it was.
        auto replaced = std::make_shared<ItemInfo>(*origin.itemInfo);
        // A weapon's first basic option is its skill and must not be replaced. A weapon with
        // nothing else has itemOptionNum 1, which is not above `first`, so the step ends without a
        // change; one with 3 options draws index 1 or 2.
        const int first = replaced->equipType == ItemInfo::EquipmentType::Weapon ? 1 : 0;
        if (replaced->itemOptionNum <= first || !HasValues(*replaced)) {
            step = "jewel on an item of no option";
            return;
        }
        const int n = first + rng.drawBelow(replaced->itemOptionNum - first);
        // Has to be read before the overwrite: afterwards nothing in the item tells which option
        // went away.
        const Op lost = (*replaced->itemOptions)[static_cast<std::size_t>(n)];
        const test::OptionValue gained = RandomOption();
        (*replaced->itemOptions)[static_cast<std::size_t>(n)] = gained.op;
        (*replaced->equipmentOptionValues)[static_cast<std::size_t>(n)] = gained.value;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        list.emplace_back(replaced, origin.equipSlot);
        // The new item no longer lists the lost option, so it is handed over separately; its total
        // would otherwise keep the old value. The demon sets need no refresh, as the copy has the
        // same id and slot.
        eq.CheckAndSetOptions(replaced.get(), lost);
        step = "jewel on " + Describe(*replaced, origin.equipSlot);
    }

    // An upgrade: one value of a worn item changes in place.
    void Upgrade() {
        EquipmentManager::Preset& list = Current();
        if (list.empty() || !HasValues(*list.front().itemInfo)) {
            step = "upgrade of nothing";
            return;
        }
        ItemInfo& item = *list.front().itemInfo;
        auto& values = *item.equipmentOptionValues;
        // The index may fall on a weapon's skill entry too. The change is made in the shared item
        // itself, so the list needs no new entry.
        values[static_cast<std::size_t>(rng.drawBelow(static_cast<int>(values.size())))] += 3;
        // The item's options stay the same and only a value moves, so no option was lost. Number
        // fills that argument, and recomputing it changes no figure, as the test above shows.
        eq.CheckAndSetOptions(&item, Op::Number);
        step = "upgrade of " + Describe(item, list.front().equipSlot);
    }

    // A grade reroll: every value of every worn item is drawn again in place.
    void Reroll() {
        // Only the current preset is rerolled, and only values change. The options and ids stay,
        // so one recompute of the worn items' options is enough, with no demon set refresh.
        for (EquipmentClass& e : Current()) {
            if (auto& values = e.itemInfo->equipmentOptionValues)
                for (std::int64_t& v : *values) v = rng.drawBelow(40) - 8;
            if (auto& values = e.itemInfo->plusOptionValues)
                for (std::int64_t& v : *values) v = rng.drawBelow(40) - 8;
        }
        eq.ResetChangeEquipmentOptions();
        step = "grade reroll";
    }

    // A load: three new lists and a current preset replace the old ones whole; the old current
    // list's items and the new one's are recomputed, then the demon sets.
    void Load() {
        // A copy, since the assignment below replaces the lists themselves. It also keeps the old
        // items alive until their options have been recomputed.
        const EquipmentManager::Preset old = Current();
        std::array<EquipmentManager::Preset, EquipmentManager::presetNum> loaded{};
        for (auto& list : loaded)
            for (int i = rng.drawBelow(9); i > 0; --i) {
                auto [item, slot] = NewEntry();
                bool taken = false;
                // An entry for a slot already filled is dropped, which keeps one entry to a slot
                // as Equip does. Up to 8 entries are drawn for a list, so it may end up shorter
                // than the number drawn, or empty.
                for (const EquipmentClass& e : list) taken = taken || e.equipSlot == slot;
                if (!taken) list.emplace_back(item, slot);
            }
        eq.equipItemInfos = loaded;
        // Both the lists and the preset number are in place before the first recompute, so no
        // total is taken from a mix of old and new.
        eq.nowPresetNum = rng.drawBelow(3);
        // Clears what only the old items gave: an option that no new item carries would never be
        // visited by the second loop.
        for (const EquipmentClass& e : old) eq.SetItemOption(e.itemInfo.get());
        for (const EquipmentClass& e : Current()) eq.SetItemOption(e.itemInfo.get());
        eq.RefreshDemonSetBonuses();
        step = "load with preset " + std::to_string(eq.nowPresetNum) + " current";
    }

    BodyWorld& w;
    EquipmentManager& eq;
    // The fixed seed makes each run of the test draw the same steps, so a failure can be repeated.
    rt::SeededRandom rng{24};
    std::string step = "start";
};

TEST(EquipmentRun, EveryTotalAndStatisticEqualsAFreshComputationAfterEachChange) {
    BodyWorld w;
    w.Build();
    EquipmentManager& eq = *w.equipment;
    eq.weaponNum = 3;  // the third weapon slot's power counts too
    // The end of the start sequence: every worn item's options, then the first set refresh.
    eq.ResetChangeEquipmentOptions();
    eq.demonSetsReady = true;
    eq.RefreshDemonSetBonuses();
    RecomputeStatistics(w);  // the statistics computed before the weapon count changed

    EquipmentRun run(w);
    // Checks the start state first, so a mismatch from the setup is reported after "start" and not
    // blamed on the first change.
    run.ExpectFresh();
    int sawSetBonus = 0;
    // ExpectFresh reports failures without ending this test, so the loop asks for them itself.
    // Stopping at the first bad step keeps its message from being buried under those that follow
    // from it.
    for (int n = 1; n <= 400 && !::testing::Test::HasFailure(); ++n) {
        run.Step(n);
        run.ExpectFresh();
        // Counts once for each boss with two or more worn pieces after a step, so the number is
        // not one of steps.
        for (int boss = 0; boss < 3; ++boss) sawSetBonus += eq.GetDemonSetCount(boss) >= 2 ? 1 : 0;
    }
    // Without this the run could pass although no set was ever worn with two pieces, and the demon
    // set refresh would have been tried only where it has no bonus to give.
    EXPECT_GT(sawSetBonus, 0) << "the run reached a set bonus";
}

}  // namespace
}  // namespace game
