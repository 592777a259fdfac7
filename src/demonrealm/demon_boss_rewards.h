// The rewards of the demon realm's bosses: their exclusive items and relics, and the icons of
// those rewards, which live in the reward sheets below "Images/DemonSets/" rather than under a
// path of their own.
//
// Still partial: only LoadIcon exists, and it finds no icon: the demon reward items and relics
// are not built yet.
#pragma once

#include <string_view>

#include "platform/render/sprite.h"

namespace game {

class DemonBossRewards {
public:
    // The icon of the demon reward item or relic named by the text after the last "/" of `path`,
    // taken from its reward sheet; an invalid sprite for anything else (for now: always).
    static rt::Sprite LoadIcon(std::string_view path);
};

}  // namespace game
