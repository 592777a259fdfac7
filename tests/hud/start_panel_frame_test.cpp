// Drawn frames of the start panel in the main scene: Touch to start over the paused floor, and
// Recovery blocked when the bag's file and every copy of it are damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/localization_manager.h"
#include "platform/core/find_component.h"
#include "save/nimbus_cloud_save_data.h"
#include "hud/pause_and_touch_start_ui.h"
#include "hud/runtime_ui_text.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/files.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace game {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class StartPanelFrame : public test_support::MainSceneFixture {
protected:
    explicit StartPanelFrame(void (*prepare)(const std::filesystem::path&) = nullptr)
        : MainSceneFixture({.width = kWidth,
                            .height = kHeight,
                            .touchscreen = false,
                            .stayOnStartPanel = true,
                            .prepareData = prepare,
                            .readsPixels = true}) {}

    // Long enough for the panel's first second and the start-up's answer.
    void RunStartUp() { runner.frames(75); }

    // The colour drawn at a point of the screen (origin at the bottom left).
    static rt::Color At(const std::vector<std::uint32_t>& px, float x, float yFromBottom) {
        const int ix = static_cast<int>(x);
        const int iy = kHeight - 1 - static_cast<int>(yFromBottom);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    static bool Near(rt::Color a, rt::Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }
    rt::Rect ScreenRect(const std::string& child) const {
        return rt::rectOf(*scene.findIncludingInactive("Canvas2")->find("StartPanel/" + child))->screenRect();
    }
    bool Shown(const std::string& child) const {
        const rt::GameObject* w = scene.findIncludingInactive("Canvas2")->find("StartPanel/" + child);
        return w && w->activeInHierarchy();
    }
    std::string Message() const {
        return scene.findIncludingInactive("Canvas2")->find("StartPanel/AlphaTextAni")->getComponent<rt::Text>()->text();
    }
    // How many pixels of a rectangle are (nearly) white: the drawn text.
    static int WhitePixels(const std::vector<std::uint32_t>& px, rt::Rect r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (const rt::Color c = At(px, static_cast<float>(x), static_cast<float>(y)); c.r > 0.9f && c.g > 0.9f && c.b > 0.9f)
                    ++n;
        return n;
    }
    static std::string Describe(rt::Color c) {
        return std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b);
    }
};

TEST_F(StartPanelFrame, TouchToStartCoversThePausedFloorAndShowsItsMessage) {
    RunStartUp();
    ASSERT_TRUE(PauseAndTouchStartUI::Instance()->IsPossible());
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    const std::vector<std::uint32_t> px = painter->readPixels();

    // The panel's plate wherever no widget is: the floor and the HUD are hidden behind it.
    for (const auto& [x, y] : {std::pair{30.0f, 30.0f}, std::pair{640.0f, 360.0f + 250.0f}, std::pair{1250.0f, 300.0f}})
        EXPECT_TRUE(Near(At(px, x, y), rt::Color::rgb8(16, 18, 34))) << x << ", " << y << ": " << Describe(At(px, x, y));
    // The message line is drawn in white; the sign-in buttons are hidden.
    EXPECT_GT(WhitePixels(px, ScreenRect("AlphaTextAni")), 50);
    EXPECT_FALSE(Shown("GuestBt"));
    EXPECT_FALSE(Shown("LoginBt"));
    EXPECT_FALSE(Shown("Loading"));
    const rt::Rect privacy = ScreenRect("PrivacyBt");
    EXPECT_TRUE(Near(At(px, privacy.x + 4.0f, privacy.y + 4.0f), rt::Color::rgb8(58, 62, 96)));

    // A tap anywhere on the panel starts play.
    play(std::to_string(scriptFrame() + 1) + " mouse left down 640 200\n" + std::to_string(scriptFrame() + 2) +
         " mouse left up 640 200\n");
    runner.frames(3);
    EXPECT_FALSE(PauseAndTouchStartUI::HoldsGame());
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

// "InventoryData" and all its copies hold bytes that no protected file reads.
void DamageTheBag(const std::filesystem::path& folder) {
    const std::string garbage = "this is not a protected save file";
    for (const char* suffix : {"", ".lkg", ".bak0", ".bak1", ".bak2"})
        rt::Files::writeText(folder / (std::string("InventoryData") + suffix), garbage);
}

class RecoveryFrame : public StartPanelFrame {
protected:
    RecoveryFrame() : StartPanelFrame(&DamageTheBag) {}
};

TEST_F(RecoveryFrame, DamagedBagEndsInRecoveryBlockedWithItsLayout) {
    RunStartUp();
    EXPECT_FALSE(PauseAndTouchStartUI::Instance()->IsPossible());
    EXPECT_EQ(Message(), RuntimeUiText::Get("recovery_blocked"));
    EXPECT_FALSE(Shown("GuestBt"));
    ASSERT_TRUE(Shown("LoginBt") && Shown("SocialBt") && Shown("RecoveryRetryBt"));
    const std::vector<std::uint32_t> px = painter->readPixels();

    // 1280 x 720 is two thirds of the 1920 x 1080 reference: the centre is (640, 360).
    const float k = 1280.0f / 1920.0f;
    const auto expectButton = [&](const char* name, rt::Vec2 centre, rt::Vec2 size) {
        const rt::Rect r = ScreenRect(name);
        EXPECT_NEAR(r.center().x, 640.0f + centre.x * k, 1.0f) << name;
        EXPECT_NEAR(r.center().y, 360.0f + centre.y * k, 1.0f) << name;
        EXPECT_NEAR(r.width, size.x * k, 1.0f) << name;
        EXPECT_NEAR(r.height, size.y * k, 1.0f) << name;
        const rt::Color face = At(px, r.x + 6.0f, r.y + 6.0f);
        EXPECT_TRUE(Near(face, rt::Color::rgb8(58, 62, 96))) << name << ": " << Describe(face);
    };
    expectButton("LoginBt", {-340.0f, -430.0f}, {650.0f, 105.0f});
    expectButton("SocialBt", {340.0f, -430.0f}, {650.0f, 105.0f});
    expectButton("RecoveryRetryBt", {0.0f, -305.0f}, {640.0f, 105.0f});

    // The panel in its recovery colour; the dark band behind the message, with the text on it.
    const rt::Color panel = At(px, 30.0f, 30.0f);
    EXPECT_TRUE(Near(panel, rt::Color{0.08f, 0.065f, 0.12f, 1.0f})) << Describe(panel);
    const rt::Rect band = ScreenRect("RecoveryMessageBackdrop");
    EXPECT_NEAR(band.center().y, 360.0f - 140.0f * k, 1.0f);
    const rt::Color bandColour = At(px, band.x + 8.0f, band.center().y);
    const rt::Color expected{0.8f * 0.035f + 0.2f * 0.08f, 0.8f * 0.025f + 0.2f * 0.065f, 0.8f * 0.05f + 0.2f * 0.12f, 1.0f};
    EXPECT_TRUE(Near(bandColour, expected)) << Describe(bandColour);
    EXPECT_GT(WhitePixels(px, ScreenRect("AlphaTextAni")), 50);
    // The outer end of the guest button's place in the normal layout shows only the panel.
    EXPECT_TRUE(Near(At(px, 640.0f - 900.0f * k, 360.0f - 400.0f * k), panel));

    // A tap or a key does not start play.
    play(std::to_string(scriptFrame() + 1) + " key escape down\n" + std::to_string(scriptFrame() + 2) +
         " key escape up\n");
    runner.frames(3);
    EXPECT_TRUE(PauseAndTouchStartUI::HoldsGame());
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
}

// The sign-in choice of a fresh data folder, at 1280 x 720 and at a phone's 2400 x 1080: the three
// buttons stand in one row clear of the screen's edges and of each other, and the touch prompt is
// not shown, since a tap starts nothing until a sign-in completes the start-up.
struct ScreenSize {
    const char* name;
    int width;
    int height;
};

class SignInChoiceFrame : public test_support::MainSceneFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    SignInChoiceFrame()
        : MainSceneFixture({.width = GetParam().width,
                            .height = GetParam().height,
                            .touchscreen = false,
                            .stayOnStartPanel = true}) {}
    rt::GameObject* Widget(const std::string& child) const {
        return scene.findIncludingInactive("Canvas2")->find("StartPanel/" + child);
    }
};

TEST_P(SignInChoiceFrame, TheButtonsKeepClearOfTheEdgesAndNoTouchPromptShows) {
    const float width = static_cast<float>(GetParam().width);
    const float height = static_cast<float>(GetParam().height);
    runner.frames(10);
    PauseAndTouchStartUI* ui = PauseAndTouchStartUI::Instance();
    ASSERT_NE(ui, nullptr);
    ui->SignFailedResetStartButtons();  // what the start-up shows a fresh folder with the cloud reachable
    runner.frames(90);                  // the start-up is not continued meanwhile
    ASSERT_FALSE(ui->IsPossible());
    EXPECT_FALSE(Widget(PauseAndTouchStartUI::kMessageName)->activeInHierarchy()) << "no touch prompt";

    std::vector<rt::Rect> row;
    for (const char* name : {"GuestBt", "LoginBt", "SocialBt"}) {
        rt::GameObject* bt = Widget(name);
        ASSERT_TRUE(bt && bt->activeInHierarchy()) << name;
        row.push_back(rt::rectOf(*bt)->screenRect());
    }
    const float margin = width * 0.03f;
    EXPECT_GE(row.front().x, margin) << "the guest button keeps off the left edge";
    EXPECT_LE(row.back().xMax(), width - margin) << "the platform button keeps off the right edge";
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_GE(row[i].y, height * 0.03f) << i << " keeps off the bottom edge";
        EXPECT_NEAR(row[i].center().y, row[0].center().y, 0.5f) << i << " stands in the row";
        EXPECT_GT(row[i].width, width * 0.2f) << i;
        if (i > 0) {
            EXPECT_GE(row[i].x - row[i - 1].xMax(), width * 0.015f) << i << " keeps a gap to its neighbour";
        }
    }
    // Each label fits its button on one line.
    for (const char* name : {"GuestBt", "LoginBt", "SocialBt"}) {
        const rt::Text* label = Widget(name)->find("Text")->getComponent<rt::Text>();
        EXPECT_EQ(label->lineCount(), 1) << name;
        EXPECT_FALSE(label->isTruncated()) << name;
    }
    // At 1280 x 720 the demo's tap (640, 627 from the top) lies on "Sign in with Nimbus".
    if (GetParam().width == 1280) {
        EXPECT_TRUE(row[1].contains({640.0f, height - 627.0f}));
    }

    // Once the start-up completes (offline here: with the local data), the prompt shows.
    NimbusCloudSaveData* cloud = rt::findComponent<NimbusCloudSaveData>(scene, "GameManager");
    ASSERT_NE(cloud, nullptr);
    cloud->ContinueCloudStartup();
    runner.frames(30);
    EXPECT_TRUE(ui->IsPossible());
    EXPECT_TRUE(Widget(PauseAndTouchStartUI::kMessageName)->activeInHierarchy());
    EXPECT_EQ(Widget(PauseAndTouchStartUI::kMessageName)->getComponent<rt::Text>()->text(),
              LocalizationManager::GetLocalizedString("Settings", "StartPanelMent"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SignInChoiceFrame,
                         ::testing::Values(ScreenSize{"At1280x720", 1280, 720}, ScreenSize{"At2400x1080", 2400, 1080}),
                         test_support::CaseName());

}  // namespace
}  // namespace game
