/*
 * Computes the shared drop multiplier and runs the weapon roll of each demon boss. Resolve ties
 * the parts together: it reads the stored miss counter, lets Wins compare the roll with
 * ChancePercent, and writes the counter back. The caller supplies the multiplier, the random
 * source and the spawning. Counters are limited both when read and when imported, so a stored
 * value outside the range cannot distort the chance.
 */
#include "demonrealm/real_tower_weapon_drop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "artifacts/artifact_manager.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "player/duration_system.h"
#include "progression/title_bonus_type.h"
#include "progression/title_manager.h"
#include "shops/in_app_purchase_manager.h"

namespace game {

float RealTowerWeaponDrop::GetMultiplier(const DurationSystem* durations, const InAppPurchaseManager* shop,
                                         const ArtifactManager* artifacts, const EquipmentManager* equipment) {
    float m = 1.0f;
    // The potion raises the base and does not multiply the bonuses below: with the two first
    // costumes the sum is 1.2 + 0.15 + 0.25 = 1.6.
    if (durations && durations->GetValueDuration(DurationSystem::CheckType::DropPotion) >= 1) m = 1.2f;
    if (shop) {
        if (shop->haveHolyKnight0) m += kHolyKnight0Share;
        if (shop->haveGoldKnight0) m += kGoldKnight0Share;
        if (shop->haveHolyKnight1) m += kHolyKnight1Share;
        if (shop->haveSantaKnight) m += kSantaKnightShare;
    }
    if (artifacts) m += artifacts->amountDropPlusPer;
    if (equipment) m += 0.01f * static_cast<float>(equipment->GetEquipmentOption(ItemInfo::ItemOption::LuckyDrop));
    m += TitleManager::Bonus(TitleBonusType::DropPer);
    return m;
}

float RealTowerWeaponDrop::CurrentMultiplier() {
    const rt::Scene* scene = rt::Scene::current();
    const rt::GameObject* host = scene ? scene->find("GameManager") : nullptr;
    if (!host) return 1.0f;
    return GetMultiplier(host->getComponent<DurationSystem>(), host->getComponent<InAppPurchaseManager>(),
                         host->getComponent<ArtifactManager>(), host->getComponent<EquipmentManager>());
}

bool RealTowerWeaponDrop::TryGetWeapon(int boss, int& weapon) {
    // Boss 2 gives 103902; 0 stands for no weapon.
    weapon = ValidBoss(boss) ? kFirstWeapon + boss : 0;
    return weapon != 0;
}

std::string RealTowerWeaponDrop::Key(int boss) {
    if (!ValidBoss(boss)) throw std::out_of_range("boss: a demon boss number is 0 to 2, not " + std::to_string(boss));
    // The stored counters are found by this exact text, so changing it would start every boss at 0
    // again.
    return "RealTowerWeaponMisses_v1_" + std::to_string(boss);
}

std::int32_t RealTowerWeaponDrop::GetMisses(int boss) {
    if (!ValidBoss(boss)) return 0;
    return std::clamp(rt::SecurePrefs::getInt(Key(boss), 0), 0, kMaxMisses);
}

double RealTowerWeaponDrop::ChancePercent(int misses, double multiplier) {
    const double m = std::isfinite(multiplier) ? std::max(0.0, multiplier) : 1.0;
    // The extra 1 counts the current try. With 9 misses and a multiplier of 1.4 the chance is 10 x
    // 0.2 x 1.4 = 2.8 %; at a multiplier of 1 it reaches 100 % after 499 misses.
    const double tries = static_cast<double>(std::clamp(misses, 0, kMaxMisses)) + 1.0;
    return std::min(100.0, tries * BasePercent * m);
}

bool RealTowerWeaponDrop::Wins(int misses, double multiplier, double rollPercent) {
    const double chance = ChancePercent(misses, multiplier);
    // A full chance wins without looking at the roll, because a roll of exactly 100 would fail the
    // strict comparison.
    return chance >= 100.0 || rollPercent < chance;
}

bool RealTowerWeaponDrop::Resolve(int boss, double multiplier, const std::function<double()>& rollPercent,
                                  const std::function<void(int item)>& spawn) {
    int weapon = 0;
    if (!TryGetWeapon(boss, weapon)) return false;
    rt::SaveScope scope;
    const std::int32_t misses = GetMisses(boss);
    // Without a random source the roll is 100, which wins only when the chance is full.
    const double roll = rollPercent ? rollPercent() : 100.0;
    const bool won = Wins(misses, multiplier, roll);
    if (won && spawn) spawn(weapon);
    rt::SecurePrefs::setInt(Key(boss), won ? 0 : std::min(kMaxMisses, misses + 1));
    return won;
}

std::array<std::int32_t, RealTowerWeaponDrop::BossCount> RealTowerWeaponDrop::ExportProgress() {
    std::array<std::int32_t, BossCount> misses{};
    for (int b = 0; b < BossCount; ++b) misses[static_cast<std::size_t>(b)] = GetMisses(b);
    return misses;
}

void RealTowerWeaponDrop::ImportProgress(const std::vector<std::int32_t>& misses) {
    rt::SaveScope scope;
    for (int b = 0; b < BossCount; ++b) {
        const std::size_t i = static_cast<std::size_t>(b);
        // Every boss is written, so a short list also overwrites old counters with 0.
        rt::SecurePrefs::setInt(Key(b), i < misses.size() ? std::clamp(misses[i], 0, kMaxMisses) : 0);
    }
}

}  // namespace game
