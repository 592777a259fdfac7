#include "progression/title_manager.h"

#include <array>
#include <climits>
#include <string>

#include "platform/core/save_scope.h"
#include "progression/title_cloud_state.h"

namespace game {

namespace {

// Adds one to a protected counter; it stops at the largest int, and a negative stored count (the
// store also takes cloud data) starts again from 0.
void CountUp(const char* key) {
    const std::int32_t n = rt::SecurePrefs::getInt(key, 0);
    rt::SecurePrefs::setInt(key, n < INT32_MAX ? (n > 0 ? n : 0) + 1 : n);
}

}  // namespace

void TitleManager::OnDemonBossDefeated(int monTower, int difficult) {
    if (monTower < 0 || monTower >= TitleCloudState::kDemonTowerCount) return;
    const std::string key = TitleCloudState::DemonBestKeyPrefix + std::to_string(monTower);
    if (rt::SecurePrefs::getInt(key, -1) < difficult) rt::SecurePrefs::setInt(key, difficult);
}

void TitleManager::OnFirstGateDefeated() { rt::SecurePrefs::setBool("Tt_FirstGate", true); }

void TitleManager::OnBossDefeatedTimed(float seconds) {
    if (seconds < 0.0f) return;
    rt::SaveScope scope;
    if (seconds <= 30.0f) CountUp("Tt_BossFast30");
    if (seconds <= 15.0f) CountUp("Tt_BossFast15");
    if (seconds <= 5.0f) CountUp("Tt_BossFast5");
}

void TitleManager::OnNormalAttackBossKill() { CountUp("Tt_NormAtkBoss"); }

void TitleManager::OnBossKilledByElement(int element) {
    static constexpr std::array<const char*, 4> kKeys = {"Tt_FlameBossKill", "Tt_FrostBossKill", "Tt_LightBossKill",
                                                         "Tt_SoulBossKill"};
    if (element < 0 || element >= static_cast<int>(kKeys.size())) return;
    CountUp(kKeys[static_cast<std::size_t>(element)]);
}

void TitleManager::OnNoDamageClear() { CountUp("Tt_NoDamageClear"); }

void TitleManager::OnAnyBossKilled() { CountUp("Tt_AnyBossKill"); }

void TitleManager::OnDifficultyCleared(int difficult) {
    rt::SaveScope scope;
    if (difficult >= 3 && !rt::SecurePrefs::getBool("Tt_ChallengeCleared", false))
        rt::SecurePrefs::setBool("Tt_ChallengeCleared", true);
    if (difficult > 5 && !rt::SecurePrefs::getBool("Tt_MythicCleared", false))
        rt::SecurePrefs::setBool("Tt_MythicCleared", true);
}

}  // namespace game
