/*
 * Plays the steps of the first-run scenario, from the title card to the way home. A beat puts its
 * hint, marker or card on screen in Enter, then waits for its goal through events, polling in Tick
 * or a routine, and moves on through Advance or Praise. The HUD, radar, player and scene lookups
 * may return null; a beat then goes on without the missing piece or keeps waiting. Routines and
 * callbacks hold a plain pointer to their beat, so the beat has to outlive them, and those that
 * move the scenario on first test whether it was left.
 */
#include "tutorial/tutorial_scenario_beats.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "dungeon/dungeon_generation_system.h"
#include "effects/effect_manager.h"
#include "hud/main_center_ui.h"
#include "input/input_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "player/player_info.h"
#include "skills/skill_manager.h"
#include "tutorial/tutorial_file_helpers.h"
#include "tutorial/tutorial_guide_hud.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

// Plain functions over a reference, so that the Pick helpers can take the pointer-based checks of
// TutorialBeat as predicates.
bool IsDummyInfo(const MonsterInfo& m) { return TutorialBeat::IsTrainingDummy(&m); }
bool IsHostileInfo(const MonsterInfo& m) { return TutorialBeat::IsHostileEnemy(&m); }


}  // namespace

// --- OpeningTitleBeat ---

void OpeningTitleBeat::Enter() {
    // A second Enter must not start a second card routine, since each routine ends in its own
    // Advance.
    if (started) return;
    started = true;
    Run(RunCardAndAdvance(this));
}

rt::Routine OpeningTitleBeat::RunCardAndAdvance(OpeningTitleBeat* self) {
    // Without a HUD the card is skipped, but the closing wait and the Advance still come, so the
    // scenario does not stall here.
    if (TutorialGuideHUD* hud = self->Hud()) {
        co_await hud->ShowTitleCardCoroutine(Loc("Scenario_Opening_Title", "첫 번째 탑"),
                                             Loc("Scenario_Opening_Subtitle", "CHAPTER · I"), kHoldSeconds);
    }
    co_await rt::WaitForSecondsRealtime(kAfterSeconds);
    // The beat may have been left during either wait; advancing then would move on from a step
    // that is already over.
    if (!self->HasExited()) self->Advance();
}

// --- MoveBeat ---

std::string MoveBeat::HintText() {
    // The input manager may be null: a gamepad then gets the left-stick text and a keyboard the
    // arrow-key text.
    const InputManager* input = InputManager::Instance();
    switch (CurrentInputMode()) {
        case TutorialInputMode::MobileTouch: return Loc("Scenario_Move_Mob_V3", "왼쪽 조이스틱을 움직여 이동해 보세요.");
        case TutorialInputMode::Gamepad:
            if (input && input->GetCurrentGamepadScheme() == InputManager::GamepadMovementScheme::RightStick)
                return Loc("Scenario_Move_Pad_Right_V1", "오른쪽 스틱으로 이동해 보세요.");
            return Loc("Scenario_Move_Pad_Left_V1", "왼쪽 스틱으로 이동해 보세요.");
        case TutorialInputMode::PcKeyboard: break;
    }
    if (input && input->GetCurrentScheme() == InputManager::MovementScheme::WASD)
        return Loc("Scenario_Move_PC_WASD_V3", "WASD를 눌러 이동해 보세요.");
    return Loc("Scenario_Move_PC_Arrows_V3", "방향키(↑↓←→)를 눌러 이동해 보세요.");
}

void MoveBeat::Enter() {
    if (TutorialGuideHUD* hud = Hud()) hud->ShowHint(HintText());
    Acquire();
}

// A training dummy comes first; a hostile monster is taken only when no dummy is found. Finding
// the held object again changes nothing, so the compass is not set anew.
void MoveBeat::Acquire() {
    rt::GameObject* target = PickSceneTarget(IsDummyInfo);
    if (!target) target = PickSceneTarget(IsHostileInfo);
    if (target == practiceTarget.get()) return;
    practiceTarget = rt::Ref<rt::GameObject>(target);
    if (target)
        if (TutorialGuideHUD* hud = Hud()) hud->SetCompassTarget(target, kAmber);
}

// The search runs again only once the target is dead or gone, not when another candidate turns up.
void MoveBeat::Tick() {
    if (IsTrackedDeadOrGone(practiceTarget.get())) Acquire();
}

bool MoveBeat::OnEvent(TutorialEvent evt) {
    // The moved flag lets the praise come once, however often the event is raised. The result is
    // false even when the event was used, as in the other beats here.
    if (evt != TutorialEvent::PlayerMovedFirstTime || moved) return false;
    moved = true;
    Praise("Scenario_Move_GoodJob", "좋아요.");
    return false;
}

// --- PracticeOnDummyBeat ---

std::string PracticeOnDummyBeat::Body(int hits) {
    std::string text;
    switch (CurrentInputMode()) {
        case TutorialInputMode::PcKeyboard:
            text = LocWith("Scenario_Practice_PC_V3", "허수아비를 공격해 보세요. (공격: " + AttackKeyName() + " 키)", AttackKeyName());
            break;
        case TutorialInputMode::Gamepad:
            text = LocWith("Scenario_Practice_Pad_V1", "허수아비를 공격해 보세요. (공격: " + AttackGamepadLabel() + " 버튼)",
                           AttackGamepadLabel());
            break;
        case TutorialInputMode::MobileTouch:
            text = Loc("Scenario_Practice_Mob_V3", "우측 하단의 공격 버튼으로 허수아비를 공격해 보세요.");
            break;
    }
    // The count is added outside the localised text, so a translation needs no placeholder for it.
    // If HITS_NEEDED were 3, one hit would end the hint in "(1/3)".
    return text + "   (" + std::to_string(hits) + "/" + std::to_string(HITS_NEEDED) + ")";
}

void PracticeOnDummyBeat::Enter() {
    if (TutorialGuideHUD* hud = Hud()) hud->ShowHint(Body(0));
    Retarget();
}

void PracticeOnDummyBeat::Retarget() {
    // The radar is asked before the scene, and dummies before hostiles within each. A hostile
    // monster on the radar is therefore preferred to a dummy that only the scene search finds.
    const MonsterCheckRadar* radar = GetPlayerRadar();
    rt::GameObject* target = PickRadarTarget(radar, IsDummyInfo);
    if (!target) target = PickRadarTarget(radar, IsHostileInfo);
    if (!target) target = PickSceneTarget(IsDummyInfo);
    if (!target) target = PickSceneTarget(IsHostileInfo);
    // An unchanged target keeps its marker. On a change the old markers are cleared before the new
    // one is tracked; the other way round the clear would take the new one too.
    if (target == tracked.get()) return;
    TutorialGuideHUD* hud = Hud();
    if (hud) hud->ClearWorldMarkers();
    tracked = rt::Ref<rt::GameObject>(target);
    if (target && hud) {
        hud->TrackWorldTarget(target, "!", kAmber, -1.0f);
        hud->SetCompassTarget(target, kAmber);
    }
}

void PracticeOnDummyBeat::Tick() {
    if (IsTrackedDeadOrGone(tracked.get())) Retarget();
}

bool PracticeOnDummyBeat::OnEvent(TutorialEvent evt) {
    // Hits after the last needed one are dropped, so the praise is scheduled once and the count
    // stops at HITS_NEEDED.
    if (evt != TutorialEvent::DummyHit || praiseScheduled) return false;
    ++hits;
    if (hits >= HITS_NEEDED) {
        praiseScheduled = true;
        Praise("Scenario_Practice_GoodJob_V5", "잘했어요.", [this] {
            if (TutorialGuideHUD* hud = Hud()) hud->ClearWorldMarkers();
        });
    } else if (TutorialGuideHUD* hud = Hud()) {
        hud->ShowHint(Body(hits));
    }
    return false;
}

// The markers are cleared here as well as in the praise callback, because the beat can be left
// before enough hits have landed. The compass is cleared only here.
void PracticeOnDummyBeat::Exit() {
    exited = true;
    if (TutorialGuideHUD* hud = Hud()) {
        hud->ClearWorldMarkers();
        hud->ClearCompass();
    }
}

// --- Skill and dash ---

float TimedLessonBeat::RampScale(float t, float duration) {
    // An ease-out curve: k is the elapsed share of the ramp, held to 0..1, and e is 1 - (1 - k)².
    // Halfway through a 2 s ramp k is 0.5 and e is 0.75, so three quarters of the way from
    // kRampStartScale to 1 is already covered. A duration of 0 or less gives k = 1 and a scale of
    // 1, with no division by zero.
    const float k = std::clamp(duration > 0.0f ? t / duration : 1.0f, 0.0f, 1.0f);
    const float e = std::clamp(1.0f - (1.0f - k) * (1.0f - k), 0.0f, 1.0f);
    return kRampStartScale + (1.0f - kRampStartScale) * e;
}

// The skill and dash beats share this flow: the button is lit, the beat waits for TriggerEvent,
// and then come the delay, the lesson pages, the time-scale ramp and the praise, in that order.
void TimedLessonBeat::Enter() {
    if (TutorialGuideHUD* hud = Hud()) {
        hud->ShowHint(InitialHint());
        PulseBottomRight(ButtonName());
        hud->ApplySkillGlow(ButtonName());
    }
    // Nothing can raise the event (no skill in the slot): the lesson comes at once.
    if (!EventCanCome()) StartLesson();
}

bool TimedLessonBeat::OnEvent(TutorialEvent evt) {
    if (evt != TriggerEvent() || lessonStarted) return false;
    StartLesson();
    return false;
}

void TimedLessonBeat::StartLesson() {
    // Both Enter and OnEvent can lead here. The flag is set before the routine is run, so the
    // lesson pages open only once.
    if (lessonStarted) return;
    lessonStarted = true;
    Run(RunLessonSequence(this));
}

rt::Routine TimedLessonBeat::RunLessonSequence(TimedLessonBeat* self) {
    co_await rt::WaitForSecondsRealtime(self->LessonDelay());
    // The prompts stay up during the delay. If the beat was left meanwhile, opening the pages now
    // would put them over a later step.
    if (self->HasExited()) co_return;
    if (TutorialGuideHUD* hud = self->Hud()) {
        hud->ClearHint();
        hud->ClearPulses();
        hud->ClearSkillGlow();
    }
    std::vector<TutorialLessonModal::Page> pages;
    for (const PageText& p : self->Pages()) {
        TutorialLessonModal::Page page{Loc(p.titleKey, p.titleFallback), LocWith(p.bodyKey, p.bodyFallback, p.arg), {}};
        // Only the page marked last gets a label of its own; the others hand the modal an empty
        // one.
        if (p.last) page.okLabel = TutorialUIHelpers::ResolveKey("Common_Got");
        pages.push_back(std::move(page));
    }
    TutorialLessonModal::ShowChain(pages, [self] { self->OnLessonDone(); });
}

void TimedLessonBeat::OnLessonDone() {
    // The pages may close after the beat was left, or when there is no runner to carry the ramp;
    // the time scale is then not touched.
    if (exited || !runner) return;
    Run(RampTimescaleThenAdvance(this));
}

rt::Routine TimedLessonBeat::RampTimescaleThenAdvance(TimedLessonBeat* self) {
    // The ramp is timed with the unscaled delta. The scaled one would depend on the very scale
    // being set here, and the ramp would no longer last RampSeconds.
    const float duration = self->RampSeconds();
    rt::Time::setTimeScale(kRampStartScale);
    float t = 0.0f;
    // The loop has no exit test on purpose of the time scale: a beat left midway still has its
    // scale brought back up, and only the praise is dropped. The last step may overshoot the
    // duration, which RampScale clamps.
    while (t < duration) {
        t += rt::Time::unscaledDeltaTime();
        rt::Time::setTimeScale(RampScale(t, duration));
        co_await rt::NextFrame{};
    }
    // This also covers a duration of 0, where the loop does not run and the scale would otherwise
    // stay at kRampStartScale.
    rt::Time::setTimeScale(1.0f);
    if (self->HasExited()) co_return;
    self->Praise(self->PraiseKey(), "좋습니다.");
}

void TimedLessonBeat::Exit() {
    exited = true;
    if (TutorialGuideHUD* hud = Hud()) {
        hud->ClearPulses();
        hud->ClearSkillGlow();
    }
}

std::string UseSkillBeat::SkillNamePart() {
    // Neutral wording for the lesson text, used whenever the name cannot be had: no player, scene
    // or manager, a skill number of 0 or less in slot 0, an empty name, or a lookup that throws.
    const std::string none = "이 스킬";
    rt::GameObject* player = GetPlayerTfCached();
    rt::Scene* scene = rt::Scene::current();
    if (!player || !scene) return none;
    // The player's own children are searched first, inactive ones included, and the whole scene
    // only after that.
    const SkillManager* skills = player->getComponentInChildren<SkillManager>(true);
    if (!skills) skills = scene->findObjectOfType<SkillManager>(true);
    const EquipmentManager* equipment = scene->findObjectOfType<EquipmentManager>(true);
    if (!skills || !equipment) return none;
    try {
        const int skill = equipment->GetWeaponSkill(0);
        if (skill <= 0) return none;
        const std::string name = skills->GetSkillName(skill);
        return name.empty() ? none : "'" + name + "'";
    } catch (const std::exception&) {
        return none;
    }
}

bool UseSkillBeat::EventCanCome() const {
    rt::Scene* scene = rt::Scene::current();
    const EquipmentManager* equipment = scene ? scene->findObjectOfType<EquipmentManager>(true) : nullptr;
    // Without the equipment the slot cannot be read: keep waiting for the cast as specified.
    return !equipment || equipment->GetWeaponSkill(0) > 0;
}

std::string UseSkillBeat::InitialHint() const {
    switch (CurrentInputMode()) {
        case TutorialInputMode::Gamepad:
            return LocWith("Scenario_UseSkill_InitialPad",
                           "빛나는 스킬 버튼(" + SkillGamepadLabel() + " 버튼)을 눌러 무기 스킬을 써 보세요.", SkillGamepadLabel());
        case TutorialInputMode::MobileTouch:
            return Loc("Scenario_UseSkill_InitialMob", "우하단의 빛나는 스킬 버튼을 눌러 무기 스킬을 써 보세요.");
        case TutorialInputMode::PcKeyboard: break;
    }
    return LocWith("Scenario_UseSkill_InitialPC", "빛나는 스킬 버튼(" + SkillKeyName() + " 키)을 눌러 무기 스킬을 써 보세요.",
                   SkillKeyName());
}

// The skill name is used twice on the first page: joined into the fallback body, and passed as the
// argument that LocWith takes beside the key. The last flag belongs on the final page alone, since
// it picks the closing button label.
std::vector<TimedLessonBeat::PageText> UseSkillBeat::Pages() const {
    return {
        {"Scenario_UseSkill_P1_Title", "무기 스킬", "Scenario_UseSkill_P1_Body",
         SkillNamePart() + "은 무기에 붙은 스킬입니다.\n스킬은 MP를 써서 강한 공격을 합니다.", false, SkillNamePart()},
        {"Scenario_UseSkill_P2_Title", "쿨타임", "Scenario_UseSkill_P2_Body",
         "스킬을 사용 후 일정 쿨타임이 존재합니다.\n무기에 따라 다양한 스킬이 존재합니다.", false, {}},
        {"Scenario_UseSkill_P3_Title", "하이퍼 아머", "Scenario_UseSkill_P3_Body",
         "캐릭터 주변이 노란 빛을 띄면 하이퍼 아머 상태가 됩니다.\n이때 짧은 시간 무적 상태가 됩니다.", true, {}},
    };
}

std::string UseDashBeat::InitialHint() const {
    switch (CurrentInputMode()) {
        case TutorialInputMode::Gamepad:
            return LocWith("Scenario_UseDash_InitialPad", "빛나는 버튼(" + DashGamepadLabel() + " 버튼)을 눌러 대시해 보세요.",
                           DashGamepadLabel());
        case TutorialInputMode::MobileTouch:
            return Loc("Scenario_UseDash_InitialMob", "우하단의 빛나는 버튼을 눌러 대시해 보세요.");
        case TutorialInputMode::PcKeyboard: break;
    }
    return LocWith("Scenario_UseDash_InitialPC", "빛나는 버튼(" + DashKeyName() + " 키)을 눌러 대시해 보세요.", DashKeyName());
}

std::vector<TimedLessonBeat::PageText> UseDashBeat::Pages() const {
    return {
        {"Scenario_UseDash_P1_Title", "대시 — 하이퍼 아머", "Scenario_UseDash_P1_Body",
         "대시 중에도 하이퍼 아머가 적용됩니다.\n짧은 무적 시간으로 적의 공격을 피할 수 있습니다.", false, {}},
        {"Scenario_UseDash_P2_Title", "대시 쿨타임", "Scenario_UseDash_P2_Body",
         "대시 사용 후 쿨타임이 존재합니다.\n쿨타임이 끝나야 다시 사용할 수 있습니다.", true, {}},
    };
}

// --- ClearRoomBeat ---

int ClearRoomBeat::HostileCount(rt::Vec2i room) {
    // Without a monster manager the count is 0, the same as for an empty room. Callers that act on
    // an empty room therefore check for the manager first.
    const MonsterManager* monsters = GetMonsterManagerCached();
    if (!monsters) return 0;
    int count = 0;
    for (rt::GameObject* obj : monsters->GetActiveMonsters(room)) {
        if (!obj) continue;
        // The info may sit on the object itself or on a child, inactive ones included; an object
        // without any is not counted.
        const MonsterInfo* info = obj->getComponent<MonsterInfo>();
        if (!info) info = obj->getComponentInChildren<MonsterInfo>(true);
        if (info && IsHostileEnemy(info) && info->IsAlive()) ++count;
    }
    return count;
}

void ClearRoomBeat::Enter() {
    if (TutorialGuideHUD* hud = Hud()) hud->ShowHint(Loc("Scenario_ClearRoom_V2", "첫번째 방의 몬스터를 모두 처치해 보세요."));
}

void ClearRoomBeat::Tick() {
    // Both timers use unscaled time, so they go on while game time is stopped. They restart from
    // kInterval instead of adding it, so a long frame gives one pass and not a burst.
    const float dt = rt::Time::unscaledDeltaTime();
    retargetCooldown -= dt;
    if (retargetCooldown <= 0.0f) {
        retargetCooldown = kInterval;
        UpdateTargeting();
    }
    checkCooldown -= dt;
    if (checkCooldown <= 0.0f) {
        checkCooldown = kInterval;
        if (!completing && FirstCombatRoomCleared()) {
            // Set before Praise, so that later checks, which still find the room empty, do not
            // schedule it again.
            completing = true;
            Praise("Scenario_ClearRoom_GoodJob_V5", "아주 좋아요.", [this] {
                if (TutorialGuideHUD* hud = Hud()) {
                    hud->ClearWorldMarkers();
                    hud->ClearCompass();
                }
            });
        }
    }
}

bool ClearRoomBeat::FirstCombatRoomCleared() {
    const PlayerInfo* player = GetPlayerInfoCached();
    // Without this check a missing manager would count as 0 hostiles and pass for a cleared room.
    if (!player || !GetMonsterManagerCached()) return false;
    // The first room where the player meets living hostiles is remembered and watched from then
    // on, even if the player walks out. An empty starting room leaves targetRoom unset and the
    // answer false. Entering a room with 3 hostiles sets it, still answering false; the answer
    // turns true once that room's count has gone from 3 to 0.
    if (targetRoom) return HostileCount(*targetRoom) == 0;
    if (HostileCount(player->nowPos) > 0) targetRoom = player->nowPos;
    return false;
}

void ClearRoomBeat::UpdateTargeting() {
    const PlayerInfo* player = GetPlayerInfoCached();
    if (!player || !GetMonsterManagerCached()) return;
    TutorialGuideHUD* hud = Hud();
    const rt::Vec2i here = player->nowPos;
    // With no hostile left in the player's room, the compass points to a neighbouring room that
    // has some; otherwise one monster of this room is tracked further down.
    if (HostileCount(here) == 0) {
        tracked.reset();
        if (hud) hud->ClearWorldMarkers();
        const DungeonGenerationSystem* dg = GetDungeonGenCached();
        const DungeonGenerator::Room* room = dg ? dg->map.Find(here) : nullptr;
        if (room) {
            using DungeonGenerator::Direc;
            const std::pair<Direc, rt::Vec2i> sides[] = {
                {Direc::left, {-1, 0}}, {Direc::right, {1, 0}}, {Direc::top, {0, 1}}, {Direc::bottom, {0, -1}}};
            // The sides are tried left, right, top, bottom, and the first one with its direc flag
            // set and hostiles behind it wins. Top means y + 1: from room (2, 3) it is room (2,
            // 4).
            for (const auto& [side, offset] : sides) {
                if (!room->direc[static_cast<std::size_t>(side)]) continue;
                const rt::Vec2i next{here.x + offset.x, here.y + offset.y};
                if (HostileCount(next) == 0) continue;
                // The compass aims at the middle of the room's area: corners (10, 0) and (30, 20)
                // give (20, 10).
                const rt::Vec2 lo = dg->GetRoomAreaMinPos(next);
                const rt::Vec2 hi = dg->GetRoomAreaMaxPos(next);
                if (hud) hud->SetCompassWorldPosition({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f}, kSoftRed);
                return;
            }
        }
        // Reached when no neighbour qualifies or the map does not hold this room; an old direction
        // left on the compass would mislead.
        if (hud) hud->ClearCompass();
        return;
    }
    // A living target is kept, so the marker does not jump between monsters from one pass to the
    // next.
    if (!IsTrackedDeadOrGone(tracked.get())) return;
    rt::GameObject* target = PickRadarTarget(GetPlayerRadar(), IsHostileInfo);
    if (!target) target = PickSceneTarget(IsHostileInfo);
    if (target == tracked.get()) return;
    if (hud) hud->ClearWorldMarkers();
    tracked = rt::Ref<rt::GameObject>(target);
    if (!hud) return;
    if (!target) {
        hud->ClearCompass();
        return;
    }
    hud->TrackWorldTarget(target, "!", kSoftRed, -1.0f);
    hud->SetCompassTarget(target, kSoftRed);
}

void ClearRoomBeat::Exit() {
    exited = true;
    if (TutorialGuideHUD* hud = Hud()) {
        hud->ClearWorldMarkers();
        hud->ClearCompass();
    }
}

// --- EquipArmorBeat ---

namespace {

InventoryManager* Inventory() {
    rt::Scene* scene = rt::Scene::current();
    return scene ? scene->findObjectOfType<InventoryManager>(true) : nullptr;
}

}  // namespace

void EquipArmorBeat::Enter() {
    // The count is read before the drop, because a pickup is recognised by the count rising above
    // it. Armor already in the bag does not pass for the dropped piece: with 2 held, the third one
    // moves the beat on.
    const InventoryManager* bag = Inventory();
    armorBaseline = bag ? bag->GetItemAmountNum(kArmorItem) : 0;
    DropArmor();
    if (dropped && !dropSucceeded) {
        // Nothing lies on the floor to pick up: go straight to the wrap-up.
        ShowWrap();
        return;
    }
    if (TutorialGuideHUD* hud = Hud()) {
        hud->ShowHint(Loc("Scenario_EquipArmor_Pickup_V5", "떨어진 갑옷을 주워 보세요."));
        hud->PointToWorldPosition(dropPos, Loc("Scenario_EquipArmor_Marker", "여기"), kLightGreen, 0.8f, 1.0f);
        hud->SetCompassWorldPosition(dropPos, kLightGreen);
    }
}

void EquipArmorBeat::DropArmor() {
    if (dropped) return;
    // Set ahead of the checks below, so a beat makes one attempt whether or not it works. After an
    // early return, Enter finds dropped without dropSucceeded and goes to the wrap-up.
    dropped = true;
    rt::GameObject* player = GetPlayerTfCached();
    if (!player) return;
    const PlayerInfo* info = GetPlayerInfoCached();
    const rt::Vec2i room = info ? info->nowPos : rt::Vec2i{0, 0};
    rt::Scene* scene = rt::Scene::current();
    EffectManager* effects = scene ? scene->findObjectOfType<EffectManager>(true) : nullptr;
    if (!effects) return;
    const DungeonGenerationSystem* dg = GetDungeonGenCached();
    // The armor goes to the middle of the room when the map holds it, else 2.5 units to the right
    // of the player: from (4, 1) that is (6.5, 1).
    if (dg && dg->map.Find(room)) {
        const rt::Vec2 lo = dg->GetRoomAreaMinPos(room);
        const rt::Vec2 hi = dg->GetRoomAreaMaxPos(room);
        dropPos = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    } else {
        dropPos = player->transform().position() + rt::Vec2{2.5f, 0.0f};
    }
    // A throw is logged and counts as a failed drop, so the beat ends through the wrap-up instead
    // of waiting for a pickup that cannot come.
    try {
        dropSucceeded = effects->CreateDropItem(room, dropPos.x, dropPos.y, 0.0f, 1, kArmorItem, 1, true);
        if (!dropSucceeded) rt::Log::warning("[Tut] Tutorial armor drop failed: no drop was made");
    } catch (const std::exception& e) {
        rt::Log::warning(std::string("[Tut] Tutorial armor drop failed: ") + e.what());
    }
}

void EquipArmorBeat::Tick() {
    // The stages run AwaitPickup, AwaitMenuOpen, AwaitEquip, AwaitMenuClose, WrapModal, Done. The
    // pickup and the closing of the menu are polled here; opening the inventory and equipping
    // arrive through OnEvent.
    if (stage == Stage::AwaitPickup) PollPickup();
    else if (stage == Stage::AwaitMenuClose) PollMenu();
}

void EquipArmorBeat::PollPickup() {
    const InventoryManager* bag = Inventory();
    if (!dropped || !bag || bag->GetItemAmountNum(kArmorItem) <= armorBaseline) return;
    stage = Stage::AwaitMenuOpen;
    if (TutorialGuideHUD* hud = Hud()) {
        hud->ClearWorldMarkers();
        hud->ClearCompass();
        hud->ShowHint(OpenMenuHint());
        hud->PulsePath("Canvas/NormalPanel/TopBar/Button_Menu");
    }
}

bool EquipArmorBeat::Handles(TutorialEvent evt) const {
    // These conditions mirror the two branches of OnEvent and have to change along with them.
    return (evt == TutorialEvent::InventoryOpened && stage == Stage::AwaitMenuOpen) ||
           (evt == TutorialEvent::EquipmentEquipped && stage == Stage::AwaitEquip);
}

bool EquipArmorBeat::OnEvent(TutorialEvent evt) {
    TutorialGuideHUD* hud = Hud();
    // An event that comes at another stage is ignored. An inventory opened before the pickup does
    // not count; it has to be opened again afterwards.
    if (evt == TutorialEvent::InventoryOpened && stage == Stage::AwaitMenuOpen) {
        stage = Stage::AwaitEquip;
        if (hud) {
            hud->ClearPulses();
            hud->ApplyInventorySlotGlow(kArmorItem);
            hud->ShowHint(Loc("Scenario_EquipArmor_SelectEquip_V6",
                              "방금 얻은 갑옷을 선택한 뒤 '장착' 버튼을 선택하세요.\n장비를 장착하면 캐릭터가 더 강해집니다."));
        }
    } else if (evt == TutorialEvent::EquipmentEquipped && stage == Stage::AwaitEquip) {
        stage = Stage::AwaitMenuClose;
        if (hud) {
            hud->ClearPulses();
            hud->ClearSkillGlow();
            hud->ShowHint(CloseMenuHint());
            if (CurrentInputMode() == TutorialInputMode::MobileTouch) hud->PulsePath("Canvas/OptionPanel/TopBar/Button_Home");
        }
    }
    return false;
}

void EquipArmorBeat::PollMenu() {
    rt::Scene* scene = rt::Scene::current();
    rt::GameObject* host = scene ? scene->find("GameManager") : nullptr;
    const MainCenterUI* menu = host ? host->getComponent<MainCenterUI>() : nullptr;
    // If the menu component cannot be found the beat keeps waiting, just as it does while a panel
    // is on.
    if (!menu || menu->panelOn) return;
    ShowWrap();
}

void EquipArmorBeat::ShowWrap() {
    // Changing the stage first ends the polling in Tick, so the pages are opened once. Enter comes
    // here directly when the drop failed.
    stage = Stage::WrapModal;
    if (TutorialGuideHUD* hud = Hud()) {
        hud->ClearPulses();
        hud->ClearHint();
        hud->ClearWorldMarkers();
        hud->ClearCompass();
    }
    const std::vector<TutorialLessonModal::Page> pages = {
        {Loc("Scenario_EquipArmor_WrapTitle_V5", "아이템 관리"),
         Loc("Scenario_EquipArmor_WrapBody_V6", "이렇게 게임 내에서 아이템 획득 시 확인하고 장착할 수 있습니다."), {}},
        {Loc("Scenario_EquipArmor_ExploreTitle_V5", "첫 번째 탑 1층"),
         Loc("Scenario_EquipArmor_ExploreBody_V6", "이제 첫 번째 탑 1층의 모든 몬스터를 처치해 보세요!"),
         TutorialUIHelpers::ResolveKey("Common_Got")},
    };
    TutorialLessonModal::ShowChain(pages, [this] {
        // The pages can close after the beat was left; the Advance must then not happen.
        if (exited) return;
        stage = Stage::Done;
        Advance();
    });
}

void EquipArmorBeat::Exit() {
    exited = true;
    if (TutorialGuideHUD* hud = Hud()) {
        hud->ClearWorldMarkers();
        hud->ClearCompass();
        hud->ClearPulses();
    }
}

// --- ReturnHomeBeat ---

void ReturnHomeBeat::Enter() {
    TutorialGuideHUD* hud = Hud();
    if (hud)
        hud->ShowHint(Loc("Scenario_ReturnHome",
                          "튜토리얼 완료! 우측 상단 홈 버튼으로 마을로 돌아갈 수 있어요. 이제 탑의 모든 몬스터를 처치해 보세요."));
    rt::Scene* scene = rt::Scene::current();
    // The PC and the touch button are both handled without asking for the input mode. The search
    // has to include inactive objects, since a button that is switched off is the one to turn on.
    for (const char* path : {"Canvas/NormalPanel/RightBottom/Pc/AttackBtReal/QuickGoHome",
                             "Canvas/NormalPanel/RightBottom/Mob/AttackBtReal/QuickGoHome"}) {
        if (rt::GameObject* obj = scene ? scene->findIncludingInactive(path) : nullptr; obj && !obj->activeSelf()) {
            obj->setActive(true);
            forcedOn.emplace_back(obj);
        }
        if (hud) hud->PulsePath(path);
    }
    dwell = 0.0f;
}

void ReturnHomeBeat::Tick() {
    // The beat ends by time alone and does not wait for the player to go home. Unscaled time keeps
    // it counting while game time is stopped.
    dwell += rt::Time::unscaledDeltaTime();
    if (dwell >= kDwellSeconds) Advance();
}

void ReturnHomeBeat::Exit() {
    exited = true;
    if (TutorialGuideHUD* hud = Hud()) {
        hud->ClearHint();
        hud->ClearPulses();
    }
    forcedOn.clear();
}

}  // namespace game
