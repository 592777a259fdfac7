// The stage shop's fill of the shared item detail popup and its price line. The fill is the
// inventory tab's, with the shop's differences laid over it: the trade button, the count
// chooser, the lock icon and grade badge only for the player's own entries, no jewel shortcuts,
// and the shop's own compare button on the second half.
#include <algorithm>
#include <string>

#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "player/change_long_to_short_string.h"
#include "player/player_info.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/shop_lookups.h"
#include "shops/shop_ui.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

using ShopLookups::SetShown;

using Slot = EquipmentManager::EquipmentSlot;
using Type = ItemInfo::EquipmentType;

// The minus/plus pairs of the different shops and the storage, all children of the one shared
// popup. The fill hides all eight before it shows the pair named by DetailButtons(), so a pair
// left on by another screen cannot stay visible.
constexpr const char* kCountButtons[] = {"MinusBt",        "PlusBt",        "MinusBtDark", "PlusBtDark",
                                         "MinusBtStorage", "PlusBtStorage", "MinusBtEvent", "PlusBtEvent"};
// Switched off on every fill of the first half. The list also holds trade buttons that
// DetailButtons() can name, such as "SellItem", so the shop's own button has to be shown after
// this list is hidden.
constexpr const char* kHiddenMenuButtons[] = {"QuickItem", "DropItem", "SellItem", "SellItemDarkShop", "StorageItem",
                                              "SellItemEventShop"};
constexpr const char* kChangeButtons[] = {"ChangeItemBt", "ChangeItemBtWithShop", "ChangeItemBtWithDarkShop",
                                          "ChangeItemBtWithEventShop"};

// Accepts a null root and a path that leads to no text, so callers can pass the result of a failed
// find straight in.
void SetTextAt(rt::GameObject* root, std::string_view path, std::string_view text) {
    if (!root) return;
    if (rt::Text* t = rt::findComponent<rt::Text>(*root, path)) t->setText(text);
}

// Only changes whether the button reacts; whether it is visible is SetShown's business.
void SetUsable(rt::GameObject* go, bool on) {
    if (!go) return;
    if (rt::Button* bt = go->getComponent<rt::Button>()) bt->setInteractable(on);
}

std::string Text(const char* table, const char* key) { return LocalizationManager::GetLocalizedString(table, key); }

// Searches again from the place of the last erase, so adjacent pairs go too: "FireUpUp" loses the
// "Up" at 4, finds the next one again at 4 and ends as "Fire". The match is case-sensitive.
std::string WithoutUp(std::string name) {
    for (std::size_t at = name.find("Up"); at != std::string::npos; at = name.find("Up", at)) name.erase(at, 2);
    return name;
}

// The two types with more than one slot to compare against, which are the ones
// ClickChangeOtherEquipItem can cycle through.
bool IsWeaponOrRing(const ItemInfo& item) { return item.equipType == Type::Weapon || item.equipType == Type::Ring; }

}  // namespace

// The popup is inactive while closed, so the search has to cover inactive objects. It is looked up
// on every call and can be null.
rt::GameObject* ShopUI::DetailPopupObj() const { return scene().findIncludingInactive(InventoryUI::kDetailPopupPath); }

// ---------------------------------------------------------------- the selected entry

ItemInfo* ShopUI::GetSelectItemInfo() const {
    // The returned pointer is borrowed from the list's shared entry. Do not keep it across a trade
    // or anything else that may drop the entry.
    if (nowSelectType != 0) {
        const InventoryManager* bag = Bag();
        return bag ? bag->GetItemInfo(nowSelectItem).get() : nullptr;
    }
    // The range check also covers -1, the value nowSelectItem starts with.
    const std::vector<Entry>& shown = ShownList();
    if (nowSelectItem < 0 || nowSelectItem >= static_cast<int>(shown.size())) return nullptr;
    return shown[static_cast<std::size_t>(nowSelectItem)].get();
}

// The side comes from the caller, not from nowSelectType. The slot is reset to None first, so a
// missing entry or one that cannot be worn leaves no slot, and SubDetailItemInfoSet then hides the
// second half. Weapons and rings start at their first slot.
void ShopUI::SetEquipmentSlot(int side) {
    const ItemInfo* entry = nullptr;
    if (side == 1) {
        const InventoryManager* bag = Bag();
        entry = bag ? bag->GetItemInfo(nowSelectItem).get() : nullptr;
    } else {
        const std::vector<Entry>& shown = ShownList();
        if (nowSelectItem >= 0 && nowSelectItem < static_cast<int>(shown.size()))
            entry = shown[static_cast<std::size_t>(nowSelectItem)].get();
    }
    equipSlot = Slot::None;
    if (!entry) return;
    switch (entry->equipType) {
        case Type::Weapon: equipSlot = Slot::Weapon0; break;
        case Type::Armor: equipSlot = Slot::Armor; break;
        case Type::Head: equipSlot = Slot::Head; break;
        case Type::Shoes: equipSlot = Slot::Shoes; break;
        case Type::Ring: equipSlot = Slot::Ring0; break;
        case Type::Necklace: equipSlot = Slot::Necklace; break;
        case Type::Earring: equipSlot = Slot::Earring; break;
        default: break;
    }
}

// ---------------------------------------------------------------- the fill

int ShopUI::AffordableCount(int count, const ShopPrice& unit, const rt::BigInt& gold, std::int64_t zirl) {
    // A count of 5 at 100 gold each with 250 gold gives 250 / 100 = 2. The division runs only when
    // the gold does not exceed the price of the whole count, so the quotient is at most count and
    // fits an int.
    int byGold = count;
    if (unit.gold > rt::BigInt(0)) {
        if (!(gold > unit.gold * rt::BigInt(count))) byGold = static_cast<int>((gold / unit.gold).toInt64Saturated());
        // At least 1 even when the player cannot pay for a single unit, so the chooser does not
        // open at 0.
        byGold = std::max(1, byGold);
    }
    int byZirl = count;
    // With 7 Zirl at 3 each and a count of 5 this gives 2; with 2 Zirl the quotient 0 is raised to
    // 1. The upper bound is kept at 1 or more because std::clamp needs its low bound not to exceed
    // the high one.
    if (unit.zirl > 0) byZirl = static_cast<int>(std::clamp<std::int64_t>(zirl / unit.zirl, 1, count < 1 ? 1 : count));
    const int least = std::min(byGold, byZirl);
    // The floors of 1 can lie above a count of 0; the count itself is returned then.
    return least < count ? least : count;
}

// The plus button is limited by the units the entry holds, not by what the player can pay: with 5
// units and 2 chosen both buttons work, at 5 only minus does.
void ShopUI::ShowChosenCount(const ItemInfo& entry) {
    rt::GameObject* popup = DetailPopupObj();
    rt::GameObject* panel = popup ? popup->find("Popup") : nullptr;
    if (!panel) return;
    SetTextAt(panel, "ItemBox/NumberArea/Text", std::to_string(selectOneItemNum));
    const DetailButtonNames names = DetailButtons();
    SetUsable(panel->find(names.minus), selectOneItemNum > 1);
    SetUsable(panel->find(names.plus), selectOneItemNum < EntryUnits(entry));
}

// Lets the inventory screen fill the half first and then corrects the widgets for the shop, so the
// adjustments must stay after that call. The first half also resets selectOneItemNum, so each
// refill discards a count the player had chosen.
void ShopUI::SetDetailItemInfo(int popupType, const ItemInfo* entry, bool invenItem) {
    InventoryUI* inventory = Inventory();
    if (!inventory) return;
    if (!entry) {
        inventory->SetDetailItemInfo(popupType, nullptr, invenItem);
        itemDetailPopupOn = false;
        return;
    }
    const int p = popupType == 1 ? 1 : 0;
    rt::GameObject* popup = DetailPopupObj();
    rt::GameObject* panel = popup ? popup->find(p == 0 ? "Popup" : "Popup_Second") : nullptr;
    rt::GameObject* notify = panel ? panel->find("ItemGrade/Notify") : nullptr;
    // Remembered across the shared fill and put back afterwards, so that the fill cannot change
    // the mark's visibility from here.
    const bool notifyBefore = notify && notify->activeSelf();

    // The comparison of the first half is against the worn item of the shop's compared slot.
    inventory->SetEquipSlotInfoWithShopUI(equipSlot);
    inventory->SetDetailItemInfo(p, entry, invenItem);
    if (!panel) return;
    SetShown(notify, notifyBefore);

    const bool equipment = entry->IsEquipment();
    const DetailButtonNames names = DetailButtons();
    if (p == 0) {
        const bool own = nowSelectType == 1;
        SetShown(panel->find("LockBt"), own);
        if (equipment && !own) SetShown(panel->find("ItemGrade"), false);
        if (rt::GameObject* jewels = panel->find("JewelContents"))
            for (rt::GameObject* jewel : jewels->children()) SetShown(jewel, false);

        rt::GameObject* menu = panel->find("MenuButtons");
        rt::GameObject* trade = menu ? menu->find(names.trade) : nullptr;
        for (const char* name : kHiddenMenuButtons) SetShown(menu ? menu->find(name) : nullptr, false);
        // Hidden only when the entry is the player's own, the shop hides refused trades and it
        // refuses this entry. DetailButtons() of the stage shop sets hideRefusedTrade to false, so
        // its button always shows.
        SetShown(trade, !(own && names.hideRefusedTrade && RefusesToBuy(*entry)));
        rt::GameObject* use = menu ? menu->find("UseItem") : nullptr;
        if (own) {
            const bool usable = entry->itemType == ItemInfo::ItemType::UsingItem;
            // One button serves both actions, labelled "Use" or "Equip"; an own entry that is
            // neither usable nor equipment gets none.
            SetShown(use, usable || equipment);
            if (usable) SetTextAt(use, "Text", Text(kInventoryTable, "Use"));
            else if (equipment) SetTextAt(use, "Text", Text(kInventoryTable, "Equip"));
            SetTextAt(trade, "Text", Text(kTextTable, "Sell"));
        } else {
            SetShown(use, false);
            SetTextAt(trade, "Text", Text(kTextTable, "Buy"));
        }

        for (const char* name : kCountButtons) SetShown(panel->find(name), false);
        if (equipment) {
            selectOneItemNum = 1;
        } else {
            const int count = InventoryManager::GetEntryCount(*entry);
            // An own stack opens with all its units chosen for sale. A merchant's stack is lowered
            // below to what the player can pay, at the price of one unit; BuyPriceOfShown picks
            // the resale price when the buy-back list is shown.
            selectOneItemNum = count;
            const PlayerInfo* player = Player();
            if (!own && player)
                selectOneItemNum = AffordableCount(count, BuyPriceOfShown(*entry, 1), player->GetHaveGolds(),
                                                   player->GetHaveZirls());
            SetShown(panel->find(names.minus), true);
            SetShown(panel->find(names.plus), true);
            ShowChosenCount(*entry);
        }
        // Has to follow the choice of selectOneItemNum, because the price line is computed for
        // that many units.
        SetCostTxDetailInfoMenu(*entry);
    } else {
        for (const char* name : kChangeButtons) SetShown(panel->find(name), false);
        // The compare button makes sense only where another slot can be chosen; all shops'
        // variants were hidden just above.
        SetShown(panel->find(names.change), IsWeaponOrRing(*entry));
        SetShown(panel->find("LockBt"), true);
    }

    // The weapon skill picture drops every "Up" of the skill's name, for every weapon.
    if (entry->equipType == Type::Weapon) {
        const std::int64_t skill = entry->GetItemOptionValue(ItemInfo::ItemOption::Skill);
        rt::GameObject* box = panel->find("SkillIcon/SkillImg");
        rt::Image* picture = box ? box->getComponent<rt::Image>() : nullptr;
        // The option value is 64 bits wide and is capped before it is narrowed: 4294967297 would
        // otherwise wrap to 1 and pass for skill 1, while the cap turns it into 1048576.
        if (picture && skill >= 1 && SkillManager::IsSkill(static_cast<int>(std::min<std::int64_t>(skill, 1 << 20))))
            picture->setSprite(IconCacheManager::GetIcon(InventoryUI::kWeaponSkillIconRoot + WithoutUp(entry->GetSkillName())));
    }
}

void ShopUI::SetCostTxDetailInfoMenu(const ItemInfo& entry) {
    const int n = selectOneItemNum;
    if (entry.GetCostGold(n) < 0) return;  // the reload ticket has no price line
    // Selling and buying back share the resale price; only goods from the stock use the stock
    // price.
    const bool resale = nowSelectType == 1 || nowShopType == 1;
    const ShopPrice price = resale ? ResalePrice(entry, n) : StockPrice(entry, n);
    rt::GameObject* popup = DetailPopupObj();
    rt::GameObject* trade = popup ? popup->find(std::string("Popup/MenuButtons/") + DetailButtons().trade) : nullptr;
    if (!trade) return;
    rt::GameObject* bar0 = trade->find("CostBar0");
    rt::GameObject* bar1 = trade->find("CostBar1");
    const bool gold = price.gold > rt::BigInt(0);
    // Both currencies take two bars, gold in the first and Zirl in the second. A single currency
    // uses the first bar alone. Each branch sets both icons and the second bar's visibility, since
    // the widgets keep their state from the entry shown before.
    if (gold && price.zirl > 0) {
        SetTextAt(bar0, "Text", ChangeLongToShortString::GetString(price.gold));
        SetShown(bar0 ? bar0->find("GoldIcon") : nullptr, true);
        SetShown(bar0 ? bar0->find("ZirlIcon") : nullptr, false);
        SetShown(bar1, true);
        SetTextAt(bar1, "Text", rt::Format::number(price.zirl, "N0"));
    } else if (price.zirl < 1) {
        // Also reached when both prices are 0, which then reads as 0 gold.
        SetTextAt(bar0, "Text", ChangeLongToShortString::GetString(price.gold));
        SetShown(bar0 ? bar0->find("GoldIcon") : nullptr, true);
        SetShown(bar0 ? bar0->find("ZirlIcon") : nullptr, false);
        SetShown(bar1, false);
    } else {
        // Zirl alone moves into the first bar, so the icons swap there.
        SetTextAt(bar0, "Text", rt::Format::number(price.zirl, "N0"));
        SetShown(bar0 ? bar0->find("GoldIcon") : nullptr, false);
        SetShown(bar0 ? bar0->find("ZirlIcon") : nullptr, true);
        SetShown(bar1, false);
    }
}

// ---------------------------------------------------------------- the second half

void ShopUI::SubDetailItemInfoSet() {
    rt::GameObject* popup = DetailPopupObj();
    rt::GameObject* second = popup ? popup->find("Popup_Second") : nullptr;
    const EquipmentManager* equipment = Equipment();
    // Null when no slot is compared or nothing is worn in it; the second half is then hidden
    // rather than left with an old item.
    const ItemInfo* worn = equipSlot != Slot::None && equipment ? equipment->GetItemInfoWithEquipSlot(equipSlot) : nullptr;
    if (!worn) {
        SetShown(second, false);
        return;
    }
    SetDetailItemInfo(1, worn, true);
    SetShown(second, true);
    if (InventoryUI* inventory = Inventory()) inventory->SetEquipmentSlot(worn);
}

void ShopUI::ClickChangeOtherEquipItem() {
    const EquipmentManager* equipment = Equipment();
    Slot next = Slot::None;
    // Weapons cycle 0, 1, 0, or 0, 1, 2, 0 once weaponNum is at least 3; rings alternate between
    // their two slots. Other types have no next slot, and their compare button is hidden below.
    switch (equipSlot) {
        case Slot::Weapon0: next = Slot::Weapon1; break;
        case Slot::Weapon1: next = equipment && equipment->weaponNum >= 3 ? Slot::Weapon2 : Slot::Weapon0; break;
        case Slot::Weapon2: next = Slot::Weapon0; break;
        case Slot::Ring0: next = Slot::Ring1; break;
        case Slot::Ring1: next = Slot::Ring0; break;
        default: break;
    }
    if (next == Slot::None) {
        rt::GameObject* popup = DetailPopupObj();
        SetShown(popup ? popup->find(std::string("Popup_Second/") + DetailButtons().change) : nullptr, false);
        return;
    }
    equipSlot = next;
    if (!equipment || !equipment->GetItemInfoWithEquipSlot(next)) return;
    // Both halves are refilled, since the first half's comparison depends on the slot too.
    SetDetailItemInfo(0, GetSelectItemInfo(), true);
    SubDetailItemInfoSet();
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
    if (InventoryUI* inventory = Inventory()) inventory->SetEquipSlotInfoWithShopUI(next);
}

void ShopUI::CancelItemDetailPopup() {
    itemDetailPopupOn = false;
    rt::GameObject* popup = DetailPopupObj();
    SetShown(popup, false);
    // Switched off on its own as well: hiding the parent leaves a child's own active flag set, and
    // the next opening would show the old comparison.
    SetShown(popup ? popup->find("Popup_Second") : nullptr, false);
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
}

// ---------------------------------------------------------------- equip or use

void ShopUI::EquipThisItem() {
    InventoryManager* bag = Bag();
    if (nowSelectType == 0 || !bag) return;
    // A shared copy, not a reference, keeps the record alive while using or wearing it may take it
    // out of the bag; the code below still reads it.
    const Entry entry = bag->GetItemInfo(nowSelectItem);
    if (!entry) return;
    SoundEffectManager* sounds = Sounds();
    InventoryUI* inventory = Inventory();
    const int id = entry->id();

    if (entry->itemType == ItemInfo::ItemType::UsingItem) {
        // Refused before UseInventoryItem is called, so no potion is used up.
        if (id == static_cast<int>(ItemInfo::Item::ResurrectionPotion)) {
            Toast(kInventoryTable, "ImpossibleUse", 2, entry->GetItemName());
            return;
        }
        if (!bag->UseInventoryItem(entry)) {
            if (sounds) sounds->UseErrorSound();
            return;
        }
        // A used ticket opens its portal in the room: the paused shop must not stay open over it.
        if (ItemInfo::IsOtherWorldTicket(id)) {
            CancelItemDetailPopup();
            SetShopPanel(false);
            return;
        }
        // Both tests are needed, as the last unit may take the record out of the bag or leave it
        // with a count of 0. From 3 units the popup goes on with 2; from 1 it shows 0 and closes.
        const bool left = bag->GetItemInfoIndex(entry.get()) >= 0 && InventoryManager::GetEntryCount(*entry) > 0;
        if (rt::GameObject* popup = DetailPopupObj())
            SetTextAt(popup, "Popup/ItemBox/NumberArea/Text", std::to_string(left ? InventoryManager::GetEntryCount(*entry) : 0));
        if (left) SetDetailItemInfo(0, entry.get(), true);
        else CancelItemDetailPopup();
        SettingInventoryIconObjects();
        // The range test relies on the order of the enum from MoveSpeedPotion to GoldPotion;
        // DropPotion is tested apart from it. Inserting an item between those two makes it count
        // as a buff potion.
        const bool buffPotion = (id >= static_cast<int>(ItemInfo::Item::MoveSpeedPotion) && id <= static_cast<int>(ItemInfo::Item::GoldPotion)) ||
                                id == static_cast<int>(ItemInfo::Item::DropPotion);
        // With none left the popup was already closed above; testing `left` avoids a second close
        // and its second button sound.
        if (buffPotion && left) CancelItemDetailPopup();
        if (inventory) inventory->CheckAndSetQuickItemNum(id);
        if (sounds) {
            if (ItemInfo::IsPotionType(id) < 2) sounds->UsePotionSound();
            else sounds->UseSpecialPotionSound();
        }
        return;
    }
    if (!entry->IsEquipment() || equipSlot == Slot::None) return;
    EquipmentManager* equipment = Equipment();
    if (!equipment) return;
    if (entry->equipType == Type::Ring) {
        // A free ring slot takes precedence over the compared one: comparing with a worn Ring0
        // while Ring1 is free puts the ring in Ring1. With no free slot the compared slot stays
        // the target.
        const Slot free = equipment->GetEquipPossibleSlot(Type::Ring);
        if (free != Slot::None) equipSlot = free;
    }
    // On failure the popup stays open and nothing is redrawn.
    if (!equipment->EquipItem(equipSlot, entry)) return;
    CancelItemDetailPopup();
    SettingInventoryIconObjects();
    if (inventory) inventory->SetUpdateBecauseShopEquip(equipSlot);
    // Only a change of the first weapon slot updates the player's model from here.
    if (equipSlot == Slot::Weapon0) equipment->ChangePlayerModelWeapon(0, false);
    if (sounds) sounds->UseEquipSound();
}

}  // namespace game
