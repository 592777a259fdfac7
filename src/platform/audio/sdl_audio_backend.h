// Sound through SDL2_mixer: the device is opened at 44.1 kHz stereo and every voice is mixed by
// the SoftwareMixer inside the mixer's output hook (on SDL's audio thread).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace rt {

class SdlAudioBackend : public MixerBackend {
public:
    static constexpr int kOutputRate = 44100;

    // Opens the device; nullptr and the reason in `error` when it cannot.
    static std::unique_ptr<SdlAudioBackend> open(std::string& error);
    ~SdlAudioBackend() override;

    std::string_view name() const override { return "sdl2_mixer"; }
    bool silent() const override { return false; }

private:
    SdlAudioBackend() = default;
    static void outputHook(void* self, unsigned char* stream, int bytes);

    int rate_ = kOutputRate;
    std::vector<float> scratch_;  // interleaved stereo floats, sized at open
};

}  // namespace rt
