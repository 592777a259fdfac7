// Creating and upgrading artifacts: what a purchase takes from the bag, the storage pages and the
// Zirl, the toast it shows, the level it stores; putting everything back when a container refuses
// a removal; the upgrade badges over the switches and categories; the menu top bar's Zirl counter;
// the texts the purchase looks up.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "dungeon/dungeon_generation_system.h"
#include "effects/effect_manager.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Material = ArtifactManager::UpgradeMaterial;
using Category = ArtifactManager::ArtifactCategory;
using Reader = ArtifactManager::TotalsReader;

// The material most cases count. Put, Held and the holdings in the tables below work in units of
// this id.
constexpr int kX = 12100;     // a material (GoldenTwig)
// Fills the cost lists a case should never pay from, and serves as a second material where one
// entry must succeed before the next one fails.
constexpr int kY = 12101;     // another material (RedKey)
// A cost entry with this id is paid from the player's balance, not from the bag or the pages, so
// its count is an amount of Zirl.
constexpr int kArtifactCraftingZirl = 10007;
// A cost entry with this id can never be met: it makes a step unaffordable whatever else is held.
constexpr int kArtifactCraftingGold = 10006;
constexpr int kTwig = 8;      // the artifact bought in the purchase cases (Normal)
constexpr int kBag = -1;      // "page" of the bag in the tables below
// Differs from kBag and from every page index, so neither override below matches it and both pass
// straight through to the real removal.
constexpr int kNoRefusal = -99;

// The artifacts with stand-in containers: the bag (kBag) or one storage page can refuse its
// removal, after taking one unit when asked; the readers of the totals are recorded.
class CraftingArtifacts : public ArtifactManager {
public:
    // The container whose removal fails: kBag, a page index, or kNoRefusal. The other containers
    // keep the real behaviour.
    int refusePage = kNoRefusal;
    // Read only when the refusing container is asked. It makes the failed removal leave the
    // container one unit short, so a put-back that trusts the false result and restores only
    // earlier containers would lose that unit.
    bool takeOneBeforeRefusing = false;
    std::vector<Reader> readers;

protected:
    // The calls are qualified with the base class because an unqualified one would come back to
    // this override. The result of the single-unit removal is ignored: the answer is false either
    // way.
    bool TakeFromInventory(int item, int num) override {
        if (refusePage != kBag) return ArtifactManager::TakeFromInventory(item, num);
        if (takeOneBeforeRefusing) ArtifactManager::TakeFromInventory(item, 1);
        return false;
    }
    bool TakeFromStoragePage(int item, int num, int page) override {
        if (refusePage != page) return ArtifactManager::TakeFromStoragePage(item, num, page);
        if (takeOneBeforeRefusing) ArtifactManager::TakeFromStoragePage(item, 1, page);
        return false;
    }
    // Records the reader without calling the base, so a case can tell whether the totals were
    // announced by checking that the list is empty.
    void NotifyTotalsReader(TotalsReader reader) override { readers.push_back(reader); }
};

// "GameManager" with the containers, the toasts, the badges and the artifacts, "Player" with the
// Zirl, and the menu's top bar counter, over a data folder and store of its own.
class CraftWorld {
public:
    // The data folder is redirected before any component exists, so whatever they load or store
    // goes to the temporary folder. The English locale is fixed here because the toasts are
    // compared with looked-up texts.
    CraftWorld() : prefs_(folder_.path() / "prefs") {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        rt::Time::reset();
        scene.beginBatch();
        rt::GameObject* canvas = scene.createObject("Canvas");
        rt::GameObject* at = canvas;
        // Each object is created under the one before it, giving
        // Canvas/OptionPanel/TopBar/Status_All/StatusZirl/Text. When the loop ends, `at` is the
        // innermost object, which receives the Text component that the counter cases read.
        for (const char* name : {"OptionPanel", "TopBar", "Status_All", "StatusZirl", "Text"})
            at = scene.createObject(name, at);
        zirlTx = at->addComponent<rt::Text>();
        rt::GameObject* gm = scene.createObject("GameManager");
        popup = gm->addComponent<MessagePopupUI>();
        gm->addComponent<EffectManager>();
        notify = gm->addComponent<NotifyManager>();
        gm->addComponent<QuestManager>();
        gm->addComponent<InventoryUI>();
        gm->addComponent<DungeonGenerationSystem>();
        gm->addComponent<EquipmentManager>();
        storage = gm->addComponent<StorageManager>();
        bag = gm->addComponent<InventoryManager>();
        // The derived class is added in place of ArtifactManager, so purchases run the real code
        // but reach the containers through the refusing overrides.
        artifacts = gm->addComponent<CraftingArtifacts>();
        player = scene.createObject("Player")->addComponent<PlayerInfo>();
        scene.endBatch();
        runner.frames(1);
        // Drops whatever start-up and the first frame produced. The cases expect exactly one toast
        // or none, and an empty reader list after a refusal, so leftovers would spoil both checks.
        popup->shownMessages.clear();
        artifacts->readers.clear();
    }
    // The scene is shut down by hand while the temporary folder is still the data folder.
    // Restoring the path first would let anything written during shutdown land in the previous
    // folder.
    ~CraftWorld() {
        scene.shutdown();
        rt::DataFolder::setPath(previousFolder_);
    }
    // A copy would hold pointers into the other world's scene and would restore the global data
    // folder a second time.
    CraftWorld(const CraftWorld&) = delete;
    CraftWorld& operator=(const CraftWorld&) = delete;

    // Gives artifact n `lists` as its cost lists (its max level is their number) and level lv.
    void SetRow(int n, std::vector<std::vector<Material>> lists, int lv) {
        ArtifactManager::ArtifactMatInfo& row = artifacts->artifactUpMats[static_cast<std::size_t>(n)];
        // The size has to be read before the move on the next line, since a moved-from vector can
        // no longer be relied on for its length.
        row.maxLv = static_cast<int>(lists.size());
        row.needsItems = std::move(lists);
        // Sets the level in memory only. Nothing is written under the level's key, which lets a
        // case detect whether a purchase stored one.
        artifacts->artifactLvs[static_cast<std::size_t>(n)] = lv;
    }
    // Puts `count` units of id into the bag (kBag) or a storage page, as one stack, writing nothing.
    void Put(int page, int id, int count) {
        // A count of zero or less adds no stack at all, so an empty holding does not become a
        // stack of nothing.
        if (count <= 0) return;
        auto stack = std::make_shared<ItemInfo>();
        stack->SettingItem(0, id, count);
        if (page == kBag) {
            bag->invenItemInfos.push_back(stack);
            // The stack is pushed directly into the list, so the counter of occupied places has to
            // be raised by hand to stay in step with it. The page branch does the same for its own
            // counter.
            ++bag->curInvenNum;
        } else {
            storage->storageItemInfos[static_cast<std::size_t>(page)].push_back(stack);
            ++storage->curInvenNum[static_cast<std::size_t>(page)];
        }
    }
    // Reads one container by itself. A locked page still reports its units here, which is how the
    // cases verify that a locked page was left untouched.
    int Held(int page, int id) const {
        return page == kBag ? bag->GetItemAmountNum(id) : storage->GetItemAmountNum(id, page);
    }
    // Units on a locked page stay there but no longer count towards a cost. The cases rely on
    // pages 1 and 2 starting locked and on pages 0, 3, 4 and 9 starting open.
    void Lock(int page) { storage->storagePossible[static_cast<std::size_t>(page)] = false; }
    // Writes the balance directly, so the top bar text is not refreshed by this call.
    void SetZirls(int z) { player->haveZirls = z; }

private:
    // Declared before prefs_, which is built from this folder's path. Members are destroyed in
    // reverse order, so the store goes away before the folder does.
    rt::test::TempFolder folder_;
    rt::SecurePrefs::Scoped prefs_;
    std::filesystem::path previousFolder_;

public:
    // Must stay above the runner, which is constructed from it. The pointers below refer to
    // components of this scene and own nothing.
    rt::Scene scene;
    rt::Runner runner{scene};
    MessagePopupUI* popup = nullptr;
    NotifyManager* notify = nullptr;
    StorageManager* storage = nullptr;
    InventoryManager* bag = nullptr;
    CraftingArtifacts* artifacts = nullptr;
    PlayerInfo* player = nullptr;
    rt::Text* zirlTx = nullptr;
};

// Looks the text up in the currently selected language, which is English while a CraftWorld is in
// use.
std::string Text(const char* table, const char* key) { return rt::Localization::get(table, key); }
// The key under which a level is stored, for example "Artifact8Lv" for artifact 8.
std::string LevelKey(int n) { return "Artifact" + std::to_string(n) + "Lv"; }

// ---------------------------------------------------------------------------------------------
// Buying: cost list and holdings -> result, toast, what each container lost

struct Holding {
    int page;  // kBag or a storage page
    int units;
};

// One purchase attempt: the state before it, the container that misbehaves, and everything that
// may be observed afterwards.
struct BuyCase {
    const char* name;
    int level;                           // of the twig, whose max level is 3
    std::vector<Material> cost;          // the cost list of that level
    std::vector<Holding> holdings;       // units of kX
    std::vector<int> locked;             // storage pages locked
    int zirls;
    int refusePage;                      // a container that refuses its removal
    bool takeOneBeforeRefusing;
    bool bought;
    // When this is null the key and the type after it are not read; the test then requires that no
    // toast was shown.
    const char* toastTable;              // nullptr: no toast
    const char* toastKey;
    int toastType;
    // Only the containers listed here are checked, so a case that leaves this empty says nothing
    // about the material.
    std::vector<Holding> after;          // units of kX afterwards, where they were
    int zirlsAfter;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class ArtifactBuying : public ::testing::TestWithParam<BuyCase> {};

TEST_P(ArtifactBuying, PaysTheWholeListOrNothing) {
    const BuyCase& c = GetParam();
    CraftWorld w;
    // Every level starts with a cost of one kY, which no case in the table holds. Paying from the
    // list of the wrong level would therefore fail and show up.
    std::vector<std::vector<Material>> lists(3, std::vector<Material>{{kY, 1}});
    // At level 3 there is no list to replace, and indexing would run past the end of the three
    // lists.
    if (c.level >= 0 && c.level < 3) lists[static_cast<std::size_t>(c.level)] = c.cost;
    w.SetRow(kTwig, lists, c.level);
    for (const Holding& h : c.holdings) w.Put(h.page, kX, h.units);
    for (int page : c.locked) w.Lock(page);
    w.SetZirls(c.zirls);
    w.artifacts->refusePage = c.refusePage;
    w.artifacts->takeOneBeforeRefusing = c.takeOneBeforeRefusing;

    EXPECT_EQ(w.artifacts->TryBuyArtifact(kTwig), c.bought);

    const int levelAfter = c.bought ? c.level + 1 : c.level;
    EXPECT_EQ(w.artifacts->GetArtifactLevel(kTwig), levelAfter);
    // The default of -99 stands for "nothing stored": SetRow leaves the key unwritten, so a
    // refused purchase must still read -99, while a successful one reads the new level.
    EXPECT_EQ(rt::SecurePrefs::getInt(LevelKey(kTwig), -99), c.bought ? levelAfter : -99);
    EXPECT_EQ(w.artifacts->readers.empty(), !c.bought) << "the totals are recomputed after a purchase only";
    if (c.toastTable) {
        // An ASSERT, because the next lines index the first message and must not run on an empty
        // list.
        ASSERT_EQ(w.popup->shownMessages.size(), 1u);
        EXPECT_EQ(w.popup->shownMessages[0].text, Text(c.toastTable, c.toastKey));
        EXPECT_EQ(w.popup->shownMessages[0].type, c.toastType);
    } else {
        EXPECT_TRUE(w.popup->shownMessages.empty());
    }
    for (const Holding& h : c.after) EXPECT_EQ(w.Held(h.page, kX), h.units) << "page " << h.page;
    EXPECT_EQ(w.player->GetHaveZirls(), c.zirlsAfter);
}

// The two orders exercise different things. With the material first, its shortage is found first.
// With the Zirl first, the 300 are already paid when a container refuses the material, so the
// refusal also has to return them.
const std::vector<Material> kThreeXThenZirl{{kX, 3}, {kArtifactCraftingZirl, 300}};
const std::vector<Material> kZirlThenThreeX{{kArtifactCraftingZirl, 300}, {kX, 3}};

// Two rows traced. In the first, 3 units are needed: the bag gives its 2, page 4 gives 1 of 5 and
// keeps 4, and 1000 - 300 leaves 700 Zirl. In the case over several pages, 4 units come as 1 from
// the bag, 1 from page 0 and 2 from page 9, which keeps 3. Repeated ids are summed before anything
// is taken: 3 + 3 asks for 6, so 5 held is refused and 6 is paid.
INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactBuying,
    ::testing::Values(
        BuyCase{"CreatesTakingTheBagFirstThenPageFourThenZirl", 0, kThreeXThenZirl, {{kBag, 2}, {4, 5}}, {}, 1000,
                kNoRefusal, false, true, "Inventory", "CreateOkMent", 1, {{kBag, 0}, {4, 4}}, 700},
        BuyCase{"LockedPageIsNotCountedAndNothingIsTaken", 0, kThreeXThenZirl, {{kBag, 2}, {4, 5}}, {4}, 1000,
                kNoRefusal, false, false, "Inventory", "NotEnoughMaterial", 2, {{kBag, 2}, {4, 5}}, 1000},
        BuyCase{"ZirlShortFirstReportsOnlyTheZirl", 0, kZirlThenThreeX, {}, {}, 299, kNoRefusal, false, false,
                "Inventory", "NotEnoughGem", 2, {{kBag, 0}}, 299},
        BuyCase{"AtTheMaxLevel", 3, {}, {{kBag, 9}}, {}, 1000, kNoRefusal, false, false, "UpgradeUI", "UpgradeMax", 2,
                {{kBag, 9}}, 1000},
        BuyCase{"UpgradesFromLevelOne", 1, kThreeXThenZirl, {{kBag, 3}}, {}, 300, kNoRefusal, false, true,
                "UpgradeUI", "UpgradeOk", 1, {{kBag, 0}}, 0},
        BuyCase{"TakesOverSeveralPagesInOrder", 1, {{kX, 4}}, {{kBag, 1}, {0, 1}, {9, 5}}, {}, 0, kNoRefusal, false,
                true, "UpgradeUI", "UpgradeOk", 1, {{kBag, 0}, {0, 0}, {9, 3}}, 0},
        BuyCase{"AnIdNamedTwiceNeedsBothCounts", 0, {{kX, 3}, {kArtifactCraftingZirl, 100}, {kX, 3}}, {{kBag, 5}}, {}, 1000,
                kNoRefusal, false, false, "Inventory", "NotEnoughMaterial", 2, {{kBag, 5}}, 1000},
        BuyCase{"AnIdNamedTwiceIsPaidWhenBothCountsAreThere", 0, {{kX, 3}, {kArtifactCraftingZirl, 100}, {kX, 3}}, {{kBag, 6}}, {},
                1000, kNoRefusal, false, true, "Inventory", "CreateOkMent", 1, {{kBag, 0}}, 900},
        BuyCase{"ZirlNamedTwiceNeedsBothCounts", 0, {{kArtifactCraftingZirl, 600}, {kArtifactCraftingZirl, 600}}, {}, {}, 1000, kNoRefusal, false,
                false, "Inventory", "NotEnoughGem", 2, {}, 1000},
        BuyCase{"GoldMakesTheStepUnaffordableSilently", 0, {{kX, 1}, {kArtifactCraftingGold, 1}}, {{kBag, 5}}, {}, 1000, kNoRefusal,
                false, false, nullptr, nullptr, 0, {{kBag, 5}}, 1000},
        BuyCase{"ZirlShortBeforeGoldIsReported", 0, {{kArtifactCraftingZirl, 300}, {kArtifactCraftingGold, 1}}, {}, {}, 0, kNoRefusal, false, false,
                "Inventory", "NotEnoughGem", 2, {}, 0},
        BuyCase{"AnEmptyListCostsNothing", 0, {}, {{kBag, 2}}, {}, 10, kNoRefusal, false, true, "Inventory",
                "CreateOkMent", 1, {{kBag, 2}}, 10},
        BuyCase{"RefusedPagePutsBackTheBagsUnitsAndTheZirl", 0, kZirlThenThreeX, {{kBag, 2}, {4, 5}}, {}, 1000, 4,
                false, false, "Inventory", "NotEnoughMaterial", 2, {{kBag, 2}, {4, 5}}, 1000},
        BuyCase{"PartlyRefusedPageGetsItsUnitBack", 0, kZirlThenThreeX, {{kBag, 2}, {4, 5}}, {}, 1000, 4, true, false,
                "Inventory", "NotEnoughMaterial", 2, {{kBag, 2}, {4, 5}}, 1000},
        BuyCase{"RefusedBagPutsBackTheZirl", 0, kZirlThenThreeX, {{kBag, 3}}, {}, 1000, kBag, true, false,
                "Inventory", "NotEnoughMaterial", 2, {{kBag, 3}}, 1000}),
    test_support::CaseName{});

// A refusal on the last page of the last entry: the earlier entry's units, taken from the bag and
// two pages, and the same entry's units from the page before go back to where each came from.
TEST(ArtifactBuyingPutBack, ItemsReturnToTheirOwnPage) {
    CraftWorld w;
    // The 4 kX use up the bag's 1, page 2's 2 and page 6's 1. The 2 kY then take 1 from page 8
    // before page 9 refuses, so four removals have to be undone.
    w.SetRow(kTwig, {{{kX, 4}, {kY, 2}}, {}, {}}, 0);
    w.Put(kBag, kX, 1);
    w.Put(2, kX, 2);  // page 2 is locked by default; not counted
    // Without this only 2 of the 4 kX would count, and the purchase would be refused before taking
    // anything, leaving the put-back untested.
    w.storage->storagePossible[2] = true;
    w.Put(6, kX, 1);
    w.Put(8, kY, 1);
    w.Put(9, kY, 1);
    w.artifacts->refusePage = 9;
    w.SetZirls(5);

    EXPECT_FALSE(w.artifacts->TryBuyArtifact(kTwig));
    EXPECT_EQ(w.Held(kBag, kX), 1);
    EXPECT_EQ(w.Held(2, kX), 2);
    EXPECT_EQ(w.Held(6, kX), 1);
    EXPECT_EQ(w.Held(8, kY), 1);
    EXPECT_EQ(w.Held(9, kY), 1);
    EXPECT_EQ(w.artifacts->GetArtifactLevel(kTwig), 0);
}

// The two numbers just outside the valid range, which runs from 0 to kArtifactNum - 1.
TEST(ArtifactBuyingOutsideTheTable, RefusesWithoutAToast) {
    CraftWorld w;
    EXPECT_FALSE(w.artifacts->TryBuyArtifact(-1));
    EXPECT_FALSE(w.artifacts->TryBuyArtifact(ArtifactManager::kArtifactNum));
    EXPECT_TRUE(w.popup->shownMessages.empty());
}

// A stored level below 0 passes the max-level test but has no cost list: refused, logged once,
// nothing taken, and never upgradable.
TEST(ArtifactBuyingNegativeLevel, IsRefusedAndLoggedOnce) {
    CraftWorld w;
    w.SetRow(kTwig, {{}, {}, {}}, -2);
    w.Put(kBag, kX, 5);
    w.SetZirls(100);
    // Created after the world, so the records come from the two attempts below and not from
    // start-up.
    rt::LogCapture log;

    EXPECT_FALSE(w.artifacts->TryBuyArtifact(kTwig));
    EXPECT_FALSE(w.artifacts->TryBuyArtifact(kTwig));

    std::size_t lines = 0;
    for (const rt::LogRecord& r : log.records())
        if (r.message.find("level -2") != std::string::npos) ++lines;
    // Two refused attempts, one line: the second must not repeat the report.
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(w.artifacts->GetArtifactLevel(kTwig), -2);
    // The refusal must not write the negative level to the store either.
    EXPECT_EQ(rt::SecurePrefs::getInt(LevelKey(kTwig), -99), -99);
    EXPECT_EQ(w.Held(kBag, kX), 5);
    EXPECT_EQ(w.player->GetHaveZirls(), 100);
    EXPECT_TRUE(w.popup->shownMessages.empty());
    EXPECT_FALSE(w.artifacts->GetUpgradePossibleArtifact(kTwig));
}

// ---------------------------------------------------------------------------------------------
// The top bar's Zirl counter

TEST(ArtifactTopBarZirls, ShowsTheBalanceWithGroupSeparatorsAfterPaying) {
    CraftWorld w;
    w.SetRow(kTwig, {{{kArtifactCraftingZirl, 300}}, {}, {}}, 0);
    // 1,234,867 less the price of 300 gives the 1,234,567 expected below. No frame is run after
    // the purchase, so the counter has to be refreshed within the purchase itself.
    w.SetZirls(1'234'867);
    ASSERT_TRUE(w.artifacts->TryBuyArtifact(kTwig));
    EXPECT_EQ(w.zirlTx->text(), "1,234,567");
}

TEST(ArtifactTopBarZirls, ShowsTheBalancePutBackAfterARefusal) {
    CraftWorld w;
    // The Zirl comes first in this list, so 300 are taken before the bag refuses. A counter
    // refreshed on payment but not on the put-back would be left showing 1,234,267.
    w.SetRow(kTwig, {kZirlThenThreeX, {}, {}}, 0);
    w.Put(kBag, kX, 3);
    w.SetZirls(1'234'567);
    w.artifacts->refusePage = kBag;
    ASSERT_FALSE(w.artifacts->TryBuyArtifact(kTwig));
    EXPECT_EQ(w.zirlTx->text(), "1,234,567");
}

// ---------------------------------------------------------------------------------------------
// Materials over the bag and the pages

TEST(ArtifactMaterials, CountTheBagAndTheUnlockedPagesOnly) {
    CraftWorld w;
    w.Put(kBag, kX, 2);
    w.Put(0, kX, 3);
    w.Put(1, kX, 100);  // locked by default
    w.Put(9, kX, 4);
    // 2 in the bag, 3 on page 0 and 4 on page 9 make 9; the 100 on locked page 1 are left out.
    // Locking page 9 then removes its 4, leaving 5.
    EXPECT_EQ(w.artifacts->GetTotalMaterialNum(kX), 9);
    w.Lock(9);
    EXPECT_EQ(w.artifacts->GetTotalMaterialNum(kX), 5);
}

TEST(ArtifactMaterials, UsingTakesNothingUnlessEveryUnitIsThereAndPutsBackARefusal) {
    CraftWorld w;
    w.Put(kBag, kX, 2);
    w.Put(3, kX, 2);
    // Only 4 units are held, so asking for 5 must fail before the first removal.
    EXPECT_FALSE(w.artifacts->UseMaterialFromInventoryAndStorage(kX, 5));
    EXPECT_EQ(w.Held(kBag, kX), 2);
    EXPECT_EQ(w.Held(3, kX), 2);

    w.artifacts->refusePage = 3;
    w.artifacts->takeOneBeforeRefusing = true;
    // Now the total suffices: the bag gives its 2, then page 3 loses one unit and refuses. All 3
    // units must return to the containers they came from.
    EXPECT_FALSE(w.artifacts->UseMaterialFromInventoryAndStorage(kX, 4));
    EXPECT_EQ(w.Held(kBag, kX), 2);
    EXPECT_EQ(w.Held(3, kX), 2);

    w.artifacts->refusePage = kNoRefusal;
    // With the refusal lifted, 3 units are the bag's 2 and one from page 3, which keeps 1. The
    // flag for taking one unit is still set but has no effect without a refusing container.
    EXPECT_TRUE(w.artifacts->UseMaterialFromInventoryAndStorage(kX, 3));
    EXPECT_EQ(w.Held(kBag, kX), 0);
    EXPECT_EQ(w.Held(3, kX), 1);
}

// ---------------------------------------------------------------------------------------------
// Badges: the master switch, the artifacts' own switches and the categories

struct BadgeCase {
    const char* name;
    bool master;
    std::vector<int> upgradable;  // the artifacts whose next step is covered
    std::vector<int> switchedOff;
    // Needs the master switch, the artifact's own switch and an affordable step, all three.
    bool menuBadge;               // GetUpgradePossibleArtifact() and the menu's artifact fact
    // Does not depend on the master switch, so it can be true while the menu badge is off. An
    // artifact's own switch still counts.
    bool anyInCategories;         // HasUpgradePossibleInCategory(All)
    // Category::All is also the answer when no category has anything to show.
    Category first;
};
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

class ArtifactBadges : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(ArtifactBadges, FollowTheSwitchesAndCategories) {
    const BadgeCase& c = GetParam();
    CraftWorld w;
    w.Put(kBag, kX, 1);
    // Overwrites every row, so the game's own costs play no part. The bag holds 1 kX and each step
    // asks for 2, which makes every artifact unaffordable until the next line lowers the price of
    // the chosen ones to 1.
    for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) w.SetRow(n, {{{kX, 2}}, {{kX, 2}}}, 0);
    for (int n : c.upgradable) w.SetRow(n, {{{kX, 1}}, {{kX, 1}}}, 1);
    for (int n : c.switchedOff) w.artifacts->SetArtifactNotificationOn(n, false);
    w.artifacts->SetAllArtifactNotificationOn(c.master);

    EXPECT_EQ(w.artifacts->GetUpgradePossibleArtifact(), c.menuBadge);
    EXPECT_EQ(w.artifacts->HasUpgradePossibleInCategory(Category::All), c.anyInCategories);
    EXPECT_EQ(w.artifacts->GetFirstCategoryWithUpgradeNotification(), c.first);
    // The manager's fact is brought up to date by this call before it is read; it has to agree
    // with the direct answer above.
    w.notify->CheckArtifact();
    EXPECT_EQ(w.notify->GetArtifactPossible(), c.menuBadge);
}

// The rows take artifact 8 as Normal, 12 as Special and 74 as Slime. Where several are upgradable,
// the first category in the order Normal, Special, Slime wins; switching off 8 while 12 stays on
// moves the answer to Special.
INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactBadges,
    ::testing::Values(BadgeCase{"NoneUpgradableGivesAll", true, {}, {}, false, false, Category::All},
                      BadgeCase{"OnlySlimeUpgradableGivesSlime", true, {74}, {}, true, true, Category::Slime},
                      BadgeCase{"MasterOffHidesOnlyTheMenuBadge", false, {8}, {}, false, true, Category::Normal},
                      BadgeCase{"OwnSwitchOffDoesNotCount", true, {8}, {8}, false, false, Category::All},
                      BadgeCase{"NormalComesBeforeSpecial", true, {90, 8}, {}, true, true, Category::Normal},
                      BadgeCase{"SpecialComesBeforeSlime", true, {96, 12}, {}, true, true, Category::Special},
                      BadgeCase{"SwitchedOffNormalLeavesSpecial", true, {8, 12}, {8}, true, true, Category::Special}),
    test_support::CaseName{});

// One question about one artifact, asked with 3 kX in the bag and the given Zirl.
struct OneArtifactCase {
    const char* name;
    int artifact;
    int level;
    std::vector<std::vector<Material>> lists;
    int zirls;
    bool possible;
};
void PrintTo(const OneArtifactCase& c, std::ostream* os) { *os << c.name; }

class ArtifactUpgradePossible : public ::testing::TestWithParam<OneArtifactCase> {};

TEST_P(ArtifactUpgradePossible, AnswersFromTheCurrentHoldings) {
    const OneArtifactCase& c = GetParam();
    CraftWorld w;
    w.Put(kBag, kX, 3);
    w.SetZirls(c.zirls);
    // The case outside the range has no row to set, and indexing the table with its number would
    // run past the end.
    if (c.artifact >= 0 && c.artifact < ArtifactManager::kArtifactNum) w.SetRow(c.artifact, c.lists, c.level);
    // Taken before the question, so the check compares counts and does not depend on the list
    // being empty.
    const std::size_t shown = w.popup->shownMessages.size();
    EXPECT_EQ(w.artifacts->GetUpgradePossibleArtifact(c.artifact), c.possible);
    EXPECT_EQ(w.popup->shownMessages.size(), shown) << "asking shows nothing";
    EXPECT_EQ(w.Held(kBag, kX), 3) << "asking takes nothing";
}

// With 3 kX in the bag, 2 + 2 under the same id asks for 4 and fails, although each entry alone
// would pass. An empty list is affordable at level 0 of 1, but the same list at level 1 is already
// at the maximum.
INSTANTIATE_TEST_SUITE_P(
    Table, ArtifactUpgradePossible,
    ::testing::Values(OneArtifactCase{"Covered", kTwig, 0, {{{kX, 3}, {kArtifactCraftingZirl, 10}}}, 10, true},
                      OneArtifactCase{"ItemShort", kTwig, 0, {{{kX, 4}}}, 0, false},
                      OneArtifactCase{"ZirlShort", kTwig, 0, {{{kArtifactCraftingZirl, 11}}}, 10, false},
                      OneArtifactCase{"SameIdTwiceSummed", kTwig, 0, {{{kX, 2}, {kX, 2}}}, 0, false},
                      OneArtifactCase{"GoldNeverHolds", kTwig, 0, {{{kArtifactCraftingGold, 1}}}, 10, false},
                      OneArtifactCase{"EmptyListHolds", kTwig, 0, {{}}, 0, true},
                      OneArtifactCase{"AtTheMaxLevel", kTwig, 1, {{}}, 0, false},
                      OneArtifactCase{"ANegativeLevel", kTwig, -1, {{}}, 0, false},
                      OneArtifactCase{"OutsideTheArtifacts", ArtifactManager::kArtifactNum, 0, {}, 0, false}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Texts

TEST(ArtifactCraftingTexts, EveryLookedUpKeyHasItsTextInEveryLanguage) {
    rt::Localization::start();
    // The keys the purchase toasts use: two refusals for shortage, one for the maximum level, and
    // one success text each for creating and upgrading.
    const std::pair<const char*, const char*> keys[] = {{"UpgradeUI", "UpgradeMax"},
                                                        {"UpgradeUI", "UpgradeOk"},
                                                        {"Inventory", "NotEnoughGem"},
                                                        {"Inventory", "NotEnoughMaterial"},
                                                        {"Inventory", "CreateOkMent"}};
    for (const rt::Locale& locale : rt::Localization::locales()) {
        for (const auto& [table, key] : keys) {
            // The locale is passed explicitly, so the result does not depend on which language is
            // selected.
            const std::optional<std::string> text = rt::Localization::find(table, key, &locale);
            // A text that was found can still be the marker for a missing entry, so both are
            // tested; the first condition also guards the dereference.
            EXPECT_TRUE(text && !rt::Localization::isMissing(*text, key)) << table << "/" << key << " in " << locale.code;
        }
    }
}

}  // namespace
}  // namespace game
