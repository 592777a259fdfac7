// The combo attack: swing states, the hit box striking each monster hit box once per swing with
// the player's attack power, the last swing's bonus, attack speed, and the monster radar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body_test_world.h"
#include "player/player_radar.h"
#include "support/title_stars.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::Vec2;
using CS = CharSkillManager::CharSkill;

// Counts the plain hit effects switched on between samples: each copy of the fixed pool that
// was off at one sample and is on at the next is one shown effect (an effect plays longer than
// a frame, and the swings are farther apart than its play time).
struct PlainHitWatch {
    explicit PlainHitWatch(const EffectManager& fx) : record(fx.hitEffects[0]), wasOn(record.pool.size(), false) {}
    void Sample() {
        for (std::size_t i = 0; i < record.pool.size(); ++i) {
            const bool on = record.pool[i] && record.pool[i]->activeSelf();
            if (on && !wasOn[i]) ++shown;
            wasOn[i] = on;
        }
    }
    const EffectManager::HitEffect& record;
    std::vector<bool> wasOn;
    int shown = 0;
};

// The attack states entered, in order (a state held over several frames counts once).
struct StateLog {
    std::vector<std::string> states;
    void Sample(const rt::Animator& anim) {
        const std::string& s = anim.currentStateName();
        if (s.rfind("Attack", 0) != 0) {
            last.clear();
            return;
        }
        if (s != last) states.push_back(s);
        last = s;
    }
    std::string last;
};

StateLog HoldAttack(BodyWorld& w, float seconds) {
    StateLog log;
    w.controls->ClickAttackBt();
    for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
        log.Sample(*w.controller->m_Anim);
        w.Frames(1);
    }
    w.controls->AttackFuncEnd();
    return log;
}

TEST(ComboAttack, HeldInputPlaysTheComboThenStartsAnew) {
    {
        BodyWorld w;
        w.Build();
        StateLog log = HoldAttack(w, 1.9f);
        const std::vector<std::string> want = {"Attack", "Attack2", "Attack", "Attack4", "Attack"};
        ASSERT_GE(log.states.size(), want.size());
        EXPECT_EQ(std::vector<std::string>(log.states.begin(), log.states.begin() + 5), want);
        EXPECT_EQ(w.tutorial->receivedEvents.front(), TutorialEvent::PlayerAttackedOnce);
    }
    {
        BodyWorld w;
        w.Build();
        w.SetSkill(CS::AttackCountUp, 1);
        w.controller->SetMaxAttackStep();
        EXPECT_EQ(w.controller->GetMaxAttackStep(), 5);
        StateLog log = HoldAttack(w, 1.5f);
        const std::vector<std::string> want = {"Attack", "Attack2", "Attack", "Attack2", "Attack5"};
        ASSERT_GE(log.states.size(), want.size());
        EXPECT_EQ(std::vector<std::string>(log.states.begin(), log.states.begin() + 5), want);
    }
}

TEST(ComboAttack, AttackKeyIsRoutedAndRepeatsWhileHeld) {
    BodyWorld w;
    w.Build();
    KeyboardChecker::keyboardOn = true;  // the HUD reads keys only with a keyboard present
    w.KeyDown(rt::Key::Space);
    w.Frames(1);
    EXPECT_TRUE(w.controls->attackOn);
    EXPECT_TRUE(w.controller->attackIng);
    w.RunSeconds(0.6f);
    EXPECT_GE(w.controller->attackStep, 3) << "the held key keeps the combo going";
    w.KeyUp(rt::Key::Space);
    w.Frames(1);
    EXPECT_FALSE(w.controls->attackOn);
    w.RunSeconds(1.0f);
    EXPECT_FALSE(w.controller->attackIng);
}

TEST(ComboAttack, SingleTapPlaysOneSwingAndTheStepsResetAfterTheWindow) {
    BodyWorld w;
    w.Build();
    CharController& c = *w.controller;
    c.AttackFunc();
    EXPECT_TRUE(c.attackIng);
    EXPECT_EQ(c.attackStep, 1);
    EXPECT_FALSE(c.nextAttackSave);
    w.RunSeconds(0.25f);
    EXPECT_EQ(c.attackStep, 2) << "between swings";
    w.RunSeconds(0.4f);  // ten waits of 0.02 s, each at least a frame
    EXPECT_FALSE(c.attackIng);
    EXPECT_EQ(c.attackStep, 0) << "no press within 0.2 s ends the combo";
    EXPECT_FALSE(c.weaponCol->enabled());
}

// Monsters placed inside the attack box of a player facing left, at level 100 (attack power 850).
struct Arena {
    explicit Arena(int attackDashUp = 0) {
        rt::SecurePrefs::setInt("PlayerLevel", 100);
        // Every draw 0.5: no critical (the chance stays below one half) and a spread factor of
        // exactly 1, so a monster loses the swing's damage as it is.
        w.random.setFallback(0.5);
        w.Build();
        w.SetSkill(CS::AttackDashUp, attackDashUp);
        // The player wears nothing: the starting sword's attack stays out of the damage.
        w.equipment->equipItemInfos = {};
        test::ClearTitleStars(*w.titles);  // and the titles' attack bonus
        w.player->SetAmountPower();
    }
    BodyWorld w;
};

TEST(ComboAttack, EachHitBoxIsStruckOncePerSwing) {
    Arena a;
    BodyWorld& w = a.w;
    ASSERT_EQ(w.player->GetAmountAttackPower(0), rt::BigInt(850));
    MonsterInfo* near = w.AddMonster({-1.0f, 0.25f});
    MonsterInfo* other = w.AddMonster({-1.0f, -0.25f});
    w.Frames(2);

    std::vector<std::int64_t> hits;
    rt::BigInt before = near->curHP;
    PlainHitWatch flashes(*w.effects);
    w.controls->ClickAttackBt();
    for (int f = 0; f < 120; ++f) {
        w.Frames(1);
        flashes.Sample();
        if (near->curHP != before) {
            hits.push_back((before - near->curHP).toInt64());
            before = near->curHP;
        }
    }
    w.controls->AttackFuncEnd();
    // One combo of four swings in 2 s, the last one x1.2; the monster stays in the box.
    ASSERT_GE(hits.size(), 4u);
    EXPECT_EQ(std::vector<std::int64_t>(hits.begin(), hits.begin() + 4), (std::vector<std::int64_t>{850, 850, 850, 1020}));
    EXPECT_EQ(near->maxHP - near->curHP, other->maxHP - other->curHP) << "the second monster takes its own hits";
    EXPECT_EQ(flashes.shown, 2 * static_cast<int>(hits.size())) << "one plain hit effect per hit";
}

TEST(ComboAttack, OneWindowStrikesEachMonsterOnceEvenIfItReenters) {
    Arena a;
    BodyWorld& w = a.w;
    MonsterInfo* m = w.AddMonster({-1.0f, 0.0f});
    w.Frames(2);
    w.controller->ForceSetAttackBox(true);
    w.Frames(2);
    EXPECT_EQ(m->maxHP - m->curHP, rt::BigInt(850));
    // Out of the box and back in within the same window: no second hit.
    m->transform().setPosition({-6.0f, 0.0f});
    w.Frames(2);
    m->transform().setPosition({-1.0f, 0.0f});
    w.Frames(2);
    EXPECT_EQ(m->maxHP - m->curHP, rt::BigInt(850));
    w.controller->ForceSetAttackBox(false);
    w.controller->ForceSetAttackBox(true);
    w.Frames(2);
    EXPECT_EQ(m->maxHP - m->curHP, rt::BigInt(1700)) << "a new window strikes it again";
}

TEST(ComboAttack, DeadMonstersAndOtherCollidersAreIgnored) {
    Arena a;
    BodyWorld& w = a.w;
    MonsterInfo* dead = w.AddMonster({-1.0f, 0.0f});
    dead->isAlive = false;
    MonsterInfo* untagged = w.AddMonster({-1.0f, 0.3f});
    untagged->gameObject().find(MonsterInfo::kHitBoxName)->setTag("Untagged");
    w.Frames(2);
    w.controller->ForceSetAttackBox(true);
    w.Frames(3);
    EXPECT_EQ(dead->curHP, dead->maxHP);
    EXPECT_EQ(untagged->curHP, untagged->maxHP);
    EXPECT_EQ(w.effects->hitEffects[0].activeCount(), 0);
}

TEST(ComboAttack, SwingDamageAndKnockBack) {
    struct Case {
        int dashUp;
        bool last;
        std::int64_t damage;
        float push;
    };
    const Case cases[] = {{0, false, 1001, 1.0f}, {0, true, 1201, 1.3f}, {1, false, 1001, 1.35f}, {1, true, 2002, 2.2f}};
    for (const Case& k : cases) {
        EXPECT_EQ(PlayerAttack::SwingDamage(rt::BigInt(1001), k.last, k.dashUp), rt::BigInt(k.damage)) << k.dashUp << k.last;
        EXPECT_FLOAT_EQ(PlayerAttack::SwingKnockBack({10.0f, 0.0f}, k.last, k.dashUp).x, 10.0f * k.push);
    }
}

TEST(ComboAttack, AttackSpeedFactorIsAtMostOne) {
    BodyWorld w;
    w.Build();
    w.artifacts->amountAttackSpeedPlusPer = 0.375f;
    w.controller->SetSpeedAttackEquipment();
    EXPECT_FLOAT_EQ(w.controller->speedAttackMul, 0.375f);
    EXPECT_EQ(w.controller->GetAttackSpeedString(), "38%") << "37.5 rounds to the even neighbour";
    w.artifacts->amountAttackSpeedPlusPer = 1.6f;
    w.controller->SetSpeedAttackEquipment();
    EXPECT_FLOAT_EQ(w.controller->speedAttackMul, 1.0f);
    EXPECT_EQ(w.controller->GetAttackSpeedString(), "100%");
}

TEST(ComboAttack, SkillFreezeAndPowerPushSwitchTheBoxOff) {
    for (int cut = 0; cut < 3; ++cut) {
        BodyWorld w;
        w.Build();
        CharController& c = *w.controller;
        MonsterInfo* m = w.AddMonster({-1.0f, 0.0f});
        c.AttackFunc();
        w.RunSeconds(0.12f);  // inside the hit window, the monster struck
        ASSERT_TRUE(c.weaponCol->enabled());
        ASSERT_EQ(c.playerAttack->attackedColList.size(), 1u);
        ASSERT_LT(m->curHP, m->maxHP);
        if (cut == 0) c.SetSkill(0);
        if (cut == 1) c.SetFrozenIng(true);
        if (cut == 2) c.PushPlayer({500.0f, 0.0f}, true);
        EXPECT_FALSE(c.attackIng) << cut;
        EXPECT_FALSE(c.weaponCol->enabled()) << cut;
        EXPECT_TRUE(c.playerAttack->attackedColList.empty()) << cut << ": the next swing may strike it again";
        EXPECT_EQ(c.saveAttackStep, cut < 2 ? 1 : 0) << cut;
    }
}

// --- The radar ---

TEST(PlayerRadarTest, KeepsTheTwelveNearestSorted) {
    BodyWorld w;
    w.Build();
    PlayerRadar* radar = w.playerObj->find("MonsterRadar")->getComponent<PlayerRadar>();
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->maxMonNumInRadar, 12);
    EXPECT_EQ(radar->GetMonsterInRadar(0), nullptr);

    // Thirteen monsters within 7.5 units, added farthest first.
    std::vector<MonsterInfo*> mons;
    for (int i = 13; i >= 1; --i) mons.push_back(w.AddMonster({0.5f * static_cast<float>(i), 0.0f}));
    w.Frames(3);
    ASSERT_EQ(radar->GetNowMonNumInRadar(), 12);
    for (int n = 0; n < 12; ++n)
        EXPECT_NEAR(radar->GetMonsterInRadar(n)->transform().position().x, 0.5f * static_cast<float>(n + 1), 1e-4f) << n;
    EXPECT_EQ(radar->GetMonsterInRadar(12), nullptr);
    EXPECT_EQ(w.tutorial->receivedEvents.back(), TutorialEvent::ManyMonstersInRoom);

    // The nearest dies: the next refresh drops it.
    mons.back()->isAlive = false;
    w.Frames(2);
    EXPECT_EQ(radar->GetNowMonNumInRadar(), 11);
    EXPECT_NEAR(radar->GetMonsterInRadar(0)->transform().position().x, 1.0f, 1e-4f);

    // Out of range.
    for (MonsterInfo* m : mons) m->transform().setPosition(m->transform().position() + Vec2{0.0f, 20.0f});
    w.Frames(2);
    EXPECT_EQ(radar->GetNowMonNumInRadar(), 0);
}

TEST(PlayerRadarTest, ListsMonstersAgainAfterTheLastOneDies) {
    BodyWorld w;
    w.Build();
    PlayerRadar* radar = w.playerObj->find("MonsterRadar")->getComponent<PlayerRadar>();
    // A full radar turns newcomers away; when every listed monster dies, the radar re-detects.
    for (int i = 1; i <= 12; ++i) w.AddMonster({0.3f * static_cast<float>(i), 1.0f});
    w.Frames(2);
    MonsterInfo* late = w.AddMonster({7.0f, 0.0f});
    w.Frames(2);
    ASSERT_EQ(radar->GetNowMonNumInRadar(), 12);
    for (int n = 0; n < 12; ++n) radar->monInRadars[static_cast<std::size_t>(n)].info->isAlive = false;
    w.Frames(3);
    ASSERT_EQ(radar->GetNowMonNumInRadar(), 1);
    EXPECT_EQ(radar->GetMonsterInRadar(0), &late->gameObject());
}

TEST(PlayerRadarTest, WithoutItsOwnerTheRadarSwitchesItselfOff) {
    BodyWorld w;
    w.Build();
    rt::GameObject* obj = w.scene.createObject("LooseRadar");
    obj->addComponent<rt::CircleCollider2D>()->setTrigger(true);
    auto* radar = obj->addComponent<PlayerRadar>();
    EXPECT_FALSE(obj->getComponent<rt::CircleCollider2D>()->enabled());
    EXPECT_TRUE(radar->monInRadars.empty());
}

}  // namespace
}  // namespace game
