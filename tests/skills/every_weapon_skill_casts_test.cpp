// Every weapon-skill value 1..55 casts from a slot in the headless room with the game's own
// templates: the slot has copies to cast, the cast spends its mana without a refusal, and the copy
// runs its timeline and switches itself off, which frees it for the pool again. 0, 56 and values
// beyond keep the empty slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "skill_slots_world.h"
#include "platform/data/secure_prefs.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/geomsung_soul_swords_system.h"
#include "skills/skill_manager.h"
#include "skills/skill_templates.h"

namespace game::test {
namespace {

struct ValueCase {
    int value;
};
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.value << " " << SkillManager::SkillNameText(static_cast<SN>(c.value));
}

std::vector<ValueCase> AllValues() {
    std::vector<ValueCase> out;
    for (int v = 1; v < static_cast<int>(SN::End); ++v) out.push_back({v});
    return out;
}

std::string ValueName(const ::testing::TestParamInfo<ValueCase>& info) {
    return std::to_string(info.param.value) + "_" +
           std::string(SkillManager::SkillNameText(static_cast<SN>(info.param.value)));
}

class EveryWeaponSkill : public ::testing::TestWithParam<ValueCase> {
protected:
    void SetUp() override {
        RegisterSkillTemplates();
        SkillManager::skillTemplateFolder = "Prefabs/Skill/";
        w.Build([this](SkillWorld& x) { x.equipment->Wear(0, GetParam().value); });
        w.ReadyPlayer();
        w.SetCooldownReduction(1.0f);
        w.SetCooldownReduction(0.0f);
    }
    void TearDown() override { SkillManager::skillTemplateFolder = kTestSkillFolder; }
    SkillWorld w;
};

TEST_P(EveryWeaponSkill, CastsFromItsSlotRunsItsTimelineAndReturnsToItsPool) {
    const int value = GetParam().value;
    ASSERT_EQ(w.Slot(0).nowSkill, value);
    ASSERT_TRUE(w.skills->SkillUsable(0)) << "the value has its template and behaviour";
    const std::int32_t mana = w.player->curMP;
    w.skills->UseSkill(0);
    EXPECT_FALSE(w.TakeFail(0)) << "the cast is not refused";
    EXPECT_EQ(w.FailSounds(), 0);
    EXPECT_LT(w.player->curMP, mana) << "the cast spent its mana";
    ASSERT_EQ(w.ActiveCopies(0), 1);
    for (int frame = 0; frame < 60 * 10 && w.ActiveCopies(0) > 0; ++frame) w.Frames(1);
    EXPECT_EQ(w.ActiveCopies(0), 0) << "the copy switched itself off within ten seconds";
    EXPECT_TRUE(w.skills->SkillUsable(0));
}

INSTANTIATE_TEST_SUITE_P(Table, EveryWeaponSkill, ::testing::ValuesIn(AllValues()), ValueName);

TEST(EveryWeaponSkillOutside, NoneAndValuesBeyondTheTableKeepTheEmptySlot) {
    RegisterSkillTemplates();
    SkillManager::skillTemplateFolder = "Prefabs/Skill/";
    for (int value : {0, 56, 57, -1, 1000}) {
        SCOPED_TRACE(value);
        SkillWorld w;
        SkillManager::skillTemplateFolder = "Prefabs/Skill/";
        w.Build([value](SkillWorld& x) { x.equipment->Wear(0, value); });
        EXPECT_FALSE(w.skills->GetSkillPossible(0));
        EXPECT_FALSE(w.skills->SkillUsable(0));
        EXPECT_EQ(w.skills->GetSkillName(value), "???");
    }
    SkillManager::skillTemplateFolder = kTestSkillFolder;
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The statics the soul swords and the companions share point into the scene: after a reload they
// are found again on the new scene's objects, and the swords strike with the new player's power.
TEST(CompanionStatics, AreFoundAgainAfterASceneReload) {
    RegisterSkillTemplates();
    SkillWorld w;
    w.Build([](SkillWorld&) {
        rt::SecurePrefs::setInt(CharController::HaveGeomsungKnightKey, InAppPurchaseManager::geomsungKnightOwnedMarker);
        rt::SecurePrefs::setBool(CharController::GeomsungOnKey, true);
    });
    w.controller->ResetModel();
    w.RunSeconds(1.0f);
    ASSERT_EQ(SoulSwordScript::pInfo.get(), w.player);
    ASSERT_NE(SoulSwordScript::equipmentManager.get(), nullptr);
    // By id: the new player may be given the freed one's address.
    const std::uint64_t before = w.player->instanceId();

    w.Reload();
    w.controller->ResetModel();
    w.RunSeconds(1.0f);
    EXPECT_NE(w.player->instanceId(), before);
    EXPECT_EQ(SoulSwordScript::pInfo.get(), w.player);
    EXPECT_EQ(SoulSwordScript::equipmentManager.get(), static_cast<EquipmentManager*>(w.equipment));
    auto* sys = w.controller->modelTf->getComponent<GeomsungSoulSwordsSystem>();
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(sys->soulSwords.size(), 8u);
    EXPECT_TRUE(w.effects->geomsungOn);
}

}  // namespace
}  // namespace game::test
