/*
 * Each public builder calls MakeRow for the parts every kind shares, adds a widget with WidgetArea
 * or ButtonStrip, and stores references to the pieces in the row component, which later draws its
 * state on them. The rows come out unbound: their Bind must run before a press stores anything.
 * LinkVertical comes last, once the rows of a tab exist. The widgets have their own navigation
 * turned off, so directional focus moves between rows and not between the parts of one.
 */
#include "settings/settings_row_builder.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_builder.h"
#include "settings/settings_localization.h"
#include "settings/settings_rows.h"

namespace game {

namespace {

constexpr rt::Color kWidgetColor{0.176471f, 0.105882f, 0.360784f, 1.0f};
constexpr rt::Color kTrackColor{0.12f, 0.08f, 0.22f, 1.0f};
constexpr rt::Color kHintColor{0.72f, 0.68f, 0.82f, 1.0f};
constexpr float kWidgetX = 740.0f;  // the widget's centre from the row's left edge
// With its centre at 740 the full width covers 520 to 960 of the 1000-unit row, clear of the label
// box, which ends at 502.
constexpr float kWidgetWidth = 440.0f;
constexpr float kWidgetHeight = 76.0f;

// A sliced highlight frame over its parent, `margin` units beyond its edges, hidden.
rt::GameObject* Frame(rt::GameObject& parent, const char* name, float margin) {
    rt::GameObject* frame = rt::ui::createObject(parent, name);
    rt::RectTransform* r = rt::rectOf(*frame);
    // Stretched anchors make the frame follow its parent's size, so the offsets are pure margin: 4
    // gives a frame 8 units wider and higher than the parent.
    r->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    r->setPivot({0.5f, 0.5f});
    r->setOffsetMin({-margin, -margin});
    r->setOffsetMax({margin, margin});
    rt::Image* image = frame->addComponent<rt::Image>();
    image->setSprite(rt::Art::sprite("Images/UI/Cursor"));
    image->setType(rt::Image::Type::Sliced);
    image->setRaycastTarget(false);
    frame->setActive(false);
    return frame;
}

rt::Text* Label(rt::GameObject& parent, const char* name, float size, rt::Alignment align) {
    rt::GameObject* go = rt::ui::createObject(parent, name);
    rt::Text* text = go->addComponent<rt::Text>();
    text->setFontSize(size);
    // Text fitted to its box later never grows past the size it was made with.
    text->setAutoSizeRange(std::min(text->fontSizeMin(), size), size);
    text->setAlignment(align);
    text->setColor(rt::Color::white());
    text->setRaycastTarget(false);
    text->setWrap(false);
    text->setOverflow(rt::TextOverflow::Ellipsis);
    return text;
}

// The row object with its background, label, hint, ring and cursor.
template <class Row>
Row* MakeRow(rt::GameObject& body, std::string_view id) {
    // Counted before the row is created, or the row would count itself. With two rows present the
    // index is 2 and the row starts 2 * (120 + 12) = 264 units below the top of the body. Any
    // other child of the body takes a slot too.
    const float index = static_cast<float>(body.childCount());
    rt::GameObject* go = rt::ui::createObject(body, std::string(id));
    rt::ui::place(go, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                  {0.0f, -index * (SettingsRowBuilder::kRowHeight + SettingsRowBuilder::kRowGap)},
                  {SettingsRowBuilder::kRowWidth, SettingsRowBuilder::kRowHeight});
    // ApplyTint colours the Image on the row's own object, so it has to be there before
    // SetFocusVisual below sets the first colour.
    go->addComponent<rt::Image>();
    Row* row = go->addComponent<Row>();

    // A long label (some languages) shrinks to its box rather than losing its end.
    rt::Text* label = Label(*go, "Label", 40.0f, rt::Alignment::MiddleLeft);
    label->setAutoSize(true);
    label->setAutoSizeRange(26.0f, 40.0f);
    // Measured from the row's middle, the label box runs from 42 to -14 and the hint box from -12
    // to -48, both inside the row's 60 units each way.
    rt::ui::place(&label->gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {32.0f, 14.0f}, {470.0f, 56.0f});
    const std::string key = std::string(SettingsRowBuilder::kLabelKeyPrefix) + std::string(id);
    label->setText(SettingsLocalization::Get(key, id));
    rt::Text* hint = Label(*go, "Hint", 26.0f, rt::Alignment::MiddleLeft);
    hint->setAutoSize(true);
    hint->setAutoSizeRange(18.0f, 26.0f);
    rt::ui::place(&hint->gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {32.0f, -30.0f}, {470.0f, 36.0f});
    hint->setColor(kHintColor);
    hint->gameObject().setActive(false);
    row->labelText = rt::Ref<rt::Text>(label);
    row->hintText = rt::Ref<rt::Text>(hint);
    row->focusRing = rt::Ref<rt::GameObject>(Frame(*go, "FocusRing", SettingsRowBuilder::kRingMargin));
    // The frames start hidden; this call gives the background its unfocused colour. The widget's
    // cursor does not exist yet, which ApplyTint accepts as an empty reference.
    row->SetFocusVisual(false);
    return row;
}

// The widget's area on the right of the row.
rt::GameObject* WidgetArea(rt::GameObject& row, const char* name, float width = kWidgetWidth) {
    rt::GameObject* go = rt::ui::createObject(row, name);
    // The pivot is the centre, so a narrower widget stays centred on kWidgetX: the toggle's 180
    // units cover 650 to 830.
    rt::ui::place(go, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {kWidgetX, 0.0f}, {width, kWidgetHeight});
    return go;
}

// Buttons side by side across the widget area, each with its text and "NavCursor" frame.
std::vector<rt::Ref<rt::Button>> ButtonStrip(rt::GameObject& area, int count, const char* prefix) {
    std::vector<rt::Ref<rt::Button>> out;
    if (count <= 0) return out;
    const float gap = 10.0f;
    // The gaps are taken off first and the rest shared out: four buttons get (440 - 30) / 4 =
    // 102.5 units each and start at 0, 112.5, 225 and 337.5, so the last ends at 440. The sum uses
    // kWidgetWidth, so the area has to be made with the default width.
    const float width = (kWidgetWidth - gap * static_cast<float>(count - 1)) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        rt::GameObject* b = rt::ui::createObject(area, std::string(prefix) + std::to_string(i));
        rt::ui::place(b, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {static_cast<float>(i) * (width + gap), 0.0f},
                      {width, kWidgetHeight});
        b->addComponent<rt::Image>()->setColor(kWidgetColor);
        rt::Button* button = b->addComponent<rt::Button>();
        // The row is the selection: its segments are pressed by touch or through the row.
        rt::Navigation nav = button->navigation();
        nav.mode = rt::Navigation::Mode::None;
        button->setNavigation(nav);
        rt::Text* text = Label(*b, "Text", 30.0f, rt::Alignment::MiddleCenter);
        rt::ui::place(&text->gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f});
        // FindCursorsOf looks this frame up by name, so the name must stay FocusCursorName.
        Frame(*b, SettingsRowBase::FocusCursorName, 4.0f);
        out.emplace_back(button);
    }
    return out;
}

}  // namespace

SettingsToggleRow* SettingsRowBuilder::Toggle(rt::GameObject& body, std::string_view id) {
    auto* row = MakeRow<SettingsToggleRow>(body, id);
    rt::GameObject* area = WidgetArea(row->gameObject(), "Toggle", 180.0f);
    rt::Image* bg = area->addComponent<rt::Image>();
    bg->setColor(row->offBgColor);
    rt::Toggle* toggle = area->addComponent<rt::Toggle>();
    toggle->setTargetGraphic(bg);
    toggle->setTransition(rt::Selectable::Transition::None);
    rt::Navigation nav = toggle->navigation();
    nav.mode = rt::Navigation::Mode::None;
    toggle->setNavigation(nav);
    rt::GameObject* knob = rt::ui::createObject(*area, "Knob");
    rt::ui::place(knob, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {4.0f, 0.0f}, {64.0f, 64.0f});
    knob->addComponent<rt::Image>()->setColor(rt::Color::white());
    knob->getComponent<rt::Image>()->setRaycastTarget(false);
    rt::Text* on = Label(*area, "On", 28.0f, rt::Alignment::MiddleCenter);
    // In the 180-unit area this box covers 6 to 90 and the Off box 90 to 174, so the two words
    // meet in the middle without overlapping.
    rt::ui::place(&on->gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {48.0f, 0.0f}, {84.0f, 50.0f});
    rt::Text* off = Label(*area, "Off", 28.0f, rt::Alignment::MiddleCenter);
    rt::ui::place(&off->gameObject(), {1.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {-48.0f, 0.0f}, {84.0f, 50.0f});
    row->toggle = rt::Ref<rt::Toggle>(toggle);
    row->knob = rt::Ref<rt::RectTransform>(rt::rectOf(*knob));
    row->onLabel = rt::Ref<rt::Text>(on);
    row->offLabel = rt::Ref<rt::Text>(off);
    row->navCursor = rt::Ref<rt::GameObject>(Frame(*area, "NavCursor", 6.0f));
    return row;
}

SettingsSegmentedRow* SettingsRowBuilder::Segmented(rt::GameObject& body, std::string_view id, int segments) {
    auto* row = MakeRow<SettingsSegmentedRow>(body, id);
    rt::GameObject* area = WidgetArea(row->gameObject(), "Segments");
    // The number of buttons fixes the row's value range: CurrentValue clamps to 0 up to segments -
    // 1.
    row->segmentButtons = ButtonStrip(*area, segments, "Segment");
    row->navCursor = rt::Ref<rt::GameObject>(Frame(*area, "NavCursor", 6.0f));
    return row;
}

SettingsChipRow* SettingsRowBuilder::Chips(rt::GameObject& body, std::string_view id, int chips) {
    auto* row = MakeRow<SettingsChipRow>(body, id);
    rt::GameObject* area = WidgetArea(row->gameObject(), "Chips");
    row->chips = ButtonStrip(*area, chips, "Chip");
    row->navCursor = rt::Ref<rt::GameObject>(Frame(*area, "NavCursor", 6.0f));
    return row;
}

SettingsSliderRow* SettingsRowBuilder::Slider(rt::GameObject& body, std::string_view id) {
    auto* row = MakeRow<SettingsSliderRow>(body, id);
    rt::GameObject* area = WidgetArea(row->gameObject(), "Slider", 300.0f);
    // Overrides the placement from WidgetArea: the track covers 540 to 840, leaving room for the
    // value box, which covers 846 to 976.
    rt::ui::place(area, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {690.0f, 0.0f}, {300.0f, 34.0f});
    area->addComponent<rt::Image>()->setColor(kTrackColor);
    // ApplyLegacySliderStyle finds this child by name when it swaps in another fill, so a rename
    // must be made there too.
    rt::GameObject* fillArea = rt::ui::createObject(*area, "FillArea");
    rt::ui::place(fillArea, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* fill = rt::ui::createObject(*fillArea, "Fill");
    rt::ui::place(fill, {0.0f, 0.0f}, {1.0f, 1.0f});
    fill->addComponent<rt::Image>()->setColor(SettingsToggleRow::AccentOnColor);
    rt::Slider* slider = area->addComponent<rt::Slider>();
    slider->setFillRect(rt::rectOf(*fill));
    slider->setTransition(rt::Selectable::Transition::None);
    rt::Navigation nav = slider->navigation();
    nav.mode = rt::Navigation::Mode::None;
    slider->setNavigation(nav);
    rt::Text* value = Label(row->gameObject(), "Value", 32.0f, rt::Alignment::MiddleRight);
    rt::ui::place(&value->gameObject(), {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 0.0f}, {130.0f, 56.0f});
    row->slider = rt::Ref<rt::Slider>(slider);
    row->valueText = rt::Ref<rt::Text>(value);
    row->navCursor = rt::Ref<rt::GameObject>(Frame(*area, "NavCursor", 10.0f));
    return row;
}

SettingsButtonRow* SettingsRowBuilder::Button(rt::GameObject& body, std::string_view id) {
    auto* row = MakeRow<SettingsButtonRow>(body, id);
    rt::GameObject* area = WidgetArea(row->gameObject(), "Button", 300.0f);
    area->addComponent<rt::Image>()->setColor(kWidgetColor);
    rt::Button* button = area->addComponent<rt::Button>();
    rt::Navigation nav = button->navigation();
    nav.mode = rt::Navigation::Mode::None;
    button->setNavigation(nav);
    rt::Text* text = Label(*area, "Text", 30.0f, rt::Alignment::MiddleCenter);
    rt::ui::place(&text->gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f});
    row->actionButton = rt::Ref<rt::Button>(button);
    row->buttonText = rt::Ref<rt::Text>(text);
    return row;
}

void SettingsRowBuilder::LinkVertical(const std::vector<SettingsRowBase*>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A null entry is passed over, and the rows beside it get an empty link on that side.
        if (!rows[i]) continue;
        rt::Navigation nav = rows[i]->navigation();
        nav.mode = rt::Navigation::Mode::Explicit;
        // The ends keep what they had: the first row's up and the last row's down are left for the
        // caller to set. Of three rows, the middle one gets the first as up and the third as down.
        nav.up = i > 0 ? rt::Ref<rt::Selectable>(rows[i - 1]) : nav.up;
        nav.down = i + 1 < rows.size() ? rt::Ref<rt::Selectable>(rows[i + 1]) : nav.down;
        rows[i]->setNavigation(nav);
    }
}

}  // namespace game
