// What the goddess's pages share, built in code: showing a part, setting a text and the plates
// the pages are made of.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game::goddess_parts {

// Shows or hides the part if it is still there.
inline void Show(const rt::Ref<rt::GameObject>& obj, bool on) {
    if (rt::GameObject* o = obj.get()) o->setActive(on);
}

// Sets the text if it is still there.
inline void SetText(const rt::Ref<rt::Text>& tx, const std::string& text) {
    if (rt::Text* t = tx.get()) t->setText(text);
}

// The child `name` of `parent` (made when missing), centred at `pos` with `size` and a plate of
// `colour` that takes hits when `hits`.
inline rt::GameObject* Box(rt::GameObject& parent, std::string_view name, rt::Vec2 pos, rt::Vec2 size, rt::Color colour,
                           bool hits) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    rt::ui::plate(*go, colour, hits);
    return go;
}

}  // namespace game::goddess_parts
