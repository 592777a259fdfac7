// The Christmas event boss's state ("Prefabs/Monster/ChristmasBoss0000"): a treasure boss named
// "ChristmasBoss" (the "Stage" text) on the boss bar. Each hit may shed a gold or a Zirl ball
// (christmas_drops.h; the gold shed in one life never passes the gold it carries); its death
// drops its tower's equipment pieces, a material, reinforce stones by the stored accumulating
// chance ("ReinforceStone") from difficulty 3 on, and Snowflakes. The death is a plain
// two-second routine without kill records, titles or clear records:
//   at once  the death animation, colliders off, the body stopped, out of the registry;
//   1 s      the very large death effect, "BossDeathEffect", the clear condition;
//   2 s      out of its room, the device vibrates (when the setting is on).
// Deactivated during its death it finishes the same bookkeeping once.
#pragma once

#include "bosses/boss_monster_info.h"

namespace game {

class ChristmasBossMonsterInfo : public BossMonsterInfo {
public:
    void onDisable() override;
    // A new life sheds its gold anew.
    void SetMonster(bool elite, bool haveItem) override;
    void DeadMonster() override;
    rt::Routine DeathRoutine() override;
    // While alive the shed roll, then the boss's hit entry without freezing.
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    // The "Stage" text "ChristmasBoss".
    void SetBossName() override;

    // The gold shed by hits in this life.
    rt::BigInt goldShed;
};

}  // namespace game
