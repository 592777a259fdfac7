// Finding UI objects by path and the screen point a scripted tap on one lands on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_path.h"
#include "ui_test_support.h"

namespace {

class UiPathTest : public uitest::UiTest {
protected:
    // A bar anchored in the upper right corner with three tabs of one name; the middle one is off.
    void build() {
        canvas = makeCanvas("Canvas");
        bar = rt::ui::createObject(canvas->gameObject(), "Bar");
        rt::ui::place(bar, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {600, 100});
        for (float x : {100.0f, 300.0f, 500.0f}) tabs.push_back(box(*bar, "Tab", {x, 50}, {150, 80}));
        tabs[1]->setActive(false);
        other = box(canvas->gameObject(), "Other", {200, 200}, {100, 100});
    }

    void resize(rt::Vec2 size) {
        ui->setScreenSize(size);
        frame();
        ui->updateLayout();
    }

    rt::Canvas* canvas = nullptr;
    rt::GameObject* bar = nullptr;
    rt::GameObject* other = nullptr;
    std::vector<rt::GameObject*> tabs;
};

TEST_F(UiPathTest, PathsNameActiveObjectsAndPickRepeatedNamesByIndex) {
    build();
    struct Case {
        const char* path;
        rt::GameObject* expected;
    };
    const Case cases[] = {
        {"Canvas", &canvas->gameObject()},
        {"Canvas/Bar", bar},
        {"Canvas/Bar/Tab", tabs[0]},
        {"Canvas/Bar/Tab#0", tabs[0]},
        {"Canvas/Bar/Tab#1", tabs[2]},  // the inactive middle tab does not count
        {"Canvas/Bar/Tab#2", nullptr},
        {"Canvas/Other", other},
        {"Canvas/Missing", nullptr},
        {"Bar/Tab", nullptr},  // a path starts at a root object
        {"Canvas//Tab", nullptr},
        {"Canvas/Bar/Tab#", nullptr},
        {"Canvas/Bar/Tab#x", nullptr},
        {"Canvas/Bar/Tab#-1", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(rt::findUiPath(scene, c.path), c.expected);
    }
    EXPECT_EQ(rt::uiPathOf(*tabs[0]), "Canvas/Bar/Tab");
    EXPECT_EQ(rt::uiPathOf(*tabs[2]), "Canvas/Bar/Tab#1");
    EXPECT_EQ(rt::findUiPath(scene, rt::uiPathOf(*tabs[2])), tabs[2]);

    bar->setActive(false);
    EXPECT_EQ(rt::findUiPath(scene, "Canvas/Bar/Tab"), nullptr);
}

TEST_F(UiPathTest, TheCentreOfAnObjectIsWhereItsRaycastHitsAtAnyScreenSize) {
    build();
    const rt::Vec2 sizes[] = {{1280, 720}, {2400, 1080}};
    std::vector<rt::Vec2> centres;
    for (rt::Vec2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        resize(size);
        for (const char* path : {"Canvas/Bar/Tab", "Canvas/Bar/Tab#1", "Canvas/Other"}) {
            SCOPED_TRACE(path);
            rt::GameObject* go = rt::findUiPath(scene, path);
            ASSERT_NE(go, nullptr);
            auto at = rt::screenCentreTopLeft(*go, size.y);
            ASSERT_TRUE(at.has_value());
            EXPECT_GE(at->x, 0.0f);
            EXPECT_LE(at->x, size.x);
            EXPECT_GE(at->y, 0.0f);
            EXPECT_LE(at->y, size.y);
            // The UI counts y from the bottom; the tap's point is from the top.
            EXPECT_EQ(ui->raycast({at->x, size.y - at->y}), go);
            if (std::string(path) == "Canvas/Bar/Tab#1") centres.push_back(*at);
        }
    }
    // Anchored in the corner and scaled by the canvas, the tab moves between the sizes, and not
    // by the screen's own proportions.
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_NE(centres[0], centres[1]);
    EXPECT_NE(centres[1], (rt::Vec2{centres[0].x * 2400.0f / 1280.0f, centres[0].y * 1080.0f / 720.0f}));
    // An object without a RectTransform has no centre.
    rt::GameObject* plain = scene.createObject("Plain");
    EXPECT_FALSE(rt::screenCentreTopLeft(*plain, 1080.0f).has_value());
}

}  // namespace
