// The behaviour of demon boss 0: the heavy-armour boss's swing and approach, and three skills
// chosen by the half-second decision loop once the target has stayed 5 (then 8) counted seconds
// in range:
//   phase 0  roll 0..99 <= 54 "Skill1Pattern", else "Skill2Pattern"
//   phase 1  <= 39 "Skill1Pattern", <= 69 "Skill2Pattern", else "Skill3Pattern"; the first skill
//            of phase 1 is "Skill3Pattern" once delayCnt > 2 in skill range (before any roll)
// "Skill1Pattern": one push wave at the target 1 s in (power x 1.8, floor 2000 basis points).
// "Skill2Pattern": the shield ("Shield", RealTowerShield) 1.15 s in (power x 2.1).
// "Skill3Pattern": 2.55 s in, five waves at -60, -30, 0, 30, 60 degrees from the aim (power x 1.5)
//                  sharing one floor of 6000 basis points.
// Each wave leaves 1.5 units out from "HitBox" along its direction. The phase change (hits show 0)
// lasts 2 s; 1.05 s in the three knives appear above the boss, and from 1.5 s after that they
// dash at the target 0.2 s apart every knifeInterval (5) s (power x 0.8, floor 250 each) for the
// rest of the boss's life. Damage is x 1.2 from phase 1 on.
//
// The seven waves ("Prefabs/EnemyPushAttack2") and three knives ("Prefabs/EnemyDropKnife") are
// made when the boss is; a missing template is reported once, tagged "[RealTower1]", and its skill
// does nothing.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "demonrealm/real_tower_boss_monster_action.h"

namespace rt {
class GameObject;
class Transform;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
struct DemonBossDecision;
class RealTowerShield;

class RealTowerMonsterAction0 : public RealTowerBossMonsterAction {
public:
    static constexpr int PUSH_NUM = 7;
    static constexpr int KNIFE_NUM = 3;
    static constexpr const char* kPushTemplate = "Prefabs/EnemyPushAttack2";
    static constexpr const char* kKnifeTemplate = "Prefabs/EnemyDropKnife";
    static constexpr const char* kWarningTag = "[RealTower1]";
    static constexpr const char* kPhaseChangeRoutine = "PhaseChangePattern";
    static constexpr const char* kSkill1Routine = "Skill1Pattern";
    static constexpr const char* kSkill2Routine = "Skill2Pattern";
    static constexpr const char* kSkill3Routine = "Skill3Pattern";
    static constexpr const char* kKnifeLoopRoutine = "KnifeAttackLoop";
    static constexpr int kSkillGate1 = 5;
    static constexpr int kSkillGate2 = 8;
    static constexpr float kPushOffset = 1.5f;
    static constexpr int kSkill1FloorBasisPoints = 2000;
    static constexpr int kSkill3FloorBasisPoints = 6000;
    static constexpr int kKnifeFloorBasisPoints = 250;
    static constexpr std::array<float, 5> kFanAngles{-60.0f, -30.0f, 0.0f, 30.0f, 60.0f};
    static constexpr std::array<rt::Vec2, KNIFE_NUM> kKnifeOffsets{{{-1.6f, 2.2f}, {0.0f, 2.7f}, {1.6f, 2.2f}}};

    // The inherited creation, the children, the shield, the waves and the knives.
    void awake() override;
    // The waves and knives go with the boss.
    void onDestroy() override;
    void ResetForSpawn() override;

    // One pass of the decision loop; the routine it started, or nullptr.
    const char* DecideOnce();
    // The skill of the table for a phase and a roll 0..99.
    static const char* SkillFor(int phase, int roll);

    // Power x mul, x 1.2 from phase 1 on.
    rt::BigInt Damage(float mul) const;
    rt::Vec2 FacePlayerAndGetDir();
    void PlayEffectTree(rt::GameObject* go);
    // Launches the first free wave along dir; false when none is free.
    bool FirePush(rt::Vec2 dir, const rt::BigInt& dmg, std::shared_ptr<DemonBossDamageFloor> minimumDamage);
    rt::GameObject* GetFreePush();

    std::array<rt::Ref<rt::GameObject>, PUSH_NUM> pushObjs{};
    std::array<rt::Ref<rt::GameObject>, KNIFE_NUM> knifeObjs{};
    bool knivesActive = false;
    bool skill3Revealed = false;
    rt::Ref<rt::GameObject> phaseOnEffectObj;
    rt::Ref<rt::GameObject> phaseEffectObj;
    rt::Ref<rt::GameObject> shieldObj;
    RealTowerShield* shield = nullptr;
    rt::Ref<rt::GameObject> mySkillOnEffect;
    rt::Transform* myHitBoxTf = nullptr;
    float skill1Mul = 1.8f;
    float skill3Mul = 1.5f;
    float shieldMul = 2.1f;
    float knifeMul = 0.8f;
    float knifeInterval = 5.0f;

    // The decision loop's rolls: lo..hi-1 (rt::Random unless a test sets it).
    std::function<int(int lo, int hi)> rolls;
    // Knife volleys sent in this life (tests and logs).
    int knifeVolleys = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine PhaseChangePattern();
    rt::Routine Skill1Pattern();
    rt::Routine Skill2Pattern();
    rt::Routine Skill3Pattern();
    rt::Routine KnifeAttackLoop();

private:
    friend struct DemonBossDecision;
    int Roll(int lo, int hi);
    bool TargetPoint(rt::Vec2& out) const;
    void BeginSkill(const char* trigger, int chatter, bool restartAura);
    void EndSkill();
    void StartSkill(const char* name);
};

// Adds boss 0's behaviour to a demon boss template with its "Shield" child (ring, collider,
// particles) and the phase effect children it uses.
RealTowerBossMonsterAction* AddRealTowerBoss0Behaviour(rt::GameObject& root);
// "Prefabs/EnemyPushAttack2", "Prefabs/EnemyDropKnife" and "Prefabs/SkullLaserObj", drawn in code
// (safe to call again).
void RegisterDemonBoss0Templates();

}  // namespace game
