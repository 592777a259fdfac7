// The Zirl shop screen's text helpers, shared by its tab files: each takes a missing object or
// text as "nothing to do".
#pragma once

#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace game::cash_shop_texts {

// What a locked costume or pet shows instead of its name.
inline constexpr const char* kHidden = "???";

inline rt::Text* TextOf(rt::GameObject* go) { return go ? go->getComponent<rt::Text>() : nullptr; }

// The text on the named child of `parent`.
inline rt::Text* ChildText(rt::GameObject* parent, std::string_view name) {
    return parent ? TextOf(parent->find(name)) : nullptr;
}

inline void SetText(rt::Text* t, const std::string& s) {
    if (t) t->setText(s);
}

inline void Paint(rt::Text* t, const std::string& s, rt::Color c) {
    if (!t) return;
    t->setText(s);
    t->setColor(c);
}

}  // namespace game::cash_shop_texts
