// The audio service: which backend plays, the listener (one volume, mute, and the pause of
// everything while the application is paused), and the service's log line.
//
// At start-up the app calls Audio::open(). Without a usable device it falls back to the silent
// backend and logs one line; the game behaves the same either way. Before open() (headless runs,
// tests) the silent backend is in place.
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/audio_backend.h"

namespace rt {

class Audio {
public:
    // Opens the SDL2_mixer output. True when a device is open; false (silent backend, one log
    // line) when none can be opened.
    static bool open();
    // Closes the device, if any, and goes back to the silent backend.
    static void close();

    // The backend in use (the silent one unless something else was opened or installed).
    static AudioBackend& backend();
    // Installs a backend (tests, tools); the listener's state is applied to it. nullptr installs a
    // fresh silent backend. Voices of the previous backend end.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // The backend when it is the silent one, else nullptr.
    static SilentAudioBackend* silentBackend();

    // Writes one of the service's lines to the game's log (rt::Log, as a warning).
    static void log(std::string_view line);
};

// The one listener of the game.
class AudioListener {
public:
    // Overall volume 0..1 over every source.
    static void setVolume(float volume);
    static float volume();
    static void setMute(bool mute);
    static bool muted();
    // The runner calls this with the application's pause signal: everything pauses and resumes
    // where it was. Sources keep their own pause state apart from this.
    static void setApplicationPaused(bool paused);
    static bool applicationPaused();
    // Back to volume 1, not muted, not paused.
    static void reset();
};

}  // namespace rt
