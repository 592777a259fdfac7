// The dark dragon's hazards on the scene's physics clock: the shout's sweep (down to one health
// point once, then a push at every step), the floor quake's growing ring (hurt once, pushed
// again on coming back), the sword rows (one hit per row, the freeze flag for allies, the
// drawing order by row), the big sword (drawn behind or in front, pushed away from its point)
// and flights whose template angle points the wrong way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../darklord/hazard_test_world.h"
#include "otherworld/darkdragon/dragon_hazards.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Each test places tagged hit boxes around a point, arms a hazard with SetAttack, runs simulated
// time and compares the text lines the world recorded for each hit. One line holds the target,
// damage, push and flags, so an exact comparison checks them together, and the length of the list
// shows how often a target was struck. Motion and drawing are checked on the objects themselves,
// through collider radius, position and sorting order. Hazards spawned from a template need the
// templates registered first, and the quake is built directly on a bare object.
constexpr const char* kDownToOne = "9223372036854775807";

// A hit box the physics touches: an enabled trigger box on a kinematic body (an ally's under a
// parent carrying its model).
rt::GameObject* Body(HazardWorld& h, const std::string& tag, rt::Vec2 at, rt::Vec2 size = {1.0f, 1.0f}) {
    rt::Scene& scene = h.mw.w.scene;
    scene.beginBatch();
    rt::GameObject* parent = nullptr;
    // Only an ally gets a parent with a MonsterInfo; the player's box and the others stand alone.
    // The box is later given the same world position as its parent.
    if (tag == "NpcHitBox") {
        parent = scene.createObject("AllyBody");
        parent->addComponent<MonsterInfo>();
        parent->transform().setPosition(at);
    }
    rt::GameObject* box = scene.createObject(tag + "Body", parent);
    box->setTag(tag);
    box->transform().setPosition(at);
    // Forces do not move a kinematic body, so a box stays where the test put it and a push shows
    // up only as a recorded line.
    box->addComponent<rt::Rigidbody2D>()->setBodyType(rt::BodyType::Kinematic);
    auto* col = box->addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize(size);
    scene.endBatch();
    return box;
}

void MoveBody(rt::GameObject* body, rt::Vec2 at) {
    // The parent goes first because moving it carries the box along; setting the box afterwards
    // puts it exactly on the target. In the other order the box would be dragged past it.
    if (rt::Transform* parent = body->transform().parent()) parent->setPosition(at);
    body->transform().setPosition(at);
}

// Lines are compared whole, so the same push with another damage or flag is not counted.
int Count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- shout

TEST(DragonShout, APlayerInsideTheWholeSweepGoesDownToOneOnceThenIsPushedAtEveryStep) {
    HazardWorld h;
    RegisterDragonHazardTemplates();
    Body(h, "PlayerHitBox", kAway + rt::Vec2{-3.0f, 0.0f});
    rt::GameObject* shout = h.Spawn(DarkDragonShout::kTemplatePath, kAway);
    shout->getComponent<DarkDragonShout>()->SetAttack(rt::BigInt(500));
    h.mw.RunSeconds(1.6f);
    ASSERT_FALSE(h.hits.lines.empty());
    // The damaging hit must be the first line. The later ones carry -1 in the damage place, a push
    // without harm, and together they make one line for each of the kSteps steps.
    EXPECT_EQ(h.hits.lines.front(), std::string("player ") + kDownToOne + " push -2600,0 power=1 strong=0");
    EXPECT_EQ(Count(h.hits.lines, std::string("player ") + kDownToOne + " push -2600,0 power=1 strong=0"), 1);
    EXPECT_EQ(Count(h.hits.lines, "player -1 push -2600,0 power=1 strong=0"), DarkDragonShout::kSteps - 1)
        << "one push at each of the remaining steps";
    EXPECT_FALSE(shout->activeSelf()) << "off 0.5 s after the sweep";
}

TEST(DragonShout, TheSweepReachesLeftAsItGrowsAndAnAllyIsNeverFrozen) {
    HazardWorld h;
    RegisterDragonHazardTemplates();
    // 30 units left of the shout: only the last steps' box (left edge 5 + 2i) reaches it.
    Body(h, "NpcHitBox", kAway + rt::Vec2{-30.0f, 0.0f});
    rt::GameObject* shout = h.Spawn(DarkDragonShout::kTemplatePath, kAway);
    shout->getComponent<DarkDragonShout>()->SetAttack(rt::BigInt(500));
    // The sweep is timed as 0.15 s of delay and then 0.025 s a step. The ally's box is one unit
    // wide, so its near edge is 29.5 units away; a reach of 5 + 2i first passes that at i = 13,
    // with 31.
    h.mw.RunSeconds(0.15f + 0.025f * 10.0f);
    EXPECT_TRUE(h.hits.lines.empty()) << "not reached in the first ten steps";
    h.mw.RunSeconds(0.6f);
    ASSERT_FALSE(h.hits.lines.empty());
    EXPECT_EQ(h.hits.lines.front(), std::string("ally ") + kDownToOne + " push -2600,0 frozen=0");
    // An ally's repeated pushes carry a damage of 0, where a player's carry -1.
    for (std::size_t i = 1; i < h.hits.lines.size(); ++i) EXPECT_EQ(h.hits.lines[i], "ally 0 push -2600,0 frozen=0");
}

TEST(DragonShout, OtherCollidersAreIgnored) {
    HazardWorld h;
    RegisterDragonHazardTemplates();
    // Both boxes stand within the sweep's reach and the shout is armed with real damage, so an
    // empty list can only come from their tags.
    Body(h, "World", kAway);
    Body(h, "Monster", kAway + rt::Vec2{-2.0f, 0.0f});
    h.Spawn(DarkDragonShout::kTemplatePath, kAway)->getComponent<DarkDragonShout>()->SetAttack(rt::BigInt(500));
    h.mw.RunSeconds(1.2f);
    EXPECT_TRUE(h.hits.lines.empty());
}

// ---------------------------------------------------------------- floor quake

struct Quake {
    rt::GameObject* obj;
    DarkDragonShakeFloor* quake;
};

Quake MakeQuake(HazardWorld& h) {
    rt::Scene& scene = h.mw.w.scene;
    scene.beginBatch();
    rt::GameObject* obj = scene.createObject("ShakeEffect");
    obj->transform().setPosition(kAway);
    BuildDragonShakeFloor(*obj);
    scene.endBatch();
    // Queued before the attack is armed, so that the direction is known. Over a range of -1 to 1,
    // a draw of 1.0 gives 1 and 0.5 gives 0, hence the push of 2500,0 in the quake tests.
    h.mw.w.random.pushUnit(1.0);  // x 1 and y 0: the direction (1, 0)
    h.mw.w.random.pushUnit(0.5);
    auto* quake = obj->getComponent<DarkDragonShakeFloor>();
    quake->SetAttack(rt::BigInt(160));
    return {obj, quake};
}

TEST(DragonShakeFloor, TheRingGrowsEveryFiftiethOfASecondAndSwitchesOff) {
    HazardWorld h;
    Quake q = MakeQuake(h);
    auto* col = q.obj->getComponent<rt::CircleCollider2D>();
    // Arming alone does not switch the ring on; a short delay passes first.
    EXPECT_FALSE(col->enabled());
    h.mw.RunSeconds(0.12f);
    EXPECT_TRUE(col->enabled());
    EXPECT_FLOAT_EQ(col->radius(), 10.0f);
    // From 0.12 s to 0.42 s there are 15 steps of 0.02 s, and the radius goes from 10 to 28, which
    // is 1.2 a step.
    h.mw.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(col->radius(), 28.0f);
    h.mw.RunSeconds(0.1f);
    EXPECT_FALSE(col->enabled());
    h.mw.RunSeconds(0.75f);
    EXPECT_FALSE(q.obj->activeSelf());
}

TEST(DragonShakeFloor, APlayerWhoLeavesAndComesBackIsPushedAgainButHurtOnce) {
    HazardWorld h;
    rt::GameObject* player = Body(h, "PlayerHitBox", kAway + rt::Vec2{5.0f, 0.0f});
    Quake q = MakeQuake(h);
    h.mw.RunSeconds(0.15f);
    // Five units away is inside the ring from its first radius of 10. Staying inside while it
    // grows adds no second line.
    ASSERT_EQ(h.hits.lines, (std::vector<std::string>{"player 160 push 2500,0 power=1 strong=1"}));
    MoveBody(player, kAway + rt::Vec2{60.0f, 0.0f});  // dashes out
    // The wait between the two moves lets the physics see the player outside; moving out and back
    // with no step between would not count as leaving.
    h.mw.RunSeconds(0.05f);
    MoveBody(player, kAway + rt::Vec2{5.0f, 0.0f});  // and back in
    h.mw.RunSeconds(0.05f);
    // The second contact is a push only: damage -1, and the strong flag is down.
    EXPECT_EQ(h.hits.lines, (std::vector<std::string>{"player 160 push 2500,0 power=1 strong=1",
                                                      "player -1 push 2500,0 power=1 strong=0"}));
    (void)q;
}

TEST(DragonShakeFloor, AnAllyIsHurtWithoutTheFreezeFlag) {
    HazardWorld h;
    // The ally stands straight above the centre but is pushed sideways, because the push follows
    // the drawn direction and not the target's position.
    Body(h, "NpcHitBox", kAway + rt::Vec2{0.0f, 8.0f});
    MakeQuake(h);
    h.mw.RunSeconds(0.2f);
    EXPECT_EQ(h.hits.lines, (std::vector<std::string>{"ally 160 push 2500,0 frozen=0"}));
}

// ---------------------------------------------------------------- sword rows

rt::GameObject* ArmRow(HazardWorld& h, rt::Vec2 at, int line, std::int64_t damage = 120) {
    // Registration happens on each call, so a test arming two rows registers twice and this has to
    // stay harmless.
    RegisterDragonHazardTemplates();
    rt::GameObject* row = h.Spawn(DropDragonSwordLineScript::kTemplatePath, at);
    row->getComponent<DropDragonSwordLineScript>()->SetAttack(rt::BigInt(damage), line);
    return row;
}

TEST(DragonSwordRow, TwoSwordsOfOneRowHurtOnceAndTwoRowsOnceEach) {
    HazardWorld h;
    // Between the marks of swords 3 and 4 (7.5 and 10 units left of the row), inside both bursts.
    Body(h, "PlayerHitBox", kAway + rt::Vec2{-8.75f, 0.0f}, {1.0f, 1.0f});
    // The rows differ in damage, 120 and 130, so the lines tell them apart. The player is 1.25
    // units from two marks of each row, and one line per row shows that a row's swords share the
    // memory of whom they struck.
    ArmRow(h, kAway, 0);
    ArmRow(h, kAway, 1, 130);
    h.mw.RunSeconds(3.0f);
    EXPECT_EQ(h.hits.lines, (std::vector<std::string>{"player 120 push -3600,0 power=1 strong=0",
                                                      "player 130 push -3600,0 power=1 strong=0"}));
}

TEST(DragonSwordRow, TheSwordsLandOnMarksTwoAndAHalfApartAndTheRowSwitchesOff) {
    HazardWorld h;
    rt::GameObject* row = ArmRow(h, kAway, 2);
    auto* script = row->getComponent<DropDragonSwordLineScript>();
    h.mw.RunSeconds(2.0f);
    // Sword 0 lands on the row's own point and each next one 2.5 units further left, so sword 4 is
    // 10 units away. With the template angle untouched, no flight may report being cut.
    for (int i = 0; i < DropDragonSwordLineScript::kNum; ++i) {
        rt::GameObject* sword = script->SwordObjs[static_cast<std::size_t>(i)].get();
        EXPECT_NEAR(sword->transform().position().x, kAway.x - 2.5f * static_cast<float>(i), 1e-3f) << "sword " << i;
        EXPECT_FALSE(script->scripts[static_cast<std::size_t>(i)]->flightCut);
    }
    h.mw.RunSeconds(4.0f);
    EXPECT_FALSE(row->activeSelf());
}

TEST(DragonSwordRow, AnAllyStruckGetsTheFreezeFlag) {
    HazardWorld h;
    // The row's own point is the mark of sword 0. Unlike the shout and the quake, this hazard
    // passes the freeze flag as 1.
    Body(h, "NpcHitBox", kAway);
    ArmRow(h, kAway, 3);
    h.mw.RunSeconds(2.0f);
    EXPECT_EQ(h.hits.lines, (std::vector<std::string>{"ally 120 push -3600,0 frozen=1"}));
}

struct OrderCase {
    const char* name;
    int line;
    int order;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
class DragonSwordOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DragonSwordOrder, RowsBelowTheMiddleAreDrawnInFront) {
    const OrderCase& c = GetParam();
    HazardWorld h;
    rt::GameObject* row = ArmRow(h, kAway, c.line);
    // The row runs for a moment before the order is read, and only sword 0's image stands for the
    // row.
    h.mw.RunSeconds(0.3f);
    rt::GameObject* img = row->find("0/LineSorting/Img");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getComponent<rt::SpriteRenderer>()->sortingOrder(), c.order);
}

// Rows 2 and 3 lie on either side of the change from 1 to -1, so a boundary moved by one row fails
// here.
INSTANTIATE_TEST_SUITE_P(Table, DragonSwordOrder,
                         ::testing::Values(OrderCase{"row 0 in front", 0, 1}, OrderCase{"row 2 in front", 2, 1},
                                           OrderCase{"row 3 behind", 3, -1}, OrderCase{"row 4 behind", 4, -1}),
                         test_support::CaseName{});

struct AngleCase {
    const char* name;
    float angle;  // the sword's template angle, degrees
};
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }
class DragonSwordAngle : public ::testing::TestWithParam<AngleCase> {};

// Whatever a template's angle, a flight ends within the steps its 30 units need plus the margin
// and the sword still strikes on its mark.
TEST_P(DragonSwordAngle, AnyTemplateAngleEndsTheFlightOnTheMark) {
    const AngleCase& c = GetParam();
    HazardWorld h;
    Body(h, "PlayerHitBox", kAway);
    rt::GameObject* row = ArmRow(h, kAway, 0);
    auto* script = row->getComponent<DropDragonSwordLineScript>();
    DropDragonSword* sword = script->scripts[0];
    // ArmRow has already started this sword with the built angle. The new angle is written before
    // the second SetAttack, which starts the flight again towards the same mark.
    sword->originRotation = c.angle;
    sword->SetAttack(kAway, rt::BigInt(120), 0);
    h.mw.RunSeconds(2.0f);
    // Thirty units in 25 steps is 1.2 units a step. A sword flying the wrong way never arrives, so
    // the margin is what bounds its flight.
    EXPECT_LE(sword->flightSteps, 25 + DropDragonSword::kMarginSteps);
    // Even a sword that flew away must end on its mark, and the single hit below shows that arming
    // it twice did not strike twice.
    EXPECT_NEAR(sword->transform().position().x, kAway.x, 1e-3f);
    EXPECT_NEAR(sword->transform().position().y, kAway.y, 1e-3f);
    EXPECT_EQ(h.hits.lines, (std::vector<std::string>{"player 120 push -3600,0 power=1 strong=0"}));
}

// At 90 the sword travels left as built; -90 and 0 send it right and up, so those cases depend on
// the step limit.
INSTANTIATE_TEST_SUITE_P(Table, DragonSwordAngle,
                         ::testing::Values(AngleCase{"leftward as built", 90.0f}, AngleCase{"rightward", -90.0f},
                                           AngleCase{"upward", 0.0f}, AngleCase{"steep down and left", 175.0f}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- big sword

TEST(DragonBigSword, FallsOntoItsPointAndPushesAwayFromIt) {
    HazardWorld h;
    RegisterDragonHazardTemplates();
    // One unit to the right of the point, so a push away from it has a positive x. On the left the
    // sign would turn.
    Body(h, "PlayerHitBox", kAway + rt::Vec2{1.0f, 0.0f});
    rt::GameObject* big = h.Spawn(DropBigDragonSword::kTemplatePath, kAway);
    auto* script = big->getComponent<DropBigDragonSword>();
    script->SetAttack(kAway, rt::BigInt(275), 1);
    h.mw.RunSeconds(2.0f);
    EXPECT_FALSE(script->flightCut);
    EXPECT_EQ(h.hits.lines, (std::vector<std::string>{"player 275 push 4500,0 power=1 strong=1"}));
    h.mw.RunSeconds(1.6f);
    EXPECT_FALSE(big->activeSelf());
}

TEST(DragonBigSword, DrawnBehindTheDragonWhenAimedAboveTheMiddleRow) {
    HazardWorld h;
    RegisterDragonHazardTemplates();
    rt::GameObject* big = h.Spawn(DropBigDragonSword::kTemplatePath, kAway);
    auto* script = big->getComponent<DropBigDragonSword>();
    rt::SpriteRenderer* falling = big->find("DropObj/Img0")->getComponent<rt::SpriteRenderer>();
    // Both calls are read back with no time run between, so SetAttack itself must set the order,
    // and arming again must replace the earlier value.
    script->SetAttack(kAway, rt::BigInt(1), -1);
    EXPECT_EQ(falling->sortingOrder(), -1);
    script->SetAttack(kAway, rt::BigInt(1), 1);
    EXPECT_EQ(falling->sortingOrder(), 1);
}

TEST(DragonBigSword, AFallWhoseAngleIsWrongStillEndsOnItsPoint) {
    HazardWorld h;
    RegisterDragonHazardTemplates();
    rt::GameObject* big = h.Spawn(DropBigDragonSword::kTemplatePath, kAway);
    auto* script = big->getComponent<DropBigDragonSword>();
    // Set before SetAttack, so that the fall starts with the wrong angle.
    script->originRotation = 0.0f;  // travel upward: away from the point
    script->SetAttack(kAway, rt::BigInt(1), 1);
    h.mw.RunSeconds(1.5f);
    EXPECT_LE(script->flightSteps, 9 + DropBigDragonSword::kMarginSteps);
    // The falling part is a child that moves apart from the root, so its own height is checked.
    // The explosion must also show when the fall was stopped by its step limit.
    EXPECT_NEAR(big->find("DropObj")->transform().position().y, kAway.y, 1e-3f);
    EXPECT_TRUE(big->find("ExplosionEffect")->activeSelf());
}

}  // namespace
}  // namespace game::test
