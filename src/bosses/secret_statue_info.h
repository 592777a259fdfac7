// The sword statues that guard a hidden door ("Prefabs/Monster/StatueSwordMan", two per door,
// placed and paired by DungeonGenerationSystem::SpawnSecretDoorGimmicks).
//
// A plain statue is inert stone with 10 hit points: each ordinary hit shows "1" and costs one,
// skill hits do nothing, and the tenth crumbles it without rewards. A mimic wakes with its
// partner on the first ordinary hit (which does no damage): the door's room becomes upgraded (or
// berserk), the statue takes the middle-boss band's stats (doubled health and power when
// berserk, whose name on the boss bar is "Stage" "BerserkMimic"), ignores hits for 1.2 s (0.857 s
// berserk) and then takes hits through the boss hit entry; it drops broken stones by difficulty.
// Any statue's death sets "SecretRoomPer" back to 0 and tells its door controller; the statue
// stays where it fell.
//
// The controller and the partner are held by references that die with them, so a statue left
// over from an earlier floor skips what is gone.
//
// Woken, it fights through SecretStatueAction (approach, strike, blade wave); the body, static
// while dormant, turns dynamic and heavy.
#pragma once

#include "bosses/boss_monster_info.h"
#include "platform/core/object.h"

namespace game {

class SecretDoorController;
class SecretStatueAction;

class SecretStatueInfo : public BossMonsterInfo {
public:
    static constexpr int kHitPoints = 10;
    static constexpr int kAwakeMonType = 110;
    static constexpr int kBrokenStone = 13900;
    static constexpr float kWakeSeconds = 1.2f;
    static constexpr float kBerserkTimeScale = 0.714f;
    static constexpr float kDeathWait = 2.0f;
    static constexpr float kAwakeMass = 8.0f;
    static constexpr float kAwakeDamping = 10.0f;
    static constexpr const char* BerserkMatPath = "Materials/Mat_Berserk";
    // The child whose trigger shows the attack hint, where the template gives the statue one;
    // switched off for good when the statue wakes or dies.
    static constexpr const char* kAttackHintZoneName = "AttackHintZone";

    void awake() override;
    void SetHealthBarInfo() override;
    void SetMonster(bool elite, bool haveItem) override;
    void DeadMonster() override;
    rt::Routine DeathRoutine() override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    void SetHealthBar() override;

    void SetupStatue(SecretDoorController* ctrl, bool mimicFlag);
    void SetPartner(SecretStatueInfo* partner) { partnerStatue = partner; }
    void SetPredeterminedBerserk(bool berserk) { predeterminedBerserk = berserk; }
    void SetFloorObj(rt::GameObject* floor) { floorObj = floor; }
    void SetWakingUp(bool v) { isWakingUp = v; }
    void SyncFloor(bool active);
    void WakeUpMimic();
    void EndAttackHint();

    // The broken stones of an awake statue at difficulty d for a draw s of its band:
    // s = R(0, 2) below 3, R(1, 3) from 3 to 5, R(2, 4) above; berserk 2s + 2.
    static int BrokenStones(int s, bool berserk) { return berserk ? 2 * s + 2 : s; }
    static int StoneDrawLow(int d) { return d < 3 ? 0 : (d <= 5 ? 1 : 2); }

    rt::Ref<SecretDoorController> controller;
    bool isMimic = false;
    bool isAwake = false;
    bool isWakingUp = false;
    bool isBerserk = false;
    bool predeterminedBerserk = false;
    rt::Ref<SecretStatueInfo> partnerStatue;
    int brokenStoneDropCount = 0;
    rt::Ref<rt::GameObject> floorObj;
    static inline std::shared_ptr<rt::Material> berserkMat;

private:
    SecretStatueAction* StatueAction() const;
    void WakeThis();
    rt::Routine WakeUpRoutine(float seconds);
    static inline const bool statueResets_ =
        rt::StaticResets::keep("SecretStatueInfo", rt::StaticSpan::Scene, berserkMat);
};

}  // namespace game
