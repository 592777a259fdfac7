/*
 * Builds and drives the settings popup for automatic potions. The builder at the end creates the
 * widgets with listeners that look up the AutoUsePotionUI on "GameManager" at each event and call
 * one of its handlers. The handler changes the AutoUsePotion component beside it and redraws the
 * label or switch image concerned. A panel already in the scene is taken over in awake; otherwise
 * Panel builds one when it is first needed. Opening copies thresholds and switches into the
 * widgets before the panel is activated.
 */
#include "effects/auto_use_potion_ui.h"

#include <cmath>

#include "effects/auto_option_panels.h"
#include "effects/auto_use_potion.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "player/player_lookup.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

namespace panels = auto_option_panels;

// Must equal the last part of kPanelPath, or awake would not find a panel that the builder made or
// the scene holds.
constexpr const char* kPotionPanelName = "AutoUsePotionPanel";
// Each switch name serves twice: it names the image object that ShowSwitch searches for under the
// popup, and it is the text key of the label beside it. Renaming one needs both to follow.
constexpr const char* kActiveName = "AutoUseActive";
constexpr const char* kReUseBuffName = "AutoReUseBuffOk";
constexpr const char* kStartUseBuffName = "AutoStartUseBuffOk";

// Called anew at every event, so the listeners never hold a pointer to a component that may be
// gone; without one the event does nothing.
AutoUsePotionUI* FindUi(rt::Scene& sc) { return rt::findComponent<AutoUsePotionUI>(sc, "GameManager"); }

// A slider of `width` at (x, y) from the popup's centre: a dark bar, its coloured fill, a handle,
// and the value label "Text_Value" above its right half.
void BuildSlider(rt::GameObject& popup, const char* name, float x, float y, float width, rt::Color fill,
                 void (AutoUsePotionUI::*handler)(float)) {
    rt::GameObject* obj = rt::ui::ensureChild(popup, name);
    rt::ui::place(obj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, 44.0f});
    rt::ui::plate(*obj, rt::Color::rgb8(10, 10, 16, 255), true);
    rt::GameObject* fillObj = rt::ui::ensureChild(*obj, "Fill");
    rt::ui::place(fillObj, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*fillObj, fill, false);
    rt::GameObject* handle = rt::ui::ensureChild(*obj, "Handle");
    // The handle is 80 high on a bar of 44, so it stands out 18 units above and below.
    rt::ui::place(handle, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {}, {44.0f, 80.0f});
    rt::ui::plate(*handle, rt::Color::rgb8(235, 235, 245, 255), false);
    rt::Slider* slider = obj->getOrAddComponent<rt::Slider>();
    slider->setFillRect(rt::rectOf(*fillObj));
    slider->setHandleRect(rt::rectOf(*handle));
    slider->setWholeNumbers(true);
    rt::Scene& sc = popup.scene();
    // Captures the scene and the handler's member pointer, not the popup or the slider, so the
    // same listener code serves both sliders.
    slider->onValueChanged().addListener([&sc, handler](float v) {
        if (AutoUsePotionUI* ui = FindUi(sc)) (ui->*handler)(v);
    });

    rt::GameObject* valueObj = rt::ui::ensureChild(*obj, "Text_Value");
    // Stretched from the bar's middle to its right edge: on a 640-wide slider the label is 320
    // wide, and its lower edge lies 20 units above the bar.
    rt::ui::place(valueObj, {0.5f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 20.0f}, {0.0f, 60.0f});
    rt::Text* value = valueObj->getOrAddComponent<rt::Text>();
    value->setFontSize(36.0f);
    value->setAutoSize(true);
    value->setAutoSizeRange(22.0f, 36.0f);
    value->setAlignment(rt::Alignment::MiddleRight);
    value->setRichText(true);
    value->setColor(rt::Color::white());
    value->setRaycastTarget(false);
}

}  // namespace

// The colour tags take effect only in a label with rich text on, as BuildSlider sets it; 500 of
// 1200 reads "500 / 1200" with the 500 in orange.
std::string AutoUsePotionUI::ValueText(std::int64_t value, std::int64_t maximum) {
    return "<color=#FFA92D>" + std::to_string(value) + "</color> / " + std::to_string(maximum);
}

void AutoUsePotionUI::awake() {
    autoUsePotion = rt::Ref<AutoUsePotion>(gameObject().getComponent<AutoUsePotion>());
    FindPlayerInfo(scene(), pInfo);
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    // Sprites that are already set are kept; the default art only fills empty ones.
    if (!toggleOnImg) toggleOnImg = rt::Art::sprite(kToggleOnArt);
    if (!toggleOffImg) toggleOffImg = rt::Art::sprite(kToggleOffArt);
    if (rt::GameObject* canvas2 = scene().findIncludingInactive("Canvas2"))
        if (rt::GameObject* panel = canvas2->find(kPanelPath)) TakeWidgets(*panel);
}

// Serves both a panel found in the scene and a freshly built one, so both need the same child
// names. A missing slider or label leaves an empty reference, which is why each use tests it
// first.
void AutoUsePotionUI::TakeWidgets(rt::GameObject& panel) {
    autoUsePotionPanelObj = rt::Ref<rt::GameObject>(&panel);
    autoUsePotionPopupTf = rt::Ref<rt::GameObject>(panel.find("Popup"));
    rt::GameObject* popup = autoUsePotionPopupTf.get();
    hpSlider = rt::findComponent<rt::Slider>(popup, "HpSlider");
    hpTx = rt::findComponent<rt::Text>(popup, "HpSlider/Text_Value");
    mpSlider = rt::findComponent<rt::Slider>(popup, "MpSlider");
    mpTx = rt::findComponent<rt::Text>(popup, "MpSlider/Text_Value");
}

// Builds only while the reference is empty, so later openings reuse the same panel.
rt::GameObject* AutoUsePotionUI::Panel() {
    if (rt::GameObject* panel = autoUsePotionPanelObj.get()) return panel;
    rt::GameObject* canvas2 = scene().findIncludingInactive("Canvas2");
    if (!canvas2) return nullptr;
    TakeWidgets(*BuildAutoUsePotionPanel(*canvas2));
    return autoUsePotionPanelObj.get();
}

void AutoUsePotionUI::ButtonSound() {
    // Tried again here because the sound manager may not have been found in awake.
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (SoundEffectManager* sounds = soundEffectManager.get()) sounds->UseButtonSound();
}

void AutoUsePotionUI::ShowSwitch(const char* name, bool on) {
    rt::GameObject* popup = autoUsePotionPopupTf.get();
    if (rt::Image* img = rt::findComponent<rt::Image>(popup, name)) img->setSprite(on ? toggleOnImg : toggleOffImg);
}

void AutoUsePotionUI::ShowSwitches() {
    const AutoUsePotion* potions = autoUsePotion.get();
    if (!potions) return;
    ShowSwitch(kActiveName, potions->GetOptionAutoUseActive());
    ShowSwitch(kReUseBuffName, potions->GetOptionAutoReUseBuffOk());
    ShowSwitch(kStartUseBuffName, potions->GetOptionAutoStartUseBuffOk());
}

void AutoUsePotionUI::SetAutoUsePotionPanelOn(bool on) {
    rt::GameObject* panel = Panel();
    if (!panel) return;
    if (on) {
        // An inactive parent would keep the panel invisible even after its own activation below.
        if (panel->parent() && !panel->parent()->activeSelf()) panel->parent()->setActive(true);
        panelOn = true;
        const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
        const AutoUsePotion* potions = autoUsePotion.get();
        // Without a player or the potion component the panel still opens, with the sliders and
        // their labels left as they were.
        if (player && potions) {
            const std::int64_t maxHp = player->GetMaxHP();
            const std::int64_t maxMp = player->GetMaxMP();
            if (rt::Slider* s = hpSlider.get()) {
                // The maximum goes in before the value, so that the value is set against the new
                // range and not the one from the last opening.
                s->setMaxValue(static_cast<float>(maxHp));
                s->setValueWithoutNotify(static_cast<float>(potions->GetTargetHpUI()));
            }
            if (rt::Text* t = hpTx.get()) t->setText(ValueText(potions->GetTargetHpUI(), maxHp));
            if (rt::Slider* s = mpSlider.get()) {
                s->setMaxValue(static_cast<float>(maxMp));
                s->setValueWithoutNotify(static_cast<float>(potions->GetTargetMpUI()));
            }
            if (rt::Text* t = mpTx.get()) t->setText(ValueText(potions->GetTargetMpUI(), maxMp));
        }
        ShowSwitches();
    } else {
        panelOn = false;
    }
    panel->setActive(on);
    // Must follow the deactivation above, so that this panel no longer counts as open when the
    // parent is checked.
    if (!on) panels::HideOptionPanelIfIdle(panel);
    ButtonSound();
}

std::int64_t AutoUsePotionUI::SliderThreshold(rt::Slider* slider, float value, std::int64_t maximum) {
    if (value < 1.0f) {
        // Moves the bar without notifying, as a notification would enter the change handler again
        // from within itself.
        if (slider) slider->setValueWithoutNotify(1.0f);
        return 1;
    }
    const double v = std::floor(static_cast<double>(value));
    // The float from the slider can lie above the true maximum: 16777219 becomes 16777220 as a
    // float, and this returns 16777219 again. A maximum of 0, which the handlers pass without a
    // player, skips the limit and the whole value is used as it is.
    if (maximum >= 1 && v >= static_cast<double>(maximum)) return maximum;
    return static_cast<std::int64_t>(v);
}

// Label and stored threshold both take the corrected value, not the raw slider value. Without a
// player the label shows a maximum of 0, yet the threshold is still set.
void AutoUsePotionUI::ChangeValueHp(float value) {
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    const std::int64_t maximum = player ? player->GetMaxHP() : 0;
    const std::int64_t threshold = SliderThreshold(hpSlider.get(), value, maximum);
    if (rt::Text* t = hpTx.get()) t->setText(ValueText(threshold, maximum));
    if (AutoUsePotion* potions = autoUsePotion.get()) potions->SetTargetHp(threshold);
}

void AutoUsePotionUI::ChangeValueMp(float value) {
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    const std::int64_t maximum = player ? player->GetMaxMP() : 0;
    const std::int64_t threshold = SliderThreshold(mpSlider.get(), value, maximum);
    if (rt::Text* t = mpTx.get()) t->setText(ValueText(threshold, maximum));
    if (AutoUsePotion* potions = autoUsePotion.get()) potions->SetTargetMp(threshold);
}

void AutoUsePotionUI::ChangeOptionAutoUseActive() {
    AutoUsePotion* potions = autoUsePotion.get();
    if (!potions) return;
    potions->ChangeOptionAutoUseActive();
    // The image is drawn from the option as read back after the flip, so it shows the component's
    // state and not a copy kept here.
    ShowSwitch(kActiveName, potions->GetOptionAutoUseActive());
    ButtonSound();
}

void AutoUsePotionUI::ChangeOptionAutoReUseBuffOk() {
    AutoUsePotion* potions = autoUsePotion.get();
    if (!potions) return;
    potions->ChangeOptionAutoReUseBuffOk();
    ShowSwitch(kReUseBuffName, potions->GetOptionAutoReUseBuffOk());
    ButtonSound();
}

void AutoUsePotionUI::ChangeOptionAutoStartUseBuffOk() {
    AutoUsePotion* potions = autoUsePotion.get();
    if (!potions) return;
    potions->ChangeOptionAutoStartUseBuffOk();
    ShowSwitch(kStartUseBuffName, potions->GetOptionAutoStartUseBuffOk());
    ButtonSound();
}

// Returns the panel, the popup's parent, because TakeWidgets looks for "Popup" beneath it. The
// thresholds and switch states are not filled in here; SetAutoUsePotionPanelOn does that.
rt::GameObject* BuildAutoUsePotionPanel(rt::GameObject& canvas2) {
    // Two columns, so that the popup fits the height of a wide phone screen (about 880 units of
    // the 1920-unit-wide overlay): the sliders on the left, the switches on the right.
    constexpr float kWidth = 1500.0f;
    rt::GameObject& popup = panels::EnsurePanelPopup(canvas2, kPotionPanelName, kWidth, 760.0f);
    rt::Scene& sc = canvas2.scene();
    rt::Text* title = panels::Label(popup, "Title", 0.0f, 320.0f, kWidth - 80.0f, 80.0f, panels::kTextTable, "AutoUsePotion", 46.0f);
    title->setAlignment(rt::Alignment::MiddleCenter);
    title->setBold(true);

    // Positions count from the popup's centre, whose half width is 750. The left column covers
    // -680 to -40; on the right the labels cover 80 to 520 and the switches 530 to 710, so nothing
    // overlaps.
    constexpr float kLeftX = -360.0f;
    constexpr float kColumnWidth = 640.0f;
    panels::Label(popup, "HpLabel", kLeftX, 210.0f, kColumnWidth, 60.0f, panels::kTextTable, "AutoUsePotionHp", 38.0f);
    BuildSlider(popup, "HpSlider", kLeftX, 140.0f, kColumnWidth, rt::Color::rgb8(220, 50, 50, 255),
                &AutoUsePotionUI::ChangeValueHp);
    panels::Label(popup, "MpLabel", kLeftX, 20.0f, kColumnWidth, 60.0f, panels::kTextTable, "AutoUsePotionMp", 38.0f);
    BuildSlider(popup, "MpSlider", kLeftX, -50.0f, kColumnWidth, rt::Color::rgb8(60, 110, 240, 255),
                &AutoUsePotionUI::ChangeValueMp);

    struct Switch {
        const char* name;
        void (AutoUsePotionUI::*handler)();
    };
    constexpr Switch kSwitches[] = {
        {kActiveName, &AutoUsePotionUI::ChangeOptionAutoUseActive},
        {kReUseBuffName, &AutoUsePotionUI::ChangeOptionAutoReUseBuffOk},
        {kStartUseBuffName, &AutoUsePotionUI::ChangeOptionAutoStartUseBuffOk},
    };
    // The three rows land at 200, 60 and -80, which leaves room for the close button at -290. A
    // fourth row at -220 would run into it.
    float y = 200.0f;
    for (const Switch& s : kSwitches) {
        panels::Label(popup, std::string(s.name) + "Label", 300.0f, y, 440.0f, 90.0f, panels::kTextTable, s.name, 36.0f);
        // The handler is copied into the listener because the table is local to this function and
        // is gone when the button is pressed.
        panels::ImageButton(popup, s.name, 620.0f, y, 180.0f, 90.0f, [&sc, handler = s.handler] {
            if (AutoUsePotionUI* ui = FindUi(sc)) (ui->*handler)();
        });
        y -= 140.0f;
    }

    // The panelOn test makes a press on an already closed panel do nothing, so the button sound is
    // not played again.
    rt::GameObject* close = panels::ImageButton(popup, "CloseBt", 0.0f, -290.0f, 320.0f, 100.0f, [&sc] {
        if (AutoUsePotionUI* ui = FindUi(sc))
            if (ui->panelOn) ui->SetAutoUsePotionPanelOn(false);
    });
    close->getComponent<rt::Image>()->setSprite(rt::Art::sprite("Images/UI/Button_Ok"));
    rt::Text* ok = panels::Label(*close, "Text", 0.0f, 0.0f, 300.0f, 90.0f, "Stage", "OK", 40.0f);
    ok->setAlignment(rt::Alignment::MiddleCenter);
    return popup.parent();
}

}  // namespace game
