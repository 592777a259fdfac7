// Questions about the open screens that the tutorial, the input readers and gameplay ask.
//
// Still partial: no game menu exists yet, so none is ever open; of the tutorial's modals only
// the registry that the input readers ask exists (the lesson modals and the introduction are not
// built yet). A lesson modal is registered by its object and counts as open while that object
// exists and is active.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class TutorialUIHelpers {
public:
    // True while the menu hub, the portal panel, a shop, the goddess, quest, slime, storage or
    // upgrade panel is open.
    static bool IsAnyGameMenuOpen() { return false; }

    // True while a registered lesson modal is open, and for 0.3 s of real time after the last
    // modal closed (also while the game is paused); closed or destroyed modals leave the registry
    // on the way. While it holds, menu confirm, cancel and directions answer nothing and movement
    // events give no direction.
    static bool IsAnyModalOpen();
    // A lesson modal opening and closing; none is ignored.
    static void RegisterLessonModal(rt::GameObject* modal);
    static void UnregisterLessonModal(rt::GameObject* modal);
    // Records the close time, which starts the 0.3 s after a modal closed.
    static void NotifyModalClosed();

    static inline std::vector<rt::Ref<rt::GameObject>> lessonModals;
    static inline double s_lastCloseRealtime = -10.0;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("TutorialUIHelpers", rt::StaticSpan::Scene, lessonModals) &&
        rt::StaticResets::keep("TutorialUIHelpers close time", rt::StaticSpan::Program, s_lastCloseRealtime);
};

}  // namespace game
