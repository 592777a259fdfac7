/*
 * Runs four pooled projectiles as timed coroutines on kinematic trigger bodies. A SetAttack call
 * stores the damage, empties the hit list, stops leftover routines and starts the attack routine,
 * which moves the body and then hands over to the end routine. A contact can cut the flight short
 * through AttackEndFunc, which leads to the same end routine. That routine finishes by
 * deactivating the object, and an inactive object is what the boss patterns take as free. Contacts
 * share one handler, steered by the Rules row of the concrete class and by the state that
 * SetAttack prepared.
 */
#include "otherworld/darklord/dark_lord_projectiles.h"

#include <algorithm>

#include "common/player_damage_element.h"
#include "common/world_sprites.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/core/animator.h"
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

constexpr const char* kWorldTag = "World";
// Below this distance an offset has no usable direction, so the push becomes zero instead of a
// normalised near-zero vector.
constexpr float kTinyDistance = 0.00001f;

// The player's and the ally's damage entries.
class EntryHits final : public DarkLordHits {
public:
    void HurtPlayer(const rt::BigInt& dam, rt::Vec2 push, bool powerPush, bool isStrong) override {
        // With no player found the hit is dropped here, yet the contact handler still lists the
        // collider as hit.
        if (PlayerInfo* player = DarkLordProjectile::pInfo.get()) player->TakenDamage(dam, push, powerPush, -1.0f, isStrong, nullptr);
    }
    void HurtAlly(MonsterInfo& ally, const rt::BigInt& dam, rt::Vec2 push, bool frozen) override {
        ally.TakenDamage(dam, push, false, frozen, nullptr, PlayerDamageElement::Normal);
    }
};

void SetVelocity(rt::Rigidbody2D* rig, rt::Vec2 v) {
    if (rig) rig->setVelocity(v);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The family

DarkLordHits& DarkLordProjectile::Hits() {
    // The default sink is built on first use and kept. The override is read on each call, so
    // setting or clearing it takes effect from the next hit.
    static EntryHits entries;
    return hitsOverride ? *hitsOverride : entries;
}

void DarkLordProjectile::awake() {
    thisTf = &transform();
    // Keeps a collider that a derived awake has already chosen. The whirl ball relies on this,
    // because its collider sits on a child and not on the root.
    if (!myCol) myCol = getComponent<rt::Collider2D>();
    // The reference is static, so one successful lookup serves the whole family.
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void DarkLordProjectile::ShowChild(const rt::Ref<rt::GameObject>& obj, bool on) {
    if (rt::GameObject* o = obj.get()) o->setActive(on);
}

void DarkLordProjectile::SetColliderEnabled(bool on) {
    if (myCol) myCol->setEnabled(on);
}

// Emptying the list lets a reused projectile hurt colliders it hit in an earlier flight. It leaves
// attackIng alone; the attack routine sets that.
void DarkLordProjectile::Arm(const rt::BigInt& d) {
    damage = d;
    attackedColList.clear();
}

bool DarkLordProjectile::IsInactive() const { return !gameObject().activeSelf(); }

// Skips the end routine, so there is no end effect and no delay before the object counts as free.
void DarkLordProjectile::SetInactiveImmediate() {
    attackIng = false;
    gameObject().setActive(false);
}

void DarkLordProjectile::AttackEndFunc() {
    // Once the end routine has cleared attackIng, later contacts cannot restart it and prolong the
    // end.
    if (!attackIng) return;
    // Without this stop the flight's wait would still run out and start the end routine a second
    // time.
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

void DarkLordProjectile::onTriggerEnter2D(rt::Collider2D& other) {
    const Rules r = ContactRules();
    // The arrow alone sets this rule. The dark ball and the spear keep their collider on for 0.3 s
    // and 0.2 s after the flight ends, and a contact in that time still hurts.
    if (r.needsAttackIng && !attackIng) return;
    const bool player = other.compareTag(MonsterAttack::kPlayerHitBoxTag);
    const bool ally = !player && other.compareTag(MonsterAttack::kNpcHitBoxTag);
    if (!player && !ally) {
        // The world takes no damage and is not listed; it can only end the flight. Colliders with
        // other tags are ignored.
        if (other.compareTag(kWorldTag) && r.endsOnWorld) AttackEndFunc();
        return;
    }
    MonsterInfo* allyInfo = ally ? other.gameObject().getComponentInParent<MonsterInfo>() : nullptr;
    // An ally hit box with no MonsterInfo at or above it has nothing to hurt, so it neither enters
    // the list nor ends the flight.
    if (ally && !allyInfo) return;
    rt::Vec2 push = FlightDirection() * r.push;
    if (r.pushFromBall) {
        // Replaces the flight push with one pointing outwards. With the ball at (0, 0), a collider
        // at (3, 4) and a push of 1500, the offset has length 5 and the result is (900, 1200).
        const rt::Vec2 d = other.transform().position() - transform().position();
        push = d.length() < kTinyDistance ? rt::Vec2{} : d.normalized() * r.push;
    }
    // The list holds collider ids, not owners, so two hit boxes of one body count as two targets.
    const std::uint64_t id = other.instanceId();
    if (std::find(attackedColList.begin(), attackedColList.end(), id) != attackedColList.end()) {
        // For the dark ball, spear and arrow a listed collider ends the matter here. The whirl
        // ball goes on to push it, and the return below keeps such a push from reaching the
        // end-on-hit rule.
        if (!r.repushListed) return;
        if (player) Hits().HurtPlayer(rt::BigInt(0), push, r.powerPush, false);
        else Hits().HurtAlly(*allyInfo, rt::BigInt(-1), push, false);
        return;
    }
    if (player) Hits().HurtPlayer(damage, push, r.powerPush, r.isStrong);
    else Hits().HurtAlly(*allyInfo, damage, push, false);
    attackedColList.push_back(id);
    if (r.endsOnHit) AttackEndFunc();
}

// ---------------------------------------------------------------------------------------------
// The dark ball

void DarkLordBulletScript::awake() {
    DarkLordProjectile::awake();
    rig = getComponent<rt::Rigidbody2D>();
    // A second trigger that also takes part in the flight. The handler sees just the touched
    // collider, so the hit list is what keeps a body met by both triggers from being hurt twice.
    wallChkCol = rt::findComponent<rt::Collider2D>(gameObject(), "WallChk");
    endEffectObj = gameObject().find("EndEffect");
    StaticEffectObj = gameObject().find("Effect/StaticEff");
}

// Both colliders go off, so the ball cannot hurt while it drifts. No damage is armed here: the
// ball stays where the drift leaves it until SetAttack launches it.
void DarkLordBulletScript::SetMoveAndWaiting(rt::Vec2 direc) {
    direcVec = direc;
    ShowChild(StaticEffectObj, true);
    ShowChild(endEffectObj, false);
    SetColliderEnabled(false);
    if (wallChkCol) wallChkCol->setEnabled(false);
    stopRoutine(kMoveRoutine);
    startRoutine(kMoveRoutine, MoveRoutine());
}

rt::Routine DarkLordBulletScript::MoveRoutine() {
    moving = true;
    const float r = rt::Random::range(0.8f, 1.2f);
    // The copy is taken before the member's y is scaled. Reading direcVec.y in the velocity below
    // would apply r twice.
    const rt::Vec2 direc = direcVec;
    direcVec.y *= r;
    // Gives a speed of 6.6 to 22. With the wait of 0.14 to 0.26 s, a ball sent along (1, 0) drifts
    // between about 0.9 and 5.7 units.
    const float s = rt::Random::range(0.6f, 2.0f) * 11.0f;
    SetVelocity(rig, {direc.x * s, direc.y * r * s});
    co_await rt::WaitForSeconds(rt::Random::range(0.7f, 1.3f) * 0.2f);
    SetVelocity(rig, {});
    moving = false;
}

void DarkLordBulletScript::SetAttack(const rt::BigInt& d, rt::Vec2 direc) {
    Arm(d);
    direcVec = direc;
    ShowChild(StaticEffectObj, true);
    ShowChild(endEffectObj, false);
    // A drift left running would zero the velocity when its wait ends and halt the launched ball.
    // The flag is cleared by hand because a stopped routine does not reach its last line.
    if (moving) {
        stopRoutine(kMoveRoutine);
        moving = false;
    }
    // An end routine still waiting from the last flight would otherwise switch the collider off
    // and deactivate the ball in mid-flight.
    stopRoutine(kAttackEndRoutine);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine(direc));
}

rt::Routine DarkLordBulletScript::AttackRoutine(rt::Vec2 direc) {
    attackIng = true;
    SetColliderEnabled(true);
    if (wallChkCol) wallChkCol->setEnabled(true);
    SetVelocity(rig, direc * (rt::Random::range(1.0f, 1.2f) * 21.0f));
    co_await rt::WaitForSeconds(3.6f);
    // The end is a routine with its own name, so stopping the attack by name does not cancel it,
    // and a new SetAttack can stop either one.
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

rt::Routine DarkLordBulletScript::AttackEndRoutine() {
    attackIng = false;
    SetVelocity(rig, {});
    if (wallChkCol) wallChkCol->setEnabled(false);
    ShowChild(StaticEffectObj, false);
    ShowChild(endEffectObj, true);
    co_await rt::WaitForSeconds(0.3f);
    SetColliderEnabled(false);
    co_await rt::WaitForSeconds(0.7f);
    ShowChild(endEffectObj, false);
    gameObject().setActive(false);
}

// ---------------------------------------------------------------------------------------------
// The whirl ball

void DarkLordWhirlBall::awake() {
    thisTf = &transform();
    // Has to come before the base awake, which would otherwise look for a collider on the root.
    myCol = rt::findComponent<rt::Collider2D>(gameObject(), "Ball");
    DarkLordProjectile::awake();
    ani = getComponent<rt::Animator>();
    StaticEffectObj = gameObject().find("Ball/Effect/StaticEff");
    rt::GameObject* orb = gameObject().find("Ball/Orb");
    orbTf = orb ? &orb->transform() : nullptr;
}

void DarkLordWhirlBall::SetAttack(const rt::BigInt& d, int target) {
    Arm(d);
    targetCnt = target;
    ShowChild(StaticEffectObj, true);
    // A ball with nothing to follow goes straight back to the pool, so SetTargetTransform must
    // have been called before this.
    if (!targetTf) {
        gameObject().setActive(false);
        return;
    }
    stopRoutine(kAttackEndRoutine);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

void DarkLordWhirlBall::Follow() {
    if (targetTf) thisTf->setPosition(targetTf->position());
}

rt::Routine DarkLordWhirlBall::AttackRoutine() {
    attackIng = true;
    if (ani) ani->setEnabled(true);
    if (orbTf) {
        orbTf->gameObject().setActive(true);
        // Undoes the shrink of the last end routine, which leaves the orb at a scale of 0.04.
        orbTf->setLocalScale({0.6f, 0.6f});
    }
    int count = 0;
    while (count < targetCnt) {
        // Switching the collider off and on makes bodies that stay inside report a new contact,
        // once per count, that is every two fixed steps.
        SetColliderEnabled(false);
        SetColliderEnabled(true);
        Follow();
        co_await waitFixed;
        Follow();
        co_await waitFixed;
        ++count;
        // Allows a fresh hurt after counts 12, 24 and so on. In an attack of 100 counts the list
        // is emptied 8 times, so a collider that stays inside can be hurt 9 times.
        if (count % kHitListCounts == 0) attackedColList.clear();
    }
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

// The ball no longer follows its target here, so it shrinks where the attack left it. The collider
// stays on until the shrink is over.
rt::Routine DarkLordWhirlBall::AttackEndRoutine() {
    attackIng = false;
    ShowChild(StaticEffectObj, false);
    for (int i = 0; i < kShrinkSteps; ++i) {
        // Runs from 0.6 at step 0 down to 0.6 * 1 / 15 = 0.04 at step 14. The casts keep the
        // division from truncating to zero.
        const float s = 0.6f * static_cast<float>(kShrinkSteps - i) / static_cast<float>(kShrinkSteps);
        if (orbTf) orbTf->setLocalScale({s, s});
        co_await waitFixed;
    }
    if (ani) ani->setEnabled(false);
    SetColliderEnabled(false);
    co_await rt::WaitForSeconds(0.7f);
    gameObject().setActive(false);
}

// ---------------------------------------------------------------------------------------------
// The spear

void DarkLordSpear::awake() {
    DarkLordProjectile::awake();
    rig = getComponent<rt::Rigidbody2D>();
    endEffectObj = gameObject().find("EndEffect");
    onEffectObj = gameObject().find("OnEffect");
    imgObj = gameObject().find("Img");
}

void DarkLordSpear::SetAttack(const rt::BigInt& d, rt::Vec2 direc) {
    Arm(d);
    direcVec = direc;
    ShowChild(imgObj, true);
    ShowChild(onEffectObj, true);
    ShowChild(endEffectObj, false);
    // Both old routines must be gone before the new flight, since either could stop or deactivate
    // the spear halfway.
    stopRoutine(kAttackEndRoutine);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine DarkLordSpear::AttackRoutine() {
    attackIng = true;
    // The collider is off for the 0.2 s hold and the 0.4 s pull-back, so the spear is harmless for
    // its first 0.6 s. It backs off 3 * 0.4 = 1.2 units, then covers up to 50 * 1.6 = 80.
    SetColliderEnabled(false);
    co_await rt::WaitForSeconds(0.2f);
    SetVelocity(rig, direcVec * -3.0f);
    co_await rt::WaitForSeconds(0.4f);
    SetColliderEnabled(true);
    SetVelocity(rig, direcVec * 50.0f);
    co_await rt::WaitForSeconds(1.6f);
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

// Reached by timeout or by a wall. The spear is free again 1.0 s later, so an undisturbed one is
// in use for 0.6 + 1.6 + 1.0 = 3.2 s.
rt::Routine DarkLordSpear::AttackEndRoutine() {
    attackIng = false;
    SetVelocity(rig, {});
    ShowChild(onEffectObj, false);
    ShowChild(endEffectObj, true);
    ShowChild(imgObj, false);
    co_await rt::WaitForSeconds(0.2f);
    SetColliderEnabled(false);
    co_await rt::WaitForSeconds(0.8f);
    ShowChild(endEffectObj, false);
    gameObject().setActive(false);
}

// ---------------------------------------------------------------------------------------------
// The arrow

void DarkLordArrow::awake() {
    DarkLordProjectile::awake();
    rig = getComponent<rt::Rigidbody2D>();
    endEffectObj = gameObject().find("EndEffect");
    imgObj = gameObject().find("Img");
}

void DarkLordArrow::SetAttack(const rt::BigInt& d, rt::Vec2 dir) {
    Arm(d);
    direc = dir;
    ShowChild(imgObj, true);
    ShowChild(endEffectObj, false);
    SetColliderEnabled(false);
    stopRoutine(kAttackEndRoutine);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine DarkLordArrow::AttackRoutine() {
    attackIng = true;
    SetColliderEnabled(true);
    // With a direction of length 1 the arrow falls up to 96 * 1.2 = 115.2 units before the timeout
    // ends it.
    SetVelocity(rig, direc * 96.0f);
    co_await rt::WaitForSeconds(1.2f);
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

rt::Routine DarkLordArrow::AttackEndRoutine() {
    // Clearing this makes the contact handler ignore the arrow at once, although its collider
    // stays on for another 0.3 s.
    attackIng = false;
    SetVelocity(rig, {});
    ShowChild(endEffectObj, true);
    ShowChild(imgObj, false);
    co_await rt::WaitForSeconds(0.3f);
    SetColliderEnabled(false);
    co_await rt::WaitForSeconds(0.4f);
    ShowChild(endEffectObj, false);
    gameObject().setActive(false);
}

// ---------------------------------------------------------------------------------------------
// The templates

namespace {

// A kinematic body moves by the velocity the routines set and is not affected by gravity or
// forces.
rt::Rigidbody2D* KinematicBody(rt::GameObject& root) {
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Kinematic);
    return rb;
}

rt::CircleCollider2D* TriggerCircle(rt::GameObject& go, float radius) {
    auto* col = go.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(radius);
    // Starts off, so a new instance touches nothing until its attack routine enables the collider.
    col->setEnabled(false);
    return col;
}

rt::GameObject* Picture(rt::GameObject& parent, const char* name, const std::string& art, int order, float scale) {
    rt::GameObject* go = CreateChild(parent, name);
    AddWorldSprite(*go, art, order);
    go->transform().setLocalScale({scale, scale});
    return go;
}

}  // namespace

// The child names and nesting must match the paths the awake methods look up, such as
// "Effect/StaticEff". A renamed child would be skipped by the null checks without an error. The
// script is added last, once its children exist.
void RegisterDarkLordProjectileTemplates() {
    rt::Scene::registerTemplate(DarkLordBulletScript::kTemplatePath, [](rt::GameObject& root) {
        KinematicBody(root);
        TriggerCircle(root, 0.35f);
        rt::GameObject* wall = CreateChild(root, "WallChk");
        TriggerCircle(*wall, 0.15f);
        rt::GameObject* effect = CreateChild(root, "Effect");
        Picture(*effect, "StaticEff", "Prefabs/DarkLordBullet", 12, 0.8f);
        Picture(root, "EndEffect", "Images/Effects/DarkLordBulletEnd", 13, 1.2f)->setActive(false);
        root.addComponent<DarkLordBulletScript>();
    });
    rt::Scene::registerTemplate(DarkLordWhirlBall::kTemplatePath, [](rt::GameObject& root) {
        // The body carries the contacts of "Ball" to the ball's component.
        KinematicBody(root);
        rt::GameObject* ball = CreateChild(root, "Ball");
        TriggerCircle(*ball, 1.6f);
        rt::GameObject* effect = CreateChild(*ball, "Effect");
        Picture(*effect, "StaticEff", "Prefabs/DarkLordWhirlBall", 12, 2.0f);
        // The same 0.6 scale that the attack routine restores and the shrink starts from; the
        // three belong together.
        Picture(*ball, "Orb", "Images/Effects/DarkLordWhirlOrb", 13, 0.6f);
        root.addComponent<DarkLordWhirlBall>();
    });
    rt::Scene::registerTemplate(DarkLordSpear::kTemplatePath, [](rt::GameObject& root) {
        KinematicBody(root);
        auto* box = root.addComponent<rt::BoxCollider2D>();
        box->setTrigger(true);
        // The spear flies along its local y (its rotation is the aim's angle less 90 degrees): the
        // box and the shaft, a picture drawn along x, lie along y.
        box->setSize({0.3f, 1.6f});
        box->setEnabled(false);
        Picture(root, "OnEffect", "Images/Effects/DarkLordSpearGlow", 11, 1.0f);
        Picture(root, "EndEffect", "Images/Effects/DarkLordSpearEnd", 13, 1.0f)->setActive(false);
        Picture(root, "Img", "Prefabs/DarkLordSpear", 12, 1.0f)->transform().setLocalRotation(90.0f);
        root.addComponent<DarkLordSpear>();
    });
    rt::Scene::registerTemplate(DarkLordArrow::kTemplatePath, [](rt::GameObject& root) {
        KinematicBody(root);
        TriggerCircle(root, 0.25f);
        // Turned -180 degrees by the boss and falling straight down: the shaft, drawn along x,
        // lies along the local y.
        Picture(root, "Img", "Prefabs/DarkLordArrow", 12, 1.0f)->transform().setLocalRotation(90.0f);
        Picture(root, "EndEffect", "Images/Effects/DarkLordArrowEnd", 13, 1.0f)->setActive(false);
        root.addComponent<DarkLordArrow>();
    });
}

}  // namespace game
