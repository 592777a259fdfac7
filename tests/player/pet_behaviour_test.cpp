// The pets in a headless scene on a fixed step: following at the slot offsets (mirrored, and the
// jump of a pet left far behind), the little devil's laser and the grim reaper's slash with
// their exact damage and push, and the speed pets in the move-speed text.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "body_test_world.h"
#include "player/pet_attackers.h"
#include "player/pet_follower.h"
#include "player/pet_ownership.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::Vec2;

// PetOwnership::Grant, SetPet and GetNowSetPetNum deal in plain ints, so the enum values are
// converted once here.
constexpr int kDevil = static_cast<int>(PetManager::PetType::LittleDevil);
constexpr int kReaper = static_cast<int>(PetManager::PetType::LittleGrimReaper);
constexpr int kSoul = static_cast<int>(PetManager::PetType::SoulFairy);
constexpr int kTornado = static_cast<int>(PetManager::PetType::TornadoFairy);
constexpr int kRudolph = static_cast<int>(PetManager::PetType::LittleRudolph);

// Slots follow the order of the list: {kSoul, kTornado} puts kSoul in slot 0 and kTornado in slot
// 1. Ownership is granted before Build, while SetPet comes after it. A test that must change
// something between Build and SetPet does these steps itself instead.
std::unique_ptr<BodyWorld> WorldWithPets(std::initializer_list<int> kinds) {
    auto w = std::make_unique<BodyWorld>();
    for (int k : kinds) PetOwnership::Grant(k);
    w->Build();
    int slot = 0;
    for (int k : kinds) w->pets->SetPet(k, slot++);
    return w;
}

// No frame runs between SetPet and the first loop, so that loop checks where SetPet itself puts a
// pet, to within 0.01. The second loop checks where following brings it, and allows 0.3.
TEST(PetFollow, PetsSettleAtTheirSlotOffsetsMirroredWhenThePlayerFacesLeft) {
    auto w = WorldWithPets({kSoul, kTornado, kDevil, kReaper});
    for (int slot = 0; slot < 4; ++slot) {
        const rt::GameObject* pet = w->pets->GetNowSetPet(slot);
        ASSERT_NE(pet, nullptr);
        EXPECT_LT(Vec2::distance(pet->transform().position(), w->Position() + PlayerFollower::GetPlayerGapPos(slot)), 0.01f)
            << "made at its place, slot " << slot;
    }
    // A negative x scale is what makes the player face left; its position stays the same, so only
    // the side of the slot offsets changes.
    w->playerObj->transform().setLocalScale({-1.0f, 1.0f});
    w->RunSeconds(2.0f);
    for (int slot = 0; slot < 4; ++slot) {
        const rt::GameObject* pet = w->pets->GetNowSetPet(slot);
        Vec2 gap = PlayerFollower::GetPlayerGapPos(slot);
        // Only x is mirrored: an offset of (-1, 2) would become (1, 2), so the height above the
        // player is kept.
        gap.x = -gap.x;
        EXPECT_LT(Vec2::distance(pet->transform().position(), w->Position() + gap), 0.3f) << "slot " << slot;
        EXPECT_LT(pet->transform().localScale().x, 0.0f) << "left of the player it faces left, slot " << slot;
    }
}

// The player is moved 30 to the right at once, which leaves the pet about 30 from its place, past
// the limit of 15. It should then be 12 short of that place, having covered about 18 in the jump.
TEST(PetFollow, PetMoreThan15AwayJumpsTo12FromItsPlace) {
    auto w = WorldWithPets({kSoul});
    rt::GameObject* pet = w->pets->GetNowSetPet(0);
    // Lets the pet come to rest at its slot first, so that the gap after the move is close to 30.
    w->RunSeconds(0.5f);
    const Vec2 before = pet->transform().position();
    w->playerObj->transform().setPosition(w->Position() + Vec2{30.0f, 0.0f});
    w->Frames(2);  // one or two physics steps
    const Vec2 target = w->Position() + PlayerFollower::GetPlayerGapPos(0);
    EXPECT_NEAR(Vec2::distance(pet->transform().position(), target), 12.0f, 0.5f);
    // The distance alone would also accept a pet 12 beyond its place; this pins it to the side it
    // came from.
    EXPECT_LT(pet->transform().position().x, target.x) << "on its own side";
    EXPECT_GT(pet->transform().position().x, before.x);
}

// A monster that records the hits it is given and then takes each as any monster would.
class PetTargetMonster : public MonsterInfo {
public:
    struct Hit {
        rt::BigInt dam;
        Vec2 direc;
        bool skill = false;
        PlayerDamageElement element = PlayerDamageElement::None;
    };
    // The hit is recorded before the base class handles it, so hits holds the damage and push
    // exactly as the pet sent them. Tests of exact damage read hits, since the health lost can
    // differ from the damage sent.
    void TakenDamage(const rt::BigInt& dam, Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override {
        hits.push_back({dam, direc, skill, element});
        MonsterInfo::TakenDamage(dam, direc, skill, frozen, obj, element);
    }
    std::vector<Hit> hits;
};

// Gives the first slot that holds the kind, or -1 if none does. The caller hands the result
// straight to GetNowSetPet, so the kind must have been set before.
int SlotOf(const PetManager& pets, int kind) {
    for (int slot = 0; slot < PetManager::maxSetNum; ++slot)
        if (pets.GetNowSetPetNum(slot) == kind) return slot;
    return -1;
}

// The checks fall at 1.8, 2.4 and 4.4 seconds, on either side of the shots due at 2 and 4. A
// change of the firing interval has to move all three.
TEST(PetAttack, DevilFiresEveryTwoSecondsAtTheNearestMonster) {
    auto w = WorldWithPets({kDevil});
    MonsterInfo* monster = w->AddMonster(w->Position() + Vec2{-3.0f, 0.0f});
    const rt::BigInt full = monster->curHP;
    const rt::BigInt power = w->player->GetBestSkillLevelScaledPower();
    ASSERT_GT(power, rt::BigInt(0));
    w->RunSeconds(1.8f);
    EXPECT_EQ(monster->curHP, full) << "no shot before 2 s";
    w->RunSeconds(0.6f);
    const rt::BigInt afterOne = monster->curHP;
    EXPECT_LT(afterOne, full) << "the laser hit";
    const PetDevil* devil = w->pets->GetNowSetPet(0)->getComponent<PetDevil>();
    EXPECT_EQ(devil->shotCount, 1);
    const DevilLaser* laser = devil->laser->getComponent<DevilLaser>();
    // The expected value repeats the multiplication in double and the conversion to BigInt, so the
    // two can be compared for equality without a tolerance.
    EXPECT_EQ(laser->damage, rt::BigInt::fromDouble(power.toDouble() * 2.0));
    EXPECT_EQ(laser->hitCount, 1) << "one hit a shot";
    w->RunSeconds(2.0f);
    EXPECT_EQ(devil->shotCount, 2);
}

TEST(PetAttack, DevilLaserHitsFor2PWithTheBonusesAndPushesAwayFromThePet) {
    struct Case {
        const char* name;
        std::vector<int> kinds;  // into slots 0, 1, ...
        float artifactBonus;     // the artifacts' normal skill damage share
        double mul;              // x P
    };
    // The bonuses are single-precision shares, summed in double.
    const double soul = static_cast<double>(0.2f);
    // 0.1f widened to double is not the same number as 0.1, and the exact comparison of damage
    // could fail on the difference. With both bonuses the factor is 2 x (1 + 0.1 + 0.2), about 2.6
    // P.
    const double art = static_cast<double>(0.1f);
    for (const Case& c : {Case{"alone", {kDevil}, 0.0f, 2.0},
                          Case{"soul fairy in another slot", {kDevil, kSoul}, 0.0f, 2.0 * (1.0 + soul)},
                          Case{"soul fairy before it and the artifacts", {kSoul, kDevil}, 0.1f, 2.0 * (1.0 + art + soul)}}) {
        SCOPED_TRACE(c.name);
        auto w = std::make_unique<BodyWorld>();
        for (int k : c.kinds) PetOwnership::Grant(k);
        w->Build();
        // After the first frame, which sums the artifacts the store holds (none).
        w->artifacts->amountNormalSpDamagePlusPer = c.artifactBonus;
        for (std::size_t i = 0; i < c.kinds.size(); ++i) w->pets->SetPet(c.kinds[i], static_cast<int>(i));
        auto* monster = w->AddMonster<PetTargetMonster>(w->Position() + Vec2{-3.0f, 0.0f}, 1'000'000'000'000LL);
        const rt::BigInt power = w->player->GetBestSkillLevelScaledPower();
        ASSERT_GT(power, rt::BigInt(0));
        // Long enough for the shot at 2 seconds and too short for the one at 4, so exactly one hit
        // is expected.
        w->RunSeconds(2.4f);
        ASSERT_EQ(monster->hits.size(), 1u);
        const PetTargetMonster::Hit& hit = monster->hits[0];
        EXPECT_EQ(hit.dam, rt::BigInt::fromDouble(power.toDouble() * c.mul));
        EXPECT_TRUE(hit.skill);
        EXPECT_EQ(hit.element, PlayerDamageElement::Normal);
        // Pushed by 2300 along the line from the pet to the monster, away from the pet.
        const rt::GameObject* pet = w->pets->GetNowSetPet(SlotOf(*w->pets, kDevil));
        const Vec2 away = monster->transform().position() - pet->transform().position();
        EXPECT_NEAR(hit.direc.length(), 2300.0f, 1.0f);
        EXPECT_LT(hit.direc.x, 0.0f) << "the monster is left of the pet";
        // The dot product over both lengths is the cosine of the angle between push and line;
        // above 0.99 means within about 8 degrees. The line is measured at the end of the run,
        // when pet and monster may have moved since the hit, so an exact match can't be asked for.
        EXPECT_GT((hit.direc.x * away.x + hit.direc.y * away.y) / (hit.direc.length() * away.length()), 0.99f);
    }
}

// Either the elite flag or type 3 is enough for the 15 P hit: the elite case keeps type 0, and the
// boss case is not elite. The run stops at 4.8 and 5.2 seconds, around the slash at 5.
TEST(PetAttack, ReaperSlashesAfterFiveSecondsOrdinaryDieEliteAndBossTake15P) {
    struct Case {
        const char* name;
        int monType;
        bool elite;
        bool takes15P;  // otherwise it dies outright
    };
    for (const Case c : {Case{"ordinary monster dies outright", 0, false, false},
                         Case{"type 2 still dies outright", 2, false, false}, Case{"elite takes 15 P", 0, true, true},
                         Case{"boss type takes 15 P", 3, false, true}}) {
        SCOPED_TRACE(c.name);
        auto w = WorldWithPets({kReaper});
        auto* monster = w->AddMonster<PetTargetMonster>(w->Position() + Vec2{2.5f, 0.0f}, 1'000'000'000'000LL);
        // Both fields are set before any time runs, so they are in place when the slash picks its
        // damage.
        monster->eliteMonster = c.elite;
        monster->monType = c.monType;
        const rt::BigInt full = monster->curHP;
        const rt::BigInt power = w->player->GetBestSkillLevelScaledPower();
        ASSERT_GT(power, rt::BigInt(0));
        w->RunSeconds(4.8f);
        EXPECT_EQ(monster->curHP, full) << "no slash before 5 s";
        w->RunSeconds(0.4f);
        ASSERT_EQ(monster->hits.size(), 1u);
        const PetTargetMonster::Hit& hit = monster->hits[0];
        EXPECT_TRUE(hit.skill);
        EXPECT_EQ(hit.element, PlayerDamageElement::None);
        if (c.takes15P) {
            // The slash's own damage is exact; the monster's hit pipeline then spreads it by 2 %.
            EXPECT_EQ(hit.dam, rt::BigInt::fromDouble(power.toDouble() * 15.0));
            // Pushed by 2400 from the player toward the monster (to its right).
            EXPECT_NEAR(hit.direc.x, 2400.0f, 1.0f);
            EXPECT_NEAR(hit.direc.y, 0.0f, 1.0f);
            EXPECT_LT(monster->curHP, full);
            EXPECT_TRUE(monster->IsAlive());
        } else {
            // The outright kill is an ordinary hit whose damage equals the monster's full health,
            // so it too arrives through TakenDamage and is recorded.
            EXPECT_EQ(hit.dam, full) << "its whole health";
            EXPECT_EQ(hit.direc, Vec2{}) << "no push";
            EXPECT_FALSE(monster->IsAlive());
        }
        EXPECT_EQ(w->pets->GetNowSetPet(0)->getComponent<PetGrimReaper>()->slashCount, 1);
    }
}

// The shares add up: 20% for the character and 45% for the two pets give 65%. The tornado fairy
// accounts for 25% of that, as its case with the character shows 45%, which leaves 20% for little
// rudolph.
TEST(PetBonus, SpeedPetsShowInTheMoveSpeedText) {
    struct Case {
        const char* name;
        std::vector<int> kinds;
        bool satgat;  // the Satgat character's 0.2
        const char* text;
    };
    for (const Case& c : {Case{"tornado fairy and little rudolph with the Satgat character", {kTornado, kRudolph}, true, "65%"},
                          Case{"both speed pets alone", {kTornado, kRudolph}, false, "45%"},
                          Case{"the tornado fairy with the Satgat character", {kTornado}, true, "45%"},
                          Case{"no pet", {}, true, "20%"}}) {
        SCOPED_TRACE(c.name);
        auto w = std::make_unique<BodyWorld>();
        for (int k : c.kinds) PetOwnership::Grant(k);
        w->Build([&](BodyWorld& world) { world.shop->haveSatgatCharacter = c.satgat; });
        for (std::size_t i = 0; i < c.kinds.size(); ++i) w->pets->SetPet(c.kinds[i], static_cast<int>(i));
        w->controller->SetMoveSpeedMul();  // the no-pet case sets no pet that would recompute it
        EXPECT_EQ(w->controller->GetMoveSpeedMulString(), c.text);
    }
}

// The move of (8, 3) is about 8.5 long, below the 15 at which a following pet jumps, and no frame
// runs before the check. The pets can therefore only be back in place through ChangeStageEffect
// itself.
TEST(PetStage, ChangeStageEffectPutsThePetsBesideThePlayerAgain) {
    auto w = WorldWithPets({kSoul, kTornado});
    w->playerObj->transform().setPosition(w->Position() + Vec2{8.0f, 3.0f});
    w->pets->ChangeStageEffect();
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_LT(Vec2::distance(w->pets->GetNowSetPet(slot)->transform().position(),
                                 w->Position() + PlayerFollower::GetPlayerGapPos(slot)),
                  0.01f);
}

}  // namespace
}  // namespace game
