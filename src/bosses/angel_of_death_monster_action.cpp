/*
 * Runs a boss with two skills and the two kinds of pooled objects those skills launch.
 * CheckPattern ticks DecideOnce; when the shared decision step chooses a skill it starts
 * PickSkill, which hands over to one of the two skill routines. Each of these opens the skill
 * frame, launches from its pool, closes the frame and clears skillOn last, because no new decision
 * is made while that flag is set. A launched image or missile then follows its own routine,
 * started by SetAttack. The pools are filled in awake and emptied from the scene in onDestroy.
 */
#include "bosses/angel_of_death_monster_action.h"

#include <algorithm>

#include "bosses/boss_vectors.h"
#include "bosses/signature_boss_templates.h"
#include "effects/super_armor_helper.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"

namespace game {

namespace {


// A direction of two uniform draws -1..1 (not normalised).
rt::Vec2 RandomDirection() {
    // A corner draw has a length of about 1.41. IlusionAttack normalises the result before using
    // it as a distance, while the image's AttackRoutine takes it raw, so its pushes then vary in
    // strength.
    const float x = rt::Random::range(-1.0f, 1.0f);
    const float y = rt::Random::range(-1.0f, 1.0f);
    return {x, y};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The boss

void AngelOfDeathMonsterAction::awake() {
    // The base runs first, because ani and mInfo are read below.
    SwingBossAction::awake();
    if (ani) ani->addEventHandler(kFireStopEvent, [this](const rt::AnimationEvent&) { FireAnimationStop(); }, this);
    RegisterSignatureBossProjectileTemplates();
    ilusionObjs.Create(scene(), EnemyIlusionAngelOfDeath::kTemplatePath, ilusionNum, 1, 1.0f, gameObject().name());
    // The count is replaced by the number of objects the pool really holds; for the missiles this
    // keeps the launch index of the rain inside the pool.
    ilusionNum = ilusionObjs.Size();
    for (int i = 0; i < ilusionObjs.Size(); ++i)
        if (rt::GameObject* obj = ilusionObjs.At(i))
            if (auto* image = obj->getComponent<EnemyIlusionAngelOfDeath>()) image->SetMonsterAttackInfo(mInfo);
    magicMissiles.Create(scene(), EnemyMagicMissileWithDirec::kTemplatePath, missileNum, 1, 1.0f, gameObject().name());
    missileNum = magicMissiles.Size();
    monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    if (rt::GameObject* s = gameObject().find("IllusionSound")) illusionSound = s->getComponent<rt::AudioSource>();
    if (rt::GameObject* s = gameObject().find("RainSound")) rainSound = s->getComponent<rt::AudioSource>();
}

void AngelOfDeathMonsterAction::onEnable() {
    SwingBossAction::onEnable();
    ShowBody(true);
    if (mInfo && mInfo->isAlive)
        if (rt::Animator* flame = Flame()) flame->setSpeed(1.0f);
}

void AngelOfDeathMonsterAction::onDestroy() {
    ilusionObjs.Destroy(scene());
    magicMissiles.Destroy(scene());
}

// The body is shown again because a skill cut off during its hidden stretch would otherwise leave
// the boss invisible and without its hit box. The skill routines themselves are not stopped here.
void AngelOfDeathMonsterAction::DisableSkill() {
    ilusionObjs.DisableAll();
    magicMissiles.DisableAll();
    ShowBody(true);
}

rt::Animator* AngelOfDeathMonsterAction::Flame() {
    rt::GameObject* fire = gameObject().find(kFlamePath);
    return fire ? fire->getComponent<rt::Animator>() : nullptr;
}

void AngelOfDeathMonsterAction::FireAnimationStop() {
    if (rt::Animator* flame = Flame()) flame->setSpeed(0.0f);
}

void AngelOfDeathMonsterAction::ShowBody(bool on) {
    for (const char* child : {"HitBox", "body"})
        if (rt::GameObject* c = gameObject().find(child); c && c->activeSelf() != on) c->setActive(on);
}

// BossDecisionStep takes a plain function pointer, so the lambda captures nothing and gets the
// boss back by casting the reference it is given.
BossDecision AngelOfDeathMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kPickRoutine, [](BossMonsterAction& self) {
        return static_cast<AngelOfDeathMonsterAction&>(self).PickSkill();
    });
}

rt::Routine AngelOfDeathMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine AngelOfDeathMonsterAction::PickSkill() {
    // The third roll: 6 in 10 the rain, else the illusions; each runs under its own name.
    if (rt::Random::range(0, 10) < 6) startRoutine(kRainRoutine, MagicMissileRain());
    else startRoutine(kIllusionRoutine, IlusionAttack());
    // With no co_await in the body, this statement is what makes the function a coroutine.
    co_return;
}

// CancelSkill refuses while super armour is on, so this has an effect only between CloseSkillFrame
// and the end of the skill. The last argument leaves the current animation playing instead of
// forcing the idle one.
void AngelOfDeathMonsterAction::PushPlusOffOption() { CancelSkill(kIllusionRoutine, skillOnEffect.get(), false); }

// Looks the registry up again if it was not found in awake. On false lo and hi are left untouched,
// so callers must use their own fallback.
bool AngelOfDeathMonsterAction::RoomBounds(rt::Vec2& lo, rt::Vec2& hi) {
    if (!monsterManager) monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    const MonsterManager* mm = monsterManager.get();
    if (!mm || !mInfo) return false;
    lo = mm->GetRoomMinPos(mInfo->GetRoom());
    hi = mm->GetRoomMaxPos(mInfo->GetRoom());
    return true;
}

rt::Vec2 AngelOfDeathMonsterAction::ReappearPoint(rt::Vec2 target, rt::Vec2 w, rt::Vec2 lo, rt::Vec2 hi) {
    // The inner max keeps each upper bound at or above the lower one, which std::clamp requires.
    // With the target at x 10, w pointing right and the room ending at x 12, the point 16 is
    // pulled back to 12.
    const rt::Vec2 p = target + Normalised(w) * kImageDistance;
    return {std::clamp(p.x, lo.x, std::max(lo.x, hi.x)), std::clamp(p.y, lo.y, std::max(lo.y, hi.y))};
}

rt::Routine AngelOfDeathMonsterAction::IlusionAttack() {
    OpenSkillFrame(skillOnEffect.get(), "Skill2");
    rt::Vec2 v = ToTarget();
    if (v.sqrLength() < kTinySqr) v = RandomDirection();
    else SetXScaleSign(*thisTf, v.x);
    co_await rt::WaitForSeconds(kIllusionWindUp);

    ShowBody(false);
    co_await rt::WaitForSeconds(0.1f);

    // An image is active for about 1 s (0.45 + 11 x 0.02 + 0.13 + 0.2) and one leaves per second,
    // so five pooled images can serve six cycles. If none is free, the cycle still plays its sound
    // and waits.
    for (int i = 0; i < kImageCycles; ++i) {
        if (rt::GameObject* obj = ilusionObjs.FirstInactive()) {
            rt::Vec2 target;
            TargetPosition(target);
            const rt::Vec2 w = Normalised(RandomDirection());
            // Transform and rigidbody are moved together so that they agree on the start point,
            // and the speed left from the image's previous dash is cleared.
            obj->transform().setPosition(target + w * kImageDistance);
            if (auto* body = obj->getComponent<rt::Rigidbody2D>()) {
                body->setPosition(target + w * kImageDistance);
                body->setVelocity({});
            }
            obj->setActive(true);
            // The reversed w points from the image back to the target: with w = (1, 0) the image
            // stands 6 units to the right and dashes left.
            if (auto* image = obj->getComponent<EnemyIlusionAngelOfDeath>()) image->SetAttack(w * -1.0f);
        }
        if (illusionSound) illusionSound->play();
        co_await rt::WaitForSeconds(1.0f);
    }
    co_await rt::WaitForSeconds(0.4f);

    rt::Vec2 target;
    TargetPosition(target);
    const rt::Vec2 w = RandomDirection();
    rt::Vec2 lo, hi;
    // Without room bounds the point is used unclamped, so the boss still comes back.
    const rt::Vec2 back = RoomBounds(lo, hi) ? ReappearPoint(target, w, lo, hi) : target + Normalised(w) * kImageDistance;
    if (rig) {
        rig->setPosition(back);
        rig->setVelocity({});
    }
    thisTf->setPosition(back);
    SetTrigger("Attack");
    ShowBody(true);
    v = ToTarget();
    if (v.sqrLength() < kTinySqr) v = RandomDirection();
    else SetXScaleSign(*thisTf, -v.x);
    // Sends the helper the opposite state and then the current one, so it ends on the value of
    // nowSuperArmor, which is not changed itself.
    if (superArmorHelper) {
        superArmorHelper->SetSuperArmor(!nowSuperArmor);
        superArmorHelper->SetSuperArmor(nowSuperArmor);
    }
    // Set before the next wait, ahead of the moment when the attack animation's event calls
    // SetAttackBox.
    attackVec = Normalised(v);
    co_await rt::WaitForSeconds(1.65f);
    co_await rt::WaitForSeconds(0.45f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.6f);
    skillOn = false;
}

void AngelOfDeathMonsterAction::LaunchMissile(float power, float topY) {
    rt::GameObject* obj = magicMissiles.At(rainLaunched);
    // Counted even when the slot holds no object; otherwise the loops in MagicMissileRain, which
    // run until the count reaches missileNum, would never end.
    ++rainLaunched;
    if (!obj) return;
    const float x = thisTf->position().x + rt::Random::range(-kRainSpread, kRainSpread);
    const rt::Vec2 at{x, topY + kRainAbove};
    obj->transform().setPosition(at);
    if (auto* body = obj->getComponent<rt::Rigidbody2D>()) {
        body->setPosition(at);
        body->setVelocity({});
    }
    obj->setActive(true);
    if (auto* m = obj->getComponent<EnemyMagicMissileWithDirec>())
        m->SetAttack(rt::BigInt::fromDouble(static_cast<double>(power) * kMissileDamageFactor), {0.0f, -1.0f});
}

rt::Routine AngelOfDeathMonsterAction::MagicMissileRain() {
    OpenSkillFrame(skillOnEffect.get(), "Skill");
    if (const rt::Vec2 v = ToTarget(); v.sqrLength() >= kTinySqr) FaceToward(v.x, 0.0f);
    co_await rt::WaitForSeconds(kRainWindUp);

    if (rainSound) rainSound->play();
    rt::Vec2 lo, hi;
    const float topY = RoomBounds(lo, hi) ? hi.y : thisTf->position().y;
    const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
    rainLaunched = 0;
    rainLastLaunchAt = 0.0f;
    float t = 0.0f;
    while (rainLaunched < missileNum) {
        const int n = rt::Random::range(1, 3);
        // The second test stops a pair from overrunning the pool: with 41 of 42 launched and n =
        // 2, only one more leaves.
        for (int k = 0; k < n && rainLaunched < missileNum; ++k) LaunchMissile(static_cast<float>(power), topY);
        rainLastLaunchAt = t;
        co_await rt::WaitForSeconds(kRainStep);
        t += kRainStep;
        // First true after 29 steps (29 x 0.14 = 4.06 s). If every round drew a single missile, 29
        // are out by then and the other 13 leave together.
        if (t > kRainTime) {
            while (rainLaunched < missileNum) LaunchMissile(static_cast<float>(power), topY);
            rainLastLaunchAt = t;
            break;
        }
    }
    // Pads a rain that ran out early: 21 rounds of two take 2.94 s, so 1.06 s remain, and the
    // skill keeps its full length.
    if (t < kRainTime) co_await rt::WaitForSeconds(kRainTime - t);
    co_await rt::WaitForSeconds(0.5f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.5f);
    skillOn = false;
}

// ---------------------------------------------------------------------------------------------
// The images

void EnemyIlusionAngelOfDeath::awake() {
    anim = getComponent<rt::Animator>();
    rig = getComponent<rt::Rigidbody2D>();
    if (rt::GameObject* box = gameObject().find("AttackBox")) {
        attackPS = box->getComponent<rt::ParticleSystem2D>();
        attackSound = box->getComponent<rt::AudioSource>();
        mAttack = box->getComponent<MonsterAttack>();
    }
}

void EnemyIlusionAngelOfDeath::SetMonsterAttackInfo(MonsterInfo* info) {
    if (mAttack) mAttack->SetMonsterInfo(info);
}

void EnemyIlusionAngelOfDeath::SetAttack(rt::Vec2 dir) {
    attackDir = dir;
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemyIlusionAngelOfDeath::AttackRoutine() {
    if (attackDir.sqrLength() < kTinySqr) {
        attackDir = RandomDirection();
    } else {
        // The image is drawn facing left: it turns so that it faces along its dash.
        rt::Vec2 s = transform().localScale();
        // A positive x scale faces left, so a dash to the right with a positive scale flips it. A
        // purely vertical dash keeps the present facing.
        if ((attackDir.x > 0.0f && s.x > 0.0f) || (attackDir.x < 0.0f && s.x < 0.0f)) {
            s.x = -s.x;
            transform().setLocalScale(s);
        }
    }
    if (anim) anim->setTrigger("QuickAttack");
    co_await rt::WaitForSeconds(0.45f);
    if (attackSound) attackSound->play();
    if (attackPS) attackPS->play();
    for (int i = 0; i < kImpulses; ++i) {
        // The push weakens from 1100 on the first impulse to 830 on the eleventh.
        if (rig) rig->addForce(attackDir * (830.0f + 27.0f * static_cast<float>(10 - i)));
        // The hit box is armed on the fourth impulse, about 0.06 s into the dash, and stays armed
        // for roughly 0.29 s until UnsetAttack.
        if (i == kArmAt && mAttack) {
            mAttack->SetAttack();
            mAttack->SetAttackDirec(attackDir * kPush);
        }
        co_await rt::WaitForSeconds(0.02f);
    }
    co_await rt::WaitForSeconds(0.13f);
    if (mAttack) mAttack->UnsetAttack();
    co_await rt::WaitForSeconds(0.2f);
    // Switching itself off is what returns the image to the pool, where FirstInactive can find it
    // again.
    gameObject().setActive(false);
}

// ---------------------------------------------------------------------------------------------
// The missiles

void EnemyMagicMissileWithDirec::awake() {
    EnemyMissileBase::awake();
    trail = getComponent<rt::ParticleSystem2D>();
}

void EnemyMagicMissileWithDirec::SetAttack(const rt::BigInt& d, rt::Vec2 dir) {
    Rearm(d);
    // Stored before the routine starts, because AttackRoutine reads it for each of its forces.
    direc = dir;
    if (trail) trail->play();
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemyMagicMissileWithDirec::AttackRoutine() {
    attackIng = true;
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(0.1f);
    for (int i = 0; i < kForces; ++i) {
        if (rig) rig->addForce(direc * kForce);
        co_await rt::WaitForSeconds(0.08f);
    }
    co_await rt::WaitForSeconds(1.0f);
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

}  // namespace game
