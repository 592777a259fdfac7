/*
 * Runs two attack loops that share one pattern: count short steps, ask the player's radar for a
 * live monster, strike, and start counting again. PetDevil hands its damage and direction to a
 * separate DevilLaser object, which deals the hits itself through its trigger collider.
 * PetGrimReaper damages its target directly, and its effects are only for show. Each pet creates
 * its effect object when enabled and destroys it when disabled, so the loop and the object share
 * one lifetime.
 */
#include "player/pet_attackers.h"

#include <cmath>
#include <numbers>

#include "artifacts/artifact_manager.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "player/player_radar.h"

namespace game {

namespace {

constexpr double kDevilPowerMul = 2.0;
constexpr double kReaperPowerMul = 15.0;
constexpr float kTinyDistance = 0.00001f;

// `power` x `mul` in double precision, truncated back; the power itself when it cannot be.
rt::BigInt Scaled(const rt::BigInt& power, double mul) { return rt::BigInt::fromDouble(power.toDouble() * mul, power); }

// Points closer than kTinyDistance give the zero vector instead of a division by almost nothing,
// so a push built from it is zero too.
rt::Vec2 UnitFromTo(rt::Vec2 from, rt::Vec2 to) {
    const rt::Vec2 d = to - from;
    const float len = d.length();
    return len < kTinyDistance ? rt::Vec2{} : d / len;
}

PlayerRadar* FindRadar(const rt::Scene& scene) {
    return rt::findComponent<PlayerRadar>(scene, "Player/MonsterRadar");
}

// Switching off first makes an effect that is still showing from the last strike start again.
void Replay(rt::GameObject* obj) {
    if (!obj) return;
    obj->setActive(false);
    obj->setActive(true);
}

// Climbs from the given object through its parents and stops at the first MonsterInfo, so a child
// of a monster works as well as its root.
MonsterInfo* InfoOf(const rt::GameObject& monster) {
    for (const rt::GameObject* o = &monster; o; o = o->parent())
        if (MonsterInfo* info = o->getComponent<MonsterInfo>()) return info;
    return nullptr;
}

}  // namespace

// Returns the first live entry in the radar's own order and compares no distances, so the result
// is the nearest only while the radar keeps its list sorted that way.
rt::GameObject* NearestLiveMonster(const PlayerRadar* radar) {
    if (!radar) return nullptr;
    for (int i = 0; i < radar->GetNowMonNumInRadar(); ++i) {
        const auto& e = radar->monInRadars[static_cast<std::size_t>(i)];
        rt::GameObject* m = e.tf.get();
        const MonsterInfo* info = e.info.get();
        if (m && m->activeInHierarchy() && info && info->IsAlive()) return m;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// DevilLaser

void DevilLaser::awake() {
    ps = gameObject().getComponent<rt::ParticleSystem2D>();
    myCol = gameObject().getComponent<rt::Collider2D>();
    sound = gameObject().getComponent<rt::AudioSource>();
    // The trigger stays shut until AttackRoutine opens it, so a laser that has not been fired hits
    // nothing.
    if (rt::Collider2D* col = myCol.get()) col->setEnabled(false);
}

// The direction runs from the monster to the pet, not the other way round; both the rotation and
// the push rely on that. The laser's object has to be active before this call, as Fire makes sure.
void DevilLaser::SetAttack(const rt::BigInt& dam, rt::Vec2 direction) {
    damage = dam;
    direcVec = direction;
    // Taking off 90 degrees lays local +y along the direction, so the beam's local -y side faces
    // the monster. For a monster to the right the direction is (-1, 0): 180 - 90 = 90 degrees,
    // which turns -y to the right.
    const float degrees =
        static_cast<float>(std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi) - 90.0f;
    transform().setRotation(degrees);
    if (rt::GameObject* center = CenterTf.get()) transform().setPosition(center->transform().position());
    if (rt::ParticleSystem2D* p = ps.get()) p->stop();
    // A shot may be cut short by the next one, so the trigger is shut and the list of hit boxes
    // emptied before the routine restarts.
    if (rt::Collider2D* col = myCol.get()) col->setEnabled(false);
    attackedColList.clear();
    hitCount = 0;
    stopRoutine("AttackRoutine");
    startRoutine("AttackRoutine", AttackRoutine());
}

// One shot lasts 0.15 + 0.15 + 0.6 = 0.9 s, well under the 2 s between shots, so it normally ends
// before the next begins. The last step hides the object, and Fire must show it again.
rt::Routine DevilLaser::AttackRoutine() {
    if (rt::ParticleSystem2D* p = ps.get()) p->play();
    if (rt::AudioSource* s = sound.get()) s->play();
    co_await rt::WaitForSeconds(kOpenAfter);
    if (rt::Collider2D* col = myCol.get()) col->setEnabled(true);
    co_await rt::WaitForSeconds(kOpenFor);
    if (rt::Collider2D* col = myCol.get()) col->setEnabled(false);
    attackedColList.clear();
    co_await rt::WaitForSeconds(kHideAfter);
    gameObject().setActive(false);
}

void DevilLaser::onTriggerEnter2D(rt::Collider2D& other) { Hit(other); }
// Enter and stay both lead to Hit, which can therefore be called many times for one hit box during
// a shot.
void DevilLaser::onTriggerStay2D(rt::Collider2D& other) { Hit(other); }

void DevilLaser::Hit(rt::Collider2D& other) {
    const rt::Collider2D* col = myCol.get();
    if (!col || !col->enabled() || !other.compareTag(MonsterInfo::kHitBoxTag)) return;
    // The stored pointers are only compared, never followed, so a collider that disappears during
    // the shot does no harm here.
    for (const rt::Collider2D* seen : attackedColList)
        if (seen == &other) return;
    // Recorded before the check for life, so a hit box refused once is not looked at again in this
    // shot.
    attackedColList.push_back(&other);
    rt::GameObject* owner = other.gameObject().parent();
    MonsterInfo* info = owner ? InfoOf(*owner) : nullptr;
    if (!info || !info->IsAlive()) return;
    ++hitCount;
    // kPush is negative and direcVec points back at the pet, so the product points away from it:
    // (-1, 0) * -2300 = (2300, 0).
    info->TakenDamage(damage, direcVec * kPush, true, false, nullptr, PlayerDamageElement::Normal);
}

// ---------------------------------------------------------------------------------------------
// PetDevil

void PetDevil::FindNeighbours() {
    // Looks up only what is still empty, which keeps it cheap enough to repeat before each shot
    // and picks up objects that appear after this pet.
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!playerRadar) playerRadar = FindRadar(scene());
    if (!artifactManager) artifactManager = rt::findComponent<ArtifactManager>(scene(), "GameManager");
    if (!petManager) petManager = rt::findComponent<PetManager>(scene(), "GameManager");
}

void PetDevil::awake() { FindNeighbours(); }

void PetDevil::onEnable() {
    // Clears a leftover laser first, so the pet never owns two.
    if (rt::GameObject* old = laser.get()) scene().destroy(old);
    laser = {};
    if (rt::GameObject* made = scene().instantiate(PetManager::kLaserTemplate)) {
        if (DevilLaser* l = made->getComponent<DevilLaser>()) l->SetCenterTf(gameObject().find("CenterEffect"));
        made->setActive(false);
        laser = made;
    }
    SetAttack();
}

void PetDevil::onDisable() {
    attackRoutineOn = false;
    if (rt::GameObject* old = laser.get()) scene().destroy(old);
    laser = {};
}

void PetDevil::SetAttack() {
    // Stopping the old loop first keeps a single loop running and restarts its count from zero.
    stopRoutine("AttackRoutine");
    startRoutine("AttackRoutine", AttackRoutine());
}

rt::Routine PetDevil::AttackRoutine() {
    attackRoutineOn = true;
    int steps = 0;
    while (attackRoutineOn) {
        co_await rt::WaitForSeconds(kStep);
        // The count is reset only after a monster was found. With none in range it stays at 10 or
        // more and the radar is asked at each step, so a monster arriving 2.7 s in is shot at on
        // the 14th step, at 2.8 s.
        if (++steps < kStepsBetweenShots) continue;
        FindNeighbours();
        rt::GameObject* monster = NearestLiveMonster(playerRadar.get());
        if (!monster) continue;
        Fire(*monster);
        steps = 0;
    }
}

void PetDevil::Fire(rt::GameObject& monster) {
    rt::GameObject* laserObj = laser.get();
    DevilLaser* l = laserObj ? laserObj->getComponent<DevilLaser>() : nullptr;
    if (!l) return;
    targetTf = &monster;
    // The laser hides itself after a shot, so it is switched on again before SetAttack starts its
    // routine.
    laserObj->setActive(false);
    laserObj->setActive(true);
    const PlayerInfo* player = pInfo.get();
    const rt::BigInt power = player ? player->GetBestSkillLevelScaledPower() : rt::BigInt();
    const double art = artifactManager ? static_cast<double>(artifactManager->amountNormalSpDamagePlusPer) : 0.0;
    const double soul = petManager ? static_cast<double>(petManager->GetSoulSpDamagePlusPer()) : 0.0;
    // A missing manager adds no bonus and a missing player means zero power. With power 1000 and
    // bonuses of 0.25 and 0.25, the damage is 1000 * 2 * 1.5 = 3000.
    const rt::BigInt damage = Scaled(power, kDevilPowerMul * (1.0 + art + soul));
    l->SetAttack(damage, UnitFromTo(monster.transform().position(), transform().position()));
    ++shotCount;
}

// ---------------------------------------------------------------------------------------------
// PetGrimReaper

void PetGrimReaper::FindNeighbours() {
    if (!playerTf) playerTf = scene().find("Player");
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!playerRadar) playerRadar = FindRadar(scene());
    if (!artifactManager) artifactManager = rt::findComponent<ArtifactManager>(scene(), "GameManager");
    if (!petManager) petManager = rt::findComponent<PetManager>(scene(), "GameManager");
}

void PetGrimReaper::awake() {
    FindNeighbours();
    onEffect = gameObject().find("OnEffect");
    if (rt::GameObject* e = onEffect.get()) e->setActive(false);
}

void PetGrimReaper::onEnable() {
    if (rt::GameObject* old = deathSlashEffect.get()) scene().destroy(old);
    deathSlashEffect = {};
    if (rt::GameObject* made = scene().instantiate(PetManager::kSlashTemplate)) {
        made->setActive(false);
        deathSlashEffect = made;
    }
    SetAttack();
}

void PetGrimReaper::onDisable() {
    attackRoutineOn = false;
    // The slash effect is created in the scene by onEnable, so it has to be destroyed here by
    // hand.
    if (rt::GameObject* old = deathSlashEffect.get()) scene().destroy(old);
    deathSlashEffect = {};
}

void PetGrimReaper::SetAttack() {
    stopRoutine("AttackRoutine");
    startRoutine("AttackRoutine", AttackRoutine());
}

rt::Routine PetGrimReaper::AttackRoutine() {
    attackRoutineOn = true;
    int steps = 0;
    while (attackRoutineOn) {
        co_await rt::WaitForSeconds(kStep);
        // Works like the devil's loop with 25 steps: an overdue slash waits for the first live
        // monster instead of starting a new 5 s count.
        if (++steps < kStepsBetweenSlashes) continue;
        FindNeighbours();
        rt::GameObject* monster = NearestLiveMonster(playerRadar.get());
        if (!monster) continue;
        Slash(*monster);
        steps = 0;
    }
}

void PetGrimReaper::Slash(rt::GameObject& monster) {
    MonsterInfo* info = InfoOf(monster);
    if (!info) return;
    targetTf = &monster;
    Replay(onEffect.get());
    if (rt::GameObject* slash = deathSlashEffect.get()) {
        // Hidden while it is moved, so the effect starts afresh at the new place. A monster
        // without a hit box child shows it at its own position.
        slash->setActive(false);
        const rt::GameObject* hitBox = monster.find(MonsterInfo::kHitBoxName);
        slash->transform().setPosition((hitBox ? *hitBox : monster).transform().position());
        slash->setActive(true);
    }
    if (info->GetMonsterType() > 2 || info->GetEliteMonster()) {
        const PlayerInfo* player = pInfo.get();
        const rt::BigInt power = player ? player->GetBestSkillLevelScaledPower() : rt::BigInt();
        const rt::Vec2 from = playerTf ? playerTf->transform().position() : transform().position();
        // Runs from the player to the monster, so the positive kPush drives it away from the
        // player; without a player the pet's own position is used.
        const rt::Vec2 push = UnitFromTo(from, monster.transform().position()) * kPush;
        info->TakenDamage(Scaled(power, kReaperPowerMul), push, true, false, nullptr, PlayerDamageElement::None);
    } else {
        // Full health as damage covers whatever health is left, however strong the player is, and
        // gives no push.
        info->TakenDamage(info->GetMaxHP(), {}, true, false, nullptr, PlayerDamageElement::None);
    }
    ++slashCount;
}

}  // namespace game
