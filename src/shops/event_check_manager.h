// The calendar of dated events, answered against the server's clock (ServerTimeManager on the
// same host): an event runs while start <= server time <= end, both ends included, and no event
// runs while the clock is unsynchronised. The only event is "Christmas", 2025-12-25 00:00:00 to
// 2026-01-20 23:59:59 UTC; "NewYear" is asked for but never registered.
//
// IsChristmasEventActive also keeps the HUD's event mark
// "Canvas/NormalPanel/TopBar/Status_All/ChristmasMark" in step: the mark is touched only when the
// answer differs from the last one applied (it is built hidden). There is no timer: the mark
// follows the calls (every successful sync of the clock, and every consumer's question).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class ServerTimeManager;

class EventCheckManager : public rt::Component {
public:
    static constexpr const char* kMarkPath = "Canvas/NormalPanel/TopBar/Status_All/ChristmasMark";
    static constexpr const char* kMarkLabelPath = "NormalPanel/TopBar/Status_All/ChristmasMark/Text";

    struct GameEvent {
        std::string eventName;
        std::int64_t startTime = 0;  // UTC ticks
        std::int64_t endTime = 0;
    };

    void awake() override;
    void start() override;
    void onLanguageChanged() override;

    bool IsEventActive(std::string_view eventName) const;
    // IsEventActive("Christmas"), showing or hiding the HUD mark when the answer changed.
    bool IsChristmasEventActive();
    bool IsNewYearEventActive() const { return IsEventActive("NewYear"); }
    // Seconds from the server time to the event's end (negative once it ended); 0 while
    // unsynchronised or for an unknown event.
    float GetEventRemainingTime(std::string_view eventName) const;
    // The event's name, period in Korean time ("yyyy.MM.dd HH:mm") and status, in the current
    // language.
    std::string GetEventInfo(std::string_view eventName) const;
    // Writes the mark's label in the current language; nothing without the canvas or the label.
    void RefreshRuntimeLocale();

    std::vector<GameEvent> events;
    bool markOn = false;
    rt::Ref<ServerTimeManager> timeManager;

private:
    void RegisterEvents();
    const GameEvent* Find(std::string_view eventName) const;
};

}  // namespace game
