/*
 * Keeps a distance-sorted list of monsters fed by trigger contacts. An entering monster is written
 * behind the last used slot and sorted in, a leaving one is closed over by shifting, and a routine
 * refreshes and sorts the list again after physics steps. nowMonNumInRadar says how many slots of
 * monInRadars are in use, and the code reads only those. When removals empty the list, the
 * collider is toggled, so that monsters turned away while the list was full are reported again.
 */
#include "monsters/monster_check_radar.h"

#include <utility>

#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

float PlaneDistance(const rt::GameObject& a, const rt::GameObject& b) {
    return rt::Vec2::distance(a.transform().position(), b.transform().position());
}

}  // namespace

rt::Collider2D* MonsterCheckRadar::RadarCollider() const { return gameObject().getComponent<rt::Collider2D>(); }

void MonsterCheckRadar::ToggleCollider() {
    if (rt::Collider2D* col = RadarCollider()) {
        col->setEnabled(false);
        col->setEnabled(true);
    }
}

void MonsterCheckRadar::awake() { SetUpRadar(); }

void MonsterCheckRadar::SetUpRadar() {
    if (!myTf) {
        if (rt::Collider2D* col = RadarCollider()) col->setEnabled(false);
        // monInRadars stays empty here, which makes both contact handlers return at once.
        return;
    }
    monInRadars.assign(static_cast<std::size_t>(maxMonNumInRadar + 1), MonsterDistInfo{});
    nowMonNumInRadar = 0;
    startRoutine("MonsterDistCheckLoopRoutine", MonsterDistCheckLoopRoutine());
}

rt::Routine MonsterCheckRadar::MonsterDistCheckLoopRoutine() {
    while (true) {
        co_await rt::WaitForFixedUpdate{};
        // The call is virtual, so a derived radar can put its own order in place of the plain
        // distance sort.
        CheckMinDistanceWithMonArray();
    }
}

rt::GameObject* MonsterCheckRadar::GetMonsterInRadar(int n) const {
    // The test is against the used count, not the array size: with 3 monsters listed, n = 3 gives
    // null although a slot exists there.
    if (n < 0 || n >= nowMonNumInRadar) return nullptr;
    return monInRadars[static_cast<std::size_t>(n)].tf.get();
}

void MonsterCheckRadar::ReCheckRadar() {
    for (int i = 0; i < nowMonNumInRadar; ++i) {
        monInRadars[static_cast<std::size_t>(i)].tf.reset();
        monInRadars[static_cast<std::size_t>(i)].info.reset();
    }
    // The count is zero before the toggle, so the contacts it brings find an empty list and fill
    // it from slot 0.
    nowMonNumInRadar = 0;
    ToggleCollider();
}

// Needs i within the used slots. With 5 entries and i = 1, slots 2 to 4 move to 1 to 3 and slot 4
// is cleared, so a sorted list stays sorted.
void MonsterCheckRadar::RemoveEntryAt(int i) {
    for (int k = i; k + 1 < nowMonNumInRadar; ++k)
        monInRadars[static_cast<std::size_t>(k)] = std::move(monInRadars[static_cast<std::size_t>(k + 1)]);
    MonsterDistInfo& last = monInRadars[static_cast<std::size_t>(nowMonNumInRadar - 1)];
    last.tf.reset();
    last.info.reset();
    last.dist = 0.0f;
    --nowMonNumInRadar;
}

bool MonsterCheckRadar::RefreshEntries() {
    if (nowMonNumInRadar <= 0) return false;
    const rt::GameObject* me = myTf.get();
    bool removed = false;
    for (int i = 0; i < nowMonNumInRadar;) {
        MonsterDistInfo& e = monInRadars[static_cast<std::size_t>(i)];
        const MonsterInfo* info = e.info.get();
        if (!e.tf || !info || !info->isAlive) {
            // i is not advanced after a removal, because the next entry now stands in this slot.
            RemoveEntryAt(i);
            removed = true;
            continue;
        }
        e.dist = me ? PlaneDistance(*me, *e.tf) : 0.0f;
        ++i;
    }
    // Only the pass that removed the last entry toggles; a list that was already empty returned at
    // the top, so an idle radar does not toggle on every step.
    if (removed && nowMonNumInRadar == 0) {
        ToggleCollider();
        return false;
    }
    return true;
}

void MonsterCheckRadar::CheckMinDistanceWithMonArray() {
    if (!RefreshEntries()) return;
    // An insertion sort in place: each entry moves down past the farther ones before it, so
    // equal distances keep their order (an exchange sort would carry a nearer entry past equal
    // ones and swap them) and nothing is allocated.
    for (int i = 1; i < nowMonNumInRadar; ++i) {
        MonsterDistInfo moving = std::move(monInRadars[static_cast<std::size_t>(i)]);
        int j = i;
        // For distances 2, 5, 3 the 3 is lifted out, 5 moves to slot 2, and the loop stops at 2,
        // leaving slot 1 for the 3.
        for (; j > 0 && moving.dist < monInRadars[static_cast<std::size_t>(j - 1)].dist; --j)
            monInRadars[static_cast<std::size_t>(j)] = std::move(monInRadars[static_cast<std::size_t>(j - 1)]);
        monInRadars[static_cast<std::size_t>(j)] = std::move(moving);
    }
}

void MonsterCheckRadar::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(kMonsterHitBoxTag) || monInRadars.empty()) return;
    rt::GameObject* monster = other.gameObject().parent();
    if (!monster) return;
    // A monster that is already listed may be reported again, and a second entry would count it
    // twice.
    for (int i = 0; i < nowMonNumInRadar; ++i)
        if (monInRadars[static_cast<std::size_t>(i)].tf.get() == monster) return;

    checkMonTf = rt::Ref<rt::GameObject>(monster);
    checkMonInfo = rt::Ref<MonsterInfo>(monster->getComponentInParent<MonsterInfo>());
    MonsterInfo* info = checkMonInfo.get();
    if (info && info->isAlive) {
        if (nowMonNumInRadar < maxMonNumInRadar) {
            MonsterDistInfo& e = monInRadars[static_cast<std::size_t>(nowMonNumInRadar)];
            e.tf = checkMonTf;
            e.info = checkMonInfo;
            e.dist = myTf ? PlaneDistance(*myTf, *monster) : 0.0f;
            ++nowMonNumInRadar;
            CheckMinDistanceWithMonArray();
            if (myTf && myTf->compareTag("Player")) {
                TutorialManager::Raise(TutorialEvent::MonsterNearby);
                if (info->eliteMonster) TutorialManager::Raise(TutorialEvent::EliteMonsterNearby);
                // True from the fifth monster on. The count is read after the refresh above, which
                // may have dropped dead entries.
                if (nowMonNumInRadar > 4) TutorialManager::Raise(TutorialEvent::ManyMonstersInRoom);
            }
        } else if (nowMonNumInRadar > 0 && myTf) {
            // In a full list the last entry is the farthest, as the list is kept sorted. If it is
            // 9 away, a newcomer at 6 takes its place, while one at exactly 9 is turned away.
            MonsterDistInfo& last = monInRadars[static_cast<std::size_t>(nowMonNumInRadar - 1)];
            const float d = PlaneDistance(*myTf, *monster);
            if (d < last.dist) {
                last.tf = checkMonTf;
                last.info = checkMonInfo;
                last.dist = d;
                CheckMinDistanceWithMonArray();
            }
        }
    }
    checkMonTf.reset();
    checkMonInfo.reset();
}

void MonsterCheckRadar::onTriggerExit2D(rt::Collider2D& other) {
    if (!other.compareTag(kMonsterHitBoxTag) || monInRadars.empty() || nowMonNumInRadar <= 0) return;
    rt::GameObject* monster = other.gameObject().parent();
    if (!monster) return;
    for (int i = 0; i < nowMonNumInRadar; ++i) {
        if (monInRadars[static_cast<std::size_t>(i)].tf.get() != monster) continue;
        // Must be read before RemoveEntryAt, which lowers the count.
        const bool wasOnly = nowMonNumInRadar == 1;
        RemoveEntryAt(i);
        if (wasOnly) ToggleCollider();
        return;
    }
}

}  // namespace game
