// A fresh data folder with its own protected store for each test, and a clean integrity guard.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/time.h"
#include "platform/data/crypto.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/secure_prefs.h"
#include "support/temp_folder.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"

namespace game::test {

// Gives each save test its own temporary data folder, a protected store inside it and a fixed
// clock, and turns bytes into text and back for comparisons. SetUp and TearDown change state that
// the whole process shares, so a derived fixture that overrides them must call these versions too.
inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
inline std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembered before the switch, as TearDown has to put it back.
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        prefs_ = std::make_unique<rt::SecurePrefs::Scoped>(folder_.path() / "prefs");
        // 2024-05-01 12:00:00 UTC
        rt::Clock::overrideUtcTicks(638'501'616'000'000'000);
    }
    void TearDown() override {
        rt::Clock::clearOverrides();
        // Closed while its folder still exists; the folder itself is removed later, with the
        // members.
        prefs_.reset();
        rt::DataFolder::setPath(previousFolder_);
    }

    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

    // The content of a protected file or copy, or "<unreadable>".
    static std::string ReadProtected(const std::filesystem::path& p) {
        // A failed read becomes a marker text, so a comparison fails with a clear message instead
        // of matching an empty file.
        rt::ProtectedReadResult r = SecureSaveFile::ReadCandidateAllBytes(p);
        return r.success ? Text(r.bytes) : std::string("<unreadable>");
    }

private:
    rt::test::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<rt::SecurePrefs::Scoped> prefs_;
};

}  // namespace game::test
