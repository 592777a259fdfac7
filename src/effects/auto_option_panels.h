// Building blocks of the overlay option panels of the automatic options (selling, potions):
// each panel is a full-screen modal backdrop under "Canvas2"/"OptionPanel" holding a centred
// "Popup", laid out on the overlay's 1920 x 1080 reference for a phone held sideways (rows of
// 110 units, labels of at least 36 units, switches of 180 x 90 units).
#pragma once

#include <functional>
#include <string_view>

namespace rt {
class GameObject;
class Text;
}  // namespace rt

namespace game::auto_option_panels {

// The string table of both panels' texts.
inline constexpr const char* kTextTable = "Settings";

// "OptionPanel" under `canvas2` (made, stretched and closed when missing).
rt::GameObject& EnsureOptionPanel(rt::GameObject& canvas2);
// The panel `name` under "OptionPanel" with its backdrop and its "Popup" of `width` x `height`;
// both reused when they exist. Returns the popup.
rt::GameObject& EnsurePanelPopup(rt::GameObject& canvas2, std::string_view name, float width, float height);
// A label named `name` on `parent` at (x, y) from the popup's centre, showing the text of
// (`table`, `key`) in the current language (and again after a language change).
rt::Text* Label(rt::GameObject& parent, std::string_view name, float x, float y, float width, float height,
                std::string_view table, std::string_view key, float fontSize);
// A tappable image named `name` at (x, y) of `width` x `height` that runs `onClick`.
rt::GameObject* ImageButton(rt::GameObject& parent, std::string_view name, float x, float y, float width, float height,
                            std::function<void()> onClick);
// Hides "OptionPanel" (the parent of `panel`) when none of its direct children is active.
void HideOptionPanelIfIdle(rt::GameObject* panel);

}  // namespace game::auto_option_panels
