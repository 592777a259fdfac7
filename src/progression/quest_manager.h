// The three quest slots (easy, normal, hard) with their offers, progress and rewards, on the
// "GameManager" host.
//
// A slot holds at most one active quest, kept in the protected store under "QuestType" + NN and
// its companions (NN = "00", "01", "02"), or at most one offer, rolled for the tower and
// difficulty the player stands in and never stored. An active quest counts kills of one monster
// class, or the evil stones held, in one tower at one difficulty; when the count reaches the
// target the player claims gold, Zirl or a unique equipment item, or gives the quest up. Every
// change refreshes the quest's quick row (QuestUI) and the mark over the quest NPC
// (DungeonGenerationSystem::QuestNpcMarkOn: 1 an offer waits, 2 a reward waits, 0 nothing).
//
// Rolls draw from rt::Random's stream "QuestOffers" (or a test's scripted source). The three slots never share a goal: a roll draws again while the
// goal is held by another quest or offer, and when every goal its level can draw is held (only
// damaged stored slots do that) the level gets no offer.
//
// An evil-stone claim first counts the stones over the bag and the usable storage pages and is
// refused, with nothing taken, when they fall short; a removal that still fails puts back what
// the claim had taken. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class DungeonGenerationSystem;
class InventoryManager;
class MessagePopupUI;
class PlayerInfo;
class QuestUI;
class StageManager;
class StorageManager;

class QuestManager : public rt::Component {
public:
    enum class QuestLevel : int { easy = 0, normal = 1, hard = 2 };
    enum class QuestType : int {
        None = 0,
        killedMonster = 1,
        killedSpMonster = 2,
        gettedEvilStone = 3,
        killedMiddleBoss = 4,
        killedBoss = 5,
        killedEliteMonster = 6
    };

    struct Quest {
        int level = 0;
        int type = 0;
        int tower = 13;
        int curNum = 0;
        int maxNum = 0;
        int reward = 0;
        int rewardLevel = 1;
        ItemInfo rewardItemInfo;
        int difficult = 0;
    };

    static constexpr int maxQuestListNum = 3;
    static constexpr std::array<int, 6> itemUniqeTypes = {102000, 202000, 212000, 222000, 302000, 322000};
    static constexpr int kEvilStoneBase = 10200;
    static constexpr int kEvilStoneCount = 143;
    static constexpr int kStoragePages = 10;
    static constexpr const char* OffEvilStoneMissionKey = "OffEvilStoneMission";

    // The stored key of one slot: `name` followed by the level in two digits ("QuestType00").
    static std::string SlotKey(const char* name, int level);

    // Finds its companions on its host and "Player", loads the slots and the evil-stone switch.
    void awake() override;

    // --- Slots ---
    void SetInfoWithCloud();
    void AllQuestSet();
    bool IsQuestExists(int qLv) const { return GetQuestWithLevel(qLv) != nullptr; }
    const Quest* GetQuestWithLevel(int qLv) const;
    const Quest* GetReadyQuestWithLevel(int qLv) const;
    // 0 no active quest, 2 complete, 1 in progress.
    int GetQuestStatus(int qLv) const;
    // The reward of the active quest, else of the offer (callers ask only when one exists).
    ItemInfo GetQuestRewardInfo(int qLv) const;
    bool SetQuestWithLevel(int qLv);
    void PlusQuestCurNum(int dif, int tower, QuestType type, int p);
    void SetQuestCurNum(int dif, int tower, QuestType type, int setNum);
    bool GetRewardCompleteQuest(int qLv);
    bool GiveUpNowQuest(int qLv);

    // --- Offers ---
    void SetQuestReadyList(int qLv);
    void SetAllQuestReadyList();
    void RefreshQuestReadyList(int i);

    // --- Rewards ---
    std::int64_t GetGoldNum(int lv) const;
    int GetZirlNum(int lv) const;
    int GetTotalEvilStoneNum(int evilStoneItem) const;

    // --- Texts ---
    std::string GetLevelText(int lv) const;
    std::string GetQuestContentsText(const Quest& quest) const;

    // Every (table, key) the quests look up.
    static std::vector<std::pair<std::string, std::string>> LookedUpTexts();

    bool GetOffEvilStoneMission() const { return offEvilStoneMission; }
    void ChangeOffEvilStoneMission();

    // --- The arithmetic, without the scene ---
    // Where the player stands, as the rolls and amounts read it from StageManager.
    struct Place {
        int tower = 0;              // GetTowerType(false)
        int difficult = 0;          // GetDifficultLevelTower()
        int placeDifficult = 0;     // GetDifficultLevel() (other world while inside one)
        int stageLevel = 1;         // GetStageLevel()
        int floor = 1;              // GetTowerFloor()
        bool inOtherWorld = false;  // nowStatusInOtherWorld
        bool topFloor = false;      // IsTopFloor()
    };
    // One draw of a goal for a level (rt::Random); None for a level outside 0..2.
    static QuestType DrawGoal(int level, const Place& place, bool offEvilStone);
    // The goals a level can draw at that place with that switch, as a bit set of QuestType values.
    static unsigned DrawableGoals(int level, bool offEvilStone);
    // The target of a goal at a level.
    static int TargetNum(QuestType goal, int level);
    // The item level of an equipment reward for tower t, difficulty d and the stored highest
    // stage level h.
    static int RewardItemLevel(int t, int d, int highLevel);
    // The Zirl of an easy or normal reward for tower t at difficulty d (0 for other levels).
    static int ZirlAmount(int lv, int t, int d);
    // The gold of an easy or normal reward from the clamped stage level s, the tower value, the
    // difficulty and the transition scale; every product saturates at the 64-bit range.
    static std::int64_t GoldAmount(int lv, int s, double towerValue, int d, double transitionScale);
    static std::int64_t SaturatingInt64(double v);

    // --- Evil-stone containers: the bag (container 0) and storage pages 0..9 (1..10) ---
    class StoneContainers {
    public:
        virtual ~StoneContainers() = default;
        // Units of `id` in the container; -1 when the container is not usable.
        virtual int Held(int container, int id) const = 0;
        virtual bool Take(int container, int id, int n) = 0;
        virtual void PutBack(int container, int id, int n) = 0;
    };
    // When set, stone claims go through it instead of the bag and the storage (tests).
    StoneContainers* stoneContainersOverride = nullptr;

    std::vector<Quest> questList;
    std::vector<Quest> questReadyList;
    // Whether the offer list exists (the first floor set-up makes it).
    bool questReadyListMade = false;
    bool offEvilStoneMission = true;

    // Every SetQuestCurNum so far, oldest first (the stone reports of the item screens).
    struct ProgressReport {
        int dif = 0;
        int tower = 0;
        QuestType type = QuestType::None;
        int setNum = 0;
        bool operator==(const ProgressReport&) const = default;
    };
    std::vector<ProgressReport> reportedProgress;
    int allQuestSetCalls = 0;
    int setInfoWithCloudCalls = 0;

private:
    Place CurrentPlace() const;
    Quest* FindActive(int qLv);
    bool GoalTaken(int goal) const;
    bool AnyComplete() const;
    void MarkNpc(int t);
    void Toast(const char* table, const char* key, int type);
    void RefreshRow(int lv);
    bool TakeStones(const Quest& quest);
    // Steps shared by a claim and a give-up: rows, removal, mark, new offer, keys.
    void CloseSlot(int level, bool clearDifficult);
    std::int64_t GoldFor(int lv, int t, int d) const;
    void TowerAndDifficultyFor(int lv, int& t, int& d) const;

    StageManager* Stage() const;
    InventoryManager* Inventory() const;
    StorageManager* Storage() const;
    QuestUI* Ui() const;
    PlayerInfo* Player() const;

    mutable rt::Ref<StageManager> stageManager;
    mutable rt::Ref<InventoryManager> inventoryManager;
    mutable rt::Ref<StorageManager> storageManager;
    mutable rt::Ref<QuestUI> questUI;
    mutable rt::Ref<DungeonGenerationSystem> dungeon;
    mutable rt::Ref<MessagePopupUI> messagePopupUI;
    mutable rt::Ref<PlayerInfo> pInfo;
};

}  // namespace game
