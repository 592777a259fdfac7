// The cloud panel and the cloud status popup, on "GameManager".
//
// The panel "Canvas2"/"OptionPanel"/"CloudPanel" (built by BuildCloudPanel when the scene lacks
// it) shows the player id ("UidBox"), the link state with the cloud play time ("ContentsBox"),
// the check marks of "PlayGamesLink" and "NimbusLink", the save button, the deletion of the
// cloud save in two confirmations, the account deletion and the older saved game of the
// platform game services (the button "PrivateCloudBt", labelled by CloudBtOS, opens its
// sub-panel, whose import and deletion run PlayCloudDataManager). Its six sub-panels are closed one at a time, the newest kind first,
// by the navigator's cancel (CloseTopCloudSubPanel).
//
// The status popup "ClouePopup" on the play screen's top bar shows a message for 4 s of game
// time, then plays "Off" for 1 s; while cloud saving is blocked it shows the red blocked line
// in between (the controller sets and clears that line). The timer runs on game time, so it
// stands still while the game is paused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/math.h"

namespace rt {
class GameObject;
class Text;
class Image;
class Animator;
}  // namespace rt

namespace game {

class NimbusCloudSaveData;
class MessagePopupUI;
class SoundEffectManager;

class CloudUI : public rt::Component {
public:
    static constexpr const char* kPanelPath = "OptionPanel/CloudPanel";  // under "Canvas2"
    static constexpr const char* kPopupPath = "NormalPanel/TopBar/Status_All/ClouePopup";  // under "Canvas"
    // The sub-panels in the order the navigator's cancel closes them.
    static constexpr const char* kSubPanels[6] = {"SecondAccountDeletePanel", "AccountDeletePanel",
                                                  "DeleteCheckPanel",         "DataDeletePanel",
                                                  "PrivateDeleteCheckPanel",  "PrivateCloudPanel"};
    static constexpr float kPopupShowSeconds = 4.0f;
    static constexpr float kPopupHideSeconds = 1.0f;
    static constexpr rt::Color CloudSaveBlockedPopupColor{0.55f, 0.08f, 0.08f, 0.95f};
    static constexpr rt::Color CloudSaveBlockedTextColor{1.0f, 0.86f, 0.86f, 1.0f};

    void awake() override;
    // The account modal's notices of this scene load (AccountActionsUI::OnSceneLoaded).
    void start() override;
    void onLanguageChanged() override { RefreshRuntimeLocale(); }

    // Opens (refreshing the id and link lines, closing the sub-panels but the older saved
    // game's delete check) or closes the panel.
    void SetCloudPanelOn(bool on);
    // The link state text and the two check marks.
    void ChangeLinkCheckAndCentents();
    void CloseCloudPanelFromNavigator();
    // Hides the first open sub-panel in kSubPanels order; false when none is open.
    bool CloseTopCloudSubPanel();
    void DeactivateCanvas2OptionPanelIfIdle();

    // The status popup shows `text` for 4 s (and 1 s of its closing).
    void CloudPopupActive(std::string_view text);
    void CloudPopupDisable();
    void SetCloudPopupAnimatorEnabled(bool enabled);
    void ApplyCloudPopupStyle(bool blocked);
    void CacheCloudPopupStyle();
    // The persistent line that tells why cloud saving is unavailable.
    void SetCloudSaveBlockedStatus(std::string_view text);
    void RestoreCloudSaveBlockedStatus();
    void ClearCloudSaveBlockedStatus();

    void ClickPrivateCheckDataDeletePanelOn(bool on) { ShowSubPanel("PrivateDeleteCheckPanel", on); }
    void ClickFirstDataDeletePanelOn(bool on) { ShowSubPanel("DataDeletePanel", on); }
    void ClickCheckDataDeletePanelOn(bool on) { ShowSubPanel("DeleteCheckPanel", on); }
    void ClickSecondDeleteAccountPanelOn(bool on) { ShowSubPanel("SecondAccountDeletePanel", on); }
    void ClickPrivateCloudPanel(bool on);
    void LoadPrivateCloudDatas();
    void DeletePrivateCloudDatas();
    void DeleteCloudDatas();
    // The deletion of the player's cloud data ended.
    void DeleteEndCloudDatas(bool deleted);
    void ClickDeleteAccountPanelOn(bool on);
    void ClickDeleteAccountLinkButton();
    void ClickDeleteNimbusIdLink();
    void ClickPrivacyButton();
    void ClickUseRoleButton();
    // The save button: a save when the manual-save wait is over, else "FailSaveCloud".
    void SaveCloudButton();
    void RefreshRuntimeLocale();

    // The popup's shown text, its blocked style and whether its state machine runs.
    std::string PopupText() const;
    bool PopupShown() const;
    bool PopupAnimatorEnabled() const;
    rt::GameObject* PanelObject() const { return cloudPanelObj.get(); }

    bool cloudPanelOn = false;  // the panel is open (read by the menu's escape handling)
    bool cloudMentDisableDelayOn = false;
    bool cloudSaveBlockedStatusOn = false;
    std::string cloudSaveBlockedStatus;  // the blocked-status line's text while it is on
    // The last message the popup was given (kept after it hides; the state digest reads it).
    std::string lastPopupText;
    int linkStateRefreshes = 0;  // the flows' requests of ChangeLinkCheckAndCentents
    std::optional<bool> lastDeleteEnd;

private:
    void TakeWidgets();
    void ShowLinkState();
    void ButtonSound();
    void ShowSubPanel(std::string_view name, bool on);
    void SetNavigation(bool on);
    void StartHideTimer();
    void Toast(const std::string& text, int type);
    NimbusCloudSaveData* Controller();
    void SetPopupText(std::string_view text);

    rt::Ref<rt::GameObject> cloudPanelObj;
    rt::Ref<rt::GameObject> cloudPopupTf;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Ref<rt::GameObject> cloudPopupObj;
    rt::Ref<rt::Animator> cloudPopupAni;
    rt::Ref<rt::Text> cloudTx;
    rt::Ref<rt::Image> cloudPopupImage;
    rt::Color cloudPopupDefaultColor{};
    rt::Color cloudTxDefaultColor{};
    bool cloudPopupStyleCached = false;
    rt::Ref<NimbusCloudSaveData> nimbusCloudSaveData;
    rt::Ref<MessagePopupUI> messagePopupUI;
};

// Builds "OptionPanel"/"CloudPanel" under `canvas2` (closed) with its widgets and sub-panels, and
// the status popup under "Canvas"'s top bar; both are reused when they exist.
void BuildCloudPanel(rt::GameObject& canvas2);
void BuildCloudStatusPopup(rt::GameObject& canvas);
// The button "CloudButton" beside "KeySettingButton" on the menu's settings screen.
void BuildCloudEntryButton(rt::GameObject& canvas);

}  // namespace game
