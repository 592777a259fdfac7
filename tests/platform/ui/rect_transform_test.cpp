/*
 * Checks where UI rectangles land on the screen, how a canvas scales with the screen size, and in
 * what order canvases draw. The rectangle tests place objects under a shared parent and compare
 * corners in screen pixels with values worked out by hand. Corners run from the bottom-left (0)
 * through the top-left (1) to the top-right (2), with y growing upwards. The scaling tests either
 * resize the screen and lay out again before reading, or question a standalone scaler.
 */
#include <cmath>

#include "ui_test_support.h"

namespace {

using rt::Vec2;
using uitest::UiTest;

constexpr float kRectTransformTol = 0.01f;

// Carries on after a mismatch. Failures are reported at the lines in here, so the label is what
// tells which call they came from.
void expectVec(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kRectTransformTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kRectTransformTol) << what;
}

class RectTransformTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = makeCanvas();
        // A 400x200 parent centred at (1000, 500) on a 1920x1080 canvas at scale 1.
        parent = rt::ui::createObject(canvas->gameObject(), "Parent");
        // Both anchors sit on the canvas's bottom-left corner, so the anchored position is the
        // pivot's screen position: 1000 ± 200 by 500 ± 100.
        rt::ui::place(parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1000, 500}, {400, 200});
    }
    rt::Canvas* canvas = nullptr;
    rt::GameObject* parent = nullptr;
};

struct PlacementCase {
    const char* name;
    // With the anchors together, sizeDelta is the size itself; with them apart, it is added to the
    // distance between them. The anchored position places the pivot relative to the anchors.
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec2 expectSize;
    Vec2 expectBottomLeftScreen;  // world corner 0 (screen pixels on an overlay canvas)
};

// The stretched case, traced: the size is 400 - 40 = 360 by 200 - 60 = 140, the pivot lands at
// (1000 - 10, 500 - 10), and half the size back from there is (810, 420).
TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
    // Parent spans x 800..1200, y 400..600 on screen.
    const PlacementCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {960, 495}},
        {"stretch both axes", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {360, 140}, {810, 420}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50}, {50, 50}, {805, 545}},
        {"horizontal stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 30}, {380, 30}, {810, 485}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {80, 40}, {80, 40}, {1110, 410}},
    };
    for (const auto& c : cases) {
        rt::GameObject* go = rt::ui::createObject(*parent, c.name);
        rt::RectTransform* r = rt::ui::place(go, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        expectVec(r->size(), c.expectSize, c.name);
        expectVec(r->worldCorners()[0], c.expectBottomLeftScreen, c.name);
        expectVec(r->worldCorners()[2], c.expectBottomLeftScreen + c.expectSize, c.name);
    }
}

// Each offset runs from an anchor to its own corner, so insets at the top right are negative.
// Width: 400 - 10 - 30 = 360; right edge: 1200 - 30 = 1170.
TEST_F(RectTransformTest, OffsetsDescribeTheEdgesAgainstTheAnchors) {
    rt::GameObject* go = rt::ui::createObject(*parent, "Stretch");
    rt::RectTransform* r = rt::ui::place(go, {0, 0}, {1, 1});
    r->setOffsetMin({10, 20});
    r->setOffsetMax({-30, -40});
    expectVec(r->size(), {360, 140}, "size");
    expectVec(r->offsetMin(), {10, 20}, "offsetMin");
    expectVec(r->offsetMax(), {-30, -40}, "offsetMax");
    expectVec(r->worldCorners()[0], {810, 420}, "bottom-left");
    expectVec(r->worldCorners()[2], {1170, 560}, "top-right");
}

TEST_F(RectTransformTest, ParentResizeMovesStretchedChildrenAndReportsSizeChanges) {
    rt::GameObject* go = rt::ui::createObject(*parent, "Fill");
    rt::RectTransform* child = rt::ui::place(go, {0, 0}, {1, 1});
    rt::GameObject* pinned = rt::ui::createObject(*parent, "Pinned");
    rt::RectTransform* corner = rt::ui::place(pinned, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20});
    int changes = 0;
    child->onSizeChanged().addListener([&] { ++changes; });
    int cornerChanges = 0;
    corner->onSizeChanged().addListener([&] { ++cornerChanges; });

    // The parent grows about its centred pivot, so its top-right corner goes from (1200, 600) to
    // (1300, 650). No layout pass follows: the listeners have to run within this call for the
    // counts below to hold.
    rectOf(*parent)->setSizeDelta({600, 300});

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cornerChanges, 0);  // its own size did not change
    expectVec(child->size(), {600, 300}, "stretched child");
    expectVec(corner->worldCorners()[2], {1000 + 300 - 5, 500 + 150 - 5}, "pinned to the top-right");
    expectVec(corner->anchoredPosition(), {-5, -5}, "anchored position kept");
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyIsTakenOver) {
    rt::GameObject* go = rt::ui::createObject(*parent, "Box");
    rt::RectTransform* r = rt::ui::place(go, {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {20, 20});
    // The pivot was at (850, 450). Measured from the parent's bottom-left corner (800, 400), the
    // new point gives (100, 50).
    go->transform().setPosition({900, 450});  // screen point on an overlay canvas
    expectVec(r->anchoredPosition(), {100, 50}, "anchored position re-derived");
    expectVec(r->worldCorners()[0], {890, 440}, "corner follows");

    // Reparenting keeps the world placement.
    rt::GameObject* other = rt::ui::createObject(canvas->gameObject(), "Other");
    rt::ui::place(other, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {50, 50});
    // With the world placement kept, the anchored position has to change instead: the new parent's
    // corner is (1795, 955), and (900, 450) seen from there is (-895, -505).
    go->setParent(other, true);
    expectVec(r->worldCorners()[0], {890, 440}, "world kept after reparent");
    // The new parent (50x50, centred at 1820,980) anchors the box at its own bottom-left corner.
    expectVec(r->anchoredPosition(), {900 - 1820 + 25, 450 - 980 + 25}, "relative to the new parent");
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheRectangle) {
    rt::GameObject* go = rt::ui::createObject(*parent, "Box");
    rt::RectTransform* r = rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100});
    // Scaling works about the pivot at (1000, 500), so the box covers 1000..1200 by 500..700 while
    // its local size stays 100x100; 100 pixels are 50 local units.
    go->transform().setLocalScale({2, 2});
    Vec2 local;
    ASSERT_TRUE(r->screenPointToLocal({1100, 600}, local));
    expectVec(local, {50, 50}, "scaled rectangle");
    EXPECT_TRUE(r->containsScreenPoint({1150, 650}));
    EXPECT_FALSE(r->containsScreenPoint({1210, 650}));
    expectVec(r->localToScreen({100, 100}), {1200, 700}, "back to screen");
}

TEST_F(RectTransformTest, CloneKeepsPlacementUnderANewParent) {
    rt::GameObject* go = rt::ui::createObject(*parent, "Item");
    rt::ui::place(go, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {30, 30});
    rt::GameObject* other = rt::ui::createObject(canvas->gameObject(), "List");
    rt::ui::place(other, {0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {200, 200});
    // The new parent spans 200..400 on both axes, so the same (10, -10) from its top-left corner
    // now means (210, 390).
    rt::GameObject* copy = scene.clone(*go, other);
    rt::RectTransform* r = rt::rectOf(*copy);
    ASSERT_NE(r, nullptr);
    expectVec(r->anchoredPosition(), {10, -10}, "anchored position copied");
    expectVec(r->worldCorners()[1], {200 + 10, 400 - 10}, "top-left inside the new parent");
}

// ---------------------------------------------------------------- canvas scaling

TEST_F(UiTest, ExpandScalerKeepsTheReferenceAreaVisibleAtTwoScreenSizes) {
    rt::Canvas* c = makeCanvas();
    auto* scaler = c->gameObject().getComponent<rt::CanvasScaler>();
    // Expand takes the smaller ratio: on the wide screen 1440/1080 = 1.33 wins over 2960/1920 =
    // 1.54, and the canvas becomes 2960/1.33 = 2220 units wide.
    scaler->setMatchMode(rt::CanvasScaler::MatchMode::Expand);
    rt::GameObject* corner = rt::ui::createObject(c->gameObject(), "TopRight");
    rt::RectTransform* r = rt::ui::place(corner, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});

    struct Case {
        Vec2 screen;
        float scale;
        Vec2 canvasSize;
    };
    const Case cases[] = {
        {{2960, 1440}, 1440.0f / 1080.0f, {2220, 1080}},  // wide phone: height decides
        {{1280, 960}, 1280.0f / 1920.0f, {1920, 1440}},   // 4:3 tablet: width decides
    };
    for (const auto& k : cases) {
        ui->setScreenSize(k.screen);
        ui->updateLayout();
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-4f);
        expectVec(rt::rectOf(c->gameObject())->size(), k.canvasSize, "canvas size");
        // The corner widget touches the screen's top-right corner, 100 units = 100*scale pixels.
        expectVec(r->worldCorners()[2], k.screen, "top-right corner on the screen corner");
        expectVec(r->worldCorners()[0], k.screen - Vec2{100, 100} * k.scale, "size in pixels");
    }
}

// A plain average of the ratios would give (1.78 + 0.56) / 2 = 1.17 for the first screen, not 1.
// Settings stay on the scaler from step to step, so the order of the calls matters.
TEST(CanvasScalerTest, MatchBlendsWidthAndHeightLogarithmically) {
    rt::CanvasScaler s;
    s.setReferenceResolution({1080, 1920});
    s.setMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(s.computeScale({1920, 1080}), 1.0f, 1e-5f);  // log2(16/9) and log2(9/16) cancel
    s.setMatchWidthOrHeight(0.0f);
    EXPECT_NEAR(s.computeScale({2160, 3840}), 2.0f, 1e-5f);
    // Shrink takes the larger ratio: 2160/1080 = 2 wins over 1920/1920 = 1.
    s.setMatchMode(rt::CanvasScaler::MatchMode::Shrink);
    EXPECT_NEAR(s.computeScale({2160, 1920}), 2.0f, 1e-5f);
    s.setScaleMode(rt::CanvasScaler::ScaleMode::ConstantPixelSize);
    s.setConstantScale(1.5f);
    EXPECT_FLOAT_EQ(s.computeScale({100, 100}), 1.5f);
}

TEST_F(UiTest, SafeAreaIsTheWholeScreenUntilSet) {
    rt::Rect full = ui->safeArea();
    EXPECT_EQ(full, (rt::Rect{0, 0, 1920, 1080}));
    ui->setSafeArea(rt::Rect{90, 0, 1740, 1080});
    EXPECT_EQ(ui->safeArea(), (rt::Rect{90, 0, 1740, 1080}));
}

TEST_F(UiTest, SortOrderPutsCanvas2AboveCanvasAndWorldCanvasesFirst) {
    rt::Canvas* top = makeCanvas("Canvas2", 10);
    // The canvases are made in the reverse of the expected order, so creation order alone can't
    // pass. First in the list means drawn first, and so underneath.
    rt::Canvas* base = makeCanvas("Canvas", 0);
    rt::Canvas* world = rt::ui::createWorldCanvas(scene, "CanvasWorld");
    const auto& order = ui->canvasesInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], world);
    EXPECT_EQ(order[1], base);
    EXPECT_EQ(order[2], top);
}

}  // namespace
