// The game's music on "BgmManager": one looping track per kind of place, the boss track that
// belongs to it, short fade-ins whenever the music starts, switches or resumes, a pause while a
// gameplay panel holds the game, and a volume that follows the music level of the settings.
//
// The host carries the one audio source that plays all music (set to loop). Three tracks, 0 to
// 2, each a pair of clips loaded by path: kStageTrackPath + n and kBossTrackPath + n.
//
//   towers 0 to 11         track 0, base volume 0.52 (its boss track too)
//   tower 12 (the last)    track 1, base volume 0.46 (its boss track too)
//   every other world      track 2, base volume 0.48, its boss track 0.38
//
// The volume the music is meant to have is base volume x level x 0.1 (level 0 to 10, read from
// the settings each time a volume is computed). Fades wait in game time, so a fade started while
// a panel holds the game at time scale 0 leaves the music silent until time runs again.
//
// Callers: the start (1 s of game time after play begins: the start panel holds game time at 0
// until it is touched), the stage change (SetChangeStage), the boss room and the floor clear
// (SetChangeBossBgm), every pausing panel (SetPauseAudio) and the music level's controls
// (ChangeBGMvolume). Nothing of this is saved.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class AudioSource;
}

namespace game {

class StageManager;

class BackgroundMusicManager : public rt::Component {
public:
    static constexpr const char* kHostName = "BgmManager";
    static constexpr const char* kStageTrackPath = "Sounds/BGMs/BGM";
    static constexpr const char* kBossTrackPath = "Sounds/BGMs/BGMBoss";

    static constexpr int kTowerTrack = 0;
    static constexpr int kLastTowerTrack = 1;
    static constexpr int kOtherWorldTrack = 2;
    static constexpr int kLastTowerType = 12;
    static constexpr float kTowerVolume = 0.52f;
    static constexpr float kLastTowerVolume = 0.46f;
    static constexpr float kOtherWorldVolume = 0.48f;
    static constexpr float kOtherWorldBossVolume = 0.38f;

    // Game seconds between the start and the first track.
    static constexpr float kFirstTrackDelay = 1.0f;
    // A fade-in rises in kFadeSteps steps, one every kFadeInStepSeconds of game time; a fade-out
    // falls by the same step every kFadeOutStepSeconds.
    static constexpr int kFadeSteps = 10;
    static constexpr float kFadeInStepSeconds = 0.02f;
    static constexpr float kFadeOutStepSeconds = 0.015f;
    // The name every fade runs under (stopping it stops them all).
    static constexpr const char* kFadeRoutine = "Fade";

    struct TrackChoice {
        int track = kTowerTrack;
        float baseVolume = kTowerVolume;
    };
    // The track of a place: an other world (any type) or the tower of `towerType`.
    static TrackChoice ChooseTrack(bool inOtherWorld, int towerType);
    // The asset paths of track n.
    static std::string StageTrackPath(int n) { return kStageTrackPath + std::to_string(n); }
    static std::string BossTrackPath(int n) { return kBossTrackPath + std::to_string(n); }

    // Finds the source on the host (and gives a host without one a looping source of its own).
    void awake() override;
    // Finds the tower-position owner on "GameManager", applies the music level and starts the
    // wait for the first track.
    void start() override;

    // Chooses the track for the current tower position and switches to it. Nothing happens
    // without a tower-position owner. Virtual so that a test can record the call.
    virtual void SetChangeStage();
    // Switches to track n: stops the fades, loads the pair of clips when n is a new number
    // (position and pTime back to 0), leaves the boss track, plays from volume 0 and fades in.
    // Playing again the track already on the source starts it over from its beginning.
    void SetBGM(int n);
    // The boss track on (the stage track's position is remembered) or off (the stage track
    // resumes from there). A switch to the state already in force is ignored. A fade already
    // running is not stopped: the two step together, which only shortens the rise. Virtual so
    // that a test can record the call.
    virtual void SetChangeBossBgm(bool on);
    // true pauses the music (nothing else); false resumes it where it was, at volume 0, stops
    // the fades and fades in.
    void SetPauseAudio(bool t);
    // Applies the music level at once, without a fade: base volume x level x 0.1, or 0 below
    // level 1.
    void ChangeBGMvolume();
    // Stop the fades, then fade in (on) or fade out and pause (off). For controls of the scene.
    void CallOnRoutine();
    void CallOffRoutine();

    // What plays, for the state digest and tests.
    rt::AudioSource* source() const { return bgmAS.get(); }
    // The name (asset path) of the clip on the source; "" without a source or clip.
    std::string ClipName() const;
    bool IsPlaying() const;
    bool IsPaused() const;
    float Volume() const;
    float Position() const;

    rt::Ref<rt::AudioSource> bgmAS;
    rt::Ref<StageManager> stageManager;
    int nowBGMnum = -1;
    std::shared_ptr<const rt::AudioClip> nowBGM;
    std::shared_ptr<const rt::AudioClip> nowBossBGM;
    bool nowBossBgmOn = false;
    // Position of the stage track, remembered while the boss track plays.
    float pTime = 0.0f;
    float standardBGMVolume = kTowerVolume;
    // The volume the music is meant to have now.
    float saveVolume = 0.0f;

private:
    static int MusicLevel();
    void StartFadeIn();
    static rt::Routine FirstTrackRoutine(BackgroundMusicManager* self);
    static rt::Routine OnRoutine(BackgroundMusicManager* self);
    static rt::Routine OffRoutine(BackgroundMusicManager* self);
};

}  // namespace game
