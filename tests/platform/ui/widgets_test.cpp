/*
 * Drives the UI widgets by two routes, direct calls from code and pointer events, and checks
 * state, events and drawn colours afterwards. The fixtures stack: the base gives a scene with its
 * UI system and screen, the next adds a canvas whose object parents the boxes, and the last puts a
 * masked scrolling view on it. Fed pointer events are checked after a frame has run, so a feed is
 * paired with a frame before its effect is read. The tests use one set of numbers for box
 * positions and screen points, so a box placed at {300, 300} is tapped at {300, 300}.
 */
#include "ui_test_support.h"

namespace {

using PointerPhase = rt::PointerEvent::Phase;
using rt::Vec2;
using uitest::UiTest;

class WidgetsTest : public UiTest {
protected:
    // The base set-up has to run first: makeCanvas works through the UI system that it creates.
    void SetUp() override {
        UiTest::SetUp();
        canvas = makeCanvas();
        root = &canvas->gameObject();
    }
    rt::Canvas* canvas = nullptr;
    rt::GameObject* root = nullptr;
};

// ---------------------------------------------------------------- Button

TEST_F(WidgetsTest, ClickFromCodeActsAsATapAndRespectsInteractable) {
    // Centred on {300, 300}, the box covers x 200..400 and y 260..340, so the taps below land in
    // its middle.
    rt::GameObject* go = box(*root, "LoginBt", {300, 300}, {200, 80});
    auto* bt = go->addComponent<rt::Button>();
    int clicks = 0;
    bt->onClick().addListener([&] { ++clicks; });

    EXPECT_TRUE(bt->click());
    EXPECT_EQ(clicks, 1);

    bt->setInteractable(false);
    EXPECT_FALSE(bt->click());
    // The pointer route has to be refused like the call from code; the count stays at 1 after
    // both.
    tap(0, {300, 300});
    EXPECT_EQ(clicks, 1);

    bt->setInteractable(true);
    auto* group = root->addComponent<rt::CanvasGroup>();
    group->setInteractable(false);  // a group above switches it off too
    EXPECT_FALSE(bt->click());
    // Switched back on so that the inactive object is the sole reason for the next refusal, and so
    // that the final tap can count.
    group->setInteractable(true);

    go->setActive(false);
    EXPECT_FALSE(bt->click());
    go->setActive(true);
    tap(0, {300, 300});
    // The first click() and the last tap make 2; the refused attempts added nothing.
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, ListenersCanBeReplacedAndClearedAndAreKeptOnCopies) {
    rt::GameObject* go = box(*root, "MoveDragonBt", {300, 300}, {200, 80});
    auto* bt = go->addComponent<rt::Button>();
    std::vector<std::string> calls;
    bt->onClick().addListener([&] { calls.push_back("a"); });
    bt->onClick().addListener([&] { calls.push_back("b"); });
    bt->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    // The listeners capture calls by reference, so those carried over to the clone write to the
    // same vector as the original's.
    rt::GameObject* copy = scene.clone(*go, root);
    auto* copyBt = copy->getComponent<rt::Button>();
    ASSERT_NE(copyBt, nullptr);
    EXPECT_EQ(copy->name(), "MoveDragonBt(Clone)");
    calls.clear();
    copyBt->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    // Replaces both inherited listeners at once, which is why the copy adds one entry below and
    // the original still adds two.
    copyBt->onClick().setListener([&] { calls.push_back("copy"); });
    calls.clear();
    copyBt->click();
    bt->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"copy", "a", "b"}));  // the original keeps its own

    bt->onClick().removeAllListeners();
    // The result says that the button accepted the click, not that a listener ran: with none left
    // it is still true and calls stays at 3.
    EXPECT_TRUE(bt->click());
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(WidgetsTest, ColourFeedbackTintsTheTargetGraphicWithoutTouchingItsColour) {
    rt::GameObject* go = box(*root, "Bt", {300, 300}, {200, 80}, rt::Color::red());
    auto* bt = go->addComponent<rt::Button>();
    rt::ColorBlock colors;
    colors.pressed = rt::Color::gray();
    // Without a fade the tint is complete after a single frame, so exact colours can be compared
    // below.
    colors.fadeDuration = 0.0f;
    bt->setColors(colors);
    auto* img = go->getComponent<rt::Image>();
    // No target was set: the button uses the Image on its own object.
    EXPECT_EQ(bt->targetGraphic(), img);

    feed(0, PointerPhase::Began, {300, 300});
    frame();
    // The tint shows in the renderer's colour while the image's own colour stays red, so the
    // feedback can be undone without remembering what the colour was.
    EXPECT_EQ(img->rendererColor(), rt::Color::gray());
    EXPECT_EQ(img->color(), rt::Color::red());
    feed(0, PointerPhase::Ended, {300, 300});
    frame();
    EXPECT_NE(img->rendererColor(), rt::Color::gray());
    bt->setInteractable(false);
    frame();
    EXPECT_EQ(img->rendererColor(), colors.disabled);
}

TEST_F(WidgetsTest, CopiedWidgetsPointAtTheirOwnParts) {
    rt::GameObject* sliderGo = rt::ui::createObject(*root, "Slider_Red");
    rt::ui::place(sliderGo, {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {400, 40});
    rt::GameObject* area = rt::ui::createObject(*sliderGo, "Fill Area");
    rt::ui::place(area, {0, 0}, {1, 1});
    // With zero size, the fill gets its extent from its anchors, and the slider moves anchorMax.x
    // to show the value.
    rt::GameObject* fill = box(*area, "Fill", {0, 0}, {0, 0});
    auto* slider = sliderGo->addComponent<rt::Slider>();
    slider->setFillRect(rt::rectOf(*fill));
    slider->setTargetGraphic(fill->getComponent<rt::Image>());
    slider->setValue(0.25f);

    // References to parts inside the cloned subtree must lead to the clone's parts. If they still
    // led to the original, moving the copy would set the original's fill to 0.75 and leave its own
    // at 0.25.
    rt::GameObject* copy = scene.clone(*sliderGo, root);
    auto* copySlider = copy->getComponent<rt::Slider>();
    rt::GameObject* copyFill = copy->find("Fill Area/Fill");
    ASSERT_NE(copyFill, nullptr);
    EXPECT_EQ(copySlider->fillRect(), rt::rectOf(*copyFill));
    EXPECT_EQ(copySlider->targetGraphic(), copyFill->getComponent<rt::Image>());
    copySlider->setValue(0.75f);
    EXPECT_FLOAT_EQ(rt::rectOf(*copyFill)->anchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(rt::rectOf(*fill)->anchorMax().x, 0.25f);
}

// ---------------------------------------------------------------- Slider and Toggle

TEST_F(WidgetsTest, SliderSetWithoutEventChangesValueAndFillSilently) {
    rt::GameObject* sliderGo = rt::ui::createObject(*root, "Volume");
    rt::ui::place(sliderGo, {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {400, 40});
    sliderGo->addComponent<rt::Image>();  // the background takes the pointer
    rt::GameObject* fill = box(*sliderGo, "Fill", {0, 0}, {0, 0});
    auto* slider = sliderGo->addComponent<rt::Slider>();
    slider->setFillRect(rt::rectOf(*fill));
    // Anchored to the left edge at full height, the fill starts with no width; the next value set
    // widens it.
    rt::ui::place(fill, {0, 0}, {0, 1});
    std::vector<float> events;
    slider->onValueChanged().addListener([&](float v) { events.push_back(v); });

    slider->setValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(events.empty());
    // Half of the slider's 400 units.
    EXPECT_NEAR(rt::rectOf(*fill)->size().x, 200.0f, 0.01f);

    slider->setValue(0.7f);
    slider->setValue(0.7f);  // no change, no event
    slider->setValue(3.0f);  // clamped
    EXPECT_EQ(events, (std::vector<float>{0.7f, 1.0f}));

    slider->setMinValue(0);
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    // Cleared after the range and rounding are set, so that what follows is counted from an empty
    // list.
    events.clear();
    slider->setValueWithoutNotify(4.4f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    // 4.4 is rounded to 4, and 4 on the range 0..10 is 0.4.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    EXPECT_TRUE(events.empty());

    // Pressing on the slider moves the value under the pointer (x 300..700 on screen).
    feed(0, PointerPhase::Began, {600, 500});
    frame();
    feed(0, PointerPhase::Ended, {600, 500});
    frame();
    // The press is 300 units into a width of 400, which is 0.75 or 7.5 on 0..10, rounded to 8.
    // Releasing at the same point changes nothing, hence one event.
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    EXPECT_EQ(events, (std::vector<float>{8.0f}));
}

TEST_F(WidgetsTest, TogglesInAGroupKeepOneOnAndSetWithoutEventIsSilent) {
    auto* group = root->addComponent<rt::ToggleGroup>();
    rt::Toggle* t[3];
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        rt::GameObject* go = box(*root, "T" + std::to_string(i), {300.0f + 200 * i, 300}, {100, 100});
        rt::GameObject* check = box(*go, "Check", {50, 50}, {40, 40});
        t[i] = go->addComponent<rt::Toggle>();
        t[i]->setGraphic(check->getComponent<rt::Image>());
        // The starting state is set before the listener is attached and without notifying, so
        // events is empty when the first tap comes.
        t[i]->setIsOnWithoutNotify(i == 0);
        t[i]->setGroup(group);
        // i is captured by value because each listener needs its own index after the loop has
        // moved on. Entries read "0-" for off and "1+" for on.
        t[i]->onValueChanged().addListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    EXPECT_TRUE(t[0]->isOn());
    // An off toggle hides its graphic through the renderer's alpha; its object is not deactivated.
    EXPECT_EQ(t[1]->graphic()->rendererColor().a, 0.0f);

    tap(0, {500, 300});  // T1
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[0]->isOn());
    // The group switches the old toggle off before the new one reports that it is on.
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_EQ(t[1]->graphic()->rendererColor().a, 1.0f);

    tap(0, {500, 300});  // tapping the one that is on keeps it on
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_EQ(events.size(), 2u);

    events.clear();
    t[2]->setIsOnWithoutNotify(true);
    // The silence covers the whole group: T1 was switched off by this call and reports nothing
    // either.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(t[1]->isOn());
    // Until this is allowed the group holds on to its last toggle, as the second tap on T1 showed.
    group->setAllowSwitchOff(true);
    t[2]->setIsOn(false);
    EXPECT_FALSE(group->anyTogglesOn());
}

// ---------------------------------------------------------------- EventTrigger

TEST_F(WidgetsTest, EventTriggerEntriesRunFromPointersAndFromCodeAndAreEmptiedOnCopies) {
    rt::GameObject* go = box(*root, "MapTitle", {300, 300}, {200, 80});
    auto* trigger = go->addComponent<rt::EventTrigger>();
    std::vector<std::string> calls;
    trigger->addListener(rt::EventTriggerType::PointerEnter, [&](rt::PointerData&) { calls.push_back("enter"); });
    trigger->addListener(rt::EventTriggerType::PointerDown, [&](rt::PointerData& e) {
        calls.push_back("down " + std::to_string(e.pointerId));
    });
    tap(3, {300, 300});
    // Entering comes before pressing, and the pointer id given to the tap reaches the listener.
    // The release leaves no trace because no entry listens for it.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "down 3"}));

    // Takes the place of the earlier entry, so invoking it gives "enter2" alone.
    trigger->setListener(rt::EventTriggerType::PointerEnter, [&](rt::PointerData&) { calls.push_back("enter2"); });
    calls.clear();
    trigger->invoke(rt::EventTriggerType::PointerEnter);
    trigger->invoke(rt::EventTriggerType::PointerExit);  // no entry: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{"enter2"}));
    EXPECT_TRUE(trigger->hasEntry(rt::EventTriggerType::PointerDown));
    trigger->clear(rt::EventTriggerType::PointerDown);
    EXPECT_FALSE(trigger->hasEntry(rt::EventTriggerType::PointerDown));

    rt::GameObject* copy = scene.clone(*go, root);
    auto* copyTrigger = copy->getComponent<rt::EventTrigger>();
    ASSERT_NE(copyTrigger, nullptr);
    // Unlike a button's listeners, trigger entries do not travel to a clone; code that clones such
    // an object has to add them again.
    EXPECT_FALSE(copyTrigger->hasEntry(rt::EventTriggerType::PointerEnter));
    EXPECT_TRUE(trigger->hasEntry(rt::EventTriggerType::PointerEnter));
}

// ---------------------------------------------------------------- LocalizedText

TEST_F(WidgetsTest, LocalizedTextFollowsTheLanguageAndCanBeSwitchedOff) {
    std::string language = "ko";
    // The lookup belongs to the class, not to one label, and it reads language by reference.
    // Changing the string is not enough to alter a shown text; labels ask again on the broadcast.
    rt::LocalizedText::setLookup([&](std::string_view table, std::string_view key) {
        return std::string(table) + "." + std::string(key) + "." + language;
    });
    struct ResetLookup {
        // Clears the shared lookup however the test ends. Being declared after language, this
        // object is destroyed before it, so the lookup never outlives the string it refers to.
        ~ResetLookup() { rt::LocalizedText::setLookup(nullptr); }
    } resetLookup;
    rt::GameObject* go = rt::ui::createObject(*root, "Text");
    auto* text = go->addComponent<rt::Text>();
    auto* label = go->addComponent<rt::LocalizedText>();
    label->setEntry("DeathUI", "Revive");
    EXPECT_EQ(text->text(), "DeathUI.Revive.ko");

    language = "en";
    scene.broadcastLanguageChanged();
    EXPECT_EQ(text->text(), "DeathUI.Revive.en");

    rt::GameObject* copy = scene.clone(*go, root);
    EXPECT_EQ(copy->getComponent<rt::Text>()->text(), "DeathUI.Revive.en");
    // The copied label writes to the Text on its own object, not to the original's.
    copy->getComponent<rt::LocalizedText>()->setEntry("DeathUI", "GiveUp");
    EXPECT_EQ(copy->getComponent<rt::Text>()->text(), "DeathUI.GiveUp.en");

    // A disabled label ignores the broadcast, so the custom text survives while the enabled copy
    // moves on to "ja".
    label->setEnabled(false);
    text->setText("custom");
    language = "ja";
    scene.broadcastLanguageChanged();
    EXPECT_EQ(text->text(), "custom");
    EXPECT_EQ(copy->getComponent<rt::Text>()->text(), "DeathUI.GiveUp.ja");
    label->setEnabled(true);  // refreshes when switched on again
    EXPECT_EQ(text->text(), "DeathUI.Revive.ja");
}

// ---------------------------------------------------------------- ScrollRect

class ScrollRectTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // A 400x300 view at (300..700, 300..600) over 400x1000 of content, top-anchored.
        view = rt::ui::createObject(*root, "ScrollRect");
        rt::ui::place(view, {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 450}, {400, 300});
        view->addComponent<rt::Image>();
        view->addComponent<rt::RectMask2D>();
        content = rt::ui::createObject(*view, "Content");
        // Stretched across the view's width and hung from its top edge, with the pivot at the top.
        // An anchored y of 0 shows the top, and raising y reveals what lies below, up to 1000 -
        // 300 = 700.
        rt::ui::place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll = view->addComponent<rt::ScrollRect>();
        scroll->setContent(rt::rectOf(*content));
        scroll->setHorizontal(false);
    }
    float contentY() const { return rt::rectOf(*content)->anchoredPosition().y; }
    rt::GameObject* view = nullptr;
    rt::GameObject* content = nullptr;
    rt::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromBottomToTop) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // showing the top
    scroll->setVerticalNormalizedPosition(0.0f);
    // Position 0 is the bottom, the full 700 units of travel; 0.5 is half of it, 350.
    EXPECT_NEAR(contentY(), 700.0f, 0.01f);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentY(), 350.0f, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndInertiaCarriesItUntilStopped) {
    feed(0, PointerPhase::Began, {500, 450});
    frame();
    for (int i = 1; i <= 5; ++i) {
        feed(0, PointerPhase::Moved, {500, 450.0f + 20 * i});
        frame();
    }
    // The drag starts where the threshold was passed (20 units in): 80 units of the 100 moved.
    EXPECT_NEAR(contentY(), 80.0f, 0.01f);
    // Released where the last move ended, so the release itself adds no distance.
    feed(0, PointerPhase::Ended, {500, 550});
    frame();
    EXPECT_FALSE(scroll->dragging());
    EXPECT_GT(scroll->velocity().y, 0.0f);
    const float released = contentY();
    runner.frames(5);
    EXPECT_GT(contentY(), released);  // still gliding
    scroll->stopMovement();
    const float stopped = contentY();
    runner.frames(5);
    EXPECT_FLOAT_EQ(contentY(), stopped);
}

TEST_F(ScrollRectTest, ContentBeyondItsEdgeSpringsBack) {
    // A negative y lies outside the 0..700 travel and leaves a gap of 200 above the content. The
    // default movement eases it back over many frames, hence the wide tolerance.
    rt::rectOf(*content)->setAnchoredPosition({0, -200});  // pulled down past the top
    runner.frames(120);
    EXPECT_NEAR(contentY(), 0.0f, 1.0f);
    scroll->setMovementType(rt::ScrollRect::MovementType::Clamped);
    rt::rectOf(*content)->setAnchoredPosition({0, 900});
    // Clamped movement cuts 900 to the limit of 700 within one frame, with no spring.
    frame();
    EXPECT_NEAR(contentY(), 700.0f, 0.01f);
}

TEST_F(ScrollRectTest, MouseWheelScrollsTheContent) {
    scroll->setScrollSensitivity(50);
    ui->events().feedScroll({500, 450}, {0, -1});  // one notch down: shows what lies below
    frame();
    // One notch times the sensitivity of 50.
    EXPECT_NEAR(contentY(), 50.0f, 0.01f);
    ui->events().feedScroll({1500, 900}, {0, -1});  // not over the view
    frame();
    EXPECT_NEAR(contentY(), 50.0f, 0.01f);
}

TEST_F(ScrollRectTest, MaskKeepsPointersFromHiddenChildren) {
    // Near the content's bottom: at first 600 units below the view's top, outside the mask.
    rt::GameObject* item = box(*content, "F1", {200, 100}, {100, 100});
    int clicks = 0;
    item->addComponent<rt::Button>()->onClick().addListener([&] { ++clicks; });
    // The box's pivot is its centre, so local {0, 0} gives the point in the middle of the button.
    Vec2 p = rt::rectOf(*item)->localToScreen({0, 0});
    tap(0, p);
    EXPECT_EQ(clicks, 0);
    scroll->setVerticalNormalizedPosition(0.0f);
    frame();
    // The point has to be worked out again because the content rose by 700; the button's centre is
    // now at y = 400, within the view's 300..600.
    p = rt::rectOf(*item)->localToScreen({0, 0});
    ASSERT_GT(p.y, 300.0f);
    tap(0, p);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
