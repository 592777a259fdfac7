/*
 * Translates SDL events into InputEvents and wraps the SDL calls for controllers, layout labels
 * and the cursor. start() brings up the SDL subsystems, translate() then takes one event at a time
 * and appends what it means to the caller's list, and stop() closes whatever is still open. Two
 * maps carry state between events: open controllers by SDL instance id, and fingers by the small
 * touch id given to each. The layout and cursor calls depend on SDL's video subsystem instead and
 * do nothing useful until that is up.
 */
#include "platform/input/sdl_backend.h"

#include <algorithm>

namespace rt {

// Scancodes name physical positions, not characters, which is what Key numbers mean too. Runs that
// are contiguous in both enums are mapped by offset: SDL_SCANCODE_D is 3 past A, so it gives 15 +
// 3 = 18, Key::D. A scancode with no match gives Key::None, and translate() then queues nothing.
Key keyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(keyNumber(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(keyNumber(Key::Digit1) + (sc - SDL_SCANCODE_1));
    // The run stops at 9 because SDL puts keypad 0 after 9 while Key puts Numpad0 before Numpad1;
    // the switch below handles zero.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(keyNumber(Key::Numpad1) + (sc - SDL_SCANCODE_KP_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(keyNumber(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_KP_0: return Key::Numpad0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        // Several scancodes may share one Key, as here, with the two menu codes and with the back
        // button. The game cannot tell such keys apart.
        case SDL_SCANCODE_RETURN2: return Key::Enter;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_GRAVE: return Key::Backquote;
        case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LGUI: return Key::LeftCommand;
        case SDL_SCANCODE_RGUI: return Key::RightCommand;
        case SDL_SCANCODE_APPLICATION: return Key::ContextMenu;
        case SDL_SCANCODE_MENU: return Key::ContextMenu;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the phone's back button
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_CAPSLOCK: return Key::CapsLock;
        case SDL_SCANCODE_NUMLOCKCLEAR: return Key::NumLock;
        case SDL_SCANCODE_PRINTSCREEN: return Key::PrintScreen;
        case SDL_SCANCODE_SCROLLLOCK: return Key::ScrollLock;
        case SDL_SCANCODE_PAUSE: return Key::Pause;
        case SDL_SCANCODE_KP_ENTER: return Key::NumpadEnter;
        case SDL_SCANCODE_KP_DIVIDE: return Key::NumpadDivide;
        case SDL_SCANCODE_KP_MULTIPLY: return Key::NumpadMultiply;
        case SDL_SCANCODE_KP_PLUS: return Key::NumpadPlus;
        case SDL_SCANCODE_KP_MINUS: return Key::NumpadMinus;
        case SDL_SCANCODE_KP_PERIOD: return Key::NumpadPeriod;
        case SDL_SCANCODE_KP_EQUALS: return Key::NumpadEquals;
        // The extra keys of international layouts.
        case SDL_SCANCODE_NONUSBACKSLASH: return Key::OEM1;  // ISO key left of Z
        case SDL_SCANCODE_NONUSHASH: return Key::OEM2;       // ISO key left of Enter
        case SDL_SCANCODE_INTERNATIONAL1: return Key::OEM3;  // JIS Ro
        case SDL_SCANCODE_INTERNATIONAL3: return Key::OEM4;  // JIS Yen
        case SDL_SCANCODE_INTERNATIONAL2: return Key::OEM5;
        default: return Key::None;
    }
}

// Unknown means SDL could not tell the type; Other means SDL named a type that has no case here.
ControllerType controllerTypeFromSdl(SDL_GameControllerType t) {
    switch (t) {
        case SDL_CONTROLLER_TYPE_UNKNOWN: return ControllerType::Unknown;
        case SDL_CONTROLLER_TYPE_XBOX360: return ControllerType::Xbox360;
        case SDL_CONTROLLER_TYPE_XBOXONE: return ControllerType::XboxOne;
        case SDL_CONTROLLER_TYPE_PS3: return ControllerType::PS3;
        case SDL_CONTROLLER_TYPE_PS4: return ControllerType::PS4;
        case SDL_CONTROLLER_TYPE_PS5: return ControllerType::PS5;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return ControllerType::SwitchPro;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT: return ControllerType::JoyConLeft;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT: return ControllerType::JoyConRight;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return ControllerType::JoyConPair;
        case SDL_CONTROLLER_TYPE_VIRTUAL: return ControllerType::Virtual;
        default: return ControllerType::Other;
    }
}

// Takes a USB vendor id. An unlisted id gives an empty string, as does 0, which SDL reports when
// the id is not available.
std::string manufacturerFromVendor(std::uint16_t vendor) {
    switch (vendor) {
        case 0x045E: return "Microsoft";
        case 0x054C: return "Sony";
        case 0x057E: return "Nintendo";
        case 0x2DC8: return "8BitDo";
        case 0x1532: return "Razer";
        case 0x1038: return "SteelSeries";
        case 0x046D: return "Logitech";
        case 0x0F0D: return "Hori";
        case 0x0E6F: return "PDP";
        case 0x24C6: return "PowerA";
        case 0x3537: return "GameSir";
        case 0x28DE: return "Valve";
        default: return {};
    }
}

namespace {

// The mapping from letters to positions holds because start() turns SDL's button labels off; with
// labels on, the A of a Nintendo pad, which sits on the right, would arrive here as South.
std::optional<GamepadButton> buttonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;  // guide, paddles, touchpad press: not used by the game
    }
}

// The negative side of a Sint16 reaches one step further than the positive: -32768 / 32767 is just
// below -1, so the clamp brings it back to -1. No dead zone is applied here.
float axisValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

// Collects the identity of an open controller for the padAdded event. SDL may return null for
// either name, and a null must not be assigned to a std::string, hence the checks. When the
// controller name is missing, the joystick name serves as both name and displayName.
GamepadInfo describe(SDL_GameController* gc) {
    GamepadInfo info;
    SDL_Joystick* js = SDL_GameControllerGetJoystick(gc);
    if (const char* n = SDL_GameControllerName(gc)) info.name = n;
    if (const char* p = js ? SDL_JoystickName(js) : nullptr) info.product = p;
    info.vendorId = SDL_GameControllerGetVendor(gc);
    info.productId = SDL_GameControllerGetProduct(gc);
    info.manufacturer = manufacturerFromVendor(info.vendorId);
    info.displayName = info.name.empty() ? info.product : info.name;
    if (info.name.empty()) info.name = info.product;
    info.type = controllerTypeFromSdl(SDL_GameControllerGetType(gc));
    if (js) {
        // SDL writes the GUID as 32 hex digits and a terminator, so 64 bytes hold it whole.
        char guid[64] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(js), guid, sizeof guid);
        info.guid = guid;
        info.isVirtual = SDL_JoystickIsVirtual(SDL_JoystickInstanceID(js)) == SDL_TRUE;
    }
    return info;
}

}  // namespace

// Works for a backend that never started or was already stopped: the maps are empty and no
// subsystem is left to quit.
SdlInputBackend::~SdlInputBackend() { stop(); }

// A repeated call returns true without initialising again. SDL counts subsystem initialisations,
// so this keeps one init matched by the one quit in stop(). After a failure both flags stay false
// and the call can be tried again.
bool SdlInputBackend::start(std::string* error) {
    if (started_) return true;
    // Face buttons by position: SDL's "A" is then always the bottom button, also on Nintendo pads.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // SDL also queues a device-added event for each controller already plugged in, so those pads
    // arrive through translate() just like later ones.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL input could not start: ") + SDL_GetError();
        return false;
    }
    initedSubsystems_ = true;
    started_ = true;
    return true;
}

// Controllers are closed before the subsystem quits, while their handles are still valid. The quit
// runs only if start() succeeded, so a subsystem reference held by other code is not dropped by
// mistake. No padRemoved events are produced here.
void SdlInputBackend::stop() {
    closeAll();
    if (initedSubsystems_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    initedSubsystems_ = false;
    started_ = false;
}

// Forgetting the fingers means that a later move or lift of a finger still on the screen finds no
// id and is ignored by translate().
void SdlInputBackend::closeAll() {
    for (auto& [id, gc] : controllers_) SDL_GameControllerClose(gc);
    controllers_.clear();
    fingers_.clear();
}

// Maps SDL's finger ids, which can be arbitrary large numbers, to small touch ids. With fingers 0
// and 1 down, lifting the first frees 0, and the next finger gets 0 again while the other keeps 1.
// With create false an unknown finger gives -1, which no touch uses.
int SdlInputBackend::touchId(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 0;  // the lowest id not in use
    auto inUse = [this](int candidate) {
        for (const auto& entry : fingers_)
            if (entry.second == candidate) return true;
        return false;
    };
    while (inUse(id)) ++id;
    fingers_[finger] = id;
    return id;
}

// Returns true when the event belongs to input, even if nothing is appended, and false when it
// should go to the app. New events are added at the end of out and its contents are kept, so order
// is preserved across calls. The screen size in pixels is used only for touches.
bool SdlInputBackend::translate(const SDL_Event& e, Vec2 screen, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is swallowed, so holding a key gives one keyDown until its keyUp.
            // Returning true also keeps the repeats away from the app's handler.
            if (e.key.repeat) return true;
            Key k = keyFromScancode(e.key.keysym.scancode);
            if (k != Key::None) out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event alone, which is a device index; in the other controller events it is
            // the instance id. The index can shift as devices come and go, so the id is read from
            // the opened controller and used as the map key.
            SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
            // A controller that cannot be opened is passed over without a padAdded event.
            if (!gc) return true;
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            if (controllers_.count(id)) {
                SDL_GameControllerClose(gc);  // already open: drop the extra reference
                return true;
            }
            controllers_[id] = gc;
            out.push_back(InputEvent::padAdded(id, describe(gc)));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_JoystickID id = e.cdevice.which;
            // The handle is closed here because the map owns it. An id that is not in the map
            // skips the close, but padRemoved is still queued.
            if (auto it = controllers_.find(id); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            out.push_back(InputEvent::padRemoved(id));
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons without a GamepadButton are consumed silently.
            if (auto b = buttonFromSdl(e.cbutton.button))
                out.push_back(InputEvent::padButton(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN));
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            float v = axisValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: out.push_back(InputEvent::padAxis(e.caxis.which, GamepadAxis::LeftX, v)); break;
                // SDL counts stick Y as positive downwards, so the sign is flipped to make up
                // positive: a stick pushed fully up reads about -32767 and is queued as 1.
                case SDL_CONTROLLER_AXIS_LEFTY: out.push_back(InputEvent::padAxis(e.caxis.which, GamepadAxis::LeftY, -v)); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: out.push_back(InputEvent::padAxis(e.caxis.which, GamepadAxis::RightX, v)); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: out.push_back(InputEvent::padAxis(e.caxis.which, GamepadAxis::RightY, -v)); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // Triggers rest at 0 and go up to 1; a negative reading is cut to 0 so that it
                    // cannot count as a pull.
                    out.push_back(InputEvent::padAxis(e.caxis.which, GamepadAxis::LeftTrigger, std::max(0.0f, v)));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    out.push_back(InputEvent::padAxis(e.caxis.which, GamepadAxis::RightTrigger, std::max(0.0f, v)));
                    break;
                default: break;
            }
            return true;
        }
        // Claimed as input so that they do not reach the app's handler. A joystick without an SDL
        // controller mapping reports only through the raw joystick events, so it gives no input
        // here.
        case SDL_CONTROLLERDEVICEREMAPPED:
        case SDL_CONTROLLERTOUCHPADDOWN:
        case SDL_CONTROLLERTOUCHPADMOTION:
        case SDL_CONTROLLERTOUCHPADUP:
        case SDL_CONTROLLERSENSORUPDATE:
        case SDL_JOYAXISMOTION:
        case SDL_JOYBALLMOTION:
        case SDL_JOYHATMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_JOYBATTERYUPDATED:
            return true;  // the game-controller events above carry what the game uses
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. Passing them on would report one finger
            // twice, as a touch and as the mouse pointer.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                out.push_back(InputEvent::mouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // already reported as a touch
            MouseButton b;
            // Extra buttons, such as the side buttons, leave through the final return, so b is
            // always set when the event is built.
            if (e.button.button == SDL_BUTTON_LEFT) b = MouseButton::Left;
            else if (e.button.button == SDL_BUTTON_RIGHT) b = MouseButton::Right;
            else if (e.button.button == SDL_BUTTON_MIDDLE) b = MouseButton::Middle;
            else return true;
            // The press carries its own position, so it does not depend on a motion event having
            // come first.
            out.push_back(InputEvent::mouseButtonEvent(
                b, e.type == SDL_MOUSEBUTTONDOWN, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 1280 by 720
            // screen becomes (640, 180).
            Vec2 pos{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
            // Only a finger going down may claim an id. A move or lift of an unknown finger gets
            // -1 and is dropped, so no touch starts in the middle.
            int id = touchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            InputEventType t = e.type == SDL_FINGERDOWN   ? InputEventType::TouchDown
                               : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                        : InputEventType::TouchMove;
            out.push_back(InputEvent::touch(t, id, pos));
            // The id is released only after the TouchUp has been built with it. From then on the
            // next finger down can reuse it.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_KEYMAPCHANGED:
            return true;
        // Quit, window, text and wheel events, among others, end up here and are left to the app.
        default:
            return false;
    }
}

// Builds the labels that Keyboard::displayName() looks up by key number. An entry left empty makes
// it fall back to the English label. On a French layout the scancode of W yields "Z", stored at
// index 37.
std::array<std::string, kKeyCount> SdlInputBackend::layoutNames() const {
    std::array<std::string, kKeyCount> names{};
    // The layout comes from SDL's video driver, so without video all entries stay empty.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return names;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        Key k = keyFromScancode(static_cast<SDL_Scancode>(sc));
        // Printable keys only: back quote to digit 0 and the international keys.
        bool printable = (keyNumber(k) >= keyNumber(Key::Backquote) && keyNumber(k) <= keyNumber(Key::Digit0)) ||
                         keyNumber(k) >= keyNumber(Key::OEM1);
        // Unmapped scancodes are skipped here too, since Key::None is 0 and the range starts at 4.
        // Space, Enter and Tab (1 to 3) also fall below it and keep their English labels.
        if (!printable) continue;
        SDL_Keycode kc = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc));
        const char* name = kc != SDLK_UNKNOWN ? SDL_GetKeyName(kc) : nullptr;
        if (!name || !*name) continue;
        // SDL may reuse the buffer behind the returned name on its next call, so the text is
        // copied at once.
        std::string label(name);
        // One character (possibly several UTF-8 bytes); longer SDL names are not layout labels.
        std::size_t chars = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "É" is the bytes C3
        // 89: the first counts, the second does not, so it is one character.
        for (unsigned char c : label)
            if ((c & 0xC0) != 0x80) ++chars;
        if (chars == 1) names[static_cast<std::size_t>(keyNumber(k))] = label;
    }
    return names;
}

// Applies the whole cursor state at once, so a change of mode also undoes the previous one.
// Without video the call has no effect.
void SdlInputBackend::applyCursor(bool visible, CursorLockMode lock) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    // Relative mode hides the cursor by itself, so Locked shows none even when visible is true.
    SDL_SetRelativeMouseMode(lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    // Confinement belongs to a window, so one is needed: the window with keyboard focus, else the
    // one under the mouse. If neither exists, the grab stays as it was.
    SDL_Window* w = SDL_GetKeyboardFocus();
    if (!w) w = SDL_GetMouseFocus();
    if (w) SDL_SetWindowGrab(w, lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
}

}  // namespace rt
