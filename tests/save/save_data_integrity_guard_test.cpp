// The integrity guard: load records, the local-write and cloud-save rules, existing-player
// evidence and the notices of refused writes.
#include "save/save_data_integrity_guard.h"

#include <gtest/gtest.h>

#include <vector>

#include "items/storage_manager.h"
#include "save_test_folder.h"
#include "support/case_name.h"

namespace game {
namespace {

using Issue = SaveDataLoadIssue;
using Guard = SaveDataIntegrityGuard;
using SP = rt::SecurePrefs;

// Drives the guard through its static calls: a test reports a load or write result for a scope,
// then asks whether a local write or a cloud save must be refused and why. The guard's records are
// shared state, one per scope, so a later report for the same scope changes the answer of earlier
// ones. Other tests add the two global stops, a pending account reset and an unfinished cloud
// load, or fill the protected store with traces of earlier play. The helpers drop the reason text
// for tests that need only the yes or no.
class SaveGuardTest : public test::SaveFolderTest {
protected:
    static bool BlocksLocal(std::string_view scope) {
        std::string reason;
        return Guard::ShouldBlockLocalWrite(scope, reason);
    }
    static bool BlocksCloud() {
        std::string reason;
        return Guard::ShouldBlockCloudSave(reason);
    }
    // Both flags are set at once because a text that doesn't parse can't be validated either. The
    // count of -1 stands for an unknown number of items, and 12 is just a byte size for the
    // record.
    static void ReportParseFailure(std::string_view scope) {
        Guard::ReportFailure(scope, "InventoryData", Issue::JsonParseFailed | Issue::ValidationFailed, "bad json", -1,
                             12);
    }
};

TEST(SaveDataLoadIssueText, NamesTheSetFlagsInValueOrder) {
    EXPECT_EQ(ToString(Issue::None), "None");
    // The flags are joined in the opposite order to the expected text, which shows that the order
    // comes from the flag values and not from the caller.
    EXPECT_EQ(ToString(Issue::ValidationFailed | Issue::JsonParseFailed), "JsonParseFailed, ValidationFailed");
    EXPECT_EQ(ToString(Issue::ReadFailed | Issue::NullOrEmptyData | Issue::EmptyButHadPrevious),
              "ReadFailed, NullOrEmptyData, EmptyButHadPrevious");
    // A value without a name is printed as its number, so an unexpected flag still shows up in a
    // summary.
    EXPECT_EQ(ToString(static_cast<Issue>(8192)), "8192");
}

TEST_F(SaveGuardTest, RecordTextAndSummary) {
    // With no records the summary is a fixed sentence rather than an empty text.
    EXPECT_EQ(Guard::BuildSummary(), "No local load issues");
    Guard::ReportSuccess("Inventory", "InventoryData", 3, 120, "local file loaded");
    const SaveDataLoadRecord* r = Guard::FindRecord("Inventory");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ToString(), "Inventory/InventoryData issues=None count=3 bytes=120 existing=False msg=local file loaded");
    // The timestamp is exact because the fixture freezes the clock in SetUp.
    EXPECT_EQ(r->TimestampUtc, "2024-05-01T12:00:00.0000000Z");
    EXPECT_EQ(Guard::BuildSummary(), r->ToString());

    Guard::ReportFailure("Storage0", "/x/VRK-StorageData", Issue::JsonParseFailed | Issue::ValidationFailed, "m", 0,
                         5);
    // Records are joined with a bar in registry order. The double slash in the second one is no
    // typing error: the text is scope, slash, key, and this key is a full path that starts with a
    // slash itself.
    EXPECT_EQ(Guard::BuildSummary(),
              "Inventory/InventoryData issues=None count=3 bytes=120 existing=False msg=local file loaded | "
              "Storage0//x/VRK-StorageData issues=JsonParseFailed, ValidationFailed count=0 bytes=5 existing=False msg=m");
}

TEST_F(SaveGuardTest, RegistryKeepsFirstRecordedOrderAndReplacesInPlace) {
    Guard::ReportSuccess("Inventory", "k", 0, 0, "a");
    Guard::ReportSuccess("Equipment", "k", 0, 0, "b");
    Guard::ReportSuccess("Storage0", "k", 0, 0, "c");
    ReportParseFailure("Inventory");
    // Reads the order afresh on each call, since the registry changes between the two checks.
    auto scopes = [] {
        std::vector<std::string> out;
        for (const SaveDataLoadRecord& r : Guard::Records()) out.push_back(r.Scope);
        return out;
    };
    // The second report for Inventory took the place of the first one, so the scope keeps position
    // 0 and the list stays at three.
    EXPECT_EQ(scopes(), (std::vector<std::string>{"Inventory", "Equipment", "Storage0"}));
    EXPECT_EQ(Guard::Records()[0].Issues, Issue::JsonParseFailed | Issue::ValidationFailed);
    // Clearing gives up the position. The next report counts as a first one and goes to the end,
    // behind Equipment and Storage0.
    Guard::ClearScope("Inventory");
    Guard::ReportSuccess("Inventory", "k", 0, 0, "again");
    EXPECT_EQ(scopes(), (std::vector<std::string>{"Equipment", "Storage0", "Inventory"}));
}

TEST_F(SaveGuardTest, EmptyDataOfANewPlayerBlocksNothing) {
    Guard::ReportFailure("Inventory", "InventoryData", Issue::NullOrEmptyData, "no data", 0, 0);
    // The guard keeps the issue as reported, without adding a read failure, because the empty
    // store shows no earlier play.
    EXPECT_EQ(Guard::FindRecord("Inventory")->Issues, Issue::NullOrEmptyData);
    EXPECT_FALSE(BlocksLocal("Inventory"));
    EXPECT_FALSE(Guard::HasDamagedLocalData());
    // The data never existed, so nothing in the cloud copy could be lost by a save.
    EXPECT_FALSE(BlocksCloud());
}

TEST_F(SaveGuardTest, EmptyDataOfAnExistingPlayerIsDamage) {
    // Level 2 is the lowest level that counts as earlier play, and it must be in the store before
    // the report, as the guard weighs the evidence while it records the failure.
    SP::setInt("PlayerLevel", 2);
    Guard::ReportFailure("Inventory", "InventoryData", Issue::NullOrEmptyData, "no data", 0, 0);
    const SaveDataLoadRecord* r = Guard::FindRecord("Inventory");
    // Only NullOrEmptyData was reported. The guard added the other two flags itself, and with them
    // the same report that was harmless for a new player now blocks local writes and cloud saves.
    EXPECT_EQ(r->Issues, Issue::ReadFailed | Issue::NullOrEmptyData | Issue::EmptyButHadPrevious);
    EXPECT_TRUE(r->ExistingUserEvidence);
    EXPECT_TRUE(BlocksLocal("Inventory"));
    EXPECT_TRUE(Guard::HasDamagedLocalData());
    EXPECT_TRUE(BlocksCloud());
}

TEST_F(SaveGuardTest, MissingCloudPayloadOfANewPlayerStillBlocksCloudSaves) {
    // The issue is the same one that blocks nothing for the local Inventory scope of a new player.
    // Here the scope is a cloud payload, and a missing payload stops cloud saves whatever the
    // evidence says.
    Guard::ReportFailure("CloudJson:PlayerInfoDatas", "Cloud:PlayerInfoDatas", Issue::NullOrEmptyData,
                         "PlayerInfoDatas key missing before cloud apply", -1, 0);
    EXPECT_TRUE(BlocksCloud());
}

TEST_F(SaveGuardTest, FailureOfOneScopeBlocksOnlyThatScope) {
    ReportParseFailure("Equipment");
    EXPECT_TRUE(BlocksLocal("Equipment"));
    EXPECT_FALSE(BlocksLocal("Inventory"));
    EXPECT_TRUE(Guard::HasDamagedLocalData());
}

TEST_F(SaveGuardTest, CloudPayloadFailureBlocksItsScopeAndCloudSavesButIsNoLocalDamage) {
    Guard::ReportFailure("CloudJson:QuestDatas", "Cloud:QuestDatas", Issue::ValidationFailed, "bad", -1, 9);
    // A cloud payload scope can be asked about like a local one and is blocked by its own record.
    EXPECT_TRUE(BlocksLocal("CloudJson:QuestDatas"));
    std::string reason;
    EXPECT_TRUE(Guard::ShouldBlockCloudSave(reason));
    // The reason is the full text of the blocking record, and the guard also keeps it as the last
    // blocked reason for later readers.
    EXPECT_EQ(reason, Guard::FindRecord("CloudJson:QuestDatas")->ToString());
    EXPECT_EQ(Guard::LastBlockedSaveReason(), reason);
    // Local damage leaves cloud payload scopes out, so this answer can differ from the one for
    // cloud saves.
    EXPECT_FALSE(Guard::HasDamagedLocalData());
}

TEST_F(SaveGuardTest, BlockAfterAFailedLoadLiftsWithASuccessfulLoadOrAClear) {
    ReportParseFailure("Inventory");
    std::string reason;
    EXPECT_TRUE(Guard::ShouldBlockLocalWrite("Inventory", reason));
    EXPECT_EQ(reason, Guard::FindRecord("Inventory")->ToString());

    // The key differs from the one of the failed load. Records are found by scope alone, so a good
    // load from the cloud lifts the block left by a bad local file.
    Guard::ReportSuccess("Inventory", "Cloud:InventoryItems", 4, 80, "nimbus cloud inventory loaded");
    EXPECT_FALSE(Guard::ShouldBlockLocalWrite("Inventory", reason));
    // The same string held the earlier refusal. An allowed write empties it, so a caller never
    // sees a stale reason.
    EXPECT_EQ(reason, "");
    EXPECT_FALSE(BlocksCloud());

    ReportParseFailure("Inventory");
    Guard::ClearScope("Inventory");
    EXPECT_FALSE(BlocksLocal("Inventory"));

    ReportParseFailure("Inventory");
    Guard::ClearAll("account reset");
    EXPECT_FALSE(BlocksLocal("Inventory"));
    EXPECT_TRUE(Guard::Records().empty());
}

TEST_F(SaveGuardTest, IntentionalResetLiftsRecordBlocksOnly) {
    ReportParseFailure("Inventory");
    {
        // While a reset scope is open, a failed load no longer stops local writes, so the reset
        // can overwrite damaged data.
        auto scope = Guard::BeginIntentionalReset("Confirmed account exit");
        EXPECT_FALSE(BlocksLocal("Inventory"));
        // A pending reset is checked apart from the records, so the open scope doesn't lift it.
        AccountLocalReset::Pending = true;
        std::string reason;
        EXPECT_TRUE(Guard::ShouldBlockLocalWrite("Inventory", reason));
        EXPECT_EQ(reason, "Account reset incomplete");
        // Taken back before the cloud check, so that the block seen there can come only from the
        // record.
        AccountLocalReset::Pending = false;
        // Cloud saves still see the record.
        EXPECT_TRUE(BlocksCloud());
        scope.Dispose();
        // A second Dispose must do nothing. If it counted down again, the depth would end at -1
        // instead of 0.
        scope.Dispose();
        EXPECT_EQ(Guard::IntentionalResetDepth(), 0);
    }
    auto outer = Guard::BeginIntentionalReset("a");
    {
        auto inner = Guard::BeginIntentionalReset("b");
        inner.Dispose();
        // With two scopes open the depth is 2 and the inner one may take away only its own level.
        // If the repeated Dispose counted, the depth would be 0 and the outer reset would lose its
        // permission to write.
        inner.Dispose();
        EXPECT_EQ(Guard::IntentionalResetDepth(), 1);
        EXPECT_FALSE(BlocksLocal("Inventory"));
    }
    outer.Dispose();
    // The record was never removed, only passed over, so the block returns once the last scope is
    // disposed.
    EXPECT_TRUE(BlocksLocal("Inventory"));
}

TEST_F(SaveGuardTest, PendingResetAndInterruptedCloudLoadBlockEverything) {
    std::string reason;
    // No load has failed in this test, so each refusal below comes from the global state and
    // applies to any scope.
    AccountLocalReset::Pending = true;
    EXPECT_TRUE(Guard::ShouldBlockLocalWrite("Inventory", reason));
    EXPECT_EQ(reason, "Account reset incomplete");
    EXPECT_TRUE(Guard::ShouldBlockCloudSave(reason));
    EXPECT_EQ(reason, "Account reset incomplete");
    AccountLocalReset::Pending = false;

    // The marker file on disk is what tells of an unfinished cloud load, so the block would also
    // outlast a restart of the program.
    rt::Files::writeText(CloudLoadRecovery::Marker(), "player-1");
    EXPECT_TRUE(Guard::ShouldBlockLocalWrite("Inventory", reason));
    EXPECT_EQ(reason, "Cloud load incomplete");
    EXPECT_TRUE(Guard::ShouldBlockCloudSave(reason));
    EXPECT_EQ(reason, "Cloud load incomplete");

    // The cloud load itself writes inside its apply scope.
    CloudLoadRecovery::Applying = true;
    // The marker still exists here. The Applying flag alone lets the load write, as it would
    // otherwise be stopped by its own marker.
    EXPECT_FALSE(Guard::ShouldBlockLocalWrite("Inventory", reason));
    EXPECT_FALSE(Guard::ShouldBlockCloudSave(reason));
}

TEST_F(SaveGuardTest, RecoveredLoadKeepsItsMessageUntilConsumed) {
    Guard::ReportRecovered("Inventory", "InventoryData", 2, 40, "InventoryData missing restoredFrom=/d/InventoryData.lkg");
    // The record's message carries a prefix, while the recovery message handed out below is the
    // bare text.
    EXPECT_EQ(Guard::FindRecord("Inventory")->Message,
              "recovered: InventoryData missing restoredFrom=/d/InventoryData.lkg");
    // A recovered load counts as good: it has no issue flags, though its message tells what
    // happened.
    EXPECT_EQ(Guard::FindRecord("Inventory")->Issues, Issue::None);
    EXPECT_EQ(Guard::ConsumeLastRecoveryMessage(), "InventoryData missing restoredFrom=/d/InventoryData.lkg");
    // Consuming empties the text, so one recovery is told once.
    EXPECT_EQ(Guard::ConsumeLastRecoveryMessage(), "");
}

TEST_F(SaveGuardTest, CloudTextsAreKeptAndClearedWithEverything) {
    Guard::SetLastHealthCheckResult("health ok");
    Guard::MarkCloudSaveBlocked("rejected");
    Guard::ReportRecovered("Inventory", "k", 0, 0, "m");
    EXPECT_EQ(Guard::LastHealthCheckResult(), "health ok");
    EXPECT_EQ(Guard::LastBlockedSaveReason(), "rejected");
    // ClearAll drops more than the records: the health check result, the blocked reason and the
    // recovery message go too.
    Guard::ClearAll("reset");
    EXPECT_EQ(Guard::LastHealthCheckResult(), "");
    EXPECT_EQ(Guard::LastBlockedSaveReason(), "");
    EXPECT_EQ(Guard::LastRecoveryMessage(), "");
}

// One row of the evidence table. The setup is a plain function pointer, so its lambda can't
// capture anything, and it runs inside the test, when the fixture's store is already open.
struct EvidenceCase {
    const char* name;
    void (*setUp)();
    bool evidence;
};

// Numbers are tested on both sides of their limits: a play time of 180 is no evidence and 181 is,
// level 1 is none and level 2 is. The gold text counts by being there, even as "0". Each box has
// its own marker, so the marker of box 2 stored for box 1 proves nothing.
const EvidenceCase kEvidence[] = {
    {"FreshProfile", [] {}, false},
    {"PlayTimeOf180", [] { SP::setInt("PlayTime", 180); }, false},
    {"PlayTimeOf181", [] { SP::setInt("PlayTime", 181); }, true},
    {"PlayerLevel1", [] { SP::setInt("PlayerLevel", 1); }, false},
    {"PlayerLevel2", [] { SP::setInt("PlayerLevel", 2); }, true},
    {"HighLevel", [] { SP::setInt("HighLevel", 1); }, true},
    {"HaveZirls", [] { SP::setInt("HaveZirls", 1); }, true},
    {"SaveLoadCnt", [] { SP::setInt("SaveLoadCnt", 1); }, true},
    {"InvenPlusSlot", [] { SP::setInt("InvenPlusSlot", 1); }, true},
    {"HaveGoldsStr", [] { SP::setString("HaveGoldsStr", "0"); }, true},
    {"UnlockedBox9", [] { SP::setInt("StorageNum9", StorageManager::GetStorageUnlockMarker(9)); }, true},
    {"WrongMarkerInBox1", [] { SP::setInt("StorageNum1", StorageManager::GetStorageUnlockMarker(2)); }, false},
    // Box 0 is unlocked for everyone; its marker says nothing about earlier play.
    {"Box0Marker", [] { SP::setInt("StorageNum0", StorageManager::GetStorageUnlockMarker(0)); }, false},
};

// Builds on the folder fixture because the setups write to the protected store, which has to be
// fresh for each row.
class SaveUserEvidence : public SaveGuardTest, public ::testing::WithParamInterface<EvidenceCase> {};

TEST_P(SaveUserEvidence, FromTheProtectedStore) {
    GetParam().setUp();
    EXPECT_EQ(Guard::HasExistingUserEvidence(), GetParam().evidence);
    // Looking for evidence leaves no record as long as the store can be read.
    EXPECT_EQ(Guard::FindRecord("ObscuredPrefs:ExistingUserEvidence"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveUserEvidence, ::testing::ValuesIn(kEvidence),
                         test_support::CaseName{});

TEST_F(SaveGuardTest, UnreadableStoreCountsAsAnExistingPlayerAndIsRecorded) {
    // Text under a key that is read as a number makes the read fail. The guard then assumes an
    // existing player, since taking the profile for a new one could let empty data overwrite real
    // progress.
    SP::setString("PlayTime", "not a number");
    EXPECT_TRUE(Guard::HasExistingUserEvidence());
    const SaveDataLoadRecord* r = Guard::FindRecord("ObscuredPrefs:ExistingUserEvidence");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Issues, Issue::ReadFailed | Issue::ObscuredPrefsReadFailed);
    EXPECT_TRUE(r->ExistingUserEvidence);
    // No items were counted, so the count is -1 and not 0, which would read as an empty list.
    EXPECT_EQ(r->ItemCount, -1);
    // A store failure is no item damage, but it stops the cloud save.
    EXPECT_TRUE(BlocksCloud());
}

TEST_F(SaveGuardTest, PrefsScopesCountAsEvidence) {
    // The guard puts the prefix in front of the name itself, so callers pass only the bare key.
    Guard::ReportPrefsFailure("TowerFloor");
    const SaveDataLoadRecord* r = Guard::FindRecord("ObscuredPrefs:TowerFloor");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Message, "ObscuredPrefs read failed");
    EXPECT_TRUE(Guard::IsObscuredPrefsScope("ObscuredPrefs:TowerFloor"));
    EXPECT_FALSE(Guard::IsObscuredPrefsScope(""));
    // No progress key is set in the store, yet the empty data is treated as lost data, with the
    // same added flags as for an existing player.
    Guard::ReportFailure("ObscuredPrefs:X", "X", Issue::NullOrEmptyData, "empty", -1, 0);
    EXPECT_EQ(Guard::FindRecord("ObscuredPrefs:X")->Issues,
              Issue::ReadFailed | Issue::NullOrEmptyData | Issue::EmptyButHadPrevious);
}

TEST_F(SaveGuardTest, WriteFailureStopsCloudSavesUntilTheNextGoodWrite) {
    Guard::ReportSuccess("Inventory", "InventoryData", 2, 50, "local file loaded");
    Guard::ReportWriteFailure("Inventory", "/d/InventoryData", "InventoryData write failed: disk full", 70);
    // The repeat matters: the guard sets the good load record aside at the first failure, and the
    // second must not replace it with the failure record.
    Guard::ReportWriteFailure("Inventory", "/d/InventoryData", "InventoryData write failed: disk full", 70);
    const SaveDataLoadRecord* r = Guard::FindRecord("Inventory");
    EXPECT_EQ(r->Issues, Issue::ValidationFailed);
    // This mark sets the record apart from a failed load, which would block local writes as well.
    EXPECT_TRUE(r->WriteFailure);
    // The file on disk is the last good one: the next change may write again.
    EXPECT_FALSE(BlocksLocal("Inventory"));
    EXPECT_FALSE(Guard::HasDamagedLocalData());
    EXPECT_TRUE(BlocksCloud());

    Guard::ReportWriteSucceeded("Inventory");
    // A good write brings back the record from before the failures, message included, rather than
    // making a new one.
    EXPECT_EQ(Guard::FindRecord("Inventory")->Message, "local file loaded");
    EXPECT_FALSE(BlocksCloud());

    // Without an earlier record the failure simply goes away.
    Guard::ReportWriteFailure("Storage3", "/d/VRK-StorageData3", "Storage write failed: x", 9);
    Guard::ReportWriteSucceeded("Storage3");
    EXPECT_EQ(Guard::FindRecord("Storage3"), nullptr);
}

TEST_F(SaveGuardTest, RefusedWritesAreToldOncePerScopeAndReason) {
    std::vector<Guard::LocalWriteNotice> notices;
    // The listener collects what the guard tells, so both the number and the order of the notices
    // can be checked.
    Guard::SetLocalWriteListener([&](const Guard::LocalWriteNotice& n) { notices.push_back(n); });
    EXPECT_TRUE(Guard::NotifyLocalWriteBlocked("Inventory", "InventoryData", "Cloud load incomplete"));
    // False means that this scope and reason were already told. The same reason for another scope
    // is told again.
    EXPECT_FALSE(Guard::NotifyLocalWriteBlocked("Inventory", "InventoryData", "Cloud load incomplete"));
    EXPECT_TRUE(Guard::NotifyLocalWriteBlocked("Storage0", "Storage0", "Cloud load incomplete"));
    ReportParseFailure("Inventory");  // a new record of the scope: the next refusal is news
    EXPECT_TRUE(Guard::NotifyLocalWriteBlocked("Inventory", "InventoryData", "Cloud load incomplete"));
    Guard::ReportWriteFailure("Equipment", "/d/EquipmentData", "EquipmentData write failed: e", 3);
    // Two first refusals, one repeated after the new record, and the write failure, which sends
    // its notice without a separate call. The parse failure itself sends none.
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0].kind, Guard::LocalWriteNotice::Kind::Blocked);
    EXPECT_EQ(notices[0].scope, "Inventory");
    EXPECT_EQ(notices[0].reason, "Cloud load incomplete");
    EXPECT_EQ(notices[3].kind, Guard::LocalWriteNotice::Kind::Failed);
    EXPECT_EQ(notices[3].reason, "EquipmentData write failed: e");
}

}  // namespace
}  // namespace game
