// The stage change's steps and its real-time cover, a change during another's wait, the floor
// clear once per floor, and the side rolls of a tower-floor clear.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "demonrealm/bosses/real_tower_fire_bind_projectile.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/secret_door_controller.h"
#include "dungeon/map_check_manager.h"
#include "dungeon/portal_object_script.h"
#include "dungeon/stage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/sprite_renderer.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "progression/npc_chatter_signals.h"
#include "save/nimbus_cloud_save_data.h"
#include "settings/audio/background_music_manager.h"
#include "skills/skill_manager.h"
#include "support/case_name.h"
#include "support/temp_folder.h"
#include "tutorial/tutorial_event.h"
#include "tutorial/tutorial_manager.h"

namespace game {
namespace {

using Tower = StageManager::Tower;
using OtherWorld = StageManager::OtherWorld;
using Side = StageManager::SideContent;
using Counters = StageManager::SideCounters;

std::vector<std::string>* g_steps = nullptr;

// A call that arrives while no test is running is dropped. The strings are compared word for word
// by the tests, so changing a step's wording means changing each expected list too.
void Record(const std::string& step) {
    if (g_steps) g_steps->push_back(step);
}
// The tower floor the store holds, 0 when none is stored yet.
std::string Stored() { return std::to_string(rt::SecurePrefs::getInt(StageManager::TowerFloorKey, 0)); }

// Recording stand-ins of the neighbours: each call is one step, with the stored floor where
// the order of storing matters.
class RecordingSkills : public SkillManager {
public:
    // The floor in the step is read from the store at the moment of the call, not from the stage.
    // That shows whether the new position had been stored yet when the skills were switched off.
    void StageChangeDisableSkills() override { Record("skills off, stored floor " + Stored()); }
};
class RecordingCloud : public NimbusCloudSaveData {
public:
    void SaveDatas() override {
        // The real request is still made before the step is recorded. The tests read
        // savesRequested, which this class inherits rather than declares.
        NimbusCloudSaveData::SaveDatas();
        Record("cloud save, stored floor " + Stored());
    }
};
class RecordingPets : public PetManager {
public:
    void ChangeStageEffect() override { Record("pets follow"); }
};
class RecordingBuffs : public DurationSystem {
public:
    void CheckHighLevelBuff(const StageManager* stage) override {
        Record("high-level buff, floor " + std::to_string(stage->GetTowerFloor()));
    }
};
class RecordingMusic : public BackgroundMusicManager {
public:
    // Without the music's own wait for its first track: only the stage change's calls count.
    void start() override {}
    void SetChangeStage() override {
        // The base runs so that the music's own state still moves on. stageChanges is kept beside
        // the step because it survives steps.clear() and so counts over a whole test.
        BackgroundMusicManager::SetChangeStage();
        ++stageChanges;
        Record("music");
    }
    int stageChanges = 0;
};
// Sits on the cover panel and turns its activation into steps. Closing and reopening an open cover
// gives "cover off" and then "cover on", which is how a restart of its appearance becomes visible.
class CoverProbe : public rt::Component {
public:
    void onEnable() override { Record("cover on"); }
    void onDisable() override { Record("cover off"); }
};

// "GameManager" with the stage, floor builder, room map and the recording neighbours; "Player",
// the camera, "Canvas2"/"ChangeStagePanel" (closed) and "BgmManager"; a store in a fresh folder.
// The first frame runs the start-up build of tower 0 floor 1.
class StageChange : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any object exists, so that steps from the first component on have a list to
        // go to.
        g_steps = &steps;
        rt::Time::reset();
        rt::DataFolder::setPath(folder.path());
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        rt::GameObject* gm = scene.createObject("GameManager");
        stage = gm->addComponent<StageManager>();
        gm->addComponent<DungeonGenerationSystem>();
        gm->addComponent<ArtifactManager>();
        gm->addComponent<MapCheckManager>();
        gm->addComponent<RecordingSkills>();
        cloud = gm->addComponent<RecordingCloud>();
        gm->addComponent<RecordingPets>();
        gm->addComponent<RecordingBuffs>();
        tutorial = gm->addComponent<TutorialManager>();
        scene.createObject("Player")->setTag("Player");
        rt::GameObject* cameraObj = scene.createObject("Main Camera");
        cameraObj->addComponent<rt::Camera2D>()->setOrthographicSize(6.0f);
        cameraObj->addComponent<rt::FollowCamera>();
        scene.createObject("Objects");
        rt::GameObject* canvas2 = scene.createObject("Canvas2");
        cover = scene.createObject("ChangeStagePanel", canvas2);
        cover->addComponent<CoverProbe>();
        // The cover is closed while the batch is still open. The start-up test expects a list with
        // neither "cover on" nor "cover off", so moving this after endBatch could add steps there.
        cover->setActive(false);
        music = scene.createObject("BgmManager")->addComponent<RecordingMusic>();
        scene.endBatch();
        // The counter is shared by the tests of the process and is not set back here, so
        // FloorsEntered() works with the difference. The baseline is taken before the first frame,
        // so an entry signalled by the start-up build would count.
        floorsEnteredBefore = NpcChatterSignals::floorEnteredCount;
        Frames(1);
    }
    void TearDown() override {
        // The scene goes first, while the step list and the current scene are still in place,
        // because disabling the cover can still call Record. Only after that is g_steps cleared.
        // The time scale is put back because one test leaves it at 0.
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
        rt::DataFolder::reset();
        g_steps = nullptr;
    }
    // Each frame is 1/60 s, so 6 frames are 0.1 s and 60 frames are one second.
    void Frames(int n) { runner.frames(n, 1.0f / 60.0f); }
    int FloorsEntered() const { return NpcChatterSignals::floorEnteredCount - floorsEnteredBefore; }
    // Goes through the whole list of received events, which may hold other kinds, and counts the
    // StageChanged ones since the fixture was built.
    int StageChangedEvents() const {
        int n = 0;
        for (TutorialEvent e : tutorial->receivedEvents) n += e == TutorialEvent::StageChanged ? 1 : 0;
        return n;
    }

    // The order of these members matters: prefs needs the folder's path, and the runner needs the
    // scene. Destruction goes the other way, so the store closes before its folder goes. The step
    // list is destroyed before the scene, which is why TearDown shuts the scene down and clears
    // g_steps itself.
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs{folder.path()};
    rt::Scene scene;
    rt::Runner runner{scene};
    std::vector<std::string> steps;
    StageManager* stage = nullptr;
    RecordingCloud* cloud = nullptr;
    RecordingMusic* music = nullptr;
    TutorialManager* tutorial = nullptr;
    rt::GameObject* cover = nullptr;
    int floorsEnteredBefore = 0;
};

using Steps = std::vector<std::string>;

// The exact list is checked after the single frame of SetUp. The 120 further frames are two
// seconds, well past the time a cover would take, so a late end of a stage change would show up in
// the counts.
TEST_F(StageChange, StartUpBuildsTheStoredFloorWithoutCoverCloudSaveOrEndEvents) {
    EXPECT_EQ(steps, (Steps{"high-level buff, floor 1"}));
    Frames(120);
    EXPECT_EQ(cloud->savesRequested, 0);
    EXPECT_EQ(music->stageChanges, 0);
    EXPECT_EQ(StageChangedEvents(), 0);
    EXPECT_EQ(FloorsEntered(), 0);
}

TEST_F(StageChange, TheFirstPartRunsInOrderInsideTheCallAndTheEndAfterTheCover) {
    steps.clear();
    stage->ChangeStage(0, 2, 0);
    // No frame runs between the call and this check, so these steps happen inside ChangeStage
    // itself. The store goes from 0 to 2 between the second and third step: the new floor has to
    // be stored before the cloud save, or the save would carry the old position.
    EXPECT_EQ(steps, (Steps{"cover on", "skills off, stored floor 0", "cloud save, stored floor 2", "pets follow",
                            "high-level buff, floor 2"}));
    EXPECT_EQ(stage->changeTarget.type, 0) << "the target stays set while the cover is up";

    steps.clear();
    // The two waits fence in the end of the cover: nothing after 50 frames, both end steps after
    // 56. The end may move between 0.83 s and 0.93 s without breaking the test.
    Frames(50);  // 0.83 s
    EXPECT_TRUE(steps.empty());
    Frames(6);  // 0.93 s
    EXPECT_EQ(steps, (Steps{"cover off", "music"}));
    // The target falls back to None once the change has ended, so a set target means that a change
    // is still under way.
    EXPECT_EQ(stage->changeTarget.type, static_cast<int>(StageManager::TowerType::None));
    EXPECT_EQ(StageChangedEvents(), 1);
    EXPECT_EQ(FloorsEntered(), 1);
    EXPECT_EQ(stage->GetNowStage(), (Tower{0, 2, 0}));
}

TEST_F(StageChange, ClearsAFireBindsEffectInItsFirstPart) {
    rt::GameObject* effect = scene.createObject("RealTowerFireBindEffect(Clone)");
    // The active effect is held in one static reference, so the stage change can find it without
    // knowing who made it. The test plants an object there by hand, with no projectile involved.
    RealTowerFireBindProjectile::activeBindEffectObj = effect;
    stage->ChangeStage(0, 2, 0);
    // The object can still be asked for its state here, so within the call it is switched off and
    // not yet gone. After the next frame the scene no longer finds it.
    EXPECT_FALSE(effect->activeSelf()) << "gone at once, inside the call";
    EXPECT_FALSE(RealTowerFireBindProjectile::activeBindEffectObj);
    Frames(1);
    EXPECT_EQ(scene.find("RealTowerFireBindEffect(Clone)"), nullptr);
}

TEST_F(StageChange, TheCoverEndsInRealTimeWhileTheGameIsPaused) {
    // The scale is 0 before the change starts, so a wait measured in game time would never end and
    // the cover would stay up. The runner still hands out 1/60 s frames, and 56 of them are
    // enough, as in the unpaused case.
    rt::Time::setTimeScale(0.0f);
    stage->ChangeStage(0, 2, 0);
    steps.clear();
    Frames(56);
    EXPECT_EQ(steps, (Steps{"cover off", "music"}));
    EXPECT_FALSE(cover->activeSelf());
}

TEST_F(StageChange, AChangeDuringAnothersWaitEndsOnceForTheLast) {
    stage->ChangeStage(0, 2, 0);
    // The times fit together like this: the second change starts at 0.5 s. The first would have
    // ended by 0.93 s, and the next check comes at 1.0 s, when the second is only 0.5 s old. After
    // 30 more frames the second is 1.0 s old and has ended.
    Frames(30);  // half-way through the first cover
    steps.clear();
    stage->ChangeStage(0, 3, 0);
    EXPECT_EQ(steps.front(), "cover off") << "the cover's appearance restarts";
    EXPECT_EQ(steps[1], "cover on");

    steps.clear();
    Frames(30);  // where the first change would have ended
    EXPECT_TRUE(steps.empty()) << "the first change must not hide the second one's cover";
    EXPECT_TRUE(cover->activeSelf());
    Frames(30);
    EXPECT_EQ(steps, (Steps{"cover off", "music"}));
    // Two changes were asked for, but the entry signal, the tutorial event and the music each come
    // once. They belong to the end of a change, which the first one never reached.
    EXPECT_EQ(FloorsEntered(), 1);
    EXPECT_EQ(StageChangedEvents(), 1);
    EXPECT_EQ(music->stageChanges, 1);
    EXPECT_EQ(stage->GetNowStage(), (Tower{0, 3, 0}));
}

TEST_F(StageChange, ATargetOfTypeNoneIsIgnored) {
    steps.clear();
    // 13 is one past the last tower, 12, and stands for None. The empty list shows that the call
    // returns before its first step, so neither the cover nor the skills are touched.
    stage->ChangeStage(13, 1, 0);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(stage->GetNowStage(), (Tower{0, 1, 0}));
}

TEST_F(StageChange, AfterTheCloudReloadOneChangeSendsNoCloudSaveAndTheNextSendsOne) {
    // Only type and floor are stored. The difficulty has no entry and is read as 0, which gives
    // the position {1, 2, 0} below.
    rt::SecurePrefs::setInt(StageManager::TowerTypeKey, 1);
    rt::SecurePrefs::setInt(StageManager::TowerFloorKey, 2);
    stage->ChangeStageInfoWithCloud(false);
    EXPECT_EQ(cloud->savesRequested, 0);
    EXPECT_TRUE(stage->cloudAutoSave) << "the change consumed the hold";
    EXPECT_EQ(stage->GetNowStage(), (Tower{1, 2, 0}));
    // Lets the reload's own change finish, so that the next one is not a change during another's
    // wait.
    Frames(60);
    stage->ChangeStage(1, 3, 0);
    EXPECT_EQ(cloud->savesRequested, 1);
}

TEST_F(StageChange, AnOtherWorldTakesOnlyThePreparedTargetAndLeavesTheStoredTowerAlone) {
    stage->ChangeStage(0, 2, 0);
    Frames(60);
    const int savesBefore = cloud->savesRequested;
    // Entering an other world takes two calls: SetOtherInfo prepares the target, and ChangeStage
    // accepts only a position equal to it. Difficulty 1 against a prepared 0 is turned down
    // without a single step, and the prepared target stays good for the matching call that
    // follows.
    stage->SetOtherInfo(OtherWorld{5, 1, 0});

    steps.clear();
    stage->ChangeStage(OtherWorld{5, 1, 1});
    EXPECT_TRUE(steps.empty()) << "another difficulty than the prepared one";
    EXPECT_FALSE(stage->nowStatusInOtherWorld);

    stage->ChangeStage(OtherWorld{5, 1, 0});
    EXPECT_TRUE(stage->nowStatusInOtherWorld);
    EXPECT_EQ(stage->GetOtherInfo(), (OtherWorld{5, 1, 0}));
    EXPECT_FALSE(stage->IsTargetOtherWorldValid()) << "the target is consumed";
    EXPECT_EQ(cloud->savesRequested, savesBefore);
    // Floor 2 is what the tower change at the start stored. Entering the other world neither
    // overwrites it nor asks for a cloud save.
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::TowerFloorKey, 0), 2);
}

// ---------------------------------------------------------------- doors over many changes

// The floor portals open: the entry's a second after a floor starts, the boss door's on its clear.
bool PortalOpen(rt::GameObject* door) {
    // A door without a portal, or a portal without an effect object, reads as closed. A false
    // answer therefore does not prove that the door exists; the test below checks the number of
    // portals separately.
    const PortalObjectScript* portal = DungeonGenerationSystem::FloorPortalOf(door);
    return portal && portal->onEffect && portal->onEffect->activeSelf();
}

// The objects of a hierarchy (none for no object).
std::size_t ObjectsIn(const rt::GameObject* root) {
    // Null counts as 0, so a side portal that did not come can be passed in without a check. An
    // object with two childless children gives 3.
    if (!root) return 0;
    std::size_t n = 1;
    for (const rt::GameObject* child : root->children()) n += ObjectsIn(child);
    return n;
}

TEST_F(StageChange, ManyChangesKeepOneSetOfDoorsAndBraziersAndOpenTheirPortals) {
    DungeonGenerationSystem* dungeon = stage->gameObject().getComponent<DungeonGenerationSystem>();
    std::size_t objectsOnATowerFloor = 0;
    // All six floors are 3 x 3, which the object count below relies on; a larger tower in this
    // list would break the comparison. The last entry goes back to the first tower at difficulty
    // 1, so a change of difficulty is covered too.
    const StageManager::Tower kClimb[] = {{0, 2, 0}, {0, 3, 0}, {1, 1, 0}, {1, 2, 0}, {2, 3, 0}, {0, 1, 1}};
    for (int round = 0; round < 3; ++round) {
        for (const StageManager::Tower& t : kClimb) {
            SCOPED_TRACE("round " + std::to_string(round) + " tower " + std::to_string(t.type) + " floor " +
                         std::to_string(t.floor));
            stage->ChangeStage(t);
            Frames(70);  // past the cover and the entry portal's second
            // Two portals are the entry's and the boss door's. A door left over from the previous
            // floor would raise the number, and inactive ones are searched as well.
            EXPECT_EQ(scene.findObjectsOfType<PortalObjectScript>(true).size(), 2u);
            EXPECT_EQ(dungeon->skullLightObj.size(), 4u);
            EXPECT_TRUE(PortalOpen(dungeon->firstDoor.get()));
            EXPECT_FALSE(PortalOpen(dungeon->bossDoor.get()));
            // Replaces whatever kill count the floor set up with a single kill of type 0, so the
            // next line clears the floor.
            stage->SetTargetClearCondition(0, 1);
            stage->ClearConditionMinusAndCheck(0);
            EXPECT_TRUE(PortalOpen(dungeon->bossDoor.get())) << "the clear opens the boss door";
            Frames(1);
            // The torches follow each floor's walls and the clear may open a side portal; the rest
            // is the same on every 3 x 3 floor.
            std::size_t varying = ObjectsIn(dungeon->slimeDungeonPortal.get()) + ObjectsIn(dungeon->otherWayPortal.get());
            for (const rt::Ref<rt::GameObject>& torch : dungeon->torchObjs) varying += ObjectsIn(torch.get());
            // A floor may hold a guarded secret room, with its own room checker.
            for (const SecretDoorController* door : scene.findObjectsOfType<SecretDoorController>(true))
                varying += ObjectsIn(&door->gameObject());
            if (rt::GameObject* objects = scene.findIncludingInactive("Objects"))
                for (rt::GameObject* child : objects->children())
                    if (child->name().starts_with("RoomChecker")) varying += ObjectsIn(child);
            // 0 means not measured yet. The first floor of the first round sets the figure, and
            // the 17 later tower floors are compared with it, so an object left behind at each
            // change shows as a growing count.
            if (objectsOnATowerFloor == 0) objectsOnATowerFloor = scene.objectCount() - varying;
            EXPECT_EQ(scene.objectCount() - varying, objectsOnATowerFloor) << "every 3 x 3 floor holds as many objects";
        }
        // Has to be done in each round, because entering the other world uses up the prepared
        // target.
        stage->SetOtherInfo(OtherWorld{5, 1, 0});
        stage->ChangeStage(OtherWorld{5, 1, 0});
        Frames(70);
        EXPECT_EQ(scene.findObjectsOfType<PortalObjectScript>(true).size(), 2u) << "the other way's two doors";
        // The other way has no skull braziers, so the list must be emptied here and filled with
        // four again by the next round's first tower floor.
        EXPECT_TRUE(dungeon->skullLightObj.empty());
        EXPECT_TRUE(PortalOpen(dungeon->firstDoor.get()));
    }
}

// ---------------------------------------------------------------- the floor clear

TEST_F(StageChange, TheClearRunsOncePerFloorAndOnlyForKills) {
    rt::ScriptedRandom draws;
    draws.setFallback(0.99);  // every roll misses: nothing comes
    rt::Random::ScopedSource source(draws);
    // Switched on by hand so that its end at the clear can be seen.
    music->SetChangeBossBgm(true);
    stage->SetTargetClearCondition(0, 2);

    // The target is two kills of type 0. This one brings the count to 1, the kill of type 1 leaves
    // it there, and the counters stay untouched until the second kill of type 0.
    EXPECT_FALSE(stage->ClearConditionMinusAndCheck(0));
    EXPECT_FALSE(stage->ClearConditionMinusAndCheck(1)) << "another type leaves the count";
    EXPECT_EQ(stage->clearConditionMonNum, 1);
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::SecretRoomPerKey, 0), 0);

    EXPECT_TRUE(stage->ClearConditionMinusAndCheck(0));
    // A clear on tower 0 adds 7 to the secret room's counter. HighLevel becomes 1, the level of
    // tower 0 floor 1.
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::SecretRoomPerKey, 0), 7);
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::HighLevelKey, 0), 1);
    EXPECT_FALSE(music->nowBossBgmOn) << "the boss music ends";

    // Kills beyond the count, and another type at 0, find the floor clear without clearing it again.
    EXPECT_TRUE(stage->ClearConditionMinusAndCheck(0));
    EXPECT_TRUE(stage->ClearConditionMinusAndCheck(1));
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::SecretRoomPerKey, 0), 7);
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::SlimeDungeonPerKey, 0), 1);

    // The next floor's clear is due again.
    stage->ChangeStage(0, 2, 0);
    stage->SetTargetClearCondition(0, 1);
    EXPECT_TRUE(stage->ClearConditionMinusAndCheck(0));
    // 7 from the first floor and 7 from this one. It also shows that the three extra calls above
    // added nothing in between.
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::SecretRoomPerKey, 0), 14);
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::HighLevelKey, 0), 2);
}

TEST_F(StageChange, AClearInsideAnOtherWorldChangesNoCounterNorHighLevel) {
    stage->SetOtherInfo(OtherWorld{5, 1, 0});
    stage->ChangeStage(OtherWorld{5, 1, 0});
    stage->SetTargetClearCondition(0, 1);
    EXPECT_TRUE(stage->ClearConditionMinusAndCheck(0));
    // hasKey is stricter than reading a 0: the clear must not write these entries at all. It still
    // returns true, so the floor itself counts as cleared.
    EXPECT_FALSE(rt::SecurePrefs::hasKey(StageManager::SecretRoomPerKey));
    EXPECT_FALSE(rt::SecurePrefs::hasKey(StageManager::OtherWayPerKey));
    EXPECT_FALSE(rt::SecurePrefs::hasKey(StageManager::HighLevelKey));
}

// One tower-floor clear from the stored counters and "HighLevel", with scripted integer draws
// (the side rolls, then the slime world's index when a slime portal comes).
struct ClearCase {
    const char* name;
    Tower tower;
    int highLevelBefore;
    Counters before;
    // Lists exactly the integers that one clear takes, in order. It is empty where no roll is
    // made.
    std::vector<int> draws;
    Side content;
    Counters after;
    // Counts the side rolls alone. With a slime portal there is one more draw, for the world's
    // index, so {99, 0} goes with 1 roll.
    int rolls;
    int highLevelAfter;
    // What the clear adds to the stored 3, not the value that results.
    int secretRoomStep;
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

// Takes over the whole fixture, so each case starts from a freshly built scene and store.
class SideRolls : public StageChange, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(SideRolls, OneClearMovesTheCountersAndHighLevel) {
    const ClearCase& c = GetParam();
    rt::SecurePrefs::setInt(StageManager::SlimeDungeonPerKey, c.before.slime);
    rt::SecurePrefs::setInt(StageManager::OtherWayPerKey, c.before.otherWay);
    rt::SecurePrefs::setInt(StageManager::DarkShopPerKey, c.before.darkShop);
    rt::SecurePrefs::setInt(StageManager::SecretRoomPerKey, 3);
    // Written straight into the stage instead of going through ChangeStage, so the floor is not
    // rebuilt and nothing is stored. HighLevel is set both in the stage and in the store, because
    // both are compared afterwards.
    stage->tower = c.tower;
    stage->highLevel = c.highLevelBefore;
    rt::SecurePrefs::setInt(StageManager::HighLevelKey, c.highLevelBefore);
    rt::ScriptedRandom draws;
    for (int v : c.draws) draws.pushInt(v);
    rt::Random::ScopedSource source(draws);

    stage->SetTargetClearCondition(0, 1);
    ASSERT_TRUE(stage->ClearConditionMinusAndCheck(0));

    // The two checks together pin the number of draws: none of the listed ones is left over, and
    // none is asked for beyond them.
    EXPECT_EQ(draws.remaining(), 0u);
    EXPECT_EQ(draws.exhaustedDraws(), 0u);
    EXPECT_EQ(stage->lastSideContent, c.content);
    // The fallback of -1 tells a missing entry from a counter that was set back to 0.
    const Counters after{rt::SecurePrefs::getInt(StageManager::SlimeDungeonPerKey, -1),
                         rt::SecurePrefs::getInt(StageManager::OtherWayPerKey, -1),
                         rt::SecurePrefs::getInt(StageManager::DarkShopPerKey, -1)};
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(stage->GetHighLevel(), c.highLevelAfter);
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::HighLevelKey, 0), c.highLevelAfter);
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::SecretRoomPerKey, 0), 3 + c.secretRoomStep);
    if (c.content == Side::OtherWayPortal) {
        // The clear prepares the target for the portal itself, at the difficulty of the tower it
        // happened in.
        EXPECT_EQ(stage->changeTargetOtherWorld, (OtherWorld{5, 1, c.tower.difficult}));
    }

    // The counted draws of the pure roll agree with the clear's.
    rt::ScriptedRandom again;
    for (int v : c.draws) again.pushInt(v);
    // Takes over from the first source until the end of the test. The new script starts again at
    // the first draw, since the clear has used up the other one.
    rt::Random::ScopedSource source2(again);
    EXPECT_EQ(StageManager::RollSideContent(c.before).rolls, c.rolls);
}

// A roll hits when it is below the chance: at 99 percent a 99 misses, at 98 percent a 97 hits. The
// content that comes sets its counter to 0 and the others rise by one, so {11, 14, 0} with a slime
// portal becomes {0, 15, 1}. A certain other way skips even the slime roll, unless the slime
// portal is certain as well. Tower 12 floor 7 is level 63, yet its clear raises HighLevel to 68,
// past the five levels that no floor has.
INSTANTIATE_TEST_SUITE_P(
    Table, SideRolls,
    ::testing::Values(
        ClearCase{"tower 12 floor 7 Normal raises HighLevel to 68", {12, 7, 0}, 62, {0, 0, 0}, {99, 99, 99},
                  Side::Nothing, {1, 1, 1}, 3, 68, 10},
        ClearCase{"a floor at or below HighLevel leaves it", {0, 2, 0}, 40, {0, 0, 0}, {99, 99, 99}, Side::Nothing,
                  {1, 1, 1}, 3, 40, 7},
        ClearCase{"slime counter 10 gives 99 percent and 99 misses", {0, 1, 0}, 0, {10, 0, 0}, {99, 99, 99},
                  Side::Nothing, {11, 1, 1}, 3, 1, 7},
        ClearCase{"slime counter 11 is certain", {0, 1, 0}, 0, {11, 0, 0}, {99, 0}, Side::SlimePortal, {0, 1, 1}, 1,
                  1, 7},
        ClearCase{"other way 13 gives 98 percent and needs its roll", {0, 1, 0}, 0, {0, 13, 0}, {99, 97},
                  Side::OtherWayPortal, {1, 0, 1}, 2, 1, 7},
        ClearCase{"other way 14 comes without a roll", {3, 2, 1}, 0, {0, 14, 5}, {}, Side::OtherWayPortal,
                  {1, 0, 6}, 0, StageManager::GetTowerLevel(3, 2, 1), 7},
        ClearCase{"both certain: the slime roll wins", {0, 1, 0}, 0, {11, 14, 0}, {99, 0}, Side::SlimePortal,
                  {0, 15, 1}, 1, 1, 7},
        ClearCase{"the dark merchant on a third roll below 6", {0, 1, 0}, 0, {0, 0, 0}, {99, 99, 5},
                  Side::DarkMerchant, {1, 1, 0}, 3, 1, 7},
        ClearCase{"a 4 x 4 tower adds 10 to SecretRoomPer", {9, 1, 0}, 0, {0, 0, 0}, {99, 99, 99}, Side::Nothing,
                  {1, 1, 1}, 3, StageManager::GetTowerLevel(9, 1, 0), 10}),
    test_support::CaseName{});

struct SlimeIndexCase {
    const char* name;
    int towerType;
    int difficult;
    // A negative value means that no band draw is expected, and none is put in the script.
    double unit;  // the band draw (unused without a band)
    int pick;     // the integer draw, as an index into the range it picks from
    int expected;
};

void PrintTo(const SlimeIndexCase& c, std::ostream* os) { *os << c.name; }

class SlimeWorldIndex : public ::testing::TestWithParam<SlimeIndexCase> {};

TEST_P(SlimeWorldIndex, TheTowersBandWinsSixTimesInTen) {
    const SlimeIndexCase& c = GetParam();
    rt::ScriptedRandom draws;
    // The band draw has to come before the integer, in the order in which the roll takes them.
    // Pushing one where the tower has no band would leave it unused and fail the check on
    // remaining draws.
    if (c.unit >= 0.0) draws.pushUnit(c.unit);
    draws.pushInt(c.pick);
    rt::Random::ScopedSource source(draws);
    EXPECT_EQ(StageManager::RollSlimeWorldIndex(c.towerType, c.difficult), c.expected);
    EXPECT_EQ(draws.remaining(), 0u);
}

// For tower 12 at difficulty 8, 0.5 is below 0.6 and stays in the band, while 0.7 falls outside
// and picks from the lower indices 0 to 7. In the last case a pick of 5 still gives 4, because the
// index does not pass the difficulty.
INSTANTIATE_TEST_SUITE_P(
    Table, SlimeWorldIndex,
    ::testing::Values(SlimeIndexCase{"tower 12 difficulty 8 in its band is 8", 12, 8, 0.5, 8, 8},
                      SlimeIndexCase{"tower 12 difficulty 8 outside its band picks among 0 to 7", 12, 8, 0.7, 3, 3},
                      SlimeIndexCase{"tower 2 below its band is uniform in 0 to 1", 2, 1, -1.0, 1, 1},
                      SlimeIndexCase{"tower 0 has no band", 0, 4, -1.0, 4, 4},
                      SlimeIndexCase{"tower 3 difficulty 4 stops its band at the difficulty", 3, 4, 0.1, 5, 4}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
