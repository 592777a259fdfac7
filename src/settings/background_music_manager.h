// The game's music on "BgmManager": the floor's track, switched at a stage change and while a
// boss fight runs.
//
// Still partial: only the switches exist. SetChangeStage counts the stage changes that have
// ended, SetChangeBossBgm keeps whether the boss music is on, SetPauseAudio whether the music is
// paused; no track is chosen or played yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class BackgroundMusicManager : public rt::Component {
public:
    // A stage change has ended on a new floor: the floor's track starts. Virtual so that a test
    // can record the call.
    virtual void SetChangeStage() { ++stageChanges; }
    // The boss music starts (on) or ends (off), back to the floor's track.
    virtual void SetChangeBossBgm(bool on) { bossBgmOn = on; }

    void ChangeBGMvolume() {}  // the music level; waits for the music itself
    // Pauses (true) the music, or restarts it (false) from silence with a fade-in.
    void SetPauseAudio(bool t) { audioPaused = t; }

    int stageChanges = 0;
    bool audioPaused = false;
    bool bossBgmOn = false;
};

}  // namespace game
