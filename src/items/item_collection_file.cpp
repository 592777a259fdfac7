/*
 * Loads, restores, parses and saves one protected item file. A load takes its bytes from a write
 * still on its way, else from the disk, else from a backup copy, and each source must pass
 * Content::Parse before its entries count. The file and restore paths share that one interface, so
 * a single list and several lists follow the same steps, and Load and TryApplyRestored are thin
 * wrappers that supply an ItemListContent. The outcome goes to the save guard under the scope in
 * Texts, which is why a failure is reported even when the caller gets no items.
 */
#include "items/item_collection_file.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/data/crypto.h"
#include "platform/data/files.h"
#include "platform/data/save_writer.h"
#include "save/local_item_save_validation.h"
#include "save/save_data_integrity_guard.h"
#include "save/save_data_load_issue.h"
#include "save/secure_save_file.h"

namespace game {

namespace {

using Guard = SaveDataIntegrityGuard;
using Issue = SaveDataLoadIssue;

// Narrows byte counts to the 32-bit size the guard's records take.
std::int32_t Size(std::size_t n) { return static_cast<std::int32_t>(n); }

// The one item list of the bag's or a box's file.
class ItemListContent final : public ItemCollectionFile::Content {
public:
    explicit ItemListContent(const ItemCollectionFile::Texts& texts) : texts_(texts) {}
    bool Parse(const std::vector<std::uint8_t>& bytes, std::string& error) override {
        return ItemCollectionFile::TryParseBytes(bytes, texts_.field, items, error, texts_.maxEntries);
    }
    std::int32_t Count() const override { return static_cast<std::int32_t>(items.size()); }

    // Public so that Load and TryApplyRestored can move the list out after a successful parse
    // instead of copying it.
    ItemCollectionFile::Items items;

private:
    // Held by reference: the Texts must outlive this object, which holds for the two functions
    // here that create one as a local.
    const ItemCollectionFile::Texts& texts_;
};

// Tries the sources in order of freshness: the pending write, the settled file, then the backups.
// Every return but NoFile and Failed leaves parsed entries in `content`. Exceptions are not
// handled here; LoadInto turns them into a failed load.
ItemCollectionFile::LoadOutcome LoadFile(const ItemCollectionFile::Texts& t, bool missingMayBeDamage,
                                         ItemCollectionFile::Content& content) {
    using Outcome = ItemCollectionFile::LoadOutcome;
    const rt::ProtectedFile file = SecureSaveFile::Create(t.fileName);
    // A write of the file still on its way is read as its owner handed it over (the commit then
    // writes the copies and the write marker itself); the main thread does not wait for the disk.
    if (const auto pending = rt::SaveWriter::pendingContents(file.path())) {
        // A pending text that does not parse is not yet a failure: its error is dropped and the
        // load goes on with the disk.
        std::string error;
        if (content.Parse(*pending, error)) {
            Guard::ReportSuccess(t.scope, t.recordKey, content.Count(), Size(pending->size()), t.loadedMessage);
            return Outcome::Loaded;
        }
    }
    // Otherwise the disk holds every write of the file handed over so far once the writes of
    // this file still on their way (written without their contents) are durable.
    rt::SaveWriter::settleFor(file.path());

    if (!file.exists()) {
        // Asked before the restore because the answer serves twice: it silences the restore's
        // warning for a file never written, and below it helps tell a lost file from a new one.
        const bool writtenBefore = LocalSaveBackupUtility::HasWriteHistory(file);
        if (ItemCollectionFile::TryApplyRestoredInto(t, file, t.missingReason, content, !writtenBefore)) {
            return Outcome::Restored;
        }
        // All three signs are needed to call the absence a loss. A storage file never written, for
        // example, is reported as a success with 0 entries, even for a player with other saves.
        if (missingMayBeDamage && writtenBefore && Guard::HasExistingUserEvidence()) {
            Guard::ReportFailure(t.scope, t.recordKey, Issue::NullOrEmptyData, t.missingFailure, 0, 0);
            return Outcome::Failed;
        }
        Guard::ReportSuccess(t.scope, t.recordKey, 0, 0, t.missingSuccess);
        return Outcome::NoFile;
    }

    const rt::ProtectedReadResult read = SecureSaveFile::ReadAllBytes(file);
    if (read.success) {
        std::string error;
        if (content.Parse(read.bytes, error)) {
            Guard::ReportSuccess(t.scope, t.recordKey, content.Count(), Size(read.bytes.size()), t.loadedMessage);
            // Marked only after the bytes read from the disk have parsed, so a refused file cannot
            // replace the good copy.
            LocalSaveBackupUtility::MarkLastKnownGood(file, t.logicalKey);
            return Outcome::Loaded;
        }
        // The parse error becomes part of the restore reason, so the recovery record tells why the
        // file was given up.
        if (ItemCollectionFile::TryApplyRestoredInto(t, file, t.stem + " parse failed: " + error, content)) {
            return Outcome::Restored;
        }
        Guard::ReportFailure(t.scope, t.recordKey, Issue::ValidationFailed | Issue::JsonParseFailed,
                             t.stem + " JSON parse failed: " + error, 0, Size(read.bytes.size()));
        return Outcome::Failed;
    }

    // Here the bytes could not be read at all, so there is nothing to parse and the backups are
    // the only source left.
    if (ItemCollectionFile::TryApplyRestoredInto(
            t, file, t.stem + " read failed or suspicious: " + SecureSaveFile::DescribeReadResult(read), content)) {
        return Outcome::Restored;
    }
    Guard::ReportFailure(t.scope, t.recordKey, SecureSaveFile::ReadFailureIssues(read),
                         t.stem + " read failed: " + read.errorText, 0, 0);
    return Outcome::Failed;
}

}  // namespace

ItemCollectionFile::LoadResult ItemCollectionFile::Load(const Texts& texts, bool missingMayBeDamage) {
    ItemListContent content(texts);
    LoadResult result;
    result.outcome = LoadInto(texts, missingMayBeDamage, content);
    // For NoFile and Failed the list stays empty, whatever a refused parse or restore attempt left
    // in `content`.
    if (result.outcome == LoadOutcome::Loaded || result.outcome == LoadOutcome::Restored)
        result.items = std::move(content.items);
    return result;
}

ItemCollectionFile::LoadOutcome ItemCollectionFile::LoadInto(const Texts& texts, bool missingMayBeDamage,
                                                             Content& content) {
    try {
        return LoadFile(texts, missingMayBeDamage, content);
    } catch (const rt::SimulatedCrash&) {
        // Passed on before the general handler, so a simulated crash ends the load instead of
        // being recorded as an unreadable file.
        throw;
    } catch (const std::exception& e) {
        // The data folder itself could not be reached: nothing was read, so nothing may be
        // written over what is there.
        rt::Log::error("[Item] " + texts.fileName + " could not be loaded: " + e.what());
        Guard::ReportFailure(texts.scope, texts.recordKey, Issue::ReadFailed | Issue::ObscuredFileReadFailed,
                             texts.stem + " read failed: " + e.what(), 0, 0);
        return LoadOutcome::Failed;
    }
}

bool ItemCollectionFile::TryParseBytes(const std::vector<std::uint8_t>& data, const std::string& field,
                                       Items& loadedItems, std::string& error, std::size_t maxEntries) {
    // Cleared first, and filled only at the very end, so every failing return leaves an empty list
    // and not half of a refused one.
    loadedItems.clear();
    error.clear();
    if (data.empty()) {
        error = "empty bytes";
        return false;
    }
    try {
        const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
        // The shape check throws on a text it refuses; the handler below turns that, like an error
        // of the record reader, into `error` and false.
        LocalItemSaveValidation::RequireCollection(text, field);
        std::optional<Items> items = ItemListJson::Read(text, field);
        if (!items) {
            error = "json parsed to null list";
            return false;
        }
        // With a limit of 2, a list of 3 is refused with "3 entries where at most 2 fit", while
        // exactly 2 pass; a limit of 0 skips the check.
        if (maxEntries > 0 && items->size() > maxEntries) {
            error = std::to_string(items->size()) + " entries where at most " + std::to_string(maxEntries) + " fit";
            return false;
        }
        for (std::size_t i = 0; i < items->size(); ++i) {
            const int id = (*items)[i]->id();
            // One bad entry refuses the whole list. Dropping just that entry would load the file
            // as good and lose the item at the next save.
            if (id < 0 || !ItemInfo::IsDefinedItem(id)) {
                error = "entry " + std::to_string(i) + " has the unknown item id " + std::to_string(id);
                return false;
            }
        }
        loadedItems = std::move(*items);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool ItemCollectionFile::TryApplyRestored(const Texts& texts, const rt::ProtectedFile& safeFile,
                                          const std::string& restoreReason, Items& items, bool quiet) {
    // Restores into a local list, so the caller's `items` keep their old value when nothing could
    // be restored.
    ItemListContent content(texts);
    if (!TryApplyRestoredInto(texts, safeFile, restoreReason, content, quiet)) return false;
    items = std::move(content.items);
    return true;
}

bool ItemCollectionFile::TryApplyRestoredInto(const Texts& texts, const rt::ProtectedFile& safeFile,
                                              const std::string& restoreReason, Content& content, bool quiet) {
    // Each candidate copy is parsed into the same `content`, so after a failed search it can hold
    // whatever the last check left there.
    const auto validator = [&content](const std::vector<std::uint8_t>& bytes) {
        std::string ignored;
        return content.Parse(bytes, ignored);
    };
    std::string restoredFrom, failure;
    if (!LocalSaveBackupUtility::TryRestoreLatestValidBackup(safeFile, texts.logicalKey, validator, restoredFrom,
                                                             failure)) {
        if (!quiet) rt::Log::warning("[Item] " + texts.fileName + ": " + failure);
        return false;
    }
    // The entries are taken from the restored file itself, not from the validator's last parse, so
    // success means that the file now on the disk reads and parses.
    const rt::ProtectedReadResult again = SecureSaveFile::ReadAllBytes(safeFile);
    std::string error;
    if (!again.success || !content.Parse(again.bytes, error)) return false;
    Guard::ReportRecovered(texts.scope, texts.recordKey, content.Count(), Size(again.bytes.size()),
                           restoreReason + " restoredFrom=" + restoredFrom);
    rt::Log::warning("[Item] " + texts.fileName + " restored from " + restoredFrom + " (" + restoreReason + ")");
    return true;
}

std::optional<ItemCollectionFile::Items> ItemCollectionFile::ReadCloudText(const Texts& texts,
                                                                          const std::string& cloudKey,
                                                                          std::string_view text,
                                                                          const std::string& exceptionPrefix,
                                                                          const std::string& nullListMessage,
                                                                          std::int32_t currentCount) {
    std::optional<Items> items;
    try {
        // Only the record reader judges a cloud text here; the item id and entry limit checks
        // belong to TryParseBytes.
        items = ItemListJson::Read(text, texts.field);
    } catch (const std::exception& e) {
        Guard::ReportFailure(texts.scope, cloudKey, Issue::ValidationFailed | Issue::JsonParseFailed,
                             exceptionPrefix + e.what(), currentCount, Size(text.size()));
        return std::nullopt;
    }
    if (!items) {
        // Reported but not returned from here: `items` is already nullopt, and the common return
        // below hands that to the caller. An empty list is a valid result and does not come this
        // way.
        Guard::ReportFailure(texts.scope, cloudKey, Issue::ValidationFailed | Issue::JsonParseFailed, nullListMessage,
                             currentCount, Size(text.size()));
    }
    return items;
}

LocalSaveBackupUtility::WriteResult ItemCollectionFile::Save(const Texts& texts, const Items& items, bool forceWrite) {
    // The text is built lazily, so a serialisation error is raised inside SaveText's try block.
    // Capturing by reference is fine because SaveText calls the function before it returns.
    return SaveText(texts, [&] { return ItemListJson::Write(texts.field, items, false); }, forceWrite);
}

LocalSaveBackupUtility::WriteResult ItemCollectionFile::SaveText(const Texts& texts,
                                                                 const std::function<std::string()>& text,
                                                                 bool forceWrite) {
    rt::SaveWriter::MainThreadSpan span;
    try {
        const std::string bytes = text();
        return LocalSaveBackupUtility::WriteWithBackups(SecureSaveFile::Create(texts.fileName), texts.scope,
                                                        texts.logicalKey, rt::Crypto::view(bytes), forceWrite,
                                                        texts.writeFailurePrefix);
    } catch (const rt::SimulatedCrash&) {
        throw;
    } catch (const std::exception& e) {
        rt::Log::error("[Item] " + texts.fileName + " could not be written: " + e.what());
        Guard::ReportWriteFailure(texts.scope, texts.recordKey, texts.writeFailurePrefix + e.what(), 0);
        // The guard's record and the returned result carry the same reason; the caller sees a
        // failed write, not an exception.
        LocalSaveBackupUtility::WriteResult failed;
        failed.reason = e.what();
        return failed;
    }
}

}  // namespace game
