// The roll of the stage merchant's goods for one floor, apart from the shop's screen so that the
// floor's inputs can be given directly.
//
// From the floor's item level a, its difficulty and its tower index: c items of each body kind
// (sword, armour, head, shoes; c = 3 from a = 3, 2 at a = 2, 1 below), each with its own level and
// rarity; from a = 2 two rings and an earring sharing one level; four stacks of a health and of a
// mana potion fitted to the difficulty and tower; one stack of elixirs; now and then a buff
// potion; the reload ticket last unless the floor's reload was used. Every draw goes through
// rt::Random in a fixed order, so a seed repeats a floor's goods.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "items/item_info.h"

namespace game {

struct StageShopStockInputs {
    int itemLevel = 1;   // a: the floor's drop item level
    int difficulty = 0;  // 0..8 (others are brought into that range)
    int tower = 0;       // 0..12: the tower of the stage level
    bool withTicket = true;
    // Kind bases of the body kinds (sword, armour, head, shoes) by rarity; the tower index is
    // added to them.
    std::array<int, 4> normalTypes{100000, 200000, 210000, 220000};
    std::array<int, 4> rareTypes{101000, 201000, 211000, 221000};
    std::array<int, 4> uniqueTypes{102000, 202000, 212000, 222000};
};

// The rarity an equipment draw r in [0, 99] gives, with `rareUpTo` the last draw that gives rare
// (72 for the body kinds, 52 for accessories): rare up to it, normal up to 97, unique above.
// Answers 0 normal, 1 rare, 2 unique.
int StageShopRarityOf(int r, int rareUpTo);

// One entry of a roll before its record is made: ItemInfo::SettingItem(level, id, count).
struct StageShopStockEntry {
    int level = 1;
    int id = 0;
    int count = 1;
    bool operator==(const StageShopStockEntry&) const = default;
};

// The roll's own draws (levels, rarities, the buff potion and its count), in the order above,
// and nothing else: the entries in stock order.
std::vector<StageShopStockEntry> RollStageShopPlan(const StageShopStockInputs& in);

// The goods in stock order: the plan's draws first, then each record made in turn (making an
// equipment record draws its options).
std::vector<std::shared_ptr<ItemInfo>> RollStageShopStock(const StageShopStockInputs& in);

}  // namespace game
