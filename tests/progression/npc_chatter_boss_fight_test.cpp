// A tower lord's chatter in a boss fight of the monster scene: the lord of the first tower,
// armed as a floor boss (its controller loads "NpcChatter/BossTower1"), greets the player who
// stands in its room when the encounter signal comes, in English, and says its defeat line when
// the killing blow falls; its defeat is counted under "BossDialogue_Tower01_Defeat" a second
// later, so the next encounter is a repeat.
#include <gtest/gtest.h>

#include <string>

#include "../bosses/boss_monster_info_world.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_controller.h"
#include "progression/npc_chatter_definition.h"
#include "progression/npc_chatter_signals.h"

namespace game {
namespace {

class TowerLordChatter : public ::testing::Test {
protected:
    TowerLordChatter() {
        NpcChatterDefinition::ForgetLoaded();
        rt::ui::createWorldCanvas(w.mw.w.scene, NpcChatterBubblePool::kCanvasName);
        w.mw.w.playerObj->transform().setPosition(test::BossInfoWorld::kInRoom + rt::Vec2{2.0f, 0.0f});
    }
    // What the lord says now, "" when it is silent.
    static std::string Saying(NpcChatterController* c) {
        NpcChatterBubble* b = c ? c->OwnBubble() : nullptr;
        return b && b->IsSpeaking() ? b->tx->text() : std::string();
    }
    test::BossInfoWorld w;
};

TEST_F(TowerLordChatter, TheLordGreetsAndSpeaksAtItsDefeatWhichIsThenCounted) {
    BossMonsterInfo& lord = w.Place(0, 0, true);
    auto* chatter = lord.gameObject().getComponent<NpcChatterController>();
    ASSERT_NE(chatter, nullptr);
    EXPECT_EQ(chatter->defaultResourcePath, "NpcChatter/BossTower1");
    w.mw.Frames(1);
    ASSERT_TRUE(chatter->definition) << "the lord's definition loads";

    NpcChatterSignals::TowerLordEncountered(0, false, 0, lord.gameObject().instanceId());
    EXPECT_EQ(Saying(chatter), "You dare set foot in my domain!");

    w.mw.Frames(600);
    w.Kill(lord);
    EXPECT_EQ(Saying(chatter), "Impossible… I have lost…");
    EXPECT_EQ(rt::SecurePrefs::getInt("BossDialogue_Tower01_Defeat", 0), 0);
    w.RunSeconds(1.1f);
    EXPECT_EQ(rt::SecurePrefs::getInt("BossDialogue_Tower01_Defeat", 0), 1) << "the lord's defeat is counted";
}

}  // namespace
}  // namespace game
