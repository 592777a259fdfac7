// The talk areas of town NPCs: which NPC's panel the talk button opens while the player stands
// in one or several areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/char_control_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "progression/npc_conversation.h"
#include "support/case_name.h"

namespace game {
namespace {

// Calls the trigger handlers of three talk areas by hand and checks which panel the shared HUD
// button ends up offering. Each test builds its own TalkWorld, replays enters and exits on the
// NPCs, then reads conversationOn and conversationType from the HUD, the state all three areas
// share. No object is moved to cause a contact, so the order of the handler calls alone decides
// the result.
struct TalkWorld {
    TalkWorld() {
        scene.beginBatch();
        hud = scene.createObject("GameManager")->addComponent<CharControlUI>();
        for (int i = 0; i < 3; ++i) {
            npc[i] = scene.createObject("Npc" + std::to_string(i))->addComponent<NpcConversation>();
            npc[i]->conversationType = i + 1;  // A opens 1, B 2, C 3
        }
        rt::GameObject* p = scene.createObject("Player");
        p->setTag("Player");
        player = p->addComponent<rt::BoxCollider2D>();
        rt::GameObject* m = scene.createObject("Monster");
        // The monster carries the same collider type as the player, so the monster cases depend on
        // the areas telling the two apart by object.
        m->setTag("Monster");
        monster = m->addComponent<rt::BoxCollider2D>();
        scene.endBatch();
        runner.frames(1);
    }
    ~TalkWorld() { scene.shutdown(); }
    rt::Scene scene;
    rt::Runner runner{scene};
    CharControlUI* hud = nullptr;
    NpcConversation* npc[3] = {};
    rt::Collider2D* player = nullptr;
    rt::Collider2D* monster = nullptr;
};

// One step: "+A" the player enters A, "-A" leaves it, "mA" a monster enters A, "xA" a monster leaves.
struct TalkCase {
    const char* name;
    std::vector<std::string> steps;
    int expectType;
    bool expectButton;
};

class TalkAreas : public ::testing::TestWithParam<TalkCase> {};

TEST_P(TalkAreas, TheButtonBelongsToTheLastEnteredAreaStillOccupied) {
    const TalkCase& c = GetParam();
    TalkWorld w;
    for (const std::string& s : c.steps) {
        // The step's letter is the array index: 'B' - 'A' is 1. A letter past C would read outside
        // the three NPCs.
        NpcConversation* npc = w.npc[s[1] - 'A'];
        switch (s[0]) {
            case '+': npc->onTriggerEnter2D(*w.player); break;
            case '-': npc->onTriggerExit2D(*w.player); break;
            case 'm': npc->onTriggerEnter2D(*w.monster); break;
            default: npc->onTriggerExit2D(*w.monster); break;
        }
    }
    EXPECT_EQ(w.hud->conversationOn, c.expectButton);
    EXPECT_EQ(w.hud->conversationType, c.expectType);
}

// In reentered_area_counts_as_last the occupied areas go A B C, then B C, then B C A, and after
// "-C" B A: the last is A, so type 1. With no area left, type 0 is expected.
INSTANTIATE_TEST_SUITE_P(
    Table, TalkAreas,
    ::testing::Values(TalkCase{"enter_one", {"+A"}, 1, true},
                      TalkCase{"enter_second_while_in_first", {"+A", "+B"}, 2, true},
                      TalkCase{"leave_second_back_to_first", {"+A", "+B", "-B"}, 1, true},
                      TalkCase{"leave_first_keeps_second", {"+A", "+B", "-A"}, 2, true},
                      TalkCase{"three_leave_middle_then_last", {"+A", "+B", "+C", "-B", "-C"}, 1, true},
                      TalkCase{"reentered_area_counts_as_last", {"+A", "+B", "+C", "-A", "+A", "-C"}, 1, true},
                      TalkCase{"leave_all", {"+A", "+B", "-B", "-A"}, 0, false},
                      TalkCase{"monster_enters_changes_nothing", {"+A", "mB"}, 1, true},
                      TalkCase{"monster_leaves_changes_nothing", {"+A", "mB", "xB"}, 1, true},
                      TalkCase{"monster_alone_offers_nothing", {"mA"}, 0, false}),
    test_support::CaseName{});

// No exit call is made for B here; switching its object off has to give up its claim, which leaves
// A, entered earlier and still occupied.
TEST(TalkAreasDisabled, AnNpcSwitchedOffHandsTheButtonBack) {
    TalkWorld w;
    w.npc[0]->onTriggerEnter2D(*w.player);
    w.npc[1]->onTriggerEnter2D(*w.player);
    w.npc[1]->gameObject().setActive(false);
    EXPECT_TRUE(w.hud->conversationOn);
    EXPECT_EQ(w.hud->conversationType, 1);
}

}  // namespace
}  // namespace game
