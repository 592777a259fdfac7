// The dark dragon's seal crystals: breakable monsters that hold one of the player's seals while
// they stand. Seal types: 0 nothing, 1 weapon skills, 2 potions and items, 3 both (the icon
// "Skill", "Potion" or "All" under "ImpossibleUse" says which). Every hit takes one point,
// whatever its strength (0 included, negative hits ignored): 20 points for a crystal of monster
// type 0, 30 for any other type. Breaking lifts the seal at once, before the 1.8 s breaking
// effect; a crystal switched off by the dragon's clean-up keeps its seal on the player until the
// next stage change, which clears every seal (also when the dragon has died: the winner walks to
// the exit with what was still sealed). No rewards, no clear condition.
//
// Templates "Prefabs/Monster/DragonCrystal0" (monster type 0, types 1 and 2) and
// "Prefabs/Monster/DragonCrystal1" (monster type 1, type 3): the root with DragonCrystalInfo and
// DragonCrystalAction, a hit box and a bar, "CreateEffect", "OffEffect", "body" and
// "ImpossibleUse" with "Skill", "Potion" and "All".
#pragma once

#include "monsters/monster_info.h"
#include "otherworld/strike_count_monster_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class Animator;
class ParticleSystem2D;
class Transform;
}  // namespace rt

namespace game {

class DragonCrystalInfo : public StrikeCountMonsterInfo {
public:
    static constexpr const char* kTemplate0 = "Prefabs/Monster/DragonCrystal0";
    static constexpr const char* kTemplate1 = "Prefabs/Monster/DragonCrystal1";
    static constexpr float kBreakWait = 1.8f;

    void awake() override;
    void onDisable() override;
    // Stores the type, shows its icon, seals the player, then SetMonster(false, false).
    void SetSealMonster(int type);
    void SetMonster(bool elite, bool haveItem) override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    void DeadMonster() override;
    rt::Routine DeathRoutine() override;
    void ForceSetDead();
    // 20 for monster type 0, 30 otherwise.
    int HitsToBreak() const { return monType == 0 ? 20 : 30; }

    int sealType = 0;
    rt::Ref<rt::ParticleSystem2D> createEffectPS;
    rt::Ref<rt::GameObject> offEffectObj;
    rt::Ref<rt::GameObject> imgObj;
    rt::Ref<rt::GameObject> impossibleUseObj;

private:
    void FindChildren();
    void StopFlashAndBar();
};

// The crystal's plain behaviour component: it only caches what it is given.
class DragonCrystalAction : public rt::Component {
public:
    void awake() override;

    rt::Transform* thisTf = nullptr;
    rt::Animator* ani = nullptr;
    rt::BigInt damage;
    int sealType = 0;
};

// Registers both crystal templates (safe to call again).
void RegisterDragonCrystalTemplates();

}  // namespace game
