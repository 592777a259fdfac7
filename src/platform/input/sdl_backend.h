// The SDL side of the input system: opens game controllers and translates SDL events into
// InputEvents. Used only by InputSystem.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/input/input_event.h"
#include "platform/input/pointers.h"

namespace rt {

// The key at an SDL scancode, Key::None when the game has no such key.
Key keyFromScancode(SDL_Scancode sc);
// The controller type of SDL's type value.
ControllerType controllerTypeFromSdl(SDL_GameControllerType t);
// A maker's name from a USB vendor id, empty when unknown.
std::string manufacturerFromVendor(std::uint16_t vendor);

class SdlInputBackend {
public:
    ~SdlInputBackend();

    bool start(std::string* error);
    void stop();
    bool started() const { return started_; }

    // Appends the InputEvents of one SDL event to `out`; false when it is not an input event.
    bool translate(const SDL_Event& e, Vec2 screenSize, std::vector<InputEvent>& out);
    // Labels of the active keyboard layout for printable keys (empty where SDL has none).
    std::array<std::string, kKeyCount> layoutNames() const;
    void applyCursor(bool visible, CursorLockMode lock);

private:
    void closeAll();
    int touchId(SDL_FingerID finger, bool create);

    bool started_ = false;
    bool initedSubsystems_ = false;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::unordered_map<SDL_FingerID, int> fingers_;
};

}  // namespace rt
