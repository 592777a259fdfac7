// The quest panel and the HUD's quick-quest rows, on the host object "GameManager".
//
// Widgets (built by BuildQuestPanel below "Canvas", found in awake): "QuestPanel" with
// "CheckPanel" (the give-up confirmation), "List" / "PopupQuest0..2" (one popup per quest level:
// "Text_QuestLevel", "ContentsTx", "Button" / "Text", "RefreshBt", "Button_Close", "ItemBox" with
// "NumberArea" / "Text", "SkillImg" and "GradeFrame" / "Item") and "OffEvilStoneMission"; the rows
// "NormalPanel" / "QuickQuestPanel" / "Info0..2" ("Text", "Image", "Flash", "Notify"), each a
// button with its animator (QuickQuestRowLook) that opens the check popup "Canvas" /
// "QuickQuestCheckPanel" ("Popup" / "Text_Title", "Text_Info", "GiveUpAndGetQuestBt",
// "MoveTowerBt" / "Text", "RewardAndGetQuestBt" / "ItemBox").
//
// Opening the panel pauses time and music; closing runs them again. The quick check popup
// restores the time scale it found on opening.
// Row text updates asked for during a frame are queued, one place a slot in the order of the
// latest request, and applied once after the frame's updates (lateUpdate); updates for a quest
// that has gone are dropped.
//
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/math.h"

namespace rt {
class Animator;
class AnimatorController;
class GameObject;
class Image;
class Text;
}  // namespace rt

namespace game {

class QuestManager;

class QuestUI : public rt::Component {
public:
    static constexpr int viewQuestNum = 3;
    static constexpr const char* QuickQuestViewCntKey = "QuickQuestViewCnt";

    void awake() override;
    // The rows of the saved quests: the start-up language load may refresh them before the
    // rows are found.
    void start() override;
    void lateUpdate() override;

    // --- The quest panel ---
    // Opens or closes the panel (the talk button of the quest NPC, cancel).
    void SetQuestPanel(bool on);
    // Shows or hides the give-up confirmation for `giveUpNum`.
    void SetGiveUpQuestPanel(bool on);
    // A popup's main button: accept an offer, claim a complete quest, or ask to give one up.
    void ClickButton(int num);
    // A popup's reroll button: a new offer, or the give-up question while a quest is active.
    void TryRefreshQuest(int n);
    // The give-up popup's OK.
    void ClickGiveUpQuest();
    // The evil-stone switch.
    void OffEvilStoneMissionBt();
    bool IsPopupActive(int num) const;
    int GetQuestStatus(int num) const;
    rt::GameObject* GetQuestPanelObj() const { return questPopupObj.get(); }
    const std::array<rt::Ref<rt::GameObject>, viewQuestNum>& GetQuestPopupTfs() const { return questPopupTfs; }

    // A quick row's tap: the check popup of a complete quest (claim) or of a quest of another
    // tower or difficulty (give up, travel); a quest in progress here only nudges its row.
    void ClickQuickQuestBt(int n);
    // The check popup's claim and give-up buttons: into the one-quest panel, then its main button.
    void QuickOneQuestPopupAndClickFunction();
    // The check popup's travel button: the portal panel aimed at the selected quest's tower.
    void QuickMoveTowerBt();
    // Closes the quick quest popup, restoring the time scale found when it opened.
    void CancelQuickQuestPopup();
    // The tower of the selected quest's quick move (type, floor 0, difficulty); {13, 0, 0}
    // without an active quest behind the selected row.
    struct QuestTower {
        int type = 13;
        int floor = 0;
        int difficult = 0;
    };
    QuestTower GetNowSelectedQuestTower() const;

    // --- Quick-quest rows (one a quest level 0..2; other levels are ignored) ---
    struct RowCalls {
        int textBuilds = 0;     // row texts applied
        int orderResets = 0;    // ResetQuickOrder
        int nudges = 0;         // triggers "on" sent to the row
        bool notifyOn = false;  // SetNotify
    };
    // Row backgrounds: complete, in progress on its own tower and difficulty, in progress elsewhere.
    static constexpr rt::Color kRowComplete{0.1981132f, 0.1981132f, 0.1488964f, 0.4588235f};
    static constexpr rt::Color kRowHere{0.04705882f, 0.04705882f, 0.04705882f, 0.4588235f};
    static constexpr rt::Color kRowElsewhere{0.2075472f, 0.0f, 0.0f, 0.4588235f};
    // Row lv's background by its quest's state and place.
    void ChangeQuickQuestPanelColor(int lv);
    // Row lv's reward picture; hidden when the reward has none.
    void SetQuickQuestRewardImage(int lv);
    // Flushes the queue, then applies row lv at once.
    void SetQuickQuestInfo(int lv);
    // Queues row lv (applied after this frame's updates).
    void RequestQuickQuestInfo(int lv);
    // Applies the queued rows in order, dropping those whose quest has gone.
    void FlushPendingQuickQuestInfo();
    void SetNotify(int lv, bool on);
    // After a stage change: the rows of quests in progress get their text and colour again.
    void ChangeQuickQuestInfoWithStage();
    void ResetQuickOrder(int lv);
    void ChangeQuickQuestView();
    // The row-count button: 3 -> 2 -> 1 -> 3, stored at once.
    void ChangeQuickQuestViewCnt();
    RowCalls rows[viewQuestNum];
    int viewChanges = 0;

    std::array<int, viewQuestNum> pendingQuickQuestOrder{};
    int pendingQuickQuestCount = 0;
    int quickQuestViewCnt = 3;

    bool panelOn = false;
    bool giveUpQuestPanelOn = false;
    int giveUpNum = 0;
    int selectedQuickQuestNum = 0;
    bool quickQuestCheckPanelOn = false;

private:
    RowCalls* Row(int lv) { return lv >= 0 && lv < viewQuestNum ? &rows[lv] : nullptr; }
    QuestManager* Quests() const;
    void SetQuestPopups(int num);
    void ApplyQuickQuestInfo(int n);
    void SetEvilStoneSwitch();
    // The quest is of the tower and difficulty the player is in now.
    bool IsOnOwnTower(int tower, int difficult) const;
    void OpenQuickQuestCheckPanel();
    void CloseQuickQuestCheckPanel();
    void TriggerRowOn(int lv);
    // Places the shown rows one under the other in their order among the parent's children.
    void StackRows();
    static int SlotOf(const rt::GameObject& row);
    void ButtonSound();

    mutable rt::Ref<QuestManager> questManager;
    rt::Ref<rt::GameObject> questPopupObj;
    rt::Ref<rt::GameObject> giveUpPopupObj;
    std::array<rt::Ref<rt::GameObject>, viewQuestNum> questPopupTfs{};
    rt::Ref<rt::GameObject> evilStoneSwitch;
    rt::Ref<rt::GameObject> quickQuestCheckPanelObj;
    rt::Ref<rt::GameObject> quickQuestViewPopupParent;
    std::array<rt::Ref<rt::GameObject>, viewQuestNum> quickQuestViewPopups{};
    std::array<rt::Ref<rt::Text>, viewQuestNum> quickQuestViewTexts{};
    float timeScaleOnOpen = 1.0f;  // the check popup's, restored on cancel
};

// A quick row's nudge: the trigger "on" plays the "On" state (kOnSeconds, real time, so that it
// also plays over a pause), in which the row's "Flash" overlay lights up and fades out; then the
// row is back in "Idle" with the overlay hidden. A second "on" starts the nudge over.
class QuickQuestRowLook : public rt::Component {
public:
    static constexpr float kOnSeconds = 0.35f;
    static constexpr float kFlashAlpha = 0.45f;
    static std::shared_ptr<const rt::AnimatorController> RowController();

    void awake() override;
    void lateUpdate() override;

private:
    rt::Ref<rt::Animator> animator;
    rt::Ref<rt::GameObject> flash;
    rt::Ref<rt::Image> flashImage;
};

// Builds the quest panel under "Canvas" and the quick rows under "Canvas" / "NormalPanel", hidden.
void BuildQuestPanel(rt::GameObject& canvas);

}  // namespace game
