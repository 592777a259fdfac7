/*
 * Runs a quest slot through its cycle: SetQuestReadyList rolls an offer, SetQuestWithLevel moves
 * it from questReadyList to questList and stores it, PlusQuestCurNum and SetQuestCurNum advance
 * it, and GetRewardCompleteQuest or GiveUpNowQuest ends it through CloseSlot, which rolls the next
 * offer. Active quests are mirrored in rt::SecurePrefs and reloaded by SetInfoWithCloud, while
 * offers live in memory. Amounts of gold and Zirl are not kept with the quest but worked out when
 * asked for. A missing QuestUI, popup or dungeon just drops that part of the update.
 */
#include "progression/quest_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/save_scope.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "player/mythic_difficulty_balance.h"
#include "player/player_info.h"
#include "player/player_lookup.h"
#include "progression/quest_ui.h"

namespace game {

namespace {

constexpr const char* kQuestTable = "QuestUI";

constexpr const char* kLevelKeys[3] = {"BeginnerMission", "IntermediateMission", "AdvancedMission"};

// Gives nullptr for type 0 and for a number outside the enum, which a stored slot can hold, so
// test the result before building a string from it.
const char* GoalKey(int type) {
    switch (static_cast<QuestManager::QuestType>(type)) {
        case QuestManager::QuestType::killedMonster: return "killedMonster";
        case QuestManager::QuestType::killedSpMonster: return "killedSpMonster";
        case QuestManager::QuestType::gettedEvilStone: return "gettedEvilStone";
        case QuestManager::QuestType::killedMiddleBoss: return "killedMiddleBoss";
        case QuestManager::QuestType::killedBoss: return "killedBoss";
        case QuestManager::QuestType::killedEliteMonster: return "killedEliteMonster";
        case QuestManager::QuestType::None: break;
    }
    return nullptr;
}

bool IsGold(int id) { return id >= 10000 && id <= 10002; }
bool IsZirl(int id) { return id >= 10003 && id <= 10005; }

ItemInfo MakeItem(int level, int id, int count) {
    ItemInfo item;
    item.SettingItem(level, id, count);
    return item;
}

// The bag and the storage pages as stone containers.
class BagAndStorage final : public QuestManager::StoneContainers {
public:
    BagAndStorage(InventoryManager* bag, StorageManager* storage) : bag_(bag), storage_(storage) {}
    // Container numbers are one ahead of the storage pages: container 3 is page 2. A page that
    // cannot be used or a missing manager gives -1, which TakeStones treats as nothing held.
    int Held(int container, int id) const override {
        if (container == 0) return bag_ ? bag_->GetItemAmountNum(id) : -1;
        const int page = container - 1;
        if (!storage_ || !storage_->GetStoragePossible(page)) return -1;
        return storage_->GetItemAmountNum(id, page);
    }
    bool Take(int container, int id, int n) override {
        if (container == 0) return bag_ && bag_->UseMaterialItem(id, n);
        return storage_ && storage_->DeleteItemByType(id, n, container - 1);
    }
    void PutBack(int container, int id, int n) override {
        if (container == 0) {
            if (bag_) bag_->GetItem(MakeItem(1, id, n), false);
            return;
        }
        if (storage_) storage_->ReturnMaterialItem(id, n, container - 1);
    }

private:
    InventoryManager* bag_;
    StorageManager* storage_;
};

}  // namespace

// Uses the last two decimal digits of the level, so keys are distinct for levels 0 to 99:
// "QuestCurNum" and 2 give "QuestCurNum02".
std::string QuestManager::SlotKey(const char* name, int level) {
    std::string key(name);
    key += static_cast<char>('0' + (level / 10) % 10);
    key += static_cast<char>('0' + level % 10);
    return key;
}

void QuestManager::awake() {
    questList.reserve(maxQuestListNum);
    questReadyList.reserve(maxQuestListNum);
    Stage();
    Inventory();
    Storage();
    Ui();
    SetInfoWithCloud();
    offEvilStoneMission = rt::SecurePrefs::getBool(OffEvilStoneMissionKey, true);
}

// --- Companions ---

StageManager* QuestManager::Stage() const { return CachedSibling(*this, stageManager); }
InventoryManager* QuestManager::Inventory() const { return CachedSibling(*this, inventoryManager); }
StorageManager* QuestManager::Storage() const { return CachedSibling(*this, storageManager); }
QuestUI* QuestManager::Ui() const { return CachedSibling(*this, questUI); }
PlayerInfo* QuestManager::Player() const { return FindPlayerInfo(scene(), pInfo); }

QuestManager::Place QuestManager::CurrentPlace() const {
    Place p;
    if (const StageManager* stage = Stage()) {
        p.tower = stage->GetTowerType(false);
        p.difficult = stage->GetDifficultLevelTower();
        p.placeDifficult = stage->GetDifficultLevel();
        p.stageLevel = stage->GetStageLevel();
        p.floor = stage->GetTowerFloor();
        p.inOtherWorld = stage->nowStatusInOtherWorld;
        p.topFloor = stage->IsTopFloor();
    }
    return p;
}

void QuestManager::MarkNpc(int t) {
    if (DungeonGenerationSystem* d = CachedSibling(*this, dungeon)) d->QuestNpcMarkOn(t);
}

void QuestManager::Toast(const char* table, const char* key, int type) {
    if (MessagePopupUI* popup = CachedSibling(*this, messagePopupUI))
        popup->SetMessagePopup(LocalizationManager::GetLocalizedString(table, key), type);
}

void QuestManager::RefreshRow(int lv) {
    if (QuestUI* ui = Ui()) {
        ui->SetQuickQuestRewardImage(lv);
        ui->ChangeQuickQuestPanelColor(lv);
        ui->SetQuickQuestInfo(lv);
    }
}

// --- Slots ---

void QuestManager::SetInfoWithCloud() {
    ++setInfoWithCloudCalls;
    questList.clear();
    questReadyList.clear();
    const int high = rt::SecurePrefs::getInt("HighLevel", 0);
    for (int lv = 0; lv < maxQuestListNum; ++lv) {
        const int type = rt::SecurePrefs::getInt(SlotKey("QuestType", lv), 0);
        // Type 0 marks a free slot, whatever its other keys hold.
        if (type == 0) continue;
        Quest q;
        q.level = rt::SecurePrefs::getInt(SlotKey("QuestLevel", lv), 0);
        q.type = type;
        q.tower = rt::SecurePrefs::getInt(SlotKey("QuestTower", lv), 0);
        q.curNum = rt::SecurePrefs::getInt(SlotKey("QuestCurNum", lv), 0);
        q.maxNum = rt::SecurePrefs::getInt(SlotKey("QuestMaxNum", lv), 0);
        q.reward = rt::SecurePrefs::getInt(SlotKey("QuestReward", lv), 0);
        q.difficult = rt::SecurePrefs::getInt(SlotKey("QuestTowerDifficult", lv), 0);
        // The item level is not stored. It is worked out from the highest stage level on each load
        // and once more at the claim, so an equipment reward can rise while the quest is open.
        q.rewardLevel = ItemInfo::GetItemType(q.reward) == ItemInfo::ItemType::Equipment
                            ? RewardItemLevel(q.tower, q.difficult, high)
                            : 1;
        q.rewardItemInfo = MakeItem(q.rewardLevel, q.reward, 1);
        questList.push_back(std::move(q));
    }
}

void QuestManager::AllQuestSet() {
    ++allQuestSetCalls;
    QuestUI* ui = Ui();
    for (int lv = 0; lv < maxQuestListNum; ++lv) {
        if (!IsQuestExists(lv)) continue;
        RefreshRow(lv);
        if (ui && GetQuestStatus(lv) == 2) ui->SetNotify(lv, true);
    }
    if (ui) ui->ChangeQuickQuestView();
    MarkNpc(AnyComplete() ? 2 : (questReadyList.empty() ? 0 : 1));
}

// The pointer leads into questList, so do not keep it across a call that adds or removes a quest,
// such as SetQuestWithLevel or CloseSlot.
const QuestManager::Quest* QuestManager::GetQuestWithLevel(int qLv) const {
    for (const Quest& q : questList)
        if (q.level == qLv) return &q;
    return nullptr;
}

QuestManager::Quest* QuestManager::FindActive(int qLv) {
    for (Quest& q : questList)
        if (q.level == qLv) return &q;
    return nullptr;
}

const QuestManager::Quest* QuestManager::GetReadyQuestWithLevel(int qLv) const {
    for (const Quest& q : questReadyList)
        if (q.level == qLv) return &q;
    return nullptr;
}

int QuestManager::GetQuestStatus(int qLv) const {
    const Quest* q = GetQuestWithLevel(qLv);
    if (!q) return 0;
    return q->type != 0 && q->curNum >= q->maxNum ? 2 : 1;
}

ItemInfo QuestManager::GetQuestRewardInfo(int qLv) const {
    if (const Quest* q = GetQuestWithLevel(qLv); q && q->type != 0) return q->rewardItemInfo;
    if (const Quest* q = GetReadyQuestWithLevel(qLv)) return q->rewardItemInfo;
    return {};
}

bool QuestManager::AnyComplete() const {
    return std::any_of(questList.begin(), questList.end(), [](const Quest& q) { return q.curNum >= q.maxNum; });
}

bool QuestManager::SetQuestWithLevel(int qLv) {
    if (IsQuestExists(qLv)) return false;
    auto offer = std::find_if(questReadyList.begin(), questReadyList.end(),
                              [qLv](const Quest& q) { return q.level == qLv; });
    if (offer == questReadyList.end() || offer->type == 0) return false;
    // Moved out before the erase, because erasing shifts the later offers down and the iterator
    // would then refer to another one.
    questList.push_back(std::move(*offer));
    questReadyList.erase(offer);
    const Quest& q = questList.back();
    {
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(SlotKey("QuestType", qLv), q.type);
        rt::SecurePrefs::setInt(SlotKey("QuestLevel", qLv), q.level);
        rt::SecurePrefs::setInt(SlotKey("QuestTower", qLv), q.tower);
        rt::SecurePrefs::setInt(SlotKey("QuestCurNum", qLv), q.curNum);
        rt::SecurePrefs::setInt(SlotKey("QuestMaxNum", qLv), q.maxNum);
        rt::SecurePrefs::setInt(SlotKey("QuestReward", qLv), q.reward);
        rt::SecurePrefs::setInt(SlotKey("QuestTowerDifficult", qLv), q.difficult);
    }
    RefreshRow(qLv);
    if (QuestUI* ui = Ui()) ui->ChangeQuickQuestView();
    Toast(kQuestTable, "GetMission", 0);
    // An evil-stone quest can be complete the moment it is accepted, since its count starts at the
    // stones already held. With nothing complete and other offers left, the mark stays as it was.
    if (AnyComplete()) MarkNpc(2);
    else if (questReadyList.empty()) MarkNpc(0);
    return true;
}

// Adds p to the active quests that match goal, tower and difficulty. The completion steps run on
// the call that crosses the target: 398 of 400 plus 5 gives 403, and later calls merely request
// the row's text.
void QuestManager::PlusQuestCurNum(int dif, int tower, QuestType type, int p) {
    QuestUI* ui = Ui();
    for (Quest& q : questList) {
        if (q.type != static_cast<int>(type) || q.difficult != dif || q.tower != tower) continue;
        if (q.curNum < q.maxNum) {
            q.curNum += p;
            rt::SecurePrefs::setInt(SlotKey("QuestCurNum", q.level), q.curNum);
            if (ui) ui->RequestQuickQuestInfo(q.level);
            if (q.curNum >= q.maxNum) {
                if (ui) ui->SetNotify(q.level, true);
                MarkNpc(2);
                if (ui) ui->ChangeQuickQuestPanelColor(q.level);
            }
        } else if (ui) {
            ui->RequestQuickQuestInfo(q.level);
        }
    }
}

// Sets an absolute count, so the number can fall as well as rise. Unlike PlusQuestCurNum it stores
// the count on every match and repeats the completion steps on each call at or above the target.
void QuestManager::SetQuestCurNum(int dif, int tower, QuestType type, int setNum) {
    reportedProgress.push_back({dif, tower, type, setNum});
    QuestUI* ui = Ui();
    for (Quest& q : questList) {
        if (q.type != static_cast<int>(type) || q.difficult != dif || q.tower != tower) continue;
        q.curNum = setNum;
        rt::SecurePrefs::setInt(SlotKey("QuestCurNum", q.level), q.curNum);
        if (ui) ui->SetQuickQuestInfo(q.level);
        if (q.curNum >= q.maxNum) {
            if (ui) ui->SetNotify(q.level, true);
            MarkNpc(2);
            if (ui) ui->ChangeQuickQuestPanelColor(q.level);
        }
    }
}

// Pays the quest's target in stones, from the bag first and then from the pages in order. With a
// target of 50, 30 in the bag and 25 on the first page, it takes 30 and 20. On false the quest
// must stay open.
bool QuestManager::TakeStones(const Quest& quest) {
    // Each difficulty has 13 consecutive stone ids, one per tower: tower 3 at difficulty 2 is
    // 10200 + 3 + 26 = 10229.
    const int id = kEvilStoneBase + quest.tower + 13 * quest.difficult;
    BagAndStorage real(Inventory(), Storage());
    StoneContainers& containers = stoneContainersOverride ? *stoneContainersOverride : real;
    // Count first: a claim the stones held cannot pay takes nothing.
    int held = 0;
    // Unusable containers report -1; without the floor at 0 each of them would lower the total by
    // a stone.
    for (int c = 0; c <= kStoragePages; ++c) held += std::max(0, containers.Held(c, id));
    if (held < quest.maxNum) return false;
    std::array<int, kStoragePages + 1> taken{};
    int need = quest.maxNum;
    for (int c = 0; c <= kStoragePages && need > 0; ++c) {
        const int n = std::min(containers.Held(c, id), need);
        if (n <= 0) continue;
        // The failing container is not among those put back, so a Take that returns false has to
        // leave its container unchanged.
        if (!containers.Take(c, id, n)) {
            // Put back what this claim took; the quest stays complete.
            for (int back = c - 1; back >= 0; --back)
                if (taken[static_cast<std::size_t>(back)] > 0)
                    containers.PutBack(back, id, taken[static_cast<std::size_t>(back)]);
            return false;
        }
        taken[static_cast<std::size_t>(c)] = n;
        need -= n;
    }
    return need <= 0;
}

void QuestManager::CloseSlot(int level, bool clearDifficult) {
    QuestUI* ui = Ui();
    if (ui) ui->FlushPendingQuickQuestInfo();
    // The quest has to leave questList before the new roll. Otherwise GoalTaken would still see
    // its goal, and GetGoldNum and GetZirlNum would price the offer by the old quest's tower and
    // difficulty instead of the player's place.
    questList.erase(std::remove_if(questList.begin(), questList.end(), [level](const Quest& q) { return q.level == level; }),
                    questList.end());
    MarkNpc(AnyComplete() ? 2 : 0);
    SetQuestReadyList(level);
    if (ui) {
        ui->SetNotify(level, false);
        ui->ResetQuickOrder(level);
        ui->ChangeQuickQuestView();
    }
    // Zeroing QuestType is what frees the slot on the next load. The offer just rolled is not
    // stored, so clearing the keys after the roll loses nothing of it.
    for (const char* name : {"QuestType", "QuestLevel", "QuestTower", "QuestCurNum", "QuestMaxNum", "QuestReward"})
        rt::SecurePrefs::setInt(SlotKey(name, level), 0);
    rt::SecurePrefs::setLong(SlotKey("QuestRewardNum", level), 0);
    // After a claim the old difficulty stays stored; the load skips it because the type is 0, and
    // the next accepted quest overwrites it.
    if (clearDifficult) rt::SecurePrefs::setInt(SlotKey("QuestTowerDifficult", level), 0);
}

// Every check that can refuse comes before the reward is paid, and taking the stones is the last
// of them, so a full bag costs no stones. False leaves the quest open for another try.
bool QuestManager::GetRewardCompleteQuest(int qLv) {
    Quest* q = FindActive(qLv);
    if (!q || q->type == 0 || q->curNum < q->maxNum) return false;
    rt::SaveScope scope;
    const int reward = q->reward;
    int needEntries = 0;
    ItemInfo rewardItem;
    if (!IsGold(reward) && !IsZirl(reward)) {
        rewardItem = MakeItem(RewardItemLevel(q->tower, q->difficult, rt::SecurePrefs::getInt("HighLevel", 0)), reward, 1);
        InventoryManager* bag = Inventory();
        if (!bag) return false;
        // Equipment needs a bag entry of its own; another item needs one when the bag's remaining
        // room for that id is below the reward's count.
        if (rewardItem.GetItemType() == ItemInfo::ItemType::Equipment) needEntries = 1;
        else if (bag->GetRemainPossibleItemNum(reward) < rewardItem.GetItemOptionValue(ItemInfo::ItemOption::Number))
            needEntries = 1;
        if (bag->GetCurInvenNum() + needEntries > bag->GetMaxInvenNum()) {
            Toast("Inventory", "InventoryIsFull", 2);
            return false;
        }
    }
    if (q->type == static_cast<int>(QuestType::gettedEvilStone) && !TakeStones(*q)) return false;
    // GetGoldNum and GetZirlNum read the tower and difficulty from the quest in questList, so the
    // payment must come before CloseSlot. Gold also follows the stage level at the time of the
    // claim, so it can differ from an amount shown earlier.
    if (IsGold(reward)) {
        if (PlayerInfo* player = Player()) player->GetGolds(rt::BigInt(GetGoldNum(qLv)));
    } else if (IsZirl(reward)) {
        if (PlayerInfo* player = Player()) player->GetZirls(GetZirlNum(qLv));
    } else {
        q->rewardLevel = rewardItem.GetItemLevel();
        q->rewardItemInfo = rewardItem;
        Inventory()->GetItem(rewardItem, true);
        Toast(kQuestTable, "RewardOk", 1);
    }
    // CloseSlot erases the quest, so q must not be used after this call.
    CloseSlot(qLv, false);
    return true;
}

bool QuestManager::GiveUpNowQuest(int qLv) {
    if (!IsQuestExists(qLv)) return false;
    {
        rt::SaveScope scope;
        CloseSlot(qLv, true);
    }
    Toast(kQuestTable, "GiveUp", 0);
    return true;
}

// --- Offers ---

unsigned QuestManager::DrawableGoals(int level, bool offEvilStone) {
    // SetQuestReadyList stops redrawing by this set, so it must match what DrawGoal can return: a
    // goal too many could keep it drawing for ever, a goal too few could drop an offer that was
    // still possible. The place is not needed, since every branch for level 2 can give either
    // boss.
    auto bit = [](QuestType t) { return 1u << static_cast<unsigned>(t); };
    if (level == 0 || level == 1)
        return bit(QuestType::killedMonster) | bit(QuestType::killedSpMonster) | bit(QuestType::killedEliteMonster) |
               (offEvilStone ? 0u : bit(QuestType::gettedEvilStone));
    if (level == 2) return bit(QuestType::killedMiddleBoss) | bit(QuestType::killedBoss);
    return 0;
}

QuestManager::QuestType QuestManager::DrawGoal(int level, const Place& place, bool offEvilStone) {
    if (level == 0 || level == 1) {
        // The upper bound is exclusive, so r runs from 0 to 5: two values for killedMonster, two
        // for killedSpMonster, one for gettedEvilStone and one for killedEliteMonster, which gets
        // both when stone quests are off.
        const int r = rt::Random::range(0, 6);
        if (r <= 1) return QuestType::killedMonster;
        if (r <= 3) return QuestType::killedSpMonster;
        if (r == 4) return offEvilStone ? QuestType::killedEliteMonster : QuestType::gettedEvilStone;
        return QuestType::killedEliteMonster;
    }
    if (level != 2) return QuestType::None;
    // killedBoss comes up 1 time in 2 in the other world and on middle floors, 1 in 4 on floor 1
    // and 2 in 3 on the top floor. The other world is tested first, so the floor does not matter
    // there.
    if (place.inOtherWorld) return rt::Random::range(0, 2) == 1 ? QuestType::killedBoss : QuestType::killedMiddleBoss;
    if (place.floor == 1) return rt::Random::range(0, 4) == 3 ? QuestType::killedBoss : QuestType::killedMiddleBoss;
    if (!place.topFloor) return rt::Random::range(0, 2) == 1 ? QuestType::killedBoss : QuestType::killedMiddleBoss;
    return rt::Random::range(0, 3) <= 1 ? QuestType::killedBoss : QuestType::killedMiddleBoss;
}

int QuestManager::TargetNum(QuestType goal, int level) {
    // Rows follow the switch below, not the numbers of QuestType; columns are the levels.
    // killedMiddleBoss has no row: its target is level + 2, so 4 for a hard quest.
    static constexpr int kTargets[5][3] = {{400, 800, 1600}, {45, 90, 180}, {50, 100, 200}, {1, 2, 2}, {10, 20, 40}};
    if (level < 0 || level > 2) return 0;
    switch (goal) {
        case QuestType::killedMonster: return kTargets[0][level];
        case QuestType::killedSpMonster: return kTargets[1][level];
        case QuestType::gettedEvilStone: return kTargets[2][level];
        case QuestType::killedBoss: return kTargets[3][level];
        case QuestType::killedEliteMonster: return kTargets[4][level];
        case QuestType::killedMiddleBoss: return level + 2;
        case QuestType::None: break;
    }
    return 0;
}

// Looks at both lists, so a slot must be emptied before it is rolled again, or its own old goal
// blocks the draw.
bool QuestManager::GoalTaken(int goal) const {
    auto has = [goal](const Quest& q) { return q.type == goal; };
    return std::any_of(questList.begin(), questList.end(), has) ||
           std::any_of(questReadyList.begin(), questReadyList.end(), has);
}

void QuestManager::SetQuestReadyList(int qLv) {
    if (qLv < 0 || qLv >= maxQuestListNum) return;
    // Offers draw from a stream of their own, so that rolling them on every floor leaves the
    // floor's other draws as they were.
    std::optional<rt::Random::ScopedSource> ownStream;
    if (!rt::Random::scoped()) ownStream.emplace(rt::Random::stream("QuestOffers"));
    const Place place = CurrentPlace();
    const unsigned drawable = DrawableGoals(qLv, offEvilStoneMission);
    unsigned tried = 0;
    QuestType goal = QuestType::None;
    // Redraws until a goal is free. For a hard slot with killedBoss taken, tried becomes 32
    // against a drawable set of 48, so drawing goes on until killedMiddleBoss comes up.
    while (true) {
        goal = DrawGoal(qLv, place, offEvilStoneMission);
        if (!GoalTaken(static_cast<int>(goal))) break;
        tried |= 1u << static_cast<unsigned>(goal);
        // Damaged slots can hold every goal of the level: no offer then.
        if ((tried & drawable) == drawable) return;
    }
    Quest q;
    q.level = qLv;
    q.type = static_cast<int>(goal);
    q.tower = place.tower;
    q.difficult = place.difficult;
    q.maxNum = TargetNum(goal, qLv);
    if (qLv == 2) {
        // The tower is added to a base id: base 212000 in tower 4 gives item 212004.
        q.reward = place.tower + itemUniqeTypes[static_cast<std::size_t>(rt::Random::range(0, 6))];
        q.rewardLevel = RewardItemLevel(place.tower, place.difficult, rt::SecurePrefs::getInt("HighLevel", 0));
    } else {
        // Two draws in three give Zirl. The id tells whether the amount is small or large, not how
        // much: in tower 5 at difficulty 0 an easy quest is worth 11 Zirl and gets 10003, a normal
        // one 22 and gets 10004.
        if (rt::Random::range(0, 3) >= 1) q.reward = GetZirlNum(qLv) > 19 ? 10004 : 10003;
        else q.reward = GetGoldNum(qLv) >= 10000 ? 10001 : 10000;
        q.rewardLevel = 1;
    }
    if (goal == QuestType::gettedEvilStone) {
        const int c = place.tower + 13 * place.difficult;
        q.curNum = c >= 0 && c < kEvilStoneCount ? GetTotalEvilStoneNum(kEvilStoneBase + c) : 0;
    }
    q.rewardItemInfo = MakeItem(q.rewardLevel, q.reward, 1);
    questReadyList.push_back(std::move(q));
    MarkNpc(1);
}

void QuestManager::SetAllQuestReadyList() {
    // The old offers go first, because GoalTaken would count their goals against the new ones.
    questReadyList.clear();
    questReadyListMade = true;
    for (int lv = 0; lv < maxQuestListNum; ++lv)
        if (!IsQuestExists(lv)) SetQuestReadyList(lv);
}

void QuestManager::RefreshQuestReadyList(int i) {
    // Before SetAllQuestReadyList has run there is no list to refresh, and rolling one slot would
    // leave a partial one.
    if (!questReadyListMade) return;
    questReadyList.erase(std::remove_if(questReadyList.begin(), questReadyList.end(), [i](const Quest& q) { return q.level == i; }),
                         questReadyList.end());
    SetQuestReadyList(i);
}

// --- Rewards ---

int QuestManager::RewardItemLevel(int t, int d, int highLevel) {
    const int tower = std::clamp(t, 0, StageManager::towerNum - 1);
    const int base = StageManager::towerAccumFloor[static_cast<std::size_t>(tower)] + d * (StageManager::towerDifficultMax + 5);
    int level = base + 1;
    // Follows the player's highest level within the tower's own span. If base were 30 and the
    // tower had 10 floors, a highest level of 20 would give 31, 35 would give 35 and 60 would give
    // 39.
    if (highLevel > level)
        level = std::min(highLevel, base + StageManager::towerMaxFloor[static_cast<std::size_t>(tower)] - 1);
    return MonsterInfo::GetStageDropItemLevel(level, d, 0);
}

int QuestManager::ZirlAmount(int lv, int t, int d) {
    // The product is cut to a whole number, and the extra 0.00001 keeps exact multiples from
    // landing just below it. An easy quest in tower 7 at difficulty 1 gets 3.50007 cut to 3, plus
    // 19, so 22.
    auto f = [t](float k) { return static_cast<int>(k * static_cast<float>(t)); };
    const bool easy = lv == 0;
    if (lv != 0 && lv != 1) return 0;
    switch (d) {
        case 0: return easy ? t + 6 : 2 * t + 12;
        case 1: return easy ? f(0.50001f) + 19 : t + 38;
        case 2: return easy ? f(0.25001f) + 27 : f(0.50001f) + 51;
        case 3: return easy ? f(0.25001f) + 31 : f(0.50001f) + 58;
        case 4: return easy ? f(0.25001f) + 35 : f(0.50001f) + 65;
        case 5: return easy ? f(0.10001f) + 39 : f(0.20001f) + 72;
        case 6:
        case 7:
        case 8:
        case 9: return easy ? d + 35 : 2 * d + 63;
        default: return easy ? 6 : 9;
    }
}

std::int64_t QuestManager::SaturatingInt64(double v) {
    // Converting a NaN or an out-of-range double to an integer is undefined in C++, so those cases
    // are settled before the cast, which drops the fraction.
    if (std::isnan(v)) return 0;
    constexpr double kMax = 9223372036854775807.0;  // 2^63, the first double past the range
    if (v >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (v <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::int64_t QuestManager::GoldAmount(int lv, int s, double towerValue, int d, double transitionScale) {
    std::int64_t base = 0;
    if (lv == 0) base = 115LL * s + 400;
    else if (lv == 1) base = 195LL * s + 660;
    else return 0;
    // Each step cuts to whole gold, so regrouping the products can change the result. For lv 0, s
    // 10, towerValue 1, d 1 and scale 1: 1550 * 0.9 = 1395, then 1395 * 1.35 = 1883.25, cut to
    // 1883.
    std::int64_t v = SaturatingInt64(towerValue * static_cast<double>(base) * 0.9);
    static constexpr double kFactor[10] = {0.0,   1.35,   2.025,  3.24, 5.508, 13.77, 24.786, 12.666249179935177,
                                           7.274331869023138, 13.093797364241647};
    // The 0 at difficulty 0 means that no factor applies, not that the gold is zero. A difficulty
    // outside 0 to 9 gets 1.35.
    const double factor = d >= 0 && d <= 9 ? kFactor[d] : 1.35;
    if (factor != 0.0) v = SaturatingInt64(static_cast<double>(v) * factor);
    return SaturatingInt64(transitionScale * static_cast<double>(v));
}

void QuestManager::TowerAndDifficultyFor(int lv, int& t, int& d) const {
    if (const Quest* q = GetQuestWithLevel(lv)) {
        t = q->tower;
        d = q->difficult;
        return;
    }
    const Place p = CurrentPlace();
    t = p.tower;
    d = p.difficult;
}

std::int64_t QuestManager::GetGoldNum(int lv) const {
    int t = 0;
    int d = 0;
    TowerAndDifficultyFor(lv, t, d);
    return GoldFor(lv, t, d);
}

std::int64_t QuestManager::GoldFor(int lv, int t, int d) const {
    const int index = t + 13 * d;
    // The tower is tested by itself because the index alone can hide a bad one: t = -1 at d = 1
    // gives 12, which is not negative but belongs to another tower.
    if (t < 0 || t >= StageManager::towerNum || index < 0 || index >= MonsterInfo::kTowerValueCount) return 0;
    const StageManager* stage = Stage();
    const int s = MythicDifficultyBalance::ClampRewardStage(d, t, stage ? stage->GetStageLevel() : 1);
    return GoldAmount(lv, s, MonsterInfo::towerValue[static_cast<std::size_t>(index)], d,
                      MythicDifficultyBalance::RewardTransitionScale(d, t, s, false));
}

int QuestManager::GetZirlNum(int lv) const {
    int t = 0;
    int d = 0;
    TowerAndDifficultyFor(lv, t, d);
    return ZirlAmount(lv, t, d);
}

int QuestManager::GetTotalEvilStoneNum(int evilStoneItem) const {
    const InventoryManager* inventory = Inventory();
    return inventory ? inventory->GetItemNumFromInventoryAndStorage(evilStoneItem) : 0;
}

// --- Texts ---

std::string QuestManager::GetLevelText(int lv) const {
    if (lv < 0 || lv >= maxQuestListNum) return "?????";
    std::string name = LocalizationManager::GetLocalizedString(kQuestTable, kLevelKeys[lv]);
    const Place p = CurrentPlace();
    // Compares with placeDifficult, while a roll stores difficult; the two can differ inside an
    // other world. A slot with neither a quest nor an offer for this place is shown in red.
    auto here = [&p](const Quest* q) { return q && q->tower == p.tower && q->difficult == p.placeDifficult; };
    if (!here(GetQuestWithLevel(lv)) && !here(GetReadyQuestWithLevel(lv))) name = "<color=#F14E4B>" + name + "</color>";
    return name;
}

std::string QuestManager::GetQuestContentsText(const Quest& quest) const {
    const Place p = CurrentPlace();
    const StageManager* stage = Stage();
    const std::string tower =
        stage ? stage->GetTowerName(static_cast<StageManager::TowerType>(quest.tower), quest.difficult, true) : "???";
    const bool here = quest.tower == p.tower && quest.difficult == p.placeDifficult;
    const std::string coloured = std::string(here ? "<color=#9E7BF3>" : "<color=#F14E4B>") + tower + "</color>";
    const char* key = GoalKey(quest.type);
    std::string text = key ? LocalizationManager::GetLocalizedString(kQuestTable, key) : std::string("?????");
    text = StageManager::ReplaceTarget0(std::move(text), coloured);
    text += "\n( " + std::to_string(quest.curNum) + " / " + std::to_string(quest.maxNum) + " )";
    return text;
}

std::vector<std::pair<std::string, std::string>> QuestManager::LookedUpTexts() {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const char* k : kLevelKeys) keys.emplace_back(kQuestTable, k);
    // GoalKey has a key for each of 1 to 6. A new QuestType needs its case there before this range
    // grows, since a std::string cannot be built from nullptr.
    for (int type = 1; type <= 6; ++type) keys.emplace_back(kQuestTable, GoalKey(type));
    for (const char* k : {"GetMission", "RewardOk", "GiveUp"}) keys.emplace_back(kQuestTable, k);
    keys.emplace_back("Inventory", "InventoryIsFull");
    return keys;
}

// Active quests and waiting offers stay as they are; the switch takes effect at the next roll.
void QuestManager::ChangeOffEvilStoneMission() {
    offEvilStoneMission = !offEvilStoneMission;
    rt::SecurePrefs::setBool(OffEvilStoneMissionKey, offEvilStoneMission);
}

}  // namespace game
