// The music on "BgmManager" driven on a fixed game clock: which clip plays where, the volume
// steps of its fades, the boss track and its way back, the pause of a panel, and the first
// track after the start.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/stage_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "settings/audio/background_music_manager.h"
#include "settings/settings.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Music = BackgroundMusicManager;

// A frame a little longer than a fade-in's wait: each frame makes exactly one fade step.
constexpr float kStepFrame = 0.021f;

// "GameManager" with the tower position and "BgmManager" with its looping source and the music.
// Game time starts stopped, as under the start panel; the first frame has run.
class MusicWorld : public ::testing::Test {
protected:
    // The source is added before the music, so the music finds it on its host. A host without one
    // is the subject of the last test.
    void SetUp() override {
        rt::Time::reset();
        // Scale 0 goes in before the first frame, so the start's wait for the first track, which
        // counts game time, makes no progress until a test lets time run.
        rt::Time::setTimeScale(0.0f);
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        stage = scene.createObject("GameManager")->addComponent<StageManager>();
        rt::GameObject* host = scene.createObject("BgmManager");
        host->addComponent<rt::AudioSource>()->setLoop(true);
        music = host->addComponent<Music>();
        scene.endBatch();
        runner.frames(1, kStepFrame);
    }
    // The scene is shut down while it is still the current one. Time scale is global state, so it
    // goes back to 1 or the next suite would start with stopped time.
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
    }

    // Only the type of the chosen world is written; the other keeps its old value. This moves the
    // player but starts no music: a stage change or the end of the start's wait reads the position
    // later.
    void Place(bool otherWorld, int type) {
        stage->nowStatusInOtherWorld = otherWorld;
        if (otherWorld) stage->other.type = type;
        else stage->tower.type = type;
    }
    // The music's volume after each of `n` frames of one fade step.
    std::vector<float> Steps(int n) {
        // The volume is read after each frame, so out[0] is the volume after the first fade step,
        // not the one at the start of the fade.
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            runner.frames(1, kStepFrame);
            out.push_back(music->Volume());
        }
        return out;
    }
    // A stage change ends on the place, and its fade-in runs out.
    void Enter(bool otherWorld, int type) {
        // The position must be set before SetChangeStage, which picks the track from it. A fade
        // takes ten steps, so twelve frames finish it with two to spare.
        Place(otherWorld, type);
        music->SetChangeStage();
        Steps(12);
    }
    // This counts the whole scene's routines, the start's wait included, so the number stands for
    // fades only after StartPlay.
    std::size_t Routines() { return scene.routines().count(); }
    // Game time runs, and the start's wait for the first track (on tower 0) is over.
    void StartPlay() {
        rt::Time::setTimeScale(1.0f);
        // 60 frames of 0.021 s make 1.26 s. The one-second wait ends at about frame 48 and the ten
        // fade steps at about frame 58, so no routine is left over to disturb a test.
        runner.frames(60, kStepFrame);
    }

    // The order of these members matters: the stores need the folder's path and the runner needs
    // the scene. Destruction goes the other way round, so the folder outlives the stores.
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped stores{folder.path()};
    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
    StageManager* stage = nullptr;
    Music* music = nullptr;
};

// Expects a straight rise that then holds. With step 0.026 and ten steps the values are 0.026,
// 0.052 and so on up to 0.26, and any further frames must stay at 0.26. A failed size check leaves
// only this helper; the calling test goes on.
void ExpectSteps(const std::vector<float>& got, float step, int steps) {
    ASSERT_GE(got.size(), static_cast<std::size_t>(steps));
    for (int i = 0; i < static_cast<int>(got.size()); ++i) {
        const float want = step * static_cast<float>(std::min(i + 1, steps));
        EXPECT_NEAR(got[static_cast<std::size_t>(i)], want, 1e-5f) << "after step " << i + 1;
    }
}

// ---------------------------------------------------------------- where the player is

struct PlaceCase {
    const char* name;
    bool otherWorld;
    // Read as a tower or as an other-world stage, depending on otherWorld, so the same number can
    // mean different tracks.
    int type;
    // Music level in tenths of the track's base volume: level 5 on a base of 0.52 gives 0.26.
    int level;
    bool boss;
    const char* clip;
    float volume;  // once the fade-in is over
};

class MusicPlace : public MusicWorld, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MusicPlace, PlaysItsTrackAtItsVolume) {
    const PlaceCase& c = GetParam();
    Settings::SetBgmVolume(c.level);
    // Play starts first, so that the start's own track is already running and can't replace the
    // case's track halfway through.
    StartPlay();
    Enter(c.otherWorld, c.type);
    if (c.boss) {
        music->SetChangeBossBgm(true);
        // The boss track begins a fade of its own from silence, so its volume can be checked only
        // after another ten steps.
        Steps(12);
    }
    EXPECT_EQ(music->ClipName(), c.clip);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->source()->loop());
    EXPECT_NEAR(music->Volume(), c.volume, 1e-5f);
    // Once the fade is over, saveVolume and the source must agree, boss cases included: 0.38 for
    // both on the other world's boss track.
    EXPECT_NEAR(music->saveVolume, c.volume, 1e-5f);
}

// Each volume is base times level / 10. The bases are 0.52 for towers 0, 3 and 11, 0.46 for tower
// 12, 0.48 for the other world and 0.38 for its boss. A tower boss keeps its tower's base. Types
// 11 and 12 sit on both sides of the track change, and type 12 in the other world shows that the
// world is looked at before the number.
INSTANTIATE_TEST_SUITE_P(
    Table, MusicPlace,
    ::testing::Values(PlaceCase{"FirstTower", false, 0, 10, false, "Sounds/BGMs/BGM0", 0.52f},
                      PlaceCase{"EleventhTower", false, 11, 10, false, "Sounds/BGMs/BGM0", 0.52f},
                      PlaceCase{"TowerBossKeepsTheTowerBase", false, 3, 10, true, "Sounds/BGMs/BGMBoss0", 0.52f},
                      PlaceCase{"LastTower", false, 12, 10, false, "Sounds/BGMs/BGM1", 0.46f},
                      PlaceCase{"LastTowerBoss", false, 12, 10, true, "Sounds/BGMs/BGMBoss1", 0.46f},
                      PlaceCase{"OtherWorld", true, 0, 10, false, "Sounds/BGMs/BGM2", 0.48f},
                      PlaceCase{"OtherWorldTwelveIsNoTower", true, 12, 10, false, "Sounds/BGMs/BGM2", 0.48f},
                      PlaceCase{"SlimeWorld", true, 17, 10, false, "Sounds/BGMs/BGM2", 0.48f},
                      PlaceCase{"OtherWorldBossIsQuieter", true, 1, 10, true, "Sounds/BGMs/BGMBoss2", 0.38f},
                      PlaceCase{"LevelFiveHalvesTheFirstTower", false, 0, 5, false, "Sounds/BGMs/BGM0", 0.26f},
                      PlaceCase{"LevelZeroPlaysSilently", false, 0, 0, false, "Sounds/BGMs/BGM0", 0.0f},
                      PlaceCase{"LevelZeroBossPlaysSilently", true, 4, 0, true, "Sounds/BGMs/BGMBoss2", 0.0f}),
    test_support::CaseName{});

TEST_F(MusicWorld, NoTowerPositionLeavesTheMusicOff) {
    rt::Time::setTimeScale(1.0f);
    // From here on `stage` points to a destroyed object, so Place and Enter must not be called in
    // the rest of this test.
    scene.destroyImmediate(&stage->gameObject());
    // 80 frames of 0.021 s are 1.68 s, well past the one-second wait. Both ways to a track, the
    // start and the stage change below, must therefore cope with the missing position; -1 means no
    // track was chosen.
    runner.frames(80, kStepFrame);
    music->SetChangeStage();
    EXPECT_EQ(music->ClipName(), "");
    EXPECT_EQ(music->nowBGMnum, -1);
}

// ---------------------------------------------------------------- fades

TEST_F(MusicWorld, LevelFiveOnTheFirstTowerRisesInTenStepsOfAFortieth) {
    Settings::SetBgmVolume(5);
    StartPlay();
    Place(false, 0);
    music->SetChangeStage();
    EXPECT_EQ(music->Volume(), 0.0f) << "the track starts silent";
    // The target is 0.52 x 0.5 = 0.26, which ten steps split into 0.026 each. The four extra
    // frames show that the volume doesn't overshoot.
    ExpectSteps(Steps(14), 0.026f, 10);
}

TEST_F(MusicWorld, AFadeStartedWhileTimeStandsStillWaitsForIt) {
    Settings::SetBgmVolume(10);
    Place(false, 12);
    music->SetChangeStage();  // a stage change ends in real time while a panel holds the game
    // 1.26 s of real time pass, but the fade's waits count game time, so the track plays on at
    // volume 0.
    runner.frames(60, kStepFrame);
    EXPECT_EQ(music->ClipName(), "Sounds/BGMs/BGM1");
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Volume(), 0.0f);

    rt::Time::setTimeScale(1.0f);
    // Twelve frames are 0.252 s of game time, too short for the start's one-second wait to end and
    // bring in its own track during the check.
    ExpectSteps(Steps(12), 0.046f, 10);
}

TEST_F(MusicWorld, ALevelChangeIsSetAtOnceAndARunningFadeKeepsItsTarget) {
    Settings::SetBgmVolume(10);
    StartPlay();
    Place(false, 0);
    music->SetChangeStage();
    // Three steps bring the volume to 3 x 0.052 = 0.156, so the fade is in the middle when the
    // level changes.
    Steps(3);
    Settings::SetBgmVolume(2);
    music->ChangeBGMvolume();
    EXPECT_NEAR(music->Volume(), 0.104f, 1e-5f) << "0.52 x 0.2, at once";
    const std::vector<float> rest = Steps(9);
    // The fade counts its own steps and doesn't build on the source's volume: its fourth step
    // gives 4 x 0.052 = 0.208, where adding to the 0.104 set above would give 0.156.
    EXPECT_NEAR(rest[0], 0.208f, 1e-5f) << "the fade goes on with its own step of 0.052";
    EXPECT_NEAR(rest.back(), 0.52f, 1e-5f) << "and ends on the target of level 10";

    Settings::SetBgmVolume(0);
    music->ChangeBGMvolume();
    EXPECT_EQ(music->Volume(), 0.0f);
    EXPECT_EQ(music->saveVolume, 0.0f);
}

TEST_F(MusicWorld, ABossSwitchLetsARunningFadeGoOnButAResumeLeavesOneFade) {
    Settings::SetBgmVolume(10);
    StartPlay();
    Place(false, 0);
    music->SetChangeStage();
    Steps(3);
    // StartPlay has run out the first track's routines, so the one left is this stage change's
    // fade.
    ASSERT_EQ(Routines(), 1u);
    music->SetChangeBossBgm(true);
    EXPECT_EQ(Routines(), 2u) << "the stage track's fade runs on beside the boss track's";
    music->SetPauseAudio(true);
    EXPECT_EQ(Routines(), 2u) << "a pause stops no fade";
    music->SetPauseAudio(false);
    // A resume stops the fades still running before it starts its own. Left alone, the two would
    // both write the volume of the one source.
    EXPECT_EQ(Routines(), 1u);
    Steps(12);
    EXPECT_EQ(Routines(), 0u);
    EXPECT_NEAR(music->Volume(), 0.52f, 1e-5f);
}

TEST_F(MusicWorld, FadingOutEndsInAPauseAndFadingInComesBack) {
    Settings::SetBgmVolume(10);
    StartPlay();
    Enter(true, 2);
    music->CallOffRoutine();
    std::vector<float> down;
    for (int i = 0; i < 14; ++i) {
        // Shorter frames than kStepFrame are used here, so a frame needn't make a step. The checks
        // ask only for a volume that never rises and for silence and a pause after 14 frames,
        // 0.224 s.
        runner.frames(1, 0.016f);
        down.push_back(music->Volume());
    }
    for (std::size_t i = 1; i < down.size(); ++i) EXPECT_LE(down[i], down[i - 1]) << "frame " << i;
    EXPECT_EQ(down.back(), 0.0f);
    EXPECT_TRUE(music->IsPaused());

    // A resume also undoes the pause that the fade-out made by itself, and it fades in from 0 to
    // the full 0.48.
    music->SetPauseAudio(false);
    EXPECT_TRUE(music->IsPlaying());
    ExpectSteps(Steps(11), 0.048f, 10);
}

// ---------------------------------------------------------------- tracks over stage changes

TEST_F(MusicWorld, TheSameTrackKeepsItsClipsAndPositionAndANewOneStartsOver) {
    Settings::SetBgmVolume(10);
    StartPlay();
    Enter(false, 0);
    runner.frames(20, 0.025f);  // 0.5 s of music
    music->SetChangeBossBgm(true);
    const float kept = music->pTime;
    // Enter's twelve fade frames played some of the track before the 0.5 s above, so the saved
    // position lies beyond 0.5.
    EXPECT_GT(kept, 0.5f);
    // Holding both clips keeps them alive, so an equal pointer later proves that the clip was
    // reused, and a newly loaded one can't turn up at the same address.
    const std::shared_ptr<const rt::AudioClip> stageClip = music->nowBGM;
    const std::shared_ptr<const rt::AudioClip> bossClip = music->nowBossBGM;

    Enter(false, 7);  // still track 0: the boss track gives way to the stage track
    EXPECT_EQ(music->nowBGMnum, 0);
    EXPECT_EQ(music->nowBGM, stageClip);
    EXPECT_EQ(music->nowBossBGM, bossClip);
    // Tower 7 uses the same track as tower 0, so the place saved at the boss switch survives the
    // stage change. Only a new track number, as for tower 12 below, sets it back to 0.
    EXPECT_EQ(music->pTime, kept);
    EXPECT_FALSE(music->nowBossBgmOn);
    EXPECT_EQ(music->ClipName(), "Sounds/BGMs/BGM0");

    Enter(false, 12);
    EXPECT_EQ(music->nowBGMnum, 1);
    EXPECT_EQ(music->pTime, 0.0f);
    EXPECT_NE(music->nowBGM, stageClip);
    // The position isn't 0 any more because Enter ran twelve frames, 0.252 s, after the track
    // began.
    EXPECT_LT(music->Position(), 0.3f) << "the new track plays from its beginning";
}

TEST_F(MusicWorld, TheBossTrackEndsWhereTheStageTrackLeftOff) {
    Settings::SetBgmVolume(10);
    StartPlay();
    Enter(true, 3);
    runner.frames(40, 0.025f);
    const float before = music->Position();
    music->SetChangeBossBgm(true);
    EXPECT_EQ(music->ClipName(), "Sounds/BGMs/BGMBoss2");
    // Switching to the boss track saves the stage track's position in pTime, and the way back
    // starts from it.
    EXPECT_FLOAT_EQ(music->pTime, before);
    EXPECT_EQ(music->Position(), 0.0f);
    EXPECT_EQ(music->standardBGMVolume, Music::kOtherWorldBossVolume);
    runner.frames(40, 0.025f);
    const float bossAt = music->Position();
    EXPECT_GT(bossAt, 0.9f);

    music->SetChangeBossBgm(true);
    // If the repeat went through, the boss track would restart and its position would overwrite
    // pTime, and the return below would land in the wrong place.
    EXPECT_FLOAT_EQ(music->Position(), bossAt) << "a second switch on is ignored";

    music->SetChangeBossBgm(false);
    EXPECT_EQ(music->ClipName(), "Sounds/BGMs/BGM2");
    EXPECT_NEAR(music->Position(), before, 1e-3f);
    EXPECT_EQ(music->Volume(), 0.0f);
    // The base volume goes back from the boss's to the other world's before the fade begins; its
    // steps are therefore 0.048 and not 0.038.
    EXPECT_EQ(music->standardBGMVolume, Music::kOtherWorldVolume);
    ExpectSteps(Steps(11), 0.048f, 10);

    music->SetChangeBossBgm(false);
    EXPECT_EQ(music->ClipName(), "Sounds/BGMs/BGM2") << "a second switch off is ignored";
}

// ---------------------------------------------------------------- panels

TEST_F(MusicWorld, APanelPausesTheMusicAndItsCloseResumesItThereWithAFade) {
    Settings::SetBgmVolume(10);
    StartPlay();
    Enter(false, 0);
    // The panel stops time and pauses; real time goes on while it is open.
    rt::Time::setTimeScale(0.0f);
    music->SetPauseAudio(true);
    const float at = music->Position();
    EXPECT_TRUE(music->IsPaused());
    // 90 frames are 1.89 s of real time, in which a paused track must not move.
    runner.frames(90, kStepFrame);
    EXPECT_TRUE(music->IsPaused());
    EXPECT_FLOAT_EQ(music->Position(), at);

    // Closing: time runs again, then the music resumes from silence.
    rt::Time::setTimeScale(1.0f);
    music->SetPauseAudio(false);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->ClipName(), "Sounds/BGMs/BGM0");
    EXPECT_NEAR(music->Position(), at, 1e-3f);
    EXPECT_EQ(music->Volume(), 0.0f);
    ExpectSteps(Steps(11), 0.052f, 10);
}

TEST_F(MusicWorld, AResumeWhileTimeStandsStillStaysSilentUntilItRuns) {
    Settings::SetBgmVolume(10);
    StartPlay();
    Enter(false, 0);
    rt::Time::setTimeScale(0.0f);
    music->SetPauseAudio(true);
    music->SetPauseAudio(false);  // one panel closes while another still holds the game
    // The source is already playing, but the fade waits for game time, so nothing is heard until
    // the last panel lets time run.
    runner.frames(30, kStepFrame);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Volume(), 0.0f);
    rt::Time::setTimeScale(1.0f);
    ExpectSteps(Steps(11), 0.052f, 10);
}

// ---------------------------------------------------------------- the first track

TEST_F(MusicWorld, TheFirstTrackStartsOneSecondOfGameTimeAfterPlayBegins) {
    Settings::SetBgmVolume(10);
    Place(false, 12);
    runner.frames(100, 0.05f);  // the start panel: real time only
    EXPECT_EQ(music->ClipName(), "");
    EXPECT_EQ(music->nowBGMnum, -1);

    rt::Time::setTimeScale(1.0f);  // touched
    runner.frames(18, 0.05f);
    EXPECT_EQ(music->ClipName(), "") << "0.9 s of play";
    // Three more frames bring play to 1.05 s, one frame past the second, so rounding in the summed
    // frame times can't decide the result.
    runner.frames(3, 0.05f);
    EXPECT_EQ(music->ClipName(), "Sounds/BGMs/BGM1");
    EXPECT_TRUE(music->IsPlaying());
    Steps(12);
    EXPECT_NEAR(music->Volume(), 0.46f, 1e-5f);
}

TEST_F(MusicWorld, AHostWithoutASourceGetsALoopingOne) {
    rt::GameObject* bare = scene.createObject("BareMusic");
    Music* other = bare->addComponent<Music>();
    // Time still stands still from SetUp, so this second music starts no track; the test looks
    // only at the source it made for itself.
    runner.frames(1, kStepFrame);
    ASSERT_NE(other->source(), nullptr);
    EXPECT_TRUE(other->source()->loop());
    EXPECT_EQ(bare->getComponent<rt::AudioSource>(), other->source());
}

}  // namespace
}  // namespace game
