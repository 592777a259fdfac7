#include "screens/item_screen_widgets.h"

#include "platform/render/art/art.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/item_grid.h"

namespace game::ItemScreenWidgets {

rt::Image* Icon(rt::GameObject& parent, const char* name, rt::Vec2 at, rt::Vec2 size) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, at, size);
    rt::Image* img = go->getOrAddComponent<rt::Image>();
    img->setRaycastTarget(false);
    img->setPreserveAspect(true);
    return img;
}

rt::Text* LeftLabel(rt::GameObject& parent, const char* name, float size, float left) {
    rt::Text* text = rt::ui::label(parent, name, size, rt::Alignment::MiddleLeft);
    text->setRichText(true);
    if (rt::RectTransform* r = rt::rectOf(text->gameObject())) {
        r->setOffsetMin({left, 0.0f});
        r->setOffsetMax({-8.0f, 0.0f});
    }
    return text;
}

rt::Image* TabIcon(rt::GameObject& tab, const char* path) {
    rt::GameObject* icon = rt::ui::ensureChild(tab, "IconNormal");
    rt::ui::place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60.0f, 60.0f});
    rt::Image* img = icon->getOrAddComponent<rt::Image>();
    img->setSprite(rt::Art::sprite(path));
    img->setPreserveAspect(true);
    img->setRaycastTarget(false);
    return img;
}

rt::GameObject* GridBetweenBars(rt::GameObject& side, float cellSide, float leftPadding, float tabRowHeight,
                                float bottomBarHeight) {
    rt::GameObject* scroll = BuildItemGridScroll(side, cellSide, leftPadding);
    rt::RectTransform* r = rt::rectOf(*scroll);
    r->setOffsetMin({0.0f, bottomBarHeight + 6.0f});
    r->setOffsetMax({0.0f, -(tabRowHeight + 6.0f)});
    return scroll;
}

}  // namespace game::ItemScreenWidgets
