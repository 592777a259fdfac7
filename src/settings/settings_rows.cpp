/*
 * Bound rows read through a getter and write through a setter, so a row redraws by reading the
 * setting again. Input is either a touch on the widget or a submit or move on the selected row,
 * and both end in the same method, such as SelectIndex, ToggleBit or RunAction. Segment, chip and
 * slider rows must be engaged before left and right act on them; toggle and button rows act on the
 * submit itself. The base class handles focus, engagement, scrolling and row colours. Widget
 * callbacks hold an rt::Ref to the row, so one that outlives it does nothing.
 */
#include "settings/settings_rows.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "navigation/navigation_cursor_policy.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "settings/audio/sound_effect_manager.h"
#include "settings/settings_localization.h"

namespace game {

namespace {

void ShowObject(rt::GameObject* go, bool show) {
    // Skips a setActive that would change nothing, and accepts null so that optional parts need no
    // check by callers.
    if (go && go->activeSelf() != show) go->setActive(show);
}

rt::Image* ImageOf(const rt::Component* widget) {
    return widget ? widget->gameObject().getComponent<rt::Image>() : nullptr;
}

// The first descendant (the widget's own object excluded) named `name`.
rt::GameObject* FindDescendant(rt::GameObject& root, std::string_view name) {
    // Depth first: a child's whole subtree is searched before its next sibling, so with equal
    // names the first in tree order wins.
    for (rt::GameObject* child : root.children()) {
        if (child->name() == name) return child;
        if (rt::GameObject* deeper = FindDescendant(*child, name)) return deeper;
    }
    return nullptr;
}

void FindCursorsOf(const std::vector<rt::Ref<rt::Button>>& buttons, std::vector<rt::Ref<rt::GameObject>>& cursors) {
    // Grows only, so cursors assigned beforehand stay; a slot is searched while it is empty, which
    // lets Refresh pick up a cursor added later.
    if (cursors.size() < buttons.size()) cursors.resize(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (cursors[i] || !buttons[i]) continue;
        cursors[i] = rt::Ref<rt::GameObject>(FindDescendant(buttons[i]->gameObject(), SettingsRowBase::FocusCursorName));
    }
}

}  // namespace

// ================================================================================ base

SoundEffectManager* SettingsRowBase::Sfx() {
    // The reference is shared by the rows and empty once the manager is gone, so after a scene
    // change the next sound looks it up again.
    if (!s_sfx)
        if (rt::Scene* scene = rt::Scene::current())
            s_sfx = rt::Ref<SoundEffectManager>(rt::findComponent<SoundEffectManager>(*scene, "FxManager"));
    return s_sfx.get();
}

void SettingsRowBase::PlayButtonSound() {
    if (SoundEffectManager* sfx = Sfx()) sfx->UseButtonSound();
}

std::string SettingsRowBase::Label() const { return labelText ? labelText->text() : std::string(); }

void SettingsRowBase::SetLabel(std::string_view text) {
    if (rt::Text* label = labelText.get()) label->setText(text);
}

std::string SettingsRowBase::Hint() const { return hintText ? hintText->text() : std::string(); }

void SettingsRowBase::SetHint(std::string_view text) {
    rt::Text* hint = hintText.get();
    if (!hint) return;
    hint->setText(text);
    ShowObject(&hint->gameObject(), !text.empty());
}

void SettingsRowBase::SetEngaged(bool value) {
    if (engaged_ == value) return;
    // The flag is set before both calls: the tint reads it, and a kind's OnEngagedChanged sees a
    // row already redrawn.
    engaged_ = value;
    UpdateFocusVisual();
    OnEngagedChanged(value);
}

bool SettingsRowBase::IsSelectedRow() const {
    const rt::EventSystem* es = rt::EventSystem::current();
    return es && es->selected() == &gameObject();
}

void SettingsRowBase::ApplyTint(bool focused, bool allowed) {
    if (rt::Image* bg = gameObject().getComponent<rt::Image>()) {
        // The engaged colour needs focus as well: an engaged row that is not selected, or any row
        // while the cursor policy forbids cursors, gets the default colour.
        const rt::Color c = focused && allowed ? (engaged_ ? rowEngagedColor : rowFocusColor) : rowDefaultColor;
        bg->setColor(WithRowAlpha(c));
    }
    ShowObject(navCursor.get(), focused && engaged_ && allowed);
}

// The caller states the focus, since select and deselect already know it; UpdateFocusVisual asks
// the event system instead and leaves the ring as it is.
void SettingsRowBase::SetFocusVisual(bool focused) {
    const bool allowed = NavigationCursorPolicy::IsAllowed();
    ShowObject(focusRing.get(), focused && allowed);
    ApplyTint(focused, allowed);
}

void SettingsRowBase::UpdateFocusVisual() { ApplyTint(IsSelectedRow(), NavigationCursorPolicy::IsAllowed()); }

void SettingsRowBase::awake() {
    Selectable::awake();
    // The row draws its own focus; the selectable's colour feedback would tint the background.
    setTransition(Transition::None);
    if (!focusOutline) focusOutline = rt::Ref<rt::Outline>(getComponent<rt::Outline>());
    if (rt::Outline* outline = focusOutline.get()) outline->setEnabled(false);
}

void SettingsRowBase::onEnable() {
    Selectable::onEnable();
    SetFocusVisual(false);
}

void SettingsRowBase::onDisable() {
    Selectable::onDisable();
    ClearEngagedSilently();
    SetFocusVisual(false);
}

void SettingsRowBase::onSelect(rt::BaseEventData& e) {
    Selectable::onSelect(e);
    SetFocusVisual(true);
    OnFocusGained();
    EnsureVisibleInScrollRect();
    PlayButtonSound();
}

void SettingsRowBase::onDeselect(rt::BaseEventData& e) {
    Selectable::onDeselect(e);
    ClearEngagedSilently();
    SetFocusVisual(false);
    OnFocusLost();
}

void SettingsRowBase::OnSubmit(rt::BaseEventData& e) {
    // A row that cannot engage leaves the event unused, so another listener can still take it.
    if (!CanEngage()) return;
    SetEngaged(!IsEngaged());
    e.use();
}

void SettingsRowBase::onMove(rt::AxisEventData& e) {
    if (e.moveDir == rt::MoveDirection::Left || e.moveDir == rt::MoveDirection::Right) {
        const int d = e.moveDir == rt::MoveDirection::Right ? 1 : -1;
        // An engaged row gets the move first. If it is not engaged, or has nothing to move, the
        // direction goes out as -1 or 1 to the listeners. Either way the event is used up.
        if (!(IsEngaged() && HandleHorizontalMove(d)))
            if (!OnUnhandledHorizontalMove.empty()) OnUnhandledHorizontalMove.invoke(d);
        e.use();
        return;
    }
    if (e.moveDir == rt::MoveDirection::None) return;
    rt::Selectable* next = findSelectable(e.moveDir);
    if (!next) return;
    auto* row = next->gameObject().getComponent<SettingsRowBase>();
    // Only a sibling row is taken as the target. Otherwise the event stays unused and the
    // selection is unchanged, which leaves the way out of the list to others.
    if (!row || next->gameObject().parent() != gameObject().parent()) return;
    // Engagement ends before the selection moves, so the old row is redrawn without its cursor
    // while it still counts as selected.
    ClearEngagedSilently();
    UpdateFocusVisual();
    if (e.eventSystem) e.eventSystem->setSelected(&next->gameObject());
    else if (rt::EventSystem* es = rt::EventSystem::current()) es->setSelected(&next->gameObject());
    e.use();
}

void SettingsRowBase::EnsureVisibleInScrollRect() {
    rt::GameObject* parent = gameObject().parent();
    rt::ScrollRect* scroll = parent ? parent->getComponentInParent<rt::ScrollRect>() : nullptr;
    if (!scroll) return;
    rt::RectTransform* content = scroll->content();
    rt::RectTransform* viewport = scroll->viewport();
    if (!viewport) viewport = rt::rectOf(scroll->gameObject());
    rt::RectTransform* self = rt::rectOf(gameObject());
    if (!content || !viewport || !self) return;
    // Corners are read next; without this a list just built or resized could give positions from
    // before its layout.
    if (rt::EventSystem* es = rt::EventSystem::current()) es->ui().forceUpdateCanvases();
    const auto row = self->worldCorners();
    const auto view = viewport->worldCorners();
    const auto box = content->worldCorners();
    const float height = content->rect().height;
    // World units per content unit, since the corners are in world space and anchoredPosition is
    // not. A content 1000 high that spans 500 in the world gives 0.5, and a row 30 above the view
    // then moves the content by 60. Zero height or scale gives 0 and ends the call before the
    // divisions.
    const float s = height > 0.0f ? (box[1].y - box[0].y) / height : 0.0f;
    if (s <= 0.0f) return;
    const float rowTop = row[1].y;
    const float rowBottom = row[0].y;
    const float viewTop = view[1].y;
    const float viewBottom = view[0].y;
    rt::Vec2 pos = content->anchoredPosition();
    // Corner 1 is a top corner and corner 0 a bottom one. Lowering pos.y brings down a row that
    // sticks out above, raising it lifts one below; a row fully in view returns without touching
    // the content. The top is tested first, so a row cut at both ends is aligned at its top.
    if (rowTop > viewTop)
        pos.y -= (rowTop - viewTop) / s;
    else if (rowBottom < viewBottom)
        pos.y += (viewBottom - rowBottom) / s;
    else
        return;
    content->setAnchoredPosition(pos);
}

void SettingsRowBase::ConfigureButtonText(rt::Text* text, float maxFloor, float minSize, float marginX) {
    if (!text) return;
    // The old upper size takes part, so repeated calls from Refresh never lower the limit: text
    // made at 30 with a floor of 26 stays at 30, text made at 20 may grow to 26.
    const float maxSize = std::max({text->fontSize(), text->fontSizeMax(), maxFloor});
    text->setAutoSize(true);
    text->setAutoSizeRange(minSize, maxSize);
    text->setWrap(false);
    text->setOverflow(rt::TextOverflow::Ellipsis);
    text->setAlignment(rt::Alignment::MiddleCenter);
    text->setMargins({marginX, 0.0f, marginX, 0.0f});
}

rt::Text* SettingsRowBase::FirstText(const rt::Component* widget) {
    return widget ? widget->gameObject().getComponentInChildren<rt::Text>(true) : nullptr;
}

// Makes neighbouring buttons at least `spacing` apart and never pulls them closer, so running it
// again on an already spaced row moves nothing. It compares anchored positions, so the buttons
// need the same anchors for their edges to be comparable.
void SettingsRowBase::ApplyManualSpacing(const std::vector<rt::Ref<rt::Button>>& buttons, float spacing) {
    std::vector<rt::RectTransform*> rects;
    const rt::GameObject* commonParent = nullptr;
    for (const auto& ref : buttons) {
        rt::Button* b = ref.get();
        rt::GameObject* parent = b ? b->gameObject().parent() : nullptr;
        if (!parent) continue;
        if (auto* group = parent->getComponent<rt::HorizontalLayoutGroup>()) {
            // A layout group places its children itself, so its spacing is raised instead of
            // moving buttons that the next layout would put back.
            if (group->spacing() < spacing) group->setSpacing(spacing);
            continue;
        }
        if (!commonParent) commonParent = parent;
        // Positions under another parent are in a different space and would spoil the gaps.
        if (parent != commonParent) continue;
        if (rt::RectTransform* r = rt::rectOf(b->gameObject())) rects.push_back(r);
    }
    if (rects.size() < 2) return;
    auto left = [](const rt::RectTransform* r) { return r->anchoredPosition().x - r->size().x * r->pivot().x; };
    auto right = [](const rt::RectTransform* r) {
        return r->anchoredPosition().x + r->size().x * (1.0f - r->pivot().x);
    };
    std::sort(rects.begin(), rects.end(), [&](auto* a, auto* b) { return left(a) < left(b); });
    auto shift = [](rt::RectTransform* r, float dx) {
        rt::Vec2 p = r->anchoredPosition();
        r->setAnchoredPosition({p.x + dx, p.y});
    };
    // With pivots at the centre or right the last button stays put and the others move left;
    // otherwise the first stays and the rest move right.
    const bool centred = std::all_of(rects.begin(), rects.end(), [](auto* r) { return r->pivot().x >= 0.5f; });
    if (centred) {
        // Runs from the second last button down to the first; each shift carries everything left
        // of the gap. For 100-unit buttons with left edges 0, 104, 208 and spacing 10, the first
        // step gives -6, 98, 208 and the second -12, 98, 208.
        for (std::size_t i = rects.size() - 1; i-- > 0;) {
            const float gap = left(rects[i + 1]) - right(rects[i]);
            if (gap < spacing)
                for (std::size_t k = 0; k <= i; ++k) shift(rects[k], -(spacing - gap));
        }
    } else {
        // The mirror case: the same edges become 0, 110, 214 and then 0, 110, 220, since each
        // shift carries the later buttons along.
        for (std::size_t i = 1; i < rects.size(); ++i) {
            const float gap = left(rects[i]) - right(rects[i - 1]);
            if (gap < spacing)
                for (std::size_t k = i; k < rects.size(); ++k) shift(rects[k], spacing - gap);
        }
    }
}

// ================================================================================ toggle

bool SettingsToggleRow::UsesSpriteStyle() const {
    // All four sprites or none of the style: one missing sprite would leave half of the switch in
    // the plain look, so the row falls back to colours.
    return onBackgroundSprite.valid() && offBackgroundSprite.valid() && onKnobSprite.valid() && offKnobSprite.valid();
}

void SettingsToggleRow::Bind(std::function<bool()> get, std::function<void(bool)> set) {
    getter = std::move(get);
    setter = std::move(set);
    rt::Toggle* t = toggle.get();
    if (!t) return;
    const bool value = getter ? getter() : false;
    // Set without notifying, so binding a row does not write the value back through the setter.
    t->setIsOnWithoutNotify(value);
    rt::Ref<SettingsToggleRow> self(this);
    t->onValueChanged().setListener([self](bool on) {
        if (SettingsToggleRow* row = self.get()) row->OnToggleChanged(on);
    });
    UpdateVisual(value);
}

void SettingsToggleRow::Refresh() {
    rt::Toggle* t = toggle.get();
    if (!t || !getter) return;
    const bool value = getter();
    t->setIsOnWithoutNotify(value);
    UpdateVisual(value);
}

void SettingsToggleRow::OnToggleChanged(bool value) {
    if (setter) setter(value);
    UpdateVisual(value);
    PlayButtonSound();
}

void SettingsToggleRow::OnSubmit(rt::BaseEventData& e) {
    rt::Toggle* t = toggle.get();
    if (!t) return;
    // setIsOn raises the change, so the setter, the look and the sound follow from OnToggleChanged
    // as for a touch. The row is not engaged.
    t->setIsOn(!t->isOn());
    e.use();
}

rt::Image* SettingsToggleRow::GetSpriteBackground() const {
    rt::Toggle* t = toggle.get();
    if (!t) return nullptr;
    // A child named SwitchBg wins over the toggle's target graphic; the cast gives null when that
    // graphic is not an image.
    if (rt::GameObject* bg = t->gameObject().find("SwitchBg"))
        if (rt::Image* image = bg->getComponent<rt::Image>()) return image;
    return dynamic_cast<rt::Image*>(t->targetGraphic());
}

void SettingsToggleRow::ApplyLegacyLabelLayout(rt::Text* label, bool onLabelSide, bool isOn) {
    if (!label) return;
    // One word at a time: with the toggle off, the On label compares true with false and hides,
    // the Off label false with false and shows.
    ShowObject(&label->gameObject(), onLabelSide == isOn);
    label->setText(onLabelSide ? SettingsLocalization::Get(kOnTextKey, "ON")
                               : SettingsLocalization::Get(kOffTextKey, "OFF"));
    label->setAlignment(rt::Alignment::MiddleCenter);
    label->setBold(false);
    label->setColor(onLabelSide ? LegacyOnLabelColor : LegacyOffLabelColor);
    label->setFontSize(LegacyLabelFontSize);
    label->setAutoSize(true);
    label->setAutoSizeRange(14.0f, LegacyLabelFontSize);
    label->setWrap(false);
    label->setOverflow(rt::TextOverflow::Ellipsis);
    label->setMargins({});
    if (rt::RectTransform* r = rt::rectOf(label->gameObject())) {
        r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->setPivot({0.5f, 0.5f});
        r->setSizeDelta({LegacyLabelWidth, LegacyLabelHeight});
        r->setAnchoredPosition({onLabelSide ? LegacyLabelOnX : LegacyLabelOffX, 0.0f});
    }
}

void SettingsToggleRow::UpdateVisual(bool isOn) {
    if (UsesSpriteStyle()) {
        if (rt::Image* bg = GetSpriteBackground()) {
            bg->setSprite(isOn ? onBackgroundSprite : offBackgroundSprite);
            bg->setColor(rt::Color::white());
            bg->setType(rt::Image::Type::Sliced);
            bg->setPreserveAspect(false);
            if (rt::RectTransform* r = rt::rectOf(bg->gameObject())) {
                r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                r->setPivot({0.5f, 0.5f});
                r->setSizeDelta({LegacyBackgroundWidth, LegacyBackgroundHeight});
                r->setAnchoredPosition({LegacyBackgroundX, 0.0f});
            }
        }
        if (rt::RectTransform* k = knob.get()) {
            k->setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            k->setPivot({0.0f, 0.5f});
            k->setSizeDelta({LegacyKnobSize, LegacyKnobSize});
            k->setAnchoredPosition({isOn ? LegacyKnobOnX : LegacyKnobOffX, 0.0f});
            if (rt::Image* image = k->gameObject().getComponent<rt::Image>()) {
                image->setSprite(isOn ? onKnobSprite : offKnobSprite);
                image->setColor(rt::Color::white());
            }
        }
        ApplyLegacyLabelLayout(onLabel.get(), true, isOn);
        ApplyLegacyLabelLayout(offLabel.get(), false, isOn);
        return;
    }
    if (rt::Toggle* t = toggle.get())
        if (auto* image = dynamic_cast<rt::Image*>(t->targetGraphic())) image->setColor(isOn ? AccentOnColor : offBgColor);
    if (rt::RectTransform* k = knob.get()) {
        // Anchor and pivot move together, so the knob sits 4 units inside the left or right edge
        // whatever the widths are: 64 wide in a 180-unit track, it covers 4 to 68 when off and 112
        // to 176 when on.
        const float x = isOn ? 1.0f : 0.0f;
        k->setAnchors({x, 0.5f}, {x, 0.5f});
        k->setPivot({x, 0.5f});
        k->setAnchoredPosition({isOn ? -4.0f : 4.0f, 0.0f});
    }
    if (rt::Text* on = onLabel.get()) {
        ShowObject(&on->gameObject(), true);
        on->setText(SettingsLocalization::Get(kOnTextKey, "ON"));
        on->setColor(isOn ? activeLabelColor : inactiveLabelColor);
    }
    if (rt::Text* off = offLabel.get()) {
        ShowObject(&off->gameObject(), true);
        off->setText(SettingsLocalization::Get(kOffTextKey, "OFF"));
        off->setColor(isOn ? inactiveLabelColor : activeLabelColor);
    }
}

// ================================================================================ segmented

int SettingsSegmentedRow::CurrentValue() const {
    const int value = getter ? getter() : 0;
    // A stored 7 with three buttons reads as 2. The inner max keeps the upper bound at 0 for an
    // empty row, as std::clamp needs its bounds in order.
    return std::clamp(value, 0, std::max(static_cast<int>(segmentButtons.size()) - 1, 0));
}

void SettingsSegmentedRow::FindCursors() { FindCursorsOf(segmentButtons, segmentFocusCursors); }

void SettingsSegmentedRow::Bind(std::function<int()> get, std::function<void(int)> set) {
    getter = std::move(get);
    setter = std::move(set);
    rt::Ref<SettingsSegmentedRow> self(this);
    for (std::size_t i = 0; i < segmentButtons.size(); ++i)
        if (rt::Button* b = segmentButtons[i].get())
            b->onClick().setListener([self, i] {
                if (SettingsSegmentedRow* row = self.get()) row->SelectIndex(static_cast<int>(i));
            });
    focusedSegment = CurrentValue();
    FindCursors();
    ApplyManualSpacing(segmentButtons, MinimumSegmentSpacing);
    Refresh();
}

void SettingsSegmentedRow::SelectIndex(int i) {
    if (i < 0 || i >= static_cast<int>(segmentButtons.size())) return;
    if (setter) setter(i);
    // Reads the setting back, so the highlighted segment follows what the getter now returns, not
    // the index pressed.
    Refresh();
    PlayButtonSound();
}

void SettingsSegmentedRow::Refresh() {
    FindCursors();
    ApplyManualSpacing(segmentButtons, MinimumSegmentSpacing);
    const int current = CurrentValue();
    for (std::size_t i = 0; i < segmentButtons.size(); ++i) {
        rt::Button* b = segmentButtons[i].get();
        if (!b) continue;
        const bool chosen = static_cast<int>(i) == current;
        if (rt::Image* image = ImageOf(b)) {
            const rt::Sprite& sprite = chosen ? activeSprite : inactiveSprite;
            if (sprite.valid()) image->setSprite(sprite);
            image->setColor(chosen ? activeBgColor : inactiveBgColor);
        }
        if (rt::Text* text = FirstText(b)) {
            ConfigureButtonText(text, 26.0f, 15.0f, 4.0f);
            text->setColor(chosen ? activeTextColor : inactiveTextColor);
        }
    }
    UpdateSegmentFocusVisual();
}

void SettingsSegmentedRow::SetSegmentLabels(const std::vector<std::string>* labels) {
    if (!labels) return;
    const std::size_t n = std::min(labels->size(), segmentButtons.size());
    for (std::size_t i = 0; i < n; ++i)
        if (rt::Text* text = FirstText(segmentButtons[i].get())) {
            text->setText((*labels)[i]);
            ConfigureButtonText(text, 26.0f, 15.0f, 4.0f);
        }
}

void SettingsSegmentedRow::UpdateSegmentFocusVisual() {
    // ApplyTint shows the frame around the whole widget when the row is engaged; here the single
    // segment's frame takes its place.
    ShowObject(navCursor.get(), false);
    if (rt::RectTransform* indicator = activeIndicator.get()) ShowObject(&indicator->gameObject(), false);
    FindCursors();
    const int count = static_cast<int>(segmentButtons.size());
    const bool show = IsSelectedRow() && IsEngaged() && focusedSegment >= 0 && focusedSegment < count;
    for (std::size_t i = 0; i < segmentFocusCursors.size(); ++i)
        ShowObject(segmentFocusCursors[i].get(), show && static_cast<int>(i) == focusedSegment);
}

void SettingsSegmentedRow::OnFocusGained() {
    focusedSegment = CurrentValue();
    UpdateSegmentFocusVisual();
}

void SettingsSegmentedRow::OnSubmit(rt::BaseEventData& e) {
    // The second submit stores. Starting at 0, submit, right, right, submit calls the setter once
    // with 2; leaving the row before the last submit stores nothing.
    if (IsEngaged()) {
        SelectIndex(focusedSegment);
        SetEngaged(false);
        e.use();
        return;
    }
    // A touch may have changed the value since the row was selected, so the cursor starts from the
    // stored one again.
    focusedSegment = CurrentValue();
    SettingsRowBase::OnSubmit(e);
    UpdateSegmentFocusVisual();
}

bool SettingsSegmentedRow::HandleHorizontalMove(int direction) {
    const int count = static_cast<int>(segmentButtons.size());
    if (count == 0) return false;
    if (focusedSegment < 0 || focusedSegment >= count) focusedSegment = CurrentValue();
    const int next = std::clamp(focusedSegment + direction, 0, count - 1);
    if (next != focusedSegment) {
        focusedSegment = next;
        UpdateSegmentFocusVisual();
        PlayButtonSound();
    }
    // True even at either end, so an engaged row does not pass the move on to the listeners.
    return true;
}

// ================================================================================ chips

void SettingsChipRow::FindRings() { FindCursorsOf(chips, chipFocusRings); }

void SettingsChipRow::Bind(std::function<int()> getMask, std::function<void(int)> setMask) {
    maskGetter = std::move(getMask);
    maskSetter = std::move(setMask);
    rt::Ref<SettingsChipRow> self(this);
    for (std::size_t i = 0; i < chips.size(); ++i)
        if (rt::Button* b = chips[i].get())
            b->onClick().setListener([self, i] {
                if (SettingsChipRow* row = self.get()) row->ToggleBit(static_cast<int>(i));
            });
    FindRings();
    ApplyManualSpacing(chips, MinimumChipSpacing);
    Refresh();
}

void SettingsChipRow::ToggleBit(int i) {
    if (!maskGetter || !maskSetter) return;
    // Unsigned, so that bit 31 can be flipped, and the remainder keeps the shift below 32. Mask 5
    // with chip 1 becomes 7, and the same chip again gives 5.
    const unsigned bit = 1u << (static_cast<unsigned>(i) % 32u);
    maskSetter(static_cast<int>(static_cast<unsigned>(maskGetter()) ^ bit));
    Refresh();
    PlayButtonSound();
}

void SettingsChipRow::Refresh() {
    FindRings();
    ApplyManualSpacing(chips, MinimumChipSpacing);
    const unsigned mask = static_cast<unsigned>(maskGetter ? maskGetter() : 0);
    for (std::size_t i = 0; i < chips.size(); ++i) {
        rt::Button* b = chips[i].get();
        if (!b) continue;
        // Shifting by 32 or more is undefined, so later chips read as off.
        const bool on = i < 32 && ((mask >> i) & 1u) != 0;
        if (rt::Image* image = ImageOf(b)) {
            const rt::Sprite& sprite = on ? activeSprite : inactiveSprite;
            if (sprite.valid()) image->setSprite(sprite);
            image->setColor(on ? SettingsToggleRow::AccentOnColor : inactiveBgColor);
        }
        if (rt::Text* text = FirstText(b)) {
            ConfigureButtonText(text, 26.0f, 15.0f, 4.0f);
            text->setColor(on ? activeTextColor : inactiveTextColor);
        }
    }
    UpdateChipFocusVisual();
}

void SettingsChipRow::SetChipLabels(const std::vector<std::string>* labels) {
    if (!labels) return;
    const std::size_t n = std::min(labels->size(), chips.size());
    for (std::size_t i = 0; i < n; ++i)
        if (rt::Text* text = FirstText(chips[i].get())) {
            text->setText((*labels)[i]);
            ConfigureButtonText(text, 26.0f, 15.0f, 4.0f);
        }
}

void SettingsChipRow::UpdateChipFocusVisual() {
    ShowObject(navCursor.get(), false);
    for (const auto& ring : chipFocusRings) ShowObject(ring.get(), false);
    const int rings = static_cast<int>(chipFocusRings.size());
    if (IsSelectedRow() && IsEngaged() && focusedChip >= 0 && focusedChip < rings)
        ShowObject(chipFocusRings[static_cast<std::size_t>(focusedChip)].get(), true);
}

void SettingsChipRow::OnFocusGained() {
    focusedChip = 0;
    UpdateChipFocusVisual();
}

void SettingsChipRow::OnSubmit(rt::BaseEventData& e) {
    if (!IsEngaged()) {
        SettingsRowBase::OnSubmit(e);
        return;
    }
    // The row stays engaged, unlike a segment row, so several chips can be flipped in one go; each
    // flip is stored at once.
    ToggleBit(focusedChip);
    e.use();
}

bool SettingsChipRow::HandleHorizontalMove(int direction) {
    const int count = static_cast<int>(chips.size());
    const int next = std::clamp(focusedChip + direction, 0, std::max(count - 1, 0));
    if (next != focusedChip) {
        focusedChip = next;
        UpdateChipFocusVisual();
        PlayButtonSound();
    }
    return true;
}

// ================================================================================ slider

void SettingsSliderRow::Bind(int minValue, int maxValue, std::function<int()> get, std::function<void(int)> set,
                             int stepValue) {
    min = minValue;
    max = maxValue;
    step = stepValue < 2 ? 1 : stepValue;
    getter = std::move(get);
    setter = std::move(set);
    if (rt::Slider* s = slider.get()) {
        // The style comes before the value, because it can replace the fill that the value is
        // drawn with.
        ApplyLegacySliderStyle();
        s->setMinValue(static_cast<float>(min));
        s->setMaxValue(static_cast<float>(max));
        s->setWholeNumbers(true);
        s->setValueWithoutNotify(static_cast<float>(getter ? getter() : min));
        rt::Ref<SettingsSliderRow> self(this);
        s->onValueChanged().setListener([self](float v) {
            if (SettingsSliderRow* row = self.get()) row->OnSliderChanged(v);
        });
    }
    UpdateValueText();
}

void SettingsSliderRow::Refresh() {
    if (rt::Slider* s = slider.get(); s && getter) s->setValueWithoutNotify(static_cast<float>(getter()));
    UpdateValueText();
}

std::string SettingsSliderRow::FormatValue(int value) const {
    std::string out = valueFormat;
    auto fill = [&out](std::string_view token, const std::string& text) {
        // The search goes on after the inserted text, so a replacement is not scanned again for
        // the same token. "{0} / {1}" with value 30 and max 100 gives "30 / 100".
        for (std::size_t at = out.find(token); at != std::string::npos; at = out.find(token, at + text.size()))
            out.replace(at, token.size(), text);
    };
    fill("{0}", std::to_string(value));
    fill("{1}", std::to_string(max));
    return out;
}

void SettingsSliderRow::UpdateValueText() {
    if (rt::Text* text = valueText.get(); text && getter) text->setText(FormatValue(getter()));
}

void SettingsSliderRow::OnSliderChanged(float value) {
    // Halves go to the even whole number (the default rounding mode).
    const int whole = static_cast<int>(std::nearbyint(value));
    if (setter) setter(whole);
    UpdateValueText();
}

bool SettingsSliderRow::HandleHorizontalMove(int direction) {
    rt::Slider* s = slider.get();
    if (!s || !getter || !setter) return false;
    const int current = getter();
    // Steps from the stored value and stops at the limits: 95 with step 10 and max 100 gives 100,
    // and the next press left gives 90.
    const int next = std::clamp(current + direction * step, min, max);
    if (next != current) {
        // Setting the slider raises its change, and OnSliderChanged then calls the setter; calling
        // it here too would run it twice.
        s->setValue(static_cast<float>(next));
        PlayButtonSound();
    }
    return true;
}

void SettingsSliderRow::ApplyLegacySliderStyle() {
    rt::Slider* own = slider.get();
    // Runs once per row; a row without a slider is not marked and can be styled on a later Bind.
    if (legacyStyleApplied || !own) return;
    rt::Slider* legacy = nullptr;
    if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas"))
        for (const char* path : kLegacySliderPaths)
            if (rt::GameObject* go = canvas->find(path))
                if ((legacy = go->getComponent<rt::Slider>())) break;
    if (!legacy) {
        // Marked done as well, so later binds do not search the scene again.
        legacyStyleApplied = true;
        return;
    }
    rt::GameObject& go = own->gameObject();
    rt::Image* image = go.getOrAddComponent<rt::Image>();
    if (const rt::Image* from = legacy->gameObject().getComponent<rt::Image>()) {
        image->setSprite(from->sprite());
        image->setType(from->type());
        image->setFillCenter(from->fillCenter());
        image->setPreserveAspect(from->preserveAspect());
        image->setPixelsPerUnitMultiplier(from->pixelsPerUnitMultiplier());
        image->setColor(from->color());
        image->setRaycastTarget(from->raycastTarget());
    }
    if (rt::RectTransform* r = rt::rectOf(go); r && r->size().y < 34.0f)
        r->setSizeWithCurrentAnchors(rt::RectAxis::Vertical, 34.0f);
    // The row's own fill goes before the copy comes in, since both carry the name FillArea and the
    // lookup is by name.
    for (const char* name : {"Fill Area", "FillArea", "Handle Slide Area"})
        if (rt::GameObject* child = go.find(name)) scene().destroy(child);
    if (rt::GameObject* fillArea = legacy->gameObject().find("FillArea")) {
        rt::GameObject* copy = scene().clone(*fillArea, &go);
        copy->setName("FillArea");
        // Ahead of the children that stay, such as the NavCursor frame, so the fill is drawn
        // beneath them.
        copy->setAsFirstSibling();
        if (rt::GameObject* fill = copy->find("Fill"))
            if (rt::RectTransform* r = rt::rectOf(*fill)) own->setFillRect(r);
    }
    own->setHandleRect(nullptr);
    own->setTargetGraphic(image);
    rt::Navigation none = own->navigation();
    none.mode = rt::Navigation::Mode::None;
    own->setNavigation(none);
    legacyStyleApplied = true;
}

// ================================================================================ button

void SettingsButtonRow::Bind(std::string_view buttonLabel, std::function<void()> onClick) {
    SetButtonLabel(buttonLabel);
    Bind(std::move(onClick));
}

void SettingsButtonRow::Bind(std::function<void()> onClick) {
    onClickHandler = std::move(onClick);
    if (rt::Button* b = actionButton.get()) {
        rt::Ref<SettingsButtonRow> self(this);
        b->onClick().setListener([self] {
            if (SettingsButtonRow* row = self.get()) row->RunAction();
        });
    }
}

void SettingsButtonRow::SetButtonLabel(std::string_view label) {
    rt::Text* text = buttonText.get();
    if (!text) return;
    text->setText(label);
    ConfigureButtonText(text, 28.0f, 16.0f, 6.0f);
}

void SettingsButtonRow::RunAction() {
    PlayButtonSound();
    // The handler comes last, as it may close the screen or destroy the row; nothing of the row is
    // used after it.
    if (onClickHandler) onClickHandler();
}

void SettingsButtonRow::OnSubmit(rt::BaseEventData& e) {
    RunAction();
    e.use();
}

}  // namespace game
