// The chain-lightning proc of the player's hits (EffectManager::CreateChainLightning).
// Its damage is 1.5 x the player's best skill-level power (PlayerInfo on "Player"), computed when
// it is triggered; the hit's own damage is not used.
//
// Still partial: the lightning special-damage bonuses of artifacts, pets and equipment are not
// applied yet, so the factor (1 + bonuses) is 1; the effect only shows (AutoDisableWithTime on its
// template switches it off): it strikes no monster and shakes no screen.
#pragma once

#include "platform/core/component.h"
#include "platform/data/big_int.h"

namespace game {

class ChainLightning : public rt::Component {
public:
    // Computes the damage and starts the effect (the pool has placed and activated the object).
    void TriggerChain();

    // The damage of the last trigger.
    rt::BigInt damage;
};

}  // namespace game
