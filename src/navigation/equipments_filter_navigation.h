// The keyboard cursor of the equipment option filter popup (EquipmentsFilterUI, on
// "GameManager"). The router calls it every frame while the popup is open over the menu, in its
// keyboard path only; it does nothing without a keyboard. A highlight frame "FilterNavCursor"
// moves over five zones: the equipment-kind tabs (stepped up and down, in the order of
// equipTabNames), the grid of the active option boxes (optionColumns wide), the required-count
// box ("MinusBt", "PlusBt"), the bottom buttons ("OkBt", "CancelBt") and the close button.
//
// Directions come from the keys alone (W / Up, S / Down, A / Left, D / Right, in that
// precedence), with the fixed repeat: again after 0.35 s, then every 0.1 s while held, also
// against a border. Confirm (NavInput, so also the pad's attack button) clicks the widget under
// the cursor; on the close button it presses "CancelBt". Cancel (Escape or the pad's cancel)
// presses "CancelBt" and always sets cancelConsumed, so the router's Escape does not also close
// the menu in that frame. Every press goes through the popup's own buttons; a button that does
// not answer a touch does nothing.
#pragma once

#include <array>
#include <vector>

#include "navigation/nav_toolkit.h"
#include "navigation/panel_navigation.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class EquipmentsFilterUI;

class EquipmentsFilterNavigation : public PanelNavigation {
public:
    enum class Zone { EquipTabs = 0, Options = 1, NumBox = 2, BottomButtons = 3, CloseButton = 4 };
    static constexpr const char* kCursorName = "FilterNavCursor";
    static constexpr float repeatDelay = 0.35f;
    static constexpr float repeatInterval = 0.1f;
    static constexpr std::array<const char*, 7> equipTabNames = {"Weapon", "Helmet", "Armor", "Shoes",
                                                                 "Ring",   "Earring", "Necklace"};

    // The popup opened: the cursor starts on the first equipment tab. Nothing when the popup's
    // widgets or the filter screen are missing (tried again on the next opening).
    void OnPanelOpened();
    // The popup closed: the cursor hides and a held key's repeat ends.
    void OnPanelClosed();
    // The filter screen's calls on opening and closing.
    void Activate() { OnPanelOpened(); }
    void Deactivate() { OnPanelClosed(); }

    // One step of the cursor.
    void MoveDirection(int dx, int dy);
    // The action of the widget under the cursor.
    void ConfirmSelection();
    // Presses "CancelBt"; the cancel is used.
    void CancelPanel();
    // The option grid's columns: the grid layout's fixed count, else as many cells as fit its
    // width; 2 without a grid layout.
    void RecalculateOptionColumns();

    // The widget the cursor stands on (none while hidden).
    rt::GameObject* CursorTarget() const { return highlight.target.get(); }
    bool CursorShown() const { return highlight.Showing(); }

    Zone currentZone = Zone::EquipTabs;
    int equipTabIdx = 0;
    int optionIdx = 0;
    int numBoxIdx = 0;
    int bottomIdx = 0;
    int optionColumns = 3;
    std::vector<rt::GameObject*> equipTabs;
    std::vector<rt::GameObject*> activeOptions;
    float keyRepeatTimer = 0.0f;
    bool keyHeld = false;
    rt::Vec2i lastKeyDir{};
    bool isActive = false;

protected:
    void Step() override;

private:
    bool EnsureRefs();
    void CollectEquipTabs();
    void CollectActiveOptions();
    void EnsureOptionVisible();
    void UpdateCursorVisual();
    rt::GameObject* ZoneTarget() const;
    void Press(rt::GameObject* widget);

    rt::Ref<EquipmentsFilterUI> filterUI;
    rt::Ref<rt::GameObject> popupTf;
    rt::Ref<rt::GameObject> equipContentsTf;
    rt::Ref<rt::GameObject> optionContentsTf;
    rt::Ref<rt::GameObject> minusBt;
    rt::Ref<rt::GameObject> plusBt;
    rt::Ref<rt::GameObject> okBt;
    rt::Ref<rt::GameObject> cancelBt;
    rt::Ref<rt::GameObject> closeBt;
    nav::CursorHighlight highlight;
    nav::HeldButton pressed;
    bool refsInitialized = false;
};

}  // namespace game
