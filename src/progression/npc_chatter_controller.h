// The speech bubbles of one NPC or boss: the chatter definition loaded from its resource path
// ("NpcChatter/" + a name), the bubble, its cooldowns and the latches of one fight.
//
// A boss's controller sits on the boss object: the boss state sets its path when it is armed
// (SetDefaultResourcePath) and answers the bubble's height (GetChatterHeadYOffset).
//
// Still partial: no chatter definition asset exists yet, so none is ever loaded (a test may set
// `definitionHeadYOffset` as if one were); no bubble is shown, no signal is listened to, and a
// reset only forgets the definition and counts what it would release (`resetCount`).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace game {

class NpcChatterController : public rt::Component {
public:
    // The head height a definition-less controller puts its bubble at.
    static constexpr float kDefaultHeadYOffset = 2.0f;

    // The same path again (resetForSpawn false) keeps a loaded definition; without one it only
    // forgets the definition. A new path, or resetForSpawn, stores the path, forgets the
    // definition, releases the bubble and clears the cooldowns and the per-fight latches.
    void SetDefaultResourcePath(std::string_view path, bool resetForSpawn);

    // The bubble's height above the object: 2 without a definition; with one, the definition's
    // head offset as a boss on the same object answers it (GetChatterHeadYOffset), else the
    // offset itself.
    float HeadYOffset() const;

    std::string defaultResourcePath;
    // The loaded definition's head offset; none while no definition is loaded.
    std::optional<float> definitionHeadYOffset;
    // How often the bubble, cooldowns and latches were cleared.
    int resetCount = 0;

    // The condition of the next first-meeting line (202 a secret room, 203 its big sale). Still
    // partial: only kept (customFirstMeet, -1 for none); no bubble speaks it yet.
    void SetCustomFirstMeet(int condition) { customFirstMeet = condition; }
    int customFirstMeet = -1;
};

}  // namespace game
