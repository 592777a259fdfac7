// The menu's badges and hints: the list of inventory indexes that hold new items, the second-
// and third-weapon hints.
//
// Still partial: only the list of new-item indexes is kept. The badges themselves (menu hub,
// tabs), the weapon hints (CheckSubWeapon, CheckSubWeapon2 do nothing) and the other badges are
// not built yet.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/component.h"

namespace game {

class NotifyManager : public rt::Component {
public:
    // Adds inventory index n to the list of new items (once).
    void SetItemList(int n) {
        if (std::find(newItemList.begin(), newItemList.end(), n) == newItemList.end()) newItemList.push_back(n);
    }
    // Removes index n from the list.
    void RemoveItemList(int n) { newItemList.erase(std::remove(newItemList.begin(), newItemList.end(), n), newItemList.end()); }
    // Removes index n and lowers every listed index above n by one (the entries behind a removed
    // inventory entry move up).
    void RemoveItemListWithDeleteItem(int n) {
        RemoveItemList(n);
        for (int& i : newItemList) {
            if (i > n) --i;
        }
    }
    bool IsNewItem(int n) const { return std::find(newItemList.begin(), newItemList.end(), n) != newItemList.end(); }

    void CheckSubWeapon() {}
    void CheckSubWeapon2() {}

    std::vector<int> newItemList;
};

}  // namespace game
