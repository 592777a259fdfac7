// Path following by the feet and the allied fighter's radar: AstarAI stepping along a scripted
// path on a fixed frame time (speed, slowing at the end, no overshoot on a long frame, a target
// moved later), CustomAIPath reading its "Pivot", and the support radar's entry rule as
// sequences of contacts with the list they leave (tags, living, full).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "effects/astar_ai.h"
#include "effects/custom_ai_path.h"
#include "effects/support_npc_radar.h"
#include "monsters/monster_action_test_world.h"
#include "monsters/npc_supporter.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/path/seeker.h"
#include "support/case_name.h"
#include "tutorial/tutorial_manager.h"

namespace game {
namespace {

using rt::Vec2;
constexpr float kFrame = 1.0f / 60.0f;

// Both ends are included, so ten pieces give eleven waypoints. The number of pieces must be at
// least 1, because each position is divided by it.
rt::Path StraightPath(Vec2 from, Vec2 to, int pieces) {
    rt::Path p;
    p.startPoint = from;
    p.endPoint = to;
    for (int i = 0; i <= pieces; ++i) p.waypoints.push_back(from + (to - from) * (static_cast<float>(i) / pieces));
    return p;
}

// The tests play the path finder: they pass a finished path to OnPathComplete and then step the
// frames, so the walk depends only on the path and the frame time.
class AstarAITest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        rt::Time::setTimeScale(1.0f);
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        walker = scene.createObject("Walker");
        walker->transform().setPosition({0.0f, 0.0f});
        // The pivot is in place before AstarAI is added, since the walker finds its feet by this
        // name.
        pivot = scene.createObject(AstarAI::kPivotName, walker);
        // The feet are half a unit below the object. With the walker at y = 0 they stand at -0.5,
        // which is why the paths run at that height.
        pivot->transform().setLocalPosition({0.0f, -0.5f});
        target = scene.createObject("Target");
        target->transform().setPosition({10.0f, -0.5f});
        walker->addComponent<rt::Seeker>();
        ai = walker->addComponent<AstarAI>();
        ai->targetPosition = rt::Ref<rt::GameObject>(target);
        scene.endBatch();
        runner.frame(kFrame);  // start(): the request (no path finder here, so it is never answered)
    }
    void TearDown() override { rt::Scene::setCurrent(nullptr); }
    // The world position of the pivot. The walker follows a path with this point and not with its
    // own origin.
    Vec2 Feet() const { return pivot->transform().position(); }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* walker = nullptr;
    rt::GameObject* pivot = nullptr;
    rt::GameObject* target = nullptr;
    AstarAI* ai = nullptr;
};

TEST_F(AstarAITest, WalksTenUnitsAtTwoPerSecondAndSlowsWithinThreeOfTheEndWithoutOvershooting) {
    const Vec2 end{10.0f, -0.5f};
    ai->OnPathComplete(StraightPath(Feet(), end, 10));
    runner.frame(kFrame);
    EXPECT_NEAR(Feet().x, 2.0f * kFrame, 1e-4f) << "full speed far from the end";
    float lastX = Feet().x;
    float lastStep = 2.0f * kFrame;
    bool slowed = false;
    // This is 30 s of walking. The first 7 units take 3.5 s at full speed, and the rest leaves
    // ample time for the ever smaller steps at the end.
    for (int f = 0; f < 60 * 30; ++f) {
        runner.frame(kFrame);
        const float x = Feet().x;
        ASSERT_LE(x, end.x + 1e-5f) << "never past the last waypoint";
        const float step = x - lastX;
        // The step is judged by where it began. A band of 0.001 on either side of the 3 unit line
        // is left out, as rounding could put a step there on either side.
        if (10.0f - lastX > 3.0f + 1e-3f) {
            EXPECT_NEAR(step, 2.0f * kFrame, 1e-4f) << "at " << lastX;
        } else if (10.0f - lastX < 3.0f - 1e-3f) {
            // This flag is already set when the slowing begins, 3 units before the end, so it does
            // not mean that the walker has arrived.
            EXPECT_TRUE(ai->reachedEndOfPath);
            EXPECT_LE(step, lastStep + 1e-6f) << "slower and slower near the end";
            // Requires a step at least a tenth below full speed once, so a walker that never
            // slowed would not pass on the weaker comparison above.
            slowed = slowed || step < 2.0f * kFrame * 0.9f;
        }
        lastStep = step;
        lastX = x;
    }
    EXPECT_TRUE(slowed);
    // The speed falls with the distance left, so the end is approached ever more slowly. The test
    // therefore asks for nearness and not for equality.
    EXPECT_GT(Feet().x, 9.9f);
    EXPECT_NEAR(Feet().y, -0.5f, 1e-5f);
    EXPECT_NEAR(walker->transform().position().y, 0.0f, 1e-5f) << "the object moves, the pivot keeps its offset";
}

TEST_F(AstarAITest, ALongFrameEndsItsStepOnTheLastWaypoint) {
    const Vec2 end{2.0f, -0.5f};
    // One second at this speed would carry the walker 50 units along a path of 2, so the step has
    // to be cut at the last waypoint.
    ai->speed = 50.0f;
    ai->OnPathComplete(StraightPath(Feet(), end, 1));
    runner.frame(1.0f);
    EXPECT_LE(Feet().x, end.x + 1e-5f);
    EXPECT_NEAR(Feet().x, end.x, 1e-4f);
}

TEST_F(AstarAITest, ATargetMovedLaterDoesNotChangeThePathAndAFailedPathIsIgnored) {
    ai->OnPathComplete(StraightPath(Feet(), {4.0f, -0.5f}, 4));
    rt::Path failed;
    failed.error = true;
    // The failed answer comes after a good one and has no waypoints. Taking it over would stop the
    // walker where it stands.
    ai->OnPathComplete(failed);
    // The path is a list of fixed points, so moving the target has no effect until another path is
    // delivered, and none is here.
    target->transform().setPosition({-20.0f, 30.0f});
    for (int f = 0; f < 60 * 20; ++f) runner.frame(kFrame);
    EXPECT_NEAR(Feet().x, 4.0f, 0.05f) << "the first path's end";
    EXPECT_NEAR(Feet().y, -0.5f, 1e-4f);
}

// AstarAI has no fallback to the object itself: without the child there are no feet to steer, and
// even a valid path moves nothing.
TEST(AstarAIStanding, WithoutAPivotItNeverMoves) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::Scene::setCurrent(&scene);
    rt::GameObject* w = scene.createObject("Walker");
    w->addComponent<rt::Seeker>();
    auto* ai = w->addComponent<AstarAI>();
    runner.frame(kFrame);
    ai->OnPathComplete(StraightPath({0.0f, 0.0f}, {5.0f, 0.0f}, 5));
    for (int f = 0; f < 30; ++f) runner.frame(kFrame);
    EXPECT_EQ(w->transform().position(), (Vec2{0.0f, 0.0f}));
    rt::Scene::setCurrent(nullptr);
}

// An agent that shows what its lookup chose.
class ProbePath : public CustomAIPath {
public:
    // The lookup is not public in the base class, so this small subclass opens it up and lets the
    // test run it without starting the agent.
    void Find() { FindComponents(); }
};

// Unlike AstarAI, this agent falls back to its own transform when there is no pivot, so it always
// has a point to steer by.
TEST(CustomAIPathLookup, ReadsThePivotWhenThereIsOneAndTheObjectOtherwise) {
    rt::Scene scene;
    rt::GameObject* with = scene.createObject("With");
    rt::GameObject* feet = scene.createObject(CustomAIPath::kPivotName, with);
    auto* seeker = with->addComponent<rt::Seeker>();
    auto* a = with->addComponent<ProbePath>();
    a->Find();
    EXPECT_EQ(a->tr, &feet->transform());
    EXPECT_EQ(a->seeker, seeker);
    // A component that is not on the object is left as null, which code using these fields must
    // allow for.
    EXPECT_EQ(a->rvoController, nullptr);

    rt::GameObject* bare = scene.createObject("Bare");
    auto* b = bare->addComponent<ProbePath>();
    b->Find();
    EXPECT_EQ(b->tr, &bare->transform());
    EXPECT_EQ(b->seeker, nullptr);
}

// ---------------------------------------------------------------------------- support radar

class TestSupportRadar : public SupportNpcRadar {
public:
    void Refresh() { CheckMinDistanceWithMonArray(); }
};

// A radar of capacity 2 at the origin (its area far away, so contacts come only from the test's
// calls), owned by an object tagged "Player", and monsters on the x axis: "A" at 1, "B" at 2, "C" at 3 tagged "Monster"; "U" at 0.5
// untagged; "D" at 0.7 tagged but dead.
class SupportRadarScene {
public:
    SupportRadarScene() {
        rt::Scene& s = w.world.scene;
        s.beginBatch();
        owner = s.createObject("Knight");
        owner->setTag("Player");  // the base radar would raise its lessons for this owner
        rt::GameObject* r = s.createObject("Radar", owner);
        auto* area = r->addComponent<rt::CircleCollider2D>();
        area->setTrigger(true);
        area->setRadius(0.1f);
        area->setOffset({0.0f, 500.0f});
        radar = r->addComponent<TestSupportRadar>();
        radar->maxMonNumInRadar = 2;
        // The owner stands at the origin, so a monster's x is also its distance from the radar.
        radar->myTf = rt::Ref<rt::GameObject>(owner);
        s.endBatch();
        Add("A", 1.0f, true, true);
        Add("B", 2.0f, true, true);
        Add("C", 3.0f, true, true);
        Add("U", 0.5f, false, true);
        Add("D", 0.7f, true, false);
        tutorial = owner->addComponent<TutorialManager>();
    }
    // Builds a monster the way a contact meets it: a parent with the tag and the life, and a child
    // with the hit box. The child is always tagged, so the table's differences come from the
    // parent alone.
    void Add(const std::string& name, float x, bool tagged, bool alive) {
        rt::Scene& s = w.world.scene;
        s.beginBatch();
        rt::GameObject* m = s.createObject(name);
        if (tagged) m->setTag(SupportNpcRadar::kMonsterTag);
        m->transform().setPosition({x, 0.0f});
        m->addComponent<MonsterInfo>()->isAlive = alive;
        rt::GameObject* hb = s.createObject("HitBox", m);
        hb->setTag(MonsterInfo::kHitBoxTag);
        auto* col = hb->addComponent<rt::BoxCollider2D>();
        col->setTrigger(true);
        col->setSize({0.1f, 0.1f});
        // The collider is moved far from the radar's area, while distances use the monster's own
        // position. Physics therefore adds no contacts of its own.
        col->setOffset({0.0f, -900.0f});
        s.endBatch();
        hitBoxes[name] = col;
    }
    // Joins the names in the radar's order, so "AB" checks both who is listed and that the nearer
    // one comes first. Empty slots are skipped.
    std::string Listed() const {
        std::string out;
        for (int i = 0; i < radar->GetNowMonNumInRadar(); ++i)
            if (rt::GameObject* m = radar->GetMonsterInRadar(i)) out += m->name();
        return out;
    }
    test::ActionWorld w;
    rt::GameObject* owner = nullptr;
    TestSupportRadar* radar = nullptr;
    TutorialManager* tutorial = nullptr;
    std::map<std::string, rt::BoxCollider2D*> hitBoxes;
};

struct RadarCase {
    const char* name;
    std::vector<std::string> enters;
    std::string listed;
};

class SupportRadarEntries : public ::testing::TestWithParam<RadarCase> {};

TEST_P(SupportRadarEntries, ContactsLeaveTheList) {
    SupportRadarScene s;
    // The lookup with at throws on a misspelt name, where the index operator would add a null
    // pointer and the call would dereference it.
    for (const std::string& n : GetParam().enters) s.radar->onTriggerEnter2D(*s.hitBoxes.at(n));
    EXPECT_EQ(s.Listed(), GetParam().listed);
    EXPECT_TRUE(s.tutorial->receivedEvents.empty()) << "the support radar raises no tutorial event";
}

// With two places, B (2) and C (3) fill the radar, and A at 1 then pushes out the farthest, C,
// which leaves "AB". The dead D at 0.7 also pushes C out but does not stay, so only "B" is left.
// The untagged U is turned away before any place is given up.
INSTANTIATE_TEST_SUITE_P(Table, SupportRadarEntries,
                         ::testing::Values(RadarCase{"TaggedMonstersNearestFirst", {"B", "A"}, "AB"},
                                           RadarCase{"TheSameMonsterTwiceIsListedOnce", {"A", "A"}, "A"},
                                           RadarCase{"AnUntaggedParentIsIgnored", {"U"}, ""},
                                           RadarCase{"ADeadMonsterDoesNotEnterWithRoom", {"D"}, ""},
                                           RadarCase{"AFullRadarTakesANearerOne", {"B", "C", "A"}, "AB"},
                                           RadarCase{"AFullRadarKeepsItsNearerOnes", {"A", "B", "C"}, "AB"},
                                           RadarCase{"ADeadNearerOneInAFullRadarNeverStays", {"B", "C", "D"}, "B"},
                                           RadarCase{"AnUntaggedNearerOneLeavesAFullRadarAlone", {"B", "C", "U"}, "BC"}),
                         test_support::CaseName{});

TEST(SupportRadarHitBoxes, AContactNotTaggedAsAHitBoxIsIgnored) {
    SupportRadarScene s;
    // The monster itself stays tagged and alive, so the hit box's own tag is the only thing that
    // can turn the contact away.
    s.hitBoxes.at("A")->gameObject().setTag("Untagged");
    s.radar->onTriggerEnter2D(*s.hitBoxes.at("A"));
    EXPECT_EQ(s.Listed(), "");
}

TEST(SupportRadarTemplate, TheKnightCarriesTheSupportRadar) {
    test::ActionWorld w;
    rt::Scene& s = w.world.scene;
    s.beginBatch();
    rt::GameObject* knight = s.createObject("Knight");
    // The real building function is used, so the test fails if the knight's "Radar" child gets
    // another name or carries a different kind of radar.
    BuildNpcSupporterParts(*knight);
    s.endBatch();
    rt::GameObject* radar = knight->find("Radar");
    ASSERT_NE(radar, nullptr);
    EXPECT_NE(radar->getComponent<SupportNpcRadar>(), nullptr);
}

}  // namespace
}  // namespace game
