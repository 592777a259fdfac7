// Timed routines as C++20 coroutines.
//
//   rt::Routine Blink(MyComponent* self) {
//       while (true) {
//           self->toggle();
//           co_await rt::WaitForSeconds(0.5f);
//       }
//   }
//   component->startRoutine("Blink", Blink(component));
//
// A routine belongs to the component that started it. Its first step runs inside the start call.
// Game-time and physics waits stand still while the time scale is 0; real-time waits keep going.
// Deactivating or destroying the owner's object ends its routines. A routine may co_await another
// Routine: the inner one runs to its end first (it shares the outer one's name and lifetime).
// An exception out of a step (or out of a WaitUntil/WaitWhile condition) ends the whole routine,
// inner and outer frames, and switches its component off (see guarded_call.h).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace rt {

enum class WaitKind {
    None,         // runs again at once (only used for the first step)
    NextFrame,    // resumes in the next frame's update phase
    GameSeconds,  // scaled game time
    RealSeconds,  // unscaled time
    FixedStep,    // after the next physics step
    EndOfFrame,   // after the frame has been drawn
    Until,        // checked every frame until the condition is true
    Child,        // an inner routine is running
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> f) : condition(std::move(f)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> f) : condition(std::move(f)) {}
    std::function<bool()> condition;
};

class Routine;

namespace detail {
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    long long setFrame = 0;
    long long setFixedStep = 0;
    std::function<bool()> condition;
};
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct SimpleAwait {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineWait wait;
        Handle pendingChild{};
        std::exception_ptr error;  // what ended the frame, when an exception did

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        SimpleAwait await_transform(WaitForSeconds w);
        SimpleAwait await_transform(WaitForSecondsRealtime w);
        SimpleAwait await_transform(NextFrame);
        SimpleAwait await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
        SimpleAwait await_transform(WaitForFixedUpdate);
        SimpleAwait await_transform(WaitForEndOfFrame);
        SimpleAwait await_transform(WaitUntil w);
        SimpleAwait await_transform(WaitWhile w);
        SimpleAwait await_transform(Routine&& child);
        SimpleAwait await_transform(Routine& child) { return await_transform(std::move(child)); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_{};
};

// Identifies one running routine; 0 is none.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace rt
