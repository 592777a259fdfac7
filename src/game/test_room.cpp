#include "game/test_room.h"

#include <algorithm>
#include <iterator>

#include "dungeon/dungeon_generation_system.h"
#include "effects/effect_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/ui.h"

namespace game {

namespace {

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

// Receives the pointer events of the stick's area and moves the stick.
class TouchStickArea : public rt::Component,
                       public rt::PointerDownHandler,
                       public rt::DragHandler,
                       public rt::PointerUpHandler {
public:
    void onPointerDown(rt::PointerData& e) override {
        if (stick) stick->press(e.position);
    }
    void onDrag(rt::PointerData& e) override {
        if (stick) stick->drag(e.position);
    }
    void onPointerUp(rt::PointerData&) override {
        if (stick) stick->release();
    }
    TouchStick* stick = nullptr;
};

void TouchStick::press(rt::Vec2 screen) {
    centre_ = screen;
    s_held = true;
    s_direction = {};
    // Move the stick's centre under the finger (its anchor is the area's lower left corner).
    rt::RectTransform* r = rt::rectOf(gameObject());
    rt::RectTransform* parent = r ? r->parentRect() : nullptr;
    rt::Vec2 local;
    if (parent && parent->screenPointToLocal(screen, local)) {
        const rt::Rect pr = parent->rect();
        r->setAnchoredPosition(local - rt::Vec2{pr.x, pr.y});
    }
}

void TouchStick::drag(rt::Vec2 screen) {
    if (!s_held) return;
    rt::RectTransform* r = rt::rectOf(gameObject());
    const float scale = (r && r->rect().width > 0.0f) ? r->screenRect().width / r->rect().width : 1.0f;
    rt::Vec2 d = (screen - centre_) / (radius * scale);
    if (d.sqrLength() > 1.0f) d = d.normalized();
    s_direction = d;
    if (rt::GameObject* knob = gameObject().find("Knob"))
        if (auto* kr = rt::rectOf(*knob)) kr->setAnchoredPosition(d * radius);
}

void TouchStick::release() {
    s_held = false;
    s_direction = {};
    if (rt::GameObject* knob = gameObject().find("Knob"))
        if (auto* kr = rt::rectOf(*knob)) kr->setAnchoredPosition({});
}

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
    auto inside = [&](rt::Vec2 p) { return rt::Vec2{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)}; };

    EffectManager* effects = rt::findComponent<EffectManager>(scene(), "GameManager");
    if (!effects) return;
    struct Drop {
        int id, level, count;
    };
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

void BuildTestRoom(rt::Scene& scene) {
    rt::GameObject* canvas = scene.findIncludingInactive("Canvas");
    if (!canvas) return;

    // The touch stick lives in the lower left of the screen; at rest its base stands at (330, 320)
    // from the area's lower left corner, the floating stick's default spot.
    rt::GameObject* area = rt::ui::createObject(*canvas, "TouchStickArea");
    rt::ui::place(area, {0.0f, 0.0f}, {0.4f, 0.6f});
    area->addComponent<rt::Image>()->setColor(rt::Color::clear());
    auto* areaCmp = area->addComponent<TouchStickArea>();
    rt::GameObject* stickObj = rt::ui::createObject(*area, "TouchStick");
    rt::ui::place(stickObj, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {330.0f, 320.0f}, {240.0f, 240.0f});
    auto* base = stickObj->addComponent<rt::Image>();
    base->setSprite(rt::Art::sprite("Images/UI/JoystickBase"));
    base->setRaycastTarget(false);
    rt::GameObject* knob = rt::ui::createObject(*stickObj, "Knob");
    rt::ui::place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {110.0f, 110.0f});
    auto* knobImg = knob->addComponent<rt::Image>();
    knobImg->setSprite(rt::Art::sprite("Images/UI/JoystickKnob"));
    knobImg->setRaycastTarget(false);
    areaCmp->stick = stickObj->addComponent<TouchStick>();
}

}  // namespace game
