// Small helpers the dungeon's own source files share: the four sides of a room in order, the
// world type of the other way, a tower's top floor, showing an object and the text of a panel's
// child. Included by the .cpp files of this folder only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game::dungeon_files {

inline constexpr DungeonGenerator::Direc kSides[] = {DungeonGenerator::Direc::left, DungeonGenerator::Direc::right,
                                                     DungeonGenerator::Direc::top, DungeonGenerator::Direc::bottom};

inline constexpr int kOtherWay = static_cast<int>(StageManager::OtherWorldType::OtherWay);

// The top floor of tower `type` (clamped to the towers there are).
inline int MaxFloor(int type) {
    return StageManager::towerMaxFloor[static_cast<std::size_t>(std::clamp(type, 0, StageManager::towerNum - 1))];
}

// Shows or hides the object, if it is there.
inline void Show(rt::GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}
inline void Show(const rt::Ref<rt::GameObject>& obj, bool on) { Show(obj.get(), on); }

// The text on `root`'s child at `path`, if both are there.
inline rt::Text* TextAt(rt::GameObject* root, std::string_view path) {
    rt::GameObject* go = root ? root->find(path) : nullptr;
    return go ? go->getComponent<rt::Text>() : nullptr;
}

}  // namespace game::dungeon_files
