// The game's static state across a scene reload: what belongs to one scene starts over, what
// lasts for the program (device flags, settings, the save layer's refusals) stays, and every
// member of each set is reset before each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "demonrealm/demon_gate_manager.h"
#include "effects/damage_number_set.h"
#include "effects/drop_item_info.h"
#include "effects/enable_object_checker.h"
#include "effects/effect_manager.h"
#include "game/main_scene.h"
#include "game/test_room.h"
#include "input/keyboard_checker.h"
#include "input/move_input_reader.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/room_checker_info.h"
#include "platform/app/app.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/static_resets.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/sdl_painter.h"
#include "platform/text/localization.h"
#include "player/char_controller.h"
#include "player/player_attack.h"
#include "player/player_info.h"
#include "progression/npc_chatter_floor.h"
#include "progression/npc_chatter_signals.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/save_data_integrity_guard.h"
#include "settings/environment_set.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_manager.h"
#include "support/case_name.h"
#include "support/temp_folder.h"
#include "main_scene_fixture.h"

namespace game {
namespace {

// Targets for the static references: components that are alive for the whole test.
struct Targets {
    // Declared first because the host's initializer creates an object in it; members are
    // initialized in declaration order and destroyed in reverse.
    rt::Scene scene;
    rt::GameObject* host = scene.createObject("Host");
    // These components stand alone, not attached to the host. The table only needs live objects to
    // point the static references at.
    EffectManager effects;
    PlayerInfo player;
    CharController controller;
    CharSkillManager skills;
};

struct StaticSetCase {
    const char* name;
    // Decides what the test expects after a scene reset: a Scene set is back at its start values,
    // a Program set still holds the changed ones.
    rt::StaticSpan span;
    // Takes the targets as an argument because the table is built before any fixture exists; each
    // test passes in its own.
    std::function<void(Targets&)> change;  // moves every member of the set off its start value
    std::function<bool()> atStart;         // every member holds its start value
};

// Asks the guard the question a save would ask, so the refusal is seen through its effect and not
// through the guard's own fields. The reason text is required by the call and dropped.
bool refusesInventoryWrites() {
    std::string reason;
    return SaveDataIntegrityGuard::ShouldBlockLocalWrite("Inventory", reason);
}

// Runs each row with a store of its own and keeps the targets as a member, so they stay alive
// through both resets in the test body.
class StaticSets : public ::testing::TestWithParam<StaticSetCase> {
protected:
    void SetUp() override {
        previousFolder = rt::DataFolder::path();
        rt::DataFolder::setPath(folder.path());
        store.emplace(folder.path());  // the guard's questions read the store
    }
    // The store closes before the previous folder is bound again.
    void TearDown() override {
        store.reset();
        rt::DataFolder::setPath(previousFolder);
    }
    rt::test::TempFolder folder;
    std::filesystem::path previousFolder;
    std::optional<rt::SecurePrefs::Scoped> store;
    // Declared last and so destroyed first. The test body ends with resetAll, which has by then
    // cleared the static references to these objects.
    Targets targets;
};

TEST_P(StaticSets, SceneStateStartsOverOnAReloadAndEverythingBeforeATest) {
    const StaticSetCase& c = GetParam();
    ASSERT_TRUE(c.atStart()) << "each test starts with the start values";
    c.change(targets);
    // Proves that the change took effect; without it the checks after the resets could pass on a
    // set that never moved.
    ASSERT_FALSE(c.atStart());
    rt::StaticResets::resetScene();
    // One comparison serves both spans. For a Scene row both sides are true after the reset; for a
    // Program row both are false. A scene set that survives fails, and so does a program set that
    // is cleared too early.
    EXPECT_EQ(c.atStart(), c.span == rt::StaticSpan::Scene);
    // Changed a second time because a Scene set is back at its start by now, which would leave
    // resetAll nothing to show.
    c.change(targets);
    rt::StaticResets::resetAll();
    EXPECT_TRUE(c.atStart());
}

INSTANTIATE_TEST_SUITE_P(
    ByOwner, StaticSets,
    ::testing::Values(
        StaticSetCase{"the boss fight", rt::StaticSpan::Scene,
                      [](Targets&) {
                          // The numbers matter only in that they differ from the start values
                          // checked below.
                          MonsterManager::activeTowerLordIndex = 4;
                          MonsterManager::activeTowerLordInstanceId = 41;
                          MonsterManager::activeOtherBossNameNum = 2;
                          MonsterManager::activeOtherBossInstanceId = 21;
                      },
                      [] {
                          // The index and the name number start at -1, the instance ids at 0, so a
                          // reset that simply zeroed all four would fail here.
                          return MonsterManager::activeTowerLordIndex == -1 &&
                                 MonsterManager::activeTowerLordInstanceId == 0 &&
                                 MonsterManager::activeOtherBossNameNum == -1 &&
                                 MonsterManager::activeOtherBossInstanceId == 0;
                      }},
        StaticSetCase{"the chatter signals", rt::StaticSpan::Scene,
                      [](Targets&) {
                          // Raised through the signal functions instead of by assignment, so the
                          // counters and the last-encounter records move the way they do when a
                          // signal is sent. A new signal needs a call here and its start value in
                          // the check below.
                          NpcChatterSignals::TowerLordPlayerHpLow(0, 1);
                          NpcChatterSignals::OtherBossPlayerHpLow(0, 1);
                          NpcChatterSignals::Revived();
                          NpcChatterSignals::BossEncountered(3);
                          NpcChatterSignals::OtherBossEncountered(2, true, 1, 5);
                          NpcChatterSignals::TowerLordEncountered(4, false, 2, 6);
                          NpcChatterSignals::FloorEntered();
                      },
                      [] {
                          // Counters go back to 0 and the last boss to -1, while the two encounter
                          // records must equal a default-constructed NpcChatterEncounter.
                          return NpcChatterSignals::towerLordPlayerHpLowCount == 0 &&
                                 NpcChatterSignals::otherBossPlayerHpLowCount == 0 &&
                                 NpcChatterSignals::revivedCount == 0 && NpcChatterSignals::bossEncounteredCount == 0 &&
                                 NpcChatterSignals::lastBossEncountered == -1 &&
                                 NpcChatterSignals::otherBossEncounteredCount == 0 &&
                                 NpcChatterSignals::lastOtherBossEncountered == NpcChatterEncounter{} &&
                                 NpcChatterSignals::towerLordEncounteredCount == 0 &&
                                 NpcChatterSignals::lastTowerLordEncountered == NpcChatterEncounter{} &&
                                 NpcChatterSignals::floorEnteredCount == 0;
                      }},
        StaticSetCase{"the encounter latches of the run", rt::StaticSpan::Scene,
                      [](Targets&) { NpcChatterFloor::TryMarkEncounterFired("tower:0:0"); },
                      [] { return NpcChatterFloor::firedEncounterKeys.empty(); }},
        StaticSetCase{"the room triggers' references", rt::StaticSpan::Scene,
                      [](Targets& t) { RoomCheckerInfo::pInfo = &t.player; },
                      [] { return !RoomCheckerInfo::pInfo; }},
        StaticSetCase{"the demon gate's input block", rt::StaticSpan::Scene,
                      [](Targets&) { DemonGateManager::blocksInput = true; },
                      [] { return !DemonGateManager::BlocksInput(); }},
        StaticSetCase{"the player's reference hit", rt::StaticSpan::Scene,
                      [](Targets&) { DamageNumberSet::playerNormalHit = 120.0; },
                      [] { return DamageNumberSet::playerNormalHit == 0.0; }},
        StaticSetCase{"the player attack's references", rt::StaticSpan::Scene,
                      [](Targets& t) {
                          // All four point at this test's targets. In the game such references
                          // name components of one scene, so a reload has to empty them before the
                          // new scene fills them.
                          PlayerAttack::effectManager = &t.effects;
                          PlayerAttack::pInfo = &t.player;
                          PlayerAttack::charController = &t.controller;
                          PlayerAttack::charSkillManager = &t.skills;
                      },
                      [] {
                          return !PlayerAttack::effectManager && !PlayerAttack::pInfo && !PlayerAttack::charController &&
                                 !PlayerAttack::charSkillManager;
                      }},
        StaticSetCase{"the dropped items' and glows' references", rt::StaticSpan::Scene,
                      [](Targets& t) {
                          // Two classes share this row, and the check joins their references with
                          // &&, so one left set in either class fails it.
                          DropItemInfo::effectManager = &t.effects;
                          DropItemInfo::playerTf = t.host;
                          EnableObjectChecker::effectManager = &t.effects;
                      },
                      [] {
                          return !DropItemInfo::effectManager && !DropItemInfo::soundEffectManager &&
                                 !DropItemInfo::playerTf && !EnableObjectChecker::effectManager;
                      }},
        StaticSetCase{"the bag's and the boxes' player", rt::StaticSpan::Scene,
                      [](Targets& t) {
                          // The bag and the boxes each keep their own static player reference;
                          // both must be cleared for the row to pass.
                          InventoryManager::pInfo = &t.player;
                          StorageManager::pInfo = &t.player;
                      },
                      [] { return !InventoryManager::pInfo && !StorageManager::pInfo; }},
        StaticSetCase{"the keyboard flags", rt::StaticSpan::Program,
                      [](Targets&) {
                          // A Program row: both flags must still be set after resetScene and fall
                          // back to false only with resetAll.
                          KeyboardChecker::isPC = true;
                          KeyboardChecker::keyboardOn = true;
                      },
                      [] { return !KeyboardChecker::isPC && !KeyboardChecker::keyboardOn; }},
        StaticSetCase{"the weapon skills' tables and last element", rt::StaticSpan::Program,
                      [](Targets&) {
                          // Replaces the level tables with short ones of two entries and one
                          // entry, so they cannot equal the full tables by accident of content or
                          // length.
                          SkillManager::skillLvMul = {1.0f, 1.06f};
                          SkillManager::skillLvMpMul = {1.0f};
                          SkillManager::LastSkillElementIndex = 2;
                          SkillManager::skillTemplateFolder = "Elsewhere/";
                      },
                      [] {
                          // Compared with tables built afresh by the two table functions, so the
                          // start values are not repeated here and a change to the tables needs no
                          // edit in this test.
                          return SkillManager::skillLvMul == SkillDamageLevelTable() &&
                                 SkillManager::skillLvMpMul == SkillManaLevelTable() &&
                                 SkillManager::LastSkillElementIndex == -1 &&
                                 SkillManager::skillTemplateFolder == "Prefabs/Skill/";
                      }},
        StaticSetCase{"a waiting account reset", rt::StaticSpan::Program,
                      [](Targets&) { AccountLocalReset::Pending = true; },
                      [] { return !AccountLocalReset::Pending; }},
        StaticSetCase{"an open cloud apply scope", rt::StaticSpan::Program,
                      [](Targets&) { CloudLoadRecovery::Applying = true; },
                      [] { return !CloudLoadRecovery::Applying; }},
        StaticSetCase{"a refusal of the integrity guard", rt::StaticSpan::Program,
                      [](Targets&) {
                          // Reports a load failure to create the refusal. The first argument must
                          // be the same "Inventory" that refusesInventoryWrites asks about, or the
                          // change would not show in the check.
                          SaveDataIntegrityGuard::ReportFailure("Inventory", "InventoryData",
                                                                SaveDataLoadIssue::JsonParseFailed, "bad json", -1, 12);
                      },
                      [] { return !refusesInventoryWrites(); }}),
    test_support::CaseName{});

// The main scene reloaded: the builder runs on the start values and fills them again.
class MainSceneReload : public test_support::MainSceneFixture {
protected:
    // The base fixture has already built the scene, entered play and run two frames before the
    // test body starts.
    MainSceneReload() : MainSceneFixture({.warmUpFrames = 2}) {}
};

TEST_F(MainSceneReload, TheNewSceneIsBuiltOnStartValuesAndTheProgramStateStays) {
    // One value of the Scene span and two of the Program span are moved off their start, so a
    // single reload shows both behaviours.
    MonsterManager::activeTowerLordIndex = 4;
    KeyboardChecker::keyboardOn = true;
    AccountLocalReset::Pending = true;

    // Reloads the same Scene object with the builder the fixture gave it, and the two frames after
    // it run in the rebuilt scene.
    scene.reload();
    runner.frames(2);

    // The 4 set above would still be here if the reload had skipped the scene reset.
    EXPECT_EQ(MonsterManager::GetActiveTowerLordIndex(), -1);
    // The new attack boxes found the new player.
    rt::GameObject* player = scene.find("Player");
    // The player is looked up only after the reload, since a pointer taken earlier would belong to
    // the scene that was replaced.
    ASSERT_NE(player, nullptr);
    // Compares addresses, so a reference that is empty or still names the old player's component
    // fails.
    EXPECT_EQ(PlayerAttack::pInfo.get(), player->getComponent<PlayerInfo>());
    // Both flags keep the true set before the reload. The test leaves them set, and the reset
    // before each test puts them back.
    EXPECT_TRUE(KeyboardChecker::keyboardOn);
    EXPECT_TRUE(AccountLocalReset::Pending);
}

}  // namespace
}  // namespace game
