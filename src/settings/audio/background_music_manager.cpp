/*
 * Plays the stage music and its boss variant through one audio source, and fades the volume in
 * whenever the music starts, switches or resumes. SetChangeStage picks a track and a base volume
 * from the StageManager and passes the track to SetBGM, while SetChangeBossBgm swaps between the
 * two loaded clips. Both mute the source first and leave the rise to StartFadeIn. They share
 * standardBGMVolume, the base from which OnRoutine and ChangeBGMvolume compute saveVolume with the
 * current music level.
 */
#include "settings/audio/background_music_manager.h"

#include "dungeon/stage_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "settings/settings.h"

namespace game {

BackgroundMusicManager::TrackChoice BackgroundMusicManager::ChooseTrack(bool inOtherWorld, int towerType) {
    // Tested first, so the tower type does not matter in another world: (true, 12) gives the other
    // world's track, not the last tower's.
    if (inOtherWorld) return {kOtherWorldTrack, kOtherWorldVolume};
    if (towerType == kLastTowerType) return {kLastTowerTrack, kLastTowerVolume};
    return {kTowerTrack, kTowerVolume};
}

int BackgroundMusicManager::MusicLevel() { return Settings::BgmVolume(); }

void BackgroundMusicManager::awake() {
    rt::AudioSource* src = gameObject().getComponent<rt::AudioSource>();
    if (!src) {
        src = gameObject().addComponent<rt::AudioSource>();
        // Looping is set only on a source created here; one already on the host keeps its own
        // setting.
        src->setLoop(true);
    }
    bgmAS = src;
}

void BackgroundMusicManager::start() {
    stageManager = rt::findComponent<StageManager>(scene(), "GameManager", true);
    if (!bgmAS) bgmAS = gameObject().getComponent<rt::AudioSource>();
    // No track is chosen yet, so this works with the default base volume until FirstTrackRoutine
    // calls SetChangeStage.
    ChangeBGMvolume();
    startRoutine("FirstTrack", FirstTrackRoutine(this));
}

rt::Routine BackgroundMusicManager::FirstTrackRoutine(BackgroundMusicManager* self) {
    co_await rt::WaitForSeconds(kFirstTrackDelay);
    self->SetChangeStage();
}

void BackgroundMusicManager::SetChangeStage() {
    const StageManager* stage = stageManager.get();
    if (!stage) return;
    const bool other = stage->nowStatusInOtherWorld;
    const TrackChoice choice = ChooseTrack(other, stage->GetTowerType(other));
    // Must be set before SetBGM, whose fade-in takes its target from this value.
    standardBGMVolume = choice.baseVolume;
    SetBGM(choice.track);
}

void BackgroundMusicManager::SetBGM(int n) {
    // A fade still running would go on writing its own volumes over the silence set below.
    stopRoutine(kFadeRoutine);
    rt::AudioSource* src = bgmAS.get();
    if (n != nowBGMnum) {
        nowBGMnum = n;
        nowBGM = rt::AudioClip::load(StageTrackPath(n));
        nowBossBGM = rt::AudioClip::load(BossTrackPath(n));
        pTime = 0.0f;
        if (src) {
            src->setClip(nowBGM);
            src->setTime(0.0f);
        }
    }
    // When n is unchanged the block above is skipped, so the source may still hold the boss clip;
    // the stage clip has to be put back here.
    if (nowBossBgmOn) {
        if (src) src->setClip(nowBGM);
        nowBossBgmOn = false;
    }
    if (src) {
        src->setVolume(0.0f);
        src->play();
    }
    StartFadeIn();
}

void BackgroundMusicManager::SetChangeBossBgm(bool on) {
    if (on == nowBossBgmOn) return;
    nowBossBgmOn = on;
    rt::AudioSource* src = bgmAS.get();
    float base = kOtherWorldVolume;
    if (on) {
        if (src) {
            // Read before the clip is replaced, since afterwards the source's time belongs to the
            // boss track.
            pTime = src->time();
            src->setClip(nowBossBGM);
            src->setVolume(0.0f);
            src->setTime(0.0f);
        }
        base = kOtherWorldBossVolume;
    } else if (src) {
        src->setClip(nowBGM);
        src->setTime(pTime);
        src->setVolume(0.0f);
    }
    if (src) src->play();
    // Only the other world has a separate boss volume; in the towers the base stays as
    // SetChangeStage left it.
    if (nowBGMnum == kOtherWorldTrack) standardBGMVolume = base;
    // A running fade is left alone on purpose: both step together and the rise only ends sooner.
    StartFadeIn();
}

void BackgroundMusicManager::SetPauseAudio(bool t) {
    rt::AudioSource* src = bgmAS.get();
    if (t) {
        // A fade that runs on raises only the volume of a paused source, which nobody hears.
        if (src) src->pause();
        return;
    }
    if (src) {
        // Muted before it resumes, so no moment at the old volume is heard ahead of the fade.
        src->setVolume(0.0f);
        src->unpause();
    }
    stopRoutine(kFadeRoutine);
    StartFadeIn();
}

void BackgroundMusicManager::ChangeBGMvolume() {
    const int level = MusicLevel();
    // For example, base 0.52 at level 5 gives 0.52 x 5 x 0.1 = 0.26.
    saveVolume = level >= 1 ? standardBGMVolume * static_cast<float>(level) * 0.1f : 0.0f;
    if (rt::AudioSource* src = bgmAS.get()) src->setVolume(saveVolume);
}

void BackgroundMusicManager::CallOnRoutine() {
    stopRoutine(kFadeRoutine);
    StartFadeIn();
}

void BackgroundMusicManager::CallOffRoutine() {
    stopRoutine(kFadeRoutine);
    if (isActiveAndEnabled()) startRoutine(kFadeRoutine, OffRoutine(this));
}

void BackgroundMusicManager::StartFadeIn() {
    // Routines belong to an active component; an inactive host keeps the volume its caller set.
    if (isActiveAndEnabled()) startRoutine(kFadeRoutine, OnRoutine(this));
}

rt::Routine BackgroundMusicManager::OnRoutine(BackgroundMusicManager* self) {
    self->saveVolume = static_cast<float>(MusicLevel()) * 0.1f * self->standardBGMVolume;
    // The target is the one computed now: a level changed meanwhile is set at once by
    // ChangeBGMvolume, and this fade still ends here.
    const float target = self->saveVolume;
    const float step = target * 0.1f;
    // At level 0 there is nothing to rise to, and the volume stays as the caller set it.
    if (target <= 0.0f) co_return;
    // Counted steps, so that rounding of the sum can never add an eleventh one.
    for (int i = 1;; ++i) {
        co_await rt::WaitForSeconds(kFadeInStepSeconds);
        const float volume = step * static_cast<float>(i);
        rt::AudioSource* src = self->bgmAS.get();
        // With target 0.48 the steps are 0.048, 0.096 and so on. The tenth, after 0.2 s, sets the
        // target itself rather than the rounded product.
        if (i < kFadeSteps && volume < target) {
            if (src) src->setVolume(volume);
            continue;
        }
        if (src) src->setVolume(target);
        co_return;
    }
}

rt::Routine BackgroundMusicManager::OffRoutine(BackgroundMusicManager* self) {
    float volume = self->saveVolume;
    const float step = volume * 0.1f;
    const rt::AudioSource* first = self->bgmAS.get();
    if (!first || !first->clip()) co_return;
    while (volume > 0.0f) {
        co_await rt::WaitForSeconds(kFadeOutStepSeconds);
        // The volume is set before it is lowered, so the first step still plays at saveVolume.
        // From 0.5 it goes 0.5, 0.45 and on down; the exact 0 and the pause follow after the loop.
        if (rt::AudioSource* src = self->bgmAS.get()) src->setVolume(volume);
        volume -= step;
    }
    if (rt::AudioSource* src = self->bgmAS.get()) {
        src->setVolume(0.0f);
        src->pause();
    }
}

std::string BackgroundMusicManager::ClipName() const {
    const rt::AudioSource* src = bgmAS.get();
    return src && src->clip() ? src->clip()->name() : std::string();
}

bool BackgroundMusicManager::IsPlaying() const {
    const rt::AudioSource* src = bgmAS.get();
    return src && src->isPlaying();
}

bool BackgroundMusicManager::IsPaused() const {
    const rt::AudioSource* src = bgmAS.get();
    return src && src->isPaused();
}

float BackgroundMusicManager::Volume() const {
    const rt::AudioSource* src = bgmAS.get();
    return src ? src->volume() : 0.0f;
}

float BackgroundMusicManager::Position() const {
    const rt::AudioSource* src = bgmAS.get();
    return src ? src->time() : 0.0f;
}

}  // namespace game
