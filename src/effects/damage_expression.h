// Pooled damage numbers.
//
// Still partial: SettingNumbers only remembers the last number asked for (with its size reference,
// source and followed object) and counts the calls; the number pools, the presentation modes,
// the sizing and the unit suffixes are not built yet.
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
    // Where a number comes from: an ordinary hit, a weapon skill, a trait (the bleed judgment),
    // a damage tick (bleeding).
    enum class DamageSource : int { Normal = 0, Skill = 1, Trait = 2, Tick = 3 };

    // Shows a number for dam at the position, following `follow`; refMaxHP (the struck one's
    // maximum health, 0 for none) and source set its size.
    void SettingNumbers(rt::Vec2 position, const rt::BigInt& dam, DamageType style, double refMaxHP,
                        DamageSource source, rt::GameObject* follow) {
        lastPosition = position;
        lastDamage = dam;
        lastStyle = style;
        lastRefMaxHP = refMaxHP;
        lastSource = source;
        lastFollow = follow;
        ++numberCount;
    }

    rt::Vec2 lastPosition{};
    rt::BigInt lastDamage;
    DamageType lastStyle = DamageType::normal;
    double lastRefMaxHP = 0.0;
    DamageSource lastSource = DamageSource::Normal;
    rt::GameObject* lastFollow = nullptr;
    int numberCount = 0;
};

}  // namespace game
