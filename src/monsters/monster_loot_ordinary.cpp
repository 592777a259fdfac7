// The loot of ordinary monsters: the basic monster (monType 0) and the other ordinary kinds
// (1 to 99). Every chance is a float roll in [0, 100) below the chance times the drop multiplier;
// equipment drops at item level v, everything else at level 1, one piece each.
#include <array>

#include "items/item_info.h"
#include "monsters/monster_loot.h"
#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"

namespace game {

namespace {

// Swords given by the first-sword rule (at most kFirstSwordMax) and potions given by the
// first-potion rule (at most kFirstPotionMax).
constexpr const char* kFirstSwordsKey = "FirstSwords";
constexpr const char* kFirstPotionsKey = "FirstPotions";
constexpr int kFirstSwordMax = 3;
constexpr int kFirstPotionMax = 30;
// The first-sword rule holds only for item levels below this.
constexpr int kFirstSwordLevelBelow = 3;

// The basic monster's lower (r0) and higher (r1) equipment chance by difficulty 0..5 (5 and up).
struct BasicChance {
    float r0;
    float r1;
};
constexpr std::array<BasicChance, 6> kBasicChances{{
    {0.1f, 0.15f}, {0.075f, 0.14f}, {0.06f, 0.125f}, {0.04f, 0.11f}, {0.025f, 0.1f}, {0.005f, 0.08f}}};

BasicChance BasicChanceOf(int d) {
    if (d <= 0) return kBasicChances[0];
    if (d >= 5) return kBasicChances[5];
    return kBasicChances[static_cast<std::size_t>(d)];
}

// An elite's drop multiplier factor by difficultItem 0..7; 3.5 otherwise.
constexpr std::array<float, 8> kEliteFactor{6.5f, 6.0f, 5.5f, 5.0f, 4.5f, 4.0f, 3.8f, 3.6f};

float EliteFactorOf(int x) {
    if (x < 0 || x >= static_cast<int>(kEliteFactor.size())) return 3.5f;
    return kEliteFactor[static_cast<std::size_t>(x)];
}

// A special monster's chances for one kind, in units of c: r0 below r0, r1 below r1, the rare
// slot below rare.
struct KindChance {
    int kindBase;
    float r0;
    float r1;
    float rare;
};

}  // namespace

void MonsterLoot::DropBasicMonster() {
    rt::SaveScope scope;
    const int t = r.monTower;
    const BasicChance chance = BasicChanceOf(r.d);

    for (int kind : {kSword, kArmor, kHead, kShoes}) {
        const float roll = Roll();
        if (roll < r.m * chance.r0) Drop(EquipmentId(kind, 0, t), r.v);
        else if (roll < r.m * chance.r1) Drop(EquipmentId(kind, 1, t), r.v);
    }

    const float potion = Roll();
    if (potion < r.m * 0.025f) Drop(ItemInfo::GetHpPotionByTier(r.p));
    else if (potion < r.m * 0.05f) Drop(ItemInfo::GetMpPotionByTier(r.p));

    if (Roll() < r.m * 1.25f) Drop(EvilStoneId());

    sink.QuestProgress(r.d, t, QuestManager::QuestType::killedMonster, 1);
}

void MonsterLoot::DropSpecialMonster() {
    rt::SaveScope scope;
    const int t = r.monTower;
    const int x = r.difficultItem;
    // An elite's multiplier replaces m for every chance of this table.
    const float m = r.elite ? r.m * EliteFactorOf(x) : r.m;

    // The rare slot of a kind: from difficultItem 3 a reinforce stone seven times in ten, else
    // the kind's r2.
    auto rareSlot = [&](int kindBase) {
        if (x > 2 && RollInt(10) < 7) Drop(kReinforceStone);
        else Drop(EquipmentId(kindBase, 2, t), r.v);
    };

    // Sword. While the item level is below 3 and fewer than three first swords were given, the
    // first-sword rule replaces the ordinary chances; only its r1 swords count.
    {
        const float roll = Roll();
        const int firstSwords = rt::SecurePrefs::getInt(kFirstSwordsKey, 0);
        if (r.v < kFirstSwordLevelBelow && firstSwords < kFirstSwordMax) {
            if (roll < 2.4f * m) {
                Drop(EquipmentId(kSword, 0, t), r.v);
            } else if (roll < 10.0f * m) {
                Drop(EquipmentId(kSword, 1, t), r.v);
                rt::SecurePrefs::setInt(kFirstSwordsKey, firstSwords + 1);
            }
        } else if (roll < 1.4f * m) {
            Drop(EquipmentId(kSword, 0, t), r.v);
        } else if (roll < 2.6f * m) {
            Drop(EquipmentId(kSword, 1, t), r.v);
        } else if (roll < 2.615f * m) {
            rareSlot(kSword);
        }
    }

    // The other kinds, in units of c (1.25 m for an elite).
    float c = r.elite ? 1.25f * m : m;
    static constexpr KindChance kKinds[] = {
        {kArmor, 1.4f, 2.5f, 2.513f}, {kHead, 1.4f, 2.6f, 2.613f},  {kShoes, 1.4f, 2.5f, 2.513f},
        {kRing, 0.4f, 0.8f, 0.804f},  {kEarring, 0.25f, 0.5f, 0.504f},
    };
    for (const KindChance& k : kKinds) {
        const float roll = Roll();
        if (roll < k.r0 * c) Drop(EquipmentId(k.kindBase, 0, t), r.v);
        else if (roll < k.r1 * c) Drop(EquipmentId(k.kindBase, 1, t), r.v);
        else if (roll < k.rare * c) rareSlot(k.kindBase);
    }

    if (r.elite) c *= 4.0f;

    // Potions. At difficulty 0 of towers 0 to 2 the first thirty potions come at high chances.
    {
        const float roll = Roll();
        const bool firstPotionCase = r.towerDifficult <= 0 && r.towerType < 3;
        const int firstPotions = firstPotionCase ? rt::SecurePrefs::getInt(kFirstPotionsKey, 0) : 0;
        if (firstPotionCase && firstPotions < kFirstPotionMax) {
            bool given = true;
            if (roll < 10.0f * c) Drop(ItemInfo::GetMpPotionByTier(r.p));
            else if (roll < 18.0f * c) Drop(ItemInfo::GetHpPotionByTier(r.p));
            else given = false;
            if (given) rt::SecurePrefs::setInt(kFirstPotionsKey, firstPotions + 1);
        } else if (roll < 0.55f * c) {
            Drop(ItemInfo::GetMpPotionByTier(r.p));
        } else if (roll < 1.1f * c) {
            Drop(ItemInfo::GetHpPotionByTier(r.p));
        }
    }

    if (Roll() < c * 0.003f * static_cast<float>(x + 1)) {
        static constexpr int kJewels[] = {kJewelOfPotential, kJewelOfChaos, kJewelOfFate};
        Drop(kJewels[RollInt(3)]);
    }

    if (Roll() < 22.0f * c) Drop(EvilStoneId());

    if (r.elite) {
        if (Roll() < 0.6f * c) Drop(EvilStoneId());
        const float potion = Roll();
        if (potion < 0.075f * c) Drop(ItemInfo::GetHpPotionByTier(r.p));
        else if (potion < 0.15f * c) Drop(ItemInfo::GetMpPotionByTier(r.p));
        sink.QuestProgress(r.d, t, QuestManager::QuestType::killedEliteMonster, 1);
    } else {
        sink.QuestProgress(r.d, t, QuestManager::QuestType::killedSpMonster, 1);
    }
}

}  // namespace game
