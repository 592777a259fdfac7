/*
 * Runs the short NPC conversation after a demon encounter as a small state machine. Begin stores
 * the boss and clears the old result, BossDefeated marks the victory, and PrepareReturn fixes the
 * outcome and starts the timers. While lines are pending, update calls Scan at intervals, which
 * quiets nearby NPCs and picks at most one speaker per pass. PrepareReturn has to run before the
 * manager's EncounterBoss is cleared, because it compares that value with the stored boss.
 */
#include "demonrealm/demon_gate_return_reactions.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "demonrealm/demon_gate_manager.h"
#include "dungeon/stage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/static_resets.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "player/player_info.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_controller.h"

namespace game {

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. `from` must not be empty: an empty pattern matches at every position and the
// loop would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

DemonGateReturnReactions::Outcome DemonGateReturnReactions::ResolveOutcome(bool bossDefeated, bool playerDead) {
    // A boss kill outranks the player's death, so falling after the boss still counts as Victory.
    if (bossDefeated) return Outcome::Victory;
    return playerDead ? Outcome::Defeat : Outcome::Retreat;
}

const char* DemonGateReturnReactions::OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Victory: return "Victory";
        case Outcome::Defeat: return "Defeat";
        case Outcome::Retreat: break;
    }
    return "Retreat";
}

int DemonGateReturnReactions::RoleOf(const std::string& name) {
    if (StartsWith(name, "GoddessNPC")) return 0;
    if (StartsWith(name, "QuestNPC") || StartsWith(name, "BlacksmithNPC")) return 1;
    if (StartsWith(name, "KnightNPC")) return 2;
    return -1;
}

void DemonGateReturnReactions::awake() { stage = gameObject().getComponent<StageManager>(); }

void DemonGateReturnReactions::Begin(int encounterBoss) {
    boss = encounterBoss;
    defeated = false;
    pending = false;
    spoken = 0;
}

void DemonGateReturnReactions::BossDefeated(int encounterBoss) {
    if (encounterBoss == boss && boss == DemonGateManager::EncounterBoss) defeated = true;
}

void DemonGateReturnReactions::PrepareReturn(bool playerDead) {
    // A second call while lines are pending is ignored; it would restart the delay and forget who
    // has spoken.
    if (boss < 0 || boss != DemonGateManager::EncounterBoss || pending) return;
    pending = true;
    outcome = ResolveOutcome(defeated, playerDead);
    spoken = 0;
    readyAt = nextLineAt = rt::Time::time() + kReadyDelay;
    scanAt = 0.0f;
}

std::string DemonGateReturnReactions::LineFor(int role) const {
    // For Victory and role 1 the key is "GateReturnVictorySmith"; the clamp keeps the array index
    // in range.
    std::string line = DemonGateManager::L(std::string("GateReturn") + OutcomeName(outcome) +
                                           RoleKeys[static_cast<std::size_t>(std::clamp(role, 0, 2))]);
    ReplaceAll(line, "TARGET", DemonGateManager::L("GateBoss" + std::to_string(boss)));
    return line;
}

void DemonGateReturnReactions::update() {
    if (!pending) return;
    if (!stage) stage = gameObject().getComponent<StageManager>();
    const StageManager* s = stage.get();
    if (!s || s->nowStatusInOtherWorld || rt::Time::timeScale() == 0.0f) return;
    const float now = rt::Time::time();
    if (now < scanAt) return;
    scanAt = now + kScanStep;
    Scan();
}

void DemonGateReturnReactions::Scan() {
    if (!player) player = rt::findComponent<PlayerInfo>(scene(), "Player");
    const PlayerInfo* p = player.get();
    if (!p || p->IsDead()) return;
    const rt::Vec2 at = p->transform().position();
    const float now = rt::Time::time();
    const std::vector<NpcChatterController*> npcs = scene().findObjectsOfType<NpcChatterController>();
    auto distance = [&](const NpcChatterController* npc) { return (npc->transform().position() - at).length(); };

    if (now < nextLineAt)
        for (NpcChatterController* npc : npcs)
            if (distance(npc) <= kHushRadius)
                npc->ReserveAuthoredDialogue(kHoldSeconds, true);
    if (now < readyAt) return;

    NpcChatterController* speaker = nullptr;
    int role = -1;
    for (NpcChatterController* npc : npcs) {
        const int r = RoleOf(npc->gameObject().name());
        // Bit r of `spoken` stands for role r, so after the quest NPC has spoken the blacksmith is
        // skipped as well.
        if (r < 0 || (spoken & (1 << r)) != 0) continue;
        const float d = distance(npc);
        if (d > kReachRadius) continue;
        // Reserved before the time checks, so a candidate in reach stays quiet while it waits for
        // its turn.
        npc->ReserveAuthoredDialogue(kHoldSeconds, false);
        if (now < nextLineAt) continue;
        const float radius = npc->definition ? npc->definition->speakRadius : kDefaultSpeakRadius;
        if (d > radius) continue;
        // With readyAt at 100, a smith or guard may speak from 109 on even if the goddess has not.
        if (r != 0 && (spoken & 1) == 0 && now < readyAt + kOthersAfter) continue;
        speaker = npc;
        role = r;
        break;
    }
    if (!speaker) return;

    const float duration = role == 0 ? kGoddessSeconds : kOtherSeconds;
    for (NpcChatterController* npc : npcs)
        if (npc != speaker && distance(npc) <= kHushRadius) npc->ReserveAuthoredDialogue(duration + kHoldSeconds, true);
    speaker->SpeakAuthoredLine(LineFor(role), duration);
    speaker->ReserveAuthoredDialogue(duration + kSpeakerHoldExtra, false);
    spoken |= 1 << role;
    // A goddess line begun at 100 lets the next one start at 100 + 10 + 1.8 = 111.8.
    nextLineAt = now + duration + kLineGap;
    if (spoken == 0b111) pending = false;
}

}  // namespace game
