/*
 * Lists, reads, writes, moves and removes files through POSIX calls and std::filesystem, with
 * FileError carrying the path and error code of a failure. In atomicReplace, new content reaches
 * its target through a temporary file beside it: write, flush, rename over the target, flush the
 * folder, in that order, so a reader finds either the old or the new content. copy, the
 * cross-device part of move and the fallback of linkOver build on it. step() announces stages to
 * one fault hook shared by the process, and a hook that throws ends the operation at that point.
 */
#include "platform/data/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <memory>
#include <mutex>
#include <random>

#include "platform/data/data_folder.h"
#include "platform/data/settings.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// The hook is read by the save writer's thread too: it is swapped under a lock and called
// through a shared copy.
struct HookSlot {
    std::mutex mutex;
    std::shared_ptr<const Files::FaultHook> hook;
};

HookSlot& hookSlot() {
    static HookSlot slot;
    return slot;
}

// The shared copy keeps the hook alive after the lock is released, so a hook may run while another
// thread swaps it, and may itself swap hooks without a deadlock.
std::shared_ptr<const Files::FaultHook> currentHook() {
    HookSlot& h = hookSlot();
    std::lock_guard lock(h.mutex);
    return h.hook;
}

// An empty function is stored as null, which lets step() test the pointer alone. The previous hook
// is returned so that ScopedFaultHook can put it back.
Files::FaultHook exchangeHook(Files::FaultHook next) {
    HookSlot& h = hookSlot();
    std::lock_guard lock(h.mutex);
    Files::FaultHook previous = h.hook ? *h.hook : Files::FaultHook();
    h.hook = next ? std::make_shared<const Files::FaultHook>(std::move(next)) : nullptr;
    return previous;
}

void step(FileStep s, const fs::path& p) {
    if (auto hook = currentHook()) (*hook)(s, p);
}

// Save data is the player's alone: files are created for the user only, folders too.
constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

[[noreturn]] void fail(const std::string& op, const fs::path& p) { throw FileError(op, p, lastError()); }

Files::ByteView asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Closes the descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result (close can report a failed delayed write).
    bool close() {
        int fd = fd_;
        // Cleared before the close so that the destructor does not close the number again; by then
        // another thread may have been given it for a new file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void writeAll(int fd, Files::ByteView bytes, const fs::path& p) {
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("write", p);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

void syncFd(int fd, const fs::path& p) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) fail("flush to device", p);
    }
}

// A new or renamed entry belongs to the folder, and flushing the file alone does not ensure that
// its name survives a power loss.
void syncFolder(const fs::path& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) fail("open folder", folder);
    syncFd(fd.get(), folder);
}

std::string randomSuffix() {
    thread_local std::mt19937_64 gen{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::uint64_t v = gen();
    std::string s(16, '0');
    for (char& c : s) {
        c = hex[v & 0xF];
        v >>= 4;
    }
    return s;
}

bool globMatch(std::string_view pattern, std::string_view name) {
    // Iterative match with back-tracking to the last '*'.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The '*' first stands for nothing. On a later mismatch it takes one more character
            // and matching resumes after it: save*.dat against save.1.dat tries the first dot,
            // fails at 1, and succeeds from the second dot.
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

template <class Pred>
std::vector<fs::path> listWhere(const fs::path& folder, Pred pred) {
    std::vector<fs::path> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) return out;
        throw FileError("list folder", folder, ec);
    }
    for (const fs::directory_entry& e : it) {
        std::error_code tec;
        if (!e.is_regular_file(tec)) continue;
        if (pred(e.path().filename().string())) out.push_back(e.path());
    }
    // Directory order is unspecified, and keepLastByName depends on the sort.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

FileError::FileError(const std::string& operation, const fs::path& path, std::error_code code)
    : std::runtime_error(operation + " failed for '" + path.string() + "': " + code.message()),
      path_(path),
      code_(code) {}

FileError::FileError(const std::string& operation, const fs::path& path, FileErrorKind kind, const std::string& reason)
    : std::runtime_error(operation + " failed for '" + path.string() + "': " + reason),
      path_(path),
      code_(std::make_error_code(kind == FileErrorKind::TooLarge ? std::errc::file_too_large
                                                                  : std::errc::invalid_argument)),
      kind_(kind) {}

// Looks at the text alone. Subfolders are allowed, as in logs/a.txt, and so is a..b, because only
// a whole part equal to '..' is refused.
void Files::checkName(std::string_view name) {
    auto reject = [&](const char* why) {
        throw PathError("file name '" + std::string(name) + "' " + why);
    };
    if (name.empty()) reject("is empty");
    // c_str() ends at the first NUL, so the system would open a shorter name than the one checked.
    if (name.find('\0') != std::string_view::npos) reject("contains a NUL character");
    if (name.find('\\') != std::string_view::npos) reject("contains a backslash");
    fs::path p{std::string(name)};
    if (p.is_absolute() || p.has_root_path()) reject("is absolute; it would leave its folder");
    for (const fs::path& part : p) {
        if (part == "..") reject("contains '..'; it would leave its folder");
    }
}

fs::path Files::resolve(const fs::path& folder, std::string_view name) {
    checkName(name);
    return folder / fs::path(std::string(name));
}

fs::path Files::inDataFolder(std::string_view name) {
    checkName(name);  // before the folder is created
    return DataFolder::path() / fs::path(std::string(name));
}

bool Files::exists(const fs::path& path) {
    std::error_code ec;
    // An error counts as absent. Links are followed, so a link whose target is gone also gives
    // false.
    return fs::exists(path, ec);
}

std::vector<fs::path> Files::listByPrefix(const fs::path& folder, std::string_view prefix) {
    return listWhere(folder, [&](const std::string& n) { return n.starts_with(prefix); });
}

std::vector<fs::path> Files::listMatching(const fs::path& folder, std::string_view pattern) {
    return listWhere(folder, [&](const std::string& n) { return globMatch(pattern, n); });
}

std::size_t Files::readLimit() {
    constexpr std::size_t kDefault = 64u * 1024u * 1024u;
    const std::string text = Settings::get(settings::kMaxReadBytes, "");
    std::size_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole setting must be a positive decimal number. 10MB (which stops at M), 0 and a number
    // too large for size_t give the default of 67108864 bytes.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value == 0) return kDefault;
    return value;
}

Files::Bytes Files::readBytes(const fs::path& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) fail("open", path);
    struct stat st {};
    // Asks the open descriptor, not the path, so the file tested is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) fail("stat", path);
    if (!S_ISREG(st.st_mode)) {
        const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                           : S_ISFIFO(st.st_mode) ? "a FIFO"
                           : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                          : "a special file";
        throw FileError("read", path, FileErrorKind::NotRegularFile, std::string("not a regular file (") + what + ")");
    }
    const std::size_t limit = readLimit();
    const auto tooLarge = [&] {
        return FileError("read", path, FileErrorKind::TooLarge,
                         "larger than the read limit of " + std::to_string(limit) + " bytes");
    };
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > limit) throw tooLarge();
    Bytes out;
    out.reserve(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0);
    std::array<std::uint8_t, 64 * 1024> buf{};
    for (;;) {
        // Never more than one byte past the limit, even when the file grows while it is read.
        const std::size_t room = limit + 1 - out.size();
        ssize_t n = ::read(fd.get(), buf.data(), std::min(buf.size(), room));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("read", path);
        }
        if (n == 0) break;
        out.insert(out.end(), buf.begin(), buf.begin() + n);
        // With a limit of 100, a file of 100 bytes leaves room for 1 more and ends with n 0; a
        // 101st byte arrives here and is refused.
        if (out.size() > limit) throw tooLarge();
    }
    return out;
}

std::string Files::readText(const fs::path& path) {
    Bytes b = readBytes(path);
    std::size_t skip = 0;
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) skip = 3;
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(skip), b.end());
}

void Files::atomicReplace(const fs::path& path, ByteView bytes) {
    if (path.filename().empty()) throw PathError("atomicReplace needs a file path, got '" + path.string() + "'");
    const fs::path folder = folderOf(path);
    // Must match what temporaryName builds with the tag tmp: save.dat gives .save.dat.tmp- here.
    // Writers of the same target must take turns, as the sweep below would also remove a temporary
    // still in use.
    const std::string tempPrefix = std::string(".").append(path.filename().string()).append(".tmp-");
    // Temporary files of this target left by a process that died mid-write are of no use.
    std::error_code listError;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, listError)) {
        if (e.path().filename().string().starts_with(tempPrefix)) {
            std::error_code ec;
            fs::remove(e.path(), ec);
        }
    }
    const fs::path temp = temporaryName(path, "tmp");
    writeTemporary(temp, bytes, path);
    try {
        renameOver(temp, path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    step(FileStep::Renamed, path);
    // Without this flush a power failure could undo the rename, although the data of the new file
    // is already flushed.
    syncFolder(folder);
    step(FileStep::DirFlushed, path);
}

void Files::atomicReplace(const fs::path& path, std::string_view text) { atomicReplace(path, asBytes(text)); }

bool Files::createNew(const fs::path& path, ByteView bytes) {
    {
        // O_EXCL makes the test and the creation one step, so of two callers racing for a name at
        // most one gets true.
        Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode));
        if (fd.get() < 0) {
            if (errno == EEXIST) return false;
            fail("create", path);
        }
        writeAll(fd.get(), bytes, path);
        syncFd(fd.get(), path);
        if (!fd.close()) fail("close", path);
    }
    syncFolder(folderOf(path));
    step(FileStep::Created, path);
    return true;
}

bool Files::createNew(const fs::path& path, std::string_view text) { return createNew(path, asBytes(text)); }

void Files::writeInPlace(const fs::path& path, ByteView bytes) { writeInPlace(path, bytes, FileStep::WrittenInPlace); }

// Truncates an existing file and keeps its inode, so other hard links see the new content, and a
// stop midway can leave it short. kFileMode applies only when the file is created. The last
// parameter lets a caller name the step the hook gets.
void Files::writeInPlace(const fs::path& path, ByteView bytes, FileStep reported) {
    {
        Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode));
        if (fd.get() < 0) fail("open for writing", path);
        writeAll(fd.get(), bytes, path);
        syncFd(fd.get(), path);
        if (!fd.close()) fail("close", path);
    }
    syncFolder(folderOf(path));
    step(reported, path);
}

void Files::writeInPlace(const fs::path& path, std::string_view text) { writeInPlace(path, asBytes(text)); }

void Files::copy(const fs::path& from, const fs::path& to, bool overwrite) {
    // The whole source is read first, under the limit of readBytes, so a failed read leaves the
    // target untouched. The result is a new file created with kFileMode, whatever mode the source
    // had.
    Bytes b = readBytes(from);
    if (!overwrite && exists(to)) throw FileError("copy to", to, std::make_error_code(std::errc::file_exists));
    atomicReplace(to, b);
}

void Files::move(const fs::path& from, const fs::path& to, bool overwrite) {
    if (!exists(from)) throw FileError("move", from, std::make_error_code(std::errc::no_such_file_or_directory));
    if (!overwrite && exists(to)) throw FileError("move to", to, std::make_error_code(std::errc::file_exists));
    if (::rename(from.c_str(), to.c_str()) != 0) {
        if (errno != EXDEV) fail("move to", to);
        // Another device: copy, then drop the source.
        copy(from, to, true);
        // The source goes only after copy has flushed the target, so a crash in between leaves two
        // files rather than none.
        remove(from);
    }
    syncFolder(folderOf(to));
    if (folderOf(from) != folderOf(to)) syncFolder(folderOf(from));
    step(FileStep::Moved, to);
}

fs::path Files::moveAside(const fs::path& from, const fs::path& to) {
    fs::path free = to;
    // exists follows links and misses a dangling one, hence the second test. If old.dat and
    // old.dat.2 are taken, the file goes to old.dat.3.
    for (int n = 2; exists(free) || fs::is_symlink(free); ++n) free = withSuffix(to, "." + std::to_string(n));
    move(from, free, false);
    return free;
}

bool Files::remove(const fs::path& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    if (ec) throw FileError("remove", path, ec);
    if (removed) {
        step(FileStep::Removed, path);
    }
    return removed;
}

void Files::linkOver(const fs::path& from, const fs::path& to) {
    // link refuses a name that exists, so the link is made under a temporary name and renamed over
    // the target. Afterwards both names share one inode: writeInPlace on either changes both,
    // while atomicReplace gives its target a new inode and leaves the other name alone.
    const fs::path temp = temporaryName(to, "link");
    if (::link(from.c_str(), temp.c_str()) != 0) {
        const int err = errno;
        if (err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS) {
            copy(from, to, true);  // no hard links here: a copy is the snapshot
            return;
        }
        throw FileError("link", from, std::error_code(err, std::generic_category()));
    }
    if (::rename(temp.c_str(), to.c_str()) != 0) {
        // Saved before unlink, which may change errno.
        const std::error_code ec = lastError();
        ::unlink(temp.c_str());
        throw FileError("rename link over", to, ec);
    }
}

bool Files::sameFile(const fs::path& a, const fs::path& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

fs::path Files::withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path p = path;
    p += std::string(suffix);
    return p;
}

void Files::keepLastByName(const fs::path& folder, std::string_view prefix, std::size_t keep) {
    const std::vector<fs::path> found = listByPrefix(folder, prefix);  // sorted by name
    // Adding keep to i avoids the unsigned wrap of size() - keep when fewer files exist. With 5
    // found and keep 3, indexes 0 and 1 go. The names must sort from oldest to newest: b10 comes
    // before b9.
    for (std::size_t i = 0; i + keep < found.size(); ++i) remove(found[i]);
}

// The same folder keeps the later rename on one file system. The leading dot keeps the temporary
// out of a listByPrefix for the target's name.
fs::path Files::temporaryName(const fs::path& target, std::string_view tag) {
    std::string name = ".";
    name.append(target.filename().string()).append(".").append(tag).append("-").append(randomSuffix());
    return folderOf(target) / name;
}

void Files::writeTemporary(const fs::path& temp, ByteView bytes, const fs::path& target) {
    bool created = false;
    try {
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode));
        if (fd.get() < 0) fail("create temporary file", temp);
        // Set only after O_EXCL made the file, so that the cleanup does not unlink one that was
        // already there.
        created = true;
        writeAll(fd.get(), bytes, temp);
        step(FileStep::TempWritten, target);
        // The data must reach the device before atomicReplace renames, or a power loss could leave
        // the target's name on an empty or partial file.
        syncFd(fd.get(), temp);
        step(FileStep::TempFlushed, target);
        if (!fd.close()) fail("close", temp);
    } catch (const SimulatedCrash&) {
        // A simulated crash leaves the temporary behind, as a real one would; the next
        // atomicReplace of the target sweeps it away.
        throw;
    } catch (...) {
        if (created) ::unlink(temp.c_str());
        throw;
    }
}

void Files::renameOver(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) fail("rename over", to);
}

void Files::flushFolder(const fs::path& folder) { syncFolder(folder); }

void Files::makeDir(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return;
    // Each missing part is created for the user alone (a umask may take more bits, never fewer).
    fs::path built;
    for (const fs::path& part : path) {
        built /= part;
        if (fs::is_directory(built, ec)) continue;
        // EEXIST is accepted because another process may have made the folder meanwhile. A file of
        // that name also gives EEXIST; then the next part or the check after the loop fails.
        if (::mkdir(built.c_str(), kFolderMode) != 0 && errno != EEXIST) fail("create folder", built);
    }
    if (!fs::is_directory(path, ec)) throw FileError("create folder", path, std::make_error_code(std::errc::not_a_directory));
}

int Files::restrictToUser(const fs::path& folder) {
    int changed = 0;
    const auto tighten = [&](const fs::path& p) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) return;
        // Links are not followed (their own modes mean nothing), nor anything of another owner.
        if (S_ISLNK(st.st_mode) || st.st_uid != ::geteuid()) return;
        if ((st.st_mode & 077) == 0) return;
        // Keeps the owner's bits alone: 0644 becomes 0600 and 0755 becomes 0700. A failed chmod is
        // not counted and does not stop the walk.
        if (::chmod(p.c_str(), st.st_mode & 0700) == 0) ++changed;
    };
    tighten(folder);
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) tighten(it->path());
    return changed;
}

fs::perms Files::permissionsOf(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (ec) throw FileError("stat", path, ec);
    return st.permissions() & fs::perms::mask;
}

std::uintmax_t Files::linkCount(const fs::path& path) {
    struct stat st {};
    // 0 means the path could not be examined; a file with a second hard link gives at least 2.
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return static_cast<std::uintmax_t>(st.st_nlink);
}

bool Files::isRegularFile(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void Files::flushToDevice(const fs::path& path) {
    // fsync covers the file, not just what this descriptor wrote, so a read-only open is enough.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail("open", path);
    syncFd(fd.get(), path);
}

void Files::setFaultHook(FaultHook hook) { exchangeHook(std::move(hook)); }

void Files::reportStep(FileStep s, const fs::path& path) { step(s, path); }

Files::ScopedFaultHook::ScopedFaultHook(FaultHook hook) : previous_(exchangeHook(std::move(hook))) {}

// Restores the hook that was there at construction, so nested scopes must end in reverse order.
Files::ScopedFaultHook::~ScopedFaultHook() { exchangeHook(std::move(previous_)); }

}  // namespace rt
