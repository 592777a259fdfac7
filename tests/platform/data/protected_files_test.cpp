/*
 * Exercises password-protected files end to end on real temporary folders: bytes go out through a
 * handle or a direct write and come back as a result object. Failed reads and writes are reported
 * in that result, with an error kind separating content that does not authenticate from other
 * failures, while a bad file name throws as soon as a handle is requested. Several tests go around
 * the handle with Files to inspect, damage, copy or replace the stored bytes, then read them again
 * through the protected path.
 */
#include "platform/data/protected_files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/settings.h"
#include "support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

std::string text(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

const std::string kInventory = R"({"invenItemInfos":[{"itemId":100201}]})";

TEST(ProtectedFiles, RoundTripAndNoClearText) {
    test::TempFolder dir;
    ProtectedFiles files("0123456789abcdef0123456789abcdef");
    ProtectedFile f = files.inFolder(dir.path(), "InventoryData");
    EXPECT_EQ(f.path(), dir / "InventoryData");
    EXPECT_FALSE(f.exists());

    ProtectedWriteResult w = f.writeAllText(kInventory);
    ASSERT_TRUE(w.success) << w.errorText;
    EXPECT_TRUE(f.exists());
    // Files::readText returns the stored bytes undecoded, so finding a field name of kInventory
    // here would mean the content reached the disk in clear.
    EXPECT_EQ(Files::readText(f.path()).find("invenItemInfos"), std::string::npos);

    ProtectedReadResult r = f.readAllBytes();
    ASSERT_TRUE(r.success) << r.errorText;
    EXPECT_EQ(r.errorKind, ProtectedErrorKind::None);
    EXPECT_EQ(text(r.bytes), kInventory);

    // An empty file round-trips too.
    ASSERT_TRUE(f.writeAllText("").success);
    // Success has to be checked as well as emptiness, because a failed read also returns empty
    // bytes.
    EXPECT_TRUE(f.readAllBytes().success);
    EXPECT_TRUE(f.readAllBytes().bytes.empty());

    EXPECT_TRUE(f.remove());
    EXPECT_FALSE(f.exists());
    EXPECT_FALSE(f.remove());
}

TEST(ProtectedFiles, AnyFlippedByteIsNotGenuine) {
    test::TempFolder dir;
    ProtectedFiles files("password");
    ProtectedFile f = files.inFolder(dir.path(), "EquipmentData");
    ASSERT_TRUE(f.writeAllText(kInventory).success);
    const std::vector<std::uint8_t> good = Files::readBytes(f.path());
    for (std::size_t i = 0; i < good.size(); ++i) {
        if (i == 4) continue;  // the version byte: see below
        std::vector<std::uint8_t> bad = good;
        // Each pass starts from a fresh copy of the good bytes, so exactly one bit differs from a
        // valid file; 0x41, for example, becomes 0x61.
        bad[i] ^= 0x20;
        Files::writeBytes(f.path(), bad);
        ProtectedReadResult r = f.readAllBytes();
        EXPECT_FALSE(r.success) << "byte " << i;
        EXPECT_EQ(r.errorKind, ProtectedErrorKind::NotGenuine) << "byte " << i;
        EXPECT_TRUE(r.bytes.empty());
    }
    // An unsupported version is reported as Other rather than NotGenuine, which is why the loop
    // above skips index 4.
    std::vector<std::uint8_t> future = good;
    future[4] = 2;
    Files::writeBytes(f.path(), future);
    EXPECT_EQ(f.readAllBytes().errorKind, ProtectedErrorKind::Other);

    std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
    Files::writeBytes(f.path(), cut);
    EXPECT_EQ(f.readAllBytes().errorKind, ProtectedErrorKind::NotGenuine);
}

TEST(ProtectedFiles, WrongPasswordIsNotGenuine) {
    test::TempFolder dir;
    // Writer and reader are separate objects on the same path, so the password is the only thing
    // that differs.
    ASSERT_TRUE(ProtectedFiles("one").write(dir / "f", Crypto::view(kInventory)).success);
    ProtectedReadResult r = ProtectedFiles("two").read(dir / "f");
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.errorKind, ProtectedErrorKind::NotGenuine);
}

TEST(ProtectedFiles, MissingFileIsOther) {
    test::TempFolder dir;
    ProtectedReadResult r = ProtectedFiles("p").read(dir / "InventoryData");
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.errorKind, ProtectedErrorKind::Other);
    EXPECT_NE(r.errorText.find("not found"), std::string::npos);
    EXPECT_STREQ(protectedErrorKindName(r.errorKind), "Other");
}

TEST(ProtectedFiles, PlainFilesNeedAnExplicitPlainRead) {
    test::TempFolder dir;
    // An older save written without protection.
    Files::writeText(dir / "InventoryData", kInventory);
    ProtectedFiles files("p");
    ProtectedFile f = files.encryptedAt(dir / "InventoryData");
    ProtectedReadResult protectedRead = f.readAllBytes();
    EXPECT_FALSE(protectedRead.success);  // no silent fallback
    EXPECT_EQ(protectedRead.errorKind, ProtectedErrorKind::NotGenuine);
    ProtectedReadResult plain = f.readPlain();
    ASSERT_TRUE(plain.success);
    EXPECT_EQ(text(plain.bytes), kInventory);
    // The static form needs no password, since nothing is decoded.
    EXPECT_EQ(text(ProtectedFiles::readPlain(dir / "InventoryData").bytes), kInventory);
    EXPECT_FALSE(ProtectedFiles::readPlain(dir / "missing").success);

    // A plain handle writes and reads the bytes as they are.
    ProtectedFile p = files.plainAt(dir / "plain");
    ASSERT_TRUE(p.writeAllText("abc").success);
    EXPECT_EQ(Files::readText(dir / "plain"), "abc");
    EXPECT_EQ(text(p.readAllBytes().bytes), "abc");
}

TEST(ProtectedFiles, CopiesReadBackAtTheirOwnPath) {
    test::TempFolder dir;
    ProtectedFiles files("p");
    ProtectedFile f = files.inFolder(dir.path(), "VRK-StorageData3");
    ASSERT_TRUE(f.writeAllText(kInventory).success);
    // The copy must open under its new name: if the protection depended on the file name, renamed
    // backups could not be read.
    Files::copy(f.path(), dir / "VRK-StorageData3.bak0", true);
    EXPECT_EQ(text(files.read(dir / "VRK-StorageData3.bak0").bytes), kInventory);
}

TEST(ProtectedFiles, FailedWriteLeavesTheOldFileAndReportsOther) {
    test::TempFolder dir;
    ProtectedFiles files("p");
    ProtectedFile f = files.inFolder(dir.path(), "InventoryData");
    ASSERT_TRUE(f.writeAllText("first").success);
    // The hook fails the write once the temporary file is flushed. The error must come back in the
    // result instead of escaping as an exception, and the target must still hold "first".
    Files::ScopedFaultHook hook([](FileStep s, const fs::path& p) {
        if (s == FileStep::TempFlushed) throw FileError("flush", p, std::make_error_code(std::errc::io_error));
    });
    ProtectedWriteResult w = f.writeAllText("second");
    EXPECT_FALSE(w.success);
    EXPECT_EQ(w.errorKind, ProtectedErrorKind::Other);
    EXPECT_FALSE(w.errorText.empty());
    EXPECT_EQ(text(f.readAllBytes().bytes), "first");
}

TEST(ProtectedFiles, NamesAndSettings) {
    ProtectedFiles files("p");
    EXPECT_THROW(files.inDataFolder("../InventoryData"), PathError);
    // Joining a folder with an absolute path discards the folder, so without this check the handle
    // would point at /etc/passwd itself.
    EXPECT_THROW(files.inFolder("/tmp", "/etc/passwd"), PathError);
    EXPECT_EQ(files.inDataFolder("InventoryData").path(), DataFolder::path() / "InventoryData");

    test::TempFolder dir;
    ASSERT_TRUE(ProtectedFiles("from-setting").write(dir / "f", Crypto::view("x")).success);
    {
        // While the override lives, its value wins over the "built-in" argument, so the password
        // matches the one used for writing.
        Settings::ScopedOverride password(settings::kFilePassword, "from-setting");
        EXPECT_TRUE(ProtectedFiles::fromSetting(settings::kFilePassword, "built-in").read(dir / "f").success);
    }
    // With the override gone the second argument is used: "built-in" does not match the file,
    // "from-setting" does.
    EXPECT_FALSE(ProtectedFiles::fromSetting(settings::kFilePassword, "built-in").read(dir / "f").success);
    EXPECT_TRUE(ProtectedFiles::fromSetting(settings::kFilePassword, "from-setting").read(dir / "f").success);
}

}  // namespace
}  // namespace rt
