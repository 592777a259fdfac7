// The settings panel of automatic potion use, on "GameManager" beside AutoUsePotion: two
// sliders for the health and mana thresholds and three switches (automatic potions, re-drink
// buffs, start buffs).
//
// The panel "Canvas2"/"OptionPanel"/"AutoUsePotionPanel" (built on its first opening when the
// scene lacks it, closed) holds "Popup" with the sliders "HpSlider" and "MpSlider", each with its
// value label "Text_Value" ("<color=#FFA92D>" threshold "</color> / " maximum), and the switch
// images "AutoUseActive", "AutoReUseBuffOk" and "AutoStartUseBuffOk".
//
// Opening sets each slider's maximum to the player's maximum and its value to the threshold
// without storing anything (a slider holds a float: a threshold above 2^24 is shown rounded on
// the bar, but the stored 64-bit value and its label stay exact until the slider is moved).
// A slider move below 1 is raised to 1; the threshold becomes the slider's whole value (at most
// the maximum) and is stored. Opening and closing play the button sound; the overlay's
// "OptionPanel" is shown on opening and hidden on closing once none of its panels is open.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace rt {
class GameObject;
class Slider;
class Text;
}  // namespace rt

namespace game {

class AutoUsePotion;
class PlayerInfo;
class SoundEffectManager;

class AutoUsePotionUI : public rt::Component {
public:
    static constexpr const char* kPanelPath = "OptionPanel/AutoUsePotionPanel";  // under "Canvas2"
    static constexpr const char* kToggleOnArt = "Images/UI/Toggle_On";
    static constexpr const char* kToggleOffArt = "Images/UI/Toggle_Off";

    // Opens (on) or closes the panel, with the button sound. Nothing without the overlay canvas
    // "Canvas2".
    void SetAutoUsePotionPanelOn(bool on);
    // The sliders' handlers: `value` from the slider.
    void ChangeValueHp(float value);
    void ChangeValueMp(float value);
    // The switches' handlers: flip the option, show it and play the button sound.
    void ChangeOptionAutoUseActive();
    void ChangeOptionAutoReUseBuffOk();
    void ChangeOptionAutoStartUseBuffOk();

    // "<color=#FFA92D>" + value + "</color> / " + maximum.
    static std::string ValueText(std::int64_t value, std::int64_t maximum);

    void awake() override;

    rt::Ref<rt::GameObject> autoUsePotionPanelObj;
    rt::Ref<rt::GameObject> autoUsePotionPopupTf;
    rt::Ref<rt::Slider> hpSlider;
    rt::Ref<rt::Text> hpTx;
    rt::Ref<rt::Slider> mpSlider;
    rt::Ref<rt::Text> mpTx;
    rt::Ref<AutoUsePotion> autoUsePotion;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Sprite toggleOnImg;
    rt::Sprite toggleOffImg;
    bool panelOn = false;

private:
    // The panel and its widgets, built under "Canvas2"/"OptionPanel" when the scene lacks it;
    // none without "Canvas2".
    rt::GameObject* Panel();
    void TakeWidgets(rt::GameObject& panel);
    void ShowSwitch(const char* name, bool on);
    void ShowSwitches();
    void ButtonSound();
    // The slider's value as a threshold: below 1 raised to 1 (on the slider too), at most
    // `maximum`.
    static std::int64_t SliderThreshold(rt::Slider* slider, float value, std::int64_t maximum);
};

// Builds the panel "OptionPanel"/"AutoUsePotionPanel" under `canvas2` (objects that exist are
// reused), closed; its sliders and switches call the AutoUsePotionUI on "GameManager".
rt::GameObject* BuildAutoUsePotionPanel(rt::GameObject& canvas2);

}  // namespace game
