/*
 * Moves a highlight over the filter popup's widgets and presses them, with at most one action per
 * frame. OnPanelOpened finds the widgets, resets the indices and sets isActive, without which Step
 * does nothing. Step then hands the frame's input to ConfirmSelection, CancelPanel or
 * MoveDirection. The position is currentZone plus that zone's own index; UpdateCursorVisual puts
 * the highlight on the widget that ZoneTarget derives from them. The tab and option lists hold raw
 * pointers, so they are collected again before a move or a press reads them.
 */
#include "navigation/equipments_filter_navigation.h"

#include <algorithm>
#include <cmath>

#include "input/nav_input.h"
#include "input/new_input.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"
#include "screens/equipments_filter_ui.h"

namespace game {

namespace {

bool Down(rt::Key a, rt::Key b) { return NewInput::KDown(a) || NewInput::KDown(b); }
bool Held(rt::Key a, rt::Key b) { return NewInput::KHeld(a) || NewInput::KHeld(b); }

// This frame's newly pressed direction, up before down before left before right.
rt::Vec2i PressedDirection() {
    // y grows upwards, so Up is +1. One direction comes out per call: W and D pressed in the same
    // frame give {0, 1} and the D press is dropped. The zero vector means no new press.
    if (Down(rt::Key::W, rt::Key::UpArrow)) return {0, 1};
    if (Down(rt::Key::S, rt::Key::DownArrow)) return {0, -1};
    if (Down(rt::Key::A, rt::Key::LeftArrow)) return {-1, 0};
    if (Down(rt::Key::D, rt::Key::RightArrow)) return {1, 0};
    return {};
}

// Looks at the key pair of this one direction, so a repeat ends when that pair is released even if
// another arrow is still down; the other must be pressed anew.
bool StillHeld(rt::Vec2i dir) {
    if (dir.y > 0) return Held(rt::Key::W, rt::Key::UpArrow);
    if (dir.y < 0) return Held(rt::Key::S, rt::Key::DownArrow);
    if (dir.x < 0) return Held(rt::Key::A, rt::Key::LeftArrow);
    if (dir.x > 0) return Held(rt::Key::D, rt::Key::RightArrow);
    return false;
}

}  // namespace

// ---------------------------------------------------------------- references

bool EquipmentsFilterNavigation::EnsureRefs() {
    // The flag is set at the end, so a failed call is followed by a new search. A missing popup is
    // a failure; a missing child is not and leaves its reference empty.
    if (refsInitialized) return true;
    EquipmentsFilterUI* ui = gameObject().getComponent<EquipmentsFilterUI>();
    if (!ui) return false;
    rt::GameObject* panel = ui->PanelObj();
    if (!panel) panel = scene().findIncludingInactive(EquipmentsFilterUI::kPanelPath);
    rt::GameObject* popup = panel ? panel->find("Popup") : nullptr;
    if (!popup) return false;
    filterUI = ui;
    popupTf = popup;
    equipContentsTf = popup->find("EquipmentsRect/Contents");
    optionContentsTf = popup->find("OptionsRect/Contents");
    minusBt = popup->find("OptionNumBox/MinusBt");
    plusBt = popup->find("OptionNumBox/PlusBt");
    okBt = popup->find("OkBt");
    cancelBt = popup->find("CancelBt");
    closeBt = popup->find("Button_Close");
    RecalculateOptionColumns();
    if (!highlight.cursor) highlight.Create(gameObject(), kCursorName);
    refsInitialized = true;
    return true;
}

void EquipmentsFilterNavigation::RecalculateOptionColumns() {
    const rt::GameObject* contents = optionContentsTf.get();
    const nav::GridFacts g = nav::ReadGridFacts(contents, nullptr);
    if (!contents || !g.hasLayout) {
        optionColumns = 2;
        return;
    }
    optionColumns = nav::CountColumns(nav::ColumnRule::ViewportFit, g, 1);
}

void EquipmentsFilterNavigation::CollectEquipTabs() {
    equipTabs.clear();
    rt::GameObject* parent = equipContentsTf.get();
    if (!parent) return;
    // Names without a widget leave no gap: without "Armor", index 2 is "Shoes". equipTabIdx
    // therefore counts the tabs found, not the places in equipTabNames.
    for (const char* name : equipTabNames)
        if (rt::GameObject* tab = parent->find(name)) equipTabs.push_back(tab);
}

void EquipmentsFilterNavigation::CollectActiveOptions() {
    activeOptions.clear();
    rt::GameObject* parent = optionContentsTf.get();
    if (!parent) return;
    // MoveDirection derives row and column from the index in this list, so it has to match what
    // the grid lays out: with 3 columns, index 4 is row 1, column 1. An inactive box in the list
    // would shift that count.
    for (rt::GameObject* child : parent->children())
        if (child && child->activeSelf()) activeOptions.push_back(child);
}

// ---------------------------------------------------------------- opening and closing

void EquipmentsFilterNavigation::OnPanelOpened() {
    if (!EnsureRefs()) return;
    currentZone = Zone::EquipTabs;
    equipTabIdx = 0;
    optionIdx = 0;
    numBoxIdx = 0;
    bottomIdx = 0;
    keyHeld = false;
    isActive = true;
    active = true;
    CollectEquipTabs();
    CollectActiveOptions();
    // The column count depends on the grid's measured width, so the layout is brought up to date
    // before it is read.
    if (rt::EventSystem* es = rt::EventSystem::current()) es->ui().forceUpdateCanvases();
    RecalculateOptionColumns();
    // Comes last because ZoneTarget needs the collected lists and the highlight needs isActive;
    // before that it would be hidden.
    UpdateCursorVisual();
}

void EquipmentsFilterNavigation::OnPanelClosed() {
    isActive = false;
    active = false;
    keyHeld = false;
    nav::ReleaseHeldButton(pressed);
    highlight.Hide();
    highlight.target.reset();
}

// ---------------------------------------------------------------- the frame

void EquipmentsFilterNavigation::Step() {
    if (!isActive || !NewInput::KB()) return;
    // Confirm goes before cancel and cancel before movement, and each ends the frame, so the
    // widget pressed is the one the cursor already stood on.
    if (NavInput::ConfirmPressed()) {
        ConfirmSelection();
        return;
    }
    if (NavInput::CancelPressed()) {
        CancelPanel();
        return;
    }
    // A new press moves at once and starts the full wait again, also when another direction was
    // repeating.
    if (const rt::Vec2i dir = PressedDirection(); dir != rt::Vec2i{}) {
        lastKeyDir = dir;
        keyHeld = true;
        keyRepeatTimer = repeatDelay;
        MoveDirection(dir.x, dir.y);
        return;
    }
    if (!keyHeld) return;
    if (!StillHeld(lastKeyDir)) {
        keyHeld = false;
        return;
    }
    // Unscaled time keeps the repeat running while game time is stopped. The small margin counts a
    // rounding remainder as expired. The timer is set anew rather than added to, so one long frame
    // of 0.5 s gives one step, not several.
    keyRepeatTimer -= rt::Time::unscaledDeltaTime();
    if (keyRepeatTimer > 1e-4f) return;
    keyRepeatTimer = repeatInterval;
    MoveDirection(lastKeyDir.x, lastKeyDir.y);
}

void EquipmentsFilterNavigation::Press(rt::GameObject* widget) {
    // Press and release follow each other directly, so no button stays held after a confirm. The
    // release also runs for a null widget.
    if (widget) nav::InvokeButtonSmart(pressed, widget);
    nav::ReleaseHeldButton(pressed);
}

void EquipmentsFilterNavigation::CancelPanel() {
    // Neither isActive nor the highlight changes here; that happens when OnPanelClosed is called.
    cancelConsumed = true;
    Press(cancelBt.get());
}

void EquipmentsFilterNavigation::ConfirmSelection() {
    switch (currentZone) {
        case Zone::EquipTabs:
            CollectEquipTabs();
            if (equipTabIdx >= 0 && equipTabIdx < static_cast<int>(equipTabs.size()))
                Press(equipTabs[static_cast<std::size_t>(equipTabIdx)]);
            // The press can change which boxes are active, so they are collected again and the
            // option index goes back to 0, as the old one could lie past a shorter list. The zone
            // stays EquipTabs, so the cursor remains on the tab.
            CollectActiveOptions();
            optionIdx = 0;
            UpdateCursorVisual();
            break;
        case Zone::Options:
            CollectActiveOptions();
            if (optionIdx >= 0 && optionIdx < static_cast<int>(activeOptions.size()))
                Press(activeOptions[static_cast<std::size_t>(optionIdx)]);
            UpdateCursorVisual();
            break;
        case Zone::NumBox: Press(numBoxIdx == 0 ? minusBt.get() : plusBt.get()); break;
        case Zone::BottomButtons: Press(bottomIdx == 0 ? okBt.get() : cancelBt.get()); break;
        case Zone::CloseButton: CancelPanel(); break;
    }
}

void EquipmentsFilterNavigation::MoveDirection(int dx, int dy) {
    CollectEquipTabs();
    CollectActiveOptions();
    // Kept at 1 or more because it is a divisor below.
    const int c = std::max(1, optionColumns);
    const int n = static_cast<int>(activeOptions.size());
    const int tabs = static_cast<int>(equipTabs.size());
    const int lastTab = std::max(0, tabs - 1);
    switch (currentZone) {
        case Zone::EquipTabs:
            if (tabs == 0) return;
            if (dy > 0) {
                if (equipTabIdx > 0) --equipTabIdx;
                else currentZone = Zone::CloseButton;
            } else if (dy < 0) {
                if (equipTabIdx < tabs - 1) {
                    ++equipTabIdx;
                } else {
                    currentZone = Zone::NumBox;
                    numBoxIdx = 0;
                }
            } else if (dx > 0 && n > 0) {
                // Enters the grid at the start of the row level with the tab, or of the last row
                // if there are fewer. With 7 options in 3 columns the last row is 2, so tab 5
                // leads to option 6.
                const int row = std::min(equipTabIdx, (n - 1) / c);
                optionIdx = std::clamp(row * c, 0, n - 1);
                currentZone = Zone::Options;
            }
            break;
        case Zone::Options: {
            if (n == 0) {
                currentZone = Zone::EquipTabs;
                break;
            }
            // The options may have become fewer since the last move, so the index is brought into
            // range before row and column are taken from it.
            optionIdx = std::clamp(optionIdx, 0, n - 1);
            const int row = optionIdx / c;
            const int col = optionIdx % c;
            const int lastRow = (n - 1) / c;
            if (dy > 0) {
                if (row == 0) currentZone = Zone::CloseButton;
                else optionIdx = std::clamp(optionIdx - c, 0, n - 1);
            } else if (dy < 0) {
                // With 7 options in 3 columns, index 3 goes to 6, directly below. Index 4 has
                // nothing below it, but row 1 is not the last row, so it goes to the last option,
                // 6. From 6, in last row 2, the cursor leaves for the plus button.
                if (optionIdx + c < n) {
                    optionIdx += c;
                } else if (row == lastRow) {
                    currentZone = Zone::NumBox;
                    numBoxIdx = 1;
                } else {
                    optionIdx = n - 1;
                }
            } else if (dx < 0) {
                if (col > 0) {
                    --optionIdx;
                } else {
                    currentZone = Zone::EquipTabs;
                    // The reverse of entering from the tabs: row 1 leads to tab 1, and rows beyond
                    // the last tab lead to the last tab.
                    equipTabIdx = std::clamp(row, 0, lastTab);
                }
            } else if (dx > 0) {
                if (col < c - 1 && optionIdx < n - 1) ++optionIdx;
            }
            // After a move out of the grid the index no longer marks the cursor, so nothing is
            // scrolled.
            if (currentZone == Zone::Options) EnsureOptionVisible();
            break;
        }
        case Zone::NumBox:
            if (dy > 0) {
                if (n > 0) {
                    currentZone = Zone::Options;
                    optionIdx = n - 1;
                } else {
                    currentZone = Zone::EquipTabs;
                    equipTabIdx = lastTab;
                }
            } else if (dy < 0) {
                currentZone = Zone::BottomButtons;
                bottomIdx = 0;
            } else if (dx < 0) {
                if (numBoxIdx == 1) {
                    numBoxIdx = 0;
                } else {
                    currentZone = Zone::EquipTabs;
                    equipTabIdx = lastTab;
                }
            } else if (dx > 0) {
                numBoxIdx = 1;
            }
            break;
        case Zone::BottomButtons:
            if (dy > 0) {
                currentZone = Zone::NumBox;
                // The sides correspond on the way up, OkBt to MinusBt and CancelBt to PlusBt; the
                // way down leads to OkBt from either.
                numBoxIdx = bottomIdx;
            } else if (dx < 0) {
                bottomIdx = 0;
            } else if (dx > 0) {
                bottomIdx = 1;
            }
            break;
        case Zone::CloseButton:
            if (dy < 0) {
                currentZone = Zone::EquipTabs;
                equipTabIdx = 0;
            }
            break;
    }
    UpdateCursorVisual();
}

void EquipmentsFilterNavigation::EnsureOptionVisible() {
    rt::GameObject* contents = optionContentsTf.get();
    // The ScrollRect is looked for on the direct parent of the contents; without one there is
    // nothing to scroll.
    rt::GameObject* view = contents ? contents->parent() : nullptr;
    if (!view || !view->getComponent<rt::ScrollRect>()) return;
    if (optionIdx < 0 || optionIdx >= static_cast<int>(activeOptions.size())) return;
    nav::EnsureItemVisible(view, activeOptions[static_cast<std::size_t>(optionIdx)]);
}

// ---------------------------------------------------------------- the cursor

rt::GameObject* EquipmentsFilterNavigation::ZoneTarget() const {
    // Null for an empty list, an index out of range or a widget that was not found. The highlight
    // is then hidden, while the zone and its index stay as they are.
    switch (currentZone) {
        case Zone::EquipTabs:
            return equipTabIdx >= 0 && equipTabIdx < static_cast<int>(equipTabs.size())
                       ? equipTabs[static_cast<std::size_t>(equipTabIdx)]
                       : nullptr;
        case Zone::Options:
            return optionIdx >= 0 && optionIdx < static_cast<int>(activeOptions.size())
                       ? activeOptions[static_cast<std::size_t>(optionIdx)]
                       : nullptr;
        case Zone::NumBox: return numBoxIdx == 0 ? minusBt.get() : plusBt.get();
        case Zone::BottomButtons: return bottomIdx == 0 ? okBt.get() : cancelBt.get();
        case Zone::CloseButton: return closeBt.get();
    }
    return nullptr;
}

void EquipmentsFilterNavigation::UpdateCursorVisual() {
    if (!highlight.cursor) highlight.Create(gameObject(), kCursorName);
    rt::GameObject* target = isActive ? ZoneTarget() : nullptr;
    if (!target) {
        highlight.Hide();
        highlight.target.reset();
        return;
    }
    highlight.MoveTo(target);
}

}  // namespace game
