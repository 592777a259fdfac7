// What the town NPCs say when the player comes back through the demon gate: the goddess, a smith
// (the quest NPC or the blacksmith, whichever is met first) and a guard (a knight) each say one
// line that depends on how the encounter went (Outcome), starting 1.5 s after the return.
//
// The gate's entry arms the reactions for its boss (Begin); the demon boss reports its fall
// (BossDefeated); a tower stage change out of the realm prepares the lines (PrepareReturn). From
// then on, at most every 0.25 s of game time while the player is alive on a tower floor and the
// game runs (a panel that holds time at 0 delays every line):
//   - NPCs within 7 units hold their own chatter until the next line may start;
//   - the speaker is the first NPC of the scene, in order, whose role has not spoken, within 4.2
//     units (it holds its chatter 3 s) and within its speak radius (3.8 without a definition);
//     the goddess speaks at once, the others once she has spoken or 9 s after the lines became
//     ready;
//   - the line is "GateReturn" + outcome + role of the "GoddessUI" table with "TARGET" replaced
//     by the boss's name ("GateBoss" + boss), 10 s for the goddess and 5 s for the others; the
//     next may start 1.8 s after it ends.
// A floor without one of the roles keeps the lines pending until the next entry resets them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class NpcChatterController;
class PlayerInfo;
class StageManager;

class DemonGateReturnReactions : public rt::Component {
public:
    enum class Outcome { Retreat = 0, Victory = 1, Defeat = 2 };

    static constexpr std::array<const char*, 3> RoleKeys = {"Goddess", "Smith", "Guard"};
    static constexpr float kReadyDelay = 1.5f;
    static constexpr float kScanStep = 0.25f;
    static constexpr float kHushRadius = 7.0f;
    static constexpr float kReachRadius = 4.2f;
    static constexpr float kDefaultSpeakRadius = 3.8f;
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr float kOthersAfter = 9.0f;
    static constexpr float kGoddessSeconds = 10.0f;
    static constexpr float kOtherSeconds = 5.0f;
    static constexpr float kLineGap = 1.8f;
    static constexpr float kSpeakerHoldExtra = 16.0f;

    static Outcome ResolveOutcome(bool bossDefeated, bool playerDead);
    static const char* OutcomeName(Outcome outcome);
    // The role of an NPC object named `name`: 0 goddess, 1 smith, 2 guard, -1 none.
    static int RoleOf(const std::string& name);

    void Begin(int encounterBoss);
    void BossDefeated(int encounterBoss);
    void PrepareReturn(bool playerDead);
    // The line of `role` for the current outcome and boss.
    std::string LineFor(int role) const;

    void awake() override;
    void update() override;

    int boss = -1;
    bool defeated = false;
    bool pending = false;
    int spoken = 0;
    float readyAt = 0.0f;
    float nextLineAt = 0.0f;
    float scanAt = 0.0f;
    Outcome outcome = Outcome::Retreat;
    rt::Ref<StageManager> stage;
    rt::Ref<PlayerInfo> player;

private:
    void Scan();
};


}  // namespace game
