// The artifact tab: the list's order and boxes, the detail popup of an artifact at each kind of
// level, the create/upgrade popup with its cost slots, the purchase button, the main artifact
// buttons with the inventory's artifact slot, the texts the tab looks up, and drawn frames of the
// two popups in the main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_ui.h"
#include "game/art_paths.h"
#include "game/main_scene_fixture.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/painter.h"
#include "platform/text/localization.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "screens/inventory_ui.h"
#include "platform/ui/button.h"
#include "screens/item_screen_widgets.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"
#include "support/scoped_art_rules.h"
#include "support/temp_folder.h"

namespace game {
namespace {

// The artifact used by many tests below. They rely on its table row and on its single ability line
// at level 1, "Gold +5%".
constexpr int kArtifactUiTwig = static_cast<int>(ArtifactManager::ArtifactName::GoldenTwig);
constexpr int kArtifactUiZirl = ArtifactUI::kZirlItem;
// An item number for cost lists, not an artifact number; it must not be mixed up with
// kArtifactUiTwig, which indexes the artifacts.
constexpr int kTwigItem = 12100;

// Reads the text in the language selected at the time of the call, so expected values follow a
// change of language.
std::string Tr(const char* table, const char* key) { return LocalizationManager::GetLocalizedString(table, key); }

// The tab whose purchase a test answers: a granted purchase raises the level by one.
class ArtifactTabUnderTest : public ArtifactUI {
public:
    // Counts the call before deciding, so refused purchases are seen as well. A granted one raises
    // the level in memory without checking costs or the maximum, which keeps the drawing tests
    // apart from the purchase rules. n indexes the levels directly and must be a real artifact.
    bool TryBuy(int n) override {
        ++buyCalls;
        if (!grantPurchase || !owner) return false;
        ++owner->artifactLvs[static_cast<std::size_t>(n)];
        return true;
    }
    // Borrowed from the scene and set by TabWorld after the components exist. While it is null,
    // purchases are refused.
    ArtifactManager* owner = nullptr;
    bool grantPurchase = false;
    int buyCalls = 0;
};

// "GameManager" with the artifacts, the equipment (whose preset the main artifact follows) and the
// tab; "Player" with the Zirl; the sounds; "Canvas" with the menu hub's screens and a stand-in of
// the inventory's artifact slot; "Canvas2" for the create/upgrade popup.
class TabWorld {
public:
    // Builds the canvases with their screens first and adds the components afterwards, all in one
    // batch, so the objects are there when a component looks them up by path.
    TabWorld() {
        rt::Time::reset();
        scene.beginBatch();
        gameManager = scene.createObject("GameManager");
        rt::GameObject* fx = scene.createObject("FxManager");
        rt::GameObject* playerObj = scene.createObject("Player");
        rt::GameObject* canvas = scene.createObject("Canvas");
        rt::GameObject* canvas2 = scene.createObject("Canvas2");
        BuildMainCenterMenu(*canvas);
        BuildArtifactPanel(*canvas, *canvas2);
        // The option panel comes from BuildMainCenterMenu(), which therefore has to run first: the
        // loop below dereferences this pointer.
        rt::GameObject* slot = canvas->find("OptionPanel");
        // Walks down one level at a time and creates what is missing:
        // OptionPanel/InvenPanel/Panel/Left_Panel/Artifact. The tests later reach the slot through
        // ArtifactUI::kArtifactSlotPath, so both have to name the same object.
        for (const char* part : {"InvenPanel", "Panel", "Left_Panel", "Artifact"}) slot = rt::ui::ensureChild(*slot, part);
        rt::ui::plate(*slot, rt::Color::black(), true);
        rt::ui::plate(*rt::ui::ensureChild(*slot, "Icon"), rt::Color::white(), false);
        // The slot starts in its empty state: "Icon" is shown and "ItemIcon" is hidden until a
        // main artifact is set.
        rt::ui::plate(*rt::ui::ensureChild(*slot, "ItemIcon"), rt::Color::white(), false)->gameObject().setActive(false);
        equipment = gameManager->addComponent<EquipmentManager>();
        artifacts = gameManager->addComponent<ArtifactManager>();
        ui = gameManager->addComponent<ArtifactTabUnderTest>();
        fx->addComponent<SoundEffectManager>();
        player = playerObj->addComponent<PlayerInfo>();
        scene.endBatch();
        ui->owner = artifacts;
        // One frame runs before any test starts, so the tests meet components that have already
        // had their first frame.
        runner.frames(1);
    }
    ~TabWorld() { scene.shutdown(); }
    TabWorld(const TabWorld&) = delete;
    TabWorld& operator=(const TabWorld&) = delete;

    // Changes only the level in memory: nothing is stored and nothing is redrawn. Set it before
    // the tab or popup that should show it is opened.
    void Level(int n, int lv) { artifacts->artifactLvs[static_cast<std::size_t>(n)] = lv; }
    // Replaces the cost of the step from lv to lv + 1, so 0 is the cost of creating the artifact.
    // lv must be below the maximum level, because a row has no list at the maximum.
    void Cost(int n, int lv, std::vector<ArtifactManager::UpgradeMaterial> list) {
        artifacts->artifactUpMats[static_cast<std::size_t>(n)].needsItems[static_cast<std::size_t>(lv)] = std::move(list);
    }
    int MaxLevel(int n) const { return artifacts->GetArtifactMaxLevel(n); }

    // Finds hidden objects too, which the tests need to check that a popup is closed. A path that
    // leads nowhere gives null.
    rt::GameObject* Get(const std::string& path) const { return scene.findIncludingInactive(path); }
    rt::GameObject* Detail(const std::string& child) const {
        return Get(std::string(ArtifactUI::kPanelPath) + "/ContentsPopup/" + child);
    }
    // An empty child means the popup itself; the slash is added only in front of a real child
    // name.
    rt::GameObject* Popup(const std::string& child) const {
        return Get(std::string(ArtifactUI::kUpgradePopupPath) + (child.empty() ? "" : "/" + child));
    }
    rt::GameObject* Box(int n) const {
        return Get(std::string(ArtifactUI::kPanelPath) + "/ListPopup/ScrollRect/Contents/ItemBox" + std::to_string(n));
    }
    // Reads the object's own flag and ignores hidden parents. A missing object counts as not
    // shown, so a false answer does not prove that the object exists.
    static bool Shown(const rt::GameObject* go) { return go && go->activeSelf(); }
    // A missing object or text component gives a marker text, so the comparison fails with a
    // readable message and no null pointer is followed.
    static std::string TextOf(const rt::GameObject* go) {
        const rt::Text* t = go ? go->getComponent<rt::Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
    // Slots count from 0 in the order of the cost list.
    std::string SlotText(int k) const { return TextOf(Popup("Popup/ScrollRect/Contents/NeedItem" + std::to_string(k) + "/Text_Value")); }
    bool SlotShown(int k) const { return Shown(Popup("Popup/ScrollRect/Contents/NeedItem" + std::to_string(k))); }

    // The game's pictures, so that the icons have sprites.
    rt::test::ScopedArtRules art{ArtPathRules()};
    // Members are destroyed from the bottom up: the runner goes before the scene it refers to, and
    // the art rules outlast both.
    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
    rt::GameObject* gameManager = nullptr;
    EquipmentManager* equipment = nullptr;
    ArtifactManager* artifacts = nullptr;
    ArtifactTabUnderTest* ui = nullptr;
    PlayerInfo* player = nullptr;
};

class ArtifactTab : public ::testing::Test {
protected:
    // The order counts: the old folder is remembered before it is replaced, the store opens inside
    // the new one, and the world comes last because its components read store and texts while they
    // are created.
    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        prefs_.emplace(folder_.path() / "prefs");
        rt::Localization::start();
        ASSERT_TRUE(rt::Localization::selectLocale("en"));
        world_.emplace();
    }
    // Undoes SetUp() backwards. The world goes first, while its store and data folder are still in
    // place.
    void TearDown() override {
        world_.reset();
        // The time scale is static, so a value changed during a test would otherwise reach the
        // next one.
        rt::Time::setTimeScale(1.0f);
        prefs_.reset();
        rt::DataFolder::setPath(previousFolder_);
    }
    TabWorld& W() { return *world_; }

private:
    rt::test::TempFolder folder_;
    // Optional, so that SetUp() decides when the store and the world are made; as plain members
    // they would exist before the data folder is set.
    std::optional<rt::SecurePrefs::Scoped> prefs_;
    std::optional<TabWorld> world_;
    std::filesystem::path previousFolder_;
};

// An artifact other than the magic glasses (whose text is its own) with `count` abilities at
// level 1; -1 when there is none.
int ArtifactWithLevelOneAbilities(std::size_t count) {
    // Goes through the artifacts by number and takes the first match, so the tests depend on the
    // number of abilities and not on a fixed artifact.
    for (int n = 0; n < ArtifactManager::kArtifactNum; ++n)
        if (n != ArtifactManager::GetmagicGlassesNum() && ArtifactManager::GetAbilityValue(n, 1).size() == count) return n;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// The list

struct OrderCase {
    const char* name;
    std::size_t position;
    int artifact;
};

class ListOrder : public ::testing::TestWithParam<OrderCase> {};

// Reads the static order alone, so it needs neither a scene nor a store.
TEST_P(ListOrder, TheListShowsTheDemonRealmBoxesAfterTheDragonsBreath) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(ArtifactUI::DisplayOrder()[c.position], c.artifact);
}

// The rows pin down where position and number part. Position 94 still holds artifact 94, positions
// 95 to 99 hold 102, 101, 98, 99 and 100, and the skipped numbers resume with 95 at position 100
// and end with 97 at position 102.
INSTANTIATE_TEST_SUITE_P(Table, ListOrder,
                         ::testing::Values(OrderCase{"First", 0, 0}, OrderCase{"DragonsBreath", 94, 94},
                                           OrderCase{"RemnantNext", 95, 102}, OrderCase{"ThenEssence", 96, 101},
                                           OrderCase{"ThenBlackMoon", 97, 98}, OrderCase{"ThenBloodshadow", 98, 99},
                                           OrderCase{"ThenCrimsonLotus", 99, 100},
                                           OrderCase{"BlackDragonTrace13AfterThem", 100, 95},
                                           OrderCase{"Last", 102, 97}),
                         test_support::CaseName{});

TEST_F(ArtifactTab, TheBuiltListHoldsEachArtifactsBoxOnceInDisplayOrder) {
    rt::GameObject* list = W().Get(std::string(ArtifactUI::kPanelPath) + "/ListPopup/ScrollRect/Contents");
    ASSERT_NE(list, nullptr);
    const auto order = ArtifactUI::DisplayOrder();
    ASSERT_EQ(list->childCount(), order.size());
    // A set drops duplicates, so an equal size proves that no artifact appears twice in the order.
    std::set<int> seen(order.begin(), order.end());
    EXPECT_EQ(seen.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(list->child(i)->name(), "ItemBox" + std::to_string(order[i])) << "position " << i;
}

// The levels are set before the opening, because Level() itself redraws nothing. The three boxes
// cover the three ways to draw one: owned with "+2", at the maximum with its own mark, and not
// owned with a dimmed icon and no number.
TEST_F(ArtifactTab, TheFirstOpeningDrawsEveryBoxByItsLevelAndLeavesNoneSelected) {
    W().Level(0, 2);
    W().Level(kArtifactUiTwig, W().MaxLevel(kArtifactUiTwig));
    W().ui->ClickArtifactPopup(true);
    EXPECT_TRUE(W().ui->artifactPanelOn);
    EXPECT_TRUE(TabWorld::Shown(W().Get(ArtifactUI::kPanelPath)));
    const struct {
        const char* name;
        int n;
        bool numberShown;
        std::string mark;
        rt::Color icon;
    } boxes[] = {{"owned", 0, true, "+2", ArtifactUI::kEnableIconColor},
                 {"at its highest level", kArtifactUiTwig, true, ArtifactUI::kMaxLevelMark, ArtifactUI::kEnableIconColor},
                 {"not owned", 1, false, "", ArtifactUI::kDisableIconColor}};
    for (const auto& b : boxes) {
        rt::GameObject* box = W().Box(b.n);
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(TabWorld::Shown(box->find("NumberArea")), b.numberShown) << b.name;
        if (b.numberShown) {
            EXPECT_EQ(TabWorld::TextOf(box->find("NumberArea/Text")), b.mark) << b.name;
        }
        EXPECT_EQ(box->find("GradeFrame/Item")->getComponent<rt::Image>()->color(), b.icon) << b.name;
        EXPECT_EQ(box->getComponent<rt::Image>()->color(), ArtifactUI::kUnselectBackColor) << b.name << " is not selected";
    }
    // -1 stands for no selection; opening the tab must not pick a box by itself.
    EXPECT_EQ(W().ui->nowSelectNum, -1);
}

// ---------------------------------------------------------------------------------------------
// The detail popup

struct DetailCase {
    const char* name;
    int level;  // -1: the highest level; below -1: a damaged stored value
    bool main;
    std::string levelLine;  // "#" stands for "level / max", "HighestLv" for its text
    const char* buyTable;   // null: no buy button
    const char* buyKey;
    // At most one of the two main buttons is shown, and neither for an artifact that is not owned.
    bool setShown;
    bool unsetShown;
};

class DetailPopup : public ArtifactTab, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(DetailPopup, ShowsTheLevelTheAbilitiesAndTheButtonsOfTheArtifactsLevel) {
    const DetailCase& c = GetParam();
    TabWorld& w = W();
    const int n = kArtifactUiTwig;
    // The table is built without a world, so it cannot know the maximum level. -1 stands for it
    // and is replaced here; other negative values such as -4 are used as they are.
    const int level = c.level == -1 ? w.MaxLevel(n) : c.level;
    w.Level(n, level);
    // Must follow the level, because SetMainArtifact() accepts only an owned artifact at exactly
    // the level it has in memory.
    if (c.main) w.artifacts->SetMainArtifact(n, level);
    w.ui->ClickArtifactPopup(true);
    w.ui->SetArtifactContentsPopup(n);

    EXPECT_TRUE(TabWorld::Shown(w.Get(std::string(ArtifactUI::kPanelPath) + "/ContentsPopup")));
    EXPECT_EQ(w.ui->nowSelectNum, n);
    // A damaged level such as -4 is shown as 0, so the popup looks the same as for an artifact
    // that was never created.
    const int shownLevel = std::max(0, level);
    EXPECT_EQ(TabWorld::TextOf(w.Detail("Text_ItemName")), w.artifacts->GetArtifactName(n, shownLevel, true));
    std::string line = c.levelLine;
    // Turns the placeholder into the real line, so level 2 reads as "2 / " followed by the
    // maximum.
    if (line == "#") line = std::to_string(level) + " / " + std::to_string(w.MaxLevel(n));
    if (line == "HighestLv") line = Tr("Artifacts", "HighestLv");
    EXPECT_EQ(TabWorld::TextOf(w.Detail("Text_ItemLv")), line);
    const std::string abilities = TabWorld::TextOf(w.Detail("ScrollRect/Contents/AbilText"));
    // An artifact that is not owned shows the abilities it would have at level 1, hence the lower
    // bound of 1 here, while its name uses level 0.
    EXPECT_EQ(abilities, w.artifacts->GetArtifactAbilitys(n, std::max(1, shownLevel), false));
    EXPECT_FALSE(abilities.empty());
    EXPECT_EQ(TabWorld::Shown(w.Detail("MenuButtons/BuyBt")), c.buyTable != nullptr);
    if (c.buyTable) {
        EXPECT_EQ(TabWorld::TextOf(w.Detail("MenuButtons/BuyBt/Text")), Tr(c.buyTable, c.buyKey));
    }
    EXPECT_EQ(TabWorld::Shown(w.Detail("MenuButtons/SetMainBt")), c.setShown);
    EXPECT_EQ(TabWorld::Shown(w.Detail("MenuButtons/UnsetMainBt")), c.unsetShown);
    // The picked box is drawn selected.
    EXPECT_EQ(w.Box(n)->getComponent<rt::Image>()->color(), ArtifactUI::kSelectBackColor);
}

// The level decides the buttons. At 0 or below only "Create" is offered, from 1 on "Upgrade" with
// one of the main buttons, and at the maximum the buy button goes while the main button stays.
INSTANTIATE_TEST_SUITE_P(
    Table, DetailPopup,
    ::testing::Values(DetailCase{"NotOwnedShowsLevelOneAndCreate", 0, false, "", "Inventory", "Create", false, false},
                      DetailCase{"OwnedShowsUpgradeAndSetMain", 1, false, "#", "UpgradeUI", "Upgrade", true, false},
                      DetailCase{"MainShowsClearMain", 2, true, "#", "UpgradeUI", "Upgrade", false, true},
                      DetailCase{"HighestLevelHasNoBuyButton", -1, false, "HighestLv", nullptr, nullptr, true, false},
                      DetailCase{"DamagedNegativeLevelReadsAsNotOwned", -4, false, "", "Inventory", "Create", false, false}),
    test_support::CaseName{});

// The abilities read with their labels, also where the English label is spelt as its key.
TEST_F(ArtifactTab, TheAbilityLinesCarryTheirLabels) {
    W().ui->ClickArtifactPopup(true);
    W().ui->SetArtifactContentsPopup(kArtifactUiTwig);
    // Compared with a literal text and not with the manager's own answer, so a lost label shows
    // up. The twig is not owned here, so these are the abilities of level 1.
    EXPECT_EQ(TabWorld::TextOf(W().Detail("ScrollRect/Contents/AbilText")), "Gold +5%");
}

// The cost table has no list at the maximum level, so a request to open the popup has nothing to
// show and must leave it closed, flag and object alike.
TEST_F(ArtifactTab, AtTheHighestLevelTheCreateUpgradePopupOpensNothing) {
    W().Level(kArtifactUiTwig, W().MaxLevel(kArtifactUiTwig));
    W().ui->ClickArtifactPopup(true);
    W().ui->SetArtifactContentsPopup(kArtifactUiTwig);
    W().ui->ClickBuyReadyButton(true);
    EXPECT_FALSE(W().ui->artifactUpgardePopupOn);
    EXPECT_FALSE(TabWorld::Shown(W().Popup("")));
}

// Passing -1 is how the detail popup is closed. That call must also reset the selection and give
// the box back its unselected colour.
TEST_F(ArtifactTab, ClosingTheDetailPopupLeavesNothingSelected) {
    W().ui->ClickArtifactPopup(true);
    W().ui->SetArtifactContentsPopup(kArtifactUiTwig);
    W().ui->SetArtifactContentsPopup(-1);
    EXPECT_FALSE(TabWorld::Shown(W().Detail("")));
    EXPECT_EQ(W().ui->nowSelectNum, -1);
    EXPECT_EQ(W().Box(kArtifactUiTwig)->getComponent<rt::Image>()->color(), ArtifactUI::kUnselectBackColor);
}

// ---------------------------------------------------------------------------------------------
// The create/upgrade popup

struct SlotTextCase {
    const char* name;
    // Both amounts are 64-bit, so the text is not limited to the range of int.
    long long owned;
    long long needed;
    std::string text;
};

class CostSlotText : public ::testing::TestWithParam<SlotTextCase> {};

TEST_P(CostSlotText, ShowsOwnedOverNeededAndWarnsWhenShort) {
    const SlotTextCase& c = GetParam();
    EXPECT_EQ(ArtifactUI::CostSlotText(c.owned, c.needed), c.text);
}

// Only owned < needed is short: 2000 of 2000 is plain, 1500 of 2000 is wrapped in the colour tag.
// The digits are grouped in threes, so 1234567 reads as 1,234,567.
INSTANTIATE_TEST_SUITE_P(
    Table, CostSlotText,
    ::testing::Values(SlotTextCase{"ShortInTheWarningColour", 1500, 2000, "<color=#F14E4B>(1,500 / 2,000)</color>"},
                      SlotTextCase{"ExactlyEnoughIsPlain", 2000, 2000, "(2,000 / 2,000)"},
                      SlotTextCase{"MoreThanEnoughIsPlain", 1234567, 300, "(1,234,567 / 300)"},
                      SlotTextCase{"NoneOfOne", 0, 1, "<color=#F14E4B>(0 / 1)</color>"}),
    test_support::CaseName{});

// One row: how many cost entries and abilities the popup has to hold, and whether the spacer then
// fills the gap.
struct SpacerCase {
    const char* name;
    std::size_t entries;
    std::size_t abilities;
    bool spacer;
};

class CreatePopup : public ArtifactTab, public ::testing::WithParamInterface<SpacerCase> {};

TEST_P(CreatePopup, ShowsOneSlotPerEntryAndTheSpacerForShortContents) {
    const SpacerCase& c = GetParam();
    TabWorld& w = W();
    // Chosen by its number of abilities, because the spacer depends on that number as well as on
    // the cost entries.
    const int n = ArtifactWithLevelOneAbilities(c.abilities);
    ASSERT_GE(n, 0) << "no artifact with " << c.abilities << " abilities at level 1";
    std::vector<ArtifactManager::UpgradeMaterial> cost;
    // Fills all entries but the last with different items; three entries give 13000, 13001 and
    // then the Zirl. Written as i + 1 < entries because entries - 1 would wrap around for an
    // unsigned 0.
    for (std::size_t i = 0; i + 1 < c.entries; ++i) cost.push_back({13000 + static_cast<int>(i), 5});
    cost.push_back({kArtifactUiZirl, 2000});
    w.Cost(n, 0, cost);
    w.ui->ClickArtifactPopup(true);
    w.ui->SetArtifactContentsPopup(n);
    w.ui->ClickBuyReadyButton(true);

    ASSERT_TRUE(w.ui->artifactUpgardePopupOn);
    EXPECT_TRUE(TabWorld::Shown(w.Popup("")));
    // Two entries with one ability leave room for the spacer. One more entry or one more ability
    // hides it.
    EXPECT_EQ(TabWorld::Shown(w.Popup("Popup/ScrollRect/Contents/PlusSpaceTx")), c.spacer);
    EXPECT_EQ(TabWorld::TextOf(w.Popup("Popup/Text_Title")), w.artifacts->GetArtifactName(n, 1, true));
    EXPECT_EQ(TabWorld::TextOf(w.Popup("Popup/UpgradeBt/Text")), Tr("Inventory", "Create"));
    EXPECT_EQ(TabWorld::TextOf(w.Popup("Popup/ScrollRect/Contents/AbilText")), w.artifacts->GetArtifactAbilitys(n, 1, true));
    // Goes over the unused slots too: they must be hidden and their item number must be 0, so
    // nothing is left from another cost list.
    for (int k = 0; k < ArtifactUI::kNeedItemSlotNum; ++k) {
        const bool used = k < static_cast<int>(c.entries);
        EXPECT_EQ(w.SlotShown(k), used) << "slot " << k;
        EXPECT_EQ(w.ui->needItems[static_cast<std::size_t>(k)], used ? cost[static_cast<std::size_t>(k)].item : 0) << k;
    }
    // The Zirl is the last entry, so it sits in slot entries - 1. The new player owns none, so the
    // text is in the warning colour.
    EXPECT_EQ(w.SlotText(static_cast<int>(c.entries) - 1), "<color=#F14E4B>(0 / 2,000)</color>");

    w.ui->ClickBuyReadyButton(false);
    EXPECT_FALSE(w.ui->artifactUpgardePopupOn);
    EXPECT_FALSE(TabWorld::Shown(w.Popup("")));
    // Closing hides the used slots as well, so the next opening starts with none shown.
    for (int k = 0; k < ArtifactUI::kNeedItemSlotNum; ++k) EXPECT_FALSE(w.SlotShown(k)) << "slot " << k;
}

INSTANTIATE_TEST_SUITE_P(Table, CreatePopup,
                         ::testing::Values(SpacerCase{"TwoEntriesOneAbilityShowTheSpacer", 2, 1, true},
                                           SpacerCase{"TwoEntriesTwoAbilitiesHideIt", 2, 2, false},
                                           SpacerCase{"ThreeEntriesOneAbilityHideIt", 3, 1, false},
                                           SpacerCase{"FourteenEntriesFillFourteenSlots", 14, 1, false}),
                         test_support::CaseName{});

TEST_F(ArtifactTab, TheZirlSlotComparesTheOwnedZirl) {
    TabWorld& w = W();
    w.Cost(kArtifactUiTwig, 0, {{kTwigItem, 1}, {kArtifactUiZirl, 2000}});
    const struct {
        const char* name;
        int zirl;
        std::string text;
    } cases[] = {{"short", 1500, "<color=#F14E4B>(1,500 / 2,000)</color>"}, {"enough", 1000, "(2,500 / 2,000)"}};
    w.ui->ClickArtifactPopup(true);
    w.ui->SetArtifactContentsPopup(kArtifactUiTwig);
    for (const auto& c : cases) {
        // The amounts add up over the loop: first 1500, which is short of 2000, then 1000 more,
        // which makes 2500. The order of the two cases therefore matters.
        w.player->GetZirls(c.zirl);
        // The slot texts are read after each fresh opening, because the amount changed while the
        // popup was closed.
        w.ui->ClickBuyReadyButton(true);
        EXPECT_EQ(w.SlotText(1), c.text) << c.name;
        w.ui->ClickBuyReadyButton(false);
    }
}

// A level with no cost entries must not open a popup that would offer the step for nothing.
TEST_F(ArtifactTab, AnEmptyCostListOpensNothing) {
    W().Cost(kArtifactUiTwig, 0, {});
    W().ui->ClickArtifactPopup(true);
    W().ui->SetArtifactContentsPopup(kArtifactUiTwig);
    W().ui->ClickBuyReadyButton(true);
    EXPECT_FALSE(W().ui->artifactUpgardePopupOn);
}

// ---------------------------------------------------------------------------------------------
// Buying and the main artifact

TEST_F(ArtifactTab, AGrantedPurchaseRedrawsTheBoxAndTheDetailPopupAndClosesThePopup) {
    TabWorld& w = W();
    w.Cost(kArtifactUiTwig, 0, {{kTwigItem, 1}});
    w.ui->ClickArtifactPopup(true);
    w.ui->SetArtifactContentsPopup(kArtifactUiTwig);
    w.ui->ClickBuyReadyButton(true);
    ASSERT_TRUE(w.ui->artifactUpgardePopupOn);
    // Granted only now; the tab's own click handler asks TryBuy() for the selected artifact, which
    // lifts the level from 0 to 1.
    w.ui->grantPurchase = true;
    w.ui->ClickTryBuyButton();

    EXPECT_EQ(w.ui->buyCalls, 1);
    EXPECT_FALSE(w.ui->artifactUpgardePopupOn);
    EXPECT_FALSE(TabWorld::Shown(w.Popup("")));
    // Nothing is reopened between the click and these checks, so the click itself has to redraw
    // the box, the level line and the buttons.
    EXPECT_TRUE(TabWorld::Shown(w.Box(kArtifactUiTwig)->find("NumberArea")));
    EXPECT_EQ(TabWorld::TextOf(w.Box(kArtifactUiTwig)->find("NumberArea/Text")), "+1");
    EXPECT_EQ(TabWorld::TextOf(w.Detail("Text_ItemLv")), "1 / " + std::to_string(w.MaxLevel(kArtifactUiTwig)));
    EXPECT_EQ(TabWorld::TextOf(w.Detail("MenuButtons/BuyBt/Text")), Tr("UpgradeUI", "Upgrade"));
    EXPECT_TRUE(TabWorld::Shown(w.Detail("MenuButtons/SetMainBt")));
}

// TryBuy() refuses by default. The popup must stay open, and box and buttons must still show an
// artifact that is not owned.
TEST_F(ArtifactTab, ARefusedPurchaseChangesNothingOnTheTab) {
    TabWorld& w = W();
    w.Cost(kArtifactUiTwig, 0, {{kTwigItem, 1}});
    w.ui->ClickArtifactPopup(true);
    w.ui->SetArtifactContentsPopup(kArtifactUiTwig);
    w.ui->ClickBuyReadyButton(true);
    w.ui->ClickTryBuyButton();
    EXPECT_EQ(w.ui->buyCalls, 1);
    EXPECT_TRUE(w.ui->artifactUpgardePopupOn);
    EXPECT_FALSE(TabWorld::Shown(w.Box(kArtifactUiTwig)->find("NumberArea")));
    EXPECT_EQ(TabWorld::TextOf(w.Detail("MenuButtons/BuyBt/Text")), Tr("Inventory", "Create"));
}

// The purchase would be granted, so only the missing selection can stop it. With nowSelectNum at
// -1 the tab must not call TryBuy(), which would index the levels with -1.
TEST_F(ArtifactTab, NoPurchaseIsAskedForWithoutASelectedArtifact) {
    W().ui->grantPurchase = true;
    W().ui->ClickTryBuyButton();
    EXPECT_EQ(W().ui->buyCalls, 0);
}

TEST_F(ArtifactTab, SettingAndClearingTheMainArtifactMovesTheMarkerAndRedrawsTheInventorySlot) {
    TabWorld& w = W();
    // The artifact needs a positive level, or it would be refused as the main one.
    w.Level(kArtifactUiTwig, 2);
    w.ui->ClickArtifactPopup(true);
    w.ui->SetArtifactContentsPopup(kArtifactUiTwig);
    const std::string slot = ArtifactUI::kArtifactSlotPath;
    rt::GameObject* marker = w.Get(std::string(ArtifactUI::kPanelPath) + "/ListPopup/MainArtiactArrow");
    if (!marker) marker = w.Box(kArtifactUiTwig)->find("MainArtiactArrow");

    w.ui->ClickSetMainArtifact(true);
    EXPECT_EQ(w.artifacts->GetMainArtifactNum(), kArtifactUiTwig);
    EXPECT_TRUE(TabWorld::Shown(w.Detail("MenuButtons/UnsetMainBt")));
    EXPECT_FALSE(TabWorld::Shown(w.Detail("MenuButtons/SetMainBt")));
    // The marker is looked up under the box, so it has to be moved into the box of the main
    // artifact and not just be made visible in the list.
    rt::GameObject* onBox = w.Box(kArtifactUiTwig)->find("MainArtiactArrow");
    ASSERT_NE(onBox, nullptr) << "the marker stands on the main artifact's box";
    EXPECT_TRUE(onBox->activeSelf());
    // The slot swaps two pictures: "ItemIcon" for the main artifact and "Icon" for the empty slot.
    // Just one of them is on at a time.
    EXPECT_TRUE(TabWorld::Shown(w.Get(slot + "/ItemIcon")));
    EXPECT_FALSE(TabWorld::Shown(w.Get(slot + "/Icon")));
    EXPECT_TRUE(w.Get(slot + "/ItemIcon")->getComponent<rt::Image>()->hasSprite());
    EXPECT_EQ(w.Get(slot)->getComponent<rt::Image>()->color(), ArtifactUI::kSelectBackColor);

    w.ui->ClickSetMainArtifact(false);
    EXPECT_EQ(w.artifacts->GetMainArtifactNum(), -1);
    EXPECT_FALSE(TabWorld::Shown(w.Detail("MenuButtons/UnsetMainBt")));
    EXPECT_TRUE(TabWorld::Shown(w.Detail("MenuButtons/SetMainBt")));
    // The same marker object as before: clearing hides it and does not destroy it, so the pointer
    // is still valid here.
    EXPECT_FALSE(onBox->activeSelf());
    EXPECT_FALSE(TabWorld::Shown(w.Get(slot + "/ItemIcon")));
    EXPECT_TRUE(TabWorld::Shown(w.Get(slot + "/Icon")));
    EXPECT_EQ(w.Get(slot)->getComponent<rt::Image>()->color(), ArtifactUI::kUnselectBackColor);
}

// At level 0 the manager refuses the artifact, and the inventory slot must keep showing its empty
// state.
TEST_F(ArtifactTab, AnArtifactNotOwnedCannotBecomeTheMainOne) {
    W().ui->ClickArtifactPopup(true);
    W().ui->SetArtifactContentsPopup(kArtifactUiTwig);
    W().ui->ClickSetMainArtifact(true);
    EXPECT_EQ(W().artifacts->GetMainArtifactNum(), -1);
    EXPECT_FALSE(TabWorld::Shown(W().Get(std::string(ArtifactUI::kArtifactSlotPath) + "/ItemIcon")));
}

// Closes the whole tab while both popups are open; neither may remain on screen, since the create
// popup hangs on a canvas of its own.
TEST_F(ArtifactTab, ClosingTheTabHidesBothPopupsAndClearsTheSelection) {
    TabWorld& w = W();
    w.Cost(kArtifactUiTwig, 0, {{kTwigItem, 1}});
    w.ui->ClickArtifactPopup(true);
    w.ui->SetArtifactContentsPopup(kArtifactUiTwig);
    w.ui->ClickBuyReadyButton(true);
    w.ui->ClickArtifactPopup(false);
    EXPECT_FALSE(w.ui->artifactPanelOn);
    EXPECT_FALSE(w.ui->artifactUpgardePopupOn);
    EXPECT_FALSE(TabWorld::Shown(w.Popup("")));
    EXPECT_FALSE(TabWorld::Shown(w.Detail("")));
    EXPECT_EQ(w.ui->nowSelectNum, -1);
}

TEST_F(ArtifactTab, TheMainLabelFollowsTheLanguage) {
    rt::GameObject* label = W().Get(std::string(ArtifactUI::kPanelPath) + "/ListPopup/MainArtiactArrow/MainTx");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(rt::Localization::selectLocale("ko"));
    // The label is set again through this call after the language has changed.
    W().ui->RefreshLocalizedLabels();
    EXPECT_EQ(TabWorld::TextOf(label), Tr("Inventory", "Main"));
    // Equality alone would also hold if the lookup fell back to English; this makes sure that the
    // Korean text differs.
    EXPECT_NE(TabWorld::TextOf(label), "Main");
}

// ---------------------------------------------------------------------------------------------
// Filters, badges and the scroll to the first badged box

using Category = ArtifactManager::ArtifactCategory;

// The artifacts of a category in the list's order.
std::vector<int> OfCategory(const ArtifactManager& artifacts, Category c) {
    std::vector<int> out;
    // Walks the display order, so front() is the first box of the category a player sees, not the
    // one with the lowest number.
    for (int n : ArtifactUI::DisplayOrder())
        if (artifacts.GetArtifactCategory(n) == c) out.push_back(n);
    return out;
}

// Declared ahead of the tests that use it; the body stands further down. This form takes the two
// components directly, so tests in the full scene can call it without a TabWorld.
void OnlyUpgradable(ArtifactManager& artifacts, PlayerInfo& player, const std::vector<int>& upgradable);
void OnlyUpgradable(TabWorld& w, const std::vector<int>& upgradable) { OnlyUpgradable(*w.artifacts, *w.player, upgradable); }

// Filter 0 shows everything; 1, 2 and 3 stand for normal, special and slime and equal the values
// of the category enumeration.
rt::GameObject* FilterButton(const TabWorld& w, int i) {
    return w.Get(std::string(ArtifactUI::kPanelPath) + "/ListPopup/FilterButtons/Filter" + std::to_string(i));
}

TEST_F(ArtifactTab, EachFilterShowsItsCategoryAndItsBadgeCountsOnlySwitchedOnArtifacts) {
    TabWorld& w = W();
    const int normal = OfCategory(*w.artifacts, Category::Normal).front();
    const int slime = OfCategory(*w.artifacts, Category::Slime).front();
    const int special = OfCategory(*w.artifacts, Category::Special).front();
    OnlyUpgradable(w, {normal, slime, special});
    // The special artifact can still be upgraded, but its switch is off, so it no longer counts
    // for its filter's badge.
    w.artifacts->SetArtifactNotificationOn(special, false);
    w.ui->ClickArtifactPopup(true);
    // One entry for each filter: all, normal, special, slime. "All" keeps its badge through the
    // normal and the slime artifact. The badges do not depend on the filter that is active.
    const bool badge[] = {true, true, false, true};
    for (int f = 0; f < ArtifactUI::kFilterNum; ++f) {
        w.ui->OnFilterButtonClick(f);
        EXPECT_EQ(w.ui->GetCurrentFilterIndex(), f);
        int shown = 0;
        for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) {
            // The expected boxes are derived from the category value, which doubles as the
            // filter's index.
            const bool inFilter = f == 0 || static_cast<int>(w.artifacts->GetArtifactCategory(n)) == f;
            EXPECT_EQ(TabWorld::Shown(w.Box(n)), inFilter) << "filter " << f << " box " << n;
            shown += inFilter ? 1 : 0;
        }
        // Makes sure that a filter has boxes at all; with none, the comparisons above would pass
        // without showing anything.
        EXPECT_GT(shown, 0) << f;
        for (int i = 0; i < ArtifactUI::kFilterNum; ++i) {
            rt::GameObject* button = FilterButton(w, i);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(TabWorld::Shown(button->find("Notify")), badge[i]) << "filter " << i;
            EXPECT_EQ(button->getComponent<rt::Image>()->color(),
                      i == f ? ArtifactUI::kSelectBackColor : ArtifactUI::kUnselectBackColor);
            EXPECT_EQ(TabWorld::TextOf(button->find("Text")), Tr("Artifacts", ArtifactUI::kFilterKeys[static_cast<std::size_t>(i)]));
        }
    }
    // The slime filter is active now, so this box is hidden itself. Shown() reads only the badge's
    // own flag and still sees it on.
    EXPECT_TRUE(TabWorld::Shown(w.Box(special)->find("Notify"))) << "its own badge shows with its switch off";
    w.ui->OnFilterButtonClick(7);
    w.ui->OnFilterButtonClick(-1);
    // The loop ended on filter 3, and neither 7 nor -1 may change that.
    EXPECT_EQ(w.ui->GetCurrentFilterIndex(), 3) << "an index outside the filters is ignored";
}

TEST_F(ArtifactTab, TheFilterSurvivesClosingAndReopening) {
    W().ui->ClickArtifactPopup(true);
    W().ui->OnFilterButtonClick(3);
    W().ui->ClickArtifactPopup(false);
    W().ui->ClickArtifactPopup(true);
    EXPECT_EQ(W().ui->GetCurrentFilterIndex(), 3);
    // Artifact 0 is a normal one, so it stays hidden if the slime filter is still applied after
    // reopening.
    EXPECT_FALSE(TabWorld::Shown(W().Box(0)));
}

// ---------------------------------------------------------------------------------------------
// The information popup and the notification switches

TEST_F(ArtifactTab, TheInformationPopupShowsBesideTheListUntilADetailOpensAndCarriesTheMasterSwitch) {
    TabWorld& w = W();
    const std::string info = std::string(ArtifactUI::kPanelPath) + "/InfoPopup";
    w.ui->ClickArtifactPopup(true);
    EXPECT_TRUE(TabWorld::Shown(w.Get(info)));
    EXPECT_TRUE(TabWorld::Shown(w.Get(info + "/NotifyOn")));
    EXPECT_FALSE(TabWorld::Shown(w.Get(info + "/NotifyOff")));
    EXPECT_EQ(TabWorld::TextOf(w.Get(info + "/Text_Title")), Tr("Artifacts", "InfoTitle"));
    w.ui->SetArtifactContentsPopup(kArtifactUiTwig);
    EXPECT_FALSE(TabWorld::Shown(w.Get(info)));
    w.ui->ClickBuyReadyButton(true);
    w.ui->ClickArtifactInfoButton(true);
    EXPECT_TRUE(TabWorld::Shown(w.Get(info)));
    EXPECT_FALSE(TabWorld::Shown(w.Get(std::string(ArtifactUI::kPanelPath) + "/ContentsPopup")));
    EXPECT_FALSE(TabWorld::Shown(w.Popup("")));
    EXPECT_FALSE(w.ui->artifactUpgardePopupOn);

    w.ui->SetAllArtifactNotificationButton(false);
    EXPECT_FALSE(w.artifacts->GetAllArtifactNotificationOn());
    // Read with the default true, so the check holds only if the switch was really stored as off.
    EXPECT_FALSE(rt::SecurePrefs::getBool("AllArtifactNotificationOn", true));
    EXPECT_FALSE(TabWorld::Shown(w.Get(info + "/NotifyOn")));
    EXPECT_TRUE(TabWorld::Shown(w.Get(info + "/NotifyOff")));
    w.ui->ClickArtifactInfoButton(false);
    EXPECT_FALSE(TabWorld::Shown(w.Get(info)));
}

TEST_F(ArtifactTab, TheMasterSwitchOffLeavesTheBoxBadges) {
    TabWorld& w = W();
    OnlyUpgradable(w, {kArtifactUiTwig});
    w.ui->ClickArtifactPopup(true);
    w.ui->SetAllArtifactNotificationButton(false);
    // Closed and opened again, so the badges are counted once more with the master switch off.
    w.ui->ClickArtifactPopup(false);
    w.ui->ClickArtifactPopup(true);
    EXPECT_TRUE(TabWorld::Shown(w.Box(kArtifactUiTwig)->find("Notify")));
    // The master switch silences the overall answer, not the marks on the boxes, although the twig
    // can still be upgraded.
    EXPECT_FALSE(w.artifacts->GetUpgradePossibleArtifact());
}

TEST_F(ArtifactTab, TheDetailPopupsSwitchFollowsTheArtifactAndTurnsItsFilterBadgeOff) {
    TabWorld& w = W();
    const int slime = OfCategory(*w.artifacts, Category::Slime).front();
    // With only this artifact upgradable, the slime filter's badge rests on it alone and must go
    // out with its switch.
    OnlyUpgradable(w, {slime});
    w.ui->ClickArtifactPopup(true);
    w.ui->SetArtifactContentsPopup(slime);
    EXPECT_TRUE(TabWorld::Shown(w.Detail("NotifyOn")));
    EXPECT_FALSE(TabWorld::Shown(w.Detail("NotifyOff")));
    EXPECT_TRUE(TabWorld::Shown(FilterButton(w, 3)->find("Notify")));
    w.ui->SetArtifactNotificationButton(false);
    EXPECT_FALSE(rt::SecurePrefs::getBool("Artifact" + std::to_string(slime) + "NotificationOn", true));
    EXPECT_FALSE(TabWorld::Shown(w.Detail("NotifyOn")));
    EXPECT_TRUE(TabWorld::Shown(w.Detail("NotifyOff")));
    EXPECT_FALSE(TabWorld::Shown(FilterButton(w, 3)->find("Notify")));
    // The switch on show belongs to the selected artifact, so it has to be redrawn with each
    // selection.
    w.ui->SetArtifactContentsPopup(kArtifactUiTwig);
    EXPECT_TRUE(TabWorld::Shown(w.Detail("NotifyOn"))) << "another artifact shows its own switch";
}

// ---------------------------------------------------------------------------------------------
// The material name box

TEST_F(ArtifactTab, TheNameBoxShowsOnlyForAShownCostSlot) {
    TabWorld& w = W();
    // Two entries fill slots 0 and 1. Slot 2 exists but stays hidden, which makes it the case of a
    // valid number without a shown slot.
    w.Cost(kArtifactUiTwig, 0, {{kTwigItem, 2}, {kArtifactUiZirl, 5}});
    w.ui->ClickArtifactPopup(true);
    w.ui->SetArtifactContentsPopup(kArtifactUiTwig);
    w.ui->ClickBuyReadyButton(true);
    rt::GameObject* box = w.Popup("ItemNameBox");
    ASSERT_NE(box, nullptr);
    ItemInfo twig;
    twig.SettingItem(1, kTwigItem, 1);
    const struct {
        const char* name;
        int k;
        bool shown;
    } cases[] = {{"the first slot", 0, true}, {"a hidden slot", 2, false}, {"the second slot", 1, true},
                 {"past the slots", 15, false}, {"far past", 1000, false}, {"none", -1, false}};
    for (const auto& c : cases) {
        // Shows the box for slot 1 before each case, so a hidden box is the result of the next
        // call and not left over from the case before.
        w.ui->SetItemNameBox(1);
        w.ui->SetItemNameBox(c.k);
        EXPECT_EQ(TabWorld::Shown(box), c.shown) << c.name;
        // A refused slot also resets the remembered one to -1, so state and picture agree.
        EXPECT_EQ(w.ui->nowItemInfoBox, c.shown ? c.k : -1) << c.name;
    }
    w.ui->SetItemNameBox(0);
    EXPECT_EQ(TabWorld::TextOf(box->find("Text")), twig.GetItemName());
    w.ui->ClickBuyReadyButton(false);
    EXPECT_FALSE(TabWorld::Shown(box)) << "closing the popup hides the name";
}

// ---------------------------------------------------------------------------------------------
// The inventory's artifact slot

TEST_F(ArtifactTab, TheInventorySlotOpensTheMainArtifactsDetail) {
    TabWorld& w = W();
    w.ui->ClickArtifactPopup(true);
    // Preset 0 has no main artifact yet, so there is nothing to open and the call must leave the
    // detail popup closed.
    w.ui->SelectMainArtifact();
    EXPECT_FALSE(TabWorld::Shown(w.Get(std::string(ArtifactUI::kPanelPath) + "/ContentsPopup"))) << "no main artifact";
    w.Level(kArtifactUiTwig, 2);
    w.artifacts->SetMainArtifact(kArtifactUiTwig, 2);
    // With a main artifact the same call selects it and opens its detail, including the button to
    // clear it.
    w.ui->SelectMainArtifact();
    EXPECT_TRUE(TabWorld::Shown(w.Get(std::string(ArtifactUI::kPanelPath) + "/ContentsPopup")));
    EXPECT_EQ(w.ui->nowSelectNum, kArtifactUiTwig);
    EXPECT_TRUE(TabWorld::Shown(w.Detail("MenuButtons/UnsetMainBt")));
}

TEST_F(ArtifactTab, AnotherPresetWithoutAMainArtifactShowsTheEmptySlot) {
    TabWorld& w = W();
    w.Level(kArtifactUiTwig, 2);
    w.ui->ClickArtifactPopup(true);
    w.ui->SetArtifactContentsPopup(kArtifactUiTwig);
    w.ui->ClickSetMainArtifact(true);
    const std::string slot = ArtifactUI::kArtifactSlotPath;
    EXPECT_TRUE(TabWorld::Shown(w.Get(slot + "/ItemIcon")));
    w.equipment->ChangePreset(1);
    // This small world has no inventory screen that could react to the new preset, so the test
    // asks for the redraw itself.
    w.ui->SetInventoryArtifactIcon();
    EXPECT_FALSE(TabWorld::Shown(w.Get(slot + "/ItemIcon")));
    EXPECT_TRUE(TabWorld::Shown(w.Get(slot + "/Icon")));
    w.equipment->ChangePreset(0);
    w.ui->SetInventoryArtifactIcon();
    EXPECT_TRUE(TabWorld::Shown(w.Get(slot + "/ItemIcon"))) << "preset 0 keeps its main artifact";
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST(ArtifactTabTexts, EveryKeyTheTabLooksUpHasItsTextInEveryLanguage) {
    // This test uses no fixture and so starts the texts itself.
    rt::Localization::start();
    const std::pair<const char*, const char*> keys[] = {{"Inventory", "Create"}, {"Inventory", "Main"},
                                                        {"Inventory", "Equip"},  {"Inventory", "Release"},
                                                        {"UpgradeUI", "Upgrade"}, {"Artifacts", "HighestLv"},
                                                        {"Artifacts", "Filter_All"}, {"Artifacts", "Filter_Normal"},
                                                        {"Artifacts", "Filter_Boss"}, {"Artifacts", "Filter_Slime"},
                                                        {"Artifacts", "InfoTitle"}, {"Artifacts", "InfoText"},
                                                        {"Artifacts", "AllNotification"}, {"Artifacts", "NotifyOn"},
                                                        {"Artifacts", "NotifyOff"}};
    // Guards the loop below: with languages missing from the list, the checks would pass without
    // having looked at them.
    ASSERT_EQ(rt::Localization::locales().size(), 9u);
    for (const rt::Locale& locale : rt::Localization::locales())
        for (const auto& [table, key] : keys) {
            const std::optional<std::string> text = rt::Localization::find(table, key, &locale);
            // The English text may equal its key ("Create"): only an absent or empty text is missing.
            EXPECT_TRUE(text && !text->empty() && !text->starts_with("No translation"))
                << table << "/" << key << " in " << locale.code;
        }
}

// ---------------------------------------------------------------------------------------------
// Drawn frames of the main scene

constexpr int kWidth = 1280;
// Both sizes set the window and are used again to find a pixel in the copied frame, so they must
// agree with the fixture's options.
constexpr int kHeight = 720;

// Draws real frames of the main scene and reads their pixels back. A test changes the scene, calls
// Draw() and then measures rectangles; px holds the picture of the last Draw() only.
class ArtifactTabFrame : public test_support::MainSceneFixture {
protected:
    ArtifactTabFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}

    // Collects the component pointers and opens the tab through the menu. They belong to the scene
    // and are null until this has run, so each test calls it first.
    void OpenTab() {
        menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
        ui = rt::findComponent<ArtifactUI>(scene, "GameManager");
        artifacts = rt::findComponent<ArtifactManager>(scene, "GameManager");
        player = rt::findComponent<PlayerInfo>(scene, "Player");
        ASSERT_TRUE(menu && ui && artifacts && player);
        menu->SetOptionPanelOn(true);
        menu->SetTab(MainCenterUI::kArtifactTab);
        runner.frames(1);
    }
    // Runs two frames before copying the picture. Call it again after each change, or the checks
    // look at an old frame.
    void Draw() {
        runner.frames(2);
        px = painter->readPixels();
    }
    // A missing object is reported here and gives an empty rectangle, so the caller goes on and
    // counts no pixels in it.
    rt::Rect ScreenRect(const std::string& path) const {
        rt::GameObject* go = scene.findIncludingInactive(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? rt::rectOf(*go)->screenRect() : rt::Rect{};
    }
    rt::Color At(float x, float yFromBottom) const {
        const int ix = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        // Screen rectangles count y up from the bottom while the pixel rows run down from the top,
        // so height 0 is row 719 of 720. Points off the screen are moved to the nearest edge pixel
        // and do not index outside the frame.
        const int iy = std::clamp(kHeight - 1 - static_cast<int>(yFromBottom), 0, kHeight - 1);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    // Compares red, green and blue one by one and ignores alpha. A tolerance of 0.06 is about 15
    // steps of 255, which leaves room for smoothing and blending.
    static bool Near(rt::Color a, rt::Color b, float tolerance = 0.06f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }
    // The pixels of a rectangle in the colour.
    int CountNear(const rt::Rect& r, rt::Color c, float tolerance = 0.06f) const {
        // Visits each whole pixel from the lower left corner, without the far edges. Parts off the
        // screen count the edge pixels again, since At() clamps.
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (Near(At(static_cast<float>(x), static_cast<float>(y)), c, tolerance)) ++count;
        return count;
    }

    MainCenterUI* menu = nullptr;
    ArtifactUI* ui = nullptr;
    ArtifactManager* artifacts = nullptr;
    PlayerInfo* player = nullptr;
    std::vector<std::uint32_t> px;
};

// The same colour as the tag #F14E4B that CostSlotText() writes around a short amount.
const rt::Color kWarning = rt::Color::rgb8(0xF1, 0x4E, 0x4B);

TEST_F(ArtifactTabFrame, TheDetailPopupShowsTheIconAndTheButtonsBesideTheList) {
    OpenTab();
    ui->SetArtifactContentsPopup(kArtifactUiTwig);
    Draw();
    const std::string detail = std::string(ArtifactUI::kPanelPath) + "/ContentsPopup";
    const rt::Rect list = ScreenRect(std::string(ArtifactUI::kPanelPath) + "/ListPopup");
    const rt::Rect popup = ScreenRect(detail);
    EXPECT_LE(list.x + list.width, popup.x) << "the popup stands right of the list";
    EXPECT_LE(popup.x + popup.width, static_cast<float>(kWidth));
    const rt::Rect buy = ScreenRect(detail + "/MenuButtons/BuyBt");
    EXPECT_GE(buy.y, popup.y) << "the buttons stay inside the popup";
    // Samples just inside the left edge at half height, where the plate is expected to be free of
    // the label.
    EXPECT_TRUE(Near(At(buy.x + 6.0f, buy.center().y), ItemScreenWidgets::kConfirmPlate)) << "the create button is drawn";
    // The icon is drawn over its box: its centre is not the box's plate.
    const rt::Rect icon = ScreenRect(detail + "/ItemBox/GradeFrame/Item");
    // Counts pixels that differ clearly from the box's plate. More than 5 percent of the icon's
    // area is enough, because the shape of the picture is not known here.
    int notPlate = 0;
    for (int y = static_cast<int>(icon.y); y < static_cast<int>(icon.y + icon.height); ++y)
        for (int x = static_cast<int>(icon.x); x < static_cast<int>(icon.x + icon.width); ++x)
            if (!Near(At(static_cast<float>(x), static_cast<float>(y)), ArtifactUI::kSelectBackColor, 0.1f)) ++notPlate;
    EXPECT_GT(notPlate, static_cast<int>(icon.width * icon.height * 0.05f)) << "the icon covers part of its box";
    // An artifact not owned is drawn dimmed in the list.
    const std::string redFeather = std::string(ArtifactUI::kPanelPath) + "/ListPopup/ScrollRect/Contents/ItemBox1";
    EXPECT_EQ(scene.findIncludingInactive(redFeather + "/GradeFrame/Item")->getComponent<rt::Image>()->color(),
              ArtifactUI::kDisableIconColor);
    const rt::Rect feather = ScreenRect(redFeather + "/GradeFrame/Item");
    float brightest = 0.0f;
    for (int y = static_cast<int>(feather.y); y < static_cast<int>(feather.y + feather.height); ++y)
        for (int x = static_cast<int>(feather.x); x < static_cast<int>(feather.x + feather.width); ++x) {
            const rt::Color c = At(static_cast<float>(x), static_cast<float>(y));
            // Keeps the strongest channel of any pixel. One pixel at 0.5 or above is enough to
            // fail, so the whole icon has to be dim.
            brightest = std::max({brightest, c.r, c.g, c.b});
        }
    EXPECT_LT(brightest, 0.5f) << "the icon of an artifact not owned is dimmed";
}

TEST_F(ArtifactTabFrame, TheCostSlotsShowTheirValueInTheWarningColourOnlyWhenShort) {
    OpenTab();
    const struct {
        const char* name;
        int zirl;
        bool warning;
    } cases[] = {{"short", 1500, true}, {"enough", 1000, false}};
    // A single Zirl entry, so the amount is in slot 0 and the slots below must stay empty.
    artifacts->artifactUpMats[kArtifactUiTwig].needsItems[0] = {{kArtifactUiZirl, 2000}};
    ui->SetArtifactContentsPopup(kArtifactUiTwig);
    const std::string slots = std::string(ArtifactUI::kUpgradePopupPath) + "/Popup/ScrollRect/Contents/";
    for (const auto& c : cases) {
        // Adds to what is already owned: 1500 is short of 2000, and 1000 more makes 2500. The
        // short case therefore has to come first.
        player->GetZirls(c.zirl);
        ui->ClickBuyReadyButton(true);
        Draw();
        const rt::Rect slot = ScreenRect(slots + "NeedItem0");
        const rt::Rect value = ScreenRect(slots + "NeedItem0/Text_Value");
        ASSERT_GT(slot.height, 20.0f) << c.name;
        // Proves that the slot was drawn at all; otherwise the zero counts below would also hold
        // for an empty screen.
        EXPECT_GT(CountNear(slot, rt::Color::rgb8(40, 43, 64)), 50) << c.name << ": the slot's plate is drawn";
        const int red = CountNear(value, kWarning);
        if (c.warning) {
            EXPECT_GT(red, 20) << c.name;
        } else {
            EXPECT_EQ(red, 0) << c.name;
            EXPECT_GT(CountNear(value, rt::Color::white()), 20) << c.name << ": the value is drawn in white";
        }
        // The unused slots below are not drawn: under the first slot lies the list's plate.
        EXPECT_EQ(CountNear({slot.x, slot.y - 60.0f, slot.width, 50.0f}, rt::Color::rgb8(40, 43, 64)), 0) << c.name;
        ui->ClickBuyReadyButton(false);
    }
}

TEST_F(ArtifactTabFrame, TheSlimeFilterDrawsOnlySlimeBoxesAndItsBadge) {
    OpenTab();
    const std::vector<int> slimes = OfCategory(*artifacts, Category::Slime);
    ASSERT_FALSE(slimes.empty());
    // The costs are changed while the tab is open, which redraws nothing by itself.
    OnlyUpgradable(*artifacts, *player, {slimes.front()});
    // Reopened, so the badges are counted with the new costs.
    ui->ClickArtifactPopup(false);
    ui->ClickArtifactPopup(true);
    ui->OnFilterButtonClick(3);
    Draw();
    const std::string list = std::string(ArtifactUI::kPanelPath) + "/ListPopup/";
    const rt::Rect view = ScreenRect(list + "ScrollRect");
    // Each slime box is drawn in the list with its plate; the cell after the last one is empty.
    rt::Rect last{};
    for (int n : slimes) {
        const rt::Rect box = ScreenRect(list + "ScrollRect/Contents/ItemBox" + std::to_string(n));
        // A box without a real size would make the pixel counts meaningless, so this stops the
        // test first.
        ASSERT_GT(box.width, 10.0f) << n;
        EXPECT_GT(CountNear(box, ArtifactUI::kUnselectBackColor, 0.03f), 20) << "slime box " << n << " is drawn";
        last = box;
    }
    for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) {
        if (artifacts->GetArtifactCategory(n) == Category::Slime) continue;
        EXPECT_FALSE(scene.findIncludingInactive(list + "ScrollRect/Contents/ItemBox" + std::to_string(n))->activeInHierarchy())
            << n;
    }
    // The cell to the right of the last slime box, 12 units further on. It is checked only if it
    // still fits into the view; otherwise the last box ended its row.
    const rt::Rect next{last.x + last.width + 12.0f, last.y, last.width, last.height};
    if (next.x + next.width <= view.x + view.width) {
        EXPECT_EQ(CountNear(next, ArtifactUI::kUnselectBackColor, 0.03f), 0) << "no box after the last slime box";
    }
    // The slime filter is the active one and carries its badge; the normal filter has none.
    const rt::Rect slimeFilter = ScreenRect(list + "FilterButtons/Filter3");
    EXPECT_GT(CountNear(slimeFilter, ArtifactUI::kSelectBackColor, 0.03f), 50);
    const rt::Color badge = rt::Color::rgb8(236, 52, 52);
    EXPECT_TRUE(scene.findIncludingInactive(list + "FilterButtons/Filter3/Notify")->activeInHierarchy());
    EXPECT_GT(CountNear(ScreenRect(list + "FilterButtons/Filter3/Notify"), badge), 20)
        << ScreenRect(list + "FilterButtons/Filter3/Notify").x << "," << ScreenRect(list + "FilterButtons/Filter3/Notify").y;
    EXPECT_EQ(CountNear(ScreenRect(list + "FilterButtons/Filter1"), badge), 0);
    // The badged box shows its badge.
    EXPECT_GT(CountNear(ScreenRect(list + "ScrollRect/Contents/ItemBox" + std::to_string(slimes.front()) + "/Notify"), badge), 20);
}

TEST_F(ArtifactTabFrame, TheMasterSwitchOffTakesTheMenuBadgeAway) {
    OpenTab();
    artifacts->artifactUpMats[kArtifactUiTwig].needsItems[0] = {{kArtifactUiZirl, 1}};
    // Ten Zirl against a cost of one: the twig is upgradable and should raise the badge in the
    // menu.
    player->GetZirls(10);
    NotifyManager* notify = rt::findComponent<NotifyManager>(scene, "GameManager");
    ASSERT_NE(notify, nullptr);
    // Closed, opened and closed again, so the check is made with the new cost. The badge then has
    // to be on, which gives the later "off" its meaning.
    ui->ClickArtifactPopup(false);
    ui->ClickArtifactPopup(true);
    ui->ClickArtifactPopup(false);
    EXPECT_TRUE(notify->GetArtifactPossible());
    ui->ClickArtifactPopup(true);
    ui->ClickArtifactInfoButton(true);
    ui->SetAllArtifactNotificationButton(false);
    // No frame runs and the tab is not closed between the switch and this check, so the switch
    // itself must pass the news on.
    EXPECT_FALSE(notify->GetArtifactPossible()) << "the menu badge goes at once";
    ui->ClickArtifactPopup(false);
    EXPECT_FALSE(notify->GetArtifactPossible());
    ui->ClickArtifactPopup(true);
    EXPECT_TRUE(scene.findIncludingInactive(std::string(ArtifactUI::kPanelPath) + "/ListPopup/ScrollRect/Contents/ItemBox" +
                                            std::to_string(kArtifactUiTwig) + "/Notify")
                    ->activeSelf())
        << "the box keeps its badge";
}

TEST_F(ArtifactTabFrame, TheInventorySlotOfAPresetWithoutAMainArtifactIsEmpty) {
    OpenTab();
    // Sets the level in memory first, since only an owned artifact can be made the main one.
    artifacts->artifactLvs[kArtifactUiTwig] = 2;
    ui->SetArtifactContentsPopup(kArtifactUiTwig);
    ui->ClickSetMainArtifact(true);
    menu->SetTab(MainCenterUI::kInvenTab);
    runner.frames(1);
    InventoryUI* inventory = rt::findComponent<InventoryUI>(scene, "GameManager");
    ASSERT_NE(inventory, nullptr);
    const std::string slot = ArtifactUI::kArtifactSlotPath;
    EXPECT_TRUE(scene.findIncludingInactive(slot + "/ItemIcon")->activeSelf());
    // Changes the preset through the inventory screen, so that screen has to redraw the artifact
    // slot on its own.
    inventory->ChangeEquipmentPreset(1);
    EXPECT_FALSE(scene.findIncludingInactive(slot + "/ItemIcon")->activeSelf());
    EXPECT_TRUE(scene.findIncludingInactive(slot + "/Icon")->activeSelf());
    // A tap on the slot leads to the artifact tab.
    inventory->ChangeEquipmentPreset(0);
    // Preset 0 is active again and has the twig as its main artifact. A tap must therefore open
    // the artifact tab with the twig selected.
    scene.findIncludingInactive(slot)->getComponent<rt::Button>()->click();
    runner.frames(1);
    EXPECT_TRUE(ui->artifactPanelOn);
    EXPECT_EQ(ui->nowSelectNum, kArtifactUiTwig);
}

// Nothing can be bought but the artifacts marked upgradable, whose level 0 costs one Zirl.
void OnlyUpgradable(ArtifactManager& artifacts, PlayerInfo& player, const std::vector<int>& upgradable) {
    // Two billion still fits into a 32-bit int, whose limit is 2,147,483,647, and lies far above
    // what the tests hand out. Only list 0 is replaced, so the rule holds for artifacts at level
    // 0.
    for (auto& mats : artifacts.artifactUpMats) mats.needsItems[0] = {{kArtifactUiZirl, 2'000'000'000}};
    for (int n : upgradable) artifacts.artifactUpMats[static_cast<std::size_t>(n)].needsItems[0] = {{kArtifactUiZirl, 1}};
    // Adds to the player's Zirl, so repeated calls pile up, yet stay far below the price of the
    // other artifacts.
    player.GetZirls(100);
}

// Picks an artifact of a category: its k-th in the list's order, or from its end for k < 0.
struct Pick {
    Category category;
    int k;
    int In(const ArtifactManager& a) const {
        const std::vector<int> all = OfCategory(a, category);
        // A negative k counts from the end: with 18 slime artifacts, -1 gives index 17, the last
        // one. k has to stay within the category, as the index is not checked.
        return all[static_cast<std::size_t>(k >= 0 ? k : static_cast<int>(all.size()) + k)];
    }
};

// One row of the opening table. Artifacts are given as picks, because their numbers are known only
// once the scene's manager exists.
struct OpeningCase {
    const char* name;
    int filterBefore;
    std::vector<Pick> upgradable;
    std::vector<Pick> switchedOff;
    int filterAfter;
    std::optional<Pick> scrolledTo;  // none: the list stays at its top
    std::optional<Pick> outOfView;   // a badged box the scroll passes over
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the drawing fixture, plus helpers that find the boxes and compare them
// with the visible part of the list.
class TabOpening : public ArtifactTabFrame, public ::testing::WithParamInterface<OpeningCase> {
protected:
    rt::GameObject* List() const {
        return scene.findIncludingInactive(std::string(ArtifactUI::kPanelPath) + "/ListPopup/ScrollRect/Contents");
    }
    rt::GameObject* BoxOf(int n) const { return List()->find("ItemBox" + std::to_string(n)); }
    // Whether box n lies wholly inside the list's view on screen.
    bool InView(int n) const {
        // The parent of the contents is the window the list scrolls behind. Only the vertical
        // range is compared, with half a pixel of slack for rounding.
        const rt::Rect view = rt::rectOf(*List())->parentRect()->screenRect();
        const rt::Rect box = rt::rectOf(*BoxOf(n))->screenRect();
        return box.y >= view.y - 0.5f && box.y + box.height <= view.y + view.height + 0.5f;
    }
};

TEST_P(TabOpening, MovesTheFilterToABadgedCategoryAndScrollsToTheFirstBadgedBoxWhoseSwitchIsOn) {
    const OpeningCase& c = GetParam();
    OpenTab();
    // OpenTab() has already opened the tab with the normal costs. It is closed again so that the
    // opening under test finds the prepared costs, switches and filter.
    ui->ClickArtifactPopup(false);
    std::vector<int> upgradable;
    for (const Pick& p : c.upgradable) upgradable.push_back(p.In(*artifacts));
    OnlyUpgradable(*artifacts, *player, upgradable);
    for (const Pick& p : c.switchedOff) artifacts->SetArtifactNotificationOn(p.In(*artifacts), false);
    // Set directly and not by a click, so nothing is redrawn and the opening alone has to apply or
    // replace the filter.
    ui->currentFilter = c.filterBefore;
    ui->ClickArtifactPopup(true);
    runner.frames(1);
    EXPECT_EQ(ui->GetCurrentFilterIndex(), c.filterAfter);
    // The boxes of the filter show, the others hide; every upgradable box keeps its badge.
    for (int n = 0; n < ArtifactManager::kArtifactNum; ++n) {
        const bool inFilter = c.filterAfter == 0 || static_cast<int>(artifacts->GetArtifactCategory(n)) == c.filterAfter;
        ASSERT_EQ(BoxOf(n)->activeSelf(), inFilter) << n;
    }
    // Also holds for boxes the filter hides and for artifacts whose switch is off, since only the
    // badge's own flag is read.
    for (int n : upgradable) EXPECT_TRUE(BoxOf(n)->find("Notify")->activeSelf()) << n;
    // An offset of 0 means that the list stands at its top.
    const float at = rt::rectOf(*List())->anchoredPosition().y;
    if (c.scrolledTo) {
        EXPECT_TRUE(InView(c.scrolledTo->In(*artifacts))) << "scrolled to " << at;
    } else {
        EXPECT_NEAR(at, 0.0f, 0.5f);
    }
    if (c.outOfView) {
        EXPECT_FALSE(InView(c.outOfView->In(*artifacts)));
    }
}

// The opening keeps the filter if a badged artifact with its switch on lies in it, or if nothing
// can be upgraded. With filter 2 and only a slime artifact to upgrade it moves to 3; if that
// artifact's switch is off it goes to 0. The scroll looks for the first badged box whose switch is
// on, so with the first normal box switched off it runs on to the last normal one and leaves the
// first out of view.
INSTANTIATE_TEST_SUITE_P(
    Table, TabOpening,
    ::testing::Values(
        OpeningCase{"special with only slime upgradable moves to slime", 2, {{Category::Slime, -1}}, {}, 3,
                    Pick{Category::Slime, -1}, std::nullopt},
        OpeningCase{"a filter with a badge stays", 1, {{Category::Normal, 0}, {Category::Slime, 0}}, {}, 1, std::nullopt,
                    std::nullopt},
        OpeningCase{"all stays all and scrolls down", 0, {{Category::Slime, 0}}, {}, 0, Pick{Category::Slime, 0},
                    std::nullopt},
        OpeningCase{"nothing upgradable leaves the filter and the top", 2, {}, {}, 2, std::nullopt, std::nullopt},
        OpeningCase{"the scroll passes a badged box whose switch is off", 0,
                    {{Category::Normal, 0}, {Category::Normal, -1}}, {{Category::Normal, 0}}, 0,
                    Pick{Category::Normal, -1}, Pick{Category::Normal, 0}},
        // No badged box has its switch on, so the list's own scroll stays at the top; the cursor
        // then opens on the first box that can be upgraded and scrolls that one into view.
        OpeningCase{"a badge whose switch is off sends the filter to all", 2, {{Category::Slime, 0}},
                    {{Category::Slime, 0}}, 0, Pick{Category::Slime, 0}, std::nullopt}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
