#include "save/local_save_backup_utility.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"

namespace game {

namespace fs = std::filesystem;

namespace {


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

// Waits for the save writer only when a write of the file or of one of its copies is still on
// its way: the disk then holds all of them as their writers left them.
void SettleFileAndCopies(const rt::ProtectedFile& safeFile) {
    bool pending = rt::SaveWriter::pendingFor(safeFile.path());
    for (std::string_view suffix : rt::SaveWriter::kCopiesInRestoreOrder)
        pending = pending || rt::SaveWriter::pendingFor(rt::Files::withSuffix(safeFile.path(), suffix));
    if (pending) rt::SaveWriter::settle();
}

}  // namespace

fs::path LocalSaveBackupUtility::CopyPath(const rt::ProtectedFile& safeFile, std::string_view suffix) {
    return rt::Files::withSuffix(safeFile.path(), suffix);
}

void LocalSaveBackupUtility::BackupObscuredFile(const rt::ProtectedFile& safeFile, std::string_view /*logicalKey*/) {
    guarded([&] {
        rt::SaveWriter::settle();
        rt::SaveWriter::rotateBackups(safeFile.path());
    });
}

void LocalSaveBackupUtility::Rotate(const fs::path& from, const fs::path& to) {
    if (!rt::Files::exists(from)) return;
    // One rename over the target: there is no moment without either copy.
    rt::Files::move(from, to, true);
}

void LocalSaveBackupUtility::MarkLastKnownGood(const rt::ProtectedFile& safeFile, std::string_view /*logicalKey*/) {
    guarded([&] {
        if (!rt::Files::isRegularFile(safeFile.path())) return;
        SettleFileAndCopies(safeFile);
        // The copies are written by the save writer; nothing is written when they already hold
        // the file's bytes.
        rt::SaveWriter::keepLastKnownGood(safeFile.path(), rt::Files::readBytes(safeFile.path()));
    });
    if (safeFile.mode() == rt::ProtectedFile::Mode::Encrypted) guarded([&] { SetWriteMarker(safeFile); });
}

void LocalSaveBackupUtility::QuarantineCurrentFile(const rt::ProtectedFile& safeFile, std::string_view /*logicalKey*/) {
    guarded([&] {
        if (!safeFile.exists()) return;
        SettleFileAndCopies(safeFile);
        const std::string stamp = rt::DateTime::now().toUtc().format("yyyyMMddHHmmss");
        const fs::path aside = CopyPath(safeFile, ".quarantine." + stamp);
        if (rt::Files::isRegularFile(safeFile.path())) {
            // A copy of its own: the damaged file stays in place, and whatever is done to it
            // later does not change what was set aside.
            rt::Files::copy(safeFile.path(), aside, true);
        } else {
            // A folder (or anything else but a file) is moved aside whole, which frees the name
            // for the restore.
            const fs::path moved = rt::Files::moveAside(safeFile.path(), aside);
            rt::Log::warning("[Save] " + safeFile.path().filename().string() +
                             " was not a file; it was moved aside as " + moved.filename().string());
        }
        rt::Files::keepLastByName(safeFile.path().parent_path(), safeFile.path().filename().string() + ".quarantine.",
                                  kKeptQuarantineCopies);
    });
}

bool LocalSaveBackupUtility::TryRestoreLatestValidBackup(const rt::ProtectedFile& safeFile,
                                                         std::string_view logicalKey,
                                                         const ByteValidator& validateBytes,
                                                         std::string& restoredFrom, std::string& failureReason) {
    restoredFrom.clear();
    failureReason.clear();
    guarded([&] { SettleFileAndCopies(safeFile); });
    QuarantineCurrentFile(safeFile, logicalKey);
    for (std::string_view suffix : rt::SaveWriter::kCopiesInRestoreOrder) {
        const fs::path candidate = CopyPath(safeFile, suffix);
        bool accepted = false;
        guarded([&] {
            if (!rt::Files::exists(candidate)) return;
            const rt::ProtectedReadResult read = SecureSaveFile::ReadCandidateAllBytes(candidate);
            if (!read.success || read.bytes.empty()) return;
            if (validateBytes && !validateBytes(read.bytes)) return;
            // The file and its ".lkg" become copies of their own of the candidate: damage made
            // to the restored file later reaches no copy. Done at once (the owner reads the
            // file again next); a restore is rare.
            const std::vector<std::uint8_t> raw = rt::Files::readBytes(candidate);
            rt::Files::atomicReplace(safeFile.path(), raw);
            if (suffix != ".lkg" || rt::Files::linkCount(candidate) != 1) {
                rt::Files::atomicReplace(CopyPath(safeFile, ".lkg"), raw);
            }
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
    for (std::string_view suffix : rt::SaveWriter::kCopiesInRestoreOrder) {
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
    // The outcome, when the commit is made now (immediate mode, no scope open).
    auto outcome = std::make_shared<std::string>();
    const auto byteCount = static_cast<std::int32_t>(bytes.size());
    // The file is sealed by the thread that writes it: the main thread hands over the text.
    // Its text is also what a load reads while the commit is on its way.
    rt::SaveFileWrite write{safeFile.path(), {}, true};
    auto plain = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    write.make = [file = safeFile, plain] { return file.seal(*plain); };
    write.contents = std::move(plain);
    const rt::SaveWriter::Status status = rt::SaveWriter::write(
        std::move(write),
        [file = safeFile, scopeName = std::string(scope), prefix = std::string(failureMessagePrefix), byteCount,
         outcome](const rt::SaveCommitResult& r) {
            *outcome = r.error;
            if (!r.written) {
                SaveDataIntegrityGuard::ReportWriteFailure(scopeName, file.path().string(), prefix + r.error, byteCount);
                return;
            }
            if (file.mode() == rt::ProtectedFile::Mode::Encrypted) SetWriteMarker(file);
            SaveDataIntegrityGuard::ReportWriteSucceeded(scopeName);
        });
    switch (status) {
        case rt::SaveWriter::Status::Written: result.status = WriteResult::Status::Written; break;
        case rt::SaveWriter::Status::Queued: result.status = WriteResult::Status::Queued; break;
        case rt::SaveWriter::Status::Failed:
            result.status = WriteResult::Status::Failed;
            result.reason = *outcome;
            break;
    }
    return result;
}

}  // namespace game
