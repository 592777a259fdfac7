/*
 * Routes the key queries through one matching test on the current keyboard, fetched anew for each
 * query. Legacy codes are first turned into up to two keys.
 */
#include "input/new_input.h"

#include "platform/input/input_system.h"
#include "platform/input/keyboard.h"

namespace game {

namespace {

enum class Test { Down, Held, Up };

bool Matches(const rt::Keyboard* kb, rt::Key key, Test test) {
    // Callers may cast any number to a key, as KDownDigit does with the 0 from Digit, so numbers
    // that name no key are stopped before the device is asked.
    if (!kb || !rt::keyFromNumber(rt::keyNumber(key))) return false;
    switch (test) {
        case Test::Down: return kb->wasPressedThisFrame(key);
        case Test::Held: return kb->isPressed(key);
        case Test::Up: return kb->wasReleasedThisFrame(key);
    }
    return false;
}

bool MatchesLegacy(KeyCode code, Test test) {
    const rt::Keyboard* kb = NewInput::KB();
    const rt::LegacyKeys keys = rt::keysForLegacyCode(static_cast<int>(code));
    // One matching key is enough, so releasing one shift answers Up even while the other is held.
    return Matches(kb, keys.first, test) || Matches(kb, keys.second, test);
}

}  // namespace

rt::Keyboard* NewInput::KB() {
    rt::InputSystem* input = rt::InputSystem::current();
    return input ? input->keyboard() : nullptr;
}

bool NewInput::KDown(rt::Key key) { return Matches(KB(), key, Test::Down); }
bool NewInput::KHeld(rt::Key key) { return Matches(KB(), key, Test::Held); }
bool NewInput::KUp(rt::Key key) { return Matches(KB(), key, Test::Up); }
bool NewInput::KDown(KeyCode code) { return MatchesLegacy(code, Test::Down); }
bool NewInput::KHeld(KeyCode code) { return MatchesLegacy(code, Test::Held); }
bool NewInput::KUp(KeyCode code) { return MatchesLegacy(code, Test::Up); }

int NewInput::Digit(int oneBased) {
    // Zero has its own branch because its key follows 9 in the numbering: 7 gives 41 + 7 - 1 = 47,
    // but 0 gives 50.
    if (oneBased == 0) return rt::keyNumber(rt::Key::Digit0);
    if (oneBased >= 1 && oneBased <= 9) return rt::keyNumber(rt::Key::Digit1) + oneBased - 1;
    return 0;
}

}  // namespace game
