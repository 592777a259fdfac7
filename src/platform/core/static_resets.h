// The static state of game classes, put back to its start values in one place: the state of one
// scene on every scene reload, and all of it before each test (a test starts as a new program).
//
// A class registers each set of its static members once, after their definitions:
//
//     class MonsterManager {
//     public:
//         static inline int activeTowerLordIndex = -1;
//         static inline std::uint64_t activeTowerLordInstanceId = 0;
//     private:
//         static inline const bool staticResets_ = rt::StaticResets::keep(
//             "MonsterManager", rt::StaticSpan::Scene, activeTowerLordIndex, activeTowerLordInstanceId);
//     };
//
// keep() copies each member's value when it runs, which is the member's start value: statics of
// one class are initialised in the order they are defined, before the registration that follows
// them. A reset assigns the copies back. add() registers a function instead, for state held
// elsewhere (a function's own static).
//
// StaticSpan::Scene: state of the objects of one scene (references to them, what they set for
// each other); resetScene() resets it, and the scene calls that on every reload, once the old
// objects are gone and before the builder makes the new ones. StaticSpan::Program: state that
// lasts as long as the program (device flags, settings, what the save layer learnt at start-up
// and the refusals it derived from that); only resetAll() resets it. resetAll() resets both.
// Resets run on the main thread, in registration order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace rt {

enum class StaticSpan { Scene, Program };

class StaticResets {
public:
    // Registers `reset` under `name` (used in listings). Returns true, so the call can
    // initialise a static member.
    static bool add(std::string_view name, StaticSpan span, std::function<void()> reset);

    // Registers the members themselves: each reset assigns them the values they hold now.
    template <class... T>
    static bool keep(std::string_view name, StaticSpan span, T&... members) {
        return add(name, span, [start = std::tuple<T...>(members...), targets = std::tie(members...)]() mutable {
            targets = start;
        });
    }

    // Every reset of StaticSpan::Scene.
    static void resetScene();
    // Every reset.
    static void resetAll();

    // The names registered for `span`, in registration order.
    static std::vector<std::string> names(StaticSpan span);
};

}  // namespace rt
