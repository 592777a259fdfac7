/*
 * Launches mirror images in turn, each dashing at the monster found nearest to the player at its
 * launch. The skill's own trigger deals no damage: it gathers live targets in attackedColList,
 * MirrorDirection turns that list into a direction, and the launched MirrorAttackObj does the
 * striking with its own box, struck list and routine. A mirror is detached from the copy for its
 * dash and switches itself off afterwards. AttackRoutine takes the mirrors back before End, and
 * onDestroy removes those still detached.
 */
#include "skills/skill_mirror_attack.h"

#include <cmath>
#include <string>

#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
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
#include "platform/render/sprite_renderer.h"
#include "player/char_controller.h"
#include "skills/skill_file_helpers.h"

namespace game {

namespace {

using skill_files::kRadToDeg;
constexpr std::size_t kStruckReserve = 16;

// A vector too short to normalise gives zero instead of a division by almost nothing. A mirror
// launched with a zero direction gets no force from its pushes.
rt::Vec2 Unit(rt::Vec2 v) {
    const float len = v.length();
    return len > 0.00001f ? v * (1.0f / len) : rt::Vec2{};
}

rt::SpriteRenderer* SpriteAt(const rt::GameObject* root, const char* path) {
    const rt::GameObject* obj = root ? root->find(path) : nullptr;
    return obj ? obj->getComponent<rt::SpriteRenderer>() : nullptr;
}

}  // namespace

// --- MirrorAttackObj ---

void MirrorAttackObj::awake() {
    attackedColList.reserve(kStruckReserve);
    rt::GameObject& root = gameObject();
    if (rt::GameObject* box = root.find("AttackBox")) attackCol = box->getComponent<rt::Collider2D>();
    if (rt::GameObject* model = root.find("Model")) ani = model->getComponent<rt::Animator>();
    rig = getComponent<rt::Rigidbody2D>();
    weaponTf = rt::Ref<rt::GameObject>(root.find("Model/Weapon"));
    // The handle is static and shared by the mirrors, so the scene is searched only while it is
    // empty.
    if (!effectManager) effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
}

// Everything the routine and the trigger read (motion, direction, damage) is stored before the
// dash starts. Stopping the routines first keeps an unfinished dash from closing the box or
// switching the mirror off in the middle of the new one.
void MirrorAttackObj::SetMirrorAttack(rt::Vec2 direc, const rt::BigInt& dam, int motion) {
    attackMotion = motion;
    moveDir = direc;
    damage = dam;
    rt::Vec2 s = transform().localScale();
    // The picture faces right when its x scale is negative, so the scale is flipped when it has
    // the same sign as the direction. A purely vertical direction keeps the present facing.
    if ((direc.x > 0.0f && s.x > 0.0f) || (direc.x < 0.0f && s.x < 0.0f)) {
        s.x = -s.x;
        transform().setLocalScale(s);
    }
    // After the flip s.x * direc.x is not positive, and the 180 degrees turn the angle back into
    // the mirrored frame. With direc (0.6, 0.8) and s.x -1, atan2(0.8, -0.6) is about 127 degrees,
    // which gives 307, the same as -53.
    if (rt::GameObject* w = weaponTf.get())
        w->transform().setLocalRotation(std::atan2(direc.y, s.x * direc.x) * kRadToDeg + 180.0f);
    attackedColList.clear();
    if (rt::Collider2D* c = attackCol.get()) c->setEnabled(false);
    stopAllRoutines();
    startRoutine("PushAndAttack", PushAndAttack());
}

// These are plain waits, not CastClock ones, so each may end up to a frame late and the delays add
// up: 0.34 s is the shortest dash.
rt::Routine MirrorAttackObj::PushAndAttack() {
    const char* swing = attackMotion == 4   ? "Attack4"
                        : attackMotion == 5 ? "Attack5"
                        : (rt::Random::range(0, 2) == 1 ? "Attack5" : "Attack4");
    if (rt::Animator* a = ani.get()) a->play(swing);
    for (int k = 0; k < 5; ++k) {
        if (rt::Rigidbody2D* r = rig.get()) r->addForce(moveDir * kPushes[k]);
        // The box opens with the third push, after two waits of 0.04 s, so the mirror is already
        // moving when it can strike.
        if (k == 2)
            if (rt::Collider2D* c = attackCol.get()) c->setEnabled(true);
        co_await rt::WaitForSeconds(0.04f);
    }
    co_await rt::WaitForSeconds(0.04f);
    if (rt::Collider2D* c = attackCol.get()) c->setEnabled(false);
    co_await rt::WaitForSeconds(0.1f);
    // The speed is cleared before the mirror goes inactive, so the dash ends here and not at its
    // next launch.
    if (rt::Rigidbody2D* r = rig.get()) r->setVelocity({});
    gameObject().setActive(false);
}

// The struck list holds hit boxes, not monsters, so a monster with two tagged boxes can be struck
// once through each. A box whose monster is dead or not found is not recorded.
void MirrorAttackObj::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag)) return;
    for (const auto& struck : attackedColList)
        if (struck == &other) return;
    rt::GameObject* parent = other.gameObject().parent();
    MonsterInfo* monster = parent ? parent->getComponentInParent<MonsterInfo>() : nullptr;
    if (!monster || !monster->IsAlive()) return;
    // The draw decides only whether the hit effect is shown; the damage below is dealt either way.
    if (rt::Random::range(-1, 1) < 0)
        if (EffectManager* fx = effectManager.get()) {
            const rt::Vec2 p = other.position();
            fx->UseHitEffect(p.x, p.y, other.transform().z(), kHitEffect);
        }
    monster->TakenDamage(damage, moveDir * kHitPush, true, false, nullptr, PlayerDamageElement::Normal);
    attackedColList.emplace_back(&other);
}

// --- SkillMirrorAttack ---

void SkillMirrorAttack::awake() {
    SkillBase::awake();
    rt::GameObject& root = gameObject();
    // A missing "Mirror<k>" leaves its slots empty. The launch loop still spends that mirror's
    // turn, so the others keep their timing.
    for (int k = 0; k < mirrorNum; ++k) {
        const auto i = static_cast<std::size_t>(k);
        rt::GameObject* mirror = root.find("Mirror" + std::to_string(k));
        if (!mirror) continue;
        mirrorObjs[i] = rt::Ref<rt::GameObject>(mirror);
        mirrorAttacks[i] = mirror->getComponent<MirrorAttackObj>();
        mirrorWeaponSpr[i] = SpriteAt(mirror, "Model/Weapon/CenterW/Img");
        mirrorBodySpr[i] = SpriteAt(mirror, "Model/Center");
    }
    if (rt::GameObject* eff = root.find("Effect")) {
        characterEffect = eff->getComponent<rt::ParticleSystem2D>();
        sound = eff->getComponent<rt::AudioSource>();
    }
    myCol = getComponent<rt::Collider2D>();
    sn = 30;
}

// A launched mirror has no parent and would outlive the copy; those still under it are left to go
// with it.
void SkillMirrorAttack::onDestroy() {
    for (const auto& m : mirrorObjs)
        if (rt::GameObject* obj = m.get(); obj && obj->parent() != &gameObject()) scene().destroy(obj);
}

void SkillMirrorAttack::SetAttack(const rt::BigInt& dam) {
    strike::AimWeapon();
    StoreDamage(dam, ElementBonus::Soul);
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    // Mirrors start hidden, and each is shown again at its own launch.
    for (const auto& m : mirrorObjs)
        if (rt::GameObject* obj = m.get(); obj && obj->activeSelf()) obj->setActive(false);
    StartRoutines();
}

// Detection only: the contact is noted as a possible target and nothing is struck. Contacts are
// ignored while the detection box is closed.
void SkillMirrorAttack::onTriggerEnter2D(rt::Collider2D& other) {
    const rt::Collider2D* area = myCol.get();
    if (!area || !area->enabled()) return;
    if (!other.compareTag(MonsterInfo::kHitBoxTag) || AlreadyStruck(other)) return;
    MonsterInfo* monster = other.gameObject().getComponentInParent<MonsterInfo>();
    if (monster && monster->IsAlive()) attackedColList.emplace_back(&other);
}

const rt::Collider2D* SkillMirrorAttack::NearestDetected(rt::Vec2 from) const {
    const rt::Collider2D* best = nullptr;
    float bestDistance = kFarAway;
    // A hit box that is gone or has no parent is passed over. The strict comparison keeps the
    // earlier of two equals: with distances 3, 2 and 2 the second entry is returned.
    for (const auto& ref : attackedColList) {
        const rt::Collider2D* hb = ref.get();
        const rt::GameObject* parent = hb ? hb->gameObject().parent() : nullptr;
        if (!parent) continue;
        const rt::GameObject* pivot = parent->find("Pivot");
        const rt::Vec2 at = (pivot ? pivot : parent)->transform().position();
        const float d = (at - from).length();
        if (d < bestDistance) {
            bestDistance = d;
            best = hb;
        }
    }
    return best;
}

// The target is chosen by distance from launchAt, but the direction runs from where the player
// stands now, two physics steps later, to the position of the hit box's parent rather than its
// "Pivot". The camera shakes only when there is a target.
rt::Vec2 SkillMirrorAttack::MirrorDirection(rt::Vec2 launchAt) {
    const rt::Collider2D* target = NearestDetected(launchAt);
    const rt::GameObject* parent = target ? target->gameObject().parent() : nullptr;
    if (!parent) return Unit(UnitOfAngle(WeaponWorldRotation() + (PlayerFacing() > 0.0f ? 180.0f : 0.0f)));
    ShakeCamera(0);
    return Unit(parent->transform().position() - PlayerPosition());
}

void SkillMirrorAttack::CopyPlayerPictures() {
    const CharController* c = charController.get();
    const rt::GameObject* model = c ? c->modelTf.get() : nullptr;
    const rt::SpriteRenderer* weapon = SpriteAt(model, "Weapon/CenterW/Img");
    const rt::SpriteRenderer* body = SpriteAt(model, "Center");
    // Mirror 0 takes the player's weapon, each following mirror the one before it.
    const rt::SpriteRenderer* from = weapon;
    for (std::size_t k = 0; k < mirrorNum; ++k) {
        rt::SpriteRenderer* to = mirrorWeaponSpr[k].get();
        if (to && from) to->setSprite(from->sprite());
        // A mirror without a weapon renderer does not break the chain: the next one copies from
        // the last renderer found. Without a player weapon, mirror 0 keeps its picture and the
        // later ones take it over.
        if (to) from = to;
        if (rt::SpriteRenderer* b = mirrorBodySpr[k].get(); b && body) b->setSprite(body->sprite());
    }
}

rt::Routine SkillMirrorAttack::AttackRoutine() {
    clock_.Start();
    int k = 0;
    PlayPlayerState("BigSkillCommandAttack");
    strike::SkillDelay(0.8f);
    CopyPlayerPictures();
    co_await clock_.Wait(0.35);
    while (k < mirrorNum) {
        const rt::Vec2 launchAt = PlayerPosition();
        transform().setPosition(launchAt);
        // Each launch detects afresh, so a target noted for the previous mirror is not reused
        // after it has died or moved off.
        attackedColList.clear();
        strike::SetBox(myCol.get(), true);
        co_await rt::WaitForFixedUpdate{};
        co_await rt::WaitForFixedUpdate{};
        strike::SetBox(myCol.get(), false);
        strike::Play(characterEffect.get());
        strike::Play(sound.get());
        const rt::Vec2 direction = MirrorDirection(launchAt);
        const auto i = static_cast<std::size_t>(k);
        if (rt::GameObject* mirror = mirrorObjs[i].get()) {
            mirror->transform().setPosition(launchAt);
            mirror->transform().setZ(0.0f);
            // The body is placed together with the transform, and any speed left over is cleared
            // so that it does not add to the new pushes.
            if (rt::Rigidbody2D* r = mirror->getComponent<rt::Rigidbody2D>()) {
                r->setVelocity({});
                r->setPosition(launchAt);
            }
            mirror->setActive(true);
            // Detached, the mirror is no longer carried along when the copy is moved to the player
            // for the next launch.
            mirror->setParent(nullptr, true);
            // k % 2 is 0 or 1, never 4 or 5, so PushAndAttack draws the swing at random.
            if (MirrorAttackObj* m = mirrorAttacks[i].get()) m->SetMirrorAttack(direction, damage, k % 2);
        }
        ++k;
        // The clock restarts at each launch, so the two physics steps are added to the 0.35 s
        // between launches and not taken out of it.
        clock_.Start();
        co_await clock_.Wait(0.35);
    }
    // The last launch has already waited 0.35 s in the loop, so this makes 0.75 s, which leaves
    // its 0.34 s dash time to finish before the mirrors are taken back.
    co_await clock_.Wait(0.4);
    for (const auto& m : mirrorObjs)
        if (rt::GameObject* obj = m.get()) obj->setParent(&gameObject(), true);
    End();
}

}  // namespace game
