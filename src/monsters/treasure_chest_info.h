// The floor's treasure chest: a monster that never moves or attacks, stands in the treasure room
// of every tower floor (MonsterManager::SetRoomMonster), takes hits and opens when its hit points
// run out or when the chest panel opens it.
//
// Set-up (SetMonster): the stage position's level, difficulty and tower position, the loot level
// (GetScaledMonsterLevel), the level raised by difficulty (chest_rules::RaisedLevel), 250 hit
// points, attack power and experience 0, the gold of the chest (FloorChestGold) and, with
// contents, a basic and a bonus list rolled by SettingItem; the chest then binds the chest panel.
// Hits (TakenDamage): nothing on an opened chest; a negative damage only pushes; otherwise the
// hit sound and the number (a critical costs one more hit point), then 2 hit points for a skill
// hit, else 1; below 1 it opens, else the push, the bar, the hit flash and the wider noticing
// range. Opening (DeadMonster) runs once: the title counter, then with contents the drops (broken
// by hits: four evil-stone stacks, a red key and the bonus list; from the panel the bonus list
// only when the double reward is earned), the panel unbound, and the death routine, which after
// 1 s tells the manager it is gone and deactivates it.
//
// The pick-up goes through the child "DropItemInfo" (a trigger tagged "Item" that the player's
// item radar lists): a chest set up with contents holds one TreasureChest item there (count 1, at
// the level the chest had before the set-up; the item model keeps no level for it), which the pick-up key answers by opening the chest
// panel; the record is emptied when the chest opens or is pooled, so the radar lets go of it. A
// chest offers the item only while the panel can be shown (TreasureChestUI::panelReady).
//
// The panel holds the chest by a reference that dies with it and lets go of it when the chest is
// disabled (pooled at the stage end); ForceKillAndOpen refuses a chest that is not alive or not
// active, so a panel left over from another floor opens nothing.
#pragma once

#include <functional>
#include <vector>

#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "platform/data/big_int.h"

namespace game {

class ChestDropSink;
class DropItemInfo;
class TreasureChestUI;

// What the three chests (the floor's, the special and the secret room's) share: the loot level
// and the opening's end, in which the clear condition is released at once and the chest leaves
// its room and deactivates after the despawn wait.
class ChestMonsterInfo : public MonsterInfo {
public:
    rt::Routine DeathRoutine() override;

    // The monster level the contents drop at (before the level is raised by difficulty).
    int lootMonsterLevel = 1;

protected:
    // The model's set-up for a chest of `hitPoints` hit points that attacks, gives and earns
    // nothing, its loot level and its level raised by difficulty; with contents, `roll` runs on
    // the contents' own draw stream (a test's scripted draws stay in charge).
    void ArmChest(bool elite, bool haveItem, int hitPoints, const std::function<void()>& roll);
    // A running bleed stops and the death routine starts.
    void StartChestDeath();
};

class TreasureChestInfo : public ChestMonsterInfo {
public:
    static constexpr int kHitPoints = 250;

    struct ItemSet {
        int item = 0;
        // The count, or the amount of a gold or Zirl set.
        rt::BigInt num;
    };

    void awake() override;
    // A chest whose room wakes again offers its pick-up and backs the panel again while it is
    // still closed: going to sleep with its room (onDisable) took both away.
    void onEnable() override;
    // The pick-up's trigger joins the physics world only while the player stands within
    // kPickUpWakeDistance: an extra body in a busy room reorders the world's contacts, and so
    // every fight in it, for a player who never comes near the chest.
    void update() override;
    static constexpr float kPickUpWakeDistance = 4.0f;
    void onDisable() override;
    void SetMonster(bool elite, bool haveItem) override;
    void DeadMonster() override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;

    // Appends one roll of `type` (0 sword or armour kinds, 1 ring or armour kinds, 2 potions,
    // 3 gold, 4 Zirl; any other type appends nothing) to the basic (plus false) or bonus list.
    void SettingItem(int type, std::vector<ItemSet>& itemList, bool plus);
    const std::vector<ItemSet>& GetHaveBasicItemInfo() const { return haveBasicItems; }
    const std::vector<ItemSet>& GetHavePlusItemInfo() const { return havePlusItems; }
    // The chest panel's Get button: a live, active chest opens with the bonus list when `ads`
    // (the double reward is earned); anything else is left alone.
    void ForceKillAndOpen(bool ads);

    // The gold of a floor chest at the raised level L, tower position (t, d), current difficulty
    // and stage level; every step multiplies as a double and truncates.
    static rt::BigInt FloorChestGold(int L, int t, int d, int difficulty, int stageLevel);
    // The extra basic rolls of a title bonus: the bonus rounded to the nearest, halves to even.
    static int ExtraRolls(float titleBonus);

    std::vector<ItemSet> haveBasicItems;
    std::vector<ItemSet> havePlusItems;
    // The bonus list is granted when the chest opens.
    bool adsChk = true;
    // Where the contents go; the world (ChestWorldDrops) when none is set (tests set one).
    ChestDropSink* dropSink = nullptr;

    static inline rt::Ref<TreasureChestUI> treasureChestUI;
    static constexpr const char* kPickUpChildName = "DropItemInfo";
    // The child "DropItemInfo" that carries the chest's pick-up item (none on a bare test chest).
    rt::Ref<DropItemInfo> pickUpItem;
    // The pick-up item's level, the chest's level before its last set-up.
    int pickUpItemLevel = 0;
    // The pick-up item is set and waits for the player to come within reach.
    bool pickUpOffered = false;

private:
    void BindPanel(TreasureChestInfo* chest);
    // The pick-up item of a chest with contents at `itemLevel`; ClearPickUpItem empties it.
    void SetPickUpItem(int itemLevel);
    void ClearPickUpItem();
    static inline const bool chestResets_ =
        rt::StaticResets::keep("TreasureChestInfo", rt::StaticSpan::Scene, treasureChestUI);
};

// The chest's behaviour: no decision loop and no movement; shared by the three chests.
class TreasureChestAction : public MonsterAction {
public:
    void PushMonster(rt::Vec2 /*direc*/) override {}

protected:
    rt::Routine CheckPattern() override;
};

}  // namespace game
