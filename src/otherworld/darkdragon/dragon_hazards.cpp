/*
 * Runs the dark dragon's area attacks: the shout, the floor quake, the row of falling swords and
 * the single big sword. Each is started by SetAttack, which resets what an earlier use left behind
 * and restarts a routine that moves the object, opens its collider for a short time and finally
 * switches the object off. Contacts are sorted by DragonHazardHits::KindOf, checked against a list
 * of colliders already hit and passed to the hit receiver shared with DarkLordProjectile. The
 * swords of a row share their row's list, while the other attacks keep their own. The builders at
 * the end create the children that the awake methods find by name.
 */
#include "otherworld/darkdragon/dragon_hazards.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "bosses/shield_boss_parts.h"
#include "common/world_sprites.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "otherworld/darklord/dark_lord_projectiles.h"
#include "otherworld/other_world_boss_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// Compared with squared lengths: a vector shorter than 0.00001 counts as zero, which avoids
// normalizing something without a direction.
constexpr float kTinySqr = 1e-10f;
constexpr float kPi = 3.14159265358979323846f;

void Play(const rt::Ref<rt::ParticleSystem2D>& ps, bool on) {
    if (rt::ParticleSystem2D* p = ps.get()) {
        if (on) p->play();
        else p->stop();
    }
}

void Order(rt::GameObject* obj, int order) {
    if (!obj) return;
    // An object may carry a sprite, particles or both; whichever is present gets the order.
    if (auto* sr = obj->getComponent<rt::SpriteRenderer>()) sr->setSortingOrder(order);
    if (auto* ps = obj->getComponent<rt::ParticleSystem2D>()) ps->setSortingOrder(order);
}

// Steps a straight flight of `step` units needs to cover `distance`, plus the margin.
int StepBudget(float distance, float step, int margin) {
    // Rounds up so that a partial last step still counts: a distance of 10 with steps of 0.6 needs
    // 17 steps, and the margin is added to that.
    return static_cast<int>(std::ceil(distance / step)) + margin;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared contact routing

const rt::BigInt& DragonHazardHits::DownToOne() {
    // The largest 64-bit value, 9,223,372,036,854,775,807, built once and returned by reference.
    // The shout passes it on a first contact instead of a computed amount.
    static const rt::BigInt value(std::numeric_limits<std::int64_t>::max());
    return value;
}

// Returns 1 for the player's hit box, 2 for an ally's and 0 for anything to ignore. An ally needs
// both the tag and a MonsterInfo on itself or a parent, so a tagged object without one is ignored
// and never enters a hit list.
int DragonHazardHits::KindOf(rt::Collider2D& other) {
    if (other.compareTag(MonsterAttack::kPlayerHitBoxTag)) return 1;
    if (other.compareTag(MonsterAttack::kNpcHitBoxTag) && other.gameObject().getComponentInParent<MonsterInfo>()) return 2;
    return 0;
}

bool DragonHazardHits::Listed(const std::vector<std::uint64_t>& list, const rt::Collider2D& col) {
    // Ids are compared rather than pointers, so an entry whose collider has since been destroyed
    // is harmless.
    return std::find(list.begin(), list.end(), col.instanceId()) != list.end();
}

void DragonHazardHits::HurtPlayer(const rt::BigInt& dam, rt::Vec2 push, bool powerPush, bool isStrong) {
    DarkLordProjectile::Hits().HurtPlayer(dam, push, powerPush, isStrong);
}

void DragonHazardHits::HurtAlly(rt::Collider2D& other, const rt::BigInt& dam, rt::Vec2 push, bool frozen) {
    // The info is looked up again from the collider, since KindOf reports just the kind; without
    // one the hit is dropped.
    if (MonsterInfo* info = other.gameObject().getComponentInParent<MonsterInfo>())
        DarkLordProjectile::Hits().HurtAlly(*info, dam, push, frozen);
}

// ---------------------------------------------------------------------------------------------
// Shout

void DarkDragonShout::awake() {
    if (!myCol) myCol = getComponent<rt::BoxCollider2D>();
    // Leftward, the way the dragon faces, so the shout pushes its targets away from it.
    direc = {-1.0f, 0.0f};
}

void DarkDragonShout::SetAttack(const rt::BigInt& d) {
    damage = d;
    // The collider may still be open from a shout that was cut short; it stays closed until the
    // new routine's first step.
    if (myCol) myCol->setEnabled(false);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine DarkDragonShout::AttackRoutine() {
    co_await rt::WaitForSeconds(0.15f);
    // Cleared while the collider is still closed, so no contact of this shout can be lost from the
    // list.
    attackedColList.clear();
    for (int i = 0; i < kSteps; ++i) {
        if (myCol) {
            // Switching off and on makes the box enter afresh, so a target that stays inside can
            // be reported again at later steps; the contact handler has its own branch for those
            // repeats.
            myCol->setEnabled(false);
            myCol->setEnabled(true);
            // The box grows to the left while its right edge stays 5 units right of the object. At
            // i = 3 the offset is -3 and the width 16, so it covers x from -11 to 5; at i = 0 it
            // covered -5 to 5. Changing the offset or the width alone would move the right edge.
            myCol->setOffset({-static_cast<float>(i), 0.0f});
            myCol->setSize({10.0f + 2.0f * static_cast<float>(i), 30.0f});
        }
        co_await rt::WaitForSeconds(kStepWait);
    }
    co_await rt::WaitForSeconds(0.1f);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(0.4f);
    gameObject().setActive(false);
}

void DarkDragonShout::onTriggerEnter2D(rt::Collider2D& other) {
    const int kind = DragonHazardHits::KindOf(other);
    if (kind == 0) return;
    const rt::Vec2 push = direc * kPush;
    const bool later = DragonHazardHits::Listed(attackedColList, other);
    // The first contact is listed and gets the full amount. Later ones in the same shout pass -1
    // for the player or 0 for an ally, with the same push, so a target held in the wave keeps
    // being driven left.
    if (!later) attackedColList.push_back(other.instanceId());
    if (kind == 1) DragonHazardHits::HurtPlayer(later ? rt::BigInt(-1) : DragonHazardHits::DownToOne(), push, true, false);
    else DragonHazardHits::HurtAlly(other, later ? rt::BigInt(0) : DragonHazardHits::DownToOne(), push, false);
}

// ---------------------------------------------------------------------------------------------
// Floor quake

void DarkDragonShakeFloor::awake() {
    if (!myCol) myCol = getComponent<rt::CircleCollider2D>();
}

void DarkDragonShakeFloor::SetAttack(const rt::BigInt& d) {
    damage = d;
    const float x = rt::Random::range(-1.0f, 1.0f);
    const float y = rt::Random::range(-1.0f, 1.0f);
    const rt::Vec2 v{x, y};
    // One random direction is drawn per quake and used for all its pushes. A draw of (0.3, -0.4)
    // has length 0.5 and becomes (0.6, -0.8); a draw practically at the centre gives no push at
    // all.
    direc = v.sqrLength() < kTinySqr ? rt::Vec2{} : v.normalized();
    if (myCol) myCol->setEnabled(false);
    attackedColList.clear();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine DarkDragonShakeFloor::AttackRoutine() {
    ShakeBossCamera(scene(), 2);
    co_await rt::WaitForSeconds(0.1f);
    // The ring opens at its first radius and then takes each value of kRadii after one more
    // kShakeStep. The collider stays enabled meanwhile, so targets are caught as the ring reaches
    // them.
    if (myCol) {
        myCol->setRadius(kFirstRadius);
        myCol->setEnabled(true);
    }
    for (float r : kRadii) {
        co_await rt::WaitForSeconds(kShakeStep);
        if (myCol) myCol->setRadius(r);
    }
    // Holds the last radius for one full step before closing; without this wait the widest ring
    // would be set and shut in the same moment.
    co_await rt::WaitForSeconds(kShakeStep);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(0.7f);
    gameObject().setActive(false);
}

void DarkDragonShakeFloor::onTriggerEnter2D(rt::Collider2D& other) {
    const int kind = DragonHazardHits::KindOf(other);
    if (kind == 0) return;
    const rt::Vec2 push = direc * kPush;
    const bool later = DragonHazardHits::Listed(attackedColList, other);
    if (!later) attackedColList.push_back(other.instanceId());
    // A repeat contact passes -1 and is not strong, so it brings the push without the quake's
    // damage.
    if (kind == 1) DragonHazardHits::HurtPlayer(later ? rt::BigInt(-1) : damage, push, true, !later);
    else DragonHazardHits::HurtAlly(other, later ? rt::BigInt(0) : damage, push, false);
}

// ---------------------------------------------------------------------------------------------
// One sword of a row

rt::Vec2 DropDragonSword::DirectionOf(float angleDeg) {
    // Angle 0 means up, hence the added 90 degrees: 0 gives (0, 1) and 45 gives about (-0.71,
    // 0.71).
    const float a = (angleDeg + 90.0f) * kPi / 180.0f;
    return {std::cos(a), std::sin(a)};
}

void DropDragonSword::awake() {
    // The flight direction is derived from this angle at each SetAttack, so turning the sword in
    // the template changes its path as well as its look.
    originRotation = transform().localRotation();
    if (!myCol) myCol = getComponent<rt::Collider2D>();
    explosionEffectObj = gameObject().find("ExplosionEffect");
    moveImg = gameObject().find("LineSorting/Img");
    finishImg = gameObject().find("LineSorting/HalfImg");
    if (rt::GameObject* trail = gameObject().find("LineSorting/MoveEffect"))
        moveEffectPS = trail->getComponent<rt::ParticleSystem2D>();
    // The row must be the direct parent. A sword without one still flies, but its contact handler
    // ignores whatever it touches.
    if (rt::Transform* parent = transform().parent()) lineScript = parent->gameObject().getComponent<DropDragonSwordLineScript>();
}

void DropDragonSword::SetAttack(rt::Vec2 target, const rt::BigInt& d, int line) {
    targetPos = target;
    damage = d;
    drawOrder = OrderForRow(line);
    Order(moveImg.get(), drawOrder);
    if (rt::GameObject* trail = gameObject().find("LineSorting/MoveEffect")) {
        Order(trail, drawOrder);
        Order(trail->find("SubSparks"), drawOrder);
    }
    direc = DirectionOf(originRotation);
    if (myCol) myCol->setEnabled(false);
    // Swords are reused, so the whole one is shown again and the stuck half, trail and burst of
    // the last flight are hidden before the routine starts.
    SetOn(moveImg, true);
    SetOn(finishImg, false);
    Play(moveEffectPS, false);
    SetOn(explosionEffectObj, false);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine DropDragonSword::AttackRoutine() {
    rt::Transform& tf = transform();
    // Starts kBack units behind the target against the flight direction, so with the template's
    // leftward angle the sword waits to the right of its mark.
    tf.setPosition(targetPos - direc * kBack);
    co_await rt::WaitForSeconds(0.8f);
    Play(moveEffectPS, true);
    flightSteps = 0;
    flightCut = false;
    const int budget = StepBudget(kBack, kStep, kMarginSteps);
    // Only x is compared, which suits a flight to the left. The step budget ends the loop when x
    // does not reach the target, so the sword still lands and is switched off.
    while (tf.position().x > targetPos.x) {
        if (flightSteps >= budget) {
            flightCut = true;
            static bool logged = false;
            if (!logged) {
                logged = true;
                rt::Log::warning("[DarkDragon] a falling sword's angle never reaches its target; its flight was ended");
            }
            break;
        }
        tf.setPosition(tf.position() + direc * kStep);
        ++flightSteps;
        co_await rt::WaitForFixedUpdate{};
    }
    Play(moveEffectPS, false);
    // The last step can overshoot by up to one kStep; this puts the sword exactly on its mark,
    // where the hit circle opens.
    tf.setPosition(targetPos);
    SetOn(moveImg, false);
    SetOn(finishImg, true);
    co_await rt::WaitForFixedUpdate{};
    SetOn(explosionEffectObj, true);
    co_await rt::WaitForSeconds(0.1f);
    // The hit lasts 0.15 s and begins about 0.1 s after the burst appears, so touching the sword
    // in flight or while it stands in the ground does nothing.
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(0.15f);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(1.35f);
    gameObject().setActive(false);
}

void DropDragonSword::onTriggerEnter2D(rt::Collider2D& other) {
    const int kind = DragonHazardHits::KindOf(other);
    // The list belongs to the row, so a collider standing where several swords overlap is hit by
    // the first one and ignored by the rest until the row is started again.
    if (kind == 0 || !lineScript || !lineScript->PossibleAttackCheckCol(other)) return;
    lineScript->AddAttackColList(other);
    const rt::Vec2 push{-3600.0f, 0.0f};
    if (kind == 1) DragonHazardHits::HurtPlayer(damage, push, true, false);
    else DragonHazardHits::HurtAlly(other, damage, push, true);
}

// ---------------------------------------------------------------------------------------------
// A row of swords

void DropDragonSwordLineScript::awake() {
    SwordObjs.clear();
    scripts.clear();
    onObjs.clear();
    for (int i = 0; i < num; ++i) {
        rt::GameObject* sword = gameObject().find(std::to_string(i));
        SwordObjs.emplace_back(sword);
        // Pushed even when null, so scripts keeps the same indices as SwordObjs and the routine
        // can use one index for both.
        scripts.push_back(sword ? sword->getComponent<DropDragonSword>() : nullptr);
        onObjs.emplace_back(gameObject().find("On" + std::to_string(i)));
    }
}

void DropDragonSwordLineScript::SetAttack(const rt::BigInt& d, int line) {
    damage = d;
    lineNum = line;
    for (auto& s : SwordObjs) SetOn(s, false);
    for (auto& m : onObjs) SetOn(m, false);
    // Clearing here, once per row, lets the next row hit the same targets again.
    attackedColList.clear();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

bool DropDragonSwordLineScript::PossibleAttackCheckCol(const rt::Collider2D& col) const {
    return !DragonHazardHits::Listed(attackedColList, col);
}

void DropDragonSwordLineScript::AddAttackColList(const rt::Collider2D& col) { attackedColList.push_back(col.instanceId()); }

rt::Routine DropDragonSwordLineScript::AttackRoutine() {
    // Read once, so the marks stay in one straight row even if the object moves while the swords
    // are being started.
    const rt::Vec2 at = transform().position();
    for (int i = 0; i < num; ++i) {
        // Sword 0 falls on the row's own position and each next one kSpacing further left, so
        // sword 3 stands 3 * kSpacing to the left.
        const rt::Vec2 mark = at - rt::Vec2{kSpacing * static_cast<float>(i), 0.0f};
        const auto k = static_cast<std::size_t>(i);
        if (rt::GameObject* on = k < onObjs.size() ? onObjs[k].get() : nullptr) {
            on->transform().setPosition(mark);
            on->setActive(true);
        }
        if (rt::GameObject* sword = k < SwordObjs.size() ? SwordObjs[k].get() : nullptr) {
            // The sword must be active before its SetAttack: that call uses children found in
            // awake and starts a routine on the sword.
            sword->setActive(true);
            if (DropDragonSword* s = scripts[k]) s->SetAttack(mark, damage, lineNum);
        }
        // Two fixed steps between starts make the swords come down one after another instead of
        // together.
        co_await rt::WaitForFixedUpdate{};
        co_await rt::WaitForFixedUpdate{};
    }
    // Counted from the last start, this has to outlast a whole sword: 0.8 s of waiting, the
    // flight, then 0.1 + 0.15 + 1.35 s on the ground. A shorter wait would switch the last swords
    // off midway.
    co_await rt::WaitForSeconds(kEndWait);
    for (auto& s : SwordObjs) SetOn(s, false);
    for (auto& m : onObjs) SetOn(m, false);
    gameObject().setActive(false);
}

// ---------------------------------------------------------------------------------------------
// Big sword

void DropBigDragonSword::awake() {
    dropObj = gameObject().find("DropObj");
    if (rt::GameObject* drop = dropObj.get()) {
        // Taken from the falling child, not the root: the root stands on the target while
        // "DropObj" alone moves.
        originRotation = drop->transform().localRotation();
        for (int i = 0; i < 3; ++i) imgObjs[static_cast<std::size_t>(i)] = drop->find("Img" + std::to_string(i));
        if (rt::GameObject* trail = drop->find("MoveEffect")) moveEffectPS = trail->getComponent<rt::ParticleSystem2D>();
    }
    if (rt::GameObject* on = gameObject().find("On")) onEffectPS = on->getComponent<rt::ParticleSystem2D>();
    explosionEffectObj = gameObject().find("ExplosionEffect");
    // The hit circle sits on the burst object, so it can work only while that object is active.
    if (rt::GameObject* ex = explosionEffectObj.get()) myCol = ex->getComponent<rt::Collider2D>();
}

void DropBigDragonSword::SetAttack(rt::Vec2 target, const rt::BigInt& d, int upDragon) {
    targetPos = target;
    damage = d;
    // The dragon's body is drawn at order 0, so 1 puts the falling sword in front of it and -1
    // behind it.
    drawOrder = upDragon == 1 ? 1 : -1;
    Order(imgObjs[0].get(), drawOrder);
    if (rt::GameObject* drop = dropObj.get())
        if (rt::GameObject* trail = drop->find("MoveEffect")) {
            Order(trail, drawOrder);
            Order(trail->find("SubSparks"), drawOrder);
        }
    direc = DropDragonSword::DirectionOf(originRotation);
    if (myCol) myCol->setEnabled(false);
    SetOn(imgObjs[0], true);
    SetOn(imgObjs[1], false);
    SetOn(imgObjs[2], false);
    Play(moveEffectPS, false);
    Play(onEffectPS, false);
    SetOn(explosionEffectObj, false);
    attackedColList.clear();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine DropBigDragonSword::AttackRoutine() {
    transform().setPosition(targetPos);
    rt::GameObject* drop = dropObj.get();
    auto moveDrop = [&](rt::Vec2 p) {
        if (drop) drop->transform().setPosition(p);
    };
    // Without the falling child this returns the target, so the loop below ends at once and the
    // burst still comes.
    auto dropAt = [&]() { return drop ? drop->transform().position() : targetPos; };
    moveDrop(targetPos - direc * kRise);
    Play(onEffectPS, true);
    co_await rt::WaitForSeconds(1.0f);
    Play(moveEffectPS, true);
    // A wind-up that slows as it rises: the five moves add up to 1.5 units further back from the
    // target.
    for (float back : {0.5f, 0.4f, 0.3f, 0.2f, 0.1f}) {
        moveDrop(dropAt() - direc * back);
        co_await rt::WaitForFixedUpdate{};
    }
    flightSteps = 0;
    flightCut = false;
    // The wind-up adds 1.5 units to the 6; steps of 0.5 + 0.1k cover 7.5 units in 9 steps.
    const int budget = 9 + kMarginSteps;
    while (dropAt().y > targetPos.y) {
        if (flightSteps >= budget) {
            flightCut = true;
            static bool logged = false;
            if (!logged) {
                logged = true;
                rt::Log::warning("[DarkDragon] a big sword's angle never reaches its target; its fall was ended");
            }
            break;
        }
        // Each step is 0.1 longer than the last, so the fall speeds up. Eight steps cover 6.8
        // units and the ninth brings it to 8.1, past the 7.5 needed; the snap after the loop takes
        // back the extra 0.6.
        moveDrop(dropAt() + direc * (0.5f + 0.1f * static_cast<float>(flightSteps)));
        ++flightSteps;
        co_await rt::WaitForFixedUpdate{};
    }
    moveDrop(targetPos);
    Play(moveEffectPS, false);
    SetOn(imgObjs[0], false);
    SetOn(imgObjs[1], true);
    // Activated before the collider is enabled further down, because the collider is on this
    // object. The impact picture stays for one fixed step before the half-buried one replaces it.
    SetOn(explosionEffectObj, true);
    co_await rt::WaitForFixedUpdate{};
    SetOn(imgObjs[1], false);
    SetOn(imgObjs[2], true);
    co_await rt::WaitForSeconds(0.05f);
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(0.1f);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(1.4f);
    gameObject().setActive(false);
}

void DropBigDragonSword::onTriggerEnter2D(rt::Collider2D& other) {
    const int kind = DragonHazardHits::KindOf(other);
    if (kind == 0 || DragonHazardHits::Listed(attackedColList, other)) return;
    // Listed before the hit is passed on, so a target takes one hit per fall, however often its
    // contact is reported.
    attackedColList.push_back(other.instanceId());
    const rt::Vec2 d = other.transform().position() - targetPos;
    // Pushes outward from the landing point: a target 3 right and 4 up of it goes along (0.6,
    // 0.8). One standing exactly there has no outward direction and is hurt without a push.
    const rt::Vec2 push = d.sqrLength() < kTinySqr ? rt::Vec2{} : d.normalized() * kPush;
    if (kind == 1) DragonHazardHits::HurtPlayer(damage, push, true, true);
    else DragonHazardHits::HurtAlly(other, damage, push, true);
}

// A relay on the big sword's "ExplosionEffect": its collider's contacts go to the sword.
class DropBigDragonSwordExplosion : public rt::Component {
public:
    void onTriggerEnter2D(rt::Collider2D& other) override {
        // A contact is dropped when the parent has no sword script. Should the same contact also
        // reach the sword directly, its list lets it count once.
        if (rt::Transform* parent = transform().parent())
            if (auto* sword = parent->gameObject().getComponent<DropBigDragonSword>()) sword->onTriggerEnter2D(other);
    }
};

// ---------------------------------------------------------------------------------------------
// Templates

namespace {

rt::ParticleSystem2D* Trail(rt::GameObject& obj, rt::Color colour) {
    auto* ps = obj.addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = false;
    ps->looping = true;
    ps->duration = 1.0f;
    ps->rateOverTime = 30.0f;
    ps->startLifetime = rt::FloatRange(0.15f, 0.3f);
    ps->startSpeed = rt::FloatRange(0.2f, 0.8f);
    ps->startSize = rt::FloatRange(0.08f, 0.18f);
    ps->startColor = colour;
    // At 30 particles a second living 0.3 s at most, about 9 are alive at once, so this limit does
    // not thin the trail.
    ps->maxParticles = 16;
    return ps;
}

void Kinematic(rt::GameObject& obj) {
    auto* rb = obj.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Kinematic);
}

void BuildShout(rt::GameObject& root) {
    Kinematic(root);
    rt::GameObject* wave = CreateChild(root, "Wave", {-17.0f, 0.0f});
    AddWorldSprite(*wave, "Images/Effects/DarkDragonShout", 7);
    wave->transform().setLocalScale({22.0f, 15.0f});
    auto* col = root.addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    // The same size as the routine's first step. The script is added after the collider, which its
    // awake looks up.
    col->setSize({10.0f, 30.0f});
    col->setEnabled(false);
    root.addComponent<DarkDragonShout>();
}

void BuildSword(rt::GameObject& sword) {
    Kinematic(sword);
    // The template angle: 90 degrees turns the travel direction to (-1, 0), leftward.
    sword.transform().setLocalRotation(90.0f);
    // The names from here down are the paths DropDragonSword looks up, such as
    // "LineSorting/HalfImg"; renaming one leaves that reference empty.
    rt::GameObject* sorting = CreateChild(sword, "LineSorting");
    rt::GameObject* img = CreateChild(*sorting, "Img");
    AddWorldSprite(*img, "Images/Effects/DragonSword", 1);
    img->transform().setLocalScale({0.5f, 1.8f});
    rt::GameObject* half = CreateChild(*sorting, "HalfImg");
    AddWorldSprite(*half, "Images/Effects/DragonSwordHalf", 1);
    half->transform().setLocalScale({0.5f, 1.0f});
    half->setActive(false);
    rt::GameObject* trail = CreateChild(*sorting, "MoveEffect");
    Trail(*trail, rt::Color{0.75f, 0.35f, 1.0f, 0.8f});
    Trail(*CreateChild(*trail, "SubSparks"), rt::Color{1.0f, 0.8f, 1.0f, 0.8f});
    rt::GameObject* ex = CreateChild(sword, "ExplosionEffect");
    AddWorldSprite(*ex, "Images/Effects/DragonSwordBurst", 8);
    ex->transform().setLocalScale({1.8f, 1.8f});
    ex->setActive(false);
    auto* col = sword.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    // The scales are set on the picture children, so the radius stays 1 unit on the sword itself.
    col->setRadius(1.0f);
    col->setEnabled(false);
    sword.addComponent<DropDragonSword>();
}

void BuildSwordLine(rt::GameObject& root) {
    for (int i = 0; i < DropDragonSwordLineScript::kNum; ++i) {
        rt::GameObject* mark = CreateChild(root, ("On" + std::to_string(i)).c_str());
        AddWorldSprite(*mark, "Images/Effects/DragonSwordMark", -3);
        mark->transform().setLocalScale({1.6f, 0.7f});
        mark->setActive(false);
    }
    for (int i = 0; i < DropDragonSwordLineScript::kNum; ++i) {
        rt::GameObject* sword = CreateChild(root, std::to_string(i).c_str());
        BuildSword(*sword);
        // Inactive until the row's routine reaches it, as are the marks above.
        sword->setActive(false);
    }
    root.addComponent<DropDragonSwordLineScript>();
}

void BuildBigSword(rt::GameObject& root) {
    Kinematic(root);
    rt::GameObject* on = CreateChild(root, "On");
    AddWorldSprite(*on, "Images/Effects/DragonSwordMark", -3);
    on->transform().setLocalScale({3.0f, 1.4f});
    auto* marker = on->addComponent<rt::ParticleSystem2D>();
    marker->playOnAwake = false;
    marker->looping = true;
    marker->rateOverTime = 10.0f;
    marker->startLifetime = rt::FloatRange(0.3f, 0.6f);
    marker->startSpeed = rt::FloatRange(0.2f, 0.6f);
    marker->startSize = rt::FloatRange(0.1f, 0.2f);
    marker->startColor = rt::Color{1.0f, 0.3f, 0.4f, 0.8f};
    marker->maxParticles = 12;
    rt::GameObject* drop = CreateChild(root, "DropObj");
    // The template angle: 180 degrees turns the fall to (0, -1), downward.
    drop->transform().setLocalRotation(180.0f);
    const char* imgs[3] = {"Images/Effects/DragonBigSword", "Images/Effects/DragonBigSwordImpact", "Images/Effects/DragonBigSwordHalf"};
    for (int i = 0; i < 3; ++i) {
        rt::GameObject* img = CreateChild(*drop, ("Img" + std::to_string(i)).c_str());
        AddWorldSprite(*img, imgs[i], 1);
        img->transform().setLocalScale({1.2f, 4.0f});
        img->setActive(i == 0);
    }
    rt::GameObject* trail = CreateChild(*drop, "MoveEffect");
    Trail(*trail, rt::Color{0.8f, 0.3f, 1.0f, 0.8f});
    Trail(*CreateChild(*trail, "SubSparks"), rt::Color{1.0f, 0.85f, 1.0f, 0.8f});
    rt::GameObject* ex = CreateChild(root, "ExplosionEffect");
    // The picture is a child so that its scale of 4 does not also enlarge the 2.2 hit radius on
    // "ExplosionEffect".
    rt::GameObject* burst = CreateChild(*ex, "Img");
    AddWorldSprite(*burst, "Images/Effects/DragonSwordBurst", 8);
    burst->transform().setLocalScale({4.0f, 4.0f});
    auto* col = ex->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(2.2f);
    col->setEnabled(false);
    ex->addComponent<DropBigDragonSwordExplosion>();
    ex->setActive(false);
    root.addComponent<DropBigDragonSword>();
}

}  // namespace

// Turns an existing object into the quake instead of registering a template; the dragon's builder
// calls it for its "ShakeEffect" child and then switches that child off.
void BuildDragonShakeFloor(rt::GameObject& shakeObj) {
    Kinematic(shakeObj);
    // The picture on a child: a scale on the ring's own object would scale its radius too.
    rt::GameObject* ring = CreateChild(shakeObj, "Ring");
    AddWorldSprite(*ring, "Images/Effects/DragonQuakeRing", -3);
    ring->transform().setLocalScale({40.0f, 40.0f});
    auto* col = shakeObj.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(DarkDragonShakeFloor::kFirstRadius);
    col->setEnabled(false);
    shakeObj.addComponent<DarkDragonShakeFloor>();
}

void RegisterDragonHazardTemplates() {
    // The shout's path answers for all three templates, so a new one must be registered below
    // along with them.
    if (rt::Scene::hasTemplate(DarkDragonShout::kTemplatePath)) return;
    rt::Scene::registerTemplate(DarkDragonShout::kTemplatePath, BuildShout);
    rt::Scene::registerTemplate(DropDragonSwordLineScript::kTemplatePath, BuildSwordLine);
    rt::Scene::registerTemplate(DropBigDragonSword::kTemplatePath, BuildBigSword);
}

}  // namespace game
