// The checks before an older saved game's import: whose import it is and whether its progress may
// replace the device's, against a signed-in account of an in-process cloud service.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cloud_startup_support.h"
#include "save/account_actions_ui.h"
#include "support/case_name.h"

namespace game::cloud_startup_test {
namespace {

using rt::cloud::CloudServer;
using rt::cloud::CloudServices;

// The defaults describe an import that passes on its own: a level 1 device without an owner, an
// account without cloud data and a level 5 saved game. Each refusing row changes a single field,
// so it shows that this one reason is enough to refuse. Rows that pass have to set `allowed`
// themselves.
struct LegacyCheckCase {
    const char* name;
    int deviceLevel = 1;
    int legacyLevel = 5;
    // Goes into the JSON text without quotes, so -5 arrives as a number, and a row that wants a
    // JSON string has to bring its own quotes.
    const char* legacyGold = "100";
    bool deviceOwned = false;    // "AccountCloudOwner" is set
    bool cloudHasData = false;   // the account's cloud holds data
    bool deletionPending = false;
    bool otherOwner = false;     // the import was started for another player
    bool allowed = false;
};

class LegacyImportCheck : public ::testing::TestWithParam<LegacyCheckCase> {
protected:
    // Runs even when an ASSERT has left the test body early, so the client of one case never stays
    // installed for the next.
    void TearDown() override { CloudServices::Install(nullptr, nullptr); }
};

TEST_P(LegacyImportCheck, RefusesWithLegacyConflictAndChangesNothing) {
    const LegacyCheckCase& c = GetParam();
    rt::test::TempFolder folder;
    CloudServer server(folder.path() / "cloud", true);
    ASSERT_TRUE(server.start());
    StartupScene world(folder.path());
    auto seed = ClientOf(server);
    // The case name is part of the identity, so every row signs in under an identity of its own.
    Finish(seed->SignInWithProvider(rt::cloud::Provider::Nimbus, std::string("identity of ") + c.name));
    auto game = ClientOf(server);
    Finish(game->Probe());
    CloudServices::Install(game, game, [game] { return game->answered(); });
    ASSERT_TRUE(world.Settle());

    // The case's state goes in only after Settle, so the check meets these values and not whatever
    // the startup left behind.
    NimbusCloudSaveData& cloud = world.Cloud();
    if (c.deviceOwned)
        rt::SecurePrefs::setString(NimbusCloudSaveData::OwnerKey, cloud.GetPlayerID());
    else
        rt::SecurePrefs::deleteKey(NimbusCloudSaveData::OwnerKey);
    cloud.existCloudData = c.cloudHasData;
    rt::SecurePrefs::setInt("PlayerLevel", c.deviceLevel);
    if (c.deletionPending) rt::SecurePrefs::setBool(NimbusCloudSaveData::DeletePendingKey, true);
    // Read before the check and compared after it. Where the key is missing, both reads give the
    // same default.
    const std::string ownerBefore = rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey);

    // With a deletion pending the capture is expected to be empty, and that empty owner is then
    // handed to the check, which has to refuse it.
    const std::optional<std::string> owner =
        c.otherOwner ? std::optional<std::string>("another player") : cloud.CaptureLegacyImportOwner();
    EXPECT_EQ(owner.has_value(), !c.deletionPending) << "no import owner while a deletion is pending";
    // With the default fields this is
    // {"PlayerLevel":5,"HighLevel":3,"HaveGoldsLong":100,"CurExps":0}.
    const std::string legacy = std::string("{\"PlayerLevel\":") + std::to_string(c.legacyLevel) +
                               ",\"HighLevel\":3,\"HaveGoldsLong\":" + c.legacyGold + ",\"CurExps\":0}";
    CloudUI* panel = world.Host()->getComponent<CloudUI>();
    // Cleared so that an empty text after the check means it opened no popup.
    panel->lastPopupText.clear();
    EXPECT_EQ(cloud.CanImportLegacyProgress(legacy, "", owner), c.allowed);
    EXPECT_EQ(panel->lastPopupText, c.allowed ? "" : AccountActionText::Get("legacy_conflict"));
    // Holds for the allowed rows too: the check only decides, and the legacy level must not reach
    // the device here.
    EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel", 0), c.deviceLevel);
    EXPECT_EQ(rt::SecurePrefs::getString(NimbusCloudSaveData::OwnerKey), ownerBefore);
    rt::SecurePrefs::deleteKey(NimbusCloudSaveData::DeletePendingKey);
}

// Level 5 against a device at 5 passes and against a device at 9 is refused, so only a lower
// legacy level counts as being behind.
INSTANTIATE_TEST_SUITE_P(
    Table, LegacyImportCheck,
    ::testing::Values(LegacyCheckCase{.name = "FreshDeviceAndEmptyAccountAllow", .allowed = true},
                      LegacyCheckCase{.name = "SameLevelAllows", .deviceLevel = 5, .allowed = true},
                      LegacyCheckCase{.name = "ProgressBehindTheDevice", .deviceLevel = 9},
                      LegacyCheckCase{.name = "DeviceBelongsToAnAccount", .deviceOwned = true},
                      LegacyCheckCase{.name = "AccountHasCloudData", .cloudHasData = true},
                      LegacyCheckCase{.name = "DeletionPending", .deletionPending = true},
                      LegacyCheckCase{.name = "AnotherPlayersImport", .otherOwner = true},
                      LegacyCheckCase{.name = "NegativeGold", .legacyGold = "-5"},
                      LegacyCheckCase{.name = "GoldNotANumber", .legacyGold = "\"lots\""}),
    test_support::CaseName{});

}  // namespace
}  // namespace game::cloud_startup_test
