// The strike skills' object templates. Each copy is made inactive (its behaviour finds its parts
// when a cast first activates it) and carries:
// - a kinematic body, so its trigger hit boxes meet the monsters' "MonsterHitBox" triggers on
//   moving and resting monsters alike (the player's own attack box meets them the same way, on
//   the default layer);
// - its hit boxes, switched off until the timeline opens them (FireSlash and IceSlash keep theirs
//   on: the copy's whole life is its hit window);
// - its particles: a flash of the skill's own picture ("Prefabs/Skill/" + name, drawn by rt::Art)
//   with a spray of sparks below it, played by the timeline;
// - its sound (a synthesised clip).
//
// Sizes are in world units. An aimed object's local +x axis points back to the player (the object
// stands |offset| ahead of it), a reversed object's +x axis points away from the player.
#include <string>

#include "common/world_sprites.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art/art.h"
#include "platform/render/particle_system.h"
#include "skills/skill_big_swing.h"
#include "skills/skill_fire_slash.h"
#include "skills/skill_fire_three_times_attack.h"
#include "skills/skill_ice_slash.h"
#include "skills/skill_power_slash.h"
#include "skills/skill_smash.h"
#include "skills/skill_template_builders.h"
#include "skills/skill_templates.h"
#include "skills/skill_three_times_slash.h"

namespace game {

namespace {

using skill_templates::AddBody;
using skill_templates::AddHitBox;
using skill_templates::AddSound;
using skill_templates::Finish;

constexpr const char* kRoot = "Prefabs/Skill/";
using skill_templates::kSortingLayer;

// The flash: one particle showing the skill's picture, `size` across, that swells and fades, and
// a child "Sparks" of small glowing dots thrown outward. Played (with its sparks) by the timeline.
rt::ParticleSystem2D* AddFlash(rt::GameObject& go, const std::string& art, float size, float life) {
    auto* flash = go.addComponent<rt::ParticleSystem2D>();
    flash->setSortingLayerName(kSortingLayer);
    flash->setSortingOrder(1);
    flash->sprite = rt::Art::sprite(art);
    flash->playOnAwake = false;
    flash->looping = false;
    flash->duration = life;
    flash->rateOverTime = 0.0f;
    flash->bursts = {{0.0f, 1}};
    flash->startSpeed = 0.0f;
    flash->startSize = size;
    flash->startLifetime = life;
    flash->maxParticles = 2;
    flash->sizeOverLifetime = rt::Curve::line(0.7f, 1.1f);
    flash->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));

    rt::GameObject* sparksObj = CreateChild(go, "Sparks");
    auto* sparks = sparksObj->addComponent<rt::ParticleSystem2D>();
    sparks->setSortingLayerName(kSortingLayer);
    sparks->setSortingOrder(2);
    sparks->playOnAwake = false;
    sparks->looping = false;
    sparks->duration = life;
    sparks->rateOverTime = 0.0f;
    sparks->bursts = {{0.0f, 14}};
    sparks->shapeRadius = size * 0.25f;
    sparks->startSpeed = rt::FloatRange(1.5f, 4.0f);
    sparks->startSize = rt::FloatRange(0.1f, 0.22f);
    sparks->startLifetime = rt::FloatRange(life * 0.5f, life);
    sparks->startColor = rt::Color::white();
    sparks->drag = 3.0f;
    sparks->maxParticles = 20;
    sparks->sizeOverLifetime = rt::Curve::line(1.0f, 0.2f);
    sparks->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    return flash;
}

// The flash of a whole object, on its child "Effect" (or `child`) at `at`.
void AddEffect(rt::GameObject& root, const std::string& name, rt::Vec2 at, float size, float life,
               const char* child = "Effect") {
    AddFlash(*CreateChild(root, child, at), kRoot + name, size, life);
}

void BuildBigSwing(rt::GameObject& root) {
    AddBody(root);
    AddHitBox<rt::BoxCollider2D>(root)->setSize({3.0f, 2.8f});
    AddEffect(root, "BigSwing", {}, 3.0f, 0.3f);
    AddSound(root, "BigSwing");
    Finish<SkillBigSwing>(root);
}

void BuildSmash(rt::GameObject& root) {
    AddBody(root);
    auto* circle = root.addComponent<rt::CircleCollider2D>();
    circle->setTrigger(true);
    circle->setRadius(SkillSmash::kFirstRadius);
    circle->setEnabled(false);
    AddEffect(root, "Smash", {}, 4.6f, 0.4f);
    AddSound(root, "Smash");
    Finish<SkillSmash>(root);
}

// Three parts "Attack0".."Attack2", each with its hit box, flash and sound, at local x positions
// `xs` (towards the player) with the given box sizes.
template <class Behaviour>
void BuildThreeParts(rt::GameObject& root, const std::string& name, const float (&xs)[3], const rt::Vec2 (&sizes)[3]) {
    AddBody(root);
    for (int i = 0; i < 3; ++i) {
        rt::GameObject* part = CreateChild(root, ("Attack" + std::to_string(i)).c_str(), {xs[i], 0.0f});
        AddHitBox<rt::BoxCollider2D>(*part)->setSize(sizes[i]);
        AddFlash(*part, kRoot + name, sizes[i].x, 0.25f);
        AddSound(*part, name + std::to_string(i));
    }
    Finish<Behaviour>(root);
}

void BuildThreeTimesSlash(rt::GameObject& root) {
    const float xs[3] = {0.0f, 0.0f, 0.0f};
    const rt::Vec2 sizes[3] = {{2.6f, 2.4f}, {2.6f, 2.4f}, {3.0f, 2.8f}};
    BuildThreeParts<SkillThreeTimesSlash>(root, "ThreeTimesSlash", xs, sizes);
}

void BuildFireThreeTimesAttack(rt::GameObject& root) {
    // Thrusts one after another further from the player; all three cover the object's centre.
    const float xs[3] = {1.0f, 0.0f, -1.0f};
    const rt::Vec2 sizes[3] = {{2.6f, 2.2f}, {2.6f, 2.2f}, {2.6f, 2.4f}};
    BuildThreeParts<SkillFireThreeTimesAttack>(root, "FireThreeTimesAttack", xs, sizes);
}

void BuildPowerSlash(rt::GameObject& root) {
    AddBody(root);
    AddHitBox<rt::BoxCollider2D>(root, {0.3f, 0.0f})->setSize({2.6f, 2.2f});
    AddEffect(root, "PowerSlash", {0.3f, 0.0f}, 2.8f, 0.35f);
    AddSound(root, "PowerSlash");
    Finish<SkillPowerSlash>(root);
}

// FireSlash and IceSlash: the trigger is on for the copy's whole life; `scale` makes the Jr
// variants smaller.
template <class Behaviour>
void BuildLiveSlash(rt::GameObject& root, const std::string& name, float scale) {
    AddBody(root);
    AddHitBox<rt::BoxCollider2D>(root, {}, true)->setSize(rt::Vec2{2.6f, 3.0f} * scale);
    AddEffect(root, name, {}, 3.0f * scale, 0.5f, "AttackFire");
    AddSound(root, name);
    Finish<Behaviour>(root);
}

constexpr float kJrScale = 0.8f;

}  // namespace

void RegisterStrikeSkillTemplates() {
    const std::string root = kRoot;
    rt::Scene::registerTemplate(root + "BigSwing", BuildBigSwing);
    rt::Scene::registerTemplate(root + "Smash", BuildSmash);
    rt::Scene::registerTemplate(root + "ThreeTimesSlash", BuildThreeTimesSlash);
    rt::Scene::registerTemplate(root + "FireThreeTimesAttack", BuildFireThreeTimesAttack);
    rt::Scene::registerTemplate(root + "PowerSlash", BuildPowerSlash);
    rt::Scene::registerTemplate(root + "FireSlash",
                                [](rt::GameObject& r) { BuildLiveSlash<SkillFireSlash>(r, "FireSlash", 1.0f); });
    rt::Scene::registerTemplate(root + "FireSlashJr",
                                [](rt::GameObject& r) { BuildLiveSlash<SkillFireSlash>(r, "FireSlashJr", kJrScale); });
    rt::Scene::registerTemplate(root + "IceSlash",
                                [](rt::GameObject& r) { BuildLiveSlash<SkillIceSlash>(r, "IceSlash", 1.0f); });
    rt::Scene::registerTemplate(root + "IceSlashJr",
                                [](rt::GameObject& r) { BuildLiveSlash<SkillIceSlash>(r, "IceSlashJr", kJrScale); });
}

}  // namespace game
