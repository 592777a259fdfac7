// The load side of the cloud records: every field of a parsed record written back to the
// protected-store key the capture read it from (save/cloud_records.h), fixed-length lists
// exactly over their keys.
#include <algorithm>
#include <functional>

#include "demonrealm/demon_boss_rewards.h"
#include "demonrealm/real_tower_weapon_drop.h"
#include "platform/core/log.h"
#include "platform/data/big_int.h"
#include "platform/data/secure_prefs.h"
#include "player/pet_ownership.h"
#include "player/player_info.h"
#include "progression/title_cloud_state.h"
#include "save/cloud_records.h"
#include "shops/daily_shop_rotation.h"
#include "skills/char_skill_manager.h"

namespace game {

namespace {

using Prefs = rt::SecurePrefs;
using KeyOf = std::function<std::string(int)>;

// Entry i of `list` to key(i) for i = 0..count-1; a missing entry writes `fallback`.
void WriteInts(const CloudIntList& list, int count, const KeyOf& key, std::int32_t fallback = 0) {
    // The loop runs over the key count, not the list, so a short list leaves no old value behind
    // its end. With count 5 and fallback 0, {7, 8} stores 7, 8, 0, 0, 0; a sixth entry of a longer
    // list is never looked at.
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Prefs::setInt(key(i), at < list.size() ? list[at] : fallback);
    }
}
// A null list and an empty one differ: null touches no key, while an empty list sets all `count`
// keys to the fallback.
void WriteInts(const std::optional<CloudIntList>& list, int count, const KeyOf& key, std::int32_t fallback = 0) {
    if (list) WriteInts(*list, count, key, fallback);
}
// The returned function owns its prefix, so it may outlive the argument. Suffixed("MainArtifact")
// called with 3 gives "MainArtifact3".
KeyOf Suffixed(std::string prefix) {
    return [prefix = std::move(prefix)](int i) { return prefix + std::to_string(i); };
}

std::vector<std::string> Slots(const auto& names) { return std::vector<std::string>(names.begin(), names.end()); }

// A null text passes, because absence is no error for AmountTextProblem; WriteAmount therefore
// tests for null on its own. Zero is accepted, a negative or unparsable text is not.
bool IsAmountText(const std::optional<std::string>& text) {
    if (!text) return true;
    const std::optional<rt::BigInt> value = rt::BigInt::tryParse(*text);
    return value && value->sign() >= 0;
}

// One amount: the text when the record carries one, else the 64-bit copy's decimal text.
void WriteAmount(const std::optional<std::string>* text, const std::int64_t* copy, const char* textKey,
                 const char* longKey) {
    std::string amount;
    // An unreadable text is treated like a missing one, so the amount falls back to the 64-bit
    // copy when there is one.
    if (text && *text && IsAmountText(*text)) {
        // The text is rewritten in BigInt's own form instead of being stored as the cloud spelled
        // it.
        amount = rt::BigInt::parse(**text).toString();
    } else if (copy) {
        // A negative copy is stored as "0", which keeps the rule that a stored amount is not below
        // zero.
        amount = std::to_string(std::max<std::int64_t>(*copy, 0));
    } else {
        // Leaving here skips the delete below as well, so both stored keys stay as they were.
        return;
    }
    // The text goes in before the 64-bit key is removed, so there is no moment at which neither
    // key holds the amount.
    Prefs::setString(textKey, amount);
    Prefs::deleteKey(longKey);
}

}  // namespace

void CloudRecords::Write(const CharSkillDatas& r) {
    constexpr int presets = CharSkillDatas::kPresetCount;
    WriteInts(r.UseCharSkillPoint, presets, Suffixed("UseCharSkillPoint"));
    WriteInts(r.HaveCharSkillPoint, presets, Suffixed("HaveCharSkillPoint"));
    // Presets past the fifth are ignored. A CharLv with fewer lists leaves the levels of the
    // remaining presets untouched, unlike the point lists above, which fill missing entries with
    // 0.
    const std::size_t lists = std::min(r.CharLv.size(), static_cast<std::size_t>(presets));
    for (std::size_t p = 0; p < lists; ++p) {
        const std::string preset = std::to_string(p);
        // A null slot skips its preset. The key is skill name + "CharLv" + preset, so preset 2
        // ends in "CharLv2". The lambda borrows `preset` by reference, which holds because
        // WriteInts calls it only before returning.
        WriteInts(r.CharLv[p], CharSkillManager::charSkillTypeNum, [&](int s) {
            return std::string(CharSkillManager::CharSkillName(static_cast<CharSkillManager::CharSkill>(s))) +
                   "CharLv" + preset;
        });
    }
}

void CloudRecords::Write(const EnvironmentDatas& r) {
    Prefs::setInt("FxLv", r.FxLv);
    Prefs::setInt("BgmLv", r.BgmLv);
    Prefs::setInt("LightLv", r.LightLv);
    Prefs::setInt("FixedJoystick", r.FixedJoystick);
    Prefs::setInt("Shake", r.Shake);
    Prefs::setInt("SmartDrop", r.SmartDrop);
    Prefs::setInt("Vibration", r.Vibration);
    Prefs::setInt("ItemUniqueNotify", r.ItemUniqueNotify);
    Prefs::setInt("ItemEquipmentNotify", r.ItemEquipmentNotify);
    Prefs::setInt("ItemEtcNotify", r.ItemEtcNotify);
    Prefs::setInt("SkillPointNotify", r.SkillPointNotify);
    Prefs::setInt("LanguageSetNum", r.LanguageSetNum);
    // A record without this member reads as 0, and its newer fields are then just constructor
    // zeros; the test keeps those zeros from overwriting the local settings.
    if (r.HasV2Settings == 1) {
        Prefs::setInt("CameraSizeLv", r.CameraSizeLv);
        Prefs::setInt("ResolutionLv", r.ResolutionLv);
        Prefs::setInt("ViewArrow", r.ViewArrow);
        // These five travel as integers but are stored as flags, so any non-zero value becomes
        // true.
        Prefs::setBool("ExpValueTopView", r.ExpValueTopView != 0);
        Prefs::setBool("QuickRetryBottom", r.QuickRetryBottom != 0);
        Prefs::setBool("AttackWithOptionFunction", r.AttackWithOptionFunction != 0);
        Prefs::setBool("ChangeQuickEquipment", r.ChangeQuickEquipment != 0);
        Prefs::setBool("SmallButtons", r.SmallButtons != 0);
    }
    // This field stands outside the test above and is written for every record; one that lacks the
    // member writes 0.
    Prefs::setInt("QuickQuestViewCnt", r.QuickQuestViewCnt);
}

void CloudRecords::Write(const InAppPurchaseDatas& r) {
    // The two logs are independent: a null one leaves its deal's slots alone. Slots that a log
    // does not mention also keep their stored values.
    if (r.HotDealSlotsLog)
        ReadShopSlots(*r.HotDealSlotsLog, Slots(DailyShopRotation::HotDealSlots),
                      DailyShopRotation::HotDealPurchasedPrefix, DailyShopRotation::HotDealProductPrefix);
    if (r.WeeklyShopSlotsLog)
        ReadShopSlots(*r.WeeklyShopSlotsLog, Slots(DailyShopRotation::WeeklyShopSlots),
                      DailyShopRotation::WeeklyShopPurchasedPrefix, DailyShopRotation::WeeklyShopProductPrefix);
}

// With slot "A" known, the line "A|7|x|y" stores "7" under purchasedPrefix + "A" and "7|x|y" under
// productPrefix + "A".
void CloudRecords::ReadShopSlots(std::string_view log, const std::vector<std::string>& slotKeys,
                                 const std::string& purchasedPrefix, const std::string& productPrefix) {
    std::size_t start = 0;
    while (start <= log.size()) {
        // Without a further line feed `end` is the log's size, so a last line lacking one is still
        // read; `start` then becomes size + 1 and ends the loop.
        const std::size_t end = std::min(log.find('\n', start), log.size());
        std::string_view line = log.substr(start, end - start);
        start = end + 1;
        // Lines ending in CR LF would otherwise carry the CR into the tag or product.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        const std::size_t first = line.find('|');
        if (first == std::string_view::npos) continue;
        const std::string slot(line.substr(0, first));
        const std::size_t second = line.find('|', first + 1);
        // Without a second bar the tag is the whole rest: "A|7" gives tag "7" and no product.
        const std::string tag(line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                      : second - first - 1));
        // The product is everything after the second bar: a product key may itself hold a bar.
        const std::string product = second == std::string_view::npos ? std::string() : std::string(line.substr(second + 1));
        if (slot.empty() || tag.empty()) continue;
        // Only the deal's own slots: a damaged log cannot make up store keys.
        if (std::find(slotKeys.begin(), slotKeys.end(), slot) == slotKeys.end()) {
            rt::Log::warning("[CloudSave] Deal log line of an unknown slot skipped: " + slot);
            continue;
        }
        // Lines are applied in order, so a slot listed twice ends with the tag of its later line.
        Prefs::setString(purchasedPrefix + slot, tag);
        if (!product.empty()) Prefs::setString(productPrefix + slot, tag + "|" + product);
    }
}

void CloudRecords::Write(const CostumeDatas& r) {
    Prefs::setInt("NowEquipedModel", r.NowEquipedModel);
    // The position in the list is the costume's value: entry 1 goes to "HaveHolyKnight0".
    // costumeNum must not exceed the size of CostumePPName, which is indexed unchecked.
    WriteInts(r.HaveCostumes, costumeNum,
              [](int c) { return "Have" + std::string(CostumePPName[static_cast<std::size_t>(c)]); });
}

void CloudRecords::Write(const PetDatas& r) {
    // The -1 fills only entries past the end of a short list. A record whose member was absent
    // holds five zeros from its constructor and writes those.
    WriteInts(r.NowSetPetNum, PetDatas::kSlotCount, Suffixed("NowSetPetNum"), -1);
    WriteInts(r.havePets, PetOwnership::kKindCount, [](int t) { return PetOwnership::HaveKey(t); });
}

void CloudRecords::Write(const AccumDropPerItems& r) {
    // 9 difficulties x 13 towers = 117 entries, with the tower running fastest: entry 13 is
    // difficulty 1, tower 0, which for Sword0002 is item 102013.
    constexpr int perTowerEntries = kDifficultyCount * kTowerCount;
    for (const auto& [list, firstItem] : AccumDropPerItems::PerTowerLists)
        WriteInts(r.*list, perTowerEntries, [base = firstItem](int i) { return DropCounterKey(base + i); });
    // Necklaces are counted per tower only, so their ids run from 312000 to 312012, and from
    // 313000 to 313012 below.
    WriteInts(r.Necklace0002, kTowerCount, [](int t) { return DropCounterKey(312000 + t); });
    WriteInts(r.Necklace0003, kTowerCount, [](int t) { return DropCounterKey(313000 + t); });

    // Entries 0 to 8 add a single digit, so "OtherWorldItem" + i cannot meet a key of
    // "OtherWorldItem00" + i.
    for (const auto& [list, prefix] : AccumDropPerItems::PerDifficultyLists)
        WriteInts(r.*list, kDifficultyCount, Suffixed(prefix));
    WriteInts(r.SwordOther0003, kOtherWorldSlotCount, Suffixed("SwordOther0003"));
    WriteInts(r.NecklaceOther0003, kOtherWorldSlotCount, Suffixed("NecklaceOther0003"));
}

void CloudRecords::Write(const ArtifactInfoDatas& r) {
    Prefs::setBool("AllArtifactNotificationOn", r.AllArtifactNotificationOn);
    WriteInts(r.MainArtifact, ArtifactInfoDatas::kPresetCount, Suffixed("MainArtifact"), -1);
    // Both lists share this loop but are tested separately, so either may be null while the other
    // is written. With 100 entries each, artifacts 100 to 102 get notification on and level 0.
    for (int k = 0; k < ArtifactInfoDatas::kArtifactCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const std::string artifact = "Artifact" + std::to_string(k);
        if (r.ArtifactNotificationOn) {
            const auto& flags = *r.ArtifactNotificationOn;
            // Elements of a const vector<bool> need not be plain bools; the cast gives both
            // branches the same type.
            Prefs::setBool(artifact + "NotificationOn", at < flags.size() ? static_cast<bool>(flags[at]) : true);
        }
        if (r.ArtifactLv) Prefs::setInt(artifact + "Lv", at < r.ArtifactLv->size() ? (*r.ArtifactLv)[at] : 0);
    }
}

// Plain numbers cannot be null: a member absent from the cloud text writes 0 over the stored
// value. Of the members written here, only the two miss lists and the titles can be left out.
void CloudRecords::Write(const PlayerInfoDatas& r) {
    Prefs::setInt("PlayerLevel", r.PlayerLevel);
    Prefs::setInt("HaveZirls", r.HaveZirls);
    Prefs::setInt("SwordEmblem", r.SwordEmblem);
    Prefs::setInt("UsedSwordEmblem", r.UsedSwordEmblem);
    Prefs::setInt("GetSwordEmblem", r.GetSwordEmblem);
    Prefs::setInt("NowPresetNum", r.NowPresetNum);
    Prefs::setInt("PlayTime", r.PlayTime);
    Prefs::setInt("KilledMonster", r.KilledMonster);
    if (r.RealTowerWeaponMisses) RealTowerWeaponDrop::ImportProgress(*r.RealTowerWeaponMisses);
    if (r.DemonRewardMisses) DemonBossRewards::ImportProgress(*r.DemonRewardMisses);
    // A refused title record does not stop the load; the fields below are still written.
    if (r.Titles && !TitleCloudState::Import(*r.Titles))
        rt::Log::warning("[CloudSave] the title record is of another version or lacks its entries; the local titles are kept");
    // The store key carries a "_v1" suffix that the JSON name lacks.
    Prefs::setLong("DemonGateRecoveryUntilUtc_v1", r.DemonGateRecoveryUntilUtc);
    Prefs::setInt("SaveLoadCnt", r.SaveLoadCnt);
    Prefs::setInt("UseSkillNumber", r.UseSkillNumber);
    Prefs::setInt("InvenPlusSlot", r.InvenPlusSlot);
    Prefs::setInt("InvenOrderType", r.InvenOrderType);
    Prefs::setInt("QuickItemSlot0", r.QuickItemSlot0);
    Prefs::setInt("QuickItemSlot1", r.QuickItemSlot1);
    Prefs::setInt("QuickItemSlot2", r.QuickItemSlot2);
    Prefs::setInt("QuickItemSlot3", r.QuickItemSlot3);
    Prefs::setInt("QuickItemSlot4", r.QuickItemSlot4);
    Prefs::setInt("StageVersionNum", r.StageVersionNum);
    Prefs::setInt("HighLevel", r.HighLevel);
    Prefs::setInt("TowerType", r.TowerType);
    Prefs::setInt("TowerFloor", r.TowerFloor);
    Prefs::setInt("TowerDifficult", r.TowerDifficult);
    Prefs::setInt("LastClearTowerBoss", r.LastClearTowerBoss);
    Prefs::setInt("KilledDarkLord", r.KilledDarkLord);
    Prefs::setInt("KilledDarkDragon", r.KilledDarkDragon);
    Prefs::setInt("KilledDarkGod", r.KilledDarkGod);
    Prefs::setInt("FirstSwords", r.FirstSwords);
    Prefs::setInt("FirstPotions", r.FirstPotions);
    Prefs::setInt("FirstBossKill", r.FirstBossKill);
    Prefs::setInt("GetBossItem", r.GetBossItem);
}

void CloudRecords::Write(const PlayerInfoNewDatas& r) {
    Prefs::setInt("PlayerExperienceCurveVersion", r.ExperienceCurveVersion);
}

// Gold is checked first and only the first problem is reported. WriteAmounts passes over a bad
// text silently, so a caller that wants to refuse the record has to ask here beforehand.
std::string CloudRecords::AmountTextProblem(const PlayerInfoNewDatas& r) {
    if (!IsAmountText(r.HaveGoldsStr)) return "HaveGoldsStr is not a whole number";
    if (!IsAmountText(r.CurExpsStr)) return "CurExpsStr is not a whole number";
    return {};
}

void CloudRecords::WriteAmounts(const PlayerInfoDatas* player, const PlayerInfoNewDatas* amounts) {
    // A null pointer tells WriteAmount that the record is absent. Each amount is decided alone:
    // gold text "25" beats a copy of 7, while a null experience text with a copy of 300 stores
    // "300".
    WriteAmount(amounts ? &amounts->HaveGoldsStr : nullptr, player ? &player->HaveGoldsLong : nullptr,
                PlayerInfo::HaveGoldsStrKey, PlayerInfo::HaveGoldsLongKey);
    WriteAmount(amounts ? &amounts->CurExpsStr : nullptr, player ? &player->CurExps : nullptr,
                PlayerInfo::CurExpsStrKey, PlayerInfo::CurExpsKey);
}

void CloudRecords::Write(const QuestDatas& r) {
    // Quest keys use two digits, "QuestType00" to "QuestType02", so Suffixed does not fit. The
    // inner lambda keeps only the pointer, so `name` must outlive it, as the literals below do.
    const auto slot = [](const char* name) {
        return [name](int s) { return std::string(name) + (s < 10 ? "0" : "") + std::to_string(s); };
    };
    constexpr int n = QuestDatas::kSlotCount;
    WriteInts(r.QuestType, n, slot("QuestType"));
    WriteInts(r.QuestLevel, n, slot("QuestLevel"));
    WriteInts(r.QuestTower, n, slot("QuestTower"));
    WriteInts(r.QuestCurNum, n, slot("QuestCurNum"));
    WriteInts(r.QuestMaxNum, n, slot("QuestMaxNum"));
    WriteInts(r.QuestReward, n, slot("QuestReward"));
    WriteInts(r.QuestTowerDifficult, n, slot("QuestTowerDifficult"));
}

void CloudRecords::Write(const OldCloudID& r) {
    // The store keys start with a capital, unlike the JSON names. An empty text is not null and is
    // written.
    if (r.playgameId) Prefs::setString("PlaygameId", *r.playgameId);
    if (r.iosId) Prefs::setString("IosId", *r.iosId);
}

void CloudRecords::Write(const StorageNumDatas& r) {
    // One entry per storage page, "StorageNum0" to "StorageNum9".
    WriteInts(r.StorageNum, kStoragePageCount, Suffixed("StorageNum"));
}

}  // namespace game
