/*
 * Runs a boss skill that surrounds the room with laser portals. The decision tick may start
 * PortalLazerAttack, which aims, waits, reads the room's bounds from the shared monster manager
 * and walks through the pool by index. That index also picks the portal's place through
 * PortalPosition, so pool order and layout belong together. Each portal is armed as it appears,
 * and the boss lunges along its first aim once the ring is done.
 */
#include "bosses/guide_of_death_monster_action.h"

#include "bosses/enemy_portal_lazer.h"
#include "bosses/room_boss_templates.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

rt::Vec2 GuideOfDeathMonsterAction::PortalPosition(int i, rt::Vec2 min, rt::Vec2 max) {
    const float sx = max.x - min.x;
    const float sy = max.y - min.y;
    auto u = [](float a, float b) { return rt::Random::range(a, b); };
    // For a room from (0, 0) to (12, 9) this gives left -2, right 15, bottom -1 and top 12.
    const float left = min.x - 2.0f, right = max.x + 3.0f, bottom = min.y - 1.0f, top = max.y + 3.0f;
    switch (i) {
        case 0: return {left, bottom};
        case 1: return {left, top};
        case 2: return {right, top};
        case 3: return {right, bottom};
        // i - 3 is 1 or 2, so the pair sits at one and two thirds of the height: in a room 9 high
        // from 0, around y 3 and 6, each shifted by up to 1. The other walls use the same thirds
        // with their own offset.
        case 4: case 5: {
            const float x = left + u(-0.5f, 1.5f);
            return {x, min.y + sy * static_cast<float>(i - 3) / 3.0f + u(-1.0f, 1.0f)};
        }
        case 6: case 7: {
            const float x = right + u(-1.5f, 0.5f);
            return {x, min.y + sy * static_cast<float>(i - 5) / 3.0f + u(-1.0f, 1.0f)};
        }
        // The jitter is lopsided towards the room: y runs from 1.5 below the lower bound to 0.5
        // above it.
        case 8: case 9: {
            const float x = min.x + sx * static_cast<float>(i - 7) / 3.0f + u(-1.0f, 1.0f);
            return {x, bottom + u(-0.5f, 1.5f)};
        }
        case 10: case 11: {
            const float x = min.x + sx * static_cast<float>(i - 9) / 3.0f + u(-1.0f, 1.0f);
            return {x, top + u(-1.5f, 0.5f)};
        }
        // Reached only when the pool holds more than 12 portals.
        default: {
            const float x = u(min.x, max.x);
            return {x, u(min.y, max.y)};
        }
    }
}

void GuideOfDeathMonsterAction::awake() {
    SwingBossAction::awake();
    // The reference is static and shared by monsters, so the search runs only while it is empty.
    if (!MonsterInfo::monsterManager) MonsterInfo::monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    RegisterRoomBossProjectileTemplates();
    portalLazerObjs.Create(scene(), EnemyPortalLazer::kTemplatePath, portalLazerNum, 1, 1.0f, gameObject().name());
    portalLazerNum = portalLazerObjs.Size();
}

void GuideOfDeathMonsterAction::onDestroy() { portalLazerObjs.Destroy(scene()); }

void GuideOfDeathMonsterAction::DisableSkill() { portalLazerObjs.DisableAll(); }

BossDecision GuideOfDeathMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<GuideOfDeathMonsterAction&>(self).PortalLazerAttack();
    });
}

rt::Routine GuideOfDeathMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

void GuideOfDeathMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

rt::Routine GuideOfDeathMonsterAction::PortalLazerAttack() {
    OpenSkillFrame(skillOnEffect.get());
    // Kept for the lunge and never renewed: with 12 portals it is used 4.79 s later, wherever the
    // target is by then.
    const rt::Vec2 lunge = AimStep();
    co_await rt::WaitForSeconds(2.6f);
    // Looked up again because the reference may be empty by the time of the cast, and the bounds
    // depend on it.
    if (!MonsterInfo::monsterManager) MonsterInfo::monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    rt::Vec2 min, max;
    if (const MonsterManager* manager = MonsterInfo::monsterManager.get(); manager && mInfo) {
        min = manager->GetRoomMinPos(mInfo->GetRoom());
        max = manager->GetRoomMaxPos(mInfo->GetRoom());
    }
    const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
    // Worked out once, so the portals of one cast share a value: a power of 1000 gives 1760.
    const rt::BigInt damage = rt::BigInt::fromDouble(power * kPortalDamage);
    for (int i = 0; i < portalLazerNum; ++i) {
        rt::GameObject* portal = portalLazerObjs.At(i);
        // A portal still busy from an earlier cast keeps its place and damage, and its spot in
        // this ring is not filled by another.
        if (portal && !portal->activeSelf()) {
            PlaceAndActivate(*portal, PortalPosition(i, min, max));
            if (auto* laser = portal->getComponent<EnemyPortalLazer>()) laser->SetAttack(damage);
        }
        // Waits for skipped portals as well, so the ring takes 12 x 0.02 = 0.24 s however many
        // were free.
        co_await rt::WaitForSeconds(0.02f);
    }
    co_await rt::WaitForSeconds(1.95f);
    // The same impulse is applied twice, with the wait between them keeping the two pushes apart.
    const rt::Vec2 impulse = lunge * (mulMoveSpeed * mulMoveMass * 500.0f);
    if (rig) rig->addForce(impulse);
    co_await rt::WaitForSeconds(0.02f);
    if (rig) rig->addForce(impulse);
    co_await rt::WaitForSeconds(0.02f);
    co_await rt::WaitForSeconds(0.8f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.5f);
    // Cleared only after the final wait, so the skill counts as running until its recovery is
    // over.
    skillOn = false;
}

}  // namespace game
