// Asynchronous operations as C++20 coroutines whose errors reach the caller.
//
//   rt::Task<int> CountKeys(rt::cloud::KeyValueStore& store) {
//       auto items = co_await store.LoadAll();      // suspends; resumes on the main thread
//       co_return static_cast<int>(items.size());
//   }
//   rt::Task<> Save(...) {
//       int n = co_await CountKeys(store);           // an error thrown inside comes out here
//       ...
//   }
//
// A Task starts at once, in the call that creates it, and runs until its first suspension. It
// suspends only on an Async (an operation finished elsewhere: a cloud call, a question the player
// answers) or on another Task. Every resumption happens on the main thread: an Async is completed
// there (a worker thread posts its completion through MainThreadQueue), and a Task that awaited
// another resumes as soon as the inner one ends. An exception leaves the coroutine and is thrown
// again where the Task is awaited (or read with error()).
//
// Unlike Routine (routine.h), a Task belongs to no component and runs on while the scene reloads:
// code that must not outlive its owner checks an owner token after each await. A Task object that
// is dropped before its coroutine ends detaches it: the coroutine runs to its end and frees itself;
// an error left with nobody to see it is logged as a warning with its type name.
//
// A Routine waits for a Task with co_await rt::WaitUntil([&] { return task.done(); }).
// Main thread only.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace rt {

namespace detail {
// Logs an error of a detached task (type name only, never the message).
void logDetachedTaskError(std::exception_ptr error);

struct TaskPromiseBase {
    std::coroutine_handle<> continuation{};
    std::exception_ptr error;
    bool finished = false;
    bool detached = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class Promise>
struct TaskFinalAwait {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        Promise& p = h.promise();
        p.finished = true;
        if (p.continuation) return std::exchange(p.continuation, {});
        if (p.detached) {
            if (p.error) logDetachedTaskError(p.error);
            h.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

namespace detail {
// Where a Task's promise keeps what the coroutine returns: a value, or nothing for Task<void>.
template <class T>
struct TaskReturn {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};
template <>
struct TaskReturn<void> {
    void return_void() {}
};
}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskPromiseBase, detail::TaskReturn<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        detail::TaskFinalAwait<promise_type> final_suspend() noexcept { return {}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            release();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { release(); }

    bool valid() const { return static_cast<bool>(h_); }
    // The coroutine has ended (with a value or an error).
    bool done() const { return h_ && h_.promise().finished; }
    // The error it ended with, or null.
    std::exception_ptr error() const { return done() ? h_.promise().error : nullptr; }
    // Its value (nothing for Task<void>); throws its error. Only once done().
    std::add_lvalue_reference_t<T> result() {
        if (h_.promise().error) std::rethrow_exception(h_.promise().error);
        if constexpr (!std::is_void_v<T>) return *h_.promise().value;
    }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { h_.promise().continuation = awaiting; }
    T await_resume() {
        if constexpr (std::is_void_v<T>) {
            result();
        } else {
            return std::move(result());
        }
    }

private:
    explicit Task(Handle h) : h_(h) {}
    void release() {
        if (!h_) return;
        if (h_.promise().finished) {
            h_.destroy();
        } else {
            h_.promise().detached = true;
        }
        h_ = {};
    }
    Handle h_{};
};

// The state of an operation finished elsewhere. Complete it once, on the main thread: the
// awaiting coroutine (if any) resumes inside that call. Later completions are ignored.
template <class T>
class AsyncSource;

template <class T>
struct AsyncState {
    std::optional<T> value;
    std::exception_ptr error;
    bool finished = false;
    std::coroutine_handle<> waiter{};
};
template <>
struct AsyncState<void> {
    std::exception_ptr error;
    bool finished = false;
    std::coroutine_handle<> waiter{};
};

// What a Task awaits: the reading side of an AsyncSource.
template <class T = void>
class [[nodiscard]] Async {
public:
    explicit Async(std::shared_ptr<AsyncState<T>> s) : s_(std::move(s)) {}
    bool done() const { return s_->finished; }
    bool await_ready() const noexcept { return s_->finished; }
    void await_suspend(std::coroutine_handle<> h) noexcept { s_->waiter = h; }
    T await_resume() {
        if (s_->error) std::rethrow_exception(s_->error);
        if constexpr (!std::is_void_v<T>) return std::move(*s_->value);
    }

private:
    std::shared_ptr<AsyncState<T>> s_;
};

template <class T = void>
class AsyncSource {
public:
    AsyncSource() : s_(std::make_shared<AsyncState<T>>()) {}
    Async<T> async() const { return Async<T>(s_); }
    bool finished() const { return s_->finished; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    void complete(U v) {
        if (s_->finished) return;
        s_->value.emplace(std::move(v));
        finish();
    }
    template <class U = T>
        requires std::is_void_v<U>
    void complete() {
        if (s_->finished) return;
        finish();
    }
    void fail(std::exception_ptr e) {
        if (s_->finished) return;
        s_->error = std::move(e);
        finish();
    }

private:
    void finish() {
        s_->finished = true;
        if (auto w = std::exchange(s_->waiter, {})) w.resume();
    }
    std::shared_ptr<AsyncState<T>> s_;
};

}  // namespace rt
