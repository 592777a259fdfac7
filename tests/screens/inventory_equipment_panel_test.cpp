// The inventory tab's equipment panel: how a slot is drawn from what the current preset wears,
// how the weapon tabs are laid out and switched, what a preset switch redraws and changes, and
// which slot an item of the bag is compared with (by its type and the selected weapon tab).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_ui.h"
#include "items/equipment_test_world.h"
#include "platform/core/game_object.h"
#include "platform/text/localization.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using Slot = EquipmentManager::EquipmentSlot;

// Each id has 0 in its thousands digit, which is the lowest rarity. Adding 1000, 2000 or 3000
// gives the same kind of item at rarity 1, 2 or 3, so kSword + 3000 = 103000 is a legendary sword.
constexpr int kSword = 100000;
constexpr int kArmor = 200000;
constexpr int kHead = 210000;
constexpr int kShoes = 220000;
constexpr int kRing = 300000;
constexpr int kNecklace = 310000;
constexpr int kEarring = 320000;

// An equipment world whose inventory tab has its equipment panel (the menu's option panel is
// there, so the panel is built when the screen wakes), with the artifact tab beside it.
class PanelWorld : public test::EquipWorld {
public:
    PanelWorld() {
        // The language is fixed before the world is built because a test compares the preset
        // labels with their English text.
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        // The artifact tab is added from within the build, so it is already on the game manager
        // when the preset tests count the calls it receives.
        Build([](EquipWorld& w) { w.gameManager->addComponent<ArtifactUI>(); });
        equipment->equipItemInfos[0].clear();  // the start's basic sword: each test wears its own
        ui = gameManager->getComponent<InventoryUI>();
        sounds = scene.findIncludingInactive("FxManager")->getComponent<SoundEffectManager>();
        Frames(1);  // the weapon tabs are laid out one frame after the start
    }

    // Puts an item of `id` (rarity in its thousands digit) straight into a slot of preset p.
    std::shared_ptr<ItemInfo> Wear(int p, Slot slot, int id, bool locked = false, int rarityUp = 0) {
        auto item = std::make_shared<ItemInfo>();
        item->SettingItem(1, id, 0);
        item->isLock = locked;
        item->rarityUp = rarityUp;
        // Nothing is redrawn here, so a test must call the drawing itself. A second item for the
        // same slot is added beside the first instead of replacing it.
        equipment->equipItemInfos[static_cast<std::size_t>(p)].emplace_back(item, static_cast<int>(slot));
        return item;
    }
    rt::GameObject* Panel() const { return ui->equipTf.get(); }
    rt::GameObject* Get(const std::string& path) const { return Panel()->find(path); }
    // Gives false for a missing object as well as for a hidden one, and looks only at the object's
    // own flag. Weapon slots can thus be checked while the whole tab is closed.
    bool Shown(const std::string& path) const {
        rt::GameObject* go = Get(path);
        return go && go->activeSelf();
    }
    // The path must name an object that exists; the search result is used unchecked, unlike in
    // Shown.
    rt::Image* ImageAt(const std::string& path) const { return Get(path)->getComponent<rt::Image>(); }
    rt::Color LabelColor(const std::string& path) const {
        return Get(path + "/Text")->getComponent<rt::Text>()->color();
    }
    // This is a running total, so tests take it before and after and compare the difference.
    int ButtonSounds() const { return sounds->Played(SoundEffectManager::UiSound::Button); }

    InventoryUI* ui = nullptr;
    SoundEffectManager* sounds = nullptr;
};

TEST(InventoryEquipmentPanel, IsBuiltOnceUnderTheInventoryPanelWithEveryNamedPart) {
    PanelWorld w;
    ASSERT_NE(w.Panel(), nullptr);
    EXPECT_EQ(w.Panel(), w.scene.findIncludingInactive("Canvas/OptionPanel/InvenPanel/Panel/Left_Panel"));
    for (const char* slot : {"Weapon0", "Weapon1", "Weapon2", "Armor", "Head", "Shoes", "Ring0", "Ring1", "Necklace",
                             "Earring"}) {
        for (const char* part : {"LineFrame", "Icon", "ItemIcon", "InnerFrame", "Text", "Lock"})
            EXPECT_NE(w.Get(std::string(slot) + "/" + part), nullptr) << slot << "/" << part;
        // The search for "Weapon" at position 0 is a prefix test: weapon slots must have a skill
        // picture and the other slots must not.
        EXPECT_EQ(w.Get(std::string(slot) + "/SkillImg") != nullptr, std::string(slot).rfind("Weapon", 0) == 0) << slot;
    }
    for (const char* tab : {"SelectWeapon0", "SelectWeapon1", "SelectWeapon2"})
        for (const char* part : {"Text", "LineFrame", "Notify"}) EXPECT_NE(w.Get(std::string(tab) + "/" + part), nullptr);
    for (const char* preset : {"Preset0", "Preset1", "Preset2"}) EXPECT_NE(w.Get(std::string(preset) + "/Text"), nullptr);
    EXPECT_NE(w.Get("Artifact/Notify"), nullptr);
    // The copy of the player's model lives under the same panel, and building the parts must leave
    // it in place.
    EXPECT_NE(w.Panel()->find(w.equipment->playerModelTfInUI.get()->name()), nullptr) << "the model copy stays beside";

    const std::size_t children = w.Panel()->children().size();
    // Building again on a finished panel must add nothing, so the number of children is compared
    // before and after.
    InventoryUI::BuildEquipmentPanel(*w.canvas);
    EXPECT_EQ(w.Panel()->children().size(), children);
    EXPECT_TRUE(w.Shown("Weapon0"));
    EXPECT_FALSE(w.Shown("Weapon1"));
    EXPECT_FALSE(w.Shown("Weapon2"));
}

// ---------------------------------------------------------------- drawing a slot

struct SlotCase {
    const char* name;
    Slot slot;
    int id;  // 0: the slot stays empty
    bool locked;
    // Added to the rarity from the id to give the row: 303000 raised by 2 takes row 5.
    int rarityUp;
    int rarity;  // the row of the colour tables the slot takes
};
// GoogleTest finds this function by the argument's type and prints the row's name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class SlotDrawing : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotDrawing, TakesTheColoursOfTheWornItemsRarity) {
    const SlotCase& c = GetParam();
    PanelWorld w;
    if (c.id != 0) w.Wear(0, c.slot, c.id, c.locked, c.rarityUp);
    // A stale look from an earlier draw must not survive.
    w.ImageAt(InventoryUI::EquipSlotName(c.slot))->setColor(rt::Color::white());
    // Wear only changes the data, so this call is what brings the slot in line with it.
    w.ui->ChangeEquipItemUI(c.slot);

    const std::string name = InventoryUI::EquipSlotName(c.slot);
    const auto row = static_cast<std::size_t>(c.rarity);
    EXPECT_EQ(w.ImageAt(name)->color(), w.ui->iconBackColor[row]);
    EXPECT_EQ(w.ImageAt(name + "/LineFrame")->sprite().path, w.ui->iconFrame[row].path);
    // The empty slot's picture and the item's picture exclude each other, so exactly one of them
    // is shown.
    EXPECT_EQ(w.Shown(name + "/Icon"), c.id == 0);
    EXPECT_EQ(w.Shown(name + "/ItemIcon"), c.id != 0);
    EXPECT_FALSE(w.Shown(name + "/InnerFrame"));
    EXPECT_FALSE(w.Shown(name + "/Text"));
    EXPECT_EQ(w.Shown(name + "/Lock"), c.locked);
    // A weapon slot also colours its tab, and this holds whether or not that tab is selected.
    if (EquipmentManager::IsWeaponSlot(static_cast<int>(c.slot))) {
        const std::string tab = c.slot == Slot::Weapon2 ? "SelectWeapon2" : c.slot == Slot::Weapon1 ? "SelectWeapon1" : "SelectWeapon0";
        EXPECT_EQ(w.Get(name + "/SkillImg")->activeSelf(), c.id != 0);
        // An empty weapon slot takes row 0 for its own background, but its tab turns black. The
        // tab's frame still follows row 0.
        EXPECT_EQ(w.ImageAt(tab)->color(), c.id != 0 ? w.ui->iconBackColor[row] : (rt::Color{0.0f, 0.0f, 0.0f, 1.0f}));
        EXPECT_EQ(w.ImageAt(tab + "/LineFrame")->sprite().path, w.ui->iconFrame[row].path);
    }
}

// The rows cover all three weapon tabs and both ends of the colour tables. The earring has rarity
// 3 raised by 7, which makes 10, and is expected to be limited to the last row, 5.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotDrawing,
    ::testing::Values(SlotCase{"an empty weapon slot takes row 0 and a black tab", Slot::Weapon0, 0, false, 0, 0},
                      SlotCase{"a normal sword takes row 0", Slot::Weapon0, kSword, false, 0, 0},
                      SlotCase{"a rare second sword colours its tab", Slot::Weapon1, kSword + 1000, false, 0, 1},
                      SlotCase{"a unique third sword colours the third tab", Slot::Weapon2, kSword + 2000, false, 0, 2},
                      SlotCase{"a locked legendary armour shows its lock", Slot::Armor, kArmor + 3000, true, 0, 3},
                      SlotCase{"a legendary ring raised twice takes row 5", Slot::Ring1, kRing + 3000, false, 2, 5},
                      SlotCase{"a rarity beyond the tables reads the last row", Slot::Earring, kEarring + 3000, false, 7,
                               5},
                      SlotCase{"an empty necklace slot shows its empty picture", Slot::Necklace, 0, false, 0, 0}),
    test_support::CaseName{});

TEST(InventoryEquipmentPanel, NoneEndAndAMissingSlotObjectDrawNothing) {
    PanelWorld w;
    w.ui->ChangeEquipItemUI(Slot::None);
    w.ui->ChangeEquipItemUI(Slot::End);
    // 42 is no slot at all, so the drawing has to cope with a value outside the enum as well as
    // with its two markers.
    w.ui->ChangeEquipItemUI(static_cast<Slot>(42));
    // The object goes away at once, and only then is a head piece worn. The draw therefore has an
    // item to show but nowhere to show it.
    w.scene.destroyImmediate(w.Get("Head"));
    w.Wear(0, Slot::Head, kHead);
    w.ui->ChangeEquipItemUI(Slot::Head);  // no object of that name: nothing to draw, no crash
    // There is no result to compare; getting this far without a crash is the check.
    SUCCEED();
}

TEST(InventoryEquipmentPanel, EmptyingTheSecondWeaponWithASwordInTheBagShowsItsBadge) {
    PanelWorld w;
    // With the slot filled no badge may show. The slot is then emptied and a sword put in the bag,
    // and both are needed before the badge appears on the redraw.
    w.Wear(0, Slot::Weapon1, kSword);
    w.ui->ChangeEquipItemUI(Slot::Weapon1);
    EXPECT_FALSE(w.Shown("SelectWeapon1/Notify"));
    w.equipment->equipItemInfos[0].clear();
    w.PutInBag(test::EquipWorld::Piece('A', kSword));
    w.ui->ChangeEquipItemUI(Slot::Weapon1);
    EXPECT_TRUE(w.notify->equipSubWeaponPossible);
    EXPECT_TRUE(w.Shown("SelectWeapon1/Notify"));
    // The third slot is empty too and the same sword is in the bag, so only the number of usable
    // weapon slots keeps this badge hidden.
    w.ui->ChangeEquipItemUI(Slot::Weapon2);
    EXPECT_FALSE(w.Shown("SelectWeapon2/Notify")) << "two weapon slots: no third to fill";
}

// ---------------------------------------------------------------- weapon tabs

struct TabLayoutCase {
    const char* name;
    int weaponNum;
    bool thirdShown;
    // Rows that hide the third tab leave pos2 empty, and it is then not compared.
    rt::Vec2 pos0, size0, pos1, pos2;
};
void PrintTo(const TabLayoutCase& c, std::ostream* os) { *os << c.name; }

class WeaponTabLayout : public ::testing::TestWithParam<TabLayoutCase> {};

TEST_P(WeaponTabLayout, PlacesTheTabsForTheUsableWeaponSlots) {
    const TabLayoutCase& c = GetParam();
    PanelWorld w;
    w.equipment->weaponNum = 3;  // from the other layout, so that each case moves every tab
    w.ui->SetWeaponIconNumber();
    w.equipment->weaponNum = 2;
    w.ui->SetWeaponIconNumber();
    // The tabs stand in the layout for two at this point. A count of 5 must leave them there,
    // while a count of 3 must move them again.
    if (c.weaponNum != 2) {
        w.equipment->weaponNum = c.weaponNum;
        w.ui->SetWeaponIconNumber();
    }
    const auto rect = [&w](const char* tab) { return rt::rectOf(*w.Get(tab)); };
    EXPECT_EQ(w.Shown("SelectWeapon2"), c.thirdShown);
    EXPECT_EQ(rect("SelectWeapon0")->anchoredPosition(), c.pos0);
    EXPECT_EQ(rect("SelectWeapon0")->sizeDelta(), c.size0);
    EXPECT_EQ(rect("SelectWeapon1")->anchoredPosition(), c.pos1);
    EXPECT_EQ(rect("SelectWeapon1")->sizeDelta(), (rt::Vec2{75.0f, 60.0f}));
    if (c.thirdShown) {
        EXPECT_EQ(rect("SelectWeapon2")->anchoredPosition(), c.pos2);
        EXPECT_EQ(rect("SelectWeapon2")->sizeDelta(), (rt::Vec2{75.0f, 60.0f}));
    }
}

// With two weapons the tabs lie 75 apart and are 75 wide, so 148 + 75 = 223 puts them edge to
// edge. With three, the first tab sits at 185.5, halfway between 148 and 223, and the other two
// stand about 220 lower.
INSTANTIATE_TEST_SUITE_P(
    Table, WeaponTabLayout,
    ::testing::Values(TabLayoutCase{"two weapons stand side by side at one height", 2, false, {148.0f, 51.46062f},
                                    {75.0f, 60.0f}, {223.0f, 51.46062f}, {}},
                      TabLayoutCase{"three weapons put a wide first tab above the other two", 3, true,
                                    {185.5f, 51.46062f}, {120.0f, 60.0f}, {148.0f, -168.5394f}, {223.0f, -168.5394f}},
                      TabLayoutCase{"another count keeps the layout it had", 5, false, {148.0f, 51.46062f},
                                    {75.0f, 60.0f}, {223.0f, 51.46062f}, {}}),
    test_support::CaseName{});

// `taps` are made in order from a fresh panel, and the rest describes the state after the last
// one.
struct TabSwitchCase {
    const char* name;
    std::vector<int> taps;
    int selected;
    const char* shownSlot;
};
void PrintTo(const TabSwitchCase& c, std::ostream* os) { *os << c.name; }

class WeaponTabSwitch : public ::testing::TestWithParam<TabSwitchCase> {};

TEST_P(WeaponTabSwitch, ShowsOnlyTheSelectedTabsWeaponSlot) {
    const TabSwitchCase& c = GetParam();
    PanelWorld w;
    // Taken before the taps so that sounds played while the world was being built do not count.
    const int before = w.ButtonSounds();
    for (int n : c.taps) w.ui->ChangeSelectWeaponSlot(n);
    EXPECT_EQ(w.ui->selectWeaponSlot, c.selected);
    for (int n = 0; n < 3; ++n) {
        const std::string slot = "Weapon" + std::to_string(n);
        // The comparison is by text, as one side is a std::string. For each row it is true for one
        // slot and requires the other two to be hidden.
        EXPECT_EQ(w.Shown(slot), slot == c.shownSlot) << slot;
        EXPECT_EQ(w.LabelColor("SelectWeapon" + std::to_string(n)),
                  n == c.selected ? InventoryUI::kSelectedLabelColor : InventoryUI::kUnselectedLabelColor)
            << n;
    }
    // The sound does not depend on the selection changing. The taps {1, 3} leave tab 1 selected
    // but are expected to sound twice.
    EXPECT_EQ(w.ButtonSounds() - before, static_cast<int>(c.taps.size())) << "every tap sounds";
}

INSTANTIATE_TEST_SUITE_P(Table, WeaponTabSwitch,
                         ::testing::Values(TabSwitchCase{"the first tab shows at the start", {}, 0, "Weapon0"},
                                           TabSwitchCase{"the second tab", {1}, 1, "Weapon1"},
                                           TabSwitchCase{"the third tab after the second", {1, 2}, 2, "Weapon2"},
                                           TabSwitchCase{"the selected tab again changes nothing", {1, 1}, 1, "Weapon1"},
                                           TabSwitchCase{"back to the first", {2, 0}, 0, "Weapon0"},
                                           TabSwitchCase{"a tab beyond the three changes nothing", {1, 3}, 1, "Weapon1"}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- presets

struct PresetCase {
    const char* name;
    int weaponTab;  // selected before the switch
    int target;
    int presetAfter;
    // Also says whether the necklace is shown, since preset 1 is the only one that wears either.
    bool sword1Shown;  // preset 1's rare sword is drawn in Weapon0
};
void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

class PresetSwitch : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetSwitch, RedrawsThePanelForTheWornPreset) {
    const PresetCase& c = GetParam();
    PanelWorld w;
    // Each preset can be told from its neighbours: 0 has a normal sword, 1 has a rare sword and a
    // necklace, and 2 has nothing.
    w.Wear(0, Slot::Weapon0, kSword);
    w.Wear(1, Slot::Weapon0, kSword + 1000);
    w.Wear(1, Slot::Necklace, kNecklace + 2000);
    // A tab other than the first makes the return to the first visible after the switch.
    w.ui->ChangeSelectWeaponSlot(c.weaponTab);
    auto* artifacts = w.gameManager->getComponent<ArtifactUI>();
    auto* mainArtifacts = w.gameManager->getComponent<ArtifactManager>();
    // Both counters may have moved during the build, so only the calls made by the switch itself
    // are compared.
    const int iconsBefore = artifacts->setInventoryArtifactIconCalls;
    const int mainBefore = mainArtifacts->setMainArtifactCalls;

    w.ui->ChangeEquipmentPreset(c.target);

    EXPECT_EQ(w.equipment->nowPresetNum, c.presetAfter);
    // A target outside 0 to 2 must leave the preset, the selected tab and both counters as they
    // were, and most checks below branch on this.
    const bool valid = c.target >= 0 && c.target <= 2;
    for (int n = 0; n < 3; ++n) {
        const rt::Text* label = w.Get("Preset" + std::to_string(n) + "/Text")->getComponent<rt::Text>();
        if (!valid) continue;
        EXPECT_EQ(label->text(), "Preset " + std::to_string(n + 1));
        EXPECT_EQ(label->color(), n == c.target ? InventoryUI::kSelectedLabelColor : InventoryUI::kUnselectedLabelColor)
            << n;
    }
    // The rare sword 101000 takes row 1. Row 0 stands both for the normal sword and for an empty
    // slot, so presets 0 and 2 are told apart by the preset number checked above.
    const std::size_t row = c.sword1Shown ? 1 : 0;
    if (valid) {
        EXPECT_EQ(w.ImageAt("Weapon0")->color(), w.ui->iconBackColor[row]);
    }
    EXPECT_EQ(w.Shown("Necklace/ItemIcon"), c.sword1Shown);
    EXPECT_EQ(w.ui->selectWeaponSlot, valid ? 0 : c.weaponTab);
    EXPECT_EQ(w.Shown("Weapon0"), valid || c.weaponTab == 0);
    // Choosing the preset already worn still refreshes the artifacts once, because its row has a
    // valid target.
    EXPECT_EQ(artifacts->setInventoryArtifactIconCalls - iconsBefore, valid ? 1 : 0);
    EXPECT_EQ(mainArtifacts->setMainArtifactCalls - mainBefore, valid ? 1 : 0);
    // No row sets up a main artifact, so -1 is expected whether or not the call was made.
    EXPECT_EQ(mainArtifacts->lastMainArtifact, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PresetSwitch,
    ::testing::Values(PresetCase{"to the second preset", 0, 1, 1, true},
                      PresetCase{"with the third weapon tab shown goes back to the first", 2, 1, 1, true},
                      PresetCase{"the worn preset redraws without a change", 1, 0, 0, false},
                      PresetCase{"an empty preset draws empty slots", 0, 2, 2, false},
                      PresetCase{"a preset beyond the three changes nothing", 1, 3, 0, false},
                      PresetCase{"a negative preset changes nothing", 0, -1, 0, false}),
    test_support::CaseName{});

TEST(InventoryEquipmentPanel, TheFirstOpeningDrawsTheWholePanelAndLaterOnesOnlyTheBadges) {
    PanelWorld w;
    w.Wear(0, Slot::Shoes, kShoes + 3000);
    // Leaving the first tab beforehand shows that the first opening also goes back to tab 0.
    w.ui->ChangeSelectWeaponSlot(1);
    w.ui->SetInventoryPanel(true);
    EXPECT_FALSE(w.ui->firstSet);
    EXPECT_TRUE(w.Shown("Shoes/ItemIcon"));
    // 223000 has rarity 3, so the shoes take row 3.
    EXPECT_EQ(w.ImageAt("Shoes")->color(), w.ui->iconBackColor[3]);
    EXPECT_EQ(w.LabelColor("Preset0"), InventoryUI::kSelectedLabelColor);
    EXPECT_EQ(w.LabelColor("Preset1"), InventoryUI::kUnselectedLabelColor);
    EXPECT_EQ(w.ui->selectWeaponSlot, 0);

    // The shoes are taken off behind the panel's back. Their picture is still there after
    // reopening, which shows that the slots were not drawn again; a change of equipment has to
    // redraw its slot itself.
    w.equipment->equipItemInfos[0].clear();
    w.ui->SetInventoryPanel(false);
    w.ui->SetInventoryPanel(true);
    EXPECT_TRUE(w.Shown("Shoes/ItemIcon")) << "a later opening does not redraw the slots";
}

// ---------------------------------------------------------------- the target slot of an item

struct TargetCase {
    const char* name;
    int id;
    int weaponTab;
    int subSlot;
    // Matters where the item must leave the slot alone: with Head here, a ring with sub slot 4 has
    // to end on Head.
    Slot before;  // equipSlot before
    Slot expected;
    int subAfter;
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class TargetSlot : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetSlot, FollowsTheItemsTypeAndTheSelectedWeaponTab) {
    const TargetCase& c = GetParam();
    PanelWorld w;
    // Three usable weapons are set up so that the rows which select tab 2 have a third slot to aim
    // at.
    w.equipment->weaponNum = 3;
    w.ui->SetWeaponIconNumber();
    w.ui->ChangeSelectWeaponSlot(c.weaponTab);
    w.ui->equipSubSlotNum = c.subSlot;
    w.ui->equipSlot = c.before;
    ItemInfo item;
    item.SettingItem(1, c.id, c.id < 100000 ? 3 : 0);
    w.ui->SetEquipmentSlot(&item);
    EXPECT_EQ(w.ui->equipSlot, c.expected);
    EXPECT_EQ(w.ui->equipSubSlotNum, c.subAfter);
}

// Weapons follow the selected tab and rings follow the sub slot. The armour row starts with sub
// slot 1 and must keep it, while the potion row starts with 1 and must end with 0 and no slot.
INSTANTIATE_TEST_SUITE_P(
    Table, TargetSlot,
    ::testing::Values(TargetCase{"a weapon on tab 0 goes to Weapon0", kSword, 0, 0, Slot::None, Slot::Weapon0, 0},
                      TargetCase{"a weapon on tab 1 goes to Weapon1", kSword, 1, 0, Slot::None, Slot::Weapon1, 0},
                      TargetCase{"a weapon on tab 2 goes to Weapon2", kSword + 2000, 2, 0, Slot::None, Slot::Weapon2, 0},
                      TargetCase{"armour goes to Armor", kArmor, 2, 1, Slot::Weapon2, Slot::Armor, 1},
                      TargetCase{"a head piece goes to Head", kHead, 0, 0, Slot::None, Slot::Head, 0},
                      TargetCase{"shoes go to Shoes", kShoes, 0, 0, Slot::None, Slot::Shoes, 0},
                      TargetCase{"a necklace goes to Necklace", kNecklace, 0, 0, Slot::None, Slot::Necklace, 0},
                      TargetCase{"an earring goes to Earring", kEarring, 0, 0, Slot::None, Slot::Earring, 0},
                      TargetCase{"a ring with sub slot 0 goes to Ring0", kRing, 0, 0, Slot::None, Slot::Ring0, 0},
                      TargetCase{"a ring with sub slot 1 goes to Ring1", kRing, 1, 1, Slot::None, Slot::Ring1, 1},
                      TargetCase{"a ring with another sub slot keeps the slot", kRing, 0, 4, Slot::Head, Slot::Head, 4},
                      TargetCase{"a potion targets nothing and clears the sub slot", 20000, 1, 1, Slot::Ring1,
                                 Slot::None, 0}),
    test_support::CaseName{});

TEST(InventoryEquipmentPanel, ASecondRingKeepsComparingWithTheRingSlotChosenForTheFirst) {
    PanelWorld w;
    w.PutInBag(test::EquipWorld::Piece('A', kRing));
    w.PutInBag(test::EquipWorld::Piece('B', kRing + 1000));
    w.PutInBag(test::EquipWorld::Piece('C', kArmor));
    // The selected index is set along with the slot because ChangeEquipSubSlot switches only while
    // the selected item is a ring.
    const auto select = [&w](int index) {
        w.ui->nowSelectItem = index;
        w.ui->SetEquipmentSlot(w.bag->GetItemInfo(index).get());
    };
    select(0);
    EXPECT_EQ(w.ui->equipSlot, Slot::Ring0);
    // The sub slot wraps between 0 and 1: a step from 0 gives 1, the next step gives 0, and a step
    // back from 0 gives 1 again. A step of 0 changes nothing.
    w.ui->ChangeEquipSubSlot(1);
    EXPECT_EQ(w.ui->equipSlot, Slot::Ring1);
    select(1);
    EXPECT_EQ(w.ui->equipSlot, Slot::Ring1) << "the next ring is compared with the same slot";
    w.ui->ChangeEquipSubSlot(1);
    EXPECT_EQ(w.ui->equipSlot, Slot::Ring0);
    w.ui->ChangeEquipSubSlot(-1);
    EXPECT_EQ(w.ui->equipSlot, Slot::Ring1) << "a step back picks the second ring slot";
    w.ui->ChangeEquipSubSlot(0);
    EXPECT_EQ(w.ui->equipSlot, Slot::Ring1);
    // Armour moves the target to its own slot but leaves the sub slot at 1, so the choice made for
    // rings is kept. The step that follows must change neither.
    select(2);
    w.ui->ChangeEquipSubSlot(1);
    EXPECT_EQ(w.ui->equipSlot, Slot::Armor) << "only a selected ring switches";
    EXPECT_EQ(w.ui->equipSubSlotNum, 1);
}

TEST(InventoryEquipmentPanel, AShopsEquipIntoTheFirstWeaponRedrawsBothWeaponSlots) {
    PanelWorld w;
    // Both swords are put on without drawing, so the colours checked below can only come from the
    // single update call.
    w.Wear(0, Slot::Weapon0, kSword + 3000);
    w.Wear(0, Slot::Weapon1, kSword + 1000);
    w.ui->equipSlot = Slot::Weapon0;
    w.ui->SetUpdateBecauseShopEquip(Slot::Weapon0);
    // 103000 takes row 3 and 101000 takes row 1. The second slot is redrawn although the call
    // names only the first.
    EXPECT_EQ(w.ImageAt("Weapon0")->color(), w.ui->iconBackColor[3]);
    EXPECT_EQ(w.ImageAt("Weapon1")->color(), w.ui->iconBackColor[1]);
    ASSERT_NE(w.CopyWeapon(), nullptr);
    EXPECT_TRUE(w.CopyWeapon()->hasSprite()) << "the panel's model holds the first weapon";
}

}  // namespace
}  // namespace game
