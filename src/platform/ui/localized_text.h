// A label bound to a string table entry: it shows Localization::get(table, key) in the Text on
// its object, and refreshes when it is enabled (also on a copy) and when the language changes.
// Disabling it stops the refreshes; the text then stays as it is (or as code sets it).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace rt {

class Text;

class LocalizedText : public Component {
public:
    using Lookup = std::function<std::string(std::string_view table, std::string_view key)>;

    const std::string& table() const { return table_; }
    const std::string& key() const { return key_; }
    // Binds to an entry and shows it now (when enabled).
    void setEntry(std::string table, std::string key);
    // Shows the current text of the entry (when enabled and bound).
    void refresh();

    // The text looked up (Localization::get unless a lookup is set, e.g. by tests).
    static void setLookup(Lookup lookup) { s_lookup = std::move(lookup); }
    static std::string lookup(std::string_view table, std::string_view key);

    void onEnable() override { refresh(); }
    void onLanguageChanged() override { refresh(); }
    std::unique_ptr<Component> cloneComponent() const override;

private:
    std::string table_;
    std::string key_;
    static inline Lookup s_lookup;
};

}  // namespace rt
