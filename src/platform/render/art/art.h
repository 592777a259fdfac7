// Placeholder art: the game has no picture files, so every sprite, icon and image is drawn here
// in code from its path. Each family of paths gets one clear shape and colour, readable at phone
// size, with a dark outline; the same path always gives the same picture.
//
//   rt::Sprite s = rt::Art::sprite("Images/Equipment/Weapon/Sword0702");   // purple-glow sword
//   auto digits = rt::Art::sheet("Images/UI/Numbers/NumberType0");           // ten digit sprites
//
// Which family a path belongs to comes from the path rules the game hands over (art_paths.h);
// without rules no path names a picture. Each family has one painter (families.cpp); a painter
// takes the details the rule gives (ArtLook) and otherwise chooses from plain words in the name
// (fire, ice, red, left, lock, ...):
//   player       look.hue (else a hue of the name's own)
//   monster/boss look.shape and look.colour; a boss is bigger (2 units) and crowned
//   npc          look.shape Pet for a pet, else a person
//   item         look.glyph with look.colour and look.accent; look.glow behind it, and with
//                look.ownLayer the figure is outlined apart from the glow; no glyph: a sack
//   item frame   look.colour
//   item set     a sheet of look.pieces in look.colour (metal), look.accent (stones), look.glow
//   digits       a sheet of the ten digits "<name>_0".."<name>_9"; digit suffix: "-<n>" is the
//                n-th of K, M, B, T, Qa, Qi, Sx
//   ball         look.colour (else coloured by the words of the path)
//   the others   their shape, coloured by the words of the path
//
// Sprites are made on first use and cached per path; the cache is emptied by clearCache() and
// when the rules change, and kept within kCacheBoundBytes by dropping unused pictures. A sprite's
// size and placing are known at once; its pixels are painted when first drawn or read, or ahead
// of that a slice of each frame after the first (advanceWarmUp), so pictures of hidden panels and
// pooled objects cost the start nothing. Pictures stay alive while a sprite value still holds them.
// unloadUnused() drops, at the start of the next frame, only the cached pictures that nothing
// outside the cache holds any more; the low-memory signal starts one (the RenderSystem connects
// it) unless one is waiting already, so a picture on screen is never painted a second time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/art/art_paths.h"
#include "platform/render/sprite.h"

namespace rt {

// One unloading started by Art::unloadUnused. A small handle: copies stand for the same
// unloading; a default handle stands for none.
class ArtUnloading {
public:
    ArtUnloading() = default;

    // Whether the handle stands for an unloading.
    bool valid() const { return state_ != nullptr; }
    // Whether the unloading has run. A handle that stands for none is done (nothing runs).
    bool isDone() const { return !state_ || state_->done; }
    // The cache entries it dropped (0 until it has run).
    std::size_t unloadedCount() const { return state_ ? state_->unloaded : 0; }

    bool operator==(const ArtUnloading& other) const { return state_ == other.state_; }

    // What the handles of one unloading share with the runtime, which fills it in.
    struct State {
        bool done = false;
        std::size_t unloaded = 0;
    };

private:
    friend class Art;
    std::shared_ptr<State> state_;
};

// What the cache of pictures holds: distinct pictures and the memory they take (their pixels and
// their painter-side copies, RuntimeTexture::memoryBytes), the most they took since the program
// started, and the bound the cache keeps to (see Art::kCacheBoundBytes).
struct ArtCacheFigures {
    std::size_t pictures = 0;
    std::size_t bytes = 0;
    std::size_t peakBytes = 0;
    std::size_t boundBytes = 0;
};

class Art {
public:
    // The cache's bound: when a new picture takes the cached pictures past it, the pictures that
    // nothing outside the cache holds go, those asked for longest ago first, until they fit. A
    // picture in use is never dropped, so only pictures in use can take the cache past it.
    static constexpr std::size_t kCacheBoundBytes = 16u * 1024u * 1024u;

    // The sprite of a path (cached). An invalid sprite when the path names nothing (see exists).
    static Sprite sprite(std::string_view path);
    // Whether a path names a picture: a well-formed path (no empty segment, no "." or "..", no
    // backslash or control character, no leading or trailing "/") that a rule of a family
    // other than None matches first.
    static bool exists(std::string_view path);
    // Every sprite of a sheet, in order (digits 0-9; an item set's pieces). A path that is not a
    // sheet gives its one sprite; a path that names nothing gives none.
    static std::vector<Sprite> sheet(std::string_view path);
    // The sprite of a sheet with that name; invalid when absent.
    static Sprite sheetSprite(std::string_view sheetPath, std::string_view name);

    static ArtFamily family(std::string_view path);
    static const char* familyName(ArtFamily family);

    // The rules in use, first match wins. Setting them empties the cache.
    static void setPathRules(std::vector<ArtPathRule> rules);
    static const std::vector<ArtPathRule>& pathRules();

    // Shared helper pictures: a white round glow (particles, lights) and a small opaque white
    // sprite with a one-pixel border (solid nine-sliced panels).
    static Sprite softDot();
    static Sprite whiteSprite();

    static void clearCache();
    static std::size_t cachedCount();
    static ArtCacheFigures cacheFigures();

    // Starts an unloading of the cached pictures that nothing but the cache holds (no sprite
    // value, renderer or image outside it): it runs at the next advanceUnloading(), which the
    // RenderSystem calls at the start of every frame, so it is done by the next frame; the
    // caller never waits. A picture still in use stays cached, and so do the two helper
    // pictures. Each call starts one; they run in the order started.
    static ArtUnloading unloadUnused();
    // Runs the unloadings started so far, on the calling (main) thread: one pass over the cache,
    // counted to the first of them (the others drop nothing more).
    static void advanceUnloading();
    // Whether an unloading is waiting for the next advanceUnloading().
    static bool unloadingPending();
    // Unloadings started since the program began.
    static std::size_t unloadingsStarted();

    // Pictures to paint ahead of their first use, in order (paths already cached or queued are
    // skipped when their turn comes): a panel built on its first opening queues its pictures at
    // start-up, so the opening finds them cached instead of painting them all at once.
    static void warmUpLater(const std::vector<std::string>& paths);
    // Queues a made picture whose pixels are still to paint (every picture of a path is made so:
    // its size at once, its pixels on first use).
    static void paintLater(const std::shared_ptr<RuntimeTexture>& texture);
    // Paints queued pictures into the cache for about `budgetMs` (at least one when any waits).
    // The RenderSystem calls it at the start of every frame after the first.
    static void advanceWarmUp(double budgetMs);
    // The pictures still queued.
    static std::size_t warmUpPending();

    // The picture of a path drawn fresh, without the cache (rows top row first).
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        float pixelsPerUnit = 64.0f;
        Vec2 pivot{0.5f, 0.5f};
        SpriteBorder border;
        bool valid() const { return width > 0 && height > 0; }
    };
    static Picture draw(std::string_view path);
};

}  // namespace rt
