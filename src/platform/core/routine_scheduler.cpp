/*
 * Drives coroutines: start() wraps a routine in an entry holding a stack of frames, and step()
 * resumes the top frame until it waits. The await_transform overloads note in the frame's promise
 * what it waits for; ready() checks that note against the clocks and the phase, and resume() steps
 * the entries that are due. Stopping sets a flag, and sweep() frees the frames once depth_ is back
 * to 0, because a frame must not be destroyed while it is executing.
 */
#include "platform/core/routine_scheduler.h"

#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace rt {

namespace {
// Stamps the wait with the current frame and physics step, so ready() can tell a later one from
// the one in which the wait began.
detail::RoutineWait makeWait(WaitKind kind) {
    detail::RoutineWait w;
    w.kind = kind;
    w.setFrame = Time::frameCount();
    w.setFixedStep = Time::fixedStepCount();
    return w;
}

// Rethrowing is how the message is reached; error must not be null.
std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
}  // namespace

Routine::SimpleAwait Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = makeWait(WaitKind::GameSeconds);
    // The deadline is absolute: waiting 0.5 at game time 12.0 stores 12.5.
    wait.until = Time::timeAsDouble() + w.seconds;
    return {};
}
Routine::SimpleAwait Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = makeWait(WaitKind::RealSeconds);
    wait.until = Time::realtimeAsDouble() + w.seconds;
    return {};
}
Routine::SimpleAwait Routine::promise_type::await_transform(NextFrame) {
    wait = makeWait(WaitKind::NextFrame);
    return {};
}
Routine::SimpleAwait Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = makeWait(WaitKind::FixedStep);
    return {};
}
Routine::SimpleAwait Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = makeWait(WaitKind::EndOfFrame);
    return {};
}
Routine::SimpleAwait Routine::promise_type::await_transform(WaitUntil w) {
    wait = makeWait(WaitKind::Until);
    wait.condition = std::move(w.condition);
    return {};
}
Routine::SimpleAwait Routine::promise_type::await_transform(WaitWhile w) {
    wait = makeWait(WaitKind::Until);
    auto c = std::move(w.condition);
    // Stored as the opposite condition, so ready() needs no separate case for WaitWhile.
    wait.condition = [c = std::move(c)] { return !c(); };
    return {};
}
Routine::SimpleAwait Routine::promise_type::await_transform(Routine&& child) {
    wait = makeWait(WaitKind::Child);
    // Takes the frame away from the Routine object, whose destructor would otherwise destroy it.
    // step() moves it onto the stack.
    pendingChild = child.release();
    return {};
}

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineHandle RoutineScheduler::start(Component& owner, std::string_view name, Routine routine) {
    // An empty routine starts nothing and gives the handle with id 0.
    if (!routine.valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = &owner;
    e->ownerLife = owner.lifeToken();
    e->name = std::string(name);
    e->stack.push_back(routine.release());
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    // Copied before the first step: a routine that finishes there is freed by the sweep below, and
    // ref with it.
    RoutineHandle h{ref.id};
    ++depth_;
    step(ref);  // the first step runs inside the start call
    --depth_;
    if (depth_ == 0) sweep();
    return h;
}

void RoutineScheduler::step(Entry& e) {
    e.running = true;
    std::exception_ptr error;
    while (!e.stopped && !e.stack.empty()) {
        Routine::Handle top = e.stack.back();
        top.promise().wait = detail::RoutineWait{};
        top.resume();
        // One throwing frame stops the whole entry; the outer frames are not resumed and do not
        // see the exception.
        if ((error = std::exchange(top.promise().error, nullptr))) {
            e.stopped = true;
            break;
        }
        if (e.stopped) break;
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) break;
            // The outer frame waited on this one: it goes on at once.
            continue;
        }
        auto& p = top.promise();
        if (p.wait.kind == WaitKind::Child) {
            Routine::Handle child = std::exchange(p.pendingChild, {});
            // An empty inner routine counts as finished, so the outer frame goes on at once.
            if (!child) continue;
            e.stack.push_back(child);
            continue;  // the inner routine's first step runs at once
        }
        break;  // waiting
    }
    e.running = false;
    if (e.stopped || e.stack.empty()) {
        e.stopped = true;
        needsSweep_ = true;
    }
    if (error) fail(e, describe(error));
}

void RoutineScheduler::fail(Entry& e, const std::string& what) {
    e.stopped = true;
    needsSweep_ = true;
    const std::string call = e.name.empty() ? std::string("a routine") : "routine \"" + e.name + "\"";
    // The owner pointer may dangle once its life token is dead, so the token is checked before it
    // is used.
    if (e.ownerLife && e.ownerLife->alive) {
        componentFailed(*e.owner, call, what);
    } else {
        Log::error("[Component] " + call + " of a destroyed component threw: " + what);
    }
}

bool RoutineScheduler::ready(Entry& e, Phase phase) {
    if (e.stopped || e.running || e.stack.empty()) return false;
    if (!e.ownerLife || !e.ownerLife->alive) return false;
    const auto& w = e.stack.back().promise().wait;
    const long long frame = Time::frameCount();
    switch (w.kind) {
        case WaitKind::NextFrame:
            // A wait begun in frame 10 resumes in frame 11 at the earliest.
            return phase == Phase::Update && frame > w.setFrame;
        case WaitKind::GameSeconds:
            // The frame check makes even a wait of 0 seconds last until the next frame; the 1e-9
            // absorbs rounding in the summed clock.
            return phase == Phase::Update && frame > w.setFrame && Time::timeAsDouble() >= w.until - 1e-9;
        case WaitKind::RealSeconds:
            return phase == Phase::Update && frame > w.setFrame && Time::realtimeAsDouble() >= w.until - 1e-9;
        case WaitKind::Until:
            // There is no frame check here: a condition can end its wait in the frame it was set,
            // if an update pass is still to come.
            if (phase != Phase::Update || !w.condition) return false;
            try {
                return w.condition();
            } catch (...) {
                fail(e, describe(std::current_exception()));
                return false;
            }
        case WaitKind::FixedStep:
            return phase == Phase::Fixed && Time::fixedStepCount() > w.setFixedStep;
        case WaitKind::EndOfFrame:
            // A wait set during an end-of-frame pass still lasts until the next one, since a pass
            // picks its routines before it runs any.
            return phase == Phase::EndOfFrame;
        case WaitKind::None:
            return true;
        case WaitKind::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::resume(Phase phase) {
    ++depth_;
    // Routines started during this pass wait for their own turn; only those present now run.
    const std::size_t n = entries_.size();
    // The list is kept between frames so a frame allocates nothing; a nested pass (a routine
    // driving the scene itself) gets its own.
    std::vector<Entry*> local;
    std::vector<Entry*>& due = depth_ == 1 ? due_ : local;
    due.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // Read by index because a condition called from ready() may start a routine and make
        // entries_ reallocate; the entries themselves stay where they are.
        Entry* e = entries_[i].get();
        if (!e->ownerLife || !e->ownerLife->alive) {
            e->stopped = true;
            needsSweep_ = true;
            continue;
        }
        if (ready(*e, phase)) due.push_back(e);
    }
    for (std::size_t i = 0; i < due.size(); ++i) {
        // An earlier routine of this pass may have stopped this one.
        if (!due[i]->stopped) step(*due[i]);
    }
    --depth_;
    if (depth_ == 0) sweep();
}

void RoutineScheduler::stopByName(const Component& owner, std::string_view name) {
    for (auto& e : entries_)
        if (e->owner == &owner && !e->stopped && e->name == name) {
            e->stopped = true;
            needsSweep_ = true;
        }
    // Inside a pass or a step the sweep is left to the outermost call, so a routine can stop
    // itself while its frame is executing.
    if (depth_ == 0) sweep();
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_)
        if (e->id == handle.id) {
            e->stopped = true;
            needsSweep_ = true;
        }
    if (depth_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner && !e->stopped) {
            e->stopped = true;
            needsSweep_ = true;
        }
    if (depth_ == 0) sweep();
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    for (auto& e : entries_)
        if (e->id == handle.id) return !e->stopped && !e->stack.empty();
    return false;
}

bool RoutineScheduler::running(const Component& owner, std::string_view name) const {
    for (auto& e : entries_)
        if (e->owner == &owner && e->name == name && !e->stopped && !e->stack.empty()) return true;
    return false;
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (auto& e : entries_)
        if (!e->stopped) ++n;
    return n;
}

void RoutineScheduler::destroyStack(std::vector<Routine::Handle>& stack) {
    // Innermost first, so inner frames' clean-up runs before outer ones'.
    while (!stack.empty()) {
        Routine::Handle h = stack.back();
        stack.pop_back();
        if (h) {
            // An inner routine that was awaited just as its outer one was stopped never reached
            // the stack; it is destroyed here or it would leak.
            if (auto child = std::exchange(h.promise().pendingChild, {})) child.destroy();
            h.destroy();
        }
    }
}

void RoutineScheduler::sweep() {
    // Nothing to compact unless a routine was stopped (switching a quiet object off stops none).
    if (!needsSweep_) return;
    needsSweep_ = false;
    std::vector<std::unique_ptr<Entry>> dead;
    std::size_t w = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto& e = entries_[i];
        // An entry still inside step() is kept, and step() raises needsSweep_ again when it
        // returns.
        if (e->stopped && !e->running) {
            dead.push_back(std::move(e));
        } else {
            // Closes the gaps in order: with A, B, C and B stopped, C moves to index 1 and the
            // list is cut to 2.
            if (w != i) entries_[w] = std::move(e);
            ++w;
        }
    }
    entries_.resize(w);
    // Frames are destroyed after the list is consistent: their clean-up may start or stop routines.
    ++depth_;
    for (auto& e : dead) destroyStack(e->stack);
    --depth_;
    // Goes round again for routines that the clean-up stopped; with none, it returns at the flag
    // check.
    if (depth_ == 0) sweep();
}

void RoutineScheduler::clear() {
    for (auto& e : entries_) e->stopped = true;
    ++depth_;
    // The list is moved out first, so routines started by the clean-up land in a fresh one, which
    // the last line clears in turn. nextId_ is not reset, so old handles do not match later
    // routines.
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& e : all) destroyStack(e->stack);
    --depth_;
    if (!entries_.empty()) clear();
}

}  // namespace rt
