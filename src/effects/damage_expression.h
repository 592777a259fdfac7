// Pooled damage numbers.
//
// Still partial: SettingNumbers only remembers the last number asked for and counts the calls;
// the number pools, the presentation modes and the unit suffixes are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/data/big_int.h"

namespace rt {
class GameObject;
}

namespace game {

class DamageExpression : public rt::Component {
public:
    // Looks of a number; 3 is damage taken by the player.
    enum class DamageType : int { normal = 0, critical = 1, skill = 2, beAttacked = 3 };
    // Where a number comes from; 0 is an ordinary hit.
    enum class DamageSource : int { Normal = 0 };

    // Shows a number for dam at the position.
    void SettingNumbers(rt::Vec2 position, const rt::BigInt& dam, DamageType style, double /*refMaxHP*/,
                        DamageSource /*source*/, rt::GameObject* /*follow*/) {
        lastPosition = position;
        lastDamage = dam;
        lastStyle = style;
        ++numberCount;
    }

    rt::Vec2 lastPosition{};
    rt::BigInt lastDamage;
    DamageType lastStyle = DamageType::normal;
    int numberCount = 0;
};

}  // namespace game
