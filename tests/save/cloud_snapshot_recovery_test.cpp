// Choosing a recovery candidate among the cloud's full backups, the checks a snapshot passes
// before it is applied, and the guard against the cloud changing before the apply.
#include "save/cloud_snapshot_recovery.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/invalid_operation_error.h"
#include "platform/data/json.h"
#include "save/cloud_save_backup_utility.h"
#include "save/cloud_save_signature.h"
#include "save/cloud_write_transaction.h"
#include "cloud_snapshot_samples.h"
#include "save_test_folder.h"
#include "support/case_name.h"

namespace game {
namespace {

using Recovery = CloudSnapshotRecovery;
using Util = CloudSaveBackupUtility;

// Runs a check and returns its refusal text, or "" when it passes. Only InvalidOperationError
// counts as a refusal; an exception of another type leaves the helper and fails the test.
std::string RefusalOf(const std::function<void()>& check) {
    try {
        check();
        return "";
    } catch (const InvalidOperationError& e) {
        return e.what();
    }
}

const std::vector<std::string> kPayloadKeys{"PlayTime", "VersionNum", "PlayerInfoDatas", "InventoryItems", "QuestDatas"};

// A valid snapshot saved at `savedAt` with the given level, as a backup envelope.
std::string Backup(const std::string& savedAt, int level = 10) {
    // The level is written into the snapshot so that a test can tell which backup was picked,
    // while the play time stays at 100 in all of them. An empty `savedAt` adds no SaveMeta, which
    // gives a backup without a save time.
    CloudTextMap data = test::ValidCloudSnapshot();
    data["PlayerInfoDatas"] = "{\"PlayerLevel\":" + std::to_string(level) + ",\"PlayTime\":100}";
    if (!savedAt.empty()) data["SaveMeta"] = "{\"saveRevision\":3,\"lastSaveTimeUtc\":\"" + savedAt + "\"}";
    return Util::BuildBackupPayload(data, "Daily", "CloudBeforeOverwrite", 3, "");
}

// The live data has level 1 and the backups have 10 or more, so an expected level such as 12 can
// only have come from a backup.
CloudTextMap Server() {
    CloudTextMap s = test::ValidCloudSnapshot();
    s["PlayerInfoDatas"] = R"({"PlayerLevel":1,"PlayTime":100})";
    return s;
}

// `fill` is a plain function pointer, so the lambdas of the rows cannot capture anything. With an
// empty key no candidate is expected and the level is not looked at.
struct SelectCase {
    const char* name;
    void (*fill)(CloudTextMap& server);
    std::string key;  // "" for none
    int level = 0;
};

// WithParamInterface adds only the parameter. SaveFolderTest is already a test fixture, and
// TestWithParam would bring in a second ::testing::Test base.
class BackupSelection : public test::SaveFolderTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(BackupSelection, TakesTheNewestBackupThatStillValidates) {
    CloudTextMap server = Server();
    GetParam().fill(server);
    // The 2 is the version the snapshots are measured against: a VersionNum of "3" is refused as
    // newer than the app.
    const std::optional<Recovery::Candidate> c = Recovery::SelectBackup(server, "player", kPayloadKeys, 2, 10);
    if (GetParam().key.empty()) {
        // The message is evaluated only when the expectation fails, and then there is a candidate,
        // so reading the key through an empty optional cannot happen.
        EXPECT_FALSE(c) << c->BackupKey;
        return;
    }
    ASSERT_TRUE(c);
    EXPECT_EQ(c->BackupKey, GetParam().key);
    EXPECT_EQ(c->Level, GetParam().level);
    EXPECT_EQ(c->PlayTime, 100);
    EXPECT_EQ(c->Snapshot.at("PlayTime"), "100");
}

// Row names contain spaces, which GoogleTest does not accept in test names, so CaseName has to
// turn them into valid ones.
INSTANTIATE_TEST_SUITE_P(
    Table, BackupSelection,
    ::testing::Values(
        SelectCase{"no backups", [](CloudTextMap&) {}, ""},
        SelectCase{"equal times keep the first in order",
                   [](CloudTextMap& s) {
                       // Daily_1 is inserted first on purpose: picking Daily_0 with level 12 shows
                       // that a tie goes by the order of the keys and not by the order of
                       // insertion.
                       s["Backup_Full_Daily_1"] = Backup("2024-04-30T10:00:00.0000000Z", 11);
                       s["Backup_Full_Daily_0"] = Backup("2024-04-30T10:00:00.0000000Z", 12);
                   },
                   "Backup_Full_Daily_0", 12},
        SelectCase{"a later long-term backup wins",
                   [](CloudTextMap& s) {
                       s["Backup_Full_Daily_0"] = Backup("2024-04-30T10:00:00.0000000Z", 12);
                       // Later by one unit of the seventh decimal, 100 nanoseconds. A comparison
                       // cut to milliseconds would see a tie and keep the daily backup.
                       s["Backup_Full_LongTerm_0"] = Backup("2024-04-30T10:00:00.0000001Z", 13);
                   },
                   "Backup_Full_LongTerm_0", 13},
        SelectCase{"a time without a zone is UTC",
                   [](CloudTextMap& s) {
                       s["Backup_Full_Daily_0"] = Backup("2024-04-30T10:00:00.0000000Z", 12);
                       // Read as UTC, 11:00 is an hour after the other backup. Read as local time
                       // on a device at UTC+2 it would be 09:00 UTC, and Daily_0 would win.
                       s["Backup_Full_Daily_2"] = Backup("2024-04-30T11:00:00", 14);
                   },
                   "Backup_Full_Daily_2", 14},
        SelectCase{"a damaged envelope is skipped",
                   [](CloudTextMap& s) {
                       // An envelope that cannot be read must not stop the search; the backup
                       // after it is still found.
                       s["Backup_Full_Daily_0"] = "{\"data\":\"AAAA\"}";
                       s["Backup_Full_Daily_1"] = Backup("2024-04-29T10:00:00.0000000Z", 11);
                   },
                   "Backup_Full_Daily_1", 11},
        SelectCase{"a backup that fails validation is skipped",
                   [](CloudTextMap& s) {
                       CloudTextMap bad = test::ValidCloudSnapshot();
                       bad["VersionNum"] = "3";
                       // Dated after the good backup, so it would win on time alone. The older
                       // Daily_1 is taken because validation refuses version 3.
                       bad["SaveMeta"] = R"({"lastSaveTimeUtc":"2024-05-01T00:00:00.0000000Z"})";
                       s["Backup_Full_Daily_0"] = Util::BuildBackupPayload(bad, "Daily", "CloudBeforeOverwrite", 3, "");
                       s["Backup_Full_Daily_1"] = Backup("2024-04-29T10:00:00.0000000Z", 11);
                   },
                   "Backup_Full_Daily_1", 11},
        SelectCase{"a backup without a payload key the server holds is skipped",
                   [](CloudTextMap& s) {
                       CloudTextMap partial = test::ValidCloudSnapshot();
                       partial["SaveMeta"] = R"({"lastSaveTimeUtc":"2024-05-01T00:00:00.0000000Z"})";
                       // The server still holds VersionNum, so applying this backup would leave
                       // the restored data incomplete. It is the only backup, hence no candidate
                       // at all.
                       partial.erase("VersionNum");
                       partial["PlayerInfoNewDatas"] = R"({"CurExpsStr":"1"})";
                       s["Backup_Full_Daily_0"] = Util::BuildBackupPayload(partial, "Daily", "CloudBeforeOverwrite", 3, "");
                   },
                   ""},
        SelectCase{"a backup without a save time is skipped",
                   [](CloudTextMap& s) {
                       s["Backup_Full_Daily_0"] = Backup("");
                       // A time that cannot be parsed is treated like a missing one: such a backup
                       // cannot be ranked, so it is passed over.
                       s["Backup_Full_Daily_1"] = Backup("not a time");
                   },
                   ""},
        SelectCase{"rejected and recovery backups are never candidates",
                   [](CloudTextMap& s) {
                       // Both hold the same content that is accepted under a full-backup key, so
                       // it is the key alone that rules them out.
                       s["Backup_Rejected_0"] = Backup("2024-04-30T10:00:00.0000000Z");
                       s["Backup_Recovery_Previous_0"] = Backup("2024-04-30T10:00:00.0000000Z");
                   },
                   ""}),
    test_support::CaseName{});

TEST(CloudSnapshotRecoveryChecks, VerificationNeedsAValidSnapshotAndASignature) {
    CloudTextMap snapshot = test::ValidCloudSnapshot();
    // This snapshot is unsigned as well, yet the refusal names the version: the content is
    // validated before the signature is looked at.
    snapshot["VersionNum"] = "3";
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireVerified(snapshot, "p1", kPayloadKeys, 2, 10, false); }),
              "Cloud version is newer than this app.");
    snapshot = test::ValidCloudSnapshot();
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireVerified(snapshot, "p1", kPayloadKeys, 2, 10, false); }),
              "Recovery snapshot has no valid signature.");
    // A signature record that is there but does not match gives the same refusal as a missing one.
    snapshot[CloudSaveSignature::Key] = R"({"v":1,"keys":["PlayTime"],"mac":"00"})";
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireVerified(snapshot, "p1", kPayloadKeys, 2, 10, false); }),
              "Recovery snapshot has no valid signature.");
}

TEST(CloudSnapshotRecoveryChecks, MainDataMustNotChangeBeforeTheApply) {
    const CloudTextMap observed{{"PlayTime", "5"}, {"SaveMeta", "m"}, {"Backup_Full_Daily_0", "d0"}, {"Backup_Meta", "a"}};
    CloudTextMap latest = observed;
    latest["Backup_Meta"] = "b";
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireUnchanged(observed, latest, "Backup_Full_Daily_0"); }), "")
        << "other backup keys may change";

    const char* changedMain = "Cloud changed while recovery was being confirmed. Retry.";
    const char* changedBackup = "Cloud backup changed while recovery was being confirmed. Retry.";
    // Each change starts again from a fresh copy, so a refusal can be traced to that one change.
    latest = CloudTextMap(observed);
    latest["PlayTime"] = "6";
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireSameMain(observed, latest); }), changedMain);
    latest = CloudTextMap(observed);
    latest["QuestDatas"] = "{}";
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireSameMain(observed, latest); }), changedMain) << "a key added";
    latest = CloudTextMap(observed);
    latest.erase("SaveMeta");
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireSameMain(observed, latest); }), changedMain) << "a key removed";
    latest = CloudTextMap(observed);
    latest["Backup_Full_Daily_0"] = "d1";
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireUnchanged(observed, latest, "Backup_Full_Daily_0"); }), changedBackup);
    latest.erase("Backup_Full_Daily_0");
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireUnchanged(observed, latest, "Backup_Full_Daily_0"); }), changedBackup);
    // The two reads are equal here, but a chosen backup that is in neither of them is still
    // refused, since there is nothing to apply.
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireUnchanged(observed, observed, "Backup_Full_Daily_1"); }), changedBackup)
        << "a backup neither read holds";
}

// These need the real signature and transaction bodies (the placeholders refuse every signature).
CloudTextMap Signed(CloudTextMap snapshot) {
    // The signature is made on a JSON copy, and only its record is carried back into the text map.
    // The record may be a string or an object; an object is written as compact JSON, because the
    // map holds text.
    rt::Json payload = rt::Json::object();
    for (const auto& [key, value] : snapshot) payload[key] = value;
    CloudSaveSignature::Attach(payload);
    const rt::Json& record = payload[CloudSaveSignature::Key];
    snapshot[CloudSaveSignature::Key] = record.is_string() ? record.get<std::string>() : rt::json::toCompact(record);
    return snapshot;
}

// The snapshot with a transaction marker of `owner` over its own values, then signed.
CloudTextMap WithMarker(CloudTextMap snapshot, const std::string& owner, bool committed) {
    // The order matters. The record is created before its own key is in the snapshot, so it does
    // not cover itself, and the signature comes last, so it covers the marker too; a value changed
    // afterwards makes the signature invalid.
    CloudWriteTransaction::Record record = CloudWriteTransaction::Create(owner, snapshot);
    record.Committed = committed;
    snapshot[CloudWriteTransaction::Key] = CloudWriteTransaction::ToJson(record);
    return Signed(std::move(snapshot));
}

TEST(CloudSnapshotRecoveryWithSignature, ASignedSnapshotNeedsTheOwnersCommittedMarker) {
    const CloudTextMap committed = WithMarker(test::ValidCloudSnapshot(), "p1", true);
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireVerified(committed, "p1", kPayloadKeys, 2, 10, false); }), "");
    // The same snapshot passes for "p1" and is refused for "p2", so a valid signature is not
    // enough when the marker names another owner.
    EXPECT_NE(RefusalOf([&] { Recovery::RequireVerified(committed, "p2", kPayloadKeys, 2, 10, false); }), "");

    CloudTextMap changed = committed;
    // Changed after signing and not signed again, so the refusal is about the signature although
    // the marker is committed and the owner is right.
    changed["QuestDatas"] = R"({"x":1})";
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireVerified(changed, "p1", kPayloadKeys, 2, 10, false); }),
              "Recovery snapshot has no valid signature.");

    // Without a marker the check counts the marker as seen before, so its absence is a refusal.
    const CloudTextMap unmarked = Signed(test::ValidCloudSnapshot());
    EXPECT_EQ(RefusalOf([&] { Recovery::RequireVerified(unmarked, "p1", kPayloadKeys, 2, 10, false); }),
              "Cloud transaction marker disappeared.");
}

TEST(CloudSnapshotRecoveryWithSignature, PendingVerificationNeedsAPendingMarker) {
    const CloudTextMap snapshot = Signed(test::ValidCloudSnapshot());
    // The last argument asks for a pending transaction. A snapshot without a marker is refused in
    // this mode as well; only the refusal is checked, not its text.
    EXPECT_NE(RefusalOf([&] { Recovery::RequireVerified(snapshot, "p1", kPayloadKeys, 2, 10, true); }), "");
}

}  // namespace
}  // namespace game
