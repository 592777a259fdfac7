// The ice spear (IceSpear, an Ice skill): a thrust of long reach. A straight band of ice grows
// from the sword along the aim, cut short by the first wall ("World" collider) 0.04 short of it,
// and strikes and freezes every monster inside it, once in the thrust (0.22 s to about 0.44 s
// after the cast, growing to full length in 0.1 s, push 1500) and once in the second strike
// (about 0.48 to 0.60 s, push 2000), then fades until about 0.84 s. Every hit comes from a box
// query along the band each frame, so the copy's own colliders stay off; a monster takes at most
// one hit a phase however many hit boxes it has. Invulnerable from the cast until the thrust ends.
// The band's look is IceThrustVisual, which emits particles along the current reach.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/physics_types.h"
#include "skills/skill_base.h"

namespace rt {
class AudioSource;
class Collider2D;
class GameObject;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class MonsterInfo;

class IceThrustVisual : public rt::Component {
public:
    static constexpr rt::Color kIce{0.5f, 0.85f, 1.0f, 1.0f};
    static constexpr float kEmissionInterval = 0.055f;

    // The particle effects of the children "Frost", "Mist", "Crystal", "Edge" and "Glint" of
    // `effects` (which is switched on), then Clear().
    void Initialize(rt::GameObject& effects);
    // Stops and empties every effect; the next Draw emits at once and may burst again.
    void Clear();
    // Clear(), all five play, and a puff of frost at the sword.
    void Begin();
    // The band of `length` along the visual's right vector (nothing below 0.05 long or 0.05 opaque):
    // at most every 0.055 s of game time while more than half opaque, edge, frost and mist
    // particles every 0.38 units, crystals every 0.65, a glint at the tip; with `fracture`, one
    // burst of 30 crystals a cast.
    void Draw(float length, float width, float opacity, bool fracture);
    // Stops emitting; living particles stay.
    void StopEmission();
    bool HasLivingParticles() const;

    rt::Ref<rt::ParticleSystem2D> frost, mist, crystal, edge, glint;
    std::array<rt::Ref<rt::ParticleSystem2D>, 5> systems{};
    float nextEmission = 0.0f;
    bool fractured = false;
};

class SkillIceSpear : public SkillBase {
public:
    static constexpr float kThrustPush = 1500.0f;
    static constexpr float kSecondPush = 2000.0f;
    static constexpr float kWallSkin = 0.04f;
    static constexpr float kSwordOffset = 0.25f;
    static constexpr float kMinReach = 0.05f;

    void awake() override;
    void onDisable() override;
    void SetAttack(const rt::BigInt& dam) override;

    float Reach() const { return reach; }
    void SetReach(float r) { reach = r; }
    float Width() const { return width; }
    void SetWidth(float w) { width = w; }
    float VisibleReach() const { return visibleReach_; }
    int HitPhase() const { return hitPhase_; }

    // Closes the invulnerable window when this copy holds it open.
    void ReleaseDivine();
    // The copy moves to the sword: the player's position + 0.25 along the aim.
    void FollowSword();
    // The band's length before the first wall along the aim (at most Reach()).
    float GetUnblockedReach();
    // Strikes the monsters in the band of VisibleReach() that this phase has not struck yet.
    void HitLine();

    float reach = 7.8f;
    float width = 0.65f;
    std::vector<rt::Ref<MonsterInfo>> struck;
    std::vector<rt::Collider2D*> overlaps;
    std::vector<rt::RaycastHit2D> wallHits;
    rt::QueryFilter filter{};
    rt::Ref<rt::AudioSource> sound;
    rt::Ref<IceThrustVisual> visual;
    rt::Vec2 direction{};
    bool ownsDivine = false;

protected:
    rt::Routine AttackRoutine() override;

private:
    bool AlreadyStruckMonster(const MonsterInfo& m) const;

    float visibleReach_ = 0.0f;
    int hitPhase_ = 0;
};

}  // namespace game
