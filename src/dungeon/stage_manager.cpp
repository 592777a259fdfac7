#include "dungeon/stage_manager.h"

#include <algorithm>
#include <cstdio>

#include "common/localization_manager.h"
#include "demonrealm/demon_gate_manager.h"
#include "dungeon/dungeon_generation_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "player/char_controller.h"
#include "player/player_info.h"

namespace game {

namespace {

constexpr int kBand = StageManager::towerDifficultMax + 5;  // stage levels of one difficulty

constexpr std::string_view kTowerNames[] = {"Tower0", "Tower1", "Tower2", "Tower3",  "Tower4",
                                            "Tower5", "Tower6", "Tower7", "Tower8",  "Tower9",
                                            "Tower10", "Tower11", "Tower12", "None"};
constexpr std::string_view kOtherWorldNames[] = {
    "OtherWorld0",  "OtherWorld1",  "OtherWorld2",  "OtherWorld3",  "OtherWorld4",  "OtherWay",
    "OtherWorld6",  "OtherWorld7",  "OtherWorld8",  "OtherWorld9",  "OtherWorld10", "SlimeWorld00",
    "SlimeWorld01", "SlimeWorld02", "SlimeWorld03", "SlimeWorld04", "SlimeWorld05", "SlimeWorld06",
    "SlimeWorld07", "SlimeWorld08", "SlimeWorld09", "None"};
constexpr std::string_view kDifficultKeys[] = {"Normal", "Nightmare", "Hell",  "Challenge", "Transcendence",
                                               "Hero",   "Mythic",    "Mythic", "Mythic",   "Mythic"};
// The goddess panel's table, which holds the demon gate's title.
constexpr const char* kGoddessTable = "GoddessUI";
constexpr std::string_view kMythicNumerals[] = {"II", "III", "IV"};  // difficulties 7, 8, 9

bool IsTowerType(int type) { return type >= 0 && type < StageManager::towerNum; }
bool IsOtherWorldType(int type) { return type >= 0 && type <= 20; }

std::string StageText(std::string_view key) {
    return LocalizationManager::GetLocalizedString(StageManager::StageTable, key);
}

std::string WithDifficulty(std::string name, int dif, bool withDifficult) {
    if (dif != 0 && withDifficult) name += " (" + StageManager::GetDifficultString(dif) + ")";
    return name;
}

std::string Position(int type, int floor, int difficult) {
    // Appended rather than joined with +: GCC 12 at -O3 reports a false overlap inside
    // std::string for "literal" + string.
    return std::string("(")
        .append(std::to_string(type))
        .append(", ")
        .append(std::to_string(floor))
        .append(", ")
        .append(std::to_string(difficult))
        .append(")");
}

}  // namespace

int StageManager::GetTowerLevel(int type, int floor, int difficult) {
    const int t = std::clamp(type, 0, towerNum - 1);
    return floor + towerAccumFloor[t] + difficult * kBand;
}

StageManager::Tower StageManager::GetTowerTypeWithItemLevel(int lv) {
    if (lv <= 0) return Tower{0, lv, 0};
    for (int d = 0; d < DifficultLvMax; ++d) {
        if (kBand * (d + 1) < lv) continue;
        for (int t = 0; t < towerNum; ++t) {
            if (kBand * d + towerAccumFloor[t] + towerMaxFloor[t] >= lv)
                return Tower{t, std::min(lv - kBand * d - towerAccumFloor[t], towerMaxFloor[t]), d};
        }
        // The five levels above the last tower's top floor.
        return Tower{12, std::min(lv - towerAccumFloor[12], towerMaxFloor[12]), d};
    }
    return Tower{12, towerMaxFloor[12], DifficultLvMax - 1};
}

// ---------------------------------------------------------------- stored position

StageManager::StoredPosition StageManager::ReadStoredPosition(PositionRead when) {
    const int missingFloor = when == PositionRead::StartUp ? 1 : 0;
    const int type = rt::SecurePrefs::getInt(TowerTypeKey, 0);
    const int floor = rt::SecurePrefs::getInt(TowerFloorKey, missingFloor);
    const int difficult = rt::SecurePrefs::getInt(TowerDifficultKey, 0);
    const int high = rt::SecurePrefs::getInt(HighLevelKey, 0);

    StoredPosition out;
    if (!IsTowerType(type) || difficult < 0 || difficult >= DifficultLvMax) {
        out.tower = Tower{0, 1, 0};
        out.corrections.push_back("[StageManager] stored position " + Position(type, floor, difficult) +
                                  " names no tower; using (0, 1, 0)");
    } else {
        const int kept = std::clamp(floor, 1, towerMaxFloor[static_cast<std::size_t>(type)]);
        out.tower = Tower{type, kept, difficult};
        if (kept != floor)
            out.corrections.push_back("[StageManager] stored floor " + std::to_string(floor) + " of tower " +
                                      std::to_string(type) + " is outside 1.." +
                                      std::to_string(towerMaxFloor[static_cast<std::size_t>(type)]) +
                                      "; using " + std::to_string(kept));
    }
    out.highLevel = std::clamp(high, 0, highLevelMax);
    if (out.highLevel != high)
        out.corrections.push_back("[StageManager] stored HighLevel " + std::to_string(high) + " is outside 0.." +
                                  std::to_string(highLevelMax) + "; using " + std::to_string(out.highLevel));
    for (const std::string& line : out.corrections) rt::Log::warning(line);
    return out;
}

void StageManager::LoadStoredPosition(PositionRead when) {
    const StoredPosition stored = ReadStoredPosition(when);
    tower = stored.tower;
    highLevel = stored.highLevel;
}

void StageManager::start() {
    LoadStoredPosition(PositionRead::StartUp);
    SettingStage();
}

void StageManager::SettingStage() {
    DungeonGenerationSystem* dungeon = gameObject().getComponent<DungeonGenerationSystem>();
    if (!dungeon) return;
    // `tower` holds a position inside the tables: the stored one comes through its reader, and
    // ChangeStage clamps the type.
    const auto t = static_cast<std::size_t>(std::clamp(tower.type, 0, towerNum - 1));
    const int n = towerRoomNum[t];
    const int size = towerRoomSize[t];
    dungeon->SettingMap(n, n, {size, size}, towerStyle[t], false, false);
}

void StageManager::UpTargetClearCondition(int type, int n) {
    if (type == 0) clearConditionMonNum += n;
}

bool StageManager::ClearConditionMinusAndCheck(int type) {
    if (type == 0) --clearConditionMonNum;
    return clearConditionMonNum <= 0;
}

void StageManager::ChangeStageInfoWithCloud(bool cloudSave) {
    cloudAutoSave = cloudSave;
    LoadStoredPosition(PositionRead::CloudReload);
    ChangeStage(tower.type, tower.floor, tower.difficult);
}

void StageManager::ChangeStage(int towerType, int floor, int difficulty) {
    nowStatusInOtherWorld = false;
    tower = Tower{std::clamp(towerType, 0, towerNum - 1), floor, std::clamp(difficulty, 0, DifficultLvMax - 1)};

    rt::GameObject* player = scene().find("Player");
    if (!player) return;
    if (PlayerInfo* p = player->getComponent<PlayerInfo>()) {
        p->ResetUsedResurrection();
        p->ResetStageDamageFlag();
        p->ResurrectionCharSkillSet();
        p->ResurrectionEquipmentSet();
        p->SetDivine(false);
        p->ResetSealCnt();
        p->ResetResurrectionCnt();
    }
    if (CharController* c = player->getComponent<CharController>()) c->ResetManaOrb();
}

// ---------------------------------------------------------------- position getters

int StageManager::GetOtherWorldLevel(int otherWorldType, int difficult) const {
    const int base = towerDifficultMax + kBand * difficult;
    switch (otherWorldType) {
        case 0: case 1: case 2: case 3: case 4: case 6: return base + 2;
        case 7: return base + 10;
        case 8: return base + 5;
        case 9: return base + 20;
        case 10: return base + 40;
        default:
            if (otherWorldType >= 11 && otherWorldType <= 20)
                return GetTowerLevel(tower.type, tower.floor, tower.difficult);
            return kBand * difficult + 12;
    }
}

int StageManager::GetStageLevel() const {
    if (nowStatusInOtherWorld && other.type != static_cast<int>(OtherWorldType::OtherWay))
        return GetOtherWorldLevel(other.type, other.difficult);
    return GetTowerLevel(tower.type, tower.floor, tower.difficult);
}

bool StageManager::IsTopFloor() const {
    const int t = std::clamp(tower.type, 0, towerNum - 1);
    return tower.floor >= towerMaxFloor[t];
}

StageManager::Tower StageManager::GetPastStage() const {
    const Tower& t = tower;
    if (t.floor > 1) return Tower{t.type, t.floor - 1, t.difficult};
    if (t.type > 0) {
        // A type above None has no tower below it.
        if (t.type > towerNum) return t;
        return Tower{t.type - 1, towerMaxFloor[static_cast<std::size_t>(t.type - 1)], t.difficult};
    }
    if (t.difficult >= 1) return Tower{12, towerMaxFloor[12], t.difficult - 1};
    return t;
}

StageManager::Tower StageManager::GetNextStage() const {
    const Tower& t = tower;
    if (!IsTowerType(t.type)) return t;
    if (t.floor < towerMaxFloor[static_cast<std::size_t>(t.type)]) return Tower{t.type, t.floor + 1, t.difficult};
    if (t.type < 12) return Tower{t.type + 1, 1, t.difficult};
    if (t.difficult < DifficultLvMax - 1) return Tower{0, 1, t.difficult + 1};
    return t;
}

int StageManager::GetHighDifficultLv() {
    const int high = rt::SecurePrefs::getInt(HighLevelKey, 0);
    for (int d = 0; d < DifficultLvMax; ++d)
        if (high < kBand * (d + 1)) return d;
    return DifficultLvMax - 1;
}

int StageManager::GetTargetOtherWorldType() const {
    return changeTargetOtherWorld.floor < 1 ? static_cast<int>(OtherWorldType::None) : changeTargetOtherWorld.type;
}

int StageManager::GetRequiredOtherWorldItem() const {
    if (!nowStatusInOtherWorld || other.type < 0 || other.type > 4) return 0;
    return 22500 + 10 * other.type + other.difficult;
}

// ---------------------------------------------------------------- names

std::string_view StageManager::TowerTypeName(int type) {
    return type >= 0 && type <= static_cast<int>(TowerType::None) ? kTowerNames[type] : std::string_view{};
}

std::string_view StageManager::OtherWorldTypeName(int type) {
    return type >= 0 && type <= static_cast<int>(OtherWorldType::None) ? kOtherWorldNames[type] : std::string_view{};
}

std::string_view StageManager::DifficultKey(int dif) {
    return dif >= 0 && dif <= 9 ? kDifficultKeys[dif] : std::string_view{};
}

std::string StageManager::GetTowerName(TowerType type, int dif, bool withDifficult) const {
    const int t = static_cast<int>(type);
    if (!IsTowerType(t)) return "???";
    return WithDifficulty(StageText(TowerTypeName(t)), dif, withDifficult);
}

std::string StageManager::GetTowerName(OtherWorldType type, int dif, bool withDifficult) {
    const int t = static_cast<int>(type);
    if (!IsOtherWorldType(t)) return "???";
    std::string name = type == OtherWorldType::OtherWorld9 && DemonGateManager::EncounterBoss >= 0
                           ? LocalizationManager::GetLocalizedString(kGoddessTable, "GateTitle")
                           : StageText(OtherWorldTypeName(t));
    return WithDifficulty(std::move(name), dif, withDifficult);
}

std::string StageManager::GetDifficultString(int dif) {
    const std::string_view key = DifficultKey(dif);
    if (key.empty()) return "???";
    std::string text = StageText(key);
    if (dif >= 7) text += kMythicNumerals[dif - 7];
    return text;
}

std::string StageManager::TowerFullName(int type, int floor, int dif, int strType) const {
    // A type outside the towers (the None marker above all) names the world map.
    if (!IsTowerType(type)) return StageText("WorldMap");
    const std::string name = GetTowerName(static_cast<TowerType>(type), dif, false);
    if (floor < 1) return name;
    if (strType == 0) {
        std::string floorText = StageText("Floor");
        const std::string_view placeholder = "TARGET0";
        if (const auto at = floorText.find(placeholder); at != std::string::npos)
            floorText.replace(at, placeholder.size(), std::to_string(floor));
        std::string out = name + " " + floorText;
        if (dif != 0) out += " (" + GetDifficultString(dif) + ")";
        return out;
    }
    std::string out = name + " (" + std::to_string(floor) + "/" +
                      std::to_string(towerMaxFloor[static_cast<std::size_t>(type)]);
    out += dif != 0 ? ") " + GetDifficultString(dif) : ")";
    return out;
}

std::string StageManager::OtherFullName(int type, int /*floor*/, int dif, int /*strType*/) const {
    if (type > 20) return StageText("WorldMap");
    return WithDifficulty(GetTowerName(static_cast<OtherWorldType>(type), dif, false), dif, true);
}

std::string StageManager::GetStageName(bool nowOriginTower) const {
    if (nowOriginTower || !nowStatusInOtherWorld) return TowerFullName(tower.type, tower.floor, tower.difficult, 1);
    return OtherFullName(other.type, 0, other.difficult, 1);
}

std::string StageManager::GetDownFloorName() const {
    if (tower.type == 0 && tower.floor < 2 && tower.difficult == 0) return StageText("WorldMap");
    const Tower past = GetPastStage();
    return TowerFullName(past.type, past.floor, past.difficult, 0);
}

std::string StageManager::GetUpFloorName() const {
    if (IsTopFloor()) {
        if (tower.type == 12 && tower.difficult == DifficultLvMax - 1) return StageText("WorldMap");
        const Tower next = GetNextStage();
        return TowerFullName(next.type, next.floor, next.difficult, 0);
    }
    return TowerFullName(tower.type, tower.floor + 1, tower.difficult, 0);
}

// ---------------------------------------------------------------- colours

rt::Color StageManager::GetDifficultColorPortalUI(int dif) {
    switch (dif) {
        case 1: return {0.6313726f, 0.2670052f, 0.1607843f, 1.0f};
        case 2: return {0.6226415f, 0.1390174f, 0.1390174f, 1.0f};
        case 3: return {0.6073341f, 0.1058823f, 0.6313726f, 1.0f};
        case 4: return {0.1490196f, 0.2078431f, 0.9686275f, 1.0f};
        case 5: return {0.8941177f, 0.7960784f, 0.08235294f, 1.0f};
        case 6: case 7: case 8: case 9: return {0.6226415f, 0.1390174f, 0.1390174f, 1.0f};
        default: return {0.2901961f, 0.1607843f, 0.6313726f, 1.0f};
    }
}

std::string StageManager::GetDifficultColorTxPortalUI(int dif, std::string_view str) {
    if (dif == 0) return std::string(str);
    std::string_view tag = "<color=#EE7749>";
    switch (dif) {
        case 2: case 6: case 7: case 8: case 9: tag = "<color=#E93939>"; break;
        case 3: tag = "<color=#AF27EA>"; break;
        case 4: tag = "<color=#3B68FF>"; break;
        case 5: tag = "<color=#E4CB15>"; break;
        default: break;
    }
    std::string out(tag);
    out += str;
    out += "</color>";
    return out;
}

}  // namespace game
