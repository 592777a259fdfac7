// Lines through points (LineRenderer) and trails behind a moving object (TrailRenderer), drawn
// as strips of triangles with a width curve and a colour gradient along their length (0 at the
// first point / the trail's head, 1 at the last point / its tail), and an optional texture
// stretched along the whole length.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/render/curve.h"
#include "platform/render/renderer.h"
#include "platform/render/runtime_texture.h"

namespace rt {

class LineRenderer : public Renderer2D {
public:
    bool useWorldSpace = true;  // false: positions are in the object's local space
    bool loop = false;          // joins the last point back to the first
    Curve widthCurve{1.0f};
    float widthMultiplier = 0.1f;
    Gradient colorGradient;
    std::shared_ptr<RuntimeTexture> texture;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int n) { positions_.resize(static_cast<std::size_t>(std::max(0, n))); }
    Vec2 position(int i) const { return i >= 0 && i < positionCount() ? positions_[static_cast<std::size_t>(i)] : Vec2{}; }
    void setPosition(int i, Vec2 p) {
        if (i >= 0 && i < positionCount()) positions_[static_cast<std::size_t>(i)] = p;
    }
    void setPositions(std::vector<Vec2> points) { positions_ = std::move(points); }
    const std::vector<Vec2>& positions() const { return positions_; }

    // Two-key shortcuts.
    void setWidth(float start, float end) {
        widthCurve = Curve::line(start, end);
        widthMultiplier = 1.0f;
    }
    void setColors(Color start, Color end) { colorGradient = Gradient::twoKeys(start, end); }

    bool worldBounds(Rect& out) const override;
    void draw(RenderContext& context) override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    std::vector<Vec2> worldPoints() const;
    std::vector<Vec2> positions_;
};

class TrailRenderer : public Renderer2D {
public:
    float time = 5.0f;               // seconds (game time) a point stays
    float minVertexDistance = 0.1f;  // world distance between recorded points
    Curve widthCurve{1.0f};
    float widthMultiplier = 0.1f;
    Gradient colorGradient;
    bool emitting = true;
    std::shared_ptr<RuntimeTexture> texture;

    void setWidth(float head, float tail) {
        widthCurve = Curve::line(head, tail);
        widthMultiplier = 1.0f;
    }
    void setColors(Color head, Color tail) { colorGradient = Gradient::twoKeys(head, tail); }

    // Removes every point (a pooled object moved elsewhere leaves no streak).
    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first.
    Vec2 position(int i) const {
        return i >= 0 && i < positionCount() ? points_[static_cast<std::size_t>(i)].pos : Vec2{};
    }

    // Ages the points and records the object's position (called after every lateUpdate).
    void sample();
    void lateUpdate() override { sample(); }
    void onEnable() override;

    bool worldBounds(Rect& out) const override;
    void draw(RenderContext& context) override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    struct Point {
        Vec2 pos;
        double time;
    };
    std::deque<Point> points_;
};

// Triangles of a strip through world points with per-point widths (world units) and colours;
// u runs 0..1 along the strip (texture v across it).
void appendStrip(std::vector<Painter::Vertex>& out, const RenderView& view, const std::vector<Vec2>& points,
                 const std::vector<float>& widths, const std::vector<Color>& colors, bool loop);

}  // namespace rt
