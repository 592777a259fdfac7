// The loot of middle bosses (monType 100 to 199) and bosses (200 to 299). Chances are float rolls
// in [0, 100) below the chance times the drop multiplier m unless a line says the chance is
// fixed; equipment, demon materials, scrolls and tickets drop at item level v, everything else at
// level 1.
//
// The luck balance of a death: the first counted counter roll sets it to 1 (hit) or 0 (miss);
// every later one adds 1 on a hit and subtracts 1 on a miss whose counter was above 8 (above 9
// for the earring counters). Counted are the middle boss's sword, armour, head, shoes, ring and
// earring rolls (the first-kill rule in place of the sword's) and the tower boss's r3 and
// necklace rolls; the ticket counter and the stone counter are not. An other-world boss's balance
// is 0. A low balance on a tower's last floors raises the portal panel's flag.
#include <algorithm>
#include <array>
#include <string>

#include "items/item_info.h"
#include "monsters/monster_loot.h"
#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"

namespace game {

namespace {

// Middle-boss kills in tower 0 before the first unique sword, and the swords that rule gave.
constexpr const char* kFirstBossKillKey = "FirstBossKill";
constexpr const char* kGetBossItemKey = "GetBossItem";
// The other-world ticket counter of tower bosses: this key followed by the ticket index.
constexpr const char* kTicketCounterKeyPrefix = "GetLastBossKillAndGet";

constexpr int kEarringFailFloor = 9;
constexpr int kFailFloor = 8;
constexpr int kLastTower = 12;

// Looks up a value by difficultItem 0..9, `otherwise` outside.
template <typename T>
T ByDifficultItem(const std::array<T, 10>& table, int x, T otherwise) {
    if (x < 0 || x >= static_cast<int>(table.size())) return otherwise;
    return table[static_cast<std::size_t>(x)];
}

// The counter id of a kind's r2 (middle bosses) or r3 (bosses) at difficultItem x: one counter
// per tower and difficultItem.
int CounterItem(int kindBase, int rarity, int t, int x) {
    return MonsterLoot::EquipmentId(kindBase, rarity, t) + MonsterLoot::kTowerCount * x;
}

}  // namespace

int MonsterLoot::GatekeeperStoneAddition(int q, int u) {
    if (q > 5) return 24 * q + 2 * u - 9;
    if (q == 5) return 4 * u + 99;
    if (q == 4) return 4 * u + 51;
    if (q == 3) return 3 * u + 15;
    return 0;
}

int MonsterLoot::LordStoneAddition(int q, int u) {
    if (q > 5) return 5 * u + 60 * q - 30;
    if (q == 5) return 10 * u + 210;
    if (q == 4) return 8 * u + 114;
    if (q == 3) return 7 * u + 30;
    return 0;
}

int MonsterLoot::MiddleBossCounterStep(int x) { return ByDifficultItem<int>({3, 2, 2, 1, 1, 1, 1, 1, 1, 1}, x, 1); }

int MonsterLoot::BossCounterStep(int x) { return ByDifficultItem<int>({3, 2, 2, 2, 2, 1, 1, 1, 1, 1}, x, 2); }

MonsterLoot::RollSteps MonsterLoot::MiddleBossDemonRoll(int x, float m, bool second) {
    const float h = ByDifficultItem<float>({1.0f, 2.0f, 3.0f, 3.5f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f}, x, 1.0f);
    return {{{{second ? kDemonsCore : kDemonsFang, m * h}, {second ? kDemonsBone : kDemonsHorn, 2.0f * m * h}, {}}}, 2};
}

MonsterLoot::RollSteps MonsterLoot::MiddleBossJewelRoll(float m) {
    return {{{{kJewelOfFate, 0.1f * m}, {kJewelOfChaos, 0.2f * m}, {kJewelOfPotential, 0.3f * m}}}, 3};
}

float MonsterLoot::BossDemonFactor(int x) {
    return ByDifficultItem<float>({2.0f, 4.0f, 6.0f, 9.0f, 12.0f, 12.0f, 12.0f, 12.0f, 12.0f, 12.0f}, x, 1.0f);
}

float MonsterLoot::BossBrightHornFactor(int x) {
    if (x <= 1) return 0.0f;
    const float cap = static_cast<float>(x > 5 ? x + 3 : 2 * (x - 1));
    return std::min(BossDemonFactor(x), cap);
}

MonsterLoot::RollSteps MonsterLoot::BossScrollRoll(int x, float m) {
    const float q2 = BossBrightHornFactor(x);
    using I = ItemInfo::Item;
    return {{{{static_cast<int>(I::GoldenScroll), m * q2}, {static_cast<int>(I::ExperienceBook), 2.0f * m * q2}, {}}},
            x > 1 ? 2 : 0};
}

MonsterLoot::RollSteps MonsterLoot::BossEnergyRoll(int t, int d, float m) {
    using I = ItemInfo::Item;
    const float h = static_cast<float>(d + 1);
    const float base = 0.25f * m * h;
    const auto one = [base](I item) { return RollSteps{{{{static_cast<int>(item), base}, {}, {}}}, 1}; };
    switch (t) {
        case 2: case 6: case 7: case 10: return one(I::FireEnergy);
        case 3: case 8: case 11: return one(I::IceEnergy);
        case 4: case 5: return one(I::LightningEnergy);
        case 12:
            return {{{{static_cast<int>(I::LightningEnergy), 0.15f * m * h}, {static_cast<int>(I::SoulEnergy), 0.3f * m * h}, {}}},
                    2};
        case 0: case 1: case 9: return one(I::SoulEnergy);
        default: return {};
    }
}

MonsterLoot::RollSteps MonsterLoot::BossJewelRollA(int x, float m) {
    const float y = static_cast<float>(x + 1);
    return {{{{kJewelOfPotential, 0.4f * m * y}, {kJewelOfChaos, 0.9f * m * y}, {}}}, 2};
}

MonsterLoot::RollSteps MonsterLoot::BossJewelRollB(int x, float m) {
    const float y = static_cast<float>(x + 1);
    return {{{{kJewelOfFate, 0.5f * m * y}, {kJewelOfChance, 0.55f * m * y}, {kJewelOfAbyss, 0.6f * m * y}}}, 3};
}

int MonsterLoot::TicketIndex(int t, int d) {
    if (t == kLastTower) return d >= 0 ? d : -1;
    return d > 0 ? d - 1 : -1;
}

int MonsterLoot::TicketStep(int t) { return t == kLastTower ? 12 : 7; }

float MonsterLoot::TicketChance(int t, int d, float m) {
    const int j = TicketIndex(t, d);
    if (j < 0) return 0.0f;
    const int counter = rt::SecurePrefs::getInt(std::string(kTicketCounterKeyPrefix).append(std::to_string(j)), 0);
    return m * static_cast<float>(TicketStep(t) + counter);
}

void MonsterLoot::DropMiddleBoss() {
    rt::SaveScope scope;
    const int t = r.monTower;
    const int x = r.difficultItem;
    const float m = r.m;
    const auto step = static_cast<float>(MiddleBossCounterStep(x));

    // Sword r0 at a fixed 20, else r1.
    {
        const float roll = Roll();
        if (roll < 20.0f) Drop(EquipmentId(kSword, 0, t), r.v);
        else if (roll < 70.0f * m) Drop(EquipmentId(kSword, 1, t), r.v);
    }

    // Sword r2. The first middle-boss kills in tower 0 (until a sword is won or two kills
    // are counted) roll at 50 m and raise the sword's counter by 50 per miss, for the ordinary
    // rule that follows.
    const int firstBossKill = rt::SecurePrefs::getInt(kFirstBossKillKey, 0);
    const int getBossItem = rt::SecurePrefs::getInt(kGetBossItemKey, 0);
    if (t != 0 || firstBossKill > 1 || getBossItem != 0) {
        CounterRoll(CounterItem(kSword, 2, t, x), step, EquipmentId(kSword, 2, t), r.v, true, kFailFloor);
    } else {
        rt::SecurePrefs::setInt(kFirstBossKillKey, firstBossKill + 1);
        const int swordR2 = EquipmentId(kSword, 2, t);
        const int counter = GetCounter(swordR2);
        const bool hit = Roll() < 50.0f * m;
        if (hit) {
            Drop(swordR2, r.v);
            SetCounter(swordR2, 0);
            rt::SecurePrefs::setInt(kGetBossItemKey, getBossItem + 1);
        } else {
            SetCounter(swordR2, counter + 50);
        }
        balanceStarted = true;
        balance = hit ? 1 : 0;
    }

    // Armor, then its r2 counter.
    {
        const float roll = Roll();
        if (roll < 15.0f * m) Drop(EquipmentId(kArmor, 0, t), r.v);
        else if (roll < 50.0f * m) Drop(EquipmentId(kArmor, 1, t), r.v);
        CounterRoll(CounterItem(kArmor, 2, t, x), step, EquipmentId(kArmor, 2, t), r.v, true, kFailFloor);
    }

    // Head, Shoes and Ring, each followed by its r2 counter.
    for (int kind : {kHead, kShoes, kRing}) {
        const float roll = Roll();
        if (roll < 20.0f * m) Drop(EquipmentId(kind, 0, t), r.v);
        else if (roll < 50.0f * m) Drop(EquipmentId(kind, 1, t), r.v);
        CounterRoll(CounterItem(kind, 2, t, x), step, EquipmentId(kind, 2, t), r.v, true, kFailFloor);
    }

    // Earring r2 counter.
    CounterRoll(CounterItem(kEarring, 2, t, x), step, EquipmentId(kEarring, 2, t), r.v, true, kEarringFailFloor);

    // Potions: five times in six one potion (HP two times in three), else one of each.
    const int hp = ItemInfo::GetHpPotionByTier(r.p);
    const int mp = ItemInfo::GetMpPotionByTier(r.p);
    if (RollInt(6) == 0) {
        Drop(hp);
        Drop(mp);
    } else {
        Drop(RollInt(3) == 0 ? mp : hp);
    }

    // Evil stones and one more potion.
    const int stone = EvilStoneId();
    Drop(stone);
    if (r.monType > 102) {
        Drop(stone, 1, 2);
        Drop(stone, 1, 1 + RollInt(2));
        Drop(hp);
    } else {
        Drop(stone, 1, 1 + RollInt(2));
        Drop(stone);
        Drop(mp);
    }

    // Reinforce stones by the difficulty q of where the player stands and the tower type u.
    {
        const int q = r.inOtherWorld ? r.otherWorldDifficult : r.towerDifficult;
        const int u = r.towerType;
        if (q >= 3) StoneCounter(GatekeeperStoneAddition(q, u), q > 3);
    }

    // Demon material pairs.
    RollOver(MiddleBossDemonRoll(x, m, false), r.v);
    RollOver(MiddleBossDemonRoll(x, m, true), r.v);

    // One jewel roll.
    RollOver(MiddleBossJewelRoll(m), r.v);

    // Quest progress.
    sink.QuestProgress(r.d, t, QuestManager::QuestType::killedMiddleBoss, 1);

    // The gatekeeper below a tower's top floor tells the portal panel of bad luck.
    const bool inTower = !r.inOtherWorld && !r.inOtherWay;
    if (balance <= 1 && inTower && r.towerFloor == r.towerLastFloor - 1) sink.ThisDropItemPanelOn();
}

void MonsterLoot::DropBoss() {
    rt::SaveScope scope;
    const int t = r.monTower;
    const int x = r.difficultItem;
    const int d = r.d;
    const float m = r.m;
    const auto kf = static_cast<float>(BossCounterStep(x));
    const bool inTower = !r.inOtherWorld && !r.inOtherWay;
    const bool towerBoss = r.monType <= 202;
    const int hp = ItemInfo::GetHpPotionByTier(r.p);
    const int mp = ItemInfo::GetMpPotionByTier(r.p);

    // Rolls one kind: below `high` the `highRarity`, else below `low` the `lowRarity`.
    auto equipment = [&](int kind, float high, int highRarity, float low, int lowRarity) {
        const float roll = Roll();
        if (roll < high) Drop(EquipmentId(kind, highRarity, t), r.v);
        else if (roll < low) Drop(EquipmentId(kind, lowRarity, t), r.v);
    };

    // Equipment.
    if ((r.inOtherWorld && !r.inOtherWay) || !towerBoss) {
        // Other-world bosses and types 203 and up: r3 or r2 of every kind but the earring.
        const float a = m * kf;
        equipment(kSword, a, 3, 1.8f * a, 2);
        equipment(kArmor, a, 3, 1.8f * a, 2);
        equipment(kHead, a, 3, 2.0f * a, 2);
        equipment(kShoes, a, 3, 2.0f * a, 2);
        equipment(kRing, a, 3, 2.1f * a, 2);
        Drop(hp);
        Drop(mp);
        Drop(hp);
        Drop(mp);
        balanceStarted = true;
        balance = 0;
    } else {
        // Tower bosses: r1 or r2 of each kind (the r1 chances of Sword, Head, Shoes and Ring
        // fixed), then the counted r3 counters.
        const float g = m * (0.4f * kf + 50.0f);
        equipment(kSword, 60.0f, 1, 0.4f * kf * m + 60.0f, 2);
        equipment(kArmor, 50.0f * m, 1, g, 2);
        equipment(kHead, 50.0f, 1, g, 2);
        equipment(kShoes, 50.0f, 1, g, 2);
        equipment(kRing, 50.0f, 1, g, 2);
        for (int kind : {kSword, kArmor, kHead, kShoes, kRing})
            CounterRoll(CounterItem(kind, 3, t, x), kf, EquipmentId(kind, 3, t), r.v, true, kFailFloor);
        CounterRoll(CounterItem(kEarring, 3, t, x), kf, EquipmentId(kEarring, 3, t), r.v, true, kEarringFailFloor);
        if (d >= 1) {
            // One counter per tower and difficulty: r3 necklaces above difficulty 3, else r2.
            const int rarity = d > 3 ? 3 : 2;
            const int necklace = EquipmentId(kNecklace, rarity, t);
            CounterRoll(necklace + kTowerCount * d, kf, necklace, r.v, true, kFailFloor);
        }
        const int stone = EvilStoneId();
        Drop(stone, 1, 2 + RollInt(2));
        Drop(stone, 1, 2);
        if (Roll() < 50.0f) Drop(stone, 1, 2);
        Drop(hp);
        Drop(mp);
        Drop(Roll() < 50.0f * m ? mp : hp);
    }

    // Reinforce stones from difficulty 3.
    {
        const int u = r.towerType;
        if (d >= 3) StoneCounter(LordStoneAddition(d, u), true);
    }

    if (towerBoss) {
        // The other-world ticket: index d with step 12 in the last tower (from difficulty 0),
        // index d - 1 with step 7 elsewhere (from difficulty 1).
        if (const int j = TicketIndex(t, d); j >= 0) {
            const int step = TicketStep(t);
            const std::string key = std::string(kTicketCounterKeyPrefix).append(std::to_string(j));
            const int counter = rt::SecurePrefs::getInt(key, 0);
            if (Roll() < TicketChance(t, d, m)) {
                Drop(static_cast<int>(ItemInfo::Item::OtherWorldItem) + j, r.v);
                rt::SecurePrefs::setInt(key, 0);
            } else {
                rt::SecurePrefs::setInt(key, counter + step);
            }
        }

        // Demon materials, emblems, scrolls and books.
        const float q = BossDemonFactor(x);
        DemonMaterials(q);
        if (Roll() < 0.5f * m * q) Drop(static_cast<int>(ItemInfo::Item::DemonsEmblem), r.v);
        if (x > 1) {
            const float q2 = BossBrightHornFactor(x);
            if (Roll() < m * q2) Drop(static_cast<int>(ItemInfo::Item::DemonsBrightHorn), r.v);
            RollOver(BossScrollRoll(x, m), r.v);
        }

        // Energy of the tower's element.
        RollOver(BossEnergyRoll(t, d, m), 1);

        sink.QuestProgress(d, t, QuestManager::QuestType::killedBoss, 1);

        // The lord of a tower's top floor tells the portal panel of bad luck, and always at
        // difficulty 3 of the last tower.
        const bool lastTowerHard = r.towerDifficult == 3 && r.towerType == kLastTower;
        if (inTower && (balance <= 1 || lastTowerHard) && r.towerFloor == r.towerLastFloor) sink.ThisDropItemPanelOn();

        if (d >= 1 && Roll() < m * kf) Drop(EquipmentId(kNecklace, d > 3 ? 3 : 2, t), r.v);
    } else {
        // Types 203 and up: crafting materials by difficultItem and tower.
        using I = ItemInfo::Item;
        const auto id = [](I item) { return static_cast<int>(item); };
        const float xf = static_cast<float>(x);
        const float tf = static_cast<float>(t);
        const bool upToFive = x <= 5;
        const float fragment = upToFive ? 6 * xf + 0.3f * tf + 15 : 50;
        const float haetae = upToFive ? 4 * xf + 0.2f * tf + 4 : 28;
        const float small = upToFive ? 3 * xf + 0.1f * tf + 3 : 20;
        const float large = upToFive ? 6 * xf + 0.2f * tf + 6 : 39;
        if (Roll() < m * fragment) Drop(id(I::GoldenCoinFragment));
        if (Roll() < m * fragment) Drop(id(I::RedClawFragment));
        if (Roll() < m * haetae) Drop(id(I::HaetaeMaskFragment));
        float roll = Roll();
        if (roll < m * small) Drop(id(I::SturdyShield));
        else if (roll < m * large) Drop(id(I::GoldenCrystal));
        roll = Roll();
        if (upToFive) {
            if (roll < m * small) Drop(id(I::ManaBracelet));
            else if (roll < m * large) Drop(id(I::LifeNecklace));
        } else {
            if (roll < m * 20) Drop(id(I::ManaBracelet));
            if (Roll() < m * 20) Drop(id(I::LifeNecklace));
        }
        if (Roll() < m * small) Drop(id(I::RecoveryLyre));
        if (x >= 2) {
            const float scroll = upToFive ? 2 * (xf - 1) : 8;
            const float book = upToFive ? 4 * (xf - 1) : 16;
            roll = Roll();
            if (roll < m * scroll) Drop(id(I::GoldenScroll), r.v);
            else if (roll < m * book) Drop(id(I::ExperienceBook), r.v);
        }
    }

    // Jewels of every boss.
    RollOver(BossJewelRollA(x, m), 1);
    RollOver(BossJewelRollB(x, m), 1);
}

}  // namespace game
