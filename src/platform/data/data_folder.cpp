#include "platform/data/data_folder.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/settings.h"

namespace rt {

namespace {

struct FolderState {
    std::mutex mutex;
    std::optional<std::filesystem::path> chosen;
    std::optional<std::filesystem::path> ensured;  // the folder last known to exist
};

FolderState& folderState() {
    static FolderState s;
    return s;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The log's default file (logs/game.log) lives in this folder, in every program that has one:
// bound before main runs, so even the first message finds it.
[[maybe_unused]] const bool kLogFolderBound = [] {
    Log::setDefaultFolder([] { return DataFolder::path(); });
    return true;
}();

// The folder is the home folder or one of its parents.
bool holdsHome(const std::filesystem::path& folder) {
    const std::string home = env("HOME");
    if (home.empty()) return false;
    std::error_code ec;
    const std::filesystem::path f = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return true;
    const std::filesystem::path h = std::filesystem::weakly_canonical(home, ec);
    if (ec) return false;
    const std::filesystem::path rel = h.lexically_relative(f);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::filesystem::path DataFolder::defaultPath() {
    std::string dir = Settings::get(settings::kDataDir, "");
    if (!dir.empty()) return std::filesystem::path(dir);
    std::string xdg = env("XDG_DATA_HOME");
    if (!xdg.empty()) return std::filesystem::path(xdg) / "tower_rpg";
    std::string home = env("HOME");
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "tower_rpg";
    return std::filesystem::current_path() / "tower_rpg_data";
}

std::filesystem::path DataFolder::path() {
    FolderState& s = folderState();
    std::lock_guard lock(s.mutex);
    std::filesystem::path p = s.chosen ? *s.chosen : defaultPath();
    if (s.ensured && *s.ensured == p) return p;
    try {
        Files::makeDir(p);
    } catch (const FileError& e) {
        throw FileError("cannot create the data folder", p, e.code());
    }
    // The save data, the session and the logs are the player's alone: a folder made by an older
    // build (0755 folders, 0644 files) is closed to other users the first time it is used. A
    // folder that holds the home folder (a mistyped --data-dir) is left as it is.
    if (!holdsHome(p)) Files::restrictToUser(p);
    s.ensured = p;
    return p;
}

void DataFolder::setPath(std::filesystem::path folder) {
    FolderState& s = folderState();
    std::lock_guard lock(s.mutex);
    s.chosen = std::move(folder);
    s.ensured.reset();
}

void DataFolder::reset() {
    FolderState& s = folderState();
    std::lock_guard lock(s.mutex);
    s.chosen.reset();
    s.ensured.reset();
}

}  // namespace rt
