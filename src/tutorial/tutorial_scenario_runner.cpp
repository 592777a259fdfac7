/*
 * Moves a queue of beats forward and gives those beats shared lookups for targets, input names and
 * texts. Begin fills the queue and calls Advance, the one place where a beat is entered; praise
 * timers and handled events lead back to it. Until then there is no overlay and no current beat,
 * so update and Consume have only the ambient beats to serve. The static helpers share four cached
 * scene references, searched for again whenever they are empty. Shutdown leaves the running beats
 * before it closes the overlay, while onDestroy closes the overlay alone.
 */
#include "tutorial/tutorial_scenario_runner.h"

#include <limits>
#include <utility>

#include "dungeon/dungeon_generation_system.h"
#include "effects/npc_damage_info.h"
#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/keyboard_checker.h"
#include "monsters/monster_check_radar.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "monsters/npc_supporter.h"
#include "monsters/secret_room_treasure_chest_info.h"
#include "monsters/special_treasure_chest_info.h"
#include "monsters/treasure_chest_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/input/keys.h"
#include "player/player_info.h"
#include "player/player_radar.h"
#include "tutorial/tutorial_director.h"
#include "tutorial/tutorial_file_helpers.h"
#include "tutorial/tutorial_guide_hud.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_scenario_beats.h"

namespace game {

namespace {


// Searches the scene only while the slot is empty. A failed search is not remembered, so each call
// repeats it until the object exists.
template <class T>
T* CachedOfType(rt::Ref<T>& slot) {
    if (!slot.get())
        if (rt::Scene* scene = rt::Scene::current()) slot = rt::Ref<T>(scene->findObjectOfType<T>());
    return slot.get();
}

// A key number as the hints print it: the key's name without a leading "Digit".
std::string HintKeyName(int key) {
    const std::optional<rt::Key> k = rt::keyFromNumber(key);
    if (!k) return "None";
    std::string name(rt::keyName(*k));
    // rfind from position 0 is a prefix test: "Digit1" becomes "1", while a name with "Digit"
    // further in stays whole.
    if (name.rfind("Digit", 0) == 0) name.erase(0, 5);
    return name;
}

// Without an InputManager the hints name the arrows preset, so callers always get a usable
// reference.
const InputManager::KeyPreset& CurrentKeys() {
    if (const InputManager* m = InputManager::Instance()) return m->GetCurrentPreset();
    return InputManager::ArrowsPreset;
}

const InputManager::GamepadButtonPreset& CurrentButtons() {
    if (const InputManager* m = InputManager::Instance()) return m->GetCurrentGamepadPreset();
    return InputManager::LeftStickPreset;
}

// The search goes up the hierarchy, so a child object of a monster, such as one a radar reports,
// still leads to its info.
const MonsterInfo* InfoOf(const rt::GameObject* obj) {
    return obj ? obj->getComponentInParent<MonsterInfo>() : nullptr;
}

}  // namespace

// --- Caches ---

rt::GameObject* TutorialBeat::GetPlayerTfCached() {
    if (!s_playerTf.get())
        if (rt::Scene* scene = rt::Scene::current()) s_playerTf = rt::Ref<rt::GameObject>(scene->find("Player"));
    return s_playerTf.get();
}

// Goes through the cached player, so with no player in the scene the slot stays empty and the next
// call tries again.
PlayerInfo* TutorialBeat::GetPlayerInfoCached() {
    if (!s_playerInfo.get())
        if (rt::GameObject* player = GetPlayerTfCached()) s_playerInfo = rt::Ref<PlayerInfo>(player->getComponent<PlayerInfo>());
    return s_playerInfo.get();
}

MonsterManager* TutorialBeat::GetMonsterManagerCached() { return CachedOfType(s_monsterManager); }
DungeonGenerationSystem* TutorialBeat::GetDungeonGenCached() { return CachedOfType(s_dungeonGen); }

// --- Texts and input ---

std::string TutorialBeat::Loc(std::string_view key, std::string_view fallback) {
    return TutorialGuideHUD::LocFallback(key, fallback);
}

std::string TutorialBeat::LocWith(std::string_view key, std::string_view fallback, std::string_view arg) {
    std::string text = Loc(key, fallback);
    // The search resumes behind the inserted text, so an argument that itself contains "{0}"
    // cannot loop for ever. With "J", "{0}, {0}!" becomes "J, J!".
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + arg.size()))
        text.replace(at, 3, arg);
    return text;
}

TutorialInputMode TutorialBeat::CurrentInputMode() {
    // The touch preference wins over a connected pad and over the keyboard flag, so it has to be
    // tested first.
    if (KeyboardChecker::PreferTouchControls) return TutorialInputMode::MobileTouch;
    // When a GamepadManager exists its mode decides, and a pad that is merely plugged in does not
    // switch the hints. Presence of a pad counts only when there is no manager.
    if (const GamepadManager* pads = GamepadManager::Instance()) {
        if (pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad) return TutorialInputMode::Gamepad;
    } else if (const rt::InputSystem* input = rt::InputSystem::current(); input && input->gamepadPresent()) {
        return TutorialInputMode::Gamepad;
    }
    return KeyboardChecker::keyboardOn ? TutorialInputMode::PcKeyboard : TutorialInputMode::MobileTouch;
}

std::string TutorialBeat::GamepadButtonLabel(int button) {
    const GamepadManager* pads = GamepadManager::Instance();
    // With no manager to tell the pad type, the label uses the Xbox names.
    return GamepadManager::GetButtonName(button, pads ? pads->GetGamepadType() : GamepadManager::GamepadType::Xbox);
}

std::string TutorialBeat::OpenMenuHint() {
    switch (CurrentInputMode()) {
        case TutorialInputMode::PcKeyboard: return Loc("Scenario_OpenMenu_PC", "ESC 키 또는 우측 상단의 가방 버튼을 눌러보세요.");
        case TutorialInputMode::Gamepad: return Loc("Scenario_OpenMenu_Pad", "[메뉴] 버튼을 눌러 창을 열어보세요.");
        // Touch leaves the switch for the return below it, so the function has a text for every
        // path.
        case TutorialInputMode::MobileTouch: break;
    }
    return Loc("Scenario_OpenMenu_Mob", "우측 상단의 가방 모양 버튼을 눌러보세요.");
}

std::string TutorialBeat::CloseMenuHint() {
    switch (CurrentInputMode()) {
        case TutorialInputMode::PcKeyboard: return Loc("Scenario_CloseMenu_PC", "ESC 키를 눌러 창을 닫아보세요.");
        case TutorialInputMode::Gamepad: return Loc("Scenario_CloseMenu_Pad", "[메뉴] 버튼을 눌러 창을 닫아보세요.");
        case TutorialInputMode::MobileTouch: break;
    }
    return Loc("Scenario_CloseMenu_Mob", "우측 상단의 홈 버튼을 눌러 창을 닫아보세요.");
}

std::string TutorialBeat::AttackKeyName() { return HintKeyName(CurrentKeys().attack); }
std::string TutorialBeat::SkillKeyName() { return HintKeyName(CurrentKeys().skill1); }
std::string TutorialBeat::DashKeyName() { return HintKeyName(CurrentKeys().dash); }
std::string TutorialBeat::AttackGamepadLabel() { return GamepadButtonLabel(CurrentButtons().attack); }
std::string TutorialBeat::SkillGamepadLabel() { return GamepadButtonLabel(CurrentButtons().skill1); }
std::string TutorialBeat::DashGamepadLabel() { return GamepadButtonLabel(CurrentButtons().dash); }

void TutorialBeat::PulseBottomRight(std::string_view buttonName) {
    TutorialGuideHUD* hud = Hud();
    if (!hud) return;
    // The name is the last path segment and must match the object under both layouts: "DashBt"
    // gives ".../Pc/Buttons/DashBt" here and ".../Mob/Buttons/DashBt" below.
    hud->PulsePath("Canvas/NormalPanel/RightBottom/Pc/Buttons/" + std::string(buttonName));
    hud->PulsePath("Canvas/NormalPanel/RightBottom/Mob/Buttons/" + std::string(buttonName));
}

// --- Targets ---

MonsterCheckRadar* TutorialBeat::GetPlayerRadar() {
    rt::GameObject* player = GetPlayerTfCached();
    return player ? player->getComponentInChildren<PlayerRadar>(true) : nullptr;
}

bool TutorialBeat::IsTrackedDeadOrGone(const rt::GameObject* t) {
    // An inactive object counts as gone even if its monster is alive.
    if (!t || !t->activeInHierarchy()) return true;
    const MonsterInfo* info = InfoOf(t);
    // An active object without a MonsterInfo is not reported as gone, since nothing says it died.
    return info && !info->IsAlive();
}

// Returns the first match in the radar's own order, not the nearest; PickSceneTarget is the one
// that compares distances.
rt::GameObject* TutorialBeat::PickRadarTarget(const MonsterCheckRadar* radar, const Filter& filter) {
    if (!radar) return nullptr;
    for (int i = 0; i < radar->GetNowMonNumInRadar(); ++i) {
        rt::GameObject* obj = radar->GetMonsterInRadar(i);
        const MonsterInfo* info = InfoOf(obj);
        if (!obj || !info || !info->IsAlive()) continue;
        if (!filter || filter(*info)) return obj;
    }
    return nullptr;
}

bool TutorialBeat::IsHostileEnemy(const MonsterInfo* m) {
    if (!m) return false;
    // Hostile means none of these types. The casts match derived classes too, and a new harmless
    // MonsterInfo type counts as hostile until it is added here.
    return !dynamic_cast<const NpcDamageInfo*>(m) && !dynamic_cast<const NpcSupporterInfo*>(m) &&
           !dynamic_cast<const TreasureChestInfo*>(m) && !dynamic_cast<const SpecialTreasureChestInfo*>(m) &&
           !dynamic_cast<const SecretRoomTreasureChestInfo*>(m);
}

bool TutorialBeat::IsTrainingDummy(const MonsterInfo* m) { return dynamic_cast<const NpcDamageInfo*>(m) != nullptr; }

rt::GameObject* TutorialBeat::PickSceneTarget(const Filter& filter) {
    const rt::GameObject* player = GetPlayerTfCached();
    rt::Scene* scene = rt::Scene::current();
    if (!player || !scene) return nullptr;
    const rt::Vec2 origin = player->transform().position();
    rt::GameObject* best = nullptr;
    float bestSq = std::numeric_limits<float>::infinity();
    for (MonsterInfo* info : scene->findObjectsOfType<MonsterInfo>()) {
        if (!info || !info->isActiveAndEnabled() || !info->IsAlive()) continue;
        if (filter && !filter(*info)) continue;
        const rt::Vec2 d = info->gameObject().transform().position() - origin;
        // Squared distances order the same as real ones and need no root: an offset of (3, 4)
        // gives 25 and beats (6, 0) with 36. On a tie the first one found stays.
        const float sq = d.x * d.x + d.y * d.y;
        if (sq < bestSq) {
            bestSq = sq;
            best = &info->gameObject();
        }
    }
    return best;
}

// --- Beat plumbing ---

TutorialGuideHUD* TutorialBeat::Hud() const { return runner ? runner->Hud.get() : nullptr; }

void TutorialBeat::Advance() {
    if (runner) runner->AdvanceBeat();
}

void TutorialBeat::Run(rt::Routine routine) {
    if (runner) runner->startRoutine(std::move(routine));
}

// `before` runs ahead of the praise text, so a hint it shows or clears does not overwrite the
// praise. Without an overlay the text is skipped, but the timer still runs and the scenario moves
// on.
void TutorialBeat::Praise(std::string_view key, std::string_view fallback, std::function<void()> before) {
    if (before) before();
    if (TutorialGuideHUD* hud = Hud()) hud->ShowHint(Loc(key, fallback));
    Run(PraiseThenAdvance(this));
}

rt::Routine TutorialBeat::PraiseThenAdvance(TutorialBeat* self) {
    co_await rt::WaitForSecondsRealtime(kPraiseSeconds);
    // If this beat was left during the wait, another may be current by now, and advancing would
    // cut that one short.
    if (!self->HasExited()) self->Advance();
}

// --- Runner ---

void TutorialScenarioRunner::UseBeats(std::vector<std::unique_ptr<TutorialBeat>> beats) {
    overrideBeats = std::move(beats);
    // A flag of its own, because an empty list is also an override: Begin then queues nothing and
    // the scenario ends at once.
    hasOverride = true;
}

void TutorialScenarioRunner::Begin() {
    if (started) return;
    started = true;
    // The overlay must exist before Advance enters the first beat, which reaches it through Hud().
    Hud = rt::Ref<TutorialGuideHUD>(TutorialGuideHUD::Build());
    if (hasOverride) {
        for (auto& beat : overrideBeats) queue.push_back(std::move(beat));
        overrideBeats.clear();
    } else {
        queue.push_back(std::make_unique<OpeningTitleBeat>(this));
        queue.push_back(std::make_unique<MoveBeat>(this));
        queue.push_back(std::make_unique<PracticeOnDummyBeat>(this));
        queue.push_back(std::make_unique<UseSkillBeat>(this));
        queue.push_back(std::make_unique<UseDashBeat>(this));
        queue.push_back(std::make_unique<ClearRoomBeat>(this));
        queue.push_back(std::make_unique<EquipArmorBeat>(this));
    }
    Advance();
}

void TutorialScenarioRunner::Advance() {
    if (current) {
        TutorialBeat* leaving = current;
        // Cleared before Exit, so a nested Advance or Shutdown from there cannot leave the same
        // beat twice.
        current = nullptr;
        leaving->Exit();
    }
    if (!queue.empty()) {
        // Ownership moves to `owned` and `current` is set before Enter runs, so a beat that
        // advances from inside its own Enter is left properly and stays alive until that call
        // returns.
        owned.push_back(std::move(queue.front()));
        queue.pop_front();
        current = owned.back().get();
        current->Enter();
        return;
    }
    // The director destroys this runner at the end of the frame; the steps are completed after.
    TutorialDirector::StopScenario();
    for (TutorialStepId id : {TutorialStepId::A1_Move, TutorialStepId::A2_Attack, TutorialStepId::A3_HyperArmor,
                              TutorialStepId::A4_Potion})
        TutorialSavedState::MarkCompleted(id);
}

bool TutorialScenarioRunner::Consume(TutorialEvent evt) {
    // Walks backwards because entries are erased on the way: removing index 1 of 3 shifts only
    // index 2, which has already been visited.
    for (std::size_t i = ambient.size(); i-- > 0;) {
        TutorialBeat* beat = ambient[i];
        if (!beat) {
            ambient.erase(ambient.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // An ambient beat that answers true is finished and removed. It does not use the event up,
        // so the current beat is still offered it, and the return value ignores it.
        if (beat->Handles(evt) && beat->OnEvent(evt)) {
            beat->Exit();
            ambient.erase(ambient.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!current || !current->Handles(evt)) return false;
    if (current->OnEvent(evt)) Advance();
    return true;
}

void TutorialScenarioRunner::Shutdown() {
    // Beats are left while the overlay is still open, so their Exit can clean up on it. `owned` is
    // kept, since routines may still hold beats that were left.
    if (current) {
        TutorialBeat* leaving = current;
        current = nullptr;
        leaving->Exit();
    }
    queue.clear();
    for (TutorialBeat* beat : ambient)
        if (beat) beat->Exit();
    ambient.clear();
    if (TutorialGuideHUD* hud = Hud.get()) hud->Close();
    Hud.reset();
    started = false;
}

void TutorialScenarioRunner::update() {
    // If this Tick advances the runner, the new beat gets its first Tick in the next frame.
    if (current) current->Tick();
    // The loop runs over the live vector, so a Tick must not add or remove ambient beats.
    for (TutorialBeat* beat : ambient)
        if (beat) beat->Tick();
}

void TutorialScenarioRunner::onDestroy() {
    // A scene reload ends the scenario with the scene: only the overlay is closed.
    if (TutorialGuideHUD* hud = Hud.get()) hud->Close();
    Hud.reset();
}

}  // namespace game
