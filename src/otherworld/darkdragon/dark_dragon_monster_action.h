// The dark dragon's behaviour. It never walks and never swings: it stands in place and, every
// 0.38 s in phase 0 (0.30 s in phase 1), may start one of its spell patterns while none runs:
//   a check starts one when the target is nearer than 30 units, delayCnt is at least 3 and a
//   draw 0-9 is below 4 or, with delayCnt at least 10, a second draw 0-9 is at most 7; then a
//   draw c 0-99 picks (ChooseSpell): 0-24 summons, 25-29 summons (phase 1: swords), 30-54 swords,
//   55-74 hand shock (a seal crystal or a rain of death runes), 75-91 shout, 92-99 shout (phase
//   1: three floor quakes).
// A phase entry waits until no pattern runs: "PhaseZeroPattern" (1 s without damage) at the start
// of each life, "PhaseOnePattern" (3.1 s without damage, the glow lights on, a burst around the
// dragon) once health falls below half.
//
// Every hazard is pooled and made when the dragon is created: 20 summon flashes, 32 death runes,
// 6 + 3 crystals, 12 sword rows, 3 big swords and one shout; a pattern skips what finds no free
// object of its pool.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "bosses/boss_monster_action.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class AudioSource;
class GameObject;
class ParticleSystem2D;
class Transform;
}  // namespace rt

namespace game {

class DarkDragonMonsterInfo;
class MonsterManager;

class DarkDragonMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kPhaseZero = "PhaseZeroPattern";
    static constexpr const char* kPhaseOne = "PhaseOnePattern";
    static constexpr const char* kSummon = "SummonMonstersPattern";
    static constexpr const char* kSwords = "DropDragonSwordLinePatern";
    static constexpr const char* kHandShock = "SummonDragonCrystalPattern";
    static constexpr const char* kShout = "ShoutPatern";
    static constexpr const char* kQuakes = "ThreeShakeFloorPatern";
    static constexpr const char* kSummonOne = "SummonMonsters";
    static constexpr const char* kRuneOne = "SummonDeathRune";

    static constexpr const char* kSummonEffectPath = "Prefabs/DragonDunSummonEffect";
    static constexpr const char* kDeathRunePath = "Prefabs/Monster/DarkRune2";

    static constexpr int kSummonEffectNum = 20;
    static constexpr int kDeathRuneNum = 32;
    static constexpr int kCrystal0Num = 6;
    static constexpr int kCrystal1Num = 3;
    static constexpr int kSwordLineNum = 12;
    static constexpr int kBigSwordNum = 3;
    static constexpr float kMaxPatternDistance = 30.0f;
    static constexpr float kMiddleRowY = 9.5f;
    static constexpr std::array<rt::Vec2, 5> kLinePos{{{27.2f, 3.5f}, {27.2f, 6.5f}, {27.2f, 9.5f}, {27.2f, 12.5f}, {27.2f, 15.5f}}};

    // The spell pattern of draw c (0-99) in a phase.
    static const char* ChooseSpell(int phase, int c);
    // The seal type of a crystal from b (0-2) and the player's seals; `draw(lo, hi)` gives an
    // integer draw lo..hi for the both-sealed case.
    static int CrystalType(int phase, int b, bool skillSealed, bool potionSealed, const std::function<int(int, int)>& draw);

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    void DisableSkill() override;
    void Flip(bool bLeft) override;
    void SetAttackBox() override;
    void SetKneel();
    void SetCloseEyes();
    void SetChangePhase(int) {}
    bool NotSamePhaseCheck() const { return darkDragonPhase != saveNowPhase; }
    void SetStartPhase();

    // One pass of the check; the routine it started, nullptr for none.
    const char* DecideOnce();
    void SetDeathRune(rt::Vec2 position);
    void SetSummonDragonCrystal(int type, rt::Vec2 position);
    // Places one big sword at the player (none without a free one); true when placed.
    bool PlaceBigSword(double factor);
    // Chooses `count` rows by the walk and arms a free row for each with power x factor.
    void PlaceSwordRows(int count, double factor);

    // Pools.
    std::vector<rt::Ref<rt::GameObject>> summonEffect;
    std::vector<rt::Ref<rt::GameObject>> deathRuneObj;
    std::vector<rt::Ref<rt::GameObject>> dragonCrystal0Obj;
    std::vector<rt::Ref<rt::GameObject>> dragonCrystal1Obj;
    std::vector<rt::Ref<rt::GameObject>> dropDragonSwordLineObj;
    std::vector<rt::Ref<rt::GameObject>> dropBigDragonSwordObj;
    rt::Ref<rt::GameObject> shoutAttackObj;
    int summonEffectNum = kSummonEffectNum;
    int deathRuneNum = kDeathRuneNum;
    int dragonCrystal0Num = kCrystal0Num;
    int dragonCrystal1Num = kCrystal1Num;
    int dropDragonSwordLineNum = kSwordLineNum;
    int dropBigDragonSwordNum = kBigSwordNum;

    rt::Ref<rt::GameObject> skillOnEffect;
    rt::Ref<rt::GameObject> shoutEffect;
    rt::Ref<rt::GameObject> summonHowlEffect;
    rt::Ref<rt::GameObject> phaseEffectObj;
    rt::Ref<rt::GameObject> shakeObj;
    rt::AudioSource* howlSound = nullptr;
    rt::AudioSource* shoutSound = nullptr;
    rt::AudioSource* handShockSound = nullptr;
    rt::AudioSource* handDownSound = nullptr;
    rt::AudioSource* shakeSound = nullptr;
    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    rt::Vec2 attackVec;

    std::array<bool, 5> dropDragonSettedLine{};
    int darkDragonPhase = 0;
    int saveNowPhase = -1;
    bool changePhasing = false;
    rt::Vec2 minPos;
    rt::Vec2 maxPos;
    MonsterManager* monsterManager = nullptr;
    DarkDragonMonsterInfo* darkDragonMonsterInfo = nullptr;
    // The crystal type of the latest hand shock, -1 for runes (tests and logs).
    int lastCrystalType = -1;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override {}

    rt::Routine AttackBoxRoutine();
    rt::Routine PhaseZeroPattern();
    rt::Routine PhaseOnePattern();
    rt::Routine SummonMonstersPattern();
    rt::Routine DropDragonSwordLinePatern();
    rt::Routine SummonDragonCrystalPattern();
    rt::Routine ShoutPatern();
    rt::Routine ThreeShakeFloorPatern();
    rt::Routine SummonMonsters();
    rt::Routine SummonDeathRune();

private:
    void StartByName(const char* name);
    // skillOn, super armour, the trigger and the cast glow shown anew.
    void OpenSpell(const char* trigger);
    void ShowLights(bool on);
    double Power() const;
    rt::Vec2 PlayerPosition() const;
    // The first free summon flash shown at the point (none free: no flash).
    void Flash(rt::Vec2 at);
    static rt::GameObject* FirstFree(const std::vector<rt::Ref<rt::GameObject>>& pool);
    static void Restart(const rt::Ref<rt::GameObject>& obj);
    static void Hide(const rt::Ref<rt::GameObject>& obj);
    static void Play(rt::AudioSource* sound);
};

// Registers the dragon's template "Prefabs/Monster/OtherBoss0900" with its summon flash, crystals,
// hazards and rune templates (safe to call again).
void RegisterDarkDragonTemplate();

}  // namespace game
