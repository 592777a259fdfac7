// The behaviour of a monster: its body in the world (rigid body, animator, facing) and the timed
// routines that drive it: a decision loop every 0.5 s of game time choosing between attacking,
// approaching and resting, the approach by forces, the dash attack that arms the hit box on the
// child "AttackBox", knock-back, freezing and the widening of the range in which the monster
// notices its target. The monster model (MonsterInfo) drives it through the public operations.
//
// Contract for subclasses:
// - Routines are started and stopped by name (the k...Routine names below); the name selects the
//   virtual routine slot, so an override of CheckPattern, AttackToPlayer, MoveToPlayer,
//   PushRoutine or UpgradeScanDistCount is the routine that runs. Stopping by name ends every
//   running copy of that name.
// - An attack routine sets attackOn in its first step and clears it in its last; the hit box is
//   armed only between its SetAttack and UnsetAttack. Whoever stops an attack routine clears
//   attackOn and disarms the box (StopAttack): a monster stopped mid-dash (killed, released,
//   switched off, frozen, knocked back) strikes nothing afterwards.
// - An approach routine sets moveOn and ends by itself once moveOn is cleared.
// - A replacement of awake() runs MonsterAction::awake() first unless it supplies every part.
// - The animation operations only play animations and may be emptied for objects without them.
//
// The target is the model's current target object (an allied fighter that struck the monster
// last, while it is active), else the player's pivot ("Player"/"Pivot", or "Player" itself when
// the player has no such child).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"

namespace rt {
class Animator;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace rt

namespace game {

class MonsterAttack;
class MonsterInfo;
class PlayerInfo;
class SoundEffectManager;

class MonsterAction : public rt::Component {
public:
    static constexpr const char* kCheckPatternRoutine = "CheckPattern";
    static constexpr const char* kAttackRoutine = "AttackToPlayer";
    static constexpr const char* kMoveRoutine = "MoveToPlayer";
    static constexpr const char* kPushRoutine = "PushRoutine";
    static constexpr const char* kScanRoutine = "UpgradeScanDistCount";
    static constexpr const char* kScanMaxRoutine = "UpgradeScanDistMaxRoutine";

    // Creation: caches the parts (own transform, the child "Pivot" or the own transform, the
    // rigid body, animator and model of this object, the MonsterAttack of the child
    // "AttackBox"), takes the body's mass as mulMoveMass, and looks up the shared player model,
    // player pivot and sound manager once for all monsters.
    void awake() override;
    // Stops every routine and clears attackOn (disarming the box when an attack ran), moveOn,
    // pushed and patternOn. The routines that would have narrowed the noticing range again end
    // here too, so the range goes back to its base and upScan and upScanMax are cleared: a
    // monster that sleeps with its room wakes with its normal range.
    void onDisable() override;

    // Skill users hide their pooled projectiles.
    virtual void DisableSkill() {}
    // On: starts the decision loop unless it runs or the model is frozen. Off: stops a running
    // approach and attack (box disarmed, idle animation), clears pushed, stops the loop.
    virtual void SetPattern(bool on);
    // On (the model's set-up): noticing range back to its base, the box's owner set, idle
    // animation, the decision loop started anew. Off (release): every flag cleared, every
    // routine stopped, the box disarmed when an attack ran.
    virtual void SetMonsterAction(bool on);
    virtual void SetAniHit();
    virtual void SetAniIdle();
    // Once the model is dead: every routine stopped, every flag cleared (the box disarmed when an
    // attack ran), noticing range back to its base, "DeathAni" played. Nothing while alive.
    virtual void SetAniDeath();
    // Plays "DeathAni" unless the animator already is in it.
    virtual void ForceSetAniDeath();
    // True: the sprite's own facing (positive x scale); false: mirrored. The health bar stays
    // readable.
    virtual void Flip(bool bLeft);
    virtual void FrozenShakeAni();
    // Nothing once dead. On: "FrozenAni", and a running loop is stopped with its attack and
    // approach. Off: SetPattern(true).
    virtual void FrozenMonster(bool on);
    // Starts a knock-back by that force, restarting a running one.
    virtual void PushMonster(rt::Vec2 direc);

    // Wakes a dormant monster: only the first call since the last SpecialMonsterPatternOff
    // counts; it starts the decision loop unless it runs.
    void SpecialMonsterPatternOn();
    // Makes a super-armour monster dormant until woken.
    void SpecialMonsterPatternOff() { specialMonsterFirstPatternOn = false; }
    // Widens the noticing range for a while, counted again from this call; nothing while the
    // range is forced to its maximum.
    void UpgradeScanDist();
    // Forces the noticing range to 999 for 7 to 10 s (monsters of other worlds).
    void UpgradeForceScanDistMaxUp();
    // Ignored unless speed > 0; sets the animation speed (and the animator's) and the attack's
    // wait factor 1 / speed.
    void SetAniPlaySpeed(float speed);

    rt::Animator* ani = nullptr;
    rt::Transform* thisTf = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    MonsterAttack* mAttack = nullptr;
    MonsterInfo* mInfo = nullptr;
    // Set on the template.
    float baseScanDist = 0.0f;
    float scanDist = 0.0f;
    // Set on the template; also sets the attack range (twice this value).
    float mulMoveSpeed = 1.0f;
    // The body's mass after creation; multiplies every force the monster applies to itself.
    float mulMoveMass = 1.0f;
    // The way the unmirrored sprite faces: -1 left, 1 right; any other value never turns.
    int baseSpriteDirec = 1;
    rt::Transform* pivotTf = nullptr;
    bool patternOn = false;
    bool specialMonsterFirstPatternOn = false;
    float dist = 0.0f;
    bool attackOn = false;
    bool moveOn = false;
    bool pushed = false;
    rt::Vec2 pushDirec;
    bool upScan = false;
    bool upScanMax = false;
    float aniSpeed = 1.0f;
    float aniSpeedFixValue = 1.0f;

    // Shared by all monsters.
    static inline rt::Ref<PlayerInfo> pInfo;
    // The player's pivot object (its transform is the target without an ally).
    static inline rt::Ref<rt::GameObject> pPivotTf;
    static inline rt::Ref<SoundEffectManager> soundEffectManager;
    // A dash sound has just been played: of several monsters that dash within a few hundredths
    // of a second only one is heard.
    static inline bool dashAttackSoundOn = false;

    // Ready-made waits in game time, shared by all monsters and their subclasses.
    static inline const rt::WaitForSeconds checkPatternWait{0.1f};
    static inline const rt::WaitForSeconds wait004{0.04f};
    static inline const rt::WaitForSeconds wait005{0.05f};
    static inline const rt::WaitForSeconds wait007{0.07f};
    static inline const rt::WaitForSeconds wait025{0.25f};
    static inline const rt::WaitForSeconds wait050{0.5f};
    static inline const rt::WaitForSeconds wait750{7.5f};
    static inline const rt::WaitForFixedUpdate waitFixed{};

    // Forces in the physics engine's units (the templates' masses and damping are tuned to
    // them, see monster_templates.cpp).
    static constexpr float kApproachForce = 150.0f;
    static constexpr float kDashForce = 385.0f;
    static constexpr float kDashHitPush = 1300.0f;

protected:
    // The routine slots.
    virtual rt::Routine CheckPattern();
    virtual rt::Routine AttackToPlayer();
    virtual rt::Routine MoveToPlayer();
    virtual rt::Routine PushRoutine();
    virtual rt::Routine UpgradeScanDistCount();

    // The parts of awake() that every behaviour needs: the own transform, the child "Pivot" (or
    // the own transform), the rigid body, animator and model of this object, and the shared
    // player pivot while it is unset.
    void CacheBodyParts();
    // The target's position: the model's target object, else the player's pivot; false when
    // there is neither.
    bool TargetPosition(rt::Vec2& out) const;
    // Turns toward a horizontal offset dx as baseSpriteDirec says, only when |dx| > deadZone.
    void FaceToward(float dx, float deadZone);
    // Stops a running approach (moveOn cleared).
    void StopApproach();
    // The decision loops' two moves. BeginAttack stops the approach and, when no attack runs,
    // widens the noticing range and starts AttackToPlayer; BeginApproach, when no approach
    // runs, widens the noticing range and starts MoveToPlayer.
    void BeginAttack();
    void BeginApproach();
    // Whether a decision loop may decide now: alive, neither attacking nor knocked back nor
    // frozen, and a target there; then dist is set to the distance to the target.
    bool MayDecideAt(float& dist) const;
    // One step of an approach: toward the target with a jitter of up to 0.5 each way (x drawn,
    // then y), turning past deadZone and pushed by `force` along the unit offset; nothing without
    // a target or when the offset is tiny.
    void ApproachStep(float deadZone, float force);
    // Stops a running attack: attackOn cleared and the hit box disarmed.
    void StopAttack();
    // Stops the decision loop (patternOn cleared) when it runs.
    void StopPattern();
    // Plays a state of the animator, when there is one.
    void Play(const char* state);

    // The shape of a dash (monster_action_dash.cpp); the defaults are the plain dash of
    // AttackToPlayer, the other kinds change some of them.
    struct DashSpec {
        // After the 0.33 s wind-up and the aim: the wait before the pushes. With a thinned sound
        // the dash sound flag is cleared after it and 0.05 s more pass before the dash sound (one
        // of several monsters dashing together is heard); else the power-dash sound plays at once.
        float aimWait = 0.26f;
        bool thinnedSound = true;
        int pushes = 6;
        float force = kDashForce;
        int armedPush = 2;
        float hitPush = kDashHitPush;
        float pushWait = 0.03f;
        float restWait = 0.6f;
    };
    // One dash at the target: "AttackAni", the wind-up, the aim (a random direction when the
    // target sits on the pivot), then the pushes of force x aniSpeed x mulMoveSpeed x
    // mulMoveMass; the box armed with push armedPush and pushing along direction x aniSpeed x
    // hitPush x mulMoveSpeed, disarmed after the last push's wait; the rest; attackOn cleared.
    // Every wait is multiplied by aniSpeedFixValue.
    rt::Routine DashWith(DashSpec spec);
    // The direction of the last DashWith (cleared by the summoner after its dash).
    rt::Vec2 dashDirection;

private:
    rt::Routine UpgradeScanDistMaxRoutine();
    // Every routine stopped, an armed box disarmed, and the running flags cleared.
    void StopRoutines();
    // StopRoutines, and the noticing range back to its base (disabling, SetMonsterAction(false),
    // death).
    void StopEverything();

    static inline const bool staticResets_ =
        rt::StaticResets::keep("MonsterAction", rt::StaticSpan::Scene, pInfo, pPivotTf, soundEffectManager,
                               dashAttackSoundOn);
};

}  // namespace game
