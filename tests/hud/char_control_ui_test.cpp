// The HUD controls in the main scene: what is in reach on the action button and the proximity
// buttons, the key hints, held skills, the pick-up toasts and the inventory count; and the bound
// keys over a small input scene.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "input/input_manager.h"
#include "input/input_test_world.h"
#include "input/key_box_setter.h"
#include "input/keyboard_checker.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/player_prefs.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/render/painter.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "settings/settings.h"
#include "shops/shop_ui.h"
#include "skills/skill_manager.h"

namespace game {
namespace {

using Bt = CharControlUI::AttackBtType;

// Children of the attack button, in the order of the AttackBtType values: a case's expected type
// is used directly as an index into this array. Inserting or moving an entry without changing the
// enum makes the tests look for the wrong icon.
constexpr std::array<const char*, 7> kIcons{"Icon",     "GetItemIcon", "ConversationIcon", "PortalDown",
                                            "PortalUp", "QuickGoHome", "QuickGoDungeon"};

// Runs the real main scene and works on the components of its GameManager object. Tests report
// what is in reach, press keys through the input system, or call the controls directly, then read
// the resulting objects and fields.
class HudControls : public test_support::MainSceneFixture {
protected:
    // The pixel lookup in the drawn-frame test repeats this width and height as constants, and
    // reading the frame back needs readsPixels, so these have to change together.
    HudControls() : MainSceneFixture({.width = 1280, .height = 720, .readsPixels = true}) {}
    void SetUp() override {
        MainSceneFixture::SetUp();
        runner.frames(2);
        controls = rt::findComponent<CharControlUI>(scene, "GameManager");
        shop = rt::findComponent<ShopUI>(scene, "GameManager");
        skills = rt::findComponent<SkillManager>(scene, "GameManager");
        bag = rt::findComponent<InventoryManager>(scene, "GameManager");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use these
        // four pointers without checking them.
        ASSERT_TRUE(controls && shop && skills && bag);
    }
    // The touch layout, as on a phone.
    void Mobile() {
        // The flag alone changes nothing on screen. KeyboardSet has to follow, since it makes the
        // controls switch to the button group of the chosen platform.
        KeyboardChecker::isPC = false;
        controls->KeyboardSet();
    }
    // Press and release are queued one frame apart, so the game sees a frame with the key down and
    // then a frame with it up, and the key is no longer held on return.
    void Press(rt::Key k) {
        systems.input->queueEvent(rt::InputEvent::keyDown(k));
        runner.frames(1);
        systems.input->queueEvent(rt::InputEvent::keyUp(k));
        runner.frames(1);
    }
    // Counts in frames of a sixtieth of a second. The added half rounds to the nearest frame, so
    // 3.2 s becomes 192 frames even if the product falls slightly below that.
    void Seconds(float s) { runner.frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The controls store their bindings as plain integers, while input events need the key type.
    static rt::Key Bound(int number) { return static_cast<rt::Key>(number); }
    // The icons of the attack button that are shown.
    std::vector<std::string> ShownIcons() const {
        // Collects names in the order of kIcons. Comparing the whole list with one expected name
        // proves both that the right icon is on and that no other is.
        std::vector<std::string> shown;
        for (const char* icon : kIcons)
            if (controls->attackBt.get()->find(icon)->activeSelf()) shown.emplace_back(icon);
        return shown;
    }
    std::string AttackKeyHint() const {
        return rt::findComponent<rt::Text>(controls->attackBt.get(), "KeyBox/Tx")->text();
    }
    ItemInfo Stack(int id, int count) const {
        ItemInfo item;
        item.SettingItem(1, id, count);
        return item;
    }

    CharControlUI* controls = nullptr;
    ShopUI* shop = nullptr;
    SkillManager* skills = nullptr;
    InventoryManager* bag = nullptr;
};

// One proximity report: which kind, on or off, and its type.
struct Report {
    // The type is used for Talk when entering and for both portal kinds; an Item report ignores
    // it.
    enum Kind { Talk, Item, Portal, Quick } kind;
    bool on;
    int type = 0;
};

struct PriorityCase {
    const char* name;
    std::vector<Report> reports;
    // An AttackBtType value, kept as an int because it is compared with the control's field and
    // also indexes kIcons.
    int expected;
    int conversationCnt;
    int conversationType;
};

void Apply(CharControlUI& c, const Report& r) {
    switch (r.kind) {
        case Report::Talk:
            // Only an entry sets the type. An exit leaves it alone, so when the type drops back to
            // 0 after the last exit, the controls have cleared it themselves.
            if (r.on) c.SetConversationType(r.type);
            c.SettingConversationBt(r.on);
            break;
        case Report::Item: c.SettingGetItemBt(r.on); break;
        case Report::Portal: c.SettingPortalBt(r.on, r.type); break;
        case Report::Quick: c.SettingQuickPortalBt(r.on, r.type); break;
    }
}

TEST_F(HudControls, TheActionButtonShowsTheHighestActionInReach) {
    ASSERT_TRUE(KeyboardChecker::isPC) << "the desktop build lays out the PC group";
    using R = Report;
    // Talk zones are counted. Two entries and one exit leave 1, so talk stays; exits at 0 must not
    // go below it, or the entry after two stray exits would not reach 1. Among the rest, portals
    // beat items and NPCs, and a quick portal beats an NPC. Quick portal type 5 leads home while
    // 120 and 150 lead to the dungeon; portal type 0 is down, 1 is up, and 2 is neither.
    const std::vector<PriorityCase> cases = {
        {"nothing in reach attacks", {}, Bt::Attack, 0, 0},
        {"leaving one of two overlapping NPC zones keeps talk",
         {{R::Talk, true, 1}, {R::Talk, true, 1}, {R::Talk, false}}, Bt::Conversation, 1, 1},
        {"leaving the last NPC zone clears talk and its type",
         {{R::Talk, true, 4}, {R::Talk, true, 4}, {R::Talk, false}, {R::Talk, false}}, Bt::Attack, 0, 0},
        {"more exits than entries never hide the next NPC zone",
         {{R::Talk, false}, {R::Talk, false}, {R::Talk, true, 2}}, Bt::Conversation, 1, 2},
        {"a quick portal home outranks an NPC", {{R::Talk, true, 1}, {R::Quick, true, 5}}, Bt::QuickGoHome, 1, 1},
        {"leaving the quick portal shows the NPC again",
         {{R::Talk, true, 1}, {R::Quick, true, 150}, {R::Quick, false}}, Bt::Conversation, 1, 1},
        {"a quick portal to the dungeon outranks one home",
         {{R::Quick, true, 5}, {R::Quick, true, 120}}, Bt::QuickGoDungeon, 0, 0},
        {"a portal up outranks an item", {{R::Item, true}, {R::Portal, true, 1}}, Bt::PortalUp, 0, 0},
        {"a portal down outranks an NPC", {{R::Talk, true, 1}, {R::Portal, true, 0}}, Bt::PortalDown, 1, 1},
        {"leaving the portal falls back to the item",
         {{R::Item, true}, {R::Portal, true, 4}, {R::Portal, false}}, Bt::GetItem, 0, 0},
        {"a portal of neither way shows no portal", {{R::Portal, true, 2}}, Bt::Attack, 0, 0},
    };
    // All cases share one set of controls, so each has to start with nothing in reach. The
    // clean-up at the end of the loop provides that.
    for (const PriorityCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Report& r : c.reports) Apply(*controls, r);
        EXPECT_EQ(controls->nowAttackBtType, c.expected);
        // The icons are checked separately from the type, because the type could be right while a
        // previous icon was still switched on.
        EXPECT_EQ(ShownIcons(), std::vector<std::string>{kIcons[static_cast<std::size_t>(c.expected)]});
        EXPECT_EQ(controls->conversationCnt, c.conversationCnt);
        EXPECT_EQ(controls->conversationType, c.conversationType);
        for (const char* bt : {"ConversationBt", "GetItemBt", "PortalBt", "QuickPortalBt"})
            EXPECT_FALSE(controls->nowPlatformRightBottomTf.get()->find(std::string("RightPlusOptionBts/") + bt)->activeSelf())
                << bt << ": no separate buttons on PC";
        // Everything out of reach again.
        while (controls->conversationCnt > 0) controls->SettingConversationBt(false);
        // Talk zones needed one exit for each entry counted, but these three are plain on/off
        // states that a single call clears. The assertion after them stops the test if anything
        // would leak into the next case.
        controls->SettingGetItemBt(false);
        controls->SettingPortalBt(false, 0);
        controls->SettingQuickPortalBt(false, 0);
        ASSERT_EQ(controls->nowAttackBtType, Bt::Attack);
    }
}

// On PC the button on the screen and the attack key may do different things. This test follows
// both beside an NPC, first with the unified setting off and then with it on.
TEST_F(HudControls, OnPcWithTheSettingOffTheAttackButtonTalksButTheAttackKeyAttacks) {
    controls->SetConversationType(1);
    controls->SettingConversationBt(true);
    EXPECT_EQ(ShownIcons(), std::vector<std::string>{"ConversationIcon"});
    EXPECT_EQ(AttackKeyHint(), KeyBoxSetter::KeyToShortLabel(controls->keyConversation)) << "the talk key's hint";

    const rt::Key attack = Bound(controls->keyAttack);
    // The key is pressed and released by hand instead of with Press, because attackOn has to be
    // read while the key is still down.
    systems.input->queueEvent(rt::InputEvent::keyDown(attack));
    runner.frames(1);
    EXPECT_TRUE(controls->attackOn) << "the attack key attacks";
    EXPECT_FALSE(shop->panelOn);
    systems.input->queueEvent(rt::InputEvent::keyUp(attack));
    runner.frames(1);
    EXPECT_FALSE(controls->attackOn);

    Press(Bound(controls->keyConversation));
    EXPECT_TRUE(shop->panelOn) << "the talk key talks";
    // The panel is already open from the talk key. Clicking the button talks a second time, which
    // closes it, so the change from open to closed shows that the click performed the talk action.
    controls->ClickAttackBt();
    EXPECT_FALSE(shop->panelOn) << "the button performs the shown action";
    EXPECT_FALSE(controls->attackOn);

    // Leaving the NPC gives the button back to attacking, and its hint must return to the attack
    // key as well.
    controls->SettingConversationBt(false);
    EXPECT_EQ(AttackKeyHint(), KeyBoxSetter::KeyToShortLabel(controls->keyAttack));

    // With the setting on, the attack key performs the action too.
    Settings::SetUnifiedActionButton(true);
    // The exit above was the last one, which also cleared the conversation type. Both the zone and
    // the type are therefore reported again before the key is pressed.
    controls->SettingConversationBt(true);
    controls->SetConversationType(1);
    Press(attack);
    EXPECT_TRUE(shop->panelOn);
    EXPECT_FALSE(controls->attackOn);
}

TEST_F(HudControls, OnMobileTheProximityButtonsComeAndGoAndTheAttackButtonAttacks) {
    Mobile();
    // The group is looked up after the switch to the touch layout; its name proves that the
    // controls now point at the mobile buttons.
    rt::GameObject* root = controls->nowPlatformRightBottomTf.get();
    ASSERT_EQ(root->name(), "Mob");
    struct Step {
        const char* name;
        Report report;
        const char* button;
        bool shown;
        const char* look;  // the button's child shown, when it has looks
    };
    using R = Report;
    // Unlike the PC cases, these steps build on one another: four things come into reach one by
    // one, then leave in the same order while the others are still there.
    const Step steps[] = {
        {"an NPC shows the talk button", {R::Talk, true, 1}, "ConversationBt", true, nullptr},
        {"an item shows the pick-up button", {R::Item, true}, "GetItemBt", true, nullptr},
        {"a portal up shows the portal button's up look", {R::Portal, true, 1}, "PortalBt", true, "Up"},
        {"a quick portal to the dungeon shows its look", {R::Quick, true, 150}, "QuickPortalBt", true, "GoDungeon"},
        {"leaving the NPC hides the talk button", {R::Talk, false}, "ConversationBt", false, nullptr},
        {"leaving the item hides the pick-up button", {R::Item, false}, "GetItemBt", false, nullptr},
        {"leaving the portal hides the portal button", {R::Portal, false}, "PortalBt", false, nullptr},
        {"leaving the quick portal hides its button", {R::Quick, false}, "QuickPortalBt", false, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Apply(*controls, s.report);
        rt::GameObject* bt = root->find(std::string("RightPlusOptionBts/") + s.button);
        EXPECT_EQ(bt->activeSelf(), s.shown);
        if (s.look) {
            EXPECT_TRUE(bt->find(s.look)->activeSelf());
        }
        // Checked after every step: on mobile nothing in reach ever takes over the attack button,
        // since each action has a button of its own.
        EXPECT_EQ(controls->nowAttackBtType, Bt::Attack);
        EXPECT_EQ(ShownIcons(), std::vector<std::string>{"Icon"});
    }
    controls->SettingConversationBt(true);
    controls->ClickAttackBt();
    EXPECT_TRUE(controls->attackOn) << "the attack button attacks beside an NPC";
    EXPECT_FALSE(shop->panelOn);
    // The click has switched the attack on and no release follows it, so the test ends the attack
    // itself.
    controls->AttackFuncEnd();
}

// At the start one weapon is equipped, so slot 0 holds its skill and shows its button, while the
// buttons of the other two slots stay off.
TEST_F(HudControls, TheStartingSwordFillsTheFirstSkillSlotAndItsButton) {
    EXPECT_TRUE(skills->GetSkillPossible(0));
    EXPECT_EQ(skills->skillSet[0].nowSkill, static_cast<int>(SkillManager::SkillName::BigSwing));
    ASSERT_NE(skills->skillBtObj[0].get(), nullptr);
    EXPECT_TRUE(skills->skillBtObj[0].get()->activeSelf());
    EXPECT_FALSE(skills->skillBtObj[1].get()->activeSelf());
    EXPECT_FALSE(skills->skillBtObj[2].get()->activeSelf());
}

TEST_F(HudControls, ThePickUpNoticeShowsTheNameInItsRarityColourInTheChosenLanguage) {
    const auto shown = [this](const ItemInfo& item) {
        controls->GetItemInfoView(item);
        // getItemCnt has already moved on to the next slot, so the toast just shown is one behind
        // it. Adding getItemMax first keeps the result from going negative: with 5 slots and a
        // counter wrapped to 0, (0 + 5 - 1) % 5 is 4.
        const int slot = (controls->getItemCnt + controls->getItemMax - 1) % controls->getItemMax;
        return rt::findComponent<rt::Text>(controls->getItemInfoObjs[static_cast<std::size_t>(slot)].get(), "Text");
    };
    const ItemInfo sword = Stack(103000, 1);  // a legendary sword
    rt::Text* label = shown(sword);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->richText()) << "the colour tag is drawn, not shown";
    EXPECT_EQ(label->text(), sword.GetItemName());
    EXPECT_TRUE(label->text().starts_with("<color=#FF961A>")) << label->text();
    const std::vector<rt::TextRun> runs = rt::parseRichText(label->text());
    ASSERT_FALSE(runs.empty());
    // Parsing the text and testing each run shows that the tag covers the whole name and not just
    // its beginning.
    for (const rt::TextRun& run : runs) EXPECT_EQ(run.color, rt::parseHexColor("#FF961A")) << run.text;
    // The tags are removed before the search, so the checks look at the words a player would read.
    const std::string english = rt::stripRichText(label->text());
    EXPECT_NE(english.find("Sword"), std::string::npos) << english;
    EXPECT_EQ(english.find("???"), std::string::npos) << english;

    // A second toast is shown after the change of language. The test expects the new toast to use
    // the new language and says nothing about labels already on screen.
    rt::findComponent<LocalizationManager>(scene, "GameManager")->LoadLocale("ko", false);
    const std::string korean = rt::stripRichText(shown(sword)->text());
    EXPECT_NE(korean.find("검"), std::string::npos) << korean;
    EXPECT_EQ(korean.find("???"), std::string::npos) << korean;
}

TEST_F(HudControls, TheSixthToastReusesTheFirstSlotForFiveSeconds) {
    rt::GameObject* area = controls->getItemInfoParent.get();
    ASSERT_NE(area, nullptr);
    const int ids[] = {12000, 12001, 12002, 12003, 12004, 20000};
    // Five toasts fill all the slots, after which the counter is back at 0 and the next toast will
    // take slot 0 again.
    for (int i = 0; i < 5; ++i) controls->GetItemInfoView(Stack(ids[i], 1));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(controls->getItemInfoObjs[static_cast<std::size_t>(i)].get()->activeSelf()) << i;
    EXPECT_EQ(controls->getItemCnt, 0);
    Seconds(2.0f);

    // Two seconds have passed, so slot 0 is still showing its first item when the sixth arrives
    // and takes it over.
    const ItemInfo sixth = Stack(ids[5], 3);
    controls->GetItemInfoView(sixth);
    rt::GameObject* first = controls->getItemInfoObjs[0].get();
    EXPECT_EQ(controls->getItemCnt, 1);
    EXPECT_EQ(rt::findComponent<rt::Text>(first, "Text")->text(), sixth.GetItemName());
    EXPECT_EQ(area->children().back(), first) << "the newest stands last";
    // The timer must be set anew. Had it kept the first item's remaining time, about 3 s, the
    // sixth toast would vanish too early.
    EXPECT_FLOAT_EQ(controls->getItemViewTimer[0], 5.0f);

    Seconds(3.2f);  // 5.2 s after the first five
    // Slots 1 to 4 were filled at the start and are past their 5 s, while slot 0 has had 3.2 s
    // since it was reused.
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(controls->getItemInfoObjs[static_cast<std::size_t>(i)].get()->activeSelf()) << i;
    EXPECT_TRUE(first->activeSelf()) << "the reused slot started over";
    EXPECT_TRUE(controls->itemInfoViewTimerOn);
    Seconds(2.0f);  // 7.2 s: the sixth has had between 4.5 and 5 s
    // The reused slot has now run out as well, and with no toast left the flag that keeps the
    // timers running goes off.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(controls->itemInfoViewTimerOn);
}

TEST_F(HudControls, TheInventoryCountReadsCountOverCapacityAndFollowsTheBag) {
    rt::GameObject* count = controls->nowInvenSlotNumTf.get();
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(count->activeSelf()) << "off by default";
    bag->curInvenNum = 30;
    bag->maxInvenNum = 30;
    // Shows the count directly without changing the saved setting. The difference matters further
    // down, where the setting decides how the count and the toasts are ordered.
    controls->SetNowInvenSlotNum(true);
    EXPECT_TRUE(count->activeSelf());
    EXPECT_EQ(controls->nowInvenSlotNumTx.get()->text(), "30 / 30");
    EXPECT_EQ(controls->getItemInfoParent.get()->children().back(), count);

    bag->maxInvenNum = 40;
    // Nobody tells the controls about the new capacity; one ordinary frame must be enough for them
    // to notice. shownInventoryCapacity then holds the capacity that was last written to the
    // label.
    runner.frames(1);
    EXPECT_EQ(controls->nowInvenSlotNumTx.get()->text(), "30 / 40") << "rewritten when the capacity grows";
    EXPECT_EQ(controls->shownInventoryCapacity, 40);

    controls->GetItemInfoView(Stack(12000, 1));
    EXPECT_NE(controls->getItemInfoParent.get()->children().back(), count) << "hidden setting: the toast moves last";
    Settings::SetShowInventorySpace(true);
    controls->GetItemInfoView(Stack(12001, 1));
    EXPECT_EQ(controls->getItemInfoParent.get()->children().back(), count) << "the count stays after the toasts";
}

// A drawn frame: the PC group's key hints are dark plates with light labels over their buttons.
TEST_F(HudControls, APcFrameDrawsTheKeyHintsOnTheButtons) {
    // The quick-shop button shows only while the merchant fairy is set: shown here as it then is.
    scene.findIncludingInactive("Canvas/NormalPanel/RightBottom/Pc/Buttons/QuickShopBt")->setActive(true);
    // The quick-shop button was switched on just now, so frames have to run before the picture is
    // read, or its plate could be missing from it.
    runner.frames(2);
    const std::vector<std::uint32_t> px = painter->readPixels();
    auto at = [&](float x, float yFromBottom) {
        const int ix = static_cast<int>(x);
        // Interface positions count y from the bottom, while the pixel rows start at the top: y =
        // 0 is row 719. x and y are cut down to whole pixels.
        const int iy = 720 - 1 - static_cast<int>(yFromBottom);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * 1280 + static_cast<std::size_t>(ix)]);
    };
    rt::GameObject* root = controls->nowPlatformRightBottomTf.get();
    ASSERT_EQ(root->name(), "Pc");
    EXPECT_FALSE(scene.findIncludingInactive("Canvas/NormalPanel/RightBottom/Mob")->activeSelf());
    struct Hint {
        const char* button;
        int key;
    };
    // The expected labels come from the controls' current bindings and not from fixed letters, so
    // the test holds for whatever keys are bound.
    const Hint hints[] = {
        {"AttackBtReal", controls->keyAttack},          {"Buttons/DashBt", controls->keyDash},
        {"Buttons/WeaponSkillBt0", controls->keyQ},     {"Buttons/UseItemBt0", controls->key1},
        {"Buttons/UseItemBt1", controls->key2},         {"Buttons/QuickShopBt", controls->keyQuickShop},
    };
    for (const Hint& h : hints) {
        SCOPED_TRACE(h.button);
        rt::GameObject* box = root->find(std::string(h.button) + "/KeyBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(rt::findComponent<rt::Text>(box, "Tx")->text(), KeyBoxSetter::KeyToShortLabel(h.key));
        const rt::Rect r = rt::rectOf(*box)->screenRect();
        // A box without a real size would make the corner sample meaningless and the pixel scan
        // empty, so the test stops here in that case.
        ASSERT_GT(r.width, 20.0f);
        // The plate's edge is dark; its label has light pixels.
        const rt::Color edge = at(r.x + 2.0f, r.y + 2.0f);
        EXPECT_LT(edge.r + edge.g + edge.b, 0.8f) << edge.r << ", " << edge.g << ", " << edge.b;
        int light = 0;
        for (float y = r.y; y < r.yMax(); y += 1.0f)
            for (float x = r.x; x < r.xMax(); x += 1.0f) {
                const rt::Color c = at(x, y);
                // All three channels must be bright, so a strongly coloured pixel of the button
                // behind the plate does not count as part of the label.
                if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++light;
            }
        // More than ten light pixels are asked for, so one or two stray bright pixels cannot pass
        // for a drawn label.
        EXPECT_GT(light, 10) << "the label is drawn";
    }
    // The proximity buttons are not drawn on PC: the pick-up button's place shows no key plate.
    EXPECT_FALSE(root->find("RightPlusOptionBts/GetItemBt")->activeInHierarchy());
    // Nor are the skill buttons of weapon slots without a weapon.
    EXPECT_FALSE(root->find("Buttons/WeaponSkillBt2")->activeInHierarchy());
}

// ---------------------------------------------------------------------------------------------
// The bound keys

struct BindingCase {
    const char* name;
    // An empty optional leaves the preference unset, which is a different start from storing 0;
    // both must end up following the scheme.
    std::optional<int> customized;
    InputManager::MovementScheme scheme;
    std::vector<std::pair<const char*, int>> stored;
    // In the order of kEntries, beginning with the attack key and ending with the inventory
    // toggle.
    std::array<int, 13> keys;
    std::vector<std::pair<const char*, int>> storedAfter;
};

// This order has to match the array of hud fields built in the test below, since a name here
// labels the mismatch found at the same index.
constexpr std::array<const char*, 13> kEntries{
    "KeyAttackV2", "KeyQV2",      "KeyWV2",         "KeyEV2",  "Key1V2",         "Key2V2",        "KeyConversationV2",
    "KeyPortalV2", "KeyGetItemV2", "KeyChangeEquipmentV2", "KeyDashV2", "KeyQuickShopV2", "KeyInventoryToggleV2",
};

TEST(HudBindings, TheKeysFollowTheSchemeUnlessCustomisedAndANoneIsReplaced) {
    using S = InputManager::MovementScheme;
    // J K L 8 9 T G X C, left shift, 0, I after the space bar.
    constexpr std::array<int, 13> kWasd{1, 24, 25, 26, 48, 49, 34, 21, 38, 17, 51, 50, 23};
    // The arrow scheme's set differs from the WASD one in the entries from KeyQV2 to KeyGetItemV2;
    // attack, change equipment, dash, quick shop and inventory toggle are the same in both.
    constexpr std::array<int, 13> kArrows{1, 31, 37, 19, 41, 42, 15, 33, 40, 17, 51, 50, 23};
    // In the second case the two stored keys are kept and the others come from the arrow set,
    // although WASD is chosen: KeyEV2 is 19, not 26. In the last case the flag is 0, so the stored
    // 16 for KeyQV2 is overwritten with 24.
    const BindingCase cases[] = {
        {"no customisation and WASD chosen: the WASD keys", std::nullopt, S::WASD, {}, kWasd, {{"KeyQV2", 24}}},
        {"customised keys stay under WASD", 1, S::WASD, {{"KeyQV2", 16}, {"KeyWV2", 37}},
         {1, 16, 37, 19, 41, 42, 15, 33, 40, 17, 51, 50, 23}, {{"KeyQV2", 16}}},
        {"a stored dash of none becomes left shift and is written back", 1, S::Arrows, {{"KeyDashV2", 0}}, kArrows,
         {{"KeyDashV2", 51}}},
        {"a customised value other than 1 follows the scheme", 0, S::WASD, {{"KeyQV2", 16}}, kWasd, {{"KeyQV2", 24}}},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::InputWorld w;
        // All preferences are written before the components are added, since nothing later in the
        // loop asks the controls to read them again.
        if (c.customized) rt::PlayerPrefs::setInt("KeysCustomized", *c.customized);
        rt::PlayerPrefs::setInt("MovementScheme", static_cast<int>(c.scheme));
        for (const auto& [key, value] : c.stored) rt::PlayerPrefs::setInt(key, value);
        w.scene.beginBatch();
        w.Add<InputManager>("InputManager");
        // The HUD objects are built before CharControlUI is added, all inside one batch, so the
        // component finds its buttons in the scene when the batch ends.
        BuildCharControlHud(*w.scene.createObject("Canvas"));
        auto* hud = w.Add<CharControlUI>("GameManager");
        w.scene.endBatch();
        std::array<int, 13> keys{hud->keyAttack, hud->keyQ,       hud->keyW,         hud->keyE,
                                 hud->key1,      hud->key2,       hud->keyConversation, hud->keyPortal,
                                 hud->keyGetItem, hud->keyChangeEquipment, hud->keyDash, hud->keyQuickShop,
                                 hud->keyInventoryToggle};
        EXPECT_EQ(keys, c.keys);
        // checkKey is shifted by one against the list of bindings: the attack key is at index 1
        // and the inventory toggle at 13.
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(hud->checkKey[i + 1], keys[i]) << kEntries[i];
        // Checks the saved values as well as the fields in memory. In the dash case the stored 0
        // must have been replaced by 51, not just corrected for this run.
        for (const auto& [key, value] : c.storedAfter) EXPECT_EQ(w.StoredInt(key), value) << key;
        // An empty optional compares unequal to 1, so the unset case expects false just like the
        // stored 0.
        EXPECT_EQ(hud->isCustomized, c.customized == 1);
    }
}

}  // namespace
}  // namespace game
