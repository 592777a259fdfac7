// A monster model that records every hit it is given, with the game time of the call, and takes
// none of them (its health and state stay as the test set them).
#pragma once

#include <vector>

#include "monsters/monster_info.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/data/big_int.h"

namespace game::test {

class HitRecorder : public MonsterInfo {
public:
    struct Hit {
        rt::BigInt dam;
        rt::Vec2 direc;
        bool skill = false;
        bool frozen = false;
        rt::GameObject* obj = nullptr;
        PlayerDamageElement element = PlayerDamageElement::None;
        double at = 0.0;  // game time
    };
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override {
        hits.push_back({dam, direc, skill, frozen, obj, element, rt::Time::timeAsDouble()});
    }
    std::vector<Hit> hits;
};

}  // namespace game::test
