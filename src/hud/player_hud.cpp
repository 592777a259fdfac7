#include "hud/hud_widgets.h"
#include "hud/player_hud.h"

#include <string>
#include <string_view>

#include "items/item_icon_art.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shops/shop_ui.h"

namespace game {

namespace {

using HudWidgets::kGold;

using rt::Color;
using rt::Vec2;

// The plates and bar backs are opaque: the world, and the texts placed in it (the training
// dummy's meter, name plates), pass under the HUD without showing through it.
constexpr Color kPlate = Color::rgb8(20, 22, 34, 255);
constexpr Color kBarBack = Color::rgb8(30, 12, 14, 255);
constexpr Color kManaBack = Color::rgb8(12, 18, 40, 255);
constexpr Color kHealthRed = Color::rgb8(214, 40, 40);
constexpr Color kHealthOrange = Color::rgb8(255, 140, 40);
constexpr Color kMana = Color::rgb8(52, 120, 255);
constexpr Color kExp = Color::rgb8(140, 230, 80);
constexpr Color kExpBack = Color::rgb8(10, 10, 14, 200);
constexpr Color kChristmasRed = Color::rgb8(178, 30, 40);
constexpr Color kChristmasGreen = Color::rgb8(40, 150, 70);


template <class T>
T* EnsureComponent(rt::GameObject& go) {
    return go.getOrAddComponent<T>();
}

rt::Image* Plate(rt::GameObject& go, Color c) {
    rt::Image* img = EnsureComponent<rt::Image>(go);
    img->setColor(c);
    img->setRaycastTarget(false);
    return img;
}

rt::Text* InsetLabel(rt::GameObject& parent, std::string_view name, float size, rt::Alignment align) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::RectTransform* r = rt::rectOf(*go);
    r->setOffsetMin({8.0f, 0.0f});
    r->setOffsetMax({-8.0f, 0.0f});
    rt::Text* t = EnsureComponent<rt::Text>(*go);
    t->setFontSize(size);
    t->setBold(true);
    t->setAlignment(align);
    t->setWrap(false);
    t->setOutlineWidth(0.12f);
    t->setOutlineColor(Color::black());
    t->setRaycastTarget(false);
    return t;
}

// A display-only bar: optional background, a fill that follows the value, full at the start.
rt::Slider* Bar(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size, Color fill, const Color* back) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, pos, size);
    if (back) Plate(*go, *back);
    rt::GameObject* fillObj = rt::ui::ensureChild(*go, "Fill");
    rt::ui::place(fillObj, {0.0f, 0.0f}, {1.0f, 1.0f});
    Plate(*fillObj, fill);
    rt::Slider* slider = EnsureComponent<rt::Slider>(*go);
    slider->setInteractable(false);
    slider->setTransition(rt::Selectable::Transition::None);
    slider->setFillRect(rt::rectOf(*fillObj));
    slider->setValueWithoutNotify(1.0f);
    return slider;
}

// A currency counter: its icon (a plate of `icon`, or Zirl's picture when `zirl`) and its amount.
void StatusCurrency(rt::GameObject& parent, std::string_view name, float x, Color icon, bool zirl = false) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {x, 0.0f}, {310.0f, 0.0f});
    Plate(*go, kPlate);
    rt::GameObject* iconObj = rt::ui::ensureChild(*go, "Icon");
    rt::ui::place(iconObj, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {48.0f, 48.0f});
    rt::Image* picture = Plate(*iconObj, icon);
    if (zirl) ShowZirlPicture(*picture);
    rt::Text* t = InsetLabel(*go, "Text", 34.0f, rt::Alignment::MiddleRight);
    rt::RectTransform* r = rt::rectOf(t->gameObject());
    r->setOffsetMin({68.0f, 0.0f});
    r->setOffsetMax({-14.0f, 0.0f});
    if (t->text().empty()) t->setText("0");
}

}  // namespace

void BuildPlayerHud(rt::GameObject& canvas) {
    // The canvas itself: an overlay scaled for the landscape reference.
    if (!rt::rectOf(canvas)) canvas.addComponent<rt::RectTransform>();
    if (!canvas.getComponent<rt::CanvasScaler>()) {
        rt::CanvasScaler* scaler = canvas.addComponent<rt::CanvasScaler>();
        scaler->setReferenceResolution({1920.0f, 1080.0f});
        scaler->setMatchWidthOrHeight(0.5f);
    }
    if (!canvas.getComponent<rt::Canvas>()) canvas.addComponent<rt::Canvas>();

    rt::GameObject* panel = rt::ui::ensureChild(canvas, "NormalPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});

    // Top left: level plate, health bars, mana bar.
    rt::GameObject* user = rt::ui::ensureChild(*panel, "UserInfo");
    rt::ui::place(user, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -28.0f}, {600.0f, 132.0f});

    rt::GameObject* levelObj = rt::ui::ensureChild(*user, "Level");
    rt::ui::place(levelObj, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {124.0f, 124.0f});
    Plate(*levelObj, kPlate);
    rt::Text* levelText = InsetLabel(*levelObj, "Text", 52.0f, rt::Alignment::MiddleCenter);
    if (levelText->text().empty()) levelText->setText("1");

    // The orange bar trails behind the red one: same place, drawn first, the red bar has no
    // background of its own.
    Bar(*user, "Slider_Orange", {140.0f, -12.0f}, {460.0f, 54.0f}, kHealthOrange, &kBarBack);
    rt::Slider* red = Bar(*user, "Slider_Red", {140.0f, -12.0f}, {460.0f, 54.0f}, kHealthRed, nullptr);
    InsetLabel(red->gameObject(), "Tx", 30.0f, rt::Alignment::MiddleCenter);
    rt::Slider* blue = Bar(*user, "Slider_Blue", {140.0f, -78.0f}, {400.0f, 40.0f}, kMana, &kManaBack);
    InsetLabel(blue->gameObject(), "Tx", 26.0f, rt::Alignment::MiddleCenter);

    // Top right: gold and Zirl.
    rt::GameObject* top = rt::ui::ensureChild(*panel, "TopBar");
    rt::ui::place(top, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -28.0f}, {640.0f, 68.0f});
    rt::GameObject* all = rt::ui::ensureChild(*top, "Status_All");
    rt::ui::place(all, {0.0f, 0.0f}, {1.0f, 1.0f});
    StatusCurrency(*all, "StatusGold", 0.0f, kGold);
    StatusCurrency(*all, "StatusZirl", 330.0f, Color::white(), true);
    // Left of the menu button beside the gold: the seasonal event's mark, a red plate with a green band, built hidden
    // (EventCheckManager shows it while the Christmas event runs and writes its label).
    if (!all->find("ChristmasMark")) {
        rt::GameObject* mark = rt::ui::ensureChild(*all, "ChristmasMark");
        rt::ui::place(mark, {0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}, {-112.0f, 0.0f}, {180.0f, 0.0f});
        Plate(*mark, kChristmasRed)->setRaycastTarget(true);
        rt::GameObject* band = rt::ui::ensureChild(*mark, "Band");
        rt::ui::place(band, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 10.0f});
        Plate(*band, kChristmasGreen);
        InsetLabel(*mark, "Text", 30.0f, rt::Alignment::MiddleCenter);
        // A touch on the mark opens the event shop.
        mark->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = mark->scene()] {
            if (ShopUI* shop = ShopOfPanel(scene, "EventShopPanel"); shop && !shop->panelOn) shop->SetShopPanel(true);
        });
        mark->setActive(false);
    }

    // Bottom edge: the experience bar over the whole width and its percentage box.
    rt::GameObject* expBack = rt::ui::ensureChild(*panel, "ExpBack");
    rt::ui::place(expBack, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 14.0f});
    Plate(*expBack, kExpBack);
    rt::GameObject* fill = rt::ui::ensureChild(*panel, "ExpFill");
    // pivot at the left edge: the horizontal scale grows the bar from the left
    rt::ui::place(fill, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 14.0f});
    Plate(*fill, kExp);
    fill->transform().setLocalScale({0.0f, 1.0f});
    rt::GameObject* box = rt::ui::ensureChild(*panel, "ExpBox");
    rt::ui::place(box, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {220.0f, 44.0f});
    Plate(*box, kPlate);
    rt::Text* expText = InsetLabel(*box, "Text", 26.0f, rt::Alignment::MiddleCenter);
    if (expText->text().empty()) expText->setText("0.00%");
}

}  // namespace game
