// Prepares and reads a data folder for the scripted runs of the item popup and the blacksmith.
//
//   save_fixture write DIR   starts the game on DIR for a few frames and fills it as a player
//                            who wears a unique sword (level 30) and the plain starting one,
//                            carries a legendary sword, potions and reinforce stones, and holds
//                            2,000,000 gold, 1,000 Zirl and the highest stage
//                            level 40, on a device whose tutorial has booted before ("Tut_Booted";
//                            no starter potions); the bag and the equipment are saved.
//                            Options of write: --artifact N:LV stores artifact N at level LV
//                            ("Artifact" N "Lv" of the protected store), --main-artifact P:N
//                            makes artifact N the main artifact of equipment preset P,
//                            --bag ID:COUNT puts COUNT units of item ID into the bag,
//                            --wear ID:LV wears item ID of level LV in the first weapon slot
//                            in place of the unique sword, --wear1 ID:LV and --wear2 ID:LV
//                            wear item ID of level LV in the second and third weapon slots,
//                            --preset1 ID:LV wears item ID of level LV in the first weapon
//                            slot of equipment preset 2 (preset 1 counted from 0; preset 1
//                            stays the worn one),
//                            --int KEY:VALUE stores the whole number VALUE under KEY of the
//                            protected store after all the rest (so it wins over what the
//                            fill itself wrote there), --string KEY:TEXT a text (the experience
//                            "CurExpsStr"), --bool KEY:0|1 and --vec2 KEY:X,Y a true-or-false
//                            and a 2D vector the same way (a touch layout); each may be
//                            repeated.
//                            --mythic (no value) makes the player an endgame one, all of it
//                            within what the game itself hands out (see FillMythic): level 600
//                            with 443 of its 599 skill points on the fighting traits, tower 12
//                            beaten and the highest level of all, every artifact at its highest
//                            level, and in every equipment slot a legendary piece of the highest
//                            item level whose options are ones its kind can roll, each at the top
//                            grade a roll gives (the three weapon slots open with the sword
//                            emblem used), thirty 70 % health potions in the first quick slot
//                            with the automatic potions on; the other options apply after it.
//                            --demon-set B (with --mythic) wears demon boss B's set (0 black
//                            moon, 1 bloodshadow, 2 crimson lotus) in its nine places instead:
//                            the boss's demon weapon in the first weapon slot, its six gear
//                            pieces (the ring in both ring slots) with the mythic pieces'
//                            options, and its relic (artifact 98 + B, at its top level) as the
//                            main artifact of preset 0; the other two weapon slots keep theirs.
//   save_fixture show DIR SCRIPT FRAMES
//                            plays the input script SCRIPT on DIR for FRAMES frames and prints
//                            what the last frame shows: "hud-hp <max HP>", "hud-level <the HUD's
//                            level plate>" and, when the menu's
//                            information tab is open, "info-hp <its HP figure>"; while the
//                            start panel offers its sign-in buttons, "start-sign-in".
//   save_fixture dump DIR    starts the game on DIR and prints the bag and the worn items, one
//                            line each: "bag <slot> <id> <count> <level> <lock>"
//                            (level 0 for a non-equipment entry) and
//                            "worn <slot> <id> <level> <lock>", and "gold <amount> zirl <amount>";
//                            each worn item's "options <slot> grades <grade>... plus <count>";
//                            then the stored artifact keys: "Artifact<n>Lv <level>" and
//                            "MainArtifact<p> <n>", the character skills' levels
//                            "<skill>CharLv<p> <level>" and "NowCharSkillPreset <p>", for the
//                            keys present.
//   save_fixture write-older-settings DIR
//                            writes the settings of an install older than the settings keys:
//                            only the older keys (plain "LocalizationIndex" "ja", protected
//                            "FxLv" 3, "BgmLv" 7, "Shake" 0, "ResolutionLv" 1, "SmallButtons" off,
//                            "ItemEtcNotify" 0), through the stores themselves, no scene.
//   save_fixture write-setting DIR KEY VALUE
//                            stores the whole number VALUE under the integer setting KEY (one of
//                            the game's "settings." integer keys) in DIR, no scene.
//   save_fixture settings DIR
//                            prints the stored settings keys and schema keys of DIR, one line
//                            each: "<key> <value>" (absent keys are left out), without starting
//                            the game.
//   save_fixture ints DIR KEY...
//                            prints each KEY that DIR's protected store holds as a whole number,
//                            one line each: "<key> <value>" (a flag as 0 or 1; absent keys, and
//                            keys holding another kind of value, are left out), without starting
//                            the game.
//   save_fixture cloud-ahead DIR
//                            starts the game on DIR with its own cloud service, signs the desktop's
//                            local account in (or resumes its kept sign-in), and stores in that
//                            account's cloud copy the device's progress one level ahead: player
//                            level + 1, highest level at least 12, tower 1 floor 2, play time + 600 s, a new
//                            revision, signed as a save signs it. The device's own data stay as
//                            they were, so the next start finds newer progress in the cloud.
//                            Prints "cloud-ahead level <n>" once the copy is stored.
//   save_fixture account-exit DIR logout|delete
//                            starts the game on DIR with its own cloud service, waits until the
//                            kept sign-in of a linked account is ready to play (signing the
//                            desktop's local account in when none is kept), then leaves the
//                            account as the account dialog would: a logout (save, verify, reset)
//                            or a deletion (cloud data and player deleted, reset). Prints
//                            "account-exit <operation> done" once the device was reset, or
//                            "account-exit <operation> stopped: <text>"; then what the local
//                            account's cloud holds afterwards: "cloud keys <n>" and, when it
//                            has them, "cloud revision <r>" and "cloud transaction committed".
//   save_fixture legacy-save DIR LEVEL PLAYTIME
//                            writes the older versions' saved game "SaveData" of the platform
//                            game services as the desktop's stand-in keeps it (DIR/saved-games/
//                            SaveData): seven parts, an empty bag, no equipment part text, a base
//                            record of player level LEVEL and play time PLAYTIME (tower 0 floor
//                            1, 12345 gold), no storage, artifact 42 at level 3; no scene.
//
// write and dump run the game's own scene, so the files are the ones a real run writes and
// reads; the settings modes use the game's own stores.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <chrono>
#include <optional>
#include <thread>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/main_scene.h"
#include "demonrealm/demon_boss_rewards.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "save/save_data_pref.h"
#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_table.h"
#include "effects/auto_use_potion.h"
#include "screens/inventory_ui.h"
#include "skills/char_skill_manager.h"
#include "platform/app/app.h"
#include "platform/cloud/game_cloud_service.h"
#include "save/account_local_reset.h"
#include "save/account_exit_safety.h"
#include "save/cloud_records.h"
#include "save/cloud_save_signature.h"
#include "save/nimbus_cloud_save_data.h"
#include "platform/cloud/account_providers.h"
#include "platform/cloud/cloud_items.h"
#include "platform/cloud/cloud_services.h"
#include "platform/core/task.h"
#include "platform/core/main_thread_queue.h"
#include "save/cloud_write_transaction.h"
#include "platform/data/json.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/player_prefs.h"
#include "platform/data/random.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "dungeon/stage_manager.h"
#include "player/player_info.h"
#include "platform/ui/text.h"
#include "hud/information_ui.h"
#include "settings/settings_key.h"
#include "tutorial/tutorial_director.h"

namespace {

using game::EquipmentManager;
using game::InventoryManager;
using game::ItemInfo;
using Slot = EquipmentManager::EquipmentSlot;

std::shared_ptr<ItemInfo> Made(int level, int id, int count) {
    auto item = std::make_shared<ItemInfo>();
    item->SettingItem(level, id, count);
    return item;
}

// What write stores besides the player: artifact levels, main artifacts and more bag items.
struct ArtifactSeeds {
    std::vector<std::pair<int, int>> levels;  // artifact, level
    std::vector<std::pair<int, int>> mains;   // preset, artifact
    std::vector<std::pair<int, int>> bag;     // item, count
    std::vector<std::pair<std::string, int>> ints;  // protected key, value
    std::vector<std::pair<std::string, bool>> bools;
    std::vector<std::pair<std::string, std::string>> strings;  // protected key, text
    std::vector<std::pair<std::string, rt::Vec2>> vecs;
    std::pair<int, int> wear{static_cast<int>(ItemInfo::Item::Sword0002), 30};  // the worn weapon, level
    std::vector<std::pair<int, int>> wearMore[2];  // the second and third weapon slots (id, level)
    std::vector<std::pair<int, int>> preset1;      // preset 1's first weapon slot (id, level)
    std::vector<std::pair<int, int>> gear;         // worn armour, helmets and shoes (id, level)
    bool mythic = false;                           // the endgame player of FillMythic
    int demonSet = -1;                             // the demon set FillMythic wears, or -1
};

void StoreArtifacts(const ArtifactSeeds& seeds) {
    for (const auto& [n, lv] : seeds.levels) rt::SecurePrefs::setInt("Artifact" + std::to_string(n) + "Lv", lv);
    for (const auto& [p, n] : seeds.mains) rt::SecurePrefs::setInt("MainArtifact" + std::to_string(p), n);
}

void StoreInts(const ArtifactSeeds& seeds) {
    for (const auto& [key, value] : seeds.ints) rt::SecurePrefs::setInt(key, value);
    for (const auto& [key, value] : seeds.bools) rt::SecurePrefs::setBool(key, value);
    for (const auto& [key, value] : seeds.strings) rt::SecurePrefs::setString(key, value);
    for (const auto& [key, value] : seeds.vecs) rt::SecurePrefs::setVector2(key, value);
}

// "KEY:X,Y" as a key and a vector; false when it is not that.
bool ParseKeyVector(const std::string& text, std::pair<std::string, rt::Vec2>& out) {
    const std::size_t colon = text.rfind(':');
    const std::size_t comma = text.rfind(',');
    if (colon == std::string::npos || colon == 0 || comma == std::string::npos || comma < colon) return false;
    const std::string xs = text.substr(colon + 1, comma - colon - 1), ys = text.substr(comma + 1);
    char* end = nullptr;
    const float x = std::strtof(xs.c_str(), &end);
    if (xs.empty() || *end != '\0') return false;
    const float y = std::strtof(ys.c_str(), &end);
    if (ys.empty() || *end != '\0') return false;
    out = {text.substr(0, colon), rt::Vec2{x, y}};
    return true;
}

// A whole number of the 32-bit range, the whole of `text`; false when it is not that.
bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

// "KEY:VALUE" with a key of its own (the value after the last colon); false when it is not that.
bool ParseKeyValue(const std::string& text, std::pair<std::string, int>& out) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    int value = 0;
    if (!ParseInt(text.c_str() + colon + 1, value)) return false;
    out = {text.substr(0, colon), value};
    return true;
}

// "A:B" as two numbers; false when it is not that.
bool ParsePair(const std::string& text, std::pair<int, int>& out) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    char* end = nullptr;
    const long a = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + colon) return false;
    const long b = std::strtol(text.c_str() + colon + 1, &end, 10);
    if (*end != '\0') return false;
    out = {static_cast<int>(a), static_cast<int>(b)};
    return true;
}

// The extra bag items of `seeds`, then the bag saved; false when one does not fit.
bool FillBag(rt::Scene& scene, const ArtifactSeeds& seeds) {
    if (seeds.bag.empty()) return true;
    auto* bag = rt::findComponent<InventoryManager>(scene, "GameManager", true);
    if (!bag) return false;
    for (const auto& [id, count] : seeds.bag)
        if (count < 1 || !bag->GetItem(Made(1, id, count), false)) return false;
    return bag->SaveInventory(true);
}

bool Fill(rt::Scene& scene, const ArtifactSeeds& seeds) {
    auto* bag = rt::findComponent<InventoryManager>(scene, "GameManager", true);
    auto* equipment = rt::findComponent<EquipmentManager>(scene, "GameManager", true);
    if (!bag || !equipment) return false;
    rt::Random::setSeed(5);
    // The worn sword: a unique one of level 30; the starting sword moves to the second weapon slot.
    const auto worn = Made(seeds.wear.second, seeds.wear.first, 1);
    if (!bag->GetItem(worn, false) || !equipment->EquipItem(Slot::Weapon0, worn)) return false;
    for (int k = 0; k < 2; ++k)
        for (const auto& [id, lv] : seeds.wearMore[k]) {
            const auto more = Made(lv, id, 1);
            const Slot slot = k == 0 ? Slot::Weapon1 : Slot::Weapon2;
            if (!bag->GetItem(more, false) || !equipment->EquipItem(slot, more)) return false;
        }
    for (const auto& [id, lv] : seeds.gear) {
        // The slot by the item's kind: armour 200000s, helmets 210000s, shoes 220000s.
        const Slot slot = id < 210000 ? Slot::Armor : id < 220000 ? Slot::Head : Slot::Shoes;
        const auto piece = Made(lv, id, 1);
        if (id < 200000 || id >= 230000 || !bag->GetItem(piece, false) || !equipment->EquipItem(slot, piece)) return false;
    }
    if (!seeds.preset1.empty()) {
        equipment->ChangePreset(1);
        for (const auto& [id, lv] : seeds.preset1) {
            const auto other = Made(lv, id, 1);
            if (!bag->GetItem(other, false) || !equipment->EquipItem(Slot::Weapon0, other)) return false;
        }
        equipment->ChangePreset(0);
    }
    // The bag: a legendary sword of level 25, three small HP potions and 25 reinforce stones.
    const bool filled = bag->GetItem(Made(25, static_cast<int>(ItemInfo::Item::Sword0003), 1), false) &&
                        bag->GetItem(Made(1, ItemInfo::GetHpPotionByTier(0), 3), false) &&
                        bag->GetItem(Made(1, static_cast<int>(ItemInfo::Item::ReinforceStone), 25), false);
    if (!filled) return false;
    // A player who has reached stage level 40 once, so the blacksmith may raise the worn sword.
    rt::SecurePrefs::setInt(game::StageManager::HighLevelKey, 40);
    // Gold and Zirl for a few blacksmith steps.
    auto* player = rt::findComponent<game::PlayerInfo>(scene, "Player", true);
    if (!player) return false;
    player->GetGolds(rt::BigInt{2000000});
    player->GetZirls(1000);
    equipment->SaveEquipment(true);
    return bag->SaveInventory(true);
}

// The mythic player's pieces: a legendary piece of the highest item level in each slot, its
// rolled options replaced by `kinds` (in option order after the fixed ones), every one at the top
// grade a roll gives (4; 5 only comes from a jewel's reroll). The values are the game's own for
// that kind, level and grade, the first free option counting as the main one as a roll makes it.
struct MythicPiece {
    int id;
    Slot slot;
    std::vector<ItemInfo::ItemOption> kinds;
};

std::shared_ptr<ItemInfo> MythicItem(const MythicPiece& piece) {
    using Op = ItemInfo::ItemOption;
    auto item = Made(ItemInfo::maxLevel, piece.id, 1);
    if (!item->itemOptions || !item->equipmentOptionValues || !item->itemOptionGrades) return item;
    auto& ops = *item->itemOptions;
    auto& vals = *item->equipmentOptionValues;
    auto& grades = *item->itemOptionGrades;
    const int r = item->ThisItemRarity();
    const int lv = item->GetItemLevel() - r;  // the level before the rarity's step, as SettingItem
    int first = 0;
    if (item->equipType == ItemInfo::EquipmentType::Weapon) {
        first = 2;
        if (ops.size() > 1 && ops[1] == Op::Attack) {
            grades[1] = 4;
            vals[1] = item->GetItemOptionNumWeaponAttack(lv, r, 4);
        }
    } else if (item->equipType == ItemInfo::EquipmentType::Armor || item->equipType == ItemInfo::EquipmentType::Head ||
               item->equipType == ItemInfo::EquipmentType::Shoes) {
        first = 1;
        if (!ops.empty() && ops[0] == Op::Defence) {
            grades[0] = 4;
            vals[0] = item->equipType == ItemInfo::EquipmentType::Armor ? item->GetItemOptionNumArmorDefence(lv, r, 4)
                                                                       : item->GetItemOptionNumHeadAndShoesDefence(lv, r, 4);
        }
    }
    for (std::size_t i = static_cast<std::size_t>(first), k = 0; i < ops.size() && k < piece.kinds.size(); ++i, ++k) {
        ops[i] = piece.kinds[k];
        grades[i] = 4;
        vals[i] = item->GetItemOptionNum(ops[i], item->GetItemLevel(), 4, static_cast<int>(i) != first, false);
    }
    item->ForceSetCost();
    return item;
}

// An endgame player by the game's own rules (see the top of the file): the level, the traits, the
// artifacts, the progress and the pieces. False when a piece cannot be worn.
bool FillMythic(rt::Scene& scene, int demonSet) {
    using Op = ItemInfo::ItemOption;
    using CS = game::CharSkillManager::CharSkill;
    auto* bag = rt::findComponent<InventoryManager>(scene, "GameManager", true);
    auto* equipment = rt::findComponent<EquipmentManager>(scene, "GameManager", true);
    if (!bag || !equipment) return false;
    constexpr int kLevel = 600;
    rt::SecurePrefs::setInt(game::PlayerInfo::PlayerLevelKey, kLevel);
    rt::SecurePrefs::setInt(game::StageManager::HighLevelKey, game::StageManager::highLevelMax);
    rt::SecurePrefs::setInt("LastClearTowerBoss", 12);
    // The sword emblem opens the third weapon slot.
    rt::SecurePrefs::setInt("UsedSwordEmblem", 1);
    equipment->SetWeaponNumber();
    for (int n = 0; n < game::ArtifactManager::kArtifactNum; ++n)
        rt::SecurePrefs::setInt("Artifact" + std::to_string(n) + "Lv", game::artifact_table::MaxLevel(n));
    // The fighting traits of preset 0, each learned after what it needs; the rest stays free.
    const std::pair<CS, int> traits[] = {
        {CS::HpUp, 3},          {CS::HpRecovery, 3},         {CS::DamageUp, 3},           {CS::CriticalUp, 3},
        {CS::AttackPowerUp, 3}, {CS::AttackCountUp, 1},      {CS::AttackDashUp, 1},       {CS::HpDownDamageUp, 3},
        {CS::HpLessPerDamageUp, 3}, {CS::BeAttackedDamageUp, 3}, {CS::StealHp, 3},        {CS::DamagePerUp, 40},
        {CS::DefencePerUp, 40}, {CS::HpPerUp, 40},
    };
    int used = 0;
    for (const auto& [skill, lv] : traits) {
        rt::SecurePrefs::setInt(game::CharSkillManager::LevelKey(static_cast<int>(skill), 0), lv);
        used += game::CharSkillManager::LevelCostSum(static_cast<int>(skill), lv);
    }
    if (used > kLevel - 1) return false;
    rt::SecurePrefs::setInt(game::CharSkillManager::UseKey(0), used);
    rt::SecurePrefs::setInt(game::CharSkillManager::HaveKey(0), kLevel - 1 - used);
    rt::SecurePrefs::setInt(game::CharSkillManager::kPresetKey, 0);

    const std::vector<Op> hitter{Op::NormalAttack, Op::NormalAttack, Op::Critical};
    const std::vector<Op> keeper{Op::HpStealPercent, Op::HP, Op::HP};
    const std::vector<Op> ring{Op::NormalAttack, Op::NormalAttack, Op::Critical, Op::Critical};
    const MythicPiece pieces[] = {
        {103500, Slot::Weapon0, {Op::NormalAttack, Op::NormalAttack, Op::HpStealChance}},
        {103501, Slot::Weapon1, hitter},
        {103502, Slot::Weapon2, hitter},
        {203012, Slot::Armor, keeper},
        {213012, Slot::Head, {Op::NormalAttack, Op::HpStealPercent, Op::HP}},
        {223012, Slot::Shoes, {Op::MoveSpeed, Op::HP, Op::HP}},
        {303012, Slot::Ring0, ring},
        {303011, Slot::Ring1, ring},
        {313012, Slot::Necklace, ring},
        {323012, Slot::Earring, ring},
    };
    // A demon set's nine places: its weapon and its six gear parts (the ring twice), and its relic
    // as the crafted main artifact (every artifact is at its top level above).
    auto demonPiece = [demonSet](const MythicPiece& piece) {
        if (demonSet < 0) return piece;
        MythicPiece worn = piece;
        switch (piece.slot) {
            case Slot::Weapon0: worn.id = 103900 + demonSet; break;
            case Slot::Armor: worn.id = game::DemonBossRewards::Gear(demonSet, 0); break;
            case Slot::Head: worn.id = game::DemonBossRewards::Gear(demonSet, 1); break;
            case Slot::Shoes: worn.id = game::DemonBossRewards::Gear(demonSet, 2); break;
            case Slot::Ring0:
            case Slot::Ring1: worn.id = game::DemonBossRewards::Gear(demonSet, 3); break;
            case Slot::Necklace: worn.id = game::DemonBossRewards::Gear(demonSet, 4); break;
            case Slot::Earring: worn.id = game::DemonBossRewards::Gear(demonSet, 5); break;
            default: break;
        }
        return worn;
    };
    if (demonSet >= 0) rt::SecurePrefs::setInt("MainArtifact0", 98 + demonSet);
    for (const MythicPiece& mythicPiece : pieces) {
        const MythicPiece piece = demonPiece(mythicPiece);
        const auto item = MythicItem(piece);
        if (!bag->GetItem(item, false) || !equipment->EquipItem(piece.slot, item)) {
            std::fprintf(stderr, "save_fixture: the mythic piece %d could not be worn\n", piece.id);
            return false;
        }
    }
    // Thirty of the strongest percentage health potions in the first quick slot, drunk by the
    // automatic potions (on, at their default threshold of half the health).
    const int potion = static_cast<int>(ItemInfo::Item::HpPerPotion0) + 4;
    if (!bag->GetItem(Made(1, potion, 30), false)) return false;
    rt::SecurePrefs::setInt(std::string(game::InventoryUI::kQuickSlotKey) + "0", potion);
    rt::SecurePrefs::setInt(game::AutoUsePotion::kActiveKey, 1);
    equipment->SaveEquipment(true);
    return bag->SaveInventory(true);
}

void Dump(rt::Scene& scene) {
    auto* bag = rt::findComponent<InventoryManager>(scene, "GameManager", true);
    auto* equipment = rt::findComponent<EquipmentManager>(scene, "GameManager", true);
    if (!bag || !equipment) {
        std::printf("error no bag or equipment\n");
        return;
    }
    for (int i = 0; i < bag->GetCurInvenNum(); ++i) {
        const InventoryManager::Entry e = bag->GetItemInfo(i);
        if (!e) continue;
        const long long count = e->IsEquipment() ? 1 : e->GetItemOptionValue(ItemInfo::ItemOption::Number);
        std::printf("bag %d %d %lld %d %d\n", i, static_cast<int>(e->item), count, e->IsEquipment() ? e->GetItemLevel() : 0,
                    e->isLock ? 1 : 0);
    }
    if (const auto* player = rt::findComponent<game::PlayerInfo>(scene, "Player", true))
        std::printf("gold %s zirl %d\n", player->GetHaveGolds().toString().c_str(), static_cast<int>(player->GetHaveZirls()));
    for (int s = static_cast<int>(Slot::Weapon0); s < EquipmentManager::equipNum; ++s) {
        const ItemInfo* w = equipment->GetItemInfoWithEquipSlot(static_cast<Slot>(s));
        if (w) std::printf("worn %d %d %d %d\n", s, static_cast<int>(w->item), w->GetItemLevel(), w->isLock ? 1 : 0);
    }
    // The options of each worn item: "options <slot> grades <g>... plus <count>".
    for (int s = static_cast<int>(Slot::Weapon0); s < EquipmentManager::equipNum; ++s) {
        const ItemInfo* w = equipment->GetItemInfoWithEquipSlot(static_cast<Slot>(s));
        if (!w) continue;
        std::printf("options %d grades", s);
        for (int i = 0; i < w->itemOptionNum; ++i) std::printf(" %d", w->GetGrade(i));
        std::printf(" plus %d\n", w->plusOptionNum);
    }
    for (int n = 0; n < 103; ++n) {
        const std::string key = "Artifact" + std::to_string(n) + "Lv";
        if (rt::SecurePrefs::hasKey(key)) std::printf("%s %d\n", key.c_str(), static_cast<int>(rt::SecurePrefs::getInt(key, 0)));
    }
    for (int p = 0; p < 3; ++p) {
        const std::string key = "MainArtifact" + std::to_string(p);
        if (rt::SecurePrefs::hasKey(key)) std::printf("%s %d\n", key.c_str(), static_cast<int>(rt::SecurePrefs::getInt(key, -1)));
    }
    // The character skills' stored levels of each preset and the preset in use.
    for (int p = 0; p < game::CharSkillManager::maxPresetNum; ++p)
        for (int cs = 0; cs < game::CharSkillManager::charSkillTypeNum; ++cs) {
            const std::string key = game::CharSkillManager::LevelKey(cs, p);
            if (rt::SecurePrefs::hasKey(key)) std::printf("%s %d\n", key.c_str(), static_cast<int>(rt::SecurePrefs::getInt(key, 0)));
        }
    if (rt::SecurePrefs::hasKey(game::CharSkillManager::kPresetKey))
        std::printf("%s %d\n", game::CharSkillManager::kPresetKey,
                    static_cast<int>(rt::SecurePrefs::getInt(game::CharSkillManager::kPresetKey, 0)));
    std::fflush(stdout);
}

void WriteOlderSettings() {
    using Legacy = game::SettingsKey::Legacy;
    rt::SaveScope scope;  // one write of each store
    rt::PlayerPrefs::setString(Legacy::LocalizationIndex, "ja");
    rt::SecurePrefs::setInt(Legacy::FxLv, 3);
    rt::SecurePrefs::setInt(Legacy::BgmLv, 7);
    rt::SecurePrefs::setInt(Legacy::Shake, 0);
    rt::SecurePrefs::setInt(Legacy::ResolutionLv, 1);
    rt::SecurePrefs::setBool(Legacy::SmallButtons, false);
    rt::SecurePrefs::setInt(Legacy::ItemEtcNotify, 0);
}

void PrintSettings() {
    using Key = game::SettingsKey;
    const auto printInt = [](const char* key) {
        if (rt::SecurePrefs::hasKey(key)) std::printf("%s %d\n", key, static_cast<int>(rt::SecurePrefs::getInt(key, -1)));
    };
    printInt(Key::SchemaVersionKey);
    printInt(Key::LegacyMigrationVersion);
    for (const char* key : Key::AllIntKeys) printInt(key);
    for (const char* key : Key::AllStringKeys)
        if (rt::SecurePrefs::hasKey(key)) std::printf("%s %s\n", key, rt::SecurePrefs::getString(key).c_str());
    std::fflush(stdout);
}

// The whole numbers stored under `keys` in DIR's protected store; absent keys and keys of
// another kind are left out.
int PrintInts(const std::string& dir, const std::vector<std::string>& keys) {
    {
        rt::SecurePrefs::Scoped stores(dir);
        for (const std::string& key : keys) {
            if (!rt::SecurePrefs::hasKey(key)) continue;
            rt::SecurePrefs::clearLastReadFailure();
            int value = rt::SecurePrefs::getInt(key, 0);
            if (rt::SecurePrefs::lastReadFailure()) {
                // A flag prints as 0 or 1.
                rt::SecurePrefs::clearLastReadFailure();
                value = rt::SecurePrefs::getBool(key, false) ? 1 : 0;
                if (rt::SecurePrefs::lastReadFailure()) continue;
            }
            std::printf("%s %d\n", key.c_str(), value);
        }
        rt::SecurePrefs::clearLastReadFailure();
    }
    std::fflush(stdout);
    return 0;
}

// The settings modes: the stores of DIR opened directly, no scene.
int RunSettingsMode(bool write, const std::string& dir) {
    {
        rt::SecurePrefs::Scoped stores(dir);
        if (write) {
            WriteOlderSettings();
        } else {
            PrintSettings();
        }
    }
    rt::SaveWriter::flush();
    return 0;
}

// Stores one integer setting in DIR; refuses a key that is not an integer setting and a value
// that is not a whole number.
int WriteSetting(const std::string& dir, const std::string& key, const std::string& value) {
    bool known = false;
    for (const char* k : game::SettingsKey::AllIntKeys) known |= key == k;
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    if (!known || value.empty() || *end != '\0' || n < -2147483647L || n > 2147483647L) {
        std::fprintf(stderr, "save_fixture: \"%s\" is not an integer setting, or \"%s\" not a whole number\n",
                     key.c_str(), value.c_str());
        return 2;
    }
    {
        rt::SecurePrefs::Scoped stores(dir);
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(key, static_cast<int>(n));
    }
    rt::SaveWriter::flush();
    return 0;
}

}  // namespace

// The HUD's maximum health and level, the information tab's health figure and the start panel's
// sign-in buttons as the frame shows them.
std::string Shown(rt::Scene& scene) {
    std::string out;
    if (const auto* player = rt::findComponent<game::PlayerInfo>(scene, "Player", true))
        out += "hud-hp " + std::to_string(player->GetMaxHP()) + "\n";
    if (rt::GameObject* level = scene.find("Canvas/NormalPanel/UserInfo/Level/Text"))
        if (const auto* text = level->getComponent<rt::Text>()) out += "hud-level " + text->text() + "\n";
    const std::string row = std::string(game::InformationUI::kPanelPath) + "/Panel/ScrollRect/Contents/Hp/Value";
    if (rt::GameObject* value = scene.find(row); value && value->activeInHierarchy())
        if (const auto* text = value->getComponent<rt::Text>()) out += "info-hp " + text->text() + "\n";
    if (rt::GameObject* signIn = scene.find("Canvas2/StartPanel/LoginBt"); signIn && signIn->activeInHierarchy())
        out += "start-sign-in\n";
    return out;
}

// The cloud-ahead mode: sign in, then one locked-free write of the shifted copy.
struct CloudAhead {
    enum class Step { WaitCreation, WaitSignIn, Upload, Uploading, Done, Failed } step = Step::WaitCreation;
    rt::Task<> upload;
    int level = 0;
    std::string error;
};

// In batches of 20 keys, as the service takes them.
rt::Task<> UploadAhead(std::map<std::string, rt::Json> values) {
    std::map<std::string, rt::Json> batch;
    for (auto& [key, value] : values) {
        batch[key] = std::move(value);
        if (batch.size() < 20) continue;
        co_await rt::cloud::CloudServices::Data().SavePlain(batch);
        batch.clear();
    }
    if (!batch.empty()) co_await rt::cloud::CloudServices::Data().SavePlain(batch);
}

void StepCloudAhead(rt::Scene& scene, CloudAhead& state) {
    auto* cloud = rt::findComponent<game::NimbusCloudSaveData>(scene, "GameManager");
    if (!cloud) return;
    using Step = CloudAhead::Step;
    switch (state.step) {
        case Step::WaitCreation:
            if (!cloud->CreationDone || cloud->CloudStartupBusy()) return;
            if (!cloud->HasLinkedCloudSession()) cloud->SignInNimbusButton();
            state.step = Step::WaitSignIn;
            return;
        case Step::WaitSignIn:
            if (cloud->CloudStartupBusy() || cloud->dataSavingOrLoading || !cloud->HasLinkedCloudSession() ||
                !cloud->CloudStartupReady())
                return;
            state.step = Step::Upload;
            [[fallthrough]];
        case Step::Upload: {
            game::CloudTextMap values = cloud->CaptureAccountSnapshot();
            rt::Json& payload = cloud->multiElement();
            rt::Json player = rt::Json::parse(values["PlayerInfoDatas"]);
            state.level = player.value("PlayerLevel", 1) + 1;
            const int playTime = player.value("PlayTime", 0) + 600;
            player["PlayerLevel"] = state.level;
            player["HighLevel"] = std::max(player.value("HighLevel", 0), 12);
            player["TowerType"] = 1;
            player["TowerFloor"] = 2;
            player["TowerDifficult"] = 0;
            player["PlayTime"] = playTime;
            payload["PlayerInfoDatas"] = player.dump();
            payload["PlayTime"] = playTime;
            payload["SaveRevision"] = rt::SecurePrefs::getInt(game::NimbusCloudSaveData::RevisionKey, 0) + 1;
            payload.erase(game::CloudSaveSignature::Key);
            game::CloudSaveSignature::Attach(payload);
            std::map<std::string, rt::Json> typed;
            for (const auto& [key, value] : game::AccountExitSafety::SnapshotValues(payload))
                typed[key] = game::CloudRecords::TypedValue(value);
            cloud->DropMultiElement();
            state.upload = UploadAhead(std::move(typed));
            state.step = Step::Uploading;
            return;
        }
        case Step::Uploading:
            if (!state.upload.done()) return;
            try {
                state.upload.result();
                state.step = Step::Done;
            } catch (const std::exception& e) {
                state.error = e.what();
                state.step = Step::Failed;
            }
            return;
        case Step::Done:
        case Step::Failed:
            return;
    }
}

// Runs the game headless on `dir` for `frames` frames, with the in-process game cloud service
// started before the scene (after any committed account reset is resumed) and `step` after each
// frame; returns the run's exit code. The service is left running for the caller to use and stop.
int RunGameWithCloud(const char* self, const std::string& dir, const char* frames,
                     std::function<void(rt::Scene&)> step) {
    rt::AppConfig config;
    config.buildScene = game::buildMainScene;
    config.afterFrame = [step = std::move(step)](rt::Scene& scene, long long) { step(scene); };
    config.beforeScene = [] {
        game::AccountLocalReset::ResumeCommittedReset();
        rt::cloud::GameCloudService::start();
    };
    std::vector<std::string> args{self, "--headless", "--frames", frames, "--data-dir", dir};
    std::vector<char*> argvOut;
    for (std::string& a : args) argvOut.push_back(a.data());
    return rt::runApp(static_cast<int>(argvOut.size()), argvOut.data(), config);
}

int CloudAheadMode(const char* self, const std::string& dir) {
    CloudAhead state;
    const int code = RunGameWithCloud(self, dir, "6000", [&state](rt::Scene& scene) { StepCloudAhead(scene, state); });
    rt::cloud::GameCloudService::stop();
    if (code != 0) return code;
    if (state.step != CloudAhead::Step::Done) {
        std::fprintf(stderr, "save_fixture: the cloud copy was not stored (%s)\n",
                     state.error.empty() ? "the sign-in did not finish" : state.error.c_str());
        return 1;
    }
    std::printf("cloud-ahead level %d\n", state.level);
    return 0;
}

// The account-exit mode: ready, the provider's token for the check after, the transition.
struct AccountExit {
    enum class Step { WaitReady, WaitSignIn, WaitToken, Running, Done } step = Step::WaitReady;
    bool deletion = false;
    std::string token;
    std::string outcome;
};

void StepAccountExit(rt::Scene& scene, AccountExit& state) {
    auto* cloud = rt::findComponent<game::NimbusCloudSaveData>(scene, "GameManager");
    if (!cloud) return;
    using Step = AccountExit::Step;
    const char* operation = state.deletion ? "delete" : "logout";
    switch (state.step) {
        case Step::WaitReady:
            if (!cloud->CreationDone || cloud->CloudStartupBusy()) return;
            if (!cloud->HasLinkedCloudSession()) cloud->SignInNimbusButton();
            state.step = Step::WaitSignIn;
            return;
        case Step::WaitSignIn:
            if (cloud->CloudStartupBusy() || cloud->dataSavingOrLoading || !cloud->HasLinkedCloudSession() ||
                !cloud->CloudStartupReady())
                return;
            // The provider's token of the same account, for reading its cloud once the device is reset.
            if (!rt::cloud::CloudServices::Accounts().IsSignedIn()) {
                rt::Task<> start = [](rt::Async<> a) -> rt::Task<> { co_await a; }(
                    rt::cloud::CloudServices::Accounts().StartSignIn());
            }
            state.step = Step::WaitToken;
            return;
        case Step::WaitToken:
            if (!rt::cloud::CloudServices::Accounts().IsSignedIn()) return;
            state.token = rt::cloud::CloudServices::Accounts().AccessToken();
            cloud->RunAccountTransitionAsync(state.deletion);
            if (!game::NimbusCloudSaveData::AccountTransitionBusy) {
                state.outcome = std::string("account-exit ") + operation + " stopped: " +
                                cloud->AccountTransitionError().value_or("?");
                state.step = Step::Done;
                return;
            }
            state.step = Step::Running;
            return;
        case Step::Running:
            if (game::NimbusCloudSaveData::AccountTransitionBusy) return;
            if (game::AccountLocalReset::ConsumeCompletion())
                state.outcome = std::string("account-exit ") + operation + " done";
            else
                state.outcome = std::string("account-exit ") + operation + " stopped: " +
                                cloud->AccountTransitionError().value_or("?");
            state.step = Step::Done;
            return;
        case Step::Done:
            return;
    }
}

// Waits for `a` on the main-thread queue, within a bound of real time.
template <class T>
std::optional<T> AwaitDrained(rt::Async<T> a) {
    std::optional<T> value;
    bool failed = false;
    rt::Task<> t = [](rt::Async<T> x, std::optional<T>& out, bool& fail) -> rt::Task<> {
        try {
            out = co_await x;
        } catch (const std::exception&) {
            fail = true;
        }
    }(std::move(a), value, failed);
    for (int i = 0; i < 10000 && !t.done(); ++i) {
        rt::MainThreadQueue::drain();
        if (!t.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return failed ? std::nullopt : value;
}

bool AwaitDrainedVoid(rt::Async<> a) {
    bool failed = false;
    rt::Task<> t = [](rt::Async<> x, bool& fail) -> rt::Task<> {
        try {
            co_await x;
        } catch (const std::exception&) {
            fail = true;
        }
    }(std::move(a), failed);
    for (int i = 0; i < 10000 && !t.done(); ++i) {
        rt::MainThreadQueue::drain();
        if (!t.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return t.done() && !failed;
}

int AccountExitMode(const char* self, const std::string& dir, const std::string& operation) {
    AccountExit state;
    state.deletion = operation == "delete";
    const int code = RunGameWithCloud(self, dir, "3000", [&state](rt::Scene& scene) { StepAccountExit(scene, state); });
    if (code == 0 && state.step == AccountExit::Step::Done) {
        std::printf("%s\n", state.outcome.c_str());
        // The same account's cloud, read with a new session (after a deletion the identity makes
        // a new, empty player).
        rt::cloud::AuthService& auth = rt::cloud::CloudServices::Auth();
        if (auth.IsSignedIn()) auth.SignOut(false);
        const bool signIn = AwaitDrainedVoid(auth.SignInWithProvider(rt::cloud::Provider::Nimbus, state.token));
        const auto items = signIn ? AwaitDrained(rt::cloud::CloudServices::Data().LoadAll()) : std::nullopt;
        if (!items) {
            std::printf("cloud unreadable\n");
        } else {
            std::printf("cloud keys %zu\n", items->size());
            if (const auto it = items->find("SaveRevision"); it != items->end())
                std::printf("cloud revision %s\n", game::NimbusCloudSaveData::CloudItemToString(&it->second).c_str());
            if (const auto it = items->find(std::string(game::CloudWriteTransaction::Key)); it != items->end() &&
                game::NimbusCloudSaveData::CloudItemToString(&it->second).find("\"Committed\":true") != std::string::npos)
                std::printf("cloud transaction committed\n");
        }
        auth.SignOut(true);
    }
    rt::cloud::GameCloudService::stop();
    if (code != 0) return code;
    if (state.step != AccountExit::Step::Done) {
        std::fprintf(stderr, "save_fixture: the account was not ready to leave\n");
        return 1;
    }
    return 0;
}

int Usage();

int WriteLegacySave(const std::string& dir, const std::string& level, const std::string& playTime) {
    for (const std::string& n : {level, playTime})
        if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos) return Usage();
    const std::string sep(game::SaveDataPref::PartSeparator);
    const std::string base = "{\"PlayerLevel\":" + level + ",\"PlayTime\":" + playTime +
                             ",\"HighLevel\":3,\"TowerType\":0,\"TowerFloor\":1,\"TowerDifficult\":0,"
                             "\"HaveGoldsLong\":12345,\"CurExps\":0,\"NowPresetNum\":0}";
    const std::string text = std::string("{\"invenItemInfos\":[]}") + sep + "" + sep + base + sep + "" + sep +
                             "{\"ArtifactLvs\":[3,0,0,0]}" + sep + "{}" + sep + "{}";
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(dir) / "saved-games";
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(folder / "SaveData", std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "save_fixture: the saved game could not be written\n");
        return 1;
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: save_fixture write DIR [--artifact N:LV]... [--main-artifact P:N]... [--bag ID:COUNT]...\n"
                 "                          [--wear ID:LV] [--wear1 ID:LV] [--wear2 ID:LV] [--preset1 ID:LV] [--gear ID:LV] [--mythic [--demon-set B]] [--int KEY:VALUE]... [--string KEY:TEXT]... [--bool KEY:0|1]... [--vec2 KEY:X,Y]...\n"
                 "       save_fixture show DIR SCRIPT FRAMES\n"
                 "       save_fixture dump DIR\n"
                 "       save_fixture write-older-settings DIR\n"
                 "       save_fixture write-setting DIR KEY VALUE\n"
                 "       save_fixture settings DIR\n"
                 "       save_fixture ints DIR KEY...\n"
                 "       save_fixture cloud-ahead DIR\n"
                 "       save_fixture account-exit DIR logout|delete\n"
                 "       save_fixture legacy-save DIR LEVEL PLAYTIME\n");
    return 2;
}

int Show(const char* self, const std::string& dir, const std::string& script, const std::string& frames) {
    std::string last;
    rt::AppConfig config;
    config.buildScene = game::buildMainScene;
    config.afterFrame = [&last](rt::Scene& scene, long long) { last = Shown(scene); };
    // As the game starts: a committed reset is completed and the cloud services run, so the
    // start panel behaves as in the game's own runs.
    config.beforeScene = [] {
        game::AccountLocalReset::ResumeCommittedReset();
        rt::cloud::GameCloudService::start();
    };
    std::vector<std::string> args{self,      "--headless",    "--seed", "5",   "--frames", frames,
                                  "--data-dir", dir, "--input-script", script};
    std::vector<char*> argvOut;
    for (std::string& a : args) argvOut.push_back(a.data());
    const int code = rt::runApp(static_cast<int>(argvOut.size()), argvOut.data(), config);
    rt::cloud::GameCloudService::stop();
    std::fputs(last.c_str(), stdout);
    std::fflush(stdout);
    return code;
}

int main(int argc, char** argv) {
    // The runs it plays are of other parts than the first run's welcome window.
    game::TutorialDirector::skipIntro = true;
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    if (mode == "write-older-settings" || mode == "settings") return argc == 3 ? RunSettingsMode(mode != "settings", argv[2]) : Usage();
    if (mode == "write-setting") return argc == 5 ? WriteSetting(argv[2], argv[3], argv[4]) : Usage();
    if (mode == "cloud-ahead") return argc == 3 ? CloudAheadMode(argv[0], argv[2]) : Usage();
    if (mode == "account-exit")
        return argc == 4 && (std::string(argv[3]) == "logout" || std::string(argv[3]) == "delete")
                   ? AccountExitMode(argv[0], argv[2], argv[3])
                   : Usage();
    if (mode == "legacy-save") return argc == 5 ? WriteLegacySave(argv[2], argv[3], argv[4]) : Usage();
    if (mode == "show") return argc == 5 ? Show(argv[0], argv[2], argv[3], argv[4]) : Usage();
    if (mode == "ints") return argc >= 4 ? PrintInts(argv[2], std::vector<std::string>(argv + 3, argv + argc)) : Usage();
    if (mode != "write" && mode != "dump") return Usage();
    if (mode == "dump" && argc != 3) return Usage();
    ArtifactSeeds seeds;
    for (int i = 3; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--mythic") {
            seeds.mythic = true;
            --i;  // a flag without a value
            continue;
        }
        if (i + 1 >= argc) return Usage();
        if (flag == "--int") {
            std::pair<std::string, int> entry;
            if (!ParseKeyValue(argv[i + 1], entry)) return Usage();
            seeds.ints.push_back(std::move(entry));
            continue;
        }
        if (flag == "--string") {
            const std::string arg = argv[i + 1];
            const std::size_t colon = arg.find(':');
            if (colon == std::string::npos || colon == 0) return Usage();
            seeds.strings.emplace_back(arg.substr(0, colon), arg.substr(colon + 1));
            continue;
        }
        if (flag == "--bool") {
            std::pair<std::string, int> entry;
            if (!ParseKeyValue(argv[i + 1], entry) || (entry.second != 0 && entry.second != 1)) return Usage();
            seeds.bools.emplace_back(entry.first, entry.second == 1);
            continue;
        }
        if (flag == "--vec2") {
            std::pair<std::string, rt::Vec2> entry;
            if (!ParseKeyVector(argv[i + 1], entry)) return Usage();
            seeds.vecs.push_back(std::move(entry));
            continue;
        }
        if (flag == "--demon-set") {
            const std::string arg = argv[i + 1];
            if (arg.size() != 1 || arg[0] < '0' || arg[0] > '2') return Usage();
            seeds.demonSet = arg[0] - '0';
            continue;
        }
        std::pair<int, int> pair;
        if (!ParsePair(argv[i + 1], pair)) return Usage();
        if (flag == "--artifact") {
            seeds.levels.push_back(pair);
        } else if (flag == "--main-artifact") {
            seeds.mains.push_back(pair);
        } else if (flag == "--bag") {
            seeds.bag.push_back(pair);
        } else if (flag == "--wear") {
            seeds.wear = pair;
        } else if (flag == "--wear1" || flag == "--wear2") {
            seeds.wearMore[flag == "--wear1" ? 0 : 1].push_back(pair);
        } else if (flag == "--preset1") {
            seeds.preset1.push_back(pair);
        } else if (flag == "--gear") {
            seeds.gear.push_back(pair);
        } else {
            return Usage();
        }
    }
    if (seeds.demonSet >= 0 && !seeds.mythic) return Usage();
    const bool write = mode == "write";
    bool ok = true;
    rt::AppConfig config;
    config.buildScene = game::buildMainScene;
    config.afterFrame = [write, &ok, &seeds](rt::Scene& scene, long long frame) {
        if (frame != 2) return;
        if (write) {
            ok = Fill(scene, seeds) && (!seeds.mythic || FillMythic(scene, seeds.demonSet)) && FillBag(scene, seeds);
            // A device that has played before: the tutorial's first boot (its evaluation and the
            // starter potions) is behind it, so the bag stays as filled.
            rt::SecurePrefs::setBool("Tut_Booted", true);
            StoreArtifacts(seeds);
            StoreInts(seeds);
        } else {
            Dump(scene);
        }
    };
    std::string dir = argv[2];
    std::vector<std::string> args{argv[0], "--headless", "--frames", "4", "--data-dir", dir};
    std::vector<char*> argvOut;
    for (std::string& a : args) argvOut.push_back(a.data());
    const int code = rt::runApp(static_cast<int>(argvOut.size()), argvOut.data(), config);
    if (code != 0) return code;
    if (!ok) {
        std::fprintf(stderr, "save_fixture: the bag or the equipment could not be filled\n");
        return 1;
    }
    return 0;
}
