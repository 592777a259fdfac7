// The floor's treasure chest: a monster that never moves or attacks, stands in the treasure room
// of every tower floor (MonsterManager::SetRoomMonster), takes hits and breaks when its hit
// points run out.
//
// Set-up (SetMonster): the stage position's level and difficulty, 250 hit points, attack power,
// experience and gold 0, alive. Hits (TakenDamage): nothing on a broken chest; a negative damage
// only pushes, which a chest ignores; otherwise the hit sound and the number (a critical costs one
// more hit point), then 2 hit points for a skill hit, else 1; below 1 it breaks (DeadMonster),
// else the bar, the hit flash and the wider noticing range. Breaking (DeadMonster) runs once: the
// bleeding stops and the death routine fades it out and after 1 s tells the manager it is gone
// and deactivates it. A chest is not counted for the floor's clear and not a kill.
//
// Still partial: it opens nothing. No contents are rolled, nothing drops when it breaks, the chest
// panel and its pick-up item do not exist yet.
#pragma once

#include "monsters/monster_action.h"
#include "monsters/monster_info.h"

namespace game {

class TreasureChestInfo : public MonsterInfo {
public:
    static constexpr int kHitPoints = 250;

    void SetMonster(bool elite, bool haveItem) override;
    void DeadMonster() override;
    rt::Routine DeathRoutine() override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
};

// The chest's behaviour: no decision loop and no movement.
class TreasureChestAction : public MonsterAction {
public:
    void PushMonster(rt::Vec2 /*direc*/) override {}

protected:
    rt::Routine CheckPattern() override;
};

}  // namespace game
