/*
 * Runs one laser shot as a coroutine: arming stores the damage, shuts the beam and empties the hit
 * list, then the routine aims, waits, fires and opens the trigger briefly. Aim leaves its
 * direction in attackDir, which the trigger callback uses for the push, so aiming has to come
 * before the beam. The player and sound references are static, looked up on demand and shared by
 * all lasers.
 */
#include "bosses/enemy_portal_lazer.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_vectors.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// Compared with a squared distance: at 0.005 units apart the square is 0.000025, below this, so
// the turret keeps its last aim.
constexpr float kTurretDeadSqr = 1e-4f;

}  // namespace

void EnemyPortalLazer::FindShared() {
    if (!pTf || !pInfo) {
        pTf = scene().find("Player");
        pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    }
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
}

void EnemyPortalLazer::awake() {
    FindShared();
    myCol = getComponent<rt::Collider2D>();
    // A missing child leaves its pointer empty; later uses check for that, so the timing and the
    // trigger work without the visuals.
    if (rt::GameObject* portal = gameObject().find("Portal")) portalPs = portal->getComponent<rt::ParticleSystem2D>();
    if (rt::GameObject* beam = gameObject().find("Lazer")) {
        lazerPs = beam->getComponent<rt::ParticleSystem2D>();
        beamImg = beam->find(kBeamName);
    }
}

void EnemyPortalLazer::Aim(bool keepWhenClose) {
    FindShared();
    const rt::GameObject* player = pTf.get();
    if (!player) return;
    const rt::Vec2 d = player->transform().position() - transform().position();
    if (keepWhenClose && d.sqrLength() < kTurretDeadSqr) return;
    const float len = d.length();
    // At length zero the division would give NaN. The zero vector used instead turns the object to
    // 180 degrees and makes the hit push nothing.
    const rt::Vec2 dir = len > kTinyLength ? d * (1.0f / len) : rt::Vec2{};
    // With the player straight above, dir is (0, 1), atan2 gives 90 and the rotation becomes 270,
    // which turns local negative x upward.
    transform().setLocalRotation(std::atan2(dir.y, dir.x) * kDegreesPerRadian + 180.0f);
    attackDir = dir;
}

void EnemyPortalLazer::AimAtPlayer() { Aim(true); }

void EnemyPortalLazer::Fire() {
    ++shots;
    if (lazerPs) lazerPs->play();
    FindShared();
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UsePortalLazerSound(rt::Random::range(0.26f, 0.34f));
}

void EnemyPortalLazer::SetBeam(bool on) {
    if (myCol) myCol->setEnabled(on);
    if (rt::GameObject* img = beamImg.get()) img->setActive(on);
}

void EnemyPortalLazer::SetAttack(const rt::BigInt& dam) {
    damage = dam;
    // A floor kept from an earlier turret arming would otherwise apply to this shot.
    demonDamageFloor.reset();
    SetBeam(false);
    attackedColList.clear();
    startRoutine(kAttackRoutine, AttackRoutine());
}

void EnemyPortalLazer::SetAttack(const rt::BigInt& dam, float telegraphTime,
                                 std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    damage = dam;
    demonDamageFloor = std::move(minimumDamage);
    // A routine stopped while its beam is on never reaches its own SetBeam(false), so the trigger
    // is shut here.
    SetBeam(false);
    attackedColList.clear();
    // A leftover AttackRoutine would fire by itself and deactivate the object at its end, so both
    // routines are stopped.
    stopRoutine(kAttackRoutine);
    stopRoutine(kTurretRoutine);
    startRoutine(kTurretRoutine, TurretAttackRoutine(telegraphTime));
}

rt::Routine EnemyPortalLazer::AttackRoutine() {
    // Aimed once, before the glow, so the player can step out of the line while it lasts.
    Aim(false);
    if (portalPs) portalPs->play();
    co_await rt::WaitForSeconds(rt::Random::range(2.2f, 2.5f));
    Fire();
    co_await rt::WaitForSeconds(0.15f);
    SetBeam(true);
    co_await rt::WaitForSeconds(kBeamSeconds);
    SetBeam(false);
    co_await rt::WaitForSeconds(1.5f);
    gameObject().setActive(false);
}

rt::Routine EnemyPortalLazer::TurretAttackRoutine(float telegraphTime) {
    if (portalPs) portalPs->play();
    // A telegraph of 1.0 tracks for 0.8 s and holds for 0.2 s; one of 0.15 skips tracking and
    // holds the first aim for 0.15 s; zero or less fires at once.
    const float track = std::max(telegraphTime - kHoldSeconds, 0.0f);
    float elapsed = 0.0f;
    AimAtPlayer();
    // The time that has passed: the frame waited for, not the one that armed the laser.
    while (elapsed < track) {
        co_await rt::NextFrame{};
        elapsed += rt::Time::deltaTime();
        AimAtPlayer();
    }
    if (telegraphTime > track) co_await rt::WaitForSeconds(telegraphTime - track);
    Fire();
    SetBeam(true);
    co_await rt::WaitForSeconds(kBeamSeconds);
    SetBeam(false);
}

void EnemyPortalLazer::onTriggerEnter2D(rt::Collider2D& col) {
    const bool listed = std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end();
    if (listed) return;
    if (col.compareTag(MonsterAttack::kPlayerHitBoxTag)) {
        FindShared();
        PlayerInfo* player = pInfo.get();
        // Leaving before the collider is listed lets a later touch in the same shot still count.
        if (!player) return;
        player->TakenDamage(damage, attackDir * kPush, true, kFreezeSeconds, isStrong, demonDamageFloor.get());
        attackedColList.push_back(col.instanceId());
    } else if (col.compareTag(MonsterAttack::kNpcHitBoxTag)) {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!ally) return;
        ally->TakenDamage(damage, attackDir * kPush, false, true, nullptr, PlayerDamageElement::None);
        attackedColList.push_back(col.instanceId());
    }
}

}  // namespace game
