// The lightning dance's hit box on the model's "DanceAttackBox": a player attack box that deals
// its own damage value. CharController::ForceSetDanceAttackBox arms it for each strike of a dance
// (storing the damage) and disarms it, which empties its struck list; while armed, each live
// monster hit box it touches takes the damage once, pushed along the player's last forced move
// (CharController::attackDirec). No hit effect is shown.
#pragma once

#include "platform/data/big_int.h"
#include "player/player_attack.h"

namespace game {

class LightningDanceAttack : public PlayerAttack {
public:
    void SetMulStat(const rt::BigInt& dam) { damage = dam; }
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::BigInt damage;
};

}  // namespace game
