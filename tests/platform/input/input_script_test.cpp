/*
 * Covers the text format for scripted input and its playback. The parse tests turn lines of frame
 * number, device and action into events sorted by frame, or into an error that names the line. The
 * play tests hand the parsed script to the input system with playScript and then call frame() once
 * per script frame, so the number of frame() calls decides which events have happened. The fixture
 * resets the time before each test, which makes the first call frame 1. Positions written as @PATH
 * stay unresolved while parsing and are looked up during playback.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "input_fixture.h"
#include "platform/input/input_script.h"
#include "support/temp_folder.h"

using rt::InputEventType;
using rt::InputScript;
using rt::Key;
using rt::Vec2;

// A script connects the scripted pad at its start only when it has no "pad add" of its own.
TEST(InputScriptParse, APadAddLineLeavesTheConnectingToTheScript) {
    struct Case {
        const char* name;
        const char* text;
        bool connectedAtStart;
    };
    // A remove line does not count as connecting, so the pad is still there from the start in that
    // row. The row with an add line gives false even though it uses the pad: usesGamepad() tells
    // whether the pad has to be connected for the script, not whether the script mentions one.
    const Case cases[] = {
        {"pad lines only", "10 pad buttonSouth down\n11 pad buttonSouth up\n", true},
        {"an add line", "5 pad add\n10 pad buttonSouth down\n20 pad remove\n", false},
        {"a remove line only", "10 pad buttonSouth down\n20 pad remove\n", true},
        {"no pad at all", "10 key a down\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = InputScript::parse(c.text);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.script.usesGamepad(), c.connectedAtStart);
    }
}

TEST(InputScriptParse, GoodLines) {
    // The lines are out of frame order, so the parser has to sort them. They also hold the looser
    // forms it must accept: a trailing comment, a key name in either case, a tab as separator, a
    // \r\n ending and a last line without a newline.
    auto r = InputScript::parse(
        "# a comment\n"
        "\n"
        "30 key d down   # trailing comment\n"
        "90 key D up\n"
        "10 pad buttonSouth down\n"
        "12 pad leftStick 0.7 -0.2\n"
        "13 pad rightTrigger 0.25\n"
        "14 pad dpad/up down\n"
        "40 touch 0 down 200 900\r\n"
        "45\ttouch 0 move 260 880\n"
        "50 touch 0 up\n"
        "5 mouse left down 100 100\n"
        "6 mouse move 120.5 101\n"
        "7 mouse left up\n"
        "8 key leftShift down\n"
        "8 key 1 down\n"
        "9 keyboard remove\n"
        "0 pad remove");  // no newline at the end
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& ev = r.script.events();
    EXPECT_TRUE(r.script.usesGamepad());
    EXPECT_TRUE(r.script.usesTouch());
    // Of the 18 lines, the comment and the blank one give nothing and 15 of the others give one
    // event each; with the two from the stick that makes 17.
    ASSERT_EQ(ev.size(), 17u);  // the stick line gives two events

    // Sorted by frame, file order kept within a frame.
    for (std::size_t i = 1; i < ev.size(); ++i) EXPECT_LE(ev[i - 1].frame, ev[i].frame);
    // Frame 0 is allowed, and the last line of the text becomes the first event.
    EXPECT_EQ(ev.front().frame, 0);
    EXPECT_EQ(ev.front().event.type, InputEventType::DeviceRemoved);
    EXPECT_EQ(ev.back().frame, 90);
    EXPECT_EQ(ev.back().event.type, InputEventType::KeyUp);
    EXPECT_EQ(ev.back().event.key, Key::D);
    // Line numbers count comments and blank lines too, so they match what an editor shows.
    EXPECT_EQ(ev.back().line, 4);
    EXPECT_EQ(r.script.lastFrame(), 90);

    // Collects the events of one source line in their sorted order. Sorting moved the events away
    // from their place in the text, so the line number is the steady way to find them.
    auto at = [&](int line) {
        std::vector<rt::InputEvent> out;
        for (const auto& e : ev)
            if (e.line == line) out.push_back(e.event);
        return out;
    };
    auto stick = at(6);
    ASSERT_EQ(stick.size(), 2u);
    EXPECT_EQ(stick[0].axis, rt::GamepadAxis::LeftX);
    EXPECT_FLOAT_EQ(stick[0].value, 0.7f);
    EXPECT_EQ(stick[1].axis, rt::GamepadAxis::LeftY);
    EXPECT_FLOAT_EQ(stick[1].value, -0.2f);
    // Scripted pad events carry one fixed device id, because a script line has no place to name a
    // pad.
    EXPECT_EQ(stick[0].device, rt::kScriptPadId);
    EXPECT_EQ(at(7)[0].axis, rt::GamepadAxis::RightTrigger);
    EXPECT_EQ(at(8)[0].button, rt::GamepadButton::DpadUp);
    EXPECT_EQ(at(9)[0].type, InputEventType::TouchDown);
    EXPECT_EQ(at(9)[0].position, (Vec2{200, 900}));
    EXPECT_EQ(at(10)[0].type, InputEventType::TouchMove);
    // A touch may end without a position. The flag tells that apart from a touch that ends at 0,0,
    // and playback then uses the last known position.
    EXPECT_FALSE(at(11)[0].hasPosition);
    EXPECT_EQ(at(12)[0].type, InputEventType::MouseDown);
    EXPECT_EQ(at(13)[0].position, (Vec2{120.5f, 101}));
    EXPECT_EQ(at(15)[0].key, Key::LeftShift);
    EXPECT_EQ(at(16)[0].key, Key::Digit1);
    EXPECT_EQ(at(17)[0].deviceType, rt::InputDeviceType::Keyboard);
}

TEST(InputScriptParse, BadLinesNameTheirLine) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // Each row pairs a faulty line with a piece of the message it must give. A position is
    // optional for a touch that goes up, but "up 5" is half a position and is refused. A step such
    // as "#2" has an index but no name, so it counts as empty. Blanks end a path, which is why
    // "Two Words" leaves "Words" over. Without the @, one word reads as an incomplete x y pair and
    // two words as a pair that is not numeric.
    const Case cases[] = {
        {"x key d down", "frame number"},
        {"-3 key d down", "frame number"},
        {"12", "missing the device"},
        {"12 joystick a down", "unknown device \"joystick\""},
        {"12 key", "missing the key name"},
        {"12 key dd down", "unknown key \"dd\""},
        {"12 key d", "missing the key state"},
        {"12 key d press", "expected down or up, got \"press\""},
        {"12 key d down now", "unexpected \"now\""},
        {"12 keyboard unplug", "add or remove"},
        {"12 pad", "missing the pad control"},
        {"12 pad buttonUp down", "unknown pad control \"buttonUp\""},
        {"12 pad buttonSouth 0.5", "expected down or up"},
        {"12 pad leftStick 0.7", "missing the stick value"},
        {"12 pad leftStick 1.5 0", "from -1 to 1"},
        {"12 pad leftStick a b", "from -1 to 1"},
        {"12 pad leftTrigger 2", "from 0 to 1"},
        {"12 touch", "missing the touch id"},
        {"12 touch -1 down 1 1", "touch id"},
        {"12 touch 0", "missing the touch action"},
        {"12 touch 0 tap 1 1", "expected down, move, up or cancel"},
        {"12 touch 0 down 200", "missing the position"},
        {"12 touch 0 move 1 y", "expected a position"},
        {"12 touch 0 up 5", "missing the position"},
        {"12 mouse wheel 1", "unknown mouse control \"wheel\""},
        {"12 mouse left down", "missing the position"},
        {"12 mouse move 1", "missing the position"},
        {"12 mouse left down @", "missing the object path after @"},
        {"12 mouse left down @Canvas//MenuBt", "empty step in the object path"},
        {"12 mouse left down @Canvas/", "empty step in the object path"},
        {"12 mouse left down @Canvas/Tabs/Tab#x", "whole number 0 or more after # in \"Tab#x\""},
        {"12 mouse left down @Canvas/Tabs/Tab#", "whole number 0 or more after #"},
        {"12 mouse left down @Canvas/Tabs/Tab#-1", "whole number 0 or more after #"},
        {"12 mouse left down @Canvas/#2", "empty step"},
        {"12 mouse left down @Canvas/MenuBt 5", "unexpected \"5\" after the position @PATH"},
        {"12 touch 0 move @Canvas/Stick 5", "unexpected \"5\""},
        {"12 mouse left down @Canvas/Two Words", "unexpected \"Words\""},
        {"12 mouse left down Canvas/MenuBt", "missing the position x y (or @PATH)"},
        {"12 mouse left down Canvas/MenuBt 5", "expected a position x y in pixels or @PATH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text = "# header\n1 key a down\n\n" + std::string(c.line) + "\n5 key a up\n";
        auto r = InputScript::parse(text);
        // This fatal check ends the whole test at the first row that parses, so later rows are not
        // tried; the trace above names the row.
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.errorLine, 4);
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the message begins with the prefix.
        EXPECT_EQ(r.error.rfind("line 4: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        // One bad line discards the valid ones around it as well, so a caller never gets half a
        // script to play.
        EXPECT_TRUE(r.script.empty());
    }
}

// Wherever a position goes, @PATH may stand: the event keeps the path and no position of its own.
TEST(InputScriptParse, ObjectPathPositions) {
    struct Case {
        const char* line;
        InputEventType type;
        const char* target;
    };
    // A # inside a path belongs to it as an index, while a # after a blank starts a comment.
    // "Cell#0   # lifted there" must therefore give the target "Canvas/Grid/Cell#0", and the
    // parser cannot simply cut each line at its first #. The @ is only a marker and is not stored.
    const Case cases[] = {
        {"365 mouse left down @Canvas/NormalPanel/MenuBt", InputEventType::MouseDown, "Canvas/NormalPanel/MenuBt"},
        {"367 mouse left up @Canvas/NormalPanel/MenuBt", InputEventType::MouseUp, "Canvas/NormalPanel/MenuBt"},
        {"5 mouse right down @Canvas/Menu/Tabs/Tab#5", InputEventType::MouseDown, "Canvas/Menu/Tabs/Tab#5"},
        {"5 mouse move @Canvas", InputEventType::MouseMove, "Canvas"},
        {"6 touch 0 down @Canvas/Grid/Cell#12/Icon", InputEventType::TouchDown, "Canvas/Grid/Cell#12/Icon"},
        {"7 touch 0 move @Canvas/Grid/Cell#0", InputEventType::TouchMove, "Canvas/Grid/Cell#0"},
        {"8 touch 0 up @Canvas/Grid/Cell#0   # lifted there", InputEventType::TouchUp, "Canvas/Grid/Cell#0"},
        {"10 mouse left down 100 200", InputEventType::MouseDown, ""},
        {"11 mouse left up", InputEventType::MouseUp, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto r = InputScript::parse(c.line);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.script.events().size(), 1u);
        const rt::ScriptEvent& e = r.script.events()[0];
        EXPECT_EQ(e.event.type, c.type);
        EXPECT_EQ(e.target, c.target);
    }
}

TEST(InputScriptParse, LoadNamesTheFile) {
    const rt::test::TempFolder folder;
    const std::filesystem::path dir = folder.path();
    auto path = (dir / "bad.txt").string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before load() reads it.
    std::ofstream(path) << "1 key a down\n2 key a sideways\n";
    auto r = InputScript::load(path);
    // load() puts the path in front of the message that parsing gives, and errorLine still holds
    // the bare line number.
    EXPECT_EQ(r.error, path + ": line 2: expected down or up, got \"sideways\"");
    EXPECT_EQ(r.errorLine, 2);

    // A file that does not exist is reported through the result like a parse error.
    auto missing = InputScript::load((dir / "none.txt").string());
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("cannot read"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// --- Playing a script through the input system -------------------------------------------------

using InputScriptPlay = InputFixture;

TEST_F(InputScriptPlay, ScriptedKeyPadAndTouchMoveValuesAsRealDevicesWould) {
    // Frame 7 of the stick stands before frame 6 of the touch; sorting puts them in order for
    // playback.
    auto r = InputScript::parse(
        "2 key d down\n"
        "4 key d up\n"
        "3 pad buttonSouth down\n"
        "4 pad buttonSouth up\n"
        "5 pad leftStick 1 0\n"
        "7 pad leftStick 0 0\n"
        "6 touch 0 down 200 900\n"
        "7 touch 0 move 260 880\n"
        "8 touch 0 up\n");
    ASSERT_TRUE(r.ok()) << r.error;

    rt::InputActionMap map("Player");
    rt::InputAction& move = map.addAction("Move", rt::InputActionType::Vector2);
    // The keys and the stick feed the same action, so the mover below reacts to either without
    // knowing the source.
    move.addCompositeBinding("2DVector")
        .with("Up", "<Keyboard>/w")
        .with("Down", "<Keyboard>/s")
        .with("Left", "<Keyboard>/a")
        .with("Right", "<Keyboard>/d");
    move.addBinding("<Gamepad>/leftStick");
    map.enable();

    // A component moved by the action's value, as the game's movement is.
    struct Mover : rt::Component {
        // Not owned: it points into the action map, which must outlive the frames that run.
        // update() reads it without a null check, so it has to be set before the first frame.
        rt::InputAction* action = nullptr;
        float x = 0.0f;
        std::vector<std::int64_t> southFrames;
        void update() override {
            // The value is added once per update with no time step, so x counts the frames in
            // which "right" was held and can be compared with whole numbers.
            x += action->readValue<Vec2>().x;
            auto* pad = rt::InputSystem::current()->gamepad();
            if (pad && pad->wasPressedThisFrame(rt::GamepadButton::South)) southFrames.push_back(rt::Time::frameCount());
        }
    };
    auto* mover = scene.createObject("Mover")->addComponent<Mover>();
    mover->action = &move;

    std::vector<rt::PointerChange> changes;
    input->addPointerListener([&](const rt::PointerChange& c) { changes.push_back(c); });

    EXPECT_FALSE(input->gamepadPresent());
    input->playScript(r.script);
    frame();  // frame 1: the scripted pad connects
    ASSERT_TRUE(input->gamepadPresent());
    EXPECT_EQ(input->gamepad()->name(), "Scripted Gamepad");
    EXPECT_EQ(input->gamepad()->family(), rt::GamepadFamily::Xbox);
    // The touchscreen is present from the first frame, although the first touch comes only in
    // frame 6.
    EXPECT_TRUE(input->touchPresent());
    EXPECT_FLOAT_EQ(mover->x, 0.0f);

    frame();  // 2: D down
    EXPECT_TRUE(input->keyboard()->wasPressedThisFrame(Key::D));
    // An event is applied before components update in its own frame, so the press already counts
    // in frame 2. x then runs 1, 2, 2 for the key in frames 2 to 4 and 3, 4, 4 for the stick in
    // frames 5 to 7.
    EXPECT_FLOAT_EQ(mover->x, 1.0f);
    frame();  // 3
    EXPECT_FLOAT_EQ(mover->x, 2.0f);
    frame();  // 4: D up
    EXPECT_TRUE(input->keyboard()->wasReleasedThisFrame(Key::D));
    EXPECT_FLOAT_EQ(mover->x, 2.0f);
    frame();  // 5: stick right
    EXPECT_FLOAT_EQ(mover->x, 3.0f);
    frame();  // 6: touch down
    EXPECT_FLOAT_EQ(mover->x, 4.0f);
    const rt::Touch* t = input->touchscreen()->touch(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, rt::PointerPhase::Began);
    frame();  // 7: stick centred, touch moved
    EXPECT_FLOAT_EQ(mover->x, 4.0f);
    // The touch is looked up again after each frame instead of relying on the earlier pointer.
    t = input->touchscreen()->touch(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, rt::PointerPhase::Moved);
    // The movement since the previous position: 260 - 200 = 60 and 880 - 900 = -20.
    EXPECT_EQ(t->delta, (Vec2{60, -20}));
    // The touch up of frame 8 is still to come; the script counts as finished in the frame that
    // plays its last event.
    EXPECT_FALSE(input->scriptFinished());
    frame();  // 8: touch up at its last position
    EXPECT_EQ(input->touchscreen()->touch(0)->phase, rt::PointerPhase::Ended);
    EXPECT_EQ(input->touchscreen()->touch(0)->position, (Vec2{260, 880}));
    EXPECT_TRUE(input->scriptFinished());
    // An ended touch can still be read in the frame in which it ends, and one more frame clears
    // it.
    frame();
    EXPECT_EQ(input->touchscreen()->touchCount(), 0);

    // The button is down in frame 3 and up in frame 4, so the press is seen exactly once.
    EXPECT_EQ(mover->southFrames, std::vector<std::int64_t>{3});
    // Only the touch gives pointer changes; the key and pad events add none.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].phase, rt::PointerPhase::Began);
    EXPECT_EQ(changes[0].position, (Vec2{200, 900}));
    EXPECT_TRUE(changes[0].pressed);
    EXPECT_EQ(changes[1].phase, rt::PointerPhase::Moved);
    EXPECT_EQ(changes[2].phase, rt::PointerPhase::Ended);
    EXPECT_FALSE(changes[2].pressed);
}

TEST_F(InputScriptPlay, RemovingTheKeyboardMidScript) {
    auto r = InputScript::parse("1 key w down\n2 keyboard remove\n3 key w up\n4 keyboard add\n5 key s down\n");
    ASSERT_TRUE(r.ok());
    input->playScript(r.script);
    frame();
    EXPECT_TRUE(input->keyboard()->isPressed(Key::W));
    frame();
    // Once removed, the keyboard is a null pointer, so code that reads keys must check for it.
    EXPECT_EQ(input->keyboard(), nullptr);
    // Frame 3 releases W while no keyboard is connected, which must do no harm. Frame 4 connects
    // it again.
    frame();
    frame();
    ASSERT_NE(input->keyboard(), nullptr);
    // The release of W never reached a device, so without clearing keys on removal W would be
    // stuck down here.
    EXPECT_FALSE(input->keyboard()->isPressed(Key::W));
    frame();
    EXPECT_TRUE(input->keyboard()->wasPressedThisFrame(Key::S));
}

// An @PATH event takes its position from the resolver when it plays; a missing object skips the
// event and is counted (the run reports it).
TEST_F(InputScriptPlay, ObjectPathEventsTakeTheResolvedPositionOrAreSkipped) {
    auto r = InputScript::parse(
        "1 mouse left down @Canvas/Button\n"
        "2 mouse left up @Canvas/Button\n"
        "3 mouse left down @Canvas/Gone\n"
        "4 touch 0 down @Canvas/Button\n"
        "5 touch 0 up\n");
    ASSERT_TRUE(r.ok()) << r.error;
    rt::Vec2 buttonAt{10, 20};
    std::vector<std::string> asked;
    // The return type is spelled out because the two return statements have different types, a
    // Vec2 and nullopt, from which none could be deduced. buttonAt is captured by reference, so
    // changes made between frames reach the next lookup.
    input->setScriptTargetResolver([&](const std::string& path) -> std::optional<Vec2> {
        asked.push_back(path);
        if (path == "Canvas/Button") return buttonAt;
        return std::nullopt;
    });
    std::vector<rt::PointerChange> seen;
    input->addPointerListener([&](const rt::PointerChange& c) { seen.push_back(c); });
    input->playScript(r.script);
    frame();
    buttonAt = {300, 40};  // the button moved (a resize): the next event follows it
    frame();
    frame();
    // Frame 3 asked for "Canvas/Gone" and got no position, so its press was dropped and counted as
    // a miss.
    EXPECT_EQ(input->scriptTargetMisses(), 1);
    buttonAt = {55, 66};
    frame();
    frame();
    // Four lookups for five events: one for each @PATH at the time it plays, in order, and none
    // for the touch up, which has no path.
    EXPECT_EQ(asked, (std::vector<std::string>{"Canvas/Button", "Canvas/Button", "Canvas/Gone", "Canvas/Button"}));
    std::vector<std::pair<rt::PointerPhase, Vec2>> presses;
    // The mouse goes from 10,20 to 300,40 between press and release, which can show up as a move.
    // Moves are left out so that only presses and releases are compared.
    for (const auto& c : seen)
        if (c.phase != rt::PointerPhase::Moved) presses.emplace_back(c.phase, c.position);
    // Two from the mouse and two from the touch; the skipped press on the missing object leaves no
    // trace here.
    ASSERT_EQ(presses.size(), 4u);
    EXPECT_EQ(presses[0], std::make_pair(rt::PointerPhase::Began, Vec2{10, 20}));
    EXPECT_EQ(presses[1], std::make_pair(rt::PointerPhase::Ended, Vec2{300, 40}));
    EXPECT_EQ(presses[2], std::make_pair(rt::PointerPhase::Began, Vec2{55, 66}));
    EXPECT_EQ(presses[3].first, rt::PointerPhase::Ended);
    EXPECT_EQ(input->scriptTargetMisses(), 1);
}
