/*
 * Finds or makes the pieces of an option panel by child name, so a repeated call gives back the
 * same objects. EnsurePanelPopup puts its panel under the layer from EnsureOptionPanel, and the
 * label and button helpers fill the popup it returns. A new layer and a new panel both start
 * inactive, so showing a panel means activating both.
 */
#include "effects/auto_option_panels.h"

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game::auto_option_panels {

namespace {

constexpr const char* kOptionPanelName = "OptionPanel";

}  // namespace

rt::GameObject& EnsureOptionPanel(rt::GameObject& canvas2) {
    // An existing layer is returned as it stands, so a call made while a panel is open does not
    // close it.
    for (rt::GameObject* c : canvas2.children())
        if (c->name() == kOptionPanelName) return *c;
    rt::GameObject* optionPanel = rt::ui::ensureChild(canvas2, kOptionPanelName);
    rt::ui::place(optionPanel, {0.0f, 0.0f}, {1.0f, 1.0f});
    optionPanel->setActive(false);
    return *optionPanel;
}

rt::GameObject& EnsurePanelPopup(rt::GameObject& canvas2, std::string_view name, float width, float height) {
    rt::GameObject& optionPanel = EnsureOptionPanel(canvas2);
    rt::GameObject* panel = nullptr;
    for (rt::GameObject* c : optionPanel.children())
        if (c->name() == name) panel = c;
    // Remembers whether the panel is new: an existing one keeps its layout, its backdrop and its
    // open or closed state.
    const bool made = panel == nullptr;
    if (made) {
        panel = rt::ui::ensureChild(optionPanel, name);
        rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
        // A modal backdrop: the screens below take no taps while it is open.
        rt::ui::plate(*panel, rt::Color::rgb8(0, 0, 0, 150), true);
    }
    rt::GameObject* popup = rt::ui::ensureChild(*panel, "Popup");
    if (made) {
        rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {width, height});
        rt::ui::plate(*popup, rt::Color::rgb8(22, 22, 34, 240), true);
        panel->setActive(false);
    }
    return *popup;
}

rt::Text* Label(rt::GameObject& parent, std::string_view name, float x, float y, float width, float height,
                std::string_view table, std::string_view key, float fontSize) {
    rt::GameObject* obj = rt::ui::ensureChild(parent, name);
    rt::ui::place(obj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height});
    rt::Text* text = obj->getOrAddComponent<rt::Text>();
    text->setFontSize(fontSize);
    text->setAutoSize(true);
    // The text may shrink to 60 percent to fit its box: a size of 40 goes down to 24 at the least.
    text->setAutoSizeRange(fontSize * 0.6f, fontSize);
    text->setAlignment(rt::Alignment::MiddleLeft);
    text->setColor(rt::Color::white());
    text->setRaycastTarget(false);
    obj->getOrAddComponent<rt::LocalizedText>()->setEntry(std::string(table), std::string(key));
    return text;
}

rt::GameObject* ImageButton(rt::GameObject& parent, std::string_view name, float x, float y, float width, float height,
                            std::function<void()> onClick) {
    rt::GameObject* obj = rt::ui::ensureChild(parent, name);
    rt::ui::place(obj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height});
    obj->getOrAddComponent<rt::Image>();
    // The listener is added only along with a new Button. A repeated call updates the place and
    // size but drops its onClick, so one tap never runs the action twice.
    if (!obj->getComponent<rt::Button>()) obj->addComponent<rt::Button>()->onClick().addListener(std::move(onClick));
    return obj;
}

void HideOptionPanelIfIdle(rt::GameObject* panel) {
    rt::GameObject* optionPanel = panel ? panel->parent() : nullptr;
    if (!optionPanel) return;
    // The caller must switch its own panel off first, or that panel counts as active and the layer
    // stays.
    for (const rt::GameObject* child : optionPanel->children())
        if (child->activeSelf()) return;
    optionPanel->setActive(false);
}

}  // namespace game::auto_option_panels
