// The tutorial's lesson window: a centred panel with a title, a body and one button over a
// dimmed screen, holding the game paused while it shows a chain of pages.
//
// A modal is its own object "TutorialLessonModal" at the scene root with its own overlay canvas
// of order 31500 (above the guide overlay's 31000, below the introduction's 32000), scaled from
// 1080 x 1920 matching width and height equally. (A canvas inside "Canvas2" would draw as part of
// it, at its order, so the modal stays a root.) It is made by ShowChain and destroyed on close.
//
// Timing runs on real time, as the game stands still under it:
//  - keys (Space, Enter, keypad Enter, Escape; the pad's south face and Start) act only 0.35 s
//    after open and never during a page swap; Escape advances like the button, it never skips;
//    a tap or click on the button acts at once;
//  - an auto-close time closes the chain on whatever page shows.
//
// Time scale: the first of the modals open at once keeps the scale it found; a close while
// another lesson modal stays open restores nothing; the last one to close restores that scale, or
// 0 while a game menu is open. A slow-motion close (both slow-motion values above 0 and the scale
// to restore above 0.5) jumps to slowMoTimeScale and eases back over slowMoDuration real seconds
// (TutorialSlowMoRunner on "GameManager"); without "GameManager" the scale returns at once.
// Opening a modal stops an ease that is still running (its end scale is the one found).
//
// A modal destroyed without Close (a scene unload) only leaves the registry: no callback, the time
// scale untouched. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/static_resets.h"

namespace rt {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace rt

namespace game {

struct TutorialStepDefinition;

class TutorialLessonModal : public rt::Component {
public:
    struct Page {
        std::string title;    // empty hides the title line
        std::string body;
        std::string okLabel;  // empty: "Common_Next" on every page but the last, "Common_Got" there
    };
    struct ChainOptions {
        bool showSkip = false;     // carried with the chain; the modal shows no skip control
        bool showSkipAll = false;  // likewise
        float autoCloseSeconds = 0.0f;
        // Scene paths of interface elements joined by ";"; the first active one is ringed.
        std::string pulseTargetPath;
        float slowMoTimeScale = 0.0f;
        float slowMoDuration = 0.0f;
    };
    using Action = std::function<void()>;

    static constexpr float INPUT_ARM_DELAY = 0.35f;
    static constexpr int kSortOrder = 31500;

    // An empty list calls onAllClosed at once and returns none.
    static TutorialLessonModal* ShowChain(const std::vector<Page>& pages, Action onAllClosed);
    static TutorialLessonModal* ShowChain(const std::vector<Page>& pages, Action onAllClosed,
                                          const ChainOptions& options);
    static TutorialLessonModal* Show(std::string title, std::string body, Action onClosed, std::string okLabel = {});
    // One page from a lesson definition: its title, its body for the input in use, "Common_Got";
    // its auto close and pulse target; its slow motion only for the SlowMotion presentation.
    static TutorialLessonModal* ShowFromDefinition(const TutorialStepDefinition* def, Action onClosed);

    bool IsOpen() const { return isOpen_; }
    void OnOkClicked();
    void Close();
    void HideNow() { Close(); }
    void OnSkipClicked() { Close(); }
    // Switches every lesson off, then closes. No control of the modal invokes it.
    void OnSkipAllClicked();

    static float EaseOut(float k) { return 1.0f - (1.0f - k) * (1.0f - k); }

    int pageIndex() const { return pageIndex_; }
    const ChainOptions& options() const { return options_; }
    float savedTimeScale() const { return savedTimeScale_; }

    void update() override;
    void onDestroy() override;

    // Built elements.
    rt::Ref<rt::Canvas> rootCanvas;
    rt::Ref<rt::RectTransform> rootRT;
    rt::Ref<rt::Image> backdrop;
    rt::Ref<rt::RectTransform> panelRT;
    rt::Ref<rt::CanvasGroup> panelCg;
    rt::Ref<rt::Text> titleTx;
    rt::Ref<rt::Text> bodyTx;
    rt::Ref<rt::Text> okLabel;
    rt::Ref<rt::Button> okBt;
    rt::Ref<rt::Image> pulseRing;

    // The time scale the first of the open lesson modals found.
    static inline float s_chainFoundScale = 1.0f;

private:
    void Build();
    void Open();
    void RenderCurrentPage();
    void StartPulse();
    void StopPulse();
    static rt::Routine PopIn(TutorialLessonModal* self);
    static rt::Routine PageSwap(TutorialLessonModal* self);
    static rt::Routine AutoClose(TutorialLessonModal* self, float seconds);
    static rt::Routine PulseLoop(TutorialLessonModal* self);

    bool isOpen_ = false;
    float savedTimeScale_ = 1.0f;
    Action onAllClosed_;
    std::vector<Page> pages_;
    int pageIndex_ = 0;
    ChainOptions options_;
    rt::RoutineHandle autoCloseCo_{};
    rt::RoutineHandle pulseCo_{};
    rt::Ref<rt::RectTransform> pulseTarget_;
    double openedAtRealtime_ = 0.0;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("TutorialLessonModal", rt::StaticSpan::Scene, s_chainFoundScale);
};

// The close ease-out of the lesson modals, on the "GameManager" host so that it outlives them.
class TutorialSlowMoRunner : public rt::Component {
public:
    // Stops a running ease and starts a new one: the time scale is set to startScale and eases to
    // endScale over `duration` real seconds (1 - (1 - k)^2); 0 or less sets endScale at once.
    void RunEaseOut(float startScale, float duration, float endScale);
    bool IsEasing() const { return isRoutineRunning(current); }
    // Stops a running ease; its end scale, or -1 when none ran.
    float StopEase();

    rt::RoutineHandle current{};

private:
    static rt::Routine EaseOutRoutine(TutorialSlowMoRunner* self, float startScale, float duration, float endScale);
    float endScale_ = -1.0f;
};

}  // namespace game
