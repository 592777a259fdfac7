// A trigger area that keeps the live monsters inside it, nearest first. The player's radar and
// the allied fighter's radar build on it.
//
// The list is a fixed array of maxMonNumInRadar + 1 records made once when the radar is created
// and updated in place, so tracking and sorting never allocate. Entries enter and leave with the
// trigger contacts of monster hit boxes (colliders tagged "MonsterHitBox", the monster being the
// hit box's parent); after every physics step the list drops dead or vanished monsters, measures
// the distances to myTf and is sorted by distance.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class Collider2D;
class GameObject;
}  // namespace rt

namespace game {

class MonsterInfo;

class MonsterCheckRadar : public rt::Component {
public:
    struct MonsterDistInfo {
        rt::Ref<rt::GameObject> tf;  // the monster: the parent of its hit box
        rt::Ref<MonsterInfo> info;   // its MonsterInfo, on it or above it
        float dist = 0.0f;           // distance from myTf at the last refresh
    };

    static constexpr const char* kMonsterHitBoxTag = "MonsterHitBox";

    // The n-th nearest monster (0 = the nearest) as of the last refresh, or none.
    rt::GameObject* GetMonsterInRadar(int n) const;
    int GetNowMonNumInRadar() const { return nowMonNumInRadar; }
    // Empties the list and switches the collider off and on, so every monster inside is
    // reported anew.
    void ReCheckRadar();

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerExit2D(rt::Collider2D& other) override;

    // The object whose position is measured (set on the template, before creation).
    rt::Ref<rt::GameObject> myTf;
    int maxMonNumInRadar = 7;
    int nowMonNumInRadar = 0;
    std::vector<MonsterDistInfo> monInRadars;

protected:
    // Creation: without myTf the collider is switched off and the radar does nothing; otherwise
    // the array is made and the refresh loop starts.
    void SetUpRadar();
    // Drops dead or vanished entries, measures the distances and sorts the list.
    virtual void CheckMinDistanceWithMonArray();
    // The first half of that: drops dead or vanished entries and measures the distances. False
    // when nothing is left to sort (an emptied radar has switched its collider off and on).
    bool RefreshEntries();
    // Removes entry i; later entries move down.
    void RemoveEntryAt(int i);
    // Switches the radar's collider off and on again.
    void ToggleCollider();
    rt::Collider2D* RadarCollider() const;

    // Scratch of the entry handlers (the support fighter's radar has its own).
    rt::Ref<rt::GameObject> checkMonTf;
    rt::Ref<MonsterInfo> checkMonInfo;

private:
    rt::Routine MonsterDistCheckLoopRoutine();
};

}  // namespace game
