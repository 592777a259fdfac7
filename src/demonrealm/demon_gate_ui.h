// The goddess panel's demon detail as the gate sees it: whether it is open, opening it for the
// gate's boss, closing it, refreshing it.
//
// Still partial: the live portrait of the selected boss (an off-screen picture of its preview)
// is not drawn; Present only remembers the boss and HidePortrait forgets it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/static_resets.h"

namespace game {

class GoddessUI;

class DemonGateUI : public rt::Component {
public:
    static inline DemonGateUI* Instance = nullptr;

    // The instance exists and its goddess panel's demon detail is open.
    static bool IsOpen();
    // Opens the demon detail for the gate's boss outside summon mode.
    static void Show();
    // When open, closes the goddess panel.
    static void Close();
    // When open, refreshes the detail.
    static void RefreshPresentation();

    void Present(int boss, int bossIndex);
    void HidePortrait();

    void awake() override;
    void onDestroy() override;

    int selectedBoss = -1;
    int previewedBoss = -1;

private:
    static GoddessUI* Goddess();

    static inline const bool staticResets_ = rt::StaticResets::keep("DemonGateUI", rt::StaticSpan::Scene, Instance);
};

}  // namespace game
