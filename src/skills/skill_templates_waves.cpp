// The templates of the sword waves, the ice spear and the invulnerable combos. Each root is stored
// inactive (its behaviour finds its parts at its first cast) and, where its own triggers strike,
// carries a kinematic body so its hit boxes meet every monster hit box and the walls' colliders.
// Pictures are rt::Art's shapes of "Prefabs/Skill/" + a name; sounds "Sounds/SoundEffects/" + the
// skill's name.
//
// Shapes point along the object's local +x axis (the waves fly along it, the spear's band grows
// along it), except the four-part slash, whose +x points back to the player.
#include <string>
#include <vector>

#include "common/world_sprites.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/art/art.h"
#include "platform/render/curve.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "player/char_controller.h"
#include "player/player_body.h"
#include "skills/skill_ch_three_slash.h"
#include "skills/skill_growing_wave.h"
#include "skills/skill_ice_spear.h"
#include "skills/skill_mirror_attack.h"
#include "skills/skill_sword_wave.h"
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
using skill_templates::kSoul;
using skill_templates::kPrefix;
using skill_templates::kSortingLayer;

using skill_templates::kIce;
constexpr rt::Color kPurple{0.6f, 0.3f, 0.95f, 1.0f};
constexpr rt::Color kChristmas{0.8f, 0.95f, 1.0f, 1.0f};

// Sparks: a burst of `burst` when played, and `rate` a second while `looping`.
rt::ParticleSystem2D* AddWaveSparks(rt::GameObject& go, rt::Color colour, float radius, int burst, float rate,
                                   bool looping, bool playOnAwake = false) {
    return AddSparks(go, colour, radius, burst, rate, looping, playOnAwake, rt::FloatRange(0.25f, 0.5f),
                     rt::FloatRange(0.15f, 0.35f));
}

// --- Sword waves ---

// A crescent wave flying along +x: its hit box, the "WallChk" strip at its front, the flight's
// picture "Effect/StaticEff" over a trail of sparks, and the shatter "EndEffect".
template <class Behaviour>
void BuildSwordWave(rt::GameObject& root, const std::string& name, float length, rt::Color colour) {
    AddBody(root);
    AddHitBox<rt::BoxCollider2D>(root)->setSize({0.9f, length});
    rt::GameObject* wallChk = CreateChild(root, "WallChk", {0.35f, 0.0f});
    AddHitBox<rt::BoxCollider2D>(*wallChk)->setSize({0.3f, length * 0.7f});
    rt::GameObject* effect = CreateChild(root, "Effect");
    AddWaveSparks(*effect, colour, 0.4f, 6, 50.0f, true);
    rt::GameObject* flying = CreateChild(*effect, "StaticEff");
    AddPicture(*flying, name + "Wave", {1.1f, length}, colour.withAlpha(0.9f), 2);
    rt::GameObject* end = CreateChild(root, "EndEffect");
    AddPicture(*end, name + "Shatter", {length * 0.8f, length * 0.8f}, colour.withAlpha(0.8f), 2);
    AddWaveSparks(*end, colour, 0.5f, 18, 0.0f, false, true);
    end->setActive(false);
    AddSound(root, name);
    Finish<Behaviour>(root);
}

// --- Ice spear ---

rt::ParticleSystem2D* AddBandEmitter(rt::GameObject& vfx, const char* name, int order, int capacity) {
    rt::GameObject* obj = CreateChild(vfx, name);
    auto* ps = obj->addComponent<rt::ParticleSystem2D>();
    ps->setSortingLayerName(kSortingLayer);
    ps->setSortingOrder(order);
    ps->playOnAwake = false;
    ps->looping = true;
    ps->worldSpace = true;
    ps->rateOverTime = 0.0f;
    ps->startColor = kIce;
    ps->drag = 1.5f;
    ps->maxParticles = capacity;
    ps->sizeOverLifetime = rt::Curve::line(1.0f, 0.4f);
    ps->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    return ps;
}

void BuildIceSpear(rt::GameObject& root) {
    AddBody(root);
    AddSound(root, "IceSpear");
    rt::GameObject* vfx = CreateChild(root, "ThrustVFX");
    AddBandEmitter(*vfx, "Mist", 1, 256);
    AddBandEmitter(*vfx, "Frost", 3, 384);
    AddBandEmitter(*vfx, "Edge", 2, 256);
    AddBandEmitter(*vfx, "Crystal", 4, 256)->sprite = rt::Art::sprite("Prefabs/Skill/IceSpearCrystal");
    AddBandEmitter(*vfx, "Glint", 5, 32);
    Finish<SkillIceSpear>(root);
}

// --- Mirror combo ---

// A mirror image: the default player model's body and sword, tinted, on a body of its own driven by
// the dash's forces, with its hit box "AttackBox" ahead of it (the model faces -x unmirrored).
void BuildMirror(rt::GameObject& root, int index) {
    rt::GameObject* mirror = CreateChild(root, ("Mirror" + std::to_string(index)).c_str());
    auto* rb = mirror->addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
    rb->setMass(10.0f);
    rb->setLinearDamping(4.0f);
    rt::GameObject* model = CreateChild(*mirror, "Model");
    model->addComponent<rt::Animator>()->setController(CharacterModelController());
    rt::GameObject* center = CreateChild(*model, "Center");
    rt::SpriteRenderer* body =
        AddWorldSprite(*center, std::string(CharController::kModelPrefix) + "NormalModel", 1);
    body->flipX = true;
    body->color = kSoul.withAlpha(0.7f);
    rt::GameObject* weapon = CreateChild(*model, "Weapon", {0.0f, -0.05f});
    rt::GameObject* centerW = CreateChild(*weapon, "CenterW");
    rt::GameObject* img = CreateChild(*centerW, "Img", {-0.38f, 0.0f});
    img->transform().setLocalRotation(135.0f);
    img->transform().setLocalScale({0.7f, 0.7f});
    AddWorldSprite(*img, "Images/Equipment/Weapon/Sword0000", 2)->color = kSoul.withAlpha(0.8f);
    rt::GameObject* box = CreateChild(*mirror, "AttackBox");
    AddHitBox<rt::BoxCollider2D>(*box)->setSize({1.5f, 1.5f});
    mirror->addComponent<MirrorAttackObj>();
    mirror->setActive(false);
}

void BuildMirrorAttack(rt::GameObject& root) {
    AddBody(root);
    AddHitBox<rt::CircleCollider2D>(root)->setRadius(6.0f);
    rt::GameObject* effect = CreateChild(root, "Effect");
    AddWaveSparks(*effect, kSoul, 0.5f, 16, 0.0f, false);
    AddSound(*effect, "MirrorAttack");
    for (int k = 0; k < SkillMirrorAttack::mirrorNum; ++k) BuildMirror(root, k);
    Finish<SkillMirrorAttack>(root);
}

// --- Growing waves ---

template <class Behaviour>
void BuildGrowingWave(rt::GameObject& root, const std::string& name, rt::Color colour) {
    AddBody(root);
    // A crescent bowed forward (+x), 1.3 tall at scale 1.
    auto* poly = AddHitBox<rt::PolygonCollider2D>(root);
    poly->setPoints({{-0.15f, 0.65f}, {0.2f, 0.35f}, {0.3f, 0.0f}, {0.2f, -0.35f}, {-0.15f, -0.65f}, {0.0f, 0.0f}});
    AddPicture(root, name, {0.6f, 1.4f}, colour.withAlpha(0.9f), 2);
    rt::GameObject* effect = CreateChild(root, "Effect");
    AddWaveSparks(*effect, colour, 0.3f, 8, 60.0f, true);
    AddSound(root, name);
    Finish<Behaviour>(root);
}

// --- Four-part slash ---

void BuildChThreeSlash(rt::GameObject& root) {
    AddBody(root);
    // Parts "Attack0".."Attack3" across the object (+x back toward the player); the fourth part
    // to open ("Attack2") is the widest.
    struct Part {
        int name;
        float turn;
        rt::Vec2 size;
    };
    const Part parts[] = {{0, -20.0f, {2.4f, 2.6f}}, {1, 20.0f, {2.4f, 2.6f}}, {2, 0.0f, {3.0f, 3.2f}},
                          {3, -4.0f, {2.4f, 2.6f}}};
    for (const Part& p : parts) {
        rt::GameObject* part = CreateChild(root, ("Attack" + std::to_string(p.name)).c_str());
        part->transform().setLocalRotation(p.turn);
        AddHitBox<rt::BoxCollider2D>(*part)->setSize(p.size);
        rt::ParticleSystem2D* ps = AddWaveSparks(*part, kSoul, p.size.x * 0.3f, 1, 0.0f, false);
        ps->sprite = rt::Art::sprite(std::string(kPrefix) + "ChThreeSlash");
        ps->startSpeed = 0.0f;
        ps->startSize = p.size.y;
        ps->startLifetime = 0.2f;
        ps->shapeRadius = 0.0f;
        ps->startRotation = p.turn;
        AddSound(*part, "ChThreeSlash" + std::to_string(p.name));
    }
    Finish<SkillChThreeSlash>(root);
}


}  // namespace

void RegisterWaveSkillTemplates() {
    rt::Scene::registerTemplate(std::string(kPrefix) + "Geomgi",
                                [](rt::GameObject& r) { BuildSwordWave<SkillGeomgi>(r, "Geomgi", 1.8f, kSoul); });
    rt::Scene::registerTemplate(std::string(kPrefix) + "PowerGeomgi", [](rt::GameObject& r) {
        BuildSwordWave<SkillPowerGeomgi>(r, "PowerGeomgi", 2.3f, kPurple);
    });
    Register("IceSpear", BuildIceSpear);
    Register("MirrorAttack", BuildMirrorAttack);
    rt::Scene::registerTemplate(std::string(kPrefix) + "ChristmasGeomgi", [](rt::GameObject& r) {
        BuildGrowingWave<SkillChistmasGeomgi>(r, "ChristmasGeomgi", kChristmas);
    });
    rt::Scene::registerTemplate(std::string(kPrefix) + "PurpleWaveGeomgi", [](rt::GameObject& r) {
        BuildGrowingWave<SkillPurpleWaveGeomgi>(r, "PurpleWaveGeomgi", kPurple);
    });
    Register("ChThreeSlash", BuildChThreeSlash);
}

}  // namespace game
