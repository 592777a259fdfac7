// Every test starts with the first run's welcome window shut (as the game's --skip-intro keeps
// it), so a test of another part that boots the tutorial plays on as it did before the window
// existed. The window's own tests open it (TutorialDirector::skipIntro = false, or the main
// scene fixture's keepIntro).
#include <gtest/gtest.h>

#include "tutorial/tutorial_director.h"

namespace {

class IntroOffListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { game::TutorialDirector::skipIntro = true; }
};

[[maybe_unused]] const bool kOffListenerRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new IntroOffListener);
    return true;
}();

}  // namespace
