// The character-skill objects (support orb, mana vestige, mana wave) and the proc objects (chain
// lightning, explosions, red counter-attack, fire armour) in a headless scene on the fixed step,
// with monsters that record their hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "items/equipment_manager.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "player/char_controller.h"
#include "player/pet_manager.h"
#include "skill_scene_fixture.h"
#include "skills/chain_lightning.h"
#include "skills/char_skill_templates.h"
#include "skills/explosion.h"
#include "skills/fire_armor_skill.h"
#include "skills/gold_explosion.h"
#include "skills/mana_orb_char_skill.h"
#include "skills/mana_vestige_char_skill.h"
#include "skills/mana_wave_char_skill.h"
#include "skills/red_counter_attack_skill.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::RecordingMonster;
using test::SkillScene;
using CS = CharSkillManager::CharSkill;

// A round power makes the expected numbers easy to check: a factor of 1.5 without bonuses gives
// 1500, and a bonus of 0.5 on top of that gives 2250.
constexpr std::int64_t kPower = 1000;

// A skill scene whose player's best skill power is kPower (slot 0 at level index 0).
class ProcScene : public SkillScene {
public:
    ProcScene() : SkillScene({}, true) {
        // Past the tree's check a frame after its start, which would refund levels set in memory.
        Step(1);
        // Slots 1 and 2 hold zero, so the best skill is slot 0. ProcDamage asserts that Power()
        // really is kPower before it relies on it.
        w.player->amountSkillPower = {rt::BigInt(kPower), rt::BigInt(0), rt::BigInt(0)};
    }
    rt::BigInt Power() const { return w.player->GetBestSkillLevelScaledPower(); }
    // The offset is measured from where the player stands at the moment of the call. With y left
    // at 0 the point is level with the player, which lets tests expect a push along x alone.
    rt::Vec2 Far(float x, float y = 0.0f) const { return w.Position() + rt::Vec2{x, y}; }
    // A copy of a proc pool, triggered at `at`.
    ChainLightning* Chain(rt::Vec2 at) {
        // The BigInt(1) does not show in the recorded hits: the strikes are expected at 1500, the
        // player's power times the object's own factor.
        w.effects->CreateChainLightning(at.x, at.y, 0.0f, rt::BigInt(1));
        return LastActive<ChainLightning>(w.effects->chainLightnings);
    }
    Explosion* Blast(rt::Vec2 at) {
        // As in Chain(), the amount passed here is not the damage expected from the strikes, which
        // is 2000.
        w.effects->CreateExplosion(at.x, at.y, 0.0f, rt::BigInt(1));
        return LastActive<Explosion>(w.effects->explosions);
    }
    // Walks the pool in list order and returns the component of the first active object, or
    // nullptr when none is active. With several copies running, this is the one nearest the front
    // of the list, so tests that need a particular copy trigger just one.
    template <class T>
    static T* LastActive(EffectManager::ListPool& p) {
        // The null check comes first because an entry can outlive its object:
        // DestroyedPoolEntryIsSkipped destroys a pooled object while the pool still lists it.
        for (const auto& r : p.pool.objects())
            if (r && r->activeSelf()) return r->getComponent<T>();
        return nullptr;
    }
    rt::GameObject* PlayerChild(const char* name) const { return w.playerObj->find(name); }
};

// Merges the hits of all the given monsters into one timeline and returns who was struck, earliest
// first. A monster struck twice appears twice, so comparing the result with a list checks both the
// order and the number of strikes.
std::vector<const RecordingMonster*> StrikeOrder(const std::vector<RecordingMonster*>& ms) {
    struct At {
        double t;
        const RecordingMonster* m;
    };
    std::vector<At> all;
    for (const RecordingMonster* m : ms)
        for (const test::RecordedHit& h : m->hits) all.push_back({h.at, m});
    // The sort is stable so that hits recorded at the same time keep the order in which the
    // monsters were passed, which makes the result repeatable.
    std::stable_sort(all.begin(), all.end(), [](const At& a, const At& b) { return a.t < b.t; });
    std::vector<const RecordingMonster*> out;
    for (const At& a : all) out.push_back(a.m);
    return out;
}

// ---------------------------------------------------------------- damage

struct DamageCase {
    // Read by CaseName to label the case, so it has to be unique in the table and usable as a test
    // name.
    const char* name;
    double artifact;  // the artifact bonus of the object's element
    double factor;    // the object's own factor
    // Chooses which bonuses Damage() applies. The None row expects 2000 despite an artifact bonus
    // of 0.7.
    ProcBonus bonus;
    std::int64_t expected;
};

class ProcDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ProcDamage, IsPowerTimesFactorTimesTheElementBonuses) {
    const DamageCase& c = GetParam();
    ProcScene s;
    // All three element bonuses get the same number, so a row needs one artifact value whichever
    // element its ProcBonus reads.
    s.w.artifacts->amountLightningSpDamagePlusPer = static_cast<float>(c.artifact);
    s.w.artifacts->amountNormalSpDamagePlusPer = static_cast<float>(c.artifact);
    s.w.artifacts->amountFireSpDamagePlusPer = static_cast<float>(c.artifact);
    ProcRefs refs;
    // Find runs after the artifact bonuses are set and before Damage(), which needs the references
    // it collects from the scene.
    refs.Find(s.w.scene);
    ASSERT_EQ(s.Power(), rt::BigInt(kPower));
    EXPECT_EQ(refs.Damage(c.factor, c.bonus), rt::BigInt(c.expected));
}

// Expected values are power times factor times one plus the bonus. For chain lightning that is
// 1000 x 1.5 = 1500 plain, and 1500 x 1.5 = 2250 with a bonus of 0.5. The fire armour row is 1000
// x 1.3 = 1300, and the mana wave row is the plain 4000 x 1.5 = 6000.
INSTANTIATE_TEST_SUITE_P(
    Table, ProcDamage,
    ::testing::Values(DamageCase{"ChainLightningPlain", 0.0, ChainLightning::kFactor, ProcBonus::Lightning, 1500},
                      DamageCase{"ChainLightningHalfBonus", 0.5, ChainLightning::kFactor, ProcBonus::Lightning, 2250},
                      DamageCase{"ExplosionSoulBonus", 0.25, Explosion::kFactor, ProcBonus::Soul, 2500},
                      DamageCase{"GoldExplosionFractionDropped", 0.1, GoldExplosion::kFactor, ProcBonus::Soul, 1375},
                      DamageCase{"RedCounter", 0.0, RedCounterAttackSkill::kFactor, ProcBonus::Soul, 1500},
                      DamageCase{"FireArmorFireBonus", 0.3, FireArmorSkill::kFactor, ProcBonus::Fire, 1300},
                      DamageCase{"ManaWave", 0.5, ManaWaveCharSkill::kFactor, ProcBonus::Soul, 6000},
                      DamageCase{"OrbMissile", 0.2, ManaOrbCharSkill::kFactor, ProcBonus::SoulNoEquipment, 3000},
                      DamageCase{"VestigeIgnoresBonuses", 0.7, ManaVestigeCharSkill::kFactor, ProcBonus::None, 2000}),
    test_support::CaseName{});

// ---------------------------------------------------------------- chain lightning

TEST(ChainLightningProc, StrikesThreeMonstersOnceEachNearestFirstAndEnds) {
    ProcScene s;
    RecordingMonster* a = s.AddMonster(s.Far(6.0f));
    RecordingMonster* b = s.AddMonster(s.Far(8.0f));
    RecordingMonster* c = s.AddMonster(s.Far(9.5f));
    s.Step(1);
    // Triggered on top of the first monster, so a is the nearest target and the jumps then run
    // outwards to b and c.
    ChainLightning* chain = s.Chain(a->transform().position());
    ASSERT_NE(chain, nullptr);
    s.RunFor(0.2);
    const std::vector<RecordingMonster*> ms = {a, b, c};
    EXPECT_EQ(StrikeOrder(ms), (std::vector<const RecordingMonster*>{a, b, c}));
    for (const RecordingMonster* m : ms) {
        ASSERT_EQ(m->hits.size(), 1u);
        EXPECT_EQ(m->hits[0].damage, rt::BigInt(1500));
        EXPECT_TRUE(m->hits[0].skill);
        EXPECT_EQ(m->hits[0].element, PlayerDamageElement::None);
    }
    // Monsters a and b stand at the same height, 6 and 8 units out, so the jump points straight
    // along x and the whole push of 1200 shows in that component.
    EXPECT_NEAR(b->hits[0].push.x, 1200.0f, 1.0f) << "pushed along the jump from a to b";
    EXPECT_TRUE(chain->gameObject().activeSelf()) << "it lingers 0.3 s after the last strike";
    s.RunFor(0.3);
    EXPECT_FALSE(chain->gameObject().activeSelf());
    // A finished copy goes back to the pool to be used again, so the list of struck colliders and
    // the damage must both be cleared; a leftover id could make the next chain pass over a
    // monster.
    EXPECT_TRUE(chain->hitColIds.empty());
    EXPECT_EQ(chain->damage, rt::BigInt(0));
}

TEST(ChainLightningProc, StopsAfterTenStrikes) {
    ProcScene s;
    std::vector<RecordingMonster*> row;
    // The monsters stand 3 units apart, at 6, 9, 12 and so on up to 36. The eleventh is as near to
    // the tenth as the others are to each other, so the strike limit spares it and not the
    // distance.
    for (int i = 0; i < 11; ++i) row.push_back(s.AddMonster(s.Far(6.0f + 3.0f * static_cast<float>(i))));
    s.Step(1);
    s.Chain(row[0]->transform().position());
    s.RunFor(1.5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(row[static_cast<std::size_t>(i)]->hits.size(), 1u) << i;
    EXPECT_TRUE(row[10]->hits.empty());
    EXPECT_EQ(StrikeOrder(row).front(), row[0]);
}

TEST(ChainLightningProc, ListsAMonsterWithTwoHitBoxesOnce) {
    ProcScene s;
    RecordingMonster* a = s.AddMonster(s.Far(6.0f));
    // The extra box is a child of the monster and carries the same tag as its regular hit box, so
    // the scan meets two colliders that belong to one monster.
    rt::GameObject* second = s.w.scene.createObject("HitBox2", &a->gameObject());
    second->setTag(MonsterInfo::kHitBoxTag);
    auto* box = second->addComponent<rt::BoxCollider2D>();
    box->setTrigger(true);
    box->setSize({0.5f, 0.5f});
    RecordingMonster* b = s.AddMonster(s.Far(7.0f));
    s.Step(1);
    ChainLightning* chain = s.Chain(a->transform().position());
    s.Step(1);  // the first of the scan's two physics steps
    // The count is read while the scan is still running. This assertion makes the test stop here,
    // rather than compare a meaningless number, if the scan should end sooner.
    ASSERT_TRUE(chain->monsterCheckingOn);
    // Two monsters with three tagged boxes between them must count as 2, not 3.
    EXPECT_EQ(chain->nowMonNumInRadar, 2);
    s.RunFor(0.5);
    // For a, the test asks for at least one hit; the exact count of one is required of b alone.
    EXPECT_FALSE(a->hits.empty());
    EXPECT_EQ(b->hits.size(), 1u);
}

TEST(ChainLightningProc, LeavesDeadMonstersOut) {
    ProcScene s;
    RecordingMonster* a = s.AddMonster(s.Far(6.0f));
    RecordingMonster* dead = s.AddMonster(s.Far(7.0f));
    // Set before the first step, so the monster is already dead when the chain starts. It stands 1
    // unit from a, well within the 3-unit jumps that StopsAfterTenStrikes shows, so distance
    // cannot be what spares it.
    dead->isAlive = false;
    s.Step(1);
    s.Chain(a->transform().position());
    s.RunFor(0.5);
    EXPECT_EQ(a->hits.size(), 1u);
    EXPECT_TRUE(dead->hits.empty());
}

// ---------------------------------------------------------------- blasts

TEST(ExplosionProc, StrikesInsideAndWalkingInOnceEachDuringItsWindow) {
    // The blast's life is followed in three stretches: 0.1 s for the monster already inside, 0.1 s
    // for the one walking in, then 0.9 s more, which reaches 1.1 s in total and so passes the
    // blast's end at 0.95 s.
    ProcScene s;
    RecordingMonster* inside = s.AddMonster(s.Far(6.0f));
    RecordingMonster* walker = s.AddMonster(s.Far(12.0f));
    s.Step(1);
    Explosion* blast = s.Blast(s.Far(6.5f));
    ASSERT_NE(blast, nullptr);
    s.RunFor(0.1);
    ASSERT_EQ(inside->hits.size(), 1u);
    EXPECT_EQ(inside->hits[0].damage, rt::BigInt(2000));
    // The monster stands at 6 and the centre is at 6.5, so pushing it away means towards negative
    // x.
    EXPECT_LT(inside->hits[0].push.x, -1399.0f) << "pushed away from the centre";
    EXPECT_EQ(inside->hits[0].element, PlayerDamageElement::Normal);
    walker->transform().setPosition(s.Far(6.8f));  // walks in while the window is open
    s.RunFor(0.1);
    EXPECT_EQ(walker->hits.size(), 1u);
    s.RunFor(0.9);
    EXPECT_EQ(inside->hits.size(), 1u) << "staying inside is one hit";
    EXPECT_FALSE(blast->gameObject().activeSelf()) << "done after 0.95 s";
}

TEST(ExplosionProc, CutByAStageChangeStrikesNothing) {
    ProcScene s;
    RecordingMonster* m = s.AddMonster(s.Far(6.0f));
    s.Step(1);
    // The blast sits exactly on the monster, so if it struck at all the monster would record it.
    Explosion* blast = s.Blast(s.Far(6.0f));
    // Called before any step has run, so the blast is cut before it can strike. The cut also
    // zeroes the damage, which is what keeps the later reactivation harmless.
    s.w.effects->AllDisableEffectsWithStageEnd();
    EXPECT_EQ(blast->damage, rt::BigInt(0));
    blast->gameObject().setActive(true);  // a stray reactivation without a trigger
    s.RunFor(0.5);
    EXPECT_TRUE(m->hits.empty());
}

TEST(ExplosionProc, OneRollArmsBothProcsAndTheNextHitReleasesBoth) {
    ProcScene s;
    s.w.equipment->chainLightning = 1;
    s.w.equipment->explosion = 1;
    // Two low draws are queued because a single RollOnHitEffect call tests both procs. With both
    // effects set to 1, each flag ends up raised.
    s.w.random.pushUnit(0.01).pushUnit(0.01);
    s.w.player->RollOnHitEffect();
    EXPECT_TRUE(s.w.player->pendingChainProc);
    EXPECT_TRUE(s.w.player->pendingExplosionProc);
    RecordingMonster* m = s.AddMonster(s.Far(6.0f));
    s.Step(1);
    // One call has to clear both flags and start both effects; a flag left up would release its
    // effect again on a later hit.
    s.w.player->TryConsumePendingProc(m, rt::BigInt(5));
    EXPECT_FALSE(s.w.player->pendingChainProc);
    EXPECT_FALSE(s.w.player->pendingExplosionProc);
    EXPECT_EQ(s.w.effects->chainLightnings.pool.activeCount(), 1u);
    EXPECT_EQ(s.w.effects->explosions.pool.activeCount(), 1u);
    s.RunFor(0.5);
    EXPECT_EQ(m->hits.size(), 2u) << "one strike of each";
}

TEST(ExplosionProc, PoolGrowsWhenEveryCopyIsBusy) {
    ProcScene s;
    const std::size_t before = s.w.effects->explosions.pool.size();
    // The loop runs before + 1 times without a step in between, so no blast can finish. A pool of
    // 10 would see 11 blasts: the first ten take the existing copies and the eleventh forces one
    // new copy.
    for (std::size_t i = 0; i <= before; ++i) s.Blast(s.Far(30.0f));
    EXPECT_EQ(s.w.effects->explosions.pool.size(), before + 1);
    // One second outlasts the blast's 0.95 s, so the copies are free again before the reuse check.
    s.RunFor(1.0);
    EXPECT_EQ(s.w.effects->explosions.pool.activeCount(), 0u);
    s.Blast(s.Far(30.0f));
    EXPECT_EQ(s.w.effects->explosions.pool.size(), before + 1) << "a finished copy is reused";
}

TEST(GoldExplosionProc, MonsterGoldBecomesABlastButTreasureStaysGold) {
    ProcScene s;
    s.w.equipment->goldExplosion = 1;
    // The last argument separates the two kinds of gold: false is the monster's, which becomes a
    // blast, and true is treasure.
    s.w.effects->CreateGoldBall(1.0f, 1.0f, 0.0f, rt::BigInt(50), false);
    EXPECT_EQ(s.w.effects->goldExplosions.pool.activeCount(), 1u);
    s.w.effects->CreateGoldBall(1.0f, 1.0f, 0.0f, rt::BigInt(50), true);
    // No time has passed since the first call, so its blast is still active. A count that stays at
    // 1 shows that the treasure added none.
    EXPECT_EQ(s.w.effects->goldExplosions.pool.activeCount(), 1u) << "treasure gold stays a ball";
}

TEST(ManaWaveSkill, StrikesAMonsterWalkingInDuringItsWindowOnce) {
    ProcScene s;
    RecordingMonster* walker = s.AddMonster(s.Far(9.0f));
    RecordingMonster* inside = s.AddMonster(s.Far(2.0f));
    s.Step(1);
    rt::GameObject* wave = s.PlayerChild("ManaWave0");
    ASSERT_NE(wave, nullptr);
    // The object is switched on before SetManaWave is called; the red counter-attack and fire
    // armour tests keep the same order.
    wave->setActive(true);
    wave->getComponent<ManaWaveCharSkill>()->SetManaWave();
    s.RunFor(0.1);
    // The walker starts 9 units out, beyond the wave's reach, and is moved in 0.1 s after the
    // release. Its single hit therefore comes from entering the open window, not from the start of
    // the wave.
    walker->transform().setPosition(s.Far(2.5f, 0.5f));
    s.RunFor(0.1);
    s.RunFor(1.0);
    ASSERT_EQ(walker->hits.size(), 1u);
    EXPECT_EQ(walker->hits[0].damage, rt::BigInt(4000));
    ASSERT_EQ(inside->hits.size(), 1u);
    // The monster is level with the player and to the right, so the full push of 2800 lies along
    // positive x.
    EXPECT_NEAR(inside->hits[0].push.x, 2800.0f, 1.0f) << "away from the player";
    EXPECT_FALSE(wave->activeSelf());
}

TEST(ManaWaveSkill, OneHitInFiveThatGetsThroughReleasesAWave) {
    // The intake's draw of 0 to 99 decides: up to 19 releases the next wave, 20 and above none
    // (every draw of the hit reads the same unit value; none of them makes it miss).
    for (const auto& [draw, waves] : {std::pair{0.15, 1}, std::pair{0.25, 0}}) {
        // Each draw gets its own scene, so the wave and the waveCount of 1 from the first draw
        // cannot carry over into the second.
        ProcScene s;
        s.w.SetSkill(CS::ManaWave, 1);
        // A unit value of 0.15 becomes a draw of 15, below 20, and releases a wave; 0.25 becomes
        // 25 and releases none.
        s.w.random.setFallback(draw);
        s.w.player->TakenDamage(rt::BigInt(1), {}, false, 0.0f, false);
        EXPECT_EQ(s.PlayerChild("ManaWave0")->getComponent<ManaWaveCharSkill>()->waveCount, waves) << draw;
        EXPECT_EQ(s.PlayerChild("ManaWave0")->activeSelf(), waves == 1) << draw;
    }
}

TEST(RedCounterProc, BlastsAroundThePlayerWithItsOwnDamage) {
    ProcScene s;
    RecordingMonster* m = s.AddMonster(s.Far(-2.0f));
    s.Step(1);
    rt::GameObject* counter = s.PlayerChild("RedCounterAttack1");
    counter->setActive(true);
    // The 99 given here must not turn up in the hit: the expected damage is 1500, taken from the
    // player's power and the object's own factor.
    counter->getComponent<RedCounterAttackSkill>()->SetManaWave(rt::BigInt(99), 3);
    s.RunFor(1.0);
    ASSERT_EQ(m->hits.size(), 1u);
    EXPECT_EQ(m->hits[0].damage, rt::BigInt(1500));
    // The monster is on the player's left, so a push away from the player is negative.
    EXPECT_NEAR(m->hits[0].push.x, -3200.0f, 1.0f);
    EXPECT_FALSE(counter->activeSelf());
}

TEST(FireArmorProc, StrikesOncePerSecondWindowAndANewcomerAtOnce) {
    ProcScene s;
    RecordingMonster* inside = s.AddMonster(s.Far(1.0f));
    RecordingMonster* late = s.AddMonster(s.Far(12.0f));
    s.Step(1);
    rt::GameObject* aura = s.PlayerChild("FireArmor");
    ASSERT_NE(aura, nullptr);
    aura->setActive(true);
    auto* armor = aura->getComponent<FireArmorSkill>();
    armor->SetFireArmor(1);
    s.RunFor(0.5);
    EXPECT_EQ(inside->hits.size(), 1u);
    // Moved in at 0.5 s, halfway through the first window. It is struck on entering and again in
    // the windows at 1 and 2 s, which makes three hits, the same as the monster that was inside
    // from the start.
    late->transform().setPosition(s.Far(-1.0f));
    s.RunFor(0.1);
    EXPECT_EQ(late->hits.size(), 1u) << "entering mid-window is struck at once";
    s.RunFor(2.0);  // to 2.6 s: windows at 0, 1 and 2 s
    EXPECT_EQ(inside->hits.size(), 3u);
    EXPECT_EQ(late->hits.size(), 3u);
    EXPECT_EQ(inside->hits[0].element, PlayerDamageElement::Fire);
    EXPECT_EQ(inside->hits[0].damage, rt::BigInt(1000));
    armor->UnsetFireArmor();
    EXPECT_FALSE(aura->activeSelf());
    // Long enough for another window to open if the aura were still running, so an unchanged count
    // shows that UnsetFireArmor stopped it.
    s.RunFor(1.5);
    EXPECT_EQ(inside->hits.size(), 3u);
}

// ---------------------------------------------------------------- mana vestige

TEST(ManaVestigeSkill, WithoutAMonsterInTheRadarEndsAtOnce) {
    ProcScene s;
    s.w.effects->CreateManaVestige();
    // Checked without a step after the call: with nothing to chase, the vestige is already
    // inactive when CreateManaVestige returns.
    EXPECT_EQ(s.w.effects->manaVestiges.pool.activeCount(), 0u);
}

TEST(ManaVestigeSkill, HomesInStrikesOnceAndGoesBackToItsPool) {
    ProcScene s;
    RecordingMonster* m = s.AddMonster(s.Far(3.0f));
    s.RunFor(0.1);  // the radar lists it
    s.w.effects->CreateManaVestige();
    ManaVestigeCharSkill* v = ProcScene::LastActive<ManaVestigeCharSkill>(s.w.effects->manaVestiges);
    ASSERT_NE(v, nullptr);
    s.RunFor(4.5);
    ASSERT_EQ(m->hits.size(), 1u);
    EXPECT_EQ(m->hits[0].damage, rt::BigInt(2000));
    // Unlike the strikes of chain lightning and the orb's missiles, this hit is not flagged as a
    // skill hit.
    EXPECT_FALSE(m->hits[0].skill);
    EXPECT_GE(m->hits[0].at - 0.0, 0.3) << "its colliders come on at 0.3 s";
    s.RunFor(1.5);
    EXPECT_FALSE(v->gameObject().activeSelf()) << "back in the pool";
    EXPECT_TRUE(v->gameObject().scene().find("GameManager") != nullptr);
}

TEST(ManaVestigeSkill, AWallEndsItWithoutDamage) {
    ProcScene s;
    RecordingMonster* m = s.AddMonster(s.Far(4.0f));
    rt::GameObject* wall = s.w.scene.createObject("Wall");
    wall->setTag("World");
    wall->transform().setPosition(s.Far(2.0f));
    // The wall is 0.4 wide and 8 high and is centred 2 units out, so it covers x from 1.8 to 2.2
    // and 4 units above and below the player's height. That closes the direct way to the monster
    // at 4.
    wall->addComponent<rt::BoxCollider2D>()->setSize({0.4f, 8.0f});
    s.RunFor(0.1);
    s.w.effects->CreateManaVestige();
    // The same 4.5 s within which the homing test records its hit, so an empty list means the wall
    // stopped the vestige and not that time ran out.
    s.RunFor(4.5);
    EXPECT_TRUE(m->hits.empty());
}

TEST(ManaVestigeSkill, DestroyedPoolEntryIsSkipped) {
    ProcScene s;
    s.w.SetSkill(CS::ManaVestige, 1);
    auto& pool = s.w.effects->manaVestiges.pool;
    ASSERT_GT(pool.size(), 0u);
    // Destroys the object behind the first entry but leaves the pool's list alone. After the step,
    // the next release has to pass over that entry and take a live one.
    s.w.scene.destroy(pool.objects()[0].get());
    s.Step(1);
    s.AddMonster(s.Far(3.0f));
    s.RunFor(0.1);
    s.w.effects->CreateManaVestige();
    EXPECT_EQ(pool.activeCount(), 1u);
}

TEST(ManaVestigeSkill, LevelTwoReleasesOnHalfTheSwings) {
    ProcScene s;
    s.w.SetSkill(CS::ManaVestige, 2);
    // A monster has to be in the radar, since a vestige without a target ends at once and would
    // not be counted.
    s.AddMonster(s.Far(3.0f));
    s.RunFor(0.1);
    // Draws below 50 release one.
    for (int draw : {49, 50, 0, 99}) {
        // Each swing uses up one queued draw. Of 49, 50, 0 and 99, the draws 49 and 0 fall below
        // 50, so two vestiges are expected; 49 and 50 mark the two sides of the limit.
        s.w.random.pushInt(draw);
        s.w.controller->ForceSetAttackBox(true);
        s.w.controller->ForceSetAttackBox(false);
    }
    EXPECT_EQ(s.w.effects->manaVestiges.pool.activeCount(), 2u);
}

// ---------------------------------------------------------------- support orb

class OrbScene : public ProcScene {
public:
    // The level has to be set before SetManaOrb, which makes or removes the orb according to the
    // level it finds.
    OrbScene() {
        w.SetSkill(CS::SupportOrb, 1);
        w.controller->SetManaOrb();
        orb = w.controller->manaOrbCharSkill.get();
    }
    // A plain pointer that does not own the orb. It must not be used after the skill is unlearned,
    // because SetManaOrb then destroys the object.
    ManaOrbCharSkill* orb = nullptr;
};

TEST(SupportOrb, FiresAtTheNearestMonsterAndItsMissileStrikes) {
    OrbScene s;
    ASSERT_NE(s.orb, nullptr);
    // The orb rests up and to the left of the player facing right.
    RecordingMonster* near = s.AddMonster(s.Far(-3.0f, 1.0f));
    // Farther away than the other monster from both the player and the orb, which rests on the
    // left side. It must stay untouched during the whole run.
    RecordingMonster* far = s.AddMonster(s.Far(4.0f, 1.0f));
    s.RunFor(1.6);
    ASSERT_FALSE(near->hits.empty());
    EXPECT_EQ(near->hits[0].damage, rt::BigInt(2500));
    EXPECT_TRUE(near->hits[0].skill);
    EXPECT_EQ(near->hits[0].element, PlayerDamageElement::Normal);
    EXPECT_TRUE(far->hits.empty());
}

TEST(SupportOrb, JumpsBackFromMoreThanTenUnits) {
    OrbScene s;
    s.RunFor(0.5);
    const rt::Vec2 far = s.Far(40.0f, 0.0f);
    s.orb->transform().setPosition(far);
    // The body is moved together with the transform, so that neither still holds the old place
    // when the next physics step runs.
    if (auto* body = s.orb->getComponent<rt::Rigidbody2D>()) body->setPosition(far);
    s.RunFor(0.1);
    EXPECT_LT((s.orb->transform().position() - s.w.Position()).length(), 4.0f);
}

TEST(SupportOrb, SkipsTheShotWhileAllTenMissilesFly) {
    OrbScene s;
    // Switching all the missiles on by hand leaves no free one. The orb has to pass over the shot
    // instead of reusing a missile that is already out, and the count of 10 at the end confirms
    // that none was added or taken back.
    for (const auto& m : s.orb->missileObjs) m->setActive(true);
    RecordingMonster* near = s.AddMonster(s.Far(3.0f, 1.0f));
    s.RunFor(0.9);
    EXPECT_TRUE(near->hits.empty());
    EXPECT_EQ(s.orb->MissilesOut(), 10);
}

TEST(SupportOrb, UnlearningDestroysTheOrbAndItsMissiles) {
    OrbScene s;
    // Both references are taken while the orb is alive, because its missile list cannot be reached
    // through the pointer afterwards. They turn false once their objects are destroyed, which the
    // step below allows to complete.
    rt::Ref<rt::GameObject> missile = s.orb->missileObjs[0];
    rt::Ref<rt::GameObject> orbObj(&s.orb->gameObject());
    s.w.SetSkill(CS::SupportOrb, 0);
    s.w.controller->SetManaOrb();
    s.Step(1);
    EXPECT_FALSE(orbObj);
    EXPECT_FALSE(missile);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// ---------------------------------------------------------------- the tree's pushes in the scene

TEST(CharSkillPushes, EachPurchaseReachesWhatItChanges) {
    // Here the real pushes run against a full scene, whereas the tree tests record them. Each
    // purchase is checked by its effect on the player, the controller or the pool, and the refund
    // has to undo all three.
    ProcScene s;
    CharSkillManager& tree = *s.w.charSkills;
    tree.haveCharSkillPoint[0] = 30;
    tree.amountCharSkillPoint[0] = 30;

    const std::int64_t hp = s.w.player->GetMaxHP();
    ASSERT_TRUE(tree.UpgradeCharSkill(static_cast<int>(CS::HpUp)));
    EXPECT_EQ(s.w.player->GetMaxHP(), hp + 50) << "Vitality I";

    // SupportOrb requires DecreaseSkillDelay, so this level opens it. Buying the orb in turn opens
    // ManaVestige further down.
    s.w.SetSkill(CS::DecreaseSkillDelay, 1);
    ASSERT_FALSE(s.w.controller->manaOrbCharSkill);
    ASSERT_TRUE(tree.UpgradeCharSkill(static_cast<int>(CS::SupportOrb)));
    EXPECT_TRUE(s.w.controller->manaOrbCharSkill) << "the orb is made";

    s.w.effects->ReleaseManaVestige();
    ASSERT_TRUE(tree.UpgradeCharSkill(static_cast<int>(CS::ManaVestige)));
    EXPECT_EQ(s.w.effects->manaVestiges.pool.size(), 20u) << "the pool of vestiges is made";

    tree.ResetAllCharSkills();
    // A frame passes before the checks, so the destroyed orb's reference reads as empty.
    s.Step(1);
    EXPECT_EQ(s.w.player->GetMaxHP(), hp);
    EXPECT_FALSE(s.w.controller->manaOrbCharSkill) << "the orb goes with the refund";
    EXPECT_EQ(s.w.effects->manaVestiges.pool.size(), 0u);
}

}  // namespace
}  // namespace game
