// The lightning thief: its skill blinks it up to three times to a free spot three units above,
// below, left or right of its target, never twice running to the same side, then strikes with a
// short dash from where it stands. Four probes ("CanMoveCheckBox0".."3", each a CanMoveCheckBox)
// tell which spots touch a wall. Decision values: far 7.5, second gate 13.
//
// Skill: aura, skillOn, super armour, no animation yet; 0.25. Probing: the probes restarted at
// the target + (0, 3), (0, -3), (-3, 0), (3, 0); 0.03. Choice among the free ones: with two or
// more, a draw repeated while it gives the last side; with one, it is taken unless it is the
// last side (then the strike), and not recorded as the last side; with none, the skill ends at
// once on the first probing (delayCnt 0) and strikes from where it stands later. Jump: probes off,
// the monster moved, the casting flash, the aim; 0.1. Another jump unless a roll 0..3 gives 0 or
// three were made: 0.3 and probe again. Strike (x fix): "AttackAni", 0.33, 0.26, the shared dash
// sound flag cleared, 0.05, the dash sound when still clear; six forces 0.03 apart (1150, push
// velocity x 250; from type 103 1400 and x 280), the box "SkillBox1" armed with the fourth;
// disarmed, 0.3. Closing: delayCnt 0, super armour off, 0.5 x fix, skillOn cleared. Waits not
// marked x fix are unscaled.
#pragma once

#include <array>

#include "bosses/special/middle_boss_monster_action.h"

namespace game {

class CanMoveCheckBox;
class MonsterAttack;

class SpLightningTheifMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "RandomFourDirecTeleportAttackPattern";
    static constexpr const char* kProbeName = "CanMoveCheckBox";
    static constexpr const char* kSkillBoxName = "SkillBox1";
    static constexpr int kProbes = 4;
    static constexpr float kSpotDistance = 3.0f;
    static constexpr int kMaxExtraJumps = 2;
    static constexpr int kMaxRedraws = 64;

    // What one probing leads to.
    struct SpotChoice {
        enum class Kind { Jump, Strike, End } kind = Kind::Strike;
        int spot = -1;      // the spot jumped to
        int lastSpot = -1;  // the last spot index afterwards
    };
    // The choice among the free spots (index order) after the last spot and the jumps so far;
    // draws as the skill does.
    static SpotChoice ChooseSpot(const std::array<bool, kProbes>& free, int lastSpot, int teleportCount);
    // The four spots around a point, by index: above, below, left, right.
    static std::array<rt::Vec2, kProbes> Spots(rt::Vec2 around);

    void awake() override;
    // Switches off every active probe.
    void DisableSkill() override;
    SpecialSkill Skill() const override;

    rt::Ref<rt::GameObject> castingEffect;
    std::array<rt::Ref<rt::GameObject>, kProbes> canMoveCheckBoxObj{};
    std::array<CanMoveCheckBox*, kProbes> canMoveCheckBox{};
    MonsterAttack* skillAttack = nullptr;

protected:
    rt::Routine RandomFourDirecTeleportAttackPattern();
};

}  // namespace game
