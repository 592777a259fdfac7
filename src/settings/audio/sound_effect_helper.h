// Scales the volume of a sound baked into a world object (an effect or a prop carrying its own
// audio source) by the effects level: the source's volume as found at creation x level x 0.1,
// set each time the object is enabled, 0 at level 0. A source keeps that volume until its object
// is enabled again. An object without an audio source switches this component off at creation.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class AudioSource;
class GameObject;
}

namespace game {

class SoundEffectHelper : public rt::Component {
public:
    void awake() override;
    void onEnable() override;

    // The source's volume as found at creation.
    float standardSound = 0.0f;

private:
    rt::Ref<rt::AudioSource> thisAS;
    bool found_ = false;
};

// A sound baked into `go`: an audio source playing the synthesised clip `clip` (a full path,
// "Sounds/SoundEffects/..."), scaled by the effects level through a SoundEffectHelper.
rt::AudioSource* AddBakedSound(rt::GameObject& go, std::string_view clip);

}  // namespace game
