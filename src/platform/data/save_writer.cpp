#include "platform/data/save_writer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include "platform/core/background_work.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/save_scope.h"
#include "platform/data/crypto.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/core/log.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIntentName = "save-commit.intent";
constexpr std::string_view kIntentFormat = "rt.save-commit";
constexpr int kIntentVersion = 1;
constexpr std::string_view kTempTag = "save";
constexpr std::string_view kLinkTag = "link";

// A temporary name made by Files::temporaryName with one of the writer's tags: "." + name + "." +
// tag + "-" + 16 hex digits.
bool isLeftoverName(const std::string& name) {
    if (name.size() < 2 + 16 || name[0] != '.') return false;
    const std::string_view tail(name.data() + name.size() - 16, 16);
    if (!std::all_of(tail.begin(), tail.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        return false;
    const std::string_view head(name.data(), name.size() - 16);
    for (std::string_view tag : {kTempTag, kLinkTag}) {
        const std::string mark = "." + std::string(tag) + "-";
        if (head.size() > mark.size() + 1 && head.ends_with(mark)) return true;
    }
    return false;
}

struct Commit {
    std::vector<SaveFileWrite> files;
    std::vector<SaveWriter::ResultCallback> callbacks;
    fs::path journalFolder;
    // Commits handed to the writer thread and counted as background work until their results
    // are posted (a headless run waits for them between frames, so a result comes at the same
    // frame in every run).
    int backgroundWork = 0;

    // A later write of the same file replaces the bytes in place (the commit's order is the
    // order files were first written). A write that is dropped or replaced keeps its changes:
    // they still run, before those of the write that took its place.
    void add(SaveFileWrite file, SaveWriter::ResultCallback callback) {
        if (callback) callbacks.push_back(std::move(callback));
        // A file kept with its copies writes its own ".lkg" after its rename, from its newest
        // bytes: a separate write of that ".lkg" in the same commit would only bring older ones.
        const auto lkgOf = [](const SaveFileWrite& f) { return Files::withSuffix(f.path, ".lkg"); };
        auto keeper = std::find_if(files.begin(), files.end(),
                                   [&](const SaveFileWrite& f) { return f.keepBackups && lkgOf(f) == file.path; });
        if (keeper != files.end()) {
            appendChanges(keeper->changes, std::move(file.changes));
            return;
        }
        if (file.keepBackups) {
            const fs::path lkg = lkgOf(file);
            std::vector<std::function<void()>> earlier;
            std::erase_if(files, [&](SaveFileWrite& f) {
                if (f.path != lkg) return false;
                appendChanges(earlier, std::move(f.changes));
                return true;
            });
            if (!earlier.empty()) {
                appendChanges(earlier, std::move(file.changes));
                file.changes = std::move(earlier);
            }
        }
        auto it = std::find_if(files.begin(), files.end(), [&](const SaveFileWrite& f) { return f.path == file.path; });
        if (it == files.end()) {
            files.push_back(std::move(file));
        } else {
            it->keepBackups = it->keepBackups || file.keepBackups;
            it->bytes = std::move(file.bytes);
            it->make = std::move(file.make);
            it->contents = std::move(file.contents);
            appendChanges(it->changes, std::move(file.changes));
        }
    }
    static void appendChanges(std::vector<std::function<void()>>& to, std::vector<std::function<void()>>&& from) {
        if (to.empty()) {
            to = std::move(from);
            return;
        }
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }
    // Runs the files' changes and makers (exec held): each file then holds its bytes. What ran
    // and the bytes a maker replaced stay in the commit (`spent`), to be freed with it on the
    // thread that made them; the files whose bytes were made here are listed in `madeBytes`.
    void makeBytes() {
        for (std::size_t i = 0; i < files.size(); ++i) {
            SaveFileWrite& f = files[i];
            std::vector<std::function<void()>> changes = std::move(f.changes);
            f.changes.clear();
            for (auto& change : changes) change();
            spent.changes.insert(spent.changes.end(), std::make_move_iterator(changes.begin()),
                                 std::make_move_iterator(changes.end()));
            if (f.make) {
                spent.makers.push_back(std::move(f.make));
                f.make = nullptr;
                spent.bytes.push_back(std::move(f.bytes));
                f.bytes = spent.makers.back()();
                madeBytes.push_back(i);
            }
        }
    }
    // Frees the bytes makeBytes() made (on the thread that ran it).
    void freeMadeBytes() {
        for (std::size_t i : madeBytes) std::vector<std::uint8_t>().swap(files[i].bytes);
        madeBytes.clear();
    }
    // What a commit no longer needs but keeps until it is freed as a whole.
    struct Spent {
        std::vector<std::function<void()>> changes;
        std::vector<std::function<std::vector<std::uint8_t>()>> makers;
        std::vector<std::vector<std::uint8_t>> bytes;
    } spent;
    std::vector<std::size_t> madeBytes;
    void merge(Commit&& later) {
        for (SaveFileWrite& f : later.files) add(std::move(f), {});
        for (auto& cb : later.callbacks) callbacks.push_back(std::move(cb));
        if (!later.journalFolder.empty()) journalFolder = std::move(later.journalFolder);
        backgroundWork += std::exchange(later.backgroundWork, 0);
    }
};

struct Preparer {
    const void* owner;
    std::function<void()> prepare;
};

// A file written by a commit handed to the writer thread: the contents its owner gave (null when
// none, and for the copies a keepBackups write changes) and the number of that commit (durable
// once `completed` reaches it).
struct Handed {
    std::shared_ptr<const std::vector<std::uint8_t>> contents;
    std::uint64_t upTo = 0;
};

struct State {
    // Main thread only.
    Commit gathered;
    std::map<fs::path, Handed> handed;
    std::vector<Preparer> preparers;
    bool closing = false;
    bool flushAtClose = false;
    bool threaded = false;
    std::thread thread;

    // Shared with the writer thread.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<Commit> queue;
    std::uint64_t handedOver = 0;
    std::uint64_t completed = 0;
    bool stop = false;
    std::set<fs::path> recovered;

    // One commit or recovery at a time, whichever thread runs it.
    std::mutex exec;

    std::atomic<std::uint64_t> commitsHandedOver{0};
    std::atomic<std::uint64_t> commitsMade{0};
    std::atomic<std::uint64_t> filesWritten{0};
    std::atomic<std::int64_t> mainThreadNanos{0};
};

State& state() {
    static State s;
    return s;
}

thread_local int t_spanDepth = 0;

void onScopeClosed();

void installScopeHandlers() {
    static std::once_flag once;
    std::call_once(once, [] { SaveScope::setHandlers({&onScopeClosed, &SaveWriter::flush}); });
}

// --- The intent record ---

struct Pair {
    fs::path temp;
    fs::path target;
    bool keepBackups = false;
    // The new bytes, while the commit that wrote them runs (a resumed commit reads the file).
    const std::vector<std::uint8_t>* bytes = nullptr;
};

Json pairsJson(const std::vector<Pair>& pairs) {
    Json list = Json::array();
    for (const Pair& p : pairs) list.push_back(Json::array({p.temp.string(), p.target.string(), p.keepBackups}));
    return list;
}

void writeIntent(const fs::path& record, const std::vector<Pair>& pairs) {
    Json root = Json::object();
    root["format"] = kIntentFormat;
    root["version"] = kIntentVersion;
    root["pairs"] = pairsJson(pairs);
    root["sha256"] = Crypto::sha256Hex(json::toCompact(root["pairs"]));
    const std::string text = json::toCompact(root);
    Files::writeInPlace(record, Crypto::view(text), FileStep::IntentWritten);
}

// `p` lies inside `folder` (both taken lexically, without ".." parts leaving it).
bool inside(const fs::path& p, const fs::path& folder) {
    const fs::path rel = p.lexically_normal().lexically_relative(folder.lexically_normal());
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

// A record only ever names files inside its own folder, each temporary file beside its target
// under the writer's name for it: a record edited to rename anything else is not followed.
bool plausiblePair(const Pair& p, const fs::path& folder) {
    if (!inside(p.target, folder) || p.target.filename().empty()) return false;
    if (p.temp.parent_path().lexically_normal() != p.target.parent_path().lexically_normal()) return false;
    const std::string name = p.temp.filename().string();
    const std::string prefix = "." + p.target.filename().string() + "." + std::string(kTempTag) + "-";
    return isLeftoverName(name) && name.starts_with(prefix) && name.size() == prefix.size() + 16;
}

// The pairs of a whole record; nullopt (with the reason) for a cut, damaged or foreign one.
std::optional<std::vector<Pair>> readIntent(const fs::path& record, std::string& problem) {
    try {
        const Json root = json::parse(Files::readText(record));
        if (!root.is_object() || root.value("format", std::string()) != kIntentFormat ||
            root.value("version", 0) != kIntentVersion || !root.contains("pairs") || !root["pairs"].is_array() ||
            !root.contains("sha256") || !root["sha256"].is_string()) {
            problem = "not an intent record";
            return std::nullopt;
        }
        if (Crypto::sha256Hex(json::toCompact(root["pairs"])) != root["sha256"].get<std::string>()) {
            problem = "the checksum does not match";
            return std::nullopt;
        }
        std::vector<Pair> pairs;
        for (const Json& p : root["pairs"]) {
            if (!p.is_array() || p.size() != 3 || !p[0].is_string() || !p[1].is_string() || !p[2].is_boolean()) {
                problem = "a pair is not readable";
                return std::nullopt;
            }
            Pair pair{p[0].get<std::string>(), p[1].get<std::string>(), p[2].get<bool>()};
            if (!plausiblePair(pair, record.parent_path())) {
                problem = "a pair names a file outside the record's folder";
                return std::nullopt;
            }
            pairs.push_back(std::move(pair));
        }
        return pairs;
    } catch (const std::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
}

// --- Steps of a commit ---

// `resuming`: finishing a rotation a killed commit may have begun. A missing ".bak0" then means
// its shift to ".bak1" was made, so only the link is left to do.
// Inside a commit ".bak0" becomes a second name of the file that the rename replaces next: once
// replaced, those bytes have no other name and can never be written again in place, so ".bak0"
// is a file of its own. `copy` (a rotation without a write after it) copies the bytes instead.
void rotate(const fs::path& target, bool resuming, bool copy = false) {
    if (!Files::exists(target)) return;
    const fs::path bak0 = Files::withSuffix(target, ".bak0");
    if (Files::sameFile(bak0, target)) return;  // already rotated for this version
    const bool hasBak0 = Files::exists(bak0);
    if (!(resuming && !hasBak0)) {
        const fs::path bak1 = Files::withSuffix(target, ".bak1");
        if (Files::exists(bak1)) {
            Files::renameOver(bak1, Files::withSuffix(target, ".bak2"));
            Files::reportStep(FileStep::BackupShifted, Files::withSuffix(target, ".bak2"));
        }
        if (hasBak0) {
            Files::renameOver(bak0, bak1);
            Files::reportStep(FileStep::BackupShifted, bak1);
        }
    }
    if (copy) {
        Files::copy(target, bak0, true);
    } else {
        Files::linkOver(target, bak0);
    }
    Files::reportStep(FileStep::BackupLinked, target);
}

// The copies are a second line of defence: a copy that cannot be made leaves the others as they
// are and does not fail the commit.
template <class Step>
void bestEffort(Step&& step) {
    try {
        step();
    } catch (const SimulatedCrash&) {
        throw;
    } catch (const std::exception&) {
    }
}

// ".lkg" written as a copy of its own of the new file (a second name would share every later
// change made to the file in place). Flushed to the device; the folder flush of the commit
// follows.
void writeLastKnownGood(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    const fs::path lkg = Files::withSuffix(target, ".lkg");
    const fs::path temp = Files::temporaryName(lkg, kTempTag);
    Files::writeTemporary(temp, bytes, lkg);
    try {
        Files::renameOver(temp, lkg);
    } catch (const SimulatedCrash&) {
        throw;
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    Files::reportStep(FileStep::LastKnownGoodWritten, target);
}

// Whether ".lkg" already is a file of its own holding `bytes`.
bool lastKnownGoodHolds(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    const fs::path lkg = Files::withSuffix(target, ".lkg");
    if (!Files::isRegularFile(lkg) || Files::linkCount(lkg) != 1 || Files::sameFile(lkg, target)) return false;
    try {
        return Files::readBytes(lkg) == bytes;
    } catch (const std::exception&) {
        return false;
    }
}

void writeLastKnownGoodIfPossible(const fs::path& target, const std::vector<std::uint8_t>* bytes) {
    bestEffort([&] {
        if (bytes) {
            writeLastKnownGood(target, *bytes);
            return;
        }
        const std::vector<std::uint8_t> onDisk = Files::readBytes(target);
        if (!lastKnownGoodHolds(target, onDisk)) writeLastKnownGood(target, onDisk);
    });
}

void apply(const Pair& p, bool resuming) {
    if (p.keepBackups) bestEffort([&] { rotate(p.target, resuming); });
    Files::renameOver(p.temp, p.target);
    Files::reportStep(FileStep::Renamed, p.target);
    if (p.keepBackups) writeLastKnownGoodIfPossible(p.target, p.bytes);
}

std::vector<fs::path> foldersOf(const std::vector<Pair>& pairs) {
    std::vector<fs::path> folders;
    for (const Pair& p : pairs) {
        const fs::path f = folderOf(p.target);
        if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
    }
    return folders;
}

void flushFolders(const std::vector<fs::path>& folders) {
    for (const fs::path& f : folders) {
        Files::flushFolder(f);
        Files::reportStep(FileStep::DirFlushed, f);
    }
}

int removeLeftovers(const fs::path& folder, const std::function<bool(const std::string&)>& belongs) {
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (!isLeftoverName(name) || !belongs(name)) continue;
        std::error_code rec;
        if (fs::remove(e.path(), rec)) ++removed;
    }
    return removed;
}

// Completes the record in `journalFolder` (exec held). Throws when a rename fails.
SaveWriter::Recovery rollForward(const fs::path& journalFolder) {
    SaveWriter::Recovery r;
    const fs::path record = SaveWriter::intentRecordPath(journalFolder);
    if (!Files::exists(record)) return r;
    r.recordFound = true;
    std::optional<std::vector<Pair>> pairs = readIntent(record, r.problem);
    if (!pairs) {
        // A record cut by the kill: no rename had begun, the temporary files are swept.
        Files::remove(record);
        return r;
    }
    for (const Pair& p : *pairs) {
        if (Files::exists(p.temp)) {
            apply(p, /*resuming=*/true);
            ++r.filesFinished;
        } else if (p.keepBackups && Files::exists(p.target)) {
            writeLastKnownGoodIfPossible(p.target, nullptr);
        }
    }
    flushFolders(foldersOf(*pairs));
    Files::remove(record);
    r.rolledForward = true;
    return r;
}

// Makes one commit durable (exec held). Returns the result; a simulated crash goes through.
SaveCommitResult execute(Commit& c) {
    SaveCommitResult result;
    const fs::path record = SaveWriter::intentRecordPath(c.journalFolder);
    std::vector<Pair> pairs;
    try {
        // The bytes made off the main thread come first: every change runs, even when the commit
        // then fails, so that the owners' copies never miss one.
        c.makeBytes();
        // A commit stopped half-way in this process (a simulated crash) is finished first.
        if (!c.journalFolder.empty() && Files::exists(record)) rollForward(c.journalFolder);
        // Temporary files of these targets are leftovers of a write that never finished.
        std::vector<std::pair<fs::path, std::vector<std::string>>> prefixes;
        for (const SaveFileWrite& f : c.files) {
            const fs::path folder = folderOf(f.path);
            auto it = std::find_if(prefixes.begin(), prefixes.end(), [&](const auto& e) { return e.first == folder; });
            if (it == prefixes.end()) it = prefixes.insert(prefixes.end(), {folder, {}});
            it->second.push_back("." + f.path.filename().string() + ".");
        }
        for (const auto& [folder, names] : prefixes) {
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) Files::makeDir(folder);
            removeLeftovers(folder, [&](const std::string& name) {
                return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return name.starts_with(n); });
            });
        }
        for (const SaveFileWrite& f : c.files) {
            Pair p{Files::temporaryName(f.path, kTempTag), f.path, f.keepBackups, &f.bytes};
            Files::writeTemporary(p.temp, f.bytes, f.path);
            pairs.push_back(std::move(p));
        }
        if (pairs.size() > 1) writeIntent(record, pairs);
    } catch (const SimulatedCrash&) {
        throw;
    } catch (const std::exception& e) {
        // Nothing was renamed: every file is as it was, and no copy rotated.
        for (const Pair& p : pairs) ::unlink(p.temp.c_str());
        std::error_code ec;
        if (pairs.size() > 1) fs::remove(record, ec);
        result.error = e.what();
        return result;
    }
    try {
        for (const Pair& p : pairs) apply(p, false);
        flushFolders(foldersOf(pairs));
        if (pairs.size() > 1) {
            Files::remove(record);
            Files::reportStep(FileStep::IntentRemoved, record);
        }
    } catch (const SimulatedCrash&) {
        throw;
    } catch (const std::exception& e) {
        result.error = e.what();
        if (pairs.size() > 1) {
            // Half-way: the record finishes the rest now, or at the next start.
            try {
                rollForward(c.journalFolder);
                result.error.clear();
            } catch (const SimulatedCrash&) {
                throw;
            } catch (const std::exception&) {
            }
        }
        if (!result.error.empty()) return result;
    }
    result.written = true;
    state().filesWritten += c.files.size();
    return result;
}

void deliver(std::vector<SaveWriter::ResultCallback>& callbacks, const SaveCommitResult& result) {
    for (auto& cb : callbacks) cb(result);
}

bool allInside(const Commit& c, const fs::path& folder) {
    return !folder.empty() &&
           std::all_of(c.files.begin(), c.files.end(), [&](const SaveFileWrite& f) { return inside(f.path, folder); });
}

// The innermost folder that holds every file of the commit.
fs::path commonFolder(const Commit& c) {
    if (c.files.empty()) return fs::path(".");
    fs::path common = folderOf(c.files.front().path).lexically_normal();
    for (const SaveFileWrite& f : c.files) {
        while (!inside(f.path, common) && common.has_relative_path()) common = common.parent_path();
    }
    return common;
}

// Where the intent record of a commit of several files goes: the data folder, or, for files
// outside it, the folder that holds them all (a record names only files inside its folder).
fs::path journalFolderNow(const Commit& c) {
    fs::path folder;
    try {
        folder = DataFolder::path();
    } catch (const std::exception&) {
    }
    return allInside(c, folder) ? folder : commonFolder(c);
}

SaveWriter::Status handOver(Commit c) {
    State& s = state();
    if (c.files.empty()) {
        deliver(c.callbacks, SaveCommitResult{true, {}});
        return SaveWriter::Status::Written;
    }
    if (c.files.size() > 1) c.journalFolder = journalFolderNow(c);
    ++s.commitsHandedOver;
    if (s.threaded) {
        {
            // The writer takes the queue by a swap. A commit that arrives while another still
            // waits joins it here, on the main thread, as the writer would join them: what the
            // later one replaces (the older bytes of the same file) is freed by the thread that
            // made it.
            c.backgroundWork = 1;
            BackgroundWork::begin();
            std::vector<std::pair<fs::path, std::shared_ptr<const std::vector<std::uint8_t>>>> written;
            for (const SaveFileWrite& f : c.files) {
                if (!f.keepBackups) continue;
                for (std::string_view suffix : SaveWriter::kCopiesInRestoreOrder)
                    written.emplace_back(Files::withSuffix(f.path, suffix).lexically_normal(), nullptr);
            }
            for (const SaveFileWrite& f : c.files) written.emplace_back(f.path.lexically_normal(), f.contents);
            std::uint64_t number = 0;
            std::uint64_t completed = 0;
            {
                std::lock_guard lock(s.mutex);
                if (s.queue.empty()) s.queue.push_back(std::move(c));
                else s.queue.back().merge(std::move(c));
                number = ++s.handedOver;
                completed = s.completed;
            }
            std::erase_if(s.handed, [&](const auto& entry) { return entry.second.upTo <= completed; });
            for (auto& [path, contents] : written) s.handed[path] = Handed{std::move(contents), number};
        }
        s.wake.notify_one();
        return SaveWriter::Status::Queued;
    }
    SaveCommitResult result;
    {
        std::lock_guard lock(s.exec);
        result = execute(c);
    }
    ++s.commitsMade;
    deliver(c.callbacks, result);
    return result.written ? SaveWriter::Status::Written : SaveWriter::Status::Failed;
}

// Hands over what the open (or closing) scope gathered: the owners that serialise once per
// commit add their files first, and one may bring another.
void commitGathered() {
    State& s = state();
    struct Closing {
        bool& flag;
        explicit Closing(bool& f) : flag(f) { flag = true; }
        ~Closing() { flag = false; }
    };
    Commit commit;
    {
        Closing closing(s.closing);
        while (!s.preparers.empty()) {
            std::vector<Preparer> batch;
            batch.swap(s.preparers);
            for (Preparer& p : batch) p.prepare();
        }
        commit = std::move(s.gathered);
        s.gathered = Commit{};
    }
    if (!commit.files.empty()) handOver(std::move(commit));
}

void onScopeClosed() {
    SaveWriter::MainThreadSpan span;
    commitGathered();
    if (std::exchange(state().flushAtClose, false)) SaveWriter::settle();
}

// The writer runs as a batch thread (Linux): when the main thread wakes it, it waits for a core
// of its own or for the main thread's turn to end, and never takes the core at once. Its share of
// the processor stays that of any thread.
void runAsBatchThread() {
#ifdef __linux__
    // Without it the writer works as well; only a loaded machine shows the difference.
    sched_param param{};
    param.sched_priority = 0;
    (void)pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
}

void writerLoop() {
    State& s = state();
    runAsBatchThread();
    for (;;) {
        std::deque<Commit> waiting;
        std::uint64_t upTo = 0;
        {
            std::unique_lock lock(s.mutex);
            s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
            if (s.queue.empty()) return;
            waiting.swap(s.queue);
            upTo = s.handedOver;
        }
        // Everything that waited is one group commit, merged outside the lock.
        Commit group = std::move(waiting.front());
        waiting.pop_front();
        for (Commit& later : waiting) group.merge(std::move(later));
        waiting.clear();
        if (group.files.size() > 1 && !allInside(group, group.journalFolder)) group.journalFolder = commonFolder(group);
        const int work = std::exchange(group.backgroundWork, 0);
        bool crashed = false;
        SaveCommitResult result;
        try {
            std::lock_guard lock(s.exec);
            result = execute(group);
        } catch (const SimulatedCrash&) {
            // The "process" died in this commit: it stops where it was and tells no one.
            crashed = true;
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        if (!crashed) {
            // The commit's files, changes and callbacks were made on the main thread: they go
            // back to it to be freed with the results, and the bytes made here are freed here.
            // A large block freed by another thread than the one that made it takes the
            // allocator's lock of the maker's heap; a writer pre-empted while holding the main
            // thread's (the batch thread is the first to give way on a loaded machine) would hold
            // up the main thread's next allocation for a whole time slice.
            group.freeMadeBytes();
            auto done = std::make_shared<Commit>(std::move(group));
            MainThreadQueue::post([done, result]() { deliver(done->callbacks, result); });
        }
        for (int i = 0; i < work; ++i) BackgroundWork::end();
        {
            // Counted once the writer is done with the group (its bytes freed too), with the
            // completion a flush waits for: whoever sees the commit made finds the writer idle,
            // not still freeing a large store's bytes beside the main thread's next change.
            std::lock_guard lock(s.mutex);
            ++s.commitsMade;
            s.completed = upTo;
        }
        s.done.notify_all();
    }
}

}  // namespace

// --- Handing over ---

SaveWriter::Status SaveWriter::write(SaveFileWrite file, ResultCallback onResult) {
    MainThreadSpan span;
    installScopeHandlers();
    State& s = state();
    if (gathering()) {
        s.gathered.add(std::move(file), std::move(onResult));
        return Status::Queued;
    }
    Commit c;
    c.add(std::move(file), std::move(onResult));
    return handOver(std::move(c));
}

bool SaveWriter::gathering() { return SaveScope::isOpen() || state().closing; }

void SaveWriter::beforeCommit(const void* owner, std::function<void()> prepare) {
    installScopeHandlers();
    if (!gathering()) {
        prepare();
        return;
    }
    State& s = state();
    for (const Preparer& p : s.preparers) {
        if (p.owner == owner) return;
    }
    s.preparers.push_back({owner, std::move(prepare)});
}

void SaveWriter::prepareNow(const void* owner) {
    State& s = state();
    auto it = std::find_if(s.preparers.begin(), s.preparers.end(), [&](const Preparer& p) { return p.owner == owner; });
    if (it == s.preparers.end()) return;
    std::function<void()> prepare = std::move(it->prepare);
    s.preparers.erase(it);
    prepare();
}

// --- Modes and flushing ---

void SaveWriter::startThread() {
    State& s = state();
    if (s.threaded) return;
    installScopeHandlers();
    {
        std::lock_guard lock(s.mutex);
        s.stop = false;
    }
    s.thread = std::thread(writerLoop);
    s.threaded = true;
}

void SaveWriter::stopThread() {
    State& s = state();
    if (!s.threaded) return;
    settle();
    {
        std::lock_guard lock(s.mutex);
        s.stop = true;
    }
    s.wake.notify_all();
    s.thread.join();
    s.threaded = false;
}

bool SaveWriter::threaded() { return state().threaded; }

void SaveWriter::flush() {
    State& s = state();
    if (gathering()) s.flushAtClose = true;
    settle();
}

void SaveWriter::flushBeforeUpload() { flush(); }

void SaveWriter::settle() {
    State& s = state();
    if (SaveScope::onlyFrameOpen() && !s.closing && (!s.gathered.files.empty() || !s.preparers.empty())) {
        MainThreadSpan span;
        commitGathered();
    }
    if (!s.threaded) return;
    MainThreadSpan span;
    std::unique_lock lock(s.mutex);
    const std::uint64_t target = s.handedOver;
    s.done.wait(lock, [&] { return s.completed >= target; });
}

namespace {

// The newest write of `path` gathered by the open scope (the file itself, or a file whose copies
// `path` names, which gives no contents), or null.
const SaveFileWrite* gatheredWriteOf(const fs::path& path, bool& isCopy) {
    const Commit& g = state().gathered;
    for (const SaveFileWrite& f : g.files) {
        if (f.path.lexically_normal() == path) {
            isCopy = false;
            return &f;
        }
    }
    for (const SaveFileWrite& f : g.files) {
        if (!f.keepBackups) continue;
        for (std::string_view suffix : SaveWriter::kCopiesInRestoreOrder) {
            if (Files::withSuffix(f.path, suffix).lexically_normal() == path) {
                isCopy = true;
                return &f;
            }
        }
    }
    return nullptr;
}

// The handed-over write of `path` that is not durable yet, or null (a durable one is forgotten).
const Handed* handedWriteOf(const fs::path& path) {
    State& s = state();
    auto it = s.handed.find(path);
    if (it == s.handed.end()) return nullptr;
    std::uint64_t completed = 0;
    {
        std::lock_guard lock(s.mutex);
        completed = s.completed;
    }
    if (it->second.upTo <= completed) {
        s.handed.erase(it);
        return nullptr;
    }
    return &it->second;
}

}  // namespace

bool SaveWriter::pendingFor(const fs::path& path) {
    const fs::path p = path.lexically_normal();
    bool isCopy = false;
    return gatheredWriteOf(p, isCopy) != nullptr || handedWriteOf(p) != nullptr;
}

std::shared_ptr<const std::vector<std::uint8_t>> SaveWriter::pendingContents(const fs::path& path) {
    const fs::path p = path.lexically_normal();
    bool isCopy = false;
    if (const SaveFileWrite* f = gatheredWriteOf(p, isCopy)) return isCopy ? nullptr : f->contents;
    if (const Handed* h = handedWriteOf(p)) return h->contents;
    return nullptr;
}

void SaveWriter::settleFor(const fs::path& path) {
    if (pendingFor(path)) settle();
}

// --- Start-up ---

fs::path SaveWriter::intentRecordPath(const fs::path& folder) { return folder / kIntentName; }

SaveWriter::Recovery SaveWriter::recover(const fs::path& folder) {
    settle();
    State& s = state();
    std::lock_guard lock(s.exec);
    Recovery r;
    std::vector<fs::path> folders{folder};
    std::string problem;
    if (auto pairs = Files::exists(intentRecordPath(folder)) ? readIntent(intentRecordPath(folder), problem)
                                                             : std::nullopt) {
        for (const fs::path& f : foldersOf(*pairs)) folders.push_back(f);
    }
    try {
        r = rollForward(folder);
    } catch (const std::exception& e) {
        r.problem = e.what();
    }
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::error_code dec;
        if (e.is_directory(dec)) folders.push_back(e.path());
    }
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const fs::path& f : folders) r.temporariesRemoved += removeLeftovers(f, [](const std::string&) { return true; });
    return r;
}

void SaveWriter::recoverOnce(const fs::path& folder) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (!s.recovered.insert(folder.lexically_normal()).second) return;
    }
    const Recovery r = recover(folder);
    if (r.rolledForward) {
        Log::warning("[Save] a commit stopped by the end of the process was completed: " +
                     std::to_string(r.filesFinished) + " file(s) in " + folder.string());
    } else if (r.recordFound) {
        Log::warning("[Save] an unfinished commit record was dropped (" + r.problem + "): " + folder.string());
    }
    if (r.temporariesRemoved > 0) {
        Log::info("[Save] " + std::to_string(r.temporariesRemoved) + " temporary file(s) of unfinished writes removed");
    }
}

void SaveWriter::rotateBackups(const fs::path& target) {
    std::lock_guard lock(state().exec);
    rotate(target, false, /*copy=*/true);
}

int SaveWriter::keepLastKnownGood(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    int handedOver = 0;
    // A file that shares its bytes with a copy (a restore or a backup of an older build linked
    // them) is written again as a file of its own.
    if (Files::linkCount(target) > 1) {
        write(SaveFileWrite{target, bytes, false});
        ++handedOver;
    }
    if (!lastKnownGoodHolds(target, bytes)) {
        write(SaveFileWrite{Files::withSuffix(target, ".lkg"), bytes, false});
        ++handedOver;
    }
    return handedOver;
}

// --- Figures ---

SaveWriter::MainThreadSpan::MainThreadSpan() : start_(std::chrono::steady_clock::now()), outermost_(t_spanDepth++ == 0) {}

SaveWriter::MainThreadSpan::~MainThreadSpan() {
    --t_spanDepth;
    if (!outermost_) return;
    const auto spent = std::chrono::steady_clock::now() - start_;
    state().mainThreadNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
}

std::chrono::nanoseconds SaveWriter::takeMainThreadTime() {
    return std::chrono::nanoseconds(state().mainThreadNanos.exchange(0));
}

SaveWriter::Counters SaveWriter::counters() {
    const State& s = state();
    return {s.commitsHandedOver.load(), s.commitsMade.load(), s.filesWritten.load()};
}

}  // namespace rt
