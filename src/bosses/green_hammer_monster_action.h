// The green hammer: walks (force 470) and swings (1.45 + 0.75 s, attack box 920 / 4000) like the
// other tower bosses. Its skill (SpikeGroundAttack, 4.74 s at speed 1): aura, "Skill", super
// armour, aim; 2.2 s (plain); aim again; 0.24 s; the first free spike of its pool
// (EnemySpikeAndBurn, three made with it) set 4 units along the aim from the boss's feet with
// the attack power and a push of aim x 4000; 0.36 s; a lunge (x 600, 0.02 s, x 600, 0.02 s,
// x 300); 0.9 s; delayCnt 0 and super armour off; 1 s. Every wait after the first is
// x aniSpeedFixValue. A knock-back can cut only the last second; a set spike goes on by itself.
//
// The spike (plain game time, 8.75 s): 0.6 s warning; a stab of 0.15 s (1.75 x the power, pushed
// along the aim); 1 s pause; a burn of 6.3 s in five windows (1.5 s x 4 and 0.3 s), 0.98 x the
// power a touch, pushed away from its centre (x 1500 the player, x 1200 an ally). Each window
// strikes a hit box once; the stab's list carries into the first burn window, so a stabbed
// player is not burnt in its first 1.5 s. Then 0.7 s and it switches itself off.
#pragma once

#include <cstdint>
#include <vector>

#include "bosses/special/special_projectile_pool.h"
#include "bosses/swing_boss_action.h"
#include "platform/core/component.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class PlayerInfo;

class GreenHammerMonsterAction : public SwingBossAction {
public:
    static constexpr const char* kSkillRoutine = "SpikeGroundAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr SwingValues kSwing{470.0f, 1.45f, 0.75f, 920.0f, 4000.0f};
    static constexpr float kSpikeDistance = 4.0f;
    static constexpr float kSpikePush = 4000.0f;

    GreenHammerMonsterAction() : SwingBossAction(kSwing) {}

    void awake() override;
    void onDestroy() override;
    // Every active spike switched off.
    void DisableSkill() override;
    BossDecision DecideOnce();

    int spikeGroundNum = 3;
    SpecialProjectilePool spikeGroundObjs;

protected:
    rt::Routine CheckPattern() override;
    void PushPlusOffOption() override;
    rt::Routine SpikeGroundAttack();
};

class EnemySpikeAndBurn : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemySpikeAndBurn";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kStabName = "Stab";
    static constexpr double kStabFactor = 1.75;
    static constexpr double kBurnFactor = 0.98;
    static constexpr float kPlayerBurnPush = 1500.0f;
    static constexpr float kAllyBurnPush = 1200.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir);
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Collider2D* myCol = nullptr;
    rt::AudioSource* sound = nullptr;
    rt::ParticleSystem2D* ps1 = nullptr;
    rt::ParticleSystem2D* ps2 = nullptr;
    rt::BigInt damage;
    rt::Vec2 attackDir;
    std::vector<std::uint64_t> attackedColList;
    bool attackPossible = false;
    // 1 the stab, 2 the burn.
    int attackPattern = 0;

    // The player's object and model, shared by every spike; found again after a scene reload.
    static inline rt::Ref<rt::GameObject> pTf;
    static inline rt::Ref<PlayerInfo> pInfo;

private:
    rt::Routine AttackRoutine();
    void FindPlayer();
    void Show(const char* child, bool on);
    static inline const bool staticResets_ =
        rt::StaticResets::keep("EnemySpikeAndBurn", rt::StaticSpan::Scene, pTf, pInfo);
};

}  // namespace game
