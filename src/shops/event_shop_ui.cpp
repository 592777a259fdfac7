// The event shop: its stock roll, snowflake prices and trade, its differences on the shared
// screen and in the detail popup, and the countdown to the event's end.
#include "shops/event_shop_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "dungeon/stage_manager.h"
#include "effects/icon_cache_manager.h"
#include "hud/runtime_ui_text.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"
#include "screens/inventory_ui.h"
#include "screens/item_screen_widgets.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/event_check_manager.h"
#include "shops/shop_lookups.h"

namespace game {

namespace {

using ShopLookups::kMaxTradeSounds;
using ShopLookups::SetShown;

using Item = ItemInfo::Item;
using Opt = ItemInfo::ItemOption;

// The nowShopType value under which the buy-back list is shown; stock touches, buying and the
// count buttons are ignored then.
constexpr int kBuyBackShown = 1;
constexpr rt::Color kEventSidePlate = rt::Color::rgb8(22, 44, 40, 255);
constexpr rt::Color kTimerPlate = rt::Color::rgb8(120, 28, 36, 235);

// An empty path addresses root itself. A missing object or text component is skipped silently, so
// callers can pass the unchecked result of a find.
void SetOwnOrChildText(rt::GameObject* root, std::string_view path, const std::string& text) {
    if (!root) return;
    rt::GameObject* go = path.empty() ? root : root->find(path);
    if (go)
        if (rt::Text* t = go->getComponent<rt::Text>()) t->setText(text);
}

// The snowflake's own picture on an icon.
void ShowSnowflake(rt::Image& image) {
    image.setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(EventShopUI::kSnowflakeItem)));
    image.setColor(rt::Color::white());
    image.setPreserveAspect(true);
}

// How many units an entry is charged for: equipment counts as one, anything else by its stack
// count.
int Units(const ItemInfo& item) { return item.IsEquipment() ? 1 : InventoryManager::GetEntryCount(item); }

// Both factors are widened before multiplying, so a high unit cost times a large count cannot
// overflow int.
std::int64_t Product(int unit, int n) { return static_cast<std::int64_t>(unit) * static_cast<std::int64_t>(n); }

// Saturates at the int limits instead of wrapping, so a huge price cannot turn negative.
int ClampPrice(std::int64_t price) { return static_cast<int>(std::clamp<std::int64_t>(price, INT32_MIN, INT32_MAX)); }

}  // namespace

// ---------------------------------------------------------------- the plan

int EventShopUI::ReinforceStonesOf(int difficulty) {
    // This guard also keeps difficulties below 3 away from the default case, which would give them
    // 200 stones.
    if (difficulty < 3) return 0;
    switch (difficulty) {
        case 3: return 20;
        case 4: return 50;
        case 5: return 100;
        default: return 200;
    }
}

// Each row holds item id, count, level and the snowflake cost of one unit. The cost is per unit:
// the ten move speed potions at 10 each come to 100 for the whole entry.
std::vector<EventShopUI::PlannedEntry> EventShopUI::StockPlan(int difficulty, int wornWeaponLevel) {
    std::vector<PlannedEntry> plan = {
        {static_cast<int>(Item::MoveSpeedPotion), 10, 1, 10},
        {static_cast<int>(Item::ExpPotion), 10, 1, 15},
        {static_cast<int>(Item::GoldPotion), 10, 1, 20},
        {static_cast<int>(Item::DropPotion), 10, 1, 25},
        {static_cast<int>(Item::ResurrectionPotion), 10, 1, 50},
    };
    // With zero stones the row is left out altogether, so the stock has nine entries below
    // difficulty 3 and ten from there on.
    if (const int stones = ReinforceStonesOf(difficulty); stones > 0)
        plan.push_back({static_cast<int>(Item::ReinforceStone), stones, 1, 10});
    plan.push_back({static_cast<int>(Item::JewelOfFate), 10, 1, 15});
    plan.push_back({static_cast<int>(Item::JewelOfPotential), 10, 1, 15});
    plan.push_back({static_cast<int>(Item::JewelOfChaos), 10, 1, 15});
    // The sword follows the worn weapon's level, but at least level 1. At level 100 it costs 5 *
    // 100 + 500 = 1000 snowflakes.
    const int level = std::max(1, wornWeaponLevel);
    plan.push_back({kEventSwordItem, 1, level, 5 * level + 500});
    return plan;
}

std::string EventShopUI::CountdownText(double remainingSeconds) {
    // Negative time becomes 0 and fractions are dropped. 93784 seconds give 1 day, 2 hours and 3
    // minutes; 59 seconds give 0 minutes.
    const auto r = static_cast<std::int64_t>(std::floor(std::max(0.0, remainingSeconds)));
    const std::int64_t days = r / 86400;
    const std::int64_t hours = (r % 86400) / 3600;
    const std::int64_t minutes = (r % 3600) / 60;
    // Days are tested before hours because hours is the remainder within a day and can be 0 with
    // days still left.
    if (days >= 1) return RuntimeUiText::Format("time_days", days, hours, minutes);
    if (hours == 0) return RuntimeUiText::Format("time_minutes", minutes);
    return RuntimeUiText::Format("time_hours", hours, minutes);
}

const std::vector<std::pair<const char*, const char*>>& EventShopUI::EventTextKeys() {
    static const std::vector<std::pair<const char*, const char*>> keys = {
        {kInventoryTable, "NotEnoughMaterial"}, {kInventoryTable, "InventoryIsFull"}, {kTextTable, "Buy"},
        {kInventoryTable, "Use"}, {kInventoryTable, "Equip"}};
    return keys;
}

// ---------------------------------------------------------------- creation

void BuildEventShopPanel(rt::GameObject& canvas) {
    // An existing panel is left as it is, which makes a second call harmless.
    if (canvas.find("EventShopPanel")) return;
    BuildShopPanelNamed(canvas, "EventShopPanel", kEventSidePlate);
    rt::GameObject* side = canvas.find("EventShopPanel/PopupShop/Panel");
    if (!side) return;
    // The snowflakes held take the place of the gold and Zirl lines.
    if (rt::GameObject* status = side->find("Status")) {
        SetShown(status->find("StatusGold"), false);
        SetShown(status->find("StatusZirl"), false);
        rt::GameObject* line = rt::ui::ensureChild(*status, "Snowflake");
        rt::ui::place(line, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 22.0f}, {0.0f, 40.0f});
        rt::ui::plate(*line, ItemScreenWidgets::kBarPlate, false);
        ShowSnowflake(*ItemScreenWidgets::Icon(*line, "Icon", {22.0f, 0.0f}, {28.0f, 28.0f}));
        ItemScreenWidgets::LeftLabel(*line, "Text", 28.0f, 44.0f)->setText("0");
    }
    // The buy total is counted in snowflakes.
    if (rt::GameObject* icon = side->find("BuyItem/CostBar0/GoldIcon"))
        if (rt::Image* image = icon->getComponent<rt::Image>()) ShowSnowflake(*image);
    // The countdown between the snowflakes and the buy button.
    rt::GameObject* timer = rt::ui::ensureChild(*side, "Timer");
    rt::ui::place(timer, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {15.0f, 30.0f}, {240.0f, 56.0f});
    rt::ui::plate(*timer, kTimerPlate, false);
    rt::GameObject* time = rt::ui::ensureChild(*timer, "Time");
    rt::ui::place(time, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Text* text = rt::ui::label(*time, "Text", 28.0f, rt::Alignment::MiddleCenter);
    text->setAutoSize(true);
    text->setAutoSizeRange(14.0f, 28.0f);
    text->setColor(rt::Color::white());
}

void EventShopUI::BuildOwnPanel(rt::GameObject& canvas) { BuildEventShopPanel(canvas); }

void EventShopUI::awake() {
    ShopUI::awake();
    updateBatchSize = kBatchSize;
    shopUI = StageShop();
    // Either lookup may come back empty here; Events() and the countdown routine repeat them when
    // needed.
    eventCheckManager = gameObject().getComponent<EventCheckManager>();
    eventTimerText = PanelPart(kTimerPath);
    eventItems.clear();
}

ShopUI* EventShopUI::StageShop() const {
    if (shopUI) return shopUI.get();
    // The shops on this host share the ShopUI base, so the stage shop is told apart by its panel
    // name. The string_view makes this a comparison of characters, not of pointers.
    for (ShopUI* shop : gameObject().getComponents<ShopUI>())
        if (shop != this && std::string_view(shop->PanelName()) == "ShopPanel") return shop;
    return nullptr;
}

EventCheckManager* EventShopUI::Events() {
    if (!eventCheckManager) eventCheckManager = gameObject().getComponent<EventCheckManager>();
    return eventCheckManager.get();
}

// Not const, because the question also updates the HUD's event mark through
// IsChristmasEventActive.
bool EventShopUI::EventActive() {
    EventCheckManager* events = Events();
    return events && events->IsChristmasEventActive();
}

// Returns a reference into the stage shop, so a toggle changed here changes there too. This shop's
// own array serves when there is no stage shop.
std::array<bool, 4>& EventShopUI::GradeToggles() {
    ShopUI* stage = StageShop();
    return stage ? stage->autoSelectItems : autoSelectItems;
}

// ---------------------------------------------------------------- opening and closing

void EventShopUI::OnPanelOpened() {
    // Each opening during the event builds the full stock again, including entries bought earlier.
    // Outside the event the lists are not touched.
    if (EventActive()) SetStageShopItems();
    if (InventoryUI* inventory = Inventory()) inventory->SetNowDeatilStatusWithEventShop(true);
    // No real minute count is -1, so the first pass of the routine writes the label at once.
    lastMinutes = -1;
    // Stopping the old routine first leaves a single one writing the timer text.
    if (countdownRoutine) stopRoutine(countdownRoutine);
    countdownRoutine = startRoutine("EventTimerRoutine", CountdownRoutine());
}

void EventShopUI::OnPanelClosed() {
    if (countdownRoutine) stopRoutine(countdownRoutine);
    countdownRoutine = {};
    selectedAccumCostSnowflakeWithShopPanel = 0;
    if (InventoryUI* inventory = Inventory()) inventory->SetNowDeatilStatusWithEventShop(false);
}

// Checks the event about once a second until it is over, then writes the closing text and
// finishes. It does not resume by itself; the next opening of the panel starts a new one.
rt::Routine EventShopUI::CountdownRoutine() {
    while (true) {
        if (!eventTimerText) eventTimerText = PanelPart(kTimerPath);
        EventCheckManager* events = Events();
        const bool active = events && events->IsChristmasEventActive();
        const double r = active ? static_cast<double>(events->GetEventRemainingTime("Christmas")) : 0.0;
        // IsChristmasEventActive is also false while the server clock is unsynchronised, so that
        // case ends here as well.
        if (!active || r <= 0.0) {
            SetOwnOrChildText(eventTimerText.get(), "", RuntimeUiText::Get("event_ended"));
            co_return;
        }
        // The cap keeps the conversion within int. The text shows nothing finer than minutes, so
        // it is rewritten just when the minute changes.
        const int minutes = static_cast<int>(std::min(std::floor(r / 60.0), 2.0e9));
        if (minutes != lastMinutes) {
            lastMinutes = minutes;
            SetOwnOrChildText(eventTimerText.get(), "", CountdownText(r));
        }
        // The deadline is captured by value, so each wait keeps its own.
        const double until = RealNow() + 1.0;
        co_await rt::WaitUntil([this, until] { return RealNow() >= until; });
    }
}

// ---------------------------------------------------------------- the stock

void EventShopUI::SetStageShopItems() {
    // Both lists are rebuilt together and hold the same ItemInfo objects: shopItems feeds the
    // screen, eventItems adds the unit cost. Prices are found by object identity, so an entry must
    // be in both.
    shopItems.clear();
    eventItems.clear();
    const StageManager* stage = Stage();
    // Without a stage manager the difficulty is 0, which gives no reinforce stones; without a worn
    // weapon the sword is level 1.
    const int difficulty = stage ? stage->GetDifficultLevel() : 0;
    int level = 1;
    if (const EquipmentManager* equipment = Equipment())
        if (const ItemInfo* weapon = equipment->GetItemInfoWithEquipType(ItemInfo::EquipmentType::Weapon))
            level = weapon->GetItemLevel();
    for (const PlannedEntry& p : StockPlan(difficulty, level)) {
        auto item = std::make_shared<ItemInfo>();
        item->SettingItem(p.level, p.id, p.count);
        eventItems.push_back({item, p.id, p.snowflakeCost});
        shopItems.push_back(std::move(item));
    }
}

// Without a bag the count is 0, so every positive price is refused.
int EventShopUI::SnowflakesHeld() const {
    const InventoryManager* bag = Bag();
    return bag ? bag->GetItemAmountNum(kSnowflakeItem) : 0;
}

// Compares addresses, not item ids, so a player's own item of the same kind has no price here. -1
// means the item is not in the event stock.
int EventShopUI::SnowflakeCostOf(const ItemInfo* item) const {
    if (!item) return -1;
    for (const EventShopItem& e : eventItems)
        if (e.itemInfo.get() == item) return e.snowflakeCost;
    return -1;
}

// The price of the whole entry: ten jewels at 15 give 150. The -1 for an unknown item is passed
// on, so callers must test the sign before using the result.
int EventShopUI::EntryPrice(const ItemInfo& item) const {
    const int unit = SnowflakeCostOf(&item);
    return unit < 0 ? unit : ClampPrice(Product(unit, Units(item)));
}

// Has to remove from both lists to keep them in step. A caller that still needs the item must hold
// its own shared pointer, since these lists may own the last ones.
void EventShopUI::RemoveFromStock(const ItemInfo* item) {
    Drop(shopItems, item);
    eventItems.erase(std::remove_if(eventItems.begin(), eventItems.end(),
                                    [item](const EventShopItem& e) { return e.itemInfo.get() == item; }),
                     eventItems.end());
}

// ---------------------------------------------------------------- the screen's differences

void EventShopUI::SetStatusTexts() {
    if (rt::GameObject* label = ShopPart(kSnowflakePath))
        SetOwnOrChildText(label, "", rt::Format::number(SnowflakesHeld(), "N0"));
}

void EventShopUI::DrawBuyTotal() {
    rt::GameObject* area = ShopPart("BuyItem");
    rt::GameObject* bar0 = area ? area->find("CostBar0") : nullptr;
    const int total = selectedAccumCostSnowflakeWithShopPanel;
    SetOwnOrChildText(bar0, "Text", total < 1 ? std::string("0") : rt::Format::number(total, "N0"));
    // On this panel GoldIcon carries the snowflake picture, so it is the one icon left visible.
    SetShown(bar0 ? bar0->find("GoldIcon") : nullptr, true);
    SetShown(bar0 ? bar0->find("ZirlIcon") : nullptr, false);
    SetShown(area ? area->find("CostBar1") : nullptr, false);
}

void EventShopUI::ApplyBuyMode(bool on) {
    ShopUI::ApplyBuyMode(on);
    // Leaving the mode drops the running total, so the next selection starts from 0.
    if (!on) {
        selectedAccumCostSnowflakeWithShopPanel = 0;
        DrawBuyTotal();
    }
}

// Clears the focus, the mode, the selection and the total together. The total is reset here again
// because ApplyBuyMode is skipped when the mode is already off.
void EventShopUI::LeaveBuyMode() {
    SetAllFocusOffWithShopPanel();
    if (selectedModeOnWithShopPanel) ApplyBuyMode(false);
    buySelectItems.clear();
    selectedAccumCostSnowflakeWithShopPanel = 0;
    DrawBuyTotal();
}

void EventShopUI::TouchIconWithShopPanel(int n) {
    if (nowShopType == kBuyBackShown) return;
    const auto [index, entry] = ShopIconAt(n);
    if (!entry) return;
    if (selectedModeOnWithShopPanel) {
        const int price = EntryPrice(*entry);
        // An entry without a positive price cannot be selected, so it cannot disturb the total.
        if (price < 1) return;
        nowSelectItem = index;
        nowSelectType = 0;
        // Read before SetSelected flips the state, because the old state decides the sign below.
        const bool selected = Holds(buySelectItems, entry.get());
        SetSelected(buySelectItems, shopGrid, n, entry, !selected);
        // A first touch adds the entry's price and a second takes it back: 100 plus 150 gives 250,
        // then 100 again. The sum is formed in 64 bits before it is clamped.
        selectedAccumCostSnowflakeWithShopPanel =
            ClampPrice(static_cast<std::int64_t>(selectedAccumCostSnowflakeWithShopPanel) + (selected ? -price : price));
        DrawBuyTotal();
    } else {
        nowSelectItem = index;
        nowSelectType = 0;
        OpenDetailPopup(*entry, 0);
    }
    PlayButtonSound();
}

void EventShopUI::TouchIcon(int n) {
    const auto [index, entry] = InventoryIconAt(n);
    if (!entry) return;
    nowSelectItem = index;
    // Type 1 marks an item of the player and type 0 a stock entry. The detail popup and the trade
    // buttons read this to tell whether buying applies, so it is set before the popup opens.
    nowSelectType = 1;
    if (!selectedModeOn) OpenDetailPopup(*entry, 1);
    PlayButtonSound();
}

// Does nothing, since there is no sale here for which equipment could be preselected.
void EventShopUI::SetSelectNormalAndRareEquipment() {}

// ---------------------------------------------------------------- buying

bool EventShopUI::Pay(int price) {
    InventoryManager* bag = Bag();
    // A missing bag, a negative price and a shortage are all refused with the same message, before
    // anything is taken.
    if (!bag || price < 0 || SnowflakesHeld() < price) {
        Toast(kInventoryTable, "NotEnoughMaterial", 2);
        return false;
    }
    // The bag's own result is passed on, and callers hand over goods just when it is true.
    return bag->UseMaterialItem(kSnowflakeItem, price);
}

// Serves two cases: in buy mode it buys the whole selection, otherwise the one entry chosen for
// the detail popup, in the chosen count.
void EventShopUI::ClickBuyBt() {
    if (nowShopType == kBuyBackShown) return;
    InventoryManager* bag = Bag();
    SoundEffectManager* sounds = Sounds();

    if (selectedModeOnWithShopPanel) {
        if (selectedAccumCostSnowflakeWithShopPanel < 1 || buySelectItems.empty()) {
            // Must be read before LeaveBuyMode, which clears the selection.
            const bool empty = buySelectItems.empty();
            LeaveBuyMode();
            if (empty) {
                SettingInventoryIconObjects();
                SettingShopIconObjects();
            }
            PlayButtonSound();
            return;
        }
        if (!bag) return;
        // Space is checked for the whole selection before the first payment, so a selection that
        // does not fit costs nothing.
        if (bag->GetCurInvenNum() + SlotsNeeded(buySelectItems) > bag->GetMaxInvenNum()) {
            Toast(kInventoryTable, "InventoryIsFull", 2);
            return;
        }
        const int plays = std::min<int>(kMaxTradeSounds, static_cast<int>(buySelectItems.size()));
        for (int i = 0; i < plays && sounds; ++i) sounds->UseShopBuySound();
        // Runs backwards so that erasing element i does not shift the ones still to come. The
        // Entry is copied, which keeps the item alive once it has left the selection and the
        // stock.
        for (int i = static_cast<int>(buySelectItems.size()) - 1; i >= 0; --i) {
            const Entry e = buySelectItems[static_cast<std::size_t>(i)];
            // An entry that has left the stock since it was selected is passed over.
            if (!e || !Holds(shopItems, e.get())) continue;
            // The price must be taken before RemoveFromStock, after which the lookup would give
            // -1.
            const int price = EntryPrice(*e);
            if (price <= 0) continue;
            // The payment and the goods are one commit.
            rt::SaveScope scope;
            // A refused payment skips just this entry; the loop goes on, and a cheaper one may
            // still be bought.
            if (!Pay(price)) continue;
            buySelectItems.erase(buySelectItems.begin() + i);
            RemoveFromStock(e.get());
            bag->GetItem(e, false);
            AfterTradeHooks(e->id(), true);
        }
        LeaveBuyMode();
        SettingInventoryIconObjects();
        SettingShopIconObjects();
        PlayButtonSound();
        return;
    }

    const std::vector<Entry>& shown = ShownList();
    // The stored index can be out of range once the list has become shorter, so it is checked
    // before use.
    if (nowSelectItem < 0 || nowSelectItem >= static_cast<int>(shown.size()) || !bag) return;
    const Entry e = shown[static_cast<std::size_t>(nowSelectItem)];
    if (!e) return;
    const int n = selectOneItemNum;
    // A full bag still accepts a stackable item if the room the bag reports for that id covers the
    // amount, for example 5 units with room for 8. Equipment needs a free slot.
    const bool noFreeSlot = bag->GetCurInvenNum() + 1 > bag->GetMaxInvenNum();
    if (noFreeSlot && (e->IsEquipment() || std::min(n, InventoryManager::GetEntryCount(*e)) >
                                               bag->GetRemainPossibleItemNum(e->id()))) {
        Toast(kInventoryTable, "InventoryIsFull", 2);
        return;
    }
    const int unit = SnowflakeCostOf(e.get());
    const int count = InventoryManager::GetEntryCount(*e);
    // Equipment and a count at or above the stack take the entry as a whole.
    const bool whole = e->IsEquipment() || n >= count;
    // A whole stack is charged by its real count, so asking for 15 of 10 potions at 10 each costs
    // 100, while asking for 4 costs 40. An unknown item or a count of 0 leaves the price at 0 and
    // nothing is bought.
    const std::int64_t price = unit > 0 && n > 0 ? Product(unit, whole && !e->IsEquipment() ? count : n) : 0;
    // A price beyond int is refused here, not clamped, because a clamped price would charge too
    // little.
    if (price > 0 && price <= INT32_MAX) {
        // The scope spans the payment, the stock change and the handover, so they are saved
        // together.
        rt::SaveScope scope;
        if (Pay(static_cast<int>(price))) {
            if (whole) {
                RemoveFromStock(e.get());
                bag->GetItem(e, false);
                AfterTradeHooks(e->id(), true);
            } else {
                // The rest stays in stock at the same unit cost. The bought units go into a new
                // ItemInfo, so that the bag and the stock do not share one object.
                e->UseItemNumber(count, n);
                auto bought = std::make_shared<ItemInfo>();
                bought->SettingItem(e->GetItemLevel(), e->id(), n);
                bag->GetItem(bought, false);
                AfterTradeHooks(bought->id(), true);
            }
            if (sounds) sounds->UseShopBuySound();
        }
    }
    // Reached after a refused or zero-priced purchase too, so the popup and both grids are brought
    // up to date either way.
    AfterSingleTrade();
    SettingInventoryIconObjects();
    SettingShopIconObjects();
    PlayButtonSound();
}

void EventShopUI::ClickBuyOrSellBt() {
    // With one of the player's own items selected the button does nothing.
    if (nowSelectType == 0) ClickBuyBt();
}

void EventShopUI::ClickChangeItemNum(int p) {
    // The count can be changed just for stock entries; the player's items and the buy-back list
    // are not traded here.
    if (nowSelectType != 0 || nowShopType == kBuyBackShown) return;
    ShopUI::ClickChangeItemNum(p);
}

// ---------------------------------------------------------------- the detail popup

void EventShopUI::SetDetailItemInfo(int popupType, const ItemInfo* entry, bool invenItem) {
    // The base fills the shared popup first, and the changes below are laid over its result. Popup
    // type 1 stays as the base drew it.
    ShopUI::SetDetailItemInfo(popupType, entry, invenItem);
    if (!entry || popupType == 1) return;
    rt::GameObject* popup = DetailPopupObj();
    rt::GameObject* panel = popup ? popup->find("Popup") : nullptr;
    if (!panel) return;
    const bool own = nowSelectType == 1;
    const int unit = SnowflakeCostOf(entry);
    rt::GameObject* menu = panel->find("MenuButtons");
    // The event shop buys nothing from the player.
    if (own) SetShown(menu ? menu->find("SellItemEventShop") : nullptr, false);
    // The positive unit cost also protects the division below from zero.
    if (!entry->IsEquipment() && !own && unit > 0) {
        const int count = InventoryManager::GetEntryCount(*entry);
        // Starts with as many units as the player can pay for: 100 snowflakes at 15 each allow 6
        // of a stack of 10. At least 1 is offered even when it is too dear, and Pay then refuses
        // it.
        const int affordable = std::max(1, SnowflakesHeld() / unit);
        selectOneItemNum = std::min(count, affordable);
        ShowChosenCount(*entry);
        // Reads selectOneItemNum, so it has to come after that is set.
        SetCostTxDetailInfoMenu(*entry);
    }
    // A unit cost of 0 or more proves the item is from the stock, so the player's own equipment
    // keeps its options readable.
    if (!own && unit >= 0 && entry->IsEquipment()) HideStockOptions(*entry);
}

// Masks the rolled options of unsold equipment. Attack and defence keep their values, skill rows
// stay as the base drew them, and the other rows show question marks.
void EventShopUI::HideStockOptions(const ItemInfo& entry) {
    const InventoryUI* inventory = Inventory();
    rt::GameObject* list = inventory ? inventory->itemDetailOptionParent[0].get() : nullptr;
    if (!list) return;
    const int rows = entry.itemOptionNum + entry.plusOptionNum;
    // Rows run through the item options first and the plus options after them, up to the number of
    // rows the popup has.
    for (int i = 0; i < std::min(rows, InventoryUI::kOptionRowNum); ++i) {
        rt::GameObject* row = list->find("Option" + std::to_string(i));
        if (!row) continue;
        Opt option = Opt::HP;
        std::int64_t value = 0;
        // Turns the row into an index within its own list: with 3 item options, row 4 reads plus
        // option 1.
        const auto at = static_cast<std::size_t>(i < entry.itemOptionNum ? i : i - entry.itemOptionNum);
        const auto& options = i < entry.itemOptionNum ? entry.itemOptions : entry.plusOptions;
        const auto& values = i < entry.itemOptionNum ? entry.equipmentOptionValues : entry.plusOptionValues;
        // The lists may be absent or shorter than the counts say. Such a row keeps the HP default
        // and is therefore masked.
        if (options && at < options->size()) option = (*options)[at];
        if (values && at < values->size()) value = (*values)[at];
        if (option == Opt::Skill) continue;
        if (option == Opt::Attack || option == Opt::Defence) {
            // Just the value is written again; the name from the base stays.
            SetOwnOrChildText(row, "Text_Value", ChangeLongToShortString::GetString(rt::BigInt(value)));
            continue;
        }
        SetOwnOrChildText(row, "Text_Name", "?");
        SetOwnOrChildText(row, "Text_Value", "?");
    }
}

void EventShopUI::SetCostTxDetailInfoMenu(const ItemInfo& entry) {
    if (nowShopType != 0 || nowSelectType != 0) return;
    const int unit = SnowflakeCostOf(&entry);
    // The cost follows the chosen count: 6 units at 15 show 90.
    const std::int64_t price = unit > 0 ? Product(unit, selectOneItemNum) : 0;
    if (price <= 0) return;
    rt::GameObject* popup = DetailPopupObj();
    rt::GameObject* trade = popup ? popup->find("Popup/MenuButtons/SellItemEventShop") : nullptr;
    if (!trade) return;
    rt::GameObject* bar0 = trade->find("CostBar0");
    SetOwnOrChildText(bar0, "Text", rt::Format::number(ClampPrice(price), "N0"));
    // This popup's icons stand for gold and Zirl, so both are hidden and the amount stands alone.
    SetShown(bar0 ? bar0->find("GoldIcon") : nullptr, false);
    SetShown(bar0 ? bar0->find("ZirlIcon") : nullptr, false);
    SetShown(trade->find("CostBar1"), false);
}

}  // namespace game
