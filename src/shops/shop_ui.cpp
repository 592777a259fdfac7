// The stage shop's screen: opening and closing, the two grids, tabs, filters, the multi-select
// modes, touches, the auto-select and the sort order.
#include "shops/shop_lookups.h"
#include "shops/shop_ui.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dungeon/dungeon_generation_system.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "items/inventory_manager.h"
#include "items/item_icon_art.h"
#include "navigation/shop_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/format.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/render/material.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/change_long_to_short_string.h"
#include "player/player_info.h"
#include "progression/npc_chatter_signals.h"
#include "screens/equipments_filter_ui.h"
#include "screens/inventory_ui.h"
#include "screens/item_icon_in_shop_ui.h"
#include "screens/upgrade_item_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/shop_tutorial_flow.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using ShopLookups::SetShown;

constexpr int kOrderTypeNum = 3;
// The position in this table is the value of invenOrderType, which is also what the preferences
// store. Moving a key here would put another label on an order that a player has already saved.
constexpr const char* kOrderKeys[kOrderTypeNum] = {"GetOrder", "RarityOrder", "TypeOrder"};
constexpr int kBuyBackTab = 4;
constexpr int kToggleNum = 4;
// Used where the preferences hold no value yet: the toggles of rarities 0 and 1 start on, those of
// 2 and 3 off.
constexpr std::array<bool, kToggleNum> kToggleDefaults{true, true, false, false};
constexpr const char* kToggleOnArt = "Images/UI/Toggle_On";
constexpr const char* kToggleOffArt = "Images/UI/Toggle_Off";
constexpr int kEquipmentType = static_cast<int>(ItemInfo::ItemType::Equipment);

// A null root gives null, so lookups can be chained through parts that do not exist without a test
// at each step.
rt::GameObject* Child(rt::GameObject* root, std::string_view path) { return root ? root->find(path) : nullptr; }

// An empty path means `root` itself. A missing object or one without a Text is passed over, so a
// panel that lacks a label still works.
void SetText(rt::GameObject* root, std::string_view path, const std::string& text) {
    if (rt::GameObject* go = path.empty() ? root : Child(root, path))
        if (rt::Text* t = go->getComponent<rt::Text>()) t->setText(text);
}

rt::Image* ImageAt(rt::GameObject* root, std::string_view path) {
    rt::GameObject* go = path.empty() ? root : Child(root, path);
    return go ? go->getComponent<rt::Image>() : nullptr;
}

// The tab number is the child's position under TapMenu_Button, so the order of those children must
// stay in step with the tab numbers used by the filters.
rt::GameObject* TabOf(rt::GameObject* panel, int n) {
    rt::GameObject* buttons = Child(panel, "TapMenu/TapMenu_Button");
    if (!buttons || n < 0 || n >= static_cast<int>(buttons->children().size())) return nullptr;
    return buttons->children()[static_cast<std::size_t>(n)];
}

// A running total in "SellItem" or "BuyItem": gold in the short number form, Zirl grouped ("N0").
void DrawTotal(rt::GameObject* area, const rt::BigInt& gold, int zirl) {
    // CostBar0 is used in each case and CostBar1 only when both currencies have a positive total.
    // With gold 500 and Zirl 1500, bar 0 shows the gold and bar 1 shows 1,500; with Zirl alone,
    // bar 0 changes its icon and bar 1 is hidden. Two zero totals fall to the last branch and show
    // zero gold.
    if (!area) return;
    rt::GameObject* bar0 = area->find("CostBar0");
    rt::GameObject* bar1 = area->find("CostBar1");
    const bool goldOn = gold.sign() > 0;
    const bool zirlOn = zirl > 0;
    if (goldOn && zirlOn) {
        SetText(bar0, "Text", ChangeLongToShortString::GetString(gold));
        SetShown(Child(bar0, "GoldIcon"), true);
        SetShown(Child(bar0, "ZirlIcon"), false);
        SetShown(bar1, true);
        SetText(bar1, "Text", rt::Format::number(zirl, "N0"));
    } else if (zirlOn) {
        SetText(bar0, "Text", rt::Format::number(zirl, "N0"));
        SetShown(Child(bar0, "ZirlIcon"), true);
        SetShown(Child(bar0, "GoldIcon"), false);
        SetShown(bar1, false);
    } else {
        SetText(bar0, "Text", ChangeLongToShortString::GetString(gold));
        SetShown(Child(bar0, "GoldIcon"), true);
        SetShown(Child(bar0, "ZirlIcon"), false);
        SetShown(bar1, false);
    }
}

// An entry that is gone gives default keys, so a sort can still compare its index instead of
// reading through a null.
ItemSortKeys KeysOf(const ItemInfo* entry) {
    if (!entry) return {};
    return {static_cast<int>(entry->itemType), static_cast<int>(entry->equipType), entry->id()};
}

}  // namespace

// ---------------------------------------------------------------- creation and widgets

std::string ShopUI::SelectKey(int n) { return "Select" + std::to_string(n) + "Shop"; }

void ShopUI::awake() {
    itemShineMat = rt::Material::load("Materials/ItemShine_Mat");
    itemGlowMat = rt::Material::load("Materials/ItemFilterGlow_Mat");
    // The saved number later selects a label and a sort order, so a value outside the table is
    // replaced by 0 here. The replacement is not written back; the preference changes at the next
    // press of the sort button.
    const int stored = rt::SecurePrefs::getInt(kOrderTypeKey, 0);
    if (stored >= 0 && stored < kOrderTypeNum) {
        invenOrderType = stored;
    } else {
        rt::Log::warning("[Shop] stored sort order " + std::to_string(stored) + " is outside 0-2; order 0 is used");
        invenOrderType = 0;
    }
    buySelectItems.clear();
    sellSelectItems.clear();
    selledItems.clear();
    shopItems.clear();
    // Each toggle has its own key, for example Select0Shop for rarity 0, the same key that
    // ClickSelectItemGrade writes.
    for (int n = 0; n < kToggleNum; ++n)
        autoSelectItems[static_cast<std::size_t>(n)] =
            rt::SecurePrefs::getBool(SelectKey(n), kToggleDefaults[static_cast<std::size_t>(n)]);
    if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas")) {
        // A panel already on the canvas is kept and used; one is built only when none is found.
        // This has to come before FindWidgets, which looks up the parts inside it.
        if (!canvas->find(PanelName())) BuildOwnPanel(*canvas);
    }
    ItemIconInShopUI::RegisterTemplate();
    FindWidgets();
}

void ShopUI::BuildOwnPanel(rt::GameObject& canvas) { BuildShopPanel(canvas); }

// Fills the handles that the rest of the class works through. It can run again at any time:
// methods call it when a handle turns out to be empty. The search includes inactive objects
// because the panel is hidden while the shop is closed, and a missing panel leaves every handle
// empty.
void ShopUI::FindWidgets() {
    rt::GameObject* panel = scene().findIncludingInactive(std::string("Canvas/") + PanelName());
    shopPanelObj = panel;
    shopTf = Child(panel, "PopupShop/Panel");
    shopIconParentTf = Child(shopTf.get(), "ScrollRect/Contents");
    invenTf = Child(panel, "PopupInventory/Panel");
    invenIconParentTf = Child(invenTf.get(), "ScrollRect/Contents");
    selectItemGradeObj = Child(invenTf.get(), "SelectItemGrade");
    selectItemGradePanelObj = Child(invenTf.get(), "SelectItemGradePanel");
}

rt::GameObject* ShopUI::ShopPart(const char* path) const { return Child(shopTf.get(), path); }
// Before FindWidgets has found the panel, the part is searched for from the scene's root by its
// full path, so this works without the handle.
rt::GameObject* ShopUI::PanelPart(const char* path) const {
    return shopPanelObj ? Child(shopPanelObj.get(), path)
                        : scene().findIncludingInactive(std::string("Canvas/") + PanelName() + "/" + path);
}
rt::GameObject* ShopUI::InvenPart(const char* path) const { return Child(invenTf.get(), path); }

rt::GameObject* ShopUI::GetDetailMenuButtonParent() const {
    return scene().findIncludingInactive(std::string(InventoryUI::kDetailPopupPath) + "/Popup/MenuButtons");
}
rt::GameObject* ShopUI::GetShopCloseButton() const { return Child(shopPanelObj.get(), "PopupShop/Button_Close"); }
rt::GameObject* ShopUI::GetInvenCloseButton() const { return Child(shopPanelObj.get(), "PopupInventory/Button_Close"); }
rt::GameObject* ShopUI::GetSelectBuyButton() const { return ShopPart("SelectBuy"); }
rt::GameObject* ShopUI::GetBuyItemArea() const { return ShopPart("BuyItem"); }
rt::GameObject* ShopUI::GetSortButton() const { return InvenPart("Sort"); }
rt::GameObject* ShopUI::GetSelectSellButton() const { return InvenPart("SelectSell"); }
rt::GameObject* ShopUI::GetSellItemArea() const { return InvenPart("SellItem"); }
rt::GameObject* ShopUI::GetSelectNormalAndRareButton() const { return InvenPart("SelectNormalAndRare"); }

void ShopUI::PlayButtonSound() {
    if (SoundEffectManager* fx = Sounds()) fx->UseButtonSound();
}
void ShopUI::PlayErrorSound() {
    if (SoundEffectManager* fx = Sounds()) fx->UseErrorSound();
}

// Gives null for a missing bag or an index outside it, so the -1 that the filters pass for a cell
// without a number is a valid call.
ShopUI::Entry ShopUI::InventoryEntry(int index) const {
    const InventoryManager* bag = Bag();
    if (!bag || index < 0 || index >= bag->GetCurInvenNum()) return nullptr;
    return bag->GetItemInfo(index);
}

ShopUI::Entry ShopUI::ShownEntry(int index) const {
    const std::vector<Entry>& list = ShownList();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// `n` is a cell's position in the grid, not a place in the bag; iconNum translates one into the
// other. With iconNum {4, 0, 2}, touching cell 0 gives bag index 4. The index is returned even
// when its entry is null, so callers must test the entry.
ShopUI::TouchedIcon ShopUI::InventoryIconAt(int n) const {
    if (n < 0 || n >= static_cast<int>(invenGrid.iconNum.size())) return {};
    const int index = invenGrid.iconNum[static_cast<std::size_t>(n)];
    return {index, InventoryEntry(index)};
}

ShopUI::TouchedIcon ShopUI::ShopIconAt(int n) const {
    if (n < 0 || n >= static_cast<int>(shopGrid.iconNum.size())) return {};
    const int index = shopGrid.iconNum[static_cast<std::size_t>(n)];
    return {index, ShownEntry(index)};
}

// Compares addresses, not item ids: two copies of the same item are separate entries, and
// selecting one does not mark the other. A null entry is held by no list.
bool ShopUI::Holds(const std::vector<Entry>& list, const ItemInfo* entry) {
    return entry && std::any_of(list.begin(), list.end(), [entry](const Entry& e) { return e.get() == entry; });
}

void ShopUI::Drop(std::vector<Entry>& list, const ItemInfo* entry) {
    list.erase(std::remove_if(list.begin(), list.end(), [entry](const Entry& e) { return e.get() == entry; }), list.end());
}

// ---------------------------------------------------------------- opening and closing

void ShopUI::SetShopPanel(bool on) {
    // Retries the lookup if the panel was not there when awake ran.
    if (!shopPanelObj) FindWidgets();
    BackgroundMusicManager* music = rt::findComponent<BackgroundMusicManager>(scene(), "BgmManager");
    ShopNavigation* nav = gameObject().getComponent<ShopNavigation>();
    if (on) {
        panelOn = true;
        WriteLabels();
        OnPanelOpened();
        SetShown(selectItemGradeObj.get(), false);
        SetShown(selectItemGradePanelObj.get(), false);
        // Both grids are built before the tabs go back to 0. If the shop was closed on the
        // buy-back tab, SetShopItemTypeView changes nowShopType and builds the shop grid a second
        // time, now from the stock.
        SettingInventoryIconObjects();
        SettingShopIconObjects();
        SetShopItemTypeView(0);
        SetInvenItemTypeView(0);
        // Needed in addition to the call above, which returns at once when tab 0 is already chosen
        // and would leave the tab colours undrawn, such as that of an empty buy-back tab.
        DrawShopTabs();
        // The game stands still while the shop is open. Closing sets the scale to 1 whatever it
        // was before, so a different scale set by other code does not survive a visit to the shop.
        rt::Time::setTimeScale(0.0f);
        if (SoundEffectManager* fx = Sounds()) fx->UsePopupOnSound();
        if (music) music->SetPauseAudio(true);
        SetShown(shopPanelObj.get(), true);
        // Runs once the panel is active and before the navigation starts, so that the focus bars
        // stand at the tabs' final places.
        SyncTabFocus();
        if (nav) nav->Activate(static_cast<ShopNavigation::ActiveShop>(NavigatorShop()));
        return;
    }
    panelOn = false;
    if (nav) nav->Deactivate();
    // Both modes are ended on closing, which empties the selections and the totals, so the next
    // opening starts with nothing marked. The tests skip the widget changes when a mode is not on.
    if (selectedModeOn) {
        SetAllFocusOff();
        ApplySellMode(false);
    }
    selectOneItemNum = 0;
    if (selectedModeOnWithShopPanel) {
        SetAllFocusOffWithShopPanel();
        ApplyBuyMode(false);
    }
    selectNormalAndRareOn = false;
    OnPanelClosed();
    rt::Time::setTimeScale(1.0f);
    PlayButtonSound();
    if (music) music->SetPauseAudio(false);
    if (CharControlUI* hud = gameObject().getComponent<CharControlUI>()) hud->UpdateNowInvenSlotNum();
    SetShown(shopPanelObj.get(), false);
}

void ShopUI::OnPanelOpened() {
    TutorialManager::Raise(TutorialEvent::ShopPanelOpened);
    ShopTutorialFlow::Begin();
    NpcChatterSignals::InteractionPanelOpened();
    // The mark is taken off at the first opening after it was set; clearing markOn keeps later
    // openings from calling the dungeon system again.
    if (markOn) {
        markOn = false;
        if (DungeonGenerationSystem* dungeon = gameObject().getComponent<DungeonGenerationSystem>())
            dungeon->ShopNpcMarkOn(false);
    }
    if (InventoryUI* inventory = Inventory()) inventory->SetNowDeatilStatusWithShop(true);
}

void ShopUI::OnPanelClosed() {
    if (InventoryUI* inventory = Inventory()) inventory->SetNowDeatilStatusWithShop(false);
    if (UpgradeItemUI* upgrade = gameObject().getComponent<UpgradeItemUI>()) upgrade->StageStartCheckPossibleUpgrade();
}

// ---------------------------------------------------------------- the grids

void ShopUI::SetStatusTexts() {
    // Without a player the texts keep what they last showed.
    const PlayerInfo* player = Player();
    if (!player) return;
    SetText(ShopPart("Status/StatusGold/Text"), "", ChangeLongToShortString::GetString(player->GetHaveGolds()));
    SetText(ShopPart("Status/StatusZirl/Text"), "", rt::Format::number(player->GetHaveZirls(), "N0"));
}

void ShopUI::SetSortText() {
    // The clamp keeps the index inside kOrderKeys even if invenOrderType was set to something else
    // after awake checked it.
    SetText(InvenPart("Sort/Text"), "",
            LocalizationManager::GetLocalizedString(kInventoryTable, kOrderKeys[std::clamp(invenOrderType, 0, 2)]));
}

void ShopUI::SettingInventoryIconObjects() {
    if (!invenTf) FindWidgets();
    SetStatusTexts();
    // Builds the cells anew from the bag. Positions in the grid may change, so anything that holds
    // a cell number from before is out of date; the selections hold entries instead and are marked
    // again by the spec's afterBuild.
    invenGrid.Rebuild(*this, InventoryGridSpec(), invenIconParentTf.get());
}

void ShopUI::SettingShopIconObjects() {
    if (!shopTf) FindWidgets();
    shopGrid.Rebuild(*this, ShopGridSpec(), shopIconParentTf.get());
}

// Describes the bag's grid to ItemGrid as a set of callbacks. They capture `this` and look up the
// bag and its entries when called, so a spec must not be used after this component is gone.
ItemGridSpec ShopUI::InventoryGridSpec() {
    const ItemGridKind kind = InventoryGridKind();
    ItemGridSpec spec = ItemGridSpecOf(kind);
    spec.batchSize = updateBatchSize;
    CountBagEntries(spec, [this] { return Bag(); });
    // Sorts the index and rarity lists by invenOrderType and rewrites the sort button's label in
    // the same step, so that the label matches the order just applied.
    spec.sort = [this](std::vector<int>& iconNum, std::vector<int>& iconRarity) {
        const ItemGridSort::KeysOf keys = [this](int index) { return KeysOf(InventoryEntry(index).get()); };
        ItemGridSort::OrderOfType(invenOrderType, iconNum, iconRarity, keys);
        SetSortText();
    };
    spec.number = [kind](rt::GameObject& cell, int position) {
        if (ItemIconInShopUI* icon = cell.getComponent<ItemIconInShopUI>())
            icon->SetItemIconInfo(position, ItemGridDefaultsOf(kind).btType);
    };
    spec.draw = [this](rt::GameObject& cell, int index, int) { return DrawInventoryCell(cell, index); };
    // Marks are restored first, then the tab's filter hides cells. Both work from iconNum, so they
    // need the finished, sorted grid.
    spec.afterBuild = [this] {
        AllChangeFocusItems();
        FilterInventoryItems();
    };
    return spec;
}

// The counterpart of InventoryGridSpec for the list that ShownList gives. Count, rarity, sort keys
// and drawing all go through that list, so an index in iconNum is valid only for the list the grid
// was built from; when the list changes, the grid must be rebuilt.
ItemGridSpec ShopUI::ShopGridSpec() {
    const ItemGridKind kind = StockGridKind();
    ItemGridSpec spec = ItemGridSpecOf(kind);
    spec.batchSize = updateBatchSize;
    spec.count = [this] { return static_cast<int>(ShownList().size()); };
    spec.rarityOf = [this](int index) {
        const Entry entry = ShownEntry(index);
        // An index with no entry counts as rarity 0, so the sort has a value for it.
        return entry ? entry->ThisItemRarity() : 0;
    };
    spec.sort = [this](std::vector<int>& iconNum, std::vector<int>& iconRarity) {
        StockOrder(iconNum, iconRarity, [this](int index) { return KeysOf(ShownEntry(index).get()); },
                   TicketLastInStock());
    };
    spec.number = [kind](rt::GameObject& cell, int position) {
        if (ItemIconInShopUI* icon = cell.getComponent<ItemIconInShopUI>())
            icon->SetItemIconInfo(position, ItemGridDefaultsOf(kind).btType);
    };
    spec.draw = [this](rt::GameObject& cell, int index, int) { return DrawShopCell(cell, index); };
    spec.afterBuild = [this] {
        AllChangeFocusItemsWithShopPanel();
        FilterShopItems();
    };
    return spec;
}

namespace {

// Sets the frame and the icon alike. A null material is passed on too, so a cell that is redrawn
// with a plain look does not keep an earlier effect.
void ApplyMaterial(rt::GameObject& cell, const std::shared_ptr<rt::Material>& material) {
    if (rt::Image* frame = ImageAt(&cell, "GradeFrame")) frame->setMaterial(material);
    if (rt::Image* icon = ImageAt(&cell, "GradeFrame/ItemIcon")) icon->setMaterial(material);
}

}  // namespace

bool ShopUI::DrawInventoryCell(rt::GameObject& cell, int index) {
    const Entry entry = InventoryEntry(index);
    const InventoryManager* bag = Bag();
    if (!entry || !bag) return false;
    // Clamped because the rarity is used below as an index into the inventory's frames and
    // background colours.
    const int rarity = ItemRarityTables::ClampRarity(bag->GetItemRarity(index));
    const EquipmentsFilterUI* filter = gameObject().getComponent<EquipmentsFilterUI>();
    // Equipment that the player's filter highlights is reported to CellLookOf, which decides the
    // look; the glow material further down follows from that answer.
    const ItemCellLook look = CellLookOf(*entry, rarity, false, filter && filter->ShouldHighlightItem(*entry),
                                         ItemGridDefaultsOf(ItemGridKind::StageShopInventory).upRule);
    const InventoryUI* inventory = Inventory();
    const auto r = static_cast<std::size_t>(rarity);
    // The frame picture comes from the inventory screen when it has one for this rarity, otherwise
    // it is loaded by path, so cells can be drawn without that screen.
    const rt::Sprite frame = inventory && inventory->iconFrame[r] ? inventory->iconFrame[r] : rt::Art::sprite(ItemFramePath(rarity));
    ApplyCellLook(cell, look, frame);
    if (inventory) {
        if (rt::Image* back = cell.getComponent<rt::Image>()) back->setColor(inventory->iconBackColor[r]);
    }
    ApplyMaterial(cell, look.material == CellMaterial::FilterGlow ? itemGlowMat
                        : look.material == CellMaterial::ItemShine ? itemShineMat
                                                                   : nullptr);
    if (ItemIconInShopUI* icon = cell.getComponent<ItemIconInShopUI>()) icon->material = look.material;
    // The mark depends on both the mode and the selection, so a cell drawn outside the sell mode
    // has its mark switched off here.
    SetShown(cell.find("Focus"), selectedModeOn && Holds(sellSelectItems, entry.get()));
    return true;
}

bool ShopUI::DrawShopCell(rt::GameObject& cell, int index) {
    const Entry entry = ShownEntry(index);
    if (!entry) return false;
    const int rarity = ItemRarityTables::ClampRarity(entry->ThisItemRarity());
    // The highlight argument is a fixed false: the equipment filter has no part in the look of the
    // shop's cells, and the shine is the one material applied below.
    ItemCellLook look = CellLookOf(*entry, rarity, false, false, ItemGridDefaultsOf(StockGridKind()).upRule);
    // The lock is hidden whatever the entry's own state, which matters for the buy-back list,
    // where entries come from the bag.
    look.lockShown = false;
    const InventoryUI* inventory = Inventory();
    const auto r = static_cast<std::size_t>(rarity);
    const rt::Sprite frame = inventory && inventory->iconFrame[r] ? inventory->iconFrame[r] : rt::Art::sprite(ItemFramePath(rarity));
    ApplyCellLook(cell, look, frame);
    if (inventory) {
        if (rt::Image* back = cell.getComponent<rt::Image>()) back->setColor(inventory->iconBackColor[r]);
    }
    ApplyMaterial(cell, look.material == CellMaterial::ItemShine ? itemShineMat : nullptr);
    if (ItemIconInShopUI* icon = cell.getComponent<ItemIconInShopUI>()) icon->material = look.material;
    SetShown(cell.find("Focus"), selectedModeOnWithShopPanel && Holds(buySelectItems, entry.get()));
    DrawStockBadge(cell, *entry);
    return true;
}

void ShopUI::DrawStockBadge(rt::GameObject& cell, const ItemInfo& entry) const {
    (void)entry;
    // Hides the badge without reading the entry.
    SetShown(cell.find("Discount"), false);
}

// Sorts in place by exchange: item type descending, then for equipment the equip type ascending,
// then rarity ascending, then for equipment the item id ascending. Rarities {2, 0, 1} of one type
// become {0, 2, 1} and then {0, 1, 2}. Other items of equal type and rarity have no order between
// them, and exchanges with further entries may turn them round.
void ShopUI::StockOrder(std::vector<int>& shopIconNum, std::vector<int>& shopIconRarity, const ItemGridSort::KeysOf& keys,
                        bool ticketLast) {
    // The shorter length bounds the walk, so lists of unequal size are not read past their end.
    const std::size_t n = std::min(shopIconNum.size(), shopIconRarity.size());
    // Whether the entry now at position k comes before the one now at position j.
    const auto before = [&](std::size_t k, std::size_t j) {
        const ItemSortKeys a = keys(shopIconNum[k]);
        const ItemSortKeys b = keys(shopIconNum[j]);
        if (a.itemType != b.itemType) return a.itemType > b.itemType;
        const bool equipment = a.itemType == kEquipmentType;
        if (equipment && a.equipType != b.equipType) return a.equipType < b.equipType;
        if (shopIconRarity[k] != shopIconRarity[j]) return shopIconRarity[k] < shopIconRarity[j];
        return equipment && a.item < b.item;
    };
    // Written as j + 1 < n because n is unsigned: with an empty list, n - 1 would wrap to a huge
    // number.
    for (std::size_t j = 0; j + 1 < n; ++j) {
        for (std::size_t k = j + 1; k < n; ++k) {
            if (ticketLast) {
                const bool ticketJ = keys(shopIconNum[j]).item == kReloadTicketItem;
                const bool ticketK = keys(shopIconNum[k]).item == kReloadTicketItem;
                // When exactly one of the two is the reload ticket, the other keys are not
                // consulted. A ticket in front is exchanged with the later entry, a ticket behind
                // stays there, and so it ends up last whatever its type or rarity. Two tickets are
                // compared like other entries.
                if (ticketJ != ticketK) {
                    if (ticketJ) {
                        std::swap(shopIconNum[j], shopIconNum[k]);
                        std::swap(shopIconRarity[j], shopIconRarity[k]);
                    }
                    continue;
                }
            }
            if (before(k, j)) {
                // Both lists are exchanged together, since iconRarity at a position must describe
                // the entry that iconNum names there; the next comparison reads both.
                std::swap(shopIconNum[j], shopIconNum[k]);
                std::swap(shopIconRarity[j], shopIconRarity[k]);
            }
        }
    }
}

// ---------------------------------------------------------------- tabs and filters

bool ShopUI::StockTabAdmits(int tab, const ItemInfo& entry) {
    // Tabs 0 to 2 follow the same rule as the bag's tabs. Tab 3 joins materials and usable items,
    // the buy-back tab admits everything because its list is already its own, and an unknown tab
    // hides all cells.
    switch (tab) {
    case 0:
    case 1:
    case 2: return FilterTabAdmits(tab, entry);
    case 3: return entry.itemType == ItemInfo::ItemType::Material || entry.itemType == ItemInfo::ItemType::UsingItem;
    case kBuyBackTab: return true;
    default: return false;
    }
}

void ShopUI::FilterShopItems() {
    for (std::size_t i = 0; i < shopGrid.iconObjs.size(); ++i) {
        rt::GameObject* cell = shopGrid.iconObjs[i].get();
        if (!cell) continue;
        // A cell beyond the end of iconNum gets index -1, for which ShownEntry gives null, and is
        // hidden.
        const Entry entry = ShownEntry(i < shopGrid.iconNum.size() ? shopGrid.iconNum[i] : -1);
        SetShown(cell, entry && StockTabAdmits(shopItemType, *entry));
    }
}

void ShopUI::FilterInventoryItems() {
    for (std::size_t i = 0; i < invenGrid.iconObjs.size(); ++i) {
        rt::GameObject* cell = invenGrid.iconObjs[i].get();
        if (!cell) continue;
        const Entry entry = InventoryEntry(i < invenGrid.iconNum.size() ? invenGrid.iconNum[i] : -1);
        // Filtering only hides cells. The grid's order and the selection stay as they are, so an
        // item marked on one tab remains selected, and counted in the total, after a change of
        // tab.
        SetShown(cell, entry && FilterTabAdmits(invenItemType, *entry));
    }
}

void ShopUI::DrawShopTab(int n, bool selected) {
    rt::GameObject* tab = TabOf(shopTf.get(), n);
    if (!tab) return;
    // Tab 0 carries a text and the others an icon, so each kind has its own colours.
    if (n == 0) {
        if (rt::Text* text = rt::findComponent<rt::Text>(*tab, "Text"))
            text->setColor(selected ? invenSelectTxColor : invenUnselectTxColor);
    } else if (rt::Image* icon = ImageAt(tab, "IconNormal")) {
        // Being selected outranks being empty: the buy-back tab takes the dimmed colour only while
        // it is not the open tab and nothing has been sold.
        if (selected) icon->setColor(invenSelectIconColor);
        else if (n == kBuyBackTab && selledItems.empty()) icon->setColor(invenNoneIconColor);
        else icon->setColor(rt::Color::white());
    }
}

void ShopUI::DrawShopTabs() {
    for (int n = 0; n < kTabNum; ++n) DrawShopTab(n, n == shopItemType);
}

void ShopUI::DrawInvenTab(int n, bool selected) {
    rt::GameObject* tab = TabOf(invenTf.get(), n);
    if (!tab) return;
    if (n == 0) {
        if (rt::Text* text = rt::findComponent<rt::Text>(*tab, "Text"))
            text->setColor(selected ? invenSelectTxColor : invenUnselectTxColor);
    } else if (rt::Image* icon = ImageAt(tab, "IconNormal")) {
        icon->setColor(selected ? invenSelectIconColor : rt::Color::white());
    }
}

void ShopUI::MoveTabFocus(rt::GameObject* panel, int n) {
    rt::GameObject* focus = Child(panel, "TapMenu/TabFocus");
    const rt::GameObject* tab = TabOf(panel, n);
    if (!focus || !tab) return;
    const rt::Vec2 at = focus->transform().position();
    // Only x is taken from the tab; the bar keeps its own height.
    focus->transform().setPosition({tab->transform().position().x, at.y});
}

void ShopUI::SetShopItemTypeView(int n) {
    // Choosing the open tab again does nothing, not even a sound. The range test protects
    // nowShopType and the filter from a number that is no tab.
    if (n == shopItemType || n < 0 || n >= kTabNum) return;
    const int old = shopItemType;
    shopItemType = n;
    DrawShopTab(old, false);
    DrawShopTab(n, true);
    MoveTabFocus(shopTf.get(), n);
    // 1 stands for the buy-back list and 0 for the stock. Going from tab 1 to tab 3 keeps 0 and
    // only filters the existing cells; going from 3 to 4 changes it to 1 and needs a rebuild.
    const int wanted = n == kBuyBackTab ? 1 : 0;
    if (wanted == nowShopType) {
        FilterShopItems();
    } else {
        // The marks are cleared while nowShopType still belongs to the cells on screen.
        SetAllFocusOffWithShopPanel();
        nowShopType = wanted;
        // The buy selection holds entries of the list being left, so the mode ends and its total
        // returns to zero before the other list is shown.
        if (selectedModeOnWithShopPanel) ApplyBuyMode(false);
        SettingShopIconObjects();
    }
    PlayButtonSound();
}

void ShopUI::SetInvenItemTypeView(int n) {
    if (n == invenItemType || n < 0 || n >= kTabNum) return;
    DrawInvenTab(invenItemType, false);
    invenItemType = n;
    DrawInvenTab(n, true);
    MoveTabFocus(invenTf.get(), n);
    // All the bag's tabs show the same list, so a filter is enough here, and the sell mode with
    // its selection goes on.
    FilterInventoryItems();
    PlayButtonSound();
}

void ShopUI::SyncTabFocus() {
    for (rt::GameObject* panel : {shopTf.get(), invenTf.get()}) {
        // The tabs' positions come from a layout. It is rebuilt at once so that MoveTabFocus below
        // copies current positions, not those from before the panel was shown.
        if (rt::GameObject* buttons = Child(panel, "TapMenu/TapMenu_Button"))
            if (rt::RectTransform* r = rt::rectOf(*buttons)) r->forceRebuildLayout();
    }
    MoveTabFocus(shopTf.get(), shopItemType);
    MoveTabFocus(invenTf.get(), invenItemType);
}

// ---------------------------------------------------------------- multi-select modes

void ShopUI::ApplySellMode(bool on) {
    selectedModeOn = on;
    selectedAccumCostGold = rt::BigInt{0};
    selectedAccumCostZirl = 0;
    if (on) {
        SetShown(InvenPart("Sort"), false);
        SetShown(InvenPart("SelectSell"), false);
        SetShown(InvenPart("SellItem"), true);
        SetShown(InvenPart("SelectNormalAndRare"), true);
        SetAccumCostTx();
        SetShown(selectItemGradeObj.get(), true);
        SetShown(selectItemGradePanelObj.get(), false);
        return;
    }
    // Leaving clears the marks here too, so no caller can leave a mark without a selection; an
    // emptied selection holds no auto-selection any more.
    SetAllFocusOff();
    sellSelectItems.clear();
    selectNormalAndRareOn = false;
    SetShown(InvenPart("SellItem"), false);
    SetShown(InvenPart("SelectNormalAndRare"), false);
    SetShown(selectItemGradeObj.get(), false);
    SetShown(selectItemGradePanelObj.get(), false);
    SetShown(InvenPart("Sort"), true);
    SetShown(InvenPart("SelectSell"), true);
}

// The buying side of ApplySellMode, with its own flag, selection and totals, so both modes can be
// on at the same time without mixing their sums.
void ShopUI::ApplyBuyMode(bool on) {
    selectedModeOnWithShopPanel = on;
    selectedAccumCostGoldWithShopPanel = rt::BigInt{0};
    selectedAccumCostZirlWithShopPanel = 0;
    if (on) {
        SetShown(ShopPart("BuyItem"), true);
        SetShown(ShopPart("SelectBuy"), false);
        SetAccumCostTxWithShopPanel();
        return;
    }
    SetAllFocusOffWithShopPanel();
    buySelectItems.clear();
    SetShown(ShopPart("BuyItem"), false);
    SetShown(ShopPart("SelectBuy"), true);
}

void ShopUI::SetSelectedMode() {
    if (!invenTf) FindWidgets();
    ApplySellMode(!selectedModeOn);
    PlayButtonSound();
}

void ShopUI::SetSelectedModeWithShopPanel() {
    if (!shopTf) FindWidgets();
    ApplyBuyMode(!selectedModeOnWithShopPanel);
    PlayButtonSound();
}

// Adds a change, not a new total. Marking an item worth 500 adds 500 and unmarking it passes -500,
// which brings the sum back to 0, provided both calls use the same price.
void ShopUI::SetAccumCost(const rt::BigInt& gold, int zirl) {
    selectedAccumCostGold += gold;
    selectedAccumCostZirl += zirl;
    SetAccumCostTx();
}

void ShopUI::SetAccumCostWithShopPanel(const rt::BigInt& gold, int zirl) {
    selectedAccumCostGoldWithShopPanel += gold;
    selectedAccumCostZirlWithShopPanel += zirl;
    SetAccumCostTxWithShopPanel();
}

void ShopUI::SetAccumCostTx() { DrawTotal(InvenPart("SellItem"), selectedAccumCostGold, selectedAccumCostZirl); }

void ShopUI::SetAccumCostTxWithShopPanel() {
    DrawTotal(ShopPart("BuyItem"), selectedAccumCostGoldWithShopPanel, selectedAccumCostZirlWithShopPanel);
}

// ---------------------------------------------------------------- marks

void ShopUI::ShowFocus(const ItemGrid& grid, int position, bool on) {
    if (position < 0 || position >= static_cast<int>(grid.iconObjs.size())) return;
    if (rt::GameObject* cell = grid.iconObjs[static_cast<std::size_t>(position)].get()) SetShown(cell->find("Focus"), on);
}

// `on` must be a real change: adding an entry that is already selected would put it in the list
// twice. The touch methods ensure this by passing the opposite of what Holds returned.
void ShopUI::SetSelected(std::vector<Entry>& selection, const ItemGrid& grid, int position, const Entry& entry, bool on) {
    if (on) selection.push_back(entry);
    else Drop(selection, entry.get());
    ShowFocus(grid, position, on);
}

// Finds each selected entry's cell by comparing addresses, because a rebuild may have moved it.
// The search stops at the first match, as an entry has one cell. It adds marks only, so callers
// clear the old ones first.
void ShopUI::MarkSelected(const ItemGrid& grid, const std::vector<Entry>& selection,
                          const std::function<Entry(int index)>& entryAt) {
    for (const Entry& selected : selection) {
        for (std::size_t p = 0; p < grid.iconNum.size(); ++p) {
            if (entryAt(grid.iconNum[p]).get() == selected.get()) {
                ShowFocus(grid, static_cast<int>(p), true);
                break;
            }
        }
    }
}

void ShopUI::SetAllFocusOff() {
    const InventoryManager* bag = Bag();
    const int n = std::min(bag ? bag->GetCurInvenNum() : 0, static_cast<int>(invenGrid.iconObjs.size()));
    for (int i = 0; i < n; ++i) ShowFocus(invenGrid, i, false);
}

void ShopUI::SetAllFocusOffWithShopPanel() {
    const int n = std::min(static_cast<int>(ShownList().size()), static_cast<int>(shopGrid.iconObjs.size()));
    for (int i = 0; i < n; ++i) ShowFocus(shopGrid, i, false);
}

// Runs after every rebuild of the bag's grid and redraws the marks from the selection. Outside the
// sell mode there is nothing to restore.
void ShopUI::AllChangeFocusItems() {
    if (!selectedModeOn) return;
    SetAllFocusOff();
    MarkSelected(invenGrid, sellSelectItems, [this](int index) { return InventoryEntry(index); });
}

void ShopUI::AllChangeFocusItemsWithShopPanel() {
    if (!selectedModeOnWithShopPanel) return;
    SetAllFocusOffWithShopPanel();
    MarkSelected(shopGrid, buySelectItems, [this](int index) { return ShownEntry(index); });
}

// ---------------------------------------------------------------- touches

void ShopUI::OpenDetailPopup(const ItemInfo& entry, int side) {
    itemDetailPopupOn = true;
    SetShown(scene().findIncludingInactive(InventoryUI::kDetailPopupPath), true);
    SetEquipmentSlot(side);
    SetDetailItemInfo(0, &entry, true);
    SubDetailItemInfoSet();
}

void ShopUI::TouchIconWithShopPanel(int n) {
    const auto [index, entry] = ShopIconAt(n);
    if (!entry) return;
    // Recorded before the mode is looked at, so these two fields name the last touched entry in
    // multi-select as well.
    nowSelectItem = index;
    nowSelectType = 0;
    if (selectedModeOnWithShopPanel) {
        const ShopPrice price = BuyPriceOfShown(*entry, 0);
        // A negative gold price ends the touch quietly: no mark, no change of the total and no
        // sound.
        if (price.gold.sign() < 0) return;
        // Read before SetSelected changes the list, since the same answer decides the sign of the
        // price below. Reading it afterwards would turn every addition into a subtraction.
        const bool selected = Holds(buySelectItems, entry.get());
        OnBuyModeTouch(n, *entry);
        SetSelected(buySelectItems, shopGrid, n, entry, !selected);
        SetAccumCostWithShopPanel(selected ? -price.gold : price.gold, selected ? -price.zirl : price.zirl);
    } else if (entry->id() == kReloadTicketItem) {
        SetReloadPopup(true);
    } else {
        OpenDetailPopup(*entry, 0);
    }
    PlayButtonSound();
}

void ShopUI::TouchIcon(int n) {
    const auto [index, entry] = InventoryIconAt(n);
    if (!entry) return;
    nowSelectItem = index;
    nowSelectType = 1;
    if (selectedModeOn) {
        const ShopPrice price = ResalePrice(*entry, 0);
        if (price.gold.sign() < 0) return;
        const bool selected = Holds(sellSelectItems, entry.get());
        // Locked or refused items are turned away only when they would be added. An entry that is
        // already marked can be unmarked even if it has been locked since, so it cannot get stuck
        // in the selection.
        if (!selected && (entry->isLock || RefusesToBuy(*entry))) {
            PlayErrorSound();
            return;
        }
        SetSelected(sellSelectItems, invenGrid, n, entry, !selected);
        SetAccumCost(selected ? -price.gold : price.gold, selected ? -price.zirl : price.zirl);
    } else {
        OpenDetailPopup(*entry, 1);
    }
    PlayButtonSound();
}

// ---------------------------------------------------------------- auto-select and toggles

void ShopUI::SetSelectNormalAndRareEquipment() {
    if (!selectedModeOn) return;
    // The flag turns first, and the walk then brings each matching entry to it: on marks those not
    // yet marked, off unmarks those still marked. Turning it off therefore also unmarks matching
    // items that the player touched by hand.
    selectNormalAndRareOn = !selectNormalAndRareOn;
    const InventoryManager* bag = Bag();
    if (!bag) return;
    const EquipmentsFilterUI* filter = gameObject().getComponent<EquipmentsFilterUI>();
    const std::vector<int> shown = invenGrid.iconNum;  // touches do not reorder, but keep the walk fixed
    for (std::size_t p = 0; p < shown.size(); ++p) {
        const Entry entry = InventoryEntry(shown[p]);
        if (!entry || !entry->IsEquipment() || entry->isLock) continue;
        // Equipment that the player's filter highlights is left out, as locked equipment is above,
        // so neither is put up for sale by the automatic choice.
        if (filter && filter->ShouldHighlightItem(*entry)) continue;
        const int rarity = bag->GetItemRarity(shown[p]);
        // The rarity is the toggle's index. With the toggles {on, on, off, off}, rarities 0 and 1
        // are taken and 2 and 3 passed over; rarity 4 and above has no toggle and must be marked
        // by hand.
        if (rarity < 0 || rarity >= kToggleNum || !GradeToggles()[static_cast<std::size_t>(rarity)]) continue;
        // Goes through TouchIcon with the cell's position, so price, total, mark and refusal are
        // handled exactly as for a touch. Cells hidden by the current tab are in iconNum too and
        // are marked as well.
        if (Holds(sellSelectItems, entry.get()) != selectNormalAndRareOn) TouchIcon(static_cast<int>(p));
    }
}

void ShopUI::DrawGradeToggle(int n) {
    rt::GameObject* toggle = Child(selectItemGradePanelObj.get(), std::to_string(n));
    // The picture may be on a child named Toggle or on the numbered object itself; the second is
    // tried when the first has no image.
    rt::Image* img = ImageAt(toggle, "Toggle");
    if (!img) img = ImageAt(toggle, "");
    if (img) img->setSprite(rt::Art::sprite(GradeToggles()[static_cast<std::size_t>(n)] ? kToggleOnArt : kToggleOffArt));
}

void ShopUI::ClickSelectItemGradePanelOn(bool on) {
    if (!invenTf) FindWidgets();
    // The button and its panel take turns: opening one hides the other.
    SetShown(selectItemGradeObj.get(), !on);
    SetShown(selectItemGradePanelObj.get(), on);
    // The toggles are drawn on opening, so they show the current settings even if those changed
    // while the panel was hidden.
    if (on)
        for (int n = 0; n < kToggleNum; ++n) DrawGradeToggle(n);
    PlayButtonSound();
}

void ShopUI::ClickSelectItemGrade(int n) {
    if (n < 0 || n >= kToggleNum) return;
    // An automatic selection is withdrawn while the old toggles still hold. If rarity 1 were
    // switched off first, the walk would pass over rarity 1 and leave those items marked for sale.
    // The walk's touches bring their own sounds, so the button sound is played only in the other
    // case.
    if (selectNormalAndRareOn) SetSelectNormalAndRareEquipment();
    else PlayButtonSound();
    bool& toggle = GradeToggles()[static_cast<std::size_t>(n)];
    toggle = !toggle;
    rt::SecurePrefs::setBool(SelectKey(n), toggle);
    DrawGradeToggle(n);
}

void ShopUI::ChangeInventoryItemSorting() {
    // Steps 0, 1, 2 and back to 0. The clamp comes first, so a stray value such as 7 counts as 2
    // and goes on to 0.
    invenOrderType = (std::clamp(invenOrderType, 0, kOrderTypeNum - 1) + 1) % kOrderTypeNum;
    rt::SecurePrefs::setInt(kOrderTypeKey, invenOrderType);
    // The order is applied by a full rebuild, whose sort step reads invenOrderType; it must be set
    // by then. In the sell mode the rebuild also puts the marks on the cells' new positions.
    SettingInventoryIconObjects();
    PlayButtonSound();
}

}  // namespace game
