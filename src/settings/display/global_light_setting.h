// The world's global light on its own host "GlobalLight": its colour follows the style of where
// the player stands, its intensity the brightness level L (EnvironmentSet::lightLv, 1 to 5,
// default 3) and the brightness correction (EnvironmentSet::lightErrerForceFixed).
//
//   demon realm            colour (0.82, 0.76, 1, 1); L x 0.05 + 0.7 corrected, L x 0.06 + 0.38 not
//   other places, style s  s = otherStyle of the other world inside one, else towerStyle of the
//                          tower; corrected: L x 0.05 + 0.7 with the colour of table A; not
//                          corrected: L x 0.06 + 0.4 for style 6, L x 0.06 + 0.2 for the others,
//                          with the colour of table B
//
// A style without a colour (7 and 8 corrected) keeps the light's colour; the intensity is still
// set. Called by the stage set-up on each floor, by the settings applier and by the older option
// panel's brightness controls; it changes the light only when asked.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class Light2D;
}

namespace game {

class StageManager;
class DungeonGenerationSystem;

class GlobalLightSetting : public rt::Component {
public:
    static constexpr const char* kHostName = "GlobalLight";
    static constexpr rt::Color kDemonRealmColor{0.82f, 0.76f, 1.0f, 1.0f};

    // What the light is for, and what it becomes.
    struct Place {
        bool demonRealm = false;
        int style = 0;
    };
    struct Light {
        std::optional<rt::Color> color;  // none: the light keeps its colour
        float intensity = 0.0f;
    };
    static Light LightFor(Place place, bool corrected, int level);
    // The colour of a style in table A (corrected) or B; none for a style without a row.
    static std::optional<rt::Color> StyleColor(int style, bool corrected);

    // Caches the light on this object and the tower-position owner.
    void awake() override;

    // Sets the light for the current place and brightness.
    void ChangeLightIntensity();

    // The style the light was last set for, and whether it is the demon realm's.
    int lightStyle = 0;
    bool demonRealmLight = false;

private:
    rt::Ref<rt::Light2D> gLight;
    rt::Ref<StageManager> stageManager;
    rt::Ref<DungeonGenerationSystem> dungeonGenerationSystem;
};

}  // namespace game
