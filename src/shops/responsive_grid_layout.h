// Sizes the cells of the grid layout group beside it from the width it has: a fixed column count
// between minColumns and maxColumns (preferring preferredColumns) and square-ish cells between
// minCellWidth and maxCellWidth wide, cellAspect times as high. It refreshes when enabled and
// when its rectangle's width changes by more than half a unit.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GridLayoutGroup;
class RectTransform;
}  // namespace rt

namespace game {

class ResponsiveGridLayout : public rt::Component {
public:
    int preferredColumns = 3;
    int minColumns = 2;
    int maxColumns = 4;
    float cellAspect = 0.678f;
    float minCellWidth = 240.0f;
    float maxCellWidth = 640.0f;

    struct Result {
        int columns = 0;
        float cellWidth = 0.0f;
        float cellHeight = 0.0f;
    };
    // The layout for an available width (the rectangle's width less the grid's side paddings)
    // and the grid's horizontal spacing; none (0 columns) for a width of 0 or less.
    Result Compute(float available, float spacing) const;
    // The cell width of n columns.
    static float ComputeCellWidth(float available, float spacing, int n);

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void Refresh();

    float lastWidth = -1.0f;

private:
    void Cache();
    rt::Ref<rt::GridLayoutGroup> grid;
    rt::Ref<rt::RectTransform> rt_;
    int sizeListener = 0;
};

}  // namespace game
