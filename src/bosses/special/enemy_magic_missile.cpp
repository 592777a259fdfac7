#include "bosses/special/enemy_magic_missile.h"

#include <algorithm>

#include "bosses/boss_vectors.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"

namespace game {

namespace {

constexpr float kScatterMin = 0.9f;
constexpr float kScatterMax = 1.1f;

}  // namespace

void EnemyMagicMissile::FindPlayer() {
    if (!pTf) pTf = scene().find("Player");
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void EnemyMagicMissile::awake() {
    myCol = getComponent<rt::Collider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    endEffectObj = gameObject().find("EndEffect");
    thisTf = &transform();
    FindPlayer();
}

void EnemyMagicMissile::SetAttack(const rt::BigInt& dam) {
    FindPlayer();
    damage = dam;
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(false);
    if (myCol) myCol->setEnabled(false);
    attackedColList.clear();
    if (rt::GameObject* p = pTf.get()) targetPos = p->transform().position();
    stopRoutine(kAttackRoutine);
    stopRoutine(kAttackEndRoutine);
    attackIng = false;
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemyMagicMissile::AttackRoutine() {
    const MissileFlight& f = Flight();
    attackIng = true;
    if (myCol) myCol->setEnabled(true);
    // The kick away from the aim point, its two parts scattered by 0.9..1.1 each.
    const rt::Vec2 from = thisTf->position();
    const float sx = rt::Random::range(kScatterMin, kScatterMax);
    const float sy = rt::Random::range(kScatterMin, kScatterMax);
    const rt::Vec2 away = from - targetPos;
    const rt::Vec2 launch = Normalised({away.x * sx, away.y * sy});
    const float kick = f.launchMin == f.launchMax ? f.launchMin : rt::Random::range(f.launchMin, f.launchMax);
    if (rig) rig->addForce(launch * kick);
    co_await rt::WaitForSeconds(f.firstWait);

    rt::Vec2 steer;
    for (int s = 0; s < f.steps; ++s) {
        if (s < kSteerAgainSteps) steer = Normalised(targetPos - thisTf->position());
        if (rig) {
            rig->setVelocity(rig->velocity() * f.velocityKeep);
            rig->addForce(steer * f.steerForce);
        }
        co_await rt::WaitForSeconds(kStepSeconds);
    }
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

rt::Routine EnemyMagicMissile::AttackEndRoutine() {
    attackIng = false;
    if (rig) rig->setVelocity({});
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(true);
    co_await rt::WaitForSeconds(kEndShown);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(kEndFade);
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(false);
    gameObject().setActive(false);
}

void EnemyMagicMissile::AttackEndFunc() {
    if (!attackIng) return;
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

void EnemyMagicMissile::onTriggerEnter2D(rt::Collider2D& col) {
    if (!attackIng) return;
    if (std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end()) return;
    const MissileFlight& f = Flight();
    const rt::Vec2 push = (rig ? rig->velocity() : rt::Vec2{}) * f.pushFactor;
    if (col.compareTag(MonsterAttack::kPlayerHitBoxTag)) {
        FindPlayer();
        PlayerInfo* player = pInfo.get();
        if (!player) return;
        player->TakenDamage(damage, push, f.powerPush, -1.0f, false, nullptr);
    } else if (col.compareTag(MonsterAttack::kNpcHitBoxTag)) {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!ally) return;
        ally->TakenDamage(damage, push, false, false, nullptr, PlayerDamageElement::None);
    } else {
        return;
    }
    attackedColList.push_back(col.instanceId());
    AttackEndFunc();
}

}  // namespace game
