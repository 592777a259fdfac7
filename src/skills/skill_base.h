// The base of every weapon-skill object: an object made from the skill's template
// ("Prefabs/Skill/" + name) that SkillManager keeps in a pool per slot. A cast activates a free
// copy and calls SetAttack with the cast's damage; the behaviour aims itself, runs its timed
// routine "AttackRoutine" (game time, so it halts while the game is paused), strikes monster hit
// boxes through its trigger colliders and deactivates itself at the end, which frees the copy.
//
// Shared references (the player, its controller and stats, the managers on "GameManager", the
// weapon point, the follow camera) are filled by whichever skill object is created first and are handles: after a
// scene reload they read empty and the next object to be created finds them again.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/player_damage_element.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class FollowCamera;
class GameObject;
}  // namespace rt

namespace game {

class ArtifactManager;
class CharController;
class EffectManager;
class EquipmentManager;
class MonsterInfo;
class PetManager;
class PlayerInfo;

class SkillBase : public rt::Component {
public:
    // The bonus group whose sums make a skill's element damage factor.
    enum class ElementBonus : int { Fire = 0, Ice = 1, Lightning = 2, Soul = 3 };

    // Shared by every skill object.
    static inline rt::Ref<rt::GameObject> pTf{};  // "Player"
    static inline rt::Ref<PlayerInfo> pInfo{};
    static inline rt::Ref<CharController> charController{};
    static inline rt::Ref<EffectManager> effectManager{};
    static inline rt::Ref<ArtifactManager> artifactManager{};
    static inline rt::Ref<PetManager> petManager{};
    static inline rt::Ref<EquipmentManager> equipmentManager{};
    static inline rt::Ref<rt::GameObject> centerTf{};  // the weapon point "Weapon/CenterW"
    static inline rt::Ref<rt::FollowCamera> followCamera{};  // on "Main Camera", found at the first shake

    // The cast: the default only starts "AttackRoutine". Behaviours aim, store the damage times
    // their element factor (StoreDamage), reset their parts, empty the struck list, then start it.
    virtual void SetAttack(const rt::BigInt& dam);

    // 1 + the artifact, pet and equipment bonuses of the element (missing managers count 0).
    static double ElementDamageFactor(ElementBonus element);
    // dam x factor through double precision, the fraction dropped. A product beyond the double
    // range is made on the big integer with the factor's exact binary value, so it is exact.
    static rt::BigInt ScaleDamage(const rt::BigInt& dam, double factor);

    // Caches the weapon point once (nothing when already set).
    void SetCenterTf();
    void SetTargetingOn(bool on) { targetingOn = on; }

    void awake() override;

    rt::BigInt damage;
    // The hit boxes this cast struck. Handles: a struck box destroyed during the cast reads empty,
    // so a new box made later at the same address is not taken for it. Reserved at awake and
    // only cleared after, so casts do not allocate.
    std::vector<rt::Ref<const rt::Collider2D>> attackedColList;
    int sn = 0;
    bool targetingOn = false;
    rt::Vec2 direcVec{};

protected:
    // Room reserved in the struck list: more hit boxes than one cast meets in practice.
    static constexpr std::size_t kStruckListReserve = 16;

    // Fills the shared references that are still unset (and reserves the struck list). Behaviours that override awake call
    // this (through SkillBase::awake) first, then find their own parts and set sn.
    void FillSharedReferences();

    virtual rt::Routine AttackRoutine();
    void StartAttackRoutine();

    // damage = dam x ElementDamageFactor(element).
    void StoreDamage(const rt::BigInt& dam, ElementBonus element);

    // --- Aim and placement (call after CharController::SetCharacterWeaponRotation) ---
    // The player's horizontal scale sign (+1 or -1; +1 without a player).
    static float PlayerFacing();
    // World rotation of "Weapon" under the player's model (0 without one).
    static float WeaponWorldRotation();
    // Local rotation of that weapon (0 without one).
    static float WeaponLocalRotation();
    // Aimed: the weapon's rotation, + 180 when the player's scale x is negative. Reversed: + 180
    // when it is positive. Sets the object's world rotation, then direcVec from it.
    void SetAimedRotation();
    void SetReversedRotation();
    // Copied: the object's local rotation = the weapon's local rotation; direcVec from the result.
    void SetCopiedRotation();
    // direcVec = (cos z, sin z) of the object's world rotation, normalised (zero when tiny).
    void UpdateDirecVec();
    // The aimed rotation's direction without turning the object: (cos, sin) of the weapon's
    // world rotation, normalised (zero when tiny), negated when the player's scale x is negative.
    static rt::Vec2 AimedDirection();
    // (cos z, sin z) of `degrees`, normalised (zero when tiny).
    static rt::Vec2 UnitOfAngle(float degrees);
    // The player's position (zero without a player).
    static rt::Vec2 PlayerPosition();
    // Places the object at the player's position + offset x direcVec (the player's z).
    void PlaceAlongDirection(float offset);
    // Mirrors the object's vertical (or horizontal) scale so its sign matches the player's facing.
    void MirrorVertical();
    void MirrorHorizontal();
    // The aimed cast's placing: the player's weapon aimed (CharController::SetCharacterWeaponRotation),
    // damage stored with the element's factor, the aimed rotation, the object `offset` along it
    // from the player, and the vertical scale mirrored to the player's facing.
    void AimAhead(const rt::BigInt& dam, ElementBonus element, float offset);

    // --- The hit rule ---
    // The monster whose hit box `other` is (tag "MonsterHitBox", not yet struck, alive), or none.
    MonsterInfo* StrikableMonster(const rt::Collider2D& other) const;
    // The monster on the hit box's parent or above it (alive or not), or none.
    static MonsterInfo* MonsterOf(const rt::Collider2D& other);
    bool AlreadyStruck(const rt::Collider2D& other) const;
    // One strike: hit effect at the hit box (always, or with chance one half: an integer drawn
    // from {-1, 0} is negative), the skill hit with the stored damage, and the hit box joins the
    // struck list.
    void Strike(MonsterInfo& monster, const rt::Collider2D& other, rt::Vec2 push, bool frozen,
                PlayerDamageElement element, bool alwaysEffect);
    void ShowHitEffect(const rt::Collider2D& other, bool alwaysEffect);
    static bool HalfChance();
    // The unit vector from the player to the hit box (zero when they coincide).
    static rt::Vec2 FromPlayerTo(const rt::Collider2D& other);

    // --- Steps of the timelines ---
    static void PlayPlayerState(std::string_view state);
    // The follow camera's shake preset n, only when the shake setting is 1 (the camera is looked
    // up only while the shared handle is empty).
    void ShakeCamera(int preset);
    // The struck list is emptied and the object switched off, which frees the copy.
    void End();

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("SkillBase", rt::StaticSpan::Scene, pTf, pInfo, charController, effectManager,
                               artifactManager, petManager, equipmentManager, centerTf,
                               followCamera);
};

}  // namespace game
