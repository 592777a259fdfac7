// Whole-snapshot validation, the progress comparisons that keep newer progress from being
// overwritten or lowered, and the write-lock, owner and read-back checks of a cloud write.
#include "save/cloud_snapshot_safety.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/invalid_operation_error.h"
#include "items/storage_manager.h"
#include "platform/data/json.h"
#include "player/player_experience_curve.h"
#include "cloud_snapshot_samples.h"
#include "support/case_name.h"

namespace game {
namespace {

using Safety = CloudSnapshotSafety;

// The outcome of a check: "" when it passed, the refusal's message, or "json: ..." for an error
// of the JSON parser.
std::string Outcome(const std::function<void()>& check) {
    // Two exception types are turned into text; any other type leaves this helper and reaches the
    // test itself. Because "" stands for success, a refusal has to carry a message to be told
    // apart from a pass.
    try {
        check();
        return "";
    } catch (const InvalidOperationError& e) {
        return e.what();
    } catch (const rt::JsonError&) {
        // The parser's own wording is dropped, so the tables expect the bare word "json" and do
        // not depend on how the parser phrases its errors.
        return "json";
    }
}

// Adds the outer braces so that a case spells out only the members: "PlayerLevel":1 becomes
// {"PlayerLevel":1}.
std::string Player(const std::string& members) { return "{" + members + "}"; }

// Returned by value, so each test can edit its own copy. The tests rely on its contents: a play
// time of 100, 500 gold and 1000 experience. Changing the sample shifts what many cases below
// prove.
CloudTextMap ValidSnapshot() { return test::ValidCloudSnapshot(); }

// The marker depends on the page, and it comes back as decimal text ready to be spliced into a
// StorageNum list.
std::string UnlockMarker(int page) { return std::to_string(StorageManager::GetStorageUnlockMarker(page)); }

// One row of the validation table: an edit applied to the whole sample, the arguments that go with
// it, and the message the edit must provoke.
struct ValidateCase {
    // Goes through test_support::CaseName to become part of the test's name. GoogleTest requires
    // those names to be unique within a suite, so two rows must not share one.
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*edit)(CloudTextMap&);
    std::string expected;  // "" passes
    // With 0 the cloud's play time can never be behind the device's, so rows that leave the
    // default do not meet the older-progress refusal.
    int localPlayTime = 0;
    bool recovery = true;
    // The upper limit on the length of the StorageNum list: 11 entries are refused against this
    // default of 10.
    int storageCount = 10;
};

class Validation : public ::testing::TestWithParam<ValidateCase> {};

// Each row makes one thing wrong, so the exact message shows which check stopped the snapshot. A
// row that also broke an earlier rule would report that one instead.
TEST_P(Validation, RefusesTheFirstProblem) {
    const ValidateCase& c = GetParam();
    CloudTextMap s = ValidSnapshot();
    c.edit(s);
    // The 2 is the newest schema version this call accepts, which is why the row with version 3 is
    // refused.
    EXPECT_EQ(Outcome([&] { Safety::Validate(s, 2, c.localPlayTime, c.recovery, c.storageCount); }), c.expected);
}

// Some values are chosen so that a sloppier check would let them pass. 4294967396 is 2^32 + 100:
// cut to 32 bits it would become 100, the sample's real play time. The two rows with a local play
// time of 200 differ only in the recovery flag, which alone decides whether a cloud value of 100
// is too old.
INSTANTIATE_TEST_SUITE_P(
    Table, Validation,
    ::testing::Values(
        ValidateCase{"a whole snapshot passes", [](CloudTextMap&) {}, ""},
        ValidateCase{"empty snapshot", [](CloudTextMap& s) { s.clear(); }, "Empty cloud snapshot."},
        ValidateCase{"schema version 3 is newer", [](CloudTextMap& s) { s["VersionNum"] = "3"; },
                     "Cloud version is newer than this app."},
        ValidateCase{"no schema version counts as 0",
                     [](CloudTextMap& s) {
                         // The payload is replaced along with the erased version so that it names
                         // no curve. A curve of 1 is refused under an old schema, and that refusal
                         // would hide what this row checks.
                         s.erase("VersionNum");
                         s["PlayerInfoNewDatas"] = R"({"CurExpsStr":"1000"})";
                     },
                     ""},
        ValidateCase{"play time -1", [](CloudTextMap& s) { s["PlayTime"] = "-1"; }, "Invalid cloud header: PlayTime"},
        ValidateCase{"play time not a number", [](CloudTextMap& s) { s["PlayTime"] = "12a"; },
                     "Invalid cloud header: PlayTime"},
        ValidateCase{"play time beyond 32 bits", [](CloudTextMap& s) { s["PlayTime"] = "4294967396"; },
                     "Invalid cloud header: PlayTime"},
        ValidateCase{"play time missing", [](CloudTextMap& s) { s.erase("PlayTime"); },
                     "Missing cloud header: PlayTime"},
        ValidateCase{"older play time outside recovery", [](CloudTextMap&) {},
                     "Cloud progress is older than local progress.", 200, false},
        ValidateCase{"older play time in recovery", [](CloudTextMap&) {}, "", 200, true},
        ValidateCase{"curve 1 under schema 1",
                     [](CloudTextMap& s) {
                         // Both values matter here: the next row keeps the same payload but leaves
                         // the sample's own version in place, and it passes.
                         s["VersionNum"] = "1";
                         s["PlayerInfoNewDatas"] = R"({"CurExpsStr":"1000","ExperienceCurveVersion":1})";
                     },
                     "Experience curve requires the newer cloud schema."},
        ValidateCase{"curve 1 under schema 2",
                     [](CloudTextMap& s) { s["PlayerInfoNewDatas"] = R"({"CurExpsStr":"1000","ExperienceCurveVersion":1})"; },
                     ""},
        ValidateCase{"curve 3",
                     [](CloudTextMap& s) { s["PlayerInfoNewDatas"] = R"({"CurExpsStr":"1000","ExperienceCurveVersion":3})"; },
                     "Unsupported player experience curve."},
        ValidateCase{"core value nested a million levels deep",
                     [](CloudTextMap& s) {
                         // The brackets balance, so depth is the only thing wrong. The expected
                         // parser error shows that such input ends in an ordinary exception and
                         // does not exhaust the call stack.
                         s["InventoryItems"] = "{\"invenItemInfos\":[" + std::string(1000000, '[') +
                                               std::string(1000000, ']') + "]}";
                     },
                     "json"},
        ValidateCase{"storage page nested just within the parse limit",
                     [](CloudTextMap& s) {
                         // The innermost object sits 254 levels down: three for the outer object,
                         // the list and its entry, 250 brackets, then itself. The text must parse,
                         // and the option check must still reach the 65 at the bottom, one above
                         // the limit of 64.
                         s["StorageItems"] = "{\"storageItemInfos\":[{\"a\":" + std::string(250, '[') +
                                             "{\"itemOptionNum\":65}" + std::string(250, ']') + "}]}";
                     },
                     "Invalid item option count."},
        ValidateCase{"option count 64",
                     [](CloudTextMap& s) { s["InventoryItems"] = R"({"invenItemInfos":[{"itemOptionNum":64}]})"; }, ""},
        ValidateCase{"option count 65",
                     [](CloudTextMap& s) { s["InventoryItems"] = R"({"invenItemInfos":[{"itemOptionNum":65}]})"; },
                     "Invalid item option count."},
        ValidateCase{"option count -1",
                     [](CloudTextMap& s) { s["InventoryItems"] = R"({"invenItemInfos":[{"itemOptionNum":-1}]})"; },
                     "Invalid item option count."},
        ValidateCase{"option count 3.5",
                     [](CloudTextMap& s) { s["InventoryItems"] = R"({"invenItemInfos":[{"itemOptionNum":3.5}]})"; },
                     "Invalid item option count."},
        ValidateCase{"plus option count deep in a storage page",
                     [](CloudTextMap& s) {
                         // Shows two things at once: the search goes through nested objects and
                         // lists rather than looking only at an entry's direct members, and a
                         // count written as text is refused even though 2 would be in range.
                         s["StorageItems"] = R"({"storageItemInfos":[{"a":{"b":[{"plusOptionNum":"2"}]}}]})";
                     },
                     "Invalid item option count."},
        ValidateCase{"missing core payload", [](CloudTextMap& s) { s.erase("QuestDatas"); },
                     "Missing cloud payload: QuestDatas"},
        ValidateCase{"white-space core payload", [](CloudTextMap& s) { s["PetDatas"] = " \t"; },
                     "Missing cloud payload: PetDatas"},
        ValidateCase{"repeated member name", [](CloudTextMap& s) { s["CostumeDatas"] = R"({"a":1,"a":2})"; }, "json"},
        ValidateCase{"a key outside the checked set is not parsed", [](CloudTextMap& s) { s["OldCloudID"] = "{"; }, ""},
        ValidateCase{"stored play time differs from the header",
                     [](CloudTextMap& s) { s["PlayerInfoDatas"] = Player(R"("PlayerLevel":10,"PlayTime":99)"); },
                     "Invalid or inconsistent player progress."},
        ValidateCase{"level is text",
                     [](CloudTextMap& s) { s["PlayerInfoDatas"] = Player(R"("PlayerLevel":"10","PlayTime":100)"); },
                     "Invalid or inconsistent player progress."},
        ValidateCase{"level -1",
                     [](CloudTextMap& s) { s["PlayerInfoDatas"] = Player(R"("PlayerLevel":-1,"PlayTime":100)"); },
                     "Invalid or inconsistent player progress."},
        ValidateCase{"negative experience text",
                     [](CloudTextMap& s) { s["PlayerInfoNewDatas"] = R"({"CurExpsStr":"-5"})"; },
                     "Invalid experience value."},
        ValidateCase{"experience text with a fraction",
                     [](CloudTextMap& s) { s["PlayerInfoNewDatas"] = R"({"CurExpsStr":"5.5"})"; },
                     "Invalid experience value."},
        ValidateCase{"null experience text falls back to the number",
                     [](CloudTextMap& s) {
                         // The -1 makes the fallback visible. If a null CurExpsStr were simply
                         // read as 0, the snapshot would pass; the refusal proves that CurExps was
                         // consulted.
                         s["PlayerInfoDatas"] = Player(R"("PlayerLevel":3,"PlayTime":100,"CurExps":-1)");
                         s["PlayerInfoNewDatas"] = R"({"CurExpsStr":null})";
                     },
                     "Invalid experience value."},
        ValidateCase{"negative gold", [](CloudTextMap& s) { s["PlayerInfoNewDatas"] = R"({"HaveGoldsStr":"-1"})"; },
                     "Invalid gold balance."},
        ValidateCase{"preset 3",
                     [](CloudTextMap& s) { s["PlayerInfoDatas"] = Player(R"("PlayerLevel":1,"PlayTime":100,"NowPresetNum":3)"); },
                     "Invalid equipment preset."},
        ValidateCase{"storage list of 11 pages",
                     [](CloudTextMap& s) { s["StorageNumDatas"] = R"({"StorageNum":[0,0,0,0,0,0,0,0,0,0,0]})"; },
                     "Invalid storage page list."},
        ValidateCase{"empty storage list", [](CloudTextMap& s) { s["StorageNumDatas"] = R"({"StorageNum":[]})"; },
                     "Invalid storage page list."},
        ValidateCase{"unlocked page without its items",
                     [](CloudTextMap& s) { s["StorageNumDatas"] = "{\"StorageNum\":[0," + UnlockMarker(1) + "]}"; },
                     "Missing storage page: 1"},
        ValidateCase{"unlocked page with its items",
                     [](CloudTextMap& s) {
                         // The entry at index 1 holds the marker of page 1, which makes
                         // StorageItems1 mandatory. The row after this one puts page 2's marker at
                         // the same index, and there no items are required.
                         s["StorageNumDatas"] = "{\"StorageNum\":[0," + UnlockMarker(1) + "]}";
                         // An empty list is enough; what matters is that the page's payload is
                         // present and well formed.
                         s["StorageItems1"] = R"({"storageItemInfos":[]})";
                     },
                     ""},
        ValidateCase{"an entry that is not the page's marker needs no items",
                     [](CloudTextMap& s) { s["StorageNumDatas"] = "{\"StorageNum\":[0," + UnlockMarker(2) + "]}"; }, ""},
        ValidateCase{"broken page items are refused",
                     [](CloudTextMap& s) { s["StorageItems4"] = R"({"storageItemInfos":[3]})"; },
                     "Invalid item in collection."},
        ValidateCase{"equipment without its third preset",
                     [](CloudTextMap& s) { s["EquipmentItems"] = R"({"equipItemInfos":[],"equipItemInfos1":[]})"; },
                     "Missing item collection."},
        ValidateCase{"worn entry without an item",
                     [](CloudTextMap& s) {
                         // All three preset lists are given, since a missing one would be reported
                         // first as a missing collection. That leaves the entry with a slot but no
                         // item as the only problem.
                         s["EquipmentItems"] =
                             R"({"equipItemInfos":[{"equipSlot":1}],"equipItemInfos1":[],"equipItemInfos2":[]})";
                     },
                     "Invalid item in collection."},
        ValidateCase{"bag list that is not a list",
                     [](CloudTextMap& s) { s["InventoryItems"] = R"({"invenItemInfos":{}})"; },
                     "Missing item collection."},
        ValidateCase{"negative revision", [](CloudTextMap& s) { s["SaveRevision"] = "-3"; },
                     "Invalid cloud header: SaveRevision"}),
    test_support::CaseName{});

// --- Progress ---

CloudTextMap Progress(int level, int high, const std::string& exp, int curve, const std::string& playTime) {
    // Builds just the parts the progress comparisons read. It is no whole snapshot: Validate would
    // refuse it for lacking payloads such as QuestDatas.
    CloudTextMap s;
    // An empty text leaves the header out altogether, which is how the rows with a missing play
    // time are made.
    if (!playTime.empty()) s["PlayTime"] = playTime;
    s["PlayerInfoDatas"] = "{\"PlayerLevel\":" + std::to_string(level) + ",\"HighLevel\":" + std::to_string(high) + "}";
    // Experience is written as text, not as a JSON number, so that it can hold values wider than
    // 64 bits.
    s["PlayerInfoNewDatas"] = "{\"CurExpsStr\":\"" + exp + "\",\"ExperienceCurveVersion\":" + std::to_string(curve) + "}";
    return s;
}

// Level 300 lies where the curves differ: the device's experience equals the cloud's 1000 of
// curve 0 once converted.
std::string Converted1000(int plus) {
    // The last argument, 0, is the curve the 1000 is converted from. With plus 0 the two sides tie
    // and play time decides; with plus 1 the device is ahead by a single point, so even 900 play
    // time against 100 does not make the cloud newer.
    return (PlayerExperienceCurve::ConvertExperience(300, rt::BigInt(1000), 0) + rt::BigInt(plus)).toString();
}

// The snapshots are given as functions, so they are built, and any curve conversion is run, inside
// the test body and not while the table is being registered.
struct NewerCase {
    const char* name;
    CloudTextMap (*cloud)();
    CloudTextMap (*device)();
    // Seen from the cloud's side: true means the cloud snapshot is ahead of the device.
    bool newer;
};

class NewerProgress : public ::testing::TestWithParam<NewerCase> {};

// A later measure counts only when all earlier ones tie. Level 10 with 900 play time therefore
// loses to level 12 with 100, and a complete tie, 100 against 100, is not newer.
TEST_P(NewerProgress, DecidesByLevelThenHighestThenExperienceThenPlayTime) {
    EXPECT_EQ(Safety::CloudHasNewerProgress(GetParam().cloud(), GetParam().device()), GetParam().newer);
}

// The last rows fix what happens when one side cannot be read. Unreadable cloud progress or a
// missing cloud play time never wins, while the same gap on the device lets a readable cloud win,
// even with a play time of 1 against nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, NewerProgress,
    ::testing::Values(
        NewerCase{"lower level with more play time", [] { return Progress(10, 0, "0", 2, "900"); },
                  [] { return Progress(12, 0, "0", 2, "100"); }, false},
        NewerCase{"higher level", [] { return Progress(12, 0, "0", 2, "1"); },
                  [] { return Progress(10, 0, "0", 2, "100"); }, true},
        NewerCase{"higher highest level", [] { return Progress(10, 4, "0", 2, "1"); },
                  [] { return Progress(10, 3, "0", 2, "100"); }, true},
        NewerCase{"lower highest level", [] { return Progress(10, 2, "0", 2, "900"); },
                  [] { return Progress(10, 3, "0", 2, "100"); }, false},
        NewerCase{"more experience", [] { return Progress(10, 0, "51", 2, "1"); },
                  [] { return Progress(10, 0, "50", 2, "100"); }, true},
        NewerCase{"less experience with more play time", [] { return Progress(10, 0, "49", 2, "900"); },
                  [] { return Progress(10, 0, "50", 2, "100"); }, false},
        NewerCase{"equal progress, more play time", [] { return Progress(10, 0, "50", 2, "101"); },
                  [] { return Progress(10, 0, "50", 2, "100"); }, true},
        NewerCase{"equal progress, equal play time", [] { return Progress(10, 0, "50", 2, "100"); },
                  [] { return Progress(10, 0, "50", 2, "100"); }, false},
        NewerCase{"equal after converting curves, more play time", [] { return Progress(300, 0, "1000", 0, "101"); },
                  [] { return Progress(300, 0, Converted1000(0), 2, "100"); }, true},
        NewerCase{"device ahead after converting curves", [] { return Progress(300, 0, "1000", 0, "900"); },
                  [] { return Progress(300, 0, Converted1000(1), 2, "100"); }, false},
        NewerCase{"empty cloud", [] { return CloudTextMap{}; }, [] { return Progress(1, 0, "0", 2, "0"); }, false},
        NewerCase{"unreadable cloud progress",
                  [] {
                      // Starts from a snapshot that would win clearly, level 99 against 1, so that
                      // only the broken payload can explain the answer false.
                      CloudTextMap s = Progress(99, 0, "0", 2, "900");
                      s["PlayerInfoDatas"] = "{";
                      return s;
                  },
                  [] { return Progress(1, 0, "0", 2, "0"); }, false},
        NewerCase{"unreadable device progress", [] { return Progress(1, 0, "0", 2, "0"); },
                  [] { return CloudTextMap{{"PlayTime", "5"}}; }, true},
        NewerCase{"cloud play time missing", [] { return Progress(10, 0, "50", 2, ""); },
                  [] { return Progress(10, 0, "50", 2, "100"); }, false},
        NewerCase{"device play time missing", [] { return Progress(10, 0, "50", 2, "1"); },
                  [] { return Progress(10, 0, "50", 2, ""); }, true}),
    test_support::CaseName{});

// The incoming snapshot is the one about to replace the baseline, and the expected text is empty
// when the replacement is allowed.
struct RegressionCase {
    const char* name;
    CloudTextMap (*incoming)();
    CloudTextMap (*baseline)();
    std::string expected;
};

class ProgressRegression : public ::testing::TestWithParam<RegressionCase> {};

// The baseline is looked at first: if it holds no progress there is nothing to lose, and even an
// empty incoming snapshot is accepted. Only a readable baseline makes incoming progress mandatory.
TEST_P(ProgressRegression, RefusesLowerProgress) {
    EXPECT_EQ(Outcome([&] { Safety::RejectProgressRegression(GetParam().incoming(), GetParam().baseline()); }),
              GetParam().expected);
}

// Experience is compared only at equal levels, so level 11 with 0 experience may replace level 10
// with 500. Level 0 is raised to 1 before comparing, which makes 4 against 5 a loss at the same
// level. An unsupported curve is refused even when the level rises from 10 to 11.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgressRegression,
    ::testing::Values(
        RegressionCase{"baseline without progress accepts anything", [] { return CloudTextMap{}; },
                       [] { return CloudTextMap{{"PlayTime", "5"}}; }, ""},
        RegressionCase{"incoming without progress", [] { return CloudTextMap{}; },
                       [] { return Progress(3, 0, "0", 2, "1"); }, "Missing incoming player progress."},
        RegressionCase{"lower level", [] { return Progress(9, 9, "999", 2, "1"); },
                       [] { return Progress(10, 0, "0", 2, "1"); }, "Player level would decrease."},
        RegressionCase{"lower highest level", [] { return Progress(10, 2, "0", 2, "1"); },
                       [] { return Progress(10, 3, "0", 2, "1"); }, "Highest progression would decrease."},
        RegressionCase{"higher level with less experience", [] { return Progress(11, 0, "0", 2, "1"); },
                       [] { return Progress(10, 0, "500", 2, "1"); }, ""},
        RegressionCase{"same level, less experience", [] { return Progress(10, 0, "499", 2, "1"); },
                       [] { return Progress(10, 0, "500", 2, "1"); }, "Experience would decrease at the same level."},
        RegressionCase{"level 0 counts as 1 and compares experience", [] { return Progress(0, 0, "4", 2, "1"); },
                       [] { return Progress(1, 0, "5", 2, "1"); }, "Experience would decrease at the same level."},
        RegressionCase{"level 0 against 1 with equal experience", [] { return Progress(0, 0, "5", 2, "1"); },
                       [] { return Progress(1, 0, "5", 2, "1"); }, ""},
        RegressionCase{"same experience in another curve", [] { return Progress(300, 0, Converted1000(0), 2, "1"); },
                       [] { return Progress(300, 0, "1000", 0, "1"); }, ""},
        RegressionCase{"unsupported incoming curve", [] { return Progress(11, 0, "0", 3, "1"); },
                       [] { return Progress(10, 0, "0", 2, "1"); }, "Unsupported player experience curve."}),
    test_support::CaseName{});

TEST(CloudSnapshotSafetyReaders, ProgressReadsWholeOrNotAtAll) {
    // Starting values that differ from every expected result, so an output left untouched would
    // show.
    int level = -1, high = -1, curve = -1;
    rt::BigInt exp(7);
    // Asserted, because the expectations below read the outputs. The level of 0 comes back as 1,
    // and the 24-digit experience must survive without loss.
    ASSERT_TRUE(Safety::TryReadProgress(Progress(0, 4, "123456789012345678901234", 1, "1"), level, high, exp, curve));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(high, 4);
    EXPECT_EQ(exp.toString(), "123456789012345678901234");
    EXPECT_EQ(curve, 1);

    CloudTextMap badHigh = Progress(5, 0, "1", 2, "1");
    // Written by hand because Progress can only produce a numeric HighLevel. The level beside it
    // stays valid, so one bad member has to fail the whole read.
    badHigh["PlayerInfoDatas"] = R"({"PlayerLevel":5,"HighLevel":"x"})";
    EXPECT_FALSE(Safety::TryReadProgress(badHigh, level, high, exp, curve));
    // The outputs are reset on failure: the level is neither the 1 left from the first read nor
    // the 5 that was readable here. A caller cannot end up with half of a snapshot's progress.
    EXPECT_EQ(level, 0);
    EXPECT_EQ(exp, rt::BigInt(0));
}

TEST(CloudSnapshotSafetyReaders, BalanceReadsGoldOrExperience) {
    CloudTextMap s = ValidSnapshot();
    // The flag selects the balance: false reads gold, true reads experience.
    EXPECT_EQ(Safety::ReadBalance(s, false), rt::BigInt(500));
    EXPECT_EQ(Safety::ReadBalance(s, true), rt::BigInt(1000));
    // The erasures build on each other. Without the newer payload the gold comes from the older
    // one, which holds 7; without that one too, the read throws and names PlayerInfoDatas.
    s.erase("PlayerInfoNewDatas");
    EXPECT_EQ(Safety::ReadBalance(s, false), rt::BigInt(7));
    s.erase("PlayerInfoDatas");
    EXPECT_EQ(Outcome([&] { Safety::ReadBalance(s, false); }), "Missing cloud payload: PlayerInfoDatas");
}

TEST(CloudSnapshotSafetyReaders, HeadersAreNonNegativeIntegers) {
    // A sign is accepted as long as the value is not negative, so "+12" is 12 and "-0" is 0, while
    // a leading space makes the text invalid.
    const CloudTextMap s{{"A", "+12"}, {"B", "-0"}, {"C", " 5"}, {"D", ""}};
    int n = -1;
    EXPECT_EQ(Safety::ReadInt(s, "A", true), 12);
    EXPECT_EQ(Safety::ReadInt(s, "B", true), 0);
    // The last argument says whether the header is required. When it is not, absence reads as 0,
    // but a header that is present and malformed still throws, as C shows.
    EXPECT_EQ(Safety::ReadInt(s, "Absent", false), 0);
    EXPECT_EQ(Outcome([&] { Safety::ReadInt(s, "C", false); }), "Invalid cloud header: C");
    // The Try form answers false where ReadInt would throw, for empty text as well as for an
    // absent key.
    EXPECT_FALSE(Safety::TryReadNonNegativeInt(s, "D", n));
    EXPECT_FALSE(Safety::TryReadNonNegativeInt(s, "Absent", n));
    EXPECT_TRUE(Safety::TryReadNonNegativeInt(s, "A", n));
    EXPECT_EQ(n, 12);
}

TEST(CloudSnapshotSafetyReaders, EffectiveLevelIsAtLeastOne) {
    EXPECT_EQ(Safety::EffectiveLevel(rt::json::parse(R"({"PlayerLevel":0})")), 1);
    EXPECT_EQ(Safety::EffectiveLevel(rt::json::parse(R"({"PlayerLevel":600})")), 600);
    EXPECT_EQ(Outcome([] { Safety::EffectiveLevel(rt::json::parse("{}")); }), "Invalid player level.");
    EXPECT_EQ(Outcome([] { Safety::EffectiveLevel(rt::json::parse(R"({"PlayerLevel":2.0})")); }),
              "Invalid player level.");
}

// --- Write checks ---

TEST(CloudSnapshotSafetyWrites, ExistingKeysNeedALock) {
    // The second argument is what the server already holds and the third maps keys to their locks;
    // a lock is demanded only for keys found in both the write and the server's map.
    const CloudTextMap server{{"PlayTime", "5"}, {"InventoryItems", "{}"}};
    EXPECT_EQ(Outcome([&] { Safety::RequireWriteLocks({"QuestDatas"}, server, {}); }), "")
        << "a key the server does not hold needs no lock";
    EXPECT_EQ(Outcome([&] { Safety::RequireWriteLocks({"QuestDatas", "PlayTime"}, server, {{"PlayTime", "l1"}}); }), "");
    // PlayTime is covered, so the message must name InventoryItems, the key that actually lacks a
    // lock.
    EXPECT_EQ(Outcome([&] { Safety::RequireWriteLocks({"PlayTime", "InventoryItems"}, server, {{"PlayTime", "l1"}}); }),
              "Missing concurrency lock for existing cloud key: InventoryItems");
    // An empty lock text counts as no lock at all.
    EXPECT_EQ(Outcome([&] { Safety::RequireWriteLocks({"PlayTime"}, server, {{"PlayTime", ""}}); }),
              "Missing concurrency lock for existing cloud key: PlayTime");
}

TEST(CloudSnapshotSafetyWrites, MatchingLengthsNeedsEveryListOfOneSize) {
    // An empty optional stands for a list that is absent, and it spoils the match in any position.
    // A single list of length 0 matches, but having no lists at all does not.
    EXPECT_TRUE(Safety::MatchingLengths({3, 3, 3}));
    EXPECT_TRUE(Safety::MatchingLengths({0}));
    EXPECT_FALSE(Safety::MatchingLengths({}));
    EXPECT_FALSE(Safety::MatchingLengths({std::nullopt, 3}));
    EXPECT_FALSE(Safety::MatchingLengths({3, std::nullopt}));
    EXPECT_FALSE(Safety::MatchingLengths({3, 4}));
}

TEST(CloudSnapshotSafetyWrites, RevisionBelongsToTheSignedInPlayer) {
    // The arguments are the owner and revision of the local progress, then the signed-in player
    // and the cloud's revision. The revisions are equal in the first two calls, so only the
    // identities can cause the refusals.
    EXPECT_EQ(Outcome([] { Safety::RequireRevision("p1", 4, "", 4); }), "Missing account identity.");
    EXPECT_EQ(Outcome([] { Safety::RequireRevision("p1", 4, "p2", 4); }), "Local progress belongs to another account.");
    EXPECT_EQ(Outcome([] { Safety::RequireRevision("p1", 4, "p1", 5); }),
              "Cloud revision changed since this device last saved or loaded.");
    EXPECT_EQ(Outcome([] { Safety::RequireRevision("p1", 4, "p1", 4); }), "");
    // Local progress without an owner has no revision to defend, so 1 against 9 is accepted.
    EXPECT_EQ(Outcome([] { Safety::RequireRevision("", 1, "p1", 9); }), "");
}

TEST(CloudSnapshotSafetyWrites, PendingWriteOfAnotherPlayerIsNeverConfirmed) {
    // The same map serves as pending and server values, so the contents match and the ids alone
    // must produce false. Two empty ids are equal to each other, yet they confirm nothing.
    const CloudTextMap values{{"PlayTime", "5"}};
    EXPECT_FALSE(Safety::CanConfirmPendingWrite("p1", "", values, values));
    EXPECT_FALSE(Safety::CanConfirmPendingWrite("p1", "p2", values, values));
    EXPECT_FALSE(Safety::CanConfirmPendingWrite("", "", values, values));
}

rt::Task<> Done() { co_return; }
// Takes the map by value so that the coroutine keeps its own copy and never refers to a caller's
// temporary.
rt::Task<CloudTextMap> Value(CloudTextMap m) { co_return m; }
// Stays suspended until its source completes, which lets a test stop the save in the middle of the
// write.
rt::Task<> Awaiting(rt::Async<> a) { co_await a; }

TEST(CloudSnapshotSafetyWrites, SaveAndVerifyChecksTheAccountAroundEachWait) {
    std::vector<std::string> calls;
    // Declared before the task, like the call list and the counter, because the callbacks refer to
    // all of them; locals are destroyed in reverse order, so the task goes first.
    rt::AsyncSource<> writeDone;
    int checks = 0;
    rt::Task<> task = Safety::SaveAndVerifyAsync(
        {{"PlayTime", "5"}},
        [&] {
            calls.push_back("write");
            return Awaiting(writeDone.async());
        },
        [&] {
            calls.push_back("read");
            // Differs from the written 5 on purpose: if the read did take place, its mismatch
            // would be a second sign besides the call list.
            return Value({{"PlayTime", "6"}});
        },
        [&] {
            calls.push_back("check");
            // The first check comes before the write, so failing the second one imitates an
            // account that changes while the write is under way.
            if (++checks == 2) throw InvalidOperationError("Cloud account changed.");
        });
    // The account is checked before anything is sent, and the save has already run up to its first
    // wait without being awaited.
    EXPECT_EQ(calls, (std::vector<std::string>{"check", "write"}));
    EXPECT_FALSE(task.done()) << "waits for the write";
    // Completing the source resumes the save at once, so the task must be finished by the next
    // line.
    writeDone.complete();
    ASSERT_TRUE(task.done());
    EXPECT_EQ(calls, (std::vector<std::string>{"check", "write", "check"})) << "no read once the account changed";
    // The exception thrown inside the save is kept in the task and comes out only when the result
    // is asked for.
    EXPECT_EQ(Outcome([&] { task.result(); }), "Cloud account changed.");
}

TEST(CloudSnapshotSafetyWrites, SaveAndVerifyRefusesADifferentReadBack) {
    // No callback suspends and the account check accepts everything, so the task is done on return
    // and only the comparison of 5 with 6 can fail it.
    rt::Task<> task = Safety::SaveAndVerifyAsync(
        {{"PlayTime", "5"}}, [] { return Done(); }, [] { return Value({{"PlayTime", "6"}}); }, [] {});
    ASSERT_TRUE(task.done());
    EXPECT_EQ(Outcome([&] { task.result(); }), "Cloud readback mismatch.");
}

// These need the real AccountExitSafety::Matches (the placeholder matches nothing).
TEST(CloudSnapshotSafetyWithMatches, SaveAndVerifyPassesWhenTheReadBackHoldsEveryValue) {
    // The additional key in the read-back is ignored: the written values must be found there, but
    // the server may hold more.
    rt::Task<> task = Safety::SaveAndVerifyAsync(
        {{"PlayTime", "5"}}, [] { return Done(); }, [] { return Value({{"PlayTime", "5"}, {"Other", "x"}}); }, [] {});
    ASSERT_TRUE(task.done());
    EXPECT_EQ(Outcome([&] { task.result(); }), "");
}

TEST(CloudSnapshotSafetyWithMatches, PendingWriteIsConfirmedForItsOwner) {
    const CloudTextMap pending{{"PlayTime", "5"}};
    // With equal owners the contents decide. Extra server keys do no harm, while a differing
    // value, 6 for the pending 5, leaves the write unconfirmed.
    EXPECT_TRUE(Safety::CanConfirmPendingWrite("p1", "p1", pending, {{"PlayTime", "5"}, {"QuestDatas", "{}"}}));
    EXPECT_FALSE(Safety::CanConfirmPendingWrite("p1", "p1", pending, {{"PlayTime", "6"}}));
}

}  // namespace
}  // namespace game
