// The gold-explosion proc: the burst a monster's gold ball becomes while the worn equipment
// carries the gold-explosion option (EffectManager::CreateGoldExplosion).
// Its damage is 1.25 x the player's best skill-level power (PlayerInfo on "Player"), computed when
// it is triggered; the hit's own damage is not used.
//
// Still partial: the normal special-damage bonuses of artifacts, pets and equipment are not
// applied yet, so the factor (1 + bonuses) is 1; the effect only shows (AutoDisableWithTime on its
// template switches it off): it strikes no monster and shakes no screen.
#pragma once

#include "platform/core/component.h"
#include "platform/data/big_int.h"

namespace game {

class GoldExplosion : public rt::Component {
public:
    // Computes the damage and starts the effect (the pool has placed and activated the object).
    void TriggerExplosion();

    // The damage of the last trigger.
    rt::BigInt damage;
};

}  // namespace game
