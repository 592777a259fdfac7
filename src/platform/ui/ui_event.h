// Listener lists for widget events (button clicks, value changes, size changes).
//
//   int id = button->onClick().addListener([] { ... });
//   button->onClick().setListener([] { ... });   // replaces every listener
//   button->onClick().removeListener(id);
//   button->onClick().removeAllListeners();
//
// A listener may add or remove listeners (even clear the list) while the event runs: the running
// invocation keeps calling the listeners it started with. Copying an event copies its listeners.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& o) : list_(o.list_), nextId_(o.nextId_) {}
    UiEvent& operator=(const UiEvent& o) {
        list_ = o.list_;
        nextId_ = o.nextId_;
        return *this;
    }

    // Returns an id for removeListener.
    int addListener(Listener fn) {
        if (!fn) return 0;
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        int id = nextId_++;
        next->push_back({id, std::move(fn)});
        list_ = std::move(next);
        return id;
    }
    // Replaces every listener with this one.
    int setListener(Listener fn) {
        list_.reset();
        return addListener(std::move(fn));
    }
    void removeListener(int id) {
        if (!list_) return;
        auto next = std::make_shared<List>();
        for (auto& e : *list_)
            if (e.id != id) next->push_back(e);
        list_ = next->empty() ? nullptr : std::move(next);
    }
    void removeAllListeners() { list_.reset(); }
    std::size_t listenerCount() const { return list_ ? list_->size() : 0; }
    bool empty() const { return listenerCount() == 0; }

    void invoke(Args... args) const {
        if (!list_) return;
        std::shared_ptr<const List> running = list_;  // stays alive even if the list is replaced
        for (auto& e : *running) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_;
    int nextId_ = 1;
};

}  // namespace rt
