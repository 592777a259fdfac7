/*
 * Carries out one fire dash per cast. SetAttack stores the damage and starts AttackRoutine, which
 * waits out the wind-up, moves the player as far as the wall cast allows, and in that same frame
 * draws the path and burns the points along it. The rest of the routine lets the ribbon and the
 * particles die away before the object switches itself off. direcVec, set at the start of the
 * routine, steers the cast, the path and the trail alike. attackedColList is emptied per cast and
 * keeps overlapping burn circles from striking a hit box twice; spawned visuals stay in
 * visualPools for reuse.
 */
#include "skills/rapid_flame.h"

#include <algorithm>
#include <cmath>

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/art/art.h"
#include "platform/render/curve.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "player/char_controller.h"
#include "skills/skill_strike_steps.h"
#include "skills/skill_template_builders.h"

namespace game {

namespace {

using skill_templates::kSortingLayer;
constexpr const char* kRibbonArt = "Prefabs/Skill/RapidFlameBeam";
constexpr std::size_t kCastHitsCapacity = 32;
constexpr std::size_t kVisibilityCapacity = 8;
constexpr std::size_t kOverlapCapacity = 32;
// With the default tuning a path has at most five points (0, 1.2, 2.4, 3.6 and 4.6 along a free
// dash), so this reserve covers it without a reallocation.
constexpr std::size_t kPathReserve = 8;

float AngleOf(rt::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / rt::kPi; }

float Uniform(float a, float b) { return rt::Random::range(a, b); }

// Null while no controller or body is known, so callers test the result.
rt::Rigidbody2D* PlayerBody() {
    CharController* c = SkillBase::charController.get();
    return c ? c->m_rigidbody.get() : nullptr;
}

}  // namespace

// --- RapidFlamePhysics ---

bool RapidFlamePhysics::IsMonsterBody(const rt::Collider2D& collider) {
    const rt::GameObject& obj = collider.gameObject();
    if (obj.layer() == kMonsterLayer || obj.compareTag(kMonsterTag)) return true;
    // Catches a collider deeper inside a monster whose own object has neither the tag nor the
    // layer.
    return obj.getComponentInParent<MonsterInfo>() != nullptr;
}

rt::QueryFilter RapidFlamePhysics::WallFilter(const rt::Rigidbody2D& body) {
    const int own = body.gameObject().layer();
    // The body's own layer is taken out by number, so this holds for a body on a layer outside
    // kSkippedLayers too.
    std::uint32_t mask = rt::Layers::collisionMask(own) & ~rt::Layers::mask(own);
    for (int layer : kSkippedLayers) mask &= ~rt::Layers::mask(layer);
    return rt::QueryFilter(mask, false);
}

float RapidFlamePhysics::GetWallLimitedDistance(rt::Rigidbody2D& body, rt::Vec2 direction, float distance, float skin,
                                                std::vector<rt::RaycastHit2D>& hits) {
    hits.clear();
    float nearest = distance;
    if (rt::PhysicsWorld* world = rt::Physics2D::world()) {
        world->bodyCast(body, direction, distance, WallFilter(body), hits);
        // The hits are not assumed to be sorted, and monster bodies may be among them, so the
        // whole list is searched for the nearest wall.
        for (const rt::RaycastHit2D& h : hits)
            if (h.collider && !IsMonsterBody(*h.collider)) nearest = std::min(nearest, h.distance);
    }
    // The skin comes off a free path as well: 5 with a skin of 0.4 gives 4.6 when nothing is hit,
    // a wall at 2 gives 1.6, and a wall at 0.3 gives 0 rather than a step backward.
    return std::max(0.0f, nearest - skin);
}

bool RapidFlamePhysics::HasWallBetween(const rt::Rigidbody2D& body, rt::Vec2 from, rt::Vec2 to,
                                       std::vector<rt::RaycastHit2D>& hits) {
    const rt::Vec2 d = to - from;
    if (d.x * d.x + d.y * d.y < 0.0001f) return false;
    hits.clear();
    return rt::Physics2D::linecast(from, to, hits, WallFilter(body)) > 0;
}

// --- RapidFlameVfxLifetime ---

void RapidFlameVfxLifetime::awake() {
    particles.clear();
    for (rt::ParticleSystem2D* p : gameObject().getComponentsInChildren<rt::ParticleSystem2D>(true))
        particles.emplace_back(p);
}

void RapidFlameVfxLifetime::onEnable() {
    startedFrame = rt::Time::frameCount();
    // A reused visual may still hold particles from its last showing, so each system is cleared
    // before it plays again.
    for (const auto& r : particles)
        if (rt::ParticleSystem2D* p = r.get()) {
            p->stop(false, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
            p->play(false);
        }
}

void RapidFlameVfxLifetime::lateUpdate() {
    // In the frame it was switched on, a system may not have made its first particle yet and would
    // pass for dead, so the test starts a frame later.
    if (rt::Time::frameCount() == startedFrame) return;
    for (const auto& r : particles)
        if (const rt::ParticleSystem2D* p = r.get(); p && p->isAlive(false)) return;
    // An inactive object is what SpawnVisual looks for when it reuses a visual. With no particle
    // systems at all, this is reached on the first later frame.
    gameObject().setActive(false);
}

// --- RapidFlame ---

void RapidFlame::awake() {
    SkillBase::awake();
    // Handles that are already set are kept; the named children are looked up for the empty ones.
    if (!lineEmitter) lineEmitter = rt::findComponent<rt::ParticleSystem2D>(gameObject(), "Line");
    if (!sparkEmitter) sparkEmitter = rt::findComponent<rt::ParticleSystem2D>(gameObject(), "Sparks");
    if (!emberEmitter) emberEmitter = rt::findComponent<rt::ParticleSystem2D>(gameObject(), "Embers");
    if (burstPrefab.empty()) burstPrefab = "Prefabs/Skill/DashFireHit";
    sound = getComponent<rt::AudioSource>();
    castHits.reserve(kCastHitsCapacity);
    visibilityHits.reserve(kVisibilityCapacity);
    overlapHits.reserve(kOverlapCapacity);
    pathPoints.reserve(kPathReserve);
    EnsureLineRenderer();
    sn = 55;
}

void RapidFlame::EnsureLineRenderer() {
    rt::LineRenderer* l = getComponent<rt::LineRenderer>();
    if (!l) l = gameObject().addComponent<rt::LineRenderer>();
    line = l;
    l->useWorldSpace = true;
    // Narrow at the start, full width at 80% of the length, then a sharp tip. With lineWidth 0.7
    // that is 0.49 wide at 16% of the way and 0.7 at its widest.
    l->widthCurve = rt::Curve({{0.0f, 0.05f}, {0.16f, 0.7f}, {0.8f, 1.0f}, {1.0f, 0.02f}});
    l->widthMultiplier = lineWidth;
    l->setPositionCount(0);
    l->setSortingLayerName(kSortingLayer);
    l->setSortingOrder(10);
    l->setEnabled(false);
    if (!ribbonSprite) {
        rt::GameObject* ribbon = gameObject().find("FireRibbon");
        if (!ribbon) ribbon = scene().createObject("FireRibbon", &gameObject());
        rt::SpriteRenderer* sr = ribbon->getComponent<rt::SpriteRenderer>();
        if (!sr) sr = ribbon->addComponent<rt::SpriteRenderer>(rt::Art::sprite(kRibbonArt));
        sr->setSortingLayerName(kSortingLayer);
        sr->setSortingOrder(10);
        sr->setEnabled(false);
        ribbonSprite = sr;
    }
    StopEmitters(true);
}

// The damage must be stored and the struck list emptied before the routine starts: DamageAt reads
// both, and a list left from the last cast would spare the monsters struck then.
void RapidFlame::SetAttack(const rt::BigInt& dam) {
    StoreDamage(dam, ElementBonus::Fire);
    attackedColList.clear();
    StartAttackRoutine();
}

// Runs beside AttackRoutine and outlasts its wind-up and fade (0.1 + 0.18 s by default).
// AttackRoutine therefore waits for it before switching the object off, so the closing call is
// reached while the object is still active.
rt::Routine RapidFlame::DivineTime() {
    strike::Invulnerable(true);
    co_await rt::WaitForSeconds(0.5f);
    strike::Invulnerable(false);
}

rt::Routine RapidFlame::AttackRoutine() {
    strike::AimWeapon();
    PlayPlayerState("DashPointSword");
    strike::SkillDelay(0.45f);
    const rt::RoutineHandle divine = startRoutine("DivineTime", DivineTime());
    // Reads the weapon's rotation, so it follows AimWeapon. The direcVec it leaves holds for the
    // whole cast.
    SetReversedRotation();
    rt::Rigidbody2D* body = PlayerBody();
    if (body) body->setVelocity({});
    if (!castPrefab.empty()) SpawnVisual(castPrefab, PlayerPosition(), 0.65f, AngleOf(direcVec));
    co_await rt::WaitForSeconds(WindupSeconds);

    // The move.
    const rt::Vec2 start = PlayerPosition();
    // The start is read after the wait because the player may have moved during the wind-up. The
    // cast works on the physics state, so pending transform changes are passed to it first.
    rt::Physics2D::syncTransforms();
    body = PlayerBody();
    // Without a body the distance is 0: the player stays put, and the start point still burns.
    const float dist =
        body ? RapidFlamePhysics::GetWallLimitedDistance(*body, direcVec, teleportDistance, wallSkin, castHits) : 0.0f;
    lastDistance = dist;
    transform().setPosition(start);
    transform().setZ(0.0f);
    // Turning the object back to 0 does not touch direcVec, which changes only through
    // UpdateDirecVec, so the dash direction survives.
    transform().setRotation(0.0f);
    StopEmitters(true);
    const rt::Vec2 end = start + direcVec * dist;
    if (body) {
        body->setVelocity({});
        body->setPosition(end);
    }
    if (rt::GameObject* p = pTf.get()) {
        // The transform is set along with the body, so that PlayerPosition, which reads the
        // transform, gives the end point at once.
        p->transform().setPosition(end);
        p->transform().setZ(0.0f);
    }
    strike::Play(sound.get());
    ShakeCamera(0);

    // The ribbon, the trail and the burning of the path, all at once.
    BuildPathPoints(start, end, dist);
    if (line) {
        SetRibbon(start, end);
        SetLineAlpha(1.0f);
        // The sprite is what shows; the line renderer stays hidden. It must still exist, since
        // SetRibbon and SetLineAlpha return early without it.
        if (rt::LineRenderer* l = line.get()) l->setEnabled(false);
        // A dash stopped at its start has no length to draw.
        if (rt::SpriteRenderer* r = ribbonSprite.get()) r->setEnabled(dist > 0.01f);
    }
    EmitFlameTrail(start, end);
    // The circles overlap (radius 1.6, points 1.2 apart), and the struck list carried from point
    // to point keeps a hit box from paying twice.
    for (const rt::Vec2 point : pathPoints) DamageAt(point);

    if (ribbonFadeTime > 0.0f) {
        float elapsed = 0.0f;
        while (elapsed < ribbonFadeTime) {
            co_await rt::NextFrame{};
            elapsed += rt::Time::deltaTime();
            // SetLineAlpha clamps this to 1, so the ribbon stays full for two thirds of the time
            // and fades in the last third: of 0.18 s, alpha is 1 until 0.12 s, 0.5 at 0.15 s and 0
            // at the end.
            SetLineAlpha(3.0f * (1.0f - elapsed / std::max(ribbonFadeTime, 0.001f)));
        }
    }
    HideLine();
    // Emission stops but living particles play out; the routine then waits for them and for
    // DivineTime.
    StopEmitters(false);
    while (AnyEmitterAlive()) co_await rt::NextFrame{};
    while (isRoutineRunning(divine)) co_await rt::NextFrame{};
    gameObject().setActive(false);
}

void RapidFlame::BuildPathPoints(rt::Vec2 start, rt::Vec2 end, float dist) {
    pathPoints.clear();
    pathPoints.push_back(start);
    const int steps = dashStepDistance > 0.0f ? static_cast<int>(std::floor(dist / dashStepDistance)) : 0;
    for (int i = 1; i <= steps; ++i) pathPoints.push_back(start + direcVec * (dashStepDistance * static_cast<float>(i)));
    if ((end - pathPoints.back()).length() > 0.4f * dashStepDistance) pathPoints.push_back(end);
}

void RapidFlame::DamageAt(rt::Vec2 point) {
    rt::Rigidbody2D* body = PlayerBody();
    rt::Physics2D::overlapCircle(point, burstRadius, overlapHits, rt::QueryFilter(rt::PhysicsLayers::kDefaultQuery));
    for (rt::Collider2D* col : overlapHits) {
        if (!col || !col->compareTag(MonsterInfo::kHitBoxTag) || AlreadyStruck(*col)) continue;
        MonsterInfo* monster = MonsterOf(*col);
        // A monster can have died from an earlier point of the same path.
        if (!monster || !monster->IsAlive()) continue;
        // The wall test runs to the nearest point of the box, not its centre, so a large box that
        // is partly in the open can still be struck.
        const rt::Vec2 closest = rt::Physics2D::closestPoint(point, *col);
        if (body && RapidFlamePhysics::HasWallBetween(*body, point, closest, visibilityHits)) continue;
        const rt::Vec2 d = col->transform().position() - point;
        const float len = d.length();
        // The push leads away from the burning point, not from the player; it is zero when the two
        // positions coincide.
        const rt::Vec2 unit = len > 0.00001f ? d * (1.0f / len) : rt::Vec2{};
        monster->TakenDamage(damage, unit * 900.0f, true, false, nullptr, PlayerDamageElement::Fire);
        // Recorded after the wall test, so a box hidden from this point can still be struck from a
        // later one.
        attackedColList.emplace_back(col);
        SpawnVisual(burstPrefab, closest, burstScale, 0.0f);
    }
}

void RapidFlame::SetRibbon(rt::Vec2 start, rt::Vec2 end) {
    rt::LineRenderer* l = line.get();
    if (!l) return;
    const rt::Vec2 d = end - start;
    if (rt::SpriteRenderer* r = ribbonSprite.get()) {
        rt::Transform& t = r->gameObject().transform();
        t.setPosition((start + end) * 0.5f);
        t.setZ(0.0f);
        t.setRotation(AngleOf(d));
        const rt::Vec2 size = r->sprite().worldSize();
        // Scales the sprite to the path: a sprite 2.3 wide on a path of 4.6 gets an x scale of 2.
        // An empty sprite size is skipped, as it would divide by zero.
        if (size.x > 0.0f && size.y > 0.0f) t.setLocalScale({d.length() / size.x, lineWidth / size.y});
    }
    l->setPositionCount(17);
    for (int k = 0; k <= 16; ++k) l->setPosition(k, start + d * (static_cast<float>(k) / 16.0f));
}

void RapidFlame::SetLineAlpha(float a) {
    rt::LineRenderer* l = line.get();
    if (!l) return;
    a = std::clamp(a, 0.0f, 1.0f);
    if (rt::SpriteRenderer* r = ribbonSprite.get()) r->color = rt::Color{1.0f, 0.48f, 0.035f, a};
    l->setColors(rt::Color{1.0f, 0.18f, 0.015f, 0.7f * a}, rt::Color{1.0f, 0.72f, 0.12f, a});
    // The ribbon thins as it fades but keeps 35% of its width at alpha 0.
    l->widthMultiplier = lineWidth * (0.35f + 0.65f * a);
}

void RapidFlame::EmitFlameTrail(rt::Vec2 from, rt::Vec2 to) {
    rt::ParticleSystem2D* lineP = lineEmitter.get();
    const rt::Vec2 span = to - from;
    const float len2 = span.x * span.x + span.y * span.y;
    // The length test also guarantees n is at least 1 below, so dividing by nf is valid. The line
    // emitter is required; sparks and embers are optional.
    if (!lineP || len2 < 0.00001f) return;
    rt::ParticleSystem2D* spark = sparkEmitter.get();
    rt::ParticleSystem2D* ember = emberEmitter.get();
    for (rt::ParticleSystem2D* p : {lineP, spark, ember})
        if (p) p->play(false);
    // One step per 0.16 units, rounded up: a path of 4.6 gives 29 line particles, 87 sparks and 29
    // embers.
    const int n = static_cast<int>(std::ceil(std::sqrt(len2) / 0.16f));
    const rt::Vec2 d = direcVec;
    // The dash direction turned a quarter to the left, used for sideways scatter.
    const rt::Vec2 q{-d.y, d.x};
    auto at = [&](float f) { return from + span * std::clamp(f, 0.0f, 1.0f); };
    const float nf = static_cast<float>(n);
    for (int i = 1; i <= n; ++i) {
        const float fi = static_cast<float>(i);
        rt::ParticleSystem2D::EmitParams lp;
        lp.position = at(fi / nf);
        lp.velocity = q * Uniform(-0.5f, 0.5f) - d * Uniform(0.3f, 0.9f);
        lp.rotation = AngleOf(d);
        lineP->emit(lp, 1);
        if (spark) {
            for (int s = 0; s < 3; ++s) {
                rt::ParticleSystem2D::EmitParams sp;
                // Subtracting up to 1 from the step number spreads the particle anywhere within
                // its own step, while the line particles sit exactly at the step ends.
                sp.position = at((fi - Uniform(0.0f, 1.0f)) / nf) + q * Uniform(-0.13f, 0.13f);
                sp.velocity = q * Uniform(-2.1f, 2.1f) - d * Uniform(0.6f, 2.4f);
                spark->emit(sp, 1);
            }
        }
        if (ember) {
            rt::ParticleSystem2D::EmitParams ep;
            ep.position = at((fi - Uniform(0.0f, 1.0f)) / nf);
            ep.velocity = q * Uniform(-0.8f, 0.8f) - d * Uniform(0.1f, 0.6f) + rt::Vec2{0.0f, 0.35f};
            ember->emit(ep, 1);
        }
    }
}

// Reuse depends on a visual switching itself off when it is done; one that stays active is passed
// over and another copy is made. Returns null for an empty or unknown prefab name.
rt::GameObject* RapidFlame::SpawnVisual(const std::string& prefab, rt::Vec2 position, float scale, float rotation) {
    if (prefab.empty() || !rt::Scene::hasTemplate(prefab)) return nullptr;
    auto& pool = visualPools[prefab];
    PooledVisual* use = nullptr;
    for (PooledVisual& v : pool)
        if (v.obj && !v.obj->activeSelf()) {
            use = &v;
            break;
        }
    if (!use) {
        rt::Scene& sc = scene();
        // Made under an inactive holder, so the copy first wakes when it is placed.
        rt::GameObject* holder = sc.createObject("RapidFlame VFX staging");
        holder->setActive(false);
        rt::GameObject* obj = sc.instantiate(prefab, holder);
        if (!obj) {
            sc.destroy(holder);
            return nullptr;
        }
        // Switched off itself before it leaves the inactive holder, or unparenting would wake it.
        // It must leave before the holder is destroyed, or it would go with it.
        obj->setActive(false);
        obj->setParent(nullptr, true);
        sc.destroy(holder);
        pool.push_back({rt::Ref<rt::GameObject>(obj), obj->transform().localScale()});
        use = &pool.back();
    }
    rt::GameObject* obj = use->obj.get();
    obj->transform().setPosition(position);
    obj->transform().setZ(0.0f);
    obj->transform().setRotation(rotation);
    // Multiplies the scale recorded at creation, not the current one, so a copy shown twice at 1.5
    // stays at 1.5 instead of growing to 2.25.
    obj->transform().setLocalScale(use->baseScale * scale);
    // Comes last, so that onEnable starts the particles with the object already in place.
    obj->setActive(true);
    return obj;
}

void RapidFlame::HideLine() {
    if (rt::LineRenderer* l = line.get()) {
        l->setPositionCount(0);
        l->setEnabled(false);
    }
    if (rt::SpriteRenderer* r = ribbonSprite.get()) r->setEnabled(false);
}

void RapidFlame::StopEmitters(bool clear) {
    const auto how = clear ? rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear
                           : rt::ParticleSystem2D::StopBehavior::StopEmitting;
    for (const auto* r : {&lineEmitter, &sparkEmitter, &emberEmitter})
        if (rt::ParticleSystem2D* p = r->get()) p->stop(true, how);
}

bool RapidFlame::AnyEmitterAlive() const {
    for (const auto* r : {&lineEmitter, &sparkEmitter, &emberEmitter})
        if (const rt::ParticleSystem2D* p = r->get(); p && p->isAlive(true)) return true;
    return false;
}

// Also covers a skill switched off before its routine reached the end.
void RapidFlame::onDisable() {
    HideLine();
    StopEmitters(false);
}

// Pooled visuals have no parent, so they would not go away with this object and are destroyed
// here.
void RapidFlame::onDestroy() {
    for (auto& [path, pool] : visualPools)
        for (PooledVisual& v : pool)
            if (rt::GameObject* o = v.obj.get()) scene().destroy(o);
    visualPools.clear();
}

}  // namespace game
