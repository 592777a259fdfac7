// Fits its object's UI rectangle into the screen's safe area (the part not covered by notches
// and rounded corners), edge by edge, with a strength factor. It fits when enabled and again in
// the frame after the safe area or the screen size changes (a rotation); otherwise each frame
// only compares the remembered values.
//
// A fit sets the anchors (fractions of the parent) and both offsets to 0, so the rectangle fills
// exactly the anchored area:
//   anchor-min x = applyLeft   ? x * factor / W                      : 0
//   anchor-max x = applyRight  ? 1 - (W - (x + width)) * factor / W  : 1
//   anchor-min y = applyBottom ? y * factor / H                      : 0
//   anchor-max y = applyTop    ? 1 - (H - (y + height)) * factor / H : 1
// with the safe area (x, y, width, height; pixels from the bottom left) and the screen size W x H
// of the scene's UI system (the display's without one). Without a rectangle, with iOSOnly off
// Apple's phone platform (rt::Application::isIPhone), or with W or H below 1 nothing changes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class RectTransform;
}  // namespace rt

namespace game {

class SafeAreaPadder : public rt::Component {
public:
    bool applyLeft = true;
    bool applyRight = false;
    bool applyTop = false;
    bool applyBottom = false;
    bool iOSOnly = true;
    float factor = 1.0f;  // share of each inset applied (1: the full inset)

    // The rectangle fitted: the object's own, found on first use.
    rt::Ref<rt::RectTransform> rt;
    rt::Rect lastSafe;  // the safe area last applied
    int lastScreenW = 0;
    int lastScreenH = 0;
    bool initialized = false;  // a fit has been applied

    // Fits the rectangle now (see above); `force` changes nothing.
    void Apply(bool force = false);

    void onEnable() override;
    void update() override;

private:
    struct Screen {
        rt::Rect safe;
        int width = 0;
        int height = 0;
    };
    Screen ReadScreen() const;
};

}  // namespace game
