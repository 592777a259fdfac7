// The bleeding aura: a pooled particle effect over a bleeding monster, glowing more strongly
// with more bleed stacks, with a damage puff at each bleed tick.
//
// The monster's bleed handling drives it: Get(monster, monTall) when a stack is added and it
// holds no aura of its own (Owner is not its transform), SetIntensity(active stacks), Puff() and
// SetIntensity at each tick, End() when the bleeding is over or the monster dies.
//
// Auras live in a pool of their own under "BleedingAuraPool", made from the template
// "Prefabs/BleedingAura": its ambient particle systems (everything not under the child
// "DamageEffect") draw on "Skill" at order -10, the puff under "DamageEffect" at -9. The ambient
// emission is scaled by 0.6 + 0.25 x stacks. Only the 20 auras nearest to the player puff
// (PUFF_CAP; auras at the same distance do not count against each other); the others keep their
// glow. After every frame's updates a bound aura stands yOffset (0.4 x the monster's height)
// above its monster, and ends itself when the monster dies, goes or is switched off. An ended
// aura stops emitting, stays where it is and returns to the pool 0.4 s of real time after its last
// puff (at once without one). Each owner carries a BleedingAuraOwnerLifecycle that returns its
// auras to the pool at once when the owner's object is switched off (a monster back to its pool)
// or destroyed; an aura meanwhile bound to another monster is left alone. The pool holds
// references that go empty when a reload destroys the auras, and "Player" is looked up again
// when its reference has gone.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class ParticleSystem2D;
class Transform;
}  // namespace rt

namespace game {

class MonsterInfo;
class BleedingAura;

class BleedingAuraOwnerLifecycle : public rt::Component {
public:
    void Register(BleedingAura* aura);
    void Unregister(BleedingAura* aura);
    void ReleaseAll();
    void onDisable() override { ReleaseAll(); }
    void onDestroy() override { ReleaseAll(); }

    std::vector<rt::Ref<BleedingAura>> auras;
};

class BleedingAura : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/BleedingAura";
    static constexpr const char* kContainerName = "BleedingAuraPool";
    static constexpr int PUFF_CAP = 20;
    static constexpr float kReturnDelay = 0.4f;

    // An aura bound to the monster; none for a missing or inactive monster.
    static BleedingAura* Get(MonsterInfo* ownerInfo, float size);
    // The ambient emission for a number of active stacks: 0.6 + 0.25 x stacks.
    void SetIntensity(int stacks);
    static float IntensityFor(int stacks) { return 0.6f + 0.25f * static_cast<float>(stacks); }
    // Plays the damage puff unless ending, without a puff system, or beyond the nearest-cap.
    void Puff();
    // Stops emitting and returns to the pool after the last puff's particles (see above).
    void End();
    rt::Transform* Owner() const;
    rt::Transform* owner() const { return Owner(); }
    // Releases the aura only while it is bound to that owner's lifecycle component.
    void ReleaseFromOwner(const BleedingAuraOwnerLifecycle* expectedOwner);
    void ReleaseNow();

    bool IsEnding() const { return ending; }
    float EmissionRateMultiplier() const { return rateMultiplier; }
    int PuffCount() const { return puffCount; }
    float LastPuffTime() const { return lastPuffTime; }
    // Whether this aura may puff now (the nearest-cap test).
    bool PassesPuffCap();

    void lateUpdate() override;
    void onDisable() override { ClearPoolState(); }

    static const std::vector<rt::Ref<BleedingAura>>& Pool() { return pool; }

    std::vector<rt::ParticleSystem2D*> allSystems;
    std::vector<rt::ParticleSystem2D*> auraSystems;
    rt::ParticleSystem2D* damagePS = nullptr;
    rt::Ref<BleedingAuraOwnerLifecycle> ownerLifecycle;
    float yOffset = 0.0f;

private:
    void CollectReferences();
    void Begin(MonsterInfo& ownerInfo, float size);
    void ClearPoolState();
    void FollowOwner();
    rt::Routine ReturnRoutine(float delay);

    rt::Ref<MonsterInfo> ownerInfo;
    rt::Ref<rt::GameObject> ownerObj;
    bool collected_ = false;
    bool ending = true;
    float lastPuffTime = -10.0f;
    float rateMultiplier = 1.0f;
    int puffCount = 0;

    static inline std::vector<rt::Ref<BleedingAura>> pool;
    static inline rt::Ref<rt::GameObject> container;
    static inline rt::Ref<rt::GameObject> player;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("BleedingAura", rt::StaticSpan::Scene, pool, container, player);
};

}  // namespace game
