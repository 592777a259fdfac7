/*
 * Shows short messages in a fixed ring of slots below "Canvas2/Messages". BuildMessagePopups
 * creates the slots and has to run before awake, which looks them up once and also registers a
 * listener that reports refused or failed local saves as error messages. SetMessagePopup takes the
 * next slot, colours it, writes the text and fires the animator's trigger. The animator keeps just
 * the state and its time; MessagePopupSlotMotion turns these into opacity and scale through
 * ShowLook. The column has two placements, chosen by the time scale, so that messages also fit
 * over screens that pause the game.
 */
#include "hud/message_popup_ui.h"

#include <algorithm>

#include "hud/runtime_ui_text.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "save/save_data_integrity_guard.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

constexpr const char* kMessagesPath = "Canvas2/Messages";
constexpr const char* kOnTrigger = "on";
constexpr const char* kShowState = "Show";
constexpr const char* kHiddenState = "Hidden";

std::string SlotName(int i) { return "Message" + std::to_string(i); }

void Paint(rt::GameObject& slot, const char* child, rt::Color color) {
    if (rt::GameObject* part = slot.find(child))
        if (rt::Graphic* g = part->getComponent<rt::Graphic>()) g->setColor(color);
}

}  // namespace

void MessagePopupUI::awake() {
    rt::GameObject* parent = scene().findIncludingInactive(kMessagesPath);
    messageParent = rt::Ref<rt::GameObject>(parent);
    for (int i = 0; i < messageMaxNum; ++i)
        messageObjs[static_cast<std::size_t>(i)] = rt::Ref<rt::GameObject>(parent ? parent->find(SlotName(i)) : nullptr);
    Sounds();

    // The listener holds a handle and not `this`: if it is called after the component is
    // destroyed, the handle reads empty and the notice is just logged.
    rt::Ref<MessagePopupUI> self(this);
    SaveDataIntegrityGuard::SetLocalWriteListener([self](const SaveDataIntegrityGuard::LocalWriteNotice& notice) {
        rt::Log::warning(std::string("[Save] local write ") +
                         (notice.kind == SaveDataIntegrityGuard::LocalWriteNotice::Kind::Blocked ? "refused"
                                                                                                : "failed") +
                         " for " + notice.scope + ": " + notice.reason);
        if (MessagePopupUI* popup = self.get()) popup->SetMessagePopup(RuntimeUiText::Get("recovery_blocked"), 2);
    });
}

void MessagePopupUI::update() {
    const ColumnPlacement now = ColumnPlacementNow();
    if (now == placement) return;
    placement = now;
    if (rt::GameObject* messages = messageParent.get()) PlaceColumn(*messages, placement);
}

void MessagePopupUI::onDestroy() { SaveDataIntegrityGuard::SetLocalWriteListener({}); }

SoundEffectManager* MessagePopupUI::Sounds() {
    if (!soundEffectManager.get())
        soundEffectManager = rt::Ref<SoundEffectManager>(rt::findComponent<SoundEffectManager>(scene(), "FxManager"));
    return soundEffectManager.get();
}

void MessagePopupUI::SetMessagePopup(std::string_view str, int type) {
    // The slots are used in turn, and after messageMaxNum - 1 comes 0 again. When more messages
    // arrive than there are slots, the one shown longest ago is overwritten, even if it is still
    // visible.
    nowNum = (nowNum + 1) % messageMaxNum;
    if (shownMessages.size() >= kShownMessagesKept) shownMessages.erase(shownMessages.begin());
    shownMessages.push_back({std::string(str), type});
    rt::Log::info("[Toast] (" + std::to_string(type) + ") " + std::string(str));

    rt::GameObject* slot = messageObjs[static_cast<std::size_t>(nowNum)].get();
    // Placed here as well as in update, because a message can come in the same frame as a pause,
    // before update has seen the new time scale. Storing the value keeps update from repeating the
    // work.
    placement = ColumnPlacementNow();
    if (rt::GameObject* messages = messageParent.get()) PlaceColumn(*messages, placement);
    // The slots are the container's children: the used one becomes its last, drawn over the others.
    if (slot && messageParent) slot->setAsLastSibling();

    const rt::Color* colors = nullptr;  // back, line, text
    const rt::Color normal[] = {normalBackColor, normalLineColor, normalTextColor};
    const rt::Color special[] = {specialBackColor, specialLineColor, specialTextColor};
    const rt::Color error[] = {errorBackColor, errorLineColor, errorTextColor};
    // A type outside 0 to 2 plays no sound and leaves colors null, so the slot keeps the colours
    // of the message it showed before.
    switch (type) {
        case 2:
            colors = error;
            if (SoundEffectManager* sounds = Sounds()) sounds->UseErrorSound();
            break;
        case 1:
            colors = special;
            if (SoundEffectManager* sounds = Sounds()) sounds->UseMissionClearSound();
            break;
        case 0:
            colors = normal;
            break;
        default:
            break;
    }
    // Without a slot the message has still been recorded and logged, and its sound has been
    // played.
    if (!slot) return;
    if (colors) {
        Paint(*slot, "BackGlow", colors[0]);
        Paint(*slot, "Line", colors[1]);
        Paint(*slot, "Text", colors[2]);
    }
    if (rt::Text* text = rt::findComponent<rt::Text>(slot, "Text")) text->setText(str);
    if (rt::Animator* animator = slot->getComponent<rt::Animator>()) animator->setTrigger(kOnTrigger);
}

MessagePopupUI::ColumnPlacement MessagePopupUI::ColumnPlacementNow() {
    return rt::Time::timeScale() <= 0.1f ? ColumnPlacement::OverScreens : ColumnPlacement::InPlay;
}

void MessagePopupUI::PlaceColumn(rt::GameObject& messages, ColumnPlacement placement) {
    const bool band = placement == ColumnPlacement::OverScreens;
    const float slotHeight = band ? kBandSlotHeight : kSlotHeight;
    const float columnHeight = slotHeight * messageMaxNum + kSlotSpacing * (messageMaxNum - 1);
    const rt::GameObject* canvas = messages.parent();
    const rt::RectTransform* canvasRect = canvas ? rt::rectOf(*canvas) : nullptr;
    const float canvasWidth = canvasRect ? canvasRect->size().x : 1920.0f;
    if (band) {
        // From kBandLeft off the left edge, at most kSlotWidth wide, ending kBandRight off the
        // right edge on a narrow screen.
        const float width = std::clamp(canvasWidth - kBandLeft - kBandRight, kBandMinWidth, kSlotWidth);
        rt::ui::place(&messages, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {kBandLeft, -kBandTop}, {width, columnHeight});
    } else {
        // Between the buff icons under the health bars and the pick-up list at the upper right,
        // at most kSlotWidth wide and in the middle of that space.
        const float free = canvasWidth - kInPlayLeft - kInPlayRight;
        const float width = std::clamp(free, kBandMinWidth, kSlotWidth);
        const float left = kInPlayLeft + std::max(0.0f, (free - width) / 2.0f);
        rt::ui::place(&messages, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {left, -kInPlayTop}, {width, columnHeight});
    }
    // SetMessagePopup makes the newest slot the last child. The reversed order puts it at the top
    // of the column over screens; in play it stands at the bottom.
    if (rt::VerticalLayoutGroup* column = messages.getComponent<rt::VerticalLayoutGroup>())
        column->setReverseArrangement(band);
    // The layout group does not control the height, so the slots get the placement's height here.
    for (rt::GameObject* slot : messages.children())
        if (rt::RectTransform* r = rt::rectOf(*slot)) r->setSizeDelta({r->sizeDelta().x, slotHeight});
}

std::shared_ptr<const rt::AnimatorController> MessagePopupUI::SlotController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("MessagePopup");
        c->addState(kHiddenState, 1.0f);
        c->addState(kShowState, kShowSeconds, false);
        // The transition may lead from Show to Show, so a slot that is reused while still visible
        // starts its animation from the beginning.
        c->addAnyStateTransition(kShowState).whenTrigger(kOnTrigger).toSelf(true);
        c->addTransition(kShowState, kHiddenState).withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

MessagePopupUI::SlotLook MessagePopupUI::ShowLook(float seconds) {
    if (seconds < 0.0f || seconds >= kShowSeconds) return {0.0f, 1.0f};
    if (seconds < kPopInSeconds) {
        const float t = seconds / kPopInSeconds;
        // Eases out: halfway through the pop-in t is 0.5 and eased 0.75, which gives an opacity of
        // 0.5 and a scale of 0.975.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        return {t, 0.9f + 0.1f * eased};
    }
    const float fadeStart = kPopInSeconds + kVisibleSeconds;
    if (seconds < fadeStart) return {1.0f, 1.0f};
    // Falls evenly and reaches 0 at fadeStart + kFadeOutSeconds. kShowSeconds must not lie beyond
    // that sum, or the opacity would turn negative before the first test ends the show.
    return {1.0f - (seconds - fadeStart) / kFadeOutSeconds, 1.0f};
}

void MessagePopupSlotMotion::lateUpdate() {
    const rt::Animator* animator = gameObject().getComponent<rt::Animator>();
    rt::CanvasGroup* group = gameObject().getComponent<rt::CanvasGroup>();
    if (!animator || !group) return;
    const MessagePopupUI::SlotLook look = animator->isInState(kShowState)
                                              ? MessagePopupUI::ShowLook(animator->stateTime())
                                              : MessagePopupUI::SlotLook{};
    group->setAlpha(look.alpha);
    if (rt::RectTransform* r = rt::rectOf(gameObject())) r->setLocalScale({look.scale, look.scale});
}

void BuildMessagePopups(rt::GameObject& canvas2) {
    rt::GameObject* messages = rt::ui::ensureChild(canvas2, "Messages");
    messages->setAsLastSibling();
    // The slots take the column's width; their height is the placement's.
    rt::VerticalLayoutGroup* column = messages->getOrAddComponent<rt::VerticalLayoutGroup>();
    column->setSpacing(MessagePopupUI::kSlotSpacing);
    column->setChildAlignment(rt::Alignment::UpperCenter);
    column->setChildControlWidth(true);
    column->setChildControlHeight(false);
    column->setChildForceExpandWidth(true);
    column->setChildForceExpandHeight(false);

    for (int i = 0; i < MessagePopupUI::messageMaxNum; ++i) {
        rt::GameObject* slot = rt::ui::ensureChild(*messages, SlotName(i));
        rt::ui::place(slot, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {},
                      {MessagePopupUI::kSlotWidth, MessagePopupUI::kSlotHeight});
        rt::CanvasGroup* group = slot->getOrAddComponent<rt::CanvasGroup>();
        group->setAlpha(0.0f);
        // The slots lie over other widgets, so they must not take the taps meant for those.
        group->setBlocksRaycasts(false);
        group->setInteractable(false);

        rt::GameObject* glow = rt::ui::ensureChild(*slot, "BackGlow");
        rt::ui::place(glow, {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::Image* plate = glow->getOrAddComponent<rt::Image>();
        plate->setColor(MessagePopupUI::kNormalBackColor);
        plate->setRaycastTarget(false);

        rt::GameObject* lineObj = rt::ui::ensureChild(*slot, "Line");
        rt::ui::place(lineObj, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {-40.0f, 4.0f});
        rt::Image* accent = lineObj->getOrAddComponent<rt::Image>();
        accent->setColor(MessagePopupUI::kNormalLineColor);
        accent->setRaycastTarget(false);

        rt::GameObject* textObj = rt::ui::ensureChild(*slot, "Text");
        // The text is inset 30 units at the sides. Its lower edge ends 10 units above the slot's
        // bottom, just where the accent line, which covers 6 to 10, stops.
        rt::ui::place(textObj, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 2.0f}, {-60.0f, -16.0f});
        rt::Text* text = textObj->getOrAddComponent<rt::Text>();
        text->setAutoSize(true);
        text->setAutoSizeRange(22.0f, 38.0f);
        text->setFontSize(38.0f);
        text->setRichText(true);
        text->setAlignment(rt::Alignment::MiddleCenter);
        text->setWrap(true);
        text->setColor(MessagePopupUI::kNormalTextColor);
        text->setRaycastTarget(false);

        if (!slot->getComponent<rt::Animator>()) {
            rt::Animator* animator = slot->addComponent<rt::Animator>();
            animator->setController(MessagePopupUI::SlotController());
            // Unscaled time lets a message appear and fade while the game is paused; in game time
            // it would stand still at time scale 0.
            animator->setUpdateMode(rt::AnimatorUpdateMode::UnscaledTime);
        }
        slot->getOrAddComponent<MessagePopupSlotMotion>();
    }
    // A starting placement that also gives the slots their height; update and SetMessagePopup
    // change it when the time scale calls for the other one.
    MessagePopupUI::PlaceColumn(*messages, MessagePopupUI::ColumnPlacement::InPlay);
}

}  // namespace game
