/*
 * Lays out a label's text, measures it for the layout system and draws it as one composed picture.
 * Setters raise version_, and the layout, parsed runs and preferred sizes are each rebuilt when
 * their stored version or other inputs no longer match. Drawing first ensures the layout, then
 * recomposes a picture only if its layout serial, painter, face or colours differ, and finally
 * places it as a textured quad. Layout works in the label's own units, while pictures are made in
 * pixels, with layoutScale_ converting between them.
 */
#include "platform/ui/text.h"

#include <cmath>
#include <optional>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_renderer.h"
#include "platform/ui/ui_system.h"

namespace rt {

namespace {
// Stands for a box side without limit when measuring.
constexpr float kInf = std::numeric_limits<float>::infinity();
// How far the pixel scale may drift before a new layout: from 2.0, a scale of 2.2 (10% more) keeps
// the old one and 2.4 (20% more) does not.
constexpr float kRescaleTolerance = 0.15f;

// Stand-in metrics when no font engine is around (no UI system yet): half an em per character.
class RoughMeasurer final : public TextMeasurer {
public:
    float width(std::string_view s, float size, bool) const override {
        float n = 0.0f;
        // nextCodePoint moves i forward, so the loop has no step of its own. Code points from
        // 0x1100 up count as a full em: two letters below that at size 20 measure 20, two above it
        // 40.
        for (std::size_t i = 0; i < s.size();) {
            char32_t c = nextCodePoint(s, i);
            n += c >= 0x1100 ? 1.0f : 0.5f;
        }
        return n * size;
    }
    float lineHeight(float size, bool) const override { return size * 1.2f; }
    float ascent(float size, bool) const override { return size * 0.9f; }
};

// Real font metrics when the font engine is there, the rough ones otherwise.
struct Measurer {
    Measurer(TextRenderer* r, float scale) {
        if (r) font.emplace(*r, scale);
    }
    // The reference points into this object, so the Measurer has to outlive its use.
    const TextMeasurer& get() const { return font ? static_cast<const TextMeasurer&>(*font) : rough; }
    RoughMeasurer rough;
    std::optional<FontMeasurer> font;
};
}  // namespace

Text::Text() { setRaycastTarget(true); }

// Raising the version is what makes the caches stale. The layout system is told only when the
// preferred size can differ; alignment and overflow pass false because sizes are measured without
// them mattering.
void Text::changed(bool affectsSize) {
    ++version_;
    if (affectsSize) rectTransform().markLayoutDirty();
}

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    changed(true);
}

void Text::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size > 0.0f ? size : 0.0f;
    changed(true);
}

void Text::setAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    changed(true);
}

void Text::setAutoSizeRange(float min, float max) {
    if (max < min) std::swap(min, max);
    // Swapped limits are put in order first, then negative ones are raised to 0, so sizeMin_ never
    // ends up above sizeMax_.
    sizeMin_ = std::max(min, 0.0f);
    sizeMax_ = std::max(max, 0.0f);
    changed(true);
}

void Text::setBold(bool on) {
    if (on == bold_) return;
    bold_ = on;
    changed(true);
}

void Text::setAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    changed(false);
}

void Text::setWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    changed(true);
}

void Text::setShrinkLongWords(bool on) {
    if (on == shrinkLongWords_) return;
    shrinkLongWords_ = on;
    changed(true);
}

void Text::setOverflow(TextOverflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    changed(false);
}

void Text::setLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    changed(true);
}

void Text::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    changed(true);
}

void Text::setMargins(TextMargins m) {
    if (m == margins_) return;
    margins_ = m;
    changed(true);
}

void Text::setOutlineWidth(float w) {
    w = clamp01(w);
    if (w == outlineWidth_) return;
    outlineWidth_ = w;
    // The outline does not take part in measuring, so no layout pass is requested. The new version
    // still forces a new layout serial, and through it a new picture.
    ++version_;
}

TextRenderer* Text::renderer() const {
    UiSystem* ui = UiSystem::of(scene());
    if (!ui) return nullptr;
    TextRenderer& r = ui->text();
    return r.available() ? &r : nullptr;
}

// Maps a step of one unit along the label's x axis and takes its length, so rotation does not
// change the result and uneven scaling follows x. World-space canvases add the step from world to
// screen. While drawing, the draw state supplies the canvas kind; otherwise it is looked up.
float Text::pixelScaleNow(const UiDrawState* st) const {
    const Affine2 m = transform().localToWorld();
    Vec2 o = m.apply({0.0f, 0.0f}), ux = m.apply({1.0f, 0.0f});
    bool world = st ? st->world : false;
    const UiSystem* ui = st ? st->ui : nullptr;
    if (!st) {
        const Canvas* c = rectTransform().canvas();
        world = c && c->isWorldSpace();
        ui = UiSystem::of(scene());
    }
    if (world && ui) {
        o = ui->worldToScreen(o);
        ux = ui->worldToScreen(ux);
    }
    const float s = (ux - o).length();
    // A label scaled to almost nothing reports 1, because callers divide by the scale.
    return s > 1e-4f ? s : 1.0f;
}

TextLayoutResult Text::layoutAt(float size, float boxW, float boxH, bool wrap, TextOverflow overflow,
                                const TextMeasurer& m) const {
    // Parsing depends only on the text and the rich-text flag, so the many trial layouts of one
    // size search share the same runs.
    if (runsVersion_ != version_) {
        runs_ = parseRichText(text_, richText_);
        runsVersion_ = version_;
    }
    ++layoutCount_;
    TextLayoutInput in;
    in.fontSize = size;
    in.bold = bold_;
    in.alignment = alignment_;
    in.wrap = wrap;
    in.overflow = overflow;
    in.lineSpacing = lineSpacing_;
    in.boxWidth = boxW;
    in.boxHeight = boxH;
    return layoutText(runs_, in, m);
}

namespace {

// The largest size in [lo, hi) at which `fits` holds, found by halving to within half a percent
// of hi; `fits(lo)` holds and `fits(hi)` does not.
template <typename Fits>
float largestFitting(float lo, float hi, const Fits& fits) {
    // Fixed from the starting upper end. Searching 10 to 40 stops once the gap is at most 0.2:
    // eight halvings leave about 0.12. The cap of 12 bounds the work, and returning lo means the
    // result is a size that was found to fit.
    const float tolerance = hi * 0.005f;
    for (int i = 0; i < 12 && hi - lo > tolerance; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace

float Text::fitSize(float boxW, float boxH, const TextMeasurer& m) const {
    // A word broken between characters does not count as fitting: the text shrinks first.
    auto fits = [&](float s) {
        const TextLayoutResult r = layoutAt(s, boxW, boxH, wrap_, TextOverflow::Overflow, m);
        return !r.overflowing && !r.brokeWord;
    };
    // Testing both ends first gives the search the start it requires. If even the smallest size
    // does not fit, it is used anyway and the text overflows.
    if (fits(sizeMax_)) return sizeMax_;
    if (!fits(sizeMin_)) return sizeMin_;
    return largestFitting(sizeMin_, sizeMax_, fits);
}

// Finds the largest size at which no word is broken, with unlimited height since only the width
// matters here. It expects that a word breaks at fontSize_, which layoutFitted has checked before
// calling.
float Text::longWordSize(float boxW, const TextMeasurer& m) const {
    auto whole = [&](float s) { return !layoutAt(s, boxW, kInf, true, TextOverflow::Overflow, m).brokeWord; };
    const float floor = fontSize_ * kLongWordShrinkFloor;
    // A word too long even at the floor is broken at the label's own size.
    if (!whole(floor)) return fontSize_;
    return largestFitting(floor, fontSize_, whole);
}

// Chooses the size and lays out with it, returning the size through the last parameter.
// Auto-sizing searches its range; a fixed size is lowered only when wrapping had to break a word
// and shrinking is on.
TextLayoutResult Text::layoutFitted(float boxW, float boxH, TextOverflow overflow, const TextMeasurer& m,
                                    float& size) const {
    size = autoSize_ ? fitSize(boxW, boxH, m) : fontSize_;
    TextLayoutResult r = layoutAt(size, boxW, boxH, wrap_, overflow, m);
    if (!autoSize_ && r.brokeWord && wrap_ && shrinkLongWords_) {
        const float smaller = longWordSize(boxW, m);
        // longWordSize returns the full size when shrinking cannot help; the first layout is then
        // kept.
        if (smaller < size) {
            size = smaller;
            r = layoutAt(size, boxW, boxH, wrap_, overflow, m);
        }
    }
    return r;
}

// Rebuilds the cached layout when the version, box, scale or metrics no longer match, and returns
// whether it did. Margins wider than the rectangle leave a box of size 0, not a negative one.
bool Text::ensureLayout(float pixelScale) const {
    const Rect r = rectTransform().rect();
    const Vec2 box{std::max(0.0f, r.width - margins_.left - margins_.right),
                   std::max(0.0f, r.height - margins_.top - margins_.bottom)};
    const bool scaleOk = layoutScale_ > 0.0f && std::fabs(pixelScale / layoutScale_ - 1.0f) <= kRescaleTolerance;
    // A layout made with stand-in metrics (before the fonts were there) is made again once they
    // are, and one made with the fonts again when the language picks another face.
    TextRenderer* tr = layoutWithFont_ ? nullptr : renderer();
    // With font metrics the face must be the same; with rough metrics the layout holds only while
    // there is still no renderer.
    const bool metricsOk = layoutWithFont_ ? layoutFace_ == TextRenderer::faceIndex() : !tr;
    if (layoutVersion_ == version_ && box == layoutBox_ && scaleOk && metricsOk) return false;
    if (layoutWithFont_) tr = renderer();

    // A small scale drift keeps the old scale even when the text or box forces a new layout, so
    // glyph pixel sizes do not wobble and the cached preferred sizes, keyed by the same scale,
    // stay usable.
    const float scale = scaleOk ? layoutScale_ : pixelScale;
    Measurer meas(tr, scale);
    layoutWithFont_ = tr != nullptr;
    layoutFace_ = TextRenderer::faceIndex();
    const TextMeasurer& m = meas.get();

    layout_ = layoutFitted(box.x, box.y, overflow_, m, layoutSize_);
    layoutVersion_ = version_;
    layoutBox_ = box;
    layoutScale_ = scale;
    // Pictures compare this number to learn that the layout beneath them was replaced.
    ++layoutSerial_;
    return true;
}

// The returned reference is to the cache, so a later rebuild changes what it shows.
const TextLayoutResult& Text::currentLayout() const {
    ensureLayout(pixelScaleNow(nullptr));
    return layout_;
}

float Text::renderedFontSize() const {
    currentLayout();
    return layoutSize_;
}

float Text::measurePreferredWidth() const {
    const float scale = layoutScale_ > 0.0f ? layoutScale_ : pixelScaleNow(nullptr);
    TextRenderer* tr = renderer();
    // -1 marks the rough metrics, so the font becoming available causes a new measurement.
    const int metrics = tr ? TextRenderer::faceIndex() : -1;
    if (prefWidthVersion_ == version_ && prefWidthScale_ == scale && prefWidthMetrics_ == metrics) return prefWidth_;
    Measurer meas(tr, scale);
    prefWidthMetrics_ = metrics;
    // An auto-sized label asks for the room its largest size needs, on lines that are not wrapped.
    // Using the current fitted size instead would make the request depend on the box it was given.
    const float size = autoSize_ ? sizeMax_ : fontSize_;
    prefWidth_ = layoutAt(size, kInf, kInf, false, TextOverflow::Overflow, meas.get()).width + margins_.left + margins_.right;
    prefWidthVersion_ = version_;
    prefWidthScale_ = scale;
    return prefWidth_;
}

float Text::measurePreferredHeight(float width) const {
    const float scale = layoutScale_ > 0.0f ? layoutScale_ : pixelScaleNow(nullptr);
    TextRenderer* tr = renderer();
    const int metrics = tr ? TextRenderer::faceIndex() : -1;
    if (prefHeightVersion_ == version_ && prefHeightScale_ == scale && prefHeightWidth_ == width &&
        prefHeightMetrics_ == metrics)
        return prefHeight_;
    Measurer meas(tr, scale);
    prefHeightMetrics_ = metrics;
    // Without wrapping the line width has no limit, so the given width does not affect the height.
    const float boxW = wrap_ ? std::max(0.0f, width - margins_.left - margins_.right) : kInf;
    float size = 0.0f;
    if (autoSize_) {
        prefHeight_ = layoutAt(sizeMax_, boxW, kInf, wrap_, TextOverflow::Overflow, meas.get()).height;
    } else {
        // A fixed-size label is measured at the size its longest word makes it take.
        prefHeight_ = layoutFitted(boxW, kInf, TextOverflow::Overflow, meas.get(), size).height;
    }
    prefHeight_ += margins_.top + margins_.bottom;
    prefHeightVersion_ = version_;
    prefHeightScale_ = scale;
    prefHeightWidth_ = width;
    return prefHeight_;
}

Vec2 Text::preferredSize(float width) const {
    // A negative width means the label's current one.
    if (width < 0.0f) width = rectTransform().rect().width;
    return {measurePreferredWidth(), measurePreferredHeight(width)};
}

void Text::calculateLayoutInputHorizontal() { preferred_.x = measurePreferredWidth(); }
// Reads the rectangle's width at this moment, so the width has to be settled before the vertical
// pass.
void Text::calculateLayoutInputVertical() { preferred_.y = measurePreferredHeight(rectTransform().rect().width); }
float Text::preferredWidth() const { return preferred_.x; }
float Text::preferredHeight() const { return preferred_.y; }

// ---------------------------------------------------------------- drawing

namespace {

// A premultiplied RGBA buffer that pictures are composed in ("over", in drawing order).
struct Canvas32 {
    int width = 0;
    int height = 0;
    std::vector<float> px;  // r, g, b, a per pixel, colour premultiplied by alpha

    void reset(int w, int h) {
        width = w;
        height = h;
        // Clears as well as resizes: the buffer is reused, and pixels of the last picture would
        // show through otherwise.
        px.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0.0f);
    }
    // Coverage (0..255) at (x, y) of the buffer, in colour c.
    void blend(const RunCoverage& cov, int x, int y, Color c) {
        for (int j = 0; j < cov.height; ++j) {
            const int ty = y + j;
            // Rows and columns outside the buffer are skipped here because over() writes without
            // checking its position.
            if (ty < 0 || ty >= height) continue;
            const std::uint8_t* src = cov.alpha.data() + static_cast<std::size_t>(j) * cov.width;
            for (int i = 0; i < cov.width; ++i) {
                const int tx = x + i;
                if (src[i] == 0 || tx < 0 || tx >= width) continue;
                over(tx, ty, c, c.a * (static_cast<float>(src[i]) * (1.0f / 255.0f)));
            }
        }
    }
    void fill(int x0, int y0, int x1, int y1, Color c) {
        for (int ty = std::max(y0, 0); ty < std::min(y1, height); ++ty)
            for (int tx = std::max(x0, 0); tx < std::min(x1, width); ++tx) over(tx, ty, c, c.a);
    }
    void over(int x, int y, Color c, float a) {
        float* d = px.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        // Half-opaque red over opaque blue gives (0.5, 0, 0.5) with alpha 1. Premultiplied colours
        // let the same formula serve the colour and alpha channels.
        const float k = 1.0f - a;
        d[0] = c.r * a + d[0] * k;
        d[1] = c.g * a + d[1] * k;
        d[2] = c.b * a + d[2] * k;
        d[3] = a + d[3] * k;
    }
    // Straight-alpha RGBA8, the painter's texture layout.
    void pack(std::vector<std::uint32_t>& out) const {
        out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float* s = px.data() + i * 4;
            const float a = s[3];
            // Divides the alpha back out: (0.25, 0, 0, 0.5) becomes (0.5, 0, 0, 0.5). Empty pixels
            // are written as 0 to avoid dividing by zero.
            out[i] = a > 0.0f ? packRgba({s[0] / a, s[1] / a, s[2] / a, a}) : 0u;
        }
    }
};

// The nearest whole pixel.
int px(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// Works in two passes. The first queues glyph coverage and underlines with their pixel boxes; the
// second paints them in that order into a buffer just large enough for their union. The coverage
// pointers gathered in the first pass must stay valid until the second has used them.
void Text::compose(Picture& pic, const UiDrawState& st, Color tint, bool effectCopy) {
    struct Item {
        const RunCoverage* cov = nullptr;
        int x = 0, y = 0;  // where the trimmed coverage goes, pixels from the layout box's corner
        int x1 = 0, y1 = 0;
        Color color;
        bool solid = false;  // an underline: the box (x, y)-(x1, y1) filled
    };
    static thread_local std::vector<Item> items;
    items.clear();
    const float s = layoutScale_;
    auto runColor = [&](const PlacedRun& run) {
        if (effectCopy) return Color::white();
        // A run with its own colour ignores the tint's red, green and blue but still takes its
        // alpha, so coloured words fade along with the label.
        if (!run.color) return tint;
        Color c = *run.color;
        c.a *= tint.a;
        return c;
    };
    // Outlines of the whole label are queued before any glyph, so a run's outline cannot cover the
    // letters of its neighbour. The effect copy has none.
    if (!effectCopy && outlineWidth_ > 0.0f) {
        Color oc = outlineColor_;
        oc.a *= tint.a;
        for (const PlacedRun& run : layout_.runs) {
            const int rpx = FontMeasurer::pixelSize(run.size, s);
            // A quarter of the glyph size is the full width: 0.2 at 40 pixels gives 2 pixels. A
            // visible outline is at least one pixel.
            const int opx = std::max(1, static_cast<int>(std::lround(outlineWidth_ * static_cast<float>(rpx) * 0.25f)));
            const RunCoverage* cov = st.text->coverage(run.text, rpx, run.bold, opx);
            if (!cov || cov->width == 0) continue;
            // Starts opx further left and up, so the widened shape stays centred on the glyphs.
            const int x = px(run.x * s) - opx + cov->left, y = px(run.top * s) - opx + cov->top;
            items.push_back({cov, x, y, x + cov->width, y + cov->height, oc, false});
        }
    }
    for (const PlacedRun& run : layout_.runs) {
        const Color c = runColor(run);
        const int rpx = FontMeasurer::pixelSize(run.size, s);
        if (const RunCoverage* cov = st.text->coverage(run.text, rpx, run.bold, 0); cov && cov->width > 0) {
            const int x = px(run.x * s) + cov->left, y = px(run.top * s) + cov->top;
            items.push_back({cov, x, y, x + cov->width, y + cov->height, c, false});
        }
        if (run.underline) {
            // 6% of the size, or one screen pixel if that is more: 1 / s is a pixel in the label's
            // units.
            const float thick = std::max(run.size * 0.06f, 1.0f / s);
            const PlacedLine& line = layout_.lines[static_cast<std::size_t>(run.line)];
            const float top = line.top + line.baseline + run.size * 0.1f;
            const int y0 = px(top * s);
            // Rounding both edges could put them on the same row, which would drop the line, so
            // one row is forced.
            const int y1 = std::max(y0 + 1, px((top + thick) * s));
            items.push_back({nullptr, px(run.x * s), y0, px((run.x + run.width) * s), y1, c, true});
        }
    }

    // Recorded before the early return below, so a label with nothing visible is not composed
    // again on each draw.
    pic.layoutSerial = layoutSerial_;
    pic.painter = st.painter->painterId();
    pic.face = TextRenderer::faceIndex();
    pic.made = true;
    ++pictureCount_;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Item& it : items) {
        if (it.x1 <= it.x || it.y1 <= it.y) continue;
        // The first box replaces the zero start values; merging with them would stretch the
        // picture to the layout corner.
        x0 = any ? std::min(x0, it.x) : it.x;
        y0 = any ? std::min(y0, it.y) : it.y;
        x1 = any ? std::max(x1, it.x1) : it.x1;
        y1 = any ? std::max(y1, it.y1) : it.y1;
        any = true;
    }
    if (!any) {
        pic.texture.reset();
        pic.width = pic.height = 0;
        return;
    }
    static thread_local Canvas32 canvas;
    static thread_local std::vector<std::uint32_t> pixels;
    canvas.reset(x1 - x0, y1 - y0);
    for (const Item& it : items) {
        if (it.solid)
            canvas.fill(it.x - x0, it.y - y0, it.x1 - x0, it.y1 - y0, it.color);
        else
            canvas.blend(*it.cov, it.x - x0, it.y - y0, it.color);
    }
    canvas.pack(pixels);
    if (pic.texture && pic.width == canvas.width && pic.height == canvas.height) {
        st.painter->updateTexture(*pic.texture, pixels.data());
    } else {
        pic.texture = st.painter->createTexture(canvas.width, canvas.height, pixels.data());
        pic.width = canvas.width;
        pic.height = canvas.height;
    }
    // The picture's corner relative to the layout box, in pixels. It can be negative, as with an
    // outline reaching past the left edge.
    pic.left = x0;
    pic.top = y0;
}

void Text::drawShape(const UiDrawState& st, Vec2 offset, Color tint, bool effectCopy) {
    if (text_.empty() || !st.text || !st.text->available()) return;
    ensureLayout(pixelScaleNow(&st));
    Picture& pic = effectCopy ? effectPicture_ : picture_;
    // The effect copy's picture is white: its tint is the effect's colour. The label's own
    // picture carries its colours (and alpha) and is drawn untinted.
    const std::uint32_t tintKey = effectCopy ? 0xFFFFFFFFu : packRgba(tint);
    // Holds the outline's colour but not its width, which setOutlineWidth covers by raising the
    // version.
    std::uint32_t outlineKey = 0;
    if (!effectCopy && outlineWidth_ > 0.0f) {
        Color oc = outlineColor_;
        oc.a *= tint.a;
        outlineKey = packRgba(oc);
    }
    // The label's own colour is part of its picture, so a fading label is composed again whenever
    // its packed tint changes. The effect copy can change colour without that.
    if (!pic.made || pic.layoutSerial != layoutSerial_ || pic.painter != st.painter->painterId() ||
        pic.face != TextRenderer::faceIndex() || pic.tint != tintKey || pic.outline != outlineKey) {
        pic.tint = tintKey;
        pic.outline = outlineKey;
        compose(pic, st, tint, effectCopy);
    }
    if (!pic.texture) return;

    const Rect r = rectTransform().rect();
    const Affine2 m = transform().localToWorld();
    // The layout box's top-left corner in own space (y up), then the picture's.
    const float k = 1.0f / layoutScale_;  // pixels -> own units
    const Vec2 tl{r.x + margins_.left + offset.x + static_cast<float>(pic.left) * k,
                  r.yMax() - margins_.top + offset.y - static_cast<float>(pic.top) * k};
    const Vec2 size{static_cast<float>(pic.width) * k, static_cast<float>(pic.height) * k};
    TexturedQuad q;
    q.texture = pic.texture.get();
    q.tint = effectCopy ? tint : Color::white();
    // Corners run from top left to top right, bottom right and bottom left. Each is transformed on
    // its own, so a rotated label gets a rotated quad.
    q.corners[0] = st.toPainter(m.apply({tl.x, tl.y}));
    q.corners[1] = st.toPainter(m.apply({tl.x + size.x, tl.y}));
    q.corners[2] = st.toPainter(m.apply({tl.x + size.x, tl.y - size.y}));
    q.corners[3] = st.toPainter(m.apply({tl.x, tl.y - size.y}));
    st.painter->drawQuad(q);
}

std::unique_ptr<Component> Text::cloneComponent() const {
    // Copies settings only. Layout, measurements and pictures are left for the copy to build when
    // first needed.
    auto c = std::make_unique<Text>();
    copyGraphicTo(*c);
    c->text_ = text_;
    c->fontSize_ = fontSize_;
    c->autoSize_ = autoSize_;
    c->sizeMin_ = sizeMin_;
    c->sizeMax_ = sizeMax_;
    c->bold_ = bold_;
    c->alignment_ = alignment_;
    c->wrap_ = wrap_;
    c->shrinkLongWords_ = shrinkLongWords_;
    c->overflow_ = overflow_;
    c->lineSpacing_ = lineSpacing_;
    c->richText_ = richText_;
    c->margins_ = margins_;
    c->outlineWidth_ = outlineWidth_;
    c->outlineColor_ = outlineColor_;
    return c;
}

}  // namespace rt
