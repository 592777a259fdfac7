// The Christmas event boss's behaviour: it never chases the player. Every 0.5 s it decides:
// with the player inside its reach (attackDist[0]) it blinks away (four decisions in ten once
// delayCnt is 6 or more) or else walks off; within 3.3 x the reach it walks off; beyond its
// noticing range it stops. Walking and blinking both go to a roam point: a random spot of its
// room at least as far from the boss as from the player and at least 3.3 x the reach from the
// boss (11 tries), else any spot of the next room of the floor's chain, else of the room before.
// A spot in another room moves the boss into that room's lists with it (when it arrives by a
// blink, or once its walk enters that room), so its drops and the room's monster count follow.
//
// The blink, real time: the aura restarted, "Attack", super armour; 1 s the aim effect and the
// spot; 0.3 s there, the arrival effect; 0.1 s super armour off; 0.45 s done. A blink that finds
// no spot ends at once and drops its super armour too. The attack box is armed only by the
// "Attack" animation's event (SetAttackBox): five impulses of attackVec x 1000 and a push of
// attackVec x 3300, where attackVec stays as the template gives it.
#pragma once

#include <optional>
#include <vector>

#include "bosses/boss_monster_action.h"
#include "platform/core/object.h"

namespace rt {
class AudioSource;
class GameObject;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class DungeonGenerationSystem;

// A room's area for the roam point.
struct RoamArea {
    rt::Vec2 min;
    rt::Vec2 max;
};
struct RoamSpot {
    rt::Vec2 at;
    bool inFallbackRoom = false;
};
// The roam point rule on given areas: up to `tests` candidates of `room` (x drawn, then y), the
// first accepted one; else one untested candidate of `fallback`; else none.
std::optional<RoamSpot> PickRoamPoint(rt::Vec2 boss, rt::Vec2 player, float reach, const RoamArea& room,
                                      const std::optional<RoamArea>& fallback, int tests = 11);

class ChristmasBossMonsterAction : public BossMonsterAction {
public:
    static constexpr float kKeepAwayFactor = 3.3f;
    static constexpr int kBlinkGate = 6;
    static constexpr int kBlinkRoll = 3;  // a roll 0..9 at most this blinks
    static constexpr int kRoamTests = 11;
    static constexpr float kRoamForce = 990.0f;
    static constexpr float kImpulse = 1000.0f;
    static constexpr float kPush = 3300.0f;
    static constexpr float kBlinkWindUp = 1.0f;
    static constexpr float kBlinkAim = 0.3f;
    static constexpr float kBlinkArrive = 0.1f;
    static constexpr float kBlinkTail = 0.45f;

    // The boss creation step, then the attack box's sound and effect, the aura and the two
    // teleport effects.
    void awake() override;
    void DisableSkill() override {}
    void SetAttackBox() override;
    void SetBossList(const std::vector<rt::GameObject*>& bossObjs);

    // One decision (the tick runs it every 0.5 s).
    BossDecision DecideOnce();
    // The roam point of the boss's room now; `room` gets the room it lies in.
    std::optional<rt::Vec2> FindRoamPoint(rt::Vec2i& room);
    DungeonGenerationSystem* Dungeon();

    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    rt::Ref<rt::GameObject> skillOnEffect;
    rt::Ref<DungeonGenerationSystem> dungeonGenerationSystem;
    std::vector<rt::Ref<rt::GameObject>> bossMonsterObjs;
    rt::ParticleSystem2D* teleportEffect = nullptr;
    rt::ParticleSystem2D* teleportStickEffect = nullptr;
    rt::Vec2 attackVec;
    // Blinks that arrived (tests and logs).
    int blinkCount = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine AttackBoxRoutine();

private:
    // Moves the boss into `room`'s lists when it is another room.
    void EnterRoom(rt::Vec2i room);
    // During a walk to another room: enters it once the pivot stands in its area.
    void FollowIntoRoom();
    std::optional<rt::Vec2i> walkRoom_;
};

}  // namespace game
