// One chatter event: a list of listeners, each an owner and an operation, called in the order
// they were added with the raise's arguments.
//
// Adding appends (the same listener twice is called twice); removing takes out the last added
// occurrence of an equal listener and ignores one that is not listed. Both replace the list as
// a whole, so a raise in progress goes on with the list it started with: a listener removed
// during a raise is still called by it, one added during a raise first hears the next one.
//
// A listener that fails (throws) does not reach the raiser, which may be the player's damage
// intake or a boss's death: the failure is logged once per event and listener and the listeners
// after it are still called.
#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace game {

template <class... Args>
class NpcChatterEvent {
public:
    using Operation = void (*)(void* owner, Args... args);
    struct Listener {
        void* owner = nullptr;
        Operation op = nullptr;
        bool operator==(const Listener&) const = default;
    };

    explicit constexpr NpcChatterEvent(const char* name) : name_(name) {}

    void Add(void* owner, Operation op) {
        auto next = listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_)
                               : std::make_shared<std::vector<Listener>>();
        next->push_back({owner, op});
        listeners_ = std::move(next);
    }
    void Remove(void* owner, Operation op) {
        if (!listeners_) return;
        const Listener wanted{owner, op};
        const auto it = std::find(listeners_->rbegin(), listeners_->rend(), wanted);
        if (it == listeners_->rend()) return;
        auto next = std::make_shared<std::vector<Listener>>(*listeners_);
        next->erase(next->begin() + (std::distance(it, listeners_->rend()) - 1));
        listeners_ = next->empty() ? nullptr : std::move(next);
    }

    void Raise(Args... args) {
        if (!listeners_) return;
        const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
        for (const Listener& l : *snapshot) {
            try {
                l.op(l.owner, args...);
            } catch (const std::exception& e) {
                Report(l, e.what());
            } catch (...) {
                Report(l, "unknown failure");
            }
        }
    }

    std::size_t ListenerCount() const { return listeners_ ? listeners_->size() : 0; }
    const char* Name() const { return name_; }
    // Forgets every listener and every reported failure (a test's fresh start).
    void Clear() {
        listeners_.reset();
        reported_.clear();
    }

private:
    void Report(const Listener& l, std::string_view what) {
        if (std::find(reported_.begin(), reported_.end(), l) != reported_.end()) return;
        reported_.push_back(l);
        rt::Log::error(std::string("[NpcChatter] a listener of ") + name_ + " failed: " + std::string(what));
    }

    const char* name_;
    std::shared_ptr<const std::vector<Listener>> listeners_;
    std::vector<Listener> reported_;
};

}  // namespace game
