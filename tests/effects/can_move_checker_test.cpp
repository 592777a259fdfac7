// The free-spot probes: eight trigger probes around a centre, walls tagged "World", the free set
// after one frame and one physics step, the random draw among free spots, and the held results.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../platform/physics/physics_test_util.h"
#include "effects/can_move_checker.h"
#include "platform/data/random.h"

namespace game {
namespace {

using rt::Vec2;

struct Wall {
    Vec2 at;
    Vec2 size;
};

// One wall layout and the probes it should block; the free set is worked out as the remainder of
// the eight.
struct ProbeCase {
    std::string name;
    std::vector<Wall> walls;
    std::set<int> blocked;  // probe indices that touch a wall
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in failure
// messages instead of raw bytes.
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class FreeSpotProbes : public physics_test::PhysicsTest {
protected:
    CanMoveChecker* MakeChecker() {
        rt::GameObject* host = scene.createObject("Checker");
        for (rt::GameObject* probe : CanMoveChecker::BuildProbes(*host)) probes.push_back(probe);
        auto* checker = host->addComponent<CanMoveChecker>();
        // The component was added without knowing these probes, so the list is filled by hand and
        // CacheProbes is called only after that.
        for (rt::GameObject* p : probes) checker->checkObjs.emplace_back(p);
        checker->CacheProbes();
        return checker;
    }
    void AddWall(const Wall& w, const std::string& tag = CanMoveCheckBox::kWallTag) {
        rt::GameObject* g = object("Wall", w.at);
        g->setTag(tag);
        box(g, w.size);
    }
    // Runs one whole check from idle; returns the frames it took.
    int Check(CanMoveChecker& checker, Vec2 centre) {
        // The reset must come first: a checker that still holds results ends the new check at once
        // and keeps the old spots.
        checker.ResetCheckOptions();
        checker.SetStandardPos(centre);
        checker.StartCheck();
        int frames = 0;
        // The cap of 10 frames stops a check that never finishes, and the count returned then
        // exceeds the 3 the caller allows.
        while (checker.IsChecking() && frames < 10) {
            steps(1);
            ++frames;
        }
        return frames;
    }
    std::set<int> Free(const CanMoveChecker& checker) const {
        std::set<int> free;
        for (int i = 0; i < CanMoveChecker::kProbeCount; ++i)
            if (checker.checkMovePossibles[static_cast<std::size_t>(i)]) free.insert(i);
        return free;
    }
    std::vector<rt::GameObject*> probes;
};

class FreeSpotProbeCases : public FreeSpotProbes, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(FreeSpotProbeCases, TheFreeSetAndEveryDrawAvoidTheWalls) {
    const ProbeCase& c = GetParam();
    for (const Wall& w : c.walls) AddWall(w);
    CanMoveChecker* checker = MakeChecker();
    const Vec2 centre{10.0f, 5.0f};
    EXPECT_LE(Check(*checker, centre), 3) << "one frame and one physics step";
    std::set<int> expectedFree;
    for (int i = 0; i < CanMoveChecker::kProbeCount; ++i)
        if (!c.blocked.count(i)) expectedFree.insert(i);
    EXPECT_EQ(Free(*checker), expectedFree);
    // Positions are filled in for blocked probes too, so the draws below can be matched against
    // all eight.
    for (int i = 0; i < CanMoveChecker::kProbeCount; ++i)
        EXPECT_EQ(checker->checkPoss[static_cast<std::size_t>(i)], centre + CanMoveChecker::kOffsets[static_cast<std::size_t>(i)]);
    for (rt::GameObject* p : probes) EXPECT_FALSE(p->activeSelf()) << "probes are put away after the check";

    EXPECT_EQ(checker->PossibleRandomTargetEightDirecWithPlayer(), !expectedFree.empty());
    std::set<int> drawn;
    // With eight free spots and even odds, one given spot is missed in 200 draws with a chance of
    // (7/8)^200, a few in a million million, so the comparison of the sets is stable.
    for (int n = 0; n < 200; ++n) {
        const std::optional<Vec2> spot = checker->GetRandomTargetEightDirecWithPlayer();
        if (expectedFree.empty()) {
            EXPECT_FALSE(spot.has_value()) << "no free spot is no place, not the origin";
            // One empty draw settles it; `drawn` stays empty and equals the expected set.
            break;
        }
        ASSERT_TRUE(spot.has_value());
        for (int i = 0; i < CanMoveChecker::kProbeCount; ++i)
            if (*spot == checker->checkPoss[static_cast<std::size_t>(i)]) drawn.insert(i);
    }
    EXPECT_EQ(drawn, expectedFree) << "every free spot is drawn and no blocked one";
}

// Walls around a centre at (10, 5); probes are 0.5 square.
const Vec2 kC{10.0f, 5.0f};
// Probe 0 sits 1 unit to the right and spans 0.75 to 1.25 from the centre. In CornerUpRight the
// right wall begins at 1.1 - 0.2 = 0.9, so the two overlap and 0 is blocked. In OneFreeProbe only
// the third wall, from 0.7 to 1.3, reaches it.
INSTANTIATE_TEST_SUITE_P(
    Walls, FreeSpotProbeCases,
    ::testing::Values(
        ProbeCase{"Open", {}, {}},
        ProbeCase{"CorridorLeftToRight", {{kC + Vec2{0.0f, 1.1f}, {0.4f, 0.4f}}, {kC + Vec2{0.0f, -1.1f}, {0.4f, 0.4f}}}, {2, 3}},
        ProbeCase{"CornerUpRight", {{kC + Vec2{1.1f, 0.0f}, {0.4f, 3.0f}}, {kC + Vec2{0.0f, 1.1f}, {3.0f, 0.4f}}}, {0, 2, 4, 5, 6}},
        ProbeCase{"OneFreeProbe", {{kC + Vec2{0.3f, 0.8f}, {2.4f, 0.9f}}, {kC + Vec2{0.0f, -0.85f}, {2.4f, 0.9f}}, {kC + Vec2{1.0f, -0.3f}, {0.6f, 1.0f}}}, {0, 2, 3, 4, 5, 6, 7}},
        ProbeCase{"Enclosed", {{kC, {4.0f, 4.0f}}}, {0, 1, 2, 3, 4, 5, 6, 7}}),
    [](const ::testing::TestParamInfo<ProbeCase>& i) { return i.param.name; });

TEST_F(FreeSpotProbes, OnlyWallsBlockAProbe) {
    // Stands right on probe 0, which a box tagged as a wall would block; only the tag differs.
    AddWall({kC + Vec2{1.0f, 0.0f}, {0.4f, 0.4f}}, "Monster");
    CanMoveChecker* checker = MakeChecker();
    Check(*checker, kC);
    EXPECT_EQ(Free(*checker).size(), 8u);
}

TEST_F(FreeSpotProbes, ASecondCheckWithoutResetKeepsTheResults) {
    AddWall({kC + Vec2{0.0f, 1.1f}, {0.4f, 0.4f}});
    CanMoveChecker* checker = MakeChecker();
    Check(*checker, kC);
    const std::set<int> first = Free(*checker);
    // Elsewhere, without ResetCheckOptions: the routine ends at once and the results stay.
    checker->SetStandardPos(kC + Vec2{30.0f, 0.0f});
    checker->StartCheck();
    steps(3);
    EXPECT_FALSE(checker->IsChecking());
    EXPECT_EQ(Free(*checker), first);
    // The position still belongs to the first centre, x = 11; a second run would have moved it to
    // 41.
    EXPECT_EQ(checker->checkPoss[0], (kC + Vec2{1.0f, 0.0f}));
    EXPECT_TRUE(checker->onCheckRoutine) << "held until reset";
    checker->ResetCheckOptions();
    EXPECT_FALSE(checker->onCheckRoutine);
}

// Covers two separate gaps: first probes without SetStandardPos, then a centre on a component that
// was given no probes. Both must end in no spot.
TEST_F(FreeSpotProbes, WithoutACentreOrProbesNoSpotIsFound) {
    CanMoveChecker* checker = MakeChecker();
    checker->StartCheck();
    steps(3);
    EXPECT_FALSE(checker->PossibleRandomTargetEightDirecWithPlayer());
    // A recognisable value that no probe could produce here, so a write to `out` would show.
    Vec2 out{7.0f, 7.0f};
    EXPECT_FALSE(checker->TryGetRandomTarget(out));
    EXPECT_EQ(out, (Vec2{7.0f, 7.0f})) << "nothing is written without a spot";

    rt::GameObject* bare = scene.createObject("Bare");
    auto* none = bare->addComponent<CanMoveChecker>();
    none->SetStandardPos(kC);
    none->StartCheck();
    steps(3);
    EXPECT_EQ(none->checkNum, 0);
    EXPECT_FALSE(none->GetRandomTargetEightDirecWithPlayer().has_value());
}

}  // namespace
}  // namespace game
