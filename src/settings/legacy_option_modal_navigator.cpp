#include "settings/legacy_option_modal_navigator.h"

#include <algorithm>
#include <utility>

#include "input/nav_input.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

bool LegacyOptionModalNavigator::ConsumedCancelThisFrame() {
    const std::int64_t frame = rt::Time::frameCount();
    return frame == lastConsumedCancelFrame || frame <= suppressUntilFrame ||
           rt::Time::realtimeAsDouble() < suppressUntilRealtime;
}

bool LegacyOptionModalNavigator::AnyActive() {
    std::erase_if(activeNavigators, [](const rt::Ref<LegacyOptionModalNavigator>& n) { return !n || !n->active; });
    return !activeNavigators.empty();
}

void LegacyOptionModalNavigator::SuppressParentInput(float seconds) {
    suppressUntilFrame = std::max(suppressUntilFrame, rt::Time::frameCount() + kSuppressedFrames);
    suppressUntilRealtime = std::max(suppressUntilRealtime, rt::Time::realtimeAsDouble() + static_cast<double>(seconds));
}

void LegacyOptionModalNavigator::SetActiveFor(rt::GameObject* root, bool active,
                                              std::function<void()> onCloseRequested) {
    if (!root) return;
    LegacyOptionModalNavigator* nav = root->getComponent<LegacyOptionModalNavigator>();
    if (!nav) {
        if (!active) return;
        nav = root->addComponent<LegacyOptionModalNavigator>();
    }
    nav->active = active;
    nav->onCloseRequested = active ? std::move(onCloseRequested) : std::function<void()>{};
    std::erase_if(activeNavigators, [nav](const rt::Ref<LegacyOptionModalNavigator>& n) { return !n || n == nav; });
    if (active) activeNavigators.emplace_back(nav);
}

void LegacyOptionModalNavigator::update() {
    if (!active || !onCloseRequested) return;
    if (ConsumedCancelThisFrame() || !NavInput::CancelPressed()) return;
    lastConsumedCancelFrame = rt::Time::frameCount();
    // The callback may disable this navigator; it runs on a copy.
    const std::function<void()> close = onCloseRequested;
    close();
}

}  // namespace game
