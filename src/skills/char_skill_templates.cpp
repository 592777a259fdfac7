/*
 * Composes game objects component by component. Small helpers add a body, a trigger circle and a
 * sprite child; the builders combine them and finish with the behaviour component. Builders that
 * take a root fill an object made by their caller, while BuildCharSkillObjects creates its own
 * children under the player. The circles start disabled, and apart from the orb's sensing circle
 * nothing here switches them on.
 */
#include "skills/char_skill_templates.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "skills/chain_lightning.h"
#include "skills/explosion.h"
#include "skills/fire_armor_skill.h"
#include "skills/gold_explosion.h"
#include "skills/mana_orb_char_skill.h"
#include "skills/mana_vestige_char_skill.h"
#include "skills/mana_wave_char_skill.h"
#include "skills/red_counter_attack_skill.h"
#include "skills/skill_template_builders.h"

namespace game {

namespace {

using skill_templates::kSortingLayer;
// Serves both as the template's key and as the art path of the orb's look, so changing it changes
// both.
constexpr const char* kOrbPath = "Prefabs/CharSkill/ManaOrb";
constexpr float kOrbDamping = 4.0f;
constexpr float kOrbLook = 1.6f;
constexpr float kMissileRadius = 0.25f;
constexpr float kMissileLook = 0.9f;
constexpr float kMissileEndLook = 1.2f;
constexpr float kVestigeRadius = 0.3f;
constexpr float kVestigeWallRadius = 0.15f;
constexpr float kVestigeLook = 0.9f;
constexpr float kVestigeEndLook = 1.2f;
constexpr float kChainLook = 1.0f;

// The circle comes back disabled; a caller that needs it live from the start has to enable it, as
// BuildOrb does.
rt::CircleCollider2D* AddTrigger(rt::GameObject& obj, float radius) {
    auto* c = obj.addComponent<rt::CircleCollider2D>();
    c->setTrigger(true);
    c->setRadius(radius);
    c->setEnabled(false);
    return c;
}

rt::Rigidbody2D* AddBody(rt::GameObject& obj, rt::BodyType type) {
    auto* rb = obj.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(type);
    // Without this a Dynamic body, such as the orb's or the vestige's, would fall.
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    return rb;
}

// A child named `name` showing the picture at `artPath` at scale `size` (a ball is half a unit
// across at scale 1, a burst one unit, a ground ring two units by one).
rt::GameObject* AddLook(rt::GameObject& parent, const char* name, const std::string& artPath, float size,
                        bool shown = true) {
    rt::GameObject* look = parent.scene().createObject(name, &parent);
    auto* sr = look->addComponent<rt::SpriteRenderer>(artPath);
    sr->setSortingLayerName(kSortingLayer);
    // One factor for both axes keeps the picture's proportions.
    look->transform().setLocalScale({size, size});
    if (!shown) look->setActive(false);
    return look;
}

// A blast's copy: a kinematic body, its circle (off until the blast opens) and its look.
void BuildBurst(rt::GameObject& root, const std::string& path, float radius) {
    AddBody(root, rt::BodyType::Kinematic);
    AddTrigger(root, radius);
    // A burst picture is one unit across at scale 1, so the scale is the diameter: radius 1.3
    // gives 2.6, and the picture covers the circle.
    AddLook(root, "Effect", path, 2.0f * radius);
}

void BuildMissile(rt::GameObject& root) {
    // Held as a std::string so that the end look's path can be formed by appending "Hit".
    const std::string path = ManaOrbCharSkill::kMissileTemplate;
    AddBody(root, rt::BodyType::Kinematic);
    AddTrigger(root, kMissileRadius);
    AddLook(root, "Effect", path, kMissileLook);
    // Starts hidden, under the child name that ManaOrbMissile itself declares, so the two cannot
    // drift apart.
    AddLook(root, ManaOrbMissile::kEndEffectChild, path + "Hit", kMissileEndLook, false);
    // Added last, so the body, the circle and both looks already exist when the behaviour joins
    // the object.
    root.addComponent<ManaOrbMissile>();
}

void BuildOrb(rt::GameObject& root) {
    // With gravity off, damping is what brings a moving orb back to rest.
    AddBody(root, rt::BodyType::Dynamic)->setLinearDamping(kOrbDamping);
    AddTrigger(root, ManaOrbCharSkill::kSenseRadius)->setEnabled(true);
    AddLook(root, "Effect", kOrbPath, kOrbLook);
    root.addComponent<ManaOrbCharSkill>();
}

// A blast under the player: its circle, its look, its behaviour, inactive.
template <class T>
void BuildPlayerBlast(rt::Scene& scene, rt::GameObject& player, const std::string& name, const std::string& art,
                      float radius) {
    rt::GameObject* obj = scene.createObject(name, &player);
    AddTrigger(*obj, radius);
    // A ring is two units wide at scale 1, so here the scale is the radius, not the diameter as in
    // BuildBurst: 3.0 gives a ring 6 units wide.
    AddLook(*obj, "Effect", art, radius);  // a ground ring as wide as the area
    obj->addComponent<T>();
    obj->setActive(false);
}

}  // namespace

void BuildChainLightningCopy(rt::GameObject& root, const std::string& path) {
    AddBody(root, rt::BodyType::Kinematic);
    // The circle takes its size from ChainLightning's own search radius, while the look keeps a
    // fixed scale.
    AddTrigger(root, ChainLightning::searchRadius);
    AddLook(root, "Effect", path, kChainLook);
    root.addComponent<ChainLightning>();
}

void BuildExplosionCopy(rt::GameObject& root, const std::string& path) {
    BuildBurst(root, path, kExplosionRadius);
    root.addComponent<Explosion>();
}

void BuildGoldExplosionCopy(rt::GameObject& root, const std::string& path) {
    BuildBurst(root, path, kGoldExplosionRadius);
    root.addComponent<GoldExplosion>();
}

void BuildManaVestigeCopy(rt::GameObject& root, const std::string& path) {
    rt::Scene& scene = root.scene();
    AddBody(root, rt::BodyType::Dynamic);
    AddTrigger(root, kVestigeRadius);
    // The wall check has its own child, and so a circle separate from the root's wider one; it too
    // starts disabled.
    AddTrigger(*scene.createObject(ManaVestigeCharSkill::kWallCheckChild, &root), kVestigeWallRadius);
    AddLook(root, ManaVestigeCharSkill::kAttackEffectChild, path, kVestigeLook);
    AddLook(root, ManaVestigeCharSkill::kBeAttackedEffectChild, path + "Hit", kVestigeEndLook, false);
    root.addComponent<ManaVestigeCharSkill>();
}

void RegisterCharSkillTemplates() {
    // The hasTemplate checks let this be called again without registering a path twice.
    if (!rt::Scene::hasTemplate(kOrbPath)) rt::Scene::registerTemplate(kOrbPath, &BuildOrb);
    if (!rt::Scene::hasTemplate(ManaOrbCharSkill::kMissileTemplate))
        rt::Scene::registerTemplate(ManaOrbCharSkill::kMissileTemplate, &BuildMissile);
}

// Has to run before PlayerInfo's awake looks these children up by name. Nothing here checks for
// children already made, so a second call would add another set.
void BuildCharSkillObjects(rt::Scene& scene, rt::GameObject& player) {
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        BuildPlayerBlast<ManaWaveCharSkill>(scene, player, "ManaWave" + n, "Prefabs/CharSkill/ManaWave", kManaWaveRadius);
        BuildPlayerBlast<RedCounterAttackSkill>(scene, player, "RedCounterAttack" + n,
                                                "Prefabs/CharSkill/RedCounterAttackWave", kRedCounterRadius);
    }
    rt::GameObject* aura = scene.createObject("FireArmor", &player);
    AddTrigger(*aura, kFireArmorRadius);
    AddLook(*aura, "Effect", "Prefabs/CharSkill/FireArmorAura", kFireArmorRadius);
    aura->addComponent<FireArmorSkill>();
    // SetFireArmor does not activate the object itself, so that is left to whoever starts the
    // aura.
    aura->setActive(false);
}

}  // namespace game
