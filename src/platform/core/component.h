// Components carry the game's behaviour. The scene calls them in this order:
//
//   awake()         once, when the component is added to an active object (or when its object
//                   first becomes active). Objects built together (a template, the scene) are
//                   all created before any of them is awoken.
//   onEnable()      after awake, and whenever the component or its object becomes active again.
//   start()         once, before the component's first fixedUpdate/update, after every awake of
//                   the frame in which it was created has run.
//   fixedUpdate()   once per physics step (0.02 s of game time); contact calls follow the step.
//   update()        once per frame; then routines waiting for the next frame or for time resume.
//   lateUpdate()    once per frame, after every update().
//   (drawing, then routines waiting for the end of the frame)
//   onDisable()     when the component or its object stops being active, and before onDestroy.
//   onDestroy()     when the object or component is destroyed (at the end of the frame).
//
// Contact calls (onTriggerEnter2D...) come from the physics world; application calls
// (pause, focus, quit, low memory, language changed) come from the runner.
//
// fixedUpdate, update and lateUpdate reach only classes that override them: the base (empty)
// version, the first time it runs for a component, takes that component off the hook's list for
// good. The contact calls work alike: once the base version of one has run for a component, the
// physics world skips that component for that call. So an override must not call the base
// version (it would stop the calls).
//
// An exception thrown out of any of these calls, or out of a routine's step, is logged with the
// object's path and the component's class, the component is switched off and the frame goes on
// (see guarded_call.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

// The per-frame calls, each with its own list of components in the scene.
enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t kFrameHookCount = 3;

// The contact calls.
enum class ContactCall : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Shortcuts to the owner object.
    const std::string& name() const;
    template <class T>
    T* getComponent() const;

    // Timed routines. Starting by name lets stopRoutine(name) end every running copy of it.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;
    bool isRoutineRunning(std::string_view name) const;

    // Lifecycle.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update();
    virtual void fixedUpdate();
    virtual void lateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contacts (the other collider and, for solid contacts, the contact details).
    virtual void onTriggerEnter2D(Collider2D& other);
    virtual void onTriggerStay2D(Collider2D& other);
    virtual void onTriggerExit2D(Collider2D& other);
    virtual void onCollisionEnter2D(const Collision2D& collision);
    virtual void onCollisionStay2D(const Collision2D& collision);
    virtual void onCollisionExit2D(const Collision2D& collision);
    // False once the base version of the call has run for this component (its class does not
    // define the call).
    bool definesContactCall(ContactCall call) const { return (undefinedContacts_ & contactBit(call)) == 0; }

    // Application signals.
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onLowMemory() {}
    virtual void onLanguageChanged() {}

    // Copying a live object copies those of its components that can be copied. A component that
    // supports it returns a fresh copy of its settings (not attached to any object yet).
    virtual std::unique_ptr<Component> cloneComponent() const { return nullptr; }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran more recently than onDisable
    bool destroyQueued_ = false;
    std::size_t registryIndex_ = 0;
    // The slot in each per-frame hook's list of the scene, and the hooks whose base version ran
    // (the class does not define them), one bit per FrameHook.
    std::size_t hookIndex_[kFrameHookCount] = {};
    std::uint8_t undefinedHooks_ = 0;
    void markUndefined(FrameHook hook) { undefinedHooks_ |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook)); }
    // The contact calls whose base version ran, one bit per ContactCall.
    std::uint8_t undefinedContacts_ = 0;
    static std::uint8_t contactBit(ContactCall call) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(call)); }
    void markUndefined(ContactCall call);
};

}  // namespace rt
