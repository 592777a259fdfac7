/*
 * Turns a server's key-value map into one backup to offer for recovery, then turns that offer into
 * checks that throw. SelectBackup decodes, validates and ranks, but looks at neither signature nor
 * write transaction; RequireVerified covers both. The two share CloudSnapshotSafety::Validate in
 * recovery mode, so a snapshot with less play time than the device is still accepted.
 * RequireUnchanged builds on RequireSameMain and adds the one backup entry. Nothing is kept
 * between calls, so the caller has to hold on to the map it observed.
 */
#include "save/cloud_snapshot_recovery.h"

#include <algorithm>
#include <exception>

#include "common/invalid_operation_error.h"
#include "platform/data/json.h"
#include "save/cloud_save_backup_utility.h"
#include "save/cloud_save_signature.h"
#include "save/cloud_snapshot_safety.h"
#include "save/cloud_write_transaction.h"

namespace game {

std::optional<CloudSnapshotRecovery::Candidate> CloudSnapshotRecovery::SelectBackup(
    const CloudTextMap& server, std::string_view /*owner*/, const std::vector<std::string>& payloadKeys,
    int supportedVersion, int storageCount) {
    std::optional<Candidate> best;
    for (const char* key : BackupOrder) {
        try {
            const auto stored = server.find(key);
            if (stored == server.end()) continue;
            CloudTextMap data;
            std::string error;
            if (!CloudSaveBackupUtility::TryDecodeBackupPayload(stored->second, data, error)) continue;
            CloudSnapshotSafety::Validate(data, supportedVersion, 0, true, storageCount);
            const bool lacksPayload = std::any_of(payloadKeys.begin(), payloadKeys.end(), [&](const std::string& k) {
                // A key counts as lacking only when the server holds it now: a storage page on the
                // server but not in the backup rules the backup out, while a page absent from both
                // does not.
                return server.find(k) != server.end() && data.find(k) == data.end();
            });
            if (lacksPayload) continue;
            const auto metaText = data.find(CloudSaveBackupUtility::SaveMetaKey);
            if (metaText == data.end()) continue;
            const std::optional<CloudSaveMeta> meta = CloudSaveBackupUtility::ParseSaveMeta(metaText->second);
            if (!meta) continue;
            const std::optional<rt::DateTime> savedAt = CloudSaveBackupUtility::ParseUtcTime(meta->lastSaveTimeUtc);
            if (!savedAt) continue;

            Candidate candidate;
            candidate.BackupKey = key;
            // Validate has already required this entry and its level, so the at() calls find them.
            // These reads must come before `data` is moved into the candidate below.
            const rt::Json player = CloudSnapshotSafety::ParseObject(data.at("PlayerInfoDatas"));
            candidate.Level = rt::json::asInt32(player.at("PlayerLevel")).value_or(0);
            candidate.PlayTime = CloudSnapshotSafety::ReadInt(data, "PlayTime", true);
            candidate.SavedAtUtc = *savedAt;
            candidate.Snapshot = std::move(data);
            // The strict comparison is what keeps the earlier entry of BackupOrder when two save
            // times are equal.
            if (!best || candidate.SavedAtUtc > best->SavedAtUtc) best = std::move(candidate);
        } catch (const std::exception&) {
            // This backup is unusable; the others are still tried.
            continue;
        }
    }
    return best;
}

void CloudSnapshotRecovery::RequireVerified(const CloudTextMap& snapshot, const std::string& owner,
                                            const std::vector<std::string>& payloadKeys, int supportedVersion,
                                            int storageCount, bool pending) {
    // The play time of 0 is a filler: in recovery mode it is not compared.
    CloudSnapshotSafety::Validate(snapshot, supportedVersion, 0, true, storageCount);

    const auto signature = snapshot.find(CloudSaveSignature::Key);
    if (signature == snapshot.end()) throw InvalidOperationError("Recovery snapshot has no valid signature.");
    std::vector<std::string> present;
    // Verify refuses a present payload key that the signature does not list, so this list holds
    // what the snapshot really contains rather than every key asked for.
    for (const std::string& key : payloadKeys) {
        if (snapshot.find(key) != snapshot.end()) present.push_back(key);
    }
    const CloudSaveSignature::ValueGetter values = [&snapshot](const std::string& key) -> std::optional<std::string> {
        const auto it = snapshot.find(key);
        // A signed key that the snapshot lacks is hashed like an empty value, so dropping a
        // non-empty entry changes the code and fails the check.
        if (it == snapshot.end()) return std::nullopt;
        return it->second;
    };
    std::string reason;
    if (!CloudSaveSignature::Verify(signature->second, &present, values, reason)) {
        throw InvalidOperationError("Recovery snapshot has no valid signature.");
    }

    if (pending) {
        CloudWriteTransaction::RequireCompletePending(snapshot, owner);
    } else {
        CloudWriteTransaction::RequireCommitted(snapshot, owner, true);
    }
}

void CloudSnapshotRecovery::RequireSameMain(const CloudTextMap& observed, const CloudTextMap& latest) {
    const CloudTextMap a = CloudSaveBackupUtility::ExtractMainData(observed);
    const CloudTextMap b = CloudSaveBackupUtility::ExtractMainData(latest);
    // Equal sizes plus every entry of `a` found in `b` prove both maps equal; without the size
    // test, an entry added to `latest` would go unnoticed.
    bool same = a.size() == b.size();
    for (auto it = a.begin(); same && it != a.end(); ++it) {
        const auto other = b.find(it->first);
        same = other != b.end() && other->second == it->second;
    }
    if (!same) throw InvalidOperationError("Cloud changed while recovery was being confirmed. Retry.");
}

void CloudSnapshotRecovery::RequireUnchanged(const CloudTextMap& observed, const CloudTextMap& latest,
                                             std::string_view backupKey) {
    RequireSameMain(observed, latest);
    const std::string key(backupKey);
    const auto a = observed.find(key);
    const auto b = latest.find(key);
    // A backup missing from both reads is refused too, although nothing changed.
    if (a == observed.end() || b == latest.end() || a->second != b->second) {
        throw InvalidOperationError("Cloud backup changed while recovery was being confirmed. Retry.");
    }
}

}  // namespace game
