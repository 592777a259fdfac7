// The monster's creation and disable hooks, the death (once per life, a second of death, the
// bar's fade), the ally target, the room and healing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/damage_expression.h"
#include "monster_test_world.h"
#include "platform/render/material.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::MonsterWorld;
using Log = std::vector<std::string>;

// Takes a monster through creation, damage, death, disabling and reuse, in a fresh MonsterWorld
// for each test. AddMonster supplies the monster, PlayerHit or TakenDamage lowers its health, and
// RunSeconds or Frames advances the time that the death, flash, freeze and fade routines need. The
// calls that reach the monster's behaviour are read back from mw.log as text. Several tests
// interrupt a routine halfway and then let more time pass than it had left, so that a routine
// surviving the interruption would show itself.
rt::SpriteRenderer* GaugeSprite(MonsterInfo& m) {
    return m.gameObject().find("HealthBar/Gauge")->getComponent<rt::SpriteRenderer>();
}

// The services and materials are static members of MonsterInfo, shared by all monsters. Comparing
// each service with the object of this very world would expose a pointer kept from an earlier one.
TEST(MonsterLifecycle, CreationFindsTheBehaviourSpritesBarAndServices) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster();
    EXPECT_EQ(m.mAction, m.gameObject().getComponent<MonsterAction>());
    // This has to be an ASSERT, because the next line indexes the vector and an empty one would be
    // undefined behaviour.
    ASSERT_EQ(m.sprs.size(), 2u) << "the two sprites below body/Img";
    EXPECT_EQ(&m.sprs[0]->gameObject(), m.gameObject().find("body/Img"));
    EXPECT_EQ(m.healthBarTf, &m.gameObject().find("HealthBar")->transform());
    EXPECT_EQ(m.healthBarGaugeTf, &m.gameObject().find("HealthBar/Gauge")->transform());
    // A monster that has not yet been given a room reports -100 for both coordinates.
    EXPECT_EQ(m.GetRoom(), (rt::Vec2i{-100, -100}));
    EXPECT_EQ(MonsterInfo::pInfo.get(), mw.w.player);
    EXPECT_EQ(MonsterInfo::dExpress.get(), mw.w.numbers);
    EXPECT_EQ(MonsterInfo::effectManager.get(), mw.w.effects);
    EXPECT_EQ(MonsterInfo::stageManager.get(), mw.w.stage);
    EXPECT_EQ(MonsterInfo::soundEffectManager.get(), mw.w.sounds);
    EXPECT_EQ(MonsterInfo::petManager.get(), mw.w.pets);
    EXPECT_EQ(MonsterInfo::artifactManager.get(), mw.w.artifacts);
    EXPECT_EQ(MonsterInfo::inAppPurchaseManager.get(), mw.w.shop);
    EXPECT_EQ(MonsterInfo::equipmentManagerCached.get(), mw.w.equipment);
    ASSERT_NE(MonsterInfo::HitMat, nullptr);
    EXPECT_EQ(MonsterInfo::HitMat->path(), "Materials/HitMat");
    EXPECT_EQ(MonsterInfo::FrozenMat->path(), "Materials/FrozenMat");
    EXPECT_EQ(MonsterInfo::EliteMat->path(), "Materials/EliteMat");
}

TEST(MonsterLifecycle, WithoutBodyImgTheWholeObjectButTheBarIsTheBody) {
    MonsterWorld mw;
    rt::Scene& scene = mw.w.scene;
    scene.beginBatch();
    rt::GameObject* obj = scene.createObject("Plain", mw.w.monsters);
    obj->addComponent<rt::SpriteRenderer>();
    rt::GameObject* hidden = scene.createObject("Cape", obj);
    hidden->addComponent<rt::SpriteRenderer>();
    hidden->setActive(false);
    scene.createObject("HealthBar", obj)->addComponent<rt::SpriteRenderer>();
    obj->transform().setLocalScale({1.0f, 1.5f});
    // The component goes on last, when the sprites, the bar and the scale of 1.5 are in place,
    // because creation looks them up and records the scale. Three sprites exist at this point, but
    // the one on HealthBar must not be counted as body. The bar has no Gauge child, so its gauge
    // pointer stays null.
    auto* m = obj->addComponent<MonsterInfo>();
    scene.endBatch();
    EXPECT_EQ(m->sprs.size(), 2u) << "itself and the inactive cape";
    EXPECT_EQ(m->mAction, nullptr);
    EXPECT_FLOAT_EQ(m->thisScaleY, 1.5f);
    EXPECT_EQ(m->healthBarGaugeTf, nullptr);
}

TEST(MonsterLifecycle, DeathRunsOncePerLifeAndDeactivatesAfterOneSecond) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 100);
    MonsterWorld::PlayerHit(m, 40);
    // Clearing the log here leaves only what the killing blow and later calls add, so the single
    // SetAniDeath proves that death started once.
    mw.log.clear();
    MonsterWorld::PlayerHit(m, 60);
    EXPECT_FALSE(m.IsAlive());
    EXPECT_TRUE(m.deathRoutineIng);
    // 100 - 40 - 60 leaves exactly 0, so the death is already running. Both this direct call and
    // the extra hit after it must change nothing: the damage number count stays at 2, one for each
    // hit taken alive.
    m.DeadMonster();
    MonsterWorld::PlayerHit(m, 60);
    EXPECT_EQ(m.curHP, rt::BigInt(0)) << "a dead monster takes no hits";
    EXPECT_EQ(mw.w.numbers->numberCount, 2);
    EXPECT_EQ(mw.log, (Log{"SetAniDeath"}));
    EXPECT_FALSE(m.damagIng) << "the flash of the first hit is reset";
    EXPECT_EQ(MonsterWorld::BodyMaterial(m), MonsterInfo::NormalMatPath);

    // The two runs straddle the limit: 0.95 s is still inside the second of death, 1.05 s is past
    // it.
    mw.RunSeconds(0.95f);
    EXPECT_TRUE(m.gameObject().activeSelf());
    mw.RunSeconds(0.1f);
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_FALSE(m.deathRoutineIng);
    EXPECT_EQ(mw.log, (Log{"SetAniDeath"}));
}

TEST(MonsterLifecycle, BarFadesOutOverAThirdOfASecondAtDeath) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 100);
    rt::GameObject* bar = m.gameObject().find("HealthBar");
    // A leftover alpha of 0.3 stands for a bar that was half faded before. The first hit has to
    // bring it back to 1 when it shows the bar.
    GaugeSprite(m)->color.a = 0.3f;
    MonsterWorld::PlayerHit(m, 40);
    ASSERT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(GaugeSprite(m)->color.a, 1.0f) << "a bar shown again is opaque";
    // Starting the fade from 0.8 instead of 1 shows that it scales the colour it finds. After 10
    // frames the expected alpha is 0.8 * (1 - 0.464), about 0.429.
    GaugeSprite(m)->color.a = 0.8f;
    MonsterWorld::PlayerHit(m, 60);
    EXPECT_FLOAT_EQ(GaugeSprite(m)->color.a, 0.8f);
    mw.Frames(10);  // 1/6 s of 0.35: x = 0.476, smoothstep 0.464
    const float x = (10.0f / 60.0f) / 0.35f;
    EXPECT_NEAR(GaugeSprite(m)->color.a, 0.8f * (1.0f - (3.0f * x * x - 2.0f * x * x * x)), 1e-4f);
    EXPECT_TRUE(bar->activeSelf());
    // 22 frames in total make about 0.367 s, just past the end of the fade.
    mw.Frames(12);  // past 0.35 s
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FLOAT_EQ(GaugeSprite(m)->color.a, 0.8f) << "the colours are restored for the next life";
}

TEST(MonsterLifecycle, KillingBlowRefreshesTheBarOfBossesFrom201But390) {
    // Counts the refreshes through the virtual call and still runs the base version, so the bar
    // behaves as usual. Counting begins at creation, so an expected 0 also rules out a call made
    // before the blow.
    struct CountedBar : MonsterInfo {
        void SetHealthBar() override {
            ++bars;
            MonsterInfo::SetHealthBar();
        }
        int bars = 0;
    };
    struct Case {
        const char* name;
        int monType;
        int barsAfterDeath;
    };
    // The rows sit on both sides of the lower edge, 200 and 201, and include 390 as the exception
    // inside the range.
    for (const Case& c : {Case{"ordinary", 0, 0}, Case{"boss 200", 200, 0}, Case{"boss 201", 201, 1},
                          Case{"tower lord 301", 301, 1}, Case{"slime boss 390", 390, 0}}) {
        MonsterWorld mw;
        CountedBar& m = *mw.AddMonster<CountedBar>(c.monType, 100);
        MonsterWorld::PlayerHit(m, 100);
        EXPECT_EQ(m.bars, c.barsAfterDeath) << c.name;
    }
}

TEST(MonsterLifecycle, DisablingDuringTheDeathFinishesIt) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 100);
    MonsterWorld::PlayerHit(m, 100);
    mw.RunSeconds(0.5f);
    m.gameObject().setActive(false);
    EXPECT_FALSE(m.deathRoutineIng);
    m.gameObject().setActive(true);
    mw.SetUp(m, 1, 0);
    EXPECT_TRUE(m.IsAlive());
    // Only half a second of the old death was left, so 1.5 s would be enough for a surviving timer
    // to deactivate the object in its new life.
    mw.RunSeconds(1.5f);
    EXPECT_TRUE(m.gameObject().activeSelf()) << "the old death does not come back";

    // Switching the component off during the death deactivates the object.
    MonsterWorld::PlayerHit(m, 1000);
    ASSERT_TRUE(m.deathRoutineIng);
    m.setEnabled(false);
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_FALSE(m.deathRoutineIng);
}

// Here the object is never disabled, so no disable hook can end the death. SetMonster itself has
// to stop the routine before it starts the new life.
TEST(MonsterLifecycle, SetMonsterDuringTheDeathStartsANewLife) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 100);
    MonsterWorld::PlayerHit(m, 100);
    mw.RunSeconds(0.5f);
    mw.SetUp(m, 1, 0);
    EXPECT_TRUE(m.IsAlive());
    EXPECT_FALSE(m.deathRoutineIng);
    mw.RunSeconds(1.0f);
    EXPECT_TRUE(m.gameObject().activeSelf());
    // 49 is the full health of a basic monster at level 1 and difficulty 0, so the old life's 100
    // is gone.
    EXPECT_EQ(m.curHP, rt::BigInt(49));
}

TEST(MonsterLifecycle, DisablingResetsTheFlashFreezeAndBar) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 1000);
    mw.SetUp(m, 1, 0, true);  // an elite
    m.maxHP = m.curHP = 1000;
    // The fourth argument is true here and false in the ally test; it is what brings on the freeze
    // asserted next.
    m.TakenDamage(rt::BigInt(10), {}, false, true, nullptr, PlayerDamageElement::None);
    ASSERT_TRUE(m.GetFrozenStatus());
    ASSERT_TRUE(m.damagIng);
    m.gameObject().setActive(false);
    EXPECT_FALSE(m.GetFrozenStatus());
    EXPECT_FALSE(m.damagIng);
    // The monster was set up as an elite, yet disabling leaves the normal material on it, not the
    // elite one.
    EXPECT_EQ(MonsterWorld::BodyMaterial(m), MonsterInfo::NormalMatPath);
    EXPECT_FALSE(m.gameObject().find("HealthBar")->activeSelf());
    m.gameObject().setActive(true);
    // Three seconds of activity give a freeze routine that outlived the disabling time to log
    // another call.
    mw.RunSeconds(3.0f);
    EXPECT_EQ(mw.log, (Log{"FrozenMonster(true)"})) << "the freeze routine ended with the object";
}

TEST(MonsterLifecycle, AllyTargetIsForgottenWhenInactiveOrWhenThePlayerHits) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 1000);
    rt::GameObject* ally = mw.AddAlly();
    m.TakenDamage(rt::BigInt(1), {}, false, false, ally, PlayerDamageElement::None);
    EXPECT_EQ(m.GetTargetObj(), ally);
    ally->setActive(false);
    EXPECT_EQ(m.GetTargetObj(), nullptr);
    ally->setActive(true);
    EXPECT_EQ(m.GetTargetObj(), nullptr) << "forgotten, not just hidden";
    // The ally is made the target again first, so the null after the player's hit can come only
    // from that hit.
    m.TakenDamage(rt::BigInt(1), {}, false, false, ally, PlayerDamageElement::None);
    MonsterWorld::PlayerHit(m, 1);
    EXPECT_EQ(m.GetTargetObj(), nullptr);
}

TEST(MonsterLifecycle, HealingNeedsALiveActiveMonster) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 1000);
    m.SetRoom(2, 3);
    EXPECT_EQ(m.GetRoom(), (rt::Vec2i{2, 3}));
    m.curHP = 100;
    m.gameObject().setActive(false);
    m.HealMonster(0.5);
    EXPECT_EQ(m.curHP, rt::BigInt(100));
    m.gameObject().setActive(true);
    // The flag is set directly to test the alive check alone, without a death routine or a
    // deactivated object.
    m.isAlive = false;
    m.HealMonster(0.5);
    EXPECT_EQ(m.curHP, rt::BigInt(100));
    m.isAlive = true;
    // The argument is a fraction of the maximum health: 100 + 0.5 * 1000 = 600, which is 0.6 of
    // 1000.
    m.HealMonster(0.5);
    EXPECT_EQ(m.curHP, rt::BigInt(600));
    EXPECT_DOUBLE_EQ(m.GetCurHpPercent(), 0.6);
}

TEST(MonsterLifecycle, StagePositionComesFromTheStageManagerUnlessInjected) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster();
    mw.w.stage->tower = {3, 2, 1};
    const MonsterInfo::StagePosition at = m.GetStagePosition();
    EXPECT_EQ(at.stageLevel, StageManager::GetTowerLevel(3, 2, 1));
    EXPECT_EQ(at.difficulty, 1);
    EXPECT_EQ(at.towerType, 3);
    EXPECT_FALSE(at.inOtherWorld);
    // No position is injected, so SetMonster has to ask the stage manager. Difficulty 1 does not
    // raise levels, which is why the monster's level can equal the tower level directly.
    m.SetMonster(false, true);
    EXPECT_EQ(m.level, StageManager::GetTowerLevel(3, 2, 1));
    EXPECT_EQ(m.nowTowerStatus, (StageManager::Tower{3, 2, 1}));
}

}  // namespace
}  // namespace game
