// The ice bullet: an enemy bullet (see BulletScript; EffectManager::CreateIceBullet) whose strikes
// push with kIcePush instead of BulletScript::kPush, give the player frozenTime as its freeze
// time (the player freezes only above 0.01 s, so 0 or below freezes nothing), and freeze a struck
// allied fighter.
#pragma once

#include "effects/bullet_script.h"

namespace game {

class IceBulletScript : public BulletScript {
public:
    static constexpr float kIcePush = 700.0f;

    void onTriggerEnter2D(rt::Collider2D& col) override;

    // Seconds the struck player stays frozen; set on the template (-1: none).
    float frozenTime = -1.0f;
};

}  // namespace game
