// The front lip of a brazier bowl: when created, the component cuts the part of its sprite below
// a fixed polyline across the bowl's rim into a mesh of its own, drawn by a child "FrontLip" with
// the sprite renderer's material, layer and order, and turns the sprite renderer off. What burns
// in the bowl then shows above the lip and behind it. The mesh goes with the component.
#pragma once

#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/mesh.h"

namespace rt {
struct Sprite;
}

namespace game {

class DemonRealmBrazierRim : public rt::Component {
public:
    // The lip's polyline in the sprite's pixels, measured from its top-left corner.
    static constexpr std::array<rt::Vec2, 9> kPolyline = {{{0, 520},
                                                          {100, 625},
                                                          {215, 686},
                                                          {345, 725},
                                                          {397, 595},
                                                          {461, 725},
                                                          {580, 686},
                                                          {700, 610},
                                                          {872, 480}}};

    // The lip mesh of `sprite` (named after it with "_FrontLip"): two vertices per polyline point,
    // on the line and on the sprite's lower edge, with the texture positions that match them, and
    // two triangles per segment; null for an invalid sprite.
    static std::shared_ptr<rt::Mesh> BuildLipMesh(const rt::Sprite& sprite);

    const std::shared_ptr<rt::Mesh>& Foreground() const { return foreground; }

    void awake() override;
    void onDestroy() override;

private:
    std::shared_ptr<rt::Mesh> foreground;
    rt::Ref<rt::MeshRenderer2D> lip;
};

}  // namespace game
