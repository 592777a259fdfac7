/*
 * Watches the player's health and mana and asks the inventory for a potion when either falls to
 * its threshold. TrySetAutoUsePotion loads the switches and thresholds; the setters and toggles
 * change the value in memory first and then store it, so update sees a change without a reload.
 * The checks are spaced by kRetryInterval of game time.
 */
#include "effects/auto_use_potion.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "player/player_info.h"
#include "player/player_lookup.h"
#include "screens/inventory_ui.h"

namespace game {

namespace {

// Switches are stored as 1 or 0, and loading tests for exactly 1, so a missing key reads as off.
void StoreSwitch(const char* key, bool on) {
    rt::SaveScope scope;
    rt::SecurePrefs::setInt(key, on ? 1 : 0);
}

}  // namespace

void AutoUsePotion::awake() {
    FindPlayerInfo(scene(), pInfo);
    inventoryUI = rt::Ref<InventoryUI>(gameObject().getComponent<InventoryUI>());
}

void AutoUsePotion::TrySetAutoUsePotion() {
    autoUsePotionOn = rt::SecurePrefs::getInt(kActiveKey, 0) == 1;
    autoReUseBuffOk = rt::SecurePrefs::getInt(kReUseBuffKey, 0) == 1;
    autoStartUseBuffOk = rt::SecurePrefs::getInt(kStartUseBuffKey, 0) == 1;
    targetHp = rt::SecurePrefs::getLong(kTargetHpKey, 0);
    targetMp = rt::SecurePrefs::getLong(kTargetMpKey, 0);
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    // Without a player a threshold of 0 stays 0, which update takes as no automatic use for that
    // value.
    if (!player) return;
    // Half the maximum, truncated: integer halves of the 64-bit values, so nothing wraps. Kept in
    // memory only: this runs in the first frame, after the build's one commit, and a start-up
    // writes nothing more; the threshold is stored once the player sets it.
    if (targetHp == 0) targetHp = player->GetMaxHP() / 2;
    if (targetMp == 0) targetMp = static_cast<std::int64_t>(player->GetMaxMP()) / 2;
}

void AutoUsePotion::SetTargetHp(std::int64_t value) {
    targetHp = value;
    rt::SaveScope scope;
    rt::SecurePrefs::setLong(kTargetHpKey, value);
}

void AutoUsePotion::SetTargetMp(std::int64_t value) {
    targetMp = value;
    rt::SaveScope scope;
    rt::SecurePrefs::setLong(kTargetMpKey, value);
}

void AutoUsePotion::ChangeOptionAutoUseActive() {
    autoUsePotionOn = !autoUsePotionOn;
    StoreSwitch(kActiveKey, autoUsePotionOn);
}

void AutoUsePotion::ChangeOptionAutoReUseBuffOk() {
    autoReUseBuffOk = !autoReUseBuffOk;
    StoreSwitch(kReUseBuffKey, autoReUseBuffOk);
}

void AutoUsePotion::ChangeOptionAutoStartUseBuffOk() {
    autoStartUseBuffOk = !autoStartUseBuffOk;
    StoreSwitch(kStartUseBuffKey, autoStartUseBuffOk);
}

void AutoUsePotion::update() {
    if (!autoUsePotionOn) return;
    if (!inventoryUI) inventoryUI = rt::Ref<InventoryUI>(gameObject().getComponent<InventoryUI>());
    InventoryUI* inventory = inventoryUI.get();
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    // Leaving here, before the retry time is moved, means a pause does not use up a check.
    if (!inventory || !player || rt::Time::timeScale() <= 0.0f) return;
    const float now = rt::Time::time();
    if (now < nextAutoRetryTime) return;
    // Set before the outcome is known, so a failed or needless attempt also waits out the interval
    // instead of repeating each frame.
    nextAutoRetryTime = now + kRetryInterval;
    if (player->IsDead()) return;
    const std::int64_t hp = player->GetCurHP();
    // The comparison with the maximum saves potions at full health: with a threshold and maximum
    // of 100, nothing is used at 100, but 99 asks for one.
    if (targetHp > 0 && hp <= targetHp && hp < player->GetMaxHP()) inventory->ForceUsePotionType(0);
    // Mana is checked independently of health, so one pass can ask for both kinds of potion.
    const std::int64_t mp = player->GetCurMP();
    if (targetMp >= 1 && mp <= targetMp && mp < player->GetMaxMP()) inventory->ForceUsePotionType(1);
}

}  // namespace game
