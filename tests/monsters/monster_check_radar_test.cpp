// The monster radar: monsters entering and leaving its area, dying inside it and being re-listed
// after the collider is switched off and on, as sequences of steps with the list they leave; and
// the order of equal distances.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "monster_action_test_world.h"
#include "monsters/monster_check_radar.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// A radar whose refresh the test can run.
class TestRadar : public MonsterCheckRadar {
public:
    void Refresh() { CheckMinDistanceWithMonArray(); }
};

// A headless scene: a radar owner at the origin with a radar of capacity 3 (its area a trigger
// circle far from everything, so that contacts come only from the test's calls), and monsters
// named A, B, ... on the x axis.
class RadarScene {
public:
    RadarScene(bool withOwner = true) {
        rt::Scene& s = w.world.scene;
        s.beginBatch();
        owner = s.createObject("Owner");
        owner->transform().setPosition({0.0f, 0.0f});
        rt::GameObject* r = s.createObject("Radar", owner);
        area = r->addComponent<rt::CircleCollider2D>();
        area->setTrigger(true);
        area->setRadius(0.1f);
        area->setOffset({0.0f, 500.0f});
        radar = r->addComponent<TestRadar>();
        radar->maxMonNumInRadar = 3;
        if (withOwner) radar->myTf = rt::Ref<rt::GameObject>(owner);
        s.endBatch();
    }

    // A live monster at (x, 0) with its hit box child tagged "MonsterHitBox".
    void Add(const std::string& name, float x) {
        rt::Scene& s = w.world.scene;
        s.beginBatch();
        rt::GameObject* m = s.createObject(name);
        m->transform().setPosition({x, 0.0f});
        auto* info = m->addComponent<MonsterInfo>();
        info->isAlive = true;
        rt::GameObject* hb = s.createObject("HitBox", m);
        hb->setTag(MonsterInfo::kHitBoxTag);
        auto* col = hb->addComponent<rt::BoxCollider2D>();
        col->setTrigger(true);
        col->setSize({0.1f, 0.1f});
        col->setOffset({0.0f, -900.0f});
        s.endBatch();
        monsters[name] = m;
        hitBoxes[name] = col;
    }

    // One step: "+A" enters, "-A" leaves, "xA" dies, "mA=5" moves A to x = 5, "r" refreshes,
    // "R" re-checks.
    void Step(const std::string& step) {
        const std::string name = step.substr(1, 1);
        switch (step[0]) {
            case '+': radar->onTriggerEnter2D(*hitBoxes.at(name)); break;
            case '-': radar->onTriggerExit2D(*hitBoxes.at(name)); break;
            case 'x': monsters.at(name)->getComponent<MonsterInfo>()->isAlive = false; break;
            case 'm': monsters.at(name)->transform().setPosition({std::stof(step.substr(3)), 0.0f}); break;
            case 'r': radar->Refresh(); break;
            case 'R': radar->ReCheckRadar(); break;
            default: FAIL() << "unknown step " << step;
        }
    }

    // The listed monsters' names, nearest first.
    std::string Listed() const {
        std::string out;
        for (int i = 0; i < radar->GetNowMonNumInRadar(); ++i) {
            rt::GameObject* m = radar->GetMonsterInRadar(i);
            out += m ? m->name() : "?";
        }
        return out;
    }

    ActionWorld w;
    rt::GameObject* owner = nullptr;
    rt::CircleCollider2D* area = nullptr;
    TestRadar* radar = nullptr;
    std::map<std::string, rt::GameObject*> monsters;
    std::map<std::string, rt::Collider2D*> hitBoxes;
};

struct SequenceCase {
    const char* name;
    std::vector<std::pair<const char*, float>> monsters;
    std::vector<const char*> steps;
    const char* listed;
};
class RadarSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RadarSequence, LeavesTheListNearestFirst) {
    const SequenceCase& c = GetParam();
    RadarScene s;
    for (const auto& [name, x] : c.monsters) s.Add(name, x);
    for (const char* step : c.steps) s.Step(step);
    EXPECT_EQ(s.Listed(), c.listed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RadarSequence,
    ::testing::Values(
        SequenceCase{"entries are sorted nearest first", {{"A", 5}, {"B", 2}, {"C", 3}}, {"+A", "+B", "+C"}, "BCA"},
        SequenceCase{"a monster already listed is ignored", {{"A", 5}}, {"+A", "+A"}, "A"},
        SequenceCase{"a full list takes a nearer newcomer in place of the farthest",
                     {{"A", 5}, {"B", 2}, {"C", 3}, {"D", 1}}, {"+A", "+B", "+C", "+D"}, "DBC"},
        SequenceCase{"a full list turns a farther newcomer away", {{"A", 5}, {"B", 2}, {"C", 3}, {"D", 9}},
                     {"+A", "+B", "+C", "+D"}, "BCA"},
        SequenceCase{"leaving moves the later entries down", {{"A", 5}, {"B", 2}, {"C", 3}}, {"+A", "+B", "+C", "-C"},
                     "BA"},
        SequenceCase{"a monster not listed leaving changes nothing", {{"A", 5}, {"B", 2}}, {"+A", "-B"}, "A"},
        SequenceCase{"a dead entry drops at the refresh", {{"A", 5}, {"B", 2}}, {"+A", "+B", "xB", "r"}, "A"},
        SequenceCase{"a dead monster entering is not listed", {{"A", 5}}, {"xA", "+A"}, ""},
        SequenceCase{"moving re-sorts at the refresh", {{"A", 5}, {"B", 2}}, {"+A", "+B", "mA=1", "r"}, "AB"},
        SequenceCase{"equal distances keep their order", {{"A", 5}, {"B", 5}, {"C", 1}}, {"+A", "+B", "+C"}, "CAB"},
        SequenceCase{"equal distances keep their order at every refresh", {{"A", 4}, {"B", 4}, {"C", 4}},
                     {"+A", "+B", "+C", "r", "r"}, "ABC"},
        SequenceCase{"a re-check empties the list", {{"A", 5}, {"B", 2}}, {"+A", "+B", "R"}, ""}),
    test_support::CaseName{});

TEST(MonsterCheckRadar, TheLastListedDyingSwitchesTheAreaOffAndOnSoOthersAreListedAgain) {
    RadarScene s;
    s.Add("A", 5);
    s.Add("B", 2);
    s.Add("C", 3);
    s.Add("D", 4);
    s.Step("+A");
    s.Step("xA");
    s.Step("r");
    EXPECT_EQ(s.Listed(), "");
    EXPECT_TRUE(s.area->enabled()) << "switched off and on again, not left off";
    // The physics engine reports those inside anew once the collider is back on.
    s.Step("+D");
    s.Step("+B");
    EXPECT_EQ(s.Listed(), "BD");
}

TEST(MonsterCheckRadar, TheRefreshAfterEveryPhysicsStepUsesNoAllocation) {
    RadarScene s;
    for (const char* n : {"A", "B", "C"}) s.Add(n, n[0] == 'A' ? 3.0f : n[0] == 'B' ? 1.0f : 2.0f);
    for (const char* n : {"+A", "+B", "+C"}) s.Step(n);
    const auto* data = s.radar->monInRadars.data();
    const std::size_t cap = s.radar->monInRadars.capacity();
    s.Step("mB=9");
    s.w.Run(0.1f);  // several physics steps run the refresh loop
    EXPECT_EQ(s.Listed(), "CAB");
    EXPECT_EQ(s.radar->monInRadars.data(), data);
    EXPECT_EQ(s.radar->monInRadars.capacity(), cap);
    EXPECT_EQ(s.radar->monInRadars.size(), 4u) << "capacity + 1 records, made once";
}

TEST(MonsterCheckRadar, WithoutAnOwnerItSwitchesItselfOffAndListsNothing) {
    RadarScene s(false);
    s.Add("A", 1);
    s.Step("+A");
    EXPECT_FALSE(s.area->enabled());
    EXPECT_EQ(s.radar->GetNowMonNumInRadar(), 0);
    EXPECT_EQ(s.radar->GetMonsterInRadar(0), nullptr);
}

}  // namespace
}  // namespace game::test
