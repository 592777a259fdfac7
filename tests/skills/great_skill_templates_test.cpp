// The great blows' templates: each is stored inactive with its behaviour, a kinematic body, its
// trigger hit boxes switched off, a sound with a clip and its particles where its behaviour looks
// for them; a copy finds those parts when it first wakes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "skill_scene_fixture.h"
#include "skills/skill_blue_excalibur.h"
#include "skills/skill_fire_flower.h"
#include "skills/skill_fire_wave.h"
#include "skills/skill_ice_blow.h"
#include "skills/skill_ice_flower.h"
#include "skills/skill_red_excalibur.h"
#include "skills/skill_yellow_excalibur.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::SkillScene;

// The name does double duty: it selects the stored template to copy, and appended to the sound
// folder's path it must equal the clip's name.
struct TemplateCase {
    const char* name;
    // A plain function pointer, so rows that test for different classes fit in one table type.
    bool (*isItsBehaviour)(const SkillBase&);
    int sn;
    bool particlesOnRoot;
    // A lower bound, so a template may carry more colliders than its row asks for; FireWave needs
    // at least three.
    std::size_t minHitBoxes;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

// The cast also accepts a class derived from T, so a match alone does not prove the exact type;
// the test compares the hit-effect number as well.
template <class T>
bool Is(const SkillBase& s) {
    return dynamic_cast<const T*>(&s) != nullptr;
}

class GreatSkillTemplate : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(GreatSkillTemplate, HoldsTheBehaviourAndThePartsItLooksUp) {
    const TemplateCase& c = GetParam();
    SkillScene s;
    SkillBase* copy = s.Copy(c.name);
    ASSERT_NE(copy, nullptr);
    rt::GameObject* obj = &copy->gameObject();
    EXPECT_FALSE(obj->activeSelf()) << "stored inactive";

    const rt::Rigidbody2D* body = obj->getComponent<rt::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->freezeRotation()) << "only the behaviour turns the object";
    const auto cols = obj->getComponents<rt::Collider2D>();
    EXPECT_GE(cols.size(), c.minHitBoxes);
    for (const rt::Collider2D* col : cols) {
        EXPECT_TRUE(col->isTrigger());
        EXPECT_FALSE(col->enabled());
    }
    const rt::AudioSource* sound = obj->getComponent<rt::AudioSource>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->clip(), nullptr) << "a synthesised clip";
    EXPECT_EQ(sound->clip()->name(), std::string("Sounds/SoundEffects/") + c.name);

    // The first activation wakes the copy, and the part references read below are checked only
    // after it.
    obj->setActive(true);
    auto* skill = obj->getComponent<GreatBlowSkill>();
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(c.isItsBehaviour(*skill));
    EXPECT_EQ(skill->sn, c.sn);
    // The particles must come from the place the row names: the object itself for FireFlower, the
    // child "Effect" for the other six.
    const rt::GameObject* fxHost = c.particlesOnRoot ? obj : obj->find("Effect");
    ASSERT_NE(fxHost, nullptr);
    ASSERT_NE(skill->ps.get(), nullptr);
    EXPECT_EQ(&skill->ps->gameObject(), fxHost);
    EXPECT_EQ(skill->sound.get(), sound);
    // The fire wave keeps a list of all its circles, while the others keep one collider, which
    // must be the first in component order.
    if (auto* wave = dynamic_cast<SkillFireWave*>(skill)) {
        EXPECT_EQ(wave->myCols.size(), cols.size()) << "every circle of the object";
    } else {
        EXPECT_EQ(skill->myCol.get(), cols.front());
    }
    // Checked a second time because waking the copy must not switch a hit box on; an enabled
    // trigger could strike before any cast.
    for (const rt::Collider2D* col : cols) EXPECT_FALSE(col->enabled()) << "off until a cast opens a window";
}

INSTANTIATE_TEST_SUITE_P(
    Table, GreatSkillTemplate,
    ::testing::Values(TemplateCase{"IceFlower", &Is<SkillIceFlower>, 13, false, 1},
                      TemplateCase{"FireFlower", &Is<SkillFireFlower>, 14, true, 1},
                      TemplateCase{"FireWave", &Is<SkillFireWave>, 15, false, 3},
                      TemplateCase{"BlueExcalibur", &Is<SkillBlueExcalibur>, 18, false, 1},
                      TemplateCase{"YellowExcalibur", &Is<SkillYellowExcalibur>, 19, false, 1},
                      TemplateCase{"RedExcalibur", &Is<SkillRedExcalibur>, 20, false, 1},
                      TemplateCase{"IceBlow", &Is<SkillIceBlow>, 32, false, 1}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
