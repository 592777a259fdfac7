#include "platform/ui/text.h"

#include <cmath>
#include <optional>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_renderer.h"
#include "platform/ui/ui_system.h"

namespace rt {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kRescaleTolerance = 0.15f;

// Stand-in metrics when no font engine is around (no UI system yet): half an em per character.
class RoughMeasurer final : public TextMeasurer {
public:
    float width(std::string_view s, float size, bool) const override {
        float n = 0.0f;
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
    const TextMeasurer& get() const { return font ? static_cast<const TextMeasurer&>(*font) : rough; }
    RoughMeasurer rough;
    std::optional<FontMeasurer> font;
};
}  // namespace

Text::Text() { setRaycastTarget(true); }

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
    ++version_;
}

TextRenderer* Text::renderer() const {
    UiSystem* ui = UiSystem::of(scene());
    if (!ui) return nullptr;
    TextRenderer& r = ui->text();
    return r.available() ? &r : nullptr;
}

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
    return s > 1e-4f ? s : 1.0f;
}

TextLayoutResult Text::layoutAt(float size, float boxW, float boxH, bool wrap, TextOverflow overflow,
                                const TextMeasurer& m) const {
    if (runsVersion_ != version_) {
        runs_ = parseRichText(text_, richText_);
        runsVersion_ = version_;
    }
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

float Text::fitSize(float boxW, float boxH, const TextMeasurer& m) const {
    auto fits = [&](float s) { return !layoutAt(s, boxW, boxH, wrap_, TextOverflow::Overflow, m).overflowing; };
    if (fits(sizeMax_)) return sizeMax_;
    if (!fits(sizeMin_)) return sizeMin_;
    float lo = sizeMin_, hi = sizeMax_;
    for (int i = 0; i < 12 && hi - lo > sizeMax_ * 0.005f; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

bool Text::ensureLayout(float pixelScale) const {
    const Rect r = rectTransform().rect();
    const Vec2 box{std::max(0.0f, r.width - margins_.left - margins_.right),
                   std::max(0.0f, r.height - margins_.top - margins_.bottom)};
    const bool scaleOk = layoutScale_ > 0.0f && std::fabs(pixelScale / layoutScale_ - 1.0f) <= kRescaleTolerance;
    // A layout made with stand-in metrics (before the fonts were there) is made again once they are.
    TextRenderer* tr = layoutWithFont_ ? nullptr : renderer();
    if (layoutVersion_ == version_ && box == layoutBox_ && scaleOk && (layoutWithFont_ || !tr)) return false;
    if (layoutWithFont_) tr = renderer();

    const float scale = scaleOk ? layoutScale_ : pixelScale;
    Measurer meas(tr, scale);
    layoutWithFont_ = tr != nullptr;
    const TextMeasurer& m = meas.get();

    layoutSize_ = autoSize_ ? fitSize(box.x, box.y, m) : fontSize_;
    layout_ = layoutAt(layoutSize_, box.x, box.y, wrap_, overflow_, m);
    layoutVersion_ = version_;
    layoutBox_ = box;
    layoutScale_ = scale;
    ++layoutSerial_;
    return true;
}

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
    if (prefWidthVersion_ == version_ && prefWidthScale_ == scale && prefWidthFont_ == (tr != nullptr)) return prefWidth_;
    Measurer meas(tr, scale);
    prefWidthFont_ = tr != nullptr;
    const float size = autoSize_ ? sizeMax_ : fontSize_;
    prefWidth_ = layoutAt(size, kInf, kInf, false, TextOverflow::Overflow, meas.get()).width + margins_.left + margins_.right;
    prefWidthVersion_ = version_;
    prefWidthScale_ = scale;
    return prefWidth_;
}

float Text::measurePreferredHeight(float width) const {
    const float scale = layoutScale_ > 0.0f ? layoutScale_ : pixelScaleNow(nullptr);
    TextRenderer* tr = renderer();
    if (prefHeightVersion_ == version_ && prefHeightScale_ == scale && prefHeightWidth_ == width &&
        prefHeightFont_ == (tr != nullptr))
        return prefHeight_;
    Measurer meas(tr, scale);
    prefHeightFont_ = tr != nullptr;
    const float size = autoSize_ ? sizeMax_ : fontSize_;
    const float boxW = wrap_ ? std::max(0.0f, width - margins_.left - margins_.right) : kInf;
    prefHeight_ = layoutAt(size, boxW, kInf, wrap_, TextOverflow::Overflow, meas.get()).height + margins_.top + margins_.bottom;
    prefHeightVersion_ = version_;
    prefHeightScale_ = scale;
    prefHeightWidth_ = width;
    return prefHeight_;
}

Vec2 Text::preferredSize(float width) const {
    if (width < 0.0f) width = rectTransform().rect().width;
    return {measurePreferredWidth(), measurePreferredHeight(width)};
}

void Text::calculateLayoutInputHorizontal() { preferred_.x = measurePreferredWidth(); }
void Text::calculateLayoutInputVertical() { preferred_.y = measurePreferredHeight(rectTransform().rect().width); }
float Text::preferredWidth() const { return preferred_.x; }
float Text::preferredHeight() const { return preferred_.y; }

// ---------------------------------------------------------------- drawing

void Text::refreshPieces(const UiDrawState& st) {
    if (piecesSerial_ == layoutSerial_ && piecesPainter_ == st.painter->painterId() &&
        piecesFace_ == TextRenderer::faceIndex())
        return;
    pieces_.clear();
    pieces_.reserve(layout_.runs.size());
    for (const PlacedRun& run : layout_.runs) {
        Piece p;
        const int px = FontMeasurer::pixelSize(run.size, layoutScale_);
        const float k = run.size / static_cast<float>(px);  // pixels -> own units
        if (const TextPiece* tp = st.text->piece(*st.painter, run.text, px, run.bold, 0)) {
            p.fill = tp->texture;
            p.size = {static_cast<float>(tp->width) * k, static_cast<float>(tp->height) * k};
        }
        if (outlineWidth_ > 0.0f) {
            const int opx = std::max(1, static_cast<int>(std::lround(outlineWidth_ * static_cast<float>(px) * 0.25f)));
            if (const TextPiece* op = st.text->piece(*st.painter, run.text, px, run.bold, opx)) {
                p.outline = op->texture;
                p.outlineSize = {static_cast<float>(op->width) * k, static_cast<float>(op->height) * k};
                p.outlineInset = static_cast<float>(opx) * k;
            }
        }
        pieces_.push_back(std::move(p));
    }
    piecesSerial_ = layoutSerial_;
    piecesPainter_ = st.painter->painterId();
    piecesFace_ = TextRenderer::faceIndex();
}

void Text::drawShape(const UiDrawState& st, Vec2 offset, Color tint, bool effectCopy) {
    if (text_.empty() || !st.text || !st.text->available()) return;
    ensureLayout(pixelScaleNow(&st));
    refreshPieces(st);
    const Rect r = rectTransform().rect();
    const Affine2 m = transform().localToWorld();
    // The layout box's top-left corner in own space (y up).
    const Vec2 origin{r.x + margins_.left + offset.x, r.yMax() - margins_.top + offset.y};

    auto quad = [&](const std::shared_ptr<Texture>& tex, Vec2 topLeft, Vec2 size, Color c) {
        if (!tex || c.a <= 0.0f) return;
        TexturedQuad q;
        q.texture = tex.get();
        q.tint = c;
        q.corners[0] = st.toPainter(m.apply({topLeft.x, topLeft.y}));
        q.corners[1] = st.toPainter(m.apply({topLeft.x + size.x, topLeft.y}));
        q.corners[2] = st.toPainter(m.apply({topLeft.x + size.x, topLeft.y - size.y}));
        q.corners[3] = st.toPainter(m.apply({topLeft.x, topLeft.y - size.y}));
        st.painter->drawQuad(q);
    };
    auto runColor = [&](const PlacedRun& run) {
        if (effectCopy || !run.color) return tint;
        Color c = *run.color;
        c.a *= tint.a;
        return c;
    };

    const std::size_t n = std::min(pieces_.size(), layout_.runs.size());
    if (!effectCopy && outlineWidth_ > 0.0f) {
        Color oc = outlineColor_;
        oc.a *= tint.a;
        for (std::size_t i = 0; i < n; ++i) {
            const PlacedRun& run = layout_.runs[i];
            const Piece& p = pieces_[i];
            quad(p.outline, {origin.x + run.x - p.outlineInset, origin.y - run.top + p.outlineInset}, p.outlineSize, oc);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const PlacedRun& run = layout_.runs[i];
        const Piece& p = pieces_[i];
        const Color c = runColor(run);
        quad(p.fill, {origin.x + run.x, origin.y - run.top}, p.size, c);
        if (run.underline && c.a > 0.0f) {
            const float thick = std::max(run.size * 0.06f, 1.0f / layoutScale_);
            const float baseline = layout_.lines[static_cast<std::size_t>(run.line)].top +
                                   layout_.lines[static_cast<std::size_t>(run.line)].baseline;
            const float y = origin.y - baseline - run.size * 0.1f;
            fillLocalRect(st, m, Rect{origin.x + run.x - offset.x, y - thick - offset.y, run.width, thick}, offset, c);
        }
    }
}

std::unique_ptr<Component> Text::cloneComponent() const {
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
    c->overflow_ = overflow_;
    c->lineSpacing_ = lineSpacing_;
    c->richText_ = richText_;
    c->margins_ = margins_;
    c->outlineWidth_ = outlineWidth_;
    c->outlineColor_ = outlineColor_;
    return c;
}

}  // namespace rt
