// How much weaker a demon boss is made at the later mythic difficulties than the generic mythic
// monster curve would make it: its health (HealthScale) and its power (PowerScale) are multiplied
// by these when they are below 1, keeping at least 1 (the demon boss's set-up does this).
//
// Both are 1 up to difficulty 6. Power loses a fifth per difficulty above 6 (0.8 at 7, 0.64 at
// 8). Health compares the monster's own level-value factor with that of a level shifted back by
// the span the generic curve adds per mythic difficulty (124 levels at 7, 240 at 8), times the
// ratio of the mythic health steps, and never exceeds 1.
//
// What it gives each boss where the gate first offers it (boss b at difficulty b + 6): boss 0
// about 3.08e21 health, boss 1 about 1.10e24 (scale 0.298), boss 2 about 3.90e26 (scale 0.130),
// each about 350 times the one before, against unscaled steps of about 1200 and 810.
#pragma once

namespace game {

class DemonRealmCombatCurve {
public:
    static constexpr int MythicStart = 6;
    static constexpr double MythicHealthStep = 350.0;
    static constexpr double PreviousMythicTwoStep = 100.85474929749552;
    static constexpr double PreviousMythicThreeStep = 80.52447516420484;
    static constexpr int MythicTwoHealthLevels = 148;
    static constexpr int MythicThreeHealthLevels = 156;
    static constexpr int LaterHealthLevelsPerTier = 110;

    // 0.8 ^ max(0, difficulty - 6).
    static double PowerScale(int difficulty);
    // min(1, f x levelValue[s] / levelValue[level]) with s the shifted level (both clamped into
    // the level-value table); exactly 1 at difficulty 6 and below.
    static double HealthScale(int monsterLevel, int difficulty);
    // The level HealthScale compares with, before clamping.
    static int ShiftedHealthLevel(int monsterLevel, int difficulty);
};

}  // namespace game
