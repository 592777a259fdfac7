// The blacksmith of the town in a tower floor's entry room: made once, placed by the entry door's
// side when the floor has a town, hidden elsewhere; its exclamation mark; the magic-circle room's
// choice that comes with the town; its talk area offering the HUD's talk button, which opens the
// upgrade panel.
//
// The golden layout used: tower0-3x3 (seed 7), rooms 24 x 22, inner 16 x 16: entry (0, 2) with
// its door on the left, the start point (11, 53.5).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bosses/boss_monster_info.h"
#include "dungeon/floor_furnishing_templates.h"
#include "game/main_scene_fixture.h"
#include "hud/char_control_ui.h"
#include "platform/core/find_component.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/rect_transform.h"
#include "progression/npc_chatter_controller.h"
#include "progression/npc_conversation.h"
#include "screens/upgrade_item_ui.h"
#include "support/case_name.h"
#include "town_npc_test_kit.h"

namespace game {
namespace {

using test::BuildTowerSeeded;
using test::FloorWorld;
using Direc = DungeonGenerator::Direc;
using rt::Vec2;
using rt::Vec2i;

// Null once the handle has been reset. Callers that look inside the blacksmith need it to exist
// first.
rt::GameObject* Smith(FloorWorld& w) { return w.dungeon->blacksmithNPC.get(); }

bool MarkShown(FloorWorld& w) { return test::NpcMarkShown(Smith(w), kExclamationMark); }

// ------------------------------------------------------------------------- where it stands

TEST(BlacksmithNpc, StandsInTheFirstFloorsTownBesideTheEntryDoorWithItsMarkHidden) {
    FloorWorld w;
    BuildTowerSeeded(w, 0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    // The positions expected below hold only for this entry room and door side. If the golden
    // layout changes, the test stops here and not at a puzzling coordinate.
    ASSERT_EQ(g.firstPos, (Vec2i{0, 2}));
    ASSERT_EQ(g.firstDirec, Direc::left);
    rt::GameObject* smith = Smith(w);
    ASSERT_NE(smith, nullptr);
    EXPECT_TRUE(g.blacksmithNpcOn);
    EXPECT_TRUE(smith->activeInHierarchy());
    // (0, 44) + (3, 1) + (0.33 x 16, 2), facing away from the door.
    EXPECT_NEAR(smith->transform().position().x, 3.0f + 0.33f * 16.0f, 1e-4f);
    // 44 for the room, 1 for the inner area and 2 for the placement make 47. Across, 3 + 5.28
    // gives 8.28.
    EXPECT_FLOAT_EQ(smith->transform().position().y, 47.0f);
    // A negative x scale mirrors the figure, so that it looks away from the door on its left.
    EXPECT_LT(smith->transform().localScale().x, 0.0f);
    EXPECT_FALSE(MarkShown(w)) << "the mark waits for the upgrade check";
    // The start point (11, 53.5) is about 7 units away, so the talk button is not offered on
    // arrival.
    EXPECT_GT(Vec2::distance(smith->transform().position(), w.PlayerPosition()), 3.0f) << "clear of the start point";

    const NpcConversation* talk = smith->getComponent<NpcConversation>();
    ASSERT_NE(talk, nullptr);
    // The HUD takes over this number when the player stands in the area. Type 3 is the one that
    // opens the upgrade panel in the talk tests below.
    EXPECT_EQ(talk->conversationType, 3);
    const auto* area = smith->getComponent<rt::CircleCollider2D>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isTrigger()) << "nobody is stopped by the blacksmith";
    const NpcChatterController* chatter = smith->getComponent<NpcChatterController>();
    ASSERT_NE(chatter, nullptr);
    EXPECT_EQ(chatter->defaultResourcePath, "NpcChatter/Blacksmith");
}

using PlacementCase = test::NpcPlacementCase;

class BlacksmithPlacementTable : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(BlacksmithPlacementTable, StandsByTheEntryDoorsSide) {
    const PlacementCase& c = GetParam();
    // The inner room is 16 x 20 and deliberately not square here, so a mix-up of width and height
    // shows: for a top door 0.67 x 20 is 13.4, while 0.67 x 16 would be 10.72.
    test::ExpectPlacement(DungeonGenerationSystem::BlacksmithPlacement(c.side, {16, 20}), c);
}

// With a side door the blacksmith is shifted along the width and keeps y at 2; with a top or
// bottom door it is shifted along the height and keeps x at 2. The last value is true where the
// figure is mirrored, which only a right door avoids.
INSTANTIATE_TEST_SUITE_P(Table, BlacksmithPlacementTable,
                         ::testing::Values(PlacementCase{"door left", Direc::left, {0.33f * 16.0f, 2.0f}, true},
                                           PlacementCase{"door right", Direc::right, {0.67f * 16.0f, 2.0f}, false},
                                           PlacementCase{"door top", Direc::top, {2.0f, 0.67f * 20.0f}, true},
                                           PlacementCase{"door bottom", Direc::bottom, {2.0f, 0.33f * 20.0f}, true}),
                         test_support::CaseName{});

TEST(BlacksmithNpc, ARightEntryDoorPutsItOnTheFarSideFacingTheRoom) {
    FloorWorld w;
    BuildTowerSeeded(w, 0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    // Overwrites the door side on a finished floor, then runs the placement again. This also shows
    // that a blacksmith already standing is moved and turned, not only a newly made one.
    g.firstDirec = Direc::right;
    g.SetMagicCircleRoom();
    rt::GameObject* smith = Smith(w);
    // 3 + 10.72 = 13.72, against 8.28 for the left door.
    EXPECT_NEAR(smith->transform().position().x, 3.0f + 0.67f * 16.0f, 1e-4f);
    EXPECT_FLOAT_EQ(smith->transform().position().y, 47.0f);
    EXPECT_GT(smith->transform().localScale().x, 0.0f);
    EXPECT_TRUE(smith->activeSelf());
}

// ------------------------------------------------------------------------- which floors have a town

struct TownRuleCase {
    // `lastClear` is the record of the last beaten lord, counted on across difficulties. `type`
    // and `difficult` name the tower being asked about.
    const char* name;
    int lastClear, type, difficult;
    bool town;
};

class BlacksmithTownRule : public ::testing::TestWithParam<TownRuleCase> {};

TEST_P(BlacksmithTownRule, ReachesOneTowerBeyondTheLastBeatenLord) {
    const TownRuleCase& c = GetParam();
    EXPECT_EQ(DungeonGenerationSystem::TownIsSet(c.lastClear, c.type, c.difficult), c.town);
}

// The rows fit a count of 13 towers per difficulty: tower 0 of difficulty 1 is number 13, one
// beyond record 12, and tower 1 is number 14, two beyond. A new player's record of 0 reaches
// towers 0 and 1. In the last row, adding one to the record would overflow an int.
INSTANTIATE_TEST_SUITE_P(
    Table, BlacksmithTownRule,
    ::testing::Values(TownRuleCase{"new player tower 0", 0, 0, 0, true},
                      TownRuleCase{"new player tower 1", 0, 1, 0, true},
                      TownRuleCase{"new player tower 2", 0, 2, 0, false},
                      TownRuleCase{"lord 5 beaten tower 6", 5, 6, 0, true},
                      TownRuleCase{"lord 5 beaten tower 7", 5, 7, 0, false},
                      TownRuleCase{"last lord of normal, nightmare tower 0", 12, 0, 1, true},
                      TownRuleCase{"last lord of normal, nightmare tower 1", 12, 1, 1, false},
                      TownRuleCase{"new player nightmare tower 0", 0, 0, 1, false},
                      TownRuleCase{"record at the int maximum does not wrap", INT_MAX, 12, 8, true}),
    test_support::CaseName{});

TEST(BlacksmithNpc, FloorsWithoutATownAndOtherWorldsHideIt) {
    FloorWorld w;
    BuildTowerSeeded(w, 0, 1, 0);
    ASSERT_TRUE(Smith(w)->activeSelf());

    // The arguments after the world are tower, floor and difficulty. The blacksmith made for tower
    // 0 must be switched off here, not merely left unplaced.
    BuildTowerSeeded(w, 2, 1, 0);
    EXPECT_FALSE(w.dungeon->blacksmithNpcOn);
    EXPECT_FALSE(Smith(w)->activeSelf()) << "tower 2 is two beyond the last beaten lord";

    // The stored record is read when a floor is built, so the floor is built again before the
    // blacksmith is expected.
    rt::SecurePrefs::setInt(BossMonsterInfo::LastClearTowerBossKey, 1);
    BuildTowerSeeded(w, 2, 1, 0);
    EXPECT_TRUE(Smith(w)->activeSelf()) << "beating tower 1's lord brings the town to tower 2";

    w.BuildOtherWorld(6, 0);
    EXPECT_FALSE(w.dungeon->blacksmithNpcOn);
    EXPECT_FALSE(Smith(w)->activeSelf()) << "none inside an other world";

    BuildTowerSeeded(w, 0, 2, 0);
    EXPECT_TRUE(Smith(w)->activeSelf()) << "back in the towers";
    // Five builds have run by now, so a copy made per floor or per return from the other world
    // would be counted here.
    EXPECT_EQ(test::NpcCopies(w, "BlacksmithNPC(Clone)"), 1) << "one blacksmith for the whole scene";
}

TEST(BlacksmithNpc, AFloorWithoutARoomForTheMagicCircleSetsNoTown) {
    FloorWorld w;
    BuildTowerSeeded(w, 0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    ASSERT_TRUE(Smith(w)->activeSelf());
    // Only unopened secret rooms are left away from the entry and boss rooms.
    for (DungeonGenerator::Room& r : g.map) r.isSecretRoom = true;
    // The blacksmith was on display before this call, so finding no room has to hide it actively.
    g.SetMagicCircleRoom();
    EXPECT_FALSE(g.blacksmithNpcOn);
    EXPECT_FALSE(Smith(w)->activeSelf());
    g.map.Find({2, 2})->isOpened = true;  // opened: a room again
    // The choice is made afresh on each call: one opened room is enough to bring the town back.
    g.SetMagicCircleRoom();
    // The entry room must stay the same through both calls, as the blacksmith's place is derived
    // from it.
    EXPECT_EQ(g.firstPos, (Vec2i{0, 2}));
    EXPECT_TRUE(Smith(w)->activeSelf());
}

// ------------------------------------------------------------------------- the mark

TEST(BlacksmithNpc, TheMarkFollowsItsSwitchAndOutlastsAFloorChange) {
    FloorWorld w;
    BuildTowerSeeded(w, 0, 1, 0);
    DungeonGenerationSystem& g = *w.dungeon;
    g.BlacksmithNpcMarkOn(true);
    EXPECT_TRUE(MarkShown(w));
    // Switching on twice must not toggle the mark. The same value may be sent repeatedly.
    g.BlacksmithNpcMarkOn(true);
    EXPECT_TRUE(MarkShown(w));
    g.BlacksmithNpcMarkOn(false);
    EXPECT_FALSE(MarkShown(w));
    g.BlacksmithNpcMarkOn(true);
    BuildTowerSeeded(w, 0, 2, 0);
    // Building a floor leaves the mark as it was, so nothing but the switch changes it.
    EXPECT_TRUE(MarkShown(w)) << "the next entry room's check decides again";

    g.blacksmithNPC.reset();
    // There is nothing to expect afterwards. The test passes if the call returns without using the
    // empty handle.
    g.BlacksmithNpcMarkOn(true);  // without the NPC: nothing
}

// The x scales are local ones, as they stand before the call. For the speech only the resulting
// sign is checked, for the question the full value.
struct MarkTurnCase {
    const char* name;
    float npcX;
    float questionX;
    float speechX;
    float expectQuestionX;
    float expectSpeechSign;
};

class NpcMarkTurn : public ::testing::TestWithParam<MarkTurnCase> {};

// A child is drawn with its own scale times its parent's, so a mark reads correctly when both x
// scales have the same sign: -1 times -0.8 gives 0.8.
TEST_P(NpcMarkTurn, KeepsTheMarksReadable) {
    const MarkTurnCase& c = GetParam();
    rt::Scene scene;
    rt::GameObject* npc = scene.createObject("Npc");
    rt::GameObject* speech = scene.createObject("Speech", npc);
    rt::GameObject* question = scene.createObject("Question", npc);
    rt::GameObject* exclamation = scene.createObject(kExclamationMark, npc);
    npc->transform().setLocalScale({c.npcX, 1.0f});
    speech->transform().setLocalScale({c.speechX, 1.0f});
    question->transform().setLocalScale({c.questionX, 0.8f});
    // Starts at 0.5, unlike the question's 0.8, so it can be seen whether the exclamation mark
    // took over the question's scale.
    exclamation->transform().setLocalScale({0.5f, 0.5f});
    DungeonGenerationSystem::ForceSetNpcMarkIconEffectDirec(npc);
    EXPECT_EQ(std::signbit(speech->transform().localScale().x), c.expectSpeechSign < 0.0f);
    EXPECT_FLOAT_EQ(question->transform().localScale().x, c.expectQuestionX);
    // Only when the question had to be flipped does the exclamation mark receive its new scale,
    // height included. Otherwise it keeps its own size.
    const bool turned = c.expectQuestionX != c.questionX;
    EXPECT_EQ(exclamation->transform().localScale(), turned ? (Vec2{c.expectQuestionX, 0.8f}) : (Vec2{0.5f, 0.5f}));
    scene.shutdown();
}

// In the first row the parent is 1 and the question -0.8, so it flips to 0.8 and the exclamation
// mark becomes (0.8, 0.8). In the last row the signs already agree, so the exclamation mark stays
// at (0.5, 0.5).
INSTANTIATE_TEST_SUITE_P(Table, NpcMarkTurn,
                         ::testing::Values(MarkTurnCase{"facing right, mirrored question", 1.0f, -0.8f, -1.0f, 0.8f, 1.0f},
                                           MarkTurnCase{"facing right, plain question", 1.0f, 0.8f, 1.0f, 0.8f, 1.0f},
                                           MarkTurnCase{"mirrored, plain question", -1.0f, 0.8f, 1.0f, -0.8f, -1.0f},
                                           MarkTurnCase{"mirrored, mirrored question", -1.0f, -0.8f, -1.0f, -0.8f, -1.0f}),
                         test_support::CaseName{});

// ------------------------------------------------------------------------- talking to it

// The first floor with the upgrade screen as the blacksmith's panel.
struct TalkWorld : test::NpcTalkWorld<UpgradeItemUI> {
    // Tells the shared kit which NPC of the dungeon to stand at; the panel type is given by the
    // template argument.
    TalkWorld() : NpcTalkWorld(&DungeonGenerationSystem::blacksmithNPC) {}
};

TEST(BlacksmithTalk, StandingAtItOffersTheTalkButtonThatOpensAndClosesTheUpgradePanel) {
    TalkWorld t;
    t.StandAt(t.Away());
    ASSERT_FALSE(t.hud->conversationOn);
    // A click away from any NPC must be ignored, also when it arrives without the button being on
    // offer.
    t.hud->ClickConversationBt();
    EXPECT_FALSE(t.panel->panelOn) << "nothing to talk to";

    t.StandAt(t.NpcAt());
    EXPECT_TRUE(t.hud->conversationOn);
    EXPECT_EQ(t.hud->conversationType, 3);
    t.hud->ClickConversationBt();
    EXPECT_TRUE(t.panel->panelOn);
    // The same button closes the panel, so the player can leave the screen without stepping away.
    t.hud->ClickConversationBt();
    EXPECT_FALSE(t.panel->panelOn) << "a second press closes it";

    t.StandAt(t.Away());
    EXPECT_FALSE(t.hud->conversationOn);
    // The type falls back to 0 on leaving. A stale 3 could open the upgrade panel from a distance.
    EXPECT_EQ(t.hud->conversationType, 0);
}

TEST(BlacksmithTalk, OnlyThePlayerCounts) {
    TalkWorld t;
    t.StandAt(t.Away());
    t.w.scene.beginBatch();
    rt::GameObject* monster = t.w.scene.createObject("Monster");
    monster->setTag("Monster");
    // The monster gets a body and a collider so that it really overlaps the talk area. It has to
    // be turned away for what it is, not for lack of contact.
    monster->addComponent<rt::Rigidbody2D>()->setBodyType(rt::BodyType::Kinematic);
    monster->addComponent<rt::BoxCollider2D>()->setSize({0.8f, 0.8f});
    t.w.scene.endBatch();
    monster->transform().setPosition(t.NpcAt());
    // Contacts are reported by physics steps, so the check needs a few frames to mean anything.
    t.w.Frames(3);
    EXPECT_FALSE(t.hud->conversationOn);
    EXPECT_EQ(t.hud->conversationType, 0);
}

TEST(BlacksmithTalk, TheNpcEnteredLastDecidesThePanel) {
    TalkWorld t;
    t.StandAt(t.Away());
    // Another NPC's area (a stage shop's, type 1) beside the blacksmith, entered first.
    t.w.scene.beginBatch();
    rt::GameObject* shop = t.w.scene.createObject("ShopNpc");
    shop->addComponent<rt::CircleCollider2D>()->setTrigger(true);
    shop->getComponent<rt::CircleCollider2D>()->setRadius(1.0f);
    shop->addComponent<NpcConversation>()->conversationType = 1;
    t.w.scene.endBatch();
    // The areas overlap in part: at an offset of 2.4 the player touches the shop alone, and at 1.2
    // both.
    shop->transform().setPosition(t.NpcAt() + Vec2{2.2f, 0.6f});
    t.w.Frames(1);
    t.StandAt(t.NpcAt() + Vec2{2.4f, 0.6f});
    // Proves that the shop was entered first. Without that the order under test would not have
    // been produced.
    ASSERT_EQ(t.hud->conversationType, 1);
    t.StandAt(t.NpcAt() + Vec2{1.2f, 0.6f});
    // Both areas are counted, since the player has not left the shop's. The type comes from the
    // later one.
    EXPECT_EQ(t.hud->conversationCnt, 2);
    EXPECT_EQ(t.hud->conversationType, 3);
    t.hud->ClickConversationBt();
    EXPECT_TRUE(t.panel->panelOn);
}

TEST(BlacksmithTalk, HidingItUnderThePlayerTakesTheTalkButtonBack) {
    TalkWorld t;
    t.StandAt(t.NpcAt());
    ASSERT_TRUE(t.hud->conversationOn);
    // Into an other world: the player is moved and the town hidden in the same call, before any
    // physics step could report the leave.
    t.w.BuildOtherWorld(6, 0);
    // Checked without a frame in between, so the hiding itself must give the button back.
    EXPECT_FALSE(t.hud->conversationOn);
    EXPECT_EQ(t.hud->conversationCnt, 0);
    EXPECT_EQ(t.hud->conversationType, 0);
    t.w.Frames(3);
    t.hud->ClickConversationBt();
    EXPECT_FALSE(t.panel->panelOn) << "no blacksmith to talk to in the other world";

    BuildTowerSeeded(t.w, 0, 1, 0);
    t.StandAt(t.NpcAt());
    // Had the hiding and a later physics report both lowered the count, or had neither done so,
    // this would not read 1.
    EXPECT_EQ(t.hud->conversationCnt, 1) << "back in town, standing at it counts once";
}

TEST(BlacksmithTalk, AQuittingApplicationReportsNothing) {
    TalkWorld t;
    t.StandAt(t.NpcAt());
    ASSERT_EQ(t.hud->conversationCnt, 1);
    // Calls the quit handler directly while the scene goes on running, so the leave that follows
    // really happens and has to be kept silent.
    Smith(t.w)->getComponent<NpcConversation>()->onApplicationQuit();
    t.StandAt(t.Away());
    EXPECT_EQ(t.hud->conversationCnt, 1) << "no leave is reported once quitting";
}

// ------------------------------------------------------------------------- in the game

// The whole game: the player walks from the first floor's start to the blacksmith with the arrow
// keys and talks to it with the talk key.
class BlacksmithInGame : public test_support::MainSceneFixture {
protected:
    BlacksmithInGame() : MainSceneFixture({.width = 1280, .height = 720}) {}
    void SetUp() override {
        MainSceneFixture::SetUp();
        // Lets the game start up before its components are looked up.
        runner.frames(2);
        hud = rt::findComponent<CharControlUI>(scene, "GameManager");
        upgrade = rt::findComponent<UpgradeItemUI>(scene, "GameManager");
        dungeon = rt::findComponent<DungeonGenerationSystem>(scene, "GameManager");
        player = scene.find("Player");
        // The tests use these pointers unchecked, so a missing one must fail here.
        ASSERT_TRUE(hud && upgrade && dungeon && player);
    }
    void Key(rt::Key k, bool down) {
        systems.input->queueEvent(down ? rt::InputEvent::keyDown(k) : rt::InputEvent::keyUp(k));
    }
    // Press and release each get a frame of their own. Queued into the same frame they might not
    // be seen as a press, and without the release a second press would not count as new.
    void Press(rt::Key k) {
        Key(k, true);
        runner.frames(1);
        Key(k, false);
        runner.frames(1);
    }
    // Holds the arrow towards `to` on one axis until the player is within `near` of it there.
    void WalkAxis(bool horizontal, float to, float near) {
        // The signed distance still to go: positive means right or up. It is read anew each time,
        // as the player moves between calls.
        auto left = [&] {
            const Vec2 at = player->transform().position();
            return to - (horizontal ? at.x : at.y);
        };
        if (std::fabs(left()) <= near) return;
        const bool forward = left() > 0;
        const rt::Key k = horizontal ? (forward ? rt::Key::RightArrow : rt::Key::LeftArrow)
                                     : (forward ? rt::Key::UpArrow : rt::Key::DownArrow);
        Key(k, true);
        // Stops within `near`, on overshooting the target, or after 600 frames. The overshoot test
        // matters because a fast step could jump across the narrow band, and the frame limit ends
        // a walk blocked by a wall.
        for (int i = 0; i < 600 && (left() > near) == forward && std::fabs(left()) > near; ++i) runner.frames(1);
        Key(k, false);
        runner.frames(1);
        // Wider than `near`, because the player moves on for the frame in which the key is
        // released. A blocked walk still fails here.
        EXPECT_LE(std::fabs(left()), 1.0f) << "the player stopped near " << to;
    }
    CharControlUI* hud = nullptr;
    UpgradeItemUI* upgrade = nullptr;
    DungeonGenerationSystem* dungeon = nullptr;
    rt::GameObject* player = nullptr;
};

TEST_F(BlacksmithInGame, ThePlayerWalksToItAndTalksToOpenTheUpgradePanel) {
    rt::GameObject* smith = dungeon->blacksmithNPC.get();
    ASSERT_TRUE(smith && smith->activeInHierarchy()) << "the first floor has its town";
    EXPECT_FALSE(hud->conversationOn) << "the start point is out of its reach";
    // Aims slightly above the blacksmith's position, the same 0.6 offset that the talk tests use.
    const Vec2 target = smith->transform().position() + Vec2{0.0f, 0.6f};
    WalkAxis(false, target.y, 0.3f);
    WalkAxis(true, target.x, 0.3f);
    // Lets the physics report the contact and the HUD react before the button is checked.
    runner.frames(3);
    ASSERT_TRUE(hud->conversationOn);
    ASSERT_EQ(hud->conversationType, 3);

    // Takes the key from the HUD instead of naming one, so the test follows the binding in use.
    Press(static_cast<rt::Key>(hud->keyConversation));
    EXPECT_TRUE(upgrade->panelOn) << "the talk key opens the upgrade panel";
    Press(static_cast<rt::Key>(hud->keyConversation));
    // An assertion, because the click below toggles the panel: if it were still open, the click
    // would close it.
    ASSERT_FALSE(upgrade->panelOn) << "and closes it";

    // The on-screen button: on a desktop the action button shows the talk and performs it.
    ASSERT_TRUE(CharControlUI::UnifiedMode());
    // In this mode one button serves both attack and talk, so it must show the talk before a click
    // on it can open the panel.
    EXPECT_EQ(hud->nowAttackBtType, CharControlUI::Conversation);
    const rt::Rect r = rt::rectOf(*hud->attackBt.get())->screenRect();
    // Screen rectangles grow upwards; pointer positions count from the top.
    const Vec2 centre{r.x + r.width / 2.0f, 720.0f - (r.y + r.height / 2.0f)};
    systems.input->queueEvent(rt::InputEvent::mouseButtonEvent(rt::MouseButton::Left, true, centre));
    // The frame between press and release lets the button see both, as Press does for keys.
    runner.frames(1);
    systems.input->queueEvent(rt::InputEvent::mouseButtonEvent(rt::MouseButton::Left, false, centre));
    runner.frames(1);
    EXPECT_TRUE(upgrade->panelOn) << "the talk button at (" << centre.x << ", " << centre.y << ") opens the panel";
}

}  // namespace
}  // namespace game
