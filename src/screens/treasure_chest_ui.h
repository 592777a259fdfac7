// The treasure-chest reward panel, on the host object "GameManager": opened by the pick-up
// action for the chest that last registered itself with the panel ("Canvas" /
// "TreasureChestPanel", built in code). It pauses the game and the music and lists the chest's
// basic contents (row 0) and its bonus contents (row 1), four boxes a row; the Get button opens
// the chest through TreasureChestInfo::ForceKillAndOpen with the bonus contents (every chest
// grants them) and closes the panel. Closing by cancel keeps the binding, so picking the chest up
// again shows the same contents; one chest is opened once through the panel.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class TreasureChestInfo;

class TreasureChestUI : public rt::Component {
public:
    static constexpr const char* kPanelPath = "Canvas/TreasureChestPanel";
    static constexpr const char* kTextTable = "TreasureChest";
    static constexpr int kBoxNum = 4;
    static constexpr rt::Color itemEnableImgColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr rt::Color itemEnableTxColor{0.95f, 0.95f, 0.95f, 1.0f};

    void awake() override;

    // The chest the panel shows (none to unbind); held by a reference that dies with the chest.
    void SetTreasureChestInfo(TreasureChestInfo* chest);
    TreasureChestInfo* GetTreasureChestInfo() const;

    // Opens the reward panel for the chest last registered with the panel; nothing when none.
    void SetTreasureContentsAndOpnePanel();
    // Opens the bound chest (once) with its bonus contents and closes the panel.
    void ClickGetButton();
    void ClosePanel();
    bool GetAdsCheck() const { return adsCheck; }

    // The picture path of an entry's id: jewels of potential, chaos and fate from the material
    // folder by name, every other id by its item path.
    static std::string IconPathOf(int item);

    // The pick-up requests so far (SetTreasureContentsAndOpnePanel calls).
    int openRequestCount = 0;
    // The panel can be shown; no chest offers its pick-up item while it is false.
    bool panelReady = true;

    bool treasureChestPanelOn = false;
    // The next opening includes the bonus contents: set when a chest is bound, cleared by Get.
    bool adsCheck = false;
    bool open = false;
    // The ad button of the input router's older path: the bonus needs no ad, so it is only counted.
    void ClickAdsButton() { ++adsButtonClickCount; }
    int adsButtonClickCount = 0;

private:
    void FindWidgets();
    void FillRow(int row, bool plus);

    rt::Ref<TreasureChestInfo> treasureChestInfo;
    rt::Ref<rt::GameObject> treasureChestPanelObj;
    rt::Ref<rt::GameObject> treasureChestInfoparent;
};

// Builds "TreasureChestPanel" under the canvas (closed); again is harmless.
void BuildTreasureChestPanel(rt::GameObject& canvas);

}  // namespace game
