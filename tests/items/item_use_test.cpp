// Item use from the bag: manual use by entry (effects, refusals that keep the unit, buff
// restarts, the demon realm's allowance, the potion cooldowns), the automatic amounts, the
// portal of the other-world items, saving, the quick slots the automatic use draws from, and the
// automatic potion use healing the player below its threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dungeon/portal_object_script.h"
#include "game/art_paths.h"
#include "hud/localization_manager.h"
#include "hud/runtime_ui_text.h"
#include "item_use_world.h"
#include "items/equipment_manager.h"
#include "items/item_icon_art.h"
#include "platform/core/transform.h"
#include "platform/data/secure_prefs.h"
#include "player/duration_system.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::ItemUseWorld;
using Buff = DurationSystem::CheckType;
using World = StageManager::OtherWorldType;

// One unit heals a flat 50 HP, so the rows below expect the starting 1000 to become 1050.
constexpr int kHpPotion0 = 20000;
// One unit restores a flat 30 MP, so 100 becomes 130.
constexpr int kMpPotion0 = 20100;
// One unit gives back a fifth of each maximum: 20000 of 100000 HP and 2000 of 10000 MP.
constexpr int kElixir0 = 21000;
constexpr int kResurrection = 23001;

// The table names the expected toast instead of holding its text. The rows are built before any
// ItemUseWorld has selected the English locale, so the text has to be looked up later, inside the
// test body.
enum class Toast { None, AlreadyUsedPotion, ManualRevivalBlocked, DemonPotionBlocked };

// Looks the text up at the moment of the call, so call it only once a world exists. None gives an
// empty string, which no caller compares with a real toast.
std::string TextOf(Toast t) {
    switch (t) {
        case Toast::AlreadyUsedPotion: return LocalizationManager::GetLocalizedString("Inventory", "AlreadyUsedPotion");
        case Toast::ManualRevivalBlocked: return LocalizationManager::GetLocalizedString("GoddessUI", "ManualRevivalBlocked");
        case Toast::DemonPotionBlocked: return RuntimeUiText::Get("demon_potion_blocked");
        case Toast::None: break;
    }
    return {};
}

// The state before the use.
void Alive(ItemUseWorld&) {}
// Sets the flag alone and leaves the health at 1000. That is why rows with a dead player, refused
// or not, still expect the starting HP.
void Dead(ItemUseWorld& u) { u.w.player->isDead = true; }
void Sealed(ItemUseWorld& u) { u.w.player->SetSealStatus(2); }
void DeadAndSealed(ItemUseWorld& u) {
    Dead(u);
    Sealed(u);
}
void InRealm(ItemUseWorld& u) { u.EnterRealm(); }
void DeadInRealm(ItemUseWorld& u) {
    u.EnterRealm();
    Dead(u);
}
// Spends the whole allowance through the rule itself, not by drinking. The bag keeps its units and
// no cooldown starts, so a refusal that follows can come from the allowance alone.
void RealmAllowanceUsed(ItemUseWorld& u) {
    u.EnterRealm();
    DemonRealmRecoveryRule::ConsumeItem(kHpPotion0, u.w.stage, DemonRealmRecoveryRule::RealTowerHpPotionLimit);
}
void CoolingInOtherWorld(ItemUseWorld& u) {
    u.EnterOtherWorld(static_cast<int>(World::OtherWorld0));
    u.CoolDown();
}
// Writes the one field by hand because CoolDown starts both timers. With only HP cooling, an MP
// potion that goes through proves that the two timers are checked separately.
void HpCoolingInOtherWorld(ItemUseWorld& u) {
    u.EnterOtherWorld(static_cast<int>(World::OtherWorld0));
    u.bag->hpPotionCooldownUntil = rt::Time::time() + InventoryManager::potionCooldownTime;
}
void MpCoolingInOtherWorld(ItemUseWorld& u) {
    u.EnterOtherWorld(static_cast<int>(World::OtherWorld0));
    u.bag->mpPotionCooldownUntil = rt::Time::time() + InventoryManager::potionCooldownTime;
}
// The timers do run here. The row passes because this kind of world ignores them, not because they
// have run out.
void CoolingInSlimeWorld(ItemUseWorld& u) {
    u.EnterOtherWorld(static_cast<int>(World::SlimeWorld03));
    u.CoolDown();
}
void CoolingOnTheOtherWay(ItemUseWorld& u) {
    u.EnterOtherWorld(static_cast<int>(World::OtherWay));
    u.CoolDown();
}
// Changes no stage state: the world already starts on a tower floor, so running timers are all
// this case needs.
void CoolingOnATowerFloor(ItemUseWorld& u) { u.CoolDown(); }
// One second above the limit at which a running buff may be restarted. Together with the 60 second
// case below it pins the boundary: 61 refuses, 60 restarts.
void ExpBuffAt61(ItemUseWorld& u) { u.w.durations->durationTime[static_cast<std::size_t>(Buff::ExpPotion)] = 61; }
void DropBuffAt60(ItemUseWorld& u) { u.w.durations->durationTime[static_cast<std::size_t>(Buff::DropPotion)] = 60; }
// The mark lives in the preferences and not in the scene, so the world argument goes unused.
void SwordMarkSet(ItemUseWorld&) { rt::SecurePrefs::setInt(EquipmentManager::UsedSwordEmblemKey, 1); }

// One row of the manual table. Rows are filled by position, so a row that needs a late column must
// spell out the ones before it, while a row that stops early expects the starting health and mana,
// no cooldown, no realm and no toast.
struct ManualUseCase {
    const char* name;
    int id;
    int count;
    void (*arrange)(ItemUseWorld&);
    // The expected return value. A refused use must return false and also leave the units as they
    // were.
    bool used;
    int unitsLeft;
    std::int64_t hp = ItemUseWorld::kStartHp;
    std::int32_t mp = ItemUseWorld::kStartMp;
    // The cooldowns' remaining game seconds afterwards.
    float hpCooldown = 0.0f;
    float mpCooldown = 0.0f;
    // The demon realm's allowance afterwards (-1 outside the realm).
    int allowance = -1;
    Toast toast = Toast::None;
    // A buff kind to read afterwards (-1 none) and its seconds.
    int buff = -1;
    // Compared only when buff is set, so rows without a buff can leave it at 0.
    int buffSeconds = 0;
};
// Found by the test framework through the argument's namespace. Without it a failing row would be
// printed as raw bytes instead of its name.
void PrintTo(const ManualUseCase& c, std::ostream* os) { *os << c.name; }

class ManualUse : public ::testing::TestWithParam<ManualUseCase> {};

// Each row gets its own world: stock the bag, arrange the state, use the item once, then read back
// everything a use could have touched. The untouched values are checked too, so a refusal with a
// side effect fails as well.
TEST_P(ManualUse, TakesOneUnitAndAppliesTheEffectOrRefusesAndKeepsIt) {
    const ManualUseCase& c = GetParam();
    ItemUseWorld u;
    // Stocked before the arrangement, so the pick-up happens in the ordinary starting state,
    // whatever the row sets up next.
    u.Give(c.id, c.count);
    c.arrange(u);

    EXPECT_EQ(u.bag->UseInventoryItem(c.id), c.used);

    EXPECT_EQ(u.Units(c.id), c.unitsLeft);
    EXPECT_EQ(u.bag->ExistsInventoryItem(c.id), c.unitsLeft > 0) << "an emptied entry leaves the bag";
    EXPECT_EQ(u.w.player->GetCurHP(), c.hp);
    EXPECT_EQ(u.w.player->GetCurMP(), c.mp);
    // No frame runs between the use and this reading, so a cooldown that has just started still
    // shows its full length. The tolerance covers float rounding in the end time minus the current
    // time.
    EXPECT_NEAR(u.bag->GetHpPotionCooldownRemain(), c.hpCooldown, 1e-4f);
    EXPECT_NEAR(u.bag->GetMpPotionCooldownRemain(), c.mpCooldown, 1e-4f);
    EXPECT_EQ(u.AllowanceLeft(), c.allowance);
    if (c.toast == Toast::None) {
        EXPECT_TRUE(u.Toasts().empty());
    } else {
        // Guards the comparison below: if the lookup gave an empty text, an empty toast would
        // match it and the row would prove nothing.
        ASSERT_FALSE(TextOf(c.toast).empty());
        // Compares the whole list, so a second toast fails the row just as a wrong one does.
        EXPECT_EQ(u.Toasts(), std::vector<std::string>{TextOf(c.toast)});
        EXPECT_EQ(u.popup->shownMessages.back().type, 2);
    }
    if (c.buff >= 0) {
        EXPECT_EQ(u.w.durations->GetValueDuration(c.buff), c.buffSeconds);
    }
}

// Short names for the table's columns. The buff kinds are cast because the rows store them as
// plain ints, with -1 for none.
constexpr float kCd = InventoryManager::potionCooldownTime;
constexpr int kMoveSpeed = static_cast<int>(Buff::MoveSpeedPotion);
constexpr int kExp = static_cast<int>(Buff::ExpPotion);
constexpr int kDrop = static_cast<int>(Buff::DropPotion);

// Expected values follow from 1000 of 100000 HP and 100 of 10000 MP. The elixir gives 1000 + 20000
// = 21000 and 100 + 2000 = 2100, the 70 percent potion gives 1000 + 70000 = 71000, and the tier 8
// MP potion stops at the maximum of 10000. In the rows without a cooldown rule the timers still
// read kCd afterwards, since no game time passes.
INSTANTIATE_TEST_SUITE_P(
    Table, ManualUse,
    ::testing::Values(
        ManualUseCase{"HP potion tier 3 heals 850", 20003, 2, Alive, true, 1, 1850, 100, kCd, 0},
        ManualUseCase{"MP potion tier 8 fills mana up to the maximum", 20108, 2, Alive, true, 1, 1000, 10000, 0, kCd},
        ManualUseCase{"elixir 0 restores a fifth of both and starts both cooldowns", kElixir0, 2, Alive, true, 1, 21000,
                      2100, kCd, kCd},
        ManualUseCase{"HP percentage potion 4 heals 70 percent", 21204, 1, Alive, true, 0, 71000, 100, kCd, 0},
        ManualUseCase{"MP percentage potion 0 restores 30 percent", 21300, 3, Alive, true, 2, 1000, 3100, 0, kCd},
        ManualUseCase{"the last unit removes its entry", kHpPotion0, 1, Alive, true, 0, 1050, 100, kCd, 0},
        ManualUseCase{"a dead player cannot drink an HP potion", kHpPotion0, 2, Dead, false, 2},
        ManualUseCase{"the resurrection potion is refused while alive", kResurrection, 1, Alive, false, 1},
        ManualUseCase{"the resurrection potion is used by the dead", kResurrection, 2, Dead, true, 1},
        ManualUseCase{"sealed potions refuse an HP potion", kHpPotion0, 2, Sealed, false, 2},
        ManualUseCase{"sealed potions still let the dead use the resurrection potion", kResurrection, 1, DeadAndSealed,
                      true, 0},
        ManualUseCase{"the sword recipe has no effect and is refused", 30000, 1, Alive, false, 1},
        ManualUseCase{"the bow emblem is refused", 23501, 1, Alive, false, 1},
        ManualUseCase{"the first sword emblem is used", 23500, 2, Alive, true, 1},
        ManualUseCase{"a second sword emblem changes nothing and is refused", 23500, 1, SwordMarkSet, false, 1},
        ManualUseCase{"an other-world ticket of difficulty 8 opens its portal", 22508, 1, Alive, true, 0},
        ManualUseCase{"an other-world item of difficulty 9 is refused", 22549, 1, Alive, false, 1},
        ManualUseCase{"the move speed potion starts its buff at 1800 s", 22000, 1, Alive, true, 0, 1000, 100, 0, 0, -1,
                      Toast::None, kMoveSpeed, 1800},
        ManualUseCase{"a buff potion with 61 s left is refused with a toast", 22001, 1, ExpBuffAt61, false, 1, 1000, 100,
                      0, 0, -1, Toast::AlreadyUsedPotion, kExp, 61},
        ManualUseCase{"a buff potion with 60 s left restarts at 1800 s", 23000, 1, DropBuffAt60, true, 0, 1000, 100, 0,
                      0, -1, Toast::None, kDrop, 1800},
        ManualUseCase{"the demon realm counts an HP potion against its allowance", kHpPotion0, 2, InRealm, true, 1, 1050,
                      100, kCd, 0, 9},
        ManualUseCase{"the demon realm refuses an HP potion past its allowance without a toast", kHpPotion0, 2,
                      RealmAllowanceUsed, false, 2, 1000, 100, 0, 0, 0},
        ManualUseCase{"the demon realm never limits MP potions", kMpPotion0, 2, RealmAllowanceUsed, true, 1, 1000, 130, 0,
                      kCd, 0},
        ManualUseCase{"the demon realm refuses the resurrection potion with its toast", kResurrection, 1, DeadInRealm,
                      false, 1, 1000, 100, 0, 0, 10, Toast::ManualRevivalBlocked},
        ManualUseCase{"an HP potion waits for its cooldown in an other world", kHpPotion0, 2, CoolingInOtherWorld, false,
                      2, 1000, 100, kCd, kCd},
        ManualUseCase{"an MP potion does not wait for the HP cooldown", kMpPotion0, 2, HpCoolingInOtherWorld, true, 1,
                      1000, 130, kCd, kCd},
        ManualUseCase{"an elixir waits for the MP cooldown", kElixir0, 2, MpCoolingInOtherWorld, false, 2, 1000, 100, 0,
                      kCd},
        ManualUseCase{"slime worlds have no cooldown", kHpPotion0, 2, CoolingInSlimeWorld, true, 1, 1050, 100, kCd, kCd},
        ManualUseCase{"the other way has no cooldown", kHpPotion0, 2, CoolingOnTheOtherWay, true, 1, 1050, 100, kCd, kCd},
        ManualUseCase{"tower floors have no cooldown", kHpPotion0, 2, CoolingOnATowerFloor, true, 1, 1050, 100, kCd,
                      kCd}),
    test_support::CaseName{});

// The bag is empty in both halves. In the realm the toast still appears, so the realm's refusal is
// decided before the bag is searched; elsewhere the missing item is refused silently. The inner
// braces end the first world before the second is built.
TEST(ItemUse, AnIdTheBagLacksIsRefusedWithTheRealmsToastOnlyWhereTheRealmRefusesIt) {
    {
        ItemUseWorld u;
        DeadInRealm(u);
        EXPECT_FALSE(u.bag->UseInventoryItem(kResurrection));
        EXPECT_EQ(u.Toasts(), std::vector<std::string>{TextOf(Toast::ManualRevivalBlocked)});
    }
    {
        ItemUseWorld u;
        Dead(u);
        EXPECT_FALSE(u.bag->UseInventoryItem(kResurrection));
        EXPECT_TRUE(u.Toasts().empty());
    }
}

TEST(ItemUse, TheSwordEmblemStoresItsMarkAndTheBowEmblemStoresNothing) {
    ItemUseWorld u;
    u.Give(23500, 1);
    u.Give(23501, 1);
    EXPECT_TRUE(u.bag->UseInventoryItem(23500));
    EXPECT_FALSE(u.bag->UseInventoryItem(23501));
    EXPECT_EQ(rt::SecurePrefs::getInt(EquipmentManager::UsedSwordEmblemKey, 0), 1);
    // The key is written out here as a literal. The check guards against the bow emblem leaving a
    // mark of its own beside the sword's.
    EXPECT_FALSE(rt::SecurePrefs::hasKey("UsedBowEmblem"));
    EXPECT_EQ(u.Units(23501), 1);
}

// Drinks the full allowance on one floor, checks the refusal, then moves to the next floor of the
// same realm, where the count must start over.
TEST(ItemUse, TheEleventhHpRecoveryUseOfADemonRealmStageIsRefusedAndTheNextStageAllowsTenAgain) {
    ItemUseWorld u;
    u.Give(kHpPotion0, 20);
    u.EnterRealm(6, 1);
    // A failed use stops the test at once, because every count after the loop assumes that exactly
    // ten units were drunk.
    for (int i = 0; i < DemonRealmRecoveryRule::RealTowerHpPotionLimit; ++i) {
        ASSERT_TRUE(u.bag->UseInventoryItem(kHpPotion0)) << "use " << i + 1;
        u.w.RunSeconds(0.6f);  // past the realm's cooldown
    }
    EXPECT_EQ(u.AllowanceLeft(), 0);
    // The loop waits after its last use too, so the cooldown is over here and the spent allowance
    // is what refuses.
    EXPECT_FALSE(u.bag->UseInventoryItem(kHpPotion0));
    EXPECT_FALSE(u.bag->UseInventoryItem(kElixir0)) << "no elixir in the bag either way";
    // 20 given less 10 drunk: the refused eleventh use took nothing.
    EXPECT_EQ(u.Units(kHpPotion0), 10);

    // Only the floor changes. EnterRealm also resets the allowance for the new stage, as a stage
    // build does.
    u.EnterRealm(6, 2);
    EXPECT_EQ(u.AllowanceLeft(), 10) << "the display shows the next stage's allowance before any use";
    EXPECT_TRUE(u.bag->UseInventoryItem(kHpPotion0));
    EXPECT_EQ(u.AllowanceLeft(), 9);
}

TEST(ItemUse, ASecondOtherWorldItemReplacesTheFirstPortal) {
    ItemUseWorld u;
    u.Give(22503, 1);  // other world 0, difficulty 3
    u.Give(22521, 1);  // other world 2, difficulty 1
    // The player stands somewhere else for each use, so the portal's position shows which use
    // created it.
    u.w.playerObj->transform().setPosition({4.0f, -2.0f});

    ASSERT_TRUE(u.bag->UseInventoryItem(22503));
    // Kept for its address alone. The object is gone after the frame below, so this pointer may be
    // compared but not dereferenced from then on.
    rt::GameObject* first = u.dungeon->otherWorldItemPortal.get();
    ASSERT_NE(first, nullptr);
    // The fields are world type, floor and difficulty. The two items differ in type and
    // difficulty, so a target left over from the first one would be noticed.
    EXPECT_EQ(u.w.stage->changeTargetOtherWorld, (StageManager::OtherWorld{0, 1, 3}));

    u.w.playerObj->transform().setPosition({-1.0f, 6.0f});
    ASSERT_TRUE(u.bag->UseInventoryItem(22521));
    u.w.Frames(1);  // destructions happen at the frame's end

    rt::GameObject* portal = u.dungeon->otherWorldItemPortal.get();
    ASSERT_NE(portal, nullptr);
    // The second portal is created while the first still exists, since destruction waits for the
    // end of the frame. The two addresses therefore cannot coincide by reuse.
    EXPECT_NE(portal, first);
    EXPECT_EQ(u.w.scene.findObjectsOfType<PortalObjectScript>(true).size(), 1u);
    EXPECT_EQ(portal->name(), DungeonGenerationSystem::OtherWorldItemPortalName);
    // The portal opens half a unit above the player: 6.0 + 0.5 = 6.5.
    EXPECT_EQ(portal->transform().position(), (rt::Vec2{-1.0f, 6.5f}));
    EXPECT_TRUE(portal->activeInHierarchy());
    const PortalObjectScript* script = portal->getComponent<PortalObjectScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetPortalType(), DungeonGenerationSystem::OtherWorldItemPortalKind);
    EXPECT_EQ(script->otherWorldInfo, (StageManager::OtherWorld{2, 1, 1}));
    EXPECT_EQ(u.w.stage->changeTargetOtherWorld, (StageManager::OtherWorld{2, 1, 1}));
}

// The bag's file after a use, read back into the bag.
TEST(ItemUse, EveryUseSavesTheBagAlsoWhenTheEntryKeepsUnits) {
    ItemUseWorld u;
    u.Give(kHpPotion0, 5);
    u.Give(kMpPotion0, 1);
    // The emptying use first: its save would also carry the later counts.
    ASSERT_TRUE(u.bag->UseInventoryItem(kMpPotion0));
    ASSERT_TRUE(u.bag->UseInventoryItem(kHpPotion0));
    // A deficit of 60 at 50 a potion is 60 / 50 = 1 whole potion, plus one to pass the target.
    u.SwitchAutoUseOn(u.w.player->GetCurHP() + 60, -1);  // two potions of 50
    // The manual use above has just started the HP cooldown, but the world is on a tower floor,
    // where cooldowns do not block.
    ASSERT_TRUE(u.bag->UseAutoUsePotion(kHpPotion0, 0));
    u.w.Frames(1);

    // Replaces the bag in memory with what the file holds, so a use that forgot to save shows up
    // as too many units.
    u.bag->LoadInventory();
    // 5 given, 1 drunk by hand and 2 automatically. Without the automatic use's save the file
    // would still say 4.
    EXPECT_EQ(u.Units(kHpPotion0), 2);
    EXPECT_FALSE(u.bag->ExistsInventoryItem(kMpPotion0));
}

// ---------------------------------------------------------------- automatic amounts

void AutoOff(ItemUseWorld& u) { u.autoUse->autoUsePotionOn = false; }
void AutoAlive(ItemUseWorld&) {}
void AutoSealed(ItemUseWorld& u) { u.w.player->SetSealStatus(2); }
void AutoDead(ItemUseWorld& u) { u.w.player->isDead = true; }
// 8 of the 10 recovery uses are spent, which leaves room for 2.
void AutoRealmTwoLeft(ItemUseWorld& u) {
    u.EnterRealm();
    DemonRealmRecoveryRule::ConsumeItem(kHpPotion0, u.w.stage, 8);
}
void AutoRealmNoneLeft(ItemUseWorld& u) {
    u.EnterRealm();
    DemonRealmRecoveryRule::ConsumeItem(kHpPotion0, u.w.stage, 10);
}
void AutoCooling(ItemUseWorld& u) { CoolingInOtherWorld(u); }

// One row of the automatic table. A target of -1 switches that kind off for the row, and
// recoveryType picks the side to fill: 0 for HP, 1 for MP.
struct AutoUseCase {
    const char* name;
    int id;
    int count;
    int recoveryType;
    std::int64_t hpTarget;
    std::int64_t mpTarget;
    void (*arrange)(ItemUseWorld&);
    bool used;
    int unitsLeft;
    std::int64_t hp = ItemUseWorld::kStartHp;
    std::int32_t mp = ItemUseWorld::kStartMp;
    int allowance = -1;
};
void PrintTo(const AutoUseCase& c, std::ostream* os) { *os << c.name; }

class AutomaticUse : public ::testing::TestWithParam<AutoUseCase> {};

// The amount is the deficit divided by one unit's gain, rounded down, plus one, so that the result
// ends above the target and not on it. It is then cut to the units in the bag and to the realm's
// allowance.
TEST_P(AutomaticUse, TakesEnoughUnitsToPassTheTarget) {
    const AutoUseCase& c = GetParam();
    ItemUseWorld u;
    u.Give(c.id, c.count);
    u.SwitchAutoUseOn(c.hpTarget, c.mpTarget);
    // Must follow SwitchAutoUseOn, which would otherwise turn automatic use back on in the row
    // that tests it switched off.
    c.arrange(u);

    EXPECT_EQ(u.bag->UseAutoUsePotion(c.id, c.recoveryType), c.used);

    EXPECT_EQ(u.Units(c.id), c.unitsLeft);
    EXPECT_EQ(u.w.player->GetCurHP(), c.hp);
    EXPECT_EQ(u.w.player->GetCurMP(), c.mp);
    EXPECT_EQ(u.AllowanceLeft(), c.allowance);
    EXPECT_TRUE(u.Toasts().empty()) << "automatic use never toasts";
}

// Traced: a deficit of 100 at 50 gives 2 + 1 = 3 potions and 1150 HP. The elixir lacks 40000 at
// 20000 a unit, so 3 units give 61000 HP and also 6100 MP. In the realm 150 / 50 + 1 = 4 is cut to
// 2, giving 1100. Refusal rows set a target that would call for a drink, except the one at 999, so
// the rule they name is what stops them.
INSTANTIATE_TEST_SUITE_P(
    Table, AutomaticUse,
    ::testing::Values(
        AutoUseCase{"HP exactly at the target takes one", kHpPotion0, 5, 0, 1000, -1, AutoAlive, true, 4, 1050},
        AutoUseCase{"a deficit of 100 at 50 a potion takes three", kHpPotion0, 5, 0, 1100, -1, AutoAlive, true, 2, 1150},
        AutoUseCase{"with two left takes two", kHpPotion0, 2, 0, 1100, -1, AutoAlive, true, 0, 1100},
        AutoUseCase{"HP above the target takes none", kHpPotion0, 5, 0, 999, -1, AutoAlive, false, 5},
        AutoUseCase{"automatic use switched off takes none", kHpPotion0, 5, 0, 1100, -1, AutoOff, false, 5},
        AutoUseCase{"an MP deficit of 60 at 30 a potion takes three", kMpPotion0, 9, 1, -1, 160, AutoAlive, true, 6, 1000,
                    190},
        AutoUseCase{"an elixir for HP takes by its HP share and restores both", kElixir0, 9, 0, 41000, -1, AutoAlive, true,
                    6, 61000, 6100},
        AutoUseCase{"an HP potion cannot serve MP", kHpPotion0, 5, 1, -1, 5000, AutoAlive, false, 5},
        AutoUseCase{"a recovery type above 1 is refused", kHpPotion0, 5, 2, 1100, 5000, AutoAlive, false, 5},
        AutoUseCase{"a buff potion is not drunk automatically", 22000, 5, 0, 1100, -1, AutoAlive, false, 5},
        AutoUseCase{"sealed potions refuse", kHpPotion0, 5, 0, 1100, -1, AutoSealed, false, 5},
        AutoUseCase{"a dead player is refused", kHpPotion0, 5, 0, 1100, -1, AutoDead, false, 5},
        AutoUseCase{"the demon realm cuts four units to the two allowed", kHpPotion0, 9, 0, 1150, -1, AutoRealmTwoLeft,
                    true, 7, 1100, 100, 0},
        AutoUseCase{"the demon realm without allowance refuses", kHpPotion0, 9, 0, 1150, -1, AutoRealmNoneLeft, false, 9,
                    1000, 100, 0},
        AutoUseCase{"a running cooldown refuses", kHpPotion0, 9, 0, 1150, -1, AutoCooling, false, 9}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the quick slots

struct QuickSlotCase {
    const char* name;
    // The order matters: units are picked up in this sequence, and the slots go to the first that
    // fit.
    std::vector<int> bag;  // one unit of each
    int slot0;
    int slot1;
    int hpDrawn;  // what ForceUsePotionType(0) uses (0: nothing)
    int mpDrawn;  // what ForceUsePotionType(1) uses
};
void PrintTo(const QuickSlotCase& c, std::ostream* os) { *os << c.name; }

class QuickSlots : public ::testing::TestWithParam<QuickSlotCase> {};

// Checks the slots after the pick-ups, then which item the automatic use takes from them. Each
// kind gets a fresh world because the first draw removes a unit and would change what the second
// one finds.
TEST_P(QuickSlots, HoldThePotionsPickedUpAndServeTheAutomaticUse) {
    const QuickSlotCase& c = GetParam();
    for (int type : {0, 1}) {
        ItemUseWorld u;
        for (int id : c.bag) u.Give(id, 1);
        EXPECT_EQ(u.quickSlots->GetQuickItem(0), c.slot0);
        EXPECT_EQ(u.quickSlots->GetQuickItem(1), c.slot1);
        EXPECT_EQ(u.quickSlots->QuickSlotIsSetFull(), c.slot0 != 0 && c.slot1 != 0);
        if (c.slot0 != 0) {
            // An item already in a slot is accepted again. The sword recipe below is not, as it is
            // no potion.
            EXPECT_TRUE(u.quickSlots->CheckAndSetQuickItemNum(c.slot0));
        }
        EXPECT_FALSE(u.quickSlots->CheckAndSetQuickItemNum(30000));

        // Both targets sit at the maxima, so a deficit exists for either kind and an unused item
        // was passed over by the slot rules, not for lack of need.
        u.SwitchAutoUseOn(ItemUseWorld::kMaxHp, ItemUseWorld::kMaxMp);
        const int drawn = type == 0 ? c.hpDrawn : c.mpDrawn;
        EXPECT_EQ(u.quickSlots->ForceUsePotionType(type), drawn != 0) << "type " << type;
        // Each item has a single unit, so the drawn one drops to 0 and the rest must stay at 1.
        // With nothing drawn, the id 0 matches no item.
        for (int id : c.bag) EXPECT_EQ(u.Units(id), id == drawn ? 0 : 1) << "type " << type << " item " << id;
    }
}

// The first slot that can serve a kind wins. With elixir 0 in slot 0 and an MP potion in slot 1,
// MP is drawn from the elixir. Items picked up after the slots are taken are left out: 20008 and
// 21201 are stronger than 20000 but are not used.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickSlots,
    ::testing::Values(QuickSlotCase{"an empty bag serves nothing", {}, 0, 0, 0, 0},
                      QuickSlotCase{"the first HP potion picked up serves HP, not the best", {20000, 20008, 21201, 21300},
                                    20000, 21300, 20000, 21300},
                      QuickSlotCase{"an elixir picked up first serves MP and, without an HP slot, HP", {kElixir0, 20103},
                                    kElixir0, 20103, kElixir0, kElixir0},
                      QuickSlotCase{"an elixir serves MP without MP potions", {20002, 21004, kElixir0}, 20002, 21004,
                                    20002, 21004},
                      QuickSlotCase{"the first elixir alone fills one slot and serves both kinds", {21001, 21005}, 21001,
                                    0, 21001, 21001},
                      QuickSlotCase{"a buff potion never sits in a quick slot", {22000}, 0, 0, 0, 0}),
    test_support::CaseName{});

TEST(QuickSlotUse, SealedPotionsAndAnExhaustedRealmAllowanceServeNothing) {
    {
        ItemUseWorld u;
        u.Give(kHpPotion0, 3);
        u.SwitchAutoUseOn(ItemUseWorld::kMaxHp, -1);
        u.w.player->SetSealStatus(2);
        EXPECT_FALSE(u.quickSlots->ForceUsePotionType(0));
        // The button returns nothing, so the unchanged count below is what shows that the seal
        // stops it too.
        u.quickSlots->UseQuickItem(0);
        EXPECT_EQ(u.Units(kHpPotion0), 3);
    }
    {
        ItemUseWorld u;
        u.Give(kHpPotion0, 3);
        u.Give(kElixir0, 3);
        u.SwitchAutoUseOn(ItemUseWorld::kMaxHp, -1);
        // Both items stay in the bag with units to spare, so an elixir that escaped the HP
        // allowance would be drunk here and the sum of 3 + 3 would fall.
        AutoRealmNoneLeft(u);
        EXPECT_FALSE(u.quickSlots->ForceUsePotionType(0)) << "the elixir is an HP recovery item too";
        EXPECT_EQ(u.Units(kHpPotion0) + u.Units(kElixir0), 6);
    }
}

TEST(QuickSlotUse, TheQuickItemButtonsUseOneUnitOfTheirSlot) {
    ItemUseWorld u;
    u.Give(20004, 3);
    u.Give(20101, 3);
    u.quickSlots->UseQuickItem(0);
    u.quickSlots->UseQuickItem(1);
    // Slots are 0 and 1. An index past them must change nothing, which the counts of 3 - 1 = 2
    // confirm.
    u.quickSlots->UseQuickItem(2);
    EXPECT_EQ(u.Units(20004), 2);
    EXPECT_EQ(u.Units(20101), 2);
    EXPECT_EQ(u.w.player->GetCurHP(), ItemUseWorld::kStartHp + 1800);
    EXPECT_EQ(u.w.player->GetCurMP(), ItemUseWorld::kStartMp + 70);
}

// AutoUsePotion's threshold test runs every 0.2 s of game time while play runs.
TEST(QuickSlotUse, AutomaticPotionsHealOnceHealthFallsBelowTheThreshold) {
    ItemUseWorld u;
    u.Give(20003, 10);  // 850 each
    u.w.player->hpRecovery = 0;  // no natural recovery in between
    u.SwitchAutoUseOn(5000, -1);
    u.w.SetHealth(6000, ItemUseWorld::kMaxHp);
    // Half a second spans at least two of the 0.2 second checks, so the test does not depend on
    // where in the interval it starts.
    u.w.RunSeconds(0.5f);
    EXPECT_EQ(u.Units(20003), 10) << "above the threshold nothing is drunk";

    u.w.SetHealth(3000, ItemUseWorld::kMaxHp);
    u.w.RunSeconds(0.5f);
    // 2000 / 850 is 2 whole potions, plus one. The resulting 5550 HP lies above the threshold of
    // 5000, so the later checks in the same half second drink no more.
    EXPECT_EQ(u.Units(20003), 7) << "a deficit of 2000 takes three";
    EXPECT_EQ(u.w.player->GetCurHP(), 3000 + 3 * 850);
}

TEST(QuickSlotUse, IconBackgroundsAndFramesFollowTheRarity) {
    RegisterArtPaths();  // as the game's scene does before any sprite is made
    ItemUseWorld u;
    // Compares the slots' copies with the shared rarity tables, row by row, and checks that each
    // frame's texture was really loaded and not just named.
    for (int r = 0; r < InventoryUI::rarityNum; ++r) {
        const auto i = static_cast<std::size_t>(r);
        EXPECT_EQ(u.quickSlots->iconBackColor[i], ItemRarityTables::IconBackColor(r)) << r;
        EXPECT_EQ(u.quickSlots->iconFrame[i].path, ItemFramePath(r)) << r;
        EXPECT_TRUE(u.quickSlots->iconFrame[i].texture) << r;
    }
    // The rare row: a dark blue cell background.
    EXPECT_EQ(u.quickSlots->iconBackColor[1], (rt::Color{0.007843138f, 0.07450981f, 0.2039216f, 1.0f}));
}

}  // namespace
}  // namespace game
