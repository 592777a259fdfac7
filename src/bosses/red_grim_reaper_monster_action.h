// The three reapers of the death room. Each decides every 0.5 s (after one frame) while alive
// and not busy, from its distance d to the target (the target object, else the player's pivot):
// - the scythe reaper (RedGrimReaperScytheMonsterAction) within 2 x reach[0] teleports beside
//   the target and strikes (TeleportationAttack: "Skill2", 0.7 s, the side probes, the landing
//   of ChooseSideLanding, "QuickAttack" 0.35 s later, five impulses x 700 armed at the fourth
//   with push x 3200; about 3.43 s); within scanDist it walks (force 700);
// - the bow reaper (RedGrimReaperBowMonsterAction) within 2 x reach[0] swings (1.5 s, 1.1 s);
//   within scanDist it walks (force 660);
// - the staff reaper (RedGrimReaperStaffMonsterAction) keeps away: below reach[0] it heals when
//   delayCnt is 12 or more and a roll 0..9 is at most 4, else flees to a random spot of its
//   room at least 2 x reach[0] from the player; below 4 x reach[0] it heals when delayCnt is 6
//   or more and a roll is at most 5 (or delayCnt is 11 or more); within scanDist it moves.
//   The heal (HealNowLessHpBoss: "Skill", 3.5 s unarmoured, 0.4 s armoured) gives 30 % of the
//   maximum health to the living reaper of its list with the lowest health fraction below full
//   (itself when there is none) and shows a heal effect at its hit box.
// Their swing boxes push with 1000 x 3400 (the staff's 3300).
#pragma once

#include <array>
#include <vector>

#include "bosses/special/special_projectile_pool.h"
#include "bosses/swing_boss_action.h"

namespace game {

class CanMoveCheckBox;
class DungeonGenerationSystem;

// The shared decision step of the scythe and bow reapers.
class RedGrimReaperAction : public SwingBossAction {
public:
    using SwingBossAction::SwingBossAction;
    // One decision step; closeRoutine is what starts within 2 x reach[0].
    BossDecision DecideOnce();

protected:
    rt::Routine CheckPattern() override;
    virtual const char* CloseRoutineName() const = 0;
    virtual rt::Routine CloseRoutine() = 0;
};

class RedGrimReaperScytheMonsterAction : public RedGrimReaperAction {
public:
    static constexpr const char* kSkillRoutine = "TeleportationAttack";
    static constexpr SwingValues kSwing{700.0f, 1.3f, 0.75f, 1000.0f, 3400.0f};

    RedGrimReaperScytheMonsterAction() : RedGrimReaperAction(kSwing) {}
    void awake() override;

    rt::Ref<rt::GameObject> castingEffect;
    std::array<rt::Ref<rt::GameObject>, 2> canMoveCheckBoxObj;
    std::array<CanMoveCheckBox*, 2> canMoveCheckBox{};
    // Strikes of the last teleport that found a landing (tests and logs).
    int landings = 0;

protected:
    const char* CloseRoutineName() const override { return kSkillRoutine; }
    rt::Routine CloseRoutine() override { return TeleportationAttack(); }
    void PushPlusOffOption() override;
    rt::Routine TeleportationAttack();
};

class RedGrimReaperBowMonsterAction : public RedGrimReaperAction {
public:
    static constexpr SwingValues kSwing{660.0f, 1.5f, 1.1f, 1000.0f, 3400.0f};
    RedGrimReaperBowMonsterAction() : RedGrimReaperAction(kSwing) {}

protected:
    const char* CloseRoutineName() const override { return kAttackRoutine; }
    rt::Routine CloseRoutine() override { return AttackToPlayer(); }
    void PushPlusOffOption() override { skillOn = false; }
};

class RedGrimReaperStaffMonsterAction : public SwingBossAction {
public:
    static constexpr const char* kSkillRoutine = "HealNowLessHpBoss";
    static constexpr const char* kHealTemplatePath = "Prefabs/HpHealBossMonster";
    static constexpr SwingValues kSwing{750.0f, 1.3f, 0.75f, 1000.0f, 3300.0f};
    static constexpr double kHealShare = 0.3;
    static constexpr int kCandidates = 21;

    RedGrimReaperStaffMonsterAction() : SwingBossAction(kSwing) {}
    void awake() override;
    void onDestroy() override;
    BossDecision DecideOnce();
    void SetBossList(const std::vector<rt::GameObject*>& bossObjs);
    // The heal's target: the living, active reaper of the list with the lowest health fraction
    // below full (the first of equals); this reaper when there is none.
    rt::GameObject* PickHealTarget();

    DungeonGenerationSystem* dungeonGenerationSystem = nullptr;
    std::vector<rt::Ref<rt::GameObject>> bossMonsterObjs;
    int hpHealNum = 3;
    SpecialProjectilePool hpHealObjs;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine HealNowLessHpBoss();

private:
    void StartHeal();
};

}  // namespace game
