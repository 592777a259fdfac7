/*
 * Builds the language button on the settings screen and wires its click to the language panel. The
 * label is filled from the localized texts at start and again after a change of language, so the
 * builder sets only its look.
 */
#include "settings/language_entry_button.h"

#include "hud/localization_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "settings/settings_localization.h"

namespace game {

void LanguageEntryButton::RefreshLabel() {
    if (rt::Text* label = rt::findComponent<rt::Text>(gameObject(), "Text"))
        label->setText(SettingsLocalization::Get(kLabelKey, kLabelFallback));
}

void LanguageEntryButton::Open() {
    if (auto* manager = rt::findComponent<LocalizationManager>(scene(), "GameManager")) manager->SetLocalizationPanel();
}

void BuildLanguageEntryButton(rt::GameObject& canvas) {
    rt::GameObject* screen = canvas.find(LanguageEntryButton::kScreenPath);
    if (!screen) return;
    // The button above ends 140 + 130 = 270 below the screen's top, so the offset of 300 leaves a
    // gap of 30.
    rt::GameObject* bt = rt::ui::ensureChild(*screen, LanguageEntryButton::kButtonName);
    // Under the key-setting button (its top 140 below the screen's top, 130 high).
    rt::ui::place(bt, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -300.0f}, {560.0f, 130.0f});
    bt->getOrAddComponent<rt::Image>()->setColor(rt::Color::rgb8(44, 46, 68, 255));
    rt::GameObject* labelObj = rt::ui::ensureChild(*bt, "Text");
    rt::ui::place(labelObj, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Text* label = labelObj->getOrAddComponent<rt::Text>();
    label->setFontSize(48.0f);
    label->setAutoSize(true);
    label->setAutoSizeRange(24.0f, 48.0f);
    label->setWrap(false);
    label->setBold(true);
    label->setAlignment(rt::Alignment::MiddleCenter);
    label->setColor(rt::Color::white());
    // The label lets pointer hits through to the button's image.
    label->setRaycastTarget(false);
    auto* entry = bt->getOrAddComponent<LanguageEntryButton>();
    // The listener keeps a reference and resolves it at the click, so it does nothing once the
    // component is gone.
    rt::Ref<LanguageEntryButton> self(entry);
    bt->getOrAddComponent<rt::Button>()->onClick().setListener([self] {
        if (LanguageEntryButton* e = self.get()) e->Open();
    });
}

}  // namespace game
