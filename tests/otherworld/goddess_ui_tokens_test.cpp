// The goddess panel's token exchange and upgrade: the token list's rows, the ticket rows a
// difficulty offers, giving tokens by holding a row (in real time, while the game is paused) and
// by "AllBt", the exchange with tokens in the bag and the storage and its refusals, and the
// upgrade with its slider.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../items/bag_test_world.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "otherworld/goddess_ui.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Item id of a difficulty's token is this base plus the difficulty, so kToken + 4 is the token of
// difficulty 4.
constexpr int kToken = GoddessUI::kTokenBase;
// World in the tens and difficulty in the units: Ticket(4, 8) is the base plus 48. Ids stay
// distinct only while d is below ten.
constexpr int Ticket(int t, int d) { return GoddessUI::kTicketBase + 10 * t + d; }

// Runs the real GoddessUI against a panel built in the scene and reads results back through widget
// paths, item counts and the popup's recorded messages.
class GoddessTokens : public BagTest {
protected:
    // The text tables are loaded and the locale chosen before the panel is built, and one frame
    // runs before a test touches the components.
    void SetUp() override {
        BagTest::SetUp();
        rt::Localization::reset();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // goes on with null pointers.
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::selectLocale("en");
        BagWorld& w = Start();
        w.scene.beginBatch();
        BuildGoddessPanel(*w.scene.createObject("Canvas"));
        w.scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        stage = w.gameManager->addComponent<StageManager>();
        goddess = w.gameManager->addComponent<GoddessUI>();
        w.scene.endBatch();
        w.runner.frames(1);
        // The last value, 1, is the difficulty that the token list falls back to when no tokens
        // are held.
        stage->tower = {3, 5, 1};
    }
    void TearDown() override {
        // The time scale is static and an opened panel leaves it at 0, so without this the next
        // test would start paused.
        rt::Time::setTimeScale(1.0f);
        BagTest::TearDown();
        rt::Localization::reset();
    }

    // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling test
    // runs on.
    void Bag(int id, int n) { ASSERT_TRUE(W().bag->GetItem(Stack(id, n), false)); }
    void Stored(int id, int n) { ASSERT_TRUE(W().storage->GetItem(Stack(id, n))); }
    int InBag(int id) { return W().bag->GetItemAmountNum(id); }
    // Bag and storage together; subtracting InBag gives what the storage holds.
    int Total(int id) { return W().bag->GetItemNumFromInventoryAndStorage(id); }
    // Free entries in the bag.
    void FreeSlots(int n) { W().bag->maxInvenNum = W().bag->curInvenNum + n; }

    // Hidden widgets must be found too, since many checks are that a row is not shown. Shown and
    // Text use the result unchecked, so the path has to name an existing widget.
    rt::GameObject* Widget(const std::string& path) {
        return W().scene.findIncludingInactive("Canvas/GoddessPanel/" + path);
    }
    // Also false when a parent is closed, so a row counts as shown only while its whole panel is
    // open.
    bool Shown(const std::string& path) { return Widget(path)->activeInHierarchy(); }
    std::string Text(const std::string& path) { return Widget(path)->getComponent<rt::Text>()->text(); }
    std::string Row(int t) { return "SelectTokenPanel/Popup/Items/" + std::to_string(t); }
    // An empty string means that no toast was shown; LastToastType gives -1 for the same case.
    std::string LastToast() {
        const auto& shown = W().popup->shownMessages;
        return shown.empty() ? "" : shown.back().text;
    }
    int LastToastType() {
        const auto& shown = W().popup->shownMessages;
        return shown.empty() ? -1 : shown.back().type;
    }
    static std::string Say(const char* table, const char* key) { return LocalizationManager::GetLocalizedString(table, key); }
    // Rounds to whole frames of 1/60 s: 0.68 s gives 40.8, so 41 frames, and 0.04 s gives 2.4, so
    // 2 frames.
    void Seconds(float s) { W().runner.frames(static_cast<int>(s * 60.0f + 0.5f), 1.0f / 60.0f); }
    // Opens the main popup (which pauses), the token list and the select panel of d.
    void Open(int d) {
        // Tokens have to be held before this runs: with none, SetSelectTokenPanel only toasts and
        // the select panel stays closed.
        goddess->SetGoddessPanelOn(true);
        goddess->ClickChangeUnknownTokenBt(true);
        goddess->SetSelectTokenPanel(d);
    }
    // A press moves one token at once, and the release comes before any frame runs, so the hold
    // never repeats: n rounds give exactly n tokens while enough are left.
    void Give(int t, int n) {
        for (int i = 0; i < n; ++i) {
            goddess->SelectTypeToken(t);
            goddess->EndSelectTypeToken();
        }
    }

    StageManager* stage = nullptr;
    GoddessUI* goddess = nullptr;
};

// ---------------------------------------------------------------- the token list

TEST_F(GoddessTokens, TheListShowsTheHeldDifficultiesStorageIncluded) {
    // Difficulty 4 is held in the storage alone, so its row and its count of 2 show that the list
    // looks beyond the bag.
    Bag(kToken + 0, 3);
    Stored(kToken + 4, 2);
    Bag(kToken + 8, 1);
    goddess->SetGoddessPanelOn(true);
    goddess->ClickChangeUnknownTokenBt(true);
    EXPECT_TRUE(goddess->unknownTokenPanelOn);
    std::vector<int> rows;
    for (int d = 0; d < 9; ++d)
        if (Shown("UnknownTokenPanel/Popup/Scroll/Items/" + std::to_string(d))) rows.push_back(d);
    EXPECT_EQ(rows, (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(Text("UnknownTokenPanel/Popup/Scroll/Items/4/NumTx"), "2");
    // A placeholder left in the title would mean that its value was never filled in.
    EXPECT_EQ(Text("UnknownTokenPanel/Popup/TitleTx").find("{TARGET}"), std::string::npos);
}

TEST_F(GoddessTokens, WithNoTokensTheTowerDifficultyShowsWithZeroAndToastsWhenChosen) {
    goddess->SetGoddessPanelOn(true);
    goddess->ClickChangeUnknownTokenBt(true);
    // Only the row of the tower's difficulty, set to 1 in SetUp, may show.
    for (int d = 0; d < 9; ++d)
        EXPECT_EQ(Shown("UnknownTokenPanel/Popup/Scroll/Items/" + std::to_string(d)), d == 1) << d;
    EXPECT_EQ(Text("UnknownTokenPanel/Popup/Scroll/Items/1/NumTx"), "0");
    goddess->SetSelectTokenPanel(1);
    EXPECT_FALSE(goddess->selectTokenOn);
    EXPECT_EQ(LastToast(), Say("Inventory", "NotEnoughMaterial"));
    // Refusals carry type 2 here, while a successful exchange carries type 1.
    EXPECT_EQ(LastToastType(), 2);
}

struct OfferCase {
    const char* name;
    int d;
    int tokens;
    int rows;   // ticket rows shown
    bool up;    // "UpBt" shown
};
// GoogleTest finds this by the argument's type, so it must stay in the namespace of OfferCase;
// failures then print the case's name instead of raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class GoddessTokenOffers : public GoddessTokens, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(GoddessTokenOffers, RowsAndUpgradeButtonFollowDifficultyAndCount) {
    const OfferCase& c = GetParam();
    Bag(kToken + c.d, c.tokens);
    Open(c.d);
    ASSERT_TRUE(goddess->selectTokenOn);
    int rows = 0;
    for (int t = 0; t < 5; ++t) rows += Shown(Row(t)) ? 1 : 0;
    EXPECT_EQ(rows, c.rows);
    // The count alone would accept gaps: three rows must be rows 0, 1 and 2, not for example 0, 2
    // and 4.
    for (int t = 0; t < rows; ++t) EXPECT_TRUE(Shown(Row(t))) << "the first rows show";
    EXPECT_EQ(Shown("SelectTokenPanel/Popup/UpBt"), c.up);
    EXPECT_EQ(Text("SelectTokenPanel/Popup/HaveNumber/Text"), std::to_string(c.tokens));
}

// The rows grow from three at difficulty 0 to five from difficulty 2 on. The upgrade needs ten
// tokens, tried at 9 and 10, and a next difficulty, so 40 tokens of difficulty 8 still hide it.
INSTANTIATE_TEST_SUITE_P(Table, GoddessTokenOffers,
                         ::testing::Values(OfferCase{"difficulty 0 offers worlds 0 to 2", 0, 3, 3, false},
                                           OfferCase{"difficulty 1 offers worlds 0 to 3", 1, 3, 4, false},
                                           OfferCase{"difficulty 2 offers all five", 2, 3, 5, false},
                                           OfferCase{"nine tokens hide the upgrade", 3, 9, 5, false},
                                           OfferCase{"ten tokens show the upgrade", 3, 10, 5, true},
                                           OfferCase{"difficulty 8 never upgrades", 8, 40, 5, false}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- giving tokens

TEST_F(GoddessTokens, HoldingARowMovesOneAtOnceThenAtShrinkingRealTimeGaps) {
    Bag(kToken + 2, 20);
    Open(2);
    // With the game clock at 0, a hold timed by scaled time would never give a second token.
    ASSERT_EQ(rt::Time::timeScale(), 0.0f) << "the panel pauses the game";
    goddess->SelectTypeToken(1);
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 1) << "the first token moves at once";
    EXPECT_TRUE(Shown(Row(1) + "/AllBt")) << "five or more left";
    // Gaps 0.7, 0.56, 0.448 s: tokens 2, 3 and 4 arrive at 0.7, 1.26 and 1.708 s.
    Seconds(0.68f);
    // Each gap is 0.8 of the one before. In whole frames the checks fall at 0.683, 0.717, 1.233,
    // 1.267, 1.7 and 1.733 s, so each arrival is bracketed by a check just before and one just
    // after.
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 1);
    Seconds(0.04f);
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 2);
    Seconds(0.52f);
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 2);
    Seconds(0.04f);
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 3);
    Seconds(0.43f);
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 3);
    Seconds(0.04f);
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 4);
    goddess->EndSelectTypeToken();
    // Longer than any of the gaps, so a repeat still running would show.
    Seconds(2.0f);
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[1], 4) << "release stops it";
    EXPECT_EQ(goddess->nowSelectUnknownTokenCount, 16);
    EXPECT_EQ(Text(Row(1) + "/NumTx"), "4");
    // The panel shows what is left to give, 20 - 4; the bag itself is only charged by
    // ChangeOkTokens.
    EXPECT_EQ(Text("SelectTokenPanel/Popup/HaveNumber/Text"), "16");
}

TEST_F(GoddessTokens, AllShowsWhileFiveAreLeftAndGivesTheRest) {
    Bag(kToken + 2, 7);
    Open(2);
    // Of 7 tokens this leaves 6, the press on row 3 leaves 5 and the one on row 4 leaves 4, which
    // is where the button stops showing.
    goddess->SelectTypeToken(0);
    EXPECT_TRUE(Shown(Row(0) + "/AllBt"));
    goddess->SelectTypeToken(3);
    EXPECT_FALSE(Shown(Row(0) + "/AllBt")) << "the previous row's goes";
    EXPECT_TRUE(Shown(Row(3) + "/AllBt")) << "five left after the pressed row's first token";
    goddess->SelectTypeToken(4);
    EXPECT_FALSE(Shown(Row(4) + "/AllBt")) << "four left";
    // Row 3 now has 2 tokens and 3 are left; the all button adds those 3 to the row pressed last,
    // which makes 5.
    goddess->SelectTypeToken(3);
    goddess->SelectTypeAllButton();
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[3], 5);
    EXPECT_EQ(goddess->nowSelectUnknownTokenCount, 0);
    EXPECT_FALSE(Shown(Row(3) + "/AllBt"));
    goddess->SelectTypeToken(2);
    EXPECT_EQ(goddess->nowSelectTypeTokenCount[2], 0) << "nothing left: an error sound only";
}

TEST_F(GoddessTokens, ReleasingWithOneLeftHidesAll) {
    Bag(kToken + 2, 6);
    Open(2);
    goddess->SelectTypeToken(0);
    // About 2.13 s of holding: after the first token, four more arrive at 0.7, 1.26, 1.708 and
    // 2.066 s, and the next would come only at about 2.35 s. So 5 of the 6 are given.
    Seconds(0.72f + 0.58f + 0.46f + 0.38f);
    EXPECT_EQ(goddess->nowSelectUnknownTokenCount, 1);
    // The button came up with five left and stays while the hold runs the count down; only the
    // release takes it away.
    EXPECT_TRUE(Shown(Row(0) + "/AllBt"));
    goddess->EndSelectTypeToken();
    EXPECT_FALSE(Shown(Row(0) + "/AllBt"));
}

// ---------------------------------------------------------------- the exchange

struct ExchangeCase {
    const char* name;
    int d;
    int inBag;
    int inStorage;
    std::vector<int> give;         // per ticket world
    // Bag entries still free once the tokens and the existing ticket stacks are in.
    int freeSlots;
    std::vector<int> stacksBefore; // an existing ticket stack per world (count, 0 none)
    const char* toastTable;        // "" for none
    const char* toastKey;
    int bagAfter;
    // Tokens left in the storage alone, not the total.
    int storageAfter;
};
void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.name; }

class GoddessTokenExchange : public GoddessTokens, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(GoddessTokenExchange, TakesTokensAndGivesTicketsOrRefusesWhole) {
    const ExchangeCase& c = GetParam();
    if (c.inBag > 0) Bag(kToken + c.d, c.inBag);
    if (c.inStorage > 0) Stored(kToken + c.d, c.inStorage);
    // The stacks go in before FreeSlots, which counts from the entries in use; the other way round
    // they would eat up the free slots of the case.
    for (std::size_t t = 0; t < c.stacksBefore.size(); ++t)
        if (c.stacksBefore[t] > 0) Bag(Ticket(static_cast<int>(t), c.d), c.stacksBefore[t]);
    FreeSlots(c.freeSlots);
    Open(c.d);
    for (std::size_t t = 0; t < c.give.size(); ++t) Give(static_cast<int>(t), c.give[t]);
    // Drops earlier messages, so that only ChangeOkTokens can supply the toast checked below.
    W().popup->shownMessages.clear();
    goddess->ChangeOkTokens();

    EXPECT_EQ(LastToast(), std::string(c.toastTable).empty() ? "" : Say(c.toastTable, c.toastKey));
    EXPECT_EQ(InBag(kToken + c.d), c.bagAfter);
    EXPECT_EQ(Total(kToken + c.d) - InBag(kToken + c.d), c.storageAfter);
    // The expected toast also decides the ticket counts: after a refusal every world must hold
    // just what it held before, with no part of the exchange carried out.
    const bool exchanged = std::string(c.toastKey) == "ExchangeSuccess";
    // The lists of a case may be shorter than five; a world left out counts as 0.
    for (std::size_t t = 0; t < 5; ++t) {
        const int before = t < c.stacksBefore.size() ? c.stacksBefore[t] : 0;
        const int given = t < c.give.size() ? c.give[t] : 0;
        EXPECT_EQ(InBag(Ticket(static_cast<int>(t), c.d)), before + (exchanged ? given : 0)) << "world " << t;
    }
    if (exchanged) {
        EXPECT_EQ(LastToastType(), 1);
        EXPECT_FALSE(goddess->selectTokenOn);
        EXPECT_FALSE(goddess->unknownTokenPanelOn);
    }
}

// In the mixed payment 5 tokens take the bag's 3 and then 2 of the storage's 4, which leaves 2. In
// the refused case all 6 tokens would be spent and their entry freed, yet one free slot is not
// enough for two new stacks: room that the payment itself would make does not count. With a stack
// of 5 already there, world 0 grows to 8 and only world 1 needs the slot.
INSTANTIATE_TEST_SUITE_P(
    Table, GoddessTokenExchange,
    ::testing::Values(
        ExchangeCase{"nothing given toasts not enough", 2, 5, 0, {}, 5, {}, "Inventory", "NotEnoughMaterial", 5, 0},
        ExchangeCase{"two worlds into two free slots", 2, 7, 0, {3, 0, 4}, 2, {}, "GoddessUI", "ExchangeSuccess", 0, 0},
        ExchangeCase{"the bag's tokens go before the storage's", 1, 3, 4, {5}, 3, {}, "GoddessUI", "ExchangeSuccess", 0, 2},
        ExchangeCase{"storage alone pays", 0, 0, 6, {0, 2}, 3, {}, "GoddessUI", "ExchangeSuccess", 0, 4},
        ExchangeCase{"two new stacks need two free slots", 2, 6, 0, {3, 3}, 1, {}, "Inventory", "InventoryIsFull", 6, 0},
        ExchangeCase{"an existing stack takes its tickets without a slot", 2, 6, 0, {3, 3}, 1, {5, 0}, "GoddessUI",
                     "ExchangeSuccess", 0, 0},
        ExchangeCase{"difficulty 8 is exchanged", 8, 4, 0, {1, 0, 0, 0, 3}, 2, {}, "GoddessUI", "ExchangeSuccess", 0, 0}),
    test_support::CaseName{});

TEST_F(GoddessTokens, TokensSpentMeanwhileStopTheExchange) {
    Bag(kToken + 3, 6);
    Open(3);
    Give(0, 4);
    // One token goes behind the open panel's back. The 5 left would still cover the 4 given, yet
    // the exchange stops, so being able to pay is not enough: the holding has changed since the
    // panel counted it.
    ASSERT_TRUE(W().bag->UseMaterialItem(kToken + 3, 1));
    goddess->ChangeOkTokens();
    EXPECT_EQ(InBag(kToken + 3), 5);
    EXPECT_EQ(InBag(Ticket(0, 3)), 0);
    EXPECT_TRUE(goddess->selectTokenOn) << "an error sound, nothing else";
}

// ---------------------------------------------------------------- the upgrade

TEST_F(GoddessTokens, TheSliderOffersAsManyUpgradesAsTensHeld) {
    // 20 in the bag and 7 in the storage make 27, which is two whole tens: the slider ends at 2
    // and starts at 1.
    Bag(kToken + 3, 20);
    Stored(kToken + 3, 7);
    Open(3);
    goddess->ClickUpgradeTokenOn(true);
    ASSERT_TRUE(goddess->upgradeTokenPanelOn);
    rt::Slider* slider = goddess->upgradeTokenSlider.get();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maxValue(), 2.0f);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(Text("SelectTokenPanel/UpgradeTokenPanel/Popup/Slider/MaxTx"), "2");
    // Moving the slider must by itself update both the chosen number and the label, as no other
    // call is made.
    slider->setValue(2.0f);
    EXPECT_EQ(goddess->changeTargetTokenNum, 2);
    EXPECT_EQ(Text("SelectTokenPanel/UpgradeTokenPanel/Popup/Slider/NowTx"), "2");
    const std::string info = Text("SelectTokenPanel/UpgradeTokenPanel/Popup/Text_Info");
    // Two upgrades cost 2 x 10 tokens, and the text has to name that 20 with no placeholder left.
    EXPECT_NE(info.find("20"), std::string::npos) << info;
    EXPECT_EQ(info.find("{"), std::string::npos) << info;
    goddess->ChangeUpgradeTokenOkButton();
    // 27 - 20 = 7 remain, and the two upgraded tokens arrive in the bag as the next difficulty.
    EXPECT_EQ(Total(kToken + 3), 7);
    EXPECT_EQ(InBag(kToken + 4), 2);
    EXPECT_EQ(LastToast(), Say("GoddessUI", "ExchangeSuccess"));
    EXPECT_FALSE(goddess->selectTokenOn);
    EXPECT_FALSE(goddess->upgradeTokenPanelOn);
}

// Two refusals at different points: difficulty 8 is turned away when the upgrade panel would open,
// a shortage only when the upgrade is confirmed.
TEST_F(GoddessTokens, UpgradeRefusals) {
    Bag(kToken + 8, 30);
    Open(8);
    goddess->ClickUpgradeTokenOn(true);
    EXPECT_FALSE(goddess->upgradeTokenPanelOn) << "difficulty 8 does not upgrade";
    goddess->CloseSelectTokenPanel();

    Bag(kToken + 2, 12);
    goddess->SetSelectTokenPanel(2);
    goddess->ClickUpgradeTokenOn(true);
    ASSERT_TRUE(goddess->upgradeTokenPanelOn);
    // 12 tokens were enough to open the panel; spending 5 leaves 7, so the confirm button has to
    // count again instead of relying on the number at opening.
    ASSERT_TRUE(W().bag->UseMaterialItem(kToken + 2, 5));
    goddess->ChangeUpgradeTokenOkButton();
    EXPECT_EQ(LastToast(), Say("Inventory", "NotEnoughMaterial")) << "fewer than ten left";
    // A refused upgrade takes nothing and gives nothing.
    EXPECT_EQ(InBag(kToken + 2), 7);
    EXPECT_EQ(InBag(kToken + 3), 0);
}

}  // namespace
}  // namespace game::test
