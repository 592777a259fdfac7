/*
 * Runs the portal panel, from proposing a destination to handing the confirmed move to
 * StageManager, and builds its widgets. PortalPanelOn(true) takes the portal kind, chooses a
 * target, fills the panel and pauses time and music. A floor button then leads through
 * ClickMovePortal and the confirmation to CompleteOtherTowerMove, which closes the panel before it
 * changes the stage. nowTowerInfo is where the player stands, targetTowerInfo the proposal, and
 * the selectTower fields the tower being browsed; the stored high level limits what can be chosen.
 * awake finds the widgets by the names BuildPortalPanel gives them, so the two must change
 * together.
 */
#include "dungeon/portal_ui.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "demonrealm/demon_gate_portal.h"
#include "dungeon/dungeon_file_helpers.h"
#include "dungeon/quick_portal_manager.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "hud/char_control_ui.h"
#include "otherworld/goddess_ui.h"
#include "progression/quest_ui.h"
#include "settings/environment_set.h"
#include "settings/audio/sound_effect_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "settings/audio/background_music_manager.h"
#include "tutorial/tutorial_event.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using Tower = StageManager::Tower;

constexpr const char* kPanelPath = "Canvas/PortalPanel";
// Difficulties and tower types count from 0, so the last one is the count minus one. Floors count
// from 1.
constexpr int kTopDifficult = StageManager::DifficultLvMax - 1;
constexpr int kTopTower = StageManager::towerNum - 1;
// The distance between the centres of two neighbouring floor buttons.
constexpr float kFloorStep = PortalUI::kFloorButtonHeight + PortalUI::kFloorButtonGap;
// The floor buttons' scales: the current floor, the next-floor portal's target, the others.
constexpr float kNowFloorScale = 0.95f;
constexpr float kTargetFloorScale = 1.0f;
constexpr float kOtherFloorScale = 0.9f;

using dungeon_files::MaxFloor;

// The height of a list of n floor buttons.
constexpr float ListHeight(int n) {
    // n buttons have n - 1 gaps between them, so a single button has none: three buttons take 3
    // heights and 2 gaps.
    return PortalUI::kFloorButtonHeight * static_cast<float>(n) + PortalUI::kFloorButtonGap * static_cast<float>(n - 1);
}

}  // namespace

// ---------------------------------------------------------------- the reach

int PortalUI::StoredHighLevel() {
    // A missing entry reads as 0, and a stored value outside 0 to highLevelMax is pulled back to
    // the nearer end, so the reach is never computed from a level out of range.
    return std::clamp(rt::SecurePrefs::getInt(StageManager::HighLevelKey, 0), 0, StageManager::highLevelMax);
}

// The reach is the furthest floor the player may enter: the one holding the level after the stored
// best. If, say, the last tower's top floor were level 100 and the best were 100, level 101 would
// lie past it and the reach would become floor 1 of tower type 0 one difficulty higher. At the top
// difficulty there is nothing higher, so it stays on the last tower's top floor.
PortalUI::Tower PortalUI::Reach(int highLevel) {
    Tower r = StageManager::GetTowerTypeWithItemLevel(highLevel + 1);
    // Levels between tower 12's top floor and the next difficulty's first floor belong to no
    // floor: the reach is the next difficulty's first floor.
    if (r.type == kTopTower && StageManager::GetTowerLevel(kTopTower, MaxFloor(kTopTower), r.difficult) < highLevel + 1)
        r = r.difficult < kTopDifficult ? Tower{0, 1, r.difficult + 1} : Tower{kTopTower, MaxFloor(kTopTower), kTopDifficult};
    return r;
}

// Compares difficulty first, then tower type, then floor. With a reach of type 3, floor 2,
// difficulty 1, every tower of difficulty 0 passes, type 3 floor 2 passes at difficulty 1 and
// floor 3 does not. The floor is checked only in the reach's own tower, so a caller must check the
// floor range of earlier towers itself.
bool PortalUI::IsReachable(Tower p, Tower r) {
    if (p.difficult != r.difficult) return p.difficult < r.difficult;
    if (p.type != r.type) return p.type < r.type;
    return p.floor >= 1 && p.floor <= r.floor;
}

// Gives the number of floors that may be entered, counted from floor 1: all of them in a tower
// before the reach, and up to the reach's floor in its own tower. A tower beyond the reach gives
// -1, which SetPortalPanelInfo takes as a reason to stop.
int PortalUI::UsableFloors(int type, int difficult, Tower r) {
    if (difficult < r.difficult || (difficult == r.difficult && type < r.type)) return MaxFloor(type);
    if (difficult == r.difficult && type == r.type) return std::min(r.floor, MaxFloor(type));
    return -1;
}

// ---------------------------------------------------------------- widgets

void PortalUI::awake() {
    rt::Scene& sc = scene();
    stageManager = rt::Ref<StageManager>(gameObject().getComponent<StageManager>());
    charControlUI = rt::findComponent<CharControlUI>(sc, "GameManager");

    // BuildPortalPanel leaves the panel inactive, so a search of active objects alone would miss
    // it.
    rt::GameObject* panel = sc.findIncludingInactive(kPanelPath);
    portalPanelObj = rt::Ref<rt::GameObject>(panel);
    // Without a panel the widget references stay empty, which is why the methods below test each
    // one before use.
    if (!panel) return;
    checkPanelObj = rt::Ref<rt::GameObject>(panel->find("CheckPanel"));
    titleTx = rt::findComponent<rt::Text>(panel, "Popup/TitleTx");
    lineImg = rt::findComponent<rt::Image>(panel, "Popup/Line");
    if (rt::GameObject* view = panel->find("Popup/ScrollRect")) scrollRectRT = rt::Ref<rt::RectTransform>(rt::rectOf(*view));
    rt::GameObject* content = panel->find("Popup/ScrollRect/Content");
    if (content) floorContentParent = rt::Ref<rt::RectTransform>(rt::rectOf(*content));
    // Index 0 holds "F1": floor n is at index n - 1 everywhere in this class.
    for (int i = 0; i < kFloorButtons; ++i)
        floorBts[static_cast<std::size_t>(i)] =
            rt::Ref<rt::GameObject>(content ? content->find(std::string("F").append(std::to_string(i + 1))) : nullptr);
    plusBt = rt::Ref<rt::GameObject>(panel->find("Popup/PlusBt"));
    minusBt = rt::Ref<rt::GameObject>(panel->find("Popup/MinusBt"));
    checkTitleTx = rt::findComponent<rt::Text>(panel, "CheckPanel/Popup/Text_Title");
    checkInfoTx = rt::findComponent<rt::Text>(panel, "CheckPanel/Popup/Text_Info");
    checkOkTx = rt::findComponent<rt::Text>(panel, "CheckPanel/Popup/OkBt/Text");
    checkCancelTx = rt::findComponent<rt::Text>(panel, "CheckPanel/Popup/CancelBt/Text");
    quickRetryPanelObj = rt::Ref<rt::GameObject>(panel->find("Popup/QuickRetryPanel"));
    quickRetryPanelBottomObj = rt::Ref<rt::GameObject>(panel->find("Popup/QuickRetryPanelBottom"));
}

// ---------------------------------------------------------------- opening and closing

void PortalUI::PortalPanelOn(bool on) {
    rt::GameObject* panel = portalPanelObj.get();
    if (!on) {
        panelOn = false;
        // Closing a panel that is not showing makes no sound and leaves time and music alone. It
        // only drops a kind that may have been set for an opening, so callers such as
        // MoveToHomeBeforeOtherWorld can go through the close without checking first.
        if (!panel || !panel->activeSelf()) {
            portalType = 0;
            return;
        }
        // The death panel (and the quest's quick-move check) keeps the game paused behind it.
        const QuestUI* quest = rt::findComponent<QuestUI>(scene(), "GameManager", true);
        // playerDeathMode must still hold its value here, so callers that end death mode clear it
        // after closing the panel, not before.
        if (portalType != 3 && !playerDeathMode && !(quest && quest->quickQuestCheckPanelOn)) {
            rt::Time::setTimeScale(1.0f);
            SetMusicPaused(false);
            if (portalType == 1) thisDropItemPanelOn = false;
        }
        // The confirmation and the drop popups belong to the panel: none stays open behind it.
        ClickOtherTowerCancel();
        if (thisDropInfoPopupOn) SetThisDropInfoPopup(false);
        if (clickDropInfoPopupOn) ClickDropInfoPopupOn(false);
        // The re-entry belongs to this opening: the next one decides it again.
        for (rt::GameObject* retry : {quickRetryPanelObj.get(), quickRetryPanelBottomObj.get()})
            if (retry) retry->setActive(false);
        quickRetryPanelOn = quickRetryBottomOn = false;
        // Cleared after the checks above have read it. A 2 or 3 left behind would make the next
        // opening skip the HUD's portal kind and the special portals.
        portalType = 0;
        ButtonSound();
        panel->setActive(false);
        return;
    }

    // The special portals come first, and when one of them is used no panel opens. Kinds 2 and 3
    // are set before this call rather than read from the HUD; they and death mode go straight to
    // the panel.
    if (portalType != 2 && portalType != 3 && !playerDeathMode && TryUseSpecialPortal()) return;
    StageManager* stage = stageManager.get();
    if (!panel || !stage) return;
    panelOn = true;
    // Raised before the kind is examined, so the tutorial also hears it for kinds that are passed
    // on to another popup below.
    TutorialManager::Raise(TutorialEvent::PortalPanelOpened);
    panel->setActive(true);
    if (portalType != 2 && portalType != 3) {
        const CharControlUI* controls = charControlUI.get();
        // Without the HUD the kind becomes -1, which ends in the default case and hides the panel
        // again.
        portalType = controls ? controls->portalType : -1;
    }
    nowTowerInfo = stage->tower;
    otherWorldOn = false;
    switch (portalType) {
        // The tower kinds differ in their proposal: 0 and 3 take the past stage, 1 the next one, 2
        // the quest's tower, and 4 and 6 the current tower position.
        case 0: case 3: targetTowerInfo = stage->GetPastStage(); break;
        case 1: targetTowerInfo = stage->GetNextStage(); break;
        case 2: {
            const QuestUI* quest = rt::findComponent<QuestUI>(scene(), "GameManager", true);
            const QuestUI::QuestTower t = quest ? quest->GetNowSelectedQuestTower() : QuestUI::QuestTower{};
            targetTowerInfo = Tower{t.type, t.floor, t.difficult};
            if (t.type < 0 || t.type >= StageManager::towerNum) {
                // A quest move without a tower: nothing to propose, so the panel closes again
                // with time and music running.
                rt::Time::setTimeScale(1.0f);
                SetMusicPaused(false);
                HandOver();
                return;
            }
            break;
        }
        case 5:
            if (stage->IsTargetOtherWorldValid()) {
                const int world = stage->GetTargetOtherWorldType();
                // World types 0 to 4 have their own detail view in GoddessUI. The other types stay
                // in this panel with otherWorldOn set, which changes the layout, the confirmation
                // text and the final move.
                if (world >= 0 && world <= 4) {
                    HandOver();
                    if (GoddessUI* goddess = rt::findComponent<GoddessUI>(scene(), "GameManager", true))
                        goddess->OpenSpecialOtherWorldDetail(world, stage->GetTargetOtherWorldDifficult());
                    return;
                }
                otherWorldOn = true;
                if (world == static_cast<int>(StageManager::OtherWorldType::OtherWay)) targetTowerInfo = stage->tower;
            } else {
                // With no valid world prepared, the portal acts as kind 4 from here on: the panel
                // shows the current tower, and SetQuickRetryPanels later sees 4 instead of 5.
                portalType = 4;
                targetTowerInfo = stage->tower;
            }
            break;
        case 4: case 6: targetTowerInfo = stage->tower; break;
        case 7:
            // The panel is taken down before the other popup opens. Time has not been paused yet
            // at this point, so there is nothing to resume.
            HandOver();
            if (GoddessUI* goddess = rt::findComponent<GoddessUI>(scene(), "GameManager", true))
                goddess->SetLatestOtherWorldPanelOn();
            return;
        case 8:
            HandOver();
            if (SlimeDungeonPopupUI* slime = rt::findComponent<SlimeDungeonPopupUI>(scene(), "GameManager", true))
                slime->SetSlimeDungeonPopup(true);
            return;
        default:
            HandOver();
            return;
    }
    if (otherWorldOn) {
        const int dif = stage->GetTargetOtherWorldDifficult();
        const bool otherWay = stage->GetTargetOtherWorldType() == static_cast<int>(StageManager::OtherWorldType::OtherWay);
        // An OtherWay world keeps the player's tower type and difficulty for the panel's colours
        // and info. Any other world uses type 0 and the difficulty of the world itself.
        selectTowerType = otherWay ? stage->tower.type : 0;
        selectTowerDifficult = otherWay ? stage->tower.difficult : dif;
        itemDifficult = selectTowerDifficult;
        for (int i = 0; i < kFloorButtons; ++i)
            if (rt::GameObject* bt = floorBts[static_cast<std::size_t>(i)].get()) {
                // An other world has a single entrance, so the first floor button alone stands for
                // it, labelled as floor 1. Its press reaches ClickMovePortal, which sees
                // otherWorldOn and ignores the floor number.
                bt->setActive(i == 0);
                if (rt::GameObject* focus = bt->find("FocusTx")) focus->setActive(false);
                if (i == 0) {
                    if (rt::Button* b = bt->getComponent<rt::Button>()) b->setInteractable(true);
                    if (rt::Text* label = rt::findComponent<rt::Text>(bt, "Text"))
                        label->setText(StageManager::ReplaceTarget0(StageManager::StageText("Floor"), "1"));
                }
            }
        LayOutFloors(1);
        const std::string name = StageManager::GetTowerName(
            static_cast<StageManager::OtherWorldType>(stage->GetTargetOtherWorldType()), dif, true);
        if (rt::Text* t = titleTx.get()) t->setText(StageManager::GetDifficultColorTxPortalUI(dif, name));
        if (rt::Image* line = lineImg.get()) line->setColor(StageManager::GetDifficultColorPortalUI(dif).withAlpha(0.8f));
        // There is no neighbouring tower to step to from an other world, so both step buttons are
        // off. The colour of the minus button is held at difficulty 0 or above.
        SetStepButton(plusBt.get(), false, dif, "");
        SetStepButton(minusBt.get(), false, std::max(0, dif - 1), "");
        saveNowDifficult = itemDifficult;
        ChangeDifficultViewContents();
        nowLevelInfoAniOn = false;
        SetPortalLevelInfo(true);
    } else {
        selectTowerType = targetTowerInfo.type;
        selectTowerDifficult = targetTowerInfo.difficult;
        SetPortalPanelInfo();
        ScrollToTarget();
        nowLevelInfoAniOn = false;
        ChangeDifficultViewContents();
        // The level info is refreshed only when the shown difficulty differs from the last one.
        // The other-world branch above refreshes it each time but records the difficulty too, so
        // this comparison stays right after it.
        if (saveNowDifficult != itemDifficult) {
            saveNowDifficult = itemDifficult;
            SetPortalLevelInfo(true);
        }
    }
    // The pause comes after every early return above, so a kind passed on to another popup, or one
    // without a panel, does not leave the game frozen by this method.
    rt::Time::setTimeScale(0.0f);
    if (SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene(), "FxManager", true)) sound->UsePopupOnSound();
    SetMusicPaused(true);
    // A request to show the drop popup is used up here, so it opens once and not again at the next
    // opening.
    if (portalType == 1 && thisDropItemPanelOn) {
        SetThisDropInfoPopup(true);
        thisDropItemPanelOn = false;
    }
    // Runs last because it decides by portalType, which the switch above may have changed from 5
    // to 4.
    SetQuickRetryPanels();
}

// Drops the panel without the sound, the time scale or the music changes of a normal close. It is
// used while opening, when another popup takes over or there is nothing to propose, and clears
// portalType so the next opening reads the HUD again.
void PortalUI::HandOver() {
    if (rt::GameObject* panel = portalPanelObj.get()) panel->setActive(false);
    panelOn = false;
    portalType = 0;
}

void PortalUI::SetQuickRetryPanels() {
    const StageManager* stage = stageManager.get();
    if (!stage) return;
    const bool inOther = stage->nowStatusInOtherWorld;
    const bool otherWay = inOther && stage->other.type == static_cast<int>(StageManager::OtherWorldType::OtherWay);
    // In a tower, and in an OtherWay world, re-entry is offered only below the stored best level:
    // with a best of 40, level 39 gets it and level 40 does not. Returning here leaves both panels
    // as the last close or the build left them, which is hidden.
    if ((!inOther || otherWay) && !(stage->GetStageLevel() < StoredHighLevel())) return;
    auto show = [this](bool top, bool bottom) {
        if (rt::GameObject* p = quickRetryPanelObj.get()) p->setActive(top);
        if (rt::GameObject* p = quickRetryPanelBottomObj.get()) p->setActive(bottom);
    };
    // The player's setting chooses the panel above or below the popup, and the flag of the one not
    // used is cleared. otherWorldException matters only for the lower one: when it is true and the
    // player is in an other world, neither panel is shown.
    auto retry = [&](bool otherWorldException) {
        if (EnvironmentSet::quickRetryBottom()) {
            if (otherWorldException && inOther) {
                show(false, false);
                quickRetryPanelOn = quickRetryBottomOn = false;
                return;
            }
            show(false, true);
            SetQuickRetryBottomBt(true);
            quickRetryPanelOn = false;
        } else {
            show(true, false);
            SetQuickRetryBt(true);
            quickRetryBottomOn = false;
        }
    };
    switch (portalType) {
        case 1: case 3: case 6: retry(true); break;
        case 4:
            // Kind 4 offers re-entry from world types 5 to 10 alone. Passing false lets the lower
            // panel appear there, although the player is in an other world.
            if (inOther && stage->other.type >= 5 && stage->other.type <= 10) retry(false);
            else {
                show(false, false);
                quickRetryPanelOn = quickRetryBottomOn = false;
            }
            break;
        case 0: case 2: case 5:
            show(false, false);
            quickRetryPanelOn = quickRetryBottomOn = false;
            break;
        default: break;
    }
}

namespace {

// The name of where the player stands, a line break and "ReEnter".
std::string RetryText(const StageManager& stage) {
    // An OtherWay world is named by the tower position, as ClickQuickRetryBt re-enters the tower
    // in that case. The text and the move must keep using the same test.
    const bool inOther = stage.nowStatusInOtherWorld;
    const bool otherWay = inOther && stage.other.type == static_cast<int>(StageManager::OtherWorldType::OtherWay);
    const std::string place = inOther && !otherWay ? stage.OtherFullName(stage.other.type, 0, stage.other.difficult, 0)
                                                   : stage.TowerFullName(stage.tower.type, stage.tower.floor,
                                                                         stage.tower.difficult, 0);
    return place + "\n" + StageManager::StageText("ReEnter");
}

}  // namespace

void PortalUI::SetQuickRetryBt(bool on) {
    // The flag follows the argument even when the text cannot be written. Showing or hiding the
    // panel is left to SetQuickRetryPanels.
    quickRetryPanelOn = on;
    if (!on || !stageManager) return;
    if (rt::GameObject* p = quickRetryPanelObj.get())
        if (rt::Text* t = rt::findComponent<rt::Text>(p, "Retry/Text")) t->setText(RetryText(*stageManager.get()));
}

void PortalUI::SetQuickRetryBottomBt(bool on) {
    quickRetryBottomOn = on;
    if (!on || !stageManager) return;
    if (rt::GameObject* p = quickRetryPanelBottomObj.get())
        if (rt::Text* t = rt::findComponent<rt::Text>(p, "Retry/Text")) t->setText(RetryText(*stageManager.get()));
}

void PortalUI::ClickQuickRetryBt() {
    StageManager* stage = stageManager.get();
    if (!stage) return;
    const bool inOther = stage->nowStatusInOtherWorld;
    const bool otherWay = inOther && stage->other.type == static_cast<int>(StageManager::OtherWorldType::OtherWay);
    if (inOther && !otherWay) {
        // World types 0 to 4 are not re-entered from here; returning before the close leaves the
        // panel open and unchanged.
        if (stage->other.type >= 0 && stage->other.type <= 4) return;
        // The current world becomes the target before ChangeStage is called with it, so the two
        // agree during the change.
        stage->changeTargetOtherWorld = stage->other;
        PortalPanelOn(false);
        stage->ChangeStage(stage->other);
    } else {
        PortalPanelOn(false);
        stage->ChangeStage(stage->tower);
    }
    if (PlayerInfo* player = rt::findComponent<PlayerInfo>(scene(), "Player")) player->Resurrection(false);
    // Cleared only after PortalPanelOn(false) has read it: in death mode that close must not set
    // time and music running.
    playerDeathMode = false;
    thisDropInfoPopupOn = false;
}

void PortalUI::MoveToHomeBeforeOtherWorld() {
    StageManager* stage = stageManager.get();
    // Does nothing for a player who is already in a tower. Otherwise it fills the selection as if
    // the remembered tower position had been picked and confirmed; otherWorldOn must be false, or
    // CompleteOtherTowerMove would go to the target world instead.
    if (!stage || !stage->nowStatusInOtherWorld) return;
    otherWorldOn = false;
    targetTowerInfo = stage->tower;
    selectTowerType = stage->tower.type;
    selectTowerFloor = stage->tower.floor;
    selectTowerDifficult = stage->tower.difficult;
    CompleteOtherTowerMove();
}

bool PortalUI::TryUseSpecialPortal() {
    // The demon gate has precedence, and the quick portal is not even looked up once the gate was
    // used, so one press uses at most one of them.
    if (DemonGatePortal::TryUse()) return true;
    QuickPortalManager* quick = rt::findComponent<QuickPortalManager>(scene(), "GameManager", true);
    return quick && quick->TryUseRetryPortal();
}

std::string PortalUI::MonsterLevelText(int d) {
    static constexpr const char* kKeys[] = {"Normal", "Strong", "VeryStrong", "VeryVeryStrong", "Transcendence", "Hero"};
    // The bound matches the six keys of the table. A difficulty outside 0 to 9 gives an empty
    // text, which ChangeDifficultViewContents takes as the sign to keep the old contents.
    if (d >= 0 && d <= 5) return StageManager::StageText(kKeys[d]);
    // The mythic difficulties carry their numeral (I, II, III, IV).
    if (d >= 6 && d <= 9) return StageManager::GetDifficultString(d);
    return {};
}

std::string PortalUI::MagicResistanceText(int d) {
    static constexpr const char* kValues[] = {"10%", "30%", "50%", "70%", "90%"};
    // One table entry for each difficulty from 0 to 4, so difficulty 2 reads "50%"; from 5 to 9
    // the value stays at "100%".
    if (d >= 0 && d <= 4) return kValues[d];
    if (d >= 5 && d <= 9) return "100%";
    return {};
}

void PortalUI::ChangeDifficultViewContents() {
    rt::GameObject* panel = portalPanelObj.get();
    if (!panel) return;
    // The colours follow selectTowerDifficult and the contents follow itemDifficult.
    // SetPortalPanelInfo copies the first into the second, so it has to run before this method or
    // the texts would describe the tower shown earlier.
    const int colourDif = selectTowerDifficult;
    auto set = [&](const char* path, const std::string& text) {
        if (rt::Text* t = rt::findComponent<rt::Text>(panel, path))
            t->setText(StageManager::GetDifficultColorTxPortalUI(colourDif, text));
    };
    set("Popup/LeftPlusInfoPopup/TitleTx", StageManager::StageText("MonsterLevel"));
    set("Popup/RightPlusInfoPopup/TitleTx", StageManager::StageText("MagicResistance"));
    for (const char* side : {"Popup/LeftPlusInfoPopup/GradationImg", "Popup/RightPlusInfoPopup/GradationImg"})
        if (rt::GameObject* g = panel->find(side)) {
            g->setActive(colourDif != 0);
            if (rt::Image* img = g->getComponent<rt::Image>())
                img->setColor(StageManager::GetDifficultColorPortalUI(colourDif).withAlpha(0.7f));
        }
    const std::string level = MonsterLevelText(itemDifficult);
    // By now the titles and the shades already have the new colour; only the two content texts are
    // left as they were.
    if (level.empty()) return;
    set("Popup/LeftPlusInfoPopup/ContentsTx", level);
    set("Popup/RightPlusInfoPopup/ContentsTx", MagicResistanceText(itemDifficult));
}

void PortalUI::ErrorSound() {
    if (SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene(), "FxManager", true)) sound->UseErrorSound();
}

void PortalUI::ButtonSound() {
    if (SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene(), "FxManager", true)) sound->UseButtonSound();
}

void PortalUI::SetMusicPaused(bool paused) {
    BackgroundMusicManager* music =
        rt::findComponent<BackgroundMusicManager>(scene(), BackgroundMusicManager::kHostName, true);
    if (music) music->SetPauseAudio(paused);
}

// ---------------------------------------------------------------- the tower proposal

void PortalUI::SetPortalPanelInfo() {
    const StageManager* stage = stageManager.get();
    if (!stage) return;
    const int highLevel = StoredHighLevel();
    // The clamp protects the floor count and level lookups below; selectTowerType itself is not
    // changed.
    const int type = std::clamp(selectTowerType, 0, kTopTower);
    const int dif = selectTowerDifficult;
    const int floors = MaxFloor(type);
    const int topLevel = StageManager::GetTowerLevel(type, floors, dif);
    itemDifficult = dif;

    const rt::Color colour = StageManager::GetDifficultColorPortalUI(dif);
    if (rt::Text* t = titleTx.get())
        t->setText(StageManager::GetDifficultColorTxPortalUI(
            dif, stage->GetTowerName(static_cast<StageManager::TowerType>(type), dif, true)));
    if (rt::Image* line = lineImg.get()) line->setColor(colour.withAlpha(0.8f));

    const int usable = UsableFloors(type, dif, Reach(highLevel));
    // For a tower beyond the reach, the title, the line and itemDifficult are already set, while
    // the floor list and the step buttons keep their earlier state.
    if (usable < 0) return;

    LayOutFloors(floors);
    const std::string floorText = StageManager::StageText("Floor");
    for (int i = 1; i <= kFloorButtons; ++i) {
        rt::GameObject* bt = floorBts[static_cast<std::size_t>(i - 1)].get();
        if (!bt) continue;
        if (i > floors) {
            bt->setActive(false);
            continue;
        }
        bt->setActive(true);
        const bool now = nowTowerInfo == Tower{type, i, dif};
        const bool target = portalType == 1 && targetTowerInfo.floor == i && targetTowerInfo.type == type &&
                            dif == nowTowerInfo.difficult;
        // The current floor wins over the target when both apply. The target is marked only for a
        // next-floor portal (kind 1), and only while the browsed difficulty is the one the player
        // stands in.
        const float scale = now ? kNowFloorScale : target ? kTargetFloorScale : kOtherFloorScale;
        if (rt::RectTransform* r = rt::rectOf(*bt)) r->setLocalScale({scale, scale});
        if (rt::GameObject* focus = bt->find("FocusTx")) focus->setActive(now);
        if (rt::Text* label = rt::findComponent<rt::Text>(bt, "Text"))
            label->setText(StageManager::ReplaceTarget0(floorText, std::to_string(i)));
        // Floors beyond the reach stay visible but take no press: in a tower of five floors with
        // three usable, F4 and F5 are shown locked.
        if (rt::Button* b = bt->getComponent<rt::Button>()) b->setInteractable(i <= usable);
    }

    // The tower steps.
    bool minusOn = false;
    bool plusOn = false;
    // A quest move is bound to the quest's tower, so both steps stay off;
    // ClickChangeTowerTypeButton refuses kind 2 as well.
    if (portalType != 2) {
        minusOn = !(type == 0 && dif == 0);
        // Stepping on needs this tower's top floor to be behind the player. With a top level of
        // 50, a stored best of 50 allows it (50 < 51) and a best of 49 does not (50 < 50).
        plusOn = topLevel < highLevel + 1 && !(type == kTopTower && dif == kTopDifficult);
    }
    std::string plusText;
    std::string minusText;
    int plusColour = dif;
    int minusColour = dif;
    // At either end of a difficulty the step button takes the colour and name of the difficulty it
    // leads to. Steps between towers of the same difficulty have the current colour and no name.
    if (type == kTopTower && dif < kTopDifficult) {
        plusColour = dif + 1;
        plusText = StageManager::GetDifficultColorTxPortalUI(dif + 1, StageManager::GetDifficultString(dif + 1));
    } else if (type == 0 && dif > 0) {
        minusColour = dif - 1;
        minusText = StageManager::GetDifficultColorTxPortalUI(dif - 1, StageManager::GetDifficultString(dif - 1));
    }
    SetStepButton(plusBt.get(), plusOn, plusColour, plusText);
    SetStepButton(minusBt.get(), minusOn, minusColour, minusText);
}

void PortalUI::SetStepButton(rt::GameObject* bt, bool on, int colourDifficult, const std::string& text) {
    if (!bt) return;
    if (rt::Button* b = bt->getComponent<rt::Button>()) b->setInteractable(on);
    if (rt::Image* img = rt::findComponent<rt::Image>(bt, "Img")) img->setColor(StageManager::GetDifficultColorPortalUI(colourDifficult));
    if (rt::GameObject* title = bt->find("TitleTx")) {
        // The caption is visible only while the step can be taken. Its text is written either way,
        // so an old difficulty name does not come back when the button is switched on later.
        title->setActive(on);
        if (rt::Text* t = title->getComponent<rt::Text>()) t->setText(text);
    }
}

void PortalUI::LayOutFloors(int floors) {
    rt::RectTransform* content = floorContentParent.get();
    if (!content) return;
    content->setSizeDelta({content->sizeDelta().x, ListHeight(floors)});
    // Floors are spread around the centre of the content with floor 1 at the bottom. For five
    // floors the middle is 3, so F1 sits at -2 steps, F3 at 0 and F5 at +2; a single floor lands
    // at 0.
    for (int i = 1; i <= floors && i <= kFloorButtons; ++i)
        if (rt::GameObject* bt = floorBts[static_cast<std::size_t>(i - 1)].get())
            if (rt::RectTransform* r = rt::rectOf(*bt))
                r->setAnchoredPosition({0.0f, (static_cast<float>(i) - static_cast<float>(floors + 1) * 0.5f) * kFloorStep});
}

void PortalUI::ScrollToTarget() {
    rt::RectTransform* content = floorContentParent.get();
    const rt::RectTransform* view = scrollRectRT.get();
    if (!content || !view) return;
    const int n = MaxFloor(targetTowerInfo.type);
    const float listHeight = ListHeight(n);
    const float viewHeight = view->rect().height;
    float offset = 0.0f;
    // A list that fits in the view stays centred, with an offset of 0. This also keeps the limit
    // below from turning negative, which would give the clamp reversed bounds.
    if (listHeight > viewHeight) {
        // k counts floors above the middle, and the list moves the opposite way to bring the
        // target to the centre. For five floors in the view built below, floor 5 gives k = 2 and
        // asks for -2 steps. The limit is half the hidden height, one step less 5 units, so the
        // list stops there with its top edge at the edge of the view.
        const int k = targetTowerInfo.floor - (n / 2 + 1);
        const float limit = (listHeight - viewHeight) * 0.5f;
        offset = std::clamp(-kFloorStep * static_cast<float>(k), -limit, limit);
    }
    content->setAnchoredPosition({content->anchoredPosition().x, offset});
    // Without this, speed left over from an earlier drag would carry the list away from the
    // target.
    if (rt::ScrollRect* scroll = view->gameObject().getComponent<rt::ScrollRect>()) scroll->stopMovement();
}

void PortalUI::ClickChangeTowerTypeButton(int p) {
    if (otherWorldOn || portalType == 2) return;
    const Tower reach = Reach(StoredHighLevel());
    // Stops at the first tower of the lowest difficulty. The next test stops at the reach's tower:
    // with a reach of type 4 in the same difficulty, a step from 4 to 5 is refused, while in a
    // lower difficulty the step may run on into the next one.
    if (p < 0 && selectTowerDifficult == 0 && selectTowerType + p < 0) return;
    if (p > 0 && selectTowerDifficult == reach.difficult && selectTowerType + p > reach.type) return;
    selectTowerType += p;
    // Stepping below type 0 lands on the last tower of the difficulty before it: type 0 at
    // difficulty 2 becomes kTopTower at difficulty 1. The guard above ensures there is a lower
    // difficulty to go to.
    if (selectTowerType < 0) {
        selectTowerDifficult -= 1;
        selectTowerType = kTopTower;
        selectTowerFloor = MaxFloor(kTopTower);
    } else if (selectTowerType > kTopTower) {
        if (selectTowerDifficult < kTopDifficult) {
            selectTowerDifficult += 1;
            selectTowerType = 0;
        } else {
            // There is no difficulty above the last one, so the selection stays on its last tower.
            selectTowerType = kTopTower;
        }
    }
    // The order matters: SetPortalPanelInfo sets itemDifficult, which the contents and the
    // comparison after it read.
    SetPortalPanelInfo();
    ChangeDifficultViewContents();
    if (saveNowDifficult != itemDifficult) {
        saveNowDifficult = itemDifficult;
        SetPortalLevelInfo(true);
    }
    ButtonSound();
    // Browsing to another tower takes away the re-entry panel above the popup; the one below it is
    // left as it is.
    if (rt::GameObject* top = quickRetryPanelObj.get()) top->setActive(false);
    quickRetryPanelOn = false;
}

// ---------------------------------------------------------------- the move

void PortalUI::ClickMovePortal(int floor) {
    ButtonSound();
    if (otherWorldOn) {
        ClickOtherStagePopup();
        return;
    }
    // The floor range is tested separately because IsReachable does not look at the floor in
    // towers before the reach. The reach is worked out again from the stored level at each press,
    // so the check does not rely on the buttons having been locked in time.
    if (floor < 1 || floor > MaxFloor(selectTowerType) ||
        !IsReachable(Tower{selectTowerType, floor, selectTowerDifficult}, Reach(StoredHighLevel()))) {
        ErrorSound();
        return;
    }
    selectTowerFloor = floor;
    ClickOtherStagePopup();
}

void PortalUI::ClickOtherStagePopup() {
    const StageManager* stage = stageManager.get();
    if (!stage) return;
    // Arms the OK button: ClickOtherTowerOk ignores a press while this is false, and both the
    // cancel and the move itself clear it.
    clickOtherStagePopupOn = true;
    if (rt::GameObject* check = checkPanelObj.get()) check->setActive(true);
    // Names the same place CompleteOtherTowerMove will go to, using the same otherWorldOn test.
    // For a tower, selectTowerFloor must have been set before, as ClickMovePortal does.
    const std::string destination =
        otherWorldOn ? StageManager::GetTowerName(static_cast<StageManager::OtherWorldType>(stage->GetTargetOtherWorldType()),
                                                  stage->GetTargetOtherWorldDifficult(), true)
                     : stage->TowerFullName(selectTowerType, selectTowerFloor, selectTowerDifficult, 0);
    if (rt::Text* t = checkTitleTx.get())
        t->setText(StageManager::ReplaceTarget0(StageManager::StageText("MoveToTower"), destination));
    if (rt::Text* t = checkInfoTx.get()) t->setText(StageManager::StageText("MoveToTowerMent"));
    if (rt::Text* t = checkOkTx.get()) t->setText(StageManager::StageText("OK"));
    if (rt::Text* t = checkCancelTx.get()) t->setText(StageManager::StageText("Cancel"));
}

void PortalUI::ClickOtherTowerOk() {
    if (clickOtherStagePopupOn) CompleteOtherTowerMove();
}

void PortalUI::ClickOtherTowerCancel() {
    clickOtherStagePopupOn = false;
    if (rt::GameObject* check = checkPanelObj.get()) check->setActive(false);
}

void PortalUI::CompleteOtherTowerMove() {
    // Clears the confirmation flag first, so a second press of OK cannot start the move again.
    ClickOtherTowerCancel();
    // Closing resets portalType but keeps otherWorldOn and the selection, which the move below
    // still needs. playerDeathMode is still set as well, so a close in death mode leaves the pause
    // in place.
    PortalPanelOn(false);
    StageManager* stage = stageManager.get();
    if (!stage) return;
    if (otherWorldOn)
        stage->ChangeStage(StageManager::OtherWorld{stage->GetTargetOtherWorldType(), 1, stage->GetTargetOtherWorldDifficult()});
    else
        stage->ChangeStage(selectTowerType, selectTowerFloor, selectTowerDifficult);
    // A move chosen from the death panel is a way back: the player is revived once (without the
    // blink), which closes the death panel, and death mode ends.
    if (playerDeathMode)
        if (PlayerInfo* player = rt::findComponent<PlayerInfo>(scene(), "Player")) player->Resurrection(false);
    playerDeathMode = false;
}

// ---------------------------------------------------------------- building the widgets

namespace {

using rt::Color;
using rt::Vec2;

constexpr Color kPortalBackdrop = Color::rgb8(0, 0, 0, 150);
constexpr Color kPortalPlate = Color::rgb8(22, 22, 34, 240);
constexpr Color kFloorPlate = Color::rgb8(52, 54, 78, 255);

rt::Text* Label(rt::GameObject& parent, std::string_view name, float size, Vec2 pos, Vec2 sizeDelta) {
    return rt::ui::panelLabel(parent, name, size, pos, sizeDelta);
}

// A button that calls `action` on the PortalUI of "GameManager", looked up when pressed.
template <class Action>
rt::Button* PanelButton(rt::GameObject& go, Action action) {
    rt::Button* b = go.getOrAddComponent<rt::Button>();
    // The listener outlives this call, so it holds its own copy of the action. The scene is held
    // by reference and has to live as long as the button. A press with no PortalUI to be found
    // does nothing.
    b->onClick().addListener([&scene = go.scene(), action] {
        if (PortalUI* portal = rt::findComponent<PortalUI>(scene, "GameManager")) action(*portal);
    });
    return b;
}

// p is the number of towers one press moves by, +1 or -1. The children must be called "Img" and
// "TitleTx", because SetStepButton looks them up by these names to colour the arrow and caption
// the step.
void StepButton(rt::GameObject& popup, std::string_view name, std::string_view arrow, float x, int p) {
    rt::GameObject* bt = rt::ui::ensureChild(popup, name);
    rt::ui::place(bt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -20.0f}, {150.0f, 150.0f});
    rt::ui::plate(*bt, Color::rgb8(40, 40, 56, 255), true);
    PanelButton(*bt, [p](PortalUI& portal) { portal.ClickChangeTowerTypeButton(p); });
    rt::GameObject* img = rt::ui::ensureChild(*bt, "Img");
    rt::ui::place(img, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {110.0f, 110.0f});
    rt::ui::plate(*img, Color::white(), false)->setSprite(rt::Art::sprite(arrow));
    Label(*bt, "TitleTx", 26.0f, {0.0f, -105.0f}, {220.0f, 50.0f});
}

}  // namespace

// Creates the widgets with their fixed places and press actions, and leaves the texts that depend
// on the destination to PortalUI. Everything that should appear only in some states starts hidden.
void BuildPortalPanel(rt::GameObject& canvas) {
    rt::GameObject* panel = rt::ui::ensureChild(canvas, "PortalPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kPortalBackdrop, true);  // a modal: the HUD below takes no taps

    rt::GameObject* popup = rt::ui::ensureChild(*panel, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {960.0f, 760.0f});
    rt::ui::plate(*popup, kPortalPlate, true);
    Label(*popup, "TitleTx", 48.0f, {0.0f, 320.0f}, {900.0f, 80.0f});
    rt::GameObject* line = rt::ui::ensureChild(*popup, "Line");
    rt::ui::place(line, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 272.0f}, {820.0f, 6.0f});
    rt::ui::plate(*line, Color::white(), false);

    // The floor list: three buttons tall, scrolled for towers of more floors.
    rt::GameObject* view = rt::ui::ensureChild(*popup, "ScrollRect");
    // Room for three buttons and the two gaps between them, with 10 units to spare.
    rt::ui::place(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -20.0f},
                  {520.0f, ListHeight(3) + 10.0f});
    rt::ui::plate(*view, Color::rgb8(0, 0, 0, 60), true);
    view->getOrAddComponent<rt::RectMask2D>();
    rt::GameObject* content = rt::ui::ensureChild(*view, "Content");
    // The height of one button is a starting value. LayOutFloors resizes the content for the tower
    // shown and spreads the buttons, which until then all lie on one spot.
    rt::ui::place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {500.0f, PortalUI::kFloorButtonHeight});
    rt::ScrollRect* scroll = view->getOrAddComponent<rt::ScrollRect>();
    scroll->setContent(rt::rectOf(*content));
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(rt::ScrollRect::MovementType::Clamped);
    for (int i = 1; i <= PortalUI::kFloorButtons; ++i) {
        rt::GameObject* bt = rt::ui::ensureChild(*content, std::string("F").append(std::to_string(i)));
        rt::ui::place(bt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {480.0f, PortalUI::kFloorButtonHeight});
        rt::ui::plate(*bt, kFloorPlate, true);
        // i is copied into the action and is the floor number itself, counted from 1 as
        // ClickMovePortal expects.
        PanelButton(*bt, [i](PortalUI& portal) { portal.ClickMovePortal(i); });
        Label(*bt, "Text", 40.0f, {}, {440.0f, 100.0f});
        rt::GameObject* focus = rt::ui::ensureChild(*bt, "FocusTx");
        rt::ui::place(focus, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {40.0f, 0.0f}, {60.0f, 60.0f});
        // The arrow at the button's left edge marks the floor the player stands on;
        // SetPortalPanelInfo switches it on for that floor alone.
        rt::ui::plate(*focus, Color::rgb8(255, 220, 90), false)->setSprite(rt::Art::sprite("Images/UI/ArrowRight"));
        focus->setActive(false);
        bt->setActive(false);
    }
    // The panel's close, at the popup's top right.
    rt::GameObject* close = rt::ui::ensureChild(*popup, "Button_Close");
    rt::ui::place(close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {420.0f, 320.0f}, {80.0f, 80.0f});
    rt::ui::plate(*close, Color::rgb8(90, 40, 40, 255), true);
    PanelButton(*close, [](PortalUI& portal) { portal.PortalPanelOn(false); });
    Label(*close, "Text", 40.0f, {}, {80.0f, 80.0f})->setText("X");
    StepButton(*popup, "PlusBt", "Images/UI/ArrowRight", 380.0f, +1);
    StepButton(*popup, "MinusBt", "Images/UI/ArrowLeft", -380.0f, -1);

    // The difficulty's side panels, left and right of the popup, below the room map's corner.
    for (const auto& [name, x] : {std::pair<const char*, float>{"LeftPlusInfoPopup", -620.0f},
                                  std::pair<const char*, float>{"RightPlusInfoPopup", 620.0f}}) {
        rt::GameObject* side = rt::ui::ensureChild(*popup, name);
        // The popup reaches 480 units to each side of its centre. A side panel centred at 620 and
        // 260 wide starts at 490, which leaves a gap of 10.
        rt::ui::place(side, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -30.0f}, {260.0f, 200.0f});
        rt::ui::plate(*side, kPortalPlate, false);
        rt::GameObject* shade = rt::ui::ensureChild(*side, "GradationImg");
        rt::ui::place(shade, {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::ui::plate(*shade, Color::white(), false);
        shade->setActive(false);
        Label(*side, "TitleTx", 28.0f, {0.0f, 50.0f}, {250.0f, 60.0f});
        Label(*side, "ContentsTx", 38.0f, {0.0f, -30.0f}, {250.0f, 80.0f});
    }

    // The quick re-entry, above the popup or below it.
    for (const auto& [name, y] : {std::pair<const char*, float>{"QuickRetryPanel", 450.0f},
                                  std::pair<const char*, float>{"QuickRetryPanelBottom", -450.0f}}) {
        rt::GameObject* retryPanel = rt::ui::ensureChild(*popup, name);
        // The popup's half height is 380. A panel centred at 450 and 120 tall starts at 390, again
        // 10 units clear of it, above or below.
        rt::ui::place(retryPanel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {640.0f, 120.0f});
        rt::GameObject* retry = rt::ui::ensureChild(*retryPanel, "Retry");
        rt::ui::place(retry, {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::ui::plate(*retry, Color::rgb8(40, 110, 150, 240), true);
        PanelButton(*retry, [](PortalUI& portal) { portal.ClickQuickRetryBt(); });
        Label(*retry, "Text", 30.0f, {}, {620.0f, 110.0f});
        retryPanel->setActive(false);
    }

    // The move confirmation, over the panel.
    rt::GameObject* check = rt::ui::ensureChild(*panel, "CheckPanel");
    rt::ui::place(check, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Made like the panel's own backdrop, so the floor and step buttons behind it take no taps
    // while the question is open.
    rt::ui::plate(*check, kPortalBackdrop, true);
    rt::GameObject* checkPopup = rt::ui::ensureChild(*check, "Popup");
    rt::ui::place(checkPopup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {820.0f, 440.0f});
    rt::ui::plate(*checkPopup, kPortalPlate, true);
    Label(*checkPopup, "Text_Title", 40.0f, {0.0f, 130.0f}, {760.0f, 110.0f});
    Label(*checkPopup, "Text_Info", 30.0f, {0.0f, 10.0f}, {760.0f, 110.0f});
    // act can be a plain function pointer because the lambdas given below capture nothing.
    // PanelButton copies the pointer, so the buttons do not depend on these temporary entries
    // after the loop.
    struct Choice {
        const char* name;
        float x;
        Color colour;
        void (*act)(PortalUI&);
    };
    // OK on the left, cancel on the right.
    for (const Choice& c : {Choice{"OkBt", -170.0f, Color::rgb8(60, 150, 90, 255), [](PortalUI& p) { p.ClickOtherTowerOk(); }},
                            Choice{"CancelBt", 170.0f, Color::rgb8(120, 60, 60, 255),
                                   [](PortalUI& p) { p.ClickOtherTowerCancel(); }}}) {
        rt::GameObject* bt = rt::ui::ensureChild(*checkPopup, c.name);
        rt::ui::place(bt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {c.x, -140.0f}, {280.0f, 100.0f});
        rt::ui::plate(*bt, c.colour, true);
        PanelButton(*bt, c.act);
        Label(*bt, "Text", 36.0f, {}, {260.0f, 90.0f});
    }
    check->setActive(false);
    BuildPortalDropPopups(*panel);
    panel->setActive(false);
}

}  // namespace game
