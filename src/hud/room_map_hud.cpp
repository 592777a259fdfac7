/*
 * Builds the room map's widgets in one pass and, separately, registers a builder that produces one
 * room icon at a time. The widgets go through ensureChild and getOrAddComponent, so a repeated
 * call reuses the objects but writes their layout, colours and the grid's hidden state again. The
 * icon builder works on the root it is handed and takes its sprite path and starting tint from
 * MapCheckManager's constants.
 */
#include "hud/room_map_hud.h"

#include <string>
#include <string_view>

#include "dungeon/map_check_manager.h"
#include "hud/clear_portal_percent_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game {

namespace {

// The grid's backing plate is opaque: the room colours are partly transparent and mix with it
// alone, never with the floor and the monsters behind the map.
constexpr rt::Color kMapPlate = rt::Color::rgb8(12, 12, 20, 255);
// The mark sits in the icon's middle, half its size.
constexpr float kMarkShare = 0.5f;

}  // namespace

void BuildRoomMapHud(rt::GameObject& canvas) {
    rt::GameObject* panel = rt::ui::ensureChild(canvas, "NormalPanel");

    rt::GameObject* title = rt::ui::ensureChild(*panel, "MapTitle");
    // Anchors and pivot sit at the top right corner, so negative offsets move left and down: the
    // title covers 110 to 154 units below the panel's top, ending 6 above the map plate that
    // starts at 160.
    rt::ui::place(title, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -110.0f}, {420.0f, 44.0f});
    rt::GameObject* titleText = rt::ui::ensureChild(*title, "Text");
    rt::ui::place(titleText, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Text* text = titleText->getOrAddComponent<rt::Text>();
    text->setFontSize(28.0f);
    text->setBold(true);
    text->setAlignment(rt::Alignment::MiddleRight);
    text->setWrap(false);
    text->setOutlineWidth(0.12f);
    text->setOutlineColor(rt::Color::black());
    text->setColor(rt::Color::white());
    text->setRaycastTarget(false);

    rt::GameObject* map = rt::ui::ensureChild(*panel, "MapInfo");
    rt::ui::place(map, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -160.0f},
                  {MapCheckManager::kMapSide, MapCheckManager::kMapSide});
    rt::Image* plate = map->getOrAddComponent<rt::Image>();
    plate->setColor(kMapPlate);
    plate->setRaycastTarget(false);
    rt::GridLayoutGroup* grid = map->getOrAddComponent<rt::GridLayoutGroup>();
    grid->setStartCorner(rt::GridLayoutGroup::Corner::UpperLeft);
    grid->setStartAxis(rt::GridLayoutGroup::Axis::Horizontal);
    // One cell starts as large as the whole plate, so a single icon would fill it; several rooms
    // need a smaller cell to fit.
    grid->setCellSize({MapCheckManager::kMapSide, MapCheckManager::kMapSide});
    map->setActive(false);

    // The open-world minimap takes the icon grid's place; it hides its panel when it wakes.
    rt::GameObject* minimapPanel = rt::ui::ensureChild(*panel, "MinimapPanel");
    // Same corner, offset and size as MapInfo, so a change to one placement has to be made to
    // both.
    rt::ui::place(minimapPanel, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -160.0f},
                  {MapCheckManager::kMapSide, MapCheckManager::kMapSide});
    rt::Image* minimapPlate = minimapPanel->getOrAddComponent<rt::Image>();
    minimapPlate->setColor(kMapPlate);
    minimapPlate->setRaycastTarget(false);
    rt::GameObject* minimap = rt::ui::ensureChild(*minimapPanel, "MinimapOpenWorld");
    rt::ui::place(minimap, {0.0f, 0.0f}, {1.0f, 1.0f});
    minimap->getOrAddComponent<rt::RawImage>()->setRaycastTarget(false);
    // Added after the raw image, which therefore already exists when this component is created.
    minimap->getOrAddComponent<MinimapOpenWorld>();

    BuildClearPortalPercentPanel(*panel);
}

void RegisterRoomIconTemplate() {
    rt::Scene::registerTemplate(MapCheckManager::kRoomIconTemplate, [](rt::GameObject& root) {
        if (!rt::rectOf(root)) root.addComponent<rt::RectTransform>();
        rt::Image* image = root.addComponent<rt::Image>();
        image->setSprite(rt::Art::sprite(std::string(MapCheckManager::kDoorSpriteRoot) + "None"));
        image->setColor(MapCheckManager::kUnseen);
        image->setRaycastTarget(false);
        rt::GameObject* mark = rt::ui::createObject(root, "PlusIcon");
        // With a share of 0.5 the anchors run from 0.25 to 0.75 on both axes; being fractions of
        // the icon, they keep the mark centred and in proportion at any cell size.
        rt::ui::place(mark, {0.5f - kMarkShare / 2, 0.5f - kMarkShare / 2}, {0.5f + kMarkShare / 2, 0.5f + kMarkShare / 2});
        rt::Image* markImage = mark->addComponent<rt::Image>();
        markImage->setRaycastTarget(false);
        mark->setActive(false);
    });
}

}  // namespace game
