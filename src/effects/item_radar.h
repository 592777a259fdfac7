// The pick-up radar: a trigger component on the child "ItemRadar" of "Player". Its collider
// moves with the player and overlaps the dropped items (colliders tagged "Item" with a
// DropItemInfo); it keeps up to 20 of them, nearest first, so that the pick-up key takes the
// nearest one (GetItemTfInRadar(0)).
//
// Entries enter and leave with the trigger contacts; every 0.1 s of game time the entries whose
// object is gone or whose record is empty are dropped and the rest are measured and sorted by
// distance. With 20 entries listed, a newcomer nearer than the farthest entry takes its place.
//
// Whether an item is in reach goes to the HUD (CharControlUI::SettingGetItemBt on "GameManager")
// each time it changes: its pick-up button, or the attack button's pick-up action.
//
// Still partial: only the listing and the reach report exist, without automatic pick-up
// (autoGetDropItem is off): the automatic pick-up and its retries, the item label, the automatic
// sale on entry, the smart-pickup rarity filter and the slime dungeon's time pick-ups are not
// built yet.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class Collider2D;
class GameObject;
}  // namespace rt

namespace game {

class CharControlUI;
class DropItemInfo;

class ItemRadar : public rt::Component {
public:
    struct ItemDistInfo {
        rt::Ref<rt::GameObject> tf;     // the object of the item's collider
        rt::Ref<DropItemInfo> info;     // the drop carrying the item's record
        float dist = kEmptyDist;        // distance to the player at the last check
    };

    static constexpr float kEmptyDist = 100000000.0f;
    static constexpr float kCheckInterval = 0.1f;
    // The reach of the player's pick-up radar (radius of its trigger circle, world units).
    static constexpr float kRadius = 1.5f;

    // The object of entry n when it still exists and its record holds an item; otherwise that
    // entry is removed (the later ones move up) and none is returned. None outside the entries.
    rt::GameObject* GetItemTfInRadar(int n);
    int GetNowItemNumInRadar() const { return nowItemNumInRadar; }

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerExit2D(rt::Collider2D& other) override;

    // The player, whose position is measured (set when the body is built).
    rt::Ref<rt::GameObject> playerTf;
    std::vector<ItemDistInfo> itemInRadars;
    int maxItemNumInRadar = 20;
    int nowItemNumInRadar = 0;
    bool autoGetDropItem = false;
    rt::Ref<CharControlUI> charControlUI;

private:
    // Tells the HUD when the list turns empty or not empty.
    void ReportReach();
    bool reportedInReach = false;
    rt::Routine CheckLoopRoutine();
    // Drops vanished or emptied entries, measures the others and sorts them nearest first.
    void CheckItems();
    void RemoveEntryAt(int i);
    float DistanceTo(const rt::GameObject& obj) const;
};

}  // namespace game
