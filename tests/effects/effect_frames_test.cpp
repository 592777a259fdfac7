// The effects drawn headless, one scene each: an aura glowing around its sprite, the attack hint
// over its zone, and impacts where particles strike a wall. Each checks a few pixels and writes
// its frame as a PNG (also into the folder named by TOWER_RPG_EFFECT_LOOKS, when it is set, to
// look at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../platform/render/render_test_util.h"
#include "effects/aura_sprite_controller.h"
#include "effects/neads_attack_ui.h"
#include "effects/neads_attack_view_support.h"
#include "effects/particle_impact_spawner.h"
#include "platform/app/app.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using rt::Vec2;
// The pixel positions in the tests follow from this size and the camera's orthographic size.
// Changing one means changing kPixelsPerUnit too.
constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr float kPixelsPerUnit = 45.0f;  // orthographic size 3 over 270 pixels
const rt::Color kBackground{0.08f, 0.08f, 0.12f, 1.0f};

// A scene with the engine's systems on a headless painter and a camera at the origin: world
// (x, y) is pixel (240 + 45x, 135 - 45y).
class EffectFrame {
public:
    // The display, the shared materials and the clock are process-wide and are reset so that an
    // earlier test cannot colour this frame. The systems are installed before any object is
    // created.
    EffectFrame() : painter(rt::SdlPainter::createHeadless(kWidth, kHeight)) {
        rt::Time::reset();
        rt::Display::main().resetForTests();
        rt::Material::resetShared();
        rt::Scene::setCurrent(&scene);
        rt::installEngineSystems(scene, painter.get());
        rt::GameObject* camObj = scene.createObject("Main Camera");
        camObj->setTag("MainCamera");
        auto* cam = camObj->addComponent<rt::Camera2D>();
        // Half the visible height in world units: 6 units over 270 pixels give the 45 pixels per
        // unit used by Pixel.
        cam->setOrthographicSize(3.0f);
        cam->backgroundColor = kBackground;
    }
    // The current scene is cleared first, then the members go in reverse order of declaration.
    ~EffectFrame() {
        rt::Scene::setCurrent(nullptr);
        rt::Display::main().resetForTests();
    }
    // The y axis is turned over because pixel rows count downwards. World (-1, 0) becomes 240 - 45
    // = 195 across and 135 down.
    static Vec2 Pixel(Vec2 world) { return {kWidth / 2.0f + kPixelsPerUnit * world.x, kHeight / 2.0f - kPixelsPerUnit * world.y}; }
    // Each call grabs the painter's frame anew, so a reading belongs to the last frame run. The
    // position is cut to whole pixels: x -0.25 gives 228.75 and reads column 228.
    rt::Color At(Vec2 world) const {
        const Vec2 p = Pixel(world);
        return rtest::grab(*painter).at(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Frames(int n) { runner.frames(n); }
    void Save(const std::string& name) {
        const std::filesystem::path file = out / name;
        // A failed write leaves Save here, so the size check and the copy below do not run on a
        // file that was not written.
        ASSERT_TRUE(painter->savePng(file.string())) << name;
        // A size floor catches an empty or broken file. What the picture shows is checked by the
        // pixel readings in the tests.
        EXPECT_GT(std::filesystem::file_size(file), 500u) << name;
        // Unset and empty both mean no extra copy. The file in the temporary folder is written
        // either way.
        if (const char* extra = std::getenv("TOWER_RPG_EFFECT_LOOKS"); extra && *extra) {
            std::filesystem::create_directories(extra);
            std::filesystem::copy_file(file, std::filesystem::path(extra) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // Declared before the scene and therefore destroyed after it, since the installed systems were
    // given a plain pointer to the painter.
    std::unique_ptr<rt::SdlPainter> painter;
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::test::TempFolder out;
};

TEST(EffectFrames, AnAuraGlowsAroundItsSpriteAndNotBeyondItsQuad) {
    EffectFrame f;
    ASSERT_NE(f.painter, nullptr);
    f.scene.beginBatch();
    rt::GameObject* statue = f.scene.createObject("Statue");
    statue->transform().setPosition({-1.0f, 0.0f});
    statue->addComponent<rt::SpriteRenderer>(rtest::solidSprite(rt::Color{0.9f, 0.3f, 1.0f, 1.0f}));
    statue->addComponent<AuraSpriteController>();
    f.scene.endBatch();
    f.Frames(2);
    const rt::Color inside = f.At({-1.0f, 0.0f});
    // The quad reaches 0.9 to each side of the statue, so an offset of 0.75 lies within it and 1.2
    // lies outside. In pixels the three readings are at columns 195, 228 and 249.
    const rt::Color glow = f.At({-1.0f + 0.75f, 0.0f});   // in the 1.8-unit quad, outside the sprite
    const rt::Color beyond = f.At({-1.0f + 1.2f, 0.0f});  // outside the quad
    EXPECT_TRUE(rtest::near(inside, {0.9f, 0.3f, 1.0f, 1.0f}, 0.1f));
    // The background's red is 0.08, so the reading must be above 0.28. The same background must be
    // almost unchanged beyond the quad.
    EXPECT_GT(glow.r, kBackground.r + 0.2f) << "the additive glow lifts the background";
    EXPECT_TRUE(rtest::near(beyond, kBackground, 0.02f));
    f.Save("aura.png");
}

TEST(EffectFrames, TheAttackHintShowsOverItsZone) {
    EffectFrame f;
    ASSERT_NE(f.painter, nullptr);
    ASSERT_TRUE(rt::Localization::selectLocale("en"));
    f.scene.beginBatch();
    // The canvas carries the name the zone's component declares for it, and the hint's UI is built
    // under it before the zone is created.
    rt::GameObject* world = f.scene.createObject(NeadsAttackViewSupport::kCanvasWorld);
    world->addComponent<rt::RectTransform>();
    world->addComponent<rt::Canvas>()->setRenderMode(rt::CanvasRenderMode::WorldSpace);
    BuildNeadsAttackUi(*world);
    rt::GameObject* zoneObj = f.scene.createObject("Zone");
    zoneObj->transform().setPosition({0.0f, -1.5f});
    zoneObj->addComponent<rt::SpriteRenderer>(rtest::solidSprite(rt::Color{0.5f, 0.5f, 0.55f, 1.0f}));
    auto* zone = zoneObj->addComponent<NeadsAttackViewSupport>();
    rt::GameObject* player = f.scene.createObject("Player");
    player->setTag("Player");
    // Far away from the zone, so that physics reports no contact of its own. The entry is made by
    // hand with onTriggerEnter2D below.
    player->transform().setPosition({0.0f, 900.0f});
    auto* body = player->addComponent<rt::BoxCollider2D>();
    f.scene.endBatch();
    f.Frames(2);
    // The plate reaches 1.5 to each side, so x -1.35 is just inside its left edge. Its height is
    // -1.5 + 1.5 = 0.
    const Vec2 plateEdge{-1.35f, 0.0f};  // the label stands 1.5 above the zone, 3 units wide
    EXPECT_TRUE(rtest::near(f.At(plateEdge), kBackground, 0.02f)) << "hidden before the player comes";
    zone->onTriggerEnter2D(*body);
    // The same pixel is read before and after the entry. The 20 frames leave the hint time to
    // appear.
    f.Frames(20);
    EXPECT_GT(f.At(plateEdge).r, kBackground.r + 0.2f) << "the red plate shows";
    f.Save("attack-hint.png");
}

TEST(EffectFrames, ParticlesStrikingAWallLeaveImpactsOnIt) {
    EffectFrame f;
    ASSERT_NE(f.painter, nullptr);
    constexpr const char* kSpark = "Prefabs/Test/WallSpark";
    // Registers the impact under a name. The spawner is given this name and not an object, so the
    // registration has to come before the first impact.
    rt::Scene::registerTemplate(kSpark, [](rt::GameObject& root) {
        root.addComponent<rt::SpriteRenderer>(rtest::solidSprite(rt::Color{1.0f, 0.85f, 0.1f, 1.0f}, 10, 30.0f));
    });
    f.scene.beginBatch();
    rt::GameObject* wall = f.scene.createObject("Wall");
    wall->transform().setPosition({3.0f, 0.0f});
    wall->addComponent<rt::BoxCollider2D>()->setSize({0.5f, 5.0f});
    wall->addComponent<rt::SpriteRenderer>(rtest::solidSprite(rt::Color{0.35f, 0.35f, 0.4f, 1.0f}));
    wall->transform().setLocalScale({0.5f, 5.0f});
    rt::GameObject* fx = f.scene.createObject("Spray");
    fx->transform().setPosition({-3.0f, 0.0f});
    auto* ps = fx->addComponent<rt::ParticleSystem2D>();
    // Without collisions the particles would pass the wall and the spawner would have nothing to
    // react to.
    ps->collisionEnabled = true;
    ps->rateOverTime = 20.0f;
    ps->startSpeed = 9.0f;
    // The wall is 6 units away. At speed 9 a particle needs about 0.67 s, so a lifetime of 2 s
    // lets it arrive.
    ps->startLifetime = 2.0f;
    ps->arc = 40.0f;
    ps->arcDirection = 0.0f;
    auto* spawner = fx->addComponent<ParticleImpactSpawner>();
    spawner->EffectsOnCollision = {kSpark};
    spawner->DestroyTimeDelay = 3.0f;
    f.scene.endBatch();
    f.Frames(60);
    EXPECT_GT(spawner->ActiveCount(), 3u) << "impacts placed on the wall";
    int sparks = 0;
    // The heights of the impacts are not fixed, so a column just left of the wall, which is
    // centred at x 3, is searched. A step of 0.05 units is 2.25 pixels, and one spark-coloured
    // reading is enough.
    for (float y = -2.0f; y <= 2.0f; y += 0.05f)
        if (rtest::near(f.At({2.7f, y}), {1.0f, 0.85f, 0.1f, 1.0f}, 0.15f)) ++sparks;
    EXPECT_GT(sparks, 0) << "a spark at the wall's face";
    f.Save("impacts.png");
}

}  // namespace
}  // namespace game
