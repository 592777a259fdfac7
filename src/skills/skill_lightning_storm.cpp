/*
 * Drives one cast from detection to the last bolt. SetAttack resets the storm and starts
 * AttackRoutine, which opens the storm's trigger; onTriggerEnter2D then fills two lists in which
 * entry k of the counts belongs to entry k of the hit boxes. The routine next places and activates
 * the bolts one by one, choosing aimed targets through AimTarget. Each bolt opens its own trigger,
 * asks the storm for the count of what it touches, deals the damage and reports the strike back,
 * so later bolts aim by what earlier ones did.
 */
#include "skills/skill_lightning_storm.h"

#include <string>

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/char_controller.h"

namespace game {

// --- LightningAttackObj ---

void LightningAttackObj::awake() {
    attackedColList.reserve(companion::kStruckReserve);
    myCol = getComponent<rt::Collider2D>();
    companion::Effects(scene());
}

void LightningAttackObj::SetSkillLightningStorm(SkillLightningStorm* script) {
    skillLightningStorm = rt::Ref<SkillLightningStorm>(script);
}

void LightningAttackObj::SetAttack(const rt::BigInt& dam) {
    damage = dam;
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    if (!skillLightningStorm)
        if (rt::GameObject* parent = gameObject().parent())
            skillLightningStorm = parent->getComponent<SkillLightningStorm>();
    // Ends a strike still running from an earlier cast, which could otherwise close the hit box or
    // switch the bolt off in the middle of this one.
    stopAllRoutines();
    if (!skillLightningStorm) {
        gameObject().setActive(false);
        return;
    }
    // The storm moved the transform just before this call; the body is put at the same point so
    // the trigger opens there.
    if (rt::Rigidbody2D* r = getComponent<rt::Rigidbody2D>()) r->setPosition(transform().position());
    startRoutine("AttackRoutine", AttackRoutine());
}

rt::Routine LightningAttackObj::AttackRoutine() {
    co_await rt::WaitForSeconds(0.05f);
    strike::SetBox(myCol.get(), true);
    co_await rt::WaitForFixedUpdate{};
    co_await rt::WaitForFixedUpdate{};
    strike::SetBox(myCol.get(), false);
    co_await rt::WaitForSeconds(0.8f);
    gameObject().setActive(false);
}

// Two records limit the strikes: the bolt's own list stops it from striking one hit box twice, and
// the storm's count limits the strikes of different bolts together. The count is read before the
// damage, so 0, 1 and 2 mean the first, second and third strike, and a kill mark of 10 is refused
// like a 3.
void LightningAttackObj::onTriggerEnter2D(rt::Collider2D& other) {
    if (!companion::IsHitBox(other) || companion::InList(attackedColList, other)) return;
    SkillLightningStorm* storm = skillLightningStorm.get();
    const int c = storm ? storm->CheckCount(other) : 0;
    if (c > 2) return;
    MonsterInfo* monster = companion::LiveMonsterAboveParent(other);
    if (!monster) return;
    const rt::Vec2 push = companion::Unit(other.transform().position() - transform().position()) * kPush;
    if (c % 2 == 0) companion::HitEffect(scene(), other, sn);
    monster->TakenDamage(damage, push, true, false, nullptr, PlayerDamageElement::None);
    attackedColList.emplace_back(&other);
    if (!storm) return;
    if (monster->IsAlive()) storm->PlusAttackCount(other);
    else storm->MaxAttackCol(other);
}

// --- SkillLightningStorm ---

void SkillLightningStorm::awake() {
    SkillBase::awake();
    attackedCountList.reserve(kStruckListReserve);
    for (int i = 0; i < lightningNum; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rt::GameObject* bolt = gameObject().find(std::to_string(i));
        // A child that isn't found leaves both entries of its index empty; the routine then skips
        // that bolt but still waits its beat.
        if (!bolt) continue;
        lightningObjs[k] = rt::Ref<rt::GameObject>(bolt);
        lightningAttackObjs[k] = bolt->getComponent<LightningAttackObj>();
        if (LightningAttackObj* b = lightningAttackObjs[k].get()) b->SetSkillLightningStorm(this);
        bolt->setActive(false);
    }
    if (rt::GameObject* eff = gameObject().find("Effect")) characterEffect = eff->getComponent<rt::ParticleSystem2D>();
    sound = getComponent<rt::AudioSource>();
    myCol = getComponent<rt::Collider2D>();
    sn = LightningAttackObj::kHitEffect;
}

// The lists are emptied together because a count is found by its hit box's index.
void SkillLightningStorm::ClearDetection() {
    attackedColList.clear();
    attackedCountList.clear();
}

void SkillLightningStorm::SetAttack(const rt::BigInt& dam) {
    if (CharController* c = charController.get()) c->SetCharacterWeaponRotationZero();
    StoreDamage(dam, ElementBonus::Lightning);
    transform().setPosition(PlayerPosition() + kStormOffset);
    strike::Stop(characterEffect.get());
    strike::SetBox(myCol.get(), false);
    ClearDetection();
    for (const auto& b : lightningObjs)
        if (rt::GameObject* obj = b.get(); obj && obj->activeSelf()) obj->setActive(false);
    StartAttackRoutine();
}

// Detection deals no damage; it only lists the hit box with a count of 0. Both lists must grow
// together here.
void SkillLightningStorm::onTriggerEnter2D(rt::Collider2D& other) {
    const rt::Collider2D* area = myCol.get();
    if (!area || !area->enabled()) return;
    if (!companion::IsHitBox(other) || AlreadyStruck(other)) return;
    if (!companion::LiveMonsterAbove(other)) return;
    attackedColList.emplace_back(&other);
    attackedCountList.push_back(0);
}

int SkillLightningStorm::IndexOf(const rt::Collider2D& col) const {
    for (std::size_t k = 0; k < attackedColList.size(); ++k)
        if (attackedColList[k] == &col) return static_cast<int>(k);
    return -1;
}

int SkillLightningStorm::CheckCount(const rt::Collider2D& col) const {
    const int k = IndexOf(col);
    return k < 0 ? 0 : attackedCountList[static_cast<std::size_t>(k)];
}

void SkillLightningStorm::PlusAttackCount(const rt::Collider2D& col) {
    if (const int k = IndexOf(col); k >= 0) ++attackedCountList[static_cast<std::size_t>(k)];
}

void SkillLightningStorm::MaxAttackCol(const rt::Collider2D& col) {
    if (const int k = IndexOf(col); k >= 0) attackedCountList[static_cast<std::size_t>(k)] = kKilledCount;
}

// With counts 2, 1, 10, 1 the flags for 1 and 2 are set, the least is 1, and the hit box at index
// 1 is returned. The 10 of a killed monster lies outside the flags and is passed over.
const rt::Collider2D* SkillLightningStorm::AimTarget() const {
    bool any[kMaxStrikes] = {false, false, false};
    for (const int c : attackedCountList)
        if (c >= 0 && c < kMaxStrikes) any[c] = true;
    int wanted = -1;
    for (int c = 0; c < kMaxStrikes && wanted < 0; ++c)
        if (any[c]) wanted = c;
    if (wanted < 0) return nullptr;
    for (std::size_t k = 0; k < attackedCountList.size(); ++k)
        if (attackedCountList[k] == wanted) return attackedColList[k].get();
    return nullptr;
}

rt::Routine SkillLightningStorm::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("BigSkillSwordUpAttack");
    strike::SkillDelay(0.95f);
    strike::Invulnerable(true);
    strike::Play(characterEffect.get());
    co_await clock_.Wait(0.35);

    ClearDetection();
    strike::SetBox(myCol.get(), true);
    co_await rt::WaitForFixedUpdate{};
    co_await rt::WaitForFixedUpdate{};
    strike::SetBox(myCol.get(), false);

    // Restarted so that the bolt beats are measured from the end of detection, not from the cast.
    clock_.Start();
    int randomRun = 0;
    for (int n = 0; n < lightningNum; ++n) {
        const auto k = static_cast<std::size_t>(n);
        // While a target exists, bolts 3, 7, 11, 15 and 19 are aimed. Without one the run keeps
        // growing, so each following bolt asks again.
        const rt::Collider2D* target = randomRun >= 3 ? AimTarget() : nullptr;
        rt::Vec2 at{};
        float z = 0.0f;
        if (target) {
            const float dx = rt::Random::range(-kAimJitter, kAimJitter);
            const float dy = rt::Random::range(-kAimJitter, kAimJitter);
            at = target->transform().position() + rt::Vec2{dx, dy};
            z = target->transform().z();
            randomRun = 0;
        } else {
            // The storm stands 0.4 above the player's cast position and tempGap adds 1.0, which
            // gives the centre at 1.4.
            at = transform().position() + tempGap + rt::Random::insideUnitCircle() * kRandomRadius;
            z = transform().z();
            ++randomRun;
        }
        if (rt::GameObject* bolt = lightningObjs[k].get()) {
            bolt->transform().setPosition(at);
            bolt->transform().setZ(z);
            bolt->setActive(true);
            if (LightningAttackObj* b = lightningAttackObjs[k].get()) b->SetAttack(damage);
        }
        strike::Play(sound.get());
        co_await clock_.Wait(0.04);
        // Shakes after bolts 0, 3, 6 and so on up to 18. The end of invulnerability sits inside
        // this test and depends on 6 being a multiple of 3.
        if (n % 3 == 0) {
            ShakeCamera(0);
            if (n == 6) strike::Invulnerable(false);
        }
    }
    // The last bolt began 0.04 s earlier, so it gets 0.94 s in all, against the 0.85 s and two
    // physics steps its own routine takes.
    co_await clock_.Wait(0.9);
    End();
}

}  // namespace game
