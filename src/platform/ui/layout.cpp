/*
 * Measures and places the children of layout groups. A rebuild lists the active objects under a
 * root, measures widths from the leaves up, applies them from the root down, and then does the
 * same for heights. The horizontal measuring pass also gathers each group's children, and the
 * later passes reuse that list and the stored totals, so the order of the passes matters. Groups,
 * elements and fitters ask for new work by marking their RectTransform dirty.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/ui_system.h"

namespace rt {

// ---------------------------------------------------------------- size queries

namespace {

bool usable(const Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

// Asks each usable source on the object and keeps the answer with the highest priority; equal
// priorities keep the larger value. A negative answer means no opinion, so it cannot displace a
// lower priority. With 64 at priority 0, a source at priority 1 answering 40 wins with 40, but
// answering -1 it leaves 64 in place.
template <class Get>
float layoutProperty(const GameObject& go, Get get, float fallback) {
    float result = fallback;
    int best = INT_MIN;
    for (auto& c : go.components()) {
        auto* src = dynamic_cast<const LayoutSource*>(c.get());
        if (!src || !usable(*c)) continue;
        float v = get(*src);
        if (v < 0.0f) continue;
        int prio = src->layoutPriority();
        if (prio > best) {
            result = v;
            best = prio;
        } else if (prio == best && v > result) {
            result = v;
        }
    }
    return result;
}

}  // namespace

namespace layout {

float minSize(const GameObject& go, RectAxis axis) {
    return axis == RectAxis::Horizontal ? layoutProperty(go, [](const LayoutSource& s) { return s.minWidth(); }, 0.0f)
                                        : layoutProperty(go, [](const LayoutSource& s) { return s.minHeight(); }, 0.0f);
}

float preferredSize(const GameObject& go, RectAxis axis) {
    float pref = axis == RectAxis::Horizontal
                     ? layoutProperty(go, [](const LayoutSource& s) { return s.preferredWidth(); }, 0.0f)
                     : layoutProperty(go, [](const LayoutSource& s) { return s.preferredHeight(); }, 0.0f);
    // Keeps the preferred size from falling below the minimum, even when the two come from
    // different components.
    return std::max(minSize(go, axis), pref);
}

float flexibleSize(const GameObject& go, RectAxis axis) {
    return axis == RectAxis::Horizontal
               ? layoutProperty(go, [](const LayoutSource& s) { return s.flexibleWidth(); }, 0.0f)
               : layoutProperty(go, [](const LayoutSource& s) { return s.flexibleHeight(); }, 0.0f);
}

// A disabled LayoutElement does not count, so switching it off returns the object to its group's
// layout.
bool ignoresLayout(const GameObject& go) {
    for (auto& c : go.components())
        if (auto* e = dynamic_cast<const LayoutElement*>(c.get()))
            if (usable(*c) && e->ignoreLayout()) return true;
    return false;
}

}  // namespace layout

// ---------------------------------------------------------------- rebuild

namespace {

// Lists parents before their descendants; controlPass walks the list forwards and calcPass
// backwards. An inactive object drops out with its whole subtree.
void collect(GameObject& go, std::vector<GameObject*>& out) {
    if (!go.activeInHierarchy()) return;
    out.push_back(&go);
    for (GameObject* ch : go.children()) collect(*ch, out);
}

// A group adds up its children's sizes, so those must be measured before the group itself.
void calcPass(const std::vector<GameObject*>& objs, int axis) {
    // Reverse pre-order: every object after all of its descendants.
    for (auto it = objs.rbegin(); it != objs.rend(); ++it)
        for (auto& c : (*it)->components())
            if (auto* src = dynamic_cast<LayoutSource*>(c.get()); src && usable(*c)) {
                if (axis == 0)
                    src->calculateLayoutInputHorizontal();
                else
                    src->calculateLayoutInputVertical();
            }
}

// Parents go first because a group can only divide its own size among its children once its parent
// has set that size.
void controlPass(const std::vector<GameObject*>& objs, int axis) {
    for (GameObject* go : objs) {
        // Self controllers first: a fitter sizes the rectangle its group then fills.
        for (int round = 0; round < 2; ++round)
            for (auto& c : go->components())
                if (auto* ctl = dynamic_cast<LayoutController*>(c.get()); ctl && usable(*c)) {
                    // Round 0 runs only the self controllers and round 1 only the others, whatever
                    // order the components have on the object.
                    if (ctl->isSelfController() != (round == 0)) continue;
                    if (axis == 0)
                        ctl->setLayoutHorizontal();
                    else
                        ctl->setLayoutVertical();
                }
    }
}

}  // namespace

void LayoutRebuilder::rebuild(RectTransform& root) {
    if (!root.gameObject().activeInHierarchy()) return;
    root.ensureValid();
    std::vector<GameObject*> objs;
    collect(root.gameObject(), objs);
    // s_depth stays above zero during the passes, so any early exit added between here and the
    // decrement must lower it too. The passes also work on raw pointers gathered above, so layout
    // callbacks must not destroy these objects.
    ++s_depth;
    // Widths must be final before heights are measured: a grid with a flexible constraint reads
    // its width to count its rows.
    calcPass(objs, 0);
    controlPass(objs, 0);
    calcPass(objs, 1);
    controlPass(objs, 1);
    --s_depth;
}

// ---------------------------------------------------------------- LayoutElement

void LayoutElement::dirty() {
    if (RectTransform* r = rectOf(gameObject())) r->markLayoutDirty();
}

std::unique_ptr<Component> LayoutElement::cloneComponent() const {
    auto c = std::make_unique<LayoutElement>();
    c->ignoreLayout_ = ignoreLayout_;
    c->min_ = min_;
    c->preferred_ = preferred_;
    c->flexible_ = flexible_;
    c->priority_ = priority_;
    return c;
}

// ---------------------------------------------------------------- LayoutGroup

RectTransform& LayoutGroup::rectTransform() const { return *gameObject().getOrAddComponent<RectTransform>(); }

void LayoutGroup::setDirty() {
    if (RectTransform* r = rectOf(gameObject())) r->markLayoutDirty();
}

void LayoutGroup::onEnable() {
    // Called for its side effect: it adds a missing RectTransform, which setDirty below would only
    // look for and not create.
    rectTransform();
    if (UiSystem* ui = UiSystem::of(scene())) ui->registerLayoutGroup(this);
    // Recording the present children here keeps the next checkChildrenChanged from reporting a
    // change that setDirty already covers.
    signature_ = childSignature();
    setDirty();
}

void LayoutGroup::onDisable() {
    if (UiSystem* ui = UiSystem::of(scene())) ui->unregisterLayoutGroup(this);
    setDirty();
}

// Hashes the child pointers in order together with their own active flags, so adding, removing,
// reordering or toggling a child changes the result. It uses activeSelf, so hiding a parent does
// not count as a change. Changes to a child's size are not seen here.
std::size_t LayoutGroup::childSignature() const {
    std::size_t h = 1469598103934665603ull;
    for (GameObject* ch : gameObject().children()) {
        std::size_t v = reinterpret_cast<std::size_t>(ch) ^ (ch->activeSelf() ? 0x9e3779b97f4a7c15ull : 0);
        h = (h ^ v) * 1099511628211ull;
    }
    return h;
}

void LayoutGroup::checkChildrenChanged() {
    std::size_t s = childSignature();
    if (s != signature_) {
        // The new signature is stored before marking, so one change marks the layout dirty once
        // and not at every check.
        signature_ = s;
        setDirty();
    }
}

// Refills children_ in hierarchy order, leaving out children that are inactive, have no
// RectTransform or ignore layout. The measuring and placing code works from this list and does not
// look at the hierarchy again.
void LayoutGroup::gatherChildren() {
    children_.clear();
    for (GameObject* ch : gameObject().children()) {
        if (!ch->activeInHierarchy()) continue;
        RectTransform* r = rectOf(*ch);
        if (!r || layout::ignoresLayout(*ch)) continue;
        children_.push_back(r);
    }
    // The rebuild now under way already uses the current children, so the signature is brought up
    // to date to avoid asking for another one.
    signature_ = childSignature();
}

void LayoutGroup::calculateLayoutInputHorizontal() { gatherChildren(); }

// The second index of total_ is 0 for minimum, 1 for preferred and 2 for flexible;
// setChildrenAlongAxis reads them back in that order.
void LayoutGroup::setLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    total_[axis][0] = min;
    total_[axis][1] = preferred;
    total_[axis][2] = flexible;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    return axis == 0 ? alignmentX(childAlignment_) : alignmentYDown(childAlignment_);
}

// Distance from the left or top edge to the content. With a size of 200, padding of 10 on each
// side, content of 100 and an alignment of 0.5, the surplus is 80 and the start is 10 + 40 = 50.
// When the content is too large the surplus is negative, and the same fraction decides how much
// spills over the leading edge.
float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    const float required = requiredSpaceWithoutPadding + pad;
    const Vec2 size = rectTransform().size();
    const float available = axis == 0 ? size.x : size.y;
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * alignmentOnAxis(axis);
}

// Places the child without passing a size, for axes where the group does not control it; the
// overload below sets both. Positions count from the left or the top, so a larger vertical value
// is further down.
void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos) const {
    child.setPositionFromParentEdge(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, pos);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    child.setInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::copyBaseTo(LayoutGroup& other) const {
    other.padding_ = padding_;
    other.childAlignment_ = childAlignment_;
}

// ---------------------------------------------------------------- horizontal / vertical

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const RectAxis ax = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
    // A child whose size is not controlled counts as rigid: its size delta serves as both minimum
    // and preferred size.
    if (!controlSize_[axis]) {
        const Vec2 sd = child.sizeDelta();
        min = axis == 0 ? sd.x : sd.y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = layout::minSize(child.gameObject(), ax);
        preferred = layout::preferredSize(child.gameObject(), ax);
        flexible = layout::flexibleSize(child.gameObject(), ax);
    }
    // Forced expansion gives every child at least one share of the spare space. For a child whose
    // size is not controlled, only its cell grows.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

// Along the row or column the sizes add up; across it the largest child decides. Three children
// preferring 50 with spacing 10 and total padding 20 need 20 + 3 * 60 - 10 = 190 along the axis,
// and children of 50 need 70 across it.
void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis) {
    const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    float tMin = pad, tPref = pad, tFlex = 0.0f;
    const bool across = vertical_ != (axis == 1);  // this axis runs across the row/column
    for (RectTransform* ch : children_) {
        float mn, pf, fx;
        childSizes(*ch, axis, mn, pf, fx);
        if (useScale_[axis]) {
            const float s = axis == 0 ? ch->localScale().x : ch->localScale().y;
            mn *= s;
            pf *= s;
            fx *= s;
        }
        if (across) {
            tMin = std::max(mn + pad, tMin);
            tPref = std::max(pf + pad, tPref);
            tFlex = std::max(fx, tFlex);
        } else {
            tMin += mn + spacing_;
            tPref += pf + spacing_;
            tFlex += fx;
        }
    }
    // The loop added a gap after each child, so the last one is taken off; an empty group keeps
    // just its padding.
    if (!across && !children_.empty()) {
        tMin -= spacing_;
        tPref -= spacing_;
    }
    tPref = std::max(tMin, tPref);
    setLayoutInputForAxis(tMin, tPref, tFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis) {
    const Vec2 sz = rectTransform().size();
    const float size = axis == 0 ? sz.x : sz.y;
    const float align = alignmentOnAxis(axis);
    const bool across = vertical_ != (axis == 1);
    const std::size_t n = children_.size();
    // Reversal changes only which child takes which slot, so the totals measured earlier still
    // hold.
    auto childAt = [&](std::size_t i) -> RectTransform& { return *children_[reverse_ ? n - 1 - i : i]; };
    auto scaleOf = [&](RectTransform& ch) {
        return useScale_[axis] ? (axis == 0 ? ch.localScale().x : ch.localScale().y) : 1.0f;
    };

    if (across) {
        const float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (std::size_t i = 0; i < n; ++i) {
            RectTransform& ch = childAt(i);
            float mn, pf, fx;
            childSizes(ch, axis, mn, pf, fx);
            const float s = scaleOf(ch);
            // Across the axis each child is sized on its own. With a size of 100 and total padding
            // 20 the inner space is 80: a child preferring 50 takes 50, while a flexible one takes
            // the full 80.
            const float required = std::clamp(inner, mn, fx > 0.0f ? size : pf);
            const float start = startOffset(axis, required * s);
            if (controlSize_[axis]) {
                setChildAlongAxis(ch, axis, start, required);
            } else {
                const Vec2 sd = ch.sizeDelta();
                // The child keeps its own size and is aligned within the cell reserved for it.
                const float offsetInCell = (required - (axis == 0 ? sd.x : sd.y)) * align;
                setChildAlongAxis(ch, axis, start + offsetInCell * s);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexMultiplier = 0.0f;
    const float tMin = total_[axis][0], tPref = total_[axis][1], tFlex = total_[axis][2];
    // Space beyond the preferred total goes to flexible children in proportion to their shares.
    // With a size of 300, a preferred total of 200 and shares of 1 and 3, the multiplier is 25 and
    // the children grow by 25 and 75. If none is flexible, the whole block is moved by the
    // alignment instead; startOffset adds the padding itself, so it is taken off the total first.
    const float surplus = size - tPref;
    if (surplus > 0.0f) {
        if (tFlex == 0.0f)
            pos = startOffset(axis, tPref - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else if (tFlex > 0.0f)
            flexMultiplier = surplus / tFlex;
    }
    float minMaxLerp = 0.0f;
    // Below the preferred total, children shrink towards their minimums together. With a minimum
    // of 100, a preferred total of 200 and a size of 150 each child sits halfway between its two
    // sizes. Equal totals would divide by zero, so they are skipped.
    if (tMin != tPref) minMaxLerp = clamp01((size - tMin) / (tPref - tMin));

    for (std::size_t i = 0; i < n; ++i) {
        RectTransform& ch = childAt(i);
        float mn, pf, fx;
        childSizes(ch, axis, mn, pf, fx);
        const float s = scaleOf(ch);
        float childSize = lerpf(mn, pf, minMaxLerp) + fx * flexMultiplier;
        if (controlSize_[axis]) {
            setChildAlongAxis(ch, axis, pos, childSize);
        } else {
            const Vec2 sd = ch.sizeDelta();
            const float offsetInCell = (childSize - (axis == 0 ? sd.x : sd.y)) * align;
            setChildAlongAxis(ch, axis, pos + offsetInCell * s);
        }
        // The child was given its unscaled size but takes up the scaled one on screen, which is
        // also how calcAlongAxis counted it.
        pos += childSize * s + spacing_;
    }
}

// vertical_ is not copied: each caller first creates a group of its own class and then passes it
// in.
void HorizontalOrVerticalLayoutGroup::copyHvTo(HorizontalOrVerticalLayoutGroup& o) const {
    copyBaseTo(o);
    o.spacing_ = spacing_;
    for (int i = 0; i < 2; ++i) {
        o.forceExpand_[i] = forceExpand_[i];
        o.controlSize_[i] = controlSize_[i];
        o.useScale_[i] = useScale_[i];
    }
    o.reverse_ = reverse_;
}

void HorizontalLayoutGroup::calculateLayoutInputHorizontal() {
    // The base call must come first, since it fills the child list that calcAlongAxis measures.
    // The vertical pass does not gather again and relies on this one having run.
    LayoutGroup::calculateLayoutInputHorizontal();
    calcAlongAxis(0);
}
void HorizontalLayoutGroup::calculateLayoutInputVertical() { calcAlongAxis(1); }
void HorizontalLayoutGroup::setLayoutHorizontal() { setChildrenAlongAxis(0); }
void HorizontalLayoutGroup::setLayoutVertical() { setChildrenAlongAxis(1); }
std::unique_ptr<Component> HorizontalLayoutGroup::cloneComponent() const {
    auto c = std::make_unique<HorizontalLayoutGroup>();
    copyHvTo(*c);
    return c;
}

// Runs the same steps as the horizontal group; vertical_ alone decides which axis stacks the
// children and which takes the largest.
void VerticalLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    calcAlongAxis(0);
}
void VerticalLayoutGroup::calculateLayoutInputVertical() { calcAlongAxis(1); }
void VerticalLayoutGroup::setLayoutHorizontal() { setChildrenAlongAxis(0); }
void VerticalLayoutGroup::setLayoutVertical() { setChildrenAlongAxis(1); }
std::unique_ptr<Component> VerticalLayoutGroup::cloneComponent() const {
    auto c = std::make_unique<VerticalLayoutGroup>();
    copyHvTo(*c);
    return c;
}

// ---------------------------------------------------------------- grid

namespace {
// Rounds up: 7 children in rows of 3 need 3 rows. Using the remainder avoids the overflow that
// adding b - 1 would cause when b is INT_MAX. A divisor of zero or below returns a, as if each
// line held one child.
int ceilDiv(int a, int b) { return b <= 0 ? a : a / b + (a % b > 0 ? 1 : 0); }
}  // namespace

void GridLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    const int count = static_cast<int>(children_.size());
    int minCols, prefCols;
    if (constraint_ == Constraint::FixedColumnCount) {
        minCols = prefCols = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minCols = prefCols = ceilDiv(count, constraintCount_);
    } else {
        // Without a fixed count the grid can shrink to a single column and prefers a roughly
        // square shape: 10 children ask for 4 columns.
        minCols = 1;
        prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column brings one gap and the last gap is taken off: 4 columns of 100 with spacing 10
    // need 430 plus padding. The flexible value of -1 is negative, which the size queries treat as
    // no opinion.
    setLayoutInputForAxis(padding_.horizontal() + (cellSize_.x + spacing_.x) * minCols - spacing_.x,
                          padding_.horizontal() + (cellSize_.x + spacing_.x) * prefCols - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::calculateLayoutInputVertical() {
    const int count = static_cast<int>(children_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = ceilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // This width is already final because the horizontal passes have finished, so the row
        // count matches the columns that will be placed.
        const float width = rectTransform().size().x;
        // One spacing is added because the last column needs no gap after it: a width of 430 with
        // cells of 100 and spacing 10 gives 440 / 110 = 4 columns, not 3. The small extra keeps
        // rounding errors from losing a column that fits exactly.
        const int cols = std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                                 (cellSize_.x + spacing_.x))));
        minRows = ceilDiv(count, cols);
    }
    const float space = padding_.vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    setLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::setLayoutHorizontal() { setCellsAlongAxis(0); }
void GridLayoutGroup::setLayoutVertical() { setCellsAlongAxis(1); }

void GridLayoutGroup::setCellsAlongAxis(int axis) {
    const int count = static_cast<int>(children_.size());
    if (axis == 0) {
        // Sizes first (both axes), positions in the vertical pass when the width is known.
        for (RectTransform* ch : children_) {
            // With both anchors in the parent's top left corner the size delta is the cell size
            // itself, whatever the parent measures.
            ch->setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            ch->setSizeDelta(cellSize_);
        }
        return;
    }
    const Vec2 size = rectTransform().size();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = ceilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = ceilDiv(count, cellsY);
    } else {
        // Cells that take up no room would all fit, so the count becomes INT_MAX instead of the
        // result of a division by zero.
        cellsX = cellSize_.x + spacing_.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - padding_.horizontal() + spacing_.x + 0.001f) /
                                                               (cellSize_.x + spacing_.x))));
        cellsY = cellSize_.y + spacing_.y <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - padding_.vertical() + spacing_.y + 0.001f) /
                                                               (cellSize_.y + spacing_.y))));
    }
    // The numeric value of startCorner_ is split in two: the remainder mirrors the columns and the
    // quotient mirrors the rows. Reordering the enum's values would change where grids start.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    // Keeps the upper limit of the clamps below at one or more when the grid has no children.
    const int n = std::max(count, 1);
    if (startAxis_ == Axis::Horizontal) {
        // perMainAxis is how many cells fit before the order wraps; actualX and actualY are the
        // cells really occupied, so alignment ignores empty columns and rows. With 5 children and
        // room for 3 x 4 cells filled row by row, the block is 3 x 2.
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, ceilDiv(count, perMainAxis) < 1 ? 1 : ceilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, ceilDiv(count, perMainAxis) < 1 ? 1 : ceilDiv(count, perMainAxis));
    }
    const Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                        actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    const Vec2 start{startOffset(0, required.x), startOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 3 cells per row, child 3 lands in column 0 of row 1. Mirrored columns move it to 3
        // - 1 - 0 = 2. Mirroring uses the occupied counts, so the first child sits in the corner
        // of the block and not of the whole rectangle.
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform& ch = *children_[static_cast<std::size_t>(i)];
        setChildAlongAxis(ch, 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        setChildAlongAxis(ch, 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

std::unique_ptr<Component> GridLayoutGroup::cloneComponent() const {
    auto c = std::make_unique<GridLayoutGroup>();
    copyBaseTo(*c);
    c->cellSize_ = cellSize_;
    c->spacing_ = spacing_;
    c->startCorner_ = startCorner_;
    c->startAxis_ = startAxis_;
    c->constraint_ = constraint_;
    c->constraintCount_ = constraintCount_;
    return c;
}

// ---------------------------------------------------------------- ContentSizeFitter

void ContentSizeFitter::dirty() {
    if (RectTransform* r = rectOf(gameObject())) r->markLayoutDirty();
}

// Reads the sizes reported by the components on this same object, so the measuring pass for this
// axis must have run first. An unconstrained axis keeps its present size, and the anchors are kept
// in either case.
void ContentSizeFitter::fitAxis(int axis) {
    const FitMode mode = fit_[axis];
    if (mode == FitMode::Unconstrained) return;
    RectTransform* r = rectOf(gameObject());
    if (!r) return;
    const RectAxis ax = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
    const float size = mode == FitMode::MinSize ? layout::minSize(gameObject(), ax) : layout::preferredSize(gameObject(), ax);
    r->setSizeWithCurrentAnchors(ax, size);
}

std::unique_ptr<Component> ContentSizeFitter::cloneComponent() const {
    auto c = std::make_unique<ContentSizeFitter>();
    c->fit_[0] = fit_[0];
    c->fit_[1] = fit_[1];
    return c;
}

}  // namespace rt
