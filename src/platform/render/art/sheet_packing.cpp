/*
 * Lays a sheet's pictures out in one row, copies them into a single pixel buffer and cuts one
 * sprite per picture from the resulting texture. The first pass sizes the buffer, the second
 * copies and records each left edge, and the last builds the sprites.
 */
#include "platform/render/art/sheet_packing.h"

#include <algorithm>
#include <string>

#include "platform/render/art/art_text.h"

namespace rt::art {

std::vector<Sprite> packSheet(std::vector<SheetEntry> entries, std::string_view path) {
    std::vector<Sprite> out;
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
        // Rows run top to bottom, so a shorter picture starts lower: 40 rows in a sheet of height
        // 60 begin at row 20, with zero pixels above.
        const int top = h - e.picture.height;
        for (int r = 0; r < e.picture.height; ++r)
            std::copy_n(e.picture.pixels.begin() + static_cast<std::ptrdiff_t>(r) * e.picture.width, e.picture.width,
                        px.begin() + static_cast<std::ptrdiff_t>(top + r) * w + x);
        xs.push_back(x);
        x += e.picture.width;
    }
    auto tex = RuntimeTexture::fromTopDown(w, h, std::move(px), std::string(lastSegment(path)));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Art::Picture& pic = entries[i].picture;
        // The rect starts at y = 0 whatever the picture's height, which relies on the shared
        // bottom edge; xs must stay in step with entries.
        Sprite s = Sprite::create(tex, {static_cast<float>(xs[i]), 0, static_cast<float>(pic.width), static_cast<float>(pic.height)},
                                  pic.pivot, pic.pixelsPerUnit, pic.border, entries[i].name);
        s.path = std::string(path);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace rt::art
