// The server's clock: the time service's answer (rt::cloud::CloudServices::Time()), advanced by
// the device's real-time counter, which a paused game (time scale 0) does not stop.
//
// One sync runs before the first frame (start); ForceSync starts another. A reply is taken only
// when it is {"serverTime": "..."} with a date and time that carries a zone or an offset and lies
// in the calendar's range; anything else (no service, an error status, the request's time-out, a
// reply that does not read) is a failed sync and leaves the clock unsynchronised until the next
// ForceSync or start: there is no retry. A newer sync replaces an older one: the older one's late
// reply is dropped. While synchronised the clock advances every frame (CheckTimeValidity); a
// counter that steps back more than 0.1 s unsynchronises it and starts a new sync.
//
// The "server time" is the device's clock served by the game's own local service: it guards
// nothing against a changed device clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/task.h"
#include "platform/core/time.h"
#include "platform/data/date_time.h"

namespace game {

class ServerTimeManager : public rt::Component {
public:
    // 100-nanosecond ticks since 0001-01-01 (the server's time while synchronised).
    static constexpr std::int64_t TicksPerSecond = rt::Clock::kTicksPerSecond;
    // The largest backward step of the counter that is taken as noise.
    static constexpr float kBackwardTolerance = 0.1f;

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    bool IsSynced() const { return isSynced; }
    // The server time while synchronised, else 0 (0001-01-01 00:00:00), which callers take as
    // no server time.
    std::int64_t GetCurrentServerTime() const { return isSynced ? nowTicks : 0; }
    rt::DateTime GetCurrentServerDateTime() const { return rt::DateTime::fromUtcTicks(GetCurrentServerTime()); }
    // Synchronised and later than `targetTicks`.
    bool IsAfter(std::int64_t targetTicks) const { return isSynced && nowTicks > targetTicks; }
    // Synchronised and start <= now <= end, both ends included.
    bool IsBetween(std::int64_t startTicks, std::int64_t endTicks) const {
        return isSynced && startTicks <= nowTicks && nowTicks <= endTicks;
    }

    // Starts a new sync at once (an older one still under way is superseded).
    void ForceSync();
    // The advance-or-resync step, every frame while synchronised.
    void CheckTimeValidity();

    // The time service's reply read as an instant: {"serverTime": text} with a zone or offset in
    // the text; nothing for anything else.
    static std::optional<std::int64_t> ParseReply(std::string_view body);

    // Makes the clock synchronised at `ticks` and holds it there (tests: the time service's
    // reply, with real time standing still for the clock); AdvanceForTest moves it, and the
    // next sync's reply lets the counter move it again.
    void SetSyncedForTest(std::int64_t ticks) {
        nowTicks = ticks;
        isSynced = true;
        heldForTest = true;
    }
    // Moves a synchronised clock on (tests: real time passing).
    void AdvanceForTest(std::int64_t ticks) { nowTicks += ticks; }
    // The real-time counter in seconds (tests replace it); the runtime's unscaled clock otherwise.
    std::function<float()> counterForTest;

    bool isSynced = false;
    std::int64_t nowTicks = 0;
    float lastLocalTime = 0.0f;
    // Syncs started so far; a reply counts only for the newest.
    int syncGeneration = 0;
    // Syncs that ended, and how many of them succeeded (the log and tests).
    int syncsEnded = 0;
    int syncsSucceeded = 0;
    bool heldForTest = false;

private:
    float Counter() const;
    rt::Routine SyncServerTime(int generation);
    void FinishSync(rt::Async<std::string>& request);
};

}  // namespace game
