// The cancel handling of the older option dialogs (the language panel and the settings screen's
// popups), and the guard that keeps the panels beneath a dialog from taking the same press.
//
// A dialog registers its root with SetActiveFor while it is open. The navigator on that root
// reads menu cancel (NavInput: Escape or the pad's cancel button) once per frame and calls the
// dialog's close callback; it moves no focus (the dialogs' buttons are pressed by touch or
// pointer). One Escape closes one thing: a cancel is taken only when no dialog took one in this
// frame and parent input is not suppressed, and taking it marks the frame.
//
// ConsumedCancelThisFrame is what the panels beneath ask: true in the frame a dialog took a
// cancel, and while SuppressParentInput holds (the next two frames and the given seconds of
// real time, whichever ends later).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class LegacyOptionModalNavigator : public rt::Component {
public:
    static constexpr std::int64_t kSuppressedFrames = 2;

    // True when a dialog took a cancel in this frame or parent input is suppressed.
    static bool ConsumedCancelThisFrame();
    // True while any dialog is registered as active.
    static bool AnyActive();
    // The panels beneath ignore cancel and navigation for the next two frames and for `seconds`
    // of real time, whichever ends later.
    static void SuppressParentInput(float seconds);
    // Enables the navigator on `root` (adding it when missing) with `onCloseRequested`, or
    // disables it; nothing when root is none.
    static void SetActiveFor(rt::GameObject* root, bool active, std::function<void()> onCloseRequested);

    void update() override;

    bool active = false;
    std::function<void()> onCloseRequested;

    static inline std::int64_t lastConsumedCancelFrame = -1;
    static inline std::int64_t suppressUntilFrame = -1;
    static inline double suppressUntilRealtime = -1.0;
    // The navigators registered as active; destroyed ones leave on the way.
    static inline std::vector<rt::Ref<LegacyOptionModalNavigator>> activeNavigators;

private:
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "LegacyOptionModalNavigator", rt::StaticSpan::Scene, lastConsumedCancelFrame, suppressUntilFrame,
        suppressUntilRealtime, activeNavigators);
};

}  // namespace game
