// The lightning dance: the player blinks next to the farthest live monster around the dance's
// centre and strikes it with the dance hit box on the weapon (LightningDanceAttack), up to seven
// times (the smaller dance six). Each round lists the live monster hit boxes in the detection
// area for one physics step, takes the farthest one (the first listed on a tie, never one at
// distance 0), asks the copy's CanMoveChecker for a free spot around it and lands the player's
// pivot there. The dance holds the player in the skill state and keeps the window open until it
// ends: out of monsters, all eight spots blocked, or the strike cap reached. A round whose listed
// monsters all stand at distance 0 counts toward the cap, so a dance always ends.
#pragma once

#include <array>

#include "platform/core/object.h"
#include "skills/skill_base.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class CanMoveChecker;

class LightningDanceSkill : public SkillBase {
public:
    static constexpr float kDanceSmoothing = 0.05f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onDisable() override;

    int MaxStrikes() const { return maxStrikes_; }
    // The object farthest from the dance's centre among the listed hit boxes' parents (its
    // "Pivot" measured; the first listed on a tie), or none when every one stands at distance 0.
    rt::GameObject* ChooseTarget() const;

    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<CanMoveChecker> canMoveChecker;
    rt::Ref<rt::GameObject> pastPosEffect;
    std::array<rt::Ref<rt::GameObject>, 2> targetPosEffect{};
    std::array<rt::Ref<rt::AudioSource>, 2> sound{};
    int targetEffCnt = 0;
    bool attackIng = false;
    // Strikes dealt by the current dance (rounds of monsters at distance 0 included).
    int strikeCount = 0;

protected:
    LightningDanceSkill(int maxStrikes, double lungeWait, bool clearAtEnd)
        : maxStrikes_(maxStrikes), lungeWait_(lungeWait), clearAtEnd_(clearAtEnd) {}

    rt::Routine AttackRoutine() override;

private:
    // The follow camera's smoothing on both axes; Release puts back what it had before the dance.
    void HoldCamera();
    void ReleaseCamera();
    static rt::Vec2 PivotOf(const rt::GameObject& obj);

    const int maxStrikes_;
    const double lungeWait_;
    const bool clearAtEnd_;
    float savedSmoothing_[2] = {0.0f, 0.0f};
    bool cameraHeld_ = false;
};

class SkillLightningDance : public LightningDanceSkill {
public:
    SkillLightningDance() : LightningDanceSkill(7, 0.04, true) {}
};

class SkillLightningDanceJr : public LightningDanceSkill {
public:
    SkillLightningDanceJr() : LightningDanceSkill(6, 0.05, false) {}
};

// Pull-and-slash: the monsters in front of the player are dragged toward a point for 0.4 s with
// growing force (80 + 40 per step, in four colliders that open and close in turn), then one slash
// cuts and flings them away from the player. Free after about 1.23 s.
class SkillPullAndSlash : public SkillBase {
public:
    static constexpr int kPullSteps = 20;
    static constexpr float kSlashPush = 4000.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    // Which pull colliders step k enables ("0".."3").
    static std::array<bool, 4> PullSet(int k);

    rt::Ref<rt::GameObject> pullObj;
    std::array<rt::Ref<rt::Collider2D>, 4> pullCols{};
    rt::Ref<rt::GameObject> slashObj;
    rt::Ref<rt::Collider2D> slashCol;
    rt::Ref<rt::AudioSource> sound;
    bool attackOn = false;
    rt::Vec2 targetPos{};
    int mulCnt = 0;

protected:
    rt::Routine AttackRoutine() override;

private:
    void SetPull(const std::array<bool, 4>& on);
};

}  // namespace game
