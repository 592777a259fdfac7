// A linked player's cloud save from end to end: the stage change asks for it, every record goes
// up under a committed "SaveTransaction" whose hash matches the stored values, and the next start
// of the game on the same device and cloud passes the cloud check into play.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "artifacts/artifact_manager.h"
#include "cloud_startup_support.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/map_check_manager.h"
#include "dungeon/stage_manager.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "save/cloud_write_transaction.h"
#include "settings/audio/background_music_manager.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using cloud_startup_test::ClientOf;
using cloud_startup_test::Finish;
using cloud_startup_test::StartupScene;
using rt::cloud::CloudServer;
using rt::cloud::CloudServices;
using rt::cloud::HttpCloudClient;

// The tower floor's objects beside the start-up's, as the stage change needs them.
void AddTheTowerFloor(rt::Scene& s, rt::GameObject& host) {
    host.addComponent<StageManager>();
    host.addComponent<DungeonGenerationSystem>();
    host.addComponent<ArtifactManager>();
    host.addComponent<MapCheckManager>();
    s.createObject("Player")->setTag("Player");
    rt::GameObject* camera = s.createObject("Main Camera");
    camera->addComponent<rt::Camera2D>()->setOrthographicSize(6.0f);
    camera->addComponent<rt::FollowCamera>();
    s.createObject("Objects");
    rt::GameObject* cover = s.createObject("ChangeStagePanel", s.findIncludingInactive("Canvas2"));
    cover->setActive(false);
    s.createObject("BgmManager")->addComponent<BackgroundMusicManager>();
}

bool SettleInto(StartupScene& world, const char* state) {
    if (!world.Settle()) return false;
    if (world.PanelState() != state) return false;
    world.Tap();
    return world.PanelState() == "playing";
}

TEST(CloudSaveStageChange, ALinkedPlayersFloorChangeSavesEveryRecordUnderACommittedMatchingMarker) {
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    std::string playerId;
    std::shared_ptr<HttpCloudClient> other;
    std::vector<std::string> payloadKeys;
    {
        StartupScene world(folder.path(), AddTheTowerFloor);
        other = ClientOf(server);
        Finish(other->SignInWithProvider(rt::cloud::Provider::Nimbus, "identity of the floor climber"));
        playerId = other->PlayerId();
        auto game = ClientOf(server);
        Finish(game->Probe());
        CloudServices::Install(game, game, [game] { return game->answered(); });
        ASSERT_TRUE(SettleInto(world, "touch"));

        world.Host()->getComponent<StageManager>()->ChangeStage(0, 2, 0);
        NimbusCloudSaveData& cloud = world.Cloud();
        ASSERT_TRUE(cloud.SaveTask().valid()) << "the stage change started no cloud save";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!cloud.SaveTask().done() && std::chrono::steady_clock::now() < until) {
            world.runner.frames(1, StartupScene::kDelta);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ASSERT_TRUE(cloud.SaveTask().done());
        EXPECT_EQ(world.Host()->getComponent<CloudUI>()->lastPopupText,
                  LocalizationManager::GetLocalizedString("CloudTable", "SuccessSave"));
        EXPECT_EQ(cloud.CloudSaveStatus, "");
        EXPECT_TRUE(cloud.saveTermOn);
        EXPECT_EQ(cloud.saveTargetCnt, NimbusCloudSaveData::LinkedSaveCooldownSeconds);
        EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey), playerId);
        EXPECT_EQ(rt::SecurePrefs::getInt(NimbusCloudSaveData::RevisionKey, 0), 1);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / NimbusCloudSaveData::PendingCloudWriteFile));
        for (const auto& [key, value] : cloud.CaptureAccountSnapshot()) payloadKeys.push_back(key);
        cloud.DropMultiElement();
        CloudServices::Install(nullptr, nullptr);
    }

    // What the cloud holds now: every record of the capture, the revision, its meta and the
    // signature, all listed by a committed marker of this player whose hash is that of the values.
    CloudTextMap stored;
    for (const auto& [key, item] : Finish(other->LoadAll())) stored[key] = NimbusCloudSaveData::CloudItemToString(&item);
    for (const std::string& key : payloadKeys) EXPECT_NE(stored.find(key), stored.end()) << key;
    for (const char* key : {"SaveRevision", "SaveMeta", "SaveDataSig", "SaveTransaction"})
        EXPECT_NE(stored.find(key), stored.end()) << key;
    EXPECT_EQ(stored["SaveRevision"], "1");
    const std::optional<CloudWriteTransaction::Record> marker = CloudWriteTransaction::Read(stored);
    ASSERT_TRUE(marker.has_value());
    EXPECT_TRUE(marker->Committed);
    EXPECT_EQ(marker->Owner, playerId);
    EXPECT_EQ(marker->Keys.size(), payloadKeys.size() + 3) << "the records, the revision, its meta, the signature";
    EXPECT_EQ(marker->Hash, CloudWriteTransaction::Hash(stored, marker->Keys));
    EXPECT_NO_THROW(CloudWriteTransaction::RequireCommitted(stored, playerId, true));

    // The next start on this device and this cloud: the check passes and play starts.
    {
        StartupScene world(folder.path());
        auto game = ClientOf(server);
        Finish(game->Probe());
        CloudServices::Install(game, game, [game] { return game->answered(); });
        ASSERT_TRUE(SettleInto(world, "touch")) << world.PanelState();
        EXPECT_EQ(world.Cloud().startupCloudState, NimbusCloudSaveData::StartupCloudState::Present);
        EXPECT_EQ(world.Cloud().loadRequests, 0) << "equal progress plays the local data";
        CloudServices::Install(nullptr, nullptr);
    }
}

}  // namespace
}  // namespace game
