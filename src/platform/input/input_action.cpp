/*
 * Binds named actions to controls and reports their changes through callbacks. Paths are parsed
 * when a binding is added, overridden or restored; evaluate then reads the parsed controls from
 * the InputSystem, keeps the strongest value and moves the action between phases. An action
 * registers with the system when enabled and leaves it when disabled or destroyed. Maps own
 * actions and switch them as a group, and a rebind operation waits for one control and stores it
 * as a binding override. Callbacks may disable or destroy the action, so evaluate checks for both
 * between Started and Performed.
 */
#include "platform/input/input_action.h"
#include "platform/data/ascii.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/input/input_system.h"

namespace rt {
namespace {

// Two thresholds keep an analog control from flickering: at 0.4 a held button stays down, while
// one that is up stays up.
constexpr float kButtonPressPoint = 0.5f;
constexpr float kButtonReleasePoint = 0.375f;

// The values index the parts array in computeValue.
enum Part { kUp, kDown, kLeft, kRight };

// Gives -1 for an unknown name, which the composite builder turns into an exception.
int partIndex(std::string_view part) {
    std::string p = asciiLower(part);
    if (p == "up") return kUp;
    if (p == "down") return kDown;
    if (p == "left") return kLeft;
    if (p == "right") return kRight;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Paths

std::optional<ControlPath> ControlPath::parse(std::string_view path) {
    if (path.size() < 3 || path.front() != '<') return std::nullopt;
    std::size_t close = path.find('>');
    // The length test must come before path[close + 1] is read, as the '>' may be the last
    // character.
    if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/') return std::nullopt;
    std::string device = asciiLower(path.substr(1, close - 1));
    std::string_view control = path.substr(close + 2);
    if (control.empty()) return std::nullopt;
    ControlPath c;
    if (device == "keyboard") {
        auto k = keyFromControlName(control);
        if (!k) return std::nullopt;
        c.kind = Kind::Key;
        c.key = *k;
        return c;
    }
    if (device == "gamepad") {
        std::string name = asciiLower(control);
        // A stick or the whole d-pad is a vector control and is matched by its full name, so
        // "dpad/up" passes these tests and is found among the buttons.
        if (name == "leftstick") { c.kind = Kind::LeftStick; return c; }
        if (name == "rightstick") { c.kind = Kind::RightStick; return c; }
        if (name == "dpad") { c.kind = Kind::Dpad; return c; }
        auto b = gamepadButtonFromControlName(control);
        if (!b) return std::nullopt;
        c.kind = Kind::PadButton;
        c.button = *b;
        return c;
    }
    if (device == "mouse") {
        std::string name = asciiLower(control);
        c.kind = Kind::MouseButton;
        if (name == "leftbutton") c.mouseButton = MouseButton::Left;
        else if (name == "rightbutton") c.mouseButton = MouseButton::Right;
        else if (name == "middlebutton") c.mouseButton = MouseButton::Middle;
        else return std::nullopt;
        return c;
    }
    return std::nullopt;
}

// The match must end at a path boundary: "<Gamepad>/dpad" covers "<Gamepad>/dpad/up", but
// "<Keyboard>/s" does not cover "<Keyboard>/space". A bare "<Keyboard>" covers the whole device,
// and an empty prefix matches nothing.
bool controlPathMatches(std::string_view path, std::string_view prefix) {
    std::string p = asciiLower(path), q = asciiLower(prefix);
    if (q.empty() || p.size() < q.size() || p.compare(0, q.size(), q) != 0) return false;
    return p.size() == q.size() || p[q.size()] == '/' || q.back() == '/';
}

// ---------------------------------------------------------------------------------------------
// InputAction

InputAction::InputAction(std::string name, InputActionType type, InputSystem* system)
    : name_(std::move(name)), type_(type), system_(system ? system : InputSystem::current()) {}

// The system holds a plain pointer to a registered action, which must not outlast it.
InputAction::~InputAction() {
    if (registered_ && system_) system_->unregisterAction(this);
}

InputAction& InputAction::addBinding(std::string path) {
    InputBinding b;
    // Parsed before the path is moved away. A path that does not parse is stored all the same with
    // no control: it reads as nothing but can still be found and overridden.
    b.control = ControlPath::parse(path);
    b.path = std::move(path);
    bindings_.push_back(std::move(b));
    return *this;
}

// A composite is a header entry in bindings_ with its parts directly behind it. Add the parts
// before any other binding, because computeValue stops collecting at the first entry that is not a
// part, and later parts would be skipped.
InputAction::CompositeBuilder InputAction::addCompositeBinding(std::string composite) {
    if (asciiLower(composite) != "2dvector")
        throw std::invalid_argument("unknown composite \"" + composite + "\" (only \"2DVector\" exists)");
    InputBinding b;
    b.name = "2DVector";
    b.path = "2DVector";
    b.isComposite = true;
    bindings_.push_back(std::move(b));
    return CompositeBuilder(*this);
}

InputAction::CompositeBuilder& InputAction::CompositeBuilder::with(std::string part, std::string path) {
    if (partIndex(part) < 0)
        throw std::invalid_argument("unknown 2DVector part \"" + part + "\" (Up, Down, Left or Right)");
    InputBinding b;
    b.name = std::move(part);
    b.control = ControlPath::parse(path);
    b.path = std::move(path);
    b.isPartOfComposite = true;
    action_.bindings_.push_back(std::move(b));
    return *this;
}

// Returns the first match, so with two composites the second one's parts are not reachable by name
// here.
int InputAction::bindingIndexOfPart(std::string_view part) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].isPartOfComposite && asciiLower(bindings_[i].name) == asciiLower(part)) return static_cast<int>(i);
    return -1;
}

// Compares the original path and not the override, so a binding is still found under its old name
// after a rebind.
int InputAction::bindingIndexOfPath(std::string_view path) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (!bindings_[i].isComposite && asciiLower(bindings_[i].path) == asciiLower(path)) return static_cast<int>(i);
    return -1;
}

bool InputAction::applyBindingOverride(std::size_t index, std::string path) {
    if (index >= bindings_.size() || bindings_[index].isComposite) return false;
    // Parsing first means that a bad path leaves the binding and any earlier override as they
    // were.
    auto control = ControlPath::parse(path);
    if (!control) return false;
    bindings_[index].overridePath = std::move(path);
    bindings_[index].control = control;
    return true;
}

// Overrides each binding that has this original path and returns how many took it; the result is 0
// when the new path does not parse.
int InputAction::applyBindingOverride(std::string_view originalPath, const std::string& path) {
    int n = 0;
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (!bindings_[i].isComposite && asciiLower(bindings_[i].path) == asciiLower(originalPath) && applyBindingOverride(i, path))
            ++n;
    return n;
}

void InputAction::removeBindingOverride(std::size_t index) {
    if (index >= bindings_.size() || bindings_[index].isComposite) return;
    bindings_[index].overridePath.clear();
    // The original path was kept beside the override, so it can be parsed again to restore the
    // control.
    bindings_[index].control = ControlPath::parse(bindings_[index].path);
}

void InputAction::removeAllBindingOverrides() {
    for (std::size_t i = 0; i < bindings_.size(); ++i) removeBindingOverride(i);
}

std::unique_ptr<RebindOperation> InputAction::performInteractiveRebinding(std::size_t index) {
    return std::make_unique<RebindOperation>(*this, index);
}

// Starts from a zero state, so a control already held down counts as a fresh press at the next
// evaluate. An action of a disposed map stays off.
void InputAction::enable() {
    if (enabled_) return;
    if (map_ && map_->disposed()) return;
    // Covers an action built before there was a current system.
    if (!system_) system_ = InputSystem::current();
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    value_ = {};
    scalar_ = 0.0f;
    pressed_ = false;
    if (system_ && !registered_) {
        system_->registerAction(this);
        registered_ = true;
    }
}

void InputAction::disable() {
    if (!enabled_) return;
    // Taken before the reset below, which overwrites the phase.
    bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    if (pressed_) releasedAt_ = frameNow();
    value_ = {};
    scalar_ = 0.0f;
    pressed_ = false;
    phase_ = InputActionPhase::Waiting;
    // The state is already reset, so the callback reads zero and Waiting, and a nested disable
    // does not fire Cancelled again.
    if (inProgress) fire(InputActionPhase::Cancelled, {}, 0.0f);
    enabled_ = false;
    if (registered_ && system_) system_->unregisterAction(this);
    registered_ = false;
}

bool InputAction::wasPressedThisFrame() const {
    std::uint64_t f = frameNow();
    // Frame 0 stands for both "no system" and "never pressed"; without the test the two would
    // compare equal and read as a press.
    return f != 0 && pressedAt_ == f;
}

bool InputAction::wasReleasedThisFrame() const {
    std::uint64_t f = frameNow();
    return f != 0 && releasedAt_ == f;
}

std::uint64_t InputAction::frameNow() const { return system_ ? system_->frame() : 0; }

int InputAction::addCallback(int phase, Callback cb) {
    int id = nextCallbackId_++;
    callbacks_.push_back({id, phase, std::make_shared<Callback>(std::move(cb))});
    return id;
}

// Registers one function for all three phases under a single id, so one removeCallback drops all
// three entries. They share the function object and with it any state it captured.
int InputAction::addCallbacks(Callback cb) {
    int id = nextCallbackId_++;
    auto fn = std::make_shared<Callback>(std::move(cb));
    for (int p = 0; p < 3; ++p) callbacks_.push_back({id, p, fn});
    return id;
}

void InputAction::removeCallback(int id) {
    std::erase_if(callbacks_, [id](const Entry& e) { return e.id == id; });
}

void InputAction::clearCallbacks() { callbacks_.clear(); }

void InputAction::fire(InputActionPhase phase, Vec2 v, float s) {
    // The slots match the numbers given to addCallback: 0 Started, 1 Performed, 2 Cancelled.
    int slot = phase == InputActionPhase::Started ? 0 : phase == InputActionPhase::Performed ? 1 : 2;
    InputActionContext ctx{this, phase, v, s};
    // The shared pointers keep a function alive while it runs, even if it removes itself. One that
    // is removed during the round still gets this call.
    std::vector<std::shared_ptr<Callback>> fns;  // copied: callbacks may change the list
    for (const Entry& e : callbacks_)
        if (e.phase == slot) fns.push_back(e.fn);
    // A local copy of the token, because members cannot be read once the action is destroyed.
    std::weak_ptr<int> alive = alive_;
    for (auto& fn : fns) {
        (*fn)(ctx);
        if (alive.expired()) return;  // the action was destroyed by a callback
    }
}

// Picks the binding with the largest magnitude instead of adding them up, so a key and a stick
// pushed together do not exceed either one.
void InputAction::computeValue(Vec2& v, float& s) const {
    v = {};
    s = 0.0f;
    if (!system_) return;
    float best = 0.0f;
    auto consider = [&](Vec2 value, float magnitude) {
        // Strictly greater: on a tie the earlier binding wins, and a control at rest never
        // replaces the zero result.
        if (magnitude > best) {
            best = magnitude;
            v = value;
        }
    };
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        if (b.isComposite) {
            float parts[4] = {0, 0, 0, 0};
            std::size_t j = i + 1;
            for (; j < bindings_.size() && bindings_[j].isPartOfComposite; ++j) {
                const InputBinding& p = bindings_[j];
                if (!p.control) continue;
                int k = partIndex(p.name);
                Vec2 c = system_->readControl(*p.control);
                // A vector control bound to a part contributes its length, whatever its direction.
                float m = p.control->isVector() ? c.length() : c.x;
                // The maximum keeps two keys bound to the same part from counting double.
                if (k >= 0) parts[k] = std::max(parts[k], m);
            }
            Vec2 c{parts[kRight] - parts[kLeft], parts[kUp] - parts[kDown]};
            // Up and Right together give (1, 1), cut to about (0.71, 0.71) so that diagonals are
            // no faster. Shorter analog values are left alone.
            if (c.sqrLength() > 1.0f) c = c.normalized();
            consider(c, c.length());
            // j is the first entry after the parts; the loop's own increment moves there.
            i = j - 1;
            continue;
        }
        if (b.isPartOfComposite || !b.control) continue;
        Vec2 c = system_->readControl(*b.control);
        if (b.control->isVector()) consider(c, c.length());
        else consider({c.x, 0.0f}, std::fabs(c.x));
    }
    s = type_ == InputActionType::Vector2 ? v.length() : v.x;
    // Types other than Vector2 carry a single number, so v is rebuilt from x alone.
    if (type_ != InputActionType::Vector2) v = {s, 0.0f};
}

void InputAction::evaluate() {
    if (!enabled_) return;
    Vec2 v;
    float s;
    computeValue(v, s);
    std::weak_ptr<int> alive = alive_;
    if (type_ == InputActionType::Button) {
        float actuation = std::fabs(s);
        bool wasPressed = pressed_;
        bool nowPressed = wasPressed ? actuation >= kButtonReleasePoint : actuation >= kButtonPressPoint;
        // Stored before the early return so that the analog value stays current between press and
        // release.
        value_ = v;
        scalar_ = s;
        if (nowPressed == wasPressed) return;
        pressed_ = nowPressed;
        if (nowPressed) {
            pressedAt_ = frameNow();
            phase_ = InputActionPhase::Started;
            fire(InputActionPhase::Started, v, s);
            // The token is tested first, since enabled_ may only be read while the action exists.
            // A callback that disabled the action also stops Performed.
            if (alive.expired() || !enabled_) return;
            phase_ = InputActionPhase::Performed;
            fire(InputActionPhase::Performed, v, s);
        } else {
            releasedAt_ = frameNow();
            phase_ = InputActionPhase::Waiting;
            fire(InputActionPhase::Cancelled, {}, 0.0f);
        }
        return;
    }
    Vec2 before = value_;
    bool wasActive = before.sqrLength() > 0.0f;
    bool active = v.sqrLength() > 0.0f;
    // Value actions fire on change only: a stick held still is silent. Going from 0 to 0.5 to 0.7
    // to 0 gives Started and Performed, then Performed, then Cancelled.
    if (v == before) return;
    value_ = v;
    scalar_ = s;
    // For value actions, pressed means any value other than zero; there is no threshold as for
    // buttons.
    if (active && !pressed_) pressedAt_ = frameNow();
    if (!active && pressed_) releasedAt_ = frameNow();
    pressed_ = active;
    if (active && !wasActive) {
        phase_ = InputActionPhase::Started;
        fire(InputActionPhase::Started, v, s);
        if (alive.expired() || !enabled_) return;
        phase_ = InputActionPhase::Performed;
        fire(InputActionPhase::Performed, v, s);
    } else if (active) {
        phase_ = InputActionPhase::Performed;
        fire(InputActionPhase::Performed, v, s);
    } else {
        phase_ = InputActionPhase::Waiting;
        fire(InputActionPhase::Cancelled, {}, 0.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// InputActionMap

InputActionMap::InputActionMap(std::string name, InputSystem* system)
    : name_(std::move(name)), system_(system ? system : InputSystem::current()) {}

InputActionMap::~InputActionMap() = default;

// Each action has its own allocation, so the returned reference stays valid as the list grows.
InputAction& InputActionMap::addAction(std::string name, InputActionType type, std::string binding) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type, system_));
    InputAction& a = *actions_.back();
    // The link lets the action's own enable refuse once the map is disposed.
    a.map_ = this;
    if (!binding.empty()) a.addBinding(std::move(binding));
    return a;
}

// Names ignore case, and the first of two equal names is returned.
InputAction* InputActionMap::findAction(std::string_view name) const {
    for (const auto& a : actions_)
        if (asciiLower(a->name()) == asciiLower(name)) return a.get();
    return nullptr;
}

void InputActionMap::enable() {
    if (disposed_) return;
    for (auto& a : actions_) a->enable();
}

void InputActionMap::disable() {
    for (auto& a : actions_) a->disable();
}

// One enabled action is enough, so a partly enabled map also answers true.
bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->enabled(); });
}

void InputActionMap::dispose() {
    // Comes before the callbacks are dropped, so that actions in progress can still deliver
    // Cancelled.
    disable();
    for (auto& a : actions_) a->clearCallbacks();
    disposed_ = true;
}

// ---------------------------------------------------------------------------------------------
// RebindOperation

RebindOperation::RebindOperation(InputSystem* system) : system_(system ? system : InputSystem::current()) {}

// Keeps the action's token beside the plain pointer, so that offer can tell whether the action
// still exists.
RebindOperation::RebindOperation(InputAction& action, std::size_t bindingIndex)
    : system_(action.system_ ? action.system_ : InputSystem::current()),
      action_(&action),
      actionAlive_(action.alive_),
      bindingIndex_(bindingIndex) {}

// Takes the operation off the system's list, which holds a plain pointer to it.
RebindOperation::~RebindOperation() { stopListening(); }

RebindOperation& RebindOperation::withControlsExcluding(std::string path) {
    excluded_.push_back(std::move(path));
    return *this;
}

RebindOperation& RebindOperation::withCancelingThrough(std::string path) {
    cancelPaths_.push_back(std::move(path));
    return *this;
}

RebindOperation& RebindOperation::onComplete(std::function<void(RebindOperation&)> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

RebindOperation& RebindOperation::onCancel(std::function<void(RebindOperation&)> fn) {
    onCancel_ = std::move(fn);
    return *this;
}

// Clears the last result so the operation can run again; exclusions, cancel paths and callbacks
// are kept.
RebindOperation& RebindOperation::start() {
    if (listening_ || !system_) return *this;
    listening_ = true;
    completed_ = cancelled_ = false;
    selectedPath_.clear();
    selectedKey_.reset();
    selectedButton_.reset();
    startedAt_ = system_->frame();
    system_->registerRebind(this);
    return *this;
}

// The flag makes repeated calls harmless, as only the first one unregisters.
void RebindOperation::stopListening() {
    if (listening_ && system_) system_->unregisterRebind(this);
    listening_ = false;
}

void RebindOperation::cancel() {
    if (!listening_) return;
    // Listening ends and the flag is set before the callback, which can therefore read the outcome
    // or call start again.
    stopListening();
    cancelled_ = true;
    if (onCancel_) onCancel_(*this);
}

// Ends the wait quietly: unlike cancel, it does not call onCancel.
void RebindOperation::dispose() { stopListening(); }

void RebindOperation::offer(const std::string& path, std::optional<Key> key, std::optional<GamepadButton> button) {
    // Input from the starting frame is ignored, so the press that opened the rebind is not taken
    // as its answer: started in frame 120, it accepts from 121.
    if (!listening_ || !system_ || system_->frame() <= startedAt_) return;
    // Cancel paths are tested before exclusions, so a control on both lists cancels.
    for (const auto& c : cancelPaths_)
        if (controlPathMatches(path, c)) {
            cancel();
            return;
        }
    // An excluded control is passed over and the operation goes on listening.
    for (const auto& x : excluded_)
        if (controlPathMatches(path, x)) return;
    stopListening();
    completed_ = true;
    selectedPath_ = path;
    selectedKey_ = key;
    selectedButton_ = button;
    // An operation built without an action only records the selection. The override is applied
    // before onComplete, so the callback already sees the new binding.
    if (action_ && !actionAlive_.expired()) action_->applyBindingOverride(bindingIndex_, path);
    if (onComplete_) onComplete_(*this);
}

}  // namespace rt
