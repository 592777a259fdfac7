// The grid build every item screen shares, on a plain owner and cell template: the cells a
// rebuild reuses, makes and destroys and the frames it waits, the count a cell shows, the skill
// image rules, and the hold-to-repeat count change on the real-time clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "screens/item_grid.h"
#include "support/case_name.h"

namespace game {
namespace {

// Runs the item grid against a throwaway scene and the count repeater against a throwaway owner,
// both stepped frame by frame through a runner. The grid tests set a number of entries, rebuild,
// and compare cell addresses and callback counters before and after. The repeat tests start a
// named routine, advance by tenths of a second, and read the fields that the routine changes
// through references. Each world resets the clock on entry and shuts its scene down on exit, so
// nothing carries over between tests except the registered template. Table cases and plain tests
// between them also check the per-kind settings and the cell's text and image.
constexpr const char* kCellTemplate = "Tests/ItemGridMachineryCell";

class MachineryGridOwner : public rt::Component {};

// A scene with one owner and the content container its grid fills; the container holds
// `entries` items of rarity 0.
class MachineryWorld {
public:
    MachineryWorld() {
        // The template registry outlives a world, so the check keeps a second world from
        // registering the path again. The factory adds nothing, which leaves each cell a plain
        // object.
        if (!rt::Scene::hasTemplate(kCellTemplate)) rt::Scene::registerTemplate(kCellTemplate, [](rt::GameObject&) {});
        rt::Time::reset();
        scene.beginBatch();
        owner = scene.createObject("GameManager")->addComponent<MachineryGridOwner>();
        contents = scene.createObject("Contents");
        scene.endBatch();
        runner.frames(1);
    }
    // The body runs before members are destroyed, so the scene goes down while the grid, the
    // counters and the lambdas' `this` are still valid.
    ~MachineryWorld() { scene.shutdown(); }
    MachineryWorld(const MachineryWorld&) = delete;
    MachineryWorld& operator=(const MachineryWorld&) = delete;

    // Starts from the real Inventory spec so that its batch size of 50 applies, and replaces the
    // template and callbacks with counters. The lambdas capture `this` and read `entries` when
    // called, so set `entries` before calling this.
    void Rebuild() {
        ItemGridSpec spec = ItemGridSpecOf(ItemGridKind::Inventory);
        spec.templatePath = kCellTemplate;
        spec.count = [this] { return entries; };
        spec.rarityOf = [](int) { return 0; };
        spec.number = [this](rt::GameObject&, int) { ++numbered; };
        spec.draw = [](rt::GameObject&, int, int) { return true; };
        spec.afterBuild = [this] { ++afterBuilds; };
        grid.Rebuild(*owner, spec, contents);
    }
    // Rebuilds and runs frames until the build ends; the frames it waited.
    int RebuildAndFinish() {
        Rebuild();
        int frames = 0;
        // The cap of 20 turns a build that never ends into a failed count instead of a hung test.
        while (grid.Building() && frames < 20) {
            runner.frames(1);
            ++frames;
        }
        runner.frames(1);  // destroyed cells leave at a frame's end
        return frames;
    }
    int CellsUnderContents() const { return static_cast<int>(contents->children().size()); }
    // The raw pointers serve as identities only. Some of their cells may be gone after the next
    // rebuild, so compare them but do not dereference them.
    std::vector<rt::GameObject*> Cells() const {
        std::vector<rt::GameObject*> out;
        for (const auto& c : grid.iconObjs) out.push_back(c.get());
        return out;
    }

    rt::Scene scene{"MainScene"};
    // Built from the scene, so it has to stay declared after it.
    rt::Runner runner{scene};
    MachineryGridOwner* owner = nullptr;
    rt::GameObject* contents = nullptr;
    ItemGrid grid;
    int entries = 0;
    int numbered = 0;
    int afterBuilds = 0;
};

// ---------------------------------------------------------------- rebuilds

struct RebuildCase {
    const char* name;
    int before;
    int after;
    // Doubles as the expected number of `number` callbacks, since a reused cell is not numbered
    // again.
    int newCells;
    int framesWaited;
    // Cells still in the array that stood at the same position before the rebuild.
    int keptInPlace;
    // What exists right after the request, before any frame.
    int builtAtOnce;
};

class ItemGridRebuilds : public ::testing::TestWithParam<RebuildCase> {};

// Builds `before` cells to completion, then requests `after` and inspects the grid twice: straight
// after the request and once the build has ended. Sixty to ten, for example, makes no cells, waits
// no frames and leaves the first ten addresses unchanged.
TEST_P(ItemGridRebuilds, ReuseMakeAndDestroyCells) {
    const RebuildCase& c = GetParam();
    MachineryWorld w;
    w.entries = c.before;
    w.RebuildAndFinish();
    const std::vector<rt::GameObject*> before = w.Cells();
    // Drops the numbering done by the first build. `afterBuilds` is not cleared, which is why it
    // must read 2 at the end, one for each build, even when the second has no entries.
    w.numbered = 0;

    w.entries = c.after;
    w.Rebuild();
    int built = 0;
    // A position can still be null while the build waits for its next batch, so the array's size
    // alone would not tell how many cells exist.
    for (const auto& cell : w.grid.iconObjs)
        if (cell) ++built;
    EXPECT_EQ(built, c.builtAtOnce) << "positions filled before the first wait";
    int frames = 0;
    while (w.grid.Building() && frames < 20) {
        w.runner.frames(1);
        ++frames;
    }
    w.runner.frames(1);

    EXPECT_EQ(frames, c.framesWaited);
    EXPECT_EQ(w.grid.lastNewCellCount, c.newCells);
    EXPECT_EQ(w.numbered, c.newCells) << "only new cells are numbered";
    EXPECT_EQ(w.CellsUnderContents(), c.after) << "the rest were destroyed";
    const std::vector<rt::GameObject*> after = w.Cells();
    int kept = 0;
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
        if (after[i] == before[i]) ++kept;
    EXPECT_EQ(kept, c.keptInPlace);
    EXPECT_EQ(w.afterBuilds, 2);
}

// A wait follows the fiftieth new cell itself, not the need for a fifty-first: 0 to 50 waits one
// frame with nothing left to make, while 30 to 40 makes ten and waits none. Reused cells do not
// count toward the batch, so 120 over 120 finishes at once.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemGridRebuilds,
    ::testing::Values(
        // 30 reused, then 50 new at positions 30..79, a frame, the last 40.
        RebuildCase{"HundredTwentyOverThirtyWaitsAfterTheFiftiethNewCell", 30, 120, 90, 1, 30, 80},
        RebuildCase{"FortyOverThirtyMakesTenWithoutAWait", 30, 40, 10, 0, 30, 40},
        RebuildCase{"SixtyToTenKeepsTheFirstTenAndDestroysFifty", 60, 10, 0, 0, 10, 10},
        RebuildCase{"AnEmptyContainerDestroysEveryCell", 60, 0, 0, 0, 0, 0},
        RebuildCase{"ExactlyOneBatchWaitsOnceAfterIt", 0, 50, 50, 1, 0, 50},
        RebuildCase{"TheSameSizeReusesEveryCellAtOnce", 120, 120, 0, 0, 120, 120}),
    test_support::CaseName{});

TEST(ItemGridMachinery, EachKindStartsFromItsOwnBatchAndTemplate) {
    EXPECT_EQ(ItemGridSpecOf(ItemGridKind::Inventory).batchSize, 50);
    EXPECT_EQ(ItemGridSpecOf(ItemGridKind::UpgradePanel).batchSize, 40);
    EXPECT_EQ(ItemGridSpecOf(ItemGridKind::UpgradePanel).templatePath, "Prefabs/UI/ItemInUpgradeItem");
    EXPECT_EQ(ItemGridSpecOf(ItemGridKind::SlimeMaterials).batchSize, 25);
    EXPECT_EQ(ItemGridSpecOf(ItemGridKind::EventShopInventory).batchSize, 40);
    EXPECT_EQ(std::string(ItemGridDefaultsOf(ItemGridKind::StoragePage).orderKey), "") << "the page keeps slot order";
}

// ---------------------------------------------------------------- what a cell shows

struct GridMachineryCountCase {
    const char* name;
    int item;
    int count;
    const char* text;
};

class ItemCellCounts : public ::testing::TestWithParam<GridMachineryCountCase> {};

// The text depends on the kind of item as well as the count: item 20000 with count 2 gives "2",
// but item 100000 with count 5 gives nothing.
TEST_P(ItemCellCounts, ShowOnlyStacksAboveOne) {
    ItemInfo entry;
    entry.SettingItem(1, GetParam().item, GetParam().count);
    EXPECT_EQ(CellLookOf(entry, 0, false, false, SkillNameUpRule::ItemSwordOther0403Only).countText, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, ItemCellCounts,
                         ::testing::Values(GridMachineryCountCase{"AStackOfOneShowsNothing", 20000, 1, ""},
                                           GridMachineryCountCase{"AStackOfTwoShowsTwo", 20000, 2, "2"},
                                           GridMachineryCountCase{"AFullStackShowsItsCount", 12000, 9999, "9999"},
                                           GridMachineryCountCase{"EquipmentNeverShowsANumber", 100000, 5, ""}),
                         test_support::CaseName{});

// The two calls differ only in the rule passed. The first proves that this sword has an image to
// show, so the second can only be false because of the slime list's rule.
TEST(ItemGridMachinery, TheSlimeListShowsNoSkillImage) {
    ItemInfo sword;
    sword.SettingItem(1, 100000, 0);
    EXPECT_TRUE(CellLookOf(sword, 0, false, false, SkillNameUpRule::EveryWeapon).skillShown);
    EXPECT_FALSE(CellLookOf(sword, 0, false, false, ItemGridDefaultsOf(ItemGridKind::SlimeMaterials).upRule).skillShown);
}

// ---------------------------------------------------------------- hold-to-repeat count

TEST(ItemCountRepeat, WaitsShrinkTowardAFloor) {
    std::vector<float> waits;
    float interval = ItemCountRepeat::kFirstInterval;
    for (int i = 0; i < 14; ++i) {
        waits.push_back(interval);
        interval = ItemCountRepeat::NextInterval(interval);
    }
    const std::vector<float> expected = {1.0f,    0.7f,     0.4f,     0.32f,    0.256f,   0.2048f,  0.16384f,
                                         0.13107f, 0.10486f, 0.08389f, 0.06711f, 0.05369f, 0.04295f, 0.04295f};
    ASSERT_EQ(waits.size(), expected.size());
    for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 1e-4f) << "wait " << i;
}

class CountRepeatOwner : public rt::Component {
public:
    int changeItemPlusNum = 0;
    int selectOneItemNum = 1;
    int stackCount = 0;
    std::vector<int> shown;
    // The routine works on this object's own fields, so it both reads the direction and writes the
    // count here. Stopping the earlier routine of the same name first leaves one repeater running
    // after repeated presses.
    void Press(int p) {
        changeItemPlusNum = p;
        stopRoutine("ClickChangeItemNumRoutine");
        startRoutine("ClickChangeItemNumRoutine",
                     ItemCountRepeat::Run(changeItemPlusNum, selectOneItemNum, [this] { return stackCount; },
                                          [this](int n) { shown.push_back(n); }));
    }
    void Release() {
        // The routine sets the direction to zero when it ends by itself, so a release after that
        // has nothing to stop.
        if (changeItemPlusNum == 0) return;
        changeItemPlusNum = 0;
        stopRoutine("ClickChangeItemNumRoutine");
    }
    bool Running() const { return isRoutineRunning("ClickChangeItemNumRoutine"); }
};

class CountRepeatWorld {
public:
    CountRepeatWorld() {
        rt::Time::reset();
        scene.beginBatch();
        owner = scene.createObject("GameManager")->addComponent<CountRepeatOwner>();
        scene.endBatch();
        runner.frames(1);
    }
    ~CountRepeatWorld() { scene.shutdown(); }
    CountRepeatWorld(const CountRepeatWorld&) = delete;
    CountRepeatWorld& operator=(const CountRepeatWorld&) = delete;
    // Frames of a tenth of a second of real time, with the game paused as the screens keep it.
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one; 0.8 gives 8 frames.
        for (int i = 0; i < static_cast<int>(s * 10.0f + 0.5f); ++i) runner.frame(0.1f);
    }
    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
    CountRepeatOwner* owner = nullptr;
};

// The steps fall at 0 s and 1 s, and the checks at 0.8 s and 1.1 s sit on either side of the
// second one. A further 0.8 s outlasts the next wait of 0.7 s, so a repeater that ignored the
// limit would have gone past 3.
TEST(ItemCountRepeat, HoldingPlusOnAStackOfThreeCountsToThreeAndStops) {
    CountRepeatWorld w;
    // With scaled time stopped, only a wait on real time can finish. The scale is global, so the
    // test puts it back at the end.
    rt::Time::setTimeScale(0.0f);
    w.owner->stackCount = 3;
    w.owner->Press(1);
    EXPECT_EQ(w.owner->selectOneItemNum, 2) << "the first step comes at once";
    w.Seconds(0.8f);
    EXPECT_EQ(w.owner->selectOneItemNum, 2);
    w.Seconds(0.3f);
    EXPECT_EQ(w.owner->selectOneItemNum, 3) << "the second after 1 s of real time";
    w.Seconds(0.8f);
    EXPECT_FALSE(w.owner->Running()) << "the stack's count ends it";
    EXPECT_EQ(w.owner->changeItemPlusNum, 0);
    EXPECT_EQ(w.owner->shown, (std::vector<int>{2, 3}));
    rt::Time::setTimeScale(1.0f);
}

TEST(ItemCountRepeat, MinusStopsAtOneAndReleaseStopsAtOnce) {
    CountRepeatWorld w;
    w.owner->stackCount = 50;
    w.owner->selectOneItemNum = 2;
    w.owner->Press(-1);
    EXPECT_EQ(w.owner->selectOneItemNum, 1);
    w.Seconds(1.1f);
    EXPECT_FALSE(w.owner->Running());
    EXPECT_EQ(w.owner->selectOneItemNum, 1);

    w.owner->Press(1);
    w.Seconds(1.1f);  // 2 at once, 3 after 1 s
    // Released 1.1 s in, before the 0.7 s wait that follows the step to 3 has run out. The two
    // further seconds would have brought more steps had the routine survived.
    w.owner->Release();
    w.Seconds(2.0f);
    EXPECT_EQ(w.owner->selectOneItemNum, 3);
    EXPECT_FALSE(w.owner->Running());
}

// With a stack count of zero the routine finishes inside `Press`, before any frame runs, and
// neither changes the selection nor reports a number.
TEST(ItemCountRepeat, NothingSelectedEndsAtOnce) {
    CountRepeatWorld w;
    w.owner->stackCount = 0;
    w.owner->Press(1);
    EXPECT_FALSE(w.owner->Running());
    EXPECT_EQ(w.owner->selectOneItemNum, 1);
    EXPECT_TRUE(w.owner->shown.empty());
}

}  // namespace
}  // namespace game
