// Item and interface icons by resource path, looked up once and handed out again afterwards:
// dropped items, the item screens, skill slots, the room map's direction icons.
//
// GetIcon answers from the cache while the cached picture is still loaded; otherwise it asks the
// demon-realm rewards first (their icons live in reward sheets, under no path of their own),
// then the resources (rt::Art), and caches what it found. A failed lookup is not remembered.
//
// The cache does not keep pictures alive: rt::Art keeps them, and so does whoever shows one. A
// cached entry whose picture the runtime has unloaded since is stale and counts as missing, so
// an unloaded picture is never handed out.
//
// ClearCache (the StageManager hooks it to the low-memory signal) empties the cache and starts an
// unloading of the pictures nothing references any more, unless the one it started last is still
// running: at most one of its unloadings is in flight. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/static_resets.h"
#include "platform/render/art/art.h"
#include "platform/render/sprite.h"

namespace game {

class IconCacheManager {
public:
    // The sprite of `path`, or an invalid sprite when nothing has one (callers show an empty image).
    static rt::Sprite GetIcon(std::string_view path);
    // Empties the cache and starts an unloading when none of ours is running.
    static void ClearCache();

    // Resource path -> the sprite found for it.
    static inline std::unordered_map<std::string, rt::WeakSprite> iconCache;
    // The unloading ClearCache started last (a handle that stands for none before the first).
    static inline rt::ArtUnloading unloadOperation;

    // Where GetIcon looks, in order; empty: DemonBossRewards::LoadIcon, then rt::Art::sprite.
    // Tests put their own here.
    static inline std::function<rt::Sprite(std::string_view)> rewardIconLookup;
    static inline std::function<rt::Sprite(std::string_view)> resourceLookup;

private:
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "IconCacheManager", rt::StaticSpan::Program, iconCache, unloadOperation, rewardIconLookup, resourceLookup);
};

}  // namespace game
