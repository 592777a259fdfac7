/*
 * Hangs a reusable crystal in the air, then moves it by coroutine to a ground point and applies
 * area damage there. ShowReady places it, StartDrop stores the cast's values and starts
 * DropRoutine, which awaits Move twice, opens the blast and finally calls SetInactiveImmediate.
 * During the blast both the area query and the trigger callback feed TryHit, and the hit list
 * keeps the two from hurting one collider twice. The list may be shared with other crystals of the
 * cast.
 */
#include "demonrealm/bosses/real_tower_fire_crystal.h"

#include <algorithm>
#include <cmath>

#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/renderer.h"
#include "player/player_info.h"

namespace game {

namespace {

// Degrees per radian: atan2 answers in radians, while the transform's rotation is set in degrees.
constexpr float kRadToDeg = 57.29577951308232f;

// Returns null when there is no player or it has no PlayerInfo; callers store the result in the
// shared pInfo and ask again while that is empty.
PlayerInfo* LookUpPlayer(rt::Scene& scene) {
    rt::GameObject* player = scene.find("Player");
    return player ? player->getComponent<PlayerInfo>() : nullptr;
}

}  // namespace

void RealTowerFireCrystal::awake() {
    thisTf = &transform();
    createEffectObj = gameObject().find("CreateEffect");
    rt::GameObject* visual = gameObject().find("Visual");
    visualTf = visual;
    endEffectObj = gameObject().find("EndEffect");
    createParticles = fire_parts::ParticlesUnder(createEffectObj.get());
    visualParticles = fire_parts::ParticlesUnder(visual);
    smokeParticles = fire_parts::ParticlesUnder(gameObject().find("Smoke"));
    endParticles = fire_parts::ParticlesUnder(endEffectObj.get());
    hitCol = getComponent<rt::CircleCollider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    sortingGroup = getComponent<rt::SortingGroup>();
    // Room for a full query result is set aside once, so the per-frame queries of the blast can
    // reuse it.
    overlapHits.reserve(kOverlapCapacity);
    if (hitCol) {
        hitCol->setTrigger(true);
        hitCol->setEnabled(false);
        baseRadius = hitCol->radius();
    }
    // The starting blast radius is never below 1.2: a collider radius of 0.5 gives 1.2, one of 2
    // gives 2. StartDrop can replace it.
    explosionRadius = std::max(1.2f, baseRadius);
    if (rig) {
        rig->setGravityScale(0.0f);
        rig->setFreezeRotation(true);
        rig->setSimulated(false);
    }
    if (!pInfo) pInfo = LookUpPlayer(scene());
    SetInactiveImmediate();
}

bool RealTowerFireCrystal::IsInactive() const { return state == Inactive || !gameObject().activeSelf(); }

// With simulation off the physics does not move the body, which leaves the position to the
// coroutine.
void RealTowerFireCrystal::StopBody() {
    if (!rig) return;
    rig->setVelocity({});
    rig->setAngularVelocity(0.0f);
    rig->setSimulated(false);
}

// Can be called in any state, including the middle of a drop: the routines are stopped first, so
// no later step can move the crystal or open a blast after it is put away.
void RealTowerFireCrystal::SetInactiveImmediate() {
    stopAllRoutines();
    sharedHitList = nullptr;
    state = Inactive;
    ownHitList.clear();
    if (hitCol) hitCol->setEnabled(false);
    StopBody();
    fire_parts::StopAndClear(createParticles);
    fire_parts::StopAndClear(smokeParticles);
    fire_parts::StopAndClear(endParticles);
    fire_parts::Show(createEffectObj.get(), false);
    fire_parts::Show(endEffectObj.get(), false);
    fire_parts::Show(visualTf.get(), true);
    gameObject().setActive(false);
}

// Also cancels a drop still running from an earlier use. The collider stays off, so a hanging
// crystal hurts nobody; only the appearing glow and the crystal's own particles play.
void RealTowerFireCrystal::ShowReady(rt::Vec2 worldPosition, float zRotation, float scale, int sortingOrder) {
    stopAllRoutines();
    gameObject().setActive(true);
    sharedHitList = nullptr;
    state = Ready;
    ownHitList.clear();
    gameObject().setParent(nullptr, true);
    thisTf->setPosition(worldPosition);
    thisTf->setRotation(zRotation);
    thisTf->setLocalScale({scale, scale});
    if (sortingGroup) {
        sortingGroup->setSortingLayerName(SkillLayer);
        sortingGroup->setSortingOrder(sortingOrder);
    }
    if (hitCol) hitCol->setEnabled(false);
    StopBody();
    fire_parts::Show(endEffectObj.get(), false);
    fire_parts::Show(createEffectObj.get(), true);
    fire_parts::Show(visualTf.get(), true);
    fire_parts::StopAndClear(smokeParticles);
    fire_parts::StopAndClear(endParticles);
    fire_parts::ClearAndRestart(createParticles);
    fire_parts::ClearAndRestart(visualParticles);
}

// The drop begins wherever the crystal is now, normally the place ShowReady gave it. The
// sharedHits list is not owned and must outlive the blast.
void RealTowerFireCrystal::StartDrop(const rt::BigInt& dam, rt::Vec2 targetPosition, float retreatDistance, float retreatTime,
                                     float dropTime, float radius, float push, FireHitList* sharedHits,
                                     std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    damage = dam;
    demonDamageFloor = std::move(minimumDamage);
    sharedHitList = sharedHits;
    pushPower = push;
    // A given radius stays stored on this pooled crystal, so a later drop with 0 reuses the last
    // positive value, not the template's.
    if (radius > 0.0f) explosionRadius = radius;
    ownHitList.clear();
    startRoutine(DropRoutine(targetPosition, retreatDistance, retreatTime, dropTime));
}

// Eases from one point to the other in game time. A duration of 0 or less jumps there at once,
// without turning and without waiting a frame.
rt::Routine RealTowerFireCrystal::Move(rt::Vec2 from, rt::Vec2 to, float duration, bool turning) {
    if (duration <= 0.0f) {
        thisTf->setPosition(to);
        co_return;
    }
    const rt::Vec2 d = to - from;
    // The minus 90 makes the picture's upward axis point along the motion: moving straight up
    // gives rotation 0, straight down gives -180.
    if (turning && !fire_parts::NearlyZero(d)) thisTf->setRotation(std::atan2(d.y, d.x) * kRadToDeg - 90.0f);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += rt::Time::deltaTime();
        const float a = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Smooth-step: slow at both ends. A quarter of the time covers about 0.156 of the way,
        // half the time covers 0.5.
        const float e = a * a * (3.0f - 2.0f * a);
        thisTf->setPosition(from + d * e);
        co_await rt::NextFrame{};
    }
    // Sets the exact end point, free of rounding from the interpolation, since the next move and
    // the blast start from it.
    thisTf->setPosition(to);
}

rt::Routine RealTowerFireCrystal::DropRoutine(rt::Vec2 targetPosition, float retreatDistance, float retreatTime, float dropTime) {
    state = Dropping;
    if (hitCol) hitCol->setEnabled(false);
    if (rig) rig->setSimulated(false);
    fire_parts::Show(visualTf.get(), true);
    fire_parts::Show(createEffectObj.get(), false);
    fire_parts::Show(endEffectObj.get(), false);
    fire_parts::StopAndClear(createParticles);
    fire_parts::StopAndClear(endParticles);
    fire_parts::ClearAndRestart(smokeParticles);
    fire_parts::ClearAndRestart(visualParticles);

    const rt::Vec2 start = thisTf->position();
    rt::Vec2 d = targetPosition - start;
    // A crystal already on its target has no direction, so it is treated as falling straight down
    // and backs away upwards.
    if (fire_parts::NearlyZero(d)) d = {0.0f, -1.0f};
    d = d.length() > 1e-5f ? d.normalized() : rt::Vec2{};
    // Kept for TryHit, which pushes along the fall when a target's centre coincides with the
    // blast's.
    pushDir = d;
    // Backing away runs against the fall: from (0, 8) towards (0, 0) with distance 1 the crystal
    // first rises to (0, 9), then plunges 9 units.
    const rt::Vec2 retreat = start - d * retreatDistance;
    co_await Move(start, retreat, retreatTime, true);
    co_await Move(retreat, targetPosition, dropTime, true);

    // The blast.
    state = Exploding;
    fire_parts::StopAndClear(createParticles);
    fire_parts::StopAndClear(smokeParticles);
    fire_parts::Show(createEffectObj.get(), false);
    fire_parts::Show(visualTf.get(), false);
    fire_parts::Show(endEffectObj.get(), true);
    fire_parts::ClearAndRestart(endParticles);
    // The state is already Exploding here; ApplyAreaHits and the trigger callback ignore
    // everything before that. The radius is set before the collider is switched on, so the trigger
    // starts at blast size.
    if (hitCol) {
        hitCol->setRadius(explosionRadius);
        hitCol->setEnabled(true);
    }
    ApplyAreaHits();
    float elapsed = 0.0f;
    // Repeating the query catches targets that walk in late. At 60 frames a second the window of
    // 0.18 s gives 11 passes.
    while (elapsed < kBlastWindow) {
        ApplyAreaHits();
        elapsed += rt::Time::deltaTime();
        co_await rt::NextFrame{};
    }
    // The state stays Exploding while the end effect plays, so switching the collider off is what
    // ends the trigger hits. IsInactive also stays false until then, which keeps the crystal from
    // being picked too early.
    if (hitCol) {
        hitCol->setEnabled(false);
        hitCol->setRadius(baseRadius);
    }
    co_await rt::WaitForSeconds(kEndEffectTime);
    SetInactiveImmediate();
}

void RealTowerFireCrystal::ApplyAreaHits() {
    if (state != Exploding) return;
    // The radius is used as it is, without the crystal's scale, and never below the minimum.
    // Colliders of other kinds also take up places among the 16 results; TryHit sorts them out by
    // tag.
    rt::Physics2D::overlapCircleLimited(thisTf->position(), std::max(kMinQueryRadius, explosionRadius), overlapHits,
                                        kOverlapCapacity, rt::QueryFilter(rt::PhysicsLayers::kDefaultQuery));
    for (rt::Collider2D* col : overlapHits) TryHit(*col);
}

void RealTowerFireCrystal::onTriggerEnter2D(rt::Collider2D& other) {
    if (state == Exploding) TryHit(other);
}

void RealTowerFireCrystal::TryHit(rt::Collider2D& col) {
    const bool player = col.compareTag(MonsterAttack::kPlayerHitBoxTag);
    if (!player && !col.compareTag(MonsterAttack::kNpcHitBoxTag)) return;
    FireHitList& list = HitList();
    const std::uint64_t id = col.instanceId();
    if (fire_parts::Listed(list, id)) return;
    if (player && !pInfo) pInfo = LookUpPlayer(scene());
    PlayerInfo* p = player ? pInfo.get() : nullptr;
    MonsterInfo* ally = player ? nullptr : fire_parts::AllyOf(col);
    // An unresolved target is left off the list, so a later pass can try it again.
    if (player ? !p : !ally) return;
    // Pushes outwards from the blast's centre.
    const rt::Vec2 dir = fire_parts::NormalisedOr(col.transform().position() - thisTf->position(), pushDir);
    if (p) FireProjectileHits::Get().HurtPlayer(*p, damage, dir * pushPower, true, -1.0f, true, demonDamageFloor.get());
    else FireProjectileHits::Get().HurtAlly(*ally, damage, dir * pushPower, false);
    // Listed whatever the damage call did: unlike with the bind bolt, a player who was immune at
    // the first contact is not tried again through this list.
    list.push_back(id);
}

}  // namespace game
