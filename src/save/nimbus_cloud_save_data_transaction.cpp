// The transactional cloud write, the receipt of a write in flight and its recovery, the refused
// save's backup and the owner checks of a cloud write.
//
// Every coroutine here holds an rt::Ref to the component and checks it, then the account, after
// each awaited call: the player may sign out, switch accounts or leave the scene while a call is
// under way, and from then on nothing more is written for the old account.
#include <charconv>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <typeinfo>
#include <utility>

#include "common/format_error.h"
#include "common/invalid_operation_error.h"
#include "common/io_error.h"
#include "platform/cloud/cloud_items.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/account_exit_safety.h"
#include "save/cloud_records.h"
#include "save/cloud_save_backup_utility.h"
#include "save/cloud_save_protection.h"
#include "save/cloud_save_signature.h"
#include "save/cloud_snapshot_recovery.h"
#include "save/cloud_snapshot_safety.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/nimbus_cloud_save_support.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"

namespace game {

namespace {

using rt::cloud::CloudServices;
using rt::cloud::LockedValue;
using Transaction = CloudWriteTransaction;

// The payload keys the cloud store keeps as numbers.
const std::set<std::string> kIntegerKeys = {"PlayTime", "SaveRevision", "VersionNum"};

// The 32-bit integer of a whole text (an optional sign, then digits), else FormatError.
int ParseInteger(const std::string& key, const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end) throw FormatError("Cloud value is not an integer: " + key);
    return value;
}

// The integer values of a payload, parsed; FormatError for one that is no integer.
std::map<std::string, int> IntegerValues(const CloudTextMap& payload) {
    std::map<std::string, int> integers;
    for (const auto& [key, value] : payload) {
        if (kIntegerKeys.contains(key)) integers[key] = ParseInteger(key, value);
    }
    return integers;
}

// The lock of `key` in the last load; none for a key it lacked (or an empty lock).
std::optional<std::string> LockOf(const CloudTextMap& locks, const std::string& key) {
    const auto it = locks.find(key);
    if (it == locks.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

// One batch's save call; every key of the batch must come back with a new lock.
rt::Task<> SendBatch(std::map<std::string, LockedValue> items) {
    const std::map<std::string, std::string> answer = co_await CloudServices::Data().SaveLocked(items);
    for (const auto& entry : items) {
        if (!answer.contains(entry.first)) throw InvalidOperationError("Incomplete cloud batch acknowledgement.");
    }
}

rt::Json TextObject(const CloudTextMap& map) {
    rt::Json object = rt::Json::object();
    for (const auto& [key, value] : map) object[key] = value;
    return object;
}

// A JSON object of texts into a map; false for anything else.
bool ReadTextObject(const rt::Json* object, CloudTextMap& out) {
    if (!object || !object->is_object()) return false;
    for (auto it = object->begin(); it != object->end(); ++it) {
        if (!it.value().is_string()) return false;
        out[it.key()] = it.value().get<std::string>();
    }
    return true;
}

// The marker of a read-back; one that is not even JSON is as malformed as one with bad fields.
std::optional<Transaction::Record> ReadMarker(const CloudTextMap& cloud) {
    try {
        return Transaction::Read(cloud);
    } catch (const rt::JsonError&) {
        throw InvalidOperationError("Malformed cloud transaction marker.");
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The write step of a save

rt::Task<> NimbusCloudSaveData::ForceSaveMultiData() {
    rt::Ref<NimbusCloudSaveData> self(this);
    cloudSavePhase = "write_cloud";
    RequireLinkedCloudWriteOwner(true);
    std::string reason;
    if (SaveDataIntegrityGuard::ShouldBlockCloudSave(reason)) throw InvalidOperationError("Cloud save blocked: " + reason);

    rt::Json& payload = multiElement();
    CloudSaveSignature::Attach(payload);
    const CloudTextMap expected = AccountExitSafety::SnapshotValues(payload);
    CloudWriteTransaction::Record transaction = CloudWriteTransaction::Create(cloudOperationOwner, expected);
    // The revision this save writes is remembered once it is verified; a payload without one, or
    // with an integer value that is none, is refused before the receipt or anything else is written.
    const std::map<std::string, int> integers = IntegerValues(expected);
    const auto revision = integers.find("SaveRevision");
    if (revision == integers.end()) throw InvalidOperationError("Missing cloud header: SaveRevision");
    PreservePendingCloudWrite(expected, transaction);
    co_await WriteCloudTransaction(expected, std::move(transaction), false);
    if (!self.get()) NoLongerActive();

    rt::SecurePrefs::setBool(TransactionSeenKey, true);
    rt::SecurePrefs::setBool(SignatureSeenKey, true);
    RememberCloudRevision(revision->second);
    rt::SecurePrefs::deleteKey(GuestProgressOwnerKey);
    rt::SecurePrefs::save();
    ClearPendingCloudWrite();
    DropMultiElement();
}

// ---------------------------------------------------------------------------------------------
// The transaction

rt::Task<> NimbusCloudSaveData::WriteCloudTransaction(CloudTextMap expected, CloudWriteTransaction::Record transaction,
                                                      bool resume) {
    rt::Ref<NimbusCloudSaveData> self(this);
    // Runs before every call and after every answer.
    const auto requireOwner = [&self] {
        if (!self.get()) NoLongerActive();
        self->RequireLinkedCloudWriteOwner(false);
    };

    // 1-2. The account, then a lock for every key the loaded copy holds; nothing is written yet.
    requireOwner();
    std::vector<std::string> keys;
    keys.reserve(expected.size() + 1);
    for (const auto& entry : expected) keys.push_back(entry.first);
    keys.emplace_back(Transaction::Key);
    CloudSnapshotSafety::RequireWriteLocks(keys, cloudProtectionAllSnapshot, cloudProtectionWriteLocks);

    // The integer values are read before the marker goes up: a value that is no integer would
    // otherwise fail in its batch on every retry and leave the copy half written each time.
    const std::map<std::string, int> integers = IntegerValues(expected);

    // 3-4. The marker, uncommitted (on a resume it already stands, under its loaded lock).
    std::optional<std::string> markerLock = LockOf(cloudProtectionWriteLocks, Transaction::Key);
    if (!resume) {
        const std::map<std::string, LockedValue> marker = {
            {Transaction::Key, LockedValue{rt::Json(Transaction::ToJson(transaction)), markerLock}}};
        const std::map<std::string, std::string> answer = co_await CloudServices::Data().SaveLocked(marker);
        requireOwner();
        const auto lock = answer.find(Transaction::Key);
        if (lock == answer.end() || lock->second.empty()) throw InvalidOperationError("Cloud transaction was not acknowledged.");
        markerLock = lock->second;
    }

    // 5. The payload in batches of 20, in its own order.
    const auto writeBatch = [&self, &integers](const CloudTextMap& batch) -> rt::Task<> {
        // Called right after the owner check, so the component is there.
        std::map<std::string, LockedValue> items;
        for (const auto& [key, value] : batch) {
            const auto number = integers.find(key);
            rt::Json typed = number != integers.end() ? rt::Json(number->second) : rt::Json(value);
            items.emplace(key, LockedValue{std::move(typed), LockOf(self->cloudProtectionWriteLocks, key)});
        }
        return SendBatch(std::move(items));
    };
    co_await CloudWriteTransaction::WriteBatchesAsync(expected, writeBatch, requireOwner);

    // 6. The read-back: this transaction's marker, still open, over every value sent.
    {
        std::optional<rt::cloud::CloudItems> items = co_await CloudServices::Data().LoadAll();
        const CloudTextMap cloud = CloudValues(items);
        requireOwner();
        const std::optional<Transaction::Record> marker = ReadMarker(cloud);
        if (!marker || marker->Id != transaction.Id || marker->Committed || !AccountExitSafety::Matches(expected, cloud))
            throw InvalidOperationError("Cloud transaction readback mismatch.");
    }

    // 7. The commit, under the marker's lock.
    transaction.Committed = true;
    {
        const std::map<std::string, LockedValue> marker = {
            {Transaction::Key, LockedValue{rt::Json(Transaction::ToJson(transaction)), markerLock}}};
        const std::map<std::string, std::string> answer = co_await CloudServices::Data().SaveLocked(marker);
        requireOwner();
        if (!answer.contains(Transaction::Key)) throw InvalidOperationError("Cloud commit was not acknowledged.");
    }

    // 8. The verification: a committed marker of this owner whose hash holds, over every value sent.
    std::optional<rt::cloud::CloudItems> items = co_await CloudServices::Data().LoadAll();
    const CloudTextMap cloud = CloudValues(items);
    requireOwner();
    (void)ReadMarker(cloud);  // a marker that is no JSON reads as malformed here too
    Transaction::RequireCommitted(cloud, cloudOperationOwner, true);
    if (!AccountExitSafety::Matches(expected, cloud)) throw InvalidOperationError("Cloud commit readback mismatch.");
}

// ---------------------------------------------------------------------------------------------
// The refused save's backup

rt::Task<> NimbusCloudSaveData::SaveRejectedBackupForProtection(CloudTextMap allCloudData, int nextRevision,
                                                                std::string reason, std::string healthSummary) {
    rt::Ref<NimbusCloudSaveData> self(this);
    RequireLinkedCloudWriteOwner(true);
    try {
        const CloudTextMap outgoing = ConvertMultiElementToStringDictionary();
        std::map<std::string, rt::Json> items = {
            {CloudSaveBackupUtility::BackupRejected0,
             rt::Json(CloudSaveBackupUtility::BuildBackupPayload(outgoing, "Rejected", "LocalAttemptBlocked", nextRevision,
                                                                 reason))},
        };
        // After a failed read the stored meta record is unknown: one built from nothing would
        // reset its backup dates, so the next save would rotate the daily copies again and
        // replace the long-term one early. It stays as it is.
        if (!cloudProtectionSnapshotLoadFailed) {
            const std::optional<std::string> metaJson =
                CloudSaveProtection::GetString(allCloudData, CloudSaveBackupUtility::BackupMeta);
            const CloudSaveBackupMeta meta = CloudSaveBackupUtility::ParseBackupMeta(metaJson.value_or(std::string()));
            items[std::string(CloudSaveBackupUtility::BackupMeta)] =
                rt::Json(CloudSaveBackupUtility::BuildBackupMetaJson(meta, nextRevision, healthSummary, reason));
        }
        RequireCloudOperationOwner();
        co_await CloudServices::Data().SavePlain(items);
        if (!self.get()) NoLongerActive();
        RequireCloudOperationOwner();
    } catch (const std::exception& e) {
        // The refusal stands either way; the player's local progress is untouched, but the
        // cloud copy of the refused save may be missing, so it is at least in the log.
        rt::Log::warning("[CloudSave] Rejected save backup was not stored: " + TypeName(e));
    }
}

rt::Task<> NimbusCloudSaveData::ForceSaveSingleData(std::string key, std::string value) {
    rt::Ref<NimbusCloudSaveData> self(this);
    const bool inOperation = dataSavingOrLoading;
    if (inOperation) RequireCloudOperationOwner();
    const std::map<std::string, rt::Json> items = {{key, CloudRecords::TypedValue(value)}};
    try {
        co_await CloudServices::Data().SavePlain(items);
    } catch (const rt::cloud::CloudSaveError& e) {
        rt::Log::warning("[CloudSave] Single value not stored: " + TypeName(e));
    }
    if (!self.get()) NoLongerActive();
    if (inOperation) RequireCloudOperationOwner();
}

// ---------------------------------------------------------------------------------------------
// The receipt

std::string NimbusCloudSaveData::PendingCloudWriteJson(const PendingCloudWrite& receipt) {
    rt::Json j = rt::Json::object();
    j["Owner"] = receipt.Owner;
    j["Snapshot"] = TextObject(receipt.Snapshot);
    j["Baseline"] = TextObject(receipt.Baseline);
    j["Transaction"] = rt::json::parseStrictObject(Transaction::ToJson(receipt.Transaction));
    return rt::json::toCompact(j);
}

void NimbusCloudSaveData::PreservePendingCloudWrite(const CloudTextMap& expected,
                                                    const CloudWriteTransaction::Record& transaction) {
    RequireCloudOperationOwner();
    const std::string text = PendingCloudWriteJson({cloudOperationOwner, expected, cloudProtectionAllSnapshot, transaction});
    bool kept = false;
    try {
        const rt::ProtectedFile file = SecureSaveFile::Create(PendingCloudWriteFile);
        if (file.writeAllText(text).success) {
            const rt::ProtectedReadResult read = file.readAllBytes();
            kept = read.success && std::string(read.bytes.begin(), read.bytes.end()) == text;
        }
    } catch (const std::exception&) {
        kept = false;
    }
    if (!kept) throw IoError("Could not preserve pending cloud save receipt.");
}

void NimbusCloudSaveData::ClearPendingCloudWrite() {
    const rt::ProtectedFile file = SecureSaveFile::Create(PendingCloudWriteFile);
    if (file.exists()) file.remove();
}

std::optional<NimbusCloudSaveData::PendingCloudWrite> NimbusCloudSaveData::ReadPendingCloudWrite() {
    const rt::ProtectedFile file = SecureSaveFile::Create(PendingCloudWriteFile);
    if (!file.exists()) return std::nullopt;
    const rt::ProtectedReadResult read = file.readAllBytes();
    if (!read.success || read.bytes.empty()) return std::nullopt;
    try {
        const rt::Json j = rt::json::parseStrictObject(std::string(read.bytes.begin(), read.bytes.end()));
        PendingCloudWrite receipt;
        const rt::Json* owner = rt::json::findCaseInsensitive(j, "Owner");
        if (!owner || !owner->is_string()) return std::nullopt;
        receipt.Owner = owner->get<std::string>();
        if (!ReadTextObject(rt::json::findCaseInsensitive(j, "Snapshot"), receipt.Snapshot)) return std::nullopt;
        if (!ReadTextObject(rt::json::findCaseInsensitive(j, "Baseline"), receipt.Baseline)) return std::nullopt;
        const rt::Json* record = rt::json::findCaseInsensitive(j, "Transaction");
        if (!record || !record->is_object()) return std::nullopt;
        const CloudTextMap holder = {{Transaction::Key, rt::json::toCompact(*record)}};
        std::optional<Transaction::Record> transaction = Transaction::Read(holder);
        if (!transaction) return std::nullopt;
        receipt.Transaction = std::move(*transaction);
        return receipt;
    } catch (const std::exception&) {
        return std::nullopt;  // not a receipt this program wrote
    }
}

// ---------------------------------------------------------------------------------------------
// Recovery of an interrupted write

rt::Task<bool> NimbusCloudSaveData::ReconcilePendingCloudWrite(CloudTextMap server) {
    rt::Ref<NimbusCloudSaveData> self(this);
    RequireCloudOperationOwner();
    std::optional<PendingCloudWrite> receipt = ReadPendingCloudWrite();
    if (!receipt || receipt->Owner != cloudOperationOwner || receipt->Snapshot.empty()) co_return false;

    const std::optional<Transaction::Record> marker = Transaction::Read(server);
    if (marker && !marker->Committed) {
        // This device's write stopped half-way: it is finished when the open marker is still its
        // own and every cloud value is either the new one or still the one it replaces.
        Transaction::RequireResumable(receipt->Transaction, receipt->Snapshot, receipt->Baseline, server,
                                      cloudOperationOwner);
        CloudSnapshotSafety::Validate(receipt->Snapshot, CloudSnapshotSafety::SupportedVersion, 0, true,
                                      CloudSnapshotSafety::StorageCount);
        RequireCloudSnapshotSignature(receipt->Snapshot);
        co_await WriteCloudTransaction(receipt->Snapshot, receipt->Transaction, true);
        if (!self.get()) NoLongerActive();
        std::optional<rt::cloud::CloudItems> items = co_await CloudServices::Data().LoadAll();
        if (!self.get()) NoLongerActive();
        server = CloudValues(items);
        RequireCloudOperationOwner();
    }

    Transaction::RequireCommitted(server, cloudOperationOwner, rt::SecurePrefs::getBool(TransactionSeenKey, false));
    if (!CloudSnapshotSafety::CanConfirmPendingWrite(receipt->Owner, cloudOperationOwner, receipt->Snapshot, server))
        co_return false;
    RememberCloudRevision(CloudSnapshotSafety::ReadInt(server, "SaveRevision", true));
    rt::SecurePrefs::setBool(SignatureSeenKey, true);
    if ((server.find(Transaction::Key) != server.end())) rt::SecurePrefs::setBool(TransactionSeenKey, true);
    rt::SecurePrefs::save();
    ClearPendingCloudWrite();
    co_return true;
}

rt::Task<bool> NimbusCloudSaveData::CompleteIntactCloudWrite(CloudTextMap snapshot) {
    rt::Ref<NimbusCloudSaveData> self(this);
    std::optional<Transaction::Record> record = Transaction::Read(snapshot);
    if (!record || record->Committed) co_return false;
    try {
        CloudSnapshotRecovery::RequireVerified(snapshot, cloudOperationOwner, GetCloudPayloadKeyUniverse(),
                                               CloudSnapshotSafety::SupportedVersion, CloudSnapshotSafety::StorageCount,
                                               true);
    } catch (const InvalidOperationError&) {
        co_return false;
    } catch (const rt::JsonError&) {
        co_return false;
    }

    RequireLinkedCloudWriteOwner(false);
    CloudSnapshotSafety::RequireWriteLocks({Transaction::Key}, snapshot, cloudProtectionWriteLocks);
    record->Committed = true;
    const std::map<std::string, LockedValue> marker = {
        {Transaction::Key,
         LockedValue{rt::Json(Transaction::ToJson(*record)), LockOf(cloudProtectionWriteLocks, Transaction::Key)}}};
    const std::map<std::string, std::string> answer = co_await CloudServices::Data().SaveLocked(marker);
    if (!self.get()) NoLongerActive();
    RequireCloudOperationOwner();
    if (!answer.contains(Transaction::Key)) throw InvalidOperationError("Cloud commit was not acknowledged.");

    std::optional<rt::cloud::CloudItems> items = co_await CloudServices::Data().LoadAll();
    if (!self.get()) NoLongerActive();
    const CloudTextMap values = CloudValues(items);
    RequireCloudOperationOwner();
    CloudTextMap payload = CloudSaveBackupUtility::ExtractMainData(snapshot);
    payload.erase(Transaction::Key);
    bool intact = AccountExitSafety::Matches(payload, values);
    try {
        Transaction::RequireCommitted(values, cloudOperationOwner, true);
    } catch (const InvalidOperationError&) {
        intact = false;
    } catch (const rt::JsonError&) {
        intact = false;
    }
    if (!intact) throw InvalidOperationError("Cloud changed during commit recovery.");
    co_return true;
}

// ---------------------------------------------------------------------------------------------
// Bookkeeping and owner checks

void NimbusCloudSaveData::RememberCloudRevision(int revision) {
    const std::string player = CloudServices::Auth().PlayerId();
    // Without a signed-in player there is nobody to remember the revision for; an empty owner
    // would hand the device's progress to whoever signs in next.
    if (player.empty()) {
        rt::Log::warning("[CloudSave] Cloud revision not remembered: no signed-in player");
        return;
    }
    rt::SecurePrefs::setInt(RevisionKey, revision);
    rt::SecurePrefs::setString(OwnerKey, player);
}

void NimbusCloudSaveData::RequireCloudOperationOwner() const {
    if (cloudOperationOwner.empty()) NoLongerActive();
    RequireSameAccount(cloudOperationOwner);
}

void NimbusCloudSaveData::RequireLinkedCloudWriteOwner(bool localProgress) const {
    RequireCloudOperationOwner();
    const bool linked = getPlayerInfoOk && (nimbusLinkedOn || appleLinkedOn || playGamesLinkedOn) && cloudPlayerInfo &&
                        cloudPlayerInfo->id == cloudOperationOwner;
    if (!linked) throw InvalidOperationError("A linked account is required for cloud saving.");
    if (localProgress && IsGuestProgressForAnotherAccount())
        throw InvalidOperationError("Load the signed-in account before uploading this guest's progress.");
}

CloudTextMap NimbusCloudSaveData::CloudValues(const std::optional<rt::cloud::CloudItems>& items) {
    if (!items) throw InvalidOperationError("Cloud retrieval failed.");
    CloudTextMap values;
    for (const auto& [key, item] : *items) values[key] = CloudItemToString(&item);
    return values;
}

std::vector<std::string> NimbusCloudSaveData::GetCloudPayloadKeyUniverse() {
    std::vector<std::string> keys = {"CharSkillDatas", "EnvironmentDatas",  "InAppPurchaseDatas", "CostumeDatas",
                                     "PetDatas",       "AccumDropPerItems", "ArtifactInfoDatas",  "PlayerInfoDatas",
                                     "QuestDatas",     "OldCloudID",        "PlayerInfoNewDatas", "StorageNumDatas",
                                     "InventoryItems", "EquipmentItems",    "StorageItems"};
    for (int page = 1; page <= 9; ++page) keys.push_back("StorageItems" + std::to_string(page));
    return keys;
}

void NimbusCloudSaveData::RequireCloudSnapshotSignature(const CloudTextMap& snapshot) {
    const auto signature = snapshot.find(CloudSaveSignature::Key);
    if (signature == snapshot.end()) {
        if (rt::SecurePrefs::getBool(SignatureSeenKey, false))
            throw InvalidOperationError("Previously signed cloud snapshot lost its signature.");
        return;
    }
    std::vector<std::string> present;
    for (std::string& key : GetCloudPayloadKeyUniverse()) {
        if (snapshot.find(key) != snapshot.end()) present.push_back(std::move(key));
    }
    const CloudSaveSignature::ValueGetter values = [&snapshot](const std::string& key) -> std::optional<std::string> {
        const auto it = snapshot.find(key);
        if (it == snapshot.end()) return std::nullopt;
        return it->second;
    };
    std::string reason;
    if (!CloudSaveSignature::Verify(signature->second, &present, values, reason))
        throw InvalidOperationError("Cloud signature verification failed: " + reason);
}

}  // namespace game
