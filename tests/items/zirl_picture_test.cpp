// Zirl has one picture in the whole game: the HUD's and the menu's counters, the shops' and the
// blacksmith's balances and cost rows, the item detail's price and the artifacts' cost slots all
// show the Zirl item's own icon, untinted; and it is the crystal in the colour of the Zirl balls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_ui.h"
#include "game/art_paths.h"
#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "items/item_icon_art.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"
#include "support/scoped_art_rules.h"

namespace game {
namespace {

TEST(ZirlPicture, IsTheZirlItemsIconAndTheBallsColour) {
    EXPECT_EQ(ZirlIconPath(), "Images/" + ItemInfo::GetItemPath(static_cast<int>(ItemInfo::Item::Zirl)));
    EXPECT_EQ(ZirlIconPath(), "Images/Material/Zirl");
    const rt::test::ScopedArtRules rules(ArtPathRules());
    rt::Art::clearCache();
    EXPECT_EQ(rt::Art::family(ZirlIconPath()), rt::ArtFamily::Item);
    // The crystal's body is blue-violet, as the balls are.
    const rt::Art::Picture picture = rt::Art::draw(ZirlIconPath());
    ASSERT_TRUE(picture.valid());
    const rt::Color centre = rt::unpackRgba(
        picture.pixels[static_cast<std::size_t>(picture.height / 2) * static_cast<std::size_t>(picture.width) +
                       static_cast<std::size_t>(picture.width / 2)]);
    EXPECT_GT(centre.b, centre.r + 0.2f);
    EXPECT_GT(centre.b, centre.g + 0.2f);
}

class ZirlWidgets : public test_support::MainSceneFixture {
protected:
    ZirlWidgets() : MainSceneFixture({.width = 1280, .height = 720, .warmUpFrames = 2}) {}
};

TEST_F(ZirlWidgets, EveryZirlIconShowsTheOnePicture) {
    // The light feather's create popup, with a Zirl entry in its cost list.
    MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
    ArtifactUI* artifacts = rt::findComponent<ArtifactUI>(scene, "GameManager");
    ArtifactManager* manager = rt::findComponent<ArtifactManager>(scene, "GameManager");
    ASSERT_TRUE(menu && artifacts && manager);
    manager->artifactUpMats[0].needsItems[0] = {{ArtifactUI::kZirlItem, 300}};
    menu->SetOptionPanelOn(true);
    menu->SetTab(MainCenterUI::kArtifactTab);
    runner.frames(1);
    artifacts->SetArtifactContentsPopup(0);
    artifacts->ClickBuyReadyButton(true);
    runner.frames(1);

    const std::vector<std::string> icons = {
        "Canvas/NormalPanel/TopBar/Status_All/StatusZirl/Icon",
        "Canvas/OptionPanel/TopBar/Status_All/StatusZirl/Icon",
        std::string(ArtifactUI::kUpgradePopupPath) + "/Popup/ScrollRect/Contents/NeedItem0/Image/Img",
        "Canvas/UpgradeItemPanel/PopupUpgradeItem/Panel/Status/StatusZirl/Icon",
        "Canvas/UpgradeItemPanel/PopupUpgradeItem/Panel/UpgradeItemBt/CostBar0/ZirlIcon",
        "Canvas/UpgradeItemPanel/PopupUpgradeItem/Panel/UpgradeItemBt/CostBar1/ZirlIcon",
        "Canvas/ShopPanel/PopupShop/Panel/Status/StatusZirl/Icon",
        "Canvas/ShopPanel/PopupShop/Panel/BuyItem/CostBar0/ZirlIcon",
        "Canvas/ShopPanel/PopupShop/Panel/BuyItem/CostBar1/ZirlIcon",
        "Canvas/ShopPanel/PopupInventory/Panel/SellItem/CostBar0/ZirlIcon",
        "Canvas/DarkShopPanel/PopupShop/Panel/Status/StatusZirl/Icon",
        "Canvas/DarkShopPanel/PopupShop/Panel/BuyItem/CostBar0/ZirlIcon",
        "Canvas2/Popup_ItemDetail/Popup/MenuButtons/SellItemDarkShop/CostBar0/ZirlIcon",
        "Canvas2/Popup_ItemDetail/Popup/MenuButtons/SellItem/CostBar0/ZirlIcon",
    };
    const rt::Sprite hud = rt::Art::sprite(ZirlIconPath());
    ASSERT_TRUE(hud.valid());
    for (const std::string& path : icons) {
        rt::GameObject* go = scene.findIncludingInactive(path);
        ASSERT_NE(go, nullptr) << path;
        const rt::Image* image = go->getComponent<rt::Image>();
        ASSERT_NE(image, nullptr) << path;
        EXPECT_EQ(image->sprite().path, ZirlIconPath()) << path;
        EXPECT_EQ(image->sprite().texture, hud.texture) << path << ": the same picture";
        EXPECT_EQ(image->color(), rt::Color::white()) << path << ": untinted";
    }
}

}  // namespace
}  // namespace game
