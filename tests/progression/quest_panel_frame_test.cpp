// Drawn frames of the main scene at 1280 x 720: the quest panel with an active easy quest and two
// offers (the main buttons green, dimmed to half on the quest in progress, no close button), and
// the HUD's quick rows of a complete quest and of one elsewhere, in their colours over what lies
// under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/painter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/quest_manager.h"
#include "progression/quest_ui.h"

namespace game {
namespace {

constexpr int kPanelFrameWidth = 1280;
constexpr int kPanelFrameHeight = 720;

void StoreSlot(int lv, QuestManager::QuestType type, int tower, int cur, int max) {
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestType", lv), static_cast<int>(type));
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestLevel", lv), lv);
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestTower", lv), tower);
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestCurNum", lv), cur);
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestMaxNum", lv), max);
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestReward", lv), 10000);
    rt::SecurePrefs::setInt(QuestManager::SlotKey("QuestTowerDifficult", lv), 0);
}

// An easy quest of tower 0 in progress: the panel shows it beside the other two levels' offers.
void StoreEasyQuest(const std::filesystem::path&) { StoreSlot(0, QuestManager::QuestType::killedMonster, 0, 1, 400); }

// A complete easy quest of tower 0 and a normal one of tower 2 in progress.
void StoreTwoRowQuests(const std::filesystem::path&) {
    StoreSlot(0, QuestManager::QuestType::killedMonster, 0, 5, 5);
    StoreSlot(1, QuestManager::QuestType::killedEliteMonster, 2, 1, 30);
}

class QuestFrame : public test_support::MainSceneFixture {
protected:
    explicit QuestFrame(void (*prepare)(const std::filesystem::path&))
        : MainSceneFixture({.width = kPanelFrameWidth, .height = kPanelFrameHeight, .touchscreen = false, .warmUpFrames = 3, .prepareData = prepare, .readsPixels = true}) {}

    void SetUp() override {
        MainSceneFixture::SetUp();
        ui = rt::findComponent<QuestUI>(scene, "GameManager");
        ASSERT_NE(ui, nullptr);
    }

    rt::Color At(float x, float yFromBottom) const {
        const int ix = std::clamp(static_cast<int>(x), 0, kPanelFrameWidth - 1);
        const int iy = std::clamp(kPanelFrameHeight - 1 - static_cast<int>(yFromBottom), 0, kPanelFrameHeight - 1);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kPanelFrameWidth + static_cast<std::size_t>(ix)]);
    }
    static bool Near(rt::Color c, rt::Color want, float tolerance) {
        return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance && std::abs(c.b - want.b) <= tolerance;
    }
    static rt::Color Over(rt::Color under, rt::Color top) {
        return {under.r + (top.r - under.r) * top.a, under.g + (top.g - under.g) * top.a,
                under.b + (top.b - under.b) * top.a, 1.0f};
    }
    static std::string Rgb(rt::Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    rt::Rect ScreenRect(const std::string& path) const {
        const rt::GameObject* go = scene.findIncludingInactive(path);
        const rt::RectTransform* rect = go ? rt::rectOf(*go) : nullptr;
        return rect ? rect->screenRect() : rt::Rect{};
    }
    bool Shown(const std::string& path) const {
        const rt::GameObject* go = scene.findIncludingInactive(path);
        return go && go->activeInHierarchy();
    }
    void Draw(const char* png) {
        runner.frames(1);
        ASSERT_TRUE(painter->savePng((folder.path() / png).string()));
        px = painter->readPixels();
        ASSERT_EQ(px.size(), static_cast<std::size_t>(kPanelFrameWidth) * kPanelFrameHeight);
    }

    QuestUI* ui = nullptr;
    std::vector<std::uint32_t> px;
};

class QuestPanelFrame : public QuestFrame {
protected:
    QuestPanelFrame() : QuestFrame(StoreEasyQuest) {}
};

TEST_F(QuestPanelFrame, ThePanelDrawsTheActiveQuestDimmedBesideTheOffersAndNoCloseButton) {
    ui->SetQuestPanel(true);
    runner.frames(2);
    Draw("quest-panel.png");
    const std::string list = "Canvas/QuestPanel/List/PopupQuest";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Shown(list + std::to_string(i))) << "popup " << i;

    // Each main button's corner: the offers' full green, the active quest's green at half over
    // its popup's plate (read beside the button).
    const rt::Color green = rt::Color::rgb8(60, 150, 90, 255);
    for (int i = 0; i < 3; ++i) {
        const std::string popup = list + std::to_string(i);
        const rt::Rect bt = ScreenRect(popup + "/Button");
        ASSERT_GT(bt.width, 0.0f) << i;
        const rt::Color corner = At(bt.x + 3.0f, bt.y + 3.0f);
        const rt::Color plate = At(bt.x - 6.0f, bt.y + 3.0f);
        rt::Color want = green;
        if (i == 0) want = Over(plate, {green.r, green.g, green.b, 0.5019608f});
        EXPECT_TRUE(Near(corner, want, 0.03f)) << "popup " << i << ": button " << Rgb(corner) << ", want " << Rgb(want);
        EXPECT_FALSE(Near(plate, green, 0.1f)) << "popup " << i << ": the plate beside the button is green";

        // No close button on the full panel: its place shows the plate.
        EXPECT_FALSE(Shown(popup + "/Button_Close")) << i;
        const rt::Rect close = ScreenRect(popup + "/Button_Close");
        const rt::Color at = At(close.x + close.width * 0.5f, close.y + 4.0f);
        EXPECT_FALSE(Near(at, rt::Color::rgb8(150, 60, 60, 255), 0.08f)) << "popup " << i << ": a red close button is drawn";
    }
}

class QuickRowsFrame : public QuestFrame {
protected:
    QuickRowsFrame() : QuestFrame(StoreTwoRowQuests) {}
};

TEST_F(QuickRowsFrame, TheRowsDrawTheirStateColoursOverTheFloor) {
    // The floor stands still, and the rows' set-up nudge has played out (it runs in real time).
    rt::Time::setTimeScale(0.0f);
    runner.frames(static_cast<int>(QuickQuestRowLook::kOnSeconds * 60.0f) + 4);
    const std::string rows = "Canvas/NormalPanel/QuickQuestPanel";
    ASSERT_TRUE(Shown(rows + "/Info0"));
    ASSERT_TRUE(Shown(rows + "/Info1"));
    EXPECT_TRUE(Shown(rows + "/Info0/Notify")) << "the complete quest's mark";
    EXPECT_FALSE(Shown(rows + "/Info1/Notify"));
    EXPECT_FALSE(Shown(rows + "/Info0/Flash"));

    // A spot of each row right of its text and below its mark, drawn with and without the rows.
    struct Spot {
        const char* row;
        rt::Color colour;
        float x, y;
    };
    std::vector<Spot> spots;
    for (const auto& [row, colour] : {std::pair{"Info0", QuestUI::kRowComplete}, std::pair{"Info1", QuestUI::kRowElsewhere}}) {
        const rt::Rect r = ScreenRect(rows + "/" + row);
        ASSERT_GT(r.width, 0.0f) << row;
        spots.push_back({row, colour, r.x + r.width - 70.0f, r.y + 12.0f});
    }
    Draw("quick-rows.png");
    std::vector<rt::Color> drawn;
    for (const Spot& s : spots) drawn.push_back(At(s.x, s.y));
    scene.findIncludingInactive(rows)->setActive(false);
    Draw("quick-rows-hidden.png");
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const rt::Color want = Over(At(spots[i].x, spots[i].y), spots[i].colour);
        EXPECT_TRUE(Near(drawn[i], want, 0.03f)) << spots[i].row << ": " << Rgb(drawn[i]) << ", want " << Rgb(want);
    }
    EXPECT_GT(drawn[1].r - drawn[1].g, drawn[0].r - drawn[0].g + 0.05f) << "the row elsewhere is not the redder";
}

}  // namespace
}  // namespace game
