// The slime dungeon's entry panel, on the host object "GameManager".
//
// A floor clear that brings a slime portal stores its offer here (FirstSetSlimeDungeonNum: a
// slime world, floor 1, at the tower's difficulty); using the portal opens the panel
// ("Canvas"/"SlimeDungeonPopup", built in code on the first opening) with the game and its music
// paused. It shows the world's name and difficulty, an enter and a close button; entering stores
// the world under "LatestOtherWorldType" and changes the stage to it.
//
// dungeonBossType is the boss of the offered world: 0 or 1 pick one of the world's two slime
// bosses and their artifacts, any other value offers none. The drop preview
// (MonsterDropItemInfo::GetDropItemList of the slime world, on the same host) reads it for its
// boss row, and the room monster placement places that boss.
//
// Still partial: the four option slots with the item picker, the preview pictures and the drop
// list are not built, so GetPlusDungeonOption answers the totals fixed at entry, which stay 0,
// and the boss is always variant 0.
#pragma once

#include "dungeon/stage_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}

namespace game {

class SlimeDungeonPopupUI : public rt::Component {
public:
    enum class PlusDungeonOption { Exp = 0, Gold = 1, Drop = 2, Time = 3, Zirl = 4 };

    static constexpr const char* kPanelName = "SlimeDungeonPopup";
    static constexpr const char* kLatestOtherWorldTypeKey = "LatestOtherWorldType";

    void awake() override;

    // The offer of a floor clear: the slime world (floor 1) and its difficulty; ready to enter.
    void FirstSetSlimeDungeonNum(StageManager::OtherWorld world);
    // Opens or closes the panel; nothing without an offered world. Open: the game and its music
    // paused, the world's name and difficulty shown. Closed: time running again.
    void SetSlimeDungeonPopup(bool on);
    // The option total fixed at entry (0 for any other value).
    int GetPlusDungeonOption(PlusDungeonOption option) const;
    // The enter button: nothing without an offer; else the panel closes, the world is stored as
    // the latest other world and the stage changes to it; the portal panel forgets its hand-over.
    void EnterDungeon();
    int GetDungeonBossType() const { return dungeonBossType; }
    int GetSlimeDungeonNumUI() const { return nowSetSlimeUI; }

    StageManager::OtherWorld otherWorld{static_cast<int>(StageManager::OtherWorldType::None), 0, 0};
    bool setAndEnterOk = false;
    int nowSetSlimeUI = -1;
    bool panelOn = false;
    int dungeonBossType = 0;
    // The option totals fixed at entry.
    int expPer = 0;
    int goldPer = 0;
    int zirlLv = 0;
    int dropPer = 0;
    int timeNum = 0;

private:
    rt::GameObject* Panel();
    void ShowTexts(rt::GameObject& panel);

    rt::Ref<StageManager> stageManager;
    rt::Ref<rt::GameObject> panel;
};

// Builds "SlimeDungeonPopup" below `canvas` (hidden): a backdrop, "Popup" with "TitleTx",
// "DifficultyTx", the buttons "EnterBt" and "Button_Close" (objects that exist are reused).
void BuildSlimeDungeonPopup(rt::GameObject& canvas);

}  // namespace game
