#include "demonrealm/demon_realm_assets.h"

#include "demonrealm/demon_realm_brazier_rim.h"
#include "demonrealm/demon_realm_environment.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

rt::SpriteRenderer* Picture(rt::GameObject& object, const char* path) {
    auto* sprite = object.addComponent<rt::SpriteRenderer>();
    sprite->setSprite(rt::Art::sprite(path));
    return sprite;
}

// A violet fire rising from the bowl, and the soft light round it ("Glow", drawn behind).
void Flames(rt::GameObject& bowl) {
    rt::Scene& scene = bowl.scene();
    rt::GameObject* fire = scene.createObject("Flame", &bowl);
    fire->transform().setLocalPosition({0.0f, 0.42f});
    auto* flame = fire->addComponent<rt::ParticleSystem2D>();
    flame->rateOverTime = 18.0f;
    flame->startLifetime = {0.45f, 0.8f};
    flame->startSpeed = {0.5f, 0.9f};
    flame->startSize = {0.18f, 0.34f};
    flame->startColor = rt::Color{0.75f, 0.35f, 1.0f, 0.9f};
    flame->shapeRadius = 0.22f;
    flame->arc = 40.0f;
    flame->arcDirection = 90.0f;
    flame->sizeOverLifetime = rt::Curve::line(1.0f, 0.2f);
    flame->maxParticles = 24;
    rt::GameObject* glowObject = scene.createObject("Glow", &bowl);
    glowObject->transform().setLocalPosition({0.0f, 0.5f});
    auto* glow = glowObject->addComponent<rt::ParticleSystem2D>();
    glow->rateOverTime = 2.5f;
    glow->startLifetime = 1.2f;
    glow->startSpeed = 0.0f;
    glow->startSize = {1.4f, 1.7f};
    glow->startColor = rt::Color{0.6f, 0.2f, 1.0f, 0.35f};
    glow->maxParticles = 4;
}

void BuildLightTower(rt::GameObject& root) {
    Picture(root, kDemonRealmLightTower);
    rt::GameObject* bowl = root.scene().createObject("Brazier", &root);
    bowl->transform().setLocalPosition({0.0f, 1.22f});
    bowl->transform().setLocalScale({0.62f, 0.62f});
    Picture(*bowl, kDemonRealmBrazierBowl)->setSortingOrder(2);
    bowl->addComponent<DemonRealmBrazierRim>();
    Flames(*bowl);
}

}  // namespace

std::shared_ptr<DemonRealmEnvironment> MakeDemonRealmEnvironment() {
    auto environment = std::make_shared<DemonRealmEnvironment>();
    environment->interiorSize = {28, 24};
    environment->groundTile = kDemonRealmGroundTile;
    environment->wallTopTile = kDemonRealmWallTopTile;
    environment->tileMaterial = std::make_shared<rt::Material>(kDemonRealmTileMaterial);
    environment->throne = kDemonRealmThrone;
    environment->banner = kDemonRealmBanner;
    environment->remains = kDemonRealmRemains;
    environment->lightTower = kDemonRealmLightTower;
    environment->exteriorColor = rt::Color{0.22f, 0.18f, 0.24f, 1.0f};
    return environment;
}

void InstallDemonRealmAssets() {
    rt::Scene::registerTemplate(kDemonRealmThrone, [](rt::GameObject& root) { Picture(root, kDemonRealmThrone); });
    rt::Scene::registerTemplate(kDemonRealmBanner, [](rt::GameObject& root) { Picture(root, kDemonRealmBanner); });
    rt::Scene::registerTemplate(kDemonRealmRemains, [](rt::GameObject& root) { Picture(root, kDemonRealmRemains); });
    rt::Scene::registerTemplate(kDemonRealmLightTower, &BuildLightTower);
    DemonRealmEnvironment::Install(MakeDemonRealmEnvironment());
}

std::vector<rt::ArtPathRule> DemonRealmArtRules() {
    std::vector<rt::ArtPathRule> rules;
    rt::ArtPathRule tiles;
    tiles.family = rt::ArtFamily::DemonRealm;
    tiles.paths = {kDemonRealmGroundTile, kDemonRealmWallTopTile};
    rules.push_back(std::move(tiles));
    rt::ArtPathRule decorations;
    decorations.family = rt::ArtFamily::DemonRealm;
    decorations.roots = {"Prefabs/DemonRealm/"};
    rules.push_back(std::move(decorations));
    return rules;
}

}  // namespace game
