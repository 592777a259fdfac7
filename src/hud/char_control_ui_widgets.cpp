// The widgets of the play-screen controls, built in code: both bottom-right button groups, the
// toast area and the inventory count, laid out as a phone HUD on the 1920 x 1080 canvas.
//
// Every button of a group is anchored at the screen's lower right corner, at the place of the
// first of the layout editor's preset layouts (HudButtonPlaces), so the group keeps to the lower
// right at any screen size and leaves the middle of the view to the fight.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "hud/char_control_ui.h"
#include "screens/inventory_ui.h"
#include "shops/shop_ui.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game {

namespace {

using rt::Color;
using rt::Vec2;

rt::Text* OutlinedLabel(rt::GameObject& parent, std::string_view name, float size, Vec2 pos, Vec2 sizeDelta) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, sizeDelta);
    rt::Text* t = go->getOrAddComponent<rt::Text>();
    t->setFontSize(size);
    t->setBold(true);
    t->setAlignment(rt::Alignment::MiddleCenter);
    t->setWrap(false);
    t->setOutlineWidth(0.12f);
    t->setOutlineColor(Color::black());
    t->setRaycastTarget(false);
    return t;
}

// A button's animation: "Normal", and "Fail" (`failSeconds` long) played once on its trigger.
std::shared_ptr<const rt::AnimatorController> FailButtonController(const char* name, float failSeconds) {
    auto c = std::make_shared<rt::AnimatorController>(name);
    c->addState("Normal", 1.0f);
    c->addState("Fail", failSeconds, false);
    c->addAnyStateTransition("Fail").whenTrigger("Fail").toSelf(true);
    c->addTransition("Fail", "Normal").withExitTime(1.0f);
    return c;
}

// Made once and shared by every button of its kind.
std::shared_ptr<const rt::AnimatorController> DashButtonController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = FailButtonController("DashBt", 0.3f);
    return ctl;
}

std::shared_ptr<const rt::AnimatorController> SkillButtonController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = FailButtonController("WeaponSkillBt", 0.35f);
    return ctl;
}

// What the "Fail" state shows on a weapon-skill button: the icon shakes sideways and the button
// flashes red, both fading out over the state. Idle buttons are not written to.
class SkillButtonFailLook : public rt::Component {
public:
    void awake() override {
        animator = rt::Ref<rt::Animator>(gameObject().getComponent<rt::Animator>());
        plate = rt::Ref<rt::Image>(gameObject().getComponent<rt::Image>());
        mask = rt::findComponent<rt::RectTransform>(&gameObject(), "Mask");
        if (rt::Image* img = plate.get()) baseColor = img->color();
    }
    void lateUpdate() override {
        const rt::Animator* anim = animator.get();
        const bool failing = anim && anim->isInState("Fail");
        if (!failing && !shown) return;
        const float left = failing ? 1.0f - std::min(anim->normalizedTime(), 1.0f) : 0.0f;
        shown = failing;
        if (rt::Image* img = plate.get()) {
            const Color red = Color::rgb8(230, 50, 50, 240);
            img->setColor(Color{baseColor.r + (red.r - baseColor.r) * left, baseColor.g + (red.g - baseColor.g) * left,
                                baseColor.b + (red.b - baseColor.b) * left, baseColor.a + (red.a - baseColor.a) * left});
        }
        if (rt::RectTransform* rect = mask.get())
            rect->setAnchoredPosition({14.0f * left * std::sin(anim ? anim->stateTime() * 70.0f : 0.0f), 0.0f});
    }

private:
    rt::Ref<rt::Animator> animator;
    rt::Ref<rt::Image> plate;
    rt::Ref<rt::RectTransform> mask;
    Color baseColor = Color::white();
    bool shown = false;
};

// A weapon-skill button's icon area "Mask" with the icon "Img" (set by SkillManager) and the
// seal's lock "Lock" above it (hidden until skills are sealed).
void SkillIconArea(rt::GameObject& button) {
    rt::GameObject* mask = rt::ui::ensureChild(button, "Mask");
    rt::ui::place(mask, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {112.0f, 112.0f});
    rt::GameObject* img = rt::ui::ensureChild(*mask, "Img");
    rt::ui::place(img, {0.0f, 0.0f}, {1.0f, 1.0f});
    img->getOrAddComponent<rt::Image>()->setRaycastTarget(false);
    rt::GameObject* lock = rt::ui::ensureChild(*img, "Lock");
    rt::ui::place(lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {72.0f, 72.0f});
    rt::Image* lockImg = lock->getOrAddComponent<rt::Image>();
    lockImg->setSprite(rt::Art::sprite("Images/UI/Lock"));
    lockImg->setRaycastTarget(false);
    lock->setActive(false);
}

// A weapon-skill button's grey cover "Unusable" over its icon, shown by SkillManager while the
// slot's skill cannot be cast.
void UnusableCover(rt::GameObject& button) {
    rt::GameObject* cover = rt::ui::ensureChild(button, "Unusable");
    rt::ui::place(cover, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Image* grey = cover->getOrAddComponent<rt::Image>();
    grey->setSprite(rt::Art::sprite("Images/UI/SkillButton"));
    grey->setColor(Color::rgb8(70, 70, 78, 190));
    grey->setRaycastTarget(false);
    cover->setActive(false);
}

rt::Image* Round(rt::GameObject& go, std::string_view art, Color color) {
    rt::Image* img = go.getOrAddComponent<rt::Image>();
    img->setSprite(rt::Art::sprite(art));
    img->setColor(color);
    return img;
}

// A picture over its button that lets presses through to the button.
rt::GameObject* Look(rt::GameObject& button, std::string_view name, std::string_view art, float size) {
    rt::GameObject* look = rt::ui::ensureChild(button, name);
    rt::ui::place(look, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {size, size});
    Round(*look, art, Color::white())->setRaycastTarget(false);
    return look;
}

// A button's recharge cover "Gauge": a dark fill over the whole button, emptied from the top.
rt::Image* Gauge(rt::GameObject& button) {
    rt::GameObject* gauge = rt::ui::ensureChild(button, "Gauge");
    rt::ui::place(gauge, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Image* fill = gauge->getOrAddComponent<rt::Image>();
    fill->setColor(Color::rgb8(0, 0, 0, 140));
    fill->setType(rt::Image::Type::Filled);
    fill->setFillMethod(rt::Image::FillMethod::Vertical);
    fill->setFillOrigin(rt::Image::FillOrigin::Bottom);
    fill->setRaycastTarget(false);
    return fill;
}

// A round button anchored at its parent's lower right corner, centred at `pos` from it.
rt::GameObject* Button(rt::GameObject& parent, std::string_view name, std::string_view art, Color color, Vec2 pos,
                       float size) {
    rt::GameObject* bt = rt::ui::ensureChild(parent, name);
    rt::ui::place(bt, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, pos, {size, size});
    Round(*bt, art, color);
    bt->getOrAddComponent<rt::EventTrigger>()->clearAll();
    return bt;
}

// Attaches a button's key hint box: a dark plate "KeyBox" at `pos` with the label "Tx", which
// CharControlUI writes the bound key or pad button into.
void AttachKeyBox(rt::GameObject& button, Vec2 pos) {
    rt::GameObject* box = rt::ui::ensureChild(button, "KeyBox");
    rt::ui::place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {96.0f, 48.0f});
    rt::Image* plate = box->getOrAddComponent<rt::Image>();
    plate->setColor(Color::rgb8(20, 20, 28, 200));
    plate->setRaycastTarget(false);
    OutlinedLabel(*box, "Tx", 30.0f, {0.0f, 0.0f}, {92.0f, 44.0f});
}

// The attack button's icon of each action, in the order of CharControlUI::AttackBtType.
struct ActionIcon {
    const char* child;
    const char* art;
};
constexpr std::array<ActionIcon, 7> kActionIcons{{
    {"Icon", "Images/Equipment/Weapon/Sword0000"},
    {"GetItemIcon", "Images/UI/GetItemIcon"},
    {"ConversationIcon", "Images/UI/ConversationIcon"},
    {"PortalDown", "Images/UI/ArrowDown"},
    {"PortalUp", "Images/UI/ArrowUp"},
    {"QuickGoHome", "Images/UI/QuickGoHomeIcon"},
    {"QuickGoDungeon", "Images/UI/QuickGoDungeonIcon"},
}};

Vec2 Place(std::string_view button) {
    for (const HudButtonPlace& p : HudButtonPlaces())
        if (button == p.name) return p.position;
    return {};
}

float Size(std::string_view button) {
    for (const HudButtonPlace& p : HudButtonPlaces())
        if (button == p.name) return p.size;
    return 0.0f;
}

// The proximity block: its side, its buttons' side, and each button's centre from the block's
// lower right corner (talk, pick up, portal, quick portal). The block's right column keeps clear
// of the attack button's left edge.
// Its top stays below the pick-up toasts' column at the top.
constexpr float kOptionBlockSide = 272.0f;
constexpr float kOptionButtonSize = 112.0f;
constexpr std::array<Vec2, 4> kOptionSlots{{{-84.0f, 60.0f}, {-204.0f, 60.0f}, {-84.0f, 176.0f}, {-204.0f, 176.0f}}};

void BuildGroup(rt::GameObject& rightBottom, std::string_view name) {
    rt::GameObject* root = rt::ui::ensureChild(rightBottom, name);
    rt::ui::place(root, {0.0f, 0.0f}, {1.0f, 1.0f});

    // The attack button, the largest, with the icon of each action it can perform.
    rt::GameObject* attack =
        Button(*root, "AttackBtReal", "Images/UI/AttackButton", Color::rgb8(220, 70, 60, 220), Place("AttackBtReal"),
               Size("AttackBtReal"));
    for (const ActionIcon& icon : kActionIcons) {
        rt::GameObject* look = Look(*attack, icon.child, icon.art, 150.0f);
        look->setActive(std::string_view(icon.child) == "Icon");
    }
    AttachKeyBox(*attack, {70.0f, 92.0f});

    rt::GameObject* buttons = rt::ui::ensureChild(*root, "Buttons");
    rt::ui::place(buttons, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The three weapon skills: the first below the attack button, the other two in a row left of
    // it, each with its cooldown text and fill.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "WeaponSkillBt" + std::to_string(i);
        rt::GameObject* skill = Button(*buttons, name, "Images/UI/SkillButton", Color::rgb8(90, 170, 120, 220),
                                       Place(name), Size(name));
        SkillIconArea(*skill);
        UnusableCover(*skill);
        Gauge(*skill)->setFillAmount(0.0f);
        // The countdown stands in the button's lower rim, under the icon's letters and clear of
        // the key box at the top.
        OutlinedLabel(*skill, "Text", 30.0f, {0.0f, -44.0f}, {120.0f, 36.0f});
        AttachKeyBox(*skill, {-34.0f, 60.0f});
        if (!skill->getComponent<rt::Animator>())
            skill->addComponent<rt::Animator>()->setController(SkillButtonController());
        skill->getOrAddComponent<SkillButtonFailLook>();
    }
    // The two quick items in the bottom row left of the first skill, the quick shop left of them.
    for (int i = 0; i < 2; ++i) {
        const std::string name = "UseItemBt" + std::to_string(i);
        rt::GameObject* item = Button(*buttons, name, "Images/UI/ItemSlotButton", Color::rgb8(200, 170, 90, 220),
                                      Place(name), Size(name));
        AttachKeyBox(*item, {-30.0f, 56.0f});
        // The potion seal's lock (PlayerInfo::SetPotionBtSeal), hidden until potions are sealed.
        rt::GameObject* lock = rt::ui::ensureChild(*item, "Lock");
        rt::ui::place(lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {72.0f, 72.0f});
        rt::Image* lockImg = lock->getOrAddComponent<rt::Image>();
        lockImg->setSprite(rt::Art::sprite("Images/UI/Lock"));
        lockImg->setRaycastTarget(false);
        lock->setActive(false);
    }
    rt::GameObject* shop = Button(*buttons, "QuickShopBt", "Images/UI/QuickShopButton", Color::rgb8(230, 180, 60, 220),
                                  Place("QuickShopBt"), Size("QuickShopBt"));
    AttachKeyBox(*shop, {-30.0f, 52.0f});
    shop->setActive(false);  // shown while the merchant fairy is set (PetManager)

    // The dash above the attack button.
    rt::GameObject* dash = Button(*buttons, "DashBt", "Images/UI/DashButton", Color::rgb8(70, 140, 230, 220),
                                  Place("DashBt"), Size("DashBt"));
    Gauge(*dash);
    OutlinedLabel(*dash, "Text", 44.0f, {0.0f, 0.0f}, {170.0f, 70.0f});
    OutlinedLabel(*dash, "AccumTx", 32.0f, {52.0f, 56.0f}, {70.0f, 50.0f});
    AttachKeyBox(*dash, {-40.0f, 70.0f});
    if (!dash->getComponent<rt::Animator>()) dash->addComponent<rt::Animator>()->setController(DashButtonController());

    // The proximity buttons in a block of two by two above the second skill, left of the attack
    // and dash buttons, hidden until something is in reach. The block's lower right corner stands
    // at its place.
    rt::GameObject* options = rt::ui::ensureChild(*root, "RightPlusOptionBts");
    rt::ui::place(options, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, Place("RightPlusOptionBts"),
                  {kOptionBlockSide, kOptionBlockSide});
    rt::GameObject* talk = Button(*options, "ConversationBt", "Images/UI/ConversationButton",
                                  Color::rgb8(90, 190, 200, 220), kOptionSlots[0], kOptionButtonSize);
    Look(*talk, "Icon", "Images/UI/ConversationIcon", 96.0f);
    AttachKeyBox(*talk, {-36.0f, 62.0f});
    rt::GameObject* pick = Button(*options, "GetItemBt", "Images/UI/GetItemButton", Color::rgb8(120, 200, 90, 220),
                                  kOptionSlots[1], kOptionButtonSize);
    Look(*pick, "Icon", "Images/UI/GetItemIcon", 96.0f);
    AttachKeyBox(*pick, {-36.0f, 62.0f});
    rt::GameObject* portal = Button(*options, "PortalBt", "Images/UI/PortalButton", Color::rgb8(150, 90, 230, 220),
                                    kOptionSlots[2], kOptionButtonSize);
    for (const char* look : {"Up", "Down"}) Look(*portal, look, std::string("Images/UI/Arrow") + look, 100.0f);
    AttachKeyBox(*portal, {-40.0f, 66.0f});
    rt::GameObject* quick = Button(*options, "QuickPortalBt", "Images/UI/QuickPortalButton",
                                   Color::rgb8(230, 120, 200, 220), kOptionSlots[3], kOptionButtonSize);
    Look(*quick, "GoHome", "Images/UI/QuickGoHomeIcon", 96.0f);
    Look(*quick, "GoDungeon", "Images/UI/QuickGoDungeonIcon", 96.0f);
    AttachKeyBox(*quick, {-36.0f, 62.0f});
    for (rt::GameObject* bt : {talk, pick, portal, quick}) {
        for (rt::GameObject* child : bt->children())
            if (child->name() != "KeyBox" && child->name() != "Icon") child->setActive(false);
        bt->setActive(false);
    }
}

// The toast area at the upper right (its place is set by the controller settings: left of the
// room map, or below it): five slots in a column, the newest last, then the inventory count. The
// column keeps clear of the room map's title and of the map's left edge beside it.
void BuildToasts(rt::GameObject& panel) {
    rt::GameObject* area = rt::ui::ensureChild(panel, "GetItemPanel");
    rt::ui::place(area, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-262.5f, -120.0f}, {444.0f, 410.0f});
    auto* column = area->getOrAddComponent<rt::VerticalLayoutGroup>();
    column->setPadding({.left = 0.0f, .right = 24.0f, .top = 40.0f, .bottom = 0.0f});
    column->setSpacing(4.0f);
    column->setChildAlignment(rt::Alignment::UpperRight);
    column->setChildControlWidth(false);
    column->setChildControlHeight(false);
    column->setChildForceExpandWidth(false);
    column->setChildForceExpandHeight(false);
    for (int i = 0; i < CharControlUI::getItemMax; ++i) {
        rt::GameObject* slot = rt::ui::ensureChild(*area, "GetItemInfo" + std::to_string(i));
        rt::ui::place(slot, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {}, {420.0f, 52.0f});
        rt::Image* plate = slot->getOrAddComponent<rt::Image>();
        plate->setColor(Color::rgb8(16, 16, 24, 190));
        plate->setRaycastTarget(false);
        rt::GameObject* icon = rt::ui::ensureChild(*slot, "Image");
        rt::ui::place(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {6.0f, 0.0f}, {44.0f, 44.0f});
        icon->getOrAddComponent<rt::Image>()->setRaycastTarget(false);
        rt::GameObject* name = rt::ui::ensureChild(*slot, "Text");
        rt::ui::place(name, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {32.0f, 0.0f}, {-76.0f, 0.0f});
        rt::Text* t = name->getOrAddComponent<rt::Text>();
        t->setFontSize(28.0f);
        t->setAlignment(rt::Alignment::MiddleLeft);
        t->setWrap(false);
        t->setAutoSize(true);  // a long name shrinks to its plate instead of running onto the map
        t->setAutoSizeRange(16.0f, 28.0f);
        t->setRaycastTarget(false);
        slot->setActive(false);
    }
    rt::GameObject* count = rt::ui::ensureChild(*area, "NowInvenSlotNum");
    rt::ui::place(count, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {}, {200.0f, 44.0f});
    rt::Text* t = OutlinedLabel(*count, "Text", 30.0f, {}, {200.0f, 44.0f});
    t->setAlignment(rt::Alignment::MiddleRight);
    count->setActive(false);
}

// Wires the buttons of one group to the controls on "GameManager" (looked up when pressed, so
// the controls may be attached after the widgets are built).
void WireGroup(rt::GameObject& root) {
    auto controls = [&scene = root.scene()]() -> CharControlUI* {
        return rt::findComponent<CharControlUI>(scene, "GameManager");
    };
    const auto on = [&root, controls](std::string_view path, rt::EventTriggerType type, void (*call)(CharControlUI&)) {
        rt::GameObject* bt = root.find(path);
        if (!bt) return;
        bt->getComponent<rt::EventTrigger>()->addListener(type, [controls, call](rt::PointerData&) {
            if (CharControlUI* c = controls()) call(*c);
        });
    };
    using T = rt::EventTriggerType;
    on("AttackBtReal", T::PointerDown, [](CharControlUI& c) { c.ClickAttackBt(); });
    on("AttackBtReal", T::PointerUp, [](CharControlUI& c) { c.AttackFuncEnd(); });
    on("Buttons/WeaponSkillBt0", T::PointerDown, [](CharControlUI& c) { c.ClickSkillBt(0); });
    on("Buttons/WeaponSkillBt1", T::PointerDown, [](CharControlUI& c) { c.ClickSkillBt(1); });
    on("Buttons/WeaponSkillBt2", T::PointerDown, [](CharControlUI& c) { c.ClickSkillBt(2); });
    for (const char* skill : {"Buttons/WeaponSkillBt0", "Buttons/WeaponSkillBt1", "Buttons/WeaponSkillBt2"})
        on(skill, T::PointerUp, [](CharControlUI& c) { c.SkillFuncEnd(); });
    on("Buttons/DashBt", T::PointerDown, [](CharControlUI& c) { c.ClickDashBt(); });
    // The quick items and the quick shop belong to their screens on the same host.
    on("Buttons/UseItemBt0", T::PointerDown, [](CharControlUI& c) {
        if (InventoryUI* inventory = c.inventoryUI.get()) inventory->UseQuickItem(0);
    });
    on("Buttons/UseItemBt1", T::PointerDown, [](CharControlUI& c) {
        if (InventoryUI* inventory = c.inventoryUI.get()) inventory->UseQuickItem(1);
    });
    on("Buttons/QuickShopBt", T::PointerDown, [](CharControlUI& c) {
        if (ShopUI* shop = c.shopUI.get()) shop->ClickQuickShopButton();
    });
    on("RightPlusOptionBts/ConversationBt", T::PointerDown, [](CharControlUI& c) { c.ClickConversationBt(); });
    on("RightPlusOptionBts/GetItemBt", T::PointerDown, [](CharControlUI& c) { c.ClickGetItemBt(); });
    on("RightPlusOptionBts/PortalBt", T::PointerDown, [](CharControlUI& c) { c.ClickPortalBt(); });
    on("RightPlusOptionBts/QuickPortalBt", T::PointerDown, [](CharControlUI& c) { c.ClickQuickPortalBt(); });
}

}  // namespace

const std::array<HudButtonPlace, 9>& HudButtonPlaces() {
    // The first preset layout's places; the sizes are those of the small buttons (the default),
    // chosen so that no two buttons of the layout overlap.
    static constexpr std::array<HudButtonPlace, 9> kPlaces{{
        {"UseItemBt0", {-428.0f, 157.0f}, 116.0f},
        {"UseItemBt1", {-293.0f, 157.0f}, 116.0f},
        {"AttackBtReal", {-130.0f, 332.0f}, 200.0f},
        {"RightPlusOptionBts", {-210.0f, 394.0f}, 0.0f},
        {"WeaponSkillBt0", {-130.0f, 153.0f}, 130.0f},
        {"WeaponSkillBt1", {-308.0f, 318.0f}, 130.0f},
        {"WeaponSkillBt2", {-483.0f, 318.0f}, 130.0f},
        {"QuickShopBt", {-562.0f, 157.0f}, 110.0f},
        {"DashBt", {-130.0f, 503.0f}, 136.0f},
    }};
    return kPlaces;
}

void BuildCharControlHud(rt::GameObject& canvas) {
    rt::GameObject* panel = rt::ui::ensureChild(canvas, "NormalPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* rightBottom = rt::ui::ensureChild(*panel, "RightBottom");
    rt::ui::place(rightBottom, {0.0f, 0.0f}, {1.0f, 1.0f});
    for (const char* group : {"Pc", "Mob"}) {
        BuildGroup(*rightBottom, group);
        WireGroup(*rightBottom->find(group));
    }
    BuildToasts(*panel);
}

}  // namespace game
