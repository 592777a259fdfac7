// The cloud write transaction: the digest against fixed vectors, the marker record and its
// reading, the committed, pending and resume checks against a seeded cloud map, and the batched
// write with a fake batch writer that records every batch and owner check.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/invalid_operation_error.h"
#include "platform/core/task.h"
#include "platform/data/json.h"
#include "save/cloud_write_transaction.h"
#include "support/case_name.h"

namespace game {
namespace {

using Tx = CloudWriteTransaction;

// A payload of `count` keys "Key00".. in that order, each with the value "v" + tag + index.
CloudTextMap WriteTransactionPayload(int count, const std::string& tag = "new") {
    // The two-digit padding makes the order of insertion and the sorted order agree for up to 100
    // keys, so index 7 is "Key07" with the value "vnew7" and a batch can be named by its first
    // key.
    CloudTextMap m;
    for (int i = 0; i < count; ++i) {
        std::string key = "Key" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        m[key] = "v" + tag + std::to_string(i);
    }
    return m;
}

// The cloud as it stands: `values` plus the marker.
CloudTextMap WithMarker(CloudTextMap values, const Tx::Record& marker) {
    // Works on its own copy, so the caller's map stays without a marker; a marker already in the
    // map is replaced.
    values[Tx::Key] = Tx::ToJson(marker);
    return values;
}

// Turns the outcome of a check into text, so a table can list it. An error of another type gets
// the "other error: " prefix and so can't pass for a refusal that happens to have the same
// message.
std::string WriteTransactionRefusalOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const InvalidOperationError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("other error: ") + e.what();
    }
    return "accepted";
}

// `keys` is passed apart from `values` because the digest follows the order of that list:
// "QuoteEscaped" fills B before A but hashes A, then B.
struct DigestCase {
    const char* name;
    CloudTextMap values;
    std::vector<std::string> keys;
    const char* hash;
};

class TransactionDigestTable : public ::testing::TestWithParam<DigestCase> {};

TEST_P(TransactionDigestTable, HashGivesTheFixedDigest) {
    const DigestCase& c = GetParam();
    EXPECT_EQ(Tx::Hash(c.values, c.keys), c.hash);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, TransactionDigestTable,
    ::testing::Values(DigestCase{"NoKeys", {}, {}, "T1PNoYwrqgwDVLtfmj7L5e0Sq02OEbqHPC8RFhICuUU="},
                      DigestCase{"QuoteEscaped", {{"B", "x\"y"}, {"A", "1"}}, {"A", "B"},
                                 "jY2+ZXe8GD9RQpFfreE5PxkiCa4q3k7vYD7xpcHRV/E="},
                      DigestCase{"KoreanUnescapedLineEndEscaped", {{"Name", "한국어\n"}}, {"Name"},
                                 "EHiKo0h5JS6JXj/EyEHIgAWQqMWoIazZRdloPaNF/nI="}),
    test_support::CaseName{});

// "B" is listed but holds no value. The hash must refuse here, since a digest that skipped the key
// would hide an incomplete payload.
TEST(CloudWriteTransaction, HashRefusesAKeyWithoutAValue) {
    EXPECT_EQ(WriteTransactionRefusalOf([] { (void)Tx::Hash({{"A", "1"}}, {"A", "B"}); }), "Missing transaction payload.");
}

// The sort is by character code, so the capital "C" comes before "a" and "b". Both records get the
// same hash from the same pairs, while the Id is new on each call; that is what tells two saves of
// identical data apart.
TEST(CloudWriteTransaction, CreateSortsTheKeysSoTheFillOrderDoesNotMatter) {
    const CloudTextMap forward{{"b", "2"}, {"a", "1"}, {"C", "3"}};
    const CloudTextMap backward{{"C", "3"}, {"a", "1"}, {"b", "2"}};
    const Tx::Record one = Tx::Create("player-1", forward);
    const Tx::Record two = Tx::Create("player-1", backward);
    EXPECT_EQ(one.Keys, (std::vector<std::string>{"C", "a", "b"}));
    EXPECT_EQ(one.Hash, two.Hash);
    EXPECT_EQ(one.Hash.size(), 44u);
    EXPECT_NE(one.Id, two.Id);
    EXPECT_EQ(one.Id.size(), 32u);
    EXPECT_EQ(one.Id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(one.Committed);
    EXPECT_EQ(one.Version, 1);

    // One changed value is enough to change the hash, with keys and owner left the same.
    CloudTextMap changed = forward;
    changed["a"] = "1x";
    EXPECT_NE(Tx::Create("player-1", changed).Hash, one.Hash);
    EXPECT_EQ(Tx::Create("player-1", {{"Only", "x"}}).Keys, std::vector<std::string>{"Only"});
}

// The marker key can't be part of the payload: the marker is stored under that key in the same
// cloud map, so it would replace the payload's own value there and the digest would no longer
// match.
TEST(CloudWriteTransaction, CreateRefusesAnEmptyPayloadOwnerOrAMarkerKey) {
    EXPECT_EQ(WriteTransactionRefusalOf([] { (void)Tx::Create("p", {}); }), "Invalid cloud transaction.");
    EXPECT_EQ(WriteTransactionRefusalOf([] { (void)Tx::Create("", {{"A", "1"}}); }), "Invalid cloud transaction.");
    EXPECT_EQ(WriteTransactionRefusalOf([] { (void)Tx::Create("p", {{"A", "1"}, {Tx::Key, "{}"}}); }), "Invalid cloud transaction.");
}

// The record is filled by hand rather than by Create, whose Id differs on each call, so that the
// JSON can be compared as one exact text, field order included.
TEST(CloudWriteTransaction, TheMarkerJsonKeepsItsFieldOrderAndReadsBack) {
    Tx::Record r;
    r.Id = "0123456789abcdef0123456789abcdef";
    r.Owner = "player-1";
    r.Keys = {"A", "B"};
    r.Hash = "h";
    EXPECT_EQ(Tx::ToJson(r),
              R"({"Version":1,"Id":"0123456789abcdef0123456789abcdef","Owner":"player-1","Committed":false,)"
              R"("Keys":["A","B"],"Hash":"h"})");
    const std::optional<Tx::Record> back = Tx::Read({{Tx::Key, Tx::ToJson(r)}});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Id, r.Id);
    EXPECT_EQ(back->Keys, r.Keys);
    // A map without the marker key gives an empty result, not an error; the callers of Read can
    // tell "no marker" from "bad marker".
    EXPECT_FALSE(Tx::Read({{"A", "1"}}));
}

struct ReadCase {
    const char* name;
    const char* json;
    const char* outcome;  // "accepted", a refusal, or "parse error"
};

class TransactionReadTable : public ::testing::TestWithParam<ReadCase> {};

// Separates two kinds of failure: text that can't be parsed ends in a JsonError, while JSON that
// parses but breaks a rule of the marker is refused with an InvalidOperationError. An error of
// another type escapes and fails the test.
TEST_P(TransactionReadTable, ReadAcceptsOnlyAWholeMarker) {
    const ReadCase& c = GetParam();
    std::string outcome;
    try {
        (void)Tx::Read({{Tx::Key, c.json}});
        outcome = "accepted";
    } catch (const InvalidOperationError& e) {
        outcome = e.what();
    } catch (const rt::JsonError&) {
        outcome = "parse error";
    }
    EXPECT_EQ(outcome, c.outcome);
}

// Version and Committed may be left out, and member names match in any case. Id, Owner, Keys and
// Hash are given in each accepted row. A Committed that is present must be a real flag, so "yes"
// is refused rather than read as false. A repeated member is already a parse error, whereas a
// repeated entry in Keys is a malformed marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransactionReadTable,
    ::testing::Values(
        ReadCase{"Whole", R"({"Version":1,"Id":"i","Owner":"o","Committed":true,"Keys":["A"],"Hash":"h"})", "accepted"},
        ReadCase{"NoVersionCountsAsOne", R"({"Id":"i","Owner":"o","Keys":["A"],"Hash":"h"})", "accepted"},
        ReadCase{"NamesInAnotherCase", R"({"id":"i","OWNER":"o","keys":["A"],"hash":"h"})", "accepted"},
        ReadCase{"VersionTwo", R"({"Version":2,"Id":"i","Owner":"o","Keys":["A"],"Hash":"h"})",
                 "Malformed cloud transaction marker."},
        ReadCase{"KeyTwice", R"({"Id":"i","Owner":"o","Keys":["A","A"],"Hash":"h"})",
                 "Malformed cloud transaction marker."},
        ReadCase{"ListsTheMarkerKey", R"({"Id":"i","Owner":"o","Keys":["A","SaveTransaction"],"Hash":"h"})",
                 "Malformed cloud transaction marker."},
        ReadCase{"NoKeys", R"({"Id":"i","Owner":"o","Keys":[],"Hash":"h"})", "Malformed cloud transaction marker."},
        ReadCase{"NoOwner", R"({"Id":"i","Keys":["A"],"Hash":"h"})", "Malformed cloud transaction marker."},
        ReadCase{"NoHash", R"({"Id":"i","Owner":"o","Keys":["A"]})", "Malformed cloud transaction marker."},
        ReadCase{"CommittedNotAFlag", R"({"Id":"i","Owner":"o","Committed":"yes","Keys":["A"],"Hash":"h"})",
                 "Malformed cloud transaction marker."},
        ReadCase{"NotJson", R"({"Id":"i",)", "parse error"},
        ReadCase{"DuplicateMember", R"({"Id":"i","Id":"j","Owner":"o","Keys":["A"],"Hash":"h"})", "parse error"}),
    test_support::CaseName{});

// The checks against a cloud seeded from a baseline (the values before the save) and the save's
// expected values, with a marker of the save.
struct Seeded {
    // 45 keys make two full batches of 20 and a last one of 5, so a save can be stopped between
    // batches.
    CloudTextMap baseline = WriteTransactionPayload(45, "old");
    CloudTextMap expected = WriteTransactionPayload(45, "new");
    // Built from `expected`, so it must stay declared after it: members are initialised in the
    // order of declaration. The record starts out uncommitted.
    Tx::Record marker = Tx::Create("player-1", expected);
    CloudTextMap server;

    Seeded() {
        // The baseline and the server now hold 44 of the 45 keys. Until Key44 is written, a check
        // that needs the whole payload finds a key without a value.
        baseline.erase("Key44");  // a key the save adds
        server = WithMarker(baseline, marker);
    }
    // Copies a range of the new values by their position in the map: WriteNew(0, 20) puts Key00 to
    // Key19 on the server, just what a first batch would have written, and leaves the others at
    // their old values.
    void WriteNew(int first, int count) {
        int i = 0;
        for (const auto& [k, v] : expected) {
            if (i >= first && i < first + count) server[k] = v;
            ++i;
        }
    }
    // Changes the kept record as well as the server's marker, so the resume check is then given a
    // committed record too. It writes no data; the cases call WriteNew(0, 45) first.
    void Commit() {
        marker.Committed = true;
        server[Tx::Key] = Tx::ToJson(marker);
    }
};

// The last three fields hold the expected outcome of each check, "accepted" or the exact refusal.
// `seed` is a plain function pointer, so the lambdas in the table can't capture anything.
struct StateCase {
    const char* name;
    void (*seed)(Seeded&);
    const char* committed;  // RequireCommitted(server, "player-1", true)
    const char* pending;    // RequireCompletePending(server, "player-1")
    const char* resumable;  // RequireResumable(marker, expected, baseline, server, "player-1")
};

class TransactionStateTable : public ::testing::TestWithParam<StateCase> {};

// One seeded state goes through all three checks, which shows that they draw different lines: a
// fully written but uncommitted save is refused as committed, yet accepted as pending and as
// resumable.
TEST_P(TransactionStateTable, EachCheckAcceptsOnlyItsState) {
    const StateCase& c = GetParam();
    Seeded s;
    c.seed(s);
    EXPECT_EQ(WriteTransactionRefusalOf([&] { Tx::RequireCommitted(s.server, "player-1", true); }), c.committed) << "committed";
    EXPECT_EQ(WriteTransactionRefusalOf([&] { (void)Tx::RequireCompletePending(s.server, "player-1"); }), c.pending) << "pending";
    EXPECT_EQ(WriteTransactionRefusalOf([&] {
                  Tx::RequireResumable(s.marker, s.expected, s.baseline, s.server, "player-1");
              }),
              c.resumable)
        << "resumable";
}

constexpr const char* kAccepted = "accepted";
constexpr const char* kIncomplete = "Cloud save is incomplete or changed outside the verified transaction.";
constexpr const char* kMissing = "Missing transaction payload.";
constexpr const char* kNotComplete = "Pending cloud payload is not complete.";
constexpr const char* kOtherDevice = "Another device owns the incomplete cloud save.";
constexpr const char* kChanged = "Cloud data changed during an interrupted save.";

// The pending check names a missing key before a wrong digest: while Key44 is absent it reports a
// missing payload, and once all keys have some value it reports that the payload is not complete.
// The resume check accepts a key only with its baseline or its expected value.
INSTANTIATE_TEST_SUITE_P(
    States, TransactionStateTable,
    ::testing::Values(
        StateCase{"MarkerWrittenNothingElse", [](Seeded&) {}, kIncomplete, kMissing, kAccepted},
        StateCase{"FirstBatchWritten", [](Seeded& s) { s.WriteNew(0, 20); }, kIncomplete, kMissing, kAccepted},
        StateCase{"AllDataWrittenNotCommitted", [](Seeded& s) { s.WriteNew(0, 45); }, kIncomplete, kAccepted,
                  kAccepted},
        StateCase{"Committed",
                  [](Seeded& s) {
                      s.WriteNew(0, 45);
                      s.Commit();
                  },
                  kAccepted, kNotComplete, kOtherDevice},
        StateCase{"CommittedThenAValueChanged",
                  [](Seeded& s) {
                      s.WriteNew(0, 45);
                      s.Commit();
                      // The marker still says committed, so only the digest over the stored values
                      // can reveal this edit.
                      s.server["Key03"] = "edited";
                  },
                  kIncomplete, kNotComplete, kOtherDevice},
        StateCase{"AKeyHoldsAThirdValue",
                  [](Seeded& s) {
                      s.WriteNew(0, 20);
                      // Key30 lies outside the first batch and should still be "vold30". "third"
                      // is neither that nor "vnew30", so some other write must have touched it.
                      s.server["Key30"] = "third";
                  },
                  kIncomplete, kMissing, kChanged},
        StateCase{"AKeyAbsentFromTheBaselineAppeared",
                  [](Seeded& s) {
                      s.WriteNew(0, 20);
                      // With Key44 present, all 45 keys have a value, so the pending refusal moves
                      // from the missing payload to the digest, which still fails because Key20 to
                      // Key43 are old.
                      s.server["Key44"] = "someone else's";
                  },
                  kIncomplete, kNotComplete, kChanged},
        StateCase{"ABaselineKeyVanished",
                  [](Seeded& s) {
                      s.WriteNew(0, 20);
                      // Absence counts as a change here, because the baseline had a value for
                      // Key40; for Key44 absence is the baseline state and is accepted.
                      s.server.erase("Key40");
                  },
                  kIncomplete, kMissing, kChanged},
        StateCase{"AnotherDevicesMarker",
                  [](Seeded& s) {
                      s.WriteNew(0, 45);
                      // Same owner, keys and hash as the kept marker; only the Id differs. The
                      // pending check therefore accepts it, and the resume check refuses it by
                      // that Id.
                      s.server[Tx::Key] = Tx::ToJson(Tx::Create("player-1", s.expected));
                  },
                  kIncomplete, kAccepted, kOtherDevice},
        StateCase{"AnotherOwnersCommittedMarker",
                  [](Seeded& s) {
                      s.WriteNew(0, 45);
                      // Edits a copy, so the kept record still belongs to "player-1" and is
                      // uncommitted, while the server's marker differs in owner and flag.
                      Tx::Record other = s.marker;
                      other.Owner = "player-2";
                      other.Committed = true;
                      s.server[Tx::Key] = Tx::ToJson(other);
                  },
                  kIncomplete, kNotComplete, kOtherDevice}),
    test_support::CaseName{});

// The last argument says whether a marker was seen before. A cloud without one is accepted if not,
// but once one was seen its absence means that data was lost or replaced.
TEST(CloudWriteTransaction, RequireCommittedWithoutAMarkerPassesOnlyWhenNoneWasSeen) {
    const CloudTextMap old{{"PlayTime", "1"}};
    EXPECT_EQ(WriteTransactionRefusalOf([&] { Tx::RequireCommitted(old, "player-1", false); }), kAccepted);
    EXPECT_EQ(WriteTransactionRefusalOf([&] { Tx::RequireCommitted(old, "player-1", true); }), "Cloud transaction marker disappeared.");
}

// The seeded state is resumable as it stands, so each refusal comes from the one argument that is
// changed: no record, no baseline, or another player.
TEST(CloudWriteTransaction, RequireResumableNeedsTheKeptRecordAndBaseline) {
    Seeded s;
    EXPECT_EQ(WriteTransactionRefusalOf([&] { Tx::RequireResumable(std::nullopt, s.expected, s.baseline, s.server, "player-1"); }),
              kOtherDevice);
    EXPECT_EQ(WriteTransactionRefusalOf([&] { Tx::RequireResumable(s.marker, s.expected, std::nullopt, s.server, "player-1"); }),
              kOtherDevice);
    EXPECT_EQ(WriteTransactionRefusalOf([&] { Tx::RequireResumable(s.marker, s.expected, s.baseline, s.server, "player-2"); }),
              kOtherDevice);
}

// A batch writer whose writes complete when the test says, recording batches and owner checks.
struct FakeBatchWriter {
    std::vector<std::string> events;
    // Holds one source per batch, in order of writing. The copy kept here and the one the writer
    // awaits share their state, so completing it from the test resumes the write.
    std::vector<rt::AsyncSource<>> open;
    // Counted from 0, as is `failAtCheck`; -1 means that none fails.
    int failAtWrite = -1;
    int failAtCheck = -1;
    int checks = 0;

    std::function<rt::Task<>(const CloudTextMap&)> Writer() {
        return [this](const CloudTextMap& batch) -> rt::Task<> {
            events.push_back("write " + std::to_string(batch.size()) + " from " + batch.begin()->first);
            rt::AsyncSource<> source;
            open.push_back(source);
            // The source was just added, so size minus one is the index of this write. Failing it
            // before the wait makes the co_await throw at once, and the test has nothing to
            // complete for that batch.
            if (static_cast<int>(open.size()) - 1 == failAtWrite) {
                source.fail(std::make_exception_ptr(std::runtime_error("write failed")));
            }
            co_await source.async();
        };
    }
    std::function<void()> Owner() {
        return [this] {
            // Logged before the throw, so a failing check shows up in the events too.
            events.push_back("owner");
            if (checks++ == failAtCheck) throw InvalidOperationError("Account changed.");
        };
    }
};

struct BatchCase {
    const char* name;
    int keys;
    std::vector<std::string> events;
};

class TransactionBatchTable : public ::testing::TestWithParam<BatchCase> {};

// Completing a batch runs the task on, without a queue, through the check after it, the check
// before the next batch and that next write, so `open.back()` is then the new batch. The limit of
// 10 rounds keeps a task that never ends from hanging the test.
TEST_P(TransactionBatchTable, WritesBatchesOfTwentyInTheMapsOrderWithChecksAround) {
    const BatchCase& c = GetParam();
    FakeBatchWriter w;
    rt::Task<> task = Tx::WriteBatchesAsync(WriteTransactionPayload(c.keys), w.Writer(), w.Owner());
    // One batch at a time: the next is formed only after the answer and the second check.
    for (std::size_t i = 0; i < 10 && !task.done(); ++i) {
        ASSERT_FALSE(w.open.empty());
        w.open.back().complete();
    }
    ASSERT_TRUE(task.done());
    EXPECT_FALSE(task.error());
    EXPECT_EQ(w.events, c.events);
}

// Each batch has an owner check on both sides, hence the two in a row between batches. Twenty keys
// give no empty second batch, and an empty payload ends without even a check.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TransactionBatchTable,
    ::testing::Values(BatchCase{"Empty", 0, {}},
                      BatchCase{"One", 1, {"owner", "write 1 from Key00", "owner"}},
                      BatchCase{"ExactlyTwenty", 20, {"owner", "write 20 from Key00", "owner"}},
                      BatchCase{"FortyFive",
                                45,
                                {"owner", "write 20 from Key00", "owner", "owner", "write 20 from Key20", "owner",
                                 "owner", "write 5 from Key40", "owner"}}),
    test_support::CaseName{});

TEST(CloudWriteTransaction, WriteBatchesKeepsTheInsertionOrderNotTheSortedOne) {
    CloudTextMap payload;
    // Filled from K25 down to K1, so the first batch is K25 to K6 and the second K5 to K1. Sorted
    // keys would start the first batch at K1.
    for (int i = 25; i > 0; --i) payload["K" + std::to_string(i)] = "v";
    FakeBatchWriter w;
    rt::Task<> task = Tx::WriteBatchesAsync(payload, w.Writer(), w.Owner());
    w.open.back().complete();
    w.open.back().complete();
    ASSERT_TRUE(task.done());
    // Events run owner, write, owner for each batch, which puts the two writes at index 1 and 4.
    EXPECT_EQ(w.events[1], "write 20 from K25");
    EXPECT_EQ(w.events[4], "write 5 from K5");
}

TEST(CloudWriteTransaction, AFailedOwnerCheckOrWriteEndsTheWriteWithItsError) {
    {
        FakeBatchWriter w;
        w.failAtCheck = 1;  // the check after the first batch: the player changed meanwhile
        rt::Task<> task = Tx::WriteBatchesAsync(WriteTransactionPayload(45), w.Writer(), w.Owner());
        w.open.back().complete();
        ASSERT_TRUE(task.done());
        EXPECT_EQ(WriteTransactionRefusalOf([&] { task.result(); }), "Account changed.");
        EXPECT_EQ(w.open.size(), 1u) << "no batch after the failed check";
    }
    {
        FakeBatchWriter w;
        // The second write fails by itself, so a single completion, that of the first batch,
        // brings the task to its end. The log then holds owner, write, owner, owner, write.
        w.failAtWrite = 1;
        rt::Task<> task = Tx::WriteBatchesAsync(WriteTransactionPayload(45), w.Writer(), w.Owner());
        w.open.back().complete();
        ASSERT_TRUE(task.done());
        EXPECT_EQ(WriteTransactionRefusalOf([&] { task.result(); }), "other error: write failed");
        EXPECT_EQ(w.events.size(), 5u) << "no owner check after the failed write, no third batch";
    }
}

}  // namespace
}  // namespace game
