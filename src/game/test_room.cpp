/*
 * Equips the canvases and lays out a fixed set of items for the test room. SetUpCanvases adds only
 * the components that are missing, so running it again adds no second ones. TestRoomTargets::start
 * reads the player's position and the entry room's bounds once and hands each drop to the
 * EffectManager.
 */
#include "game/test_room.h"

#include <algorithm>
#include <iterator>

#include "dungeon/dungeon_generation_system.h"
#include "effects/effect_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"

namespace game {

namespace {

// An existing scaler keeps its own settings; the reference resolution and match mode are set only
// on one created here. The sort order is set on each call.
void makeOverlay(rt::GameObject& go, int sortOrder) {
    if (!rt::rectOf(go)) go.addComponent<rt::RectTransform>();
    if (!go.getComponent<rt::CanvasScaler>()) {
        auto* scaler = go.addComponent<rt::CanvasScaler>();
        scaler->setReferenceResolution({1920.0f, 1080.0f});
        scaler->setMatchMode(rt::CanvasScaler::MatchMode::Expand);
    }
    rt::Canvas* c = go.getComponent<rt::Canvas>();
    if (!c) c = go.addComponent<rt::Canvas>();
    c->setSortOrder(sortOrder);
}

}  // namespace

void TestRoomTargets::start() {
    rt::GameObject* player = scene().find("Player");
    if (!player) return;
    const rt::Vec2 start = player->transform().position();
    // The entry room's walkable area; without a floor builder the points stay where they are.
    rt::Vec2 lo{-1e9f, -1e9f}, hi{1e9f, 1e9f};
    rt::Vec2i room{0, 0};
    if (const auto* dungeon = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager")) {
        room = dungeon->firstPos;
        lo = dungeon->GetRoomAreaMinPos(dungeon->firstPos);
        hi = dungeon->GetRoomAreaMaxPos(dungeon->firstPos);
    }
    // Clamps each axis on its own, so a point past a corner lands on that corner.
    auto inside = [&](rt::Vec2 p) { return rt::Vec2{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)}; };

    EffectManager* effects = rt::findComponent<EffectManager>(scene(), "GameManager");
    if (!effects) return;
    struct Drop {
        int id, level, count;
    };
    // Paired with kDropOffsets by index: the first entry, id 20000 with count 30, lands at offset
    // (-3, -2). The assertion below keeps the two tables the same length.
    static constexpr Drop kDrops[] = {{20000, 1, 30}, {100000, 1, 1}, {10000, 1, 12},
                                      {102008, 1, 1}, {23001, 1, 3},  {22000, 1, 2}};
    static_assert(std::size(kDrops) == std::size(kDropOffsets));
    for (std::size_t i = 0; i < std::size(kDrops); ++i) {
        const Drop& d = kDrops[i];
        ItemInfo item;
        item.SettingItem(d.level, d.id, d.count);
        effects->CreateDropItem_2(room, inside(start + kDropOffsets[i]), item, d.count, 0.0f, false);
    }
}

void SetUpCanvases(rt::Scene& scene) {
    if (rt::GameObject* c = scene.findIncludingInactive("Canvas")) makeOverlay(*c, 0);
    if (rt::GameObject* c2 = scene.findIncludingInactive("Canvas2")) makeOverlay(*c2, 10);
    if (rt::GameObject* w = scene.findIncludingInactive("CanvasWorld")) {
        if (!rt::rectOf(*w)) w->addComponent<rt::RectTransform>();
        rt::Canvas* c = w->getComponent<rt::Canvas>();
        if (!c) c = w->addComponent<rt::Canvas>();
        c->setRenderMode(rt::CanvasRenderMode::WorldSpace);
    }
}

}  // namespace game
