/*
 * Answers whether a dated event is running by comparing its UTC tick window with the synchronised
 * server clock, and derives seconds left and a localised description from the same window. awake
 * has to run first: it finds the clock and fills the event list, and until then queries come back
 * as inactive. The HUD mark is driven by the same answer that callers receive, while its label is
 * rewritten on start and on a language change.
 */
#include "shops/event_check_manager.h"

#include "hud/localization_manager.h"
#include "hud/runtime_ui_text.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/date_time.h"
#include "platform/ui/text.h"
#include "shops/server_time_manager.h"

namespace game {

void EventCheckManager::awake() {
    timeManager = getComponent<ServerTimeManager>();
    if (!timeManager) timeManager = scene().findObjectOfType<ServerTimeManager>(true);
    RegisterEvents();
}

void EventCheckManager::start() { RefreshRuntimeLocale(); }

void EventCheckManager::onLanguageChanged() { RefreshRuntimeLocale(); }

void EventCheckManager::RegisterEvents() {
    // Clearing first keeps a repeated call from listing the event twice.
    events.clear();
    events.push_back({"Christmas", rt::DateTime::utc(2025, 12, 25).utcTicks(),
                      rt::DateTime::utc(2026, 1, 20, 23, 59, 59).utcTicks()});
}

// The pointer leads into the events vector, so it must not be kept across a change of that list.
const EventCheckManager::GameEvent* EventCheckManager::Find(std::string_view eventName) const {
    for (const GameEvent& e : events)
        if (e.eventName == eventName) return &e;
    return nullptr;
}

bool EventCheckManager::IsEventActive(std::string_view eventName) const {
    const ServerTimeManager* clock = timeManager.get();
    if (!clock || !clock->isSynced) return false;
    const GameEvent* e = Find(eventName);
    return e && clock->IsBetween(e->startTime, e->endTime);
}

bool EventCheckManager::IsChristmasEventActive() {
    const bool active = IsEventActive("Christmas");
    // The scene is searched just on a change, so frequent calls stay cheap.
    if (active != markOn) {
        markOn = active;
        if (rt::GameObject* mark = scene().findIncludingInactive(kMarkPath)) mark->setActive(active);
    }
    return active;
}

float EventCheckManager::GetEventRemainingTime(std::string_view eventName) const {
    const ServerTimeManager* clock = timeManager.get();
    const GameEvent* e = Find(eventName);
    if (!clock || !clock->isSynced || !e) return 0.0f;
    // The subtraction is done on whole ticks before the division, so large tick values lose no
    // precision.
    return static_cast<float>(static_cast<double>(e->endTime - clock->GetCurrentServerTime()) /
                              static_cast<double>(rt::DateTime::kTicksPerSecond));
}

std::string EventCheckManager::GetEventInfo(std::string_view eventName) const {
    const GameEvent* e = Find(eventName);
    if (!e) return RuntimeUiText::Get("event_missing");
    std::string name = e->eventName;
    // An event without a localised name keeps its registered one.
    if (eventName == "Christmas") name = RuntimeUiText::Get("event_christmas");
    else if (eventName == "NewYear") name = RuntimeUiText::Get("event_new_year");
    const auto kst = [](std::int64_t ticks) {
        // Korean time is nine hours ahead of UTC, so the Christmas window reads 2025.12.25 09:00
        // to 2026.01.21 08:59.
        return rt::DateTime::fromUtcTicks(ticks).toKst().format("yyyy.MM.dd HH:mm");
    };
    const std::string status = RuntimeUiText::Get(IsEventActive(eventName) ? "event_active" : "event_inactive");
    return RuntimeUiText::Format("event_details", name, kst(e->startTime), kst(e->endTime), status);
}

void EventCheckManager::RefreshRuntimeLocale() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    if (!canvas) return;
    rt::Text* label = rt::findComponent<rt::Text>(*canvas, kMarkLabelPath);
    if (!label) return;
    label->setText(LocalizationManager::GetLocalizedString("ShopUI", "Shop"));
}

}  // namespace game
