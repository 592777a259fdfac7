/*
 * Holds the layer names and a 32-row collision matrix in function-local statics, built on first
 * use. Row a, bit b says whether layers a and b touch, and out-of-range layers are ignored or read
 * as empty, false or zero.
 */
#include "platform/core/layers.h"

namespace rt {

std::array<std::string, 32>& Layers::names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a{};
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}

std::array<std::uint32_t, 32>& Layers::matrix() {
    static std::array<std::uint32_t, 32> m = [] {
        std::array<std::uint32_t, 32> a{};
        a.fill(0xFFFFFFFFu);
        return a;
    }();
    return m;
}

int Layers::nameToLayer(std::string_view name) {
    auto& n = names();
    // Unnamed slots are skipped, so an empty name gives -1. With duplicate names the lowest layer
    // wins.
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::layerToName(int layer) { return layer >= 0 && layer < 32 ? names()[layer] : std::string(); }

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

std::uint32_t Layers::getMask(std::initializer_list<std::string_view> list) {
    std::uint32_t m = 0;
    // An unknown name becomes -1, whose mask is 0, and adds nothing. Default and UI together give
    // 1 | 32 = 33.
    for (auto n : list) m |= mask(nameToLayer(n));
    return m;
}

bool Layers::collides(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (matrix()[a] >> b) & 1u;
}

void Layers::setCollides(int a, int b, bool on) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto& m = matrix();
    if (on) {
        // Both rows are written to keep the matrix symmetric, as collides reads only row a.
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

std::uint32_t Layers::collisionMask(int layer) { return layer >= 0 && layer < 32 ? matrix()[layer] : 0u; }

void Layers::resetMatrix() { matrix().fill(0xFFFFFFFFu); }

}  // namespace rt
