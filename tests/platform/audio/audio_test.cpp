/*
 * Checks the audio stack from the bottom up: synthesized clips, the software mixer, the sources
 * and pools that play through a backend, and the opening of a real device. The mixer tests feed
 * clips of one constant value, so the expected output is a plain product of volumes. The source
 * tests step a scene frame by frame on the silent backend and read positions, voice counts and the
 * history of started voices. Time, listener and backend are process-wide state, which the fixture
 * resets around each of its tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {

// The cast drops a fraction of a frame. A constant value makes every mixed sample equal to that
// value times the volumes, wherever the voice is reading.
std::shared_ptr<const rt::AudioClip> constantClip(std::string name, float seconds, float value = 0.1f) {
    auto n = static_cast<std::size_t>(seconds * rt::AudioClip::kSampleRate);
    return std::make_shared<rt::AudioClip>(std::move(name), std::vector<float>(n, value));
}

// Takes absolute values, so a negative swing counts as well; a clip without samples gives 0.
float peak(const rt::AudioClip& c) {
    float p = 0.0f;
    for (float s : c.samples()) p = std::max(p, std::fabs(s));
    return p;
}

// Collects the audio service's log lines for one test.
struct AudioLogCapture {
    // Capturing lasts as long as this object, so it has to be created before the calls whose lines
    // are counted.
    rt::LogCapture capture;
    // Filters anew on each call, so lines logged by other parts do not upset the counts and later
    // calls see later lines.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const rt::LogRecord& r : capture.records())
            if (r.message.find("[Audio]") != std::string::npos) out.push_back(r.message);
        return out;
    }
};

// ---------------------------------------------------------------- clips

TEST(AudioClips, GameClipPathsGiveQuietSoundsOfTheirKind) {
    struct Case {
        const char* path;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"Sounds/BGMs/BGM0", 2.0f, 8.0f},         {"Sounds/BGMs/BGM1", 2.0f, 8.0f},
        {"Sounds/BGMs/BGM2", 2.0f, 8.0f},         {"Sounds/BGMs/BGMBoss0", 2.0f, 8.0f},
        {"Sounds/BGMs/BGMBoss1", 2.0f, 8.0f},     {"Sounds/BGMs/BGMBoss2", 2.0f, 8.0f},
        {"Sounds/SoundEffects/ButtonSound", 0.05f, 0.3f},
        {"Sounds/SoundEffects/MonsterHit0", 0.05f, 0.3f},
        {"Sounds/SoundEffects/GoldSound", 0.05f, 0.3f},
        {"Sounds/SoundEffects/DropLegendSound", 0.05f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = rt::AudioClip::synthesize(c.path);
        // Stops the test here, since the checks below dereference the clip.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.path);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        EXPECT_GT(peak(*clip), 0.02f);  // audible
        EXPECT_LT(peak(*clip), 0.35f);  // but quiet
        // Starts and ends at (near) zero, so loops and restarts do not click.
        EXPECT_LT(std::fabs(clip->samples().front()), 0.01f);
        EXPECT_LT(std::fabs(clip->samples().back()), 0.01f);
    }
}

TEST(AudioClips, PathsOutsideTheSoundFoldersAreMissing) {
    // Only the exact track names count, so an index of 3, a missing index and "00" all fail. An
    // effect needs a name directly under its folder: an empty name or a further subfolder is not
    // accepted.
    for (const char* path : {"Sounds/BGMs/BGM3", "Sounds/BGMs/BGMBoss", "Sounds/BGMs/BGM", "Sounds/BGMs/BGM00",
                             "Sounds/SoundEffects/", "Sounds/SoundEffects/a/b", "Images/StartTitle_Kor", ""}) {
        EXPECT_FALSE(rt::AudioClip::synthesize(path)) << path;
    }
}

TEST(AudioClips, SameNameSameSoundOtherNameOtherSound) {
    const std::vector<std::string> names = {
        "Sounds/BGMs/BGM0", "Sounds/BGMs/BGM1", "Sounds/BGMs/BGM2", "Sounds/BGMs/BGMBoss0",
        "Sounds/BGMs/BGMBoss1", "Sounds/BGMs/BGMBoss2", "Sounds/SoundEffects/ButtonSound",
        "Sounds/SoundEffects/ErrorSound", "Sounds/SoundEffects/AttackNormal0", "Sounds/SoundEffects/AttackNormal1",
        "Sounds/SoundEffects/MonsterHit0", "Sounds/SoundEffects/MonsterHit1", "Sounds/SoundEffects/ZirlSound"};
    std::vector<std::shared_ptr<const rt::AudioClip>> clips;
    for (const auto& n : names) {
        clips.push_back(rt::AudioClip::synthesize(n));
        // Compares the samples and not the pointers, so it shows that a second synthesis gives the
        // same sound.
        EXPECT_EQ(rt::AudioClip::synthesize(n)->samples(), clips.back()->samples()) << n;
    }
    // Starting j at i + 1 compares each pair once: 13 names make 78 pairs.
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_NE(clips[i]->samples(), clips[j]->samples()) << names[i] << " vs " << names[j];
}

TEST(AudioClips, LoadCachesPerPathAndReportsAMissingPathOnce) {
    // The cache is shared by the whole process, so without this an earlier test could already have
    // loaded these paths.
    rt::AudioClip::clearCache();
    AudioLogCapture log;
    auto a = rt::AudioClip::load("Sounds/SoundEffects/ButtonSound");
    // Equal shared pointers mean the same clip object, so the second load came from the cache.
    EXPECT_EQ(a, rt::AudioClip::load("Sounds/SoundEffects/ButtonSound"));
    EXPECT_NE(a, rt::AudioClip::load("Sounds/SoundEffects/ErrorSound"));
    EXPECT_TRUE(log.lines().empty());
    // The failure is remembered too: the second load returns null again but adds no log line.
    EXPECT_FALSE(rt::AudioClip::load("Sounds/BGMs/BGM9"));
    EXPECT_FALSE(rt::AudioClip::load("Sounds/BGMs/BGM9"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Sounds/BGMs/BGM9"), std::string::npos);
}

// ---------------------------------------------------------------- mixer arithmetic

TEST(SoftwareMixer, MixesWithVolumeMasterPitchAndEnd) {
    rt::SoftwareMixer m;
    auto clip = constantClip("c", 0.01f, 0.5f);  // 220 frames
    m.setMasterVolume(0.5f);
    // The settings are volume, pitch and loop. Each output sample is 0.5 from the clip times 0.5
    // voice volume times 0.5 master volume, which is 0.125. A voice id of 0 means that no voice
    // was started.
    rt::VoiceId v = m.start(clip, {0.5f, 1.0f, false}, 0.0);
    ASSERT_NE(v, 0u);
    // The buffer holds two floats per frame, left and right, so frame i starts at index 2 * i.
    std::vector<float> out(2 * 100, 0.0f);
    m.mix(out.data(), 100, rt::AudioClip::kSampleRate);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.125f);
    EXPECT_NEAR(m.position(v), 100.0 / rt::AudioClip::kSampleRate, 1e-9);

    // Twice the pitch reads the clip twice as fast: the remaining 120 frames end after 60.
    m.setSettings(v, {0.5f, 2.0f, false});
    std::vector<float> rest(2 * 100, 0.0f);
    m.mix(rest.data(), 100, rt::AudioClip::kSampleRate);
    EXPECT_FALSE(m.active(v));
    // Frame 50 lies before the end at frame 60 and still sounds; frame 70 lies after it and stays
    // silent.
    EXPECT_FLOAT_EQ(rest[2 * 50], 0.125f);
    EXPECT_FLOAT_EQ(rest[2 * 70], 0.0f);
    // A voice that has ended is also removed from the count, without a call to stop it.
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(SoftwareMixer, PausedVoicesAndAPausedMixerStayWhereTheyAre) {
    rt::SoftwareMixer m;
    auto clip = constantClip("c", 1.0f, 0.5f);
    rt::VoiceId a = m.start(clip, {}, 0.25);
    rt::VoiceId b = m.start(clip, {}, 0.0);
    m.setPaused(a, true);
    // Moves the positions by time without producing samples. Only b advances, from 0 to 0.5, while
    // the paused a stays at 0.25.
    m.advance(0.5);
    EXPECT_NEAR(m.position(a), 0.25, 1e-9);
    EXPECT_NEAR(m.position(b), 0.5, 1e-9);
    // Pausing the mixer holds b as well, although b itself is not paused: neither mix nor advance
    // moves it, and the buffer stays silent.
    m.setPausedAll(true);
    std::vector<float> out(2 * 64, 0.0f);
    m.mix(out.data(), 64, 44100);
    m.advance(0.3);
    EXPECT_NEAR(m.position(b), 0.5, 1e-9);
    for (float s : out) EXPECT_EQ(s, 0.0f);
}

TEST(SoftwareMixer, SeekingToTheEndFinishesOrWrapsWithoutReadingPastTheClip) {
    rt::SoftwareMixer m;
    auto clip = constantClip("c", 0.01f, 0.5f);
    rt::VoiceId once = m.start(clip, {}, 0.0);
    rt::VoiceId looped = m.start(clip, {1.0f, 1.0f, true}, 0.0);
    // Ten seconds is far beyond the 0.01 second clip. The single voice ends there, while the
    // looped one wraps back into the clip.
    m.seek(once, 10.0);
    m.seek(looped, 10.0);
    std::vector<float> out(2 * 8, 0.0f);
    m.mix(out.data(), 8, rt::AudioClip::kSampleRate);
    EXPECT_FALSE(m.active(once));
    EXPECT_TRUE(m.active(looped));
    // A value of 0.5 is the looped voice alone; both voices together would give 1.0.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
}

// ---------------------------------------------------------------- sources

class AudioSources : public ::testing::Test {
protected:
    // Clears what earlier tests left in the process-wide state before the source is created. With
    // no backend set, the silent one is in use, which silent() relies on.
    void SetUp() override {
        rt::Time::reset();
        rt::Audio::setBackend(nullptr);
        rt::AudioListener::reset();
        source = scene.createObject("BgmManager")->addComponent<rt::AudioSource>();
    }
    void TearDown() override {
        rt::AudioListener::reset();
        rt::Audio::setBackend(nullptr);
        rt::Time::reset();
    }
    // Runs whole frames of 1/60 second, so 0.5 becomes 30 frames. Rounding keeps a product that
    // lands just under a whole number from losing a frame.
    void seconds(float s) { runner.frames(static_cast<int>(std::lround(s * 60.0f)), 1.0f / 60.0f); }
    // Dereferences without a check, so it may only be used while the silent backend is installed.
    rt::SilentAudioBackend& silent() { return *rt::Audio::silentBackend(); }

    rt::Scene scene;
    // Declared after the scene it refers to, so it is built after the scene and destroyed before
    // it.
    rt::Runner runner{scene};
    rt::AudioSource* source = nullptr;
};

TEST_F(AudioSources, AClipPlaysToItsEndOrLoops) {
    source->setClip(constantClip("one", 1.0f));
    source->play();
    EXPECT_TRUE(source->isPlaying());
    seconds(0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    // The total of 1.1 seconds passes the end of the clip, which stops the source and puts its
    // time back to 0.
    seconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    source->setLoop(true);
    source->play();
    // On a one second clip, 2.5 seconds is two full rounds and a half, hence the position of 0.5.
    seconds(2.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
}

TEST_F(AudioSources, PauseHoldsThePositionAndUnpauseGoesOnFromIt) {
    source->setClip(constantClip("m", 4.0f));
    source->play();
    seconds(1.0f);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Frames keep running while the source is paused, so the unchanged position shows that the
    // pause holds and not that time stood still.
    seconds(1.0f);
    EXPECT_NEAR(source->time(), 1.0f, 0.02f);
    source->unpause();
    EXPECT_TRUE(source->isPlaying());
    seconds(0.5f);
    EXPECT_NEAR(source->time(), 1.5f, 0.02f);
    // play() restarts a paused source from the start.
    source->pause();
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
}

TEST_F(AudioSources, PositionSetWhileStoppedIsWherePlayStarts) {
    auto stage = constantClip("stage", 4.0f);
    auto boss = constantClip("boss", 4.0f);
    source->setClip(stage);
    source->play();
    seconds(1.5f);
    // Must be read before the clip is changed, because setClip stops the source and sets its time
    // to 0.
    const float remembered = source->time();
    // Boss track takes over from its start ...
    source->setClip(boss);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->play();
    seconds(0.5f);
    // ... and the stage track comes back where it was.
    source->setClip(stage);
    // Has to come after setClip, which would otherwise reset the position again. The source is
    // stopped here, so the value is kept until play() starts from it.
    source->setTime(remembered);
    EXPECT_NEAR(source->time(), remembered, 1e-6f);
    source->play();
    EXPECT_NEAR(source->time(), remembered, 1e-4f);
    // Seeking while playing moves the voice; out-of-range times are clamped.
    source->setTime(3.0f);
    EXPECT_NEAR(source->time(), 3.0f, 1e-4f);
    source->setTime(-2.0f);
    EXPECT_NEAR(source->time(), 0.0f, 1e-4f);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSources, PitchChangesTheRateAndTimeScaleDoesNot) {
    source->setClip(constantClip("m", 4.0f));
    source->setPitch(2.0f);
    // Scaled time stands still, yet the clip moves on: 0.5 real seconds at pitch 2 is 1.0 second
    // of the clip.
    rt::Time::setTimeScale(0.0f);
    source->play();
    seconds(0.5f);
    EXPECT_NEAR(source->time(), 1.0f, 0.03f);
    // Pitch is capped at 3 and volume is kept within 0 to 1; the getters return the limited value.
    source->setPitch(9.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 3.0f);
    source->setVolume(1.7f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->setVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

TEST_F(AudioSources, VolumeAndPitchReachTheVoiceThatPlays) {
    source->setClip(constantClip("m", 4.0f));
    source->setVolume(0.3f);
    source->setPitch(1.05f);
    source->play();
    // The silent backend records each started voice with the settings it had at the start.
    ASSERT_EQ(silent().history().size(), 1u);
    EXPECT_EQ(silent().history()[0].clip, "m");
    EXPECT_FLOAT_EQ(silent().history()[0].settings.volume, 0.3f);
    EXPECT_FLOAT_EQ(silent().history()[0].settings.pitch, 1.05f);
    // A fade raises the volume of the live voice.
    source->setVolume(0.0f);
    source->setPitch(1.0f);
    seconds(1.0f);
    // The tolerance is narrow enough to tell the rates apart: at the old pitch of 1.05 the
    // position would be near 1.05.
    EXPECT_NEAR(source->time(), 1.0f, 0.02f);  // pitch 1 since the change
}

TEST_F(AudioSources, ApplicationPauseFreezesEverythingAndListenerSetsTheMasterVolume) {
    source->setClip(constantClip("m", 4.0f));
    source->play();
    seconds(1.0f);
    // Freezes the backend as a whole. The source itself is not paused, so it still counts as
    // playing afterwards and goes on without an unpause.
    rt::AudioListener::setApplicationPaused(true);
    EXPECT_TRUE(silent().pausedAll());
    seconds(1.0f);
    rt::AudioListener::setApplicationPaused(false);
    EXPECT_NEAR(source->time(), 1.0f, 0.02f);
    EXPECT_TRUE(source->isPlaying());

    rt::AudioListener::setVolume(0.4f);
    EXPECT_FLOAT_EQ(silent().masterVolume(), 0.4f);
    // Mute sets the master volume to 0 but keeps the listener's own volume, which is why 0.4
    // returns when it is lifted.
    rt::AudioListener::setMute(true);
    EXPECT_FLOAT_EQ(silent().masterVolume(), 0.0f);
    rt::AudioListener::setMute(false);
    EXPECT_FLOAT_EQ(silent().masterVolume(), 0.4f);
    // A backend installed later gets the listener's state.
    rt::AudioListener::setApplicationPaused(true);
    rt::Audio::setBackend(std::make_unique<rt::SilentAudioBackend>());
    EXPECT_FLOAT_EQ(silent().masterVolume(), 0.4f);
    EXPECT_TRUE(silent().pausedAll());
}

TEST_F(AudioSources, AnInactiveSourceIgnoresPlayAndDisablingStopsIt) {
    source->setClip(constantClip("m", 4.0f));
    source->setEnabled(false);
    // A disabled source drops the call, so it has to be played again once it is enabled.
    source->play();
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(true);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Deactivating the object ends its voice rather than pausing it, so no voice is left in the
    // backend.
    EXPECT_EQ(silent().voiceCount(), 0u);
}

TEST_F(AudioSources, PlayOnAwakeStartsWhenTheObjectIsEnabled) {
    auto* fx = scene.createObject("Effect");
    // Deactivated before the source is added, so that the clip and the flag are set by the time
    // the object is first enabled.
    fx->setActive(false);
    auto* s = fx->addComponent<rt::AudioSource>();
    s->setClip(constantClip("baked", 1.0f));
    s->setPlayOnAwake(true);
    EXPECT_FALSE(s->isPlaying());
    fx->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSources, OneShotsOverlapWithoutTouchingTheClipAndStopWithTheSource) {
    auto music = constantClip("m", 4.0f);
    source->setClip(music);
    source->setVolume(0.5f);
    source->play();
    // The scale is multiplied by the source's volume: 0.5 times 0.5 gives the 0.25 checked below.
    // Each one-shot gets a voice of its own beside the music.
    source->playOneShot(constantClip("blip", 0.2f), 0.5f);
    source->playOneShot(constantClip("blip", 0.2f));
    EXPECT_EQ(source->clip(), music);
    EXPECT_EQ(silent().voiceCount(), 3u);
    // History is in start order: entry 0 is the music and entry 1 the first blip.
    ASSERT_EQ(silent().history().size(), 3u);
    EXPECT_FLOAT_EQ(silent().history()[1].settings.volume, 0.25f);
    EXPECT_FALSE(silent().history()[1].settings.loop);
    seconds(0.5f);
    EXPECT_EQ(silent().voiceCount(), 1u);  // the blips ended by themselves
    source->playOneShot(constantClip("blip", 0.2f));
    // Ends the one-shot just started along with the music, so the count falls from two to zero.
    source->stop();
    EXPECT_EQ(silent().voiceCount(), 0u);
}

TEST_F(AudioSources, ClonedSourcesKeepTheirSettings) {
    source->setClip(constantClip("m", 1.0f));
    source->setVolume(0.3f);
    source->setLoop(true);
    // The copy takes over clip, volume and loop. It points to the same clip object and does not
    // start to play.
    rt::GameObject* copy = scene.clone(source->gameObject());
    auto* c = copy->getComponent<rt::AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip(), source->clip());
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_TRUE(c->loop());
    EXPECT_FALSE(c->isPlaying());
}

// ---------------------------------------------------------------- pools

TEST_F(AudioSources, PoolRotatesAndTheSeventhSoundReusesTheFirstSource) {
    rt::GameObject* fx = scene.createObject("FxManager");
    for (int i = 0; i < 6; ++i) scene.createObject("FxObject" + std::to_string(i), fx)->addComponent<rt::AudioSource>();
    rt::AudioSourcePool pool = rt::AudioSourcePool::fromChildren(*fx, "FxObject", 6);
    EXPECT_EQ(pool.size(), 6);
    // -1 means that nothing has been played yet, so the first play uses slot 0.
    EXPECT_EQ(pool.lastIndex(), -1);
    std::vector<rt::AudioSource*> used;
    // Seven plays on six slots use 0 to 5 and then 0 again. The pool does not look for a free
    // source; it simply takes the next one.
    for (int i = 0; i < 7; ++i) {
        auto clip = constantClip(std::string("s").append(std::to_string(i)), 1.0f);
        used.push_back(pool.play(clip, 0.75f, 1.02f));
    }
    EXPECT_EQ(pool.lastIndex(), 0);
    EXPECT_EQ(used[6], used[0]);
    EXPECT_EQ(used[6], fx->find("FxObject0")->getComponent<rt::AudioSource>());
    EXPECT_EQ(used[6]->clip()->name(), "s6");
    EXPECT_TRUE(used[6]->isPlaying());
    EXPECT_FLOAT_EQ(used[6]->pitch(), 1.02f);
    EXPECT_EQ(silent().voiceCount(), 6u);  // the oldest was cut
}

TEST_F(AudioSources, PoolSlotsWithoutASourceAreEmpty) {
    rt::GameObject* fx = scene.createObject("FxManager");
    scene.createObject("HitObject0", fx)->addComponent<rt::AudioSource>();
    scene.createObject("HitObject1", fx);  // no source
    // Slot 0 has a source, slot 1 an object without one, and slot 2 no object at all; the pool
    // accepts both gaps.
    rt::AudioSourcePool pool = rt::AudioSourcePool::fromChildren(*fx, "HitObject", 3);
    EXPECT_NE(pool.next(), nullptr);
    // Calls to next() and play() share one rotation, so this is slot 1. An empty slot returns null
    // and still uses up its turn: the following calls reach slot 2 and then slot 0 again.
    EXPECT_EQ(pool.play(constantClip("x", 1.0f), 1.0f), nullptr);
    EXPECT_EQ(pool.next(), nullptr);
    EXPECT_NE(pool.next(), nullptr);
    // A default-made pool has no slots to rotate through and returns null.
    EXPECT_EQ(rt::AudioSourcePool().next(), nullptr);
}

// ---------------------------------------------------------------- devices

TEST(AudioDevice, NoDeviceFallsBackToSilenceWithOneLogLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, since changing the variable can invalidate the pointer that getenv
    // returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    AudioLogCapture log;
    // Closes a device that may still be open, so that open() really has to try the driver named
    // above.
    rt::Audio::close();
    EXPECT_FALSE(rt::Audio::open());
    // A backend remains available after the failure, so callers can keep playing without checking
    // the result of open().
    EXPECT_TRUE(rt::Audio::backend().silent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("[Audio]"), std::string::npos);
    // From here on the old pointer only tells whether the variable was set; the value itself comes
    // from the copy. A variable that was not set is removed and not left empty.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, TheDummyDriverOpensAndPlays) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    // SDL's dummy driver needs no sound hardware, so a real device can be opened on any machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::Time::reset();
    AudioLogCapture log;
    ASSERT_TRUE(rt::Audio::open()) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_FALSE(rt::Audio::backend().silent());
    EXPECT_TRUE(rt::Audio::open());  // already open
    // Long and looped, so the voice cannot end by itself before the checks; only stop() can make
    // it inactive.
    rt::VoiceId v = rt::Audio::backend().play(constantClip("long", 30.0f), {0.1f, 1.0f, true}, 0.0);
    EXPECT_TRUE(rt::Audio::backend().active(v));
    rt::Audio::backend().stop(v);
    EXPECT_FALSE(rt::Audio::backend().active(v));
    rt::Audio::close();
    // Closing brings the silent backend back, so later tests do not play through the device.
    EXPECT_TRUE(rt::Audio::backend().silent());
    EXPECT_TRUE(log.lines().empty());
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
