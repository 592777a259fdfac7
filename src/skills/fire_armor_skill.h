// The fire armour aura: the player's child "FireArmor", running while the worn equipment carries
// the fire-armour option (PlayerInfo::SetFireArmor). Its routine repeats one-second windows: the
// struck set is emptied and the collider comes on, one second later it goes off. A live monster's
// hit box that enters or stays in the aura is struck once in a window: 1 x the player's best skill
// power x (1 + the fire bonuses), made at the strike, a fire skill hit pushed 800 away from the
// player. So a monster inside is struck once a second, one walking in mid-window at once.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "skills/proc_strike.h"

namespace game {

class FireArmorSkill : public rt::Component {
public:
    static constexpr double kFactor = 1.0;
    static constexpr float kPush = 800.0f;
    static constexpr float kWindow = 1.0f;

    void awake() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& col) override { Touch(col); }
    void onTriggerStay2D(rt::Collider2D& col) override { Touch(col); }

    // (Re)starts the aura's routine (`lv`, the armour level, is not used).
    void SetFireArmor(int lv);
    // Stops the aura and switches its object off.
    void UnsetFireArmor();

    rt::Collider2D* mycol = nullptr;
    std::vector<rt::Ref<MonsterInfo>> attackedMonsters;
    bool fireArmorRoutineOn = false;
    int armorLevel = 0;

private:
    rt::Routine FireArmorRoutine();
    void Touch(rt::Collider2D& col);

    ProcRefs refs;
};

}  // namespace game
