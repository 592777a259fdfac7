/*
 * Fits a grid's column count and cell size to the width of its own rectangle. Compute is pure
 * arithmetic; Refresh feeds it the measured width less the paddings and writes the result to the
 * layout group. Cache must run first, as it finds both components and hooks the listener that
 * calls Refresh on later width changes.
 */
#include "shops/responsive_grid_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace game {

float ResponsiveGridLayout::ComputeCellWidth(float available, float spacing, int n) {
    return (available - spacing * static_cast<float>(std::max(n - 1, 0))) / static_cast<float>(std::max(n, 1));
}

ResponsiveGridLayout::Result ResponsiveGridLayout::Compute(float available, float spacing) const {
    Result r;
    if (available <= 0.0f) return r;
    // The lower bound wins when the bounds cross.
    int n = std::max(std::min(preferredColumns, maxColumns), minColumns);
    float cell = ComputeCellWidth(available, spacing, n);
    // With the defaults and spacing 10, a width of 700 gives 226.7 at three columns, so it drops
    // to two of 345.
    if (cell < minCellWidth) {
        while (cell < minCellWidth && n > minColumns) {
            --n;
            cell = ComputeCellWidth(available, spacing, n);
        }
    } else if (cell > maxCellWidth && n < maxColumns) {
        for (;;) {
            const float c = ComputeCellWidth(available, spacing, n + 1);
            // One more column would be too narrow, so the wide cell is kept and clamped below.
            if (c < minCellWidth) break;
            ++n;
            cell = c;
            if (c <= maxCellWidth || n >= maxColumns) break;
        }
    }
    // Needed when a column limit stopped the search: 3000 wide at four columns gives 742.5, cut to
    // 640.
    const float w = std::max(std::min(cell, maxCellWidth), minCellWidth);
    r.columns = n;
    r.cellWidth = w;
    r.cellHeight = w * cellAspect;
    return r;
}

void ResponsiveGridLayout::Cache() {
    if (!grid) grid = rt::Ref<rt::GridLayoutGroup>(getComponent<rt::GridLayoutGroup>());
    if (!rt_) {
        rt_ = rt::Ref<rt::RectTransform>(rt::rectOf(gameObject()));
        if (rt::RectTransform* r = rt_.get()) {
            sizeListener = r->onSizeChanged().addListener([this] {
                if (!enabled() || !gameObject().activeInHierarchy()) return;
                if (rt::RectTransform* own = rt_.get(); own && std::fabs(own->rect().width - lastWidth) > 0.5f)
                    Refresh();
            });
        }
    }
}

void ResponsiveGridLayout::awake() { Cache(); }

void ResponsiveGridLayout::onEnable() {
    Cache();
    Refresh();
}

void ResponsiveGridLayout::onDestroy() {
    if (rt::RectTransform* r = rt_.get(); r && sizeListener) r->onSizeChanged().removeListener(sizeListener);
    sizeListener = 0;
}

void ResponsiveGridLayout::Refresh() {
    rt::GridLayoutGroup* g = grid.get();
    rt::RectTransform* r = rt_.get();
    if (!g || !r) return;
    const float width = r->rect().width;
    const Result res = Compute(width - g->padding().left - g->padding().right, g->spacing().x);
    // Without a usable width lastWidth stays unchanged, so the listener still reacts when a real
    // width arrives.
    if (res.columns <= 0) return;
    g->setConstraint(rt::GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(res.columns);
    g->setCellSize({res.cellWidth, res.cellHeight});
    lastWidth = width;
}

}  // namespace game
