// The rows of the settings screen: one base (SettingsRowBase) and five kinds, each bound to one
// setting with a getter and a setter.
//
//   SettingsToggleRow     an on/off switch; submit flips it at once.
//   SettingsSegmentedRow  one of several segments; submit engages, left/right pick the cursor's
//                         segment, submit chooses it and leaves.
//   SettingsChipRow       independent chips, bit i of an integer mask each; submit engages, then
//                         every submit toggles the chip under the cursor (the row stays engaged).
//   SettingsSliderRow     a stepped whole-number slider with a "{0} / {1}" read-out; submit engages
//                         and leaves, left/right step it while engaged.
//   SettingsButtonRow     runs an action on submit or tap.
//
// A row is a selectable: the focused row is the event system's selection. Touch works on the
// row's own widgets; keys and the pad through select, move and submit events. Left and right a
// row does not take for itself go to OnUnhandledHorizontalMove (one subscriber list for every
// row; the settings screen switches tabs with it). Up and down move only between rows of the
// same parent (one tab body), along the scene's explicit neighbours.
//
// Focus marks (the ring, the brighter tint, the engaged cursor) show only while
// NavigationCursorPolicy allows cursors; on a touch screen a focused row keeps its default tint.
// Every tint is drawn at alpha 0.6. A missing widget, getter, setter or sound component is
// skipped: the row works with what it has. Texts come from the "Settings" table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/render/sprite.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rt {
class Button;
class Image;
class Outline;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace rt

namespace game {

class SoundEffectManager;

class SettingsRowBase : public rt::Selectable, public rt::SubmitHandler {
public:
    static constexpr float RowBackgroundAlpha = 0.6f;
    // The name of the engaged cursor objects inside segments and chips.
    static constexpr const char* FocusCursorName = "NavCursor";

    static rt::Color WithRowAlpha(rt::Color c) { return {c.r, c.g, c.b, RowBackgroundAlpha}; }

    // Raised with -1 (left) or +1 (right) by a row that did not take the move.
    static inline rt::UiEvent<int> OnUnhandledHorizontalMove{};
    // The sound component on "FxManager", looked up while the cache is empty.
    static SoundEffectManager* Sfx();
    static void PlayButtonSound();

    std::string Label() const;
    void SetLabel(std::string_view text);
    // Hidden while empty.
    std::string Hint() const;
    void SetHint(std::string_view text);

    bool IsEngaged() const { return engaged_; }
    // A change refreshes the focus visual, then OnEngagedChanged; the same value does nothing.
    void SetEngaged(bool value);

    // The ring, the tint and the engaged cursor for a focused (or unfocused) row.
    void SetFocusVisual(bool focused);
    // The tint and the cursor by whether this row is the selection; the ring stays.
    void UpdateFocusVisual();
    // Scrolls the nearest scroll view above so that the row shows whole.
    void EnsureVisibleInScrollRect();

    virtual bool CanEngage() const { return false; }
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    virtual void OnEngagedChanged(bool /*engaged*/) {}
    // Base: engages or leaves a row that can engage and uses the event.
    virtual void OnSubmit(rt::BaseEventData& e);
    // Whether an engaged row took a left (-1) or right (+1) move.
    virtual bool HandleHorizontalMove(int /*direction*/) { return false; }

    void onSubmit(rt::BaseEventData& e) final { OnSubmit(e); }
    void onMove(rt::AxisEventData& e) final;
    void onSelect(rt::BaseEventData& e) override;
    void onDeselect(rt::BaseEventData& e) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    rt::Ref<rt::Text> labelText;
    rt::Ref<rt::Text> hintText;
    rt::Ref<rt::GameObject> focusRing;
    rt::Ref<rt::Outline> focusOutline;
    rt::Ref<rt::GameObject> navCursor;
    rt::Color rowDefaultColor{9.0f / 255.0f, 3.0f / 255.0f, 25.0f / 255.0f, 1.0f};
    rt::Color rowFocusColor{45.0f / 255.0f, 27.0f / 255.0f, 92.0f / 255.0f, 1.0f};
    rt::Color rowEngagedColor{45.0f / 255.0f, 27.0f / 255.0f, 92.0f / 255.0f, 1.0f};

protected:
    // The event system exists and its selection is this row.
    bool IsSelectedRow() const;
    void ClearEngagedSilently() { engaged_ = false; }
    // Text fitting of segment, chip and button labels.
    static void ConfigureButtonText(rt::Text* text, float maxFloor, float minSize, float marginX);
    // At least `spacing` between the buttons: their layout group's spacing, else moving them.
    static void ApplyManualSpacing(const std::vector<rt::Ref<rt::Button>>& buttons, float spacing);
    // The first text below a widget, inactive ones included.
    static rt::Text* FirstText(const rt::Component* widget);

private:
    void ApplyTint(bool focused, bool allowed);

    bool engaged_ = false;

    static inline rt::Ref<SoundEffectManager> s_sfx{};
    static inline const bool staticResets_ =
        rt::StaticResets::keep("SettingsRowBase", rt::StaticSpan::Scene, OnUnhandledHorizontalMove, s_sfx);
};

// ------------------------------------------------------------------------------------------ toggle

class SettingsToggleRow : public SettingsRowBase {
public:
    static constexpr float LegacyBackgroundWidth = 180.0f;
    static constexpr float LegacyBackgroundHeight = 68.0f;
    static constexpr float LegacyBackgroundX = -1.0f;
    static constexpr float LegacyKnobSize = 86.0f;
    static constexpr float LegacyKnobOnX = 100.0f;
    static constexpr float LegacyKnobOffX = 0.0f;
    static constexpr float LegacyLabelWidth = 84.0f;
    static constexpr float LegacyLabelHeight = 50.0f;
    static constexpr float LegacyLabelOnX = -44.0f;
    static constexpr float LegacyLabelOffX = 44.0f;
    static constexpr float LegacyLabelFontSize = 34.0f;
    static constexpr rt::Color AccentOnColor{250.0f / 255.0f, 176.0f / 255.0f, 55.0f / 255.0f, 1.0f};
    static constexpr rt::Color LegacyOnLabelColor = AccentOnColor;
    static constexpr rt::Color LegacyOffLabelColor{0.373f, 0.333f, 0.424f, 1.0f};
    // The "Settings" texts of the switch's two labels.
    static constexpr const char* kOnTextKey = "Settings_Toggle_On";
    static constexpr const char* kOffTextKey = "Settings_Toggle_Off";

    void Bind(std::function<bool()> get, std::function<void(bool)> set);
    // Redraws from the getter: no setter call, no sound.
    void Refresh();
    void OnSubmit(rt::BaseEventData& e) override;
    // Draws the switch on or off (sprite style when all four sprites are set, else colours).
    void UpdateVisual(bool isOn);
    bool UsesSpriteStyle() const;

    rt::Ref<rt::Toggle> toggle;
    rt::Ref<rt::RectTransform> knob;
    rt::Color offBgColor{0.3f, 0.27f, 0.4f, 1.0f};
    rt::Ref<rt::Text> onLabel;
    rt::Ref<rt::Text> offLabel;
    rt::Color activeLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
    rt::Color inactiveLabelColor{1.0f, 1.0f, 1.0f, 0.35f};
    rt::Sprite onBackgroundSprite;
    rt::Sprite offBackgroundSprite;
    rt::Sprite onKnobSprite;
    rt::Sprite offKnobSprite;
    std::function<bool()> getter;
    std::function<void(bool)> setter;

private:
    void OnToggleChanged(bool value);
    rt::Image* GetSpriteBackground() const;
    void ApplyLegacyLabelLayout(rt::Text* label, bool onLabelSide, bool isOn);
};

// --------------------------------------------------------------------------------------- segmented

class SettingsSegmentedRow : public SettingsRowBase {
public:
    static constexpr float MinimumSegmentSpacing = 10.0f;

    void Bind(std::function<int()> get, std::function<void(int)> set);
    void Refresh();
    // Chooses segment i (outside the segments: nothing): setter, redraw, sound.
    void SelectIndex(int i);
    void SetSegmentLabels(const std::vector<std::string>* labels);
    // The getter's value clamped to the segments (0 without a getter).
    int CurrentValue() const;

    bool CanEngage() const override { return true; }
    void OnFocusGained() override;
    void OnFocusLost() override { UpdateSegmentFocusVisual(); }
    void OnEngagedChanged(bool) override { UpdateSegmentFocusVisual(); }
    void OnSubmit(rt::BaseEventData& e) override;
    bool HandleHorizontalMove(int direction) override;
    void UpdateSegmentFocusVisual();

    std::vector<rt::Ref<rt::Button>> segmentButtons;
    std::vector<rt::Ref<rt::GameObject>> segmentFocusCursors;
    rt::Sprite activeSprite;
    rt::Sprite inactiveSprite;
    rt::Ref<rt::RectTransform> activeIndicator;
    rt::Color activeBgColor{250.0f / 255.0f, 176.0f / 255.0f, 55.0f / 255.0f, 1.0f};
    rt::Color inactiveBgColor{45.0f / 255.0f, 27.0f / 255.0f, 92.0f / 255.0f, 1.0f};
    rt::Color activeTextColor{0.078f, 0.035f, 0.118f, 1.0f};
    rt::Color inactiveTextColor{0.91f, 0.875f, 1.0f, 1.0f};
    std::function<int()> getter;
    std::function<void(int)> setter;
    int focusedSegment = 0;

private:
    void FindCursors();
};

// -------------------------------------------------------------------------------------------- chips

class SettingsChipRow : public SettingsRowBase {
public:
    static constexpr float MinimumChipSpacing = 10.0f;

    void Bind(std::function<int()> getMask, std::function<void(int)> setMask);
    void Refresh();
    // Flips bit i (mod 32) of the mask, with both getter and setter only; redraw, sound.
    void ToggleBit(int i);
    void SetChipLabels(const std::vector<std::string>* labels);

    bool CanEngage() const override { return true; }
    void OnFocusGained() override;
    void OnFocusLost() override { UpdateChipFocusVisual(); }
    void OnEngagedChanged(bool) override { UpdateChipFocusVisual(); }
    void OnSubmit(rt::BaseEventData& e) override;
    bool HandleHorizontalMove(int direction) override;
    void UpdateChipFocusVisual();

    std::vector<rt::Ref<rt::Button>> chips;
    std::vector<rt::Ref<rt::GameObject>> chipFocusRings;
    rt::Sprite activeSprite;
    rt::Sprite inactiveSprite;
    rt::Color inactiveBgColor{45.0f / 255.0f, 27.0f / 255.0f, 92.0f / 255.0f, 1.0f};
    rt::Color activeTextColor{0.078f, 0.035f, 0.118f, 1.0f};
    rt::Color inactiveTextColor{0.91f, 0.875f, 1.0f, 1.0f};
    std::function<int()> maskGetter;
    std::function<void(int)> maskSetter;
    int focusedChip = 0;

private:
    void FindRings();
};

// ------------------------------------------------------------------------------------------- slider

class SettingsSliderRow : public SettingsRowBase {
public:
    // The sliders of the older option panel whose look a slider row takes over, below "Canvas".
    static constexpr const char* kLegacySliderPaths[4] = {
        "OptionPanel/SettingPanel/Panel/List/LightOption/Slider",
        "OptionPanel/SettingPanel/Panel/List/BgmOption/Slider",
        "OptionPanel/SettingPanel/Panel/List/FxOption/Slider",
        "OptionPanel/SettingPanel/Panel/List/CameraSizeOption/Slider",
    };

    // A step below 2 becomes 1.
    void Bind(int minValue, int maxValue, std::function<int()> get, std::function<void(int)> set, int stepValue = 1);
    void Refresh();
    bool CanEngage() const override { return true; }
    bool HandleHorizontalMove(int direction) override;
    // The read-out: valueFormat with {0} the value and {1} the maximum.
    std::string FormatValue(int value) const;

    rt::Ref<rt::Slider> slider;
    rt::Ref<rt::Text> valueText;
    std::string valueFormat = "{0} / {1}";
    int min = 0;
    int max = 10;
    int step = 1;
    std::function<int()> getter;
    std::function<void(int)> setter;
    bool legacyStyleApplied = false;

private:
    void OnSliderChanged(float value);
    void UpdateValueText();
    void ApplyLegacySliderStyle();
};

// ------------------------------------------------------------------------------------------- button

class SettingsButtonRow : public SettingsRowBase {
public:
    void Bind(std::string_view buttonLabel, std::function<void()> onClick);
    void Bind(std::function<void()> onClick);
    void SetButtonLabel(std::string_view label);
    void OnSubmit(rt::BaseEventData& e) override;

    rt::Ref<rt::Button> actionButton;
    rt::Ref<rt::Text> buttonText;
    std::function<void()> onClickHandler;

private:
    void RunAction();
};

}  // namespace game
