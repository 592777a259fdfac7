// Damage numbers drawn headless: the digits land where their set puts them, in their style's
// colour, and nowhere else; and one picture per mode of how a few hits look, written as PNG
// files (into the folder named by TOWER_RPG_NUMBER_LOOKS as well, when it is set, to look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../platform/render/render_test_util.h"
#include "damage_numbers_world.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "support/case_name.h"

namespace game::test {
namespace {

const rt::Color kBackground{0.08f, 0.08f, 0.12f, 1.0f};
constexpr int kWidth = 400;
constexpr int kHeight = 240;
constexpr float kPixelsPerUnit = 40.0f;  // orthographic size 3 over 240 pixels

// A world with a painter and a camera at the origin: world (x, y) is pixel
// (200 + 40x, 120 - 40y).
class NumberFrame {
public:
    explicit NumberFrame(int startFrames = 1)
        : painter(rt::SdlPainter::createHeadless(kWidth, kHeight)),
          w(0, [this](rt::Scene& scene) {
              rt::Display::main().resetForTests();
              rt::Material::resetShared();
              scene.addSystem<rt::RenderSystem>(painter.get());
              rt::GameObject* camObj = scene.createObject("Main Camera");
              camObj->setTag("MainCamera");
              auto* cam = camObj->addComponent<rt::Camera2D>();
              cam->setOrthographicSize(3.0f);
              cam->backgroundColor = kBackground;
          }) {
        w.Steps(startFrames);
    }
    ~NumberFrame() { rt::Display::main().resetForTests(); }

    static rt::Vec2 Pixel(rt::Vec2 world) {
        return {kWidth / 2.0f + kPixelsPerUnit * world.x, kHeight / 2.0f - kPixelsPerUnit * world.y};
    }

    std::unique_ptr<rt::SdlPainter> painter;
    NumbersWorld w;
};

struct FrameCase {
    const char* name;
    Style style;
    rt::Color colour;
};

class NumberPixels : public ::testing::TestWithParam<FrameCase> {};

TEST_P(NumberPixels, DigitsShowInTheirColourWhereTheirSetPutsThem) {
    const FrameCase& c = GetParam();
    NumberFrame f;
    ASSERT_NE(f.painter, nullptr);
    DamageNumberSet::damageStyleMode = 4;
    f.w.Hit(12'345, nullptr, c.style, DamageNumberSet::DamageSource::Normal, {0.5f, 0.0f});
    f.w.Steps(1);
    DamageNumberSet* set = f.w.OnlyActiveSet();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(NumbersWorld::Shown(*set), "Digit1 Digit2 Suffix0");
    const rtest::Pixels px = rtest::grab(*f.painter);

    // Every pixel of the style's colour lies within the number's box, and each digit's box
    // holds some of them.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    const float halfWidth = 0.4f * set->transform().localScale().x;   // a digit is 0.71 x 1 units
    const float halfHeight = 0.55f * set->transform().localScale().y;  // at scale 1, plus outline
    for (const rt::GameObject* child : set->gameObject().children()) {
        const rt::Vec2 at = child->transform().position();
        left = std::min(left, at.x - halfWidth);
        right = std::max(right, at.x + halfWidth);
        bottom = std::min(bottom, at.y - halfHeight);
        top = std::max(top, at.y + halfHeight);
        const rt::Vec2 p = NumberFrame::Pixel(at);
        int inColour = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (rtest::near(px.at(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy), c.colour, 0.12f))
                    ++inColour;
        EXPECT_GT(inColour, 6) << child->name() << " at pixel " << p.x << ", " << p.y;
    }
    const rt::Vec2 lo = NumberFrame::Pixel({left, top});
    const rt::Vec2 hi = NumberFrame::Pixel({right, bottom});
    int outside = 0;
    int background = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            const bool inBox = x >= lo.x - 2 && x <= hi.x + 2 && y >= lo.y - 2 && y <= hi.y + 2;
            const rt::Color here = px.at(x, y);
            if (!inBox && rtest::near(here, c.colour, 0.12f)) ++outside;
            if (!inBox && rtest::near(here, kBackground, 0.02f)) ++background;
        }
    EXPECT_EQ(outside, 0) << "no digit colour outside the number";
    EXPECT_GT(background, px.width * px.height * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberPixels,
                         ::testing::Values(FrameCase{"normal is white", Style::normal, rt::Color::white()},
                                           FrameCase{"critical is red", Style::critical,
                                                     DamageNumberSet::StyleColor(Style::critical)}),
                         test_support::CaseName{});

// One picture per mode: three monsters in a row, each struck a few times (a critical among
// them), and the player struck once, drawn 0.1 s after the last hit.
TEST(NumberLooks, EachModeWritesAPictureOfItsLook) {
    rt::test::TempFolder out;
    const char* extra = std::getenv("TOWER_RPG_NUMBER_LOOKS");
    for (int mode = 0; mode <= 4; ++mode) {
        NumberFrame f(204);  // the pools complete
        ASSERT_NE(f.painter, nullptr);
        DamageNumberSet::damageStyleMode = mode;
        DamageNumberSet::playerNormalHit = 1000.0;
        rt::GameObject* monsters[] = {f.w.Target({-3.0f, -1.8f}), f.w.Target({0.0f, -1.8f}), f.w.Target({3.0f, -1.8f})};
        for (int round = 0; round < 4; ++round) {
            for (int m = 0; m < 3; ++m) {
                const rt::Vec2 at = monsters[m]->transform().position() + rt::Vec2{0.0f, 0.6f};
                const bool critical = round == 2 && m == 1;
                f.w.Hit(rt::BigInt(900 + 4000 * m * m) * rt::BigInt(critical ? 3 : 1), monsters[m],
                        critical ? Style::critical : Style::normal,
                        m == 2 ? DamageNumberSet::DamageSource::Skill : DamageNumberSet::DamageSource::Normal, at,
                        100'000);
            }
            f.w.Steps(5);
        }
        f.w.Hit(37, nullptr, Style::beAttacked, DamageNumberSet::DamageSource::Normal, {-1.5f, -2.6f});
        f.w.Steps(5);
        const std::string name = "damage-numbers-mode" + std::to_string(mode) + ".png";
        const std::filesystem::path file = out / name;
        ASSERT_TRUE(f.painter->savePng(file.string())) << name;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << name;
        if (extra && *extra) {
            std::filesystem::create_directories(extra);
            std::filesystem::copy_file(file, std::filesystem::path(extra) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}

}  // namespace
}  // namespace game::test
