// The ice waves (IceGeomgi) and the blood waves (BloodGeomgi): four or five waves (children "0"..,
// each an IceGeomgiObj or BloodGeomgiObj) thrown one after another in the player's aim at each
// throw, each placed 0.6 ahead of the player, pushed forward by its own forces while its circle
// hit box grows and moves forward for seven steps of 0.05 s. Each wave strikes a monster once;
// later waves push harder (ice: 600 to 2400, freezing; blood: 540 to 2700). Ice throws at 0.08,
// 0.24, 0.40, 0.56 s, is invulnerable until 0.64 s and free at 2.14 s; blood throws at 0.085 +
// 0.17 i s, is invulnerable until 0.85 s and free at 2.35 s.
#pragma once

#include <array>
#include <vector>

#include "common/player_damage_element.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"
#include "skills/skill_base.h"
#include "skills/skill_companion_parts.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
}  // namespace rt

namespace game {

class GeomgiWaveSkill;

// The numbers that tell the two kinds apart.
struct GeomgiWaveKind {
    int waves = 0;
    int sn = 0;
    float skillDelay = 0.0f;
    const char* swingA = "";
    const char* swingB = "";
    float pitchMin = 1.0f, pitchMax = 1.0f;
    double stepWait = 0.0;
    bool shakeEvenThrows = false;
    float pushTop = 0.0f;  // the last wave's push; wave i pushes (i + 1) / waves of it
    float lunge = 0.0f, lungeStep = 0.0f;
    float firstPush = 0.0f;
    bool shakeFirstPush = false;
    float stepPush = 0.0f;  // step i of a wave pushes stepPush x (1 - i / 6)
    SkillBase::ElementBonus bonus = SkillBase::ElementBonus::Soul;
    PlayerDamageElement element = PlayerDamageElement::None;
    bool freezes = false;

    float WavePush(int i) const { return static_cast<float>(i + 1) / static_cast<float>(waves) * pushTop; }
    float Lunge(int i) const { return lunge + lungeStep * static_cast<float>(i); }
    float StepPush(int i) const { return stepPush - stepPush / 6.0f * static_cast<float>(i); }
};

inline constexpr GeomgiWaveKind kIceGeomgi{4, 35, 1.05f, "Attack", "Attack2", 0.98f, 1.06f, 0.08, false,
                                           2400.0f, 40.0f, 0.0f, 140.0f, true, 90.0f,
                                           SkillBase::ElementBonus::Ice, PlayerDamageElement::None, true};
inline constexpr GeomgiWaveKind kBloodGeomgi{5, 36, 1.2f, "QuickAttack", "QuickAttack2", 0.97f, 1.03f, 0.085, true,
                                             2700.0f, 40.0f, 3.0f, 155.0f, false, 108.0f,
                                             SkillBase::ElementBonus::Soul, PlayerDamageElement::Normal, false};

// One wave: a dynamic body pushed by forces, its circle hit box growing and moving along its own
// upward axis.
class GeomgiWaveObj : public rt::Component {
public:
    static constexpr int kSteps = 7;
    static constexpr float kRadius[kSteps] = {1.2f, 1.3f, 1.35f, 1.4f, 1.4f, 1.35f, 1.35f};
    static constexpr float kOffset[kSteps] = {0.5f, 0.9f, 1.1f, 1.3f, 1.5f, 1.7f, 1.8f};

    void awake() override;
    void SetAttack(const rt::BigInt& dam, rt::Vec2 tempVec, float pPower);
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void SetOwner(GeomgiWaveSkill* owner) { owner_ = rt::Ref<GeomgiWaveSkill>(owner); }

    rt::Ref<rt::CircleCollider2D> myCol;
    rt::Ref<rt::Rigidbody2D> rig;
    companion::StruckList attackedColList;
    int sn = 0;
    rt::Vec2 direcVec{};
    rt::BigInt damage;
    float pushPower = 0.0f;

protected:
    explicit GeomgiWaveObj(const GeomgiWaveKind& kind) : kind_(kind) { sn = kind.sn; }

private:
    rt::Routine AttackRoutine();
    void Push(float force);

    const GeomgiWaveKind& kind_;
    rt::Ref<GeomgiWaveSkill> owner_;
    CastClock clock_;
};

class IceGeomgiObj : public GeomgiWaveObj {
public:
    IceGeomgiObj() : GeomgiWaveObj(kIceGeomgi) {}
};

class BloodGeomgiObj : public GeomgiWaveObj {
public:
    BloodGeomgiObj() : GeomgiWaveObj(kBloodGeomgi) {}
};

class GeomgiWaveSkill : public SkillBase {
public:
    static constexpr int kMaxWaves = 5;
    static constexpr float kThrowAhead = 0.6f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    // The camera shake a wave asks for (preset 0, only with the shake setting on).
    void WaveShake() { ShakeCamera(0); }
    const GeomgiWaveKind& Kind() const { return kind_; }

    std::array<rt::Ref<rt::GameObject>, kMaxWaves> waveObjs{};
    std::array<rt::Ref<GeomgiWaveObj>, kMaxWaves> waveScripts{};
    rt::Ref<rt::AudioSource> sound;

protected:
    explicit GeomgiWaveSkill(const GeomgiWaveKind& kind) : kind_(kind) {}
    rt::Routine AttackRoutine() override;

private:
    const GeomgiWaveKind& kind_;
    CastClock clock_;
};

class SkillIceGeomgi : public GeomgiWaveSkill {
public:
    static constexpr int iceGeomgiNum = 4;
    SkillIceGeomgi() : GeomgiWaveSkill(kIceGeomgi) {}
};

class SkillBloodGeomgi : public GeomgiWaveSkill {
public:
    static constexpr int bloodGeomgiNum = 5;
    SkillBloodGeomgi() : GeomgiWaveSkill(kBloodGeomgi) {}
};

}  // namespace game
