// Pushes the player's settings into the components that hold a running copy of them. A settings
// row calls the matching operation right after it wrote its setting; ApplyAll runs them all after
// the settings screen was cancelled, after a tab was reset to its defaults and after a cloud load.
//
// Each operation looks its target up in the current scene when it is called (by type, some with
// inactive objects too), reads the setting itself and does nothing when the target is missing.
// Nothing is cached but the render scale first seen. None of them runs per frame.
//
// Targets not built yet, whose operations therefore find nothing to call: the joystick's mode
// change (JoystickMode) and the controller settings' button size, opacity and unified-action
// picture (LargeButton, ControllerOpacity, UnifiedActionButton).
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/static_resets.h"

namespace rt {
class Scene;
}

namespace game {

class SettingsRuntimeApplier {
public:
    static constexpr float kPerformanceRenderScale = 0.7f;
    static constexpr float kPerformanceAdaptiveMin = 0.55f;
    static constexpr float kPerformanceAdaptiveMax = 0.85f;
    static constexpr float kDefaultAdaptiveMin = 0.75f;
    static constexpr float kDefaultAdaptiveMax = 1.0f;

    // The renderer's render scale as first seen (the first PerformanceMode call, which the
    // environment component makes before the first frame); -1 until then.
    static inline float _cachedRenderScale = -1.0f;

    static void FrameRate();
    static void PerformanceMode();
    static void Brightness();
    static void CameraSize();
    static void Resolution();
    static void BgmVolume();
    static void AutoPickup();
    static void JoystickArrow();
    static void JoystickMode();
    static void LargeButton();
    static void ControllerOpacity();
    static void UnifiedActionButton();
    static void QuickPresetSwap();
    static void Language();
    static void ExpBarTop();
    static void DamageNumberStyle();
    static void HpMpDisplayFormat();
    static void InventorySpace();
    static void NotifyResetIfNeeded();
    // The full-screen setting is only stored.
    static void Fullscreen() {}
    // Every operation above but Fullscreen, in the order of the source.
    static void ApplyAll();

    // Told after each operation: its name and whether it reached its target (a missing target
    // is not an error). For diagnostics and tests; empty by default.
    static inline std::function<void(std::string_view operation, bool reached)> Applied;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("SettingsRuntimeApplier", rt::StaticSpan::Program, _cachedRenderScale, Applied);
};

}  // namespace game
