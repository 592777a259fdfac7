/*
 * Drives the panel for travelling to other worlds: a list of destinations and a detail page with
 * difficulty, boss picture and drops, which the demon gates borrow for their own bosses.
 * BuildGoddessPanel creates the widgets by name and FindWidgets binds them by the same paths, so
 * the two must change together. Opening a page sets the slot, the world type and the slot's
 * difficulty first; the refresh methods and ClickMoveOkBt then read them. Opening the panel pauses
 * the game, so a way of closing it has to start time again.
 */
#include "otherworld/goddess_ui.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_gate_ui.h"
#include "demonrealm/real_tower_weapon_drop.h"
#include "dungeon/drop_info_box.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "otherworld/goddess_ui_parts.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_event.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

// The number of levels that make up one step of difficulty in HighestDifficultyFor.
constexpr int kSlotSpan = StageManager::towerDifficultMax + 5;
constexpr const char* kMonsterRoot = "Prefabs/Monster/";
// Unknown tokens of difficulties 1 to 5, for the title of owning them all.
constexpr int kFirstToken = 12901;
constexpr int kLastToken = 12905;
// Sound treats anything other than the first two as the error sound, so a new kind needs its own
// branch there.
enum SoundKind { kPopup, kButton, kError };

std::string GoddessText(std::string_view key) { return LocalizationManager::GetLocalizedString(GoddessUI::kTable, key); }

using goddess_parts::SetText;
using goddess_parts::Show;

// An empty reference or a button without a "Text" child is passed over, so labels can be set
// before the widgets are bound.
void SetLabelText(const rt::Ref<rt::GameObject>& obj, const std::string& text) {
    if (rt::GameObject* o = obj.get())
        if (rt::Text* t = rt::findComponent<rt::Text>(*o, "Text")) t->setText(text);
}

// The boss pictures of the destination detail, one template per preview name.
void RegisterBossPreviewTemplates() {
    for (const char* name : GoddessUI::dungeonBossName) {
        const std::string path = std::string(kMonsterRoot) + name;
        // A path that already has a template keeps it, so a second awake registers nothing twice.
        if (rt::Scene::hasTemplate(path)) continue;
        rt::Scene::registerTemplate(path, [path](rt::GameObject& root) {
            // Clear of the difficulty marks along the bottom of its frame.
            rt::ui::place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300.0f, 300.0f});
            rt::Image* img = rt::ui::plate(root, rt::Color::white(), false);
            img->setSprite(rt::Art::sprite(path));
            // The picture keeps its proportions inside the 300 by 300 frame instead of being
            // stretched to a square.
            img->setPreserveAspect(true);
        });
    }
}

}  // namespace

// Integer division rounds down, so a player short of one full span gets 0 - 1 = -1, which hides
// every destination. Exactly one span gives 0 and three spans give 2.
int GoddessUI::HighestDifficultyFor(int highLevel) { return highLevel / kSlotSpan - 1; }

// The index is clamped, so a slot beyond the menu would yield the last menu button's key. Callers
// must therefore not store difficulties for the special slots.
std::string GoddessUI::DifficultyKey(int slot) {
    return std::string(dungeonBtName[static_cast<std::size_t>(std::clamp(slot, 0, goddessMenuDungeonNum - 1))]) + "Dif";
}

void GoddessUI::awake() {
    stageManager = rt::Ref<StageManager>(gameObject().getComponent<StageManager>());
    maxDifficultNum = StageManager::DifficultLvMax;
    // The templates must exist before CreateBossPreview instantiates one by name.
    RegisterBossPreviewTemplates();
    FindWidgets();
    if (!gameObject().getComponent<DemonGateManager>()) gameObject().addComponent<DemonGateManager>();
}

void GoddessUI::FindWidgets() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* panel = canvas ? canvas->find(kPanelPath) : nullptr;
    // Without the canvas or the panel nothing is bound and the widget references stay empty.
    if (!panel) return;
    panelObj = rt::Ref<rt::GameObject>(panel);
    auto child = [panel](std::string_view path) { return rt::Ref<rt::GameObject>(panel->find(path)); };
    mainPopupObj = child("MainPopup");
    infoPanelObj = child("GoddessInfoPanel");
    unknownTokenObj = child("UnknownTokenPanel");
    selectTokenObj = child("SelectTokenPanel");
    upgradeTokenObj = child("SelectTokenPanel/UpgradeTokenPanel");
    detailObj = child("DetailDungeonPanel");
    bossParentObj = child("DetailDungeonPanel/Popup/Boss");
    changeDifficultObj = child("DetailDungeonPanel/Popup/ChangeDifficult");
    plusBt = child("DetailDungeonPanel/Popup/ChangeDifficult/PlusBt");
    minusBt = child("DetailDungeonPanel/Popup/ChangeDifficult/MinusBt");
    moveBt = child("DetailDungeonPanel/Popup/MenuButtons/MoveBt");
    reEnterBt = child("DetailDungeonPanel/Popup/MenuButtons/ReEnterBt");
    exitBt = child("DetailDungeonPanel/Popup/MenuButtons/ExitBt");
    titleTx = rt::Ref<rt::Text>(rt::findComponent<rt::Text>(*panel, "DetailDungeonPanel/Popup/TitleTx"));
    difficultTx = rt::Ref<rt::Text>(rt::findComponent<rt::Text>(*panel, "DetailDungeonPanel/Popup/ChangeDifficult/Text"));
    exchangeTx = rt::Ref<rt::Text>(rt::findComponent<rt::Text>(*panel, "MainPopup/Popup/Contents/ChangeUnknownTokenBt/Text"));
    FindTokenWidgets(*panel);
    for (int i = 0; i < goddessMenuDungeonNum; ++i)
        slotBts[static_cast<std::size_t>(i)] = child(std::string("MainPopup/Popup/Contents/") + dungeonBtName[static_cast<std::size_t>(i)]);
    // Six marks of each kind; the same count is used when they are built and in
    // SetDifficultyMarks.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        normalMarks[static_cast<std::size_t>(i)] = child("DetailDungeonPanel/Popup/Boss/Img/Difficult/Normal" + n);
        hardMarks[static_cast<std::size_t>(i)] = child("DetailDungeonPanel/Popup/Boss/Img/Difficult/Hard" + n);
    }
}

// Uses the reference taken in awake and falls back to a lookup on "GameManager" when that is
// empty, keeping the result. Callers still have to allow for null.
StageManager* GoddessUI::Stage() {
    if (!stageManager) stageManager = rt::Ref<StageManager>(rt::findComponent<StageManager>(scene(), "GameManager"));
    return stageManager.get();
}

void GoddessUI::Sound(int kind) {
    SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene(), "FxManager", true);
    if (!sound) return;
    if (kind == kPopup) sound->UsePopupOnSound();
    else if (kind == kButton) sound->UseButtonSound();
    else sound->UseErrorSound();
}

// Resuming sets the time scale to 1, not to what it was before, so a slow motion in progress does
// not survive the panel.
void GoddessUI::Pause(bool paused) {
    rt::Time::setTimeScale(paused ? 0.0f : 1.0f);
    if (BackgroundMusicManager* music =
            rt::findComponent<BackgroundMusicManager>(scene(), BackgroundMusicManager::kHostName, true))
        music->SetPauseAudio(paused);
}

std::string GoddessUI::WorldName(int world) const {
    return StageManager::GetTowerName(static_cast<StageManager::OtherWorldType>(world), 0, false);
}

bool GoddessUI::IsExitButtonAvailable() const {
    // A const method cannot refill the reference as Stage does, so this answers false while it is
    // empty.
    const StageManager* stage = stageManager.get();
    return detailDungeonPanelOn && stage && stage->nowStatusInOtherWorld;
}

// ---------------------------------------------------------------------------------------------
// The main popup

void GoddessUI::SetGoddessPanelOn(bool on) {
    if (!on) {
        // The demon page goes first, since it borrows the Move button and the boss picture from
        // the normal detail and has to give them back.
        EndDemonDetail();
        if (detailDungeonPanelOn) {
            detailDungeonPanelOn = false;
            Show(detailObj, false);
        }
        panelOn = false;
        // The token routine is stopped before its pages are hidden, so it cannot go on working on
        // a closed panel.
        stopRoutine("SelectTypeTokenRoutine");
        goddessInfoPanelOn = unknownTokenPanelOn = selectTokenOn = upgradeTokenPanelOn = false;
        Show(unknownTokenObj, false);
        Show(selectTokenObj, false);
        Show(upgradeTokenObj, false);
        Show(panelObj, false);
        Sound(kButton);
        Pause(false);
        if (DungeonGenerationSystem* dungeon = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager"))
            dungeon->GoddessNpcMarkCheckAndSet();
        return;
    }
    panelOn = true;
    // Opened from the list, so closing a detail returns to the list instead of closing the whole
    // panel.
    detailAlone = false;
    Show(panelObj, true);
    TutorialManager::Raise(TutorialEvent::GoddessPanelOpened);
    NpcChatterSignals::InteractionPanelOpened();
    if (TitleManager* titles = TitleManager::Instance()) {
        const InventoryManager* bag = rt::findComponent<InventoryManager>(scene(), "GameManager");
        // Starts false without an inventory, which skips the loop. Otherwise the first token with
        // an amount of zero ends the check, and the title is raised only when the whole range is
        // owned.
        bool all = bag != nullptr;
        for (int item = kFirstToken; all && item <= kLastToken; ++item) all = bag->GetItemAmountNum(item) > 0;
        if (all) titles->OnGoddessTokenAllOwned();
    }
    Show(mainPopupObj, true);
    Show(detailObj, false);
    detailDungeonPanelOn = false;

    const StageManager* stage = Stage();
    // Without a stage manager the level counts as 0, which leaves no destination open.
    const int h = HighestDifficultyFor(stage ? stage->highLevel : 0);
    for (int i = 0; i < goddessMenuDungeonNum; ++i) {
        const auto s = static_cast<std::size_t>(i);
        possibleHighLvs[s] = h;
        // A destination with no stored difficulty starts at its lowest one.
        selectedLvs[s] = rt::SecurePrefs::getInt(DifficultyKey(i), possibleLowLvs[s]);
    }
    Sound(kPopup);
    std::string exchange = GoddessText("Exchange");
    // The placeholder is 8 characters long, the length replaced on the next line. A translation
    // without it is shown as it is.
    if (const auto at = exchange.find("{TARGET}"); at != std::string::npos)
        exchange.replace(at, 8, LocalizationManager::GetLocalizedString("ItemUsingItem", "OtherWorldItem"));
    SetText(exchangeTx, exchange);
    UpdateSlotButtons(h);
    // The demon page is built once, and each opening starts on the normal page.
    if (DemonGateManager* gate = gameObject().getComponent<DemonGateManager>()) gate->RefreshGoddessButton();
    // Pausing comes last, after the texts and buttons have been filled in.
    Pause(true);
}

// Slot i opens at difficulty i: with h = 1 the first two buttons show and the rest are hidden. The
// upper bound of the clamp is raised to the slot's lowest difficulty when h lies below it, because
// std::clamp needs its bounds in order.
void GoddessUI::UpdateSlotButtons(int h) {
    for (int i = 0; i < goddessMenuDungeonNum; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (h < i) {
            Show(slotBts[s], false);
            continue;
        }
        // Shown clamped; the store keeps its value until Plus or Minus.
        selectedLvs[s] = std::clamp(selectedLvs[s], possibleLowLvs[s], std::max(possibleLowLvs[s], h));
        Show(slotBts[s], true);
        SetLabelText(slotBts[s], StageManager::ReplaceTarget0(StageManager::StageText("MoveToTower"), WorldName(slotWorld[s])));
    }
}

void GoddessUI::ClickGoddessInfoPanelOn(bool on) {
    goddessInfoPanelOn = on;
    Show(infoPanelObj, on);
    Sound(kButton);
}

#ifdef GAME_TEST_HOOKS
void GoddessUI::ClickTestMoveBt() {
    nowGoddessSpDungeon = 3;
    changeDungeonType = 9;
    MonsterManager::testRealTowerBoss = true;
    MonsterManager::testRealTowerBossNum = 2;
    SetDetailDungeonPanel(true);
}
#endif

// The slot and its world are set before the detail opens, because the refresh, the preview and the
// drop list depend on them.
void GoddessUI::OpenSlot(int slot) {
    nowGoddessSpDungeon = slot;
    changeDungeonType = slotWorld[static_cast<std::size_t>(slot)];
#ifdef GAME_TEST_HOOKS
    // Undoes the forced boss that ClickTestMoveBt may have left switched on, so an ordinary visit
    // gets its ordinary boss.
    MonsterManager::testRealTowerBoss = false;
#endif
    SetDetailDungeonPanel(true);
}

// ---------------------------------------------------------------------------------------------
// The destination detail

void GoddessUI::SetDetailDungeonPanel(bool on) {
    // Runs for opening as well as closing, so a normal detail never inherits the demon page's
    // boss, label or disabled button.
    EndDemonDetail();
    if (!on) {
        detailDungeonPanelOn = false;
        // A detail opened on its own (ticket, re-enter/exit) closes the panel with it.
        if (detailAlone) {
            detailAlone = false;
            Pause(false);
            Show(panelObj, false);
            panelOn = false;
        }
        Sound(kButton);
        Show(detailObj, false);
        return;
    }
    detailDungeonPanelOn = true;
    Sound(kPopup);
    RefreshDetail();
    CreateBossPreview();
    Show(detailObj, true);
    // Minus one means no row is open, so an item box left from the last visit does not reappear.
    SetItemInfoBox(-1);
    SetDropItemPopup();
}

void GoddessUI::RefreshDetail() {
    // The clamp keeps a stray slot number inside the arrays.
    const auto s = static_cast<std::size_t>(std::clamp(nowGoddessSpDungeon, 0, goddessSpDungeonNum - 1));
    SetText(titleTx, WorldName(changeDungeonType));
    Show(changeDifficultObj, true);
    RefreshDifficultyButtons();
    SetDifficultyMarks(selectedLvs[s]);
    const StageManager* stage = Stage();
    const bool inside = stage && stage->nowStatusInOtherWorld;
    // Inside an other world the single Move button gives way to Exit and ReEnter, which sit on
    // either side of its place. Special worlds keep Move even then.
    const bool exitAndReEnter = !IsSpecialOtherWorldDungeon() && inside;
    Show(exitBt, exitAndReEnter);
    Show(reEnterBt, exitAndReEnter);
    Show(moveBt, !exitAndReEnter);
    SetLabelText(moveBt, GoddessText("Move"));
    SetLabelText(reEnterBt, GoddessText("ReEnter"));
    SetLabelText(exitBt, GoddessText("Exit"));
}

void GoddessUI::RefreshDifficultyButtons() {
    const auto s = static_cast<std::size_t>(std::clamp(nowGoddessSpDungeon, 0, goddessSpDungeonNum - 1));
    SetText(difficultTx, StageManager::GetDifficultString(selectedLvs[s]));
    // A special world comes with a fixed difficulty, so neither arrow is offered.
    if (IsSpecialOtherWorldDungeon()) {
        Show(plusBt, false);
        Show(minusBt, false);
        return;
    }
    // An arrow disappears at its end of the range, so the buttons show the same limits that
    // ChangeSelected enforces.
    Show(plusBt, selectedLvs[s] < possibleHighLvs[s]);
    Show(minusBt, selectedLvs[s] > possibleLowLvs[s]);
}

// Difficulties 0 to 5 light normal marks and 6 upward light hard ones, never both. Difficulty 3
// shows four normal marks, 6 shows a single hard one and 11 shows all six hard ones; a negative
// value shows none.
void GoddessUI::SetDifficultyMarks(int d) {
    for (int i = 0; i < 6; ++i) {
        Show(normalMarks[static_cast<std::size_t>(i)], d <= 5 && i <= d);
        Show(hardMarks[static_cast<std::size_t>(i)], d >= 6 && i <= d - 6);
    }
}

void GoddessUI::CreateBossPreview() {
    // The old picture is destroyed and forgotten before anything can fail below, so a missing
    // parent or template leaves an empty frame, not the previous boss.
    if (rt::GameObject* old = bossObj.get()) scene().destroy(old);
    bossObj = rt::Ref<rt::GameObject>();
    rt::GameObject* parent = bossParentObj.get();
    if (!parent) return;
    const auto s = static_cast<std::size_t>(std::clamp(nowGoddessSpDungeon, 0, goddessSpDungeonNum - 1));
    rt::GameObject* preview = scene().instantiate(std::string(kMonsterRoot) + dungeonBossName[s], parent);
    if (!preview) return;
    // Sizes the picture by the canvas reference width against 1920: a width of 1920 gives 1, and
    // 960 gives 0.5. Without a scaler, or with a width of 0, it stays at 1.
    float scale = 1.0f;
    if (const rt::CanvasScaler* scaler = parent->getComponentInParent<rt::CanvasScaler>())
        if (const float w = scaler->referenceResolution().x; w > 0.0f) scale = w / 1920.0f;
    if (rt::RectTransform* rect = rt::rectOf(*preview)) {
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setAnchoredPosition({0.0f, 0.0f});
    }
    preview->transform().setLocalScale({scale, scale});
    bossObj = rt::Ref<rt::GameObject>(preview);
}

void GoddessUI::ChangeSelected(int delta) {
    const int slot = std::clamp(nowGoddessSpDungeon, 0, goddessSpDungeonNum - 1);
    const auto s = static_cast<std::size_t>(slot);
    // At the end of the range the press is dropped before the sound and the save. Only the sign of
    // delta matters, as the step is always one.
    if (delta > 0 ? selectedLvs[s] >= possibleHighLvs[s] : selectedLvs[s] <= possibleLowLvs[s]) return;
    Sound(kButton);
    selectedLvs[s] += delta > 0 ? 1 : -1;
    // Only menu slots are saved. DifficultyKey would clamp a special slot to the last menu button
    // and overwrite that one's stored difficulty.
    if (slot < goddessMenuDungeonNum) {
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(DifficultyKey(slot), selectedLvs[s]);
    }
    RefreshDifficultyButtons();
    SetDifficultyMarks(selectedLvs[s]);
    // Drops depend on the difficulty, so the list is rebuilt after the new value is in place.
    SetDropItemPopup();
    // An open box follows its row's item at the new difficulty.
    if (nowItemInfoBox >= 0) SetItemInfoBox(nowItemInfoBox);
}

// The arrows are shared by both detail pages, so the press goes to whichever is open.
void GoddessUI::PlusSelectedDifficultLv() { IsDemonDetailOpen() ? ChangeDemonDifficulty(+1) : ChangeSelected(+1); }
void GoddessUI::MinusSelectedDifficultLv() { IsDemonDetailOpen() ? ChangeDemonDifficulty(-1) : ChangeSelected(-1); }

// ---------------------------------------------------------------------------------------------
// Moving, the ticket detail, re-entering and leaving

void GoddessUI::ClickMoveOkBt() {
    if (IsDemonDetailOpen()) {
        ConfirmDemonDestination();
        return;
    }
    StageManager* stage = Stage();
    Sound(kButton);
    const int world = changeDungeonType;
    int difficulty = 0;
    // World numbers do not follow the order of the slots: world 8 is the second slot and 7 the
    // third, so the difficulty must not be looked up by world - 6. Worlds 0 to 4 use the current
    // slot. Anything else, 5 included, sounds the error and leaves the panel open.
    switch (world) {
        case 6: difficulty = selectedLvs[0]; break;
        case 8: difficulty = selectedLvs[1]; break;
        case 7: difficulty = selectedLvs[2]; break;
        case 9: difficulty = selectedLvs[3]; break;
        case 0: case 1: case 2: case 3: case 4:
            difficulty = selectedLvs[static_cast<std::size_t>(std::clamp(nowGoddessSpDungeon, 0, goddessSpDungeonNum - 1))];
            break;
        default:
            Sound(kError);
            return;
    }
    if (!stage) return;
    // The target is stored first because the ChangeStage call below reads type and difficulty back
    // through the stage's getters.
    stage->changeTargetOtherWorld = StageManager::OtherWorld{world, 1, difficulty};
    // Only the menu worlds are remembered. SetLatestOtherWorldPanelOn can reopen 6 to 9, while a
    // special world is a single visit with its own difficulty.
    if (world > 5) {
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(kLatestOtherWorldKey, world);
    }
    // Reset only after the local copy was taken and stored; the next detail has to set its world
    // again.
    changeDungeonType = 0;
    detailDungeonPanelOn = false;
    panelOn = false;
    Show(detailObj, false);
    Show(panelObj, false);
    // The panel is closed by hand here, not through SetGoddessPanelOn, so time has to be started
    // again before the stage changes.
    rt::Time::setTimeScale(1.0f);
    stage->ChangeStage(StageManager::OtherWorld{stage->GetTargetOtherWorldType(), 1, stage->GetTargetOtherWorldDifficult()});
    // Clears the portal's open flags, so its windows do not count as open after the move.
    // thisDropItemPanelOn is static and therefore shared by every PortalUI.
    if (PortalUI* portal = gameObject().getComponent<PortalUI>()) {
        portal->portalType = 0;
        portal->panelOn = false;
        portal->thisDropInfoPopupOn = false;
        PortalUI::thisDropItemPanelOn = false;
        portal->quickRetryPanelOn = false;
        portal->quickRetryBottomOn = false;
    }
}

// On the demon page leaving is the gate's business, so nothing is closed here. Otherwise the panel
// is shut and time resumed before the portal takes the player home.
void GoddessUI::ClickExitButton() {
    if (IsDemonDetailOpen()) {
        if (DemonGateManager* gate = gameObject().getComponent<DemonGateManager>()) gate->ReturnToTower();
        return;
    }
    detailDungeonPanelOn = false;
    Show(detailObj, false);
    panelOn = false;
    Show(panelObj, false);
    Sound(kButton);
    Pause(false);
    if (PortalUI* portal = rt::findComponent<PortalUI>(scene(), "GameManager")) portal->MoveToHomeBeforeOtherWorld();
}

// Opens the detail directly for a special world, type 0 to 4; other types are ignored. Special
// slots follow the menu slots in the arrays, so type 0 takes the first index after them.
void GoddessUI::OpenSpecialOtherWorldDetail(int type, int difficulty) {
    if (type < 0 || type > 4) return;
    changeDungeonType = type;
    nowGoddessSpDungeon = type + goddessMenuDungeonNum;
    const auto s = static_cast<std::size_t>(nowGoddessSpDungeon);
    // Lowest, highest and chosen difficulty are made equal, so ChangeSelected has no room to move
    // in either direction.
    selectedLvs[s] = possibleHighLvs[s] = possibleLowLvs[s] = difficulty;
    Pause(true);
    Show(panelObj, true);
    Show(mainPopupObj, false);
    panelOn = true;
    // With the list hidden there is nothing to go back to, so closing this detail must close the
    // panel as well.
    detailAlone = true;
    SetDetailDungeonPanel(true);
}

void GoddessUI::SetLatestOtherWorldPanelOn() {
    // The realm's exit portal opens the gate's entrance; a realm entered without a gate (a
    // developer's flag) has none, and the portal then leads straight back.
    if (const StageManager* stage = Stage(); stage && stage->nowStatusInOtherWorld && DemonGateManager::EncounterBoss >= 0) {
        if (DemonGateManager* gate = gameObject().getComponent<DemonGateManager>(); gate && !gate->ShowEntrance())
            gate->ReturnToTower();
        return;
    }
    Pause(true);
    const StageManager* stage = Stage();
    // Inside an other world its own type is used, outside it the last one visited. With nothing
    // stored the value is 0, which ends in the default branch below.
    const int world = stage && stage->nowStatusInOtherWorld ? stage->other.type
                                                            : rt::SecurePrefs::getInt(kLatestOtherWorldKey, 0);
    changeDungeonType = world;
    Show(panelObj, true);
    Show(mainPopupObj, false);
    panelOn = true;
    detailAlone = true;
    // The slot's difficulty range, as the main popup would set it.
    const int h = HighestDifficultyFor(stage ? stage->highLevel : 0);
    for (int i = 0; i < goddessMenuDungeonNum; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // The maximum keeps the bounds in order for the clamp below, even for a player whose h is
        // still -1.
        possibleHighLvs[s] = std::max(h, possibleLowLvs[s]);
        selectedLvs[s] = std::clamp(rt::SecurePrefs::getInt(DifficultyKey(i), possibleLowLvs[s]), possibleLowLvs[s],
                                    possibleHighLvs[s]);
    }
    // Re-entering takes the world's own difficulty.
    if (stage && stage->nowStatusInOtherWorld)
        for (int i = 0; i < goddessMenuDungeonNum; ++i)
            if (slotWorld[static_cast<std::size_t>(i)] == world) selectedLvs[static_cast<std::size_t>(i)] = stage->other.difficult;
    // Reuses the handlers of the list's buttons. detailAlone was set above and OpenSlot leaves it
    // alone, so the detail still closes the whole panel.
    switch (world) {
        case 6: ClickMoveStoneBt(); break;
        case 7: ClickMoveDarkBt(); break;
        case 8: ClickMoveMazeBt(); break;
        case 9: ClickMoveDragonBt(); break;
        // A world without a menu slot cannot be shown, so what was set above is taken back: the
        // flags, the panel and the pause.
        default:
            Sound(kError);
            panelOn = false;
            detailAlone = false;
            Show(panelObj, false);
            Pause(false);
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Building the widgets

namespace {

using rt::Color;
using rt::Vec2;

constexpr Color kBackdrop = Color::rgb8(0, 0, 0, 150);
constexpr Color kPopupPlate = Color::rgb8(30, 24, 44, 240);
constexpr Color kSlotPlate = Color::rgb8(70, 56, 104, 255);
constexpr Color kMarkNormal = Color::rgb8(250, 214, 90, 255);
constexpr Color kMarkHard = Color::rgb8(230, 70, 70, 255);

// A button that calls `action` on the GoddessUI of "GameManager", looked up when pressed.
template <class Action>
void GoddessButton(rt::GameObject& go, Action action) {
    // Takes the button already on the object if there is one, so the listener is not put on a
    // second button.
    rt::Button* b = go.getOrAddComponent<rt::Button>();
    b->onClick().addListener([&scene = go.scene(), action] {
        if (GoddessUI* goddess = rt::findComponent<GoddessUI>(scene, "GameManager")) action(*goddess);
    });
}

using goddess_parts::Box;

// Makes a coloured box with a centred label that leaves 10 units free at either side and 5 above
// and below; a 760 by 120 button gets a 740 by 110 label. The label is named "Text" because
// SetLabelText looks for that name.
template <class Action>
rt::GameObject* TextButton(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size, Color colour, float textSize,
                           Action action) {
    rt::GameObject* bt = Box(parent, name, pos, size, colour, true);
    GoddessButton(*bt, action);
    rt::ui::panelLabel(*bt, "Text", textSize, {}, {size.x - 20.0f, size.y - 10.0f});
    return bt;
}

}  // namespace

// Builds the whole panel once, with the panel itself hidden at the end. Child names are the paths
// FindWidgets looks up, so a renamed child leaves its reference empty without an error.
void BuildGoddessPanel(rt::GameObject& canvas) {
    rt::GameObject* panel = rt::ui::ensureChild(canvas, GoddessUI::kPanelPath);
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);

    // The destination list.
    rt::GameObject* mainPopup = rt::ui::ensureChild(*panel, "MainPopup");
    rt::ui::place(mainPopup, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* popup = Box(*mainPopup, "Popup", {}, {900.0f, 820.0f}, kPopupPlate, true);
    rt::GameObject* contents = rt::ui::ensureChild(*popup, "Contents");
    rt::ui::place(contents, {0.0f, 0.0f}, {1.0f, 1.0f});
    using Click = void (GoddessUI::*)();
    // The order must match dungeonBtName and the slot numbers: stone, maze, dark, dragon. A
    // swapped entry would open another destination than the button's label says.
    constexpr Click clicks[] = {&GoddessUI::ClickMoveStoneBt, &GoddessUI::ClickMoveMazeBt, &GoddessUI::ClickMoveDarkBt,
                                &GoddessUI::ClickMoveDragonBt};
    for (int i = 0; i < GoddessUI::goddessMenuDungeonNum; ++i) {
        // Copied into the loop so the listener can keep it by value; the array is gone by the time
        // a button is pressed.
        const Click click = clicks[i];
        // Buttons step down by 140 from y 270, so the second stands at 130 and the fourth at -150.
        // They start hidden until UpdateSlotButtons knows the player's level.
        TextButton(*contents, GoddessUI::dungeonBtName[static_cast<std::size_t>(i)], {0.0f, 270.0f - 140.0f * static_cast<float>(i)},
                   {760.0f, 120.0f}, kSlotPlate, 38.0f, [click](GoddessUI& g) { (g.*click)(); })
            ->setActive(false);
    }
    TextButton(*popup, "CloseBt", {410.0f, 370.0f}, {90.0f, 90.0f}, Color::rgb8(90, 40, 40, 255), 44.0f,
               [](GoddessUI& g) { g.SetGoddessPanelOn(false); });
    if (rt::Text* x = rt::findComponent<rt::Text>(*popup, "CloseBt/Text")) x->setText("X");
    TextButton(*contents, "ChangeUnknownTokenBt", {0.0f, -320.0f}, {760.0f, 110.0f}, Color::rgb8(50, 90, 120, 255), 32.0f,
               [](GoddessUI& g) { g.ClickChangeUnknownTokenBt(true); });

    // The information page, only shown and hidden here, and the token pages.
    Box(*panel, "GoddessInfoPanel", {}, {900.0f, 820.0f}, kPopupPlate, true)->setActive(false);
    BuildGoddessTokenPages(*panel);

    // The destination detail.
    rt::GameObject* detail = rt::ui::ensureChild(*panel, "DetailDungeonPanel");
    rt::ui::place(detail, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*detail, kBackdrop, true);
    // Left of the centre: the drop list stands on its right.
    rt::GameObject* dPopup = Box(*detail, "Popup", {-330.0f, 0.0f}, {1100.0f, 900.0f}, kPopupPlate, true);
    rt::ui::panelLabel(*dPopup, "TitleTx", 50.0f, {0.0f, 380.0f}, {1000.0f, 90.0f});

    rt::GameObject* boss = Box(*dPopup, "Boss", {0.0f, 90.0f}, {460.0f, 420.0f}, Color::rgb8(0, 0, 0, 70), false);
    rt::GameObject* img = rt::ui::ensureChild(*boss, "Img");
    rt::ui::place(img, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* marks = rt::ui::ensureChild(*img, "Difficult");
    rt::ui::place(marks, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 30.0f}, {420.0f, 50.0f});
    for (int i = 0; i < 6; ++i) {
        // Six marks 70 apart run from -175 to 175, which centres the row.
        const float x = -175.0f + 70.0f * static_cast<float>(i);
        // Normal and hard marks share the same places. This works because SetDifficultyMarks never
        // shows both kinds at once.
        for (const auto& [stem, colour] : {std::pair<const char*, Color>{"Normal", kMarkNormal}, std::pair<const char*, Color>{"Hard", kMarkHard}}) {
            rt::GameObject* mark = Box(*marks, std::string(stem) + std::to_string(i), {x, 0.0f}, {48.0f, 48.0f}, colour, false);
            rt::Image* star = rt::ui::plate(*mark, colour, false);
            star->setSprite(rt::Art::sprite("Images/UI/DifficultyStar"));
            mark->setActive(false);
        }
    }

    rt::GameObject* change = Box(*dPopup, "ChangeDifficult", {0.0f, -190.0f}, {760.0f, 100.0f}, Color::rgb8(20, 16, 30, 255), false);
    rt::ui::panelLabel(*change, "Text", 40.0f, {}, {520.0f, 90.0f});
    for (const auto& [name, x, arrow] : {std::tuple<const char*, float, const char*>{"MinusBt", -320.0f, "Images/UI/ArrowLeft"},
                                         std::tuple<const char*, float, const char*>{"PlusBt", 320.0f, "Images/UI/ArrowRight"}}) {
        rt::GameObject* bt = Box(*change, name, {x, 0.0f}, {100.0f, 100.0f}, Color::rgb8(60, 50, 90, 255), true);
        // The name decides the direction, and the result is captured by value for the listener.
        const bool plus = std::string_view(name) == "PlusBt";
        GoddessButton(*bt, [plus](GoddessUI& g) { plus ? g.PlusSelectedDifficultLv() : g.MinusSelectedDifficultLv(); });
        rt::GameObject* a = Box(*bt, "Img", {}, {80.0f, 80.0f}, Color::white(), false);
        rt::ui::plate(*a, Color::white(), false)->setSprite(rt::Art::sprite(arrow));
    }

    rt::GameObject* menu = rt::ui::ensureChild(*dPopup, "MenuButtons");
    rt::ui::place(menu, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -340.0f}, {1000.0f, 130.0f});
    // Move stands in the centre, with ReEnter and Exit 200 to its right and left. They would
    // overlap if shown together, so RefreshDetail and RefreshDemonDetail show either Move or the
    // other two.
    TextButton(*menu, "MoveBt", {}, {360.0f, 120.0f}, Color::rgb8(60, 150, 90, 255), 42.0f,
               [](GoddessUI& g) { g.ClickMoveOkBt(); });
    TextButton(*menu, "ReEnterBt", {200.0f, 0.0f}, {340.0f, 120.0f}, Color::rgb8(60, 120, 170, 255), 40.0f,
               [](GoddessUI& g) { g.ClickMoveOkBt(); })
        ->setActive(false);
    TextButton(*menu, "ExitBt", {-200.0f, 0.0f}, {340.0f, 120.0f}, Color::rgb8(150, 70, 60, 255), 40.0f,
               [](GoddessUI& g) { g.ClickExitButton(); })
        ->setActive(false);
    // The close button of the detail, top right.
    TextButton(*dPopup, "CloseBt", {500.0f, 400.0f}, {90.0f, 90.0f}, Color::rgb8(90, 40, 40, 255), 44.0f,
               [](GoddessUI& g) { g.SetDetailDungeonPanel(false); });
    if (rt::Text* x = rt::findComponent<rt::Text>(*dPopup, "CloseBt/Text")) x->setText("X");
    BuildGoddessDropList(*detail);
    DropInfoBox::Build(*detail, "ItemInfoBox");
    detail->setActive(false);

    // Hidden last, when the tree is complete; SetGoddessPanelOn or a detail opened on its own
    // shows it.
    panel->setActive(false);
}

// ---------------------------------------------------------------------------------------------
// The demon page: the detail of a demon gate's boss, for summoning a gate or entering one

int GoddessUI::DemonMaxDifficulty() const {
    const DemonGateManager* gate = DemonGateManager::Instance;
    return gate ? gate->HighestAvailableDifficulty() : 0;
}

// Opens the shared detail page for a demon gate's boss, either to summon a gate or to enter the
// one that stands. An invalid or locked boss leaves the panel as it was.
void GoddessUI::OpenDemonDungeon(int boss, bool summon) {
    DemonGateManager* gate = gameObject().getComponent<DemonGateManager>();
    if (!gate || !RealTowerWeaponDrop::ValidBoss(boss) || !gate->CanAccessBoss(boss)) return;
    // The normal boss picture is removed because the demon page draws its own portrait through
    // DemonGateUI in the same place.
    if (rt::GameObject* old = bossObj.get()) scene().destroy(old);
    bossObj = rt::Ref<rt::GameObject>();
    demonBoss = boss;
    demonSummon = summon;
    const StageManager* stage = Stage();
    const int lowest = DemonGateManager::MinimumDifficulty(boss);
    // Summoning starts at the tower's difficulty, held within the boss's range: with a lowest of 4
    // and a highest of 6, a tower at 2 gives 4 and one at 9 gives 6. Entering takes the difficulty
    // of the open portal.
    int difficulty = summon ? std::clamp(stage ? stage->GetDifficultLevelTower() : 0, lowest, std::max(lowest, DemonMaxDifficulty()))
                            : gate->PortalDifficulty;
    // The range alone does not grant access, so a difficulty the gate refuses falls back to the
    // lowest.
    if (!gate->CanAccessDifficulty(boss, difficulty)) difficulty = lowest;
    demonDifficulty = difficulty;
    Show(panelObj, true);
    // Entering happens without the list, so closing the detail closes the panel. When summoning,
    // the list stays behind the detail.
    if (!summon) {
        Show(mainPopupObj, false);
        detailAlone = true;
    }
    detailDungeonPanelOn = true;
    panelOn = true;
    Show(detailObj, true);
    Pause(true);
    Sound(kPopup);
    // The portrait component is added on first use and must be there before the refresh, which
    // looks it up and silently skips it when absent.
    if (!gameObject().getComponent<DemonGateUI>()) gameObject().addComponent<DemonGateUI>();
    RefreshDemonDetail();
}

// Redraws the page from demonBoss, demonDifficulty and demonSummon, so a change to one of them
// must be followed by this call. It does nothing when the page is closed.
void GoddessUI::RefreshDemonDetail() {
    if (!IsDemonDetailOpen()) return;
    if (rt::Text* t = titleTx.get()) {
        t->setText(DemonGateManager::L("GateBoss" + std::to_string(demonBoss)));
        // Boss names vary in length, so the title may shrink from 44 down to 24 to fit.
        t->setAutoSize(true);
        t->setAutoSizeRange(24.0f, 44.0f);
    }
    Show(changeDifficultObj, true);
    SetText(difficultTx, DemonGateManager::DifficultyLabel(demonDifficulty));
    // The arrows need demonSummon: a portal already open has its difficulty fixed. They also
    // vanish at the ends of the range.
    Show(minusBt, demonSummon && demonDifficulty > DemonGateManager::MinimumDifficulty(demonBoss));
    Show(plusBt, demonSummon && demonDifficulty < DemonMaxDifficulty());
    SetDifficultyMarks(demonDifficulty);
    const StageManager* stage = Stage();
    const bool inside = stage && stage->nowStatusInOtherWorld;
    Show(exitBt, inside);
    Show(reEnterBt, inside);
    Show(moveBt, !inside);
    SetLabelText(reEnterBt, GoddessText("ReEnter"));
    SetLabelText(exitBt, GoddessText("Exit"));
    SetLabelText(moveBt, demonSummon ? DemonGateManager::L("GateSummon") : GoddessText("Move"));
    if (rt::GameObject* mb = moveBt.get())
        if (rt::Text* t = rt::findComponent<rt::Text>(*mb, "Text")) {
            t->setAutoSize(true);
            t->setAutoSizeRange(22.0f, 54.0f);
        }
    const DemonGateManager* gate = DemonGateManager::Instance;
    // Only summoning can be refused here; the button for entering stays usable.
    SetDemonMoveAvailable(!demonSummon || (gate && gate->CanSummon()));
    if (auto* portrait = gameObject().getComponent<DemonGateUI>()) portrait->Present(demonBoss, demonBoss);
    SetDropItemPopup();  // the boss's rewards at the chosen difficulty
}

// Steps the difficulty within the boss's range. The upper bound is never below the lowest, so a
// player whose limit lies under it stays at the lowest.
void GoddessUI::ChangeDemonDifficulty(int delta) {
    if (!IsDemonDetailOpen() || !demonSummon) return;
    const int lowest = DemonGateManager::MinimumDifficulty(demonBoss);
    demonDifficulty = std::clamp(demonDifficulty + delta, lowest, std::max(lowest, DemonMaxDifficulty()));
    Sound(kButton);
    RefreshDemonDetail();
}

// Greys out the Move button and blocks its clicks through a canvas group, added on first use. The
// normal page uses the same button, so EndDemonDetail must set it back to available.
void GoddessUI::SetDemonMoveAvailable(bool available) {
    rt::GameObject* mb = moveBt.get();
    if (!mb) return;
    rt::CanvasGroup* group = mb->getOrAddComponent<rt::CanvasGroup>();
    group->setAlpha(available ? 1.0f : 0.5f);
    group->setInteractable(available);
    group->setBlocksRaycasts(available);
}

void GoddessUI::ConfirmDemonDestination() {
    DemonGateManager* gate = gameObject().getComponent<DemonGateManager>();
    // Access and summoning are checked again at the press, since the state may have changed after
    // the page was drawn.
    if (!gate || !gate->CanAccessDifficulty(demonBoss, demonDifficulty)) return;
    if (demonSummon && !gate->CanSummon()) return;
    // Copies are taken because closing the panel runs EndDemonDetail, which sets demonBoss to -1.
    // The gate would otherwise be asked for no boss at all.
    const int boss = demonBoss;
    const int difficulty = demonDifficulty;
    const bool summon = demonSummon;
    // Closing first also resumes time, so the gate is summoned or entered in a running game.
    SetGoddessPanelOn(false);
    if (summon) gate->RequestPortal(boss, difficulty);
    else gate->Enter(boss, difficulty);
}

// Called from several ways of closing or switching pages, so it returns at once when no demon boss
// is set. Otherwise it hands the borrowed widgets back to the normal detail: portrait hidden, Move
// usable and carrying its own label again.
void GoddessUI::EndDemonDetail() {
    if (demonBoss < 0) return;
    demonBoss = -1;
    if (auto* portrait = gameObject().getComponent<DemonGateUI>()) portrait->HidePortrait();
    SetDemonMoveAvailable(true);
    SetLabelText(moveBt, GoddessText("Move"));
}

}  // namespace game
