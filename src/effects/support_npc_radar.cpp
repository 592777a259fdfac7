/*
 * Adds monsters whose hit box enters the trigger to a fixed-size list. The first nowMonNumInRadar
 * entries are in use, and CheckMinDistanceWithMonArray runs after every change to them.
 */
#include "effects/support_npc_radar.h"

#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

void SupportNpcRadar::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(kMonsterHitBoxTag) || monInRadars.empty()) return;
    rt::GameObject* monster = other.gameObject().parent();
    if (!monster || !monster->compareTag(kMonsterTag)) return;
    // A monster already listed is ignored, so entering again does not take a second slot.
    for (int i = 0; i < nowMonNumInRadar; ++i)
        if (monInRadars[static_cast<std::size_t>(i)].tf.get() == monster) return;

    checkMonTf = rt::Ref<rt::GameObject>(monster);
    checkMonInfo = rt::Ref<MonsterInfo>(monster->getComponentInParent<MonsterInfo>());
    const float d = myTf ? rt::Vec2::distance(myTf->transform().position(), monster->transform().position()) : 0.0f;
    if (nowMonNumInRadar >= maxMonNumInRadar) {
        // When the list is full, only its last entry can be replaced, and only by a nearer
        // monster: with the last at 6, one at 4 takes its place and one at 7 is dropped.
        MonsterDistInfo* last = nowMonNumInRadar > 0 ? &monInRadars[static_cast<std::size_t>(nowMonNumInRadar - 1)] : nullptr;
        if (last && d < last->dist) {
            last->tf = checkMonTf;
            last->info = checkMonInfo;
            last->dist = d;
            CheckMinDistanceWithMonArray();
        }
    } else if (const MonsterInfo* info = checkMonInfo.get(); info && info->isAlive) {
        MonsterDistInfo& e = monInRadars[static_cast<std::size_t>(nowMonNumInRadar)];
        e.tf = checkMonTf;
        e.info = checkMonInfo;
        e.dist = d;
        ++nowMonNumInRadar;
        CheckMinDistanceWithMonArray();
    }
    checkMonTf.reset();
    checkMonInfo.reset();
}

}  // namespace game
