// The first-run scenario: a runner component that owns a guide overlay and plays a queue of beats
// one after the other, and the base of those beats with the helpers they share.
//
// The runner sits on the tutorial manager's object (TutorialDirector::StartScenario). Begin()
// builds the overlay, queues the seven beats of the first run (tutorial_scenario_beats.h) and
// enters the first. Every frame the current beat ticks; raised events reach it through
// Consume(). A beat moves on from its own timed routines (they run on the runner, in real time,
// and test HasExited() after every wait, so a beat that was left never advances twice). When the
// queue is empty the director stops the scenario and steps 100, 110, 120 and 130 are completed.
//
// Beats are plain objects owned by the runner; one that has been left is kept until the runner
// goes, so the routines that still hold it never see a freed beat. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "tutorial/tutorial_event.h"
#include "tutorial/tutorial_step_definition.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class DungeonGenerationSystem;
class MonsterCheckRadar;
class MonsterInfo;
class MonsterManager;
class PlayerInfo;
class TutorialGuideHUD;
class TutorialScenarioRunner;

class TutorialBeat {
public:
    // Which monsters a target search accepts; empty accepts every live one.
    using Filter = std::function<bool(const MonsterInfo&)>;

    explicit TutorialBeat(TutorialScenarioRunner* owner) : runner(owner) {}
    virtual ~TutorialBeat() = default;
    TutorialBeat(const TutorialBeat&) = delete;
    TutorialBeat& operator=(const TutorialBeat&) = delete;

    virtual void Enter() {}
    virtual void Tick() {}
    virtual void Exit() { exited = true; }
    virtual bool Handles(TutorialEvent /*evt*/) const { return false; }
    // True would make the runner advance at once; the first-run beats always answer false.
    virtual bool OnEvent(TutorialEvent /*evt*/) { return false; }
    bool HasExited() const { return exited; }

    // --- Shared helpers ---
    static rt::GameObject* GetPlayerTfCached();
    static PlayerInfo* GetPlayerInfoCached();
    static MonsterManager* GetMonsterManagerCached();
    static DungeonGenerationSystem* GetDungeonGenCached();
    // The "TutorialTable" text of key, else the fallback.
    static std::string Loc(std::string_view key, std::string_view fallback);
    // The same, with "{0}" of a table text replaced by `arg` (the key or button name, the skill's
    // name), so a translated hint names the player's own binding. The fallback is built whole.
    static std::string LocWith(std::string_view key, std::string_view fallback, std::string_view arg);
    static TutorialInputMode CurrentInputMode();
    static std::string GamepadButtonLabel(int button);
    static std::string OpenMenuHint();
    static std::string CloseMenuHint();
    // The key and button names of attack, the first weapon skill and dash in the current presets.
    static std::string AttackKeyName();
    static std::string SkillKeyName();
    static std::string DashKeyName();
    static std::string AttackGamepadLabel();
    static std::string SkillGamepadLabel();
    static std::string DashGamepadLabel();
    // Rings the button on both play-screen layouts (keyboard and touch).
    void PulseBottomRight(std::string_view buttonName);
    static MonsterCheckRadar* GetPlayerRadar();
    static bool IsTrackedDeadOrGone(const rt::GameObject* t);
    static rt::GameObject* PickRadarTarget(const MonsterCheckRadar* radar, const Filter& filter);
    static bool IsHostileEnemy(const MonsterInfo* m);
    static bool IsTrainingDummy(const MonsterInfo* m);
    static rt::GameObject* PickSceneTarget(const Filter& filter);

    static constexpr rt::Color kAmber{1.0f, 0.85f, 0.25f, 1.0f};
    static constexpr rt::Color kSoftRed{1.0f, 0.4f, 0.4f, 1.0f};
    static constexpr rt::Color kLightGreen{0.5f, 1.0f, 0.5f, 1.0f};
    static constexpr float kPraiseSeconds = 1.3f;

protected:
    TutorialGuideHUD* Hud() const;
    // Shows the praise, waits 1.3 real seconds and advances the runner unless this beat was left.
    void Praise(std::string_view key, std::string_view fallback, std::function<void()> before = {});
    void Advance();
    // Starts a routine on the runner's object.
    void Run(rt::Routine routine);

    TutorialScenarioRunner* runner = nullptr;
    bool exited = false;

private:
    static rt::Routine PraiseThenAdvance(TutorialBeat* self);

    static inline rt::Ref<rt::GameObject> s_playerTf;
    static inline rt::Ref<PlayerInfo> s_playerInfo;
    static inline rt::Ref<MonsterManager> s_monsterManager;
    static inline rt::Ref<DungeonGenerationSystem> s_dungeonGen;
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "TutorialBeat", rt::StaticSpan::Scene, s_playerTf, s_playerInfo, s_monsterManager, s_dungeonGen);
};

class TutorialScenarioRunner : public rt::Component {
public:
    // Once: builds the overlay, queues the first-run beats and enters the first.
    void Begin();
    // Leaves the current beat and enters the next; an empty queue ends the scenario.
    void Advance();
    void AdvanceBeat() { Advance(); }
    // Offers a raised event to the ambient beats and the current one; true when the current one
    // handled it.
    bool Consume(TutorialEvent evt);
    // Leaves the current beat, drops the queue and the ambient beats, closes the overlay.
    void Shutdown();

    void update() override;
    void onDestroy() override;

    // Tests put their own beats in place of the first run's before Begin.
    void UseBeats(std::vector<std::unique_ptr<TutorialBeat>> beats);

    TutorialBeat* Current() const { return current; }
    std::size_t QueuedCount() const { return queue.size(); }
    bool Started() const { return started; }

    rt::Ref<TutorialGuideHUD> Hud;
    std::vector<TutorialBeat*> ambient;

private:
    std::deque<std::unique_ptr<TutorialBeat>> queue;
    std::vector<std::unique_ptr<TutorialBeat>> owned;  // entered beats, kept for their routines
    TutorialBeat* current = nullptr;
    bool started = false;
    bool hasOverride = false;
    std::vector<std::unique_ptr<TutorialBeat>> overrideBeats;
};

}  // namespace game
