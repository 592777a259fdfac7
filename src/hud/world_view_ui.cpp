#include "hud/world_view_ui.h"

#include <algorithm>

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game {

namespace {

constexpr const char* kPortalTextPath = "CanvasWorld/PortalTextUI";
constexpr float kLabelScale = 0.01f;  // canvas units -> world units

}  // namespace

void WorldVIewUI::awake() {
    rt::GameObject* label = scene().findIncludingInactive(kPortalTextPath);
    portalTextObj = rt::Ref<rt::GameObject>(label);
    portalText = rt::findComponent<rt::Text>(label, "Text");
    portalTextGroup = rt::Ref<rt::CanvasGroup>(label ? label->getComponent<rt::CanvasGroup>() : nullptr);
}

void WorldVIewUI::StopFade() {
    stopRoutine(PortalTextFadeName);
    portalTextFading = false;
    if (rt::CanvasGroup* group = portalTextGroup.get()) group->setAlpha(1.0f);
}

void WorldVIewUI::SetPortalTextUI(float x, float y, const std::string& text) {
    rt::GameObject* label = portalTextObj.get();
    if (!label) return;
    StopFade();
    if (rt::Text* t = portalText.get()) t->setText(text);
    // The world canvas stands at the origin with its pivot in the middle, so an anchored
    // position in its middle is a world position.
    const rt::Vec2 target{x, y + 1.0f};
    rt::Vec2 origin{};
    if (const rt::GameObject* parent = label->parent()) origin = parent->transform().position();
    if (rt::RectTransform* r = rt::rectOf(*label)) r->setAnchoredPosition(target - origin);
    label->setActive(true);
}

void WorldVIewUI::DisablePortalTextUI() {
    rt::GameObject* label = portalTextObj.get();
    if (!label || !label->activeSelf() || portalTextFading) return;
    startRoutine(PortalTextFadeName, PortalTextFadeOut(this));
}

void WorldVIewUI::ForceDisableAllText() {
    StopFade();
    if (rt::GameObject* label = portalTextObj.get()) label->setActive(false);
}

rt::Routine WorldVIewUI::PortalTextFadeOut(WorldVIewUI* self) {
    self->portalTextFading = true;
    float left = kPortalTextFadeSeconds;
    while (left > 0.0f) {
        if (rt::CanvasGroup* group = self->portalTextGroup.get()) group->setAlpha(left / kPortalTextFadeSeconds);
        co_await rt::NextFrame{};
        left -= rt::Time::unscaledDeltaTime();
    }
    if (rt::GameObject* label = self->portalTextObj.get()) label->setActive(false);
    if (rt::CanvasGroup* group = self->portalTextGroup.get()) group->setAlpha(1.0f);
    self->portalTextFading = false;
}

void BuildWorldViewUi(rt::GameObject& canvasWorld) {
    rt::GameObject* label = rt::ui::ensureChild(canvasWorld, "PortalTextUI");
    rt::ui::place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600.0f, 80.0f});
    if (rt::RectTransform* r = rt::rectOf(*label)) r->setLocalScale({kLabelScale, kLabelScale});
    rt::Image* plate = label->getOrAddComponent<rt::Image>();
    plate->setColor(rt::Color::rgb8(10, 10, 18, 150));
    plate->setRaycastTarget(false);
    label->getOrAddComponent<rt::CanvasGroup>()->setBlocksRaycasts(false);

    rt::GameObject* textObj = rt::ui::ensureChild(*label, "Text");
    rt::ui::place(textObj, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Text* text = textObj->getOrAddComponent<rt::Text>();
    text->setFontSize(44.0f);
    text->setBold(true);
    text->setRichText(true);
    text->setAlignment(rt::Alignment::MiddleCenter);
    text->setWrap(false);
    text->setOutlineWidth(0.12f);
    text->setOutlineColor(rt::Color::black());
    text->setColor(rt::Color::white());
    text->setRaycastTarget(false);
    label->setActive(false);
}

}  // namespace game
