/*
 * Runs the dark runes as two cooperating halves: DarkRuneInfo on the root counts strikes and
 * decides death, and a DarkRuneAction on the child "OnEffect" does the attacking. SetMonster
 * readies the health and SetAttack arms the behaviour, whose AttackRoutine switches a trigger
 * collider; contacts then pass through Strike. Death runs from DeadMonster through StopAttack to
 * AttackEndRoutine, which deactivates the root after a wait, and a bomb that goes off takes the
 * same path. The flag attackOn ties the halves together, since StopAttack does nothing without it.
 */
#include "otherworld/darklord/dark_rune.h"

#include <algorithm>
#include <string>

#include "common/world_sprites.h"
#include "monsters/monster_action.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_templates.h"
#include "otherworld/darklord/dark_lord_projectiles.h"
#include "otherworld/other_world_boss_parts.h"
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
#include "settings/audio/sound_effect_manager.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// The rune as a monster

void DarkRuneInfo::awake() {
    MonsterInfo::awake();
    rt::GameObject* on = gameObject().find("OnEffect");
    // Asking for the base type finds whichever of the three behaviours sits on the child. Without
    // the child the pointer stays null, which DeadMonster allows for.
    darkRuneAction = on ? on->getComponent<DarkRuneAction>() : nullptr;
}

void DarkRuneInfo::SetMonster(bool elite, bool haveItem) {
    SetStageAndRevive(elite, haveItem);
    // Health is set after the revive call, so the rune has its five strikes whatever that call
    // left behind.
    maxHP = curHP = kHealth;
    amountPower = rt::BigInt(9'999'999'999LL);
}

void DarkRuneInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 /*direc*/, bool /*skill*/, bool /*frozen*/,
                               rt::GameObject* /*obj*/, PlayerDamageElement /*element*/) {
    // A hit that does not count leaves here, before the bar or the damage flash is touched.
    if (!TakeOneStrike(dam)) return;
    if (curHP < rt::BigInt(1)) {
        DeadMonster();
        return;
    }
    SetHealthBar();
    // Stopping first makes a quick second hit restart the flash instead of running two side by
    // side.
    stopRoutine("DamagedRoutine");
    startRoutine("DamagedRoutine", DamagedRoutine());
}

void DarkRuneInfo::DeadMonster() {
    // Death runs once. A bomb already broken by strikes ignores a later ForceSetDead.
    if (!isAlive) return;
    isAlive = false;
    // The flash routine is cut short here, so its clean-up has to be done by hand; otherwise a
    // reused rune would come back in the damaged material.
    if (damagIng) {
        stopRoutine("DamagedRoutine");
        SetSpritesMaterial(NormalMat);
        damagIng = false;
    }
    stopRoutine("HealthBarCount");
    if (rt::GameObject* bar = healthBar.get()) bar->setActive(false);
    if (darkRuneAction) darkRuneAction->StopAttack();
}

void DarkRuneInfo::ForceSetDead() {
    curHP = 0;
    DeadMonster();
}

void DarkRuneInfo::onDisable() { StopOnDisable(); }

// ---------------------------------------------------------------------------------------------
// The behaviours

void DarkRuneAction::awake() {
    thisTf = &transform();
    rt::Transform* parent = transform().parent();
    // Without a parent the behaviour's own transform stands in, so parentTf is never null after
    // this.
    parentTf = parent ? parent : thisTf;
    onEffectObj = &gameObject();
    onEffectPS = getComponent<rt::ParticleSystem2D>();
    rt::GameObject& root = parentTf->gameObject();
    offEfectObj = root.find("OffEffect");
    imgObj = root.find("body");
    myCol = getComponent<rt::Collider2D>();
    ani = root.getComponent<rt::Animator>();
}

void DarkRuneAction::SetColliderEnabled(bool on) {
    if (myCol) myCol->setEnabled(on);
}

void DarkRuneAction::StopParticles() {
    if (rt::ParticleSystem2D* ps = onEffectPS.get()) ps->stop();
}

void DarkRuneAction::SetAttack(const rt::BigInt& d) {
    damage = d;
    if (rt::GameObject* img = imgObj.get()) img->setActive(true);
    if (rt::GameObject* on = onEffectObj.get()) {
        // An OnEffect that is still active is switched off first, so re-arming takes it through a
        // full disable and enable. The picture and "OffEffect" are also put back, since the last
        // AttackEndRoutine left them swapped.
        if (on->activeSelf()) on->setActive(false);
        on->setActive(true);
    }
    if (rt::GameObject* off = offEfectObj.get()) off->setActive(false);
    if (rt::ParticleSystem2D* ps = onEffectPS.get()) ps->play();
    attackedColList.clear();
}

void DarkRuneAction::StopAttack() {
    if (!attackOn) return;
    // Replaces an ending already under way, so there is one countdown to deactivation at a time.
    stopRoutine(kAttackEndRoutine);
    startRoutine(kAttackEndRoutine, AttackEndRoutine());
}

rt::Routine DarkRuneAction::AttackEndRoutine() {
    if (attackOn) {
        stopRoutine(kAttackRoutine);
        attackOn = false;
        StopParticles();
    }
    SetColliderEnabled(false);
    if (rt::GameObject* img = imgObj.get()) img->setActive(false);
    if (rt::GameObject* off = offEfectObj.get()) off->setActive(true);
    attackedColList.clear();
    attackOn = false;
    // The root stays active for this wait so that "OffEffect" can be seen. A rune armed again
    // meanwhile must stop this routine, or the old countdown would hide it in its new life.
    co_await rt::WaitForSeconds(kVanishWait);
    parentTf->gameObject().setActive(false);
}

rt::Vec2 DarkRuneAction::DirectionTo(const rt::Collider2D& other) const {
    const rt::Vec2 d = other.transform().position() - thisTf->position();
    // Closer than 0.00001 units there is no usable direction. The zero vector then gives a hit
    // without a push instead of a division by almost nothing.
    return d.sqrLength() < 1e-10f ? rt::Vec2{} : d.normalized();
}

// Filters in order: tag first, then the list of colliders already struck. The collider is listed
// only after the hit has gone out, so an ally box with no MonsterInfo above it returns false and
// stays unlisted.
bool DarkRuneAction::Strike(rt::Collider2D& other, float push, bool isStrong) {
    const bool player = other.compareTag(MonsterAttack::kPlayerHitBoxTag);
    const bool ally = !player && other.compareTag(MonsterAttack::kNpcHitBoxTag);
    if (!player && !ally) return false;
    const std::uint64_t id = other.instanceId();
    if (std::find(attackedColList.begin(), attackedColList.end(), id) != attackedColList.end()) return false;
    const rt::Vec2 direc = DirectionTo(other) * push;
    if (player) {
        DarkLordProjectile::Hits().HurtPlayer(damage, direc, true, isStrong);
    } else {
        MonsterInfo* info = other.gameObject().getComponentInParent<MonsterInfo>();
        if (!info) return false;
        DarkLordProjectile::Hits().HurtAlly(*info, damage, direc, true);
    }
    attackedColList.push_back(id);
    return true;
}

// The bomb

void DarkRuneBombAction::awake() {
    DarkRuneAction::awake();
    bombObj = parentTf->gameObject().find("Bomb");
}

void DarkRuneBombAction::SetAttack(const rt::BigInt& d) {
    DarkRuneAction::SetAttack(d);
    attackOn = false;
    SetColliderEnabled(false);
    if (rt::GameObject* bomb = bombObj.get()) bomb->setActive(false);
    attackedColList.clear();
    // Both routines of the previous life are stopped before the new fuse starts; a leftover ending
    // would deactivate the rune mid-fuse.
    stopRoutine(kAttackEndRoutine);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine DarkRuneBombAction::AttackRoutine() {
    attackOn = true;
    co_await rt::WaitForSeconds(kFuse);
    if (rt::GameObject* bomb = bombObj.get()) bomb->setActive(true);
    // The collider is on only for the blast window, and the struck list is not cleared during it,
    // so leaving and re-entering the blast does not hurt twice.
    SetColliderEnabled(true);
    co_await rt::WaitForSeconds(kBlastWindow);
    SetColliderEnabled(false);
    // This leads through DeadMonster and StopAttack to AttackEndRoutine, which stops this very
    // routine, so put no work after it. attackOn must still be true here, or StopAttack would
    // return and the rune would never vanish.
    if (auto* info = parentTf->gameObject().getComponent<DarkRuneInfo>()) info->ForceSetDead();
}

void DarkRuneBombAction::onTriggerEnter2D(rt::Collider2D& other) {
    if (!attackOn) return;
    Strike(other, kPush, true);
}

// Differs from the base in hiding the "Bomb" picture after the wait, so the explosion stays
// visible while the rune fades. A bomb broken during its fuse never showed that picture.
rt::Routine DarkRuneBombAction::AttackEndRoutine() {
    SetColliderEnabled(false);
    if (attackOn) {
        stopRoutine(kAttackRoutine);
        attackOn = false;
        StopParticles();
    }
    if (rt::GameObject* img = imgObj.get()) img->setActive(false);
    if (rt::GameObject* off = offEfectObj.get()) off->setActive(true);
    attackedColList.clear();
    attackOn = false;
    co_await rt::WaitForSeconds(kVanishWait);
    if (rt::GameObject* bomb = bombObj.get()) bomb->setActive(false);
    parentTf->gameObject().setActive(false);
}

// The auras

void DarkRuneAuraAction::SetAttack(const rt::BigInt& d) {
    DarkRuneAction::SetAttack(d);
    // A reused rune would otherwise keep its last life's permission and strike at once.
    attackPossible = false;
    stopRoutine(kAttackEndRoutine);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine DarkRuneAuraAction::AttackRoutine() {
    attackOn = true;
    co_await rt::WaitForSeconds(kFirstWait);
    SetColliderEnabled(true);
    // Starting at 3 makes the first tick count 4, which is over the limit, so striking is allowed
    // after 0.4 + 0.15 = 0.55 s. A strike resets the count to 0; ticks 1, 2 and 3 are refused and
    // the fourth, 0.6 s later, is allowed again.
    attackCnt = kTicksBetweenStrikes;
    while (attackOn) {
        attackedColList.clear();
        co_await rt::WaitForSeconds(kTick);
        ++attackCnt;
        attackPossible = attackCnt > kTicksBetweenStrikes;
        // Switching the collider off and on makes those already standing inside count as entering
        // anew. Without it, someone who stays put would not be struck a second time.
        SetColliderEnabled(false);
        SetColliderEnabled(true);
    }
    StopParticles();
    SetColliderEnabled(false);
}

void DarkRuneAuraAction::onTriggerEnter2D(rt::Collider2D& other) {
    if (!attackPossible) return;
    // Only the count is reset, and attackPossible stays true until the next tick, so others
    // entering within the same tick are struck too. The sign turns the push of 3200 into a pull
    // when it is -1.
    if (Strike(other, kPush * PushSign(), false)) attackCnt = 0;
}

// ---------------------------------------------------------------------------------------------
// The templates

namespace {

// Builds one of three runes that differ in radius, behaviour and the extra "Bomb" child.
// "OnEffect" gets its behaviour before DarkRuneInfo is added to the root, so the info's lookup has
// something to find.
void BuildRune(rt::GameObject& root, int kind) {
    root.setTag("Monster");
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    // A kinematic body is not moved by forces, so hits cannot shove the rune from its place.
    rb->setBodyType(rt::BodyType::Kinematic);
    rt::GameObject* body = CreateChild(root, "body");
    AddWorldSprite(*body, "Prefabs/Monster/DarkRune" + std::to_string(kind), -2);
    body->transform().setLocalScale({1.4f, 1.4f});
    AddMonsterHitBox<rt::CircleCollider2D>(root)->setRadius(0.5f);
    AddHiddenHealthBar(root, {0.0f, 0.8f}, {0.94f, 0.7f});
    rt::GameObject* off = CreateChild(root, "OffEffect");
    AddWorldSprite(*off, "Images/Effects/MonsterCasting", 1);
    off->setActive(false);
    if (kind == 0) {
        rt::GameObject* bomb = CreateChild(root, "Bomb");
        AddWorldSprite(*bomb, "Prefabs/EnemyExplosionFloor", 8);
        bomb->transform().setLocalScale({3.0f, 3.0f});
        bomb->setActive(false);
    }
    rt::GameObject* on = CreateChild(root, "OnEffect");
    auto* col = on->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(kind == 0 ? 2.4f : 1.8f);
    col->setEnabled(false);
    auto* ps = on->addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = false;
    ps->looping = true;
    ps->rateOverTime = 8.0f;
    ps->startLifetime = rt::FloatRange(0.4f, 0.8f);
    ps->startSpeed = rt::FloatRange(0.2f, 0.8f);
    ps->startSize = rt::FloatRange(0.08f, 0.16f);
    ps->startColor = rt::Color{0.6f, 0.3f, 0.9f, 0.9f};
    ps->maxParticles = 12;
    if (kind == 0) on->addComponent<DarkRuneBombAction>();
    else if (kind == 1) on->addComponent<DarkRunePullAction>();
    else on->addComponent<DarkRunePushAction>();
    root.addComponent<rt::Animator>()->setController(MonsterAnimatorController());
    auto* info = root.addComponent<DarkRuneInfo>();
    info->monType = 0;
    info->monTall = 0.8f;
}

}  // namespace

void RegisterDarkRuneTemplates() {
    // The builder runs later, when a rune is instantiated, so it captures kind by value.
    for (int kind = 0; kind < 3; ++kind)
        rt::Scene::registerTemplate("Prefabs/Monster/DarkRune" + std::to_string(kind),
                                    [kind](rt::GameObject& root) { BuildRune(root, kind); });
}

}  // namespace game
