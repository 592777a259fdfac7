// The brazier's front lip: the mesh cut below the rim's polyline, with the texture positions of
// a sprite inside a larger texture, and the child that draws it in the sprite's place.
#include <gtest/gtest.h>

#include <memory>

#include "demonrealm/demon_realm_brazier_rim.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/render/runtime_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {
namespace {

// A bowl of 872 x 760 pixels at (50, 40) of a 1000 x 900 texture, its pivot at the foot.
rt::Sprite Bowl() {
    auto texture = rt::RuntimeTexture::create(1000, 900, "Bowls");
    return rt::Sprite::create(texture, {50, 40, 872, 760}, {0.5f, 0.0f}, 872.0f, {}, "Bowl");
}

TEST(DemonRealmBrazierLip, CutsTheSpriteBelowThePolylineWithItsTexturePositions) {
    const auto mesh = DemonRealmBrazierRim::BuildLipMesh(Bowl());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "Bowl_FrontLip");
    ASSERT_EQ(mesh->vertices.size(), 18u);
    ASSERT_EQ(mesh->uv.size(), 18u);
    ASSERT_EQ(mesh->colors.size(), 18u);
    EXPECT_TRUE(mesh->valid());
    // The first point (0, 520): on the line and on the lower edge, both at the sprite's left.
    EXPECT_NEAR(mesh->vertices[0].x, -0.5f, 1e-5f);
    EXPECT_NEAR(mesh->vertices[0].y, 240.0f / 872.0f, 1e-5f);
    EXPECT_NEAR(mesh->vertices[1].x, -0.5f, 1e-5f);
    EXPECT_NEAR(mesh->vertices[1].y, 0.0f, 1e-5f);
    EXPECT_NEAR(mesh->uv[0].x, 0.05f, 1e-5f);
    EXPECT_NEAR(mesh->uv[0].y, 280.0f / 900.0f, 1e-5f);
    EXPECT_NEAR(mesh->uv[1].y, 40.0f / 900.0f, 1e-5f);
    // The notch (397, 595) in the middle and the last point (872, 480) at the right edge.
    EXPECT_NEAR(mesh->vertices[8].x, (397.0f - 436.0f) / 872.0f, 1e-5f);
    EXPECT_NEAR(mesh->vertices[8].y, 165.0f / 872.0f, 1e-5f);
    EXPECT_NEAR(mesh->vertices[16].x, 0.5f, 1e-5f);
    EXPECT_NEAR(mesh->uv[16].x, 922.0f / 1000.0f, 1e-5f);
    for (const rt::Color& c : mesh->colors) EXPECT_EQ(c, rt::Color::white());
    // Two triangles per segment.
    ASSERT_EQ(mesh->triangles.size(), 48u);
    const std::vector<int> first(mesh->triangles.begin(), mesh->triangles.begin() + 6);
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 1, 3, 2}));
    const std::vector<int> last(mesh->triangles.end() - 6, mesh->triangles.end());
    EXPECT_EQ(last, (std::vector<int>{14, 15, 16, 15, 17, 16}));
}

TEST(DemonRealmBrazierLip, NoSpriteNoLip) { EXPECT_EQ(DemonRealmBrazierRim::BuildLipMesh(rt::Sprite{}), nullptr); }

class DemonRealmBrazier : public ::testing::Test {
protected:
    void TearDown() override { scene.shutdown(); }
    rt::Scene scene;
    rt::Runner runner{scene};
};

TEST_F(DemonRealmBrazier, TheLipDrawsInTheSpritesPlaceWithItsLayerAndOrder) {
    rt::GameObject* bowl = scene.createObject("Brazier");
    auto* sprite = bowl->addComponent<rt::SpriteRenderer>();
    sprite->setSprite(Bowl());
    sprite->setSortingLayerName("Character");
    sprite->setSortingOrder(2);
    auto* rim = bowl->addComponent<DemonRealmBrazierRim>();

    rt::GameObject* lip = bowl->find("FrontLip");
    ASSERT_NE(lip, nullptr);
    auto* drawn = lip->getComponent<rt::MeshRenderer2D>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->mesh, rim->Foreground());
    EXPECT_EQ(drawn->texture, sprite->sprite().texture);
    EXPECT_EQ(drawn->sortingLayerName(), "Character");
    EXPECT_EQ(drawn->sortingOrder(), 2);
    EXPECT_FALSE(sprite->enabled()) << "only the part below the lip is drawn";

    const std::weak_ptr<rt::Mesh> mesh = rim->Foreground();
    scene.destroy(rim);
    runner.frame(1.0f / 60);
    EXPECT_TRUE(mesh.expired()) << "the mesh goes with the component";
}

TEST_F(DemonRealmBrazier, ASpriteRendererWithoutASpriteGetsNoLip) {
    rt::GameObject* bowl = scene.createObject("Brazier");
    auto* sprite = bowl->addComponent<rt::SpriteRenderer>();
    bowl->addComponent<DemonRealmBrazierRim>();
    EXPECT_EQ(bowl->find("FrontLip"), nullptr);
    EXPECT_TRUE(sprite->enabled());
}

}  // namespace
}  // namespace game
