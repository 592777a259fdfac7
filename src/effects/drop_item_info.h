// An item lying on the floor of a room: one pooled object (template "Prefabs/DropItem") tagged
// "Item" with a trigger collider, this component with the item's record, an animator whose
// trigger "replay" plays the landing again, and the child "Pivot" with the item's picture "Img"
// and its "Shadow". EffectManager makes and reuses these objects and gives each item the glow of
// its rarity; the pick-up radar, the pick-up key and the magnet pet take them up again.
//
// States (active, in use, collider):
//   free      no,  no,  on   constructed, or released by DisableItem / ForceDisable
//   waiting   yes, yes, off  SetRoomPos: the pick-up delay runs (game time), the radar cannot see it
//   lying     yes, yes, on   the pick-up delay is over
//   hidden    no,  yes, kept its room left the 3 x 3 block around the player
//   flying    yes, yes, -    MagnetItem: it moves to a target, one step per physics step
// A hidden drop keeps its whole state (record, reward mark, glow, in use): a drop hidden while
// waiting keeps its collider off and, shown again, waits out the rest of its delay; a flying one
// flies on. Only a drop that is not in use is tidied when its object goes inactive (reward mark
// cleared, collider on, delay forgotten).
//
// SetRoomPos also tells the tutorial about equipment (id 100000 or more): EquipmentDropped, with
// RareItemObtained from the thousands digit 2 on (unique), and from digit 3 on (legend) the title
// manager's first-legendary hook while the protected flag "Tt_FirstLegend" is false.
#pragma once

#include <memory>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace rt {
class AnimatorController;
class Collider2D;
class GameObject;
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
    static constexpr const char* kFirstLegendKey = "Tt_FirstLegend";
    // The fly-to move: the first step's length, its growth per step while below the cap, and the
    // distance from the target at which it stops.
    static constexpr float kMagnetStartSpeed = 0.075f;
    static constexpr float kMagnetSpeedGrowth = 1.12f;
    static constexpr float kMagnetSpeedCap = 0.95f;
    static constexpr float kMagnetStopDistance = 0.7f;

    // The drop's animation: "Drop" (the landing, played once) then "Lying"; the trigger
    // "replay" plays the landing again from any state.
    static std::shared_ptr<const rt::AnimatorController> DropController();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Starts the item's life in `room`: in use, collectable after `delay` seconds of game time;
    // raises the tutorial and title events of equipment.
    void SetRoomPos(rt::Vec2i room, float delay);
    // Shows the item's icon (IconCacheManager, "Images/" + its icon path) on the picture and the
    // shadow.
    void SetImage();
    // Releases the drop after a pick-up or a rollback: the delay stops, the pictures are cleared,
    // the record emptied, the drop and its glow leave their room's lists and the sets in use and
    // go inactive; the fly-to stops.
    void DisableItem();
    // Releases a drop in use at a stage end, whether shown or hidden: every routine stops, then
    // as DisableItem. Nothing for a drop not in use.
    void ForceDisable();
    // Flies to `target` (then to the player once the target is gone), one step per physics step,
    // until within kMagnetStopDistance; the glow follows. Nothing for a drop that holds no item
    // or without a target.
    void MagnetItem(rt::GameObject* target);
    // Plays the landing again with the drop sound (the pick-up key does this for an item that
    // does not fit into the bag).
    void ReplayAnimator();

    const ItemInfo& GetItemInfo() const { return itemInfo; }
    void SetItemInfo(const ItemInfo& info) { itemInfo = info.ItemInfoClone(); }
    void SetDropItemEffect(rt::GameObject* glow) { dropItemEffect = rt::Ref<rt::GameObject>(glow); }
    rt::GameObject* GetDropItemEffect() const { return dropItemEffect.get(); }
    bool GetUsingThisObject() const { return usingThisObject; }
    void SetDungeonReward(bool on) { isDungeonReward = on; }
    bool IsDungeonReward() const { return isDungeonReward; }
    // Loot dropped by item id (EffectManager::CreateDropItem), as opposed to a record handed to
    // the ground as a copy (the bag's drop, an item that did not fit): only loot is sold when it
    // enters the pick-up radar.
    bool IsDroppedById() const { return droppedById; }
    void SetDroppedById(bool on) { droppedById = on; }

    // Shared by every drop, found when first needed: EffectManager on "GameManager",
    // SoundEffectManager on "FxManager", the object "Player".
    static inline rt::Ref<EffectManager> effectManager{};
    static inline rt::Ref<SoundEffectManager> soundEffectManager{};
    static inline rt::Ref<rt::GameObject> playerTf{};

    rt::Ref<rt::Collider2D> myCol;
    rt::Vec2i roomPos{};
    ItemInfo itemInfo;  // empty (id 0) while the object is free
    bool usingThisObject = false;
    rt::Ref<rt::GameObject> dropItemEffect;  // the glow of this item, or none
    bool isDungeonReward = false;
    bool droppedById = false;
    rt::Ref<rt::SpriteRenderer> imgRenderer;
    rt::Ref<rt::SpriteRenderer> shadowRenderer;
    bool setDropRoutineOn = false;
    // The pick-up delay; while hidden in its delay, what is left of it.
    float dropDelayCnt = kDefaultDropDelay;
    rt::Ref<rt::GameObject> MagnetTargetTf;
    bool magnet = false;
    // The length of the fly-to's next step.
    float magnetSpeed = kMagnetStartSpeed;

private:
    rt::Routine SetDropRoutine();
    rt::Routine MagnetRoutine();
    void StartDropRoutine();
    // The part of a release that DisableItem and ForceDisable share, after their own first steps.
    void Release();
    void RaiseLandingEvents() const;
    EffectManager* Effects();
    SoundEffectManager* Sounds();
    rt::GameObject* Player();

    // When the running pick-up delay ends (game time).
    double dropDelayEnd = 0.0;

    static inline const bool staticResets_ = rt::StaticResets::keep(
        "DropItemInfo", rt::StaticSpan::Scene, effectManager, soundEffectManager, playerTf);
};

}  // namespace game
