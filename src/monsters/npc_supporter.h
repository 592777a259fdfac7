// The allied fighter: a guard knight of the town that stands at its post in the entry room and
// fights the monsters that come near it. It is built on the monster model: NpcSupporterInfo is
// its state (stats by the stage level like a monster's, a hit entry for enemy attacks, a death
// without rewards), NpcSupporterAction its behaviour (the nearest monster of its radar as the
// target, a walk along paths of the grid path finder, a short dash, the walk back to its post
// when no monster is near) and NpcSupporterAttack its weapon (each monster struck at most once a
// dash, as an ally's hit).
//
// The template "Prefabs/System/KnightNPC" carries the three, a child "Radar" with a
// SupportNpcRadar (effects/) measuring from the knight, a path seeker, the weapon on "AttackBox" and a hit
// collider tagged "NpcHitBox" on "HitBox" (BuildNpcSupporterParts).
//
// Timed routines, started and stopped by name: "CheckPattern", "CheckMoveToReset",
// "MoveToPlayer" (to the target monster), "MoveToReset" (back to the post), "AttackToPlayer"
// (the dash at the target monster); the model's "DamagedRoutine", "FrozenRoutine",
// "DeathRoutine".
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "monsters/monster_action.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/core/object.h"
#include "platform/path/path_finder.h"

namespace rt {
class GameObject;
class Seeker;
}  // namespace rt

namespace game {

class EffectManager;
class MonsterCheckRadar;

class NpcSupporterInfo : public MonsterInfo {
public:
    // Health and attack factors by difficulty 1 to 9 (the second entries differ: 3.23 against
    // 3.33).
    static constexpr std::array<double, 9> kHealthByDifficulty{1.7, 3.23, 7.752, 25.5816, 89.5356,
                                                               134.3034, 201.4551, 302.18265, 453.273975};
    static constexpr std::array<double, 9> kAttackByDifficulty{1.7, 3.33, 7.752, 25.5816, 89.5356,
                                                               134.3034, 201.4551, 302.18265, 453.273975};
    // What a product that is not a finite, non-negative number becomes.
    static constexpr std::int64_t kOverflowValue = 99'999'999'999'999'999;

    struct Stats {
        rt::BigInt maxHP;
        rt::BigInt power;
        float aniSpeed = 1.3f;
    };
    // The stats at a stage level for the tower position (type t, difficulty d) of that level;
    // mythic is the supporter attack scale (taken only below 1, the attack staying at least 1).
    static Stats ComputeStats(int level, int t, int d, double mythic);

    void onDisable() override;
    void SetMonster(bool elite, bool haveItem) override;
    rt::Routine DeathRoutine() override;
    // An enemy's hit: no number, no critical, no resistance. The largest 64-bit damage leaves
    // the knight at 1 health; a frozen knight (or a freezing hit) restarts its freeze and not
    // its decision loop.
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
};

class NpcSupporterAction : public MonsterAction {
public:
    static constexpr const char* kCheckMoveToResetRoutine = "CheckMoveToReset";
    static constexpr const char* kMoveToResetRoutine = "MoveToReset";
    static constexpr const char* kRadarName = "Radar";

    void awake() override;
    void onDisable() override;
    void SetMonsterAction(bool on) override;

    // The path finder's answer: taken unless it carries an error.
    void OnPathComplete(const rt::Path& p);
    // The vector from the pivot to the current waypoint, advancing past the waypoints nearer
    // than nextWaypointDistance; at the last one moveOn is cleared and reachedEndOfPath set.
    // Zero without a path.
    rt::Vec2 FindPathAndGetDirec();
    void SetStandPos(rt::Vec2 pos) { standPos = pos; }

    // Set on the template; only element 0 is read (the dash reach is twice it).
    std::vector<float> attackDist{1.5f};
    MonsterCheckRadar* radar = nullptr;
    // The post; zero means none.
    rt::Vec2 standPos;
    rt::Ref<rt::GameObject> tempMonTf;
    bool checkMoveRoutine = false;
    bool moveToResetOn = false;
    rt::Seeker* seeker = nullptr;
    std::optional<rt::Path> path;
    float nextWaypointDistance = 3.0f;
    int currentWaypoint = 0;
    bool reachedEndOfPath = false;
    // Paths asked for (tests read it).
    int pathRequests = 0;

    // One dash sound for the knights that dash together.
    static inline bool dashAttackSoundOn2 = false;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine AttackToPlayer() override;
    rt::Routine MoveToPlayer() override;

private:
    rt::Routine CheckMoveToReset();
    rt::Routine MoveToReset();
    bool RequestPath(rt::Vec2 to);
    void RemovePathCallback();
    // The walk's facing: past a horizontal offset of 1 either way.
    void FaceWalk(rt::Vec2 d) { FaceToward(d.x, 1.0f); }
    bool Frozen() const;

    int pathCallbackId_ = 0;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("NpcSupporterAction", rt::StaticSpan::Scene, dashAttackSoundOn2);
};

class NpcSupporterAttack : public MonsterAttack {
public:
    void awake() override;
    // Opens the box with an empty hit list (no damage floor).
    void SetAttack() override;
    // Closes it: attackDir zero, the collider off, the list emptied.
    void UnsetAttack() override;
    // A live monster's hit box ("MonsterHitBox") not yet struck in this dash takes the owner's
    // attack power x damPer from the knight, with the hit effect at the collider.
    void onTriggerEnter2D(rt::Collider2D& col) override;

    static inline rt::Ref<EffectManager> effectManager;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("NpcSupporterAttack", rt::StaticSpan::Scene, effectManager);
};

// Adds the fighter's parts to a knight figure: the body, the weapon, the hit collider, the
// radar, the seeker, the animator, the health bar and the three classes.
void BuildNpcSupporterParts(rt::GameObject& root);

}  // namespace game
