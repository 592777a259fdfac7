// A data folder of a benchmark's own: a fresh folder under the system's temporary folder with
// its protected store, the log quiet, and optionally the save writer's thread running. All of it
// is undone when the object goes (the writer stopped and its replies drained first).
#pragma once

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/data/data_folder.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"

namespace bench_support {

class BenchDataFolder {
public:
    BenchDataFolder(const std::string& prefix, bool saveWriter) : saveWriter_(saveWriter) {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        rt::Log::setFile(std::nullopt);
        rt::Log::setStderrEnabled(false);
        rt::DataFolder::setPath(folder_);
        store_.emplace(folder_);
        if (saveWriter_) rt::SaveWriter::startThread();
    }
    ~BenchDataFolder() {
        if (saveWriter_) {
            rt::SaveWriter::stopThread();
            rt::MainThreadQueue::drain();
        }
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

private:
    bool saveWriter_;
    std::filesystem::path folder_;
    std::optional<rt::SecurePrefs::Scoped> store_;
};

}  // namespace bench_support
