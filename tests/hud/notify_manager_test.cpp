// The menu badges: which reason the menu button shows, the weapon-slot and skill facts behind
// them, the new-item list's edits, the first check after the start and the drop alerts' reset.
#include <gtest/gtest.h>

#include <vector>

#include "hud/menu_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Reason = NotifyManager::Reason;

// ---------------------------------------------------------------- the menu button's badge

struct BadgeCase {
    const char* name;
    bool newItem;
    bool subWeapon;
    bool subWeapon2;
    bool skill;
    bool artifact;
    // 7 leaves every switch on. 3 turns items off, 6 turns skill points off, and 5 turns artifacts
    // off.
    int badgeAlerts;  // bit 0 skill points, bit 1 artifacts, bit 2 items
    Reason shown;
};

// Each case sets the facts by hand instead of running the checks that normally find them, so only
// the choice between the reasons is tested.
class BadgeReasons : public MenuTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeReasons, ShowTheFirstReasonWhoseSwitchIsOn) {
    const BadgeCase& c = GetParam();
    // The switches are set before the world starts and the facts after it. No frame runs after the
    // facts are set, so the timed first check cannot replace them before the icons are refreshed.
    SetBadgeAlerts(c.badgeAlerts);
    MenuWorld& w = Start();
    NotifyManager& n = *w.notify;
    // Which slot is listed does not matter here; a list that is not empty is already a reason.
    if (c.newItem) n.newItemList.push_back(4);
    n.equipSubWeaponPossible = c.subWeapon;
    n.equipSubWeaponPossible2 = c.subWeapon2;
    n.getSkillPoint = c.skill;
    n.artifactPossible = c.artifact;
    n.CheckActiveMainNotifyObj();

    EXPECT_EQ(n.BadgeReason(), c.shown);
    const char* bt = NotifyManager::kMenuButtonPath;
    const std::string path(bt);
    EXPECT_EQ(w.Shown((path + "/Notify").c_str()), c.shown != Reason::None);
    // Exactly one of the four icons is expected at a time: the plain one without a reason,
    // otherwise the one of the reason. The Notify mark goes with any reason.
    EXPECT_EQ(w.Shown((path + "/Icon").c_str()), c.shown == Reason::None);
    EXPECT_EQ(w.Shown((path + "/IconInven").c_str()), c.shown == Reason::Items);
    EXPECT_EQ(w.Shown((path + "/IconSkill").c_str()), c.shown == Reason::Skill);
    EXPECT_EQ(w.Shown((path + "/IconArtifact").c_str()), c.shown == Reason::Artifact);
}

// In ItemSwitchOffFallsThroughToSkill the value 3 has bits 0 and 1 set. The item facts hold but
// bit 2 is off, so they are passed over, and skill is taken before artifact although both are
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, BadgeReasons,
    ::testing::Values(
        BadgeCase{"NoReasonShowsThePlainIcon", false, false, false, false, false, 7, Reason::None},
        BadgeCase{"NewItemsShowTheItemIcon", true, false, false, false, false, 7, Reason::Items},
        BadgeCase{"AFreeSecondWeaponSlotShowsTheItemIcon", false, true, false, false, false, 7, Reason::Items},
        BadgeCase{"AFreeThirdWeaponSlotShowsTheItemIcon", false, false, true, false, false, 7, Reason::Items},
        BadgeCase{"ItemsComeBeforeSkillAndArtifact", true, false, false, true, true, 7, Reason::Items},
        BadgeCase{"SkillComesBeforeArtifact", false, false, false, true, true, 7, Reason::Skill},
        BadgeCase{"AnArtifactAloneShowsTheArtifactIcon", false, false, false, false, true, 7, Reason::Artifact},
        BadgeCase{"ItemSwitchOffFallsThroughToSkill", true, true, false, true, true, 3, Reason::Skill},
        BadgeCase{"ItemSwitchOffWithOnlyItemsShowsNone", true, false, false, false, false, 3, Reason::None},
        BadgeCase{"SkillSwitchOffFallsThroughToArtifact", false, false, false, true, true, 6, Reason::Artifact},
        BadgeCase{"ArtifactSwitchOffShowsNone", false, false, false, false, true, 5, Reason::None},
        BadgeCase{"EverySwitchOffShowsNone", true, true, true, true, true, 0, Reason::None}),
    test_support::CaseName{});

// ---------------------------------------------------------------- weapon slots

struct WeaponCase {
    const char* name;
    // The number of usable weapon slots. The third slot can be hinted only when this is 3.
    int weaponNum;
    // The worn flags count from zero: weapon1Worn belongs to the second slot and weapon2Worn to
    // the third.
    bool weapon1Worn;
    bool weapon2Worn;
    bool weaponInBag;
    bool second;
    bool third;
};

class WeaponHints : public MenuTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponHints, FollowTheEmptySlotsAndTheBag) {
    const WeaponCase& c = GetParam();
    MenuWorld& w = Start();
    w.equipment->weaponNum = c.weaponNum;
    w.equipment->weapon1Worn = c.weapon1Worn;
    w.equipment->weapon2Worn = c.weapon2Worn;
    if (c.weaponInBag) w.AddWeaponToBag();
    // Each check settles its own fact from the equipment and the bag, so both must run after the
    // bag is filled.
    w.notify->CheckSubWeapon();
    w.notify->CheckSubWeapon2();
    EXPECT_EQ(w.notify->GetEquipSubWeaponPossible(), c.second);
    EXPECT_EQ(w.notify->GetEquipSubWeaponPossible2(), c.third);
    // This also requires that putting a weapon in the bag does not list it as a new item.
    // Otherwise AWornSecondSlot, which has a weapon but no hint, would still show the item reason.
    EXPECT_EQ(w.notify->BadgeReason() == Reason::Items, c.second || c.third);
}

// AnEmptyThirdSlotOnceUnlocked and TwoUsableSlotsNeverHintTheThird differ only in the slot count,
// 3 against 2, and that alone turns the third hint on or off.
INSTANTIATE_TEST_SUITE_P(
    Table, WeaponHints,
    ::testing::Values(WeaponCase{"AnEmptySecondSlotAndAWeaponInTheBag", 2, false, false, true, true, false},
                      WeaponCase{"AWornSecondSlot", 2, true, false, true, false, false},
                      WeaponCase{"NoWeaponInTheBag", 3, false, false, false, false, false},
                      WeaponCase{"AnEmptyThirdSlotOnceUnlocked", 3, true, false, true, false, true},
                      WeaponCase{"TwoUsableSlotsNeverHintTheThird", 2, true, false, true, false, false},
                      WeaponCase{"EveryUnlockedSlotWorn", 3, true, true, true, false, false}),
    test_support::CaseName{});

// ---------------------------------------------------------------- skills

struct SkillCase {
    const char* name;
    int skill;
    // Of the four values in the table only 3 counts as raisable; 2, 1 and 0 stand for too few
    // points, locked and highest level.
    int status;
    bool raisable;
};

class SkillPoints : public MenuTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillPoints, CountOnlyASkillThatCanBeRaisedNow) {
    const SkillCase& c = GetParam();
    MenuWorld& w = Start();
    // Only one skill is changed. The others must not be raisable in a fresh world, or the cases
    // that expect false would fail.
    w.skills->status[static_cast<std::size_t>(c.skill)] = c.status;
    // Starting from the opposite answer makes a check that does nothing fail. For the locked skill
    // the fact starts as true and has to become false.
    w.notify->ForceSetSkillPointPossible(!c.raisable);  // the check replaces the earlier fact
    w.notify->CheckSkillPoint();
    EXPECT_EQ(w.notify->GetSkillPointPossible(), c.raisable);
}

// Skills 0 and 28 are the two ends of the range, so a scan that starts late or stops early misses
// one of them.
INSTANTIATE_TEST_SUITE_P(Table, SkillPoints,
                         ::testing::Values(SkillCase{"FirstSkillUpgradable", 0, 3, true},
                                           SkillCase{"LastSkillUpgradable", 28, 3, true},
                                           SkillCase{"OpenWithoutEnoughPoints", 5, 2, false},
                                           SkillCase{"Locked", 24, 1, false},
                                           SkillCase{"AtItsHighestLevel", 0, 0, false}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- the new-item list

struct ListCase {
    const char* name;
    std::vector<int> listed;
    // Remove only takes the mark off a slot, and the other numbers stay. Delete means that the
    // item itself left the bag, so each listed slot above it moves down by one.
    enum Op { Add, Remove, Delete } op;
    int slot;
    std::vector<int> after;
    bool wasListed;  // the answer of Remove and Delete
};

class NewItemList : public MenuTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(NewItemList, EditsKeepEachSlotOnceAndCloseTheGapOfADeletedOne) {
    const ListCase& c = GetParam();
    MenuWorld& w = Start();
    // The starting list is built through SetItemList, so the badge is already up before the edit
    // under test.
    for (int s : c.listed) w.notify->SetItemList(s);
    switch (c.op) {
        case ListCase::Add: w.notify->SetItemList(c.slot); break;
        case ListCase::Remove: EXPECT_EQ(w.notify->RemoveItemList(c.slot), c.wasListed); break;
        case ListCase::Delete: EXPECT_EQ(w.notify->RemoveItemListWithDeleteItem(c.slot), c.wasListed); break;
    }
    EXPECT_EQ(w.notify->newItemList, c.after);
    // The test never asks for a refresh, so each edit has to bring the menu icon up to date
    // itself.
    EXPECT_EQ(w.Shown("Canvas/NormalPanel/TopBar/Button_Menu/IconInven"), !c.after.empty());
}

// Deleting slot 3 from {2, 5, 9} keeps 2, lowers 5 to 4 and 9 to 8, and answers false because 3
// was not listed. Deleting slot 5 from {5, 7} drops the 5, lowers 7 to 6 and answers true.
INSTANTIATE_TEST_SUITE_P(
    Table, NewItemList,
    ::testing::Values(ListCase{"AddingAListedSlotChangesNothing", {2, 5}, ListCase::Add, 5, {2, 5}, false},
                      ListCase{"DeletingAnUnlistedSlotLowersTheSlotsAbove", {2, 5, 9}, ListCase::Delete, 3, {2, 4, 8}, false},
                      ListCase{"DeletingAListedSlotLowersTheOneAbove", {5, 7}, ListCase::Delete, 5, {6}, true},
                      ListCase{"RemovingTheLastSlotClearsTheBadge", {3}, ListCase::Remove, 3, {}, true},
                      ListCase{"RemovingAnUnlistedSlotMovesNothing", {3, 8}, ListCase::Remove, 4, {3, 8}, false}),
    test_support::CaseName{});

// ---------------------------------------------------------------- start-up and settings

TEST_F(MenuTest, TheFactsAreCheckedOneSecondOfGameTimeAfterTheStart) {
    MenuWorld& w = Start();
    w.artifacts->upgradable = true;
    w.skills->status[7] = 3;
    w.AddWeaponToBag();
    w.runner.frames(48);  // 0.8 s after the start
    EXPECT_FALSE(w.notify->GetArtifactPossible());
    // All three facts could already be found, but nothing has looked for them yet, so there is no
    // reason to show.
    EXPECT_EQ(w.notify->BadgeReason(), Reason::None);
    w.runner.frames(20);  // 1.15 s
    EXPECT_TRUE(w.notify->GetArtifactPossible());
    EXPECT_TRUE(w.notify->GetSkillPointPossible());
    EXPECT_TRUE(w.notify->GetEquipSubWeaponPossible());
    // Skill and artifact hold as well by now, and the item icon wins because items come first.
    EXPECT_TRUE(w.Shown("Canvas/NormalPanel/TopBar/Button_Menu/IconInven"));
}

struct ResetCase {
    const char* name;
    // 0 turns every alert off, 6 turns off only the other items, and 4 leaves only unique items
    // on. One bit left on is enough to keep the whole list.
    int dropAlerts;  // bit 0 other items, bit 1 equipment, bit 2 unique items
    bool subWeapon;
    bool listKept;
    bool invenTabBadge;  // after an emptying reset
};

class DropAlertReset : public MenuTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(DropAlertReset, EmptiesTheListOnlyWhenEveryAlertIsOff) {
    const ResetCase& c = GetParam();
    MenuWorld& w = Start();
    w.notify->SetItemList(1);
    w.notify->SetItemList(6);
    w.notify->equipSubWeaponPossible = c.subWeapon;
    // The alerts change after the list is filled, and the call that follows is what compares the
    // two.
    SetDropAlerts(c.dropAlerts);
    w.notify->CheckResetItemList();
    const std::vector<int> kept{1, 6};
    EXPECT_EQ(w.notify->newItemList, c.listKept ? kept : std::vector<int>{});
    // The tab's badge is looked at only after an emptying, so the invenTabBadge value of the rows
    // that keep the list is not used.
    if (!c.listKept) {
        EXPECT_EQ(w.Shown("Canvas/OptionPanel/TabMenu/InvenTab/Notify"), c.invenTabBadge);
    }
}

// In the second row the list is emptied, yet the tab keeps its badge, because a free weapon slot
// is a reason of its own that does not depend on the drop alerts.
INSTANTIATE_TEST_SUITE_P(Table, DropAlertReset,
                         ::testing::Values(ResetCase{"AllOffEmptiesTheList", 0, false, false, false},
                                           ResetCase{"AllOffKeepsTheTabBadgeForAFreeWeaponSlot", 0, true, false, true},
                                           ResetCase{"OneOffKeepsTheList", 6, false, true, false},
                                           ResetCase{"TwoOffKeepTheList", 4, false, true, false}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game::test
