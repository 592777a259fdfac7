// The drop preview lists of the other worlds and the slime worlds, on the host object
// "GameManager": what the goddess panel shows before an other world and the slime dungeon popup
// before a slime world. Each row is an item, its chance in hundredths of a percent (10000 =
// 100 %) and whether that chance includes the row's bad-luck counter.
//
// Building a list rolls no drop and changes nothing stored: the bad-luck counters are only read
// (the monsters' drop rolls raise and reset them, under the key MonsterLoot::GetCounter uses),
// and the option rolls of the rows' equipment records draw from a generator of their own, so
// opening a preview leaves the game's random sequence where it was.
//
// Equipment rows are made at the world's preview level (MonsterInfo::GetSpecialDungeonDropItemLevel
// of StageManager::GetOtherWorldLevel at the difficulty), every other row at level 1; each
// record holds one piece. The other way (5), the tenth other world (10) and any other type have
// no list. The slime boss row follows the popup's dungeonBossType (0 or 1; other values: none).
#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class StageManager;
class SlimeDungeonPopupUI;

class MonsterDropItemInfo : public rt::Component {
public:
    struct MonsterDropItem {
        ItemInfo item;
        int perMul100 = 0;
        bool accumPerOn = false;
    };

    void awake() override;

    // The preview list of world `otherWorldType` (a StageManager::OtherWorldType value) at
    // difficulty `difficult`, in display order; none when the world has no list.
    std::optional<std::vector<MonsterDropItem>> GetDropItemList(int otherWorldType, int difficult) const;
    template <class World>
        requires std::is_enum_v<World>
    std::optional<std::vector<MonsterDropItem>> GetDropItemList(World otherWorldType, int difficult) const {
        return GetDropItemList(static_cast<int>(otherWorldType), difficult);
    }

    // The slime jelly of a quality (0 to 4) and a type (0 to 4): quality x 10 + type + 12800
    // below quality 3, + 13770 from 3 on.
    static int GetSlimeJellyEnum(int quality, int type);

private:
    rt::Ref<StageManager> stageManager;
    rt::Ref<SlimeDungeonPopupUI> slimeDungeonPopupUI;
};

}  // namespace game
