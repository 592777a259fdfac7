/*
 * Checks the part of StageManager that needs no built floor: levels and their inverse,
 * neighbouring floors, names and colours, the reading of the stored position, the kill count and
 * the shipped texts. Most cases are rows of a table whose function gets a fresh StageManager, puts
 * it in place and returns its answer as text to compare. The store, the selected language and the
 * log sink are shared by the whole process, so each test that changes one sets it up first and
 * puts it back at the end. The stored-position tests write raw entries and compare both the
 * position read and the corrections reported.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "demonrealm/demon_gate_manager.h"
#include "dungeon/stage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/log.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {

// Positions in failure messages.
inline void PrintTo(const StageManager::Tower& t, std::ostream* os) {
    *os << "(" << t.type << ", " << t.floor << ", " << t.difficult << ")";
}

namespace {

using Tower = StageManager::Tower;
using OtherWorld = StageManager::OtherWorld;
using TowerType = StageManager::TowerType;
using OtherWorldType = StageManager::OtherWorldType;

// Gives the same form as PrintTo above, because the table compares answers as strings. A change to
// the format breaks the expected texts.
std::string Text(Tower t) {
    return std::string("(")
        .append(std::to_string(t.type))
        .append(", ")
        .append(std::to_string(t.floor))
        .append(", ")
        .append(std::to_string(t.difficult))
        .append(")");
}

// The distinct positions that the levels lo..hi map to, in order.
std::string InverseOver(int lo, int hi) {
    std::string out;
    std::string last;
    for (int lv = lo; lv <= hi; ++lv) {
        const std::string t = Text(StageManager::GetTowerTypeWithItemLevel(lv));
        // Only neighbours are compared, so a run of levels with one position gives one entry, and
        // a position that came back later would be listed again. Levels 63 to 68 give just "(12,
        // 7, 0)", which proves that the whole gap belongs to the last floor.
        if (t == last) continue;
        out += (out.empty() ? "" : "; ") + t;
        last = t;
    }
    return out;
}

std::string Colour(rt::Color c) {
    char buf[96];
    // Seven significant digits are about what a float holds, so the expected texts can be written
    // as short decimals without rounding noise. The alpha uses the shorter format and prints as 1.
    std::snprintf(buf, sizeof buf, "%.7g %.7g %.7g %g", c.r, c.g, c.b, c.a);
    return buf;
}

// ---------------------------------------------------------------- the model as one table

struct ModelCase {
    const char* name;
    // Gets the stage by reference so that a case can change it before asking. std::function lets
    // lambdas with and without captures stand in one table.
    std::function<std::string(StageManager&)> actual;
    std::string expected;
};
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }


// Each case runs on a fresh StageManager at tower 0 floor 1 Normal, with the string tables
// below selected in English and a fresh protected store.
class TowerModel : public ::testing::TestWithParam<ModelCase> {
protected:
    void SetUp() override {
        rt::Localization::reset();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before loadTables reads it. The texts are made up and differ from the keys,
        // which shows that a name really came through the table. A case that needs another key has
        // to add it here.
        std::ofstream(tables_ / "Stage.json") << R"({
            "Tower0": {"en": "first tower"}, "Tower3": {"en": "fourth tower"}, "Tower12": {"en": "last tower"},
            "OtherWorld7": {"en": "lord's hall"}, "OtherWorld9": {"en": "dragon lair"},
            "Normal": {"en": "normal"}, "Nightmare": {"en": "nightmare"}, "Hell": {"en": "hell"},
            "Mythic": {"en": "myth"}, "Floor": {"en": "floor TARGET0"}, "WorldMap": {"en": "world map"}})";
        std::ofstream(tables_ / "GoddessUI.json") << R"({"GateTitle": {"en": "demon gate"}})";
        rt::Localization::loadTables(tables_.path());
        rt::Localization::selectLocale("en");
    }
    // The loaded tables and the selected language would otherwise carry over into the next test.
    void TearDown() override { rt::Localization::reset(); }

    rt::test::TempFolder tables_;
    rt::test::TempFolder store_;
    // Declared after store_, whose path it needs, and therefore closed before the folder is
    // removed.
    rt::SecurePrefs::Scoped prefs_{store_.path()};
};

TEST_P(TowerModel, Answers) {
    // Stands outside any scene, so the cases can only ask for what the stage works out from its
    // own fields, the store and the string tables.
    StageManager stage;
    EXPECT_EQ(GetParam().actual(stage), GetParam().expected);
}

// Returns a function that moves the stage to a floor and hands the same stage back, so a case can
// write At({0, 1, 3})(s).GetPastStage() in one line. The field is set directly, without a stage
// change.
auto At(Tower t) {
    return [t](StageManager& s) -> StageManager& {
        s.tower = t;
        return s;
    };
}
// Sets the three fields that make the stage count as inside an other world, with the tower it was
// entered from kept beneath. This is the state after entering, not a prepared target, which goes
// through SetOtherInfo.
auto InOtherWorld(Tower t, OtherWorld o) {
    return [t, o](StageManager& s) -> StageManager& {
        s.tower = t;
        s.nowStatusInOtherWorld = true;
        s.other = o;
        return s;
    };
}
std::string StoredHighDifficulty(std::optional<int> high) {
    // With no value nothing is written, so the missing entry itself is tested and not a stored 0.
    if (high) rt::SecurePrefs::setInt(StageManager::HighLevelKey, *high);
    return std::to_string(StageManager::GetHighDifficultLv());
}

// One difficulty spans 68 levels: 63 floors and a gap of five. Tower 3 floor 2 at difficulty 1 is
// 68 + 9 + 2 = 79, and the last floor of all is 8 * 68 + 63 = 607. World 7 at difficulty 2 is 136
// + 73 = 209. The highest difficulty follows the same step: 67 gives 0, 68 gives 1, and 612 would
// give 9 but stops at 8. A target record with 0 in the middle counts as not prepared, so {7, 0, 2}
// answers 21, the None of the other worlds.
INSTANTIATE_TEST_SUITE_P(
    Cases, TowerModel,
    ::testing::Values(
        // Stage levels and their inverse.
        ModelCase{"tower 0 floor 1 Normal is level 1", [](StageManager&) { return std::to_string(StageManager::GetTowerLevel(0, 1, 0)); }, "1"},
        ModelCase{"tower 12 floor 7 Normal is level 63", [](StageManager&) { return std::to_string(StageManager::GetTowerLevel(12, 7, 0)); }, "63"},
        ModelCase{"tower 0 floor 1 difficulty 1 is level 69", [](StageManager&) { return std::to_string(StageManager::GetTowerLevel(0, 1, 1)); }, "69"},
        ModelCase{"tower 12 floor 7 difficulty 8 is level 607", [](StageManager&) { return std::to_string(StageManager::GetTowerLevel(12, 7, 8)); }, "607"},
        ModelCase{"level 1 is tower 0 floor 1", [](StageManager&) { return InverseOver(1, 1); }, "(0, 1, 0)"},
        ModelCase{"level 4 is tower 1 floor 1", [](StageManager&) { return InverseOver(4, 4); }, "(1, 1, 0)"},
        ModelCase{"levels 63 to 68 are tower 12 floor 7", [](StageManager&) { return InverseOver(63, 68); }, "(12, 7, 0)"},
        ModelCase{"level 69 is tower 0 floor 1 difficulty 1", [](StageManager&) { return InverseOver(69, 69); }, "(0, 1, 1)"},
        ModelCase{"levels 131 to 136 are tower 12 floor 7 difficulty 1", [](StageManager&) { return InverseOver(131, 136); }, "(12, 7, 1)"},
        ModelCase{"levels from 607 on are the last floor", [](StageManager&) { return InverseOver(607, 2000); }, "(12, 7, 8)"},
        ModelCase{"level 0 is tower 0 floor 0", [](StageManager&) { return InverseOver(0, 0); }, "(0, 0, 0)"},
        // Other worlds.
        ModelCase{"world 7 at difficulty 2 is level 209", [](StageManager& s) { return std::to_string(s.GetOtherWorldLevel(7, 2)); }, "209"},
        ModelCase{"the other way at difficulty 1 is level 80", [](StageManager& s) { return std::to_string(s.GetOtherWorldLevel(5, 1)); }, "80"},
        ModelCase{"world 9 at difficulty 0 is level 83", [](StageManager& s) { return std::to_string(s.GetOtherWorldLevel(9, 0)); }, "83"},
        ModelCase{"a slime world has the tower's level whatever its difficulty",
                  [](StageManager& s) { return std::to_string(InOtherWorld({3, 2, 1}, {13, 1, 6})(s).GetStageLevel()); }, "79"},
        ModelCase{"the other way has the tower's level",
                  [](StageManager& s) { return std::to_string(InOtherWorld({3, 2, 1}, {5, 1, 4})(s).GetStageLevel()); }, "79"},
        ModelCase{"inside world 8 the level is the world's",
                  [](StageManager& s) { return std::to_string(InOtherWorld({3, 2, 1}, {8, 1, 1})(s).GetStageLevel()); }, "136"},
        // The floors below and above.
        ModelCase{"before tower 0 floor 1 difficulty 3 is tower 12 floor 7 difficulty 2", [](StageManager& s) { return Text(At({0, 1, 3})(s).GetPastStage()); }, "(12, 7, 2)"},
        ModelCase{"before the very first floor is that floor", [](StageManager& s) { return Text(At({0, 1, 0})(s).GetPastStage()); }, "(0, 1, 0)"},
        ModelCase{"before tower 4 floor 1 is tower 3 floor 5", [](StageManager& s) { return Text(At({4, 1, 0})(s).GetPastStage()); }, "(3, 5, 0)"},
        ModelCase{"after tower 3 floor 5 is tower 4 floor 1", [](StageManager& s) { return Text(At({3, 5, 0})(s).GetNextStage()); }, "(4, 1, 0)"},
        ModelCase{"after tower 12 floor 7 difficulty 2 is tower 0 floor 1 difficulty 3", [](StageManager& s) { return Text(At({12, 7, 2})(s).GetNextStage()); }, "(0, 1, 3)"},
        ModelCase{"after the very last floor is that floor", [](StageManager& s) { return Text(At({12, 7, 8})(s).GetNextStage()); }, "(12, 7, 8)"},
        ModelCase{"the top floor inside an other world is the tower's",
                  [](StageManager& s) { return std::to_string(InOtherWorld({2, 3, 0}, {6, 1, 0})(s).IsTopFloor()) + " floor " + std::to_string(s.GetTowerFloor()); },
                  "1 floor 1"},
        // The prepared other-world target and the ticket.
        ModelCase{"nothing prepared gives None whatever the record holds",
                  [](StageManager& s) { s.changeTargetOtherWorld = {7, 0, 2}; return std::to_string(s.GetTargetOtherWorldType()) + " " + std::to_string(s.IsTargetOtherWorldValid()); },
                  "21 0"},
        ModelCase{"a prepared target gives its type and difficulty",
                  [](StageManager& s) { s.SetOtherInfo({7, 1, 2}); return std::to_string(s.GetTargetOtherWorldType()) + " " + std::to_string(s.GetTargetOtherWorldDifficult()); },
                  "7 2"},
        ModelCase{"ticket world 3 at difficulty 4 needs ticket 22534",
                  [](StageManager& s) { return std::to_string(InOtherWorld({0, 1, 0}, {3, 1, 4})(s).GetRequiredOtherWorldItem()); }, "22534"},
        ModelCase{"outside a ticket world no ticket is needed",
                  [](StageManager& s) { return std::to_string(InOtherWorld({0, 1, 0}, {6, 1, 4})(s).GetRequiredOtherWorldItem()); }, "0"},
        // The difficulty of the stored highest level.
        ModelCase{"no stored HighLevel is difficulty 0", [](StageManager&) { return StoredHighDifficulty(std::nullopt); }, "0"},
        ModelCase{"HighLevel 67 is difficulty 0", [](StageManager&) { return StoredHighDifficulty(67); }, "0"},
        ModelCase{"HighLevel 68 is difficulty 1", [](StageManager&) { return StoredHighDifficulty(68); }, "1"},
        ModelCase{"HighLevel 611 is difficulty 8", [](StageManager&) { return StoredHighDifficulty(611); }, "8"},
        ModelCase{"HighLevel 612 after the last floor is difficulty 8", [](StageManager&) { return StoredHighDifficulty(612); }, "8"},
        // Names.
        ModelCase{"difficulty 9 is Mythic followed by IV", [](StageManager&) { return StageManager::GetDifficultString(9); }, "mythIV"},
        ModelCase{"difficulty 7 is Mythic followed by II", [](StageManager&) { return StageManager::GetDifficultString(7); }, "mythII"},
        ModelCase{"difficulty 10 has no name", [](StageManager&) { return StageManager::GetDifficultString(10); }, "???"},
        ModelCase{"tower 13 has no name", [](StageManager& s) { return s.GetTowerName(TowerType::None, 2, true); }, "???"},
        ModelCase{"a tower name with its difficulty", [](StageManager& s) { return s.GetTowerName(TowerType::Tower3, 2, true); }, "fourth tower (hell)"},
        ModelCase{"a tower name at Normal has no suffix", [](StageManager& s) { return s.GetTowerName(TowerType::Tower3, 0, true); }, "fourth tower"},
        ModelCase{"full name with the floor text", [](StageManager& s) { return s.TowerFullName(3, 2, 1, 0); }, "fourth tower floor 2 (nightmare)"},
        ModelCase{"full name with the floor count", [](StageManager& s) { return s.TowerFullName(3, 2, 1, 1); }, "fourth tower (2/5) nightmare"},
        ModelCase{"full name with the floor count at Normal", [](StageManager& s) { return s.TowerFullName(3, 2, 0, 1); }, "fourth tower (2/5)"},
        ModelCase{"full name of floor 0 is the tower name", [](StageManager& s) { return s.TowerFullName(3, 0, 1, 0); }, "fourth tower"},
        ModelCase{"full name above the towers is the world map", [](StageManager& s) { return s.TowerFullName(13, 1, 0, 0); }, "world map"},
        ModelCase{"an other world's full name", [](StageManager& s) { return s.OtherFullName(7, 0, 2, 1); }, "lord's hall (hell)"},
        ModelCase{"an other world above 20 is the world map", [](StageManager& s) { return s.OtherFullName(21, 0, 0, 1); }, "world map"},
        ModelCase{"world 9 is the dragon's lair without an encounter",
                  [](StageManager&) { return StageManager::GetTowerName(OtherWorldType::OtherWorld9, 0, false); }, "dragon lair"},
        ModelCase{"world 9 during a demon encounter is the gate",
                  [](StageManager&) { DemonGateManager::EncounterBoss = 0; return StageManager::GetTowerName(OtherWorldType::OtherWorld9, 1, true); },
                  "demon gate (nightmare)"},
        ModelCase{"the stage name in a tower", [](StageManager& s) { return At({0, 2, 0})(s).GetStageName(false); }, "first tower (2/3)"},
        ModelCase{"the stage name inside an other world", [](StageManager& s) { return InOtherWorld({0, 2, 0}, {7, 1, 2})(s).GetStageName(false); }, "lord's hall (hell)"},
        ModelCase{"the stage name of the tower left for an other world", [](StageManager& s) { return InOtherWorld({0, 2, 0}, {7, 1, 2})(s).GetStageName(true); }, "first tower (2/3)"},
        ModelCase{"down from the very first floor is the world map", [](StageManager& s) { return At({0, 1, 0})(s).GetDownFloorName(); }, "world map"},
        ModelCase{"down from tower 1 floor 1 is tower 0 floor 3", [](StageManager& s) { return At({1, 1, 0})(s).GetDownFloorName(); }, "first tower floor 3"},
        ModelCase{"up from the very last floor is the world map", [](StageManager& s) { return At({12, 7, 8})(s).GetUpFloorName(); }, "world map"},
        ModelCase{"up from a top floor is the next difficulty's first floor", [](StageManager& s) { return At({12, 7, 0})(s).GetUpFloorName(); }, "first tower floor 1 (nightmare)"},
        ModelCase{"up within a tower is the next floor", [](StageManager& s) { return At({0, 1, 0})(s).GetUpFloorName(); }, "first tower floor 2"},
        // Colours.
        ModelCase{"difficulty 0 leaves a text as it is", [](StageManager&) { return StageManager::GetDifficultColorTxPortalUI(0, "s"); }, "s"},
        ModelCase{"difficulty 1 text is orange", [](StageManager&) { return StageManager::GetDifficultColorTxPortalUI(1, "s"); }, "<color=#EE7749>s</color>"},
        ModelCase{"difficulty 2 text is red", [](StageManager&) { return StageManager::GetDifficultColorTxPortalUI(2, "s"); }, "<color=#E93939>s</color>"},
        ModelCase{"difficulty 3 text is purple", [](StageManager&) { return StageManager::GetDifficultColorTxPortalUI(3, "s"); }, "<color=#AF27EA>s</color>"},
        ModelCase{"difficulty 4 text is blue", [](StageManager&) { return StageManager::GetDifficultColorTxPortalUI(4, "s"); }, "<color=#3B68FF>s</color>"},
        ModelCase{"difficulty 5 text is gold", [](StageManager&) { return StageManager::GetDifficultColorTxPortalUI(5, "s"); }, "<color=#E4CB15>s</color>"},
        ModelCase{"difficulty 8 text is red", [](StageManager&) { return StageManager::GetDifficultColorTxPortalUI(8, "s"); }, "<color=#E93939>s</color>"},
        ModelCase{"difficulty 10 text is orange", [](StageManager&) { return StageManager::GetDifficultColorTxPortalUI(10, "s"); }, "<color=#EE7749>s</color>"},
        ModelCase{"difficulty 0 has the default colour", [](StageManager&) { return Colour(StageManager::GetDifficultColorPortalUI(0)); }, "0.2901961 0.1607843 0.6313726 1"},
        ModelCase{"difficulty 4 is blue", [](StageManager&) { return Colour(StageManager::GetDifficultColorPortalUI(4)); }, "0.1490196 0.2078431 0.9686275 1"},
        ModelCase{"difficulty 9 has difficulty 2's colour", [](StageManager&) { return Colour(StageManager::GetDifficultColorPortalUI(9)); }, "0.6226415 0.1390174 0.1390174 1"}),
    test_support::CaseName{});

// Every real floor maps back to itself, and the five levels after each difficulty's last floor
// all give that last floor.
TEST(StageLevels, EveryRealFloorAndEveryGapLevelMapsBack) {
    // Going there and back would also succeed if both directions were shifted alike. The fixed
    // numbers in the table above, such as level 63 for tower 12 floor 7, tie the scale down.
    for (int d = 0; d < StageManager::DifficultLvMax; ++d) {
        for (int t = 0; t < StageManager::towerNum; ++t)
            for (int f = 1; f <= StageManager::towerMaxFloor[static_cast<std::size_t>(t)]; ++f)
                ASSERT_EQ(StageManager::GetTowerTypeWithItemLevel(StageManager::GetTowerLevel(t, f, d)), (Tower{t, f, d}))
                    << Text({t, f, d});
        // Counted within one difficulty, where 63 is the last floor and 69 would be the next
        // difficulty's first. At difficulty 1 these are levels 132 to 136, at difficulty 8 levels
        // 608 to 612.
        for (int gap = 64; gap <= 68; ++gap)
            ASSERT_EQ(StageManager::GetTowerTypeWithItemLevel(68 * d + gap), (Tower{12, 7, d})) << 68 * d + gap;
    }
}

// ---------------------------------------------------------------- the stored position

struct StoredCase {
    const char* name;
    // The two kinds of reading differ for a missing floor: start-up takes 1 without a word, while
    // the cloud reload reads 0 and corrects it to 1.
    StageManager::PositionRead when;
    // An empty value means that the entry is left out of the store, which is a different case from
    // a stored 0.
    std::optional<int> type, floor, difficult, high;
    Tower expected;
    int expectedHigh;
    // The number of corrections, not of wrong entries: a position with several wrong parts is put
    // right in one.
    std::size_t corrections;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }


class StoredPosition : public ::testing::TestWithParam<StoredCase> {
protected:
    // The sink set in the test refers to a list local to that test, so it must not outlive it.
    // TearDown also runs when a check has failed.
    void TearDown() override { rt::Log::setSink(nullptr); }
    rt::test::TempFolder store_;
    rt::SecurePrefs::Scoped prefs_{store_.path()};
};

TEST_P(StoredPosition, IsReadWithinTheTables) {
    const StoredCase& c = GetParam();
    auto put = [](const char* key, std::optional<int> v) {
        if (v) rt::SecurePrefs::setInt(key, *v);
    };
    put(StageManager::TowerTypeKey, c.type);
    put(StageManager::TowerFloorKey, c.floor);
    put(StageManager::TowerDifficultKey, c.difficult);
    put(StageManager::HighLevelKey, c.high);
    std::vector<std::string> warnings;
    rt::Log::setSink([&](const rt::LogRecord& r) {
        // Keeps only the stage's own warnings, so a line from the store or another part cannot
        // disturb the comparison. rfind with position 0 tests whether the message starts with the
        // prefix.
        if (r.level == rt::LogLevel::Warning && r.message.rfind("[StageManager]", 0) == 0) warnings.push_back(r.message);
    });

    const StageManager::StoredPosition read = StageManager::ReadStoredPosition(c.when);
    EXPECT_EQ(read.tower, c.expected);
    EXPECT_EQ(read.highLevel, c.expectedHigh);
    EXPECT_EQ(read.corrections.size(), c.corrections);
    // Compares the lists element by element, so the number, the wording and the order of the
    // logged lines must match the corrections returned.
    EXPECT_EQ(warnings, read.corrections) << "each correction is logged";
}

using Read = StageManager::PositionRead;
// A typed constant keeps the rows readable where missing entries stand beside plain numbers.
constexpr std::optional<int> kMissing = std::nullopt;
// A wrong floor is moved within its tower and the rest is kept: {8, -4, 1} becomes {8, 1, 1}. An
// unknown tower type or difficulty gives up the whole position, so {3, 2, 9} becomes {0, 1, 0}.
// HighLevel is held within 0 to 612 on its own, where 612 is the last floor's 607 plus the gap of
// five. In the last row three wrong position entries give one line and HighLevel the second.
INSTANTIATE_TEST_SUITE_P(
    Stores, StoredPosition,
    ::testing::Values(
        StoredCase{"start-up with nothing stored", Read::StartUp, kMissing, kMissing, kMissing, kMissing, {0, 1, 0}, 0, 0},
        StoredCase{"cloud reload with nothing stored reads floor 0 as 1", Read::CloudReload, kMissing, kMissing, kMissing, kMissing, {0, 1, 0}, 0, 1},
        StoredCase{"a stored position is kept", Read::StartUp, 5, 3, 2, 150, {5, 3, 2}, 150, 0},
        StoredCase{"the last floor at the last difficulty is kept", Read::CloudReload, 12, 7, 8, 612, {12, 7, 8}, 612, 0},
        StoredCase{"a floor above the tower's top is brought down", Read::StartUp, 0, 9, 0, 3, {0, 3, 0}, 3, 1},
        StoredCase{"a negative floor is brought to 1", Read::CloudReload, 8, -4, 1, 80, {8, 1, 1}, 80, 1},
        StoredCase{"an unknown tower type starts at the first floor", Read::StartUp, 13, 2, 0, 0, {0, 1, 0}, 0, 1},
        StoredCase{"a negative tower type starts at the first floor", Read::CloudReload, -1, 2, 3, 0, {0, 1, 0}, 0, 1},
        StoredCase{"an unknown difficulty starts at the first floor", Read::StartUp, 3, 2, 9, 0, {0, 1, 0}, 0, 1},
        StoredCase{"HighLevel above 612 is brought down", Read::StartUp, 0, 1, 0, 99999, {0, 1, 0}, 612, 1},
        StoredCase{"a negative HighLevel is brought to 0", Read::CloudReload, 0, 1, 0, -5, {0, 1, 0}, 0, 1},
        StoredCase{"a position and HighLevel both wrong give two lines", Read::CloudReload, 20, 0, -1, 700, {0, 1, 0}, 612, 2}),
    test_support::CaseName{});

TEST(StoredPositionReload, TheCloudReloadTakesTheCorrectedPosition) {
    rt::test::TempFolder store;
    rt::SecurePrefs::Scoped prefs(store.path());
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    // The object carries the stage alone, without a floor builder, cloud or skills, so this reload
    // also has to get through when it finds none of its neighbours.
    StageManager* stage = scene.createObject("GameManager")->addComponent<StageManager>();
    // Floor 50 is out of range and gives a warning, which is expected here and kept out of the
    // test's output.
    rt::Log::setSink([](const rt::LogRecord&) {});
    rt::SecurePrefs::setInt(StageManager::TowerTypeKey, 4);
    rt::SecurePrefs::setInt(StageManager::TowerFloorKey, 50);
    rt::SecurePrefs::setInt(StageManager::TowerDifficultKey, 3);
    rt::SecurePrefs::setInt(StageManager::HighLevelKey, 260);
    stage->ChangeStageInfoWithCloud(false);
    rt::Log::setSink(nullptr);
    // Tower 4 has five floors, so the stored 50 comes down to 5 while type and difficulty stay.
    // HighLevel 260 is within its range and is taken as it is.
    EXPECT_EQ(stage->GetNowStage(), (Tower{4, 5, 3}));
    EXPECT_EQ(stage->GetHighLevel(), 260);

    // Moves the stage away from the stored position first. Without this the next check would hold
    // even if LoadStoredPosition did nothing.
    stage->tower = Tower{1, 1, 0};
    stage->LoadStoredPosition(Read::StartUp);
    EXPECT_EQ(stage->GetNowStage(), (Tower{4, 5, 3}));
    // The scene is shut down while it is still the current one, and it is taken out of that place
    // before the local variable goes away.
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}

TEST(ClearCondition, KillsCountDownToTheClearAndOtherTypesLeaveTheCountAlone) {
    rt::test::TempFolder store;
    rt::SecurePrefs::Scoped prefs(store.path());
    rt::Log::setSink([](const rt::LogRecord&) {});
    StageManager stage;
    stage.UpTargetClearCondition(0, 2);
    // A fresh stage counts kills of type 0, so raising the target for type 1 changes nothing and
    // the count stays at 2, not 7.
    stage.UpTargetClearCondition(1, 5);
    EXPECT_EQ(stage.clearConditionMonNum, 2);
    EXPECT_FALSE(stage.ClearConditionMinusAndCheck(0));
    EXPECT_FALSE(stage.ClearConditionMinusAndCheck(1)) << "one kill left";
    EXPECT_EQ(stage.clearConditionMonNum, 1);
    EXPECT_TRUE(stage.ClearConditionMinusAndCheck(0));
    EXPECT_EQ(stage.clearConditionMonNum, 0);
    EXPECT_TRUE(stage.ClearConditionMinusAndCheck(1)) << "at 0 every call finds the floor clear";
    EXPECT_EQ(stage.clearConditionMonNum, 0);
    EXPECT_TRUE(stage.ClearConditionMinusAndCheck(0)) << "a kill beyond the count";
    // The count is not held at 0. The floor counts as clear at 0 and below, so code that reads
    // this field must be ready for negative numbers.
    EXPECT_EQ(stage.clearConditionMonNum, -1);
    rt::Log::setSink(nullptr);
}

// ---------------------------------------------------------------- the shipped texts

class StageTexts : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Localization::reset();
        const auto report = rt::Localization::loadTables(rt::Assets::textFolder());
        // A table that cannot be read ends the test here, and the test body does not run, instead
        // of reporting each of its keys as missing.
        ASSERT_TRUE(report.failed.empty());
    }
    void TearDown() override { rt::Localization::reset(); }

    // Every (table, key) the tower model and the portal panel look up.
    static std::vector<std::pair<std::string, std::string>> LookedUpKeys() {
        // A set, because several difficulties share one key and a key should be checked once. The
        // names in this first group are the fixed ones; the loops below add those that depend on a
        // number.
        std::set<std::string> stage = {"Floor", "WorldMap", "MoveToTower", "MoveToTowerMent", "OK", "Cancel"};
        for (int t = 0; t < StageManager::towerNum; ++t) stage.insert(std::string(StageManager::TowerTypeName(t)));
        // Runs to 20 inclusive, which gives 21 worlds. 21 is the None of this type and has no
        // text.
        for (int t = 0; t <= 20; ++t) stage.insert(std::string(StageManager::OtherWorldTypeName(t)));
        // Ten difficulties give seven different keys, since the Mythic ones share a single text
        // and get their numeral in code.
        for (int d = 0; d <= 9; ++d) stage.insert(std::string(StageManager::DifficultKey(d)));
        std::vector<std::pair<std::string, std::string>> keys;
        for (const std::string& k : stage) keys.emplace_back(StageManager::StageTable, k);
        // Added apart from the set because it lives in another table: world 9 takes this name
        // during a demon encounter.
        keys.emplace_back("GoddessUI", "GateTitle");
        return keys;
    }
};

TEST_F(StageTexts, EveryKeyTheTowerModelLooksUpHasTextInEveryLanguage) {
    const auto keys = LookedUpKeys();
    // The sum is 13 towers, 21 other worlds, 7 difficulty names, Floor and WorldMap, the 4 texts
    // of the portal panel and the gate's title, 48 in all. Two names that fell together would
    // vanish in the set and show up here as a smaller number.
    ASSERT_EQ(keys.size(), 13u + 21u + 7u + 2u + 4u + 1u);
    for (const rt::Locale& locale : rt::Localization::locales())
        for (const auto& [table, key] : keys) {
            // Looks the text up in a given language without selecting it. A missing entry and an
            // empty one both fail, and the message names the table, the key and the language.
            const std::optional<std::string> text = rt::Localization::find(table, key, &locale);
            EXPECT_TRUE(text && !text->empty()) << table << "/" << key << " in " << locale.code;
        }
}

TEST_F(StageTexts, TheFloorTextKeepsItsPlaceholderAndMythicHasNone) {
    for (const rt::Locale& locale : rt::Localization::locales()) {
        const std::string floor = rt::Localization::find("Stage", "Floor", &locale).value_or("");
        // The floor's number goes in place of TARGET0, so a translation that drops the placeholder
        // would lose the number. A missing text becomes an empty string here and fails the same
        // check.
        EXPECT_NE(floor.find("TARGET0"), std::string::npos) << locale.code;
        const std::string move = rt::Localization::find("Stage", "MoveToTower", &locale).value_or("");
        EXPECT_NE(move.find("TARGET0"), std::string::npos) << locale.code;
        const std::string mythic = rt::Localization::find("Stage", "Mythic", &locale).value_or("");
        // The numeral is put behind the Mythic text in code, so a placeholder in a translation
        // would be shown to the player as it stands.
        EXPECT_EQ(mythic.find("NUM"), std::string::npos) << locale.code;
        EXPECT_EQ(mythic.find("TARGET"), std::string::npos) << locale.code;

        // Needed because TowerFullName builds its text in the selected language, whereas the
        // lookups above name theirs.
        rt::Localization::selectLocale(&locale);
        StageManager stage;
        // Tower 0, floor 2, difficulty 7. One name thus covers both rules: the 2 has replaced the
        // placeholder, and the Mythic text is followed directly by II.
        const std::string name = stage.TowerFullName(0, 2, 7, 0);
        EXPECT_EQ(name.find("TARGET0"), std::string::npos) << locale.code;
        EXPECT_NE(name.find('2'), std::string::npos) << locale.code;
        EXPECT_NE(name.find(mythic + "II"), std::string::npos) << locale.code;
    }
}

}  // namespace
}  // namespace game
