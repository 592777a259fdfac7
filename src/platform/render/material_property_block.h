// Per-renderer values for a shared material: a texture and four-float vectors by name, so that
// many renderers can share one material and still draw their own picture ("_MainTex") and
// rectangle of it ("_SpriteUVRect"). A renderer copies the block in and out
// (PropertyMeshRenderer2D::setPropertyBlock / getPropertyBlock); the values are plain.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/runtime_texture.h"

namespace rt {

struct PropertyVector {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const PropertyVector&) const = default;
};

class MaterialPropertyBlock {
public:
    void setTexture(std::string_view name, std::shared_ptr<RuntimeTexture> texture);
    // nullptr when the block has no texture of that name.
    const std::shared_ptr<RuntimeTexture>* texture(std::string_view name) const;
    void setVector(std::string_view name, PropertyVector value);
    bool hasVector(std::string_view name) const { return vector(name) != nullptr; }
    const PropertyVector* vector(std::string_view name) const;
    void clear() {
        textures_.clear();
        vectors_.clear();
    }
    bool empty() const { return textures_.empty() && vectors_.empty(); }

private:
    // A handful of names each: a list searched in order, reused in place when a name is set again.
    std::vector<std::pair<std::string, std::shared_ptr<RuntimeTexture>>> textures_;
    std::vector<std::pair<std::string, PropertyVector>> vectors_;
};

}  // namespace rt
