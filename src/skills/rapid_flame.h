// Rapid flame: a flame dash that does not push the player but moves it at once. After a wind-up
// of 0.1 s the player's body is cast along the aim (5 units at most), stopped 0.4 short of the
// first wall and set at the end point; the path burns: every monster hit box within 1.6 of a
// point of the path (start, every 1.2 units, the end) is struck once, unless a wall stands
// between that point and the box. A flame ribbon along the path fades out over 0.18 s, particles
// trail along it and a burst shows at each struck point. The window opens at the cast for 0.5 s.
//
// RapidFlamePhysics holds the wall queries; RapidFlameVfxLifetime returns a pooled visual to its
// pool once its particles have died.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "common/game_layers.h"
#include "platform/physics/physics_types.h"
#include "skills/skill_base.h"

namespace rt {
class AudioSource;
class Collider2D;
class LineRenderer;
class ParticleSystem2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt

namespace game {

class RapidFlamePhysics {
public:
    // Layers the wall filter never counts: 7, the monsters' (kMonsterLayer, 8) and the
    // player's (kPlayerLayer, 9), so the flame stops at walls only.
    static constexpr int kSkippedLayers[3] = {7, kMonsterLayer, kPlayerLayer};
    static constexpr const char* kMonsterTag = "Monster";

    // A monster's own body (its object tagged "Monster", on the monster layer or under a
    // MonsterInfo): the monsters keep their bodies on the default layer, so the cast passes
    // them by this test as the layer filter would.
    static bool IsMonsterBody(const rt::Collider2D& collider);

    // The layers the body's own layer collides with, minus its own and layers 7 to 9, triggers
    // ignored.
    static rt::QueryFilter WallFilter(const rt::Rigidbody2D& body);
    // How far the body can be cast along `direction` (up to `distance`) before the first wall
    // (monster bodies pass), minus `skin`, never below 0. `hits` is emptied and receives the cast's results.
    static float GetWallLimitedDistance(rt::Rigidbody2D& body, rt::Vec2 direction, float distance, float skin,
                                        std::vector<rt::RaycastHit2D>& hits);
    // Whether a wall stands on the line between the points (false for points nearer than 0.01).
    static bool HasWallBetween(const rt::Rigidbody2D& body, rt::Vec2 from, rt::Vec2 to,
                               std::vector<rt::RaycastHit2D>& hits);
};

class RapidFlameVfxLifetime : public rt::Component {
public:
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

    std::vector<rt::Ref<rt::ParticleSystem2D>> particles;
    std::int64_t startedFrame = -1;
};

class RapidFlame : public SkillBase {
public:
    static constexpr float WindupSeconds = 0.1f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onDisable() override;
    void onDestroy() override;

    // Tuning.
    float teleportDistance = 5.0f;
    float wallSkin = 0.4f;
    float lineWidth = 0.7f;
    float ribbonFadeTime = 0.18f;
    float dashStepDistance = 1.2f;
    float burstRadius = 1.6f;
    float burstScale = 1.5f;

    rt::Ref<rt::ParticleSystem2D> lineEmitter;
    rt::Ref<rt::ParticleSystem2D> sparkEmitter;
    rt::Ref<rt::ParticleSystem2D> emberEmitter;
    rt::Ref<rt::LineRenderer> line;
    rt::Ref<rt::SpriteRenderer> ribbonSprite;
    rt::Ref<rt::AudioSource> sound;
    std::string burstPrefab;  // "Prefabs/Skill/DashFireHit" unless the template sets one
    std::string castPrefab;   // the wind-up visual

    std::vector<rt::Vec2> pathPoints;
    std::vector<rt::RaycastHit2D> castHits;
    std::vector<rt::RaycastHit2D> visibilityHits;
    std::vector<rt::Collider2D*> overlapHits;
    struct PooledVisual {
        rt::Ref<rt::GameObject> obj;
        rt::Vec2 baseScale{1.0f, 1.0f};  // the template's own scale
    };
    std::map<std::string, std::vector<PooledVisual>> visualPools;

    // The distance of the last move (for the look and the tests).
    float lastDistance = 0.0f;

    void BuildPathPoints(rt::Vec2 start, rt::Vec2 end, float dist);
    void DamageAt(rt::Vec2 point);
    void SetRibbon(rt::Vec2 start, rt::Vec2 end);
    void SetLineAlpha(float a);
    void EmitFlameTrail(rt::Vec2 from, rt::Vec2 to);
    rt::GameObject* SpawnVisual(const std::string& prefab, rt::Vec2 position, float scale, float rotation);

protected:
    rt::Routine AttackRoutine() override;

private:
    rt::Routine DivineTime();
    void EnsureLineRenderer();
    void HideLine();
    void StopEmitters(bool clear);
    bool AnyEmitterAlive() const;
};

}  // namespace game
