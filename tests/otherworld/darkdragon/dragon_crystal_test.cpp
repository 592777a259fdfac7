// The seal crystals against the player's seals: sets of crystals broken in an order leave the
// seal counts, the HUD's locks and the refusals (weapon skills, potions, the quick slots) as the
// crystals still standing say; the resurrection potion stays usable; twenty hits of any strength
// break a crystal of monster type 0 (thirty for the larger kind), and its seal lifts on the last
// hit, before the breaking effect.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../../items/item_use_world.h"
#include "monsters/monster_info.h"
#include "otherworld/darkdragon/dragon_crystal.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/player_info.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Crystals are placed in a small item-use world, struck through TakenDamage, and their effect is
// read back from the player's seal status, the HUD's lock objects and the potion counts. A table
// of cases covers which seals remain after some crystals break, and the single tests cover the
// resurrection potion, clearing the seals by a reset, and the hits a crystal takes. The world's
// constructor has to run first, because it registers the templates that crystals are instantiated
// from and hands the player the button group whose locks the tests look up.
constexpr int kHpPotion = 20000;
constexpr int kResurrection = 23001;

struct CrystalWorld {
    CrystalWorld() {
        RegisterDragonCrystalTemplates();
        u.w.Frames(2);
        u.Give(kHpPotion, 5);
        // The HUD's button group the seals lock (the scene has no HUD canvas).
        rt::Scene& scene = u.w.scene;
        scene.beginBatch();
        rt::GameObject* group = scene.createObject("RightBottom");
        rt::GameObject* buttons = scene.createObject("Buttons", group);
        // The names and nesting must match the paths given to LockShown, such as
        // "Buttons/WeaponSkillBt0/Mask/Img/Lock". Each lock starts switched off, so one found on
        // later was switched on by a seal.
        for (int i = 0; i < 3; ++i) {
            rt::GameObject* bt = scene.createObject("WeaponSkillBt" + std::to_string(i), buttons);
            scene.createObject("Lock", scene.createObject("Img", scene.createObject("Mask", bt)))->setActive(false);
        }
        // Item buttons carry their lock directly beneath them, without the Mask and Img levels of
        // the skill buttons.
        for (int i = 0; i < 2; ++i)
            scene.createObject("Lock", scene.createObject("UseItemBt" + std::to_string(i), buttons))->setActive(false);
        scene.endBatch();
        u.w.player->nowPlatformRightBottomTf = group;
    }
    // Type 3 is instantiated from the second template and the other types from the first. The seal
    // type is set last, once the object is active and its stage position is in place.
    DragonCrystalInfo* Place(int type) {
        rt::GameObject* obj = u.w.scene.instantiate(type == 3 ? DragonCrystalInfo::kTemplate1 : DragonCrystalInfo::kTemplate0,
                                                    rt::Vec2{40.0f, 40.0f}, nullptr);
        obj->setActive(true);
        auto* info = obj->getComponent<DragonCrystalInfo>();
        info->stagePositionOverride = MonsterInfo::StagePosition{1, 3, 9, true};
        info->SetSealMonster(type);
        return info;
    }
    // Strikes until the crystal reports itself dead, so callers need not know how many hits its
    // kind takes or how many it has already had. The loop ends only because a hit of one always
    // costs a living crystal some health.
    static void Break(DragonCrystalInfo& c) {
        while (c.IsAlive()) c.TakenDamage(rt::BigInt(1), {}, false, false, nullptr, PlayerDamageElement::Normal);
    }
    // A missing group or a wrong path also gives false, so a hidden lock and an absent one look
    // alike here. Only the lock's own switch is read, not those of its parents.
    bool LockShown(const char* path) const {
        rt::GameObject* group = u.w.player->nowPlatformRightBottomTf.get();
        rt::GameObject* lock = group ? group->find(path) : nullptr;
        return lock && lock->activeSelf();
    }
    // This really uses a potion and compares the stock, so a successful call lowers the count.
    // Take any count that is to be compared later after this call.
    bool PotionUsable() {
        const int before = u.Units(kHpPotion);
        u.bag->UseInventoryItem(kHpPotion);
        return u.Units(kHpPotion) < before;
    }

    ItemUseWorld u;
};

// With types {3, 1} and breakOrder {1}, the second crystal placed, of type 1, is broken and the
// type 3 crystal stays, so both flags are expected true.
struct SealCase {
    const char* name;
    std::vector<int> types;
    std::vector<int> breakOrder;  // indexes into types
    bool skillsSealed;
    bool potionsSealed;
};
// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const SealCase& c, std::ostream* os) { *os << c.name; }
class CrystalSeals : public ::testing::TestWithParam<SealCase> {};

TEST_P(CrystalSeals, TheStandingCrystalsDecideWhatIsSealed) {
    const SealCase& c = GetParam();
    CrystalWorld x;
    std::vector<DragonCrystalInfo*> crystals;
    // All crystals stand before the first one breaks, so overlapping seals are counted together
    // before being lifted one by one.
    for (int t : c.types) crystals.push_back(x.Place(t));
    for (int i : c.breakOrder) CrystalWorld::Break(*crystals[static_cast<std::size_t>(i)]);
    PlayerInfo& p = *x.u.w.player;
    EXPECT_EQ(p.GetSealStatus(1), c.skillsSealed);
    EXPECT_EQ(p.GetSealStatus(2), c.potionsSealed);
    EXPECT_EQ(x.LockShown("Buttons/WeaponSkillBt0/Mask/Img/Lock"), c.skillsSealed);
    EXPECT_EQ(x.LockShown("Buttons/WeaponSkillBt2/Mask/Img/Lock"), c.skillsSealed);
    EXPECT_EQ(x.LockShown("Buttons/UseItemBt0/Lock"), c.potionsSealed);
    EXPECT_EQ(x.LockShown("Buttons/UseItemBt1/Lock"), c.potionsSealed);
    EXPECT_EQ(x.PotionUsable(), !c.potionsSealed) << "a potion from the bag";
    // Counted afresh, because the bag check above may have spent a potion.
    const int before = x.u.Units(kHpPotion);
    x.u.quickSlots->nowSelectItem = x.u.bag->GetItemFirstIndex(kHpPotion);
    x.u.quickSlots->SetQuickThisItem(0);
    x.u.quickSlots->UseQuickItem(0);
    // Only the refusal is checked; an unsealed case makes no claim about what the quick slot did.
    if (c.potionsSealed) {
        EXPECT_EQ(x.u.Units(kHpPotion), before) << "the quick slot serves nothing";
    }
}

// Types 1 and 3 both seal skills, while 2 and 3 both seal potions. For {3, 1}, breaking index 0
// leaves one skill seal and no potion seal; breaking index 1 leaves one of each.
INSTANTIATE_TEST_SUITE_P(
    Table, CrystalSeals,
    ::testing::Values(SealCase{"one potion crystal seals potions", {2}, {}, false, true},
                      SealCase{"two potion crystals one broken keep potions sealed", {2, 2}, {0}, false, true},
                      SealCase{"two potion crystals both broken free potions", {2, 2}, {1, 0}, false, false},
                      SealCase{"a skill crystal seals skills only", {1}, {}, true, false},
                      SealCase{"type 3 broken before type 1 keeps skills sealed", {3, 1}, {0}, true, false},
                      SealCase{"type 1 broken before type 3 keeps both sealed", {3, 1}, {1}, true, true},
                      SealCase{"type 3 and type 1 both broken free everything", {3, 1}, {1, 0}, false, false},
                      SealCase{"a type 0 crystal seals nothing", {0}, {}, false, false}),
    test_support::CaseName{});

TEST(CrystalSeals, TheResurrectionPotionStaysUsableUnderAPotionSeal) {
    CrystalWorld x;
    x.u.Give(kResurrection, 1);
    x.Place(2);
    x.Place(3);
    // The player is dead and two crystals seal potions at once, yet the use must still report
    // success.
    x.u.w.player->isDead = true;
    EXPECT_TRUE(x.u.bag->UseInventoryItem(kResurrection));
}

TEST(CrystalSeals, AStageChangeClearsTheSealsOfCrystalsStillStanding) {
    CrystalWorld x;
    DragonCrystalInfo* c = x.Place(3);
    c->gameObject().setActive(false);  // the dragon's clean-up
    EXPECT_TRUE(x.u.w.player->GetSealStatus(2)) << "switched off, the crystal keeps its seal";
    // Type 3 seals both kinds, so the reset has to clear both counts and also switch the lock off
    // on the HUD.
    x.u.w.player->ResetSealCnt();
    EXPECT_FALSE(x.u.w.player->GetSealStatus(1));
    EXPECT_FALSE(x.LockShown("Buttons/UseItemBt0/Lock"));
}

TEST(CrystalHits, TwentyHitsOfZeroBreakTheSmallKindAndTheSealLiftsBeforeTheEffect) {
    CrystalWorld x;
    DragonCrystalInfo* c = x.Place(2);
    ASSERT_EQ(c->monType, 0);
    // Damage of zero still costs one point: 20 - 19 leaves 1, the value checked after the negative
    // hit. That hit is not counted, so the next zero is the twentieth.
    for (int i = 0; i < 19; ++i) c->TakenDamage(rt::BigInt(0), {}, false, false, nullptr, PlayerDamageElement::Normal);
    EXPECT_TRUE(c->IsAlive());
    EXPECT_TRUE(x.u.w.player->GetSealStatus(2));
    c->TakenDamage(rt::BigInt(-5), {}, false, false, nullptr, PlayerDamageElement::Normal);
    EXPECT_EQ(c->curHP, rt::BigInt(1)) << "a negative hit changes nothing";
    c->TakenDamage(rt::BigInt(0), {}, false, false, nullptr, PlayerDamageElement::Normal);
    EXPECT_FALSE(c->IsAlive());
    // No frame has run since the last hit, so the seal must be lifted inside TakenDamage itself.
    EXPECT_FALSE(x.u.w.player->GetSealStatus(2)) << "lifted on the twentieth hit";
    EXPECT_TRUE(c->gameObject().find("OffEffect")->activeSelf()) << "the breaking effect runs";
    EXPECT_TRUE(c->gameObject().activeSelf());
    x.u.w.RunSeconds(1.9f);
    EXPECT_FALSE(c->gameObject().activeSelf()) << "gone 1.8 s after breaking";
}

TEST(CrystalHits, TheLargerKindTakesThirtyAndShowsItsIcon) {
    CrystalWorld x;
    DragonCrystalInfo* c = x.Place(3);
    EXPECT_EQ(c->maxHP, rt::BigInt(30));
    rt::GameObject& root = c->gameObject();
    EXPECT_TRUE(root.find("ImpossibleUse/All")->activeSelf());
    EXPECT_FALSE(root.find("ImpossibleUse/Skill")->activeSelf());
    EXPECT_FALSE(root.find("ImpossibleUse/Potion")->activeSelf());
    // A million per hit still takes one point each: 30 - 29 leaves 1, and Break then needs a
    // single hit.
    for (int i = 0; i < 29; ++i) c->TakenDamage(rt::BigInt(1'000'000), {}, false, false, nullptr, PlayerDamageElement::Normal);
    EXPECT_TRUE(c->IsAlive());
    CrystalWorld::Break(*c);
    EXPECT_FALSE(root.find("ImpossibleUse")->activeSelf());
}

}  // namespace
}  // namespace game::test
