/*
 * Feeds made-up pointer input to the UI event system and checks which objects react and in what
 * order. A test puts boxes on a canvas, attaches recorders, sends taps or single pointer phases,
 * and reads back a shared log of "name:event" strings. Events that are fed singly need a frame()
 * before their effect is checked. The later tests cover selection, where moves, submits and
 * presses change the selected object. The log is not cleared within a test, so expected counts are
 * running totals.
 */
#include <algorithm>

#include "ui_test_support.h"

namespace {

using PointerPhase = rt::PointerEvent::Phase;
using rt::Vec2;
using uitest::Recorder;
using uitest::UiTest;

// Fixture with one canvas, whose own object is the parent of the top-level boxes. The recorders
// all write to the one log, so entries of different objects keep the order in which they happened.
class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = makeCanvas();
        root = &canvas->gameObject();
    }
    Recorder* record(rt::GameObject* go) { return go->addComponent<Recorder>(&log); }
    // Compares whole strings: "Over:down" matches neither "Over:click" nor the down of another
    // object.
    int count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    rt::Canvas* canvas = nullptr;
    rt::GameObject* root = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TheTopmostTargetTakesThePointerAndNotTheOneUnderIt) {
    // Boxes are given by centre and size. Under covers 400 to 600 on both axes and Over 450 to
    // 650, which is why (420, 420) can reach only Under.
    rt::GameObject* under = box(*root, "Under", {500, 500}, {200, 200});
    rt::GameObject* over = box(*root, "Over", {550, 550}, {200, 200});  // later sibling: drawn on top
    record(under);
    record(over);

    tap(0, {600, 600});  // inside both
    EXPECT_EQ(count("Over:down"), 1);
    EXPECT_EQ(count("Over:click"), 1);
    EXPECT_EQ(count("Under:down"), 0);
    EXPECT_EQ(count("Under:click"), 0);

    tap(0, {420, 420});  // only inside Under
    EXPECT_EQ(count("Under:click"), 1);
    EXPECT_EQ(count("Over:click"), 1);
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockRaycastsLetsPointersThrough) {
    rt::GameObject* under = box(*root, "Under", {500, 500}, {200, 200});
    rt::GameObject* panel = rt::ui::createObject(*root, "Panel");
    // Anchors from (0, 0) to (1, 1) stretch the panel over the whole canvas, so (500, 500) means
    // the same point in the panel as in the root and Over lies exactly on Under.
    rt::ui::place(panel, {0, 0}, {1, 1});
    rt::GameObject* over = box(*panel, "Over", {500, 500}, {200, 200});
    record(under);
    record(over);
    auto* group = panel->addComponent<rt::CanvasGroup>();
    // The flag acts on the objects below the group: Over is skipped by the hit test although it
    // comes later than Under, and the tap lands on Under.
    group->setBlocksRaycasts(false);

    tap(0, {500, 500});
    EXPECT_EQ(count("Under:click"), 1);
    EXPECT_EQ(count("Over:click"), 0);

    // A group below that ignores its parents blocks again.
    auto* inner = over->addComponent<rt::CanvasGroup>();
    inner->setIgnoreParentGroups(true);
    tap(0, {500, 500});
    EXPECT_EQ(count("Over:click"), 1);
    EXPECT_EQ(count("Under:click"), 1);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndRespectCanvasOrder) {
    rt::GameObject* button = box(*root, "Button", {300, 300}, {200, 100});
    // The position counts from Button's lower left corner at (200, 250), which puts Label's centre
    // at (300, 300). The tap hits Label first, so the click has to climb to the parent to be
    // recorded.
    rt::GameObject* label = box(*button, "Label", {100, 50}, {150, 60});  // a child graphic without handlers
    (void)label;
    record(button);
    tap(0, {300, 300});
    EXPECT_EQ(count("Button:click"), 1);

    // An overlay canvas above covers the button.
    rt::Canvas* top = makeCanvas("Canvas2", 5);
    // Popup wins by the order of its canvas, 5 against the default of the first one. Sibling order
    // plays no part, since the two boxes have different parents.
    rt::GameObject* popup = box(top->gameObject(), "Popup", {300, 300}, {100, 100});
    record(popup);
    tap(0, {300, 300});
    EXPECT_EQ(count("Popup:click"), 1);
    EXPECT_EQ(count("Button:click"), 1);

    // Graphics that are no raycast target don't catch pointers.
    popup->getComponent<rt::Image>()->setRaycastTarget(false);
    tap(0, {300, 300});
    EXPECT_EQ(count("Button:click"), 2);
    // No box covers this point. A canvas with no graphic there gives no hit at all, not its own
    // root object.
    EXPECT_EQ(ui->events().raycast({1800, 1000}), nullptr);
}

TEST_F(EventSystemTest, TwoPointersDragOneWidgetWhileTappingAnother) {
    rt::GameObject* stick = box(*root, "Stick", {300, 300}, {300, 300});
    rt::GameObject* attack = box(*root, "Attack", {1600, 300}, {200, 200});
    Recorder* stickRec = record(stick);
    record(attack);
    int clicks = 0;
    // The button shares its object with the recorder, so a single tap must reach both: the
    // listener and the log each count it once.
    attack->addComponent<rt::Button>()->onClick().addListener([&] { ++clicks; });

    feed(0, PointerPhase::Began, {300, 300});
    frame();
    // This 40 pixel step passes the drag threshold, and the same frame reports both the begin and
    // the first drag.
    feed(0, PointerPhase::Moved, {340, 300});
    frame();
    EXPECT_EQ(count("Stick:begindrag"), 1);
    EXPECT_EQ(count("Stick:drag"), 1);

    // Second finger taps the button while the first keeps dragging.
    feed(1, PointerPhase::Began, {1600, 300});
    // Both pointers have an event in this frame. The step from (340, 300) to (360, 320) gives the
    // delta (20, 20) checked below; measured from the press it would be (60, 20).
    feed(0, PointerPhase::Moved, {360, 320});
    frame();
    feed(1, PointerPhase::Ended, {1600, 300});
    // A stationary pointer keeps its drag alive but sends no drag event, so the count stays at 2.
    feed(0, PointerPhase::Stationary, {360, 320});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(count("Attack:click"), 1);
    EXPECT_EQ(count("Stick:drag"), 2);
    EXPECT_EQ(stickRec->lastDelta, (Vec2{20, 20}));

    feed(0, PointerPhase::Ended, {360, 320});
    frame();
    EXPECT_EQ(count("Stick:enddrag"), 1);
    EXPECT_EQ(count("Stick:click"), 0);  // it was dragged: no click
    EXPECT_EQ(count("Attack:down"), 1);
    EXPECT_EQ(count("Attack:up"), 1);
}

TEST_F(EventSystemTest, ADragThatTakesOverReleasesThePressWithoutAClick) {
    rt::GameObject* list = box(*root, "List", {500, 500}, {400, 400});
    rt::GameObject* item = box(*list, "Item", {200, 200}, {100, 100});
    Recorder* listRec = record(list);
    (void)listRec;
    int clicks = 0;
    item->addComponent<rt::Button>()->onClick().addListener([&] { ++clicks; });
    // The item handles presses only; the list handles the drag.
    struct PressOnly : rt::Component, rt::PointerDownHandler, rt::PointerUpHandler {
        // Must be set before the first press arrives, as both handlers write through it.
        std::vector<std::string>* log;
        void onPointerDown(rt::PointerData&) override { log->push_back("Item:down"); }
        void onPointerUp(rt::PointerData&) override { log->push_back("Item:up"); }
    };
    item->addComponent<PressOnly>()->log = &log;

    feed(0, PointerPhase::Began, {500, 500});
    frame();
    feed(0, PointerPhase::Moved, {500, 503});  // under the drag threshold
    frame();
    EXPECT_EQ(count("List:begindrag"), 0);
    // Now 30 pixels from the press. The item has no drag handler, so the drag goes up to List, and
    // the item's press ends with an up but no click.
    feed(0, PointerPhase::Moved, {500, 530});
    frame();
    EXPECT_EQ(count("List:begindrag"), 1);
    EXPECT_EQ(count("Item:up"), 1);  // released when the drag began
    // The finger lifts at the very point of the press, over the item again. There is still no
    // click and no second up, because the press was over once the drag began.
    feed(0, PointerPhase::Ended, {500, 500});
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(count("Item:up"), 1);
    EXPECT_EQ(count("List:enddrag"), 1);
}

TEST_F(EventSystemTest, MouseHoverSendsEnterAndExitAlongTheHierarchy) {
    rt::GameObject* a = box(*root, "A", {300, 300}, {200, 200});
    rt::GameObject* inner = box(*a, "Inner", {100, 100}, {50, 50});
    rt::GameObject* b = box(*root, "B", {800, 300}, {200, 200});
    record(a);
    record(inner);
    record(b);
    auto hover = [&](Vec2 p) {
        // Moves without a press, one frame each, so the enters and exits of one step are logged
        // before the next. The whole log is compared because order matters here.
        feed(rt::PointerEvent::kMouseId, PointerPhase::Moved, p);
        frame();
    };
    hover({250, 250});
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter"}));
    hover({300, 300});  // onto the child: the parent stays entered
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "Inner:enter"}));
    // Leaves parent and child in one step: the child exits first, then its parent, and only then
    // is B entered.
    hover({800, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "Inner:enter", "Inner:exit", "A:exit", "B:enter"}));
    EXPECT_TRUE(ui->events().isPointerOverUi(rt::PointerEvent::kMouseId));
    hover({1500, 900});
    EXPECT_EQ(log.back(), "B:exit");
    EXPECT_FALSE(ui->events().isPointerOverUi(rt::PointerEvent::kMouseId));
}

TEST_F(EventSystemTest, LongPressFiresOnceAfterTheHoldTime) {
    rt::GameObject* slot = box(*root, "Slot", {300, 300}, {100, 100});
    Recorder* rec = record(slot);
    // At 60 frames a second the hold time is reached near frame 30, ten frames away from either
    // check, so rounding in the summed frame times cannot tip the result.
    ui->events().setLongPressTime(0.5f);

    feed(0, PointerPhase::Began, {300, 300});
    runner.frames(20, 1.0f / 60.0f);  // 0.33 s
    EXPECT_EQ(count("Slot:longpress"), 0);
    runner.frames(20, 1.0f / 60.0f);  // 0.67 s
    EXPECT_EQ(count("Slot:longpress"), 1);
    // Holds on to about 1.17 s, more than twice the hold time, to show that the event does not
    // repeat.
    runner.frames(30, 1.0f / 60.0f);
    EXPECT_EQ(count("Slot:longpress"), 1);
    feed(0, PointerPhase::Ended, {300, 300});
    frame();
    EXPECT_EQ(count("Slot:click"), 1);  // not used: the click still follows

    // The second press differs only in that the recorder uses the long press. Counts go on from
    // the first press: two long presses, but still one click.
    rec->useLongPress = true;
    feed(0, PointerPhase::Began, {300, 300});
    runner.frames(40, 1.0f / 60.0f);
    feed(0, PointerPhase::Ended, {300, 300});
    frame();
    EXPECT_EQ(count("Slot:longpress"), 2);
    EXPECT_EQ(count("Slot:click"), 1);  // a used long press replaces the click
}

TEST_F(EventSystemTest, CancelledPointersReleaseWithoutClicking) {
    rt::GameObject* bt = box(*root, "Bt", {300, 300}, {100, 100});
    record(bt);
    feed(0, PointerPhase::Began, {300, 300});
    frame();
    // Cancelled while still over the box, so the missing click comes from the phase and not from
    // the position. Up and exit must arrive all the same, or a widget that tracks them would stay
    // pressed and hovered.
    feed(0, PointerPhase::Cancelled, {300, 300});
    frame();
    EXPECT_EQ(count("Bt:up"), 1);
    EXPECT_EQ(count("Bt:click"), 0);
    EXPECT_EQ(count("Bt:exit"), 1);
}

TEST(PointerEventTest, InputChangesConvertFromTopLeftPixels) {
    struct Change {  // the shape of the input layer's pointer change
        int id;
        enum class P { Began, Moved, Stationary, Ended, Cancelled } phase;
        Vec2 position;
    };
    // The argument is a local type, so the conversion cannot depend on one fixed input struct.
    // Only y is flipped, by the screen height: 1080 - 30 = 1050.
    const rt::PointerEvent e = rt::pointerEventFromTopLeft(Change{2, Change::P::Ended, {10, 30}}, 1080);
    EXPECT_EQ(e.id, 2);
    EXPECT_EQ(e.phase, PointerPhase::Ended);
    EXPECT_EQ(e.position, (Vec2{10, 1050}));
}

// ---------------------------------------------------------------- selection

class SelectionLog : public rt::Component, public rt::SelectHandler, public rt::DeselectHandler {
public:
    // The log is borrowed, not owned.
    explicit SelectionLog(std::vector<std::string>* log) : log_(log) {}
    void onSelect(rt::BaseEventData&) override { log_->push_back(name() + ":select"); }
    void onDeselect(rt::BaseEventData&) override { log_->push_back(name() + ":deselect"); }

private:
    std::vector<std::string>* log_;
};

TEST_F(EventSystemTest, SelectionMovesAlongExplicitNeighboursAndSubmits) {
    rt::Button* buttons[3];
    int submitted[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        rt::GameObject* go = box(*root, std::string("B").append(std::to_string(i)), {300.0f + 300 * i, 300}, {100, 100});
        buttons[i] = go->addComponent<rt::Button>();
        // The index is captured by value because the listener runs after the loop has ended; the
        // counters are captured by reference so that the test sees them change.
        buttons[i]->onClick().addListener([&submitted, i] { ++submitted[i]; });
        go->addComponent<SelectionLog>(&log);
    }
    // The fourth argument is where a Right move goes and the third points back, which chains B0,
    // B1 and B2 with open ends.
    buttons[0]->setNeighbours(nullptr, nullptr, nullptr, buttons[1]);
    buttons[1]->setNeighbours(nullptr, nullptr, buttons[0], buttons[2]);
    buttons[2]->setNeighbours(nullptr, nullptr, buttons[1], nullptr);
    rt::EventSystem& es = ui->events();

    es.setSelected(&buttons[0]->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"B0:select"}));
    EXPECT_TRUE(es.sendMove(rt::MoveDirection::Right));
    EXPECT_EQ(es.selected(), &buttons[1]->gameObject());
    // The old object hears its deselect before the new one hears its select.
    EXPECT_EQ(log, (std::vector<std::string>{"B0:select", "B0:deselect", "B1:select"}));
    EXPECT_TRUE(es.sendMove(rt::MoveDirection::Right));
    EXPECT_FALSE(es.sendMove(rt::MoveDirection::Right));  // no neighbour there: stays, not used
    EXPECT_FALSE(es.sendMove(rt::MoveDirection::Up));
    EXPECT_EQ(es.selected(), &buttons[2]->gameObject());

    EXPECT_TRUE(es.sendSubmit());
    EXPECT_EQ(submitted[2], 1);
    buttons[2]->setInteractable(false);  // also drops the selection
    EXPECT_EQ(es.selected(), nullptr);
    // Selecting the disabled button again does not revive it: the submit goes unused and the count
    // stays at 1.
    es.setSelected(&buttons[2]->gameObject());
    EXPECT_FALSE(es.sendSubmit());
    EXPECT_EQ(submitted[2], 1);

    // A handler before the button on its object that uses the move keeps the selection.
    struct Blocker : rt::Component, rt::MoveHandler {
        void onMove(rt::AxisEventData& e) override { e.use(); }
    };
    rt::GameObject* guarded = box(*root, "Guarded", {300, 700}, {100, 100});
    // Has to be added before the button, since the handler that comes first sees the move first.
    guarded->addComponent<Blocker>();
    guarded->addComponent<rt::Button>()->setNeighbours(nullptr, nullptr, nullptr, buttons[1]);
    es.setSelected(guarded);
    // True says that something used the move, not that the selection changed.
    EXPECT_TRUE(es.sendMove(rt::MoveDirection::Right));
    EXPECT_EQ(es.selected(), guarded);
}

TEST_F(EventSystemTest, PressingASelectableSelectsItAndPressingElsewhereDeselects) {
    rt::GameObject* go = box(*root, "Bt", {300, 300}, {100, 100});
    go->addComponent<rt::Button>();
    // Has a graphic but nothing selectable, so the second press hits an object and still clears
    // the selection.
    box(*root, "Backdrop", {1200, 600}, {400, 400});
    tap(0, {300, 300});
    EXPECT_EQ(ui->events().selected(), go);
    tap(0, {1200, 600});
    EXPECT_EQ(ui->events().selected(), nullptr);
}

}  // namespace
