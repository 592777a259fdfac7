/*
 * Draws shapes into a pixel buffer by blending each new one over what is already there, so the
 * order of calls decides what ends up on top. Most shapes only give a bounding box and an inside
 * test to the shared sampling loop; polygon walks its own rows, arc is a chain of capsules and
 * glow takes one sample per pixel. The outline, composite and pack steps work on the finished
 * buffer in pixels, not design units, so an outline surrounds just what was drawn before it. A
 * measuring raster has an empty buffer, which is why code that touches pixels must leave early
 * when dry_ is set.
 */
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
        // Dividing each offset by its own radius reduces the test to the unit circle.
        const float u = (x - c.x) / rx, v = (y - c.y) / ry;
        return u * u + v * v <= 1.0f;
    });
}

void Raster::ring(Vec2 c, float r0, float r1, Color col) {
    shape(c.x - r1, c.y - r1, c.x + r1, c.y + r1, col, [&](float x, float y) {
        // Squared distances are compared, which saves a square root per sample; both rims belong
        // to the ring.
        const float d = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
        return d <= r1 * r1 && d >= r0 * r0;
    });
}

void Raster::rect(float x0, float y0, float x1, float y1, Color col) {
    shape(x0, y0, x1, y1, col, [&](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
}

bool Raster::inRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // (cx, cy) is the nearest point of the box shrunk by r on every side, so only the corners are
    // cut. In a 48 x 48 box with r = 10, the sample (1, 1) is measured from (10, 10): 81 + 81 =
    // 162 is more than 100, so it is outside.
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

void Raster::roundRect(float x0, float y0, float x1, float y1, float r, Color col) {
    shape(x0, y0, x1, y1, col, [&](float x, float y) { return inRoundRect(x, y, x0, y0, x1, y1, r); });
}

// The frame is the outer shape minus the same shape moved in by t. The inner radius shrinks by t
// too, which keeps the band even round the corners; once t reaches r it is 0 and the hole has
// square corners.
void Raster::roundFrame(float x0, float y0, float x1, float y1, float r, float t, Color col) {
    shape(x0, y0, x1, y1, col, [&](float x, float y) {
        return inRoundRect(x, y, x0, y0, x1, y1, r) &&
               !inRoundRect(x, y, x0 + t, y0 + t, x1 - t, y1 - t, std::max(0.0f, r - t));
    });
}

void Raster::polygon(const std::vector<Vec2>& p, Color col) {
    if (p.size() < 3 || col.a <= 0 || dry_) return;
    float x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    const Span s = span(x0, y0, x1, y1);
    if (s.empty()) return;
    sampleCoordinates(s);
    // Even-odd rule: a sample is inside when an odd number of the edges that span its height
    // cross its row to its right. A row of samples shares its crossings: each row works them out
    // once, sorted, and walks them along its samples from left to right (the samples' design x
    // grows with the pixel's; a mirrored scale searches them instead).
    const bool ascending = k_ > 0;
    const int columns = s.x1 - s.x0 + 1;
    std::vector<float> row;
    // Samples inside, 0 to 16 per column, summed over the four sample rows so that each pixel is
    // blended once. Blending after each sample row would compound the alpha: four blends at 4/16
    // cover only about 68% of a full pixel.
    std::vector<int> cover(static_cast<std::size_t>(columns));
    for (int y = s.y0; y <= s.y1; ++y) {
        std::fill(cover.begin(), cover.end(), 0);
        const float* ys = &sampleYs_[static_cast<std::size_t>(y - s.y0) * 4];
        for (int sy = 0; sy < 4; ++sy) {
            const float py = ys[sy];
            row.clear();
            // An edge counts when exactly one of its ends has y > py. A vertex lying on the sample
            // row is therefore counted once where the outline passes through it, horizontal edges
            // drop out, and the division below never has a zero divisor.
            for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
                if ((p[i].y > py) != (p[j].y > py))
                    row.push_back((p[j].x - p[i].x) * (py - p[i].y) / (p[j].y - p[i].y) + p[i].x);
            if (row.empty()) continue;
            std::sort(row.begin(), row.end());
            std::size_t passed = 0;  // the crossings at or left of the sample
            for (int c = 0; c < columns; ++c) {
                const float* xs = &sampleXs_[static_cast<std::size_t>(c) * 4];
                for (int sx = 0; sx < 4; ++sx) {
                    if (ascending) {
                        while (passed < row.size() && row[passed] <= xs[sx]) ++passed;
                    } else {
                        passed = static_cast<std::size_t>(std::upper_bound(row.begin(), row.end(), xs[sx]) - row.begin());
                    }
                    // The crossings not yet passed are those to the right. With crossings at 10
                    // and 20, a sample at 15 has one left and is inside; one at 5 has two and one
                    // at 25 has none, so both are outside.
                    if ((row.size() - passed) % 2 == 1) ++cover[static_cast<std::size_t>(c)];
                }
            }
        }
        for (int c = 0; c < columns; ++c)
            if (const int n = cover[static_cast<std::size_t>(c)]) blend(s.x0 + c, y, col, n / 16.0f);
    }
}

void Raster::capsule(Vec2 a, Vec2 b, float width, Color col) {
    const float r = width * 0.5f;
    shape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, col,
          [&](float x, float y) {
              const Vec2 ab = b - a, ap = Vec2{x, y} - a;
              const float l2 = ab.sqrLength();
              // t is the place of the closest point along the segment. Holding it to 0..1 gives
              // the round caps, and when a equals b it stays 0, which avoids dividing by zero and
              // draws a circle.
              const float t = l2 > 0 ? std::clamp(Vec2::dot(ap, ab) / l2, 0.0f, 1.0f) : 0.0f;
              return (ap - ab * t).sqrLength() <= r * r;
          });
}

void Raster::arc(Vec2 c, float r, float a0, float a1, float width, Color col) {
    // One straight piece per 8 degrees or so, at least 4: a half circle gets 180 / 8 = 22 pieces.
    // The round caps close the joints, but each piece is blended by itself, so a translucent
    // colour builds up where neighbours overlap.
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
    if (dry_) return;
    const int ix0 = std::max(0, static_cast<int>(std::floor((c.x - r) * k_ + o_.x)));
    const int iy0 = std::max(0, static_cast<int>(std::floor((c.y - r) * k_ + o_.y)));
    const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil((c.x + r) * k_ + o_.x)));
    const int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil((c.y + r) * k_ + o_.y)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            // Pixel centre taken back to design units, the inverse of the transform used for the
            // bounds above.
            const float dx = (x + 0.5f - o_.x) / k_ - c.x, dy = (y + 0.5f - o_.y) / k_ - c.y;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            // The squared falloff dims quickly: halfway out, d = 0.5 leaves a quarter of the
            // colour's alpha.
            if (d < 1.0f) blend(x, y, col, (1 - d) * (1 - d));
        }
}

void Raster::text(std::string_view s, Vec2 centre, float cell, Color col) { text(s, centre, cell, cell, col); }

void Raster::text(std::string_view s, Vec2 centre, float cellX, float cellY, Color col) {
    if (s.empty()) return;
    // A letter takes 5 columns plus 1 blank, and the last blank is dropped so the text centres
    // properly: two letters at cellX = 3 are 2 * 18 - 3 = 33 wide.
    const float w = s.size() * 6 * cellX - cellX, h = 7 * cellY;
    const float x0 = centre.x - w * 0.5f, y0 = centre.y - h * 0.5f;
    std::vector<const FontGlyph*> glyphs;
    // A character without a glyph stays in the list as nullptr, so it leaves a gap and later
    // letters keep their places.
    for (char ch : s) glyphs.push_back(findGlyph(ch));
    shape(x0, y0, x0 + w, y0 + h, col, [&](float x, float y) {
        // The sampling box has a pixel of margin, and the casts below round toward zero: without
        // this test, samples just left of or above the text would fall into column or row 0.
        if (x < x0 || y < y0) return false;
        const int gx = static_cast<int>((x - x0) / cellX), gy = static_cast<int>((y - y0) / cellY);
        const std::size_t index = static_cast<std::size_t>(gx / 6);
        const int column = gx % 6;
        if (index >= glyphs.size() || column >= 5 || gy >= 7 || !glyphs[index]) return false;
        return glyphs[index]->rows[gy][column] == '#';
    });
}

int Raster::topRow() const {
    if (dry_) return h_;
    for (int y = 0; y < h_; ++y)
        for (int x = w_ / 3; x < 2 * w_ / 3; ++x)
            if (px_[static_cast<std::size_t>(y) * w_ + x].a > 0.5f) return y;
    return h_;
}

void Raster::outline(Color col, float radius) {
    if (dry_) return;
    const int r = static_cast<int>(std::ceil(radius));
    // The grown alpha is taken in full before any pixel changes; otherwise the new outline would
    // itself be grown.
    const std::vector<float> grown = r < 0 ? std::vector<float>(px_.size(), 0.0f) : grownAlpha(radius, r);
    for (std::size_t i = 0; i < px_.size(); ++i) {
        // The factor 1.5 firms up the soft rim: a grown alpha of 0.4 becomes 0.6, and from 2/3 up
        // the outline is at full strength. The old pixel goes over it, so solid areas keep their
        // colour.
        Color under = col.withAlpha(col.a * std::min(1.0f, grown[i] * 1.5f));
        px_[i] = over(px_[i], under);
    }
}

std::vector<float> Raster::grownAlpha(float radius, int r) const {
    const std::size_t n = px_.size();
    // The disc of offsets: row dy reaches `reach[dy + r]` pixels either side (-1: none).
    std::vector<int> reach(static_cast<std::size_t>(2 * r + 1), -1);
    // The added 0.5 rounds the disc out a little. For radius 1.5 the limit is 2.75: rows -1 to 1
    // reach one pixel either side and rows -2 and 2 stay at -1, so the disc is a 3 x 3 block.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = 0; dx <= r; ++dx)
            if (!(dx * dx + dy * dy > radius * radius + 0.5f)) reach[static_cast<std::size_t>(dy + r)] = dx;
    // rowMax[k]: the highest alpha within k pixels left or right of each pixel, in its row.
    std::vector<std::vector<float>> rowMax(static_cast<std::size_t>(r + 1));
    rowMax[0].resize(n);
    for (std::size_t i = 0; i < n; ++i) rowMax[0][i] = px_[i].a;
    for (int k = 1; k <= r; ++k) {
        // A window of k is the window of k - 1 plus one new pixel at each end, so each width costs
        // two comparisons per pixel. The ends are read from px_, and those beyond the row are left
        // out.
        rowMax[static_cast<std::size_t>(k)] = rowMax[static_cast<std::size_t>(k - 1)];
        std::vector<float>& wider = rowMax[static_cast<std::size_t>(k)];
        for (int y = 0; y < h_; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * w_;
            for (int x = 0; x < w_; ++x) {
                float& m = wider[row + x];
                if (x - k >= 0) m = std::max(m, px_[row + x - k].a);
                if (x + k < w_) m = std::max(m, px_[row + x + k].a);
            }
        }
    }
    std::vector<float> grown(n, 0.0f);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float m = 0;
            // Row by row from the top, done once a row has reached full cover.
            for (int dy = -r; dy <= r && m < 1.0f; ++dy) {
                const int k = reach[static_cast<std::size_t>(dy + r)];
                const int yy = y + dy;
                if (k < 0 || yy < 0 || yy >= h_) continue;
                m = std::max(m, rowMax[static_cast<std::size_t>(k)][static_cast<std::size_t>(yy) * w_ + x]);
            }
            grown[static_cast<std::size_t>(y) * w_ + x] = m;
        }
    return grown;
}

// Pixels are matched by position and the transforms play no part. Rasters of different sizes, or a
// dry one, leave this picture unchanged without any report.
void Raster::composite(const Raster& top) {
    if (top.w_ != w_ || top.h_ != h_ || dry_ || top.dry_) return;
    for (std::size_t i = 0; i < px_.size(); ++i) px_[i] = over(top.px_[i], px_[i]);
}

std::vector<std::uint32_t> Raster::pack() const {
    if (dry_) return {};
    std::vector<std::uint32_t> out(px_.size());
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w_ + x;
            Color c = px_[i];
            if (c.a <= 0.0f) {
                // Plain average of the visible pixels among the neighbours, with alpha kept at 0.
                // It reads px_ and writes to out, so colour spreads exactly one pixel; a pixel
                // with no visible neighbour becomes clear.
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
