/*
 * Keeps a source's original volume and computes the heard volume from it at each enable. Because
 * standardSound is never overwritten by the scaled value, repeated enables do not add up: 0.8 at
 * level 5 gives 0.4 every time.
 */
#include "settings/audio/sound_effect_helper.h"

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "settings/environment_set.h"

namespace game {

void SoundEffectHelper::awake() {
    rt::AudioSource* source = gameObject().getComponent<rt::AudioSource>();
    if (!source) {
        setEnabled(false);
        return;
    }
    thisAS = rt::Ref<rt::AudioSource>(source);
    standardSound = source->volume();
    found_ = true;
}

void SoundEffectHelper::onEnable() {
    if (!found_) return;
    rt::AudioSource* source = thisAS.get();
    if (!source) return;
    const int level = EnvironmentSet::fxLv();
    source->setVolume(level >= 1 ? standardSound * static_cast<float>(level) * 0.1f : 0.0f);
}

rt::AudioSource* AddBakedSound(rt::GameObject& go, std::string_view clip) {
    auto* source = go.addComponent<rt::AudioSource>();
    source->setClip(rt::AudioClip::load(std::string(clip)));
    // Added after the source, because the helper's awake looks for one on the object.
    go.addComponent<SoundEffectHelper>();
    return source;
}

}  // namespace game
