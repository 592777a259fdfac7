// Where a toast stands over the screens that raise it, at 1280 x 720 and at a phone's 2400 x 1080:
// each screen's refusal lies inside the screen and clear of the rows it talks about (the
// blacksmith's level labels, cost row and balances; the shop's stock and the detail popup's price;
// the artifact create popup's name and cost slots), and in play the toasts keep their column
// under the HUD's top bars. With TOAST_PLACEMENT_PNG_DIR set, each case's frame is written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_ui.h"
#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/upgrade_item_ui.h"
#include "shops/shop_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

struct Size {
    int width;
    int height;
};
constexpr Size kLandscape{1280, 720};
constexpr Size kPhone{2400, 1080};
constexpr int kSword = 100000;

class ToastScene;

// One screen's refusal: what opens the screen and taps the refused action, the toast it shows and
// the widgets that the toast talks about (paths from the scene's root; a path that is not shown
// is left out, so a popup that closed on the refusal is not asked about).
struct PlacementCase {
    const char* name;
    Size size;
    std::function<void(ToastScene&)> refuse;
    const char* toast;
    std::vector<std::string> namedRows;
};

class ToastScene : public test_support::MainSceneFixture, public ::testing::WithParamInterface<PlacementCase> {
protected:
    ToastScene()
        : MainSceneFixture({.width = GetParam().size.width,
                            .height = GetParam().size.height,
                            .touchscreen = false,
                            .warmUpFrames = 3}) {}

public:
    template <class T>
    T& On(const char* host = "GameManager") {
        T* component = rt::findComponent<T>(scene, host);
        EXPECT_NE(component, nullptr);
        return *component;
    }
    void Frames(int n) { runner.frames(n); }
    rt::GameObject* Find(const std::string& path) const { return scene.findIncludingInactive(path); }
    MessagePopupUI& Popup() { return On<MessagePopupUI>(); }
    // The slot of the newest toast.
    rt::GameObject* NewestSlot() { return Popup().messageObjs[static_cast<std::size_t>(Popup().nowNum)].get(); }
    void SavePng(const std::string& name) {
        if (const char* dir = std::getenv("TOAST_PLACEMENT_PNG_DIR")) {
            EXPECT_TRUE(painter->savePng(std::string(dir) + "/" + name + ".png"));
        }
    }
};

const std::string kUpgrade = std::string(UpgradeItemUI::kPanelPath) + "/PopupUpgradeItem/Panel/";
const std::string kShop = std::string(ShopUI::kPanelPath) + "/PopupShop/Panel/";
const std::string kDetail = "Canvas2/Popup_ItemDetail/Popup/";
const std::string kCreate = std::string(ArtifactUI::kUpgradePopupPath) + "/Popup/";

// A sword of the first tier at level 1, as the floors drop it.
std::shared_ptr<ItemInfo> Sword() {
    auto sword = std::make_shared<ItemInfo>();
    sword->SettingItem(1, kSword, 0);
    return sword;
}

// The blacksmith: a sword of the bag selected, its upgrade refused for want of gold.
void RefuseUpgrade(ToastScene& s) {
    InventoryManager& bag = s.On<InventoryManager>();
    ASSERT_TRUE(bag.GetItem(Sword(), false));
    UpgradeItemUI& ui = s.On<UpgradeItemUI>();
    ui.SetUpgradeItemPanel(true);
    s.Frames(3);
    ASSERT_TRUE(ui.SelectItem(bag.invenItemInfos.back().get()));
    s.Frames(1);
    EXPECT_FALSE(ui.TryUpgradeOnce());
}

// The stage shop: the detail popup of a sword in the stock, its Buy refused for want of gold.
void RefuseBuy(ToastScene& s) {
    ShopUI& ui = s.On<ShopUI>();
    auto sword = Sword();
    sword->costGold = 500;
    ui.shopItems = {sword};
    ui.SetShopPanel(true);
    s.Frames(3);
    ui.TouchIconWithShopPanel(0);
    s.Frames(1);
    ui.ClickBuyOrSellBt();
}

// The artifact tab: the light feather's create popup, its Create refused for want of Zirl.
void RefuseCreate(ToastScene& s) {
    MainCenterUI& menu = s.On<MainCenterUI>();
    menu.SetOptionPanelOn(true);
    menu.SetTab(MainCenterUI::kArtifactTab);
    s.Frames(1);
    ArtifactUI& ui = s.On<ArtifactUI>();
    ui.SetArtifactContentsPopup(0);
    ui.ClickBuyReadyButton(true);
    s.Frames(1);
    ui.ClickTryBuyButton();
}

std::vector<std::string> UpgradeRows() {
    return {kUpgrade + "OriginalItem/Text", kUpgrade + "UpgradeItem/Text",   kUpgrade + "OriginalItem",
            kUpgrade + "UpgradeItem",       kUpgrade + "UpgradeItemBt/CostBar0", kUpgrade + "UpgradeItemBt/CostBar1",
            kUpgrade + "Status/StatusGold", kUpgrade + "Status/StatusZirl"};
}
std::vector<std::string> ShopRows() {
    return {kShop + "ScrollRect", kShop + "Status/StatusGold", kShop + "Status/StatusZirl",
            kDetail + "MenuButtons/SellItem/CostBar0", kDetail + "MenuButtons/SellItem/CostBar1"};
}
std::vector<std::string> CreateRows() {
    return {kCreate + "Text_Title", kCreate + "ScrollRect/Contents/NeedItem0", kCreate + "ScrollRect/Contents/AbilText"};
}

const std::vector<PlacementCase> kCases = {
    {"BlacksmithAt1280x720", kLandscape, RefuseUpgrade, "Not enough gold.", UpgradeRows()},
    {"BlacksmithAt2400x1080", kPhone, RefuseUpgrade, "Not enough gold.", UpgradeRows()},
    {"ShopAt1280x720", kLandscape, RefuseBuy, "Not enough gold.", ShopRows()},
    {"ShopAt2400x1080", kPhone, RefuseBuy, "Not enough gold.", ShopRows()},
    {"ArtifactCreateAt1280x720", kLandscape, RefuseCreate, "Not enough Zirl.", CreateRows()},
    {"ArtifactCreateAt2400x1080", kPhone, RefuseCreate, "Not enough Zirl.", CreateRows()},
};

std::string Describe(const rt::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

TEST_P(ToastScene, ARefusalStandsClearOfTheRowsItTalksAbout) {
    const PlacementCase& c = GetParam();
    c.refuse(*this);
    Frames(20);  // past the pop-in
    ASSERT_FALSE(Popup().shownMessages.empty());
    EXPECT_EQ(Popup().shownMessages.back().text, c.toast);
    SavePng(c.name);

    rt::GameObject* slot = NewestSlot();
    ASSERT_NE(slot, nullptr);
    const rt::Rect toast = rt::rectOf(*slot)->screenRect();
    EXPECT_GT(toast.width, 200.0f);
    EXPECT_GE(toast.x, 0.0f);
    EXPECT_GE(toast.y, 0.0f);
    EXPECT_LE(toast.xMax(), static_cast<float>(c.size.width));
    EXPECT_LE(toast.yMax(), static_cast<float>(c.size.height));
    int shownRows = 0;
    for (const std::string& path : c.namedRows) {
        rt::GameObject* row = Find(path);
        ASSERT_NE(row, nullptr) << path;
        if (!row->activeInHierarchy()) continue;
        ++shownRows;
        const rt::Rect r = rt::rectOf(*row)->screenRect();
        EXPECT_FALSE(toast.overlaps(r)) << path << " " << Describe(r) << " under the toast " << Describe(toast);
    }
    EXPECT_GE(shownRows, 3) << "the screen shows what the toast talks about";
}

INSTANTIATE_TEST_SUITE_P(Screens, ToastScene, ::testing::ValuesIn(kCases), test_support::CaseName());

// In play the column stands under the HUD's top bars, left of the pick-up list at the upper
// right (which lists what the player picks up while a boss's or a title's toast shows), whatever
// the screen's size.
class ToastInPlay : public ToastScene {};

TEST_P(ToastInPlay, StandsUnderTheTopBarsLeftOfThePickUpList) {
    const Size size = GetParam().size;
    ASSERT_GT(rt::Time::timeScale(), 0.1f);
    Popup().SetMessagePopup("A boss was defeated!", 1);
    Frames(20);
    const rt::Rect toast = rt::rectOf(*NewestSlot())->screenRect();
    EXPECT_GT(toast.width, static_cast<float>(size.width) / 3.0f);
    EXPECT_GT(toast.x, static_cast<float>(size.width) / 8.0f) << "right of the buff icons";
    const rt::Rect pickUps = rt::rectOf(*Find("Canvas/NormalPanel/GetItemPanel"))->screenRect();
    EXPECT_LE(toast.xMax(), pickUps.x) << "left of the pick-up list " << Describe(pickUps);
    const rt::Rect topBar = rt::rectOf(*Find("Canvas/NormalPanel/TopBar"))->screenRect();
    EXPECT_LE(toast.yMax(), topBar.y) << "below the gold and Zirl counters";
    EXPECT_GT(toast.y, static_cast<float>(size.height) / 2.0f) << "in the upper half";
}

// A toast raised while a screen holds the game stands in the band along the top edge, and moves
// under the top bars once play goes on, so that it does not lie over the health bars.
TEST_P(ToastInPlay, AToastRaisedOverAScreenMovesUnderTheTopBarsWhenPlayGoesOn) {
    const Size size = GetParam().size;
    rt::Time::setTimeScale(0.0f);
    Popup().SetMessagePopup("Signed in with Nimbus.", 1);
    Frames(20);
    rt::Rect toast = rt::rectOf(*NewestSlot())->screenRect();
    const rt::Rect topBar = rt::rectOf(*Find("Canvas/NormalPanel/TopBar"))->screenRect();
    EXPECT_GT(toast.y, topBar.y) << "in the band over the screens";
    EXPECT_LT(toast.x, static_cast<float>(size.width) / 4.0f);
    rt::Time::setTimeScale(1.0f);
    Frames(2);
    toast = rt::rectOf(*NewestSlot())->screenRect();
    EXPECT_GT(toast.x, static_cast<float>(size.width) / 8.0f) << "moved from the band at the left edge";
    EXPECT_LE(toast.yMax(), topBar.y);
}

const std::vector<PlacementCase> kPlaySizes = {
    {"At1280x720", kLandscape, nullptr, "", {}},
    {"At2400x1080", kPhone, nullptr, "", {}},
};

INSTANTIATE_TEST_SUITE_P(Sizes, ToastInPlay, ::testing::ValuesIn(kPlaySizes), test_support::CaseName());

}  // namespace
}  // namespace game
