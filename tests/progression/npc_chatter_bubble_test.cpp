// The speech bubble and its pool on the game clock: the box for measured text sizes, the
// rounded-rectangle picture, showing, holding, fading, queueing, the distance rule, the pool's
// hand-out and steal, the stage change's release, a paused game and a speaker that goes away.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/npc_chatter_bubble.h"
#include "settings/settings.h"
#include "support/case_name.h"
#include "npc_chatter_world.h"

namespace game {
namespace {

using test_chatter::ChatterWorld;
using test_chatter::kFrame;
using B = NpcChatterBubble;

// One row for FitBox, in pixels throughout: the text's size on a single line, its height once
// broken at the inner width, the widest box allowed, and the box expected from them.
struct BoxCase {
    const char* name;
    rt::Vec2 unwrapped;
    float wrappedHeight;
    float maxWidthPx;
    rt::Vec2 box;
};
// gtest finds this overload through the argument's namespace and prints the case name when a row
// fails; without it the row would be dumped as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
class NpcChatterBubbleBox : public ::testing::TestWithParam<BoxCase> {};
TEST_P(NpcChatterBubbleBox, PadsTheMeasuredTextWithinItsLimits) {
    const BoxCase& c = GetParam();
    const rt::Vec2 box = B::FitBox(c.unwrapped, c.wrappedHeight, c.maxWidthPx);
    EXPECT_FLOAT_EQ(box.x, c.box.x);
    EXPECT_FLOAT_EQ(box.y, c.box.y);
}
// The rows pin down the padding: a 300 by 46 line gives 382 by 94, so 82 is added to the width and
// 48 to the height, and the result is held between 160 by 90 and maxWidthPx by 400. A 578 wide
// text would come to 660 and is cut to 650, but still fits on one line. At 1200 the wrapped height
// counts instead: 150 + 48 = 198.
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterBubbleBox,
    ::testing::Values(BoxCase{"ShortLineTakesTheSmallestBox", {78.0f, 42.0f}, 42.0f, 650.0f, {160.0f, 90.0f}},
                      BoxCase{"TinyLine", {10.0f, 20.0f}, 20.0f, 650.0f, {160.0f, 90.0f}},
                      BoxCase{"OneLineWiderThanTheSmallest", {300.0f, 46.0f}, 46.0f, 650.0f, {382.0f, 94.0f}},
                      BoxCase{"JustFitsTheInnerWidth", {578.0f, 46.0f}, 46.0f, 650.0f, {650.0f, 94.0f}},
                      BoxCase{"WrapsAtTheInnerWidth", {1200.0f, 46.0f}, 150.0f, 650.0f, {650.0f, 198.0f}},
                      BoxCase{"StopsAtFourHundredHigh", {5000.0f, 46.0f}, 900.0f, 650.0f, {650.0f, 400.0f}},
                      BoxCase{"NarrowestBubbleWraps", {200.0f, 46.0f}, 100.0f, 160.0f, {160.0f, 148.0f}}),
    test_support::CaseName{});

// A pixel of the 128 by 64 picture with corner radius 20, and the coverage expected there, from 0
// outside the shape to 1 inside.
struct CoverageCase {
    const char* name;
    int x, y;
    float alpha;
};
class NpcChatterRoundedRect : public ::testing::TestWithParam<CoverageCase> {};
TEST_P(NpcChatterRoundedRect, CornersAreRoundAndTheBandsSolid) {
    const CoverageCase& c = GetParam();
    EXPECT_NEAR(B::RoundedRectAlpha(c.x, c.y, 128, 64, 20), c.alpha, 1e-3f);
}
// Distances run between whole pixel indices, so the far corner's circle is centred at 127 - 20 =
// 107 and 63 - 20 = 43. Coverage falls from 1 to 0 across one pixel around the radius: (6, 6) lies
// 14 x sqrt(2) = 19.799 from (20, 20), and 20 - 19.799 + 0.5 = 0.701. At (0, 0) the distance is
// 28.28, which gives 0.
INSTANTIATE_TEST_SUITE_P(Table, NpcChatterRoundedRect,
                         ::testing::Values(CoverageCase{"CornerPixel", 0, 0, 0.0f},
                                           CoverageCase{"FarCornerPixel", 127, 63, 0.0f},
                                           CoverageCase{"MiddleColumnTopRow", 64, 0, 1.0f},
                                           CoverageCase{"MiddleRowLeftColumn", 0, 32, 1.0f},
                                           CoverageCase{"CornerCircleCentre", 20, 20, 1.0f},
                                           CoverageCase{"InsideTheCornerCircle", 10, 10, 1.0f},
                                           CoverageCase{"OnTheCornerEdge", 6, 6, 0.70101f},
                                           CoverageCase{"RightCornerCircleCentre", 107, 43, 1.0f}),
                         test_support::CaseName{});

TEST(NpcChatterRoundedRectSprite, IsMadeOnceAsANineSlicedWhitePicture) {
    const rt::Sprite& s = B::GetRoundedRectSprite();
    ASSERT_TRUE(s.valid());
    // Comparing addresses shows that the second call hands back the same sprite and not an equal
    // copy, so bubbles can share one texture.
    EXPECT_EQ(&s, &B::GetRoundedRectSprite());
    EXPECT_EQ(s.texture->width(), 128);
    EXPECT_EQ(s.texture->height(), 64);
    // The border equals the corner radius, so nine-slicing stretches only the solid bands and the
    // corners stay round at any box size.
    EXPECT_EQ(s.border, (rt::SpriteBorder{20, 20, 20, 20}));
    EXPECT_EQ(s.pixelsPerUnit, 100.0f);
    EXPECT_EQ(s.texture->getPixel32(64, 32), 0xFFFFFFFFu);
    EXPECT_EQ(s.texture->getPixel32(0, 0) >> 24, 0u);
    // Alpha sits in the top byte and alone carries the shape; the colour bytes stay white on the
    // soft edge too, so filtering brings in no dark rim.
    EXPECT_EQ(s.texture->getPixel32(6, 6), 0x00FFFFFFu | (179u << 24)) << "255 x 0.701 rounds to 179";
}

// One speaker and a bubble of its own, the player at the origin.
class NpcChatterBubbleClock : public ::testing::Test {
protected:
    // A definition without lines keeps the speaker from saying anything by itself, and at 2 units
    // from the player it is well inside the far radius of 9. If the ASSERT fails, gtest skips the
    // test body, so no test runs on a null bubble.
    void SetUp() override {
        speaker = world.Speaker(test_chatter::Definition({}), {2.0f, 0.0f});
        bubble = Acquire(speaker);
        ASSERT_NE(bubble, nullptr);
    }
    // Goes straight to the pool and not through TryFire, so no cooldown or choice of line takes
    // part. The fixed 2.0 is the bubble's height above the speaker; width and farR are in world
    // units as well.
    static B* Acquire(NpcChatterController* c, float width = 6.5f, float farR = 9.0f, bool ignoreFade = false) {
        return NpcChatterBubblePool::Acquire(c, &c->gameObject(), 2.0f, width, farR, ignoreFade);
    }
    // The box is measured in canvas pixels, whereas Position() is in world units; the root's scale
    // of 0.01 joins the two.
    rt::Vec2 BoxSize() const { return bubble->rootRT->sizeDelta(); }
    rt::Vec2 Position() const { return bubble->rootRT->anchoredPosition(); }

    ChatterWorld world;
    NpcChatterController* speaker = nullptr;
    B* bubble = nullptr;
};

TEST_F(NpcChatterBubbleClock, AnAssignedBubbleIsSilentTransparentAtTheSpeakersHead) {
    EXPECT_EQ(bubble->CurrentOwner(), speaker);
    EXPECT_TRUE(bubble->gameObject().activeSelf());
    EXPECT_FALSE(bubble->IsSpeaking());
    EXPECT_EQ(bubble->Alpha(), 0.0f);
    EXPECT_EQ(bubble->maxWidthPx, 650.0f);
    // Before a text has been measured, the box has its widest width and its smallest height.
    EXPECT_EQ(BoxSize(), (rt::Vec2{650.0f, 90.0f}));
    // The speaker stands at (2, 0) and the bubble hangs 2 units above it.
    EXPECT_EQ(Position(), (rt::Vec2{2.0f, 2.0f}));
    EXPECT_EQ(bubble->gameObject().parent()->name(), "CanvasWorld");
    // Hand-outs are numbered from 1. For this to hold when the whole suite runs in one process,
    // the count has to start afresh with each world.
    EXPECT_EQ(bubble->AcquireSeq(), 1);
}

// A world unit is 100 pixels, so 6.5 units give 650; 1 unit would give 100 and is raised to 160,
// as is a width of 0. AssignTo is called directly to change the width on the same bubble.
TEST_F(NpcChatterBubbleClock, TheWidestBoxComesFromTheWorldWidthAndIsAtLeastTheSmallest) {
    for (const auto& [width, px] : {std::pair{6.5f, 650.0f}, {3.0f, 300.0f}, {1.6f, 160.0f}, {1.0f, 160.0f}, {0.0f, 160.0f}}) {
        bubble->AssignTo(speaker, &speaker->gameObject(), 2.0f, width, 9.0f, false, 1);
        EXPECT_FLOAT_EQ(bubble->maxWidthPx, px) << width;
    }
}

TEST_F(NpcChatterBubbleClock, AShortLineTakesTheSmallestBoxAndALongOneWraps) {
    bubble->Show("Hi", 3.0f);
    EXPECT_EQ(BoxSize().x, 160.0f);
    // The exact height depends on the font's measurements, so the test only asks for less than
    // 180, twice the smallest height.
    EXPECT_LT(BoxSize().y, 2.0f * B::MIN_HEIGHT_PX) << "one line";
    const std::string longLine(400, 'w');
    bubble->Show(std::string("Lorem ipsum dolor sit amet, ") + "consectetur adipiscing elit, sed do eiusmod tempor "
                 "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation "
                 "ullamco laboris nisi ut aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit "
                 "in voluptate velit esse cillum dolore eu fugiat nulla pariatur. Excepteur sint occaecat cupidatat "
                 "non proident, sunt in culpa qui officia deserunt mollit anim id est laborum.",
                 3.0f);
    // The paragraph is long enough to reach both limits at once: the width stops at 650 and the
    // height at 400, however many lines it wraps to.
    EXPECT_EQ(BoxSize().x, 650.0f);
    EXPECT_EQ(BoxSize().y, 400.0f);
}

TEST_F(NpcChatterBubbleClock, ALineHoldsItsTimeAtLeastHalfASecondThenFadesAndGoesIdle) {
    bubble->Show("Hi", 0.1f);
    // The clock stands at 0 here, so hideAt equals the hold itself: the 0.1 s asked for is raised
    // to 0.5 s.
    EXPECT_FLOAT_EQ(bubble->hideAt, 0.5f);
    world.RunUntil(0.45f);
    EXPECT_TRUE(bubble->IsSpeaking());
    world.RunUntil(0.5f);
    world.Frames(1);
    EXPECT_FALSE(bubble->IsSpeaking());
    EXPECT_GT(bubble->Alpha(), 0.0f) << "it fades out";
    // 40 frames of 0.05 s are 2 s, well past the longest fade-out. Only when the fade has ended
    // does the bubble count as idle and switch its object off.
    world.Frames(40);
    EXPECT_TRUE(bubble->IsIdle());
    EXPECT_FALSE(bubble->gameObject().activeSelf());
    EXPECT_EQ(bubble->CurrentOwner(), speaker) << "an idle bubble keeps its owner";
}

TEST_F(NpcChatterBubbleClock, AHiddenBubblePopsInRisesAndFadesInOverAThirdOfASecond) {
    bubble->Show("Hi", 3.0f);
    world.Frames(1);
    // One frame in, the animation has moved on by an amount the test does not fix, so it checks
    // ranges: the scale starts from 0.7 and the drift from 0.3 below the resting place.
    EXPECT_LT(bubble->animScale, 1.0f);
    EXPECT_GE(bubble->animScale, 0.7f);
    EXPECT_LT(bubble->animDriftY, 0.0f);
    EXPECT_GT(bubble->animDriftY, -0.3f);
    EXPECT_LT(Position().y, 2.0f) << "the bubble starts low";
    world.Frames(5);  // 0.3 s
    EXPECT_LT(bubble->Alpha(), B::MAX_ALPHA);
    world.Frames(2);  // 0.4 s
    EXPECT_FLOAT_EQ(bubble->Alpha(), B::MAX_ALPHA);
    EXPECT_EQ(bubble->animScale, 1.0f);
    EXPECT_EQ(bubble->animDriftY, 0.0f);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Position().y, 2.0f);
    EXPECT_FLOAT_EQ(bubble->rootRT->localScale().x, 0.01f);
}

// Ten frames are 0.5 s, so the first pop-in is over. A second Show then changes text and box in
// place; a restarted animation would show up one frame later as a scale below 1 or a lower alpha.
TEST_F(NpcChatterBubbleClock, ALineShownWhileVisibleSwapsTheTextWithoutANewAnimation) {
    bubble->Show("Hi", 3.0f);
    world.Frames(10);
    bubble->Show("A rather longer line", 3.0f);
    EXPECT_EQ(bubble->tx->text(), "A rather longer line");
    EXPECT_GT(BoxSize().x, 160.0f);
    world.Frames(1);
    EXPECT_EQ(bubble->animScale, 1.0f);
    EXPECT_FLOAT_EQ(bubble->Alpha(), B::MAX_ALPHA);
}

// The queue has a single slot: "Third" overwrites "Second", which is never shown. "First" holds
// until 1.0 s and fades for about 0.94 s, so the follow-up is due near 1.94 s.
TEST_F(NpcChatterBubbleClock, OnlyTheLastQueuedLineFollowsAfterTheFadeWithItsOwnAnimation) {
    bubble->Show("First", 1.0f);
    world.Frames(2);
    bubble->ShowOrQueue("Second", 2.0f);
    bubble->ShowOrQueue("Third", 2.0f);
    EXPECT_EQ(bubble->tx->text(), "First");
    EXPECT_EQ(bubble->pendingFollowUpText, std::optional<std::string>("Third"));
    world.RunUntil(1.5f);
    EXPECT_EQ(bubble->tx->text(), "First") << "the follow-up waits for the fade-out's end";
    while (bubble->tx->text() != "Third" && rt::Time::time() < 3.0f) world.Frames(1);
    // The wait above stops at 3 s, so a follow-up that never comes fails here and does not hang
    // the test.
    EXPECT_EQ(bubble->tx->text(), "Third");
    EXPECT_GE(rt::Time::time(), 1.9f) << "a full fade-out of 0.8 alpha takes about 0.94 s";
    EXPECT_TRUE(bubble->IsSpeaking());
    EXPECT_FALSE(bubble->pendingFollowUpText);
    world.Frames(1);
    EXPECT_LT(bubble->animScale, 1.0f) << "the follow-up pops in";
}

// Queueing needs a line to wait for. "Now" meets a hidden bubble and is shown at once; "Later"
// meets a speaking one and is kept; the direct Show then replaces the text and empties the slot,
// so nothing follows "Instead".
TEST_F(NpcChatterBubbleClock, ShowOrQueueOnASilentHiddenBubbleShowsAtOnceAndShowDropsTheQueue) {
    bubble->ShowOrQueue("Now", 1.0f);
    EXPECT_EQ(bubble->tx->text(), "Now");
    EXPECT_FALSE(bubble->pendingFollowUpText);
    bubble->ShowOrQueue("Later", 1.0f);
    bubble->Show("Instead", 1.0f);
    EXPECT_FALSE(bubble->pendingFollowUpText);
    world.RunUntil(4.0f);
    EXPECT_EQ(bubble->tx->text(), "Instead");
    EXPECT_TRUE(bubble->IsIdle());
}

// The far radius is 9 and the player goes 10 units away. distanceFaded latches for this line, but
// its countdown runs on, so IsSpeaking stays true until 3.0 s. By then the text has long faded
// out, and the queued line can follow without another fade; showing it clears the latch.
TEST_F(NpcChatterBubbleClock, WalkingAwayFadesTheLineForGoodAndTheQueuedLineStillFollows) {
    bubble->Show("Hello", 3.0f);
    bubble->ShowOrQueue("Bye", 3.0f);
    world.Frames(10);
    world.player->transform().setPosition({12.0f, 0.0f});  // 10 units from the speaker
    world.Frames(1);
    EXPECT_TRUE(bubble->distanceFaded);
    EXPECT_TRUE(bubble->IsSpeaking());
    world.player->transform().setPosition({0.0f, 0.0f});
    world.Frames(20);
    EXPECT_LT(bubble->Alpha(), B::MAX_ALPHA) << "coming back does not bring the line back";
    world.RunUntil(3.2f);
    EXPECT_EQ(bubble->tx->text(), "Bye");
    EXPECT_FALSE(bubble->distanceFaded);
}

TEST_F(NpcChatterBubbleClock, WithoutTheDistanceRuleTheLineStaysAtAnyDistance) {
    // The same speaker acquires again with ignoreFade set, and the result is stored because the
    // pool decides which bubble it returns.
    bubble = Acquire(speaker, 6.5f, 9.0f, true);
    bubble->Show("Hello", 3.0f);
    world.player->transform().setPosition({100.0f, 0.0f});
    world.Frames(10);
    EXPECT_FALSE(bubble->distanceFaded);
    EXPECT_FLOAT_EQ(bubble->Alpha(), B::MAX_ALPHA);
}

TEST_F(NpcChatterBubbleClock, PausedABubbleKeepsItsLookAndCountdownAndFollowsItsSpeaker) {
    bubble->Show("Hello", 1.0f);
    world.Frames(10);
    const float alpha = bubble->Alpha();
    const rt::Vec2 box = BoxSize();
    rt::Time::setTimeScale(0.0f);
    // The new place is about 5.1 units from the player, still inside the far radius, so the
    // distance rule cannot change the alpha.
    speaker->gameObject().transform().setPosition({5.0f, 1.0f});
    world.Frames(100);
    EXPECT_EQ(bubble->Alpha(), alpha);
    EXPECT_EQ(BoxSize(), box);
    EXPECT_TRUE(bubble->IsSpeaking());
    EXPECT_EQ(Position(), (rt::Vec2{5.0f, 3.0f}));
    rt::Time::setTimeScale(1.0f);
    world.Frames(12);
    EXPECT_FALSE(bubble->IsSpeaking()) << "the countdown resumes";
}

// The bubble hangs under the canvas and not under the speaker, so it outlives it. It finds its
// owner gone on its next frame and then frees itself without a fade.
TEST_F(NpcChatterBubbleClock, ASpeakerThatGoesAwayFreesItsBubble) {
    bubble->Show("Hello", 3.0f);
    world.scene.destroyImmediate(&speaker->gameObject());
    world.Frames(1);
    EXPECT_EQ(bubble->CurrentOwner(), nullptr);
    EXPECT_FALSE(bubble->gameObject().activeSelf());
}

// Dropping the queued line belongs to hiding: if it stayed, "Next" would bring the bubble back.
// The owner stays, so the speaker can use the same bubble again.
TEST_F(NpcChatterBubbleClock, HideNowEndsTheLineAtOnceAndKeepsTheOwner) {
    bubble->Show("Hello", 3.0f);
    bubble->ShowOrQueue("Next", 3.0f);
    world.Frames(5);
    bubble->HideNow();
    EXPECT_EQ(bubble->Alpha(), 0.0f);
    EXPECT_FALSE(bubble->pendingFollowUpText);
    EXPECT_TRUE(bubble->IsIdle());
    EXPECT_EQ(bubble->CurrentOwner(), speaker);
}

// The pool with many speakers.
class NpcChatterPool : public ::testing::Test {
protected:
    B* Acquire(NpcChatterController* c) {
        return NpcChatterBubblePool::Acquire(c, &c->gameObject(), 2.0f, 6.5f, 9.0f, false);
    }
    ChatterWorld world;
};

TEST_F(NpcChatterPool, TenBubblesAreMadeOnFirstUseUnderTheWorldCanvas) {
    auto* c = world.Speaker(test_chatter::Definition({}), {0.0f, 0.0f});
    ASSERT_NE(Acquire(c), nullptr);
    rt::GameObject* canvas = world.scene.findIncludingInactive("CanvasWorld");
    ASSERT_EQ(canvas->childCount(), 10u);
    // The names follow the order of creation, so child i of the canvas carries the number i.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(canvas->child(i)->name(), "NpcChatterBubblePooled_" + std::to_string(i));
    ASSERT_NE(Acquire(c), nullptr);
    EXPECT_EQ(canvas->childCount(), 10u) << "no bubble is made per line";
}

// The lines last 5 s and only 3 frames pass, so no bubble is idle and one has to be stolen. Taking
// it clears alpha and text at once, or the new owner would show the old speaker's words.
TEST_F(NpcChatterPool, TheEleventhSpeakerTakesTheBubbleHandedOutFirst) {
    std::vector<B*> held;
    for (int i = 0; i < 10; ++i) {
        auto* c = world.Speaker(test_chatter::Definition({}), {static_cast<float>(i), 0.0f});
        held.push_back(Acquire(c));
        held.back()->Show("Line", 5.0f);
    }
    world.Frames(3);
    auto* eleventh = world.Speaker(test_chatter::Definition({}), {11.0f, 0.0f});
    B* taken = Acquire(eleventh);
    EXPECT_EQ(taken, held[0]);
    EXPECT_EQ(taken->CurrentOwner(), eleventh);
    EXPECT_EQ(taken->Alpha(), 0.0f) << "the stolen line vanishes without a fade";
    EXPECT_EQ(taken->tx->text(), "");
    EXPECT_EQ(world.speakers[0]->OwnBubble(), nullptr) << "the first speaker finds it no longer holds it";
}

// Bubble 6 holds for 0.5 s and has faded by about 1.44 s, so it is idle at 2 s although speaker 6
// still owns it. Owned but idle bubbles are thus up for hand-out, before the older but busy bubble
// 0.
TEST_F(NpcChatterPool, AnIdleBubbleIsHandedOutBeforeABusyOneIsStolen) {
    std::vector<B*> held;
    for (int i = 0; i < 10; ++i) {
        auto* c = world.Speaker(test_chatter::Definition({}), {static_cast<float>(i), 0.0f});
        held.push_back(Acquire(c));
        held.back()->Show("Line", i == 6 ? 0.5f : 20.0f);
    }
    world.RunUntil(2.0f);
    ASSERT_TRUE(held[6]->IsIdle());
    auto* eleventh = world.Speaker(test_chatter::Definition({}), {11.0f, 0.0f});
    EXPECT_EQ(Acquire(eleventh), held[6]);
    EXPECT_TRUE(held[0]->IsSpeaking());
}

TEST_F(NpcChatterPool, AfterAStageChangeEveryBubbleIsFreeAndInvisible) {
    std::vector<NpcChatterController*> cs;
    for (int i = 0; i < 4; ++i) {
        cs.push_back(world.Speaker(test_chatter::Definition({}), {static_cast<float>(i), 0.0f}));
        Acquire(cs.back())->Show("Line", 5.0f);
        // The controller's own reference is set by hand, because this test calls the pool
        // directly. It relies on free bubbles being handed out in pool order, speaker i getting
        // entry i. After ReleaseAll, OwnBubble must not give back a bubble the speaker no longer
        // owns.
        cs.back()->bubble = NpcChatterBubblePool::s_pool[static_cast<std::size_t>(i)].get();
    }
    world.Frames(5);
    NpcChatterBubblePool::ReleaseAll();
    for (const auto& ref : NpcChatterBubblePool::s_pool) {
        EXPECT_EQ(ref->CurrentOwner(), nullptr);
        EXPECT_EQ(ref->Alpha(), 0.0f);
        EXPECT_FALSE(ref->gameObject().activeSelf());
    }
    for (NpcChatterController* c : cs) EXPECT_EQ(c->OwnBubble(), nullptr);
}

TEST_F(NpcChatterPool, ChatterSwitchedOffOrNoWorldCanvasGivesNoBubble) {
    auto* c = world.Speaker(test_chatter::Definition({}), {0.0f, 0.0f});
    EXPECT_EQ(NpcChatterBubblePool::Acquire(nullptr, &c->gameObject(), 2.0f, 6.5f, 9.0f, false), nullptr);
    EXPECT_EQ(NpcChatterBubblePool::Acquire(c, nullptr, 2.0f, 6.5f, 9.0f, false), nullptr);
    Settings::SetShowNpcChatter(false);
    EXPECT_EQ(Acquire(c), nullptr);
    // Switching chatter back on shows that the refusal came from the setting and left the pool
    // usable.
    Settings::SetShowNpcChatter(true);
    EXPECT_NE(Acquire(c), nullptr);
}

TEST(NpcChatterPoolWithoutCanvas, GivesNoBubble) {
    ChatterWorld bare(false);
    auto* lonely = bare.Speaker(test_chatter::Definition({}), {0.0f, 0.0f});
    EXPECT_EQ(NpcChatterBubblePool::Acquire(lonely, &lonely->gameObject(), 2.0f, 6.5f, 9.0f, false), nullptr);
    // The canvas is needed before anything is built: the failed call leaves the pool empty and not
    // half filled, so it is still in its first-use state.
    EXPECT_TRUE(NpcChatterBubblePool::s_pool.empty());
}

TEST_F(NpcChatterPool, ABubbleDestroyedByOtherCodeIsReplaced) {
    auto* c = world.Speaker(test_chatter::Definition({}), {0.0f, 0.0f});
    B* first = Acquire(c);
    ASSERT_NE(first, nullptr);
    // The object is destroyed behind the pool's back, and first must not be read after this. The
    // next Acquire has to notice the dead entry and put a new bubble in its place; adding one on
    // top would leave 11 entries.
    world.scene.destroyImmediate(&first->gameObject());
    ASSERT_NE(Acquire(c), nullptr);
    EXPECT_EQ(NpcChatterBubblePool::s_pool.size(), 10u);
    EXPECT_EQ(world.scene.findIncludingInactive("CanvasWorld")->childCount(), 10u);
}

}  // namespace
}  // namespace game
