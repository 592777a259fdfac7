// The sound effects on "FxManager": which pooled source each call uses, its clip, volume and
// pitch, the levels read at each play, and the clip slot that every general play clears.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "settings/audio/sound_effect_helper.h"
#include "settings/audio/sound_effect_manager.h"
#include "settings/settings.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Fx = SoundEffectManager;

// "FxManager" with the four pools of sources as its children, as the scene builds it.
class FxWorld {
public:
    // `stores` takes the folder's path in the initialiser list, so `folder` must stay declared
    // before it.
    FxWorld() : stores(folder.path()) {
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        rt::GameObject* host = scene.createObject(Fx::kHostName);
        // Builds names such as "FxObject0" and "HitObject2" from stem and index. The sources exist
        // before the manager is added, because it picks up its pools from these children.
        for (const auto& [stem, count] : {std::pair{Fx::kGeneralStem, Fx::kGeneralSize}, std::pair{Fx::kHitStem, Fx::kHitSize},
                                          std::pair{Fx::kGoldStem, Fx::kGoldSize}, std::pair{Fx::kZirlStem, Fx::kZirlSize}})
            for (int i = 0; i < count; ++i) scene.createObject(stem + std::to_string(i), host)->addComponent<rt::AudioSource>();
        fx = host->addComponent<Fx>();
        scene.endBatch();
        // Level 10 leaves volumes unscaled, so the tables can list plain base volumes unless a
        // test sets another level.
        Settings::SetSfxVolume(10);
        Settings::SetBgmVolume(10);
    }
    ~FxWorld() {
        // Shutdown comes first, and the global pointer is cleared before the scene member is
        // destroyed, so it can't dangle into the next test.
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    rt::AudioSource* Source(const std::string& name) {
        return rt::findComponent<rt::AudioSource>(scene, Fx::kHostName + std::string("/") + name, true);
    }
    // The last play's source name and clip name.
    std::string LastSource() const {
        // Plays are logged in order, so the last one sits at count - 1. A null play gives an empty
        // name, and a call that played nothing then fails the comparison instead of being
        // dereferenced.
        const Fx::Play* p = fx->PlayAt(fx->PlayCount() - 1);
        return p ? Fx::Stem(p->pool) + std::to_string(p->index) : "";
    }
    std::string LastClip() const {
        const Fx::Play* p = fx->PlayAt(fx->PlayCount() - 1);
        return p && p->clip ? p->clip->name() : "";
    }

    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped stores;
    rt::Scene scene{"FxScene"};
    Fx* fx = nullptr;
};

// Clips carry their full path as name, so the tables can use short names and add the common part
// here.
std::string Path(const std::string& clip) { return Fx::kStandardPath + clip; }

struct PoolCase {
    const char* name;
    std::function<void(Fx&)> calls;  // everything before the call under test
    std::function<void(Fx&)> call;
    const char* source;              // where the call under test plays
    std::string clip;
    float volume;
    // The pitch is drawn at random, so a case gives an inclusive range. Equal bounds, as for the
    // value ticks, demand that exact pitch.
    float pitchLow;
    float pitchHigh;
};

class Pools : public ::testing::TestWithParam<PoolCase> {};

TEST_P(Pools, PlayTheCallOnItsSourceWithItsClipVolumeAndPitch) {
    const PoolCase& c = GetParam();
    FxWorld w;
    // The earlier calls run on the same manager, so they turn its pools and clip choice before the
    // call under test.
    c.calls(*w.fx);
    c.call(*w.fx);
    EXPECT_EQ(w.LastSource(), c.source);
    EXPECT_EQ(w.LastClip(), Path(c.clip));
    // The log alone would not show that the source was set up, so the source itself is checked too
    // for clip, volume, pitch and playing.
    rt::AudioSource* s = w.Source(c.source);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->name(), Path(c.clip));
    EXPECT_NEAR(s->volume(), c.volume, 1e-5f);
    EXPECT_GE(s->pitch(), c.pitchLow);
    EXPECT_LE(s->pitch(), c.pitchHigh);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(w.fx->changeClip, nullptr) << "a play leaves no clip for the next";
}

auto none = [](Fx&) {};
// Six plays use up general sources 0 to 5, so the seventh comes round to source 0 and must replace
// the clip it held.
auto sixGeneral = [](Fx& fx) {
    for (int i = 0; i < 6; ++i) fx.UseErrorSound();
};

// At level 10 each volume is the sound's base. The cases cover the first use of a pool, the wrap
// to source 0 and the independence of the pools: a hit before a button still leaves the button on
// FxObject0.
INSTANTIATE_TEST_SUITE_P(
    Table, Pools,
    ::testing::Values(
        PoolCase{"FirstButtonOnGeneralSourceZero", none, [](Fx& fx) { fx.UseButtonSound(); }, "FxObject0", "ButtonSound",
                 0.75f, 1.0f, 1.05f},
        PoolCase{"SeventhGeneralRestartsSourceZeroWithItsClip", sixGeneral, [](Fx& fx) { fx.UseEquipSound(); },
                 "FxObject0", "EquipSound", 0.52f, 1.0f, 1.05f},
        PoolCase{"SecondGeneralOnSourceOne", [](Fx& fx) { fx.UseButtonSound(); }, [](Fx& fx) { fx.UseDashSound(); },
                 "FxObject1", "DashSound", 0.7f, 1.0f, 1.05f},
        PoolCase{"FirstMonsterHitPlaysClipOne", none, [](Fx& fx) { fx.UseMonsterHitSound(); }, "HitObject0", "MonsterHit1",
                 0.45f, 1.0f, 1.05f},
        PoolCase{"SecondMonsterHitPlaysClipZero", [](Fx& fx) { fx.UseMonsterHitSound(); },
                 [](Fx& fx) { fx.UseMonsterHitSound(); }, "HitObject1", "MonsterHit0", 0.45f, 1.0f, 1.05f},
        PoolCase{"FourthMonsterHitWrapsTheHitPool",
                 [](Fx& fx) {
                     // Source and clip turn separately. Three hits use sources 0, 1, 2 with clips
                     // 1, 0, 1; the fourth wraps to source 0 but takes clip 0, so it differs from
                     // the first hit.
                     for (int i = 0; i < 3; ++i) fx.UseMonsterHitSound();
                 },
                 [](Fx& fx) { fx.UseMonsterHitSound(); }, "HitObject0", "MonsterHit0", 0.45f, 1.0f, 1.05f},
        PoolCase{"HitsLeaveTheGeneralPoolAlone", [](Fx& fx) { fx.UseMonsterHitSound(); },
                 [](Fx& fx) { fx.UseButtonSound(); }, "FxObject0", "ButtonSound", 0.75f, 1.0f, 1.05f},
        PoolCase{"AttackStepOnePlaysAttackNormalOne", none, [](Fx& fx) { fx.UsePlayerAttackSound(1); }, "FxObject0",
                 "AttackNormal1", 0.5f, 1.0f, 1.05f},
        PoolCase{"GoldOnItsPoolWithHigherPitch", none, [](Fx& fx) { fx.UseGoldSound(); }, "GoldObject0", "GoldSound", 0.2f,
                 1.05f, 1.10f},
        PoolCase{"ThirdGoldWrapsToGoldZero",
                 [](Fx& fx) {
                     // The gold pool holds two sources, so two plays fill it and the third returns
                     // to source 0.
                     fx.UseGoldSound();
                     fx.UseGoldSound();
                 },
                 [](Fx& fx) { fx.UseGoldSound(); }, "GoldObject0", "GoldSound", 0.2f, 1.05f, 1.10f},
        PoolCase{"ZirlOnItsPool", none, [](Fx& fx) { fx.UseZirlSound(); }, "ZirlObject0", "ZirlSound", 0.64f, 1.0f, 1.05f},
        PoolCase{"ValueRaisedAtPitchOne", none, [](Fx& fx) { fx.UseBtUpSound(false); }, "FxObject0", "BtUpSound", 0.62f,
                 1.0f, 1.0f},
        PoolCase{"ValueLoweredAtPitchOne", none, [](Fx& fx) { fx.UseBtDownSound(true); }, "FxObject0", "BtDownSound",
                 0.62f, 1.0f, 1.0f},
        PoolCase{"OlderSwitchNameIsTheValueRaise", none, [](Fx& fx) { fx.UseSwitchUpSound(); }, "FxObject0", "BtUpSound",
                 0.62f, 1.0f, 1.0f},
        PoolCase{"OlderLegendDropName", none, [](Fx& fx) { fx.UseLegendDropItemSound(); }, "FxObject0", "DropLegendSound",
                 1.0f, 1.0f, 1.05f},
        PoolCase{"CallerGivesTheLaserVolume", none, [](Fx& fx) { fx.UsePortalLazerSound(0.23f); }, "FxObject0",
                 "EnemyPortalLazer", 0.23f, 1.0f, 1.05f},
        PoolCase{"HealingCircle", none, [](Fx& fx) { fx.UseMagicCircleHealSound(); }, "FxObject0",
                 "MagicCircleHealSound", 0.3f, 1.0f, 1.05f}),
    test_support::CaseName{});

TEST(Pools, DrawThePitchFromTheirOwnStreamLeavingTheGamesSequence) {
    FxWorld w;
    rt::Random::setSeed(11);
    const int expected = rt::Random::range(0, 1000000);
    // The same seed is set again, so the next game draw must equal `expected`. A pitch taken from
    // the game's sequence would shift that draw, and sounds would then change what happens in
    // play.
    rt::Random::setSeed(11);
    w.fx->UseButtonSound();
    w.fx->UseGoldSound();
    w.fx->UseMonsterHitSound();
    EXPECT_EQ(rt::Random::range(0, 1000000), expected);
}

TEST(Pools, LeaveATestsScriptedDrawsToTheGame) {
    FxWorld w;
    rt::ScriptedRandom script;
    // Just one value is scripted. If either sound took its pitch from the scripted source, none
    // would be left for the game code a test wants to steer.
    script.pushUnit(0.25);
    rt::Random::ScopedSource scoped(script);
    w.fx->UseButtonSound();
    w.fx->UseGoldSound();
    EXPECT_EQ(script.remaining(), 1u);
}

TEST(Pools, RepeatTheirPitchesWithTheSeed) {
    auto pitches = [] {
        // The seed is set before the manager is created, so a pitch stream set up from it at
        // creation also begins the same way. The world ends with the lambda, so the second run
        // starts with fresh pools and an empty log.
        rt::Random::setSeed(5);
        FxWorld w;
        std::vector<float> out;
        for (int i = 0; i < 4; ++i) {
            w.fx->UseButtonSound();
            out.push_back(w.fx->PlayAt(static_cast<std::uint64_t>(i))->pitch);
        }
        return out;
    };
    EXPECT_EQ(pitches(), pitches());
}

struct LevelCase {
    const char* name;
    int effects;
    int music;
    std::function<void(Fx&)> call;
    // False means that no play is logged at all. That differs from a play at volume 0, which is
    // logged and turns its pool.
    bool sounds;
    float volume;
};

class Levels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(Levels, ScaleEveryVolumeAtTheMomentOfThePlay) {
    const LevelCase& c = GetParam();
    FxWorld w;
    Settings::SetSfxVolume(c.effects);
    Settings::SetBgmVolume(c.music);
    c.call(*w.fx);
    EXPECT_EQ(w.fx->PlayCount(), c.sounds ? 1u : 0u);
    if (c.sounds) {
        // Read only when a sound is expected, since a silent case has no entry 0.
        EXPECT_NEAR(w.fx->PlayAt(0)->volume, c.volume, 1e-5f);
    }
    // The clip slot must be empty in the silent cases too, or a muted call would leave its clip
    // behind for a later play.
    EXPECT_EQ(w.fx->changeClip, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Levels,
    ::testing::Values(
        LevelCase{"ButtonAtEffectsTen", 10, 0, [](Fx& fx) { fx.UseButtonSound(); }, true, 0.75f},
        LevelCase{"ButtonAtEffectsFive", 5, 10, [](Fx& fx) { fx.UseButtonSound(); }, true, 0.375f},
        LevelCase{"ButtonSilentAtEffectsZero", 0, 10, [](Fx& fx) { fx.UseButtonSound(); }, false, 0.0f},
        LevelCase{"MusicTickFollowsTheMusicLevel", 10, 5, [](Fx& fx) { fx.UseBtUpSound(true); }, true, 0.31f},
        LevelCase{"MusicTickSilentAtEffectsZeroWhateverTheMusic", 0, 10, [](Fx& fx) { fx.UseBtUpSound(true); }, false,
                  0.0f},
        LevelCase{"MusicTickAtMusicZeroPlaysSilently", 10, 0, [](Fx& fx) { fx.UseBtDownSound(true); }, true, 0.0f},
        LevelCase{"PlainTickFollowsTheEffectsLevel", 3, 10, [](Fx& fx) { fx.UseBtUpSound(false); }, true, 0.186f},
        LevelCase{"HitAtEffectsFour", 4, 0, [](Fx& fx) { fx.UseMonsterHitSound(); }, true, 0.18f},
        LevelCase{"HitSilentAtEffectsZero", 0, 10, [](Fx& fx) { fx.UseMonsterHitSound(); }, false, 0.0f},
        LevelCase{"GoldAtEffectsFive", 5, 0, [](Fx& fx) { fx.UseGoldSound(); }, true, 0.1f},
        LevelCase{"ZirlSilentAtEffectsZero", 0, 10, [](Fx& fx) { fx.UseZirlSound(); }, false, 0.0f}),
    test_support::CaseName{});

TEST(Levels, AChangedEffectsLevelReachesTheNextPlayOnly) {
    FxWorld w;
    Settings::SetSfxVolume(10);
    w.fx->UseButtonSound();
    Settings::SetSfxVolume(2);
    // The level is read when a play begins and not again, so source 0 stays at 0.75. The next
    // play, on source 1, gets 0.75 x 0.2 = 0.15.
    EXPECT_NEAR(w.Source("FxObject0")->volume(), 0.75f, 1e-5f) << "a playing sound keeps its volume";
    w.fx->UseButtonSound();
    EXPECT_NEAR(w.Source("FxObject1")->volume(), 0.15f, 1e-5f);
}

TEST(ChangeClip, IsClearedBySettingClipEvenWhenSilent) {
    FxWorld w;
    Settings::SetSfxVolume(0);
    // The slot is filled by hand here, as by a caller that chooses its own clip; SettingClip then
    // plays or drops it.
    w.fx->changeClip = w.fx->ClipOf(Fx::Sfx::Summon);
    ASSERT_NE(w.fx->changeClip, nullptr);
    w.fx->SettingClip(true, 1.0f);
    EXPECT_EQ(w.fx->changeClip, nullptr);
    EXPECT_EQ(w.fx->PlayCount(), 0u);
    // latestSeNum is the index of the last source used, -1 before the first play. A muted call
    // returns before it moves the index, so the next audible play still gets source 0.
    EXPECT_EQ(w.fx->latestSeNum, -1) << "a silent play does not turn the pool";
}

TEST(ChangeClip, ACallersClipPlaysAtItsVolume) {
    FxWorld w;
    Settings::SetSfxVolume(8);
    w.fx->changeClip = w.fx->ClipOf(Fx::Sfx::StoneSummon);
    // With false the pitch stays at exactly 1. The volume argument is a base like the others: 0.5
    // at level 8 gives 0.4.
    w.fx->SettingClip(false, 0.5f);
    rt::AudioSource* s = w.Source("FxObject0");
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->name(), Path("StoneSummonSound"));
    EXPECT_NEAR(s->volume(), 0.4f, 1e-5f);
    EXPECT_EQ(s->pitch(), 1.0f);
}

TEST(Pools, AMissingSourceLeavesAnEmptySlotThatPlaysNothing) {
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped stores(folder.path());
    rt::Scene scene("FxScene");
    rt::Scene::setCurrent(&scene);
    scene.beginBatch();
    rt::GameObject* host = scene.createObject(Fx::kHostName);
    // FxWorld would create every source, so this test builds its own scene in which slot 0 of the
    // general pool and the whole Zirl pool stay empty.
    scene.createObject("FxObject1", host)->addComponent<rt::AudioSource>();
    Fx* fx = host->addComponent<Fx>();
    scene.endBatch();
    Settings::SetSfxVolume(10);
    fx->UseButtonSound();  // slot 0: no source
    fx->UseButtonSound();  // slot 1
    // An empty slot still takes its turn: the first call moves the index to 0 and plays nothing,
    // the second moves it to 1 and sounds. Skipping empty slots would shift the later sources.
    EXPECT_EQ(fx->latestSeNum, 1);
    EXPECT_TRUE(rt::findComponent<rt::AudioSource>(scene, "FxManager/FxObject1", true)->isPlaying());
    fx->UseZirlSound();  // no Zirl pool at all
    // Even with no source in the pool the index advances to 0, and the call must return without
    // touching a null source.
    EXPECT_EQ(fx->latestSeZirlNum, 0);
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}

TEST(Clips, EveryNamedSoundIsLoadedAtCreation) {
    FxWorld w;
    // End marks the end of the list and is no sound itself. A sound added before it is covered by
    // this loop without any change here.
    for (int i = 0; i < static_cast<int>(Fx::Sfx::End); ++i) {
        const auto s = static_cast<Fx::Sfx>(i);
        // Names the sound in a failure message, which would otherwise show only the loop's line.
        SCOPED_TRACE(Fx::ClipName(s));
        ASSERT_NE(w.fx->ClipOf(s), nullptr);
        EXPECT_EQ(w.fx->ClipOf(s)->name(), Path(Fx::ClipName(s)));
    }
}

TEST(SoundEffectHelperTest, ScalesItsBakedSourceWhenEnabledAndSwitchesOffWithout) {
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped stores(folder.path());
    rt::Scene scene("HelperScene");
    rt::Scene::setCurrent(&scene);
    Settings::SetSfxVolume(5);
    rt::GameObject* prop = scene.createObject("Prop");
    auto* source = prop->addComponent<rt::AudioSource>();
    // The volume must be set before the helper is added, because the helper takes it as its base
    // at that moment.
    source->setVolume(0.8f);
    auto* helper = prop->addComponent<SoundEffectHelper>();
    EXPECT_FLOAT_EQ(helper->standardSound, 0.8f);
    EXPECT_NEAR(source->volume(), 0.4f, 1e-5f);
    Settings::SetSfxVolume(0);
    EXPECT_NEAR(source->volume(), 0.4f, 1e-5f) << "kept until enabled again";
    prop->setActive(false);
    // Switching the object off and on enables the helper again, and only then does it read the
    // level: 0.8 x 0 = 0.
    prop->setActive(true);
    EXPECT_EQ(source->volume(), 0.0f);
    Settings::SetSfxVolume(10);
    prop->setActive(false);
    prop->setActive(true);
    // The helper scales from its stored base and not from the source's present volume; scaling the
    // 0 left by the step before would keep the source silent for good.
    EXPECT_NEAR(source->volume(), 0.8f, 1e-5f);

    rt::GameObject* bare = scene.createObject("Bare");
    auto* lonely = bare->addComponent<SoundEffectHelper>();
    // With no source to scale, the helper turns itself off instead of failing.
    EXPECT_FALSE(lonely->enabled());
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}

}  // namespace
}  // namespace game
