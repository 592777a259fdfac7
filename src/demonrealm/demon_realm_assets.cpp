/*
 * Supplies the demon realm's content as functions that assemble objects piece by piece, plus the
 * data that refers to them by path. InstallDemonRealmAssets registers each builder with rt::Scene
 * under a template path, then installs an environment whose throne, banner, remains and light
 * tower fields hold those same path constants. A path therefore has to stay the same on both
 * sides, which the shared constants ensure. The builders create children first and add the
 * components that depend on them afterwards.
 */
#include "demonrealm/demon_realm_assets.h"

#include <cmath>

#include "demonrealm/demon_gate_portal.h"
#include "demonrealm/demon_gate_visual.h"
#include "demonrealm/demon_realm_brazier_rim.h"
#include "demonrealm/demon_realm_environment.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art/art.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// Returns the new renderer so that a caller can go on to set its sorting; the plain decorations
// ignore the result.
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
    // At 18 particles a second living at most 0.8 s, about 14 are alive at once, so the cap of 24
    // leaves room. Raising the rate or the lifetime calls for a higher cap.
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
    // 2.5 a second for 1.2 s keeps about three large, still particles overlapping, which gives a
    // steady light without visible gaps; the cap of 4 sits just above that.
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
    // Picture and sorting order must be set before the rim component is added: its awake cuts the
    // lip from this sprite and copies this order to the lip.
    Picture(*bowl, kDemonRealmBrazierBowl)->setSortingOrder(2);
    bowl->addComponent<DemonRealmBrazierRim>();
    Flames(*bowl);
}

// A particle system that only emits what the gate's look hands it.
void GateParticles(rt::GameObject& visual, const char* name, int order, int max) {
    auto* system = visual.scene().createObject(name, &visual)->addComponent<rt::ParticleSystem2D>();
    // Both the switch and the rate are off, so the system releases nothing by itself. World space
    // keeps particles already released where they are when the gate moves.
    system->emissionEnabled = false;
    system->rateOverTime = 0.0f;
    system->worldSpace = true;
    system->maxParticles = max;
    system->sizeOverLifetime = rt::Curve::line(1.0f, 0.3f);
    system->setSortingLayerName("Character");
    system->setSortingOrder(order);
}

// An arc of the gate round the rift's centre: a part of an ellipse (seal) or a jagged line
// across the rift (fracture).
void GateArc(rt::GameObject& gate, const char* name, bool seal, float from, float to, float rx, float ry) {
    rt::GameObject* object = gate.scene().createObject(name, &gate);
    // The same centre as "Visual", so arcs and rift stay concentric; change the two heights
    // together.
    object->transform().setLocalPosition({0.0f, 1.35f});
    auto* line = object->addComponent<rt::LineRenderer>();
    // The points are relative to the arc's own object, so turning or scaling that object moves the
    // whole line without new points.
    line->useWorldSpace = false;
    constexpr int kPoints = 24;
    std::vector<rt::Vec2> points;
    for (int k = 0; k < kPoints; ++k) {
        // Dividing by 23 rather than 24 puts the last point exactly on `to`. SealArc0 thus runs
        // from 0.3 at k = 0 to 2.8 at k = 23.
        const float a = from + (to - from) * static_cast<float>(k) / (kPoints - 1);
        // A seal keeps the plain ellipse. A fracture alternates between 0.92 (even k) and 1.08
        // (odd k) of its radii, so with rx = 1.0 the zigzag swings between 0.92 and 1.08.
        const float jag = seal ? 1.0f : 1.0f + 0.08f * ((k % 2) * 2.0f - 1.0f);
        points.push_back({rx * jag * std::cos(a), ry * jag * std::sin(a)});
    }
    line->setPositions(std::move(points));
    line->setMaterial(rt::Material::load(DemonGateVisual::kGlowMaterial));
    line->setSortingLayerName("Character");
    line->setSortingOrder(1);
    // A seal is even from end to end, while a fracture tapers from 0.025 to 0.004 and its colour
    // fades to alpha 0 at the `to` end.
    line->setWidth(seal ? 0.035f : 0.025f, seal ? 0.035f : 0.004f);
    line->setColors(seal ? rt::Color{1.0f, 0.8f, 0.35f, 0.55f} : rt::Color{0.8f, 0.45f, 1.0f, 0.8f},
                    seal ? rt::Color{1.0f, 0.8f, 0.35f, 0.55f} : rt::Color{0.5f, 0.2f, 0.9f, 0.0f});
}

// The demon gate: its foot at the origin, the rift above it under "Visual" with the three
// particle systems, two seal arcs and two fracture arcs, and a trigger the player walks into.
void BuildDemonGate(rt::GameObject& root) {
    auto* trigger = root.addComponent<rt::BoxCollider2D>();
    trigger->setTrigger(true);
    trigger->setSize({1.6f, 2.6f});
    // Half the height as offset sets the box on the ground: it spans y 0 to 2.6 and x -0.8 to 0.8
    // round the gate's foot.
    trigger->setOffset({0.0f, 1.3f});
    rt::GameObject* visual = root.scene().createObject("Visual", &root);
    visual->transform().setLocalPosition({0.0f, 1.35f});
    // The rift lies under the characters, so that whoever stands at the gate stays in sight.
    auto* rift = Picture(*visual, kDemonGateRift);
    rift->setSortingLayerName("Object");
    rift->setSortingOrder(2);
    GateParticles(*visual, "RiftCorona", 2, 160);
    GateParticles(*visual, "RiftMotes", 3, 200);
    GateParticles(*visual, "RiftElectric", 4, 48);
    // The names are data: DemonGateVisual tells seals from fractures by the prefix and takes the
    // digit after a fracture's prefix as its phase. The seals' angles leave gaps between the two
    // halves of one ellipse.
    GateArc(root, "SealArc0", true, 0.3f, 2.8f, 1.25f, 1.75f);
    GateArc(root, "SealArc1", true, 3.4f, 5.9f, 1.25f, 1.75f);
    GateArc(root, "Fracture1", false, -0.9f, 0.9f, 1.0f, 1.45f);
    GateArc(root, "FractureGlow2", false, 2.3f, 3.9f, 1.0f, 1.45f);
    // Added last, when the rift, the particle systems and the arcs already exist under the root.
    root.addComponent<DemonGateVisual>();
    root.addComponent<DemonGatePortal>();
}

}  // namespace

// Every call makes a fresh environment with a material of its own, so changing one result leaves
// the others alone.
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
    // Registered under the constant that DemonGateReturnVisual declares for its gate copy, so both
    // use one path.
    rt::Scene::registerTemplate(DemonGateReturnVisual::kGateTemplate, &BuildDemonGate);
    DemonRealmEnvironment::Install(MakeDemonRealmEnvironment());
}

std::vector<rt::ArtPathRule> DemonRealmArtRules() {
    std::vector<rt::ArtPathRule> rules;
    rt::ArtPathRule tiles;
    tiles.family = rt::ArtFamily::DemonRealm;
    // The tiles are listed by full path because their folder "Tiles/" is not the realm's own; a
    // further tile has to be added here. Decorations match by folder, so a new picture under
    // either root is covered already.
    tiles.paths = {kDemonRealmGroundTile, kDemonRealmWallTopTile};
    rules.push_back(std::move(tiles));
    rt::ArtPathRule decorations;
    decorations.family = rt::ArtFamily::DemonRealm;
    decorations.roots = {"Prefabs/DemonRealm/", "Prefabs/System/DemonGateArt/"};
    rules.push_back(std::move(decorations));
    return rules;
}

}  // namespace game
