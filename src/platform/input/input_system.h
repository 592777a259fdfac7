// The input system: owns the devices, turns platform events into InputEvents, updates the
// per-frame device states, runs the action maps, plays input scripts and reports pointer
// changes to whoever draws the UI.
//
// One input frame per game frame: as a SceneSystem it runs first in the beginFrame phase, so
// "pressed this frame" is true for exactly the frame in which the press arrived.
//
//   scene.addSystem<rt::InputSystem>();                 // desktop, keyboard and mouse present
//   auto* input = scene.system<rt::InputSystem>();
//   input->startSdl();                                  // app: pump SDL events every frame
//   input->setUnhandledSdlEventHandler(onWindowEvent);  // quit, window, wheel, ... events
//   if (auto* kb = input->keyboard(); kb && kb->wasPressedThisFrame(rt::Key::Space)) jump();
//   if (auto* pad = input->gamepad()) move(pad->leftStick());
//
// Every event source goes through one path: SDL events (pumped by update() or handed over with
// feedSdlEvent), injected events (queueEvent) and script events are queued as InputEvents and
// processed in order at the next update().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_action.h"
#include "platform/input/input_event.h"
#include "platform/input/input_script.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointers.h"

union SDL_Event;

namespace rt {

class SdlInputBackend;

// What the game runs on (a setting the app makes at start).
enum class PlatformKind { Desktop, Handheld, Mobile };

class InputSystem : public SceneSystem {
public:
    struct Config {
        PlatformKind platform = PlatformKind::Desktop;
        bool keyboard = true;     // a keyboard is attached at start
        bool mouse = true;        // a mouse is attached at start
        bool touchscreen = false; // a touch screen is present at start
    };

    InputSystem();
    explicit InputSystem(Config config);
    ~InputSystem() override;

    // The input system made last, while it lives (action maps use it by default).
    static InputSystem* current() { return s_current; }

    // --- Frame ---
    int order() const override { return -1000; }
    void beginFrame(Scene&) override { update(); }
    // One input frame: pumps SDL (when started), plays due script lines, processes queued events.
    void update();
    // Input frames so far (the stamp of "this frame").
    std::uint64_t frame() const { return frame_; }

    // --- Event sources ---
    // Starts the SDL backend: game controller and event subsystems; from now on update() pumps
    // SDL events. Returns false (with a reason in *error) when SDL refuses.
    bool startSdl(std::string* error = nullptr);
    void stopSdl();
    bool sdlActive() const { return sdlPumping_; }
    // Pumped SDL events that are not input (quit, window, text, wheel, ...) go here.
    void setUnhandledSdlEventHandler(std::function<void(const SDL_Event&)> fn) { unhandledSdl_ = std::move(fn); }
    // Hands over one SDL event (for an app that pumps SDL itself). Returns true when it was an
    // input event (it is then processed at the next update()).
    bool feedSdlEvent(const SDL_Event& e);
    // Size of the screen in pixels; SDL touch positions (0..1) are scaled by it.
    void setScreenSize(int width, int height);
    Vec2 screenSize() const { return screenSize_; }
    // Queues an event for the next update().
    void queueEvent(InputEvent e) { queue_.push_back(std::move(e)); }

    // --- Scripts ---
    // Plays a script by Time::frameCount(); connects the scripted pad when the script uses one.
    void playScript(InputScript script);
    void stopScript();
    bool scriptPlaying() const { return script_ != nullptr; }
    bool scriptFinished() const;
    // Turns a script's @PATH position into screen pixels (origin top left) when its event plays;
    // nullopt when no active object of that path is there. Without a resolver such events are
    // skipped like missing objects.
    using ScriptTargetResolver = std::function<std::optional<Vec2>(const std::string& path)>;
    void setScriptTargetResolver(ScriptTargetResolver fn) { scriptTargetResolver_ = std::move(fn); }
    // Script events skipped because their object was missing or inactive (each logged once).
    int scriptTargetMisses() const { return scriptTargetMisses_; }

    // --- Devices ---
    // The keyboard when one is attached, else nullptr.
    Keyboard* keyboard() { return keyboard_->added() ? keyboard_.get() : nullptr; }
    // The keyboard device itself, attached or not.
    Keyboard& keyboardDevice() { return *keyboard_; }
    // Connected pads in system (connection) order.
    const std::vector<Gamepad*>& gamepads() const { return pads_; }
    // The pad used last (or connected last), or nullptr.
    Gamepad* gamepad() const { return currentPad_; }
    Gamepad* gamepadById(int id) const;
    Mouse* mouse() { return mouse_->added() ? mouse_.get() : nullptr; }
    Touchscreen* touchscreen() { return touch_->added() ? touch_.get() : nullptr; }

    bool keyboardPresent() const { return keyboard_->added(); }
    bool gamepadPresent() const { return !pads_.empty(); }
    bool touchPresent() const { return touch_->added(); }

    PlatformKind platformKind() const { return platform_; }
    void setPlatformKind(PlatformKind k) { platform_ = k; }
    bool isMobile() const { return platform_ == PlatformKind::Mobile; }
    bool isHandheld() const { return platform_ == PlatformKind::Handheld; }
    bool isDesktop() const { return platform_ == PlatformKind::Desktop; }

    // A hardware-keyboard probe of the platform (on phones, a native call). Its answer, or
    // nullopt when there is no probe or it fails (callers then fall back to keyboardPresent()).
    void setHardwareKeyboardProbe(std::function<std::optional<bool>()> probe) { kbProbe_ = std::move(probe); }
    std::optional<bool> probeHardwareKeyboard() const;

    // Device added / removed / reconnected. Returns an id for removeDeviceListener.
    using DeviceListener = std::function<void(InputDevice&, DeviceChange)>;
    int addDeviceListener(DeviceListener fn);
    void removeDeviceListener(int id);

    // Dead zone of every pad's sticks (now and for pads connected later).
    void setStickDeadZone(float inner, float outer);

    // --- Pointers ---
    // This frame's pointer changes, in order (touches and the mouse as pointer -1).
    const std::vector<PointerChange>& pointerChanges() const { return pointerChanges_; }
    // Called for each pointer change as it happens during update().
    using PointerListener = std::function<void(const PointerChange&)>;
    int addPointerListener(PointerListener fn);
    void removePointerListener(int id);

    // --- Cursor ---
    void setCursorVisible(bool visible);
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorLock(CursorLockMode mode);
    CursorLockMode cursorLock() const { return cursorLock_; }

    // --- Vibration ---
    // Gate flag (the player's vibration setting); on by default.
    void setVibrationEnabled(bool on) { vibrationEnabled_ = on; }
    bool vibrationEnabled() const { return vibrationEnabled_; }
    // The device vibration of phones and handhelds (the app installs it).
    void setVibrationHandler(std::function<void()> fn) { vibrationHandler_ = std::move(fn); }
    // Asks for a short vibration. Returns true when it was passed to the device: never while
    // the gate is off, and never on desktop (where the request is only logged at debug level).
    bool vibrate();
    // Vibrations asked for while the gate was open, on every platform (on the desktop each is a
    // no-op that is only counted), and those handed to the device.
    int vibrationRequestCount() const { return vibrationRequests_; }
    int deviceVibrationCount() const { return deviceVibrations_; }

    // Debug-level messages of the input layer (the app connects its log; default: dropped).
    void setDebugLog(std::function<void(std::string_view)> fn) { debugLog_ = std::move(fn); }

    // --- Controls by path ---
    // The current value of a control: vectors for sticks and the d-pad, (value, 0) for buttons;
    // "<Gamepad>" controls take the most actuated connected pad.
    Vec2 readControl(const ControlPath& control) const;

private:
    friend class InputAction;
    friend class RebindOperation;

    void process(const InputEvent& e);
    void processDevice(const InputEvent& e);
    void processPad(const InputEvent& e);
    void processTouch(const InputEvent& e);
    void processMouse(const InputEvent& e);
    void beginInputFrame();
    void playDueScriptEvents();
    void notifyDevice(InputDevice& d, DeviceChange c);
    void pointerChanged(const PointerChange& c);
    void offerPress(const std::string& path, std::optional<Key> key, std::optional<GamepadButton> button);
    void evaluateActions();
    void compact();
    void debug(std::string_view msg) const;
    void applyCursor();
    Gamepad* connectPad(int id, const GamepadInfo& info, bool& reconnected);

    void registerAction(InputAction* a);
    void unregisterAction(InputAction* a);
    void registerRebind(RebindOperation* op);
    void unregisterRebind(RebindOperation* op);

    static inline InputSystem* s_current = nullptr;

    std::uint64_t frame_ = 0;
    PlatformKind platform_ = PlatformKind::Desktop;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Mouse> mouse_;
    std::unique_ptr<Touchscreen> touch_;
    std::vector<std::unique_ptr<Gamepad>> allPads_;  // every pad ever seen (pointers stay valid)
    std::vector<Gamepad*> pads_;                     // connected, in order
    Gamepad* currentPad_ = nullptr;
    float deadInner_ = 0.125f;
    float deadOuter_ = 0.925f;

    std::vector<InputEvent> queue_;
    std::vector<PointerChange> pointerChanges_;
    Vec2 screenSize_{1280.0f, 720.0f};

    std::vector<std::pair<int, std::shared_ptr<DeviceListener>>> deviceListeners_;
    std::vector<std::pair<int, std::shared_ptr<PointerListener>>> pointerListeners_;
    int nextListenerId_ = 1;

    std::vector<InputAction*> actions_;
    std::vector<RebindOperation*> rebinds_;
    int iterating_ = 0;

    std::unique_ptr<InputScript> script_;
    std::size_t scriptPos_ = 0;
    ScriptTargetResolver scriptTargetResolver_;
    int scriptTargetMisses_ = 0;

    std::unique_ptr<SdlInputBackend> sdl_;
    bool sdlPumping_ = false;
    bool layoutLoaded_ = false;
    std::function<void(const SDL_Event&)> unhandledSdl_;

    std::function<std::optional<bool>()> kbProbe_;
    bool cursorVisible_ = true;
    CursorLockMode cursorLock_ = CursorLockMode::None;
    bool vibrationEnabled_ = true;
    std::function<void()> vibrationHandler_;
    int vibrationRequests_ = 0;
    int deviceVibrations_ = 0;
    std::function<void(std::string_view)> debugLog_;
};

}  // namespace rt
