// The fixture the quest tests start from: a fresh data folder with its own preferences, the random
// seed 11 and the English text tables; the world the test builds goes first on tear down, then the
// tables, the preferences, the save guard and the data folder as they were.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/data/data_folder.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "save/save_data_integrity_guard.h"
#include "support/temp_folder.h"

namespace game::quest_test {

template <class World>
class QuestFixture : public ::testing::Test {
private:
    rt::test::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<rt::SecurePrefs::Scoped> prefs_;

protected:
    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        prefs_ = std::make_unique<rt::SecurePrefs::Scoped>(folder_.path() / "prefs");
        rt::Random::setSeed(11);
        rt::Localization::reset();
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        ASSERT_TRUE(rt::Localization::selectLocale("en"));
    }
    void TearDown() override {
        world_.reset();
        rt::Localization::reset();
        prefs_.reset();
        SaveDataIntegrityGuard::ResetForTests();
        rt::DataFolder::setPath(previousFolder_);
    }

    std::unique_ptr<World> world_;
};

}  // namespace game::quest_test
