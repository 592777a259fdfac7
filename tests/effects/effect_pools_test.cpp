// The effect manager's pools: the fixed per-skill hit pools and the player's hit flashes (they
// never grow), the list pools (first inactive copy, else one more), the pools that need their
// template, the mana vestiges following their character skill, and the stage end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../player/body_test_world.h"
#include "effects/effect_templates.h"
#include "game/art_paths.h"
#include "support/scoped_art_rules.h"
#include "skills/geomsung_soul_swords_system.h"
#include "skills/gold_explosion.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::BodyWorld;
using SN = SkillManager::SkillName;

// There is no SetUp: each test calls Build itself, because some have to change a template path
// before the pools are filled from it.
class EffectPools : public ::testing::Test {
protected:
    // The scene with "Effects"; `beforeFirstFrame` runs after every awake, before any start.
    void Build(const std::function<void(EffectManager&)>& beforeFirstFrame = {}) {
        w = std::make_unique<BodyWorld>();
        // The callback receives the manager through the world, since `fx` is assigned only after
        // Build returns and is still null in here.
        w->Build([&](BodyWorld& world) {
            world.scene.createObject("Effects");
            if (beforeFirstFrame) beforeFirstFrame(*world.effects);
        });
        fx = w->effects;
    }

    std::unique_ptr<BodyWorld> w;
    EffectManager* fx = nullptr;
};

// `skill` is the index of a hit pool: 0 is the plain attack and the others are SkillName values
// cast to int. `path` is the template its copies are made from and `size` how many the pool holds.
struct HitTableCase {
    const char* name;
    int skill;
    const char* path;
    int size;
};

class HitEffectTable : public ::testing::TestWithParam<HitTableCase> {};

TEST_P(HitEffectTable, PathAndSize) {
    const HitTableCase& c = GetParam();
    // Path and size are pure functions of the index, so no world is built for the table.
    EXPECT_EQ(EffectManager::HitEffectPath(c.skill), c.path);
    EXPECT_EQ(EffectManager::HitEffectPoolSize(c.skill), c.size);
}

// A path is the skill's name with "Hit" behind it, after a trailing "Up" is cut: FireSlashUp gives
// FireSlash and then FireSlashHit. In these rows 30 is the common size, with 40 and 50 for a few
// skills. Index 56 lies past the last skill: it falls back to the plain path but with size 0, so
// it has no copies to show.
INSTANTIATE_TEST_SUITE_P(
    Table, HitEffectTable,
    ::testing::Values(HitTableCase{"Plain attack", 0, "Prefabs/Skill/NormalHit", 40},
                      HitTableCase{"Plain skill", static_cast<int>(SN::BigSwing), "Prefabs/Skill/BigSwingHit", 30},
                      HitTableCase{"Up shares the base template", static_cast<int>(SN::FireSlashUp),
                                   "Prefabs/Skill/FireSlashHit", 30},
                      HitTableCase{"Up removed from a long name", static_cast<int>(SN::DashPushAttackUp),
                                   "Prefabs/Skill/DashPushAttackHit", 30},
                      HitTableCase{"Forty", static_cast<int>(SN::ChThreeSlash), "Prefabs/Skill/ChThreeSlashHit", 40},
                      HitTableCase{"Fifty", static_cast<int>(SN::PurpleWaveGeomgi),
                                   "Prefabs/Skill/PurpleWaveGeomgiHit", 50},
                      HitTableCase{"Last skill", static_cast<int>(SN::RapidFlame), "Prefabs/Skill/RapidFlameHit", 30},
                      HitTableCase{"Past the table", 56, "Prefabs/Skill/NormalHit", 0}),
    test_support::CaseName{});

TEST_F(EffectPools, HitIndexOutsideTheTableDoesNothing) {
    Build();
    // The scene's object count is the evidence: a pool built for a bad index would add its copies
    // to the scene even if none of them were switched on.
    const std::size_t objects = w->scene.objectCount();
    fx->UseHitEffect(1.0f, 1.0f, 0.0f, 56);
    // Both ends of the range matter, since the index selects an array element: 56 is one past the
    // last skill and -1 lies below the first.
    fx->UseHitEffect(1.0f, 1.0f, 0.0f, -1);
    EXPECT_EQ(w->scene.objectCount(), objects) << "no pool is built";
    for (const EffectManager::HitEffect& record : fx->hitEffects) EXPECT_EQ(record.activeCount(), 0);
}

TEST_F(EffectPools, TheFortyFirstSimultaneousPlainHitShowsNothing) {
    Build();
    // A reference, not a copy, so the counts read further down are those of the live pool.
    const EffectManager::HitEffect& plain = fx->hitEffects[0];
    ASSERT_TRUE(plain.built) << "built when the manager is created";
    ASSERT_EQ(plain.pool.size(), 40u);
    const std::size_t objects = w->scene.objectCount();
    // Copies are handed out in list order, so request i lands on copy i. The last of the forty
    // therefore shows x = 39, and its z is the 0.5 passed in.
    for (int i = 0; i < 40; ++i) fx->UseHitEffect(static_cast<float>(i), 2.0f, 0.5f, 0);
    EXPECT_EQ(plain.activeCount(), 40);
    rt::GameObject* last = plain.pool.back().get();
    EXPECT_EQ(last->transform().position(), (rt::Vec2{39.0f, 2.0f}));
    EXPECT_FLOAT_EQ(last->transform().z(), 0.5f);
    // No earlier hit used x = 100, so a copy found there would mean that a running flash had been
    // taken over for this request.
    fx->UseHitEffect(100.0f, 2.0f, 0.0f, 0);
    EXPECT_EQ(plain.pool.size(), 40u) << "a fixed pool never grows";
    EXPECT_EQ(w->scene.objectCount(), objects);
    for (const auto& r : plain.pool) EXPECT_NE(r->transform().position().x, 100.0f) << "no copy was moved";

    // The wait is the template's own play time plus a small margin, so the test follows the
    // template if its length changes.
    w->RunSeconds(EffectTemplatePlayTime(EffectManager::kNormalHitPath) + 0.05f);
    EXPECT_EQ(plain.activeCount(), 0) << "each switches itself off after playing";
    fx->UseHitEffect(0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(plain.activeCount(), 1);
}

TEST_F(EffectPools, PlayerHitFlashesAreThreeEach) {
    Build();
    // Four requests for three copies: the fourth finds none free and is dropped, in each of the
    // two pools separately.
    for (int i = 0; i < 4; ++i) {
        fx->UsePlayerHitEffect(0.0f, 0.0f, 0.0f);
        fx->UsePlayerArmorHitEffect(0.0f, 0.0f, 0.0f);
    }
    EXPECT_EQ(fx->playerHitEffect.pool.size(), 3u);
    EXPECT_EQ(fx->playerHitEffect.activeCount(), 3);
    EXPECT_EQ(fx->playerArmorHitEffect.pool.size(), 3u);
    EXPECT_EQ(fx->playerArmorHitEffect.activeCount(), 3);
    EXPECT_EQ(fx->playerArmorHitEffect.pool[0]->name(), "PlayerArmorHit(Clone)");
}

TEST_F(EffectPools, FireSlashUpBuildsThirtyCopiesOfFireSlashsTemplateAndUnequipDestroysThem) {
    Build();
    const int up = static_cast<int>(SN::FireSlashUp);
    // The pool is made ahead of any hit, as opposed to the first-hit path tried at the end of this
    // test.
    fx->CreateHitEffectPool(up);
    const EffectManager::HitEffect& record = fx->hitEffects[static_cast<std::size_t>(up)];
    ASSERT_EQ(record.pool.size(), 30u);
    for (const auto& r : record.pool) {
        EXPECT_EQ(r->name(), "FireSlashHit(Clone)");
        EXPECT_FALSE(r->activeSelf());
        EXPECT_EQ(r->parent(), w->scene.find("Effects"));
    }
    // A Ref turns false once its object is destroyed, so it may be asked after the pool is gone. A
    // raw pointer could not.
    rt::Ref<rt::GameObject> copy = record.pool[0];
    fx->DestroyHitEffectPool(up);
    EXPECT_FALSE(record.built);
    EXPECT_TRUE(record.pool.empty());
    // Index 0 goes through the same call but is left alone, because the plain attack has no
    // unequipping.
    fx->DestroyHitEffectPool(0);
    EXPECT_EQ(fx->hitEffects[0].pool.size(), 40u) << "the plain hit pool is never destroyed";
    // The record is emptied at once, while the copies themselves are gone only after a frame has
    // run.
    w->Frames(1);
    EXPECT_FALSE(copy) << "the copies are destroyed";

    // With the pool just destroyed, this hit has to build all thirty copies again before it can
    // switch on one.
    fx->UseHitEffect(0.0f, 0.0f, 0.0f, up);
    EXPECT_EQ(record.pool.size(), 30u) << "a hit of a skill without a pool builds it first";
    EXPECT_EQ(record.activeCount(), 1);
}

struct ListPoolCase {
    const char* name;
    // A pointer to member lets the table name a pool before any manager exists. Each test applies
    // it to the manager of its own world.
    EffectManager::ListPool EffectManager::*pool;
    std::size_t initial;
};

class ListPoolFill : public EffectPools, public ::testing::WithParamInterface<ListPoolCase> {};

TEST_P(ListPoolFill, FilledBeforeTheFirstFrame) {
    const ListPoolCase& c = GetParam();
    Build();
    // Member access binds tighter than the pointer-to-member operator, so this reads as
    // fx->*(c.pool).
    const EffectManager::ListPool& p = fx->*c.pool;
    ASSERT_EQ(p.pool.size(), c.initial);
    for (const auto& r : p.pool.objects()) {
        EXPECT_FALSE(r->activeSelf());
        EXPECT_EQ(r->parent(), w->scene.find("Effects"));
    }
}

using EM = EffectManager;
// The numbers are the copies waiting before anything has been asked for. The two rows with 0 fill
// on first use, so for them the loop over the copies has nothing to visit and the size is the
// whole check.
INSTANTIATE_TEST_SUITE_P(
    Table, ListPoolFill,
    ::testing::Values(ListPoolCase{"GoldExplosions", &EM::goldExplosions, 20},
                      ListPoolCase{"ChainLightnings", &EM::chainLightnings, 10},
                      ListPoolCase{"Explosions", &EM::explosions, 8},
                      ListPoolCase{"DeathMonEffects", &EM::deathMonEffects, 30},
                      ListPoolCase{"DeathBigMonEffects", &EM::deathBigMonEffects, 3},
                      ListPoolCase{"DeathBigBigMonEffects", &EM::deathBigBigMonEffects, 3},
                      ListPoolCase{"Bullets", &EM::bullets, 6}, ListPoolCase{"IceBullets", &EM::iceBullets, 6},
                      ListPoolCase{"PurpleBullets", &EM::purpleBullets, 6},
                      ListPoolCase{"SummonMonsterEffects", &EM::summonMonsterEffects, 10},
                      ListPoolCase{"ManaVestiges", &EM::manaVestiges, 20},
                      ListPoolCase{"LevelUpHitEffects", &EM::levelUpHitEffects, 15},
                      ListPoolCase{"BleedJudgmentsOnFirstUse", &EM::bleedJudgmentEffects, 0},
                      ListPoolCase{"SubFireDotSpotsOnFirstUse", &EM::subFireDotSpots, 0}),
    test_support::CaseName{});

TEST_F(EffectPools, ListPoolReusesTheFirstInactiveCopyAndGrowsByOne) {
    Build();
    rt::ObjectPool& p = fx->summonMonsterEffects.pool;
    // Exactly as many requests as there are copies, so the pool is used up without growing. The
    // next request is the one that has to add a copy.
    for (int i = 0; i < 10; ++i) fx->CreateSummonMonsterEffect(static_cast<float>(i), 0.0f, 0.0f);
    ASSERT_EQ(p.size(), 10u);
    EXPECT_EQ(p.activeCount(), 10u);
    fx->CreateSummonMonsterEffect(10.0f, 0.0f, 0.0f);
    ASSERT_EQ(p.size(), 11u) << "none free: one more copy";
    EXPECT_TRUE(p.objects()[10]->activeSelf());
    EXPECT_EQ(p.objects()[10]->parent(), w->scene.find("Effects"));

    // Copy 7 is freed before copy 3, yet 3 is taken next: the search goes by position in the list,
    // not by which copy became free first.
    p.objects()[7]->setActive(false);
    p.objects()[3]->setActive(false);
    fx->CreateSummonMonsterEffect(5.0f, 6.0f, 0.0f);
    EXPECT_EQ(p.size(), 11u);
    EXPECT_TRUE(p.objects()[3]->activeSelf()) << "the first inactive copy is taken";
    EXPECT_EQ(p.objects()[3]->transform().position(), (rt::Vec2{5.0f, 6.0f}));
    EXPECT_FALSE(p.objects()[7]->activeSelf());
}

TEST_F(EffectPools, PoolWithoutItsTemplateStaysEmptyAndItsRequestsDoNothing) {
    // The two pools cover both ways of filling: gold explosions are filled before the first frame,
    // bleed judgments on first use. The paths must be changed before that frame, or the first pool
    // would already hold copies of the real template.
    Build([](EffectManager& m) {
        m.goldExplosions.templatePath = "Prefabs/Test/NoGoldExplosion";
        m.bleedJudgmentEffects.templatePath = "Prefabs/Test/NoBleedJudgment";
    });
    EXPECT_EQ(fx->goldExplosions.pool.size(), 0u);
    // Counted after the pools were filled, so any object a failed request left behind would show
    // as a difference.
    const std::size_t objects = w->scene.objectCount();
    fx->CreateGoldExplosion(1.0f, 1.0f, 0.0f);
    fx->CreateBleedJudgment(1.0f, 1.0f, 0.0f);
    EXPECT_EQ(fx->goldExplosions.pool.size(), 0u);
    EXPECT_EQ(fx->bleedJudgmentEffects.pool.size(), 0u);
    EXPECT_EQ(w->scene.objectCount(), objects);

    // A missing template concerns its own pool alone: this request still gets its copy.
    fx->CreateExplosion(1.0f, 1.0f, 0.0f, rt::BigInt(5));
    EXPECT_EQ(fx->explosions.pool.activeCount(), 1u) << "the others are not affected";
}

TEST_F(EffectPools, ProcsTriggerTheirComponent) {
    Build();
    fx->CreateGoldExplosion(2.0f, 3.0f, 0.0f);
    rt::GameObject* burst = fx->goldExplosions.pool.objects()[0].get();
    ASSERT_TRUE(burst->activeSelf());
    EXPECT_EQ(burst->transform().position(), (rt::Vec2{2.0f, 3.0f}));
    // The burst deals five quarters of the player's best skill power, so a power of 100 gives 125.
    // The value is set by the request itself, before any frame has run.
    EXPECT_EQ(burst->getComponent<GoldExplosion>()->damage,
              w->player->GetBestSkillLevelScaledPower() * rt::BigInt(5) / rt::BigInt(4));
}

TEST_F(EffectPools, ManaVestigesFollowTheirCharacterSkill) {
    Build();
    // The copies are there from the start, although the character skill still stands at level 0.
    // Only a reset compares the pool with the skill.
    ASSERT_EQ(fx->manaVestiges.pool.size(), 20u);
    rt::Ref<rt::GameObject> copy = fx->manaVestiges.pool.objects()[0];
    fx->ResetCreateManaVestige();  // level 0
    EXPECT_EQ(fx->manaVestiges.pool.size(), 0u) << "released with the skill";
    w->Frames(1);
    EXPECT_FALSE(copy) << "its copies are destroyed";
    // The level alone changes nothing: the pool is filled again by the reset that follows.
    w->SetSkill(CharSkillManager::CharSkill::ManaVestige, 1);
    fx->ResetCreateManaVestige();
    EXPECT_EQ(fx->manaVestiges.pool.size(), 20u);
    fx->ResetCreateManaVestige();
    EXPECT_EQ(fx->manaVestiges.pool.size(), 20u) << "made only when empty";
    fx->CreateManaVestige();
    EXPECT_EQ(fx->manaVestiges.pool.activeCount(), 0u) << "no monster in the radar: it switches itself off";
}

TEST_F(EffectPools, StageEndSwitchesOffAllButPlayerHitFlashesAndBleedJudgments) {
    Build();
    // The component counts the calls that reach it, so the test can tell whether the stage end
    // passed the request on.
    auto* swords = w->playerObj->addComponent<GeomsungSoulSwordsSystem>();
    fx->geomsungOn = true;
    fx->UseHitEffect(0.0f, 0.0f, 0.0f, 0);
    // A skill hit beside the plain one shows that the stage end goes through the skill pools too.
    // IceSpear's pool is built by this very request.
    fx->UseHitEffect(0.0f, 0.0f, 0.0f, static_cast<int>(SN::IceSpear));
    fx->UsePlayerHitEffect(0.0f, 0.0f, 0.0f);
    fx->UsePlayerArmorHitEffect(0.0f, 0.0f, 0.0f);
    fx->CreateBleedJudgment(0.0f, 0.0f, 0.0f);
    fx->CreateGoldExplosion(0.0f, 0.0f, 0.0f);
    fx->CreateChainLightning(0.0f, 0.0f, 0.0f, rt::BigInt(1));
    fx->CreateExplosion(0.0f, 0.0f, 0.0f, rt::BigInt(1));
    fx->CreateDeathMonEffect(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    fx->CreateDeathBigMonEffect(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    fx->CreateDeathBigBigMonEffect(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    // The bullets are switched on by hand, without going through a shot. The mana vestige below is
    // too, since its own request would switch itself off with no monster near.
    for (EffectManager::ListPool* p : {&fx->bullets, &fx->iceBullets, &fx->purpleBullets})
        p->pool.objects()[0]->setActive(true);
    fx->CreateSummonMonsterEffect(0.0f, 0.0f, 0.0f);
    fx->manaVestiges.pool.objects()[0]->setActive(true);
    fx->CreateLevelUpHitEffect(0.0f, 0.0f, 0.0f);
    fx->CreateSubFireDotSpot(0.0f, 0.0f, 0.0f, rt::BigInt(3), nullptr);

    fx->AllDisableEffectsWithStageEnd();

    // Bleed judgments are missing from this list on purpose: they are checked further down as one
    // of the things left running.
    for (const EffectManager::ListPool* p :
         {&fx->goldExplosions, &fx->chainLightnings, &fx->explosions, &fx->deathMonEffects, &fx->deathBigMonEffects,
          &fx->deathBigBigMonEffects, &fx->bullets, &fx->iceBullets, &fx->purpleBullets, &fx->summonMonsterEffects,
          &fx->manaVestiges, &fx->levelUpHitEffects, &fx->subFireDotSpots})
        EXPECT_EQ(p->pool.activeCount(), 0u) << p->templatePath;
    EXPECT_EQ(fx->hitEffects[0].activeCount(), 0);
    EXPECT_EQ(fx->hitEffects[static_cast<std::size_t>(SN::IceSpear)].activeCount(), 0);
    EXPECT_EQ(fx->playerHitEffect.activeCount(), 1) << "left as it is";
    EXPECT_EQ(fx->playerArmorHitEffect.activeCount(), 1) << "left as it is";
    EXPECT_EQ(fx->bleedJudgmentEffects.pool.activeCount(), 1u) << "left as it is";
    EXPECT_EQ(swords->disableDetachedCount, 1) << "detached soul swords go while the system is on";
    // The second stage end runs with the system marked off, and the count must stay at 1: the
    // swords are told only while the flag is set.
    fx->geomsungOn = false;
    fx->AllDisableEffectsWithStageEnd();
    EXPECT_EQ(swords->disableDetachedCount, 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Every effect template is drawn as an effect shape of its own (a burst, a ball, a beam or a
// ground mark), never as the generic badge of an unknown path.
TEST(EffectTemplates, EveryPathIsDrawnAsAnEffectShape) {
    // There is no world in this test, so the templates have to be registered by hand before the
    // scene can be asked about them.
    RegisterEffectTemplates();
    // The art rules decide which family a path belongs to. They are installed for this scope only,
    // so other tests do not see them.
    rt::test::ScopedArtRules rules(ArtPathRules());
    for (const std::string& path : EffectTemplatePaths()) {
        // The family comes from the rules alone, by path, so no picture has to be drawn to check
        // every template.
        const rt::ArtFamily f = rt::Art::family(path);
        EXPECT_TRUE(f == rt::ArtFamily::Burst || f == rt::ArtFamily::Ball || f == rt::ArtFamily::Beam ||
                    f == rt::ArtFamily::GroundEffect)
            << path << " is drawn as " << rt::Art::familyName(f);
        // The path list and the registered templates are two separate things: a path listed
        // without a template would leave its pool empty.
        EXPECT_TRUE(rt::Scene::hasTemplate(path)) << path;
    }
}

}  // namespace
}  // namespace game
