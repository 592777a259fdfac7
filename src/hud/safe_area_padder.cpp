/*
 * Fits the rectangle's anchors to the screen's safe area when enabled, then again whenever update
 * sees a different safe area or screen size. Apply stores the values it used, and update compares
 * against them.
 */
#include "hud/safe_area_padder.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/display.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace game {

SafeAreaPadder::Screen SafeAreaPadder::ReadScreen() const {
    if (const rt::UiSystem* ui = rt::UiSystem::of(scene())) {
        const rt::Vec2 size = ui->screenSize();
        return {ui->safeArea(), static_cast<int>(size.x), static_cast<int>(size.y)};
    }
    const rt::Display& display = rt::Display::main();
    const rt::Vec2i size = display.screenSize();
    return {display.safeArea(), size.x, size.y};
}

void SafeAreaPadder::Apply(bool /*force*/) {
    if (!rt) rt = rt::rectOf(gameObject());
    rt::RectTransform* rect = rt.get();
    if (!rect) return;
    if (iOSOnly && !rt::Application::isIPhone()) return;
    const Screen screen = ReadScreen();
    // Avoids dividing by zero; initialized is not set here, so until a first success update tries
    // again on each call.
    if (screen.width < 1 || screen.height < 1) return;

    const rt::Rect& s = screen.safe;
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    // Insets become screen fractions scaled by factor: on a width of 2000 with a safe area from
    // 100 to 1900 and factor 1, the horizontal anchors are 0.05 and 0.95.
    const rt::Vec2 anchorMin{applyLeft ? s.x * factor / w : 0.0f, applyBottom ? s.y * factor / h : 0.0f};
    const rt::Vec2 anchorMax{applyRight ? 1.0f - (w - (s.x + s.width)) * factor / w : 1.0f,
                             applyTop ? 1.0f - (h - (s.y + s.height)) * factor / h : 1.0f};
    rect->setAnchors(anchorMin, anchorMax);
    rect->setOffsetMin({0.0f, 0.0f});
    rect->setOffsetMax({0.0f, 0.0f});

    // Changes to factor or the apply flags are not remembered here, so they show only after
    // another Apply.
    lastSafe = s;
    lastScreenW = screen.width;
    lastScreenH = screen.height;
    initialized = true;
}

void SafeAreaPadder::onEnable() { Apply(); }

void SafeAreaPadder::update() {
    if (initialized) {
        const Screen screen = ReadScreen();
        if (screen.safe == lastSafe && screen.width == lastScreenW && screen.height == lastScreenH) return;
    }
    Apply();
}

}  // namespace game
