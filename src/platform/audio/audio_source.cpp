/*
 * Turns a component's clip and settings into voices of the shared audio backend, kept here only as
 * ids. The id voice_ stands for the main clip, with 0 for none, and oneShots_ holds the ids of
 * sounds laid over it. play() starts a main voice at startAt_, and the setters push later changes
 * to it. The pool hands out such sources in rotation, and an empty slot still uses up its turn.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"

namespace rt {

namespace {
// std::clamp would let NaN through, so a value that is not finite becomes the fallback: a pitch of
// 5 gives 3, a NaN pitch gives 1.
float clampOr(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }
}  // namespace

// A clip that ends by itself does not clear voice_, so a nonzero id alone is no proof of sound and
// the backend is asked too.
bool AudioSource::voiceActive() const { return voice_ != 0 && Audio::backend().active(voice_); }

// One-shots keep the volume and pitch they started with.
void AudioSource::pushSettings() {
    if (voice_) Audio::backend().setSettings(voice_, settings_);
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again keeps it playing and leaves a position set earlier in place.
    if (clip == clip_) return;
    if (voice_) Audio::backend().stop(voice_);
    voice_ = 0;
    paused_ = false;
    startAt_ = 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::play() {
    AudioBackend& b = Audio::backend();
    if (voice_) b.stop(voice_);
    voice_ = 0;
    paused_ = false;
    // The start position is used up even when nothing can start, so a later play() begins at 0
    // unless setTime() is called again.
    const float from = startAt_;
    startAt_ = 0.0f;
    if (!clip_ || !isActiveAndEnabled()) return;
    voice_ = b.play(clip_, settings_, from);
}

void AudioSource::stop() {
    AudioBackend& b = Audio::backend();
    if (voice_) b.stop(voice_);
    for (VoiceId v : oneShots_) b.stop(v);
    oneShots_.clear();
    voice_ = 0;
    paused_ = false;
    startAt_ = 0.0f;
}

void AudioSource::pause() {
    if (!voiceActive() && oneShots_.empty()) return;
    AudioBackend& b = Audio::backend();
    paused_ = true;
    if (voice_) b.setPaused(voice_, true);
    for (VoiceId v : oneShots_) b.setPaused(v, true);
}

void AudioSource::unpause() {
    if (!paused_) return;
    AudioBackend& b = Audio::backend();
    paused_ = false;
    if (voice_) b.setPaused(voice_, false);
    for (VoiceId v : oneShots_) b.setPaused(v, false);
}

bool AudioSource::isPlaying() const { return !paused_ && voiceActive(); }

float AudioSource::time() const {
    if (voiceActive()) return static_cast<float>(Audio::backend().position(voice_));
    return startAt_;
}

void AudioSource::setTime(float seconds) {
    const float t = clip_ ? clampOr(seconds, 0.0f, clip_->length(), 0.0f) : 0.0f;
    if (voiceActive()) {
        Audio::backend().seek(voice_, t);
    } else {
        voice_ = 0;
        startAt_ = t;
    }
}

void AudioSource::setVolume(float volume) {
    settings_.volume = clampOr(volume, 0.0f, 1.0f, 0.0f);
    pushSettings();
}

void AudioSource::setPitch(float pitch) {
    settings_.pitch = clampOr(pitch, 0.0f, 3.0f, 1.0f);
    pushSettings();
}

void AudioSource::setLoop(bool loop) {
    settings_.loop = loop;
    pushSettings();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    AudioBackend& b = Audio::backend();
    // Dropping the ids of finished one-shots here keeps the list from growing with every sound
    // played.
    std::erase_if(oneShots_, [&b](VoiceId v) { return !b.active(v); });
    VoiceSettings s = settings_;
    s.volume = clampOr(settings_.volume * volumeScale, 0.0f, 1.0f, 0.0f);
    s.loop = false;
    if (VoiceId v = b.play(std::move(clip), s, 0.0)) oneShots_.push_back(v);
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

std::unique_ptr<Component> AudioSource::cloneComponent() const {
    auto c = std::make_unique<AudioSource>();
    // Voice ids are left out, so the copy starts silent and cannot stop or pause the sounds of the
    // original.
    c->clip_ = clip_;
    c->settings_ = settings_;
    c->playOnAwake_ = playOnAwake_;
    return c;
}

// ---------------------------------------------------------------- AudioSourcePool

AudioSourcePool::AudioSourcePool(const std::vector<AudioSource*>& sources) {
    sources_.reserve(sources.size());
    for (AudioSource* s : sources) sources_.emplace_back(s);
}

AudioSourcePool AudioSourcePool::fromChildren(const GameObject& host, std::string_view stem, int count) {
    std::vector<AudioSource*> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(findComponent<AudioSource>(host, std::string(stem) + std::to_string(i)));
    }
    return AudioSourcePool(list);
}

AudioSource* AudioSourcePool::at(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return sources_[static_cast<std::size_t>(index)].get();
}

AudioSource* AudioSourcePool::next() {
    if (sources_.empty()) return nullptr;
    // With last_ at -1 the first call gives slot 0; three slots then go 0, 1, 2, 0.
    last_ = (last_ + 1) % size();
    return at(last_);
}

AudioSource* AudioSourcePool::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    AudioSource* s = next();
    if (!s) return nullptr;
    s->setClip(std::move(clip));
    s->setPitch(pitch);
    s->setVolume(volume);
    // setClip() leaves a voice with the same clip running, so this call is what restarts it from
    // the beginning.
    s->play();
    return s;
}

}  // namespace rt
