// The blacksmith's upgrade panel: opening and closing, the equipment grid with its tabs and
// stable sorts, the selection, the preview side, the upgrade step and its hold-to-repeat.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "dungeon/stage_manager.h"
#include "effects/icon_cache_manager.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_icon_art.h"
#include "items/item_info.h"
#include "navigation/upgrade_item_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/render/material.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "player/change_long_to_short_string.h"
#include "player/player_info.h"
#include "player/player_lookup.h"
#include "progression/npc_chatter_signals.h"
#include "screens/equipments_filter_ui.h"
#include "screens/item_icon_in_upgrade_item_ui.h"
#include "screens/screen_lookups.h"
#include "screens/upgrade_item_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "skills/skill_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using ScreenLookups::kOrderKeys;
using ScreenLookups::kSwordOther0403;
using ScreenLookups::ImageAt;
using ScreenLookups::SetShown;

using Op = ItemInfo::ItemOption;
using E = ItemInfo::EquipmentType;

// The one name under which the hold-to-repeat routine is started and stopped. Closing the panel
// and releasing the button both rely on it.
constexpr const char* kRoutineName = "ContinuousUpgrade";
// Rich-text mark put on a worn item whose next upgrade can be paid for; bag items do not get it.
constexpr const char* kStar = "<color=#FFA500>\xE2\x98\x85</color>";
constexpr int kStoneBadgeMax = 99999;

// An empty path means the text on root itself; otherwise the text is searched at the child path. A
// null root gives null, so callers can pass an unresolved widget.
rt::Text* OwnOrChildText(rt::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    if (path.empty()) return root->getComponent<rt::Text>();
    return rt::findComponent<rt::Text>(*root, path);
}

// Does nothing when the text is not found, so a missing label never stops the rest of a redraw.
void SetText(rt::GameObject* root, std::string_view path, const std::string& text) {
    if (rt::Text* t = OwnOrChildText(root, path)) t->setText(text);
}

std::string GroupThousands(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    const int len = static_cast<int>(digits.size());
    for (int i = 0; i < len; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three. For 1234567
        // that is before index 1 (six left) and index 4 (three left), giving 1,234,567.
        if (i > 0 && (len - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[static_cast<std::size_t>(i)]);
    }
    // The minus sign is added after grouping, so it is never counted as a digit.
    return n < 0 ? "-" + out : out;
}

bool IsAttackOrDefence(Op op) { return op == Op::Attack || op == Op::Defence; }

// The comparison text of a difference: the short number format for attack and defence.
std::string ComparisonText(std::int64_t value, Op op) {
    return IsAttackOrDefence(op) ? ChangeLongToShortString::GetString(value) : ItemInfo::GetOptionComparisonText(value, op);
}


// The tab's kinds: 0 all, 1 weapons, 2 armour, helmets and shoes, 3 rings, necklaces, earrings.
bool TabAdmits(int tab, const ItemInfo& item) {
    switch (tab) {
    case 0: return true;
    case 1: return item.equipType == E::Weapon;
    // The range tests here and for tab 3 depend on the order of the EquipmentType values: a kind
    // inserted between the two ends would join the tab.
    case 2: return item.equipType >= E::Armor && item.equipType <= E::Shoes;
    case 3: return item.equipType >= E::Ring && item.equipType <= E::Earring;
    default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- sorting and texts

void UpgradeItemUI::SortRecords(std::vector<ItemSortData>& records, int order) {
    // Order 1 puts the highest rarity first, then the lower item type, then the lower equipment
    // type. Order 2 starts with the types, then takes higher rarity and last the higher id. Other
    // orders leave the records alone. The sort is stable, so full ties keep build order, with worn
    // items ahead of bag items.
    if (order == 1) {
        std::stable_sort(records.begin(), records.end(), [](const ItemSortData& a, const ItemSortData& b) {
            if (a.iconRarity != b.iconRarity) return a.iconRarity > b.iconRarity;
            if (a.itemType != b.itemType) return a.itemType < b.itemType;
            return a.equipType < b.equipType;
        });
    } else if (order == 2) {
        std::stable_sort(records.begin(), records.end(), [](const ItemSortData& a, const ItemSortData& b) {
            if (a.itemType != b.itemType) return a.itemType < b.itemType;
            if (a.equipType != b.equipType) return a.equipType < b.equipType;
            if (a.iconRarity != b.iconRarity) return a.iconRarity > b.iconRarity;
            return a.itemInfo > b.itemInfo;
        });
    }
}

std::string UpgradeItemUI::StoneBadgeText(int count) {
    // 99999 itself is still written in full as 99,999; 100000 is the first count that shows the
    // plus sign.
    if (count > kStoneBadgeMax) return "99,999+";
    return GroupThousands(count);
}

// ---------------------------------------------------------------- creation and references

void UpgradeItemUI::awake() {
    itemShineMat = rt::Material::load("Materials/ItemShine_Mat");
    itemGlowMat = rt::Material::load("Materials/ItemFilterGlow_Mat");
    const int stored = rt::SecurePrefs::getInt(kOrderTypeKey, 0);
    // The stored number is checked because it selects the sort and the label key; a value out of
    // range falls back to build order.
    if (stored >= 0 && stored < kOrderTypeNum) {
        invenOrderType = stored;
    } else {
        rt::Log::warning("[Upgrade] stored sort order " + std::to_string(stored) + " is outside 0-2; order 0 is used");
        invenOrderType = 0;
    }
    if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas")) {
        // Building comes before FindWidgets, which can only take references to widgets that exist.
        if (!canvas->find("UpgradeItemPanel")) BuildUpgradeItemPanel(*canvas);
    }
    ItemIconInUpgradeItemUI::RegisterTemplate();
    FindWidgets();
}

// Resolves every widget reference from the panel's path downwards. A missing branch leaves its own
// references null while the others still resolve. With no panel the method returns early and the
// remaining references keep their former values.
void UpgradeItemUI::FindWidgets() {
    rt::GameObject* panel = scene().findIncludingInactive(kPanelPath);
    upgradeItemPanelObj = panel;
    if (!panel) return;
    rt::GameObject* inven = panel->find("PopupInventory/Panel");
    invenTf = inven;
    invenIconParentTf = inven ? inven->find("ScrollRect/Contents") : nullptr;
    reinforceStoneNumObj = inven ? inven->find("ReinforceStoneNum") : nullptr;
    sortText = inven ? inven->find("Sort/Text") : nullptr;
    tapMenuButtonParent = inven ? inven->find("TapMenu/TapMenu_Button") : nullptr;
    tabFocus = inven ? inven->find("TapMenu/TabFocus") : nullptr;
    rt::GameObject* preview = panel->find("PopupUpgradeItem/Panel");
    upgradeItemTf = preview;
    itemOptionParent[0] = preview ? preview->find("OriginalScrollRect/Content") : nullptr;
    itemOptionParent[1] = preview ? preview->find("UpgradeScrollRect/Content") : nullptr;
    itemIconParent[0] = preview ? preview->find("OriginalItem") : nullptr;
    itemIconParent[1] = preview ? preview->find("UpgradeItem") : nullptr;
    statusGoldText = preview ? preview->find("Status/StatusGold/Text") : nullptr;
    statusZirlText = preview ? preview->find("Status/StatusZirl/Text") : nullptr;
    for (int i = 0; i < kCostBarNum; ++i)
        costBars[static_cast<std::size_t>(i)] = preview ? preview->find("UpgradeItemBt/CostBar" + std::to_string(i)) : nullptr;
}

// Turns a grid key into its item. Keys from 1 up to kInventoryKeyBase are worn slot numbers, and
// from kInventoryKeyBase on they are bag positions: kInventoryKeyBase + 3 is bag index 3. Negative
// keys, 0 and positions past the bag's end give null. A bag key names a place, not an item, so it
// goes stale when entries before it disappear.
std::shared_ptr<ItemInfo> UpgradeItemUI::ItemOfKey(int key) const {
    if (key < 0) return nullptr;
    if (key < kInventoryKeyBase) {
        const EquipmentManager* equipment = gameObject().getComponent<EquipmentManager>();
        if (!equipment || key == 0) return nullptr;
        return equipment->GetItemWithEquipSlot(static_cast<EquipmentManager::EquipmentSlot>(key));
    }
    const InventoryManager* bag = gameObject().getComponent<InventoryManager>();
    const int index = key - kInventoryKeyBase;
    if (!bag || index >= bag->GetCurInvenNum()) return nullptr;
    return bag->GetItemInfo(index);
}

void UpgradeItemUI::PlayButtonSound() {
    if (SoundEffectManager* fx = rt::findComponent<SoundEffectManager>(scene(), "FxManager")) fx->UseButtonSound();
}

void UpgradeItemUI::Toast(const char* table, const char* key, int type, const std::string& target0) {
    std::string text = LocalizationManager::GetLocalizedString(table, key);
    if (!target0.empty()) {
        // The search resumes behind the inserted text, so a target that itself contains TARGET0
        // cannot cause an endless loop. The 7 below is the length of that placeholder.
        for (std::size_t at = text.find("TARGET0"); at != std::string::npos; at = text.find("TARGET0", at + target0.size()))
            text.replace(at, 7, target0);
    }
    // Without a popup on the host the message goes to the log instead of being lost.
    if (MessagePopupUI* popup = gameObject().getComponent<MessagePopupUI>()) popup->SetMessagePopup(text, type);
    else rt::Log::info("[Upgrade] " + text);
}

// ---------------------------------------------------------------- opening and closing

void UpgradeItemUI::SetUpgradeItemPanel(bool on) {
    // Opening fills the grid, stops scaled time and refreshes the preview; closing undoes this and
    // drops the selection. The widget references are taken here if awake could not find the panel.
    if (!upgradeItemPanelObj) FindWidgets();
    SoundEffectManager* fx = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    BackgroundMusicManager* music = rt::findComponent<BackgroundMusicManager>(scene(), "BgmManager");
    if (on) {
        panelOn = true;
        TutorialManager::Raise(TutorialEvent::UpgradePanelOpened);
        NpcChatterSignals::InteractionPanelOpened();
        SettingInventoryIconObjects();
        // Comes after the grid is set up, because choosing a tab filters its cells. If tab 0 is
        // already chosen the call returns at once, without a sound.
        SetInvenItemTypeView(0);
        rt::Time::setTimeScale(0.0f);
        if (fx) {
            fx->UsePopupOnSound();
            fx->UseBlacksmithNpcSound();
        }
        if (music) music->SetPauseAudio(true);
        SetReinforceStoneNumObj();
        SetShown(upgradeItemPanelObj.get(), true);
        SetUpgradePanelInfos();
        // Runs after the panel is shown, since the marker is placed from the tabs' laid-out
        // positions.
        SyncTabFocus();
        // The keyboard and pad cursor starts with the panel, whoever opened it.
        if (UpgradeItemNavigation* nav = gameObject().getComponent<UpgradeItemNavigation>()) nav->Activate();
        return;
    }
    panelOn = false;
    if (UpgradeItemNavigation* nav = gameObject().getComponent<UpgradeItemNavigation>()) nav->Deactivate();
    // Ends a held upgrade button's repetition, which would otherwise go on paying for levels after
    // the panel has closed. The flag is cleared by hand because a stopped routine does not reach
    // its own reset.
    stopRoutine(kRoutineName);
    isUpgrading = false;
    // The focus mark is hidden first, as nowSelectNum is what locates the cell. Only then are both
    // selection numbers reset and the preview emptied.
    if (nowSelectNum >= 0 && nowSelectNum < static_cast<int>(grid.iconObjs.size())) {
        if (rt::GameObject* cell = grid.iconObjs[static_cast<std::size_t>(nowSelectNum)].get()) {
            SetShown(cell->find("Focus"), false);
            nowSelectItem = -1;
            nowSelectNum = -1;
            SetUpgradePanelInfos();
        }
    }
    // Sets normal speed outright; the scale from before the opening is not remembered.
    rt::Time::setTimeScale(1.0f);
    if (fx) fx->UseButtonSound();
    if (music) music->SetPauseAudio(false);
    if (markOn) StageStartCheckPossibleUpgrade();
    if (CharControlUI* hud = gameObject().getComponent<CharControlUI>()) hud->UpdateNowInvenSlotNum();
    SetShown(upgradeItemPanelObj.get(), false);
}

// ---------------------------------------------------------------- the grid

void UpgradeItemUI::SetStatusTexts() {
    const PlayerInfo* player = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!player) return;
    SetText(statusGoldText.get(), "", ChangeLongToShortString::GetString(player->GetHaveGolds()));
    SetText(statusZirlText.get(), "", GroupThousands(player->GetHaveZirls()));
}

void UpgradeItemUI::SetSortText() {
    // The clamp keeps the index inside the three label keys even if the order field holds
    // something else.
    SetText(sortText.get(), "",
            LocalizationManager::GetLocalizedString(kInventoryTable, kOrderKeys[std::clamp(invenOrderType, 0, 2)]));
}

// Rebuilds the whole grid from what is worn and carried now. Opening, changing the sort order and
// each successful upgrade come through here. The key list must be complete before Rebuild, because
// the grid's callbacks read it.
void UpgradeItemUI::SettingInventoryIconObjects() {
    if (!upgradeItemPanelObj) FindWidgets();
    SetStatusTexts();
    // The entries in build order: the worn slots, then the bag's equipment in bag order.
    entryKeys.assign(kWornSlotOrder.begin(), kWornSlotOrder.end());
    if (const InventoryManager* bag = gameObject().getComponent<InventoryManager>()) {
        for (int i = 0; i < bag->GetCurInvenNum(); ++i) {
            const InventoryManager::Entry entry = bag->GetItemInfo(i);
            // Only equipment enters the grid, yet the key keeps the true bag index. With stones at
            // 0 and a sword at 1, the sword's key is kInventoryKeyBase + 1.
            if (entry && entry->IsEquipment()) entryKeys.push_back(kInventoryKeyBase + i);
        }
    }
    // Counted once for the whole build, so all stars are judged against the same number of stones
    // without a recount for each cell.
    buildStoneCount = GetHaveReinforceStones();
    // DrawCell sets this when it meets the selected key; afterBuild reads it to learn whether the
    // selection still exists.
    selectionDrawn = false;
    grid.Rebuild(*this, GridSpec(), invenIconParentTf.get());
}

// Describes the grid through callbacks. Numbers start as indexes into entryKeys, which is what
// rarityOf takes; sort replaces them with item keys, and from then on draw and the selection work
// with keys. The callbacks capture this, so the grid must not use them after the panel component
// is gone.
ItemGridSpec UpgradeItemUI::GridSpec() {
    ItemGridSpec spec;
    spec.templatePath = ItemIconInUpgradeItemUI::kTemplatePath;
    spec.batchSize = updateBatchSize;
    spec.count = [this] { return static_cast<int>(entryKeys.size()); };
    spec.rarityOf = [this](int e) {
        const int key = e >= 0 && e < static_cast<int>(entryKeys.size()) ? entryKeys[static_cast<std::size_t>(e)] : -1;
        // Covers both an index outside the list and the unused key 0; such entries count as rarity
        // 0.
        if (key <= 0) return 0;
        const std::shared_ptr<ItemInfo> item = ItemOfKey(key);
        return item ? item->ThisItemRarity() : 0;
    };
    spec.sort = [this](std::vector<int>& iconNum, std::vector<int>& iconRarity) {
        // The translation from index to key happens for every order, including 0, because DrawCell
        // expects keys.
        for (int& e : iconNum) e = entryKeys[static_cast<std::size_t>(e)];
        if (invenOrderType == 1 || invenOrderType == 2) {
            std::vector<ItemSortData> records;
            for (std::size_t i = 0; i < iconNum.size(); ++i) {
                const std::shared_ptr<ItemInfo> item = ItemOfKey(iconNum[i]);
                // Empty worn slots get no record, so sorting moves them behind the real items. In
                // order 0 they keep their places.
                if (!item) continue;
                records.push_back({static_cast<int>(i), iconNum[i], iconRarity[i], static_cast<int>(item->itemType),
                                   static_cast<int>(item->equipType), item->id()});
            }
            SortRecords(records, invenOrderType);
            // Writes the records back and pads the tail. Five entries with two empty slots give
            // three sorted keys followed by two of -1, each with rarity 0.
            for (std::size_t i = 0; i < iconNum.size(); ++i) {
                iconNum[i] = i < records.size() ? records[i].iconNum : -1;
                iconRarity[i] = i < records.size() ? records[i].iconRarity : 0;
            }
        }
        SetSortText();
    };
    spec.number = [](rt::GameObject& cell, int position) {
        if (ItemIconInUpgradeItemUI* icon = cell.getComponent<ItemIconInUpgradeItemUI>()) icon->SetItemIconInfo(position);
    };
    spec.draw = [this](rt::GameObject& cell, int key, int position) { return DrawCell(cell, key, position); };
    spec.afterBuild = [this] {
        // The selected key was not met during the build, so its item is gone. Keeping the numbers
        // would leave the preview and the upgrade button tied to a cell that shows something else.
        if (nowSelectItem >= 0 && !selectionDrawn) {
            nowSelectItem = -1;
            nowSelectNum = -1;
        }
        // The chosen tab is applied again, because drawing the cells takes no account of it.
        FilterInventoryItems();
    };
    return spec;
}

// Tells whether gold, Zirl and stones all cover the next step. The stone count is passed in so
// that a full build can use one count and a single refresh the current one. Without a player the
// answer is no.
bool UpgradeItemUI::StarFor(const ItemInfo& item, int stones) const {
    const UpgradeCost cost = CostOf(&item);
    if (!cost.isPossible) return false;
    const PlayerInfo* player = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!player) return false;
    if (cost.gold.sign() > 0 && !player->CheckGold(cost.gold)) return false;
    if (cost.zirl > 0 && !player->CheckZirl(cost.zirl)) return false;
    return cost.stone <= 0 || stones >= cost.stone;
}

void UpgradeItemUI::ApplyMaterials(rt::GameObject& cell, const ItemInfo* item) {
    std::shared_ptr<rt::Material> material;
    // A special option takes precedence over a filter match. An item with neither, or no item,
    // gets a null material, which removes any effect set earlier.
    if (item && item->CheckSpecialOption() >= 0) {
        material = itemShineMat;
    } else if (const EquipmentsFilterUI* filter = gameObject().getComponent<EquipmentsFilterUI>();
               item && filter && filter->ShouldHighlightItem(*item)) {
        material = itemGlowMat;
    }
    // Frame and picture get the same material, so the effect covers the icon as a whole.
    if (rt::Image* frame = ImageAt(&cell, "GradeFrame")) frame->setMaterial(material);
    if (rt::Image* icon = ImageAt(&cell, "GradeFrame/ItemIcon")) icon->setMaterial(material);
}

// Draws the item behind a key into a cell; false means there is nothing to draw. It also finds the
// selection again after a rebuild: the key is compared, not the position, so the focus follows an
// item that sorting has moved.
bool UpgradeItemUI::DrawCell(rt::GameObject& cell, int key, int position) {
    const std::shared_ptr<ItemInfo> item = ItemOfKey(key);
    if (!item) return false;
    const int rarity = ItemRarityTables::ClampRarity(item->ThisItemRarity());
    ItemCellLook look = CellLookOf(*item, rarity, key < kInventoryKeyBase, false, SkillNameUpRule::ItemSwordOther0403Only);
    // The count text serves as the star's place. Bag items get an empty text there, even when
    // their upgrade could be paid for.
    look.countText = key < kInventoryKeyBase && StarFor(*item, buildStoneCount) ? kStar : "";
    look.lockShown = false;
    const rt::Sprite frame = rt::Art::sprite(ItemFramePath(rarity));
    ApplyCellLook(cell, look, frame);
    ApplyMaterials(cell, item.get());
    if (ItemIconInUpgradeItemUI* icon = cell.getComponent<ItemIconInUpgradeItemUI>()) icon->material = look.material;
    const bool selected = key == nowSelectItem;
    SetShown(cell.find("Focus"), selected);
    if (selected) {
        nowSelectNum = position;
        selectionDrawn = true;
    }
    return true;
}

// Refreshes the star of one worn item without a rebuild. Bag items are skipped since they carry no
// star.
void UpgradeItemUI::UpdateSingleItemIcon(int position) {
    if (position < 0 || position >= static_cast<int>(grid.iconNum.size()) ||
        position >= static_cast<int>(grid.iconObjs.size()))
        return;
    const int key = grid.iconNum[static_cast<std::size_t>(position)];
    if (key <= 0 || key >= kInventoryKeyBase) return;
    const std::shared_ptr<ItemInfo> item = ItemOfKey(key);
    rt::GameObject* cell = grid.iconObjs[static_cast<std::size_t>(position)].get();
    if (!item || !cell) return;
    // Uses the current number of stones, not buildStoneCount, which may be out of date since the
    // last build.
    const int stones = GetHaveReinforceStones();
    SetText(cell, "Text", StarFor(*item, stones) ? kStar : "");
}

// Changes tabs by hiding cells rather than rebuilding. Positions therefore stay valid, and the
// selection can belong to a hidden cell.
void UpgradeItemUI::FilterInventoryItems() {
    for (std::size_t i = 0; i < grid.iconObjs.size(); ++i) {
        rt::GameObject* cell = grid.iconObjs[i].get();
        if (!cell) continue;
        // A cell without a matching number is looked up with key -1, finds no item and is hidden.
        const std::shared_ptr<ItemInfo> item = ItemOfKey(i < grid.iconNum.size() ? grid.iconNum[i] : -1);
        SetShown(cell, item && TabAdmits(invenItemType, *item));
    }
}

// ---------------------------------------------------------------- tabs and sorting

void UpgradeItemUI::DrawTab(int n, bool selected) {
    rt::GameObject* buttons = tapMenuButtonParent.get();
    if (!buttons || n < 0 || n >= static_cast<int>(buttons->children().size())) return;
    rt::GameObject* tab = buttons->children()[static_cast<std::size_t>(n)];
    // Tab 0 is marked by its text colour, the other tabs by the colour of their icon.
    if (n == 0) {
        if (rt::Text* text = OwnOrChildText(tab, "Text")) text->setColor(selected ? invenSelectTxColor : invenUnselectTxColor);
    } else if (rt::Image* icon = ImageAt(tab, "IconNormal")) {
        icon->setColor(selected ? invenSelectIconColor : rt::Color::white());
    }
}

void UpgradeItemUI::MoveTabFocus(int n) {
    rt::GameObject* buttons = tapMenuButtonParent.get();
    rt::GameObject* focus = tabFocus.get();
    if (!buttons || !focus || n < 0 || n >= static_cast<int>(buttons->children().size())) return;
    const rt::GameObject* tab = buttons->children()[static_cast<std::size_t>(n)];
    const rt::Vec2 at = focus->transform().position();
    // Only x follows the tab; the marker keeps its own height.
    focus->transform().setPosition({tab->transform().position().x, at.y});
}

void UpgradeItemUI::SetInvenItemTypeView(int n) {
    // Choosing the current tab again does nothing, not even a sound.
    if (n == invenItemType || n < 0 || n >= kTabNum) return;
    // The old tab is drawn unselected while invenItemType still names it; after the assignment its
    // number would be lost.
    DrawTab(invenItemType, false);
    invenItemType = n;
    DrawTab(n, true);
    MoveTabFocus(n);
    FilterInventoryItems();
    PlayButtonSound();
}

void UpgradeItemUI::SyncTabFocus() {
    if (rt::GameObject* buttons = tapMenuButtonParent.get()) {
        // The tabs' positions are read right afterwards, so the layout is brought up to date
        // first; otherwise the marker could be placed from old positions.
        if (rt::RectTransform* r = rt::rectOf(*buttons)) r->forceRebuildLayout();
    }
    MoveTabFocus(invenItemType);
}

void UpgradeItemUI::ChangeInventoryItemSorting() {
    // Steps through the orders 0, 1, 2 and back to 0. The new order is saved before the rebuild,
    // and the selection survives because it is kept by key.
    invenOrderType = (std::clamp(invenOrderType, 0, kOrderTypeNum - 1) + 1) % kOrderTypeNum;
    rt::SecurePrefs::setInt(kOrderTypeKey, invenOrderType);
    SettingInventoryIconObjects();
}

// ---------------------------------------------------------------- selection

void UpgradeItemUI::TouchIcon(int position) {
    // The position indexes both the number list and the cell list, so it must lie inside each of
    // them.
    if (position < 0 || position >= static_cast<int>(grid.iconNum.size()) ||
        position >= static_cast<int>(grid.iconObjs.size()))
        return;
    if (nowSelectNum >= 0 && nowSelectNum < static_cast<int>(grid.iconObjs.size())) {
        // The old mark goes before the new one is set. In the reverse order, touching the selected
        // cell again would leave it without a mark.
        if (rt::GameObject* old = grid.iconObjs[static_cast<std::size_t>(nowSelectNum)].get()) SetShown(old->find("Focus"), false);
    }
    nowSelectNum = position;
    nowSelectItem = grid.iconNum[static_cast<std::size_t>(position)];
    if (rt::GameObject* cell = grid.iconObjs[static_cast<std::size_t>(position)].get()) SetShown(cell->find("Focus"), true);
    SetUpgradePanelInfos();
    PlayButtonSound();
}

bool UpgradeItemUI::SelectItem(const ItemInfo* item) {
    if (!item || grid.iconObjs.empty()) return false;
    for (std::size_t i = 0; i < grid.iconObjs.size() && i < grid.iconNum.size(); ++i) {
        const rt::GameObject* cell = grid.iconObjs[i].get();
        // Cells hidden by the current tab are passed over, so an item outside the tab is not
        // selected and the result is false.
        if (!cell || !cell->activeSelf()) continue;
        // Compares object identity: a copy of an item with equal values does not match.
        if (ItemOfKey(grid.iconNum[i]).get() == item) {
            TouchIcon(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- preview

void UpgradeItemUI::ClearColumn(int column) {
    const auto c = static_cast<std::size_t>(column);
    if (rt::GameObject* options = itemOptionParent[c].get()) {
        for (int i = 0; i < kOptionRowNum; ++i) SetShown(options->find("Option" + std::to_string(i)), false);
    }
    rt::GameObject* icon = itemIconParent[c].get();
    if (!icon) return;
    SetText(icon, "Text", "");
    if (rt::Image* back = icon->getComponent<rt::Image>()) back->setColor(ItemRarityTables::IconBackColor(0));
    if (rt::Image* frame = ImageAt(icon, "GradeFrame")) {
        frame->setSprite(rt::Art::sprite(ItemFramePath(0)));
        frame->setMaterial(nullptr);
    }
    if (rt::Image* picture = ImageAt(icon, "GradeFrame/ItemIcon")) picture->setMaterial(nullptr);
    SetShown(icon->find("GradeFrame/ItemIcon"), false);
    SetShown(icon->find("SkillImg"), false);
}

// Writes one item into a preview column. The selected item is passed as well, as the reference for
// the coloured differences.
void UpgradeItemUI::FillColumn(int column, const ItemInfo& item, const ItemInfo& selected) {
    const auto c = static_cast<std::size_t>(column);
    if (rt::GameObject* options = itemOptionParent[c].get()) {
        // Negative counts are treated as 0. Base options take the first rows and plus options
        // follow: with 3 base and 2 plus options, row 4 shows plus option 1 and the rows from 5 on
        // are hidden.
        const int base = std::max(0, item.itemOptionNum);
        const int total = base + std::max(0, item.plusOptionNum);
        const int special = item.CheckSpecialOption();
        const SkillManager* skills = gameObject().getComponent<SkillManager>();
        for (int i = 0; i < kOptionRowNum; ++i) {
            rt::GameObject* row = options->find("Option" + std::to_string(i));
            if (!row) continue;
            SetShown(row, i < total);
            if (i >= total) continue;
            const bool plus = i >= base;
            const Op op = plus ? item.GetPlusOption(i - base) : item.GetItemOption(i);
            const std::int64_t value = plus ? item.GetPlusOptionValue(i - base) : item.GetItemOptionValue(i);
            std::string name;
            std::string text;
            if (op == Op::Skill) {
                name = "<color=#934EE7>" + ItemInfo::GetItemOptionName(op) + "</color>";
                const std::string skill = skills ? skills->GetSkillName(static_cast<int>(value)) : std::string();
                // The skill level rises by one for every ten item levels, by integer division:
                // item level 9 gives Lv.1, 10 gives Lv.2 and 27 gives Lv.3.
                text = "<color=#934EE7>" + skill + " Lv." + std::to_string(item.GetItemLevel() / 10 + 1) + "</color>";
            } else {
                // The plus colour wins; the special colour applies only to the base row whose
                // index CheckSpecialOption returned.
                const char* colour = plus ? "<color=#FF8FB4>" : (i == special ? "<color=#FFB347>" : nullptr);
                name = ItemInfo::GetItemOptionName(op);
                text = IsAttackOrDefence(op) ? ChangeLongToShortString::GetString(value)
                                             : ItemInfo::GetItemOptionValueString(value, op);
                if (colour) {
                    name = colour + name + "</color>";
                    text = colour + text + "</color>";
                }
                // The difference to the selected item is added after the row's own colour has
                // closed. With 120 against 100 a green plus carries the difference of 20, the
                // reverse gives a red minus, and equal values add nothing. If the selected item
                // has less than 1, the full value is shown as gain.
                if (item.FirstOptionCheck(i)) {
                    const std::int64_t n = item.GetOptionComparisonValue(op);
                    const std::int64_t n0 = selected.GetOptionComparisonValue(op);
                    if (n0 < 1) text += "<color=#26C81C>(+" + ComparisonText(n, op) + ")</color>";
                    else if (n0 < n) text += "<color=#26C81C>(+" + ComparisonText(n - n0, op) + ")</color>";
                    else if (n < n0) text += "<color=#B70E0A>(-" + ComparisonText(n0 - n, op) + ")</color>";
                }
            }
            SetText(row, "Text_Name", name);
            SetText(row, "Text_Value", text);
        }
    }
    rt::GameObject* icon = itemIconParent[c].get();
    if (!icon) return;
    const int rarity = ItemRarityTables::ClampRarity(item.ThisItemRarity());
    SetText(icon, "Text", "Lv." + std::to_string(item.GetItemLevel()));
    if (rt::Image* back = icon->getComponent<rt::Image>()) back->setColor(ItemRarityTables::IconBackColor(rarity));
    if (rt::Image* frame = ImageAt(icon, "GradeFrame")) frame->setSprite(rt::Art::sprite(ItemFramePath(rarity)));
    SetShown(icon->find("GradeFrame/ItemIcon"), true);
    if (rt::Image* picture = ImageAt(icon, "GradeFrame/ItemIcon"))
        picture->setSprite(IconCacheManager::GetIcon("Images/" + item.GetItemPath()));
    ApplyMaterials(*icon, &item);
    const bool weapon = item.equipType == E::Weapon;
    SetShown(icon->find("SkillImg"), weapon);
    if (weapon) {
        std::string skill = item.GetSkillName();
        // For this one item every "Up" is cut from the skill name before it becomes a picture
        // path, so a name like AbcUp loads the picture of Abc. The search continues at the same
        // index because the text behind it has moved up.
        if (item.id() == kSwordOther0403)
            for (std::size_t at = skill.find("Up"); at != std::string::npos; at = skill.find("Up", at)) skill.erase(at, 2);
        if (rt::Image* img = ImageAt(icon, "SkillImg"))
            img->setSprite(IconCacheManager::GetIcon("Images/UI/SkillIcon/WeaponSkill/" + skill));
    }
}

// Costs are packed from bar 0 without gaps: an upgrade costing gold and stones uses bars 0 and 1,
// and the remaining bars are hidden. Nothing selected shows 0, while an item with no cost at all
// shows a dash.
void UpgradeItemUI::FillCostBars(const ItemInfo* item) {
    auto showBar = [this](int i, const char* icon, const std::string& text) {
        rt::GameObject* bar = costBars[static_cast<std::size_t>(i)].get();
        if (!bar) return;
        SetShown(bar, true);
        for (const char* kind : {"GoldIcon", "ZirlIcon", "ReinforceStoneIcon"})
            SetShown(bar->find(kind), std::string_view(kind) == icon);
        SetText(bar, "Text", text);
    };
    int filled = 0;
    if (item) {
        const UpgradeCost cost = CostOf(item);
        if (cost.gold.sign() > 0 || cost.zirl > 0 || cost.stone > 0) {
            const PlayerInfo* player = rt::findComponent<PlayerInfo>(scene(), "Player");
            auto red = [](std::string text, bool lacking) {
                // Red marks a cost that cannot be met. A missing player counts as lacking gold and
                // Zirl.
                return lacking ? "<color=#F14E4B>" + text + "</color>" : text;
            };
            if (cost.gold.sign() > 0)
                showBar(filled++, "GoldIcon",
                        red(ChangeLongToShortString::GetString(cost.gold), !player || !player->CheckGold(cost.gold)));
            if (cost.zirl > 0)
                showBar(filled++, "ZirlIcon", red(GroupThousands(cost.zirl), !player || !player->CheckZirl(cost.zirl)));
            if (cost.stone > 0)
                showBar(filled++, "ReinforceStoneIcon", red(std::to_string(cost.stone), GetHaveReinforceStones() < cost.stone));
        } else {
            showBar(filled++, "GoldIcon", "-");
        }
    } else {
        showBar(filled++, "GoldIcon", "0");
    }
    for (int i = filled; i < kCostBarNum; ++i) SetShown(costBars[static_cast<std::size_t>(i)].get(), false);
}

// Column 0 shows the selected item as it is, column 1 the same item one step further. A key
// without an item empties both columns, so this may be called after any change of selection.
void UpgradeItemUI::SetUpgradePanelInfos() {
    const std::shared_ptr<ItemInfo> item = nowSelectItem >= 0 ? ItemOfKey(nowSelectItem) : nullptr;
    if (!item) {
        ClearColumn(0);
        ClearColumn(1);
        FillCostBars(nullptr);
        return;
    }
    std::optional<ItemInfo> next;
    // The next level is a separate item and the selected one stays unchanged. At maxLevel there is
    // no next item, and column 1 remains empty.
    if (item->GetItemLevel() < ItemInfo::maxLevel) next = item->GetUpgradeThisItemInfo();
    for (int c = 0; c < 2; ++c) {
        if (rt::GameObject* content = itemOptionParent[static_cast<std::size_t>(c)].get()) {
            // Both lists go back to their start, and any movement still running is stopped so that
            // it cannot carry the new content away.
            if (rt::RectTransform* r = rt::rectOf(*content)) r->setAnchoredPosition({0.0f, 0.0f});
            if (rt::GameObject* view = content->parent())
                if (rt::ScrollRect* scroll = view->getComponent<rt::ScrollRect>()) scroll->stopMovement();
        }
        const ItemInfo* shown = c == 0 ? item.get() : (next ? &*next : nullptr);
        ClearColumn(c);
        if (shown && shown->IsEquipment()) FillColumn(c, *shown, *item);
    }
    FillCostBars(item.get());
}

void UpgradeItemUI::SetReinforceStoneNumObj() {
    const int n = GetHaveReinforceStones();
    rt::GameObject* badge = reinforceStoneNumObj.get();
    // The badge is hidden at 0 and shown from the first stone on.
    SetShown(badge, n >= 1);
    if (n >= 1) SetText(badge, "Text", StoneBadgeText(n));
}

// ---------------------------------------------------------------- the upgrade step

bool UpgradeItemUI::PayGold(PlayerInfo& player, const rt::BigInt& gold) { return player.UseGold(gold); }
bool UpgradeItemUI::PayZirl(PlayerInfo& player, int zirl) { return player.UseZirl(zirl); }
bool UpgradeItemUI::PayStones(InventoryManager& bag, int stones) {
    return bag.UseItemFromInventoryAndStorage(kReinforceStoneItem, stones);
}
bool UpgradeItemUI::ApplyStep(ItemInfo& item, int level) { return item.UpgradeThisItem(level); }
// Counterpart of PayStones: the stones come back as one newly made stack handed to the bag.
void UpgradeItemUI::ReturnStones(InventoryManager& bag, int stones) {
    ItemInfo back;
    back.SettingItem(1, kReinforceStoneItem, stones);
    bag.GetItem(back, false);
}

// Performs one upgrade step, and returns true only if the level was applied; the repeat routine
// stops on false. The order is fixed: refuse, check all costs, try the step on a copy, pay, apply,
// then save and redraw.
bool UpgradeItemUI::TryUpgradeOnce() {
    SoundEffectManager* fx = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (nowSelectItem < 0) {
        if (fx) fx->UseErrorSound();
        return false;
    }
    // The key and the shared item pointer are held locally, so the step keeps working on the same
    // item even if paying shifts the bag.
    const int key = nowSelectItem;
    const std::shared_ptr<ItemInfo> item = ItemOfKey(key);
    if (!item || item->equipType == E::None || item->equipType == E::End) {
        Toast(kTextTable, "UpgradeFail", 2);
        return false;
    }
    PlayerInfo* player = rt::findComponent<PlayerInfo>(scene(), "Player");
    InventoryManager* bag = gameObject().getComponent<InventoryManager>();
    if (!player || !bag) {
        rt::Log::warning("[Upgrade] no player or bag to pay with; the step is refused");
        Toast(kTextTable, "UpgradeImppossible", 2);
        return false;
    }
    const int level = item->GetItemLevel();
    // Stones are asked for only inside this band. The flag also decides later whether the bag key
    // has to be found again.
    const bool band = InReinforceStoneBand(level);
    const int highLevel = ItemInfo::ReadHighLevel();
    if (!LevelCeilingAllows(level, item->ThisItemRarity(), highLevel)) {
        const StageManager::Tower reference = UpgradeReferencePosition(highLevel);
        // The clamp keeps the sum from overflowing. A high level of 150 with an allowance of 10
        // gives 160, below 199, so the message names a tower; 189 with 10 reaches 199 and reports
        // the maximum.
        if (std::clamp(highLevel, 0, 1000000) + UpgradeAllowance(reference.difficult, item->ThisItemRarity()) < 199) {
            const StageManager* stage = gameObject().getComponent<StageManager>();
            const std::string tower =
                stage ? stage->TowerFullName(reference.type, reference.floor, reference.difficult, 0) : std::string();
            Toast(kTextTable, "UpgradePossibleTower", 2, tower);
        } else {
            Toast(kTextTable, "UpgradeMax", 2);
        }
        return false;
    }

    // Every check runs before anything is paid.
    const UpgradeCost cost = CostOf(item.get());
    // A cost marked as not possible becomes zero in all three parts. It then passes the checks for
    // funds and is refused by the test for gold below.
    const rt::BigInt gold = cost.isPossible ? cost.gold : rt::BigInt{0};
    const int zirl = cost.isPossible ? std::max(0, cost.zirl) : 0;
    const int stones = cost.isPossible && band ? std::max(0, cost.stone) : 0;
    if (!player->CheckGold(gold)) {
        Toast(kInventoryTable, "NotEnoughGold", 2);
        return false;
    }
    if (!player->CheckZirl(zirl)) {
        Toast(kInventoryTable, "NotEnoughGem", 2);
        return false;
    }
    if (band && GetHaveReinforceStones() < stones) {
        Toast(kInventoryTable, "NotEnoughMaterial", 2);
        return false;
    }
    // Gold is required for a step, so a cost made up of Zirl or stones alone is refused here,
    // before anything is paid.
    if (gold.sign() <= 0) {
        Toast(kTextTable, "UpgradeImppossible", 2);
        return false;
    }
    // The item's own rule, tried on a copy: a step it would refuse costs nothing.
    if (ItemInfo probe = *item; !probe.UpgradeThisItem(level)) {
        Toast(kTextTable, "UpgradeFail", 2);
        return false;
    }

    // An inventory item's place among the bag's equipment: paying stones can empty stacks before it.
    int ordinal = -1;
    // Worn items keep their slot key and leave the ordinal at -1; only bag items can move.
    if (key >= kInventoryKeyBase) {
        ordinal = 0;
        for (int i = 0; i < key - kInventoryKeyBase; ++i) {
            const InventoryManager::Entry e = bag->GetItemInfo(i);
            if (e && e->IsEquipment()) ++ordinal;
        }
    }

    bool goldPaid = false;
    bool zirlPaid = false;
    bool stonesPaid = false;
    // Undoes the payments made so far. The flags are captured by reference and set only after
    // their payment succeeded, so a refusal at any point returns exactly what was taken.
    auto giveBack = [&](const char* what) {
        if (goldPaid) player->RefundGolds(gold);
        if (zirlPaid) player->GetZirls(zirl);
        if (stonesPaid) ReturnStones(*bag, stones);
        rt::Log::warning(std::string("[Upgrade] ") + what + " of item " + std::to_string(item->id()) + " at level " +
                         std::to_string(level) + " was refused after the checks; what was paid is given back");
    };
    if (!PayGold(*player, gold)) {
        giveBack("the gold payment");
        Toast(kTextTable, "UpgradeImppossible", 2);
        return false;
    }
    goldPaid = true;
    if (zirl != 0) {
        if (!PayZirl(*player, zirl)) {
            giveBack("the Zirl payment");
            Toast(kTextTable, "UpgradeImppossible", 2);
            return false;
        }
        zirlPaid = true;
    }
    if (band && stones > 0) {
        if (!PayStones(*bag, stones)) {
            giveBack("the stone payment");
            Toast(kTextTable, "UpgradeImppossible", 2);
            return false;
        }
        stonesPaid = true;
    }
    // The level comes last, after all payments. If it is refused, everything paid is returned and
    // the selected item's panel stays open for another try.
    if (!ApplyStep(*item, level)) {
        giveBack("the level step");
        Toast(kTextTable, "UpgradeFail", 2);
        return false;
    }

    Toast(kTextTable, "UpgradeOk", 1);
    // A worn item changes the player's options and skill levels, so these are refreshed along with
    // saving the equipment. A bag item only needs the bag saved.
    if (key < kInventoryKeyBase) {
        if (EquipmentManager* equipment = gameObject().getComponent<EquipmentManager>()) {
            equipment->SaveEquipment(false);
            equipment->CheckAndSetOptions(item.get(), Op::Number);
        }
        if (SkillManager* skills = gameObject().getComponent<SkillManager>()) skills->AllResetSkillLevels();
    } else {
        bag->SaveInventory(false);
        // Only stones can empty a stack, so the key is searched again only in the band. With
        // stones, sword, helmet, the helmet has index 2 and ordinal 1; if the stones' entry
        // disappears, counting equipment finds ordinal 1 at index 1.
        if (band) {
            int seen = 0;
            for (int i = 0; i < bag->GetCurInvenNum(); ++i) {
                const InventoryManager::Entry e = bag->GetItemInfo(i);
                if (!e || !e->IsEquipment()) continue;
                if (seen++ == ordinal) {
                    nowSelectItem = kInventoryKeyBase + i;
                    break;
                }
            }
        }
    }
    // Needs the corrected key, as DrawCell sets the focus by it. With the old key the focus, the
    // preview and the next repeated step could turn to another item.
    SettingInventoryIconObjects();
    SetUpgradePanelInfos();
    if (band) SetReinforceStoneNumObj();
    SetStatusTexts();
    if (fx) fx->UseUpgradeWeaponSound();
    NpcChatterSignals::UpgradeCompleted(item->ThisItemRarity());
    return true;
}

// ---------------------------------------------------------------- hold to repeat

double UpgradeItemUI::RealNow() const { return realClock ? realClock() : rt::Time::realtimeAsDouble(); }

// Waits in real time, because the open panel holds the time scale at 0. Both the due time and the
// test use RealNow, so a clock set in realClock governs the whole wait.
rt::Routine UpgradeItemUI::WaitReal(double seconds) {
    const double due = RealNow() + seconds;
    // A small margin keeps a wait of exactly the interval from slipping a frame on rounding.
    co_await rt::WaitUntil([this, due] { return RealNow() + 1e-6 >= due; });
}

// Runs while the button is held: one step at once, a pause of 0.6 seconds, then further steps at
// shrinking intervals. The first refused step ends it, so its message appears once and not over
// and over.
rt::Routine UpgradeItemUI::ContinuousUpgrade() {
    isUpgrading = true;
    if (!TryUpgradeOnce()) {
        isUpgrading = false;
        co_return;
    }
    co_await WaitReal(0.6);
    int intervalMs = 500;
    constexpr int kMinimumMs = 100;
    constexpr int kDecrementMs = 50;
    while (isUpgrading) {
        if (!TryUpgradeOnce()) {
            isUpgrading = false;
            co_return;
        }
        // Shortened before each wait, so the first repeat is followed by 450 ms, the next by 400.
        // After the eighth repeat the interval is 500 - 8 * 50 = 100 and stays there.
        intervalMs = std::max(kMinimumMs, intervalMs - kDecrementMs);
        co_await WaitReal(intervalMs / 1000.0);
    }
}

void UpgradeItemUI::OnUpgradeButtonDown() {
    // Any earlier run is stopped first, so two presses without a release between them cannot
    // upgrade in parallel.
    stopRoutine(kRoutineName);
    startRoutine(kRoutineName, ContinuousUpgrade());
}

void UpgradeItemUI::OnUpgradeButtonUp() {
    // Drops the routine together with a wait in progress, so no further step follows the release.
    stopRoutine(kRoutineName);
    isUpgrading = false;
}

}  // namespace game
