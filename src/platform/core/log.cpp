/*
 * Filters each message by level, then hands it to the sink, the innermost capture, stderr and the
 * log file in that order. All settings and the open file live in one LogState behind one mutex.
 * The file is opened lazily by openFile on a write, so the setters only close the old one and
 * record what to use next. Rotation follows the write that reaches the size limit.
 */
#include "platform/core/log.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/core/time.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

struct LogState {
    // Recursive, so that a sink which logs can take the lock again on its own thread and be turned
    // away by the inside flag instead of deadlocking.
    std::recursive_mutex mutex;
    LogLevel minLevel = LogLevel::Info;
    Log::Sink sink;
    bool toStderr = true;
    bool useDefaultFile = true;
    std::optional<fs::path> file;  // the chosen file when not the default
    Log::FolderSource defaultFolder;
    std::FILE* out = nullptr;
    fs::path openPath;
    std::uintmax_t written = 0;
    std::uintmax_t maxBytes = 1024 * 1024;
    int keepFiles = 3;
    bool fileBroken = false;  // a failed open stops file output until the file is set again
    LogCapture* capture = nullptr;
    bool inside = false;  // a sink or capture that logs would recurse
};

LogState& state() {
    static LogState s;
    return s;
}

void closeOut(LogState& s) {
    if (s.out) std::fclose(s.out);
    s.out = nullptr;
    s.openPath.clear();
    s.written = 0;
}

// Empty means no file: none was chosen, no folder source is set, or the source threw a
// std::exception.
std::optional<fs::path> targetFile(LogState& s) {
    if (!s.useDefaultFile) return s.file;
    if (!s.defaultFolder) return std::nullopt;
    try {
        return s.defaultFolder() / "logs" / "game.log";
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void appendPadded(std::string& out, std::int64_t value, int width) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
    out += buf;
}

// The UTC time of a line, as "2024-05-01T09:30:00.1234567Z" (ticks of 100 ns since 0001-01-01).
std::string stamp(std::int64_t ticks) {
    constexpr std::int64_t kTicksPerDay = 86'400 * Clock::kTicksPerSecond;
    constexpr std::int64_t kDaysTo1970 = Clock::kUnixEpochTicks / kTicksPerDay;
    if (ticks < 0) ticks = 0;
    const std::int64_t inDay = ticks % kTicksPerDay;
    // Days since 1970-01-01 to a civil date (proleptic Gregorian calendar, eras of 400 years).
    const std::int64_t z = ticks / kTicksPerDay - kDaysTo1970 + 719468;
    // Here z counts days from 1 March of year 0, so a leap day falls at the end of its year. For
    // 1970-01-01, z is 719468, giving era 4, doe 135080, yoe 369, doy 306 and mp 10, hence day 1,
    // month 1 and year 369 + 1600 + 1 = 1970.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 0 to 9 are March to December, and 10 and 11 are January and
    // February, which belong to the next calendar year.
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    const std::int64_t second = inDay / Clock::kTicksPerSecond;
    std::string out;
    out.reserve(28);
    appendPadded(out, year, 4);
    out += '-';
    appendPadded(out, month, 2);
    out += '-';
    appendPadded(out, day, 2);
    out += 'T';
    appendPadded(out, second / 3600, 2);
    out += ':';
    appendPadded(out, second / 60 % 60, 2);
    out += ':';
    appendPadded(out, second % 60, 2);
    out += '.';
    appendPadded(out, inDay % Clock::kTicksPerSecond, 7);
    out += 'Z';
    return out;
}

fs::path rotated(const fs::path& p, int n) { return fs::path(p.string() + "." + std::to_string(n)); }

void rotate(LogState& s) {
    // Copied because closeOut clears openPath. The next message finds no open file and starts a
    // new one.
    fs::path p = s.openPath;
    closeOut(s);
    std::error_code ec;
    fs::remove(rotated(p, s.keepFiles), ec);
    // Shifts from the oldest down so no file is overwritten before it has moved. With keepFiles 3,
    // .3 is removed, .2 becomes .3, .1 becomes .2, and the current file becomes .1. With 0 the
    // current file is just deleted.
    for (int i = s.keepFiles - 1; i >= 1; --i) {
        if (fs::exists(rotated(p, i), ec)) fs::rename(rotated(p, i), rotated(p, i + 1), ec);
    }
    if (s.keepFiles >= 1) {
        fs::rename(p, rotated(p, 1), ec);
    } else {
        fs::remove(p, ec);
    }
}

std::FILE* openFile(LogState& s) {
    if (s.fileBroken) return nullptr;
    // Worked out for each message, so a folder source that returns a new place moves the log there
    // on the next write.
    std::optional<fs::path> target = targetFile(s);
    if (!target) {
        closeOut(s);
        return nullptr;
    }
    if (s.out && s.openPath == *target) return s.out;
    closeOut(s);
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    s.out = std::fopen(target->c_str(), "ab");
    if (!s.out) {
        // Without this flag each later message would retry the open and repeat the stderr line.
        s.fileBroken = true;
        if (s.toStderr) std::fprintf(stderr, "[Log] cannot open the log file %s\n", target->c_str());
        return nullptr;
    }
    s.openPath = *target;
    // The file is opened for appending, so bytes from earlier runs count towards the rotation
    // limit.
    s.written = fs::file_size(*target, ec);
    if (ec) s.written = 0;
    return s.out;
}

void writeFile(LogState& s, LogLevel level, std::string_view message) {
    std::FILE* f = openFile(s);
    if (!f) return;
    std::string line = stamp(Clock::utcNowTicks());
    line += ' ';
    line += logLevelName(level);
    line += ' ';
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), f);
    // Flushed per line, so a line does not wait in the stdio buffer if the program then crashes.
    std::fflush(f);
    s.written += line.size();
    // Checked after the write, so a line is never split and a file can pass maxBytes by part of
    // its last line.
    if (s.written >= s.maxBytes) rotate(s);
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARN";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The flag is read under the lock, so it drops only messages logged from within a write on the
    // same thread; other threads wait their turn.
    if (level < s.minLevel || s.inside) return;
    s.inside = true;
    struct Leave {
        LogState& s;
        // Clears the flag on every way out, including the early return for a capture and a sink
        // that throws. It runs before the lock is released.
        ~Leave() { s.inside = false; }
    } leave{s};

    LogRecord record{level, std::string(message)};
    if (s.sink) s.sink(record);
    if (s.capture) {
        // Only the innermost capture stores the record. passThrough lets it go on to stderr and
        // the file, not to an outer capture.
        s.capture->records_.push_back(record);
        if (!s.capture->passThrough_) return;
    }
    if (s.toStderr) {
        std::fprintf(stderr, "%s %.*s\n", logLevelName(level), static_cast<int>(message.size()), message.data());
    }
    writeFile(s, level, message);
}

void Log::setMinLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().minLevel = level;
}

LogLevel Log::minLevel() {
    std::lock_guard lock(state().mutex);
    return state().minLevel;
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void Log::setStderrEnabled(bool on) {
    std::lock_guard lock(state().mutex);
    state().toStderr = on;
}

void Log::setFile(std::optional<fs::path> path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    closeOut(s);
    s.useDefaultFile = false;
    s.file = std::move(path);
    s.fileBroken = false;
}

void Log::useDefaultFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    closeOut(s);
    s.useDefaultFile = true;
    s.file.reset();
    s.fileBroken = false;
}

Log::FolderSource Log::setDefaultFolder(FolderSource source) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // After the swap, source holds the previous function, which is returned so a caller can put it
    // back.
    std::swap(s.defaultFolder, source);
    // A file chosen with setFile stays open, as it does not depend on the folder.
    if (s.useDefaultFile) {
        closeOut(s);
        s.fileBroken = false;
    }
    return source;
}

void Log::setRotation(std::uintmax_t maxBytes, int keepFiles) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // A limit of 0 is stored as 1, which rotates after each line.
    s.maxBytes = maxBytes == 0 ? 1 : maxBytes;
    s.keepFiles = keepFiles < 0 ? 0 : keepFiles;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    closeOut(s);
}

// --- LogCapture ---

LogCapture::LogCapture(bool passThrough) : passThrough_(passThrough) {
    std::lock_guard lock(state().mutex);
    outer_ = state().capture;
    state().capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(state().mutex);
    // Captures nest; restore the one that was active before this.
    if (state().capture == this) state().capture = outer_;
}

bool LogCapture::contains(std::string_view text) const {
    for (const LogRecord& r : records_)
        if (r.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (const LogRecord& r : records_)
        if (r.level == level && r.message.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::count(LogLevel level) const {
    std::size_t n = 0;
    for (const LogRecord& r : records_)
        if (r.level == level) ++n;
    return n;
}

std::string LogCapture::all() const {
    std::string s;
    for (const LogRecord& r : records_) {
        s += r.message;
        s += '\n';
    }
    return s;
}

}  // namespace rt
