// The Zirl shop's costume and pet tabs: each costume's and pet's state (owned, conditions, the
// event, currencies) as its texts, colours and detail button; the first selections; equipping,
// the soul-sword toggle, the pet slots and their layout.
#include <gtest/gtest.h>

#include <functional>

#include "dungeon/stage_manager.h"
#include "effects/auto_sell_rating_ui.h"
#include "platform/data/secure_prefs.h"
#include "player/char_controller.h"
#include "player/pet_manager.h"
#include "player/pet_ownership.h"
#include "shops/costume_catalog.h"
#include "shops/pet_catalog.h"
#include "support/case_name.h"
#include "zirl_shop_world.h"

namespace game::test {
namespace {

using Setup = std::function<void(ZirlShopWorld&)>;

// Stores the two progress values directly, so a case must call it before the shop opens. The
// skeleton rows use it to step through their states: 135 with boss 0 is unknown, 203 with boss 36
// is revealed but locked, 204 with boss 36 can be pressed.
void Level(int high, int lastBoss = 0) {
    rt::SecurePrefs::setInt(StageManager::HighLevelKey, high);
    rt::SecurePrefs::setInt("LastClearTowerBoss", lastBoss);
}

// ---------------------------------------------------------------- costumes

struct CostumeCase {
    const char* name;
    const char* slot;
    // May be empty. Otherwise it runs after the default clock is set and before the shop opens, so
    // it can override the date.
    Setup setup;
    // Expected: the cost text (a literal, or a "CashShop" key when `costIsKey`), its colour, the
    // detail button's text (likewise) and whether it can be pressed.
    const char* cost;
    bool costIsKey;
    rt::Color costColour;
    const char* button;
    bool buttonIsKey;
    bool pressable;
    bool abilityHidden;
};

// One instance per row of the table below. Each gets a world of its own, so a row lists only what
// differs from a fresh one.
class CostumeStates : public ::testing::TestWithParam<CostumeCase> {};

std::string Expect(const char* text, bool isKey) { return isKey ? ZirlShopWorld::Cash(text) : std::string(text); }

// Checks one costume twice, first as a slot in the list and then through the detail button after
// selecting it, because the two are separate objects with their own texts.
TEST_P(CostumeStates, ShowTheirTextsAndButton) {
    const CostumeCase& c = GetParam();
    ZirlShopWorld z;
    z.AtKst(2025, 11, 1);  // outside the Christmas event unless the case moves the clock
    // A row with {} holds an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (c.setup) c.setup(z);
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Costume);
    const CostumeDef* def = nullptr;
    for (const CostumeDef& d : CostumeCatalog::All())
        if (d.slotName == c.slot) def = &d;
    // Stops here when a row names a slot the catalogue doesn't have, before the null def reaches
    // SelectCostume.
    ASSERT_NE(def, nullptr);
    rt::GameObject* slot = z.Deep(z.At("Costume"), c.slot);
    ASSERT_NE(slot, nullptr);
    rt::GameObject* cost = slot->find("CostTx");
    EXPECT_EQ(ZirlShopWorld::TextOf(cost), Expect(c.cost, c.costIsKey));
    EXPECT_EQ(cost->getComponent<rt::Text>()->color(), c.costColour);
    EXPECT_EQ(ZirlShopWorld::TextOf(slot->find("AbilTx")) == "???", c.abilityHidden);

    z.screen->SelectCostume(def);
    rt::GameObject* bt = z.screen->GetCostumeDetailBuyButton();
    ASSERT_NE(bt, nullptr);
    const bool price = ZirlShopWorld::Active(bt->find("ZirlTx"));
    EXPECT_EQ(ZirlShopWorld::TextOf(bt->find(price ? "ZirlTx" : "DolorTx")), Expect(c.button, c.buttonIsKey));
    EXPECT_EQ(ZirlShopWorld::Pressable(bt), c.pressable);
    // No slot may show its SelectImg after a selection, the selected one included.
    for (const CostumeDef& d : CostumeCatalog::All())
        EXPECT_FALSE(ZirlShopWorld::Active(z.Deep(z.At("Costume"), std::string(d.slotName).c_str())->find("SelectImg")));
}

// Short names for the screen's own colours, shared by the costume and pet tables. A colour changed
// in CashShopUI therefore needs no change here.
const rt::Color kOwned = CashShopUI::CostTxOwnedColor;
const rt::Color kWorn = CashShopUI::CostTxEquippedColor;
const rt::Color kGem = CashShopUI::CostTxGemColor;
const rt::Color kCondition = CashShopUI::CostTxConditionColor;
const rt::Color kEvent = CashShopUI::CostTxEventLockedColor;

// Rows that share a slot differ in one input, so a failure points at the rule that broke. Geomsung
// stays locked after one kill and opens after five. Santa outside the event is unknown even with
// 500 snowflakes, so the date is decided before the count.
INSTANTIATE_TEST_SUITE_P(
    Table, CostumeStates,
    ::testing::Values(
        CostumeCase{"an included costume is owned", "HolyKnight0Costume", {}, "CostumeOwned", true, kOwned,
                    "CostumeEquip", true, true, false},
        CostumeCase{"the worn costume", "DarkKnight0Costume",
                    [](ZirlShopWorld&) { rt::SecurePrefs::setInt(CharController::NowEquipedModelKey, 3); },
                    "CostumeEquipped", true, kWorn, "CostumeUnequip", true, true, false},
        CostumeCase{"a Zirl costume short of Zirl still offers its price", "HolyKnight1Costume",
                    [](ZirlShopWorld& z) { z.w.player->haveZirls = 11999; }, "12,000", false, kGem, "12,000", false,
                    true, false},
        CostumeCase{"skeleton below the reveal is unknown", "SkeletonKnightCostume", [](ZirlShopWorld&) { Level(135); },
                    "???", false, kCondition, "???", false, false, true},
        CostumeCase{"skeleton revealed but not met", "SkeletonKnightCostume", [](ZirlShopWorld&) { Level(203, 36); },
                    "SkeletonKnightGetNeads", true, kCondition, "SkeletonKnightGetNeads", true, false, false},
        CostumeCase{"skeleton met", "SkeletonKnightCostume", [](ZirlShopWorld&) { Level(204, 36); },
                    "SkeletonKnightGetNeads", true, kCondition, "SkeletonKnightGetNeads", true, true, false},
        CostumeCase{"geomsung after one kill", "GeomsungKnightCostume",
                    [](ZirlShopWorld&) { rt::SecurePrefs::setInt(InAppPurchaseManager::KilledDarkLordKey, 1); },
                    "GeomsungKnightGetNeads", true, kCondition, "GeomsungKnightGetNeads", true, false, false},
        CostumeCase{"geomsung after five kills", "GeomsungKnightCostume",
                    [](ZirlShopWorld&) { rt::SecurePrefs::setInt(InAppPurchaseManager::KilledDarkLordKey, 5); },
                    "GeomsungKnightGetNeads", true, kCondition, "GeomsungKnightGetNeads", true, true, false},
        CostumeCase{"santa outside the event is unknown in the event colour", "SantaKnightCostume",
                    [](ZirlShopWorld& z) { z.Put(11950, 500); }, "???", false, kEvent, "???", false, false, true},
        CostumeCase{"santa in the event with 50 snowflakes", "SantaKnightCostume",
                    [](ZirlShopWorld& z) {
                        // Replaces the November date the test body has already set, which puts
                        // this row inside the event.
                        z.AtKst(2025, 12, 26);
                        // Too few snowflakes: the condition text is shown as in the next row, but
                        // the button stays locked.
                        z.Put(11950, 50);
                    },
                    "SantaKnightGetNeads", true, kCondition, "SantaKnightGetNeads", true, false, false},
        CostumeCase{"santa in the event with 200 snowflakes", "SantaKnightCostume",
                    [](ZirlShopWorld& z) {
                        z.AtKst(2025, 12, 26);
                        // Same date as the row above with 200 instead of 50, so only the count can
                        // unlock the button.
                        z.Put(11950, 200);
                    },
                    "SantaKnightGetNeads", true, kCondition, "SantaKnightGetNeads", true, true, false}),
    test_support::CaseName{});

TEST(CostumeTab, TheFirstOpeningSelectsTheWornCostumeOrTheFirst) {
    ZirlShopWorld z;
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Costume);
    EXPECT_EQ(z.screen->currentSelectedCostumeModelNum, 1) << "SatgatCostume with none worn";
    // The menu has to close before the second OpenShop, since the dropped selection is checked on
    // a new opening.
    z.menu->SetOptionPanelOn(false);
    // Written while the menu is closed. The -1 expected after reopening shows that the worn model
    // is picked on the switch to the costume tab, not on opening.
    rt::SecurePrefs::setInt(CharController::NowEquipedModelKey, 6);
    z.OpenShop();
    EXPECT_EQ(z.screen->currentSelectedCostumeModelNum, -1) << "every opening drops the selection";
    z.screen->SwitchTab(CashShopUI::ShopTab::Costume);
    EXPECT_EQ(z.screen->currentSelectedCostumeModelNum, 6);
}

// Goes through the detail button first and then calls CostumeShopHelper directly, to reach the
// cases that must leave the model alone.
TEST(CostumeTab, EquippingAndUnequippingChangeTheWornModelOnlyWhenTheyShould) {
    ZirlShopWorld z;
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Costume);
    // Costume 2 is owned from the start, so the press equips it with no purchase.
    z.screen->SelectCostume(CostumeCatalog::Find(2));
    ASSERT_TRUE(z.screen->IsOpen());
    ZirlShopWorld::Press(z.screen->GetCostumeDetailBuyButton());
    EXPECT_EQ(CostumeShopHelper::EquippedModelNum(), 2);
    EXPECT_EQ(z.w.controller->nowModelNum, 2) << "the body is rebuilt with the costume";
    // Read without selecting again: the press itself must refresh the label.
    EXPECT_EQ(ZirlShopWorld::TextOf(z.screen->GetCostumeDetailBuyButton()->find("DolorTx")),
              ZirlShopWorld::Cash("CostumeUnequip"));

    // Kept only to compare identity. A rebuild would put another object in modelTf, so an equal
    // pointer means that none took place.
    rt::GameObject* model = z.w.controller->modelTf.get();
    CostumeShopHelper::EquipModel(z.w.scene, 2, z.shop, z.w.equipment);
    EXPECT_EQ(z.w.controller->modelTf.get(), model) << "wearing the worn costume again rebuilds nothing";
    // Costume 4 is the one sold for 12,000 Zirl and a fresh world doesn't own it. The call must
    // leave 2 worn.
    CostumeShopHelper::EquipModel(z.w.scene, 4, z.shop, z.w.equipment);
    EXPECT_EQ(CostumeShopHelper::EquippedModelNum(), 2) << "a costume not owned is not worn";

    // The same button now takes the costume off. A stored number of 0 means none is worn.
    ZirlShopWorld::Press(z.screen->GetCostumeDetailBuyButton());
    EXPECT_EQ(CostumeShopHelper::EquippedModelNum(), 0);
    // Read again after the first unequip, so that the comparison below covers the second one
    // alone.
    model = z.w.controller->modelTf.get();
    CostumeShopHelper::Unequip(z.w.scene, z.w.equipment);
    EXPECT_EQ(z.w.controller->modelTf.get(), model) << "unequipping with none worn changes nothing";
}

// Tries the price from both sides: 11999 is one short of 12,000 and is refused, exactly 12000 is
// enough.
TEST(CostumeTab, BuyingWithTooLittleZirlIsRefusedAndEnoughUnlocksAndRefreshes) {
    ZirlShopWorld z;
    z.w.player->haveZirls = 11999;
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Costume);
    z.screen->SelectCostume(CostumeCatalog::Find(4));
    // The button can be pressed even when the player is short, so the refusal has to come from the
    // press: nothing unlocked, nothing spent and a toast shown.
    ZirlShopWorld::Press(z.screen->GetCostumeDetailBuyButton());
    EXPECT_FALSE(z.shop->haveHolyKnight1);
    EXPECT_EQ(z.w.player->GetHaveZirls(), 11999);
    // back() on an empty vector is undefined, so a missing toast must end the test here.
    ASSERT_FALSE(z.Toasts().empty());
    EXPECT_EQ(z.Toasts().back(), LocalizationManager::GetLocalizedString("Inventory", "NotEnoughGem"));

    // Only the balance changes. The second press uses the selection made before the refusal, which
    // must still stand.
    z.w.player->haveZirls = 12000;
    ZirlShopWorld::Press(z.screen->GetCostumeDetailBuyButton());
    EXPECT_TRUE(z.shop->haveHolyKnight1);
    // A slot holds one button for each state: BuyButton when owned, ZirlBuyButton when it has a
    // Zirl price. Exactly one of these two should be active after the purchase.
    rt::GameObject* slot = z.Deep(z.At("Costume"), "HolyKnight1Costume");
    EXPECT_TRUE(ZirlShopWorld::Active(slot->find("BuyButton"))) << "rebound as owned";
    EXPECT_FALSE(ZirlShopWorld::Active(slot->find("ZirlBuyButton")));
}

TEST(CostumeTab, TheSoulSwordToggleShowsOnlyForTheGeomsungCostumeAndFlipsTheStoredSwitch) {
    ZirlShopWorld z;
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Costume);
    // Fetched once and reused through each selection below, so the screen has to show and hide
    // this one object and not recreate it.
    rt::GameObject* toggle = z.screen->GetSoulSwordOnOffButton();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(ZirlShopWorld::Active(toggle));
    z.screen->SelectCostume(CostumeCatalog::Find(9));
    ASSERT_TRUE(ZirlShopWorld::Active(toggle)) << "shown though not owned";
    // Nothing has been stored yet in this test, so this is the default state, on.
    EXPECT_EQ(ZirlShopWorld::TextOf(toggle->find("Text")),
              LocalizationManager::GetLocalizedString("Settings", "Settings_Toggle_On"));
    ZirlShopWorld::Press(toggle);
    // The fallback is true, so false can only come from a value the press really stored.
    EXPECT_FALSE(rt::SecurePrefs::getBool(CharController::GeomsungOnKey, true));
    EXPECT_EQ(ZirlShopWorld::TextOf(toggle->find("Text")),
              LocalizationManager::GetLocalizedString("Settings", "Settings_Toggle_Off"));
    z.screen->SelectCostume(CostumeCatalog::Find(1));
    EXPECT_FALSE(ZirlShopWorld::Active(toggle));
}

// Selects two costumes in turn, to show that a preview replaces the one before it while the other
// children of the target stay.
TEST(CostumeTab, ThePreviewShowsTheSelectedModelHoldingTheWornWeapon) {
    ZirlShopWorld z;
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Costume);
    z.screen->SelectCostume(CostumeCatalog::Find(6));
    rt::GameObject* target = z.Deep(z.screen->GetCostumeParent(), "TargetRt");
    ASSERT_NE(target, nullptr);
    int models = 0;
    // Model names differ by costume but share the ending "ModelUI", so counting by the ending also
    // catches a leftover from another costume.
    for (rt::GameObject* c : target->children()) models += c->name().ends_with("ModelUI") ? 1 : 0;
    EXPECT_EQ(models, 1);
    EXPECT_NE(target->find("GoldenKnight0ModelUI"), nullptr);
    z.screen->SelectCostume(CostumeCatalog::Find(2));
    // Checked straight after the selection with no frame in between: the old preview must be gone
    // from the children at once.
    EXPECT_EQ(target->find("GoldenKnight0ModelUI"), nullptr) << "the previous preview is replaced";
    EXPECT_NE(target->find("HolyKnight0ModelUI"), nullptr);
    EXPECT_NE(target->find("Effect"), nullptr) << "the effect stays";
    // The effect object is kept but takes the theme colour of the newly selected costume.
    EXPECT_EQ(target->find("Effect")->getComponent<rt::Image>()->color(), CostumeCatalog::Find(2)->themeColor);
}

// ---------------------------------------------------------------- pets

struct PetCase {
    const char* name;
    // The number given to PetCatalog::Find, which is also the index used by SelectPetByIndex.
    int pet;
    Setup setup;
    const char* cost;
    bool costIsKey;
    rt::Color costColour;
    const char* button;
    bool buttonIsKey;
    bool pressable;
};

// The pet counterpart of CostumeStates. It has no hidden ability to check, and its button text is
// read from a single label.
class PetStates : public ::testing::TestWithParam<PetCase> {};

TEST_P(PetStates, ShowTheirTextsAndButton) {
    const PetCase& c = GetParam();
    ZirlShopWorld z;
    if (c.setup) c.setup(z);
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Pet);
    const PetDef* def = PetCatalog::Find(c.pet);
    rt::GameObject* slot = z.Deep(z.At("Pet"), std::string(def->slotName).c_str());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(ZirlShopWorld::TextOf(slot->find("CostTx")), Expect(c.cost, c.costIsKey));
    EXPECT_EQ(slot->find("CostTx")->getComponent<rt::Text>()->color(), c.costColour);
    z.screen->SelectPet(def);
    rt::GameObject* bt = z.screen->GetPetDetailBuyButton();
    // Pet prices use this label too: little rudolph's "100" is read here, whereas a Zirl costume's
    // price is in ZirlTx.
    EXPECT_EQ(ZirlShopWorld::TextOf(bt->find("DolorTx")), Expect(c.button, c.buttonIsKey));
    EXPECT_EQ(ZirlShopWorld::Pressable(bt), c.pressable);
}

// Little rudolph's row leaves the bag empty and still expects a button that can be pressed, like
// the Zirl costume that is short of Zirl. The event pet is the one row whose button is locked.
INSTANTIATE_TEST_SUITE_P(
    Table, PetStates,
    ::testing::Values(PetCase{"an included pet is owned", 1, {}, "CostumeOwned", true, kOwned, "CostumeEquip", true, true},
                      PetCase{"an equipped pet", 4, [](ZirlShopWorld& z) { PetShopHelper::EquipPet(4, z.w.pets); },
                              "CostumeEquipped", true, kWorn, "CostumeUnequip", true, true},
                      PetCase{"little rudolph costs snowflakes", 11, {}, "100", false, kCondition, "100", false, true},
                      PetCase{"the event pet is unknown and locked", 10, {}, "???", false, kEvent, "???", false, false}),
    test_support::CaseName{});

TEST(PetTab, NothingSelectedSelectsTheLittleAngelAndTheElementIconsFollowTheFairies) {
    ZirlShopWorld z;
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Pet);
    EXPECT_EQ(z.screen->currentSelectedPetIndex, 0);
    rt::GameObject* icon = z.Deep(z.screen->GetPetParent(), "ElementalIcon");
    ASSERT_NE(icon, nullptr);
    // Goes through pets 0 to 11 and expects the icon for 3, 4, 5 and 6 only, so both edges of the
    // range are covered: 2 and 7 must hide it.
    for (int pet = 0; pet < 12; ++pet) {
        z.screen->SelectPetByIndex(pet);
        EXPECT_EQ(ZirlShopWorld::Active(icon), pet >= 3 && pet <= 6) << pet;
    }
    EXPECT_EQ(PetCatalog::ElementIconName(3), "Soul");
    EXPECT_EQ(PetCatalog::ElementIconName(4), "Fire");
    EXPECT_EQ(PetCatalog::ElementIconName(5), "Ice");
    EXPECT_EQ(PetCatalog::ElementIconName(6), "Lightning");
    // The loop ended on pet 11. Index 12 is the first one past the end and must leave that
    // selection as it was.
    z.screen->SelectPetByIndex(12);
    EXPECT_EQ(z.screen->currentSelectedPetIndex, 11) << "an index past the catalogue selects nothing";
}

TEST(PetTab, APetInSlotTwoShowsInTheThirdSlotAndPressingItUnequips) {
    ZirlShopWorld z;
    // Ownership is granted first, then taken up by the manager, and only then is the pet placed.
    // The assertion below confirms this setup before the screen is opened.
    PetOwnership::Grant(5);
    z.w.pets->CheckAndSetHavePet();
    // The pet comes first, then the slot. Slots count from 0, so slot 2 is the third one on
    // screen, slots[2].
    z.w.pets->SetPet(5, 2);
    ASSERT_EQ(z.w.pets->GetNowSetPetNum(2), 5);
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Pet);
    const auto slots = z.screen->GetPetEquipSlots();
    ASSERT_NE(slots[2], nullptr);
    // Mask/Img is the pet's picture. It is active only in the filled slot, and an empty slot can't
    // be pressed either.
    EXPECT_TRUE(ZirlShopWorld::Active(slots[2]->find("Mask/Img")));
    EXPECT_FALSE(ZirlShopWorld::Active(slots[0]->find("Mask/Img")));
    EXPECT_FALSE(ZirlShopWorld::Pressable(slots[0]));
    ZirlShopWorld::Press(slots[2]);
    // -1 marks an empty slot. The picture must go with the same press, without reopening the tab.
    EXPECT_EQ(z.w.pets->GetNowSetPetNum(2), -1);
    EXPECT_FALSE(ZirlShopWorld::Active(slots[2]->find("Mask/Img")));
}

TEST(PetTab, TheDetailButtonEquipsAnIncludedPetAndUnlocksRudolphWithSnowflakes) {
    ZirlShopWorld z;
    // Exactly little rudolph's price, so the purchase must succeed with nothing to spare and leave
    // 100 - 100 = 0 in the bag.
    z.Put(11950, 100);
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Pet);
    z.screen->SelectPetByIndex(0);
    ZirlShopWorld::Press(z.screen->GetPetDetailBuyButton());
    EXPECT_TRUE(z.w.pets->IsNowSameNowSetPetNum(0)) << "an always-owned pet is worn at once";
    // The second press on the same button takes the pet off again, so the button acts on the
    // current state and not on the state at selection.
    ZirlShopWorld::Press(z.screen->GetPetDetailBuyButton());
    EXPECT_FALSE(z.w.pets->IsNowSameNowSetPetNum(0));

    z.screen->SelectPetByIndex(11);
    ZirlShopWorld::Press(z.screen->GetPetDetailBuyButton());
    EXPECT_TRUE(z.shop->haveLittleRudolphPet);
    EXPECT_EQ(z.bag->GetItemAmountNum(11950), 0);
}

TEST(PetTab, TheMerchantFairyShowsItsAutoSellSwitchOffWithNoRarityMarked) {
    ZirlShopWorld z;
    // Clears the switches of ratings 0 to 3, so that the button's "OFF" doesn't depend on their
    // defaults.
    for (int r = 0; r < 4; ++r) rt::SecurePrefs::setBool("AutoSellRating" + std::to_string(r), false);
    // The world doesn't add this component itself. It is added here before the shop opens, so it
    // is present when the button's text is read.
    z.w.gameManager->addComponent<AutoSellRatingUI>();
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Pet);
    rt::GameObject* autoSell = z.screen->GetAutoSellButton();
    ASSERT_NE(autoSell, nullptr);
    z.screen->SelectPetByIndex(9);
    ASSERT_TRUE(ZirlShopWorld::Active(autoSell));
    EXPECT_EQ(ZirlShopWorld::TextOf(autoSell->find("Text")), "OFF");
    // Pet 8 is the neighbour of the merchant fairy at 9, and selecting it must hide the button
    // again.
    z.screen->SelectPetByIndex(8);
    EXPECT_FALSE(ZirlShopWorld::Active(autoSell));
}

// A panel's width and height, followed by the sizes expected for it. The names follow the layout's
// fields: title height, title offset, top padding, spacing and slot size.
struct LayoutCase {
    const char* name;
    float w, h;
    float title, offset, padding, spacing, slot;
};

class PetSlotLayout : public ::testing::TestWithParam<LayoutCase> {};

// ComputePetEquipLayout is static and works from the two sizes alone, so this test needs no shop
// world.
TEST_P(PetSlotLayout, Sizes) {
    const LayoutCase& c = GetParam();
    const auto l = CashShopUI::ComputePetEquipLayout(c.w, c.h);
    EXPECT_NEAR(l.titleHeight, c.title, 1e-3f);
    EXPECT_NEAR(l.titleOffset, c.offset, 1e-3f);
    // The padding is compared as a whole number, so the table holds 73 where the layout may give a
    // fraction. The other sizes are compared with a tolerance.
    EXPECT_EQ(std::nearbyint(l.topPadding), c.padding);
    EXPECT_NEAR(l.spacing, c.spacing, 1e-3f);
    // A wider tolerance than the others: 107.8225 accepts about 107.8125 to 107.8325.
    EXPECT_NEAR(l.slotSize, c.slot, 1e-2f);
}

// The rows grow until the limits hold. From 800 x 300 to 1000 x 400 the title stays at 50 and its
// offset at 40, while the padding still goes from 102 to 106.
INSTANTIATE_TEST_SUITE_P(Table, PetSlotLayout,
                         ::testing::Values(LayoutCase{"600 x 200", 600, 200, 36, 29.15f, 73, 18, 107.8225f},
                                           LayoutCase{"800 x 300 caps the title", 800, 300, 50, 40, 102, 24, 168.3f},
                                           LayoutCase{"1000 x 400 caps spacing and slots", 1000, 400, 50, 40, 106, 30,
                                                      180}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Each popup has a flag on the screen that must agree with its panel, whether it is closed by its
// own button or by a call to the screen.
TEST(ZirlShopPopups, TheInfoButtonsOpenTheirPopupsOverTheMenuAndTheFlagsFollow) {
    ZirlShopWorld z;
    z.OpenShop();
    z.screen->SwitchTab(CashShopUI::ShopTab::Costume);
    ZirlShopWorld::Press(z.screen->GetCostumeInfoButton());
    // Looked up with inactive objects included, so a popup that failed to open fails the Active
    // check and not the lookup.
    rt::GameObject* costumes = z.w.scene.findIncludingInactive("Canvas/OptionPanel/CostumeInfoPanel");
    ASSERT_TRUE(ZirlShopWorld::Active(costumes));
    EXPECT_TRUE(z.screen->costumeInfoPopupOn);
    // Searches for one known title inside the contents, so the rest of the text can change freely.
    EXPECT_NE(ZirlShopWorld::TextOf(costumes->find("Popup/ContentsTx")).find(ZirlShopWorld::Cash("SatgatCharacterTitle")),
              std::string::npos);
    ZirlShopWorld::Press(costumes->find("Popup/CloseBt"));
    EXPECT_FALSE(ZirlShopWorld::Active(costumes));
    EXPECT_FALSE(z.screen->costumeInfoPopupOn);

    z.screen->SwitchTab(CashShopUI::ShopTab::Pet);
    ZirlShopWorld::Press(z.screen->GetPetInfoButton());
    EXPECT_TRUE(z.screen->petInfoPopupOn);
    EXPECT_TRUE(ZirlShopWorld::Active(z.w.scene.findIncludingInactive("Canvas/OptionPanel/PetInfoPanel")));
    z.screen->SetPetInfoPopupPanel(false);  // the router's cancel
    EXPECT_FALSE(ZirlShopWorld::Active(z.w.scene.findIncludingInactive("Canvas/OptionPanel/PetInfoPanel")));
}

}  // namespace
}  // namespace game::test
