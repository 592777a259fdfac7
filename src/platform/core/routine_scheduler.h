// Runs the timed routines of a scene. Each running routine is a stack of coroutine frames (an
// outer routine awaiting inner ones); the top frame's wait decides when the stack resumes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {

class Component;

class RoutineScheduler {
public:
    enum class Phase { Update, Fixed, EndOfFrame };

    ~RoutineScheduler();

    RoutineHandle start(Component& owner, std::string_view name, Routine routine);
    void stopByName(const Component& owner, std::string_view name);
    void stop(RoutineHandle handle);
    void stopAll(const Component& owner);
    bool running(RoutineHandle handle) const;
    bool running(const Component& owner, std::string_view name) const;
    std::size_t count() const;

    // Resumes every routine whose wait is over for this phase.
    void resume(Phase phase);
    // Ends every routine (scene teardown).
    void clear();

private:
    struct Entry {
        unsigned long long id = 0;
        Component* owner = nullptr;
        std::shared_ptr<detail::Life> ownerLife;
        std::string name;
        std::vector<Routine::Handle> stack;
        bool stopped = false;
        bool running = false;
    };

    // Runs the entry until its top frame waits on something; pops finished frames.
    void step(Entry& e);
    // Whether the entry's wait is over; a condition that throws fails the routine.
    bool ready(Entry& e, Phase phase);
    // Ends the routine for an exception and applies the failure policy to its component.
    void fail(Entry& e, const std::string& what);
    void sweep();
    static void destroyStack(std::vector<Routine::Handle>& stack);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> due_;  // the routines a pass resumes
    unsigned long long nextId_ = 1;
    int depth_ = 0;  // nesting of resume/step calls; sweeping waits until it is 0
    bool needsSweep_ = false;
};

}  // namespace rt
