// The shield goblin: its skill raises a shield for 3 s. While the shield is up every hit does
// nothing (a 0 shows where the number would be) and sets off a counter lunge with the hit box
// "SkillBox1". Decision values: far 7, second gate 12, with three changes to the shared tick: no
// decision while a counter runs; after a failed gate the dash starts whenever the target is
// within 3.5 x mulMoveSpeed (no roll); a gate that passes while the shield is up takes the
// shared dash choice instead of a second shield.
//
// Shield (x fix unless said): aura, the shield effect stopped, "SkillAni", the shield sound,
// super armour; 0.1; aim and shake; the shield effect; 0.5 unscaled; the shield is up, skillOn
// clears, and 3 s (unscaled) later it drops with super armour and delayCnt back to 0.
// Counter (x fix): "BodyCounterAni", the aim, the guard sound and the box's effect; nine forces
// (600 down to 360) 0.02 apart, the box armed with the fourth and pushing by the body's velocity
// x 330; disarmed; 0.1; over.
//
// Every hit on the goblin counts as the player's, also an ally's (the ally only becomes the
// target): the model takes hits that way.
#pragma once

#include "bosses/special/middle_boss_monster_action.h"
#include "bosses/special/middle_boss_monster_info.h"

namespace rt {
class AudioSource;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class MonsterAttack;
class SpShieldGoblinMonsterInfo;

class SpShieldGoblinMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "ShieldPattern";
    static constexpr const char* kShieldCountRoutine = "ShieldCountRoutine";
    static constexpr const char* kCounterRoutine = "CounterAttackRoutine";
    static constexpr const char* kShieldName = "Shield";
    static constexpr const char* kSkillBoxName = "SkillBox1";
    static constexpr const char* kGuardSoundName = "GuardSound";
    static constexpr float kShieldSeconds = 3.0f;

    void awake() override;
    // The shield effect stopped and the shield dropped; a running counter stopped and disarmed.
    void DisableSkill() override;
    // The death pose, and the shield's picture hidden.
    void SetAniDeath() override;
    SpecialSkill Skill() const override;
    bool DecisionBlocked() const override { return counterAttackIng; }
    bool SkillAvailable() const override;
    // A hit on the raised shield: nothing while a counter runs; else the approach and the dash
    // stop and the counter starts.
    void SetCounterAttack();

    rt::ParticleSystem2D* shieldEffect = nullptr;
    SpShieldGoblinMonsterInfo* spShieldGoblinMonsterInfo = nullptr;
    MonsterAttack* skillAttack = nullptr;
    rt::ParticleSystem2D* skillAttackPS = nullptr;
    rt::AudioSource* onSound = nullptr;
    rt::AudioSource* guardSound = nullptr;
    bool counterAttackIng = false;
    // The shield's picture (the child "Img" of "Shield"), shown while the shield is up.
    rt::Ref<rt::GameObject> shieldImg;

protected:
    void PushPlusOffOption() override;
    rt::Routine ShieldPattern();
    rt::Routine ShieldCountRoutine();
    rt::Routine CounterAttackRoutine();
    void ShowShield(bool on);
};

class SpShieldGoblinMonsterInfo : public MiddleBossMonsterInfo {
public:
    // Finds the behaviour on the same object, then the ordinary set-up.
    void SetMonster(bool elite, bool haveItem) override;
    // Shield down: the ordinary hit, never frozen and always as the player's. Shield up and dead:
    // only the shield drops. Shield up: a 0 shown, the noticing range widened, the counter
    // started, the striking ally (none for the player) made the target.
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    void SetShield(bool on) { shieldOn = on; }
    bool GetShield() const { return shieldOn; }

    bool shieldOn = false;
    SpShieldGoblinMonsterAction* spShieldGoblinMonsterAction = nullptr;
};

}  // namespace game
