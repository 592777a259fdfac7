// Pooled damage numbers.
//
// Still partial: SettingNumbers only remembers the last number asked for (with its size reference,
// source and followed object) and counts the calls; the number pools, the presentation modes,
// the sizing and the unit suffixes are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "effects/damage_number_set.h"
#include "platform/data/big_int.h"

namespace rt {
class GameObject;
}

namespace game {

class DamageExpression : public rt::Component {
public:
    using ExpressStyle = DamageNumberSet::ExpressStyle;
    using DamageSource = DamageNumberSet::DamageSource;

    // Shows a number for dam at the position (x, y) and depth z, following `follow` (the struck
    // body, or none); refMaxHP (the struck one's maximum health, 0 for none) and source set its
    // size.
    void SettingNumbers(rt::Vec2 position, float z, const rt::BigInt& dam, ExpressStyle style,
                        const rt::BigInt& refMaxHP, DamageSource source, rt::GameObject* follow) {
        lastPosition = position;
        lastZ = z;
        lastDamage = dam;
        lastStyle = style;
        lastRefMaxHP = refMaxHP;
        lastSource = source;
        lastFollow = follow;
        ++numberCount;
    }

    rt::Vec2 lastPosition{};
    rt::BigInt lastDamage;
    float lastZ = 0.0f;
    ExpressStyle lastStyle = ExpressStyle::normal;
    rt::BigInt lastRefMaxHP;
    DamageSource lastSource = DamageSource::Normal;
    rt::GameObject* lastFollow = nullptr;
    int numberCount = 0;
};

}  // namespace game
