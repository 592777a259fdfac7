// The pets in a headless scene on a fixed step: following at the slot offsets (mirrored, and the
// jump of a pet left far behind), the little devil's laser and the grim reaper's slash.
#include <gtest/gtest.h>

#include <memory>

#include "body_test_world.h"
#include "player/pet_attackers.h"
#include "player/pet_follower.h"
#include "player/pet_ownership.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::Vec2;

constexpr int kDevil = static_cast<int>(PetManager::PetType::LittleDevil);
constexpr int kReaper = static_cast<int>(PetManager::PetType::LittleGrimReaper);
constexpr int kSoul = static_cast<int>(PetManager::PetType::SoulFairy);
constexpr int kTornado = static_cast<int>(PetManager::PetType::TornadoFairy);

std::unique_ptr<BodyWorld> WorldWithPets(std::initializer_list<int> kinds) {
    auto w = std::make_unique<BodyWorld>();
    for (int k : kinds) PetOwnership::Grant(k);
    w->Build();
    int slot = 0;
    for (int k : kinds) w->pets->SetPet(k, slot++);
    return w;
}

TEST(PetFollow, PetsSettleAtTheirSlotOffsetsMirroredWhenThePlayerFacesLeft) {
    auto w = WorldWithPets({kSoul, kTornado, kDevil, kReaper});
    for (int slot = 0; slot < 4; ++slot) {
        const rt::GameObject* pet = w->pets->GetNowSetPet(slot);
        ASSERT_NE(pet, nullptr);
        EXPECT_LT(Vec2::distance(pet->transform().position(), w->Position() + PlayerFollower::GetPlayerGapPos(slot)), 0.01f)
            << "made at its place, slot " << slot;
    }
    w->playerObj->transform().setLocalScale({-1.0f, 1.0f});
    w->RunSeconds(2.0f);
    for (int slot = 0; slot < 4; ++slot) {
        const rt::GameObject* pet = w->pets->GetNowSetPet(slot);
        Vec2 gap = PlayerFollower::GetPlayerGapPos(slot);
        gap.x = -gap.x;
        EXPECT_LT(Vec2::distance(pet->transform().position(), w->Position() + gap), 0.3f) << "slot " << slot;
        EXPECT_LT(pet->transform().localScale().x, 0.0f) << "left of the player it faces left, slot " << slot;
    }
}

TEST(PetFollow, PetMoreThan15AwayJumpsTo12FromItsPlace) {
    auto w = WorldWithPets({kSoul});
    rt::GameObject* pet = w->pets->GetNowSetPet(0);
    w->RunSeconds(0.5f);
    const Vec2 before = pet->transform().position();
    w->playerObj->transform().setPosition(w->Position() + Vec2{30.0f, 0.0f});
    w->Frames(2);  // one or two physics steps
    const Vec2 target = w->Position() + PlayerFollower::GetPlayerGapPos(0);
    EXPECT_NEAR(Vec2::distance(pet->transform().position(), target), 12.0f, 0.5f);
    EXPECT_LT(pet->transform().position().x, target.x) << "on its own side";
    EXPECT_GT(pet->transform().position().x, before.x);
}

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
    EXPECT_EQ(laser->damage, rt::BigInt::fromDouble(power.toDouble() * 2.0));
    EXPECT_EQ(laser->hitCount, 1) << "one hit a shot";
    w->RunSeconds(2.0f);
    EXPECT_EQ(devil->shotCount, 2);
}

TEST(PetAttack, ReaperSlashesAfterFiveSecondsOrdinaryDieEliteTake15P) {
    struct Case {
        const char* name;
        bool elite;
    };
    for (const Case c : {Case{"ordinary monster dies outright", false}, Case{"elite takes 15 P", true}}) {
        SCOPED_TRACE(c.name);
        auto w = WorldWithPets({kReaper});
        MonsterInfo* monster = w->AddMonster(w->Position() + Vec2{2.5f, 0.0f}, 1'000'000'000'000LL);
        monster->eliteMonster = c.elite;
        const rt::BigInt full = monster->curHP;
        w->RunSeconds(4.8f);
        EXPECT_EQ(monster->curHP, full) << "no slash before 5 s";
        w->RunSeconds(0.4f);
        if (c.elite) {
            EXPECT_LT(monster->curHP, full);
            EXPECT_TRUE(monster->IsAlive());
        } else {
            EXPECT_FALSE(monster->IsAlive());
        }
        EXPECT_EQ(w->pets->GetNowSetPet(0)->getComponent<PetGrimReaper>()->slashCount, 1);
    }
}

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
