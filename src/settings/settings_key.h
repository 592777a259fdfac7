// The names of the player's settings in the protected store, their lists, the schema keys and
// the older keys that earlier versions of the game kept the same choices under.
//
// The settings keys are dotted lower case, grouped by the tab of the settings screen. On/off
// settings are stored as the integers 0 and 1. The order of AllIntKeys followed by
// AllStringKeys is the order in which a snapshot's restore announces the keys.
#pragma once

#include <array>

namespace game {

struct SettingsKey {
    // --- Gameplay ---
    static constexpr const char* AutoPickup = "settings.gameplay.auto_pickup";
    static constexpr const char* UnifiedActionButton = "settings.gameplay.unified_action";
    static constexpr const char* QuickPresetSwap = "settings.gameplay.quick_preset_swap";
    static constexpr const char* ScreenShake = "settings.gameplay.screen_shake";
    static constexpr const char* Vibration = "settings.gameplay.vibration";
    static constexpr const char* JoystickDirectionArrow = "settings.gameplay.joystick_arrow";
    static constexpr const char* ExpBarTop = "settings.gameplay.exp_bar_top";
    static constexpr const char* DungeonReentryBottom = "settings.gameplay.dungeon_bottom";
    static constexpr const char* PickupPosition = "settings.gameplay.pickup_position";
    static constexpr const char* ShowInventorySpace = "settings.gameplay.show_inventory_space";
    static constexpr const char* DropAlertMask = "settings.gameplay.drop_alert";
    static constexpr const char* BadgeAlertMask = "settings.gameplay.badge_alert";
    static constexpr const char* ShowNpcChatter = "settings.gameplay.show_npc_chatter";
    static constexpr const char* ShowDamageNumbers = "settings.gameplay.show_damage_numbers";
    static constexpr const char* DamageNumberStyle = "settings.gameplay.damage_style";
    static constexpr const char* HpMpDisplayFormat = "settings.gameplay.hp_mp_format";
    // --- Display ---
    static constexpr const char* Brightness = "settings.display.brightness";
    static constexpr const char* WideView = "settings.display.wide_view";
    static constexpr const char* FrameRate = "settings.display.frame_rate";
    static constexpr const char* Fullscreen = "settings.display.fullscreen";
    static constexpr const char* PerformanceMode = "settings.display.performance_mode";
    static constexpr const char* Resolution = "settings.display.resolution";
    // --- Sound ---
    static constexpr const char* SfxVolume = "settings.sound.sfx";
    static constexpr const char* BgmVolume = "settings.sound.bgm";
    // --- Control ---
    static constexpr const char* JoystickMode = "settings.control.joystick_mode";
    static constexpr const char* LargeButton = "settings.control.large_button";
    static constexpr const char* ControllerOpacity = "settings.control.layout.opacity";
    static constexpr const char* HasUserControllerLayout = "settings.control.layout.has_user";
    static constexpr const char* GamepadVibration = "settings.control.gamepad_vibration";
    static constexpr const char* ControllerLayoutJson = "settings.control.layout.user";
    static constexpr const char* KeyBindingsJson = "settings.control.key_bindings";
    // --- Account ---
    static constexpr const char* Language = "settings.account.language";

    // The stored schema of the settings, kept twice; the migration writes CurrentSchemaVersion
    // into both.
    static constexpr const char* SchemaVersionKey = "settings.schema_version";
    static constexpr const char* MigrationVersion = SchemaVersionKey;
    static constexpr const char* LegacyMigrationVersion = "settings.migrated_v2";
    static constexpr int SchemaVersion = 8;
    static constexpr int CurrentSchemaVersion = SchemaVersion;
    // The mobile/PC preview switch of the settings screen: an integer key, not a setting.
    static constexpr const char* PreviewPlatform = "settings.editor.preview_platform";

    // Every integer (and on/off) setting, in announcement order.
    static constexpr std::array<const char*, 28> AllIntKeys = {
        AutoPickup,         UnifiedActionButton, QuickPresetSwap,     ScreenShake,      Vibration,
        JoystickDirectionArrow, ExpBarTop,      DungeonReentryBottom, PickupPosition,   ShowInventorySpace,
        DropAlertMask,      BadgeAlertMask,      ShowNpcChatter,      ShowDamageNumbers, DamageNumberStyle,
        HpMpDisplayFormat,  Brightness,          WideView,            FrameRate,        Fullscreen,
        PerformanceMode,    SfxVolume,           BgmVolume,           JoystickMode,     LargeButton,
        ControllerOpacity,  HasUserControllerLayout, GamepadVibration};
    // Every text setting, in announcement order.
    static constexpr std::array<const char*, 4> AllStringKeys = {Resolution, ControllerLayoutJson, KeyBindingsJson,
                                                                 Language};

    // The older keys and their stores: "protected" is the protected store, "plain" the plain
    // preferences.
    struct Legacy {
        // Mirrored from the settings and read back (protected integers unless noted).
        static constexpr const char* FxLv = "FxLv";
        static constexpr const char* BgmLv = "BgmLv";
        static constexpr const char* LightLv = "LightLv";
        static constexpr const char* CameraSizeLv = "CameraSizeLv";
        static constexpr const char* ResolutionLv = "ResolutionLv";
        static constexpr const char* Shake = "Shake";
        static constexpr const char* SmartDrop = "SmartDrop";
        static constexpr const char* Vibration = "Vibration";
        static constexpr const char* ViewArrow = "ViewArrow";
        // Protected on/off values.
        static constexpr const char* ExpValueTopView = "ExpValueTopView";
        static constexpr const char* QuickRetryBottom = "QuickRetryBottom";
        static constexpr const char* AttackWithOptionFunction = "AttackWithOptionFunction";
        static constexpr const char* ChangeQuickEquipment = "ChangeQuickEquipment";
        static constexpr const char* NowInvenSlotNumView = "NowInvenSlotNumView";
        static constexpr const char* SmallButtons = "SmallButtons";
        static constexpr const char* ItemEtcNotify = "ItemEtcNotify";
        static constexpr const char* ItemEquipmentNotify = "ItemEquipmentNotify";
        static constexpr const char* ItemUniqueNotify = "ItemUniqueNotify";
        static constexpr const char* SkillPointNotify = "SkillPointNotify";
        static constexpr const char* FixedJoystick = "FixedJoystick";
        // The language number, protected and plain (the same value in both).
        static constexpr const char* LanguageSetNum = "LanguageSetNum";
        // The language code, plain text.
        static constexpr const char* LocalizationIndex = "LocalizationIndex";

        // Only read, never written: volumes as floats 0..1 (protected or plain).
        static constexpr const char* SfxVolume = "SfxVolume";
        static constexpr const char* FxVolume = "FxVolume";
        static constexpr const char* BgmVolume = "BgmVolume";
        // Only read: the drop alerts per rarity (protected on/off or plain integer).
        static constexpr const char* ShowNormalDrop = "ShowNormalDrop";
        static constexpr const char* ShowRareDrop = "ShowRareDrop";
        static constexpr const char* ShowEpicDrop = "ShowEpicDrop";
        static constexpr const char* ShowUniqueDrop = "ShowUniqueDrop";
        static constexpr const char* ShowLegendDrop = "ShowLegendDrop";
        // Only read: the badges per kind (protected on/off or plain integer).
        static constexpr const char* ShowMagicBadge = "ShowMagicBadge";
        static constexpr const char* ShowRelicBadge = "ShowRelicBadge";
        static constexpr const char* ShowItemBadge = "ShowItemBadge";
        static constexpr const char* ShowNormalBadge = "ShowNormalBadge";
        static constexpr const char* ShowRareBadge = "ShowRareBadge";
        static constexpr const char* ShowEpicBadge = "ShowEpicBadge";
        static constexpr const char* ShowUniqueBadge = "ShowUniqueBadge";
        static constexpr const char* ShowLegendBadge = "ShowLegendBadge";

        // Edited only by the older panels that the settings screen opens.
        static constexpr const char* SmartDropNormal = "SmartDropNormal";
        static constexpr const char* SmartDropRare = "SmartDropRare";
        static constexpr const char* SmartDropUnique = "SmartDropUnique";
        static constexpr const char* SmartDropLegend = "SmartDropLegend";
        static constexpr const char* LightErrerForceFixed = "LightErrerForceFixed";
    };

    // The older keys a snapshot carries besides the settings: automatic pick-up per rarity
    // (integers, 1 by default) and the brightness correction (on/off).
    static constexpr std::array<const char*, 4> LegacySnapshotIntKeys = {
        Legacy::SmartDropNormal, Legacy::SmartDropRare, Legacy::SmartDropUnique, Legacy::SmartDropLegend};
    static constexpr std::array<const char*, 1> LegacySnapshotBoolKeys = {Legacy::LightErrerForceFixed};
};

}  // namespace game
