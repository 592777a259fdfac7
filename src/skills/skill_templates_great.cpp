// The great blows' templates. Each root carries the behaviour, a kinematic body (so that its
// trigger hit boxes meet every monster hit box, the static treasure chest's too), its trigger
// hit boxes on the default layer like the player's own attack box (they meet "MonsterHitBox"
// and are switched on only inside the hit windows), its sound, its shape drawn by rt::Art in a
// child "Img", and a burst of particles (on the child "Effect", or on the root for FireFlower).
// The root is stored inactive: a copy wakes, and looks up its parts, at its first cast.
//
// Every shape points along the object's local x axis: the aimed members face their local -x away
// from the player (their direcVec points back at it), FireWave its +x.
#include <string>

#include "common/world_sprites.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/curve.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "skills/skill_blue_excalibur.h"
#include "skills/skill_fire_flower.h"
#include "skills/skill_fire_wave.h"
#include "skills/skill_ice_blow.h"
#include "skills/skill_ice_flower.h"
#include "skills/skill_red_excalibur.h"
#include "skills/skill_template_builders.h"
#include "skills/skill_templates.h"
#include "skills/skill_yellow_excalibur.h"

namespace game {

namespace {

using skill_templates::AddBody;
using skill_templates::AddHitBox;
using skill_templates::AddPicture;
using skill_templates::AddSound;

using skill_templates::kSortingLayer;
using skill_templates::kPrefix;

using skill_templates::kIce;
using skill_templates::kFire;
constexpr rt::Color kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr rt::Color kCrimson{0.95f, 0.2f, 0.25f, 1.0f};

// How a template looks and sounds.
struct Look {
    rt::Color colour;
    rt::Vec2 shapeScale;   // the drawn shape's scale (a burst is 1 x 1 unit, a wave 2 x 1)
    rt::Vec2 shapeAt;      // the shape's local position
    float burstRadius;     // where the particles start around their object
    int burstCount;
    float alpha = 0.85f;   // the shape's; FireFlower's lies over the player and lets it show
};

void AddShape(rt::GameObject& root, const std::string& name, const Look& look) {
    AddPicture(root, name, look.shapeScale, look.colour.withAlpha(look.alpha), 0, look.shapeAt);
}

void AddLookBurst(rt::GameObject& go, const Look& look) {
    auto* ps = go.addComponent<rt::ParticleSystem2D>();
    ps->setSortingLayerName(kSortingLayer);
    ps->setSortingOrder(1);
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.6f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, look.burstCount}};
    ps->shapeRadius = look.burstRadius;
    ps->startLifetime = rt::FloatRange(0.35f, 0.7f);
    ps->startSpeed = rt::FloatRange(1.5f, 4.0f);
    ps->startSize = rt::FloatRange(0.2f, 0.45f);
    ps->drag = 2.0f;
    ps->startColor = look.colour;
    ps->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    ps->maxParticles = look.burstCount;
}

// The parts every great blow has; `particlesOnRoot` puts the particles on the root instead of
// the child "Effect".
void BuildCommon(rt::GameObject& root, const std::string& name, const Look& look, bool particlesOnRoot) {
    AddBody(root);
    AddShape(root, name, look);
    AddLookBurst(particlesOnRoot ? root : *CreateChild(root, "Effect", look.shapeAt), look);
    AddSound(root, name);
}

void BuildIceFlower(rt::GameObject& root) {
    BuildCommon(root, "IceFlower", {kIce, {4.2f, 4.2f}, {}, 1.2f, 40}, false);
    AddHitBox<rt::CircleCollider2D>(root)->setRadius(2.0f);
    root.addComponent<SkillIceFlower>();
}

void BuildFireFlower(rt::GameObject& root) {
    // Around the player: the ring reaches 2.6 to every side.
    BuildCommon(root, "FireFlower", {kFire, {5.4f, 5.4f}, {}, 2.0f, 48, 0.5f}, true);
    AddHitBox<rt::CircleCollider2D>(root)->setRadius(2.6f);
    root.addComponent<SkillFireFlower>();
}

void BuildFireWave(rt::GameObject& root) {
    // The main circle on the object, one smaller circle to each side of it, a little farther out.
    BuildCommon(root, "FireWave", {kFire, {2.4f, 8.0f}, {0.6f, 0.0f}, 1.6f, 56}, false);
    AddHitBox<rt::CircleCollider2D>(root)->setRadius(SkillFireWave::kFirstRadius);
    AddHitBox<rt::CircleCollider2D>(root, {0.9f, 2.2f})->setRadius(SkillFireWave::kOtherRadius);
    AddHitBox<rt::CircleCollider2D>(root, {0.9f, -2.2f})->setRadius(SkillFireWave::kOtherRadius);
    root.addComponent<SkillFireWave>();
}

template <class Behaviour>
void BuildExcalibur(rt::GameObject& root, const char* name, rt::Color colour) {
    // A long blade reaching from the player 4 along the aim.
    BuildCommon(root, name, {colour, {4.2f, 2.4f}, {}, 0.9f, 40}, false);
    AddHitBox<rt::BoxCollider2D>(root)->setSize({4.0f, 2.2f});
    root.addComponent<Behaviour>();
}

void BuildIceBlow(rt::GameObject& root) {
    BuildCommon(root, "IceBlow", {kIce, {3.2f, 2.6f}, {}, 0.9f, 36}, false);
    AddHitBox<rt::BoxCollider2D>(root)->setSize({3.0f, 2.4f});
    root.addComponent<SkillIceBlow>();
}

void RegisterHidden(const char* name, void (*build)(rt::GameObject&)) {
    rt::Scene::registerTemplate(std::string(kPrefix) + name, [build](rt::GameObject& root) {
        build(root);
        root.setActive(false);
    });
}

}  // namespace

void RegisterGreatSkillTemplates() {
    RegisterHidden("IceFlower", &BuildIceFlower);
    RegisterHidden("FireFlower", &BuildFireFlower);
    RegisterHidden("FireWave", &BuildFireWave);
    RegisterHidden("BlueExcalibur", [](rt::GameObject& r) { BuildExcalibur<SkillBlueExcalibur>(r, "BlueExcalibur", kIce); });
    RegisterHidden("YellowExcalibur",
             [](rt::GameObject& r) { BuildExcalibur<SkillYellowExcalibur>(r, "YellowExcalibur", kGold); });
    RegisterHidden("RedExcalibur", [](rt::GameObject& r) { BuildExcalibur<SkillRedExcalibur>(r, "RedExcalibur", kCrimson); });
    RegisterHidden("IceBlow", &BuildIceBlow);
}

}  // namespace game
