// The display facade: screen size, resolution and full-screen requests, vertical sync, target
// frame rate, never-sleep, safe area, render scale and dynamic resolution, and notices when the
// screen size changes. One instance for the process (Display::main()); the app runner attaches
// its painter and calls update() once a frame (and handleEvent for SDL window events).
//
// Screen points and the safe area use the game's screen convention: pixels, origin at the
// bottom-left, y up (painterY = height - screenY).
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/core/math.h"

union SDL_Event;

namespace rt {

class SdlPainter;

// The phone window's control of its system bars (status bar, navigation bar), as the platform
// hands it out. Its calls may throw when the platform refuses them.
class WindowInsetsControl {
public:
    virtual ~WindowInsetsControl() = default;
    // The hidden bars come back only for a moment when the player swipes from the edge.
    virtual void setBarsTransientBySwipe() = 0;
    virtual void hideStatusAndNavigationBars() = 0;
};

class Display {
public:
    static Display& main();

    // The painter that shows the game (nullptr: none; sizes then come from the test size or
    // the 1280 x 720 default).
    void attach(SdlPainter* painter);
    void detach() { attach(nullptr); }
    SdlPainter* painter() const { return painter_; }

    // The size the game draws at, in pixels.
    Vec2i screenSize() const;
    // The device's own pixels (the window's; equal to screenSize without a requested resolution).
    Vec2i nativeSize() const;

    // Asks for a drawing resolution. In full screen the window fills the display and the picture
    // is drawn at w x h and scaled to fit; in a window, the window takes that size. With
    // setAllowFullScreen(false) (a desktop developer choice) full-screen requests stay windowed.
    // Sizes below 1 are ignored.
    void requestResolution(int width, int height, bool fullScreen);
    std::optional<Vec2i> requestedResolution() const { return requested_; }
    bool fullScreen() const { return fullScreen_; }
    void setAllowFullScreen(bool allow) { allowFullScreen_ = allow; }

    // 0 = off, 1 or more = wait for the display's refresh.
    void setVSyncCount(int count);
    int vSyncCount() const { return vsync_; }
    // Frames per second the app runner paces to (0 or less: as fast as possible).
    void setTargetFrameRate(int fps);
    int targetFrameRate() const;
    // Keeps the screen from dimming or locking while the game runs.
    void setNeverSleep(bool on);
    bool neverSleep() const { return neverSleep_; }

    // The part of the screen free of notches and rounded corners; the whole screen on desktop.
    Rect safeArea() const;
    void setSafeArea(std::optional<Rect> area) { safeArea_ = area; }

    // Scale of the world cameras' drawing (1 = full resolution), and the dynamic-resolution factors
    // that cameras with allowDynamicResolution also follow. The world is drawn at
    // renderScale x factor (at least 0.25) and scaled up to the screen.
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    void setDynamicResolution(float widthFactor, float heightFactor);
    float dynamicWidthFactor() const { return dynWidth_; }
    float dynamicHeightFactor() const { return dynHeight_; }

    // Notices of a changed screen size (from update(), at most once a frame).
    int addSizeChangedListener(std::function<void(Vec2i)> listener);
    void removeSizeChangedListener(int id);
    // Once a frame: notices a changed screen size (and keeps a requested full-screen height with
    // the new window shape).
    void update();
    // SDL window events (size changes); other events are ignored.
    void handleEvent(const SDL_Event& event);
    // A window point (as SDL reports the mouse) to a screen point.
    Vec2 windowToScreen(Vec2 windowPoint) const;

    // The window's current inset control for the immersive full-screen mode: none on the
    // desktop, where a window has no system bars. Asking may throw when the platform fails.
    WindowInsetsControl* windowInsetsControl() const { return insetsQuery_ ? insetsQuery_() : nullptr; }
    // Tests (and a platform with system bars): where windowInsetsControl asks; none restores
    // the desktop answer.
    void setWindowInsetsQuery(std::function<WindowInsetsControl*()> query) { insetsQuery_ = std::move(query); }

    // Tests: a fixed screen size without a painter, and a fresh state.
    void setScreenSizeForTests(std::optional<Vec2i> size) { testSize_ = size; }
    void resetForTests();

private:
    void applyResolution();

    SdlPainter* painter_ = nullptr;
    std::optional<Vec2i> testSize_;
    std::optional<Vec2i> requested_;
    bool fullScreen_ = false;
    bool allowFullScreen_ = true;
    int vsync_ = 0;
    bool neverSleep_ = false;
    std::optional<Rect> safeArea_;
    float renderScale_ = 1.0f;
    float dynWidth_ = 1.0f;
    float dynHeight_ = 1.0f;
    std::optional<Vec2i> lastSize_;
    std::map<int, std::function<void(Vec2i)>> listeners_;
    int nextListener_ = 1;
    std::function<WindowInsetsControl*()> insetsQuery_;
};

// Screen points (y up) and painter pixels (y down) for a screen of the given height.
inline Vec2 screenToPainter(Vec2 screen, float screenHeight) { return {screen.x, screenHeight - screen.y}; }
inline Vec2 painterToScreen(Vec2 painter, float screenHeight) { return {painter.x, screenHeight - painter.y}; }

}  // namespace rt
