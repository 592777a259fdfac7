// Automatic layout: components that report sizes (LayoutSource: texts, images, LayoutElement,
// layout groups) and components that place rectangles (LayoutController: layout groups,
// ContentSizeFitter).
//
// A layout pass runs per axis: sizes are gathered bottom-up (children before parents), then
// rectangles are set top-down; the horizontal axis first, so that heights can depend on widths
// (wrapped text). Passes run in the UI system's layout step only for subtrees marked dirty
// (a changed text, size, child list or setting), or at once through
// RectTransform::forceRebuildLayout().
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/alignment.h"
#include "platform/ui/rect_transform.h"

namespace rt {

// Reports min/preferred/flexible sizes. A negative value means "no opinion"; among the sources
// on one object the highest priority with an opinion wins (ties: the larger value).
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual void calculateLayoutInputHorizontal() {}
    virtual void calculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// Places rectangles: its own (self controllers such as ContentSizeFitter) or its children's.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void setLayoutHorizontal() = 0;
    virtual void setLayoutVertical() = 0;
    virtual bool isSelfController() const { return false; }
};

namespace layout {
float minSize(const GameObject& go, RectAxis axis);
float preferredSize(const GameObject& go, RectAxis axis);  // at least the min size
float flexibleSize(const GameObject& go, RectAxis axis);
// True when a LayoutElement on the object asks layout groups to skip it.
bool ignoresLayout(const GameObject& go);
}  // namespace layout

class LayoutRebuilder {
public:
    // Lays out the subtree under root at once (both axes).
    static void rebuild(RectTransform& root);
    // True while a pass runs (size changes made by the pass don't mark anything dirty).
    static bool rebuilding() { return s_depth > 0; }

private:
    static inline int s_depth = 0;
};

// Overrides the sizes layout groups see for this object, or takes it out of layout.
class LayoutElement : public Component, public LayoutSource {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool on) { ignoreLayout_ = on; dirty(); }
    void setMinWidth(float v) { min_.x = v; dirty(); }
    void setMinHeight(float v) { min_.y = v; dirty(); }
    void setPreferredWidth(float v) { preferred_.x = v; dirty(); }
    void setPreferredHeight(float v) { preferred_.y = v; dirty(); }
    void setFlexibleWidth(float v) { flexible_.x = v; dirty(); }
    void setFlexibleHeight(float v) { flexible_.y = v; dirty(); }
    void setLayoutPriority(int p) { priority_ = p; dirty(); }

    float minWidth() const override { return min_.x; }
    float minHeight() const override { return min_.y; }
    float preferredWidth() const override { return preferred_.x; }
    float preferredHeight() const override { return preferred_.y; }
    float flexibleWidth() const override { return flexible_.x; }
    float flexibleHeight() const override { return flexible_.y; }
    int layoutPriority() const override { return priority_; }

    void onEnable() override { dirty(); }
    void onDisable() override { dirty(); }
    std::unique_ptr<Component> cloneComponent() const override;

private:
    void dirty();
    bool ignoreLayout_ = false;
    Vec2 min_{-1.0f, -1.0f};
    Vec2 preferred_{-1.0f, -1.0f};
    Vec2 flexible_{-1.0f, -1.0f};
    int priority_ = 1;
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const Padding&) const = default;
};

// Base of the groups: gathers the active children that take part in layout.
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    const Padding& padding() const { return padding_; }
    void setPadding(Padding p) { padding_ = p; setDirty(); }
    Alignment childAlignment() const { return childAlignment_; }
    void setChildAlignment(Alignment a) { childAlignment_ = a; setDirty(); }

    void calculateLayoutInputHorizontal() override;
    float minWidth() const override { return total_[0][0]; }
    float preferredWidth() const override { return total_[0][1]; }
    float flexibleWidth() const override { return total_[0][2]; }
    float minHeight() const override { return total_[1][0]; }
    float preferredHeight() const override { return total_[1][1]; }
    float flexibleHeight() const override { return total_[1][2]; }

    RectTransform& rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return children_; }

    void setDirty();
    // UI system side: notices children added, removed, (de)activated or reordered.
    void checkChildrenChanged();

    void onEnable() override;
    void onDisable() override;

protected:
    void copyBaseTo(LayoutGroup& other) const;
    void setLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    float alignmentOnAxis(int axis) const;
    void setChildAlongAxis(RectTransform& child, int axis, float pos) const;
    void setChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    void gatherChildren();
    std::size_t childSignature() const;

    Padding padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
    std::vector<RectTransform*> children_;
    float total_[2][3] = {{0, 0, 0}, {0, 0, 0}};
    std::size_t signature_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; setDirty(); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void setChildForceExpandWidth(bool on) { forceExpand_[0] = on; setDirty(); }
    void setChildForceExpandHeight(bool on) { forceExpand_[1] = on; setDirty(); }
    bool childControlWidth() const { return controlSize_[0]; }
    bool childControlHeight() const { return controlSize_[1]; }
    void setChildControlWidth(bool on) { controlSize_[0] = on; setDirty(); }
    void setChildControlHeight(bool on) { controlSize_[1] = on; setDirty(); }
    bool childScaleWidth() const { return useScale_[0]; }
    bool childScaleHeight() const { return useScale_[1]; }
    void setChildScaleWidth(bool on) { useScale_[0] = on; setDirty(); }
    void setChildScaleHeight(bool on) { useScale_[1] = on; setDirty(); }
    bool reverseArrangement() const { return reverse_; }
    void setReverseArrangement(bool on) { reverse_ = on; setDirty(); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void calcAlongAxis(int axis);
    void setChildrenAlongAxis(int axis);
    void childSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    void copyHvTo(HorizontalOrVerticalLayoutGroup& other) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    bool controlSize_[2] = {true, true};
    bool useScale_[2] = {false, false};
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayoutHorizontal() override;
    void setLayoutVertical() override;
    std::unique_ptr<Component> cloneComponent() const override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayoutHorizontal() override;
    void setLayoutVertical() override;
    std::unique_ptr<Component> cloneComponent() const override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 s) { cellSize_ = s; setDirty(); }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) { spacing_ = s; setDirty(); }
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c) { startCorner_ = c; setDirty(); }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a) { startAxis_ = a; setDirty(); }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) { constraint_ = c; setDirty(); }
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; setDirty(); }

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayoutHorizontal() override;
    void setLayoutVertical() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    void setCellsAlongAxis(int axis);

    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_{0.0f, 0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Sizes its own rectangle to its content's min or preferred size, per axis. Disabling it stops
// the fitting (the rectangle keeps its last size).
class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void setHorizontalFit(FitMode m) { fit_[0] = m; dirty(); }
    void setVerticalFit(FitMode m) { fit_[1] = m; dirty(); }

    void setLayoutHorizontal() override { fitAxis(0); }
    void setLayoutVertical() override { fitAxis(1); }
    bool isSelfController() const override { return true; }

    void onEnable() override { dirty(); }
    void onDisable() override { dirty(); }
    std::unique_ptr<Component> cloneComponent() const override;

private:
    void fitAxis(int axis);
    void dirty();
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace rt
