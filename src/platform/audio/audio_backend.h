// Where sound goes. A backend plays voices: one clip each, with its own volume, pitch, loop flag,
// pause state and position. The game never talks to a backend directly; AudioSource does.
//
//   SoftwareMixer       the voice state and the mixing arithmetic (resampling for pitch), shared by
//                       both backends and safe to use from the audio thread.
//   SdlAudioBackend     mixes into the SDL2_mixer output (see sdl_audio_backend.h).
//   SilentAudioBackend  plays nothing but keeps every voice's state, advancing positions with the
//                       real-time clock (rt::Time), and records what was started; used headless,
//                       when no device opens, and in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace rt {

// Identifies one playing voice; 0 is none. Ids are never reused within a run, even across
// backends, so a stale id simply reads as finished.
using VoiceId = std::uint64_t;

struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate, 0..3 (1 = as recorded)
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // True when nothing reaches a speaker.
    virtual bool silent() const = 0;

    // Starts the clip at `startSeconds` (clamped to the clip). Returns 0 for an empty clip.
    virtual VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                         double startSeconds) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void stopAll() = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void setSettings(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void seek(VoiceId voice, double seconds) = 0;
    // Started, not stopped and not run to its end (a paused voice is active).
    virtual bool active(VoiceId voice) const = 0;
    // Position in seconds within the clip (0 for an inactive voice).
    virtual double position(VoiceId voice) const = 0;

    // The listener: one volume over everything, and one pause of everything.
    virtual void setMasterVolume(float volume) = 0;
    virtual void setPausedAll(bool paused) = 0;
};

class SoftwareMixer {
public:
    VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds);
    void stop(VoiceId voice);
    void stopAll();
    void setPaused(VoiceId voice, bool paused);
    void setSettings(VoiceId voice, const VoiceSettings& settings);
    void seek(VoiceId voice, double seconds);
    bool active(VoiceId voice) const;
    double position(VoiceId voice) const;
    std::size_t voiceCount() const;

    void setMasterVolume(float volume);
    float masterVolume() const;
    void setPausedAll(bool paused);
    bool pausedAll() const;

    // Moves every running voice on by `seconds` of output time without producing sound.
    void advance(double seconds);
    // Adds `frames` interleaved stereo frames at `outputRate` to `out`, moving the voices on.
    void mix(float* out, int frames, int outputRate);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double frame = 0.0;  // position in clip frames
        VoiceSettings settings;
        bool paused = false;
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    // Moves the position on by `frames` clip frames; false when a non-looping voice ran out.
    static bool step(Voice& v, double frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float master_ = 1.0f;
    bool pausedAll_ = false;
};

// Both backends: the voice calls go to a SoftwareMixer. sync() runs before each of them.
class MixerBackend : public AudioBackend {
public:
    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    void setPaused(VoiceId voice, bool paused) override;
    void setSettings(VoiceId voice, const VoiceSettings& settings) override;
    void seek(VoiceId voice, double seconds) override;
    bool active(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void setMasterVolume(float volume) override;
    void setPausedAll(bool paused) override;

    SoftwareMixer& mixer() { return mixer_; }
    const SoftwareMixer& mixer() const { return mixer_; }

protected:
    virtual void sync() const {}
    mutable SoftwareMixer mixer_;
};

class SilentAudioBackend : public MixerBackend {
public:
    struct Played {
        std::string clip;  // the clip's name (its asset path)
        VoiceSettings settings;
        double startSeconds = 0.0;
    };

    std::string_view name() const override { return "silent"; }
    bool silent() const override { return true; }
    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds) override;

    // Every voice started so far, oldest first.
    const std::vector<Played>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    // Voices still playing or paused, as of the current real-time clock.
    std::size_t voiceCount() const {
        sync();
        return mixer_.voiceCount();
    }
    float masterVolume() const { return mixer_.masterVolume(); }
    bool pausedAll() const { return mixer_.pausedAll(); }

protected:
    // Advances the voices to the current real-time clock.
    void sync() const override;

private:
    std::vector<Played> history_;
    mutable double lastSync_ = -1.0;
};

}  // namespace rt
