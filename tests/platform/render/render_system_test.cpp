/*
 * Renders small scenes into a headless surface and reads pixels back to check sorting, culling,
 * materials, textures, lights, particles, lines and cameras. The fixture connects a painter, a
 * scene with a render system and one camera; a test adds renderers, runs a frame, then samples the
 * picture at world points. Nothing reaches the surface until a frame runs, so each change to a
 * component needs another frame before the next pixel check. Colours are compared loosely, because
 * blending and 8-bit pixels do not give exact values.
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/art/art.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_renderer.h"
#include "render_test_util.h"
#include "support/scoped_art_rules.h"

namespace {

using rt::Color;
using rt::Vec2;
using rtest::near;
using rtest::solidSprite;

const Color kBackground{0.1f, 0.1f, 0.3f, 1};

// A 200 x 100 headless screen with one camera at the origin: 10 pixels per world unit, world
// (x, y) lands on pixel (100 + 10x, 50 - 10y).
class WorldRendering : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        rt::Display::main().resetForTests();
        rt::Material::resetShared();
        painter = rt::SdlPainter::createHeadless(200, 100);
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // the painter without checking it.
        ASSERT_TRUE(painter);
        system = scene.addSystem<rt::RenderSystem>(painter.get());
        auto* camObj = scene.createObject("Main Camera");
        camObj->setTag("MainCamera");
        cam = camObj->addComponent<rt::Camera2D>();
        cam->setOrthographicSize(5);
        cam->backgroundColor = kBackground;
    }
    void TearDown() override { rt::Display::main().resetForTests(); }

    // Adds a one-unit square centred on the given point, so it covers half a unit to each side,
    // which is 10 x 10 screen pixels. The returned pointer belongs to the scene.
    rt::SpriteRenderer* sprite(const char* name, Color c, Vec2 at, const char* layer = "Default", int order = 0) {
        auto* obj = scene.createObject(name);
        obj->transform().setPosition(at);
        auto* r = obj->addComponent<rt::SpriteRenderer>(solidSprite(c));
        r->setSortingLayerName(layer);
        r->setSortingOrder(order);
        return r;
    }
    static Vec2 px(Vec2 world) { return {100 + 10 * world.x, 50 - 10 * world.y}; }
    Color at(Vec2 world) {
        const auto p = px(world);
        // Each call reads the whole surface back and picks one pixel, so it shows the picture as
        // it is now, not a stored copy. World (3, 2) reads pixel (130, 30); a point off the screen
        // gives the clear colour.
        return rtest::grab(*painter).at(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void frame() { runner.frame(1.0f / 60); }

    std::unique_ptr<rt::SdlPainter> painter;
    // Declared after the painter so that it is destroyed first: the render system in this scene
    // was given a raw pointer to that painter.
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::RenderSystem* system = nullptr;
    rt::Camera2D* cam = nullptr;
};

TEST_F(WorldRendering, SpritesAppearAtTheirWorldPlaces) {
    sprite("Red", Color::red(), {3, 2});
    sprite("Green", Color::green(), {-6, -3});
    auto* turned = sprite("Turned", Color::yellow(), {0, 0});
    turned->transform().setLocalScale({4, 1});
    turned->transform().setRotation(90);  // now 1 wide and 4 tall
    frame();
    EXPECT_TRUE(near(at({3, 2}), Color::red()));
    // The square reaches from 2.5 to 3.5 in x and 1.5 to 2.5 in y, so this point is just inside
    // the corner and x = 3.7 below is just outside.
    EXPECT_TRUE(near(at({3.4f, 2.4f}), Color::red()));
    EXPECT_TRUE(near(at({3.7f, 2}), kBackground));
    EXPECT_TRUE(near(at({-6, -3}), Color::green()));
    EXPECT_TRUE(near(at({0, 1.5f}), Color::yellow()));
    EXPECT_TRUE(near(at({1.5f, 0}), kBackground));
    EXPECT_TRUE(near(at({-8, 4}), kBackground));
    EXPECT_EQ(system->lastStats().drawn, 3);
}

TEST_F(WorldRendering, CameraPositionAndSizeMoveThePicture) {
    sprite("Red", Color::red(), {20, 0});
    cam->transform().setPosition({20, 0});
    cam->setOrthographicSize(2.5f);  // 20 pixels per unit
    frame();
    const auto p = rtest::grab(*painter);
    // The camera is centred on the sprite, which is now 20 pixels wide. Its edges lie 10 pixels
    // from the centre, so column 108 is inside and column 112 outside.
    EXPECT_TRUE(near(p.at(100, 50), Color::red()));
    EXPECT_TRUE(near(p.at(108, 42), Color::red()));   // 0.4 units from the centre
    EXPECT_TRUE(near(p.at(112, 50), kBackground));    // 0.6 units
}

TEST_F(WorldRendering, SortingLayerBeatsCreationOrder) {
    sprite("Hero", Color::green(), {0, 0}, "Character");
    // This sprite is created later and has order 100, yet must stay below: the layer is compared
    // first, and order counts only between sprites of one layer.
    sprite("Floor", Color::blue(), {0, 0}, "Background", 100);
    frame();
    EXPECT_TRUE(near(at({0, 0}), Color::green()));
}

TEST_F(WorldRendering, OrderInLayerThenDepthThenEnableOrder) {
    // Same layer: the higher order in layer wins.
    sprite("Low", Color::red(), {-5, 0}, "Object", 1);
    sprite("High", Color::green(), {-5, 0}, "Object", 2);
    // Same order: the lower object (smaller z = y * 0.0001) is in front.
    auto* back = sprite("Back", Color::red(), {0, 0.5f}, "Character");
    back->transform().setZ(0.5f * 0.0001f);
    auto* front = sprite("Front", Color::green(), {0, 0}, "Character");
    front->transform().setZ(0.0f);
    // Everything equal: the one enabled last is on top.
    sprite("First", Color::red(), {5, 0}, "Skill");
    sprite("Second", Color::green(), {5, 0}, "Skill");
    frame();
    EXPECT_TRUE(near(at({-5, 0}), Color::green()));
    // Back covers y from 0 to 1 and Front from -0.5 to 0.5. At 0.3 they overlap, so this point
    // shows which one is in front, while 0.8 belongs to Back alone.
    EXPECT_TRUE(near(at({0, 0.3f}), Color::green()));
    EXPECT_TRUE(near(at({0, 0.8f}), Color::red()));  // the part of Back above Front
    EXPECT_TRUE(near(at({5, 0}), Color::green()));
}

TEST_F(WorldRendering, UnknownSortingLayerDrawsOnDefault) {
    auto* r = sprite("Odd", Color::red(), {0, 0}, "NoSuchLayer");
    EXPECT_EQ(r->sortingLayerIndex(), 0);
    // Background sorts above Default, so green on top shows that the unknown name fell back to the
    // lower layer instead of hiding or raising the sprite.
    sprite("Bg", Color::green(), {0, 0}, "Background");
    frame();
    EXPECT_TRUE(near(at({0, 0}), Color::green()));
}

TEST_F(WorldRendering, SortingGroupSortsItsChildrenAsOne) {
    // The group sits on "Background", so even its "UI" child is under a "Character" sprite.
    auto* group = scene.createObject("Decor");
    group->addComponent<rt::SortingGroup>()->setSortingLayerName("Background");
    auto* child = scene.createObject("Part", group);
    child->addComponent<rt::SpriteRenderer>(solidSprite(Color::red()))->setSortingLayerName("UI");
    sprite("Hero", Color::green(), {0, 0}, "Character");
    frame();
    EXPECT_TRUE(near(at({0, 0}), Color::green()));
}

TEST_F(WorldRendering, FlashMaterialsChangeTheDrawnColour) {
    // Dark grey leaves each channel room to rise, so a flash shows up as a clear gain over 0.3.
    // The checks use bounds and channel differences, not exact shades.
    const Color grey{0.3f, 0.3f, 0.3f, 1};
    sprite("Plain", grey, {-6, 0});
    sprite("Hit", grey, {-2, 0})->setMaterial("HitMat");
    sprite("PlayerHit", grey, {2, 0})->setMaterial("Materials/PlayerHitMat");
    sprite("Frozen", grey, {6, 0})->setMaterial("Materials/FrozenMat");
    frame();
    EXPECT_TRUE(near(at({-6, 0}), grey));
    const Color hit = at({-2, 0}), playerHit = at({2, 0}), frozen = at({6, 0});
    EXPECT_GT(hit.r, 0.75f);
    EXPECT_GT(hit.g, 0.75f);
    EXPECT_GT(playerHit.r, 0.6f);
    EXPECT_GT(playerHit.r, playerHit.g + 0.2f);
    EXPECT_GT(frozen.b, frozen.r + 0.1f);
}

TEST_F(WorldRendering, ColourTintAlphaAndOwnMaterialCopies) {
    auto* a = sprite("A", Color::white(), {-4, 0});
    a->color = {1, 0, 0, 0.5f};
    auto* b = sprite("B", Color::white(), {4, 0});
    b->setMaterial("Materials/StatuePurpleAura_Mat");
    // Asking for the material gives this renderer its own copy. The next sprite takes the same
    // material afterwards and must still be purple, which would fail if the shared one had been
    // changed.
    b->material().setFloat("_AuraOpacity", 0.0f);  // this renderer only
    auto* c = sprite("C", Color::white(), {0, 3});
    c->setMaterial("Materials/StatuePurpleAura_Mat");
    frame();
    // Half-transparent red over the background (0.1, 0.1, 0.3) gives about (0.55, 0.05, 0.15).
    EXPECT_TRUE(near(at({-4, 0}), Color::lerp(kBackground, Color::red(), 0.5f)));
    EXPECT_TRUE(near(at({4, 0}), kBackground));
    const Color purple = at({0, 3});
    EXPECT_GT(purple.b, purple.g + 0.3f);
}

TEST_F(WorldRendering, FlipMirrorsAroundThePivot) {
    auto tex = rt::RuntimeTexture::create(2, 1);
    tex->setPixel(0, 0, Color::red());
    tex->setPixel(1, 0, Color::green());
    tex->setSmooth(false);
    auto* obj = scene.createObject("Flag");
    auto* r = obj->addComponent<rt::SpriteRenderer>(rt::Sprite::create(tex, {}, {0.5f, 0.5f}, 1.0f));
    // Two pixels at one pixel per unit make a 2 x 1 sprite, halved here. Each texture pixel is
    // then 0.5 units wide, so x = -0.25 and 0.25 hit their centres.
    r->transform().setLocalScale({0.5f, 0.5f});  // 1 x 0.5 units
    frame();
    EXPECT_TRUE(near(at({-0.25f, 0}), Color::red()));
    EXPECT_TRUE(near(at({0.25f, 0}), Color::green()));
    r->flipX = true;
    frame();
    EXPECT_TRUE(near(at({-0.25f, 0}), Color::green()));
    EXPECT_TRUE(near(at({0.25f, 0}), Color::red()));
}

TEST_F(WorldRendering, RuntimeTextureRowsCountFromTheBottomAndNeedApply) {
    auto tex = rt::RuntimeTexture::create(2, 2);
    tex->setSmooth(false);
    tex->fill(Color::blue());
    tex->setPixel(0, 0, Color::red());  // bottom-left
    tex->apply();
    auto* obj = scene.createObject("Map");
    obj->addComponent<rt::SpriteRenderer>(rt::Sprite::create(tex, {}, {0.5f, 0.5f}, 1.0f));  // 2 x 2 units
    frame();
    // Each texture pixel covers one whole unit, so points at plus and minus 0.5 hit the centres of
    // the four quarters.
    EXPECT_TRUE(near(at({-0.5f, -0.5f}), Color::red()));
    EXPECT_TRUE(near(at({-0.5f, 0.5f}), Color::blue()));
    EXPECT_EQ(tex->getPixels32()[0], rt::packRgba(Color::red()));  // bottom row first
    tex->setPixel(1, 1, Color::green());
    frame();
    EXPECT_TRUE(near(at({0.5f, 0.5f}), Color::blue()));  // not applied yet
    EXPECT_EQ(tex->getPixel(1, 1), Color::green());      // but readable at once
    tex->apply();
    frame();
    EXPECT_TRUE(near(at({0.5f, 0.5f}), Color::green()));
    // A 2 x 2 texture needs exactly four values, so three are refused.
    EXPECT_FALSE(tex->setPixels32(std::vector<std::uint32_t>(3, 0u)));  // wrong count
}

TEST_F(WorldRendering, TextureOverrideKeepsTheSpriteShape) {
    auto* r = sprite("Model", Color::red(), {0, 0});
    auto other = rt::RuntimeTexture::create(20, 20);
    other->fill(Color::green());
    r->setTextureOverride(other);
    frame();
    EXPECT_TRUE(near(at({0, 0}), Color::green()));
    // The override has 20 pixels a side, which at 10 pixels per unit would reach out to 1.0.
    // Background at 0.7 shows that the sprite's own edge at 0.5 still holds.
    EXPECT_TRUE(near(at({0.7f, 0}), kBackground));
    r->setTextureOverride(nullptr);
    frame();
    EXPECT_TRUE(near(at({0, 0}), Color::red()));
}

TEST_F(WorldRendering, OffScreenSpritesAreCulledAndLayerMasksApply) {
    sprite("Near", Color::red(), {0, 0});
    sprite("Far", Color::red(), {500, 0});
    auto* hidden = sprite("Hidden", Color::green(), {2, 0});
    hidden->gameObject().setLayer(8);
    // The mask has one bit per object layer; clearing bit 8 hides layer 8 from this camera.
    cam->cullingMask = ~(1u << 8);
    frame();
    // The masked sprite counts as neither drawn nor culled, though it is still among the three
    // registered renderers. Culled means that a sprite the mask lets through lies outside the
    // view.
    EXPECT_EQ(system->lastStats().drawn, 1);
    EXPECT_EQ(system->lastStats().culled, 1);
    EXPECT_TRUE(near(at({2, 0}), kBackground));
    EXPECT_TRUE(system->rendererCount() == 3u);
    auto* nearR = scene.find("Near")->getComponent<rt::SpriteRenderer>();
    auto* farR = scene.find("Far")->getComponent<rt::SpriteRenderer>();
    EXPECT_TRUE(nearR->isVisible());
    EXPECT_FALSE(farR->isVisible());
    // Disabled and inactive renderers are not drawn at all.
    nearR->setEnabled(false);
    scene.find("Far")->setActive(false);
    frame();
    EXPECT_TRUE(near(at({0, 0}), kBackground));
    // The one left is Hidden: a mask keeps a renderer from being drawn by that camera but does not
    // unregister it.
    EXPECT_EQ(system->rendererCount(), 1u);
}

TEST_F(WorldRendering, OffScreenCameraDrawsOneLayerIntoATransparentTarget) {
    auto* shown = sprite("Preview", Color::red(), {50, 50});
    shown->gameObject().setLayer(31);
    cam->cullingMask = ~(1u << 31);
    auto* pcObj = scene.createObject("PreviewCamera");
    pcObj->transform().setPosition({50, 50});
    auto* pc = pcObj->addComponent<rt::Camera2D>();
    pc->setOrthographicSize(1);
    pc->cullingMask = 1u << 31;
    pc->backgroundColor = Color::clear();
    pc->targetTexture = rt::RenderTexture::create(768, 768);
    sprite("World", Color::green(), {50, 50});  // default layer: not in the preview
    frame();
    // This local hides the fixture's px() inside the test; at() still uses the function. The view
    // is 2 x 2 units on 768 pixels, so the sprite covers columns 192 to 576: pixel (384, 384) is
    // inside it and (5, 5) is empty.
    auto px = pc->targetTexture->readPixels(*painter);
    ASSERT_EQ(px.size(), 768u * 768u);
    EXPECT_TRUE(near(rt::unpackRgba(px[384 * 768 + 384]), Color::red()));
    EXPECT_EQ(rt::unpackRgba(px[5 * 768 + 5]).a, 0.0f);
    EXPECT_NE(pc->targetTexture->texture(), nullptr);  // what the UI shows
    // The main camera did not draw layer 31 (nor the far-away green).
    EXPECT_TRUE(near(at({0, 0}), kBackground));
}

TEST_F(WorldRendering, LightsDarkenAndPointLightsBrighten) {
    sprite("Wall", Color::white(), {-5, 0});
    sprite("Torchlit", Color::white(), {5, 0});
    auto* g = scene.createObject("GlobalLight")->addComponent<rt::Light2D>(rt::Light2D::Type::Global);
    // The global light scales the whole world, so a white wall turns into 0.4 grey.
    g->intensity = 0.4f;
    auto* torchObj = scene.createObject("Torch");
    torchObj->transform().setPosition({5, 0});
    auto* torch = torchObj->addComponent<rt::Light2D>();
    torch->color = {1, 0.6f, 0.2f, 1};
    // The wall at x = -5 is 10 units from the torch, far beyond this radius, so it must show the
    // global light alone.
    torch->pointOuterRadius = 3;
    frame();
    EXPECT_TRUE(near(at({-5, 0}), {0.4f, 0.4f, 0.4f, 1}));
    const Color lit = at({5, 0});
    EXPECT_GT(lit.r, 0.85f);
    // The torch is warm, with red at 1 and blue at 0.2, so red has to lead where it shines.
    EXPECT_GT(lit.r, lit.b + 0.2f);
    // Switched off, the torch adds nothing.
    torch->setEnabled(false);
    frame();
    EXPECT_TRUE(near(at({5, 0}), {0.4f, 0.4f, 0.4f, 1}));
    // With no lights at all the world is unlit (full colour).
    g->setEnabled(false);
    frame();
    // Having no lights means that lighting is skipped, not that the world goes black.
    EXPECT_TRUE(near(at({5, 0}), Color::white()));
}

TEST_F(WorldRendering, ParticlesEmittedFromCodeAreDrawnAndDie) {
    auto* obj = scene.createObject("Sparks");
    auto* ps = obj->addComponent<rt::ParticleSystem2D>();
    // Set before the first frame, so the system never starts by itself. Particles emitted by hand
    // still live and move, which is why it is alive without emitting.
    ps->playOnAwake = false;
    ps->sprite = solidSprite(Color::white());
    ps->emit({.position = Vec2{3, 1}, .velocity = Vec2{0, 0}, .size = 1.0f, .lifetime = 0.5f, .color = Color::red()});
    EXPECT_TRUE(ps->isAlive());
    EXPECT_FALSE(ps->isEmitting());
    frame();
    EXPECT_EQ(ps->particleCount(), 1);
    EXPECT_TRUE(near(at({3, 1}), Color::red()));
    // With the frame above this makes 41 frames, about 0.68 s, which is past the 0.5 s lifetime.
    runner.frames(40, 1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_TRUE(near(at({3, 1}), kBackground));
}

TEST_F(WorldRendering, ParticleSystemPlaysStopsAndClearsWithChildren) {
    auto* obj = scene.createObject("Fx");
    auto* ps = obj->addComponent<rt::ParticleSystem2D>();
    ps->rateOverTime = 100;
    auto* childPs = scene.createObject("Sub", obj)->addComponent<rt::ParticleSystem2D>();
    childPs->playOnAwake = false;
    childPs->rateOverTime = 100;
    frame();
    EXPECT_TRUE(ps->isPlaying());
    // Starting on awake concerns each system alone: the parent began by itself and did not pull
    // the child along, unlike the play() call below.
    EXPECT_FALSE(childPs->isPlaying());
    ps->play();  // with children
    runner.frames(10, 1.0f / 60);
    // 100 particles per second over 10 frames make about 16, so more than 5 leaves a wide margin.
    EXPECT_GT(ps->particleCount(), 5);
    EXPECT_GT(childPs->particleCount(), 5);
    // With the rate at 0 no new particles come, so the count can only stay or fall.
    ps->rateMultiplier = 0;
    const int before = ps->particleCount();
    runner.frames(2, 1.0f / 60);
    EXPECT_LE(ps->particleCount(), before);
    ps->stop();
    EXPECT_FALSE(childPs->isEmitting());
    EXPECT_TRUE(ps->isAlive());  // particles still flying
    ps->clear();
    EXPECT_EQ(childPs->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
    ps->play(false);
    ps->stop(true, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(WorldRendering, ParticleCollisionsReachTheHook) {
    auto* wall = scene.createObject("Wall");
    // The probe is shared by all particle systems and captures this test's wall, so it has to be
    // removed at the end, before the scene and the wall are gone.
    rt::ParticleSystem2D::setCollisionProbe(
        [wall](const rt::ParticleSystem2D&, Vec2 from, Vec2 to, float) -> std::optional<rt::ParticleHit> {
            // Reports a hit for the step that crosses x = 1. The test is strict on one side only,
            // so a particle landing exactly on 1 hits once and is not counted again on its next
            // step.
            if (from.x < 1 && to.x >= 1) return rt::ParticleHit{wall, {1, to.y}, {-1, 0}};
            return std::nullopt;
        });
    auto* ps = scene.createObject("Shots")->addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = false;
    ps->collisionEnabled = true;
    int reports = 0;
    std::size_t contacts = 0;
    ps->onParticleCollision = [&](rt::GameObject& other, const std::vector<rt::ParticleCollisionEvent>& ev) {
        EXPECT_EQ(&other, wall);
        ++reports;
        contacts += ev.size();
    };
    ps->emit({.position = Vec2{0, 0}, .velocity = Vec2{10, 0}, .lifetime = 2.0f}, 3);
    runner.frames(10, 1.0f / 60);
    // At 10 units per second a particle moves 1/6 unit per frame and crosses x = 1 after about six
    // frames. The three start together and so hit in the same frame, which gives one report
    // holding three contacts.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(contacts, 3u);
    EXPECT_EQ(ps->particleCount(), 0);  // they die on impact
    rt::ParticleSystem2D::setCollisionProbe(nullptr);
}

TEST_F(WorldRendering, LinesTrailsAndMeshesDraw) {
    auto* line = scene.createObject("Beam")->addComponent<rt::LineRenderer>();
    line->setPositions({{-8, 3}, {8, 3}});
    line->setWidth(1, 1);
    line->setColors(Color::yellow(), Color::yellow());
    auto* meshObj = scene.createObject("Aura");
    meshObj->transform().setPosition({-5, -2});
    auto* mr = meshObj->addComponent<rt::MeshRenderer2D>();
    mr->mesh = rt::Mesh::quad({2, 2}, {0.5f, 0.5f}, {0, 0, 1, 1}, Color::green());
    frame();
    EXPECT_TRUE(near(at({0, 3}), Color::yellow()));
    // A beam of width 1 at y = 3 covers 2.5 to 3.5, so y = 4 is clear of it.
    EXPECT_TRUE(near(at({0, 4}), kBackground));
    EXPECT_TRUE(near(at({-5, -2}), Color::green()));
    // The quad is 2 units wide and centred on x = -5, so it ends at -4.
    EXPECT_TRUE(near(at({-3.5f, -2}), kBackground));

    auto* mover = scene.createObject("Streak");
    auto* trail = mover->addComponent<rt::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    trail->setWidth(0.8f, 0.8f);
    trail->setColors(Color::red(), Color::red());
    for (int i = 0; i < 10; ++i) {
        // Each step of 0.4 exceeds the minimum distance of 0.1, so each frame can add a point. The
        // ten frames take about 0.17 s, less than the trail time of 0.5, so no point ages out yet.
        mover->transform().setPosition({2.0f + 0.4f * i, -3});
        frame();
    }
    EXPECT_GE(trail->positionCount(), 9);
    EXPECT_TRUE(near(at({4, -3}), Color::red()));
    trail->emitting = false;
    runner.frames(60, 1.0f / 60);
    EXPECT_EQ(trail->positionCount(), 0);  // every point aged out
    trail->emitting = true;
    // Emission must be on again for a frame so that there can be a point for clear() to remove at
    // once, without waiting for it to age.
    frame();
    trail->clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(WorldRendering, ArtSpritesDrawTheirPicture) {
    // The rule ties the path "Player" to its picture family while this object lives, so it has to
    // exist before the renderer asks for that path and until the frame is drawn.
    rt::test::ScopedArtRules rules({{.family = rt::ArtFamily::Player, .paths = {"Player"}}});
    auto* obj = scene.createObject("Player");
    obj->addComponent<rt::SpriteRenderer>("Player");
    frame();
    // The middle of the player picture is drawn (not the background).
    EXPECT_FALSE(near(at({0, 0}), kBackground, 0.02f));
    EXPECT_TRUE(near(at({3, 3}), kBackground));
}

TEST_F(WorldRendering, RenderersEnabledBeforeTheSystemExistAreFound) {
    rt::Scene other;
    rt::Runner otherRunner(other);
    auto* c = other.createObject("Cam")->addComponent<rt::Camera2D>();
    c->backgroundColor = kBackground;
    // The camera and this renderer are enabled while the scene has no render system yet; the
    // system has to pick them up when it is added.
    other.createObject("Thing")->addComponent<rt::SpriteRenderer>(solidSprite(Color::red()));
    auto offscreen = rt::SdlPainter::createHeadless(200, 100);
    other.addSystem<rt::RenderSystem>(offscreen.get());
    otherRunner.frame(1.0f / 60);
    EXPECT_TRUE(near(rtest::grab(*offscreen).at(100, 50), Color::red()));
}

TEST_F(WorldRendering, NoCameraClearsTheScreenBlack) {
    cam->setEnabled(false);
    // Painting the surface white first makes sure that black comes from the frame itself and not
    // from an untouched surface.
    painter->clear(Color::white());
    frame();
    EXPECT_TRUE(near(rtest::grab(*painter).at(10, 10), Color::black()));
}

TEST_F(WorldRendering, ReducedRenderScaleStillFillsTheScreen) {
    sprite("Red", Color::red(), {0, 0});
    rt::Display::main().setRenderScale(0.5f);
    frame();
    EXPECT_TRUE(near(at({0, 0}), Color::red()));
    EXPECT_TRUE(near(at({-8, 4}), kBackground));
    // At half scale the world is drawn with fewer pixels and stretched back. Points near opposite
    // corners, pixels (20, 10) and (180, 90), show that the picture covers the full 200 x 100 and
    // not just a part of it.
    EXPECT_TRUE(near(at({8, -4}), kBackground));
    rt::Display::main().setRenderScale(1.0f);
}

}  // namespace
