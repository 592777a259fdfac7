/*
 * Holds the one audio backend and the listener settings, both in a single function-local state.
 * Every change of backend goes through install, which pushes the listener settings into the
 * newcomer, so volume, mute and pause survive a switch. Listener setters store their value first
 * and then apply the whole listener to the current backend, creating a silent one if none exists
 * yet. Nothing here locks that state.
 */
#include "platform/audio/audio.h"

#include <cmath>
#include <string>

#include "platform/audio/sdl_audio_backend.h"
#include "platform/core/log.h"

namespace rt {

namespace {

struct ListenerState {
    float volume = 1.0f;
    bool muted = false;
    bool appPaused = false;
};

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    ListenerState listener;
};

AudioState& state() {
    static AudioState s;
    return s;
}

void applyListener(AudioBackend& b) {
    const ListenerState& l = state().listener;
    b.setMasterVolume(l.muted ? 0.0f : l.volume);
    b.setPausedAll(l.appPaused);
}

// Silences the old backend before replacing it, then stores the new one before applying the
// listener. After this call s.backend is never null.
void install(std::unique_ptr<AudioBackend> b) {
    AudioState& s = state();
    if (s.backend) s.backend->stopAll();
    s.backend = b ? std::move(b) : std::make_unique<SilentAudioBackend>();
    applyListener(*s.backend);
}

}  // namespace

bool Audio::open() {
    // A second open keeps the running device and its voices; only a silent backend is replaced.
    if (!backend().silent()) return true;
    std::string error;
    auto sdl = SdlAudioBackend::open(error);
    if (!sdl) {
        log("[Audio] No audio device (" + error + "); sound is off for this run.");
        install(std::make_unique<SilentAudioBackend>());
        return false;
    }
    install(std::move(sdl));
    return true;
}

void Audio::close() { install(nullptr); }

AudioBackend& Audio::backend() {
    AudioState& s = state();
    // Created on first use. This cannot recurse, because install works on the state directly and
    // never calls backend().
    if (!s.backend) install(nullptr);
    return *s.backend;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) { install(std::move(backend)); }

SilentAudioBackend* Audio::silentBackend() { return dynamic_cast<SilentAudioBackend*>(&backend()); }

void Audio::log(std::string_view line) { Log::warning(line); }

void AudioListener::setVolume(float volume) {
    // NaN and infinities become 0, so a bad value gives silence rather than full volume.
    state().listener.volume = std::isfinite(volume) ? (volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume)) : 0.0f;
    applyListener(Audio::backend());
}
float AudioListener::volume() { return state().listener.volume; }

void AudioListener::setMute(bool mute) {
    state().listener.muted = mute;
    applyListener(Audio::backend());
}
bool AudioListener::muted() { return state().listener.muted; }

void AudioListener::setApplicationPaused(bool paused) {
    state().listener.appPaused = paused;
    applyListener(Audio::backend());
}
bool AudioListener::applicationPaused() { return state().listener.appPaused; }

void AudioListener::reset() {
    state().listener = ListenerState{};
    applyListener(Audio::backend());
}

}  // namespace rt
