/*
 * Paints sprite pictures in memory from nothing but their asset paths. Art::family sorts a path
 * into a family by its folder and by keywords, drawForFamily calls that family's painter, and the
 * painter draws on a Canvas and returns a packed Picture through finish. Digits and demon sets
 * consist of several pictures, which buildSheet draws and packSheet joins in one texture.
 * Variation comes from hashes of names and paths, so a path gives the same picture on each run.
 * Art::sprite and Art::sheet keep their results in one shared cache that has no lock, so calls
 * must not overlap between threads.
 */
#include "platform/render/art.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace rt {

namespace {

// ================================================================ text helpers

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool containsCi(std::string_view s, std::string_view needle) {
    // An empty needle is found in any string and a needle longer than s in none; this one return
    // covers both. It also keeps the loop below to positions where the whole needle fits.
    if (needle.empty() || needle.size() > s.size()) return needle.empty();
    for (std::size_t i = 0; i + needle.size() <= s.size(); ++i) {
        bool ok = true;
        for (std::size_t j = 0; j < needle.size() && ok; ++j)
            ok = std::tolower(static_cast<unsigned char>(s[i + j])) == std::tolower(static_cast<unsigned char>(needle[j]));
        if (ok) return true;
    }
    return false;
}

// The words are matched as substrings and without regard to case, not as whole words: "red" is
// also found in "Hundred". Callers that test several groups therefore depend on the order of their
// tests.
bool anyCi(std::string_view s, std::initializer_list<std::string_view> words) {
    for (auto w : words)
        if (containsCi(s, w)) return true;
    return false;
}

std::string_view lastSegment(std::string_view path) {
    // A path without a slash is its own last segment. The result is a view into the caller's
    // string and must not outlive it.
    const auto p = path.rfind('/');
    return p == std::string_view::npos ? path : path.substr(p + 1);
}

// Trailing decimal digits of a name ("TowerMon0305" -> "0305").
std::string_view trailingDigits(std::string_view s) {
    // Walks back from the end, so digits in the middle of a name do not count, and a name that
    // ends in another character gives an empty view.
    std::size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    return s.substr(i);
}

int toInt(std::string_view digits, int fallback) {
    // Nine digits are the most that fit an int whatever they are, since 999999999 is below
    // 2147483647. Longer runs take the fallback instead of overflowing.
    if (digits.empty() || digits.size() > 9) return fallback;
    int v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

// The 32-bit FNV-1a hash. Its result is fixed by the algorithm, which std::hash does not promise,
// so the colours and shapes picked from it stay the same from build to build. Any change here
// recolours every picture whose look comes from a hash.
std::uint32_t fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Small deterministic generator for per-picture variation.
struct Rng {
    std::uint32_t s;
    // A xorshift generator that starts at zero stays at zero for good, so a zero seed is replaced
    // by a fixed non-zero one.
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Keeps the upper 24 bits and divides by 2 to the power of 24. A float holds 24 bits exactly,
    // so the result cannot round up to 1 and stays in the range from 0 up to but not including 1.
    float unit() { return (next() >> 8) / 16777216.0f; }
    float range(float a, float b) { return a + (b - a) * unit(); }
};

// ================================================================ colours

Color hsv(float hDeg, float s, float v, float a = 1.0f) {
    // fmod keeps the sign of its first argument, so a negative hue needs the extra turn: -30
    // becomes 330. Hues beyond a full circle wrap, which lets callers add up steps freely.
    float h = std::fmod(hDeg, 360.0f);
    if (h < 0) h += 360.0f;
    // c is the strength of the strongest channel, x that of the second one, and m the grey part
    // added to all three. Hue 30 with s and v at 1 gives c = 1, x = 0.5 and m = 0, which is the
    // orange (1, 0.5, 0).
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) { r = c; g = x; }
    else if (h < 120) { r = x; g = c; }
    else if (h < 180) { g = c; b = x; }
    else if (h < 240) { g = x; b = c; }
    else if (h < 300) { r = x; b = c; }
    else { r = c; b = x; }
    return {r + m, g + m, b + m, a};
}

// Factors above 1 brighten and those below 1 darken. Channels are held at 1, so a strongly
// brightened colour also moves toward white; alpha is left alone.
Color shade(Color c, float k) { return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a}; }
Color mixc(Color a, Color b, float t) { return Color::lerp(a, b, t); }

constexpr Color kOutline{0.08f, 0.07f, 0.10f, 1.0f};
constexpr Color kSkin{1.0f, 0.84f, 0.68f, 1.0f};
constexpr Color kWood{0.55f, 0.34f, 0.16f, 1.0f};
constexpr Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
constexpr Color kWhite{1, 1, 1, 1};

// Element colour from keywords in a name (effects, balls, staffs).
Color elementColor(std::string_view s) {
    // The first group that matches decides. "YellowMagic" has to be caught as gold here, before
    // the plain "yellow" of the lightning group, and a name with both "ice" and "fire" comes out
    // blue. The effect painters pass the whole path, so folder names count as well.
    if (anyCi(s, {"zirl"})) return {0.30f, 1.0f, 0.85f, 1};
    if (anyCi(s, {"gold", "yellowmagic"})) return {1.0f, 0.82f, 0.20f, 1};
    if (anyCi(s, {"heal", "life", "green", "hp"})) return {0.35f, 1.0f, 0.45f, 1};
    if (anyCi(s, {"blood", "bleed"})) return {0.85f, 0.06f, 0.12f, 1};
    if (anyCi(s, {"ice", "snow", "frozen", "frost", "blue"})) return {0.55f, 0.85f, 1.0f, 1};
    if (anyCi(s, {"lightning", "thunder", "shock", "yellow", "electric"})) return {1.0f, 0.95f, 0.35f, 1};
    if (anyCi(s, {"purple", "dark", "warlock", "demon", "shadow", "curse", "devil", "rune", "mana"}))
        return {0.72f, 0.32f, 1.0f, 1};
    if (anyCi(s, {"fire", "red", "flame", "burn", "explosion", "lava"})) return {1.0f, 0.50f, 0.12f, 1};
    return {1.0f, 0.95f, 0.80f, 1};
}

// ================================================================ pixel font (5 x 7)

struct Glyph {
    char c;
    // Seven rows of five characters, top to bottom; '#' marks a set pixel. Canvas::text indexes
    // the rows directly, so a shorter string would be read past its end.
    const char* rows[7];
};

const Glyph kFont[] = {
    {'0', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'a', {"     ", "     ", " ### ", "    #", " ####", "#   #", " ####"}},
    {'i', {"  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'s', {"     ", "     ", " ####", "#    ", " ### ", "    #", "#### "}},
    {'x', {"     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'%', {"##  #", "##  #", "   # ", "  #  ", " #   ", "#  ##", "#  ##"}},
};

// The exact character is tried first because a, i, s and x have small glyphs of their own, used in
// suffixes such as "Qa" and "Sx". Other small letters fall back to their capital. A character
// without a glyph gives null, which the text drawing turns into a blank.
const Glyph* findGlyph(char c) {
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kFont)
        if (g.c == up) return &g;
    return nullptr;
}

// ================================================================ canvas

// An RGBA picture drawn with anti-aliased shapes (4x4 samples per pixel). Coordinates are design
// units mapped to pixels by a scale and an offset; y points down (rows top to bottom).
class Canvas {
public:
    // Starts fully transparent. The scale turns design units into pixels, so a 128 pixel canvas
    // with scale 2 still takes the 64 x 64 coordinates of the figures.
    Canvas(int w, int h, float scale = 1.0f) : w_(w), h_(h), k_(scale), px_(static_cast<std::size_t>(w) * h, Color::clear()) {}

    int width() const { return w_; }
    int height() const { return h_; }
    // Applies to shapes drawn from now on; pixels already painted stay where they are. The scale
    // must not be zero, since sampling divides by it.
    void setTransform(float scale, Vec2 offset) {
        k_ = scale;
        o_ = offset;
    }
    float scale() const { return k_; }

    // The filled outlines below all go through here. inside is asked, in design units, about 16
    // points of each pixel near the box, and the share of hits becomes the coverage: 4 hits paint
    // the colour at a quarter of its alpha. The box must enclose the shape, because pixels further
    // out are never tested.
    template <class F>
    void shape(float x0, float y0, float x1, float y1, Color c, F&& inside) {
        if (c.a <= 0) return;
        // The box is turned into pixels, widened by one pixel for partly covered edges and cut to
        // the picture. A shape that lies outside altogether leaves an empty range and draws
        // nothing.
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0 * k_ + o_.x)) - 1);
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0 * k_ + o_.y)) - 1);
        const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1 * k_ + o_.x)) + 1);
        const int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1 * k_ + o_.y)) + 1);
        for (int y = iy0; y <= iy1; ++y) {
            for (int x = ix0; x <= ix1; ++x) {
                int n = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // The sample points sit at 0.125, 0.375, 0.625 and 0.875 of the pixel.
                        // This undoes the transform, so inside never has to know about scale or
                        // offset.
                        const float dx = (x + (sx + 0.5f) * 0.25f - o_.x) / k_;
                        const float dy = (y + (sy + 0.5f) * 0.25f - o_.y) / k_;
                        if (inside(dx, dy)) ++n;
                    }
                // The pixel is blended once for the whole shape, whatever number of samples hit.
                // Two shapes that merely touch are blended one after the other and can leave a
                // faint seam between them.
                if (n) blend(x, y, c, n / 16.0f);
            }
        }
    }

    void circle(Vec2 c, float r, Color col) {
        shape(c.x - r, c.y - r, c.x + r, c.y + r, col,
              [&](float x, float y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r; });
    }
    void ellipse(Vec2 c, float rx, float ry, Color col) {
        shape(c.x - rx, c.y - ry, c.x + rx, c.y + ry, col, [&](float x, float y) {
            // Measures in units of the radii, which makes the ellipse a unit circle; neither
            // radius may be zero.
            const float u = (x - c.x) / rx, v = (y - c.y) / ry;
            return u * u + v * v <= 1.0f;
        });
    }
    void ring(Vec2 c, float r0, float r1, Color col) {
        shape(c.x - r1, c.y - r1, c.x + r1, c.y + r1, col, [&](float x, float y) {
            // Compares squared distances, so no root is needed. r0 is the inner and r1 the outer
            // radius.
            const float d = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
            return d <= r1 * r1 && d >= r0 * r0;
        });
    }
    void rect(float x0, float y0, float x1, float y1, Color col) {
        shape(x0, y0, x1, y1, col, [&](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
    }
    static bool inRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // Finds the nearest point of the rectangle shrunk by r on all sides and compares the
        // distance to it with r. Along the straight sides this changes nothing; in the corners it
        // cuts the quarter circle.
        const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
    void roundRect(float x0, float y0, float x1, float y1, float r, Color col) {
        shape(x0, y0, x1, y1, col, [&](float x, float y) { return inRoundRect(x, y, x0, y0, x1, y1, r); });
    }
    // The area between an outer and an inner rounded rectangle. The inner radius is smaller by the
    // thickness t, so the band keeps its width around the corners: r = 9 and t = 6 leave an inner
    // radius of 3. Where t is larger than r, the inner corners are square.
    void roundFrame(float x0, float y0, float x1, float y1, float r, float t, Color col) {
        shape(x0, y0, x1, y1, col, [&](float x, float y) {
            return inRoundRect(x, y, x0, y0, x1, y1, r) &&
                   !inRoundRect(x, y, x0 + t, y0 + t, x1 - t, y1 - t, std::max(0.0f, r - t));
        });
    }
    void polygon(const std::vector<Vec2>& p, Color col) {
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
            // Counts how often a ray to the right crosses the outline; an odd count means inside.
            // That works for either winding and for concave outlines such as arrows and stars. j
            // trails i and starts at the last corner, which closes the outline.
            for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                // The first test demands that the two ends lie on different sides of y. It must
                // stay in front, because it keeps horizontal edges, and so a division by zero, out
                // of the second.
                if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                    in = !in;
            }
            return in;
        });
    }
    void capsule(Vec2 a, Vec2 b, float width, Color col) {
        const float r = width * 0.5f;
        shape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, col,
              [&](float x, float y) {
                  const Vec2 ab = b - a, ap = Vec2{x, y} - a;
                  const float l2 = ab.sqrLength();
                  // The position of the nearest point on the line, held between its two ends; this
                  // is what rounds the caps. When both ends are the same point, the result is a
                  // plain disc.
                  const float t = l2 > 0 ? std::clamp(Vec2::dot(ap, ab) / l2, 0.0f, 1.0f) : 0.0f;
                  return (ap - ab * t).sqrLength() <= r * r;
              });
    }
    // A thick arc of a circle from angle a0 to a1 (degrees, 0 = +x, clockwise on screen).
    void arc(Vec2 c, float r, float a0, float a1, float width, Color col) {
        // The arc is a chain of capsules of about 8 degrees each and at least four of them: 110
        // degrees make 13 pieces. Their round ends fill the joints. Each piece is blended
        // separately, so a translucent colour would build up where they overlap.
        const int n = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 8));
        Vec2 prev{c.x + std::cos(a0 * kDeg2Rad) * r, c.y + std::sin(a0 * kDeg2Rad) * r};
        for (int i = 1; i <= n; ++i) {
            const float a = (a0 + (a1 - a0) * i / n) * kDeg2Rad;
            const Vec2 cur{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
            capsule(prev, cur, width, col);
            prev = cur;
        }
    }
    // Soft round light: full at the centre, fading to nothing at r.
    void glow(Vec2 c, float r, Color col) {
        // Works out its own pixel range instead of going through shape, because the strength
        // changes from pixel to pixel. One sample at the pixel's centre is enough for a light
        // without a hard edge.
        const int ix0 = std::max(0, static_cast<int>(std::floor((c.x - r) * k_ + o_.x)));
        const int iy0 = std::max(0, static_cast<int>(std::floor((c.y - r) * k_ + o_.y)));
        const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil((c.x + r) * k_ + o_.x)));
        const int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil((c.y + r) * k_ + o_.y)));
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                const float dx = (x + 0.5f - o_.x) / k_ - c.x, dy = (y + 0.5f - o_.y) / k_ - c.y;
                const float d = std::sqrt(dx * dx + dy * dy) / r;
                // The strength falls with the square of what is left to the rim: half way out a
                // quarter of the alpha remains.
                if (d < 1.0f) blend(x, y, col, (1 - d) * (1 - d));
            }
    }
    // Text centred on a point; cell is the size of one font pixel in design units. The glyphs are
    // one shape, so neighbouring font pixels join without seams.
    void text(std::string_view s, Vec2 centre, float cell, Color col) {
        if (s.empty()) return;
        // A character takes six cells, five for the glyph and one as a gap, and the gap after the
        // last one is taken off again. "TOWER" with cell 4 is 5 * 6 * 4 - 4 = 116 wide and 28
        // high.
        const float w = s.size() * 6 * cell - cell, h = 7 * cell;
        const float x0 = centre.x - w * 0.5f, y0 = centre.y - h * 0.5f;
        std::vector<const Glyph*> glyphs;
        for (char ch : s) glyphs.push_back(findGlyph(ch));
        shape(x0, y0, x0 + w, y0 + h, col, [&](float x, float y) {
            // Casting to int cuts toward zero, so a point just left of or above the text would
            // otherwise land in column or row 0.
            if (x < x0 || y < y0) return false;
            const int gx = static_cast<int>((x - x0) / cell), gy = static_cast<int>((y - y0) / cell);
            const std::size_t index = static_cast<std::size_t>(gx / 6);
            const int column = gx % 6;
            // Column 5 is the gap between characters. An unknown character has a null glyph and
            // leaves a blank of the usual width, so the text stays centred.
            if (index >= glyphs.size() || column >= 5 || gy >= 7 || !glyphs[index]) return false;
            return glyphs[index]->rows[gy][column] == '#';
        });
    }

    // The first row (from the top) with a solid pixel in the middle third; the height when none.
    int topRow() const {
        // The middle third keeps wings, ears and raised weapons at the sides from counting as the
        // top. Alpha must be above one half, so faint light around a figure is passed over.
        for (int y = 0; y < h_; ++y)
            for (int x = w_ / 3; x < 2 * w_ / 3; ++x)
                if (px_[static_cast<std::size_t>(y) * w_ + x].a > 0.5f) return y;
        return h_;
    }

    // Adds an outline of the given pixel radius around everything drawn so far, under it.
    void outline(Color col, float radius) {
        // The outline also goes under the figure itself and shows through its translucent parts.
        // Painters that put a glow behind a glyph therefore outline the glyph on a canvas of its
        // own and lay it over the glow afterwards.
        const int r = static_cast<int>(std::ceil(radius));
        // The widened alpha goes into a buffer of its own. Written straight into the picture, the
        // outline would be picked up by the pixels that follow and spread on.
        std::vector<float> grown(px_.size(), 0.0f);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float m = 0;
                for (int dy = -r; dy <= r && m < 1.0f; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        // The extra 0.5 rounds off the disc: with radius 2, offsets up to a
                        // squared length of 4.5 count, so (2, 0) is in and (2, 1) is out.
                        if (dx * dx + dy * dy > radius * radius + 0.5f) continue;
                        const int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w_ || yy >= h_) continue;
                        m = std::max(m, px_[static_cast<std::size_t>(yy) * w_ + xx].a);
                    }
                grown[static_cast<std::size_t>(y) * w_ + x] = m;
            }
        for (std::size_t i = 0; i < px_.size(); ++i) {
            // The factor 1.5 firms up soft edges: a neighbour with alpha 0.5 gives the outline
            // 0.75, and from two thirds on it is full.
            Color under = col.withAlpha(col.a * std::min(1.0f, grown[i] * 1.5f));
            px_[i] = over(px_[i], under);
        }
    }

    void composite(const Canvas& top) {
        // Pixels are paired by index, so canvases of different sizes cannot be laid over each
        // other and the call then changes nothing. The transforms play no part.
        if (top.w_ != w_ || top.h_ != h_) return;
        for (std::size_t i = 0; i < px_.size(); ++i) px_[i] = over(top.px_[i], px_[i]);
    }

    // RGBA8, rows top to bottom. Fully transparent pixels take the colour of their neighbours so
    // that smooth scaling does not darken the edges.
    std::vector<std::uint32_t> pack() const {
        std::vector<std::uint32_t> out(px_.size());
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w_ + x;
                Color c = px_[i];
                if (c.a <= 0.0f) {
                    // Averages the colours of the visible neighbours and keeps alpha at 0. It
                    // reads px_ and writes to out, so colour spreads by one pixel and not further.
                    // A transparent pixel beside red ones becomes transparent red; one without
                    // visible neighbours stays clear.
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

private:
    // Puts s over d for colours that are not multiplied by their alpha, so the weighted sum has to
    // be divided by the new alpha. Half-transparent white over solid black gives a = 1 and a grey
    // of 0.5. Where nearly nothing is visible, the early return avoids dividing by zero.
    static Color over(Color s, Color d) {
        const float a = s.a + d.a * (1 - s.a);
        if (a <= 1e-6f) return Color::clear();
        return {(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
                (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a};
    }
    // Does no range check of its own; shape and glow cut their pixel ranges to the picture before
    // they call it.
    void blend(int x, int y, Color c, float coverage) {
        Color& d = px_[static_cast<std::size_t>(y) * w_ + x];
        d = over(c.withAlpha(c.a * coverage), d);
    }

    int w_, h_;
    float k_;
    Vec2 o_{};
    std::vector<Color> px_;
};

// The common last step of the painters. The size in the world follows from ppu: 64 pixels at 64
// per unit are one unit, and the 128 pixel boss picture is two. The pivot is the centre unless a
// painter says otherwise, and none of them does.
Art::Picture finish(const Canvas& c, float ppu, SpriteBorder border = {}, Vec2 pivot = {0.5f, 0.5f}) {
    Art::Picture p;
    p.width = c.width();
    p.height = c.height();
    p.pixels = c.pack();
    p.pixelsPerUnit = ppu;
    p.border = border;
    p.pivot = pivot;
    return p;
}

// ================================================================ figures (64 x 64 design units)

void drawSword(Canvas& c, Color metal) {
    // In this and the other figures the order of calls is the depth: later shapes cover earlier
    // ones, so highlights and details must follow the body they lie on.
    c.capsule({22, 42}, {48, 16}, 8, metal);
    c.polygon({{44, 12}, {57, 7}, {52, 20}}, metal);
    c.capsule({26, 38}, {46, 18}, 2, shade(metal, 1.25f));
    c.capsule({14, 34}, {30, 50}, 5, kGold);
    c.capsule({19, 45}, {10, 54}, 4, kWood);
    c.circle({9, 55}, 3.5f, kGold);
}

void drawBow(Canvas& c, Color wood) {
    c.arc({42, 32}, 24, 125, 235, 5, wood);
    // The ends of the string come from the same centre, radius and angles as the arc, about (28.2,
    // 51.7) and (28.2, 12.3), so it meets the tips of the bow. A change to the arc must be
    // repeated here.
    const Vec2 top{42 + std::cos(125 * kDeg2Rad) * 24, 32 + std::sin(125 * kDeg2Rad) * 24};
    const Vec2 bottom{42 + std::cos(235 * kDeg2Rad) * 24, 32 + std::sin(235 * kDeg2Rad) * 24};
    c.capsule(top, bottom, 1.5f, {0.95f, 0.95f, 0.9f, 1});
    c.capsule({12, 32}, {50, 32}, 2.5f, {0.75f, 0.75f, 0.8f, 1});
    c.polygon({{50, 27}, {58, 32}, {50, 37}}, {0.8f, 0.8f, 0.85f, 1});
    c.polygon({{10, 28}, {16, 32}, {10, 36}, {13, 32}}, {0.9f, 0.3f, 0.3f, 1});
}

void drawStaff(Canvas& c, Color orb) {
    c.capsule({20, 58}, {40, 16}, 5, kWood);
    // The light goes first, so that the solid orb and its highlight stay clear on top of it.
    c.glow({42, 12}, 14, orb.withAlpha(0.7f));
    c.circle({42, 12}, 8, orb);
    c.circle({39, 9}, 2.5f, kWhite.withAlpha(0.8f));
}

void drawArmor(Canvas& c, Color metal) {
    c.polygon({{14, 16}, {24, 11}, {32, 17}, {40, 11}, {50, 16}, {55, 30}, {46, 32}, {46, 55}, {18, 55}, {18, 32}, {9, 30}}, metal);
    c.capsule({32, 20}, {32, 52}, 2, shade(metal, 0.7f));
    c.rect(18, 42, 46, 45, shade(metal, 0.75f));
}

void drawHelmet(Canvas& c, Color metal) {
    c.circle({32, 34}, 20, metal);
    c.rect(12, 34, 52, 50, metal);
    // The eye slit is a dark bar over the metal and vanishes if it is drawn before the two shapes
    // above.
    c.rect(19, 33, 45, 38, kOutline);
    c.capsule({32, 14}, {32, 30}, 3, shade(metal, 0.8f));
    c.ellipse({32, 11}, 4, 8, {0.9f, 0.2f, 0.2f, 1});
}

void drawBoots(Canvas& c, Color leather) {
    c.polygon({{20, 8}, {37, 8}, {37, 38}, {55, 43}, {55, 55}, {20, 55}}, leather);
    c.rect(20, 49, 55, 55, shade(leather, 0.6f));
    c.rect(20, 8, 37, 13, shade(leather, 1.3f));
}

void drawRing(Canvas& c, Color metal, Color gem) {
    c.ring({32, 38}, 12, 18, metal);
    c.polygon({{32, 9}, {41, 18}, {32, 28}, {23, 18}}, gem);
    c.circle({29, 15}, 2, kWhite.withAlpha(0.85f));
}

void drawNecklace(Canvas& c, Color metal, Color gem) {
    // y points down, so 10 to 170 degrees is the lower half of the chain, in front. The upper half
    // is thinner and darker and so reads as lying behind.
    c.arc({32, 24}, 19, 10, 170, 3, metal);
    c.arc({32, 24}, 19, 190, 350, 2, shade(metal, 0.8f));
    c.polygon({{32, 36}, {41, 48}, {32, 60}, {23, 48}}, gem);
    c.circle({29, 45}, 2, kWhite.withAlpha(0.85f));
}

void drawEarring(Canvas& c, Color metal, Color gem) {
    c.ring({32, 16}, 5, 8.5f, metal);
    c.capsule({32, 24}, {32, 30}, 3, metal);
    c.ellipse({32, 42}, 9, 13, gem);
    c.circle({29, 37}, 2.5f, kWhite.withAlpha(0.85f));
}

void drawPotion(Canvas& c, Color liquid) {
    // The glass is translucent and lies underneath; the liquid covers its middle, so that a paler
    // rim remains around it. The stopper comes after both and hides the open end of the neck.
    const Color glass{0.85f, 0.92f, 1.0f, 0.55f};
    c.rect(26, 13, 38, 27, glass);
    c.circle({32, 41}, 17, glass);
    c.circle({32, 43}, 14, liquid);
    c.rect(25, 7, 39, 15, kWood);
    c.ellipse({25, 36}, 3, 6, kWhite.withAlpha(0.7f));
}

void drawCrystal(Canvas& c, Color col) {
    c.polygon({{32, 6}, {48, 20}, {44, 52}, {32, 60}, {20, 52}, {16, 20}}, col);
    c.polygon({{32, 6}, {48, 20}, {32, 28}, {16, 20}}, shade(col, 1.3f));
    c.capsule({32, 28}, {32, 58}, 1.5f, shade(col, 0.75f));
}

void drawGem(Canvas& c, Color col) {
    c.polygon({{18, 18}, {46, 18}, {56, 28}, {32, 58}, {8, 28}}, col);
    c.polygon({{18, 18}, {46, 18}, {40, 28}, {24, 28}}, shade(col, 1.35f));
    c.circle({24, 24}, 2.5f, kWhite.withAlpha(0.9f));
}

void drawStone(Canvas& c, Color col, Color glowCol) {
    c.polygon({{14, 22}, {30, 10}, {50, 16}, {56, 38}, {42, 56}, {20, 54}, {8, 38}}, col);
    // The three glowing veins share the point (32, 36), which makes them look like one branching
    // crack.
    c.capsule({22, 26}, {32, 36}, 2.5f, glowCol);
    c.capsule({32, 36}, {44, 30}, 2.5f, glowCol);
    c.capsule({32, 36}, {30, 48}, 2.5f, glowCol);
}

void drawCoins(Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        // Builds the pile from the bottom up, at y = 48, 40 and 32, so that each coin covers part
        // of the one below. A darker ellipse two units lower gives the coin its thickness. The
        // letter is centred on the top face, at y = 30.
        const float y = 48 - i * 8.0f;
        c.ellipse({32, y}, 18, 7, shade(kGold, 0.8f));
        c.ellipse({32, y - 2}, 18, 7, kGold);
    }
    c.text("G", {32, 30}, 1.6f, shade(kGold, 0.6f));
}

void drawJelly(Canvas& c, Color col) {
    c.ellipse({32, 40}, 22, 16, col.withAlpha(0.9f));
    c.circle({32, 30}, 14, col.withAlpha(0.9f));
    c.ellipse({25, 28}, 4, 6, kWhite.withAlpha(0.6f));
}

void drawScroll(Canvas& c, Color band) {
    c.roundRect(12, 14, 52, 50, 4, {0.95f, 0.88f, 0.7f, 1});
    c.rect(12, 26, 52, 34, band);
    c.ellipse({12, 32}, 4, 20, {0.8f, 0.7f, 0.5f, 1});
    c.ellipse({52, 32}, 4, 20, {0.8f, 0.7f, 0.5f, 1});
}

void drawShield(Canvas& c, Color col) {
    c.polygon({{12, 10}, {52, 10}, {50, 36}, {32, 58}, {14, 36}}, col);
    c.polygon({{18, 15}, {46, 15}, {44, 35}, {32, 51}, {20, 35}}, shade(col, 1.25f));
}

void drawBook(Canvas& c, Color col) {
    c.roundRect(14, 8, 50, 56, 3, col);
    c.rect(44, 10, 48, 54, {0.95f, 0.92f, 0.8f, 1});
    c.rect(22, 20, 40, 24, kGold);
}

void drawKey(Canvas& c, Color col) {
    c.ring({20, 22}, 5, 11, col);
    c.capsule({28, 30}, {52, 54}, 5, col);
    c.capsule({44, 46}, {38, 52}, 4, col);
    c.capsule({50, 52}, {44, 58}, 4, col);
}

void drawFang(Canvas& c, Color col) {
    c.polygon({{16, 10}, {40, 12}, {50, 30}, {46, 56}, {36, 34}, {22, 22}}, col);
}

void drawEyeItem(Canvas& c, Color iris) {
    c.ellipse({32, 32}, 24, 14, {0.95f, 0.95f, 0.92f, 1});
    c.circle({32, 32}, 10, iris);
    c.ellipse({32, 32}, 3, 8, kOutline);
}

void drawCrown(Canvas& c, Color col) {
    c.polygon({{10, 48}, {10, 20}, {21, 32}, {32, 14}, {43, 32}, {54, 20}, {54, 48}}, col);
    c.rect(10, 44, 54, 50, shade(col, 0.8f));
    c.circle({32, 38}, 4, {0.9f, 0.15f, 0.2f, 1});
}

void drawCup(Canvas& c, Color col) {
    c.polygon({{14, 10}, {50, 10}, {44, 34}, {20, 34}}, col);
    c.rect(29, 34, 35, 48, col);
    c.roundRect(18, 48, 46, 54, 2, col);
}

void drawFeather(Canvas& c, Color col) {
    c.ellipse({34, 30}, 11, 24, col);
    c.capsule({24, 58}, {38, 10}, 2, shade(col, 0.6f));
}

void drawCube(Canvas& c, Color col) {
    // The faces share the corner (32, 32) and differ in brightness alone, 1.3, 1 and 0.7, which
    // suggests light from above.
    c.polygon({{32, 8}, {54, 20}, {32, 32}, {10, 20}}, shade(col, 1.3f));
    c.polygon({{10, 20}, {32, 32}, {32, 58}, {10, 46}}, col);
    c.polygon({{54, 20}, {32, 32}, {32, 58}, {54, 46}}, shade(col, 0.7f));
}

void drawSack(Canvas& c) {
    c.circle({32, 40}, 18, {0.7f, 0.55f, 0.35f, 1});
    c.polygon({{24, 24}, {40, 24}, {44, 12}, {20, 12}}, {0.7f, 0.55f, 0.35f, 1});
    c.rect(22, 22, 42, 26, kGold);
}

// ---------------------------------------------------------------- characters

void drawPlayerFigure(Canvas& c, Color tunic) {
    // The cape is painted first because it hangs behind the legs and the tunic; the sword comes
    // last and lies in front.
    c.polygon({{20, 26}, {44, 26}, {49, 56}, {15, 56}}, shade(tunic, 0.6f));  // cape
    c.rect(24, 47, 30, 59, {0.3f, 0.22f, 0.16f, 1});
    c.rect(34, 47, 40, 59, {0.3f, 0.22f, 0.16f, 1});
    c.roundRect(20, 27, 44, 50, 5, tunic);
    c.rect(20, 40, 44, 43, {0.35f, 0.22f, 0.1f, 1});
    c.circle({32, 17}, 12, {0.45f, 0.28f, 0.12f, 1});  // hair
    c.ellipse({32, 21}, 9, 8, kSkin);
    c.circle({28.5f, 21}, 1.7f, kOutline);
    c.circle({35.5f, 21}, 1.7f, kOutline);
    c.capsule({49, 44}, {57, 13}, 4, {0.85f, 0.9f, 1.0f, 1});  // sword
    c.capsule({44, 42}, {54, 46}, 3, kGold);
    c.capsule({48, 46}, {46, 53}, 3, kWood);
}

void drawEyes(Canvas& c, Vec2 a, Vec2 b, float r, Color iris) {
    c.circle(a, r, kWhite);
    c.circle(b, r, kWhite);
    // The irises take 0.55 of the eye's radius, so 2.2 for an eye of 4, and sit half a unit right
    // and down, which gives both eyes the same gaze.
    c.circle(a + Vec2{0.5f, 0.5f}, r * 0.55f, iris);
    c.circle(b + Vec2{0.5f, 0.5f}, r * 0.55f, iris);
}

enum class MonsterShape { Slime, Bat, Skeleton, Golem, Ghost, Spider, Goblin, Eye, Statue, Chest, Crystal, Mage, Knight, Dragon };

// Draws in 64 x 64 design units and leaves the scale to the canvas, so ordinary monsters and the
// larger bosses share these figures. The outline is left to the caller. The name matters for two
// shapes: it picks the colours of a chest and the light on a mage's staff.
void drawMonsterShape(Canvas& c, MonsterShape shape, Color col, std::string_view name) {
    const Color dark = shade(col, 0.6f);
    const Color red{1.0f, 0.15f, 0.1f, 1};
    switch (shape) {
        case MonsterShape::Slime:
            // The overlapping parts have one opaque colour and read as a single blob; with a
            // translucent colour the overlaps would show.
            c.ellipse({32, 42}, 25, 19, col);
            c.rect(7, 42, 57, 56, col);
            c.ellipse({32, 56}, 25, 4, col);
            c.ellipse({23, 32}, 6, 3.5f, kWhite.withAlpha(0.55f));
            drawEyes(c, {25, 43}, {39, 43}, 4, kOutline);
            break;
        case MonsterShape::Bat:
            c.polygon({{24, 30}, {3, 18}, {8, 33}, {2, 45}, {24, 40}}, dark);
            c.polygon({{40, 30}, {61, 18}, {56, 33}, {62, 45}, {40, 40}}, dark);
            c.polygon({{24, 26}, {26, 14}, {30, 24}}, col);
            c.polygon({{40, 26}, {38, 14}, {34, 24}}, col);
            c.circle({32, 34}, 12, col);
            c.circle({28, 32}, 2.5f, red);
            c.circle({36, 32}, 2.5f, red);
            c.polygon({{29, 39}, {31, 43}, {33, 39}}, kWhite);
            break;
        case MonsterShape::Skeleton:
            c.polygon({{20, 32}, {44, 32}, {50, 60}, {14, 60}}, col);  // tattered robe
            c.capsule({32, 30}, {32, 50}, 3, {0.9f, 0.88f, 0.8f, 1});
            c.circle({32, 19}, 12, {0.93f, 0.91f, 0.84f, 1});
            c.rect(26, 27, 38, 33, {0.93f, 0.91f, 0.84f, 1});
            c.circle({27.5f, 19}, 3.5f, kOutline);
            c.circle({36.5f, 19}, 3.5f, kOutline);
            c.circle({27.5f, 19}, 1.2f, red);
            c.circle({36.5f, 19}, 1.2f, red);
            break;
        case MonsterShape::Golem:
            c.roundRect(5, 26, 15, 50, 3, dark);
            c.roundRect(49, 26, 59, 50, 3, dark);
            c.roundRect(14, 22, 50, 56, 5, col);
            c.roundRect(22, 6, 42, 24, 4, col);
            c.circle({28, 15}, 2.5f, {1, 0.9f, 0.3f, 1});
            c.circle({36, 15}, 2.5f, {1, 0.9f, 0.3f, 1});
            c.capsule({20, 30}, {28, 40}, 1.5f, dark);
            c.capsule({40, 34}, {44, 46}, 1.5f, dark);
            break;
        case MonsterShape::Ghost: {
            // More than half white, so ghosts look pale but still carry a tint of their tower's
            // colour.
            const Color pale = mixc(col, kWhite, 0.55f).withAlpha(0.92f);
            c.circle({32, 26}, 18, pale);
            c.rect(14, 26, 50, 50, pale);
            for (float x : {20.0f, 32.0f, 44.0f}) c.circle({x, 50}, 6, pale);
            c.ellipse({26, 26}, 3, 5, kOutline);
            c.ellipse({38, 26}, 3, 5, kOutline);
            c.ellipse({32, 37}, 4, 3, kOutline);
            break;
        }
        case MonsterShape::Spider:
            for (int i = 0; i < 4; ++i) {
                // y is 26, 34, 42 and 50. Each leg leaves the body at one point, rises to a knee
                // at y - 8 and comes down to a foot at y + 4; the right side mirrors the left
                // around x = 32.
                const float y = 26 + i * 8.0f;
                c.capsule({24, 34}, {12, y - 8}, 3, dark);
                c.capsule({12, y - 8}, {4, y + 4}, 3, dark);
                c.capsule({40, 34}, {52, y - 8}, 3, dark);
                c.capsule({52, y - 8}, {60, y + 4}, 3, dark);
            }
            c.ellipse({32, 40}, 15, 12, col);
            c.circle({32, 26}, 9, col);
            for (float x : {28.0f, 32.0f, 36.0f}) c.circle({x, 25}, 1.8f, red);
            break;
        case MonsterShape::Goblin:
            c.polygon({{20, 20}, {4, 14}, {20, 30}}, col);
            c.polygon({{44, 20}, {60, 14}, {44, 30}}, col);
            c.roundRect(20, 36, 44, 58, 5, dark);
            c.circle({32, 24}, 14, col);
            c.circle({27, 22}, 2.5f, {1, 0.9f, 0.2f, 1});
            c.circle({37, 22}, 2.5f, {1, 0.9f, 0.2f, 1});
            c.polygon({{26, 30}, {28, 34}, {30, 30}}, kWhite);
            c.polygon({{34, 30}, {36, 34}, {38, 30}}, kWhite);
            c.capsule({50, 58}, {56, 30}, 5, kWood);
            break;
        case MonsterShape::Eye:
            for (int i = 0; i < 5; ++i) {
                const float x = 16 + i * 8.0f;
                // Five strands start at x = 16 to 48. The factor i - 2 runs from -2 to 2, so the
                // outer ones lean out by 6 units and the middle one hangs straight. The eyeball
                // drawn next hides their upper ends.
                c.capsule({x, 44}, {x + (i - 2) * 3.0f, 60}, 4, dark);
            }
            c.circle({32, 30}, 22, col);
            c.circle({32, 30}, 14, kWhite);
            c.circle({32, 30}, 8, red);
            c.circle({32, 30}, 4, kOutline);
            break;
        case MonsterShape::Statue: {
            // Mostly grey stone with 15 percent of the monster's colour, enough to tell statues of
            // different towers apart.
            const Color stone = mixc({0.62f, 0.62f, 0.66f, 1}, col, 0.15f);
            c.rect(12, 50, 52, 60, shade(stone, 0.75f));
            c.roundRect(20, 24, 44, 50, 4, stone);
            c.circle({32, 16}, 9, stone);
            c.rect(26, 14, 38, 17, kOutline);
            c.capsule({48, 48}, {52, 8}, 4, shade(stone, 1.15f));
            c.capsule({44, 40}, {56, 42}, 3, shade(stone, 0.8f));
            break;
        }
        case MonsterShape::Chest: {
            Color wood = kWood;
            Color band = kGold;
            // The two words are tested separately, so a chest whose name has both gets the pale
            // bands and the purple wood.
            if (anyCi(name, {"special"})) band = {0.85f, 0.9f, 1.0f, 1};
            if (anyCi(name, {"secret"})) wood = {0.45f, 0.2f, 0.55f, 1};
            c.roundRect(8, 26, 56, 56, 3, wood);
            c.roundRect(8, 14, 56, 30, 8, shade(wood, 1.2f));
            c.rect(8, 28, 56, 31, band);
            c.rect(16, 14, 20, 56, band);
            c.rect(44, 14, 48, 56, band);
            c.roundRect(28, 26, 36, 36, 2, band);
            c.rect(31, 30, 33, 34, kOutline);
            break;
        }
        case MonsterShape::Crystal:
            c.glow({32, 32}, 30, col.withAlpha(0.6f));
            c.polygon({{32, 4}, {50, 30}, {32, 60}, {14, 30}}, col);
            c.polygon({{32, 4}, {50, 30}, {32, 34}}, shade(col, 1.3f));
            c.capsule({32, 34}, {32, 58}, 1.5f, shade(col, 0.7f));
            break;
        case MonsterShape::Mage:
            c.capsule({52, 58}, {50, 12}, 3.5f, kWood);
            // The light at the tip of the staff follows the element named in the monster's name
            // and is warm white when there is none, while the robe keeps the tower's colour.
            c.glow({50, 10}, 10, elementColor(name).withAlpha(0.8f));
            c.circle({50, 10}, 5, elementColor(name));
            c.polygon({{32, 14}, {50, 58}, {14, 58}}, col);
            c.circle({32, 20}, 11, dark);
            c.ellipse({32, 22}, 7, 6, kOutline);
            c.circle({29, 22}, 1.8f, {1, 0.9f, 0.3f, 1});
            c.circle({35, 22}, 1.8f, {1, 0.9f, 0.3f, 1});
            break;
        case MonsterShape::Knight: {
            const Color metal{0.7f, 0.72f, 0.78f, 1};
            c.rect(23, 46, 29, 59, shade(metal, 0.7f));
            c.rect(35, 46, 41, 59, shade(metal, 0.7f));
            c.roundRect(18, 26, 46, 50, 5, metal);
            c.rect(27, 28, 37, 50, col);  // tabard in the monster's colour
            c.circle({32, 17}, 11, metal);
            c.rect(24, 15, 40, 19, kOutline);
            c.circle({28, 17}, 1.2f, red);
            c.circle({36, 17}, 1.2f, red);
            c.capsule({50, 46}, {56, 8}, 4, {0.85f, 0.88f, 0.95f, 1});
            c.capsule({45, 42}, {55, 44}, 3, kGold);
            break;
        }
        case MonsterShape::Dragon:
            c.polygon({{26, 30}, {2, 8}, {8, 26}, {2, 40}, {24, 42}}, dark);
            c.capsule({18, 50}, {4, 58}, 5, col);
            c.ellipse({30, 42}, 16, 14, col);
            c.circle({42, 24}, 10, col);
            c.polygon({{38, 16}, {34, 2}, {42, 14}}, {0.95f, 0.9f, 0.8f, 1});
            c.polygon({{46, 16}, {52, 3}, {50, 18}}, {0.95f, 0.9f, 0.8f, 1});
            c.ellipse({52, 28}, 8, 5, col);
            c.ellipse({44, 22}, 2.5f, 3, {1, 0.9f, 0.2f, 1});
            c.ellipse({44, 22}, 0.8f, 2.5f, kOutline);
            c.ellipse({30, 46}, 9, 7, mixc(col, {1, 0.9f, 0.6f, 1}, 0.5f));
            break;
    }
}

MonsterShape monsterShapeFor(std::string_view name, int kind) {
    // The first matching word decides, so a "SlimeStatue" is a slime and a "RuneKnight" a crystal.
    // New words belong above any group that would catch the same names for another shape.
    if (anyCi(name, {"slime", "jelly"})) return MonsterShape::Slime;
    if (anyCi(name, {"statue"})) return MonsterShape::Statue;
    if (anyCi(name, {"chest"})) return MonsterShape::Chest;
    if (anyCi(name, {"crystal", "rune"})) return MonsterShape::Crystal;
    if (anyCi(name, {"dragon"})) return MonsterShape::Dragon;
    if (anyCi(name, {"shooter", "warlock", "mage", "witch", "wizard"})) return MonsterShape::Mage;
    if (anyCi(name, {"swordman", "knight", "sword"})) return MonsterShape::Knight;
    if (anyCi(name, {"skull", "skeleton", "bone"})) return MonsterShape::Skeleton;
    if (anyCi(name, {"bat"})) return MonsterShape::Bat;
    if (anyCi(name, {"ghost", "spirit"})) return MonsterShape::Ghost;
    if (anyCi(name, {"spider"})) return MonsterShape::Spider;
    if (anyCi(name, {"golem"})) return MonsterShape::Golem;
    if (anyCi(name, {"eye"})) return MonsterShape::Eye;
    // Names without a keyword go through these eight shapes by their kind number. Goblin has no
    // keyword and appears through this list alone; statues, chests, crystals, mages, knights and
    // dragons are left out and need their word in the name.
    static constexpr MonsterShape kCycle[] = {MonsterShape::Slime,  MonsterShape::Bat,   MonsterShape::Skeleton,
                                              MonsterShape::Golem,  MonsterShape::Ghost, MonsterShape::Spider,
                                              MonsterShape::Goblin, MonsterShape::Eye};
    // The cast to unsigned keeps the index within 0 to 7 even for a negative kind. Kind 5 is a
    // spider and kind 8 starts over with the slime. The 8 has to match the length of the list.
    return kCycle[static_cast<unsigned>(kind) % 8u];
}

// Tower number and kind from "TowerMon0305"-style names; otherwise from the name's hash.
void monsterNumbers(std::string_view name, int& tower, int& kind) {
    const std::string_view digits = trailingDigits(name);
    const std::uint32_t h = fnv1a(name);
    // With four or more digits the last two are the kind and those before them the tower: "0305"
    // is tower 3, kind 5, and "1207" is tower 12, kind 7. Fewer digits are all kind, and the tower
    // then comes from the hash as a number from 0 to 12.
    if (digits.size() >= 4) {
        tower = toInt(digits.substr(0, digits.size() - 2), 0);
        kind = toInt(digits.substr(digits.size() - 2), 0);
    } else if (!digits.empty()) {
        tower = static_cast<int>(h % 13);
        kind = toInt(digits, 0);
    } else {
        tower = static_cast<int>(h % 13);
        // Takes higher bits of the hash than the tower's remainder starts from, so that kind and
        // tower vary more independently for names without digits.
        kind = static_cast<int>((h >> 8) % 8);
    }
}

// Steps the hue by 47 degrees per tower, so neighbouring towers differ clearly: tower 0 has hue
// 100, a green, and tower 3 has 241, a blue. 47 shares no factor with 360, so the hue does not
// repeat within 360 towers.
Color towerColor(int tower) { return hsv(100.0f + tower * 47.0f, 0.65f, 0.85f); }

void drawCrownOn(Canvas& c) {
    c.polygon({{20, 15}, {20, 5}, {26, 10}, {32, 1}, {38, 10}, {44, 5}, {44, 15}}, kGold);
    c.circle({32, 10}, 2, {0.9f, 0.1f, 0.2f, 1});
    c.circle({24, 12}, 1.5f, {0.2f, 0.5f, 1, 1});
    c.circle({40, 12}, 1.5f, {0.2f, 0.5f, 1, 1});
}

// ================================================================ item pictures

Color metalForTier(int tier) {
    // Tiers are held to 0 to 12 and spread over two blends, from grey to bluish silver and from
    // there to gold. Tier 3 lies half way along the first. At tier 6 both formulas give the
    // silver, so there is no jump between them.
    const float t = std::clamp(tier, 0, 12) / 12.0f;
    if (t < 0.5f) return mixc({0.6f, 0.6f, 0.64f, 1}, {0.78f, 0.86f, 1.0f, 1}, t * 2);
    return mixc({0.78f, 0.86f, 1.0f, 1}, {1.0f, 0.86f, 0.45f, 1}, (t - 0.5f) * 2);
}

void rarityGlow(Canvas& c, int rarity) {
    // Items without a rarity come with -1 and get no light. Without this test rarityColor would
    // raise the number to 0 and give them the grey of the lowest rarity.
    if (rarity < 0) return;
    const Color rc = Art::rarityColor(rarity);
    c.glow({32, 32}, 31, rc.withAlpha(0.75f));
}

// The type has to match the folder name exactly, letter case included, while the kind of weapon is
// looked for anywhere in the name. A weapon that is neither bow nor staff is a sword, and an
// unknown type shows a gem. Bows and boots take 35 percent of the metal's colour, so the tier
// shows on them too.
void drawEquipmentGlyph(Canvas& c, std::string_view type, std::string_view name, Color metal, Color gem) {
    if (type == "Weapon") {
        if (anyCi(name, {"bow"})) drawBow(c, mixc(kWood, metal, 0.35f));
        else if (anyCi(name, {"staff", "wand"})) drawStaff(c, gem);
        else drawSword(c, metal);
    } else if (type == "Armor") {
        drawArmor(c, metal);
    } else if (type == "Head") {
        drawHelmet(c, metal);
    } else if (type == "Shoes") {
        drawBoots(c, mixc({0.5f, 0.32f, 0.18f, 1}, metal, 0.35f));
    } else if (type == "Ring") {
        drawRing(c, metal, gem);
    } else if (type == "Necklace") {
        drawNecklace(c, metal, gem);
    } else if (type == "Earring") {
        drawEarring(c, metal, gem);
    } else {
        drawGem(c, gem);
    }
}

void drawMaterialOrUsable(Canvas& c, std::string_view name) {
    // A hue that depends on the name's hash alone: items without a colour of their own still
    // differ from one another and look the same each time.
    const Color own = hsv(static_cast<float>(fnv1a(name) % 360u), 0.6f, 0.95f);
    // The first match wins, so the particular potions stand above the general "potion", which
    // would otherwise give them all their hash colour. "goldpotion" likewise comes before "gold",
    // which draws coins.
    if (anyCi(name, {"mppotion", "mpperpotion"})) return drawPotion(c, {0.2f, 0.45f, 1.0f, 1});
    if (anyCi(name, {"hppotion", "hpperpotion"})) return drawPotion(c, {0.95f, 0.15f, 0.2f, 1});
    if (anyCi(name, {"elixir"})) return drawPotion(c, {0.7f, 0.3f, 1.0f, 1});
    if (anyCi(name, {"movespeed"})) return drawPotion(c, {0.3f, 0.95f, 0.4f, 1});
    if (anyCi(name, {"exppotion"})) return drawPotion(c, {1.0f, 0.9f, 0.3f, 1});
    if (anyCi(name, {"goldpotion"})) return drawPotion(c, kGold);
    if (anyCi(name, {"droppotion"})) return drawPotion(c, {0.3f, 0.95f, 1.0f, 1});
    if (anyCi(name, {"resurrection"})) return drawPotion(c, {1.0f, 0.97f, 0.85f, 1});
    if (anyCi(name, {"potion"})) return drawPotion(c, own);
    if (anyCi(name, {"evilstone", "brokenstone"})) return drawStone(c, {0.28f, 0.18f, 0.32f, 1}, {0.85f, 0.35f, 1.0f, 1});
    if (anyCi(name, {"reinforce"})) return drawStone(c, {0.45f, 0.48f, 0.55f, 1}, {0.4f, 0.9f, 1.0f, 1});
    if (anyCi(name, {"jewel"})) return drawGem(c, own);
    if (anyCi(name, {"zirl"})) return drawCrystal(c, {0.3f, 1.0f, 0.85f, 1});
    if (anyCi(name, {"gold"})) return drawCoins(c);
    if (anyCi(name, {"slimejelly", "jelly"})) return drawJelly(c, own);
    if (anyCi(name, {"otherworlditem", "ticket", "recipe", "scroll"})) return drawScroll(c, own);
    // An emblem that names a bow is green and the others are blue; the shield's form is the same
    // for both.
    if (anyCi(name, {"emblem", "shield"})) return drawShield(c, anyCi(name, {"bow"}) ? Color{0.3f, 0.7f, 0.3f, 1} : Color{0.3f, 0.45f, 0.85f, 1});
    if (anyCi(name, {"book"})) return drawBook(c, own);
    if (anyCi(name, {"key"})) return drawKey(c, anyCi(name, {"red"}) ? Color{0.9f, 0.2f, 0.2f, 1} : kGold);
    if (anyCi(name, {"fang", "horn", "claw", "bone"})) return drawFang(c, {0.95f, 0.92f, 0.82f, 1});
    if (anyCi(name, {"eye"})) return drawEyeItem(c, own);
    if (anyCi(name, {"crown"})) return drawCrown(c, kGold);
    if (anyCi(name, {"cup"})) return drawCup(c, kGold);
    if (anyCi(name, {"wing", "feather"})) return drawFeather(c, own);
    if (anyCi(name, {"cube", "box", "chest"})) return drawCube(c, own);
    if (anyCi(name, {"dice"})) return drawCube(c, {0.95f, 0.95f, 0.95f, 1});
    // Whatever no word describes becomes a crystal in its own hash colour, so no name ends up
    // without a picture.
    drawCrystal(c, own);
}

// ================================================================ families

struct PathInfo {
    // Both are views into the path passed to Art, with name as its last segment. They are meant
    // for the length of one drawing call and must not be stored.
    std::string_view path;
    std::string_view name;
};

Art::Picture drawPlayer(const PathInfo& p) {
    Canvas c(64, 64);
    float hue = 215.0f;
    // The standard models share the blue of hue 215. Other models get a hue from 195 to 244 out of
    // their name, so they stay in the same range of blues but can be told apart.
    if (p.name != "Player" && p.name != "NormalModel" && p.name != "NormalModelUI")
        hue = 195.0f + static_cast<float>(fnv1a(p.name) % 50u);
    drawPlayerFigure(c, hsv(hue, 0.7f, 0.9f));
    c.outline(kOutline, 2);
    return finish(c, 64);
}

Art::Picture drawMonster(const PathInfo& p, bool boss) {
    int tower = 0, kind = 0;
    monsterNumbers(p.name, tower, kind);
    const MonsterShape shape = monsterShapeFor(p.name, kind);
    Color col = towerColor(tower);
    // These words override the tower's colour and are tested in turn without else, so the last
    // match wins: a name with both "dark" and "purple" takes the purple.
    if (anyCi(p.name, {"christmas"})) col = {0.9f, 0.2f, 0.2f, 1};
    if (anyCi(p.name, {"dark", "demon"})) col = {0.5f, 0.2f, 0.6f, 1};
    if (anyCi(p.name, {"purple"})) col = {0.62f, 0.3f, 0.9f, 1};
    if (!boss) {
        Canvas c(64, 64);
        drawMonsterShape(c, shape, col, p.name);
        c.outline(kOutline, 2);
        return finish(c, 64);
    }
    Canvas c(128, 128, 2.0f);
    // Replaces the scale given to the canvas. At 1.8 the figure is 115.2 pixels wide, which with
    // the offset of 6.4 centres it in the 128. The 12 pixels above make room for the crown and
    // leave 0.8 below.
    c.setTransform(1.8f, {6.4f, 12.0f});
    drawMonsterShape(c, shape, shade(col, 0.9f), p.name);
    // The crown sits on top of the head, whatever the shape's height.
    const float top = static_cast<float>(c.topRow());
    // The base of the crown is at design y = 15, which is pixel 30 at scale 2. Shifting by top -
    // 24 puts it at top + 6, so it overlaps the head by 6 pixels. For a tall figure whose top is
    // above row 24 the shift stays 0, which keeps the crown inside the picture.
    c.setTransform(2.0f, {0, std::max(0.0f, top - 24.0f)});
    drawCrownOn(c);
    // Drawn after the crown, so figure and crown share one outline. Its radius counts in pixels
    // and ignores the transform, hence 3 here and 2 on the smaller picture.
    c.outline(kOutline, 3);
    return finish(c, 64);
}

Art::Picture drawNpc(const PathInfo& p) {
    Canvas c(64, 64);
    // The folder decides between a pet, a round body with two wings, and a person in a robe. The
    // name then supplies the colour and, for people, the role.
    const bool pet = startsWith(p.path, "Prefabs/Pet/");
    const Color col = hsv(static_cast<float>(fnv1a(p.name) % 360u), 0.55f, 0.85f);
    if (pet) {
        c.ellipse({18, 28}, 10, 6, mixc(col, kWhite, 0.5f));
        c.ellipse({46, 28}, 10, 6, mixc(col, kWhite, 0.5f));
        c.circle({32, 36}, 15, col);
        drawEyes(c, {26, 34}, {38, 34}, 4.5f, kOutline);
    } else {
        const bool goddess = anyCi(p.name, {"goddess"});
        const bool knight = anyCi(p.name, {"knight"});
        const Color robe = goddess ? Color{0.97f, 0.95f, 0.9f, 1} : (anyCi(p.name, {"dark"}) ? Color{0.3f, 0.15f, 0.35f, 1} : col);
        // The halo lies behind the head and has to be drawn before it.
        if (goddess) c.ring({32, 12}, 8, 11, kGold);
        c.polygon({{32, 24}, {51, 59}, {13, 59}}, robe);
        c.circle({32, 21}, 10, kSkin);
        c.circle({28.5f, 21}, 1.5f, kOutline);
        c.circle({35.5f, 21}, 1.5f, kOutline);
        // Comes after the face on purpose: the helmet covers the upper half and its dark slit the
        // eyes. The pointed hat is left for those who are neither knight nor goddess.
        if (knight) {
            c.circle({32, 17}, 11, {0.72f, 0.74f, 0.8f, 1});
            c.rect(24, 17, 40, 21, kOutline);
        } else if (!goddess) {
            c.polygon({{19, 15}, {45, 15}, {32, 0}}, shade(robe, 0.7f));
        }
    }
    c.outline(kOutline, 2);
    return finish(c, 64);
}

Art::Picture drawItem(const PathInfo& p) {
    Canvas c(64, 64);
    // Drop items under "Prefabs/" arrive here as well. Cutting the seven characters of "Images/"
    // from such a path leaves a rest that starts with a slash, which matches none of the folders
    // below and so ends at the sack.
    std::string_view rest = p.path.substr(std::string_view("Images/").size());
    const int rarity = Art::rarityOf(p.path);
    if (startsWith(rest, "Equipment/")) {
        std::string_view type = rest.substr(std::string_view("Equipment/").size());
        // Keeps the folder right after "Equipment/": "Weapon/Sword0203" gives "Weapon". Without a
        // further slash the whole rest is kept, and drawEquipmentGlyph shows a gem for a type it
        // does not know.
        type = type.substr(0, type.find('/'));
        const std::string_view digits = trailingDigits(p.name);
        // Of the last four digits the first two are the tier and the last two the rarity, which
        // Art::rarityOf reads: "Sword0203" is tier 2 and rarity 3. Names with fewer digits count
        // as tier 0.
        const int tier = digits.size() >= 4 ? toInt(digits.substr(digits.size() - 4, 2), 0) : 0;
        rarityGlow(c, rarity);
        // The glyph has a canvas of its own so that its outline follows the glyph alone. Drawn on
        // top of the light, the outline would run around the light as well and darken it.
        Canvas glyph(64, 64);
        const Color gem = rarity >= 0 ? shade(Art::rarityColor(rarity), 1.1f) : Color{0.9f, 0.2f, 0.3f, 1};
        drawEquipmentGlyph(glyph, type, p.name, metalForTier(tier), gem);
        glyph.outline(kOutline, 2);
        c.composite(glyph);
    } else if (startsWith(rest, "Material/") || startsWith(rest, "UsingItem/")) {
        drawMaterialOrUsable(c, p.name);
        c.outline(kOutline, 2);
    } else {
        drawSack(c);  // a dropped item without an icon of its own
        c.outline(kOutline, 2);
    }
    return finish(c, 64);
}

Art::Picture drawUnknownItem() {
    Canvas c(64, 64);
    c.roundRect(6, 6, 58, 58, 10, {0.35f, 0.35f, 0.38f, 1});
    c.text("?", {32, 32}, 5, kWhite);
    c.outline(kOutline, 2);
    return finish(c, 64);
}

Art::Picture drawItemFrame(const PathInfo& p) {
    Canvas c(64, 64);
    // Reads the rarity from the end of the name, as Art::itemFramePath writes it: "ItemFrame3"
    // gives 3. Without digits it is 0, and numbers above 5 take the highest colour.
    int rarity = toInt(trailingDigits(p.name), 0);
    Color col = Art::rarityColor(std::clamp(rarity, 0, 5));
    if (anyCi(p.name, {"yellow"})) col = {1.0f, 0.9f, 0.2f, 1};
    // Three frames inside one another. The dark one covers 1 to 7 units from the edge and the
    // coloured one 2 to 6, so a dark line is left on both sides; the thin light one adds a bevel.
    // Drawn in another order the dark frame would hide the others.
    c.roundFrame(1, 1, 63, 63, 9, 6, shade(col, 0.55f));
    c.roundFrame(2, 2, 62, 62, 8, 4, col);
    c.roundFrame(3, 3, 61, 61, 7, 1.2f, mixc(col, kWhite, 0.5f));
    // The border of 14 pixels takes in the rounded corners and the whole thickness of the frame,
    // which ends at 7.
    return finish(c, 100, {14, 14, 14, 14});
}

std::string skillInitials(std::string_view name) {
    std::string s;
    for (char ch : name) {
        // Collects capitals, and also the very first letter or digit even when it is small:
        // "FireBall" gives "FB", "iceStorm" gives "IS" and "heal" gives "H". It stops at two, and
        // a name with neither letters nor digits gives "?".
        if (std::isupper(static_cast<unsigned char>(ch)) || (s.empty() && std::isalnum(static_cast<unsigned char>(ch))))
            s.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        if (s.size() == 2) break;
    }
    return s.empty() ? std::string("?") : s;
}

Art::Picture drawSkillIcon(const PathInfo& p) {
    Canvas c(64, 64);
    const Color col = hsv(static_cast<float>(fnv1a(p.name) % 360u), 0.65f, 0.7f);
    c.circle({32, 32}, 29, shade(col, 0.6f));
    c.circle({32, 32}, 25, col);
    c.glow({32, 26}, 22, mixc(col, kWhite, 0.6f).withAlpha(0.6f));
    Canvas letters(64, 64);
    const std::string ini = skillInitials(p.name);
    // Two letters at cell size 3 are 33 units wide and fit the inner disc of radius 25; a single
    // one may be larger, at 20 by 28.
    letters.text(ini, {32, 33}, ini.size() > 1 ? 3.0f : 4.0f, kWhite);
    letters.outline(kOutline, 2);
    c.composite(letters);
    c.outline(kOutline, 1.5f);
    return finish(c, 100);
}

Art::Picture drawBurst(const PathInfo& p) {
    Canvas c(64, 64);
    const Color col = elementColor(p.path);
    c.glow({32, 32}, 32, col.withAlpha(0.6f));
    std::vector<Vec2> star;
    for (int i = 0; i < 16; ++i) {
        // Sixteen corners at steps of 22.5 degrees that alternate between radius 29 and 12 make a
        // star with eight points. The start at -90 degrees puts one point straight up.
        const float a = i * kPi / 8 - kPi / 2;
        const float r = (i % 2 == 0) ? 29.0f : 12.0f;
        star.push_back({32 + std::cos(a) * r, 32 + std::sin(a) * r});
    }
    c.polygon(star, col);
    c.circle({32, 32}, 10, mixc(col, kWhite, 0.7f));
    return finish(c, 64);
}

Art::Picture drawBall(const PathInfo& p) {
    // Half scale on 32 pixels: the coordinates are those of the 64 unit figures, but the ball is
    // half a unit wide in the world. There is no outline, since it would put a dark rim under the
    // light.
    Canvas c(32, 32, 0.5f);
    const Color col = elementColor(p.path);
    c.glow({32, 32}, 32, col.withAlpha(0.8f));
    c.circle({32, 32}, 17, col);
    c.circle({32, 32}, 9, mixc(col, kWhite, 0.75f));
    return finish(c, 64);
}

Art::Picture drawBeam(const PathInfo& p) {
    Canvas c(128, 32);
    const Color col = elementColor(p.path);
    // Three strokes on the same line, from wide and faint to narrow and nearly white. The order
    // matters, as each would be hidden by a wider one drawn after it.
    c.capsule({6, 16}, {122, 16}, 28, col.withAlpha(0.35f));
    c.capsule({6, 16}, {122, 16}, 15, col);
    c.capsule({6, 16}, {122, 16}, 6, mixc(col, kWhite, 0.8f));
    return finish(c, 64);
}

Art::Picture drawGroundEffect(const PathInfo& p) {
    Canvas c(128, 64);
    const Color col = elementColor(p.path);
    c.ellipse({64, 32}, 62, 30, col.withAlpha(0.3f));
    // Canvas::ring draws circles, so this rim is tested directly: inside the ellipse with radii 62
    // and 30 and outside the one with 54 and 24.
    c.shape(0, 0, 128, 64, col, [](float x, float y) {
        const float u = (x - 64) / 62, v = (y - 32) / 30, w = (x - 64) / 54, z = (y - 32) / 24;
        return u * u + v * v <= 1 && w * w + z * z >= 1;
    });
    // The whole path is searched, so a folder with the word is enough. The spikes stand at x = 34,
    // 49, 64, 79 and 94, centred on the 128 wide picture.
    if (anyCi(p.path, {"spike"}))
        for (int i = 0; i < 5; ++i) {
            const float x = 34 + i * 15.0f;
            c.polygon({{x - 6, 42}, {x, 14}, {x + 6, 42}}, mixc(col, kWhite, 0.4f));
        }
    return finish(c, 64);
}

Art::Picture drawMagicCircle(const PathInfo& p) {
    Canvas c(128, 128, 2.0f);
    Color col = kWhite;
    if (anyCi(p.name, {"red"})) col = {1.0f, 0.35f, 0.3f, 1};
    else if (anyCi(p.name, {"blue"})) col = {0.4f, 0.7f, 1.0f, 1};
    else if (anyCi(p.name, {"yellow"})) col = {1.0f, 0.9f, 0.35f, 1};
    c.ring({32, 32}, 28.5f, 31, col);
    c.ring({32, 32}, 21, 22.5f, col);
    for (int t = 0; t < 2; ++t) {
        Vec2 pts[3];
        for (int i = 0; i < 3; ++i) {
            // Two triangles turned 60 degrees against each other form a six-pointed star. The
            // first starts at -90 degrees, which is straight up, and the second at -30. Their
            // corners lie at radius 21 and so touch the inner ring.
            const float a = (t * 60.0f + i * 120.0f - 90.0f) * kDeg2Rad;
            pts[i] = {32 + std::cos(a) * 21, 32 + std::sin(a) * 21};
        }
        for (int i = 0; i < 3; ++i) c.capsule(pts[i], pts[(i + 1) % 3], 1.5f, col);
    }
    // Twelve dots, 30 degrees apart, at radius 25.5, the middle of the gap between the inner ring
    // ending at 22.5 and the outer one starting at 28.5.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        c.circle({32 + std::cos(a) * 25.5f, 32 + std::sin(a) * 25.5f}, 1.3f, col);
    }
    return finish(c, 64);
}

Art::Picture drawSoftDot() {
    Canvas c(64, 64);
    c.glow({32, 32}, 32, kWhite);
    return finish(c, 64);
}

Color uiAccent(std::string_view name) {
    // The first match wins here too: a name with both "close" and "blue" is red. Names without any
    // of these words get the amber at the end.
    if (anyCi(name, {"red", "cancel", "close", "no"})) return {0.9f, 0.3f, 0.25f, 1};
    if (anyCi(name, {"blue", "ok", "confirm", "yes"})) return {0.3f, 0.55f, 0.95f, 1};
    if (anyCi(name, {"green"})) return {0.35f, 0.8f, 0.35f, 1};
    if (anyCi(name, {"gray", "grey", "disable"})) return {0.55f, 0.55f, 0.58f, 1};
    return {0.95f, 0.72f, 0.22f, 1};
}

Art::Picture drawUiPanel(const PathInfo&) {
    Canvas c(48, 48);
    // The panel, the button, the slot, the gauge and the cursor fill their canvas to the edge and
    // take no outline, as there would be no room for one.
    c.roundRect(0, 0, 48, 48, 10, {0.12f, 0.14f, 0.22f, 0.95f});
    c.roundFrame(0, 0, 48, 48, 10, 3, {0.48f, 0.54f, 0.75f, 1});
    return finish(c, 100, {16, 16, 16, 16});
}

Art::Picture drawUiButton(const PathInfo& p) {
    Canvas c(64, 32);
    const Color col = uiAccent(p.name);
    // The dark plate is 32 units high and the face over it 28, so a strip of 4 shows at the bottom
    // and looks like the side of a raised button.
    c.roundRect(0, 0, 64, 32, 10, shade(col, 0.6f));
    c.roundRect(0, 0, 64, 28, 10, col);
    c.roundRect(4, 3, 60, 12, 5, mixc(col, kWhite, 0.35f));
    return finish(c, 100, {12, 12, 12, 12});
}

Art::Picture drawUiSlot(const PathInfo&) {
    Canvas c(64, 64);
    c.roundRect(0, 0, 64, 64, 8, {0.1f, 0.1f, 0.13f, 0.9f});
    c.roundFrame(0, 0, 64, 64, 8, 3, {0.55f, 0.55f, 0.6f, 1});
    return finish(c, 100, {12, 12, 12, 12});
}

Art::Picture drawUiGauge(const PathInfo& p) {
    Canvas c(64, 16);
    Color col{0.35f, 0.85f, 0.35f, 1};
    const std::string_view n = p.name;
    // "Hp" and "Mp" count at the start of the name alone and in these two spellings, while the
    // longer words count anywhere and in any case. A name that fits none of the groups keeps the
    // green.
    if (startsWith(n, "Hp") || startsWith(n, "HP") || anyCi(n, {"health", "red"})) col = {0.9f, 0.2f, 0.2f, 1};
    else if (startsWith(n, "Mp") || startsWith(n, "MP") || anyCi(n, {"mana", "blue"})) col = {0.25f, 0.5f, 1.0f, 1};
    else if (anyCi(n, {"exp", "yellow"})) col = {1.0f, 0.85f, 0.25f, 1};
    // Tested last and without else, so the back of a bar is dark whatever it measures: "HpBack" is
    // red for a moment and then dark.
    if (anyCi(n, {"back", "bg", "frame"})) col = {0.12f, 0.12f, 0.15f, 0.9f};
    c.roundRect(0, 0, 64, 16, 7, col);
    // Mixing with white also raises the alpha, from 0.9 to 0.94 for a backing, so the highlight
    // gets the bar's own alpha back.
    c.roundRect(3, 2, 61, 6, 2, mixc(col, kWhite, 0.4f).withAlpha(col.a));
    return finish(c, 100, {7, 7, 7, 7});
}

Art::Picture drawUiJoystick() {
    Canvas c(128, 128);
    c.circle({64, 64}, 60, kWhite.withAlpha(0.15f));
    c.ring({64, 64}, 58, 63, kWhite.withAlpha(0.55f));
    for (int i = 0; i < 4; ++i) {
        const float a = i * kPi / 2;
        // d points right, down, left and up in turn and n is perpendicular to it. Each arrowhead
        // has its tip 52 from the centre and its base at 42 with a half width of 8, inside the
        // ring that starts at 58.
        const Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const Vec2 tip = Vec2{64, 64} + d * 52, base = Vec2{64, 64} + d * 42;
        c.polygon({tip, base + n * 8, base - n * 8}, kWhite.withAlpha(0.45f));
    }
    return finish(c, 100);
}

Art::Picture drawUiJoystickHandle() {
    Canvas c(64, 64);
    c.circle({32, 32}, 30, kWhite.withAlpha(0.85f));
    c.circle({32, 32}, 24, {0.82f, 0.84f, 0.9f, 0.95f});
    c.ellipse({27, 24}, 10, 6, kWhite.withAlpha(0.6f));
    return finish(c, 100);
}

Art::Picture drawUiCursor() {
    Canvas c(32, 32);
    const Color col{1.0f, 0.92f, 0.45f, 1};
    c.roundFrame(0, 0, 32, 32, 6, 3, col);
    c.roundFrame(0, 0, 32, 32, 6, 1, shade(col, 0.7f));
    return finish(c, 100, {10, 10, 10, 10});
}

Art::Picture drawUiLock(const PathInfo& p) {
    Canvas c(48, 48);
    // "unlock" contains "lock", so Art::family sends both kinds here and this test tells them
    // apart.
    const bool open = anyCi(p.name, {"unlock"});
    const Color metal{0.8f, 0.82f, 0.88f, 1};
    // From 180 to 360 degrees is the upper half, as y points down. The open shackle is the same
    // arc moved 8 to the right and 2 up, with one leg below it instead of two.
    if (open) c.arc({32, 18}, 10, 180, 360, 4.5f, metal);
    else c.arc({24, 20}, 10, 180, 360, 4.5f, metal);
    if (!open) {
        c.capsule({14, 20}, {14, 26}, 4.5f, metal);
        c.capsule({34, 20}, {34, 26}, 4.5f, metal);
    } else {
        c.capsule({42, 18}, {42, 24}, 4.5f, metal);
    }
    c.roundRect(8, 24, 40, 46, 4, kGold);
    c.circle({24, 32}, 3.5f, kOutline);
    c.rect(22.5f, 32, 25.5f, 40, kOutline);
    c.outline(kOutline, 1.5f);
    return finish(c, 100);
}

Art::Picture drawUiArrow(const PathInfo& p) {
    Canvas c(48, 48);
    // The arrow is drawn pointing right and then turned. y points down, so 90 degrees is down and
    // 270 is up. "left" is tested first, so a name with both "up" and "left" points left.
    float angle = 0;  // right
    if (anyCi(p.name, {"left"})) angle = 180;
    else if (anyCi(p.name, {"up", "top"})) angle = 270;
    else if (anyCi(p.name, {"down", "bottom"})) angle = 90;
    auto rot = [&](Vec2 v) { return Vec2{24, 24} + v.rotated(angle); };
    c.polygon({rot({-16, -6}), rot({2, -6}), rot({2, -15}), rot({18, 0}), rot({2, 15}), rot({2, 6}), rot({-16, 6})},
              kWhite);
    c.outline(kOutline, 2);
    return finish(c, 100);
}

Art::Picture drawBadge(const PathInfo& p, float ppu) {
    Canvas c(64, 64);
    // Hashes the whole path and not just the name, so that files of the same name in different
    // folders can get different colours.
    const Color col = hsv(static_cast<float>(fnv1a(p.path) % 360u), 0.55f, 0.8f);
    c.roundRect(4, 4, 60, 60, 14, col);
    c.roundRect(8, 7, 56, 24, 9, mixc(col, kWhite, 0.3f));
    Canvas letter(64, 64);
    // Shows the first letter or digit of the name; a name without one keeps the question mark.
    char initial = '?';
    for (char ch : p.name)
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            initial = ch;
            break;
        }
    letter.text(std::string(1, initial), {32, 33}, 5, kWhite);
    letter.outline(kOutline, 2);
    c.composite(letter);
    c.outline(kOutline, 2);
    return finish(c, ppu);
}

Art::Picture drawTitle() {
    Canvas c(256, 96);
    c.polygon({{8, 20}, {248, 20}, {236, 48}, {248, 76}, {8, 76}, {20, 48}}, kGold);
    c.rect(20, 30, 236, 66, {0.35f, 0.12f, 0.1f, 1});
    c.text("TOWER", {128, 48}, 4, kGold);
    c.outline(kOutline, 2);
    return finish(c, 100);
}

// The position in this list is the number after the dash in a suffix path, so the order must not
// change. drawForFamily checks against the length of 7 as a literal, which has to grow with the
// list.
const char* const kSuffixes[] = {"K", "M", "B", "T", "Qa", "Qi", "Sx"};

Art::Picture drawDigit(std::string_view label, int cellWidth) {
    Canvas c(cellWidth, 56);
    // One character at 6.5 is 32.5 wide and with 3 pixels of outline on both sides fits the 40
    // pixel cell. Two characters at 5 take 55 and need the 72 pixel cell.
    c.text(label, {cellWidth * 0.5f, 28}, label.size() > 1 ? 5.0f : 6.5f, kWhite);
    c.outline(kOutline, 3);
    return finish(c, 56);
}

// The number at the end of the name chooses the style. Names without one get a style from 0 to 8
// out of their hash, so they too keep the same look.
int styleNumber(std::string_view name) { return toInt(trailingDigits(name), static_cast<int>(fnv1a(name) % 9u)); }

Color groundColor(int style) {
    static const Color kGround[] = {
        {0.42f, 0.38f, 0.34f, 1}, {0.36f, 0.4f, 0.5f, 1},  {0.5f, 0.32f, 0.28f, 1},
        {0.34f, 0.46f, 0.32f, 1}, {0.42f, 0.34f, 0.52f, 1}, {0.62f, 0.55f, 0.38f, 1},
        {0.32f, 0.26f, 0.42f, 1}, {0.35f, 0.55f, 0.3f, 1},  {0.22f, 0.26f, 0.42f, 1},
    };
    // Styles beyond the list start over: 12 takes entry 3. The cast to unsigned keeps a negative
    // number from indexing in front of the table.
    return kGround[static_cast<unsigned>(style) % 9u];
}

Art::Picture drawGroundTile(const PathInfo& p) {
    Canvas c(32, 32, 0.5f);
    const Color base = groundColor(styleNumber(p.name));
    c.rect(0, 0, 64, 64, base);
    // Seeded with the path, so a tile gets the same shades each time it is painted, also after the
    // cache was cleared.
    Rng rng(fnv1a(p.path));
    for (int i = 0; i < 4; ++i) {
        // Four slabs of 32 units. A margin of 2 on each side lets the base colour show as the
        // joints, 4 wide between two slabs and also across the edge to the next tile.
        const float x = (i % 2) * 32.0f, y = (i / 2) * 32.0f;
        c.rect(x + 2, y + 2, x + 30, y + 30, shade(base, rng.range(0.9f, 1.12f)));
    }
    c.capsule({10, 12}, {22, 20}, 1.5f, shade(base, 0.7f));
    return finish(c, 32);
}

Art::Picture drawWallTile(const PathInfo& p) {
    Canvas c(32, 32, 0.5f);
    Color base = shade(groundColor(styleNumber(p.name)), 0.55f);
    if (anyCi(p.name, {"slime"})) base = {0.2f, 0.45f, 0.2f, 1};
    c.rect(0, 0, 64, 64, shade(base, 0.7f));
    for (int row = 0; row < 4; ++row) {
        // Every second row is shifted by 16, half a brick. Columns start at -1 so that the shifted
        // rows also have the half brick at the left edge, which continues the one cut off at the
        // right edge of the neighbouring tile. Bricks wholly outside are cut by the canvas.
        const float y = row * 16.0f, off = (row % 2) * 16.0f;
        for (int col = -1; col < 3; ++col) {
            const float x = col * 32.0f + off;
            c.rect(x + 2, y + 2, x + 30, y + 14, base);
        }
    }
    if (anyCi(p.name, {"slime"}))
        for (float x : {12.0f, 36.0f, 52.0f}) c.ellipse({x, 58}, 4, 6, {0.45f, 0.95f, 0.4f, 0.9f});
    return finish(c, 32);
}

Art::Picture drawCarpet() {
    Canvas c(64, 64);
    c.rect(0, 0, 64, 64, {0.6f, 0.1f, 0.12f, 1});
    // The gold bands overlap at the corners, which does not show because the colour is opaque.
    // They end at 8, within the border of 12.
    c.rect(4, 4, 60, 8, kGold);
    c.rect(4, 56, 60, 60, kGold);
    c.rect(4, 4, 8, 60, kGold);
    c.rect(56, 4, 60, 60, kGold);
    return finish(c, 64, {12, 12, 12, 12});
}

Art::Picture drawPortal(const PathInfo& p) {
    Canvas c(96, 96, 1.5f);
    Color col{0.65f, 0.35f, 1.0f, 1};
    // The first match decides, and a portal without any of these words stays purple.
    if (anyCi(p.name, {"demon"})) col = {0.95f, 0.2f, 0.25f, 1};
    else if (anyCi(p.name, {"slime"})) col = {0.35f, 0.95f, 0.4f, 1};
    else if (anyCi(p.name, {"home"})) col = {0.35f, 0.65f, 1.0f, 1};
    else if (anyCi(p.name, {"other", "retry"})) col = {0.3f, 0.95f, 1.0f, 1};
    c.glow({32, 32}, 32, col.withAlpha(0.7f));
    c.ellipse({32, 32}, 22, 28, shade(col, 0.4f));
    // Three arcs of 250 degrees with radii 8, 14 and 20, each starting 70 degrees further on and a
    // step whiter, look like a spiral.
    for (int i = 0; i < 3; ++i) c.arc({32, 32}, 8.0f + i * 6.0f, i * 70.0f, i * 70.0f + 250.0f, 3, mixc(col, kWhite, 0.3f * i));
    return finish(c, 64);
}

Art::Picture drawDoor() {
    Canvas c(64, 64);
    c.roundRect(10, 4, 54, 64, 20, {0.42f, 0.26f, 0.12f, 1});
    for (float x : {21.0f, 32.0f, 43.0f}) c.rect(x - 0.8f, 10, x + 0.8f, 64, {0.3f, 0.18f, 0.08f, 1});
    c.circle({46, 38}, 3, kGold);
    c.outline(kOutline, 2);
    return finish(c, 64);
}

Art::Picture drawBrazier(const PathInfo& p) {
    Canvas c(64, 64);
    const bool skull = anyCi(p.name, {"skull"});
    // Braziers with a skull burn purple and stand on a skull, the others burn orange in a bowl on
    // a foot. The base is drawn after the flame and hides its lower end.
    const Color flame = skull ? Color{0.7f, 0.35f, 1.0f, 1} : Color{1.0f, 0.55f, 0.15f, 1};
    c.glow({32, 24}, 28, flame.withAlpha(0.55f));
    c.polygon({{32, 2}, {44, 26}, {40, 38}, {24, 38}, {20, 26}}, flame);
    c.polygon({{32, 14}, {38, 28}, {36, 36}, {28, 36}, {26, 28}}, {1, 0.95f, 0.6f, 1});
    if (skull) {
        c.circle({32, 46}, 10, {0.93f, 0.91f, 0.84f, 1});
        c.circle({28, 46}, 2.5f, kOutline);
        c.circle({36, 46}, 2.5f, kOutline);
    } else {
        c.polygon({{14, 36}, {50, 36}, {42, 50}, {22, 50}}, {0.35f, 0.35f, 0.4f, 1});
        c.rect(28, 50, 36, 62, {0.3f, 0.3f, 0.34f, 1});
    }
    return finish(c, 64);
}

Art::Picture drawTimePickup(const PathInfo& p) {
    Canvas c(64, 64);
    std::string label = "+";
    std::string_view n = p.name;
    // Takes the digits from anywhere in the name, because they need not stand at the end:
    // "Plus10Sec" becomes "+10".
    for (char ch : n)
        if (std::isdigit(static_cast<unsigned char>(ch))) label.push_back(ch);
    c.circle({32, 32}, 28, {0.25f, 0.85f, 1.0f, 1});
    c.circle({32, 32}, 23, {0.9f, 0.98f, 1.0f, 1});
    Canvas t(64, 64);
    t.text(label, {32, 33}, 3.5f, {0.1f, 0.35f, 0.7f, 1});
    c.composite(t);
    c.outline(kOutline, 2);
    return finish(c, 64);
}

Art::Picture drawForFamily(ArtFamily f, const PathInfo& p) {
    // There is no default, so the compiler can point out a family that has been added to the enum
    // but not here.
    switch (f) {
        case ArtFamily::Player: return drawPlayer(p);
        case ArtFamily::Monster: return drawMonster(p, false);
        case ArtFamily::Boss: return drawMonster(p, true);
        case ArtFamily::Npc: return drawNpc(p);
        case ArtFamily::Item: return drawItem(p);
        case ArtFamily::UnknownItem: return drawUnknownItem();
        case ArtFamily::ItemFrame: return drawItemFrame(p);
        case ArtFamily::SkillIcon: return drawSkillIcon(p);
        case ArtFamily::Burst: return drawBurst(p);
        case ArtFamily::Ball: return drawBall(p);
        case ArtFamily::Beam: return drawBeam(p);
        case ArtFamily::GroundEffect: return drawGroundEffect(p);
        case ArtFamily::MagicCircle: return drawMagicCircle(p);
        case ArtFamily::SoftDot: return drawSoftDot();
        case ArtFamily::UiPanel: return drawUiPanel(p);
        case ArtFamily::UiButton: return drawUiButton(p);
        case ArtFamily::UiSlot: return drawUiSlot(p);
        case ArtFamily::UiGauge: return drawUiGauge(p);
        case ArtFamily::UiJoystick: return drawUiJoystick();
        case ArtFamily::UiJoystickHandle: return drawUiJoystickHandle();
        case ArtFamily::UiCursor: return drawUiCursor();
        case ArtFamily::UiLock: return drawUiLock(p);
        case ArtFamily::UiArrow: return drawUiArrow(p);
        case ArtFamily::UiIcon: return drawBadge(p, 100);
        case ArtFamily::Title: return drawTitle();
        case ArtFamily::GroundTile: return drawGroundTile(p);
        case ArtFamily::WallTile: return drawWallTile(p);
        case ArtFamily::Carpet: return drawCarpet();
        case ArtFamily::Portal: return drawPortal(p);
        case ArtFamily::Door: return drawDoor();
        case ArtFamily::Brazier: return drawBrazier(p);
        case ArtFamily::TimePickup: return drawTimePickup(p);
        case ArtFamily::Generic: return drawBadge(p, 64);
        case ArtFamily::DigitSuffix: {
            // Reads what follows the last dash: a name ending in "-2" gives entry 2, "B". Numbers
            // outside the list show a question mark.
            const int n = toInt(lastSegment(p.path).substr(lastSegment(p.path).rfind('-') + 1), -1);
            const char* label = (n >= 0 && n < 7) ? kSuffixes[n] : "?";
            return drawDigit(label, std::strlen(label) > 1 ? 72 : 40);
        }
        // Digits and demon sets are drawn by buildSheet, and the callers branch off before they
        // get here. The empty picture below has no size, and Art::sprite does not turn such a
        // picture into a sprite.
        case ArtFamily::Digits:
        case ArtFamily::DemonSet:
        case ArtFamily::None: break;
    }
    return {};
}

// ================================================================ sheets

struct SheetEntry {
    std::string name;
    Art::Picture picture;
};

// The index in this list selects the entry in kSetColor and appears in the names of the sprites,
// and Art::exists accepts exactly these sets. A new set needs a colour and a higher count in both
// loops that use the index.
const char* const kDemonSets[] = {"BlackMoon", "Bloodshadow", "CrimsonLotus"};

std::vector<SheetEntry> buildSheet(ArtFamily f, std::string_view path) {
    std::vector<SheetEntry> out;
    const std::string_view name = lastSegment(path);
    if (f == ArtFamily::Digits) {
        // One sprite per digit in rising order, named "_0" to "_9" after the sheet, all 40 pixels
        // wide so that numbers do not jump as they change.
        for (int d = 0; d < 10; ++d)
            out.push_back({std::string(name) + "_" + std::to_string(d), drawDigit(std::string(1, static_cast<char>('0' + d)), 40)});
        return out;
    }
    if (f == ArtFamily::DemonSet) {
        // Art::exists lets only known sets through, so the loop finds a match and the 0 is just a
        // starting value.
        int set = 0;
        for (int i = 0; i < 3; ++i)
            if (name == kDemonSets[i]) set = i;
        static const Color kSetColor[] = {{0.55f, 0.62f, 0.95f, 1}, {0.85f, 0.2f, 0.3f, 1}, {1.0f, 0.45f, 0.65f, 1}};
        static const char* const kParts[] = {"Armor", "Head", "Shoes", "Ring", "Necklace", "Earring"};
        const Color metal = kSetColor[set];
        for (const char* part : kParts) {
            Canvas c(64, 64);
            rarityGlow(c, 3);
            Canvas g(64, 64);
            // The part serves as both type and name. There is no weapon among the parts, so the
            // name has no influence on the shape.
            drawEquipmentGlyph(g, part, part, metal, mixc(metal, kWhite, 0.3f));
            g.outline(kOutline, 2);
            c.composite(g);
            // The digits follow the layout of other equipment, with the set where the tier would
            // be and rarity 3 at the end, the same as the light behind the picture: the armour of
            // set 1 is "ArmorDemon0103".
            out.push_back({std::string(part) + "Demon0" + std::to_string(set) + "03", finish(c, 64)});
        }
        // A seventh picture after the six parts, so the sheet of a set is 7 * 64 = 448 pixels
        // wide.
        Canvas relic(64, 64);
        rarityGlow(relic, 3);
        relic.circle({32, 32}, 18, metal);
        relic.ring({32, 32}, 18, 22, kGold);
        relic.circle({26, 26}, 5, kWhite.withAlpha(0.7f));
        relic.outline(kOutline, 2);
        out.push_back({std::string("DemonRelic") + kDemonSets[set], finish(relic, 64)});
    }
    return out;
}

// Packs sheet pictures side by side into one texture (bottom-aligned).
std::vector<Sprite> packSheet(std::vector<SheetEntry> entries, std::string_view path) {
    std::vector<Sprite> out;
    // Families without a sheet come as an empty list; stopping here avoids creating a texture of
    // zero size.
    if (entries.empty()) return out;
    int w = 0, h = 0;
    for (auto& e : entries) {
        w += e.picture.width;
        h = std::max(h, e.picture.height);
    }
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0u);
    int x = 0;
    std::vector<int> xs;
    for (auto& e : entries) {
        // Rows run from top to bottom, so a lower picture starts further down: 56 rows in a sheet
        // of 64 start at row 8. The rows above it stay transparent.
        const int top = h - e.picture.height;
        for (int r = 0; r < e.picture.height; ++r)
            std::copy_n(e.picture.pixels.begin() + static_cast<std::ptrdiff_t>(r) * e.picture.width, e.picture.width,
                        px.begin() + static_cast<std::ptrdiff_t>(top + r) * w + x);
        // The left edges are kept because the sprites can be created only after the pixels are
        // complete and have been moved into the texture.
        xs.push_back(x);
        x += e.picture.width;
    }
    auto tex = RuntimeTexture::fromTopDown(w, h, std::move(px), std::string(lastSegment(path)));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Art::Picture& pic = entries[i].picture;
        // The sprites share the one texture and differ in their rectangle; pivot, scale and border
        // come from each picture.
        Sprite s = Sprite::create(tex, {static_cast<float>(xs[i]), 0, static_cast<float>(pic.width), static_cast<float>(pic.height)},
                                  pic.pivot, pic.pixelsPerUnit, pic.border, entries[i].name);
        // path names the sheet and not the entry, so the sprites of a sheet are told apart by
        // name.
        s.path = std::string(path);
        out.push_back(std::move(s));
    }
    return out;
}

// ================================================================ cache

struct Cache {
    // sprites holds one sprite per path and sheets the full list per path. The soft dot and the
    // white square stand apart because they are asked for without a path.
    std::unordered_map<std::string, Sprite> sprites;
    std::unordered_map<std::string, std::vector<Sprite>> sheets;
    Sprite softDot;
    Sprite white;
};

Cache& cache() {
    // Built on first use, so it is ready even when other static objects ask for a sprite while the
    // program starts.
    static Cache c;
    return c;
}

bool wellFormed(std::string_view path) {
    // A slash at either end would mean an empty segment; so would the empty path, which has to be
    // ruled out before front and back may be read.
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view seg = path.substr(start, end - start);
        // Checked one segment at a time, so "a//b" and "a/../b" are refused but a name such as
        // "a..b" is allowed. Below that, control characters and backslashes are refused too.
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char ch : seg)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == '\\') return false;
        start = end + 1;
    }
    return true;
}

bool isDoorName(std::string_view n) {
    // The directions must be the whole name, since words like "up" and "top" are part of many
    // other names. "door" counts anywhere.
    return n == "Left" || n == "Right" || n == "Up" || n == "Down" || n == "Top" || n == "Bottom" ||
           anyCi(n, {"door"});
}

}  // namespace

// ================================================================ Art

bool Art::exists(std::string_view path) {
    // No file is looked up. A well-formed path counts as existing when it lies under a known root,
    // whatever its name, since the painters can make something of any name.
    if (!wellFormed(path)) return false;
    if (path == "Player") return true;
    // Has to come before the general roots: "Images/" would accept any set name, while buildSheet
    // can draw three.
    if (startsWith(path, "Images/DemonSets/")) {
        const std::string_view set = path.substr(std::string_view("Images/DemonSets/").size());
        for (const char* s : kDemonSets)
            if (set == s) return true;
        return false;
    }
    for (std::string_view root : {"Images/", "Prefabs/", "Monster/", "Tiles/", "Effects/", "UI/"})
        if (startsWith(path, root)) return true;
    return false;
}

ArtFamily Art::family(std::string_view path) {
    // The tests below run from special to general and the first match returns, so their order is
    // part of the result. Folder tests look at the whole path and most keyword tests at the last
    // segment.
    if (!exists(path)) return ArtFamily::None;
    const std::string_view name = lastSegment(path);
    if (path == "Player" || name == "Player" || startsWith(path, "Prefabs/CharacterModel/") || startsWith(path, "Images/Player"))
        return ArtFamily::Player;
    // Stands before the general "Images/UI/" block, which would show numbers as ordinary icons. A
    // dash in the name marks a single suffix picture instead of a sheet of digits.
    if (startsWith(path, "Images/UI/Numbers/")) return name.find('-') != std::string_view::npos ? ArtFamily::DigitSuffix : ArtFamily::Digits;
    if (startsWith(path, "Images/DemonSets/")) return ArtFamily::DemonSet;
    if (startsWith(path, "Images/UI/SkillIcon/")) return ArtFamily::SkillIcon;
    if (startsWith(path, "Images/Equipment/") || startsWith(path, "Images/Material/") || startsWith(path, "Images/UsingItem/"))
        return ArtFamily::Item;
    // Both spellings of the folder are accepted, as asset paths may use either.
    if (startsWith(path, "Images/Unknown/") || startsWith(path, "Images/Unkwon/")) return ArtFamily::UnknownItem;
    // Every way through this block returns, so paths under these two roots never reach the tests
    // further down. "Prefabs/UI/" is not among them and has its own line.
    if (startsWith(path, "Images/UI/") || startsWith(path, "UI/")) {
        if (name == "Cursor") return ArtFamily::UiCursor;
        // Must come before the slot test below, which also reacts to "frame".
        if (anyCi(name, {"itemframe", "gradeframe", "lineframe"})) return ArtFamily::ItemFrame;
        if (containsCi(path, "SlimeUI/")) {
            if (anyCi(name, {"boss"})) return ArtFamily::Boss;
            if (name == "Slime") return ArtFamily::Monster;
            return ArtFamily::UiPanel;
        }
        if (anyCi(name, {"lock"})) return ArtFamily::UiLock;
        if (containsCi(path, "DirecUI/") || anyCi(name, {"arrow"})) return ArtFamily::UiArrow;
        // A name like "JoystickHandle" contains both words, so the handle is tested before the
        // joystick.
        if (anyCi(name, {"handle", "knob", "lever"})) return ArtFamily::UiJoystickHandle;
        if (anyCi(name, {"joystick"})) return ArtFamily::UiJoystick;
        // Bars come before slots and panels, so that "HpBarFrame" or "HpBarBack" is still drawn as
        // a gauge; drawUiGauge then darkens it.
        if (anyCi(name, {"gauge", "bar", "fill"})) return ArtFamily::UiGauge;
        if (anyCi(name, {"button", "btn"})) return ArtFamily::UiButton;
        if (anyCi(name, {"slot", "cell", "frame"})) return ArtFamily::UiSlot;
        if (anyCi(name, {"panel", "popup", "window", "back", "bg", "board"})) return ArtFamily::UiPanel;
        return ArtFamily::UiIcon;
    }
    if (startsWith(path, "Prefabs/UI/")) return ArtFamily::UiSlot;
    if (startsWith(path, "Images/StartTitle")) return ArtFamily::Title;
    // Before the tile test, so that "Tiles/Carpet" is a carpet and not a plain ground tile.
    if (name == "Carpet") return ArtFamily::Carpet;
    if (anyCi(name, {"magiccircle"})) return ArtFamily::MagicCircle;
    // All tiles are ground unless the name speaks of a wall or its top.
    if (startsWith(path, "Tiles/")) return anyCi(name, {"wall", "top"}) ? ArtFamily::WallTile : ArtFamily::GroundTile;
    if (startsWith(path, "Prefabs/Monster/") || startsWith(path, "Monster/"))
        return anyCi(name, {"boss"}) ? ArtFamily::Boss : ArtFamily::Monster;
    // A path that fits none of these tests is not finished here: it also starts with "Prefabs/"
    // and goes on to the effect keywords below.
    if (startsWith(path, "Prefabs/System/")) {
        if (anyCi(name, {"npc"})) return ArtFamily::Npc;
        // Looks at the whole path, unlike its neighbours, so a folder named after portals or gates
        // is enough.
        if (anyCi(path, {"portal", "gate"})) return ArtFamily::Portal;
        if (anyCi(name, {"brazier", "torch", "skulllight"})) return ArtFamily::Brazier;
        if (anyCi(name, {"plus"}) && anyCi(name, {"sec"})) return ArtFamily::TimePickup;
        if (isDoorName(name)) return ArtFamily::Door;
    }
    if (startsWith(path, "Images/Effects/") && anyCi(name, {"particle", "dot", "glow", "soft"})) return ArtFamily::SoftDot;
    const bool effectRoot = startsWith(path, "Prefabs/") || startsWith(path, "Images/Effects/") || startsWith(path, "Effects/");
    if (effectRoot) {
        if (anyCi(name, {"dropitem"})) return ArtFamily::Item;
        // The forms come in order of preference: a name with both "ball" and "explosion" is drawn
        // as a ball, and one with both "lightning" and "hit" as a beam. The bursts are last
        // because their words are the most general.
        if (anyCi(name, {"ball", "bullet", "orb", "missile", "sworb", "projectile"})) return ArtFamily::Ball;
        if (anyCi(name, {"lazer", "laser", "beam", "breath", "lightning"})) return ArtFamily::Beam;
        if (anyCi(name, {"spike", "ground", "field", "floor", "spot", "aura", "zone", "wave", "shake"}))
            return ArtFamily::GroundEffect;
        if (anyCi(name, {"hit", "explosion", "burst", "effect", "slash", "attack", "death", "summon", "buff"}))
            return ArtFamily::Burst;
        if (startsWith(path, "Prefabs/Pet/")) return ArtFamily::Npc;
        if (anyCi(name, {"monster"})) return anyCi(name, {"boss"}) ? ArtFamily::Boss : ArtFamily::Monster;
        // Without any keyword these folders still hold effects, so they get a burst. Other prefabs
        // go on to the lettered badge.
        if (startsWith(path, "Prefabs/Skill/") || startsWith(path, "Prefabs/CharSkill/") || startsWith(path, "Effects/") ||
            startsWith(path, "Images/Effects/") || startsWith(path, "Prefabs/Enemy"))
            return ArtFamily::Burst;
    }
    return ArtFamily::Generic;
}

const char* Art::familyName(ArtFamily f) {
    // As in drawForFamily there is no default, so the compiler can report a family without a
    // label; the return at the end is for values outside the enum.
    switch (f) {
        case ArtFamily::None: return "none";
        case ArtFamily::Player: return "player";
        case ArtFamily::Monster: return "monster";
        case ArtFamily::Boss: return "boss";
        case ArtFamily::Npc: return "npc";
        case ArtFamily::Item: return "item";
        case ArtFamily::UnknownItem: return "unknown item";
        case ArtFamily::ItemFrame: return "item frame";
        case ArtFamily::SkillIcon: return "skill icon";
        case ArtFamily::Burst: return "burst";
        case ArtFamily::Ball: return "ball";
        case ArtFamily::Beam: return "beam";
        case ArtFamily::GroundEffect: return "ground effect";
        case ArtFamily::MagicCircle: return "magic circle";
        case ArtFamily::SoftDot: return "soft dot";
        case ArtFamily::UiPanel: return "panel";
        case ArtFamily::UiButton: return "button";
        case ArtFamily::UiSlot: return "slot";
        case ArtFamily::UiGauge: return "gauge";
        case ArtFamily::UiJoystick: return "joystick";
        case ArtFamily::UiJoystickHandle: return "joystick handle";
        case ArtFamily::UiCursor: return "cursor";
        case ArtFamily::UiLock: return "lock";
        case ArtFamily::UiArrow: return "arrow";
        case ArtFamily::UiIcon: return "ui icon";
        case ArtFamily::Digits: return "digits";
        case ArtFamily::DigitSuffix: return "digit suffix";
        case ArtFamily::DemonSet: return "demon set";
        case ArtFamily::Title: return "title";
        case ArtFamily::GroundTile: return "ground tile";
        case ArtFamily::WallTile: return "wall tile";
        case ArtFamily::Carpet: return "carpet";
        case ArtFamily::Portal: return "portal";
        case ArtFamily::Door: return "door";
        case ArtFamily::Brazier: return "brazier";
        case ArtFamily::TimePickup: return "time pick-up";
        case ArtFamily::Generic: return "generic";
    }
    return "none";
}

int Art::rarityOf(std::string_view path) {
    const std::string_view name = lastSegment(path);
    // Digits at the end of other names mean something else, a monster's tower and kind for
    // example, so they are not read as a rarity.
    if (!containsCi(path, "Equipment/") && !startsWith(path, "Images/DemonSets/")) return -1;
    const std::string_view digits = trailingDigits(name);
    // The rarity is the last two of at least four digits. "Sword0203" has rarity 3, "Sword3" has
    // none, and "Sword0209" has none either because 9 is beyond the highest rarity, 5.
    if (digits.size() < 4) return -1;
    const int r = toInt(digits.substr(digits.size() - 2), -1);
    return (r >= 0 && r <= 5) ? r : -1;
}

Color Art::rarityColor(int rarity) {
    static const Color kRarity[] = {
        {0.62f, 0.62f, 0.64f, 1}, {0.25f, 0.5f, 1.0f, 1},  {0.66f, 0.3f, 1.0f, 1},
        {1.0f, 0.72f, 0.12f, 1},  {1.0f, 0.36f, 0.1f, 1}, {0.92f, 0.1f, 0.3f, 1},
    };
    // Numbers outside 0 to 5 take the nearest end, so -1 gives the grey of rarity 0. Callers that
    // want nothing for a missing rarity have to test for it themselves.
    return kRarity[std::clamp(rarity, 0, 5)];
}

// The counterpart of drawItemFrame, which reads the number back from the end of the name. Both
// hold it to 0 to 5.
std::string Art::itemFramePath(int rarity) { return "Images/UI/ItemFrame" + std::to_string(std::clamp(rarity, 0, 5)); }

Art::Picture Art::draw(std::string_view path) {
    // Paints anew on each call and leaves the cache alone. For digits and demon sets it returns
    // the first picture of the sheet, "0" or the armour.
    const ArtFamily f = family(path);
    if (f == ArtFamily::None) return {};
    if (f == ArtFamily::Digits || f == ArtFamily::DemonSet) {
        auto entries = buildSheet(f, path);
        return entries.empty() ? Picture{} : std::move(entries.front().picture);
    }
    return drawForFamily(f, PathInfo{path, lastSegment(path)});
}

Sprite Art::sprite(std::string_view path) {
    Cache& c = cache();
    const std::string key(path);
    // Only successes are stored, so a path without a picture is worked out again on each request.
    if (auto it = c.sprites.find(key); it != c.sprites.end()) return it->second;
    const ArtFamily f = family(path);
    if (f == ArtFamily::None) return {};
    Sprite s;
    if (f == ArtFamily::Digits || f == ArtFamily::DemonSet) {
        // sprite and sheet call each other, but never in a circle: for digits and demon sets
        // sprite asks sheet, and for the other families sheet asks sprite. Both must go on using
        // the same test for this to hold.
        auto all = sheet(path);
        if (all.empty()) return {};
        s = all.front();
    } else {
        Picture pic = drawForFamily(f, PathInfo{path, lastSegment(path)});
        if (!pic.valid()) return {};
        // The pixels are moved out of the picture, so pic is good for its other fields alone from
        // here on.
        auto tex = RuntimeTexture::fromTopDown(pic.width, pic.height, std::move(pic.pixels), std::string(lastSegment(path)));
        s = Sprite::create(std::move(tex), {}, pic.pivot, pic.pixelsPerUnit, pic.border, std::string(lastSegment(path)));
        s.path = key;
    }
    c.sprites.emplace(key, s);
    return s;
}

std::vector<Sprite> Art::sheet(std::string_view path) {
    Cache& c = cache();
    const std::string key(path);
    if (auto it = c.sheets.find(key); it != c.sheets.end()) return it->second;
    const ArtFamily f = family(path);
    if (f == ArtFamily::None) return {};
    std::vector<Sprite> out;
    // An ordinary path becomes a sheet with one sprite, so callers need not know which kind of
    // path they have. If the sprite fails, the empty list is stored and returned for later calls
    // as well.
    if (f == ArtFamily::Digits || f == ArtFamily::DemonSet) out = packSheet(buildSheet(f, path), path);
    else if (Sprite s = sprite(path)) out.push_back(std::move(s));
    c.sheets.emplace(key, out);
    return out;
}

Sprite Art::sheetSprite(std::string_view sheetPath, std::string_view name) {
    // Compares names one after the other in a copy of the sheet. When no entry matches, the result
    // is an empty sprite.
    for (Sprite& s : sheet(sheetPath))
        if (s.name == name) return s;
    return {};
}

Sprite Art::softDot() {
    Cache& c = cache();
    // Painted on the first request and again after clearCache, which leaves the field empty.
    if (!c.softDot) {
        Picture pic = drawSoftDot();
        auto tex = RuntimeTexture::fromTopDown(pic.width, pic.height, std::move(pic.pixels), "SoftDot");
        c.softDot = Sprite::create(std::move(tex), {}, {0.5f, 0.5f}, 64, {}, "SoftDot");
    }
    return c.softDot;
}

Sprite Art::whiteSprite() {
    Cache& c = cache();
    if (!c.white) {
        // Four pixels of plain white, with a border of one pixel on each side that leaves a middle
        // of 2 x 2.
        auto tex = RuntimeTexture::create(4, 4, "White");
        tex->fill(Color::white());
        c.white = Sprite::create(std::move(tex), {}, {0.5f, 0.5f}, 100, {1, 1, 1, 1}, "White");
    }
    return c.white;
}

void Art::clearCache() {
    Cache& c = cache();
    // Sprites returned earlier are the callers' own copies and are not changed here. The next
    // request for a path paints it again, with the same result.
    c.sprites.clear();
    c.sheets.clear();
    c.softDot = {};
    c.white = {};
}

std::size_t Art::cachedCount() {
    const Cache& c = cache();
    // Counts entries, not different paths: a single picture that was asked for through sheet is in
    // both maps and counts twice.
    return c.sprites.size() + c.sheets.size() + (c.softDot ? 1 : 0) + (c.white ? 1 : 0);
}

}  // namespace rt
