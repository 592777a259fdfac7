// Builders shared by the weapon-skill templates (skill_templates_*.cpp); internal to them.
// Every template root gets the same body and its sound from one folder rule.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game::skill_templates {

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
    go.addComponent<rt::AudioSource>()->setClip(rt::AudioClip::load("Sounds/SoundEffects/" + clip));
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

}  // namespace game::skill_templates
