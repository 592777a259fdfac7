// Sound data: mono float samples at a fixed rate, loaded by asset path and cached per path.
//
// The game ships no sound files. Every clip is made in code, the same for the same path on
// every run: "Sounds/BGMs/BGM0".."BGM2" and "Sounds/BGMs/BGMBoss0".."BGMBoss2" are short looping
// melodies of a few seconds, "Sounds/SoundEffects/<name>" are blips and noises of 50-300 ms.
// Any other path is a missing asset: load() returns nullptr and reports it once.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class AudioClip {
public:
    static constexpr int kSampleRate = 22050;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

    // The asset path the clip was loaded from (or the name it was made with).
    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    std::size_t frameCount() const { return samples_.size(); }
    // Length in seconds.
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }

    // The clip at an asset path, made on first use and kept for the rest of the run; nullptr for
    // a path that holds no sound.
    static std::shared_ptr<const AudioClip> load(std::string_view path);
    // Makes the clip for a path without the cache (nullptr for a path that holds no sound).
    static std::shared_ptr<const AudioClip> synthesize(std::string_view path);
    // Forgets every cached clip (sources that hold one keep it alive).
    static void clearCache();

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace rt
