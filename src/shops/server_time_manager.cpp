#include "shops/server_time_manager.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/cloud/cloud_services.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "shops/event_check_manager.h"

namespace game {

float ServerTimeManager::Counter() const {
    return counterForTest ? counterForTest() : rt::Time::realtimeSinceStartup();
}

// The sync before the first frame (a clock already set, as tests set it, is kept).
void ServerTimeManager::start() {
    if (!isSynced) ForceSync();
}

void ServerTimeManager::update() {
    if (isSynced && !heldForTest) CheckTimeValidity();
}

void ServerTimeManager::onApplicationPause(bool paused) {
    if (!paused && isSynced && !heldForTest) CheckTimeValidity();
}

void ServerTimeManager::ForceSync() {
    const int generation = ++syncGeneration;
    startRoutine("SyncServerTime", SyncServerTime(generation));
}

void ServerTimeManager::CheckTimeValidity() {
    const float now = Counter();
    const float d = now - lastLocalTime;
    if (d < -kBackwardTolerance) {
        isSynced = false;
        ForceSync();
        return;
    }
    if (d > 0.0f) {
        nowTicks = rt::DateTime::fromUtcTicks(nowTicks).addSeconds(static_cast<double>(d)).utcTicks();
        lastLocalTime = now;
    }
}

std::optional<std::int64_t> ServerTimeManager::ParseReply(std::string_view body) {
    try {
        const rt::Json reply = rt::json::parseStrictObject(body);
        const auto field = reply.find("serverTime");
        if (field == reply.end() || !field->is_string()) return std::nullopt;
        // A text without a zone or offset is refused, as is a date that does not exist.
        const std::optional<rt::DateTime> at = rt::DateTime::parse(field->get_ref<const std::string&>());
        if (!at || at->utcTicks() <= rt::DateTime::kMinTicks) return std::nullopt;
        return at->utcTicks();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {
// The instant of a finished request, or nothing (logged): kept out of the coroutine's frame.
std::optional<std::int64_t> ReadFinished(rt::Async<std::string>& request) {
    try {
        const std::string body = request.await_resume();
        const std::optional<std::int64_t> at = ServerTimeManager::ParseReply(body);
        if (!at) rt::Log::warning("[ServerTime] the time service's reply is not a time with a zone; not synchronised");
        return at;
    } catch (const std::exception&) {
        rt::Log::warning("[ServerTime] the time service did not answer; not synchronised until the next start");
        return std::nullopt;
    }
}
}  // namespace

void ServerTimeManager::FinishSync(rt::Async<std::string>& request) {
    const std::optional<std::int64_t> at = ReadFinished(request);
    ++syncsEnded;
    if (!at) {
        isSynced = false;
        return;
    }
    nowTicks = *at;
    lastLocalTime = Counter();
    isSynced = true;
    heldForTest = false;
    ++syncsSucceeded;
    rt::Log::info("[ServerTime] synchronised with the time service: " + rt::DateTime::fromUtcTicks(nowTicks).format("O"));
    if (EventCheckManager* events = gameObject().getComponent<EventCheckManager>()) events->IsChristmasEventActive();
}

rt::Routine ServerTimeManager::SyncServerTime(int generation) {
    rt::Async<std::string> request = rt::cloud::CloudServices::Time().FetchServerTime();
    // The condition holds only a pointer into this frame: a captured owner would be copied into
    // the awaited temporary, which the compiler's coroutine code may destroy twice.
    const rt::Async<std::string>* pending = &request;
    if (!request.done()) co_await rt::WaitUntil([pending] { return pending->done(); });
    // A newer sync owns the clock: this one's reply, late, is dropped.
    if (generation != syncGeneration) co_return;
    FinishSync(request);
}

}  // namespace game
