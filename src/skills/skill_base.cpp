/*
 * Supplies what the skills have in common: the lookup of the player and the managers, directions
 * from the weapon's rotation, damage scaling, and striking a hit box once per cast. A typical cast
 * stores its damage with StoreDamage, turns the object with one of the rotation setters, which
 * refresh direcVec, and starts the subclass's AttackRoutine. Contacts are then filtered by
 * StrikableMonster and passed to Strike, which records them in attackedColList. The lookups run in
 * awake, and most helpers fall back to a neutral value when the player or a manager is absent.
 */
#include "skills/skill_base.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "artifacts/artifact_manager.h"
#include "effects/effect_manager.h"
#include "items/equipment_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/render/follow_camera.h"
#include "player/char_controller.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "settings/environment_set.h"

namespace game {

namespace {


// 2^n for n >= 0, built in steps of 2^62.
rt::BigInt PowerOfTwo(int n) {
    rt::BigInt p(1);
    // 2^62 is the largest power of two an int64 holds. For n = 130 the loop multiplies twice and
    // leaves 6, so the last factor is 2^6.
    for (; n >= 62; n -= 62) p *= rt::BigInt(std::int64_t{1} << 62);
    return p * rt::BigInt(std::int64_t{1} << n);
}

// Null if the controller, its model or the "Weapon" child is absent; the rotation getters then
// answer 0.
const rt::GameObject* PlayerWeapon() {
    const CharController* c = SkillBase::charController.get();
    const rt::GameObject* model = c ? c->modelTf.get() : nullptr;
    return model ? model->find("Weapon") : nullptr;
}

}  // namespace

void SkillBase::awake() { FillSharedReferences(); }

// Fills only the empty handles, so calling it again is cheap and keeps what was found. The two
// player components can be found only once the player is.
void SkillBase::FillSharedReferences() {
    attackedColList.reserve(kStruckListReserve);
    rt::Scene& sc = scene();
    if (!pTf) pTf = rt::Ref<rt::GameObject>(sc.find("Player"));
    if (rt::GameObject* player = pTf.get()) {
        if (!pInfo) pInfo = player->getComponent<PlayerInfo>();
        if (!charController) charController = player->getComponent<CharController>();
    }
    if (!effectManager) effectManager = rt::findComponent<EffectManager>(sc, "GameManager");
    if (!artifactManager) artifactManager = rt::findComponent<ArtifactManager>(sc, "GameManager");
    if (!petManager) petManager = rt::findComponent<PetManager>(sc, "GameManager");
    if (!equipmentManager) equipmentManager = rt::findComponent<EquipmentManager>(sc, "GameManager");
}

// Ignores the damage; a subclass that strikes with it overrides this and calls StoreDamage first,
// as RapidFlame does.
void SkillBase::SetAttack(const rt::BigInt& /*dam*/) { StartAttackRoutine(); }

rt::Routine SkillBase::AttackRoutine() { co_await rt::NextFrame{}; }

void SkillBase::StartAttackRoutine() { startRoutine("AttackRoutine", AttackRoutine()); }

// The three bonuses are added, not multiplied: 0.2, 0.1 and 0.3 give 1.6. A missing manager counts
// 0.
double SkillBase::ElementDamageFactor(ElementBonus element) {
    double a = 0.0, p = 0.0, e = 0.0;
    const ArtifactManager* art = artifactManager.get();
    const PetManager* pet = petManager.get();
    const EquipmentManager* eq = equipmentManager.get();
    switch (element) {
        case ElementBonus::Fire:
            if (art) a = art->amountFireSpDamagePlusPer;
            if (pet) p = pet->GetFireSpDamagePlusPer();
            if (eq) e = eq->GetFireSpDamagePlusPer();
            break;
        case ElementBonus::Ice:
            if (art) a = art->amountIceSpDamagePlusPer;
            if (pet) p = pet->GetIceSpDamagePlusPer();
            if (eq) e = eq->GetIceSpDamagePlusPer();
            break;
        case ElementBonus::Lightning:
            if (art) a = art->amountLightningSpDamagePlusPer;
            if (pet) p = pet->GetLightningSpDamagePlusPer();
            if (eq) e = eq->GetLightningSpDamagePlusPer();
            break;
        // The soul bonus goes by "Normal" in the artifact and equipment managers and by "Soul" in
        // the pet manager.
        case ElementBonus::Soul:
            if (art) a = art->amountNormalSpDamagePlusPer;
            if (pet) p = pet->GetSoulSpDamagePlusPer();
            if (eq) e = eq->GetNormalSpDamagePlusPer();
            break;
    }
    return 1.0 + a + p + e;
}

// Ordinary values go through double, so 1000 x 1.6 gives 1600; beyond 2^53 the low digits are
// rounded. The big-integer path serves products that leave the double range.
rt::BigInt SkillBase::ScaleDamage(const rt::BigInt& dam, double factor) {
    const double product = dam.toDouble() * factor;
    if (std::isfinite(product)) return rt::BigInt::fromDouble(product);
    // An infinite or NaN factor has no mantissa to work with, so the damage comes back unscaled.
    if (!std::isfinite(factor)) return dam;
    // Beyond the double range: the factor is exactly mantissa x 2^exponent with a 53-bit integer
    // mantissa, so the product is made on the big integer without rounding the factor, and its
    // fraction is dropped like the double path drops it.
    int exponent = 0;
    // For a factor of 1.5, frexp gives 0.75 and exponent 1. The mantissa becomes 0.75 x 2^53 and
    // the exponent -52, so the damage is multiplied by the mantissa and divided by 2^52.
    const double fraction = std::frexp(factor, &exponent);
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    // Multiplying before dividing leaves the fraction to be dropped once, at the end.
    const rt::BigInt scaled = dam * rt::BigInt(mantissa);
    if (exponent >= 0) return scaled * PowerOfTwo(exponent);
    return scaled / PowerOfTwo(-exponent);
}

// The bonuses are read here, so a later change to them counts from the next call.
void SkillBase::StoreDamage(const rt::BigInt& dam, ElementBonus element) {
    damage = ScaleDamage(dam, ElementDamageFactor(element));
}

// Stays empty when the model is not there yet, so a later call tries again.
void SkillBase::SetCenterTf() {
    if (centerTf) return;
    const CharController* c = charController.get();
    if (const rt::GameObject* model = c ? c->modelTf.get() : nullptr)
        centerTf = rt::Ref<rt::GameObject>(model->find("Weapon/CenterW"));
}

// Facing is the sign of the player's x scale; without a player it counts as right.
float SkillBase::PlayerFacing() {
    const rt::GameObject* p = pTf.get();
    return (p && p->transform().localScale().x < 0.0f) ? -1.0f : 1.0f;
}

float SkillBase::WeaponWorldRotation() {
    const rt::GameObject* w = PlayerWeapon();
    return w ? w->transform().rotation() : 0.0f;
}

float SkillBase::WeaponLocalRotation() {
    const rt::GameObject* w = PlayerWeapon();
    return w ? w->transform().localRotation() : 0.0f;
}

// Facing left adds half a turn: a weapon at 30 degrees gives 210, the same direction
// AimedDirection returns without turning the object.
void SkillBase::SetAimedRotation() {
    transform().setRotation(WeaponWorldRotation() + (PlayerFacing() < 0.0f ? 180.0f : 0.0f));
    UpdateDirecVec();
}

// Adds the half turn on the other side, so the result is the exact opposite of SetAimedRotation.
void SkillBase::SetReversedRotation() {
    transform().setRotation(WeaponWorldRotation() + (PlayerFacing() > 0.0f ? 180.0f : 0.0f));
    UpdateDirecVec();
}

// Copies the local angle, yet direcVec comes from the resulting world rotation, so this object's
// parents count too.
void SkillBase::SetCopiedRotation() {
    transform().setLocalRotation(WeaponLocalRotation());
    UpdateDirecVec();
}

// Must follow a change of rotation; turning the transform directly leaves direcVec as it was.
void SkillBase::UpdateDirecVec() { direcVec = UnitOfAngle(transform().rotation()); }

rt::Vec2 SkillBase::UnitOfAngle(float degrees) {
    const float z = degrees * rt::kPi / 180.0f;
    const rt::Vec2 v{std::cos(z), std::sin(z)};
    const float len = v.length();
    return len > 0.00001f ? v * (1.0f / len) : rt::Vec2{};
}

rt::Vec2 SkillBase::AimedDirection() {
    const rt::Vec2 v = UnitOfAngle(WeaponWorldRotation());
    return PlayerFacing() < 0.0f ? v * -1.0f : v;
}

rt::Vec2 SkillBase::PlayerPosition() {
    const rt::GameObject* p = pTf.get();
    return p ? p->transform().position() : rt::Vec2{};
}

// Uses the current direcVec, so the rotation has to be set first. Without a player the object
// stays where it is.
void SkillBase::PlaceAlongDirection(float offset) {
    const rt::GameObject* p = pTf.get();
    if (!p) return;
    transform().setPosition(p->transform().position() + direcVec * offset);
    transform().setZ(p->transform().z());
}

void SkillBase::MirrorVertical() {
    rt::Vec2 s = transform().localScale();
    // Flips only when the sign disagrees with the facing, so repeated calls do not flip it back.
    if ((PlayerFacing() > 0.0f) != (s.y > 0.0f)) {
        s.y = -s.y;
        transform().setLocalScale(s);
    }
}

void SkillBase::MirrorHorizontal() {
    rt::Vec2 s = transform().localScale();
    if ((PlayerFacing() > 0.0f) != (s.x > 0.0f)) {
        s.x = -s.x;
        transform().setLocalScale(s);
    }
}

// The order matters: the weapon turns first, the rotation is read from it, the position follows
// the new direcVec, and the mirroring comes last.
void SkillBase::AimAhead(const rt::BigInt& dam, ElementBonus element, float offset) {
    if (CharController* c = charController.get()) c->SetCharacterWeaponRotation();
    StoreDamage(dam, element);
    SetAimedRotation();
    PlaceAlongDirection(offset);
    MirrorVertical();
}

bool SkillBase::AlreadyStruck(const rt::Collider2D& other) const {
    return std::find(attackedColList.begin(), attackedColList.end(), &other) != attackedColList.end();
}

// The search starts at the parent, so a MonsterInfo on the collider's own object is not found.
MonsterInfo* SkillBase::MonsterOf(const rt::Collider2D& other) {
    rt::GameObject* parent = other.gameObject().parent();
    return parent ? parent->getComponentInParent<MonsterInfo>() : nullptr;
}

MonsterInfo* SkillBase::StrikableMonster(const rt::Collider2D& other) const {
    if (!other.compareTag(MonsterInfo::kHitBoxTag) || AlreadyStruck(other)) return nullptr;
    MonsterInfo* monster = MonsterOf(other);
    return (monster && monster->IsAlive()) ? monster : nullptr;
}

bool SkillBase::HalfChance() { return rt::Random::range(-1, 1) < 0; }

void SkillBase::ShowHitEffect(const rt::Collider2D& other, bool alwaysEffect) {
    // With alwaysEffect set, no random number is drawn.
    if (!alwaysEffect && !HalfChance()) return;
    if (EffectManager* fx = effectManager.get()) {
        const rt::Vec2 p = other.position();
        fx->UseHitEffect(p.x, p.y, other.transform().z(), sn);
    }
}

// Does no checks of its own: the caller picks the monster, usually through StrikableMonster, and
// `damage` must already be stored. Recording the collider is what makes AlreadyStruck refuse it
// afterwards.
void SkillBase::Strike(MonsterInfo& monster, const rt::Collider2D& other, rt::Vec2 push, bool frozen,
                       PlayerDamageElement element, bool alwaysEffect) {
    ShowHitEffect(other, alwaysEffect);
    monster.TakenDamage(damage, push, true, frozen, nullptr, element);
    attackedColList.emplace_back(&other);
}

rt::Vec2 SkillBase::FromPlayerTo(const rt::Collider2D& other) {
    const rt::GameObject* p = pTf.get();
    // Without a player the direction is measured from the world origin.
    const rt::Vec2 d = other.position() - (p ? p->transform().position() : rt::Vec2{});
    const float len = d.length();
    return len > 0.00001f ? d * (1.0f / len) : rt::Vec2{};
}

void SkillBase::PlayPlayerState(std::string_view state) {
    const CharController* c = charController.get();
    if (rt::Animator* anim = c ? c->m_Anim.get() : nullptr) anim->play(state);
}

void SkillBase::ShakeCamera(int preset) {
    if (EnvironmentSet::shake() != 1) return;
    // Looked up at the first shake that the setting allows, then kept while the handle holds.
    if (!followCamera) followCamera = rt::findComponent<rt::FollowCamera>(scene(), "Main Camera", true);
    if (rt::FollowCamera* cam = followCamera.get()) cam->shake(preset);
}

void SkillBase::End() {
    // Emptied before switching off, so the next use can strike the same hit boxes again.
    attackedColList.clear();
    gameObject().setActive(false);
}

}  // namespace game
