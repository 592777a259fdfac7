/*
 * Runs a boss that keeps a ring of orbiting flames and spends them as ammunition. update copies
 * the phase, recounts and refills the ring, then poses each orbiting orb, while routines started
 * through DecideOnce throw the flames, drop crystals or launch binds. storedFlames is the working
 * count shared by the ring and the attacks, and it is corrected from the orbs themselves while the
 * boss lives. skillOn and changePhasing pause the refill, so the routines that set them add flames
 * themselves where they need more. Orbs, crystals, markers and binds are pooled in awake and put
 * away together on reset, switch-off and destruction, while death lets the orbs end with a delay.
 */
#include "demonrealm/bosses/real_tower_monster_action2.h"

#include "demonrealm/bosses/demon_boss_decision.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "demonrealm/bosses/real_tower_fire_bind_projectile.h"
#include "demonrealm/bosses/real_tower_fire_crystal.h"
#include "demonrealm/bosses/real_tower_fire_orb.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/path/seeker.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/follow_camera.h"
#include "platform/render/particle_system.h"
#include "settings/environment_set.h"

namespace game {

namespace {

// Together with kShortVector this is one threshold in two forms: 1e-10 is the square of 1e-5, for
// use with sqrLength and length respectively.
constexpr float kNearlyZeroSqr = 1e-10f;
constexpr float kShortVector = 1e-5f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

using demon_bosses::SetOff;

// Rotates counter-clockwise for positive degrees: (1, 0) turned by 90 becomes (0, 1).
rt::Vec2 Turned(rt::Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero vector stays zero instead of causing a division by zero, so callers that need a real
// direction must check for it.
rt::Vec2 NormalisedOrZero(rt::Vec2 v) {
    const float len = v.length();
    return len > 0.0f ? v * (1.0f / len) : rt::Vec2{};
}

// Makes `count` copies of a template without a parent, each with its component T (added when
// missing) and put away at once; false (and the warning) when the template is missing.
template <class T, std::size_t N>
bool MakePool(rt::Scene& sc, const char* path, const char* warning, std::array<rt::Ref<rt::GameObject>, N>& objs,
              std::array<T*, N>& comps) {
    if (!rt::Scene::hasTemplate(path)) {
        rt::Log::warning(warning);
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        rt::GameObject* go = sc.instantiate(path);
        // A failed copy leaves both arrays empty at this index, so an object and its component
        // always share a slot number.
        if (!go) continue;
        T* c = go->getComponent<T>();
        if (!c) c = go->addComponent<T>();
        // Put away through the component rather than by setActive, because the searches for a free
        // slot ask the component's IsInactive.
        c->SetInactiveImmediate();
        objs[i] = go;
        comps[i] = c;
    }
    return true;
}

// The component pointers are plain pointers and would dangle after the destroy, so they are
// cleared in the same step. comps may be null for a pool that keeps no components.
template <class T, std::size_t N>
void DestroyPool(rt::Scene& sc, std::array<rt::Ref<rt::GameObject>, N>& objs, std::array<T*, N>* comps) {
    for (std::size_t i = 0; i < N; ++i) {
        if (rt::GameObject* go = objs[i].get()) sc.destroy(go);
        objs[i].reset();
        if (comps) (*comps)[i] = nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and clean-up

void RealTowerMonsterAction2::awake() {
    BossMonsterAction::awake();
    rt::GameObject& self = gameObject();
    realTowerBossMonsterInfo = self.getComponent<RealTowerBossMonsterInfo>();

    rt::GameObject* root = self.find("FlameOrbitRoot");
    if (!root) {
        // Created as a child of the boss, so the ring follows its movement.
        root = scene().createObject("FlameOrbitRoot", &self);
        root->transform().setLocalPosition({0.0f, kOrbitRootHeight});
    }
    flameOrbitRoot = &root->transform();
    if (rt::GameObject* spell = self.find("SpellPos")) {
        // Without this child spellPosTf keeps its earlier value, and the position helpers fall
        // back to the boss's own transform when it is null.
        spellPosTf = &spell->transform();
        spellSound = spell->getComponent<rt::AudioSource>();
    }
    phaseEffectObj = self.find("PhaseEffect");
    phaseOnEffectObj = self.find("PhaseOnEffect");
    mySkillOnEffect = self.find("SkillOnEffect");
    SetOff(phaseEffectObj.get());
    SetOff(phaseOnEffectObj.get());

    rt::Scene& sc = scene();
    const std::string tag = kWarningTag;
    // The text is a temporary that lives until the call returns, which is long enough because
    // MakePool only logs it.
    MakePool(sc, kOrbTemplate, (tag + " " + kOrbTemplate + " 없음 - 화염 오브 스킬 비활성.").c_str(), fireOrbObjs, fireOrbs);
    MakePool(sc, kCrystalTemplate, (tag + " " + kCrystalTemplate + " 없음 - 크리스탈 폭격 비활성.").c_str(),
             fireCrystalObjs, fireCrystals);
    // The markers have no component of their own, so MakePool does not fit and they are made by
    // hand.
    if (rt::Scene::hasTemplate(kCrystalTargetTemplate)) {
        for (auto& marker : fireCrystalTargetObjs) {
            rt::GameObject* m = sc.instantiate(kCrystalTargetTemplate);
            if (!m) continue;
            m->setActive(false);
            marker = m;
        }
    } else {
        rt::Log::warning(tag + " " + kCrystalTargetTemplate + " 없음 - 크리스탈 낙하 예고 비활성.");
    }
    MakePool(sc, kBindTemplate, (tag + " " + kBindTemplate + " 없음 - 화염 포박 스킬 비활성.").c_str(),
             fireBindProjectileObjs, fireBindProjectiles);
}

void RealTowerMonsterAction2::onDestroy() {
    BossMonsterAction::onDestroy();
    // Put away first: a crystal or bind still in flight must not keep this boss's hit lists.
    DeactivateCrystalPool();
    DeactivateBindPool();
    rt::Scene& sc = scene();
    DestroyPool(sc, fireOrbObjs, &fireOrbs);
    DestroyPool(sc, fireCrystalObjs, &fireCrystals);
    // The template arguments are spelled out because the null component array gives the compiler
    // nothing to deduce T from.
    DestroyPool<RealTowerFireCrystal, FIRE_CRYSTAL_NUM>(sc, fireCrystalTargetObjs, nullptr);
    DestroyPool(sc, fireBindProjectileObjs, &fireBindProjectiles);
    storedFlames = 0;
}

void RealTowerMonsterAction2::ResetForSpawn() {
    realTowerPhase = 0;
    saveNowPhase = 0;
    orbitClock = 0.0f;
    refillTimer = 0.0f;
    changePhasing = false;
    skill3Revealed = false;
    deathCleanupStarted = false;
    flamesThrown = crystalsDropped = bindsLaunched = 0;
    SetOff(phaseEffectObj.get());
    SetOff(phaseOnEffectObj.get());
    SetOff(mySkillOnEffect.get());
    // Must come before AddFlames below: it frees the orbs and zeroes the count, so the ring is
    // built from nothing.
    DeactivateAllOrbs();
    DeactivateCrystalPool();
    DeactivateBindPool();
    // Six is a request; AddFlames stops earlier at GetMaxOrbitCount or when no orb is free.
    AddFlames(6);
}

void RealTowerMonsterAction2::DeactivateAllOrbs() {
    // Zeroed together with the orbs, since AddFlames trusts this count to see how much room the
    // ring has.
    storedFlames = 0;
    for (RealTowerFireOrb* orb : fireOrbs)
        if (orb) orb->SetInactiveImmediate();
}

void RealTowerMonsterAction2::DeactivateCrystalPool() {
    // The crystals are handed a pointer to this list, so emptying it and putting them away belong
    // together.
    skill2HitList.clear();
    for (RealTowerFireCrystal* c : fireCrystals)
        if (c) c->SetInactiveImmediate();
    for (auto& marker : fireCrystalTargetObjs) SetOff(marker.get());
}

void RealTowerMonsterAction2::DeactivateBindPool() {
    skill3HitList.clear();
    for (RealTowerFireBindProjectile* b : fireBindProjectiles)
        if (b) b->SetInactiveImmediate();
}

void RealTowerMonsterAction2::StopBossSkillObjectsOnDeath() {
    // Both death calls lead here. The guard makes a second call do nothing, so orbs already ending
    // are not told to stop again; ResetForSpawn and SetMonsterAction(true) lift it.
    if (deathCleanupStarted) return;
    deathCleanupStarted = true;
    storedFlames = 0;
    refillTimer = 0.0f;
    changePhasing = false;
    skillOn = false;
    SetSkillOnEffect(false);
    // Only orbs in use get the delayed ending. Crystals and binds vanish at once below.
    for (RealTowerFireOrb* orb : fireOrbs)
        if (orb && !orb->IsInactive()) orb->StopSkillEffectAndDisable(deathOrbDisableDelay);
    DeactivateCrystalPool();
    DeactivateBindPool();
}

void RealTowerMonsterAction2::DisableSkill() {
    DeactivateAllOrbs();
    DeactivateCrystalPool();
    DeactivateBindPool();
}

void RealTowerMonsterAction2::SetMonsterAction(bool on) {
    BossMonsterAction::SetMonsterAction(on);
    refillTimer = 0.0f;
    if (on) {
        deathCleanupStarted = false;
        // Fills the ring only when it is empty by both the stored count and the orbs' own state,
        // so switching on a boss that still has flames adds none.
        if (storedFlames <= 0 && CountOrbitingFlames() == 0) AddFlames(GetMaxOrbitCount());
        return;
    }
    DeactivateAllOrbs();
    DeactivateCrystalPool();
    DeactivateBindPool();
    // PhaseChangePattern clears this flag only at its end, so a change interrupted by the
    // switch-off would otherwise keep the refill paused.
    changePhasing = false;
}

void RealTowerMonsterAction2::SetAniDeath() {
    // A death animation requested while the boss still lives leaves its skill objects alone;
    // ForceSetAniDeath below does the clean-up in every case.
    if (!mInfo || !mInfo->isAlive) StopBossSkillObjectsOnDeath();
    BossMonsterAction::SetAniDeath();
}

void RealTowerMonsterAction2::ForceSetAniDeath() {
    StopBossSkillObjectsOnDeath();
    BossMonsterAction::ForceSetAniDeath();
}

void RealTowerMonsterAction2::PushPlusOffOption() {
    // Only a running skill without super armour is affected. Clearing skillOn also allows the ring
    // to refill again.
    if (nowSuperArmor || !skillOn) return;
    skillOn = false;
    SetSkillOnEffect(false);
}

// ---------------------------------------------------------------------------------------------
// The ring

void RealTowerMonsterAction2::update() {
    // Copied every frame, so the routines read the current phase from realTowerPhase.
    if (realTowerBossMonsterInfo) realTowerPhase = realTowerBossMonsterInfo->nowPhase;
    const float dt = rt::Time::deltaTime();
    // The refill runs first because it recounts storedFlames, which the drawing step then uses to
    // space the ring.
    UpdateFlameRefill(dt);
    UpdateOrbitVisuals(dt);
}

int RealTowerMonsterAction2::CountOrbitingFlames() const {
    int n = 0;
    for (const RealTowerFireOrb* orb : fireOrbs)
        if (orb && orb->IsOrbiting()) ++n;
    return n;
}

RealTowerFireOrb* RealTowerMonsterAction2::GetInactiveOrb() const {
    for (RealTowerFireOrb* orb : fireOrbs)
        if (orb && orb->IsInactive()) return orb;
    return nullptr;
}

void RealTowerMonsterAction2::AddFlames(int count) {
    // An empty first slot is taken to mean that the orb pool was not made.
    if (!flameOrbitRoot || count < 1 || !fireOrbs[0]) return;
    const int max = GetMaxOrbitCount();
    // Stops at whichever comes first: a full ring, the requested count, or no inactive orb. With
    // room for two and a count of 6, two are added and the rest is dropped.
    while (storedFlames < max && count > 0) {
        RealTowerFireOrb* orb = GetInactiveOrb();
        if (!orb) break;
        orb->EnterOrbit(flameOrbitRoot);
        ++storedFlames;
        --count;
    }
}

RealTowerFireOrb* RealTowerMonsterAction2::TakeOrbitingOrb() {
    // Taken from the end of the pool because UpdateOrbitVisuals numbers its slots from the start:
    // the remaining orbs keep their numbers and so, in phase 1, their ring.
    for (int i = ORB_POOL_NUM - 1; i >= 0; --i) {
        if (RealTowerFireOrb* orb = fireOrbs[static_cast<std::size_t>(i)]; orb && orb->IsOrbiting()) {
            // The orb itself is still orbiting at this point. The caller must launch it at once,
            // or the next call would find the same one.
            storedFlames = std::max(0, storedFlames - 1);
            return orb;
        }
    }
    // No orb is orbiting, so a count that says otherwise is corrected.
    storedFlames = 0;
    return nullptr;
}

RealTowerFireOrb* RealTowerMonsterAction2::TakeOrbForSkill() {
    if (RealTowerFireOrb* orb = GetInactiveOrb()) return orb;
    return TakeOrbitingOrb();
}

bool RealTowerMonsterAction2::LaunchStoredOrb(const rt::BigInt& dmg, rt::Vec2 dir, float speed, float homing,
                                              float explodeTime, float maxDistance, float push, float frozenTime,
                                              float endRadius, std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    RealTowerFireOrb* orb = TakeOrbitingOrb();
    // With the ring empty nothing is launched, and no sound is played.
    if (!orb) return false;
    LaunchOrb(*orb, dmg, dir, speed, homing, explodeTime, maxDistance, push, frozenTime, endRadius,
              std::move(minimumDamage));
    return true;
}

void RealTowerMonsterAction2::LaunchOrb(RealTowerFireOrb& orb, const rt::BigInt& dmg, rt::Vec2 dir, float speed,
                                        float homing, float explodeTime, float maxDistance, float push, float frozenTime,
                                        float endRadius, std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    PlaySpellSound();
    // The target's transform goes along with the fixed starting direction, so the orb has
    // something to home on; it may be null when there is no target.
    orb.Launch(dmg, GetTargetTransform(), dir, speed, homing, explodeTime, maxDistance, push, frozenTime, endRadius,
               std::move(minimumDamage));
    ++flamesThrown;
}

void RealTowerMonsterAction2::UpdateFlameRefill(float dt) {
    // Without an orb pool, a ring centre or a living boss there is nothing to refill. storedFlames
    // is not recounted in this case.
    if (!fireOrbs[0] || !flameOrbitRoot || !mInfo || !mInfo->isAlive) {
        refillTimer = 0.0f;
        return;
    }
    const int n = CountOrbitingFlames();
    // The orbs' own state is the truth, and any drift in the stored count is corrected here each
    // frame.
    storedFlames = n;
    if (!changePhasing && !skillOn && n < GetMaxOrbitCount()) {
        // An empty ring gets one flame immediately; only the following ones wait for the timer.
        if (n == 0) {
            refillTimer = 0.0f;
            AddFlames(1);
            return;
        }
        refillTimer += dt;
        const float interval = realTowerPhase >= 1 ? phase2RefillInterval : phase1RefillInterval;
        if (refillTimer >= interval) {
            // Subtracting instead of zeroing keeps the surplus: with an interval of 2 s, a timer
            // at 2.05 carries 0.05 over. At most one flame is added per frame.
            refillTimer -= interval;
            AddFlames(1);
        }
        return;
    }
    // Reached with a full ring, a running skill or a phase change, so a full interval has to pass
    // afterwards before a timed refill.
    refillTimer = 0.0f;
}

rt::Vec2 RealTowerMonsterAction2::GetOrbitLocalPosition(int slot, int total) const {
    float angle;
    float tilt;
    if (realTowerPhase < 1) {
        // One ring with even gaps: three flames sit at 0, 120 and 240 degrees plus the clock.
        angle = 360.0f / static_cast<float>(std::max(1, total)) * static_cast<float>(slot) + orbitClock;
        tilt = orbitTiltDeg;
    } else {
        // Two rings share the flames, even slots on one and odd slots on the other, with the half
        // rounded up. Five flames give a half of 3 and steps of 120 degrees: slots 0, 2 and 4
        // stand at 0, 120 and 240.
        const int half = std::max(1, (total + 1) / 2);
        // slot / 2 is meant as whole-number division, so slots 2 and 3 both take step 1.
        const float step = 360.0f / static_cast<float>(half) * static_cast<float>(slot / 2);
        if (slot % 2 == 0) {
            angle = step + orbitClock;
            tilt = orbitTiltDeg;
        } else {
            // The second ring turns the other way and starts 30 degrees on, so slots 1 and 3 begin
            // at 30 and 150 degrees; its tilt is mirrored as well.
            angle = step - orbitClock + 30.0f;
            tilt = -orbitTiltDeg;
        }
    }
    // The point is placed on a flat ellipse first and tilted afterwards, so the tilt does not
    // distort the shape.
    const float a = orbitRadiusX * std::cos(angle * kDegToRad);
    const float b = orbitRadiusY * std::sin(angle * kDegToRad);
    return Turned({a, b}, tilt);
}

// Turns height on the ring into nearness: y = +orbitRadiusY gives 0 (back), 0 gives 0.5 and
// -orbitRadiusY gives 1 (front). The clamp is needed because the tilt can carry a point beyond the
// vertical radius.
float RealTowerMonsterAction2::OrbitDepth(float localY) const {
    if (orbitRadiusY == 0.0f) return 0.0f;
    return std::clamp((localY - orbitRadiusY) / (-2.0f * orbitRadiusY), 0.0f, 1.0f);
}

// Blends linearly from the back scale to the front scale, so a flame at mid-height gets the
// average of the two, times orbitScale.
float RealTowerMonsterAction2::OrbitScaleAt(float localY) const {
    return orbitScale * (orbitBackScaleMul + (orbitFrontScaleMul - orbitBackScaleMul) * OrbitDepth(localY));
}

// The upper half of the ring is sorted with the back value; a height of exactly 0 counts as front.
int RealTowerMonsterAction2::OrbitSortingOrderAt(float localY) const {
    return localY > 0.0f ? orbitBackSortingOrder : orbitFrontSortingOrder;
}

void RealTowerMonsterAction2::UpdateOrbitVisuals(float dt) {
    if (!fireOrbs[0] || !flameOrbitRoot) return;
    orbitClock += dt * orbitSpeed;
    // Kept within one turn so the angle keeps its precision over a long fight.
    if (orbitClock >= 360.0f || orbitClock <= -360.0f) orbitClock = std::fmod(orbitClock, 360.0f);
    const int total = std::max(1, storedFlames);
    int slot = 0;
    for (RealTowerFireOrb* orb : fireOrbs) {
        // The slot number advances only for orbiting orbs, so launched or inactive ones leave no
        // holes in the ring.
        if (!orb || !orb->IsOrbiting()) continue;
        const rt::Vec2 local = GetOrbitLocalPosition(slot, total);
        orb->UpdateOrbitPose(flameOrbitRoot->transformPoint(local), OrbitScaleAt(local.y), OrbitSortingOrderAt(local.y));
        ++slot;
    }
}

// ---------------------------------------------------------------------------------------------
// Crystals and binds

rt::Vec2 RealTowerMonsterAction2::GetSkill2ReadyPosition(int index, int count) const {
    const rt::Vec2 base = spellPosTf ? spellPosTf->position() : thisTf->position() + rt::Vec2{0.0f, 1.6f};
    // A single crystal takes the middle of the arc, which also avoids dividing by zero.
    const float t = count >= 2 ? std::clamp(static_cast<float>(index) / static_cast<float>(count - 1), 0.0f, 1.0f) : 0.5f;
    // The arc runs from 160 degrees on the left to 20 on the right. For a count of 6, index 0 lies
    // about 3.0 to the left of the base and 2.7 above it, and index 5 mirrors it on the right; the
    // top of the arc is 3.5 above.
    const float angle = (160.0f - 140.0f * t) * kDegToRad;
    return base + rt::Vec2{0.0f, 2.3f} + rt::Vec2{3.2f * std::cos(angle), 1.2f * std::sin(angle)};
}

std::array<rt::Vec2, 6> RealTowerMonsterAction2::BuildSkill2TargetPositions(float angleDegrees) const {
    const rt::Transform* target = GetTargetTransform();
    const rt::Vec2 centre = target ? target->position() : thisTf->position();
    // The larger value wins, so a small radius cannot pull the pattern in below the minimum
    // spacing.
    const float r = std::max(crystalTargetRadius, crystalTargetMinSpacing);
    std::array<rt::Vec2, 6> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = centre + Turned(kCrystalPattern[i % 6] * r, angleDegrees);
    return out;
}

void RealTowerMonsterAction2::ShowCrystalTarget(rt::Vec2 pos) {
    rt::GameObject* marker = nullptr;
    for (auto& m : fireCrystalTargetObjs)
        if (rt::GameObject* go = m.get(); go && !go->activeSelf()) {
            marker = go;
            break;
        }
    // With every marker in use the first is taken over, so the newest drop is still announced.
    if (!marker) marker = fireCrystalTargetObjs[0].get();
    if (!marker) return;
    // Switched off before the move so that a marker taken over while showing starts its effect
    // afresh at the new place.
    marker->setActive(false);
    marker->transform().setPosition(pos);
    PlayEffectTree(marker);
}

rt::Vec2 RealTowerMonsterAction2::GetBindStartPosition(int index, int count) const {
    const rt::Vec2 base = (spellPosTf ? spellPosTf->position() : thisTf->position()) + rt::Vec2{0.0f, bindSpawnYOffset};
    // A lone bind starts at the middle of the arc.
    const float t = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.5f;
    float x = -bindSpawnRadiusX + 2.0f * bindSpawnRadiusX * std::clamp(t, 0.0f, 1.0f);
    // Mirrors the order so that index 0 always starts on the side the boss faces.
    if (!IsFacingLeft()) x = -x;
    // The arc is lowest at its ends and highest in the middle: for three binds the heights are
    // -0.35, 0.65 and -0.35 times bindSpawnRadiusY.
    const float y = std::sin(t * std::numbers::pi_v<float>) * bindSpawnRadiusY - 0.35f * bindSpawnRadiusY;
    return base + rt::Vec2{x, y};
}

RealTowerFireBindProjectile* RealTowerMonsterAction2::GetFreeBindProjectile() const {
    for (RealTowerFireBindProjectile* b : fireBindProjectiles)
        if (b && b->IsInactive()) return b;
    return nullptr;
}

RealTowerFireCrystal* RealTowerMonsterAction2::GetFreeFireCrystal() const {
    for (RealTowerFireCrystal* c : fireCrystals)
        if (c && c->IsInactive()) return c;
    return nullptr;
}

// Looks a crystal up by pool index and returns null when the index is out of range or the crystal
// has been put away, so Skill2Pattern can skip it.
RealTowerFireCrystal* RealTowerMonsterAction2::GetReadyFireCrystal(int index) const {
    if (index < 0 || index >= FIRE_CRYSTAL_NUM) return nullptr;
    RealTowerFireCrystal* c = fireCrystals[static_cast<std::size_t>(index)];
    return c && !c->IsInactive() ? c : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Small operations

rt::Transform* RealTowerMonsterAction2::GetTargetTransform() const {
    // The target chosen by the monster info comes first, pPivotTf is the fallback, and null means
    // there is neither, so callers have to test the result.
    if (mInfo)
        if (rt::GameObject* t = mInfo->GetTargetObj()) return &t->transform();
    if (rt::GameObject* p = pPivotTf.get()) return &p->transform();
    return nullptr;
}

float RealTowerMonsterAction2::GetTargetDistance() const {
    const rt::Transform* t = GetTargetTransform();
    // Without a target a large distance stands in for the missing one, so DecideOnce always passes
    // on a value.
    if (!t) return 999.0f;
    return rt::Vec2::distance(thisTf->position(), t->position());
}

// Tries the target, then the fallback, then plain right, so the result is always a unit vector and
// never zero.
rt::Vec2 RealTowerMonsterAction2::GetTargetDirectionFrom(rt::Vec2 startPos, rt::Vec2 fallback) const {
    if (const rt::Transform* t = GetTargetTransform()) {
        const rt::Vec2 v = t->position() - startPos;
        if (v.length() >= kShortVector) return NormalisedOrZero(v);
    }
    if (fallback.length() >= kShortVector) return NormalisedOrZero(fallback);
    return {1.0f, 0.0f};
}

// The artwork faces left at positive x scale; GetBindStartPosition relies on this.
bool RealTowerMonsterAction2::IsFacingLeft() const { return thisTf->localScale().x > 0.0f; }

void RealTowerMonsterAction2::FlipByDirection(rt::Vec2 v) {
    // A direction this short says nothing about a side, so the boss keeps its present facing.
    if (v.length() < kShortVector) return;
    FaceToward(v.x, 0.0f);
}

void RealTowerMonsterAction2::SetSkillOnEffect(bool on) {
    rt::GameObject* aura = mySkillOnEffect.get();
    if (!aura) return;
    // Switched off in both cases: for on = true this makes the effect restart even when it is
    // already showing.
    aura->setActive(false);
    if (on) PlayEffectTree(aura);
}

rt::BigInt RealTowerMonsterAction2::Damage(float mul) const { return DemonBossDecision::Damage(*this, mul); }

rt::Vec2 RealTowerMonsterAction2::FacePlayerAndGetDir() {
    const rt::Transform* t = GetTargetTransform();
    // Without a target the boss aims right and is not turned.
    if (!t) return {1.0f, 0.0f};
    rt::Vec2 v = t->position() - pivotTf->position();
    // A target right on the pivot gives no direction, so a random one is used, again without
    // turning.
    if (v.sqrLength() < kNearlyZeroSqr) {
        const float x = rt::Random::range(-1.0f, 1.0f);
        const float y = rt::Random::range(-1.0f, 1.0f);
        v = {x, y};
    } else {
        FaceToward(v.x, 0.0f);
    }
    return NormalisedOrZero(v);
}

void RealTowerMonsterAction2::PlayEffectTree(rt::GameObject* go) { DemonBossDecision::PlayEffectTree(go); }

void RealTowerMonsterAction2::WeakShake(float strength) { DemonBossDecision::WeakShake(scene(), strength); }

void RealTowerMonsterAction2::PlaySpellSound() {
    if (spellSound) spellSound->play();
}

void RealTowerMonsterAction2::Push(rt::Vec2 dir, float force) {
    if (rig) rig->addForce(dir * (mulMoveSpeed * mulMoveMass * force));
}

// ---------------------------------------------------------------------------------------------
// The decision

int RealTowerMonsterAction2::Roll(int lo, int hi) { return rolls ? rolls(lo, hi) : rt::Random::range(lo, hi); }

const char* RealTowerMonsterAction2::SkillFor(int phase, int roll) {
    // Phase 0 never picks skill 3. A roll of 50 gives skill 1 here but skill 2 in phase 1, where
    // the shares are 42, 28 and 30 in a hundred.
    if (phase < 1) return roll <= 57 ? kSkill1Routine : kSkill2Routine;
    if (roll <= 41) return kSkill1Routine;
    if (roll <= 69) return kSkill2Routine;
    return kSkill3Routine;
}

void RealTowerMonsterAction2::StartSkill(const char* name) {
    // Names are compared as pointers, so only the class's own constants match; any other value
    // starts skill 3.
    if (name == kSkill1Routine) startRoutine(kSkill1Routine, Skill1Pattern());
    else if (name == kSkill2Routine) startRoutine(kSkill2Routine, Skill2Pattern());
    else startRoutine(kSkill3Routine, Skill3Pattern());
}

const char* RealTowerMonsterAction2::DecideOnce() {
    auto start = [this](const char* name) {
        StartSkill(name);
        return name;
    };
    return DemonBossDecision::Decide(
        *this, skill3Revealed, [this]() -> std::optional<float> { return GetTargetDistance(); },
        [&start] { return start(kSkill3Routine); }, start);
}

rt::Routine RealTowerMonsterAction2::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

// ---------------------------------------------------------------------------------------------
// The approach and the lunge

rt::Routine RealTowerMonsterAction2::MoveToPlayer() {
    moveOn = true;
    if (const rt::Transform* t = GetTargetTransform()) RequestPath(t->position());
    // Picks the side to stand on from the first step of the path. Moving left means the target is
    // to the left, so the goal lies Reach(0) to its right, and the boss stops beside it rather
    // than on it.
    const float side = FindPathAndGetDirec().x < 0.0f ? Reach(0) : -Reach(0);
    moveOn = true;
    int counter = 0;
    SetTrigger("Run");
    while (moveOn) {
        ++counter;
        // The path is renewed on ticks 9, 19, 29 and so on, and only when the previous search has
        // finished, so requests do not pile up.
        if (counter % 10 == 9 && seeker && seeker->isDone())
            if (const rt::Transform* t = GetTargetTransform()) RequestPath(t->position() + rt::Vec2{side, 0.0f});
        const rt::Vec2 dir = FindPathAndGetDirec();
        // No direction left means there is no further step to take, and the approach ends.
        if (dir.sqrLength() < kNearlyZeroSqr) break;
        FlipByDirection(dir);
        Push(NormalisedOrZero(dir), 480.0f);
        co_await wait004;
    }
    moveOn = false;
    SetTrigger("Idle");
}

rt::Routine RealTowerMonsterAction2::AttackToPlayer() {
    attackOn = true;
    SetTrigger("Attack");
    SetSuperArmour(true);
    rt::Vec2 dir = FacePlayerAndGetDir();
    co_await rt::WaitForSeconds(0.56f);
    // This aim is kept for both lunges, so a target that moves in the next 0.38 s is lunged at
    // where it stood. The orbs below aim anew for each shot.
    dir = FacePlayerAndGetDir();
    co_await rt::WaitForSeconds(0.38f);
    Push(dir, 500.0f);
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.02f);
    const bool late = realTowerPhase >= 1;
    // The attack spends at most what the ring holds; with no flames it is only the lunge.
    const int count = std::min(storedFlames, late ? 3 : 2);
    const float interval = late ? 0.2f : 0.3f;
    const rt::BigInt dmg = Damage(normalOrbMul);
    // The floor of 500 is split between the orbs by whole-number division: 250 each for two, 166
    // each for three. The max guards against a count of 0.
    const std::shared_ptr<DemonBossDamageFloor> floor = DemonBossDamageFloor::ForBoss(mInfo, 500, 500 / std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        LaunchStoredOrb(dmg, FacePlayerAndGetDir(), normalOrbSpeed, orbHoming, orbExplodeTime, orbMaxDistance, pushPower,
                        -1.0f, explosionRadius, floor);
        // The pause belongs between shots, so none follows the last one.
        if (i + 1 < count) co_await rt::WaitForSeconds(interval);
    }
    Push(dir, 500.0f);
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.25f);
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.45f);
    attackOn = false;
}

// ---------------------------------------------------------------------------------------------
// Skills

void RealTowerMonsterAction2::BeginSkill(const char* trigger, int chatter) {
    SetSkillOnEffect(true);
    // From here until it is cleared UpdateFlameRefill adds nothing, so the ring changes only
    // through the skill itself.
    skillOn = true;
    SetTrigger(trigger);
    if (realTowerBossMonsterInfo) realTowerBossMonsterInfo->SpeakPattern(chatter);
    SetSuperArmour(true);
}

void RealTowerMonsterAction2::EndSkill() {
    // The count starts over, so the next skill has to wait its time again.
    delayCnt = 0;
    SetSuperArmour(false);
    skillOn = false;
}

rt::Routine RealTowerMonsterAction2::Skill1Pattern() {
    BeginSkill("Skill", 131);
    const bool late = realTowerPhase >= 1;
    // The timed refill is paused during a skill, so the ring is topped up here and the new flames
    // circle for 2.4 s before being thrown.
    AddFlames(late ? 6 : 3);
    co_await rt::WaitForSeconds(2.4f);
    // Fixed before the loop because every launch lowers storedFlames; testing the live value would
    // stop about halfway.
    const int count = storedFlames;
    const float interval = late ? 0.12f : 0.2f;
    const rt::BigInt dmg = Damage(skill1OrbMul);
    const std::shared_ptr<DemonBossDamageFloor> floor =
        DemonBossDamageFloor::ForBoss(mInfo, 2000, 2000 / std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        LaunchStoredOrb(dmg, FacePlayerAndGetDir(), skillOrbSpeed, orbHoming + 0.6f, orbExplodeTime, orbMaxDistance,
                        pushPower, -1.0f, explosionRadius, floor);
        if (i + 1 < count) co_await rt::WaitForSeconds(interval);
    }
    WeakShake(late ? 1.3f : 1.0f);
    co_await rt::WaitForSeconds(0.95f);
    EndSkill();
}

rt::Routine RealTowerMonsterAction2::Skill2Pattern() {
    BeginSkill("Skill2", 132);
    co_await rt::WaitForSeconds(0.65f);
    const float angle = crystalAngle ? crystalAngle() : rt::Random::range(0.0f, 360.0f);
    // The landing points are fixed before the first crystal appears, so a target that keeps moving
    // can leave them.
    const std::array<rt::Vec2, 6> targets = BuildSkill2TargetPositions(angle);
    // All crystals of a cast share this list, so it is emptied before they are dropped.
    skill2HitList.clear();
    for (int i = 0; i < FIRE_CRYSTAL_NUM; ++i) {
        RealTowerFireCrystal* c = GetFreeFireCrystal();
        if (!c) break;
        c->ShowReady(GetSkill2ReadyPosition(i, FIRE_CRYSTAL_NUM), rt::Random::range(-22.0f, 22.0f), crystalReadyScale,
                     i + 5);
        co_await rt::WaitForSeconds(0.1f);
    }
    co_await rt::WaitForSeconds(0.25f);
    const rt::BigInt dmg = Damage(skill2CrystalMul);
    const std::shared_ptr<DemonBossDamageFloor> floor = DemonBossDamageFloor::ForBoss(mInfo, 3000, -1);
    for (int index = 0; index < FIRE_CRYSTAL_NUM; ++index) {
        RealTowerFireCrystal* c = GetReadyFireCrystal(index);
        // A missing crystal is skipped, not treated as the end, and the others keep their own
        // landing points.
        if (!c) continue;
        // targets holds six points, so FIRE_CRYSTAL_NUM must not exceed 6.
        const rt::Vec2 at = targets[static_cast<std::size_t>(index)];
        ShowCrystalTarget(at);
        c->StartDrop(dmg, at, crystalRetreatDistance, crystalRetreatTime, crystalDropTime, crystalExplosionRadius, pushPower,
                     &skill2HitList, floor);
        ++crystalsDropped;
        co_await rt::WaitForSeconds(crystalDropInterval);
    }
    WeakShake(1.2f);
    co_await rt::WaitForSeconds(1.1f);
    EndSkill();
}

rt::Routine RealTowerMonsterAction2::Skill3Pattern() {
    skill3Revealed = true;
    BeginSkill("Skill3", 133);
    FacePlayerAndGetDir();
    co_await rt::WaitForSeconds(bindSpawnDelay);
    // Aims again after the delay and keeps the result for a bind whose own start point gives no
    // direction to the target.
    const rt::Vec2 fallback = FacePlayerAndGetDir();
    // The clamp keeps at least one bind and no more than the pool holds, whatever the two counts
    // are set to.
    const int count = std::clamp(realTowerPhase >= 1 ? phase2BindCount : phase1BindCount, 1, FIRE_BIND_PROJECTILE_NUM);
    const rt::BigInt dmg = Damage(bindOrbMul);
    const std::shared_ptr<DemonBossDamageFloor> floor = DemonBossDamageFloor::ForBoss(mInfo, 6000, 1500);
    skill3HitList.clear();
    for (int i = 0; i < count; ++i) {
        RealTowerFireBindProjectile* bind = GetFreeBindProjectile();
        if (!bind) break;
        const rt::Vec2 start = GetBindStartPosition(i, count);
        // Each bind aims from its own start point, so binds spread along the arc converge on the
        // target.
        const rt::Vec2 dir = GetTargetDirectionFrom(start, fallback);
        PlaySpellSound();
        bind->Launch(dmg, GetTargetTransform(), start, dir, bindOrbSpeed, bindOrbHoming, orbMaxDistance, 0.35f * pushPower,
                     bindTime, bindDotHpPer, bindDotCount, bindDotInterval, bindProjectileScale, i + 20, &skill3HitList,
                     floor);
        ++bindsLaunched;
        co_await rt::WaitForSeconds(bindSpawnInterval);
    }
    WeakShake(1.0f);
    co_await rt::WaitForSeconds(0.9f);
    EndSkill();
}

rt::Routine RealTowerMonsterAction2::PhaseChangePattern() {
    // Holds the timed refill back for the length of the change, which is why the flames are added
    // by hand below.
    changePhasing = true;
    SetSuperArmour(true);
    SetTrigger("Phase2");
    if (realTowerBossMonsterInfo) realTowerBossMonsterInfo->SpeakPattern(101);
    co_await rt::WaitForSeconds(1.0f);
    PlayEffectTree(phaseOnEffectObj.get());
    WeakShake(1.4f);
    co_await rt::WaitForSeconds(0.1f);
    PlayEffectTree(phaseEffectObj.get());
    AddFlames(6);
    co_await rt::WaitForSeconds(1.05f);
    SetSuperArmour(false);
    changePhasing = false;
    saveNowPhase = realTowerPhase;
}

}  // namespace game
