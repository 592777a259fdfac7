// The detail popup's grade reset panel and jewel popup: reroll prices and refusals, the Legend
// warning, the reroll's payment, the six jewels on copies with their refusals, a jewel spent only
// on a change that is put in place, keep or reject, the 50-to-1 exchange and the scroll to the
// changed row.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/text/localization.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/body_test_world.h"
#include "player/change_long_to_short_string.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::BodyWorld;
using Opt = ItemInfo::ItemOption;
using Ui = SoundEffectManager::UiSound;
using Refusal = InventoryUI::JewelRefusal;

// The cases lean on what these ids stand for: the rare armour refuses Potential and Fate, the
// unique one passes the rarity check of the jewels tried on it, and the Legend one refuses
// Evolution. Swapping an id changes what the tables below prove.
constexpr int kRareArmor = 201000;
constexpr int kUniqueArmor = 202000;
constexpr int kLegendArmor = 203000;
// Used where option 0 must be a skill; the armours are used where three ordinary basic options are
// needed.
constexpr int kUniqueSword = 102000;
// Jewel n has the id kJewel + n, with n from 0 to 5. The tables number them 0 Potential, 1 Chaos,
// 2 Fate, 3 Evolution, 4 Abyss and 5 Chance.
constexpr int kJewel = InventoryUI::kFirstJewel;

// A bag whose in-place replacement can be refused (an entry gone by the time of the change).
class ReplaceBag : public InventoryManager {
public:
    // A refusal leaves the bag untouched, reports index -1 and drops the replacement. With the
    // flag off the call goes on to the real bag, so the other tests run the real replacement.
    bool TryReplaceItemInfo(const ItemInfo* expected, Entry replacement, int& index) override {
        if (refuseReplace) {
            index = -1;
            return false;
        }
        return InventoryManager::TryReplaceItemInfo(expected, std::move(replacement), index);
    }
    // Off by default so that setting up a bag works as usual; a test turns it on just before the
    // step that has to fail.
    bool refuseReplace = false;
};

// The player's body scene with the inventory tab open, the detail popup with its grade panel
// and jewel popup, the real bag, storage and equipment, and the shops. Texts are English.
class JewelWorld {
public:
    JewelWorld() {
        // The language is chosen before any panel is built, because the tests compare shown texts
        // with English literals and with table lookups made later through En.
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        // The lambda adds the managers, the shops and the popup while the world is being built;
        // the equipment panel and the opening of the tab follow once Build has returned.
        w.Build([this](BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<NotifyManager>();
            b.gameManager->addComponent<QuestManager>();
            storage = b.gameManager->addComponent<StorageManager>();
            bag = b.gameManager->addComponent<ReplaceBag>();
            menu = b.gameManager->addComponent<MainCenterUI>();
            b.gameManager->addComponent<ShopUI>();
            b.gameManager->addComponent<DarkShopUI>();
            b.gameManager->addComponent<EventShopUI>();
            b.gameManager->addComponent<StorageUI>();
            BuildMainCenterMenu(*b.canvas);
            rt::GameObject* overlay = rt::ui::createObject(b.scene, "Canvas2");
            BuildItemDetailPopup(*overlay);
        });
        inventory = w.gameManager->getComponent<InventoryUI>();
        InventoryUI::BuildEquipmentPanel(*w.canvas);
        // The reference is set by hand after the panel is built. The lookup includes inactive
        // objects, so it works while the panel is still hidden.
        inventory->equipTf = rt::Ref<rt::GameObject>(w.scene.findIncludingInactive(InventoryUI::kEquipPanelPath));
        menu->SetOptionPanelOn(true);
        inventory->SetInventoryPanel(true);
        Settle();
    }

    // The icon grid is built over several frames. This runs frames until it reports that it is
    // done, 20 at most, and reports no failure if it is still building by then.
    void Settle() {
        for (int i = 0; i < 20 && inventory->GetInvenGrid().Building(); ++i) w.Frames(1);
    }
    // Pushes the entry straight into the bag's list, so the test holds the very object the bag
    // holds and can edit it. The count has to be kept in step by hand, and nothing is saved here.
    // Once a jewel has replaced the entry this pointer may be the old item, so read Shown()
    // instead.
    std::shared_ptr<ItemInfo> Put(int id, int count = 0) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(100, id, count);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
        return e;
    }
    // Goes through the bag's own GetItem, unlike Put. A failed ASSERT leaves only this helper; the
    // calling test carries on.
    void PutJewels(int n, int count) {
        ItemInfo j;
        j.SettingItem(1, kJewel + n, count);
        ASSERT_TRUE(bag->GetItem(j, false));
    }
    void StoreJewels(int n, int count) {
        ItemInfo j;
        j.SettingItem(1, kJewel + n, count);
        // GetItem fills the storage page selected at the time, so page 2 is chosen for the deposit
        // and page 0 selected again afterwards.
        storage->ChangeNowSelectedStorageNum(2);
        ASSERT_TRUE(storage->GetItem(j));
        storage->ChangeNowSelectedStorageNum(0);
    }
    // Counts bag and storage together; tests that care which of the two paid ask the bag alone
    // with GetItemAmountNum.
    int Held(int id) const { return bag->GetItemNumFromInventoryAndStorage(id); }
    // Selects the bag entry and opens its detail popup, as a touch on its cell does.
    void Show(const std::shared_ptr<ItemInfo>& entry) {
        inventory->SettingInventoryIconObjects();
        Settle();
        const int index = bag->GetItemInfoIndex(entry.get());
        // The grid shows entries in its own order, and TouchIcon wants the cell, not the bag
        // index. With an order of {2, 0, 1} and an entry at bag index 0, the cell found is 1.
        const auto& order = inventory->GetIconNum();
        const auto at = std::find(order.begin(), order.end(), index);
        ASSERT_NE(at, order.end());
        inventory->TouchIcon(static_cast<int>(at - order.begin()));
    }
    // Looks the entry up again on each call, so it gives the item now in the bag even after a
    // jewel has put a new one in its place.
    std::shared_ptr<ItemInfo> Shown() const { return bag->GetItemInfo(inventory->nowSelectItem); }
    // Paths are relative to the detail popup's root, and hidden parts are found too. The result is
    // null if there is no such part.
    rt::GameObject* Part(const std::string& path) const {
        return w.scene.findIncludingInactive(std::string(InventoryUI::kDetailPopupPath) + "/" + path);
    }
    // Reads only the part's own active flag, so a part under a hidden parent still counts as
    // visible. A path that does not exist counts as hidden.
    bool Visible(const std::string& path) const {
        rt::GameObject* go = Part(path);
        return go && go->activeSelf();
    }
    std::string TextOf(const std::string& path) const {
        rt::GameObject* go = Part(path);
        const rt::Text* t = go ? go->getComponent<rt::Text>() : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    // Called right before the action under test, so that sounds and messages from opening the
    // popups are not counted. The message list itself is kept; only the position from which Toasts
    // reads moves.
    void Forget() {
        w.sounds->uiPlayed = {};
        toastsBefore = Messages().size();
    }
    int Played(Ui s) const { return w.sounds->Played(s); }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (std::size_t i = toastsBefore; i < Messages().size(); ++i) out.push_back(Messages()[i].text);
        return out;
    }
    const std::vector<MessagePopupUI::ShownMessage>& Messages() const {
        return w.gameManager->getComponent<MessagePopupUI>()->shownMessages;
    }
    static std::string En(const char* table, const char* key) { return rt::Localization::get(table, key); }
    // Despite their names, these two calls give the player money.
    void Pay(std::int64_t gold, std::int32_t zirl) {
        w.player->GetGolds(rt::BigInt(gold));
        w.player->GetZirls(zirl);
    }

    BodyWorld w;
    // These pointers own nothing. The constructor fills them, some inside the Build lambda and
    // inventory only after Build has returned.
    InventoryUI* inventory = nullptr;
    ReplaceBag* bag = nullptr;
    StorageManager* storage = nullptr;
    MainCenterUI* menu = nullptr;
    std::size_t toastsBefore = 0;
};

// Every basic grade of an item set to `grade` (values as they are): a redraw then always differs.
void SetGrades(ItemInfo& item, int grade) {
    for (auto& g : *item.itemOptionGrades) g = grade;
}

// A plus option of kind Defence at grade 3: the scripted draws give kind Attack at grade 0.
void GivePlus(ItemInfo& item, int count) {
    for (int i = 0; i < count; ++i) {
        // A success raises plusOptionNum, so the option just added sits at plusOptionNum - 1; its
        // kind and grade are then overwritten while its value stays as drawn. Starting from none,
        // the second call writes index 1.
        ASSERT_GT(item.SetPlusOptionOne(), 0);
        (*item.plusOptions)[static_cast<std::size_t>(item.plusOptionNum - 1)] = Opt::Defence;
        (*item.plusOptionGrades)[static_cast<std::size_t>(item.plusOptionNum - 1)] = 3;
    }
}

// ---------------------------------------------------------------- grade draws and scrolls

TEST(GradeRerollDraw, TheEdgesOfEachGradeBand) {
    // Each pair of neighbours fixes one border: 234 still gives grade 0 and 235 gives grade 1.
    // Grade 5, the Legend grade, holds only the 15 values from 835 to 849 and lies below the band
    // of grade 4, so the grades do not rise steadily with the draw.
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {234, 0}, {235, 1}, {434, 1}, {435, 2}, {634, 2},
                                                    {635, 3}, {834, 3}, {835, 5}, {849, 5}, {850, 4}, {999, 4}};
    for (const auto& [draw, grade] : cases) EXPECT_EQ(ItemInfo::GradeFromRerollDraw(draw), grade) << "draw " << draw;
}

TEST(JewelScrollTargets, SixOptionsWithAChangeAtRowFiveScrollOneRow) {
    struct Case {
        int opNum, row, jewel;
        InventoryUI::JewelScroll want;
    };
    // The first number is the before list, the second the after list. The wanted offsets fit 70
    // for each row past row 4: row 5 gives 70, row 7 gives 210 and row 4 gives 0.
    const Case cases[] = {
        {6, 5, 1, {70.0f, 70.0f}},   // a changed plus option: both lists one row down
        {6, 5, 0, {0.0f, 70.0f}},    // Potential added the row: the before list has one less
        {8, 7, 4, {210.0f, 210.0f}},
        {4, 3, 1, {0.0f, 0.0f}},     // fewer than five rows
        {6, 4, 2, {0.0f, 0.0f}},     // the change is in view
    };
    for (const Case& c : cases)
        EXPECT_EQ(InventoryUI::JewelScrollTargets(c.opNum, c.row, c.jewel), c.want)
            << c.opNum << " rows, change at " << c.row << ", jewel " << c.jewel;
}

TEST(JewelCopy, TheIndependentCopyIsDeepAndEqual) {
    ItemInfo item;
    item.SettingItem(100, kUniqueArmor, 0);
    GivePlus(item, 1);
    ItemInfo copy = InventoryUI::IndependentCopy(item);
    EXPECT_EQ(copy, item);
    (*copy.plusOptionValues)[0] += 5;
    // Equality alone would also hold for a copy that shared its option lists with the source.
    // Changing a value in the copy and finding the source unchanged shows that the lists are
    // separate.
    EXPECT_NE((*copy.plusOptionValues)[0], (*item.plusOptionValues)[0]);
}

// ---------------------------------------------------------------- grade reroll

class GradeReroll : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so locks, money and bag contents do not
    // carry over.
    JewelWorld j;
};

TEST_F(GradeReroll, EachLockRaisesThePriceAndThePanelFollowsAtOnce) {
    auto armor = j.Put(kUniqueArmor);
    j.Show(armor);
    j.inventory->ChangeGradeThisItem();
    ASSERT_TRUE(j.inventory->itemGradeResetPopupOn);
    ASSERT_TRUE(j.Visible("ResetGradePanel"));
    // The expected text is a tenth of the item's gold cost times m, cut to a whole number and then
    // shortened for display. For a cost of 1000 and one lock, m is 2 and the price 200.
    const auto gold = [&](int m) {
        return ChangeLongToShortString::GetString(
            static_cast<std::int64_t>(static_cast<double>(armor->GetCostGold(0)) * 0.1 * m));
    };
    const std::string cost0 = "ResetGradePanel/Popup/ResetItem/CostBar0/Text";
    const std::string cost1 = "ResetGradePanel/Popup/ResetItem/CostBar1/Text";
    // The first pass checks the price without locks; the next two lock options 1 and 2 and leave
    // option 0 open. No frame runs between the lock and the reads, so the labels must be rewritten
    // by the lock call itself.
    for (int locks = 0; locks <= 2; ++locks) {
        SCOPED_TRACE(locks);
        if (locks > 0) j.inventory->SetLockOption(locks);
        EXPECT_EQ(InventoryUI::ItemRerollPrice(*armor).gold,
                  static_cast<std::int64_t>(static_cast<double>(armor->GetCostGold(0)) * 0.1 * (locks + 1)));
        EXPECT_EQ(j.TextOf(cost0), gold(locks + 1));
        EXPECT_EQ(j.TextOf(cost1), std::to_string(InventoryUI::ItemRerollPrice(*armor).zirl));
    }
    EXPECT_TRUE(armor->GetGradeLock(1));
    EXPECT_TRUE(armor->GetGradeLock(2));
    // A lock request beyond the basic options changes nothing.
    j.inventory->SetLockOption(armor->itemOptionNum);
    // The index asked for is itemOptionNum, one past the last basic option. The count stays at 2,
    // the options 1 and 2 locked in the loop.
    EXPECT_EQ(armor->GetImpossibleOptionGrade(), 2);
}

TEST_F(GradeReroll, AWeaponsSkillIsNeitherListedNorLockedNorRerolled) {
    auto sword = j.Put(kUniqueSword);
    // The rest of the test makes sense only if this sword has its skill at option 0, so it stops
    // here if the item data says otherwise.
    ASSERT_EQ(sword->GetItemOption(0), Opt::Skill);
    const auto skill = sword->GetItemOptionValue(0);
    j.Show(sword);
    j.inventory->ChangeGradeThisItem();
    EXPECT_FALSE(j.Visible("ResetGradePanel/Popup/ScrollRect/Content/Option0"));
    EXPECT_TRUE(j.Visible("ResetGradePanel/Popup/ScrollRect/Content/Option1"));
    j.inventory->SetLockOption(0);
    EXPECT_FALSE(sword->GetGradeLock(0));
    j.Pay(1'000'000'000, 1'000'000);
    // With no option at grade 5, the button below rerolls at once and does not stop at the Legend
    // warning.
    SetGrades(*sword, 0);
    j.inventory->ChangeGradeOkButton();
    EXPECT_EQ(sword->GetItemOptionValue(0), skill);
    // The label has to show the grade just drawn, which proves that the open panel was redrawn
    // after the reroll.
    EXPECT_EQ(j.TextOf("ResetGradePanel/Popup/ScrollRect/Content/Option1/GradeTx"), sword->GetGradeString(1));
}

// The reroll button's outcomes: what is shown, spent and written.
struct RerollCase {
    const char* name;
    int locks;               // options locked, from option 0 on (the armour has 3)
    bool legendUnlocked;     // option 2 at Legend and not locked
    bool legendLocked;       // option 0 at Legend and locked
    // The sign is the switch: a value of 0 really means no gold, while -1 is replaced by the price
    // once the locks are set.
    std::int64_t gold;       // the player's gold; -1: the price
    std::int32_t zirl;       // the player's Zirl; -1: the price
    bool freeItem;           // the item's gold price is 0
    const char* toast;       // table "Inventory"; null: none
    bool errorSound;         // the refusal's own, or a warning toast's
    // True when the first press takes both gold and Zirl and writes new grades; when false, the
    // item and both balances must be as before.
    bool spent;
    bool warning;
};
// GoogleTest finds this overload through the type's namespace and prints the row's name in a
// failure in place of raw bytes.
void PrintTo(const RerollCase& c, std::ostream* os) { *os << c.name; }

// A row with -1 in both money columns gives the player enough to pay, so a refusal there has
// another cause. In EveryOptionLocked, for example, the price with all three locks is covered and
// the locks alone stop the reroll.
const RerollCase kRerollCases[] = {
    {"PaysAndRerolls", 0, false, false, -1, -1, false, "SuccessChangeGrade", false, true, false},
    {"OneLockPaysDouble", 1, false, false, -1, -1, false, "SuccessChangeGrade", false, true, false},
    {"EveryOptionLocked", 3, false, false, -1, -1, false, "ImpossibleAllChangeGrade", true, false, false},
    {"NotEnoughGold", 0, false, false, 0, -1, false, "NotEnoughGold", true, false, false},
    {"NotEnoughZirl", 0, false, false, -1, 0, false, "NotEnoughGem", true, false, false},
    {"AGoldPriceOfZero", 0, false, false, -1, -1, true, nullptr, true, false, false},
    {"AnUnlockedLegendAsksFirst", 0, true, false, -1, -1, false, nullptr, false, false, true},
    {"ALockedLegendRerollsAtOnce", 1, false, true, -1, -1, false, "SuccessChangeGrade", false, true, false},
};

class GradeRerollOutcome : public ::testing::TestWithParam<RerollCase> {};

TEST_P(GradeRerollOutcome, ShowsSpendsAndWrites) {
    const RerollCase& c = GetParam();
    JewelWorld j;
    auto armor = j.Put(kUniqueArmor);
    ASSERT_EQ(armor->itemOptionNum, 3);
    // A cost of 0 makes the gold price 0, which is refused with the error sound and no message.
    if (c.freeItem) armor->costGold = 0;
    for (int i = 0; i < c.locks; ++i) armor->SetGradeLock(i, true);
    if (c.legendUnlocked) (*armor->itemOptionGrades)[2] = 5;
    if (c.legendLocked) (*armor->itemOptionGrades)[0] = 5;
    const std::int64_t legendValue = armor->GetItemOptionValue(0);
    // Read only after the locks are set, since each lock raises the price; one lock turns a tenth
    // of the cost into two tenths.
    const InventoryUI::RerollPrice price = InventoryUI::ItemRerollPrice(*armor);
    // The player gets at least 1 gold when the price stands in, so the zero-price row is not
    // refused for an empty purse.
    j.Pay(c.gold < 0 ? std::max<std::int64_t>(price.gold, 1) : c.gold, c.zirl < 0 ? static_cast<std::int32_t>(price.zirl) : c.zirl);
    const rt::BigInt goldBefore = j.w.player->GetHaveGolds();
    const std::int32_t zirlBefore = j.w.player->GetHaveZirls();
    const ItemInfo before = *armor;
    j.Show(armor);
    j.inventory->ChangeGradeThisItem();
    j.Forget();

    j.inventory->ChangeGradeOkButton();

    // The warning is checked after the first press only; nothing may be paid while it is up.
    EXPECT_EQ(j.Visible("ResetGradePanel/WarningLegendPanel"), c.warning);
    EXPECT_EQ(j.Played(Ui::Error) > 0, c.errorSound);
    const std::vector<std::string> toasts = j.Toasts();
    if (c.toast) {
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0], JewelWorld::En("Inventory", c.toast));
    } else {
        EXPECT_TRUE(toasts.empty());
    }
    if (c.spent) {
        EXPECT_EQ(j.w.player->GetHaveGolds(), goldBefore - rt::BigInt(price.gold));
        EXPECT_EQ(j.w.player->GetHaveZirls(), zirlBefore - static_cast<std::int32_t>(price.zirl));
        EXPECT_EQ(j.Played(Ui::UpgradeWeapon), 1);
        EXPECT_EQ(j.TextOf("Canvas/OptionPanel/TopBar/Status_All/StatusGold/Text").size() > 0, true);
        // The rerolled grades are what the bag file holds now.
        j.bag->invenItemInfos.clear();
        // The list in memory was just emptied, so what is compared next comes from the saved file.
        // Without the clearing, the entry still in memory could satisfy the check even if nothing
        // had been saved.
        j.bag->LoadInventory();
        ASSERT_EQ(j.bag->GetCurInvenNum(), 1);
        EXPECT_EQ(*j.bag->GetItemInfo(0)->itemOptionGrades, *armor->itemOptionGrades);
    } else {
        EXPECT_EQ(j.w.player->GetHaveGolds(), goldBefore);
        EXPECT_EQ(j.w.player->GetHaveZirls(), zirlBefore);
        EXPECT_EQ(*armor, before);
    }
    // Runs for refused presses as well: a locked option keeps its grade whatever the outcome.
    for (int i = 0; i < c.locks; ++i) {
        EXPECT_EQ((*armor->itemOptionGrades)[static_cast<std::size_t>(i)], (*before.itemOptionGrades)[static_cast<std::size_t>(i)]);
    }
    // A locked Legend keeps its value as well as its grade, so a reroll that kept the grade but
    // drew a new value would fail here.
    if (c.legendLocked) {
        EXPECT_EQ(armor->GetGrade(0), 5);
        EXPECT_EQ(armor->GetItemOptionValue(0), legendValue);
    }
    if (c.warning) {
        // Confirming in the warning pays and rerolls.
        j.inventory->ChangeGradeOkButton2();
        // The first press took nothing, so the balance from before it is still the right starting
        // point and the price is taken exactly once.
        EXPECT_EQ(j.w.player->GetHaveGolds(), goldBefore - rt::BigInt(price.gold));
        EXPECT_FALSE(j.Visible("ResetGradePanel/WarningLegendPanel"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GradeRerollOutcome, ::testing::ValuesIn(kRerollCases), test_support::CaseName{});

TEST_F(GradeReroll, ALockedItemCannotOpenThePanel) {
    auto armor = j.Put(kUniqueArmor);
    // This is the lock on the whole item, not the lock on a single option that raises the reroll
    // price.
    armor->isLock = true;
    j.Show(armor);
    j.Forget();
    j.inventory->ChangeGradeThisItem();
    EXPECT_FALSE(j.inventory->itemGradeResetPopupOn);
    EXPECT_FALSE(j.Visible("ResetGradePanel"));
    EXPECT_EQ(j.Toasts(), std::vector<std::string>{JewelWorld::En("Inventory", "ImpossibleChangeGrade")});
}

TEST_F(GradeReroll, TheTopBarShowsTheNewGoldAndZirl) {
    auto armor = j.Put(kUniqueArmor);
    j.Pay(5'000'000'000, 123'456);
    j.Show(armor);
    j.inventory->ChangeGradeThisItem();
    // The confirm call is made directly, so the result does not depend on whether the random item
    // happens to have a Legend option that would raise the warning.
    j.inventory->ChangeGradeOkButton2();
    const rt::Text* gold = rt::findComponent<rt::Text>(j.w.scene, "Canvas/OptionPanel/TopBar/Status_All/StatusGold/Text");
    const rt::Text* zirl = rt::findComponent<rt::Text>(j.w.scene, "Canvas/OptionPanel/TopBar/Status_All/StatusZirl/Text");
    ASSERT_TRUE(gold && zirl);
    EXPECT_EQ(gold->text(), ChangeLongToShortString::GetString(j.w.player->GetHaveGolds()));
    const std::int32_t z = j.w.player->GetHaveZirls();
    // Makes sure that Zirl was really spent; otherwise a label left at the old amount would pass
    // the comparison below.
    EXPECT_LT(z, 123'456);
    std::string grouped = std::to_string(z);
    // Puts a comma before each group of three digits, working from the right: 1234567 has seven
    // digits, so commas go in at 4 and then at 1, giving 1,234,567.
    for (int at = static_cast<int>(grouped.size()) - 3; at > 0; at -= 3) grouped.insert(static_cast<std::size_t>(at), ",");
    EXPECT_EQ(zirl->text(), grouped);
}

TEST_F(GradeReroll, TheComparedWornItemRefreshesBothPanels) {
    auto worn = j.Put(kUniqueArmor);
    ASSERT_TRUE(j.w.equipment->EquipItem(EquipmentManager::EquipmentSlot::Armor, worn));
    auto shown = j.Put(kUniqueArmor);
    j.Show(shown);
    // Showing an armour while another is worn must pick the worn one's slot for comparison; the
    // left-hand reroll below relies on it.
    ASSERT_EQ(j.inventory->equipSlot, EquipmentManager::EquipmentSlot::Armor);
    j.Pay(1'000'000'000, 1'000'000);
    SetGrades(*worn, 0);
    // Opens the panel for the worn item. The false flag checked next tells the shared confirm
    // button to reroll that item and not the one selected in the bag.
    j.inventory->ChangeGradeThisLeftEquipItem();
    ASSERT_FALSE(j.inventory->changeGradeSelectMainItem);
    j.inventory->ChangeGradeOkButton2();
    // Fetched from the slot after the reroll, so the expected texts come from the item that is
    // worn now.
    const ItemInfo* now = j.w.equipment->GetItemInfoWithEquipSlot(EquipmentManager::EquipmentSlot::Armor);
    ASSERT_TRUE(now);
    // The comparison panel shows the rerolled value, the main panel the new difference.
    InventoryUI::DetailRowContext plain;
    EXPECT_EQ(j.TextOf("Popup_Second/ScrollRect/Content/Option0/Text_Value"), InventoryUI::DetailOptionRow(*now, 0, plain).value);
    InventoryUI::DetailRowContext candidate;
    // With a candidate context the row's value is worked out against the worn item, so it must
    // change when the worn item does, although the shown item was not touched.
    candidate.candidate = true;
    candidate.worn = now;
    EXPECT_EQ(j.TextOf("Popup/ScrollRect/Content/Option0/Text_Value"), InventoryUI::DetailOptionRow(*shown, 0, candidate).value);
}

// ---------------------------------------------------------------- jewels

enum class Where { Bag, Storage };
// ErrorSound is a refusal without a message. Toast is one with a message, and it sounds the error
// too.
enum class Outcome { Changed, ErrorSound, Toast };

struct UiJewelJewelCase {
    const char* name;
    int jewel;
    int item;
    // How many plus options the item gets before the jewel is used; 3 is where Potential refuses.
    int plus;
    // The item's own lock, set apart from gradeLock, which locks basic option 0 only. The jewels
    // treat the two differently.
    bool locked;
    bool gradeLock;
    Where held;
    // Set after the jewel popup is open, so the refusal has to come from the use button and not
    // from the opening.
    bool shop;
    Outcome outcome;
    const char* toast;  // table "Inventory"
    const char* buttonAfter;  // "CheckBt", "SelectBeforeOption" or "UseBt"
};
void PrintTo(const UiJewelJewelCase& c, std::ostream* os) { *os << c.name; }

// Together the rows show the rules. Potential ignores the item lock but needs fewer than three
// plus options. Chaos needs a plus option, minds the item lock and ignores a grade lock. Fate and
// Chance stop at a grade lock, Evolution stops at a Legend, and Abyss ends in a choice between old
// and new options.
const UiJewelJewelCase kJewelCases[] = {
    {"ARareItemRefusesPotential", 0, kRareArmor, 0, false, false, Where::Bag, false, Outcome::ErrorSound, nullptr, "UseBt"},
    {"ARareItemRefusesFate", 2, kRareArmor, 0, false, false, Where::Bag, false, Outcome::ErrorSound, nullptr, "UseBt"},
    {"PotentialOnAUniqueWithTwoPlus", 0, kUniqueArmor, 2, false, false, Where::Bag, false, Outcome::Changed, nullptr, "CheckBt"},
    {"PotentialAtThreePlus", 0, kUniqueArmor, 3, false, false, Where::Bag, false, Outcome::ErrorSound, nullptr, "UseBt"},
    {"PotentialOnALockedItem", 0, kUniqueArmor, 0, true, false, Where::Bag, false, Outcome::Changed, nullptr, "CheckBt"},
    {"ChaosOnALockedItem", 1, kUniqueArmor, 1, true, false, Where::Bag, false, Outcome::Toast, "ImpossibleChangeGrade", "UseBt"},
    {"ChaosWithoutAPlusOption", 1, kUniqueArmor, 0, false, false, Where::Bag, false, Outcome::ErrorSound, nullptr, "UseBt"},
    {"ChaosDespiteAGradeLock", 1, kUniqueArmor, 1, false, true, Where::Bag, false, Outcome::Changed, nullptr, "CheckBt"},
    {"FateBlockedByAGradeLock", 2, kUniqueArmor, 0, false, true, Where::Bag, false, Outcome::Toast, "ImpossibleChangeGradeOptionOne", "UseBt"},
    {"FateFromTheStorage", 2, kUniqueArmor, 0, false, false, Where::Storage, false, Outcome::Changed, nullptr, "CheckBt"},
    {"EvolutionRefusesALegend", 3, kLegendArmor, 0, false, false, Where::Bag, false, Outcome::Toast, "NotUniqueError", "UseBt"},
    {"EvolutionRaisesAUnique", 3, kUniqueArmor, 0, false, false, Where::Bag, false, Outcome::Changed, nullptr, "CheckBt"},
    {"AbyssDespiteAGradeLock", 4, kUniqueArmor, 1, false, true, Where::Bag, false, Outcome::Changed, nullptr, "SelectBeforeOption"},
    {"ChanceBlockedByAGradeLock", 5, kUniqueArmor, 0, false, true, Where::Bag, false, Outcome::Toast, "ImpossibleChangeGradeOptionOne", "UseBt"},
    {"ChanceOnALockedItem", 5, kUniqueArmor, 0, true, false, Where::Bag, false, Outcome::Toast, "ImpossibleChangeGrade", "UseBt"},
    {"RefusedWhileAShopUsesThePopup", 0, kUniqueArmor, 0, false, false, Where::Bag, true, Outcome::ErrorSound, nullptr, "UseBt"},
};

class JewelUse : public ::testing::TestWithParam<UiJewelJewelCase> {};

TEST_P(JewelUse, RefusesOrChangesAndSpendsOnlyOnAChange) {
    const UiJewelJewelCase& c = GetParam();
    JewelWorld j;
    auto item = j.Put(c.item);
    GivePlus(*item, c.plus);
    // Grade 4 on the basic options keeps a redraw from giving the same item again, which would
    // look like no change.
    SetGrades(*item, 4);
    item->isLock = c.locked;
    if (c.gradeLock) item->SetGradeLock(0, true);
    if (c.held == Where::Bag) j.PutJewels(c.jewel, 1);
    else j.StoreJewels(c.jewel, 1);
    j.Show(item);
    // The popup opens for the refused cases as well, because the conditions are checked when the
    // jewel is used.
    j.inventory->ClickJewelPopup(c.jewel);
    ASSERT_TRUE(j.inventory->jewelPopupOn);
    j.inventory->nowShopStatus = c.shop;
    const ItemInfo before = *item;
    const int rarityBefore = item->ThisItemRarity();
    j.Forget();

    j.inventory->ClickUseJewel();

    const bool changed = c.outcome == Outcome::Changed;
    // One jewel was given, in the bag or in storage, so 0 means spent and 1 means kept. A proposal
    // counts as a change here: its jewel is gone before the player has chosen.
    EXPECT_EQ(j.Held(kJewel + c.jewel), changed ? 0 : 1);
    // A refusal sounds the error, by itself or through its warning toast.
    EXPECT_EQ(j.Played(Ui::Error) > 0, !changed);
    EXPECT_EQ(j.Played(Ui::MissionClear) > 0, changed);
    if (c.toast) {
        EXPECT_EQ(j.Toasts(), std::vector<std::string>{JewelWorld::En("Inventory", c.toast)});
    } else {
        EXPECT_TRUE(j.Toasts().empty());
    }
    EXPECT_TRUE(j.Visible(std::string("JewelPopup/Popup/") + c.buttonAfter));
    EXPECT_EQ(j.Visible("JewelPopup/Popup/UseBt"), std::string(c.buttonAfter) == "UseBt");
    EXPECT_EQ(j.inventory->jewelChangeInfo.has_value(), changed);
    // Jewels 0 to 3 put their result into the bag at once. Jewels 4 and 5 only propose it, so the
    // item must still equal its earlier state although jewelChangeInfo is filled.
    const bool applied = changed && c.jewel <= 3;
    const std::shared_ptr<ItemInfo> now = j.Shown();
    ASSERT_TRUE(now);
    if (applied) {
        EXPECT_NE(*now, before);
        EXPECT_EQ(*now, *j.inventory->jewelChangeInfo);
        // The bag file holds the changed item.
        j.bag->invenItemInfos.clear();
        j.bag->LoadInventory();
        // Found by item id, because loading makes the list anew and the index of the old entry
        // need not hold.
        const auto saved = j.bag->GetItemInfo(j.bag->GetItemFirstIndex(c.item));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->plusOptionNum, now->plusOptionNum);
        EXPECT_EQ(saved->ThisItemRarity(), now->ThisItemRarity());
    } else {
        EXPECT_EQ(*now, before);
    }
    if (c.jewel == 0 && changed) {
        EXPECT_EQ(now->plusOptionNum, c.plus + 1);
    }
    if (c.jewel == 3 && changed) {
        // Evolution goes up exactly one rarity step, here from unique to Legend.
        EXPECT_EQ(now->ThisItemRarity(), rarityBefore + 1);
    }
    // The after column is shown exactly when a change is.
    EXPECT_EQ(j.Visible("JewelPopup/Popup/ChangeScrollRect/Contents/Option0"), changed);
}

INSTANTIATE_TEST_SUITE_P(Cases, JewelUse, ::testing::ValuesIn(kJewelCases), test_support::CaseName{});

class Jewels : public ::testing::Test {
protected:
    JewelWorld j;
};

TEST_F(Jewels, AReplaceThatFailsKeepsTheJewelAndShowsNothingApplied) {
    auto item = j.Put(kUniqueArmor);
    j.PutJewels(0, 1);
    j.Show(item);
    j.inventory->ClickJewelPopup(0);
    // Turned on after the popup has opened, so the jewel passes its own checks and fails only when
    // the changed copy is to be put in place.
    j.bag->refuseReplace = true;
    const ItemInfo before = *item;
    j.Forget();
    j.inventory->ClickUseJewel();
    EXPECT_EQ(j.Held(kJewel), 1);
    EXPECT_EQ(j.Played(Ui::Error), 1);
    EXPECT_EQ(j.Played(Ui::MissionClear), 0);
    EXPECT_EQ(*j.Shown(), before);
    // The worked-out change must be dropped as well; left in place, it would make the popup look
    // as if a result were waiting.
    EXPECT_FALSE(j.inventory->jewelChangeInfo.has_value());
    EXPECT_TRUE(j.Visible("JewelPopup/Popup/UseBt"));
    EXPECT_FALSE(j.Visible("JewelPopup/Popup/CheckBt"));
    EXPECT_FALSE(j.Visible("JewelPopup/Popup/ChangeScrollRect/Contents/Option0"));
}

TEST_F(Jewels, FateOnAWornItemReplacesItInItsSlotAndSavesTheEquipment) {
    using Slot = EquipmentManager::EquipmentSlot;
    auto armor = j.Put(kUniqueArmor);
    SetGrades(*armor, 4);
    ASSERT_TRUE(j.w.equipment->EquipItem(Slot::Armor, armor));
    j.PutJewels(2, 1);
    // These two fields point the popup at the equipment slot before the touch, so the jewel works
    // on the worn armour and not on a bag entry.
    j.inventory->touchInvenIcon = false;
    j.inventory->selectEquipSlot = Slot::Armor;
    j.inventory->TouchEquipedIcon(static_cast<int>(Slot::Armor));
    j.inventory->ClickJewelPopup(2);
    ASSERT_TRUE(j.inventory->jewelBeforeInfo.has_value());
    const ItemInfo before = *armor;
    j.inventory->ClickUseJewel();
    ASSERT_TRUE(j.inventory->jewelChangeInfo.has_value());
    // Read from the slot again, since the changed item takes the place of the old one.
    const ItemInfo* worn = j.w.equipment->GetItemInfoWithEquipSlot(Slot::Armor);
    ASSERT_TRUE(worn);
    EXPECT_NE(*worn, before);
    EXPECT_EQ(*worn, *j.inventory->jewelChangeInfo);
    EXPECT_EQ(j.Held(kJewel + 2), 0);
    // The equipment file holds the changed armour.
    j.w.equipment->LoadEquipment();
    ASSERT_TRUE(j.w.equipment->GetItemInfoWithEquipSlot(Slot::Armor));
    EXPECT_EQ(*j.w.equipment->GetItemInfoWithEquipSlot(Slot::Armor)->itemOptions, *worn->itemOptions);
}

TEST_F(Jewels, TakingAProposalWhoseItemLeftTheBagKeepsItShown) {
    auto item = j.Put(kUniqueArmor);
    GivePlus(*item, 1);
    j.PutJewels(5, 1);
    SetGrades(*item, 4);
    j.Show(item);
    j.inventory->ClickJewelPopup(5);
    j.inventory->ClickUseJewel();
    ASSERT_TRUE(j.Visible("JewelPopup/Popup/SelectAfterOption"));
    // The refusal starts only after the jewel has been used, so it hits the taking of the proposal
    // and not the use.
    j.bag->refuseReplace = true;
    j.Forget();
    j.inventory->ClickSetChangeOption();
    EXPECT_EQ(j.Played(Ui::Error), 1);
    // The proposal and its buttons stay after the failure, so the player still has the choice to
    // make.
    EXPECT_TRUE(j.inventory->jewelChangeInfo.has_value());
    EXPECT_TRUE(j.Visible("JewelPopup/Popup/SelectAfterOption"));
    EXPECT_EQ(j.Held(kJewel + 5), 0) << "a proposal's jewel is spent whatever follows";
}

TEST_F(Jewels, PotentialConfirmedAtThreePlusClosesThePopup) {
    auto item = j.Put(kUniqueArmor);
    // Two plus options and the one from Potential make three, where Potential can no longer be
    // used; confirming then closes the popup and does not offer another use.
    GivePlus(*item, 2);
    j.PutJewels(0, 1);
    j.Show(item);
    j.inventory->ClickJewelPopup(0);
    j.inventory->ClickUseJewel();
    ASSERT_TRUE(j.Visible("JewelPopup/Popup/CheckBt"));
    j.inventory->CheckButtonInJewelPopup();
    EXPECT_FALSE(j.inventory->jewelPopupOn);
    EXPECT_FALSE(j.Visible("JewelPopup"));
    EXPECT_EQ(j.Shown()->plusOptionNum, 3);
}

TEST_F(Jewels, AbyssRejectKeepsTheItemTakeReplacesItAndClosingInBetweenIsRefused) {
    auto item = j.Put(kUniqueArmor);
    GivePlus(*item, 1);
    // One jewel for the proposal that is rejected and one for the proposal that is taken.
    j.PutJewels(4, 2);
    j.Show(item);
    j.inventory->ClickJewelPopup(4);
    const ItemInfo original = *item;

    j.inventory->ClickUseJewel();
    EXPECT_EQ(*j.Shown(), original) << "a proposal changes nothing yet";
    EXPECT_EQ(j.Held(kJewel + 4), 1);
    j.Forget();
    // Closing is refused while a proposal waits for an answer; the popup stays open and a message
    // asks for the choice.
    j.inventory->CancelJewelPopup();
    EXPECT_TRUE(j.inventory->jewelPopupOn);
    EXPECT_EQ(j.Toasts(), std::vector<std::string>{"Choose Keep old options or Take new options first."});
    j.inventory->ClickSetBeforeOption();
    EXPECT_EQ(*j.Shown(), original);
    EXPECT_EQ(j.Held(kJewel + 4), 1) << "the rejected jewel stays spent";
    EXPECT_TRUE(j.Visible("JewelPopup/Popup/UseBt"));

    j.inventory->ClickUseJewel();
    ASSERT_TRUE(j.inventory->jewelChangeInfo.has_value());
    const ItemInfo proposal = *j.inventory->jewelChangeInfo;
    j.inventory->ClickSetChangeOption();
    EXPECT_EQ(*j.Shown(), proposal);
    EXPECT_EQ(j.Held(kJewel + 4), 0);
    // The taken proposal becomes the new before state, so a further use would be compared with the
    // item as it is now.
    EXPECT_EQ(*j.inventory->jewelBeforeInfo, proposal);
    j.bag->invenItemInfos.clear();
    j.bag->LoadInventory();
    EXPECT_EQ(*j.bag->GetItemInfo(j.bag->GetItemFirstIndex(kUniqueArmor))->plusOptions, *proposal.plusOptions);
    // The same call that was refused earlier closes the popup now, because the choice has been
    // made.
    j.inventory->CancelJewelPopup();
    EXPECT_FALSE(j.inventory->jewelPopupOn);
}

TEST_F(Jewels, TheTwentiethUseRestartsTheCount) {
    auto item = j.Put(kUniqueArmor);
    GivePlus(*item, 1);
    // Exactly as many jewels as uses, so the final count of 0 also shows that each use took one.
    j.PutJewels(1, 20);
    j.Show(item);
    j.inventory->ClickJewelPopup(1);
    for (int use = 1; use <= 20; ++use) {
        (*j.Shown()->plusOptionGrades)[0] = 3;  // so that every draw changes the item
        (*j.Shown()->plusOptions)[0] = Opt::Defence;
        // The two lines above edit the shown entry afresh on each pass, since the previous use may
        // have put a new object in the bag.
        j.inventory->ClickUseJewel();
        ASSERT_TRUE(j.inventory->jewelChangeInfo.has_value()) << "use " << use;
        // The counter runs from 1 to 19 and is back at 0 on the twentieth use, as 20 % 20 is 0.
        EXPECT_EQ(j.inventory->useJewelCnt, use % 20);
        // Confirming brings the popup back to its use button before the next pass.
        j.inventory->CheckButtonInJewelPopup();
    }
    EXPECT_EQ(j.Held(kJewel + 1), 0);
}

TEST_F(Jewels, TheExchangeButtonAndSliderFollowTheHeldCount) {
    struct Case {
        int held;
        bool button;
        int max;
    };
    auto item = j.Put(kUniqueArmor);
    j.Show(item);
    int had = 0;
    // The limit is the held count divided by 50 without the remainder: 49 gives 0 and hides the
    // button, 50 gives 1, and 149 gives 2 with 49 left over.
    for (const Case c : {Case{49, false, 0}, Case{50, true, 1}, Case{149, true, 2}}) {
        SCOPED_TRACE(c.held);
        // Adds only what is missing to reach the next count: 49, then 1, then 99.
        j.PutJewels(0, c.held - had);
        had = c.held;
        j.inventory->ClickJewelPopup(0);
        EXPECT_EQ(j.Visible("JewelPopup/Popup/JewelNumber/Button_Add"), c.button);
        EXPECT_EQ(j.TextOf("JewelPopup/Popup/JewelNumber/Text"), std::to_string(c.held));
        if (!c.button) continue;
        j.inventory->SetUpgradeJewelPanel(true);
        EXPECT_TRUE(j.Visible("JewelPopup/UpgradeJewelPanel"));
        EXPECT_EQ(j.TextOf("JewelPopup/UpgradeJewelPanel/Popup/Slider/MaxTx"), std::to_string(c.max));
        const rt::Slider* slider = j.Part("JewelPopup/UpgradeJewelPanel/Popup/Slider")->getComponent<rt::Slider>();
        EXPECT_EQ(slider->maxValue(), static_cast<float>(c.max));
        // The panel starts at one jewel each time it opens, whatever the limit is.
        EXPECT_EQ(j.inventory->changeTargetJewelNum, 1);
        j.inventory->SetUpgradeJewelPanel(false);
    }
}

TEST_F(Jewels, ExchangingTwoTakesAHundredBagFirstAndGivesAStackOfTwo) {
    auto item = j.Put(kUniqueArmor);
    // 60 in the bag and 89 in storage make 149, enough for two exchanges. The 100 taken use up the
    // bag's 60 and then 40 from storage, which leaves 49 there.
    j.PutJewels(2, 60);
    j.StoreJewels(2, 89);
    j.Show(item);
    j.inventory->ClickJewelPopup(2);
    j.inventory->SetUpgradeJewelPanel(true);
    rt::Slider* slider = j.Part("JewelPopup/UpgradeJewelPanel/Popup/Slider")->getComponent<rt::Slider>();
    // Setting the slider's value must update the chosen number and both texts by itself; no other
    // call is made in between.
    slider->setValue(2.0f);
    EXPECT_EQ(j.inventory->changeTargetJewelNum, 2);
    EXPECT_EQ(j.TextOf("JewelPopup/UpgradeJewelPanel/Popup/Slider/NowTx"), "2");
    EXPECT_EQ(j.TextOf("JewelPopup/UpgradeJewelPanel/Popup/Text_Info"),
              "Exchange 100 Jewel of Fate for 2 " + JewelWorld::En("ItemUsingItem", "JewelOfChance") + ".");
    j.Forget();
    j.inventory->SetUpgradeJewelOkButton();
    EXPECT_EQ(j.bag->GetItemAmountNum(kJewel + 2), 0);
    EXPECT_EQ(j.Held(kJewel + 2), 49);
    // Jewel 2 turns into jewel 5, and both new jewels land in the bag.
    EXPECT_EQ(j.bag->GetItemAmountNum(kJewel + 5), 2);
    EXPECT_EQ(j.Toasts(), std::vector<std::string>{JewelWorld::En("GoddessUI", "ExchangeSuccess")});
    EXPECT_FALSE(j.Visible("JewelPopup/UpgradeJewelPanel"));
    EXPECT_FALSE(j.Visible("JewelPopup/Popup/JewelNumber/Button_Add"));
    // Asking for more than is held takes nothing.
    j.inventory->changeTargetJewelNum = 1;
    j.Forget();
    j.inventory->SetUpgradeJewelOkButton();
    EXPECT_EQ(j.Held(kJewel + 2), 49);
    EXPECT_EQ(j.Toasts(), std::vector<std::string>{JewelWorld::En("Inventory", "NotEnoughMaterial")});
}

TEST_F(Jewels, SixRowsWithAChangeAtRowFiveScrollBothColumnsAndMarkTheRow) {
    auto item = j.Put(kUniqueArmor);
    GivePlus(*item, 3);  // 3 basic + 3 plus rows
    j.PutJewels(1, 1);
    j.Show(item);
    j.inventory->ClickJewelPopup(1);
    // The scripted draw picks plus option index 2. Plus rows follow the three basic ones, so the
    // changed row is 3 + 2 = 5, counted from 0. It is queued right before the use so that this use
    // is the one to take it.
    j.w.random.pushInt(2);  // the third plus option, row 5
    j.inventory->ClickUseJewel();
    ASSERT_EQ(j.inventory->optionNum, 5);
    // Row 5 is one row past row 4, hence 70 for both lists. Chaos adds no row, so the before list
    // scrolls as far as the after list.
    EXPECT_EQ(j.inventory->lastJewelScroll, (InventoryUI::JewelScroll{70.0f, 70.0f}));
    EXPECT_EQ(j.inventory->lastJewelEffectRow, -1) << "the mark waits one frame";
    j.w.Frames(1);
    EXPECT_EQ(j.inventory->lastJewelEffectRow, 5);
    // Unlike Visible, this asks for the whole chain of parents to be active, so the mark is really
    // on show.
    EXPECT_TRUE(j.inventory->plusEffectPS->activeInHierarchy());
}

}  // namespace
}  // namespace game
