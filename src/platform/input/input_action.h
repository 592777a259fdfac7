// Action maps built in code: named actions bound to controls by path, with started / performed /
// cancelled callbacks, run-time binding overrides and an interactive rebind operation.
//
//   rt::InputActionMap map("Player");
//   rt::InputAction& move = map.addAction("Move_WASD", rt::InputActionType::Vector2);
//   move.addCompositeBinding("2DVector")
//       .with("Up", "<Keyboard>/w").with("Down", "<Keyboard>/s")
//       .with("Left", "<Keyboard>/a").with("Right", "<Keyboard>/d");
//   map.addAction("Stick", rt::InputActionType::Vector2, "<Gamepad>/leftStick");
//   move.addCallbacks([](const rt::InputActionContext& c) { use(c.readValue<rt::Vec2>()); });
//   map.enable();
//
// Binding paths: "<Keyboard>/<key>" with the key control names of keys.h ("w", "upArrow",
// "space", "leftShift", "numpadEnter", ...); "<Gamepad>/leftStick", "<Gamepad>/rightStick",
// "<Gamepad>/dpad" (vectors) and "<Gamepad>/<button>" with the button names of gamepad.h
// ("buttonSouth", "dpad/up", "start", "leftTrigger", ...); "<Mouse>/leftButton",
// "<Mouse>/rightButton". Device and control names ignore case. "<Gamepad>" reads every
// connected pad and takes the most actuated one.
//
// Actions are evaluated by the InputSystem after every input event and once at the end of each
// input frame, so a press and release inside one frame still gives started, performed and
// cancelled, in that order.
//   Vector2 / Axis actions: started + performed when the value leaves zero, performed on each
//   change, cancelled (value zero) when it returns to zero.
//   Button actions: started + performed when the actuation reaches 0.5, cancelled when it falls
//   below 0.375.
// A "2DVector" composite gives (right - left, up - down) from its parts, shortened to length 1
// when longer (so W+D gives (0.707, 0.707)). Sticks are read after their dead zone.
// Disabling an action that is in progress cancels it (callback with zero), so a key held while
// an action is switched off never leaves a stale value behind.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/gamepad.h"
#include "platform/input/keys.h"
#include "platform/input/pointers.h"

namespace rt {

class InputSystem;
class InputAction;
class InputActionMap;

enum class InputActionType { Vector2, Axis, Button };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Cancelled };

// A parsed binding path.
struct ControlPath {
    enum class Kind { None, Key, PadButton, LeftStick, RightStick, Dpad, MouseButton };
    Kind kind = Kind::None;
    Key key = Key::None;
    GamepadButton button = GamepadButton::South;
    MouseButton mouseButton = MouseButton::Left;

    // nullopt when the path names no control.
    static std::optional<ControlPath> parse(std::string_view path);
    bool isVector() const { return kind == Kind::LeftStick || kind == Kind::RightStick || kind == Kind::Dpad; }
};

// True when `path` is `prefix` or lies under it ("<Gamepad>/dpad/up" under "<Gamepad>/dpad"),
// ignoring case.
bool controlPathMatches(std::string_view path, std::string_view prefix);

struct InputBinding {
    std::string name;          // "2DVector" on a composite, its part ("Up") on a part, else empty
    std::string path;          // the path the binding was built with
    std::string overridePath;  // a run-time override; empty when none
    bool isComposite = false;
    bool isPartOfComposite = false;

    const std::string& effectivePath() const { return overridePath.empty() ? path : overridePath; }
    // The effective path names a control (always true for a composite head).
    bool resolved() const { return isComposite || control.has_value(); }

    std::optional<ControlPath> control;  // the parsed effective path
};

struct InputActionContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vec2 vector{};       // the value as a vector ((value, 0) for Axis and Button actions)
    float scalar = 0.0f; // the value as a number (the length for Vector2 actions)

    template <class T>
    T readValue() const {
        if constexpr (std::is_same_v<T, Vec2>) return vector;
        else {
            static_assert(std::is_same_v<T, float>, "readValue reads Vec2 or float");
            return scalar;
        }
    }
    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool cancelled() const { return phase == InputActionPhase::Cancelled; }
};

class RebindOperation;

class InputAction {
public:
    using Callback = std::function<void(const InputActionContext&)>;

    // `system` defaults to InputSystem::current() (looked up again on enable when none).
    InputAction(std::string name, InputActionType type, InputSystem* system = nullptr);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    InputActionMap* map() const { return map_; }

    // --- Bindings ---
    InputAction& addBinding(std::string path);
    class CompositeBuilder {
    public:
        // Parts of "2DVector": "Up", "Down", "Left", "Right" (any case). Throws
        // std::invalid_argument for another part name.
        CompositeBuilder& with(std::string part, std::string path);

    private:
        friend class InputAction;
        explicit CompositeBuilder(InputAction& a) : action_(a) {}
        InputAction& action_;
    };
    // Only "2DVector" exists; another name throws std::invalid_argument.
    CompositeBuilder addCompositeBinding(std::string composite);

    const std::vector<InputBinding>& bindings() const { return bindings_; }
    // Index of the first composite part with that name / binding with that original path, or -1.
    int bindingIndexOfPart(std::string_view part) const;
    int bindingIndexOfPath(std::string_view path) const;

    // Overrides: false (and no change) for a bad index, a composite head or a path that names
    // no control.
    bool applyBindingOverride(std::size_t index, std::string path);
    // Overrides every binding whose original path is `originalPath`; returns how many.
    int applyBindingOverride(std::string_view originalPath, const std::string& path);
    void removeBindingOverride(std::size_t index);
    void removeAllBindingOverrides();

    // Listens for the next key or pad button and overrides binding `index` with it.
    std::unique_ptr<RebindOperation> performInteractiveRebinding(std::size_t index);

    // --- State ---
    void enable();
    void disable();
    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return enabled_ ? phase_ : InputActionPhase::Disabled; }

    template <class T>
    T readValue() const {
        if constexpr (std::is_same_v<T, Vec2>) return enabled_ ? value_ : Vec2{};
        else {
            static_assert(std::is_same_v<T, float>, "readValue reads Vec2 or float");
            return enabled_ ? scalar_ : 0.0f;
        }
    }
    // Button actions: actuated past the press point now / this frame; other actions: value not zero.
    bool isPressed() const { return enabled_ && pressed_; }
    bool wasPressedThisFrame() const;
    bool wasReleasedThisFrame() const;

    // --- Callbacks ---
    // Each returns an id for removeCallback.
    int onStarted(Callback cb) { return addCallback(0, std::move(cb)); }
    int onPerformed(Callback cb) { return addCallback(1, std::move(cb)); }
    int onCancelled(Callback cb) { return addCallback(2, std::move(cb)); }
    // The same callback for all three phases (one id).
    int addCallbacks(Callback cb);
    void removeCallback(int id);
    void clearCallbacks();

private:
    friend class InputSystem;
    friend class InputActionMap;
    friend class RebindOperation;

    int addCallback(int phase, Callback cb);
    void evaluate();
    void fire(InputActionPhase phase, Vec2 v, float s);
    void computeValue(Vec2& v, float& s) const;
    void detachSystem() { system_ = nullptr; }
    std::uint64_t frameNow() const;

    std::string name_;
    InputActionType type_;
    InputSystem* system_ = nullptr;
    InputActionMap* map_ = nullptr;
    std::vector<InputBinding> bindings_;
    bool enabled_ = false;
    bool registered_ = false;
    InputActionPhase phase_ = InputActionPhase::Waiting;
    Vec2 value_{};
    float scalar_ = 0.0f;
    bool pressed_ = false;
    std::uint64_t pressedAt_ = 0;
    std::uint64_t releasedAt_ = 0;
    struct Entry {
        int id;
        int phase;  // 0 started, 1 performed, 2 cancelled
        std::shared_ptr<Callback> fn;
    };
    std::vector<Entry> callbacks_;
    int nextCallbackId_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class InputActionMap {
public:
    explicit InputActionMap(std::string name, InputSystem* system = nullptr);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    // Adds an action; a non-empty `binding` is added as its first binding.
    InputAction& addAction(std::string name, InputActionType type, std::string binding = {});
    InputAction* findAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    void enable();   // every action (nothing after dispose)
    void disable();
    bool enabled() const;  // some action is enabled
    // Disables every action and drops every callback; the map stays empty of behaviour.
    void dispose();
    bool disposed() const { return disposed_; }

private:
    std::string name_;
    InputSystem* system_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    bool disposed_ = false;
};

// Waits for the next key or pad button press (triggers count when pressed past their press
// point) and reports its path ("<Keyboard>/q", "<Gamepad>/buttonSouth"). Presses made in the
// input frame in which start() runs are not taken, so the press that opens a capture is never
// captured. With an action, the binding is overridden with the captured path on completion.
//
//   auto op = action.performInteractiveRebinding(2);
//   op->withControlsExcluding("<Gamepad>").withCancelingThrough("<Keyboard>/escape")
//      .onComplete([](rt::RebindOperation& o) { save(o.selectedPath()); }).start();
class RebindOperation {
public:
    explicit RebindOperation(InputSystem* system = nullptr);  // default: InputSystem::current()
    RebindOperation(InputAction& action, std::size_t bindingIndex);
    ~RebindOperation();
    RebindOperation(const RebindOperation&) = delete;
    RebindOperation& operator=(const RebindOperation&) = delete;

    // Presses on these paths (or under them: "<Gamepad>" excludes every pad button) are ignored.
    RebindOperation& withControlsExcluding(std::string path);
    // A press on this path (or under it) cancels the operation.
    RebindOperation& withCancelingThrough(std::string path);
    RebindOperation& onComplete(std::function<void(RebindOperation&)> fn);
    RebindOperation& onCancel(std::function<void(RebindOperation&)> fn);

    RebindOperation& start();
    void cancel();   // stops listening and calls onCancel (when listening)
    void dispose();  // stops listening without any callback

    bool listening() const { return listening_; }
    bool completed() const { return completed_; }
    bool cancelled() const { return cancelled_; }
    const std::string& selectedPath() const { return selectedPath_; }
    std::optional<Key> selectedKey() const { return selectedKey_; }
    std::optional<GamepadButton> selectedButton() const { return selectedButton_; }

private:
    friend class InputSystem;
    // A press; returns nothing, may complete or cancel.
    void offer(const std::string& path, std::optional<Key> key, std::optional<GamepadButton> button);
    void stopListening();
    void detachSystem() { system_ = nullptr; listening_ = false; }

    InputSystem* system_ = nullptr;
    InputAction* action_ = nullptr;
    std::weak_ptr<int> actionAlive_;
    std::size_t bindingIndex_ = 0;
    std::vector<std::string> excluded_;
    std::vector<std::string> cancelPaths_;
    std::function<void(RebindOperation&)> onComplete_;
    std::function<void(RebindOperation&)> onCancel_;
    bool listening_ = false;
    bool completed_ = false;
    bool cancelled_ = false;
    std::uint64_t startedAt_ = 0;
    std::string selectedPath_;
    std::optional<Key> selectedKey_;
    std::optional<GamepadButton> selectedButton_;
};

}  // namespace rt
