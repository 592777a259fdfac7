// The slime worlds' behaviours (see MonsterAction for the routine contract):
// - SlimeMonsterAction: every 0.5 s (after 0.1 s) the base dash when the target is nearer than
//   mulMoveSpeed x 2, else it crawls toward it: pushes of aniSpeed^2 x mulMoveSpeed x mass x 150
//   every 0.05 s, growing by 2 % a unit beyond the noticing range, so that slimes left far
//   behind catch up with the player. A slime never rests.
// - SlimeStraightMonsterAction: the same crawl with the power dash (ten pushes of 380, elite
//   400; the box armed with the third) below mulMoveSpeed x 2.8, its loop starting after 0.07 s.
#pragma once

#include "monsters/monster_action.h"

namespace game {

class SlimeMonsterAction : public MonsterAction {
public:
    // What one decision step does at distance d: true attacks (d < mulMoveSpeed x reach).
    static bool AttacksAt(float d, float mulMoveSpeed, float reach) { return d < mulMoveSpeed * reach; }
    // The crawl's push at distance d (the growth beyond scanDist included).
    static float CrawlForce(float aniSpeed, float mulMoveSpeed, float mass, float d, float scanDist);

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    // The loop with its first wait and attack reach.
    rt::Routine SlimePattern(float firstWait, float reach);
};

class SlimeStraightMonsterAction : public SlimeMonsterAction {
public:
    static constexpr float kReach = 2.8f;

    void SetMonsterAction(bool on) override;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine AttackToPlayer() override;
    rt::Routine MoveToPlayer() override;
};

}  // namespace game
