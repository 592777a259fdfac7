#include "platform/render/art/raster.h"

#include "platform/render/art/pixel_font.h"
#include "platform/render/painter.h"

namespace rt::art {

void Raster::circle(Vec2 c, float r, Color col) {
    shape(c.x - r, c.y - r, c.x + r, c.y + r, col,
          [&](float x, float y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r; });
}

void Raster::ellipse(Vec2 c, float rx, float ry, Color col) {
    shape(c.x - rx, c.y - ry, c.x + rx, c.y + ry, col, [&](float x, float y) {
        const float u = (x - c.x) / rx, v = (y - c.y) / ry;
        return u * u + v * v <= 1.0f;
    });
}

void Raster::ring(Vec2 c, float r0, float r1, Color col) {
    shape(c.x - r1, c.y - r1, c.x + r1, c.y + r1, col, [&](float x, float y) {
        const float d = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
        return d <= r1 * r1 && d >= r0 * r0;
    });
}

void Raster::rect(float x0, float y0, float x1, float y1, Color col) {
    shape(x0, y0, x1, y1, col, [&](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
}

bool Raster::inRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

void Raster::roundRect(float x0, float y0, float x1, float y1, float r, Color col) {
    shape(x0, y0, x1, y1, col, [&](float x, float y) { return inRoundRect(x, y, x0, y0, x1, y1, r); });
}

void Raster::roundFrame(float x0, float y0, float x1, float y1, float r, float t, Color col) {
    shape(x0, y0, x1, y1, col, [&](float x, float y) {
        return inRoundRect(x, y, x0, y0, x1, y1, r) &&
               !inRoundRect(x, y, x0 + t, y0 + t, x1 - t, y1 - t, std::max(0.0f, r - t));
    });
}

void Raster::polygon(const std::vector<Vec2>& p, Color col) {
    if (p.size() < 3) return;
    float x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    shape(x0, y0, x1, y1, col, [&](float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                in = !in;
        }
        return in;
    });
}

void Raster::capsule(Vec2 a, Vec2 b, float width, Color col) {
    const float r = width * 0.5f;
    shape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, col,
          [&](float x, float y) {
              const Vec2 ab = b - a, ap = Vec2{x, y} - a;
              const float l2 = ab.sqrLength();
              const float t = l2 > 0 ? std::clamp(Vec2::dot(ap, ab) / l2, 0.0f, 1.0f) : 0.0f;
              return (ap - ab * t).sqrLength() <= r * r;
          });
}

void Raster::arc(Vec2 c, float r, float a0, float a1, float width, Color col) {
    const int n = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 8));
    Vec2 prev{c.x + std::cos(a0 * kDeg2Rad) * r, c.y + std::sin(a0 * kDeg2Rad) * r};
    for (int i = 1; i <= n; ++i) {
        const float a = (a0 + (a1 - a0) * i / n) * kDeg2Rad;
        const Vec2 cur{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
        capsule(prev, cur, width, col);
        prev = cur;
    }
}

void Raster::glow(Vec2 c, float r, Color col) {
    const int ix0 = std::max(0, static_cast<int>(std::floor((c.x - r) * k_ + o_.x)));
    const int iy0 = std::max(0, static_cast<int>(std::floor((c.y - r) * k_ + o_.y)));
    const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil((c.x + r) * k_ + o_.x)));
    const int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil((c.y + r) * k_ + o_.y)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float dx = (x + 0.5f - o_.x) / k_ - c.x, dy = (y + 0.5f - o_.y) / k_ - c.y;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            if (d < 1.0f) blend(x, y, col, (1 - d) * (1 - d));
        }
}

void Raster::text(std::string_view s, Vec2 centre, float cell, Color col) { text(s, centre, cell, cell, col); }

void Raster::text(std::string_view s, Vec2 centre, float cellX, float cellY, Color col) {
    if (s.empty()) return;
    const float w = s.size() * 6 * cellX - cellX, h = 7 * cellY;
    const float x0 = centre.x - w * 0.5f, y0 = centre.y - h * 0.5f;
    std::vector<const FontGlyph*> glyphs;
    for (char ch : s) glyphs.push_back(findGlyph(ch));
    shape(x0, y0, x0 + w, y0 + h, col, [&](float x, float y) {
        if (x < x0 || y < y0) return false;
        const int gx = static_cast<int>((x - x0) / cellX), gy = static_cast<int>((y - y0) / cellY);
        const std::size_t index = static_cast<std::size_t>(gx / 6);
        const int column = gx % 6;
        if (index >= glyphs.size() || column >= 5 || gy >= 7 || !glyphs[index]) return false;
        return glyphs[index]->rows[gy][column] == '#';
    });
}

int Raster::topRow() const {
    for (int y = 0; y < h_; ++y)
        for (int x = w_ / 3; x < 2 * w_ / 3; ++x)
            if (px_[static_cast<std::size_t>(y) * w_ + x].a > 0.5f) return y;
    return h_;
}

void Raster::outline(Color col, float radius) {
    const int r = static_cast<int>(std::ceil(radius));
    std::vector<float> grown(px_.size(), 0.0f);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float m = 0;
            for (int dy = -r; dy <= r && m < 1.0f; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    if (dx * dx + dy * dy > radius * radius + 0.5f) continue;
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= w_ || yy >= h_) continue;
                    m = std::max(m, px_[static_cast<std::size_t>(yy) * w_ + xx].a);
                }
            grown[static_cast<std::size_t>(y) * w_ + x] = m;
        }
    for (std::size_t i = 0; i < px_.size(); ++i) {
        Color under = col.withAlpha(col.a * std::min(1.0f, grown[i] * 1.5f));
        px_[i] = over(px_[i], under);
    }
}

void Raster::composite(const Raster& top) {
    if (top.w_ != w_ || top.h_ != h_) return;
    for (std::size_t i = 0; i < px_.size(); ++i) px_[i] = over(top.px_[i], px_[i]);
}

std::vector<std::uint32_t> Raster::pack() const {
    std::vector<std::uint32_t> out(px_.size());
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w_ + x;
            Color c = px_[i];
            if (c.a <= 0.0f) {
                float r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w_ || yy >= h_) continue;
                        const Color& q = px_[static_cast<std::size_t>(yy) * w_ + xx];
                        if (q.a > 0) {
                            r += q.r;
                            g += q.g;
                            b += q.b;
                            n += 1;
                        }
                    }
                c = n > 0 ? Color{r / n, g / n, b / n, 0} : Color::clear();
            }
            out[i] = packRgba(c);
        }
    return out;
}

}  // namespace rt::art
