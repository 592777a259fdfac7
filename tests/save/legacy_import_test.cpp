// The import of the older saved game "SaveData" of the platform game services: one table of saved
// games against a signed-in account of an in-process cloud service, each ending in its toast and
// in the keys it wrote (or none); the deletion of the saved game by its status; and a kill in the
// middle of the write-back, which the next start finds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud_startup_support.h"
#include "platform/cloud/scripted_account_providers.h"
#include "items/item_info.h"
#include "platform/data/format.h"
#include "save/account_actions_ui.h"
#include "save/cloud_load_recovery.h"
#include "save/play_cloud_data_manager.h"
#include "save/save_data_pref.h"
#include "support/case_name.h"

namespace game::cloud_startup_test {
namespace {

using rt::cloud::CloudServer;
using rt::cloud::CloudServices;
using rt::cloud::ScriptedPlatformGameServices;
using Status = rt::cloud::PlatformGameServices::SavedGameStatus;

std::string Cloud(const char* key) { return LocalizationManager::GetLocalizedString("CloudTable", key); }
// The expected toast is two lines, the "PlayGames" text above the message itself.
std::string Games(const char* key) { return Cloud("PlayGames") + "\n" + Cloud(key); }
std::string LoadError(const std::string& target) {
    return rt::Format::replace(Games("PrivateCloudDataLoadError"), "{TARGET}", target);
}

// A toast's text, looked up when the test runs (the tables are read by then).
using Text = std::function<std::string()>;
// The closure keeps the pointer and not a copy of the characters, so the key must outlive it. The
// rows pass string literals, which do.
Text GamesText(const char* key) {
    return [key] { return Games(key); };
}
Text LoadErrorWith(const char* target) {
    return [target] { return LoadError(target); };
}
// Here the target is itself a localized text, so both lookups have to wait inside the closure.
// LoadErrorWith puts its target in as it stands.
Text LoadErrorOfKey(const char* key) {
    return [key] { return LoadError(Cloud(key)); };
}

// The separator goes only between parts, and an empty part keeps its place: {bag, "", base}
// becomes bag, separator, separator, base. The base record therefore stays at index 2 even with
// nothing at index 1.
std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? std::string(SaveDataPref::PartSeparator) : "") + parts[i];
    return text;
}

// A base record of level `level` and play time `playTime`, with quest slot 2 and a short drop list.
std::string Base(int level, int playTime, const std::string& more = "") {
    // `more` lands right before the closing brace, so it has to start with its own comma. The
    // position in a list matters to the test: index 2 of QuestType holds the 7 expected in
    // "QuestType02", and index 1 of Sword0002 holds the 5 expected for item 102001.
    return "{\"PlayerLevel\":" + std::to_string(level) + ",\"PlayTime\":" + std::to_string(playTime) +
           ",\"HighLevel\":3,\"TowerType\":0,\"TowerFloor\":1,\"HaveGoldsLong\":1000,\"CurExps\":0"
           ",\"QuestType\":[1,2,7],\"Sword0002\":[4,5]" +
           more + "}";
}

constexpr const char* kEmptyBag = "{\"invenItemInfos\":[]}";

// By default the services answer with success, the account is linked and nothing stands in the
// way, so a row names only what differs. `written` and `conflict` start as false, and a row that
// expects either must say so.
struct ImportCase {
    const char* name;
    std::string saved;  // the saved game's text
    // Below the 200 that most saved games here carry, so the play time check passes unless a row
    // sets up its own pair.
    int devicePlayTime = 100;
    bool deviceOwned = false;
    bool cloudHasData = false;
    bool authenticated = true;
    bool linked = true;
    Status open = Status::Success;
    Status read = Status::Success;
    // Has no usable default: the test calls it in each case, and calling an empty std::function
    // throws std::bad_function_call.
    Text toast;              // the last toast
    bool written = false;    // PlayerLevel 7 and the rest landed
    int artifact42 = -1;     // "Artifact42Lv" after (-1: not stored)
    bool conflict = false;   // the status popup tells "legacy_conflict"
};

class LegacyImport : public ::testing::TestWithParam<ImportCase> {
protected:
    // Providers and client are process-wide, so both are taken out after each case, also after one
    // that stopped at an ASSERT.
    void TearDown() override {
        CloudServices::InstallProviders(nullptr, nullptr);
        CloudServices::Install(nullptr, nullptr);
    }
};

// Frames until the import has ended, within a bound of real time.
void RunImport(StartupScene& world, PlayCloudDataManager& manager) {
    // The bound keeps a stuck import from hanging the run. Reaching it reports nothing here; the
    // table test notices it through its own check of `isProcessing`.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    world.runner.frames(2, StartupScene::kDelta);
    while (manager.isProcessing && std::chrono::steady_clock::now() < until) {
        world.runner.frames(1, StartupScene::kDelta);
        // Frames move only the game's time. The short sleep lets real time pass, so other threads
        // can get on with their work between two frames.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // Two more frames after the flag falls, so that anything left for a following frame has
    // happened before the caller looks at toasts and keys.
    world.runner.frames(2, StartupScene::kDelta);
}

TEST_P(LegacyImport, EndsInItsToastWithTheKeysWrittenOrNone) {
    const ImportCase& c = GetParam();
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path(), [](rt::Scene&, rt::GameObject& host) { host.addComponent<SaveDataPref>(); });
    auto seed = ClientOf(server);
    Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, std::string("identity of ") + c.name));
    auto client = ClientOf(server);
    Finish(client->Probe());
    // The callback holds its own copy of the client pointer, so it stays valid for as long as it
    // is installed.
    CloudServices::Install(client, client, [client] { return client->answered(); });
    auto games = std::make_shared<ScriptedPlatformGameServices>();
    games->authenticated = c.authenticated;
    games->savedGames["SaveData"] = c.saved;
    games->openStatus = c.open;
    games->readStatus = c.read;
    // Only the game services are scripted; the first provider stays null. They are installed
    // before Settle, so they are already there during the startup.
    CloudServices::InstallProviders(nullptr, games);
    ASSERT_TRUE(world.Settle());

    NimbusCloudSaveData& cloud = world.Cloud();
    // Set after Settle, so that the startup cannot replace the state the case asks for.
    cloud.playGamesLinkedOn = c.linked;
    cloud.existCloudData = c.cloudHasData;
    if (c.deviceOwned) rt::SecurePrefs::setString(NimbusCloudSaveData::OwnerKey, cloud.GetPlayerID());
    rt::SecurePrefs::setInt("PlayerLevel", 1);
    rt::SecurePrefs::setInt("PlayTime", c.devicePlayTime);
    // A value that differs from the saved game's 7, so the later check can tell an untouched key
    // (3) from an imported one (7).
    rt::SecurePrefs::setInt("QuestType02", 3);
    rt::SecurePrefs::setInt("Artifact42Lv", 0);
    // The key ends up missing whatever was stored before, so a value found later must have been
    // written after this point.
    rt::SecurePrefs::deleteKey("Artifact42Lv");
    CloudUI* panel = world.Host()->getComponent<CloudUI>();
    panel->lastPopupText.clear();

    PlayCloudDataManager* manager = PlayCloudDataManager::Instance(world.scene);
    // This call starts the import; the frames in RunImport carry it to its end. Checking the
    // results straight after the call would be too early.
    manager->LoadFromCloud();
    RunImport(world, *manager);

    const auto& shown = world.Toasts().shownMessages;
    // Only the last toast is compared, since earlier ones may have been shown on the way. With no
    // toast the text is empty, which fails against the expected message. The manager's own outcome
    // is printed with a failure.
    EXPECT_EQ(shown.empty() ? "" : shown.back().text, c.toast()) << manager->lastOutcome;
    EXPECT_EQ(manager->lastOutcome.starts_with("success"), c.written) << manager->lastOutcome;
    EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 0), c.written ? 7 : 1);
    EXPECT_EQ(rt::SecurePrefs::getInt("QuestType02", 0), c.written ? 7 : 3) << "quest slot 2 lands in the keys ending 02";
    // A missing key is mapped to -1, which keeps it apart from a stored 0. In the eight-part case
    // the first entry of ArtifactLvs, 4, is the one expected here; the three-part case has no such
    // record and stays at -1.
    EXPECT_EQ(rt::SecurePrefs::hasKey("Artifact42Lv") ? rt::SecurePrefs::getInt("Artifact42Lv", 0) : -1, c.artifact42);
    // Compares two truths, so a conflict popup in a row that does not expect one fails as well.
    EXPECT_EQ(panel->lastPopupText == AccountActionText::Get("legacy_conflict"), c.conflict);
    // Checked for refused imports too, which must not leave a marker for the next start to find.
    EXPECT_FALSE(CloudLoadRecovery::Pending()) << "the marker goes once the import is stored";
    EXPECT_FALSE(manager->isProcessing);
    if (c.written) {
        EXPECT_EQ(rt::SecurePrefs::getString("PlaygameId"), "scripted-games-user");
        // The list is [4,5], so index 1 gives 5 for item 102001. Item 102002 would need index 2,
        // which the list does not have, and its key must stay unwritten instead of becoming 0.
        EXPECT_EQ(rt::SecurePrefs::getInt(ItemInfo::GetItemEnumName(102001), -1), 5) << "drop entries by item key";
        EXPECT_EQ(rt::SecurePrefs::getInt(ItemInfo::GetItemEnumName(102002), -1), -1) << "a short list stops at its end";
        // The whole list is compared, so a second refresh or a repeated one would fail too.
        EXPECT_EQ(manager->importRefreshes, std::vector<std::string>{"EquipmentManager"});
        EXPECT_FALSE(cloud.dataSavingOrLoading);
    } else {
        // A refused import must not refresh anything, as no key has changed.
        EXPECT_TRUE(manager->importRefreshes.empty());
    }
}

const std::string kThree = Join({kEmptyBag, "", Base(7, 200)});
// The artifact record sits at index 4. The eighth part, "x", is not JSON at all, yet the import
// has to succeed, so that part must not be parsed as a record.
const std::string kEight = Join({kEmptyBag, "", Base(7, 200), "", "{\"ArtifactLvs\":[4,5,6,7]}", "{}", "{}", "x"});

// The play time rows mark the limit: 3599 against a device at 3600 is refused, while 3600 against
// 3600 passes. Three rows damage one part each (tower, extension record, inventory) and expect the
// base record to stay out as well, so all parts have to be checked before the first key is
// written. Four artifact levels are accepted in kEight, five are refused here. The ownership rows
// end in another toast than the damaged ones and are the only ones with the popup.
INSTANTIATE_TEST_SUITE_P(
    Table, LegacyImport,
    ::testing::Values(
        ImportCase{.name = "ThreePartsImportTheBaseRecord", .saved = kThree,
                   .toast = GamesText("PrivateCloudDataLoadSuccess"), .written = true},
        ImportCase{.name = "EightPartsImportSeven", .saved = kEight,
                   .toast = GamesText("PrivateCloudDataLoadSuccess"), .written = true, .artifact42 = 4},
        ImportCase{.name = "NullIsNoData", .saved = "Null", .toast = LoadErrorOfKey("NoDataError")},
        ImportCase{.name = "BlankIsNoData", .saved = " ", .toast = LoadErrorOfKey("NoDataError")},
        ImportCase{.name = "EmptyIsNoData", .saved = "", .toast = LoadErrorOfKey("NoDataError")},
        ImportCase{.name = "TwoPartsAreNoData", .saved = Join({kEmptyBag, ""}), .toast = LoadErrorOfKey("NoDataError")},
        ImportCase{.name = "PlayTimeBehindTheDevice", .saved = Join({kEmptyBag, "", Base(7, 3599)}),
                   .devicePlayTime = 3600, .toast = LoadErrorOfKey("PlayTimeError")},
        ImportCase{.name = "PlayTimeEqualPasses", .saved = Join({kEmptyBag, "", Base(7, 3600)}),
                   .devicePlayTime = 3600, .toast = GamesText("PrivateCloudDataLoadSuccess"), .written = true},
        ImportCase{.name = "DeviceBelongsToAnAccount", .saved = kThree, .deviceOwned = true,
                   .toast = GamesText("LoadDataTryMent"), .conflict = true},
        ImportCase{.name = "AccountHasCloudData", .saved = kThree, .cloudHasData = true,
                   .toast = GamesText("LoadDataTryMent"), .conflict = true},
        ImportCase{.name = "TowerOutOfRangeRefusesWhole",
                   .saved = Join({kEmptyBag, "", Base(7, 200, ",\"TowerType\":40")}),
                   .toast = LoadErrorOfKey("NoDataError")},
        ImportCase{.name = "BadExtensionRecordRefusesWhole",
                   .saved = Join({kEmptyBag, "", Base(7, 200), "", "{\"ArtifactLvs\":[1,2,3,4,5]}"}),
                   .toast = LoadErrorOfKey("NoDataError")},
        ImportCase{.name = "BadInventoryRefusesWhole", .saved = Join({"{\"invenItemInfos\":7}", "", Base(7, 200)}),
                   .toast = LoadErrorOfKey("NoDataError")},
        ImportCase{.name = "NotSignedInToTheGameServices", .saved = kThree, .authenticated = false,
                   .toast = [] { return Games("ProccessTryAgain") + "0"; }},
        ImportCase{.name = "NotLinked", .saved = kThree, .linked = false, .toast = GamesText("NeedLinkMent")},
        ImportCase{.name = "OpenFails", .saved = kThree, .open = Status::InternalError, .toast = LoadErrorWith("0")},
        ImportCase{.name = "ReadFails", .saved = kThree, .read = Status::TimeoutError, .toast = LoadErrorWith("1")}),
    test_support::CaseName{});

// One signed-in account with the scripted game services holding `saved`.
struct ImportWorld {
    // Members are built in the order of their declaration, not of this list: the server needs the
    // folder's path, and the world is built after the server was started. Moving a declaration
    // changes that order.
    explicit ImportWorld(const std::string& saved)
        : server(folder.path() / "cloud", true), started(server.start()), world(folder.path(), [](rt::Scene&, rt::GameObject& host) {
              host.addComponent<SaveDataPref>();
          }) {
        auto seed = ClientOf(server);
        Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, "identity of an older player"));
        client = ClientOf(server);
        Finish(client->Probe());
        // A member cannot be captured by its name alone, so the pointer is copied into `c`. The
        // callback then does not depend on `this`.
        CloudServices::Install(client, client, [c = client] { return c->answered(); });
        games = std::make_shared<ScriptedPlatformGameServices>();
        games->authenticated = true;
        games->savedGames["SaveData"] = saved;
        CloudServices::InstallProviders(nullptr, games);
        // An ASSERT cannot be used in a constructor, so the result is kept and each test asserts
        // it first. If the server did not start, Settle is not run at all.
        settled = started && world.Settle();
        world.Cloud().playGamesLinkedOn = true;
        manager = PlayCloudDataManager::Instance(world.scene);
    }
    // The body runs before any member is destroyed, so nothing is installed any more by the time
    // the world, the server and the folder go.
    ~ImportWorld() {
        CloudServices::InstallProviders(nullptr, nullptr);
        CloudServices::Install(nullptr, nullptr);
    }
    std::string LastToast() const {
        const auto& shown = world.Toasts().shownMessages;
        return shown.empty() ? "" : shown.back().text;
    }

    // Declared first and so destroyed last, after the server and the world that were given paths
    // in it.
    rt::test::TempFolder folder;
    CloudServer server;
    bool started = false;
    StartupScene world;
    std::shared_ptr<rt::cloud::HttpCloudClient> client;
    std::shared_ptr<ScriptedPlatformGameServices> games;
    PlayCloudDataManager* manager = nullptr;
    bool settled = false;
};

TEST(LegacyImportAgain, ASecondImportComparesAgainstTheFirstRecordsPlayTime) {
    // Play time 50 is behind the 100 set below, so the first import is refused and the 50 is what
    // stays behind for the second.
    ImportWorld w(Join({kEmptyBag, "", Base(7, 50)}));
    ASSERT_TRUE(w.settled);
    rt::SecurePrefs::setInt("PlayTime", 100);
    w.manager->LoadFromCloud();
    RunImport(w.world, *w.manager);
    EXPECT_EQ(w.LastToast(), LoadError(Cloud("PlayTimeError")));
    // A newer saved game in the same process: the play time kept from the first record decides.
    w.games->savedGames["SaveData"] = Join({kEmptyBag, "", Base(7, 5000)});
    // Taken alone, 5000 against 100 would pass. The refusal expected here comes from the 50
    // remembered from the first record, so the same manager has to be used for both calls.
    w.manager->LoadFromCloud();
    RunImport(w.world, *w.manager);
    EXPECT_EQ(w.LastToast(), LoadError(Cloud("PlayTimeError")));
    // Neither import may land its level 7. The default of 1 also covers a key that was never
    // stored.
    EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 1), 1);
}

// The rows fill the fields by position, so their order here is part of the table. `gone` tells
// whether the scripted services have lost the "SaveData" entry.
struct DeleteCase {
    const char* name;
    Status status;
    Text toast;
    bool gone;
};

// Needs no TearDown, because the ImportWorld inside the test takes its services out in its
// destructor.
class LegacyDelete : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(LegacyDelete, TellsTheOutcomeOfItsStatus) {
    const DeleteCase& c = GetParam();
    ImportWorld w(Join({kEmptyBag, "", Base(7, 200)}));
    ASSERT_TRUE(w.settled);
    w.games->deleteStatus = c.status;
    w.manager->DeleteDatas();
    // A fixed three frames instead of RunImport's wait, so the toast has to be up by then.
    w.world.runner.frames(3, StartupScene::kDelta);
    EXPECT_EQ(w.LastToast(), c.toast());
    // Both failing statuses must leave the saved game where it was; only success removes it.
    EXPECT_EQ(w.games->savedGames.count("SaveData") == 0, c.gone);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LegacyDelete,
    ::testing::Values(DeleteCase{"Deleted", Status::Success, GamesText("PrivateCloudDataDeleteSuccess"), true},
                      DeleteCase{"Failed", Status::InternalError, GamesText("PrivateCloudDataDeleteFail"), false},
                      DeleteCase{"TimedOut", Status::TimeoutError, GamesText("PrivateCloudDataDeleteFail"), false}),
    test_support::CaseName{});

TEST(LegacyImportKilled, TheNextStartFindsTheInterruptedWriteBack) {
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    auto seed = ClientOf(server);
    Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, "identity of a killed import"));
    std::string owner;
    {
        // The block ends the first run: its scene is gone before the second one is built on the
        // same folder.
        StartupScene world(folder.path());
        auto client = ClientOf(server);
        Finish(client->Probe());
        CloudServices::Install(client, client, [client] { return client->answered(); });
        ASSERT_TRUE(world.Settle());
        owner = world.Cloud().GetPlayerID();
        // What a kill inside the write-back leaves: the apply scope's marker, never let go.
        CloudLoadRecovery::ApplyScope scope = CloudLoadRecovery::BeginApply(owner);
        // One key of the import has landed and the rest have not, the half-written state the next
        // start must not play on.
        rt::SecurePrefs::setInt("PlayerLevel", 7);
    }
    // A real kill would take this in-memory flag with the process. The process lives on here, so
    // the flag is reset by hand, while the stored marker stays.
    CloudLoadRecovery::Applying = false;
    // Makes sure the marker outlived the scope. Without it the second start would have nothing to
    // find, and the checks below would say nothing about recovery.
    ASSERT_TRUE(CloudLoadRecovery::Pending());
    StartupScene again(folder.path());
    auto client = ClientOf(server);
    Finish(client->Probe());
    CloudServices::Install(client, client, [client] { return client->answered(); });
    ASSERT_TRUE(again.Settle());
    // Settling is not enough: the start comes to rest with its panel blocked, and gameplay stays
    // closed because the device holds a mix of old and imported keys.
    EXPECT_TRUE(again.PanelState().starts_with("blocked")) << again.PanelState();
    EXPECT_FALSE(again.Cloud().CanEnterGameplay());
    CloudServices::Install(nullptr, nullptr);
    // The marker is stored outside the scenes, so it is removed here to keep it from blocking the
    // start of a later test.
    CloudLoadRecovery::ClearAfterAccountReset();
}

}  // namespace
}  // namespace game::cloud_startup_test
