// The slime dungeon's run, on the host "SlimeRegenManager(Clone)" that the floor builder makes
// from "Prefabs/System/SlimeDungeon/SlimeRegenManager" for each visit of a slime world (other
// worlds 11 to 20) and switches on with SetRegenOn.
//
// A run counts down 30 s plus the entry panel's Time option on the HUD widget
// "Canvas"/"NormalPanel"/"MapCounter" (child texts "Text" and "PlusTime", an animator with the
// trigger "Up"), spawns a wave of slimes around the player every 0.8 s of game time (smaller as
// the room fills: WaveFor), offers time pick-ups (four pools of five, "Plus1sec" to "Plus7sec",
// made once when the host is created), tallies the gold, experience, Zirl and reward items that
// the slimes pay, and once the time is up gives the player a 10 s grace to collect what still
// lies on the ground, then hands the result record to the result panel on the same host.
//
// Routines (game time, so they stand still while the game is paused): "StartCounting" (the
// countdown, the end toast, the grace and the end) and "MonsterRegenRoutine" (the waves).
// EndSlimeDungeon shows the result once per run; ForceExitRegen (a stage change that leaves the
// world mid-run) stops both routines without a result and hides the counter.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace rt

namespace game {

class DungeonGenerationSystem;
class EffectManager;
class MonsterManager;
class PlayerInfo;
class PlusSecondItem;

// What a finished run hands to the result panel (copied whole).
struct SlimeDungeonResultData {
    int startLevel = 0;
    rt::BigInt startExp;
    float startExpPer = 0.0f;
    int endLevel = 0;
    rt::BigInt endExp;
    float endExpPer = 0.0f;
    // What the slime kills passed to the player, before the player's own multipliers.
    rt::BigInt earnedExp;
    // 30 + the Time option + every second gained: a whole number.
    float maxTime = 0.0f;
    float remainingTime = 0.0f;
    rt::BigInt earnedGold;
    int earnedZirl = 0;
    // (item id, count), in the order first earned.
    std::vector<std::pair<int, int>> earnedItems;
};

class SlimeMonsterRegenSystem : public rt::Component {
public:
    static constexpr const char* kObjectName = "SlimeRegenManager(Clone)";
    static constexpr const char* kTemplatePath = "Prefabs/System/SlimeDungeon/SlimeRegenManager";
    static constexpr const char* kCountingRoutine = "StartCounting";
    static constexpr const char* kRegenRoutine = "MonsterRegenRoutine";
    static constexpr const char* kCounterPath = "Canvas/NormalPanel/MapCounter";
    static constexpr const char* kUpTrigger = "Up";
    static constexpr float kBaseTime = 30.0f;
    static constexpr float kStartWait = 0.6f;
    static constexpr float kEndToastWait = 1.5f;
    static constexpr float kGraceSeconds = 10.0f;
    static constexpr float kCloseWait = 0.5f;
    static constexpr float kWaveWait = 0.8f;
    // No wave comes with less than this left.
    static constexpr float kNoWaveBelow = 3.0f;
    // Normal slimes stop at this many in the room; no wave at all from kNoWaveFrom.
    static constexpr int kNormalCap = 400;
    static constexpr int kNoWaveFrom = 430;
    static constexpr int kPoolSize = 5;
    static constexpr int kSpawnTries = 10;
    // The grace's counter colour.
    static constexpr rt::Color kGraceColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    // The pick-up template of n seconds: "Prefabs/System/SlimeDungeon/Plus" + n + "sec".
    static std::string PlusTemplatePath(int seconds);
    // "00.00": at least two digits before the point, two after (negative shows as 00.00).
    static std::string FormatCounter(float seconds);

    // One wave's counts for n monsters in the room, drawn (normal count first, then special;
    // the elite draws follow per special monster at spawn time).
    struct Wave {
        bool runs = false;
        int normal = 0;
        int special = 0;
    };
    static Wave WaveFor(int n);
    // The normal count for n in the room (capped so the room holds at most 400; none from 430)
    // and the special count for m monsters after the normals.
    static int NormalCountFor(int n);
    static int SpecialCountFor(int m);
    // A point minDist to maxDist from `player`: up to ten tries (a unit-disc direction, then a
    // distance), the first inside [mapMin, mapMax] on both axes taken; after ten misses one more
    // candidate clamped into the area.
    static rt::Vec2 GetValidSpawnPosition(rt::Vec2 player, rt::Vec2 mapMin, rt::Vec2 mapMax, float minDist,
                                          float maxDist);

    // Caches the neighbours, shows and caches the counter widget (building it below
    // "Canvas"/"NormalPanel" when the HUD has none), sets the option defaults and fills the
    // four pick-up pools under this host, inactive.
    void awake() override;
    void onDestroy() override;

    // Starts the run: the options from the entry panel, the start tallies, the counter at 30 +
    // Time, then the countdown and the waves.
    void SetRegenOn();
    // A taken pick-up's seconds: false (refused) outside 1 to 7; after the countdown has ended
    // true without adding anything (used up); else added to the counter and maxTime.
    bool ValidateAndAddTime(int time);
    // Offers a pick-up of n (1, 3, 5, 7) seconds at pos: the first inactive of its pool; nothing
    // for another n or a full pool.
    void SetPlusSecItem(int n, rt::Vec2 pos);

    void AddEarnedGold(const rt::BigInt& amount) { earnedGold += amount; }
    void AddEarnedExp(const rt::BigInt& amount) { earnedExp += amount; }
    void AddEarnedZirl(int amount) { earnedZirl += amount; }
    void AddEarnedItem(int itemType) { AddEarnedItem(itemType, 1); }
    // Adds `count` to the run's total of item id `itemType` (a new entry for a new id).
    void AddEarnedItem(int itemType, int count);
    // The run's total of that id (0 when none was earned).
    int GetEarnedItemNum(int itemType) const;

    bool HasActivePlusSecItems() const;
    std::vector<rt::Vec2> GetActivePlusSecItemPositions() const;
    // Clears `out` and fills it with the active pick-ups' positions, pools 1, 3, 5, 7 s in order.
    void GetActivePlusSecItemPositions(std::vector<rt::Vec2>& out) const;

    // Ends the run and hands the result to the result panel of this host (once per run).
    void EndSlimeDungeon();
    // Stops the run without a result; the counter keeps its value and its widget is hidden.
    void ForceExitRegen();
    // The record of the run as it stands.
    SlimeDungeonResultData MakeResult() const;
    // One wave now in room (0, 0), spawned around the player within [mapMin, mapMax] (the waves'
    // routine calls it every 0.8 s).
    void RunWave(rt::Vec2 mapMin, rt::Vec2 mapMax);

    int GetExpMul100() const { return expMul100; }
    int GetGoldMul100() const { return goldMul100; }
    float GetDropPer() const { return dropPer; }
    int GetzirlLv() const { return zirlLv; }
    bool GetCounting() const { return counter > 0.0f; }
    float GetNowCounter() const { return counter; }
    float GetMaxTime() const { return maxTime; }
    bool IsRegenOn() const { return regenOn; }
    bool ResultShown() const { return resultShown; }

    // --- Fields ---
    rt::Ref<MonsterManager> monsterManager;
    rt::Ref<DungeonGenerationSystem> dungeonSystem;
    rt::Ref<rt::GameObject> pTf;
    rt::Ref<rt::GameObject> counterObj;
    rt::Ref<rt::Text> countTx;
    rt::Ref<rt::Text> plusTimeTx;
    rt::Ref<rt::Animator> countAni;
    float counter = 0.0f;
    float maxTime = 0.0f;
    bool regenOn = false;
    int expMul100 = 100;
    int goldMul100 = 100;
    float dropPer = 0.0f;
    int zirlLv = 0;
    float timeNum = 0.0f;
    rt::BigInt startExp;
    rt::BigInt endExp;
    rt::BigInt earnedExp;
    rt::BigInt earnedGold;
    int earnedZirl = 0;
    // (item id, units earned), in the order first earned.
    std::vector<std::pair<int, int>> earnedItems;
    int startLevel = 0;
    float startExpPer = 0.0f;
    int endLevel = 0;
    float endExpPer = 0.0f;
    std::vector<rt::Ref<PlusSecondItem>> plus1sec;
    std::vector<rt::Ref<PlusSecondItem>> plus3sec;
    std::vector<rt::Ref<PlusSecondItem>> plus5sec;
    std::vector<rt::Ref<PlusSecondItem>> plus7sec;
    rt::Ref<EffectManager> effectManager;

private:
    rt::Routine StartCounting();
    rt::Routine MonsterRegenRoutine();
    rt::Routine HidePlusTime();
    void ShowCounter(float value);
    bool SomethingLeftToCollect() const;
    std::vector<rt::Ref<PlusSecondItem>>* PoolOf(int seconds);
    void FillPool(std::vector<rt::Ref<PlusSecondItem>>& pool, int seconds);
    PlayerInfo* Player() const;

    bool resultShown = false;
};

}  // namespace game
