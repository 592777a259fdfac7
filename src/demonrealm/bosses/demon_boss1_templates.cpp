// What demon boss 1 and its attacks look like and are made of, drawn in code in one place: the
// second spike field (a violet warning ring and a crown of spikes), the purple orb with its trail,
// the purple explosion's rings and sparks, the hand smoke and the phase effects of the boss.
#include <cmath>
#include <numbers>
#include <vector>

#include "bosses/boss_template_body.h"
#include "bosses/enemy_ground_hazard.h"
#include "bosses/red_hood_axe_monster_action.h"
#include "common/world_sprites.h"
#include "demonrealm/bosses/demon_boss_template_parts.h"
#include "demonrealm/bosses/real_tower_monster_action1.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

using demon_boss_templates::Circle;
using demon_boss_templates::kBodyMiddle;
using demon_boss_templates::Outline;
using demon_boss_templates::PhaseBurst;

constexpr float kSpikeRadius = 0.8f;
constexpr float kOrbRadius = 0.35f;
constexpr float kExplosionRadius = 1.4f;
constexpr rt::Color kViolet{0.72f, 0.3f, 1.0f, 1.0f};
constexpr rt::Color kPaleViolet{0.9f, 0.7f, 1.0f, 1.0f};
constexpr rt::Color kDeepViolet{0.42f, 0.1f, 0.65f, 1.0f};

rt::CircleCollider2D* TriggerCircle(rt::GameObject& obj, float radius) {
    auto* col = obj.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(radius);
    col->setEnabled(false);
    return col;
}

// The second spike field: the warning is a violet ring with a fainter inner one on the floor; the
// strike a crown of five spikes rising from it.
void BuildSpikeGround2(rt::GameObject& root) {
    boss_templates::AddBody(root, rt::BodyType::Kinematic);
    TriggerCircle(root, kSpikeRadius);
    AddBakedSound(root, "Sounds/SoundEffects/EnemySpikeGround");
    rt::GameObject* warn = CreateChild(root, EnemyGroundHazard::kWarnName);
    Outline(*warn, Circle(kSpikeRadius, 28), 0.05f, rt::Color{0.8f, 0.35f, 1.0f, 0.8f}, -2);
    rt::GameObject* inner = CreateChild(*warn, "Inner");
    Outline(*inner, Circle(kSpikeRadius * 0.55f, 20), 0.03f, rt::Color{0.8f, 0.35f, 1.0f, 0.45f}, -2);
    warn->setActive(false);
    rt::GameObject* strike = CreateChild(root, EnemyGroundHazard::kStrikeName);
    constexpr float xs[5] = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};
    constexpr float hs[5] = {0.55f, 0.85f, 1.1f, 0.8f, 0.5f};
    for (int k = 0; k < 5; ++k) {
        rt::GameObject* spike = CreateChild(*strike, "Spike", {xs[k], -0.25f});
        Outline(*spike, {{-0.11f, 0.0f}, {0.0f, hs[k]}, {0.11f, 0.0f}}, 0.06f, k % 2 == 0 ? kViolet : kPaleViolet, 3);
    }
    boss_templates::AddSparks(*strike, kViolet, 14, 2.2f, 0.16f, false)->playOnAwake = true;
    strike->setActive(false);
    root.addComponent<EnemySpikeGround>();
}

// The purple orb: a glowing core in two rings, a trail of violet sparks, the wall probe.
void BuildPurpleFallower(rt::GameObject& root) {
    boss_templates::AddBody(root, rt::BodyType::Dynamic, 1.0f, 4.0f);
    TriggerCircle(root, kOrbRadius);
    rt::GameObject* chk = CreateChild(root, "WallChk");
    TriggerCircle(*chk, 0.2f);
    rt::GameObject* img = CreateChild(root, "Img");
    Outline(*img, Circle(0.3f, 18), 0.1f, kViolet, 4);
    rt::GameObject* core = CreateChild(*img, "Core");
    Outline(*core, Circle(0.13f, 12), 0.12f, kPaleViolet, 5);
    auto* trail = boss_templates::AddSparks(*img, rt::Color{0.7f, 0.3f, 1.0f, 0.7f}, 30, 0.5f, 0.16f, true);
    trail->playOnAwake = true;
    root.addComponent<EnemyRedFallower>();
}

// The purple explosion: an outer and an inner ring and a burst of sparks each time it goes off.
void BuildPurpleExplosion(rt::GameObject& root) {
    boss_templates::AddBody(root, rt::BodyType::Kinematic);
    TriggerCircle(root, kExplosionRadius);
    AddBakedSound(root, "Sounds/SoundEffects/EnemyRedExplosion");
    rt::GameObject* img = CreateChild(root, "Img");
    Outline(*img, Circle(kExplosionRadius, 36), 0.12f, rt::Color{0.75f, 0.35f, 1.0f, 0.9f}, 5);
    rt::GameObject* inner = CreateChild(*img, "Inner");
    Outline(*inner, Circle(kExplosionRadius * 0.6f, 28), 0.08f, rt::Color{0.95f, 0.75f, 1.0f, 0.8f}, 5);
    auto* burst = boss_templates::AddSparks(*img, kViolet, 36, 5.0f, 0.24f, false);
    burst->playOnAwake = true;
    burst->shapeRadius = kExplosionRadius * 0.4f;
    root.addComponent<EnemyRedExplosion>();
}

// The violet smoke at the boss's hand, under the path its behaviour looks it up by.
void BuildHandSmoke(rt::GameObject& root) {
    rt::GameObject* at = root.find("body/Img");
    if (!at) at = CreateChild(*CreateChild(root, "body"), "Img");
    for (const char* name : {"Body", "Shoulder1", "Hand1-1", "Hand1-2"}) at = CreateChild(*at, name);
    at->transform().setLocalPosition({0.45f, 0.35f});
    rt::GameObject* smoke = CreateChild(*at, "Smoke");
    auto* ps = boss_templates::AddSparks(*smoke, rt::Color{0.55f, 0.2f, 0.85f, 0.6f}, 18, 0.6f, 0.3f, true);
    ps->shapeRadius = 0.15f;
}

}  // namespace

BossMonsterAction* AddRealTowerBoss1Behaviour(rt::GameObject& root) {
    BuildHandSmoke(root);
    PhaseBurst(root, "PhaseOnEffect", rt::Color{0.9f, 0.45f, 1.0f, 0.9f}, 30, 4.0f);
    PhaseBurst(root, "PhaseEffect", kDeepViolet, 40, 6.0f);
    return root.addComponent<RealTowerMonsterAction1>();
}

void RegisterDemonBoss1Templates() {
    if (!rt::Scene::hasTemplate(RealTowerMonsterAction1::kSpikeTemplate))
        rt::Scene::registerTemplate(RealTowerMonsterAction1::kSpikeTemplate, &BuildSpikeGround2);
    if (!rt::Scene::hasTemplate(RealTowerMonsterAction1::kFallowerTemplate))
        rt::Scene::registerTemplate(RealTowerMonsterAction1::kFallowerTemplate, &BuildPurpleFallower);
    if (!rt::Scene::hasTemplate(RealTowerMonsterAction1::kExplosionTemplate))
        rt::Scene::registerTemplate(RealTowerMonsterAction1::kExplosionTemplate, &BuildPurpleExplosion);
}

}  // namespace game
