// The magic circles' heal: what a body standing on a circle gains over time (on stepping on, then
// once per 2 s pulse while it stays, nothing after it leaves, the pulse restarting when the
// circle is enabled again), by circle type and by whether the player is already full, with the
// sounds and the monsters' heal effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/magic_circle_heal.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using Sound = SoundEffectManager::PlayerSound;

constexpr rt::Vec2 kAway{20.0f, 0.0f};
constexpr rt::Vec2 kOnCircle{0.5f, 0.0f};

// A body that moves by its transform and meets the circle's trigger.
rt::GameObject* Body(rt::Scene& scene, const char* name, const char* tag) {
    rt::GameObject* go = scene.createObject(name);
    go->setTag(tag);
    go->transform().setPosition(kAway);
    auto* rb = go->addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Dynamic);  // Box2D reports no contact of a kinematic body with a static trigger
    rb->setGravityScale(0.0f);
    go->addComponent<rt::CircleCollider2D>()->setRadius(0.4f);
    return go;
}

class CircleWorld {
public:
    explicit CircleWorld(int type) {
        rt::Time::reset();
        MagicCircleHeal::RegisterEffectTemplates();
        scene.beginBatch();
        scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        player = Body(scene, "Player", "Player");
        info = player->addComponent<PlayerInfo>();
        circleObj = scene.createObject("RedMagicCircle");
        circle = circleObj->addComponent<MagicCircleHeal>();
        circle->type = type;
        scene.endBatch();
        runner.frames(1);
        sounds = scene.find("FxManager")->getComponent<SoundEffectManager>();
    }
    ~CircleWorld() { scene.shutdown(); }
    CircleWorld(const CircleWorld&) = delete;
    CircleWorld& operator=(const CircleWorld&) = delete;

    // The player's own regeneration is switched off, so only the circle heals.
    void SetPlayer(std::int64_t hp, std::int64_t maxHp, std::int32_t mp, std::int32_t maxMp) {
        info->hpRecovery = 0;
        info->mpRecovery = 0;
        info->maxHP = maxHp;
        info->curHP = hp;
        info->maxMP = maxMp;
        info->curMP = mp;
    }
    void Run(float seconds) { runner.frames(static_cast<int>(seconds * 60.0f + 0.5f), 1.0f / 60.0f); }
    int ActiveEffects() const {
        int n = 0;
        for (const auto& e : circle->monHealEffects)
            if (e.get() && e->activeSelf()) ++n;
        return n;
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* player = nullptr;
    PlayerInfo* info = nullptr;
    rt::GameObject* circleObj = nullptr;
    MagicCircleHeal* circle = nullptr;
    SoundEffectManager* sounds = nullptr;
};

struct PlayerCase {
    const char* name;
    int type;
    bool full;
    // Health and mana gained per heal, and the sound each heal plays.
    std::int64_t hpStep;
    std::int32_t mpStep;
    Sound sound;
};

class PlayerOnCircle : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(PlayerOnCircle, HealsOnSteppingOnAndOncePerPulseUntilTheyLeave) {
    const PlayerCase& c = GetParam();
    CircleWorld w(c.type);
    if (c.full) w.SetPlayer(1000, 1000, 200, 200);
    else w.SetPlayer(100, 1000, 20, 200);
    const std::int64_t hp0 = w.info->curHP;
    const std::int32_t mp0 = w.info->curMP;
    const int sound0 = w.sounds->Played(c.sound);

    w.player->transform().setPosition(kOnCircle);  // t = 1/60: the pulse started at 0
    w.Run(0.2f);
    EXPECT_EQ(w.info->curHP, hp0 + c.hpStep) << "stepping on heals once";
    EXPECT_EQ(w.info->curMP, mp0 + c.mpStep);
    EXPECT_EQ(w.sounds->Played(c.sound), sound0 + 1);

    w.Run(1.6f);  // t ~ 1.8 s: standing still is not healed every frame
    EXPECT_EQ(w.info->curHP, hp0 + c.hpStep);
    EXPECT_EQ(w.sounds->Played(c.sound), sound0 + 1);

    w.Run(0.4f);  // past the 2 s pulse
    EXPECT_EQ(w.info->curHP, hp0 + 2 * c.hpStep) << "the pulse heals whoever still stands on it";
    EXPECT_EQ(w.info->curMP, mp0 + 2 * c.mpStep);
    EXPECT_EQ(w.sounds->Played(c.sound), sound0 + 2);

    w.player->transform().setPosition(kAway);
    w.Run(4.5f);
    EXPECT_EQ(w.info->curHP, hp0 + 2 * c.hpStep) << "nothing once off the circle";
    EXPECT_EQ(w.sounds->Played(c.sound), sound0 + 2);
}

INSTANTIATE_TEST_SUITE_P(
    TypesAndFullness, PlayerOnCircle,
    ::testing::Values(PlayerCase{"HealthCircleHeals", 0, false, 100, 0, Sound::Potion},
                      PlayerCase{"HealthCircleOnFullPlayerOnlySounds", 0, true, 0, 0, Sound::MagicCircleHeal},
                      PlayerCase{"ManaCircleHeals", 1, false, 0, 20, Sound::Potion},
                      PlayerCase{"ManaCircleOnFullPlayerOnlySounds", 1, true, 0, 0, Sound::MagicCircleHeal},
                      PlayerCase{"DoubleCircleHealsBoth", 2, false, 100, 20, Sound::Potion},
                      PlayerCase{"DoubleCircleOnFullPlayerOnlySounds", 2, true, 0, 0, Sound::MagicCircleHeal}),
    test_support::CaseName{});

TEST(MagicCircleHeal, AHealthShareBelowOneGainsNothing) {
    CircleWorld w(0);
    w.SetPlayer(5, 9, 0, 0);
    w.player->transform().setPosition(kOnCircle);
    w.Run(0.2f);
    EXPECT_EQ(w.info->curHP, 5) << "0.1 of 9 truncates to 0";
    EXPECT_EQ(w.sounds->Played(Sound::Potion), 1) << "the heal still sounds";
}

TEST(MagicCircleHeal, EnablingTheCircleAgainRestartsItsPulse) {
    CircleWorld w(0);
    w.SetPlayer(100, 1000, 0, 0);
    w.player->transform().setPosition(kOnCircle);
    w.Run(1.5f);
    ASSERT_EQ(w.info->curHP, 200);
    w.circleObj->setActive(false);
    w.Run(0.1f);
    w.circleObj->setActive(true);  // t ~ 1.6 s: the next pulse is 2 s from here, not at 2 s
    w.Run(0.2f);
    EXPECT_EQ(w.info->curHP, 200) << "the healed list is emptied only at the next pulse";
    w.Run(1.0f);  // t ~ 2.8 s: the old pulse time has gone by
    EXPECT_EQ(w.info->curHP, 200);
    w.Run(1.0f);  // t ~ 3.8 s: 2 s after the re-enable
    EXPECT_EQ(w.info->curHP, 300);
    EXPECT_TRUE(w.circle->healling);
}

class MonsterOnCircle : public ::testing::Test {
protected:
    MonsterInfo* AddMonster(CircleWorld& w, const char* tag) {
        rt::GameObject* m = Body(w.scene, "Slime", tag);
        auto* info = m->addComponent<MonsterInfo>();
        w.Run(0.05f);
        info->isAlive = true;
        info->maxHP = 1000;
        info->curHP = 500;
        m->transform().setPosition(kOnCircle);
        return info;
    }
};

TEST_F(MonsterOnCircle, AHealthCircleHealsAMonsterAndShowsItsEffect) {
    CircleWorld w(0);
    MonsterInfo* m = AddMonster(w, "Monster");
    w.Run(0.2f);
    EXPECT_EQ(m->curHP, rt::BigInt(600));
    EXPECT_EQ(w.ActiveEffects(), 1);
    EXPECT_EQ(w.circle->monHealEffects.size(), 30u);
}

TEST_F(MonsterOnCircle, AManaCircleShowsItsEffectWithoutHealing) {
    CircleWorld w(1);
    MonsterInfo* m = AddMonster(w, "NPC");
    w.Run(0.2f);
    EXPECT_EQ(m->curHP, rt::BigInt(500));
    EXPECT_EQ(w.ActiveEffects(), 1);
}

TEST_F(MonsterOnCircle, WithEveryEffectPlayingAMonsterIsHealedWithoutOne) {
    CircleWorld w(2);
    for (auto& e : w.circle->monHealEffects) e->setActive(true);
    MonsterInfo* m = AddMonster(w, "Monster");
    w.Run(0.1f);
    EXPECT_EQ(m->curHP, rt::BigInt(600));
    EXPECT_EQ(w.ActiveEffects(), 30);
}

TEST_F(MonsterOnCircle, ADeadMonsterIsNotCountedAndIsHealedOnceAlive) {
    CircleWorld w(0);
    MonsterInfo* m = AddMonster(w, "Monster");
    m->isAlive = false;
    w.Run(0.2f);
    EXPECT_EQ(m->curHP, rt::BigInt(500));
    EXPECT_EQ(w.ActiveEffects(), 0);
    m->isAlive = true;
    w.Run(2.0f);  // the pulse reports it again
    EXPECT_EQ(m->curHP, rt::BigInt(600));
}

TEST(MagicCircleHeal, ASceneReloadFindsThePlayerAgain) {
    { CircleWorld first(0); }
    CircleWorld w(0);
    w.SetPlayer(100, 1000, 0, 0);
    w.player->transform().setPosition(kOnCircle);
    w.Run(0.2f);
    EXPECT_EQ(w.info->curHP, 200) << "the shared player reference is the new scene's";
}

}  // namespace
}  // namespace game
