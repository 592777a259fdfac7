/*
 * Opens the SDL audio device and feeds it from the software mixer. open() sets up the subsystem,
 * the device and the buffer, and installs the output hook last. From then on SDL's audio thread
 * calls the hook, which mixes floats into scratch_ and converts them to 16-bit samples. The
 * destructor undoes these steps in reverse order.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace rt {

namespace {
constexpr int kChunkFrames = 1024;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // The message is copied before any cleanup call, which could replace SDL's error text.
        error = SDL_GetError();
        return nullptr;
    }
    // allowed_changes 0: SDL converts to the device, so the hook always sees signed 16-bit stereo.
    if (Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels != 2 || rate <= 0) {
        error = "unexpected output format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->rate_ = rate;
    // Room for 4096 stereo frames, four times the chunk asked for, so the audio thread normally
    // need not allocate.
    b->scratch_.resize(static_cast<std::size_t>(kChunkFrames) * 2 * 4);
    Mix_HookMusic(&SdlAudioBackend::outputHook, b.get());
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HookMusic(nullptr, nullptr);  // the hook is not called again once this returns
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::outputHook(void* self, unsigned char* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(std::int16_t));
    const std::size_t need = static_cast<std::size_t>(frames) * 2;
    if (b->scratch_.size() < need) b->scratch_.resize(need);  // only if the device asks for more than planned
    std::fill(b->scratch_.begin(), b->scratch_.begin() + static_cast<std::ptrdiff_t>(need), 0.0f);
    b->mixer_.mix(b->scratch_.data(), frames, b->rate_);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    for (std::size_t i = 0; i < need; ++i) {
        // The sum of several voices can pass 1.0, and converting a float outside the 16-bit range
        // is undefined, so 1.5 is cut to 1.0 and becomes 32767.
        const float x = std::clamp(b->scratch_[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(x * 32767.0f);
    }
    // Any odd tail bytes stay silent.
    const int used = frames * static_cast<int>(2 * sizeof(std::int16_t));
    if (used < bytes) std::memset(stream + used, 0, static_cast<std::size_t>(bytes - used));
}

}  // namespace rt
