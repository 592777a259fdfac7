/*
 * Turns SDL events, script events and queued events into device state, pointer changes and action
 * updates, one frame at a time. update() opens the frame, gathers events in queue_ and hands them
 * in order to process(), which routes each to the handler for its device. The devices share frame_
 * by pointer, so beginInputFrame() has to run before the events of that frame are processed.
 * Actions, rebinds and listeners may call back into the system while it is calling them, so their
 * lists are walked by index or through a copy.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/sdl_backend.h"

namespace rt {

// ---------------------------------------------------------------------------------------------
// Touchscreen

const Touch* Touchscreen::touch(int id) const {
    // Ended and cancelled touches are still found here until the next beginInputFrame() drops
    // them. The pointer is good only until touches_ next changes.
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

Touch* Touchscreen::find(int id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool Touchscreen::anyTouchBeganThisFrame() const {
    // Compares the frame stamp, not the phase, so a touch that goes down and up within one frame
    // still counts. A frame number of 0 never matches.
    std::uint64_t f = frame();
    return added_ && std::any_of(touches_.begin(), touches_.end(), [f](const Touch& t) { return f != 0 && t.beganAt == f; });
}

// ---------------------------------------------------------------------------------------------
// InputSystem

InputSystem::InputSystem() : InputSystem(Config{}) {}

// The devices get the address of frame_, so they see each new frame number without being told.
// Devices switched on by the config are attached silently, with no listener call, and count as
// seen before: detaching and attaching one later reports Reconnected, not Added.
InputSystem::InputSystem(Config config)
    : platform_(config.platform),
      keyboard_(new Keyboard(&frame_)),
      mouse_(new Mouse(&frame_)),
      touch_(new Touchscreen(&frame_)),
      sdl_(std::make_unique<SdlInputBackend>()) {
    auto attach = [](InputDevice& d, bool on) { d.added_ = d.everAdded_ = on; };
    attach(*keyboard_, config.keyboard);
    attach(*mouse_, config.mouse);
    attach(*touch_, config.touchscreen);
    // The newest system becomes the current one.
    s_current = this;
}

InputSystem::~InputSystem() {
    // Actions and rebinds are held by plain pointer and are not deleted here. Each one left is
    // told that the system is going away; slots may be null after an unregister during a walk.
    for (InputAction* a : actions_)
        if (a) {
            a->detachSystem();
            a->registered_ = false;
        }
    for (RebindOperation* op : rebinds_)
        if (op) op->detachSystem();
    sdl_.reset();
    // Only the current system clears the pointer, so destroying an older one leaves a newer one in
    // place.
    if (s_current == this) s_current = nullptr;
}

// --- Frame -------------------------------------------------------------------------------------

void InputSystem::beginInputFrame() {
    ++frame_;
    pointerChanges_.clear();
    auto& touches = touch_->touches_;
    // An ended touch stays readable for the rest of the frame it ended in. A touch lifted in frame
    // 50 keeps its Ended phase until the start of frame 51, where it is erased.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == PointerPhase::Ended || t.phase == PointerPhase::Cancelled;
    });
    // Phases and deltas describe one frame only. A touch with no event this frame stays Stationary
    // with a zero delta.
    for (Touch& t : touches) {
        t.phase = PointerPhase::Stationary;
        t.delta = {};
    }
    mouse_->delta_ = {};
    compact();
}

// Order matters here: the frame is opened first, because processing stamps presses with frame_ and
// adds to deltas that must start at zero. SDL events are queued before due script events, so for
// one frame the real devices are processed first.
void InputSystem::update() {
    beginInputFrame();
    if (sdlPumping_) {
        if (!layoutLoaded_ && SDL_WasInit(SDL_INIT_VIDEO)) {  // the window may come after startSdl()
            keyboard_->layoutNames_ = sdl_->layoutNames();
            layoutLoaded_ = true;
        }
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (!feedSdlEvent(ev) && unhandledSdl_) unhandledSdl_(ev);
    }
    // Runs before the queue is taken, so script events due now are processed in this same update.
    playDueScriptEvents();
    // Events queued while these are processed (by listeners or callbacks) wait for the next frame.
    std::vector<InputEvent> events;
    events.swap(queue_);
    for (const InputEvent& e : events) process(e);
    // Evaluates once more even when no event came, so actions are evaluated at least once per
    // frame.
    evaluateActions();
}

// --- Event sources -----------------------------------------------------------------------------

bool InputSystem::startSdl(std::string* error) {
    if (!sdl_->start(error)) return false;
    sdlPumping_ = true;
    // The names are read again in update() if video is not initialised yet, and in feedSdlEvent()
    // when the key map changes.
    keyboard_->layoutNames_ = sdl_->layoutNames();
    layoutLoaded_ = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // Queued rather than applied at once, so listeners hear of the touch screen when the queue is
    // processed.
    if (SDL_GetNumTouchDevices() > 0 && !touch_->added()) queueEvent(InputEvent::deviceAdded(InputDeviceType::Touchscreen));
    // Cursor settings made before SDL started were only stored; they take effect here.
    applyCursor();
    return true;
}

void InputSystem::stopSdl() {
    // The backend's pads go away with it; the scripted pad stays.
    std::vector<int> ids;
    // Ids are collected first because each removal erases from pads_, which would break a loop
    // over it. The removals are processed at once, not queued, so listeners are told before the
    // backend stops.
    for (Gamepad* p : pads_)
        if (p->id() != kScriptPadId) ids.push_back(p->id());
    for (int id : ids) process(InputEvent::padRemoved(id));
    sdl_->stop();
    sdlPumping_ = false;
}

bool InputSystem::feedSdlEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYMAPCHANGED) keyboard_->layoutNames_ = sdl_->layoutNames();
    std::vector<InputEvent> out;
    bool handled = sdl_->translate(e, screenSize_, out);
    // Translated events are queued whatever translate() returns; the result only tells the caller
    // whether to pass the raw event on.
    for (InputEvent& ev : out) queue_.push_back(std::move(ev));
    return handled;
}

void InputSystem::setScreenSize(int width, int height) {
    // Neither side goes below one pixel, so a 0 x 0 window is stored as 1 x 1.
    screenSize_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

// --- Scripts -----------------------------------------------------------------------------------

void InputSystem::playScript(InputScript script) {
    script_ = std::make_unique<InputScript>(std::move(script));
    scriptPos_ = 0;
    // Events for a pad that is not connected are dropped in processPad(), so the pad is queued
    // now, ahead of the script's own events. A script with its own "pad add" lines gets none here,
    // since usesGamepad() is then false.
    if (script_->usesGamepad() && !gamepadById(kScriptPadId))
        queueEvent(InputEvent::padAdded(kScriptPadId, scriptedGamepadInfo()));
    if (script_->usesTouch() && !touch_->added()) queueEvent(InputEvent::deviceAdded(InputDeviceType::Touchscreen));
}

void InputSystem::stopScript() {
    script_.reset();
    scriptPos_ = 0;
}

// False when no script is loaded, also after stopScript(); true at once for an empty script.
// Events skipped for a missing target count as played.
bool InputSystem::scriptFinished() const { return script_ && scriptPos_ >= script_->events().size(); }

void InputSystem::playDueScriptEvents() {
    if (!script_) return;
    const auto& events = script_->events();
    const std::int64_t now = Time::frameCount();
    // Relies on events being sorted by frame: the walk stops at the first one still to come. Late
    // events are caught up, so a script started in frame 100 plays its lines for frames 30 and 90
    // straight away, in order.
    while (scriptPos_ < events.size() && events[scriptPos_].frame <= now) {
        const ScriptEvent& se = events[scriptPos_++];
        if (se.target.empty()) {
            queue_.push_back(se.event);
            continue;
        }
        // Targets are resolved while queueing, before any event of this batch is processed. If one
        // line opens a panel and another line of the same frame taps a button in it, that button
        // is looked up before the panel opens. Without a resolver every targeted event is a miss.
        std::optional<Vec2> at = scriptTargetResolver_ ? scriptTargetResolver_(se.target) : std::nullopt;
        if (!at) {
            ++scriptTargetMisses_;
            Log::error("[Input] frame " + std::to_string(now) + ": input script line " + std::to_string(se.line) +
                       ": no active UI object at @" + se.target + "; the event is skipped");
            continue;
        }
        // Works on a copy, so the script keeps its event without a resolved position.
        InputEvent e = se.event;
        e.position = *at;
        e.hasPosition = true;
        queue_.push_back(std::move(e));
    }
}

// --- Processing --------------------------------------------------------------------------------

void InputSystem::process(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::DeviceAdded:
        case InputEventType::DeviceRemoved:
            processDevice(e);
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            if (!keyboard_->added()) return;  // a detached keyboard counts nothing
            bool down = e.type == InputEventType::KeyDown;
            // A false result ends the event here, with no action update and no press offered.
            if (!keyboard_->setKey(e.key, down, frame_)) return;
            // Actions are evaluated after each key change, not once per frame, so a key pressed
            // and released within one frame is seen in both states. Rebinds get the press
            // afterwards, so it is judged by the existing bindings first.
            evaluateActions();
            if (down) offerPress("<Keyboard>/" + std::string(keyControlName(e.key)), e.key, std::nullopt);
            break;
        }
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
        case InputEventType::PadAxis:
            processPad(e);
            break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            processTouch(e);
            break;
        case InputEventType::MouseMove:
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
            processMouse(e);
            break;
    }
}

// Returns null for an id that is already connected, so a duplicate add changes nothing and
// notifies no one. A pad that comes back reuses its old Gamepad object, so pointers to it stay
// good.
Gamepad* InputSystem::connectPad(int id, const GamepadInfo& info, bool& reconnected) {
    reconnected = false;
    if (gamepadById(id)) return nullptr;  // already connected
    Gamepad* pad = nullptr;
    // A pad without a guid cannot be recognised and always gets a new object. With several
    // matching disconnected pads, the one first seen is taken.
    if (!info.guid.empty())
        for (auto& p : allPads_)
            if (!p->added() && p->info().guid == info.guid && p->info().name == info.name) {
                pad = p.get();
                pad->reconnect(id, info);
                reconnected = true;
                break;
            }
    if (!pad) {
        // allPads_ owns the pads through unique_ptr, so growing the vector does not move them, and
        // pads_ and currentPad_ can hold plain pointers.
        allPads_.push_back(std::unique_ptr<Gamepad>(new Gamepad(id, info, &frame_)));
        pad = allPads_.back().get();
    }
    // Done for reused pads too, so each connected pad has the current dead zone.
    pad->setDeadZone(deadInner_, deadOuter_);
    pad->added_ = pad->everAdded_ = true;
    pads_.push_back(pad);
    currentPad_ = pad;
    return pad;
}

void InputSystem::processDevice(const InputEvent& e) {
    const bool add = e.type == InputEventType::DeviceAdded;
    if (e.deviceType == InputDeviceType::Gamepad) {
        if (add) {
            bool reconnected = false;
            if (Gamepad* pad = connectPad(e.device, e.pad, reconnected)) {
                debug("[Input] gamepad connected: " + pad->name());
                notifyDevice(*pad, reconnected ? DeviceChange::Reconnected : DeviceChange::Added);
            }
            return;
        }
        Gamepad* pad = gamepadById(e.device);
        if (!pad) return;
        // State is cleared and actions evaluated before listeners hear of the removal, so they
        // find the controls already released.
        pad->clear();
        pad->added_ = false;
        std::erase(pads_, pad);
        // Falls back to the pad connected last among those left, or to none.
        if (currentPad_ == pad) currentPad_ = pads_.empty() ? nullptr : pads_.back();
        evaluateActions();
        debug("[Input] gamepad disconnected: " + pad->name());
        notifyDevice(*pad, DeviceChange::Removed);
        return;
    }

    InputDevice* d = e.deviceType == InputDeviceType::Keyboard ? static_cast<InputDevice*>(keyboard_.get())
                     : e.deviceType == InputDeviceType::Mouse  ? static_cast<InputDevice*>(mouse_.get())
                                                               : static_cast<InputDevice*>(touch_.get());
    // Adding an attached device or removing a detached one does nothing.
    if (d->added_ == add) return;
    if (add) {
        // everAdded_ has to be read before the next line sets it, or each add would report
        // Reconnected.
        DeviceChange change = d->everAdded_ ? DeviceChange::Reconnected : DeviceChange::Added;
        d->added_ = d->everAdded_ = true;
        notifyDevice(*d, change);
        return;
    }
    // Removal: held controls are dropped without release events; touches in progress are cancelled.
    if (d == keyboard_.get()) keyboard_->clear();
    if (d == mouse_.get()) {
        // Only the left button drives the mouse pointer, so a held right or middle button is
        // dropped without a pointer change. The state is noted before the buttons are reset.
        bool wasDown = mouse_->buttons_[0].held;
        for (auto& b : mouse_->buttons_) b = {};
        if (wasDown) pointerChanged({kMousePointerId, PointerPhase::Cancelled, mouse_->position_, false});
    }
    // Cancelled touches stay in the list until the next frame starts. Pointer listeners hear of
    // them while the device still counts as added; device listeners are told last.
    if (d == touch_.get())
        for (Touch& t : touch_->touches_)
            if (t.phase != PointerPhase::Ended && t.phase != PointerPhase::Cancelled) {
                t.phase = PointerPhase::Cancelled;
                pointerChanged({t.id, PointerPhase::Cancelled, t.position, false});
            }
    d->added_ = false;
    evaluateActions();
    notifyDevice(*d, DeviceChange::Removed);
}

void InputSystem::processPad(const InputEvent& e) {
    Gamepad* pad = gamepadById(e.device);
    if (!pad) return;
    if (e.type == InputEventType::PadAxis) {
        // The result tells whether the pressed state of a trigger changed, so a trigger pulled
        // further past its press point is not offered again.
        bool triggerChanged = pad->setAxis(e.axis, e.value, frame_);
        // Used: a stick out of its dead zone or a trigger past its press point (not resting noise).
        bool used = pad->applyDeadZone(pad->rawLeft_).sqrLength() > 0.0f ||
                    pad->applyDeadZone(pad->rawRight_).sqrLength() > 0.0f ||
                    pad->isPressed(GamepadButton::LeftTrigger) || pad->isPressed(GamepadButton::RightTrigger);
        if (used) currentPad_ = pad;
        evaluateActions();
        if (triggerChanged) {
            GamepadButton b = e.axis == GamepadAxis::LeftTrigger ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger;
            if (pad->isPressed(b)) offerPress("<Gamepad>/" + std::string(gamepadButtonControlName(b)), std::nullopt, b);
        }
        return;
    }
    bool down = e.type == InputEventType::PadButtonDown;
    if (e.button == GamepadButton::LeftTrigger || e.button == GamepadButton::RightTrigger) {
        // A trigger reported as a button: full or no pull.
        InputEvent axis = InputEvent::padAxis(
            e.device, e.button == GamepadButton::LeftTrigger ? GamepadAxis::LeftTrigger : GamepadAxis::RightTrigger,
            down ? 1.0f : 0.0f);
        processPad(axis);
        return;
    }
    if (!pad->setButton(e.button, down, frame_)) return;
    if (down) currentPad_ = pad;
    evaluateActions();
    if (down) offerPress("<Gamepad>/" + std::string(gamepadButtonControlName(e.button)), std::nullopt, e.button);
}

void InputSystem::processTouch(const InputEvent& e) {
    // Unlike the mouse and keyboard, a detached touch screen attaches itself on its first event,
    // and its listeners are told before the touch is handled.
    if (!touch_->added()) {  // touches prove there is a touch screen
        DeviceChange change = touch_->everAdded_ ? DeviceChange::Reconnected : DeviceChange::Added;
        touch_->added_ = touch_->everAdded_ = true;
        notifyDevice(*touch_, change);
    }
    auto& touches = touch_->touches_;
    Touch* t = touch_->find(e.device);
    // A touch that ended this frame is still in the list but no longer live: it takes no more
    // moves or ups, and its id may go down again.
    const bool live = t && t->phase != PointerPhase::Ended && t->phase != PointerPhase::Cancelled;
    switch (e.type) {
        case InputEventType::TouchDown: {
            if (live) return;  // already down
            // Drops the ended entry of the same id, so each id has one entry. This and the
            // push_back below may invalidate t, which is not used after them.
            if (t) std::erase_if(touches, [&](const Touch& x) { return x.id == e.device; });
            Touch n;
            n.id = e.device;
            n.phase = PointerPhase::Began;
            n.position = n.startPosition = e.position;
            n.beganAt = frame_;
            touches.push_back(n);
            pointerChanged({n.id, PointerPhase::Began, n.position, true});
            return;
        }
        case InputEventType::TouchMove:
            // The phase check in live also covers an unknown id, so t is not null past this point.
            // A move to the same position is dropped without a pointer change.
            if (!live || t->position == e.position) return;
            // Moves add up over the frame: with touch 0 at (200, 900), moves to (230, 890) and
            // then (260, 880) leave a delta of (60, -20) and send two changes.
            t->delta += e.position - t->position;
            t->position = e.position;
            // A touch that begins and moves in one frame stays Began, so code polling phases still
            // sees the start.
            if (t->phase != PointerPhase::Began) t->phase = PointerPhase::Moved;
            pointerChanged({t->id, PointerPhase::Moved, t->position, true});
            return;
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel: {
            if (!live) return;
            // An up without a position ends where the touch last was. With one, the last stretch
            // is added to the delta but sent only as part of the Ended or Cancelled change.
            if (e.hasPosition && e.position != t->position) {
                t->delta += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.type == InputEventType::TouchUp ? PointerPhase::Ended : PointerPhase::Cancelled;
            pointerChanged({t->id, t->phase, t->position, false});
            return;
        }
        default:
            return;
    }
}

void InputSystem::processMouse(const InputEvent& e) {
    if (!mouse_->added()) return;
    Mouse& m = *mouse_;
    // Returns whether the position changed, and adds the step to this frame's delta.
    auto moveTo = [&](Vec2 p) {
        if (p == m.position_) return false;
        m.delta_ += p - m.position_;
        m.position_ = p;
        return true;
    };
    if (e.type == InputEventType::MouseMove) {
        if (moveTo(e.position))
            pointerChanged({kMousePointerId, PointerPhase::Moved, m.position_, m.buttons_[0].held});
        return;
    }
    // The position is taken before the button, so a press lands where it happened. With the mouse
    // at (90, 100), a left down at (100, 100) adds (10, 0) to the delta and sends Began at (100,
    // 100), with no Moved before it.
    if (e.hasPosition) moveTo(e.position);
    bool down = e.type == InputEventType::MouseDown;
    if (!m.buttons_[static_cast<std::size_t>(e.mouseButton)].set(down, frame_)) return;
    // Actions see the new button state before pointer listeners are called. Right and middle
    // buttons stop at the actions.
    evaluateActions();
    if (e.mouseButton == MouseButton::Left)
        pointerChanged({kMousePointerId, down ? PointerPhase::Began : PointerPhase::Ended, m.position_, down});
}

// --- Devices -----------------------------------------------------------------------------------

Gamepad* InputSystem::gamepadById(int id) const {
    for (Gamepad* p : pads_)
        if (p->id() == id) return p;
    return nullptr;
}

std::optional<bool> InputSystem::probeHardwareKeyboard() const {
    // An empty result means unknown, which callers must tell apart from a definite false.
    if (!kbProbe_) return std::nullopt;
    try {
        return kbProbe_();
    } catch (...) {
        return std::nullopt;  // a failing probe means "unknown"
    }
}

int InputSystem::addDeviceListener(DeviceListener fn) {
    // Device and pointer listeners draw ids from one counter, so an id passed to the wrong remove
    // function matches nothing.
    int id = nextListenerId_++;
    deviceListeners_.emplace_back(id, std::make_shared<DeviceListener>(std::move(fn)));
    return id;
}

void InputSystem::removeDeviceListener(int id) {
    std::erase_if(deviceListeners_, [id](const auto& p) { return p.first == id; });
}

void InputSystem::notifyDevice(InputDevice& d, DeviceChange c) {
    // The copy shares the functions through shared_ptr, so a listener that removes itself stays
    // alive while it runs. One removed during the round is still called in it; one added waits for
    // the next change.
    auto listeners = deviceListeners_;  // listeners may add or remove listeners
    for (auto& [id, fn] : listeners) (*fn)(d, c);
}

void InputSystem::setStickDeadZone(float inner, float outer) {
    // Adjusts both values in place, so the clamped ones are what is stored and passed on.
    Gamepad::clampDeadZone(inner, outer);
    deadInner_ = inner;
    deadOuter_ = outer;
    // Covers disconnected pads as well.
    for (auto& p : allPads_) p->setDeadZone(inner, outer);
}

// --- Pointers ----------------------------------------------------------------------------------

int InputSystem::addPointerListener(PointerListener fn) {
    int id = nextListenerId_++;
    pointerListeners_.emplace_back(id, std::make_shared<PointerListener>(std::move(fn)));
    return id;
}

void InputSystem::removePointerListener(int id) {
    std::erase_if(pointerListeners_, [id](const auto& p) { return p.first == id; });
}

void InputSystem::pointerChanged(const PointerChange& c) {
    // Recorded before the listeners run, so the list for this frame already holds the change when
    // they are called.
    pointerChanges_.push_back(c);
    auto listeners = pointerListeners_;
    for (auto& [id, fn] : listeners) (*fn)(c);
}

// --- Cursor and vibration ----------------------------------------------------------------------

void InputSystem::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    applyCursor();
}

void InputSystem::setCursorLock(CursorLockMode mode) {
    cursorLock_ = mode;
    applyCursor();
}

void InputSystem::applyCursor() {
    // Does nothing until SDL is started; the stored settings are applied by startSdl().
    if (sdl_ && sdl_->started()) sdl_->applyCursor(cursorVisible_, cursorLock_);
}

bool InputSystem::vibrate() {
    if (!vibrationEnabled_) return false;
    // Counts each request made while vibration is enabled, even if the device cannot vibrate;
    // deviceVibrations_ counts only those passed to the handler. The result is true only in that
    // second case.
    ++vibrationRequests_;
    if (platform_ == PlatformKind::Desktop || !vibrationHandler_) {
        debug("[Input] vibration requested; this device does not vibrate");
        return false;
    }
    ++deviceVibrations_;
    vibrationHandler_();
    return true;
}

void InputSystem::debug(std::string_view msg) const {
    if (debugLog_) debugLog_(msg);
}

// --- Controls, actions, rebinding --------------------------------------------------------------

Vec2 InputSystem::readControl(const ControlPath& c) const {
    switch (c.kind) {
        case ControlPath::Kind::None: return {};
        case ControlPath::Kind::Key:
            return {keyboard_->isPressed(c.key) ? 1.0f : 0.0f, 0.0f};
        case ControlPath::Kind::MouseButton:
            return {mouse_->isPressed(c.mouseButton) ? 1.0f : 0.0f, 0.0f};
        case ControlPath::Kind::PadButton: {
            float best = 0.0f;
            // With several pads the strongest value wins, and with none the result is 0.
            for (Gamepad* p : pads_) best = std::max(best, p->buttonValue(c.button));
            return {best, 0.0f};
        }
        case ControlPath::Kind::LeftStick:
        case ControlPath::Kind::RightStick:
        case ControlPath::Kind::Dpad: {
            Vec2 best{};
            for (Gamepad* p : pads_) {
                Vec2 v = c.kind == ControlPath::Kind::LeftStick    ? p->leftStick()
                         : c.kind == ControlPath::Kind::RightStick ? p->rightStick()
                                                                   : p->dpad();
                // Takes the vector of one pad whole rather than adding or mixing axes. With (0.3,
                // 0.4) on one pad and (0.6, 0) on another, the squared lengths are 0.25 and 0.36,
                // so (0.6, 0) is returned. On a tie the pad listed first stays.
                if (v.sqrLength() > best.sqrLength()) best = v;
            }
            return best;
        }
    }
    return {};
}

void InputSystem::registerAction(InputAction* a) {
    // Registering twice keeps one entry. The system does not own the action, so it must be
    // unregistered before it is destroyed.
    if (std::find(actions_.begin(), actions_.end(), a) == actions_.end()) actions_.push_back(a);
}

void InputSystem::unregisterAction(InputAction* a) {
    // The slot is emptied rather than erased, because this may be called from a callback while
    // evaluateActions() walks the list; erasing would shift later actions and make the walk skip
    // one.
    for (auto& slot : actions_)
        if (slot == a) slot = nullptr;
    compact();
}

void InputSystem::registerRebind(RebindOperation* op) {
    if (std::find(rebinds_.begin(), rebinds_.end(), op) == rebinds_.end()) rebinds_.push_back(op);
}

void InputSystem::unregisterRebind(RebindOperation* op) {
    for (auto& slot : rebinds_)
        if (slot == op) slot = nullptr;
    compact();
}

void InputSystem::compact() {
    // Walks can nest, for example when a callback causes another evaluation, so iterating_ is a
    // count and empty slots go only once the outermost walk is done.
    if (iterating_ > 0) return;
    std::erase(actions_, nullptr);
    std::erase(rebinds_, nullptr);
}

void InputSystem::evaluateActions() {
    ++iterating_;
    // Uses an index and reads the size again each time, since a callback may register an action
    // and make the vector reallocate. An action added that way is evaluated in the same walk.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (InputAction* a = actions_[i]) a->evaluate();
    --iterating_;
    compact();
}

void InputSystem::offerPress(const std::string& path, std::optional<Key> key, std::optional<GamepadButton> button) {
    ++iterating_;
    // Same walk as in evaluateActions(): a rebind may unregister itself while it is being offered
    // the press.
    for (std::size_t i = 0; i < rebinds_.size(); ++i)
        if (RebindOperation* op = rebinds_[i]) op->offer(path, key, button);
    --iterating_;
    compact();
}

}  // namespace rt
