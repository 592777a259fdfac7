// The training dummy: a monster that never fights back and whose life is counted in hits, not in
// damage. It loses one life point per hit whatever the amount (two for a skill hit, one more for
// a critical), shows every hit as a damage number and reports it to the floating meter
// (DummyDamageMeter). Everything it does not override (the health bar, the push, the hit flash)
// is the monster model's.
//
// Set-up (SetMonster): the stage position's level, difficulty and tower position of that level;
// 400 life points, no attack power; gold and experience both level x 35 + 105, each times the
// tower strength of the position x 0.9, the difficulty's factor (difficulties 1 to 8) and the
// mythic transition scale, every product truncated back to a whole amount. Zirl stays 0.
//
// A hit (TakenDamage): nothing while not alive; the striker is remembered as targetObj. A damage
// of 0 or more raises TutorialEvent::DummyHit, plays the hit sound, takes the player's critical
// roll (whoever struck), reports the rolled amount to the meter (which ignores amounts of 0),
// shows it at the body raised by monTall (critical style on a critical, which costs one more
// life point), then costs 2 life points for a skill hit, else 1; below 1 the dummy dies, else it
// is pushed along a non-zero direc and shows the bar, the flash and the wider noticing range. A
// negative damage only pushes along a non-zero direc. `frozen` and `element` are ignored.
//
// Death (DeadMonster, once per life): only with the drop flag, a GoldenTwig (level 1, count 1)
// lands at RandomItemDropPosition in its room, then the gold ball, the Zirl ball and the
// experience, each when above 0; then "DeathRoutine": the bar goes, the monster manager forgets
// it, the death effect shows one unit above it, and after 1 s of game time it is deactivated. It
// plays no death animation, counts no kill and no floor clear and reports nothing to the monster
// manager. Set up again, it lives again.
//
// Disabling: every routine stops, the bar hides, a flash or freeze gives the body its normal
// material back, and a death cut short deactivates the object.
#pragma once

#include "monsters/monster_info.h"

namespace game {

class NpcDamageInfo : public MonsterInfo {
public:
    static constexpr int kLifePoints = 400;
    // Gold and experience at stage level L before the factors: L x 35 + 105.
    static constexpr int kRewardPerLevel = 35;
    static constexpr int kRewardBase = 105;
    static constexpr double kTowerShare = 0.9;

    void onDisable() override;
    void SetMonster(bool elite, bool haveItem) override;
    void DeadMonster() override;
    rt::Routine DeathRoutine() override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;

    // The gold and experience factor of difficulty d (1 to 8) of the tower position; 1 outside.
    static double GoldFactor(int d);
    static double ExperienceFactor(int d);
};

}  // namespace game
