// The monster manager's list helpers, shared by its source files (monster_manager*.cpp): the
// lists hold references that go empty when an object is destroyed.
#pragma once

#include <algorithm>
#include <vector>

#include "monsters/monster_manager.h"

namespace game::monster_lists {

// The folder of the monsters' templates.
inline constexpr const char* kMonsterRoot = "Prefabs/Monster/";

using ObjectList = MonsterManager::ObjectList;

inline bool Holds(const ObjectList& list, const rt::GameObject* obj) {
    return std::any_of(list.begin(), list.end(), [&](const rt::Ref<rt::GameObject>& r) { return r.get() == obj; });
}

// Removes obj from the list; true when it was there.
inline bool Remove(ObjectList& list, const rt::GameObject* obj) {
    const auto at = std::find_if(list.begin(), list.end(), [&](const rt::Ref<rt::GameObject>& r) { return r.get() == obj; });
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

// The existing objects of a list, in order (a copy: walking it may change the list).
inline std::vector<rt::GameObject*> Existing(const ObjectList& list) {
    std::vector<rt::GameObject*> out;
    out.reserve(list.size());
    for (const rt::Ref<rt::GameObject>& r : list)
        if (rt::GameObject* o = r.get()) out.push_back(o);
    return out;
}

}  // namespace game::monster_lists
