/*
 * Runs the attack cycles of the missile-casting monsters, and the damage, death and reuse of the
 * turret. In each cycle a polling routine tests the distance to the player and starts an attack
 * routine, which winds up, aims, fires through the effect manager and then recovers. The flag
 * attackOn spans the whole attack, and the turret's poll refuses a new shot while it is set. The
 * turret's model starts its action when it is given a new life; damage lowers its health until the
 * death routine counts the kill and deactivates the object.
 */
#include "monsters/caster_monster_actions.h"

#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "monsters/monster_checks.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// Vectors no longer than this have no usable direction; the code returns a zero vector instead of
// normalizing them.
constexpr float kAimEpsilon = 1e-5f;
// Sideways share of the aim added to the outer missiles: atan(0.5) puts them about 26.6 degrees
// off the middle one.
constexpr float kFanSide = 0.5f;
const rt::WaitForSeconds kTurretFirstLook{0.15f};
const rt::WaitForSeconds kTurretLookEvery{1.0f};

rt::Vec2 Position(const rt::GameObject* o) { return o ? o->transform().position() : rt::Vec2{}; }

// The point handed to the pool for a missile along d, so that every missile of a cast starts at
// the same point, 0.8 ahead of the hit box along the aim (the pool starts a missile 0.8 along its
// own direction from the point it is given).
rt::Vec2 StartFor(rt::Vec2 hitBox, rt::Vec2 aim, rt::Vec2 d) {
    // The pool's own step along d cancels the last term. With the hit box at (0,0), aim (1,0) and
    // d (0.894,-0.447) this gives about (0.085,0.358), and the pool's 0.8 along d ends at (0.8,0).
    // When d equals the aim, the result is the hit box itself.
    return hitBox + aim * EffectManager::kBulletMuzzleDistance - d * EffectManager::kBulletMuzzleDistance;
}

}  // namespace

// Slot 0 is the aim as given; an elite adds one missile on each side by adding and subtracting
// half the perpendicular. Aim (1,0) gives (1,-0.5) and (1,0.5), normalized to about (0.894,-0.447)
// and (0.894,0.447). A zero aim gives zero side directions too. Readers must stop at count, since
// the other slots are not filled for a normal monster.
MissileFan MakeMissileFan(rt::Vec2 aim, bool elite) {
    MissileFan fan;
    fan.directions[0] = aim;
    fan.count = 1;
    if (!elite) return fan;
    auto unit = [](rt::Vec2 v) { return v.length() > kAimEpsilon ? v.normalized() : rt::Vec2{}; };
    fan.directions[1] = unit({aim.x + kFanSide * aim.y, aim.y - kFanSide * aim.x});
    fan.directions[2] = unit({aim.x - kFanSide * aim.y, aim.y + kFanSide * aim.x});
    fan.count = 3;
    return fan;
}

// ---------------------------------------------------------------------------------------------
// Shared parts

rt::Vec2 CasterParts::AimAtPlayer(rt::Vec2 from) {
    // Falls back from the hit box to the player's pivot. The result is a unit vector, or zero when
    // there is no target or it stands on the starting point, so callers must accept a zero
    // direction.
    const rt::GameObject* target = playerHitBoxTf.get();
    if (!target) target = MonsterAction::pPivotTf.get();
    if (!target) return {};
    const rt::Vec2 v = target->transform().position() - from;
    return v.length() > kAimEpsilon ? v.normalized() : rt::Vec2{};
}

// Looks up only what is still unset, so it is cheap to repeat: start calls it, and each attack
// calls it again to fill a reference that is empty by then. The hit box belongs to the calling
// monster and is therefore passed in by reference.
void CasterParts::Find(rt::Component& self, rt::GameObject*& hitBox) {
    rt::Scene& scene = self.scene();
    if (!effectManager) effectManager = rt::findComponent<EffectManager>(scene, "GameManager");
    if (!playerHitBoxTf) {
        rt::GameObject* player = scene.find("Player");
        rt::GameObject* hb = player ? player->find(kHitBoxName) : nullptr;
        playerHitBoxTf = hb ? hb : MonsterAction::pPivotTf.get();
    }
    if (!hitBox) {
        hitBox = self.gameObject().find(kHitBoxName);
        // A monster without a hit box child shoots from its own position.
        if (!hitBox) hitBox = &self.gameObject();
    }
}


// ---------------------------------------------------------------------------------------------
// Wizards

void WizardMonsterAction::start() { CasterParts::Find(*this, hitBoxTf); }

rt::Routine WizardMonsterAction::CheckPattern() {
    patternOn = true;
    co_await wait007;
    while (true) {
        float d = 0.0f;
        if (MayDecideAt(d)) {
            // The nearer limit must be tested first, because a player in cast range is normally
            // inside scanDist as well. Both limits are exclusive: at exactly scanDist the monster
            // stops approaching.
            if (d < CurrentCastRange()) {
                BeginAttack();
            } else if (d < scanDist) {
                BeginApproach();
            } else {
                StopApproach();
            }
        }
        // Outside the test, so the loop also yields when no decision is allowed; otherwise it
        // would spin without ever returning control.
        co_await wait050;
    }
}

// The shot leaves 0.64 * fix seconds after the start and the attack ends at 1.84 * fix. The factor
// is read once, so a speed change during the cast cannot pull the shot out of step with the other
// waits.
rt::Routine WizardMonsterAction::AttackToPlayer() {
    CasterParts::Find(*this, hitBoxTf);
    attackOn = true;
    const float fix = aniSpeedFixValue;
    Play("AttackAni");
    co_await rt::WaitForSeconds(0.33f * fix);

    rt::Vec2 target;
    if (TargetPosition(target)) {
        const rt::Vec2 toTarget = target - pivotTf->position();
        if (toTarget.sqrLength() >= 1e-10f) FaceToward(toTarget.x, 0.0f);
    }
    // The aim is fixed here, 0.31 * fix before the shot, so a player who keeps moving can step out
    // of the line of fire.
    direcVec = CasterParts::AimAtPlayer(Position(hitBoxTf));
    co_await rt::WaitForSeconds(0.31f * fix);

    // The caster may have died during the wind-up. This test also guarantees the non-null mInfo
    // that ShootMissile dereferences.
    if (mInfo && mInfo->isAlive) {
        // Read again after the wait: the missiles start where the hit box is now, though their
        // direction was fixed earlier.
        const rt::Vec2 from = Position(hitBoxTf);
        const float z = hitBoxTf ? hitBoxTf->transform().z() : 0.0f;
        if (SoundEffectManager* snd = soundEffectManager.get()) PlayCastSound(*snd);
        EffectManager* fx = CasterParts::effectManager.get();
        const MissileFan fan = MakeMissileFan(direcVec, IsElite(mInfo));
        for (int i = 0; i < fan.count; ++i) {
            const rt::Vec2 d = fan.directions[static_cast<std::size_t>(i)];
            if (fx) ShootMissile(*fx, StartFor(from, direcVec, d), z, d);
        }
        missilesFired += fan.count;
    }
    co_await rt::WaitForSeconds(1.2f * fix);
    attackOn = false;
}

float WizardMonsterAction::CurrentCastRange() const { return CastRange(aniSpeed, IsElite(mInfo)); }

void WizardMonsterAction::PlayCastSound(SoundEffectManager& snd) const {
    if (iceBullet) snd.UseMonsterIceMissileSound();
    else snd.UseMonsterMagicMissileSound();
}

void WizardMonsterAction::ShootMissile(EffectManager& fx, rt::Vec2 p, float z, rt::Vec2 d) const {
    // The reduced power passes through a double, so very large values keep only about 15 to 17
    // significant digits.
    if (iceBullet) fx.CreateIceBullet(p.x, p.y, z, d, rt::BigInt::fromDouble(mInfo->amountPower.toDouble() * kIceShare));
    else fx.CreateBullet(p.x, p.y, z, d, mInfo->amountPower);
}

float BigWizardMonsterAction::CurrentCastRange() const { return CastRange(aniSpeed, IsElite(mInfo)); }

void BigWizardMonsterAction::PlayCastSound(SoundEffectManager& snd) const { snd.UseMonsterMagicMissileSound(); }

void BigWizardMonsterAction::ShootMissile(EffectManager& fx, rt::Vec2 p, float z, rt::Vec2 d) const {
    fx.CreatePurpleBullet(p.x, p.y, z, d, mInfo->amountPower);
}

// ---------------------------------------------------------------------------------------------
// Turret

void PurpleShooterMonsterAction::awake() {
    thisTf = &transform();
    if (!pivotTf) pivotTf = thisTf;
    mInfo = getComponent<MonsterInfo>();
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!pPivotTf) {
        rt::GameObject* player = scene().find("Player");
        rt::GameObject* playerPivot = player ? player->find("Pivot") : nullptr;
        // The player object itself stands in when it has no "Pivot" child.
        pPivotTf = playerPivot ? playerPivot : player;
    }
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
}

void PurpleShooterMonsterAction::start() {
    CasterParts::Find(*this, hitBoxTf);
    if (!attackPS) attackPS = rt::findComponent<rt::ParticleSystem2D>(gameObject(), kAttackEffectName);
}

void PurpleShooterMonsterAction::SetMonsterAction(bool on) {
    if (!on) {
        MonsterAction::SetMonsterAction(false);
        return;
    }
    // Each activation starts again from the base distance, dropping any change made to scanDist
    // during the previous life.
    scanDist = baseScanDist;
    // The old pattern is stopped before the new one starts, so that two polling loops do not run
    // side by side.
    StopPattern();
    startRoutine(kCheckPatternRoutine, CheckPattern());
}

// Depends on its arguments alone. The turret must be alive and idle, in the player's room, and
// strictly nearer than scanDist: a distance equal to it does not fire.
bool PurpleShooterMonsterAction::MayShoot(bool alive, bool attacking, rt::Vec2i turretRoom, rt::Vec2i playerRoom,
                                          float dist, float scanDist) {
    return alive && !attacking && turretRoom == playerRoom && dist < scanDist;
}

// The attack lasts 1.0 * fix seconds and a look comes every second, so slower attacks skip looks.
// With fix 1.5 the look at 1 second finds attackOn set and the one at 2 seconds fires, giving a
// shot every 2 seconds.
rt::Routine PurpleShooterMonsterAction::CheckPattern() {
    patternOn = true;
    co_await kTurretFirstLook;
    while (true) {
        const PlayerInfo* player = pInfo.get();
        const rt::GameObject* playerPivot = pPivotTf.get();
        if (mInfo && player && playerPivot) {
            const float d = rt::Vec2::distance(thisTf->position(), playerPivot->transform().position());
            if (MayShoot(mInfo->isAlive, attackOn, mInfo->nowRoom, player->GetRoomPos(), d, scanDist)) {
                UpgradeScanDist();
                startRoutine(kAttackRoutine, AttackToPlayer());
            }
        }
        co_await kTurretLookEvery;
    }
}

rt::Routine PurpleShooterMonsterAction::AttackToPlayer() {
    CasterParts::Find(*this, hitBoxTf);
    attackOn = true;
    const float fix = aniSpeedFixValue;
    co_await rt::WaitForSeconds(0.4f * fix);
    if (attackPS) attackPS->play();
    co_await rt::WaitForSeconds(0.1f * fix);
    // A turret that died during the wind-up does not shoot.
    if (mInfo && mInfo->isAlive) {
        // Unlike the wizards, the turret aims at the moment of firing, after the whole wind-up.
        direcVec = CasterParts::AimAtPlayer(Position(hitBoxTf));
        if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseMonsterMagicMissileSound();
        const rt::Vec2 from = Position(hitBoxTf);
        const float z = hitBoxTf ? hitBoxTf->transform().z() : 0.0f;
        // A single missile flies along the aim itself, so the hit box point needs no StartFor
        // correction.
        if (EffectManager* fx = CasterParts::effectManager.get()) fx->CreateBullet(from.x, from.y, z, direcVec, mInfo->amountPower);
        ++missilesFired;
    }
    co_await rt::WaitForSeconds(0.5f * fix);
    attackOn = false;
}

// ---------------------------------------------------------------------------------------------
// Turret model

void PurpleShooterMonsterInfo::FindEffects() {
    if (!hitPS) hitPS = rt::findComponent<rt::ParticleSystem2D>(gameObject(), kHitEffectName);
    if (!normalPS) normalPS = rt::findComponent<rt::ParticleSystem2D>(gameObject(), kNormalEffectName);
}

void PurpleShooterMonsterInfo::SetMonster(const rt::BigInt& hp, const rt::BigInt& attack) {
    // The turret keeps its elite and drop flags.
    BeginNewLife(eliteMonster, itemDrop);
    curHP = hp;
    maxHP = hp;
    amountPower = attack;
    ResetBleedDamageBudget();
    // The object is used again after a death, so bleeding left from the previous life has to be
    // cleared here.
    bleedingCnt.fill(0);
    for (rt::BigInt& d : bleedingDamage) d = rt::BigInt();
    bleedingNum = 0;
    FindEffects();
    // Comes last, when health and attack power already hold the new values.
    if (mAction) mAction->SetMonsterAction(true);
}

// Disabling the object during the death wait would leave the despawn unfinished, so it is
// completed here. The flag is cleared before setActive, which keeps a nested call from repeating
// the work; DeathRoutine clears it first for the same reason.
void PurpleShooterMonsterInfo::onDisable() {
    StopOnDisable();
    if (deathRoutineIng) {
        deathRoutineIng = false;
        gameObject().setActive(false);
    }
}

// Clearing isAlive at once makes death happen a single time per life: further hits return early,
// and the kill is counted once.
void PurpleShooterMonsterInfo::DeadMonster() {
    if (!isAlive) return;
    isAlive = false;
    if (bleedingRoutineOn) {
        bleedingRoutineOn = false;
        stopRoutine("BleedingRoutine");
    }
    EndBleedAura();
    if (frozenStatus) {
        frozenStatus = false;
        stopRoutine("FrozenRoutine");
    }
    startRoutine("DeathRoutine", DeathRoutine());
}

rt::Routine PurpleShooterMonsterInfo::DeathRoutine() {
    deathRoutineIng = true;
    damagIng = false;
    if (HealthBarShowing()) {
        stopRoutine("HealthBarCount");
        healthBar->setActive(false);
    }
    FindEffects();
    if (normalPS) normalPS->stop();
    if (EffectManager* effects = effectManager.get()) {
        const rt::Vec2 at = transform().position();
        const rt::Vec2 scale = transform().localScale();
        effects->CreateDeathMonEffect(at.x, at.y + 1.0f, 0.0f, scale.x, scale.y, 1.0f);
    }
    {
        // Groups whatever the kill saves into one commit. The block closes before the wait below,
        // so the scope is not held open while the routine is suspended.
        rt::SaveScope scope;
        CountKill();
    }
    co_await rt::WaitForSeconds(deathDespawnWait);
    deathRoutineIng = false;
    gameObject().setActive(false);
}

// A non-null obj deals its damage unchanged. With a null obj the damage counts as the player's and
// passes through critical, random spread, final bonuses and bleed limit, in that order.
void PurpleShooterMonsterInfo::TakenDamage(const rt::BigInt& damIn, rt::Vec2 /*direc*/, bool /*skill*/,
                                           bool /*frozen*/, rt::GameObject* obj, PlayerDamageElement element) {
    if (!isAlive) return;
    // Taken before this hit changes anything, so the bonuses see the bleeding state the hit found.
    const bool targetWasBleeding = bleedInternalHit || CountActiveBleedStacks() > 0;
    targetObj = obj;
    // Damage of -1 or less is ignored, while 0 still plays the hit effects.
    if (damIn <= rt::BigInt(-1)) return;

    FindEffects();
    if (hitPS) hitPS->play();
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseMonsterHitSound();
    rt::BigInt dam = damIn;
    tempThisPos = transform().position() + rt::Vec2{0.0f, monTall};
    using Source = DamageExpression::DamageSource;
    if (obj) {
        ShowNumber(dam, static_cast<int>(Source::Normal));
        curHP -= dam;
    } else {
        PlayerInfo* player = pInfo.get();
        ApplyPlayerCritical(player, dam);
        // The spread of about 2 percent applies only above 100: 1000 becomes roughly 980 to 1020,
        // and 100 stays exact.
        if (dam > rt::BigInt(100))
            dam = rt::BigInt::fromDouble(dam.toDouble() * static_cast<double>(rt::Random::range(0.98f, 1.02f)));
        if (player) dam = player->ApplyFinalDamageBonuses(dam, element, targetWasBleeding);
        dam = ApplyBleedDamageLimit(dam);
        // A bleed tick that the limit has reduced to nothing ends here, with no number shown and
        // no health change.
        if (bleedInternalHit && dam.sign() <= 0) return;
        ShowNumber(dam, static_cast<int>(bleedInternalHit ? Source::Tick : Source::Normal));
        curHP -= dam;
        // Bleed ticks do not trigger the player's steals; only direct hits do.
        if (!bleedInternalHit && player) DrawPlayerHitSteals(*player);
    }
    // Surviving a hit also wakes the action, so a turret struck from beyond its scan distance
    // reacts. Health below 1 means death.
    if (curHP >= rt::BigInt(1)) {
        SetHealthBar();
        if (mAction) {
            mAction->UpgradeScanDist();
            mAction->SetAniHit();
            mAction->SetPattern(true);
        }
    } else {
        DeadMonster();
    }
}

}  // namespace game
