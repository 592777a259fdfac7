/*
 * Raises a hit's damage by whole percentages in integer arithmetic, each bonus working on the
 * result of the one before.
 */
#include "player/player_damage_modifiers.h"

namespace game {

rt::BigInt PlayerDamageModifiers::IncreaseFinalDamage(const rt::BigInt& damage, int percent) {
    if (percent < 1 || damage.sign() <= 0) return damage;
    // Multiplying before dividing keeps small bonuses from being lost early: 20 raised by 15 is 20
    // x 115 / 100 = 23.
    return damage * rt::BigInt(100 + percent) / rt::BigInt(100);
}

rt::BigInt PlayerDamageModifiers::ApplyDemonSets(const rt::BigInt& damage, PlayerDamageElement element,
                                                 bool targetWasBleeding, int blackMoonPieces, int bloodshadowPieces,
                                                 int crimsonLotusPieces) {
    rt::BigInt result = damage;
    if ((element == PlayerDamageElement::Normal && blackMoonPieces >= 9) ||
        (element == PlayerDamageElement::Fire && crimsonLotusPieces >= 9))
        result = IncreaseFinalDamage(result, 15);
    // The bonuses compound: 200 becomes 230 through the first and 253 through this one, not 250.
    if (bloodshadowPieces >= 9 && targetWasBleeding) result = IncreaseFinalDamage(result, 10);
    return result;
}

}  // namespace game
