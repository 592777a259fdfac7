// The artifact model: levels, the start-up load, the main artifact per preset and the switches.
//
// Stored keys (protected store): "Artifact" n "Lv" (int, default 0), "Artifact" n
// "NotificationOn" (bool, default true), "AllArtifactNotificationOn" (bool, default true) and
// "MainArtifact" p (int, default -1) for the presets p = 0..2.
//
// Levels and main artifacts as read may be out of shape, and every reader here copes:
// - a level above the artifact's max level is lowered in memory only; the key keeps its value;
// - a negative level stays as read and counts as not owned everywhere;
// - a main artifact outside 0..102 stays as read at start-up and reads as none
//   (GetMainArtifactNum answers -1), so nothing indexes the levels with it.
#include "artifacts/artifact_file_helpers.h"
#include "artifacts/artifact_manager.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "artifacts/artifact_table.h"
#include "hud/localization_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "player/player_lookup.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

using artifact_files::Index;
using artifact_files::InRange;
using artifact_files::kArtifactsTable;
using artifact_files::LevelKey;

constexpr int kPresetCount = 3;
constexpr const char* kAllNotificationKey = "AllArtifactNotificationOn";
constexpr const char* kMissingName = "???";
// The top bar's counters, each below "Canvas".
constexpr const char* kGoldTextPath = "OptionPanel/TopBar/Status_All/StatusGold/Text";
constexpr const char* kZirlTextPath = "OptionPanel/TopBar/Status_All/StatusZirl/Text";

// Index = ArtifactName value. The names build the text keys and decide the category.
constexpr std::array<std::string_view, ArtifactManager::kArtifactNum> kNames{
    "LightFeather",
    "RedFeather",
    "BlackFeather",
    "WonderfulFeather",
    "GreenCrystal",
    "YellowCrystal",
    "RedCrystal",
    "BlueCrystal",
    "GoldenTwig",
    "RedKey",
    "GoldenCoin",
    "RedClaw",
    "HaetaeMask",
    "DemonsFang",
    "DemonsHorn",
    "DemonsCore",
    "GoldenCrystal",
    "RecoveryLyre",
    "SturdyShield",
    "ManaBracelet",
    "LifeNecklace",
    "BlackDragonTrace1",
    "BlackDragonTrace2",
    "BlackDragonTrace3",
    "BlackDragonTrace4",
    "BlackDragonTrace5",
    "BlackDragonTrace6",
    "BlackDragonTrace7",
    "FireEnergy",
    "IceEnergy",
    "LightningEnergy",
    "SoulEnergy",
    "WingCrystal",
    "MoonCrystal",
    "MagicStone",
    "DimensionCube",
    "DragonShield",
    "MagicGlasses",
    "CoreOfDarkOverlord",
    "TreasureOfDeath",
    "BlackDragonTrace8",
    "DemonsBone",
    "DragonsFang",
    "DragonsHorn",
    "DragonsScale",
    "DragonsCore",
    "GoldenScroll",
    "ExperienceBook",
    "BlackDragonTrace9",
    "DemonsEmblem",
    "OddDice",
    "DarknessEye",
    "AncientTriangle",
    "CupOfDeath",
    "BookOfDeath",
    "CrownOfDeath",
    "CupOfDarkOverLord",
    "FeatherOfDarkOverLord",
    "DemonsBrightHorn",
    "AncientTreasure",
    "BloodCrystal",
    "HornOfDarkOverlord",
    "BookOfSoul",
    "BlackDragonTrace10",
    "AncientOfMask",
    "EyeOfDeath",
    "SoulOfDarkOverLord",
    "MagicBallOfDark",
    "BlackDragonTrace11",
    "AncientJewel",
    "RuneOfDeath",
    "EyeOfDarkOverLord",
    "EyeOfDemonDragon",
    "BlackDragonTrace12",
    "SlimeArtifact00",
    "SlimeArtifact01",
    "SlimeArtifact02",
    "SlimeArtifact03",
    "SlimeArtifact04",
    "SlimeArtifact05",
    "SlimeArtifact06",
    "SlimeArtifact07",
    "SlimeArtifact08",
    "SlimeArtifact09",
    "SlimeArtifact10",
    "SlimeArtifact11",
    "SlimeArtifact12",
    "SlimeArtifact13",
    "SlimeArtifact14",
    "SlimeArtifact15",
    "ShiningStone",
    "AncientWings",
    "CrownOfDarkOverLord",
    "MarkOfDeath",
    "BreathOfDemonDragon",
    "BlackDragonTrace13",
    "SlimeArtifact16",
    "SlimeArtifact17",
    "DemonRelicBlackMoon",
    "DemonRelicBloodshadow",
    "DemonRelicCrimsonLotus",
    "DemonRealmEssence",
    "DemonRealmRemnant",
};

constexpr std::string_view kSpecialPrefixes[] = {"DemonRelic", "Demons", "Dragons", "Ancient"};
constexpr std::string_view kSpecialSuffixes[] = {"OfDeath", "OfDarkOverlord", "OfDarkOverLord", "OfDemonDragon"};
constexpr std::string_view kSpecialNames[] = {
    "DemonRealmEssence", "DemonRealmRemnant", "OddDice",      "IceEnergy",     "FireEnergy",   "LightningEnergy",
    "SoulEnergy",        "BookOfSoul",        "HaetaeMask",   "MagicStone",    "DarknessEye",  "MoonCrystal",
    "WingCrystal",       "BloodCrystal",      "DragonShield", "MagicGlasses",  "ShiningStone", "DimensionCube",
    "MagicBallOfDark",   "MarkOfDeath",       "RuneOfDeath",  "TreasureOfDeath"};

std::string NotificationKey(int artNum) { return "Artifact" + std::to_string(artNum) + "NotificationOn"; }
std::string MainArtifactKey(int preset) { return "MainArtifact" + std::to_string(preset); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and the first frame

void ArtifactManager::awake() {
    rt::SaveScope scope;  // a main artifact written back is one commit with the start-up

    // References.
    const rt::Scene& sc = scene();
    charController = rt::findComponent<CharController>(sc, "Player");
    pInfo = rt::findComponent<PlayerInfo>(sc, "Player");
    skillManager = gameObject().getComponent<SkillManager>();
    inventoryManager = gameObject().getComponent<InventoryManager>();
    equipmentManager = gameObject().getComponent<EquipmentManager>();
    storageManager = gameObject().getComponent<StorageManager>();
    const rt::GameObject* canvas = sc.findIncludingInactive("Canvas");
    goldTx = rt::findComponent<rt::Text>(canvas, kGoldTextPath);
    zirlTx = rt::findComponent<rt::Text>(canvas, kZirlTextPath);

    // The stored state.
    artifactLvs.fill(0);
    artifactNotificationOn.fill(true);
    artifactUpMats.fill({});
    allArtifactNotificationOn = rt::SecurePrefs::getBool(kAllNotificationKey, true);
    for (int n = 0; n < kArtifactNum; ++n) {
        artifactLvs[Index(n)] = rt::SecurePrefs::getInt(LevelKey(n), 0);
        artifactNotificationOn[Index(n)] = rt::SecurePrefs::getBool(NotificationKey(n), true);
    }
    // An owned main artifact, none, or a number outside the artifacts stays as read; a main
    // artifact that is not owned (a level of 0 or below) is cleared in memory and in the store.
    for (int p = 0; p < kPresetCount; ++p) {
        const std::string key = MainArtifactKey(p);
        const int v = rt::SecurePrefs::getInt(key, -1);
        mainArtifactNum[Index(p)] = v;
        if (InRange(v) && artifactLvs[Index(v)] <= 0) {
            mainArtifactNum[Index(p)] = -1;
            rt::SecurePrefs::setInt(key, -1);
        }
    }

    artifact_table::Build(artifactUpMats);

    // Levels above the max level are lowered in memory only; a negative level is left alone.
    for (int n = 0; n < kArtifactNum; ++n) {
        int& lv = artifactLvs[Index(n)];
        lv = std::min(lv, artifactUpMats[Index(n)].maxLv);
    }
}

void ArtifactManager::start() { SetAbilitys(); }

// ---------------------------------------------------------------------------------------------
// Levels and the table

int ArtifactManager::GetArtifactLevel(int artNum) const { return InRange(artNum) ? artifactLvs[Index(artNum)] : 0; }

int ArtifactManager::GetArtifactMaxLevel(int artNum) const {
    return InRange(artNum) ? artifactUpMats[Index(artNum)].maxLv : 0;
}

const std::vector<ArtifactManager::UpgradeMaterial>* ArtifactManager::GetUpgradeMatInfo(int artNum, int lv) const {
    if (!InRange(artNum) || lv < 0) return nullptr;
    const auto& lists = artifactUpMats[Index(artNum)].needsItems;
    if (static_cast<std::size_t>(lv) >= lists.size()) return nullptr;
    return &lists[static_cast<std::size_t>(lv)];
}

int ArtifactManager::GetCollectedArtifactTypeCount() const {
    int count = 0;
    for (int n = 0; n < kArtifactNum; ++n)
        if (GetArtifactLevel(n) > 0) ++count;
    return count;
}

bool ArtifactManager::CheckHaveArtifact() const {
    for (int n = 0; n < kArtifactNum; ++n)
        if (GetArtifactLevel(n) >= 1) return true;
    return false;
}

int ArtifactManager::GetMagicGlassesLevel() const { return GetArtifactLevel(GetmagicGlassesNum()); }

// ---------------------------------------------------------------------------------------------
// Names and categories

std::string ArtifactManager::ArtifactEnumName(int artNum) {
    return InRange(artNum) ? std::string(kNames[Index(artNum)]) : std::string();
}

bool ArtifactManager::IsSpecialArtifact(const std::string& name) {
    const std::string_view n = name;
    for (std::string_view prefix : kSpecialPrefixes)
        if (n.starts_with(prefix)) return true;
    for (std::string_view suffix : kSpecialSuffixes)
        if (n.ends_with(suffix)) return true;
    return std::find(std::begin(kSpecialNames), std::end(kSpecialNames), n) != std::end(kSpecialNames);
}

ArtifactManager::ArtifactCategory ArtifactManager::GetArtifactCategory(int artNum) const {
    if (!InRange(artNum)) return ArtifactCategory::Normal;
    const std::string name = ArtifactEnumName(artNum);
    if (name.starts_with("Slime")) return ArtifactCategory::Slime;
    if (IsSpecialArtifact(name)) return ArtifactCategory::Special;
    return ArtifactCategory::Normal;
}

std::string ArtifactManager::GetArtifactName(int artNum, int lv, bool full) const {
    if (!InRange(artNum)) return {};
    const std::string key = ArtifactEnumName(artNum) + "Name";
    std::string text = LocalizationManager::GetLocalizedString(kArtifactsTable, key);
    if (rt::Localization::isMissing(text, key)) text = kMissingName;
    if (full && lv >= 2) text += " +" + std::to_string(lv);
    return text;
}

// ---------------------------------------------------------------------------------------------
// The main artifact of each equipment preset

namespace {

// The current equipment preset; preset 0 without an equipment component, -1 when the
// equipment names no preset.
int PresetOf(const EquipmentManager* equipment) {
    const int p = equipment ? equipment->nowPresetNum : 0;
    return p >= 0 && p < kPresetCount ? p : -1;
}

}  // namespace

int ArtifactManager::GetMainArtifactNum() const {
    const int p = PresetOf(CachedSibling(*this, equipmentManager));
    if (p < 0) return -1;
    const int v = mainArtifactNum[Index(p)];
    return InRange(v) ? v : -1;
}

void ArtifactManager::SetMainArtifact(int artNum, int lv) {
    ++setMainArtifactCalls;
    lastMainArtifact = artNum;
    lastMainArtifactLevel = lv;

    const int p = PresetOf(CachedSibling(*this, equipmentManager));
    if (p < 0) return;
    // Only an owned artifact at the level the caller saw becomes main; anything else clears it.
    const int level = GetArtifactLevel(artNum);
    const int value = InRange(artNum) && level >= 1 && lv == level ? artNum : -1;
    {
        rt::SaveScope scope;
        mainArtifactNum[Index(p)] = value;
        rt::SecurePrefs::setInt(MainArtifactKey(p), value);
    }
    SetAbilitys();
}

void ArtifactManager::RefreshEquipmentPresetBonuses() { SetAbilitys(); }

// ---------------------------------------------------------------------------------------------
// Notification switches

bool ArtifactManager::GetArtifactNotificationOn(int artNum) const {
    return InRange(artNum) && artifactNotificationOn[Index(artNum)];
}

void ArtifactManager::SetArtifactNotificationOn(int artNum, bool on) {
    if (!InRange(artNum) || artifactNotificationOn[Index(artNum)] == on) return;
    artifactNotificationOn[Index(artNum)] = on;
    rt::SecurePrefs::setBool(NotificationKey(artNum), on);
}

void ArtifactManager::SetAllArtifactNotificationOn(bool on) {
    if (allArtifactNotificationOn == on) return;
    allArtifactNotificationOn = on;
    rt::SecurePrefs::setBool(kAllNotificationKey, on);
}

// ---------------------------------------------------------------------------------------------
// After a cloud load

void ArtifactManager::SetInfoWithCloud() {
    {
        rt::SaveScope scope;
        for (int n = 0; n < kArtifactNum; ++n) {
            const int stored = rt::SecurePrefs::getInt(LevelKey(n), 0);
            artifactLvs[Index(n)] = std::min(stored, artifactUpMats[Index(n)].maxLv);
        }
        // A missing key means no main artifact, as at creation (never artifact 0).
        for (int p = 0; p < kPresetCount; ++p) {
            const std::string key = MainArtifactKey(p);
            const int v = rt::SecurePrefs::getInt(key, -1);
            if (!InRange(v)) {
                mainArtifactNum[Index(p)] = -1;
            } else if (artifactLvs[Index(v)] < 1) {
                mainArtifactNum[Index(p)] = -1;
                rt::SecurePrefs::setInt(key, -1);
            } else {
                mainArtifactNum[Index(p)] = v;
            }
        }
    }
    SetAbilitys();
}

}  // namespace game
