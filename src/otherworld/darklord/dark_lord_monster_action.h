// The dark lord's behaviour, the boss of other world 7. It decides every 0.5 s by the distance to
// its target and its health phase (DarkLordMonsterInfo::GetNowPhase), walks along its path,
// swings, dashes, dodges by teleporting in phase 2, plays a change routine when a new phase is
// reached (no damage meanwhile: a growing shock ring and rune summons), and casts six skill
// patterns with its pooled projectiles (dark_lord_projectiles.h) and runes (dark_rune.h).
//
// Distance bands of the choice (from the boss's transform to the target):
//   near r < 7, middle r < 12, far r < 16, out beyond. Near to far pass a skill gate by delayCnt
//   (g1 / g2 of 5/10, 6/10, 7/11) and, when it fails, a normal move (swing within twice the
//   melee reach, else walk; in phases 1 and 2 a roll 0..99 at most the band's dash limit dashes
//   instead of walking). Out has no skill and no swing.
// While `whirlBallOn` holds (10.45 s from a whirl ball's start) the whirl-ball slots of the skill
// table become spear waves or dashes.
//
// Every pooled object is made once when the boss object is created and destroyed with it; a
// pattern skips a shot when its pool has no free object.
#pragma once

#include <array>
#include <vector>

#include "bosses/boss_monster_action.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class AudioSource;
class CircleCollider2D;
class GameObject;
class ParticleSystem2D;
class Transform;
}  // namespace rt

namespace game {

class DarkLordMonsterInfo;
class DungeonGenerationSystem;
class MonsterAttack;
class MonsterManager;

// The distance bands of the choice.
enum class DarkLordBand { Near, Middle, Far, Out };

class DarkLordMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kManyBall = "ManyBallPattern";
    static constexpr const char* kWhirlBall = "WhirlBallPattern";
    static constexpr const char* kThrowSpear = "ThrowSpearPattern";
    static constexpr const char* kArrowRain = "ArrowRainPattern";
    static constexpr const char* kDashAttack = "DashAttackPattern";
    static constexpr const char* kDoubleLongSwords = "DoubleLongSwordsPattern";
    static constexpr const char* kSummonDarkRune = "SummonDarkRune";
    static constexpr const char* kPhaseZero = "PhaseZeroPattern";
    static constexpr const char* kPhaseOne = "PhaseOnePattern";
    static constexpr const char* kPhaseTwo = "PhaseTwoPattern";
    static constexpr const char* kDodge = "DodgePattern";
    static constexpr const char* kLongSwordBoxRoutine = "LongSwordAttackBoxRoutine";
    static constexpr const char* kRuneSummonEffectPath = "Prefabs/RuneSummonEffect";
    static constexpr const char* kRunePathPrefix = "Prefabs/Monster/DarkRune";

    static constexpr int kBulletNum = 26;
    static constexpr int kWhirlBallNum = 2;
    static constexpr int kSpearNum = 15;
    static constexpr int kArrowRainNum = 50;
    static constexpr int kSummonEffectNum = 7;
    static constexpr int kRuneNum = 10;
    static constexpr int kRuneKinds = 3;
    // Seconds a whirl ball's cast holds whirlBallOn.
    static constexpr float kWhirlGuard = 10.45f;
    // A dash that has not arrived ends after this many pushes of its second kind.
    static constexpr int kDashMaxPushes = 100;

    // The band of a distance (also `out` at 16 and beyond).
    static DarkLordBand BandOf(float r);
    // The routine the skill table starts for a band (not out), phase and roll 0..99.
    static const char* SkillFor(DarkLordBand band, int phase, int roll, bool whirlBallOn);
    // The dash limit of a band in phases 1 and 2 (-1 in phase 0: never a dash).
    static int DashLimit(DarkLordBand band, int phase);

    void awake() override;
    // The look reset: saveNowPhase -1, the hit box shown, horns, wings, closed eyes and kneel
    // hidden, the lower body shown.
    void onEnable() override;
    void onDestroy() override;

    // Deactivates everything the boss spawned, switches both hit boxes off, shows the hit box.
    void DisableSkill() override;
    void Flip(bool bLeft) override;
    void SetAttackBox() override;
    void SetLongSwordAttackBox();
    void SetKneel();
    void SetCloseEyes();
    // Starts a dodge unless in super armour; true when it started.
    bool SetDodgeOn();
    bool GetDodgeStatus() const { return dodgeOn; }
    bool NotSamePhaseCheck() const { return darkLordPhase != saveNowPhase; }
    void SetChangePhase(int) {}
    // One pass of the pattern choice; returns the routine it started (nullptr for none).
    const char* DecideOnce();
    // The first inactive dark ball, or null.
    rt::GameObject* GetPossibleBall() const;
    // Places and arms a rune of kind n (0..2, -1 draws one) at the point; nothing when its row
    // has no free rune.
    void SetSummonDarkRune(int n, float pos_x, float pos_y);
    // The damage of a rune of that kind in the current phase.
    rt::BigInt RuneDamage(int kind) const;
    // Starts one rune summon (routines of it run side by side).
    void StartRuneSummon();

    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    rt::Ref<rt::GameObject> skillOnEffect;
    std::vector<rt::Ref<rt::GameObject>> bulletObjs;
    int bulletNum = kBulletNum;
    std::vector<rt::Ref<rt::GameObject>> whirlBallObjs;
    int whirlBallNum = kWhirlBallNum;
    std::vector<rt::Ref<rt::GameObject>> spearObjs;
    int spearNum = kSpearNum;
    std::vector<rt::Ref<rt::GameObject>> arrowRainObjs;
    int arrowRainNum = kArrowRainNum;
    rt::Transform* moveLineEffectTf = nullptr;
    rt::ParticleSystem2D* moveLineEffectPS = nullptr;
    MonsterManager* monsterManager = nullptr;
    rt::AudioSource* rainSound = nullptr;
    rt::Transform* rightHandTf = nullptr;
    rt::Transform* leftHandTf = nullptr;
    rt::Transform* longSwordTf = nullptr;
    rt::ParticleSystem2D* longSwordAttackPS = nullptr;
    MonsterAttack* longSwordAttack = nullptr;
    rt::AudioSource* longSwordAttackSound = nullptr;
    DungeonGenerationSystem* dungeonGenerationSystem = nullptr;
    DarkLordMonsterInfo* darkLordMonsterInfo = nullptr;
    bool dodgeOn = false;
    rt::Ref<rt::GameObject> dodgeEffect0;
    rt::Ref<rt::GameObject> dodgeEffect1;
    rt::Ref<rt::GameObject> phaseEffectObj;
    rt::Ref<rt::GameObject> phaseTwoEffectObj;
    rt::Ref<rt::GameObject> phaseIngEffectObj;
    std::array<rt::AudioSource*, 3> darkBulletSound{};
    rt::AudioSource* createSpearSound = nullptr;
    rt::AudioSource* throwSpearSound = nullptr;
    rt::AudioSource* quickMoveSound = nullptr;
    int summonEffectNum = kSummonEffectNum;
    std::vector<rt::Ref<rt::GameObject>> summonEffect;
    int runeNum = kRuneNum;
    std::array<std::vector<rt::Ref<rt::GameObject>>, kRuneKinds> runeObjs;
    int rand = 0;
    int darkLordPhase = 0;
    int saveNowPhase = -1;
    bool changePhasing = false;
    bool whirlBallOn = false;
    rt::Vec2 attackVec;
    // The pushes of the latest dash's second kind (tests and logs).
    int lastDashPushes = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    rt::Routine PushRoutine() override;
    void PushPlusOffOption() override {}

    rt::Routine AttackBoxRoutine();
    rt::Routine LongSwordAttackBoxRoutine();
    rt::Routine DodgePattern();
    rt::Routine PhaseZeroPattern();
    rt::Routine PhaseOnePattern();
    rt::Routine PhaseTwoPattern();
    rt::Routine ManyBallPattern();
    rt::Routine WhirlBallPattern();
    rt::Routine ThrowSpearPattern();
    rt::Routine ArrowRainPattern();
    rt::Routine DashAttackPattern();
    rt::Routine DoubleLongSwordsPattern();
    rt::Routine SummonDarkRune();

private:
    void StartByName(const char* name);
    void StopWalk();
    void StopSwing();
    void ShowChild(const char* path, bool on);
    // The player's pivot position (the boss's own when there is no player).
    rt::Vec2 PlayerPosition() const;
    rt::Vec2 TargetOrSelf() const;
    // Faces a point by the facing rule from the pivot.
    void Face(rt::Vec2 point);
    void FaceDirection(rt::Vec2 d);
    // The normalised aim at the target (a random one when standing on it), turning the boss.
    rt::Vec2 AimAtTarget();
    void RestartSkillOnEffect();
    // The shock ring of a phase-change effect.
    void ArmRing(rt::GameObject* effect, float radius);
    void SetRingRadius(rt::GameObject* effect, float radius);
    void DisarmRing(rt::GameObject* effect);
    double Power() const;
    rt::Vec2 Pivot() const;
    void Teleport(rt::Vec2 to);
    static void Hide(const rt::Ref<rt::GameObject>& obj);
    static void Show(const rt::Ref<rt::GameObject>& obj);
};

// Registers the dark lord's template "Prefabs/Monster/OtherBoss0700" with its projectiles, runes
// and summon effect (safe to call again).
void RegisterDarkLordTemplate();

}  // namespace game
