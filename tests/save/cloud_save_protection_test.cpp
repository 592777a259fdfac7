// The health check before a cloud save: what refuses a save, what is only reported, and the
// summary line that goes into the meta records.
#include "save/cloud_save_protection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "items/equipment_json.h"
#include "items/inventory_json_cloud.h"
#include "items/item_info.h"
#include "items/storage_json_cloud.h"
#include "platform/data/json.h"
#include "support/case_name.h"

namespace game {
namespace {

using Protection = CloudSaveProtection;

// Makes count separate items with the same settings, so the texts built from them differ in how
// many entries they hold and not in content. A count of 0 gives an empty list.
ItemListJson::Items Items(int count) {
    ItemListJson::Items items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<ItemInfo>();
        item->SettingItem(10, 100201, 1);
        items.push_back(item);
    }
    return items;
}

// Uses the game's own writer, so a test can take Bag(n).size() as the byte count the health check
// has to report.
std::string Bag(int count) { return InventoryJsonCloud{Items(count)}.ToText(); }
std::string Page(int count) { return StorageJsonCloud{Items(count)}.ToText(); }
// Fills presets 0 and 2 and leaves the other presets empty. Worn(2, 3) must therefore count 5,
// which holds only if the count adds up all presets and does not stop at an empty one.
std::string Worn(int first, int second) {
    std::array<EquipmentManager::Preset, EquipmentManager::presetNum> presets;
    for (const auto& item : Items(first)) presets[0].emplace_back(item, 1);
    for (const auto& item : Items(second)) presets[2].emplace_back(item, 2);
    return EquipmentJson::Write(presets);
}

// CurExps is fixed at 40, so a test that reads 40 knows the experience came from this record and
// not from the newer one.
std::string PlayerText(int level, int high) {
    return "{\"PlayerLevel\":" + std::to_string(level) + ",\"HighLevel\":" + std::to_string(high) + ",\"CurExps\":40}";
}

// A healthy outgoing save: the payload as the capture builds it, play time as a number.
rt::Json Outgoing() {
    rt::Json j = rt::Json::object();
    j["PlayTime"] = 50;
    j["VersionNum"] = 2;
    j["PlayerInfoDatas"] = PlayerText(10, 3);
    // This experience takes precedence over the 40 in PlayerText, which is why the summary test
    // expects "12345678..7890" for this payload.
    j["PlayerInfoNewDatas"] = R"({"CurExpsStr":"12345678901234567890","HaveGoldsStr":"1"})";
    j["InventoryItems"] = Bag(2);
    j["EquipmentItems"] = Worn(1, 2);
    j["StorageItems"] = Page(1);
    return j;
}

// Separates two results that a caller must not mix up: 0 for an empty text and -1 for a text that
// is there but does not hold a readable list.
TEST(CloudSaveProtectionCounts, ListsAreCountedOrMarkedUnreadable) {
    EXPECT_EQ(Protection::CountInventoryItems(""), 0);
    EXPECT_EQ(Protection::CountInventoryItems(Bag(3)), 3);
    EXPECT_EQ(Protection::CountInventoryItems("{"), -1);
    EXPECT_EQ(Protection::CountInventoryItems(R"({"invenItemInfos":null})"), -1);
    // An object without the list member is as unreadable as broken JSON, so a bag text of the
    // wrong shape cannot pass for an empty bag.
    EXPECT_EQ(Protection::CountInventoryItems("{}"), -1);
    EXPECT_EQ(Protection::CountEquipmentItems(""), 0);
    EXPECT_EQ(Protection::CountEquipmentItems(Worn(2, 3)), 5);
    // Equipment differs from the bag here: a null list counts 0, while a null bag list counts -1.
    EXPECT_EQ(Protection::CountEquipmentItems(R"({"equipItemInfos":null})"), 0);
    EXPECT_EQ(Protection::CountEquipmentItems("[]"), -1);
    EXPECT_EQ(Protection::CountStorageItems(Page(4)), 4);
    EXPECT_EQ(Protection::CountStorageItems(R"({"storageItemInfos":"x"})"), -1);
}

TEST(CloudSaveProtectionCounts, StorageTakesTheStoredPageWhereTheSaveHasNone) {
    rt::Json current = rt::Json::object();
    current["StorageItems"] = Page(2);
    // A page that is present but broken is not replaced by the stored copy. It counts 0 items, yet
    // its single byte is still part of the outgoing size, which is the "+ 1" in the byte check
    // below.
    current["StorageItems3"] = "{";
    const CloudTextMap cloud{{"StorageItems", Page(1)}, {"StorageItems5", Page(4)}, {"StorageItems3", Page(1)}};
    CloudSaveHealthCheckResult r;
    Protection::CountStorageItems(current, cloud, r);
    EXPECT_EQ(r.CurrentStorageCount, 2 + 4) << "page 5 counted from the stored copy, the broken page 3 as 0";
    EXPECT_EQ(r.CloudStorageCount, 1 + 4 + 1);
    EXPECT_EQ(r.CurrentStorageBytes, static_cast<int>(Page(2).size() + 1 + Page(4).size()));
    EXPECT_EQ(r.CloudStorageBytes, static_cast<int>(Page(1).size() * 2 + Page(4).size()));
}

// Up to 16 digits stay whole. From 17 on, the first eight and the last four remain with two dots
// between them: 12345678901234567 becomes 12345678..4567.
TEST(CloudSaveProtectionCounts, LongExperienceIsShortened) {
    EXPECT_EQ(Protection::ShortBigInteger(rt::BigInt::parse("12345678901234567890")), "12345678..7890");
    EXPECT_EQ(Protection::ShortBigInteger(rt::BigInt::parse("1234567890123456")), "1234567890123456");
    EXPECT_EQ(Protection::ShortBigInteger(rt::BigInt::parse("12345678901234567")), "12345678..4567");
}

TEST(CloudSaveProtectionCounts, ExperienceComesFromTheNewerRecordFirst) {
    rt::BigInt exp;
    const auto info = Protection::ParsePlayerInfo(PlayerText(3, 0));
    ASSERT_TRUE(info);
    EXPECT_TRUE(Protection::TryGetPlayerExp(info, std::nullopt, exp));
    EXPECT_EQ(exp, rt::BigInt(40));
    // The older record passed here still holds 40. A newer record that exists but cannot be read
    // ends the search instead of falling back to it.
    EXPECT_FALSE(Protection::TryGetPlayerExp(info, Protection::ParsePlayerInfoNew(R"({"CurExpsStr":"x"})"), exp))
        << "an unreadable text is no experience, not the older number";
    // An experience of 0 is reported as no experience.
    EXPECT_FALSE(Protection::TryGetPlayerExp(Protection::ParsePlayerInfo(R"({"CurExps":0})"), std::nullopt, exp));
    EXPECT_FALSE(Protection::ParsePlayerInfo(R"({"PlayerLevel":"ten"})"));
    EXPECT_FALSE(Protection::ParsePlayerInfo(std::string()));
}

struct BlockCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*edit)(rt::Json& current);
    // The whole BlockReason, compared exactly.
    std::string reason;
};

class HealthCheckAgainstEmptyCloud : public ::testing::TestWithParam<BlockCase> {};

// An empty cloud never holds newer progress, so only the outgoing save decides here.
TEST_P(HealthCheckAgainstEmptyCloud, RefusesMissingOrUnreadableItems) {
    // The payload is healthy before the edit, so the expected reason can come from nothing but
    // what the case changes.
    rt::Json current = Outgoing();
    GetParam().edit(current);
    const CloudSaveHealthCheckResult r = Protection::Evaluate(current, {});
    EXPECT_FALSE(r.CanSave);
    EXPECT_EQ(r.BlockReason, GetParam().reason);
}

// An absent key, an empty text and a null value all read as "missing"; "parse failed" is kept for
// a text that is there but unreadable.
INSTANTIATE_TEST_SUITE_P(
    Table, HealthCheckAgainstEmptyCloud,
    ::testing::Values(
        BlockCase{"bag missing", [](rt::Json& j) { j.erase("InventoryItems"); }, "InventoryItems missing"},
        BlockCase{"bag empty text", [](rt::Json& j) { j["InventoryItems"] = ""; }, "InventoryItems missing"},
        BlockCase{"bag unreadable", [](rt::Json& j) { j["InventoryItems"] = R"({"invenItemInfos":null})"; },
                  "InventoryItems parse failed"},
        BlockCase{"bag missing and equipment not json",
                  [](rt::Json& j) {
                      // Two faults at once: both must be named, joined by a comma with the bag
                      // first, so the check may not stop at the first one it finds.
                      j.erase("InventoryItems");
                      j["EquipmentItems"] = "not json";
                  },
                  "InventoryItems missing, EquipmentItems parse failed"},
        BlockCase{"equipment null", [](rt::Json& j) { j["EquipmentItems"] = nullptr; }, "EquipmentItems missing"}),
    test_support::CaseName{});

TEST(CloudSaveProtectionSummary, SummaryReportsBothSides) {
    // With nothing on either side the two experience texts are empty, which leaves the bare slash
    // after "exp" in the expected line.
    const CloudSaveHealthCheckResult r = Protection::Evaluate(rt::Json::object(), {});
    EXPECT_EQ(r.Summary,
              "canSave=False, reason=InventoryItems missing, EquipmentItems missing, inv 0/0 bytes 0/0, eq 0/0 bytes "
              "0/0, storage 0/0 bytes 0/0, playerLv 0/0, highLv 0/0, exp /, playTime 0/0");

    rt::Json current = Outgoing();
    current.erase("InventoryItems");
    const CloudTextMap cloud{{"InventoryItems", Bag(1)}, {"PlayTime", "x"}};
    const CloudSaveHealthCheckResult s = Protection::Evaluate(current, cloud);
    EXPECT_EQ(s.CloudInventoryCount, 1);
    EXPECT_EQ(s.CurrentEquipmentCount, 3);
    EXPECT_EQ(s.CurrentPlayerLevel, 10);
    EXPECT_EQ(s.CurrentHighLevel, 3);
    EXPECT_EQ(s.CurrentPlayerExp, "12345678..7890");
    EXPECT_EQ(s.CurrentPlayTime, 50);
    EXPECT_EQ(s.CloudPlayTime, 0) << "an unreadable play time counts 0";
    // In each pair the outgoing value stands before the slash and the stored one after it. The
    // erased bag gives 0/1, and Worn(1, 2) against no stored equipment gives 3/0.
    EXPECT_NE(s.Summary.find(", inv 0/1 bytes 0/" + std::to_string(Bag(1).size()) + ", eq 3/0 "), std::string::npos)
        << s.Summary;
}

TEST(CloudSaveProtectionSummary, NewerCloudProgressRefusesAHealthySave) {
    // The player level, 11 against 10, is the one value in which the cloud is ahead: its play time
    // of 10 is below the outgoing 50 and the high level of 3 is equal.
    const CloudTextMap cloud{{"PlayTime", "10"}, {"PlayerInfoDatas", PlayerText(11, 3)}};
    const CloudSaveHealthCheckResult r = Protection::Evaluate(Outgoing(), cloud);
    EXPECT_FALSE(r.CanSave);
    EXPECT_EQ(r.BlockReason, "Cloud has newer progress");
    EXPECT_EQ(r.CloudPlayerLevel, 11);
}

// Needs the real AccountExitSafety::SnapshotValues (the placeholder returns no values, which
// reads as a device without progress).
TEST(CloudSaveProtectionWithSnapshotValues, OlderCloudProgressLetsAHealthySaveThrough) {
    // The cloud is ahead in play time (900 against 50) and in high level (9 against 3) but behind
    // in player level (9 against 10), and the save must still go through.
    const CloudTextMap cloud{{"PlayTime", "900"}, {"PlayerInfoDatas", PlayerText(9, 9)}, {"InventoryItems", "{"}};
    const CloudSaveHealthCheckResult r = Protection::Evaluate(Outgoing(), cloud);
    EXPECT_TRUE(r.CanSave) << r.Summary;
    EXPECT_EQ(r.BlockReason, "");
    EXPECT_EQ(r.CloudInventoryCount, -1) << "the stored side is reported, not judged";
    // rfind with start position 0 can match at the beginning only, so this is a test for the
    // prefix.
    EXPECT_EQ(r.Summary.rfind("canSave=True, reason=ok, ", 0), 0u) << r.Summary;
}

}  // namespace
}  // namespace game
