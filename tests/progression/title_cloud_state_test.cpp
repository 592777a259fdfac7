// The title record of the cloud save: what an import writes for each kind of received record
// (refusals change nothing), the export of an empty store, and the round trip of random title
// states from one data folder to another through the record's text and through the player record.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "progression/title/title_database.h"
#include "progression/title_cloud_state.h"
#include "save/cloud_records.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Prefs = rt::SecurePrefs;

// A protected store in a fresh data folder for the test's length.
class StoreFolder {
public:
    // The member initialiser reads the current data folder path before the body redirects it. The
    // store is opened last, so it lands in the temporary folder and not in the one used before.
    StoreFolder() : previous_(rt::DataFolder::path()) {
        rt::DataFolder::setPath(folder_.path());
        prefs_.emplace(folder_.path() / "prefs");
    }
    // Undoes the constructor in reverse: the store closes while its own folder is still the
    // current one, then the earlier path comes back. folder_ is a member, so it outlives this body
    // and the store never loses its folder while open.
    ~StoreFolder() {
        prefs_.reset();
        rt::DataFolder::setPath(previous_);
    }
    // Copying is ruled out because the destructor resets a path shared by the whole process; a
    // second owner would reset it twice.
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

private:
    rt::test::TempFolder folder_;
    std::filesystem::path previous_;
    // Optional, so that opening and closing can happen inside the constructor and destructor
    // bodies, at the right point around setPath.
    std::optional<Prefs::Scoped> prefs_;
};

// Every title key of the store as the record's text, with the schema mark.
std::string TitleKeys() {
    // Reads the store through Export, so one string comparison covers every title key the record
    // carries. The schema mark is added by hand and reads 0 when it was never written, as after
    // SeedState.
    return CloudRecordJson::Write(TitleCloudState::Export()) + " schema " + std::to_string(Prefs::getInt("Tt_Schema", 0));
}

// A stored state to import over: Tycoon at 2 stars and equipped, counters and a flag set.
void SeedState() {
    // The values sit away from the defaults, so a reset can be told from a key left alone:
    // Tt_ReaperBest has to fall from 4 to -1 and Tt_FirstGate from true to false when a record
    // names neither.
    Prefs::setInt("Tt_Star_2", 2);
    Prefs::setLong("Tt_Prg_2", 4000);
    Prefs::setInt("Tt_Equip", 2);
    Prefs::setBool("Tt_LabelOn", false);
    Prefs::setInt("Tt_Demon_3", 6);
    Prefs::setInt("Tt_AnyBossKill", 9);
    Prefs::setInt("Tt_ReaperBest", 4);
    Prefs::setBool("Tt_FirstGate", true);
    Prefs::setLong("Tt_GoldEarnedTotal", 123);
}

// One key to check after an import. With kind left out the key is read as an int, so {"Tt_Star_2",
// 3} is enough for a star count.
struct KeyValue {
    const char* key;
    std::int64_t value;  // a flag: 0 or 1
    // The kind selects the typed getter in Describe. Absent turns the check round: the key must
    // not exist, and value is ignored.
    enum Kind { Int, Long, Flag, Absent } kind = Int;
};

std::string Describe(const KeyValue& k) {
    switch (k.kind) {
        // The fallback -777 is expected by no case, so a number key that was never written fails
        // the comparison instead of passing as 0 or -1.
        case KeyValue::Int: return std::to_string(Prefs::getInt(k.key, -777));
        case KeyValue::Long: return std::to_string(Prefs::getLong(k.key, -777));
        // A bool has no spare value to mark a missing key, so hasKey is asked first. A flag
        // expected as 0 must therefore be stored as false, not merely be missing.
        case KeyValue::Flag: return Prefs::hasKey(k.key) ? std::to_string(Prefs::getBool(k.key) ? 1 : 0) : "absent";
        case KeyValue::Absent: return Prefs::hasKey(k.key) ? "present" : "absent";
    }
    // Reached only with a kind outside the four enumerators, since each case above returns.
    return "?";
}

// Gives the same text form as Describe, so the two compare as strings and a failure prints both
// sides readably.
std::string Expected(const KeyValue& k) {
    if (k.kind == KeyValue::Absent) return "absent";
    return std::to_string(k.value);
}

// A refused case leaves keys empty, because the test compares the whole title state before and
// after instead.
struct ImportCase {
    const char* name;
    std::string json;
    bool applied;
    std::vector<KeyValue> keys;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in its
// messages instead of the raw bytes.
void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

// The record's head: version 1, Tycoon (2) equipped, the label hidden.
std::string Record(const std::string& rest) { return R"({"Version":1,"Equipped":-1,"NameLabelVisible":true,)" + rest + "}"; }

class TitleRecordImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(TitleRecordImport, WritesTheRecordsTitleKeysInTheirRangesOrRefusesIt) {
    const ImportCase& c = GetParam();
    // The folder has to exist before SeedState runs, or the seeds would go to whatever store was
    // current before.
    StoreFolder store;
    SeedState();
    const std::string before = TitleKeys();
    EXPECT_EQ(TitleCloudState::ImportJson(c.json), c.applied);
    if (!c.applied) {
        // Catches a partial write too. In the case with the entry "x", the valid entry before it
        // would lower title 2 from two stars to one if entries were stored as they were read.
        EXPECT_EQ(TitleKeys(), before) << "a refused record changes no key";
    } else {
        // The seed writes no schema mark, so a 1 here must come from the import.
        EXPECT_EQ(Prefs::getInt("Tt_Schema", 0), 1);
    }
    for (const KeyValue& k : c.keys) EXPECT_EQ(Describe(k), Expected(k)) << k.key;
}

// Refused records come first, then applied ones with the keys they touch. In the demon best cases
// the array index is the tower: [1,2,3,-9,5] raises the -9 of tower 3 to -1 and fills towers 5 to
// 12 with -1, while in the list of fourteen the 7 at index 12 is kept and the 8 at index 13 is
// dropped without creating a key. Ids, counters and flags the game does not know create no key
// either.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleRecordImport,
    ::testing::Values(
        ImportCase{"version 2 is refused", R"({"Version":2,"Entries":[{"Id":2,"Stars":3,"Progress":1}]})", false, {}},
        ImportCase{"a record without entries is refused", R"({"Version":1,"Equipped":-1,"DemonBest":[1]})", false, {}},
        ImportCase{"a text that is not an object is refused", R"([{"Id":2,"Stars":3}])", false, {}},
        ImportCase{"entries of the wrong kind are refused", R"({"Version":1,"Entries":{"Id":2}})", false, {}},
        ImportCase{"an entry of the wrong kind is refused", R"({"Version":1,"Entries":[{"Id":2,"Stars":1},"x"]})", false,
                   {}},
        ImportCase{"a counter of the wrong kind is refused",
                   R"({"Version":1,"Entries":[],"Counters":{"Tt_AnyBossKill":"many"}})", false, {}},
        ImportCase{"demon bests of the wrong kind are refused", R"({"Version":1,"Entries":[],"DemonBest":[1,true]})",
                   false, {}},
        ImportCase{"stars above three are capped", Record(R"("Entries":[{"Id":2,"Stars":5,"Progress":7}])"), true,
                   {{"Tt_Star_2", 3}, {"Tt_Prg_2", 7, KeyValue::Long}}},
        ImportCase{"a single tier title holds one star", Record(R"("Entries":[{"Id":3,"Stars":2,"Progress":0}])"), true,
                   {{"Tt_Star_3", 1}}},
        ImportCase{"negative stars and progress become 0", Record(R"("Entries":[{"Id":2,"Stars":-4,"Progress":-5}])"),
                   true, {{"Tt_Star_2", 0}, {"Tt_Prg_2", 0, KeyValue::Long}}},
        ImportCase{"unknown and negative ids are ignored",
                   Record(R"("Entries":[{"Id":9,"Stars":3,"Progress":1},{"Id":-1,"Stars":3,"Progress":1}])"), true,
                   {{"Tt_Star_9", 0, KeyValue::Absent}, {"Tt_Star_-1", 0, KeyValue::Absent}, {"Tt_Star_2", 0}}},
        ImportCase{"of two entries of one id the later wins",
                   Record(R"("Entries":[{"Id":0,"Stars":3,"Progress":9},{"Id":0,"Stars":1,"Progress":2}])"), true,
                   {{"Tt_Star_0", 1}, {"Tt_Prg_0", 2, KeyValue::Long}}},
        ImportCase{"an empty entry list resets every title and the equipped one",
                   R"({"Version":1,"Equipped":2,"NameLabelVisible":true,"Entries":[]})", true,
                   {{"Tt_Star_2", 0}, {"Tt_Prg_2", 0, KeyValue::Long}, {"Tt_Star_120", 0}, {"Tt_Equip", -1}}},
        ImportCase{"missing counters take their defaults", Record(R"("Entries":[])"), true,
                   {{"Tt_ReaperBest", -1}, {"Tt_AnyBossKill", 0}, {"Tt_FirstGate", 0, KeyValue::Flag}}},
        ImportCase{"counters are raised to their floors",
                   Record(R"("Entries":[],"Counters":{"Tt_ReaperBest":-5,"Tt_AnyBossKill":-3,"Tt_LordBest":4,"Tt_Other":9})"),
                   true,
                   {{"Tt_ReaperBest", -1}, {"Tt_AnyBossKill", 0}, {"Tt_LordBest", 4}, {"Tt_Other", 0, KeyValue::Absent}}},
        ImportCase{"flags are taken as sent and missing ones cleared",
                   Record(R"("Entries":[],"Flags":{"Tt_DawnLogin":true,"Tt_Unknown":true})"), true,
                   {{"Tt_DawnLogin", 1, KeyValue::Flag}, {"Tt_FirstGate", 0, KeyValue::Flag},
                    {"Tt_Unknown", 0, KeyValue::Absent}}},
        ImportCase{"five demon bests leave towers 5 to 12 at -1",
                   Record(R"("Entries":[],"DemonBest":[1,2,3,-9,5])"), true,
                   {{"Tt_Demon_0", 1}, {"Tt_Demon_3", -1}, {"Tt_Demon_4", 5}, {"Tt_Demon_5", -1}, {"Tt_Demon_12", -1}}},
        ImportCase{"more than thirteen demon bests keep thirteen",
                   Record(R"("Entries":[],"DemonBest":[0,0,0,0,0,0,0,0,0,0,0,0,7,8])"), true,
                   {{"Tt_Demon_12", 7}, {"Tt_Demon_13", 0, KeyValue::Absent}}},
        ImportCase{"an equipped title without a star is not kept",
                   R"({"Version":1,"Equipped":2,"Entries":[{"Id":2,"Stars":0,"Progress":0}]})", true, {{"Tt_Equip", -1}}},
        ImportCase{"an equipped title with a star is kept",
                   R"({"Version":1,"Equipped":2,"Entries":[{"Id":2,"Stars":1,"Progress":0}]})", true, {{"Tt_Equip", 2}}},
        ImportCase{"an equipped id that is no title is not kept",
                   R"({"Version":1,"Equipped":999,"Entries":[{"Id":2,"Stars":3,"Progress":0}]})", true, {{"Tt_Equip", -1}}},
        ImportCase{"a negative gold total becomes 0", Record(R"("Entries":[],"GoldEarnedTotal":-1)"), true,
                   {{"Tt_GoldEarnedTotal", 0, KeyValue::Long}}},
        ImportCase{"the label flag is taken as sent", R"({"Version":1,"NameLabelVisible":false,"Entries":[]})", true,
                   {{"Tt_LabelOn", 0, KeyValue::Flag}}}),
    test_support::CaseName{});

TEST(TitleRecordImport, NoRecordIsRefused) {
    StoreFolder store;
    SeedState();
    const std::string before = TitleKeys();
    // The JSON null is well formed but holds no record. It has to count as a refusal, since an
    // applied record with an empty entry list resets every title.
    EXPECT_FALSE(TitleCloudState::ImportJson("null"));
    EXPECT_EQ(TitleKeys(), before);
}

TEST(TitleRecordExport, AnEmptyStoreGivesEveryTitleCounterAndFlagAtItsDefault) {
    StoreFolder store;
    const TitleCloudData d = TitleCloudState::Export();
    EXPECT_EQ(d.Version, 1);
    EXPECT_EQ(d.Equipped, -1);
    EXPECT_TRUE(d.NameLabelVisible);
    EXPECT_EQ(d.GoldEarnedTotal, 0);
    // The four parts are optional in the record and are dereferenced below, so the test stops here
    // if one is missing.
    ASSERT_TRUE(d.Entries && d.DemonBest && d.Counters && d.Flags);
    // Asserted rather than expected, because front() and back() further down need a list that is
    // not empty.
    ASSERT_EQ(d.Entries->size(), 48u);
    for (std::size_t i = 0; i < d.Entries->size(); ++i) {
        const TitleCloudEntry& e = (*d.Entries)[i];
        EXPECT_EQ(e.Stars, 0) << e.Id;
        EXPECT_EQ(e.Progress, 0) << e.Id;
        if (i > 0) {
            // The strict comparison also fails on an id that appears twice.
            EXPECT_LT((*d.Entries)[i - 1].Id, e.Id) << "ascending ids";
        }
    }
    EXPECT_EQ(d.Entries->front().Id, 0);
    EXPECT_EQ(d.Entries->back().Id, 120);
    // One slot for each of the towers 0 to 12, the same thirteen an import keeps.
    EXPECT_EQ(*d.DemonBest, std::vector<std::int32_t>(13, -1));
    ASSERT_EQ(d.Counters->size(), 24u);
    EXPECT_EQ(d.Counters->begin()->first, "Tt_AnyBossKill");
    EXPECT_EQ(std::prev(d.Counters->end())->first, "Tt_VillageReturn");
    // The suffix decides the default: a key such as Tt_ReaperBest starts at -1, a plain count such
    // as Tt_AnyBossKill at 0.
    for (const auto& [key, value] : *d.Counters) EXPECT_EQ(value, key.ends_with("Best") ? -1 : 0) << key;
    ASSERT_EQ(d.Flags->size(), 7u);
    for (const auto& [key, on] : *d.Flags) EXPECT_FALSE(on) << key;
}

// A random title state within the stored ranges.
void RandomState(std::mt19937& rng) {
    // Both bounds are included. Every call draws from the shared generator, so adding or moving a
    // call changes all states after it.
    const auto pick = [&rng](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    };
    std::vector<TitleId> starred;
    for (const TitleDefinition& def : TitleDatabase::All()) {
        // One title in four is forced to 0 and the rest draw evenly up to their cap. A title with
        // one tier may draw 1 at most, since an import would cut more down to 1.
        const int stars = pick(0, 3) != 0 ? static_cast<int>(pick(0, def.stageOneOnly ? 1 : 3)) : 0;
        // Zero stars are written only half the time, so a stored 0 and a missing key must both
        // arrive as 0.
        if (stars > 0 || pick(0, 1) != 0) Prefs::setInt("Tt_Star_" + std::to_string(static_cast<int>(def.id)), stars);
        if (pick(0, 1) != 0) Prefs::setLong("Tt_Prg_" + std::to_string(static_cast<int>(def.id)), pick(0, 1'000'000'000'000LL));
        if (stars > 0) starred.push_back(def.id);
    }
    for (int t = 0; t < 13; ++t)
        if (pick(0, 1) != 0) Prefs::setInt("Tt_Demon_" + std::to_string(t), static_cast<int>(pick(-1, 8)));
    // The lower bound is the counter's own default, which is -1 for the bests. About a third of
    // the counters stay unwritten.
    for (const char* key : TitleCloudState::CounterKeys)
        if (pick(0, 2) != 0) Prefs::setInt(key, static_cast<int>(pick(TitleSavedState::CounterDefault(key), 1'000'000)));
    for (const char* key : TitleCloudState::FlagKeys)
        if (pick(0, 1) != 0) Prefs::setBool(key, pick(0, 1) != 0);
    Prefs::setBool("Tt_LabelOn", pick(0, 1) != 0);
    // The range goes far beyond 32 bits, so a total narrowed on the way would show up as a
    // difference.
    Prefs::setLong("Tt_GoldEarnedTotal", pick(0, 1'000'000'000'000'000LL));
    // Only a title with a star can stay equipped.
    const auto chosen = pick(-1, static_cast<std::int64_t>(starred.size()) - 1);
    // With three starred titles the draw runs from -1 to 2, and -1 means none equipped. With no
    // starred title both bounds are -1, so the empty list is never indexed.
    Prefs::setInt("Tt_Equip", chosen < 0 ? -1 : static_cast<int>(starred[static_cast<std::size_t>(chosen)]));
}

struct RoundTrip {
    const char* name;
    // The text the first folder sends; the second folder imports it.
    std::function<std::string()> send;
    // Returns nothing because the ASSERT macros used inside need a void function. A failure there
    // ends only the lambda; the test then goes on to its own comparison.
    std::function<void(const std::string&)> receive;
};
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class TitleRecordRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(TitleRecordRoundTrip, MovesEveryTitleKeyToAnotherDataFolder) {
    const RoundTrip& c = GetParam();
    // The fixed seed repeats the same states on each run, and the one generator carries on through
    // the rounds, so each round gets a new state.
    std::mt19937 rng(20261230u);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        std::string sent;
        {
            // The inner scope closes the first store and restores the path before the second
            // folder opens. Only the two strings declared outside carry over.
            StoreFolder first;
            RandomState(rng);
            text = c.send();
            // The reference is the title record whichever way the text was sent, so both ways are
            // held to the same result.
            sent = CloudRecordJson::Write(TitleCloudState::Export());
        }
        StoreFolder second;
        // Something to overwrite.
        Prefs::setInt("Tt_Star_0", 1);
        // Title 0 is held and equipped here, which is a valid state, so nothing but the received
        // record can clear it.
        Prefs::setInt("Tt_Equip", 0);
        c.receive(text);
        ASSERT_EQ(CloudRecordJson::Write(TitleCloudState::Export()), sent) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TitleRecordRoundTrip,
    ::testing::Values(
        RoundTrip{"the title record", [] { return CloudRecordJson::Write(TitleCloudState::Export()); },
                  [](const std::string& text) { ASSERT_TRUE(TitleCloudState::ImportJson(text)); }},
        RoundTrip{"the player record", [] { return CloudRecordJson::Write(CloudRecords::ReadPlayerInfoDatas()); },
                  [](const std::string& text) {
                      const std::optional<PlayerInfoDatas> record = CloudRecordJson::Read<PlayerInfoDatas>(text);
                      // Titles is checked as well, because a player record without it leaves the
                      // local titles alone and would only fail later as an unexplained difference.
                      ASSERT_TRUE(record && record->Titles);
                      CloudRecords::Write(*record);
                  }}),
    test_support::CaseName{});

TEST(TitleRecordRoundTrip, APlayerRecordWithoutTitlesLeavesTheLocalTitlesAlone) {
    StoreFolder store;
    SeedState();
    const std::string before = TitleKeys();
    // Only the level is present, so Titles stays empty. Writing must skip the titles then, not
    // treat them as an empty list that resets everything.
    const std::optional<PlayerInfoDatas> record = CloudRecordJson::Read<PlayerInfoDatas>(R"({"PlayerLevel":12})");
    ASSERT_TRUE(record);
    CloudRecords::Write(*record);
    EXPECT_EQ(TitleKeys(), before);
}

}  // namespace
}  // namespace game
