/*
 * Builds the row of buff timers and the info box once, all hidden, and leaves showing and filling
 * them to DurationSystem. BuildDurationHud makes the panels and runs BuildTimer for each kind,
 * naming the timer objects by DurationSystem::TypeName. DurationSystem looks up the same names in
 * its awake, so the building has to come first. The icon table supplies the art rules, and both
 * the rules and the timers take their paths from BuffIconPath, which keeps them matching.
 */
#include "player/duration_hud.h"

#include <iterator>
#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/render/art/art.h"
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

constexpr const char* kBuffIconRoot = "Images/UI/Buff/";

// Each kind's mark and colour: the potions in the colour of their potion, the pets' buffs by
// element or pet, the rest by what they do.
struct BuffIconLook {
    Type type;
    rt::ArtBuffMark mark;
    Color colour;
};
// Each row carries its own type, so the order of the rows does not matter.
constexpr BuffIconLook kBuffIcons[] = {
    {Type::MoveSpeedPotion, rt::ArtBuffMark::WingedBoot, Color::rgb8(80, 230, 100)},
    {Type::DropPotion, rt::ArtBuffMark::Clover, Color::rgb8(70, 220, 200)},
    {Type::ExpPotion, rt::ArtBuffMark::Star, Color::rgb8(255, 225, 80)},
    {Type::GoldPotion, rt::ArtBuffMark::Coins, Color::rgb8(255, 190, 50)},
    {Type::PetSoulDamageUp, rt::ArtBuffMark::Soul, Color::rgb8(190, 160, 255)},
    {Type::PetFireDamageUp, rt::ArtBuffMark::Flame, Color::rgb8(240, 100, 50)},
    {Type::PetWaterDamageUp, rt::ArtBuffMark::Droplet, Color::rgb8(70, 140, 240)},
    {Type::PetLightningDamageUp, rt::ArtBuffMark::Bolt, Color::rgb8(245, 220, 60)},
    {Type::PetShield, rt::ArtBuffMark::HaloShield, Color::rgb8(225, 230, 245)},
    {Type::PetBossDamageUp, rt::ArtBuffMark::Horns, Color::rgb8(200, 60, 120)},
    {Type::PetMoveSpeedUp, rt::ArtBuffMark::Tornado, Color::rgb8(110, 220, 210)},
    {Type::PetChristmasMoveSpeedUp, rt::ArtBuffMark::Antlers, Color::rgb8(175, 115, 65)},
    {Type::HighLevelMoveSpeed, rt::ArtBuffMark::Chevrons, Color::rgb8(90, 200, 255)},
    {Type::CounterBuff, rt::ArtBuffMark::CrossedSwords, Color::rgb8(220, 60, 50)},
    {Type::Bloodlust, rt::ArtBuffMark::Fangs, Color::rgb8(190, 25, 40)},
};
// The number of rows is compared, not their types, so whoever adds a kind has to enter that kind's
// own row.
static_assert(std::size(kBuffIcons) == DurationSystem::kTypeCount, "every buff kind has its icon");

// The labels let the pointer through, so the timer's image below them takes it and not the text.
rt::Text* ClickThroughLabel(rt::GameObject& parent, const char* name, float size, rt::Alignment align) {
    rt::Text* t = rt::ui::label(parent, name, size, align);
    t->setRaycastTarget(false);
    return t;
}

void BuildTimer(rt::GameObject& panel, int type) {
    rt::GameObject* timer = rt::ui::ensureChild(panel, DurationSystem::TypeName(type));
    // The centred pivot matters to ShowBuffInfo, which puts the info box at the timer's position
    // and then moves it down by half the height.
    rt::ui::place(timer, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}, {}, kTimerSize);
    // The kind's picture is set when the timer first shows (DurationSystem), painted ahead once
    // play has started: a start shows no timer, so it paints none of them.
    rt::Image* icon = timer->getOrAddComponent<rt::Image>();
    rt::Art::warmUpLater({BuffIconPath(type)});
    // White leaves the picture's own colours unchanged.
    icon->setColor(Color::white());
    icon->setRaycastTarget(true);  // takes the pointer for the info box

    rt::Text* text = ClickThroughLabel(*timer, "Text", 26.0f, rt::Alignment::LowerCenter);
    text->setOutlineWidth(0.12f);
    text->setOutlineColor(Color::black());
    // Spans the timer's width in a strip 32 high, 4 above the lower edge.
    rt::ui::place(&text->gameObject(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {0.0f, 32.0f});

    // The shield's gauge shrinks towards the left as its time runs out;
    // DurationSystem::WriteShieldGauge sets the fill.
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
        rt::Text* stacks = ClickThroughLabel(*timer, "StackText", 24.0f, rt::Alignment::UpperRight);
        rt::ui::place(&stacks->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {-4.0f, -2.0f}, {0.0f, 30.0f});
    }
    // Hidden last, once its parts exist; ShowTimer or RefreshBloodlustTimer switches it on.
    timer->setActive(false);
}

}  // namespace

std::string BuffIconPath(int type) {
    if (type < 0 || type >= DurationSystem::kTypeCount) return {};
    return kBuffIconRoot + std::string(DurationSystem::TypeName(type));
}

std::vector<rt::ArtPathRule> BuffIconRules() {
    std::vector<rt::ArtPathRule> rules;
    for (const BuffIconLook& icon : kBuffIcons) {
        // One rule per picture, for the same path that BuildTimer warms up and the timer later
        // loads.
        rt::ArtPathRule rule{.family = rt::ArtFamily::BuffIcon, .paths = {BuffIconPath(static_cast<int>(icon.type))}};
        rule.look.buffMark = icon.mark;
        rule.look.colour = icon.colour;
        rules.push_back(std::move(rule));
    }
    return rules;
}

void BuildDurationHud(rt::GameObject& canvas) {
    rt::GameObject* normal = rt::ui::ensureChild(canvas, "NormalPanel");

    // Under the health and mana bars at the top left.
    rt::GameObject* panel = rt::ui::ensureChild(*normal, "DurationPanel");
    // Wide enough for all kinds at once: 15 timers of 84 plus a spacing of 8 each make 1380.
    rt::ui::place(panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -176.0f},
                  {(kTimerSize.x + kTimerSpacing) * DurationSystem::kTypeCount, kTimerSize.y});
    rt::HorizontalLayoutGroup* row = panel->getOrAddComponent<rt::HorizontalLayoutGroup>();
    row->setSpacing(kTimerSpacing);
    row->setChildAlignment(rt::Alignment::UpperLeft);
    // The row places the timers but does not size them, so each keeps its 84 by 84.
    row->setChildControlWidth(false);
    row->setChildControlHeight(false);
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    for (int t = 0; t < DurationSystem::kTypeCount; ++t) BuildTimer(*panel, t);

    // The box is a sibling of DurationPanel, not a child, so the row's layout does not arrange it
    // among the timers.
    rt::GameObject* box = rt::ui::ensureChild(*normal, "BuffInfoBox");
    // With the pivot at the middle of its top edge the box hangs down from the point where
    // ShowBuffInfo puts it.
    rt::ui::place(box, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}, {}, {460.0f, 170.0f});
    rt::ui::plate(*box, kInfoPlate, false);
    rt::Text* title = ClickThroughLabel(*box, "TitleTx", 30.0f, rt::Alignment::UpperLeft);
    rt::ui::place(&title->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {-28.0f, 40.0f});
    rt::Text* contents = ClickThroughLabel(*box, "ContentsTx", 24.0f, rt::Alignment::UpperLeft);
    // Fills what the title leaves: it begins 56 below the top and is 170 - 66 = 104 high, so 10
    // remain free at the bottom.
    rt::ui::place(&contents->gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -56.0f}, {-28.0f, -66.0f});
    contents->setWrap(true);
    box->setActive(false);
}

}  // namespace game
