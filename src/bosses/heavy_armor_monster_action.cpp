/*
 * Runs a boss that walks, swings and launches a single push wave. Walking and swinging pass this
 * boss's numbers to shared base routines, while SkillToPlayer drives the wave. The wave is created
 * once in awake, kept inactive, and then moved, turned and armed again for each cast instead of
 * being made anew. It lives outside the boss's own object, so the boss must hide and destroy it
 * itself.
 */
#include "bosses/heavy_armor_monster_action.h"

#include <cmath>
#include <numbers>

#include "bosses/enemy_push_attack.h"
#include "common/world_sprites.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

// Read only by the template builder at the end; changing them affects waves built afterwards.
constexpr float kWaveRadius = 1.1f;
constexpr float kWaveMass = 1.5f;
constexpr float kWaveDamping = 2.0f;

}  // namespace

void HeavyArmorMonsterAction::awake() {
    BossMonsterAction::awake();
    // The aura, swing effect, sound and hit box are looked up by child name, and whichever is not
    // found stays empty.
    skillOnEffect = gameObject().find("SkillOnEffect");
    if (rt::GameObject* box = gameObject().find("AttackBox")) {
        attackPS = box->getComponent<rt::ParticleSystem2D>();
        attackSound = box->getComponent<rt::AudioSource>();
    }
    if (rt::GameObject* hit = gameObject().find(MonsterInfo::kHitBoxName)) hitBoxTf = &hit->transform();
    RegisterEnemyPushAttackTemplate();
    // Parented to the scene's effects object, the wave does not follow the boss's movement or
    // mirroring after launch.
    rt::GameObject* effects = scene().find("Effects");
    if (rt::GameObject* wave = scene().instantiate(EnemyPushAttack::kTemplatePath, effects)) {
        wave->setActive(false);
        enemyPushAttack = wave;
    }
}

void HeavyArmorMonsterAction::onDestroy() {
    if (rt::GameObject* wave = enemyPushAttack.get()) scene().destroy(wave);
    // Emptied so that a later DisableSkill finds no wave to act on.
    enemyPushAttack = {};
}

void HeavyArmorMonsterAction::DisableSkill() {
    if (rt::GameObject* wave = enemyPushAttack.get(); wave && wave->activeSelf()) wave->setActive(false);
}

BossDecision HeavyArmorMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<HeavyArmorMonsterAction&>(self).SkillToPlayer();
    });
}

rt::Routine HeavyArmorMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine HeavyArmorMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

// The swing and AttackBoxRoutine are given the address of the same attackVec, which is how they
// share the swing's direction. It has to be a member, since it must outlive both routines.
rt::Routine HeavyArmorMonsterAction::AttackToPlayer() { return BossMelee(kWindUp, kRecovery, &attackVec); }

// Started as a routine of its own, so the strike runs beside the swing that called for it.
void HeavyArmorMonsterAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

rt::Routine HeavyArmorMonsterAction::AttackBoxRoutine() {
    return BossAttackBox(kImpulse, kPush, &attackVec, attackSound, attackPS);
}

void HeavyArmorMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), true); }

rt::Routine HeavyArmorMonsterAction::SkillToPlayer() {
    OpenSkillFrame(skillOnEffect.get());
    rt::Vec2 v = AimStep();
    co_await rt::WaitForSeconds(kSkillWindUp);

    // Wave and lunge use this second aim, taken after the wind-up, not the one from the start of
    // the cast.
    v = AimStep();
    if (rt::GameObject* wave = enemyPushAttack.get()) {
        // There is one wave per boss, so one still out from the last cast is pulled back before it
        // is moved.
        if (wave->activeSelf()) wave->setActive(false);
        // Plain angle of the aim in degrees: (1, 0) gives 0 and (0, 1) gives 90.
        const float degrees = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
        wave->transform().setRotation(degrees);
        const rt::Vec2 origin = hitBoxTf ? hitBoxTf->position() : thisTf->position();
        auto* push = wave->getComponent<EnemyPushAttack>();
        // The wall check needs the wave's radius; without the component the wave simply goes 1.5
        // units along the aim, from (2, 0) aimed right to (3.5, 0).
        const rt::Vec2 at = push ? EnemyPushAttack::ClearOfWalls(scene(), origin, v, kWaveOffset, push->Radius())
                                 : origin + v * kWaveOffset;
        if (auto* body = wave->getComponent<rt::Rigidbody2D>()) {
            body->setPosition(at);
            // A reused body may still carry speed from its last launch, which would add to the new
            // one.
            body->setVelocity({});
        } else {
            wave->transform().setPosition(at);
        }
        wave->setActive(true);
        if (push) {
            const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
            // A power of 1000 gives 1800. The aim is passed unscaled here, unlike the sword and
            // spike skills, which multiply it by their push.
            push->SetAttack(rt::BigInt::fromDouble(power * kWaveDamageFactor), v, nullptr);
        }
    }
    co_await rt::WaitForSeconds(kAfterLaunch);

    // Five forces of 700 add up to 3500 before the multipliers. Only this step's waits scale with
    // aniSpeedFixValue; the rest of the cast keeps fixed times.
    for (int i = 0; i < kLungeForces; ++i) {
        if (rig) rig->addForce(v * (mulMoveSpeed * mulMoveMass * kLungeForce));
        co_await rt::WaitForSeconds(aniSpeedFixValue * kLungeStep);
    }
    co_await rt::WaitForSeconds(kBeforeArmourEnds);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(kSkillTail);
    skillOn = false;
}

void RegisterEnemyPushAttackTemplate() {
    // Each boss of this kind calls this from awake, so later calls must leave the first
    // registration in place.
    if (rt::Scene::hasTemplate(EnemyPushAttack::kTemplatePath)) return;
    rt::Scene::registerTemplate(EnemyPushAttack::kTemplatePath, [](rt::GameObject& root) {
        auto* rb = root.addComponent<rt::Rigidbody2D>();
        rb->setBodyType(rt::BodyType::Dynamic);
        rb->setGravityScale(0.0f);
        // The wave's turn is set by the launch alone; collisions cannot spin it.
        rb->setFreezeRotation(true);
        rb->setMass(kWaveMass);
        rb->setLinearDamping(kWaveDamping);
        auto* col = root.addComponent<rt::CircleCollider2D>();
        col->setTrigger(true);
        col->setRadius(kWaveRadius);
        // Starts closed, so merely activating a new wave does not make it hit anything.
        col->setEnabled(false);
        AddBakedSound(root, "Sounds/SoundEffects/EnemyPushAttack");
        AddWorldSprite(*CreateChild(root, "Img"), EnemyPushAttack::kTemplatePath, 3);
        // Added last, when the body, collider, sound and picture it works with are already on the
        // object.
        root.addComponent<EnemyPushAttack>();
    });
}

}  // namespace game
