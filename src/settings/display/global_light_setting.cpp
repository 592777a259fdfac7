/*
 * Chooses the global light's colour and intensity and writes them to the light component.
 * ChangeLightIntensity gathers the place from the stage manager and the dungeon system, then hands
 * it with the brightness settings to LightFor, which takes its colours from the table through
 * StyleColor. Those two helpers are static and touch no member, so the choice depends on their
 * arguments alone.
 */
#include "settings/display/global_light_setting.h"

#include <algorithm>
#include <array>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/light2d.h"
#include "settings/environment_set.h"

namespace game {

namespace {

struct StyleRow {
    std::optional<rt::Color> corrected;
    rt::Color plain;
};

// The row index is the style number, so the order of rows must not change.
constexpr std::array<StyleRow, 9> kStyleRows = {{
    {rt::Color{1.0f, 1.0f, 1.0f, 1.0f}, rt::Color{1.0f, 1.0f, 1.0f, 1.0f}},
    {rt::Color{0.8742138f, 0.9048742f, 1.0f, 1.0f}, rt::Color{0.3742138f, 0.5265433f, 1.0f, 1.0f}},
    {rt::Color{1.0f, 0.8942252f, 0.8836478f, 1.0f}, rt::Color{1.0f, 0.6245619f, 0.572327f, 1.0f}},
    {rt::Color{0.93f, 1.0f, 0.93f, 1.0f}, rt::Color{0.7232704f, 1.0f, 0.727168f, 1.0f}},
    {rt::Color{0.8981338f, 0.8364779f, 1.0f, 1.0f}, rt::Color{0.5917158f, 0.3459119f, 1.0f, 1.0f}},
    {rt::Color{1.0f, 1.0f, 0.827044f, 1.0f}, rt::Color{1.0f, 1.0f, 0.6289308f, 1.0f}},
    {rt::Color{0.7530693f, 0.6477987f, 1.0f, 1.0f}, rt::Color{0.4813127f, 0.3553458f, 1.0f, 1.0f}},
    {std::nullopt, rt::Color{1.0f, 1.0f, 1.0f, 1.0f}},
    {std::nullopt, rt::Color{0.08027759f, 0.2115346f, 0.7735849f, 1.0f}},
}};

}  // namespace

std::optional<rt::Color> GlobalLightSetting::StyleColor(int style, bool corrected) {
    // A style outside 0 to 8 gives no colour, which leaves the light's colour as it was.
    if (style < 0 || style >= static_cast<int>(kStyleRows.size())) return std::nullopt;
    const StyleRow& row = kStyleRows[static_cast<std::size_t>(style)];
    return corrected ? row.corrected : std::optional<rt::Color>(row.plain);
}

GlobalLightSetting::Light GlobalLightSetting::LightFor(Place place, bool corrected, int level) {
    const float l = static_cast<float>(level);
    // The demon realm is tested first, so the style is ignored there. Level 3 gives 0.85 corrected
    // and 0.56 not.
    if (place.demonRealm) return {kDemonRealmColor, corrected ? l * 0.05f + 0.7f : l * 0.06f + 0.38f};
    if (corrected) return {StyleColor(place.style, true), l * 0.05f + 0.7f};
    // At level 3 style 6 gets 0.58 and the others 0.38.
    return {StyleColor(place.style, false), l * 0.06f + (place.style == 6 ? 0.4f : 0.2f)};
}

void GlobalLightSetting::awake() {
    gLight = rt::Ref<rt::Light2D>(gameObject().getComponent<rt::Light2D>());
    stageManager = rt::findComponent<StageManager>(scene(), "GameManager", true);
    dungeonGenerationSystem = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager", true);
}

void GlobalLightSetting::ChangeLightIntensity() {
    // Looks up again whatever awake did not find or has since gone.
    if (!gLight) gLight = rt::Ref<rt::Light2D>(gameObject().getComponent<rt::Light2D>());
    if (!stageManager) stageManager = rt::findComponent<StageManager>(scene(), "GameManager", true);
    if (!dungeonGenerationSystem)
        dungeonGenerationSystem = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager", true);
    // Without a stage manager lightStyle keeps its last value.
    if (const StageManager* stage = stageManager.get()) {
        if (stage->nowStatusInOtherWorld) {
            // Clamping keeps the index inside the table: type -1 reads the first entry, one too
            // large the last.
            const int t = std::clamp(stage->other.type, 0, static_cast<int>(StageManager::otherStyle.size()) - 1);
            lightStyle = StageManager::otherStyle[static_cast<std::size_t>(t)];
        } else {
            const int t = std::clamp(stage->tower.type, 0, StageManager::towerNum - 1);
            lightStyle = StageManager::towerStyle[static_cast<std::size_t>(t)];
        }
    }
    const DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    demonRealmLight = dungeon && dungeon->IsDemonRealm();
    rt::Light2D* light = gLight.get();
    // The style and realm fields are already updated here, even when there is no light to set.
    if (!light) return;
    const Light set = LightFor({demonRealmLight, lightStyle}, EnvironmentSet::lightErrerForceFixed,
                               EnvironmentSet::lightLv());
    if (set.color) light->color = *set.color;
    light->intensity = set.intensity;
}

}  // namespace game
