#include "dungeon/stage_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/char_controller.h"
#include "player/player_info.h"

namespace game {

namespace {
constexpr int kBand = StageManager::towerDifficultMax + 5;  // stage levels of one difficulty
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

}  // namespace game
