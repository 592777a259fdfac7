// The storage panel: opening and closing, the two grids, pages and the page bar, the page
// purchase, counts, the bag's filter tabs and the storage's fill of the shared detail popup.
#include "screens/screen_lookups.h"
#include "screens/storage_ui.h"

#include <algorithm>
#include <string>

#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_icon_art.h"
#include "items/storage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/format.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "screens/item_icon_in_storage_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "skills/skill_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using ScreenLookups::kOrderKeys;
using ScreenLookups::ImageAt;
using ScreenLookups::SetShown;
using ScreenLookups::Text;
using ScreenLookups::WithoutUp;

// Buttons of the shared detail popup that belong to other uses of it. SetDetailItemInfo hides them
// so that "StorageItem" is the action left for this panel.
constexpr const char* kHiddenMenuButtons[] = {"QuickItem", "DropItem", "SellItem", "SellItemDarkShop",
                                              "SellItemEventShop", "UseItem"};
// The storage pair is in the list too: SetDetailItemInfo hides the whole list first and then shows
// that pair again for items that are not equipment.
constexpr const char* kHiddenCountButtons[] = {"MinusBt",     "PlusBt",     "MinusBtDark",  "PlusBtDark",
                                         "MinusBtEvent", "PlusBtEvent", "MinusBtStorage", "PlusBtStorage"};
// Starting and stopping use the same name, so a new press can replace a count that is still
// running.
constexpr const char* kCountRoutine = "StorageChangeItemNum";

// An empty path means the text on `root` itself. A missing root or text is passed over, so callers
// need not check the widgets they look up.
void SetOwnOrChildText(rt::GameObject* root, std::string_view path, std::string_view text) {
    if (!root) return;
    rt::Text* t = path.empty() ? root->getComponent<rt::Text>() : rt::findComponent<rt::Text>(*root, path);
    if (t) t->setText(text);
}

// The button stays visible and merely stops reacting, unlike SetShown, which hides the object.
void SetUsable(rt::GameObject* go, bool on) {
    if (!go) return;
    if (rt::Button* bt = go->getComponent<rt::Button>()) bt->setInteractable(on);
}

// The search goes on behind the inserted text, so a replacement that itself contains `what` is not
// replaced again. `what` must not be empty, since an empty string is found at every position and
// the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

ItemSortKeys KeysOf(const ItemInfo* entry) {
    // A slot without an entry still gets default keys, so sorting can compare it.
    if (!entry) return {};
    return {static_cast<int>(entry->itemType), static_cast<int>(entry->equipType), entry->id()};
}

}  // namespace

// ---------------------------------------------------------------- services

StorageManager* StorageUI::Storage() const {
    // The reference is filled at first use and then kept. While it is empty every call looks
    // again, so a manager added to the object later is still found. The bag, inventory and quest
    // getters below work the same way.
    if (!storageManager) storageManager = gameObject().getComponent<StorageManager>();
    return storageManager.get();
}
InventoryManager* StorageUI::Bag() const {
    if (!inventoryManager) inventoryManager = gameObject().getComponent<InventoryManager>();
    return inventoryManager.get();
}
InventoryUI* StorageUI::Inventory() const {
    if (!inventoryUI) inventoryUI = gameObject().getComponent<InventoryUI>();
    return inventoryUI.get();
}
QuestManager* StorageUI::Quests() const {
    if (!questManager) questManager = gameObject().getComponent<QuestManager>();
    return questManager.get();
}
PlayerInfo* StorageUI::Player() const {
    // The player is not on this object, so it is found by name in the scene; the sound manager on
    // "FxManager" is reached likewise.
    if (!playerInfo) playerInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    return playerInfo.get();
}
SoundEffectManager* StorageUI::Sounds() const {
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    return soundEffectManager.get();
}
void StorageUI::PlayButtonSound() {
    if (SoundEffectManager* fx = Sounds()) fx->UseButtonSound();
}
void StorageUI::PlayErrorSound() {
    if (SoundEffectManager* fx = Sounds()) fx->UseErrorSound();
}
void StorageUI::PlayPopupSound() {
    if (SoundEffectManager* fx = Sounds()) fx->UsePopupOnSound();
}

void StorageUI::ShowToast(const std::string& text, int type) {
    if (MessagePopupUI* popup = gameObject().getComponent<MessagePopupUI>()) popup->SetMessagePopup(text, type);
    else rt::Log::info("[Storage] " + text);
}

void StorageUI::Toast(const char* table, const char* key, int type) { ShowToast(Text(table, key), type); }

// The popup is inactive while closed, so the search has to include inactive objects.
rt::GameObject* StorageUI::DetailPopupObj() const { return scene().findIncludingInactive(InventoryUI::kDetailPopupPath); }

// The index is a slot of the page now selected, not a position in the grid. Without a manager the
// result is empty, and callers test for that.
StorageUI::Entry StorageUI::PageEntry(int index) const {
    const StorageManager* storage = Storage();
    return storage ? storage->GetItemInfo(index) : nullptr;
}

StorageUI::Entry StorageUI::BagEntry(int index) const {
    const InventoryManager* bag = Bag();
    return bag ? bag->GetItemInfo(index) : nullptr;
}

// ---------------------------------------------------------------- creation

void StorageUI::awake() {
    itemShineMat = rt::Material::load("Materials/ItemShine_Mat");
    // A kind with no saved choice starts off, except kind 3, which starts on.
    for (int n = 0; n < kKindNum; ++n)
        autoSelectItemTypes[static_cast<std::size_t>(n)] =
            rt::SecurePrefs::getBool(kSelectStorageKey + std::to_string(n), n == 3);
    if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas")) {
        // The panel is built here only if the canvas does not already have one, which avoids a
        // second "StoragePanel".
        if (!canvas->find("StoragePanel")) BuildStoragePanel(*canvas);
    }
    ItemIconInStorageUI::RegisterTemplate();
    // This has to follow the building above, because it stores references to the panel's children.
    FindWidgets();
    if (invenTf) SetShown(invenTf->find("SelectNum"), false);
    if (storageTf) SetShown(storageTf->find("SelectNum"), false);

    // The shared popup's storage button and count pair act on this panel.
    if (rt::GameObject* popup = DetailPopupObj()) {
        if (rt::GameObject* move = popup->find("Popup/MenuButtons/StorageItem")) {
            // The listener captures the scene and looks the screen up at the press, so it does not
            // hold a pointer to this component. The hold buttons below do the same.
            move->getOrAddComponent<rt::Button>()->onClick().addListener([&s = scene()] {
                if (StorageUI* ui = rt::findComponent<StorageUI>(s, "GameManager")) ui->StorageFunctionThisItem();
            });
        }
        const struct { const char* name; int plus; } holds[] = {{"Popup/MinusBtStorage", -1}, {"Popup/PlusBtStorage", 1}};
        for (const auto& h : holds) {
            rt::GameObject* bt = popup->find(h.name);
            if (!bt) continue;
            // ShowChosenCount switches these buttons on and off through their Button component, so
            // they need one although the press itself goes through the event trigger.
            bt->getOrAddComponent<rt::Button>();
            rt::EventTrigger* trigger = bt->getOrAddComponent<rt::EventTrigger>();
            // Pressing starts the repeated count with a step of -1 or 1, and releasing stops it;
            // the step is copied into the listener because `holds` is gone when awake returns.
            trigger->setListener(rt::EventTriggerType::PointerDown, [&s = scene(), p = h.plus](rt::PointerData&) {
                if (StorageUI* ui = rt::findComponent<StorageUI>(s, "GameManager")) ui->ClickChangeItemNum(p);
            });
            trigger->setListener(rt::EventTriggerType::PointerUp, [&s = scene()](rt::PointerData&) {
                if (StorageUI* ui = rt::findComponent<StorageUI>(s, "GameManager")) ui->EndChangeItemNum();
            });
        }
    }
}

void StorageUI::start() { SetInfoWithCloud(); }

void StorageUI::SetInfoWithCloud() {
    const int stored = rt::SecurePrefs::getInt(kOrderTypeKey, 0);
    // A saved value outside 0 to 2 falls back to 0, so a stored 7 gives the first order.
    invenOrderType = stored >= 0 && stored <= 2 ? stored : 0;
}

void StorageUI::FindWidgets() {
    // The panel is inactive until opened, so a plain search for active objects would not do. If it
    // is missing, the references to its children are left as they were.
    rt::GameObject* panel = scene().findIncludingInactive(kPanelPath);
    storagePanelObj = panel;
    if (!panel) return;
    invenTf = panel->find("PopupInventory/Panel");
    // Each child is looked for only under a parent that was found, so a missing half of the panel
    // leaves its own references empty and the other half usable.
    invenIconParentTf = invenTf ? invenTf->find("ScrollRect/Contents") : nullptr;
    storageTf = panel->find("PopupStorage/Panel");
    storageIconParentTf = storageTf ? storageTf->find("ScrollRect/Contents") : nullptr;
    selectItemTypeObj = invenTf ? invenTf->find("SelectItemType") : nullptr;
    selectItemTypePanelObj = invenTf ? invenTf->find("SelectItemTypePanel") : nullptr;
}

// ---------------------------------------------------------------- opening and closing

void StorageUI::HideBuyPopup() {
    rt::GameObject* buy = storageTf ? storageTf->find("BuyStoragePopup") : nullptr;
    // The purchase button is hidden along with the popup, and SetBuyStoragePopup shows both again.
    if (buy && buy->activeSelf()) {
        SetShown(buy->find("BuyItem"), false);
        SetShown(buy, false);
        buyStoragePopupOn = false;
    }
}

// Opening fills the grids, tabs and counts while the panel is still hidden and shows it at the
// end. Closing first ends both selection modes, then restores time and music and hides the panel.
// The purchase popup is put away in both directions.
void StorageUI::SetStoragePanel(bool on) {
    if (!storagePanelObj) FindWidgets();
    BackgroundMusicManager* music = rt::findComponent<BackgroundMusicManager>(scene(), "BgmManager");
    InventoryUI* inventory = Inventory();
    if (on) {
        panelOn = true;
        TutorialManager::Raise(TutorialEvent::StoragePanelOpened);
        // Both grids are rebuilt at each opening, so changes made to the bag or the page while the
        // panel was closed appear.
        SettingInventoryIconObjects();
        SettingStorageIconObjects();
        if (inventory) inventory->SetNowDeatilStatusWithStorage(true);
        // The panel opens on tab 0. If that tab is already selected the call just redraws it;
        // otherwise it also filters the cells that were built above.
        SetInvenItemTypeView(0);
        SetItemCount();
        SetStorageCount();
        ChangeStorageSlotButtonsColor();
        // The game's time stands still while the panel is open. Closing sets the scale to 1 and
        // does not bring back an earlier value.
        rt::Time::setTimeScale(0.0f);
        PlayPopupSound();
        if (music) music->SetPauseAudio(true);
        if (invenTf) SetShown(invenTf->find("SelectNum"), false);
        if (storageTf) SetShown(storageTf->find("SelectNum"), false);
    } else {
        panelOn = false;
        // The chosen entries are dropped on closing, so the next opening starts with empty lists
        // and neither mode on.
        if (selectedModeOnWithStorage) {
            SetAllFocusOffWithStorage();
            retrieveSelectItems.clear();
            selectedModeOnWithStorage = false;
        }
        if (selectedModeOnWithInventory) {
            SetAllFocusOffWithInventory();
            storeSelectItems.clear();
            selectedModeOnWithInventory = false;
        }
        selectOneItemNum = 0;
        selectAllOn = false;
        if (inventory) inventory->SetNowDeatilStatusWithStorage(false);
        rt::Time::setTimeScale(1.0f);
        PlayButtonSound();
        if (music) music->SetPauseAudio(false);
        // The mode widgets of both halves go with their modes.
        for (const char* name : {"StoreItem", "SelectItemType", "SelectAll", "SelectNum", "SelectItemTypePanel"})
            SetShown(invenTf ? invenTf->find(name) : nullptr, false);
        for (const char* name : {"RetrieveItem", "SelectNum"}) SetShown(storageTf ? storageTf->find(name) : nullptr, false);
    }
    HideBuyPopup();
    SetShown(storagePanelObj.get(), on);
    // The tab marker finds its tab once the shown row is laid out.
    if (on) DrawTab(invenItemType, true);
}

// ---------------------------------------------------------------- the grids

void StorageUI::SettingInventoryIconObjects() {
    if (!invenTf) FindWidgets();
    // The clamp keeps the index inside the three order keys.
    SetOwnOrChildText(invenTf.get(), "Sort/Text", Text(kInventoryTable, kOrderKeys[std::clamp(invenOrderType, 0, 2)]));
    invenGrid.Rebuild(*this, InventoryGridSpec(), invenIconParentTf.get());
}

void StorageUI::SettingStorageIconObjects() {
    if (!storageTf) FindWidgets();
    storageGrid.Rebuild(*this, StorageGridSpec(), storageIconParentTf.get());
}

void StorageUI::SettingNowSelectPenelIconObjects() {
    // Counts the calls of this method, whichever side gets rebuilt.
    ++settingNowSelectPenelIconObjectsCount;
    // nowSelectType is 1 for the bag, and other values mean the storage page; only the side of the
    // last touched item is rebuilt.
    if (nowSelectType == 1) SettingInventoryIconObjects();
    else SettingStorageIconObjects();
}

// Describes the bag's grid through callbacks that Rebuild is given. They capture `this` and read
// the managers when called, so this screen has to outlive their use.
ItemGridSpec StorageUI::InventoryGridSpec() {
    ItemGridSpec spec = ItemGridSpecOf(ItemGridKind::StorageInventory);
    spec.batchSize = updateBatchSize;
    // The bag is passed as a function, so it is looked up when an entry is counted and not fixed
    // at this point.
    CountBagEntries(spec, [this] { return Bag(); });
    spec.sort = [this](std::vector<int>& iconNum, std::vector<int>& iconRarity) {
        // The sort works on bag indices, and this turns an index into the type, equipment type and
        // id that are compared.
        const ItemGridSort::KeysOf keys = [this](int index) { return KeysOf(BagEntry(index).get()); };
        ItemGridSort::OrderOfType(invenOrderType, iconNum, iconRarity, keys);
    };
    // The number is the cell's place in the sorted grid, not its bag slot. TouchIcon translates it
    // back through iconNum.
    spec.number = [](rt::GameObject& cell, int position) {
        if (ItemIconInStorageUI* icon = cell.getComponent<ItemIconInStorageUI>())
            icon->SetItemIconInfo(position, ItemIconInStorageUI::kBagSide);
    };
    spec.draw = [this](rt::GameObject& cell, int index, int) {
        const Entry entry = BagEntry(index);
        const InventoryManager* bag = Bag();
        // False reports that nothing was drawn, as happens when the index no longer has an entry.
        if (!entry || !bag) return false;
        // The choice is remembered by entry and not by cell, so the focus frame follows an item
        // when sorting moves it to another place.
        return DrawCell(cell, *entry, bag->GetItemRarity(index),
                        selectedModeOnWithInventory &&
                            std::find(storeSelectItems.begin(), storeSelectItems.end(), entry) != storeSelectItems.end());
    };
    // The tab filter runs once the cells exist, since it works by hiding cells.
    spec.afterBuild = [this] {
        AllChangeFocusItemsWithInventory();
        FilterInventoryItems();
    };
    return spec;
}

// The counterpart for the selected storage page. It installs neither a sort of its own nor the tab
// filter, because the order button and the tabs act on the bag.
ItemGridSpec StorageUI::StorageGridSpec() {
    ItemGridSpec spec = ItemGridSpecOf(ItemGridKind::StoragePage);
    spec.batchSize = updateBatchSize;
    spec.count = [this] {
        const StorageManager* storage = Storage();
        // Without a manager the page counts as empty and the grid gets no entries.
        return storage ? storage->GetNowSelectedCurInvenNum() : 0;
    };
    spec.rarityOf = [this](int index) {
        const StorageManager* storage = Storage();
        return storage ? storage->GetItemRarity(index) : 0;
    };
    spec.number = [](rt::GameObject& cell, int position) {
        if (ItemIconInStorageUI* icon = cell.getComponent<ItemIconInStorageUI>())
            icon->SetItemIconInfo(position, ItemIconInStorageUI::kPageSide);
    };
    spec.draw = [this](rt::GameObject& cell, int index, int) {
        const Entry entry = PageEntry(index);
        if (!entry) return false;
        // The rarity comes from the entry itself here, while the bag's grid asks its manager by
        // index.
        return DrawCell(cell, *entry, entry->ThisItemRarity(),
                        selectedModeOnWithStorage && std::find(retrieveSelectItems.begin(), retrieveSelectItems.end(),
                                                               entry) != retrieveSelectItems.end());
    };
    spec.afterBuild = [this] { AllChangeFocusItemsWithStorage(); };
    return spec;
}

bool StorageUI::DrawCell(rt::GameObject& cell, const ItemInfo& entry, int rarityIn, bool focused) {
    // The clamped value is used as an index into the inventory's frames and back colours, so this
    // must come before those reads.
    const int rarity = ItemRarityTables::ClampRarity(rarityIn);
    const ItemCellLook look = CellLookOf(entry, rarity, false, false, SkillNameUpRule::EveryWeapon);
    const InventoryUI* inventory = Inventory();
    const auto r = static_cast<std::size_t>(rarity);
    // A frame already held by the inventory is preferred; without one the sprite is fetched by its
    // path.
    const rt::Sprite frame =
        inventory && inventory->iconFrame[r] ? inventory->iconFrame[r] : rt::Art::sprite(ItemFramePath(rarity));
    ApplyCellLook(cell, look, frame);
    if (inventory) {
        if (rt::Image* back = cell.getComponent<rt::Image>()) back->setColor(inventory->iconBackColor[r]);
    }
    // A look other than ItemShine gives a null material, and it is set all the same: a cell that
    // showed a shining item before would otherwise keep the shine.
    const std::shared_ptr<rt::Material> material = look.material == CellMaterial::ItemShine ? itemShineMat : nullptr;
    if (rt::Image* f = ImageAt(&cell, "GradeFrame")) f->setMaterial(material);
    if (rt::Image* icon = ImageAt(&cell, "GradeFrame/ItemIcon")) icon->setMaterial(material);
    if (ItemIconInStorageUI* icon = cell.getComponent<ItemIconInStorageUI>()) icon->material = look.material;
    SetShown(cell.find("Focus"), focused);
    return true;
}

// Cells are switched on and off in place and the grid is not rebuilt, so positions and iconNum
// still agree after a change of tab.
void StorageUI::FilterInventoryItems() {
    for (std::size_t i = 0; i < invenGrid.iconObjs.size(); ++i) {
        rt::GameObject* cell = invenGrid.iconObjs[i].get();
        if (!cell) continue;
        // The cell list can be longer than iconNum; the -1 avoids reading past its end.
        const Entry entry = BagEntry(i < invenGrid.iconNum.size() ? invenGrid.iconNum[i] : -1);
        SetShown(cell, entry && FilterTabAdmits(invenItemType, *entry));
    }
}

// ---------------------------------------------------------------- tabs and sorting

void StorageUI::DrawTab(int n, bool selected) {
    rt::GameObject* buttons = invenTf ? invenTf->find("TapMenu/TapMenu_Button") : nullptr;
    // Tabs are addressed by child order, so the children of "TapMenu_Button" must stay in the
    // order of the tab numbers.
    if (!buttons || n < 0 || n >= static_cast<int>(buttons->children().size())) return;
    rt::GameObject* tab = buttons->children()[static_cast<std::size_t>(n)];
    // Tab 0 carries a text and the others an icon, hence the two ways of colouring.
    if (n == 0) {
        if (rt::Text* text = rt::findComponent<rt::Text>(*tab, "Text"))
            text->setColor(selected ? invenSelectTxColor : invenUnselectTxColor);
    } else if (rt::Image* icon = ImageAt(tab, "IconNormal")) {
        icon->setColor(selected ? invenSelectIconColor : rt::Color::white());
    }
    if (selected) {
        if (rt::GameObject* focus = invenTf->find("TapMenu/TabFocus")) {
            // The layout is brought up to date first, because the marker copies the tab's position
            // and a row not yet laid out would give an old one.
            if (rt::RectTransform* r = rt::rectOf(*buttons)) r->forceRebuildLayout();
            const rt::Vec2 at = focus->transform().position();
            // Only x is taken from the tab; the marker keeps its own height in the row.
            focus->transform().setPosition({tab->transform().position().x, at.y});
        }
    }
}

void StorageUI::SetInvenItemTypeView(int n) {
    // The current tab or a number out of range redraws the selected tab and stops, with no sound
    // and no new filtering.
    if (n == invenItemType || n < 0 || n >= kTabNum) {
        DrawTab(invenItemType, true);
        return;
    }
    DrawTab(invenItemType, false);
    invenItemType = n;
    DrawTab(n, true);
    FilterInventoryItems();
    PlayButtonSound();
}

void StorageUI::ChangeInventoryItemSorting() {
    // The order goes 0, 1, 2 and back to 0. Clamping comes first, so a stray 7 counts as 2 and
    // becomes 0.
    invenOrderType = (std::clamp(invenOrderType, 0, 2) + 1) % 3;
    rt::SecurePrefs::setInt(kOrderTypeKey, invenOrderType);
    SettingInventoryIconObjects();
    PlayButtonSound();
}

// ---------------------------------------------------------------- counts and pages

std::string StorageUI::CountText(int used, int capacity) {
    std::string text = std::to_string(used) + " / " + std::to_string(capacity);
    // A full bag is marked as well as an overfull one: 60 of 60 is wrapped in the colour tag, 59
    // of 60 stays plain. The label has to read rich text for the tag to work.
    return used >= capacity ? kFullColorOpen + text + "</color>" : text;
}

void StorageUI::SetItemCount() {
    const InventoryManager* bag = Bag();
    if (!bag || !invenTf) return;
    SetOwnOrChildText(invenTf.get(), "Count/Text", CountText(bag->GetCurInvenNum(), bag->GetMaxInvenNum()));
}

void StorageUI::SetStorageCount() {
    const StorageManager* storage = Storage();
    if (!storage || !storageTf) return;
    // The numbers are those of the selected page, not a total over the pages.
    SetOwnOrChildText(storageTf.get(), "Count/Text",
              CountText(storage->GetNowSelectedCurInvenNum(), storage->GetNowSelectedMaxInvenNum()));
}

int StorageUI::GetCurrentStorageNumber() const {
    const StorageManager* storage = Storage();
    return storage ? storage->GetNowSelectedStorageNum() : 0;
}

int StorageUI::GetMaxStorageCount() const {
    const StorageManager* storage = Storage();
    int usable = 0;
    for (int n = 0; n < kPageNum; ++n) usable += storage && storage->GetStoragePossible(n) ? 1 : 0;
    // The long bar appears once five pages are usable: four give 5 buttons, five give 10. Without
    // a manager nothing is usable and the result is 5.
    return usable < 5 ? 5 : 10;
}

void StorageUI::ChangeStorageSlotButtonsColor() {
    if (!storageTf) return;
    const StorageManager* storage = Storage();
    const int shown = GetMaxStorageCount();
    rt::GameObject* bar10 = storageTf->find("Num10");
    rt::GameObject* bar5 = storageTf->find("Num5");
    // One of the two bars is shown at a time, and the loop below colours the buttons of that bar
    // alone.
    SetShown(bar10, shown == 10);
    SetShown(bar5, shown != 10);
    rt::GameObject* bar = shown == 10 ? bar10 : bar5;
    if (!bar) return;
    const int current = GetCurrentStorageNumber();
    for (int k = 0; k < shown; ++k) {
        rt::GameObject* bt = bar->find("S" + std::to_string(k));
        if (!bt) continue;
        const bool usable = storage && storage->GetStoragePossible(k);
        // The current page takes precedence over the usable test, so it has the selected colour
        // even if it would also count as usable.
        const rt::Color plate = k == current ? onStorageColor : usable ? offStorageColor : disStorageColor;
        const rt::Color text = k == current ? onStorageTxColor : usable ? offStorageTxColor : disStorageTxColor;
        if (rt::Image* image = bt->getComponent<rt::Image>()) image->setColor(plate);
        if (rt::Text* label = rt::findComponent<rt::Text>(*bt, "Text")) label->setColor(text);
    }
}

void StorageUI::ClickChangeStorageNumber(int sn) {
    // The clicked number is kept for a page in range, even if the change below is then refused.
    if (sn >= 0 && sn < kPageNum) nowStorageNumber = sn;
    ChangeStorageNumber(sn, false);
}

// Moves to page `sn` and redraws the storage half. With `force` the redraw happens even when the
// manager reports no change, which the purchase relies on.
void StorageUI::ChangeStorageNumber(int sn, bool force) {
    StorageManager* storage = Storage();
    if (!storage) return;
    const bool changed = storage->ChangeNowSelectedStorageNum(sn);
    if (!changed && !force) {
        // Without a change there are three cases. A usable page, such as the one already shown,
        // gives the error sound; a locked page from 1 to 9 offers its purchase; page 0 or a number
        // like 12 gives the error sound again.
        if (sn >= 0 && sn < kPageNum && storage->GetStoragePossible(sn)) {
            PlayErrorSound();
        } else if (sn >= 1 && sn <= 9) {
            PlayPopupSound();
            SetBuyStoragePopup(sn);
        } else {
            PlayErrorSound();
        }
        return;
    }
    PlayButtonSound();
    // The chosen entries belong to the page being left, so the list and its counter are reset. The
    // selection mode itself stays on for the new page.
    if (selectedModeOnWithStorage) {
        SetAllFocusOffWithStorage();
        retrieveSelectItems.clear();
        SetOwnOrChildText(storageTf.get(), "SelectNum/Text", "0");
    }
    SettingStorageIconObjects();
    SetStorageCount();
    ChangeStorageSlotButtonsColor();
    if (rt::GameObject* contents = storageIconParentTf.get()) {
        // The new page starts at its top and does not keep the scroll position of the last one.
        if (rt::RectTransform* r = rt::rectOf(*contents)) r->setAnchoredPosition({0.0f, 0.0f});
    }
    HideBuyPopup();
}

// A price of 0 means that the page cannot be bought with zirl; BuyStorageZirlOk refuses such a
// page.
int StorageUI::PagePrice(int sn) { return sn == 1 ? kPage1Price : sn == 2 ? kPage2Price : 0; }

void StorageUI::SetBuyStoragePopup(int sn) {
    if (!storageTf) FindWidgets();
    buyStoragePopupOn = true;
    rt::GameObject* buy = storageTf ? storageTf->find("BuyStoragePopup") : nullptr;
    SetShown(buy, true);
    std::string text = Text(kTextTable, "StorageExpansion");
    ReplaceAll(text, "{TARGET0}", Text(kTextTable, "StorageTitle"));
    // Pages count from 0 in the code and from 1 on screen, so sn 1 is announced as 2.
    ReplaceAll(text, "{N}", std::to_string(sn + 1));
    ReplaceAll(text, "{TARGET1}", "60");
    SetOwnOrChildText(buy, "ContentsTx", text);
    const int price = PagePrice(sn);
    if (price > 0) SetOwnOrChildText(buy, "BuyItem/CostBar/Text", rt::Format::number(price, "N0"));
    SetShown(buy ? buy->find("BuyItem") : nullptr, true);
    // BuyStorageZirlOk takes no argument and reads the page to buy from here.
    buyTargetNum = sn;
}

void StorageUI::CancelBuyStoragePopup() {
    PlayButtonSound();
    buyStoragePopupOn = false;
    if (!storageTf) FindWidgets();
    SetShown(storageTf ? storageTf->find("BuyStoragePopup") : nullptr, false);
}

// Buys the page last offered by SetBuyStoragePopup. It returns false, with no page unlocked, if
// the page has no zirl price, a component is missing or the payment fails.
bool StorageUI::BuyStorageZirlOk() {
    const int n = buyTargetNum;
    const int price = PagePrice(n);
    PlayerInfo* player = Player();
    StorageManager* storage = Storage();
    if (price <= 0 || !player || !storage) return false;
    {
        // The payment and the page's two keys are one save commit: a stop between them keeps
        // neither or both.
        rt::SaveScope scope;
        // Both the check and the payment must succeed before the keys are written, so a failed
        // payment leaves the page locked.
        if (!player->CheckZirl(price) || !player->UseZirl(price)) return false;
        rt::SecurePrefs::setBool(StorageManager::StorageSaveOnKey + std::to_string(n), true);
        rt::SecurePrefs::setInt(StorageManager::StorageNumKey + std::to_string(n), StorageManager::GetStorageUnlockMarker(n));
    }
    // The manager has to know the page is usable before ChangeStorageNumber runs, since the bar's
    // size and button colours are worked out from that.
    storage->SetStoragePossible(n);
    buyStoragePopupOn = false;
    SetShown(storageTf ? storageTf->find("BuyStoragePopup") : nullptr, false);
    // Forced, so that grid, count and buttons are refreshed whatever the manager answers about the
    // change.
    ChangeStorageNumber(n, true);
    std::string text = Text("CashShop", "BuyCompleteMent");
    ReplaceAll(text, "{TARGET}", Text(kTextTable, "StorageTitle") + " " + std::to_string(n + 1));
    ShowToast(text, 1);
    return true;
}

// ---------------------------------------------------------------- the detail popup

ItemInfo* StorageUI::GetSelectItemInfo() const {
    // The plain pointer does not keep the entry alive, so callers use it at once and ask again
    // later, as the count routine does.
    return (nowSelectType == 1 ? BagEntry(nowSelectItem) : PageEntry(nowSelectItem)).get();
}

void StorageUI::CancelItemDetailPopup() {
    itemDetailPopupOn = false;
    rt::GameObject* popup = DetailPopupObj();
    SetShown(popup, false);
    // The second popup is switched off as well, so it does not reappear when the main one is next
    // opened.
    SetShown(popup ? popup->find("Popup_Second") : nullptr, false);
    PlayButtonSound();
}

void StorageUI::ShowChosenCount(const ItemInfo& entry) {
    rt::GameObject* popup = DetailPopupObj();
    rt::GameObject* panel = popup ? popup->find("Popup") : nullptr;
    if (!panel) return;
    SetOwnOrChildText(panel, "ItemBox/NumberArea/Text", std::to_string(selectOneItemNum));
    // The chosen count stays between 1 and the stack's size. For a stack of 5, a choice of 1 turns
    // minus off and a choice of 5 turns plus off; a stack of 1 turns off both.
    SetUsable(panel->find("MinusBtStorage"), selectOneItemNum > 1);
    SetUsable(panel->find("PlusBtStorage"), selectOneItemNum < InventoryManager::GetEntryCount(entry));
}

// Lets the inventory fill the shared popup and then adjusts the result for storage. The order
// matters: the inventory's fill works on the same widgets, so running it later could undo what is
// hidden or shown here.
void StorageUI::SetDetailItemInfo(int popupType, const ItemInfo* item, bool invenItem) {
    InventoryUI* inventory = Inventory();
    rt::GameObject* popup = DetailPopupObj();
    // Without an item the popup is closed, which also covers a touched slot that has become empty.
    if (!item) {
        SetShown(popup, false);
        itemDetailPopupOn = false;
        return;
    }
    if (!inventory) return;
    // The inventory tab's fill without a worn item to compare with; the option filter's marks
    // stay for the first popup only.
    inventory->SetEquipSlotInfoWithShopUI(EquipmentManager::EquipmentSlot::None);
    inventory->SetDetailItemInfo(0, item, popupType == 0 && invenItem);
    rt::GameObject* panel = popup ? popup->find("Popup") : nullptr;
    if (!panel) return;
    SetShown(popup->find("Popup_Second"), false);

    const bool equipment = item->IsEquipment();
    SetShown(panel->find("LockBt"), equipment);
    // Grade and level belong to equipment, so they are cleared for other items and do not linger
    // from an earlier one.
    if (!equipment) {
        SetShown(panel->find("ItemGrade"), false);
        SetOwnOrChildText(panel, "Text_ItemLv", "");
    }
    if (rt::GameObject* jewels = panel->find("JewelContents"))
        for (rt::GameObject* jewel : jewels->children()) SetShown(jewel, false);
    SetShown(panel->find("ItemGrade/Notify"), false);

    rt::GameObject* menu = panel->find("MenuButtons");
    for (const char* name : kHiddenMenuButtons) SetShown(menu ? menu->find(name) : nullptr, false);
    rt::GameObject* move = menu ? menu->find("StorageItem") : nullptr;
    SetShown(move, true);
    // The label names the direction of the move: an item touched in the bag can be stored, one
    // touched on the page can be taken out. nowSelectType must therefore be set before this method
    // is called.
    SetOwnOrChildText(move, "Text", Text(kTextTable, nowSelectType == 1 ? "StorageSave" : "StorageLoad"));
    for (int n = 0; n < InventoryUI::quickSlotNum; ++n) SetShown(panel->find("QuickItemBt" + std::to_string(n)), false);

    for (const char* name : kHiddenCountButtons) SetShown(panel->find(name), false);
    if (equipment) {
        // Equipment is moved as a single piece, so its count buttons stay hidden.
        selectOneItemNum = 1;
    } else {
        // The choice starts at the whole stack: with 30 pieces the popup shows 30, with plus off
        // and minus on.
        selectOneItemNum = InventoryManager::GetEntryCount(*item);
        SetShown(panel->find("ItemBox/NumberArea"), true);
        SetShown(panel->find("MinusBtStorage"), true);
        SetShown(panel->find("PlusBtStorage"), true);
        ShowChosenCount(*item);
    }

    // The weapon skill picture drops every "Up" of the skill's name.
    if (item->equipType == ItemInfo::EquipmentType::Weapon) {
        const std::int64_t skill = item->GetItemOptionValue(ItemInfo::ItemOption::Skill);
        rt::Image* picture = ImageAt(panel, "SkillIcon/SkillImg");
        // The 64-bit value is capped before it is narrowed to int, so a huge number cannot wrap
        // round to a valid skill id. A skill named "SlashUp" uses the picture "Slash"; for an
        // unknown skill the picture is left alone.
        if (picture && skill >= 1 && SkillManager::IsSkill(static_cast<int>(std::min<std::int64_t>(skill, 1 << 20))))
            picture->setSprite(IconCacheManager::GetIcon(InventoryUI::kWeaponSkillIconRoot + WithoutUp(item->GetSkillName())));
    } else {
        SetShown(panel->find("SkillIcon"), false);
    }
}

void StorageUI::TouchIcon(int n) {
    if (n < 0 || n >= static_cast<int>(invenGrid.iconNum.size())) return;
    // The grid position becomes a bag slot here: with iconNum {4, 0, 2}, a touch on cell 1 selects
    // slot 0.
    const int slot = invenGrid.iconNum[static_cast<std::size_t>(n)];
    const InventoryManager* bag = Bag();
    // The slot is checked against the bag as it is now, since the grid may have been built before
    // an entry was removed.
    if (!bag || slot < 0 || slot >= bag->GetCurInvenNum()) return;
    // Slot and side are stored before the popup is filled, because GetSelectItemInfo and the move
    // button's label depend on them.
    nowSelectItem = slot;
    nowSelectType = 1;
    // In selection mode the touch goes to the list of items to store, and the detail popup stays
    // closed.
    if (selectedModeOnWithInventory) {
        SelectOnSide(bag->GetItemInfo(slot), storeSelectItems, true, n);
        return;
    }
    itemDetailPopupOn = true;
    SetShown(DetailPopupObj(), true);
    SetDetailItemInfo(0, GetSelectItemInfo(), true);
    PlayButtonSound();
}

// Mirrors TouchIcon for the storage page: it maps through the storage grid's own iconNum, checks
// against the selected page's count and sets nowSelectType to 0, so later look-ups read the page.
void StorageUI::TouchIconWithStoragePanel(int n) {
    if (n < 0 || n >= static_cast<int>(storageGrid.iconNum.size())) return;
    const int slot = storageGrid.iconNum[static_cast<std::size_t>(n)];
    const StorageManager* storage = Storage();
    if (!storage || slot < 0 || slot >= storage->GetNowSelectedCurInvenNum()) return;
    nowSelectItem = slot;
    nowSelectType = 0;
    if (selectedModeOnWithStorage) {
        SelectOnSide(storage->GetItemInfo(slot), retrieveSelectItems, false, n);
        return;
    }
    itemDetailPopupOn = true;
    SetShown(DetailPopupObj(), true);
    SetDetailItemInfo(0, GetSelectItemInfo(), true);
    PlayButtonSound();
}

// Called on pressing plus or minus with a step of 1 or -1. The routine changes selectOneItemNum
// until EndChangeItemNum stops it.
void StorageUI::ClickChangeItemNum(int plusNum) {
    changeItemPlusNum = plusNum;
    // Stopping first keeps a second press from leaving two counts running at once.
    stopRoutine(kCountRoutine);
    startRoutine(kCountRoutine,
                 ItemCountRepeat::Run(
                     changeItemPlusNum, selectOneItemNum,
                     [this] {
                         // The entry is looked up afresh on each call, so the limit follows the
                         // stack as it is then. Equipment or a missing entry gives 0, meaning
                         // there is nothing to count.
                         const ItemInfo* entry = GetSelectItemInfo();
                         return entry && !entry->IsEquipment() ? InventoryManager::GetEntryCount(*entry) : 0;
                     },
                     [this](int) {
                         // Redrawing after a step also updates which of the two buttons can still
                         // be pressed.
                         if (const ItemInfo* entry = GetSelectItemInfo()) ShowChosenCount(*entry);
                         PlayButtonSound();
                     }));
}

void StorageUI::EndChangeItemNum() {
    // Clearing the step as well as stopping the routine leaves no direction behind for the next
    // press.
    changeItemPlusNum = 0;
    stopRoutine(kCountRoutine);
}

}  // namespace game
