/*
 * Throws a pooled set of fire projectiles at the player on a repeating timer. The objects are made
 * once in awake; update counts down game time and calls Volley, which relaunches those that report
 * themselves inactive and leaves the ones still in use alone.
 */
#include "game/fire_drill.h"

#include <cmath>

#include "demonrealm/bosses/real_tower_fire_bind_projectile.h"
#include "demonrealm/bosses/real_tower_fire_crystal.h"
#include "demonrealm/bosses/real_tower_fire_orb.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

namespace {

// A path that yields no object or one without a T adds nothing, so the list can be shorter than
// count; Volley goes by the real sizes.
template <class T>
void Pool(rt::Scene& scene, const char* path, int count, std::vector<T*>& out) {
    for (int i = 0; i < count; ++i) {
        rt::GameObject* obj = scene.instantiate(path);
        if (T* t = obj ? obj->getComponent<T>() : nullptr) out.push_back(t);
    }
}

}  // namespace

void FireDrill::awake() {
    Pool(scene(), RealTowerFireOrb::kTemplatePath, 3, orbs);
    Pool(scene(), RealTowerFireCrystal::kTemplatePath, 3, crystals);
    Pool(scene(), RealTowerFireBindProjectile::kTemplatePath, 1, binds);
}

void FireDrill::update() {
    timer -= rt::Time::deltaTime();
    if (timer > 0.0f) return;
    // Adding the period keeps the overshoot: at -0.02 the next wait is 2.98 s, so the volleys do
    // not drift.
    timer += kPeriod;
    Volley();
}

void FireDrill::Volley() {
    rt::GameObject* player = scene().find("Player");
    if (!player) return;
    const rt::Vec2 p = player->transform().position();
    for (std::size_t i = 0; i < orbs.size(); ++i) {
        if (!orbs[i]->IsInactive()) continue;
        orbs[i]->transform().setPosition(p + rt::Vec2{5.0f, -1.0f + static_cast<float>(i)});
        orbs[i]->EnterOrbit(nullptr);
        orbs[i]->UpdateOrbitPose(orbs[i]->transform().position(), 0.6f, 0);
        orbs[i]->Launch(rt::BigInt(1), nullptr, {-1.0f, 0.0f}, 7.0f, 2.5f, 2.5f, 14.0f, 600.0f);
    }
    crystalHits.clear();
    for (std::size_t i = 0; i < crystals.size(); ++i) {
        if (!crystals[i]->IsInactive()) continue;
        // Spreads three crystals evenly, 120 degrees apart, on a circle of radius 2.2; the first
        // lands about (1.93, 1.05) from the player.
        const float a = static_cast<float>(i) * 2.0943951f + 0.5f;
        const rt::Vec2 ground = p + rt::Vec2{2.2f * std::cos(a), 2.2f * std::sin(a)};
        crystals[i]->ShowReady(ground + rt::Vec2{0.0f, 2.5f}, 0.0f, 1.0f, static_cast<int>(i));
        crystals[i]->StartDrop(rt::BigInt(1), ground, 0.9f, 0.4f, 0.25f + 0.2f * static_cast<float>(i), 1.45f, 1200.0f,
                               &crystalHits);
    }
    // The count is tested before it rises, so binds fly on volleys 0, 2, 4. A volley without a
    // player returns earlier and is not counted.
    if (volleys++ % 2 == 0) {
        bindHits.clear();
        for (RealTowerFireBindProjectile* b : binds)
            if (b->IsInactive())
                b->Launch(rt::BigInt(1), nullptr, p + rt::Vec2{-6.0f, 0.0f}, {1.0f, 0.0f}, 8.0f, 3.0f, 12.0f, 400.0f, 1.5f,
                          0.01f, 3, 1.0f, 1.0f, 0, &bindHits);
    }
}

void StartFireDrillFromFlag(rt::Scene& scene) {
    scene.createObject("FireDrill")->addComponent<FireDrill>();
    rt::Log::info("[GameFlags] --fire-drill: fire orbs, crystals and binds every 3 s");
}

}  // namespace game
