// The chain-lightning proc of the player's hits (EffectManager::CreateChainLightning): armed by a
// cast or a swing with the equipment's chain-lightning option and released by the next hit at
// the struck monster. TriggerChain makes its damage, 1.5 x the player's best skill power x (1 +
// the lightning bonuses of artifacts, pets and equipment), and starts the chain:
//
//   scan: the circle (radius 4) is on for two physics steps; each live monster's hit box that it
//         meets, not struck before by this chain and whose monster is not listed yet, joins a
//         list of at most 5, nearest first (a nearer one replaces the farthest);
//   jump: the chain moves to the nearest listed live monster whose hit box it has not struck and
//         strikes it (a skill hit without element, pushed 1200 along the jump), then scans again
//         there; after 10 strikes, or when no monster is left, it waits 0.3 s and switches off.
//
// Switched off, it stops, its circle goes off and it forgets its list, its struck boxes and its
// damage.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"
#include "skills/proc_strike.h"

namespace rt {
class CircleCollider2D;
class Collider2D;
class GameObject;
}  // namespace rt

namespace game {

class MonsterInfo;

class ChainLightning : public rt::Component {
public:
    static constexpr double kFactor = 1.5;
    static constexpr float kPush = 1200.0f;
    static constexpr int maxChainNum = 10;
    static constexpr int maxMonNumInRadar = 5;
    static constexpr float searchRadius = 4.0f;
    static constexpr float kEndDelay = 0.3f;

    struct MonInRadar {
        rt::Ref<rt::GameObject> tf;  // the monster, the hit box's parent
        rt::Ref<MonsterInfo> info;
        rt::Ref<rt::Collider2D> hitBoxCol;
        float dist = 0.0f;
    };

    void awake() override;
    void onDisable() override;
    void onTriggerEnter2D(rt::Collider2D& col) override { Offer(col); }
    void onTriggerStay2D(rt::Collider2D& col) override { Offer(col); }

    // Makes the damage and starts the chain (the pool has placed and activated the object).
    void TriggerChain();

    rt::CircleCollider2D* myCol = nullptr;
    rt::BigInt damage;
    std::array<MonInRadar, maxMonNumInRadar> monInRadars{};
    int nowMonNumInRadar = 0;
    bool monsterCheckingOn = false;
    std::vector<rt::Ref<rt::Collider2D>> hitColIds;
    int hitCount = 0;

private:
    rt::Routine ChainRoutine();
    void Offer(rt::Collider2D& col);
    bool Struck(const rt::Collider2D* col) const;
    void MoveTo(rt::Vec2 at);

    ProcRefs refs;
};

}  // namespace game
