/*
 * Runs four guidance flows as small state machines advanced by update. Each Begin uses FindFlow
 * and MakeFlow to keep one instance per kind, and update fills empty handles before it reads the
 * game's panels. The two craft flows step through a Stage and stand still while modalOpen is set,
 * which the modal's close callback clears. The skill and nudge flows instead own a guide overlay
 * and end through Finish, which closes it. The nudge can start the upgrade flow, so guidance
 * passes from one to the other.
 */
#include "tutorial/tutorial_flows.h"

#include <vector>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_ui.h"
#include "dungeon/dungeon_generation_system.h"
#include "hud/main_center_ui.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "progression/quest_ui.h"
#include "screens/upgrade_item_ui.h"
#include "tutorial/tutorial_file_helpers.h"
#include "tutorial/tutorial_guide_hud.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_step_definition.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {


// Skips flows whose object is queued for destruction, so a flow ended a moment ago is not taken
// for the running one and a replacement can be made in the same frame.
template <class T>
T* FindFlow() {
    rt::Scene* scene = rt::Scene::current();
    if (!scene) return nullptr;
    for (T* flow : scene->findObjectsOfType<T>(true))
        if (flow && !flow->gameObject().destroyQueued()) return flow;
    return nullptr;
}

template <class T>
T* MakeFlow(const char* name) {
    rt::Scene* scene = rt::Scene::current();
    if (!scene) return nullptr;
    return scene->createObject(name)->addComponent<T>();
}

// Destroys the whole object, not just the component, since each flow has an object of its own. The
// check keeps a second request from being queued.
void DestroyFlowObject(rt::Component& flow) {
    if (!flow.gameObject().destroyQueued()) flow.scene().destroy(&flow.gameObject());
}

bool ActiveAt(const rt::Ref<rt::GameObject>& obj) { return obj.get() && obj->activeInHierarchy(); }

// The first element named `name` whose parent is named `parent`, inactive ones included.
rt::GameObject* FindUnder(rt::Scene& scene, const char* parent, const char* name) {
    for (rt::GameObject* root : scene.roots()) {
        if (!root) continue;
        rt::GameObject* hit = nullptr;
        // Depth-first search with an explicit stack, one root at a time; the first match in
        // hierarchy order wins.
        std::vector<rt::GameObject*> stack{root};
        while (!stack.empty() && !hit) {
            rt::GameObject* g = stack.back();
            stack.pop_back();
            if (g->name() == name && g->parent() && g->parent()->name() == parent) hit = g;
            // Pushed last to first so that the first child is popped first; children 0, 1, 2 are
            // visited in that order.
            for (std::size_t i = g->childCount(); i-- > 0;) stack.push_back(g->child(i));
        }
        if (hit) return hit;
    }
    return nullptr;
}

// Passes a null parent through as null, so lookups can be chained before the outer panel has been
// found.
rt::GameObject* Child(rt::GameObject* parent, const char* path) { return parent ? parent->find(path) : nullptr; }

template <class T>
T* FromHost(const char* host) {
    rt::Scene* scene = rt::Scene::current();
    rt::GameObject* obj = scene ? scene->findIncludingInactive(host) : nullptr;
    return obj ? obj->getComponent<T>() : nullptr;
}

}  // namespace

// --- ArtifactCraftFlow ---

void ArtifactCraftFlow::Begin() {
    if (FindFlow<ArtifactCraftFlow>()) return;
    MakeFlow<ArtifactCraftFlow>("ArtifactCraftFlow");
}

ArtifactCraftFlow* ArtifactCraftFlow::Current() { return FindFlow<ArtifactCraftFlow>(); }

// Fills only the handles that are empty, so it is cheap to call each frame and finds a panel again
// if its object was replaced. The order matters: the two outer panels come first because the popup
// and buttons are looked up beneath them in the same call.
void ArtifactCraftFlow::Resolve() {
    if (!artifactPanel.get() || !upgradePopup.get()) {
        if (!artifactPanel.get()) artifactPanel = rt::Ref<rt::GameObject>(FindUnder(scene(), "OptionPanel", "ArtifactPanel"));
        if (!upgradePopup.get()) upgradePopup = rt::Ref<rt::GameObject>(FindUnder(scene(), "Canvas2", "UpgardePopup"));
    }
    if (!contentsPopup.get()) contentsPopup = rt::Ref<rt::GameObject>(Child(artifactPanel.get(), "ContentsPopup"));
    if (!buyBtTf.get()) buyBtTf = rt::Ref<rt::GameObject>(Child(contentsPopup.get(), "MenuButtons/BuyBt"));
    if (!setMainBtTf.get()) setMainBtTf = rt::Ref<rt::GameObject>(Child(contentsPopup.get(), "MenuButtons/SetMainBt"));
    if (!upgradeBtTf.get()) upgradeBtTf = rt::Ref<rt::GameObject>(Child(upgradePopup.get(), "Popup/UpgradeBt"));
    if (!artifactUI.get()) {
        // The manager is looked up together with the UI, and only while the UI handle is empty.
        artifactUI = rt::Ref<ArtifactUI>(FromHost<ArtifactUI>("GameManager"));
        artifactManager = rt::Ref<ArtifactManager>(FromHost<ArtifactManager>("GameManager"));
    }
}

void ArtifactCraftFlow::start() {
    Resolve();
    stage = Stage::WaitArtifactPanelOpen;
}

void ArtifactCraftFlow::ShowStageModal(const char* title, const char* body, const char* pulse) {
    // Set before the modal is shown, so a close callback that ran during the call would not be
    // overwritten and leave the flow blocked.
    modalOpen = true;
    TutorialLessonModal::ChainOptions options;
    if (pulse) options.pulseTargetPath = pulse;
    // The callback holds a checked handle instead of the bare pointer, because the flow may be
    // destroyed while the modal is still open.
    rt::Ref<ArtifactCraftFlow> self(this);
    TutorialLessonModal::ShowChain(
        {TutorialLessonModal::Page{TutorialUIHelpers::ResolveKey(title), TutorialUIHelpers::ResolveKey(body), {}}},
        [self] {
            if (ArtifactCraftFlow* f = self.get()) f->modalOpen = false;
        },
        options);
}

// Takes at most one stage step per frame. Each step moves stage on first and then opens the modal,
// so the next condition is first tested after the player has closed the lesson.
void ArtifactCraftFlow::update() {
    if (modalOpen) return;
    Resolve();
    ArtifactManager* manager = artifactManager.get();
    switch (stage) {
        case Stage::WaitArtifactPanelOpen:
            if (!ActiveAt(artifactPanel)) return;
            stage = Stage::WaitItemSelected;
            ShowStageModal("Artifact_Title", "Artifact_PanelOpen_Body", nullptr);
            return;
        case Stage::WaitItemSelected:
            if (!ActiveAt(contentsPopup)) return;
            // The selection is fixed here: the later stages compare against this artifact even if
            // the player selects another one. -1 stands for no selection.
            trackedArtifactNum = artifactUI.get() ? artifactUI->nowSelectNum : -1;
            prevArtifactLevel = manager && trackedArtifactNum >= 0 ? manager->GetArtifactLevel(trackedArtifactNum) : 0;
            stage = Stage::WaitCraftPopup;
            ShowStageModal("Artifact_BuyButton_Title", "Artifact_BuyButton_Body", PATH_BUYBT);
            return;
        case Stage::WaitCraftPopup:
            if (!artifactUI.get() || !artifactUI->artifactUpgardePopupOn) return;
            stage = Stage::WaitCraftSuccess;
            ShowStageModal("Artifact_ConfirmCraft_Title", "Artifact_ConfirmCraft_Body", PATH_UPGRADE_BT);
            return;
        case Stage::WaitCraftSuccess:
            // Success is read from the level, not from a button press: with a stored level of 0
            // the stage passes once the manager reports 1 or more.
            if (!manager || trackedArtifactNum < 0 || manager->GetArtifactLevel(trackedArtifactNum) <= prevArtifactLevel)
                return;
            stage = Stage::WaitSetMain;
            ShowStageModal("Artifact_SetMain_Title", "Artifact_SetMain_Body", PATH_SETMAIN);
            return;
        case Stage::WaitSetMain:
            // Passes at once if the tracked artifact is already the main one.
            if (!manager || trackedArtifactNum < 0 || manager->GetMainArtifactNum() != trackedArtifactNum) return;
            stage = Stage::Final;
            ShowStageModal("Artifact_MainEffect_Title", "Artifact_MainEffect_Body", nullptr);
            return;
        // Reached after the last modal has closed; the flow is destroyed on the update after this
        // one.
        case Stage::Final: stage = Stage::Done; return;
        case Stage::Done: DestroyFlowObject(*this); return;
    }
}

// --- LevelUpSkillFlow ---

void LevelUpSkillFlow::Begin() {
    ++begins;
    if (TutorialSavedState::ShouldSuppress(TutorialStepId::D14_SkillPoint)) return;
    // The old flow is finished first so its overlay closes before the new flow builds another.
    if (LevelUpSkillFlow* old = FindFlow<LevelUpSkillFlow>()) old->Finish();
    MakeFlow<LevelUpSkillFlow>("LevelUpSkillFlow");
}

LevelUpSkillFlow* LevelUpSkillFlow::Current() { return FindFlow<LevelUpSkillFlow>(); }

void LevelUpSkillFlow::start() {
    hud = rt::Ref<TutorialGuideHUD>(TutorialGuideHUD::Build());
    d14Def = LoadTutorialStep("D14_SkillPoint");
    mainCenterUI = rt::Ref<MainCenterUI>(scene().findObjectOfType<MainCenterUI>(true));
}

void LevelUpSkillFlow::Cleanup() {
    if (TutorialGuideHUD* h = hud.get()) h->Close();
    hud.reset();
}

// Can be reached from the timeout, the lesson's callback, a missing definition or a new Begin; the
// flag lets only the first call act.
void LevelUpSkillFlow::Finish() {
    if (finished) return;
    finished = true;
    Cleanup();
    DestroyFlowObject(*this);
}

// Covers destruction that did not come through Finish, such as the scene going away. After Finish
// the handle is already empty and this does nothing.
void LevelUpSkillFlow::onDestroy() { Cleanup(); }

void LevelUpSkillFlow::update() {
    if (finished) return;
    safetyTimeoutTimer += rt::Time::unscaledDeltaTime();
    // Tested before d14Shown, so the time limit also runs while the lesson is open. The lesson's
    // callback still records the step if the flow is gone by then.
    if (safetyTimeoutTimer > SAFETY_TIMEOUT_SEC) {
        Finish();
        return;
    }
    if (d14Shown) return;
    // Both targets are tried every 0.2 s until each has been pulsed once. If the menu button is
    // active first, the set holds one path and the search goes on for the skill tab, which may
    // appear only after the menu opens.
    if (static_cast<int>(pulsedPaths.size()) < TOTAL_PULSE_PATHS) {
        pulseRetryTimer -= rt::Time::unscaledDeltaTime();
        if (pulseRetryTimer <= 0.0f) {
            pulseRetryTimer = PULSE_RETRY_INTERVAL;
            for (const char* path : {"Canvas/NormalPanel/TopBar/Button_Menu", "Canvas/OptionPanel/TabMenu/SkillTab"}) {
                if (pulsedPaths.count(path)) continue;
                const rt::GameObject* obj = scene().find(path);
                if (!obj || !obj->activeInHierarchy()) continue;
                if (TutorialGuideHUD* h = hud.get()) h->PulsePath(path);
                pulsedPaths.insert(path);
            }
        }
    }
    if (!mainCenterUI.get()) mainCenterUI = rt::Ref<MainCenterUI>(scene().findObjectOfType<MainCenterUI>(true));
    const MainCenterUI* menu = mainCenterUI.get();
    // Waits until the menu is open on the skill tab; reaching it without following the pulses
    // counts as well.
    if (!menu || !menu->panelOn || menu->nowSelectOption != SKILL_TAB_INDEX) return;
    d14Shown = true;
    if (TutorialGuideHUD* h = hud.get()) h->ClearPulses();
    // Ends without marking the step completed, so a later Begin can try again.
    if (!d14Def) {
        rt::Log::warning(
            "[Tut] LevelUpSkillFlow: D14_SkillPoint asset not found at Resources/Tutorial/Steps/D14_SkillPoint");
        Finish();
        return;
    }
    rt::Ref<LevelUpSkillFlow> self(this);
    TutorialLessonModal::ShowFromDefinition(d14Def.get(), [self] {
        TutorialSavedState::MarkCompleted(TutorialStepId::D14_SkillPoint);
        if (LevelUpSkillFlow* f = self.get()) f->Finish();
    });
}

// --- NpcNudgeFlow ---

void NpcNudgeFlow::Begin(Kind kind) {
    if (NpcNudgeFlow* old = FindFlow<NpcNudgeFlow>()) old->Finish();
    if (NpcNudgeFlow* flow = MakeFlow<NpcNudgeFlow>("NpcNudgeFlow")) {
        // Set before any update runs, since kind decides which NPC, hint and panel are used.
        flow->kind = kind;
        flow->EnsureHud();
    }
}

NpcNudgeFlow* NpcNudgeFlow::Current() { return FindFlow<NpcNudgeFlow>(); }

void NpcNudgeFlow::EnsureHud() {
    if (!hud.get()) hud = rt::Ref<TutorialGuideHUD>(TutorialGuideHUD::Build());
}

void NpcNudgeFlow::Cleanup() {
    if (TutorialGuideHUD* h = hud.get()) h->Close();
    hud.reset();
    marker.reset();
    hintShown = false;
}

void NpcNudgeFlow::Finish() {
    if (finished) return;
    finished = true;
    Cleanup();
    DestroyFlowObject(*this);
}

void NpcNudgeFlow::onDestroy() { Cleanup(); }

// Puts up marker, compass and hint together, once: hintShown blocks a repeat until Cleanup clears
// it.
void NpcNudgeFlow::ApplyMarker() {
    TutorialGuideHUD* h = hud.get();
    rt::GameObject* npc = npcTf.get();
    if (!h || !npc || hintShown) return;
    marker = rt::Ref<rt::RectTransform>(
        h->TrackWorldTarget(npc, TutorialUIHelpers::ResolveKey("Nudge_Marker_Here"), TutorialGuideHUD::kDefaultAccent, -1.0f));
    h->SetCompassTarget(npc, TutorialGuideHUD::kDefaultAccent);
    h->ShowHint(TutorialUIHelpers::ResolveKey(kind == Kind::Blacksmith ? "Nudge_Blacksmith_Hint" : "Nudge_Quest_Hint"));
    hintShown = true;
}

void NpcNudgeFlow::update() {
    if (finished) return;
    safetyTimeoutTimer += rt::Time::unscaledDeltaTime();
    if (safetyTimeoutTimer > SAFETY_TIMEOUT_SEC) {
        Finish();
        return;
    }
    if (!npcTf.get()) {
        // The timer starts at 0, so the first search happens on the first update and later ones
        // every 0.25 s. Real time is used, so a paused game does not hold it up.
        resolveRetryTimer -= rt::Time::unscaledDeltaTime();
        if (resolveRetryTimer > 0.0f) return;
        resolveRetryTimer = RESOLVE_RETRY_INTERVAL;
        if (!dg.get()) dg = rt::Ref<DungeonGenerationSystem>(scene().findObjectOfType<DungeonGenerationSystem>(true));
        if (const DungeonGenerationSystem* gen = dg.get()) {
            rt::GameObject* npc = kind == Kind::Blacksmith ? gen->GetBlacksmithNpcTransform() : gen->GetQuestNpcTransform();
            // An inactive NPC is treated as not found yet, so the search goes on until it is shown
            // or the time limit ends the flow.
            npcTf = rt::Ref<rt::GameObject>(npc && npc->activeInHierarchy() ? npc : nullptr);
        }
        if (!questUI.get()) questUI = rt::Ref<QuestUI>(scene().findObjectOfType<QuestUI>(true));
        if (!upgradeItemUI.get()) upgradeItemUI = rt::Ref<UpgradeItemUI>(scene().findObjectOfType<UpgradeItemUI>(true));
        if (npcTf.get()) ApplyMarker();
        return;
    }
    // Once found, an NPC that turns inactive ends the nudge, because there is nothing left to
    // point at.
    if (!npcTf->activeInHierarchy()) {
        Finish();
        return;
    }
    if (kind == Kind::Quest) {
        if (questUI.get() && questUI->panelOn) Finish();
    } else if (upgradeItemUI.get() && upgradeItemUI->panelOn) {
        // Begun before this flow finishes; the two are different kinds, so neither blocks the
        // other.
        UpgradeCraftFlow::Begin();
        Finish();
    }
}

// --- UpgradeCraftFlow ---

void UpgradeCraftFlow::Begin() {
    if (FindFlow<UpgradeCraftFlow>()) return;
    if (UpgradeCraftFlow* flow = MakeFlow<UpgradeCraftFlow>("UpgradeCraftFlow")) flow->Resolve();
}

UpgradeCraftFlow* UpgradeCraftFlow::Current() { return FindFlow<UpgradeCraftFlow>(); }

void UpgradeCraftFlow::Resolve() {
    if (!upgradeItemUI.get()) upgradeItemUI = rt::Ref<UpgradeItemUI>(FromHost<UpgradeItemUI>("GameManager"));
    if (!equipmentManager.get()) equipmentManager = rt::Ref<EquipmentManager>(FromHost<EquipmentManager>("GameManager"));
}

void UpgradeCraftFlow::End() {
    if (ended) return;
    ended = true;
    DestroyFlowObject(*this);
}

void UpgradeCraftFlow::ShowStageModal(const char* title, const char* body, const char* pulse) {
    modalOpen = true;
    TutorialLessonModal::ChainOptions options;
    if (pulse) options.pulseTargetPath = pulse;
    rt::Ref<UpgradeCraftFlow> self(this);
    TutorialLessonModal::ShowChain(
        {TutorialLessonModal::Page{TutorialUIHelpers::ResolveKey(title), TutorialUIHelpers::ResolveKey(body), {}}},
        [self] {
            if (UpgradeCraftFlow* f = self.get()) f->modalOpen = false;
        },
        options);
}

void UpgradeCraftFlow::update() {
    if (modalOpen || ended) return;
    Resolve();
    UpgradeItemUI* panel = upgradeItemUI.get();
    // Closing the upgrade panel abandons the guide at whatever stage it is. A panel that has not
    // been found is no reason to end; the flow keeps looking for it.
    if (panel && !panel->panelOn && stage != Stage::Done) {
        End();
        return;
    }
    switch (stage) {
        case Stage::AutoSelect: {
            EquipmentManager* equipment = equipmentManager.get();
            if (!panel || !equipment) return;
            const ItemInfo* weapon = equipment->GetFirstUpgradableWeaponInfo();
            // With nothing to upgrade the guide explains this and skips straight to its last
            // stage.
            if (!weapon) {
                stage = Stage::Final;
                ShowStageModal("Upgrade_Title", "Upgrade_NoUpgradable_Body", nullptr);
                return;
            }
            using S = EquipmentManager::EquipmentSlot;
            // The lookup gives a plain pointer, so the matching weapon slot is searched for the
            // shared pointer, which keeps the item alive while its level is watched.
            for (S slot : {S::Weapon0, S::Weapon1, S::Weapon2})
                if (equipment->GetItemInfoWithEquipSlot(slot) == weapon) trackedWeapon = equipment->GetItemWithEquipSlot(slot);
            // Read before the player can upgrade: from level 4, the wait below ends when the
            // tracked weapon shows 5.
            prevWeaponLevel = weapon->GetItemLevel();
            panel->SelectItem(weapon);
            stage = Stage::WaitUpgradeButton;
            ShowStageModal("Upgrade_Title", "Upgrade_Try_Body", PATH_UPGRADE_BT);
            return;
        }
        case Stage::WaitUpgradeButton:
            if (!trackedWeapon || trackedWeapon->GetItemLevel() <= prevWeaponLevel) return;
            stage = Stage::WaitUpgradeSuccess;
            return;
        // Checks nothing itself; the level rise was seen on the previous update, and this one
        // shows the success lesson.
        case Stage::WaitUpgradeSuccess:
            stage = Stage::Final;
            ShowStageModal("Upgrade_Success_Title", "Upgrade_Success_Body", nullptr);
            return;
        case Stage::Final: stage = Stage::Done; return;
        case Stage::Done: End(); return;
    }
}

}  // namespace game
