// Casting a weapon skill: the refusals in their order with the button's "Fail" and the fail
// sound, the cast's damage, mana and copy, the cooldown counted in game time with its text and
// gauge, the cooldown reduction, death and stage changes, and the held skill input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/keyboard_checker.h"
#include "platform/data/secure_prefs.h"
#include "skill_slots_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Slot 0 FireSlash (43 MP, 8 s), slot 1 Geomgi (no template), slot 2 empty; skill power 1000.
class Casting : public ::testing::Test {
protected:
    void SetUp() override {
        w.Build([](SkillWorld& x) {
            x.equipment->Wear(0, SN::FireSlash);
            x.equipment->Wear(1, SN::Geomgi);
        });
        w.ReadyPlayer();
        // A slot filled at the start begins with its full cooldown, so a press right away would be
        // refused. A reduction of 1 cuts that time to zero.
        w.SetCooldownReduction(1.0f);  // no cooldown left from the start
        // Going back to 0 does not return the time that was cut: the slots stay ready, and the
        // next cast still gets its full 8 s.
        w.SetCooldownReduction(0.0f);
    }
    SkillWorld w;
};

// One reason to refuse a press: `trip` brings the world into that state, `slot` is the button
// pressed, and `lowManaAlert` is what the player's `lessMpAlert` must read afterwards.
struct RefusalCase {
    const char* name;
    int slot;
    std::function<void(SkillWorld&)> trip;
    bool lowManaAlert = false;
};

class Refusals : public Casting, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, FailOnTheButtonWithTheSoundAndSpendNothing) {
    const RefusalCase& c = GetParam();
    c.trip(w);
    w.TakeFail(c.slot);
    // The values to compare are read after `trip`, because a trip may cast for real: "Cooling
    // down" has already spent mana, added an attack and started the cooldown by now.
    const std::int32_t mana = w.player->curMP;
    const int active = w.ActiveCopies(c.slot);
    const std::size_t attacks = w.Attacks(c.slot).size();
    const float cooldown = w.Slot(c.slot).skillDelayCount;
    const int sounds = w.FailSounds();
    const int fired = w.Raised(TutorialEvent::FirstSkillFired);

    w.skills->UseSkill(c.slot);

    EXPECT_TRUE(w.TakeFail(c.slot)) << "\"Fail\" on the button";
    EXPECT_EQ(w.FailSounds(), sounds + 1);
    EXPECT_EQ(w.player->curMP, mana);
    EXPECT_EQ(w.ActiveCopies(c.slot), active);
    EXPECT_EQ(w.Attacks(c.slot).size(), attacks);
    // Exact equality holds for this float because no frame runs between the reading and the press,
    // so the countdown has no chance to move.
    EXPECT_EQ(w.Slot(c.slot).skillDelayCount, cooldown);
    EXPECT_EQ(w.Raised(TutorialEvent::FirstSkillFired), fired);
    // The alert is checked against the case's own flag, not against an earlier reading, so a
    // refusal for another reason must leave it off.
    EXPECT_EQ(w.player->lessMpAlert, c.lowManaAlert);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        RefusalCase{"Dead player with the skill ready", 0, [](SkillWorld& x) { x.player->isDead = true; }},
        RefusalCase{"Dead player without mana sees no mana alert", 0,
                    [](SkillWorld& x) {
                        // Two reasons hold at once here, death and 30 mana against a cost of 43.
                        // Expecting no alert pins the order: death has to be settled before mana
                        // is looked at.
                        x.player->isDead = true;
                        x.player->curMP = 30;
                    }},
        RefusalCase{"No skill in the slot", 2, [](SkillWorld&) {}},
        RefusalCase{"Cooling down", 0,
                    [](SkillWorld& x) {
                        // A real cast starts the 8 s cooldown. One frame later almost all of it is
                        // left, so the second press meets a running countdown.
                        x.skills->UseSkill(0);
                        x.Frames(1);
                    }},
        RefusalCase{"Body in a skill", 0, [](SkillWorld& x) { x.controller->skillIng = true; }},
        RefusalCase{"Body dashing", 0, [](SkillWorld& x) { x.controller->dashIng = true; }},
        RefusalCase{"Body frozen", 0, [](SkillWorld& x) { x.controller->frozenIng = true; }},
        RefusalCase{"Skills sealed", 0, [](SkillWorld& x) { x.player->SetSealStatus(1); }},
        RefusalCase{"Every copy busy", 0,
                    [](SkillWorld& x) {
                        // Switching the copies on by hand fills the pool without casting, so the
                        // cooldown stays at zero and the mana untouched, and the lack of a free
                        // copy is what refuses the press.
                        for (const auto& copy : *x.Slot(0).skills) copy.obj.get()->setActive(true);
                    }},
        RefusalCase{"Missing template leaves only empty entries", 1, [](SkillWorld&) {}},
        RefusalCase{"Thirty mana against forty-three", 0, [](SkillWorld& x) { x.player->curMP = 30; }, true}),
    test_support::CaseName{});

TEST_F(Casting, TheMissingTemplateSlotHasEntriesButNoCopies) {
    ASSERT_TRUE(w.Slot(1).skills.has_value());
    // The pool's size does not tell whether a slot can cast: without a template it still has nine
    // entries, each with an empty `obj`. Code that walks the pool has to test `obj` before using
    // it.
    EXPECT_EQ(w.Slot(1).skills->size(), 9u);
    for (const auto& copy : *w.Slot(1).skills) EXPECT_FALSE(copy.obj);
    EXPECT_TRUE(w.Button(1)->activeSelf()) << "the slot holds a skill";
}

TEST_F(Casting, ACastHandsPowerTimesMultiplierToTheFirstFreeCopyAndStartsTheCooldown) {
    w.equipment->Wear(1, SN::IceSlash);
    // The refill puts IceSlash in place of the skill without a template, and starts a fresh
    // cooldown. That is why the reduction goes up and down again after it, although SetUp did the
    // same.
    w.skills->SetSkill(1);
    w.SetCooldownReduction(1.0f);
    w.SetCooldownReduction(0.0f);
    const std::int32_t mana = w.player->curMP;

    w.skills->UseSkill(1);

    // Skill power 1000 times a multiplier of 11 gives 11000. The list has a single entry, so one
    // copy of the pool was handed the attack.
    EXPECT_EQ(w.Attacks(1), std::vector<rt::BigInt>{rt::BigInt(11000)});
    EXPECT_EQ(w.player->curMP, mana - 44);
    EXPECT_TRUE((*w.Slot(1).skills)[0].obj.get()->activeSelf()) << "the first copy in pool order";
    EXPECT_EQ(w.ActiveCopies(1), 1);
    EXPECT_EQ(SkillManager::LastSkillElementIndex, 1) << "ice";
    EXPECT_EQ(w.controller->nowWeaponSkillNum, 1);
    EXPECT_EQ(w.Raised(TutorialEvent::FirstSkillFired), 1);
    // No frame has run since the cast, so the count, the text and the gauge all still stand at
    // their starting values.
    EXPECT_FLOAT_EQ(w.Slot(1).skillDelayCount, 8.0f);
    EXPECT_EQ(w.ButtonText(1), "8.0");
    EXPECT_FLOAT_EQ(w.Gauge(1), 1.0f);
    EXPECT_FALSE(w.TakeFail(1));
    EXPECT_EQ(w.FailSounds(), 0);
}

TEST_F(Casting, TheTenthCastWhileNineCopiesRunIsRefused) {
    // With no cooldown left by the reduction, the number of copies becomes the limit on casting,
    // which is what this test is after.
    w.SetCooldownReduction(1.0f);
    const std::int32_t mana = w.player->curMP;
    for (int i = 0; i < 9; ++i) {
        w.skills->UseSkill(0);
        w.Frames(1);
    }
    EXPECT_EQ(w.ActiveCopies(0), 9);
    EXPECT_EQ(w.ButtonText(0), "") << "a reduction of 1 leaves no cooldown to show";
    EXPECT_FALSE(w.TakeFail(0));
    w.skills->UseSkill(0);
    EXPECT_TRUE(w.TakeFail(0));
    EXPECT_EQ(w.Attacks(0).size(), 9u);
    // Nine casts at 43 MP make 387. A tenth payment would show here as 430, so this also proves
    // that the refused press cost nothing.
    EXPECT_EQ(w.player->curMP, mana - 9 * 43);
    // After 2.1 s the copies have switched themselves off and the same pool serves again. The
    // attack list keeps its earlier entries, hence 10 after the next cast.
    w.RunSeconds(2.1f);
    EXPECT_EQ(w.ActiveCopies(0), 0) << "the copies freed themselves";
    w.skills->UseSkill(0);
    EXPECT_EQ(w.Attacks(0).size(), 10u);
}

// ---------------------------------------------------------------- cooldowns

TEST_F(Casting, AQuarterReductionShowsSixSecondsOfEightAndCountsDownInGameTime) {
    // The cooldown becomes 8 s * (1 - 0.25) = 6 s. The gauge is full at 6 s, so it measures
    // against the reduced length and not against 8 s.
    w.SetCooldownReduction(0.25f);
    w.skills->UseSkill(0);
    EXPECT_EQ(w.ButtonText(0), "6.0");
    EXPECT_FLOAT_EQ(w.Gauge(0), 1.0f);
    // At 60 frames a second this is 3 s of game time: 6 - 3 = 3 s left, and 3 / 6 gives a gauge of
    // 0.5. Measured against 8 s it would read 0.375.
    w.Frames(180);
    EXPECT_NEAR(w.Slot(0).skillDelayCount, 3.0f, 0.02f);
    EXPECT_EQ(w.ButtonText(0), "3.0");
    EXPECT_NEAR(w.Gauge(0), 0.5f, 0.01f);

    rt::Time::setTimeScale(0.0f);
    const float held = w.Slot(0).skillDelayCount;
    // Frames go on running at time scale 0 but add no game time, so the count must stay equal to
    // the last bit, not just close.
    w.Frames(120);
    EXPECT_EQ(w.Slot(0).skillDelayCount, held) << "a pause holds the cooldown";
    EXPECT_EQ(w.ButtonText(0), "3.0");
    rt::Time::setTimeScale(1.0f);
    w.Frames(60);
    EXPECT_NEAR(w.Slot(0).skillDelayCount, 2.0f, 0.02f);
}

TEST_F(Casting, ARaisedReductionCutsARunningCooldownAndALoweredOneNeverLengthensIt) {
    w.skills->UseSkill(0);
    w.Frames(60);
    ASSERT_NEAR(w.Slot(0).skillDelayCount, 7.0f, 0.02f);
    // The new full length is 8 s * 0.5 = 4 s, and the 7 s left are capped to it. Scaling the rest
    // instead would give 3.5 s. The gauge is full again because 4 of 4 s remain.
    w.SetCooldownReduction(0.5f);
    EXPECT_FLOAT_EQ(w.Slot(0).skillDelayCount, 4.0f);
    EXPECT_EQ(w.ButtonText(0), "4.0");
    EXPECT_FLOAT_EQ(w.Gauge(0), 1.0f);
    // The full length is 8 s again, but the cap lies above the 4 s left and so changes nothing.
    w.SetCooldownReduction(0.0f);
    EXPECT_FLOAT_EQ(w.Slot(0).skillDelayCount, 4.0f);
    w.SetCooldownReduction(1.0f);
    EXPECT_EQ(w.Slot(0).skillDelayCount, 0.0f);
    EXPECT_EQ(w.ButtonText(0), "");
    EXPECT_EQ(w.Gauge(0), 0.0f);
    EXPECT_TRUE(w.skills->CheckSkillDelayZero(0));
}

TEST_F(Casting, TheCounterEndsInTheFirstFrameEverySlotIsReady) {
    w.equipment->Wear(2, SN::BigSwing);
    // Filling the slot starts its 3.5 s by itself, without a cast. One counter thus serves two
    // slots that end at different times, and must run on until the longer one is done.
    w.skills->SetSkill(2);  // 3.5 s
    w.skills->UseSkill(0);  // 8 s
    ASSERT_TRUE(w.skills->skillDelayCounterOn);
    int frames = 0;
    while (w.skills->skillDelayCounterOn && frames < 1000) {
        // Readiness is read before the frame runs. If the counter stayed on for one frame after
        // the last slot became ready, the next pass would find both ready and fail.
        const bool wasReady = w.skills->CheckSkillDelayZero(0) && w.skills->CheckSkillDelayZero(2);
        EXPECT_FALSE(wasReady) << "still counting after every slot was ready, frame " << frames;
        w.Frames(1);
        ++frames;
    }
    EXPECT_FALSE(w.skills->skillDelayCounterOn);
    // 8 s are 480 frames, and the tolerance of 0.05 s allows three frames either way.
    EXPECT_NEAR(frames / 60.0f, 8.0f, 0.05f);
    EXPECT_EQ(w.ButtonText(0), "");
    EXPECT_EQ(w.ButtonText(2), "");
    EXPECT_EQ(w.Gauge(0), 0.0f);
}

TEST_F(Casting, TheCountdownTextIsWrittenOnlyWhenItsCharactersChange) {
    w.equipment->Wear(0, SN::BigSwing);
    w.skills->SetSkill(0);
    w.SetCooldownReduction(1.0f);
    w.SetCooldownReduction(0.0f);
    // The refill above shows a countdown of its own, so the writes of this cast are counted from
    // here.
    const int before = w.skills->skillDelayTextWrites[0];
    w.skills->UseSkill(0);  // 3.5 s: "3.5" down to "0.0"
    int frames = 0;
    while (!w.skills->CheckSkillDelayZero(0) && frames < 1000) {
        w.Frames(1);
        ++frames;
    }
    const int writes = w.skills->skillDelayTextWrites[0] - before;
    // 3.5 s are about 210 frames. This lower bound makes sure that the count of writes below comes
    // from a whole countdown and not from one cut short.
    EXPECT_GE(frames, 205);
    // From "3.5" down to "0.0" there are 36 different texts. The bounds leave room for one more or
    // one less.
    EXPECT_GE(writes, 35);
    EXPECT_LE(writes, 37) << "one write per shown tenth, not per frame";
    w.Frames(30);
    EXPECT_EQ(w.skills->skillDelayTextWrites[0] - before, writes);
}

TEST(CooldownTextCache, ReportsOnlyChangedCharacters) {
    SkillManager::CooldownTextCache cache;
    const char* chars = nullptr;
    int length = 0;
    ASSERT_TRUE(cache.TryGetChangedText(6.0f, chars, length));
    EXPECT_EQ(std::string(chars, static_cast<std::size_t>(length)), "6.0");
    EXPECT_FALSE(cache.TryGetChangedText(5.96f, chars, length)) << "still \"6.0\"";
    // 5.96 rounds to "6.0", the text already reported, while 5.94 rounds to "5.9". The comparison
    // is made on the rounded characters and not on the number.
    EXPECT_TRUE(cache.TryGetChangedText(5.94f, chars, length));
    EXPECT_EQ(std::string(chars, static_cast<std::size_t>(length)), "5.9");
    // Without this the repeated 5.94 would give false, as its characters are the ones last
    // reported.
    cache.Invalidate();
    EXPECT_TRUE(cache.TryGetChangedText(5.94f, chars, length)) << "after an invalidation";
}

TEST_F(Casting, DeathClearsEveryCooldownAndLiveCopyButKeepsThePools) {
    w.SetCooldownReduction(0.0f);
    w.skills->UseSkill(0);
    w.Frames(10);
    ASSERT_EQ(w.ActiveCopies(0), 1);
    // The checks up to the frame below run straight after this call, so the clearing has to happen
    // within it and not in a later update.
    w.death->SetDeathPanelOn(true);
    EXPECT_EQ(w.ActiveCopies(0), 0);
    EXPECT_EQ(w.Slot(0).skillDelayCount, 0.0f);
    EXPECT_EQ(w.ButtonText(0), "");
    EXPECT_EQ(w.Gauge(0), 0.0f);
    EXPECT_EQ(w.Slot(0).skills->size(), 9u);
    EXPECT_TRUE((*w.Slot(0).skills)[0].obj);
    // A frame more shows that the counter does not write a countdown back onto the cleared button.
    w.Frames(1);
    EXPECT_EQ(w.ButtonText(0), "");
}

TEST_F(Casting, AStageChangeEndsTheLiveCopiesAndKeepsTheCooldowns) {
    w.skills->UseSkill(0);
    w.Frames(30);
    const float left = w.Slot(0).skillDelayCount;
    ASSERT_EQ(w.ActiveCopies(0), 1);
    // Unlike death, this ends the copies and leaves the count alone. The equality below is exact
    // because no frame has run since `left` was read.
    w.skills->StageChangeDisableSkills();
    EXPECT_EQ(w.ActiveCopies(0), 0);
    EXPECT_EQ(w.Slot(0).skillDelayCount, left);
    EXPECT_FALSE(w.skills->CheckSkillDelayZero(0));
    w.Frames(1);
    EXPECT_LT(w.Slot(0).skillDelayCount, left) << "still counting";
}

// ---------------------------------------------------------------- held input

TEST(HeldSkillInput, CastsEveryTenthOfASecondOfGameTimeUntilReleased) {
    SkillWorld w;
    // Three weapon slots (the sword emblem used): the start fills the third skill slot only then.
    rt::SecurePrefs::setInt(EquipmentManager::UsedSwordEmblemKey, 1);
    w.Build([](SkillWorld& x) {
        for (int k = 0; k < 3; ++k) x.equipment->Wear(k, SN::BigSwing);
    });
    KeyboardChecker::isPC = true;
    KeyboardChecker::keyboardOn = true;
    w.controls->KeyboardSet();
    w.skills->KeyboardSet();
    w.ReadyPlayer();
    // Without a cooldown the pace of the casts is set by the repeat's own interval of 0.1 s.
    w.SetCooldownReduction(1.0f);
    const rt::Key skill2 = static_cast<rt::Key>(w.controls->keyW);

    w.KeyDown(skill2);
    w.Frames(1);
    EXPECT_TRUE(w.controls->skillOn);
    EXPECT_EQ(w.Attacks(1).size(), 1u) << "at once";
    // One cast came at once and 0.5 s adds about five, so six are expected. The bounds allow for
    // one falling just inside or outside the span.
    w.RunSeconds(0.5f);
    const std::size_t afterHalfSecond = w.Attacks(1).size();
    EXPECT_GE(afterHalfSecond, 5u);
    EXPECT_LE(afterHalfSecond, 7u);

    rt::Time::setTimeScale(0.0f);
    w.RunSeconds(0.5f);
    EXPECT_EQ(w.Attacks(1).size(), afterHalfSecond) << "pausing halts the repeat";
    rt::Time::setTimeScale(1.0f);

    w.controls->ClickSkillBt(2);  // a second skill while one is held takes over the repeat
    w.RunSeconds(0.3f);
    EXPECT_GE(w.Attacks(2).size(), 2u);
    const std::size_t slot1 = w.Attacks(1).size();
    const std::size_t slot2 = w.Attacks(2).size();
    // The key let go is the one of slot 1, while slot 2 has the repeat by now. The release ends
    // the repeat all the same.
    w.KeyUp(skill2);
    w.Frames(1);
    EXPECT_FALSE(w.controls->skillOn);
    w.RunSeconds(0.5f);
    EXPECT_EQ(w.Attacks(1).size(), slot1) << "released: no more casts";
    EXPECT_EQ(w.Attacks(2).size(), slot2);
    EXPECT_EQ(w.FailSounds(), 0) << "the repeat waits for a ready skill";
}

TEST(HeldSkillInput, WaitsOutTheCooldownAndRecastsAsSoonAsItEnds) {
    SkillWorld w;
    w.Build([](SkillWorld& x) { x.equipment->Wear(0, SN::BigSwing); });
    w.ReadyPlayer();
    w.SetCooldownReduction(1.0f);
    w.SetCooldownReduction(0.0f);
    // The button stays held until SkillFuncEnd at the end, so the second cast comes from the
    // repeat and not from another press.
    w.controls->ClickSkillBt(0);
    w.Frames(1);
    ASSERT_EQ(w.Attacks(0).size(), 1u);
    // 3.3 s lies just short of the 3.5 s cooldown, and the 0.4 s that follow bring the time to 3.7
    // s. The second cast must fall between the two checks.
    w.RunSeconds(3.3f);
    EXPECT_EQ(w.Attacks(0).size(), 1u) << "3.5 s of cooldown";
    w.RunSeconds(0.4f);
    EXPECT_EQ(w.Attacks(0).size(), 2u);
    w.controls->SkillFuncEnd();
}

}  // namespace
}  // namespace game::test
