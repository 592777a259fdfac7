// The soul swords around the player's model: up to eight swords hover in a chevron at the
// player's body ("SoulSwords" under the model's "Center/Body", made when missing), appear one at
// a time, and one ready sword at a time flies at the nearest monster in the player's radar.
//
// Count: 5 with the Geomsung knight form (CharController::IsGeomsungBaseActive) plus
// EquipmentManager::soulSwordUp, limited to 0..8. Periods, u = soulSwordUp: a sword appears every
// max(0.2, 0.6 - 0.1 u) s (plus its 0.2 s of appearing), a sword fires every max(0.1, 0.2 - 0.02 u)
// s; the first firing pass comes 1 s after the swords were built. Slots fire from the highest in
// use downward. A sword draws back, shoots forward through every monster on its way (each struck
// once a flight, push 2000, damage best skill power x (1.2 + 0.6 min(u, 3)) x the Soul factor),
// fades, and comes back to its slot later. The colour follows the model number (blue, dark, gold,
// red). The eight swords are made once per system and only moved, shown and hidden; disabling the
// system destroys them. While enabled it sets EffectManager::geomsungOn, so a stage end hides the
// swords in flight (AllSwordSetDisableWithParentNull).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Animator;
class AnimatorController;
class Collider2D;
class GameObject;
class ParticleSystem2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt

namespace game {

class ArtifactManager;
class CharController;
class EffectManager;
class EquipmentManager;
class MonsterInfo;
class PetManager;
class PlayerInfo;
class PlayerRadar;

// One soul sword: fired with AttackOn, it strikes each monster on its flight once.
class SoulSwordScript : public rt::Component {
public:
    static constexpr float kPush = 2000.0f;
    static constexpr std::size_t kStruckReserve = 16;

    // The sword's states: "Idle", "Create" (appearing), "Use" (fading in and out) and "Attack".
    static std::shared_ptr<const rt::AnimatorController> AnimatorController();
    // (120 + 60 m) / 100 with m = soulSwordUp limited to 0..3.
    static double DamageMultiplier(int soulSwordUp);

    // Statics found by the first sword made in a scene (a reload empties them).
    static inline rt::Ref<PlayerInfo> pInfo{};
    static inline rt::Ref<ArtifactManager> artifactManager{};
    static inline rt::Ref<PetManager> petManager{};
    static inline rt::Ref<EquipmentManager> equipmentManager{};

    void awake() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    // Fires the sword from `start` along the unit direction `dir`.
    void AttackOn(rt::Vec2 start, rt::Vec2 dir);
    // The damage of one strike now.
    rt::BigInt StrikeDamage() const;

    rt::Ref<rt::Animator> myAni;
    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<rt::Rigidbody2D> myRig;
    rt::Ref<rt::SpriteRenderer> img;
    rt::Ref<rt::ParticleSystem2D> trail;
    rt::Vec2 direc{};
    rt::Vec2 startPos{};
    std::vector<rt::Ref<MonsterInfo>> attackedMonsters;
    bool attackOn = false;

private:
    rt::Routine AttackRoutine();
    rt::Routine AttackEndRoutine();
    void SetSpeed(float speed);
    void StopFlight();
    bool inFlight_ = false;

    static inline const bool staticResets_ = rt::StaticResets::keep(
        "SoulSwordScript", rt::StaticSpan::Scene, pInfo, artifactManager, petManager, equipmentManager);
};

class GeomsungSoulSwordsSystem : public rt::Component {
public:
    static constexpr int soulSwordBaseNum = 5;
    static constexpr int soulSwordMaxCapacity = 8;
    static constexpr int kColourCount = 4;
    static constexpr const char* kIdleLayer = "Character";
    static constexpr const char* kFlightLayer = "Skill";
    static constexpr const char* kParentName = "SoulSwords";
    // Slots 0..6 form a chevron whose point is the parent's origin; slot 7 sits above the point.
    static constexpr rt::Vec2 swordIdlePositions[soulSwordMaxCapacity] = {
        {0.0f, 0.0f},     {-0.25f, -0.15f}, {0.25f, -0.15f}, {-0.5f, -0.3f},
        {0.5f, -0.3f},    {-0.75f, -0.45f}, {0.75f, -0.45f}, {0.0f, 0.2f}};

    // "Prefabs/CharSkill/SoulSword" + Blue, Dark, Gold or Red (colour numbers 0..3).
    static std::string SwordTemplate(int colour);
    static rt::Color SwordColour(int colour);
    // The colour number of a model: 3, 5, 8 dark; 6, 7 gold; 10 red; every other blue.
    static int ColourOfModel(int modelNum);

    int RecalcSwordCount() const;
    float GetCreatePeriod() const;
    float GetFirePeriod() const;
    int GetSwordColorType() const;
    // Recounts the slots in use; swords of the slots above go back to their places, hidden.
    void RefreshSwordCount();
    // Makes the eight swords (hidden) and starts the appearing and firing loops.
    void CreateBasicInfoAndStartRoutine();
    // Hides every active sword in flight (without a parent).
    void AllSwordSetDisableWithParentNull();
    bool SwordsExist() const { return !soulSwords.empty(); }
    bool SwordInFlight(int slot) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    int soulSwordNum = soulSwordBaseNum;
    rt::Ref<EffectManager> effectManager;
    rt::Ref<EquipmentManager> equipmentManager;
    rt::Ref<CharController> charController;
    rt::Ref<rt::GameObject> soulSwordsParent;
    rt::Ref<PlayerRadar> playerRadar;
    std::vector<rt::Ref<rt::GameObject>> soulSwords;
    std::vector<rt::Ref<rt::Animator>> soulSwordAnis;
    std::vector<rt::Ref<SoulSwordScript>> soulSwordScripts;
    std::array<bool, soulSwordMaxCapacity> readyOk{};
    bool firstOnEnable = true;
    // Stage ends that asked for the swords in flight.
    int disableDetachedCount = 0;

private:
    rt::Routine OneFrameLater();
    rt::Routine CreateSwordCheckRoutine();
    rt::Routine CheckAutoAttack();
    void FindParent();
    void StopLoops();
    void DestroySwords();
    // Back under the parent at the slot's place, level.
    void ReturnToSlot(int slot);
    // The first hidden sword of the slots in use; -1 when all are shown.
    int FirstHiddenSlot() const;
    void FireOnce();
};

}  // namespace game
