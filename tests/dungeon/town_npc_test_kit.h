// What the tests of the entry room's town NPCs share: a floor laid out under a fixed seed, a mark
// child's state, the count of one NPC's copies in the scene, the placement table's check and a
// floor with the HUD's talk controls, a panel and a player body that stands where a test puts it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "floor_test_world.h"
#include "hud/char_control_ui.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "progression/npc_conversation.h"

namespace game::test {

// Lays out a tower floor with the generator's draws taken from `seed`.
inline void BuildTowerSeeded(FloorWorld& w, int type, int floor, int difficult, std::uint64_t seed = 7) {
    rt::GeneratorSource source(seed);
    rt::Random::ScopedSource scope(source);
    w.BuildTower(type, floor, difficult);
}

// Whether the NPC's mark child `mark` is switched on.
inline bool NpcMarkShown(const rt::GameObject* npc, const char* mark) {
    const rt::GameObject* m = npc->find(mark);
    return m && m->activeSelf();
}

// How many talk areas in the scene (hidden ones too) belong to objects named `name`.
inline int NpcCopies(FloorWorld& w, std::string_view name) {
    int n = 0;
    for (const NpcConversation* c : w.scene.findObjectsOfType<NpcConversation>(true))
        if (c->gameObject().name() == name) ++n;
    return n;
}

// One row of a placement table: the entry door's side, the offset in the room and the facing.
struct NpcPlacementCase {
    const char* name;
    DungeonGenerator::Direc side;
    rt::Vec2 offset;
    bool mirrored;
};

inline void ExpectPlacement(const DungeonGenerationSystem::NpcPlacement& p, const NpcPlacementCase& c) {
    EXPECT_FLOAT_EQ(p.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(p.offset.y, c.offset.y);
    EXPECT_EQ(p.mirrored, c.mirrored);
}

// The first floor with the HUD's controls and the NPC's `Panel` on "GameManager" and a player body
// standing where the test puts it; `npc` names the generator's field that holds the NPC.
template <class Panel>
class NpcTalkWorld {
public:
    explicit NpcTalkWorld(rt::Ref<rt::GameObject> DungeonGenerationSystem::*npc) : npc_(npc) {
        w.scene.beginBatch();
        panel = w.gameManager->addComponent<Panel>();
        hud = w.gameManager->addComponent<CharControlUI>();
        auto* body = w.player->addComponent<rt::Rigidbody2D>();
        body->setBodyType(rt::BodyType::Kinematic);
        w.player->addComponent<rt::BoxCollider2D>()->setSize({0.8f, 0.8f});
        w.scene.endBatch();
        BuildTowerSeeded(w, 0, 1, 0);
        w.Frames(1);
    }
    void StandAt(rt::Vec2 at) {
        w.player->transform().setPosition(at);
        w.Frames(3);
    }
    rt::GameObject* Npc() { return ((*w.dungeon).*npc_).get(); }
    rt::Vec2 NpcAt() { return Npc()->transform().position(); }
    rt::Vec2 Away() { return w.dungeon->GetRoomCenter(w.dungeon->firstPos) + rt::Vec2{3.0f, 3.0f}; }

    FloorWorld w;
    Panel* panel = nullptr;
    CharControlUI* hud = nullptr;

private:
    rt::Ref<rt::GameObject> DungeonGenerationSystem::*npc_;
};

}  // namespace game::test
