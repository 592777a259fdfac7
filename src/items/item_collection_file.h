// One protected item file of a container (the bag's "InventoryData", a storage box's
// "VRK-StorageData"..., the worn equipment's "EquipmentData"): its load with recovery from the
// copies beside it, its parse, and its write through the save-integrity guard with rotating
// backups. A file holds one item list (the bag, a box) or several (the equipment's three
// presets); the load, the restore, the records and the write are the same for every kind, only
// the parse and the text differ (Content).
//
// A file is refused, like a damaged one, when it holds what no play can produce: an item with a
// negative or unknown id, or more entries than the container can ever hold (the greatest
// capacity, not the current one, so a store that could not be read never makes a good file
// look bad). A refused file never becomes the last-known-good copy; the newest copy that passes
// is restored instead.
//
// Every load outcome is reported to the guard under the container's scope: loaded, restored
// from the newest copy that still parses (the damaged file kept as a quarantined copy), a file
// that never existed (a new player, a box never used), or a failure whose record refuses later
// ordinary writes of the scope so the file and its copies stay for a recovery from the cloud.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/item_list_json.h"
#include "platform/data/protected_files.h"
#include "save/local_save_backup_utility.h"

namespace game {

class ItemCollectionFile {
public:
    using Items = ItemListJson::Items;

    // The names and messages of one container's file.
    struct Texts {
        std::string fileName;        // the file in the data folder
        std::string scope;           // the guard's scope
        std::string recordKey;       // the key of the load and recovery records
        std::string logicalKey;      // the owner's name for the file (restore messages)
        std::string field;           // the array member of a one-list file's object
        std::string stem;            // "InventoryData", "Storage": start of the failure messages
        std::string missingReason;   // restore reason of a missing file
        std::string missingFailure;  // a missing file that must have existed
        std::string missingSuccess;  // a missing file that never existed
        std::string loadedMessage;   // a file loaded as it was
        std::string writeFailurePrefix;
        std::size_t maxEntries = 0;  // the most entries the container can ever hold (0: no limit)
    };

    enum class LoadOutcome { Loaded, Restored, NoFile, Failed };
    struct LoadResult {
        LoadOutcome outcome = LoadOutcome::Failed;
        Items items;  // empty unless loaded or restored
    };

    // What one kind of file holds once read: its parse and its entry count.
    class Content {
    public:
        virtual ~Content() = default;
        // Replaces the content by what `bytes` hold; false with the error's text (the content
        // then empty) when they hold no file of this kind that play can produce. It is also the
        // restore's check of each copy.
        virtual bool Parse(const std::vector<std::uint8_t>& bytes, std::string& error) = 0;
        // The entries over all its lists, for the records.
        virtual std::int32_t Count() const = 0;
    };

    // The load of any kind of file into `content` (see Load below); `content` holds the file's
    // entries when the outcome is Loaded or Restored and is not to be read otherwise.
    static LoadOutcome LoadInto(const Texts& texts, bool missingMayBeDamage, Content& content);
    // TryApplyRestored for any kind of file; on success `content` holds the restored entries, and
    // on failure it is not to be read.
    static bool TryApplyRestoredInto(const Texts& texts, const rt::ProtectedFile& safeFile,
                                     const std::string& restoreReason, Content& content, bool quiet = false);
    // Save for any kind of file: `text` gives the file's text (a failure to build it is a failed
    // write).
    static LocalSaveBackupUtility::WriteResult SaveText(const Texts& texts, const std::function<std::string()>& text,
                                                        bool forceWrite);

    // Loads the file. `missingMayBeDamage`: a missing file of this container can be a lost one
    // (it is then one when the file has been written before and the player has played before).
    static LoadResult Load(const Texts& texts, bool missingMayBeDamage);
    // Parses file bytes: "empty bytes" for none, the shape check, the records, then what play can
    // produce: no negative or unknown item id, at most `maxEntries` entries (0: no limit).
    static bool TryParseBytes(const std::vector<std::uint8_t>& data, const std::string& field, Items& loadedItems,
                              std::string& error, std::size_t maxEntries);
    // Restores the newest copy that parses over the file and reads it again; on success the
    // recovery is reported with `restoreReason` + " restoredFrom=" + the copy's path. A failed
    // restore is logged unless `quiet` (a new player's missing file has nothing to restore).
    static bool TryApplyRestored(const Texts& texts, const rt::ProtectedFile& safeFile,
                                 const std::string& restoreReason, Items& items, bool quiet = false);
    // Reads a cloud text of the container. When it cannot be read (`exceptionPrefix` + the
    // reason) or holds a null list (`nullListMessage`), the failure is reported under the scope
    // with `cloudKey`, `currentCount` and the text's byte count, and the result is nullopt.
    static std::optional<Items> ReadCloudText(const Texts& texts, const std::string& cloudKey, std::string_view text,
                                              const std::string& exceptionPrefix,
                                              const std::string& nullListMessage, std::int32_t currentCount);
    // Writes the records (unless forced, only when the guard allows it): serialised and sealed
    // here, made durable by the save writer (joining an open save scope's commit).
    static LocalSaveBackupUtility::WriteResult Save(const Texts& texts, const Items& items, bool forceWrite);
};

}  // namespace game
