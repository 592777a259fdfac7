/*
 * Serves icons through weak references, so a map hit counts only while lock still yields a sprite;
 * any other outcome runs the lookups and rewrites, adds or erases the entry.
 */
#include "effects/icon_cache_manager.h"

#include "demonrealm/demon_boss_rewards.h"

namespace game {

rt::Sprite IconCacheManager::GetIcon(std::string_view path) {
    const std::string key(path);
    const auto cached = iconCache.find(key);
    if (cached != iconCache.end())
        if (rt::Sprite s = cached->second.lock()) return s;

    rt::Sprite found = rewardIconLookup ? rewardIconLookup(path) : DemonBossRewards::LoadIcon(path);
    if (!found) found = resourceLookup ? resourceLookup(path) : rt::Art::sprite(path);
    if (!found) {
        if (cached != iconCache.end()) iconCache.erase(cached);
        return {};
    }
    if (cached != iconCache.end()) cached->second = rt::WeakSprite(found);
    else iconCache.emplace(key, rt::WeakSprite(found));
    return found;
}

void IconCacheManager::ClearCache() {
    iconCache.clear();
    // While an unloading is still running the map is emptied all the same; only the new unloading
    // is skipped.
    if (unloadOperation.isDone()) unloadOperation = rt::Art::unloadUnused();
}

}  // namespace game
