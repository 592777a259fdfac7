// The cursor frame tests' pixel measure: how many pixels of the ring around a widget changed
// between two frames read from the painter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace game::test {

// The pixels of the ring from 1 to 4 units outside a widget's screen rectangle that differ
// between `with` and `without` (frames of width x height, bottom row first in screen terms).
inline int ChangedAroundWidget(const rt::GameObject& widget, const std::vector<std::uint32_t>& with,
                               const std::vector<std::uint32_t>& without, int width, int height) {
    const rt::Rect r = rt::rectOf(widget)->screenRect();
    int changed = 0;
    for (int x = static_cast<int>(r.x) - 4; x <= static_cast<int>(r.xMax()) + 4; ++x)
        for (int y = static_cast<int>(r.y) - 4; y <= static_cast<int>(r.yMax()) + 4; ++y) {
            const bool inside = x > r.x - 1 && x < r.xMax() + 1 && y > r.y - 1 && y < r.yMax() + 1;
            if (inside || x < 0 || y < 0 || x >= width || y >= height) continue;
            const std::size_t i = static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x);
            if (with[i] != without[i]) ++changed;
        }
    return changed;
}

}  // namespace game::test
