// The slime dungeon's result panel, on the run host "SlimeRegenManager(Clone)" beside the run.
//
// ShowResult opens "Canvas"/"SlimeDungeonResultPopup" (built in code on the first showing) with
// the game paused and the HUD's input routed to the slime navigation
// (CharControlUI::slimeResultPopupOn); either button ("OkBt", "Button_Close") calls
// OnCloseClick, which closes it and returns to the tower floor the player came from.
//
// The presentation runs on real time (the game stays paused): the panel fades in over 0.3 s, the
// level bar and the experience, gold and Zirl counters run from the start to the end state over
// 1.5 s, then up to twelve earned items appear one by one every 0.12 s in the order first earned,
// each with a hover box. Closing mid-presentation stops it.
#pragma once

#include <string>
#include <vector>

#include "dungeon/slime_monster_regen_system.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class GameObject;
}

namespace game {

class SlimeDungeonResultUI : public rt::Component {
public:
    static constexpr const char* kPanelName = "SlimeDungeonResultPopup";
    static constexpr const char* kPresentRoutine = "SlimeResultPresentation";
    static constexpr int kItemSlots = 12;
    static constexpr float fadeDuration = 0.3f;
    static constexpr float animationDuration = 1.5f;
    static constexpr float kRevealWait = 0.12f;

    struct LevelFrame {
        int level = 0;
        float percent = 0.0f;
    };
    // The bar at t (0..1) of a run from `startLevel` at `startPer` % to `endLevel` at `endPer` %.
    static LevelFrame LevelAt(int startLevel, float startPer, int endLevel, float endPer, float t);
    // "{0:F2}%": two decimals and a percent sign.
    static std::string PercentText(float percent);
    // The counters at t: "+" and the short number of amount x t (truncated); Zirl "+" and the
    // whole part.
    static std::string ResourceText(const rt::BigInt& amount, float t);
    static std::string ZirlText(int amount, float t);
    // The slot text of an earned item: its name, " x" and the count when above 1.
    static std::string ItemSlotText(int id, int count);

    void onDestroy() override;

    // Opens the panel for a finished run, game paused.
    void ShowResult(const SlimeDungeonResultData& data);
    // Closes the panel, time running again, and changes the stage back to the tower.
    void OnCloseClick();
    // The hover box of shown item `index`; hidden for an index outside them.
    void SetSlimeItemInfoBox(int index);
    bool IsShown() const { return shown; }

    SlimeDungeonResultData lastData;
    std::vector<int> displayedItemTypes;

private:
    rt::GameObject* Panel();
    void SetHudFlag(bool on);
    void ShowLevel(const LevelFrame& f);
    void ShowResources(float t);
    rt::Routine Present();
    rt::Routine FadeIn();
    rt::Routine LevelAnimation();
    rt::Routine ResourceAnimation();
    rt::Routine RevealItems();

    rt::Ref<rt::GameObject> panel;
    bool shown = false;
    bool levelDone = false;
    bool resourcesDone = false;
};

// Builds "SlimeDungeonResultPopup" below `canvas` (hidden); both buttons close it through the
// result panel of the run host.
void BuildSlimeDungeonResultPanel(rt::GameObject& canvas);

}  // namespace game
