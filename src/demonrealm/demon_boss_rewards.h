// The rewards of the demon realm's bosses: their exclusive items and relics, and the icons of
// those rewards, which live in the reward sheets below "Images/DemonSets/" rather than under a
// path of their own.
//
// Still partial: only the gear bases, LoadIcon, ExportProgress and ImportProgress exist. LoadIcon finds no icon
// and ExportProgress reports 23 zeros (no reward item keeps a miss counter yet): the demon reward
// items' tables, their miss counters and relics are not built yet.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/static_resets.h"
#include "platform/render/sprite.h"

namespace game {

class DemonBossRewards {
public:
    // The first gear item of each kind (armour, head, shoes, ring, necklace, earring); boss b's
    // piece of a kind is its base + b.
    static constexpr std::array<int, 6> bases = {203940, 213940, 223940, 303940, 313940, 323940};

    // The icon of the demon reward item or relic named by the text after the last "/" of `path`,
    // taken from its reward sheet; an invalid sprite for anything else (for now: always).
    static rt::Sprite LoadIcon(std::string_view path);

    // The number of demon reward items that keep a miss counter.
    static constexpr int kProgressItemCount = 23;
    // The miss counter of each demon reward item in the fixed order of the progress item list
    // (kProgressItemCount entries); no side effects.
    static std::vector<std::int32_t> ExportProgress();
    // Takes the miss counters of a cloud copy back, in the order ExportProgress gives them. No
    // reward item keeps a counter yet, so nothing is stored; the imports are counted.
    static void ImportProgress(const std::vector<std::int32_t>& misses);
    static inline int importProgressCalls = 0;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("DemonBossRewards", rt::StaticSpan::Program, importProgressCalls);
};

}  // namespace game
