// The speech bubble of chatter: a dark, rounded, slightly transparent box with warm light text
// above a speaker's head, on the world canvas "CanvasWorld" (100 canvas pixels make one world
// unit). It pops in, holds for the line's time, fades out, and can chain one queued follow-up
// line; it fades early once the player walks farther than farRadius from the speaker, and it
// follows the speaker after every frame's layout. Everything runs on the game clock: paused, a
// bubble keeps its look and its countdown, and still follows its speaker.
//
// Bubbles are never made per line: NpcChatterBubblePool keeps ten under "CanvasWorld", made on
// the first acquisition of the scene, and hands them out; with all ten busy it takes the one
// handed out longest ago. The pool never tells the previous owner: an owner compares
// CurrentOwner() with itself before every use. The stage change releases every bubble.
//
// The look is drawn in code: a 128 x 64 white rounded rectangle (corner radius 20, nine-sliced
// with 20 px borders), tinted black at 0.9 alpha, under the shared font at 36 px.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/render/sprite.h"

namespace rt {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace rt

namespace game {

class NpcChatterController;

class NpcChatterBubble : public rt::Component {
public:
    static constexpr float APPEAR_DUR = 0.35f;
    static constexpr float APPEAR_FROM_SCALE = 0.7f;
    static constexpr float APPEAR_DRIFT_WORLD = 0.3f;
    static constexpr float PAD_X = 36.0f;
    static constexpr float PAD_Y = 24.0f;
    static constexpr float MIN_WIDTH_PX = 160.0f;
    static constexpr float MIN_HEIGHT_PX = 90.0f;
    static constexpr float MAX_HEIGHT_PX = 400.0f;
    static constexpr float CANVAS_WORLD_SCALE = 0.01f;
    static constexpr float MAX_ALPHA = 0.8f;
    static constexpr float FADE_IN_SPEED = 2.6f;
    static constexpr float FADE_OUT_SPEED = 0.85f;
    static constexpr float kWidthSlackPx = 10.0f;
    static constexpr float kMinHoldSec = 0.5f;
    static constexpr float kHiddenAlpha = 0.05f;
    static constexpr float kPresentAlpha = 0.15f;
    static constexpr float kFadedAlpha = 0.001f;
    static constexpr float kFontSize = 36.0f;
    static constexpr int kTextureWidth = 128;
    static constexpr int kTextureHeight = 64;
    static constexpr int kCornerRadius = 20;

    // One bubble under `parent`, named `name`, inactive and free; none without a parent.
    static NpcChatterBubble* CreatePooled(rt::GameObject* parent, std::string_view name);
    // The shared rounded-rectangle sprite, made on the first call.
    static const rt::Sprite& GetRoundedRectSprite();
    // Coverage (0..1) of pixel (x, y) by a w x h rectangle with corners of radius r.
    static float RoundedRectAlpha(int x, int y, int w, int h, int r);

    // The box (canvas pixels) of a text measured `unwrapped` on one line and `wrappedHeight` high
    // when wrapped at maxWidthPx - 72: padded by 36 x 24 on each side (10 px of width slack),
    // 160 x 90 at least, maxWidthPx wide and 400 high at most.
    static rt::Vec2 FitBox(rt::Vec2 unwrapped, float wrappedHeight, float maxWidthPx);

    // Gives the bubble to an owner and a speaker, silent and transparent, at the speaker's head.
    void AssignTo(NpcChatterController* newOwner, rt::GameObject* newTarget, float headY, float widthWorld, float farR,
                  bool ignoreFade, int acquireSeq);
    // Shows a line now, replacing the current one and dropping any queued line; counts it for
    // the titles.
    void Show(std::string_view text, float durationSec);
    // Shows the line now when the bubble is silent and hidden, else queues it as the one
    // follow-up line (replacing a line queued before).
    void ShowOrQueue(std::string_view text, float durationSec);
    // Ends the line at once, drops the queue, hides and deactivates; the owner and target stay.
    void HideNow();
    // The font of the text by asset name; none restores the shared font.
    void SetDialogueFont(const std::optional<std::string>& font);
    // Frees the bubble (through the pool).
    void Release();

    NpcChatterController* CurrentOwner() const { return currentOwner.get(); }
    int AcquireSeq() const { return acquireSeq_; }
    bool IsSpeaking() const { return speaking; }
    bool IsVisuallyPresent() const;
    bool IsIdle() const;
    float Alpha() const;

    void awake() override;
    void lateUpdate() override;

    rt::Ref<rt::GameObject> target;
    rt::Ref<rt::RectTransform> rootRT;
    rt::Ref<rt::RectTransform> txRT;
    rt::Ref<rt::Image> bg;
    rt::Ref<rt::Text> tx;
    rt::Ref<rt::CanvasGroup> cg;
    rt::Ref<NpcChatterController> currentOwner;
    float headYOffset = 2.0f;
    float hideAt = 0.0f;
    float farRadius = 9.0f;
    float maxWidthPx = MIN_WIDTH_PX;
    bool speaking = false;
    bool distanceFaded = false;
    bool ignoreDistanceFade = false;
    std::optional<std::string> pendingFollowUpText;
    float pendingFollowUpDuration = 0.0f;
    float animScale = 1.0f;
    float animDriftY = 0.0f;
    bool appearRunning = false;
    // The font asset the text uses; none for the shared font.
    std::optional<std::string> dialogueFont;

    static inline rt::Ref<rt::GameObject> s_playerTfCached;

private:
    void EnsureBound();
    void StopAppear();
    void SetIdleInactive();
    rt::Routine PlayAppearAnim();
    rt::Vec2 SpeechAnchor(const rt::GameObject& t) const;

    int acquireSeq_ = 0;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("NpcChatterBubble", rt::StaticSpan::Scene, s_playerTfCached);
};

class NpcChatterBubblePool {
public:
    static constexpr int POOL_SIZE = 10;
    static constexpr const char* POOLED_NAME_PREFIX = "NpcChatterBubblePooled_";
    static constexpr const char* kCanvasName = "CanvasWorld";

    // A bubble assigned to `owner` at `target`, or none (no owner or target, chatter switched
    // off in the settings, no world canvas). An idle bubble first, else the oldest handed out.
    static NpcChatterBubble* Acquire(NpcChatterController* owner, rt::GameObject* target, float headY,
                                     float widthWorld, float farR, bool ignoreFade);
    static void Release(NpcChatterBubble* bubble);
    // Frees every listed bubble (every stage change).
    static void ReleaseAll();
    // Empties the list and restarts the numbering.
    static void ResetOnLoad();
    // Drops dead entries and fills the list up to ten under "CanvasWorld" of `scene`; whether at
    // least one bubble is listed.
    static bool EnsurePool(rt::Scene& scene);

    static inline std::vector<rt::Ref<NpcChatterBubble>> s_pool;
    static inline int s_acquireSeq = 0;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("NpcChatterBubblePool", rt::StaticSpan::Scene, s_pool, s_acquireSeq);
};

}  // namespace game
