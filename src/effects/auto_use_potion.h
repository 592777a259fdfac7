// Automatic potion use, on "GameManager": below chosen thresholds of health and mana the
// game drinks potions from the HUD's quick slots (InventoryUI::ForceUsePotionType, 0 health,
// 1 mana); two more switches let the timed buffs re-drink their potions and start them at a
// game start (read by the buff system).
//
// Stored (protected store, read once by TrySetAutoUsePotion, written on every change): the
// switches "AutoUsePotionActive", "AutoReUseBuffOk" and "AutoStartUseBuffOk" (ints, 1 = on,
// default off) and the thresholds "AutoTargetHp" and "AutoTargetMp" in health and mana points,
// stored as 64-bit integers because health is 64-bit. A missing or 0 threshold becomes half the
// player's maximum (truncated) when loaded; it is not stored then (a start-up writes nothing
// beyond the scene build's one commit), only once the player sets a threshold.
//
// The threshold test runs in update, at most every kRetryInterval seconds of game time, never
// while the game is paused (time scale 0 or below), while the switch is off, without InventoryUI
// or PlayerInfo, or for a dead player. A test uses at most one health potion (health at or below
// its threshold and below the maximum, threshold above 0) and then at most one mana potion
// (likewise).
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class InventoryUI;
class PlayerInfo;

class AutoUsePotion : public rt::Component {
public:
    static constexpr const char* kActiveKey = "AutoUsePotionActive";
    static constexpr const char* kReUseBuffKey = "AutoReUseBuffOk";
    static constexpr const char* kStartUseBuffKey = "AutoStartUseBuffOk";
    static constexpr const char* kTargetHpKey = "AutoTargetHp";
    static constexpr const char* kTargetMpKey = "AutoTargetMp";
    static constexpr float kRetryInterval = 0.2f;

    // Loads the switches and thresholds; a threshold of 0 becomes half the player's maximum.
    // PlayerInfo's start calls it once the maxima are known.
    void TrySetAutoUsePotion();

    // The thresholds while the switch is on, else -1: the player layer drinks after damage and
    // after spending mana while its value is at or below them.
    std::int64_t GetTargetHp() const { return autoUsePotionOn ? targetHp : -1; }
    std::int64_t GetTargetMp() const { return autoUsePotionOn ? targetMp : -1; }
    // The thresholds whatever the switch (the settings panel).
    std::int64_t GetTargetHpUI() const { return targetHp; }
    std::int64_t GetTargetMpUI() const { return targetMp; }
    void SetTargetHp(std::int64_t value);
    void SetTargetMp(std::int64_t value);

    bool GetOptionAutoUseActive() const { return autoUsePotionOn; }
    bool GetOptionAutoReUseBuffOk() const { return autoReUseBuffOk; }
    bool GetOptionAutoStartUseBuffOk() const { return autoStartUseBuffOk; }
    // Flip a switch and store it as 0 or 1.
    void ChangeOptionAutoUseActive();
    void ChangeOptionAutoReUseBuffOk();
    void ChangeOptionAutoStartUseBuffOk();

    void awake() override;
    void update() override;

    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<InventoryUI> inventoryUI;
    float nextAutoRetryTime = 0.0f;
    bool autoUsePotionOn = false;
    std::int64_t targetHp = 0;
    std::int64_t targetMp = 0;
    bool autoReUseBuffOk = false;
    bool autoStartUseBuffOk = false;
};

}  // namespace game
