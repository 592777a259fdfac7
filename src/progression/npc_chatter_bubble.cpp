/*
 * Draws, sizes, animates and recycles the speech bubbles. The pool lists bubbles found under the
 * canvas, makes the rest, and Acquire picks one, which AssignTo wipes for its new owner. Show then
 * sets the text, the box and the hide time and starts the pop-in routine, whose scale and drift
 * lateUpdate applies each frame. lateUpdate also moves the alpha and, once a line has faded, shows
 * the queued one or deactivates the object. AssignTo has to come before Show, because it sets the
 * target, width and head offset the later steps use.
 */
#include "progression/npc_chatter_bubble.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/runtime_texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "progression/npc_chatter_controller.h"
#include "progression/title_manager.h"
#include "settings/settings.h"

namespace game {

namespace {

constexpr rt::Color kBackground{0.0f, 0.0f, 0.0f, 0.9f};
constexpr rt::Color kTextColor{1.0f, 0.96f, 0.84f, 1.0f};
constexpr rt::Color kOutlineColor = rt::Color::rgb8(8, 6, 4, 255);
constexpr float kOutlineWidth = 0.2f;
constexpr float kLineSpacing = 15.0f;
// A width no line of chatter reaches: the text measured on one line.
constexpr float kUnlimitedWidth = 1.0e6f;

float MoveTowards(float from, float to, float maxStep) {
    if (from < to) return std::min(to, from + maxStep);
    return std::max(to, from - maxStep);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// An object queued for destruction can still be reached through its pointer, but counts as gone
// here.
bool Exists(const rt::GameObject* go) { return go && !go->destroyQueued(); }

}  // namespace

// Corner pixels are measured from the centre of their corner's circle. The 0.5 puts a one-pixel
// soft edge across the radius: coverage is full up to r - 0.5 and zero from r + 0.5. At 128 x 64
// with radius 20, pixel (6, 6) lies 19.8 from (20, 20) and gets 0.70, while (0, 0) lies 28.3 away
// and gets 0.
float NpcChatterBubble::RoundedRectAlpha(int x, int y, int w, int h, int r) {
    int cx = 0;
    int cy = 0;
    bool middleColumn = false;
    bool middleRow = false;
    if (x < r)
        cx = r;
    else if (x >= w - r)
        cx = w - r - 1;
    else
        middleColumn = true;
    if (y < r)
        cy = r;
    else if (y >= h - r)
        cy = h - r - 1;
    else
        middleRow = true;
    // A pixel in either middle band is outside the four corner squares, so the rounding doesn't
    // touch it.
    if (middleColumn || middleRow) return 1.0f;
    const float dx = static_cast<float>(x - cx);
    const float dy = static_cast<float>(y - cy);
    return Clamp01(static_cast<float>(r) - std::sqrt(dx * dx + dy * dy) + 0.5f);
}

const rt::Sprite& NpcChatterBubble::GetRoundedRectSprite() {
    // A function-local static: the texture is filled once, and every bubble shares the one sprite.
    static const rt::Sprite sprite = [] {
        auto tex = rt::RuntimeTexture::create(kTextureWidth, kTextureHeight, "NpcChatterRoundedRectTex");
        for (int y = 0; y < kTextureHeight; ++y) {
            for (int x = 0; x < kTextureWidth; ++x) {
                const float a = RoundedRectAlpha(x, y, kTextureWidth, kTextureHeight, kCornerRadius);
                const int byte = std::clamp(static_cast<int>(std::nearbyint(255.0f * a)), 0, 255);
                // The colour stays white even where the pixel is transparent, so the image's tint
                // alone decides the shade and no dark fringe shows at the soft edge. The alpha
                // goes in the top byte: 0.70 becomes 179.
                tex->setPixel32(x, y, 0x00FFFFFFu | (static_cast<std::uint32_t>(byte) << 24));
            }
        }
        // Borders as wide as the corner radius keep the whole curve in the unstretched corner
        // slices.
        const float b = static_cast<float>(kCornerRadius);
        return rt::Sprite::create(tex, rt::Rect{0.0f, 0.0f, kTextureWidth, kTextureHeight}, {0.5f, 0.5f}, 100.0f,
                                  rt::SpriteBorder{b, b, b, b}, "NpcChatterRoundedRect");
    }();
    return sprite;
}

// With maxWidthPx 400 the text may be 328 wide. A text of 200 x 40 gives 282 x 88, raised to 282 x
// 90. One 500 wide that wraps to a height of 90 counts as 328 x 90 and gives 410 x 138, cut to 400
// x 138.
rt::Vec2 NpcChatterBubble::FitBox(rt::Vec2 unwrapped, float wrappedHeight, float maxWidthPx) {
    const float inner = maxWidthPx - 2.0f * PAD_X;
    rt::Vec2 text = unwrapped;
    if (text.x > inner) text = {inner, wrappedHeight};
    float w = text.x + 2.0f * PAD_X + kWidthSlackPx;
    w = w < MIN_WIDTH_PX ? MIN_WIDTH_PX : std::min(w, maxWidthPx);
    float h = text.y + 2.0f * PAD_Y;
    h = h < MIN_HEIGHT_PX ? MIN_HEIGHT_PX : std::min(h, MAX_HEIGHT_PX);
    return {w, h};
}

NpcChatterBubble* NpcChatterBubble::CreatePooled(rt::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    rt::GameObject* root = rt::ui::createObject(*parent, std::string(name));
    root->setActive(false);
    rt::RectTransform* rect = rt::ui::place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {},
                                            {MIN_WIDTH_PX, MIN_HEIGHT_PX});
    // Sizes are set in canvas pixels and shrunk here, so 160 px come out as 1.6 world units.
    rect->setLocalScale({CANVAS_WORLD_SCALE, CANVAS_WORLD_SCALE});
    auto* group = root->addComponent<rt::CanvasGroup>();
    group->setAlpha(0.0f);
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    auto* image = root->addComponent<rt::Image>();
    image->setColor(kBackground);
    image->setSprite(GetRoundedRectSprite());
    image->setType(rt::Image::Type::Sliced);
    image->setPixelsPerUnitMultiplier(1.0f);
    image->setRaycastTarget(false);

    rt::GameObject* textObj = rt::ui::createObject(*root, "Text");
    rt::RectTransform* textRect = rt::ui::place(textObj, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The text area is stretched over the root and inset by the padding, so resizing the root in
    // Show resizes it too.
    textRect->setOffsetMin({PAD_X, PAD_Y});
    textRect->setOffsetMax({-PAD_X, -PAD_Y});
    auto* text = textObj->addComponent<rt::Text>();
    text->setText("");
    text->setAlignment(rt::Alignment::MiddleCenter);
    text->setFontSize(kFontSize);
    text->setAutoSizeRange(kFontSize, kFontSize);
    text->setAutoSize(false);
    text->setColor(kTextColor);
    text->setOutlineColor(kOutlineColor);
    text->setOutlineWidth(kOutlineWidth);
    text->setRaycastTarget(false);
    text->setWrap(true);
    text->setLineSpacing(kLineSpacing);

    auto* bubble = root->addComponent<NpcChatterBubble>();
    // Binds at once, while the object is still inactive, rather than waiting for awake.
    bubble->EnsureBound();
    return bubble;
}

void NpcChatterBubble::awake() { EnsureBound(); }

// Looks up only the references that are empty, so repeated calls are cheap. The label is the first
// child with a Text, and txRT comes last because it is reached through tx.
void NpcChatterBubble::EnsureBound() {
    if (!rootRT) rootRT = gameObject().getComponent<rt::RectTransform>();
    if (!cg) cg = gameObject().getComponent<rt::CanvasGroup>();
    if (!bg) bg = gameObject().getComponent<rt::Image>();
    if (!tx) {
        for (rt::GameObject* child : gameObject().children()) {
            if (rt::Text* t = child->getComponent<rt::Text>()) {
                tx = t;
                break;
            }
        }
    }
    if (!txRT && tx) txRT = tx->gameObject().getComponent<rt::RectTransform>();
}

// A stopped routine never reaches its own closing lines, so the flag has to be cleared here. Scale
// and drift keep their last values; callers that need the rest pose set it themselves.
void NpcChatterBubble::StopAppear() {
    if (appearRunning) stopRoutine("PlayAppearAnim");
    appearRunning = false;
}

void NpcChatterBubble::AssignTo(NpcChatterController* newOwner, rt::GameObject* newTarget, float headY,
                                float widthWorld, float farR, bool ignoreFade, int acquireSeq) {
    EnsureBound();
    StopAppear();
    animScale = 1.0f;
    animDriftY = 0.0f;
    currentOwner = newOwner;
    if (dialogueFont) SetDialogueFont(std::nullopt);
    target = newTarget;
    pendingFollowUpText.reset();
    pendingFollowUpDuration = 0.0f;
    headYOffset = headY;
    farRadius = farR;
    ignoreDistanceFade = ignoreFade;
    acquireSeq_ = acquireSeq;
    speaking = false;
    distanceFaded = false;
    hideAt = 0.0f;
    // World units become canvas pixels: a width of 4 gives 400. The lower bound keeps at least 88
    // px for text after the padding.
    maxWidthPx = std::max(widthWorld / CANVAS_WORLD_SCALE, MIN_WIDTH_PX);
    if (rt::CanvasGroup* group = cg.get()) group->setAlpha(0.0f);
    // Moved right away, so the bubble doesn't sit at its previous speaker until the next
    // lateUpdate.
    if (rt::RectTransform* rect = rootRT.get()) {
        rect->setSizeDelta({maxWidthPx, MIN_HEIGHT_PX});
        if (rt::GameObject* t = target.get()) {
            const rt::Vec2 p = t->transform().position();
            rect->setAnchoredPosition({p.x, p.y + headY});
        }
    }
    if (rt::Text* text = tx.get()) text->setText("");
    // Active but silent: if no Show follows, the next lateUpdate finds it faded and deactivates it
    // again.
    if (!gameObject().activeSelf()) gameObject().setActive(true);
}

void NpcChatterBubble::Show(std::string_view text, float durationSec) {
    rt::Text* label = tx.get();
    rt::RectTransform* rect = rootRT.get();
    if (!label || !rect) return;
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    if (TitleManager* titles = TitleManager::Instance()) titles->OnNpcDialogueSeen();
    rt::CanvasGroup* group = cg.get();
    // Read before the line starts: a bubble still visible swaps its text in place, and only a
    // hidden one plays the pop-in.
    const bool wasHidden = !group || group->alpha() < kHiddenAlpha;

    pendingFollowUpText.reset();
    pendingFollowUpDuration = 0.0f;
    label->setText(text);

    const float inner = maxWidthPx - 2.0f * PAD_X;
    label->setWrap(true);
    // The first measurement gives the width on a single line; the second, at the inner width, is
    // made only when that is too wide.
    const rt::Vec2 unwrapped = label->preferredSize(kUnlimitedWidth);
    const bool wraps = unwrapped.x > inner;
    const float wrappedHeight = wraps ? label->preferredSize(inner).y : unwrapped.y;
    const rt::Vec2 box = FitBox(unwrapped, wrappedHeight, maxWidthPx);
    // A line measured to fit stays on one line: drawn during the pop-in at a smaller size, its
    // glyphs may come out a little wider than measured and would otherwise break it in two.
    label->setWrap(wraps);
    rect->setSizeDelta(box);

    speaking = true;
    distanceFaded = false;
    // Even a duration of 0 or less holds the line for half a second.
    hideAt = rt::Time::time() + std::max(durationSec, kMinHoldSec);
    if (wasHidden) {
        // Ends a pop-in still under way, so that two routines don't both write the scale and
        // drift.
        StopAppear();
        appearRunning = true;
        startRoutine("PlayAppearAnim", PlayAppearAnim());
    }
}

void NpcChatterBubble::ShowOrQueue(std::string_view text, float durationSec) {
    // A line that is fading out also counts as busy until its alpha drops to 0.05. Waiting text
    // isn't counted for the titles until Show runs.
    if (speaking || Alpha() > kHiddenAlpha) {
        pendingFollowUpText = std::string(text);
        pendingFollowUpDuration = durationSec;
        return;
    }
    Show(text, durationSec);
}

// Scale follows a cubic curve that would overshoot, but the clamp cuts it at full size: a fifth of
// the way in the scale is about 0.91, and it reaches 1 after roughly 0.13 of the 0.35 seconds. The
// drift eases up from -0.3 for the full time and is -0.0375 halfway.
rt::Routine NpcChatterBubble::PlayAppearAnim() {
    float t = 0.0f;
    while (true) {
        if (t >= APPEAR_DUR) break;
        t += rt::Time::deltaTime();
        const float p = Clamp01(t / APPEAR_DUR);
        const float q = p - 1.0f;
        animScale = APPEAR_FROM_SCALE +
                    (1.0f - APPEAR_FROM_SCALE) * Clamp01(1.0f + 2.70158f * q * q * q + 1.70158f * q * q);
        const float r = 1.0f - p;
        animDriftY = -APPEAR_DRIFT_WORLD + APPEAR_DRIFT_WORLD * Clamp01(1.0f - r * r * r);
        co_await rt::NextFrame{};
    }
    animScale = 1.0f;
    animDriftY = 0.0f;
    appearRunning = false;
}

// Skips the fade. As the owner is kept, it can call Show again without a new Acquire, unless the
// pool has handed the bubble on, since it now counts as idle.
void NpcChatterBubble::HideNow() {
    pendingFollowUpText.reset();
    pendingFollowUpDuration = 0.0f;
    speaking = false;
    distanceFaded = true;
    if (rt::CanvasGroup* group = cg.get()) group->setAlpha(0.0f);
    SetIdleInactive();
}

void NpcChatterBubble::SetIdleInactive() {
    // Stopped and reset before deactivating, so the next Show doesn't begin from a half-finished
    // pop-in.
    StopAppear();
    animScale = 1.0f;
    animDriftY = 0.0f;
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

void NpcChatterBubble::SetDialogueFont(const std::optional<std::string>& font) {
    if (!tx) return;
    // The runtime draws every label with the program's font set; the choice is kept so that the
    // shared font comes back with every new assignment.
    dialogueFont = font;
    if (rt::Text* text = tx.get()) {
        text->setOutlineColor(kOutlineColor);
        text->setOutlineWidth(kOutlineWidth);
    }
}

// Cuts the line without a fade. With the owner cleared, the former owner's comparison with
// CurrentOwner() fails. The font choice and sequence number stay until the next AssignTo.
void NpcChatterBubble::Release() {
    currentOwner = nullptr;
    target = nullptr;
    speaking = false;
    distanceFaded = true;
    pendingFollowUpText.reset();
    pendingFollowUpDuration = 0.0f;
    StopAppear();
    animScale = 1.0f;
    animDriftY = 0.0f;
    if (rt::CanvasGroup* group = cg.get()) group->setAlpha(0.0f);
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

float NpcChatterBubble::Alpha() const {
    const rt::CanvasGroup* group = cg.get();
    return group ? group->alpha() : 0.0f;
}

// The threshold lies above the hidden one, so a bubble at alpha 0.1 is neither present nor hidden.
bool NpcChatterBubble::IsVisuallyPresent() const { return cg.get() && Alpha() > kPresentAlpha; }

// The last of a fade already counts as idle, before lateUpdate deactivates the object. So does a
// bubble assigned but not yet shown, so an owner should call Show before anything else acquires.
bool NpcChatterBubble::IsIdle() const {
    if (!currentOwner || !target) return true;
    return !speaking && (!cg.get() || Alpha() < kHiddenAlpha);
}

rt::Vec2 NpcChatterBubble::SpeechAnchor(const rt::GameObject& t) const {
    const rt::Vec2 p = t.transform().position();
    return {p.x, p.y + headYOffset};
}

void NpcChatterBubble::lateUpdate() {
    rt::RectTransform* rect = rootRT.get();
    rt::CanvasGroup* group = cg.get();
    if (!rect || !group) return;
    rt::GameObject* t = target.get();
    if (!Exists(t)) {
        Release();
        return;
    }
    // While the speaker is inactive the bubble stays at its last position, yet its timing and
    // fading go on.
    if (t->activeInHierarchy()) {
        const rt::Vec2 anchor = SpeechAnchor(*t);
        rect->setAnchoredPosition({anchor.x, anchor.y + animDriftY});
    }
    rect->setLocalScale({animScale * CANVAS_WORLD_SCALE, animScale * CANVAS_WORLD_SCALE});

    const float now = rt::Time::time();
    if (speaking && now >= hideAt) speaking = false;

    // The distance fade latches: a player who comes back doesn't revive the line, and only Show or
    // AssignTo clears the flag.
    if (!ignoreDistanceFade && !distanceFaded) {
        if (!s_playerTfCached) s_playerTfCached = scene().find("Player");
        if (rt::GameObject* player = s_playerTfCached.get()) {
            const rt::Vec2 pp = player->transform().position();
            const rt::Vec2 tp = t->transform().position();
            if (std::hypot(pp.x - tp.x, pp.y - tp.y) > farRadius) distanceFaded = true;
        }
    }

    // Fading in to 0.8 takes about 0.31 seconds, fading out about 0.94.
    const float wanted = speaking && !distanceFaded ? MAX_ALPHA : 0.0f;
    const float alpha = group->alpha();
    const float speed = wanted > alpha ? FADE_IN_SPEED : FADE_OUT_SPEED;
    group->setAlpha(MoveTowards(alpha, wanted, speed * rt::Time::deltaTime()));

    // A line faded by distance is still speaking until hideAt, so the bubble stays active and
    // unseen, and a queued line waits for that moment.
    if (speaking || group->alpha() > kFadedAlpha) return;
    group->setAlpha(0.0f);
    if (pendingFollowUpText && !pendingFollowUpText->empty()) {
        // Moved into a local first, because Show clears the queue while its text argument is only
        // a view. With the alpha now 0, the follow-up gets its own pop-in.
        const std::string next = std::move(*pendingFollowUpText);
        const float duration = pendingFollowUpDuration;
        pendingFollowUpText.reset();
        Show(next, duration);
        return;
    }
    pendingFollowUpText.reset();
    pendingFollowUpDuration = 0.0f;
    SetIdleInactive();
}

// ---------------------------------------------------------------------------------------------

bool NpcChatterBubblePool::EnsurePool(rt::Scene& scene) {
    // Dead entries go first, or they would count towards the ten and block their replacement.
    std::erase_if(s_pool, [](const rt::Ref<NpcChatterBubble>& b) { return !b || b->gameObject().destroyQueued(); });
    if (s_pool.size() >= static_cast<std::size_t>(POOL_SIZE)) return true;
    rt::GameObject* canvas = scene.findIncludingInactive(kCanvasName);
    // Without a canvas nothing can be added, but bubbles that survived the clean-up can still be
    // used.
    if (!canvas) return !s_pool.empty();
    s_pool.reserve(POOL_SIZE);
    const std::string_view prefix = POOLED_NAME_PREFIX;
    for (rt::GameObject* child : canvas->children()) {
        if (s_pool.size() >= static_cast<std::size_t>(POOL_SIZE)) break;
        // Bubbles already under the canvas are taken into the list before new ones are made. The
        // pointer check further down keeps one from being listed twice.
        if (!child->name().starts_with(prefix)) continue;
        NpcChatterBubble* b = child->getComponent<NpcChatterBubble>();
        if (!b) continue;
        if (std::ranges::any_of(s_pool, [b](const rt::Ref<NpcChatterBubble>& r) { return r.get() == b; })) continue;
        if (child->activeSelf()) child->setActive(false);
        s_pool.emplace_back(b);
    }
    // The number in the name is the list's current size, so it isn't a lasting identity; bubbles
    // are found again by prefix.
    while (s_pool.size() < static_cast<std::size_t>(POOL_SIZE)) {
        NpcChatterBubble* b =
            NpcChatterBubble::CreatePooled(canvas, std::string(POOLED_NAME_PREFIX) + std::to_string(s_pool.size()));
        if (!b) break;
        s_pool.emplace_back(b);
    }
    return !s_pool.empty();
}

NpcChatterBubble* NpcChatterBubblePool::Acquire(NpcChatterController* owner, rt::GameObject* target, float headY,
                                                float widthWorld, float farR, bool ignoreFade) {
    if (!owner || !target || !Settings::ShowNpcChatter()) return nullptr;
    if (!EnsurePool(target->scene())) return nullptr;
    NpcChatterBubble* chosen = nullptr;
    for (const auto& ref : s_pool) {
        if (NpcChatterBubble* b = ref.get(); b && b->IsIdle()) {
            chosen = b;
            break;
        }
    }
    // All are busy, so the lowest sequence number loses its bubble: with 5 to 14 handed out, 5 is
    // taken and becomes 15.
    if (!chosen) {
        for (const auto& ref : s_pool) {
            NpcChatterBubble* b = ref.get();
            if (b && (!chosen || b->AcquireSeq() < chosen->AcquireSeq())) chosen = b;
        }
    }
    if (!chosen) return nullptr;
    // Counted up before use, so an assigned number starts at 1 and 0 marks a bubble never handed
    // out.
    chosen->AssignTo(owner, target, headY, widthWorld, farR, ignoreFade, ++s_acquireSeq);
    return chosen;
}

void NpcChatterBubblePool::Release(NpcChatterBubble* bubble) {
    if (bubble) bubble->Release();
}

// The list itself stays, so the next Acquire reuses the same objects.
void NpcChatterBubblePool::ReleaseAll() {
    for (const auto& ref : s_pool)
        if (NpcChatterBubble* b = ref.get()) b->Release();
}

// Only the references are dropped, not the objects; EnsurePool can pick up those still under the
// canvas by their names.
void NpcChatterBubblePool::ResetOnLoad() {
    s_pool.clear();
    s_acquireSeq = 0;
}

}  // namespace game
