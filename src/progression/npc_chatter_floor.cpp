/*
 * Keeps the shared speaking state in static members and answers questions about it. The stagger
 * and line checks only read, so a speaker that passes them must then record itself with Hold and
 * HoldGroupLine, or the next check sees nothing. Conditions are sorted by their numeric values
 * alone.
 */
#include "progression/npc_chatter_floor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

void NpcChatterFloor::Hold(rt::GameObject* npc) {
    lastSpeaker = npc;
    lastSpeakTime = rt::Time::time();
}

bool NpcChatterFloor::IsLockedFor(rt::GameObject* npc) {
    rt::GameObject* last = lastSpeaker.get();
    if (!last || !npc || last == npc) return false;
    return rt::Time::time() - lastSpeakTime < RequiredStagger(last, npc);
}

float NpcChatterFloor::RequiredStagger(const rt::GameObject* a, const rt::GameObject* b) {
    float d = 0.0f;
    if (a && b) {
        const rt::Vec2 pa = a->transform().position();
        const rt::Vec2 pb = b->transform().position();
        d = std::hypot(pa.x - pb.x, pa.y - pb.y);
    }
    // At distance 4 the wait is 2 / 4 = 0.5 s; at 1 the quotient 2 is cut to 1.5, and from 10 on
    // it stays 0.2. A null object leaves d at 0, which gives the longest wait.
    return std::clamp(kStaggerConstant / std::max(d, kMinDistance), kStaggerMin, kStaggerMax);
}

bool NpcChatterFloor::IsGroupLineCoolingDown(std::string_view groupId, LineRef line) {
    if (groupId.empty() || !line) return false;
    const auto group = groupLineCooldownUntil.find(groupId);
    if (group == groupLineCooldownUntil.end()) return false;
    const auto entry = group->second.find(line);
    // Expired entries stay in the map and simply compare as past.
    return entry != group->second.end() && rt::Time::time() < entry->second;
}

void NpcChatterFloor::HoldGroupLine(std::string_view groupId, LineRef line, float cooldownSec) {
    if (groupId.empty() || !line) return;
    auto group = groupLineCooldownUntil.find(groupId);
    // Only a group's first line builds a string key.
    if (group == groupLineCooldownUntil.end()) group = groupLineCooldownUntil.try_emplace(std::string(groupId)).first;
    group->second[line] = rt::Time::time() + cooldownSec;
}

bool NpcChatterFloor::HasEncounterFired(std::string_view key) {
    return !key.empty() && firedEncounterKeys.contains(std::string(key));
}

bool NpcChatterFloor::TryMarkEncounterFired(std::string_view key) {
    if (key.empty()) return false;
    // emplace tests and inserts in one step, so a repeated key gets false.
    return firedEncounterKeys.emplace(key).second;
}

bool NpcChatterFloor::IsHardBypass(NpcChatterCondition condition) {
    const int c = static_cast<int>(condition);
    return (c >= 80 && c <= 86) || (c >= 90 && c <= 98) || (c >= 100 && c <= 102) || (c >= 110 && c <= 112) ||
           (c >= 120 && c <= 122);
}

bool NpcChatterFloor::IsActionTrigger(NpcChatterCondition condition) {
    const int c = static_cast<int>(condition);
    // Every hard bypass also counts here; of the others, 37 and 40 pass but 38 does not.
    return IsHardBypass(condition) || (c >= 35 && c <= 37) || c == 40 || (c >= 50 && c <= 54) ||
           (c >= 70 && c <= 73) || c == 200 || c == 201 || (c >= 207 && c <= 209);
}

}  // namespace game
