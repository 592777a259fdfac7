// Copies of the cloud save kept under backup keys of the same cloud store, and the records that
// describe the saves: a key beginning with "Backup_" is a backup key, every other key is the
// save's main data.
//
//   "SaveMeta"                 CloudSaveMeta, written by every cloud save and verified recovery
//   "Backup_Meta"              CloudSaveBackupMeta, written with every backup
//   "Backup_Full_Daily_0"      the main data before the first overwrite of a UTC day; on a new
//                              daily backup _1 moves to _2 and _0 to _1 (the caller moves them)
//   "Backup_Full_LongTerm_0"   the main data before an overwrite, at most one per 7 days
//   "Backup_Rejected_0"        the local snapshot whose save was refused, with the reason
//   "Backup_Recovery_Previous_" 0..2   the main data a verified recovery replaced
//
// A backup value is an envelope (CloudSaveBackupEnvelope) around the compact JSON of a
// CloudSaveBackupSnapshot {"data":{key:value,...}}, gzip-compressed and base64-encoded. Every JSON
// here is compact, with the fields in their declared order; times are UTC in ISO 8601 with seven
// fraction digits and "Z", dates "yyyy-MM-dd".
//
// What goes up names the installation, never the device: `deviceId` is a random id made once and
// kept in the protected store (InstallId), and local file paths (" restoredFrom=<path>", the data
// folder) are taken out of every text a record carries (StripLocalPaths).
//
// Static; main thread only. The time of writing is rt::DateTime::now() (the runtime's clock).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/date_time.h"
#include "platform/data/json_fields.h"
#include "save/cloud_text_map.h"

namespace game {

struct CloudSaveMeta {
    int schemaVersion = 1;
    int saveRevision = 0;
    std::string lastSaveTimeUtc;
    std::string deviceId;
    std::string appVersion;
    std::string platform;
    std::string lastHealthCheckResult;
    std::string lastBlockedSaveReason;
    std::string lastLoadedCloudRevision;
    std::string lastLocalLoadResult;

    static constexpr auto jsonFields = std::make_tuple(
        rt::json::field("schemaVersion", &CloudSaveMeta::schemaVersion),
        rt::json::field("saveRevision", &CloudSaveMeta::saveRevision),
        rt::json::field("lastSaveTimeUtc", &CloudSaveMeta::lastSaveTimeUtc),
        rt::json::field("deviceId", &CloudSaveMeta::deviceId), rt::json::field("appVersion", &CloudSaveMeta::appVersion),
        rt::json::field("platform", &CloudSaveMeta::platform),
        rt::json::field("lastHealthCheckResult", &CloudSaveMeta::lastHealthCheckResult),
        rt::json::field("lastBlockedSaveReason", &CloudSaveMeta::lastBlockedSaveReason),
        rt::json::field("lastLoadedCloudRevision", &CloudSaveMeta::lastLoadedCloudRevision),
        rt::json::field("lastLocalLoadResult", &CloudSaveMeta::lastLocalLoadResult));
};
RT_JSON_RECORD_DECLARE(CloudSaveMeta);

struct CloudSaveBackupMeta {
    int schemaVersion = 1;
    std::string lastDailyBackupDateUtc;     // "yyyy-MM-dd" of the latest daily backup
    std::string lastLongTermBackupDateUtc;  // the time of the latest long-term backup
    int lastSaveRevision = 0;
    std::string lastHealthCheckResult;
    std::string lastBlockedSaveReason;
    std::string lastLoadedCloudRevision;
    std::string deviceId;
    std::string appVersion;
    std::string platform;
    std::string lastSaveTimeUtc;

    static constexpr auto jsonFields = std::make_tuple(
        rt::json::field("schemaVersion", &CloudSaveBackupMeta::schemaVersion),
        rt::json::field("lastDailyBackupDateUtc", &CloudSaveBackupMeta::lastDailyBackupDateUtc),
        rt::json::field("lastLongTermBackupDateUtc", &CloudSaveBackupMeta::lastLongTermBackupDateUtc),
        rt::json::field("lastSaveRevision", &CloudSaveBackupMeta::lastSaveRevision),
        rt::json::field("lastHealthCheckResult", &CloudSaveBackupMeta::lastHealthCheckResult),
        rt::json::field("lastBlockedSaveReason", &CloudSaveBackupMeta::lastBlockedSaveReason),
        rt::json::field("lastLoadedCloudRevision", &CloudSaveBackupMeta::lastLoadedCloudRevision),
        rt::json::field("deviceId", &CloudSaveBackupMeta::deviceId),
        rt::json::field("appVersion", &CloudSaveBackupMeta::appVersion),
        rt::json::field("platform", &CloudSaveBackupMeta::platform),
        rt::json::field("lastSaveTimeUtc", &CloudSaveBackupMeta::lastSaveTimeUtc));
};
RT_JSON_RECORD_DECLARE(CloudSaveBackupMeta);

struct CloudSaveBackupEnvelope {
    int schemaVersion = 1;
    bool compressed = true;
    std::string encoding = "gzip+base64";
    std::string backupType;  // "Daily", "LongTerm", "Rejected" or "recovery_previous"
    std::string createdAtUtc;
    int saveRevision = 0;
    std::string deviceId;
    std::string appVersion;
    std::string platform;
    std::string source;  // "CloudBeforeOverwrite", "LocalAttemptBlocked" or "cloud"
    std::string blockReason;
    int uncompressedBytes = 0;
    int compressedBytes = 0;
    std::string data;  // base64 of the gzip of the snapshot JSON

    static constexpr auto jsonFields = std::make_tuple(
        rt::json::field("schemaVersion", &CloudSaveBackupEnvelope::schemaVersion),
        rt::json::field("compressed", &CloudSaveBackupEnvelope::compressed),
        rt::json::field("encoding", &CloudSaveBackupEnvelope::encoding),
        rt::json::field("backupType", &CloudSaveBackupEnvelope::backupType),
        rt::json::field("createdAtUtc", &CloudSaveBackupEnvelope::createdAtUtc),
        rt::json::field("saveRevision", &CloudSaveBackupEnvelope::saveRevision),
        rt::json::field("deviceId", &CloudSaveBackupEnvelope::deviceId),
        rt::json::field("appVersion", &CloudSaveBackupEnvelope::appVersion),
        rt::json::field("platform", &CloudSaveBackupEnvelope::platform),
        rt::json::field("source", &CloudSaveBackupEnvelope::source),
        rt::json::field("blockReason", &CloudSaveBackupEnvelope::blockReason),
        rt::json::field("uncompressedBytes", &CloudSaveBackupEnvelope::uncompressedBytes),
        rt::json::field("compressedBytes", &CloudSaveBackupEnvelope::compressedBytes),
        rt::json::field("data", &CloudSaveBackupEnvelope::data));
};
RT_JSON_RECORD_DECLARE(CloudSaveBackupEnvelope);

class CloudSaveBackupUtility {
public:
    static constexpr const char* BackupDaily0 = "Backup_Full_Daily_0";
    static constexpr const char* BackupDaily1 = "Backup_Full_Daily_1";
    static constexpr const char* BackupDaily2 = "Backup_Full_Daily_2";
    static constexpr const char* BackupLongTerm0 = "Backup_Full_LongTerm_0";
    static constexpr const char* BackupRejected0 = "Backup_Rejected_0";
    static constexpr const char* BackupMeta = "Backup_Meta";
    static constexpr const char* SaveMetaKey = "SaveMeta";
    static constexpr const char* RecoveryPreviousPrefix = "Backup_Recovery_Previous_";
    // The protected-store key of the installation's id.
    static constexpr const char* InstallIdKey = "CloudInstallId";

    // Not empty and beginning with "Backup_".
    static bool IsBackupKey(std::string_view key);
    // Every entry whose key is not a backup key, in order.
    static CloudTextMap ExtractMainData(const CloudTextMap& allData);
    // "SaveRevision" when it is an integer above 0, else the revision of "SaveMeta", else 0.
    static int GetCloudRevision(const CloudTextMap& allData);

    // None when empty or unreadable.
    static std::optional<CloudSaveMeta> ParseSaveMeta(std::string_view json);
    // A new meta when empty, unreadable or null: a damaged meta makes the next save back up.
    static CloudSaveBackupMeta ParseBackupMeta(std::string_view json);

    // No meta, or the last daily backup was on another UTC date than `utcNow`'s.
    static bool ShouldCreateDailyBackup(const std::optional<CloudSaveBackupMeta>& meta, rt::DateTime utcNow);
    // No meta, no readable last time, or at least 7 days since it.
    static bool ShouldCreateLongTermBackup(const std::optional<CloudSaveBackupMeta>& meta, rt::DateTime utcNow);

    static std::string BuildSaveMetaJson(int saveRevision, std::string_view healthSummary,
                                         std::string_view blockedReason, std::string_view loadedCloudRevision,
                                         std::string_view localLoadSummary);
    // Keeps the date fields of `meta` (the caller sets them when it made those backups).
    static std::string BuildBackupMetaJson(const std::optional<CloudSaveBackupMeta>& meta, int revision,
                                           std::string_view healthSummary, std::string_view blockedReason);
    static std::string BuildBackupPayload(const CloudTextMap& data, std::string_view backupType,
                                          std::string_view source, int saveRevision, std::string_view reason);

    // gzip of the UTF-8 text, in standard base64 with padding.
    static std::string CompressToBase64(std::string_view text);
    // The reverse; throws rt::CryptoError on bad base64 or gzip.
    static std::string DecompressFromBase64(std::string_view base64);
    // The backed-up map; false with the reason when the payload cannot be read. Never throws.
    static bool TryDecodeBackupPayload(std::string_view payload, CloudTextMap& data, std::string& error);

    // An ISO 8601 date and time, or a date; taken as UTC when it names no zone.
    static std::optional<rt::DateTime> ParseUtcTime(std::string_view text);
    static std::string FormatUtc(rt::DateTime time);

    // The installation's id: a random GUID made on first use and kept in the protected store;
    // "unknown" when the store cannot keep it.
    static std::string InstallId();
    // The text without local file paths: every " restoredFrom=<path>" (up to the next " | " or
    // the end) is removed and the data folder's path is dropped from the paths left.
    static std::string StripLocalPaths(std::string_view text);
    // The application's version and the running platform's name.
    static std::string AppVersion();
    static std::string PlatformName();
};

}  // namespace game
