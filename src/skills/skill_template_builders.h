// Builders shared by the weapon-skill templates (skill_templates_*.cpp); internal to them.
// Every template root gets the same body, its pictures and its sound from one folder rule each.
#pragma once

#include <functional>
#include <string>

#include "common/world_sprites.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/curve.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "settings/audio/sound_effect_helper.h"

namespace game::skill_templates {

// What every weapon skill's template shares: its sorting layer, its path's stem and the colours of
// fire, soul and ice.
inline constexpr const char* kSortingLayer = "Skill";
inline constexpr const char* kPrefix = "Prefabs/Skill/";
inline constexpr rt::Color kFire{1.0f, 0.5f, 0.15f, 1.0f};
inline constexpr rt::Color kSoul{0.75f, 0.45f, 1.0f, 1.0f};
inline constexpr rt::Color kIce{0.55f, 0.85f, 1.0f, 1.0f};

// A kinematic body without gravity whose rotation is frozen: its trigger hit boxes meet every
// monster hit box (resting, moving or static), and only the behaviour turns the object.
inline void AddBody(rt::GameObject& root) {
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Kinematic);
    rb->setGravityScale(0.0f);
    rb->setFreezeRotation(true);
}

// The synthesised clip "Sounds/SoundEffects/<clip>" on an audio source of `go`.
inline void AddSound(rt::GameObject& go, const std::string& clip) {
    AddBakedSound(go, "Sounds/SoundEffects/" + clip);
}

// A child "Img" of `go` at `at`, scaled by `scale`, drawing "Prefabs/Skill/<art>" in `colour` on
// the "Skill" layer at sorting order `order`.
inline rt::SpriteRenderer* AddPicture(rt::GameObject& go, const std::string& art, rt::Vec2 scale, rt::Color colour,
                                      int order = 0, rt::Vec2 at = {}) {
    rt::GameObject* img = CreateChild(go, "Img", at);
    img->transform().setLocalScale(scale);
    auto* sr = img->addComponent<rt::SpriteRenderer>(std::string("Prefabs/Skill/") + art);
    sr->setSortingLayerName("Skill");
    sr->setSortingOrder(order);
    sr->color = colour;
    return sr;
}

// A trigger hit box at `offset`, switched off unless `live` (the timeline opens it).
template <class Collider>
Collider* AddHitBox(rt::GameObject& go, rt::Vec2 offset = {}, bool live = false) {
    auto* c = go.addComponent<Collider>();
    c->setTrigger(true);
    c->setOffset(offset);
    c->setEnabled(live);
    return c;
}

// Sparks on the "Skill" layer that fade to clear: a burst of `burst` when played, and `rate` a
// second while `looping`, living `lifetime` seconds at a size of `size`.
inline rt::ParticleSystem2D* AddSparks(rt::GameObject& go, rt::Color colour, float radius, int burst, float rate,
                                       bool looping, bool playOnAwake, rt::FloatRange lifetime,
                                       rt::FloatRange size) {
    auto* ps = go.addComponent<rt::ParticleSystem2D>();
    ps->setSortingLayerName(kSortingLayer);
    ps->setSortingOrder(1);
    ps->playOnAwake = playOnAwake;
    ps->looping = looping;
    ps->duration = looping ? 1.0f : 0.5f;
    ps->rateOverTime = rate;
    if (burst > 0) ps->bursts = {{0.0f, burst}};
    ps->shapeRadius = radius;
    ps->startLifetime = lifetime;
    ps->startSpeed = rt::FloatRange(0.8f, 2.5f);
    ps->startSize = size;
    ps->drag = 2.0f;
    ps->startColor = colour;
    ps->colorOverLifetime = rt::Gradient::twoKeys(rt::Color::white(), rt::Color::white().withAlpha(0.0f));
    ps->maxParticles = 96;
    return ps;
}

// Adds the skill's behaviour to its root and stores the root inactive: the behaviour finds its
// parts at its first cast.
template <class Behaviour>
Behaviour* Finish(rt::GameObject& root) {
    auto* b = root.addComponent<Behaviour>();
    root.setActive(false);
    return b;
}

// Registers the template "Prefabs/Skill/<name>" built by `build`.
inline void Register(const std::string& name, const std::function<void(rt::GameObject&)>& build) {
    rt::Scene::registerTemplate(std::string(kPrefix) + name, build);
}

}  // namespace game::skill_templates
