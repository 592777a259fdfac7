/*
 * Sends a log message through the level filter, the sink, the active capture, stderr and the log
 * file, in that order, under one process-wide lock. The settings, the open file and the active
 * capture live in a single shared state that the setters change under the same lock. The file is
 * opened on the first message that reaches it, and renamed to a numbered copy once it has grown to
 * the size limit. A capture stores messages from its construction to its destruction and can keep
 * them from stderr and the file.
 */
#include "platform/data/log.h"

#include <cstdio>
#include <mutex>
#include <system_error>

#include "platform/data/data_folder.h"
#include "platform/data/date_time.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

struct LogState {
    // Recursive, so that a sink that logs on the same thread gets past the lock to the `inside`
    // test instead of deadlocking.
    std::recursive_mutex mutex;
    LogLevel minLevel = LogLevel::Info;
    Log::Sink sink;
    bool toStderr = true;
    bool useDefaultFile = true;
    std::optional<fs::path> file;  // the chosen file when not the default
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

// Worked out again for each message, so a data folder that changes is followed. Nullopt means no
// file output: either setFile was given none, or the data folder cannot be had at the moment.
std::optional<fs::path> targetFile(LogState& s) {
    if (!s.useDefaultFile) return s.file;
    try {
        return DataFolder::path() / "logs" / "game.log";
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

fs::path rotated(const fs::path& p, int n) { return fs::path(p.string() + "." + std::to_string(n)); }

// With keepFiles 3, game.log.3 is removed, .2 becomes .3, .1 becomes .2 and game.log becomes
// game.log.1. Going from the oldest down keeps a rename from landing on a copy that has yet to
// move. File errors are ignored; the next message opens the path afresh.
void rotate(LogState& s) {
    // Copied first, because closeOut clears openPath.
    fs::path p = s.openPath;
    closeOut(s);
    std::error_code ec;
    fs::remove(rotated(p, s.keepFiles), ec);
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
        // Without this flag each later message would retry the open and repeat the notice. It goes
        // to stderr directly because the log itself is busy here.
        s.fileBroken = true;
        if (s.toStderr) std::fprintf(stderr, "[Log] cannot open the log file %s\n", target->c_str());
        return nullptr;
    }
    s.openPath = *target;
    // The file is opened for appending, so what an earlier run left in it counts towards the
    // limit.
    s.written = fs::file_size(*target, ec);
    if (ec) s.written = 0;
    return s.out;
}

void writeFile(LogState& s, LogLevel level, std::string_view message) {
    std::FILE* f = openFile(s);
    if (!f) return;
    std::string line = DateTime::now().format("O");
    line += ' ';
    line += logLevelName(level);
    line += ' ';
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), f);
    std::fflush(f);
    s.written += line.size();
    // Tested after the write, so a line is never split between files and the file may pass the
    // limit by part of its last line: at 1048570 bytes, a 40-byte line brings it to 1048610 and
    // then it rotates.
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
    // A message logged from within a sink is dropped here, even for the sink.
    if (level < s.minLevel || s.inside) return;
    s.inside = true;
    // Clears the flag on each way out, including an exception from the sink; left set, it would
    // silence the log for good.
    struct Leave {
        LogState& s;
        ~Leave() { s.inside = false; }
    } leave{s};

    LogRecord record{level, std::string(message)};
    if (s.sink) s.sink(record);
    if (s.capture) {
        s.capture->records_.push_back(record);
        // The sink has already had the message; a capture without pass-through holds it back from
        // stderr and the file.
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

// Nullopt turns file output off. Setting a file also lifts the block left by a failed open.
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

void Log::setRotation(std::uintmax_t maxBytes, int keepFiles) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // A limit of 1 is passed by any line, so each message then gets a file of its own. With
    // keepFiles 0 the full file is deleted rather than renamed.
    s.maxBytes = maxBytes == 0 ? 1 : maxBytes;
    s.keepFiles = keepFiles < 0 ? 0 : keepFiles;
}

// Closes for now only: the next message that reaches the file opens it again.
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

// Matches case-sensitively within a single message; an empty text matches as soon as there is one
// record.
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
