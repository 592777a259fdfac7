// The exit sequences (each step only after the one before it succeeded, an error ends the
// sequence with nothing after it run) and the invariant snapshot text with its read-back check.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/task.h"
#include "platform/data/json.h"
#include "save/account_exit_safety.h"
#include "support/case_name.h"

namespace game {
namespace {

// Steps of a sequence that log themselves; asynchronous ones wait for the test to answer them.
struct ExitSteps {
    // Step names in the order they started. A step enters its name before it fails, so the failing
    // one is part of the list.
    std::vector<std::string> ran;
    // A copy of each step's source. Copies share one pending state: completing the copy here
    // resumes the coroutine that awaits its own.
    std::vector<rt::AsyncSource<>> waiting;
    std::string failing;  // the step that fails, or ""

    // Returns a function, not a task, so the step starts when the sequence calls it. The function
    // holds a pointer to this object, which therefore has to outlive the sequence.
    std::function<rt::Task<>()> Async(std::string name) {
        return [this, name]() -> rt::Task<> {
            // The captures live in the function object, not in the coroutine's frame, so they are
            // read only before the wait below.
            ran.push_back(name);
            rt::AsyncSource<> source;
            waiting.push_back(source);
            // Failing the source before it is awaited makes the wait rethrow without an answer
            // from the test.
            if (failing == name) source.fail(std::make_exception_ptr(std::runtime_error(name + " failed")));
            co_await source.async();
        };
    }
    // The synchronous form: the error leaves the call itself instead of passing through a task.
    std::function<void()> Step(std::string name) {
        return [this, name] {
            ran.push_back(name);
            if (failing == name) throw std::runtime_error(name + " failed");
        };
    }
    // Answers the waiting steps one at a time until the sequence ends.
    void Drive(rt::Task<>& task) {
        // Completing one source can let the sequence start its next step, which appends to
        // `waiting`, so the size is read again on each pass. The done() check ends the loop before
        // it would complete a source that has already failed.
        for (std::size_t i = 0; i < waiting.size() && !task.done(); ++i) waiting[i].complete();
    }
};

// For a finished task: result() rethrows the stored error, whose message is returned, and ""
// stands for success.
std::string ErrorOf(rt::Task<>& task) {
    try {
        task.result();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

struct SequenceCase {
    const char* name;
    bool deletion;  // DeleteThenResetAsync, else SaveThenResetAsync
    // Names the step that fails; "" lets all of them succeed.
    const char* failing;
    std::vector<std::string> ran;
    const char* error;
};

class ExitSequenceTable : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ExitSequenceTable, StepsRunInOrderAndStopAtTheFirstError) {
    const SequenceCase& c = GetParam();
    ExitSteps steps;
    // Has to be set before the sequence is created, because its first step runs during that call.
    steps.failing = c.failing;
    rt::Task<> task = c.deletion ? AccountExitSafety::DeleteThenResetAsync(steps.Async("deleteData"),
                                                                           steps.Async("deleteIdentity"),
                                                                           steps.Step("reset"))
                                 : AccountExitSafety::SaveThenResetAsync(steps.Async("saveAndVerify"),
                                                                         steps.Step("finalCheck"),
                                                                         steps.Step("reset"));
    // Nothing after the first asynchronous step runs before it is answered.
    if (std::string(c.failing).empty()) {
        // Left out for the failing rows, since a failure in the first step has already ended the
        // task here.
        ASSERT_FALSE(task.done());
        EXPECT_EQ(steps.ran.size(), 1u);
    }
    steps.Drive(task);
    // An unfinished task has no result to read, so the test stops here if the sequence is stuck.
    ASSERT_TRUE(task.done());
    EXPECT_EQ(steps.ran, c.ran);
    EXPECT_EQ(ErrorOf(task), c.error);
}

// In DeletionIdentityFails, Drive answers deleteData, deleteIdentity then logs itself and fails,
// and "reset" is missing from the list: local data stays when the account could not be removed.
// LogoutResetFails lists all three steps and still reports the error of the last one.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ExitSequenceTable,
    ::testing::Values(
        SequenceCase{"LogoutAllSteps", false, "", {"saveAndVerify", "finalCheck", "reset"}, ""},
        SequenceCase{"LogoutSaveFails", false, "saveAndVerify", {"saveAndVerify"}, "saveAndVerify failed"},
        SequenceCase{"LogoutFinalCheckFails", false, "finalCheck", {"saveAndVerify", "finalCheck"},
                     "finalCheck failed"},
        SequenceCase{"LogoutResetFails", false, "reset", {"saveAndVerify", "finalCheck", "reset"}, "reset failed"},
        SequenceCase{"DeletionAllSteps", true, "", {"deleteData", "deleteIdentity", "reset"}, ""},
        SequenceCase{"DeletionDataFails", true, "deleteData", {"deleteData"}, "deleteData failed"},
        SequenceCase{"DeletionIdentityFails", true, "deleteIdentity", {"deleteData", "deleteIdentity"},
                     "deleteIdentity failed"}),
    test_support::CaseName{});

TEST(AccountExitSafety, SnapshotValuesGivesInvariantTextInTheKeysOrder) {
    const rt::Json values = rt::json::parse(
        R"({"Name":"한국어","PlayTime":1234567,"Negative":-5,"Ratio":0.5,"Big":12345678.25,"Whole":3.0,)"
        R"("On":true,"Off":false,"None":null,"List":[1,"a"]})");
    // The conversions checked: 3.0 loses its fraction, booleans become "True" and "False", null
    // becomes an empty text and a list stays compact JSON. Large numbers get neither grouping nor
    // an exponent.
    const CloudTextMap text = AccountExitSafety::SnapshotValues(values);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Name", "한국어"}, {"PlayTime", "1234567"}, {"Negative", "-5"}, {"Ratio", "0.5"},
        {"Big", "12345678.25"}, {"Whole", "3"}, {"On", "True"}, {"Off", "False"}, {"None", ""},
        {"List", R"([1,"a"])"}};
    // Ends the test on a length mismatch, because the loop indexes `expected` by position.
    ASSERT_EQ(text.size(), expected.size());
    std::size_t i = 0;
    for (const auto& [k, v] : text) {
        // Compared by position, so a map that sorted its keys would fail: "Name" comes before
        // "Big" here.
        EXPECT_EQ(k, expected[i].first);
        EXPECT_EQ(v, expected[i].second) << k;
        ++i;
    }
    // An array has no keys, so it gives an empty map, which Matches then refuses as an expected
    // value.
    EXPECT_TRUE(AccountExitSafety::SnapshotValues(rt::Json::array()).empty());
}

struct MatchCase {
    const char* name;
    CloudTextMap expected;
    CloudTextMap actual;
    bool matches;
};

class ExitMatchTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ExitMatchTable, MatchesNeedsEveryExpectedValue) {
    const MatchCase& c = GetParam();
    // The order of the arguments matters: extra keys are tolerated in the second map but not in
    // the first.
    EXPECT_EQ(AccountExitSafety::Matches(c.expected, c.actual), c.matches);
}

// An empty expected map must not match, or a snapshot that came out empty would pass as a verified
// save. In KeyMissing the expected value of B is "", which shows that an absent key is not the
// same as an empty text. Equal lists its keys in opposite orders, so order does not count.
INSTANTIATE_TEST_SUITE_P(Cases, ExitMatchTable,
                         ::testing::Values(MatchCase{"EmptyExpectedNeverMatches", {}, {}, false},
                                           MatchCase{"Equal", {{"A", "1"}, {"B", "2"}}, {{"B", "2"}, {"A", "1"}}, true},
                                           MatchCase{"ExtraActualKeysDoNotMatter", {{"A", "1"}},
                                                     {{"A", "1"}, {"SaveTransaction", "{}"}}, true},
                                           MatchCase{"OneValueDiffers", {{"A", "1"}, {"B", "2"}},
                                                     {{"A", "1"}, {"B", "3"}}, false},
                                           MatchCase{"CaseMatters", {{"A", "abc"}}, {{"A", "ABC"}}, false},
                                           MatchCase{"KeyMissing", {{"A", "1"}, {"B", ""}}, {{"A", "1"}}, false}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
