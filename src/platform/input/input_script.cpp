/*
 * Turns a text script into a list of input events ordered by frame, or into an error that names
 * the line. The text is cut into lines and each line into words; a LineParser made for that one
 * line checks the words and appends the events they describe. Errors travel up as strings, with an
 * empty string for success, and the first bad line ends the parse with an empty script. Object
 * paths written as @PATH are checked only for their form here and are kept as text beside the
 * event.
 */
#include "platform/input/input_script.h"
#include "platform/data/ascii.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace rt {

// The description that pad() puts into the event of a "pad add" line.
GamepadInfo scriptedGamepadInfo() {
    GamepadInfo info;
    info.name = "Scripted Gamepad";
    info.product = "Scripted Gamepad";
    info.manufacturer = "Tower RPG";
    info.displayName = "Scripted Gamepad";
    info.type = ControllerType::XboxOne;  // Xbox-style layout and labels
    info.guid = "scripted";
    return info;
}

namespace {

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A line's words, without a trailing comment.
std::vector<std::string_view> words(std::string_view line) {
    // The words are views into `line`, so the script text has to outlive them. A carriage return
    // counts as a blank, which lets lines ending in \r\n read like any others.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A # opens a comment only where a word would start. Inside a word it is an ordinary
        // character, so "@Panel/Slot#2" stays whole. A blank line or one holding just a comment
        // gives no words.
        if (i >= line.size() || line[i] == '#') break;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be a number: "12x", "+5", an empty word and a value too large for 64 bits
// all fail. `out` may have been written even when the result is false, as with "12x".
bool parseInt(std::string_view s, std::int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseFloat(std::string_view s, float& out) {
    // std::from_chars takes no leading plus, so one is dropped to let "+0.5" read as 0.5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan"; the finite test turns them away before they reach a
    // range check, where a NaN would pass both comparisons.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Control names are tried first, so a short form below can never hide a real control name.
std::optional<Key> scriptKey(std::string_view name) {
    if (auto k = keyFromControlName(name)) return k;
    std::string n = asciiLower(name);
    // A bare digit is looked up under its control name: "7" becomes "digit7".
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return keyFromControlName("digit" + n);
    // The short forms are in lower case because they are compared with the lowered name. A
    // modifier without a side means the left key.
    static const std::pair<std::string_view, Key> kAliases[] = {
        {"shift", Key::LeftShift}, {"ctrl", Key::LeftCtrl}, {"alt", Key::LeftAlt},
        {"esc", Key::Escape},      {"return", Key::Enter},  {"up", Key::UpArrow},
        {"down", Key::DownArrow},  {"left", Key::LeftArrow}, {"right", Key::RightArrow},
    };
    for (const auto& [alias, key] : kAliases)
        if (n == alias) return key;
    return std::nullopt;
}

// Parses one line of words into events; returns an error text or empty.
class LineParser {
public:
    // Keeps references to both vectors, so they must outlive the parser. Use a new parser for each
    // line: target_ is never reset and would carry over to the next one.
    LineParser(const std::vector<std::string_view>& w, std::vector<InputEvent>& out) : w_(w), out_(out) {}

    // The flags are only ever set to true, so the caller has to clear them first.
    std::string parse(bool& usesPad, bool& connectsPad, bool& usesTouch) {
        if (w_.size() < 2) return "missing the device after the frame number";
        std::string device = asciiLower(w_[1]);
        if (device == "key") return key();
        if (device == "keyboard") return keyboard();
        if (device == "pad") {
            // Set before pad() has checked the rest of the line. That does no harm, since parse()
            // merges the flags into the script only after the line has succeeded.
            usesPad = true;
            if (w_.size() >= 3 && asciiLower(w_[2]) == "add") connectsPad = true;
            return pad();
        }
        if (device == "touch") {
            usesTouch = true;
            return touch();
        }
        if (device == "mouse") return mouse();
        return "unknown device " + quoted(w_[1]) + " (expected key, keyboard, pad, touch or mouse)";
    }

private:
    // Requires exactly `n` words in the line, counting the frame number and the device. For "10
    // key w down up" with n = 4 there are five words, and w_[4], "up", is reported as unexpected.
    // Callers run it before they index the last words.
    std::string count(std::size_t n, const std::string& what) const {
        if (w_.size() < n) return "missing " + what;
        if (w_.size() > n) return "unexpected " + quoted(w_[n]) + " after " + what;
        return {};
    }

    // `down` is changed only when the word is valid.
    std::string downUp(std::string_view word, bool& down) const {
        std::string s = asciiLower(word);
        if (s == "down") down = true;
        else if (s == "up") down = false;
        else return "expected down or up, got " + quoted(word);
        return {};
    }

    // A position from word `at` on, the last words of the line: "x y" in pixels or "@PATH" (the
    // centre of a UI object, looked up when the event plays).
    std::string position(std::size_t at, Vec2& pos) {
        if (w_.size() > at && !w_[at].empty() && w_[at].front() == '@') {
            if (auto e = count(at + 1, "the position @PATH"); !e.empty()) return e;
            if (std::string e = checkPath(w_[at].substr(1)); !e.empty()) return e;
            // `pos` keeps its (0, 0) here while the callers still build an event with hasPosition
            // set, so the position means nothing until the target has been looked up. The path is
            // copied because w_ only views the script text.
            target_ = std::string(w_[at].substr(1));
            return {};
        }
        if (auto e = count(at + 2, "the position x y (or @PATH)"); !e.empty()) return e;
        if (!parseFloat(w_[at], pos.x) || !parseFloat(w_[at + 1], pos.y))
            return "expected a position x y in pixels or @PATH, got " + quoted(w_[at]) + " " + quoted(w_[at + 1]);
        return {};
    }

    // A path of names separated by slashes, each step possibly ending in #N (N: 0 or more).
    static std::string checkPath(std::string_view path) {
        if (path.empty()) return "missing the object path after @";
        std::size_t pos = 0;
        // Takes one step per turn. "Menu/Item#2" gives the step "Menu" with no index, then
        // "Item#2" with the name "Item" and index 2.
        while (true) {
            std::size_t slash = path.find('/', pos);
            std::string_view step = path.substr(pos, slash == std::string_view::npos ? path.npos : slash - pos);
            std::string_view name = step;
            // The last # splits the step, so "A#1#2" has the name "A#1" and index 2.
            if (auto hash = step.rfind('#'); hash != std::string_view::npos) {
                std::string_view n = step.substr(hash + 1);
                std::int64_t index = 0;
                name = step.substr(0, hash);
                if (!parseInt(n, index) || index < 0 || index > 100000)
                    return "expected a whole number 0 or more after # in " + quoted(step) + " of the path " +
                           quoted(path);
            }
            // Catches "/A", "A//B", "A/" and "#2" alike. After a trailing slash `pos` equals the
            // path's size, for which substr gives an empty step.
            if (name.empty()) return "empty step in the object path " + quoted(path);
            if (slash == std::string_view::npos) return {};
            pos = slash + 1;
        }
    }

    std::string key() {
        if (w_.size() < 3) return "missing the key name";
        // The name is checked before the word count, so a misspelled key is reported even when its
        // state is missing too.
        auto k = scriptKey(w_[2]);
        if (!k) return "unknown key " + quoted(w_[2]);
        if (auto e = count(4, "the key state (down or up)"); !e.empty()) return e;
        bool down = false;
        if (auto e = downUp(w_[3], down); !e.empty()) return e;
        out_.push_back(down ? InputEvent::keyDown(*k) : InputEvent::keyUp(*k));
        return {};
    }

    std::string keyboard() {
        if (auto e = count(3, "add or remove"); !e.empty()) return e;
        std::string s = asciiLower(w_[2]);
        if (s == "add") out_.push_back(InputEvent::deviceAdded(InputDeviceType::Keyboard));
        else if (s == "remove") out_.push_back(InputEvent::deviceRemoved(InputDeviceType::Keyboard));
        else return "expected add or remove after keyboard, got " + quoted(w_[2]);
        return {};
    }

    // Each event made here carries kScriptPadId, so all pad lines of a script drive the same pad.
    std::string pad() {
        if (w_.size() < 3) return "missing the pad control";
        std::string control = asciiLower(w_[2]);
        if (control == "add" || control == "remove") {
            if (auto e = count(3, "pad " + control); !e.empty()) return e;
            out_.push_back(control == "add" ? InputEvent::padAdded(kScriptPadId, scriptedGamepadInfo())
                                            : InputEvent::padRemoved(kScriptPadId));
            return {};
        }
        if (control == "leftstick" || control == "rightstick") {
            if (auto e = count(5, "the stick value x y"); !e.empty()) return e;
            Vec2 v;
            // Each axis is limited on its own, so the corner (1, 1) is accepted although it is
            // longer than 1.
            if (!parseFloat(w_[3], v.x) || !parseFloat(w_[4], v.y) || std::fabs(v.x) > 1.0f || std::fabs(v.y) > 1.0f)
                return "a stick value is two numbers from -1 to 1, got " + quoted(w_[3]) + " " + quoted(w_[4]);
            bool left = control == "leftstick";
            // One stick line becomes two events of the same frame, x before y. The stable sort in
            // parse() keeps them in that order.
            out_.push_back(InputEvent::padAxis(kScriptPadId, left ? GamepadAxis::LeftX : GamepadAxis::RightX, v.x));
            out_.push_back(InputEvent::padAxis(kScriptPadId, left ? GamepadAxis::LeftY : GamepadAxis::RightY, v.y));
            return {};
        }
        auto b = gamepadButtonFromControlName(w_[2]);
        if (!b) return "unknown pad control " + quoted(w_[2]);
        bool trigger = *b == GamepadButton::LeftTrigger || *b == GamepadButton::RightTrigger;
        if (auto e = count(4, trigger ? "the trigger state (down, up or 0..1)" : "the button state (down or up)");
            !e.empty())
            return e;
        // A trigger takes two forms: "leftTrigger 0.4" sends an axis event with 0.4, while
        // "leftTrigger down" is no number and falls through to the button event below. A number
        // outside 0 to 1 is an error and does not fall through.
        if (trigger) {
            float v = 0.0f;
            if (parseFloat(w_[3], v)) {
                if (v < 0.0f || v > 1.0f) return "a trigger value is from 0 to 1, got " + quoted(w_[3]);
                out_.push_back(InputEvent::padAxis(
                    kScriptPadId, *b == GamepadButton::LeftTrigger ? GamepadAxis::LeftTrigger : GamepadAxis::RightTrigger,
                    v));
                return {};
            }
        }
        bool down = false;
        if (auto e = downUp(w_[3], down); !e.empty()) return e;
        out_.push_back(InputEvent::padButton(kScriptPadId, *b, down));
        return {};
    }

    std::string touch() {
        if (w_.size() < 3) return "missing the touch id";
        std::int64_t id = 0;
        // The upper limit also ensures that the cast to int below loses nothing.
        if (!parseInt(w_[2], id) || id < 0 || id > 1000)
            return "a touch id is a whole number from 0 to 1000, got " + quoted(w_[2]);
        if (w_.size() < 4) return "missing the touch action (down, move, up or cancel)";
        std::string action = asciiLower(w_[3]);
        int tid = static_cast<int>(id);
        Vec2 pos;
        if (action == "down" || action == "move") {
            if (auto e = position(4, pos); !e.empty()) return e;
            out_.push_back(InputEvent::touch(action == "down" ? InputEventType::TouchDown : InputEventType::TouchMove,
                                             tid, pos));
            return {};
        }
        if (action == "up") {
            // A release may leave out its position; hasPosition is then false, which marks the (0,
            // 0) in the event as no real place.
            if (w_.size() == 4) {
                out_.push_back(InputEvent::touch(InputEventType::TouchUp, tid, {}, false));
                return {};
            }
            if (auto e = position(4, pos); !e.empty()) return e;
            out_.push_back(InputEvent::touch(InputEventType::TouchUp, tid, pos));
            return {};
        }
        if (action == "cancel") {
            if (auto e = count(4, "cancel"); !e.empty()) return e;
            out_.push_back(InputEvent::touch(InputEventType::TouchCancel, tid, {}, false));
            return {};
        }
        return "expected down, move, up or cancel after the touch id, got " + quoted(w_[3]);
    }

    std::string mouse() {
        if (w_.size() < 3) return "missing the mouse control (left, right, middle or move)";
        std::string control = asciiLower(w_[2]);
        Vec2 pos;
        if (control == "move") {
            if (auto e = position(3, pos); !e.empty()) return e;
            out_.push_back(InputEvent::mouseMove(pos));
            return {};
        }
        MouseButton b;
        if (control == "left") b = MouseButton::Left;
        else if (control == "right") b = MouseButton::Right;
        else if (control == "middle") b = MouseButton::Middle;
        else return "unknown mouse control " + quoted(w_[2]) + " (expected left, right, middle or move)";
        if (w_.size() < 4) return "missing the button state (down or up)";
        bool down = false;
        if (auto e = downUp(w_[3], down); !e.empty()) return e;
        // Only a release may stand without a position. "5 mouse left down" goes on to position(),
        // which reports the missing x y.
        if (!down && w_.size() == 4) {
            out_.push_back(InputEvent::mouseButtonEvent(b, false, {}, false));
            return {};
        }
        if (auto e = position(4, pos); !e.empty()) return e;
        out_.push_back(InputEvent::mouseButtonEvent(b, down, pos));
        return {};
    }

public:
    // The object path of the line's position when it was given as @PATH (empty otherwise).
    const std::string& target() const { return target_; }

private:
    const std::vector<std::string_view>& w_;
    std::vector<InputEvent>& out_;
    std::string target_;
};

}  // namespace

InputScriptResult InputScript::parse(std::string_view text) {
    InputScriptResult result;
    InputScript& script = result.script;
    int lineNo = 0;
    std::size_t pos = 0;
    // With <=, text that ends in a newline gives one more, empty line, which adds no events. Empty
    // text takes the same way and gives an empty script.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines count too, so the number in an error matches the line in a text
        // editor.
        ++lineNo;
        auto w = words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Drops the events gathered from earlier lines, so a caller never receives half a script.
        // `script` refers to result.script and is emptied with it.
        auto fail = [&](const std::string& what) {
            result.error = "line " + std::to_string(lineNo) + ": " + what;
            result.errorLine = lineNo;
            result.script = InputScript{};
            return result;
        };
        std::int64_t frame = 0;
        if (!parseInt(w[0], frame) || frame < 0)
            return fail("expected a frame number (0 or more) at the start, got " + quoted(w[0]));
        std::vector<InputEvent> events;
        bool usesPad = false, connectsPad = false, usesTouch = false;
        LineParser lineParser(w, events);
        if (std::string e = lineParser.parse(usesPad, connectsPad, usesTouch); !e.empty()) return fail(e);
        script.usesGamepad_ = script.usesGamepad_ || usesPad;
        script.connectsPad_ = script.connectsPad_ || connectsPad;
        script.usesTouch_ = script.usesTouch_ || usesTouch;
        // All events of a line share its frame, line number and target.
        for (InputEvent& ev : events) script.events_.push_back({frame, lineNo, std::move(ev), lineParser.target()});
        if (end == text.size()) break;
    }
    // Lines may stand in any frame order, but those of one frame must play as written, hence the
    // stable sort. Lines for frames 10 (w down), 5 (a down) and 10 (w up) give a down, w down, w
    // up; an unstable sort could put the release before the press.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return result;
}

InputScriptResult InputScript::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // No line is at fault here, so errorLine is left as it was built.
        InputScriptResult r;
        r.error = path + ": cannot read the input script";
        return r;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    InputScriptResult r = parse(buf.str());
    if (!r.ok()) r.error = path + ": " + r.error;
    return r;
}

}  // namespace rt
