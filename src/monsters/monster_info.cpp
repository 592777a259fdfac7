// The monster's creation and disable hooks, the shared services and materials and the plain
// operations.
#include "monsters/monster_info.h"

#include <algorithm>

#include "artifacts/artifact_manager.h"
#include "effects/bleeding_aura.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "monsters/monster_action.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"

namespace game {

namespace {

// Fills the reference only while it is empty, so later monsters skip the search, and a host that
// was not found is looked for again by the next monster.
template <class T>
void CacheOn(rt::Ref<T>& ref, const rt::Scene& scene, const char* host) {
    if (!ref) ref = rt::findComponent<T>(scene, host);
}

void CacheMaterial(std::shared_ptr<rt::Material>& mat, const char* path) {
    if (!mat) mat = rt::Material::load(path);
}

}  // namespace

// Each service is looked up by the name of the object that carries it, so renaming GameManager,
// Player or FxManager in the scene would leave these references empty.
void MonsterInfo::CacheSharedServices() {
    const rt::Scene& s = scene();
    CacheOn(dExpress, s, "GameManager");
    CacheOn(pInfo, s, "Player");
    CacheOn(effectManager, s, "GameManager");
    CacheOn(stageManager, s, "GameManager");
    CacheOn(charSkillManager, s, "GameManager");
    CacheOn(questManager, s, "GameManager");
    CacheOn(durationSystem, s, "GameManager");
    CacheOn(soundEffectManager, s, "FxManager");
    CacheOn(artifactManager, s, "GameManager");
    CacheOn(petManager, s, "GameManager");
    CacheOn(equipmentManagerCached, s, "GameManager");
    CacheOn(inAppPurchaseManager, s, "GameManager");
    CacheOn(monsterManager, s, "GameManager");
    CacheOn(inventoryManager, s, "GameManager");
    CacheMaterial(NormalMat, NormalMatPath);
    CacheMaterial(EliteMat, EliteMatPath);
    CacheMaterial(HitMat, HitMatPath);
    CacheMaterial(FrozenMat, FrozenMatPath);
}

void MonsterInfo::awake() {
    CacheSharedServices();
    mAction = gameObject().getComponent<MonsterAction>();
    // Monsters without the sprite root node have their pictures collected from the whole object
    // instead.
    rt::GameObject* root = gameObject().find(kSpriteRootPath);
    if (!root) root = &gameObject();
    const rt::GameObject* bar = gameObject().find(kHealthBarName);
    sprs.clear();
    // The health bar's pictures are left out because SetSpritesMaterial repaints everything in
    // sprs, and the bar would otherwise take on the hit and frozen looks too.
    for (rt::SpriteRenderer* r : root->getComponentsInChildren<rt::SpriteRenderer>(true))
        if (!bar || (&r->gameObject() != bar && !r->gameObject().isChildOf(bar))) sprs.push_back(r);
    thisScaleY = transform().localScale().y;
    hitBoxCol = rt::findComponent<rt::Collider2D>(gameObject(), kHitBoxName);
    SetHealthBarInfo();
}

// Stopping the routines comes first. A stopped routine can no longer undo what it began, so the
// bleeding, hit and frozen states are ended by hand here; otherwise the monster would still carry
// them when enabled again.
void MonsterInfo::StopOnDisable() {
    stopAllRoutines();
    bleedingRoutineOn = false;
    EndBleedAura();
    if (HealthBarShowing()) healthBar->setActive(false);
    if (damagIng || frozenStatus) {
        SetSpritesMaterial(NormalMat);
        damagIng = false;
        frozenStatus = false;
    }
}

void MonsterInfo::onDisable() {
    StopOnDisable();
    if (deathRoutineIng) {
        // Disabled during the death's one-second wait: the routine was stopped above, so the
        // report it would have made is made here, once (the manager ignores it while the stage
        // is ending).
        deathRoutineIng = false;
        // The flag is already down at this point, so another disable set off by the manager or by
        // the next line does not report the monster a second time.
        if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
        // The disable may have come from a parent object. Switching off the monster's own state
        // keeps a dead monster from reappearing when that parent is switched on again.
        gameObject().setActive(false);
    }
}

void MonsterInfo::SetSpritesMaterial(const std::shared_ptr<rt::Material>& material) {
    for (rt::SpriteRenderer* r : sprs) r->setMaterial(material);
}

const std::shared_ptr<rt::Material>& MonsterInfo::RestingMaterial() const { return eliteMonster ? EliteMat : NormalMat; }

// Asking also forgets: a target found inactive is dropped for good, so it is not taken up again
// when it becomes active later, and callers have to be ready for null.
rt::GameObject* MonsterInfo::GetTargetObj() {
    rt::GameObject* t = targetObj.get();
    if (t && !t->activeInHierarchy()) {
        targetObj = {};
        return nullptr;
    }
    return t;
}

// per is a share of the full health, not of what is left: with maxHP 1000 and curHP 900, 0.25 adds
// 250 and the sum of 1150 is cut to 1000. Dead or inactive monsters are not healed.
void MonsterInfo::HealMonster(double per) {
    if (!isAlive || !gameObject().activeInHierarchy()) return;
    curHP += rt::BigInt::fromDouble(maxHP.toDouble() * per);
    if (curHP > maxHP) curHP = maxHP;
    SetHealthBar();
}

// Gives a fraction, so 250 of 1000 is 0.25. maxHP has to be set above zero first, since a division
// by zero yields infinity or not-a-number here.
double MonsterInfo::GetCurHpPercent() const { return curHP.toDouble() / maxHP.toDouble(); }

MonsterInfo::StagePosition MonsterInfo::GetStagePosition() const {
    // An override replaces the whole position; none of its fields are mixed with the stage
    // manager's. With neither an override nor a manager, the default values of StagePosition are
    // returned.
    if (stagePositionOverride) return *stagePositionOverride;
    StagePosition at;
    if (const StageManager* stage = stageManager.get()) {
        at.stageLevel = stage->GetStageLevel();
        at.difficulty = stage->GetDifficultLevel();
        at.towerType = stage->GetTowerType(false);
        at.inOtherWorld = stage->nowStatusInOtherWorld;
    }
    return at;
}

}  // namespace game
