/*
 * Holds named textures and vectors in two short lists searched from the front. Setting a known
 * name overwrites its entry, so a name occurs at most once per list.
 */
#include "platform/render/material_property_block.h"

namespace rt {

void MaterialPropertyBlock::setTexture(std::string_view name, std::shared_ptr<RuntimeTexture> t) {
    for (auto& [n, v] : textures_)
        if (n == name) {
            v = std::move(t);
            return;
        }
    textures_.emplace_back(std::string(name), std::move(t));
}

// The pointer aims into the list, so adding another texture name or clearing the block can
// invalidate it.
const std::shared_ptr<RuntimeTexture>* MaterialPropertyBlock::texture(std::string_view name) const {
    for (const auto& [n, v] : textures_)
        if (n == name) return &v;
    return nullptr;
}

void MaterialPropertyBlock::setVector(std::string_view name, PropertyVector value) {
    for (auto& [n, v] : vectors_)
        if (n == name) {
            v = value;
            return;
        }
    vectors_.emplace_back(std::string(name), value);
}

const PropertyVector* MaterialPropertyBlock::vector(std::string_view name) const {
    for (const auto& [n, v] : vectors_)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace rt
