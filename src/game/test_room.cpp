#include "game/test_room.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "dungeon/dungeon_generation_system.h"
#include "effects/auto_use_potion_ui.h"
#include "effects/effect_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/ui.h"
#include "screens/inventory_ui.h"

namespace game {

namespace {

rt::Text* addText(rt::GameObject& parent, const char* name, std::string text, float size, rt::Vec2 anchor,
                  rt::Vec2 pos, rt::Vec2 box) {
    rt::GameObject* go = rt::ui::createObject(parent, name);
    rt::ui::place(go, anchor, anchor, {0.5f, 0.5f}, pos, box);
    rt::Text* t = go->addComponent<rt::Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setAlignment(rt::Alignment::MiddleCenter);
    t->setColor(rt::Color::white());
    return t;
}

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

template <class OnClick>
void addTestButton(rt::GameObject& canvas, const char* name, const char* label, rt::Vec2 pos, OnClick onClick) {
    rt::GameObject* bt = rt::ui::createObject(canvas, name);
    rt::ui::place(bt, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, pos, {240.0f, 100.0f});
    bt->addComponent<rt::Image>()->setSprite(rt::Art::sprite("Images/UI/Button"));
    bt->addComponent<rt::Button>()->onClick().addListener(std::move(onClick));
    addText(*bt, "Text", label, 40.0f, {0.5f, 0.5f}, {}, {220.0f, 90.0f})->setRaycastTarget(false);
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
    rt::GameObject* canvas2 = scene.findIncludingInactive("Canvas2");
    if (!canvas || !canvas2) return;

    // The touch stick lives in the lower left third of the screen.
    rt::GameObject* area = rt::ui::createObject(*canvas, "TouchStickArea");
    rt::ui::place(area, {0.0f, 0.0f}, {0.4f, 0.6f});
    area->addComponent<rt::Image>()->setColor(rt::Color::clear());
    auto* areaCmp = area->addComponent<TouchStickArea>();
    rt::GameObject* stickObj = rt::ui::createObject(*area, "TouchStick");
    rt::ui::place(stickObj, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {260.0f, 260.0f}, {240.0f, 240.0f});
    auto* base = stickObj->addComponent<rt::Image>();
    base->setSprite(rt::Art::sprite("Images/UI/JoystickBase"));
    base->setRaycastTarget(false);
    rt::GameObject* knob = rt::ui::createObject(*stickObj, "Knob");
    rt::ui::place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {110.0f, 110.0f});
    auto* knobImg = knob->addComponent<rt::Image>();
    knobImg->setSprite(rt::Art::sprite("Images/UI/JoystickKnob"));
    knobImg->setRaycastTarget(false);
    areaCmp->stick = stickObj->addComponent<TouchStick>();

    // A panel on "Canvas2" with one Korean and one Japanese line, closed at start.
    rt::GameObject* panel = rt::ui::createObject(*canvas2, "TestRoomPanel");
    rt::ui::place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 360.0f});
    panel->addComponent<rt::Image>()->setSprite(rt::Art::sprite("Images/UI/Panel"));
    addText(*panel, "Title", "Tower", 56.0f, {0.5f, 1.0f}, {0.0f, -60.0f}, {800.0f, 80.0f})->setBold(true);
    addText(*panel, "Korean", "탑에 오신 것을 환영합니다, 모험가님!", 44.0f, {0.5f, 0.5f}, {0.0f, 10.0f},
            {860.0f, 70.0f});
    addText(*panel, "Japanese", "塔へようこそ、冒険者さん！", 44.0f, {0.5f, 0.5f}, {0.0f, -80.0f}, {860.0f, 70.0f});
    panel->setActive(false);

    // The button that opens and closes it, at the lower right.
    rt::GameObject* bt = rt::ui::createObject(*canvas, "PanelBt");
    rt::ui::place(bt, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-60.0f, 160.0f}, {300.0f, 110.0f});
    bt->addComponent<rt::Image>()->setSprite(rt::Art::sprite("Images/UI/Button"));
    auto* button = bt->addComponent<rt::Button>();
    rt::Text* label = addText(*bt, "Text", "Panel", 44.0f, {0.5f, 0.5f}, {}, {280.0f, 100.0f});
    label->setRaycastTarget(false);
    rt::Ref<rt::GameObject> panelRef(panel);
    button->onClick().addListener([panelRef] {
        if (rt::GameObject* p = panelRef.get()) p->setActive(!p->activeSelf());
    });

    // Three stand-ins for the item screens, on the left below the floor's name.
    rt::Scene* scenePtr = &scene;
    addTestButton(*canvas, "EquipBt", "Equip", {40.0f, -300.0f}, [scenePtr] { EquipBestBagWeapon(*scenePtr); });
    addTestButton(*canvas, "PotionBt", "Potion", {40.0f, -420.0f}, [scenePtr] {
        if (auto* bag = rt::findComponent<InventoryManager>(*scenePtr, "GameManager"))
            bag->UseInventoryItem(TestRoomControls::kBuffPotion);
    });
    addTestButton(*canvas, "AutoPotionBt", "Auto", {40.0f, -540.0f}, [scenePtr] {
        if (auto* panel = rt::findComponent<AutoUsePotionUI>(*scenePtr, "GameManager"))
            panel->SetAutoUsePotionPanelOn(!panel->panelOn);
    });
}

bool EquipBestBagWeapon(rt::Scene& scene) {
    auto* bag = rt::findComponent<InventoryManager>(scene, "GameManager");
    auto* equipment = rt::findComponent<EquipmentManager>(scene, "GameManager");
    if (!bag || !equipment) return false;
    InventoryManager::Entry best;
    for (const InventoryManager::Entry& entry : bag->invenItemInfos)
        if (entry && entry->GetItemEquipmentType() == ItemInfo::EquipmentType::Weapon &&
            (!best || entry->ThisItemRarity() > best->ThisItemRarity()))
            best = entry;
    if (!best || !equipment->EquipItem(EquipmentManager::EquipmentSlot::Weapon0, best)) return false;
    // Like the item screens' equip button: the model shows the new main weapon, and the inventory
    // tab's equipment panel, drawn at its first opening, shows both weapon slots as they are now
    // (the old main weapon may have moved to the second slot).
    equipment->ChangePlayerModelWeapon(0, false);
    if (auto* inventory = rt::findComponent<InventoryUI>(scene, "GameManager")) {
        inventory->ChangeEquipItemUI(EquipmentManager::EquipmentSlot::Weapon0);
        inventory->ChangeEquipItemUI(EquipmentManager::EquipmentSlot::Weapon1);
    }
    return true;
}

}  // namespace game
