// Plain files in the data folder or at a full path: whole-file reads and writes, atomic
// replacement, copies, hard links, moves, listing and flushing to the storage device.
//
// Everything this layer creates is for the user alone: files 0600, folders 0700.
//
// Operations on full paths throw rt::FileError when the file system refuses; names given by
// callers for the data folder are checked and throw rt::PathError when they would leave it.
//
// Reads take regular files only, up to the read limit (the setting TOWER_RPG_MAX_READ_BYTES,
// 64 MB by default): a FIFO, a device, a folder or a larger file is refused at once with the
// error kind NotRegularFile or TooLarge, so a read never hangs and never fills the memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rt {

enum class FileErrorKind {
    System,          // the file system refused (code() says why)
    NotRegularFile,  // a read found a FIFO, a device, a socket or a folder
    TooLarge         // a read found more bytes than the read limit
};

// A file-system operation failed. what() names the operation, the path and the reason.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& operation, const std::filesystem::path& path, std::error_code code);
    // A refusal of this layer's own (kind NotRegularFile or TooLarge) with its reason.
    FileError(const std::string& operation, const std::filesystem::path& path, FileErrorKind kind,
              const std::string& reason);
    const std::filesystem::path& path() const { return path_; }
    std::error_code code() const { return code_; }
    FileErrorKind kind() const { return kind_; }
    bool notFound() const { return kind_ == FileErrorKind::System && code_ == std::errc::no_such_file_or_directory; }

private:
    std::filesystem::path path_;
    std::error_code code_;
    FileErrorKind kind_ = FileErrorKind::System;
};

// A name would leave its folder ("..", an absolute path) or is not a usable name.
class PathError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Thrown by a fault hook to stand for the process dying at that point: the operation stops at
// once and leaves what it had written (a temporary file, say) where it is.
class SimulatedCrash : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Points at which the fault hook is called, each right after the step is done.
enum class FileStep {
    TempWritten,   // atomicReplace: the bytes are in the temporary file
    TempFlushed,   // atomicReplace: the temporary file is on the device
    Renamed,       // atomicReplace: the temporary file has replaced the target
    DirFlushed,    // atomicReplace: the folder entry is on the device
    Moved,         // move: the file has its new name
    Removed,       // remove: the file is gone
    Created,       // createNew: the new file holds its bytes and is flushed
    WrittenInPlace, // writeInPlace: the file holds its bytes and is flushed
    // The steps of a save commit (rt::SaveWriter); TempWritten, TempFlushed, Renamed and
    // DirFlushed are reported there too, with the target path (DirFlushed: the folder).
    IntentWritten,        // the intent record of a commit of several files is on the device
    BackupShifted,        // ".bak1" became ".bak2", or ".bak0" became ".bak1"
    BackupLinked,         // ".bak0" is a second name of the file about to be replaced
    LastKnownGoodWritten, // ".lkg" is a copy of the new file of its own
    IntentRemoved         // the intent record is gone: the commit is complete
};

// The folder that holds `path`: its parent, or "." for a bare name.
inline std::filesystem::path folderOf(const std::filesystem::path& path) {
    std::filesystem::path parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

class Files {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ByteView = std::span<const std::uint8_t>;

    // --- Names in a folder ---
    // Throws PathError unless `name` is a relative name that stays inside its folder: not empty,
    // not absolute, no ".." part, no backslash and no NUL character.
    static void checkName(std::string_view name);
    // `folder` / `name` after checkName.
    static std::filesystem::path resolve(const std::filesystem::path& folder, std::string_view name);
    // DataFolder::path() / `name` after checkName.
    static std::filesystem::path inDataFolder(std::string_view name);

    // --- Queries ---
    static bool exists(const std::filesystem::path& path);
    // Regular files in `folder` whose names begin with `prefix`, sorted by name. A missing
    // folder lists nothing.
    static std::vector<std::filesystem::path> listByPrefix(const std::filesystem::path& folder,
                                                           std::string_view prefix);
    // Regular files in `folder` whose names match `pattern` ('*' any run, '?' one character).
    static std::vector<std::filesystem::path> listMatching(const std::filesystem::path& folder,
                                                           std::string_view pattern);

    // --- Reading ---
    // The whole file. Throws FileError: kind NotRegularFile for anything but a regular file
    // (opened without blocking, so a FIFO cannot hang the read), TooLarge above readLimit().
    static Bytes readBytes(const std::filesystem::path& path);
    // The read limit in bytes: the setting TOWER_RPG_MAX_READ_BYTES (a positive number of
    // bytes), else 64 MB.
    static std::size_t readLimit();
    // The file as UTF-8 text; a leading byte-order mark is dropped.
    static std::string readText(const std::filesystem::path& path);

    // --- Writing ---
    // Replaces the file's content as one step: writes a temporary file beside it, flushes it to
    // the device, renames it over the target and flushes the folder. On failure the old file is
    // left whole (and the temporary file removed). The folder must exist.
    static void atomicReplace(const std::filesystem::path& path, ByteView bytes);
    static void atomicReplace(const std::filesystem::path& path, std::string_view text);
    // The same as atomicReplace (UTF-8, no byte-order mark).
    static void writeBytes(const std::filesystem::path& path, ByteView bytes) { atomicReplace(path, bytes); }
    static void writeText(const std::filesystem::path& path, std::string_view text) { atomicReplace(path, text); }
    // Creates the file only when it does not exist yet (exclusively), writes the bytes and
    // flushes file and folder to the device. Returns false when the file already existed.
    static bool createNew(const std::filesystem::path& path, ByteView bytes);
    static bool createNew(const std::filesystem::path& path, std::string_view text);
    // Creates or truncates the file in place, writes and flushes it to the device. Not atomic: a
    // crash may leave part of the bytes. Prefer atomicReplace.
    static void writeInPlace(const std::filesystem::path& path, ByteView bytes);
    static void writeInPlace(const std::filesystem::path& path, std::string_view text);
    // writeInPlace that reports `step` to the fault hook instead of WrittenInPlace.
    static void writeInPlace(const std::filesystem::path& path, ByteView bytes, FileStep step);

    // --- Copies, moves, removal, folders ---
    // Copies `from` to `to` (atomically at `to`). Without `overwrite` an existing `to` is an error.
    static void copy(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);
    // Renames `from` to `to` and flushes the folder. Without `overwrite` an existing `to` is an error.
    static void move(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);
    // Moves `from` (a file or a folder) to `to`, or, when that name is taken, to `to` + ".2",
    // ".3", ... the first free name, and flushes the folder. Returns the name it now has.
    static std::filesystem::path moveAside(const std::filesystem::path& from, const std::filesystem::path& to);
    // Removes the file; false when there was nothing to remove.
    static bool remove(const std::filesystem::path& path);
    // Makes `to` a second name of the file `from` (a hard link: no bytes are copied): a link at a
    // temporary name, renamed over `to`. The folder is not flushed. Where the file system has no
    // hard links the bytes are copied instead (atomically at `to`).
    static void linkOver(const std::filesystem::path& from, const std::filesystem::path& to);
    // Both paths name the same file (device and inode); false when either is missing.
    static bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);
    // `path` with `suffix` appended to its name ("InventoryData" + ".bak0").
    static std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix);
    // Removes the regular files of `folder` whose names begin with `prefix`, all but the `keep`
    // last in name order (for names that end in a sortable time: the newest stay).
    static void keepLastByName(const std::filesystem::path& folder, std::string_view prefix, std::size_t keep);

    // --- Steps of a durable replacement (the save writer composes commits from them) ---
    // A fresh name beside `target`: "." + its name + "." + `tag` + "-" + 16 random hex digits.
    static std::filesystem::path temporaryName(const std::filesystem::path& target, std::string_view tag);
    // Writes a new file `temp` (exclusively) and flushes it to the device; the fault hook sees
    // TempWritten and TempFlushed with `target`. On failure the temporary file is removed.
    static void writeTemporary(const std::filesystem::path& temp, ByteView bytes, const std::filesystem::path& target);
    // Renames `from` over `to` without flushing the folder.
    static void renameOver(const std::filesystem::path& from, const std::filesystem::path& to);
    // Flushes the folder's entries to the device.
    static void flushFolder(const std::filesystem::path& folder);
    // Creates the folder and its parents (each new one 0700); nothing when it exists.
    static void makeDir(const std::filesystem::path& path);
    // Takes the group and other permission bits off the folder and everything in it that the
    // user owns (links are not followed), so that an older folder made with 0644 files and 0755
    // folders becomes 0600 / 0700. Returns how many entries changed. Never throws.
    static int restrictToUser(const std::filesystem::path& folder);
    // The permission bits of the entry itself (not following a link). Throws FileError.
    static std::filesystem::perms permissionsOf(const std::filesystem::path& path);
    // How many names the file has (1 for a file of its own); 0 when it is missing.
    static std::uintmax_t linkCount(const std::filesystem::path& path);
    // The entry is a regular file itself (a link to one is not).
    static bool isRegularFile(const std::filesystem::path& path);
    // Flushes a file's (or folder's) data to the storage device.
    static void flushToDevice(const std::filesystem::path& path);

    // --- Tests ---
    // Called right after each step of FileStep with the target path. It may throw: FileError (or
    // any error) makes the operation fail as a real fault would, SimulatedCrash leaves the
    // operation's leftovers in place as a killed process would.
    // The hook may be called from the save writer's thread.
    using FaultHook = std::function<void(FileStep, const std::filesystem::path&)>;
    static void setFaultHook(FaultHook hook);
    // Reports a step to the hook (the save writer's own steps).
    static void reportStep(FileStep step, const std::filesystem::path& path);

    class ScopedFaultHook {
    public:
        explicit ScopedFaultHook(FaultHook hook);
        ~ScopedFaultHook();
        ScopedFaultHook(const ScopedFaultHook&) = delete;
        ScopedFaultHook& operator=(const ScopedFaultHook&) = delete;

    private:
        FaultHook previous_;
    };
};

}  // namespace rt
