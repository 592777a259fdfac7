// Every test starts with the static state of the game's classes at its start values, as in a
// new program (rt::StaticResets::resetAll): what an earlier test left in a static member cannot
// reach the next test, whatever the order.
#include <gtest/gtest.h>

#include "platform/core/static_resets.h"

namespace {

class StaticResetsListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { rt::StaticResets::resetAll(); }
};

[[maybe_unused]] const bool kResetsListenerRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StaticResetsListener);
    return true;
}();

}  // namespace
