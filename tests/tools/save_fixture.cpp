// Prepares and reads a data folder for the scripted runs of the item popup and the blacksmith.
//
//   save_fixture write DIR   starts the game on DIR for a few frames and fills it as a player
//                            who wears a unique sword (level 30) and the plain starting one,
//                            carries a legendary sword, potions and reinforce stones, and holds
//                            2,000,000 gold, 1,000 Zirl and the highest stage
//                            level 40; the bag and the equipment are saved.
//   save_fixture dump DIR    starts the game on DIR and prints the bag and the worn items, one
//                            line each: "bag <slot> <id> <count> <level> <lock>"
//                            (level 0 for a non-equipment entry) and
//                            "worn <slot> <id> <level> <lock>", and "gold <amount> zirl <amount>".
//   save_fixture write-older-settings DIR
//                            writes the settings of an install older than the settings keys:
//                            only the older keys (plain "LocalizationIndex" "ja", protected
//                            "FxLv" 3, "BgmLv" 7, "Shake" 0, "ResolutionLv" 1, "SmallButtons" off,
//                            "ItemEtcNotify" 0), through the stores themselves, no scene.
//   save_fixture settings DIR
//                            prints the stored settings keys and schema keys of DIR, one line
//                            each: "<key> <value>" (absent keys are left out), without starting
//                            the game.
//
// write and dump run the game's own scene, so the files are the ones a real run writes and
// reads; the settings modes use the game's own stores.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/main_scene.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/app/app.h"
#include "platform/core/find_component.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/player_prefs.h"
#include "platform/data/random.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "dungeon/stage_manager.h"
#include "player/player_info.h"
#include "settings/settings_key.h"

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

bool Fill(rt::Scene& scene) {
    auto* bag = rt::findComponent<InventoryManager>(scene, "GameManager", true);
    auto* equipment = rt::findComponent<EquipmentManager>(scene, "GameManager", true);
    if (!bag || !equipment) return false;
    rt::Random::setSeed(5);
    // The worn sword: a unique one of level 30; the starting sword moves to the second weapon slot.
    const auto worn = Made(30, static_cast<int>(ItemInfo::Item::Sword0002), 1);
    if (!bag->GetItem(worn, false) || !equipment->EquipItem(Slot::Weapon0, worn)) return false;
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

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "write-older-settings" || mode == "settings") return RunSettingsMode(mode != "settings", argv[2]);
    if (mode != "write" && mode != "dump") {
        std::fprintf(stderr, "usage: save_fixture write|dump|write-older-settings|settings DIR\n");
        return 2;
    }
    const bool write = std::string(argv[1]) == "write";
    bool ok = true;
    rt::AppConfig config;
    config.buildScene = game::buildMainScene;
    config.afterFrame = [write, &ok](rt::Scene& scene, long long frame) {
        if (frame != 2) return;
        if (write) {
            ok = Fill(scene);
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
