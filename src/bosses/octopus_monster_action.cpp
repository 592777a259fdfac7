/*
 * Implements a boss that blinks beside its target and strikes, four times in a row, plus helpers
 * for side probes, effects and teleports that other bosses can call. A cycle places two probes,
 * waits briefly for physics to test them, reads them, picks a free side, moves the boss there and
 * dashes. PlaceSideProbes and ReadSideProbes belong together in that order with a wait between
 * them. The side index is shared throughout: 0 is left and 1 is right in the probe arrays, the
 * answers and nowDirec.
 */
#include "bosses/octopus_monster_action.h"

#include <string>

#include "bosses/side_landing.h"
#include "effects/can_move_checker.h"
#include "monsters/monster_attack.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {

constexpr float kProbeOffset = 3.0f;

}  // namespace

// Each probe is switched off, moved and switched on again, so its test starts afresh at the new
// spot. For a target at x = 10 the probes stand at 7 and 13. Body and transform are both set so
// that they agree on the position.
void PlaceSideProbes(std::array<rt::Ref<rt::GameObject>, 2>& probes, rt::Vec2 target) {
    for (int i = 0; i < 2; ++i) {
        rt::GameObject* probe = probes[static_cast<std::size_t>(i)].get();
        if (!probe) continue;
        probe->setActive(false);
        const rt::Vec2 at{target.x + (i == 0 ? -kProbeOffset : kProbeOffset), target.y};
        if (auto* body = probe->getComponent<rt::Rigidbody2D>()) body->setPosition(at);
        probe->transform().setPosition(at);
        probe->setActive(true);
    }
}

std::array<bool, 2> ReadSideProbes(std::array<rt::Ref<rt::GameObject>, 2>& probes,
                                   const std::array<CanMoveCheckBox*, 2>& boxes) {
    std::array<bool, 2> free{};
    for (std::size_t i = 0; i < 2; ++i) {
        rt::GameObject* probe = probes[i].get();
        // The answer is read before the probe is switched off. A lost object or a missing box
        // gives false, so the boss does not land on a side nobody tested.
        free[i] = probe && boxes[i] && boxes[i]->possibleMove;
        if (probe) probe->setActive(false);
    }
    return free;
}

void RestartBossEffect(rt::GameObject* effect) {
    if (!effect) return;
    if (effect->activeSelf()) effect->setActive(false);
    effect->setActive(true);
}

void TeleportBoss(BossMonsterAction& boss, rt::Vec2 to) {
    if (boss.rig) {
        boss.rig->setPosition(to);
        // Left-over speed would otherwise carry the boss off the landing point.
        boss.rig->setVelocity({});
    }
    if (boss.thisTf) boss.thisTf->setPosition(to);
}

void OctopusMonsterAction::awake() {
    SwingBossAction::awake();
    castingEffect = gameObject().find("CastingEffect");
    for (int i = 0; i < 2; ++i) {
        // The number in the name becomes the array index, so the probe ending in 0 has to serve as
        // the left one.
        rt::GameObject* probe = gameObject().find(std::string(kProbeName) + std::to_string(i));
        canMoveCheckBoxObj[static_cast<std::size_t>(i)] = probe;
        canMoveCheckBox[static_cast<std::size_t>(i)] = probe ? probe->getComponent<CanMoveCheckBox>() : nullptr;
    }
    if (rt::GameObject* box = gameObject().find(kSkillBoxName)) {
        skillAttack = box->getComponent<MonsterAttack>();
        skillAttackPS = box->getComponent<rt::ParticleSystem2D>();
    }
    if (skillAttack) skillAttack->SetMonsterInfo(mInfo);
}

BossDecision OctopusMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<OctopusMonsterAction&>(self).ChainTeleportAttackPattern();
    });
}

rt::Routine OctopusMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine OctopusMonsterAction::MoveToPlayer() { return BossApproach(kSwing.approachForce, Reach(0), true); }

void OctopusMonsterAction::PushPlusOffOption() {
    // When CancelSkill reports that it cancelled nothing, the casting effect and the skill box are
    // left as they are.
    if (!CancelSkill(kSkillRoutine, skillOnEffect.get(), false)) return;
    if (rt::GameObject* effect = castingEffect.get(); effect && effect->activeSelf()) effect->setActive(false);
    if (skillAttack) skillAttack->UnsetAttack();
}

rt::Routine OctopusMonsterAction::ChainTeleportAttackPattern() {
    skillOn = true;
    // Yields 0 or 1; the flip below relies on there being no other value.
    nowDirec = rt::Random::range(0, 2);
    SetSuperArmour(true);
    landings = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SetTrigger("Skill");
        RestartBossEffect(skillOnEffect.get());
        co_await rt::WaitForSeconds(0.45f);

        rt::Vec2 target;
        TargetPosition(target);
        PlaceSideProbes(canMoveCheckBoxObj, target);
        co_await rt::WaitForSeconds(0.03f);
        const std::array<bool, 2> free = ReadSideProbes(canMoveCheckBoxObj, canMoveCheckBox);
        // Read again so that the landing follows the target's movement during the 0.03 s wait.
        TargetPosition(target);
        if (const std::optional<SideLanding> landing = ChooseSideLanding(target, nowDirec, free)) {
            nowDirec = landing->side;
            TeleportBoss(*this, landing->point);
            ++landings;
        }
        // Flips from the side actually used. After a landing on the right the next cycle tries the
        // left; if the right was walled and the boss landed left, the next cycle tries the right
        // again. Without a landing the side still changes.
        nowDirec = 1 - nowDirec;
        RestartBossEffect(castingEffect.get());
        // Aimed after the teleport, as the direction has to start from the new position.
        rt::Vec2 strike = AimStep();
        co_await rt::WaitForSeconds(0.1f);

        SetTrigger("QuickAttack");
        co_await rt::WaitForSeconds(0.2f);
        if (attackSound) attackSound->play();
        co_await rt::WaitForSeconds(0.1f);
        if (skillAttackPS) skillAttackPS->play();
        co_await StrikeImpulses(skillAttack, &strike, 800.0f, 3000.0f, false);
        co_await rt::WaitForSeconds(0.2f);
        strike = {};
    }
    co_await rt::WaitForSeconds(0.1f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.5f);
    skillOn = false;
}

}  // namespace game
