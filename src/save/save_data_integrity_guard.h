// The registry of the latest load outcome of every save scope ("Inventory", "Equipment",
// "Storage0".."Storage9", "CloudJson:<key>", "CloudApply", "ObscuredPrefs:<key>"), and the
// answers that keep damaged data from spreading: may this scope write its local file now, may
// the game send a cloud save now, is any local data damaged, has this player played before.
//
// Owners report every load (success, failure with issue flags, or restored from a backup) and
// ask ShouldBlockLocalWrite before every ordinary write. A successful reload of a scope lifts
// its block. The registry lives for the process; nothing of it is saved.
//
// A write that the guard refuses, and a write that fails, is announced to the local-write
// listener (SetLocalWriteListener) once per scope and reason, so the game can tell the player.
//
// Everything runs on the main thread. The guard never throws towards its callers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/static_resets.h"
#include "save/save_data_load_issue.h"
#include "save/save_data_load_record.h"

namespace game {

class SaveDataIntegrityGuard {
public:
    // --- Load reports ---
    // A record without issues, with the evidence flag of HasExistingUserEvidence and the time.
    static void ReportSuccess(std::string_view scope, std::string_view key, std::int32_t itemCount,
                              std::int32_t byteSize, std::string_view message);
    // A failure record. NullOrEmptyData for a player with existing-user evidence also gets
    // ReadFailed and EmptyButHadPrevious. Scopes of the protected store always count as evidence.
    static void ReportFailure(std::string_view scope, std::string_view key, SaveDataLoadIssue issues,
                              std::string_view message, std::int32_t itemCount, std::int32_t byteSize);
    // A failure record with exactly these values.
    static void RecordFailure(std::string_view scope, std::string_view key, SaveDataLoadIssue issues,
                              std::string_view message, std::int32_t itemCount, std::int32_t byteSize,
                              bool existingUserEvidence);
    // Keeps `message` as the last recovery message, then ReportSuccess with "recovered: " + message.
    static void ReportRecovered(std::string_view scope, std::string_view key, std::int32_t itemCount,
                                std::int32_t byteSize, std::string_view message);
    // Returns the last recovery message and clears it.
    static std::string ConsumeLastRecoveryMessage();
    // A protected store that its load restored from a copy is recorded once as a restored load
    // (scope "ObscuredPrefs:secure_prefs.json"), so that the player is told as for the item
    // files. Called by ConsumeLastRecoveryMessage and HasExistingUserEvidence.
    static void NoteRestoredProtectedStore();
    static void ClearScope(std::string_view scope);
    // Empties the registry and clears the three texts (`reason` is for the caller's log only).
    static void ClearAll(std::string_view reason);

    // --- Write reports ---
    // A failed write of a scope's file: a ValidationFailed record marked as a write failure (the
    // atomic write left the last good file in place, so the next local write is not refused;
    // cloud saves are until a write of the scope succeeds). Told to the listener.
    static void ReportWriteFailure(std::string_view scope, std::string_view key, std::string_view message,
                                   std::int32_t byteSize);
    // A write of the scope succeeded: a write-failure record gives way to the record it replaced.
    static void ReportWriteSucceeded(std::string_view scope);
    // An older unprotected file was read once and rewritten as a protected file: recorded under
    // the scope "PlainMigration:" + fileName (no issues).
    static void RecordPlainMigration(std::string_view fileName, std::string_view path, std::int32_t byteSize);

    // --- Questions ---
    // The protected store shows earlier play (PlayTime > 180, PlayerLevel > 1, HighLevel > 0,
    // HaveZirls > 0, SaveLoadCnt > 0, InvenPlusSlot > 0, HaveGoldsStr not empty, or an unlocked
    // storage box 1..9). A store that cannot be read counts as evidence and is recorded. The
    // store's last read failure is cleared first, so that only these reads are judged.
    static bool HasExistingUserEvidence();
    // A record outside the "CloudJson:" scopes meets the blocking set.
    static bool HasDamagedLocalData();
    // First match: a pending account reset ("Account reset incomplete"); the cloud-load marker
    // outside an apply ("Cloud load incomplete"); no intentional reset open and the scope's record
    // blocks local writes (the record's text). Otherwise false with an empty reason.
    static bool ShouldBlockLocalWrite(std::string_view scope, std::string& reason);
    // First match: pending reset; cloud-load marker outside an apply; some record with any issue
    // (the first in registry order, also kept as LastBlockedSaveReason). A new player's missing
    // local data (NullOrEmptyData alone, no existing-user evidence) does not count.
    static bool ShouldBlockCloudSave(std::string& reason);

    // --- Cloud save texts ---
    static void SetLastHealthCheckResult(std::string_view result);
    static void MarkCloudSaveBlocked(std::string_view reason);
    static const std::string& LastHealthCheckResult();
    static const std::string& LastBlockedSaveReason();
    static const std::string& LastRecoveryMessage();
    // Every record's text in registry order joined by " | "; "No local load issues" when empty.
    static std::string BuildSummary();

    // --- Registry ---
    // The records in the order their scopes were first recorded.
    static const std::vector<SaveDataLoadRecord>& Records();
    // The record of `scope`, or nullptr; valid until the next report or clear.
    static const SaveDataLoadRecord* FindRecord(std::string_view scope);

    // --- Intentional reset ---
    // While one is open, load records do not block local writes (the pending-reset and cloud-load
    // rules still do). Closing (Dispose or destruction) lowers the depth once.
    class IntentionalResetScope {
    public:
        explicit IntentionalResetScope(std::string reason) : reason_(std::move(reason)) {}
        IntentionalResetScope(IntentionalResetScope&& other) noexcept;
        IntentionalResetScope& operator=(IntentionalResetScope&&) = delete;
        IntentionalResetScope(const IntentionalResetScope&) = delete;
        IntentionalResetScope& operator=(const IntentionalResetScope&) = delete;
        ~IntentionalResetScope() { Dispose(); }

        void Dispose();
        const std::string& reason() const { return reason_; }

    private:
        std::string reason_;
        bool disposed_ = false;
    };
    static IntentionalResetScope BeginIntentionalReset(std::string_view reason);
    static int IntentionalResetDepth();

    // --- The protected key-value store ---
    // Scope "ObscuredPrefs:" + key with ReadFailed | ObscuredPrefsReadFailed, the message (or
    // "ObscuredPrefs read failed" when empty), count -1, bytes 0, evidence true.
    static void ReportPrefsFailure(std::string_view key, std::string_view errorMessage = {});
    static bool IsObscuredPrefsScope(std::string_view scope);

    // --- Telling the player ---
    struct LocalWriteNotice {
        enum class Kind { Blocked, Failed };
        Kind kind = Kind::Blocked;
        std::string scope;
        std::string key;
        std::string reason;
    };
    using LocalWriteListener = std::function<void(const LocalWriteNotice&)>;
    // The receiver of write notices (the toast layer); an empty function removes it.
    static void SetLocalWriteListener(LocalWriteListener listener);
    // Announces a refused ordinary write. The same scope and reason are announced once until the
    // scope's record changes; returns whether the listener was told.
    static bool NotifyLocalWriteBlocked(std::string_view scope, std::string_view key, std::string_view reason);

    // Empties everything, the listener and the reset depth included: the state of a new program
    // (before each test, and in tests that act out a restart).
    static void ResetForTests();

private:
    static bool TransitionPending(std::string& reason);

    // What the loads reported, and so every refusal, lasts for the program: a scene reload must
    // not lift a block.
    static inline const bool staticResets_ =
        rt::StaticResets::add("SaveDataIntegrityGuard", rt::StaticSpan::Program, &ResetForTests);
};

}  // namespace game
