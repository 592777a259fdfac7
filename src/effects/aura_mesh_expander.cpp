/*
 * Grows a mesh about its vertex average in two passes: the first sums positions and texture
 * coordinates, the second moves them, so the averages come from unmoved vertices.
 */
#include "effects/aura_mesh_expander.h"

namespace game {

void AuraMeshExpander::ModifyMesh(rt::VertexHelper& vh) {
    const std::size_t n = vh.currentVertCount();
    if (!isActiveAndEnabled() || n == 0) return;
    rt::Vec2 centre{}, uvCentre{};
    for (std::size_t i = 0; i < n; ++i) {
        const rt::UIVertex& v = vh.vertex(i);
        centre = centre + v.position;
        uvCentre = uvCentre + rt::Vec2{v.uv0[0], v.uv0[1]};
    }
    const float k = 1.0f / static_cast<float>(n);
    centre = centre * k;
    uvCentre = uvCentre * k;
    for (std::size_t i = 0; i < n; ++i) {
        rt::UIVertex& v = vh.vertex(i);
        // With the centre at 50 and a scale of 1.2, a vertex at 100 moves to 110.
        v.position = centre + (v.position - centre) * expandScale;
        v.uv0[0] = uvCentre.x + (v.uv0[0] - uvCentre.x) * expandScale;
        v.uv0[1] = uvCentre.y + (v.uv0[1] - uvCentre.y) * expandScale;
        v.uv0[2] = 0.0f;
        v.uv0[3] = 0.0f;
    }
}

}  // namespace game
