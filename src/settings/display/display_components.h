// Display components without behaviour, kept in the scene as they are.
#pragma once

#include "platform/core/component.h"

namespace game {

// Declares screen limits that nothing uses.
class ScreenManager : public rt::Component {
public:
    int defaultWidth = 1920;
    int defaultHeight = 1080;
    int minWidth = 800;
    int minHeight = 480;
    float minAspectRatio = 1.1f;
    float maxAspectRatio = 2.8f;
    int lastWidth = 0;
    int lastHeight = 0;
};

// A maximum rate that nothing reads.
class FrameRateManager : public rt::Component {
public:
    int MaxRate = 60;
};

class GameStartTitleSetting : public rt::Component {};

}  // namespace game
