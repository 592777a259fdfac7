// The boss layer of most other-world bosses (ticket worlds 0-4, the ancient statue 6, the death
// reapers 8), over the boss model:
//   - shield charges (SetShield, DestroyShield): while any is left the boss is frozen in place,
//     takes no damage (a 0 is shown) and its behaviour decides nothing (GetNowShieldOn); the
//     shield circle's marks "ShieldCircle"/"Eff0".."Eff3" show the charges;
//   - a soft cap on single hits: above a tenth of its maximum health a hit counts 30 % of the
//     excess up to 0.4, 10 % up to 1.5 and 3 % beyond (MonsterInfo::ApplyBossSoftCap);
//   - health phases for bosses 9 (1, then 2 at half health) and 7 (1, 2 at 66 %, 3 at 33 %);
//   - timed combat chatter (three ticks, the first 10 s + 15..25 s in) and the barrier's ambience;
//   - a three-step death a second apart (the signals, the death effect and the clear condition,
//     then the defeat counter "BossDialogue_Other" + NN + "_Defeat", the titles and the retry
//     portal), and the finishing of a death cut short by a deactivation, which counts nothing.
// The retry portal is left after a ticket-world boss while the bag (not the storage) still holds
// a ticket of the same world and difficulty; never in a goddess world, and never while the stage
// is ending (its objects are being torn down and the portal would outlive the stage).
#pragma once

#include <string>

#include "bosses/boss_monster_info.h"
#include "platform/core/routine.h"

namespace game {

class OtherWorldBossMonsterInfo : public BossMonsterInfo {
public:
    static constexpr int OTHER_BOSS_COMBAT_TICK_MAX = 3;
    static constexpr float kSoftCapShare = 0.1f;
    static constexpr float kBarrierFirstWait = 8.0f;
    static constexpr float kBarrierMinWait = 18.0f;
    static constexpr float kBarrierMaxWait = 28.0f;
    static constexpr const char* kShieldCircleName = "ShieldCircle";
    static constexpr const char* kShieldDestroyEffectName = "DestroyEffect";

    // Adds the shield circle (four marks and the break effect, hidden) to a boss template.
    static void BuildShieldParts(rt::GameObject& root);

    void onDisable() override;
    void SetMonster(bool elite, bool haveItem) override;
    // The base's death without its defeat counter: this layer counts in its death's last step.
    void DeadMonster() override;
    rt::Routine DeathRoutine() override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    void SetHealthBar() override;
    int OtherBossNameNum() const override { return bossNameNum; }
    void StartOtherBossCombat() override;
    std::string GetChatterResourcePath() const override;
    // "Stage" "OtherWorldBoss" + bossNameNum.
    void SetBossName() override;

    void SetShield(int n);
    void DestroyShield();
    bool GetNowShieldOn() const { return shieldCount > 0; }
    void UpdatePhaseFromHp();
    // Leaves the retry portal when the rule of the header comment allows; answers whether it did.
    bool TryLeaveRetryPortal();

    int shieldCount = 0;
    int bossNameNum = 0;
    int phaseStage = 0;

private:
    rt::Routine OtherBossCombatTickRoutine();
    rt::Routine BarrierAmbientRoutine();
    void ShowShieldMarks(int upTo);
    void SetPhase(int phase);
};

}  // namespace game
