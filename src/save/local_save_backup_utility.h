// The copies kept beside every protected save file (names are the file's full path plus a
// suffix). Each copy is a file of its own (link count 1) after every write and every restore, so
// damage made to the file in place (a flipped byte, a cut) reaches no copy:
//   ".bak0"  the file as it was before the latest write (the replaced file itself, which has no
//            other name once the new file took its name)
//   ".bak1", ".bak2"  the two writes before that (".bak2" the oldest; older ones are dropped)
//   ".lkg"   last known good: a copy of the file after the latest good load, write or restore
//   ".quarantine.yyyyMMddHHmmss"  a copy of a damaged file set aside (UTC) before a restore (a
//            folder or other non-file in the file's place is moved aside whole); the newest
//            three copies of a file are kept
// and the restore of the newest copy that still loads. Backup, last-known-good and quarantine
// steps never throw: a copy that cannot be made leaves the other copies as they are.
//
// WriteWithBackups is the whole write of an owner: the guard's check, then the protected bytes
// go to rt::SaveWriter, which rotates the copies only once the new bytes are durable (a failed
// write never rotates), renames the file in and writes its ".lkg" copy. The guard hears the outcome
// when the commit is made: at once in the save writer's immediate mode, on the main thread
// through rt::MainThreadQueue when the writer thread runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/protected_files.h"

namespace game {

class LocalSaveBackupUtility {
public:
    using ByteValidator = std::function<bool(const std::vector<std::uint8_t>&)>;

    // Before a write: ".bak1" to ".bak2", ".bak0" to ".bak1", the file copied as ".bak0". Nothing
    // when the file does not exist or ".bak0" already is the file. `logicalKey` is the owner's
    // name for the file (messages). (WriteWithBackups rotates inside the commit itself.)
    static void BackupObscuredFile(const rt::ProtectedFile& safeFile, std::string_view logicalKey);
    // When `from` exists it replaces `to`; otherwise nothing changes (an older `to` stays).
    static void Rotate(const std::filesystem::path& from, const std::filesystem::path& to);
    // After a good load: makes the file and ".lkg" files of their own holding the file's bytes
    // (the save writer writes what differs; nothing when both already are), and remembers that
    // the file has been written.
    static void MarkLastKnownGood(const rt::ProtectedFile& safeFile, std::string_view logicalKey);
    // Copies the file (when it exists) as ".quarantine." + the UTC time and drops all but the
    // newest three quarantined copies of it; the file stays in place. Something other than a
    // file in its place (a folder) is moved there instead.
    static void QuarantineCurrentFile(const rt::ProtectedFile& safeFile, std::string_view logicalKey);
    // Quarantines the file, then tries ".lkg", ".bak0", ".bak1", ".bak2": the first that reads as
    // a protected file with bytes that `validateBytes` accepts (an empty validator accepts any)
    // is copied over the file and as the last-known-good copy; `restoredFrom` is its path.
    // Otherwise false with `failureReason` "no valid LastKnownGood/local backup found for " +
    // logicalKey. Never throws.
    static bool TryRestoreLatestValidBackup(const rt::ProtectedFile& safeFile, std::string_view logicalKey,
                                            const ByteValidator& validateBytes, std::string& restoredFrom,
                                            std::string& failureReason);

    // The file's full path with `suffix` appended.
    static std::filesystem::path CopyPath(const rt::ProtectedFile& safeFile, std::string_view suffix);

    // Whether this file has been written before: its write marker is stored, or a backup, a
    // last-known-good or a quarantined copy lies beside it. Owners use it to tell a lost file
    // (damage) from one that never existed (a new player, or a box never used).
    static bool HasWriteHistory(const rt::ProtectedFile& safeFile);
    // The write marker: a protected-store flag per file name, set by every last-known-good copy.
    static bool HasWriteMarker(const rt::ProtectedFile& safeFile);
    static void SetWriteMarker(const rt::ProtectedFile& safeFile);

    // How many quarantined copies of one file are kept.
    static constexpr std::size_t kKeptQuarantineCopies = 3;

    struct WriteResult {
        enum class Status {
            Written,  // durable (the save writer's immediate mode, no save scope open)
            Queued,   // handed to the save writer: the guard hears the outcome later
            Blocked,
            Failed
        };
        Status status = Status::Failed;
        std::string reason;  // why it was blocked, or the write error
        bool written() const { return status == Status::Written; }
        // Written, or on its way to the disk.
        bool accepted() const { return status == Status::Written || status == Status::Queued; }
    };
    // One ordinary (or, with `forceWrite`, forced) write of an owner's file:
    // 1. unless forced, a write that the guard refuses for `scope` writes nothing and records
    //    nothing, and the refusal is announced to the guard's listener (Blocked);
    // 2. the protected bytes go to the save writer (joining an open save scope's commit);
    // 3. when the commit is made: success remembers that the file has been written and forgets
    //    an earlier failed write of the scope; failure records a write failure with the key = the
    //    file's path, the message `failureMessagePrefix` + the error and the byte count.
    static WriteResult WriteWithBackups(const rt::ProtectedFile& safeFile, std::string_view scope,
                                        std::string_view logicalKey, std::span<const std::uint8_t> bytes,
                                        bool forceWrite, std::string_view failureMessagePrefix);
};

}  // namespace game
