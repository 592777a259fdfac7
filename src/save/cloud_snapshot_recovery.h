// Recovery from the cloud's own backups: the newest full backup that still validates is offered
// as a candidate (SelectBackup), a snapshot is accepted only when it is signed and its write
// transaction is consistent (RequireVerified), and the cloud must not have changed between the
// read that offered a candidate and the read just before it is applied (RequireUnchanged,
// RequireSameMain). Refusals are InvalidOperationErrors with fixed English messages. Static;
// main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/date_time.h"
#include "save/cloud_text_map.h"

namespace game {

class CloudSnapshotRecovery {
public:
    struct Candidate {
        std::string BackupKey;  // the backup key it came from
        CloudTextMap Snapshot;  // the decoded backup
        int Level = 0;          // "PlayerLevel" of its "PlayerInfoDatas"
        int PlayTime = 0;       // its "PlayTime" header
        rt::DateTime SavedAtUtc;  // "lastSaveTimeUtc" of its "SaveMeta"
    };

    // The full backups in the order they are tried; on equal save times the earlier one wins.
    static constexpr const char* BackupOrder[] = {"Backup_Full_Daily_0", "Backup_Full_Daily_1", "Backup_Full_Daily_2",
                                                  "Backup_Full_LongTerm_0"};

    // The newest backup of `server` that decodes, validates, holds every payload key the server
    // holds and carries a readable save time; none when no backup qualifies. `owner` is not used.
    static std::optional<Candidate> SelectBackup(const CloudTextMap& server, std::string_view owner,
                                                 const std::vector<std::string>& payloadKeys, int supportedVersion,
                                                 int storageCount);
    // Validates the snapshot, then requires a valid signature and, with `pending`, a matching
    // uncommitted write of `owner`, otherwise a matching committed one (a missing marker counts
    // as seen before).
    static void RequireVerified(const CloudTextMap& snapshot, const std::string& owner,
                                const std::vector<std::string>& payloadKeys, int supportedVersion, int storageCount,
                                bool pending);
    // The main data (every key but the backup keys) of both reads is the same.
    static void RequireSameMain(const CloudTextMap& observed, const CloudTextMap& latest);
    // RequireSameMain, and both reads hold `backupKey` with the same value.
    static void RequireUnchanged(const CloudTextMap& observed, const CloudTextMap& latest, std::string_view backupKey);
};

}  // namespace game
