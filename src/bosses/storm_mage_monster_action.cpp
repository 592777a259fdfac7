/*
 * Runs a boss that deals its damage through pooled lightning bolts, launched by its swing and by
 * its storm. Both end in Strike, which readies an inactive bolt and starts its timed attack; the
 * bolt switches itself off afterwards and so becomes free again. Bolts share their owner's
 * attackedColList, which a swing empties once and the storm before each strike. awake has to come
 * first, since it fills the pool and tells each bolt its owner.
 */
#include "bosses/storm_mage_monster_action.h"

#include <cmath>
#include <string>

#include "bosses/boss_vectors.h"
#include "bosses/enemy_ground_hazard.h"
#include "bosses/shield_boss_templates.h"
#include "monsters/monster_info.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// EnemyLightning

void EnemyLightning::awake() {
    myCol = getComponent<rt::Collider2D>();
    ShieldBossShared::Player(scene());
}

// A bolt without an owner still hits; it just has no hit list to consult, so every touch deals
// full damage.
void EnemyLightning::SeStormMageMonsterAction(StormMageMonsterAction* script) { stormMageMonsterAction = script; }

void EnemyLightning::SetAttack(const rt::BigInt& dam, rt::Vec2 dir) {
    damage = dam;
    attackDir = dir;
    // A bolt switched off in the middle of a strike can come back with its collider still on; this
    // restores the harmless start.
    if (myCol) myCol->setEnabled(false);
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

bool EnemyLightning::Striking() const { return myCol && myCol->enabled(); }

// From launch to free again a bolt takes 0.5 + 0.15 + 0.8 = 1.45 s, and its collider is on only
// for the middle 0.15 s.
rt::Routine EnemyLightning::AttackRoutine() {
    co_await rt::WaitForSeconds(kHarmless);
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(kStrike);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(kFade);
    // Going inactive is what returns the bolt to the pool, as Strike picks by FirstInactive.
    gameObject().setActive(false);
}

void EnemyLightning::onTriggerEnter2D(rt::Collider2D& col) {
    const HitParty party = PartyOf(col, ShieldBossShared::pInfo, scene());
    if (!party.Any()) return;
    StormMageMonsterAction* owner = stormMageMonsterAction.get();
    const bool listed = owner && owner->attackedColList.Has(col);
    // A listed player is still called with zero damage, so the push lands; a listed ally is
    // skipped altogether. With power 100, three bolts touching the player in one swing deal 100, 0
    // and 0.
    if (party.player) {
        party.player->TakenDamage(listed ? rt::BigInt() : damage, attackDir, true, -1.0f, false, nullptr);
    } else {
        if (listed) return;
        party.ally->TakenDamage(damage, attackDir, false, false, nullptr, PlayerDamageElement::None);
    }
    // The call may have ended the owner's fight; it is looked up again.
    if (StormMageMonsterAction* after = stormMageMonsterAction.get(); after && !listed) after->attackedColList.Add(col);
}

// ---------------------------------------------------------------------------------------------
// StormMageMonsterAction

void StormMageMonsterAction::awake() {
    BossMonsterAction::awake();
    skillOnEffect = gameObject().find("SkillOnEffect");
    lightningSkillRange = gameObject().find("LightningSkillRange");
    if (rt::GameObject* anchor = gameObject().find("AttackPos")) attackPosTf = &anchor->transform();
    // Must precede Create, which builds the bolts from the registered template path.
    RegisterShieldBossProjectileTemplates();
    // A storm launches 22 bolts within 0.84 s, less than a bolt's 1.45 s, so all 22 are out at
    // once; with a swing's nine that makes 31, the default lightningNum.
    lightningObjs.Create(scene(), EnemyLightning::kTemplatePath, lightningNum, 1, 1.0f, gameObject().name());
    lightningNum = lightningObjs.Size();
    for (int i = 0; i < lightningObjs.Size(); ++i)
        if (rt::GameObject* obj = lightningObjs.At(i))
            if (auto* bolt = obj->getComponent<EnemyLightning>()) bolt->SeStormMageMonsterAction(this);
    // Read before the first strike, because Strike overwrites a bolt's scale. The storm multiplies
    // this stored value, so a reused bolt is 1.25 times the base again and does not grow with each
    // use.
    if (rt::GameObject* first = lightningObjs.At(0)) baseLightningScale = first->transform().localScale();
    otherWorldBossMonsterInfo = getComponent<OtherWorldBossMonsterInfo>();
    attackedColList.Clear();
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
}

void StormMageMonsterAction::onDestroy() {
    attackedColList.Clear();
    lightningObjs.Destroy(scene());
}

void StormMageMonsterAction::DisableSkill() {
    if (skillOn) {
        stopRoutine(kSkillRoutine);
        skillOn = false;
    }
    // Outside the skillOn test, because swing bolts can be out while no storm runs.
    lightningObjs.DisableAll();
    if (rt::GameObject* range = lightningSkillRange.get(); range && range->activeSelf()) range->setActive(false);
}

BossDecision StormMageMonsterAction::DecideOnce() {
    if (ShieldHolds(otherWorldBossMonsterInfo.get())) return BossDecision::None;
    // The cast holds because the step runs on this very object.
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<StormMageMonsterAction&>(self).LightningStorm();
    });
}

rt::Routine StormMageMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

rt::Routine StormMageMonsterAction::MoveToPlayer() { return BossApproach(kApproachForce, Reach(0)); }

// attackVec goes in by address to receive the swing's direction; AttackBoxRoutine later aims,
// pushes and steps along it.
rt::Routine StormMageMonsterAction::AttackToPlayer() { return BossMelee(kWindUp, kRecovery, &attackVec); }

void StormMageMonsterAction::SetAttackBox() { startRoutine(kAttackBoxRoutine, AttackBoxRoutine()); }

void StormMageMonsterAction::PushPlusOffOption() {
    if (CancelSkill(kSkillRoutine, skillOnEffect.get(), false))
        if (rt::GameObject* range = lightningSkillRange.get(); range && range->activeSelf()) range->setActive(false);
}

void StormMageMonsterAction::Thunder(float volume) {
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (SoundEffectManager* sounds = soundEffectManager.get()) sounds->UseLightningAttackSound(volume);
}

bool StormMageMonsterAction::Strike(rt::Vec2 at, rt::Vec2 scale, const rt::BigInt& dam, rt::Vec2 push) {
    rt::GameObject* obj = lightningObjs.FirstInactive();
    if (!obj) return false;
    auto* bolt = obj->getComponent<EnemyLightning>();
    if (!bolt) return false;
    // Scale and place are set while the bolt is inactive, so it never shows at its old spot. It
    // must be active before SetAttack, which starts a routine on it.
    obj->transform().setLocalScale(scale);
    EnemyGroundHazard::PlaceAt(*obj, at);
    obj->setActive(true);
    bolt->SetAttack(dam, push);
    ++strikeCount;
    return true;
}

rt::Routine StormMageMonsterAction::AttackBoxRoutine() {
    if (attackPosTf) {
        // The anchor turns inside the boss's mirrored (and scaled-up) root: only the mirror's
        // sign is undone, so the fan lies along the swing at any root size.
        const float mirror = thisTf->localScale().x < 0.0f ? -1.0f : 1.0f;
        // Unturned, the fan points down: a swing to the right (1, 0) gives 0 + 90 = 90 degrees,
        // one straight down gives 0. For a mirrored boss swinging left, the x sign is undone, the
        // angle is again 90, and the root's flip carries the fan to the left.
        attackPosTf->setLocalRotation(std::atan2(attackVec.y, attackVec.x * mirror) * 57.29578f + 90.0f);
    }
    attackedColList.Clear();
    const rt::BigInt damage = mInfo ? mInfo->GetAmountPower() : rt::BigInt();
    for (int n = 0; n < kSwingBolts; ++n) {
        // Read anew for each bolt, so later waves follow a moving boss. A missing numbered child
        // falls back to the anchor, a missing anchor to the boss's own position.
        rt::Vec2 at = thisTf->position();
        if (attackPosTf) {
            const std::string name = std::to_string(n);
            rt::GameObject* point = attackPosTf->gameObject().find(name);
            at = point ? point->transform().position() : attackPosTf->position();
        }
        Strike(at, baseLightningScale, damage, attackVec * kSwingPush);
        if (n == 1 || n == 4) co_await rt::WaitForSeconds(0.1f);
        if (n == 8) co_await rt::WaitForSeconds(0.2f);
    }
    const rt::Vec2 step = attackVec * (mulMoveSpeed * mulMoveMass * kStepForce);
    if (rig) rig->addForce(step);
    co_await rt::WaitForSeconds(0.02f);
    if (rig) rig->addForce(step);
    co_await rt::WaitForSeconds(0.08f);
    // The waits so far add up to 0.5 s, a bolt's harmless time, so this thunder falls as the first
    // wave turns live; the next two, 0.1 s apart, match the second and third waves.
    Thunder(0.32f);
    ShakeBossCamera(scene(), 0);
    co_await rt::WaitForSeconds(0.1f);
    Thunder(0.33f);
    ShakeBossCamera(scene(), 0);
    co_await rt::WaitForSeconds(0.1f);
    Thunder(0.35f);
    ShakeBossCamera(scene(), 1);
}

// The range test ignores the jitter. From centre (0, 0), a player at (3, 4) with jitter (0.1, 0)
// is struck at (3.1, 4); one at (6, 8) without jitter and with reach 6 is struck at (3.6, 4.8).
rt::Vec2 StormMageMonsterAction::AimedStrikePoint(rt::Vec2 centre, rt::Vec2 player, rt::Vec2 jitter, float reach) {
    const rt::Vec2 offset = player - centre + jitter;
    if (rt::Vec2::distance(centre, player) < kAimReach) return centre + offset;
    return centre + Normalised(offset) * reach;
}

rt::Vec2 StormMageMonsterAction::AimedPoint(rt::Vec2 centre, float jitter, float reach) {
    const rt::Vec2 p = pPivotTf ? pPivotTf->transform().position() : centre;
    const float jx = rt::Random::range(-jitter, jitter);
    const float jy = rt::Random::range(-jitter, jitter);
    return AimedStrikePoint(centre, p, {jx, jy}, reach);
}

bool StormMageMonsterAction::StormStrike(rt::Vec2 centre, rt::Vec2 at, float push) {
    // Emptied for each strike, so a target hit earlier in the storm can take full damage again.
    attackedColList.Clear();
    return Strike(at, baseLightningScale * kStormScale, PowerTimes(mInfo, kStormDamage), Normalised(at - centre) * push);
}

rt::Routine StormMageMonsterAction::LightningStorm() {
    OpenSkillFrame(skillOnEffect.get());
    AimStep();
    co_await rt::WaitForSeconds(1.5f);
    if (rt::GameObject* range = lightningSkillRange.get()) {
        // Switched off first, so that a marker still showing is activated afresh.
        if (range->activeSelf()) range->setActive(false);
        range->setActive(true);
    }
    co_await rt::WaitForSeconds(0.8f);
    // Fixed once, 2.3 s into the skill, and copied into randomPoint: the storm stays here even if
    // the boss moves.
    const rt::Vec2 c = thisTf->position() + rt::Vec2{0.0f, kCentreRise};
    auto randomPoint = [c] {
        // A point uniformly inside the unit disc (by rejection, every draw through rt::Random).
        rt::Vec2 u;
        // Draws from the square and repeats outside the disc: (0.9, 0.9) has squared length 1.62
        // and is drawn again.
        do {
            const float x = rt::Random::range(-1.0f, 1.0f);
            const float y = rt::Random::range(-1.0f, 1.0f);
            u = {x, y};
        } while (u.sqrLength() > 1.0f);
        return c + rt::Vec2{kRandomRadius * u.x, kRandomRadius * u.y + kRandomRise};
    };
    StormStrike(c, AimedPoint(c, 0.2f, kFirstAimReach), kStormPush);
    co_await rt::WaitForSeconds(0.04f);
    for (int i = 0; i < 9; ++i) {
        StormStrike(c, randomPoint(), kStormPush);
        co_await rt::WaitForSeconds(0.04f);
    }
    StormStrike(c, AimedPoint(c, 0.2f, kAimReach), kStormPush);
    co_await rt::WaitForSeconds(0.04f);
    ShakeBossCamera(scene(), 2);
    Thunder(0.24f);
    for (int i = 0; i < 10; ++i) {
        // The thunder just before the loop already covers the first strike.
        if (i > 0) Thunder(0.23f);
        StormStrike(c, randomPoint(), kStormPush);
        co_await rt::WaitForSeconds(0.04f);
    }
    Thunder(0.23f);
    ShakeBossCamera(scene(), 2);
    StormStrike(c, AimedPoint(c, 0.15f, kAimReach), kLastPush);
    co_await rt::WaitForSeconds(0.04f);
    Thunder(0.23f);
    ShakeBossCamera(scene(), 2);
    // No strike starts here; thunder rolls on while the launched bolts play out. The last one
    // turns live about 0.06 s after this loop.
    for (int i = 0; i < 10; ++i) {
        co_await rt::WaitForSeconds(0.04f);
        Thunder(0.23f);
    }
    ShakeBossCamera(scene(), 1);
    co_await rt::WaitForSeconds(1.5f);
    if (rt::GameObject* range = lightningSkillRange.get(); range && range->activeSelf()) range->setActive(false);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.5f);
    // Cleared last, because DisableSkill stops the routine only while skillOn is set.
    skillOn = false;
}

}  // namespace game
