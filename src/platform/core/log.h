// The one logging facade. Messages carry their own tags ("[CloudSave] ..."). Each goes to
// stderr and to a rotating file in the data folder (logs/game.log, rotated at about 1 MB, three
// old files kept). Never pass secrets (passwords, keys) in a message.
//
// The log knows nothing of the data folder itself: the data folder hands it the folder of the
// default file (setDefaultFolder), so every part of the runtime can log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogRecord {
    LogLevel level;
    std::string message;
};

const char* logLevelName(LogLevel level);

class Log {
public:
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    // Messages below this level are dropped everywhere (default Info).
    static void setMinLevel(LogLevel level);
    static LogLevel minLevel();

    // An extra receiver of every record that passes the level (the runner's console, tests).
    // The sink must not log. An empty function removes it.
    using Sink = std::function<void(const LogRecord&)>;
    static void setSink(Sink sink);

    static void setStderrEnabled(bool on);
    // The log file: a path, or nullopt to write none. The default is logs/game.log in the data
    // folder, opened on the first message.
    static void setFile(std::optional<std::filesystem::path> path);
    static void useDefaultFile();
    // Where the default file's folder is: asked each time the default file is opened, so it
    // follows a change of folder. It may throw, and then no file is written. Without a source
    // (a program without a data folder) there is no default file. Returns the source it replaces.
    using FolderSource = std::function<std::filesystem::path()>;
    static FolderSource setDefaultFolder(FolderSource source);
    // Rotation: when the file passes maxBytes it becomes game.log.1 (older ones shift up to
    // keepFiles) and a new file starts.
    static void setRotation(std::uintmax_t maxBytes, int keepFiles);
    // Closes the file (it reopens on the next message).
    static void closeFile();
};

// Collects the records logged during its lifetime, for tests. While one is alive, records go to
// the innermost capture instead of stderr and the file (unless passThrough).
class LogCapture {
public:
    explicit LogCapture(bool passThrough = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return records_; }
    // Whether a record (of that level) contains the text.
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    std::size_t count(LogLevel level) const;
    // Every message joined by newlines (to search for leaked text).
    std::string all() const;
    void clear() { records_.clear(); }

private:
    friend class Log;
    std::vector<LogRecord> records_;
    bool passThrough_;
    LogCapture* outer_;
};

}  // namespace rt
