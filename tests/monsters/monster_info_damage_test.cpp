// The hit pipeline: the behaviour calls of each kind of hit in order, the spread, magic
// resistance, the pet bonus, the steals, the number, the flash, freezing and the boss soft cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "effects/damage_expression.h"
#include "effects/lifesteal_streak.h"
#include "monster_test_world.h"
#include "player/pet_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::MonsterWorld;
using Log = std::vector<std::string>;

// --- The steps of one hit, by who hits, skill, freezing by band and push ---

struct StepCase {
    const char* name;
    // Picks the band: the cases treat types up to 99 as ordinary monsters, 100 to 199 as middle
    // bosses and 200 as a boss.
    int monType;
    // A value of -1 means no damage at all, just a push or a freeze; 0 is a real hit that shows
    // its number and flashes.
    std::int64_t dam;
    // The zero vector means no push, and PushMonster is then not called.
    rt::Vec2 direc;
    bool ally;
    bool skill;
    // The freeze asked for by the hit; freezes below tells whether it took hold, which it does not
    // on middle bosses or on a killing hit.
    bool frozen;
    Log calls;           // the behaviour's calls, in order
    std::int64_t loss;   // health lost
    bool number;         // a damage number was shown
    bool flashed;        // the hit flash started
    bool freezes;
};

class HitSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(HitSteps, CallTheBehaviourInOrder) {
    const StepCase& c = GetParam();
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(c.monType, 1000);
    // The attacker's object is what tells the two sides apart: a null pointer makes it the
    // player's hit.
    rt::GameObject* ally = c.ally ? mw.AddAlly() : nullptr;
    m.TakenDamage(rt::BigInt(c.dam), c.direc, c.skill, c.frozen, ally, PlayerDamageElement::Normal);

    EXPECT_EQ(mw.log, c.calls);
    EXPECT_EQ((m.maxHP - m.curHP).toInt64(), c.loss);
    EXPECT_EQ(mw.w.numbers->numberCount, c.number ? 1 : 0);
    // The sound depends on the damage alone: a hit of 0 and a killing hit play it, a push with -1
    // does not.
    EXPECT_EQ(mw.w.sounds->Played(SoundEffectManager::MonsterSound::Hit), c.dam >= 0 ? 1 : 0);
    EXPECT_EQ(m.damagIng, c.flashed);
    EXPECT_EQ(m.GetFrozenStatus(), c.freezes);
    // The attacker becomes the target, so a player's hit leaves it null. This holds for killing
    // hits and pure pushes too.
    EXPECT_EQ(m.GetTargetObj(), ally);
}

// The push comes first, then SetPattern, then either the freeze or the hit animation, as a freeze
// that takes hold replaces SetAniHit. SetPattern follows a push by an ally or one without damage,
// but not on a boss. A killing hit skips all of these and logs just SetAniDeath. The resisted
// skill hit lands 40 x 0.9 = 36.
INSTANTIATE_TEST_SUITE_P(
    Table, HitSteps,
    ::testing::Values(
        StepCase{"Player hit with a push", 0, 40, {12, 0}, false, false, false, {"PushMonster(12,0)", "SetAniHit"}, 40, true, true, false},
        StepCase{"Player hit without a push", 0, 40, {}, false, false, false, {"SetAniHit"}, 40, true, true, false},
        StepCase{"Player freezing hit on an ordinary monster", 0, 40, {-7, 0}, false, false, true,
                 {"PushMonster(-7,0)", "FrozenMonster(true)"}, 40, true, true, true},
        StepCase{"Player freezing hit on type 99", 99, 40, {}, false, false, true, {"FrozenMonster(true)"}, 40, true, true, true},
        StepCase{"Player freezing hit on a middle boss plays the hit", 100, 40, {}, false, false, true, {"SetAniHit"}, 40, true, true, false},
        StepCase{"Player skill hit at difficulty 0 keeps 90 percent", 0, 40, {}, false, true, false, {"SetAniHit"}, 36, true, true, false},
        StepCase{"Ally hit with a push", 0, 40, {0, 9}, true, false, false,
                 {"PushMonster(0,9)", "SetPattern(true)", "SetAniHit"}, 40, true, true, false},
        StepCase{"Ally hit without a push only flashes", 0, 40, {}, true, false, false, {}, 40, true, true, false},
        StepCase{"Ally skill hit is not resisted", 0, 40, {}, true, true, false, {}, 40, true, true, false},
        StepCase{"Ally freezing hit with a push", 0, 40, {5, 0}, true, false, true,
                 {"PushMonster(5,0)", "FrozenMonster(true)"}, 40, true, true, true},
        StepCase{"Push without damage on an ordinary monster", 0, -1, {-20, 0}, false, false, false,
                 {"PushMonster(-20,0)", "SetPattern(true)"}, 0, false, false, false},
        StepCase{"Push without damage on a middle boss", 199, -1, {3, 3}, false, false, false,
                 {"PushMonster(3,3)", "SetPattern(true)"}, 0, false, false, false},
        StepCase{"Push without damage on a boss", 200, -1, {3, 3}, false, false, false, {"PushMonster(3,3)"}, 0, false, false, false},
        StepCase{"Zero push without damage changes nothing", 0, -1, {}, false, false, false, {}, 0, false, false, false},
        StepCase{"Freezing push without damage", 0, -1, {}, false, false, true, {"FrozenMonster(true)"}, 0, false, false, true},
        StepCase{"Freezing push without damage on a middle boss", 150, -1, {4, 0}, false, false, true,
                 {"PushMonster(4,0)", "SetPattern(true)"}, 0, false, false, false},
        StepCase{"A hit of 0 is shown and applied", 0, 0, {}, false, false, false, {"SetAniHit"}, 0, true, true, false},
        StepCase{"Killing player hit", 0, 1000, {12, 0}, false, false, true, {"SetAniDeath"}, 1000, true, false, false},
        StepCase{"Killing ally hit", 0, 1500, {12, 0}, true, false, true, {"SetAniDeath"}, 1500, true, false, false}),
    test_support::CaseName{});

// --- The spread ---

struct SpreadCase {
    const char* name;
    std::int64_t dam;
    double draw;  // the spread's draw, a position in [0.98, 1.02]
    // The fraction is cut off, not rounded.
    std::int64_t landed;
    // Whether the hit takes the spread's draw from the queue at all.
    bool drawn;
};

class Spread : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(Spread, VariesHitsAbove100ByTwoPercent) {
    const SpreadCase& c = GetParam();
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 1000);
    // The order matters, because the critical roll takes the first value and the spread the
    // second. A roll of 1.0 misses.
    mw.w.random.pushUnit(1.0).pushUnit(c.draw);  // no critical, then the spread
    MonsterWorld::PlayerHit(m, c.dam);
    // The loss can exceed the 1000 health, since health goes below zero; that is why the case of
    // 5000 can be measured in full.
    EXPECT_EQ((m.maxHP - m.curHP).toInt64(), c.landed);
    // A hit of 100 leaves the second value in the queue, which shows that the spread was skipped
    // and did not merely come out as x1.
    EXPECT_EQ(mw.w.random.remaining(), c.drawn ? 0u : 1u);
    EXPECT_EQ(mw.w.numbers->lastDamage, rt::BigInt(c.landed));
}

// 101 x 0.98 = 98.98 lands as 98 and 101 x 1.02 = 103.02 as 103. The cases 100 and 101 mark the
// limit: spreading starts above 100.
INSTANTIATE_TEST_SUITE_P(Table, Spread,
                         ::testing::Values(SpreadCase{"101 at the lowest draw", 101, 0.0, 98, true},
                                           SpreadCase{"101 at the middle", 101, 0.5, 101, true},
                                           SpreadCase{"101 at the highest draw", 101, 1.0, 103, true},
                                           SpreadCase{"100 is never spread", 100, 0.0, 100, false},
                                           SpreadCase{"5000 at the lowest draw", 5000, 0.0, 4900, true}),
                         test_support::CaseName{});

// --- Magic resistance of skill hits ---

struct ResistCase {
    const char* name;
    // Chooses the resisted share: 0.1, 0.3, 0.5, 0.7 and 0.9 for 0 to 4, and the whole hit at 5
    // and 10. At 11 nothing is resisted.
    int difficultItem;
    // The part of the resistance that is ignored, from 0 to 1; it scales the resisted share and is
    // not subtracted from it.
    float ignore;
    bool skeletonKnight;
    bool skill;
    std::int64_t landed;  // of a hit of 1234
};

class Resistance : public ::testing::TestWithParam<ResistCase> {};

TEST_P(Resistance, TakesItsShareOfSkillHits) {
    const ResistCase& c = GetParam();
    MonsterWorld mw;
    // 1234 is more than this health, so an unresisted hit kills, but the loss still shows all of
    // it.
    MonsterInfo& m = *mw.AddMonster(0, 1000);
    m.difficultItem = c.difficultItem;
    mw.w.artifacts->amountMagicResistanceIgnorePlusPer = c.ignore;
    mw.w.shop->haveSkeletonKnight = c.skeletonKnight;
    m.TakenDamage(rt::BigInt(1234), {}, c.skill, false, nullptr, PlayerDamageElement::None);
    EXPECT_EQ((m.maxHP - m.curHP).toInt64(), c.landed);
    // A resisted skill hit keeps the skill source for its number, even when nothing of it lands.
    EXPECT_EQ(mw.w.numbers->lastSource,
              c.skill ? DamageExpression::DamageSource::Skill : DamageExpression::DamageSource::Normal);
}

// What lands is 1234 x (1 - share x (1 - ignore)), cut to a whole number. Difficulty 1 with an
// ignore of 0.3 resists 0.3 x 0.7 = 0.21 and lets 974.86 through as 974. The skeleton knight adds
// 0.1 to the ignore: at difficulty 0 the share falls to 0.09 and 1122 lands. With 0.95 the sum is
// 1.05, which counts as 1, so the hit does not grow beyond 1234.
INSTANTIATE_TEST_SUITE_P(
    Table, Resistance,
    ::testing::Values(ResistCase{"Difficulty 0 keeps 90 percent", 0, 0.0f, false, true, 1110},
                      ResistCase{"Difficulty 1 keeps 70 percent", 1, 0.0f, false, true, 863},
                      ResistCase{"Difficulty 2 keeps half", 2, 0.0f, false, true, 617},
                      ResistCase{"Difficulty 3 keeps 30 percent", 3, 0.0f, false, true, 370},
                      ResistCase{"Difficulty 4 keeps 10 percent", 4, 0.0f, false, true, 123},
                      ResistCase{"Difficulty 5 resists everything", 5, 0.0f, false, true, 0},
                      ResistCase{"Difficulty 10 resists everything", 10, 0.0f, false, true, 0},
                      ResistCase{"Difficulty 11 resists nothing", 11, 0.0f, false, true, 1234},
                      ResistCase{"Difficulty 5 with an ignore of 0.3 keeps 30 percent", 5, 0.3f, false, true, 370},
                      ResistCase{"Difficulty 1 with an ignore of 0.3", 1, 0.3f, false, true, 974},
                      ResistCase{"Skeleton knight lowers the share by 0.1", 0, 0.0f, true, true, 1122},
                      ResistCase{"Full ignore resists nothing", 5, 1.0f, false, true, 1234},
                      ResistCase{"Ignore and skeleton knight past 1 resist nothing", 5, 0.95f, true, true, 1234},
                      ResistCase{"A normal hit is never resisted", 5, 0.0f, false, false, 1234}),
    test_support::CaseName{});

// The bonus is a fifth, 50 x 1.2 = 60. Types 99 and 200 stand just outside the band of middle
// bosses and pin both of its ends.
TEST(HitPipeline, PetDemonDragonRaisesPlayerHitsOnMiddleBossesOnly) {
    struct Case {
        const char* name;
        int monType;
        bool pet;
        std::int64_t landed;
    };
    for (const Case& c : {Case{"middle boss with the pet", 100, true, 60}, Case{"middle boss 199 with the pet", 199, true, 60},
                          Case{"middle boss without the pet", 100, false, 50}, Case{"boss with the pet", 200, true, 50},
                          Case{"ordinary monster with the pet", 99, true, 50}}) {
        MonsterWorld mw;
        // The pet sits in the last of the slots the test touches, and -1 stands for no pet there.
        mw.w.pets->nowSetPetNum[2] = c.pet ? static_cast<int>(PetManager::PetType::LittleDemonDragon) : -1;
        MonsterInfo& m = *mw.AddMonster(c.monType, 1000);
        // At 50 the hit stays below the spread, so the bonus can be read off exactly.
        MonsterWorld::PlayerHit(m, 50);
        EXPECT_EQ((m.maxHP - m.curHP).toInt64(), c.landed) << c.name;
    }
}

TEST(HitPipeline, CriticalShowsOnTheNumberAndAnAllyHitKeepsTheLastLook) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 100'000);
    mw.w.player->criticalPer = 1.0f;
    mw.w.player->criticalMul = 2.0f;
    // The 0.5 is the middle of the spread, so 1000 x 2 lands as exactly 2000.
    mw.w.random.pushUnit(0.0).pushUnit(0.5);  // critical, spread x1
    MonsterWorld::PlayerHit(m, 1000);
    EXPECT_EQ((m.maxHP - m.curHP).toInt64(), 2000);
    EXPECT_TRUE(m.criOn);
    EXPECT_EQ(mw.w.numbers->lastStyle, DamageExpression::ExpressStyle::critical);
    EXPECT_EQ(mw.w.numbers->lastRefMaxHP, rt::BigInt(100'000));
    EXPECT_EQ(mw.w.numbers->lastFollow, &m.gameObject());
    // The number starts 1.2 above the monster's position, and lastFollow ties it to the monster's
    // object.
    EXPECT_EQ(mw.w.numbers->lastPosition, (m.transform().position() + rt::Vec2{0.0f, 1.2f}));

    // The critical chance is still certain here, so an ally's hit that rolled for it would land
    // 2000 instead of 1000.
    m.TakenDamage(rt::BigInt(1000), {}, false, false, mw.AddAlly(), PlayerDamageElement::None);
    EXPECT_EQ((m.maxHP - m.curHP).toInt64(), 3000) << "no critical or spread for an ally";
    EXPECT_TRUE(m.criOn) << "the look stays as the last player hit set it";
    EXPECT_EQ(mw.w.random.remaining(), 0u);
}

TEST(HitPipeline, StealsRollOnPlayerHitsAndFireTheirStreaks) {
    MonsterWorld mw;
    PlayerInfo& p = *mw.w.player;
    MonsterInfo& m = *mw.AddMonster(0, 1000);
    // Health starts at half and mana at zero, so a steal has room to add and cannot be hidden by
    // the maximum.
    p.maxHP = 1000;
    p.curHP = 500;
    p.curMP = 0;
    p.hpStealChance = 0.5f;
    p.hpStealPercent = 0.1f;
    p.mpStealChance = 0.5f;
    p.mpStealPercent = 0.5f;
    // No critical, health steal 0.2 < 0.5, mana steal 0.7 misses.
    mw.w.random.pushUnit(1.0).pushUnit(0.2).pushUnit(0.7);
    // A hit of 10 is too small for the spread, so the three draws go to the critical, the health
    // steal and the mana steal, in that order.
    MonsterWorld::PlayerHit(m, 10);
    // The steal is a tenth of the player's maximum health, 100, and not a tenth of the damage,
    // which would give 501.
    EXPECT_EQ(p.GetCurHP(), 600);
    EXPECT_EQ(p.GetCurMP(), 0);
    // One streak for one successful steal; the missed mana steal fires none. The record is static
    // and not tied to this world, so the count relies on starting at zero.
    EXPECT_EQ(LifestealStreak::fireCount, 1);
    EXPECT_EQ(LifestealStreak::lastColor, (rt::Color{1.0f, 0.18f, 0.12f, 1.0f}));
    EXPECT_EQ(LifestealStreak::lastFrom, m.tempThisPos);

    mw.w.random.pushUnit(1.0).pushUnit(0.9).pushUnit(0.1);  // only the mana steal
    MonsterWorld::PlayerHit(m, 10);
    EXPECT_EQ(p.GetCurHP(), 600);
    // The gain is half of the maximum mana, whatever the damage, and mana started at zero.
    EXPECT_EQ(p.GetCurMP(), p.GetMaxMpPer(0.5f));
    EXPECT_EQ(LifestealStreak::fireCount, 2);
    EXPECT_EQ(LifestealStreak::lastColor, (rt::Color{0.25f, 0.5f, 1.0f, 1.0f}));

    // An ally's hit steals nothing and draws nothing.
    m.TakenDamage(rt::BigInt(10), {}, false, false, mw.AddAlly(), PlayerDamageElement::None);
    EXPECT_EQ(LifestealStreak::fireCount, 2);
    EXPECT_EQ(mw.w.random.remaining(), 0u);
}

TEST(HitPipeline, IncomingLimitIsAppliedToEveryHit) {
    struct CappedMonster : MonsterInfo {
        // Hits of 30 or more come out as 30, and calls shows how often the pipeline asks for the
        // limit.
        rt::BigInt ApplyIncomingDamageLimit(const rt::BigInt& damage) override {
            ++calls;
            return damage < rt::BigInt(30) ? damage : rt::BigInt(30);
        }
        int calls = 0;
    };
    MonsterWorld mw;
    mw.w.scene.beginBatch();
    rt::GameObject* obj = mw.w.scene.createObject("Capped", mw.w.monsters);
    auto* m = obj->addComponent<CappedMonster>();
    mw.w.scene.endBatch();
    // This monster is built by hand without mw.SetUp, so its health and life are set here; both
    // hits need it alive with 1000 to lose.
    m->maxHP = 1000;
    m->curHP = 1000;
    m->isAlive = true;
    MonsterWorld::PlayerHit(*m, 80);
    m->TakenDamage(rt::BigInt(80), {}, false, false, mw.AddAlly(), PlayerDamageElement::None);
    // Two hits of 80 take 30 each: 1000 - 60 = 940. The player's and the ally's hit both pass
    // through the override, once per hit.
    EXPECT_EQ(m->curHP, rt::BigInt(940));
    EXPECT_EQ(m->calls, 2);
    EXPECT_EQ(mw.w.numbers->lastDamage, rt::BigInt(30)) << "the number shows what lands";
}

// --- The flash and the bar ---

TEST(HitPipeline, FlashShowsTheHitMaterialForATenthOfASecond) {
    struct Case {
        const char* name;
        bool elite;
        bool frozen;
        // The material expected once the flash is over, which depends on the state the monster is
        // in by then.
        const char* after;
    };
    for (const Case& c : {Case{"normal", false, false, MonsterInfo::NormalMatPath},
                          Case{"elite", true, false, MonsterInfo::EliteMatPath},
                          Case{"frozen", false, true, MonsterInfo::FrozenMatPath}}) {
        MonsterWorld mw;
        MonsterInfo& m = *mw.AddMonster(0, 1000);
        // The set-up is run again to pass the elite flag, which decides the material the body
        // returns to.
        mw.SetUp(m, 1, 0, c.elite);
        m.TakenDamage(rt::BigInt(5), {}, false, c.frozen, nullptr, PlayerDamageElement::None);
        // The flash covers the frozen look too, even though the same hit froze the monster.
        EXPECT_EQ(MonsterWorld::BodyMaterial(m), MonsterInfo::HitMatPath) << c.name;
        EXPECT_TRUE(m.damagIng) << c.name;
        mw.RunSeconds(0.05f);
        EXPECT_TRUE(m.damagIng) << c.name;
        // Now 0.12 seconds have passed, just beyond the flash. The freeze lasts far longer, so the
        // frozen case goes back to its frozen material and not to the normal one.
        mw.RunSeconds(0.07f);
        EXPECT_FALSE(m.damagIng) << c.name;
        EXPECT_EQ(MonsterWorld::BodyMaterial(m), c.after) << c.name;
    }
}

TEST(HitPipeline, BarShowsTheHealthAndHidesFiveSecondsAfterTheLastHit) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 1000);
    rt::GameObject* bar = m.gameObject().find(MonsterInfo::kHealthBarName);
    ASSERT_FALSE(bar->activeSelf());
    // A hit of 250 is above 100 and so open to the spread; the exact gauge of 0.75 needs the
    // spread to come out at x1 when no draw is queued.
    MonsterWorld::PlayerHit(m, 250);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(m.healthBarGaugeTf->localScale().x, 0.75f);
    mw.RunSeconds(3.0f);
    MonsterWorld::PlayerHit(m, 250);
    EXPECT_FLOAT_EQ(m.healthBarGaugeTf->localScale().x, 0.5f);
    // This is 7.9 seconds after the first hit but 4.9 after the second, so a timer that was not
    // restarted would have hidden the bar by now.
    mw.RunSeconds(4.9f);
    EXPECT_TRUE(bar->activeSelf()) << "counted again from the second hit";
    mw.RunSeconds(0.2f);
    EXPECT_FALSE(bar->activeSelf());

    // Healing shows it again, capped at the maximum.
    m.HealMonster(0.25);
    // Healing takes a share of the maximum, not of what is left: 500 + 0.25 x 1000 = 750.
    EXPECT_EQ(m.curHP, rt::BigInt(750));
    EXPECT_TRUE(bar->activeSelf());
    m.HealMonster(1.0);
    // Healing by the whole maximum would give 1750, which is cut to 1000.
    EXPECT_EQ(m.curHP, m.maxHP);
    EXPECT_DOUBLE_EQ(m.GetCurHpPercent(), 1.0);
}

TEST(HitPipeline, MonsterWithoutABarHitsAndHealsWithoutOne) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 1000);
    // The bar must be gone at once, because the next line looks for it again and has to find
    // nothing.
    mw.w.scene.destroyImmediate(m.gameObject().find(MonsterInfo::kHealthBarName));
    m.SetHealthBarInfo();
    EXPECT_EQ(m.healthBarTf, nullptr);
    MonsterWorld::PlayerHit(m, 400);
    m.HealMonster(0.1);
    // 1000 - 400 + 100 = 700: the hit and the heal both count although there is no bar to update.
    EXPECT_EQ(m.curHP, rt::BigInt(700));
}

// --- Freezing ---

TEST(HitPipeline, FreezeLastsTwoAndAHalfSecondsAndShakesBeforeTheThaw) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 1000);
    m.TakenDamage(rt::BigInt(5), {}, false, true, nullptr, PlayerDamageElement::None);
    EXPECT_EQ(mw.log, (Log{"FrozenMonster(true)"}));
    EXPECT_TRUE(m.GetFrozenStatus());
    // The times are checked shortly before and after each step, so small shifts from whole frames
    // do not matter: the shake falls between 1.65 and 1.75 seconds.
    mw.RunSeconds(1.65f);
    EXPECT_EQ(mw.log, (Log{"FrozenMonster(true)"}));
    mw.RunSeconds(0.1f);  // 1.75 s
    EXPECT_EQ(mw.log, (Log{"FrozenMonster(true)", "FrozenShakeAni"}));
    EXPECT_TRUE(m.GetFrozenStatus());
    // The flash of the freezing hit is long over and has given the frozen material back.
    EXPECT_EQ(MonsterWorld::BodyMaterial(m), MonsterInfo::FrozenMatPath);
    mw.RunSeconds(0.6f);  // 2.35 s
    EXPECT_TRUE(m.GetFrozenStatus());
    mw.RunSeconds(0.1f);  // 2.45 s: thawed, the loop not yet back
    // The thaw has two steps: status and material change first, and FrozenMonster(false) follows
    // within the next tenth of a second. Code that reads the status sees the monster thawed
    // slightly before its behaviour resumes.
    EXPECT_FALSE(m.GetFrozenStatus());
    EXPECT_EQ(MonsterWorld::BodyMaterial(m), MonsterInfo::NormalMatPath);
    EXPECT_EQ(mw.log, (Log{"FrozenMonster(true)", "FrozenShakeAni"}));
    mw.RunSeconds(0.1f);  // 2.55 s
    EXPECT_EQ(mw.log, (Log{"FrozenMonster(true)", "FrozenShakeAni", "FrozenMonster(false)"}));
    // A longer wait shows that the thaw is not repeated and no second shake follows.
    mw.RunSeconds(3.0f);
    EXPECT_EQ(mw.log.size(), 3u);
}

TEST(HitPipeline, FreezingAFrozenMonsterRestartsTheFreeze) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 1000);
    // With -1 the monster freezes without being damaged, so nothing but the freeze reaches the
    // log.
    m.TakenDamage(rt::BigInt(-1), {}, false, true, nullptr, PlayerDamageElement::None);
    mw.RunSeconds(1.0f);
    m.TakenDamage(rt::BigInt(-1), {}, false, true, nullptr, PlayerDamageElement::None);
    EXPECT_EQ(mw.log, (Log{"FrozenMonster(true)", "FrozenMonster(true)"}));
    // The first freeze would have shaken at about 1.7 seconds; an unchanged log at 2 seconds shows
    // that the second freeze replaced its timer.
    mw.RunSeconds(1.0f);  // 2 s after the first, 1 s after the second
    EXPECT_EQ(mw.log.size(), 2u) << "the first freeze no longer shakes";
    mw.RunSeconds(0.75f);
    EXPECT_EQ(mw.log, (Log{"FrozenMonster(true)", "FrozenMonster(true)", "FrozenShakeAni"}));
    // 2.6 seconds after the second freeze the thaw is complete, counted from that freeze and not
    // from the first.
    mw.RunSeconds(0.85f);
    EXPECT_EQ(mw.log.back(), "FrozenMonster(false)");
    EXPECT_EQ(mw.log.size(), 4u) << "one thaw";
}

// --- The boss soft cap ---

struct SoftCapCase {
    const char* name;
    std::int64_t dam;
    std::int64_t maxHP;
    // The share of the maximum health at which the cap begins: 0.1 of 1000 leaves hits up to 100
    // as they are.
    double t0;
    std::int64_t capped;
};

class BossSoftCap : public ::testing::TestWithParam<SoftCapCase> {};

// The using declaration gives the function public access here, and as it is static the test can
// call it without building a monster or a world.
struct SoftCap : MonsterInfo {
    using MonsterInfo::ApplyBossSoftCap;
};

TEST_P(BossSoftCap, BendsHitsAboveTheThreshold) {
    const SoftCapCase& c = GetParam();
    EXPECT_EQ(SoftCap::ApplyBossSoftCap(rt::BigInt(c.dam), rt::BigInt(c.maxHP), c.t0), rt::BigInt(c.capped));
}

// The cap is piecewise: above the threshold 30 % of the excess counts up to 0.4 of the maximum, 10
// % up to 1.5 and 3 % beyond. With 1000 health, 900 gives 100 + 90 + 50 = 240, and 11500 gives 100
// + 90 + 110 + 300 = 600. With a threshold of 0.2 on 1,000,000, a hit of 3,000,000 gives 200,000 +
// 60,000 + 110,000 + 45,000 = 415,000. Zero, negative damage and a maximum of 0 pass through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, BossSoftCap,
    ::testing::Values(SoftCapCase{"Below the threshold", 50, 1000, 0.1, 50},
                      SoftCapCase{"At the threshold", 100, 1000, 0.1, 100},
                      SoftCapCase{"Thirty percent of the excess", 250, 1000, 0.1, 145},
                      SoftCapCase{"At 0.4", 400, 1000, 0.1, 190},
                      SoftCapCase{"Ten percent of the excess past 0.4", 900, 1000, 0.1, 240},
                      SoftCapCase{"At 1.5", 1500, 1000, 0.1, 300},
                      SoftCapCase{"Three percent past 1.5", 11500, 1000, 0.1, 600},
                      SoftCapCase{"Another threshold", 350000, 1000000, 0.2, 245000},
                      SoftCapCase{"Another threshold past 1.5", 3000000, 1000000, 0.2, 415000},
                      SoftCapCase{"Zero damage", 0, 1000, 0.1, 0},
                      SoftCapCase{"A push", -5, 1000, 0.1, -5},
                      SoftCapCase{"No health", 500, 0, 0.1, 500}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
