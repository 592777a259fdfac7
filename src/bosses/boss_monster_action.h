// The behaviour every boss shares, over the super-armour monster behaviour: the boss animation
// triggers ("Idle", "Hit", "Death", "Run", "Attack", "Skill"), a path follower on the grid path
// finder (the rt::Seeker on the boss's object), the death resets and the clean-up when the boss's
// object is switched off. It decides nothing itself: each boss class writes its decision tick,
// approach, swing and skills, most of them from the shared patterns below with its own values.
//
// The shared patterns (protected; a boss class calls them with its values):
// - BossDecisionStep: one step of the half-second decision tick. Far (d >= far x reach[1]): walk
//   while the target is within scanDist, stop walking beyond it. Near: the skill gate (delayCnt
//   >= gate1 and a roll 0..9 <= roll1, or delayCnt >= gate2 and a second roll <= roll2; each roll
//   is drawn only when it is needed) starts the skill; else a swing when d < melee x reach[0],
//   else the approach. d is measured from the boss's own position, not its pivot.
// - BossApproach: asks for a path to the target, then pushes along it every 0.04 s, asking again
//   (to the target beside it by the side offset) on the 9th, 19th, ... step while the seeker is
//   idle; turns only past a horizontal dead band of 1; ends with "Idle" at the path's end or
//   without a direction.
// - BossMelee: "Attack", super armour for the wind-up, then the recovery. The hit box is armed
//   by the "Attack" animation's event (SetAttackBox) through BossAttackBox: five impulses 0.02 s
//   apart, armed at the fourth (0.06 s) and disarmed 0.15 s after the last (0.25 s).
// - AimStep, OpenSkillFrame / CloseSkillFrame, CancelSkill (the skill cancel hook).
//
// The target is the model's target object (an ally that struck last) or else the player's pivot.
// Every wait is game time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monsters/super_armor_monster_action.h"
#include "platform/path/grid_graph.h"

namespace rt {
class AnimatorController;
class AudioSource;
class ParticleSystem2D;
class Seeker;
}  // namespace rt

namespace game {

// The values a boss gives the decision tick.
struct BossDecisionValues {
    float farFactor = 2.0f;    // A: far from A x reach[1]
    int gate1 = 7;             // G1: counted seconds in range before the first roll
    int roll1 = 3;             // R1: the first roll (0..9) casts at or below it
    int gate2 = 11;            // G2: counted seconds before a failed first roll gets a second
    int roll2 = 7;             // R2
    float meleeFactor = 2.0f;  // M: swings below M x reach[0]
};

// What one decision step did.
enum class BossDecision { None, StartApproach, StopApproach, Skill, Melee };

class BossMonsterAction : public SuperArmorMonsterAction {
public:
    static constexpr const char* kAttackBoxRoutine = "AttackBoxRoutine";
    static constexpr const char* kAttackEvent = "SetAttackBox";
    // A waypoint nearer than this to the pivot counts as reached.
    static constexpr float kNextWaypointDistance = 3.0f;

    // The super-armour creation step, the seeker of this object, and the "Attack" animation's
    // event handler.
    void awake() override;
    // Every routine stopped, an armed box disarmed, every flag cleared, the delay count 0, the
    // path callback removed; while the player lies dead the boss's skill objects are hidden.
    void onDisable() override;

    void SetAniHit() override;
    void SetAniIdle() override;
    // Only once dead: every routine stopped, every flag and super armour cleared, the box
    // disarmed, the range back to its base, "Death".
    void SetAniDeath() override;
    // Nothing while "DeathAni" plays; else the same resets and "DeathAni" at once.
    void ForceSetAniDeath() override;

    // The path finder's answer: a path without error replaces the held one (from its first
    // waypoint); a failed one keeps the old path.
    void OnPathComplete(const rt::Path& p);
    // The step towards the current waypoint from the pivot (not normalised); waypoints within
    // kNextWaypointDistance are passed; at the last one moveOn clears and reachedEndOfPath is
    // set. Zero without a path.
    rt::Vec2 FindPathAndGetDirec();
    // Called by the "Attack" animation at the moment of impact.
    virtual void SetAttackBox() {}

    // The boss's reach values: [0] melee, [1] skill (set on the template). A missing entry reads 0.
    std::vector<float> attackDist;
    float Reach(std::size_t i) const { return i < attackDist.size() ? attackDist[i] : 0.0f; }
    bool skillOn = false;
    rt::Seeker* seeker = nullptr;
    std::optional<rt::Path> path;
    float nextWaypointDistance = kNextWaypointDistance;
    int currentWaypoint = 0;
    bool reachedEndOfPath = false;
    // The path requests asked for by the approach (tests and logs).
    int pathRequestCount = 0;

    // The animator controller of the tower bosses: the states "IdleAni", "RunAni", "HitAni",
    // "AttackAni" (its event at kAttackEventSeconds calls SetAttackBox), "SkillAni" (also by
    // "Skill2"), "QuickAttackAni", "DeathAni",
    // "FrozenAni" and "FrozenShakeAni", reached by the triggers above.
    static std::shared_ptr<const rt::AnimatorController> BossAnimatorController();
    // An animation event a boss adds to the tower bosses' states (the warlock's casts).
    struct ExtraAnimationEvent {
        const char* state;
        float time;
        const char* function;
        int arg;
    };
    // The tower bosses' controller under another name with more events (and, for a skill whose
    // animation calls it late, a longer "SkillAni").
    static std::shared_ptr<const rt::AnimatorController> MakeBossAnimatorController(
        const char* name, const std::vector<ExtraAnimationEvent>& extra, float skillSeconds = kSkillAnimationSeconds);
    static constexpr float kSkillAnimationSeconds = 2.7f;
    // Seconds into "AttackAni" (at animation speed 1) of the impact.
    static constexpr float kAttackEventSeconds = 1.1f;

protected:
    BossDecision BossDecisionStep(const BossDecisionValues& v, const char* skillRoutine, rt::Routine (*makeSkill)(BossMonsterAction&));
    // The decision tick: one frame, then a step every 0.5 s.
    template <class Step>
    rt::Routine BossDecisionTick(Step step) {
        patternOn = true;
        co_await rt::NextFrame{};
        while (true) {
            step();
            co_await wait050;
        }
    }
    // towardPlayer: every path request goes to the player's pivot, even when a target object
    // is set (the octopus).
    rt::Routine BossApproach(float force, float sideOffset, bool towardPlayer = false);
    rt::Routine BossMelee(float windUp, float recovery, rt::Vec2* attackVec);
    rt::Routine BossAttackBox(float impulse, float push, const rt::Vec2* attackVec, rt::AudioSource* sound,
                              rt::ParticleSystem2D* effect);
    // Five impulses 0.02 s apart along *dir (times the move factors and `impulse`), `box` armed at
    // the fourth with a push of *dir times `push` (a boss box aimed along *dir first when aimBox);
    // 0.15 s after the last the box is unarmed.
    rt::Routine StrikeImpulses(MonsterAttack* box, const rt::Vec2* dir, float impulse, float push, bool aimBox);
    // The aim at the target, normalised (zero when shorter than 1e-5); turns the boss without a
    // dead band. Standing on the target: a random direction and no turn.
    rt::Vec2 AimStep();
    void SetSuperArmour(bool on);
    // The skill's opening: the aura restarted, skillOn, the trigger, super armour on.
    void OpenSkillFrame(rt::GameObject* skillOnEffect, const char* trigger = "Skill");
    // The skill's close before its last wait: delayCnt reset, super armour off.
    void CloseSkillFrame(int delayReset = 0);
    // The skill cancel hook: outside super armour, a running skill ends (skillOn cleared, the
    // routine stopped, the aura hidden; "IdleAni" played when asked). True when it cancelled.
    bool CancelSkill(const char* skillRoutine, rt::GameObject* skillOnEffect, bool playIdle);
    void SetTrigger(const char* trigger);
    // A path request from the pivot to `to` (the answer comes to OnPathComplete); false without
    // a seeker.
    bool RequestPath(rt::Vec2 to);

private:
    void ResetForDeath();
    void EnsurePathCallback();
    void RemovePathCallback();

    int pathCallbackId_ = 0;
};

}  // namespace game
