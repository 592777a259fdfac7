/*
 * Shows one shared hint label for the zone that asked last. SetViewTx records that zone in
 * lastOnTf and starts OnDelay, which leads to OffRoutine, and that switches the object off; onIng
 * and offIng tell which of the two is pending. The animator states supply the timing, and
 * lateUpdate turns their progress into the group's alpha.
 */
#include "effects/neads_attack_ui.h"

#include <algorithm>
#include <memory>

#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game {

namespace {

constexpr const char* kHiddenState = "Hidden";
constexpr const char* kOnState = "OnAni";
constexpr const char* kOffState = "OffAni";
constexpr float kFadeInSeconds = 0.2f;
constexpr float kLabelScale = 0.01f;  // canvas units -> world units
constexpr rt::Color kPlateColor = rt::Color::rgb8(120, 28, 32, 230);
constexpr rt::Color kTextColor = rt::Color::rgb8(255, 236, 170, 255);

std::shared_ptr<const rt::AnimatorController> LabelController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("NeadsAttackUI");
        c->addState(kHiddenState, 1.0f);
        c->addState(kOnState, kFadeInSeconds, false);
        c->addState(kOffState, NeadsAttackUI::kHideSeconds, false);
        c->addAnyStateTransition(kOnState).whenTrigger("On");
        c->addAnyStateTransition(kOffState).whenTrigger("Off");
        return c;
    }();
    return ctl;
}

}  // namespace

void NeadsAttackUI::awake() {
    ani = rt::Ref<rt::Animator>(gameObject().getComponent<rt::Animator>());
    group = rt::Ref<rt::CanvasGroup>(gameObject().getComponent<rt::CanvasGroup>());
}

// Halfway through either fade, t = 0.5 gives alpha 0.5; any other state, such as Hidden, keeps the
// label invisible.
void NeadsAttackUI::lateUpdate() {
    rt::CanvasGroup* g = group.get();
    const rt::Animator* a = ani.get();
    if (!g || !a) return;
    const float t = std::clamp(a->normalizedTime(), 0.0f, 1.0f);
    if (a->isInState(kOnState)) g->setAlpha(t);
    else if (a->isInState(kOffState)) g->setAlpha(1.0f - t);
    else g->setAlpha(0.0f);
}

void NeadsAttackUI::SetViewTx(bool on, rt::GameObject* tf) {
    if (on) {
        // A repeated call for the zone already recorded doesn't restart the wait; the second test
        // keeps a null tf from matching an empty lastOnTf.
        if (tf == lastOnTf.get() && lastOnTf) return;
        if (rt::Animator* a = ani.get()) {
            // Off is cleared first, or one still pending could hide the label right after On.
            a->resetTrigger("Off");
            a->setTrigger("On");
        }
        if (onIng) stopRoutine("OnDelay");
        if (offIng) stopRoutine("OffRoutine");
        // Cleared before the start because OnDelay raises onIng itself.
        onIng = offIng = false;
        lastOnTf = rt::Ref<rt::GameObject>(tf);
        startRoutine("OnDelay", OnDelay());
        return;
    }
    // If zone A shows the label and zone B takes it over, lastOnTf is B, so A's exit stops here
    // and B's wait runs on.
    if (!tf || tf != lastOnTf.get()) return;
    if (onIng) stopRoutine("OnDelay");
    if (offIng) stopRoutine("OffRoutine");
    onIng = offIng = false;
    startRoutine("OffRoutine", OffRoutine());
}

rt::Routine NeadsAttackUI::OnDelay() {
    onIng = true;
    co_await rt::WaitForSeconds{kShowSeconds};
    onIng = false;
    startRoutine("OffRoutine", OffRoutine());
}

rt::Routine NeadsAttackUI::OffRoutine() {
    offIng = true;
    if (rt::Animator* a = ani.get()) {
        a->resetTrigger("On");
        a->setTrigger("Off");
    }
    co_await rt::WaitForSeconds{kHideSeconds};
    // The state is reset before the object goes off, so onDisable finds no routine to stop while
    // this one is still running.
    offIng = false;
    lastOnTf.reset();
    gameObject().setActive(false);
}

// Covers a label switched off in mid-wait: with lastOnTf left set, the same zone's next
// SetViewTx(true) would return early and show nothing.
void NeadsAttackUI::onDisable() {
    if (offIng) stopRoutine("OffRoutine");
    if (onIng) stopRoutine("OnDelay");
    onIng = offIng = false;
    if (rt::Animator* a = ani.get()) {
        a->resetTrigger("On");
        a->resetTrigger("Off");
    }
    lastOnTf.reset();
}

void BuildNeadsAttackUi(rt::GameObject& canvasWorld) {
    if (canvasWorld.find(NeadsAttackUI::kObjectName)) return;
    rt::GameObject* label = rt::ui::createObject(canvasWorld, NeadsAttackUI::kObjectName);
    rt::ui::place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300.0f, 64.0f});
    // At this scale the 300 x 64 plate measures 3 x 0.64 world units.
    if (rt::RectTransform* r = rt::rectOf(*label)) r->setLocalScale({kLabelScale, kLabelScale});
    rt::Image* plate = label->addComponent<rt::Image>();
    plate->setColor(kPlateColor);
    plate->setRaycastTarget(false);
    label->addComponent<rt::CanvasGroup>()->setAlpha(0.0f);

    rt::GameObject* textObj = rt::ui::createObject(*label, "Text");
    rt::ui::place(textObj, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-16.0f, -6.0f});
    rt::Text* text = textObj->addComponent<rt::Text>();
    text->setFontSize(34.0f);
    text->setAutoSize(true);
    text->setAutoSizeRange(18.0f, 34.0f);
    text->setBold(true);
    text->setAlignment(rt::Alignment::MiddleCenter);
    text->setWrap(false);
    text->setColor(kTextColor);
    text->setRaycastTarget(false);
    textObj->addComponent<rt::LocalizedText>()->setEntry(NeadsAttackUI::kTable, NeadsAttackUI::kTextKey);

    auto* anim = label->addComponent<rt::Animator>();
    anim->setController(LabelController());
    // Added after the animator and the canvas group, which its awake looks up.
    label->addComponent<NeadsAttackUI>();
    label->setActive(false);
}

}  // namespace game
