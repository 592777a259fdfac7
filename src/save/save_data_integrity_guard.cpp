/*
 * Keeps one current record per scope in a process-wide state and derives from it whether a local
 * write or a cloud save may go ahead. Load reports end in ReportSuccess or RecordFailure, which
 * drop the scope's write-failure and notice history before storing the new record;
 * ReportWriteFailure instead lays a temporary record over the old one, and ReportWriteSucceeded
 * lifts it again. The blocking questions look first at a pending account reset or cloud load and
 * only then at the records. Refusals and failed writes reach the listener through notify, which
 * drops repeats. Reports also probe the protected store for signs of earlier play, and that probe
 * can itself add records.
 */
#include "save/save_data_integrity_guard.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>

#include "items/storage_manager.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/secure_prefs.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"

namespace game {

namespace {

// State shared by all the static methods. There is no lock, so calls must stay on one thread. The
// maps use std::less<> so that they can be searched with a string_view without building a string.
struct GuardState {
    // One entry per scope. A repeated report keeps its place, while a scope that was erased and
    // reported again goes to the end, which can change which record ShouldBlockCloudSave names
    // first.
    std::vector<SaveDataLoadRecord> records;  // registry order
    int intentionalResetDepth = 0;
    std::string lastHealthCheckResult;
    std::string lastBlockedSaveReason;
    std::string lastRecoveryMessage;
    // The record that a write-failure record replaced (none when the scope had no record).
    std::map<std::string, std::optional<SaveDataLoadRecord>, std::less<>> replacedByWriteFailure;
    // The last notice told per scope: kind and reason.
    std::map<std::string, std::pair<SaveDataIntegrityGuard::LocalWriteNotice::Kind, std::string>, std::less<>>
        lastNotice;
    SaveDataIntegrityGuard::LocalWriteListener listener;
};

// Built on the first call, so code that runs during static initialisation can use it whatever the
// order of the translation units.
GuardState& state() {
    static GuardState s;
    return s;
}

std::string nowUtcText() { return rt::DateTime::now().toUtc().format("O"); }

// Returns end() for an unknown scope. The iterator does not survive a store or an erase, so look
// the scope up again after any call that may report something.
std::vector<SaveDataLoadRecord>::iterator findRecord(std::string_view scope) {
    auto& records = state().records;
    return std::find_if(records.begin(), records.end(), [&](const SaveDataLoadRecord& r) { return r.Scope == scope; });
}

// Replaces the scope's record in its place, or appends it.
void store(SaveDataLoadRecord record) {
    auto it = findRecord(record.Scope);
    if (it != state().records.end()) {
        *it = std::move(record);
    } else {
        state().records.push_back(std::move(record));
    }
}

// A new load report of the scope: an earlier failed write is no longer the scope's story, and
// notices may be told again.
void forgetScopeHistory(std::string_view scope) {
    GuardState& s = state();
    if (auto it = s.replacedByWriteFailure.find(scope); it != s.replacedByWriteFailure.end()) {
        s.replacedByWriteFailure.erase(it);
    }
    if (auto it = s.lastNotice.find(scope); it != s.lastNotice.end()) s.lastNotice.erase(it);
}

// Returns true only when a listener was called. Without one nothing is remembered, so the same
// notice can still be told once a listener is set. Only the latest notice of a scope is kept:
// reasons A, A, B, A give three calls, since B replaces A.
bool notify(SaveDataIntegrityGuard::LocalWriteNotice::Kind kind, std::string_view scope, std::string_view key,
            std::string_view reason) {
    GuardState& s = state();
    if (!s.listener) return false;
    auto it = s.lastNotice.find(scope);
    if (it != s.lastNotice.end() && it->second.first == kind && it->second.second == reason) return false;
    // Remembered before the call, so a listener that causes the same notice again gets false here
    // instead of recursing. A listener that throws has still used up the notice.
    s.lastNotice.insert_or_assign(std::string(scope), std::make_pair(kind, std::string(reason)));
    SaveDataIntegrityGuard::LocalWriteNotice notice{kind, std::string(scope), std::string(key), std::string(reason)};
    // Copied first: the listener may replace itself.
    SaveDataIntegrityGuard::LocalWriteListener listener = s.listener;
    try {
        listener(notice);
    } catch (const std::exception&) {
        rt::Log::warning("[CloudSave] Local write notice listener failed");
    }
    return true;
}

// The missing or empty data of a player who has not played yet: the data never existed, so it
// is nothing the cloud copy could lose. Cloud payload and apply scopes never count as such.
bool isNewPlayerEmptyRecord(const SaveDataLoadRecord& r) {
    // The issues must equal NullOrEmptyData exactly; one more flag disqualifies the record.
    // ReportFailure relies on this: for a player with evidence it adds ReadFailed and
    // EmptyButHadPrevious, so the same empty file then blocks the cloud save.
    return r.Issues == SaveDataLoadIssue::NullOrEmptyData && !r.ExistingUserEvidence &&
           !r.Scope.starts_with("CloudJson:") && r.Scope != "CloudApply" && !r.Key.starts_with("Cloud:");
}

// While Applying is set the marker does not count, because the load has to write its own values
// with the marker already stored; otherwise it would be refused by its own marker.
bool cloudLoadIncomplete() { return CloudLoadRecovery::Pending() && !CloudLoadRecovery::Applying; }

}  // namespace

// --- Load reports ---

void SaveDataIntegrityGuard::ReportSuccess(std::string_view scope, std::string_view key, std::int32_t itemCount,
                                           std::int32_t byteSize, std::string_view message) {
    SaveDataLoadRecord r;
    r.Scope = std::string(scope);
    r.Key = std::string(key);
    r.Issues = SaveDataLoadIssue::None;
    r.Message = std::string(message);
    r.ItemCount = itemCount;
    r.ByteSize = byteSize;
    // Asked before the record is stored, since the probe may add records of its own and so move
    // the registry's elements.
    r.ExistingUserEvidence = HasExistingUserEvidence();
    r.TimestampUtc = nowUtcText();
    forgetScopeHistory(scope);
    store(std::move(r));
}

void SaveDataIntegrityGuard::ReportFailure(std::string_view scope, std::string_view key, SaveDataLoadIssue issues,
                                           std::string_view message, std::int32_t itemCount, std::int32_t byteSize) {
    // For a scope of the protected store the left side settles it, so the store is not probed
    // while one of its own failures is being reported.
    const bool evidence = IsObscuredPrefsScope(scope) || HasExistingUserEvidence();
    if (evidence && HasAny(issues, SaveDataLoadIssue::NullOrEmptyData)) {
        issues |= SaveDataLoadIssue::ReadFailed | SaveDataLoadIssue::EmptyButHadPrevious;
    }
    RecordFailure(scope, key, issues, message, itemCount, byteSize, evidence);
}

// Takes the evidence flag from the caller and never probes the store. HasExistingUserEvidence
// reaches this through ReportPrefsFailure, so a probe here would call itself again on an
// unreadable store.
void SaveDataIntegrityGuard::RecordFailure(std::string_view scope, std::string_view key, SaveDataLoadIssue issues,
                                           std::string_view message, std::int32_t itemCount, std::int32_t byteSize,
                                           bool existingUserEvidence) {
    SaveDataLoadRecord r;
    r.Scope = std::string(scope);
    r.Key = std::string(key);
    r.Issues = issues;
    r.Message = std::string(message);
    r.ItemCount = itemCount;
    r.ByteSize = byteSize;
    r.ExistingUserEvidence = existingUserEvidence;
    r.TimestampUtc = nowUtcText();
    forgetScopeHistory(scope);
    store(std::move(r));
}

void SaveDataIntegrityGuard::ReportRecovered(std::string_view scope, std::string_view key, std::int32_t itemCount,
                                             std::int32_t byteSize, std::string_view message) {
    // Stays until ConsumeLastRecoveryMessage takes it or a later recovery replaces it. The record
    // stored below carries no issues, so recovered data blocks nothing.
    state().lastRecoveryMessage = std::string(message);
    ReportSuccess(scope, key, itemCount, byteSize, "recovered: " + std::string(message));
}

void SaveDataIntegrityGuard::NoteRestoredProtectedStore() {
    try {
        if (!rt::SecurePrefs::isOpen()) return;
        rt::SecurePrefsStore& store = rt::SecurePrefs::store();
        // Must come before ReportRecovered, which leads back here through ReportSuccess and
        // HasExistingUserEvidence. That inner call ends only because the notice has been taken by
        // then.
        if (!store.takeRestoreNotice()) return;
        const rt::PrefsLoadReport& report = store.loadReport();
        ReportRecovered("ObscuredPrefs:" + store.filePath().filename().string(), store.filePath().string(), -1, 0,
                        "protected store " + report.reason + " restoredFrom=" + report.restoredFrom);
    } catch (const std::exception& e) {
        rt::Log::warning(std::string("[CloudSave] the protected store's restore could not be recorded: ") + e.what());
    }
}

std::string SaveDataIntegrityGuard::ConsumeLastRecoveryMessage() {
    // Run first, so that a restore of the protected store not yet recorded is part of the message
    // returned by this same call.
    NoteRestoredProtectedStore();
    std::string message = std::move(state().lastRecoveryMessage);
    // A moved-from string has unspecified content, so it is cleared explicitly; otherwise the next
    // call could return leftovers.
    state().lastRecoveryMessage.clear();
    return message;
}

void SaveDataIntegrityGuard::ClearScope(std::string_view scope) {
    auto it = findRecord(scope);
    if (it != state().records.end()) state().records.erase(it);
    forgetScopeHistory(scope);
}

// The listener and the reset depth are left alone: an IntentionalResetScope that is still open
// goes on counting.
void SaveDataIntegrityGuard::ClearAll(std::string_view /*reason*/) {
    GuardState& s = state();
    s.records.clear();
    s.lastHealthCheckResult.clear();
    s.lastBlockedSaveReason.clear();
    s.lastRecoveryMessage.clear();
    s.replacedByWriteFailure.clear();
    s.lastNotice.clear();
}

// --- Write reports ---

void SaveDataIntegrityGuard::ReportWriteFailure(std::string_view scope, std::string_view key,
                                                std::string_view message, std::int32_t byteSize) {
    GuardState& s = state();
    auto it = findRecord(scope);
    // Only the first failure in a row saves the earlier record. With a good record G, a failure
    // stores F1 and keeps G; a second failure stores F2 and still keeps G, so the next successful
    // write brings G back. An empty optional means that there was no record to bring back.
    if (s.replacedByWriteFailure.find(scope) == s.replacedByWriteFailure.end()) {
        std::optional<SaveDataLoadRecord> previous;
        if (it != s.records.end() && !it->WriteFailure) previous = *it;
        s.replacedByWriteFailure.insert_or_assign(std::string(scope), std::move(previous));
    }
    SaveDataLoadRecord r;
    r.Scope = std::string(scope);
    r.Key = std::string(key);
    r.Issues = SaveDataLoadIssue::ValidationFailed;
    r.Message = std::string(message);
    r.ItemCount = -1;
    r.ByteSize = byteSize;
    r.ExistingUserEvidence = HasExistingUserEvidence();
    r.TimestampUtc = nowUtcText();
    r.WriteFailure = true;
    // Stored directly and not through RecordFailure, whose forgetScopeHistory would erase the
    // record just kept for ReportWriteSucceeded. It also searches again, because the evidence
    // probe above may have made `it` invalid.
    store(std::move(r));
    rt::Log::warning("[CloudSave] Local save write failed: " + std::string(scope));
    notify(LocalWriteNotice::Kind::Failed, scope, key, message);
}

void SaveDataIntegrityGuard::ReportWriteSucceeded(std::string_view scope) {
    GuardState& s = state();
    // Done even when no write failure is on record, so that a refusal after this success is told
    // again, even for the same reason.
    if (auto n = s.lastNotice.find(scope); n != s.lastNotice.end()) s.lastNotice.erase(n);
    auto saved = s.replacedByWriteFailure.find(scope);
    if (saved == s.replacedByWriteFailure.end()) return;
    std::optional<SaveDataLoadRecord> previous = std::move(saved->second);
    s.replacedByWriteFailure.erase(saved);
    auto it = findRecord(scope);
    // Only a write-failure record is replaced or removed; a load outcome in its place is newer
    // than the kept one and stays.
    if (it == s.records.end() || !it->WriteFailure) return;
    if (previous) {
        *it = std::move(*previous);
    } else {
        s.records.erase(it);
    }
}

void SaveDataIntegrityGuard::RecordPlainMigration(std::string_view fileName, std::string_view path,
                                                  std::int32_t byteSize) {
    // The scope is separate from the one its owner reports under, so this note neither replaces
    // nor lifts that owner's load record.
    ReportSuccess("PlainMigration:" + std::string(fileName), path, -1, byteSize,
                  "older plain file migrated to a protected file");
    rt::Log::info("[CloudSave] Older plain save file migrated: " + std::string(fileName));
}

// --- Questions ---

bool SaveDataIntegrityGuard::HasExistingUserEvidence() {
    NoteRestoredProtectedStore();
    try {
        rt::SecurePrefsStore& prefs = rt::SecurePrefs::store();
        // Clearing lets a failure of these reads be told apart from an earlier one.
        prefs.clearLastReadFailure();
        // The chain stops at the first sign, so later keys may not be read at all. The limits are
        // exclusive: a PlayTime of 180 is no evidence, 181 is.
        bool evidence = prefs.getInt("PlayTime", 0) > 180 || prefs.getInt("PlayerLevel", 1) > 1 ||
                        prefs.getInt("HighLevel", 0) > 0 || prefs.getInt("HaveZirls", 0) > 0 ||
                        prefs.getInt("SaveLoadCnt", 0) > 0 || prefs.getInt("InvenPlusSlot", 0) > 0 ||
                        !prefs.getString("HaveGoldsStr", "").empty();
        for (int page = 1; !evidence && page < StorageManager::maxStorageNum; ++page) {
            evidence = prefs.getInt("StorageNum" + std::to_string(page), 0) ==
                       StorageManager::GetStorageUnlockMarker(page);
        }
        // Checked even when a sign was found, because the failure must be recorded as well.
        // Unreadable counts as played: taking such a player for a new one would let missing data
        // pass as harmless in isNewPlayerEmptyRecord.
        if (const auto& failure = prefs.lastReadFailure()) {
            ReportPrefsFailure("ExistingUserEvidence", failure->reason);
            return true;
        }
        return evidence;
    } catch (const std::exception& e) {
        ReportPrefsFailure("ExistingUserEvidence", e.what());
        return true;
    }
}

bool SaveDataIntegrityGuard::HasDamagedLocalData() {
    return std::any_of(state().records.begin(), state().records.end(), [](const SaveDataLoadRecord& r) {
        return !r.Scope.starts_with("CloudJson:") && r.BlocksLocalWrite();
    });
}

// An account reset or a cloud load that has not finished blocks every write.
bool SaveDataIntegrityGuard::TransitionPending(std::string& reason) {
    if (AccountLocalReset::Pending) {
        reason = "Account reset incomplete";
        return true;
    }
    if (cloudLoadIncomplete()) {
        reason = "Cloud load incomplete";
        return true;
    }
    return false;
}

bool SaveDataIntegrityGuard::ShouldBlockLocalWrite(std::string_view scope, std::string& reason) {
    reason.clear();
    if (TransitionPending(reason)) return true;
    // An open intentional reset skips only the record check; the transitions above have already
    // been ruled on. A scope that has never been reported has no record and is not refused.
    if (state().intentionalResetDepth == 0) {
        const SaveDataLoadRecord* r = FindRecord(scope);
        if (r && r->BlocksLocalWrite()) {
            reason = r->ToString();
            return true;
        }
    }
    return false;
}

bool SaveDataIntegrityGuard::ShouldBlockCloudSave(std::string& reason) {
    reason.clear();
    if (TransitionPending(reason)) return true;
    // The intentional reset depth is not consulted here, so an open reset does not let damaged
    // data into the cloud.
    for (const SaveDataLoadRecord& r : state().records) {
        if (!r.BlocksCloudSave() || isNewPlayerEmptyRecord(r)) continue;
        reason = r.ToString();
        // Kept only for a refusal caused by a record; the transition return above leaves the
        // earlier text in place.
        state().lastBlockedSaveReason = reason;
        return true;
    }
    return false;
}

// --- Cloud save texts ---

void SaveDataIntegrityGuard::SetLastHealthCheckResult(std::string_view result) {
    state().lastHealthCheckResult = std::string(result);
}
void SaveDataIntegrityGuard::MarkCloudSaveBlocked(std::string_view reason) {
    state().lastBlockedSaveReason = std::string(reason);
}
const std::string& SaveDataIntegrityGuard::LastHealthCheckResult() { return state().lastHealthCheckResult; }
const std::string& SaveDataIntegrityGuard::LastBlockedSaveReason() { return state().lastBlockedSaveReason; }
const std::string& SaveDataIntegrityGuard::LastRecoveryMessage() { return state().lastRecoveryMessage; }

std::string SaveDataIntegrityGuard::BuildSummary() {
    const auto& records = state().records;
    // Records without issues are listed too, so this text appears only while the registry is
    // empty, not whenever all loads went well.
    if (records.empty()) return "No local load issues";
    std::string out;
    for (const SaveDataLoadRecord& r : records) {
        if (!out.empty()) out += " | ";
        out += r.ToString();
    }
    return out;
}

// --- Registry ---

const std::vector<SaveDataLoadRecord>& SaveDataIntegrityGuard::Records() { return state().records; }

const SaveDataLoadRecord* SaveDataIntegrityGuard::FindRecord(std::string_view scope) {
    auto it = findRecord(scope);
    return it == state().records.end() ? nullptr : &*it;
}

// --- Intentional reset ---

SaveDataIntegrityGuard::IntentionalResetScope::IntentionalResetScope(IntentionalResetScope&& other) noexcept
    : reason_(std::move(other.reason_)), disposed_(other.disposed_) {
    // The moved-from scope must not lower the depth as well. With a depth of 1, its destruction
    // leaves 1, and only the new holder brings it to 0.
    other.disposed_ = true;
}

void SaveDataIntegrityGuard::IntentionalResetScope::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    int& depth = state().intentionalResetDepth;
    // The floor matters when ResetForTests has set the depth to 0 while a scope was open: its
    // later Dispose stays at 0 instead of reaching -1, which would fail the == 0 test in
    // ShouldBlockLocalWrite and switch the record check off.
    depth = std::max(0, depth - 1);
}

SaveDataIntegrityGuard::IntentionalResetScope SaveDataIntegrityGuard::BeginIntentionalReset(std::string_view reason) {
    ++state().intentionalResetDepth;
    return IntentionalResetScope(std::string(reason));
}

int SaveDataIntegrityGuard::IntentionalResetDepth() { return state().intentionalResetDepth; }

// --- The protected key-value store ---

void SaveDataIntegrityGuard::ReportPrefsFailure(std::string_view key, std::string_view errorMessage) {
    RecordFailure("ObscuredPrefs:" + std::string(key), key,
                  SaveDataLoadIssue::ReadFailed | SaveDataLoadIssue::ObscuredPrefsReadFailed,
                  errorMessage.empty() ? std::string_view("ObscuredPrefs read failed") : errorMessage, -1, 0, true);
}

bool SaveDataIntegrityGuard::IsObscuredPrefsScope(std::string_view scope) {
    return !scope.empty() && scope.starts_with("ObscuredPrefs");
}

// --- Telling the player ---

void SaveDataIntegrityGuard::SetLocalWriteListener(LocalWriteListener listener) {
    state().listener = std::move(listener);
}

bool SaveDataIntegrityGuard::NotifyLocalWriteBlocked(std::string_view scope, std::string_view key,
                                                     std::string_view reason) {
    return notify(LocalWriteNotice::Kind::Blocked, scope, key, reason);
}

void SaveDataIntegrityGuard::ResetForTests() {
    ClearAll("tests");
    state().intentionalResetDepth = 0;
    state().listener = nullptr;
}

}  // namespace game
