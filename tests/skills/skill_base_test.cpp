// The weapon-skill object base: the element damage factor a cast stores, the damage scaling
// beyond the double range, the hit rule, and the shared handles found again once the objects
// they named are gone.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "artifacts/artifact_manager.h"
#include "items/equipment_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/data/big_int.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "player/pet_manager.h"
#include "skill_scene_fixture.h"
#include "skills/skill_base.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using test::RecordingMonster;
using test::SkillScene;
using Element = SkillBase::ElementBonus;
using Pet = PetManager::PetType;

// Opens the base's protected rule steps to the tests.
class ProbeSkill : public SkillBase {
public:
    using SkillBase::MonsterOf;
    using SkillBase::ShakeCamera;
    using SkillBase::StrikableMonster;
    using SkillBase::Strike;
};

// Builds the number from decimal text, since 10^400 fits no double: n + 1 zeros with the first
// turned into '1', so TenTo(3) parses "1000". n must not be negative, or there is no first digit
// to overwrite.
rt::BigInt TenTo(int n) {
    std::string text(static_cast<std::size_t>(n) + 1, '0');
    text[0] = '1';
    return rt::BigInt::parse(text);
}

// Doubles a big integer n times, so the result is exact for every n; zero or less gives 1.
rt::BigInt TwoTo(int n) {
    rt::BigInt p(1);
    for (int i = 0; i < n; ++i) p *= rt::BigInt(2);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Element damage factor

struct FactorCase {
    const char* name;
    const char* skill;  // the template cast; none: the factor is applied to the damage directly
    Element element;
    // A fraction added to the factor, as is equipment: 0.1 stands for ten percent more damage.
    float artifact;
    // No value leaves the second pet slot at -1, so only the fairy of another element is equipped.
    std::optional<Pet> pet;
    double equipment;
    std::int64_t stored;  // from a cast of 1000
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

class ElementFactor : public ::testing::TestWithParam<FactorCase> {};

// Every other element's bonuses are set high, so a bonus read from the wrong element shows.
void SetBonuses(test::BodyWorld& w, const FactorCase& c) {
    ArtifactManager& a = *w.artifacts;
    EquipmentManager& e = *w.equipment;
    // With 1.0 everywhere, one wrong read moves the result far: the first fire case would store
    // 2250 instead of 1350 if it took another element's artifact bonus.
    a.amountNormalSpDamagePlusPer = a.amountFireSpDamagePlusPer = a.amountIceSpDamagePlusPer =
        a.amountLightningSpDamagePlusPer = 1.0f;
    e.normalSpPlusPer = e.fireSpPlusPer = e.iceSpPlusPer = e.lightningSpPlusPer = 1.0;
    // Runs after the fill above and overwrites only the tested element's pair. Soul has no fields
    // of its own name; it uses the normal ones.
    switch (c.element) {
        case Element::Fire: a.amountFireSpDamagePlusPer = c.artifact, e.fireSpPlusPer = c.equipment; break;
        case Element::Ice: a.amountIceSpDamagePlusPer = c.artifact, e.iceSpPlusPer = c.equipment; break;
        case Element::Lightning:
            a.amountLightningSpDamagePlusPer = c.artifact, e.lightningSpPlusPer = c.equipment;
            break;
        case Element::Soul: a.amountNormalSpDamagePlusPer = c.artifact, e.normalSpPlusPer = c.equipment; break;
    }
    // A fairy of another element in the first slot, the case's pet in the second.
    const Pet other = c.element == Element::Fire ? Pet::WaterFairy : Pet::FireFairy;
    // The case's pet sits behind a fairy that must not count, so a factor that looked at the first
    // slot alone would miss it.
    w.pets->nowSetPetNum = {static_cast<int>(other), c.pet ? static_cast<int>(*c.pet) : -1, -1, -1};
}

TEST_P(ElementFactor, ACastStoresTheDamageTimesOnePlusItsElementsBonuses) {
    const FactorCase& c = GetParam();
    SkillScene s;
    // The bonuses must be in place before the cast, because the cast works out the scaled damage
    // and keeps it in the copy.
    SetBonuses(s.w, c);
    if (c.skill) {
        SkillBase* copy = s.Copy(c.skill);
        ASSERT_NE(copy, nullptr);
        s.Cast(*copy, rt::BigInt(1000), {1.0f, 0.0f});
        EXPECT_EQ(copy->damage, rt::BigInt(c.stored));
    } else {
        // A copy made once fills the shared manager handles the factor reads.
        SkillBase* any = s.Copy("BigSwing");
        ASSERT_NE(any, nullptr);
        s.Cast(*any, rt::BigInt(1), {1.0f, 0.0f});
        // The same sum without a template: 1 + 0.5 + 0.2 gives a factor of 1.7, and 1000 becomes
        // 1700.
        EXPECT_EQ(SkillBase::ScaleDamage(rt::BigInt(1000), SkillBase::ElementDamageFactor(c.element)),
                  rt::BigInt(c.stored));
    }
}

// The bonuses are added together, not multiplied, and a matching fairy counts 0.2. Fire: 1 + 0.1 +
// 0.2 + 0.05 = 1.35, so 1350. Soul: 1 + 0.25 + 0.2 + 0.125 = 1.575, so 1575. The three-part fire
// strike has no pet of its own: 1 + 0.5 + 0.25 gives 1750, where a wrongly counted water fairy
// would give 1950.
INSTANTIATE_TEST_SUITE_P(
    Table, ElementFactor,
    ::testing::Values(
        FactorCase{"Fire 0.1 artifacts, fire fairy, 0.05 equipment on 1000 stores 1350", "FireSlash", Element::Fire,
                   0.1f, Pet::FireFairy, 0.05, 1350},
        FactorCase{"Fire strike of three parts reads the fire bonuses", "FireThreeTimesAttack", Element::Fire, 0.5f,
                   std::nullopt, 0.25, 1750},
        FactorCase{"Ice reads the ice artifacts, the water fairy and the ice equipment", "IceSlash", Element::Ice,
                   0.3f, Pet::WaterFairy, 0.0, 1500},
        FactorCase{"Soul reads the normal artifacts, the soul fairy and the normal equipment", "BigSwing",
                   Element::Soul, 0.25f, Pet::SoulFairy, 0.125, 1575},
        FactorCase{"Soul without bonuses keeps the damage", "PowerSlash", Element::Soul, 0.0f, std::nullopt, 0.0,
                   1000},
        FactorCase{"Lightning reads the lightning artifacts and fairy", nullptr, Element::Lightning, 0.5f,
                   Pet::LightningFairy, 0.0, 1700}),
    test_support::CaseName{});

TEST(SkillBaseFactor, WithoutManagersTheFactorIsOne) {
    // No skill object was made in this test: the shared handles are empty.
    EXPECT_EQ(SkillBase::ElementDamageFactor(Element::Fire), 1.0);
    // Soul is asked as well because it reads other bonus fields than Fire. The handles are static
    // and outlive a test, so this also relies on them reading null once the objects of earlier
    // tests are gone.
    EXPECT_EQ(SkillBase::ElementDamageFactor(Element::Soul), 1.0);
}

// ---------------------------------------------------------------------------------------------
// Scaling

struct ScaleCase {
    const char* name;
    // A function rather than a value, so the big integers are built when the test body runs and
    // the table holds only callables.
    std::function<rt::BigInt()> damage;
    double factor;
    std::function<rt::BigInt()> expected;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class DamageScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DamageScaling, ScalesAndDropsTheFraction) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(SkillBase::ScaleDamage(c.damage(), c.factor), c.expected());
}

// A double ends near 1.8 * 10^308, so 10^400 cannot pass through one. 999 * 1.35 is 1348.65 and
// drops to 1348. 1073741824 is 2^30, so that factor adds exactly 10^400 / 2^30, which rounding the
// factor would lose. 2^1023 still fits a double, but times 2.5 it is 5 * 2^1022 and does not. Half
// of 10^400 + 1 ends in .5, which is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, DamageScaling,
    ::testing::Values(
        ScaleCase{"In range the fraction is dropped", [] { return rt::BigInt(999); }, 1.35,
                  [] { return rt::BigInt(1348); }},
        ScaleCase{"A damage beyond the double range is scaled exactly", [] { return TenTo(400); }, 1.5,
                  [] { return rt::BigInt(15) * TenTo(399); }},
        ScaleCase{"Beyond the double range the factor keeps its lowest bits",
                  [] { return TenTo(400); }, 1.0 + 1.0 / 1073741824.0,
                  [] { return TenTo(400) + TenTo(400) / TwoTo(30); }},
        ScaleCase{"A damage in range whose product overflows is scaled on the big integer",
                  [] { return TwoTo(1023); }, 2.5, [] { return rt::BigInt(5) * TwoTo(1022); }},
        ScaleCase{"A huge damage times a factor below one drops the fraction", [] { return TenTo(400) + 1; }, 0.5,
                  [] { return TenTo(400) / 2; }}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Hit rule

struct RuleWorld {
    // Declared first so that it exists before the constructor body adds objects to its scene. The
    // pointers below do not own what they point to; the scene does.
    SkillScene s;
    ProbeSkill* copy = nullptr;
    // A second copy in the same scene, to show that the list of struck hit boxes belongs to one
    // copy and is not shared.
    ProbeSkill* other = nullptr;
    RecordingMonster* monster = nullptr;

    RuleWorld() {
        copy = s.w.scene.createObject("ProbeA")->addComponent<ProbeSkill>();
        other = s.w.scene.createObject("ProbeB")->addComponent<ProbeSkill>();
        monster = s.AddMonster({10.0f, 0.0f});
    }
    // Looks the child up by name on each call and uses the result directly, so the monster must
    // still exist and have its hit box.
    rt::Collider2D* HitBox() const {
        return monster->gameObject().find(MonsterInfo::kHitBoxName)->getComponent<rt::Collider2D>();
    }
};

struct RuleCase {
    const char* name;
    // Prepares the world and returns the collider that touches the probe copy.
    std::function<rt::Collider2D*(RuleWorld&)> contact;
    // True expects exactly the world's own monster, not just any non-null result.
    bool strikes;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class HitRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(HitRule, StrikesOnlyALivingMonstersHitBoxNotYetStruckByThisCopy) {
    RuleWorld r;
    // Must run before the rule is asked: the case may kill the monster, add objects or strike
    // first.
    rt::Collider2D* col = GetParam().contact(r);
    ASSERT_NE(col, nullptr);
    MonsterInfo* found = r.copy->StrikableMonster(*col);
    if (GetParam().strikes) {
        EXPECT_EQ(found, r.monster);
    } else {
        EXPECT_EQ(found, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitRule,
    ::testing::Values(
        RuleCase{"A living monster's hit box", [](RuleWorld& r) { return r.HitBox(); }, true},
        RuleCase{"A dead monster's hit box",
                 [](RuleWorld& r) {
                     // Only the flag changes; the hit box keeps its tag and its monster, so the
                     // flag alone decides the refusal.
                     r.monster->isAlive = false;
                     return r.HitBox();
                 },
                 false},
        RuleCase{"An untagged collider of a living monster",
                 [](RuleWorld& r) {
                     // A child of the living monster but without the hit-box tag: having a monster
                     // above is not enough.
                     rt::GameObject* body = r.s.w.scene.createObject("Body", &r.monster->gameObject());
                     auto* c = body->addComponent<rt::CircleCollider2D>();
                     c->setTrigger(true);
                     return static_cast<rt::Collider2D*>(c);
                 },
                 false},
        RuleCase{"A hit box below a child of the monster finds the monster above",
                 [](RuleWorld& r) {
                     // Two levels deep, HitBox under body under the monster, so a search that
                     // stopped at the direct parent would find nothing.
                     rt::GameObject* body = r.s.w.scene.createObject("body", &r.monster->gameObject());
                     rt::GameObject* hb = r.s.w.scene.createObject("HitBox", body);
                     hb->setTag(MonsterInfo::kHitBoxTag);
                     return static_cast<rt::Collider2D*>(hb->addComponent<rt::BoxCollider2D>());
                 },
                 true},
        RuleCase{"A tagged hit box with no monster above",
                 [](RuleWorld& r) {
                     // The tag is right, but the climb from HitBox through Stray meets no
                     // MonsterInfo, so the answer must be null.
                     rt::GameObject* stray = r.s.w.scene.createObject("Stray");
                     rt::GameObject* hb = r.s.w.scene.createObject("HitBox", stray);
                     hb->setTag(MonsterInfo::kHitBoxTag);
                     return static_cast<rt::Collider2D*>(hb->addComponent<rt::BoxCollider2D>());
                 },
                 false},
        RuleCase{"A hit box this copy struck already",
                 [](RuleWorld& r) {
                     // The strike enters the hit box in this copy's attackedColList, which then
                     // makes the rule refuse the same box.
                     r.copy->Strike(*r.monster, *r.HitBox(), {}, false, PlayerDamageElement::Normal, true);
                     return r.HitBox();
                 },
                 false},
        RuleCase{"A hit box another copy struck",
                 [](RuleWorld& r) {
                     // Here the entry goes into the other copy's list, so the asked copy may still
                     // strike.
                     r.other->Strike(*r.monster, *r.HitBox(), {}, false, PlayerDamageElement::Normal, true);
                     return r.HitBox();
                 },
                 true}),
    test_support::CaseName{});

TEST(SkillBaseStrike, AStrikeDealsTheStoredDamageAsASkillHitAndListsTheHitBox) {
    RuleWorld r;
    // Set directly, without a cast, so no element factor takes part and the monster must receive
    // exactly 4321.
    r.copy->damage = rt::BigInt(4321);
    r.copy->Strike(*r.monster, *r.HitBox(), {5.0f, -2.0f}, true, PlayerDamageElement::Fire, true);
    ASSERT_EQ(r.monster->hits.size(), 1u);
    const test::RecordedHit& hit = r.monster->hits[0];
    EXPECT_EQ(hit.damage, rt::BigInt(4321));
    EXPECT_EQ(hit.push, (rt::Vec2{5.0f, -2.0f}));
    EXPECT_TRUE(hit.skill);
    EXPECT_TRUE(hit.frozen);
    EXPECT_EQ(hit.element, PlayerDamageElement::Fire);
    // The list is what later keeps this copy from striking the same box twice.
    ASSERT_EQ(r.copy->attackedColList.size(), 1u);
    EXPECT_EQ(r.copy->attackedColList[0].get(), r.HitBox());
}

// A struck monster destroyed during the cast, then monsters made until one's hit box takes the
// freed address: that hit box is a new one and is struck.
TEST(SkillBaseStrike, ANewHitBoxAtTheAddressOfADestroyedStruckOneIsStruck) {
    RuleWorld r;
    // Kept only to compare addresses; it must not be dereferenced once the monster is destroyed
    // below.
    const rt::Collider2D* struck = r.HitBox();
    r.copy->Strike(*r.monster, *r.HitBox(), {}, false, PlayerDamageElement::Normal, true);
    // Destroyed at once rather than at a later frame, so the memory can be reused inside the loop.
    r.s.w.scene.destroyImmediate(&r.monster->gameObject());

    RecordingMonster* next = nullptr;
    // Monsters that miss the address stay in the scene and hold their own memory, so each further
    // try gets a different place.
    for (int i = 0; i < 16 && !next; ++i) {
        RecordingMonster* m = r.s.AddMonster({10.0f, 0.0f});
        if (SkillScene::HitBoxOf(*m) == struck) next = m;
    }
    // Reuse of the address is up to the allocator, so its absence skips the test instead of
    // failing it.
    if (!next) GTEST_SKIP() << "the allocator gave no new hit box the freed address";
    // A list of bare addresses would take the new box for the struck one and return null; the
    // stored handles tell the two apart.
    EXPECT_EQ(r.copy->StrikableMonster(*SkillScene::HitBoxOf(*next)), next);
}

// ---------------------------------------------------------------------------------------------
// Shared handles

// A scene of its own, with a builder, so that it can be reloaded: the managers on "GameManager",
// "Player" and one skill object.
class SharedHandles : public ::testing::Test {
protected:
    // Needs folder_ built already, which holds because folder_ is declared before prefs_.
    SharedHandles() : prefs_(folder_.path()) {
        rt::Scene::setCurrent(&scene);
        // The builder runs on load and again on reload, giving new objects under the same names.
        // The skill is made last, when the player and managers it looks up already exist.
        scene.setBuilder([](rt::Scene& sc) {
            rt::GameObject* gm = sc.createObject("GameManager");
            gm->addComponent<ArtifactManager>();
            gm->addComponent<PetManager>();
            gm->addComponent<EquipmentManager>();
            sc.createObject("Player");
            rt::GameObject* cam = sc.createObject("Main Camera");
            cam->addComponent<rt::Camera2D>();
            cam->addComponent<rt::FollowCamera>();
            sc.createObject("Skill")->addComponent<ProbeSkill>();
        });
        scene.load();
    }
    ~SharedHandles() override {
        // The scene's objects go first, while it is still the current scene and prefs_ and folder_
        // are alive.
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }

    // Compares with what the scene finds now, so a handle left on an object from before a reload
    // fails. A failed ASSERT leaves only this helper, not the calling test.
    void ExpectHandlesOnTheCurrentObjects() {
        rt::GameObject* gm = scene.find("GameManager");
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(SkillBase::pTf.get(), scene.find("Player"));
        EXPECT_EQ(SkillBase::artifactManager.get(), gm->getComponent<ArtifactManager>());
        EXPECT_EQ(SkillBase::petManager.get(), gm->getComponent<PetManager>());
        EXPECT_EQ(SkillBase::equipmentManager.get(), gm->getComponent<EquipmentManager>());
    }

    rt::test::TempFolder folder_;
    rt::SecurePrefs::Scoped prefs_;
    rt::Scene scene;
    rt::Runner runner{scene};

    // Searches anew on each call, so after a reload it returns the new camera.
    rt::FollowCamera* Camera() { return rt::findComponent<rt::FollowCamera>(scene, "Main Camera"); }
    ProbeSkill* Skill() { return rt::findComponent<ProbeSkill>(scene, "Skill"); }
};

TEST_F(SharedHandles, AReloadedSceneIsFoundAgainByItsSkillObjects) {
    const rt::GameObject* oldPlayer = SkillBase::pTf.get();
    // Shows that loading alone filled the handle, so the checks after the reload do not start from
    // an empty one.
    ASSERT_NE(oldPlayer, nullptr);
    ExpectHandlesOnTheCurrentObjects();

    scene.reload();
    runner.frames(1);

    EXPECT_NE(SkillBase::pTf.get(), nullptr);
    ExpectHandlesOnTheCurrentObjects();
}

TEST_F(SharedHandles, TheFollowCameraIsKeptFromTheFirstShakeAndFoundAgainAfterAReload) {
    rt::FollowCamera* first = Camera();
    ASSERT_NE(first, nullptr);
    Skill()->ShakeCamera(0);
    EXPECT_EQ(SkillBase::followCamera.get(), first);
    // After the rename a lookup of "Main Camera" would find nothing, so the next shake can reach
    // this camera only through the kept handle.
    first->gameObject().setName("Renamed Camera");
    Skill()->ShakeCamera(0);
    EXPECT_EQ(SkillBase::followCamera.get(), first) << "kept, not looked up again by name";

    scene.reload();
    runner.frames(1);
    // Unlike the player and manager handles, this one is not refilled by the rebuilt skill object;
    // it stays empty until the next shake.
    EXPECT_EQ(SkillBase::followCamera.get(), nullptr) << "reset with the scene";
    Skill()->ShakeCamera(0);
    EXPECT_EQ(SkillBase::followCamera.get(), Camera());
}

TEST_F(SharedHandles, ADestroyedPlayerAndManagersAreFoundAgainByTheNextSkillObject) {
    scene.destroy(scene.find("Player"));
    scene.destroy(scene.find("GameManager"));
    // The first skill object lives on through this frame, yet the handles are null afterwards: it
    // does not look the objects up again by itself.
    runner.frames(1);
    EXPECT_EQ(SkillBase::pTf.get(), nullptr);
    EXPECT_EQ(SkillBase::artifactManager.get(), nullptr);

    rt::GameObject* gm = scene.createObject("GameManager");
    gm->addComponent<ArtifactManager>();
    gm->addComponent<PetManager>();
    gm->addComponent<EquipmentManager>();
    scene.createObject("Player");
    // Must come after the player and managers. Adding the component does the lookup at once, as
    // the check below runs without another frame.
    scene.createObject("NextSkill")->addComponent<ProbeSkill>();

    ExpectHandlesOnTheCurrentObjects();
}

}  // namespace
}  // namespace game
