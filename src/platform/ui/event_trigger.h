// Per-object pointer callbacks set up in code: entries for pointer enter/exit/down/up/click,
// each a listener list that can be added to, replaced or cleared, and run from code with a fresh
// event. A copied object gets an EventTrigger with no entries.
#pragma once

#include <array>
#include <functional>

#include "platform/core/component.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace rt {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    using Callback = std::function<void(PointerData&)>;

    int addListener(EventTriggerType type, Callback fn) { return entry(type).addListener(std::move(fn)); }
    // Replaces the entry's listeners.
    int setListener(EventTriggerType type, Callback fn) { return entry(type).setListener(std::move(fn)); }
    void removeListener(EventTriggerType type, int id) { entry(type).removeListener(id); }
    void clear(EventTriggerType type) { entry(type).removeAllListeners(); }
    void clearAll();
    bool hasEntry(EventTriggerType type) const { return !entries_[index(type)].empty(); }
    std::size_t listenerCount(EventTriggerType type) const { return entries_[index(type)].listenerCount(); }

    // Runs an entry with a fresh event of the scene's event system.
    void invoke(EventTriggerType type);
    void invoke(EventTriggerType type, PointerData& e) { entry(type).invoke(e); }

    void onPointerEnter(PointerData& e) override { invoke(EventTriggerType::PointerEnter, e); }
    void onPointerExit(PointerData& e) override { invoke(EventTriggerType::PointerExit, e); }
    void onPointerDown(PointerData& e) override { invoke(EventTriggerType::PointerDown, e); }
    void onPointerUp(PointerData& e) override { invoke(EventTriggerType::PointerUp, e); }
    void onPointerClick(PointerData& e) override { invoke(EventTriggerType::PointerClick, e); }

    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<EventTrigger>(); }

private:
    static std::size_t index(EventTriggerType t) { return static_cast<std::size_t>(t); }
    UiEvent<PointerData&>& entry(EventTriggerType t) { return entries_[index(t)]; }
    std::array<UiEvent<PointerData&>, 5> entries_;
};

}  // namespace rt
