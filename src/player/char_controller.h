// The player's body in the rooms: movement, pushes, forced moves, the skill gate, the move
// speed, the worn character model, the combo attack with its hit boxes, and the dash with its
// charges. One component on the host object "Player", beside PlayerInfo.
//
// Every frame it reads the movement input, turns it into the body's velocity, faces the body
// left or right and turns the weapon (and the aim arrow) toward the input. Who holds the body
// at a moment is told by five flags: attacking, pushed, in a skill, frozen, dashing; while any
// of them is set the routine that set it owns the velocity and the per-frame code only turns the
// aim arrow. Timed routines ("AttackRoutine", "PushRoutine", "SkillDelayRoutine",
// "DashRoutine", "DashDelay") are started and stopped by name and wait in game time or physics
// steps, so they stand still while the game is paused.
//
// The model faces left when the player's horizontal scale is +1 and right when it is -1. The
// weapon's blade points along the negative x axis of "Weapon" (the model's left), so the world
// direction of the weapon is that axis mirrored by the player's facing.
//
// Skill delays: overlapping SkillDelay calls hold the skill gate until the longest of them has
// run out (a shorter delay that ends first leaves the gate closed).
//
// Pick-up key (GetItemFunc): the nearest dropped item of the pick-up radar goes into the bag, a
// treasure chest opens the chest panel, equipment of a rarity marked for automatic sale is sold
// at once. With a full bag an item that the existing stacks cannot take whole stays on the
// floor and replays its landing; an item the bag refuses after it was lifted is put back on the
// ground at the player's feet, without the pick-up notice and sound.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/big_int.h"

namespace rt {
class Animator;
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class TrailRenderer;
class SpriteRenderer;
}  // namespace rt

namespace game {

class ArtifactManager;
class CharControlUI;
class CharSkillManager;
class DurationSystem;
class EffectManager;
class EquipmentManager;
class FloatingJoyStick;
class InAppPurchaseManager;
class InventoryManager;
class ItemRadar;
class AutoSellRatingUI;
class TreasureChestUI;
class LightningDanceAttack;
class ManaOrbCharSkill;
class MoveInputReader;
class PetManager;
class PlayerAttack;
class PlayerInfo;
class SoundEffectManager;

class CharController : public rt::Component {
public:
    // Shared waits (game time).
    static constexpr float wait002 = 0.02f;
    static constexpr float wait005 = 0.05f;
    static constexpr float wait010 = 0.1f;

    static constexpr float baseDashTargetSec = 3.0f;
    static constexpr int baseDashAccumMax = 1;
    static constexpr float minDashTargetSec = 1.0f;

    // Protected store keys.
    static constexpr const char* NowEquipedModelKey = "NowEquipedModel";
    static constexpr const char* GeomsungOnKey = "GeomsungOn";
    static constexpr const char* HaveGeomsungKnightKey = "HaveGeomsungKnight";
    static constexpr const char* UseSkillNumberKey = "UseSkillNumber";

    static constexpr const char* kModelPrefix = "Prefabs/CharacterModel/";
    static constexpr const char* kManaOrbTemplate = "Prefabs/CharSkill/ManaOrb";

    // The model name of a model number ("NormalModel" outside 1..11).
    static std::string_view ModelName(int modelNum);

    // --- Lifecycle ---
    void awake() override;
    void start() override;
    void update() override;

    // --- Facing, model, aim ---
    void Flip(bool bLeft);
    void SetModelNum();
    void ResetModel();
    int GetModelNum() const { return nowModelNum; }
    bool IsGeomsungBaseActive() const;
    void RefreshSoulSwordSystem();
    void ResetViewArrowDirection();
    void SetManaOrb();
    void ResetManaOrb();

    // --- Pushes, skills, forced moves ---
    void PushPlayer(rt::Vec2 direc, bool powerPush);
    void SetSkill(int wNum);
    void SetCharacterWeaponRotationZero();
    void SetCharacterWeaponRotation();
    void AddForceMoveCharacter(float movePower);
    void ForcePlayerMovePush(float mul);
    void ForceSKillDelayOn(bool on);
    void SkillDelay(float time);
    bool PossibleUseSkill() const { return !skillIng && !frozenIng && !dashIng; }

    // --- Move speed, state ---
    void SetMoveSpeedMul();
    float GetMoveSpeedMul() const { return moveMul; }
    std::string GetMoveSpeedMulString() const;
    void SetVelocityZero();
    void ResetCharControls();
    bool GetFrozenIng() const { return frozenIng; }
    void SetFrozenIng(bool on);
    int GetNowWeaponSelect() const { return nowWeaponSkillNum; }

    // --- Combo attack ---
    void AttackFunc();
    void SetNextAttack();
    bool IsLastAttack() const { return attackStep / 2 + 1 >= attackStepMax; }
    void ForceSetAttackBox(bool on);
    void ForceSetDanceAttackBox(bool on, const rt::BigInt& dam = rt::BigInt());
    void SetMaxAttackStep();
    int GetMaxAttackStep() const { return attackStepMax; }
    void SetSpeedAttackEquipment();
    std::string GetAttackSpeedString() const;

    // --- Dash ---
    int GetDashAccumMax() const { return dashAccumMax; }
    void SetDashTargetSec();
    void SetDashMaxCount();
    void SetDashInit();
    void UseDashFunc();
    // Writes the dash's state onto the HUD's dash button as it stands: the recharge's seconds
    // and gauge while a charge is missing (empty text and gauge once all are ready) and, for more
    // than one charge, the charges ready. Called when the HUD takes the button of another layout.
    void ShowDashState();

    // --- Pick-up ---
    // Takes the nearest item of the pick-up radar (see the header comment).
    void GetItemFunc();

    // The world direction the weapon points to (a unit vector).
    rt::Vec2 WeaponDirection() const;

    // ------------------------------------------------------------------------------------------
    // Data. Other subsystems read and write these fields by name.

    // References cached when created.
    rt::Ref<CharControlUI> charControlUI;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<ItemRadar> itemRadar;
    rt::Ref<InventoryManager> inventoryManager;
    rt::Ref<TreasureChestUI> treasureChestUI;
    rt::Ref<AutoSellRatingUI> autoSellRatingUI;
    rt::Ref<CharSkillManager> charSkillManager;
    rt::Ref<EquipmentManager> equipmentManager;
    rt::Ref<DurationSystem> durationSystem;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Ref<InAppPurchaseManager> inAppPurchaseManager;
    rt::Ref<ArtifactManager> artifactManager;
    rt::Ref<EffectManager> effectManager;
    rt::Ref<PetManager> petManager;

    rt::Vec2 moveVec{};
    rt::Ref<rt::Rigidbody2D> m_rigidbody;
    rt::Ref<rt::CircleCollider2D> circleCol;
    float moveSpeed = 0.0f;
    // Template values: base walking speed and base strength of attack steps and forced moves.
    float mulMoveSpeed = 8.0f;
    float mulAttackPush = 20.0f;
    float attackDashSpeed = 80.0f;

    rt::Ref<rt::GameObject> modelTf;
    rt::Ref<rt::Animator> m_Anim;
    rt::Ref<rt::GameObject> thisTf;
    rt::Ref<rt::GameObject> weaponTf;
    rt::Ref<rt::GameObject> weaponCenterTf;
    rt::Ref<rt::GameObject> arrowTf;
    rt::Ref<rt::Collider2D> weaponCol;
    rt::Ref<PlayerAttack> playerAttack;
    rt::Ref<rt::Collider2D> danceCol;
    rt::Ref<LightningDanceAttack> danceAttack;
    bool skillIng = false;
    bool dashIng = false;
    rt::Ref<rt::TrailRenderer> trail;
    rt::Ref<rt::GameObject> dashObj;
    rt::Ref<rt::GameObject> manaOrbObj;
    rt::Ref<ManaOrbCharSkill> manaOrbCharSkill;
    bool manaOrbOn = false;
    int nowModelNum = 0;
    rt::Ref<FloatingJoyStick> floatingJoyStick;
    rt::Ref<MoveInputReader> input;
    float moveMul = 1.0f;
    float angle = 0.0f;
    float arrowAngle = 0.0f;

    // Combo.
    bool attackIng = false;
    int attackStepMax = 4;
    int attackStep = 0;
    bool nextAttackSave = false;
    rt::Vec2 attackDirec{};

    bool pushIng = false;
    rt::Vec2 pushDirec{};
    int saveAttackStep = 0;
    int nowWeaponSkillNum = 0;
    float delayTime = 0.0f;
    float speedAttackMul = 0.0f;
    bool frozenIng = false;

    // Dash.
    int dashHaveNum = 0;
    int dashAccumMax = baseDashAccumMax;
    float dashTargetSec = baseDashTargetSec;
    float dashCount = 0.0f;
    float dashDistance = 1.0f;
    rt::Vec2 dashDirec{};
    bool dashDelayOn = false;

    // Game time until which overlapping skill delays hold the skill gate.
    double skillDelayEndTime = 0.0;

private:
    rt::Routine AttackRoutine();
    rt::Routine PushRoutine();
    rt::Routine SkillDelayRoutine(float time);
    rt::Routine DashRoutine();
    rt::Routine DashDelay();

    // The state shown while walking or standing (only switched when it changes).
    void PlayState(std::string_view state);
    void TurnArrow();
    void TurnWeapon(float degrees);
    void SetVelocity(rt::Vec2 v);
    rt::Vec2 Velocity() const;
    void ApplyForce(rt::Vec2 force);
    float FacingScale() const;
    void SetFacingScale(float sx);
    void CancelAttack(bool keepParity);
    void SetWeaponBox(bool on);
    void ShowMainWeaponAgain();
    void CountSkillUse();
    void ShowDashTimer();
    void ShowDashCharges();
    int SkillLv(int skill) const;
    bool IsDead() const;
    // The references the pick-up key uses, looked up again when missing (the managers may be
    // attached after the player).
    ItemRadar* Radar();
    template <class T>
    T* OnGameManager(rt::Ref<T>& ref);

    rt::Ref<rt::SpriteRenderer> weaponSlash;
};

}  // namespace game
