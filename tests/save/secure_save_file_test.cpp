// Protected save files: the password setting and the one-time migration of an older plain file.
#include "save/secure_save_file.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "save/local_save_backup_utility.h"
#include "save_test_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Guard = SaveDataIntegrityGuard;
using test::Text;

// Writes save files in plain and in protected form and reads them back through SecureSaveFile,
// checking the result, the file on disk and the guard's records. A protected file reads directly;
// an older plain one is accepted once, rewritten as protected and recorded, and from then on plain
// content under that name is refused. This small inventory text serves as the content of both
// forms.
const char* kOldBag = R"({"invenItemInfos":[{"id":102000}]})";

class SecureSaveFileTest : public test::SaveFolderTest {};

TEST_F(SecureSaveFileTest, DefaultPasswordIsThirtyTwoBytesAndTheSettingReplacesIt) {
    const std::string builtIn = SecureSaveFile::GetPassword();
    EXPECT_EQ(builtIn.size(), 32u);
    ASSERT_TRUE(SecureSaveFile::Create("InventoryData").writeAllText(kOldBag).success);
    // The same password reads the file from any handle, and the file is no plain text.
    EXPECT_EQ(Text(rt::ProtectedFiles(builtIn).read(path("InventoryData")).bytes), kOldBag);
    // Looks at the raw file for a field name that would be readable if the content had been stored
    // as it is.
    EXPECT_EQ(rt::Files::readText(path("InventoryData")).find("invenItemInfos"), std::string::npos);

    rt::Settings::ScopedOverride other(rt::settings::kFilePassword, "deployment-secret");
    // Called after the override is in place, so that the next password comes from the setting.
    SecureSaveFile::ResetForTests();
    EXPECT_EQ(SecureSaveFile::GetPassword(), "deployment-secret");
    const rt::ProtectedReadResult r = SecureSaveFile::Create("InventoryData").readAllBytes();
    EXPECT_FALSE(r.success);
    // The file was written with the built-in password. A changed setting therefore makes existing
    // saves unreadable, and the error is the same as for a forged file.
    EXPECT_EQ(r.errorKind, rt::ProtectedErrorKind::NotGenuine);
}

TEST_F(SecureSaveFileTest, FilesByNameStayInTheDataFolder) {
    EXPECT_EQ(SecureSaveFile::Create("VRK-StorageData3").path(), path("VRK-StorageData3"));
    // A name that climbs out of the folder or is an absolute path throws at once, before any file
    // is touched.
    EXPECT_THROW(SecureSaveFile::Create("../InventoryData"), rt::PathError);
    EXPECT_THROW(SecureSaveFile::Create("/tmp/InventoryData"), rt::PathError);
}

TEST_F(SecureSaveFileTest, OlderPlainFileIsMigratedOnceAndRecorded) {
    rt::LogCapture log;
    rt::Files::writeText(path("InventoryData"), kOldBag);
    const rt::ProtectedFile file = SecureSaveFile::Create("InventoryData");

    // The migrating read goes through the static call. The handle's own readAllBytes, used below,
    // has no fallback for plain files.
    const rt::ProtectedReadResult first = SecureSaveFile::ReadAllBytes(file);
    ASSERT_TRUE(first.success);
    EXPECT_EQ(Text(first.bytes), kOldBag);
    // Rewritten protected: the next read needs no fallback.
    EXPECT_TRUE(file.readAllBytes().success);
    const SaveDataLoadRecord* record = Guard::FindRecord("PlainMigration:InventoryData");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Key, path("InventoryData").string());
    // The size is that of the plain content, not of the larger protected file.
    EXPECT_EQ(record->ByteSize, static_cast<int>(std::string(kOldBag).size()));
    EXPECT_EQ(record->Issues, SaveDataLoadIssue::None);
    // The marker notes that this file has been written protected, and it is what closes the way
    // for a later plain file.
    EXPECT_TRUE(LocalSaveBackupUtility::HasWriteMarker(file));
    EXPECT_TRUE(log.contains("Older plain save file migrated: InventoryData"));

    // A plain file planted later is not read as genuine, and no second migration is recorded.
    rt::Files::writeText(path("InventoryData"), R"({"invenItemInfos":[{"id":999999},{"id":999999}]})");
    const rt::ProtectedReadResult planted = SecureSaveFile::ReadAllBytes(file);
    EXPECT_FALSE(planted.success);
    EXPECT_EQ(planted.errorKind, rt::ProtectedErrorKind::NotGenuine);
    // The planted text is longer, so an unchanged size shows that the first record was not
    // replaced.
    EXPECT_EQ(Guard::FindRecord("PlainMigration:InventoryData")->ByteSize,
              static_cast<int>(std::string(kOldBag).size()));
    EXPECT_EQ(Guard::Records().size(), 1u);
    // The log names the migrated file but must not give away the password.
    EXPECT_FALSE(log.contains(SecureSaveFile::GetPassword()));
}

TEST_F(SecureSaveFileTest, PlainFileBesideAGenuineProtectedCopyIsRefused) {
    // The write marker was lost (say the store entry was removed), but a protected backup shows
    // the file has been protected before.
    ASSERT_TRUE(SecureSaveFile::CreateEncryptedAtPath(path("InventoryData.bak1")).writeAllText(kOldBag).success);
    rt::Files::writeText(path("InventoryData"), kOldBag);
    EXPECT_FALSE(SecureSaveFile::ReadAllBytes(SecureSaveFile::Create("InventoryData")).success);
    EXPECT_EQ(Guard::FindRecord("PlainMigration:InventoryData"), nullptr);
    // The file is left as it was.
    EXPECT_EQ(rt::Files::readText(path("InventoryData")), kOldBag);
}

TEST_F(SecureSaveFileTest, OnlyAJsonObjectCountsAsAnOlderPlainSave) {
    // Empty text, text that isn't JSON, an array, and an object with a repeated name: none is
    // taken for a save.
    for (const char* content : {"", "garbage", "[1,2]", R"({"a":1,"a":2})"}) {
        rt::Files::writeText(path("EquipmentData"), content);
        EXPECT_FALSE(SecureSaveFile::ReadAllBytes(SecureSaveFile::Create("EquipmentData")).success) << content;
    }
    EXPECT_TRUE(Guard::Records().empty());
    // A refused file must not leave the marker, or a real older save put there later could no
    // longer be migrated.
    EXPECT_FALSE(LocalSaveBackupUtility::HasWriteMarker(SecureSaveFile::Create("EquipmentData")));
}

TEST_F(SecureSaveFileTest, MigrationThatCannotRewriteLeavesThePlainFileForTheNextStart) {
    rt::Files::writeText(path("InventoryData"), kOldBag);
    const rt::ProtectedFile file = SecureSaveFile::Create("InventoryData");
    {
        rt::Files::ScopedFaultHook hook([&](rt::FileStep step, const fs::path& p) {
            // Fails only this file, and at the step where the new content is in a temporary file
            // but has not yet replaced the old one.
            if (step == rt::FileStep::TempWritten && p == file.path()) {
                throw rt::FileError("write", p, std::make_error_code(std::errc::io_error));
            }
        });
        const rt::ProtectedReadResult r = SecureSaveFile::ReadAllBytes(file);
        // The plain content was readable, but the read still fails, since accepting it without the
        // rewrite would leave the file unprotected.
        EXPECT_FALSE(r.success);
        EXPECT_TRUE(r.errorText.starts_with("older plain file could not be migrated: ")) << r.errorText;
    }
    EXPECT_EQ(rt::Files::readText(path("InventoryData")), kOldBag);
    EXPECT_EQ(Guard::FindRecord("PlainMigration:InventoryData"), nullptr);
    // The hook is gone with its block, so the same handle now migrates the untouched file.
    EXPECT_TRUE(SecureSaveFile::ReadAllBytes(file).success);
}

TEST_F(SecureSaveFileTest, BackupCandidatesMustBeProtected) {
    rt::Files::writeText(path("InventoryData.bak0"), kOldBag);
    // The content would do for a migration, but backups get no such fallback: a plain one is
    // refused even the first time.
    EXPECT_FALSE(SecureSaveFile::ReadCandidateAllBytes(path("InventoryData.bak0")).success);
    ASSERT_TRUE(SecureSaveFile::CreateEncryptedAtPath(path("InventoryData.bak0")).writeAllText(kOldBag).success);
    EXPECT_EQ(Text(SecureSaveFile::ReadCandidateAllBytes(path("InventoryData.bak0")).bytes), kOldBag);
}

TEST_F(SecureSaveFileTest, PlainHandlesReadAndWriteAsTheyAre) {
    const rt::ProtectedFile plain = SecureSaveFile::CreatePlainAtPath(path("notes.txt"));
    ASSERT_TRUE(plain.writeAllText("hello").success);
    EXPECT_EQ(rt::Files::readText(path("notes.txt")), "hello");
    // The static read respects the handle's kind: a plain handle returns its text unchanged, even
    // though it is no JSON, and no migration is recorded.
    EXPECT_EQ(Text(SecureSaveFile::ReadAllBytes(plain).bytes), "hello");
    EXPECT_TRUE(Guard::Records().empty());
}

TEST_F(SecureSaveFileTest, ReadFailureIssuesAndText) {
    rt::ProtectedReadResult missing = SecureSaveFile::ReadAllBytes(SecureSaveFile::Create("CloudSavePending"));
    // A missing file gets just the two general flags, as nothing is known about a wrong key or
    // device.
    EXPECT_EQ(SecureSaveFile::ReadFailureIssues(missing),
              SaveDataLoadIssue::ReadFailed | SaveDataLoadIssue::ObscuredFileReadFailed);
    EXPECT_TRUE(SecureSaveFile::DescribeReadResult(missing).starts_with("Other: file not found"));
    rt::ProtectedReadResult other;
    other.errorKind = rt::ProtectedErrorKind::OtherDevice;
    // The sums pin the numeric values of the flags. The two error kinds share 1, 2 and 8 and
    // differ in the last term: 32 for another device, 43 in all, and 16 for content that isn't
    // genuine, 27 in all.
    EXPECT_EQ(static_cast<int>(SecureSaveFile::ReadFailureIssues(other)), 1 + 2 + 8 + 32);
    other.errorKind = rt::ProtectedErrorKind::NotGenuine;
    EXPECT_EQ(static_cast<int>(SecureSaveFile::ReadFailureIssues(other)), 1 + 2 + 8 + 16);
}

}  // namespace
}  // namespace game
