// Room for an aura around an interface image: its mesh grows expandScale times about its centre
// and its texture coordinates grow alike about theirs, so the picture keeps its size and place
// and the extra margin lies outside the 0..1 coordinate range (the third and fourth components
// of the coordinates are cleared).
#pragma once

#include "platform/ui/mesh_effect.h"

namespace game {

class AuraMeshExpander : public rt::MeshEffect {
public:
    float expandScale = 1.2f;

    void SetExpandScale(float scale) { expandScale = scale; }
    void ModifyMesh(rt::VertexHelper& vh) override;
};

}  // namespace game
