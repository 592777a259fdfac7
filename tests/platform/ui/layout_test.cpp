/*
 * Checks where the layout groups put their children and how large they make them, with the
 * expected numbers worked out by hand. A test builds a container at a known corner, sets up a
 * group on it, adds items and runs a frame, which applies the layout; only the last test forces it
 * without one. Screen y grows upwards, so rows further down have smaller y values and offsets are
 * subtracted from 900.
 */
#include "ui_test_support.h"

namespace {

using rt::Vec2;
using uitest::UiTest;

// Absorbs float rounding only; the distances tested are whole units, far larger than this.
constexpr float kTol = 0.01f;

class UiLayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = makeCanvas();
    }
    // A container whose top-left corner sits at (100, 900) on screen.
    rt::GameObject* container(const char* name, Vec2 size) {
        rt::GameObject* go = rt::ui::createObject(canvas->gameObject(), name);
        // Both anchors sit in the canvas's lower left corner and the pivot is the container's top
        // left, so the position is that corner and a change of size moves only the right and
        // bottom edges.
        rt::ui::place(go, {0, 0}, {0, 0}, {0, 1}, {100, 900}, size);
        return go;
    }
    rt::GameObject* item(rt::GameObject& parent, const std::string& name) {
        rt::GameObject* go = rt::ui::createObject(parent, name);
        go->addComponent<rt::Image>();
        return go;
    }
    static Vec2 topLeft(rt::GameObject* go) { return rt::rectOf(*go)->worldCorners()[1]; }
    static Vec2 size(rt::GameObject* go) { return rt::rectOf(*go)->size(); }

    rt::Canvas* canvas = nullptr;
};

TEST_F(UiLayoutTest, GridWithThreeFixedColumnsPlacesSevenItemsRowByRow) {
    rt::GameObject* grid = container("Grid", {400, 300});
    auto* g = grid->addComponent<rt::GridLayoutGroup>();
    g->setCellSize({100, 50});
    g->setSpacing({10, 20});
    // Four different values, so that two swapped sides would shift a checked position.
    g->setPadding({.left = 5, .right = 7, .top = 11, .bottom = 13});
    g->setConstraint(rt::GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(3);
    std::vector<rt::GameObject*> items;
    for (int i = 0; i < 7; ++i) items.push_back(item(*grid, "Item" + std::to_string(i)));
    frame();

    for (int i = 0; i < 7; ++i) {
        const int col = i % 3, row = i / 3;
        // A column step is 100 + 10 = 110 and a row step 50 + 20 = 70. Item 5 is in column 2 of
        // row 1, at (325, 819); item 6 starts row 2 at (105, 749).
        const Vec2 expected{100 + 5 + 110.0f * col, 900 - 11 - 70.0f * row};
        EXPECT_NEAR(topLeft(items[i]).x, expected.x, kTol) << "item " << i;
        EXPECT_NEAR(topLeft(items[i]).y, expected.y, kTol) << "item " << i;
        EXPECT_NEAR(size(items[i]).x, 100, kTol);
        EXPECT_NEAR(size(items[i]).y, 50, kTol);
    }
    // Three rows: padding + 3 cells + 2 gaps.
    EXPECT_NEAR(g->preferredHeight(), 11 + 13 + 3 * 50 + 2 * 20, kTol);
    // Counts the three columns and two gaps, 332 in all, not the container's width of 400.
    EXPECT_NEAR(g->preferredWidth(), 5 + 7 + 3 * 100 + 2 * 10, kTol);
}

TEST_F(UiLayoutTest, GridAlignmentCentresTheBlockAndFollowsChildChanges) {
    rt::GameObject* grid = container("Grid", {400, 300});
    auto* g = grid->addComponent<rt::GridLayoutGroup>();
    g->setCellSize({100, 50});
    g->setSpacing({10, 20});
    g->setPadding({.left = 5, .right = 7, .top = 11, .bottom = 13});
    g->setConstraint(rt::GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(3);
    g->setChildAlignment(rt::Alignment::UpperCenter);
    rt::GameObject* first = item(*grid, "A");
    frame();
    // One item: the block is one cell wide, centred in the space left by the padding.
    EXPECT_NEAR(topLeft(first).x, 100 + 5 + (400 - 12 - 100) * 0.5f, kTol);

    // Items added later, an inactive one and one that ignores layout: laid out next frame.
    rt::GameObject* b = item(*grid, "B");
    rt::GameObject* hidden = item(*grid, "Hidden");
    hidden->setActive(false);
    rt::GameObject* free = item(*grid, "Free");
    free->addComponent<rt::LayoutElement>()->setIgnoreLayout(true);
    rt::GameObject* c = item(*grid, "C");
    frame();
    // Three cells and two gaps make 320, leaving 68 to halve: the items start at 139, 249 and 359.
    // Hidden and Free take no cell, although both were added before C.
    const float blockLeft = 100 + 5 + (400 - 12 - 320) * 0.5f;
    EXPECT_NEAR(topLeft(first).x, blockLeft, kTol);
    EXPECT_NEAR(topLeft(b).x, blockLeft + 110, kTol);
    EXPECT_NEAR(topLeft(c).x, blockLeft + 220, kTol);

    // Activating the hidden one takes it into the grid (fourth item -> second row).
    hidden->setActive(true);
    frame();
    EXPECT_NEAR(topLeft(c).x, blockLeft, kTol);
    EXPECT_NEAR(topLeft(c).y, 900 - 11 - 70, kTol);
}

TEST_F(UiLayoutTest, HorizontalGroupGivesSurplusToFlexibleChildren) {
    rt::GameObject* row = container("Row", {500, 60});
    auto* h = row->addComponent<rt::HorizontalLayoutGroup>();
    h->setSpacing(10);
    // With forced expansion off, the surplus goes by flexible width alone, and only C has one.
    h->setChildForceExpandWidth(false);
    rt::GameObject* a = item(*row, "A");
    a->addComponent<rt::LayoutElement>()->setPreferredWidth(100);
    rt::GameObject* b = item(*row, "B");
    b->addComponent<rt::LayoutElement>()->setPreferredWidth(200);
    rt::GameObject* c = item(*row, "C");
    c->addComponent<rt::LayoutElement>()->setFlexibleWidth(1);
    frame();

    EXPECT_NEAR(topLeft(a).x, 100, kTol);
    EXPECT_NEAR(topLeft(b).x, 210, kTol);
    EXPECT_NEAR(topLeft(c).x, 420, kTol);
    EXPECT_NEAR(size(a).x, 100, kTol);
    EXPECT_NEAR(size(b).x, 200, kTol);
    // The fixed widths and two gaps use 100 + 200 + 20 = 320 of the 500, and C takes the remaining
    // 180.
    EXPECT_NEAR(size(c).x, 500 - 320, kTol);
    EXPECT_NEAR(size(c).y, 60, kTol);  // forced to the row's height
}

TEST_F(UiLayoutTest, ContentSizeFitterFollowsAVerticalGroupAndCanBeSwitchedOff) {
    rt::GameObject* column = container("Column", {300, 10});
    auto* v = column->addComponent<rt::VerticalLayoutGroup>();
    v->setSpacing(5);
    v->setPadding({.top = 2, .bottom = 3});
    v->setChildForceExpandHeight(false);
    auto* fitter = column->addComponent<rt::ContentSizeFitter>();
    // The container starts only 10 high, so the height of 80 checked below has to come from the
    // fitter and the group's preferred height.
    fitter->setVerticalFit(rt::ContentSizeFitter::FitMode::PreferredSize);
    rt::GameObject* a = item(*column, "A");
    a->addComponent<rt::LayoutElement>()->setPreferredHeight(30);
    rt::GameObject* b = item(*column, "B");
    auto* bLayout = b->addComponent<rt::LayoutElement>();
    bLayout->setPreferredHeight(40);
    frame();

    EXPECT_NEAR(size(column).y, 2 + 30 + 5 + 40 + 3, kTol);
    EXPECT_NEAR(topLeft(column).y, 900, kTol);  // grows downwards from its top pivot
    EXPECT_NEAR(topLeft(b).y, 900 - 2 - 30 - 5, kTol);

    // The child's preferred height changes while the fitter is off, so the column must stay at 80
    // in spite of a new layout.
    fitter->setEnabled(false);
    bLayout->setPreferredHeight(100);
    frame();
    EXPECT_NEAR(size(column).y, 80, kTol);  // switched off: keeps its size

    // Nothing else changes before the next frame: enabling the fitter must itself bring the missed
    // height in, 140 instead of 80.
    fitter->setEnabled(true);
    frame();
    EXPECT_NEAR(size(column).y, 2 + 30 + 5 + 100 + 3, kTol);
}

TEST_F(UiLayoutTest, ForcedRebuildAppliesAtOnce) {
    rt::GameObject* column = container("Column", {300, 200});
    column->addComponent<rt::VerticalLayoutGroup>()->setChildForceExpandHeight(false);
    rt::GameObject* a = item(*column, "A");
    a->addComponent<rt::LayoutElement>()->setPreferredHeight(30);
    rt::GameObject* b = item(*column, "B");
    b->addComponent<rt::LayoutElement>()->setPreferredHeight(30);
    // No frame runs before the checks, so the positions can only come from this call. Without
    // spacing or padding, B starts right below A's 30 units, at 870.
    rt::rectOf(*column)->forceRebuildLayout();
    EXPECT_NEAR(topLeft(b).y, 900 - 30, kTol);
    EXPECT_NEAR(size(a).x, 300, kTol);
}

}  // namespace
