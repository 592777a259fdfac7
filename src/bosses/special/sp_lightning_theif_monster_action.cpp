/*
 * Blinks around the target and then strikes from the last place reached. Each round moves four
 * probes around the target, waits for physics, reads which are free and lets ChooseSpot decide
 * between jumping, striking and ending. The choice is a static function fed only with the free
 * flags, the last side and the jump count, so apart from the random draws it depends on no monster
 * state. lastSpot and teleportCount live in the coroutine and start afresh with each use of the
 * skill.
 */
#include "bosses/special/sp_lightning_theif_monster_action.h"

#include <string>

#include "effects/can_move_checker.h"
#include "monsters/monster_attack.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

// Packs the free indices to the front of open, then draws among the first n. With sides 0, 2 and 3
// free, open starts 0, 2, 3, and a draw of 1 gives side 2. If side 2 was the last one and the
// redraws keep giving it, open[0] = 0 is taken instead.
SpLightningTheifMonsterAction::SpotChoice SpLightningTheifMonsterAction::ChooseSpot(
    const std::array<bool, kProbes>& free, int lastSpot, int teleportCount) {
    std::array<int, kProbes> open{};
    int n = 0;
    for (int i = 0; i < kProbes; ++i)
        if (free[static_cast<std::size_t>(i)]) open[static_cast<std::size_t>(n++)] = i;
    SpotChoice c;
    c.lastSpot = lastSpot;
    if (n >= 2) {
        int pick = open[static_cast<std::size_t>(rt::Random::range(0, n))];
        // Drawn again while it gives the last side; a source that keeps giving it (a fixed test
        // draw) ends on the first other free side instead of drawing for ever.
        for (int redraw = 0; pick == lastSpot && redraw < kMaxRedraws; ++redraw)
            pick = open[static_cast<std::size_t>(rt::Random::range(0, n))];
        if (pick == lastSpot) pick = open[0] == lastSpot ? open[1] : open[0];
        c.kind = SpotChoice::Kind::Jump;
        c.spot = pick;
        c.lastSpot = pick;
    } else if (n == 1) {
        // The kind is still its default, Strike: the sole free side is the one just used, so the
        // monster stops jumping.
        if (open[0] == lastSpot) return c;
        c.kind = SpotChoice::Kind::Jump;
        c.spot = open[0];
    } else {
        // A count of 0 means no jump has been made yet, so there is no aim to strike along and the
        // skill has to end.
        c.kind = teleportCount == 0 ? SpotChoice::Kind::End : SpotChoice::Kind::Strike;
    }
    return c;
}

std::array<rt::Vec2, SpLightningTheifMonsterAction::kProbes> SpLightningTheifMonsterAction::Spots(rt::Vec2 p) {
    return {{{p.x, p.y + kSpotDistance}, {p.x, p.y - kSpotDistance}, {p.x - kSpotDistance, p.y}, {p.x + kSpotDistance, p.y}}};
}

void SpLightningTheifMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    castingEffect = gameObject().find("CastingEffect");
    for (int i = 0; i < kProbes; ++i) {
        rt::GameObject* probe = gameObject().find(std::string(kProbeName) + std::to_string(i));
        canMoveCheckBoxObj[static_cast<std::size_t>(i)] = probe;
        // A missing probe or component leaves null here, which the skill later reads as a blocked
        // side.
        canMoveCheckBox[static_cast<std::size_t>(i)] = probe ? probe->getComponent<CanMoveCheckBox>() : nullptr;
    }
    if (rt::GameObject* box = gameObject().find(kSkillBoxName)) skillAttack = box->getComponent<MonsterAttack>();
    if (skillAttack) skillAttack->SetMonsterInfo(mInfo);
}

void SpLightningTheifMonsterAction::DisableSkill() {
    for (auto& ref : canMoveCheckBoxObj)
        if (rt::GameObject* probe = ref.get(); probe && probe->activeSelf()) probe->setActive(false);
}

SpecialSkill SpLightningTheifMonsterAction::Skill() const {
    return {7.5f, 13, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                return static_cast<SpLightningTheifMonsterAction&>(self).RandomFourDirecTeleportAttackPattern();
            }};
}

rt::Routine SpLightningTheifMonsterAction::RandomFourDirecTeleportAttackPattern() {
    skillOn = true;
    SetSuperArmour(true);
    RestartAura();
    int lastSpot = -1;
    rt::Vec2 aim;
    int teleportCount = 0;
    co_await rt::WaitForSeconds(0.25f);

    while (true) {
        rt::Vec2 around;
        TargetPosition(around);
        const auto spots = Spots(around);
        for (int i = 0; i < kProbes; ++i) {
            rt::GameObject* probe = canMoveCheckBoxObj[static_cast<std::size_t>(i)].get();
            if (!probe) continue;
            // Switched off, moved and switched on again, so the probe starts anew at its spot.
            // Body and transform are both set to keep the physics and scene positions equal.
            probe->setActive(false);
            if (auto* body = probe->getComponent<rt::Rigidbody2D>()) body->setPosition(spots[static_cast<std::size_t>(i)]);
            probe->transform().setPosition(spots[static_cast<std::size_t>(i)]);
            probe->setActive(true);
        }
        // Gives physics time to report wall contacts before possibleMove is read.
        co_await rt::WaitForSeconds(0.03f);

        std::array<bool, kProbes> free{};
        for (int i = 0; i < kProbes; ++i) {
            const CanMoveCheckBox* box = canMoveCheckBox[static_cast<std::size_t>(i)];
            free[static_cast<std::size_t>(i)] = box && box->possibleMove;
        }
        const SpotChoice choice = ChooseSpot(free, lastSpot, teleportCount);
        // This exit skips the shared closing at the end, so it must clear the flag, the delay
        // count and the super armour itself.
        if (choice.kind == SpotChoice::Kind::End) {
            skillOn = false;
            delayCnt = 0;
            SetSuperArmour(false);
            co_return;
        }
        if (choice.kind == SpotChoice::Kind::Strike) break;
        lastSpot = choice.lastSpot;

        DisableSkill();
        // The spot was computed before the wait, so the monster lands where the probe tested even
        // if the target has moved since.
        const rt::Vec2 to = spots[static_cast<std::size_t>(choice.spot)];
        TeleportTo(to);
        Restart(castingEffect.get());
        // Taken after the jump, because the direction to the target depends on the new place.
        aim = AimStep();
        co_await rt::WaitForSeconds(0.1f);
        // The roll comes first, so a number is drawn even when the limit decides. Counts 0, 1 and
        // 2 allow three jumps; a third is reached only if two rolls in a row miss 0, a chance of 9
        // in 16 when sides stay free.
        if (rt::Random::range(0, 4) == 0 || teleportCount == kMaxExtraJumps) break;
        co_await rt::WaitForSeconds(0.3f);
        ++teleportCount;
    }

    // A zero aim gives the dash no direction, so only a short pause remains.
    if (aim.x == 0.0f && aim.y == 0.0f) {
        co_await Scaled(0.3f);
    } else {
        Play("AttackAni");
        co_await Scaled(0.33f);
        co_await Scaled(0.26f);
        // Cleared before the wait and tested after it: if the flag is set in between, this monster
        // stays silent.
        dashAttackSoundOn = false;
        co_await Scaled(0.05f);
        if (!dashAttackSoundOn) {
            if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseMonsterDashSound();
            dashAttackSoundOn = true;
        }
        const bool strong = variantType >= 103;
        const float force = strong ? 1400.0f : 1150.0f;
        const float push = strong ? 280.0f : 250.0f;
        for (int i = 0; i < 6; ++i) {
            if (rig) rig->addForce(aim * (force * mulMoveSpeed * mulMoveMass));
            // Armed once the dash is under way. The hit direction is set this one time and is not
            // refreshed by the last two pushes.
            if (i == 3 && skillAttack) {
                skillAttack->SetAttack();
                skillAttack->SetAttackDirec((rig ? rig->velocity() : rt::Vec2{}) * push);
            }
            co_await Scaled(0.03f);
        }
        if (skillAttack) skillAttack->UnsetAttack();
        co_await Scaled(0.3f);
    }
    delayCnt = 0;
    SetSuperArmour(false);
    co_await Scaled(0.5f);
    skillOn = false;
}

}  // namespace game
