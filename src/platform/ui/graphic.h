// Drawable widgets: the Graphic base, Image (sprites), RawImage (textures) and the Outline /
// Shadow effects that draw tinted copies of a graphic behind it.
//
// A graphic fills its RectTransform. Its colour is multiplied by the renderer colour (set by
// button colour transitions and toggles, so code keeps its own colour) and by the alpha of the
// canvas groups above it. raycastTarget graphics receive pointer events (raycasts test the
// rectangle, inside any masks above). A graphic may take a material (rt::Material): its tint is
// multiplied into the drawn colour and its flash lifts that colour toward the flash colour, so
// the item shine and the option filter's glow show on item cells.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/painter.h"
#include "platform/render/runtime_texture.h"
#include "platform/render/sprite.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace rt {

struct UiDrawState;
class GraphicEffect;
class Material;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Multiplier owned by widgets (transitions, toggles).
    Color rendererColor() const { return rendererColor_; }
    void setRendererColor(Color c) { rendererColor_ = c; }

    RectTransform& rectTransform() const;

    // The material drawn with (none: plain).
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    // The colour drawn: colour x renderer colour x group alpha, then the material's tint and flash.
    Color drawColor(const UiDrawState& st) const;

    // Draws the graphic (its effects first).
    void draw(const UiDrawState& st);
    // Whether a point in the graphic's own space hits it.
    virtual bool hitTest(Vec2 local) const;

    void onEnable() override;
    void onDisable() override;

protected:
    // Draws the shape moved by offset (own units), in the given colour. Effect copies draw the
    // whole shape in the effect's colour.
    virtual void drawShape(const UiDrawState& st, Vec2 offset, Color tint, bool effectCopy) = 0;
    void copyGraphicTo(Graphic& other) const;

    // Quad of a local rectangle through the canvas to the painter.
    static void localQuad(const UiDrawState& st, const Affine2& toWorld, const Rect& local, Vec2 offset, Vec2 out[4]);
    static void fillLocalRect(const UiDrawState& st, const Affine2& toWorld, const Rect& local, Vec2 offset, Color c);

private:
    Color color_ = Color::white();
    Color rendererColor_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
};

class Image : public Graphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left/Right; vertical: Bottom/Top; radial: where the fill starts.
    enum class FillOrigin { Left, Right, Bottom, Top };

    const Sprite& sprite() const { return sprite_; }
    void setSprite(const Sprite& s);
    void clearSprite() { setSprite(Sprite{}); }
    bool hasSprite() const { return sprite_.valid(); }

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool on) { fillCenter_ = on; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = clamp01(f); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void setPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m > 0.01f ? m : 0.01f; }

    // Sizes the rectangle to the sprite's size.
    void setNativeSize();

    // LayoutSource: the sprite's size.
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredWidth() const override;
    float preferredHeight() const override;

    std::unique_ptr<Component> cloneComponent() const override;

protected:
    void drawShape(const UiDrawState& st, Vec2 offset, Color tint, bool effectCopy) override;

private:
    float unitsPerPixel() const;
    Rect aspectRect(const Rect& r) const;
    void drawSimple(const UiDrawState& st, const Affine2& m, const Rect& r, Vec2 offset, Color tint, const Texture* tex);
    void drawSliced(const UiDrawState& st, const Affine2& m, const Rect& r, Vec2 offset, Color tint, const Texture* tex);
    void drawFilled(const UiDrawState& st, const Affine2& m, const Rect& r, Vec2 offset, Color tint, const Texture* tex);

    Sprite sprite_;
    Type type_ = Type::Simple;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1.0f;
};

// Shows a whole texture, or the part uvRect (0..1, origin bottom left) of it.
class RawImage : public Graphic {
public:
    void setTexture(std::shared_ptr<RuntimeTexture> t) { runtime_ = std::move(t); render_.reset(); }
    void setTexture(std::shared_ptr<RenderTexture> t) { render_ = std::move(t); runtime_.reset(); }
    const std::shared_ptr<RuntimeTexture>& runtimeTexture() const { return runtime_; }
    const std::shared_ptr<RenderTexture>& renderTexture() const { return render_; }
    Rect uvRect() const { return uv_; }
    void setUvRect(Rect r) { uv_ = r; }

    std::unique_ptr<Component> cloneComponent() const override;

protected:
    void drawShape(const UiDrawState& st, Vec2 offset, Color tint, bool effectCopy) override;

private:
    std::shared_ptr<RuntimeTexture> runtime_;
    std::shared_ptr<RenderTexture> render_;
    Rect uv_{0.0f, 0.0f, 1.0f, 1.0f};
};

// Draws tinted copies of the graphic on the same object behind it.
class GraphicEffect : public Component {
public:
    Color effectColor() const { return color_; }
    void setEffectColor(Color c) { color_ = c; }
    Vec2 effectDistance() const { return distance_; }
    void setEffectDistance(Vec2 d) { distance_ = d; }
    // The copies take the graphic's alpha too (on by default).
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool on) { useGraphicAlpha_ = on; }

    // Offsets of the copies (own units, y up).
    virtual int copyCount() const = 0;
    virtual Vec2 copyOffset(int i) const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    void copyEffectTo(GraphicEffect& o) const;
    Color color_{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 distance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

class Shadow : public GraphicEffect {
public:
    int copyCount() const override { return 1; }
    Vec2 copyOffset(int) const override { return distance_; }
    std::unique_ptr<Component> cloneComponent() const override;
};

// Four copies at (±x, ±y).
class Outline : public GraphicEffect {
public:
    int copyCount() const override { return 4; }
    Vec2 copyOffset(int i) const override;
    std::unique_ptr<Component> cloneComponent() const override;
};

}  // namespace rt
