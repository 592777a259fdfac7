// The stage merchant of the town in a tower floor's entry room: made once, standing on the other
// side of the entry door from the blacksmith when the floor has a town, hidden elsewhere; its
// speech mark; its talk area, whose talk button opens the stage shop. The goddess's mark beside
// it follows the other-world tickets in the bag.
//
// The golden layout used: tower0-3x3 (seed 7), rooms 24 x 22, inner 16 x 16: entry (0, 2) with
// its door on the left.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "dungeon/floor_furnishing_templates.h"
#include "hud/char_control_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "progression/npc_chatter_controller.h"
#include "progression/npc_conversation.h"
#include "shops/shop_ui.h"
#include "support/case_name.h"
#include "town_npc_test_kit.h"

namespace game {
namespace {

using test::BuildTowerSeeded;
using test::FloorWorld;
using Direc = DungeonGenerator::Direc;
using rt::Vec2;
using rt::Vec2i;

// Reads the dungeon's reference anew on every call, so each check sees the merchant the dungeon
// holds at that moment, or null once the reference is reset.
rt::GameObject* Merchant(FloorWorld& w) { return w.dungeon->shopNPC.get(); }

bool SpeechShown(FloorWorld& w) { return test::NpcMarkShown(Merchant(w), kSpeechMark); }

// Builds the seeded town floor and checks the merchant's place, its hidden mark and the components
// that talking to it relies on. The expected coordinates hold only for this layout.
TEST(MerchantNpc, StandsInTheFirstFloorsTownAcrossTheEntryRoomFromTheBlacksmith) {
    FloorWorld w;
    BuildTowerSeeded(w, 0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    // The numbers below are for a door on the left. With another door the merchant stands
    // elsewhere, so the test stops here rather than report a wrong position.
    ASSERT_EQ(g.firstDirec, Direc::left);
    rt::GameObject* merchant = Merchant(w);
    ASSERT_NE(merchant, nullptr);
    EXPECT_TRUE(g.shopNpcOn);
    EXPECT_TRUE(merchant->activeInHierarchy());
    // (0, 44) + (3, 1) + (0.67 x 16, 2), mirrored.
    EXPECT_NEAR(merchant->transform().position().x, 3.0f + 0.67f * 16.0f, 1e-4f);
    // Room (0, 2) starts at y = 2 x 22 = 44, and 44 + 1 + 2 gives 47. In x the sum is 0 + 3 +
    // 10.72 = 13.72.
    EXPECT_FLOAT_EQ(merchant->transform().position().y, 47.0f);
    // Mirroring shows as a negative x scale. Only the sign is checked, so the merchant's size may
    // change freely.
    EXPECT_LT(merchant->transform().localScale().x, 0.0f);
    EXPECT_GT(Vec2::distance(merchant->transform().position(), g.blacksmithNPC->transform().position()), 4.0f)
        << "the two talk areas do not overlap";
    EXPECT_FALSE(SpeechShown(w)) << "the mark waits for the floor's stock";

    const NpcConversation* talk = merchant->getComponent<NpcConversation>();
    ASSERT_NE(talk, nullptr);
    // The talk button's HUD reports this same number while the player stands at the merchant, as
    // the talk test further down checks.
    EXPECT_EQ(talk->conversationType, 1);
    const auto* area = merchant->getComponent<rt::CircleCollider2D>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isTrigger());
    const NpcChatterController* chatter = merchant->getComponent<NpcChatterController>();
    ASSERT_NE(chatter, nullptr);
    EXPECT_EQ(chatter->defaultResourcePath, "NpcChatter/Merchant");
}

using PlacementCase = test::NpcPlacementCase;

class MerchantPlacementTable : public ::testing::TestWithParam<PlacementCase> {};

// Calls the placement rule directly, without building a floor. The inner size is 16 x 20, with
// unequal sides, so a row fails if width and height are swapped.
TEST_P(MerchantPlacementTable, StandsByTheEntryDoorsOtherSide) {
    const PlacementCase& c = GetParam();
    test::ExpectPlacement(DungeonGenerationSystem::MerchantPlacement(c.side, {16, 20}), c);
}

// Doors on the left and right scale x by the width, giving 10.72 and 5.28 with y fixed at 2. Doors
// at the top and bottom scale y by the height, giving 6.6 and 13.4 with x fixed at 2.
INSTANTIATE_TEST_SUITE_P(Table, MerchantPlacementTable,
                         ::testing::Values(PlacementCase{"door left", Direc::left, {0.67f * 16.0f, 2.0f}, true},
                                           PlacementCase{"door right", Direc::right, {0.33f * 16.0f, 2.0f}, false},
                                           PlacementCase{"door top", Direc::top, {2.0f, 0.33f * 20.0f}, true},
                                           PlacementCase{"door bottom", Direc::bottom, {2.0f, 0.67f * 20.0f}, true}),
                         test_support::CaseName{});

TEST(MerchantNpc, FloorsWithoutATownAndOtherWorldsHideIt) {
    FloorWorld w;
    BuildTowerSeeded(w, 0, 1, 0);
    ASSERT_TRUE(Merchant(w)->activeSelf());

    BuildTowerSeeded(w, 2, 1, 0);
    EXPECT_FALSE(w.dungeon->shopNpcOn);
    EXPECT_FALSE(Merchant(w)->activeSelf()) << "tower 2 is two beyond the last beaten lord";

    // The town floor is built again first, so the merchant is visible before the other world is
    // entered. Straight after tower 2 it would already be hidden, and the check below would prove
    // nothing.
    BuildTowerSeeded(w, 0, 1, 0);
    w.BuildOtherWorld(6, 0);
    EXPECT_FALSE(w.dungeon->shopNpcOn);
    EXPECT_FALSE(Merchant(w)->activeSelf()) << "none inside an other world";

    BuildTowerSeeded(w, 0, 2, 0);
    EXPECT_TRUE(Merchant(w)->activeSelf()) << "back in the towers";
    // By now four tower floors and one other world have been built in this scene, so a merchant
    // made per build would show up as extra copies.
    EXPECT_EQ(test::NpcCopies(w, "ShopNPC(Clone)"), 1) << "one merchant for the whole scene";
}

TEST(MerchantNpc, TheSpeechMarkFollowsItsSwitch) {
    FloorWorld w;
    BuildTowerSeeded(w, 0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    g.ShopNpcMarkOn(true);
    EXPECT_TRUE(SpeechShown(w));
    g.ShopNpcMarkOn(false);
    EXPECT_FALSE(SpeechShown(w));
    g.ShopNpcMarkOn(true);
    // The mark is on when the next floor is built, so this shows that a rebuild leaves it as it
    // was.
    BuildTowerSeeded(w, 0, 2, 0);
    EXPECT_TRUE(SpeechShown(w)) << "the mark is the shop's to take back";

    // This empties the dungeon's reference. No expectation follows: the test passes if the call
    // below returns normally with no merchant to mark.
    g.shopNPC.reset();
    g.ShopNpcMarkOn(true);  // without the merchant: nothing
}

// ------------------------------------------------------------------------- the goddess's mark

struct GoddessMarkCase {
    const char* name;
    int item;  // put in the bag; 0 none
    bool shown;
};

class GoddessMark : public ::testing::TestWithParam<GoddessMarkCase> {};

// Runs the check twice, first with no goddess known to the dungeon and then with one, because the
// flag must follow the bag in both cases while the mark needs the goddess.
TEST_P(GoddessMark, ShowsWhileTheBagHoldsATicketOfAnyDifficulty) {
    const GoddessMarkCase& c = GetParam();
    FloorWorld w;
    w.scene.beginBatch();
    auto* bag = w.gameManager->addComponent<InventoryManager>();
    rt::GameObject* goddess = w.scene.createObject("GoddessNPC");
    rt::GameObject* mark = w.scene.createObject(kExclamationMark, goddess);
    w.scene.endBatch();
    w.Frames(1);
    if (c.item != 0) {
        auto item = std::make_shared<ItemInfo>();
        item->SettingItem(1, c.item, 1);
        // If the item did not reach the bag, the ticket rows would fail for a reason unrelated to
        // the mark, and the potion row would pass without testing anything.
        ASSERT_TRUE(bag->GetItem(item, false));
    }
    DungeonGenerationSystem& g = *w.dungeon;

    g.GoddessNpcMarkCheckAndSet();
    EXPECT_EQ(g.goddessNpcMarkOn, c.shown) << "without the goddess only the flag";

    // The mark starts in the opposite state to the expected one, so the call has to change it.
    // With an empty bag it starts visible and must be hidden.
    mark->setActive(!c.shown);
    g.goddessNPC = rt::Ref<rt::GameObject>(goddess);
    g.GoddessNpcMarkCheckAndSet();
    EXPECT_EQ(g.goddessNpcMarkOn, c.shown);
    EXPECT_EQ(mark->activeSelf(), c.shown);
}

// The two ticket rows differ only in the last digit, 12900 for difficulty 0 and 12908 for
// difficulty 8. The potion row shows that merely having something in the bag is not enough.
INSTANTIATE_TEST_SUITE_P(Table, GoddessMark,
                         ::testing::Values(GoddessMarkCase{"empty bag", 0, false},
                                           GoddessMarkCase{"ticket of difficulty 0", 12900, true},
                                           GoddessMarkCase{"ticket of difficulty 8", 12908, true},
                                           GoddessMarkCase{"a potion", 20000, false}),
                         test_support::CaseName{});

// ------------------------------------------------------------------------- talking to it

// The first floor with the stage shop as the merchant's panel.
struct MerchantTalkWorld : test::NpcTalkWorld<ShopUI> {
    MerchantTalkWorld() : NpcTalkWorld(&DungeonGenerationSystem::shopNPC) {}
};

TEST(MerchantTalk, StandingAtItOffersTheTalkButtonThatOpensAndClosesTheShop) {
    MerchantTalkWorld t;
    // Starting away from the merchant proves the button is off beforehand, so its appearance below
    // comes from stepping up to it.
    t.StandAt(t.Away());
    ASSERT_FALSE(t.hud->conversationOn);

    t.StandAt(t.NpcAt());
    EXPECT_TRUE(t.hud->conversationOn);
    EXPECT_EQ(t.hud->conversationType, 1);
    t.hud->ClickConversationBt();
    EXPECT_TRUE(t.panel->panelOn);
    t.hud->ClickConversationBt();
    EXPECT_FALSE(t.panel->panelOn) << "a second press closes it";

    t.StandAt(t.Away());
    EXPECT_FALSE(t.hud->conversationOn);
}

// The player is at the merchant, with the button offered, when the floor changes. The test never
// walks them away, so the change of world itself has to withdraw the button.
TEST(MerchantTalk, IntoAnOtherWorldTheTalkButtonGoesWithIt) {
    MerchantTalkWorld t;
    t.StandAt(t.NpcAt());
    ASSERT_TRUE(t.hud->conversationOn);
    t.w.BuildOtherWorld(6, 0);
    EXPECT_FALSE(t.hud->conversationOn);
    // A few more frames pass before the press, so a button that came back after the change would
    // open the shop and fail the last check.
    t.w.Frames(3);
    t.hud->ClickConversationBt();
    EXPECT_FALSE(t.panel->panelOn);
}

}  // namespace
}  // namespace game
