// Chatter in the main scene's town: the merchant greets the player who walks up in a dark
// rounded bubble above its head, in the game's language; the line is counted in the titles'
// store; a stage change frees the bubble.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <cstdint>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "game/main_scene_fixture.h"
#include "platform/core/find_component.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/core/time.h"
#include "platform/render/painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_controller.h"
#include "progression/npc_chatter_floor.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title/title_saved_state.h"

namespace game {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class TownChatter : public test_support::MainSceneFixture {
protected:
    TownChatter() : MainSceneFixture({.width = kWidth, .height = kHeight, .readsPixels = true}) {}

    rt::GameObject* Merchant() {
        return rt::findComponent<DungeonGenerationSystem>(scene, "GameManager")->shopNPC.get();
    }
    rt::GameObject& Player() { return *scene.find("Player"); }
    void PutPlayer(rt::Vec2 at) {
        Player().transform().setPosition(at);
        if (auto* body = Player().getComponent<rt::Rigidbody2D>()) {
            body->setPosition(at);
            body->setVelocity({});
        }
    }
    // The merchant's controller after the player left its reach and came back beside it. The
    // player starts near the merchant, who may have greeted it behind the start panel: the
    // merchant is made to have met nobody yet while the player is away, and no neighbour's line
    // holds the floor's stagger.
    NpcChatterController* WalkUpToTheMerchant() {
        rt::GameObject* merchant = Merchant();
        if (!merchant || !merchant->activeInHierarchy()) return nullptr;
        auto* chatter = merchant->getComponent<NpcChatterController>();
        const rt::Vec2 at = merchant->transform().position();
        PutPlayer({at.x + 30.0f, at.y});
        runner.frames(2);
        if (NpcChatterBubble* b = chatter->OwnBubble()) b->HideNow();
        chatter->firstMeetFired = false;
        chatter->globalCooldownUntil = 0.0f;
        chatter->perLineCooldownUntil.clear();
        NpcChatterFloor::lastSpeaker = nullptr;  // no neighbour's stagger holds the approach's one try
        linesBefore = TitleSavedState::GetCounter("Tt_NpcLines");
        PutPlayer({at.x + 1.5f, at.y});
        runner.frames(30);
        return chatter;
    }
    int linesBefore = 0;
};

TEST_F(TownChatter, TheMerchantGreetsThePlayerWhoWalksUpAndTheLineIsCounted) {
    NpcChatterController* chatter = WalkUpToTheMerchant();
    ASSERT_NE(chatter, nullptr) << "the first floor has a town with its merchant";
    ASSERT_TRUE(chatter->definition) << "the merchant's definition loads";
    NpcChatterBubble* bubble = chatter->OwnBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->IsSpeaking());
    EXPECT_EQ(bubble->tx->text(), "Welcome! I have plenty of fine goods.") << "its first-meeting line in English";
    EXPECT_GE(TitleSavedState::GetCounter("Tt_NpcLines"), linesBefore + 1) << "each line shown counts (a neighbour may speak too)";

    // Drawn: the box above the merchant's head darkens what the floor shows there, compared with
    // the same spot once the bubble is hidden (nothing else moves: the player stands still).
    runner.frames(20);
    const rt::Vec2 head = Merchant()->transform().position() + rt::Vec2{0.0f, chatter->ResolveHeadYOffset()};
    // Near the box's left inner edge, half way up (away from the text in its middle).
    const rt::Rect box = bubble->rootRT->screenRect();
    ASSERT_GT(box.width, 100.0f);
    const int x = static_cast<int>(box.x + 0.04f * box.width);
    const int y = kHeight - 1 - static_cast<int>(box.y + 0.5f * box.height);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << box.x << ", " << box.y;
    EXPECT_EQ(bubble->rootRT->anchoredPosition(), head) << "the box stands on the merchant's head point";
    const auto at = [&](const std::vector<std::uint32_t>& px) {
        const rt::Color c = rt::unpackRgba(px[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)]);
        return c.r + c.g + c.b;
    };
    const float shown = at(painter->readPixels());
    bubble->HideNow();
    runner.frames(1);
    const float hidden = at(painter->readPixels());
    ASSERT_GT(hidden, 0.1f) << "the floor behind is not black";
    // 0.8 x 0.9 of black over the floor leaves 28 % of its light.
    EXPECT_LT(shown, 0.4f * hidden) << shown << " against " << hidden;
}

// A sale at the stage shop: the merchant thanks the player (a bulk line for a hundred units),
// the blacksmith, whose definition has no sale lines, stays quiet.
TEST_F(TownChatter, TheMerchantThanksThePlayerForASaleAndTheBlacksmithKeepsQuiet) {
    NpcChatterController* chatter = WalkUpToTheMerchant();
    ASSERT_NE(chatter, nullptr);
    rt::GameObject* smith = rt::findComponent<DungeonGenerationSystem>(scene, "GameManager")->blacksmithNPC.get();
    ASSERT_NE(smith, nullptr);
    auto* smithChatter = smith->getComponent<NpcChatterController>();
    if (NpcChatterBubble* b = smithChatter->OwnBubble()) b->HideNow();
    NpcChatterSignals::Sold(1, 0);
    ASSERT_NE(chatter->OwnBubble(), nullptr);
    EXPECT_EQ(chatter->OwnBubble()->tx->text(), "Thanks for the trade!");
    EXPECT_TRUE(!smithChatter->OwnBubble() || !smithChatter->OwnBubble()->IsSpeaking());
    runner.frames(5);
    NpcChatterSignals::Sold(100, 0);
    EXPECT_EQ(chatter->OwnBubble()->tx->text(), "So many? Business is good today!");
}

TEST_F(TownChatter, AStageChangeFreesTheBubble) {
    NpcChatterController* chatter = WalkUpToTheMerchant();
    ASSERT_NE(chatter, nullptr);
    ASSERT_NE(chatter->OwnBubble(), nullptr);
    rt::findComponent<StageManager>(scene, "GameManager")->ChangeStage(0, 2, 0);
    EXPECT_EQ(chatter->OwnBubble(), nullptr);
    for (const auto& ref : NpcChatterBubblePool::s_pool) EXPECT_EQ(ref->CurrentOwner(), nullptr);
}

}  // namespace
}  // namespace game
