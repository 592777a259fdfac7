#include "save/local_save_backup_utility.h"


#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/secure_prefs.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRestoreCandidates[] = {".lkg", ".bak0", ".bak1", ".bak2"};

std::string writeMarkerKey(const rt::ProtectedFile& file) {
    return "LocalSaveWritten_" + file.path().filename().string();
}

// Runs `step`, swallowing every error except a simulated crash (which stands for the process
// dying and must not be survived).
template <class Step>
bool guarded(Step&& step) {
    try {
        step();
        return true;
    } catch (const rt::SimulatedCrash&) {
        throw;
    } catch (...) {
        return false;
    }
}

}  // namespace

fs::path LocalSaveBackupUtility::CopyPath(const rt::ProtectedFile& safeFile, std::string_view suffix) {
    fs::path p = safeFile.path();
    p += std::string(suffix);
    return p;
}

void LocalSaveBackupUtility::BackupObscuredFile(const rt::ProtectedFile& safeFile, std::string_view /*logicalKey*/) {
    guarded([&] {
        if (!safeFile.exists()) return;
        Rotate(CopyPath(safeFile, ".bak1"), CopyPath(safeFile, ".bak2"));
        Rotate(CopyPath(safeFile, ".bak0"), CopyPath(safeFile, ".bak1"));
        rt::Files::copy(safeFile.path(), CopyPath(safeFile, ".bak0"), true);
    });
}

void LocalSaveBackupUtility::Rotate(const fs::path& from, const fs::path& to) {
    if (!rt::Files::exists(from)) return;
    // One rename over the target: there is no moment without either copy.
    rt::Files::move(from, to, true);
}

void LocalSaveBackupUtility::MarkLastKnownGood(const rt::ProtectedFile& safeFile, std::string_view /*logicalKey*/) {
    guarded([&] {
        if (!safeFile.exists()) return;
        rt::Files::copy(safeFile.path(), CopyPath(safeFile, ".lkg"), true);
    });
    if (safeFile.mode() == rt::ProtectedFile::Mode::Encrypted) guarded([&] { SetWriteMarker(safeFile); });
}

void LocalSaveBackupUtility::QuarantineCurrentFile(const rt::ProtectedFile& safeFile, std::string_view /*logicalKey*/) {
    guarded([&] {
        if (!safeFile.exists()) return;
        const std::string stamp = rt::DateTime::now().toUtc().format("yyyyMMddHHmmss");
        rt::Files::copy(safeFile.path(), CopyPath(safeFile, ".quarantine." + stamp), true);
    });
}

bool LocalSaveBackupUtility::TryRestoreLatestValidBackup(const rt::ProtectedFile& safeFile,
                                                         std::string_view logicalKey,
                                                         const ByteValidator& validateBytes,
                                                         std::string& restoredFrom, std::string& failureReason) {
    restoredFrom.clear();
    failureReason.clear();
    QuarantineCurrentFile(safeFile, logicalKey);
    for (const char* suffix : kRestoreCandidates) {
        const fs::path candidate = CopyPath(safeFile, suffix);
        bool accepted = false;
        guarded([&] {
            if (!rt::Files::exists(candidate)) return;
            const rt::ProtectedReadResult read = SecureSaveFile::ReadCandidateAllBytes(candidate);
            if (!read.success || read.bytes.empty()) return;
            if (validateBytes && !validateBytes(read.bytes)) return;
            rt::Files::copy(candidate, safeFile.path(), true);
            accepted = true;
        });
        if (!accepted) continue;
        restoredFrom = candidate.string();
        MarkLastKnownGood(safeFile, logicalKey);
        return true;
    }
    failureReason = "no valid LastKnownGood/local backup found for " + std::string(logicalKey);
    return false;
}

bool LocalSaveBackupUtility::HasWriteHistory(const rt::ProtectedFile& safeFile) {
    if (HasWriteMarker(safeFile)) return true;
    for (const char* suffix : kRestoreCandidates) {
        if (rt::Files::exists(CopyPath(safeFile, suffix))) return true;
    }
    bool quarantined = false;
    guarded([&] {
        const std::string prefix = safeFile.path().filename().string() + ".quarantine.";
        quarantined = !rt::Files::listByPrefix(safeFile.path().parent_path(), prefix).empty();
    });
    return quarantined;
}

bool LocalSaveBackupUtility::HasWriteMarker(const rt::ProtectedFile& safeFile) {
    bool marked = false;
    guarded([&] { marked = rt::SecurePrefs::getBool(writeMarkerKey(safeFile), false); });
    return marked;
}

void LocalSaveBackupUtility::SetWriteMarker(const rt::ProtectedFile& safeFile) {
    guarded([&] {
        const std::string key = writeMarkerKey(safeFile);
        if (!rt::SecurePrefs::getBool(key, false)) rt::SecurePrefs::setBool(key, true);
    });
}

LocalSaveBackupUtility::WriteResult LocalSaveBackupUtility::WriteWithBackups(
    const rt::ProtectedFile& safeFile, std::string_view scope, std::string_view logicalKey,
    std::span<const std::uint8_t> bytes, bool forceWrite, std::string_view failureMessagePrefix) {
    WriteResult result;
    if (!forceWrite && SaveDataIntegrityGuard::ShouldBlockLocalWrite(scope, result.reason)) {
        SaveDataIntegrityGuard::NotifyLocalWriteBlocked(scope, logicalKey, result.reason);
        result.status = WriteResult::Status::Blocked;
        return result;
    }
    result.reason.clear();
    BackupObscuredFile(safeFile, logicalKey);
    const rt::ProtectedWriteResult write = safeFile.writeAllBytes(bytes);
    if (!write.success) {
        result.status = WriteResult::Status::Failed;
        result.reason = write.errorText;
        SaveDataIntegrityGuard::ReportWriteFailure(scope, safeFile.path().string(),
                                                   std::string(failureMessagePrefix) + write.errorText,
                                                   static_cast<std::int32_t>(bytes.size()));
        return result;
    }
    MarkLastKnownGood(safeFile, logicalKey);
    SaveDataIntegrityGuard::ReportWriteSucceeded(scope);
    result.status = WriteResult::Status::Written;
    return result;
}

}  // namespace game
