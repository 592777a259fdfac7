// The lightning dance's hit box on the model's "DanceAttackBox": a player attack box that deals
// its own damage value.
//
// Still partial: only the damage field and the arming of the base exist; its hits are not built
// yet, so the armed box strikes nothing.
#pragma once

#include "platform/data/big_int.h"
#include "player/player_attack.h"

namespace game {

class LightningDanceAttack : public PlayerAttack {
public:
    void onTriggerEnter2D(rt::Collider2D& /*other*/) override {}

    rt::BigInt damage;
};

}  // namespace game
