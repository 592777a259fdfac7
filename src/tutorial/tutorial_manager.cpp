/*
 * Turns game events into lessons shown one at a time, and sets the tutorial up at boot. An event
 * goes through OnRaised to Notify, which offers it to the director and then queues the matching
 * steps. TryShowNext opens the head of the queue as a modal, whose callback, OnLessonClosed,
 * records the step and moves on to the next. `pending` holds raw pointers to steps owned by
 * loadedSteps, so that list has to outlive the queue. Notify drops events while gameplayStarted is
 * false; Boot sets it.
 */
#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/secure_prefs.h"
#include "progression/quest_manager.h"
#include "save/nimbus_cloud_save_data.h"
#include "settings/environment_set.h"
#include "skills/char_skill_manager.h"
#include "tutorial/tutorial_director.h"
#include "tutorial/tutorial_flows.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

constexpr const char* kMonitorName = "MonitorGuestPlayTime";
constexpr const char* kRetryName = "PostScenarioRetryRoutine";

std::size_t EventIndex(TutorialEvent e) { return static_cast<std::size_t>(static_cast<int>(e)); }

// Has to pass before EventIndex is used on an event: a negative value cast to size_t would index
// far outside the table.
bool ValidEvent(TutorialEvent e) {
    const int v = static_cast<int>(e);
    return v >= 0 && v < TutorialManager::kEventCount;
}

}  // namespace

// --- Raising and queueing ---

void TutorialManager::OnRaised(TutorialEvent event) {
    if (receivedEvents.size() < kReceivedEventsKept) {
        if (receivedEvents.capacity() == 0) receivedEvents.reserve(64);
        receivedEvents.push_back(event);
    }
    Notify(event);
}

void TutorialManager::EnsureLoaded() {
    if (initialized) return;
    initialized = true;
    loadedSteps = hasStepsOverride ? stepsOverride : LoadTutorialSteps();
    for (const auto& def : loadedSteps) {
        if (!def || !ValidEvent(def->triggerEvent)) continue;
        stepsByEvent[EventIndex(def->triggerEvent)].push_back(def.get());
    }
}

void TutorialManager::Notify(TutorialEvent event) {
    if (!gameplayStarted) return;
    // The director comes before the skip-all test, so it is offered events even with the lessons
    // switched off; an event it takes queues no lesson.
    if (TutorialDirector::RouteEvent(event)) return;
    EnsureLoaded();
    if (TutorialSavedState::SkipAll() || !ValidEvent(event)) return;
    const auto& list = stepsByEvent[EventIndex(event)];
    if (list.empty()) return;
    for (const TutorialStepDefinition* def : list) {
        if (!def || TutorialSavedState::ShouldSuppress(def->id) || !StepContextMatches(*def)) continue;
        // Compared by id, so an event raised twice before its lesson shows leaves one entry.
        const bool queued = std::any_of(pending.begin(), pending.end(),
                                        [def](const TutorialStepDefinition* p) { return p && p->id == def->id; });
        if (!queued) pending.push_back(def);
    }
    if (!showing) TryShowNext();
}

void TutorialManager::TryShowNext() {
    while (!pending.empty()) {
        // Tested before the head is taken off, so a lesson blocked by an open modal stays queued;
        // update and RequestPendingDrain try again.
        if (TutorialUIHelpers::IsAnyModalOpen()) return;
        const TutorialStepDefinition* head = pending.front();
        pending.pop_front();
        // Asked again, since the answer may have changed while the step waited. Its context was
        // checked in Notify and is not checked here.
        if (!head || TutorialSavedState::ShouldSuppress(head->id)) continue;
        // Set before the modal is made, because with no current scene the callback runs inside the
        // call. Set afterwards, `showing` would overwrite what OnLessonClosed cleared and block
        // the queue.
        showing = true;
        activeStepId = static_cast<int>(head->id);
        const TutorialStepId id = head->id;
        TutorialLessonModal* modal = TutorialLessonModal::ShowFromDefinition(head, [this, id] { OnLessonClosed(id); });
        // A modal that could not open has already reported its close.
        if (modal && showing && activeStepId == static_cast<int>(id)) currentModal = rt::Ref<TutorialLessonModal>(modal);
        return;
    }
}

void TutorialManager::OnLessonClosed(TutorialStepId id) {
    // The level-up lesson is left unmarked here, so closing it does not by itself stop it from
    // being queued again.
    if (id != TutorialStepId::D13_LevelUp) TutorialSavedState::MarkCompleted(id);
    currentModal.reset();
    // Cleared before a flow begins, so that the flow and TryShowNext find no lesson active. If the
    // flow opens a modal, the rest of the queue waits behind it.
    showing = false;
    activeStepId = -1;
    switch (id) {
        case TutorialStepId::D6_Artifact: ArtifactCraftFlow::Begin(); break;
        case TutorialStepId::D13_LevelUp: LevelUpSkillFlow::Begin(); break;
        case TutorialStepId::D17_QuestNudge: NpcNudgeFlow::BeginQuest(); break;
        case TutorialStepId::D18_UpgradeNudge: NpcNudgeFlow::BeginBlacksmith(); break;
        default: break;
    }
    TryShowNext();
}

void TutorialManager::update() {
    if (!showing && !pending.empty() && !TutorialUIHelpers::IsAnyModalOpen()) TryShowNext();
}

void TutorialManager::RequestPendingDrain() {
    ++drainRequests;
    if (!showing && !pending.empty() && !TutorialUIHelpers::IsAnyModalOpen()) TryShowNext();
}

void TutorialManager::ClearPendingAndHideOverlay() {
    // Closing runs OnLessonClosed, which resets the flags and tries the next lesson, so nothing is
    // left to do after it. The lines below serve the case without an open modal.
    if (TutorialLessonModal* modal = currentModal.get(); modal && modal->IsOpen()) {
        modal->Close();
        return;
    }
    showing = false;
    activeStepId = -1;
    TryShowNext();
}

bool TutorialManager::TryCompleteActive(TutorialStepId id) {
    TutorialLessonModal* modal = currentModal.get();
    if (!showing || !modal || !modal->IsOpen() || static_cast<int>(id) != activeStepId) return false;
    modal->Close();
    return true;
}

// --- Context rules ---

bool TutorialManager::HasWeaponEquipped() const {
    const EquipmentManager* eq = scene().findObjectOfType<EquipmentManager>();
    if (!eq) return false;
    using S = EquipmentManager::EquipmentSlot;
    return eq->IsEquipped(S::Weapon0) || eq->IsEquipped(S::Weapon1) || eq->IsEquipped(S::Weapon2);
}

bool TutorialManager::HasAnyEquipmentEquipped() const {
    const EquipmentManager* eq = scene().findObjectOfType<EquipmentManager>();
    if (!eq) return false;
    for (int slot = 1; slot <= 10; ++slot)
        if (eq->IsEquipped(static_cast<EquipmentManager::EquipmentSlot>(slot))) return true;
    return false;
}

bool TutorialManager::HasAnyActiveQuest() const {
    const QuestManager* quests = scene().findObjectOfType<QuestManager>();
    if (!quests) return false;
    for (int lv = 0; lv < QuestManager::maxQuestListNum; ++lv)
        if (quests->GetQuestStatus(lv) == 1) return true;
    return false;
}

bool TutorialManager::HasAnyCharSkillLearned() const {
    const CharSkillManager* skills = scene().findObjectOfType<CharSkillManager>();
    if (!skills) return false;
    for (int cs = 0; cs <= 28; ++cs)
        if (skills->GetCharSkillLv(cs) >= 1) return true;
    return false;
}

// Asked by Notify when an event arrives, not when the lesson shows. Steps without a case here pass
// whatever the state of the game.
bool TutorialManager::StepContextMatches(const TutorialStepDefinition& def) const {
    switch (def.id) {
        case TutorialStepId::B4_NewWeaponSkill: return HasWeaponEquipped();
        case TutorialStepId::D13_LevelUp: {
            if (TutorialDirector::IsActive()) return false;
            const int level = rt::SecurePrefs::getInt("PlayerLevel", 1);
            // A missing PlayerLevel reads as 1 and so fails. Levels 2, 3 and 4 pass while no skill
            // has been learned.
            return level >= 2 && level <= 4 && !HasAnyCharSkillLearned();
        }
        case TutorialStepId::D17_QuestNudge: return !HasAnyActiveQuest();
        case TutorialStepId::D18_UpgradeNudge: {
            const EquipmentManager* eq = scene().findObjectOfType<EquipmentManager>();
            return eq && eq->GetUpgradePossibleWeapon();
        }
        default: return true;
    }
}

// --- Boot ---

void TutorialManager::Boot() {
    ++bootCount;
    EnsureLoaded();
    if (TutorialSavedState::HasBooted()) {
        gameplayStarted = true;
        if (!TutorialSavedState::IsCompleted(TutorialStepId::A1_Move)) TutorialDirector::StartFirstRun(this);
    } else {
        TutorialBootstrap::RunFirstEvaluation(loadedSteps);
        TutorialSavedState::SetHasBooted(true);
        TutorialSavedState::SetSchemaVersion(TutorialSavedState::kCurrentSchema);
        TutorialGrants::EnsureStarterPotions(scene(), 3);
        gameplayStarted = true;
        TutorialDirector::StartFirstRun(this);
    }
    // Needs gameplayStarted, or Notify would drop it, and follows StartFirstRun so that the
    // director can take the boot event.
    Notify(TutorialEvent::GameBoot);
    startRoutine(kMonitorName, MonitorGuestPlayTime(this));
}

rt::Routine TutorialManager::MonitorGuestPlayTime(TutorialManager* self) {
    if (TutorialSavedState::IsCompleted(TutorialStepId::E4_Cloud) || TutorialSavedState::IsSkipped(TutorialStepId::E4_Cloud))
        co_return;
    while (true) {
        co_await rt::WaitForSeconds(kGuestCheckSeconds);
        rt::GameObject* host = self->scene().find("GameManager");
        if (!self->environment && host) self->environment = rt::Ref<EnvironmentSet>(host->getComponent<EnvironmentSet>());
        if (!self->cloud && host) self->cloud = rt::Ref<NimbusCloudSaveData>(host->getComponent<NimbusCloudSaveData>());
        // The suggestion waits for a menu to be open with no modal up and no director run. Once
        // all of that holds the routine ends either way: silently with an account linked, else
        // after one event.
        if (self->environment && EnvironmentSet::GetPlayTime() >= kGuestPlayTimeSec && !TutorialDirector::IsActive() &&
            !TutorialUIHelpers::IsAnyModalOpen() && TutorialUIHelpers::IsAnyGameMenuOpen()) {
            if (const NimbusCloudSaveData* c = self->cloud.get();
                c && (c->nimbusLinkedOn || c->appleLinkedOn || c->playGamesLinkedOn))
                co_return;
            ++self->cloudSuggestions;
            self->Notify(TutorialEvent::CloudLinkSuggestion);
            co_return;
        }
    }
}

void TutorialManager::SchedulePostScenarioRetry(std::vector<TutorialEvent> events) {
    if (events.empty()) return;
    startRoutine(kRetryName, PostScenarioRetryRoutine(this, std::move(events)));
}

// The list is taken by value so that the routine owns it across the wait; a reference could
// outlive the caller's list.
rt::Routine TutorialManager::PostScenarioRetryRoutine(TutorialManager* self, std::vector<TutorialEvent> events) {
    co_await rt::WaitForSecondsRealtime(kRetryDelaySeconds);
    for (TutorialEvent e : events) self->Notify(e);
}

// --- First boot ---

bool TutorialBootstrap::HasAnyEquipmentEquipped() {
    for (int slot = 0; slot < 8; ++slot)
        if (rt::SecurePrefs::getInt("Equiped0_" + std::to_string(slot), -1) >= 1) return true;
    return false;
}

bool TutorialBootstrap::EvaluateOne(const TutorialStepDefinition& def, int playTimeSec) {
    // With a threshold of 600, a play time of 700 gives true and the step is skipped; 599 gives
    // false.
    if (def.skipIf == EligibilityRule::PlayTimeAtLeastSec) return playTimeSec >= def.eligibilityThreshold;
    return IsEarnedByExistingPlayer(def);
}

void TutorialBootstrap::RunFirstEvaluation(const TutorialStepList& steps) {
    const int playTime = rt::SecurePrefs::getInt("PlayTime", 0);
    const int level = rt::SecurePrefs::getInt("PlayerLevel", 1);
    const int high = rt::SecurePrefs::getInt("HighLevel", 0);
    // One sign is enough: level 5 switches all lessons off even with little play time, and the
    // steps are then not marked one by one.
    if (playTime >= kVeteranPlayTimeSec || level > 4 || high >= 1) {
        TutorialSavedState::SetSkipAll(true);
        return;
    }
    for (const auto& def : steps)
        if (def && EvaluateOne(*def, playTime)) TutorialSavedState::MarkSkipped(def->id);
}

bool TutorialGrants::GrantMissing(InventoryManager& inventory, int item, int targetCount) {
    // A target of 3 with 1 in the bag grants 2; with 3 or more nothing is added.
    const int needed = targetCount - inventory.GetItemAmountNum(item);
    if (needed <= 0) return false;
    ItemInfo record;
    record.SettingItem(1, item, needed);
    inventory.GetItem(record, false);
    return true;
}

bool TutorialGrants::EnsureStarterPotions(rt::Scene& scene, int count) {
    InventoryManager* bag = rt::findComponent<InventoryManager>(scene, "GameManager", true);
    if (!bag) return false;
    // Both grants are made before the `||`, which would leave out the second if the calls stood
    // inside it and the first returned true.
    const bool hp = GrantMissing(*bag, ItemInfo::GetHpPotionByTier(0), count);
    const bool mp = GrantMissing(*bag, ItemInfo::GetMpPotionByTier(0), count);
    return hp || mp;
}

}  // namespace game
