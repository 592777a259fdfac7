// What the character-skill objects and the equipment procs share: their damage from the player's
// best skill power, the monster a hit box belongs to, the push toward a hit box, the camera shake,
// and one timed blast (BurstStrike) that the explosions, the red counter-attack and the mana wave
// play.
//
// ProcRefs holds handles to the player and the managers, found again on the scene whenever a
// handle is empty, so nothing outlives a scene reload.
#pragma once

#include "common/player_damage_element.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"
#include "skills/skill_base.h"

namespace rt {
class Collider2D;
class GameObject;
class Scene;
}  // namespace rt

namespace game {

class ArtifactManager;
class EquipmentManager;
class MonsterInfo;
class PetManager;
class PlayerInfo;

// The bonuses that make an object's element factor.
enum class ProcBonus {
    None,             // no bonus: the factor is 1
    SoulNoEquipment,  // the artifact and pet soul bonuses only (the support orb's missiles)
    Soul,             // artifact, pet and equipment soul bonuses
    Lightning,
    Fire,
};

struct ProcRefs {
    rt::Ref<rt::GameObject> player;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<ArtifactManager> artifactManager;
    rt::Ref<PetManager> petManager;
    rt::Ref<EquipmentManager> equipmentManager;

    // Looks the empty handles up again.
    void Find(const rt::Scene& scene);
    // 1 + the bonuses of `bonus` (missing managers count 0).
    double ElementFactor(ProcBonus bonus) const;
    // The player's best skill power x factor x ElementFactor(bonus), the fraction dropped; 0
    // without a player.
    rt::BigInt Damage(double factor, ProcBonus bonus) const;
};

// The monster of a hit box (tag "MonsterHitBox"; the MonsterInfo on it or above it); none for
// another collider.
MonsterInfo* MonsterOfHitBox(rt::Collider2D& col);
// The same, only when the monster lives.
MonsterInfo* LiveMonsterOfHitBox(rt::Collider2D& col);
// `power` x the unit vector from `from` to `to` in the plane; zero when they meet.
rt::Vec2 PushAlong(rt::Vec2 from, rt::Vec2 to, float power);
// Shakes the follow camera ("Main Camera") with `preset` when the shake setting is on.
void ShakeCamera(const rt::Scene& scene, int preset);

// One blast: the routine sets `routineOn` and disables the collider; kOpenAt later the camera
// shakes (preset 0) and the collider comes on; kOpenFor later it goes off; kEndAfter later the
// flag clears and the object switches itself off. While the collider is on, every hit box that
// enters it is one strike (no struck list). Switched off early, the blast stops, its collider
// goes off and its damage is 0, so it strikes nothing more.
class BurstStrike : public rt::Component {
public:
    static constexpr float kOpenAt = 0.05f;
    static constexpr float kOpenFor = 0.2f;
    static constexpr float kEndAfter = 0.7f;
    static constexpr int kShakePreset = 0;

    void awake() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Collider2D* mycol = nullptr;
    rt::BigInt damage;
    bool routineOn = false;

protected:
    // Starts (or restarts) the blast.
    void StartBurst();
    // Makes the blast's damage from its numbers (Factor, Bonus), then starts it.
    void StartBurstWithItsDamage();
    // The blast's numbers.
    virtual double Factor() const = 0;
    virtual ProcBonus Bonus() const = 0;
    virtual PlayerDamageElement Element() const { return PlayerDamageElement::Normal; }
    virtual float PushPower() const = 0;
    // The push is measured from the player rather than from the blast's centre.
    virtual bool PushFromPlayer() const { return false; }
    // The damage is made at each contact (else the stored one, which must be above 0).
    virtual bool DamageAtContact() const { return false; }

    ProcRefs refs;

private:
    rt::Routine BurstRoutine();
};

}  // namespace game
