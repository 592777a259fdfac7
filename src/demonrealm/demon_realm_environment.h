// The look of the demon realm: the inner size of its single room, its ground and wall-top
// tiles, the tile map's material, the backdrop colour and the decorations (throne, banners,
// remains, light towers) that the floor builder dresses the room with.
//
// Still partial: only the fields the floor builder reads, IsComplete and Load exist. The
// realm's environment asset ("DemonRealm/Environment") is not made yet, so Load finds none and
// world 9 is built as an ordinary other world; tests install an environment of their own.
// Populate (placing the decorations) is not built yet.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/math.h"
#include "platform/core/static_resets.h"

namespace rt {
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
