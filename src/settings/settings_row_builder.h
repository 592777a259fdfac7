// Builds the settings rows in code: one object per row (named by its id) under a tab body, with
// its background, label, hint, focus ring and engaged cursor, and the widget of its kind on the
// right. The row's label key is "Settings_Row_" + id; the binding (getter, setter, texts) is the
// caller's.
//
// Layout of a row (kRowWidth x kRowHeight, anchored at the top of its parent, placed by index):
// the label in the left half, the hint under it (hidden while empty), the widget in the right
// half. The ring is a sliced highlight frame 4 units beyond the row, the cursor a frame around
// the widget; segments and chips carry their own "NavCursor" frames.
#pragma once

#include <string_view>
#include <vector>

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class SettingsRowBase;
class SettingsToggleRow;
class SettingsSegmentedRow;
class SettingsChipRow;
class SettingsSliderRow;
class SettingsButtonRow;

class SettingsRowBuilder {
public:
    static constexpr float kRowWidth = 1000.0f;
    static constexpr float kRowHeight = 120.0f;
    static constexpr float kRowGap = 12.0f;
    static constexpr float kRingMargin = 4.0f;
    static constexpr const char* kLabelKeyPrefix = "Settings_Row_";

    // Each builds the row as the next child of `body` (placed below the rows already there).
    static SettingsToggleRow* Toggle(rt::GameObject& body, std::string_view id);
    static SettingsSegmentedRow* Segmented(rt::GameObject& body, std::string_view id, int segments);
    static SettingsChipRow* Chips(rt::GameObject& body, std::string_view id, int chips);
    static SettingsSliderRow* Slider(rt::GameObject& body, std::string_view id);
    static SettingsButtonRow* Button(rt::GameObject& body, std::string_view id);

    // Sets each row's up and down neighbours to the rows before and after it.
    static void LinkVertical(const std::vector<SettingsRowBase*>& rows);
};

}  // namespace game
