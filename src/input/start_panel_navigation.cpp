/*
 * Runs one frame of menu navigation over the start panel's buttons. Each update first decides
 * whether the panel may be navigated, then rebuilds the button list, moves the index, and ends in
 * either a click or a redraw of the frame. The list holds raw pointers, which is why it is rebuilt
 * before each use and not kept across frames. The index does persist, so it has to be brought into
 * range before it is used on the new list.
 */
#include "input/start_panel_navigation.h"

#include <algorithm>

#include "hud/pause_and_touch_start_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/ui.h"
#include "save/account_actions_ui.h"

namespace game {

void StartPanelNavigation::update() {
    if (!host) host = getComponent<PauseAndTouchStartUI>();
    const PauseAndTouchStartUI* panel = host.get();
    if (AccountActionsUI::IsOpen || !panel || !panel->panelOn) {
        HideCursor();
        return;
    }
    rt::GameObject* root = ResolvePanelRoot();
    if (!root) {
        HideCursor();
        return;
    }
    RebuildButtons(*root);
    if (activeButtons.empty()) {
        HideCursor();
        return;
    }
    const int count = static_cast<int>(activeButtons.size());
    cursorIndex = std::clamp(cursorIndex, 0, count - 1);
    const rt::Vec2i step = dirInput.GetDirection();
    // Adding count before the remainder keeps the result from going negative: with 3 entries, up
    // from 0 gives (0 - 1 + 3) % 3 = 2.
    if (step.y > 0) cursorIndex = (cursorIndex - 1 + count) % count;
    else if (step.y < 0) cursorIndex = (cursorIndex + 1) % count;

    if (NavInput::ConfirmPressed()) {
        // Button::click does nothing for a button that is not interactable.
        if (rt::Button* chosen = activeButtons[static_cast<std::size_t>(cursorIndex)]) chosen->click();
        // A click may change the panel, so the frame is left alone until the next update has
        // rebuilt the list.
        return;
    }
    UpdateCursor(*root);
}

rt::GameObject* StartPanelNavigation::ResolvePanelRoot() {
    if (!panelRoot) {
        rt::GameObject* canvas = scene().findIncludingInactive(PauseAndTouchStartUI::kCanvasName);
        panelRoot = canvas ? canvas->find(PauseAndTouchStartUI::kPanelName) : nullptr;
    }
    return panelRoot.get();
}

void StartPanelNavigation::RebuildButtons(rt::GameObject& root) {
    activeButtons.clear();
    for (const char* name : CANDIDATE_NAMES) {
        for (rt::GameObject* child : root.children()) {
            if (child->name() != name) continue;
            // The first child with the name decides; when it is hidden, a later child of the same
            // name is not tried.
            if (!child->activeInHierarchy()) break;
            if (rt::Button* button = child->getComponent<rt::Button>()) activeButtons.push_back(button);
            break;
        }
    }
}

void StartPanelNavigation::UpdateCursor(rt::GameObject& root) {
    if (!cursorObj) {
        rt::GameObject* frame = rt::ui::createObject(root, kCursorName);
        rt::Image* image = frame->addComponent<rt::Image>();
        image->setSprite(rt::Art::sprite(kCursorArt));
        image->setType(rt::Image::Type::Sliced);
        image->setColor(rt::Color::white());
        // The frame lies over the button, so it must not take the pointer's clicks meant for it.
        image->setRaycastTarget(false);
        rt::Outline* outline = frame->addComponent<rt::Outline>();
        outline->setEffectColor(rt::Color{1.0f, 0.75f, 0.0f, 0.2f});
        outline->setEffectDistance({3.0f, 3.0f});
        frame->setActive(false);
        cursorObj = frame;
    }
    rt::Button* chosen = activeButtons[static_cast<std::size_t>(cursorIndex)];
    rt::RectTransform* target = chosen ? rt::rectOf(chosen->gameObject()) : nullptr;
    if (rt::Application::isMobile() || !target) {
        HideCursor();
        return;
    }
    rt::GameObject* frame = cursorObj.get();
    if (currentCursorTarget.get() == target && frame->activeSelf()) return;
    frame->setActive(true);
    frame->setParent(&chosen->gameObject(), false);
    frame->setAsLastSibling();
    rt::RectTransform* rect = rt::rectOf(*frame);
    // The anchors stretch the frame over the whole button and the offsets push each edge out by 5
    // units: a 100 x 40 button gets a 110 x 50 frame.
    rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->setOffsetMin({-kCursorMargin, -kCursorMargin});
    rect->setOffsetMax({kCursorMargin, kCursorMargin});
    currentCursorTarget = target;
}

void StartPanelNavigation::HideCursor() {
    if (rt::GameObject* frame = cursorObj.get()) frame->setActive(false);
    currentCursorTarget.reset();
}

}  // namespace game
