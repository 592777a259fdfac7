/*
 * Drives a band of ice by measuring it afresh each frame: the copy is moved to the player, a box
 * cast finds the free length, and that one length feeds both the drawing and the damage query, so
 * what is seen and what strikes agree. The phase number picks the push, and the struck list keeps
 * a phase from hitting a monster twice. The invulnerable window is tracked by a flag, because the
 * timeline, a recast and a switch-off can each be the one to close it.
 */
#include "skills/skill_ice_spear.h"

#include <algorithm>
#include <cmath>

#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"
#include "skills/skill_file_helpers.h"
#include "skills/skill_strike_steps.h"

namespace game {

namespace {

// A starting reserve for the three lists, not a limit: as vectors they can grow past it.
constexpr std::size_t kQueryCapacity = 32;
using skill_files::kRadToDeg;

float RandomBetween(float a, float b) { return rt::Random::range(a, b); }

// Every band particle: the ice colour and a random turn, unless the caller sets them.
void Emit(rt::ParticleSystem2D* ps, rt::ParticleSystem2D::EmitParams p) {
    // An effect whose child was not found arrives as null, so the band merely lacks that layer.
    if (!ps) return;
    if (!p.color) p.color = IceThrustVisual::kIce;
    if (!p.rotation) p.rotation = RandomBetween(0.0f, 360.0f);
    ps->emit(p);
}

}  // namespace

// --- IceThrustVisual ---

void IceThrustVisual::Initialize(rt::GameObject& effects) {
    auto find = [&](const char* name) -> rt::Ref<rt::ParticleSystem2D> {
        rt::GameObject* obj = effects.find(name);
        return obj ? rt::Ref<rt::ParticleSystem2D>(obj->getComponent<rt::ParticleSystem2D>())
                   : rt::Ref<rt::ParticleSystem2D>{};
    };
    frost = find("Frost");
    mist = find("Mist");
    crystal = find("Crystal");
    edge = find("Edge");
    glint = find("Glint");
    systems = {frost, mist, crystal, edge, glint};
    effects.setActive(true);
    Clear();
}

void IceThrustVisual::Clear() {
    for (const auto& s : systems)
        if (rt::ParticleSystem2D* ps = s.get()) {
            ps->stop(true);
            ps->clear(true);
        }
    fractured = false;
    nextEmission = 0.0f;
}

void IceThrustVisual::Begin() {
    // Resets the burst flag too, so this cast can fracture again.
    Clear();
    for (const auto& s : systems)
        if (rt::ParticleSystem2D* ps = s.get()) ps->play(false);
    const rt::Vec2 p = transform().position();
    const rt::Vec2 right = transform().right();
    const rt::Vec2 up = transform().up();
    // The puff lives 0.28 s and so bridges the 0.22 s that AttackRoutine waits before its first
    // Draw.
    for (int i = 0; i < 14; ++i)
        Emit(frost.get(), {.position = p + up * RandomBetween(-0.3f, 0.3f),
                           .velocity = right * RandomBetween(0.3f, 1.0f),
                           .size = RandomBetween(0.07f, 0.14f),
                           .lifetime = 0.28f});
}

void IceThrustVisual::Draw(float length, float bandWidth, float opacity, bool fracture) {
    // Returning here leaves nextEmission and fractured untouched, so a band pressed flat against a
    // wall can still burst once it has room.
    if (length < 0.05f || opacity < 0.05f) return;
    const rt::Vec2 p = transform().position();
    const rt::Vec2 right = transform().right();
    const rt::Vec2 up = transform().up();
    const float now = rt::Time::time();
    // Draw is called every frame, so the game-time limit keeps the density independent of the
    // frame rate. Edge particles live 0.12 s, about two intervals, which keeps the outline closed.
    // In the fade, opacity drops to a half after 0.12 s and this block stops while the band is
    // still being drawn.
    if (opacity > 0.5f && now >= nextEmission) {
        nextEmission = now + kEmissionInterval;
        if (length > 0.1f) {
            // Edge pieces have to lie along the band, so they take its angle, negated, instead of
            // the random turn Emit would give them.
            const float turn = -transform().rotation();
            // A full band of 7.8 gets 21 points, from 0.1 to 7.7.
            for (float c = 0.1f; c < length; c += 0.38f) {
                const rt::Vec2 at = p + right * c;
                Emit(edge.get(), {.position = at,
                                  .velocity = rt::Vec2{},
                                  .size = 0.9f,
                                  .lifetime = 0.12f,
                                  .color = rt::Color{0.38f, 0.82f, 1.0f, 0.9f * opacity},
                                  .rotation = turn});
                Emit(frost.get(), {.position = at + up * RandomBetween(-0.42f * bandWidth, 0.42f * bandWidth),
                                   .velocity = right * RandomBetween(0.2f, 1.0f) + up * RandomBetween(-0.25f, 0.25f),
                                   .size = RandomBetween(0.055f, 0.13f),
                                   .lifetime = RandomBetween(0.2f, 0.4f)});
                // Mist leaves the part near the sword free: the points at 0.1 and 0.48 are passed
                // over and 0.86 is the first to get it.
                if (c > 0.8f)
                    Emit(mist.get(), {.position = at + up * RandomBetween(-0.35f * bandWidth, 0.35f * bandWidth),
                                      .velocity = up * RandomBetween(-0.5f, 0.5f),
                                      .size = RandomBetween(0.8f, 1.15f),
                                      .lifetime = 0.42f});
            }
        }
        // A band of 1.5 gets crystals at 0.65 and 1.3.
        if (length > 0.65f)
            for (float d = 0.65f; d < length; d += 0.65f)
                Emit(crystal.get(), {.position = p + right * d + up * RandomBetween(-0.1f, 0.1f),
                                     .velocity = right * 0.15f,
                                     .size = RandomBetween(0.35f, 0.55f),
                                     .lifetime = 0.17f});
        Emit(glint.get(), {.position = p + right * length, .velocity = rt::Vec2{}, .size = 0.5f, .lifetime = 0.13f});
    }
    // Outside the emission limit, so the burst comes with the first visible Draw of the second
    // strike. Later calls also pass `fracture` as true; the flag keeps them from repeating it.
    if (fracture && !fractured) {
        fractured = true;
        for (int i = 0; i < 30; ++i)
            Emit(crystal.get(), {.position = p + right * RandomBetween(0.4f, length),
                                 .velocity = right * RandomBetween(0.5f, 2.0f) + up * RandomBetween(-1.6f, 1.6f),
                                 .size = RandomBetween(0.18f, 0.35f),
                                 .lifetime = RandomBetween(0.25f, 0.45f)});
    }
}

void IceThrustVisual::StopEmission() {
    for (const auto& s : systems)
        if (rt::ParticleSystem2D* ps = s.get()) ps->stop(false);
}

bool IceThrustVisual::HasLivingParticles() const {
    for (const auto& s : systems)
        if (const rt::ParticleSystem2D* ps = s.get(); ps && ps->particleCount() > 0) return true;
    return false;
}

// --- SkillIceSpear ---

void SkillIceSpear::awake() {
    SkillBase::awake();
    sn = 26;
    sound = getComponent<rt::AudioSource>();
    rt::GameObject& root = gameObject();
    for (rt::Collider2D* c : root.getComponentsInChildren<rt::Collider2D>(true)) c->setEnabled(false);
    // FollowSword moves the copy by its transform, so the body is taken out of the simulation and
    // cannot move it as well.
    if (rt::Rigidbody2D* rb = getComponent<rt::Rigidbody2D>()) {
        rb->setVelocity({});
        rb->setSimulated(false);
    }
    if (rt::GameObject* eff = root.find("Effect")) eff->setActive(false);
    transform().setLocalScale({1.0f, 1.0f});
    filter = rt::QueryFilter(rt::PhysicsLayers::kAll, true);
    struck.reserve(kQueryCapacity);
    overlaps.reserve(kQueryCapacity);
    wallHits.reserve(kQueryCapacity);
    rt::GameObject* holder = root.find("IceSwordThrust");
    if (!holder) holder = scene().createObject("IceSwordThrust", &root);
    // The band is drawn from the holder's transform but strikes from the copy's, so the holder
    // must sit at zero offset and rotation for the two to coincide.
    holder->transform().setLocalPosition({});
    holder->transform().setLocalRotation(0.0f);
    IceThrustVisual* v = holder->getOrAddComponent<IceThrustVisual>();
    if (rt::GameObject* vfx = root.find("ThrustVFX")) v->Initialize(*vfx);
    visual = v;
}

void SkillIceSpear::onDisable() {
    // A stopped timeline does not reach its own ReleaseDivine, so the invulnerable window is
    // closed here.
    stopAllRoutines();
    ReleaseDivine();
    visibleReach_ = 0.0f;
    hitPhase_ = 0;
    struck.clear();
    if (IceThrustVisual* v = visual.get()) v->Clear();
}

void SkillIceSpear::SetAttack(const rt::BigInt& dam) {
    // A recast may find the earlier timeline still running: it is stopped first, then the window
    // it may have left open is closed, before anything of the new cast is set.
    stopAllRoutines();
    ReleaseDivine();
    struck.clear();
    visibleReach_ = 0.0f;
    hitPhase_ = 0;
    if (IceThrustVisual* v = visual.get()) v->Clear();
    StoreDamage(dam, ElementBonus::Ice);
    // The weapon has to be aimed before its rotation is read below.
    strike::AimWeapon();
    const rt::Vec2 right = UnitOfAngle(WeaponWorldRotation());
    // With a positive facing the weapon's vector is reversed: (1, 0) becomes (-1, 0), and the copy
    // turns by half a circle with it.
    direction = PlayerFacing() > 0.0f ? right * -1.0f : right;
    transform().setRotation(std::atan2(direction.y, direction.x) * kRadToDeg);
    // Rotation and position must both be set before Begin, which emits its frost from them.
    FollowSword();
    if (IceThrustVisual* v = visual.get()) v->Begin();
    StartAttackRoutine();
}

void SkillIceSpear::ReleaseDivine() {
    // The flag makes extra calls do nothing, so a late onDisable does not end an invulnerable
    // window that something else has opened since the thrust.
    if (!ownsDivine) return;
    ownsDivine = false;
    strike::Invulnerable(false);
}

void SkillIceSpear::FollowSword() {
    const rt::GameObject* p = pTf.get();
    if (!p) return;
    transform().setPosition(p->transform().position() + direction * kSwordOffset);
}

float SkillIceSpear::GetUnblockedReach() {
    wallHits.clear();
    float r = reach;
    rt::PhysicsWorld* world = rt::Physics2D::world();
    if (!world) return r;
    // The swept box is as wide as the band, so a wall that touches just its edge shortens it too.
    world->boxCastAll(transform().position(), {0.06f, width}, transform().rotation(), direction, reach, wallHits,
                      filter);
    // Takes the minimum over all hits and so does not depend on their order. A wall at 3.0 gives
    // 2.96; one at 0.02 would give -0.02 and is held at 0, which Draw and HitLine both treat as no
    // band.
    for (const rt::RaycastHit2D& h : wallHits)
        if (h.collider && h.collider->compareTag("World")) r = std::min(r, std::max(0.0f, h.distance - kWallSkin));
    return r;
}

bool SkillIceSpear::AlreadyStruckMonster(const MonsterInfo& m) const {
    // Compares monsters, not colliders, so a second hit box of the same monster in one query is
    // refused.
    return std::any_of(struck.begin(), struck.end(), [&](const rt::Ref<MonsterInfo>& s) { return s.get() == &m; });
}

void SkillIceSpear::HitLine() {
    if (visibleReach_ <= kMinReach) return;
    rt::PhysicsWorld* world = rt::Physics2D::world();
    if (!world) return;
    overlaps.clear();
    // The query box is placed by its centre: a reach of 4 puts it 2 ahead, covering 0 to 4.
    const rt::Vec2 centre = transform().position() + direction * (visibleReach_ * 0.5f);
    world->overlapBoxAll(centre, {visibleReach_, width}, transform().rotation(), overlaps, filter);
    const rt::Vec2 push = direction * (hitPhase_ == 1 ? kThrustPush : kSecondPush);
    for (rt::Collider2D* c : overlaps) {
        if (!c || !c->compareTag(MonsterInfo::kHitBoxTag)) continue;
        MonsterInfo* monster = c->gameObject().getComponentInParent<MonsterInfo>();
        if (!monster || !monster->IsAlive() || AlreadyStruckMonster(*monster)) continue;
        struck.emplace_back(monster);
        if (EffectManager* fx = effectManager.get()) {
            // Shows the effect where the hit box comes nearest to the middle of the band.
            const rt::Vec2 at = world->closestPoint(centre, *c);
            fx->UseHitEffect(at.x, at.y, 0.0f, sn);
        }
        monster->TakenDamage(damage, push, true, true, nullptr, PlayerDamageElement::None);
    }
}

rt::Routine SkillIceSpear::AttackRoutine() {
    PlayPlayerState("BigSkillPointAttack");
    strike::SkillDelay(0.8f);
    strike::Invulnerable(true);
    ownsDivine = true;
    co_await rt::WaitForSeconds(0.22f);

    // Looked up after the wait, because the player can die or vanish during it; the cast then ends
    // without a strike.
    const PlayerInfo* player = pInfo.get();
    if (!player || player->IsDead()) {
        End();
        co_return;
    }
    strike::Lunge(60.0f);
    strike::Play(sound.get());
    ShakeCamera(0);
    IceThrustVisual* v = visual.get();

    hitPhase_ = 1;
    for (float elapsed = 0.0f; elapsed < 0.22f; elapsed += rt::Time::deltaTime()) {
        FollowSword();
        // Growth is a share of the free length: after 0.05 s an unblocked band shows 3.9 of 7.8.
        // The first pass has length 0, so it draws and strikes nothing.
        visibleReach_ = GetUnblockedReach() * std::min(1.0f, elapsed / 0.1f);
        if (v) v->Draw(visibleReach_, width, 1.0f, false);
        HitLine();
        co_await rt::NextFrame{};
    }
    ReleaseDivine();
    hitPhase_ = 0;
    co_await rt::WaitForSeconds(0.04f);

    // Emptied so that the second strike can hit the monsters of the thrust again.
    struck.clear();
    hitPhase_ = 2;
    for (float elapsed = 0.0f; elapsed < 0.12f; elapsed += rt::Time::deltaTime()) {
        FollowSword();
        visibleReach_ = GetUnblockedReach();
        if (v) v->Draw(visibleReach_, width, 1.0f, true);
        HitLine();
        co_await rt::NextFrame{};
    }

    // The fade draws without calling HitLine, so it deals no damage.
    hitPhase_ = 0;
    for (float elapsed = 0.0f; elapsed < 0.24f; elapsed += rt::Time::deltaTime()) {
        FollowSword();
        visibleReach_ = GetUnblockedReach();
        if (v) v->Draw(visibleReach_, width, 1.0f - elapsed / 0.24f, true);
        co_await rt::NextFrame{};
    }
    // Waiting for the last particles lets them die out by themselves; onDisable would wipe them
    // through Clear.
    if (v) {
        v->StopEmission();
        while (v->HasLivingParticles()) co_await rt::NextFrame{};
    }
    End();
}

}  // namespace game
