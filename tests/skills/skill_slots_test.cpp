// The three weapon-skill slots: filling them from the worn weapons (pools, cooldown, button,
// tutorial event), emptying them, a stored skill value outside the table, the starting sword,
// the HUD's skill buttons and a scene reload.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "effects/icon_cache_manager.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "skill_slots_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

TEST(SkillSlots, TheWornSkillFillsItsSlotWithInactiveCopiesUnderEffects) {
    SkillWorld w;
    // The weapon is put on inside Build, before the scene starts, so the slot is filled by the
    // start itself and not by a call from the test.
    w.Build([](SkillWorld& x) { x.equipment->Wear(0, SN::BigSwing); });
    const SkillManager::SkillSet& s = w.Slot(0);
    ASSERT_TRUE(s.skills.has_value());
    ASSERT_EQ(s.skills->size(), 9u);
    for (const SkillManager::Skill& copy : *s.skills) {
        ASSERT_TRUE(copy.obj);
        EXPECT_EQ(copy.obj.get()->name(), "BigSwing(Clone)");
        EXPECT_EQ(copy.obj.get()->parent(), w.effectsHost);
        EXPECT_FALSE(copy.obj.get()->activeSelf());
        EXPECT_TRUE(copy.script);
    }
    // `nowSkill` holds the worn skill's value. It is compared with plain numbers in these tests,
    // so a shift in the skill table would show here.
    EXPECT_EQ(s.nowSkill, 1);
    EXPECT_EQ(s.nowSkillNum, 1);
    EXPECT_FLOAT_EQ(s.skillDelayCount, 3.5f) << "a full cooldown from the start";
    EXPECT_EQ(w.ButtonText(0), "3.5");
    EXPECT_FLOAT_EQ(w.Gauge(0), 1.0f);
    // The fill alone turns the counter on. Without that the starting cooldown would stand still
    // and the slot would not become ready.
    EXPECT_TRUE(w.skills->skillDelayCounterOn);
    EXPECT_TRUE(w.effects->hitEffects[1].built) << "its hit effects are pooled";
    EXPECT_TRUE(w.Button(0)->activeSelf());
    EXPECT_FALSE(w.Button(1)->activeSelf()) << "a slot without a weapon hides its button";
    EXPECT_FALSE(w.Button(2)->activeSelf());
    EXPECT_FALSE(w.skills->GetSkillPossible(1));
    // A slot that starts without a weapon has a pool of size zero, whereas a slot emptied by
    // UnsetSkillAndEffects has no pool value at all. Code that reads `skills` has to allow for
    // both.
    EXPECT_EQ(w.Slot(1).skills->size(), 0u);
}

TEST(SkillSlots, AnUpSkillUsesItsBaseSkillsTemplateAndIcon) {
    std::vector<std::string> asked;
    // The lookup is replaced before the world is built, because the icon is asked for during the
    // build. It notes each path and hands back an empty sprite.
    IconCacheManager::resourceLookup = [&asked](std::string_view path) {
        asked.emplace_back(path);
        return rt::Sprite{};
    };
    SkillWorld w;
    w.Build([](SkillWorld& x) { x.equipment->Wear(0, SN::FireSlashUp); });
    ASSERT_TRUE(w.Slot(0).skills.has_value());
    ASSERT_FALSE(w.Slot(0).skills->empty());
    EXPECT_EQ((*w.Slot(0).skills)[0].obj.get()->name(), "FireSlash(Clone)");
    // The slot keeps the Up skill's own value, 39, while the template and the icon go by the base
    // name "FireSlash". The value must not be replaced by the base skill's.
    EXPECT_EQ(w.Slot(0).nowSkill, 39);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Images/UI/SkillIcon/WeaponSkill/FireSlash"), asked.end());
    // The lookup outlives this test and writes into the local `asked`, so it has to be taken out
    // before that vector is gone.
    IconCacheManager::resourceLookup = nullptr;
}

// `first` is worn when the scene starts and `second` is put on afterwards. `raised` is the number
// of WeaponSkillChanged events expected.
struct ChangeCase {
    const char* name;
    int first;  // 0: no weapon
    int second;
    int raised;
};

class SkillSlotChanges : public ::testing::TestWithParam<ChangeCase> {};

// A change needs a skill before and a different one after: 10 to 12 raises the event once, while 0
// to 10 and 10 to 10 raise none. The slot ends up filled with nine copies in each case.
TEST_P(SkillSlotChanges, RaiseWeaponSkillChangedOnlyForAnotherSkill) {
    const ChangeCase& c = GetParam();
    SkillWorld w;
    w.Build([&c](SkillWorld& x) {
        if (c.first) x.equipment->Wear(0, c.first);
    });
    w.equipment->Wear(0, c.second);
    w.skills->SetSkill(0);
    EXPECT_EQ(w.Raised(TutorialEvent::WeaponSkillChanged), c.raised);
    EXPECT_EQ(w.Slot(0).nowSkill, c.second);
    EXPECT_EQ(w.Slot(0).skills->size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Table, SkillSlotChanges,
                         ::testing::Values(ChangeCase{"Another skill", 10, 12, 1},
                                           ChangeCase{"Into an empty slot", 0, 10, 0},
                                           ChangeCase{"The same skill again", 10, 10, 0}),
                         test_support::CaseName{});

TEST(SkillSlots, ARefillStartsTheCooldownShortenedByTheReduction) {
    SkillWorld w;
    w.Build([](SkillWorld& x) { x.equipment->Wear(0, SN::FireSlash); });
    // This is set before the refill, which takes the reduction in force at that moment: 8 s * (1 -
    // 0.2) = 6.4 s. The gauge counts the shortened time as full.
    w.SetCooldownReduction(0.2f);
    w.skills->SetSkill(0);
    EXPECT_NEAR(w.Slot(0).skillDelayCount, 6.4f, 1e-5f);
    EXPECT_EQ(w.ButtonText(0), "6.4");
    EXPECT_FLOAT_EQ(w.Gauge(0), 1.0f);
}

TEST(SkillSlots, EmptyingASlotDestroysItsCopiesAndHitEffectsAndHidesItsButton) {
    SkillWorld w;
    // With 57 the slot has level index 5 and a mana cost of 66, as the next test shows, so the
    // zeros expected later are a real reset and not leftover defaults.
    w.Build([](SkillWorld& x) { x.equipment->Wear(0, SN::FireSlash, 57); });
    // References to the copies are kept from before the emptying, since the pool that lists them
    // goes away. Such a reference turns false once its object is destroyed.
    std::vector<rt::Ref<rt::GameObject>> copies;
    for (const auto& copy : *w.Slot(0).skills) copies.push_back(copy.obj);
    w.skills->UnsetSkillAndEffects(0, true);
    // One frame passes before the references are tested, which gives the destruction time to take
    // effect.
    w.Frames(1);
    for (const auto& c : copies) EXPECT_FALSE(c) << "destroyed";
    const SkillManager::SkillSet& s = w.Slot(0);
    EXPECT_FALSE(s.skills.has_value());
    EXPECT_EQ(s.nowSkill, 0);
    EXPECT_EQ(s.neadsMp, 0);
    EXPECT_EQ(s.finalLvIndex, 0);
    EXPECT_EQ(s.skillDelayCount, 0.0f);
    // FireSlash has its hit effects at index 10. They go together with the copies because the slot
    // was their user.
    EXPECT_FALSE(w.effects->hitEffects[10].built);
    EXPECT_FALSE(w.Button(0)->activeSelf());
    w.skills->UnsetSkillAndEffects(0, true);  // nothing left to empty
    EXPECT_FALSE(w.Slot(0).skills.has_value());
}

TEST(SkillSlots, LevelsKeepTheirNumbersWhileTheWeaponIsGone) {
    SkillWorld w;
    w.Build([](SkillWorld& x) { x.equipment->Wear(0, SN::FireSlash, 57); });
    w.equipment->TakeOff(0);
    // The bonus is raised while no weapon is worn. A recalculation that took it in would move the
    // numbers, so unchanged values prove that the slot was passed over.
    w.equipment->allSkUp = 20;
    w.skills->AllResetSkillLevels();
    EXPECT_EQ(w.Slot(0).finalLvIndex, 5);
    EXPECT_EQ(w.Slot(0).neadsMp, 66);
}

// ---------------------------------------------------------------- stored values

struct StoredCase {
    const char* name;
    int value;
};

class StoredSkillValues : public ::testing::TestWithParam<StoredCase> {
protected:
    void SetUp() override {
        // The sink gathers the messages from before the world is built, since the line looked for
        // is written while the slot is being filled.
        rt::Log::setSink([this](const rt::LogRecord& r) { lines.push_back(r.message); });
    }
    // The sink holds a pointer to this fixture. Left in place, it would write into a destroyed
    // object at the next log line.
    void TearDown() override { rt::Log::setSink(nullptr); }
    std::vector<std::string> lines;
};

TEST_P(StoredSkillValues, OutsideTheTableGiveAnEmptySlotAndALogLine) {
    const StoredCase& c = GetParam();
    SkillWorld w;
    w.Build([&c](SkillWorld& x) { x.equipment->Wear(0, c.value); });
    w.ReadyPlayer();
    const SkillManager::SkillSet& s = w.Slot(0);
    EXPECT_EQ(s.nowSkill, 0);
    EXPECT_EQ(s.nowSkillNum, 0);
    // The pool exists but is empty, the same state as that of a slot without a weapon, so a bad
    // value needs no special handling by the code that presses or draws the slot.
    EXPECT_EQ(s.skills->size(), 0u) << "no copies, no template looked up";
    EXPECT_EQ(s.skillDelayCount, 0.0f);
    EXPECT_FALSE(w.Button(0)->activeSelf());
    const std::string expected = "[Skill] weapon slot 0 names no weapon skill (" + std::to_string(c.value) + ")";
    bool logged = false;
    // The expected text may stand anywhere within a message, and other lines may come before or
    // after it, so each line is searched and one match is enough.
    for (const std::string& l : lines) logged = logged || l.find(expected) != std::string::npos;
    EXPECT_TRUE(logged) << expected;
    const std::int32_t mana = w.player->curMP;
    // Pressing such a slot has to return without reaching into the empty pool. The unchanged mana
    // shows that nothing was cast.
    w.skills->UseSkill(0);
    EXPECT_EQ(w.player->curMP, mana);
}

// The values lie on both sides of the table. The two integer limits also catch a range check that
// first adds to or subtracts from the value and overflows.
INSTANTIATE_TEST_SUITE_P(Table, StoredSkillValues,
                         ::testing::Values(StoredCase{"Negative", -1}, StoredCase{"End", 56},
                                           StoredCase{"Far past the table", 9999},
                                           StoredCase{"Lowest integer", INT_MIN},
                                           StoredCase{"Highest integer", INT_MAX}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- the starting sword

TEST(StartingSword, IsWornInTheFirstWeaponSlotWithBigSwing) {
    // The sword comes with the equipment's start (a fresh data folder, preset 0).
    BodyWorld w;
    w.Build();
    const EquipmentManager& eq = *w.equipment;
    using Slot = EquipmentManager::EquipmentSlot;
    // This has to stop the test on null, because the next line reads through the pointer.
    ASSERT_NE(eq.GetItemInfoWithEquipSlot(Slot::Weapon0), nullptr);
    EXPECT_EQ(eq.GetItemInfoWithEquipSlot(Slot::Weapon0)->item, ItemInfo::Item::Sword0000);
    EXPECT_TRUE(eq.IsEquipped(Slot::Weapon0));
    EXPECT_EQ(eq.GetItemInfoWithEquipSlot(Slot::Weapon1), nullptr);
    EXPECT_EQ(eq.GetItemInfoWithEquipSlot(Slot::Armor), nullptr);
    EXPECT_EQ(eq.GetWeaponSkill(0), static_cast<int>(SN::BigSwing));
    // Slots 1 and 2 are real but empty and give 0. That differs from a number outside the three
    // slots, which falls back to slot 0, so 0 does not mean a wrong slot number.
    for (int slot : {1, 2}) EXPECT_EQ(eq.GetWeaponSkill(slot), 0) << slot;
    // Any other number reads the main weapon.
    for (int slot : {-1, 3, 5}) EXPECT_EQ(eq.GetWeaponSkill(slot), static_cast<int>(SN::BigSwing)) << slot;
}

// ---------------------------------------------------------------- the HUD's buttons

TEST(SkillButtons, EachHasItsCountdownGaugeIconLockAndFailAnimation) {
    SkillWorld w;
    w.Build();
    // The HUD has a separate set of three buttons for each platform group, and the skill code
    // finds the parts by name. A part renamed in one group would break that group alone, so both
    // are walked.
    for (const char* group : {"Pc", "Mob"})
        for (int i = 0; i < 3; ++i) {
            const std::string path =
                std::string("NormalPanel/RightBottom/") + group + "/Buttons/WeaponSkillBt" + std::to_string(i);
            SCOPED_TRACE(path);
            rt::GameObject* bt = w.canvas->find(path);
            ASSERT_NE(bt, nullptr);
            EXPECT_NE(rt::findComponent<rt::Text>(bt, "Text"), nullptr);
            const rt::Image* gauge = rt::findComponent<rt::Image>(bt, "Gauge");
            ASSERT_NE(gauge, nullptr);
            EXPECT_EQ(gauge->type(), rt::Image::Type::Filled);
            EXPECT_NE(rt::findComponent<rt::Image>(bt, "Mask/Img"), nullptr);
            ASSERT_NE(bt->find("Mask/Img/Lock"), nullptr);
            // The lock is part of the button from the start but hidden, and a seal switches it on.
            EXPECT_FALSE(bt->find("Mask/Img/Lock")->activeSelf());
            const rt::Animator* anim = bt->getComponent<rt::Animator>();
            ASSERT_NE(anim, nullptr);
            EXPECT_TRUE(anim->hasState("Fail"));
        }
}

TEST(SkillButtons, FailPlaysOnceAndSealsShowTheLock) {
    SkillWorld w;
    w.Build([](SkillWorld& x) { x.equipment->Wear(0, SN::BigSwing); });
    rt::Animator* anim = w.Button(0)->getComponent<rt::Animator>();
    // The slot was filled at the start and its 3.5 s have hardly begun, so this press is refused
    // without any cast before it.
    w.skills->UseSkill(0);  // cooling down
    w.Frames(1);
    EXPECT_TRUE(anim->isInState("Fail"));
    // Nothing resets the animation from here: within half a second it has to find its own way back
    // to "Normal", or the next refusal could not be seen.
    w.RunSeconds(0.5f);
    EXPECT_TRUE(anim->isInState("Normal"));
    // The button's parent is "Buttons" and the parent of that is the platform group. The player is
    // pointed at this group before the seal, so that the lock checked below belongs to the same
    // button.
    w.player->nowPlatformRightBottomTf = rt::Ref<rt::GameObject>(w.Button(0)->parent()->parent());
    w.player->SetSealStatus(1);
    EXPECT_TRUE(w.Button(0)->find("Mask/Img/Lock")->activeSelf());
}

// A skill whose behaviour does not exist yet (Geomgi has no template here): its button shows,
// greyed, counts no cooldown and refuses every press with "Fail" and the fail sound; once the
// slot holds a skill with a behaviour, the button is a normal one again.
TEST(SkillButtons, ASkillWithoutItsBehaviourIsGreyedAndRefusesEveryPress) {
    SkillWorld w;
    w.Build([](SkillWorld& x) {
        x.equipment->Wear(0, SN::BigSwing);
        x.equipment->Wear(1, SN::Geomgi);
    });
    w.ReadyPlayer();
    // The red channel is enough to tell the shade: 1.0 for a normal icon, `kUnusableIconShade` for
    // a greyed one.
    auto iconShade = [&w](int k) { return rt::findComponent<rt::Image>(w.Button(k), "Mask/Img")->color().r; };
    auto covered = [&w](int k) { return w.Button(k)->find("Unusable")->activeSelf(); };

    // Usable and visible are separate: this slot is not usable yet keeps its button, while the
    // empty slot 2 at the end is not usable either and holds no skill.
    EXPECT_FALSE(w.skills->SkillUsable(1));
    EXPECT_TRUE(w.Button(1)->activeSelf());
    EXPECT_TRUE(covered(1));
    EXPECT_FLOAT_EQ(iconShade(1), SkillManager::kUnusableIconShade);
    EXPECT_EQ(w.Slot(1).skillDelayCount, 0.0f) << "nothing to cool down";
    EXPECT_EQ(w.ButtonText(1), "");
    EXPECT_EQ(w.Gauge(1), 0.0f);
    // The usable slot beside it takes its full cooldown and shows it.
    EXPECT_TRUE(w.skills->SkillUsable(0));
    EXPECT_FALSE(covered(0));
    EXPECT_FLOAT_EQ(iconShade(0), 1.0f);
    EXPECT_NE(w.ButtonText(0), "");

    // Held, the button meets the refusal at once and on every retry.
    w.controls->ClickSkillBt(1);
    w.Frames(1);
    EXPECT_TRUE(w.Button(1)->getComponent<rt::Animator>()->isInState("Fail"));
    EXPECT_EQ(w.FailSounds(), 1);
    // One retry falls into 0.15 s at an interval of 0.1 s, which makes two sounds with the first
    // press. The repeat waits silently for a cooldown, but this slot has none to wait for, so each
    // try reaches the refusal.
    w.RunSeconds(0.15f);
    w.controls->SkillFuncEnd();
    EXPECT_EQ(w.FailSounds(), 2);
    EXPECT_EQ(w.ButtonText(1), "");

    // A weapon whose skill has a behaviour makes it a normal button with its cooldown.
    w.equipment->Wear(1, SN::Smash);
    // The refill has to undo the grey look as well as set the new skill. If the cover or the shade
    // stayed, a working skill would look unusable.
    w.skills->SetSkill(1);
    EXPECT_TRUE(w.skills->SkillUsable(1));
    EXPECT_FALSE(covered(1));
    EXPECT_FLOAT_EQ(iconShade(1), 1.0f);
    EXPECT_EQ(w.ButtonText(1), "5.0");
    EXPECT_EQ(w.Gauge(1), 1.0f);
    EXPECT_FALSE(w.skills->SkillUsable(2)) << "an empty slot";
}

// The countdown stands below the icon's letters and the key box, inside the button.
TEST(SkillButtons, TheCountdownStandsClearOfTheIconLettersAndTheKeyBox) {
    SkillWorld w;
    w.Build([](SkillWorld& x) { x.equipment->Wear(0, SN::BigSwing); });
    rt::GameObject* bt = w.Button(0);
    const auto* text = bt->find("Text")->getComponent<rt::RectTransform>();
    const auto* box = bt->find("KeyBox")->getComponent<rt::RectTransform>();
    const auto* icon = bt->find("Mask")->getComponent<rt::RectTransform>();
    const auto* button = bt->getComponent<rt::RectTransform>();
    ASSERT_TRUE(text && box && icon && button);
    // The position is taken as the middle of the text box, so half the height up and down gives
    // its edges.
    const float textTop = text->anchoredPosition().y + text->sizeDelta().y / 2.0f;
    const float textBottom = text->anchoredPosition().y - text->sizeDelta().y / 2.0f;
    // The icon's letters fill its middle third.
    EXPECT_LT(textTop, icon->anchoredPosition().y - icon->sizeDelta().y / 6.0f);
    // The key box's lower edge is its middle minus half its height, and the countdown's top has to
    // stay below that.
    EXPECT_LT(textTop, box->anchoredPosition().y - box->sizeDelta().y / 2.0f);
    // Positions of the children are measured from the button's middle, so its lower edge lies at
    // minus half its height.
    EXPECT_GE(textBottom, -button->sizeDelta().y / 2.0f);
    EXPECT_NE(w.ButtonText(0), "") << "the refill's cooldown is shown";
}

// ---------------------------------------------------------------- a scene reload

TEST(SkillSlotsReload, TheNewSceneRefillsTheSlotsAndItsCopiesReachTheNewPlayer) {
    SkillWorld w;
    w.Build([](SkillWorld& x) { x.equipment->Wear(0, SN::Smash); });
    // The world is captured by reference and its pointers are read at each call, so the same steps
    // work on the new player and slots after the reload.
    const auto cast = [&w] {
        w.ReadyPlayer(500);
        w.SetCooldownReduction(1.0f);
        // The refill comes after the reduction was set to 1, so it starts without a cooldown and
        // the cast on the next line is accepted.
        w.skills->SetSkill(0);
        w.skills->UseSkill(0);
    };
    cast();
    ASSERT_EQ(w.Attacks(0).size(), 1u);
    EXPECT_EQ(SkillBase::pInfo.get(), w.player);

    // This reference tells whether the old player still exists. A plain pointer could not, and
    // comparing addresses would prove little if the new player took the same memory.
    const rt::Ref<PlayerInfo> oldPlayer(w.player);
    w.Reload();
    ASSERT_FALSE(oldPlayer) << "the old player is gone";
    // `pInfo` and the two below are shared by all skill objects and outlast a scene. They have to
    // be looked up again, or the new copies would work with managers of the old scene.
    EXPECT_EQ(SkillBase::pInfo.get(), w.player) << "found again by the new copies";
    EXPECT_EQ(SkillBase::charController.get(), w.controller);
    EXPECT_EQ(SkillBase::equipmentManager.get(), w.equipment);
    EXPECT_EQ(w.Slot(0).skills->size(), 9u) << "the equipment refilled the slot at start";
    cast();
    // The damage is three times the 500 given to ReadyPlayer. A single entry shows that the attack
    // from before the reload is not carried over to the new copies.
    EXPECT_EQ(w.Attacks(0), std::vector<rt::BigInt>{rt::BigInt(1500)});
    // The new player pays from a full 100000, with 15 MP for the one cast made since the reload.
    EXPECT_EQ(w.player->curMP, 100000 - 15);
}

}  // namespace
}  // namespace game::test
