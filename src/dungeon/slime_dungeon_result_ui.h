// The slime dungeon's result panel, on the run host "SlimeRegenManager(Clone)" beside the run.
//
// ShowResult opens "Canvas"/"SlimeDungeonResultPanel" (built in code on the first showing) with
// the game paused and the HUD's input routed to the slime navigation
// (CharControlUI::slimeResultPopupOn); either button ("OkBt", "Button_Close") calls
// OnCloseClick, which closes it and returns to the tower floor the player came from.
//
// Still partial: the record is shown as plain texts (world, difficulty, time, level and percent
// at the end, experience, gold, Zirl and the items earned); the fade, the level bar's and the
// counters' animation, the item slots with their hover box and the navigation's cursor are not
// built.
#pragma once

#include <string>

#include "dungeon/slime_monster_regen_system.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}

namespace game {

class SlimeDungeonResultUI : public rt::Component {
public:
    static constexpr const char* kPanelName = "SlimeDungeonResultPanel";

    void onDestroy() override;

    // Opens the panel for a finished run, game paused.
    void ShowResult(const SlimeDungeonResultData& data);
    // Closes the panel, time running again, and changes the stage back to the tower.
    void OnCloseClick();
    bool IsShown() const { return shown; }
    // The item lines of a record: the item's name, " x" and the count when above 1, one a line.
    static std::string ItemLines(const SlimeDungeonResultData& data);

    SlimeDungeonResultData lastData;

private:
    rt::GameObject* Panel();
    void SetHudFlag(bool on);

    rt::Ref<rt::GameObject> panel;
    bool shown = false;
};

// Builds "SlimeDungeonResultPanel" below `canvas` (hidden); both buttons close it through the
// result panel of the run host.
void BuildSlimeDungeonResultPanel(rt::GameObject& canvas);

}  // namespace game
