#include "effects/ball_templates.h"

#include "demonrealm/demon_realm_life_orb.h"
#include "effects/ball_item.h"
#include "effects/effect_manager.h"
#include "effects/heal_ball.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// How the balls move. A force F handed to the body changes its velocity once by
// F x 0.02 / mass (one physics step), and the damping d shrinks it by 1 / (1 + 0.02 d) every
// step. With mass 1 and d = 2 the throw of 260 to 280 starts the ball at about 5.4 units/s and
// carries it some 0.7 units away from the player before the first pull (0.15 s). Each pull of
// strength P (every 0.04 s, after the velocity is multiplied by 0.72) adds P x 0.02 units/s, so
// the homing speed settles near 0.055 P: about 6 units/s at the first pull of 100, the player's
// running pace (8) from the third, about 32 at the last strength of 575. A ball thrown 1 unit
// from the player is back after about 0.45 s, one 8 units away after 0.85 s, one a room (16
// wide) away after 1.1 s. The heal ball's gentler pull (80 to 245 every 0.05 s, velocity x 0.7)
// settles near 0.05 P, 4 to 12 units/s: a running player outruns it at first.
constexpr const char* kBallSortingLayer = "Effect";
constexpr float kCurrencyBallScale = 0.35f;
constexpr float kHealBallScale = 0.45f;
// The collider's radius before the object's scale: the ball's picture is one unit wide.
constexpr float kBallColliderRadius = 0.5f;
// The life orb's own scale is set by SetLifeOrb (1 small, 2 big); its picture sits on a child.
constexpr float kLifeOrbPictureScale = 0.4f;
constexpr float kLifeOrbColliderRadius = 0.2f;
constexpr float kBurstScale = 2.2f;

rt::SpriteRenderer* AddSprite(rt::GameObject& obj, const char* art, int order) {
    auto* sr = obj.addComponent<rt::SpriteRenderer>(art);
    sr->setSortingLayerName(kBallSortingLayer);
    sr->setSortingOrder(order);
    return sr;
}

void AddBody(rt::GameObject& root, float colliderRadius) {
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setMass(kBallMass);
    rb->setLinearDamping(kBallLinearDamping);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setRadius(colliderRadius);
    col->setTrigger(true);
}

// The pick-up burst, shown in the ball's place once it is collected.
void AddBurst(rt::Scene& scene, rt::GameObject& root, const char* art, float scale) {
    rt::GameObject* burst = scene.createObject(BallItem::kBurstChild, &root);
    burst->transform().setLocalScale({scale, scale});
    AddSprite(*burst, art, 2);
    burst->setActive(false);
}

// A soft glow of small particles trailing the ball.
void AddGlow(rt::Scene& scene, rt::GameObject& root, rt::Color colour) {
    rt::GameObject* glow = scene.createObject(BallItem::kGlowChild, &root);
    auto* ps = glow->addComponent<rt::ParticleSystem2D>();
    ps->setSortingLayerName(kBallSortingLayer);
    ps->setSortingOrder(0);
    ps->looping = true;
    ps->playOnAwake = true;
    ps->startLifetime = rt::FloatRange(0.25f, 0.4f);
    ps->startSpeed = rt::FloatRange(0.05f, 0.25f);
    ps->startSize = rt::FloatRange(0.16f, 0.26f);
    ps->startColor = colour;
    ps->sizeOverLifetime = rt::Curve::line(1.0f, 0.2f);
    ps->rateOverTime = 24.0f;
    ps->maxParticles = 16;
    ps->shapeRadius = 0.05f;
}

void BuildCurrencyBall(rt::GameObject& root, const char* art, const char* burstArt, int type, rt::Color glow) {
    rt::Scene& scene = root.scene();
    root.transform().setLocalScale({kCurrencyBallScale, kCurrencyBallScale});
    AddSprite(root, art, 1);
    AddBody(root, kBallColliderRadius);
    AddGlow(scene, root, glow);
    AddBurst(scene, root, burstArt, kBurstScale);
    root.addComponent<BallItem>()->type = type;
}

void BuildHealBall(rt::GameObject& root) {
    rt::Scene& scene = root.scene();
    root.transform().setLocalScale({kHealBallScale, kHealBallScale});
    AddSprite(root, HealBall::kTemplate, 1);
    AddBody(root, kBallColliderRadius);
    AddBurst(scene, root, "Images/Effects/HealPickUpBurst", kBurstScale);
    root.addComponent<HealBall>()->type = HealBall::kHealth;
}

void BuildLifeOrb(rt::GameObject& root) {
    rt::Scene& scene = root.scene();
    rt::GameObject* picture = scene.createObject("Sprite", &root);
    picture->transform().setLocalScale({kLifeOrbPictureScale, kLifeOrbPictureScale});
    AddSprite(*picture, EffectManager::DemonRealmLifeOrbPrefabPath, 1);
    AddBody(root, kLifeOrbColliderRadius);
    AddBurst(scene, root, "Images/Effects/HealPickUpBurst", kBurstScale * kLifeOrbPictureScale);
    root.addComponent<DemonRealmLifeOrb>();
}

void RegisterIfMissing(const char* path, rt::TemplateBuilder builder) {
    if (!rt::Scene::hasTemplate(path)) rt::Scene::registerTemplate(path, std::move(builder));
}

}  // namespace

void RegisterBallTemplates() {
    RegisterIfMissing(BallItem::kGoldTemplate, [](rt::GameObject& root) {
        BuildCurrencyBall(root, BallItem::kGoldTemplate, "Images/Effects/GoldPickUpBurst", BallItem::kGold,
                          rt::Color{1.0f, 0.85f, 0.3f, 0.55f});
    });
    RegisterIfMissing(BallItem::kZirlTemplate, [](rt::GameObject& root) {
        BuildCurrencyBall(root, BallItem::kZirlTemplate, "Images/Effects/ZirlPickUpBurst", BallItem::kZirl,
                          rt::Color{0.6f, 0.55f, 1.0f, 0.55f});
    });
    RegisterIfMissing(HealBall::kTemplate, BuildHealBall);
    RegisterIfMissing(EffectManager::DemonRealmLifeOrbPrefabPath, BuildLifeOrb);
}

}  // namespace game
