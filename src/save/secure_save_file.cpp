/*
 * Opens save files through one shared rt::ProtectedFiles and translates failed reads into issue
 * flags. A read is tried as protected first; only when that fails as not genuine may the file be
 * taken over as an older plain JSON save, which is then rewritten protected, marked and reported
 * to SaveDataIntegrityGuard. The password and the file set built from it are created on first use
 * and kept until ResetForTests.
 */
#include "save/secure_save_file.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/save_writer.h"
#include "platform/data/settings.h"
#include "save/cloud_snapshot_safety.h"
#include "save/local_save_backup_utility.h"
#include "save/masked_key.h"
#include "save/save_data_integrity_guard.h"

namespace game {

namespace {

// The program's own password, kept as eight masked words: each word is unmasked by exclusive-or
// with a running value that starts at kPasswordSeed and advances by kPasswordStep after every word; the four
// bytes of each result are taken lowest byte first.
constexpr std::array<std::uint32_t, 8> kPasswordTable{0x1E79D221u, 0x232E214Bu, 0xE517E1E8u, 0x27C312B7u,
                                                      0x95C98F3Fu, 0xB94A127Eu, 0x563C86E2u, 0xD1C25B1Bu};
// Table, seed and step belong together: a change to any of them yields another default password
// than the one existing files were written with.
constexpr std::uint32_t kPasswordSeed = 0x6A09E667u;
constexpr std::uint32_t kPasswordStep = 0x9E3779B9u;

std::string buildDefaultPassword() { return UnmaskKeyWords(kPasswordTable, kPasswordSeed, kPasswordStep); }

struct PasswordCache {
    std::optional<std::string> password;
    std::optional<rt::ProtectedFiles> files;
};

// A static inside the function is built on first use, so the cache does not depend on the
// initialization order of other globals.
PasswordCache& cache() {
    static PasswordCache c;
    return c;
}

const rt::ProtectedFiles& protectedFiles() {
    PasswordCache& c = cache();
    if (!c.files) c.files.emplace(SecureSaveFile::GetPassword());
    return *c.files;
}

bool isJsonObject(const std::vector<std::uint8_t>& bytes) {
    try {
        CloudSnapshotSafety::ParseObject(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A genuine protected copy beside the file shows it has been written protected before.
bool hasGenuineProtectedCopy(const rt::ProtectedFile& file) {
    for (std::string_view suffix : rt::SaveWriter::kCopiesInRestoreOrder) {
        const std::filesystem::path candidate = LocalSaveBackupUtility::CopyPath(file, suffix);
        if (rt::Files::exists(candidate) && SecureSaveFile::ReadCandidateAllBytes(candidate).success) return true;
    }
    return false;
}

// `refused` is the failed protected read; it is returned unless the file is migrated.
rt::ProtectedReadResult migratePlainFile(const rt::ProtectedFile& file, rt::ProtectedReadResult refused) {
    rt::ProtectedReadResult plain = file.readPlain();
    // Without the JSON test a damaged protected file would be wrapped again as if it were an old
    // plain save.
    if (!plain.success || !isJsonObject(plain.bytes)) return refused;
    const std::string fileName = file.path().filename().string();
    // A plain file is accepted only before the first protected write. Either sign that one has
    // happened is enough to refuse, and the result keeps its NotGenuine kind, so ReadFailureIssues
    // still raises the tamper flags.
    if (LocalSaveBackupUtility::HasWriteMarker(file) || hasGenuineProtectedCopy(file)) {
        rt::Log::warning("[CloudSave] Unprotected save file refused: " + fileName);
        refused.errorText = "unprotected file where a protected file was written before: " + file.path().string();
        return refused;
    }
    const rt::ProtectedWriteResult rewritten = file.writeAllBytes(plain.bytes);
    if (!rewritten.success) {
        refused.errorText = "older plain file could not be migrated: " + rewritten.errorText;
        return refused;
    }
    // Set only after the rewrite succeeded. Set earlier, a failed write would leave a plain file
    // that the next load refuses.
    LocalSaveBackupUtility::SetWriteMarker(file);
    SaveDataIntegrityGuard::RecordPlainMigration(fileName, file.path().string(),
                                                 static_cast<std::int32_t>(plain.bytes.size()));
    // The bytes already read are returned as a success, so the caller sees an ordinary load.
    return plain;
}

}  // namespace

rt::ProtectedFile SecureSaveFile::Create(std::string_view fileName) { return protectedFiles().inDataFolder(fileName); }

rt::ProtectedFile SecureSaveFile::CreateEncryptedAtPath(std::filesystem::path filePath) {
    return protectedFiles().encryptedAt(std::move(filePath));
}

rt::ProtectedFile SecureSaveFile::CreatePlainAtPath(std::filesystem::path filePath) {
    return protectedFiles().plainAt(std::move(filePath));
}

rt::ProtectedReadResult SecureSaveFile::ReadAllBytes(const rt::ProtectedFile& secureFile) {
    rt::ProtectedReadResult result = secureFile.readAllBytes();
    // Other failures, such as data from another device, are returned unchanged, and a file opened
    // in plain mode has nothing to migrate.
    if (result.success || secureFile.mode() == rt::ProtectedFile::Mode::Plain ||
        result.errorKind != rt::ProtectedErrorKind::NotGenuine) {
        return result;
    }
    return migratePlainFile(secureFile, std::move(result));
}

rt::ProtectedReadResult SecureSaveFile::ReadCandidateAllBytes(const std::filesystem::path& candidatePath) {
    // A failure is returned without trying a migration, so hasGenuineProtectedCopy can call this
    // from within one and not start another.
    return protectedFiles().read(candidatePath);
}

const std::string& SecureSaveFile::GetPassword() {
    PasswordCache& c = cache();
    // The setting takes precedence over the built-in default. A later change of it has no effect
    // while the cache is filled.
    if (!c.password) c.password = rt::Settings::get(rt::settings::kFilePassword, buildDefaultPassword());
    return *c.password;
}

std::string SecureSaveFile::DescribeReadResult(const rt::ProtectedReadResult& result) {
    if (result.success) return "success bytes=" + std::to_string(result.bytes.size());
    return std::string(rt::protectedErrorKindName(result.errorKind)) + ": " + result.errorText;
}

SaveDataLoadIssue SecureSaveFile::ReadFailureIssues(const rt::ProtectedReadResult& result) {
    // Every failure carries these two flags, 1 + 2 = 3. NotGenuine adds 16 + 8 for 27, and
    // OtherDevice adds 32 + 8 for 43.
    SaveDataLoadIssue issues = SaveDataLoadIssue::ReadFailed | SaveDataLoadIssue::ObscuredFileReadFailed;
    if (result.errorKind == rt::ProtectedErrorKind::NotGenuine) {
        issues |= SaveDataLoadIssue::DataIsNotGenuine | SaveDataLoadIssue::CheatingDetected;
    } else if (result.errorKind == rt::ProtectedErrorKind::OtherDevice) {
        issues |= SaveDataLoadIssue::DataFromAnotherDevice | SaveDataLoadIssue::CheatingDetected;
    }
    return issues;
}

void SecureSaveFile::ResetForTests() {
    // Both have to go: the file set was built from the password and would keep using the old one.
    cache().files.reset();
    cache().password.reset();
}

}  // namespace game
