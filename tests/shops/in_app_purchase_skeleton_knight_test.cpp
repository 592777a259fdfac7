// The skeleton knight's in-game unlock: the two stored conditions, the marker and the flag, the
// refusal's toast or sound, and the flag read back from the marker at the next start.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../player/body_test_world.h"
#include "hud/message_popup_ui.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Runs the unlock once per table row and checks four results together: the shop's flag, the stored
// marker, the toast list and the count of error sounds. The two stored progress values go in
// before the call, because the refusal depends on them. A second test goes the other way: it
// stores a value first, builds the scene and looks at the flag without calling the shop at all.
struct UnlockCase {
    const char* name;
    int highLevel;
    int lastClear;
    bool unlocked;
    bool toast;  // the "NeadsClearDifficult" error toast, else the error sound alone
};
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class SkeletonKnightUnlock : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(SkeletonKnightUnlock, NeedsHellClearedToTheLastTower) {
    const UnlockCase& c = GetParam();
    BodyWorld w;
    w.Build();
    rt::Localization::selectLocale("en");
    auto* toasts = w.gameManager->addComponent<MessagePopupUI>();
    rt::SecurePrefs::setInt(StageManager::HighLevelKey, c.highLevel);
    rt::SecurePrefs::setInt("LastClearTowerBoss", c.lastClear);
    // Sounds played while the scene was built are already in this counter, so the check below
    // compares the difference and not the total.
    const int errorsBefore = w.sounds->uiPlayed[static_cast<std::size_t>(SoundEffectManager::UiSound::Error)];

    w.shop->BuySkeletonKnight();

    EXPECT_EQ(w.shop->haveSkeletonKnight, c.unlocked);
    // The fallback of 0 lets a missing key and a stored 0 pass alike: a refusal must leave no
    // marker behind.
    EXPECT_EQ(rt::SecurePrefs::getInt(InAppPurchaseManager::HaveSkeletonKnightKey, 0),
              c.unlocked ? InAppPurchaseManager::skeletonKnightOwnedMarker : 0);
    // This has to stop the test on a mismatch, since the block below reads element 0 of the list.
    ASSERT_EQ(toasts->shownMessages.size(), c.toast ? 1u : 0u);
    if (c.toast) {
        EXPECT_EQ(toasts->shownMessages[0].type, 2);
        const std::string hell = StageManager::StageText("Hell");
        EXPECT_NE(toasts->shownMessages[0].text.find(hell), std::string::npos);
        // The stage name must have replaced the placeholder, so the raw token may not remain in
        // the text.
        EXPECT_EQ(toasts->shownMessages[0].text.find("{TARGET}"), std::string::npos);
    }
    const int errors = w.sounds->uiPlayed[static_cast<std::size_t>(SoundEffectManager::UiSound::Error)] - errorsBefore;
    EXPECT_EQ(errors, c.unlocked ? 0 : 1) << "the toast plays the error sound itself";
}

// towerDifficultMax is 63: Hell's last floor cleared is 204; a Hell lord's record is tower + 26.
INSTANTIATE_TEST_SUITE_P(
    Table, SkeletonKnightUnlock,
    ::testing::Values(UnlockCase{"Hell cleared to the last tower", 204, 38, true, false},
                      UnlockCase{"one level short", 203, 38, false, true},
                      UnlockCase{"the record of the tenth tower on Hell is not enough", 204, 35, false, true},
                      UnlockCase{"below Hell only the sound", 135, 38, false, false},
                      UnlockCase{"on Hell's first floors the toast", 136, 0, false, true}),
    test_support::CaseName{});

TEST(SkeletonKnightUnlock, TheStoredMarkerIsTheFlagAtTheNextStart) {
    for (const std::int32_t stored : {InAppPurchaseManager::skeletonKnightOwnedMarker, 1}) {
        BodyWorld w;
        // The value must be stored before Build, as nothing after it asks the shop to read the key
        // again. A plain 1 is tried beside the marker because the flag is expected from an exact
        // match.
        rt::SecurePrefs::setInt(InAppPurchaseManager::HaveSkeletonKnightKey, stored);
        w.Build();
        EXPECT_EQ(w.shop->haveSkeletonKnight, stored == InAppPurchaseManager::skeletonKnightOwnedMarker) << stored;
    }
}

}  // namespace
}  // namespace game::test
