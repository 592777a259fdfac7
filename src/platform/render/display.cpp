/*
 * Keeps the resolution, full-screen, vertical sync and scaling settings and tells listeners when
 * the drawing size changes. A resolution or sync setting made before a painter exists is stored,
 * and attach applies it. After that, update compares the current size with lastSize_, and window
 * size events run it too. The painter is a plain pointer that this code never frees.
 */
#include "platform/render/display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/render/sdl_painter.h"

namespace rt {

Display& Display::main() {
    static Display d;
    return d;
}

void Display::attach(SdlPainter* painter) {
    painter_ = painter;
    if (painter_) {
        if (requested_) applyResolution();
        painter_->setVSync(vsync_ > 0);
    }
    // Recorded here so the next update doesn't report the attach itself as a size change.
    lastSize_ = screenSize();
}

Vec2i Display::screenSize() const {
    if (painter_) return painter_->size();
    if (testSize_) return *testSize_;
    return {1280, 720};
}

Vec2i Display::nativeSize() const { return painter_ ? painter_->outputSize() : screenSize(); }

void Display::requestResolution(int width, int height, bool fullScreen) {
    // A size below 1 leaves the previous request in force.
    if (width < 1 || height < 1) return;
    requested_ = Vec2i{width, height};
    fullScreen_ = fullScreen && allowFullScreen_;
    applyResolution();
}

namespace {
// The drawing size for a requested height on a display of the given shape.
Vec2i fitToShape(Vec2i requested, Vec2i native) {
    if (native.x < 1 || native.y < 1) return requested;
    // The requested height is kept and the width follows the display's shape: 1280 x 720 on a 2560
    // x 1080 output gives 2560 / 1080 * 720 = 1706.67, so 1707 x 720.
    const int w = static_cast<int>(std::lround(static_cast<double>(native.x) / native.y * requested.y));
    return {std::max(1, w), requested.y};
}
}  // namespace

void Display::applyResolution() {
    if (!painter_ || !requested_ || painter_->headless()) return;
    SDL_Window* win = painter_->window();
    if (fullScreen_) {
        // The desktop mode's flag includes the SDL_WINDOW_FULLSCREEN bit, so this test recognises
        // it and avoids switching again.
        if (!(SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN_DESKTOP);
        painter_->setResolution(fitToShape(*requested_, painter_->outputSize()));
    } else {
        if (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(win, 0);
        SDL_SetWindowSize(win, requested_->x, requested_->y);
        painter_->setResolution(std::nullopt);
    }
}

void Display::setVSyncCount(int count) {
    vsync_ = std::max(0, count);
    if (painter_) painter_->setVSync(vsync_ > 0);
}

void Display::setTargetFrameRate(int fps) { Application::setTargetFrameRate(fps); }

int Display::targetFrameRate() const { return Application::targetFrameRate(); }

void Display::setNeverSleep(bool on) {
    neverSleep_ = on;
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

Rect Display::safeArea() const {
    if (safeArea_) return *safeArea_;
    const Vec2i s = screenSize();
    return {0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
}

void Display::setRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.0f); }

void Display::setDynamicResolution(float widthFactor, float heightFactor) {
    dynWidth_ = std::clamp(widthFactor, 0.25f, 1.0f);
    dynHeight_ = std::clamp(heightFactor, 0.25f, 1.0f);
}

int Display::addSizeChangedListener(std::function<void(Vec2i)> listener) {
    const int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void Display::removeSizeChangedListener(int id) { listeners_.erase(id); }

void Display::update() {
    if (painter_ && fullScreen_ && requested_ && !painter_->headless()) {
        // The output can change shape while full screen, so the fit is redone here, before the
        // size is read for the listeners.
        const Vec2i want = fitToShape(*requested_, painter_->outputSize());
        if (!painter_->resolution() || *painter_->resolution() != want) painter_->setResolution(want);
    }
    const Vec2i s = screenSize();
    if (!lastSize_) {
        lastSize_ = s;  // the first look only records the size
        return;
    }
    if (s == *lastSize_) return;
    // Stored before the calls, so a listener that runs update again doesn't set off a second round
    // for the same size.
    lastSize_ = s;
    // The copy lets listeners add or remove entries during the loop; one removed meanwhile is
    // still called this round.
    auto copy = listeners_;
    for (auto& [id, fn] : copy)
        if (fn) fn(s);
}

void Display::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) update();
}

Vec2 Display::windowToScreen(Vec2 windowPoint) const {
    const float h = static_cast<float>(screenSize().y);
    // Without a painter, window points are taken as painter pixels and just y is flipped.
    if (!painter_) return painterToScreen(windowPoint, h);
    return painterToScreen(painter_->windowToPainter(windowPoint), h);
}

void Display::resetForTests() { *this = Display(); }

}  // namespace rt
