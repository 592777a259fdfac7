// The templates of the skills that strike through companion objects (FireSword, LightningStorm,
// IceGeomgi, BloodGeomgi) and the four soul-sword colours. Each skill root is stored inactive
// (its behaviour finds its companions at its first cast); every companion carries a body of its
// own, so its hit box's contacts reach the companion and not the skill object, whose own trigger
// (the storm's detection area) reports to the skill alone. Pictures are rt::Art's shapes of
// "Prefabs/Skill/" + a name; sounds "Sounds/SoundEffects/" + the skill's name.
#include <string>

#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "skills/geomsung_soul_swords_system.h"
#include "skills/skill_fire_sword.h"
#include "skills/skill_geomgi_waves.h"
#include "skills/skill_lightning_storm.h"
#include "skills/skill_template_builders.h"
#include "skills/skill_templates.h"

namespace game {

namespace {

using skill_templates::AddBody;
using skill_templates::AddHitBox;
using skill_templates::AddPicture;
using skill_templates::AddSound;
using skill_templates::AddSparks;
using skill_templates::Finish;
using skill_templates::Register;
using skill_templates::kFire;
using skill_templates::kPrefix;

constexpr rt::Color kStormLightning{1.0f, 0.92f, 0.35f, 1.0f};
using skill_templates::kIce;
constexpr rt::Color kBlood{0.85f, 0.1f, 0.18f, 1.0f};

// A kinematic body that is the companion's own.
void AddOwnBody(rt::GameObject& go) { AddBody(go); }

// A dynamic body without gravity that forces push and a little drag slows.
void AddPushedBody(rt::GameObject& go) {
    auto* rb = go.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    rb->setMass(1.0f);
    rb->setLinearDamping(1.5f);
}

rt::ParticleSystem2D* AddCompanionSparks(rt::GameObject& go, rt::Color colour, float radius, int burst, float rate,
                                   bool looping) {
    return AddSparks(go, colour, radius, burst, rate, looping, false, rt::FloatRange(0.25f, 0.5f),
                     rt::FloatRange(0.12f, 0.3f));
}

// --- Flaming swords ---

// A sword whose blade points down its local -y axis (its flight), a long hit box along it.
void BuildFireSword(rt::GameObject& root) {
    AddSound(root, "FireSword");
    for (int i = 0; i < SkillFireSword::sNum; ++i) {
        rt::GameObject* sword = CreateChild(root, ("Sword" + std::to_string(i)).c_str());
        AddOwnBody(*sword);
        AddHitBox<rt::BoxCollider2D>(*sword)->setSize({0.6f, 1.8f});
        rt::SpriteRenderer* img = AddPicture(*sword, "FireSwordBlade", {1.6f, 1.6f}, rt::Color::white(), 3);
        img->transform().setLocalRotation(225.0f);
        AddCompanionSparks(*sword, kFire, 0.3f, 4, 40.0f, true);
        sword->addComponent<FireSwordObj>();
    }
    Finish<SkillFireSword>(root);
}

// --- Lightning storm ---

void BuildLightningStorm(rt::GameObject& root) {
    AddBody(root);
    AddHitBox<rt::CircleCollider2D>(root)->setRadius(6.0f);
    rt::GameObject* effect = CreateChild(root, "Effect");
    AddCompanionSparks(*effect, kStormLightning, 0.6f, 12, 30.0f, true);
    AddSound(root, "LightningStorm");
    for (int i = 0; i < SkillLightningStorm::lightningNum; ++i) {
        rt::GameObject* bolt = CreateChild(root, std::to_string(i).c_str());
        AddOwnBody(*bolt);
        AddHitBox<rt::BoxCollider2D>(*bolt)->setSize({0.9f, 1.2f});
        // The bolt falls from above onto its point: a tall beam standing on it.
        rt::SpriteRenderer* img = AddPicture(*bolt, "LightningStormBolt", {3.0f, 0.6f}, kStormLightning, 3, {0.0f, 1.3f});
        img->transform().setLocalRotation(90.0f);
        AddCompanionSparks(*bolt, kStormLightning, 0.3f, 8, 0.0f, false)->playOnAwake = true;
        bolt->addComponent<LightningAttackObj>();
    }
    Finish<SkillLightningStorm>(root);
}

// --- Ice and blood waves ---

// A wave whose front faces its local +y axis (its throw): a crescent over a circle hit box.
template <class Skill, class Wave>
void BuildGeomgiWaves(rt::GameObject& root, const GeomgiWaveKind& kind, const std::string& name, rt::Color colour) {
    AddSound(root, name);
    for (int i = 0; i < kind.waves; ++i) {
        rt::GameObject* wave = CreateChild(root, std::to_string(i).c_str());
        AddPushedBody(*wave);
        auto* circle = AddHitBox<rt::CircleCollider2D>(*wave, {0.0f, GeomgiWaveObj::kOffset[0]});
        circle->setRadius(GeomgiWaveObj::kRadius[0]);
        rt::SpriteRenderer* img = AddPicture(*wave, name + "Wave", {2.6f, 1.2f}, colour.withAlpha(0.9f), 2, {0.0f, 1.0f});
        img->transform().setLocalRotation(90.0f);
        AddCompanionSparks(*wave, colour, 0.5f, 6, 40.0f, true);
        wave->addComponent<Wave>();
    }
    Finish<Skill>(root);
}

// --- Soul swords ---

// A soul sword: its picture "Img" (blade up its local +y axis), the animator with the triggers
// "Create", "Use" and "Attack", the trail "MoveLineEffect", a kinematic body and its hit box.
void BuildSoulSword(rt::GameObject& root, const std::string& path, rt::Color trail) {
    AddBody(root);
    AddHitBox<rt::BoxCollider2D>(root)->setSize({0.35f, 1.1f});
    rt::GameObject* img = CreateChild(root, "Img");
    img->transform().setLocalScale({0.9f, 0.9f});
    img->transform().setLocalRotation(45.0f);
    auto* sr = img->addComponent<rt::SpriteRenderer>(path);
    sr->setSortingLayerName(GeomsungSoulSwordsSystem::kIdleLayer);
    sr->setSortingOrder(6);
    root.addComponent<rt::Animator>()->setController(SoulSwordScript::AnimatorController());
    rt::GameObject* line = CreateChild(root, "MoveLineEffect");
    rt::ParticleSystem2D* ps = AddCompanionSparks(*line, trail, 0.1f, 0, 60.0f, true);
    ps->worldSpace = true;
    root.addComponent<SoulSwordScript>();
}


}  // namespace

void RegisterCompanionSkillTemplates() {
    Register("FireSword", BuildFireSword);
    Register("LightningStorm", BuildLightningStorm);
    Register("IceGeomgi", [](rt::GameObject& r) { BuildGeomgiWaves<SkillIceGeomgi, IceGeomgiObj>(r, kIceGeomgi, "IceGeomgi", kIce); });
    Register("BloodGeomgi",
             [](rt::GameObject& r) { BuildGeomgiWaves<SkillBloodGeomgi, BloodGeomgiObj>(r, kBloodGeomgi, "BloodGeomgi", kBlood); });
    for (int colour = 0; colour < GeomsungSoulSwordsSystem::kColourCount; ++colour) {
        const std::string path = GeomsungSoulSwordsSystem::SwordTemplate(colour);
        const rt::Color trail = GeomsungSoulSwordsSystem::SwordColour(colour);
        rt::Scene::registerTemplate(path, [path, trail](rt::GameObject& r) { BuildSoulSword(r, path, trail); });
    }
}

}  // namespace game
