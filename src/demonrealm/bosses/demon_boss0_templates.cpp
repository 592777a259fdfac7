// What demon boss 0 and the skull turrets look like and are made of, drawn in code in one place:
// the shield's ring and embers, the knives' blades, the second push wave's tint, the skulls, and
// the phase effects of the boss.
#include <cmath>
#include <numbers>
#include <vector>

#include "bosses/boss_template_body.h"
#include "bosses/enemy_portal_lazer.h"
#include "bosses/enemy_push_attack.h"
#include "bosses/heavy_armor_monster_action.h"
#include "bosses/room_boss_templates.h"
#include "common/world_sprites.h"
#include "demonrealm/bosses/demon_boss_template_parts.h"
#include "demonrealm/bosses/enemy_drop_knife.h"
#include "demonrealm/bosses/real_tower_monster_action0.h"
#include "demonrealm/bosses/real_tower_shield.h"
#include "demonrealm/bosses/skull_laser_obj.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

using demon_boss_templates::Circle;
using demon_boss_templates::kBodyMiddle;
using demon_boss_templates::Outline;
using demon_boss_templates::PhaseBurst;

constexpr float kShieldRadius = 1.0f;
constexpr float kPushRadius = 1.1f;
constexpr float kPushMass = 1.5f;
constexpr float kPushDamping = 2.0f;

// The shield: its ring (an outer line and a fainter inner one), embers, the collider that gives
// the push radius (off), and the component.
void BuildShield(rt::GameObject& root) {
    rt::GameObject* shield = CreateChild(root, "Shield", {0.0f, kBodyMiddle});
    auto* col = shield->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(kShieldRadius);
    col->setEnabled(false);
    Outline(*shield, Circle(kShieldRadius, 40), 0.06f, rt::Color{1.0f, 0.3f, 0.35f, 0.85f}, 7);
    rt::GameObject* inner = CreateChild(*shield, "Inner");
    Outline(*inner, Circle(kShieldRadius * 0.86f, 32), 0.03f, rt::Color{1.0f, 0.55f, 0.4f, 0.45f}, 7);
    auto* embers = shield->addComponent<rt::ParticleSystem2D>();
    embers->playOnAwake = false;
    embers->looping = true;
    embers->rateOverTime = 26.0f;
    embers->startLifetime = rt::FloatRange(0.4f, 0.8f);
    embers->startSpeed = rt::FloatRange(0.2f, 0.6f);
    embers->startSize = rt::FloatRange(0.08f, 0.18f);
    embers->startColor = rt::Color{1.0f, 0.35f, 0.3f, 0.8f};
    embers->shapeRadius = kShieldRadius;
    embers->maxParticles = 48;
    embers->setSortingLayerName(kWorldSortingLayer);
    embers->setSortingOrder(7);
    shield->addComponent<RealTowerShield>();
    shield->setActive(false);
}

// The copy of the heavy armour's wave that boss 0 fires, tinted red.
void BuildPushAttack2(rt::GameObject& root) {
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    rb->setMass(kPushMass);
    rb->setLinearDamping(kPushDamping);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(kPushRadius);
    col->setEnabled(false);
    AddBakedSound(root, "Sounds/SoundEffects/EnemyPushAttack");
    rt::SpriteRenderer* img = AddWorldSprite(*CreateChild(root, "Img"), EnemyPushAttack::kTemplatePath, 3);
    img->color = rt::Color{1.0f, 0.55f, 0.55f, 1.0f};
    root.addComponent<EnemyPushAttack>();
}

// A knife: a blade pointing down with its guard and grip, a trigger along the blade, a kinematic
// body.
void BuildKnife(rt::GameObject& root) {
    boss_templates::AddBody(root, rt::BodyType::Kinematic);
    auto* col = root.addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({0.36f, 1.1f});
    col->setOffset({0.0f, -0.15f});
    col->setEnabled(false);
    rt::GameObject* blade = CreateChild(root, "Blade");
    Outline(*blade, {{-0.12f, 0.25f}, {0.0f, -0.75f}, {0.12f, 0.25f}}, 0.05f, rt::Color{0.92f, 0.9f, 1.0f, 1.0f}, 8);
    rt::GameObject* edge = CreateChild(root, "Edge");
    Outline(*edge, {{0.0f, 0.2f}, {0.0f, -0.6f}}, 0.03f, rt::Color{1.0f, 0.3f, 0.35f, 0.9f}, 9, false);
    rt::GameObject* guard = CreateChild(root, "Guard");
    Outline(*guard, {{-0.26f, 0.28f}, {0.26f, 0.28f}}, 0.07f, rt::Color{0.55f, 0.2f, 0.6f, 1.0f}, 9, false);
    rt::GameObject* grip = CreateChild(root, "Grip");
    Outline(*grip, {{0.0f, 0.3f}, {0.0f, 0.62f}}, 0.08f, rt::Color{0.35f, 0.15f, 0.2f, 1.0f}, 8, false);
    root.addComponent<EnemyDropKnife>();
}

// A skull: a round head with two eye sockets and a jaw, a kinematic body, an animator with the
// trigger "On", and its portal laser child.
void BuildSkull(rt::GameObject& root) {
    boss_templates::AddBody(root, rt::BodyType::Kinematic);
    rt::GameObject* head = CreateChild(root, "Head");
    Outline(*head, Circle(0.42f, 24), 0.06f, rt::Color{0.9f, 0.88f, 0.8f, 1.0f}, 8);
    for (float x : {-0.16f, 0.16f}) {
        rt::GameObject* eye = CreateChild(*head, "Eye", {x, 0.05f});
        Outline(*eye, Circle(0.09f, 10), 0.06f, rt::Color{1.0f, 0.25f, 0.3f, 1.0f}, 9);
    }
    rt::GameObject* jaw = CreateChild(root, "Jaw", {0.0f, -0.38f});
    Outline(*jaw, {{-0.22f, 0.05f}, {-0.12f, -0.12f}, {0.12f, -0.12f}, {0.22f, 0.05f}}, 0.05f,
            rt::Color{0.9f, 0.88f, 0.8f, 1.0f}, 8, false);
    root.addComponent<rt::Animator>();
    rt::GameObject* laser = CreateChild(root, SkullLaserObj::kLaserChild);
    BuildPortalLazer(*laser);
    root.addComponent<SkullLaserObj>();
}

}  // namespace

RealTowerBossMonsterAction* AddRealTowerBoss0Behaviour(rt::GameObject& root) {
    BuildShield(root);
    PhaseBurst(root, "PhaseOnEffect", rt::Color{1.0f, 0.45f, 0.3f, 0.9f}, 30, 4.0f);
    PhaseBurst(root, "PhaseEffect", rt::Color{0.85f, 0.25f, 1.0f, 0.9f}, 40, 6.0f);
    return root.addComponent<RealTowerMonsterAction0>();
}

void RegisterDemonBoss0Templates() {
    if (!rt::Scene::hasTemplate(RealTowerMonsterAction0::kPushTemplate))
        rt::Scene::registerTemplate(RealTowerMonsterAction0::kPushTemplate, &BuildPushAttack2);
    if (!rt::Scene::hasTemplate(EnemyDropKnife::kTemplatePath))
        rt::Scene::registerTemplate(EnemyDropKnife::kTemplatePath, &BuildKnife);
    if (!rt::Scene::hasTemplate(SkullLaserObj::kTemplatePath))
        rt::Scene::registerTemplate(SkullLaserObj::kTemplatePath, &BuildSkull);
}

}  // namespace game
