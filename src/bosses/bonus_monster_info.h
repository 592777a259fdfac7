// The bonus boss's state ("Prefabs/Monster/BonusBoss0000"): a boss met in a side room of some
// floors, named "BonusBoss" (the "Stage" text) on the boss bar, with a short death that records
// nothing of its own: no "KilledMonster", no titles, tutorial cues, chatter or clear records. It
// gives the monster model's rewards, counts towards the floor's clear condition and leaves the
// quest registry.
//   at once  the death animation, colliders off, the body stopped, out of the registry;
//   1 s      the very large death effect at its own scale, "BossDeathEffect", the clear condition;
//   2 s      out of its room and the quest registry, the device vibrates (when the setting is
//            on), its skill's objects hidden.
// Deactivated during its death it finishes the same bookkeeping once: the clear condition (not
// while the stage is ending: a teardown must not open the floor's portal), out of its room and
// the quest registry, its skill's objects hidden.
#pragma once

#include "bosses/boss_monster_info.h"

namespace game {

class BonusMonsterInfo : public BossMonsterInfo {
public:
    void onDisable() override;
    rt::Routine DeathRoutine() override;
    // The damage is kept as the latest, then the boss's hit entry.
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    // The "Stage" text "BonusBoss".
    void SetBossName() override;
};

}  // namespace game
