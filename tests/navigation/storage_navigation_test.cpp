// The storage panel's cursor on the real panel (the bag, the storage boxes and the shared detail
// popup on a player scene, keys through the input system, the router's once-a-frame call by a
// stand-in): the zone table over both halves, the opening place, the tabs, the held key's
// accelerating repeat, the overlays' cancel chains, the detail popup's first button and skill
// box, and a held count button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "input/gamepad_manager.h"
#include "input/keyboard_checker.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "nav_world_keys.h"
#include "navigation/storage_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_system.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"
#include "player/body_test_world.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using Zone = StorageNavigation::FocusZone;
using rt::Key;

// The world builder gives entries with this id a count of one and entries with other bag ids a
// count of 25.
constexpr int kSword = 100000;
// Base of a run of ids on the storage page: three page items become 12000, 12001 and 12002.
constexpr int kStone = 12000;

std::shared_ptr<ItemInfo> Make(int id, int count) {
    auto e = std::make_shared<ItemInfo>();
    e->SettingItem(1, id, count);
    return e;
}

// The router's once-a-frame call.
class RouterStandIn : public rt::Component {
public:
    // Both pointers are null until the world's constructor wires them. The panel check stops the
    // navigator from handling keys while the panel is closed.
    void update() override {
        if (nav && storage && storage->panelOn) nav->HandleNavigation();
    }
    StorageNavigation* nav = nullptr;
    StorageUI* storage = nullptr;
};

// One player scene per test, with keys fed through its input system. It changes process-wide state
// (the current scene and the PC flag) that its destructor resets, so two of these must not be
// alive at once.
class StorageNavWorld {
public:
    StorageNavWorld(int bagItems, int pageItems, int bagId = kSword) {
        KeyboardChecker::isPC = true;
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        rt::Scene::setCurrent(&w.scene);
        input = w.scene.addSystem<rt::InputSystem>(rt::InputSystem::Config{});
        // The canvases and the detail popup are built before the storage UI and the navigator are
        // added. InventoryUI is not added here; it is fetched from the game manager once Build has
        // returned.
        w.Build([this](test::BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<NotifyManager>();
            b.gameManager->addComponent<QuestManager>();
            boxes = b.gameManager->addComponent<StorageManager>();
            bag = b.gameManager->addComponent<InventoryManager>();
            rt::ui::createCanvas(b.scene, "Canvas", 0);
            BuildItemDetailPopup(rt::ui::createCanvas(b.scene, "Canvas2", 1)->gameObject());
            ui = b.gameManager->addComponent<StorageUI>();
            nav = b.gameManager->addComponent<StorageNavigation>();
        });
        RouterStandIn* router = w.gameManager->addComponent<RouterStandIn>();
        router->nav = nav;
        router->storage = ui;
        inventory = w.gameManager->getComponent<InventoryUI>();
        // Start from an empty bag, so that a test's item count is exact whatever Build put there.
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
        for (int i = 0; i < bagItems; ++i) {
            // A sword is a single piece, while other ids get a stack of 25, which gives the count
            // buttons something to split.
            bag->invenItemInfos.push_back(Make(bagId, bagId == kSword ? 1 : 25));
            // The manager keeps its count beside the list, so the two are kept equal after each
            // push.
            bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
        }
        // A reference, so the pushes land in the manager's own list. Only page 0 is filled; the
        // other pages stay as Build left them.
        auto& page = boxes->storageItemInfos[0];
        for (int i = 0; i < pageItems; ++i) page.push_back(Make(kStone + i, 5));
        boxes->curInvenNum[0] = pageItems;
    }
    // The destructor body runs before the members are destroyed, so the current-scene pointer is
    // cleared while the scene still exists.
    ~StorageNavWorld() {
        rt::Scene::setCurrent(nullptr);
        KeyboardChecker::isPC = false;
    }
    StorageNavWorld(const StorageNavWorld&) = delete;
    StorageNavWorld& operator=(const StorageNavWorld&) = delete;

    // Opens the panel as the router does and lets both grids fill.
    void Open(int frames = 4) {
        // The panel is shown before the navigator is activated, and the frames come last because
        // the grids fill over several of them.
        ui->SetStoragePanel(true);
        nav->Activate();
        Frames(frames);
    }
    // The default step is 0.02 s, so 40 frames make 0.8 s, well past the 0.35 s wait before a held
    // key's first repeat.
    void Frames(int n, float dt = 1.0f / 50.0f) { w.runner.frames(n, dt); }
    // Leaves the key down, so later frames count as holding it until Release is called. The
    // callback lets the helper advance this world's frames.
    void Press(Key k) {
        test::PressKey(input, k, [this](int n) { Frames(n); });
    }
    void Release(Key k) {
        test::ReleaseKey(input, k, [this](int n) { Frames(n); });
    }
    void Tap(Key k) {
        Press(k);
        Release(k);
    }
    // Keys pressed in one frame, then released; whether the navigator used the frame's cancel.
    bool TapTogether(std::vector<Key> keys) {
        return test::TapKeysConsumed(input, keys, nav, [this](int n) { Frames(n); });
    }
    // Grid cells share one name, so a test that means a particular cell must check the zone and
    // index too.
    std::string Target() const { return test::TargetName(nav->CursorTarget()); }
    // Finds hidden objects as well, since tests look up closed popups and switch buttons off by
    // path. The path is relative to the storage panel.
    rt::GameObject* Part(const std::string& path) const {
        return w.scene.findIncludingInactive(std::string(StorageUI::kPanelPath) + "/" + path);
    }
    rt::GameObject* Detail(const std::string& path) const {
        return w.scene.findIncludingInactive(std::string(InventoryUI::kDetailPopupPath) + "/" + path);
    }
    bool DetailOpen() const { return Detail("Popup")->activeInHierarchy(); }
    // Whether the cursor's frame lies inside a half ("PopupStorage" or "PopupInventory").
    bool CursorIn(const char* half) const {
        // Climbs from the cursor's target through its parents. With no target the loop never
        // starts and the answer is false.
        for (const rt::GameObject* at = nav->CursorTarget(); at; at = at->parent())
            if (at->name() == half) return true;
        return false;
    }

    // Owns the scene; the pointers below only refer to objects living in it and are valid as long
    // as this member is.
    test::BodyWorld w;
    rt::InputSystem* input = nullptr;
    StorageManager* boxes = nullptr;
    InventoryManager* bag = nullptr;
    InventoryUI* inventory = nullptr;
    StorageUI* ui = nullptr;
    StorageNavigation* nav = nullptr;
};

// ---------------------------------------------------------------- the zone table

enum class In { Up, Down, Left, Right, Q, E, Confirm };

// One row of the table. Rows fill the fields by position, so a new field belongs at the end with a
// default, as the last one has.
struct ZoneCase {
    const char* name;
    Zone zone;          // where the cursor is put
    int at;             // its position in that zone (grid cell, tab, page)
    int bagCells;
    int pageCells;
    std::vector<In> keys;
    Zone wantZone;
    int wantAt;
    std::string wantTarget;
    bool hideStorageClose = false;
};

// Reads the index that belongs to the current zone. The close buttons have none and answer 0,
// which is why their rows expect 0.
int Position(const StorageNavigation& n) {
    switch (n.currentZone) {
    case Zone::InvenTabs: return n.invenTabIndex;
    case Zone::InvenGrid: return n.invenGridCursor;
    case Zone::InvenBottomBtns: return n.invenBottomIndex;
    case Zone::StorageSlots: return n.storageSlotIndex;
    case Zone::StorageGrid: return n.storageGridCursor;
    case Zone::StorageBottomBtns: return n.storageBottomIndex;
    default: return 0;
    }
}

// Writes the navigator's fields directly, without a key. Zones not listed only become current:
// their position argument is ignored and an old index stays.
void Put(StorageNavigation& n, Zone zone, int at) {
    n.currentZone = zone;
    switch (zone) {
    case Zone::InvenTabs: n.invenTabIndex = at; break;
    case Zone::InvenGrid: n.invenGridCursor = at; break;
    case Zone::StorageSlots: n.storageSlotIndex = at; break;
    case Zone::StorageGrid: n.storageGridCursor = at; break;
    default: break;
    }
}

// Has no default branch, so a compiler can warn when a new input is left out; the final return
// serves only values outside the enum.
Key KeyOf(In in) {
    switch (in) {
    case In::Up: return Key::UpArrow;
    case In::Down: return Key::DownArrow;
    case In::Left: return Key::LeftArrow;
    case In::Right: return Key::RightArrow;
    case In::Q: return Key::Q;
    case In::E: return Key::E;
    case In::Confirm: return Key::Enter;
    }
    return Key::None;
}

class StorageZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(StorageZones, MoveFromPlaceToPlace) {
    const ZoneCase& c = GetParam();
    StorageNavWorld s(c.bagCells, c.pageCells);
    s.Open();
    // Six columns on both sides, as the cases are drawn.
    s.nav->invenColumnsPerRow = 6;
    s.nav->storageColumnsPerRow = 6;
    if (c.hideStorageClose) s.Part("PopupStorage/Button_Close")->setActive(false);
    Put(*s.nav, c.zone, c.at);
    // Each key is pressed and released before the next, so six E entries are six separate steps
    // and not one held key.
    for (In in : c.keys) s.Tap(KeyOf(in));
    EXPECT_EQ(s.nav->currentZone, c.wantZone);
    EXPECT_EQ(Position(*s.nav), c.wantAt);
    EXPECT_EQ(s.Target(), c.wantTarget);
    // Checked for every row, so confirm on the tabs must enter the grid without also opening the
    // first cell.
    EXPECT_FALSE(s.DetailOpen());
}

const std::string kCell = "ItemInStorage(Clone)";

// Rows with eight cells use the short second row. Down from bag cell 3 would be 9, past the end,
// so it leaves for the buttons, while storage cell 3 falls back to its last cell, 7. Crossing
// sideways keeps the row: bag cell 6 starts row 1 and leads to storage cell 7, and storage cell 7
// leads back to 6. With three storage cells there is no row 1, so the cursor lands on cell 2.
INSTANTIATE_TEST_SUITE_P(
    Table, StorageZones,
    ::testing::Values(
        ZoneCase{"LeftOnTheFirstTabReachesTheShownPage", Zone::InvenTabs, 0, 8, 8, {In::Left}, Zone::StorageSlots, 0, "S0"},
        ZoneCase{"RightFromTheLastPageEntersTheBagsLastRow", Zone::StorageSlots, 9, 8, 8, {In::Right}, Zone::InvenGrid, 6, kCell},
        ZoneCase{"RightOnTheTabsSwitchesAtOnce", Zone::InvenTabs, 1, 8, 8, {In::Right}, Zone::InvenTabs, 2, "Tap2"},
        ZoneCase{"QStopsAtTheFirstTab", Zone::InvenTabs, 1, 8, 8, {In::Q, In::Q}, Zone::InvenTabs, 0, "Tap0"},
        ZoneCase{"EStopsAtTheLastTab", Zone::InvenGrid, 0, 8, 8, {In::E, In::E, In::E, In::E, In::E, In::E}, Zone::InvenTabs, 4, "Tap4"},
        ZoneCase{"DownFromBagCellThreeToItsButtons", Zone::InvenGrid, 3, 8, 8, {In::Down}, Zone::InvenBottomBtns, 0, "Sort"},
        ZoneCase{"DownFromStorageCellThreeToSeven", Zone::StorageGrid, 3, 8, 8, {In::Down}, Zone::StorageGrid, 7, kCell},
        ZoneCase{"DownAgainToThePageButtons", Zone::StorageGrid, 3, 8, 8, {In::Down, In::Down}, Zone::StorageSlots, 0, "S0"},
        ZoneCase{"LeftFromTheBagsFirstColumnToTheRowsLastStorageCell", Zone::InvenGrid, 6, 8, 8, {In::Left}, Zone::StorageGrid, 7, kCell},
        ZoneCase{"LeftFromTheBagBeyondTheStoragesRowsToItsLastRow", Zone::InvenGrid, 6, 8, 3, {In::Left}, Zone::StorageGrid, 2, kCell},
        ZoneCase{"RightFromTheStoragesLastColumnToTheBagRowStart", Zone::StorageGrid, 5, 8, 8, {In::Right}, Zone::InvenGrid, 0, kCell},
        ZoneCase{"RightFromTheStoragesLastCellToTheBag", Zone::StorageGrid, 7, 8, 8, {In::Right}, Zone::InvenGrid, 6, kCell},
        ZoneCase{"UpFromTheStoragesFirstRowToItsClose", Zone::StorageGrid, 2, 8, 8, {In::Up}, Zone::StorageCloseBtn, 0, "Button_Close"},
        ZoneCase{"UpWithTheCloseHiddenStays", Zone::StorageGrid, 2, 8, 8, {In::Up}, Zone::StorageGrid, 2, kCell, true},
        ZoneCase{"AnEmptyStorageGridGoesUpToThePages", Zone::StorageGrid, 0, 8, 0, {In::Up}, Zone::StorageSlots, 0, "S0"},
        ZoneCase{"AnEmptyStorageGridIgnoresTheRest", Zone::StorageGrid, 0, 8, 0, {In::Down, In::Left, In::Right}, Zone::StorageGrid, 0, "(none)"},
        ZoneCase{"UpFromTheTabsToTheBagsClose", Zone::InvenTabs, 0, 8, 8, {In::Up}, Zone::InvenCloseBtn, 0, "Button_Close"},
        ZoneCase{"TheClosesJoinAcrossTheHalves", Zone::InvenTabs, 0, 8, 8, {In::Up, In::Left, In::Down}, Zone::StorageGrid, 0, kCell},
        ZoneCase{"ConfirmOnTheTabsEntersTheGrid", Zone::InvenTabs, 2, 8, 8, {In::Confirm}, Zone::InvenGrid, 0, kCell}),
    test_support::CaseName{});

// ---------------------------------------------------------------- opening and frames

TEST(StorageCursor, AnEmptyBagOpensOnTheTabsAndConfirmEntersTheGrid) {
    StorageNavWorld s(0, 2);
    s.Open();
    EXPECT_EQ(s.nav->currentZone, Zone::InvenTabs);
    EXPECT_EQ(s.Target(), "Tap0");
    // The grid can be entered even with no cells in it; the cursor then rests at index 0.
    s.Tap(Key::Enter);
    EXPECT_EQ(s.nav->currentZone, Zone::InvenGrid);
    EXPECT_EQ(s.nav->invenGridCursor, 0);
}

TEST(StorageCursor, TheListsFollowGridsThatFillOverFrames) {
    StorageNavWorld s(60, 0);
    // At ten cells a batch, sixty items need six batches, so the list is short before any frame
    // has run and ten frames leave room to finish.
    s.ui->updateBatchSize = 10;
    // The steps of Open are written out, because its frames would fill part of the grid before the
    // first check.
    s.ui->SetStoragePanel(true);
    s.nav->Activate();
    EXPECT_TRUE(s.nav->invenVisibleIndices.size() < 60u) << "the grid is still filling";
    s.Frames(10);
    EXPECT_EQ(s.nav->invenVisibleIndices.size(), 60u);
}

TEST(StorageCursor, TheCursorCrossesTheHalvesAndIsDrawn) {
    StorageNavWorld s(8, 8);
    s.Open();
    // The step left below crosses to the storage half only if the cursor starts in the bag.
    ASSERT_TRUE(s.CursorIn("PopupInventory"));
    EXPECT_TRUE(s.nav->Highlight().Showing());
    s.Tap(Key::LeftArrow);
    EXPECT_TRUE(s.CursorIn("PopupStorage")) << "left from the bag's first column";
    EXPECT_TRUE(s.nav->Highlight().Showing());
    EXPECT_EQ(s.nav->Highlight().cursor->parent(), s.nav->CursorTarget()) << "the frame sits on its cell";
    // Compares left edges on screen, which ties the left key's meaning to the real layout.
    const rt::Rect page = rt::rectOf(*s.Part("PopupStorage/Panel"))->screenRect();
    const rt::Rect bagSide = rt::rectOf(*s.Part("PopupInventory/Panel"))->screenRect();
    EXPECT_LT(page.x, bagSide.x) << "the page lies left of the bag";
}

TEST(StorageCursor, AHeldKeyRepeatsFasterAndABlockedStepEndsIt) {
    // With one column set below, forty cells make forty rows. The held key makes about 32 steps in
    // the time given, so it never reaches the last row.
    StorageNavWorld s(2, 40);
    s.Open();
    s.nav->storageColumnsPerRow = 1;
    Put(*s.nav, Zone::StorageGrid, 0);
    // The shortest repeat is 0.025 s, or five of these frames; the default 0.02 s step could not
    // time it.
    constexpr float dt = 0.005f;
    // Queued directly, because Press would run frames of the default length and spoil the timing.
    s.input->queueEvent(rt::InputEvent::keyDown(Key::DownArrow));
    std::vector<float> moves;
    int last = s.nav->storageGridCursor;
    // 330 frames are 1.65 s. The seventeen intervals checked below add up to 0.35 + 0.4 + 0.5 +
    // 0.05 = 1.3 s.
    for (int f = 0; f < 330; ++f) {
        s.Frames(1, dt);
        if (s.nav->storageGridCursor != last) {
            last = s.nav->storageGridCursor;
            // Only differences between these times are used, so a constant delay before the first
            // step cancels out.
            moves.push_back(static_cast<float>(f) * dt);
        }
    }
    s.input->queueEvent(rt::InputEvent::keyUp(Key::DownArrow));
    s.Frames(1, dt);
    // Seventeen intervals need eighteen moves; stopping here keeps the loop below from reading
    // past the end.
    ASSERT_GE(moves.size(), 18u);
    std::vector<float> want = {0.35f, 0.1f, 0.1f, 0.1f, 0.1f};
    for (int i = 0; i < 10; ++i) want.push_back(0.05f);
    want.push_back(0.025f);
    want.push_back(0.025f);
    // Moves are seen only at frame boundaries, so an interval may be off by one frame.
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(moves[i + 1] - moves[i], want[i], dt + 1e-4f) << "interval " << i;

    // Against the top: the first blocked step ends the repeat.
    s.nav->storageGridCursor = 0;
    // With the close button hidden, up from the first row has nowhere to go; otherwise the cursor
    // would leave the grid for that button.
    s.Part("PopupStorage/Button_Close")->setActive(false);
    s.Press(Key::UpArrow);
    s.Frames(40);
    EXPECT_EQ(s.nav->storageGridCursor, 0);
    // A timer that is not finite stands for no pending repeat, so holding the key longer cannot
    // start one.
    EXPECT_FALSE(std::isfinite(s.nav->keyRepeat.timer)) << "no repeat is pending";
    s.Release(Key::UpArrow);
}

TEST(StorageCursor, ADirectionAndConfirmTogetherOnlyMove) {
    StorageNavWorld s(8, 8);
    s.Open();
    s.TapTogether({Key::RightArrow, Key::Enter});
    EXPECT_EQ(s.nav->invenGridCursor, 1);
    EXPECT_FALSE(s.DetailOpen());
    // Shows that confirm does work on this cell, so the closed popup above was due to the
    // direction pressed with it.
    s.Tap(Key::Enter);
    EXPECT_TRUE(s.DetailOpen()) << "confirm alone opens the cell's popup";
}

TEST(StorageCursor, TheDpadStepsOncePerPressAndTheStickRepeats) {
    StorageNavWorld s(2, 40);
    GamepadManager* pads = s.w.scene.createObject("GamepadManager")->addComponent<GamepadManager>();
    rt::GamepadInfo pad;
    pad.name = pad.product = "Xbox Wireless Controller";
    pad.manufacturer = "Microsoft";
    pad.type = rt::ControllerType::XboxOne;
    pad.guid = "xbox";
    // The later button and axis events carry the same pad id, 7.
    s.input->queueEvent(rt::InputEvent::padAdded(7, pad));
    s.Frames(30);
    // The pad must be in charge before the panel opens, or the steps below would not test gamepad
    // control.
    ASSERT_EQ(pads->GetCurrentMode(), GamepadManager::InputMode::Gamepad);
    s.Open();
    s.nav->storageColumnsPerRow = 1;
    Put(*s.nav, Zone::StorageGrid, 0);
    s.input->queueEvent(rt::InputEvent::padButton(7, rt::GamepadButton::DpadDown, true));
    // Held for 0.8 s, long enough for a repeat at 0.35 s to show if the d-pad had one.
    s.Frames(40);
    EXPECT_EQ(s.nav->storageGridCursor, 1) << "a held d-pad makes one step";
    s.input->queueEvent(rt::InputEvent::padButton(7, rt::GamepadButton::DpadDown, false));
    // Lets the release be processed before the stick is pushed, so the two inputs do not overlap.
    s.Frames(1);
    s.input->queueEvent(rt::InputEvent::padAxis(7, rt::GamepadAxis::LeftY, -1.0f));
    s.Frames(40);  // 0.8 s: the push, the first repeat at 0.35 s, then every 0.1 s
    // From cell 1 the push gives 2, and repeats at about 0.35, 0.45, 0.55, 0.65 and 0.75 s would
    // give 7; asking for 5 leaves slack for frame timing.
    EXPECT_GE(s.nav->storageGridCursor, 5) << "the held stick repeats";
    s.input->queueEvent(rt::InputEvent::padAxis(7, rt::GamepadAxis::LeftY, 0.0f));
    s.Frames(1);
}

// ---------------------------------------------------------------- overlays

TEST(StorageCursor, TheDetailPopupStartsOnItsMenuAndTheSkillIconShowsItsBox) {
    StorageNavWorld s(3, 0);
    s.Open();
    s.Tap(Key::Enter);
    ASSERT_TRUE(s.DetailOpen());
    s.Frames(1);
    EXPECT_EQ(s.Target(), "StorageItem");
    rt::GameObject* box = s.Detail("Popup/SkillIcon/SkillInfoBox");
    ASSERT_NE(box, nullptr);
    s.Tap(Key::UpArrow);
    EXPECT_EQ(s.Target(), "SkillIcon");
    EXPECT_TRUE(box->activeSelf()) << "resting on the icon shows the skill";
    s.Tap(Key::DownArrow);
    EXPECT_FALSE(box->activeSelf()) << "leaving it hides the box";
    // Goes back to the icon so that the box is showing when cancel closes the popup.
    s.Tap(Key::UpArrow);
    ASSERT_TRUE(box->activeSelf());
    EXPECT_TRUE(s.TapTogether({Key::Escape})) << "cancel closes the popup and is used";
    EXPECT_FALSE(s.DetailOpen());
    EXPECT_FALSE(box->activeSelf()) << "closing hides the box";
    EXPECT_EQ(s.nav->currentZone, Zone::InvenGrid);
    EXPECT_EQ(s.Target(), "ItemInStorage(Clone)");
}

TEST(StorageCursor, CancelInTheWarningLegendLeavesLegendResetPopupAndDetailInOnePress) {
    StorageNavWorld s(3, 0);
    s.Open();
    s.Tap(Key::Enter);
    ASSERT_TRUE(s.DetailOpen());
    s.inventory->SetItemGradeResetPopupOn();
    // The legend now lies over the reset popup, which lies over the detail popup: three layers for
    // one cancel.
    s.inventory->SetWarningLegendPopup(true);
    s.Frames(2);
    ASSERT_TRUE(s.inventory->itemGradeResetPopupOn);
    EXPECT_EQ(s.Target(), "ResetItem") << "the legend's first button (it has no \"Button_Close\")";
    EXPECT_TRUE(s.TapTogether({Key::Escape}));
    // Looks at the legend's own flag, since a closed parent would make it inactive in the
    // hierarchy even if it had been left on.
    EXPECT_FALSE(s.Detail("ResetGradePanel/WarningLegendPanel")->activeSelf());
    EXPECT_FALSE(s.inventory->itemGradeResetPopupOn);
    EXPECT_FALSE(s.DetailOpen());
    EXPECT_TRUE(s.ui->panelOn) << "the panel stays";
}

TEST(StorageCursor, CancelInTheResetPopupClosesItAndTheDetailPopup) {
    StorageNavWorld s(3, 0);
    s.Open();
    s.Tap(Key::Enter);
    s.inventory->SetItemGradeResetPopupOn();
    // Only two layers here, without the legend; the cursor still starts on the same button.
    s.Frames(2);
    EXPECT_EQ(s.Target(), "ResetItem");
    EXPECT_TRUE(s.TapTogether({Key::Escape}));
    EXPECT_FALSE(s.inventory->itemGradeResetPopupOn);
    EXPECT_FALSE(s.DetailOpen());
}

TEST(StorageCursor, TheBuyPageAndKindPanelsLeaveByCancelAndAPanelWithoutACloseKeepsIt) {
    StorageNavWorld s(3, 0);
    s.Open();
    Put(*s.nav, Zone::StorageSlots, 1);
    s.Tap(Key::Enter);  // page 1 is not bought yet: the offer
    ASSERT_TRUE(s.ui->buyStoragePopupOn);
    s.Frames(1);
    EXPECT_EQ(s.Target(), "BuyItem");
    EXPECT_TRUE(s.TapTogether({Key::Escape}));
    EXPECT_FALSE(s.ui->buyStoragePopupOn);
    // The zone and page index survive the popup, which the second offer below relies on.
    EXPECT_EQ(s.Target(), "S1") << "back on its page button";

    s.ui->SetSelectedModeWithInventory();
    s.ui->ClickSelectItemTypePanelOn(true);
    s.Frames(1);
    EXPECT_TRUE(s.TapTogether({Key::Escape}));
    EXPECT_FALSE(s.Part("PopupInventory/Panel/SelectItemTypePanel")->activeSelf());

    // The cursor is still on page 1's button, so confirm raises the same offer again.
    s.Tap(Key::Enter);
    ASSERT_TRUE(s.ui->buyStoragePopupOn);
    // Cancel leaves this popup through its cancel button, so hiding the button leaves the key
    // nothing to press.
    s.Part("PopupStorage/Panel/BuyStoragePopup/CancelBt")->setActive(false);
    s.Frames(1);
    EXPECT_TRUE(s.TapTogether({Key::Escape})) << "cancel is used";
    EXPECT_TRUE(s.ui->buyStoragePopupOn) << "yet nothing closes it";
}

TEST(StorageCursor, AHeldCountButtonIsLetGoWhenEnterIsReleased) {
    // One stack of 25 stones, since the count buttons need more than a single piece.
    StorageNavWorld s(1, 0, kStone);
    s.Open();
    s.Tap(Key::Enter);
    ASSERT_TRUE(s.DetailOpen());
    s.Frames(1);
    // Looks for the button with up to four taps, up and left in turn, and stops as soon as it is
    // reached; the assertion after it catches a miss.
    for (int i = 0; i < 4 && s.Target() != "MinusBtStorage"; ++i) s.Tap(i % 2 == 0 ? Key::UpArrow : Key::LeftArrow);
    ASSERT_EQ(s.Target(), "MinusBtStorage");
    // Enter stays down from here to the Release below, so the button's press and its letting go
    // can be checked apart.
    s.Press(Key::Enter);
    EXPECT_EQ(s.ui->changeItemPlusNum, -1) << "pressed as a finger would";
    EXPECT_NE(s.nav->HeldButton(), nullptr);
    s.Frames(5);
    EXPECT_EQ(s.ui->changeItemPlusNum, -1) << "held while Enter is held";
    s.Release(Key::Enter);
    // Back to 0 means the count no longer changes; a button still held would keep it at -1.
    EXPECT_EQ(s.ui->changeItemPlusNum, 0) << "let go with the key";
    EXPECT_EQ(s.nav->HeldButton(), nullptr);
}

}  // namespace
}  // namespace game
