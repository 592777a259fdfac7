// The transactional cloud write against the lock-enforcing in-process cloud service: the calls a
// payload costs (marker, batches of 20, read-back, commit, verification) and the locks they carry,
// the integer values, every failure with the message it gives and what the cloud then holds, a
// sign-out during each awaited call, and the save's write step with its bookkeeping.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cloud_write_support.h"
#include "platform/core/log.h"
#include "save/account_actions_ui.h"
#include "save/cloud_save_signature.h"
#include "save/save_data_integrity_guard.h"
#include "support/case_name.h"

namespace game {
namespace {

using cloud_write_test::Payload;
using cloud_write_test::Ended;
using cloud_write_test::WriteWorld;
using rt::cloud::ErrorKind;
using rt::cloud::FaultAction;
using rt::cloud::FaultRule;
using Tx = CloudWriteTransaction;

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// `at` counts the calls of this one operation from 1, not the calls of the whole write. In a
// 21-key write "data/save-locked" 1 is the marker, 2 and 3 are the batches and 4 is the commit,
// while "data/load-all" 1 is the read-back and 2 the verification.
FaultRule Fault(const char* operation, FaultAction action, int at, std::vector<std::string> keys = {}) {
    FaultRule r;
    r.operation = operation;
    r.action = action;
    r.at = at;
    r.keys = std::move(keys);
    return r;
}

// The values of a previous save already in the cloud: every payload key but the last two.
CloudTextMap PreviousSave(const CloudTextMap& payload) {
    CloudTextMap old;
    std::size_t i = 0;
    for (const auto& [key, value] : payload) {
        // The test runs before the copy, so the loop ends with size - 2 keys: for 21 keys, i = 18
        // gives 20 and is copied, i = 19 gives 21 and breaks, which leaves 19. A payload of one or
        // two keys gives an empty map.
        if (i++ + 2 >= payload.size()) break;
        old[key] = key == "PlayTime" || key == "VersionNum" || key == "SaveRevision" ? "1" : "old " + key;
    }
    return old;
}

// The marker and payload of `cloud` as one line: "marker=<none|open|committed|foreign
// open|foreign committed|malformed> payload=<written>/<all>".
std::string Holds(const CloudTextMap& cloud, const CloudTextMap& payload, const std::string& id) {
    std::string marker = "none";
    // Read gives an empty result for a cloud without the marker and throws for a malformed one.
    // Looking the key up first keeps the dereference below valid, and the catch turns the throw
    // into a word that a table can state.
    if (cloud.find(Tx::Key) != cloud.end()) {
        try {
            const auto record = Tx::Read(cloud);
            marker = std::string(record->Id == id ? "" : "foreign ") + (record->Committed ? "committed" : "open");
        } catch (const std::exception&) {
            marker = "malformed";
        }
    }
    int written = 0;
    for (const auto& [key, value] : payload) {
        const auto it = cloud.find(key);
        // Only an equal value counts. A key that still holds its old value, or that another device
        // changed, counts as not written, so one foreign value over a whole 21-key payload gives
        // 20/21.
        written += it != cloud.end() && it->second == value ? 1 : 0;
    }
    return "marker=" + marker + " payload=" + std::to_string(written) + "/" + std::to_string(payload.size());
}

// --- The calls of a write ---------------------------------------------------------------------

struct SequenceCase {
    const char* name;
    int keys;
    bool resume;  // an earlier attempt stopped after its first batch; this one resumes it
    const char* calls;
};

// The sizes sit on the edges of the batch limit: 20 fills one batch, 21 spills one key into a
// second, and 40 fills two exactly and must not send an empty third. A fresh write costs four
// calls besides its batches, a resume three.
const SequenceCase kSequenceCases[] = {
    {"TwentyKeysAreOneBatch", 20, false, "marker, batch 20, load-all, commit, load-all"},
    {"TwentyOneKeysAreTwentyAndOne", 21, false, "marker, batch 20, batch 1, load-all, commit, load-all"},
    {"FortyKeysAreTwoFullBatchesAndNoEmptyThird", 40, false, "marker, batch 20, batch 20, load-all, commit, load-all"},
    {"ResumeWritesNoMarkerAndEveryBatchAgain", 40, true, "batch 20, batch 20, load-all, commit, load-all"},
};

class CloudWriteSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(CloudWriteSequence, CostsTheseCallsWithTheLoadedLocksAndCommits) {
    const SequenceCase& c = GetParam();
    WriteWorld world;
    const CloudTextMap payload = Payload(c.keys);
    // The old save goes up before the protection is loaded, so this device gets a lock for the
    // keys in it. The last two payload keys are new to the cloud and have none, which gives the
    // lock check below both kinds.
    world.other->Write(PreviousSave(payload));
    world.LoadProtection();
    // One record serves both attempts. The resume has to carry the Id that the standing marker
    // holds; a second Create would make another Id, and the marker would then belong to a
    // different write.
    const Tx::Record tx = Tx::Create(world.player, payload);
    if (c.resume) {
        // The first attempt's second batch is refused by the service: the marker and the first
        // batch stand, and this device loads the copy again as the next save's protection does.
        FaultRule refused = Fault("data/save-locked", FaultAction::Fail, 3);
        world.SetFaults({refused});
        ASSERT_EQ(Ended(world.cloud->WriteCloudTransaction(payload, tx, false)), "service error 10500");
        // The order matters: the faults are lifted first so that the retry is not refused, then
        // the locks are loaded anew because the marker and the first batch changed theirs, and
        // last the recorded calls are dropped so that the sequence starts with the resume.
        world.SetFaults({});
        world.LoadProtection();
        world.store->calls.clear();
    }

    ASSERT_EQ(Ended(world.cloud->WriteCloudTransaction(payload, tx, c.resume)), "ok");
    EXPECT_EQ(Joined(world.store->Sequence()), c.calls);

    // Each payload key carries the lock it was loaded with, a key the cloud lacked none; the
    // commit carries the marker's lock: the loaded one on a resume, else the marker write's answer.
    for (const auto& call : world.store->calls) {
        // The lock map is read after the write has ended, so the comparison also requires that the
        // write leaves the loaded locks as they were: a lock replaced by a batch's answer would no
        // longer equal the one that was sent.
        for (const auto& [key, item] : call.items) {
            const auto loaded = world.cloud->cloudProtectionWriteLocks.find(key);
            if (key == Tx::Key) {
                continue;
            } else if (loaded != world.cloud->cloudProtectionWriteLocks.end()) {
                EXPECT_EQ(item.writeLock.value_or("none"), loaded->second) << key;
            } else {
                EXPECT_FALSE(item.writeLock.has_value()) << key;
            }
        }
    }
    // The commit is the last call but one, as the verification's load-all follows it: with 20 keys
    // there are five calls and the commit is index 3. The inner `at` throws if that call carries
    // no marker.
    const auto& commit = world.store->calls.at(world.store->calls.size() - 2).items.at(Tx::Key);
    ASSERT_TRUE(commit.writeLock.has_value());
    // The previous save had no marker, so a fresh write has no loaded marker lock to compare with,
    // and only the presence of a lock is checked above. A resume has loaded the standing marker
    // and must use that lock.
    if (c.resume) {
        EXPECT_EQ(*commit.writeLock, world.cloud->cloudProtectionWriteLocks.at(Tx::Key));
    }
    const CloudTextMap cloud = world.other->Read();
    EXPECT_EQ(Holds(cloud, payload, tx.Id), "marker=committed payload=" + std::to_string(c.keys) + "/" +
                                                std::to_string(c.keys));
    EXPECT_EQ(Tx::Read(cloud)->Hash, tx.Hash);
}

INSTANTIATE_TEST_SUITE_P(Table, CloudWriteSequence, ::testing::ValuesIn(kSequenceCases), test_support::CaseName{});

TEST(CloudWriteValues, IntegerKeysGoAsNumbersAndReadBackAsTheirTextOthersStayText) {
    WriteWorld world;
    const CloudTextMap payload = Payload(6);
    world.LoadProtection();
    ASSERT_EQ(Ended(world.cloud->WriteCloudTransaction(payload, Tx::Create(world.player, payload), false)), "ok");
    const auto& batch = world.store->calls.at(1).items;
    EXPECT_EQ(batch.at("PlayTime").value, rt::Json(3600));
    EXPECT_EQ(batch.at("VersionNum").value, rt::Json(2));
    EXPECT_EQ(batch.at("SaveRevision").value, rt::Json(5));
    // As a number this would come back as 42, and the read-back would not match the payload's
    // text. The key's name decides on the conversion, not the look of the value.
    EXPECT_EQ(batch.at("Key04").value, rt::Json("0042")) << "digits of another key stay a text";
    const rt::cloud::CloudItems stored = world.Items();
    EXPECT_TRUE(stored.at("PlayTime").value.is_number_integer());
    EXPECT_EQ(NimbusCloudSaveData::CloudItemToString(&stored.at("PlayTime")), "3600");
    EXPECT_EQ(NimbusCloudSaveData::CloudItemToString(&stored.at("Key04")), "0042");
}

// --- Every failure ----------------------------------------------------------------------------

// One failure of a 21-key write over a previous save of 19 of its keys.
struct FailureCase {
    const char* name;
    std::vector<FaultRule> faults = {};
    // Changes the component, the session or the payload before the write.
    std::function<void(WriteWorld&, CloudTextMap& payload)> before = {};
    // Acts before call n of the write (another device).
    std::function<void(WriteWorld&, int n, const CloudTextMap& payload)> during = {};
    // Changes the answer of save call n (a lost acknowledgement).
    std::function<void(int n, std::map<std::string, std::string>& locks)> answer = {};
    const char* error;
    // Counted against a fresh Payload(21), so it states the keys with the intended values even
    // where `before` spoilt the local copy.
    const char* holds;
    // Save calls that were sent, a refused one included: a first batch that the service refuses
    // gives 2, the marker and that batch.
    int writes;
};

// The other device's own committed save of `payload` with one value changed.
void OtherDeviceCommits(WriteWorld& w, const CloudTextMap& payload) {
    CloudTextMap theirs = payload;
    // The change comes before Create, so the record describes the other device's own values and
    // its save is whole in itself. Against this device's payload one value of 21 differs, which is
    // why the cases state 20/21.
    theirs["QuestDatas"] = "{\"theirs\":1}";
    Tx::Record record = Tx::Create(w.player, theirs);
    record.Committed = true;
    theirs[Tx::Key] = Tx::ToJson(record);
    w.other->Write(theirs);
}

// The calls of this write are 1 marker, 2 the batch of 20, 3 the batch with Key20 alone, 4
// read-back, 5 commit and 6 verification. `during` and `answer` use these numbers, while the
// faults count within one operation. The rows follow the same order: refusals before the marker (0
// writes), marker and batches (1 to 3), read-back (3), then commit and verification (4). From the
// commit on, a failed write still leaves a committed marker in the cloud.
const FailureCase kFailureCases[] = {
    {.name = "NoRunningOperation",
     .before = [](WriteWorld& w, CloudTextMap&) { w.cloud->cloudOperationOwner.clear(); },
     .error = "Cloud operation is no longer active.", .holds = "marker=none payload=0/21", .writes = 0},
    {.name = "SignedOut", .before = [](WriteWorld& w, CloudTextMap&) { w.game->SignOut(false); },
     .error = "account changed", .holds = "marker=none payload=0/21", .writes = 0},
    {.name = "AnotherAccountSignedIn",
     .before = [](WriteWorld& w, CloudTextMap&) {
         cloud_write_test::Finish(w.game->SignInWithProvider(rt::cloud::Provider::Nimbus, "someone else"));
     },
     .error = "account changed", .holds = "marker=none payload=0/21", .writes = 0},
    {.name = "NoLinkedProvider", .before = [](WriteWorld& w, CloudTextMap&) { w.cloud->nimbusLinkedOn = false; },
     .error = "A linked account is required for cloud saving.", .holds = "marker=none payload=0/21", .writes = 0},
    {.name = "PlayerRecordOfAnotherId",
     .before = [](WriteWorld& w, CloudTextMap&) { w.cloud->cloudPlayerInfo->id = "someone"; },
     .error = "A linked account is required for cloud saving.", .holds = "marker=none payload=0/21", .writes = 0},
    {.name = "ExistingKeyWithoutALoadedLock",
     .before = [](WriteWorld& w, CloudTextMap&) { w.cloud->cloudProtectionWriteLocks.erase("QuestDatas"); },
     .error = "Missing concurrency lock for existing cloud key: QuestDatas", .holds = "marker=none payload=0/21",
     .writes = 0},
    {.name = "PlayTimeNotAnIntegerWritesNothing",
     .before = [](WriteWorld&, CloudTextMap& p) { p["PlayTime"] = "36x0"; },
     .error = "format: Cloud value is not an integer: PlayTime", .holds = "marker=none payload=0/21", .writes = 0},
    {.name = "MarkerNotAcknowledged",
     .answer = [](int n, std::map<std::string, std::string>& locks) { if (n == 1) locks.clear(); },
     .error = "Cloud transaction was not acknowledged.", .holds = "marker=open payload=0/21", .writes = 1},
    {.name = "BatchKeyMissingFromTheAnswer",
     .answer = [](int n, std::map<std::string, std::string>& locks) { if (n == 2) locks.erase("Key10"); },
     .error = "Incomplete cloud batch acknowledgement.", .holds = "marker=open payload=20/21", .writes = 2},
    {.name = "BatchRefusedByTheService", .faults = {Fault("data/save-locked", FaultAction::Fail, 2)},
     .error = "service error 10500", .holds = "marker=open payload=0/21", .writes = 2},
    {.name = "KeyChangedByAnotherDeviceBeforeItsBatch",
     .faults = {Fault("data/save-locked", FaultAction::SecondDeviceWrite, 3, {"Key20"})},
     .error = "service error 10409", .holds = "marker=open payload=20/21", .writes = 3},
    {.name = "ReadBackCutOff", .faults = {Fault("data/load-all", FaultAction::HalfBody, 1)},
     .error = "service error 0", .holds = "marker=open payload=21/21", .writes = 3},
    {.name = "ReadBackFindsAMalformedMarker",
     .during = [](WriteWorld& w, int n, const CloudTextMap&) {
         // Acting before call 4 puts the bad marker in after the last batch and before the
         // read-back. It is JSON, yet Read refuses the record, so the write stops there and sends
         // no commit.
         if (n == 4) w.other->Write({{Tx::Key, R"({"Version":2,"Id":"x","Owner":"y","Keys":["a"],"Hash":"h"})"}});
     },
     .error = "Malformed cloud transaction marker.", .holds = "marker=malformed payload=21/21", .writes = 3},
    {.name = "ReadBackWithoutTheMarker", .faults = {Fault("data/load-all", FaultAction::DropKeys, 1, {Tx::Key})},
     .error = "Cloud transaction readback mismatch.", .holds = "marker=open payload=21/21", .writes = 3},
    {.name = "ReadBackFindsAValueChanged",
     .faults = {Fault("data/load-all", FaultAction::SecondDeviceWrite, 1, {"Key12"})},
     .error = "Cloud transaction readback mismatch.", .holds = "marker=open payload=20/21", .writes = 3},
    {.name = "AnotherDeviceCommittedFirst",
     .during = [](WriteWorld& w, int n, const CloudTextMap& p) { if (n == 4) OtherDeviceCommits(w, p); },
     .error = "Cloud transaction readback mismatch.", .holds = "marker=foreign committed payload=20/21", .writes = 3},
    {.name = "CommitNotAcknowledged",
     .answer = [](int n, std::map<std::string, std::string>& locks) { if (n == 5) locks.clear(); },
     .error = "Cloud commit was not acknowledged.", .holds = "marker=committed payload=21/21", .writes = 4},
    {.name = "MarkerGoneAtVerification", .faults = {Fault("data/load-all", FaultAction::DropKeys, 2, {Tx::Key})},
     .error = "Cloud transaction marker disappeared.", .holds = "marker=committed payload=21/21", .writes = 4},
    {.name = "ValueChangedBeforeVerification",
     .faults = {Fault("data/load-all", FaultAction::SecondDeviceWrite, 2, {"Key12"})},
     .error = "Cloud save is incomplete or changed outside the verified transaction.",
     .holds = "marker=committed payload=20/21", .writes = 4},
    {.name = "PayloadKeyGoneAtVerification",
     .faults = {Fault("data/load-all", FaultAction::DropKeys, 2, {"Key12"})},
     .error = "Missing transaction payload.", .holds = "marker=committed payload=21/21", .writes = 4},
    {.name = "AnotherDeviceCommittedBetweenCommitAndVerification",
     .during = [](WriteWorld& w, int n, const CloudTextMap& p) { if (n == 6) OtherDeviceCommits(w, p); },
     .error = "Cloud commit readback mismatch.", .holds = "marker=foreign committed payload=20/21", .writes = 4},
};

class CloudWriteFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CloudWriteFailures, StopsWithItsMessageAndLeavesTheCloudAsFarAsItGot) {
    const FailureCase& c = GetParam();
    WriteWorld world;
    CloudTextMap payload = Payload(21);
    world.other->Write(PreviousSave(payload));
    world.LoadProtection();
    // The record is made before `before` runs, so it belongs to the original account and values;
    // the cases then change the world underneath a record that is already fixed.
    const Tx::Record tx = Tx::Create(world.player, payload);
    if (c.before) c.before(world, payload);
    if (c.during) world.store->beforeCall = [&](int n, const auto&) { c.during(world, n, payload); };
    if (c.answer) {
        world.store->afterAnswer = [&](int n, std::map<std::string, std::string>* locks) {
            // The pointer may be null, and then there is no lock answer to change. The number n
            // counts the loads too, so the commit is 5 although it is only the fourth save.
            if (locks) c.answer(n, *locks);
        };
    }
    // Set after the protection is loaded, so that load-all 1 is the write's own read-back.
    world.SetFaults(c.faults);

    EXPECT_EQ(Ended(world.cloud->WriteCloudTransaction(payload, tx, false)), c.error);
    EXPECT_EQ(world.store->Writes(), c.writes) << Joined(world.store->Sequence());
    // The faults are lifted before the other device reads, so that Holds counts what the cloud
    // itself has and not an answer with dropped keys.
    world.SetFaults({});
    EXPECT_EQ(Holds(world.other->Read(), Payload(21), tx.Id), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Table, CloudWriteFailures, ::testing::ValuesIn(kFailureCases), test_support::CaseName{});

TEST(CloudWriteFailures, NoAnswerAtAllIsARetrievalFailure) {
    EXPECT_EQ(cloud_write_test::Outcome([] {
                  try {
                      NimbusCloudSaveData::CloudValues(std::nullopt);
                  } catch (...) {
                      return std::current_exception();
                  }
                  // Reached only if nothing was thrown, and the expectation then fails. Both
                  // returns need the same type for the lambda's return type to be deduced, so a
                  // bare nullptr would not compile here.
                  return std::exception_ptr();
              }()),
              "Cloud retrieval failed.");
}

// --- A sign-out while a call is awaited ------------------------------------------------------

struct SignOutCase {
    const char* name;
    int afterCall;  // the player signs out while this call of the write is awaited
    const char* holds;
};

// The call in flight still takes effect, and only the next one is stopped. A sign-out during call
// 2 therefore leaves the 20 keys of that batch, and one during call 5 leaves a committed marker
// although the write reports a failure.
const SignOutCase kSignOutCases[] = {
    {"DuringTheMarkerWrite", 1, "marker=open payload=0/21"},
    {"DuringTheFirstBatch", 2, "marker=open payload=20/21"},
    {"DuringTheLastBatch", 3, "marker=open payload=21/21"},
    {"DuringTheReadBack", 4, "marker=open payload=21/21"},
    {"DuringTheCommit", 5, "marker=committed payload=21/21"},
    {"DuringTheVerification", 6, "marker=committed payload=21/21"},
};

class CloudWriteSignOut : public ::testing::TestWithParam<SignOutCase> {};

TEST_P(CloudWriteSignOut, StopsEveryLaterCall) {
    const SignOutCase& c = GetParam();
    WriteWorld world;
    const CloudTextMap payload = Payload(21);
    world.LoadProtection();
    const Tx::Record tx = Tx::Create(world.player, payload);
    // The hook runs once the service has dealt with the call and before the write goes on, so the
    // account changes between the answer and the write's next check.
    world.store->afterAnswer = [&](int n, std::map<std::string, std::string>*) {
        if (n == c.afterCall) world.game->SignOut(false);
    };
    EXPECT_EQ(Ended(world.cloud->WriteCloudTransaction(payload, tx, false)), "account changed");
    EXPECT_EQ(static_cast<int>(world.store->calls.size()), c.afterCall) << Joined(world.store->Sequence());
    EXPECT_EQ(Holds(world.other->Read(), payload, tx.Id), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Table, CloudWriteSignOut, ::testing::ValuesIn(kSignOutCases), test_support::CaseName{});

TEST(CloudWriteSignOut, ComponentGoneDuringACallStopsTheWrite) {
    WriteWorld world;
    const CloudTextMap payload = Payload(21);
    world.LoadProtection();
    // The task is made while the component exists and has to end by itself after the component is
    // destroyed. Once the hook has run, `world.cloud` must not be used any more, so the checks
    // below look only at the task's result and the store.
    rt::Task<> write = world.cloud->WriteCloudTransaction(payload, Tx::Create(world.player, payload), false);
    world.store->afterAnswer = [&](int n, std::map<std::string, std::string>*) {
        if (n == 2) world.scene.destroyImmediate(world.host);
    };
    EXPECT_EQ(Ended(std::move(write)), "Cloud operation is no longer active.");
    EXPECT_EQ(world.store->calls.size(), 2u);
}

// --- The save's write step ---------------------------------------------------------------------

// The outgoing save map of a save: 21 keys, "SaveRevision" 5, with the typing of the capture.
void FillSaveMap(NimbusCloudSaveData& cloud, const CloudTextMap& payload) {
    // Dropping first matters where a case fills the map a second time: without it the SaveRevision
    // erased in NoRevisionInTheMap would survive from the first fill, and the save step would not
    // miss it.
    cloud.DropMultiElement();
    for (const auto& [key, value] : payload) cloud.AddMultiElement(key, value);
}

TEST(CloudWriteSaveStep, SignsWritesAndRecordsTheRevisionThenDropsTheReceiptAndTheMap) {
    WriteWorld world;
    rt::SecurePrefs::setString(NimbusCloudSaveData::GuestProgressOwnerKey, world.player);
    world.LoadProtection();
    FillSaveMap(*world.cloud, Payload(21));
    ASSERT_EQ(Ended(world.cloud->ForceSaveMultiData()), "ok");

    EXPECT_EQ(world.cloud->cloudSavePhase, "write_cloud");
    const CloudTextMap cloud = world.other->Read();
    const auto marker = Tx::Read(cloud);
    ASSERT_TRUE(marker.has_value());
    EXPECT_TRUE(marker->Committed);
    EXPECT_NE(cloud.find(CloudSaveSignature::Key), cloud.end()) << "the payload goes up signed";
    EXPECT_TRUE(rt::SecurePrefs::getBool(NimbusCloudSaveData::TransactionSeenKey, false));
    EXPECT_TRUE(rt::SecurePrefs::getBool(NimbusCloudSaveData::SignatureSeenKey, false));
    // The revision is taken from the saved map, where the payload has 5; the default -1 would show
    // a key that was not written.
    EXPECT_EQ(rt::SecurePrefs::getInt(NimbusCloudSaveData::RevisionKey, -1), 5);
    EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey), world.player);
    EXPECT_FALSE(rt::SecurePrefs::hasKey(NimbusCloudSaveData::GuestProgressOwnerKey));
    EXPECT_FALSE(std::filesystem::exists(world.Folder() / NimbusCloudSaveData::PendingCloudWriteFile));
    EXPECT_TRUE(world.cloud->multiElement().is_null()) << "the map is dropped";
}

struct SaveStepCase {
    const char* name;
    std::function<void(WriteWorld&)> before;
    const char* error;
    // It also tells two groups apart: false means refused before the first save call, true means
    // the write began and failed.
    bool receiptLeft;
};

// The first four cases are refused before a receipt is written, so there is nothing to recover. In
// the last the marker goes through and the first batch fails; the receipt has to stay, as it holds
// what a later save needs to resume.
const SaveStepCase kSaveStepCases[] = {
    {"BlockedByTheLoadRecords",
     [](WriteWorld&) {
         SaveDataIntegrityGuard::ReportFailure("Inventory", "InventoryData", SaveDataLoadIssue::JsonParseFailed, "bad", -1,
                                               10);
     },
     "Cloud save blocked: ", false},
    {"GuestProgressOfAnotherAccount",
     [](WriteWorld&) { rt::SecurePrefs::setString(NimbusCloudSaveData::GuestProgressOwnerKey, "another guest"); },
     "Load the signed-in account before uploading this guest's progress.", false},
    {"PlayTimeNotAnInteger",
     [](WriteWorld& w) {
         CloudTextMap p = Payload(21);
         p["PlayTime"] = "36x0";
         FillSaveMap(*w.cloud, p);
     },
     "format: Cloud value is not an integer: PlayTime", false},
    {"NoRevisionInTheMap",
     [](WriteWorld& w) {
         CloudTextMap p = Payload(21);
         p.erase("SaveRevision");
         FillSaveMap(*w.cloud, p);
     },
     "Missing cloud header: SaveRevision", false},
    {"FailedWriteKeepsTheReceipt", [](WriteWorld& w) { w.SetFaults({Fault("data/save-locked", FaultAction::Fail, 2)}); },
     "service error 10500", true},
};

class CloudWriteSaveStepFailures : public ::testing::TestWithParam<SaveStepCase> {};

TEST_P(CloudWriteSaveStepFailures, RefusesOrFailsAndLeavesTheLocalStateAsItWas) {
    const SaveStepCase& c = GetParam();
    WriteWorld world;
    world.LoadProtection();
    FillSaveMap(*world.cloud, Payload(21));
    c.before(world);
    const std::string outcome = Ended(world.cloud->ForceSaveMultiData());
    EXPECT_TRUE(outcome.starts_with(c.error)) << outcome;
    EXPECT_EQ(std::filesystem::exists(world.Folder() / NimbusCloudSaveData::PendingCloudWriteFile), c.receiptLeft);
    // The revision and the seen flag may be recorded only after a write that succeeded; a refused
    // or failed save that set them would make the device expect a cloud state that does not exist.
    EXPECT_FALSE(rt::SecurePrefs::hasKey(NimbusCloudSaveData::RevisionKey));
    EXPECT_FALSE(rt::SecurePrefs::getBool(NimbusCloudSaveData::TransactionSeenKey, false));
    if (!c.receiptLeft) {
        EXPECT_EQ(world.store->Writes(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CloudWriteSaveStepFailures, ::testing::ValuesIn(kSaveStepCases),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
