// Plain files in the data folder or at a full path: whole-file reads and writes, atomic
// replacement, copies, moves, listing and flushing to the storage device.
//
// Operations on full paths throw rt::FileError when the file system refuses; names given by
// callers for the data folder are checked and throw rt::PathError when they would leave it.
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

// A file-system operation failed. what() names the operation, the path and the system's reason.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& operation, const std::filesystem::path& path, std::error_code code);
    const std::filesystem::path& path() const { return path_; }
    std::error_code code() const { return code_; }
    bool notFound() const { return code_ == std::errc::no_such_file_or_directory; }

private:
    std::filesystem::path path_;
    std::error_code code_;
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
    WrittenInPlace // writeInPlace: the file holds its bytes and is flushed
};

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
    static Bytes readBytes(const std::filesystem::path& path);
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

    // --- Copies, moves, removal, folders ---
    // Copies `from` to `to` (atomically at `to`). Without `overwrite` an existing `to` is an error.
    static void copy(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);
    // Renames `from` to `to` and flushes the folder. Without `overwrite` an existing `to` is an error.
    static void move(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);
    // Removes the file; false when there was nothing to remove.
    static bool remove(const std::filesystem::path& path);
    // Creates the folder and its parents; nothing when it exists.
    static void makeDir(const std::filesystem::path& path);
    // Flushes a file's (or folder's) data to the storage device.
    static void flushToDevice(const std::filesystem::path& path);

    // --- Tests ---
    // Called right after each step of FileStep with the target path. It may throw: FileError (or
    // any error) makes the operation fail as a real fault would, SimulatedCrash leaves the
    // operation's leftovers in place as a killed process would.
    using FaultHook = std::function<void(FileStep, const std::filesystem::path&)>;
    static void setFaultHook(FaultHook hook);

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
