// The key hint box: which key or pad button each hint type shows, when the box hides, and its
// refresh one frame after it is enabled.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/key_box_setter.h"
#include "input/keyboard_checker.h"
#include "input_test_world.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::InputWorld;

// A hint box (image and "Tx") on a canvas, with the input manager and the gamepad layer; the
// keyboard flags as the case sets them (no checker runs to change them).
struct HintWorld : InputWorld {
    HintWorld(bool isPC, bool keyboardOn, bool pad, const std::vector<std::pair<std::string, int>>& stored = {}) {
        // The flags are static and outlast a world, so each world sets both. They and the stored
        // keys go in before the first component, because Add wakes a component at once and a later
        // value could miss what it reads on waking.
        KeyboardChecker::isPC = isPC;
        KeyboardChecker::keyboardOn = keyboardOn;
        for (const auto& [key, value] : stored) rt::PlayerPrefs::setInt(key, value);
        Add<InputManager>("InputManager");
        pads = Add<GamepadManager>("GamepadManager");
        if (pad) PlugInPad();
        rt::Canvas* canvas = rt::ui::createCanvas(scene, "Canvas", 0);
        boxObj = rt::ui::createObject(canvas->gameObject(), "KeyBox");
        image = boxObj->addComponent<rt::Image>();
        tx = rt::ui::createObject(*boxObj, "Tx")->addComponent<rt::Text>();
    }
    void PlugInPad() {
        // Queuing the pad is not enough, because the gamepad layer looks for pads in steps and the
        // wait has to cover one: 0.55 seconds at 1/60 second a frame come to 33 frames.
        PlugPad(XboxPad());
        RunSeconds(0.55f);  // one detection step
    }
    // `type` and `key` are set when the component has already been added. That is early enough,
    // because the box fills itself in the next frame and not on being added.
    KeyBoxSetter* AddBox(int type, int previousKey = 0) {
        box = boxObj->addComponent<KeyBoxSetter>();
        box->type = type;
        box->key = previousKey;
        return box;
    }
    // The box is switched in two parts, the image component and the text's object; both must be on
    // for it to count as shown.
    bool Shown() const { return image->enabled() && tx->gameObject().activeSelf(); }

    GamepadManager* pads = nullptr;
    rt::GameObject* boxObj = nullptr;
    rt::Image* image = nullptr;
    rt::Text* tx = nullptr;
    KeyBoxSetter* box = nullptr;
};

struct HintCase {
    const char* name;
    int type;
    bool isPC;
    bool keyboardOn;
    bool pad;
    std::vector<std::pair<std::string, int>> stored;
    bool shown;
    const char* label;  // shown label; "" while hidden
    int previousKey = 0;
};

class KeyHints : public ::testing::TestWithParam<HintCase> {};

TEST_P(KeyHints, ShowTheBindingOfTheirTypeForTheInputInUse) {
    const HintCase& c = GetParam();
    HintWorld w(c.isPC, c.keyboardOn, c.pad, c.stored);
    w.AddBox(c.type, c.previousKey);
    // The refresh comes one frame after the box is added; without this frame the checks would see
    // the box as it was built.
    w.Frames(1);
    EXPECT_EQ(w.Shown(), c.shown);
    EXPECT_EQ(w.tx->text(), c.label);
}

// With a pad connected its button wins, even on a desktop (type 10 shows RT). Without one, a
// desktop or a phone with a keyboard shows the key, stored or else default: type 1 with 55 stored
// gives "Ctrl". With neither, the box hides and its text stays empty. Type 0 has no binding of its
// own, so the 9 set beforehand is what is shown, as "/".
INSTANTIATE_TEST_SUITE_P(
    Table, KeyHints,
    ::testing::Values(
        HintCase{"attack on a desktop shows its stored key", 1, true, false, false, {{"KeyAttackV2", 55}}, true, "Ctrl"},
        HintCase{"dash without a stored key shows its default", 11, true, false, false, {}, true, "Shift"},
        HintCase{"quick shop shows digit 0", 12, true, false, false, {}, true, "0"},
        HintCase{"the fixed enter hint", 13, true, false, false, {}, true, "Enter"},
        HintCase{"the fixed escape hint", 14, true, false, false, {}, true, "ESC"},
        HintCase{"the fixed slash hint", 15, true, false, false, {}, true, "/"},
        HintCase{"the fixed S hint", 16, true, false, false, {}, true, "S"},
        HintCase{"a phone with a keyboard shows the key", 2, false, true, false, {}, true, "Q"},
        HintCase{"a phone without keyboard or pad hides the box", 1, false, false, false, {}, false, ""},
        HintCase{"a phone with a pad shows attack's pad button", 1, false, false, true, {}, true, "B"},
        HintCase{"a portal hint shows the shared interaction button", 8, false, false, true, {}, true, "X"},
        HintCase{"a quick shop hint shows its d-pad button", 12, false, false, true, {}, true, "D-Up"},
        HintCase{"the fixed slash hint is North on a pad", 15, false, false, true, {}, true, "Y"},
        HintCase{"a desktop with a pad shows the pad button", 10, true, false, true, {}, true, "RT"},
        HintCase{"an unknown type keeps its previous key", 0, true, false, false, {}, true, "/", 9}),
    test_support::CaseName{});

TEST(KeyHintBox, RefreshesOneFrameAfterItIsEnabledAndShowsAPadConnectedSince) {
    HintWorld w(false, false, false);
    w.AddBox(1);
    EXPECT_TRUE(w.Shown()) << "nothing changes before the next frame";
    w.Frames(1);
    EXPECT_FALSE(w.Shown());

    // The wait inside runs 33 frames with the box enabled, and still nothing changes. Enabling the
    // box again is what asks for a refresh, and that refresh then takes one more frame.
    w.PlugInPad();
    EXPECT_FALSE(w.Shown()) << "the box refreshes only when enabled";
    w.box->setEnabled(false);
    w.box->setEnabled(true);
    EXPECT_FALSE(w.Shown());
    w.Frames(1);
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.tx->text(), "B");
}

}  // namespace
}  // namespace game
