/*
 * Runs a boss's ground spike skill and the spike itself. The decision tick may start
 * SpikeGroundAttack, which aims, sets a pooled spike ahead of the boss, arms it and lunges after
 * it. The spike then plays its own timeline, in which attackPattern selects stab or burn while
 * attackPossible and the collider together decide whether a touch counts. The trigger callback
 * reads that state to choose damage and push, so the routine sets it before it opens the collider.
 */
#include "bosses/green_hammer_monster_action.h"

#include <algorithm>
#include <cmath>

#include "bosses/enemy_ground_hazard.h"
#include "bosses/signature_boss_templates.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"

namespace game {

namespace {

// The unit vector from `from` to `to`, depth included; zero within 1e-5.
rt::Vec2 AwayFrom(const rt::Transform& from, const rt::Transform& to) {
    const rt::Vec2 d = to.position() - from.position();
    const float dz = to.z() - from.z();
    // Depth lengthens the divisor but is not returned: an offset of (3, 0) with a depth gap of 4
    // has length 5 and gives (0.6, 0), so the push shrinks as the depth gap grows.
    const float len = std::sqrt(d.x * d.x + d.y * d.y + dz * dz);
    return len > 1e-5f ? d * (1.0f / len) : rt::Vec2{};
}

}  // namespace

void GreenHammerMonsterAction::awake() {
    SwingBossAction::awake();
    RegisterSignatureBossProjectileTemplates();
    spikeGroundObjs.Create(scene(), EnemySpikeAndBurn::kTemplatePath, spikeGroundNum, 1, 1.0f, gameObject().name());
    // From here on the count is what the pool holds, not what was requested.
    spikeGroundNum = spikeGroundObjs.Size();
}

void GreenHammerMonsterAction::onDestroy() { spikeGroundObjs.Destroy(scene()); }

void GreenHammerMonsterAction::DisableSkill() { spikeGroundObjs.DisableAll(); }

BossDecision GreenHammerMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        // The cast relies on self being this boss, since the step hands its routine maker only the
        // base type.
        return static_cast<GreenHammerMonsterAction&>(self).SpikeGroundAttack();
    });
}

rt::Routine GreenHammerMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

void GreenHammerMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

rt::Routine GreenHammerMonsterAction::SpikeGroundAttack() {
    OpenSkillFrame(skillOnEffect.get());
    rt::Vec2 v = AimStep();
    co_await rt::WaitForSeconds(2.2f);
    // Replaces the first aim, so the spike and the lunge follow the direction found 2.2 s into the
    // cast.
    v = AimStep();
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.24f);

    // If no spike is free, nothing is placed and the boss still lunges on schedule.
    if (rt::GameObject* spike = spikeGroundObjs.FirstInactive()) {
        EnemyGroundHazard::PlaceAt(*spike, thisTf->position() + v * kSpikeDistance);
        spike->setActive(true);
        // The raw power is passed on; the stab and burn factors are applied at each hit.
        if (auto* s = spike->getComponent<EnemySpikeAndBurn>())
            s->SetAttack(mInfo ? mInfo->GetAmountPower() : rt::BigInt(), v * kSpikePush);
    }
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.36f);

    // With both multipliers at 1 the three impulses add up to 1500 along v, the last one half as
    // strong.
    const float m = mulMoveSpeed * mulMoveMass;
    if (rig) rig->addForce(v * (m * 600.0f));
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.02f);
    if (rig) rig->addForce(v * (m * 600.0f));
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.02f);
    if (rig) rig->addForce(v * (m * 300.0f));
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.9f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(aniSpeedFixValue);
    skillOn = false;
}

// ---------------------------------------------------------------------------------------------
// The spike

void EnemySpikeAndBurn::FindPlayer() {
    // Either reference being empty renews both, so the object and the model come from the same
    // lookup.
    if (!pTf || !pInfo) {
        pTf = scene().find("Player");
        pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    }
}

void EnemySpikeAndBurn::awake() {
    FindPlayer();
    myCol = getComponent<rt::Collider2D>();
    sound = getComponent<rt::AudioSource>();
    if (rt::GameObject* g = gameObject().find("GroundFire")) ps1 = g->getComponent<rt::ParticleSystem2D>();
    if (rt::GameObject* o = gameObject().find("OverEffect")) ps2 = o->getComponent<rt::ParticleSystem2D>();
    attackedColList.clear();
}

void EnemySpikeAndBurn::Show(const char* child, bool on) {
    // A child that does not exist is passed over, and one already in the wanted state is not
    // switched again.
    if (rt::GameObject* c = gameObject().find(child); c && c->activeSelf() != on) c->setActive(on);
}

void EnemySpikeAndBurn::SetAttack(const rt::BigInt& dam, rt::Vec2 dir) {
    FindPlayer();
    damage = dam;
    attackDir = dir;
    if (myCol) myCol->setEnabled(false);
    attackedColList.clear();
    // Closes the second gate too: until the routine opens it, the callback ignores whatever
    // enters.
    attackPossible = false;
    attackPattern = 0;
    // Two timelines on one spike would fight over the collider and the pattern, so the old one
    // ends first.
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

rt::Routine EnemySpikeAndBurn::AttackRoutine() {
    // All four children are set explicitly, because a spike switched off halfway keeps whatever
    // was showing then.
    Show(EnemyGroundHazard::kWarnName, true);
    Show(kStabName, false);
    Show("GroundFire", false);
    Show("OverEffect", false);
    co_await rt::WaitForSeconds(0.6f);
    Show(EnemyGroundHazard::kWarnName, false);
    Show(kStabName, true);
    if (sound) sound->play();
    // State before collider: a hit box already standing here may enter as soon as the collider
    // opens, and it must find the stab's values.
    attackPossible = true;
    attackPattern = 1;
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(0.15f);
    // attackPossible stays true through the pause that follows, so the closed collider alone
    // prevents hits there.
    if (myCol) myCol->setEnabled(false);
    Show(kStabName, false);
    co_await rt::WaitForSeconds(1.0f);
    // Changed while the collider is shut, so no touch of the stab can be counted as a burn.
    attackPattern = 2;
    Show("GroundFire", true);
    Show("OverEffect", true);
    if (ps1) ps1->play();
    if (ps2) ps2->play();
    if (myCol) myCol->setEnabled(true);
    for (int i = 0; i < 4; ++i) {
        co_await rt::WaitForSeconds(1.5f);
        // Cleared before the collider is toggled, or the new entries would be rejected as already
        // struck. Someone who stays in the fire from its start without being stabbed can be struck
        // five times: on opening and after 1.5, 3, 4.5 and 6 s.
        attackedColList.clear();
        // Off and on at once: whatever still stands in the fire enters it anew.
        if (myCol) {
            myCol->setEnabled(false);
            myCol->setEnabled(true);
        }
    }
    // The effects stop first, while the collider goes on striking for another 0.3 s.
    if (ps1) ps1->stop();
    if (ps2) ps2->stop();
    co_await rt::WaitForSeconds(0.3f);
    attackPossible = false;
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(0.7f);
    Show("GroundFire", false);
    gameObject().setActive(false);
}

void EnemySpikeAndBurn::onTriggerEnter2D(rt::Collider2D& col) {
    if (!attackPossible) return;
    if (std::find(attackedColList.begin(), attackedColList.end(), col.instanceId()) != attackedColList.end()) return;
    const bool stab = attackPattern == 1;
    const double factor = stab ? kStabFactor : kBurnFactor;
    // A power of 1000 gives 1750 for the stab and 980 for each burn touch.
    const rt::BigInt dam = rt::BigInt::fromDouble(damage.toDouble() * factor);
    if (col.compareTag(MonsterAttack::kPlayerHitBoxTag)) {
        FindPlayer();
        PlayerInfo* p = pInfo.get();
        if (!p) return;
        const rt::GameObject* pt = pTf.get();
        // The stab pushes along the cast's aim. The burn pushes outward from the spike, measured
        // to the player's object, or to the hit box if that object is gone; at the very centre the
        // push is zero.
        const rt::Vec2 push =
            stab ? attackDir : AwayFrom(transform(), pt ? pt->transform() : col.transform()) * kPlayerBurnPush;
        attackedColList.push_back(col.instanceId());
        p->TakenDamage(dam, push, true, -1.0f, false, nullptr);
    } else if (col.compareTag(MonsterAttack::kNpcHitBoxTag)) {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!ally) return;
        // An ally's burn push is measured to the hit box that was touched, not to the ally's root
        // object.
        const rt::Vec2 push = stab ? attackDir : AwayFrom(transform(), col.transform()) * kAllyBurnPush;
        attackedColList.push_back(col.instanceId());
        ally->TakenDamage(dam, push, false, false, nullptr, PlayerDamageElement::None);
    }
}

}  // namespace game
