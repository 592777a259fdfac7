// Signals that make NPCs and bosses speak: the static hub through which gameplay code tells the
// chatter what just happened, without knowing any NPC or bubble.
//
// Thirty events (On...), each a listener list (NpcChatterEvent: order, duplicates and a snapshot
// per raise; a failing listener is logged and the rest are called). Every enabled chatter
// controller listens to all thirty and decides itself whether a signal concerns it. The raise
// functions pass their arguments on unchanged; what decides whether and with what a signal goes
// out (repeat flags, the sending boss's instance id, once-per-visit latches) lives at the raisers.
// Seven events have no raiser yet (the other-world bosses' teleport, heal, room echo, stone
// pulse, phase shift and tower echo).
//
// Besides, each raise counts itself and keeps its last arguments (read by the raisers' tests),
// and the boss signals also reach whoever subscribed with SubscribeBossSignals.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/static_resets.h"
#include "progression/npc_chatter_event.h"

namespace game {

// The arguments of an encounter with one boss object.
struct NpcChatterEncounter {
    int num = -1;  // the tower index (tower lord) or the name number (other-world boss)
    bool isRepeat = false;
    int difficulty = 0;
    std::uint64_t sender = 0;
    bool operator==(const NpcChatterEncounter&) const = default;
};

// The arguments of a tower lord's signal (none for a strong-monster kill).
struct NpcChatterBossSignal {
    int towerIdx = -1;
    int difficulty = 0;
    std::uint64_t sender = 0;  // the boss object's instance id
    bool operator==(const NpcChatterBossSignal&) const = default;
};

// The arguments of a stage shop purchase and sale.
struct NpcChatterBought {
    int maxRarity = -1;
    bool anyHp = false;
    bool anyMp = false;
    bool operator==(const NpcChatterBought&) const = default;
};
// The arguments of a dark shop purchase: the highest equipment rarity (-1 none) and the kinds
// of using items among it.
struct NpcChatterDarkShopBought {
    int maxEquipRarity = -1;
    bool hpPotion = false;
    bool mpPotion = false;
    bool consumableRare = false;
    bool operator==(const NpcChatterDarkShopBought&) const = default;
};
struct NpcChatterSold {
    int totalCount = 0;
    int maxRarity = -1;
    bool operator==(const NpcChatterSold&) const = default;
};

class NpcChatterSignals {
public:
    using Id = std::uint64_t;  // a host object's instance id; 0 is none
    static inline NpcChatterEvent<> OnRevived{"OnRevived"};
    static inline NpcChatterEvent<> OnFloorEntered{"OnFloorEntered"};
    static inline NpcChatterEvent<> OnStrongMonsterKilled{"OnStrongMonsterKilled"};
    static inline NpcChatterEvent<int> OnUpgradeCompleted{"OnUpgradeCompleted"};
    static inline NpcChatterEvent<> OnInteractionPanelOpened{"OnInteractionPanelOpened"};
    static inline NpcChatterEvent<int, int> OnItemSold{"OnItemSold"};
    static inline NpcChatterEvent<int, bool, bool> OnItemBought{"OnItemBought"};
    static inline NpcChatterEvent<int> OnBossEncountered{"OnBossEncountered"};
    static inline NpcChatterEvent<int, bool, int, Id> OnTowerLordEncountered{"OnTowerLordEncountered"};
    static inline NpcChatterEvent<int, int, Id> OnTowerLordCombatTick{"OnTowerLordCombatTick"};
    static inline NpcChatterEvent<int, Id> OnTowerLordPlayerHpLow{"OnTowerLordPlayerHpLow"};
    static inline NpcChatterEvent<int, int, Id> OnTowerLordDefeated{"OnTowerLordDefeated"};
    static inline NpcChatterEvent<int, int, Id> OnTowerLordAuraUp{"OnTowerLordAuraUp"};
    static inline NpcChatterEvent<int, bool, int, Id> OnOtherBossEncountered{"OnOtherBossEncountered"};
    static inline NpcChatterEvent<int, int, Id> OnOtherBossCombatTick{"OnOtherBossCombatTick"};
    static inline NpcChatterEvent<int, Id> OnOtherBossPlayerHpLow{"OnOtherBossPlayerHpLow"};
    static inline NpcChatterEvent<int, int, Id> OnOtherBossDefeated{"OnOtherBossDefeated"};
    static inline NpcChatterEvent<int, int, Id> OnOtherBossAuraUp{"OnOtherBossAuraUp"};
    static inline NpcChatterEvent<int, Id> OnOtherBossBarrier{"OnOtherBossBarrier"};
    static inline NpcChatterEvent<int, Id> OnOtherBossActivation{"OnOtherBossActivation"};
    static inline NpcChatterEvent<int, Id> OnOtherBossSummonTowerBroken{"OnOtherBossSummonTowerBroken"};
    static inline NpcChatterEvent<int, Id> OnOtherBossTowerEcho{"OnOtherBossTowerEcho"};
    static inline NpcChatterEvent<int, int, Id> OnOtherBossPhaseChanged{"OnOtherBossPhaseChanged"};
    static inline NpcChatterEvent<int, Id> OnOtherBossTeleportAttack{"OnOtherBossTeleportAttack"};
    static inline NpcChatterEvent<int, Id> OnOtherBossHealCast{"OnOtherBossHealCast"};
    static inline NpcChatterEvent<int, Id> OnOtherBossHealInterrupted{"OnOtherBossHealInterrupted"};
    static inline NpcChatterEvent<int, Id> OnOtherBossRoomEcho{"OnOtherBossRoomEcho"};
    static inline NpcChatterEvent<int, Id> OnOtherBossStonePulse{"OnOtherBossStonePulse"};
    static inline NpcChatterEvent<int, Id> OnOtherBossPhaseShift{"OnOtherBossPhaseShift"};
    static inline NpcChatterEvent<int, bool, bool, bool> OnDarkShopBought{"OnDarkShopBought"};

    // The seven signals nothing raises yet.
    static void OtherBossTowerEcho(int bossNameNum, Id sender) { OnOtherBossTowerEcho.Raise(bossNameNum, sender); }
    static void OtherBossTeleportAttack(int bossNameNum, Id sender) { OnOtherBossTeleportAttack.Raise(bossNameNum, sender); }
    static void OtherBossHealCast(int bossNameNum, Id sender) { OnOtherBossHealCast.Raise(bossNameNum, sender); }
    static void OtherBossHealInterrupted(int bossNameNum, Id sender) { OnOtherBossHealInterrupted.Raise(bossNameNum, sender); }
    static void OtherBossRoomEcho(int bossNameNum, Id sender) { OnOtherBossRoomEcho.Raise(bossNameNum, sender); }
    static void OtherBossStonePulse(int bossNameNum, Id sender) { OnOtherBossStonePulse.Raise(bossNameNum, sender); }
    static void OtherBossPhaseShift(int bossNameNum, Id sender) { OnOtherBossPhaseShift.Raise(bossNameNum, sender); }

    // Names of the signals handed to the listeners.
    static constexpr const char* kTowerLordCombatTick = "TowerLordCombatTick";
    static constexpr const char* kTowerLordDefeated = "TowerLordDefeated";
    static constexpr const char* kTowerLordAuraUp = "TowerLordAuraUp";
    static constexpr const char* kStrongMonsterKilled = "StrongMonsterKilled";
    using BossSignalListener = std::function<void(std::string_view signal, const NpcChatterBossSignal& args)>;
    // Adds a listener of the four boss signals; the answer removes it (UnsubscribeBossSignals).
    // A scene reload forgets every listener.
    static int SubscribeBossSignals(BossSignalListener fn) {
        bossListeners.emplace_back(++lastListenerId, std::move(fn));
        return lastListenerId;
    }
    static void UnsubscribeBossSignals(int id) {
        std::erase_if(bossListeners, [id](const auto& l) { return l.first == id; });
    }

    // A tower lord's fight goes on (timed lines while it lives).
    static void TowerLordCombatTick(int towerIdx, int difficulty, std::uint64_t senderId) {
        ++towerLordCombatTickCount;
        Boss(kTowerLordCombatTick, lastTowerLordCombatTick = {towerIdx, difficulty, senderId});
        OnTowerLordCombatTick.Raise(towerIdx, difficulty, senderId);
    }
    // A tower lord's death began.
    static void TowerLordDefeated(int towerIdx, int difficulty, std::uint64_t senderId) {
        ++towerLordDefeatedCount;
        Boss(kTowerLordDefeated, lastTowerLordDefeated = {towerIdx, difficulty, senderId});
        OnTowerLordDefeated.Raise(towerIdx, difficulty, senderId);
    }
    // A tower lord's death effect rose, a second into its death.
    static void TowerLordAuraUp(int towerIdx, int difficulty, std::uint64_t senderId) {
        ++towerLordAuraUpCount;
        Boss(kTowerLordAuraUp, lastTowerLordAuraUp = {towerIdx, difficulty, senderId});
        OnTowerLordAuraUp.Raise(towerIdx, difficulty, senderId);
    }
    // A boss or other strong monster was killed.
    static void StrongMonsterKilled() {
        ++strongMonsterKilledCount;
        Boss(kStrongMonsterKilled, {});
        OnStrongMonsterKilled.Raise();
    }
    // An other-world boss's signals (the number is its bossNameNum): its fight goes on (timed
    // lines), its barrier holds, a shield source fell, its last charge broke, a health phase
    // began (phase in the difficulty slot), its death began, its death effect rose. The
    // listeners get the number in towerIdx.
    static constexpr const char* kOtherBossCombatTick = "OtherBossCombatTick";
    static constexpr const char* kOtherBossBarrier = "OtherBossBarrier";
    static constexpr const char* kOtherBossSummonTowerBroken = "OtherBossSummonTowerBroken";
    static constexpr const char* kOtherBossActivation = "OtherBossActivation";
    static constexpr const char* kOtherBossPhaseChanged = "OtherBossPhaseChanged";
    static constexpr const char* kOtherBossDefeated = "OtherBossDefeated";
    static constexpr const char* kOtherBossAuraUp = "OtherBossAuraUp";
    static void OtherBossCombatTick(int number, int difficulty, std::uint64_t sender) {
        ++otherBossCombatTickCount;
        Boss(kOtherBossCombatTick, {number, difficulty, sender});
        OnOtherBossCombatTick.Raise(number, difficulty, sender);
    }
    static void OtherBossBarrier(int number, std::uint64_t sender) {
        ++otherBossBarrierCount;
        Boss(kOtherBossBarrier, {number, 0, sender});
        OnOtherBossBarrier.Raise(number, sender);
    }
    static void OtherBossSummonTowerBroken(int number, std::uint64_t sender) {
        ++otherBossSummonTowerBrokenCount;
        Boss(kOtherBossSummonTowerBroken, {number, 0, sender});
        OnOtherBossSummonTowerBroken.Raise(number, sender);
    }
    static void OtherBossActivation(int number, std::uint64_t sender) {
        ++otherBossActivationCount;
        Boss(kOtherBossActivation, {number, 0, sender});
        OnOtherBossActivation.Raise(number, sender);
    }
    static void OtherBossPhaseChanged(int number, int phase, std::uint64_t sender) {
        ++otherBossPhaseChangedCount;
        Boss(kOtherBossPhaseChanged, {number, phase, sender});
        OnOtherBossPhaseChanged.Raise(number, phase, sender);
    }
    static void OtherBossDefeated(int number, int difficulty, std::uint64_t sender) {
        ++otherBossDefeatedCount;
        Boss(kOtherBossDefeated, {number, difficulty, sender});
        OnOtherBossDefeated.Raise(number, difficulty, sender);
    }
    static void OtherBossAuraUp(int number, int difficulty, std::uint64_t sender) {
        ++otherBossAuraUpCount;
        Boss(kOtherBossAuraUp, {number, difficulty, sender});
        OnOtherBossAuraUp.Raise(number, difficulty, sender);
    }
    static inline int otherBossCombatTickCount = 0;
    static inline int otherBossBarrierCount = 0;
    static inline int otherBossSummonTowerBrokenCount = 0;
    static inline int otherBossActivationCount = 0;
    static inline int otherBossPhaseChangedCount = 0;
    static inline int otherBossDefeatedCount = 0;
    static inline int otherBossAuraUpCount = 0;

    // The player's health is low during a tower lord or other-world boss fight.
    static void TowerLordPlayerHpLow(int towerIdx, std::uint64_t sender) {
        ++towerLordPlayerHpLowCount;
        OnTowerLordPlayerHpLow.Raise(towerIdx, sender);
    }
    static void OtherBossPlayerHpLow(int bossNameNum, std::uint64_t sender) {
        ++otherBossPlayerHpLowCount;
        OnOtherBossPlayerHpLow.Raise(bossNameNum, sender);
    }
    // The player was revived.
    static void Revived() {
        ++revivedCount;
        OnRevived.Raise();
    }
    // The player entered a boss room: the tower index, or the other-world type inside one.
    static void BossEncountered(int towerIndex) {
        ++bossEncounteredCount;
        lastBossEncountered = towerIndex;
        OnBossEncountered.Raise(towerIndex);
    }
    // One other-world boss object was met (isRepeat: it was defeated before).
    static void OtherBossEncountered(int bossNameNum, bool isRepeat, int difficulty, std::uint64_t senderInstanceId) {
        ++otherBossEncounteredCount;
        lastOtherBossEncountered = {bossNameNum, isRepeat, difficulty, senderInstanceId};
        OnOtherBossEncountered.Raise(bossNameNum, isRepeat, difficulty, senderInstanceId);
    }
    // One tower lord object was met (isRepeat: the tower's lord was defeated before).
    static void TowerLordEncountered(int towerIdx, bool isRepeat, int difficulty, std::uint64_t senderInstanceId) {
        ++towerLordEncounteredCount;
        lastTowerLordEncountered = {towerIdx, isRepeat, difficulty, senderInstanceId};
        OnTowerLordEncountered.Raise(towerIdx, isRepeat, difficulty, senderInstanceId);
    }
    // A stage change has ended on a new floor.
    static void FloorEntered() {
        ++floorEnteredCount;
        OnFloorEntered.Raise();
    }
    // An NPC's interaction panel opened.
    static void InteractionPanelOpened() {
        ++interactionPanelOpenedCount;
        OnInteractionPanelOpened.Raise();
    }
    // An upgrade step succeeded on an item of that rarity.
    static void UpgradeCompleted(int rarity) {
        ++upgradeCompletedCount;
        lastUpgradeCompletedRarity = rarity;
        OnUpgradeCompleted.Raise(rarity);
    }

    // A stage shop trade bought something: the highest rarity bought (-1 none) and whether health
    // or mana potions were among it.
    static void Bought(int maxRarity, bool anyHp, bool anyMp) {
        ++boughtCount;
        lastBought = {maxRarity, anyHp, anyMp};
        OnItemBought.Raise(maxRarity, anyHp, anyMp);
    }
    // A dark shop buy action received something.
    static void DarkShopBought(int maxEquipRarity, bool hpPotion, bool mpPotion, bool consumableRare) {
        ++darkShopBoughtCount;
        lastDarkShopBought = {maxEquipRarity, hpPotion, mpPotion, consumableRare};
        OnDarkShopBought.Raise(maxEquipRarity, hpPotion, mpPotion, consumableRare);
    }
    // A stage shop trade sold something: the units sold and the highest rarity (-1 none).
    static void Sold(int totalCount, int maxRarity) {
        ++soldCount;
        lastSold = {totalCount, maxRarity};
        OnItemSold.Raise(totalCount, maxRarity);
    }

    static inline int towerLordPlayerHpLowCount = 0;
    static inline int otherBossPlayerHpLowCount = 0;
    static inline int revivedCount = 0;
    static inline int bossEncounteredCount = 0;
    static inline int lastBossEncountered = -1;
    static inline int otherBossEncounteredCount = 0;
    static inline NpcChatterEncounter lastOtherBossEncountered{};
    static inline int towerLordEncounteredCount = 0;
    static inline NpcChatterEncounter lastTowerLordEncountered{};
    static inline int floorEnteredCount = 0;
    static inline int towerLordCombatTickCount = 0;
    static inline NpcChatterBossSignal lastTowerLordCombatTick{};
    static inline int towerLordDefeatedCount = 0;
    static inline NpcChatterBossSignal lastTowerLordDefeated{};
    static inline int towerLordAuraUpCount = 0;
    static inline NpcChatterBossSignal lastTowerLordAuraUp{};
    static inline int strongMonsterKilledCount = 0;
    static inline int interactionPanelOpenedCount = 0;
    static inline int upgradeCompletedCount = 0;
    static inline int lastUpgradeCompletedRarity = -1;
    static inline int boughtCount = 0;
    static inline NpcChatterBought lastBought{};
    static inline int soldCount = 0;
    static inline NpcChatterSold lastSold{};
    static inline int darkShopBoughtCount = 0;
    static inline NpcChatterDarkShopBought lastDarkShopBought{};

private:
    // A listener may subscribe or unsubscribe while it is called: the list is copied first.
    static void Boss(std::string_view signal, const NpcChatterBossSignal& args) {
        const auto listeners = bossListeners;
        for (const auto& l : listeners)
            if (l.second) l.second(signal, args);
    }

    static inline std::vector<std::pair<int, BossSignalListener>> bossListeners;
    static inline int lastListenerId = 0;

    static inline const bool staticResets_ = rt::StaticResets::keep(
        "NpcChatterSignals", rt::StaticSpan::Scene, towerLordPlayerHpLowCount, otherBossPlayerHpLowCount, revivedCount,
        bossEncounteredCount, lastBossEncountered, otherBossEncounteredCount, lastOtherBossEncountered,
        towerLordEncounteredCount, lastTowerLordEncountered, floorEnteredCount, towerLordCombatTickCount,
        lastTowerLordCombatTick, towerLordDefeatedCount, lastTowerLordDefeated, towerLordAuraUpCount,
        lastTowerLordAuraUp, strongMonsterKilledCount, bossListeners, lastListenerId);
    static inline const bool otherBossResets_ = rt::StaticResets::keep(
        "NpcChatterSignals.otherBoss", rt::StaticSpan::Scene, otherBossCombatTickCount, otherBossBarrierCount,
        otherBossSummonTowerBrokenCount, otherBossActivationCount, otherBossPhaseChangedCount, otherBossDefeatedCount,
        otherBossAuraUpCount);
    static inline const bool panelStaticResets_ =
        rt::StaticResets::keep("NpcChatterSignals.Panels", rt::StaticSpan::Scene, interactionPanelOpenedCount,
                               upgradeCompletedCount, lastUpgradeCompletedRarity);
    // The lists live as long as the program (each controller takes itself out when disabled);
    // a test starts with them empty.
    static inline const bool eventResets_ = rt::StaticResets::add("NpcChatterSignals.Events", rt::StaticSpan::Program, [] {
        OnRevived.Clear(), OnFloorEntered.Clear(), OnStrongMonsterKilled.Clear(), OnUpgradeCompleted.Clear();
        OnInteractionPanelOpened.Clear(), OnItemSold.Clear(), OnItemBought.Clear(), OnBossEncountered.Clear();
        OnTowerLordEncountered.Clear(), OnTowerLordCombatTick.Clear(), OnTowerLordPlayerHpLow.Clear();
        OnTowerLordDefeated.Clear(), OnTowerLordAuraUp.Clear(), OnOtherBossEncountered.Clear();
        OnOtherBossCombatTick.Clear(), OnOtherBossPlayerHpLow.Clear(), OnOtherBossDefeated.Clear();
        OnOtherBossAuraUp.Clear(), OnOtherBossBarrier.Clear(), OnOtherBossActivation.Clear();
        OnOtherBossSummonTowerBroken.Clear(), OnOtherBossTowerEcho.Clear(), OnOtherBossPhaseChanged.Clear();
        OnOtherBossTeleportAttack.Clear(), OnOtherBossHealCast.Clear(), OnOtherBossHealInterrupted.Clear();
        OnOtherBossRoomEcho.Clear(), OnOtherBossStonePulse.Clear(), OnOtherBossPhaseShift.Clear();
        OnDarkShopBought.Clear();
    });
    static inline const bool tradeStaticResets_ = rt::StaticResets::keep(
        "NpcChatterSignals.Trades", rt::StaticSpan::Scene, boughtCount, lastBought, soldCount, lastSold,
        darkShopBoughtCount, lastDarkShopBought);
};

}  // namespace game
