// The progress records of the cloud copy: one JSON object per record under its own cloud key,
// with the protected-store keys every field is read from, the payload's key table and its value
// typing.
//
// A record's JSON names its fields as declared here, in declaration order, compact. 32-bit and
// 64-bit integers are numbers, flags true/false, lists arrays, an absent text or list null, a
// nested record an object, a map an object of its keys. A record made by its constructor holds
// the fixed-length arrays the cloud code expects (zeros) and nothing else (zero, false, null);
// reading a record takes each member that is present and not null, so an absent member keeps the
// constructor's value. Reading refuses (CloudRecordJson::Read throws rt::JsonError with the
// reason) a text that is not one strict JSON object, a member of the wrong kind, an integer
// outside its field's range and a null inside a list of numbers or flags (a list of lists keeps
// its null slots).
//
// The Read...() functions build a record from the protected store at the moment of the call; they
// hold no cache, so two reads with nothing changed in between are equal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/title_cloud_data.h"
#include "platform/data/json_fields.h"

namespace game {

// The plain save form of an item record (items/item_info_save.h); code that reads or makes
// CloudItemListPayload entries includes it.
class ItemInfoSave;

using CloudIntList = std::vector<std::int32_t>;

struct CharSkillDatas {
    static constexpr int kPresetCount = 5;
    CloudIntList UseCharSkillPoint = CloudIntList(kPresetCount);
    CloudIntList HaveCharSkillPoint = CloudIntList(kPresetCount);
    // One list of the 29 skill levels per preset; a slot without a list is null.
    std::vector<std::optional<CloudIntList>> CharLv = std::vector<std::optional<CloudIntList>>(kPresetCount);
    static constexpr auto jsonFields =
        std::make_tuple(rt::json::field("UseCharSkillPoint", &CharSkillDatas::UseCharSkillPoint),
                        rt::json::field("HaveCharSkillPoint", &CharSkillDatas::HaveCharSkillPoint),
                        rt::json::field("CharLv", &CharSkillDatas::CharLv));
};

struct EnvironmentDatas {
    std::int32_t FxLv = 0, BgmLv = 0, LightLv = 0, FixedJoystick = 0, Shake = 0, SmartDrop = 0, Vibration = 0,
                 ItemUniqueNotify = 0, ItemEquipmentNotify = 0, ItemEtcNotify = 0, SkillPointNotify = 0,
                 LanguageSetNum = 0;
    // 1 marks a record whose fields from CameraSizeLv on are meaningful.
    std::int32_t HasV2Settings = 0;
    std::int32_t CameraSizeLv = 0, ResolutionLv = 0, ViewArrow = 0;
    // Flags written as 1 or 0.
    std::int32_t ExpValueTopView = 0, QuickRetryBottom = 0, AttackWithOptionFunction = 0, ChangeQuickEquipment = 0,
                 SmallButtons = 0;
    std::int32_t QuickQuestViewCnt = 0;
    static constexpr auto jsonFields = std::make_tuple(
        rt::json::field("FxLv", &EnvironmentDatas::FxLv), rt::json::field("BgmLv", &EnvironmentDatas::BgmLv),
        rt::json::field("LightLv", &EnvironmentDatas::LightLv),
        rt::json::field("FixedJoystick", &EnvironmentDatas::FixedJoystick),
        rt::json::field("Shake", &EnvironmentDatas::Shake), rt::json::field("SmartDrop", &EnvironmentDatas::SmartDrop),
        rt::json::field("Vibration", &EnvironmentDatas::Vibration),
        rt::json::field("ItemUniqueNotify", &EnvironmentDatas::ItemUniqueNotify),
        rt::json::field("ItemEquipmentNotify", &EnvironmentDatas::ItemEquipmentNotify),
        rt::json::field("ItemEtcNotify", &EnvironmentDatas::ItemEtcNotify),
        rt::json::field("SkillPointNotify", &EnvironmentDatas::SkillPointNotify),
        rt::json::field("LanguageSetNum", &EnvironmentDatas::LanguageSetNum),
        rt::json::field("HasV2Settings", &EnvironmentDatas::HasV2Settings),
        rt::json::field("CameraSizeLv", &EnvironmentDatas::CameraSizeLv),
        rt::json::field("ResolutionLv", &EnvironmentDatas::ResolutionLv),
        rt::json::field("ViewArrow", &EnvironmentDatas::ViewArrow),
        rt::json::field("ExpValueTopView", &EnvironmentDatas::ExpValueTopView),
        rt::json::field("QuickRetryBottom", &EnvironmentDatas::QuickRetryBottom),
        rt::json::field("AttackWithOptionFunction", &EnvironmentDatas::AttackWithOptionFunction),
        rt::json::field("ChangeQuickEquipment", &EnvironmentDatas::ChangeQuickEquipment),
        rt::json::field("SmallButtons", &EnvironmentDatas::SmallButtons),
        rt::json::field("QuickQuestViewCnt", &EnvironmentDatas::QuickQuestViewCnt));
};

// The deal-slot logs of the daily and weekly item deals (NimbusCloudSaveData::SerializeShopSlots).
struct InAppPurchaseDatas {
    std::optional<std::string> HotDealSlotsLog;
    std::optional<std::string> WeeklyShopSlotsLog;
    static constexpr auto jsonFields =
        std::make_tuple(rt::json::field("HotDealSlotsLog", &InAppPurchaseDatas::HotDealSlotsLog),
                        rt::json::field("WeeklyShopSlotsLog", &InAppPurchaseDatas::WeeklyShopSlotsLog));
};

struct CostumeDatas {
    std::int32_t NowEquipedModel = 0;
    std::optional<CloudIntList> HaveCostumes;
    static constexpr auto jsonFields =
        std::make_tuple(rt::json::field("NowEquipedModel", &CostumeDatas::NowEquipedModel),
                        rt::json::field("HaveCostumes", &CostumeDatas::HaveCostumes));
};

struct PetDatas {
    static constexpr int kSlotCount = 5;
    CloudIntList NowSetPetNum = CloudIntList(kSlotCount);
    std::optional<CloudIntList> havePets;
    static constexpr auto jsonFields = std::make_tuple(rt::json::field("NowSetPetNum", &PetDatas::NowSetPetNum),
                                                       rt::json::field("havePets", &PetDatas::havePets));
};

struct AccumDropPerItems {
    // Per difficulty x 13 + tower (117 entries).
    std::optional<CloudIntList> Sword0002, Armor0002, Head0002, Shoes0002, Ring0002, Sword0003, Armor0003, Head0003,
        Shoes0003, Ring0003;
    // Per difficulty (9 entries).
    std::optional<CloudIntList> LastBossKillAndGet, GetLastBossKillAndGet, OtherWorldItem, OtherWorldItem00,
        OtherWorldItem10, OtherWorldItem20, OtherWorldItem30, OtherWorldItem40;
    // Per other-world slot (13 entries).
    std::optional<CloudIntList> SwordOther0003, NecklaceOther0003;
    // Per tower (13 entries).
    std::optional<CloudIntList> Necklace0002, Necklace0003;
    // Never filled: nothing reads them.
    std::optional<CloudIntList> Earring0002, Earring0003;

    // The lists and the store keys behind their entries, for the capture and the load alike.
    using List = std::optional<CloudIntList> AccumDropPerItems::*;
    struct ItemList {
        List list;
        int firstItem;  // entry i counts the item firstItem + i
    };
    static constexpr ItemList PerTowerLists[] = {
        {&AccumDropPerItems::Sword0002, 102000}, {&AccumDropPerItems::Armor0002, 202000},
        {&AccumDropPerItems::Head0002, 212000},  {&AccumDropPerItems::Shoes0002, 222000},
        {&AccumDropPerItems::Ring0002, 302000},  {&AccumDropPerItems::Sword0003, 103000},
        {&AccumDropPerItems::Armor0003, 203000}, {&AccumDropPerItems::Head0003, 213000},
        {&AccumDropPerItems::Shoes0003, 223000}, {&AccumDropPerItems::Ring0003, 303000}};
    struct NamedList {
        List list;
        const char* keyPrefix;  // entry i is stored under keyPrefix + i
    };
    static constexpr NamedList PerDifficultyLists[] = {
        {&AccumDropPerItems::LastBossKillAndGet, "LastBossKillAndGet"},
        {&AccumDropPerItems::GetLastBossKillAndGet, "GetLastBossKillAndGet"},
        {&AccumDropPerItems::OtherWorldItem, "OtherWorldItem"},
        {&AccumDropPerItems::OtherWorldItem00, "OtherWorldItem00"},
        {&AccumDropPerItems::OtherWorldItem10, "OtherWorldItem10"},
        {&AccumDropPerItems::OtherWorldItem20, "OtherWorldItem20"},
        {&AccumDropPerItems::OtherWorldItem30, "OtherWorldItem30"},
        {&AccumDropPerItems::OtherWorldItem40, "OtherWorldItem40"}};

    static constexpr auto jsonFields = std::make_tuple(
        rt::json::field("Sword0002", &AccumDropPerItems::Sword0002),
        rt::json::field("Armor0002", &AccumDropPerItems::Armor0002),
        rt::json::field("Head0002", &AccumDropPerItems::Head0002),
        rt::json::field("Shoes0002", &AccumDropPerItems::Shoes0002),
        rt::json::field("Ring0002", &AccumDropPerItems::Ring0002),
        rt::json::field("Sword0003", &AccumDropPerItems::Sword0003),
        rt::json::field("Armor0003", &AccumDropPerItems::Armor0003),
        rt::json::field("Head0003", &AccumDropPerItems::Head0003),
        rt::json::field("Shoes0003", &AccumDropPerItems::Shoes0003),
        rt::json::field("Ring0003", &AccumDropPerItems::Ring0003),
        rt::json::field("LastBossKillAndGet", &AccumDropPerItems::LastBossKillAndGet),
        rt::json::field("GetLastBossKillAndGet", &AccumDropPerItems::GetLastBossKillAndGet),
        rt::json::field("OtherWorldItem", &AccumDropPerItems::OtherWorldItem),
        rt::json::field("OtherWorldItem00", &AccumDropPerItems::OtherWorldItem00),
        rt::json::field("OtherWorldItem10", &AccumDropPerItems::OtherWorldItem10),
        rt::json::field("OtherWorldItem20", &AccumDropPerItems::OtherWorldItem20),
        rt::json::field("OtherWorldItem30", &AccumDropPerItems::OtherWorldItem30),
        rt::json::field("OtherWorldItem40", &AccumDropPerItems::OtherWorldItem40),
        rt::json::field("SwordOther0003", &AccumDropPerItems::SwordOther0003),
        rt::json::field("NecklaceOther0003", &AccumDropPerItems::NecklaceOther0003),
        rt::json::field("Necklace0002", &AccumDropPerItems::Necklace0002),
        rt::json::field("Necklace0003", &AccumDropPerItems::Necklace0003),
        rt::json::field("Earring0002", &AccumDropPerItems::Earring0002),
        rt::json::field("Earring0003", &AccumDropPerItems::Earring0003));
};

struct ArtifactInfoDatas {
    static constexpr int kPresetCount = 5;
    static constexpr int kArtifactCount = 103;
    bool AllArtifactNotificationOn = false;
    CloudIntList MainArtifact = CloudIntList(kPresetCount);
    std::optional<std::vector<bool>> ArtifactNotificationOn;
    std::optional<CloudIntList> ArtifactLv;
    static constexpr auto jsonFields =
        std::make_tuple(rt::json::field("AllArtifactNotificationOn", &ArtifactInfoDatas::AllArtifactNotificationOn),
                        rt::json::field("MainArtifact", &ArtifactInfoDatas::MainArtifact),
                        rt::json::field("ArtifactNotificationOn", &ArtifactInfoDatas::ArtifactNotificationOn),
                        rt::json::field("ArtifactLv", &ArtifactInfoDatas::ArtifactLv));
};

struct PlayerInfoDatas {
    std::int32_t PlayerLevel = 0;
    std::int32_t HaveZirls = 0;
    std::int64_t HaveGoldsLong = 0;
    std::int64_t CurExps = 0;
    std::int32_t SwordEmblem = 0, UsedSwordEmblem = 0, GetSwordEmblem = 0, NowPresetNum = 0, PlayTime = 0,
                 KilledMonster = 0;
    std::optional<CloudIntList> RealTowerWeaponMisses;
    std::optional<CloudIntList> DemonRewardMisses;
    std::optional<TitleCloudData> Titles;
    std::int64_t DemonGateRecoveryUntilUtc = 0;
    std::int32_t SaveLoadCnt = 0, UseSkillNumber = 0, InvenPlusSlot = 0, InvenOrderType = 0, QuickItemSlot0 = 0,
                 QuickItemSlot1 = 0, QuickItemSlot2 = 0, QuickItemSlot3 = 0, QuickItemSlot4 = 0, StageVersionNum = 0,
                 HighLevel = 0, TowerType = 0, TowerFloor = 0, TowerDifficult = 0, LastClearTowerBoss = 0,
                 KilledDarkLord = 0, KilledDarkDragon = 0, KilledDarkGod = 0, FirstSwords = 0, FirstPotions = 0,
                 FirstBossKill = 0, GetBossItem = 0;
    static constexpr auto jsonFields = std::make_tuple(
        rt::json::field("PlayerLevel", &PlayerInfoDatas::PlayerLevel),
        rt::json::field("HaveZirls", &PlayerInfoDatas::HaveZirls),
        rt::json::field("HaveGoldsLong", &PlayerInfoDatas::HaveGoldsLong),
        rt::json::field("CurExps", &PlayerInfoDatas::CurExps),
        rt::json::field("SwordEmblem", &PlayerInfoDatas::SwordEmblem),
        rt::json::field("UsedSwordEmblem", &PlayerInfoDatas::UsedSwordEmblem),
        rt::json::field("GetSwordEmblem", &PlayerInfoDatas::GetSwordEmblem),
        rt::json::field("NowPresetNum", &PlayerInfoDatas::NowPresetNum),
        rt::json::field("PlayTime", &PlayerInfoDatas::PlayTime),
        rt::json::field("KilledMonster", &PlayerInfoDatas::KilledMonster),
        rt::json::field("RealTowerWeaponMisses", &PlayerInfoDatas::RealTowerWeaponMisses),
        rt::json::field("DemonRewardMisses", &PlayerInfoDatas::DemonRewardMisses),
        rt::json::field("Titles", &PlayerInfoDatas::Titles),
        rt::json::field("DemonGateRecoveryUntilUtc", &PlayerInfoDatas::DemonGateRecoveryUntilUtc),
        rt::json::field("SaveLoadCnt", &PlayerInfoDatas::SaveLoadCnt),
        rt::json::field("UseSkillNumber", &PlayerInfoDatas::UseSkillNumber),
        rt::json::field("InvenPlusSlot", &PlayerInfoDatas::InvenPlusSlot),
        rt::json::field("InvenOrderType", &PlayerInfoDatas::InvenOrderType),
        rt::json::field("QuickItemSlot0", &PlayerInfoDatas::QuickItemSlot0),
        rt::json::field("QuickItemSlot1", &PlayerInfoDatas::QuickItemSlot1),
        rt::json::field("QuickItemSlot2", &PlayerInfoDatas::QuickItemSlot2),
        rt::json::field("QuickItemSlot3", &PlayerInfoDatas::QuickItemSlot3),
        rt::json::field("QuickItemSlot4", &PlayerInfoDatas::QuickItemSlot4),
        rt::json::field("StageVersionNum", &PlayerInfoDatas::StageVersionNum),
        rt::json::field("HighLevel", &PlayerInfoDatas::HighLevel),
        rt::json::field("TowerType", &PlayerInfoDatas::TowerType),
        rt::json::field("TowerFloor", &PlayerInfoDatas::TowerFloor),
        rt::json::field("TowerDifficult", &PlayerInfoDatas::TowerDifficult),
        rt::json::field("LastClearTowerBoss", &PlayerInfoDatas::LastClearTowerBoss),
        rt::json::field("KilledDarkLord", &PlayerInfoDatas::KilledDarkLord),
        rt::json::field("KilledDarkDragon", &PlayerInfoDatas::KilledDarkDragon),
        rt::json::field("KilledDarkGod", &PlayerInfoDatas::KilledDarkGod),
        rt::json::field("FirstSwords", &PlayerInfoDatas::FirstSwords),
        rt::json::field("FirstPotions", &PlayerInfoDatas::FirstPotions),
        rt::json::field("FirstBossKill", &PlayerInfoDatas::FirstBossKill),
        rt::json::field("GetBossItem", &PlayerInfoDatas::GetBossItem));
};

struct PlayerInfoNewDatas {
    std::optional<std::string> HaveGoldsStr;
    std::optional<std::string> CurExpsStr;
    std::int32_t ExperienceCurveVersion = 0;
    static constexpr auto jsonFields =
        std::make_tuple(rt::json::field("HaveGoldsStr", &PlayerInfoNewDatas::HaveGoldsStr),
                        rt::json::field("CurExpsStr", &PlayerInfoNewDatas::CurExpsStr),
                        rt::json::field("ExperienceCurveVersion", &PlayerInfoNewDatas::ExperienceCurveVersion));
};

// The three quest slots.
struct QuestDatas {
    static constexpr int kSlotCount = 3;
    CloudIntList QuestType = CloudIntList(kSlotCount), QuestLevel = CloudIntList(kSlotCount),
                 QuestTower = CloudIntList(kSlotCount), QuestCurNum = CloudIntList(kSlotCount),
                 QuestMaxNum = CloudIntList(kSlotCount), QuestReward = CloudIntList(kSlotCount),
                 QuestTowerDifficult = CloudIntList(kSlotCount);
    static constexpr auto jsonFields = std::make_tuple(
        rt::json::field("QuestType", &QuestDatas::QuestType), rt::json::field("QuestLevel", &QuestDatas::QuestLevel),
        rt::json::field("QuestTower", &QuestDatas::QuestTower),
        rt::json::field("QuestCurNum", &QuestDatas::QuestCurNum),
        rt::json::field("QuestMaxNum", &QuestDatas::QuestMaxNum),
        rt::json::field("QuestReward", &QuestDatas::QuestReward),
        rt::json::field("QuestTowerDifficult", &QuestDatas::QuestTowerDifficult));
};

// The player's ids in the older cloud save.
struct OldCloudID {
    std::optional<std::string> playgameId;
    std::optional<std::string> iosId;
    static constexpr auto jsonFields = std::make_tuple(rt::json::field("playgameId", &OldCloudID::playgameId),
                                                       rt::json::field("iosId", &OldCloudID::iosId));
};

struct StorageNumDatas {
    std::optional<CloudIntList> StorageNum;
    static constexpr auto jsonFields = std::make_tuple(rt::json::field("StorageNum", &StorageNumDatas::StorageNum));
};

// Writing and reading a record's JSON (see the top of this file). Defined for the twelve records
// and TitleCloudData.
struct CloudRecordJson {
    template <class Record>
    static std::string Write(const Record& record);
    // The record the text holds, or none when the text is the JSON null; throws rt::JsonError.
    template <class Record>
    static std::optional<Record> Read(std::string_view text);
};

// An item payload of a cloud copy ("InventoryItems", "StorageItems" and "StorageItems1" ..
// "StorageItems9") as the field-name reader sees it before anything is applied: one object whose
// single member (`Field`) is the list of plain save records as sent, a null list and null entries
// kept, nothing normalised or skipped, so the checks judge what the cloud holds.
template <const char* Field>
struct CloudItemListPayload {
    static constexpr const char* field = Field;
    std::optional<std::vector<std::optional<ItemInfoSave>>> items;
    // None for the JSON null; throws rt::JsonError (or std::runtime_error with the entry) for a
    // text that is not one strict object, a member that is not an array, or an entry that is not
    // a readable item record.
    static std::optional<CloudItemListPayload> Read(std::string_view text);
};
inline constexpr char kInventoryItemsField[] = "invenItemInfos";
inline constexpr char kStorageItemsField[] = "storageItemInfos";
using InventoryCloudItems = CloudItemListPayload<kInventoryItemsField>;
using StorageCloudItems = CloudItemListPayload<kStorageItemsField>;

// The key table and the readers of the store.
class CloudRecords {
public:
    // The progress records' keys in payload order ("CharSkillDatas" ... "StorageNumDatas").
    static const std::array<std::string_view, 12>& ProgressKeys();
    // The item payloads' keys in payload order: "InventoryItems", "EquipmentItems", "StorageItems",
    // "StorageItems1" ... "StorageItems9".
    static const std::array<std::string, 12>& ItemKeys();
    static constexpr int kStoragePageCount = 10;
    // "StorageItems" for page 0, "StorageItems" + n for page n.
    static std::string StorageItemsKey(int page);

    // The payload's value typing of a value given as text: a whole 32-bit decimal integer (an
    // optional sign, blanks around it allowed) is that integer; else a finite decimal number (sign,
    // digits, a point, an exponent, blanks around) is a 32-bit float; else the text itself.
    static rt::Json TypedValue(std::string_view text);

    // The costumes in value order; their ownership keys are "Have" + name.
    static constexpr std::array<std::string_view, 11> CostumePPName = {
        "SatgatCharacter", "HolyKnight0", "DarkKnight0", "HolyKnight1", "DarkKnight1", "GoldKnight0",
        "GoldKnight1", "SkeletonKnight", "GeomsungKnight", "BerserkerKnight", "SantaKnight"};
    static constexpr int costumeNum = 11;

    // The drop counters' shape: difficulties, towers, other-world slots.
    static constexpr int kDifficultyCount = 9;
    static constexpr int kTowerCount = 13;
    static constexpr int kOtherWorldSlotCount = 13;
    // The protected key of the drop counter of item id `id`: its item name when the id is
    // defined ("Sword1202"), else its decimal digits ("102013").
    static std::string DropCounterKey(int id);

    static CharSkillDatas ReadCharSkillDatas();
    // Reads the older settings keys; the caller mirrors the current settings into them first.
    static EnvironmentDatas ReadEnvironmentDatas();
    static InAppPurchaseDatas ReadInAppPurchaseDatas();
    static CostumeDatas ReadCostumeDatas();
    static PetDatas ReadPetDatas();
    static AccumDropPerItems ReadAccumDropPerItems();
    static ArtifactInfoDatas ReadArtifactInfoDatas();
    static PlayerInfoDatas ReadPlayerInfoDatas();
    static PlayerInfoNewDatas ReadPlayerInfoNewDatas();
    static QuestDatas ReadQuestDatas();
    static OldCloudID ReadOldCloudID();
    static StorageNumDatas ReadStorageNumDatas();

    // --- The load: each record's fields written back to the keys they were read from ---
    // The caller holds one save scope around all of them. A null list writes nothing (the store
    // keeps its values); a list of fixed length writes exactly its keys: entries past the length
    // are ignored, missing entries get the key's default. Flags are written as flags.
    static void Write(const CharSkillDatas& r);
    // The fields from CameraSizeLv to SmallButtons only when HasV2Settings is 1 (a record of an
    // older version leaves the newer settings alone).
    static void Write(const EnvironmentDatas& r);
    // Reads both deal-slot logs back (ReadShopSlots).
    static void Write(const InAppPurchaseDatas& r);
    static void Write(const CostumeDatas& r);
    static void Write(const PetDatas& r);
    // The earring lists are never read.
    static void Write(const AccumDropPerItems& r);
    // Lists shorter than 103 leave the remaining artifacts at level 0 with notification on.
    static void Write(const ArtifactInfoDatas& r);
    // Every field but the two amounts (WriteAmounts).
    static void Write(const PlayerInfoDatas& r);
    // Only the experience curve's version; the amounts go through WriteAmounts.
    static void Write(const PlayerInfoNewDatas& r);
    static void Write(const QuestDatas& r);
    // Each id only when it is not null.
    static void Write(const OldCloudID& r);
    static void Write(const StorageNumDatas& r);
    // Gold and experience: the arbitrary-precision texts ("HaveGoldsStr", "CurExpsStr") win over
    // the 64-bit copies; without a text the 64-bit copy's decimal text is stored. The 64-bit keys
    // are then deleted, so that no older copy overrides the loaded amount later. Either record may
    // be absent; an amount neither carries is left alone.
    static void WriteAmounts(const PlayerInfoDatas* player, const PlayerInfoNewDatas* amounts);
    // "HaveGoldsStr is not a whole number" or "CurExpsStr is not a whole number" for a text that
    // is not a non-negative decimal amount; empty when both are fine or absent.
    static std::string AmountTextProblem(const PlayerInfoNewDatas& r);

    // A deal-slot log read back: lines split at line feeds, blank lines skipped, each line split
    // at its first two "|" into slot, purchase tag and product (the whole rest, "|" included).
    // A line without a second part, an unknown slot or an empty slot or tag is skipped; the tag is
    // written to purchasedPrefix + slot and, with a product, tag + "|" + product to
    // productPrefix + slot.
    static void ReadShopSlots(std::string_view log, const std::vector<std::string>& slotKeys,
                              const std::string& purchasedPrefix, const std::string& productPrefix);
};

}  // namespace game
