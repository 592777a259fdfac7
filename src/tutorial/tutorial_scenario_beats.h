// The beats of the first-run scenario, in the order the runner plays them: the opening title
// card, moving, four hits on the training dummy, a weapon skill (a lesson, then a slow-motion
// ramp back to full speed), the dash (likewise), clearing the first room with monsters, and
// picking up and equipping the armour (item 200000) that the last beat drops. ReturnHomeBeat
// (pointing at the quick home button for 10 s) is built but not queued.
//
// Each beat shows a hint on the runner's overlay, points at what the player should use, waits for
// the event or the state it polls, praises and advances. Every wait is in real time, so it runs on
// while a lesson has stopped the game.
//
// Two beats do not wait for ever: a first weapon slot without a skill never raises
// FirstSkillFired, so the skill beat then shows its lesson at once and praises after it; an armour
// that could not be dropped cannot be picked up, so the armour beat then goes to its wrap-up
// lesson and ends the scenario.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "tutorial/tutorial_scenario_runner.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class OpeningTitleBeat : public TutorialBeat {
public:
    using TutorialBeat::TutorialBeat;
    static constexpr float kHoldSeconds = 0.93f;
    static constexpr float kAfterSeconds = 0.15f;
    void Enter() override;

private:
    static rt::Routine RunCardAndAdvance(OpeningTitleBeat* self);
    bool started = false;
};

class MoveBeat : public TutorialBeat {
public:
    using TutorialBeat::TutorialBeat;
    void Enter() override;
    void Tick() override;
    bool Handles(TutorialEvent evt) const override { return evt == TutorialEvent::PlayerMovedFirstTime && !moved; }
    bool OnEvent(TutorialEvent evt) override;
    static std::string HintText();
    rt::GameObject* Target() const { return practiceTarget.get(); }

private:
    void Acquire();
    rt::Ref<rt::GameObject> practiceTarget;
    bool moved = false;
};

class PracticeOnDummyBeat : public TutorialBeat {
public:
    using TutorialBeat::TutorialBeat;
    static constexpr int HITS_NEEDED = 4;
    void Enter() override;
    void Tick() override;
    void Exit() override;
    bool Handles(TutorialEvent evt) const override { return evt == TutorialEvent::DummyHit && !praiseScheduled; }
    bool OnEvent(TutorialEvent evt) override;
    static std::string Body(int hits);
    int Hits() const { return hits; }
    rt::GameObject* Tracked() const { return tracked.get(); }

private:
    void Retarget();
    int hits = 0;
    rt::Ref<rt::GameObject> tracked;
    bool praiseScheduled = false;
};

// The skill and dash beats share their shape: a glowing, pulsing button, the event, a short
// lesson chain and a ramp of the time scale from 0.05 back to 1.
class TimedLessonBeat : public TutorialBeat {
public:
    using TutorialBeat::TutorialBeat;
    static constexpr float kRampStartScale = 0.05f;
    void Enter() override;
    void Exit() override;
    bool Handles(TutorialEvent evt) const override { return evt == TriggerEvent() && !lessonStarted; }
    bool OnEvent(TutorialEvent evt) override;
    // The time scale t real seconds into a ramp of `duration`.
    static float RampScale(float t, float duration);
    bool LessonStarted() const { return lessonStarted; }

protected:
    struct PageText {
        std::string titleKey, titleFallback, bodyKey, bodyFallback;
        bool last = false;
        std::string arg;  // put in place of "{0}" in a table text
    };
    virtual TutorialEvent TriggerEvent() const = 0;
    virtual const char* ButtonName() const = 0;
    virtual std::string InitialHint() const = 0;
    virtual std::vector<PageText> Pages() const = 0;
    virtual float LessonDelay() const = 0;
    virtual float RampSeconds() const = 0;
    virtual const char* PraiseKey() const = 0;
    // False when the event can never come; the lesson then starts at once.
    virtual bool EventCanCome() const { return true; }
    void StartLesson();

private:
    static rt::Routine RunLessonSequence(TimedLessonBeat* self);
    static rt::Routine RampTimescaleThenAdvance(TimedLessonBeat* self);
    void OnLessonDone();
    bool lessonStarted = false;
};

class UseSkillBeat : public TimedLessonBeat {
public:
    using TimedLessonBeat::TimedLessonBeat;
    static constexpr float kRampSeconds = 0.9f;
    // "'name'" of the first weapon slot's skill, or "이 스킬".
    static std::string SkillNamePart();

protected:
    TutorialEvent TriggerEvent() const override { return TutorialEvent::FirstSkillFired; }
    const char* ButtonName() const override { return "WeaponSkillBt0"; }
    std::string InitialHint() const override;
    std::vector<PageText> Pages() const override;
    float LessonDelay() const override { return 0.15f; }
    float RampSeconds() const override { return kRampSeconds; }
    const char* PraiseKey() const override { return "Scenario_UseSkill_GoodJob_V5"; }
    bool EventCanCome() const override;
};

class UseDashBeat : public TimedLessonBeat {
public:
    using TimedLessonBeat::TimedLessonBeat;
    static constexpr float kRampSeconds = 0.3f;

protected:
    TutorialEvent TriggerEvent() const override { return TutorialEvent::FirstDashUsed; }
    const char* ButtonName() const override { return "DashBt"; }
    std::string InitialHint() const override;
    std::vector<PageText> Pages() const override;
    float LessonDelay() const override { return 0.1f; }
    float RampSeconds() const override { return kRampSeconds; }
    const char* PraiseKey() const override { return "Scenario_UseDash_GoodJob_V1"; }
};

class ClearRoomBeat : public TutorialBeat {
public:
    using TutorialBeat::TutorialBeat;
    static constexpr float kInterval = 0.5f;
    void Enter() override;
    void Tick() override;
    void Exit() override;
    // The live hostile monsters registered to the room.
    static int HostileCount(rt::Vec2i room);
    std::optional<rt::Vec2i> TargetRoom() const { return targetRoom; }
    rt::GameObject* Tracked() const { return tracked.get(); }

private:
    bool FirstCombatRoomCleared();
    void UpdateTargeting();
    rt::Ref<rt::GameObject> tracked;
    float retargetCooldown = 0.0f;
    float checkCooldown = 0.0f;
    std::optional<rt::Vec2i> targetRoom;
    bool completing = false;
};

class EquipArmorBeat : public TutorialBeat {
public:
    enum class Stage : int { AwaitPickup = 0, AwaitMenuOpen = 1, AwaitEquip = 2, AwaitMenuClose = 3, WrapModal = 4, Done = 5 };
    static constexpr int kArmorItem = 200000;

    using TutorialBeat::TutorialBeat;
    void Enter() override;
    void Tick() override;
    void Exit() override;
    bool Handles(TutorialEvent evt) const override;
    bool OnEvent(TutorialEvent evt) override;
    Stage CurrentStage() const { return stage; }
    rt::Vec2 DropPos() const { return dropPos; }
    bool DropSucceeded() const { return dropSucceeded; }

private:
    void DropArmor();
    void PollPickup();
    void PollMenu();
    void ShowWrap();
    Stage stage = Stage::AwaitPickup;
    bool dropped = false;
    bool dropSucceeded = false;
    rt::Vec2 dropPos{};
    int armorBaseline = 0;
};

class ReturnHomeBeat : public TutorialBeat {
public:
    using TutorialBeat::TutorialBeat;
    static constexpr float kDwellSeconds = 10.0f;
    void Enter() override;
    void Tick() override;
    void Exit() override;

private:
    float dwell = 0.0f;
    std::vector<rt::Ref<rt::GameObject>> forcedOn;
};

}  // namespace game
