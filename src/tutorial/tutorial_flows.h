// The guidance flows that follow four lessons: artifact crafting (450), the level-up skill
// lesson (520, which shows "D14_SkillPoint"), the quest NPC nudge (560) and the blacksmith
// nudge (570).
//
// Still partial: the flows are not built yet; each start is counted.
#pragma once

namespace game {

class ArtifactCraftFlow {
public:
    static void Begin() { ++begins; }
    static inline int begins = 0;
};

class LevelUpSkillFlow {
public:
    static void Begin() { ++begins; }
    static inline int begins = 0;
};

class NpcNudgeFlow {
public:
    static void BeginQuest() { ++questBegins; }
    static void BeginBlacksmith() { ++blacksmithBegins; }
    static inline int questBegins = 0;
    static inline int blacksmithBegins = 0;
};

}  // namespace game
