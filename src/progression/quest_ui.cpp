/*
 * Draws the quests kept by QuestManager as a pausing panel with one popup per level, as HUD rows,
 * and as a check popup opened by tapping a row. BuildQuestPanel creates the widgets and awake
 * finds them again by name path, so both must agree on names. Taps branch on the quest status (1
 * running, 2 complete, otherwise open to accept), act on QuestManager and redraw. Row updates are
 * queued and applied in lateUpdate; methods that rebuild or reorder rows flush that queue first.
 * QuickQuestRowLook turns a row's animator trigger into a fading flash.
 */
#include "progression/quest_ui.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "items/item_info.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_event.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

// 128/255, the button alpha while a quest is running.
constexpr float kHalfAlpha = 0.5019608f;
// Distance between the tops of stacked rows. BuildQuestPanel lays the rows out with the same 90,
// and a row is 84 high, which leaves a gap of 6.
constexpr float kRowStep = 90.0f;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Works on its own copy of the text. The search resumes behind the inserted text, so a replacement
// that itself contains TARGET0 is not expanded again and the loop ends. An empty replacement
// simply removes the mark.
std::string ReplaceTarget(std::string s, const std::string& to) {
    const std::string_view from = "TARGET0";
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

void SetText(rt::GameObject* root, std::string_view path, const std::string& text) {
    if (rt::Text* t = rt::findComponent<rt::Text>(root, path)) t->setText(text);
}

// Accepts a null root and a missing child, because callers pass references that awake may have
// left empty.
void Show(rt::GameObject* root, std::string_view path, bool on) {
    if (!root) return;
    if (rt::GameObject* go = root->find(path)) go->setActive(on);
}

// Looked up on each use and not cached, so the result can be null and callers test it before
// playing anything.
SoundEffectManager* Sound(const rt::Scene& scene) {
    return rt::findComponent<SoundEffectManager>(scene, "FxManager", true);
}

void PauseMusic(const rt::Scene& scene, bool paused) {
    if (BackgroundMusicManager* music =
            rt::findComponent<BackgroundMusicManager>(scene, BackgroundMusicManager::kHostName, true))
        music->SetPauseAudio(paused);
}

// The reward cell of a quest popup (or of the check popup): amount or weapon-skill icon, rarity
// background and frame, item picture.
void FillItemBox(rt::GameObject* box, const QuestManager& quests, int num) {
    if (!box) return;
    const ItemInfo info = quests.GetQuestRewardInfo(num);
    // Item id 0 means there is no reward to draw: the cell is left exactly as it was.
    if (info.id() == 0) return;
    // Equipment has no amount, so the number area is hidden. The skill icon appears for weapons
    // only, and other equipment shows neither. Both parts are set on each pass because the same
    // cell is reused for different quests.
    if (info.IsEquipment()) {
        const bool weapon = info.GetItemEquipmentType() == ItemInfo::EquipmentType::Weapon;
        Show(box, "NumberArea", false);
        Show(box, "SkillImg", weapon);
        if (weapon)
            if (rt::Image* skill = rt::findComponent<rt::Image>(box, "SkillImg"))
                skill->setSprite(IconCacheManager::GetIcon("Images/UI/SkillIcon/WeaponSkill/" + info.GetSkillName()));
    } else {
        Show(box, "SkillImg", false);
        Show(box, "NumberArea", true);
        // Ids 10000 to 10002 print the gold amount in its shortened form. Any other item that is
        // not equipment prints GetZirlNum in full digits.
        const int id = info.id();
        SetText(box, "NumberArea/Text",
                id >= 10000 && id <= 10002 ? ChangeLongToShortString::GetString(quests.GetGoldNum(num))
                                           : std::to_string(quests.GetZirlNum(num)));
    }
    // The rarity indexes the inventory's colour and frame tables, so it is forced into 0 to
    // rarityNum - 1: a rarity of -1 uses entry 0, and rarityNum uses the last entry.
    const int r = std::clamp(info.ThisItemRarity(), 0, InventoryUI::rarityNum - 1);
    const InventoryUI* inv = rt::findComponent<InventoryUI>(box->scene(), "GameManager", true);
    // Without an InventoryUI the background and frame keep their look, while the item picture
    // below is still set.
    if (inv) {
        if (rt::Image* back = box->getComponent<rt::Image>()) back->setColor(inv->iconBackColor[At(r)]);
        if (rt::Image* frame = rt::findComponent<rt::Image>(box, "GradeFrame")) frame->setSprite(inv->iconFrame[At(r)]);
    }
    if (rt::Image* item = rt::findComponent<rt::Image>(box, "GradeFrame/Item"))
        item->setSprite(IconCacheManager::GetIcon("Images/" + info.GetItemPath()));
}

}  // namespace

// Finds the manager on the same game object at first use and keeps it. While nothing is found the
// result is null and the next call looks again, so callers have to check it.
QuestManager* QuestUI::Quests() const {
    if (!questManager.get()) questManager = rt::Ref<QuestManager>(gameObject().getComponent<QuestManager>());
    return questManager.get();
}

void QuestUI::ButtonSound() {
    if (SoundEffectManager* s = Sound(scene())) s->UseButtonSound();
}

// Resolves the widgets by path, including inactive ones, since BuildQuestPanel leaves its panels
// switched off. Whatever is not found stays a null reference, which later methods test before use.
void QuestUI::awake() {
    rt::Scene& sc = scene();
    rt::GameObject* panel = sc.findIncludingInactive("Canvas/QuestPanel");
    questPopupObj = rt::Ref<rt::GameObject>(panel);
    if (panel) {
        giveUpPopupObj = rt::Ref<rt::GameObject>(panel->find("CheckPanel"));
        for (int i = 0; i < viewQuestNum; ++i)
            questPopupTfs[At(i)] = rt::Ref<rt::GameObject>(panel->find("List/PopupQuest" + std::to_string(i)));
        evilStoneSwitch = rt::Ref<rt::GameObject>(panel->find("OffEvilStoneMission"));
    }
    quickQuestCheckPanelObj = rt::Ref<rt::GameObject>(sc.findIncludingInactive("Canvas/QuickQuestCheckPanel"));
    rt::GameObject* rowsParent = sc.findIncludingInactive("Canvas/NormalPanel/QuickQuestPanel");
    quickQuestViewPopupParent = rt::Ref<rt::GameObject>(rowsParent);
    if (rowsParent)
        for (int i = 0; i < viewQuestNum; ++i) {
            rt::GameObject* row = rowsParent->find("Info" + std::to_string(i));
            // The row and its text are kept in arrays indexed by slot, because the sibling order
            // of the rows changes at run time and cannot identify a quest.
            quickQuestViewPopups[At(i)] = rt::Ref<rt::GameObject>(row);
            quickQuestViewTexts[At(i)] = rt::Ref<rt::Text>(rt::findComponent<rt::Text>(row, "Text"));
        }
    const int stored = rt::SecurePrefs::getInt(QuickQuestViewCntKey, 3);
    // A stored value outside 1 to 3 falls back to 3. The row code relies on this range: it hides 3
    // - quickQuestViewCnt children and cycles the count by modulo.
    quickQuestViewCnt = stored >= 1 && stored <= 3 ? stored : 3;
    if (rt::Text* t = rt::findComponent<rt::Text>(sc, "Canvas/NormalPanel/QuickQuestViewCntBt/Text", true)) t->setText(std::to_string(quickQuestViewCnt));
}

void QuestUI::start() {
    if (QuestManager* quests = Quests()) quests->AllQuestSet();
}

// Applies the frame's queued requests in one go, so a slot requested several times in a frame is
// built once.
void QuestUI::lateUpdate() { FlushPendingQuickQuestInfo(); }

// ---------------------------------------------------------------- the panel

void QuestUI::SetQuestPanel(bool on) {
    // The old state is read before it is overwritten. Only a panel that was really open may
    // restart time and music on closing; otherwise a stray close would end a pause that belongs to
    // another popup.
    const bool wasOn = panelOn;
    panelOn = on;
    if (on) {
        TutorialManager::Raise(TutorialEvent::QuestPanelOpened);
        // The full panel shows no close button: the talk button and cancel close it.
        for (const auto& popup : questPopupTfs) Show(popup.get(), "Button_Close", false);
        for (int i = 0; i < viewQuestNum; ++i) SetQuestPopups(i);
        // A confirmation left from before belongs to an earlier choice, so it is closed before the
        // panel is shown.
        if (giveUpQuestPanelOn) SetGiveUpQuestPanel(false);
        rt::Time::setTimeScale(0.0f);
        if (SoundEffectManager* s = Sound(scene())) s->UsePopupOnSound();
        PauseMusic(scene(), true);
        SetEvilStoneSwitch();
    } else {
        // Closed directly, without SetGiveUpQuestPanel(false), which would play the button sound a
        // second time on top of the one below.
        if (giveUpQuestPanelOn) {
            giveUpQuestPanelOn = false;
            if (rt::GameObject* g = giveUpPopupObj.get()) g->setActive(false);
        }
        if (wasOn) {
            // Goes back to 1, not to a remembered value. This also ends the pause taken over from
            // the check popup, because QuickOneQuestPopupAndClickFunction sets panelOn.
            rt::Time::setTimeScale(1.0f);
            ButtonSound();
            PauseMusic(scene(), false);
        }
    }
    if (rt::GameObject* p = questPopupObj.get()) p->setActive(on);
}

// Redraws one popup from the manager's current state. An accepted quest comes first, then the one
// on offer for that level; type 0 counts as no quest, and with neither the popup is hidden. It
// also switches the popup on, so callers need not do that themselves.
void QuestUI::SetQuestPopups(int num) {
    if (num < 0 || num >= viewQuestNum) return;
    rt::GameObject* popup = questPopupTfs[At(num)].get();
    QuestManager* quests = Quests();
    if (!popup || !quests) return;
    const QuestManager::Quest* quest = quests->GetQuestWithLevel(num);
    if (!quest || quest->type == 0) quest = quests->GetReadyQuestWithLevel(num);
    if (!quest || quest->type == 0) {
        popup->setActive(false);
        return;
    }
    popup->setActive(true);
    SetText(popup, "Text_QuestLevel", quests->GetLevelText(num));
    SetText(popup, "ContentsTx", quests->GetQuestContentsText(*quest));
    // The label mirrors what ClickButton does for the same status: any value other than 1 or 2
    // reads as an offer to accept. Keep the two switches in step.
    const int status = GetQuestStatus(num);
    std::string label;
    switch (status) {
        case 1: label = LocalizationManager::GetLocalizedString("QuestUI", "Proceeding"); break;
        case 2: label = LocalizationManager::GetLocalizedString("QuestUI", "GetRewarded"); break;
        default: label = LocalizationManager::GetLocalizedString("QuestUI", "Accept"); break;
    }
    SetText(popup, "Button/Text", label);
    if (rt::Image* bt = rt::findComponent<rt::Image>(popup, "Button")) {
        rt::Color c = bt->color();
        // Running quests get a dimmed button, but it still answers: ClickButton opens the give-up
        // confirmation for them. Full alpha has to be written back for the other states, as the
        // same image is reused.
        c.a = status == 1 ? kHalfAlpha : 1.0f;
        bt->setColor(c);
    }
    FillItemBox(popup->find("ItemBox"), *quests, num);
}

bool QuestUI::IsPopupActive(int num) const {
    if (num < 0 || num >= viewQuestNum) return false;
    const rt::GameObject* popup = questPopupTfs[At(num)].get();
    // Tests the whole hierarchy, so a popup that is switched on inside a closed panel counts as
    // not active.
    return popup && popup->activeInHierarchy();
}

int QuestUI::GetQuestStatus(int num) const {
    const QuestManager* quests = Quests();
    // Without a manager the status is 0, the same branch as a quest that can be accepted. Methods
    // that act on the quest therefore check the manager themselves.
    return quests ? quests->GetQuestStatus(num) : 0;
}

// The main button of a popup, which means give up, claim or accept depending on the status.
// QuickOneQuestPopupAndClickFunction calls it too, to carry a HUD tap through to the same actions.
void QuestUI::ClickButton(int num) {
    QuestManager* quests = Quests();
    if (!quests || num < 0 || num >= viewQuestNum) return;
    switch (GetQuestStatus(num)) {
        case 1:
            // Must be set before the confirmation opens: its title uses this level, and
            // ClickGiveUpQuest later acts on it.
            giveUpNum = num;
            SetGiveUpQuestPanel(true);
            break;
        case 2:
            // A refused claim plays the error sound and leaves the popup undrawn, since the quest
            // is still complete and waiting.
            if (!quests->GetRewardCompleteQuest(num)) {
                if (SoundEffectManager* s = Sound(scene())) s->UseErrorSound();
                return;
            }
            // After a claim the status has changed, so the popup is redrawn to show the next offer
            // or to hide itself.
            SetQuestPopups(num);
            if (SoundEffectManager* s = Sound(scene())) s->UseMissionClearSound();
            break;
        default:
            quests->SetQuestWithLevel(num);
            SetQuestPopups(num);
            ButtonSound();
            // Raised on each accept made here; this method does not check whether it is the first.
            TutorialManager::Raise(TutorialEvent::QuestAcceptedFirst);
            break;
    }
}

// Replaces the offer of a level. A running or complete quest is not replaced directly: the player
// is asked to give it up first, and nothing is refreshed in that call.
void QuestUI::TryRefreshQuest(int n) {
    QuestManager* quests = Quests();
    if (!quests || n < 0 || n >= viewQuestNum) return;
    const int status = GetQuestStatus(n);
    if (status == 1 || status == 2) {
        giveUpNum = n;
        SetGiveUpQuestPanel(true);
        return;
    }
    quests->RefreshQuestReadyList(n);
    SetQuestPopups(n);
    ButtonSound();
}

// Opens or closes the confirmation for giveUpNum, which the caller sets beforehand. The texts are
// filled in before the popup becomes visible. Both directions play a sound, so code that wants a
// silent close switches the object off itself.
void QuestUI::SetGiveUpQuestPanel(bool on) {
    rt::GameObject* popup = giveUpPopupObj.get();
    if (on) {
        const QuestManager* quests = Quests();
        const std::string level = quests ? quests->GetLevelText(giveUpNum) : std::string();
        SetText(popup, "Popup/Text_Title",
                ReplaceTarget(LocalizationManager::GetLocalizedString("QuestUI", "QuestGiveUp"), level));
        SetText(popup, "Popup/Text_Info", LocalizationManager::GetLocalizedString("QuestUI", "QuestGiveUpQuestion"));
        if (SoundEffectManager* s = Sound(scene())) s->UseBtDownSound(false);
    } else {
        ButtonSound();
    }
    giveUpQuestPanelOn = on;
    if (popup) popup->setActive(on);
}

void QuestUI::ClickGiveUpQuest() {
    QuestManager* quests = Quests();
    if (!quests || !quests->GiveUpNowQuest(giveUpNum)) return;  // refused: the popup stays
    // Redrawn before the confirmation closes, so the popup underneath already shows the state
    // after giving up.
    SetQuestPopups(giveUpNum);
    SetGiveUpQuestPanel(false);
}

void QuestUI::SetEvilStoneSwitch() {
    const QuestManager* quests = Quests();
    rt::GameObject* sw = evilStoneSwitch.get();
    if (!quests || !sw) return;
    // Lit while evil-stone quests are off.
    const bool lit = quests->GetOffEvilStoneMission();
    if (rt::Image* img = sw->getComponent<rt::Image>())
        img->setColor(lit ? rt::Color::rgb8(90, 200, 110, 255) : rt::Color::rgb8(90, 90, 100, 255));
    Show(sw, "Knob", true);
    // The knob sits 30 to the right when lit and 30 to the left otherwise; BuildQuestPanel places
    // it at -30 with the same grey track, the unlit look.
    if (rt::RectTransform* knob = sw->find("Knob") ? rt::rectOf(*sw->find("Knob")) : nullptr)
        knob->setAnchoredPosition({lit ? 30.0f : -30.0f, 0.0f});
}

void QuestUI::OffEvilStoneMissionBt() {
    if (QuestManager* quests = Quests()) quests->ChangeOffEvilStoneMission();
    // Redrawn from the manager's value after the change, not flipped locally, so the switch shows
    // what the manager really holds.
    SetEvilStoneSwitch();
    ButtonSound();
}

// ---------------------------------------------------------------- the quick check popup

bool QuestUI::IsOnOwnTower(int tower, int difficult) const {
    const StageManager* stage = gameObject().getComponent<StageManager>();
    return stage && tower == stage->GetTowerType(false) && difficult == stage->GetDifficultLevel();
}

void QuestUI::TriggerRowOn(int lv) {
    if (lv < 0 || lv >= viewQuestNum) return;
    // Counts requests for a nudge, so it goes up even when the row or its animator is missing.
    ++rows[lv].nudges;
    if (rt::GameObject* row = quickQuestViewPopups[At(lv)].get())
        if (rt::Animator* anim = row->getComponent<rt::Animator>()) anim->setTrigger("on");
}

// The time scale is saved on the first opening only. A second call while the popup is open would
// save the popup's own 0, and cancelling would then leave the game frozen.
void QuestUI::OpenQuickQuestCheckPanel() {
    // A popup opened over another pause gives that pause back when it closes.
    if (!quickQuestCheckPanelOn) timeScaleOnOpen = rt::Time::timeScale();
    rt::Time::setTimeScale(0.0f);
    if (rt::GameObject* p = quickQuestCheckPanelObj.get()) p->setActive(true);
    quickQuestCheckPanelOn = true;
}

// Hides the popup but leaves time and music alone, because its callers differ: cancelling restores
// them, while the quest panel and the portal take over the pause.
void QuestUI::CloseQuickQuestCheckPanel() {
    if (rt::GameObject* p = quickQuestCheckPanelObj.get()) p->setActive(false);
    quickQuestCheckPanelOn = false;
}

// Handles a tap on a HUD row. A complete quest offers its reward from anywhere, a running quest in
// the current tower only nudges its row, and one for another tower offers to move there or give
// up.
void QuestUI::ClickQuickQuestBt(int n) {
    if (n < 0 || n >= viewQuestNum) return;
    // Remembered for the popup's buttons, which carry no slot of their own and read this value
    // when pressed.
    selectedQuickQuestNum = n;
    QuestManager* quests = Quests();
    const QuestManager::Quest* q = quests ? quests->GetQuestWithLevel(n) : nullptr;
    if (!q || q->type == 0) return;
    rt::GameObject* panel = quickQuestCheckPanelObj.get();
    rt::GameObject* popup = panel ? panel->find("Popup") : nullptr;
    // Tested before the location, so a finished quest can be claimed even when the player stands
    // in its tower or in a different one.
    if (GetQuestStatus(n) == 2) {
        OpenQuickQuestCheckPanel();
        SetText(popup, "Text_Title", LocalizationManager::GetLocalizedString("QuestUI", "QuestComplete"));
        SetText(popup, "Text_Info", LocalizationManager::GetLocalizedString("QuestUI", "QuestCompleteQuestion"));
        // The popup is shared by both cases, so each case switches all three buttons; otherwise
        // those of the previous opening would remain.
        Show(popup, "GiveUpAndGetQuestBt", false);
        Show(popup, "MoveTowerBt", false);
        Show(popup, "RewardAndGetQuestBt", true);
        FillItemBox(popup ? popup->find("RewardAndGetQuestBt/ItemBox") : nullptr, *quests, n);
    } else if (IsOnOwnTower(q->tower, q->difficult)) {
        // Already where the quest is played: the row only answers the tap.
        TriggerRowOn(n);
        ButtonSound();
        // No popup was opened here, so the music must not be paused: nothing would resume it.
        return;
    } else {
        OpenQuickQuestCheckPanel();
        const StageManager* stage = gameObject().getComponent<StageManager>();
        // The name goes into both the question and the move button. Without a StageManager it is
        // empty and the TARGET0 marks simply vanish.
        const std::string tower =
            stage ? stage->GetTowerName(static_cast<StageManager::TowerType>(q->tower), q->difficult, true) : std::string();
        SetText(popup, "Text_Title",
                "<color=#F8453A>" + LocalizationManager::GetLocalizedString("QuestUI", "QuestImpossible") + "</color>");
        SetText(popup, "Text_Info",
                ReplaceTarget(LocalizationManager::GetLocalizedString("QuestUI", "QuestImpossibleQuestion"), tower));
        SetText(popup, "MoveTowerBt/Text",
                ReplaceTarget(LocalizationManager::GetLocalizedString("QuestUI", "MoveToTower"), tower));
        SetText(popup, "GiveUpAndGetQuestBt/Text",
                ReplaceTarget(LocalizationManager::GetLocalizedString("QuestUI", "QuestGiveUp"), quests->GetLevelText(n)));
        Show(popup, "GiveUpAndGetQuestBt", true);
        Show(popup, "MoveTowerBt", true);
        Show(popup, "RewardAndGetQuestBt", false);
    }
    PauseMusic(scene(), true);
    ButtonSound();
}

// Shared by the give-up and the reward button of the check popup. It opens the quest panel with
// only the selected level and then presses that level's button, so the status decides: 1 asks to
// give up, 2 claims the reward.
void QuestUI::QuickOneQuestPopupAndClickFunction() {
    if (!quickQuestCheckPanelOn) return;
    CloseQuickQuestCheckPanel();
    // The confirmation may be left from an earlier opening. It is hidden without a sound, and
    // ClickButton below opens it again if the quest is running.
    if (giveUpQuestPanelOn) {
        giveUpQuestPanelOn = false;
        if (rt::GameObject* g = giveUpPopupObj.get()) g->setActive(false);
    }
    // The one-quest panel: the selected level's popup with its close button. Time and music
    // stay paused until the panel closes.
    panelOn = true;
    // Switched on directly, because SetQuestPanel(true) would show the popups of all levels and
    // hide the close button this view needs.
    if (rt::GameObject* p = questPopupObj.get()) p->setActive(true);
    for (int i = 0; i < viewQuestNum; ++i) {
        rt::GameObject* popup = questPopupTfs[At(i)].get();
        if (!popup) continue;
        if (i == selectedQuickQuestNum) {
            Show(popup, "Button_Close", true);
            SetQuestPopups(i);
        } else {
            popup->setActive(false);
        }
    }
    SetEvilStoneSwitch();
    // Comes last, since it works on the popup drawn above: a claim redraws it, and the give-up
    // confirmation opens over it.
    ClickButton(selectedQuickQuestNum);
}

// Hands over to the portal panel. On that path time stays at 0 and the music stays paused when
// this method returns, and selectedQuickQuestNum is kept, so GetNowSelectedQuestTower still names
// the quest's tower.
void QuestUI::QuickMoveTowerBt() {
    if (!quickQuestCheckPanelOn) return;
    CloseQuickQuestCheckPanel();
    PortalUI* portal = gameObject().getComponent<PortalUI>();
    if (!portal) {
        // With no portal panel to take over the pause, it has to be ended here.
        rt::Time::setTimeScale(timeScaleOnOpen);
        PauseMusic(scene(), false);
        return;
    }
    portal->SetPortalType(2);
    portal->PortalPanelOn(true);
}

void QuestUI::CancelQuickQuestPopup() {
    if (!quickQuestCheckPanelOn) return;
    // Gives back the scale saved on opening: 1 from normal play, or 0 if another pause was already
    // running underneath.
    rt::Time::setTimeScale(timeScaleOnOpen);
    CloseQuickQuestCheckPanel();
    // Nudges the row the popup came from. Its animator runs on unscaled time, so the flash plays
    // even if the game stays paused.
    TriggerRowOn(selectedQuickQuestNum);
    ButtonSound();
    PauseMusic(scene(), false);
}

// The destination of the last tapped row. With no quest in that slot, or with tower 13, it returns
// a default QuestTower. The middle field is 0 for a found tower.
QuestUI::QuestTower QuestUI::GetNowSelectedQuestTower() const {
    const QuestManager* quests = Quests();
    const QuestManager::Quest* q = quests ? quests->GetQuestWithLevel(selectedQuickQuestNum) : nullptr;
    if (!q || q->tower == 13) return {};
    return {q->tower, 0, q->difficult};
}

// ---------------------------------------------------------------- the quick rows

void QuestUI::RequestQuickQuestInfo(int lv) {
    if (lv < 0 || lv >= viewQuestNum) return;
    // A disabled component gets no lateUpdate, so the request is applied at once. The older
    // requests go first to keep the order in which they were made.
    if (!isActiveAndEnabled()) {
        FlushPendingQuickQuestInfo();
        ApplyQuickQuestInfo(lv);
        return;
    }
    // Each slot is queued once, at the place of its latest request.
    auto* begin = pendingQuickQuestOrder.data();
    auto* end = begin + pendingQuickQuestCount;
    // Removes an earlier entry for the slot by shifting the later ones forward. With 0, 1, 2
    // queued, a new request for 0 leaves 1, 2 and then appends 0, giving 1, 2, 0.
    if (auto* at = std::find(begin, end, lv); at != end) {
        std::move(at + 1, end, at);
        --pendingQuickQuestCount;
    }
    // Since duplicates were removed and lv was range-checked, the queue holds at most viewQuestNum
    // entries.
    pendingQuickQuestOrder[At(pendingQuickQuestCount++)] = lv;
}

// Applies the queue in request order. That order is visible: with fewer than three rows shown,
// each apply moves its row to the end.
void QuestUI::FlushPendingQuickQuestInfo() {
    const int count = pendingQuickQuestCount;
    pendingQuickQuestCount = 0;
    const QuestManager* quests = Quests();
    for (int i = 0; i < count; ++i) {
        const int lv = pendingQuickQuestOrder[At(i)];
        // A quest may have ended between the request and this point; its slot is then skipped and
        // its row left as it is.
        if (quests && quests->IsQuestExists(lv)) ApplyQuickQuestInfo(lv);
    }
}

// The immediate form of RequestQuickQuestInfo. Queued slots are applied first, so this one ends up
// as the latest update.
void QuestUI::SetQuickQuestInfo(int lv) {
    FlushPendingQuickQuestInfo();
    if (lv >= 0 && lv < viewQuestNum) ApplyQuickQuestInfo(lv);
}

// Rebuilds one row: text, visibility, nudge and stacking. A slot without a quest has its row
// hidden. Does not touch the queue; the public callers flush it beforehand where order matters.
void QuestUI::ApplyQuickQuestInfo(int n) {
    if (n < 0 || n >= viewQuestNum) return;
    ++rows[n].textBuilds;
    const QuestManager* quests = Quests();
    const QuestManager::Quest* q = quests ? quests->GetQuestWithLevel(n) : nullptr;
    rt::GameObject* row = quickQuestViewPopups[At(n)].get();
    rt::GameObject* parent = quickQuestViewPopupParent.get();
    if (row && q) {
        // With all three rows allowed, they keep their places. With a lower count the row moves to
        // the end and the first 3 - count children are hidden: a count of 1 hides two and leaves
        // only this row, a count of 2 hides one.
        if (quickQuestViewCnt != 3 && parent) {
            // The most recently updated quests stay in view.
            row->setAsLastSibling();
            row->setActive(true);
            for (int i = 0; i < 3 - quickQuestViewCnt; ++i)
                if (rt::GameObject* c = parent->child(At(i))) c->setActive(false);
        } else {
            row->setActive(true);
        }
        if (rt::Text* t = quickQuestViewTexts[At(n)].get()) t->setText(quests->GetQuestContentsText(*q));
        TriggerRowOn(n);
    } else if (row) {
        row->setActive(false);
    }
    // Run in each case, since both showing and hiding a row shift the ones below it.
    StackRows();
}

// Places the visible rows from top to bottom in sibling order, without gaps for hidden ones. With
// Info2 and Info0 active in that order, Info2 goes to 0 and Info0 to -90. Call it after any change
// of order or visibility.
void QuestUI::StackRows() {
    rt::GameObject* parent = quickQuestViewPopupParent.get();
    if (!parent) return;
    float y = 0.0f;
    for (rt::GameObject* c : parent->children()) {
        if (!c->activeSelf() || c->name().rfind("Info", 0) != 0) continue;
        // The local variable rt does not get in the way of rt::rectOf: a name in front of :: is
        // looked up only among namespaces and types.
        if (rt::RectTransform* rt = rt::rectOf(*c)) rt->setAnchoredPosition({0.0f, -y});
        y += kRowStep;
    }
}

// Reads the slot from the last character, so Info2 gives 2. Other names give values out of range,
// for example 56 for a name ending in h, so the caller must check the range and the Info prefix.
// Only single-digit slots work.
int QuestUI::SlotOf(const rt::GameObject& row) {
    const std::string& name = row.name();
    return name.empty() ? -1 : name.back() - '0';
}

// Colours the row by state: complete first, then whether the player is in the quest's tower. Only
// the background changes, so callers that also need new text apply the row separately.
void QuestUI::ChangeQuickQuestPanelColor(int lv) {
    if (lv < 0 || lv >= viewQuestNum) return;
    const QuestManager* quests = Quests();
    const QuestManager::Quest* q = quests ? quests->GetQuestWithLevel(lv) : nullptr;
    rt::GameObject* row = quickQuestViewPopups[At(lv)].get();
    if (!q || q->type == 0 || !row) return;
    rt::Image* back = row->getComponent<rt::Image>();
    if (!back) return;
    if (GetQuestStatus(lv) == 2) back->setColor(kRowComplete);
    else back->setColor(IsOnOwnTower(q->tower, q->difficult) ? kRowHere : kRowElsewhere);
}

void QuestUI::SetQuickQuestRewardImage(int lv) {
    if (lv < 0 || lv >= viewQuestNum) return;
    const QuestManager* quests = Quests();
    const QuestManager::Quest* q = quests ? quests->GetQuestWithLevel(lv) : nullptr;
    rt::GameObject* icon = quickQuestViewPopups[At(lv)].get() ? quickQuestViewPopups[At(lv)]->find("Image") : nullptr;
    if (!icon) return;
    rt::Image* img = icon->getComponent<rt::Image>();
    // No quest, type 0 and item id 0 all lead to an empty sprite, which clears the old picture and
    // hides the icon below.
    const rt::Sprite sprite = q && q->type != 0 && q->rewardItemInfo.id() != 0
                                  ? IconCacheManager::GetIcon("Images/" + q->rewardItemInfo.GetItemPath())
                                  : rt::Sprite{};
    if (img) img->setSprite(sprite);
    // An empty picture would stand as a blank square on the row.
    icon->setActive(img && sprite.valid());
}

void QuestUI::ChangeQuickQuestInfoWithStage() {
    FlushPendingQuickQuestInfo();
    for (int lv = 0; lv < viewQuestNum; ++lv) {
        // Only running quests depend on where the player is: a complete row has one colour in
        // every tower, and an open slot has no goal to show.
        if (GetQuestStatus(lv) != 1) continue;
        // The goal's tower name is coloured by whether the player is in that tower now.
        ApplyQuickQuestInfo(lv);
        ChangeQuickQuestPanelColor(lv);
    }
}

void QuestUI::SetNotify(int lv, bool on) {
    RowCalls* r = Row(lv);
    // lv indexes the row array right after this, so this null result is the guard for a slot out
    // of range.
    if (!r) return;
    // Stored even if the row object is missing, so the flag does not depend on the widget.
    r->notifyOn = on;
    Show(quickQuestViewPopups[At(lv)].get(), "Notify", on);
}

void QuestUI::ResetQuickOrder(int lv) {
    // Queued updates can move rows to the end, so they must run before the order is set here and
    // not after it.
    FlushPendingQuickQuestInfo();
    if (RowCalls* r = Row(lv)) ++r->orderResets;
    rt::GameObject* parent = quickQuestViewPopupParent.get();
    if (!parent || lv < 0 || lv >= viewQuestNum) return;
    // p is a sibling position in the test and a slot number in the move, and each move changes the
    // list the next step reads. From 0, 1, 2 with lv 0: position 0 is skipped, slot 1 moves (0, 2,
    // 1), then slot 2 moves (0, 1, 2).
    for (int p = 0; p < viewQuestNum; ++p) {
        const rt::GameObject* at = parent->child(At(p));
        if (at && at != quickQuestViewPopups[At(lv)].get())
            if (rt::GameObject* slotRow = quickQuestViewPopups[At(p)].get()) slotRow->setAsLastSibling();
    }
    StackRows();
}

// Decides afresh which rows are visible, up to quickQuestViewCnt of those with a quest. With order
// 0, 2, 1, all with quests and a count of 2, rows 1 and 2 show and row 0 is hidden. Slots without
// a quest use up no place.
void QuestUI::ChangeQuickQuestView() {
    FlushPendingQuickQuestInfo();
    ++viewChanges;
    const QuestManager* quests = Quests();
    if (rt::GameObject* parent = quickQuestViewPopupParent.get()) {
        int shown = 0;
        // From the last child (the latest updated) to the first.
        for (std::size_t i = parent->childCount(); i-- > 0;) {
            rt::GameObject* c = parent->child(i);
            const int slot = SlotOf(*c);
            // Skips children that are not rows; they neither change visibility nor count towards
            // the limit.
            if (slot < 0 || slot >= viewQuestNum || c->name().rfind("Info", 0) != 0) continue;
            const bool on = shown < quickQuestViewCnt && quests && quests->IsQuestExists(slot);
            c->setActive(on);
            if (on) ++shown;
        }
        StackRows();
        // The count button only makes sense with something to count, so it is hidden when none of
        // the three slots has a quest.
        if (rt::GameObject* cnt = scene().findIncludingInactive("Canvas/NormalPanel/QuickQuestViewCntBt"))
            cnt->setActive(quests && (quests->IsQuestExists(0) || quests->IsQuestExists(1) || quests->IsQuestExists(2)));
    }
}

void QuestUI::ChangeQuickQuestViewCnt() {
    FlushPendingQuickQuestInfo();
    // From 3: 4 % 3 + 1 = 2; from 2: 3 % 3 + 1 = 1; from 1: 2 % 3 + 1 = 3.
    quickQuestViewCnt = (quickQuestViewCnt + 1) % 3 + 1;  // 3, 2, 1, 3
    rt::SecurePrefs::setInt(QuickQuestViewCntKey, quickQuestViewCnt);
    if (rt::Text* t = rt::findComponent<rt::Text>(scene(), "Canvas/NormalPanel/QuickQuestViewCntBt/Text", true))
        t->setText(std::to_string(quickQuestViewCnt));
    // Must follow the new count, which it reads to choose the visible rows.
    ChangeQuickQuestView();
    // Only the button clicks: the floor set-up and the claims recompute the view silently.
    ButtonSound();
}

// ---------------------------------------------------------------- the row's nudge

std::shared_ptr<const rt::AnimatorController> QuickQuestRowLook::RowController() {
    // Built on the first call and shared by the animators of all rows; it is const, so no row can
    // change it for the others.
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("QuickQuestRow");
        c->addState("Idle", 1.0f);
        c->addState("On", kOnSeconds, false);
        // TriggerRowOn sets this trigger by name. Coming from any state, a nudge need not wait for
        // Idle.
        c->addAnyStateTransition("On").whenTrigger("on");
        // Returns to Idle once On has played through, which is how lateUpdate knows to put the
        // flash out.
        c->addTransition("On", "Idle").withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

// Looks up the animator and the Flash child once, so they have to exist before this runs. Missing
// ones stay null and the row just does not flash.
void QuickQuestRowLook::awake() {
    animator = rt::Ref<rt::Animator>(gameObject().getComponent<rt::Animator>());
    rt::GameObject* f = gameObject().find("Flash");
    flash = rt::Ref<rt::GameObject>(f);
    flashImage = rt::Ref<rt::Image>(f ? f->getComponent<rt::Image>() : nullptr);
}

// Follows the animator and keeps no timer of its own: the flash is visible only in the On state
// and fades linearly with its progress.
void QuickQuestRowLook::lateUpdate() {
    const rt::Animator* anim = animator.get();
    const bool on = anim && anim->isInState("On");
    rt::GameObject* f = flash.get();
    if (!f) return;
    if (!on) {
        if (f->activeSelf()) f->setActive(false);
        return;
    }
    // Progress is capped at 1 so the alpha cannot go negative: 0.25 leaves three quarters of
    // kFlashAlpha, 1.3 leaves 0.
    const float left = 1.0f - std::min(anim->normalizedTime(), 1.0f);
    // Coloured before it is switched on, so the first visible frame does not show the alpha left
    // from the last nudge.
    if (rt::Image* img = flashImage.get()) img->setColor(rt::Color{1.0f, 1.0f, 1.0f, kFlashAlpha * left});
    if (!f->activeSelf()) f->setActive(true);
}

// ---------------------------------------------------------------- building the widgets

namespace {

using rt::Color;
using rt::Vec2;

constexpr Color kBackdrop = Color::rgb8(0, 0, 0, 150);
constexpr Color kPopupPlate = Color::rgb8(22, 22, 34, 240);

rt::Text* Label(rt::GameObject& parent, std::string_view name, float size, Vec2 pos, Vec2 sizeDelta) {
    return rt::ui::panelLabel(parent, name, size, pos, sizeDelta);
}

// A button that calls `action` on the QuestUI of "GameManager", looked up when pressed.
template <class Action>
void PanelButton(rt::GameObject& go, Action action) {
    // The listener holds the scene by reference and therefore must not outlive it; the action is
    // copied in.
    go.getOrAddComponent<rt::Button>()->onClick().addListener([&scene = go.scene(), action] {
        if (QuestUI* quest = rt::findComponent<QuestUI>(scene, "GameManager")) action(*quest);
    });
}

// Anchored and pivoted at the centre, so pos is measured from the middle of the parent. Buttons
// and popup plates pass hits as true, pictures inside them as false.
rt::GameObject* Box(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size, Color colour, bool hits) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    rt::ui::plate(*go, colour, hits);
    return go;
}

// Builds the cell that FillItemBox fills. The names and nesting here are the paths it searches:
// SkillImg, NumberArea/Text and GradeFrame/Item.
void BuildItemBox(rt::GameObject& parent, Vec2 pos) {
    rt::GameObject* box = Box(parent, "ItemBox", pos, {170.0f, 170.0f}, Color::rgb8(60, 60, 70, 255), false);
    rt::GameObject* frame = Box(*box, "GradeFrame", {}, {170.0f, 170.0f}, Color::white(), false);
    Box(*frame, "Item", {}, {130.0f, 130.0f}, Color::white(), false);
    rt::GameObject* skill = Box(*box, "SkillImg", {55.0f, 55.0f}, {60.0f, 60.0f}, Color::white(), false);
    skill->setActive(false);
    rt::GameObject* number = Box(*box, "NumberArea", {0.0f, -70.0f}, {170.0f, 44.0f}, Color::rgb8(0, 0, 0, 170), false);
    Label(*number, "Text", 30.0f, {}, {165.0f, 42.0f});
}

}  // namespace

// Creates all quest widgets under the canvas. Names and nesting must match the paths used by awake
// and the update methods, since a mismatch only leaves a null reference. Creation order matters
// too, as later siblings lie over earlier ones. The panels and rows start hidden.
void BuildQuestPanel(rt::GameObject& canvas) {
    rt::GameObject* panel = rt::ui::ensureChild(canvas, "QuestPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);

    rt::GameObject* list = rt::ui::ensureChild(*panel, "List");
    rt::ui::place(list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {1680.0f, 760.0f});
    for (int i = 0; i < QuestUI::viewQuestNum; ++i) {
        // Gives -560, 0 and 560 for slots 0 to 2. Popups are 520 wide, so 40 remains between them
        // and the three fill 1640 of the list's 1680.
        const float x = (static_cast<float>(i) - 1.0f) * 560.0f;
        rt::GameObject* popup = Box(*list, "PopupQuest" + std::to_string(i), {x, 0.0f}, {520.0f, 740.0f}, kPopupPlate, true);
        Label(*popup, "Text_QuestLevel", 42.0f, {0.0f, 310.0f}, {480.0f, 70.0f});
        Label(*popup, "ContentsTx", 30.0f, {0.0f, 160.0f}, {470.0f, 180.0f});
        BuildItemBox(*popup, {0.0f, -40.0f});
        rt::GameObject* bt = Box(*popup, "Button", {-50.0f, -280.0f}, {330.0f, 100.0f}, Color::rgb8(60, 150, 90, 255), true);
        // The slot is captured by value, because the loop variable is gone by the time the button
        // is pressed.
        PanelButton(*bt, [i](QuestUI& q) { q.ClickButton(i); });
        Label(*bt, "Text", 34.0f, {}, {310.0f, 90.0f});
        rt::GameObject* refresh = Box(*popup, "RefreshBt", {170.0f, -280.0f}, {100.0f, 100.0f}, Color::rgb8(60, 90, 150, 255), true);
        PanelButton(*refresh, [i](QuestUI& q) { q.TryRefreshQuest(i); });
        Label(*refresh, "Text", 40.0f, {}, {90.0f, 90.0f})->setText("\xE2\x86\xBB");  // a circular arrow
        rt::GameObject* close = Box(*popup, "Button_Close", {220.0f, 330.0f}, {70.0f, 70.0f}, Color::rgb8(150, 60, 60, 255), true);
        PanelButton(*close, [](QuestUI& q) { q.SetQuestPanel(false); });
        Label(*close, "Text", 36.0f, {}, {60.0f, 60.0f})->setText("X");
        // Shown only in the single-quest view; SetQuestPanel(true) hides it again for the full
        // panel.
        close->setActive(false);
        popup->setActive(false);
    }

    // The evil-stone switch: a track with a knob, right when lit.
    rt::GameObject* sw = rt::ui::ensureChild(*panel, "OffEvilStoneMission");
    rt::ui::place(sw, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {760.0f, 430.0f}, {120.0f, 60.0f});
    rt::ui::plate(*sw, Color::rgb8(90, 90, 100, 255), true);
    PanelButton(*sw, [](QuestUI& q) { q.OffEvilStoneMissionBt(); });
    Box(*sw, "Knob", {-30.0f, 0.0f}, {50.0f, 50.0f}, Color::white(), false);

    // The give-up confirmation, over the popups.
    rt::GameObject* check = rt::ui::ensureChild(*panel, "CheckPanel");
    rt::ui::place(check, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*check, kBackdrop, true);
    rt::GameObject* checkPopup = Box(*check, "Popup", {}, {820.0f, 440.0f}, kPopupPlate, true);
    Label(*checkPopup, "Text_Title", 40.0f, {0.0f, 130.0f}, {760.0f, 110.0f});
    Label(*checkPopup, "Text_Info", 30.0f, {0.0f, 10.0f}, {760.0f, 110.0f});
    rt::GameObject* ok = Box(*checkPopup, "Button_OK", {170.0f, -140.0f}, {280.0f, 100.0f}, Color::rgb8(60, 150, 90, 255), true);
    PanelButton(*ok, [](QuestUI& q) { q.ClickGiveUpQuest(); });
    Label(*ok, "Text", 36.0f, {}, {260.0f, 90.0f})->setText("OK");
    rt::GameObject* cancel = Box(*checkPopup, "Button_CANCEL", {-170.0f, -140.0f}, {280.0f, 100.0f}, Color::rgb8(120, 60, 60, 255), true);
    PanelButton(*cancel, [](QuestUI& q) { q.SetGiveUpQuestPanel(false); });
    Label(*cancel, "Text", 36.0f, {}, {260.0f, 90.0f})->setText("X");
    check->setActive(false);
    panel->setActive(false);

    // The quick rows on the HUD, left below the room map.
    rt::GameObject* normal = rt::ui::ensureChild(canvas, "NormalPanel");
    rt::GameObject* rowsParent = rt::ui::ensureChild(*normal, "QuickQuestPanel");
    // The height of 270 is three rows at a step of 90.
    rt::ui::place(rowsParent, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 60.0f}, {520.0f, 270.0f});
    // The row-count button, right of the rows: shows how many rows may be shown.
    rt::GameObject* cnt = rt::ui::ensureChild(*normal, "QuickQuestViewCntBt");
    // The rows end at 20 + 520 = 540, so x 548 leaves 8 between. Its top, 195, is the top of the
    // rows area: centre 60 plus half of 270.
    rt::ui::place(cnt, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 1.0f}, {548.0f, 195.0f}, {60.0f, 60.0f});
    rt::ui::plate(*cnt, Color::rgb8(40, 40, 56, 220), true);
    PanelButton(*cnt, [](QuestUI& q) { q.ChangeQuickQuestViewCnt(); });
    // A placeholder until awake writes the stored count.
    Label(*cnt, "Text", 30.0f, {}, {56.0f, 56.0f})->setText("3");
    cnt->setActive(false);
    for (int i = 0; i < QuestUI::viewQuestNum; ++i) {
        rt::GameObject* row = rt::ui::ensureChild(*rowsParent, "Info" + std::to_string(i));
        rt::ui::place(row, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, -90.0f * static_cast<float>(i)}, {520.0f, 84.0f});
        rt::ui::plate(*row, QuestUI::kRowHere, true);
        PanelButton(*row, [i](QuestUI& q) { q.ClickQuickQuestBt(i); });
        rt::GameObject* icon = rt::ui::ensureChild(*row, "Image");
        rt::ui::place(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {68.0f, 68.0f});
        rt::ui::plate(*icon, Color::white(), false);
        icon->setActive(false);  // until the row's quest gives it a picture
        // The text spans x 84 to 480 of the 520 wide row: width 520 - 124 = 396, centred at 260 +
        // 22. The picture ends at 76 and the mark begins at 490.
        rt::Text* text = rt::ui::label(*row, "Text", 24.0f, rt::Alignment::MiddleLeft);
        // Right of the reward picture, left of the mark.
        rt::ui::place(&text->gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {22.0f, 0.0f}, {-124.0f, 0.0f});
        // A long goal with a long tower name shrinks to stay on the row.
        text->setAutoSize(true);
        text->setAutoSizeRange(16.0f, 24.0f);
        // The nudge's light over the whole row, under the mark.
        rt::GameObject* flash = rt::ui::ensureChild(*row, "Flash");
        rt::ui::place(flash, {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::ui::plate(*flash, Color{1.0f, 1.0f, 1.0f, 0.0f}, false);
        flash->setActive(false);
        rt::GameObject* notify = rt::ui::ensureChild(*row, "Notify");
        rt::ui::place(notify, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-6.0f, -6.0f}, {24.0f, 24.0f});
        rt::ui::plate(*notify, Color::rgb8(255, 70, 50, 255), false);
        notify->setActive(false);
        // An animator already on the row is kept with its own controller and update mode.
        if (!row->getComponent<rt::Animator>()) {
            rt::Animator* animator = row->addComponent<rt::Animator>();
            animator->setController(QuickQuestRowLook::RowController());
            // The row has to flash while the game is paused, and a time scale of 0 would freeze an
            // animator on scaled time.
            animator->setUpdateMode(rt::AnimatorUpdateMode::UnscaledTime);
        }
        // Added after the Flash child and the animator, which its awake looks up.
        row->getOrAddComponent<QuickQuestRowLook>();
        row->setActive(false);
    }

    // The check popup of a row, over the HUD.
    rt::GameObject* quick = rt::ui::ensureChild(canvas, "QuickQuestCheckPanel");
    rt::ui::place(quick, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*quick, kBackdrop, true);
    rt::GameObject* quickPopup = Box(*quick, "Popup", {}, {900.0f, 560.0f}, kPopupPlate, true);
    Label(*quickPopup, "Text_Title", 40.0f, {0.0f, 210.0f}, {840.0f, 80.0f});
    Label(*quickPopup, "Text_Info", 30.0f, {0.0f, 100.0f}, {840.0f, 130.0f});
    // Spans x -400 to -20, with the move button from 20 to 400. The reward button lies in the
    // middle across both, so ClickQuickQuestBt shows either the pair or the reward button.
    rt::GameObject* giveUp = Box(*quickPopup, "GiveUpAndGetQuestBt", {-210.0f, -170.0f}, {380.0f, 100.0f}, Color::rgb8(120, 60, 60, 255), true);
    PanelButton(*giveUp, [](QuestUI& q) { q.QuickOneQuestPopupAndClickFunction(); });
    Label(*giveUp, "Text", 30.0f, {}, {360.0f, 90.0f});
    rt::GameObject* move = Box(*quickPopup, "MoveTowerBt", {210.0f, -170.0f}, {380.0f, 100.0f}, Color::rgb8(60, 90, 150, 255), true);
    PanelButton(*move, [](QuestUI& q) { q.QuickMoveTowerBt(); });
    Label(*move, "Text", 30.0f, {}, {360.0f, 90.0f});
    rt::GameObject* reward = Box(*quickPopup, "RewardAndGetQuestBt", {0.0f, -110.0f}, {220.0f, 220.0f}, Color::rgb8(60, 150, 90, 255), true);
    PanelButton(*reward, [](QuestUI& q) { q.QuickOneQuestPopupAndClickFunction(); });
    // The cell's plates take no hits, so a tap on the item picture reaches the reward button
    // around it.
    BuildItemBox(*reward, {});
    rt::GameObject* quickClose = Box(*quickPopup, "Button_Close", {410.0f, 240.0f}, {70.0f, 70.0f}, Color::rgb8(150, 60, 60, 255), true);
    // Uses the cancelling path and not just the closing one, because time and music have to be
    // given back.
    PanelButton(*quickClose, [](QuestUI& q) { q.CancelQuickQuestPopup(); });
    Label(*quickClose, "Text", 36.0f, {}, {60.0f, 60.0f})->setText("X");
    quick->setActive(false);
}

}  // namespace game
