/*
 * Packs a map of cloud texts into a backup envelope and unpacks it again, and writes and reads the
 * save and backup metadata that travel with it. Packing wraps the map as JSON, compresses it,
 * encodes it as base64 and puts it in an envelope; TryDecodeBackupPayload takes the same steps in
 * reverse. The metadata builders and the envelope share the install id, version, platform and time
 * helpers, and pass free text through StripLocalPaths first. The backup schedule is decided from
 * the dates kept in the backup metadata.
 */
#include "save/cloud_save_backup_utility.h"

#include <cstdint>
#include <exception>

#include "platform/core/scene.h"
#include "platform/data/crypto.h"
#include "platform/data/data_folder.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/cloud_json_text.h"
#include "save/cloud_snapshot_safety.h"

namespace game {

RT_JSON_RECORD_DEFINE(CloudSaveMeta)
RT_JSON_RECORD_DEFINE(CloudSaveBackupMeta)
RT_JSON_RECORD_DEFINE(CloudSaveBackupEnvelope)

namespace {

// 67,108,864 bytes, handed to the decompressor as the limit for one backup.
constexpr std::size_t kMaxBackupBytes = 64u * 1024u * 1024u;

// Accepts exactly 32 lowercase hex digits; dashes, braces and capitals are refused.
bool IsGuidText(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so without this return the loop would not
    // end.
    if (from.empty()) return;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // The search goes on behind the inserted text, so a replacement that contains `from` is
        // not replaced again.
        at += to.size();
    }
}

// An integer in invariant text (optional sign, digits) within 32 bits.
std::optional<int> ParseInt(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size()) return std::nullopt;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
        // Tested after each digit, so long input cannot overflow `v`. The limit is one above the
        // largest int to let -2147483648 through; the unsigned 2147483648 is turned away after the
        // sign is applied. An empty text or a lone sign gives no value.
        if (v > 2'147'483'648LL) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > 2'147'483'647LL) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

bool CloudSaveBackupUtility::IsBackupKey(std::string_view key) { return !key.empty() && key.starts_with("Backup_"); }

CloudTextMap CloudSaveBackupUtility::ExtractMainData(const CloudTextMap& allData) {
    CloudTextMap main;
    for (const auto& [key, value] : allData) {
        // The backup entries are left out, so a payload built from the result does not carry older
        // backups inside it.
        if (!IsBackupKey(key)) main.emplace(key, std::string(value));
    }
    return main;
}

int CloudSaveBackupUtility::GetCloudRevision(const CloudTextMap& allData) {
    // The plain SaveRevision entry wins when it is a positive integer. If it is missing,
    // unreadable, zero or negative, the revision in the metadata is used as it stands, and 0 is
    // the answer when neither can be read.
    if (const auto it = allData.find("SaveRevision"); it != allData.end()) {
        if (const std::optional<int> n = ParseInt(it->second); n && *n > 0) return *n;
    }
    if (const auto it = allData.find(SaveMetaKey); it != allData.end()) {
        if (const std::optional<CloudSaveMeta> meta = ParseSaveMeta(it->second)) return meta->saveRevision;
    }
    return 0;
}

std::optional<CloudSaveMeta> CloudSaveBackupUtility::ParseSaveMeta(std::string_view json) {
    if (json.empty()) return std::nullopt;
    // Malformed text and fields of the wrong type both end as no metadata, so callers need not
    // handle exceptions.
    try {
        return CloudSnapshotSafety::ParseObject(json).get<CloudSaveMeta>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

CloudSaveBackupMeta CloudSaveBackupUtility::ParseBackupMeta(std::string_view json) {
    // Unlike ParseSaveMeta, this gives a default record for empty or unreadable text, so the
    // caller cannot tell that from a stored default.
    if (json.empty()) return {};
    try {
        return CloudSnapshotSafety::ParseObject(json).get<CloudSaveBackupMeta>();
    } catch (const std::exception&) {
        return {};
    }
}

bool CloudSaveBackupUtility::ShouldCreateDailyBackup(const std::optional<CloudSaveBackupMeta>& meta,
                                                     rt::DateTime utcNow) {
    if (!meta) return true;
    // Compares day texts, not elapsed time: a backup made at 23:59 UTC is followed by another due
    // at 00:00. Any differing text counts as due, including a later day after the clock was set
    // back.
    return meta->lastDailyBackupDateUtc != utcNow.toUtc().format("yyyy-MM-dd");
}

bool CloudSaveBackupUtility::ShouldCreateLongTermBackup(const std::optional<CloudSaveBackupMeta>& meta,
                                                        rt::DateTime utcNow) {
    if (!meta || meta->lastLongTermBackupDateUtc.empty()) return true;
    const std::optional<rt::DateTime> last = ParseUtcTime(meta->lastLongTermBackupDateUtc);
    if (!last) return true;
    // Seven full days in ticks. If the last one reads as midnight on the 1st, the next is due from
    // midnight on the 8th. A missing or unreadable date is due at once, whereas a date in the
    // future is not.
    return utcNow.utcTicks() - last->utcTicks() >= 7 * rt::DateTime::kTicksPerDay;
}

std::string CloudSaveBackupUtility::BuildSaveMetaJson(int saveRevision, std::string_view healthSummary,
                                                      std::string_view blockedReason,
                                                      std::string_view loadedCloudRevision,
                                                      std::string_view localLoadSummary) {
    CloudSaveMeta meta;
    meta.schemaVersion = 1;
    meta.saveRevision = saveRevision;
    meta.lastSaveTimeUtc = FormatUtc(rt::DateTime::now());
    meta.deviceId = InstallId();
    meta.appVersion = AppVersion();
    meta.platform = PlatformName();
    // These texts leave the device with the metadata, which is why each goes through
    // StripLocalPaths.
    meta.lastHealthCheckResult = StripLocalPaths(healthSummary);
    meta.lastBlockedSaveReason = StripLocalPaths(blockedReason);
    meta.lastLoadedCloudRevision = StripLocalPaths(loadedCloudRevision);
    meta.lastLocalLoadResult = StripLocalPaths(localLoadSummary);
    return rt::json::toCompact(rt::Json(meta));
}

std::string CloudSaveBackupUtility::BuildBackupMetaJson(const std::optional<CloudSaveBackupMeta>& meta, int revision,
                                                        std::string_view healthSummary,
                                                        std::string_view blockedReason) {
    // Starts from the existing metadata so that fields not set below, such as the dates of the
    // last daily and long-term backups, are carried over. Building from a blank record would lose
    // the schedule.
    CloudSaveBackupMeta out = meta.value_or(CloudSaveBackupMeta{});
    out.lastSaveRevision = revision;
    out.lastHealthCheckResult = StripLocalPaths(healthSummary);
    out.lastBlockedSaveReason = StripLocalPaths(blockedReason);
    out.lastLoadedCloudRevision = std::to_string(revision);
    out.deviceId = InstallId();
    out.appVersion = AppVersion();
    out.platform = PlatformName();
    out.lastSaveTimeUtc = FormatUtc(rt::DateTime::now());
    return rt::json::toCompact(rt::Json(out));
}

std::string CloudSaveBackupUtility::BuildBackupPayload(const CloudTextMap& data, std::string_view backupType,
                                                       std::string_view source, int saveRevision,
                                                       std::string_view reason) {
    rt::Json map = rt::Json::object();
    for (const auto& [key, value] : data) map[key] = value;
    rt::Json snapshot = rt::Json::object();
    // The map sits under "data", the member TryDecodeBackupPayload looks for; the two must change
    // together.
    snapshot["data"] = std::move(map);
    const std::string snapshotJson = rt::json::toCompact(snapshot);
    const std::string base64 = CompressToBase64(snapshotJson);

    CloudSaveBackupEnvelope envelope;
    envelope.backupType = std::string(backupType);
    envelope.createdAtUtc = FormatUtc(rt::DateTime::now());
    envelope.saveRevision = saveRevision;
    envelope.deviceId = InstallId();
    envelope.appVersion = AppVersion();
    envelope.platform = PlatformName();
    envelope.source = std::string(source);
    envelope.blockReason = StripLocalPaths(reason);
    // The size of the JSON text before compression. The next field counts base64 characters, not
    // raw gzip bytes: 300 gzip bytes are stored as 400.
    envelope.uncompressedBytes = static_cast<int>(snapshotJson.size());
    envelope.compressedBytes = static_cast<int>(base64.size());
    envelope.data = base64;
    return rt::json::toCompact(rt::Json(envelope));
}

std::string CloudSaveBackupUtility::CompressToBase64(std::string_view text) {
    return rt::Crypto::base64Encode(rt::Crypto::gzipCompress(text));
}

std::string CloudSaveBackupUtility::DecompressFromBase64(std::string_view base64) {
    const rt::Crypto::Bytes bytes = rt::Crypto::gzipDecompress(rt::Crypto::base64Decode(base64), kMaxBackupBytes);
    return std::string(bytes.begin(), bytes.end());
}

bool CloudSaveBackupUtility::TryDecodeBackupPayload(std::string_view payload, CloudTextMap& data,
                                                    std::string& error) {
    // Both outputs are cleared before the payload is read, so it must not view text held by either
    // of them.
    data.clear();
    error.clear();
    if (payload.empty()) {
        error = "payload is empty";
        return false;
    }
    try {
        if (IsJsonNull(payload)) {
            error = "backup envelope is invalid";
            return false;
        }
        const CloudSaveBackupEnvelope envelope = CloudSnapshotSafety::ParseObject(payload).get<CloudSaveBackupEnvelope>();
        if (envelope.data.empty()) {
            error = "backup envelope is invalid";
            return false;
        }
        const std::string snapshotJson = DecompressFromBase64(envelope.data);
        if (IsJsonNull(snapshotJson)) {
            error = "backup snapshot is invalid";
            return false;
        }
        const rt::Json snapshot = CloudSnapshotSafety::ParseObject(snapshotJson);
        const auto found = snapshot.find("data");
        if (found == snapshot.end() || found->is_null()) {
            error = "backup snapshot is invalid";
            return false;
        }
        const rt::Json* map = &*found;
        if (!map->is_object()) {
            error = "backup snapshot is invalid";
            return false;
        }
        // Filled separately and moved into `data` only when every entry has been read, so a value
        // that fails midway does not leave a partial map behind.
        CloudTextMap decoded;
        for (auto it = map->begin(); it != map->end(); ++it) decoded.emplace(it.key(), it.value().get<std::string>());
        data = std::move(decoded);
        return true;
    } catch (const std::exception& e) {
        data.clear();
        error = e.what();
        return false;
    }
}

std::optional<rt::DateTime> CloudSaveBackupUtility::ParseUtcTime(std::string_view text) {
    // The text is tried as it stands first. If that fails, ten characters are taken as a bare date
    // and read as midnight UTC, and anything else is retried with a "Z" for a time written without
    // a zone.
    if (std::optional<rt::DateTime> t = rt::DateTime::parse(text)) return t;
    const std::string s(text);
    if (text.size() == 10) return rt::DateTime::parse(s + "T00:00:00Z");
    return rt::DateTime::parse(s + "Z");
}

std::string CloudSaveBackupUtility::FormatUtc(rt::DateTime time) { return time.toUtc().format("O"); }

std::string CloudSaveBackupUtility::InstallId() {
    try {
        const std::string stored = rt::SecurePrefs::getString(InstallIdKey);
        // A stored id of any other shape is replaced by a new one.
        if (IsGuidText(stored)) return stored;
        const std::string id = rt::Crypto::newGuid();
        // An id that could not be stored is not returned, since the next call would make a
        // different one; "unknown" stays the same.
        if (!rt::SecurePrefs::setString(InstallIdKey, id)) return "unknown";
        return id;
    } catch (const std::exception&) {
        return "unknown";
    }
}

std::string CloudSaveBackupUtility::StripLocalPaths(std::string_view text) {
    static constexpr std::string_view kRestored = " restoredFrom=";
    static constexpr std::string_view kSeparator = " | ";
    std::string out(text);
    std::size_t at = 0;
    // Cuts from the marker to the next separator, or to the end if there is none: "ok
    // restoredFrom=/a/b | next" becomes "ok | next". The separator stays, and the search resumes
    // at the cut.
    while ((at = out.find(kRestored, at)) != std::string::npos) {
        const std::size_t end = out.find(kSeparator, at + kRestored.size());
        out.erase(at, (end == std::string::npos ? out.size() : end) - at);
    }
    std::string folder;
    try {
        folder = rt::DataFolder::path().string();
    } catch (const std::exception&) {
        folder.clear();
    }
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    // A folder of only separators is empty by now. Going on would search for a bare "/" and delete
    // every slash in the text. Otherwise only the folder part goes: with "/data/app",
    // "/data/app/save.dat" becomes "save.dat".
    if (!folder.empty()) {
        ReplaceAll(out, folder + "/", "");
        ReplaceAll(out, folder + "\\", "");
    }
    return out;
}

std::string CloudSaveBackupUtility::AppVersion() { return rt::Application::version(); }

std::string CloudSaveBackupUtility::PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    // __APPLE__ is defined for phone and desktop builds alike, so the two are told apart at run
    // time.
    return rt::Application::isIPhone() ? "IPhonePlayer" : "OSXPlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "LinuxPlayer";
#endif
}

}  // namespace game
