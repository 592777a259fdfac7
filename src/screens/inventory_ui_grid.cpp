// The inventory tab of the menu: opening and closing, the item grid with its orders and filter
// tabs, the selection of a cell, and the widgets of the tab built in code.
#include <algorithm>
#include <string>

#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "navigation/inventory_navigation.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/pet_manager.h"
#include "player/player_lookup.h"
#include "save/nimbus_cloud_save_data.h"
#include "screens/equipments_filter_ui.h"
#include "screens/inventory_ui.h"
#include "screens/item_icon_ui.h"
#include "screens/item_screen_widgets.h"
#include "screens/screen_lookups.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using ScreenLookups::kOrderKeys;
using ScreenLookups::kPlusIconFlag;
using ScreenLookups::SetShown;
using ScreenLookups::TextAt;

// The capacity above which a full bag leaves the plus icon's flag as it was.
constexpr int kPlusIconCapacityLimit = 299;
// The capacity above which the option filter's button shows (expansion level 14 or more).
constexpr int kFilterButtonCapacity = 99;

}  // namespace

// ---------------------------------------------------------------- texts and stored order

const char* InventoryUI::OrderTextKey(int order) {
    // An order outside the range takes key 0, so order 7 gets the same text as order 0 and the
    // array is not read past its end.
    return kOrderKeys[(order >= 0 && order < kOrderTypeNum) ? order : 0];
}

// A missing value reads as 0. A value out of range is logged and replaced only in the result, not
// in the store, so the warning returns on later reads until ChangeInventoryItemSorting writes a
// new order.
int InventoryUI::ReadStoredOrderType() {
    const int stored = rt::SecurePrefs::getInt(kOrderTypeKey, 0);
    if (stored >= 0 && stored < kOrderTypeNum) return stored;
    rt::Log::warning("[Inventory] stored sort order " + std::to_string(stored) + " is outside 0-2; order 0 is used");
    return 0;
}

// A bag counts as full when the two numbers are equal: 40 of 50 gives plain "40 / 50", while 50 of
// 50 gives the same form inside a red colour tag. The tag needs a label with rich text on, which
// BuildBottomBar sets.
std::string InventoryUI::CountText(int entries, int capacity) {
    const std::string count = std::to_string(entries) + " / " + std::to_string(capacity);
    return entries < capacity ? count : "<color=#FD4949>" + count + "</color>";
}

// ---------------------------------------------------------------- references

bool InventoryUI::EnsureInvenPanel() {
    // The cached references are used only when all three are there; otherwise the lookup runs
    // again and builds the panel if need be. Callers must stop on false, because the grid has no
    // parent then.
    if (invenPanelObj && invenTf && invenIconParentTf) return true;
    // The search has to include inactive objects, since the panel is built inactive and is
    // switched off again at each closing.
    rt::GameObject* inven = scene().findIncludingInactive(kInvenPanelPath);
    // A panel without the grid's Contents object counts as not built, so the builder runs for it
    // as well.
    if (!inven || !inven->find("Panel/Right_Panel/ScrollRect/Contents")) {
        rt::GameObject* optionPanel = scene().findIncludingInactive(MainCenterUI::kOptionPanelPath);
        if (!optionPanel) return false;
        BuildInventoryTabPanel(*optionPanel);
        // The builder returns nothing, so its result is fetched by the same path. The object names
        // in BuildInventoryTabPanel must therefore match the paths used here.
        inven = scene().findIncludingInactive(kInvenPanelPath);
        if (!inven) return false;
    }
    invenPanelObj = inven;
    invenTf = inven->find("Panel/Right_Panel");
    invenIconParentTf = inven->find("Panel/Right_Panel/ScrollRect/Contents");
    // The bottom bar and the popup are not part of the result, so either can be null after a true
    // return; code that uses them has to test for that.
    rightBottomTf = inven->find("Panel/Right_Bottom");
    plusSlotPopupObj = inven->find("Panel/Right_Panel/PlusSlotPopup");
    return invenTf && invenIconParentTf;
}

InventoryNavigation* InventoryUI::Navigation() { return CachedSibling(*this, inventoryNavigation); }

void InventoryUI::start() {
    // The component is added only when the object has none, so a navigation that is already
    // attached is kept.
    if (!gameObject().getComponent<InventoryNavigation>()) gameObject().addComponent<InventoryNavigation>();
    inventoryNavigation = gameObject().getComponent<InventoryNavigation>();
}

// ---------------------------------------------------------------- opening and closing

void InventoryUI::SetInventoryPanel(bool on) {
    // Set before the panel lookup, so the flag follows the request even when the panel can't be
    // found or built.
    inventoryPanelOn = on;
    if (!EnsureInvenPanel()) return;
    if (on) {
        // The panel goes active before the grid is rebuilt, because the grid's afterBuild step
        // tells the navigation only when the panel is active in the hierarchy.
        invenPanelObj->setActive(true);
        if (rt::Text* all = TextAt(invenTf.get(), "TapMenu/TapMenu_Button/Tap0/Text"))
            all->setText(LocalizationManager::GetLocalizedString(kTextTable, kAllTabKey));
        TutorialManager::Raise(TutorialEvent::InventoryOpened);
        // The flag is copied before the equipment panel is refreshed, so the test below uses its
        // value as it stood when the tab was opened.
        const bool firstOpening = firstSet;
        RefreshEquipmentPanelOnOpen();
        if (firstOpening) {
            // Stopping the routine first keeps a second quick opening from leaving two focus moves
            // pending under the same name.
            stopRoutine(kTabFocusRoutine);
            startRoutine(kTabFocusRoutine, FirstOneFrameLaterTabFocus());
        }
        SettingInventoryIconObjects();
        const InventoryManager* bag = Bag();
        // The limit itself still hides the button: a capacity of 99 hides it and 100 shows it.
        // Without a bag it is hidden too.
        SetShown(rightBottomTf ? rightBottomTf->find("EquipmentsFilter") : nullptr,
                 bag && bag->GetMaxInvenNum() > kFilterButtonCapacity);
        if (selectWeaponSlot != 0) ChangeSelectWeaponSlot(0);
        ClosePlusSlotPopup();
        // Each opening returns to tab 0. If that tab is already current the call returns at once,
        // without a sound, and the cells depend on the filtering done by the grid's own afterBuild
        // step.
        SetInvenItemTypeView(0);
        changeInvenItemOn = false;
        if (InventoryNavigation* nav = Navigation()) nav->OnInventoryOpened();
        return;
    }
    invenPanelObj->setActive(false);
    if (InventoryNavigation* nav = Navigation()) nav->OnInventoryClosed();
    if (NotifyManager* notify = Notify()) notify->ClearitemListWithoutHighRare();
    if (MainCenterUI* menu = CachedSibling(*this, mainCenterUI)) menu->SetNotifyInvenTab(false);
    // The flag is cleared at opening, so the pet reset runs only if an item change set it while
    // the tab was open.
    if (changeInvenItemOn) {
        if (PetManager* pets = gameObject().getComponent<PetManager>()) pets->ResetMagnetAndGetDropItem();
        changeInvenItemOn = false;
    }
    // Forces a cloud save once five or more have been counted. A smaller count is not cleared
    // here: 3 at one closing and 2 more by the next make 5 and save then. The count restarts at 0
    // even if there is no cloud component.
    if (useJewelCnt >= 5) {
        if (NimbusCloudSaveData* cloud = gameObject().getComponent<NimbusCloudSaveData>()) cloud->ForceSaveTry();
        useJewelCnt = 0;
    }
}

rt::Routine InventoryUI::FirstOneFrameLaterTabFocus() {
    co_await rt::NextFrame{};
    // The tab number is read after the wait, so a tab change made in the frame of the opening is
    // already taken into account.
    MoveTabFocus(invenItemType);
}

// Setting firstSet makes the next opening count as a first one, which starts the delayed focus
// move again.
void InventoryUI::SetInfoWithCloud() {
    firstSet = true;
    KeyboardSet();
}


// ---------------------------------------------------------------- the grid

void InventoryUI::SettingInventoryIconObjects() {
    if (!EnsureInvenPanel()) return;
    // The count and slot widgets are brought up to date on each rebuild, so a change of entries or
    // capacity shows without reopening the tab.
    SetCountText();
    UpdateMaxSlotUI();
    invenGrid.Rebuild(*this, InventoryGridSpec(), invenIconParentTf.get());
}

// Describes the inventory to the shared grid code through callbacks: count the entries, sort them,
// number the cells, draw each one, then filter. The callbacks hold this object's pointer, so the
// grid must not run them after the object is gone.
ItemGridSpec InventoryUI::InventoryGridSpec() {
    ItemGridSpec spec = ItemGridSpecOf(ItemGridKind::Inventory);
    spec.batchSize = updateBatchSize;
    CountBagEntries(spec, [this] { return Bag(); });
    // The list parameters are ignored because the order methods work directly on invenGrid's
    // lists; this spec therefore only suits invenGrid. Order 0 leaves the lists as they were
    // filled. The label is set here so that it changes together with the order.
    spec.sort = [this](std::vector<int>&, std::vector<int>&) {
        if (invenOrderType == 1) SettingRarityAndItemTypeOrderIcon();
        else if (invenOrderType == 2) SettingItemTypeAndRarityAndItemLevelOrderIcon();
        SetSortText();
    };
    // The cell is given its position in the grid, not its bag index. The two differ once the list
    // is sorted, and TouchIcon maps a position back through iconNum.
    spec.number = [](rt::GameObject& cell, int position) {
        if (ItemIconUI* icon = cell.getComponent<ItemIconUI>()) icon->SetItemIconInfo(position);
    };
    spec.draw = [this](rt::GameObject& cell, int index, int) { return DrawInventoryCell(cell, index); };
    spec.afterBuild = [this] {
        // Cells are shown or hidden before the navigation hears of the opening, so it starts from
        // the filtered grid.
        FilterInventoryItems();
        InventoryNavigation* nav = Navigation();
        // A rebuild while the tab is closed must not make the navigation act as if the inventory
        // had been opened.
        if (nav && invenPanelObj && invenPanelObj->activeInHierarchy()) nav->OnInventoryOpened();
    };
    return spec;
}

bool InventoryUI::DrawInventoryCell(rt::GameObject& cell, int index) {
    const InventoryManager* bag = Bag();
    const InventoryManager::Entry entry = bag ? bag->GetItemInfo(index) : nullptr;
    // A null entry also covers a missing bag, which is why the bag can be used without a further
    // test below. False reports that nothing was drawn.
    if (!entry) return false;
    // The rarity indexes the frame and back colour arrays below, so it is clamped before use.
    const int rarity = ItemRarityTables::ClampRarity(bag->GetItemRarity(index));
    const NotifyManager* notify = Notify();
    const EquipmentsFilterUI* filter = gameObject().getComponent<EquipmentsFilterUI>();
    // The new mark and the filter highlight are both optional: without the notify manager or the
    // filter component the cell is drawn without them.
    const ItemCellLook look = CellLookOf(*entry, rarity, notify && notify->IsNewItem(index),
                                         filter && filter->ShouldHighlightItem(*entry),
                                         ItemGridDefaultsOf(ItemGridKind::Inventory).upRule);
    ApplyCellLook(cell, look, iconFrame[static_cast<std::size_t>(rarity)]);
    if (rt::Image* back = cell.getComponent<rt::Image>()) back->setColor(iconBackColor[static_cast<std::size_t>(rarity)]);
    if (ItemIconUI* icon = cell.getComponent<ItemIconUI>()) icon->material = look.material;
    return true;
}

void InventoryUI::SetCountText() {
    // The count widgets are left untouched while any of the three shop flags is set.
    if (nowShopStatus || nowDarkShopStatus || nowEventShopStatus) return;
    const InventoryManager* bag = Bag();
    rt::GameObject* count = rightBottomTf ? rightBottomTf->find("Count") : nullptr;
    if (!bag || !count) return;
    const int n = bag->GetCurInvenNum();
    const int max = bag->GetMaxInvenNum();
    if (rt::Text* text = TextAt(count, "Text")) text->setText(CountText(n, max));
    rt::Animator* plus = rt::findComponent<rt::Animator>(*count, "Button_Add/PlusIcon");
    if (!plus) return;
    // Free space always clears the flag. A full bag sets it at 299 / 299 but not at 300 / 300,
    // where the icon keeps the state it had.
    if (n < max) plus->setBool(kPlusIconFlag, false);
    else if (max <= kPlusIconCapacityLimit) plus->setBool(kPlusIconFlag, true);
}

void InventoryUI::SetSortText() {
    if (rt::Text* text = TextAt(rightBottomTf.get(), "Sort/Text"))
        text->setText(LocalizationManager::GetLocalizedString(kTextTable, OrderTextKey(invenOrderType)));
}

void InventoryUI::ChangeInventoryItemSorting() {
    // The clamp comes before the step so that a bad value can't survive it. With three orders, 0,
    // 1, 2 lead to 1, 2, 0; a stray 7 becomes 2 and then 0, and -3 becomes 0 and then 1, where a
    // bare remainder would give -2.
    invenOrderType = (std::clamp(invenOrderType, 0, kOrderTypeNum - 1) + 1) % kOrderTypeNum;
    rt::SecurePrefs::setInt(kOrderTypeKey, invenOrderType);
    // The rebuild sorts by the new order and also renews the sort label through the spec's sort
    // callback.
    SettingInventoryIconObjects();
    PlayButtonSound();
}

namespace {

// An index without an entry gets default keys, so the sort can still compare it instead of reading
// through a null pointer.
ItemSortKeys KeysOfEntry(const InventoryManager* bag, int index) {
    const InventoryManager::Entry entry = bag ? bag->GetItemInfo(index) : nullptr;
    if (!entry) return {};
    return {static_cast<int>(entry->itemType), static_cast<int>(entry->equipType), entry->id()};
}

}  // namespace

void InventoryUI::SettingRarityAndItemTypeOrderIcon() {
    // The bag is looked up once and its pointer is copied into the callback, which saves a lookup
    // for each key. The pointer is meant for this one sort only.
    const InventoryManager* bag = Bag();
    ItemGridSort::RarityAndItemTypeOrder(invenGrid.iconNum, invenGrid.iconRarity,
                                         [bag](int index) { return KeysOfEntry(bag, index); });
}

void InventoryUI::SettingItemTypeAndRarityAndItemLevelOrderIcon() {
    const InventoryManager* bag = Bag();
    ItemGridSort::ItemTypeAndRarityAndItemLevelOrder(invenGrid.iconNum, invenGrid.iconRarity,
                                                     [bag](int index) { return KeysOfEntry(bag, index); });
}

// Needs no key callback, because the rarities to compare are already in the second list.
void InventoryUI::SettingRarityOrderIcon() { ItemGridSort::RarityOrder(invenGrid.iconNum, invenGrid.iconRarity); }

// ---------------------------------------------------------------- filter tabs

void InventoryUI::SetInvenItemTypeView(int n) {
    // Choosing the current tab again does nothing and stays silent; a number outside the tabs is
    // ignored.
    if (n == invenItemType || n < 0 || n >= kFilterTabNum) return;
    // The old tab has to be drawn unselected before invenItemType is overwritten, as its number is
    // lost afterwards.
    DrawFilterTab(invenItemType, false);
    invenItemType = n;
    DrawFilterTab(n, true);
    MoveTabFocus(n);
    // Changing the tab only shows or hides existing cells; the grid is neither rebuilt nor sorted
    // again.
    FilterInventoryItems();
    ClosePlusSlotPopup();
    PlayButtonSound();
}

void InventoryUI::DrawFilterTab(int n, bool selected) {
    rt::GameObject* buttons = invenTf ? invenTf->find("TapMenu/TapMenu_Button") : nullptr;
    // The tab number is used as a child index, so TapMenu_Button must hold the tabs in number
    // order and nothing in front of them.
    if (!buttons || n < 0 || n >= static_cast<int>(buttons->children().size())) return;
    rt::GameObject* tab = buttons->children()[static_cast<std::size_t>(n)];
    // Tab 0 carries a text and the other tabs an icon, so a different widget is coloured for each
    // kind.
    if (n == 0) {
        if (rt::Text* text = TextAt(tab, "Text")) text->setColor(selected ? invenSelectTxColor : invenUnselectTxColor);
    } else if (rt::Image* icon = rt::findComponent<rt::Image>(*tab, "IconNormal")) {
        icon->setColor(selected ? invenSelectIconColor : rt::Color::white());
    }
}

void InventoryUI::MoveTabFocus(int n) {
    rt::GameObject* buttons = invenTf ? invenTf->find("TapMenu/TapMenu_Button") : nullptr;
    rt::GameObject* focus = invenTf ? invenTf->find("TapMenu/TabFocus") : nullptr;
    if (!buttons || !focus || n < 0 || n >= static_cast<int>(buttons->children().size())) return;
    const rt::GameObject* tab = buttons->children()[static_cast<std::size_t>(n)];
    const rt::Vec2 at = focus->transform().position();
    // Only x is taken from the tab; the focus bar keeps its own y at the bottom of the row.
    focus->transform().setPosition({tab->transform().position().x, at.y});
}

void InventoryUI::FilterInventoryItems() {
    const InventoryManager* bag = Bag();
    const int entries = bag ? bag->GetCurInvenNum() : 0;
    const std::vector<int>& iconNum = invenGrid.iconNum;
    for (std::size_t i = 0; i < invenGrid.iconObjs.size(); ++i) {
        rt::GameObject* cell = invenGrid.iconObjs[i].get();
        if (!cell) continue;
        // There may be more cells than list entries: with 20 cells and 12 numbers, cells 12 to 19
        // get index -1 and are hidden below.
        const int index = i < iconNum.size() ? iconNum[i] : -1;
        // The index is checked against the current count, so a cell whose entry has gone since the
        // last rebuild is hidden rather than shown with old content.
        const InventoryManager::Entry entry = (index >= 0 && index < entries && bag) ? bag->GetItemInfo(index) : nullptr;
        SetShown(cell, entry && FilterTabAdmits(invenItemType, *entry));
    }
    // Called after the loop, when each cell has its final visibility.
    if (InventoryNavigation* nav = Navigation()) nav->RebuildVisibleItems();
}

// ---------------------------------------------------------------- selection

void InventoryUI::TouchIcon(int n) {
    const std::vector<int>& iconNum = invenGrid.iconNum;
    // Here n is a position in the grid. With iconNum {4, 0, 2}, touching position 0 selects bag
    // entry 4.
    if (n < 0 || n >= static_cast<int>(iconNum.size()) || n >= static_cast<int>(invenGrid.iconObjs.size())) return;
    const int index = iconNum[static_cast<std::size_t>(n)];
    InventoryManager* bag = Bag();
    const InventoryManager::Entry entry = bag ? bag->GetItemInfo(index) : nullptr;
    // All checks come before the first field is written, so a rejected touch leaves the earlier
    // selection as it was.
    if (!bag || index < 0 || index >= bag->GetCurInvenNum() || !entry) return;

    nowSelectItem = index;
    touchInvenIcon = true;
    // The position is kept beside the bag index, because the index alone doesn't tell which cell
    // was touched.
    nowSelectItemSortNum = n;
    using E = ItemInfo::EquipmentType;
    const EquipmentManager* equipment = Equipment();
    // None and End are not real equipment types, so they are ruled out before the slots are asked.
    // The event is raised only if something of the item's type is already worn.
    if (entry->equipType != E::None && entry->equipType != E::End && equipment &&
        equipment->IsAnySlotOfTypeEquipped(entry->equipType))
        TutorialManager::Raise(TutorialEvent::EquipmentSelectedInInventory);

    itemDetailPopupOn = true;
    if (!popupItemDetailObj) FindDetailPopup();
    SetShown(popupItemDetailObj.get(), true);
    SetEquipmentSlot(entry.get());
    SetDetailItemInfo(0, *entry, true);
    SubDetailItemInfoSet();
    ClosePlusSlotPopup();

    NotifyManager* notify = Notify();
    // If the entry was taken off the new-item list, its mark is hidden on the one cell directly,
    // which spares a rebuild of the grid.
    if (notify && notify->RemoveItemList(index)) {
        if (rt::GameObject* cell = invenGrid.iconObjs[static_cast<std::size_t>(n)].get()) SetShown(cell->find("Notify"), false);
        if (MainCenterUI* menu = CachedSibling(*this, mainCenterUI)) menu->SetNotifyInvenTab(false);
    }
    PlayButtonSound();
    if (InventoryNavigation* nav = Navigation()) nav->OnInventorySlotClicked(n);
}

// ---------------------------------------------------------------- widgets

namespace {

using ItemScreenWidgets::kBarPlate;
using ItemScreenWidgets::kButtonPlate;
using ItemScreenWidgets::kFocusColor;
using ItemScreenWidgets::ScreenButton;

using rt::Color;
using rt::Vec2;

constexpr Color kScreenPlate = Color::rgb8(30, 32, 48, 255);  // the menu screens' colour, opaque over the plain one
constexpr float kTopBarHeight = 110.0f;  // the menu's layout: top bar, tab row, gaps, margin
constexpr float kTabRowHeight = 100.0f;
constexpr float kTabGap = 12.0f;
constexpr float kMargin = 40.0f;
constexpr float kBottomBarHeight = 100.0f;
constexpr float kCountWidth = 240.0f;
constexpr float kFilterRowHeight = 100.0f;
constexpr float kFilterTabWidth = 160.0f;
// 12 more than the tab width, which leaves a gap of 12 between neighbouring tabs.
constexpr float kFilterTabStep = 172.0f;

// The icons of filter tabs 1 to 4: a weapon, a piece of armour, a potion and a material.
constexpr const char* kFilterIcons[InventoryUI::kFilterTabNum] = {
    "", "Images/Equipment/Weapon/SwordNormal0000", "Images/Equipment/Armor/ArmorNormal0000",
    "Images/UsingItem/HpPotion0", "Images/Material/EvilStone0"};

// The controller is built on the first call and then shared by later ones. Its flag moves the icon
// between Idle and Pulse, and SetCountText is what sets that flag.
std::shared_ptr<const rt::AnimatorController> PlusIconController() {
    static const std::shared_ptr<const rt::AnimatorController> kController = [] {
        auto ctl = std::make_shared<rt::AnimatorController>("PlusIcon");
        ctl->addState("Idle", 1.0f);
        ctl->addState("Pulse", 0.8f);
        ctl->addBool(kPlusIconFlag);
        ctl->addTransition("Idle", "Pulse").whenBool(kPlusIconFlag, true);
        ctl->addTransition("Pulse", "Idle").whenBool(kPlusIconFlag, false);
        return ctl;
    }();
    return kController;
}

void BuildFilterTabs(rt::GameObject& right) {
    rt::GameObject* tapMenu = rt::ui::ensureChild(right, "TapMenu");
    rt::ui::place(tapMenu, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kFilterRowHeight});
    rt::ui::plate(*tapMenu, kBarPlate, false);
    rt::GameObject* buttons = rt::ui::ensureChild(*tapMenu, "TapMenu_Button");
    rt::ui::place(buttons, {0.0f, 0.0f}, {1.0f, 1.0f});
    for (int n = 0; n < InventoryUI::kFilterTabNum; ++n) {
        rt::GameObject* tab = rt::ui::ensureChild(*buttons, "Tap" + std::to_string(n));
        // Tabs are placed by their centres from the left edge: tab 0 at 20 + 80 + 0 = 100, tab 1
        // at 272, tab 2 at 444. The lift of 6 leaves room for the focus bar below them.
        rt::ui::place(tab, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f},
                      {20.0f + kFilterTabWidth / 2.0f + static_cast<float>(n) * kFilterTabStep, 6.0f},
                      {kFilterTabWidth, kFilterRowHeight - 28.0f});
        rt::ui::plate(*tab, kButtonPlate, true);
        // The number is captured by value, since the loop variable is gone by the time the button
        // is pressed.
        ScreenButton<InventoryUI>(*tab, [n](InventoryUI& inventory) { inventory.SetInvenItemTypeView(n); });
        if (n == 0) {
            // The label gets its localized text in SetInventoryPanel, at each opening.
            rt::Text* text = rt::ui::label(*tab, "Text", 34.0f, rt::Alignment::MiddleCenter);
            // Tab 0 must start in the selected colour, because SetInvenItemTypeView(0) returns
            // without drawing when tab 0 is already current.
            text->setColor(InventoryUI::invenSelectTxColor);
        } else {
            rt::GameObject* icon = rt::ui::ensureChild(*tab, "IconNormal");
            rt::ui::place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60.0f, 60.0f});
            rt::Image* img = icon->getOrAddComponent<rt::Image>();
            img->setSprite(rt::Art::sprite(kFilterIcons[n]));
            img->setPreserveAspect(true);
            // The icon takes no pointer hits, so a press on it reaches the tab's button.
            img->setRaycastTarget(false);
            img->setColor(Color::white());
        }
    }
    rt::GameObject* focus = rt::ui::ensureChild(*tapMenu, "TabFocus");
    // The bar starts at x 100, the centre of tab 0, and is as wide as a tab.
    rt::ui::place(focus, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {20.0f + kFilterTabWidth / 2.0f, 2.0f},
                  {kFilterTabWidth, 8.0f});
    rt::ui::plate(*focus, kFocusColor, false);
}

void BuildGrid(rt::GameObject& right) {
    rt::GameObject* scroll = BuildItemGridScroll(right, ItemIconUI::kCellSide, 16.0f);
    rt::RectTransform* r = rt::rectOf(*scroll);
    r->setOffsetMin({0.0f, 0.0f});
    // The scroll area ends 106 below the top: 100 for the filter row and a gap of 6.
    r->setOffsetMax({0.0f, -(kFilterRowHeight + 6.0f)});
}

void BuildBottomBar(rt::GameObject& panel) {
    rt::GameObject* bottom = rt::ui::ensureChild(panel, "Right_Bottom");
    rt::ui::place(bottom, {0.5f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {5.0f, 0.0f}, {-10.0f, kBottomBarHeight});
    rt::ui::plate(*bottom, kBarPlate, false);

    rt::GameObject* count = rt::ui::ensureChild(*bottom, "Count");
    rt::ui::place(count, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {16.0f, 0.0f}, {kCountWidth, 80.0f});
    rt::ui::plate(*count, kButtonPlate, false);
    // The text sits left of the plus button (x -30, 170 wide) and takes the whole box (x 0, 240
    // wide) once the bag is full grown (InventoryUI::UpdateMaxSlotUI).
    rt::Text* countText = rt::ui::label(*count, "Text", 38.0f, rt::Alignment::MiddleCenter);
    countText->setRichText(true);
    // The size may shrink from 38 to 22, so that longer counts still fit the narrow box beside the
    // plus button.
    countText->setAutoSize(true);
    countText->setAutoSizeRange(22.0f, 38.0f);
    rt::ui::place(&countText->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-30.0f, 0.0f}, {170.0f, 80.0f});
    rt::GameObject* add = rt::ui::ensureChild(*count, "Button_Add");
    // In the 240 wide box the button covers x 176 to 236 and the count text 5 to 175, so the two
    // don't overlap.
    rt::ui::place(add, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-4.0f, 0.0f}, {60.0f, 60.0f});
    rt::ui::plate(*add, Color::rgb8(70, 120, 70, 255), true);
    rt::GameObject* plus = rt::ui::ensureChild(*add, "PlusIcon");
    rt::ui::place(plus, {0.15f, 0.15f}, {0.85f, 0.85f});
    rt::Image* plusImg = plus->getOrAddComponent<rt::Image>();
    plusImg->setSprite(rt::Art::sprite("Images/UI/PlusIcon"));
    plusImg->setRaycastTarget(false);
    rt::Animator* anim = plus->getOrAddComponent<rt::Animator>();
    // A controller that is already set is kept.
    if (!anim->controller()) anim->setController(PlusIconController());
    // With unscaled time the pulse goes on while the game's time scale is zero.
    anim->setUpdateMode(rt::AnimatorUpdateMode::UnscaledTime);
    // Closing the tab disables the icon. Its state has to outlast that, because SetCountText
    // doesn't set the flag again for a full bag above the capacity limit.
    anim->setKeepStateOnDisable(true);
    ScreenButton<InventoryUI>(*add, [](InventoryUI& inventory) { inventory.SetPlusSlotPopupOn(); });

    rt::GameObject* sort = rt::ui::ensureChild(*bottom, "Sort");
    rt::ui::place(sort, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {362.0f, 0.0f}, {280.0f, 80.0f});
    rt::ui::plate(*sort, kButtonPlate, true);
    rt::ui::label(*sort, "Text", 36.0f, rt::Alignment::MiddleCenter);
    ScreenButton<InventoryUI>(*sort, [](InventoryUI& inventory) { inventory.ChangeInventoryItemSorting(); });

    rt::GameObject* filter = rt::ui::ensureChild(*bottom, "EquipmentsFilter");
    rt::ui::place(filter, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {96.0f, 80.0f});
    rt::ui::plate(*filter, kButtonPlate, true);
    rt::GameObject* filterIcon = rt::ui::ensureChild(*filter, "Icon");
    rt::ui::place(filterIcon, {0.2f, 0.15f}, {0.8f, 0.85f});
    rt::Image* filterImg = filterIcon->getOrAddComponent<rt::Image>();
    filterImg->setSprite(rt::Art::sprite("Images/UI/FilterIcon"));
    filterImg->setRaycastTarget(false);
    // The scene is captured by reference, which holds because the button lives in that scene. The
    // filter panel is looked up at each press, so it need not exist when the bar is built.
    ScreenButton<InventoryUI>(*filter, [&scene = filter->scene()](InventoryUI&) {
        EquipmentsFilterUI* ui = rt::findComponent<EquipmentsFilterUI>(scene, "GameManager");
        if (ui && !ui->panelOn) ui->SetFilterPanelOn(true);
    });
    // Hidden until SetInventoryPanel has compared the bag's capacity with the limit.
    filter->setActive(false);
}

}  // namespace

void BuildInventoryTabPanel(rt::GameObject& optionPanel) {
    // The cell template is registered before the panel is built, so it is ready when the grid is
    // first filled.
    ItemIconUI::RegisterTemplate();
    rt::GameObject* inven = rt::ui::ensureChild(optionPanel, "InvenPanel");
    rt::ui::place(inven, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* panel = rt::ui::ensureChild(*inven, "Panel");
    rt::RectTransform* pr = rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    pr->setOffsetMin({kMargin, kMargin});
    // The top is kept clear for the menu: 110 + 100 + 2 * 12 = 234. The other three sides get the
    // margin of 40.
    pr->setOffsetMax({-kMargin, -(kTopBarHeight + kTabRowHeight + 2.0f * kTabGap)});
    rt::ui::plate(*panel, kScreenPlate, true);

    rt::GameObject* right = rt::ui::ensureChild(*panel, "Right_Panel");
    rt::RectTransform* rr = rt::ui::place(right, {0.5f, 0.0f}, {1.0f, 1.0f});
    // The bottom edge lies 108 up, which is the bar's 100 and a gap of 8.
    rr->setOffsetMin({10.0f, kBottomBarHeight + 8.0f});
    rr->setOffsetMax({-10.0f, -10.0f});
    BuildFilterTabs(*right);
    BuildGrid(*right);
    BuildPlusSlotPopup(*right);
    // The bar goes under Panel, not Right_Panel, to match the path by which EnsureInvenPanel looks
    // it up.
    BuildBottomBar(*panel);
    // Shown by the tab's opening; closed until then.
    inven->setActive(false);
}

}  // namespace game
