/*
 * Resolves a table and key to a string, through one static lookup hook shared by every label, and
 * pushes it into the Text on the same object.
 */
#include "platform/ui/localized_text.h"

#include "platform/core/game_object.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"

namespace rt {

std::string LocalizedText::lookup(std::string_view table, std::string_view key) {
    if (s_lookup) return s_lookup(table, key);
    return Localization::get(table, key);
}

void LocalizedText::setEntry(std::string table, std::string key) {
    table_ = std::move(table);
    key_ = std::move(key);
    refresh();
}

void LocalizedText::refresh() {
    if (!isActiveAndEnabled() || table_.empty() || key_.empty()) return;
    if (Text* t = gameObject().getComponent<Text>()) t->setText(lookup(table_, key_));
}

// Fields are copied directly, not through setEntry(), so cloning by itself writes no text.
std::unique_ptr<Component> LocalizedText::cloneComponent() const {
    auto c = std::make_unique<LocalizedText>();
    c->table_ = table_;
    c->key_ = key_;
    return c;
}

}  // namespace rt
