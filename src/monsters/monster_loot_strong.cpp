// The loot table of the strong bosses, monType 300 to 399: the tower lords of the first worlds
// (monTower 4 or less), the lords of towers 9, 7 and 6, then a common part for every tower.
//
// Contract of this table, beyond the shared rules of monster_loot.h:
// - Every roll the table names is drawn, in the order written here, even when its chance is 0
//   (a demon-material roll with q = 0 is drawn and never succeeds); a rule whose condition does
//   not hold draws nothing. A random tower (integer roll 0..12) is drawn after the roll that
//   decides the rarity, and only when something of that tower drops.
// - m multiplies every chance; no chance of this table is fixed.
// - The potions are the six of tier p; other items drop at level 1 unless the table gives v.
// - The `EarringOther` and `NecklaceOther` families exist for towers 0-4 and 6-9 only, and every
//   strong-boss template keeps its monTower there. A strong boss of another tower would drop an
//   id that names no item: Drop() skips it with a warning while its counter moves as for a real
//   item.
// - The sword-emblem counter runs only while the equipment has at most two weapon slots and the
//   bag holds no SwordEmblem (r.weaponNum, r.hasSwordEmblem). From difficulty 6 its step is 0, so
//   its chance stays m x counter and a counter of 0 never drops there: intended.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "items/item_info.h"
#include "monsters/loot_item_ids.h"
#include "monsters/monster_loot.h"

namespace game {

namespace {

using Item = ItemInfo::Item;

using loot_items::Id;

// The equipment kinds that the first tower lords roll over every tower, with the integer roll
// (0..99) below which the first successful tower gives r2 instead of r3.
struct AnyTowerKind {
    int base;
    int r2Below;
};
constexpr std::array<AnyTowerKind, 5> kAnyTowerKinds{{{MonsterLoot::kSword, 98},
                                                      {MonsterLoot::kArmor, 97},
                                                      {MonsterLoot::kHead, 96},
                                                      {MonsterLoot::kShoes, 96},
                                                      {MonsterLoot::kRing, 95}}};

bool Below(float chance) { return MonsterLoot::Roll() < chance; }

// A random tower's piece of a kind: integer roll 0..12.
int RandomTowerPiece(int kindBase, int rarity) {
    return MonsterLoot::EquipmentId(kindBase, rarity, MonsterLoot::RollInt(MonsterLoot::kTowerCount));
}

// The towers 0 to 12 are tried in order, each with one roll below `chance`; the first success
// gives the kind's r2 of that tower when an integer roll 0..99 is below r2Below, else its r3.
// Returns whether a tower succeeded.
bool AnyTowerPiece(MonsterLoot& loot, int kindBase, float chance, int r2Below) {
    for (int tower = 0; tower < MonsterLoot::kTowerCount; ++tower) {
        if (!Below(chance)) continue;
        const int rarity = MonsterLoot::RollInt(100) < r2Below ? 2 : 3;
        loot.Drop(MonsterLoot::EquipmentId(kindBase, rarity, tower), loot.r.v);
        return true;
    }
    return false;
}

// The ticket counter of the first tower lords: a roll below m x (counter + 5) drops the ticket
// and resets the counter; a miss raises it by 5, never above 100.
void TicketCounter(MonsterLoot& loot, int ticketId) {
    constexpr int kStep = 5;
    constexpr int kCap = 100;
    const int c = MonsterLoot::GetCounter(ticketId);
    if (Below(loot.r.m * static_cast<float>(c + kStep))) {
        loot.Drop(ticketId);
        MonsterLoot::SetCounter(ticketId, 0);
    } else {
        MonsterLoot::SetCounter(ticketId, std::clamp(c + kStep, 0, kCap));
    }
}

// One counter roll of each item, step s, dropping the item itself at level 1.
void MaterialCounters(MonsterLoot& loot, std::initializer_list<Item> items, float step) {
    for (Item item : items) loot.CounterRoll(Id(item), step, Id(item), 1);
}

// The material counter of the demon-dragon lord (t = 9) by difficulty.
void DemonDragonCounters(MonsterLoot& loot, int d) {
    if (d > 7) MaterialCounters(loot, {Item::BreathOfDemonDragon}, 20);
    else if (d == 7) MaterialCounters(loot, {Item::EyeOfDemonDragon}, 20);
    else if (d == 6) MaterialCounters(loot, {Item::MagicBallOfDark}, 20);
    else if (d == 5) MaterialCounters(loot, {Item::BookOfSoul}, 20);
    else if (d == 4) MaterialCounters(loot, {Item::DragonsCore}, 30);
    else if (d == 3) MaterialCounters(loot, {Item::DragonsFang, Item::DragonsHorn, Item::DragonsScale}, 15);
}

// The material counter of the dark-overlord lord (t = 7) by difficulty.
void DarkOverlordCounters(MonsterLoot& loot, int d) {
    if (d > 7) MaterialCounters(loot, {Item::CrownOfDarkOverLord}, 20);
    else if (d == 7) MaterialCounters(loot, {Item::EyeOfDarkOverLord}, 20);
    else if (d == 6) MaterialCounters(loot, {Item::SoulOfDarkOverLord}, 20);
    else if (d == 5) MaterialCounters(loot, {Item::HornOfDarkOverlord}, 20);
    else if (d == 4) MaterialCounters(loot, {Item::FeatherOfDarkOverLord}, 25);
    else if (d == 3) MaterialCounters(loot, {Item::CupOfDarkOverLord}, 25);
    else if (d == 2) MaterialCounters(loot, {Item::CoreOfDarkOverlord}, 25);
}

// The ancient-material counters of the lord of tower 6 by difficulty (d of 5 or less; above 5
// the caller rolls them with MagicGlasses).
void AncientCounters(MonsterLoot& loot, int d) {
    if (d == 5) MaterialCounters(loot, {Item::AncientTreasure}, 5);
    else if (d == 4) MaterialCounters(loot, {Item::AncientTriangle}, 8);
    else if (d == 3) MaterialCounters(loot, {Item::DarknessEye}, 8);
    else if (d == 2) MaterialCounters(loot, {Item::MagicStone, Item::DimensionCube, Item::DragonShield}, 3);
    else if (d == 1) MaterialCounters(loot, {Item::WingCrystal, Item::MoonCrystal}, 4);
}

// A value of a table by difficultItem x (the table starts at firstX), else `otherwise`.
template <std::size_t N>
float ByX(const std::array<float, N>& table, int firstX, int x, float otherwise) {
    const int i = x - firstX;
    return i >= 0 && i < static_cast<int>(N) ? table[static_cast<std::size_t>(i)] : otherwise;
}

// Ring and Earring of a random tower for the lords of towers 7 and 6: one roll each, below
// r2Below x m the r2, else below r3Below x m the r3, else the r1.
void RingAndEarringOfARandomTower(MonsterLoot& loot, float ringR2, float ringR3, float earringR2,
                                  float earringR3) {
    const float m = loot.r.m;
    const auto piece = [&](int kindBase, float r2Below, float r3Below) {
        const float roll = MonsterLoot::Roll();
        const int rarity = roll < m * r2Below ? 2 : (roll < m * r3Below ? 3 : 1);
        loot.Drop(RandomTowerPiece(kindBase, rarity), loot.r.v);
    };
    piece(MonsterLoot::kRing, ringR2, ringR3);
    piece(MonsterLoot::kEarring, earringR2, earringR3);
}

}  // namespace

void MonsterLoot::DropStrongBoss() {
    const int t = r.monTower;
    const int d = r.d;
    const int x = r.difficultItem;
    const float m = r.m;
    const float h = static_cast<float>(d + 1);
    const float y = static_cast<float>(x + 1);
    const float k3 = d >= 0 && d <= 9 ? 2.0f : 1.0f;

    for (int i = 0; i < 3; ++i) {
        Drop(ItemInfo::GetHpPotionByTier(r.p));
        Drop(ItemInfo::GetMpPotionByTier(r.p));
    }

    if (t <= 4) {
        // The tower lords of the first worlds.
        for (const AnyTowerKind& kind : kAnyTowerKinds) {
            if (!AnyTowerPiece(*this, kind.base, 0.8f * m * k3, kind.r2Below))
                Drop(RandomTowerPiece(kind.base, 1), r.v);
        }
        AnyTowerPiece(*this, kEarring, 0.4f * m * k3, 95);

        const int swordOther = Id(Item::SwordOther0003) + t;
        CounterRoll(swordOther + 100 * d, k3, swordOther, r.v);

        TicketCounter(*this, Id(Item::OtherWorldItem00) + 10 * t + d);

        if (r.weaponNum <= 2 && !r.hasSwordEmblem) {
            const float step = d < 6 ? 3.0f : 0.0f;
            CounterRoll(Id(Item::SwordEmblem), step, Id(Item::SwordEmblem), 1);
        }

        if (d > 1) {
            const int addition = d == 2 ? 75 : d == 3 ? 200 : d == 4 ? 350 : d == 5 ? 500 : 600;
            StoneCounter(addition, true);
        }

        const float g = 1.5f * m * h;
        switch (t) {
            case 0: if (Below(g)) Drop(Id(Item::FireEnergy)); break;
            case 1: if (Below(g)) Drop(Id(Item::LightningEnergy)); break;
            case 2: if (Below(g)) Drop(Id(Item::IceEnergy)); break;
            case 3: if (Below(g)) Drop(Id(Item::SoulEnergy)); break;
            case 4: {
                const float roll = Roll();
                if (roll < 0.5f * m * h) Drop(Id(Item::FireEnergy));
                else if (roll < m * h) Drop(Id(Item::IceEnergy));
                else if (roll < g) Drop(Id(Item::LightningEnergy));
                else if (roll < 2.0f * m * h) Drop(Id(Item::SoulEnergy));
                break;
            }
            default: break;
        }

        const float q = ByX(std::array<float, 10>{3, 6, 9, 12, 15, 15, 15, 15, 15, 15}, 0, x, 1);
        DemonMaterials(q);
        if (Below(0.5f * m * q)) Drop(Id(Item::DemonsEmblem), r.v);
        if (x > 1 && Below(m * std::min(q, 2.5f * static_cast<float>(x - 1)))) Drop(Id(Item::DemonsBrightHorn), r.v);

        const float potential = Roll();
        if (potential < 0.4f * m * y) Drop(kJewelOfPotential);
        else if (potential < 1.4f * m * y) Drop(kJewelOfChaos);
        const float fate = Roll();
        if (fate < m * y) Drop(kJewelOfFate);
        else if (fate < 1.1f * m * y) Drop(kJewelOfChance);
        else if (fate < 1.2f * m * y) Drop(kJewelOfAbyss);
    } else if (t == 9) {
        // The demon-dragon lord.
        for (const auto& [kindBase, rarity] : {std::pair{kRing, 2}, std::pair{kRing, 3}, std::pair{kEarring, 2},
                                               std::pair{kEarring, 3}}) {
            if (Below(20.0f * m)) Drop(RandomTowerPiece(kindBase, rarity), r.v);
        }
        DemonDragonCounters(*this, d);

        const float q = ByX(std::array<float, 7>{20, 40, 40, 40, 40, 40, 40}, 3, x, 0);
        DemonMaterials(q);
        if (x > 1) {
            const float q2 = std::min(q, 5.0f * static_cast<float>(x - 1));
            const float roll = Roll();
            if (roll < m * q2) Drop(Id(Item::DemonsEmblem), r.v);
            else if (roll < 2.0f * m * q2) Drop(Id(Item::DemonsBrightHorn), r.v);
        }

        const float potential = Roll();
        if (potential < m * y) Drop(kJewelOfPotential);
        else if (potential < 3.0f * m * y) Drop(kJewelOfChaos);
        const float fate = Roll();
        if (fate < m * y) Drop(kJewelOfFate);
        else if (fate < 1.3f * m * y) Drop(kJewelOfAbyss);
    } else if (t == 7) {
        // The dark-overlord lord. Its DemonsEmblem and DemonsBrightHorn are at level 1: the
        // table gives no level for them.
        RingAndEarringOfARandomTower(*this, 15, 25, 7.5f, 12.5f);
        DarkOverlordCounters(*this, d);

        const float q = ByX(std::array<float, 8>{10, 20, 30, 30, 30, 30, 30, 30}, 2, x, 0);
        DemonMaterials(q);
        if (x > 1) {
            const float q2 = std::min(q, 4.0f * static_cast<float>(x - 1));
            const float roll = Roll();
            if (roll < m * q2) Drop(Id(Item::DemonsEmblem));
            else if (roll < 2.0f * m * q2) Drop(Id(Item::DemonsBrightHorn));
        }

        const float potential = Roll();
        if (potential < 0.3f * m * y) Drop(kJewelOfPotential);
        else if (potential < 0.6f * m * y) Drop(kJewelOfChaos);
        const float fate = Roll();
        if (fate < 2.6f * m * y) Drop(kJewelOfFate);
        else if (fate < 2.9f * m * y) Drop(kJewelOfChance);
    } else if (t == 6) {
        // The ancient lord.
        RingAndEarringOfARandomTower(*this, 10, 15, 5, 7.5f);

        // The fraction keeps the chance just above the whole step; a miss adds the whole part.
        const float s = ByX(std::array<float, 9>{5.00001f, 8.00001f, 12.00001f, 16.00001f, 16.00001f, 16.00001f,
                                                 16.00001f, 16.00001f, 16.00001f},
                            1, x, 3.00001f);
        MaterialCounters(*this,
                         {Item::GoldenCrystal, Item::OddDice, Item::ManaBracelet, Item::LifeNecklace,
                          Item::SturdyShield, Item::RecoveryLyre},
                         s);

        if (d > 5) {
            if (Below(3.0f * m)) Drop(Id(Item::MagicGlasses));
            const Item ancient = d > 7 ? Item::AncientWings : d == 6 ? Item::AncientOfMask : Item::AncientJewel;
            MaterialCounters(*this, {ancient}, 5);
        } else if (d > 0) {
            if (Below(0.5f * m * y)) Drop(Id(Item::MagicGlasses));
            AncientCounters(*this, d);
        }

        const float energy = Roll();
        if (energy < 0.5f * m * h) Drop(Id(Item::FireEnergy));
        else if (energy < m * h) Drop(Id(Item::IceEnergy));
        else if (energy < 1.5f * m * h) Drop(Id(Item::LightningEnergy));
        else if (energy < 2.0f * m * h) Drop(Id(Item::SoulEnergy));

        DemonMaterials(ByX(std::array<float, 9>{2, 3, 5, 7, 7, 7, 7, 7, 7}, 1, x, 1));
        if (x > 1 && Below(1.5f * m * static_cast<float>(x - 1))) Drop(Id(Item::DemonsEmblem), r.v);

        if (Below(2.0f * m * h)) Drop(Id(Item::HaetaeMaskFragment));

        const float potential = Roll();
        if (potential < 0.5f * m * y) Drop(kJewelOfPotential);
        else if (potential < m * y) Drop(kJewelOfChaos);
        const float fate = Roll();
        if (fate < 0.5f * m * y) Drop(kJewelOfFate);
        else if (fate < 0.6f * m * y) Drop(kJewelOfEvolution);
    }

    // Common part of every strong boss.
    const int earringOther = Id(Item::EarringOther0003) + t;
    CounterRoll(earringOther + 100 * d, k3, earringOther, r.v);

    if (d > 3) {
        const int necklaceOther = Id(Item::NecklaceOther0003) + t;
        CounterRoll(necklaceOther, k3, necklaceOther, r.v);
    } else {
        const int necklace = EquipmentId(kNecklace, d > 1 ? 3 : 2, 12);  // Necklace1203, Necklace1202
        CounterRoll(necklace + 13 * d, k3, necklace, r.v);
    }

    if (x > 0) {
        const float roll = Roll();
        const float fx = static_cast<float>(x);
        if (roll < 2.0f * m * fx) Drop(Id(Item::GoldenScroll), r.v);
        else if (roll < 4.0f * m * fx) Drop(Id(Item::ExperienceBook), r.v);
    }
}

}  // namespace game
