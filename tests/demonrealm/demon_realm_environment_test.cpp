// The demon realm's decorations: their arrangement from the room size, what blocks and what lies
// flat, one set per populate and the root that follows the floor's object tree.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "demonrealm/demon_realm_environment.h"
#include "demonrealm/demon_realm_environment_owner.h"
#include "effects/pos_z_order_one_time.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/renderer.h"
#include "platform/render/runtime_texture.h"
#include "platform/render/sprite_renderer.h"
#include "support/case_name.h"

namespace game {
namespace {

using Piece = DemonRealmEnvironment::Piece;

struct ArrangementCase {
    const char* name;
    rt::Vec2i tileSize;
    // The place in the arrangement, whose order is fixed: the throne is 0, the banners follow, and
    // the light towers come last.
    std::size_t index;
    Piece piece;
    rt::Vec2 position;
};
void PrintTo(const ArrangementCase& c, std::ostream* os) { *os << c.name; }

class DemonRealmArrangement : public ::testing::TestWithParam<ArrangementCase> {};

// Positions are compared with a small tolerance because they are computed in floats from the room
// size.
TEST_P(DemonRealmArrangement, StandsWhereTheRoomSizePutsIt) {
    const ArrangementCase& c = GetParam();
    const auto all = DemonRealmEnvironment::Arrangement(c.tileSize);
    const DemonRealmEnvironment::Placement& p = all[c.index];
    EXPECT_EQ(p.piece, c.piece);
    EXPECT_NEAR(p.position.x, c.position.x, 1e-4f);
    EXPECT_NEAR(p.position.y, c.position.y, 1e-4f);
}

// The default inner size 28 x 24 gives a room of 36 x 30: W 34, H 28, CX 17.
constexpr rt::Vec2i kDefaultRoom{36, 30};
INSTANTIATE_TEST_SUITE_P(
    Table, DemonRealmArrangement,
    ::testing::Values(ArrangementCase{"the throne", kDefaultRoom, 0, Piece::Throne, {17.0f, 20.4f}},
                      ArrangementCase{"the left banner", kDefaultRoom, 1, Piece::Banner, {10.7f, 22.6f}},
                      ArrangementCase{"the mirrored remains", kDefaultRoom, 4, Piece::Remains, {28.3f, 17.08f}},
                      ArrangementCase{"the lower left light tower", kDefaultRoom, 11, Piece::LightTower, {12.2f, 3.2f}},
                      ArrangementCase{"the lower right light tower", kDefaultRoom, 12, Piece::LightTower, {21.8f, 3.2f}},
                      ArrangementCase{"the throne of a smaller room", {20, 16}, 0, Piece::Throne, {9.0f, 6.4f}},
                      ArrangementCase{"a side tower of a smaller room", {20, 16}, 10, Piece::LightTower,
                                      {13.8f, 6.44f}}),
    test_support::CaseName{});

TEST(DemonRealmArrangementCounts, OneThroneTwoBannersFourRemainsSixTowers) {
    // Indexed by the enum's value, so it relies on Piece running from 0 to 3 as throne, banner,
    // remains, light tower. A new kind of piece needs a larger array.
    int counts[4] = {};
    int mirrored = 0;
    for (const auto& p : DemonRealmEnvironment::Arrangement(kDefaultRoom)) {
        ++counts[static_cast<int>(p.piece)];
        if (p.flip) ++mirrored;
        // A footprint of zero in both directions is how the arrangement marks a piece that blocks
        // nothing.
        const bool flat = p.footprint.x == 0.0f && p.footprint.y == 0.0f;
        EXPECT_EQ(flat, p.piece == Piece::Remains) << "only the remains lie flat";
    }
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[2], 4);
    EXPECT_EQ(counts[3], 6);
    EXPECT_EQ(mirrored, 1);
}

// Decoration templates with a sprite 100 pixels wide at 100 pixels per unit (one unit) and a
// collider of their own that the remains must lose.
class DemonRealmPopulate : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Scene::setCurrent(&scene);
        for (const char* name : {"Throne", "Banner", "Remains", "LightTower"}) {
            const std::string path = std::string("Tests/DemonRealm/") + name;
            // The templates are registered under test paths, so the tests need no game assets. The
            // lambda captures nothing and can be run for each piece placed.
            rt::Scene::registerTemplate(path, [](rt::GameObject& root) {
                auto tex = rt::RuntimeTexture::create(100, 200, "Decoration");
                root.addComponent<rt::SpriteRenderer>()->setSprite(rt::Sprite::create(tex));
                // Given to all four templates alike, so that the missing collider on the remains
                // later proves that Populate removed it.
                root.addComponent<rt::BoxCollider2D>();
            });
        }
        environment.throne = "Tests/DemonRealm/Throne";
        environment.banner = "Tests/DemonRealm/Banner";
        environment.remains = "Tests/DemonRealm/Remains";
        environment.lightTower = "Tests/DemonRealm/LightTower";
        // Sits below a parent, as a floor's tree does, which makes it visible if the decorations
        // were hung under it instead of at the top of the scene.
        objects = scene.createObject("Objects", scene.createObject("Map"));
    }
    void TearDown() override { scene.shutdown(); }

    // Leaves out roots already queued for destruction, because these can still be listed in the
    // scene until the queue is worked off. Without that check a replaced set would be counted
    // along with the new one.
    std::vector<rt::GameObject*> Roots() const {
        std::vector<rt::GameObject*> out;
        for (rt::GameObject* g : scene.roots())
            if (g->name() == "DemonRealmEnvironment" && !g->destroyQueued()) out.push_back(g);
        return out;
    }

    rt::Scene scene;
    DemonRealmEnvironment environment;
    rt::GameObject* objects = nullptr;
};

// Populates three times and keeps the middle root, which must have given way to the third. One set
// with the full number of children shows that nothing piles up.
TEST_F(DemonRealmPopulate, ThrowsOutTheEarlierSetEachTime) {
    environment.Populate(*objects, kDefaultRoom);
    rt::GameObject* root = environment.Populate(*objects, kDefaultRoom);
    environment.Populate(*objects, kDefaultRoom);
    ASSERT_EQ(Roots().size(), 1u);
    EXPECT_NE(Roots().front(), root);
    EXPECT_EQ(Roots().front()->children().size(), DemonRealmEnvironment::kPlacementCount);
    EXPECT_EQ(Roots().front()->parent(), nullptr) << "the root stands at the top of the scene";
}

TEST_F(DemonRealmPopulate, RemainsLieFlatAndTheRestBlocksWithItsFootprint) {
    rt::GameObject* root = environment.Populate(*objects, kDefaultRoom);
    ASSERT_NE(root, nullptr);
    const auto& placed = root->children();
    ASSERT_EQ(placed.size(), DemonRealmEnvironment::kPlacementCount);
    const auto arrangement = DemonRealmEnvironment::Arrangement(kDefaultRoom);
    // Child i is matched with placement i. This holds only while every template exists, since a
    // piece without one is left out and moves the later ones forward.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        rt::GameObject* g = placed[i];
        const auto& p = arrangement[i];
        SCOPED_TRACE(g->name() + " " + std::to_string(i));
        auto* sprite = g->getComponent<rt::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        // The sprite is 100 pixels / 100 per unit = 1 unit wide, so the drawn width is the scale
        // itself and has to equal the placement's width.
        EXPECT_NEAR(sprite->bounds().width, p.width, 1e-3f) << "scaled to its width";
        EXPECT_EQ(sprite->flipX, p.flip);
        EXPECT_NEAR(g->transform().position().x, p.position.x, 1e-4f);
        if (p.piece == Piece::Remains) {
            EXPECT_EQ(g->name(), "Remains");
            EXPECT_EQ(sprite->sortingLayerName(), "Object");
            EXPECT_EQ(sprite->sortingOrder(), 1);
            // The template brought a box collider, so an empty list means it was taken off.
            EXPECT_TRUE(g->getComponents<rt::Collider2D>().empty()) << "no collider";
        } else {
            EXPECT_EQ(sprite->sortingLayerName(), "Character");
            auto* group = g->getComponent<rt::SortingGroup>();
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->sortingLayerName(), "Character");
            auto* box = g->getComponent<rt::BoxCollider2D>();
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isTrigger());
            const float scale = g->transform().lossyScale().y;
            // The collider's size and offset are in local units and the piece is scaled, so they
            // are multiplied by the world scale before being compared with the footprint, which is
            // in world units.
            EXPECT_NEAR(box->size().x * g->transform().lossyScale().x, p.footprint.x, 1e-4f);
            EXPECT_NEAR(box->size().y * scale, p.footprint.y, 1e-4f);
            EXPECT_NEAR(box->offset().y * scale, p.footprintCenterY, 1e-4f);
            EXPECT_NE(g->getComponent<PosZOrderOneTime>(), nullptr);
        }
    }
}

// The root is no child of the object tree, so the scene's hierarchy does not pass the active state
// on. The test reads activeSelf to see that the root itself is switched.
TEST_F(DemonRealmPopulate, TheDecorationsFollowTheFloorsObjectTree) {
    rt::GameObject* root = environment.Populate(*objects, kDefaultRoom);
    ASSERT_TRUE(root->activeSelf());
    objects->setActive(false);
    EXPECT_FALSE(root->activeSelf());
    objects->setActive(true);
    EXPECT_TRUE(root->activeSelf());
    // The root goes together with the tree, so it must not be used after this line; Roots looks
    // the scene over afresh.
    scene.destroyImmediate(objects);
    EXPECT_TRUE(Roots().empty());
}

// Both banners share the one path, so 13 - 2 = 11 pieces remain, and the missing template must not
// stop the pieces that come after them.
TEST_F(DemonRealmPopulate, AMissingTemplatePlacesNothingAndBreaksNothing) {
    environment.banner = "Tests/DemonRealm/NoSuchBanner";
    rt::GameObject* root = environment.Populate(*objects, kDefaultRoom);
    EXPECT_EQ(root->children().size(), DemonRealmEnvironment::kPlacementCount - 2);
}

}  // namespace
}  // namespace game
