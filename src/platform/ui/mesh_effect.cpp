/*
 * Builds a graphic's vertices from scratch on each call: the corners of its rectangle come first,
 * then enabled mesh effects edit that same list in turn.
 */
#include "platform/ui/mesh_effect.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace rt {

void buildGraphicMesh(const Graphic& graphic, VertexHelper& vh) {
    vh.clear();
    const Rect r = graphic.rectTransform().rect();
    const Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        UIVertex v;
        v.position = corners[i];
        v.color = graphic.color();
        v.uv0[0] = uvs[i][0];
        v.uv0[1] = uvs[i][1];
        vh.addVert(v);
    }
    for (const auto& c : graphic.gameObject().components()) {
        // An effect receives what the previous one left, so reordering components can change the
        // result.
        auto* effect = dynamic_cast<MeshEffect*>(c.get());
        if (effect && effect->isActiveAndEnabled()) effect->ModifyMesh(vh);
    }
}

}  // namespace rt
