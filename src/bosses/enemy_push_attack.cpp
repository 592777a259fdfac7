#include "bosses/enemy_push_attack.h"

#include <algorithm>

#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"

namespace game {

void EnemyPushAttack::awake() {
    sound = getComponent<rt::AudioSource>();
    rig = getComponent<rt::Rigidbody2D>();
    myCol = getComponent<rt::CircleCollider2D>();
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void EnemyPushAttack::SetAttack(const rt::BigInt& dam, rt::Vec2 dir, std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    damage = dam;
    attackDir = dir;
    demonDamageFloor = std::move(minimumDamage);
    if (myCol) myCol->setEnabled(false);
    attackedColList.clear();
    pulseCount = 0;
    // A launch while one still travels starts afresh rather than running two travels at once.
    stopRoutine(kMoveRoutine);
    startRoutine(kMoveRoutine, MoveRoutine());
}

rt::Routine EnemyPushAttack::MoveRoutine() {
    if (sound) sound->play();
    co_await rt::WaitForSeconds(kStandSeconds);
    if (sound) sound->play();
    if (myCol) myCol->setEnabled(true);
    if (rig) rig->addForce(attackDir * kLaunchForce);
    for (int i = 0; i < kPulses; ++i) {
        if (rig) rig->addForce(attackDir * kPulseForce);
        if (myCol) myCol->setEnabled(true);
        ++pulseCount;
        co_await wait005;
        if (myCol) myCol->setEnabled(false);
    }
    if (rig) rig->setVelocity({});
    co_await rt::WaitForSeconds(kRestSeconds);
    gameObject().setActive(false);
}

bool EnemyPushAttack::Listed(const rt::Collider2D& col) const {
    return std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end();
}

void EnemyPushAttack::onTriggerEnter2D(rt::Collider2D& col) {
    const rt::Vec2 push = attackDir * kTouchPush;
    if (col.compareTag(MonsterAttack::kPlayerHitBoxTag)) {
        if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
        PlayerInfo* player = pInfo.get();
        if (!player) return;
        if (Listed(col)) {
            player->TakenDamage(rt::BigInt(), push, true, -1.0f, false, nullptr);
            return;
        }
        player->TakenDamage(damage, push, true, -1.0f, isStrong, demonDamageFloor.get());
        attackedColList.push_back(col.instanceId());
    } else if (col.compareTag(MonsterAttack::kNpcHitBoxTag)) {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!ally) return;
        if (Listed(col)) {
            ally->TakenDamage(rt::BigInt(-1), push, false, false, nullptr, PlayerDamageElement::None);
            return;
        }
        ally->TakenDamage(damage, push, false, false, nullptr, PlayerDamageElement::None);
        attackedColList.push_back(col.instanceId());
    }
}

}  // namespace game
