/*
 * Makes sound clips out of their paths instead of reading audio files. A path is classified by
 * folder and name, its hash seeds a small generator, and the numbers drawn from that choose the
 * tune or effect, so the same path gives the same samples each time. AudioClip::load puts a cache
 * in front of this and also remembers paths that name no sound. The cache has no lock.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <optional>

#include "platform/audio/audio.h"

namespace rt {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr std::string_view kMusicFolder = "Sounds/BGMs/";
constexpr std::string_view kEffectsFolder = "Sounds/SoundEffects/";

std::uint64_t hashName(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Small deterministic generator (splitmix64), so a path always gives the same sound.
class Dice {
public:
    // Equal seeds give equal sequences, so the order of the draws is part of each sound: adding,
    // removing or moving a draw changes the values that follow it.
    explicit Dice(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // n must be above zero, as it is the divisor. The result lies in 0..n-1.
    int pick(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t s_;
};

// Equal temperament with note 69 at 440 Hz; 12 notes lower, 57 gives 220 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Short fade at both ends so a note (or a whole loop) starts and ends at zero.
double edgeFade(std::size_t i, std::size_t n, std::size_t fade) {
    // With a fade of 110 the gain is 0 at the first sample, 0.5 at index 55 and 1 from index 110,
    // mirrored at the end. i must be below n, or the unsigned fromEnd wraps.
    if (fade == 0 || n == 0) return 1.0;
    double a = i < fade ? static_cast<double>(i) / static_cast<double>(fade) : 1.0;
    std::size_t fromEnd = n - 1 - i;
    double b = fromEnd < fade ? static_cast<double>(fromEnd) / static_cast<double>(fade) : 1.0;
    return std::min(a, b);
}

// A looping melody over a bass line. Boss tracks are minor, faster and brighter.
std::vector<float> makeMusic(std::string_view path, bool boss) {
    Dice dice(hashName(path));
    static constexpr int kMajorPenta[] = {0, 2, 4, 7, 9};
    static constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 11};
    const int* scale = boss ? kMinor : kMajorPenta;
    // Must match the length of the chosen table, since it bounds the index into scale.
    const int scaleSize = boss ? 7 : 5;

    const double bpm = boss ? dice.range(140.0, 160.0) : dice.range(96.0, 118.0);
    // At 100 beats per minute a step lasts 0.3 s, and the 16 steps make a loop of 4.8 s.
    const double stepSeconds = 60.0 / bpm / 2.0;  // eighth notes
    const int steps = 16;
    const std::size_t stepFrames = static_cast<std::size_t>(stepSeconds * AudioClip::kSampleRate);
    const int root = 57 + dice.pick(6);  // A3..D4

    // The length is a whole number of steps, so the loop point falls on a step boundary, where the
    // edge fades have brought the sound to zero.
    std::vector<float> out(stepFrames * steps, 0.0f);
    int degree = dice.pick(scaleSize);
    for (int s = 0; s < steps; ++s) {
        // Random walk over the scale; an occasional rest, never on the first step.
        degree = std::clamp(degree + dice.pick(5) - 2, 0, scaleSize * 2 - 1);
        // The test of s comes first, so step 0 makes no draw here; swapping the operands would
        // shift all later draws.
        bool rest = s > 0 && dice.pick(6) == 0;
        // Degrees run over two octaves. With root 57 and the five-note scale, degree 6 is one
        // octave up plus scale[1], so 57 + 12 + 2 = 71.
        const int note = root + 12 * (degree / scaleSize) + scale[degree % scaleSize];
        const double f = midiToHz(note);
        // The bass sits two octaves under the root and changes every four steps: steps 4-7 and
        // 12-15 rise by scale[3], which is 7 semitones in the major table and 5 in the minor one.
        const double bassF = midiToHz(root - 24 + ((s / 4) % 2 == 1 ? scale[std::min(3, scaleSize - 1)] : 0));
        const std::size_t base = static_cast<std::size_t>(s) * stepFrames;
        for (std::size_t i = 0; i < stepFrames; ++i) {
            // Time restarts with each step, so each note begins at phase zero with a fresh decay.
            const double t = static_cast<double>(i) / AudioClip::kSampleRate;
            const double env = std::exp(-t * (boss ? 7.0 : 5.0)) * edgeFade(i, stepFrames, 110);
            double v = 0.0;
            if (!rest) {
                const double ph = kTwoPi * f * t;
                // Triangle-ish tone for the stage tracks, a harder edge for the boss ones.
                v += boss ? 0.10 * (std::sin(ph) + 0.35 * std::sin(3.0 * ph) + 0.15 * std::sin(5.0 * ph))
                          : 0.11 * (std::sin(ph) - 0.11 * std::sin(3.0 * ph));
                v *= env;
            }
            // Outside the rest test, so the bass keeps sounding on even steps while the melody
            // rests.
            if (s % 2 == 0) {
                const double bassEnv = std::exp(-t * 3.0) * edgeFade(i, stepFrames, 110);
                v += 0.07 * std::sin(kTwoPi * bassF * t) * bassEnv;
            }
            out[base + i] = static_cast<float>(v);
        }
    }
    return out;
}

// A blip, a two-tone beep, a noise burst or a chirp with noise, 50-300 ms long.
std::vector<float> makeEffect(std::string_view path) {
    Dice dice(hashName(path));
    const int kind = dice.pick(4);
    const double seconds = dice.range(0.05, 0.30);
    const std::size_t n = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
    const double f0 = dice.range(300.0, 1400.0);
    const double f1 = f0 * dice.range(0.45, 2.2);
    // Scaled by the length so that short and long effects die away alike: at the end the envelope
    // is exp(-d/6) for a drawn d, about 0.37 for 6 and 0.03 for 22, before the edge fade.
    const double decay = dice.range(6.0, 22.0) / seconds / 6.0;
    const double level = dice.range(0.16, 0.24);
    const double cutoff = dice.range(0.05, 0.6);  // one-pole low-pass factor for the noise

    std::vector<float> out(n, 0.0f);
    // Phase is summed sample by sample, so the wave stays continuous while its frequency changes;
    // computing it from t and the current frequency would cause jumps.
    double phase = 0.0;
    double lp = 0.0;
    // A separate stream for the noise, seeded differently so that it does not repeat the draws
    // that chose the parameters.
    Dice noise(hashName(path) ^ 0x5A5A5A5A5A5A5A5Aull);
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        const double t = static_cast<double>(i) / AudioClip::kSampleRate;
        const double env = std::exp(-t * decay) * edgeFade(i, n, 44);
        double v = 0.0;
        switch (kind) {
            case 0: {  // sine sweep
                phase += kTwoPi * (f0 + (f1 - f0) * u) / AudioClip::kSampleRate;
                v = std::sin(phase);
                break;
            }
            case 1: {  // square, jumping to the second tone half way
                phase += kTwoPi * (u < 0.5 ? f0 : f1) / AudioClip::kSampleRate;
                v = 0.6 * (std::sin(phase) >= 0.0 ? 1.0 : -1.0);
                break;
            }
            case 2: {  // filtered noise
                // Each sample moves lp towards a random value by the cutoff fraction: near 0.05 it
                // follows slowly and sounds dull, near 0.6 it keeps more of the hiss.
                lp += cutoff * (noise.range(-1.0, 1.0) - lp);
                v = lp * 2.0;
                break;
            }
            default: {  // chirp with a little noise
                // Runs from f1 to f0, the reverse of the sweep above, and u * u makes it start
                // slowly: half way through, only a quarter of the change is done.
                phase += kTwoPi * (f1 + (f0 - f1) * u * u) / AudioClip::kSampleRate;
                lp += cutoff * (noise.range(-1.0, 1.0) - lp);
                v = 0.7 * std::sin(phase) + 0.5 * lp;
                break;
            }
        }
        // The noise kinds can go beyond 1, so the clamp comes before the envelope and level; the
        // output then stays within 0.24 either way.
        out[i] = static_cast<float>(std::clamp(v, -1.0, 1.0) * env * level);
    }
    return out;
}

// Which sound a path names, if any.
enum class ClipKind { None, Music, BossMusic, Effect };

ClipKind classify(std::string_view path) {
    if (path.starts_with(kMusicFolder)) {
        std::string_view rest = path.substr(kMusicFolder.size());
        auto numbered = [&](std::string_view stem) {
            // Exactly one digit from 0 to 2 may follow the stem, so "BGM1" matches while "BGM3"
            // and "BGM10" do not. The length test also keeps "BGMBoss1" from matching the shorter
            // stem.
            return rest.size() == stem.size() + 1 && rest.starts_with(stem) && rest.back() >= '0' && rest.back() <= '2';
        };
        if (numbered("BGMBoss")) return ClipKind::BossMusic;
        if (numbered("BGM")) return ClipKind::Music;
        return ClipKind::None;
    }
    if (path.starts_with(kEffectsFolder)) {
        std::string_view name = path.substr(kEffectsFolder.size());
        // Effects must lie directly in the folder; any other non-empty name there is accepted and
        // gets a sound.
        if (name.empty() || name.find('/') != std::string_view::npos) return ClipKind::None;
        return ClipKind::Effect;
    }
    return ClipKind::None;
}

// The transparent std::less<> lets load() look up a string_view without building a string first.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> c;
    return c;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate) {}

std::shared_ptr<const AudioClip> AudioClip::synthesize(std::string_view path) {
    switch (classify(path)) {
        case ClipKind::Music: return std::make_shared<AudioClip>(std::string(path), makeMusic(path, false));
        case ClipKind::BossMusic: return std::make_shared<AudioClip>(std::string(path), makeMusic(path, true));
        case ClipKind::Effect: return std::make_shared<AudioClip>(std::string(path), makeEffect(path));
        case ClipKind::None: break;
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    auto clip = synthesize(path);
    if (!clip) Audio::log("[Audio] No sound at \"" + std::string(path) + "\"; the clip is left empty.");
    // A null clip is stored too, so an unknown path is logged once and later loads return null
    // quietly until the cache is cleared.
    c.emplace(std::string(path), clip);
    return clip;
}

// Drops only the cache's references; a clip still held by a voice lives on, and loading its path
// again builds a new object with equal samples.
void AudioClip::clearCache() { cache().clear(); }

}  // namespace rt
