/*
 * Drives a slime with two routines, a decision loop and a crawl. The loop stores the measured
 * distance in dist and starts an attack or an approach; the crawl reads dist for its force, so its
 * push follows the last decision and not the present distance. Both slime kinds share the loop and
 * differ in first wait, reach and dash.
 */
#include "monsters/slime_monster_actions.h"

#include "monsters/dashing_monster_actions.h"
#include "monsters/monster_info.h"

namespace game {

namespace {

constexpr float kTurnDeadZone = 1.0f;
constexpr float kGrowthPerUnit = 0.02f;

}  // namespace

float SlimeMonsterAction::CrawlForce(float aniSpeed, float mulMoveSpeed, float mass, float d, float scanDist) {
    float force = aniSpeed * aniSpeed * mulMoveSpeed * mass * kApproachForce;
    // The factor starts at exactly 1, so the force does not jump at the edge: with scanDist 10, a
    // distance of 20 gives 1.2.
    if (d >= scanDist) force *= 1.0f + (d - scanDist) * kGrowthPerUnit;
    return force;
}

rt::Routine SlimeMonsterAction::SlimePattern(float firstWait, float reach) {
    patternOn = true;
    co_await rt::WaitForSeconds(firstWait);
    while (true) {
        float d = 0.0f;
        // When no decision is allowed, dist keeps its earlier value.
        if (MayDecideAt(d)) {
            dist = d;
            if (AttacksAt(d, mulMoveSpeed, reach)) BeginAttack();
            else BeginApproach();
        }
        co_await wait050;
    }
}

rt::Routine SlimeMonsterAction::CheckPattern() { return SlimePattern(0.1f, 2.0f); }

rt::Routine SlimeMonsterAction::MoveToPlayer() {
    moveOn = true;
    while (moveOn) {
        ApproachStep(kTurnDeadZone, CrawlForce(aniSpeed, mulMoveSpeed, mulMoveMass, dist, scanDist));
        co_await wait005;
    }
}

void SlimeStraightMonsterAction::SetMonsterAction(bool on) { MonsterAction::SetMonsterAction(on); }

rt::Routine SlimeStraightMonsterAction::CheckPattern() { return SlimePattern(0.07f, kReach); }

rt::Routine SlimeStraightMonsterAction::AttackToPlayer() {
    // Without an info the dash is the ordinary one, not the elite one.
    return DashWith(StraightMonsterAction::PowerDash(mInfo && mInfo->GetEliteMonster()));
}

rt::Routine SlimeStraightMonsterAction::MoveToPlayer() { return SlimeMonsterAction::MoveToPlayer(); }

}  // namespace game
