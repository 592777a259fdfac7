// The play screen's layout for very wide screens and for the experience-bar setting.
//
// IPhoneRePositionPanel, once before the first frame: on Apple's phone or computer players
// (rt::Application::isIPhone, isMacPlayer) with a screen wider than 1.8 x its height, moves each
// rectangle of leftRTs 75 to the right and each of rightRTs25 and rightRTs10 25 and 10 to the
// left (the HUD keeps clear of the notch and the rounded corners).
//
// IPhoneResetExpTxPosition places "Canvas"/"NormalPanel"/"ExpBox" by the setting that puts the
// experience bar at the top (EnvironmentSet::expValueTopView): on, anchors (0.5, 1) and position
// (0, -50); off, anchors (0.5, 0) and position (0, 10). It runs on every platform: before the
// first frame, from the controller settings' toggle and from the settings applier.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class RectTransform;
}

namespace game {

class IPhoneRePositionPanel : public rt::Component {
public:
    static constexpr float kWideRatio = 1.8f;
    static constexpr float kLeftShift = 75.0f;

    std::vector<rt::Ref<rt::RectTransform>> leftRTs;
    std::vector<rt::Ref<rt::RectTransform>> rightRTs25;
    std::vector<rt::Ref<rt::RectTransform>> rightRTs10;

    // Whether a screen of that size on this platform is laid out for the wide screen.
    static bool Applies(rt::Vec2i screen);
    // Fills the lists left empty with the HUD's edge rectangles below "Canvas"/"NormalPanel": the
    // level and bars and the buff timers on the left; the currencies and the room map 25 and the
    // button group "RightBottom" 10 in from the right.
    void awake() override;
    void start() override;
    bool shifted() const { return shifted_; }

private:
    bool shifted_ = false;
};

class IPhoneResetExpTxPosition : public rt::Component {
public:
    void start() override { SetResetExpTxPosition(); }
    void SetResetExpTxPosition();
};

}  // namespace game
