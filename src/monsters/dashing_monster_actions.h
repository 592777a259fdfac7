// The ordinary tower monsters that fight in melee with their own dash: StraightMonsterAction
// charges in a long power dash, TeleportAndStraightMonsterAction may also vanish and reappear
// beside its target before charging, and SummonWizardMonsterAction either dashes or calls more
// ordinary monsters into its room. Each keeps the base's flags, approach, knock-back and freezing
// and replaces the decision loop and the attack (see MonsterAction for the routine contract).
//
// The decisions are pure functions of what the loop sees (distance, elite flag, draws, room
// count), so that the loops only gather the inputs and act on the choice.
#pragma once

#include "monsters/monster_action.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}

namespace game {

class EffectManager;
class MonsterManager;

// What one turn of a decision loop does.
enum class MonsterChoice { Rest, Approach, Attack, Teleport };

class StraightMonsterAction : public MonsterAction {
public:
    // The power dash: 0.33 + 0.31 s, ten pushes of 380 (elite 400) 0.02 s apart, the box armed
    // with push 2 pushing with 1900 (elite 2100), 0.95 s of rest.
    static DashSpec PowerDash(bool elite);
    // Attack below mulMoveSpeed x 2.8 (elite 3.6); approach below scanDist; else rest.
    static MonsterChoice Choose(float dist, float mulMoveSpeed, bool elite, float scanDist);

protected:
    rt::Routine CheckPattern() override;
    rt::Routine AttackToPlayer() override;
};

class TeleportAndStraightMonsterAction : public MonsterAction {
public:
    static constexpr const char* kTeleportRoutine = "TeleportToPlayer";
    static constexpr const char* kCastingEffectName = "CastingEffect";

    // 360 (elite 380) per push, 1800 (elite 2000) on the box, 1 s of rest; otherwise the power
    // dash.
    static DashSpec TeleportDash(bool elite);
    // As the straight kind within its attack range; outside it, with `draw` in [0, 100): a
    // plain monster teleports on a draw below 12 within mulMoveSpeed x 6.6, an elite one always
    // within mulMoveSpeed x 9; else approach below scanDist or rest.
    static MonsterChoice Choose(float dist, float mulMoveSpeed, bool elite, float scanDist, int draw);
    // The landing point: target + direction x 2.3 (elite 3.1), each axis clamped into the room's
    // corners.
    static rt::Vec2 LandingPoint(rt::Vec2 target, rt::Vec2 direction, bool elite, rt::Vec2 roomMin, rt::Vec2 roomMax);

    void awake() override;
    void onDisable() override;
    void SetMonsterAction(bool on) override;
    void FrozenMonster(bool on) override;

    bool teleportOn = false;
    rt::GameObject* castingEffect = nullptr;
    static inline rt::Ref<MonsterManager> monsterManager;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine AttackToPlayer() override;
    rt::Routine PushRoutine() override;

private:
    rt::Routine TeleportToPlayer();
    // A running teleport stopped, the casting effect hidden, teleportOn cleared.
    void CancelTeleport();

    static inline const bool staticResets_ =
        rt::StaticResets::keep("TeleportAndStraightMonsterAction", rt::StaticSpan::Scene, monsterManager);
};

class SummonWizardMonsterAction : public MonsterAction {
public:
    static constexpr const char* kCastingEffectName = "CastingEffect";
    // A room holding this many registered monsters gets no further summons.
    static constexpr int kRoomMonsterCap = 100;

    // The dash: 0.33, 0.26, 0.05 s with the thinned dash sound, ten pushes of 340 0.02 s apart,
    // the box armed with push 3 pushing with 1600, 0.6 s of rest.
    static DashSpec SummonerDash();
    // One turn, with `draw` in [0, 100) and the room count of the last attack. Within
    // mulMoveSpeed x 3: Attack, a summon when draw >= 75 and the count is below 100. Else below
    // 7 units with draw <= 24 and the count at most 99: Attack as a summon. Else approach below
    // scanDist or rest.
    static MonsterChoice Choose(float dist, float mulMoveSpeed, float scanDist, int draw, int nowRoomMonNum,
                                bool& summon);
    // Monsters one cast calls: 2, an elite 5.
    static int SummonCount(bool elite) { return elite ? 5 : 2; }

    void start() override;
    void onDisable() override;
    void SetMonsterAction(bool on) override;

    rt::GameObject* castingEffect = nullptr;
    bool attackSummon = false;
    int nowRoomMonNum = 0;
    static inline rt::Ref<MonsterManager> monsterManager;
    static inline rt::Ref<EffectManager> effectManager;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine AttackToPlayer() override;

private:
    void FindParts();

    static inline const bool staticResets_ = rt::StaticResets::keep("SummonWizardMonsterAction", rt::StaticSpan::Scene,
                                                                    monsterManager, effectManager);
};

// Restarts a casting effect (off, then on).
void RestartCastingEffect(rt::GameObject* effect);
void HideCastingEffect(rt::GameObject* effect);

}  // namespace game
