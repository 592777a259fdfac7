// What the speakers of one floor share: the stagger after the last speaker (the closer two
// speakers stand, the longer the second waits), the line cooldowns of a speaker group, the boss
// encounters already announced since the last stage change, and the two classes of conditions
// that decide which gates a line passes.
//
// Times are game-clock seconds (rt::Time::time(), which stands still while the game is paused).
// The last speaker and the group cooldowns last for the program (a destroyed last speaker simply
// locks nobody); the encounter keys are emptied at every stage change (ClearEncounterLatches).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "progression/npc_chatter_definition.h"

namespace rt {
class GameObject;
}

namespace game {

class NpcChatterFloor {
public:
    static constexpr float kStaggerConstant = 2.0f;
    static constexpr float kStaggerMin = 0.2f;
    static constexpr float kStaggerMax = 1.5f;
    static constexpr float kMinDistance = 0.1f;

    using LineRef = const NpcChatterDefinition::Line*;
    // Group ids are looked up by view, without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // `npc` becomes the last speaker, now.
    static void Hold(rt::GameObject* npc);
    // Whether another speaker spoke less than the stagger between the two ago. False without a
    // live last speaker, without `npc`, and for the last speaker itself.
    static bool IsLockedFor(rt::GameObject* npc);
    // 2 / max(distance, 0.1) seconds, clamped to 0.2..1.5 (distance in the floor's plane).
    static float RequiredStagger(const rt::GameObject* a, const rt::GameObject* b);

    // Whether the group holds the line until a time still ahead. False for an empty group or no
    // line.
    static bool IsGroupLineCoolingDown(std::string_view groupId, LineRef line);
    // The group holds the line until now + cooldownSec (replacing an older time). Nothing for an
    // empty group or no line.
    static void HoldGroupLine(std::string_view groupId, LineRef line, float cooldownSec);

    // False for an empty key; whether the key was marked since the last stage change.
    static bool HasEncounterFired(std::string_view key);
    // False for an empty key; otherwise marks the key as fired and answers whether it was new.
    static bool TryMarkEncounterFired(std::string_view key);
    // Forgets every fired encounter.
    static void ClearEncounterLatches() { firedEncounterKeys.clear(); }

    // Lines that answer something the player did (or a boss fight): they pass the global
    // cooldown and the stagger.
    static bool IsActionTrigger(NpcChatterCondition condition);
    // The tower lord's and the other-world bosses' fight lines: shown as dialogue, queued
    // behind the line on screen.
    static bool IsHardBypass(NpcChatterCondition condition);

    static inline rt::Ref<rt::GameObject> lastSpeaker;
    static inline float lastSpeakTime = 0.0f;
    static inline std::unordered_map<std::string, std::unordered_map<LineRef, float>, TextHash, std::equal_to<>>
        groupLineCooldownUntil;
    static inline std::unordered_set<std::string> firedEncounterKeys;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("NpcChatterFloor", rt::StaticSpan::Scene, firedEncounterKeys);
    static inline const bool programResets_ = rt::StaticResets::keep(
        "NpcChatterFloor.Speakers", rt::StaticSpan::Program, lastSpeaker, lastSpeakTime, groupLineCooldownUntil);
};

}  // namespace game
