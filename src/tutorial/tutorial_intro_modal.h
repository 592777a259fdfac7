// The introduction of the control scheme shown at the start of the first run.
//
// Still partial: the introduction's window is not built yet; only its open flag exists, which the
// modal registry reads while the introduction is the current one (TutorialUIHelpers).
#pragma once

#include "platform/core/component.h"

namespace game {

class TutorialIntroModal : public rt::Component {
public:
    bool IsOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }

private:
    bool open_ = false;
};

}  // namespace game
