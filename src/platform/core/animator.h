// State machines for sprite animation: which state an object is in, how far into it, and the
// timed calls ("animation events") its states make. Nothing here draws; the drawing side reads
// the current state and its time.
//
// A controller is defined once in code, per template, and shared by every copy:
//
//     auto ctl = std::make_shared<rt::AnimatorController>("Slime");
//     ctl->addState("IdleAni", 1.0f);                         // seconds, looping
//     ctl->addState("AttackAni", 0.6f, false)                 // plays once
//         .addEvent(0.25f, "SetAttackBox", 1)                 // calls the handler at 0.25 s
//         .addEvent(0.45f, "SetAttackBox", 0);
//     ctl->addState("DeathAni", 0.8f, false);
//     ctl->addBool("MonsterMode");
//     ctl->addTransition("IdleAni", "AttackAni").whenTrigger("Attack");
//     ctl->addTransition("AttackAni", "IdleAni").withExitTime(1.0f);   // when it has played out
//     ctl->addAnyStateTransition("DeathAni").whenTrigger("Death");
//
// and driven through the Animator component:
//
//     auto* anim = obj->addComponent<rt::Animator>();
//     anim->setController(ctl);                               // starts in the first state added
//     anim->addEventHandler("SetAttackBox", [this](const rt::AnimationEvent& e) {
//         attackBox->setActive(e.intParameter() != 0);
//     }, this);
//     anim->setTrigger("Attack");                             // taken on the next step
//     anim->play("IdleAni");                                  // jump to a state's start now
//
// The AnimatorSystem (add it to the scene) steps every active, enabled Animator after the
// frame's updates and routines, by game time or, in UnscaledTime mode, by real time.
//
// One step: first the transitions are checked (any-state transitions first, then those of the
// current state, each in the order added; the first whose conditions hold, and whose exit time
// has been reached if it has one, is taken: its triggers are consumed and the target state starts
// at 0); then the time moves on by delta x speed x state speed and the events passed over fire,
// each once per pass through the state, in time order (several in one step if it jumps over them).
// A trigger stays set until a transition consumes it or resetTrigger() clears it.
//
// Normalised time counts whole passes: 1.5 is half way through the second loop; a non-looping
// state keeps counting past 1 while it holds its last frame.
//
// Disabling the component stops it; when it is enabled again it starts over in the default
// state with the parameters at their defaults (pooled objects come back fresh), unless
// keepStateOnDisable is set.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace rt {

// The optional argument of an animation event.
using AnimationEventArg = std::variant<std::monostate, int, float, std::string>;

struct AnimationEvent {
    float time = 0.0f;      // seconds into the state
    std::string function;   // handler name, such as "SetAttackBox"
    AnimationEventArg arg;

    bool hasArg() const { return !std::holds_alternative<std::monostate>(arg); }
    int intParameter() const { return std::holds_alternative<int>(arg) ? std::get<int>(arg) : 0; }
    float floatParameter() const { return std::holds_alternative<float>(arg) ? std::get<float>(arg) : 0.0f; }
    std::string stringParameter() const {
        return std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg) : std::string();
    }
};

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

enum class AnimatorConditionMode {
    If,        // bool true / trigger set
    IfNot,     // bool false
    Greater,   // int or float
    Less,      // int or float
    Equals,    // int
    NotEqual,  // int
};

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    float speed = 1.0f;   // multiplies the animator's speed in this state
    std::vector<AnimationEvent> events;  // in time order

    // An event at `time` seconds into the state (clamped to the state's length).
    AnimatorState& addEvent(float time, std::string function, AnimationEventArg arg = {});
    AnimatorState& setSpeed(float s) {
        speed = s < 0.0f ? 0.0f : s;
        return *this;
    }
};

class AnimatorController;

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;              // normalised time of the source state
    bool canTransitionToSelf = true;            // for any-state transitions

    // Conditions; a parameter named here for the first time is declared with that type.
    AnimatorTransition& whenTrigger(std::string_view trigger);
    AnimatorTransition& whenBool(std::string_view parameter, bool value);
    AnimatorTransition& whenInt(std::string_view parameter, AnimatorConditionMode mode, int value);
    AnimatorTransition& whenFloat(std::string_view parameter, AnimatorConditionMode mode, float value);
    // Taken only once the source state's normalised time reaches `normalizedTime` (in a looping
    // state a value below 1 is reached again in every pass).
    AnimatorTransition& withExitTime(float normalizedTime = 1.0f);
    AnimatorTransition& toSelf(bool allowed) {
        canTransitionToSelf = allowed;
        return *this;
    }

private:
    friend class AnimatorController;
    AnimatorController* owner_ = nullptr;
};

// Definitions are code: a wrong name or a clash of parameter types throws
// std::invalid_argument while the controller is being built.
class AnimatorController {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool defaultBool = false;
        int defaultInt = 0;
        float defaultFloat = 0.0f;
    };

    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& name() const { return name_; }

    // States; the first one added is the default state unless setDefaultState() says otherwise.
    AnimatorState& addState(std::string name, float lengthSeconds, bool loop = true);
    void setDefaultState(std::string_view name);

    AnimatorController& addBool(std::string name, bool value = false);
    AnimatorController& addInt(std::string name, int value = 0);
    AnimatorController& addFloat(std::string name, float value = 0.0f);
    AnimatorController& addTrigger(std::string name);

    AnimatorTransition& addTransition(std::string_view from, std::string_view to);
    AnimatorTransition& addAnyStateTransition(std::string_view to);

    int stateCount() const { return static_cast<int>(states_.size()); }
    int stateIndex(std::string_view name) const;  // -1 when none
    const AnimatorState& state(int index) const { return states_[static_cast<std::size_t>(index)]; }
    int defaultState() const { return defaultState_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    int parameterCount() const { return static_cast<int>(parameters_.size()); }
    int parameterIndex(std::string_view name) const;  // -1 when none
    const Parameter& parameter(int index) const { return parameters_[static_cast<std::size_t>(index)]; }

private:
    friend struct AnimatorTransition;
    int declare(std::string_view name, AnimatorParameterType type);
    int requireState(std::string_view name) const;

    std::string name_;
    std::deque<AnimatorState> states_;  // deque: references handed out stay valid
    std::deque<AnimatorTransition> transitions_;
    std::deque<Parameter> parameters_;
    std::unordered_map<std::string, int> stateIndex_;
    std::unordered_map<std::string, int> parameterIndex_;
    int defaultState_ = -1;
};

enum class AnimatorUpdateMode {
    Normal,        // game time: stands still at time scale 0
    UnscaledTime,  // real time: panels shown while the game is paused
};

class AnimatorSystem;

class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;

    // Sets the controller and starts over in its default state with default parameters.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // --- Parameters (a name the controller does not declare is kept on its own) ---
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;  // also tells whether a trigger is set
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // --- State (layer 0) ---
    // Jumps to a state at once, at a normalised time (0: its start), even if it is the current
    // one. An unknown name is reported and changes nothing.
    void play(std::string_view stateName, float normalizedTime = 0.0f);
    bool hasState(std::string_view stateName) const;
    // Empty without a controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view stateName) const { return currentState_ >= 0 && currentStateName() == stateName; }
    float normalizedTime() const;
    // Seconds since the current state started (speed included).
    float stateTime() const { return static_cast<float>(time_); }
    float currentStateLength() const;

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void setKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // --- Events ---
    using EventHandler = std::function<void(const AnimationEvent&)>;
    // Calls fn for every event of that name. With an owner, the handler is dropped once the
    // owner is destroyed. Several handlers of one name all run, in the order added.
    int addEventHandler(std::string function, EventHandler fn, const Component* owner = nullptr);
    void removeEventHandler(int id);
    // Receives the events that no named handler takes. Without it they are reported once per name.
    void setFallbackEventHandler(EventHandler fn) { fallback_ = std::move(fn); }

    // One step of `seconds` (the AnimatorSystem calls this with the delta of the update mode).
    void advance(float seconds);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    friend class AnimatorSystem;
    struct Param {
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool b = false;
        int i = 0;
        float f = 0.0f;
    };
    struct Handler {
        int id = 0;
        std::string function;
        EventHandler fn;
        Ref<Component> owner;
        bool owned = false;
    };

    Param* findParam(std::string_view name);
    const Param* findParam(std::string_view name) const;
    Param& paramForSet(std::string_view name, AnimatorParameterType type);
    void resetToDefaults();
    void enter(int state, float normalizedTime);
    bool takeTransition();
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitTimeReached(float exitTime) const;
    void fireEvents(double from, double to);
    void dispatch(const AnimationEvent& e);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;  // by controller parameter index
    std::unordered_map<std::string, Param> extraParams_;
    int currentState_ = -1;
    double time_ = 0.0;
    std::uint64_t generation_ = 0;  // changes whenever the state is changed from outside a step
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    bool wasDisabled_ = false;
    std::vector<Handler> handlers_;
    int nextHandlerId_ = 1;
    EventHandler fallback_;
    std::vector<std::string> reportedUnhandled_;
    AnimatorSystem* system_ = nullptr;
};

// Steps every registered Animator once per frame, after update and routines.
class AnimatorSystem : public SceneSystem {
public:
    void afterUpdate(Scene& scene) override;
    void componentDestroyed(Scene& scene, Component& component) override;

    void add(Animator& animator);
    void remove(Animator& animator);
    std::size_t size() const;

private:
    std::vector<Animator*> animators_;  // null slots are compacted after each pass
    bool stepping_ = false;
    bool scanned_ = false;
};

}  // namespace rt
