// An item lying on the floor of a room: one pooled object tagged "Item" with a trigger collider,
// this component with the item's record, an animator whose trigger "replay" plays the landing
// again, and the child "Pivot" with the item's picture "Img" (and, when present, "Shadow").
// EffectManager makes and reuses these objects, from a record or (for loot) from an item id and
// a level clamped into the drop item levels; the pick-up radar, the pick-up key and the magnet
// pet take them up again.
//
// A drop can be picked up once its pick-up delay has run out: its collider is off until then,
// so the radar cannot see it. Picking it up empties its record and releases the object (it goes
// inactive and back to the free drops).
//
// A drop hidden with its room (EffectManager::SetActiveItems) stays in use with its record and
// its reward mark, and comes back collectable when its room is shown again.
//
// Still partial: the rarity glow, the fly-to-a-target move of the magnet pet (MagnetItem) and the
// tutorial and title events of a landing equipment drop are not built yet (a stage end releases
// every drop through EffectManager::AllDisableEffectsWithStageEnd).
#pragma once

#include <memory>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class AnimatorController;
class Collider2D;
class SpriteRenderer;
}  // namespace rt

namespace game {

class EffectManager;
class SoundEffectManager;

class DropItemInfo : public rt::Component {
public:
    static constexpr const char* kTag = "Item";
    static constexpr const char* kReplayTrigger = "replay";
    static constexpr float kDefaultDropDelay = 0.6f;

    // The drop's animation: "Drop" (the landing, played once) then "Lying"; the trigger
    // "replay" plays the landing again from any state.
    static std::shared_ptr<const rt::AnimatorController> DropController();

    void awake() override;
    void onDisable() override;

    // Starts the item's life in `room`: in use, collectable after `delay` seconds of game time.
    void SetRoomPos(rt::Vec2i room, float delay);
    // Shows the item's icon ("Images/" + its icon path) on the picture and the shadow.
    void SetImage();
    // Releases the drop after a pick-up: its pictures are cleared, its record emptied, it leaves
    // the drops in use and goes inactive.
    void DisableItem();
    // Plays the landing again with the drop sound (the pick-up key does this for an item that
    // does not fit into the bag).
    void ReplayAnimator();

    const ItemInfo& GetItemInfo() const { return itemInfo; }
    void SetItemInfo(const ItemInfo& info) { itemInfo = info.ItemInfoClone(); }
    bool GetUsingThisObject() const { return usingThisObject; }
    void SetDungeonReward(bool on) { isDungeonReward = on; }
    bool IsDungeonReward() const { return isDungeonReward; }
    // Loot dropped by item id (EffectManager::CreateDropItem), as opposed to a record handed to
    // the ground as a copy (the bag's drop, an item that did not fit): only loot is sold when it
    // enters the pick-up radar.
    bool IsDroppedById() const { return droppedById; }
    void SetDroppedById(bool on) { droppedById = on; }

    // Found when first needed: EffectManager on "GameManager", SoundEffectManager on "FxManager".
    rt::Ref<EffectManager> effectManager;
    rt::Ref<SoundEffectManager> soundEffectManager;

    rt::Ref<rt::Collider2D> myCol;
    rt::Vec2i roomPos{};
    ItemInfo itemInfo;  // empty (id 0) while the object is free
    bool usingThisObject = false;
    bool isDungeonReward = false;
    bool droppedById = false;
    rt::Ref<rt::SpriteRenderer> imgRenderer;
    rt::Ref<rt::SpriteRenderer> shadowRenderer;
    bool setDropRoutineOn = false;
    float dropDelayCnt = kDefaultDropDelay;

private:
    rt::Routine SetDropRoutine();
    EffectManager* Effects();
    SoundEffectManager* Sounds();
};

}  // namespace game
