// A one-line debug text on the overlay canvas for the cloud save: "Canvas2"/"DebugPanel"/"DebugTx"
// when the scene has it. Not placed in the scene by the game, and nothing calls SetDebugMent yet.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class Text;
}  // namespace rt

namespace game {

class NimbusCloudDebugMent : public rt::Component {
public:
    // Finds the text (also while its panel is hidden); none when the scene lacks it.
    void awake() override;
    // Shows `str` in the debug line (nothing without one).
    void SetDebugMent(std::string_view str);

    rt::Ref<rt::Text> debugTx;
};

}  // namespace game
