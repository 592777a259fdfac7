#include "bosses/boss_monster_info.h"

#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "common/two_digits.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "player/pet_manager.h"

namespace game {

namespace {

void AddOne(const std::string& key) { rt::SecurePrefs::setInt(key, rt::SecurePrefs::getInt(key, 0) + 1); }

}  // namespace

std::string BossMonsterInfo::TowerDefeatKey(int towerIndex) {
    return kTowerDefeatKeyPrefix + TwoDigits(towerIndex + 1) + kDefeatKeySuffix;
}

std::string BossMonsterInfo::OtherDefeatKey(int nameNum) {
    return kOtherDefeatKeyPrefix + TwoDigits(nameNum) + kDefeatKeySuffix;
}

void BossMonsterInfo::SetMonster(bool elite, bool haveItem) {
    MonsterInfo::SetMonster(elite, haveItem);
    if (auto* body = gameObject().getComponent<rt::Collider2D>()) body->setEnabled(true);
    if (rt::Collider2D* box = hitBoxCol.get()) box->setEnabled(true);
    SetBossName();
    isTowerLord = false;
    damagedBySkill = false;
}

void BossMonsterInfo::SetBossName() {
    std::string tower = "???";
    if (const StageManager* stage = stageManager.get())
        tower = stage->GetTowerName(static_cast<StageManager::TowerType>(monTower), difficultItem, true);
    std::string text = LocalizationManager::GetLocalizedString(StageManager::StageTable, "Owner");
    static constexpr std::string_view kPlaceholder = "TARGET0";
    if (const auto at = text.find(kPlaceholder); at != std::string::npos) {
        text.replace(at, kPlaceholder.size(), tower);
        bossName = std::move(text);
    } else {
        bossName = std::move(tower);
    }
}

void BossMonsterInfo::StartTowerLordCombat() {
    if (!isTowerLord) return;
    // The lord's timed combat chatter starts here once the chatter exists.
}

void BossMonsterInfo::DeadMonster() {
    if (isAlive) {
        rt::SaveScope scope;
        if (isTowerLord) {
            AddOne(TowerDefeatKey(monTower));
            MonsterManager::ClearActiveTowerLordIndex();
        }
        if (isOtherBoss) {
            AddOne(OtherDefeatKey(OtherBossNameNum()));
            MonsterManager::ClearActiveOtherBossNameNum();
        }
    }
    MonsterInfo::DeadMonster();
}

void BossMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool /*frozen*/,
                                  rt::GameObject* /*obj*/, PlayerDamageElement element) {
    const PetManager* pets = petManager.get();
    const double bonus = pets ? static_cast<double>(pets->GetBossDamagePlusPer()) : 0.0;
    const rt::BigInt d = rt::BigInt::fromDouble(dam.toDouble() * (1.0 + bonus));
    latestDamage = d;
    if (skill && d.sign() > 0) damagedBySkill = true;
    const rt::BigInt before = curHP;
    MonsterInfo::TakenDamage(d, direc, skill, false, nullptr, element);
    if (curHP >= before || maxHP.sign() <= 0) return;
    if (!mainCenterUI) mainCenterUI = rt::findComponent<MainCenterUI>(scene(), "GameManager");
    if (MainCenterUI* bar = mainCenterUI.get()) {
        const double max = maxHP.toDouble();
        bar->SetBossHealthBar(static_cast<float>(curHP.toDouble() / max), static_cast<float>(before.toDouble() / max),
                              &gameObject());
    }
}

}  // namespace game
