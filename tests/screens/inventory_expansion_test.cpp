// The bag expansion popup: its text and price per level, a purchase and a refused one, and the
// count controls after it.
#include <gtest/gtest.h>

#include <string>

#include "hud/message_popup_ui.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_info.h"
#include "screens/inventory_grid_world.h"
#include "support/case_name.h"

namespace game {
namespace {

// Prepares a bag and a wallet, opens the inventory panel, then calls SetPlusSlotPopupOn and
// ClickPlusSlot in that order and reads the result from the bag, the player and the scene objects
// under these two paths. The table covers paid and refused steps with one test body. Two separate
// tests cover the top level, where no popup opens, and the filter button at 100 slots.
constexpr const char* kBottom = "Canvas/OptionPanel/InvenPanel/Panel/Right_Bottom";
constexpr const char* kPopup = "Canvas/OptionPanel/InvenPanel/Panel/Right_Panel/PlusSlotPopup";

struct ExpansionCase {
    const char* name;
    int level;
    int zirl;
    int entries;
    const char* popupCapacity;  // the popup's second line
    const char* price;
    bool bought;
    const char* countText;  // after the purchase attempt
    bool buttonShown;
    float x;
    float width;
};

class Expansion : public ::testing::TestWithParam<ExpansionCase> {
protected:
    // The localization state is static and shared between tests, so it is reset before the tables
    // load and again in the destructor; a locale chosen elsewhere cannot carry over.
    Expansion() {
        rt::Localization::reset();
        rt::Localization::loadTables(rt::Assets::textFolder());
        rt::Localization::selectLocale("en");
    }
    ~Expansion() override { rt::Localization::reset(); }
};

std::string TextAt(test::InventoryGridWorld& w, const std::string& path) {
    rt::GameObject* go = w.Find(path.c_str());
    rt::Text* t = go ? go->getComponent<rt::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

TEST_P(Expansion, OffersTheNextStepAndBuysItOnlyWithEnoughZirl) {
    const ExpansionCase& c = GetParam();
    test::InventoryGridWorld w;
    w.Build();
    PlayerInfo* player = w.scene.createObject("Player")->addComponent<PlayerInfo>();
    MessagePopupUI* toasts = w.gameManager->addComponent<MessagePopupUI>();
    w.bag->plusSlotLv = c.level;
    // Level and capacity are separate fields and have to agree: level 9 gives 30 + 5 * 9 = 75, the
    // left side of "75 -> 80".
    w.bag->maxInvenNum = InventoryManager::baseInvenNum + 5 * c.level;
    // Ids repeat after 50, so the row with 75 entries needs a repeated id to take a slot of its
    // own.
    for (int i = 0; i < c.entries; ++i) w.Add(20000 + (i % 50), 1);
    player->haveZirls = c.zirl;
    w.inventory->SetInventoryPanel(true);
    w.FramesUntilBuilt();

    w.inventory->SetPlusSlotPopupOn();
    ASSERT_TRUE(w.inventory->plusSlotPopupOn);
    const std::string text = TextAt(w, std::string(kPopup) + "/ContentsTx");
    EXPECT_NE(text.find('\n'), std::string::npos);
    // Without a line break, npos + 1 wraps to 0 and the whole text is compared, so substr does not
    // throw.
    EXPECT_EQ(text.substr(text.find('\n') + 1), c.popupCapacity);
    EXPECT_EQ(TextAt(w, std::string(kPopup) + "/BuyItem/CostBar/Text"), c.price);

    w.inventory->ClickPlusSlot();
    EXPECT_EQ(w.bag->plusSlotLv, c.bought ? c.level + 1 : c.level);
    // The price is read at the level before the purchase: 5000 zirl at level 9 leaves 5000 - 1900
    // = 3100.
    EXPECT_EQ(player->haveZirls, c.bought ? c.zirl - InventoryManager::GetPlusSlotPrice(c.level) : c.zirl);
    EXPECT_EQ(w.inventory->plusSlotPopupOn, !c.bought) << "a refusal leaves the popup open";
    EXPECT_EQ(w.Find(kPopup)->activeSelf(), !c.bought);
    EXPECT_EQ(TextAt(w, std::string(kBottom) + "/Count/Text"), c.countText);
    ASSERT_FALSE(toasts->shownMessages.empty());
    EXPECT_EQ(toasts->shownMessages.back().type, c.bought ? 1 : 2);
    EXPECT_EQ(w.Find((std::string(kBottom) + "/Count/Button_Add").c_str())->activeSelf(), c.buttonShown);
    const rt::RectTransform* r = rt::rectOf(*w.Find((std::string(kBottom) + "/Count/Text").c_str()));
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, c.x);
    EXPECT_FLOAT_EQ(r->sizeDelta().x, c.width);
}

// Levels 0 and 10 hold exactly the price, so equality must buy, while 1899 is one short of 1,900.
// Level 53 reaches 300 slots, where the add button goes and the count takes the wider rectangle.
INSTANTIATE_TEST_SUITE_P(
    Table, Expansion,
    ::testing::Values(
        ExpansionCase{"LevelZero", 0, 100, 3, "30 -> 35", "100", true, "3 / 35", true, -30.0f, 170.0f},
        ExpansionCase{"LevelNine", 9, 5000, 3, "75 -> 80", "1,900", true, "3 / 80", true, -30.0f, 170.0f},
        ExpansionCase{"LevelTen", 10, 2000, 3, "80 -> 85", "2,000", true, "3 / 85", true, -30.0f, 170.0f},
        ExpansionCase{"AFullBagLosesItsRed", 0, 100, 30, "30 -> 35", "100", true, "30 / 35", true, -30.0f, 170.0f},
        ExpansionCase{"TooLittleZirlChangesNothing", 9, 1899, 75, "75 -> 80", "1,900", false,
                      "<color=#FD4949>75 / 75</color>", true, -30.0f, 170.0f},
        ExpansionCase{"TheLastStepWidensTheCount", 53, 200000, 3, "295 -> 300", "115,000", true, "3 / 300", false, 0.0f,
                      240.0f}),
    test_support::CaseName{});

TEST(ExpansionPopup, AtTheTopLevelItStaysClosed) {
    test::InventoryGridWorld w;
    w.Build();
    w.bag->plusSlotLv = InventoryManager::maxPlusSlot;
    w.bag->maxInvenNum = 300;
    w.inventory->SetInventoryPanel(true);
    w.inventory->SetPlusSlotPopupOn();
    EXPECT_FALSE(w.inventory->plusSlotPopupOn);
    EXPECT_FALSE(w.Find(kPopup)->activeSelf());
    // Called directly although the popup never opened: the level must not pass maxPlusSlot this
    // way either.
    w.inventory->ClickPlusSlot();
    EXPECT_EQ(w.bag->plusSlotLv, InventoryManager::maxPlusSlot);
}

TEST(ExpansionPopup, ReachingOneHundredSlotsShowsTheFilterButtonAtTheNextOpening) {
    test::InventoryGridWorld w;
    w.Build();
    PlayerInfo* player = w.scene.createObject("Player")->addComponent<PlayerInfo>();
    player->haveZirls = 10000;
    w.bag->plusSlotLv = 13;
    w.bag->maxInvenNum = 95;
    w.inventory->SetInventoryPanel(true);
    rt::GameObject* button = w.Find((std::string(kBottom) + "/EquipmentsFilter").c_str());
    EXPECT_FALSE(button->activeSelf());
    w.inventory->SetPlusSlotPopupOn();
    w.inventory->ClickPlusSlot();
    EXPECT_EQ(w.bag->GetMaxInvenNum(), 100);
    // The filter button is checked only after closing and reopening; its state right after the
    // purchase is not asserted.
    w.inventory->SetInventoryPanel(false);
    w.inventory->SetInventoryPanel(true);
    EXPECT_TRUE(button->activeSelf());
}

}  // namespace
}  // namespace game
