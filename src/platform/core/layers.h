// Named layers (0-31) and the physics collision matrix between them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFx = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUi = 5;

    // -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    static std::string layerToName(int layer);
    static void setName(int layer, std::string name);

    static std::uint32_t mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static std::uint32_t getMask(std::initializer_list<std::string_view> names);

    // Whether colliders on the two layers touch (symmetric; all pairs touch by default).
    static bool collides(int a, int b);
    static void setCollides(int a, int b, bool on);
    static std::uint32_t collisionMask(int layer);
    static void resetMatrix();

private:
    static std::array<std::string, 32>& names();
    static std::array<std::uint32_t, 32>& matrix();
};

}  // namespace rt
