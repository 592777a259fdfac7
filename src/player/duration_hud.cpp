#include "player/duration_hud.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/duration_system.h"

namespace game {

namespace {

using rt::Color;
using rt::Vec2;
using Type = DurationSystem::CheckType;

constexpr Vec2 kTimerSize{84.0f, 84.0f};
constexpr float kTimerSpacing = 8.0f;
constexpr Color kInfoPlate = Color::rgb8(16, 18, 28, 235);

// Each kind's plate colour: potions warm, the pets' buffs by element, the rest neutral.
Color TimerColor(int type) {
    switch (static_cast<Type>(type)) {
        case Type::MoveSpeedPotion: return Color::rgb8(70, 170, 230);
        case Type::DropPotion: return Color::rgb8(190, 120, 230);
        case Type::ExpPotion: return Color::rgb8(120, 200, 80);
        case Type::GoldPotion: return Color::rgb8(230, 180, 50);
        case Type::PetFireDamageUp: return Color::rgb8(220, 80, 50);
        case Type::PetWaterDamageUp: return Color::rgb8(60, 130, 230);
        case Type::PetLightningDamageUp: return Color::rgb8(230, 210, 60);
        case Type::PetShield: return Color::rgb8(230, 230, 240);
        case Type::HighLevelMoveSpeed: return Color::rgb8(90, 220, 200);
        case Type::CounterBuff: return Color::rgb8(200, 40, 40);
        case Type::Bloodlust: return Color::rgb8(140, 10, 20);
        default: return Color::rgb8(150, 150, 170);
    }
}

rt::Text* Label(rt::GameObject& parent, const char* name, float size, rt::Alignment align) {
    rt::Text* t = rt::ui::label(parent, name, size, align);
    t->setRaycastTarget(false);
    return t;
}

void BuildTimer(rt::GameObject& panel, int type) {
    rt::GameObject* timer = rt::ui::ensureChild(panel, DurationSystem::TypeName(type));
    rt::ui::place(timer, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}, {}, kTimerSize);
    rt::ui::plate(*timer, TimerColor(type), true);  // takes the pointer for the info box

    rt::Text* text = Label(*timer, "Text", 26.0f, rt::Alignment::LowerCenter);
    rt::ui::place(&text->gameObject(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {0.0f, 32.0f});

    if (type == static_cast<int>(Type::PetShield)) {
        rt::GameObject* gauge = rt::ui::ensureChild(*timer, "Gauge");
        rt::ui::place(gauge, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, 8.0f});
        rt::Image* img = rt::ui::plate(*gauge, Color::rgb8(80, 200, 255), false);
        img->setType(rt::Image::Type::Filled);
        img->setFillMethod(rt::Image::FillMethod::Horizontal);
        img->setFillOrigin(rt::Image::FillOrigin::Left);
        img->setFillAmount(1.0f);
    }
    if (type == static_cast<int>(Type::Bloodlust)) {
        rt::Text* stacks = Label(*timer, "StackText", 24.0f, rt::Alignment::UpperRight);
        rt::ui::place(&stacks->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {-4.0f, -2.0f}, {0.0f, 30.0f});
    }
    timer->setActive(false);
}

}  // namespace

void BuildDurationHud(rt::GameObject& canvas) {
    rt::GameObject* normal = rt::ui::ensureChild(canvas, "NormalPanel");

    // Under the health and mana bars at the top left.
    rt::GameObject* panel = rt::ui::ensureChild(*normal, "DurationPanel");
    rt::ui::place(panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -176.0f},
                  {(kTimerSize.x + kTimerSpacing) * DurationSystem::kTypeCount, kTimerSize.y});
    rt::HorizontalLayoutGroup* row = panel->getOrAddComponent<rt::HorizontalLayoutGroup>();
    row->setSpacing(kTimerSpacing);
    row->setChildAlignment(rt::Alignment::UpperLeft);
    row->setChildControlWidth(false);
    row->setChildControlHeight(false);
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    for (int t = 0; t < DurationSystem::kTypeCount; ++t) BuildTimer(*panel, t);

    rt::GameObject* box = rt::ui::ensureChild(*normal, "BuffInfoBox");
    rt::ui::place(box, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}, {}, {460.0f, 170.0f});
    rt::ui::plate(*box, kInfoPlate, false);
    rt::Text* title = Label(*box, "TitleTx", 30.0f, rt::Alignment::UpperLeft);
    rt::ui::place(&title->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {-28.0f, 40.0f});
    rt::Text* contents = Label(*box, "ContentsTx", 24.0f, rt::Alignment::UpperLeft);
    rt::ui::place(&contents->gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -56.0f}, {-28.0f, -66.0f});
    contents->setWrap(true);
    box->setActive(false);
}

}  // namespace game
