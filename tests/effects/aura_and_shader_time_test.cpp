// Auras: the quad of a sprite (its vertices and coordinates, the frame's rectangle and texture
// handed on per frame of an animation, rebuilt only on a change, flips and sorting copied, gone
// with its owner), the interface image's expanded mesh, and the unscaled time that runs on at
// time scale 0.
#include <gtest/gtest.h>

#include <memory>

#include "effects/aura_mesh_expander.h"
#include "effects/aura_sprite_controller.h"
#include "effects/shader_time.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/property_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_builder.h"

namespace game {
namespace {

using rt::Vec2;
// Checks aura geometry against numbers worked out by hand from small textures and simple
// rectangles. The fixture puts a sprite renderer and its aura controller on one object and runs a
// frame; tests then change the sprite, step the runner and read the quad's mesh, property block
// and transform. The interface tests run the expander on a vertex helper, with no frames. The last
// two cover the global shader time and the mapping that ties mesh coordinates to a sprite's
// rectangle.
constexpr float kShaderTimeFrame = 1.0f / 60.0f;

class AuraTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
        sheet = rt::RuntimeTexture::create(64, 32, "Sheet");
        other = rt::RuntimeTexture::create(16, 16, "Other");
        scene.beginBatch();
        obj = scene.createObject("Statue");
        sr = obj->addComponent<rt::SpriteRenderer>(Frame(sheet, {0, 0, 32, 32}));
        sr->setSortingOrder(5);
        aura = obj->addComponent<AuraSpriteController>();
        scene.endBatch();
        // The tests expect a finished quad, so one frame runs before they start.
        runner.frame(kShaderTimeFrame);
    }
    void TearDown() override { rt::Scene::setCurrent(nullptr); }

    // At 32 pixels per unit with a central pivot, a 32 x 32 frame becomes 1 x 1 unit around the
    // origin, which keeps the expected corners symmetrical.
    static rt::Sprite Frame(const std::shared_ptr<rt::RuntimeTexture>& tex, rt::Rect rect) {
        return rt::Sprite::create(tex, rect, {0.5f, 0.5f}, 32.0f);
    }
    // Reads the rectangle as minimum x, minimum y, maximum x, maximum y. A property that was never
    // set gives -1 in each place, which no real rectangle matches, so the comparison fails
    // cleanly.
    rt::PropertyVector UvRect() const {
        const rt::PropertyVector* v = aura->AuraRenderer()->propertyBlock().vector(rt::PropertyMeshRenderer2D::kSpriteUVRect);
        return v ? *v : rt::PropertyVector{-1, -1, -1, -1};
    }
    rt::RuntimeTexture* MainTex() const {
        const auto* t = aura->AuraRenderer()->propertyBlock().texture(rt::PropertyMeshRenderer2D::kMainTex);
        return t ? t->get() : nullptr;
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    std::shared_ptr<rt::RuntimeTexture> sheet, other;
    rt::GameObject* obj = nullptr;
    rt::SpriteRenderer* sr = nullptr;
    AuraSpriteController* aura = nullptr;
};

TEST_F(AuraTest, TheQuadIsTheSpriteTimesTheScaleWithTheSpriteAreaInTheMiddleOfItsCoordinates) {
    rt::GameObject* quad = obj->find(AuraSpriteController::kAuraName);
    ASSERT_NE(quad, nullptr);
    const rt::Mesh& m = *aura->AuraRenderer()->mesh;
    EXPECT_EQ(m.name, AuraSpriteController::kMeshName);
    ASSERT_EQ(m.vertices.size(), 4u);
    // A 1 x 1 unit sprite around its centre, scale 1.8.
    const Vec2 corners[4] = {{-0.9f, -0.9f}, {0.9f, -0.9f}, {0.9f, 0.9f}, {-0.9f, 0.9f}};
    // The scale of 1.8 adds 0.8 to the width, 0.4 on each side, so coordinates run from -0.4 to
    // 1.4 and 0 to 1 stays exactly on the sprite.
    const Vec2 uvs[4] = {{-0.4f, -0.4f}, {1.4f, -0.4f}, {1.4f, 1.4f}, {-0.4f, 1.4f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.vertices[i].x, corners[i].x, 1e-5f) << i;
        EXPECT_NEAR(m.vertices[i].y, corners[i].y, 1e-5f) << i;
        EXPECT_NEAR(m.uv[i].x, uvs[i].x, 1e-5f) << i;
        EXPECT_NEAR(m.uv[i].y, uvs[i].y, 1e-5f) << i;
    }
    // The corners run anticlockwise from the lower left; both triangles are listed clockwise.
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 2, 1, 0, 3, 2}));
    // The frame covers 32 of the sheet's 64 pixels across and all 32 in height: 0.5 and 1.
    EXPECT_EQ(UvRect(), (rt::PropertyVector{0.0f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(MainTex(), sheet.get());
    EXPECT_EQ(aura->AuraRenderer()->sortingOrder(), 4) << "one behind the sprite";
    EXPECT_EQ(aura->AuraRenderer()->sharedMaterial()->blend, rt::BlendMode::Additive) << "no shaders: drawn additive";
}

TEST_F(AuraTest, EachNewFrameRebuildsTheQuadWithItsRectangleAndAnotherSheetPassesItsTexture) {
    // Later counts are taken relative to this one, so the test does not depend on how often the
    // set-up built the mesh.
    const int builds = aura->MeshBuilds();
    runner.frame(kShaderTimeFrame);
    EXPECT_EQ(aura->MeshBuilds(), builds) << "the same frame: nothing rebuilt";

    sr->setSprite(Frame(sheet, {32, 0, 32, 32}));
    runner.frame(kShaderTimeFrame);
    EXPECT_EQ(aura->MeshBuilds(), builds + 1);
    // Same sheet, other half: x runs from 32/64 to 64/64. The rectangle has to be passed on even
    // though the texture is unchanged.
    EXPECT_EQ(UvRect(), (rt::PropertyVector{0.5f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(MainTex(), sheet.get());

    sr->setSprite(Frame(other, {0, 8, 16, 8}));
    runner.frame(kShaderTimeFrame);
    EXPECT_EQ(aura->MeshBuilds(), builds + 2);
    EXPECT_EQ(MainTex(), other.get());
    // Pixels 8 to 16 of a sheet 16 high give y from 0.5 to 1.
    EXPECT_EQ(UvRect(), (rt::PropertyVector{0.0f, 0.5f, 1.0f, 1.0f}));
    // 8 pixels are 0.25 units; half of that, 0.125, times 1.8 is 0.225.
    EXPECT_NEAR(aura->AuraRenderer()->mesh->vertices[2].y, 0.25f * 0.9f, 1e-5f) << "a half-unit-high frame";

    sr->setSprite(rt::Sprite{});
    runner.frame(kShaderTimeFrame);
    EXPECT_EQ(aura->MeshBuilds(), builds + 2) << "no sprite: the quad stays as it was";
}

TEST_F(AuraTest, FlipsAndSortingAreCopiedEveryFrame) {
    rt::GameObject* quad = obj->find(AuraSpriteController::kAuraName);
    sr->flipX = true;
    sr->setSortingOrder(20);
    runner.frame(kShaderTimeFrame);
    // Flipping mirrors the quad's object through a negative scale.
    EXPECT_EQ(quad->transform().localScale(), (Vec2{-1.0f, 1.0f}));
    EXPECT_EQ(aura->AuraRenderer()->sortingOrder(), 19);
    // Clearing one flip while setting the other shows that a scale of -1 also goes back to 1.
    sr->flipX = false;
    sr->flipY = true;
    runner.frame(kShaderTimeFrame);
    EXPECT_EQ(quad->transform().localScale(), (Vec2{1.0f, -1.0f}));
}

TEST_F(AuraTest, TheQuadFollowsTheControllerOnOffAndIsDestroyedWithIt) {
    rt::GameObject* quad = obj->find(AuraSpriteController::kAuraName);
    aura->setEnabled(false);
    // No frame runs between the switch and the check, so the quad has to follow at once.
    EXPECT_FALSE(quad->activeSelf());
    aura->setEnabled(true);
    EXPECT_TRUE(quad->activeSelf());
    aura->SetAuraScale(1.0f);
    // The mesh is rebuilt inside the setter: at scale 1 the corner is back on the sprite's own
    // edge, 0.5.
    EXPECT_NEAR(aura->AuraRenderer()->mesh->vertices[2].x, 0.5f, 1e-5f);
    // Only the component is destroyed and its object lives on, so the quad must be removed by the
    // controller's own end. It is looked up again by name after the frame, because the old pointer
    // may no longer be used.
    scene.destroy(aura);
    runner.frame(kShaderTimeFrame);
    EXPECT_EQ(obj->find(AuraSpriteController::kAuraName), nullptr);
}

TEST(AuraMeshExpanderMesh, GrowsTwentyPercentAboutItsCentreWithThePictureInPlace) {
    rt::Scene scene;
    rt::GameObject* canvas = scene.createObject("Canvas");
    rt::GameObject* img = rt::ui::createObject(*canvas, "Icon");
    rt::ui::place(img, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 50.0f});
    auto* image = img->addComponent<rt::Image>();
    img->addComponent<AuraMeshExpander>();
    rt::VertexHelper vh;
    rt::buildGraphicMesh(*image, vh);
    ASSERT_EQ(vh.currentVertCount(), 4u);
    // Corners of a 100 x 50 rectangle about (0, 0) grow to 120 x 60; coordinates to -0.1..1.1.
    EXPECT_NEAR(vh.vertex(0).position.x, -60.0f, 1e-3f);
    EXPECT_NEAR(vh.vertex(0).position.y, -30.0f, 1e-3f);
    EXPECT_NEAR(vh.vertex(2).position.x, 60.0f, 1e-3f);
    EXPECT_NEAR(vh.vertex(2).position.y, 30.0f, 1e-3f);
    EXPECT_NEAR(vh.vertex(0).uv0[0], -0.1f, 1e-5f);
    EXPECT_NEAR(vh.vertex(2).uv0[1], 1.1f, 1e-5f);
    // The picture's corner (coordinate 0) still lies where the rectangle's corner was.
    const float atZero = vh.vertex(0).position.x + (0.0f - vh.vertex(0).uv0[0]) /
                                                      (vh.vertex(1).uv0[0] - vh.vertex(0).uv0[0]) *
                                                      (vh.vertex(1).position.x - vh.vertex(0).position.x);
    // Interpolates along the edge from vertex 0 to vertex 1: -60 + 0.1 / 1.2 * 120 = -50. The two
    // vertices must differ in their horizontal coordinate, or the division has no meaning.
    EXPECT_NEAR(atZero, -50.0f, 1e-3f);

    img->getComponent<AuraMeshExpander>()->setEnabled(false);
    // Fills the same helper again; the earlier growth must not carry over into the new mesh.
    rt::buildGraphicMesh(*image, vh);
    EXPECT_NEAR(vh.vertex(0).position.x, -50.0f, 1e-3f) << "switched off: the mesh as it is";
}

TEST(AuraMeshExpanderMesh, AnEmptyMeshStaysEmptyAndFreeComponentsAreCleared) {
    rt::Scene scene;
    rt::GameObject* o = scene.createObject("E");
    auto* e = o->addComponent<AuraMeshExpander>();
    rt::VertexHelper vh;
    // Called directly on a helper without vertices, where there is no centre to work out.
    e->ModifyMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0u);
    rt::UIVertex v;
    v.position = {4.0f, 2.0f};
    // Non-zero on purpose, so that the zeros checked below can only come from ModifyMesh.
    v.uv0[2] = 7.0f;
    v.uv0[3] = 9.0f;
    vh.addVert(v);
    e->SetExpandScale(2.0f);
    e->ModifyMesh(vh);
    // Any scale leaves it in place: 4 + (4 - 4) * 2 = 4.
    EXPECT_EQ(vh.vertex(0).position, (Vec2{4.0f, 2.0f})) << "one vertex is its own centre";
    EXPECT_EQ(vh.vertex(0).uv0[2], 0.0f);
    EXPECT_EQ(vh.vertex(0).uv0[3], 0.0f);
}

TEST(ShaderTime, UnscaledTimeAdvancesAtTimeScaleZero) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner{scene};
    scene.createObject("GameManager")->addComponent<GlobalShaderTime>();
    scene.createObject("Fx")->addComponent<ShaderTimeUpdater>();
    rt::Time::setTimeScale(0.0f);
    runner.frame(kShaderTimeFrame);
    // Taken after one frame, so only the difference counts and not the starting value. If nothing
    // were ever published, both reads would give -1 and the difference would be 0 instead of 0.5.
    const float first = rt::Material::getGlobalFloat(GlobalShaderTime::kUnscaledTime, -1.0f);
    for (int i = 0; i < 30; ++i) runner.frame(kShaderTimeFrame);
    const float later = rt::Material::getGlobalFloat(GlobalShaderTime::kUnscaledTime, -1.0f);
    EXPECT_NEAR(later - first, 30 * kShaderTimeFrame, 1e-3f);
    EXPECT_EQ(rt::Time::time(), 0.0f) << "game time stood still";
}

TEST(PropertyMeshMapping, TheMeshCoordinateRangeCoversTheSpriteRectangle) {
    const rt::PropertyVector r{0.5f, 0.0f, 1.0f, 0.5f};
    const Vec2 lo{-0.4f, -0.4f}, hi{1.4f, 1.4f};
    EXPECT_EQ(rt::PropertyMeshRenderer2D::mapToRect(lo, lo, hi, r), (Vec2{0.5f, 0.0f}));
    EXPECT_EQ(rt::PropertyMeshRenderer2D::mapToRect(hi, lo, hi, r), (Vec2{1.0f, 0.5f}));
    // The middle lies at (0.5 + 0.4) / 1.8 = 0.5 of the range, so x is 0.5 + 0.5 * 0.5 = 0.75 and
    // y is 0.5 * 0.5 = 0.25.
    const Vec2 mid = rt::PropertyMeshRenderer2D::mapToRect({0.5f, 0.5f}, lo, hi, r);
    EXPECT_NEAR(mid.x, 0.75f, 1e-6f);
    EXPECT_NEAR(mid.y, 0.25f, 1e-6f);
}

}  // namespace
}  // namespace game
