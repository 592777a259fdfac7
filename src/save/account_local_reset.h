// The two-phase journal for leaving an account (logout or deletion): the operation is journalled
// before anything is touched, committed once the cloud side is done, and the local wipe is
// completed at once or, after a crash, before the next scene is loaded.
//
// Files in the data folder, plain UTF-8 without a byte-order mark, flushed to the device:
//   "account-reset.pending.prepared"  the operation ("logout" or "delete"), no line end: prepared
//   "account-reset.pending"           the same operation: committed, the wipe still to be done
//
// Prepare and Commit also record the operation in the protected store ("AccountResetJournal":
// "prepared:" or "committed:" + the operation), each record a commit of its own that reaches the
// device before the journal file changes (so both refuse while an operation's save scope is
// open). At start a journal is completed only when that record is "committed:" with the same
// operation, or when there is nothing to lose (the store shows no earlier
// play and none of the item files below exists). A
// journal that does not agree with the store, or that holds anything but an operation (so it
// could never complete), is set aside as "account-reset.pending.stray.<UTC time>" and logged, and
// nothing is wiped: a stray file never costs a player their progress, and never keeps every write
// refused for good.
//
// The completed wipe deletes the item files ("InventoryData", "EquipmentData", "VRK-StorageData",
// "CloudLoadPrevious", "CloudSavePending", "VRK-StorageData1".."9") with their ".bak0"-".bak2",
// ".lkg" and ".quarantine.*" copies, then every key of the protected store and the plain
// preferences, the integrity guard's records and the cloud-load marker. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/static_resets.h"

namespace game {

class AccountLocalReset {
public:
    // A committed reset is waiting to be completed.
    static inline bool Pending = false;
    // The operation of the reset completed in this process, until consumed.
    static inline std::optional<std::string> Completion;
    // The cloud services have finished initialising: Complete signs out of the sign-in service
    // only then. The cloud start-up sets it.
    static inline bool CloudServicesInitialized = false;

    // The protected-store key that mirrors the journal (see above).
    static constexpr std::string_view StoreRecordKey = "AccountResetJournal";

    // Full path of "account-reset.pending".
    static std::filesystem::path Journal();
    // Journal() with ".prepared" appended.
    static std::filesystem::path PreparedJournal();

    // Writes the prepared journal and reads it back. Throws InvalidOperationError "Invalid
    // account operation." for anything but "logout" or "delete", IoError "Account reset
    // preparation failed." when the read-back differs; file-system errors pass through.
    static void Prepare(std::string_view operation);
    // Turns the prepared journal into the journal (preparing it first when it is missing or holds
    // another text) and sets Pending. Committing the same operation twice is harmless; another
    // operation while a journal waits throws "Another account reset is pending.".
    static void Commit(std::string_view operation);
    // Performs the local wipe of the committed journal. Throws "No confirmed account reset." and
    // "Invalid account reset journal."; a failed deletion stops it with the journal kept and
    // Pending set, and a later Complete repeats every step.
    static void Complete();
    // Start-up hook, before the first scene is built: completes a journal left by an earlier run
    // when the protected store agrees (see above), sets it aside otherwise. Never throws.
    static void ResumeCommittedReset();
    // An exit that stopped after Prepare (its cloud step failed, the player went back): removes
    // the prepared journal and a "prepared:" store record. Nothing while a committed journal
    // waits. Never throws (logs).
    static void ClearAbandoned();
    // Returns Completion and clears it.
    static std::optional<std::string> ConsumeCompletion();

    // The name a set-aside journal gets: "account-reset.pending.stray." + yyyyMMddHHmmss (UTC).
    static constexpr std::string_view StrayInfix = ".stray.";

private:
    // A committed reset waits through scene reloads until it is completed; what it completed is
    // shown after the reload it causes; the services stay initialised.
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "AccountLocalReset", rt::StaticSpan::Program, Pending, Completion, CloudServicesInitialized);
};

}  // namespace game
