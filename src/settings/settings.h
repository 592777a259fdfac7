// The player's settings as typed static properties over SettingsRepository, also reachable
// through the accessor object Settings::Instance.
//
// Every read goes to the store (a missing key reads as the property's default, which is never
// written at first use), so a value written by any code path is seen by the next read. A setter
// applies its write conversion and writes through the repository: only a changed value is
// stored, then mirrored to its older key and announced (SettingsRepository::Changed). On/off
// settings are stored as 1 and 0.
//
// The one exception to "read each time" is ShowDamageNumbers, read on every hit: it keeps the
// value of its last read together with the store's change stamp and reads again as soon as any
// write, delete or reopening of the store moved the stamp, so it never answers an old value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/static_resets.h"
#include "settings/settings_key.h"
#include "settings/settings_repository.h"

namespace game {

class Settings {
public:
    class SettingsAccessor;
    // The one accessor: the same properties (without ShowInventorySpace and Fullscreen) and Load.
    static SettingsAccessor Instance;

    // Key names kept for the language start-up.
    static constexpr const char* HpMpDisplayFormatKey = SettingsKey::HpMpDisplayFormat;
    static constexpr const char* LanguageKey = SettingsKey::Language;
    static constexpr const char* UnifiedActionButtonKey = SettingsKey::UnifiedActionButton;
    static constexpr const char* ShowInventorySpaceKey = SettingsKey::ShowInventorySpace;
    static constexpr const char* ShowDamageNumbersKey = SettingsKey::ShowDamageNumbers;
    static constexpr const char* DamageNumberStyleKey = SettingsKey::DamageNumberStyle;
    static constexpr const char* LegacyLanguageNumberKey = SettingsKey::Legacy::LanguageSetNum;
    static constexpr const char* LegacyLanguageCodeKey = SettingsKey::Legacy::LocalizationIndex;

    // Runs the migration (which stops at once once it has run), then the full mirror to the
    // older keys. Called when the environment component is created and after a cloud load.
    static void Load();

    // --- Gameplay ---
    // Dropped items are picked up automatically (on).
    static bool AutoPickup() { return Bool(SettingsKey::AutoPickup, true); }
    static void SetAutoPickup(bool on) { SettingsRepository::SetBool(SettingsKey::AutoPickup, on); }
    // The attack button also performs the nearby action: talk, pick up, portals (off).
    static bool UnifiedActionButton() { return Bool(SettingsKey::UnifiedActionButton, false); }
    static void SetUnifiedActionButton(bool on) { SettingsRepository::SetBool(SettingsKey::UnifiedActionButton, on); }
    // The HUD shows the quick equipment-preset button (on).
    static bool QuickPresetSwap() { return Bool(SettingsKey::QuickPresetSwap, true); }
    static void SetQuickPresetSwap(bool on) { SettingsRepository::SetBool(SettingsKey::QuickPresetSwap, on); }
    // Monster attacks, skills and explosions shake the camera (on).
    static bool ScreenShake() { return Bool(SettingsKey::ScreenShake, true); }
    static void SetScreenShake(bool on) { SettingsRepository::SetBool(SettingsKey::ScreenShake, on); }
    // The deaths of bosses, statues and bonus monsters vibrate the device (on).
    static bool Vibration() { return Bool(SettingsKey::Vibration, true); }
    static void SetVibration(bool on) { SettingsRepository::SetBool(SettingsKey::Vibration, on); }
    // An arrow at the player shows the move direction (off).
    static bool JoystickDirectionArrow() { return Bool(SettingsKey::JoystickDirectionArrow, false); }
    static void SetJoystickDirectionArrow(bool on) {
        SettingsRepository::SetBool(SettingsKey::JoystickDirectionArrow, on);
    }
    // The experience text sits at the top of the screen (off).
    static bool ExpBarTop() { return Bool(SettingsKey::ExpBarTop, false); }
    static void SetExpBarTop(bool on) { SettingsRepository::SetBool(SettingsKey::ExpBarTop, on); }
    // The portal panel's quick re-entry sits in a bar at the bottom of the screen (on).
    static bool DungeonReentryBottom() { return Bool(SettingsKey::DungeonReentryBottom, true); }
    static void SetDungeonReentryBottom(bool on) { SettingsRepository::SetBool(SettingsKey::DungeonReentryBottom, on); }
    // 0 left of the map, 1 below the map (0).
    static int PickupPosition() { return SettingsRepository::GetInt(SettingsKey::PickupPosition, 0); }
    static void SetPickupPosition(int value) { SettingsRepository::SetInt(SettingsKey::PickupPosition, value); }
    // The HUD shows the used and total inventory slots (off).
    static bool ShowInventorySpace() { return Bool(SettingsKey::ShowInventorySpace, false); }
    static void SetShowInventorySpace(bool on) { SettingsRepository::SetBool(SettingsKey::ShowInventorySpace, on); }
    // Which new items mark the inventory badge: bit 0 other items, bit 1 equipment, bit 2 unique
    // items (3). Read as stored; the setter keeps the three bits.
    static int DropAlertMask() { return SettingsRepository::GetInt(SettingsKey::DropAlertMask, 3); }
    static void SetDropAlertMask(int mask) { SettingsRepository::SetInt(SettingsKey::DropAlertMask, mask & 7); }
    // Which menu badges are shown: bit 0 skill points, bit 1 artifacts, bit 2 items (7).
    static int BadgeAlertMask() { return SettingsRepository::GetInt(SettingsKey::BadgeAlertMask, 7); }
    static void SetBadgeAlertMask(int mask) { SettingsRepository::SetInt(SettingsKey::BadgeAlertMask, mask & 7); }
    // NPC speech bubbles are shown (on).
    static bool ShowNpcChatter() { return Bool(SettingsKey::ShowNpcChatter, true); }
    static void SetShowNpcChatter(bool on) { SettingsRepository::SetBool(SettingsKey::ShowNpcChatter, on); }
    // Damage numbers are shown (on); see the note at the top on its read.
    static bool ShowDamageNumbers();
    static void SetShowDamageNumbers(bool on) { SettingsRepository::SetBool(SettingsKey::ShowDamageNumbers, on); }
    // The damage numbers' look, 0 to 4: legacy, impact, running total, stacked rows, simple (1);
    // clamped on read and on write.
    static int DamageNumberStyle();
    static void SetDamageNumberStyle(int mode);
    // Health and mana texts: 0 plain digits, 1 compact (0); anything above 0 is 1.
    static int HpMpDisplayFormat() { return SettingsRepository::GetInt(SettingsKey::HpMpDisplayFormat, 0) > 0 ? 1 : 0; }
    static void SetHpMpDisplayFormat(int value) {
        SettingsRepository::SetInt(SettingsKey::HpMpDisplayFormat, value > 0 ? 1 : 0);
    }

    // --- Display ---
    // Light level; the screen offers 1..5 (3).
    static int Brightness() { return SettingsRepository::GetInt(SettingsKey::Brightness, 3); }
    static void SetBrightness(int value) { SettingsRepository::SetInt(SettingsKey::Brightness, value); }
    // Camera zoom level; the screen offers 1 (closest) to 3 (widest) (2).
    static int WideView() { return SettingsRepository::GetInt(SettingsKey::WideView, 2); }
    static void SetWideView(int value) { SettingsRepository::SetInt(SettingsKey::WideView, value); }
    // Target frames per second; the screen offers 30 and 60 (60).
    static int FrameRate() { return SettingsRepository::GetInt(SettingsKey::FrameRate, 60); }
    static void SetFrameRate(int value) { SettingsRepository::SetInt(SettingsKey::FrameRate, value); }
    // 0 full screen, 1 window (0); stored only.
    static int Fullscreen() { return SettingsRepository::GetInt(SettingsKey::Fullscreen, 0); }
    static void SetFullscreen(int value) { SettingsRepository::SetInt(SettingsKey::Fullscreen, value); }
    // Lower render scale and adaptive-resolution bounds (off).
    static bool PerformanceMode() { return Bool(SettingsKey::PerformanceMode, false); }
    static void SetPerformanceMode(bool on) { SettingsRepository::SetBool(SettingsKey::PerformanceMode, on); }
    // "854x480", "1280x720" or "1920x1080" ("1280x720"), normalised on read and on write.
    static std::string Resolution() {
        return NormalizeResolution(SettingsRepository::GetString(SettingsKey::Resolution, "1280x720"));
    }
    static void SetResolution(std::string_view text) {
        SettingsRepository::SetString(SettingsKey::Resolution, NormalizeResolution(text));
    }
    // The resolution as 0 ("854x480"), 1 ("1280x720") or 2 ("1920x1080"); no key of its own.
    static int ResolutionIndex() { return ResolutionToIndex(Resolution()); }
    static void SetResolutionIndex(int index) { SetResolution(IndexToResolution(index)); }

    // --- Sound ---
    // Sound-effect and music levels 0..10 (5), clamped on read and on write.
    static int SfxVolume() { return ClampVolume(SettingsRepository::GetInt(SettingsKey::SfxVolume, 5)); }
    static void SetSfxVolume(int level) { SettingsRepository::SetInt(SettingsKey::SfxVolume, ClampVolume(level)); }
    static int BgmVolume() { return ClampVolume(SettingsRepository::GetInt(SettingsKey::BgmVolume, 5)); }
    static void SetBgmVolume(int level) { SettingsRepository::SetInt(SettingsKey::BgmVolume, ClampVolume(level)); }
    // The level times 0.1: 0.0 to 1.0.
    static float SfxVolumeNormalized() { return static_cast<float>(SfxVolume()) * 0.1f; }
    static float BgmVolumeNormalized() { return static_cast<float>(BgmVolume()) * 0.1f; }

    // --- Control ---
    // On-screen joystick: 0 semi-fixed, 1 fixed, 2 floating (0).
    static int JoystickMode() { return SettingsRepository::GetInt(SettingsKey::JoystickMode, 0); }
    static void SetJoystickMode(int value) { SettingsRepository::SetInt(SettingsKey::JoystickMode, value); }
    // The on-screen action buttons are drawn large (off).
    static bool LargeButton() { return Bool(SettingsKey::LargeButton, false); }
    static void SetLargeButton(bool on) { SettingsRepository::SetBool(SettingsKey::LargeButton, on); }
    // Opacity of the on-screen buttons in percent (80).
    static int ControllerOpacity() { return SettingsRepository::GetInt(SettingsKey::ControllerOpacity, 80); }
    static void SetControllerOpacity(int value) { SettingsRepository::SetInt(SettingsKey::ControllerOpacity, value); }
    // Stored only (off).
    static bool HasUserControllerLayout() { return Bool(SettingsKey::HasUserControllerLayout, false); }
    static void SetHasUserControllerLayout(bool on) {
        SettingsRepository::SetBool(SettingsKey::HasUserControllerLayout, on);
    }
    // Stored only (on).
    static bool GamepadVibration() { return Bool(SettingsKey::GamepadVibration, true); }
    static void SetGamepadVibration(bool on) { SettingsRepository::SetBool(SettingsKey::GamepadVibration, on); }
    // Stored only (empty).
    static std::string ControllerLayoutJson() { return SettingsRepository::GetString(SettingsKey::ControllerLayoutJson, ""); }
    static void SetControllerLayoutJson(std::string_view json) {
        SettingsRepository::SetString(SettingsKey::ControllerLayoutJson, json);
    }
    static std::string KeyBindingsJson() { return SettingsRepository::GetString(SettingsKey::KeyBindingsJson, ""); }
    static void SetKeyBindingsJson(std::string_view json) {
        SettingsRepository::SetString(SettingsKey::KeyBindingsJson, json);
    }

    // --- Account ---
    // The stored language code; "ko" when none is stored.
    static std::string Language() { return SettingsRepository::GetString(SettingsKey::Language, "ko"); }
    // Stores SettingsLegacyBridge::NormalizeLanguageCode(code) when it differs from what is
    // stored (a missing key differs from every code); the mirror then writes the older records
    // (protected and plain "LanguageSetNum", plain "LocalizationIndex").
    static void SetLanguage(std::string_view code);

    // --- Conversions ---
    // "480p" and "854x480" give "854x480", "1080p" and "1920x1080" give "1920x1080", anything
    // else "1280x720" (exact, case-sensitive).
    static std::string NormalizeResolution(std::string_view text);
    // 0 for "854x480", 2 for "1920x1080", 1 otherwise (after normalising).
    static int ResolutionToIndex(std::string_view text);
    // 0 "854x480", 2 "1920x1080", any other number "1280x720".
    static std::string IndexToResolution(int index);
    static int ClampVolume(int value) { return value < 0 ? 0 : (value > 10 ? 10 : value); }

private:
    static bool Bool(const char* key, bool defaultValue) { return SettingsRepository::GetBool(key, defaultValue); }

    // The last read of ShowDamageNumbers and the store's change stamp after it.
    static inline bool showDamageNumbersRead_ = false;
    static inline std::uint64_t showDamageNumbersStamp_ = 0;
    static inline bool showDamageNumbers_ = true;
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "Settings", rt::StaticSpan::Program, showDamageNumbersRead_, showDamageNumbersStamp_, showDamageNumbers_);
};

// Forwards every property to Settings; an object without fields, for callers that hold the
// settings as an object.
class Settings::SettingsAccessor {
public:
    void Load() const { Settings::Load(); }

    bool AutoPickup() const { return Settings::AutoPickup(); }
    void SetAutoPickup(bool on) const { Settings::SetAutoPickup(on); }
    bool UnifiedActionButton() const { return Settings::UnifiedActionButton(); }
    void SetUnifiedActionButton(bool on) const { Settings::SetUnifiedActionButton(on); }
    bool QuickPresetSwap() const { return Settings::QuickPresetSwap(); }
    void SetQuickPresetSwap(bool on) const { Settings::SetQuickPresetSwap(on); }
    bool ScreenShake() const { return Settings::ScreenShake(); }
    void SetScreenShake(bool on) const { Settings::SetScreenShake(on); }
    bool Vibration() const { return Settings::Vibration(); }
    void SetVibration(bool on) const { Settings::SetVibration(on); }
    bool JoystickDirectionArrow() const { return Settings::JoystickDirectionArrow(); }
    void SetJoystickDirectionArrow(bool on) const { Settings::SetJoystickDirectionArrow(on); }
    bool ExpBarTop() const { return Settings::ExpBarTop(); }
    void SetExpBarTop(bool on) const { Settings::SetExpBarTop(on); }
    bool DungeonReentryBottom() const { return Settings::DungeonReentryBottom(); }
    void SetDungeonReentryBottom(bool on) const { Settings::SetDungeonReentryBottom(on); }
    int PickupPosition() const { return Settings::PickupPosition(); }
    void SetPickupPosition(int value) const { Settings::SetPickupPosition(value); }
    int DropAlertMask() const { return Settings::DropAlertMask(); }
    void SetDropAlertMask(int mask) const { Settings::SetDropAlertMask(mask); }
    int BadgeAlertMask() const { return Settings::BadgeAlertMask(); }
    void SetBadgeAlertMask(int mask) const { Settings::SetBadgeAlertMask(mask); }
    bool ShowNpcChatter() const { return Settings::ShowNpcChatter(); }
    void SetShowNpcChatter(bool on) const { Settings::SetShowNpcChatter(on); }
    bool ShowDamageNumbers() const { return Settings::ShowDamageNumbers(); }
    void SetShowDamageNumbers(bool on) const { Settings::SetShowDamageNumbers(on); }
    int DamageNumberStyle() const { return Settings::DamageNumberStyle(); }
    void SetDamageNumberStyle(int mode) const { Settings::SetDamageNumberStyle(mode); }
    int HpMpDisplayFormat() const { return Settings::HpMpDisplayFormat(); }
    void SetHpMpDisplayFormat(int value) const { Settings::SetHpMpDisplayFormat(value); }
    int Brightness() const { return Settings::Brightness(); }
    void SetBrightness(int value) const { Settings::SetBrightness(value); }
    int WideView() const { return Settings::WideView(); }
    void SetWideView(int value) const { Settings::SetWideView(value); }
    int FrameRate() const { return Settings::FrameRate(); }
    void SetFrameRate(int value) const { Settings::SetFrameRate(value); }
    bool PerformanceMode() const { return Settings::PerformanceMode(); }
    void SetPerformanceMode(bool on) const { Settings::SetPerformanceMode(on); }
    std::string Resolution() const { return Settings::Resolution(); }
    void SetResolution(std::string_view text) const { Settings::SetResolution(text); }
    int ResolutionIndex() const { return Settings::ResolutionIndex(); }
    void SetResolutionIndex(int index) const { Settings::SetResolutionIndex(index); }
    int SfxVolume() const { return Settings::SfxVolume(); }
    void SetSfxVolume(int level) const { Settings::SetSfxVolume(level); }
    int BgmVolume() const { return Settings::BgmVolume(); }
    void SetBgmVolume(int level) const { Settings::SetBgmVolume(level); }
    float SfxVolumeNormalized() const { return Settings::SfxVolumeNormalized(); }
    float BgmVolumeNormalized() const { return Settings::BgmVolumeNormalized(); }
    int JoystickMode() const { return Settings::JoystickMode(); }
    void SetJoystickMode(int value) const { Settings::SetJoystickMode(value); }
    bool LargeButton() const { return Settings::LargeButton(); }
    void SetLargeButton(bool on) const { Settings::SetLargeButton(on); }
    int ControllerOpacity() const { return Settings::ControllerOpacity(); }
    void SetControllerOpacity(int value) const { Settings::SetControllerOpacity(value); }
    bool HasUserControllerLayout() const { return Settings::HasUserControllerLayout(); }
    void SetHasUserControllerLayout(bool on) const { Settings::SetHasUserControllerLayout(on); }
    bool GamepadVibration() const { return Settings::GamepadVibration(); }
    void SetGamepadVibration(bool on) const { Settings::SetGamepadVibration(on); }
    std::string ControllerLayoutJson() const { return Settings::ControllerLayoutJson(); }
    void SetControllerLayoutJson(std::string_view json) const { Settings::SetControllerLayoutJson(json); }
    std::string KeyBindingsJson() const { return Settings::KeyBindingsJson(); }
    void SetKeyBindingsJson(std::string_view json) const { Settings::SetKeyBindingsJson(json); }
    std::string Language() const { return Settings::Language(); }
    void SetLanguage(std::string_view code) const { Settings::SetLanguage(code); }
};

}  // namespace game
