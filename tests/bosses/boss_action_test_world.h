// Scenes for the bosses' behaviour: the monsters' action world (the real player, scripted draws
// with the fallback 0.5) with tower bosses made from their real templates ("Prefabs/Monster/
// TowerBoss" + tower + kind: heavy armor behaviour, boss hit box, seeker, animator, push wave),
// alive with an attack power and health the test gives, without the model's set-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "../monsters/monster_action_test_world.h"
#include "bosses/boss_monster_attack.h"
#include "bosses/boss_monster_info.h"
#include "bosses/enemy_push_attack.h"
#include "bosses/heavy_armor_monster_action.h"
#include "monsters/monster_templates.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/path/seeker.h"

namespace game::test {

struct TestBoss {
    rt::GameObject* obj = nullptr;
    BossMonsterInfo* info = nullptr;
    HeavyArmorMonsterAction* action = nullptr;
    BossMonsterAttack* box = nullptr;

    bool Armed() const { return box->myCols.front()->enabled(); }
    rt::GameObject* Wave() const { return action->enemyPushAttack.get(); }
    EnemyPushAttack* WavePush() const { return Wave() ? Wave()->getComponent<EnemyPushAttack>() : nullptr; }
    bool WaveOn() const { return Wave() && Wave()->activeSelf(); }
    bool WaveColliderOn() const { return WavePush() && WavePush()->myCol->enabled(); }
    std::string State() const { return action->ani ? action->ani->currentStateName() : std::string(); }
};

class BossWorld : public ActionWorld {
public:
    // A heavy armor boss of that kind (2: the lord, of tower 0; a gatekeeper of tower 5 or 4) at
    // a position; alive, with that attack power and health, its hit box owned by it. Its
    // behaviour is not started.
    TestBoss AddBoss(rt::Vec2 at, int kind = 2, std::int64_t power = 100, std::int64_t hp = 1'000'000) {
        RegisterMonsterTemplates();
        TestBoss b;
        const int tower = kind == 2 ? 0 : kind == 0 ? 5 : 4;
        b.obj = world.scene.instantiate(TowerBossTemplatePath(tower, kind), at, world.monsters);
        b.info = b.obj->getComponent<BossMonsterInfo>();
        b.action = b.obj->getComponent<HeavyArmorMonsterAction>();
        b.box = rt::findComponent<BossMonsterAttack>(*b.obj, "AttackBox");
        b.info->isAlive = true;
        b.info->amountPower = rt::BigInt(power);
        b.info->maxHP = rt::BigInt(hp);
        b.info->curHP = b.info->maxHP;
        b.box->SetMonsterInfo(b.info);
        return b;
    }
};

}  // namespace game::test
