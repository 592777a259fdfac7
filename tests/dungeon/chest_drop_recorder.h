// Records what a treasure chest hands out when it opens, one line per ball or drop, in order:
// "gold 3", "zirl 4", "item 12101 x1 @1".
#pragma once

#include <string>
#include <vector>

#include "dungeon/treasure_chest_drops.h"

namespace game::test {

struct ChestDropRecorder final : ChestDropSink {
    void GoldBall(const rt::BigInt& amount) override { lines.push_back("gold " + amount.toString()); }
    void ZirlBall(int amount) override { lines.push_back("zirl " + std::to_string(amount)); }
    void DropItem(int id, int level, int count) override {
        lines.push_back("item " + std::to_string(id) + " x" + std::to_string(count) + " @" + std::to_string(level));
    }
    std::vector<std::string> lines;
};

}  // namespace game::test
