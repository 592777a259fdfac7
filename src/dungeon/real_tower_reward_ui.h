// The demon tower's reward popup: the exclusive weapon of a demon boss (0 to 2) with its fixed
// skill and their pictures, the chance that the next kill drops it, the drop multiplier and the
// rules. Show(boss) is the information view; ShowAfterDefeat(boss, dropped) opens the result view
// 2.5 s of game time later (a second call within that wait replaces the first), titled by whether
// the weapon dropped. While it is open the game is paused and the HUD takes no input; input stays
// blocked for kInputReleaseSeconds of real time after it closes, also while the game is paused.
// Cancel input, the close button "Button_Close" and a dimmed background "ScreenDimmed" close it.
//
// The popup is made once, on first use, as a copy of the portal panel's "PortalPanel/
// DropInfoPopup" named "RealTowerRewardPopup" under "Canvas": the copy's texts are not
// localised again, its buttons lose the portal panel's handlers, the columns "Unique" and
// "Legend" are hidden, and the dialog "Popup" gets the title, the weapon's line, the two
// pictures "WeaponArt" and "SkillArt", "RewardDetails" and "RewardRules". A boss outside 0..2
// or a missing canvas or drop popup leaves it closed.
//
// Closing restores the time scale in force when it first opened, unless another pausing panel
// holds the game now (then the scale is left to that panel); a pause remembered from a panel that
// has closed meanwhile resumes play instead of freezing it. The open popup and the release time
// are reset with the scene, so a reload never blocks input.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class RealTowerRewardUI : public rt::Component {
public:
    static constexpr const char* kPopupName = "RealTowerRewardPopup";
    static constexpr const char* kSourcePath = "PortalPanel/DropInfoPopup";
    static constexpr float kAfterDefeatSeconds = 2.5f;
    static constexpr double kInputReleaseSeconds = 0.2;

    // True while a popup is open, and until the real time inputReleaseAt has passed.
    static bool BlocksInput();
    // The text of `key` in the "Stage" table.
    static std::string L(std::string_view key);
    // A chance or multiplier with at most two decimals, no trailing zeros, a point as separator.
    static std::string FormatFigure(double value);
    // Whether a pausing panel other than this popup holds the game now (the menus and panels, a
    // tutorial modal, the start panel); tests may replace it.
    static inline std::function<bool()> otherPanelHolds;

    void Show(int boss);
    void ShowAfterDefeat(int boss, bool dropped);
    void Close();

    void update() override;
    void onDisable() override;
    void onDestroy() override;

    bool IsOpen() const { return open; }

    rt::Ref<rt::GameObject> root;
    rt::Ref<rt::GameObject> popup;
    float resumeTimeScale = 1.0f;
    bool open = false;
    // The running after-defeat wait, or none.
    rt::RoutineHandle pending{};

    static inline RealTowerRewardUI* active = nullptr;
    static inline double inputReleaseAt = -1.0;

private:
    void Show(int boss, std::string_view titleKey);
    bool EnsurePopup();
    void SetText(std::string_view path, const std::string& value, float size);
    rt::Routine AfterDefeat(int boss, bool dropped);
    static bool OtherPanelHolds();

    // Whether another panel held the game when the popup first opened.
    bool heldAtOpen_ = false;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("RealTowerRewardUI", rt::StaticSpan::Scene, active, inputReleaseAt, otherPanelHolds);
};

}  // namespace game
