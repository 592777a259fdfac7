// The behaviour of monsters that can be made immune to knock-back and hit animations (special
// monsters and bosses, secret statues): MonsterAction with super armour, a delay counter that
// bosses read to gate their skills, a dormant start until the monster is woken, and a heavier
// knock-back that stops the decision loop and wakes a dormant monster.
//
// Dormancy: after SpecialMonsterPatternOff, once the loop has been stopped, SetPattern(true)
// only starts the delay counter; the loop starts again on SpecialMonsterPatternOn (room entry)
// or at the end of a knock-back.
#pragma once

#include "monsters/monster_action.h"

namespace game {

class SuperArmorHelper;

class SuperArmorMonsterAction : public MonsterAction {
public:
    static constexpr const char* kDelayCounterRoutine = "DelayCounterRoutine";

    // The base set-up, then the SuperArmorHelper of this object.
    void awake() override;
    // The base handler; the delay counter stops with every other routine.
    void onDisable() override;

    // On: the delay counter starts unless it runs; the decision loop starts only once woken
    // (specialMonsterFirstPatternOn), when it does not run and the model is not frozen.
    // Off: the delay counter stops, then as in the base.
    void SetPattern(bool on) override;
    // As in the base; switching off also clears the delay counter's flag.
    void SetMonsterAction(bool on) override;
    // No hit animation while in super armour.
    void SetAniHit() override;
    // As in the base, and super armour ends with its overlay.
    void SetAniDeath() override;
    // Nothing at all (not even the vector is kept) while in super armour.
    void PushMonster(rt::Vec2 direc) override;

    SuperArmorHelper* superArmorHelper = nullptr;
    // Immune to knock-back and hit animation; set and cleared by the subclasses' skills.
    bool nowSuperArmor = false;
    // Seconds counted while the target was within scanDist; subclasses read and reset it.
    int delayCnt = 0;
    bool delayCounterOn = false;

    static inline const rt::WaitForSeconds wait100{1.0f};
    static inline const rt::WaitForSeconds wait900{9.0f};

protected:
    rt::Routine PushRoutine() override;
    rt::Routine UpgradeScanDistCount() override;
    // Skill users cancel a running skill here when knocked back (outside super armour).
    virtual void PushPlusOffOption() {}

    // The heavier knock-back: approach, attack and decision loop stopped, PushPlusOffOption, the
    // body stopped and pushed by 0.6 of the force x mulMoveMass; firstWait, then a further 0.02 s
    // per perExtraStep of force (at most maxExtraSteps); the monster woken when its loop does
    // not run (WakeAfterKnockBack).
    struct KnockBackSpec {
        float firstWait = 0.25f;
        float perExtraStep = 3000.0f;
        float maxExtraSteps = 8.0f;
    };
    rt::Routine KnockBack(KnockBackSpec spec);
    // Marks the monster woken and switches its loop on.
    virtual void WakeAfterKnockBack();

private:
    rt::Routine DelayCounterRoutine();
};

}  // namespace game
