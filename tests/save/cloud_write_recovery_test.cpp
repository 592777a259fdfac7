// What a save finds of an earlier write and what it does with it, against the in-process cloud
// service: the receipt "CloudSavePending" on the device, the roll forward of a whole payload whose
// commit was lost, the resume or confirmation of this device's interrupted write and the refusals
// that leave it to a new write; and the backup of a refused save.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cloud_snapshot_samples.h"
#include "cloud_write_support.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/json.h"
#include "save/account_exit_safety.h"
#include "save/secure_save_file.h"
#include "save/cloud_save_backup_utility.h"
#include "save/cloud_save_signature.h"
#include "support/case_name.h"

namespace game {
namespace {

using cloud_write_test::Finish;
using cloud_write_test::Pump;
using cloud_write_test::Ended;
using cloud_write_test::WriteWorld;
using rt::cloud::FaultAction;
using rt::cloud::FaultRule;
using Tx = CloudWriteTransaction;

// A signed payload that passes the snapshot checks, `playTime` telling one save from another.
CloudTextMap SignedSave(int playTime, int revision) {
    CloudTextMap save = test::ValidCloudSnapshot();
    save["PlayTime"] = std::to_string(playTime);
    save["SaveRevision"] = std::to_string(revision);
    // PlayTime stands twice, as its own key and inside PlayerInfoDatas. Both come from the same
    // argument, so that the snapshot does not contradict itself.
    save["PlayerInfoDatas"] = R"({"PlayerLevel":10,"HighLevel":5,"PlayTime":)" + std::to_string(playTime) +
                              R"(,"CurExps":1000,"HaveGoldsLong":7,"NowPresetNum":1})";
    save["QuestDatas"] = "{\"save\":" + std::to_string(revision) + "}";
    rt::Json map = rt::Json::object();
    for (const auto& [key, value] : save) map[key] = value;
    // The signature has to come last, over the values set above. It is made on a JSON object, so
    // the text map is copied into one and only the new signature is copied back. A value changed
    // later no longer fits it, which the Tampered receipt relies on.
    CloudSaveSignature::Attach(map);
    save[CloudSaveSignature::Key] = map[CloudSaveSignature::Key].get<std::string>();
    return save;
}

// --- The receipt ---------------------------------------------------------------------------------

TEST(CloudWriteReceipt, KeepsOwnerPayloadBaselineAndMarkerInTheirOrder) {
    WriteWorld world;
    // The keys are not in alphabetical order: a receipt that sorted them would put Alpha first,
    // and the checks of the first key below would fail.
    world.cloud->cloudProtectionAllSnapshot = {{"Zeta", "1"}, {"Alpha", "2"}};
    const CloudTextMap payload = {{"PlayTime", "9"}, {"Beta", "b"}, {"Alpha", "a"}};
    const Tx::Record tx = Tx::Create(world.player, payload);
    world.cloud->PreservePendingCloudWrite(payload, tx);

    const auto receipt = NimbusCloudSaveData::ReadPendingCloudWrite();
    ASSERT_TRUE(receipt.has_value());
    EXPECT_EQ(receipt->Owner, world.player);
    EXPECT_EQ(receipt->Snapshot, payload);
    EXPECT_EQ(receipt->Snapshot.begin()->first, "PlayTime") << "the payload keeps its order";
    EXPECT_EQ(receipt->Baseline.begin()->first, "Zeta");
    EXPECT_EQ(Tx::ToJson(receipt->Transaction), Tx::ToJson(tx));
    world.cloud->ClearPendingCloudWrite();
    EXPECT_FALSE(NimbusCloudSaveData::ReadPendingCloudWrite().has_value());
}

TEST(CloudWriteReceipt, AReceiptThatCannotBeWrittenIsAnInputOutputError) {
    WriteWorld world;
    // A directory takes the place of the receipt file, and its child keeps it from being empty, so
    // a file cannot simply replace it. Only IoError is caught below: another exception fails the
    // test, and no exception leaves "ok", which fails the comparison.
    std::filesystem::create_directories(world.Folder() / NimbusCloudSaveData::PendingCloudWriteFile / "in the way");
    const CloudTextMap payload = {{"PlayTime", "9"}};
    std::string outcome = "ok";
    try {
        world.cloud->PreservePendingCloudWrite(payload, Tx::Create(world.player, payload));
    } catch (const IoError& e) {
        outcome = e.what();
    }
    EXPECT_EQ(outcome, "Could not preserve pending cloud save receipt.");
}

TEST(CloudWriteReceipt, ADamagedReceiptReadsAsNone) {
    WriteWorld world;
    const rt::ProtectedFile file = SecureSaveFile::Create(NimbusCloudSaveData::PendingCloudWriteFile);
    for (const char* text : {"", "not json", R"({"Owner":"p","Snapshot":{"a":1},"Baseline":{},"Transaction":{}})",
                             R"({"Owner":"p","Snapshot":{},"Baseline":{},"Transaction":{"Version":1}})"}) {
        // Writing through SecureSaveFile keeps the file itself readable, so the damage is only in
        // the text inside it: no JSON at all, or JSON whose snapshot or marker has the wrong
        // shape. Reading must then answer none and not throw.
        ASSERT_TRUE(file.writeAllText(text).success);
        EXPECT_FALSE(NimbusCloudSaveData::ReadPendingCloudWrite().has_value()) << text;
    }
}

// --- Recovery of an earlier write ------------------------------------------------------------

// The marker the cloud holds: none, this write's (open or committed), another attempt's open one,
// or another save's committed one over the values the cloud holds.
enum class Marker { None, Open, Committed, OtherAttempt, OtherCommitted };
// Half is the first half of the payload in its order, laid over the previous save. The third value
// is neither the payload's nor the previous save's, so an interrupted write of this device cannot
// explain it.
enum class Written { Nothing, Half, All, HalfAndAThirdValue };
enum class Receipt { None, Ours, OtherOwner, Tampered };

struct RecoveryCase {
    const char* name;
    Marker marker;
    Receipt receipt;
    Written written;
    bool transactionsSeen = false;
    std::vector<FaultRule> faults = {};
    // Expected: what the save's protection step ends with, and whether the receipt stays.
    const char* outcome;
    bool receiptLeft;
    const char* markerAfter;  // "open", "committed", "none", "other"
};

// The outcome texts come from Recover below. "rolled forward" is followed by a second step, since
// the receipt is looked at in either case. "new write" is a refusal and "stopped" an error of the
// service, and both keep the receipt. It is removed in the three cases that end resumed or
// confirmed, while a receipt of another account stays untouched.
const RecoveryCase kRecoveryCases[] = {
    {"WholePayloadUnderAnOpenMarkerRollsForward", Marker::Open, Receipt::Ours, Written::All, false, {},
     "rolled forward, confirmed", false, "committed"},
    {"WholePayloadWithoutAReceiptRollsForward", Marker::Open, Receipt::None, Written::All, false, {},
     "rolled forward, no receipt", false, "committed"},
    {"HalfWrittenPayloadWithItsReceiptResumes", Marker::Open, Receipt::Ours, Written::Half, false, {}, "resumed", false,
     "committed"},
    {"CommittedWriteWithAReceiptLeftIsConfirmed", Marker::Committed, Receipt::Ours, Written::All, false, {}, "confirmed",
     false, "committed"},
    {"HalfWrittenPayloadWithoutAReceiptIsLeftToANewWrite", Marker::Open, Receipt::None, Written::Half, false, {},
     "no receipt", false, "open"},
    {"ReceiptOfAnotherAccountIsIgnoredAndKept", Marker::Open, Receipt::OtherOwner, Written::Half, false, {},
     "no receipt", true, "open"},
    {"OpenMarkerOfAnotherAttempt", Marker::OtherAttempt, Receipt::Ours, Written::Half, false, {},
     "new write: Another device owns the incomplete cloud save.", true, "other"},
    {"ValueChangedBeyondPayloadAndBaseline", Marker::Open, Receipt::Ours, Written::HalfAndAThirdValue, false, {},
     "new write: Cloud data changed during an interrupted save.", true, "open"},
    {"ReceiptPayloadWithABrokenSignature", Marker::Open, Receipt::Tampered, Written::Half, false, {},
     "new write: Cloud signature verification failed: signature mismatch (cloud payload was modified outside the game)",
     true, "open"},
    {"MarkerGoneAfterTransactionsWereSeen", Marker::None, Receipt::Ours, Written::All, true, {},
     "new write: Cloud transaction marker disappeared.", true, "none"},
    {"AnotherSaveCommittedSinceKeepsTheReceipt", Marker::OtherCommitted, Receipt::Ours, Written::Nothing, false, {},
     "not confirmed", true, "other"},
    {"CommittedMarkerOverChangedValues", Marker::Committed, Receipt::Ours, Written::HalfAndAThirdValue, false, {},
     "new write: Cloud save is incomplete or changed outside the verified transaction.", true, "committed"},
    {"ServiceErrorDuringTheResumeStopsTheSave", Marker::Open, Receipt::Ours, Written::Half, false,
     {[] {
         // A resume writes no marker, so the first locked save is its first batch. The marker
         // stays open and the receipt stays on the device, so a later save can try again.
         FaultRule r;
         r.operation = "data/save-locked";
         r.at = 1;
         r.kind = rt::cloud::ErrorKind::RateLimit;
         r.code = 10429;
         return r;
     }()},
     "stopped: service error 10429", true, "open"},
};

// The save's protection step as it treats an earlier write: a roll forward first, then this
// device's receipt; a refusal of the receipt leaves the save to a new write, a service error stops it.
rt::Task<std::string> Recover(WriteWorld& world) {
    std::vector<std::string> steps;
    world.LoadProtection();
    // This call stands outside the try: an error of the roll forward ends the whole step and is
    // not taken for a refusal of the receipt.
    if (co_await world.cloud->CompleteIntactCloudWrite(world.cloud->cloudProtectionAllSnapshot)) {
        steps.push_back("rolled forward");
        // The roll forward has committed the marker, so the snapshot and locks loaded before are
        // out of date. Without this second load the receipt step would still see an open marker
        // and work with its old lock.
        world.LoadProtection();
    }
    std::string last;
    try {
        // Reconcile returns true both for a write it finished and for one it found committed. The
        // save calls tell them apart: more than before means it resumed, the same number means it
        // only confirmed.
        const int writesBefore = world.store->Writes();
        const bool confirmed = co_await world.cloud->ReconcilePendingCloudWrite(world.cloud->cloudProtectionAllSnapshot);
        if (confirmed) {
            last = world.store->Writes() > writesBefore ? "resumed" : "confirmed";
        } else {
            // False has two meanings as well. If this player's receipt is still there, the cloud
            // holds another committed save; otherwise there is no receipt or one of another
            // account, and both read as "no receipt".
            const auto receipt = NimbusCloudSaveData::ReadPendingCloudWrite();
            last = receipt && receipt->Owner == world.player ? "not confirmed" : "no receipt";
        }
    } catch (const rt::cloud::CloudError& e) {
        last = "stopped: service error " + std::to_string(e.code());
    } catch (const std::exception& e) {
        last = std::string("new write: ") + e.what();
    }
    steps.push_back(last);
    std::string out;
    for (const std::string& s : steps) out += (out.empty() ? "" : ", ") + s;
    co_return out;
}

class CloudWriteRecovery : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(CloudWriteRecovery, RollsForwardResumesConfirmsOrLeavesItToANewWrite) {
    const RecoveryCase& c = GetParam();
    WriteWorld world;
    const CloudTextMap baseline = SignedSave(100, 3);
    CloudTextMap payload = SignedSave(200, 4);
    // The change comes after signing and before Create. The marker's record thus fits the changed
    // payload, and the broken signature is what is left to refuse.
    if (c.receipt == Receipt::Tampered) payload["QuestDatas"] = "{\"changed\":1}";  // after signing
    Tx::Record tx = Tx::Create(world.player, payload);

    // The previous save, then what the interrupted write got to.
    world.other->Write(baseline);
    CloudTextMap cloud;
    std::size_t i = 0;
    for (const auto& [key, value] : payload) {
        // Integer division: of 21 keys the first 10 would count as half. The index advances for
        // each key, whether or not it is written.
        const bool half = i++ < payload.size() / 2;
        if (c.written == Written::All || ((c.written == Written::Half || c.written == Written::HalfAndAThirdValue) && half))
            cloud[key] = value;
    }
    if (c.written == Written::HalfAndAThirdValue) cloud["InventoryItems"] = R"({"invenItemInfos":[]})";
    if (c.marker == Marker::OtherCommitted) {
        // The record is made from the baseline, which is what the cloud still holds: the other
        // save is whole and committed, and this device's receipt must not overwrite it.
        Tx::Record theirs = Tx::Create(world.player, baseline);
        theirs.Committed = true;
        cloud[Tx::Key] = Tx::ToJson(theirs);
    } else if (c.marker != Marker::None) {
        // A second Create for the same player and payload gives a different Id, and by that Id the
        // marker belongs to another attempt.
        Tx::Record standing = c.marker == Marker::OtherAttempt ? Tx::Create(world.player, payload) : tx;
        standing.Committed = c.marker == Marker::Committed;
        cloud[Tx::Key] = Tx::ToJson(standing);
    }
    if (!cloud.empty()) world.other->Write(cloud);
    if (c.receipt != Receipt::None) {
        const std::string owner = c.receipt == Receipt::OtherOwner ? "another account" : world.player;
        // The receipt is built here and not through PreservePendingCloudWrite, which takes no
        // owner and so could not be given another account's. The baseline lets the recovery tell a
        // key not yet written from one that someone else changed.
        const std::string text = NimbusCloudSaveData::PendingCloudWriteJson({owner, payload, baseline, tx});
        ASSERT_TRUE(SecureSaveFile::Create(NimbusCloudSaveData::PendingCloudWriteFile).writeAllText(text).success);
    }
    if (c.transactionsSeen) rt::SecurePrefs::setBool(NimbusCloudSaveData::TransactionSeenKey, true);
    world.SetFaults(c.faults);

    // The coroutine keeps a reference to the world, so the world has to live until Pump has run it
    // to its end; the result may be read only after that.
    rt::Task<std::string> recovery = Recover(world);
    ASSERT_TRUE(Pump(recovery));
    EXPECT_EQ(recovery.result(), c.outcome);
    EXPECT_EQ(NimbusCloudSaveData::ReadPendingCloudWrite().has_value(), c.receiptLeft);

    world.SetFaults({});
    const CloudTextMap after = world.other->Read();
    std::string marker = "none";
    if (const auto record = Tx::Read(after)) marker = record->Id != tx.Id ? "other" : record->Committed ? "committed" : "open";
    EXPECT_EQ(marker, c.markerAfter);
    const std::string outcome = c.outcome;
    // The comma in the last test matters: "not confirmed" must not pass as a success. "rolled
    // forward, no receipt" does not pass either, because a commit made without a receipt records
    // no revision on this device.
    if (outcome == "confirmed" || outcome == "resumed" || outcome.ends_with(", confirmed")) {
        EXPECT_TRUE(AccountExitSafety::Matches(payload, after)) << "the whole payload stands";
        EXPECT_EQ(rt::SecurePrefs::getInt(NimbusCloudSaveData::RevisionKey, -1), 4);
        EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey), world.player);
        EXPECT_TRUE(rt::SecurePrefs::getBool(NimbusCloudSaveData::SignatureSeenKey, false));
    } else {
        EXPECT_FALSE(rt::SecurePrefs::hasKey(NimbusCloudSaveData::RevisionKey));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CloudWriteRecovery, ::testing::ValuesIn(kRecoveryCases), test_support::CaseName{});

TEST(CloudWriteRecovery, RollForwardWhoseCommitIsNotAnsweredFails) {
    WriteWorld world;
    CloudTextMap cloud = SignedSave(200, 4);
    const Tx::Record tx = Tx::Create(world.player, cloud);
    // The marker is uncommitted and the whole payload is there, the state in which the roll
    // forward has only the commit left to write. Emptying the locks of that answer leaves it
    // without proof that the commit went through.
    cloud[Tx::Key] = Tx::ToJson(tx);
    world.other->Write(cloud);
    world.LoadProtection();
    world.store->afterAnswer = [](int, std::map<std::string, std::string>* locks) {
        if (locks) locks->clear();
    };
    EXPECT_EQ(Ended(world.cloud->CompleteIntactCloudWrite(world.cloud->cloudProtectionAllSnapshot)),
              "Cloud commit was not acknowledged.");
}

TEST(CloudWriteRecovery, RollForwardThatFindsTheCloudChangedAfterItsCommitFails) {
    WriteWorld world;
    CloudTextMap cloud = SignedSave(200, 4);
    const Tx::Record tx = Tx::Create(world.player, cloud);
    cloud[Tx::Key] = Tx::ToJson(tx);
    world.other->Write(cloud);
    world.LoadProtection();
    world.SetFaults({[] {
        FaultRule r;
        r.operation = "data/load-all";
        // Load-all 1 is the read that follows the commit, since the protection was loaded before
        // the faults were set. The fault changes QuestDatas just then, so the commit itself went
        // through and the check after it has to notice.
        r.at = 1;
        r.action = FaultAction::SecondDeviceWrite;
        r.keys = {"QuestDatas"};
        return r;
    }()});
    EXPECT_EQ(Ended(world.cloud->CompleteIntactCloudWrite(world.cloud->cloudProtectionAllSnapshot)),
              "Cloud changed during commit recovery.");
}

// --- The backup of a refused save -----------------------------------------------------------------

struct BackupCase {
    const char* name;
    bool saveMap;        // the outgoing map exists
    bool cloudMeta;      // the cloud already holds a "Backup_Meta"
    std::function<void(WriteWorld&)> before = {};  // sets the device up
    std::function<void(WriteWorld&)> during = {};  // acts while the write is awaited
    std::vector<FaultRule> faults = {};
    const char* outcome;  // "ok", or the owner check's refusal
    // Being stored and being warned about do not exclude each other: a sign-out during the write
    // gives both, as the service had taken the backup before the method could go on.
    bool stored;
    bool warned;
};

// There are two kinds of ending. A failure while the backup is being written is swallowed, so the
// caller sees "ok" and only a warning tells of it. The owner check at the start throws instead,
// and then nothing is sent.
const BackupCase kBackupCases[] = {
    {"WithoutASaveMapStoresAnEmptyBackupAndANewMeta", false, false, {}, {}, {}, "ok", true, false},
    {"WithTheSaveMapStoresItAndUpdatesTheCloudsMeta", true, true, {}, {}, {}, "ok", true, false},
    {"SignOutDuringTheWriteEndsQuietly", true, false, {}, [](WriteWorld& w) { w.game->SignOut(false); }, {}, "ok",
     true, true},
    {"RefusedWriteEndsQuietly", true, false, {}, {}, {[] {
         FaultRule r;
         r.operation = "data/save-plain";
         return r;
     }()},
     "ok", false, true},
    {"GuestProgressOfAnotherAccountIsRefusedBeforeAnything", true, false,
     [](WriteWorld&) { rt::SecurePrefs::setString(NimbusCloudSaveData::GuestProgressOwnerKey, "another guest"); }, {},
     {}, "Load the signed-in account before uploading this guest's progress.", false, false},
    {"AnUnlinkedAccountIsRefusedBeforeAnything", true, false, [](WriteWorld& w) { w.cloud->nimbusLinkedOn = false; },
     {}, {}, "A linked account is required for cloud saving.", false, false},
};

class CloudWriteRejectedBackup : public ::testing::TestWithParam<BackupCase> {};

TEST_P(CloudWriteRejectedBackup, KeepsTheRefusedSaveInOneSlotWithTheMeta) {
    const BackupCase& c = GetParam();
    WriteWorld world;
    rt::Clock::overrideUtcTicks(rt::DateTime::utc(2024, 3, 5, 6, 7, 8).utcTicks());
    CloudTextMap cloud = {{"QuestDatas", "{}"}};
    if (c.cloudMeta) {
        CloudSaveBackupMeta meta;
        meta.lastDailyBackupDateUtc = "2024-03-01";
        // The 6 differs from the 8 passed below, so the later check shows that the meta was
        // updated, while the daily date of the old meta must come through unchanged.
        meta.lastSaveRevision = 6;
        cloud[CloudSaveBackupUtility::BackupMeta] = rt::json::toCompact(rt::Json(meta));
    }
    world.other->Write(cloud);
    world.cloud->DropMultiElement();
    if (c.saveMap) {
        world.cloud->AddMultiElement("PlayTime", "70");
        world.cloud->AddMultiElement("QuestDatas", "{\"q\":2}");
    }
    if (c.before) c.before(world);
    if (c.during) world.store->afterAnswer = [&](int, std::map<std::string, std::string>*) { c.during(world); };
    world.SetFaults(c.faults);
    std::vector<std::string> warnings;
    // The sink writes into a local vector, so it has to be removed before that vector goes out of
    // scope; this is done right after the call, ahead of the first check that could leave the test
    // early.
    rt::Log::setSink([&](const rt::LogRecord& r) {
        if (r.level == rt::LogLevel::Warning && r.message.starts_with("[CloudSave]")) warnings.push_back(r.message);
    });

    EXPECT_EQ(Ended(world.cloud->SaveRejectedBackupForProtection(cloud, 8, "Cloud backup failed before overwrite",
                                                               "health ok")),
              c.outcome);
    rt::Log::setSink({});
    EXPECT_EQ(!warnings.empty(), c.warned);
    for (const std::string& w : warnings) EXPECT_EQ(w.find("before overwrite"), std::string::npos) << "type name only";
    world.SetFaults({});
    const CloudTextMap after = world.other->Read();
    const auto rejected = after.find(CloudSaveBackupUtility::BackupRejected0);
    ASSERT_EQ(rejected != after.end(), c.stored);
    if (!c.stored) return;

    const rt::Json envelope = rt::json::parse(rejected->second);
    EXPECT_EQ(envelope["backupType"], "Rejected");
    EXPECT_EQ(envelope["source"], "LocalAttemptBlocked");
    EXPECT_EQ(envelope["encoding"], "gzip+base64");
    EXPECT_EQ(envelope["saveRevision"], 8);
    EXPECT_EQ(envelope["blockReason"], "Cloud backup failed before overwrite");
    EXPECT_EQ(envelope["deviceId"], CloudSaveBackupUtility::InstallId()) << "the installation, never the device";
    CloudTextMap data;
    std::string error;
    // Decoding through the utility tests the round trip: the data inside the envelope is
    // compressed and encoded, so its values cannot be compared in the stored text.
    ASSERT_TRUE(CloudSaveBackupUtility::TryDecodeBackupPayload(rejected->second, data, error)) << error;
    const CloudTextMap sent = c.saveMap ? CloudTextMap{{"PlayTime", "70"}, {"QuestDatas", "{\"q\":2}"}} : CloudTextMap{};
    EXPECT_EQ(data, sent);

    const CloudSaveBackupMeta meta = CloudSaveBackupUtility::ParseBackupMeta(after.at(CloudSaveBackupUtility::BackupMeta));
    EXPECT_EQ(meta.schemaVersion, 1);
    EXPECT_EQ(meta.lastDailyBackupDateUtc, c.cloudMeta ? "2024-03-01" : "") << "the backup dates are kept";
    EXPECT_EQ(meta.lastLongTermBackupDateUtc, "");
    EXPECT_EQ(meta.lastSaveRevision, 8);
    EXPECT_EQ(meta.lastLoadedCloudRevision, "8");
    EXPECT_EQ(meta.lastHealthCheckResult, "health ok");
    EXPECT_EQ(meta.lastBlockedSaveReason, "Cloud backup failed before overwrite");
    EXPECT_TRUE(meta.lastSaveTimeUtc.starts_with("2024-03-05T06:07:08")) << meta.lastSaveTimeUtc;
    EXPECT_EQ(after.at("QuestDatas"), "{}") << "the progress keys stay untouched";
    // The two items are the backup slot and the meta, sent together in one call. There is no load
    // before it, because the cloud's values, the old meta among them, are handed in by the caller.
    EXPECT_EQ(world.store->Sequence(), std::vector<std::string>{"plain 2"}) << "one write, no locks";
}

INSTANTIATE_TEST_SUITE_P(Table, CloudWriteRejectedBackup, ::testing::ValuesIn(kBackupCases), test_support::CaseName{});

}  // namespace
}  // namespace game
