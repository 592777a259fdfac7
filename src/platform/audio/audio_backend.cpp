/*
 * Keeps a list of playing voices and moves them on either by mixing samples into an output buffer
 * or by elapsed time alone. SoftwareMixer guards its state with one mutex, taken by each public
 * call, while find and step expect the caller to hold it. MixerBackend forwards each call after
 * sync(), so a change takes effect from the present moment and not from the last update. The
 * silent backend uses that hook to catch up with the real-time clock.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/time.h"

namespace rt {

namespace {

// Shared by all mixers and starting at 1, which keeps 0 free to mean no voice.
std::atomic<VoiceId> g_nextVoice{1};

VoiceSettings clamped(const VoiceSettings& s) {
    VoiceSettings c = s;
    c.volume = std::isfinite(c.volume) ? std::clamp(c.volume, 0.0f, 1.0f) : 0.0f;
    // A pitch that is not finite falls back to normal speed, whereas a bad volume falls back to
    // silence.
    c.pitch = std::isfinite(c.pitch) ? std::clamp(c.pitch, 0.0f, 3.0f) : 1.0f;
    return c;
}

// Turns seconds into a position in clip frames, held within 0 and the frame count. At 44100 Hz,
// 0.5 s gives 22050; a time past the end gives the count itself, one beyond the last sample, which
// mix() has to handle before reading.
double clampFrame(const AudioClip& clip, double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) return 0.0;
    const double f = seconds * clip.frequency();
    const double n = static_cast<double>(clip.frameCount());
    return f > n ? n : f;
}

}  // namespace

// ---------------------------------------------------------------- SoftwareMixer

SoftwareMixer::Voice* SoftwareMixer::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId SoftwareMixer::start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds) {
    if (!clip || clip->frameCount() == 0) return 0;
    Voice v;
    v.id = g_nextVoice.fetch_add(1);
    v.frame = clampFrame(*clip, startSeconds);
    v.clip = std::move(clip);
    v.settings = clamped(settings);
    // The voice is built before locking, so the audio thread waits only for the insertion.
    std::lock_guard lock(mutex_);
    if (voices_.capacity() == 0) voices_.reserve(32);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void SoftwareMixer::stop(VoiceId voice) {
    // Declared before the lock guard, so it is destroyed after the unlock; if this was the last
    // reference, the samples are freed without holding up the mixer.
    std::shared_ptr<const AudioClip> keep;  // released outside the lock
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    keep = std::move(it->clip);
    voices_.erase(it);
}

void SoftwareMixer::stopAll() {
    // Takes over all voices and, being declared before the guard, releases their clips after the
    // unlock.
    std::vector<Voice> gone;
    std::lock_guard lock(mutex_);
    gone.swap(voices_);
    // The swap left voices_ with no storage, so room is set aside again for later starts.
    voices_.reserve(32);
}

void SoftwareMixer::setPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->paused = paused;
}

void SoftwareMixer::setSettings(VoiceId voice, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->settings = clamped(settings);
}

void SoftwareMixer::seek(VoiceId voice, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->frame = clampFrame(*v->clip, seconds);
}

bool SoftwareMixer::active(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voice != 0 && find(voice) != nullptr;
}

double SoftwareMixer::position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    // Divides by the clip's own rate, not the output rate, so the result is clip time whatever the
    // pitch.
    return v ? v->frame / v->clip->frequency() : 0.0;
}

std::size_t SoftwareMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void SoftwareMixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float SoftwareMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void SoftwareMixer::setPausedAll(bool paused) {
    std::lock_guard lock(mutex_);
    pausedAll_ = paused;
}

bool SoftwareMixer::pausedAll() const {
    std::lock_guard lock(mutex_);
    return pausedAll_;
}

// On true the position is below the frame count, which mix() relies on when indexing samples. A
// loop keeps its overshoot: with 100 frames, moving from 98 by 5 gives 103 and wraps to 3. The
// fmod also copes with a move longer than several rounds of the clip.
bool SoftwareMixer::step(Voice& v, double frames) {
    v.frame += frames;
    const double n = static_cast<double>(v.clip->frameCount());
    if (v.frame < n) return true;
    if (!v.settings.loop) return false;
    v.frame = std::fmod(v.frame, n);
    return true;
}

void SoftwareMixer::advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0)) return;
    // Collects the clips of ended voices so that they are released after the unlock, as in stop().
    std::vector<std::shared_ptr<const AudioClip>> finished;
    std::lock_guard lock(mutex_);
    if (pausedAll_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = *it;
        if (!v.paused && !step(v, seconds * v.clip->frequency() * v.settings.pitch)) {
            finished.push_back(std::move(v.clip));
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

// Adds to the buffer without clearing or limiting it, so the caller supplies the starting
// contents. While everything is paused the buffer is left untouched and no voice moves.
void SoftwareMixer::mix(float* out, int frames, int outputRate) {
    if (frames <= 0 || outputRate <= 0) return;
    std::lock_guard lock(mutex_);
    if (pausedAll_) return;
    // Finished voices are dropped. Their clips are normally still held by the clip cache and by
    // the sources, so this rarely frees sample memory on the audio thread.
    std::size_t keep = 0;
    for (std::size_t vi = 0; vi < voices_.size(); ++vi) {
        Voice& v = voices_[vi];
        bool alive = true;
        if (!v.paused) {
            const std::vector<float>& s = v.clip->samples();
            const std::size_t n = s.size();
            // Clip frames per output frame. A 22050 Hz clip at pitch 1 in a 44100 Hz output moves
            // by 0.5, so every second output sample lies half way between two clip samples.
            const double stepFrames = v.settings.pitch * v.clip->frequency() / outputRate;
            const float gain = v.settings.volume * master_;
            // A zero move wraps a looping voice back to the start and ends any other, so s[i0]
            // below is never read past the end.
            if (v.frame >= static_cast<double>(n)) alive = step(v, 0.0);  // sought to the very end
            for (int i = 0; alive && i < frames; ++i) {
                const std::size_t i0 = static_cast<std::size_t>(v.frame);
                const double frac = v.frame - static_cast<double>(i0);
                const float a = s[i0];
                // The last sample blends towards the first one in a loop, which hides the seam,
                // and towards zero otherwise.
                const float b = i0 + 1 < n ? s[i0 + 1] : (v.settings.loop ? s[0] : 0.0f);
                const float x = (a + static_cast<float>(frac) * (b - a)) * gain;
                out[2 * i] += x;
                out[2 * i + 1] += x;
                if (!step(v, stepFrames)) {
                    alive = false;
                    break;
                }
            }
        }
        if (alive) {
            // Survivors are swapped down over the finished voices, which gather at the tail in one
            // pass and are cut off by the resize. The order of the survivors stays the same.
            if (keep != vi) std::swap(voices_[keep], voices_[vi]);
            ++keep;
        }
    }
    voices_.resize(keep);
}

// ---------------------------------------------------------------- MixerBackend

VoiceId MixerBackend::play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds) {
    // Syncing first matters for the silent backend: otherwise the new voice would later be moved
    // on by time that passed before it started.
    sync();
    return mixer_.start(std::move(clip), settings, startSeconds);
}
void MixerBackend::stop(VoiceId voice) {
    sync();
    mixer_.stop(voice);
}
void MixerBackend::stopAll() {
    sync();
    mixer_.stopAll();
}
void MixerBackend::setPaused(VoiceId voice, bool paused) {
    sync();
    mixer_.setPaused(voice, paused);
}
void MixerBackend::setSettings(VoiceId voice, const VoiceSettings& settings) {
    sync();
    mixer_.setSettings(voice, settings);
}
void MixerBackend::seek(VoiceId voice, double seconds) {
    sync();
    mixer_.seek(voice, seconds);
}
bool MixerBackend::active(VoiceId voice) const {
    sync();
    return mixer_.active(voice);
}
double MixerBackend::position(VoiceId voice) const {
    sync();
    return mixer_.position(voice);
}
void MixerBackend::setMasterVolume(float volume) {
    sync();
    mixer_.setMasterVolume(volume);
}
void MixerBackend::setPausedAll(bool paused) {
    // Time up to now is accounted for under the old pause state, so a resume does not make voices
    // jump over the pause.
    sync();
    mixer_.setPausedAll(paused);
}

// ---------------------------------------------------------------- SilentAudioBackend

VoiceId SilentAudioBackend::play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                                 double startSeconds) {
    // Recorded before the call below moves the clip away, with the settings as passed in, before
    // the mixer clamps them.
    if (clip) history_.push_back({clip->name(), settings, startSeconds});
    return MixerBackend::play(std::move(clip), settings, startSeconds);
}

void SilentAudioBackend::sync() const {
    const double now = Time::realtimeAsDouble();
    // A clock that went back (a reset between tests) restarts the count without moving voices.
    if (lastSync_ >= 0.0 && now > lastSync_) mixer_.advance(now - lastSync_);
    lastSync_ = now;
}

}  // namespace rt
