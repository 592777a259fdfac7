// Final damage bonuses of the demon equipment sets.
#pragma once

#include "common/player_damage_element.h"
#include "platform/data/big_int.h"

namespace game {

class PlayerDamageModifiers {
public:
    // damage x (100 + percent) / 100; unchanged for percent < 1 or damage <= 0.
    static rt::BigInt IncreaseFinalDamage(const rt::BigInt& damage, int percent);
    // Black moon (9 pieces) raises normal hits and crimson lotus (9 pieces) fire hits by 15 %;
    // blood shadow (9 pieces) then raises hits on a bleeding target by 10 %.
    static rt::BigInt ApplyDemonSets(const rt::BigInt& damage, PlayerDamageElement element, bool targetWasBleeding,
                                     int blackMoonPieces, int bloodshadowPieces, int crimsonLotusPieces);
};

}  // namespace game
