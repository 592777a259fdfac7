// The runtime's path-following agent steered by the character's feet: it reads and moves the
// child "Pivot" when there is one (the step moves the whole object), otherwise the object's own
// transform; no local avoidance. Everything else is the standard agent.
#pragma once

#include "platform/path/ai_path.h"

namespace game {

class CustomAIPath : public rt::AIPath {
public:
    static constexpr const char* kPivotName = "Pivot";

protected:
    void FindComponents() override;
};

}  // namespace game
