// The tutorial's shared utilities: the text lookup through "TutorialTable" and its built-in
// dictionary, the key caps of the control-scheme card, the modal registry and the game-menu test
// over the real panel classes.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "dungeon/portal_ui.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "hud/main_center_ui.h"
#include "input/input_test_world.h"
#include "input/keyboard_checker.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "progression/quest_ui.h"
#include "screens/storage_ui.h"
#include "screens/upgrade_item_ui.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"
#include "support/case_name.h"
#include "tutorial/tutorial_guide_hud.h"
#include "tutorial/tutorial_intro_modal.h"
#include "tutorial/tutorial_step_definition.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {
namespace {

// ---------------------------------------------------------------- text lookups

// A stand-in string table: each key answers with a text, or throws; every question is recorded.
constexpr const char* kThrow = "<throw>";
std::map<std::string, std::string> g_table;
// Keeps the keys in the order they were asked for. Tests compare the whole list, so an extra,
// missing or reordered lookup fails even when the resulting text is right.
std::vector<std::string> g_asked;

// A miss is answered with a sentence rather than an empty string, so the code under test has to
// recognise that sentence and not show it to the player. The check on the table name is an EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
std::string StandInTable(std::string_view table, std::string_view key) {
    EXPECT_EQ(table, "TutorialTable");
    // Recorded before the lookup, so keys that miss or throw are listed as well.
    g_asked.emplace_back(key);
    const auto it = g_table.find(std::string(key));
    if (it == g_table.end()) return "No translation found for '" + std::string(key) + "' in " + std::string(table);
    if (it->second == kThrow) throw std::runtime_error("table not loaded");
    return it->second;
}

class TextLookup : public ::testing::Test {
protected:
    // The map and the list are globals that outlive a test, so both are emptied before each one;
    // otherwise the recorded keys would include those of the test before.
    void SetUp() override {
        g_table.clear();
        g_asked.clear();
        TutorialUIHelpers::s_tableReader = &StandInTable;
    }
    // The three flags are set together so that no earlier test decides the input. With `on` false,
    // touch follows from the missing keyboard and not from the player's preference, which stays
    // false in both cases.
    static void UseKeyboard(bool on) {
        KeyboardChecker::PreferTouchControls = false;
        KeyboardChecker::isPC = on;
        KeyboardChecker::keyboardOn = on;
    }
};

// Selects the function a case calls. The first two fall back on the built-in dictionary, while
// LocFallback uses the text its caller passes in.
enum class Lookup { ResolveKey, ResolveBodyByKey, LocFallback };

struct LookupCase {
    // Free text with spaces, used as the test's name. gtest accepts only letters, digits and
    // underscores there, which is why the tables pass CaseName.
    const char* name;
    Lookup lookup;
    bool keyboard;
    std::string key;
    std::map<std::string, std::string> table;
    std::string expected;
    // The exact keys expected to reach the table, in order; an empty list means that the table
    // must not be asked at all.
    std::vector<std::string> asked;
};

// Takes WithParamInterface and not TestWithParam, because TextLookup already derives from
// ::testing::Test and a second Test base would make the class ambiguous.
class TextLookups : public TextLookup, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(TextLookups, TakeTheFirstSourceThatAnswers) {
    const LookupCase& c = GetParam();
    UseKeyboard(c.keyboard);
    // Has to come after SetUp, which empties the map, and before the lookup.
    g_table = c.table;
    std::string got;
    switch (c.lookup) {
        case Lookup::ResolveKey: got = TutorialUIHelpers::ResolveKey(c.key); break;
        case Lookup::ResolveBodyByKey: got = TutorialUIHelpers::ResolveBodyByKey(c.key); break;
        case Lookup::LocFallback: got = TutorialGuideHUD::LocFallback(c.key, "fallback"); break;
    }
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(g_asked, c.asked);
}

// The dictionary's text for the plain key D13_LevelUp_Body, expected when the table has neither
// the PC variant nor the plain key.
const std::string kLevelUpBody = "축하합니다! 새 레벨에 도달했어요. 메뉴를 열고 '마법' 탭을 선택하세요.";

// ResolveKey tries the table, then the dictionary, then returns the key itself; a miss, an empty
// text and an exception all move it on. ResolveBodyByKey first asks for the key with "_PC" or
// "_Mob" added, so with an empty table D13_LevelUp_Body costs two questions before the dictionary
// answers. A table text equal to its key is kept by ResolveKey but counts as a miss for
// LocFallback, so the two must not be merged.
INSTANTIATE_TEST_SUITE_P(
    Table, TextLookups,
    ::testing::Values(
        LookupCase{"empty key", Lookup::ResolveKey, true, "", {}, "", {}},
        LookupCase{"table text", Lookup::ResolveKey, true, "Common_Got", {{"Common_Got", "Got it"}}, "Got it", {"Common_Got"}},
        LookupCase{"table missing gives the dictionary", Lookup::ResolveKey, true, "Common_Got", {}, "확인", {"Common_Got"}},
        LookupCase{"table empty gives the dictionary", Lookup::ResolveKey, true, "Common_Next", {{"Common_Next", ""}}, "다음",
                   {"Common_Next"}},
        LookupCase{"table failure gives the dictionary", Lookup::ResolveKey, true, "Common_Next", {{"Common_Next", kThrow}},
                   "다음", {"Common_Next"}},
        LookupCase{"table answering the key is kept", Lookup::ResolveKey, true, "Common_Got", {{"Common_Got", "Common_Got"}},
                   "Common_Got", {"Common_Got"}},
        LookupCase{"unknown everywhere gives the key", Lookup::ResolveKey, true, "No_Such_Key", {}, "No_Such_Key",
                   {"No_Such_Key"}},
        LookupCase{"keyboard: the PC variant first", Lookup::ResolveBodyByKey, true, "D13_LevelUp_Body",
                   {{"D13_LevelUp_Body_PC", "Press Esc"}, {"D13_LevelUp_Body", "plain"}}, "Press Esc",
                   {"D13_LevelUp_Body_PC"}},
        LookupCase{"keyboard: then the plain key in the table", Lookup::ResolveBodyByKey, true, "D13_LevelUp_Body",
                   {{"D13_LevelUp_Body", "plain"}}, "plain", {"D13_LevelUp_Body_PC", "D13_LevelUp_Body"}},
        LookupCase{"keyboard: then the dictionary's plain key, never its PC one", Lookup::ResolveBodyByKey, true,
                   "D13_LevelUp_Body", {}, kLevelUpBody, {"D13_LevelUp_Body_PC", "D13_LevelUp_Body"}},
        LookupCase{"keyboard: a failing PC variant goes on", Lookup::ResolveBodyByKey, true, "D13_LevelUp_Body",
                   {{"D13_LevelUp_Body_PC", kThrow}, {"D13_LevelUp_Body", "plain"}}, "plain",
                   {"D13_LevelUp_Body_PC", "D13_LevelUp_Body"}},
        LookupCase{"touch: the mobile variant", Lookup::ResolveBodyByKey, false, "D13_LevelUp_Body",
                   {{"D13_LevelUp_Body_Mob", "Tap the menu"}, {"D13_LevelUp_Body_PC", "Press Esc"}}, "Tap the menu",
                   {"D13_LevelUp_Body_Mob"}},
        LookupCase{"by key: empty key", Lookup::ResolveBodyByKey, true, "", {}, "", {}},
        LookupCase{"fallback: table text", Lookup::LocFallback, true, "Hint", {{"Hint", "Go"}}, "Go", {"Hint"}},
        LookupCase{"fallback: the key itself", Lookup::LocFallback, true, "Hint", {{"Hint", "Hint"}}, "fallback", {"Hint"}},
        LookupCase{"fallback: missing", Lookup::LocFallback, true, "Hint", {}, "fallback", {"Hint"}},
        LookupCase{"fallback: failure", Lookup::LocFallback, true, "Hint", {{"Hint", kThrow}}, "fallback", {"Hint"}},
        LookupCase{"fallback: the dictionary is not read", Lookup::LocFallback, true, "Common_Got", {}, "fallback",
                   {"Common_Got"}}),
    test_support::CaseName{});

TEST_F(TextLookup, ABodyComesFromTheKeyOfTheInputInUseOrThePlainKey) {
    TutorialStepDefinition def;
    def.bodyKey = "Plain";
    def.bodyKeyPC = "Pc";
    // "Mob" is in the table from the start, yet it is used only once the definition names it:
    // ResolveBody goes by the definition's own key fields.
    g_table = {{"Plain", "plain text"}, {"Pc", "pc text"}, {"Mob", "mob text"}};
    UseKeyboard(true);
    EXPECT_EQ(TutorialUIHelpers::ResolveBody(&def), "pc text");
    UseKeyboard(false);
    EXPECT_EQ(TutorialUIHelpers::ResolveBody(&def), "plain text") << "no mobile key: the plain one";
    def.bodyKeyMob = "Mob";
    EXPECT_EQ(TutorialUIHelpers::ResolveBody(&def), "mob text");
    // A null definition is allowed and gives an empty text.
    EXPECT_EQ(TutorialUIHelpers::ResolveBody(nullptr), "");
}

TEST(TutorialDictionary, HoldsTheBuiltInKoreanTexts) {
    const auto& dictionary = TutorialUIHelpers::CodeFallback();
    // Pins the number of entries, so adding or removing a built-in text means changing this figure
    // too.
    EXPECT_EQ(dictionary.size(), 44u);
    // at() throws for an absent key, so a lost entry fails the test instead of reading as an empty
    // text.
    EXPECT_EQ(dictionary.at("Common_Skip"), "스킵");
    EXPECT_EQ(dictionary.at("Common_SkipAll"), "전체 스킵");
    EXPECT_EQ(dictionary.at("Nudge_Marker_Here"), "여기");
    EXPECT_NE(dictionary.at("B1_ItemDrop_Body_V2").find('\n'), std::string::npos) << "line breaks kept";
}

// ---------------------------------------------------------------- drawing

struct CapCase {
    const char* name;
    float size;
    int glyph;
};
class KeyCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(KeyCaps, DrawTheirGlyphAtFiftyFiveHundredthsRoundedHalfToEven) {
    test::InputWorld w;
    rt::GameObject* parent = rt::ui::createObject(w.scene, "Card");
    // The cap's object takes the name "KUp" and its glyph shows "W": name and letter are separate
    // arguments, so the same object names can serve other key layouts.
    TutorialUIHelpers::MakeKeyCap(*parent, "KUp", "W", GetParam().size, {0.0f, 20.0f});
    const rt::GameObject* cap = parent->find("KUp");
    ASSERT_NE(cap, nullptr);
    const rt::Text* glyph = cap->find("Glyph")->getComponent<rt::Text>();
    EXPECT_FLOAT_EQ(glyph->fontSize(), static_cast<float>(GetParam().glyph));
    EXPECT_EQ(glyph->text(), "W");
    // The glyph must not be a raycast target, or it could take the pointer in place of what lies
    // beneath it.
    EXPECT_FALSE(glyph->raycastTarget());
    EXPECT_EQ(rt::rectOf(*cap)->sizeDelta(), (rt::Vec2{GetParam().size, GetParam().size}));
}

// 54 * 0.55 = 29.7 gives 30, and 40 * 0.55 is 22 without rounding. The two ties settle the rule:
// 16.5 goes down to 16 and 27.5 up to 28, where rounding halves up would turn the first into 17.
INSTANTIATE_TEST_SUITE_P(Table, KeyCaps,
                         ::testing::Values(CapCase{"cap 54", 54.0f, 30}, CapCase{"cap 30 half down to even", 30.0f, 16},
                                           CapCase{"cap 50 half up to even", 50.0f, 28}, CapCase{"cap 40", 40.0f, 22}),
                         test_support::CaseName{});

TEST(SchemeCard, IsAButtonWithAnEmptyCaptionAndFourCaps) {
    test::InputWorld w;
    rt::GameObject* parent = rt::ui::createObject(w.scene, "Intro");
    rt::Text* caption = nullptr;
    // The caption comes back through the last argument, still empty, so the caller is the one to
    // fill it in.
    rt::Button* card = TutorialUIHelpers::BuildSchemeCard(*parent, "Wasd", "W", "A", "S", "D", &caption);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "");
    EXPECT_EQ(rt::rectOf(card->gameObject())->sizeDelta(), (rt::Vec2{260.0f, 210.0f}));
    // Expected letter and position for each cap: one at y = 20 and three in a row at y = -40, 60
    // units apart, like the arrow keys on a keyboard. The letters follow the argument order up,
    // left, down, right.
    const std::map<std::string, std::pair<std::string, rt::Vec2>> caps = {
        {"KUp", {"W", {0, 20}}}, {"KLeft", {"A", {-60, -40}}}, {"KDown", {"S", {0, -40}}}, {"KRight", {"D", {60, -40}}}};
    for (const auto& [name, want] : caps) {
        const rt::GameObject* cap = card->gameObject().find(name);
        ASSERT_NE(cap, nullptr) << name;
        EXPECT_EQ(cap->find("Glyph")->getComponent<rt::Text>()->text(), want.first) << name;
        EXPECT_EQ(rt::rectOf(*cap)->anchoredPosition(), want.second) << name;
    }
}

// ---------------------------------------------------------------- modal registry

TEST(ModalRegistry, TheIntroductionCountsWhileItIsCurrentAndOpen) {
    test::InputWorld w;
    w.Frames(1);
    EXPECT_FALSE(TutorialUIHelpers::IsAnyModalOpen()) << "no modal ever opened";
    rt::Ref<TutorialIntroModal> intro(TutorialIntroModal::Show(nullptr));
    ASSERT_TRUE(intro.get());
    EXPECT_EQ(TutorialUIHelpers::CurrentIntroModal(), intro.get());
    EXPECT_TRUE(TutorialUIHelpers::IsAnyModalOpen());
    intro->Close();
    // Closing clears the current introduction at once, but IsAnyModalOpen stays true for a short
    // lockout. Neither call can therefore stand in for the other.
    EXPECT_EQ(TutorialUIHelpers::CurrentIntroModal(), nullptr);
    w.Frames(17);  // 0.283 s
    EXPECT_TRUE(TutorialUIHelpers::IsAnyModalOpen()) << "within the lockout";
    // Brings the count to 19 frames, about 0.317 s, so the lockout has to end between 0.283 s and
    // this point.
    w.Frames(2);
    EXPECT_FALSE(TutorialUIHelpers::IsAnyModalOpen());
    EXPECT_EQ(TutorialUIHelpers::CurrentLessonModal(), nullptr);
}

// ---------------------------------------------------------------- game menus

// The ten panel classes on one host, as the game has them; each can be left out.
struct MenuWorld : test::InputWorld {
    // Returns the new component, so a case can set its flag in the same expression.
    template <class T>
    T* Panel() {
        return Add<T>("GameManager");
    }
};

using Opener = void (*)(MenuWorld&);

struct MenuCase {
    const char* name;
    // A plain function pointer, so a case can hold either a named function such as AllClosed or a
    // lambda without captures.
    Opener setUp;
    bool open;
};

class GameMenus : public ::testing::TestWithParam<MenuCase> {};

TEST_P(GameMenus, AnyOfTheTenOpenCountsAsAGameMenu) {
    MenuWorld w;
    // Panels have to be in the scene before the question is asked, since the helper finds them by
    // searching it.
    GetParam().setUp(w);
    EXPECT_EQ(TutorialUIHelpers::IsAnyGameMenuOpen(), GetParam().open);
}

// The hub is present but closed, so a true result can only come from T. Not meant for MainCenterUI
// itself, which would be added twice, once closed and once open; the hub has its own case for that
// reason.
template <class T>
void OpenOnly(MenuWorld& w) {
    w.Panel<MainCenterUI>()->panelOn = false;
    w.Panel<T>()->panelOn = true;
}

// Sets no flag and so relies on panelOn being false on a new panel. A new panel class in the menu
// test belongs in this list and needs a row of its own in the table below.
void AllClosed(MenuWorld& w) {
    w.Panel<MainCenterUI>();
    w.Panel<PortalUI>();
    w.Panel<ShopUI>();
    w.Panel<DarkShopUI>();
    w.Panel<EventShopUI>();
    w.Panel<StorageUI>();
    w.Panel<UpgradeItemUI>();
    w.Panel<GoddessUI>();
    w.Panel<QuestUI>();
    w.Panel<SlimeDungeonPopupUI>();
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameMenus,
    ::testing::Values(MenuCase{"none present", [](MenuWorld&) {}, false},
                      MenuCase{"all ten closed", AllClosed, false},
                      MenuCase{"the hub", [](MenuWorld& w) { w.Panel<MainCenterUI>()->panelOn = true; }, true},
                      MenuCase{"the portal panel with the hub closed", OpenOnly<PortalUI>, true},
                      MenuCase{"the stage shop", OpenOnly<ShopUI>, true},
                      MenuCase{"the dark shop", OpenOnly<DarkShopUI>, true},
                      MenuCase{"the event shop", OpenOnly<EventShopUI>, true},
                      MenuCase{"the storage", OpenOnly<StorageUI>, true},
                      MenuCase{"the upgrade panel", OpenOnly<UpgradeItemUI>, true},
                      MenuCase{"the goddess", OpenOnly<GoddessUI>, true},
                      MenuCase{"the quest panel", OpenOnly<QuestUI>, true},
                      MenuCase{"the slime popup", OpenOnly<SlimeDungeonPopupUI>, true},
                      MenuCase{"a stage shop open beside a closed dark shop",
                               [](MenuWorld& w) {
                                   // The closed dark shop is added first, so a search that gave up
                                   // at the first closed shop would miss the open one.
                                   w.Panel<DarkShopUI>();
                                   w.Panel<ShopUI>()->panelOn = true;
                               },
                               true},
                      MenuCase{"a panel on an inactive object is not searched",
                               [](MenuWorld& w) {
                                   // The flag is on, as in "the quest panel" case, and only the
                                   // inactive host differs: panelOn alone does not make a menu
                                   // count.
                                   w.Panel<QuestUI>()->panelOn = true;
                                   w.scene.find("GameManager")->setActive(false);
                               },
                               false}),
    test_support::CaseName{});

TEST(GameMenu, TheFirstOpenFlagEndsTheTestAndADestroyedPanelIsLookedUpAgain) {
    MenuWorld w;
    // With the hub open, the portal panel should not even be looked up. Its cached reference is
    // the witness, as it is filled only by a search.
    w.Panel<MainCenterUI>()->panelOn = true;
    w.scene.createObject("Portals")->addComponent<PortalUI>();
    EXPECT_TRUE(TutorialUIHelpers::IsAnyGameMenuOpen());
    EXPECT_EQ(TutorialUIHelpers::s_cachedPortal.get(), nullptr) << "the hub answered first";

    w.scene.find("GameManager")->getComponent<MainCenterUI>()->panelOn = false;
    // Now the search goes past the hub and reaches the portal panel, which is closed but is cached
    // all the same.
    EXPECT_FALSE(TutorialUIHelpers::IsAnyGameMenuOpen());
    ASSERT_NE(TutorialUIHelpers::s_cachedPortal.get(), nullptr);

    // Destroyed immediately, with no frame in between, so the cached reference has to read as
    // empty on the very next call. If it still counted as found, the closed old panel would hide
    // the open new one.
    w.scene.destroyImmediate(w.scene.find("Portals"));
    auto* next = w.scene.createObject("Portals2")->addComponent<PortalUI>();
    next->panelOn = true;
    EXPECT_TRUE(TutorialUIHelpers::IsAnyGameMenuOpen()) << "the new portal panel is found";
    // The cache must have moved on to the replacement, so that later calls do not need to search
    // for it again.
    EXPECT_EQ(TutorialUIHelpers::s_cachedPortal.get(), next);
}

}  // namespace
}  // namespace game
