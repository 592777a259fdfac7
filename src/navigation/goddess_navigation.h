// The goddess panel's navigator (see panel_navigation.h): a highlight "GoddessNavCursor" that
// follows whichever of the panel's pages is open, chosen from GoddessUI's open flags every frame
// in the order info page, destination detail, ticket upgrade, token selection, unknown-token
// exchange, destination list. The talk button switches it on (Activate, the cursor on the first
// shown destination); while off, any open flag switches it on by itself without resetting its
// positions (a detail opened by a goddess world's exit portal gets its cursor that way).
//
// Destination list: up and down walk the destinations, up from the first reaches the info button
// (the close button when there is none), right from info the close button, left back, down from
// either the first destination; with the demon page unlocked left and right switch pages onto
// their first button. Confirm presses, confirm on close or cancel closes the panel.
// Info page: the highlight hides; confirm or cancel closes it back onto the info button.
// Detail: the cursor opens on "MoveBt" ("ReEnterBt", "ExitBt"); right walks the menu buttons
// "ExitBt", "MoveBt", "ReEnterBt" and then the drop list's top-left cell, whose info box shows
// while the cursor is on a drop; other moves choose by world position (the button rule); down
// from a menu button or a lowest drop does nothing; a difficulty button that hides at its limit
// hands the cursor to the other one; cancel closes the detail (the cursor returns to the
// destination last under it).
// Exchange: a grid of the shown token cells (its layout's columns, 5 when that gives fewer than
// 2), opened on the last cell; up from the first row reaches the close button, down from it cell 0.
// Selection: moves by world position; confirm on a ticket type assigns one token, "AllBt" the rest
// (the cursor returns to the type last chosen); cancel closes it (and an open upgrade).
// Upgrade: left and right step the slider within its limits, down reaches the change button, up
// returns; confirm there upgrades; cancel closes the upgrade (the cursor returns to the type last
// under it in the selection).
// Confirm and cancel act on the open page even when the cursor has no target there (such a
// confirm presses nothing); either sets cancelConsumed when used. A frame with a direction
// ignores confirm and cancel. The scene's close and change buttons are found under either of
// their names ("Button_Close" or "CloseBt", "ChangeBt" or "OkBt").
#pragma once

#include <vector>

#include "input/nav_input.h"
#include "navigation/panel_navigation.h"
#include "navigation/popup_cursor_kit.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class GoddessUI;

class GoddessNavigation : public PanelNavigation {
public:
    enum class FocusZone : int { MainPopup = 0, UnknownToken = 1, SelectToken = 2, UpgradeToken = 3, DetailDungeon = 4 };
    enum class MainTopFocus : int { None = 0, Info = 1, Close = 2 };
    static constexpr const char* kCursorName = "GoddessNavCursor";
    // The destination list's buttons, in their order.
    static constexpr const char* kMainButtonNames[] = {"ChangeUnknownTokenBt", "MoveStoneBt", "MoveDeathRoomBt", "MoveDarkBt",
                                                       "MoveDragonBt", "DemonGateBt0", "DemonGateBt1", "DemonGateBt2"};

    void Activate();
    void Deactivate();

    FocusZone Zone() const { return currentZone; }
    MainTopFocus TopFocus() const { return mainTopFocus; }
    int MainIndex() const { return mainBtnIndex; }
    rt::GameObject* CursorTarget() const { return highlight.Target(); }
    bool CursorShowing() const { return highlight.Showing(); }
    rt::GameObject* DetailCurrent() const { return detailCurrent.get(); }
    rt::GameObject* HoveredDrop() const { return detailLastHoveredDropItem.get(); }
    int TokenIndex() const { return tokenGridIndex; }
    int TokenColumns() const { return tokenGridColumns; }
    bool TokenOnClose() const { return tokenOnClose; }
    rt::GameObject* SelectCurrent() const { return selectCurrent.get(); }
    int UpgradeIndex() const { return upgradeBtnIndex; }

    // The columns of a grid layout on `parent` (1 without one; see the toolkit's padded fit).
    static int DetectColumns(const rt::GameObject* parent);

protected:
    void Step() override;

private:
    GoddessUI* Ui();
    rt::GameObject* PanelObj() const;
    void MoveCursorTo(rt::GameObject* target);
    void HideCursor() { highlight.Hide(); }
    void ClosePanel();

    // The destination list.
    void RefreshMainButtons();
    rt::GameObject* GetMainPopupInfo() const;
    rt::GameObject* GetMainPopupClose() const;
    void EnterMainPopup();
    void HandleMainPopupInput(rt::Vec2i dir);

    // The detail.
    rt::GameObject* GetDetailPanelPopup() const;
    rt::GameObject* GetDetailDropItemPopup() const;
    void RefreshDetailButtons();
    rt::GameObject* FindDetailMoveButton() const;
    rt::GameObject* FindNextMenuButton(const rt::GameObject* from, int step) const;
    rt::GameObject* FindFirstDropItem() const;
    bool IsLastRowDropItem(const rt::GameObject* item) const;
    void DetailMoveTo(rt::GameObject* target);
    void HandleDropItemHover(rt::GameObject* element);
    void ClearDropItemHover();
    void HandleDetailDungeonInput(rt::Vec2i dir);

    // The exchange.
    void RefreshTokenItems();
    rt::GameObject* GetUnknownTokenClose() const;
    void TokenMoveTo(int index);
    void HandleUnknownTokenInput(rt::Vec2i dir);

    // The selection.
    void RefreshSelectAllButtons();
    rt::GameObject* FindFirstTokenItem() const;
    rt::GameObject* GetSelectTokenClose() const;
    void HandleSelectTokenInput(rt::Vec2i dir);

    // The upgrade.
    rt::GameObject* GetUpgradeSlider() const;
    rt::GameObject* GetUpgradeChangeBt() const;
    void HandleUpgradeTokenInput(rt::Vec2i dir);

    rt::Ref<GoddessUI> goddessUI;
    FocusZone currentZone = FocusZone::MainPopup;
    std::vector<rt::GameObject*> mainButtons;
    int mainBtnIndex = 0;
    MainTopFocus mainTopFocus = MainTopFocus::None;
    std::vector<rt::GameObject*> detailAllButtons;
    rt::Ref<rt::GameObject> detailCurrent;
    rt::Ref<rt::GameObject> detailLastHoveredDropItem;
    std::vector<rt::GameObject*> tokenItems;
    int tokenGridIndex = 0;
    int tokenGridColumns = 2;
    bool tokenOnClose = false;
    std::vector<rt::GameObject*> selectAllButtons;
    rt::Ref<rt::GameObject> selectCurrent;
    rt::Ref<rt::GameObject> lastSelectedToken;
    int upgradeBtnIndex = 0;
    nav::PopupHighlight highlight{{}, kCursorName};
    NavDirectionInput dirInput;
};

}  // namespace game
