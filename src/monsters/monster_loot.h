// The loot a dying monster rolls, by monType band: basic monsters (0), the other ordinary kinds
// (1 to 99), middle bosses (100 to 199), bosses (200 to 299) and strong bosses (300 to 399).
// 400 and above roll nothing.
//
// MonsterLoot is plain logic: the values fixed at the death come in a LootRoll, every draw is
// taken from rt::Random (float rolls in [0, 100) as Random::range(0.0f, 100.0f), integer rolls
// in 0..n-1 as Random::range(0, n)), the drops, the quest progress and the portal panel's
// bad-luck flag go out through a LootSink, and the first-drop and bad-luck counters live in the
// protected store (rt::SecurePrefs, ints, 0 when missing). A bad-luck counter named after an
// item value X is keyed by ItemInfo::GetItemEnumName(X): the member's name ("Sword0002",
// "ReinforceStone"), else the decimal digits ("102013").
//
// Every drop passes through Drop(): an id that names no item (ItemInfo::IsDefinedItem false) is
// skipped with a warning in the log instead of being handed on, so no record of an unknown item
// is ever made; the counters move as they would for a real item.
#pragma once

#include <array>

#include "progression/quest_manager.h"

namespace game {

// The values fixed for one death.
struct LootRoll {
    int monType = 0;
    int monTower = 0;      // t
    bool elite = false;
    int difficultItem = 0;  // x
    float m = 1.0f;         // the global drop multiplier
    int v = 1;              // the item level of equipment, demon materials and scrolls
    int d = 0;              // the current difficulty (an other world's own inside one)
    int p = 0;              // the potion tier (PotionTier of the tower position's dt and u)
    int towerType = 0;      // u: nowTowerStatus.type
    int towerDifficult = 0; // dt: nowTowerStatus.difficult
    bool inOtherWorld = false;
    bool inOtherWay = false;  // the other world "OtherWay" (an other world too)
    int otherWorldType = -1;
    int otherWorldDifficult = 0;
    int towerFloor = 1;
    int towerLastFloor = 3;  // the tower's last floor (towerMaxFloor of the tower)
    int weaponNum = 2;       // EquipmentManager.weaponNum
    bool hasSwordEmblem = false;  // the inventory holds a SwordEmblem
};

// Where the loot goes.
class LootSink {
public:
    virtual ~LootSink() = default;
    // One drop of `count` pieces of item `id` at item level `level` (already a defined item).
    virtual void DropItem(int id, int level, int count) = 0;
    // Quest progress QuestManager.PlusQuestCurNum(d, tower, type, p).
    virtual void QuestProgress(int d, int tower, QuestManager::QuestType type, int p) = 0;
    // The portal panel's thisDropItemPanelOn: the player was unlucky on a tower's last floors.
    virtual void ThisDropItemPanelOn() = 0;
};

class MonsterLoot {
public:
    MonsterLoot(const LootRoll& roll, LootSink& sink) : r(roll), sink(sink) {}

    // The band's loot of r.monType (nothing from 400 up).
    void DropBand();

    // --- The bands ---
    void DropBasicMonster();     // monType 0
    void DropSpecialMonster();   // monType 1 to 99
    void DropMiddleBoss();       // 100 to 199
    void DropBoss();             // 200 to 299
    void DropStrongBoss();       // 300 to 399

    // --- Shared rules ---
    // The potion tier of a tower position's difficulty dt and type u.
    static int PotionTier(int dt, int u);
    // Equipment of a kind base (Sword 100000, Armor 200000, Head 210000, Shoes 220000, Ring
    // 300000, Necklace 310000, Earring 320000), rarity 0..3 and tower.
    static int EquipmentId(int kindBase, int rarity, int tower) { return kindBase + 1000 * rarity + tower; }
    // The counter of item value X (0 when missing) and its store.
    static int GetCounter(int itemX);
    static void SetCounter(int itemX, int value);

    // Drops `count` pieces of `id` at `level` unless the id names no item (logged, skipped).
    void Drop(int id, int level = 1, int count = 1);
    // Counter roll of item X with step s, dropping D at `level`: a roll below m x (c + s) drops
    // D and sets the counter to 0, else the counter becomes c + the whole part of s. Moves the luck balance when
    // `counted` (above `failFloor`, the counter before the roll, a failure subtracts 1).
    // Returns whether it dropped.
    bool CounterRoll(int itemX, float step, int dropD, int level, bool counted = false, int failFloor = 8);
    // Moves the luck balance for one counted roll: the first counted roll of the death sets it to
    // 1 or 0; later ones add 1 on success and subtract 1 on a failure whose counter was above
    // failFloor.
    void CountBalance(bool success, int counterBefore, int failFloor);
    // Stone counter with addition a: c = "ReinforceStone" + a, b = m x c; while b is above a
    // roll, one ReinforceStone drops (two at once when b > 199.9999 and twoAllowed), b and c fall
    // by 100 per stone; stops once b < 0. The counter is saved as max(c, 0).
    void StoneCounter(int addition, bool twoAllowed);
    // The stone counter's addition of a gatekeeper (middle boss) and of a tower lord (boss) at
    // difficulty q of tower u; 0 where that boss rolls no stones (below difficulty 3). The
    // portal panel's drop popups show the same figures.
    static int GatekeeperStoneAddition(int q, int u);
    static int LordStoneAddition(int q, int u);
    // Four rolls below m x q: DemonsFang, DemonsHorn, DemonsCore, DemonsBone, at level v.
    void DemonMaterials(float q);

    // --- The chances of a boss's next kill, in percent with the multiplier m included ---
    // The rolls of DropMiddleBoss and DropBoss take their figures from these, and the portal
    // panel's drop popups show the same figures, so a popup tells the chance the next kill has.
    // x is the difficultItem (a tower's difficulty), t the tower.
    //
    // One roll over up to three items: the first step whose `below` exceeds the roll drops.
    struct RollStep {
        int item = 0;
        float below = 0.0f;
    };
    struct RollSteps {
        std::array<RollStep, 3> steps{};
        int count = 0;
    };
    // The chance of `item` in a roll: its share between the step before it and its own; 0 when
    // the roll holds no such item.
    static float ChanceIn(const RollSteps& roll, int item);
    // A counter roll's chance: m x (counter + step).
    static float CounterChance(int counter, float step, float m) { return m * (static_cast<float>(counter) + step); }
    // The counter step k of a middle boss's r2 counters and of a boss's r3 and necklace counters.
    static int MiddleBossCounterStep(int x);
    static int BossCounterStep(int x);
    // The stone counter's first roll (above 100 a stone is sure and more may follow):
    // m x (the "ReinforceStone" counter + addition).
    static double StoneChance(int addition, float m);
    // A middle boss's two demon pair rolls: DemonsFang below m h, else DemonsHorn below 2 m h;
    // DemonsCore below m h, else DemonsBone below 2 m h.
    static RollSteps MiddleBossDemonRoll(int x, float m, bool second);
    // A middle boss's jewel roll: JewelOfFate, JewelOfChaos, JewelOfPotential, 0.1 m each.
    static RollSteps MiddleBossJewelRoll(float m);
    // A tower boss's demon factor q: each material below m q (DemonMaterials), DemonsEmblem below
    // 0.5 m q.
    static float BossDemonFactor(int x);
    // A tower boss's bright-horn factor q' (0 up to x = 1, where nothing of it rolls):
    // DemonsBrightHorn below m q', then one roll GoldenScroll below m q', else ExperienceBook
    // below 2 m q'.
    static float BossBrightHornFactor(int x);
    static RollSteps BossScrollRoll(int x, float m);
    // A tower boss's energy roll of its tower's element (h = d + 1).
    static RollSteps BossEnergyRoll(int t, int d, float m);
    // Every boss's two jewel rolls (y = x + 1): JewelOfPotential below 0.4 m y, else JewelOfChaos
    // below 0.9 m y; JewelOfFate below 0.5 m y, else JewelOfChance below 0.55 m y, else
    // JewelOfAbyss below 0.6 m y.
    static RollSteps BossJewelRollA(int x, float m);
    static RollSteps BossJewelRollB(int x, float m);
    // The other-world ticket of a tower boss: its index j (-1 where none rolls), its step and its
    // chance m x (step + the "GetLastBossKillAndGet" counter of j).
    static int TicketIndex(int t, int d);
    static int TicketStep(int t);
    static float TicketChance(int t, int d, float m);
    // Rolls once over `roll`, dropping the first step's item whose `below` exceeds it.
    void RollOver(const RollSteps& roll, int level);
    // The EvilStone of this death: 10200 + monTower + d x 13.
    int EvilStoneId() const { return 10200 + r.monTower + r.d * 13; }
    // A float roll in [0, 100) and an integer roll in 0..n-1.
    static float Roll();
    static int RollInt(int n);

    int balance = 0;
    bool balanceStarted = false;

    // Item values used by the tables.
    static constexpr int kSword = 100000, kArmor = 200000, kHead = 210000, kShoes = 220000, kRing = 300000,
                         kNecklace = 310000, kEarring = 320000;
    static constexpr int kReinforceStone = 12000;
    static constexpr int kJewelOfPotential = 13500, kJewelOfChaos = 13501, kJewelOfFate = 13502,
                         kJewelOfEvolution = 13503, kJewelOfAbyss = 13504, kJewelOfChance = 13505;
    static constexpr int kDemonsFang = 12104, kDemonsHorn = 12105, kDemonsCore = 12106, kDemonsBone = 12112;
    static constexpr int kTowerCount = 13;

    const LootRoll r;

private:
    LootSink& sink;
};

}  // namespace game
