#include "tutorial/tutorial_ui_helpers.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

bool TutorialUIHelpers::IsAnyModalOpen() {
    std::erase_if(lessonModals, [](const rt::Ref<rt::GameObject>& m) {
        const rt::GameObject* obj = m.get();
        return !obj || !obj->activeInHierarchy();
    });
    if (!lessonModals.empty()) return true;
    return rt::Time::realtimeAsDouble() - s_lastCloseRealtime < 0.3;
}

void TutorialUIHelpers::RegisterLessonModal(rt::GameObject* modal) {
    if (!modal) return;
    for (const rt::Ref<rt::GameObject>& m : lessonModals)
        if (m.get() == modal) return;
    lessonModals.emplace_back(modal);
}

void TutorialUIHelpers::UnregisterLessonModal(rt::GameObject* modal) {
    if (!modal) return;
    std::erase_if(lessonModals, [modal](const rt::Ref<rt::GameObject>& m) { return m.get() == modal || !m.get(); });
}

void TutorialUIHelpers::NotifyModalClosed() { s_lastCloseRealtime = rt::Time::realtimeAsDouble(); }

}  // namespace game
