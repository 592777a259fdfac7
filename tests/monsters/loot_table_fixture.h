// The loot tests' world: a protected store on a fresh folder, scripted draws and a sink that
// writes down every drop, quest step and panel flag as one readable line.
//
// Lines: "<item name>[ L<level>][ x<count>]" for a drop (level and count shown when not 1),
// "quest <type> d<difficulty> t<tower> +<amount>", and "panel".
// Draws: R(v) is a float roll of v in [0, 100), I(n) an integer roll of n.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/item_info.h"
#include "monsters/monster_loot.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "support/temp_folder.h"

namespace game::loot_test {

struct Draw {
    bool isInt;
    double value;
};
inline Draw R(double roll) { return {false, roll}; }
inline Draw I(int n) { return {true, static_cast<double>(n)}; }
using Draws = std::vector<Draw>;

using Events = std::vector<std::string>;
using Counters = std::vector<std::pair<std::string, int>>;

inline const char* QuestName(QuestManager::QuestType type) {
    using Q = QuestManager::QuestType;
    switch (type) {
        case Q::None: return "None";
        case Q::killedMonster: return "killedMonster";
        case Q::killedSpMonster: return "killedSpMonster";
        case Q::gettedEvilStone: return "gettedEvilStone";
        case Q::killedMiddleBoss: return "killedMiddleBoss";
        case Q::killedBoss: return "killedBoss";
        case Q::killedEliteMonster: return "killedEliteMonster";
    }
    return "?";
}

class RecordingSink final : public LootSink {
public:
    void DropItem(int id, int level, int count) override {
        std::string line = ItemInfo::GetItemEnumName(id);
        if (level != 1) line.append(" L").append(std::to_string(level));
        if (count != 1) line.append(" x").append(std::to_string(count));
        events.push_back(std::move(line));
    }
    void QuestProgress(int d, int tower, QuestManager::QuestType type, int p) override {
        events.push_back(std::string("quest ") + QuestName(type) + " d" + std::to_string(d) + " t" +
                         std::to_string(tower) + " +" + std::to_string(p));
    }
    void ThisDropItemPanelOn() override { events.emplace_back("panel"); }

    bool Has(const std::string& line) const {
        for (const auto& e : events)
            if (e == line) return true;
        return false;
    }

    Events events;
};

class LootTest : public ::testing::Test {
protected:
    // Queues the draws; once they are used up every further draw is `fallback` (0.9999 by
    // default: float rolls of 99.99, which miss every chance below that, and integer rolls of
    // their highest value).
    void Script(const Draws& script, double fallback = 0.9999) {
        draws.setFallback(fallback);
        for (const Draw& d : script) {
            if (d.isInt) draws.pushInt(static_cast<int>(d.value));
            else draws.pushUnit(d.value / 100.0);
        }
    }
    static void SetCounters(const Counters& counters) {
        for (const auto& [key, value] : counters) rt::SecurePrefs::setInt(key, value);
    }
    static void ExpectCounters(const Counters& counters) {
        for (const auto& [key, value] : counters) EXPECT_EQ(rt::SecurePrefs::getInt(key, 0), value) << key;
    }
    // Every scripted draw was taken, and none beyond them.
    void ExpectScriptUsedExactly() const {
        EXPECT_EQ(draws.remaining(), 0u) << "draws left over";
        EXPECT_EQ(draws.exhaustedDraws(), 0u) << "draws beyond the script";
    }

    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped store{folder.path()};
    rt::ScriptedRandom draws;
    rt::Random::ScopedSource source{draws};
};

}  // namespace game::loot_test
