// The pick-up radar: a trigger component on the child "ItemRadar" of "Player". Its collider
// moves with the player and overlaps the dropped items (colliders tagged "Item" with a
// DropItemInfo) and the slime dungeon's time pick-ups (tagged "PlusTime"). It keeps up to 20
// items; the pick-up action (CharController::GetItemFunc, through CharControlUI::ClickGetItemBt)
// always takes entry 0 (GetItemTfInRadar(0)).
//
// An item entering reach, in this order:
// - equipment of a rarity automatic selling covers (AutoSellRatingUI::GetAutoSellRating) that
//   was dropped as loot by id is sold at once (InventoryManager::QuickSellEquipmentItem, the
//   gold sound), with or without automatic pick-up and whatever room the bag has; a side-dungeon
//   reward adds to the slime run's earned items first. A record handed to the ground as a copy
//   (the bag's drop, an item that did not fit) is never sold this way: the player chose to put
//   it down;
// - equipment of rarity 0 to 3 whose pick-up rarity flag (EnvironmentSet::smartDropOfRarity) is
//   0 is not listed: neither the button nor the automatic pick-up can take it;
// - without automatic pick-up it is appended (with 20 listed it replaces the last entry only when
//   nearer); the list is measured and sorted nearest first every 0.1 s of game time, and the item
//   plate (WorldVIewUI) names the front item: its name, and for a stack of more than one
//   " (count)";
// - with automatic pick-up (EnvironmentSet::smartDrop, read by ChangeSmartDrop before the first
//   frame) it goes in front (newest first, never sorted) and the pick-up is pressed at once
//   unless the front item is a chest (item 12999), which is never taken automatically but gets
//   the button and its plate. Every eighth check (0.8 s) the pick-up is pressed again, so an item
//   the full bag refused is retried.
// Every check drops the entries whose object is gone or whose record is empty.
//
// Whether there is something for the pick-up button goes to the HUD (CharControlUI::
// SettingGetItemBt on "GameManager") each time it changes: an entry is listed (with automatic
// pick-up: a chest is listed). When the list empties the item plate fades out.
//
// A time pick-up entering reach hands its seconds to the running slime dungeon
// (SlimeMonsterRegenSystem::ValidateAndAddTime on "SlimeRegenManager(Clone)"): consumed when
// accepted, made available again when refused.
#pragma once

#include <vector>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class Collider2D;
class GameObject;
}  // namespace rt

namespace game {

class AutoSellRatingUI;
class CharControlUI;
class DropItemInfo;
class InventoryManager;
class SoundEffectManager;
class WorldVIewUI;

class ItemRadar : public rt::Component {
public:
    struct ItemDistInfo {
        rt::Ref<rt::GameObject> tf;     // the object of the item's collider
        rt::Ref<DropItemInfo> info;     // the drop carrying the item's record
        float dist = kEmptyDist;        // distance to the player at the last check
    };

    static constexpr float kEmptyDist = 100000000.0f;
    static constexpr float kCheckInterval = 0.1f;
    // Checks between two automatic pick-up presses (0.8 s).
    static constexpr int kAutoRetryChecks = 8;
    // The reach of the player's pick-up radar (radius of its trigger circle, world units).
    static constexpr float kRadius = 1.5f;

    // autoGetDropItem becomes EnvironmentSet::smartDrop(); before the first frame and after a
    // settings screen changes that setting.
    void ChangeSmartDrop();
    // The object of entry n when it still exists and its record holds an item; otherwise that
    // entry is removed (the later ones move up) and none is returned. None outside the entries.
    rt::GameObject* GetItemTfInRadar(int n);
    int GetNowItemNumInRadar() const { return nowItemNumInRadar; }
    // The plate's text for an item: equipment its name; a stack of more than one its name,
    // " (", its count and ")".
    static std::string PlateText(const ItemInfo& item);

    void awake() override;
    void start() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerExit2D(rt::Collider2D& other) override;

    // The player, whose position is measured (set when the body is built).
    rt::Ref<rt::GameObject> playerTf;
    std::vector<ItemDistInfo> itemInRadars;
    int maxItemNumInRadar = 20;
    int nowItemNumInRadar = 0;
    rt::Ref<CharControlUI> charControlUI;
    rt::Ref<AutoSellRatingUI> autoSellRatingUI;
    rt::Ref<InventoryManager> inventoryManager;
    rt::Ref<WorldVIewUI> worldVIewUI;
    rt::Ref<SoundEffectManager> soundEffectManager;
    bool autoGetDropItem = true;
    int autoTimeChkCnt = 0;  // 0 to kAutoRetryChecks - 1
    // The record of the item that entered last.
    ItemInfo tempInfo;

private:
    // Tells the HUD when there comes to be something, or nothing, for the pick-up button.
    void ReportReach();
    bool reportedInReach = false;
    rt::Routine CheckLoopRoutine();
    void CheckItems();
    // Sells a covered piece of loot on entry; true when it was sold.
    bool TrySellOnEntry(DropItemInfo& drop);
    void EnterItem(rt::GameObject& obj, DropItemInfo& drop);
    void EnterTimePickup(rt::GameObject& obj);
    void RemoveEntryAt(int i);
    void PressPickUp();
    bool FrontIsChest() const;
    bool AnyChestListed() const;
    float DistanceTo(const rt::GameObject& obj) const;
    void ShowPlate(const rt::GameObject& obj, const ItemInfo& item);
    WorldVIewUI* Plates();
};

}  // namespace game
