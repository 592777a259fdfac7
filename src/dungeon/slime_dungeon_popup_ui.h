// The slime dungeon's entry popup, on the host object "GameManager".
//
// dungeonBossType is the boss of the dungeon the popup offers: 0 or 1 pick one of the world's
// two slime artifacts as the boss reward, any other value offers none. The popup's preview of
// the rewards is MonsterDropItemInfo::GetDropItemList of the slime world (on the same host),
// which reads this field for its boss row.
//
// Still partial: only the open flag and the boss exist; the popup, its offer, its preview rows
// and the dungeon's start are not built yet, so it stays closed until something sets panelOn.
#pragma once

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace game {

class SlimeDungeonPopupUI : public rt::Component {
public:
    // Asked for by a slime portal; the popup is not built, so it only logs and stays closed.
    void SetSlimeDungeonPopup(bool on) {
        rt::Log::info(on ? "[Slime] the entry popup is asked for" : "[Slime] the entry popup is closed");
    }

    bool panelOn = false;
    int dungeonBossType = 0;
};

}  // namespace game
