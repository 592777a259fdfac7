/*
 * Holds the behaviour of a group of bosses: one decision step for those that close in, a scythe
 * attack that teleports beside the target once, and a staff bearer that keeps away and heals. The
 * decision steps share a pattern: do nothing while an attack, push or skill is running, measure
 * the distance, then start a routine or stop the approach. The flags those routines set and clear
 * are what keeps two of them from overlapping. The staff bearer depends on SetBossList for its
 * companions; with an empty list it heals itself.
 */
#include "bosses/red_grim_reaper_monster_action.h"

#include <optional>
#include <string>

#include "bosses/boss_vectors.h"
#include "bosses/octopus_monster_action.h"
#include "bosses/room_boss_templates.h"
#include "bosses/side_landing.h"
#include "dungeon/dungeon_generation_system.h"
#include "effects/can_move_checker.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {


}  // namespace

// ---------------------------------------------------------------------------------------------
// The scythe and the bow

BossDecision RedGrimReaperAction::DecideOnce() {
    if (!mInfo || !mInfo->isAlive || attackOn || pushed || skillOn) return BossDecision::None;
    rt::Vec2 target;
    if (!TargetPosition(target)) return BossDecision::None;
    const float d = rt::Vec2::distance(thisTf->position(), target);
    dist = d;
    // Three bands by distance: below twice the reach it attacks, from there to scanDist it
    // approaches, beyond that it stops. With a reach of 3 the attack begins under 6 units.
    if (d < 2.0f * Reach(0)) {
        StopApproach();
        UpgradeScanDist();
        startRoutine(CloseRoutineName(), CloseRoutine());
        // The comparison goes through string_view so that the text is compared, not the address. A
        // close routine with any name other than kAttackRoutine is reported as a skill.
        return CloseRoutineName() == std::string_view(kAttackRoutine) ? BossDecision::Melee : BossDecision::Skill;
    }
    if (d < scanDist) {
        if (moveOn) return BossDecision::None;
        UpgradeScanDist();
        startRoutine(kMoveRoutine, MoveToPlayer());
        return BossDecision::StartApproach;
    }
    if (!moveOn) return BossDecision::None;
    StopApproach();
    return BossDecision::StopApproach;
}

rt::Routine RedGrimReaperAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

void RedGrimReaperScytheMonsterAction::awake() {
    RedGrimReaperAction::awake();
    castingEffect = gameObject().find("CastingEffect");
    for (int i = 0; i < 2; ++i) {
        // Uses the octopus's probe names and index order, which PlaceSideProbes and ReadSideProbes
        // expect: 0 left, 1 right.
        rt::GameObject* probe = gameObject().find(std::string(OctopusMonsterAction::kProbeName) + std::to_string(i));
        canMoveCheckBoxObj[static_cast<std::size_t>(i)] = probe;
        canMoveCheckBox[static_cast<std::size_t>(i)] = probe ? probe->getComponent<CanMoveCheckBox>() : nullptr;
    }
}

void RedGrimReaperScytheMonsterAction::PushPlusOffOption() {
    if (!CancelSkill(kSkillRoutine, skillOnEffect.get(), false)) return;
    if (rt::GameObject* effect = castingEffect.get(); effect && effect->activeSelf()) effect->setActive(false);
    // The teleport strike goes through the ordinary attack box, so that is the one to disarm if
    // the skill is cut while it is armed.
    if (mAttack) mAttack->UnsetAttack();
}

rt::Routine RedGrimReaperScytheMonsterAction::TeleportationAttack() {
    skillOn = true;
    SetSuperArmour(true);
    const int side = rt::Random::range(0, 2);
    SetTrigger("Skill2");
    RestartBossEffect(skillOnEffect.get());
    co_await rt::WaitForSeconds(0.7f);

    rt::Vec2 target;
    TargetPosition(target);
    PlaceSideProbes(canMoveCheckBoxObj, target);
    co_await rt::WaitForSeconds(0.03f);
    const std::array<bool, 2> free = ReadSideProbes(canMoveCheckBoxObj, canMoveCheckBox);
    // The probes were placed around the earlier position; the landing is computed from the current
    // one.
    TargetPosition(target);
    // With no landing the boss stays where it is and the strike below still takes place, aimed
    // from there.
    if (const std::optional<SideLanding> landing = ChooseSideLanding(target, side, free)) {
        TeleportBoss(*this, landing->point);
        ++landings;
    }
    RestartBossEffect(castingEffect.get());
    const rt::Vec2 strike = AimStep();
    co_await rt::WaitForSeconds(0.35f);

    SetTrigger("QuickAttack");
    co_await rt::WaitForSeconds(0.35f);
    if (attackSound) attackSound->play();
    co_await rt::WaitForSeconds(0.15f);
    if (attackPS) attackPS->play();
    co_await StrikeImpulses(mAttack, &strike, 700.0f, 3200.0f, false);
    co_await rt::WaitForSeconds(0.5f);
    // Super armour ends here, leaving the last 1.1 s open, while skillOn still blocks a new
    // decision.
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(1.1f);
    skillOn = false;
}

// ---------------------------------------------------------------------------------------------
// The staff

void RedGrimReaperStaffMonsterAction::awake() {
    SwingBossAction::awake();
    dungeonGenerationSystem = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager");
    RegisterRoomBossProjectileTemplates();
    hpHealObjs.Create(scene(), kHealTemplatePath, hpHealNum, 1, 1.0f, gameObject().name());
}

void RedGrimReaperStaffMonsterAction::onDestroy() { hpHealObjs.Destroy(scene()); }

void RedGrimReaperStaffMonsterAction::SetBossList(const std::vector<rt::GameObject*>& bossObjs) {
    // Replaces the former list rather than adding to it. The entries are references that
    // PickHealTarget resolves on use, so a destroyed boss is skipped there.
    bossMonsterObjs.clear();
    for (rt::GameObject* obj : bossObjs) bossMonsterObjs.emplace_back(obj);
}

void RedGrimReaperStaffMonsterAction::StartHeal() {
    // The run is stopped first, so it does not keep pushing the boss while the heal plays.
    StopApproach();
    UpgradeScanDist();
    startRoutine(kSkillRoutine, HealNowLessHpBoss());
    delayCnt = 0;
}

// The bands differ from those of the closing reapers. With a reach of 3, a target under 3 units
// makes it run or sometimes heal, from 3 to 12 it heals or holds, and from 12 to scanDist it runs
// to another spot.
BossDecision RedGrimReaperStaffMonsterAction::DecideOnce() {
    if (!mInfo || !mInfo->isAlive || attackOn || pushed || skillOn) return BossDecision::None;
    rt::Vec2 target;
    if (!TargetPosition(target)) return BossDecision::None;
    const float d = rt::Vec2::distance(thisTf->position(), target);
    dist = d;
    const float a = Reach(0);
    auto startMove = [this] {
        if (moveOn) return BossDecision::None;
        UpgradeScanDist();
        startRoutine(kMoveRoutine, MoveToPlayer());
        return BossDecision::StartApproach;
    };
    if (d < a) {
        // The roll gives 0 to 9, so <= 4 is a chance of one half per decision once delayCnt has
        // reached 12; otherwise getting away comes first.
        if (delayCnt >= 12 && rt::Random::range(0, 10) <= 4) {
            StartHeal();
            return BossDecision::Skill;
        }
        return startMove();
    }
    if (d < 4.0f * a) {
        // From 6 to 10 the chance is six in ten per decision; from 11 the heal is certain, which
        // bounds the wait.
        if (delayCnt >= 6 && (rt::Random::range(0, 10) <= 5 || delayCnt >= 11)) {
            StartHeal();
            return BossDecision::Skill;
        }
        // A run already under way is not stopped here; it goes on to its goal.
        return BossDecision::None;
    }
    if (d < scanDist) return startMove();
    if (!moveOn) return BossDecision::None;
    StopApproach();
    return BossDecision::StopApproach;
}

rt::Routine RedGrimReaperStaffMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

// Runs to a random point of the room at least twice the reach away from the player, not towards
// the player. The goal is chosen once, so it does not follow later movement.
rt::Routine RedGrimReaperStaffMonsterAction::MoveToPlayer() {
    moveOn = true;
    rt::Vec2 min, max;
    if (dungeonGenerationSystem && mInfo) {
        min = dungeonGenerationSystem->GetRoomAreaMinPos(mInfo->GetRoom());
        max = dungeonGenerationSystem->GetRoomAreaMaxPos(mInfo->GetRoom());
    }
    const rt::GameObject* player = pPivotTf.get();
    const rt::Vec2 from = player ? player->transform().position() : thisTf->position();
    std::optional<rt::Vec2> spot;
    for (int i = 0; i < kCandidates && !spot; ++i) {
        const float x = rt::Random::range(min.x, max.x);
        const float y = rt::Random::range(min.y, max.y);
        if (rt::Vec2::distance({x, y}, from) >= 2.0f * Reach(0)) spot = rt::Vec2{x, y};
    }
    if (!spot) {
        // Cleared before leaving, otherwise startMove would take the run as still going and not
        // try again.
        moveOn = false;
        co_return;
    }
    RequestPath(*spot);
    SetTrigger("Run");
    // Ends either when moveOn is cleared from outside or when the path yields no further
    // direction.
    while (moveOn) {
        const rt::Vec2 v = FindPathAndGetDirec();
        if (v.sqrLength() < kTinySqr) break;
        FaceToward(v.x, 1.0f);
        if (rig) rig->addForce(v.normalized() * (mulMoveSpeed * mulMoveMass * Swing().approachForce));
        co_await wait004;
    }
    moveOn = false;
    SetTrigger("Idle");
}

void RedGrimReaperStaffMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, nullptr, false); }

rt::GameObject* RedGrimReaperStaffMonsterAction::PickHealTarget() {
    // Starting at 1.0 with a strict comparison leaves out bosses at full health, and a tie keeps
    // the earlier entry: 0.6, 0.4, 0.4 picks the second. If nobody qualifies the boss itself is
    // returned, so the result is not null.
    double best = 1.0;
    rt::GameObject* pick = &gameObject();
    for (const rt::Ref<rt::GameObject>& ref : bossMonsterObjs) {
        rt::GameObject* obj = ref.get();
        if (!obj || !obj->activeInHierarchy()) continue;
        const MonsterInfo* info = obj->getComponentInParent<MonsterInfo>();
        // A dead reaper stays active with the lowest fraction; healing it would do nothing.
        if (!info || !info->isAlive) continue;
        const double p = info->GetCurHpPercent();
        if (best > p) {
            best = p;
            pick = obj;
        }
    }
    return pick;
}

rt::Routine RedGrimReaperStaffMonsterAction::HealNowLessHpBoss() {
    skillOn = true;
    SetTrigger("Skill");
    RestartBossEffect(skillOnEffect.get());
    co_await rt::WaitForSeconds(3.5f);
    // Super armour begins only after 3.5 s of the cast, 0.4 s before the heal lands.
    SetSuperArmour(true);
    co_await rt::WaitForSeconds(0.4f);

    // Chosen after the 3.9 s of casting, so the health at that moment decides, not the health when
    // the skill began.
    rt::GameObject* target = PickHealTarget();
    if (MonsterInfo* info = target->getComponentInParent<MonsterInfo>()) info->HealMonster(kHealShare);
    // The heal is already applied at this point; with no idle effect in the pool only the visual
    // is left out.
    if (rt::GameObject* effect = hpHealObjs.FirstInactive()) {
        const rt::GameObject* hitBox = target->find("HitBox");
        PlaceAndActivate(*effect, hitBox ? hitBox->transform().position() : target->transform().position());
    }
    co_await rt::WaitForSeconds(0.8f);
    // StartHeal cleared the counter at the beginning; clearing it again makes the gates of 6 and
    // 12 count from the end of the heal.
    delayCnt = 0;
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(1.1f);
    skillOn = false;
}

}  // namespace game
