// A component that plays clips: the music on "BgmManager", the pooled effect sources under
// "FxManager", and sounds on gameplay objects.
//
//     auto* src = obj->addComponent<rt::AudioSource>();
//     src->setClip(rt::AudioClip::load("Sounds/BGMs/BGM0"));
//     src->setLoop(true);
//     src->setVolume(0.0f);
//     src->play();                    // from the start, or from a time set while stopped
//     src->pause(); src->unpause();   // resumes where it was
//     float t = src->time();          // position in seconds; setTime() moves it
//     src->playOneShot(clip, 0.5f);   // fire and forget, at this source's volume x 0.5
//
// Playing is real time: it goes on at time scale 0 (panels pause the music themselves).
// Disabling or destroying the component stops it. A source that is not active and enabled
// ignores play().
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {

class GameObject;

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Assigning a different clip stops what plays and puts the position back to 0.
    void setClip(std::shared_ptr<const AudioClip> clip);

    // Starts the clip from the position set while stopped (0 by default); restarts a playing or
    // paused source from there. Without a clip it only stops.
    void play();
    // Stops the clip and every one-shot of this source; the position returns to 0.
    void stop();
    void pause();
    void unpause();
    // Playing and not paused (a non-looping clip stops by itself at its end).
    bool isPlaying() const;
    bool isPaused() const { return paused_ && voiceActive(); }

    // Position in seconds within the clip. Set while stopped, it is where the next play() starts.
    float time() const;
    void setTime(float seconds);

    float volume() const { return settings_.volume; }
    void setVolume(float volume);
    float pitch() const { return settings_.pitch; }
    void setPitch(float pitch);
    bool loop() const { return settings_.loop; }
    void setLoop(bool loop);
    // Starts the clip whenever the component becomes active (sounds baked into effects).
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Plays a clip once over whatever this source plays, at volume() x volumeScale and pitch()
    // as they are now (later changes of the source do not reach it). pause(), unpause() and
    // stop() apply to it too.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    bool voiceActive() const;
    void pushSettings();

    std::shared_ptr<const AudioClip> clip_;
    VoiceSettings settings_;
    bool playOnAwake_ = false;
    VoiceId voice_ = 0;
    bool paused_ = false;
    float startAt_ = 0.0f;
    std::vector<VoiceId> oneShots_;
};

// A fixed set of sources handed out in rotation: next() gives source (last + 1) mod size, so with
// n sources n sounds overlap and the (n+1)-th restarts the oldest.
class AudioSourcePool {
public:
    AudioSourcePool() = default;
    explicit AudioSourcePool(const std::vector<AudioSource*>& sources);
    // The AudioSource of the host's children stem+"0" .. stem+(count-1) ("FxObject0"...); a missing
    // child or source leaves an empty slot.
    static AudioSourcePool fromChildren(const GameObject& host, std::string_view stem, int count);

    int size() const { return static_cast<int>(sources_.size()); }
    // Index of the source handed out last; -1 before the first.
    int lastIndex() const { return last_; }
    AudioSource* at(int index) const;
    // Advances the rotation and returns that source (nullptr for an empty slot or pool).
    AudioSource* next();
    // next(), then clip, pitch and volume set on it and played. Returns the source used.
    AudioSource* play(std::shared_ptr<const AudioClip> clip, float volume, float pitch = 1.0f);

private:
    std::vector<Ref<AudioSource>> sources_;
    int last_ = -1;
};

}  // namespace rt
