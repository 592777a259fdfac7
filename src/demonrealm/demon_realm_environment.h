// The look of the demon realm: the inner size of its single room, its ground and wall-top
// tiles, the tile map's material, the backdrop colour and the decorations (throne, banners,
// remains, light towers) that the floor builder dresses the room with.
//
// Populate places the decorations in a fixed arrangement measured from the room size. They hang
// under a root object of their own at the top of the scene, which a DemonRealmEnvironmentOwner
// under the floor's objects root shows, hides and destroys with that tree.
//
// The game installs its environment (demon_realm_assets.h) when the main scene is built; without
// one, Load finds none and world 9 is built as an ordinary other world.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/math.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class Material;
}

namespace game {

class DemonRealmEnvironment {
public:
    static constexpr const char* ResourcePath = "DemonRealm/Environment";

    // Inner size of the realm's single room, in tiles.
    rt::Vec2i interiorSize{};
    // Tile paths ("Tiles/...").
    std::string groundTile;
    std::string wallTopTile;
    std::shared_ptr<rt::Material> tileMaterial;
    rt::Color exteriorColor = rt::Color::black();
    // Decoration template paths.
    std::string throne;
    std::string banner;
    std::string remains;
    std::string lightTower;

    // Every tile, the material and every decoration is set.
    bool IsComplete() const {
        return !groundTile.empty() && !wallTopTile.empty() && tileMaterial && !throne.empty() && !banner.empty() &&
               !remains.empty() && !lightTower.empty();
    }

    // One decoration of the arrangement: which template, where (world units from the room's
    // inner origin), its width, its blocking footprint (zero: none, it lies flat under the
    // characters), the footprint's centre height and whether it is mirrored.
    enum class Piece { Throne, Banner, Remains, LightTower };
    struct Placement {
        Piece piece;
        rt::Vec2 position;
        float width;
        rt::Vec2 footprint;
        float footprintCenterY;
        bool flip;
    };
    static constexpr std::size_t kPlacementCount = 13;
    // The arrangement for a room of `tileSize` (inner size + (8, 6)).
    static std::array<Placement, kPlacementCount> Arrangement(rt::Vec2i tileSize);

    // Replaces the realm's decorations: removes the previous owner (or root) under `parent`,
    // makes a root "DemonRealmEnvironment" at the top of the scene and an owner
    // "DemonRealmEnvironmentOwner" under `parent` bound to it, and places the arrangement under
    // the root. Returns the root.
    rt::GameObject* Populate(rt::GameObject& parent, rt::Vec2i tileSize) const;
    // Places one decoration made from the template at `templatePath` under `parent`; null when
    // there is no such template.
    static rt::GameObject* Place(const std::string& templatePath, rt::GameObject& parent, rt::Vec2 position,
                                 float width, rt::Vec2 footprint, float footprintCenterY, bool flip);
    const std::string& TemplateOf(Piece piece) const;

    // The environment asset at ResourcePath, or null when there is none.
    static std::shared_ptr<const DemonRealmEnvironment> Load() { return installed; }
    // Makes `environment` the asset that Load finds (null: none).
    static void Install(std::shared_ptr<const DemonRealmEnvironment> environment) {
        installed = std::move(environment);
    }

private:
    static inline std::shared_ptr<const DemonRealmEnvironment> installed;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("DemonRealmEnvironment", rt::StaticSpan::Program, installed);
};

}  // namespace game
