// The shock-ground special monster: after its wind-up it lunges and lays a line of ground
// hazards (EnemyShockGround, "Prefabs/ShockGround") along its aim, 1.8 apart from 2.3 ahead,
// 0.06 s (unscaled) apart. The hazards of one monster share one list of struck colliders, emptied
// at each cast's lunge: a target is damaged once per cast and only pushed by the later bursts.
// Decision values: far 7.5, second gate 11.
//
// Skill (x fix unless said): aura, "SkillAni", super armour; 0.1; aim and shake; the lunge (x
// 1000); the hazards (1.5 x power, 1.56 from type 103, whose hazards are 1.15 times larger; push
// aim x 2200), each taken by its fixed index; 0.2; the closing.
// A hazard warns for 0.4 s, sounds, bursts 0.05 s later for 0.15 s, and switches off 0.8 s after.
#pragma once

#include <cstdint>
#include <vector>

#include "bosses/enemy_ground_hazard.h"
#include "bosses/special/middle_boss_monster_action.h"
#include "bosses/special/special_projectile_pool.h"

namespace game {

class SpShockGroundMonsterAction;

class EnemyShockGround : public EnemyGroundHazard {
public:
    static constexpr const char* kTemplatePath = "Prefabs/ShockGround";
    static constexpr HazardTiming kTiming{0.4f, 0.05f, 0.15f, 0.8f, 0.0f, true};
    EnemyShockGround() : EnemyGroundHazard(kTiming) {}
    void SetSpShockGroundMonsterAction(SpShockGroundMonsterAction* owner);
    // The owner whose list the hazard shares; none: nothing is listed, every touch damages.
    rt::Ref<SpShockGroundMonsterAction> spShockGroundMonsterAction;

protected:
    std::vector<std::uint64_t>* HitList() override;
};

class SpShockGroundMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "ShockGroundAttack";
    static constexpr int kDefaultHazards = 6;

    // The super-armour creation step and the hazards (shockGroundNum, at least 0), each owned by
    // this monster.
    void awake() override;
    void onDestroy() override;
    // Switches off every hazard still on the floor.
    void DisableSkill() override;
    SpecialSkill Skill() const override;

    int shockGroundNum = kDefaultHazards;
    SpecialProjectilePool shockGroundObjs;
    std::vector<std::uint64_t> attackedColList;

protected:
    rt::Routine ShockGroundAttack();
};

}  // namespace game
