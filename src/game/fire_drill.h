// What --fire-drill places in the scene: a "FireDrill" object whose drill throws the third demon
// boss's fire projectiles at the player every 3 s of game time (three homing fire orbs from the
// right, three fire crystals dropped round the player's feet, and every other volley a fire bind
// from the left that roots for 1.5 s), each dealing 1 damage, so headless runs and screenshots
// show them before their boss exists. A developers' preparation, never part of play.
#pragma once

#include <vector>

#include "demonrealm/bosses/fire_projectile_parts.h"
#include "platform/core/component.h"

namespace rt {
class Scene;
}

namespace game {

class RealTowerFireBindProjectile;
class RealTowerFireCrystal;
class RealTowerFireOrb;

class FireDrill : public rt::Component {
public:
    static constexpr float kPeriod = 3.0f;

    void awake() override;
    void update() override;

private:
    void Volley();

    std::vector<RealTowerFireOrb*> orbs;
    std::vector<RealTowerFireCrystal*> crystals;
    std::vector<RealTowerFireBindProjectile*> binds;
    FireHitList crystalHits;
    FireHitList bindHits;
    float timer = 1.0f;
    int volleys = 0;
};

// What --fire-drill does: makes the "FireDrill" object.
void StartFireDrillFromFlag(rt::Scene& scene);

}  // namespace game
