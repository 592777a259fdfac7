// The shield sources of a ticket world: four stationary monsters around the shielded boss, each
// bound to it (SetTargetMonsterInfo) and holding one of its four charges.
//
// While the player stands in the source's room within its scan range, the source calls in one
// monster at "CreationPoint" about every 2.26 s at aniSpeedFixValue 1 (a watch every 0.5 s, the
// summon 0.16 k s after "AttackAni", then 1.6 k s of rest); a roll in [0, 100) above 89 makes it
// a special monster. A room that lists more than 300 monsters stops the summons (1.6 k s of rest
// instead) until it holds 300 or fewer again. Called-in monsters do not count for the room's clear.
//
// Destroyed, a source calls in one tower boss where it stood (lowered by 0.75), counted for the
// clear, 0.5 s after the death effect, then leaves its room and breaks one charge of its boss; the
// fourth breaking starts the boss. A source disabled in the middle of that death finishes it at
// once (the boss called in unless it already was, the charge broken), except while the stage is
// ending (its pools are being torn down: a boss called in then
// would land in the next stage's pools). A source cannot be frozen or pushed.
//
// The monster manager's calls go through ShieldSourceCalls, the manager itself unless a test sets
// `calls`.
#pragma once

#include <vector>

#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "platform/core/object.h"

namespace rt {
class ParticleSystem2D;
}

namespace game {

class MonsterManager;
class OtherWorldBossMonsterInfo;

// What a shield source asks of the monster manager.
class ShieldSourceCalls {
public:
    virtual ~ShieldSourceCalls() = default;
    virtual int RoomMonsterCount(rt::Vec2i room) = 0;
    virtual void CallMonster(rt::Vec2i room, rt::Vec2 pos, bool special) = 0;
    virtual void CallBoss(rt::Vec2i room, rt::Vec2 pos) = 0;
    virtual void Unregister(rt::GameObject& source) = 0;
    virtual void LeaveRoom(rt::Vec2i room, rt::GameObject& source) = 0;
    virtual bool StageEnding() = 0;
};

class CreationObjectMonsterInfo : public MonsterInfo {
public:
    static constexpr float kDeathDrop = 0.75f;
    static constexpr float kDeathEffectWait = 0.4f;
    static constexpr float kSummonEffectWait = 0.1f;
    static constexpr float kBossWait = 0.5f;

    // The interrupted death (see the header comment), then the base's clean-up of a disable.
    void onDisable() override;
    // A live source woken with its room shows its bar again (the disable hid it).
    void onEnable() override;
    void SetHealthBarInfo() override;
    rt::Routine DeathRoutine() override;
    // The base's hit without its freezing: a source is never frozen.
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    void SetHealthBar() override;

    // Enables the hit box and binds the boss whose charge this source holds.
    void SetTargetMonsterInfo(OtherWorldBossMonsterInfo* boss);
    OtherWorldBossMonsterInfo* TargetBoss() const { return targetOtherWorldBossMonsterInfo.get(); }

    // The manager's calls: `calls` when set, else the monster manager.
    ShieldSourceCalls& Calls();
    ShieldSourceCalls* calls = nullptr;

    rt::Ref<OtherWorldBossMonsterInfo> targetOtherWorldBossMonsterInfo;
    // This death has called in its boss (a death cut short after that calls no second one).
    bool deathBossCalled = false;

private:
    // The end of a death: the boss called in at `at`, the room left, one charge broken, hidden.
    void FinishDeath(rt::Vec2 at);
};

class CreationObjectMonsterAction : public MonsterAction {
public:
    static constexpr int kRoomMonsterCap = 300;
    static constexpr int kSpecialRollAbove = 89;
    static constexpr float kSummonWait = 0.16f;
    static constexpr float kRestWait = 1.6f;
    static constexpr const char* kCreationPointName = "CreationPoint";

    void awake() override;
    void onDisable() override;
    void SetMonsterAction(bool on) override;
    void SetAniDeath() override;
    void FrozenShakeAni() override {}
    void FrozenMonster(bool /*on*/) override {}
    void PushMonster(rt::Vec2 /*direc*/) override {}

    rt::Transform* creationTf = nullptr;
    rt::Ref<rt::ParticleSystem2D> creationPS;
    rt::Ref<rt::ParticleSystem2D> firePS;
    std::vector<rt::Ref<rt::GameObject>> creationEffectObjs;
    int creationEffectNum = 0;
    rt::Ref<MonsterManager> monsterManager;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine AttackToPlayer() override;

private:
    bool PlayerInReach() const;
    CreationObjectMonsterInfo* Source() const;
};

// The source's template: a static body with "Pivot", "body"/"Img" (a crystal of the world's
// colour), the hit box (disabled until bound), "HealthBar"/"Gauge" (shown from the set-up),
// "CreationPoint" below it, the summon glow "CreationEffect" and the two particle effects.
void BuildShieldSource(rt::GameObject& root, int world);
// The ticket worlds' source templates, "Prefabs/Monster/OtherMon" + world (00-04) + "04", with
// the dark lord's projectile and rune templates (otherworld/darklord/).
void RegisterShieldSourceTemplates();

}  // namespace game
