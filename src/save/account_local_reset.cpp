#include "save/account_local_reset.h"

#include <array>
#include <exception>
#include <typeinfo>
#include <utility>

#include "common/invalid_operation_error.h"
#include "common/io_error.h"
#include "platform/cloud/cloud_services.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/data/data_folder.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/player_prefs.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "save/cloud_load_recovery.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPreparedPhase = "prepared:";
constexpr std::string_view kCommittedPhase = "committed:";

// The protected files a completed reset deletes, in this order.
constexpr std::array<std::string_view, 14> kWipedFiles{
    "InventoryData",    "EquipmentData",    "VRK-StorageData",  "CloudLoadPrevious", "CloudSavePending",
    "VRK-StorageData1", "VRK-StorageData2", "VRK-StorageData3", "VRK-StorageData4", "VRK-StorageData5",
    "VRK-StorageData6", "VRK-StorageData7", "VRK-StorageData8", "VRK-StorageData9"};
constexpr std::array<std::string_view, 4> kWipedCopies{".bak0", ".bak1", ".bak2", ".lkg"};

bool isOperation(std::string_view text) { return text == "logout" || text == "delete"; }

void requireOperation(std::string_view operation) {
    if (!isOperation(operation)) throw InvalidOperationError("Invalid account operation.");
}

void ensureDataFolder() { rt::Files::makeDir(rt::DataFolder::path()); }

// Mirrors the journal in the protected store, as a commit of its own that is on the device
// before the journal file it vouches for. Inside an operation's save scope the record would only
// be gathered (settle does not split an operation), so the journal could reach the device alone:
// refused there.
void recordInStore(std::string_view phase, std::string_view operation) {
    if (rt::SaveScope::isOpen() && !rt::SaveScope::onlyFrameOpen()) {
        throw InvalidOperationError("An account reset cannot be journalled inside a save operation.");
    }
    rt::SecurePrefs::setString(AccountLocalReset::StoreRecordKey, std::string(phase) + std::string(operation));
    rt::SaveWriter::settle();
}

// The operation the protected store vouches for as committed, or empty. A "prepared:" record
// proves nothing: the exit may have been abandoned after it.
std::string recordedOperation() {
    try {
        const std::string record = rt::SecurePrefs::getString(AccountLocalReset::StoreRecordKey);
        if (record.starts_with(kCommittedPhase)) return record.substr(kCommittedPhase.size());
    } catch (const std::exception&) {
    }
    return {};
}

std::string typeName(const std::exception& e) { return rt::demangledTypeName(typeid(e)); }

void deleteProtectedFileAndCopies(std::string_view name) {
    const fs::path file = SecureSaveFile::Create(name).path();
    rt::Files::remove(file);
    for (std::string_view suffix : kWipedCopies) rt::Files::remove(rt::Files::withSuffix(file, suffix));
    const std::string quarantinePrefix = file.filename().string() + ".quarantine.";
    for (const fs::path& copy : rt::Files::listByPrefix(file.parent_path(), quarantinePrefix)) rt::Files::remove(copy);
}

// Nothing a wipe could lose: the store shows no earlier play and none of the item files exists.
bool nothingToLose() {
    for (std::string_view name : kWipedFiles) {
        if (rt::Files::exists(SecureSaveFile::Create(name).path())) return false;
    }
    return !SaveDataIntegrityGuard::HasExistingUserEvidence();
}

// Renames a journal that must not run out of the way, so it is kept for a look but never acted on.
void setJournalAside(std::string_view reason) {
    const fs::path journal = AccountLocalReset::Journal();
    const std::string stamp = rt::DateTime::now().toUtc().format("yyyyMMddHHmmss");
    fs::path target = rt::Files::withSuffix(journal, std::string(AccountLocalReset::StrayInfix) + stamp);
    for (int n = 1; rt::Files::exists(target) && n < 100; ++n) {
        target = rt::Files::withSuffix(journal, std::string(AccountLocalReset::StrayInfix) + stamp + "-" +
                                                    std::to_string(n));
    }
    try {
        rt::Files::move(journal, target, false);
        rt::Log::warning("[CloudSave] Account reset journal set aside as " + target.filename().string() +
                         ", nothing wiped: " + std::string(reason));
    } catch (const std::exception& e) {
        rt::Log::error("[CloudSave] Account reset journal could not be set aside, nothing wiped: " +
                       std::string(reason) + " (" + typeName(e) + ")");
    }
}

}  // namespace

fs::path AccountLocalReset::Journal() { return rt::Files::inDataFolder("account-reset.pending"); }

fs::path AccountLocalReset::PreparedJournal() { return rt::Files::withSuffix(Journal(), ".prepared"); }

void AccountLocalReset::Prepare(std::string_view operation) {
    requireOperation(operation);
    ensureDataFolder();
    recordInStore(kPreparedPhase, operation);
    const fs::path prepared = PreparedJournal();
    rt::Files::writeInPlace(prepared, operation);
    if (rt::Files::readText(prepared) != operation) throw IoError("Account reset preparation failed.");
}

void AccountLocalReset::Commit(std::string_view operation) {
    requireOperation(operation);
    const fs::path journal = Journal();
    if (rt::Files::exists(journal)) {
        if (rt::Files::readText(journal) != operation) throw InvalidOperationError("Another account reset is pending.");
        Pending = true;
        return;
    }
    const fs::path prepared = PreparedJournal();
    if (!rt::Files::exists(prepared) || rt::Files::readText(prepared) != operation) Prepare(operation);
    recordInStore(kCommittedPhase, operation);
    rt::Files::move(prepared, journal, false);
    Pending = true;
}

void AccountLocalReset::Complete() {
    const fs::path journal = Journal();
    if (!rt::Files::exists(journal)) throw InvalidOperationError("No confirmed account reset.");
    Pending = true;
    const std::string operation = rt::Files::readText(journal);
    if (!isOperation(operation)) throw InvalidOperationError("Invalid account reset journal.");

    if (CloudServicesInitialized) rt::cloud::CloudServices::Auth().SignOut(true);

    for (std::string_view name : kWipedFiles) deleteProtectedFileAndCopies(name);

    {
        SaveDataIntegrityGuard::IntentionalResetScope scope =
            SaveDataIntegrityGuard::BeginIntentionalReset("Confirmed account exit");
        // The plain preferences share the store's storage and go with it.
        bool wiped = rt::SecurePrefs::deleteAll();
        wiped = rt::SecurePrefs::save() && wiped;
        wiped = rt::PlayerPrefs::save() && wiped;
        scope.Dispose();
        if (!wiped) throw IoError("Account reset could not delete the protected store.");
    }

    SaveDataIntegrityGuard::ClearAll("Confirmed account exit");
    CloudLoadRecovery::ClearAfterAccountReset();

    rt::Files::remove(PreparedJournal());
    rt::Files::remove(journal);
    rt::Files::flushFolder(journal.parent_path());

    Completion = operation;
    Pending = false;
}

void AccountLocalReset::ResumeCommittedReset() {
    Completion.reset();
    try {
        Pending = rt::Files::exists(Journal());
    } catch (const std::exception& e) {
        Pending = false;
        rt::Log::warning("[CloudSave] Account reset journal unreadable: " + typeName(e));
        return;
    }
    if (!Pending) return;

    std::string operation;
    try {
        operation = rt::Files::readText(Journal());
    } catch (const rt::FileError& e) {
        if (e.kind() != rt::FileErrorKind::System) {
            Pending = false;
            setJournalAside("the journal is not a readable text file");
            return;
        }
        rt::Log::error("[CloudSave] Account reset needs retry: " + typeName(e));
        return;
    } catch (const std::exception& e) {
        rt::Log::error("[CloudSave] Account reset needs retry: " + typeName(e));
        return;
    }

    if (!isOperation(operation)) {
        // It could never complete, and it would refuse every write until it did.
        Pending = false;
        setJournalAside("the journal holds no account operation");
        return;
    }
    const bool agrees = recordedOperation() == operation;
    if (!agrees && !nothingToLose()) {
        // A journal this program did not commit would wipe a player's progress unasked.
        Pending = false;
        setJournalAside("no matching account operation in the protected store");
        return;
    }
    try {
        Complete();
        rt::Log::info("[CloudSave] Account reset of an earlier run completed: " + operation);
    } catch (const std::exception& e) {
        rt::Log::error("[CloudSave] Account reset needs retry: " + typeName(e));
    }
}

void AccountLocalReset::ClearAbandoned() {
    try {
        if (rt::Files::exists(Journal())) return;  // committed: it completes, it is not abandoned
        rt::Files::remove(PreparedJournal());
        if (rt::SecurePrefs::getString(StoreRecordKey).starts_with(kPreparedPhase)) {
            rt::SecurePrefs::deleteKey(StoreRecordKey);  // inside an operation: with its commit
            rt::SaveWriter::settle();
        }
    } catch (const std::exception& e) {
        rt::Log::warning("[CloudSave] An abandoned account reset could not be cleared: " + typeName(e));
    }
}

std::optional<std::string> AccountLocalReset::ConsumeCompletion() { return std::exchange(Completion, std::nullopt); }

}  // namespace game
