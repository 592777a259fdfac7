/*
 * Packs a raster's pixels and size into a picture; width divided by ppu gives its width in units.
 */
#include "platform/render/art/painters.h"

namespace rt::art {

Art::Picture finish(const Raster& c, float ppu, SpriteBorder border, Vec2 pivot) {
    Art::Picture p;
    p.width = c.width();
    p.height = c.height();
    p.pixels = c.pack();
    p.pixelsPerUnit = ppu;
    p.border = border;
    p.pivot = pivot;
    return p;
}

}  // namespace rt::art
