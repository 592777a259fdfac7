// Backup envelopes, the daily and long-term rules, the revision lookup and the meta records,
// the support restore builder, and what of the device goes up with them.
#include "save/cloud_save_backup_utility.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/data/crypto.h"
#include "platform/data/json.h"
#include "save/cloud_save_backup_admin_tool.h"
#include "save_test_folder.h"
#include "support/case_name.h"

namespace game {
namespace {

using Util = CloudSaveBackupUtility;

// Every time in the tables is built in UTC, so the results do not depend on the time zone of the
// machine.
rt::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return rt::DateTime::utc(y, mo, d, h, mi, s); }

// The daily mark is a bare date and the long-term mark a full time, because the one rule compares
// dates and the other measures elapsed time. The remaining fields keep their defaults.
CloudSaveBackupMeta MetaWith(std::string daily, std::string longTerm) {
    CloudSaveBackupMeta m;
    m.lastDailyBackupDateUtc = std::move(daily);
    m.lastLongTermBackupDateUtc = std::move(longTerm);
    return m;
}

struct RuleCase {
    const char* name;
    // Without a value it stands for a cloud that holds no backup meta yet, which makes both
    // backups due.
    std::optional<CloudSaveBackupMeta> meta;
    rt::DateTime now;
    bool daily;
    bool longTerm;
};

class BackupRules : public ::testing::TestWithParam<RuleCase> {};

// Both rules get the same meta and the same time, so each row also shows that one can be due
// without the other.
TEST_P(BackupRules, DailyAndLongTermBackupsAreDue) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(Util::ShouldCreateDailyBackup(c.meta, c.now), c.daily);
    EXPECT_EQ(Util::ShouldCreateLongTermBackup(c.meta, c.now), c.longTerm);
}

// The long-term limit is inclusive: from 1 May 06:00 to 8 May 06:00 is exactly 168 hours and due,
// while 05:00 gives 167 hours and is not. The daily rule needs only a new UTC date, so one second
// past midnight is enough. In the local time row, 20:00 UTC is already 05:00 on 2 May at nine
// hours ahead, yet the UTC date is still 1 May and no daily backup is due. A time that can't be
// read counts as due.
INSTANTIATE_TEST_SUITE_P(
    Table, BackupRules,
    ::testing::Values(
        RuleCase{"no meta", std::nullopt, At(2024, 5, 1, 12), true, true},
        RuleCase{"second save of the same UTC date", MetaWith("2024-05-01", "2024-05-01T00:10:00.0000000Z"),
                 At(2024, 5, 1, 23, 59, 59), false, false},
        RuleCase{"just after midnight UTC", MetaWith("2024-05-01", "2024-05-01T00:10:00.0000000Z"),
                 At(2024, 5, 2, 0, 0, 1), true, false},
        RuleCase{"the date is compared in UTC, not local time",
                 MetaWith("2024-05-01", "2024-04-20T00:00:00.0000000Z"), At(2024, 5, 1, 20).withOffset(9 * 60), false,
                 true},
        RuleCase{"exactly seven days after the long-term backup",
                 MetaWith("2024-05-08", "2024-05-01T06:00:00.0000000Z"), At(2024, 5, 8, 6), false, true},
        RuleCase{"six days 23 hours after it", MetaWith("2024-05-08", "2024-05-01T06:00:00.0000000Z"),
                 At(2024, 5, 8, 5), false, false},
        RuleCase{"a time without a zone counts as UTC", MetaWith("2024-05-08", "2024-05-01T06:00:00"),
                 At(2024, 5, 8, 5, 59, 59), false, false},
        RuleCase{"a fresh meta takes both backups", CloudSaveBackupMeta{}, At(2024, 5, 1), true, true},
        RuleCase{"an unreadable long-term time", MetaWith("2024-05-01", "yesterday"), At(2024, 5, 1), false, true}),
    test_support::CaseName{});

struct RevisionCase {
    const char* name;
    CloudTextMap data;
    int revision;
};

class CloudRevision : public ::testing::TestWithParam<RevisionCase> {};

// The lookup answers with a plain number in every case, and 0 stands for "no revision found".
TEST_P(CloudRevision, HeaderFirstThenSaveMeta) { EXPECT_EQ(Util::GetCloudRevision(GetParam().data), GetParam().revision); }

// Header and meta hold different numbers, 7 and 5, so the result tells which source was used. A
// header of 0 is treated like an unreadable one, and damaged meta text gives 0 instead of an
// exception.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudRevision,
    ::testing::Values(RevisionCase{"header", {{"SaveRevision", "7"}, {"SaveMeta", R"({"saveRevision":5})"}}, 7},
                      RevisionCase{"header 0 falls back to the meta",
                                   {{"SaveRevision", "0"}, {"SaveMeta", R"({"saveRevision":5})"}}, 5},
                      RevisionCase{"unreadable header falls back to the meta",
                                   {{"SaveRevision", "x"}, {"SaveMeta", R"({"saveRevision":5})"}}, 5},
                      RevisionCase{"both missing", {}, 0},
                      RevisionCase{"unreadable meta", {{"SaveMeta", "{"}}, 0}),
    test_support::CaseName{});

// The prefix is matched with its case and its underscore, so "backup_lower" stays in the main
// data. Filtering by prefix keeps an older backup from being packed into a new one.
TEST(CloudSaveBackupKeys, MainDataLeavesOutOnlyBackupKeys) {
    const CloudTextMap all{{"Backup_Meta", "m"},       {"SaveMeta", "s"},           {"Backup_Full_Daily_0", "d"},
                           {"SaveTransaction", "t"},   {"Backup_Full_LongTerm_0", "l"}, {"SaveDataSig", "g"},
                           {"Backup_Recovery_Previous_1", "r"}, {"backup_lower", "x"}};
    const CloudTextMap main = Util::ExtractMainData(all);
    EXPECT_EQ(main, (CloudTextMap{{"SaveMeta", "s"}, {"SaveTransaction", "t"}, {"SaveDataSig", "g"}, {"backup_lower", "x"}}));
    // Texts shorter than the prefix must answer false, while the bare prefix below already counts
    // as a backup key.
    EXPECT_FALSE(Util::IsBackupKey(""));
    EXPECT_FALSE(Util::IsBackupKey("Backup"));
    EXPECT_TRUE(Util::IsBackupKey("Backup_"));
}

// The tests below expect new records to be stamped 2024-05-01T12:00:00, so they depend on the
// clock standing at that time while a record is built.
class CloudSaveBackupRecords : public test::SaveFolderTest {};

TEST_F(CloudSaveBackupRecords, EnvelopeRoundTripsTheData) {
    // The values hold JSON text, quotes and Korean letters, because the map is written as JSON,
    // compressed, and put inside a second JSON text. Wrong escaping or encoding at either level
    // would alter them.
    const CloudTextMap data{{"PlayTime", "12"}, {"InventoryItems", R"({"invenItemInfos":[]})"}, {"Name", "한국어 \"q\""}};
    const std::string payload = Util::BuildBackupPayload(data, "Daily", "CloudBeforeOverwrite", 4, "");
    const rt::Json envelope = rt::json::parseStrictObject(payload);
    std::vector<std::string> fields;
    for (auto it = envelope.begin(); it != envelope.end(); ++it) fields.push_back(it.key());
    // The full list is compared in order, so adding, removing or moving an envelope field has to
    // be matched here.
    EXPECT_EQ(fields, (std::vector<std::string>{"schemaVersion", "compressed", "encoding", "backupType", "createdAtUtc",
                                                "saveRevision", "deviceId", "appVersion", "platform", "source",
                                                "blockReason", "uncompressedBytes", "compressedBytes", "data"}));
    EXPECT_EQ(envelope["encoding"], "gzip+base64");
    EXPECT_EQ(envelope["createdAtUtc"], "2024-05-01T12:00:00.0000000Z");
    EXPECT_EQ(envelope["saveRevision"], 4);
    const std::string snapshotJson = Util::DecompressFromBase64(envelope["data"].get<std::string>());
    EXPECT_EQ(envelope["uncompressedBytes"], static_cast<int>(snapshotJson.size()));
    // The compressed size counts the characters of the base64 text and not the gzip bytes. For 30
    // gzip bytes it would be 40, as base64 turns each 3 bytes into 4 characters.
    EXPECT_EQ(envelope["compressedBytes"], static_cast<int>(envelope["data"].get<std::string>().size()));
    const rt::Crypto::Bytes gz = rt::Crypto::base64Decode(envelope["data"].get<std::string>());
    // Stops the test before the two index reads below if the stream is too short.
    ASSERT_GE(gz.size(), 2u);
    EXPECT_EQ(gz[0], 0x1f) << "a standard gzip stream";
    EXPECT_EQ(gz[1], 0x8b);

    CloudTextMap back;
    std::string error;
    ASSERT_TRUE(Util::TryDecodeBackupPayload(payload, back, error)) << error;
    EXPECT_EQ(back, data);
    EXPECT_EQ(error, "");
}

TEST_F(CloudSaveBackupRecords, EmptyBackupDecodesButRestoresNothing) {
    const std::string payload = Util::BuildBackupPayload({}, "Daily", "CloudBeforeOverwrite", 1, "");
    // The stale entry shows that decoding replaces what the output map held and does not merge
    // into it.
    CloudTextMap back{{"stale", "x"}};
    std::string error;
    EXPECT_TRUE(Util::TryDecodeBackupPayload(payload, back, error)) << error;
    EXPECT_TRUE(back.empty());
    CloudTextMap restore;
    // A backup with no entries is a valid payload, but a restore built from it would have nothing
    // to write, so the builder reports that as a failure.
    EXPECT_FALSE(CloudSaveBackupAdminTool::TryBuildFullRestore(payload, restore, error));
    EXPECT_EQ(error, "no restore keys matched");
}

TEST_F(CloudSaveBackupRecords, PartialRestoreTakesOnlyTheChosenKeys) {
    CloudTextMap data{{"PlayTime", "3"}, {"InventoryItems", "i"}, {"StorageItems2", "s2"}, {"QuestDatas", "q"}};
    const std::string payload = Util::BuildBackupPayload(data, "LongTerm", "CloudBeforeOverwrite", 2, "");
    CloudTextMap restore;
    std::string error;
    // Kept in a variable because the builder takes a pointer to the list, and the checks at the
    // end use it again.
    const std::vector<std::string> storage = CloudSaveBackupAdminTool::StorageKeys();
    ASSERT_TRUE(CloudSaveBackupAdminTool::TryBuildPartialRestore(payload, &storage, restore, error)) << error;
    // Of the ten storage keys only StorageItems2 is in the backup. The other nine are skipped
    // without an error, and keys outside the list are dropped.
    EXPECT_EQ(restore, (CloudTextMap{{"StorageItems2", "s2"}}));
    ASSERT_TRUE(CloudSaveBackupAdminTool::TryBuildFullRestore(payload, restore, error));
    EXPECT_EQ(restore, data);
    // The map still holds the full restore at this point, so finding it empty afterwards shows
    // that a failed build leaves no old keys behind.
    EXPECT_FALSE(CloudSaveBackupAdminTool::TryBuildFullRestore("not json", restore, error));
    EXPECT_TRUE(restore.empty());
    EXPECT_EQ(storage.size(), 10u);
    EXPECT_EQ(storage.back(), "StorageItems9");
}

struct DecodeCase {
    const char* name;
    std::string payload;
    std::string error;  // "" for any parser or decoder message
};

class BackupDecoding : public test::SaveFolderTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(BackupDecoding, BadPayloadsFailWithAReason) {
    // Filled beforehand so that the check for an empty map means something: a failed decode must
    // clear its output and not leave the caller with old data.
    CloudTextMap data{{"kept", "?"}};
    std::string error;
    EXPECT_FALSE(Util::TryDecodeBackupPayload(GetParam().payload, data, error));
    EXPECT_TRUE(data.empty());
    // These rows fail inside a parser or decoder whose wording is not fixed here, so it is enough
    // that some reason is given.
    if (GetParam().error.empty()) {
        EXPECT_FALSE(error.empty());
    } else {
        EXPECT_EQ(error, GetParam().error);
    }
}

// Wraps a snapshot in the smallest envelope that gets past the envelope checks, so the row fails
// on the snapshot itself. Base64 text contains no quote or backslash and can be joined into the
// JSON without escaping.
std::string EnvelopeOf(const std::string& snapshotJson) {
    return R"({"schemaVersion":1,"data":")" + Util::CompressToBase64(snapshotJson) + "\"}";
}

// The rows go from the outer layer inwards: the text, the envelope, the base64, the gzip stream
// and then the snapshot. The last row has the number 3 where the map needs a text, and it is
// refused, not converted.
INSTANTIATE_TEST_SUITE_P(
    Table, BackupDecoding,
    ::testing::Values(DecodeCase{"empty payload", "", "payload is empty"},
                      DecodeCase{"null envelope", "null", "backup envelope is invalid"},
                      DecodeCase{"envelope without data", R"({"schemaVersion":1,"data":""})", "backup envelope is invalid"},
                      DecodeCase{"not json", "{", ""},
                      DecodeCase{"bad base64", R"({"data":"@@@"})", ""},
                      DecodeCase{"base64 that is not gzip", R"({"data":"aGVsbG8="})", ""},
                      DecodeCase{"null snapshot", EnvelopeOf("null"), "backup snapshot is invalid"},
                      DecodeCase{"snapshot without data", EnvelopeOf("{}"), "backup snapshot is invalid"},
                      DecodeCase{"snapshot data null", EnvelopeOf(R"({"data":null})"), "backup snapshot is invalid"},
                      DecodeCase{"snapshot value that is not text", EnvelopeOf(R"({"data":{"PlayTime":3}})"), ""}),
    test_support::CaseName{});

TEST_F(CloudSaveBackupRecords, MetaRecordsHaveTheirFieldsInOrder) {
    // The saved revision 9 and the loaded revision "8" differ, so mixing up the two would show.
    // The first is a number in the record and the second stays a text.
    const rt::Json save = rt::json::parseStrictObject(Util::BuildSaveMetaJson(9, "canSave=True", "", "8", "No local load issues"));
    std::vector<std::string> fields;
    for (auto it = save.begin(); it != save.end(); ++it) fields.push_back(it.key());
    EXPECT_EQ(fields, (std::vector<std::string>{"schemaVersion", "saveRevision", "lastSaveTimeUtc", "deviceId",
                                                "appVersion", "platform", "lastHealthCheckResult",
                                                "lastBlockedSaveReason", "lastLoadedCloudRevision",
                                                "lastLocalLoadResult"}));
    EXPECT_EQ(save["saveRevision"], 9);
    EXPECT_EQ(save["lastSaveTimeUtc"], "2024-05-01T12:00:00.0000000Z");
    EXPECT_EQ(save["lastLoadedCloudRevision"], "8");
    const std::optional<CloudSaveMeta> parsed = Util::ParseSaveMeta(rt::json::toCompact(save));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->saveRevision, 9);
    // An unreadable save meta gives no value at all, unlike the backup meta, where the parser
    // falls back to a fresh one.
    EXPECT_FALSE(Util::ParseSaveMeta(""));
    EXPECT_FALSE(Util::ParseSaveMeta("{"));
}

// The builder takes no new backup dates, only the old meta, and carries both dates over unchanged.
// Losing them here would make both backups due again at the next save.
TEST_F(CloudSaveBackupRecords, BackupMetaKeepsTheBackupDates) {
    CloudSaveBackupMeta old = MetaWith("2024-04-30", "2024-04-28T01:02:03.0000000Z");
    old.lastSaveRevision = 3;
    const CloudSaveBackupMeta next = Util::ParseBackupMeta(Util::BuildBackupMetaJson(old, 4, "summary", "blocked"));
    EXPECT_EQ(next.lastDailyBackupDateUtc, "2024-04-30");
    EXPECT_EQ(next.lastLongTermBackupDateUtc, "2024-04-28T01:02:03.0000000Z");
    EXPECT_EQ(next.lastSaveRevision, 4);
    // The loaded revision follows the revision just written: 4 goes in as a number and is also
    // stored as the text "4".
    EXPECT_EQ(next.lastLoadedCloudRevision, "4");
    EXPECT_EQ(next.lastBlockedSaveReason, "blocked");
    EXPECT_EQ(next.lastSaveTimeUtc, "2024-05-01T12:00:00.0000000Z");

    // Damaged meta must lead to one backup too many, not to one missed. In the last text a single
    // member of the wrong type is enough for the result to count as fresh.
    for (const char* damaged : {"", "{", "null", R"({"lastSaveRevision":"x"})"}) {
        const CloudSaveBackupMeta fresh = Util::ParseBackupMeta(damaged);
        EXPECT_EQ(fresh.schemaVersion, 1) << damaged;
        EXPECT_TRUE(Util::ShouldCreateDailyBackup(fresh, At(2024, 5, 1))) << damaged;
        EXPECT_TRUE(Util::ShouldCreateLongTermBackup(fresh, At(2024, 5, 1))) << damaged;
    }
}

TEST_F(CloudSaveBackupRecords, RecordsNameTheInstallationNotTheDevice) {
    const std::string id = Util::InstallId();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(Util::InstallId(), id) << "made once, then kept";
    // The id is kept in the secure preferences, and that stored copy is what makes later calls
    // return the same one.
    EXPECT_EQ(rt::SecurePrefs::getString(Util::InstallIdKey), id);

    const rt::Json save = rt::json::parseStrictObject(Util::BuildSaveMetaJson(1, "", "", "0", ""));
    // With no earlier meta the builder starts from nothing and must still fill in the id.
    const rt::Json backup = rt::json::parseStrictObject(Util::BuildBackupMetaJson(std::nullopt, 1, "", ""));
    const rt::Json envelope = rt::json::parseStrictObject(Util::BuildBackupPayload({}, "Rejected", "LocalAttemptBlocked", 1, "x"));
    EXPECT_EQ(save["deviceId"], id);
    EXPECT_EQ(backup["deviceId"], id);
    EXPECT_EQ(envelope["deviceId"], id);

    // A stored value that does not have the form of an id is replaced. As the old id has just been
    // overwritten, an equal result could only come from something fixed about the device, and the
    // last check rules that out.
    rt::SecurePrefs::setString(Util::InstallIdKey, "not an id");
    const std::string renewed = Util::InstallId();
    EXPECT_EQ(renewed.size(), 32u);
    EXPECT_NE(renewed, id);
}

TEST_F(CloudSaveBackupRecords, TextsThatGoUpCarryNoLocalPaths) {
    const std::string file = (folder() / "InventoryData.lkg").string();
    // Two entries joined by " | " carry a path in two different ways: after restoredFrom= in the
    // first, and as part of the entry's name in the second.
    const std::string summary = "Inventory/InventoryData issues=None count=1 bytes=9 existing=True msg=recovered: "
                                "InventoryData missing restoredFrom=" +
                                file + " | Equipment/" + (folder() / "EquipmentData").string() +
                                " issues=ValidationFailed msg=write failed";
    const std::string clean = Util::StripLocalPaths(summary);
    // The restoredFrom part goes completely, with the space before it, while the path inside the
    // name shrinks to its file name, so it stays clear which data the entry is about.
    EXPECT_EQ(clean, "Inventory/InventoryData issues=None count=1 bytes=9 existing=True msg=recovered: "
                     "InventoryData missing | Equipment/EquipmentData issues=ValidationFailed msg=write failed");

    // The builders get the raw summary and not the stripped one, in each of their free text
    // arguments, because each has to strip by itself. A new text field in one of these records
    // needs the same treatment.
    const rt::Json save = rt::json::parseStrictObject(Util::BuildSaveMetaJson(1, summary, summary, "0", summary));
    const rt::Json backup = rt::json::parseStrictObject(Util::BuildBackupMetaJson(std::nullopt, 1, summary, summary));
    const rt::Json envelope = rt::json::parseStrictObject(Util::BuildBackupPayload({}, "Rejected", "LocalAttemptBlocked", 1, summary));
    // Searching the whole written text finds a path in whichever field it might have ended up.
    for (const std::string& text : {rt::json::toCompact(save), rt::json::toCompact(backup), rt::json::toCompact(envelope)}) {
        EXPECT_EQ(text.find("restoredFrom"), std::string::npos) << text;
        EXPECT_EQ(text.find(folder().string()), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace game
