// The save writer: makes commits of save files durable, in order, without the main thread
// waiting for the disk.
//
// A commit is a set of whole-file writes that reach the device together or not at all. The
// main thread hands over either finished bytes or the work that makes them (a write's changes
// and its maker, run by the thread that makes the commit durable: the protected store hands
// over the values that changed, not the whole store); inside an open rt::SaveScope writes are
// gathered (a file written twice keeps its last bytes, and every change of both) and handed
// over when the outermost scope closes, outside any scope each write is a commit of its own.
//
// Two modes. Threaded (startThread, the game): one writer thread makes the commits durable in
// the order they were handed over; commits that wait while it is busy are merged into one group
// commit (the latest bytes of each file win), still all or nothing. Results reach their callbacks
// on the main thread through rt::MainThreadQueue. The main thread never takes a lock that the
// writer holds while it works on the disk: it shares with the writer only the queue, whose mutex
// is held for a push or a swap, and the writer thread runs as a batch thread, so that waking it
// never takes the core from the main thread. Immediate (the default when no thread runs): the
// commit is made durable on the caller's thread at once and its callbacks run at once.
//
// Making a commit durable: each new file is written to a temporary file beside its target and
// flushed to the device; a commit of several files then writes its intent record (the data
// folder's "save-commit.intent": the temporary -> target pairs with a checksum) and flushes it;
// then, per file, the copies rotate (with keepBackups: ".bak1" -> ".bak2", ".bak0" -> ".bak1",
// the replaced file linked as ".bak0"), the temporary file is renamed over the target and the new
// bytes are written again as ".lkg"; one flush per folder; the record is removed. After every
// commit each copy is a file of its own (link count 1): ".bak0" is a second name of the replaced
// file only until the rename takes the file's name from it, and ".lkg" is a copy, so damage made
// to the file in place never reaches a copy. A commit that fails before its renames rotates
// nothing and leaves every file as it was.
//
// After a kill, recover() at start-up completes a commit whose record is whole (every pair whose
// temporary file still exists is finished; a rotation already made is not made twice) and removes
// temporary files left by a commit that had not reached its record. A record names only files
// inside its own folder, each temporary file beside its target under the writer's name for it;
// a record that names anything else is dropped, not followed.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// One file of a commit.
struct SaveFileWrite {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
    // Rotate ".bak0".."bak2" before the file is replaced and link the new file as ".lkg".
    bool keepBackups = false;
    // Work the thread that makes the commit durable does for this file, before the commit's first
    // step and whether or not the commit then succeeds: every change runs once, in the order the
    // writes were handed over (a write that replaces an earlier one of the same file keeps the
    // earlier one's changes first), then `make`, when set, gives the bytes in place of `bytes`.
    // Changes and makers of one owner run on one thread at a time, in commit order; they must not
    // touch what the main thread uses.
    std::vector<std::function<void()>> changes = {};
    std::function<std::vector<std::uint8_t>()> make = {};
    // The file's contents as its owner reads them back (the text before `make` seals it), when
    // the owner gives them: a reader then reads them through pendingContents() while the commit
    // is on its way, without waiting for the disk. Not written anywhere.
    std::shared_ptr<const std::vector<std::uint8_t>> contents = {};
};

// The outcome of the commit a write belonged to.
struct SaveCommitResult {
    bool written = false;
    std::string error;  // why the commit failed; empty when written
};

class SaveWriter {
public:
    enum class Status {
        Written,  // immediate mode, no scope open: durable now
        Queued,   // gathered by an open scope, or handed to the writer thread: the callback tells
        Failed    // immediate mode, no scope open: nothing was changed
    };
    using ResultCallback = std::function<void(const SaveCommitResult&)>;

    // Hands one file write over (main thread). The callback runs once with the result of the
    // commit the write ends up in (on the main thread; at once in immediate mode). Missing
    // folders of the target are created.
    static Status write(SaveFileWrite file, ResultCallback onResult = {});
    // Whether a write now joins a scope's commit rather than making its own.
    static bool gathering();
    // Runs `prepare` once when the outermost open scope closes, before its commit is handed over
    // (an owner that serialises once per commit, like the protected store). Again for the same
    // owner while it waits: nothing. Outside a scope: at once.
    static void beforeCommit(const void* owner, std::function<void()> prepare);
    // Runs the owner's waiting `prepare` now, if any (the owner is about to go away).
    static void prepareNow(const void* owner);

    // Threaded mode on (idempotent) and off (everything handed over is made durable first).
    static void startThread();
    static void stopThread();
    static bool threaded();

    // A flush point (pause, quit, low memory, scene reload): every commit handed over is durable
    // when it returns. Never splits an operation: what an open scope gathered is committed when
    // the scope closes, and that close then waits for it too.
    static void flush();
    // The flush point before the save is uploaded (a cloud save calls it first).
    static void flushBeforeUpload();
    // Waits until every commit handed over so far is durable. When only the runner's frame scope
    // is open, what the frame gathered is committed first (no operation is split); what an open
    // operation gathered is not handed over yet. Readers of save files call it so that they
    // never see an older file.
    static void settle();
    // Reading one file through what is on its way (main thread). pendingFor: whether a write of
    // `path` gathered by an open scope or handed over is not durable yet (a commit that writes a
    // file with keepBackups counts for its copies too). pendingContents: the newest such write's
    // contents when its owner gave them (the write that will reach the device last); null when
    // nothing is pending or the newest write came without them. settleFor: settle() only when
    // something of `path` is pending: the disk then holds the file as its writers left it.
    static bool pendingFor(const std::filesystem::path& path);
    static std::shared_ptr<const std::vector<std::uint8_t>> pendingContents(const std::filesystem::path& path);
    static void settleFor(const std::filesystem::path& path);

    // --- Start-up ---
    struct Recovery {
        bool recordFound = false;
        bool rolledForward = false;     // a whole record was completed
        int filesFinished = 0;          // renames the record still needed
        int temporariesRemoved = 0;     // leftovers of commits that never reached their record
        std::string problem;            // a record that was not whole (it is removed)
    };
    // Completes or clears what a killed process left in `folder` (its intent record and the
    // temporary files in it and its direct subfolders). Waits for the writer first.
    static Recovery recover(const std::filesystem::path& folder);
    // recover() the first time a folder is asked for in this process (the protected store calls
    // it when it opens a folder); logs what it did.
    static void recoverOnce(const std::filesystem::path& folder);
    static std::filesystem::path intentRecordPath(const std::filesystem::path& folder);

    // The copies a commit keeps beside a file written with keepBackups, in the order a restore
    // tries them.
    static constexpr std::array<std::string_view, 4> kCopiesInRestoreOrder{".lkg", ".bak0", ".bak1", ".bak2"};
    // The rotation of the copies beside `target` that a commit makes before it replaces the file,
    // on the caller's thread, with ".bak0" written as a copy of the file (nothing when the file
    // does not exist, or when ".bak0" already is the file). Throws rt::FileError.
    static void rotateBackups(const std::filesystem::path& target);
    // After a good load of `target` whose bytes are `bytes`: makes the file and its ".lkg" files
    // of their own that hold those bytes. Hands over a write of the file when another name shares
    // it, and of ".lkg" when it is missing, shares a file or holds other bytes; nothing when both
    // already are as they should be. Returns the number of writes handed over.
    static int keepLastKnownGood(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes);

    // --- Figures ---
    // Main-thread time spent saving: serialising, sealing, handing over, immediate commits and
    // flush waits. A span counts the time of the outermost span on the main thread.
    class MainThreadSpan {
    public:
        MainThreadSpan();
        ~MainThreadSpan();
        MainThreadSpan(const MainThreadSpan&) = delete;
        MainThreadSpan& operator=(const MainThreadSpan&) = delete;

    private:
        std::chrono::steady_clock::time_point start_;
        bool outermost_;
    };
    // The main-thread saving time since the previous call.
    static std::chrono::nanoseconds takeMainThreadTime();

    struct Counters {
        std::uint64_t commitsHandedOver = 0;
        std::uint64_t commitsMade = 0;  // group commits count once
        std::uint64_t filesWritten = 0;
    };
    static Counters counters();
};

}  // namespace rt
