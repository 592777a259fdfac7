/*
 * Steers one highlight through the goddess panels and turns confirm and cancel into GoddessUI
 * calls or button presses. Step checks the screen's open flags in a fixed order, sets currentZone
 * and a starting widget when a different panel has come to the front, and passes the input to that
 * zone's handler, at most one per frame. A handler that opens or closes a panel leaves the
 * cursor's change of zone to the next Step. The handlers work on lists of shown widgets built by
 * the Refresh methods. Those read goddessUI directly, so Ui() must have filled it first. Input
 * that has been used is reported through cancelConsumed.
 */
#include "navigation/goddess_navigation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "demonrealm/demon_gate_manager.h"
#include "navigation/nav_toolkit.h"
#include "navigation/shop_cursor_kit.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"

namespace game {

namespace {

using Top = GoddessNavigation::MainTopFocus;

// The order in which right (+1) and left (-1) step through the menu. FindNextMenuButton counts to
// 3 in its loops, so a change of length has to be made there too.
constexpr const char* kMenuOrder[] = {"ExitBt", "MoveBt", "ReEnterBt"};

// A name that reads as a whole number, or -1.
int NumberOf(const rt::GameObject* widget) {
    if (!widget) return -1;
    const std::string& name = widget->name();
    // The whole name must be digits: "7" gives 7, while "3a", "-2", an empty name and a number too
    // large for int give -1. from_chars skips no leading spaces, so " 3" fails as well.
    int value = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    return ec == std::errc{} && end == name.data() + name.size() && value >= 0 ? value : -1;
}

// The search starts at the parent, so a widget that bears the name itself does not count. A null
// widget has no ancestors and gives false.
bool HasAncestorNamed(const rt::GameObject* widget, std::string_view name) {
    for (const rt::GameObject* at = widget ? widget->parent() : nullptr; at; at = at->parent())
        if (at->name() == name) return true;
    return false;
}

bool ParentNamed(const rt::GameObject* widget, std::string_view name) {
    return widget && widget->parent() && widget->parent()->name() == name;
}

bool IsDropItem(const rt::GameObject* widget) { return HasAncestorNamed(widget, "DropItemPopup"); }
bool IsMenuButton(const rt::GameObject* widget) { return ParentNamed(widget, "MenuButtons"); }
// The number test keeps out other children of "Items", such as "UpBt". An "AllBt" fails on the
// parent, since it sits inside a row.
bool IsTokenItem(const rt::GameObject* widget) { return ParentNamed(widget, "Items") && NumberOf(widget) >= 0; }
bool IsCloseButton(const rt::GameObject* widget) { return nav::IsNamed(widget, "Button_Close") || nav::IsNamed(widget, "CloseBt"); }

void KeepInView(rt::GameObject* item) {
    if (rt::GameObject* scroll = nav::ScrollViewOf(item)) nav::EnsureItemVisible(scroll, item);
}

}  // namespace

int GoddessNavigation::DetectColumns(const rt::GameObject* parent) {
    // A result of 1 stands both for a single column and for a missing parent; RefreshTokenItems
    // takes it as unknown and uses its own width.
    if (!parent) return 1;
    const nav::GridFacts facts = nav::ReadGridFacts(parent, nullptr);
    const int columns = nav::CountColumns(nav::ColumnRule::PaddedFit, facts, 1);
    return columns < 2 ? 1 : columns;
}

GoddessUI* GoddessNavigation::Ui() {
    // Looks the screen up again whenever the reference is empty. The const getters cannot do this
    // and return null until it has been called, which is why Activate and Step begin with it.
    if (!goddessUI.get()) goddessUI = gameObject().getComponent<GoddessUI>();
    return goddessUI.get();
}

rt::GameObject* GoddessNavigation::PanelObj() const {
    const GoddessUI* ui = goddessUI.get();
    return ui ? ui->GetGoddessPanelObj() : nullptr;
}

void GoddessNavigation::MoveCursorTo(rt::GameObject* target) { highlight.MoveTo(gameObject(), target); }

void GoddessNavigation::Activate() {
    // Has to precede RefreshMainButtons, which would find no buttons without the screen.
    Ui();
    highlight.Ensure(gameObject());
    cancelConsumed = false;
    active = true;
    currentZone = FocusZone::MainPopup;
    RefreshMainButtons();
    mainBtnIndex = 0;
    mainTopFocus = Top::None;
    if (!mainButtons.empty()) MoveCursorTo(mainButtons.front());
}

void GoddessNavigation::Deactivate() {
    active = false;
    HideCursor();
}

void GoddessNavigation::ClosePanel() {
    // The panel is closed before the cursor is switched off, because Step turns the cursor on
    // again while it sees an open flag. The consumed cancel stays set after Deactivate; the next
    // Activate clears it.
    if (GoddessUI* ui = Ui()) ui->SetGoddessPanelOn(false);
    Deactivate();
    cancelConsumed = true;
}

// ------------------------------------------------------------------ per frame

void GoddessNavigation::Step() {
    GoddessUI* ui = Ui();
    if (!ui) return;
    highlight.Ensure(gameObject());
    if (!active) {
        // One open panel is enough to start the cursor without a call to Activate. Deactivate
        // alone therefore does not last while one of these flags is set.
        const bool anyOpen = ui->panelOn || ui->detailDungeonPanelOn || ui->goddessInfoPanelOn || ui->unknownTokenPanelOn ||
                             ui->selectTokenOn || ui->upgradeTokenPanelOn;
        if (!anyOpen) return;
        currentZone = FocusZone::MainPopup;
        active = true;
    }
    // Read once and handed down, so whichever zone is handled in this frame sees the same
    // direction.
    const rt::Vec2i dir = dirInput.GetDirection();

    // The information panel comes first and has no zone of its own: currentZone keeps the value it
    // had underneath. Confirm and cancel both close it, and over the destination list the cursor
    // goes back to the info button.
    if (ui->goddessInfoPanelOn) {
        HideCursor();
        if (dir == rt::Vec2i{} && (nav::PopupConfirmPressed() || nav::PopupCancelPressed())) {
            ui->ClickGoddessInfoPanelOn(false);
            cancelConsumed = true;
            RefreshMainButtons();
            if (currentZone == FocusZone::MainPopup && !mainButtons.empty()) {
                mainTopFocus = Top::Info;
                MoveCursorTo(GetMainPopupInfo());
            }
        }
        return;
    }

    if (ui->detailDungeonPanelOn) {
        // Entered on arrival and also whenever the current widget is no longer shown, so the
        // cursor does not stay on a hidden one. The first choice is a menu button, then the first
        // widget listed.
        if (currentZone != FocusZone::DetailDungeon || !nav::IsShown(detailCurrent.get())) {
            currentZone = FocusZone::DetailDungeon;
            RefreshDetailButtons();
            rt::GameObject* first = FindDetailMoveButton();
            if (!first && !detailAllButtons.empty()) first = detailAllButtons.front();
            detailCurrent = first;
            MoveCursorTo(first);
        }
        HandleDetailDungeonInput(dir);
        return;
    }
    if (currentZone == FocusZone::DetailDungeon) {
        // The detail may have been closed by something other than this cursor's handler, so an
        // item box it opened is shut here too.
        ClearDropItemHover();
        currentZone = FocusZone::MainPopup;
        mainTopFocus = Top::None;
        RefreshMainButtons();
        if (mainBtnIndex >= static_cast<int>(mainButtons.size())) mainBtnIndex = 0;
        if (!mainButtons.empty()) MoveCursorTo(mainButtons[static_cast<std::size_t>(mainBtnIndex)]);
    }

    if (ui->upgradeTokenPanelOn) {
        if (currentZone != FocusZone::UpgradeToken) {
            upgradeBtnIndex = 0;
            currentZone = FocusZone::UpgradeToken;
            MoveCursorTo(GetUpgradeSlider());
        }
        HandleUpgradeTokenInput(dir);
        return;
    }
    if (currentZone == FocusZone::UpgradeToken) {
        // Setting the zone here keeps the block for selectTokenOn from treating this as a fresh
        // entry, which would send the cursor to the first token. It returns to the token chosen
        // before the upgrade, provided that one is still listed. If the selection has closed as
        // well, the checks further down set the next zone.
        currentZone = FocusZone::SelectToken;
        RefreshSelectAllButtons();
        rt::GameObject* back = nav::Listed(selectAllButtons, lastSelectedToken.get()) ? lastSelectedToken.get() : FindFirstTokenItem();
        selectCurrent = back;
        MoveCursorTo(back);
    }

    if (ui->selectTokenOn) {
        if (currentZone != FocusZone::SelectToken) {
            currentZone = FocusZone::SelectToken;
            RefreshSelectAllButtons();
            rt::GameObject* first = FindFirstTokenItem();
            selectCurrent = first;
            lastSelectedToken = first;
            MoveCursorTo(first);
        }
        HandleSelectTokenInput(dir);
        return;
    }

    if (ui->unknownTokenPanelOn) {
        if (currentZone != FocusZone::UnknownToken) {
            currentZone = FocusZone::UnknownToken;
            // The cells are collected here, on entry, and not on each frame; the handler uses this
            // list until the zone is entered again.
            RefreshTokenItems();
            tokenOnClose = false;
            // Starts on the last shown cell: with 10 cells that is index 9. With none, TokenMoveTo
            // rejects the 0 and the cursor is not moved.
            tokenGridIndex = tokenItems.empty() ? 0 : static_cast<int>(tokenItems.size()) - 1;
            TokenMoveTo(tokenGridIndex);
        }
        HandleUnknownTokenInput(dir);
        return;
    }

    // The detail zone was already left above, so this catches the return from the token zones.
    if (currentZone != FocusZone::MainPopup) EnterMainPopup();
    HandleMainPopupInput(dir);
}

// ------------------------------------------------------------------ the destination list

void GoddessNavigation::RefreshMainButtons() {
    // Hidden destinations are left out, so mainBtnIndex counts shown buttons and not places in
    // kMainButtonNames.
    mainButtons.clear();
    const GoddessUI* ui = goddessUI.get();
    rt::GameObject* contents = ui ? nav::ShownAt(ui->GetMainPopupObj(), "Popup/Contents") : nullptr;
    for (const char* name : kMainButtonNames)
        if (rt::GameObject* bt = nav::ShownAt(contents, name)) mainButtons.push_back(bt);
}

rt::GameObject* GoddessNavigation::GetMainPopupInfo() const {
    const GoddessUI* ui = goddessUI.get();
    rt::GameObject* popup = ui ? ui->GetMainPopupObj() : nullptr;
    if (!popup) return nullptr;
    if (rt::GameObject* info = popup->find("Popup/Contents/Button_Info")) return info;
    return popup->find("Popup/Button_Info");
}

rt::GameObject* GoddessNavigation::GetMainPopupClose() const {
    const GoddessUI* ui = goddessUI.get();
    rt::GameObject* popup = ui ? ui->GetMainPopupObj() : nullptr;
    if (!popup) return nullptr;
    if (rt::GameObject* close = popup->find("Popup/Button_Close")) return close;
    return popup->find("Popup/CloseBt");
}

void GoddessNavigation::EnterMainPopup() {
    currentZone = FocusZone::MainPopup;
    mainTopFocus = Top::None;
    RefreshMainButtons();
    // The row left earlier is kept if it still exists. With 4 buttons an old index of 5 becomes 0
    // here, whereas the clamp in HandleMainPopupInput would make it 3.
    if (mainBtnIndex >= static_cast<int>(mainButtons.size())) mainBtnIndex = 0;
    if (!mainButtons.empty()) MoveCursorTo(mainButtons[static_cast<std::size_t>(mainBtnIndex)]);
}

void GoddessNavigation::HandleMainPopupInput(rt::Vec2i dir) {
    RefreshMainButtons();
    const int count = static_cast<int>(mainButtons.size());
    // The buttons are collected afresh each frame and may have become fewer, so the index is put
    // back in range before it is used.
    mainBtnIndex = count == 0 ? 0 : std::clamp(mainBtnIndex, 0, count - 1);
    const auto toFirst = [this] {
        mainTopFocus = Top::None;
        mainBtnIndex = 0;
        if (!mainButtons.empty()) MoveCursorTo(mainButtons.front());
    };
    if (dir == rt::Vec2i{}) {
        const bool confirm = nav::PopupConfirmPressed();
        // Confirm wins when both come in one frame. Confirm and cancel are looked at only in a
        // frame without a direction.
        const bool cancel = !confirm && nav::PopupCancelPressed();
        if (confirm && mainTopFocus == Top::Info) {
            if (GoddessUI* ui = Ui()) ui->ClickGoddessInfoPanelOn(true);
            cancelConsumed = true;
        } else if (confirm && mainTopFocus == Top::None) {
            // With an empty list the test fails and nothing is pressed, but the input still counts
            // as used.
            if (mainBtnIndex < count) nav::PressOwnButton(mainButtons[static_cast<std::size_t>(mainBtnIndex)]);
            cancelConsumed = true;
        } else if (confirm || cancel) {
            ClosePanel();
        }
        return;
    }
    switch (mainTopFocus) {
        case Top::None: {
            // Sideways turns the page, and only once the myth page is unlocked. The other page can
            // show different buttons, so the list is rebuilt before the cursor goes to its first
            // row.
            if (dir.x != 0) {
                DemonGateManager* gate = gameObject().getComponent<DemonGateManager>();
                if (!gate || !gate->MythPageUnlocked()) return;
                gate->ChangePage(dir.x);
                RefreshMainButtons();
                toFirst();
                return;
            }
            // Up from the first row leaves the list, to the info button if it is shown and
            // otherwise to the close button. With neither shown the cursor stays.
            if (dir.y > 0 && mainBtnIndex == 0) {
                if (rt::GameObject* info = GetMainPopupInfo(); nav::IsShown(info)) {
                    mainTopFocus = Top::Info;
                    MoveCursorTo(info);
                } else if (rt::GameObject* close = GetMainPopupClose(); nav::IsShown(close)) {
                    mainTopFocus = Top::Close;
                    MoveCursorTo(close);
                }
                return;
            }
            // y grows upwards while the index grows downwards, hence the minus: from row 2, down
            // (-1) gives 3. The ends do not wrap round.
            const int next = mainBtnIndex - dir.y;
            if (next >= 0 && next < count) {
                mainBtnIndex = next;
                MoveCursorTo(mainButtons[static_cast<std::size_t>(next)]);
            }
            return;
        }
        case Top::Info:
        case Top::Close:
            // Down leads to the first row, whichever row the cursor came from. Sideways changes
            // between info and close.
            if (dir.y < 0) {
                toFirst();
            } else if (mainTopFocus == Top::Info && dir.x > 0) {
                if (rt::GameObject* close = GetMainPopupClose()) {
                    mainTopFocus = Top::Close;
                    MoveCursorTo(close);
                }
            } else if (mainTopFocus == Top::Close && dir.x < 0) {
                if (rt::GameObject* info = GetMainPopupInfo()) {
                    mainTopFocus = Top::Info;
                    MoveCursorTo(info);
                }
            }
            return;
    }
}

// ------------------------------------------------------------------ the detail

rt::GameObject* GoddessNavigation::GetDetailPanelPopup() const {
    rt::GameObject* panel = PanelObj();
    return panel ? panel->find("DetailDungeonPanel/Popup") : nullptr;
}

rt::GameObject* GoddessNavigation::GetDetailDropItemPopup() const {
    rt::GameObject* panel = PanelObj();
    return panel ? panel->find("DetailDungeonPanel/DropItemPopup") : nullptr;
}

void GoddessNavigation::RefreshDetailButtons() {
    detailAllButtons.clear();
    const rt::GameObject* popup = GetDetailPanelPopup();
    const auto add = [this](rt::GameObject* widget) {
        if (widget) detailAllButtons.push_back(widget);
    };
    // The close button goes in first, so it is what Step falls back on when no menu button is
    // shown.
    add(nav::ShownAt(popup, "Button_Close", "CloseBt"));
    add(nav::ShownAt(popup, "ChangeDifficult/MinusBt"));
    add(nav::ShownAt(popup, "ChangeDifficult/PlusBt"));
    for (const char* name : {"MenuButtons/ExitBt", "MenuButtons/MoveBt", "MenuButtons/ReEnterBt"}) add(nav::ShownAt(popup, name));
    const rt::GameObject* drops = GetDetailDropItemPopup();
    rt::GameObject* contents = drops ? drops->find("Contents") : nullptr;
    // The items may lie one level deeper, in a second "Contents"; if it exists, its children are
    // the ones listed.
    if (rt::GameObject* inner = contents ? contents->find("Contents") : nullptr) contents = inner;
    if (!nav::IsShown(contents)) return;
    // The highlight's own frame is skipped, since it would otherwise pass for a drop item if it
    // sat among these children.
    for (rt::GameObject* child : contents->children())
        if (nav::IsShown(child) && child != highlight.frame.cursor.get()) detailAllButtons.push_back(child);
}

rt::GameObject* GoddessNavigation::FindDetailMoveButton() const {
    // Preference is MoveBt, then ReEnterBt, then ExitBt; null when none of them is shown.
    const rt::GameObject* popup = GetDetailPanelPopup();
    return nav::ShownAt(popup, "MenuButtons/MoveBt") ? nav::ShownAt(popup, "MenuButtons/MoveBt")
         : nav::ShownAt(popup, "MenuButtons/ReEnterBt") ? nav::ShownAt(popup, "MenuButtons/ReEnterBt")
                                                        : nav::ShownAt(popup, "MenuButtons/ExitBt");
}

rt::GameObject* GoddessNavigation::FindNextMenuButton(const rt::GameObject* from, int step) const {
    const rt::GameObject* menu = from ? from->parent() : nullptr;
    if (!menu) return nullptr;
    int at = -1;
    for (int i = 0; i < 3; ++i)
        if (from->name() == kMenuOrder[i]) at = i;
    if (at < 0) return nullptr;
    // Hidden buttons are stepped over: from ExitBt to the right with MoveBt hidden comes
    // ReEnterBt. Null means the end of the row, which the caller handles.
    for (int i = at + step; i >= 0 && i < 3; i += step)
        if (rt::GameObject* bt = nav::ShownAt(menu, kMenuOrder[i])) return bt;
    return nullptr;
}

rt::GameObject* GoddessNavigation::FindFirstDropItem() const {
    rt::GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (rt::GameObject* element : detailAllButtons) {
        if (!IsDropItem(element)) continue;
        const rt::Vec2 at = nav::ScreenPos(element);
        // The lowest score wins, which favours the top left with height counting double. An item
        // at (100, 300) scores -500, its right neighbour at (200, 300) -400 and the one below at
        // (100, 200) -300, so the first is taken.
        const float score = at.x - 2.0f * at.y;
        if (score < bestScore) {
            bestScore = score;
            best = element;
        }
    }
    return best;
}

bool GoddessNavigation::IsLastRowDropItem(const rt::GameObject* item) const {
    const float y = nav::ScreenPos(item).y;
    // An item counts as lower only if it is more than 1 unit down, so small differences within a
    // row do not matter: beside 200, 199.5 is the same row and 120 a lower one.
    for (const rt::GameObject* element : detailAllButtons)
        if (element != item && IsDropItem(element) && nav::ScreenPos(element).y < y - 1.0f) return false;
    return true;
}

void GoddessNavigation::DetailMoveTo(rt::GameObject* target) {
    // Null leaves the cursor where it is, so callers can pass on a search that found nothing
    // without testing it.
    if (!target) return;
    detailCurrent = target;
    // The list is scrolled before the highlight is placed, so the frame goes to the item's new
    // position.
    if (IsDropItem(target)) KeepInView(target);
    MoveCursorTo(target);
    HandleDropItemHover(target);
}

void GoddessNavigation::HandleDropItemHover(rt::GameObject* element) {
    if (!IsDropItem(element)) {
        ClearDropItemHover();
        return;
    }
    // The item box is set once per item, not again when a move ends on the same one.
    if (element == detailLastHoveredDropItem.get()) return;
    // The item's number comes from its name; if that is not a number, its place among its siblings
    // is used.
    int number = NumberOf(element);
    if (number < 0) number = element->siblingIndex();
    if (GoddessUI* ui = Ui()) ui->SetItemInfoBox(number);
    detailLastHoveredDropItem = element;
}

void GoddessNavigation::ClearDropItemHover() {
    // The box is cleared with -1 only if this cursor had set it for an item that still exists.
    // Otherwise just the reference is dropped and the screen is left alone.
    if (!detailLastHoveredDropItem.get()) {
        detailLastHoveredDropItem.reset();
        return;
    }
    if (GoddessUI* ui = Ui()) ui->SetItemInfoBox(-1);
    detailLastHoveredDropItem.reset();
}

void GoddessNavigation::HandleDetailDungeonInput(rt::Vec2i dir) {
    GoddessUI* ui = Ui();
    rt::GameObject* current = detailCurrent.get();
    if (dir == rt::Vec2i{}) {
        if (nav::PopupConfirmPressed()) {
            cancelConsumed = true;
            // Drop items only show their information, so confirm on one is used up without an
            // action.
            if (!current || IsDropItem(current)) return;
            if (IsCloseButton(current)) {
                ClearDropItemHover();
                if (ui) ui->SetDetailDungeonPanel(false);
                return;
            }
            // Which button it was is noted before the press, because the press can hide it.
            const bool minus = nav::IsNamed(current, "MinusBt");
            const bool plus = nav::IsNamed(current, "PlusBt");
            nav::PressOwnButton(current);
            // If the press has hidden the button, the cursor passes to its counterpart, for
            // example from PlusBt to MinusBt. Without this the next Step would find the widget
            // hidden and send the cursor to the menu buttons.
            if ((minus || plus) && !nav::IsShown(current) && current->parent()) {
                rt::GameObject* other = nav::ShownAt(current->parent(), minus ? "PlusBt" : "MinusBt");
                if (other) {
                    detailCurrent = other;
                    MoveCursorTo(other);
                }
            }
        } else if (nav::PopupCancelPressed()) {
            ClearDropItemHover();
            if (ui) ui->SetDetailDungeonPanel(false);
            cancelConsumed = true;
        }
        return;
    }
    RefreshDetailButtons();
    const bool onMenu = IsMenuButton(current);
    // Down stops at the menu row. The fixed moves that follow come before the search by distance,
    // so it cannot pick a different target for them.
    if (onMenu && dir.y < 0) return;
    if (nav::IsNamed(current, "PlusBt") && dir.x > 0) {
        DetailMoveTo(FindFirstDropItem());
        return;
    }
    if (onMenu && dir.x > 0) {
        rt::GameObject* next = FindNextMenuButton(current, +1);
        // Past the last shown menu button, right carries on into the drop items. To the left there
        // is no such continuation, and the cursor stays.
        DetailMoveTo(next ? next : FindFirstDropItem());
        return;
    }
    if (onMenu && dir.x < 0) {
        DetailMoveTo(FindNextMenuButton(current, -1));
        return;
    }
    const bool onDrop = IsDropItem(current);
    // Down from the lowest row of items stays put instead of letting the search jump to a widget
    // outside the list.
    if (onDrop && dir.y < 0 && IsLastRowDropItem(current)) return;
    std::vector<rt::GameObject*> candidates;
    for (rt::GameObject* element : detailAllButtons) {
        if (element == current) continue;
        if (dir.x != 0 && IsCloseButton(element)) continue;
        // Drop items are candidates when moving right, when already among them or when there is no
        // current widget. So left, up or down from the buttons does not stray into the list. The
        // close button is left out of sideways moves.
        const bool everyOther = dir.x > 0 || onDrop || !current;
        if (!everyOther && IsDropItem(element)) continue;
        candidates.push_back(element);
    }
    DetailMoveTo(nav::NearestButton(current, dir, candidates));
}

// ------------------------------------------------------------------ the exchange

void GoddessNavigation::RefreshTokenItems() {
    tokenItems.clear();
    const GoddessUI* ui = goddessUI.get();
    rt::GameObject* items = ui && ui->GetUnknownTokenObj() ? ui->GetUnknownTokenObj()->find("Popup/Scroll/Items") : nullptr;
    // Cells are looked up by the names "0" to "9" and hidden ones are skipped, so tokenGridIndex
    // is a place among the shown cells and need not equal the name.
    for (int i = 0; i < 10; ++i)
        if (rt::GameObject* cell = nav::ShownAt(items, std::to_string(i))) tokenItems.push_back(cell);
    tokenGridColumns = DetectColumns(items);
    // Falls back to 5 columns when the layout gives no usable count; ten cells then make two rows.
    if (tokenGridColumns < 2) tokenGridColumns = 5;
}

rt::GameObject* GoddessNavigation::GetUnknownTokenClose() const {
    const GoddessUI* ui = goddessUI.get();
    return ui ? nav::ShownAt(ui->GetUnknownTokenObj(), "Popup/Button_Close", "Popup/CloseBt") : nullptr;
}

void GoddessNavigation::TokenMoveTo(int index) {
    if (index < 0 || index >= static_cast<int>(tokenItems.size())) return;
    tokenGridIndex = index;
    rt::GameObject* cell = tokenItems[static_cast<std::size_t>(index)];
    KeepInView(cell);
    MoveCursorTo(cell);
}

void GoddessNavigation::HandleUnknownTokenInput(rt::Vec2i dir) {
    const int total = static_cast<int>(tokenItems.size());
    if (dir == rt::Vec2i{}) {
        const bool confirm = nav::PopupConfirmPressed();
        // Confirm on a cell presses it. Confirm on the close button shares the next branch with
        // cancel and closes the exchange.
        if (confirm && !tokenOnClose) {
            if (tokenGridIndex >= 0 && tokenGridIndex < total) nav::PressOwnButton(tokenItems[static_cast<std::size_t>(tokenGridIndex)]);
            cancelConsumed = true;
        } else if (confirm || nav::PopupCancelPressed()) {
            if (GoddessUI* ui = Ui()) ui->ClickChangeUnknownTokenBt(false);
            cancelConsumed = true;
        }
        return;
    }
    if (tokenOnClose) {
        // Only a straight down leaves the close button, and it leads to the first cell, not to the
        // one the cursor came from.
        if (dir.y < 0 && dir.x == 0 && total > 0) {
            tokenOnClose = false;
            TokenMoveTo(0);
        }
        return;
    }
    const int next = nav::NavigateGrid(tokenGridIndex, dir, total, tokenGridColumns);
    if (next >= 0) {
        TokenMoveTo(next);
    } else if (dir.y > 0 && dir.x == 0 && tokenGridIndex < tokenGridColumns) {
        if (rt::GameObject* close = GetUnknownTokenClose()) {
            tokenOnClose = true;
            MoveCursorTo(close);
        }
    }
}

// ------------------------------------------------------------------ the selection

void GoddessNavigation::RefreshSelectAllButtons() {
    selectAllButtons.clear();
    const GoddessUI* ui = goddessUI.get();
    rt::GameObject* popup = ui && ui->GetSelectTokenObj() ? ui->GetSelectTokenObj()->find("Popup") : nullptr;
    if (!popup) return;
    const auto add = [this](rt::GameObject* widget) {
        if (widget) selectAllButtons.push_back(widget);
    };
    add(nav::ShownAt(popup, "Button_Close", "CloseBt"));
    rt::GameObject* items = popup->find("Items");
    // Each shown ticket row is followed by its own "AllBt". FindFirstTokenItem relies on this
    // order to return the lowest shown number.
    for (int i = 0; i < GoddessUI::kTicketTypes; ++i) {
        rt::GameObject* row = nav::ShownAt(items, std::to_string(i));
        add(row);
        if (row) add(nav::ShownAt(row, "AllBt"));
    }
    add(nav::ShownAt(popup, "Items/UpBt", "UpBt"));
    add(nav::ShownAt(popup, "ChangeBt", "OkBt"));
}

rt::GameObject* GoddessNavigation::FindFirstTokenItem() const {
    for (rt::GameObject* element : selectAllButtons)
        if (IsTokenItem(element)) return element;
    return selectAllButtons.empty() ? nullptr : selectAllButtons.front();
}

rt::GameObject* GoddessNavigation::GetSelectTokenClose() const {
    const GoddessUI* ui = goddessUI.get();
    return ui ? nav::ShownAt(ui->GetSelectTokenObj(), "Popup/Button_Close", "Popup/CloseBt") : nullptr;
}

void GoddessNavigation::HandleSelectTokenInput(rt::Vec2i dir) {
    RefreshSelectAllButtons();
    GoddessUI* ui = Ui();
    if (dir != rt::Vec2i{}) {
        if (rt::GameObject* next = nav::NearestButton(selectCurrent.get(), dir, selectAllButtons)) {
            selectCurrent = next;
            // Remembers the last row passed, so that the cursor can return to it after "AllBt" or
            // after the upgrade panel.
            if (IsTokenItem(next)) lastSelectedToken = next;
            MoveCursorTo(next);
        }
        return;
    }
    const bool confirm = nav::PopupConfirmPressed();
    const bool cancel = !confirm && nav::PopupCancelPressed();
    if (!confirm && !cancel) return;
    // Set before the current widget is examined, so a confirm with nothing under the cursor is
    // used up too.
    cancelConsumed = true;
    rt::GameObject* current = selectCurrent.get();
    if (cancel || (current && current == GetSelectTokenClose())) {
        if (ui) ui->CloseSelectTokenPanel();
        return;
    }
    if (!current || !ui) return;
    if (IsTokenItem(current)) {
        lastSelectedToken = current;
        // The ticket type is read from the row's name, because the place in the list is shifted by
        // hidden rows and by the "AllBt" entries. The type is selected first, then the selection
        // is ended.
        ui->SelectTypeToken(NumberOf(current));
        ui->EndSelectTypeToken();
    } else if (nav::IsNamed(current, "AllBt")) {
        ui->SelectTypeAllButton();
        if (rt::GameObject* back = lastSelectedToken.get()) {
            // The list is rebuilt after the call, as the shown widgets may have changed; the
            // cursor goes back to the remembered row only if that is still in it.
            RefreshSelectAllButtons();
            if (nav::Listed(selectAllButtons, back)) {
                selectCurrent = back;
                MoveCursorTo(back);
            }
        }
    } else {
        nav::PressOwnButton(current);
    }
}

// ------------------------------------------------------------------ the upgrade

rt::GameObject* GoddessNavigation::GetUpgradeSlider() const {
    const GoddessUI* ui = goddessUI.get();
    return ui ? nav::ShownAt(ui->GetUpgradeTokenPanelObj(), "Popup/Slider") : nullptr;
}

rt::GameObject* GoddessNavigation::GetUpgradeChangeBt() const {
    const GoddessUI* ui = goddessUI.get();
    return ui ? nav::ShownAt(ui->GetUpgradeTokenPanelObj(), "Popup/ChangeBt", "Popup/OkBt") : nullptr;
}

void GoddessNavigation::HandleUpgradeTokenInput(rt::Vec2i dir) {
    GoddessUI* ui = Ui();
    // Index 0 is the slider and 1 the change button. Sideways on the slider ends here even when no
    // slider is found, so a diagonal changes the value and not the focus.
    if (upgradeBtnIndex == 0 && dir.x != 0) {
        rt::GameObject* sliderObj = GetUpgradeSlider();
        if (rt::Slider* slider = sliderObj ? sliderObj->getComponent<rt::Slider>() : nullptr) {
            // One step changes the value by 1 and the ends hold: at a maximum of 10, right gives
            // 11, which is clamped to 10. The text is refreshed afterwards, so that it can reflect
            // the new value.
            slider->setValue(std::clamp(slider->value() + static_cast<float>(dir.x), slider->minValue(), slider->maxValue()));
            if (ui) ui->SetUpgradeTokenMent();
        }
        return;
    }
    if (upgradeBtnIndex == 0 && dir.y < 0 && dir.x == 0) {
        upgradeBtnIndex = 1;
        MoveCursorTo(GetUpgradeChangeBt());
        return;
    }
    if (upgradeBtnIndex == 1 && dir.y > 0 && dir.x == 0) {
        upgradeBtnIndex = 0;
        MoveCursorTo(GetUpgradeSlider());
        return;
    }
    if (dir != rt::Vec2i{}) return;
    if (nav::PopupConfirmPressed()) {
        // Confirm on the slider does nothing but is still used up; the exchange needs the cursor
        // on the change button.
        if (upgradeBtnIndex == 1 && ui) ui->ChangeUpgradeTokenOkButton();
        cancelConsumed = true;
    } else if (nav::PopupCancelPressed()) {
        // The cursor is not moved here; the next Step sees the flag cleared and takes it back to
        // the token selection.
        if (ui) ui->ClickUpgradeTokenOn(false);
        cancelConsumed = true;
    }
}

}  // namespace game
