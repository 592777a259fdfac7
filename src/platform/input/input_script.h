// Scripted input for `--input-script FILE`: timed events played by frame number through the
// same path as real device events.
//
// Input script format
// -------------------
//   One event per line: <frame> <device> <control> <state-or-value>
//   Blank lines are ignored, and so is everything from a # to the end of its line; words are
//   separated by spaces or tabs.
//   <frame> is the frame number (Time::frameCount(); the first frame is 1, frame 0 plays in
//   the first frame). Lines may come in any order; lines of one frame play in file order.
//   Positions are screen pixels, origin at the top left. Wherever a position x y goes, @PATH
//   may stand instead: the centre of that UI object's RectTransform on screen at the frame the
//   event plays, so a tap plays the same at any window size. PATH is a slash path of active
//   scene objects from a root object, as Scene::find takes it; a step ending in #N takes the
//   N-th (0-based) active sibling of that name ("Canvas/MenuPanel/Tabs/Tab#5"), without it the
//   first. An event whose object is missing or inactive when it plays is skipped and logged
//   (a headless run then exits with code 2).
//       365 mouse left down @Canvas/NormalPanel/MenuBt
//
//   <frame> key <key> down|up           30 key d down / 90 key d up
//       <key>: a key control name (a-z, digit0-digit9, space, enter, escape, tab, backspace,
//       leftShift, rightShift, leftCtrl, leftAlt, upArrow, downArrow, leftArrow, rightArrow,
//       numpad0-numpad9, numpadEnter, f1-f12, ...); also 0-9 (digit row), shift, ctrl, alt,
//       esc, return, up, down, left, right.
//   <frame> keyboard add|remove         attaches or detaches the keyboard
//   <frame> pad <button> down|up        10 pad buttonSouth down
//       <button>: buttonSouth, buttonEast, buttonWest, buttonNorth, dpad/up, dpad/down,
//       dpad/left, dpad/right, leftShoulder, rightShoulder, leftStickPress, rightStickPress,
//       start, select, leftTrigger, rightTrigger
//   <frame> pad leftTrigger|rightTrigger <value 0..1>
//   <frame> pad leftStick|rightStick <x> <y>    12 pad leftStick 0.7 -0.2 (-1..1, y up)
//   <frame> pad add|remove              connects or disconnects the scripted pad
//   <frame> touch <id> down <x> <y>     40 touch 0 down 200 900
//   <frame> touch <id> move <x> <y>     45 touch 0 move 260 880
//   <frame> touch <id> up [<x> <y>]     50 touch 0 up
//   <frame> touch <id> cancel
//   <frame> mouse left|right|middle down <x> <y>   5 mouse left down 100 100
//   <frame> mouse left|right|middle up [<x> <y>]
//   <frame> mouse move <x> <y>
//   <frame> touch 0 down @PATH / <frame> mouse left up @PATH  (any <x> <y> above)
//
//   A script that uses the pad connects a scripted pad ("Scripted Gamepad", Xbox-style layout)
//   when it starts playing; one that uses touch marks the touch screen present.
// -------------------
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace rt {

// The id of the scripted pad (far from SDL's instance ids).
inline constexpr int kScriptPadId = 1 << 30;
// What the scripted pad reports about itself.
GamepadInfo scriptedGamepadInfo();

struct ScriptEvent {
    std::int64_t frame = 0;
    int line = 0;  // 1-based line in the file
    InputEvent event;
    std::string target;  // the UI object path of an @PATH position (empty: the event's own position)
};

struct InputScriptResult;

class InputScript {
public:
    // Parses a whole script. On error the result names the line: "line 7: unknown key \"dd\"".
    static InputScriptResult parse(std::string_view text);
    // Reads and parses a file; errors start with the file name ("FILE: line 7: ...").
    static InputScriptResult load(const std::string& path);

    // Events sorted by frame (file order within a frame).
    const std::vector<ScriptEvent>& events() const { return events_; }
    // The script drives the pad, and connects it itself unless it has "pad add" lines of its own
    // (then the pad is there only between its add and remove lines).
    bool usesGamepad() const { return usesGamepad_ && !connectsPad_; }
    bool usesTouch() const { return usesTouch_; }
    bool empty() const { return events_.empty(); }
    std::int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<ScriptEvent> events_;
    bool usesGamepad_ = false;
    bool connectsPad_ = false;
    bool usesTouch_ = false;
};

struct InputScriptResult {
    InputScript script;
    std::string error;  // empty on success
    int errorLine = 0;  // 1-based line of the error, 0 when it is not about a line
    bool ok() const { return error.empty(); }
};

}  // namespace rt
