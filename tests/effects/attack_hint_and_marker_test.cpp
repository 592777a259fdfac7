// The attack hint's timelines (entering and leaving zones over game time, the 5 s display and the
// 0.3 s hide, a second zone taking the label over, the paused game, a zone ended for good) and
// the target marker over a monster, a plain target and a destroyed one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/neads_attack_ui.h"
#include "effects/neads_attack_view_support.h"
#include "effects/target_icon_fallow.h"
#include "monsters/monster_info.h"
#include "platform/core/animator.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "support/case_name.h"

namespace game {
namespace {

using rt::Vec2;
// Drives the hint label by calling the zones' trigger handlers directly and stepping the runner in
// fixed frames, so each result depends on game time alone. HintScene holds the world these tests
// share, and the timeline cases turn lists of timed steps and looks into such calls. Single tests
// then cover placement, pausing, ending a zone and the player's tag. The marker test needs no
// zones and builds its own scene; there the marker is read after a frame has run.
constexpr float kFrame = 1.0f / 60.0f;

// The world canvas with the label, zones "A" at (10, 0) and "B" at (20, 0) (contacts come only
// from the test's calls) and the player's collider.
class HintScene {
public:
    // Time and the current scene are static, so both are set up anew for each instance. The scale
    // is put back to 1 because the pause test ends with it at 0. The label can be looked up only
    // after the UI has been built on the canvas.
    HintScene() {
        rt::Time::reset();
        rt::Time::setTimeScale(1.0f);
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        rt::GameObject* canvas = scene.createObject(NeadsAttackViewSupport::kCanvasWorld);
        canvas->addComponent<rt::RectTransform>();
        BuildNeadsAttackUi(*canvas);
        label = canvas->find(NeadsAttackUI::kObjectName);
        for (const char* name : {"A", "B"}) {
            rt::GameObject* z = scene.createObject(name);
            z->transform().setPosition({name[0] == 'A' ? 10.0f : 20.0f, 0.0f});
            zones.push_back(z->addComponent<NeadsAttackViewSupport>());
        }
        rt::GameObject* p = scene.createObject("Player");
        p->setTag("Player");
        // Far below both zones, so the player does not start inside one.
        p->transform().setPosition({0.0f, -900.0f});
        player = p->addComponent<rt::BoxCollider2D>();
        scene.endBatch();
        // One frame has passed when a test begins, so game time starts at about 0.017 s and not at
        // 0.
        runner.frame(kFrame);
    }
    // Runs before the members are destroyed, so the static pointer never refers to a dead scene.
    ~HintScene() { rt::Scene::setCurrent(nullptr); }

    NeadsAttackViewSupport* Zone(char z) { return zones[z == 'A' ? 0 : 1]; }
    NeadsAttackUI* Ui() const { return label->getComponent<NeadsAttackUI>(); }
    // Runs frames until `seconds` of game time have passed since the start.
    void RunTo(float seconds) {
        while (rt::Time::time() + kFrame * 0.5f < seconds) runner.frame(kFrame);
    }
    bool Shown() const { return label->activeSelf(); }
    std::string ShownFor() const {
        const rt::GameObject* z = Ui()->LastOnTf();
        return z ? z->name() : "";
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* label = nullptr;
    std::vector<NeadsAttackViewSupport*> zones;
    rt::BoxCollider2D* player = nullptr;
};

// One timeline: steps at game times ("+A" the player enters A, "-A" leaves it), then the label
// looked at, at given times: "" hidden, or the zone it shows for.
struct HintCase {
    const char* name;
    // Steps and looks must each be in rising time order, because the test walks both lists once
    // and cannot go back.
    std::vector<std::pair<float, std::string>> steps;
    std::vector<std::pair<float, std::string>> looks;
};

class HintTimelines : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintTimelines, LeaveTheLabelAsLooked) {
    HintScene s;
    std::size_t step = 0;
    for (const auto& [at, expected] : GetParam().looks) {
        // Plays the steps due up to this look, including one at exactly the same time. A step
        // later than the last look would never be played.
        while (step < GetParam().steps.size() && GetParam().steps[step].first <= at) {
            const auto& [when, what] = GetParam().steps[step++];
            // Brings the clock to the step's own time first, so the waits started by the contact
            // count from there.
            s.RunTo(when);
            NeadsAttackViewSupport* z = s.Zone(what[1]);
            if (what[0] == '+') z->onTriggerEnter2D(*s.player);
            else z->onTriggerExit2D(*s.player);
        }
        s.RunTo(at);
        // A hidden label counts as "" whatever zone it last showed for, so the zone name is
        // compared only while it is visible.
        EXPECT_EQ(s.Shown() ? s.ShownFor() : std::string(), expected) << "at " << at << " s";
    }
}

// The looks sit just before and after each limit. Entering at 0.5 s gives 0.5 + 5 + 0.3 = 5.8, so
// the label is there at 5.7 and gone at 5.85. Leaving at 2.5 ends it at 2.8. Zone B at 3.0 moves
// the end to 8.3, and leaving A at 3.5 must not hide it at 3.8. Entering A again at 3.0 keeps 5.8.
// Leaving B at 1.0 would hide the label by 1.3 if it counted, hence the look at 1.5.
INSTANTIATE_TEST_SUITE_P(
    Table, HintTimelines,
    ::testing::Values(
        HintCase{"StayingInsideShowsFiveSecondsThenHidesAfterTheFade",
                 {{0.5f, "+A"}},
                 {{0.6f, "A"}, {5.4f, "A"}, {5.7f, "A"}, {5.85f, ""}, {9.0f, ""}}},
        HintCase{"LeavingAfterTwoSecondsHidesItAFadeLater", {{0.5f, "+A"}, {2.5f, "-A"}}, {{2.7f, "A"}, {2.85f, ""}}},
        HintCase{"AnotherZoneTakesItOverAndRestartsTheWait",
                 {{0.5f, "+A"}, {3.0f, "+B"}, {3.5f, "-A"}},
                 {{3.9f, "B"}, {7.9f, "B"}, {8.4f, ""}}},
        HintCase{"EnteringTheSameZoneAgainDoesNotRestartTheWait",
                 {{0.5f, "+A"}, {3.0f, "+A"}},
                 {{5.4f, "A"}, {5.85f, ""}}},
        HintCase{"LeavingAZoneThatNeverShowedItChangesNothing", {{0.5f, "+A"}, {1.0f, "-B"}}, {{1.5f, "A"}}}),
    test_support::CaseName{});

TEST(HintLabel, PlacesItselfOverTheZoneAndPlaysOnThenOff) {
    HintScene s;
    // Set before the player enters, because the label is placed during that call: no frame runs
    // before the position is checked, (10, 0) + (0, 2).
    s.Zone('A')->posGap = {0.0f, 2.0f};
    s.Zone('A')->onTriggerEnter2D(*s.player);
    EXPECT_TRUE(s.Shown());
    EXPECT_EQ(s.label->transform().position(), (Vec2{10.0f, 2.0f}));
    rt::Animator* anim = s.label->getComponent<rt::Animator>();
    EXPECT_TRUE(anim->getBool("On"));
    EXPECT_TRUE(s.Ui()->OnIng());
    // Entered at about 0.02 s, the display ends near 5.02 and the hide near 5.32, so 5.1 falls
    // inside the hide.
    s.RunTo(5.1f);
    EXPECT_TRUE(s.Ui()->OffIng());
    EXPECT_TRUE(anim->getBool("Off"));
    EXPECT_EQ(s.label->find("Text")->getComponent<rt::LocalizedText>() != nullptr, true);
}

TEST(HintLabel, WaitsInGameTimeSoAPausedGameKeepsIt) {
    HintScene s;
    s.Zone('A')->onTriggerEnter2D(*s.player);
    rt::Time::setTimeScale(0.0f);
    // 600 frames are 10 s of real time, twice the display time. Frames are counted because RunTo
    // would never return at scale 0.
    for (int f = 0; f < 60 * 10; ++f) s.runner.frame(kFrame);
    EXPECT_TRUE(s.Shown());
    EXPECT_EQ(s.ShownFor(), "A");
}

TEST(HintLabel, AZoneEndedForGoodHidesTheLabelAndSwitchesItselfOff) {
    HintScene s;
    s.Zone('A')->onTriggerEnter2D(*s.player);
    s.Zone('A')->ForceOffNormalAttackUI();
    EXPECT_FALSE(s.Zone('A')->gameObject().activeSelf());
    // Half a second is far short of the 5 s display, so it is the forced end that hides the label.
    s.RunTo(0.5f);
    EXPECT_FALSE(s.Shown());
    s.Zone('B')->ForceOffNormalAttackUI();
    EXPECT_TRUE(s.Zone('B')->gameObject().activeSelf()) << "with the label off, nothing happens";
}

TEST(HintLabel, OnlyThePlayerCounts) {
    HintScene s;
    // Same object and collider as in the other tests; only the tag differs, so the tag is what
    // decides.
    s.player->gameObject().setTag("Monster");
    s.Zone('A')->onTriggerEnter2D(*s.player);
    EXPECT_FALSE(s.Shown());
}

// ---------------------------------------------------------------------------- target marker

TEST(TargetMarker, StandsOverAMonsterByItsHeightOverAPlainTargetAndParksWhenItIsGone) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::Scene::setCurrent(&scene);
    rt::GameObject* monster = scene.createObject("Slime");
    monster->transform().setPosition({3.0f, 4.0f});
    monster->addComponent<MonsterInfo>()->monTall = 1.5f;
    rt::GameObject* body = scene.createObject("Body", monster);
    rt::GameObject* post = scene.createObject("Post");
    post->transform().setPosition({-2.0f, 1.0f});
    auto* marker = scene.createObject("TargetIcon")->addComponent<TargetIconFallow>();
    runner.frame(kFrame);
    EXPECT_EQ(marker->transform().position(), (Vec2{-5000.0f, -5000.0f})) << "no target yet";

    marker->SetTarget(body);  // a child of the monster: the model is found above it
    runner.frame(kFrame);
    // The target sits at y 4 and the marker at 6: for a monTall of 1.5 the gap is 2, more than the
    // height alone.
    EXPECT_EQ(marker->transform().position(), (Vec2{3.0f, 6.0f}));
    marker->SetTarget(nullptr);
    runner.frame(kFrame);
    EXPECT_EQ(marker->transform().position(), (Vec2{-5000.0f, -5000.0f}));

    marker->SetTarget(post);
    runner.frame(kFrame);
    EXPECT_EQ(marker->transform().position(), (Vec2{-2.0f, 1.0f})) << "no monster: no gap";

    marker->SetTarget(monster);
    // Lets the marker follow the monster for a frame, so that the destruction hits a target in
    // use.
    runner.frame(kFrame);
    scene.destroyImmediate(monster);
    runner.frame(kFrame);
    EXPECT_EQ(marker->transform().position(), (Vec2{-5000.0f, -5000.0f}));
    EXPECT_EQ(marker->transform().z(), 0.0f);
    // The scene is a local variable, so the static pointer must be cleared before it goes. The
    // checks above are all EXPECTs, which do not leave the test early, so this line is reached
    // even when one fails.
    rt::Scene::setCurrent(nullptr);
}

}  // namespace
}  // namespace game
