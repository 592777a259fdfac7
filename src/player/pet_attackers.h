// The pets that fight: the little devil's laser and the little grim reaper's death slash. Both
// look for the nearest monster of the player's radar ("Player"/"MonsterRadar") in steps of 0.2 s
// of game time and strike with the player's skill-level-scaled power P.
//
// PetDevil: from the 10th step after its start or last shot (2 s) it fires its DevilLaser
// ("Prefabs/Pet/DevilLaser", made while the pet is enabled) from its child "CenterEffect" at
// the nearest monster: 2 P (1 + the artifacts' normal skill bonus + the soul fairy's bonus).
// The laser turns toward the monster, opens its trigger after 0.15 s for 0.15 s, hits every
// monster hit box in it once (a skill hit of element Normal, pushed away from the pet by 2300)
// and hides itself 0.6 s later.
//
// PetGrimReaper: from the 25th step after its start or last slash (5 s) it cuts the nearest
// monster: its "OnEffect" flashes and the slash effect ("Prefabs/Pet/DeathSlashEffect") shows on
// the monster's hit box; a monster of type above 2 or an elite takes 15 P (a skill hit pushed
// away from the player by 2400), any other takes its maximum health.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class AudioSource;
class Collider2D;
class GameObject;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class ArtifactManager;
class PetManager;
class PlayerInfo;
class PlayerRadar;

// The radar's nearest live monster, or none.
rt::GameObject* NearestLiveMonster(const PlayerRadar* radar);

class DevilLaser : public rt::Component {
public:
    static constexpr float kOpenAfter = 0.15f;
    static constexpr float kOpenFor = 0.15f;
    static constexpr float kHideAfter = 0.6f;
    static constexpr float kPush = -2300.0f;
    // The laser's reach from its start, along its local -y axis.
    static constexpr float kLength = 9.0f;
    static constexpr float kWidth = 0.6f;

    void SetAttack(const rt::BigInt& damage, rt::Vec2 direction);
    void SetCenterTf(rt::GameObject* tf) { CenterTf = rt::Ref<rt::GameObject>(tf); }

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerStay2D(rt::Collider2D& other) override;

    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::Collider2D> myCol;
    rt::Vec2 direcVec{};
    rt::Ref<rt::AudioSource> sound;
    rt::Ref<rt::GameObject> CenterTf;
    std::vector<const rt::Collider2D*> attackedColList;
    rt::BigInt damage;
    // Hits made since the last shot (what tests read).
    int hitCount = 0;

private:
    rt::Routine AttackRoutine();
    void Hit(rt::Collider2D& other);
};

class PetDevil : public rt::Component {
public:
    static constexpr float kStep = 0.2f;
    static constexpr int kStepsBetweenShots = 10;

    void SetAttack();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<PlayerRadar> playerRadar;
    rt::Ref<rt::GameObject> laser;
    rt::Ref<ArtifactManager> artifactManager;
    rt::Ref<PetManager> petManager;
    rt::Ref<rt::GameObject> targetTf;
    bool attackRoutineOn = false;
    int shotCount = 0;

private:
    void FindNeighbours();
    void Fire(rt::GameObject& monster);
    rt::Routine AttackRoutine();
};

class PetGrimReaper : public rt::Component {
public:
    static constexpr float kStep = 0.2f;
    static constexpr int kStepsBetweenSlashes = 25;
    static constexpr float kPush = 2400.0f;

    void SetAttack();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    rt::Ref<rt::GameObject> playerTf;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<PlayerRadar> playerRadar;
    rt::Ref<rt::GameObject> deathSlashEffect;
    rt::Ref<rt::GameObject> onEffect;
    rt::Ref<ArtifactManager> artifactManager;
    rt::Ref<PetManager> petManager;
    rt::Ref<rt::GameObject> targetTf;
    bool attackRoutineOn = false;
    int slashCount = 0;

private:
    void FindNeighbours();
    void Slash(rt::GameObject& monster);
    rt::Routine AttackRoutine();
};

}  // namespace game
