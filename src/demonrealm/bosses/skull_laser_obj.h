// A summoned skull turret of the demon bosses ("Prefabs/SkullLaserObj"): for up to 30 s it
// circles the player 7 units out at 22 degrees/s (closing 2.2 x the frame time of the way to its
// orbit point each frame), starting at its running number x 137.5 degrees. Every 3 s it attacks:
// it holds still (its angle holds too), spins its laser child for 0.5 s, then arms the laser as a
// turret (EnemyPortalLazer, 0.9 s telegraph) with the boss's power x damMul x its phase factor at
// that moment and the skull's floor, and rests 2.1 s more before circling on. It switches itself
// off (its laser with it) on the first frame its lifetime is over or its boss is gone or dead.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Animator;
class GameObject;
class Rigidbody2D;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
class EnemyPortalLazer;
class RealTowerBossMonsterInfo;

class SkullLaserObj : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/SkullLaserObj";
    static constexpr const char* kLaserChild = "EnemyPortalLazer";
    static constexpr const char* kLiveRoutine = "Live";
    static constexpr const char* kAttackRoutine = "AttackOnce";
    static constexpr float kStepDegrees = 137.5f;
    static constexpr float kSpinSeconds = 0.5f;
    static constexpr float kSpinDegreesPerSecond = 720.0f;
    static constexpr float kTelegraph = 0.9f;

    // Caches the parts, makes the body kinematic, looks the player up once for all skulls.
    void awake() override;
    void SetUp(RealTowerBossMonsterInfo* info, float mul, int idx, std::shared_ptr<DemonBossDamageFloor> minimumDamage = nullptr);
    // The damage a shot would deal now.
    rt::BigInt ShotDamage() const;

    rt::Animator* ani = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    EnemyPortalLazer* portalLazer = nullptr;
    rt::Ref<RealTowerBossMonsterInfo> bossInfo;
    float damMul = 1.3f;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    int angleIndex = 0;
    bool attacking = false;
    float orbitDist = 7.0f;
    float orbitSpeed = 22.0f;
    float moveLerp = 2.2f;
    float attackInterval = 3.0f;
    float lifeTime = 30.0f;
    // The orbit angle in degrees, the seconds lived and the attacks begun (tests and drawing).
    float angle = 0.0f;
    float lived = 0.0f;
    int attacks = 0;
    rt::BigInt lastShotDamage;

    static inline rt::Ref<rt::GameObject> pTf;

private:
    rt::Routine Live();
    rt::Routine AttackOnce();
    bool BossAlive() const;

    static inline const bool staticResets_ = rt::StaticResets::keep("SkullLaserObj", rt::StaticSpan::Scene, pTf);
};

}  // namespace game
