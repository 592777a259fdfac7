// The slime dungeon's boss: the special monsters' decisions (far 5.5, second gate 12) with the
// middle boss's dash as its melee attack and the bouncing dash "BounceAttack" as its skill.
//
// BounceAttack (waits game time x aniSpeedFixValue): the aura restarted, "BounceDashAttackAni",
// super armour; 0.1; the smoke; the aim (moveVec); a wind-up of 35 backward pushes 0.02 apart
// (BounceWindUpScale), the smoke's sound, then 70 pushes along moveVec 0.02 apart
// (BounceDashScale, the last ones braking) with the hit box of "SkillBox1" armed from push 5 on,
// its push following the body's velocity x 400; disarmed, the smoke stopped, 0.2; then the
// middle boss's closing (delay count 0, super armour off, 0.6, skill over).
//
// On touching a wall (a collider tagged "World") it bounces: the first contact
// point is compared with its position raised by 0.4; a wider horizontal than vertical gap
// reverses the x parts of moveVec and of the velocity (and turns it), else the y parts.
// A knock-back outside super armour cancels the bounce (PushPlusOffOption).
#pragma once

#include "bosses/special/middle_boss_monster_action.h"

namespace rt {
class AudioSource;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class MonsterAttack;

class SlimeBossMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "BounceAttack";
    static constexpr const char* kSkillBoxName = "SkillBox1";
    static constexpr const char* kSmokeName = "Smoke";
    static constexpr const char* kWallTag = "World";
    static constexpr int kWindUpPushes = 35;
    static constexpr int kDashPushes = 70;
    static constexpr int kArmedPush = 5;
    static constexpr float kPushWait = 0.02f;
    static constexpr float kAttackDirPerVelocity = 400.0f;
    static constexpr float kCrawlForce = 550.0f;

    // The wind-up push b (0 to 34): 6 b - 600 (backward). The dash push c (0 to 69):
    // (35 - c) x 35 + 550, from 1775 down to -640.
    static float BounceWindUpScale(int b) { return 6.0f * static_cast<float>(b) - 600.0f; }
    static float BounceDashScale(int c) { return static_cast<float>(35 - c) * 35.0f + 550.0f; }
    // The bounce off a wall touched at `contact` by a boss standing at `position`: reverses the
    // x parts (true) or the y parts (false) of the dash direction and the velocity.
    static bool Bounce(rt::Vec2 contact, rt::Vec2 position, rt::Vec2& direction, rt::Vec2& velocity);

    // The middle boss's creation step, then "SkillBox1" (owned by this monster), the smoke's
    // sound and particles (stopped) and the aura.
    void awake() override;
    void DisableSkill() override;
    SpecialSkill Skill() const override;
    void onCollisionEnter2D(const rt::Collision2D& collision) override;

    MonsterAttack* skillAttack = nullptr;
    rt::AudioSource* smokeSound = nullptr;
    rt::ParticleSystem2D* smokeEffect = nullptr;
    rt::Vec2 moveVec;

protected:
    rt::Routine MoveToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine BounceAttack();
};

}  // namespace game
