// A diagnostic that reports unexpected growth in the number of top-level objects of its scene
// (log lines tagged "[Tracker]", in Korean). It is not placed in the scene by the game; a
// developer adds it to look for leaks.
//
// Before its first frame it notes the count and logs it. Every checkInterval seconds of game
// time (none while the game is paused) CheckNewObjects compares the count with the last one: on
// growth it warns with both counts and the difference and reports, once per object, each
// top-level object ShouldTrack picks (errors: name, instance id, position, components, the call
// stack); a drop in the count is taken silently. Reported objects are kept by instance id, never
// by pointer: one may be destroyed later, and ids are never reused.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/core/component.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class ObjectCreationTracker : public rt::Component {
public:
    std::unordered_set<std::uint64_t> trackedObjects;  // instance ids of the objects reported
    int lastChildCount = 0;      // top-level objects at the last check
    float checkInterval = 0.5f;  // game seconds between checks
    float timer = 0.0f;          // game time since the last check

    void start() override;
    void update() override;

    void CheckNewObjects();
    // A name holding the default object name, a "Clone" without children, or nothing but the
    // transform.
    static bool ShouldTrack(const rt::GameObject& obj);
    // One error line: the object's component types, or that it holds nothing but its transform.
    static void LogComponentsOnObject(const rt::GameObject& obj);
    // Logs a floor change with the scene's total object count and every object still carrying
    // the default name.
    void OnDungeonTransition(const std::string& fromFloor, const std::string& toFloor);

    // Components of an object, its transform counted.
    static int ComponentCount(const rt::GameObject& obj);
};

}  // namespace game
