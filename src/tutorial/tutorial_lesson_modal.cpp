/*
 * Builds, shows, pages and closes the lesson window, and eases the game's time back in afterwards.
 * The Show variants all lead to one ShowChain that creates the object and runs Build before Open,
 * because Open writes text into the elements Build makes. Clicks and polled keys meet in
 * OnOkClicked, which starts PageSwap or calls Close. Close undoes what Open set up, then runs the
 * caller's callback. Open modals share s_chainFoundScale and the registry in TutorialUIHelpers; an
 * ease left by an earlier close lives in TutorialSlowMoRunner.
 */
#include "tutorial/tutorial_lesson_modal.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "input/gamepad_manager.h"
#include "input/new_input.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/gamepad.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "tutorial/tutorial_file_helpers.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_step_definition.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

constexpr const char* kLessonPopIn = "LessonPopIn";
constexpr const char* kPageSwap = "LessonPageSwap";

using tutorial_files::Clamp01;
using tutorial_files::SetAlpha;

void SetScale(rt::RectTransform* rect, float s) {
    if (rect) rect->setLocalScale({s, s});
}

// The first ";"-separated, trimmed path that names an active object with a rectangle.
rt::RectTransform* FindPulseTarget(const rt::Scene& scene, std::string_view paths) {
    // `paths` loses its front entry before that entry is looked at, so a blank one can `continue`
    // without looping forever. For " A/B ;C" the cut is at 5, the trim runs from 1 to 3 and "A/B"
    // is looked up; "C" is tried if no object is found.
    while (!paths.empty()) {
        const std::size_t cut = paths.find(';');
        std::string_view entry = paths.substr(0, cut);
        paths = cut == std::string_view::npos ? std::string_view{} : paths.substr(cut + 1);
        const std::size_t first = entry.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        entry = entry.substr(first, entry.find_last_not_of(" \t") - first + 1);
        if (rt::GameObject* go = scene.find(entry)) return rt::rectOf(*go);
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Making and showing

TutorialLessonModal* TutorialLessonModal::ShowChain(const std::vector<Page>& pages, Action onAllClosed) {
    return ShowChain(pages, std::move(onAllClosed), ChainOptions{});
}

// The pages and options are copied into the modal, so the caller's may go away after the call.
// With no pages or no current scene the callback has already run when null comes back, so a caller
// must have its own state ready before calling.
TutorialLessonModal* TutorialLessonModal::ShowChain(const std::vector<Page>& pages, Action onAllClosed,
                                                    const ChainOptions& options) {
    rt::Scene* scene = rt::Scene::current();
    if (pages.empty() || !scene) {
        if (onAllClosed) onAllClosed();
        return nullptr;
    }
    const TutorialUIHelpers::OverlayRoot overlay = TutorialUIHelpers::MakeOverlayRoot(*scene, "TutorialLessonModal", kSortOrder);
    rt::GameObject* root = overlay.root;
    rt::Canvas* canvas = overlay.canvas;
    rt::RectTransform* rootRect = overlay.rect;

    auto* modal = root->addComponent<TutorialLessonModal>();
    modal->rootCanvas = rt::Ref<rt::Canvas>(canvas);
    modal->rootRT = rt::Ref<rt::RectTransform>(rootRect);
    modal->pages_ = pages;
    modal->onAllClosed_ = std::move(onAllClosed);
    modal->options_ = options;
    modal->Build();
    modal->Open();
    return modal;
}

TutorialLessonModal* TutorialLessonModal::Show(std::string title, std::string body, Action onClosed,
                                               std::string okLabel) {
    return ShowChain({Page{std::move(title), std::move(body), std::move(okLabel)}}, std::move(onClosed));
}

// A null definition counts as a lesson already closed. Texts are resolved here and the modal does
// not keep the definition, so a later change to it has no effect on the open window.
TutorialLessonModal* TutorialLessonModal::ShowFromDefinition(const TutorialStepDefinition* def, Action onClosed) {
    if (!def) {
        if (onClosed) onClosed();
        return nullptr;
    }
    Page page{TutorialUIHelpers::ResolveKey(def->titleKey), TutorialUIHelpers::ResolveBody(def),
              TutorialUIHelpers::ResolveKey("Common_Got")};
    ChainOptions options;
    options.showSkip = true;
    options.showSkipAll = true;
    options.autoCloseSeconds = def->autoCloseSeconds;
    options.pulseTargetPath = def->targetCanvasPath;
    if (def->uxMode == TutorialUXMode::SlowMotion) {
        options.slowMoTimeScale = def->slowMoTimeScale;
        options.slowMoDuration = def->slowMoDuration;
    }
    return ShowChain({std::move(page)}, std::move(onClosed), options);
}

void TutorialLessonModal::Build() {
    rt::GameObject& root = gameObject();

    rt::GameObject* dim = rt::ui::createObject(root, "Backdrop");
    TutorialUIHelpers::FullStretch(*rt::rectOf(*dim));
    backdrop = rt::Ref<rt::Image>(TutorialUIHelpers::SlicedImage(*dim, {0.0f, 0.0f, 0.0f, 0.65f}, true));

    rt::GameObject* panel = rt::ui::createObject(root, "Panel");
    rt::RectTransform* panelRect = rt::ui::place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {880.0f, 0.0f});
    panelRT = rt::Ref<rt::RectTransform>(panelRect);
    TutorialUIHelpers::SlicedImage(*panel, {0.09f, 0.11f, 0.17f, 0.98f}, true);
    panelCg = rt::Ref<rt::CanvasGroup>(panel->addComponent<rt::CanvasGroup>());
    TutorialUIHelpers::FitColumn(*panel, {36.0f, 36.0f, 32.0f, 32.0f}, 18.0f);

    titleTx = rt::Ref<rt::Text>(TutorialUIHelpers::MakeAlignedText(*panel, "Title", 40, true, {1.0f, 0.85f, 0.3f, 1.0f}, rt::Alignment::MiddleCenter));
    bodyTx = rt::Ref<rt::Text>(TutorialUIHelpers::MakeAlignedText(*panel, "Body", 30, false, {1.0f, 0.95f, 0.88f, 1.0f}, rt::Alignment::UpperLeft));

    rt::GameObject* row = rt::ui::createObject(*panel, "OkRow");
    auto* rowLayout = row->addComponent<rt::HorizontalLayoutGroup>();
    rowLayout->setChildAlignment(rt::Alignment::MiddleCenter);
    rowLayout->setSpacing(0.0f);
    rowLayout->setPadding({0.0f, 0.0f, 12.0f, 0.0f});
    rowLayout->setChildControlWidth(true);
    rowLayout->setChildControlHeight(true);
    rowLayout->setChildForceExpandWidth(false);
    rowLayout->setChildForceExpandHeight(false);

    rt::GameObject* bt = rt::ui::createObject(*row, "OkBt");
    TutorialUIHelpers::SlicedImage(*bt, {0.42f, 0.6f, 0.3f, 1.0f}, true);
    auto* size = bt->addComponent<rt::LayoutElement>();
    size->setMinWidth(460.0f);
    size->setMinHeight(120.0f);
    size->setPreferredWidth(460.0f);
    size->setPreferredHeight(120.0f);
    auto* button = bt->addComponent<rt::Button>();
    // The listener holds a reference rather than `this`, so a click that arrives after the modal
    // is destroyed finds null and does nothing.
    rt::Ref<TutorialLessonModal> self(this);
    button->onClick().addListener([self] {
        if (TutorialLessonModal* m = self.get()) m->OnOkClicked();
    });
    okBt = rt::Ref<rt::Button>(button);
    rt::Text* label = TutorialUIHelpers::MakeAlignedText(*bt, "Text", 30, true, {1.0f, 1.0f, 1.0f, 1.0f}, rt::Alignment::MiddleCenter);
    TutorialUIHelpers::FullStretch(label->rectTransform());
    okLabel = rt::Ref<rt::Text>(label);
}

void TutorialLessonModal::Open() {
    // The first of the modals open at once keeps the scale it finds; an ease-out still running
    // from an earlier close would run the game under this modal, so it stops at its end scale.
    const bool first = TutorialUIHelpers::CurrentLessonModal() == nullptr;
    // Starts as the live scale, which is 0 when another lesson modal already pauses the game. If
    // an ease from 0.3 to 1 is caught at 0.8, StopEase gives 1 and that is kept, not 0.8; its
    // answer of -1 fails the test below and leaves the live scale.
    float found = rt::Time::timeScale();
    if (rt::GameObject* host = scene().find("GameManager"))
        if (auto* runner = host->getComponent<TutorialSlowMoRunner>())
            if (const float end = runner->StopEase(); end >= 0.0f) found = end;
    // `first` had to be read before this modal registers itself; read afterwards it would find
    // this modal and the scale would not be stored.
    if (first) s_chainFoundScale = found;

    isOpen_ = true;
    TutorialUIHelpers::RegisterLessonModal(this);
    gameObject().setActive(true);
    savedTimeScale_ = found;
    rt::Time::setTimeScale(0.0f);
    pageIndex_ = 0;
    openedAtRealtime_ = rt::Time::realtimeAsDouble();
    RenderCurrentPage();

    startRoutine(kLessonPopIn, PopIn(this));
    if (options_.autoCloseSeconds > 0.0f) autoCloseCo_ = startRoutine(AutoClose(this, options_.autoCloseSeconds));
    if (!options_.pulseTargetPath.empty()) StartPulse();
    if (rt::EventSystem* events = rt::EventSystem::current()) events->setSelected(nullptr);
}

void TutorialLessonModal::RenderCurrentPage() {
    if (pageIndex_ < 0 || pageIndex_ >= static_cast<int>(pages_.size())) return;
    const Page& page = pages_[static_cast<std::size_t>(pageIndex_)];
    if (rt::Text* title = titleTx.get()) {
        title->gameObject().setActive(!page.title.empty());
        title->setText(page.title);
    }
    if (rt::Text* body = bodyTx.get()) body->setText(page.body);
    if (rt::Text* label = okLabel.get()) {
        const bool last = pageIndex_ == static_cast<int>(pages_.size()) - 1;
        std::string text = page.okLabel;
        if (text.empty())
            text = last ? TutorialUIHelpers::ResolveKey("Common_Got") : TutorialUIHelpers::ResolveKey("Common_Next");
        label->setText(text);
    }
}

// ---------------------------------------------------------------------------------------------
// Input and paging

void TutorialLessonModal::update() {
    if (!isOpen_) return;
    const rt::Button* button = okBt.get();
    // PageSwap switches the button off while it runs, so this test also holds the keys back, and a
    // press cannot pass over a page that has not been drawn yet.
    if (!button || !button->interactable()) return;
    if (rt::Time::realtimeAsDouble() - openedAtRealtime_ < INPUT_ARM_DELAY) return;
    bool pressed = NewInput::KDown(rt::Key::Space) || NewInput::KDown(rt::Key::Enter) ||
                   NewInput::KDown(rt::Key::NumpadEnter) || NewInput::KDown(rt::Key::Escape);
    if (!pressed)
        if (const GamepadManager* pads = GamepadManager::Instance())
            if (const rt::Gamepad* pad = pads->GetGamepad())
                pressed = pad->wasPressedThisFrame(rt::GamepadButton::South) ||
                          pad->wasPressedThisFrame(rt::GamepadButton::Start);
    if (pressed) OnOkClicked();
}

void TutorialLessonModal::OnOkClicked() {
    if (!isOpen_) return;
    // The index moves at once, while the new text appears later, between PageSwap's two fades.
    // With two pages the first press makes the index 1 and starts a swap; the second makes it 2,
    // which is past the end, and closes.
    ++pageIndex_;
    if (pageIndex_ < static_cast<int>(pages_.size())) {
        startRoutine(kPageSwap, PageSwap(this));
    } else {
        Close();
    }
}

void TutorialLessonModal::OnSkipAllClicked() {
    TutorialSavedState::SetSkipAll(true);
    Close();
}

// ---------------------------------------------------------------------------------------------
// Closing

void TutorialLessonModal::Close() {
    if (!isOpen_) return;
    // Cleared first so that a second Close, or an OnOkClicked made from code called below, returns
    // at once and the callback cannot run twice.
    isOpen_ = false;
    // Has to come before the CurrentLessonModal test below, which would otherwise find this modal
    // and leave the game paused.
    TutorialUIHelpers::UnregisterLessonModal(this);
    TutorialUIHelpers::NotifyModalClosed();
    // For a lesson the manager itself is showing this does no more than count the request, since
    // its `showing` flag stays true until the callback at the end clears it.
    if (TutorialManager* manager = TutorialManager::instance()) manager->RequestPendingDrain();
    if (autoCloseCo_) stopRoutine(autoCloseCo_);
    autoCloseCo_ = {};
    StopPulse();

    // While another lesson modal stays open it holds the game; the last one to close restores.
    if (!TutorialUIHelpers::CurrentLessonModal()) {
        // With a menu open the game has to stay paused. The end scale of 0 also fails the 0.5 test
        // below, so no ease starts then.
        const float endScale = TutorialUIHelpers::IsAnyGameMenuOpen() ? 0.0f : s_chainFoundScale;
        rt::GameObject* host = scene().find("GameManager");
        if (options_.slowMoDuration > 0.0f && options_.slowMoTimeScale > 0.0f && endScale > 0.5f && host) {
            auto* runner = host->getComponent<TutorialSlowMoRunner>();
            if (!runner) runner = host->addComponent<TutorialSlowMoRunner>();
            runner->RunEaseOut(options_.slowMoTimeScale, options_.slowMoDuration, endScale);
        } else {
            rt::Time::setTimeScale(endScale);
        }
    }

    // The callback is moved into a local because it runs after the object is handed over for
    // destruction. It comes last so that it finds the modal unregistered and the time scale dealt
    // with, and can open another modal.
    Action done = std::exchange(onAllClosed_, nullptr);
    scene().destroy(&gameObject());
    if (done) done();
}

void TutorialLessonModal::onDestroy() { TutorialUIHelpers::UnregisterLessonModal(this); }

// ---------------------------------------------------------------------------------------------
// Pulse highlight

void TutorialLessonModal::StartPulse() {
    rt::RectTransform* target = FindPulseTarget(scene(), options_.pulseTargetPath);
    rt::RectTransform* root = rootRT.get();
    if (!target || !root) return;
    rt::GameObject* ringObject = rt::ui::createObject(gameObject(), "PulseRing");
    rt::Image* ring = TutorialUIHelpers::SlicedImage(*ringObject, {1.0f, 0.85f, 0.25f, 0.85f}, false);
    pulseRing = rt::Ref<rt::Image>(ring);
    // Invisible until PulseLoop has worked out where the ring belongs, a frame later.
    ring->setAlpha(0.0f);
    pulseTarget_ = rt::Ref<rt::RectTransform>(target);
    pulseCo_ = startRoutine(PulseLoop(this));
}

void TutorialLessonModal::StopPulse() {
    if (pulseCo_) stopRoutine(pulseCo_);
    pulseCo_ = {};
    if (rt::Image* ring = pulseRing.get()) scene().destroy(&ring->gameObject());
    pulseRing = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Timed routines (real time)

rt::Routine TutorialLessonModal::PopIn(TutorialLessonModal* self) {
    rt::Image* dim = self->backdrop.get();
    rt::Text* title = self->titleTx.get();
    rt::Text* body = self->bodyTx.get();
    rt::Text* label = self->okLabel.get();
    rt::RectTransform* panel = self->panelRT.get();
    rt::CanvasGroup* group = self->panelCg.get();
    // The built alphas are read before anything is set to 0, as they are the values the fades rise
    // to; the backdrop, for one, ends at 0.65 again. Read later they would be 0 and the window
    // would stay invisible.
    const float dimAlpha = dim ? dim->alpha() : 0.0f;
    const float titleAlpha = title ? title->alpha() : 1.0f;
    const float bodyAlpha = body ? body->alpha() : 1.0f;
    const float labelAlpha = label ? label->alpha() : 1.0f;
    SetScale(panel, 0.85f);
    if (group) group->setAlpha(0.0f);
    SetAlpha(dim, 0.0f);
    SetAlpha(title, 0.0f);
    SetAlpha(body, 0.0f);
    SetAlpha(label, 0.0f);

    // Panel and backdrop, then the title, then body and label: 0.72 s in all. Leaving the inner
    // loop does not wait a frame, so the next phase starts in the same one.
    constexpr float kPhases[3] = {0.22f, 0.28f, 0.22f};
    for (int phase = 0; phase < 3; ++phase) {
        float t = 0.0f;
        while (true) {
            t += rt::Time::unscaledDeltaTime();
            const float e = EaseOut(Clamp01(t / kPhases[phase]));
            if (phase == 0) {
                SetScale(panel, 0.85f + 0.15f * e);
                if (group) group->setAlpha(e);
                SetAlpha(dim, dimAlpha * e);
            } else if (phase == 1) {
                SetAlpha(title, titleAlpha * e);
            } else {
                SetAlpha(body, bodyAlpha * e);
                SetAlpha(label, labelAlpha * e);
            }
            if (t >= kPhases[phase]) break;
            co_await rt::NextFrame{};
        }
    }
    SetScale(panel, 1.0f);
    if (group) group->setAlpha(1.0f);
    SetAlpha(dim, dimAlpha);
    SetAlpha(title, titleAlpha);
    SetAlpha(body, bodyAlpha);
    SetAlpha(label, labelAlpha);
}

// Fades the panel down, changes the text while it is faint, and fades it back up. The button is
// off throughout and has to come back on at the end, or neither clicks nor keys could advance the
// chain.
rt::Routine TutorialLessonModal::PageSwap(TutorialLessonModal* self) {
    rt::Button* button = self->okBt.get();
    rt::RectTransform* panel = self->panelRT.get();
    rt::CanvasGroup* group = self->panelCg.get();
    if (button) button->setInteractable(false);
    constexpr float kOut = 0.12f;
    constexpr float kIn = 0.22f;
    for (float t = 0.0f;;) {
        t += rt::Time::unscaledDeltaTime();
        const float k = Clamp01(t / kOut);
        // Alpha falls from 1 to 0.25, not to 0: at 0.06 s k is 0.5 and alpha 0.625. The fade in
        // picks up from the same 0.25.
        if (group) group->setAlpha(1.0f - 0.75f * k);
        SetScale(panel, 1.0f - 0.04f * k);
        if (t >= kOut) break;
        co_await rt::NextFrame{};
    }
    self->RenderCurrentPage();
    co_await rt::NextFrame{};
    for (float t = 0.0f;;) {
        t += rt::Time::unscaledDeltaTime();
        const float e = EaseOut(Clamp01(t / kIn));
        if (group) group->setAlpha(0.25f + 0.75f * e);
        SetScale(panel, 0.94f + 0.06f * e);
        if (t >= kIn) break;
        co_await rt::NextFrame{};
    }
    if (group) group->setAlpha(1.0f);
    SetScale(panel, 1.0f);
    if (button) button->setInteractable(true);
}

rt::Routine TutorialLessonModal::AutoClose(TutorialLessonModal* self, float seconds) {
    co_await rt::WaitForSecondsRealtime(seconds);
    // The handle is emptied before Close, which would otherwise stop the very routine it is being
    // called from.
    self->autoCloseCo_ = {};
    self->Close();
}

rt::Routine TutorialLessonModal::PulseLoop(TutorialLessonModal* self) {
    // The new overlay canvas takes its screen size in this frame's interface pass; the ring is
    // placed once after it, from the target's corners in this canvas's own units.
    co_await rt::NextFrame{};
    rt::RectTransform* target = self->pulseTarget_.get();
    rt::RectTransform* root = self->rootRT.get();
    rt::Image* placed = self->pulseRing.get();
    if (!target || !root || !placed) co_return;
    const std::array<rt::Vec2, 4> corners = target->screenCorners();
    rt::Vec2 a{}, b{};
    if (!root->screenPointToLocal(corners[0], a) || !root->screenPointToLocal(corners[2], b)) {
        self->StopPulse();
        co_return;
    }
    // Corners 0 and 2 are taken as opposite ones. Local points (-100, -50) and (100, 50) give the
    // centre (0, 0) and a size of 240 x 140, a margin of 20 units on either side of the target.
    const rt::Vec2 centre{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    const rt::Vec2 size{std::abs(b.x - a.x) + 40.0f, std::abs(b.y - a.y) + 40.0f};
    rt::ui::place(&placed->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    float t = 0.0f;
    while (rt::Image* ring = self->pulseRing.get()) {
        // t gains 4 per second, so the scale swings between 0.86 and 1.14 about every 1.57 s.
        // Alpha uses the absolute sine, which repeats twice as fast, and stays between 0.5 and
        // 0.9.
        t += 4.0f * rt::Time::unscaledDeltaTime();
        const float s = std::sin(t);
        ring->rectTransform().setLocalScale({1.0f + 0.14f * s, 1.0f + 0.14f * s});
        ring->setAlpha(0.5f + 0.4f * std::abs(s));
        co_await rt::NextFrame{};
    }
}

// ---------------------------------------------------------------------------------------------
// Slow-motion ease-out

void TutorialSlowMoRunner::RunEaseOut(float startScale, float duration, float endScale) {
    // Two eases at once would both write the time scale, so the old one goes first. endScale_ is
    // kept for StopEase, which has to tell a new modal where the stopped ease was heading.
    if (current) stopRoutine(current);
    current = {};
    endScale_ = endScale;
    current = startRoutine(EaseOutRoutine(this, startScale, duration, endScale));
}

float TutorialSlowMoRunner::StopEase() {
    if (!IsEasing()) return -1.0f;
    stopRoutine(current);
    current = {};
    return endScale_;
}

rt::Routine TutorialSlowMoRunner::EaseOutRoutine(TutorialSlowMoRunner* self, float startScale, float duration,
                                                 float endScale) {
    rt::Time::setTimeScale(startScale);
    float t = 0.0f;
    while (true) {
        // A normal ease ends one turn late: the scale reaches endScale through e = 1, and the next
        // frame sets it exactly and empties the handle.
        if (t >= duration) {
            rt::Time::setTimeScale(endScale);
            self->current = {};
            co_return;
        }
        // Unscaled time, as the scaled clock would be slowed by the very value this loop sets.
        // From 0.3 to 1 over 2 s, t = 1 gives e = 0.75 and a scale of 0.3 + 0.7 * 0.75 = 0.825.
        t += rt::Time::unscaledDeltaTime();
        const float e = Clamp01(TutorialLessonModal::EaseOut(Clamp01(t / duration)));
        rt::Time::setTimeScale(startScale + (endScale - startScale) * e);
        co_await rt::NextFrame{};
    }
}

}  // namespace game
