// The Zirl shop screen's widgets, built into the hub's "CashShopPanel" when the scene lacks them:
// the top bar, the tab row and the four tab panels, laid out by anchors so that they fill the
// screen from 16:9 to 20:9. Pictures come from rt::Art (the costume models' and pets' drawings,
// Zirl's ball, the items' icons).
#include <string>

#include "effects/auto_sell_rating_ui.h"
#include "items/item_icon_art.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/char_controller.h"
#include "shops/cash_shop_ui.h"
#include "shops/costume_catalog.h"
#include "shops/pet_catalog.h"
#include "shops/responsive_grid_layout.h"

namespace game {

// Builds the shop's widget tree in code and leaves the changing texts, prices and visibility to
// the screen component. BuildCashShopPanel lays the root over the hub, adds the two bars, then
// makes each tab's panel and passes it to that tab's builder; BuildCashShopInfoPopups works
// separately on the option panel. The builders share small helpers for anchors, texts, buy buttons
// and icon boxes, and the object names they give are how the widgets are found later. Most
// builders return at once when their first child exists, so a second call neither rebuilds the
// content nor adds another listener to a button.
void RegisterPetPreviewTemplates();

namespace {

using rt::Color;
using rt::Vec2;
using A = rt::Alignment;

constexpr Color kScreen = Color::rgb8(22, 24, 36, 255);
constexpr Color kBar = Color::rgb8(30, 32, 50, 255);
constexpr Color kTab = Color::rgb8(46, 48, 72, 255);
constexpr Color kCard = Color::rgb8(44, 47, 70, 255);
constexpr Color kCardDark = Color::rgb8(34, 36, 54, 255);
constexpr Color kBuy = Color::rgb8(70, 150, 90, 255);
constexpr Color kFocus = Color::rgb8(246, 225, 156, 255);
constexpr Color kBack = Color::rgb8(80, 84, 120, 255);
constexpr Color kHome = Color::rgb8(120, 50, 56, 255);
// Alpha 225 of 255 is about 88 percent, so the deals stay faintly visible under the overlay.
// BuildToday also paints the padlock's hole with it.
constexpr Color kLock = Color::rgb8(10, 10, 18, 225);
constexpr Color kGoldTint = Color::rgb8(255, 200, 50);
constexpr Color kSelect = Color::rgb8(246, 225, 156, 255);
// These sizes stack from the top edge and are shared by BuildTopBar, BuildTabBar and TabPanel. The
// tab row starts 110 + 12 = 122 units down; changing a value here moves everything beneath it as
// well.
constexpr float kTopBar = 110.0f;
constexpr float kTabRow = 90.0f;
constexpr float kGap = 12.0f;
constexpr float kMargin = 40.0f;
// The health potion's picture shows on the automatic-potion button.
constexpr int kIconPotionId = 20000;

// Sizes the box purely by fractions of its parent, counted from the lower left corner, so it grows
// with the screen. Anchors 0.04 to 0.96 leave 4 percent free on both sides whatever the width.
rt::GameObject* AnchoredBox(rt::GameObject& parent, std::string_view name, Vec2 aMin, Vec2 aMax) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, aMin, aMax);
    return go;
}

// Passes the same point as both anchors, so the box keeps `size` on any screen and only its
// position follows the parent. With anchor and pivot at {1, 0.5} and x = -40, the right edge stays
// 40 units inside the parent's right edge.
rt::GameObject* Fixed(rt::GameObject& parent, std::string_view name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, anchor, anchor, pivot, pos, size);
    return go;
}

// Gives a text an anchored box of its own. `size` is the fixed font size without wrapping and the
// upper limit with it.
rt::Text* TextBox(rt::GameObject& parent, std::string_view name, Vec2 aMin, Vec2 aMax, float size, A align,
                  bool wrap = false) {
    rt::Text* t = rt::ui::label(parent, name, size, align);
    rt::ui::place(&t->gameObject(), aMin, aMax);
    t->setWrap(wrap);
    // Markup is off, so a text containing angle brackets shows them as written.
    t->setRichText(false);
    if (wrap) {
        t->setAutoSize(true);
        // A long text shrinks to fit its box, but not below 55 percent: a size of 28 may go down
        // to 15.4.
        t->setAutoSizeRange(size * 0.55f, size);
    }
    return t;
}

// A button calling `action` on the screen of "GameManager", found when pressed.
template <class Action>
void CashShopButton(rt::GameObject& go, Action action) {
    // The listener holds the scene by reference and a copy of `action`, so the scene must outlive
    // the button. Each call adds one more listener; calling this twice for the same object would
    // run the action twice per press, which the early returns in the builders prevent.
    go.getOrAddComponent<rt::Button>()->onClick().addListener([&scene = go.scene(), action] {
        // Looking the screen up at press time lets the panel be built before that component
        // exists; a press does nothing while it is not found.
        if (CashShopUI* ui = rt::findComponent<CashShopUI>(scene, "GameManager")) action(*ui);
    });
}

// A buy button: its face and the price texts the screen fills.
rt::GameObject* BuyButton(rt::GameObject& parent, std::string_view name, Vec2 aMin, Vec2 aMax, float font) {
    // Both price texts are made on the same face and overlap, so the code that fills them has to
    // use one and blank or hide the other. The caller gets the button back to recolour it or add
    // to it, as BuildFunction and DealSlot do.
    rt::GameObject* bt = AnchoredBox(parent, name, aMin, aMax);
    rt::ui::plate(*bt, kBuy, true);
    bt->getOrAddComponent<rt::Button>();
    TextBox(*bt, "DolorTx", {0.04f, 0.0f}, {0.96f, 1.0f}, font, A::MiddleCenter, true);
    rt::GameObject* icon = AnchoredBox(*bt, "ZirlIcon", {0.08f, 0.12f}, {0.08f, 0.88f});
    // The icon's left and right anchors are both 0.08, so its width comes from this size alone:
    // font 32 gives 41.6 units. Its height still stretches with the button, from 12 to 88 percent.
    if (rt::RectTransform* r = rt::rectOf(*icon)) r->setSizeDelta({font * 1.3f, 0.0f});
    ShowZirlPicture(*rt::ui::plate(*icon, Color::white(), false));
    TextBox(*bt, "ZirlTx", {0.2f, 0.0f}, {0.96f, 1.0f}, font, A::MiddleCenter);
    return bt;
}

// Made last in a list slot so that it draws over the slot's other widgets. It covers the whole
// slot, hence the 0.25 alpha that leaves the texts readable; it stays hidden until the slot is
// selected.
rt::GameObject* SelectFrame(rt::GameObject& slot) {
    rt::GameObject* sel = AnchoredBox(slot, "SelectImg", {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*sel, Color{kSelect.r, kSelect.g, kSelect.b, 0.25f}, false);
    sel->setActive(false);
    return sel;
}

// An icon box "ImgBox"/"Mask"/"Img" filling the given part of `parent`.
rt::Image* IconBox(rt::GameObject& parent, Vec2 aMin, Vec2 aMax) {
    rt::GameObject* box = AnchoredBox(parent, "ImgBox", aMin, aMax);
    rt::ui::plate(*box, kCardDark, false);
    rt::GameObject* mask = AnchoredBox(*box, "Mask", {0.06f, 0.06f}, {0.94f, 0.94f});
    rt::GameObject* img = AnchoredBox(*mask, "Img", {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Image* picture = img->getOrAddComponent<rt::Image>();
    picture->setPreserveAspect(true);
    picture->setRaycastTarget(false);
    // Starts fully transparent, so an unfilled box shows only its dark plate. Whoever sets the
    // sprite must also set an opaque colour, as BuildCostume and BuildFunction do; a sprite alone
    // stays invisible.
    picture->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    return picture;
}

// The cell of column c, row r of a cols x rows table filling its parent.
void Cell(rt::GameObject* go, int c, int r, int cols, int rows, float gap) {
    // Rows count down from the top while anchors count up from the bottom, hence the 1 - ...
    // below. For c = 1, r = 2 in a 4 x 3 table with gap 0.004, the cell runs from (0.254, 0.004)
    // to (0.496, 0.329). The gap is taken off each side, so neighbours stand 0.008 apart.
    const float w = 1.0f / static_cast<float>(cols);
    const float h = 1.0f / static_cast<float>(rows);
    rt::ui::place(go, {static_cast<float>(c) * w + gap, 1.0f - static_cast<float>(r + 1) * h + gap},
                  {static_cast<float>(c + 1) * w - gap, 1.0f - static_cast<float>(r) * h - gap});
}

// A currency box 300 units wide, its left edge at `x` inside the parent. `icon` is the colour of
// the picture's plate, and `zirl` puts Zirl's ball on it.
void Currency(rt::GameObject& parent, std::string_view name, float x, Color icon, bool zirl) {
    rt::GameObject* go = Fixed(parent, name, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {300.0f, 68.0f});
    rt::ui::plate(*go, kTab, false);
    rt::GameObject* iconObj = Fixed(*go, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {48.0f, 48.0f});
    rt::Image* picture = rt::ui::plate(*iconObj, icon, false);
    if (zirl) ShowZirlPicture(*picture);
    rt::Text* t = rt::ui::label(*go, "Text", 34.0f, A::MiddleRight);
    rt::RectTransform* r = rt::rectOf(t->gameObject());
    // The text starts after the icon: 10 units of margin, 48 of icon and 10 more make 68.
    r->setOffsetMin({68.0f, 0.0f});
    r->setOffsetMax({-14.0f, 0.0f});
    t->setText("0");
}

void BuildTopBar(rt::GameObject& root) {
    // An existing bar is kept whole: nothing below is added to it, not even a widget it lacks.
    if (root.find("TopBar")) return;
    rt::GameObject* top = rt::ui::ensureChild(root, "TopBar");
    rt::ui::place(top, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kTopBar});
    rt::ui::plate(*top, kBar, true);
    rt::GameObject* back = Fixed(*top, "Button_Back", {0.0f, 0.5f}, {0.0f, 0.5f}, {kMargin, 0.0f}, {110.0f, 86.0f});
    rt::ui::plate(*back, kBack, true);
    rt::ui::label(*back, "Text", 48.0f, A::MiddleCenter)->setText("<");
    TextBox(*top, "Text_Title", {0.0f, 0.0f}, {0.0f, 1.0f}, 50.0f, A::MiddleLeft);
    // Both horizontal anchors lie on the left edge, so the offsets alone give the title its width:
    // from 180 to 680, which is 500 units. The back button ends at 40 + 110 = 150, leaving 30
    // between them.
    if (rt::RectTransform* r = rt::rectOf(*top->find("Text_Title"))) {
        r->setOffsetMin({kMargin + 140.0f, 0.0f});
        r->setOffsetMax({kMargin + 640.0f, 0.0f});
    }
    rt::GameObject* home = Fixed(*top, "Button_Home", {1.0f, 0.5f}, {1.0f, 0.5f}, {-kMargin, 0.0f}, {96.0f, 86.0f});
    rt::ui::plate(*home, kHome, true);
    rt::ui::label(*home, "Text", 48.0f, A::MiddleCenter)->setText("X");
    // 620 units hold two boxes of 300 with 20 between them, so the second one starts at 320. The
    // right edge at -170 clears the home button, whose left edge is at -40 - 96 = -136.
    rt::GameObject* all = Fixed(*top, "Status_All", {1.0f, 0.5f}, {1.0f, 0.5f}, {-170.0f, 0.0f}, {620.0f, 68.0f});
    Currency(*all, "StatusGold", 0.0f, kGoldTint, false);
    Currency(*all, "StatusZirl", 320.0f, Color::white(), true);
}

void BuildTabBar(rt::GameObject& root) {
    rt::GameObject* bar = root.find(CashShopUI::kTabBarName);
    if (!bar) {
        bar = rt::ui::ensureChild(root, CashShopUI::kTabBarName);
        // The width is given relative to the parent, since the anchors span it: -80 leaves the 40
        // unit margin on both sides.
        rt::ui::place(bar, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -(kTopBar + kGap)},
                      {-2.0f * kMargin, kTabRow});
        rt::ui::plate(*bar, kBar, false);
    }
    // Unlike the top bar, a bar already in the scene is completed tab by tab; only the tabs
    // missing by name are made. They are 300 wide at steps of 312, so the third one starts at 624.
    for (std::size_t i = 0; i < CashShopUI::kTabObjects.size(); ++i) {
        if (bar->find(CashShopUI::kTabObjects[i])) continue;
        rt::GameObject* tab = Fixed(*bar, CashShopUI::kTabObjects[i], {0.0f, 0.5f}, {0.0f, 0.5f},
                                    {static_cast<float>(i) * 312.0f, 0.0f}, {300.0f, kTabRow});
        rt::ui::plate(*tab, kTab, true);
        tab->getOrAddComponent<rt::Button>();
        rt::ui::label(*tab, "Text", 38.0f, A::MiddleCenter);
        rt::GameObject* line = AnchoredBox(*tab, "LineFocus", {0.0f, 0.0f}, {1.0f, 0.08f});
        rt::ui::plate(*line, kFocus, false);
        line->setActive(false);
    }
    // Searched at any depth, because a scene's own bar may hold this button inside another object;
    // a search of direct children would then add a second one.
    if (!bar->findDeep(CashShopUI::kAutoPotionIconName)) {
        rt::GameObject* icon = Fixed(*bar, CashShopUI::kAutoPotionIconName, {1.0f, 0.5f}, {1.0f, 0.5f},
                                     {-12.0f, 0.0f}, {86.0f, 86.0f});
        rt::ui::plate(*icon, kBack, true);
        rt::GameObject* picture = Fixed(*icon, "Img", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {66.0f, 66.0f});
        rt::Image* img = picture->getOrAddComponent<rt::Image>();
        img->setSprite(rt::Art::sprite("Images/" + ItemInfo::GetItemPath(kIconPotionId)));
        img->setRaycastTarget(false);
    }
}

// Placement and hiding are repeated on every call, even for a panel that already exists. After a
// rebuild all four panels are therefore hidden, and the one in use has to be shown again.
rt::GameObject* TabPanel(rt::GameObject& root, std::string_view name) {
    rt::GameObject* panel = rt::ui::ensureChild(root, name);
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::RectTransform* r = rt::rectOf(*panel);
    r->setOffsetMin({kMargin, 30.0f});
    // Keeps the panel below both bars: 110 + 12 + 90 + 16 = 228 units from the top. The bottom
    // edge stays 30 units above the screen's.
    r->setOffsetMax({-kMargin, -(kTopBar + kGap + kTabRow + 16.0f)});
    panel->setActive(false);
    return panel;
}

// Fills the slot but does not place it: the grid that DealSection puts on the parent sets its
// position and size.
void DealSlot(rt::GameObject& grid, std::string_view name) {
    rt::GameObject* slot = rt::ui::ensureChild(grid, name);
    rt::ui::plate(*slot, kCard, false);
    TextBox(*slot, "TitleTx", {0.04f, 0.8f}, {0.96f, 0.98f}, 34.0f, A::MiddleCenter, true);
    IconBox(*slot, {0.05f, 0.3f}, {0.38f, 0.78f});
    TextBox(*slot, "AbilTx", {0.42f, 0.3f}, {0.96f, 0.78f}, 28.0f, A::MiddleLeft, true);
    rt::GameObject* bt = BuyButton(*slot, "BuyButton", {0.12f, 0.05f}, {0.88f, 0.25f}, 32.0f);
    // The deal's button face turns white while it can be bought: its price is written dark.
    if (rt::Text* price = bt->find("ZirlTx")->getComponent<rt::Text>()) {
        price->setColor(Color::rgb8(40, 34, 70));
        price->setOutlineWidth(0.0f);
    }
    // Spans the whole button over the prices and is added after them, so it would cover them; it
    // starts hidden, and the price texts should give way when it is shown.
    rt::Text* condition = TextBox(*bt, "ConditionTx", {0.04f, 0.0f}, {0.96f, 1.0f}, 30.0f, A::MiddleCenter, true);
    condition->gameObject().setActive(false);
}

// One half of the Today tab: a header strip over the top 13 percent and, after a 2 percent space,
// the grid with its single deal. The names are parameters because the two sections differ only in
// them and in their anchors.
void DealSection(rt::GameObject& today, std::string_view section, std::string_view raw, std::string_view grid,
                 std::string_view slot, Vec2 aMin, Vec2 aMax) {
    rt::GameObject* s = AnchoredBox(today, section, aMin, aMax);
    rt::GameObject* head = AnchoredBox(*s, raw, {0.0f, 0.87f}, {1.0f, 1.0f});
    rt::ui::plate(*head, kBar, false);
    TextBox(*head, "Tx", {0.03f, 0.0f}, {0.5f, 1.0f}, 36.0f, A::MiddleLeft);
    TextBox(*head, "LimitTx", {0.45f, 0.0f}, {0.97f, 1.0f}, 30.0f, A::MiddleRight)->setColor(kFocus);
    rt::GameObject* g = AnchoredBox(*s, grid, {0.0f, 0.0f}, {1.0f, 0.85f});
    auto* layout = g->getOrAddComponent<rt::GridLayoutGroup>();
    layout->setSpacing({20.0f, 20.0f});
    layout->setChildAlignment(A::MiddleCenter);
    layout->setPadding({10.0f, 10.0f, 10.0f, 10.0f});
    ResponsiveGridLayout* responsive = g->getOrAddComponent<ResponsiveGridLayout>();
    // One deal per section: one column, as wide as the section allows.
    responsive->minColumns = 1;
    responsive->preferredColumns = 1;
    responsive->maxColumns = 1;
    DealSlot(*g, slot);
}

void BuildToday(rt::GameObject& panel) {
    // The daily section stands for the whole tab: if it exists, the weekly section and the lock
    // are not made either.
    if (panel.find("DailySection")) return;
    DealSection(panel, "DailySection", "TodayRaw", "DailyGrid", "HotItem2", {0.0f, 0.0f}, {0.495f, 1.0f});
    DealSection(panel, "WeeklySection", "WeekRaw", "WeeklyGrid", "BigItem2", {0.505f, 0.0f}, {1.0f, 1.0f});
    // The lock over both deal areas while the clock is unsynchronised: a padlock.
    rt::GameObject* lock = AnchoredBox(panel, "LockedOverlay", {0.0f, 0.0f}, {1.0f, 0.85f});
    rt::ui::plate(*lock, kLock, true);
    rt::GameObject* shackle = Fixed(*lock, "Shackle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 70.0f}, {120.0f, 110.0f});
    rt::ui::plate(*shackle, Color::rgb8(150, 150, 165), false);
    // Painted in the overlay's colour to turn the solid shackle into an arch. It reaches from 15
    // to 101 above the centre and the shackle from 15 to 125, which leaves a 24 unit band on top
    // and 25 at each side.
    rt::GameObject* hole = Fixed(*shackle, "Hole", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -12.0f}, {70.0f, 86.0f});
    rt::ui::plate(*hole, kLock, false);
    // Added after the shackle so that it hides the arch's foot: its top is at 55 and the shackle
    // begins at 15, an overlap of 40 units.
    rt::GameObject* body = Fixed(*lock, "Body", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -20.0f}, {190.0f, 150.0f});
    rt::ui::plate(*body, Color::rgb8(230, 190, 80), false);
    rt::GameObject* key = Fixed(*body, "KeyHole", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {28.0f, 60.0f});
    rt::ui::plate(*key, Color::rgb8(60, 40, 20), false);
    lock->setActive(false);
}

// A list slot of the costume or pet tab.
rt::GameObject* ListSlot(rt::GameObject& list, std::string_view name, int index, int cols, int rows) {
    rt::GameObject* slot = rt::ui::ensureChild(list, name);
    // Fills row by row from the top left: index 9 with four columns is column 1, row 2. The index
    // must stay below cols * rows, or the cell falls beneath the list; the 4 x 3 used by both tabs
    // holds 12 entries.
    Cell(slot, index % cols, index / cols, cols, rows, 0.004f);
    rt::ui::plate(*slot, kCard, true);
    return slot;
}

void BuildCostume(rt::GameObject& panel) {
    if (panel.find("List")) return;
    rt::GameObject* list = AnchoredBox(panel, "List", {0.0f, 0.0f}, {0.655f, 1.0f});
    const auto& all = CostumeCatalog::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const CostumeDef& def = all[i];
        rt::GameObject* slot = ListSlot(*list, def.slotName, static_cast<int>(i), 4, 3);
        rt::Image* pic = IconBox(*slot, {0.03f, 0.5f}, {0.3f, 0.97f});
        pic->setSprite(rt::Art::sprite(std::string(CharController::kModelPrefix) +
                                       std::string(CharController::ModelName(def.modelNum))));
        pic->setColor(Color::white());
        TextBox(*slot, "TitleTx", {0.33f, 0.74f}, {0.98f, 0.97f}, 28.0f, A::MiddleLeft, true);
        TextBox(*slot, "CostTx", {0.33f, 0.52f}, {0.98f, 0.74f}, 24.0f, A::MiddleLeft, true);
        TextBox(*slot, "AbilTx", {0.04f, 0.27f}, {0.96f, 0.5f}, 22.0f, A::MiddleCenter, true);
        // This button and the next two share one rectangle and all start active. The code that
        // fills a slot has to leave just one showing, or the last one made covers the others.
        BuyButton(*slot, "BuyButton", {0.1f, 0.04f}, {0.9f, 0.25f}, 24.0f);
        BuyButton(*slot, "ZirlBuyButton", {0.1f, 0.04f}, {0.9f, 0.25f}, 24.0f);
        BuyButton(*slot, "ConditionBuyButton", {0.1f, 0.04f}, {0.9f, 0.25f}, 22.0f);
        SelectFrame(*slot);
    }
    rt::GameObject* detail = AnchoredBox(panel, "DetailPanel", {0.665f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*detail, kCardDark, false);
    TextBox(*detail, "TitleTx", {0.04f, 0.89f}, {0.96f, 0.99f}, 38.0f, A::MiddleCenter, true);
    rt::GameObject* target = AnchoredBox(*detail, "TargetRt", {0.15f, 0.42f}, {0.85f, 0.89f});
    rt::GameObject* effect = AnchoredBox(*target, "Effect", {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Image* glow = effect->getOrAddComponent<rt::Image>();
    glow->setSprite(rt::Art::softDot());
    glow->setRaycastTarget(false);
    rt::GameObject* fx = AnchoredBox(*effect, "Fx_Glow", {0.25f, 0.0f}, {0.75f, 0.2f});
    rt::Image* ring = fx->getOrAddComponent<rt::Image>();
    ring->setSprite(rt::Art::softDot());
    ring->setRaycastTarget(false);
    TextBox(*detail, "Text", {0.04f, 0.33f}, {0.96f, 0.41f}, 28.0f, A::MiddleCenter)->setColor(kFocus);
    TextBox(*detail, "ContentsTx", {0.05f, 0.16f}, {0.95f, 0.33f}, 28.0f, A::MiddleCenter, true);
    BuyButton(*detail, "BuyButton", {0.15f, 0.02f}, {0.85f, 0.14f}, 32.0f);
    // Overlaps the upper right of "TargetRt", so it has to be made after it to be drawn on top. It
    // starts hidden.
    rt::GameObject* sword = AnchoredBox(*detail, "SoulSwordOnOffBt", {0.7f, 0.78f}, {0.97f, 0.87f});
    rt::ui::plate(*sword, kBack, true);
    rt::ui::label(*sword, "Text", 26.0f, A::MiddleCenter);
    CashShopButton(*sword, [](CashShopUI& ui) { ui.ChangeGeomsungOn(); });
    sword->setActive(false);
    rt::GameObject* info = AnchoredBox(*detail, "Button_Info", {0.03f, 0.8f}, {0.13f, 0.87f});
    rt::ui::plate(*info, kBack, true);
    rt::ui::label(*info, "Text", 34.0f, A::MiddleCenter)->setText("i");
    CashShopButton(*info, [](CashShopUI& ui) { ui.SetCostumeInfoPopupPanel(true); });
}

void BuildPet(rt::GameObject& panel) {
    if (panel.find("LeftPanel")) return;
    rt::GameObject* left = AnchoredBox(panel, "LeftPanel", {0.0f, 0.0f}, {0.36f, 1.0f});
    rt::GameObject* detail = AnchoredBox(*left, "DetailPanel", {0.0f, 0.35f}, {1.0f, 1.0f});
    rt::ui::plate(*detail, kCardDark, false);
    TextBox(*detail, "TitleTx", {0.04f, 0.86f}, {0.96f, 0.99f}, 36.0f, A::MiddleCenter, true);
    rt::GameObject* target = AnchoredBox(*detail, "TargetRt", {0.05f, 0.42f}, {0.62f, 0.86f});
    rt::GameObject* effect = AnchoredBox(*target, "Effect", {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Image* glow = effect->getOrAddComponent<rt::Image>();
    glow->setSprite(rt::Art::softDot());
    glow->setRaycastTarget(false);
    rt::GameObject* element = AnchoredBox(*detail, "ElementalIcon", {0.66f, 0.68f}, {0.84f, 0.84f});
    element->getOrAddComponent<rt::Image>()->setPreserveAspect(true);
    element->setActive(false);
    rt::GameObject* autoSell = AnchoredBox(*detail, "AutoSellBt", {0.64f, 0.46f}, {0.96f, 0.62f});
    rt::ui::plate(*autoSell, kBack, true);
    rt::ui::label(*autoSell, "Text", 28.0f, A::MiddleCenter);
    // Goes to AutoSellRatingUI, not to the shop screen, so CashShopButton does not fit here; the
    // lookup on press and the silent miss are the same.
    autoSell->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = panel.scene()] {
        if (AutoSellRatingUI* s = rt::findComponent<AutoSellRatingUI>(scene, "GameManager")) s->ClickAutoSellRatingPanel();
    });
    autoSell->setActive(false);
    TextBox(*detail, "Text", {0.04f, 0.31f}, {0.96f, 0.41f}, 26.0f, A::MiddleCenter)->setColor(kFocus);
    TextBox(*detail, "ContentsTx", {0.05f, 0.15f}, {0.95f, 0.31f}, 24.0f, A::MiddleCenter, true);
    BuyButton(*detail, "BuyButton", {0.2f, 0.02f}, {0.8f, 0.14f}, 30.0f);
    rt::GameObject* info = AnchoredBox(*detail, "Button_Info", {0.03f, 0.88f}, {0.13f, 0.98f});
    rt::ui::plate(*info, kBack, true);
    rt::ui::label(*info, "Text", 34.0f, A::MiddleCenter)->setText("i");
    CashShopButton(*info, [](CashShopUI& ui) { ui.SetPetInfoPopupPanel(true); });

    rt::GameObject* equipment = AnchoredBox(*left, "Equipment", {0.0f, 0.0f}, {1.0f, 0.33f});
    rt::ui::plate(*equipment, kCardDark, false);
    rt::Text* title = rt::ui::label(*equipment, "TitleTx", 28.0f, A::MiddleCenter);
    rt::ui::place(&title->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -30.0f}, {0.0f, 40.0f});
    title->setColor(kFocus);
    for (int i = 0; i < 4; ++i) {
        rt::GameObject* slot = Fixed(*equipment, "Slot" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
        rt::ui::plate(*slot, kCard, true);
        rt::GameObject* mask = AnchoredBox(*slot, "Mask", {0.08f, 0.08f}, {0.92f, 0.92f});
        rt::GameObject* img = AnchoredBox(*mask, "Img", {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::Image* picture = img->getOrAddComponent<rt::Image>();
        picture->setPreserveAspect(true);
        picture->setRaycastTarget(false);
        // The picture is switched off as an object, unlike IconBox, which hides its picture by
        // alpha; filling this slot means activating "Img" as well as setting its sprite.
        img->setActive(false);
    }

    rt::GameObject* list = AnchoredBox(panel, "List", {0.37f, 0.0f}, {1.0f, 1.0f});
    const auto& all = PetCatalog::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Pet slots carry no buy button of their own; the one in the detail panel serves the
        // selected pet. No sprite is set here either, so the icon stays transparent until one is
        // given along with a colour.
        rt::GameObject* slot = ListSlot(*list, all[i].slotName, static_cast<int>(i), 4, 3);
        IconBox(*slot, {0.03f, 0.42f}, {0.33f, 0.97f});
        TextBox(*slot, "TitleTx", {0.36f, 0.7f}, {0.98f, 0.97f}, 26.0f, A::MiddleLeft, true);
        TextBox(*slot, "CostTx", {0.36f, 0.44f}, {0.98f, 0.7f}, 24.0f, A::MiddleLeft, true);
        TextBox(*slot, "AbilTx", {0.04f, 0.03f}, {0.96f, 0.4f}, 22.0f, A::MiddleCenter, true);
        SelectFrame(*slot);
    }
}

void BuildFunction(rt::GameObject& panel) {
    if (panel.find("AutoUsePotion")) return;
    rt::GameObject* slot = AnchoredBox(panel, "AutoUsePotion", {0.0f, 0.5f}, {0.36f, 1.0f});
    rt::ui::plate(*slot, kCard, false);
    rt::Image* pic = IconBox(*slot, {0.04f, 0.3f}, {0.3f, 0.78f});
    pic->setSprite(rt::Art::sprite("Images/" + ItemInfo::GetItemPath(kIconPotionId)));
    pic->setColor(Color::white());
    TextBox(*slot, "TitleTx", {0.04f, 0.8f}, {0.96f, 0.98f}, 34.0f, A::MiddleCenter, true);
    TextBox(*slot, "AbilTx", {0.34f, 0.3f}, {0.96f, 0.78f}, 26.0f, A::MiddleLeft, true);
    rt::GameObject* bt = BuyButton(*slot, "BuyButton", {0.15f, 0.05f}, {0.85f, 0.25f}, 30.0f);
    // Replaces the kBuy face that BuyButton has just painted, so it has to come after that call.
    rt::ui::plate(*bt, Color::rgb8(150, 220, 140), true);
}

void InfoPopup(rt::GameObject& optionPanel, std::string_view name, bool pets) {
    if (optionPanel.find(name)) return;
    // Fills the option panel with a dark, partly transparent sheet (alpha 170 of 255) behind the
    // box, so what lies below is dimmed but still visible.
    rt::GameObject* popup = AnchoredBox(optionPanel, name, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*popup, Color::rgb8(0, 0, 0, 170), true);
    rt::GameObject* box = AnchoredBox(*popup, "Popup", {0.15f, 0.1f}, {0.85f, 0.9f});
    rt::ui::plate(*box, kBar, true);
    TextBox(*box, "TitleTx", {0.05f, 0.88f}, {0.95f, 0.98f}, 40.0f, A::MiddleCenter);
    TextBox(*box, "ContentsTx", {0.04f, 0.03f}, {0.96f, 0.86f}, 26.0f, A::UpperLeft, true);
    rt::GameObject* close = AnchoredBox(*box, "CloseBt", {0.9f, 0.89f}, {0.98f, 0.98f});
    rt::ui::plate(*close, kHome, true);
    rt::ui::label(*close, "Text", 40.0f, A::MiddleCenter)->setText("X");
    // Closing goes through the same method as the matching "Button_Info", with false for true, so
    // the screen handles both directions in one place.
    if (pets)
        CashShopButton(*close, [](CashShopUI& ui) { ui.SetPetInfoPopupPanel(false); });
    else
        CashShopButton(*close, [](CashShopUI& ui) { ui.SetCostumeInfoPopupPanel(false); });
    popup->setActive(false);
}

}  // namespace

void BuildCashShopPanel(rt::GameObject& root) {
    RegisterPetPreviewTemplates();
    // Over the hub's own top bar and tab row, which it stands for while open.
    root.setAsLastSibling();
    rt::ui::place(&root, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(root, kScreen, true);
    // The hub's title is optional; where there is one, it is hidden because "Text_Title" in the
    // shop's own top bar takes its place.
    if (rt::GameObject* hubTitle = root.find("TitleTx")) hubTitle->setActive(false);
    BuildTopBar(root);
    BuildTabBar(root);
    // TabPanel has to run first, since each builder looks for its guard child in the panel it is
    // given.
    BuildToday(*TabPanel(root, "Today"));
    BuildCostume(*TabPanel(root, "Costume"));
    BuildPet(*TabPanel(root, "Pet"));
    BuildFunction(*TabPanel(root, "Function"));
}

void BuildCashShopInfoPopups(rt::GameObject& optionPanel) {
    InfoPopup(optionPanel, "CostumeInfoPanel", false);
    InfoPopup(optionPanel, "PetInfoPanel", true);
}

}  // namespace game
