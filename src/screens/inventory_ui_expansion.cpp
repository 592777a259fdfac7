/*
 * Lets the player buy more inventory slots through a small popup over the bag. A toggle opens it
 * with the slot counts and the price for the next level, and its buy button asks the
 * InventoryManager to do the upgrade. After a success the item count, the add button and the Zirl
 * amount in the top bar are redrawn and the popup is closed. The flag plusSlotPopupOn must match
 * the popup's visibility, so opening, closing and resetting change both together. At the highest
 * level the popup no longer opens and the add button disappears.
 */
#include <string>

#include "hud/localization_manager.h"
#include "items/inventory_manager.h"
#include "items/item_icon_art.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "player/player_lookup.h"
#include "screens/inventory_ui.h"
#include "screens/item_screen_widgets.h"
#include "screens/screen_lookups.h"

namespace game {

namespace {

using ScreenLookups::kPlusIconFlag;
using ScreenLookups::kTopBarZirl;
using ScreenLookups::SetShown;

constexpr const char* kExpansionKey = "ExpansionInventory";
// With the add button present, the count text moves 30 units left and is 170 wide; without it, the
// text is centred and 240 wide. UpdateMaxSlotUI switches between the two.
constexpr float kCountTextX = -30.0f;
constexpr float kCountTextWidth = 170.0f;
constexpr float kCountTextFullWidth = 240.0f;

// Gives null when the parent, the path or the text component is missing, so callers can test one
// result.
rt::Text* TextIn(rt::GameObject* parent, std::string_view path) {
    rt::GameObject* go = parent ? parent->find(path) : nullptr;
    return go ? go->getComponent<rt::Text>() : nullptr;
}

}  // namespace

// Shows the total now and after one purchase. At level 2 that is the base plus two steps on the
// left and the base plus three on the right.
std::string InventoryUI::PlusSlotPopupText(int level) {
    return LocalizationManager::GetLocalizedString("Inventory", kExpansionKey) + "\n" +
           std::to_string(InventoryManager::baseInvenNum + InventoryManager::slotsPerPlusLevel * level) + " -> " +
           std::to_string(InventoryManager::baseInvenNum + InventoryManager::slotsPerPlusLevel * (level + 1));
}

std::string InventoryUI::PlusSlotPriceText(int level) {
    return rt::Format::number(InventoryManager::GetPlusSlotPrice(level), "N0");
}

void InventoryUI::SetPlusSlotPopupOn() {
    EnsureInvenPanel();
    rt::GameObject* popup = plusSlotPopupObj.get();
    // The same call opens and closes. At the highest level a closed popup stays closed, and the
    // button sound plays in each case.
    if (plusSlotPopupOn) {
        plusSlotPopupOn = false;
        SetShown(popup, false);
    } else if (const InventoryManager* bag = Bag(); bag && bag->plusSlotLv < InventoryManager::maxPlusSlot) {
        plusSlotPopupOn = true;
        SetShown(popup, true);
        if (rt::Text* text = TextIn(popup, "ContentsTx")) text->setText(PlusSlotPopupText(bag->plusSlotLv));
        if (rt::Text* price = TextIn(popup, "BuyItem/CostBar/Text")) price->setText(PlusSlotPriceText(bag->plusSlotLv));
    }
    PlayButtonSound();
}

void InventoryUI::ClickPlusSlot() {
    InventoryManager* bag = Bag();
    // Repeats the limit check made on opening, so a press at the highest level never reaches the
    // upgrade.
    if (!bag || bag->plusSlotLv >= InventoryManager::maxPlusSlot) return;
    // The bag charges, stores and shows its toast; a refusal leaves the popup and the count alone.
    if (!bag->UpgradePlusSlotLv()) return;
    EnsureInvenPanel();
    if (rt::GameObject* count = rightBottomTf ? rightBottomTf->find("Count") : nullptr) {
        if (rt::Text* text = TextIn(count, "Text")) text->setText(CountText(bag->GetCurInvenNum(), bag->GetMaxInvenNum()));
        if (rt::Animator* plus = rt::findComponent<rt::Animator>(*count, "Button_Add/PlusIcon"))
            plus->setBool(kPlusIconFlag, false);
    }
    // Runs after the upgrade because this purchase may have reached the last level, and then the
    // add button has to go.
    UpdateMaxSlotUI();
    if (const PlayerInfo* player = FindPlayerInfo(scene(), pInfo)) {
        if (rt::Text* zirl = rt::findComponent<rt::Text>(scene(), kTopBarZirl))
            zirl->setText(rt::Format::number(player->GetHaveZirls(), "N0"));
    }
    // The buy button lives inside the popup, so it is open now and the toggle closes it, with the
    // button sound.
    SetPlusSlotPopupOn();
}

void InventoryUI::UpdateMaxSlotUI() {
    const InventoryManager* bag = Bag();
    rt::GameObject* count = rightBottomTf ? rightBottomTf->find("Count") : nullptr;
    if (!bag || !count) return;
    const bool more = bag->plusSlotLv < InventoryManager::maxPlusSlot;
    SetShown(count->find("Button_Add"), more);
    rt::GameObject* text = count->find("Text");
    if (rt::RectTransform* r = text ? rt::rectOf(*text) : nullptr) {
        // Only x and the width change; y and the height are read back and kept.
        r->setAnchoredPosition({more ? kCountTextX : 0.0f, r->anchoredPosition().y});
        r->setSizeDelta({more ? kCountTextWidth : kCountTextFullWidth, r->sizeDelta().y});
    }
}

// Closes without the button sound, unlike the toggle, and does nothing if the popup is already
// closed.
void InventoryUI::ResetPlusSlotPopup() {
    if (!plusSlotPopupOn) return;
    plusSlotPopupOn = false;
    SetShown(plusSlotPopupObj.get(), false);
}

// The child names "ContentsTx" and "BuyItem/CostBar/Text" are the paths SetPlusSlotPopupOn writes
// to. The popup stands 20 units above the bottom edge of `right` and starts hidden, in line with a
// plusSlotPopupOn of false.
void BuildPlusSlotPopup(rt::GameObject& right) {
    using namespace ItemScreenWidgets;
    using rt::Color;
    rt::GameObject* popup = rt::ui::ensureChild(right, "PlusSlotPopup");
    rt::ui::place(popup, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {640.0f, 380.0f});
    rt::ui::plate(*popup, Color::rgb8(24, 26, 40, 250), true);
    rt::ui::panelLabel(*popup, "ContentsTx", 38.0f, {0.0f, 70.0f}, {600.0f, 200.0f});
    rt::GameObject* buy = rt::ui::ensureChild(*popup, "BuyItem");
    rt::ui::place(buy, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {360.0f, 100.0f});
    rt::ui::plate(*buy, kConfirmPlate, true);
    rt::GameObject* bar = rt::ui::ensureChild(*buy, "CostBar");
    rt::ui::place(bar, {0.0f, 0.0f}, {1.0f, 1.0f});
    ShowZirlPicture(*Icon(*bar, "ZirlIcon", {24.0f, 0.0f}, {56.0f, 56.0f}));
    rt::Text* price = rt::ui::panelLabel(*bar, "Text", 40.0f, {30.0f, 0.0f}, {260.0f, 90.0f});
    price->setColor(kGold);
    ScreenButton<InventoryUI>(*buy, [](InventoryUI& inventory) { inventory.ClickPlusSlot(); });
    popup->setActive(false);
}

}  // namespace game
