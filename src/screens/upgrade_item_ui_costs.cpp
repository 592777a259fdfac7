// The rules of one upgrade step: ceilings, costs by level band, affordability and the mark.
//
// Every evaluation reads the item, the player's holdings and the stored highest level afresh, so
// the allowance follows the player's progress at once. Nothing here changes state except the
// mark (StageStartCheckPossibleUpgrade).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "dungeon/dungeon_generation_system.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/data/secure_prefs.h"
#include "player/mythic_difficulty_balance.h"
#include "player/player_lookup.h"
#include "screens/upgrade_item_ui.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

// The band paid with reinforce stones and free of any progress ceiling.
constexpr int kStoneBandFirst = 200;
constexpr int kStoneBandLast = ItemInfo::maxLevel - 1;  // 749
// The Zirl price of a band step for an item that has none.
constexpr int kBandZirlWithoutPrice = 1000;
// One difficulty spans the floors of every tower plus five levels.
constexpr int kDifficultySpan = StageManager::towerDifficultMax + 5;
constexpr int kLastTower = StageManager::towerNum - 1;
// The stored highest level is read within these bounds, so the reference position cannot
// overflow (a damaged or foreign store may hold anything).
constexpr int kHighLevelReadMax = 1000000;

// The gold percent and Zirl factor from a level on; the rows are in rising order of level.
struct LevelPrice {
    int fromLevel;
    int goldPercent;
    float zirlFactor;
};

constexpr std::array<LevelPrice, 28> kLevelPrices = {{
    {0, 75, 0.16f},      {68, 85, 0.18f},     {136, 95, 0.20f},    {204, 120, 0.24f},   {220, 160, 0.28f},
    {240, 200, 0.32f},   {260, 250, 0.36f},   {280, 300, 0.42f},   {300, 400, 0.48f},   {320, 500, 0.54f},
    {340, 600, 0.60f},   {360, 800, 0.75f},   {380, 1000, 0.95f},  {400, 1300, 1.2f},   {420, 1600, 1.5f},
    {440, 2000, 1.85f},  {460, 2400, 2.25f},  {480, 3000, 2.7f},   {500, 3600, 3.3f},   {520, 4500, 4.0f},
    {540, 5400, 4.8f},   {560, 6600, 5.8f},   {580, 7800, 7.0f},   {600, 9600, 8.4f},   {620, 11400, 10.0f},
    {640, 13800, 11.8f}, {660, 16200, 13.8f}, {680, 19200, 16.0f},
}};

const LevelPrice& PriceRowOf(int level) {
    const LevelPrice* row = &kLevelPrices.front();
    for (const LevelPrice& r : kLevelPrices) {
        if (level < r.fromLevel) break;
        row = &r;
    }
    return *row;
}

// Stones of one step in the bands of ten levels from 280 to 479.
constexpr std::array<int, 20> kStonesByTen = {40,  50,  60,  70,  80,  90,  100, 120, 140, 160,
                                              180, 200, 220, 240, 270, 300, 330, 360, 400, 440};


UpgradeItemUI::UpgradeCost Refusal() { return {}; }

}  // namespace

// ---------------------------------------------------------------- progress

StageManager::Tower UpgradeItemUI::UpgradeReferencePosition(int highLevel) {
    const int reference = std::clamp(highLevel, 0, kHighLevelReadMax) + 2;
    StageManager::Tower pos = StageManager::GetTowerTypeWithItemLevel(reference);
    const int lastFloorLevel =
        StageManager::towerAccumFloor[kLastTower] + StageManager::towerMaxFloor[kLastTower] + pos.difficult * kDifficultySpan;
    if (pos.type == kLastTower && reference > lastFloorLevel) {
        if (pos.difficult + 1 < StageManager::DifficultLvMax)
            pos = StageManager::Tower{0, 1, pos.difficult + 1};
        else
            pos = StageManager::Tower{kLastTower, StageManager::towerMaxFloor[kLastTower], StageManager::DifficultLvMax - 1};
    }
    return pos;
}

int UpgradeItemUI::UpgradeAllowance(int difficult, int rarity) {
    int allowance = difficult <= 0 ? 2 : (difficult == 1 ? 4 : 9);
    if (rarity == 2 || rarity == 3) allowance += 6;
    return allowance;
}

bool UpgradeItemUI::LevelCeilingAllows(int level, int rarity, int highLevel) {
    if (level < 1 || level >= ItemInfo::maxLevel) return false;
    if (InReinforceStoneBand(level)) return true;
    const int high = std::clamp(highLevel, 0, kHighLevelReadMax);
    const int difficult = UpgradeReferencePosition(high).difficult;
    if (difficult <= 2) return level <= high + UpgradeAllowance(difficult, rarity);
    return level <= kStoneBandLast;
}

// ---------------------------------------------------------------- prices by level

rt::BigInt UpgradeItemUI::GetGoldMultiplier(int level, const rt::BigInt& baseGold) {
    return baseGold * rt::BigInt(PriceRowOf(level).goldPercent) / rt::BigInt(100);
}

int UpgradeItemUI::GetZirlMultiplier(int level, int baseZirl) {
    // Single precision, as the prices have always been figured; a product past the int range
    // (a large base at a high factor) is held at the range's end, which no purse can pay.
    const float product = static_cast<float>(baseZirl) * PriceRowOf(level).zirlFactor;
    constexpr float kIntEnd = 2147483648.0f;  // 2^31, the first float past the int range
    if (product >= kIntEnd) return std::numeric_limits<int>::max();
    if (product < -kIntEnd) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(product));
}

int UpgradeItemUI::GetReinforceStoneAmount(int level) {
    if (level < 280) return 1 + std::clamp((level - kStoneBandFirst) / 2, 0, 29);
    if (level < 480) return kStonesByTen[static_cast<std::size_t>((level - 280) / 10)];
    if (level < 680) return 480 + 20 * ((level - 480) / 10);
    return 880;
}

// ---------------------------------------------------------------- one step

UpgradeItemUI::UpgradeCost UpgradeItemUI::GetUpgradeCost(const ItemInfo* item) const {
    if (!item) return Refusal();
    const int level = item->GetItemLevel();
    if (level < 1 || level >= ItemInfo::maxLevel) return Refusal();
    const int rarity = item->ThisItemRarity();
    const std::int64_t goldPrice = item->GetCostGold(0);
    const std::int64_t zirlPrice = item->GetCostZirl(0);
    if (goldPrice < 1) return Refusal();
    if (!LevelCeilingAllows(level, rarity, ItemInfo::ReadHighLevel())) return Refusal();

    UpgradeCost cost;
    cost.gold = GetGoldMultiplier(level, rt::BigInt(goldPrice));
    const int zirlBase = static_cast<int>(std::min<std::int64_t>(zirlPrice, std::numeric_limits<int>::max()));
    if (InReinforceStoneBand(level)) {
        cost.zirl = zirlPrice < 1 ? kBandZirlWithoutPrice : GetZirlMultiplier(level, zirlBase);
        cost.stone = GetReinforceStoneAmount(level);
    } else {
        cost.zirl = zirlPrice < 1 ? -1 : GetZirlMultiplier(level, zirlBase);
        cost.stone = -1;
    }
    cost.isPossible = true;
    if (rarity <= 1) cost.gold = MythicDifficultyBalance::LowRarityUpgradeGold(cost.gold, level);
    return cost;
}

bool UpgradeItemUI::CheckItemPossible(const ItemInfo& item) const {
    const UpgradeCost cost = GetUpgradeCost(&item);
    if (!cost.isPossible) return false;
    const PlayerInfo* player = CostPlayer();
    if (!player) return false;
    if (cost.gold.sign() > 0 && player->GetHaveGolds() < cost.gold) return false;
    if (cost.zirl > 0 && player->GetHaveZirls() < cost.zirl) return false;
    if (cost.stone > 0 && GetHaveReinforceStones() < cost.stone) return false;
    return true;
}

bool UpgradeItemUI::InReinforceStoneBand(int level) { return level >= kStoneBandFirst && level <= kStoneBandLast; }

int UpgradeItemUI::GetHaveReinforceStones() const {
    const InventoryManager* bag = CostInventory();
    return bag ? bag->GetItemNumFromInventoryAndStorage(kReinforceStoneItem) : 0;
}

// ---------------------------------------------------------------- the blacksmith's mark

void UpgradeItemUI::StageStartCheckPossibleUpgrade() {
    ++stageStartCheckCount;
    const bool wasOn = markOn;
    const EquipmentManager* equipment = CachedSibling(*this, costEquipmentManager);
    markOn = equipment && equipment->GetUpgradePossibleEquipment();
    if (DungeonGenerationSystem* dungeon = CachedSibling(*this, costDungeonGenerationSystem))
        dungeon->BlacksmithNpcMarkOn(markOn);
    if (!wasOn && markOn) TutorialManager::Raise(TutorialEvent::BlacksmithReady);
}

// ---------------------------------------------------------------- neighbours

PlayerInfo* UpgradeItemUI::CostPlayer() const { return FindPlayerInfo(scene(), costPlayerInfo); }

InventoryManager* UpgradeItemUI::CostInventory() const { return CachedSibling(*this, costInventoryManager); }

}  // namespace game
