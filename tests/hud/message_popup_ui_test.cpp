// The toasts of the main scene: which slot a toast takes and where it stands, its colours and
// sounds by type, its show in real time, and a drawn frame with an error toast.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/message_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "save/account_local_reset.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using UiSound = SoundEffectManager::UiSound;

// The three colours are held in the order in which ColorsOf returns them: the slot's BackGlow,
// Line and Text graphics. The defaulted comparison is exact in every channel, alpha included, so
// it suits colours that were set on a graphic. Colours read back from a drawn frame need the
// tolerance of the last test instead.
struct SlotColors {
    rt::Color back;
    rt::Color line;
    rt::Color text;
    bool operator==(const SlotColors&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SlotColors. Without it a failed EXPECT_EQ would print raw bytes instead of channel values.
void PrintTo(const SlotColors& c, std::ostream* os) {
    auto one = [os](const char* what, rt::Color v) {
        *os << what << "(" << v.r << ", " << v.g << ", " << v.b << ", " << v.a << ") ";
    };
    one("back", c.back);
    one("line", c.line);
    one("text", c.text);
}

constexpr SlotColors kNormal{rt::Color::rgb8(0x21, 0x19, 0x1E), rt::Color::rgb8(0x64, 0x4E, 0x63),
                             rt::Color::rgb8(0xFF, 0xFF, 0xFF)};
constexpr SlotColors kSpecial{rt::Color::rgb8(0x1C, 0x1A, 0x26), rt::Color::rgb8(0xB6, 0x93, 0x39),
                              rt::Color::rgb8(0xFF, 0xFF, 0xFF)};
// The text colour is far from the plate colour (red 0xF9 against 0x24), which lets the drawn-frame
// test tell a glyph's pixel from the plate behind it.
constexpr SlotColors kError{rt::Color::rgb8(0x24, 0x08, 0x0D), rt::Color::rgb8(0x6C, 0x1B, 0x22),
                            rt::Color::rgb8(0xF9, 0x71, 0x7B)};

class Toasts : public test_support::MainSceneFixture {
protected:
    // The frame size is repeated as plain numbers where the last test turns a point into a pixel
    // index, so both places must change together. The pixel reading asked for here serves that
    // test's readPixels call.
    Toasts() : MainSceneFixture({.width = 1280, .height = 720, .readsPixels = true}) {}
    // A fatal failure in here makes GoogleTest skip the test body, which is why the tests use the
    // three pointers without checking them again.
    void SetUp() override {
        MainSceneFixture::SetUp();
        runner.frames(1);
        popup = rt::findComponent<MessagePopupUI>(scene, "GameManager");
        ASSERT_NE(popup, nullptr);
        sounds = rt::findComponent<SoundEffectManager>(scene, "FxManager");
        ASSERT_NE(sounds, nullptr);
        messages = scene.findIncludingInactive("Canvas2/Messages");
        ASSERT_NE(messages, nullptr);
    }

    // The slot is looked up by name and not by its place among the children, because showing a
    // toast reorders them. Slot(1) stays the same object even when Order() lists it last.
    rt::GameObject* Slot(int i) { return messages->find("Message" + std::to_string(i)); }
    std::string TextOf(int i) { return Slot(i)->find("Text")->getComponent<rt::Text>()->text(); }
    SlotColors ColorsOf(int i) {
        rt::GameObject* s = Slot(i);
        return {s->find("BackGlow")->getComponent<rt::Graphic>()->color(),
                s->find("Line")->getComponent<rt::Graphic>()->color(),
                s->find("Text")->getComponent<rt::Graphic>()->color()};
    }
    // Writes the same three graphics that ColorsOf reads, so a test can give a slot known colours
    // before a toast takes it.
    void Paint(int i, const SlotColors& c) {
        rt::GameObject* s = Slot(i);
        s->find("BackGlow")->getComponent<rt::Graphic>()->setColor(c.back);
        s->find("Line")->getComponent<rt::Graphic>()->setColor(c.line);
        s->find("Text")->getComponent<rt::Graphic>()->setColor(c.text);
    }
    rt::Animator* AnimatorOf(int i) { return Slot(i)->getComponent<rt::Animator>(); }
    float AlphaOf(int i) { return Slot(i)->getComponent<rt::CanvasGroup>()->alpha(); }
    // The children's order is the toasts' order of age: a slot that takes a toast is expected to
    // become the last child.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const rt::GameObject* child : messages->children()) names.push_back(child->name());
        return names;
    }
    // Frames of 1/60 s.
    void Seconds(float s) { runner.frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // These point at objects of the scene, and the fixture does not own them.
    MessagePopupUI* popup = nullptr;
    SoundEffectManager* sounds = nullptr;
    rt::GameObject* messages = nullptr;
};

// The turn moves on before a slot is written, so the first toast of a fresh scene goes to slot 1,
// the second to slot 2, and the third wraps round to slot 0.
TEST_F(Toasts, ThreeInOneFrameFillSlotsOneTwoZeroNewestLast) {
    EXPECT_EQ(Order(), (std::vector<std::string>{"Message0", "Message1", "Message2"}));
    popup->SetMessagePopup("first", 0);
    popup->SetMessagePopup("second", 1);
    popup->SetMessagePopup("third", 2);
    EXPECT_EQ(TextOf(1), "first");
    EXPECT_EQ(TextOf(2), "second");
    EXPECT_EQ(TextOf(0), "third");
    EXPECT_EQ(Order(), (std::vector<std::string>{"Message1", "Message2", "Message0"}));

    runner.frames(10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(AnimatorOf(i)->isInState("Show")) << i;
        EXPECT_GT(AlphaOf(i), 0.5f) << i;
    }
    // The column from the top: oldest first, the newest at the bottom, none over another.
    const rt::Rect first = rt::rectOf(*Slot(1))->screenRect();
    const rt::Rect second = rt::rectOf(*Slot(2))->screenRect();
    const rt::Rect third = rt::rectOf(*Slot(0))->screenRect();
    // Screen rectangles measure y upwards, so y is the lower edge and yMax() the upper one. The
    // older toast's lower edge must not reach below the upper edge of the next.
    EXPECT_GE(first.y, second.yMax());
    EXPECT_GE(second.y, third.yMax());
}

TEST_F(Toasts, AFourthTakesTheOldestSlotAndRestartsItsShow) {
    popup->SetMessagePopup("first", 0);
    popup->SetMessagePopup("second", 0);
    popup->SetMessagePopup("third", 0);
    // This second separates the shows in time. One frame after the fourth toast, slot 1 has run
    // for about 0.02 s and slot 2 for about 1.02 s, so the limits of 0.1 and 0.9 tell a restarted
    // show from one that went on.
    Seconds(1.0f);
    popup->SetMessagePopup("fourth", 2);
    EXPECT_EQ(TextOf(1), "fourth");
    EXPECT_EQ(ColorsOf(1), kError);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Message2", "Message0", "Message1"}));
    EXPECT_EQ(popup->nowNum, 1);
    runner.frames(1);
    EXPECT_TRUE(AnimatorOf(1)->isInState("Show"));
    EXPECT_LT(AnimatorOf(1)->stateTime(), 0.1f) << "the show starts over";
    EXPECT_GT(AnimatorOf(2)->stateTime(), 0.9f) << "the others go on";
    EXPECT_EQ(ColorsOf(2), kNormal);
}

// Colours and sounds by type, on a slot whose last colours are none of the three.
struct TypeCase {
    const char* name;
    int type;
    std::optional<SlotColors> colors;  // none: the slot's previous colours stay
    // Both sound counts are what is expected after a single toast, so a type that plays the other
    // type's sound fails as well.
    int errorSounds;
    int missionClearSounds;
};
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class ToastTypes : public Toasts, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ToastTypes, PaintTheSlotAndPlayTheirSound) {
    const TypeCase& c = GetParam();
    const SlotColors previous{rt::Color::rgb8(1, 2, 3), rt::Color::rgb8(4, 5, 6), rt::Color::rgb8(7, 8, 9)};
    Paint(1, previous);
    popup->SetMessagePopup("Not enough gold", c.type);
    EXPECT_EQ(TextOf(1), "Not enough gold");
    // Types 3 and -1 carry no colours, so for them the painted colours must still be there. Since
    // these differ from every palette, an unknown type that fell back to the normal colours would
    // be noticed.
    EXPECT_EQ(ColorsOf(1), c.colors.value_or(previous));
    EXPECT_EQ(sounds->Played(UiSound::Error), c.errorSounds);
    EXPECT_EQ(sounds->Played(UiSound::MissionClear), c.missionClearSounds);
    // No frame has run since the call, so the flag has to be set by SetMessagePopup itself.
    EXPECT_TRUE(AnimatorOf(1)->getBool("on")) << "every type shows";
    for (int other : {0, 2}) EXPECT_EQ(TextOf(other), "") << "only the turn's slot changes";
}

// The two unknown types lie just outside the known range of 0 to 2, one at each end.
INSTANTIATE_TEST_SUITE_P(Table, ToastTypes,
                         ::testing::Values(TypeCase{"Normal", 0, kNormal, 0, 0},
                                           TypeCase{"Special", 1, kSpecial, 0, 1},
                                           TypeCase{"Error", 2, kError, 1, 0},
                                           TypeCase{"UnknownThree", 3, std::nullopt, 0, 0},
                                           TypeCase{"UnknownMinusOne", -1, std::nullopt, 0, 0}),
                         test_support::CaseName{});

TEST_F(Toasts, AnEmptyTextShowsAndARepeatedErrorSoundsAgain) {
    popup->SetMessagePopup("", 0);
    runner.frames(1);
    EXPECT_TRUE(AnimatorOf(1)->isInState("Show"));
    EXPECT_EQ(TextOf(1), "");

    // The same text twice in one frame must not be merged into one toast, hence two error sounds.
    popup->SetMessagePopup("Inventory full", 2);
    popup->SetMessagePopup("Inventory full", 2);
    EXPECT_EQ(sounds->Played(UiSound::Error), 2);
}

TEST_F(Toasts, ShowAndHideInRealTimeAlsoWhilePaused) {
    rt::Time::setTimeScale(0.0f);
    popup->SetMessagePopup("Storage page bought", 1);
    runner.frames(1);
    const float popIn = AlphaOf(1);
    EXPECT_GT(popIn, 0.0f);
    EXPECT_LT(popIn, 1.0f);
    EXPECT_LT(rt::rectOf(*Slot(1))->localScale().x, 1.0f) << "it pops in";
    Seconds(1.0f);
    EXPECT_EQ(AlphaOf(1), 1.0f);
    EXPECT_EQ(rt::rectOf(*Slot(1))->localScale().x, 1.0f);
    // One second and one frame have already passed, so this stops a little under 0.2 s before the
    // end of the show, inside the fade. The 0.3 s that follow then carry it past the end.
    Seconds(MessagePopupUI::kShowSeconds - 1.0f - 0.2f);
    EXPECT_GT(AlphaOf(1), 0.0f);
    EXPECT_LT(AlphaOf(1), 1.0f) << "fading out";
    Seconds(0.3f);
    EXPECT_EQ(AlphaOf(1), 0.0f);
    EXPECT_TRUE(AnimatorOf(1)->isInState("Hidden"));
    // The time scale is shared state behind static functions, so it is put back here. The checks
    // above are EXPECTs, which do not leave the test early, so this line is reached even when one
    // fails.
    rt::Time::setTimeScale(1.0f);
}

// A drawn frame: a write that the save guard refuses shows an error toast, whose slot is drawn
// in the error colours.
TEST_F(Toasts, ARefusedSaveDrawsAnErrorToast) {
    // The flag has to be up before the bag receives the item. The toast then comes from the game's
    // own refusal and not from a direct call of SetMessagePopup.
    AccountLocalReset::Pending = true;
    InventoryManager* bag = rt::findComponent<InventoryManager>(scene, "GameManager");
    ASSERT_NE(bag, nullptr);
    ItemInfo stone;
    stone.SettingItem(0, 12000, 3);
    bag->GetItem(stone, false);
    ASSERT_FALSE(popup->shownMessages.empty());
    EXPECT_EQ(popup->shownMessages.back().type, 2);
    // The pop-in has to be over before pixels are read, because a half-transparent plate would be
    // mixed with the scene behind it and miss the expected colour.
    Seconds(0.5f);

    const rt::Rect r = rt::rectOf(*Slot(1))->screenRect();
    ASSERT_GT(r.width, 100.0f);
    const std::vector<std::uint32_t> px = painter->readPixels();
    // Rectangles count y from the bottom, while the pixel rows start at the top: a y of 0 is row
    // 719, and a y of 719 is row 0. The index is not checked, so the point must lie inside the
    // frame.
    auto at = [&](float x, float yFromBottom) {
        const int ix = static_cast<int>(x);
        const int iy = 720 - 1 - static_cast<int>(yFromBottom);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * 1280 + static_cast<std::size_t>(ix)]);
    };
    // The tolerance of 0.03 is about 7 steps of an 8-bit channel, and alpha is not compared.
    auto near = [](rt::Color a, rt::Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    };
    // The sample must hit bare plate, so it is taken near the left edge at half height, away from
    // the text.
    const rt::Color plate = at(r.x + 12.0f, r.center().y);
    EXPECT_TRUE(near(plate, kError.back)) << plate.r << ", " << plate.g << ", " << plate.b;
    bool textDrawn = false;
    // One matching pixel is enough and ends both loops. Glyph edges are blended with the plate, so
    // most pixels of the text need not have the pure colour.
    for (float y = r.y; y < r.yMax() && !textDrawn; y += 1.0f)
        for (float x = r.x; x < r.xMax() && !textDrawn; x += 1.0f) textDrawn = near(at(x, y), kError.text);
    EXPECT_TRUE(textDrawn) << "the text in the error text colour";
}

}  // namespace
}  // namespace game
