// Cloud snapshots for the tests of the snapshot checks, the recovery and the health check.
#pragma once

#include <string>

#include "save/cloud_text_map.h"

namespace game::test {

// A snapshot that passes validation: level 10, highest level 5, play time 100, experience 1000
// in curve 2 under schema 2, gold 500, one bag entry, one worn item, an empty first storage page.
inline CloudTextMap ValidCloudSnapshot() {
    CloudTextMap s;
    s["PlayTime"] = "100";
    s["VersionNum"] = "2";
    s["SaveRevision"] = "3";
    for (const char* key : {"CharSkillDatas", "EnvironmentDatas", "InAppPurchaseDatas", "CostumeDatas", "PetDatas",
                            "AccumDropPerItems", "ArtifactInfoDatas", "QuestDatas"}) {
        s[key] = "{}";
    }
    s["PlayerInfoDatas"] =
        R"({"PlayerLevel":10,"HighLevel":5,"PlayTime":100,"CurExps":1000,"HaveGoldsLong":7,"NowPresetNum":1})";
    s["PlayerInfoNewDatas"] = R"({"CurExpsStr":"1000","HaveGoldsStr":"500","ExperienceCurveVersion":2})";
    s["StorageNumDatas"] = R"({"StorageNum":[0]})";
    s["InventoryItems"] = R"({"invenItemInfos":[{"itemId":1,"itemOptionNum":3}]})";
    s["EquipmentItems"] =
        R"({"equipItemInfos":[{"itemInfo":{"itemId":2,"plusOptionNum":0},"equipSlot":1}],"equipItemInfos1":[],"equipItemInfos2":[]})";
    s["StorageItems"] = R"({"storageItemInfos":[]})";
    return s;
}

}  // namespace game::test
