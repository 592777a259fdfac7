// The blacksmith's upgrade panel on a player fixture: the step's refusals (each toasts and pays
// nothing), its payment order and what a refused payment gives back, the hold's real-time waits,
// the selection across a step that empties a stone stack, the grid's worn-first order, stars and
// tabs, the stable sorts, the stone badge, the texts, and a drawn frame of the open panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/main_scene_fixture.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/painter.h"
#include "platform/text/localization.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/body_test_world.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "screens/upgrade_item_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"
#include "support/source_dir.h"

namespace game {
namespace {

using Cost = UpgradeItemUI::UpgradeCost;
using UiSound = SoundEffectManager::UiSound;

// Plain ids for the panel's items. The refusal and payment cases use the sword at levels from 1 to
// 750, and the tab test adds 210000 and 220000 beside these.
constexpr int kItemUiSword = 100000;    // rarity 0
constexpr int kArmor = 200000;
constexpr int kItemUiRing = 300000;
constexpr int kStone = UpgradeItemUI::kReinforceStoneItem;

// The panel with the costs answered by the test, its payments recorded in order, and any one of
// them (or the level step) refused on request.
class FixtureUpgradeUI : public UpgradeItemUI {
public:
    // The default price: 100 gold, with -1 for zirl and stones, which means no charge of that
    // kind. The hold test makes nine steps at this price while holding 0 zirl and no stones.
    Cost answer{rt::BigInt{100}, -1, -1, true};
    // Compared by text with the name an override hands to Record, so one kind can be refused per
    // run.
    std::string refuse;  // "gold", "zirl", "stones" or "step"
    // Names in the order the hooks were reached. A refused hook is listed too, because Record adds
    // the name before it decides.
    std::vector<std::string> calls;
    // The realClock reading at each entry into ApplyStep, taken even when the step is then
    // refused.
    std::vector<double> stepTimes;

protected:
    // The price does not depend on the item's level, so repeated steps cost the same and a test
    // can count them: 900 gold at 100 a step is nine steps. Without an item the result is a
    // default Cost, the same value the "no gold price" case uses.
    Cost CostOf(const ItemInfo* item) const override { return item ? answer : Cost{}; }
    // The && matters in these overrides: on a refusal the base payment never runs, so the refused
    // call itself takes nothing. When it is not refused, the real payment runs and its own result
    // is passed on.
    bool PayGold(PlayerInfo& p, const rt::BigInt& g) override { return Record("gold") && UpgradeItemUI::PayGold(p, g); }
    bool PayZirl(PlayerInfo& p, int z) override { return Record("zirl") && UpgradeItemUI::PayZirl(p, z); }
    bool PayStones(InventoryManager& b, int s) override { return Record("stones") && UpgradeItemUI::PayStones(b, s); }
    bool ApplyStep(ItemInfo& item, int level) override {
        // The time is noted before Record can refuse. The clock is tested first because it may not
        // be set, and then 0.0 is stored.
        stepTimes.push_back(realClock ? realClock() : 0.0);
        return Record("step") && UpgradeItemUI::ApplyStep(item, level);
    }

private:
    // Logs the hook's name and answers whether it may go on. Logging first is what lets the late
    // refusal table expect the refused name at the end of its list.
    bool Record(const char* what) {
        calls.emplace_back(what);
        return refuse != what;
    }
};

// A player world with the panel, a bag, toasts and music, starting with nothing worn or carried.
// The clock lambda keeps a pointer to this object, so it must stay where it was built and not be
// copied or moved.
class UpgradeWorld {
public:
    UpgradeWorld() {
        // The language is chosen before the world is built, so text looked up while building and
        // text compared later come from the same locale.
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        w.Build([this](test::BodyWorld& b) {
            popup = b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<StorageManager>();
            bag = b.gameManager->addComponent<InventoryManager>();
            music = b.scene.createObject("BgmManager")->addComponent<BackgroundMusicManager>();
            ui = b.gameManager->addComponent<FixtureUpgradeUI>();
        });
        // The panel's real clock is a plain number that only the test changes. Running frames does
        // not advance it, so a test sets `now` first and then runs a frame to let the panel see
        // the new time.
        ui->realClock = [this] { return now; };
        music->SetBGM(0);  // a track plays, so that a pause shows on the source
        // The item list and its count are separate values and have to be reset together. Carry and
        // CarryStones keep them in step afterwards.
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
        // A new game's starting equipment is taken off: each test wears what it needs.
        for (auto& preset : w.equipment->equipItemInfos) preset.clear();
    }

    // SettingItem takes level, id and count in that order. Gear passes a count of 0 here, while
    // CarryStones passes level 0 and its number of stones.
    std::shared_ptr<ItemInfo> Item(int id, int level) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(level, id, 0);
        return e;
    }
    // Appends to the preset now in use without looking for an earlier item in that slot, so wear a
    // slot once per test. The returned pointer is the worn object itself, which lets a test read
    // its level after a step.
    std::shared_ptr<ItemInfo> Wear(int slot, int id, int level = 1) {
        auto e = Item(id, level);
        w.equipment->equipItemInfos[static_cast<std::size_t>(w.equipment->nowPresetNum)].emplace_back(e, slot);
        return e;
    }
    // Items go to the end of the bag, so the order of calls fixes their index. The stone stack
    // test depends on this: stones first give index 0, the sword then gets index 1.
    std::shared_ptr<ItemInfo> Carry(int id, int level = 1) {
        auto e = Item(id, level);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
        return e;
    }
    // Puts all n stones in one bag entry, so paying exactly n empties a single stack.
    void CarryStones(int n) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(0, kStone, n);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
    // Overwrites both amounts rather than adding to them. It does not tell the panel, so with the
    // panel already open a test must ask for a refresh before it reads a changed cell.
    void Hold(std::int64_t gold, int zirl) {
        w.player->haveGolds = rt::BigInt{gold};
        w.player->haveZirls = zirl;
    }
    // Opens the panel and selects the cell of `item`.
    void OpenAndSelect(const ItemInfo* item) {
        ui->SetUpgradeItemPanel(true);
        w.Frames(1);
        // An ASSERT leaves only this helper, not the test that called it. If the selection fails,
        // the failure is recorded and the calling test still runs on.
        ASSERT_TRUE(ui->SelectItem(item));
    }
    std::string LastToast() const { return popup->shownMessages.empty() ? "" : popup->shownMessages.back().text; }
    int Toasts() const { return static_cast<int>(popup->shownMessages.size()); }
    static std::string Text(const char* table, const char* key) { return LocalizationManager::GetLocalizedString(table, key); }
    int Played(UiSound s) const { return w.sounds->Played(s); }
    // Paths are relative to the panel's root. The slash is added only when the path has a first
    // character, so an empty path finds the root itself. Inactive objects are found too, which
    // allows checks on a closed panel.
    rt::GameObject* Find(const char* path) {
        const std::string p = std::string(UpgradeItemUI::kPanelPath) + (*path ? std::string("/") + path : "");
        return w.scene.findIncludingInactive(p);
    }
    std::string TextOf(const char* path) {
        rt::GameObject* go = Find(path);
        rt::Text* t = go ? go->getComponent<rt::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Looks at the whole chain of parents: a child that is switched on under a closed panel counts
    // as not shown. A path that finds nothing gives false as well.
    bool Shown(const char* path) {
        rt::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }

    // Owns the scene that the pointers below point into, so they are good only as long as this
    // member lives.
    test::BodyWorld w;
    MessagePopupUI* popup = nullptr;
    InventoryManager* bag = nullptr;
    BackgroundMusicManager* music = nullptr;
    FixtureUpgradeUI* ui = nullptr;
    double now = 0.0;
};

// ---------------------------------------------------------------- the step's refusals

struct RefusalCase {
    const char* name;
    int level;
    // Written to the "HighLevel" preference, from which the level ceiling follows: an item at
    // level 13 with 10 here is sent to the towers.
    int highLevel;
    Cost cost;
    std::int64_t gold;
    int zirl;
    int stones;
    // The text table and key of the toast the refusal must show.
    const char* table;
    const char* key;
};

class UpgradeStepRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UpgradeStepRefusal, ToastsAndPaysNothing) {
    const RefusalCase& c = GetParam();
    UpgradeWorld u;
    rt::SecurePrefs::setInt("HighLevel", c.highLevel);
    // A case with 0 stones carries no stack at all, rather than a stack with a count of 0.
    if (c.stones > 0) u.CarryStones(c.stones);
    const auto sword = u.Wear(1, kItemUiSword, c.level);
    u.ui->answer = c.cost;
    u.Hold(c.gold, c.zirl);
    u.OpenAndSelect(sword.get());
    const int levelBefore = sword->GetItemLevel();

    EXPECT_FALSE(u.ui->TryUpgradeOnce());
    const std::string told = u.Text(c.table, c.key);
    // The tower hint has its TARGET0 placeholder replaced by a tower name, so only the text before
    // it can be compared. Texts without the placeholder are compared in full, since find then
    // gives npos and substr keeps everything. rfind from position 0 makes this a test of how the
    // toast begins.
    EXPECT_EQ(u.LastToast().rfind(told.substr(0, told.find("TARGET0")), 0), 0u) << u.LastToast();
    // No payment hook may even be reached, which shows that the checks run before the first
    // payment. In "zirl short after gold" the 100 gold would cover the price, yet it stays
    // untouched because 9 zirl is below 10.
    EXPECT_TRUE(u.ui->calls.empty()) << "paid: " << u.ui->calls.size();
    EXPECT_EQ(u.w.player->GetHaveGolds(), rt::BigInt{c.gold});
    EXPECT_EQ(u.w.player->GetHaveZirls(), c.zirl);
    EXPECT_EQ(u.bag->GetItemNumFromInventoryAndStorage(kStone), c.stones);
    EXPECT_EQ(sword->GetItemLevel(), levelBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeStepRefusal,
    ::testing::Values(
        RefusalCase{"gold short", 1, 0, {rt::BigInt{100}, -1, -1, true}, 99, 0, 0, "Inventory", "NotEnoughGold"},
        RefusalCase{"zirl short after gold", 1, 0, {rt::BigInt{100}, 10, -1, true}, 100, 9, 0, "Inventory", "NotEnoughGem"},
        RefusalCase{"stones short in the band", 250, 0, {rt::BigInt{100}, 1000, 5, true}, 100, 1000, 4, "Inventory",
                    "NotEnoughMaterial"},
        RefusalCase{"gold short is told before stones", 250, 0, {rt::BigInt{100}, 1000, 5, true}, 10, 1000, 0,
                    "Inventory", "NotEnoughGold"},
        RefusalCase{"no gold price", 1, 0, {}, 1000, 1000, 0, "UpgradeUI", "UpgradeImppossible"},
        RefusalCase{"over the ceiling early", 13, 10, {rt::BigInt{100}, -1, -1, true}, 1000, 0, 0, "UpgradeUI",
                    "UpgradePossibleTower"},
        RefusalCase{"over the ceiling in difficulty two", 190, 180, {rt::BigInt{100}, -1, -1, true}, 1000, 0, 0,
                    "UpgradeUI", "UpgradePossibleTower"},
        RefusalCase{"the top level", 750, 400, {rt::BigInt{100}, 1000, 880, true}, 1000, 1000, 900, "UpgradeUI",
                    "UpgradeMax"}),
    test_support::CaseName{});

// With the sword at level 13 and HighLevel at 10, the toast must hold the full name of the tower
// that matches item level 12, and the placeholder must be gone.
TEST(UpgradeStep, TheTowerHintNamesTheReferenceTower) {
    UpgradeWorld u;
    rt::SecurePrefs::setInt("HighLevel", 10);
    const auto sword = u.Wear(1, kItemUiSword, 13);
    u.Hold(1000, 0);
    u.OpenAndSelect(sword.get());
    EXPECT_FALSE(u.ui->TryUpgradeOnce());
    const StageManager::Tower at = StageManager::GetTowerTypeWithItemLevel(12);
    EXPECT_NE(u.LastToast().find(u.w.stage->TowerFullName(at.type, at.floor, at.difficult, 0)), std::string::npos)
        << u.LastToast();
    EXPECT_EQ(u.LastToast().find("TARGET0"), std::string::npos);
}

TEST(UpgradeStep, NothingSelectedPlaysTheErrorSoundAndShowsACostOfZero) {
    UpgradeWorld u;
    u.ui->SetUpgradeItemPanel(true);
    u.w.Frames(1);
    // Counts are taken after the panel is open, so whatever sounds or toasts came with opening are
    // left out of the comparison.
    const int errors = u.Played(UiSound::Error);
    const int toasts = u.Toasts();
    EXPECT_FALSE(u.ui->TryUpgradeOnce());
    EXPECT_EQ(u.Played(UiSound::Error), errors + 1);
    // An empty selection is answered by sound alone, unlike the refusals in the table above, which
    // end in a toast.
    EXPECT_EQ(u.Toasts(), toasts);
    EXPECT_EQ(u.TextOf("PopupUpgradeItem/Panel/UpgradeItemBt/CostBar0/Text"), "0");
    EXPECT_FALSE(u.Shown("PopupUpgradeItem/Panel/UpgradeItemBt/CostBar1"));
    EXPECT_FALSE(u.Shown("PopupUpgradeItem/Panel/OriginalScrollRect/Content/Option0"));
}

// Follows one paid step at level 250: gold 1000 - 300 = 700, zirl 100 - 40 = 60, stones 10 - 3 =
// 7, level 251. The real payments run here, since nothing is refused.
TEST(UpgradeStep, PaysGoldZirlStonesThenRaisesTheItem) {
    UpgradeWorld u;
    u.CarryStones(10);
    const auto sword = u.Carry(kItemUiSword, 250);
    u.ui->answer = {rt::BigInt{300}, 40, 3, true};
    u.Hold(1000, 100);
    u.OpenAndSelect(sword.get());
    // The counter is shared by the whole process and may already have been raised by another test,
    // so only its growth by one is checked.
    const int completed = NpcChatterSignals::upgradeCompletedCount;
    const int upgradeSounds = u.Played(UiSound::UpgradeWeapon);

    EXPECT_TRUE(u.ui->TryUpgradeOnce());
    EXPECT_EQ(u.ui->calls, (std::vector<std::string>{"gold", "zirl", "stones", "step"}));
    EXPECT_EQ(sword->GetItemLevel(), 251);
    EXPECT_EQ(u.w.player->GetHaveGolds(), rt::BigInt{700});
    EXPECT_EQ(u.w.player->GetHaveZirls(), 60);
    EXPECT_EQ(u.bag->GetItemNumFromInventoryAndStorage(kStone), 7);
    EXPECT_EQ(u.LastToast(), u.Text("UpgradeUI", "UpgradeOk"));
    EXPECT_EQ(u.popup->shownMessages.back().type, 1);
    EXPECT_EQ(NpcChatterSignals::upgradeCompletedCount, completed + 1);
    EXPECT_EQ(u.Played(UiSound::UpgradeWeapon), upgradeSounds + 1);
    // No frame runs between the step and this read, so the step itself has to refresh the zirl
    // display.
    EXPECT_EQ(u.TextOf("PopupUpgradeItem/Panel/Status/StatusZirl/Text"), "60");
}

struct LateRefusalCase {
    const char* name;
    const char* refuse;
    // The hooks reached, in order, with the refused one last.
    std::vector<std::string> calls;
    const char* key;
};

class UpgradeStepLateRefusal : public ::testing::TestWithParam<LateRefusalCase> {};

// A payment or the step refused after every check passed: what was taken comes back, and the
// gold given back is not counted as gold earned.
TEST_P(UpgradeStepLateRefusal, GivesBackWhatWasPaid) {
    const LateRefusalCase& c = GetParam();
    UpgradeWorld u;
    u.CarryStones(10);
    const auto sword = u.Carry(kItemUiSword, 250);
    u.ui->answer = {rt::BigInt{300}, 40, 3, true};
    u.ui->refuse = c.refuse;
    u.Hold(1000, 100);
    u.OpenAndSelect(sword.get());
    const std::int64_t earned = rt::SecurePrefs::getLong("Tt_GoldEarnedTotal", 0);

    EXPECT_FALSE(u.ui->TryUpgradeOnce());
    // The list must stop at the refused name: later payments are not tried, and giving back does
    // not go through the payment hooks.
    EXPECT_EQ(u.ui->calls, c.calls);
    EXPECT_EQ(u.LastToast(), u.Text("UpgradeUI", c.key));
    EXPECT_EQ(u.w.player->GetHaveGolds(), rt::BigInt{1000});
    EXPECT_EQ(u.w.player->GetHaveZirls(), 100);
    // Counts bag and storage together, so it holds wherever returned stones land. When the level
    // step is refused, stones go from 10 to 7 and back to 10, gold from 1000 to 700 and back, zirl
    // from 100 to 60 and back.
    EXPECT_EQ(u.bag->GetItemNumFromInventoryAndStorage(kStone), 10);
    EXPECT_EQ(sword->GetItemLevel(), 250);
    EXPECT_EQ(rt::SecurePrefs::getLong("Tt_GoldEarnedTotal", 0), earned);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeStepLateRefusal,
    ::testing::Values(LateRefusalCase{"gold", "gold", {"gold"}, "UpgradeImppossible"},
                      LateRefusalCase{"zirl", "zirl", {"gold", "zirl"}, "UpgradeImppossible"},
                      LateRefusalCase{"stones", "stones", {"gold", "zirl", "stones"}, "UpgradeImppossible"},
                      LateRefusalCase{"the level step", "step", {"gold", "zirl", "stones", "step"}, "UpgradeFail"}),
    test_support::CaseName{});

// Paying the stones empties the stack in front of the item: the same item stays selected.
TEST(UpgradeStep, TheSelectionFollowsTheItemWhenAStoneStackEmpties) {
    UpgradeWorld u;
    u.CarryStones(3);
    const auto sword = u.Carry(kItemUiSword, 250);
    u.ui->answer = {rt::BigInt{300}, 40, 3, true};
    u.Hold(1000, 100);
    u.OpenAndSelect(sword.get());
    // The stones hold bag index 0 and the sword index 1, so its key is the base plus 1.
    ASSERT_EQ(u.ui->GetNowSelectItem(), UpgradeItemUI::kInventoryKeyBase + 1);

    ASSERT_TRUE(u.ui->TryUpgradeOnce());
    u.w.Frames(1);
    // The 3 stones paid were the whole stack, so its entry is gone and the sword has moved to
    // index 0. A selection kept by the old key would now point past the end of the bag.
    EXPECT_EQ(u.ui->GetNowSelectItem(), UpgradeItemUI::kInventoryKeyBase);
    EXPECT_EQ(u.ui->ItemOfKey(u.ui->GetNowSelectItem()), sword);
    EXPECT_EQ(u.TextOf("PopupUpgradeItem/Panel/OriginalItem/Text"), "Lv.251");
}

// ---------------------------------------------------------------- hold to repeat

TEST(UpgradeHold, StepsAtOnceThenAfterShrinkingRealWaitsUntilTheGoldRunsOut) {
    UpgradeWorld u;
    const auto sword = u.Wear(1, kItemUiSword, 1);
    rt::SecurePrefs::setInt("HighLevel", 400);  // no ceiling below the band for this walk
    u.ui->answer = {rt::BigInt{100}, -1, -1, true};
    u.Hold(900, 0);  // nine steps
    u.OpenAndSelect(sword.get());
    // Only toasts from the hold are looked at later. Successful steps toast as well, so the loop
    // below picks out the gold text.
    const int toasts = u.Toasts();

    u.ui->OnUpgradeButtonDown();
    // The limit of 400 frames, 4 seconds on the test's clock, ends the loop even if the hold never
    // stops by itself.
    for (int frame = 1; frame <= 400 && u.ui->isUpgrading; ++frame) {
        u.now = frame * 0.01;
        u.w.Frames(1);
    }
    // The tenth time is not compared: after nine payments of 100 the gold is 0, so the next try is
    // refused before ApplyStep and leaves no entry in stepTimes. The tolerance of 0.011 allows for
    // a step that lands one clock tick late.
    const std::vector<double> expected = {0.0, 0.6, 1.05, 1.45, 1.80, 2.10, 2.35, 2.55, 2.70, 2.80};
    ASSERT_EQ(u.ui->stepTimes.size(), 9u);
    for (std::size_t i = 0; i < u.ui->stepTimes.size(); ++i)
        EXPECT_NEAR(u.ui->stepTimes[i], expected[i], 0.011) << "step " << i;
    EXPECT_FALSE(u.ui->isUpgrading);
    int goldToasts = 0;
    for (std::size_t i = static_cast<std::size_t>(toasts); i < u.popup->shownMessages.size(); ++i)
        if (u.popup->shownMessages[i].text == u.Text("Inventory", "NotEnoughGold")) ++goldToasts;
    // Running out of gold ends the hold, so the refusal is told once and not again on later
    // frames.
    EXPECT_EQ(goldToasts, 1);
    EXPECT_EQ(sword->GetItemLevel(), 10);
}

TEST(UpgradeHold, ReleasingStopsTheRepetition) {
    UpgradeWorld u;
    rt::SecurePrefs::setInt("HighLevel", 400);
    const auto sword = u.Wear(1, kItemUiSword, 1);
    // Far more gold than the steps could use up here, so only the release can be what stops them.
    u.Hold(100000, 0);
    u.OpenAndSelect(sword.get());
    u.ui->OnUpgradeButtonDown();
    // Still inside the first wait of 0.6, so one step has been made when the button is released.
    // The jump to 5.0 then passes the time the next step would have been due.
    u.now = 0.3;
    u.w.Frames(1);
    u.ui->OnUpgradeButtonUp();
    u.now = 5.0;
    u.w.Frames(3);
    EXPECT_EQ(u.ui->stepTimes.size(), 1u);
    EXPECT_FALSE(u.ui->isUpgrading);
}

// ---------------------------------------------------------------- opening, grid and tabs

TEST(UpgradePanel, OpeningPausesAndClosingResumes) {
    UpgradeWorld u;
    // Another process-wide counter, so the test compares it with its value before opening.
    const int opened = NpcChatterSignals::interactionPanelOpenedCount;
    u.ui->SetUpgradeItemPanel(true);
    EXPECT_TRUE(u.ui->panelOn);
    // Opening stops scaled game time, which is why the hold has to measure its waits on the real
    // clock.
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(u.music->IsPaused());
    EXPECT_TRUE(u.Shown(""));
    EXPECT_EQ(NpcChatterSignals::interactionPanelOpenedCount, opened + 1);
    EXPECT_EQ(std::count(u.w.tutorial->receivedEvents.begin(), u.w.tutorial->receivedEvents.end(),
                         TutorialEvent::UpgradePanelOpened),
              1);
    u.ui->SetUpgradeItemPanel(false);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(u.music->IsPaused());
    EXPECT_FALSE(u.Shown(""));
}

TEST(UpgradePanel, WornItemsComeFirstInSlotOrderAndOnlyTheyCarryTheStar) {
    UpgradeWorld u;
    u.Carry(kItemUiSword);
    // Slots are worn in a mixed order, so a grid that merely kept the order of wearing would fail.
    // Slots 1, 2 and 9 get swords, the others armor.
    for (int slot : {10, 8, 7, 6, 5, 4, 3, 9, 2, 1}) u.Wear(slot, slot == 1 || slot == 2 || slot == 9 ? kItemUiSword : kArmor);
    u.Hold(1000, 0);
    u.ui->SetUpgradeItemPanel(true);
    u.w.Frames(1);
    const std::vector<int>& keys = u.ui->GetIconNum();
    ASSERT_EQ(keys.size(), 12u);
    // Slot 9 comes right after slot 2, and the remaining slots follow in number order. The eleven
    // slots 0 to 10 keep a cell even when empty; key 11 is the single bag item, behind them
    // although it was added first.
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 9, 3, 4, 5, 6, 7, 8, 10, 11}));
    const auto& cells = u.ui->GetInvenIconObjs();
    // Takes a position in the grid, not a key. The two agree at 0 to 2, 10 and 11, but position 3
    // holds key 9.
    auto star = [&](std::size_t p) { return rt::findComponent<rt::Text>(*cells[p], "Text")->text(); };
    EXPECT_NE(star(1).find("\xE2\x98\x85"), std::string::npos);
    EXPECT_EQ(star(11), "") << "the bag's items never carry the star";
    EXPECT_FALSE(cells[0]->activeSelf()) << "slot 0 holds nothing";

    // The price is 100, so with 10 gold the star must go: being worn is not enough, the step must
    // be affordable too. UpdateSingleItemIcon is called because Hold leaves the cells as they are.
    u.Hold(10, 0);  // no longer affordable
    u.ui->UpdateSingleItemIcon(1);
    EXPECT_EQ(star(1), "");
}

TEST(UpgradePanel, TabsShowTheirKindsAndReopeningShowsTabZero) {
    UpgradeWorld u;
    u.Wear(1, kItemUiSword);
    u.Wear(3, kArmor);
    u.Wear(4, 210000);
    u.Wear(6, kItemUiRing);
    u.Carry(220000);
    u.ui->SetUpgradeItemPanel(true);
    u.w.Frames(1);
    // Lists the equipment types of the visible cells in grid order. The item is used without a
    // null check, which relies on cells of empty slots being hidden.
    auto shownTypes = [&] {
        std::vector<int> out;
        const auto& cells = u.ui->GetInvenIconObjs();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] && cells[i]->activeSelf())
                out.push_back(static_cast<int>(u.ui->ItemOfKey(u.ui->GetIconNum()[i])->equipType));
        return out;
    };
    u.ui->SetInvenItemTypeView(2);
    // Tab 2 gathers three armor kinds: 200000 and 210000 are worn, 220000 comes from the bag and
    // so stands last.
    EXPECT_EQ(shownTypes(), (std::vector<int>{2, 3, 4}));
    u.ui->SetInvenItemTypeView(3);
    EXPECT_EQ(shownTypes(), (std::vector<int>{5}));
    u.ui->SetInvenItemTypeView(1);
    EXPECT_EQ(shownTypes(), (std::vector<int>{1}));
    u.ui->SetUpgradeItemPanel(false);
    u.ui->SetUpgradeItemPanel(true);
    u.w.Frames(1);
    // The panel was closed on tab 1; opening it again must forget that and show all five items.
    EXPECT_EQ(u.ui->GetInvenItemType(), 0);
    EXPECT_EQ(shownTypes().size(), 5u);
}

TEST(UpgradePanel, TheStoneBadgeCountsInventoryStones) {
    UpgradeWorld u;
    u.ui->SetUpgradeItemPanel(true);
    EXPECT_FALSE(u.Shown("PopupInventory/Panel/ReinforceStoneNum"));
    u.CarryStones(1234);
    // CarryStones writes straight into the bag, so the badge has to be refreshed by hand before it
    // can appear.
    u.ui->SetReinforceStoneNumObj();
    EXPECT_TRUE(u.Shown("PopupInventory/Panel/ReinforceStoneNum"));
    EXPECT_EQ(u.TextOf("PopupInventory/Panel/ReinforceStoneNum/Text"), "1,234");
}

struct BadgeCase {
    const char* name;
    int count;
    const char* text;
};
class UpgradeStoneBadge : public ::testing::TestWithParam<BadgeCase> {};
// The text is built from the count alone, so no world is needed. 99999 is the last count written
// exactly; from 100000 on the text stays at "99,999+".
TEST_P(UpgradeStoneBadge, Text) { EXPECT_EQ(UpgradeItemUI::StoneBadgeText(GetParam().count), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(Table, UpgradeStoneBadge,
                         ::testing::Values(BadgeCase{"one", 1, "1"}, BadgeCase{"grouped", 1234, "1,234"},
                                           BadgeCase{"the last plain count", 99999, "99,999"},
                                           BadgeCase{"over the cap", 100000, "99,999+"}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- stable sorts

struct SortCase {
    const char* name;
    // In the cases, 1 puts higher rarity first and then the lower equipment type; 2 puts the lower
    // equipment type first, then higher rarity, then the higher id; 0 leaves the records as they
    // were built. In "type ties" id 100001 therefore moves ahead of two records with 100000, which
    // keep their order 11, 12.
    int order;
    std::vector<UpgradeItemUI::ItemSortData> records;
    std::vector<int> keys;  // expected iconNum order
};
class UpgradeSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(UpgradeSort, TiesKeepTheBuildOrder) {
    // SortRecords works in place and the parameter is const, so a copy is sorted.
    std::vector<UpgradeItemUI::ItemSortData> records = GetParam().records;
    UpgradeItemUI::SortRecords(records, GetParam().order);
    std::vector<int> keys;
    for (const auto& r : records) keys.push_back(r.iconNum);
    EXPECT_EQ(keys, GetParam().keys);
}

// Records: originalIndex, key, rarity, item type, equipment type, id. The exchange sort of the
// inventory puts the first two of "rarity ties" in the order 2, 1 (it swaps the later higher
// rarity to the front and the tie behind it); the panel keeps 1 before 2.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeSort,
    ::testing::Values(
        SortCase{"rarity ties", 1, {{0, 1, 1, 3, 1, 101000}, {1, 2, 1, 3, 1, 101000}, {2, 3, 2, 3, 1, 102000}}, {3, 1, 2}},
        SortCase{"rarity then equipment type", 1,
                 {{0, 1, 0, 3, 5, 300000}, {1, 2, 0, 3, 2, 200000}, {2, 3, 1, 3, 7, 321000}}, {3, 2, 1}},
        SortCase{"type ties", 2,
                 {{0, 11, 0, 3, 1, 100000}, {1, 12, 0, 3, 1, 100000}, {2, 13, 0, 3, 1, 100001}, {3, 14, 0, 3, 2, 200000}},
                 {13, 11, 12, 14}},
        SortCase{"type rarity id", 2,
                 {{0, 11, 0, 3, 2, 200000}, {1, 12, 2, 3, 1, 102000}, {2, 13, 0, 3, 1, 100003}}, {12, 13, 11}},
        SortCase{"slot order leaves them", 0, {{0, 5, 0, 3, 4, 1}, {1, 4, 3, 3, 1, 2}}, {5, 4}}),
    test_support::CaseName{});

// ---------------------------------------------------------------- texts

TEST(UpgradeTexts, EveryKeyThePanelLooksUpHasNineLanguages) {
    // Keys must match the tables letter for letter, so their spelling here is the one the files
    // use.
    const std::vector<std::pair<const char*, std::vector<const char*>>> lookups = {
        {"UpgradeUI",
         {"UpgradeFail", "UpgradePossibleTower", "UpgradeMax", "UpgradeImppossible", "UpgradeOk", "UpgradeButton"}},
        {"Inventory",
         {"NotEnoughGold", "NotEnoughGem", "NotEnoughMaterial", "GetOrder", "RarityOrder", "TypeOrder", "AllItem"}},
    };
    const std::vector<const char*> locales = {"ko", "en", "ja", "zh-Hans", "zh-Hant", "vi", "ru", "fr", "es"};
    for (const auto& [table, keys] : lookups) {
        // Reads the table files directly instead of asking the localization code, so a gap in one
        // language shows up as a gap in the file.
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/text/" + table + ".json");
        ASSERT_TRUE(in) << table;
        const nlohmann::json j = nlohmann::json::parse(in);
        for (const char* key : keys)
            for (const char* locale : locales) {
                // Must come before the lookup: indexing a const json object with a key it lacks is
                // not allowed. The && in the next check guards the locale lookup in the same way.
                ASSERT_TRUE(j.contains(key)) << table << "/" << key;
                EXPECT_TRUE(j[key].contains(locale) && !j[key][locale].get<std::string>().empty())
                    << table << "/" << key << "/" << locale;
            }
    }
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/text/UpgradeUI.json");
    // The tower hint needs its placeholder in all nine languages, or the tower's name would have
    // nowhere to go.
    const nlohmann::json j = nlohmann::json::parse(in);
    for (const char* locale : locales)
        EXPECT_NE(j["UpgradePossibleTower"][locale].get<std::string>().find("TARGET0"), std::string::npos) << locale;
}

// ---------------------------------------------------------------- a drawn frame

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Draws the game's main scene at 1280 by 720 and reads the pixels back, with the panel's own costs
// rather than the fixture class above.
class UpgradePanelFrame : public test_support::MainSceneFixture {
protected:
    UpgradePanelFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = true, .warmUpFrames = 3, .readsPixels = true}) {}
    // UI positions count y from the bottom, while the pixel rows start at the top, so y is
    // flipped: 0 reads row 719. Points off the screen are clamped and read the nearest edge pixel.
    rt::Color At(const std::vector<std::uint32_t>& px, float x, float yFromBottom) const {
        const int ix = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        const int iy = std::clamp(kHeight - 1 - static_cast<int>(yFromBottom), 0, kHeight - 1);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    // Allows just under 0.03 per channel, about 7 steps of 255, and ignores alpha.
    static bool Near(rt::Color a, rt::Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }
    // A path that finds nothing gives an empty rectangle, for which Share returns 0.
    rt::Rect Screen(const std::string& path) {
        rt::GameObject* go = scene.findIncludingInactive(std::string(UpgradeItemUI::kPanelPath) + "/" + path);
        return go ? rt::rectOf(*go)->screenRect() : rt::Rect{};
    }
    // The share of the rectangle's pixels in colour c.
    float Share(const std::vector<std::uint32_t>& px, const rt::Rect& r, rt::Color c) {
        int hit = 0;
        int all = 0;
        // Samples every second pixel, starting one pixel inside the edge: a 10 by 10 rectangle at
        // the origin is read at 1, 3, 5 and 7 on both axes, 16 samples. The inner loop's step also
        // counts them.
        for (float x = r.x + 1.0f; x < r.x + r.width - 1.0f; x += 2.0f)
            for (float y = r.y + 1.0f; y < r.y + r.height - 1.0f; y += 2.0f, ++all)
                if (Near(At(px, x, y), c)) ++hit;
        // A rectangle too small for a single sample gives 0 instead of a division by zero.
        return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.0f;
    }
};

TEST_F(UpgradePanelFrame, ThePreviewColumnsAndTheCostRowAreDrawn) {
    UpgradeItemUI* ui = rt::findComponent<UpgradeItemUI>(scene, "GameManager");
    ASSERT_TRUE(ui);
    ui->SetUpgradeItemPanel(true);
    // The panel has to be drawn before the pixels are read; frames are still drawn while the open
    // panel holds the time scale at 0.
    runner.frames(2);
    const std::vector<std::uint32_t> px = painter->readPixels();
    const rt::Rect original = Screen("PopupUpgradeItem/Panel/OriginalScrollRect");
    const rt::Rect upgraded = Screen("PopupUpgradeItem/Panel/UpgradeScrollRect");
    const rt::Rect cost = Screen("PopupUpgradeItem/Panel/UpgradeItemBt/CostBar0");
    // Stops the test if the column was not found or has no real width, before its colours are
    // judged.
    ASSERT_GT(original.width, 200.0f);
    EXPECT_GT(original.x + original.width, kWidth / 2.0f) << "the preview side is the right half";
    EXPECT_LT(original.x + original.width, upgraded.x) << "the columns stand side by side";
    EXPECT_GT(Share(px, original, rt::Color::rgb8(40, 43, 64)), 0.8f);
    EXPECT_GT(Share(px, upgraded, rt::Color::rgb8(40, 43, 64)), 0.8f);
    EXPECT_GT(Share(px, cost, rt::Color::rgb8(22, 24, 36)), 0.4f) << "the bar's plate behind its text";
    // The two bounds work together: over 0.4 shows that the plate was drawn, under 0.99 that
    // something was drawn on top of it.
    EXPECT_LT(Share(px, cost, rt::Color::rgb8(22, 24, 36)), 0.99f) << "the bar's icon and its cost";
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace game
