/*
 * Plays state machines for game objects: an AnimatorController holds the shared definition
 * (states, parameters, transitions), and an Animator holds one object's parameter values, current
 * state and time. Conditions refer to parameters by index, so an Animator's values are laid out in
 * the controller's order when the controller is set. Once a frame AnimatorSystem advances its
 * registered animators, and each step takes at most one transition, then moves time, then fires
 * the events passed over. Animators join the system when enabled and leave when disabled or
 * destroyed. Event handlers may change the state or the list of animators in the middle of this,
 * which the generation counter and the nulled slots allow for.
 */
#include "platform/core/animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace rt {

namespace {

// Floor for a state's length in seconds. Playback divides by the length, so addState raises zero,
// negative and non-finite lengths to this value.
constexpr float kMinLength = 1e-4f;
constexpr int kMaxPassesPerStep = 64;  // a huge step over a short loop fires at most this many passes

const char* typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Gives currentStateName something to return by reference when no state is active; a local string
// would be gone by the time the caller read it.
const std::string& emptyString() {
    static const std::string s;
    return s;
}

}  // namespace

// ---------------------------------------------------------------- definitions

AnimatorState& AnimatorState::addEvent(float time, std::string function, AnimationEventArg arg) {
    AnimationEvent e;
    // A non-finite time becomes 0 before the clamp, because clamp passes NaN through and NaN would
    // break the sorted order the insertion below relies on.
    e.time = std::clamp(std::isfinite(time) ? time : 0.0f, 0.0f, length);
    e.function = std::move(function);
    e.arg = std::move(arg);
    // upper_bound places the new event after those with an equal time, so events at the same
    // moment fire in the order they were added.
    auto pos = std::upper_bound(events.begin(), events.end(), e.time,
                                [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(pos, std::move(e));
    return *this;
}

// Declares the parameter if the controller doesn't have it yet, as the other when... methods do,
// and throws if the name is already in use with another type. The owner_ used here is set by
// addTransition and addAnyStateTransition.
AnimatorTransition& AnimatorTransition::whenTrigger(std::string_view trigger) {
    conditions.push_back({owner_->declare(trigger, AnimatorParameterType::Trigger), AnimatorConditionMode::If, 0.0f});
    return *this;
}

// The wanted value is kept in the mode and the threshold stays unused: value false gives IfNot,
// which holds while the parameter is false.
AnimatorTransition& AnimatorTransition::whenBool(std::string_view parameter, bool value) {
    conditions.push_back({owner_->declare(parameter, AnimatorParameterType::Bool),
                          value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, 0.0f});
    return *this;
}

// If and IfNot are refused because an int has no truth value here. The threshold is stored as a
// float, the field all condition types share, and conditionsHold casts it back to int.
AnimatorTransition& AnimatorTransition::whenInt(std::string_view parameter, AnimatorConditionMode mode, int value) {
    if (mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot)
        throw std::invalid_argument("int condition on \"" + std::string(parameter) + "\" needs a comparison");
    conditions.push_back({owner_->declare(parameter, AnimatorParameterType::Int), mode, static_cast<float>(value)});
    return *this;
}

// Equality modes are refused as well, which lets conditionsHold treat every float mode other than
// Greater as Less.
AnimatorTransition& AnimatorTransition::whenFloat(std::string_view parameter, AnimatorConditionMode mode, float value) {
    if (mode != AnimatorConditionMode::Greater && mode != AnimatorConditionMode::Less)
        throw std::invalid_argument("float condition on \"" + std::string(parameter) + "\" must be Greater or Less");
    conditions.push_back({owner_->declare(parameter, AnimatorParameterType::Float), mode, value});
    return *this;
}

// Counted in lengths of the source state: 0.5 is halfway, 2 is after two full passes. Negative or
// non-finite input becomes 0, which is reached at once, yet the exit time still counts as set, so
// a transition without conditions may fire.
AnimatorTransition& AnimatorTransition::withExitTime(float normalizedTime) {
    exitTime = std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0f;
    return *this;
}

AnimatorState& AnimatorController::addState(std::string name, float lengthSeconds, bool loop) {
    if (stateIndex_.count(name)) throw std::invalid_argument("state \"" + name + "\" defined twice in " + name_);
    AnimatorState s;
    s.name = std::move(name);
    s.length = std::isfinite(lengthSeconds) && lengthSeconds > kMinLength ? lengthSeconds : kMinLength;
    s.loop = loop;
    // The index is the position the state is about to take, so this must come before the
    // push_back, and before s.name is moved away with it.
    stateIndex_[s.name] = static_cast<int>(states_.size());
    states_.push_back(std::move(s));
    // The first state added becomes the default until setDefaultState picks another.
    if (defaultState_ < 0) defaultState_ = 0;
    return states_.back();
}

// The throwing form of stateIndex, for building a controller, where an unknown name is an error.
// Playback uses stateIndex and handles -1 itself.
int AnimatorController::requireState(std::string_view name) const {
    int i = stateIndex(name);
    if (i < 0) throw std::invalid_argument("no state \"" + std::string(name) + "\" in " + name_);
    return i;
}

void AnimatorController::setDefaultState(std::string_view name) { defaultState_ = requireState(name); }

int AnimatorController::stateIndex(std::string_view name) const {
    auto it = stateIndex_.find(std::string(name));
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    auto it = parameterIndex_.find(std::string(name));
    return it == parameterIndex_.end() ? -1 : it->second;
}

// Finds or adds a parameter and returns its index. Declaring the same name again with the same
// type gives the existing index, so conditions and the add... methods may come in either order.
// Indices stay valid because parameters are only appended.
int AnimatorController::declare(std::string_view name, AnimatorParameterType type) {
    int i = parameterIndex(name);
    if (i >= 0) {
        if (parameters_[static_cast<std::size_t>(i)].type != type)
            throw std::invalid_argument("parameter \"" + std::string(name) + "\" is a " +
                                        typeName(parameters_[static_cast<std::size_t>(i)].type) + ", not a " +
                                        typeName(type));
        return i;
    }
    Parameter p;
    p.name = std::string(name);
    p.type = type;
    parameterIndex_[p.name] = static_cast<int>(parameters_.size());
    parameters_.push_back(std::move(p));
    return static_cast<int>(parameters_.size()) - 1;
}

// If a condition has already declared the parameter, this only sets its default; the index in that
// condition still fits.
AnimatorController& AnimatorController::addBool(std::string name, bool value) {
    parameters_[static_cast<std::size_t>(declare(name, AnimatorParameterType::Bool))].defaultBool = value;
    return *this;
}
AnimatorController& AnimatorController::addInt(std::string name, int value) {
    parameters_[static_cast<std::size_t>(declare(name, AnimatorParameterType::Int))].defaultInt = value;
    return *this;
}
AnimatorController& AnimatorController::addFloat(std::string name, float value) {
    parameters_[static_cast<std::size_t>(declare(name, AnimatorParameterType::Float))].defaultFloat = value;
    return *this;
}
AnimatorController& AnimatorController::addTrigger(std::string name) {
    declare(name, AnimatorParameterType::Trigger);
    return *this;
}

// Both states must have been added before, or requireState throws. The order of adding is the
// priority: takeTransition uses the first one that qualifies.
AnimatorTransition& AnimatorController::addTransition(std::string_view from, std::string_view to) {
    AnimatorTransition t;
    t.from = requireState(from);
    t.to = requireState(to);
    t.owner_ = this;
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::addAnyStateTransition(std::string_view to) {
    AnimatorTransition t;
    t.from = AnimatorTransition::kAnyState;
    t.to = requireState(to);
    t.owner_ = this;
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

// ---------------------------------------------------------------- Animator

Animator::~Animator() = default;

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    resetToDefaults();
}

// Rebuilds params_ so that entry i belongs to the controller's parameter i, which conditionsHold
// and findParam depend on. Values set under names the controller doesn't know are dropped too.
void Animator::resetToDefaults() {
    params_.clear();
    extraParams_.clear();
    currentState_ = -1;
    time_ = 0.0;
    // Raised even when there is no controller, so that a running fireEvents stops when a handler
    // takes the controller away.
    ++generation_;
    if (!controller_) return;
    params_.resize(static_cast<std::size_t>(controller_->parameterCount()));
    for (int i = 0; i < controller_->parameterCount(); ++i) {
        const auto& def = controller_->parameter(i);
        Param& p = params_[static_cast<std::size_t>(i)];
        p.type = def.type;
        p.b = def.type == AnimatorParameterType::Bool && def.defaultBool;
        p.i = def.defaultInt;
        p.f = def.defaultFloat;
    }
    if (controller_->defaultState() >= 0) enter(controller_->defaultState(), 0.0f);
}

// Looks in the controller's parameters first, then among the extra ones set by name. Returns null
// for an unknown name, which the getters turn into false or 0.
Animator::Param* Animator::findParam(std::string_view name) {
    if (controller_) {
        int i = controller_->parameterIndex(name);
        if (i >= 0) return &params_[static_cast<std::size_t>(i)];
    }
    auto it = extraParams_.find(std::string(name));
    return it == extraParams_.end() ? nullptr : &it->second;
}

const Animator::Param* Animator::findParam(std::string_view name) const {
    return const_cast<Animator*>(this)->findParam(name);
}

// A name the controller doesn't declare gets an entry in extraParams_ rather than an error. Such a
// value can be read back, but no transition sees it, as conditions index params_ only. The type
// applies only to a new entry.
Animator::Param& Animator::paramForSet(std::string_view name, AnimatorParameterType type) {
    if (Param* p = findParam(name)) return *p;
    Param& p = extraParams_[std::string(name)];
    p.type = type;
    return p;
}

void Animator::setBool(std::string_view name, bool value) { paramForSet(name, AnimatorParameterType::Bool).b = value; }
bool Animator::getBool(std::string_view name) const {
    const Param* p = findParam(name);
    return p && p->b;
}
void Animator::setInteger(std::string_view name, int value) { paramForSet(name, AnimatorParameterType::Int).i = value; }
int Animator::getInteger(std::string_view name) const {
    const Param* p = findParam(name);
    return p ? p->i : 0;
}
void Animator::setFloat(std::string_view name, float value) { paramForSet(name, AnimatorParameterType::Float).f = value; }
float Animator::getFloat(std::string_view name) const {
    const Param* p = findParam(name);
    return p ? p->f : 0.0f;
}
// A trigger is a bool that stays set until a transition that tests it fires or resetTrigger clears
// it, so it may wait over many frames.
void Animator::setTrigger(std::string_view name) { paramForSet(name, AnimatorParameterType::Trigger).b = true; }
void Animator::resetTrigger(std::string_view name) {
    if (Param* p = findParam(name)) p->b = false;
}

// Every change of state goes through here. The start is given in lengths: 0.5 in a 2 second state
// starts at 1 second. The generation goes up even when the same state is entered again, so
// fireEvents can tell a restart from playing on.
void Animator::enter(int state, float normalizedTime) {
    currentState_ = state;
    const float n = std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0f;
    time_ = static_cast<double>(n) * controller_->state(state).length;
    ++generation_;
}

// Switches at once, without looking at transitions or conditions. An unknown name is logged and
// the current state plays on.
void Animator::play(std::string_view stateName, float normalizedTime) {
    const int i = controller_ ? controller_->stateIndex(stateName) : -1;
    if (i < 0) {
        Log::warning("[Animator] \"" + (controller_ ? controller_->name() : std::string("(no controller)")) +
                     "\" has no state \"" + std::string(stateName) + "\"");
        return;
    }
    enter(i, normalizedTime);
}

bool Animator::hasState(std::string_view stateName) const {
    return controller_ && controller_->stateIndex(stateName) >= 0;
}

const std::string& Animator::currentStateName() const {
    if (!controller_ || currentState_ < 0) return emptyString();
    return controller_->state(currentState_).name;
}

// Not wrapped for loops: 5 seconds into a 2 second state gives 2.5, the whole part being the
// passes completed.
float Animator::normalizedTime() const {
    if (!controller_ || currentState_ < 0) return 0.0f;
    return static_cast<float>(time_ / controller_->state(currentState_).length);
}

float Animator::currentStateLength() const {
    if (!controller_ || currentState_ < 0) return 0.0f;
    return controller_->state(currentState_).length;
}

bool Animator::exitTimeReached(float exitTime) const {
    const double n = time_ / controller_->state(currentState_).length;
    // In a looping state an exit time below 1 is tested against the current pass. With length 2,
    // time 5.6 and exit time 0.75, n is 2.8, its fraction 0.8, and the exit time is reached.
    if (controller_->state(currentState_).loop && exitTime < 1.0f) return n - std::floor(n) >= exitTime;
    // Otherwise total progress counts, so 2 in a loop means two full passes. The small tolerance
    // absorbs rounding when time lands just short of the mark.
    return n >= exitTime - 1e-6;
}

// All conditions must hold; an empty list holds, leaving the decision to the exit time.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Param& p = params_[static_cast<std::size_t>(c.parameter)];
        bool ok = false;
        switch (p.type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                ok = c.mode == AnimatorConditionMode::IfNot ? !p.b : p.b;
                break;
            case AnimatorParameterType::Int: {
                const int v = static_cast<int>(c.threshold);
                ok = c.mode == AnimatorConditionMode::Greater   ? p.i > v
                     : c.mode == AnimatorConditionMode::Less    ? p.i < v
                     : c.mode == AnimatorConditionMode::Equals  ? p.i == v
                                                                : p.i != v;
                break;
            }
            case AnimatorParameterType::Float:
                ok = c.mode == AnimatorConditionMode::Greater ? p.f > c.threshold : p.f < c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first transition that qualifies. Pass 0 looks at the any-state transitions and pass 1
// at those leaving the current state, so an any-state one wins even when it was added later.
bool Animator::takeTransition() {
    const auto& all = controller_->transitions();
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : all) {
            const bool any = t.from == AnimatorTransition::kAnyState;
            if (pass == 0 ? !any : t.from != currentState_) continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // target on every step.
            if (any && t.to == currentState_ && !t.canTransitionToSelf) continue;
            if (t.conditions.empty() && !t.exitTime) continue;  // would fire every step
            if (t.exitTime && !exitTimeReached(*t.exitTime)) continue;
            if (!conditionsHold(t)) continue;
            // Only the triggers of the transition taken are used up; those tested by transitions
            // that were passed over stay set.
            for (const AnimatorCondition& c : t.conditions) {
                Param& p = params_[static_cast<std::size_t>(c.parameter)];
                if (p.type == AnimatorParameterType::Trigger) p.b = false;
            }
            enter(t.to, 0.0f);
            return true;
        }
    }
    return false;
}

void Animator::advance(float seconds) {
    if (!controller_ || currentState_ < 0) return;
    // Comes before the rate check, so a paused or zero-speed animator still reacts to its
    // parameters. The whole step then counts towards the state just entered.
    takeTransition();
    const AnimatorState& st = controller_->state(currentState_);
    const double rate = static_cast<double>(speed_) * st.speed;
    // Written as negated comparisons so that NaN also ends the step here. Time never runs
    // backwards.
    if (!(seconds > 0.0f) || !(rate > 0.0)) return;
    const double from = time_;
    // time_ moves before events fire, so when a handler calls play, the start time it sets isn't
    // overwritten afterwards.
    time_ += seconds * rate;
    if (!st.events.empty()) fireEvents(from, time_);
}

// Fires the events of the current state whose time lies in [from, to), per pass; an event at the
// very end of a pass fires when the step reaches that end.
void Animator::fireEvents(double from, double to) {
    auto keepAlive = controller_;  // a handler may replace the controller
    const AnimatorState& st = keepAlive->state(currentState_);
    const std::uint64_t gen = generation_;
    const double len = st.length;
    const auto stillHere = [&] { return generation_ == gen && isActiveAndEnabled(); };

    // Example: a looping state of length 1 stepping from 0.9 to 2.1 covers passes 0 to 2, with the
    // windows [0.9, 1), [0, 1) and [0, 0.1). Events at the very end of passes 0 and 1 fire as
    // well.
    const long long firstPass = static_cast<long long>(std::floor(from / len));
    long long lastPass = st.loop ? static_cast<long long>(std::floor(to / len)) : 0;
    // A state that doesn't loop keeps counting time past its end, so without this return its end
    // event could come up again in later steps.
    if (!st.loop && from >= len) return;
    // Passes beyond the limit are dropped, not postponed: time_ has already moved past them.
    if (lastPass - firstPass >= kMaxPassesPerStep) lastPass = firstPass + kMaxPassesPerStep - 1;

    for (long long p = st.loop ? firstPass : 0; p <= lastPass; ++p) {
        const double base = static_cast<double>(p) * len;
        const double lo = std::max(from - base, 0.0);
        const double hi = std::min(to - base, len);
        const bool reachesEnd = to - base >= len && from - base < len;
        for (const AnimationEvent& e : st.events) {
            const double t = e.time;
            const bool inside = (t >= lo && t < hi) || (reachesEnd && t == len);
            if (!inside) continue;
            dispatch(e);
            // Once a handler has changed state or disabled the animator, the remaining events
            // belong to a playback that has ended.
            if (!stillHere()) return;
        }
    }
}

void Animator::dispatch(const AnimationEvent& e) {
    // Handlers run in the order added; they may add or remove handlers while this runs.
    std::vector<EventHandler> calls;
    // Handlers registered with an owner go away here once that owner is gone; those without one
    // stay until removeEventHandler.
    std::erase_if(handlers_, [](const Handler& h) { return h.owned && !h.owner; });
    for (const Handler& h : handlers_)
        if (h.function == e.function) calls.push_back(h.fn);
    if (calls.empty()) {
        if (fallback_) {
            // Called through a copy, so the fallback may replace itself while it runs.
            auto fb = fallback_;
            fb(e);
        } else if (std::find(reportedUnhandled_.begin(), reportedUnhandled_.end(), e.function) ==
                   reportedUnhandled_.end()) {
            // Remembered by function name, so a looping state warns once per animator instead of
            // on every pass.
            reportedUnhandled_.push_back(e.function);
            Log::warning("[Animator] event \"" + e.function + "\" on \"" + gameObject().name() + "\" has no handler");
        }
        return;
    }
    for (auto& fn : calls) fn(e);
}

// Returns the id that removeEventHandler takes. Passing an owner ties the handler's life to that
// component.
int Animator::addEventHandler(std::string function, EventHandler fn, const Component* owner) {
    Handler h;
    h.id = nextHandlerId_++;
    h.function = std::move(function);
    h.fn = std::move(fn);
    h.owned = owner != nullptr;
    if (owner) h.owner = Ref<Component>(const_cast<Component*>(owner));
    handlers_.push_back(std::move(h));
    return handlers_.back().id;
}

void Animator::removeEventHandler(int id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void Animator::awake() {
    // Covers a controller that is set but has no state entered yet; a state already playing is
    // left alone.
    if (controller_ && currentState_ < 0) resetToDefaults();
}

void Animator::onEnable() {
    // Only enabling again after a disable resets, so a state chosen before the first enable
    // survives.
    if (wasDisabled_ && !keepStateOnDisable_) resetToDefaults();
    wasDisabled_ = false;
    if (AnimatorSystem* sys = scene().system<AnimatorSystem>()) {
        sys->add(*this);
    } else {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::warning("[Animator] the scene has no AnimatorSystem yet; animators stand still until one is added");
        }
    }
}

void Animator::onDisable() {
    wasDisabled_ = true;
    if (system_) system_->remove(*this);
}

// The copy shares the controller but starts in its default state with default parameters. Current
// values and event handlers aren't carried over.
std::unique_ptr<Component> Animator::cloneComponent() const {
    auto c = std::make_unique<Animator>();
    c->speed_ = speed_;
    c->updateMode_ = updateMode_;
    c->keepStateOnDisable_ = keepStateOnDisable_;
    c->setController(controller_);
    return c;
}

// ---------------------------------------------------------------- AnimatorSystem

void AnimatorSystem::add(Animator& a) {
    if (a.system_ == this) return;
    if (a.system_) a.system_->remove(a);
    a.system_ = this;
    animators_.push_back(&a);
}

// During a step the slot is only set to null, since erasing would shift later animators under the
// loop's index and one would be skipped. afterUpdate clears the nulls at the end.
void AnimatorSystem::remove(Animator& a) {
    if (a.system_ != this) return;
    a.system_ = nullptr;
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it == animators_.end()) return;
    if (stepping_) {
        *it = nullptr;
    } else {
        animators_.erase(it);
    }
}

std::size_t AnimatorSystem::size() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

// The list holds raw pointers, so a destroyed animator must leave it before the next step reads
// them.
void AnimatorSystem::componentDestroyed(Scene&, Component& component) {
    if (auto* a = dynamic_cast<Animator*>(&component)) remove(*a);
}

void AnimatorSystem::afterUpdate(Scene& scene) {
    if (!scanned_) {
        // Animators enabled before this system was added register now.
        scanned_ = true;
        for (Animator* a : scene.findObjectsOfType<Animator>())
            if (a->isActiveAndEnabled() && !a->system_) add(*a);
    }
    stepping_ = true;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    const std::size_t n = animators_.size();  // animators added during the pass wait for the next frame
    // Goes by index because a handler may enable another animator, and the push_back in add can
    // move the list's storage.
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        a->advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    stepping_ = false;
    std::erase(animators_, nullptr);
}

}  // namespace rt
