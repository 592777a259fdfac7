// The base of the great bosses' summoned targets that break after a count of strikes rather than
// by damage (the dark dragon's seal crystals, the dark lord's runes): each strike plays the hit
// sound and shows its number as the player's strike would (critical included), but takes one
// point of health.
#pragma once

#include "monsters/monster_info.h"
#include "platform/data/big_int.h"

namespace game {

class StrikeCountMonsterInfo : public MonsterInfo {
protected:
    // The stage position of the floor, the elite and item flags, alive again; health and power
    // are the caller's.
    void SetStageAndRevive(bool elite, bool haveItem);
    // One strike of `dam`: its sound and number, one point of health off. False, changing
    // nothing, while dead or for a negative strike.
    bool TakeOneStrike(const rt::BigInt& dam);
};

}  // namespace game
