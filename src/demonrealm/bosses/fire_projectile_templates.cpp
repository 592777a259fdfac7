/*
 * Builds the fire projectiles, the target marker and the bind effect as object trees, and
 * describes the pictures they draw. Small helpers each add one kind of part (picture, flicker,
 * trail, blast, body, trigger), and the Build functions put these together under child names such
 * as "Visual" and "EndEffect". RegisterFireProjectileTemplates ties each builder to a path, and
 * FireProjectileArtRules gives the look for the picture paths. A path changed in one place
 * therefore has to match in the others.
 */
#include "demonrealm/bosses/fire_projectile_templates.h"

#include <string>

#include "common/world_sprites.h"
#include "demonrealm/bosses/real_tower_fire_bind_projectile.h"
#include "demonrealm/bosses/real_tower_fire_crystal.h"
#include "demonrealm/bosses/real_tower_fire_orb.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/art/art.h"
#include "platform/render/curve.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// Serves both as the marker's template path and as the path of its picture.
constexpr const char* kTargetPath = "Prefabs/RealTowerFireCrystalTarget";
constexpr const char* kOrbBurst = "Images/Effects/RealTowerFireOrbBurst";
constexpr const char* kCrystalGlow = "Images/Effects/RealTowerFireCrystalGlow";
constexpr const char* kCrystalBurst = "Images/Effects/RealTowerFireCrystalBurst";
constexpr const char* kBindBurst = "Images/Effects/RealTowerFireBindBurst";
constexpr const char* kBindRing = "Images/Effects/RealTowerFireBindRing";
constexpr const char* kSkillLayer = "Skill";

const rt::Color kFlame{1.0f, 0.5f, 0.12f, 1.0f};
const rt::Color kEmber{1.0f, 0.28f, 0.08f, 1.0f};
const rt::Color kSmoke{0.35f, 0.2f, 0.18f, 0.55f};

// The scale is set on the object and not on the sprite, so children added under it are scaled as
// well: the orb's "Flame" sits under a scale of 2.6.
rt::SpriteRenderer* Picture(rt::GameObject& go, const std::string& art, int order, float scale) {
    rt::SpriteRenderer* r = AddWorldSprite(go, art, order);
    r->setSortingLayerName(kSkillLayer);
    go.transform().setLocalScale({scale, scale});
    return r;
}

rt::ParticleSystem2D* Particles(rt::GameObject& go, int order) {
    auto* ps = go.addComponent<rt::ParticleSystem2D>();
    ps->setSortingLayerName(kSkillLayer);
    ps->setSortingOrder(order);
    return ps;
}

// Soft flames licking up from the object.
void Flicker(rt::GameObject& go, rt::Color colour, float size, int order) {
    rt::ParticleSystem2D* ps = Particles(go, order);
    // At 14 a second and at most 0.45 s of life about 6 particles are alive at once, well under
    // the cap of 16.
    ps->rateOverTime = 14.0f;
    ps->startLifetime = {0.25f, 0.45f};
    ps->startSpeed = {0.3f, 0.7f};
    // Sizes follow the argument: 0.8 gives flames of 0.48 to 0.8 starting within a radius of 0.24.
    ps->startSize = {size * 0.6f, size};
    ps->startColor = colour.withAlpha(0.8f);
    ps->shapeRadius = size * 0.3f;
    ps->arc = 70.0f;
    ps->arcDirection = 90.0f;
    ps->sizeOverLifetime = rt::Curve::line(1.0f, 0.2f);
    ps->maxParticles = 16;
}

// A trail left in the world behind a moving object.
void Trail(rt::GameObject& go, rt::Color colour, float size) {
    rt::ParticleSystem2D* ps = Particles(go, 0);
    // Does not start by itself, so whoever moves the object has to play it.
    ps->playOnAwake = false;
    // In world space the particles stay where they were emitted; in local space they would move
    // along with the object and leave no trail.
    ps->worldSpace = true;
    ps->rateOverTime = 30.0f;
    ps->startLifetime = {0.3f, 0.5f};
    ps->startSpeed = {0.0f, 0.2f};
    ps->startSize = {size * 0.7f, size};
    ps->startColor = colour;
    ps->sizeOverLifetime = rt::Curve::line(1.0f, 0.3f);
    ps->colorOverLifetime = rt::Gradient::twoKeys(colour, colour.withAlpha(0.0f));
    // 30 a second living up to 0.5 s make about 15 at once, so the cap of 24 does not thin the
    // trail.
    ps->maxParticles = 24;
}

// One burst of the explosion picture swelling and fading, with sparks thrown outward.
void Blast(rt::GameObject& go, const char* art, float size, float life) {
    // Two systems that share a start and a duration: the flash is a single large particle, the
    // sparks twelve small ones on a child. Neither plays on awake, so both must be started, and a
    // search through the whole subtree is needed to reach the sparks.
    rt::ParticleSystem2D* flash = Particles(go, 3);
    flash->sprite = rt::Art::sprite(art);
    flash->playOnAwake = false;
    flash->looping = false;
    flash->duration = life;
    // With no steady rate the burst at time 0 is the sole source, so each play gives one flash.
    flash->rateOverTime = 0.0f;
    flash->bursts = {{0.0f, 1}};
    flash->startSpeed = 0.0f;
    flash->startSize = size;
    flash->startLifetime = life;
    flash->maxParticles = 2;
    // The picture grows from 0.6 to 1.15 of its size: for the orb's 2.2 that is from 1.32 to 2.53.
    flash->sizeOverLifetime = rt::Curve::line(0.6f, 1.15f);
    flash->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    rt::ParticleSystem2D* sparks = Particles(*CreateChild(go, "Sparks"), 4);
    sparks->playOnAwake = false;
    sparks->looping = false;
    sparks->duration = life;
    sparks->rateOverTime = 0.0f;
    sparks->bursts = {{0.0f, 12}};
    // Speed grows with the blast, so sparks keep pace with the picture: size 2.2 gives 3.3 to 6.6,
    // which the drag then slows.
    sparks->startSpeed = {size * 1.5f, size * 3.0f};
    sparks->startSize = {0.08f, 0.16f};
    sparks->startLifetime = {0.25f, 0.5f};
    sparks->startColor = kFlame;
    sparks->drag = 2.0f;
    sparks->maxParticles = 16;
}

rt::Rigidbody2D* Body(rt::GameObject& root) {
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    // Kinematic, so gravity and collisions do not move the projectile; its position is left to
    // code.
    rb->setBodyType(rt::BodyType::Kinematic);
    return rb;
}

// A trigger circle that is on from the start.
rt::CircleCollider2D* LiveTriggerCircle(rt::GameObject& go, float radius) {
    auto* col = go.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(radius);
    return col;
}

// The group makes the whole projectile sort as one on the skill layer. The orders 0 to 4 given to
// its parts then rank them only against each other, and two overlapping projectiles do not
// interleave.
void Group(rt::GameObject& root) { root.addComponent<rt::SortingGroup>()->setSortingLayerName(kSkillLayer); }

void BuildOrb(rt::GameObject& root) {
    Body(root);
    LiveTriggerCircle(root, 0.3f);
    Group(root);
    rt::GameObject* visual = CreateChild(root, "Visual");
    // Large enough to read as a flame at the ring's half scale.
    Picture(*visual, RealTowerFireOrb::kTemplatePath, 2, 2.6f);
    Flicker(*CreateChild(*visual, "Flame"), kFlame, 0.8f, 3);
    // Hangs on the root and not on "Visual", so hiding the picture leaves the smoke already in the
    // air to fade out.
    Trail(*CreateChild(root, "Smoke"), kSmoke, 0.55f);
    rt::GameObject* end = CreateChild(root, "EndEffect");
    Blast(*end, kOrbBurst, 2.2f, 0.6f);
    // Kept inactive until the projectile ends; it must be switched on before its blast can show.
    end->setActive(false);
    // Half the radius of the orb's own trigger, so the orb's edge can overlap a wall before this
    // probe touches it.
    LiveTriggerCircle(*CreateChild(root, "WallChk"), 0.15f);
    // Added last, when the children it may look up by name already exist.
    root.addComponent<RealTowerFireOrb>();
}

void BuildCrystal(rt::GameObject& root) {
    Body(root);
    LiveTriggerCircle(root, 0.4f);
    Group(root);
    rt::GameObject* create = CreateChild(root, "CreateEffect");
    // Order 0 puts the glow behind the crystal's picture, which has order 2.
    Picture(*create, kCrystalGlow, 0, 1.6f);
    rt::GameObject* visual = CreateChild(root, "Visual");
    Picture(*visual, RealTowerFireCrystal::kTemplatePath, 2, 0.9f);
    Flicker(*CreateChild(*visual, "Flame"), kEmber, 0.25f, 3);
    Trail(*CreateChild(root, "Smoke"), kFlame.withAlpha(0.6f), 0.3f);
    rt::GameObject* end = CreateChild(root, "EndEffect");
    Blast(*end, kCrystalBurst, 3.0f, 0.7f);
    end->setActive(false);
    root.addComponent<RealTowerFireCrystal>();
}

// A plain picture with no body, trigger or behaviour: it neither hurts nor removes itself, so its
// creator has to place it and take it away. It lies on the "Object" layer, apart from the
// projectiles on the skill layer.
void BuildTarget(rt::GameObject& root) {
    rt::SpriteRenderer* mark = AddWorldSprite(root, kTargetPath, 0);
    mark->setSortingLayerName("Object");
    root.transform().setLocalScale({1.45f, 1.45f});
}

void BuildBind(rt::GameObject& root) {
    Body(root);
    LiveTriggerCircle(root, 0.28f);
    Group(root);
    rt::GameObject* visual = CreateChild(root, "Visual");
    Picture(*visual, RealTowerFireBindProjectile::kTemplatePath, 2, 1.5f);
    // Unlike the smoke of the orb and the crystal, this trail is a child of "Visual" and
    // disappears at once when that is switched off.
    Trail(*CreateChild(*visual, "Trail"), kEmber.withAlpha(0.7f), 0.5f);
    rt::GameObject* end = CreateChild(root, "EndEffect");
    Blast(*end, kBindBurst, 1.6f, 0.5f);
    end->setActive(false);
    root.addComponent<RealTowerFireBindProjectile>();
}

// Has no sorting group, so its orders 5 and 6 count directly against everything else on the skill
// layer, with the flames over the ring.
void BuildBindEffect(rt::GameObject& root) {
    rt::GameObject* ring = CreateChild(root, "Ring");
    Picture(*ring, kBindRing, 5, 1.3f);
    Flicker(*CreateChild(root, "Flames"), kEmber, 0.4f, 6);
}

}  // namespace

// Hands over the builders only; no object is built here.
void RegisterFireProjectileTemplates() {
    rt::Scene::registerTemplate(RealTowerFireOrb::kTemplatePath, &BuildOrb);
    rt::Scene::registerTemplate(RealTowerFireCrystal::kTemplatePath, &BuildCrystal);
    rt::Scene::registerTemplate(kTargetPath, &BuildTarget);
    rt::Scene::registerTemplate(RealTowerFireBindProjectile::kTemplatePath, &BuildBind);
    rt::Scene::registerTemplate(RealTowerFireBindProjectile::kBindEffectPath, &BuildBindEffect);
}

std::vector<rt::ArtPathRule> FireProjectileArtRules() {
    using F = rt::ArtFamily;
    // Each picture path used by the builders above has its entry here. The bind effect's own path
    // has none, since it names a template and not a picture.
    return {
        {.family = F::Ball, .paths = {RealTowerFireOrb::kTemplatePath}, .look = {.colour = kFlame}},
        {.family = F::Burst, .paths = {kOrbBurst}, .look = {.colour = rt::Color{1.0f, 0.45f, 0.12f, 0.9f}}},
        {.family = F::Item, .paths = {RealTowerFireCrystal::kTemplatePath},
         .look = {.colour = rt::Color{1.0f, 0.32f, 0.15f, 1.0f}, .glyph = rt::ArtGlyph::Crystal}},
        {.family = F::SoftDot, .paths = {kCrystalGlow}, .look = {.colour = rt::Color{1.0f, 0.55f, 0.2f, 0.7f}}},
        {.family = F::Burst, .paths = {kCrystalBurst}, .look = {.colour = rt::Color{1.0f, 0.35f, 0.1f, 0.9f}}},
        {.family = F::MagicCircle, .paths = {kTargetPath}, .look = {.colour = rt::Color{1.0f, 0.2f, 0.12f, 0.6f}}},
        {.family = F::Ball, .paths = {RealTowerFireBindProjectile::kTemplatePath},
         .look = {.colour = rt::Color{0.95f, 0.22f, 0.1f, 1.0f}}},
        {.family = F::Burst, .paths = {kBindBurst}, .look = {.colour = rt::Color{1.0f, 0.3f, 0.1f, 0.85f}}},
        {.family = F::MagicCircle, .paths = {kBindRing}, .look = {.colour = rt::Color{1.0f, 0.4f, 0.1f, 0.75f}}},
    };
}

}  // namespace game
