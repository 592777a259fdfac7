// Every test starts with no protected store and no plain preferences bound, as a new program
// does: the first use binds them to the data folder of that moment. A binding an earlier test
// made (by reading a setting through the stores, say) would otherwise outlive it and send the
// next test's writes to another folder: the application's run would save into the earlier
// test's store and leave its own data folder without them.
#include <gtest/gtest.h>

#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"

namespace {

class BoundStoresListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        rt::SecurePrefs::close();
        rt::PlayerPrefs::close();
    }
};

[[maybe_unused]] const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new BoundStoresListener);
    return true;
}();

}  // namespace
