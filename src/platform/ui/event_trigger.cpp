/*
 * Empties all listener lists together, or runs one with fresh pointer data whose event system may
 * be null.
 */
#include "platform/ui/event_trigger.h"

#include "platform/ui/ui_system.h"

namespace rt {

void EventTrigger::clearAll() {
    for (auto& e : entries_) e.removeAllListeners();
}

void EventTrigger::invoke(EventTriggerType type) {
    UiSystem* ui = UiSystem::of(scene());
    PointerData e(ui ? &ui->events() : nullptr);
    entry(type).invoke(e);
}

}  // namespace rt
