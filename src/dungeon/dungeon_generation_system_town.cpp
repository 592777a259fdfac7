// The town of a tower floor's entry room: the magic-circle room's choice and the blacksmith.
#include <cmath>
#include <cstdint>
#include <vector>

#include "bosses/boss_monster_info.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/floor_furnishing_templates.h"
#include "dungeon/stage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "progression/npc_chatter_controller.h"

namespace game {

namespace {

using Direc = DungeonGenerator::Direc;

constexpr Direc kSides[] = {Direc::left, Direc::right, Direc::top, Direc::bottom};

void SetMirrored(rt::GameObject& obj, bool mirrored) {
    rt::Vec2 scale = obj.transform().localScale();
    scale.x = mirrored ? -std::fabs(scale.x) : std::fabs(scale.x);
    obj.transform().setLocalScale(scale);
}

}  // namespace

bool DungeonGenerationSystem::TownIsSet(int lastClearTowerBoss, int towerType, int towerDifficult) {
    // 64-bit: the stored record comes from outside data (a cloud load) and may hold any int.
    const std::int64_t reached = static_cast<std::int64_t>(lastClearTowerBoss) + 1;
    const std::int64_t here =
        static_cast<std::int64_t>(towerType) + static_cast<std::int64_t>(StageManager::towerNum) * towerDifficult;
    return reached >= here;
}

DungeonGenerationSystem::NpcPlacement DungeonGenerationSystem::BlacksmithPlacement(Direc entrySide,
                                                                                   rt::Vec2i realRoomSize) {
    const rt::Vec2 rrs = DungeonGenerator::ToVec2(realRoomSize);
    switch (entrySide) {
        case Direc::right: return {{0.67f * rrs.x, 2.0f}, false};
        case Direc::top: return {{2.0f, 0.67f * rrs.y}, true};
        case Direc::bottom: return {{2.0f, 0.33f * rrs.y}, true};
        default: return {{0.33f * rrs.x, 2.0f}, true};
    }
}

void DungeonGenerationSystem::AttachChatter(rt::GameObject* npc, const std::string& resourcePath) {
    if (!npc) return;
    NpcChatterController* chatter = npc->getComponent<NpcChatterController>();
    if (!chatter) chatter = npc->addComponent<NpcChatterController>();
    chatter->SetDefaultResourcePath(resourcePath, false);
}

void DungeonGenerationSystem::ForceSetNpcMarkIconEffectDirec(rt::GameObject* npc) {
    if (!npc) return;
    const bool facingRight = npc->transform().localScale().x > 0.0f;
    if (rt::GameObject* speech = npc->find("Speech")) SetMirrored(*speech, !facingRight);
    rt::GameObject* question = npc->find("Question");
    if (!question) return;
    const rt::Vec2 q = question->transform().localScale();
    const bool questionMirrored = q.x < 0.0f;
    if (facingRight != questionMirrored) return;
    const rt::Vec2 flipped{-q.x, q.y};
    question->transform().setLocalScale(flipped);
    if (rt::GameObject* exclamation = npc->find(kExclamationMark)) exclamation->transform().setLocalScale(flipped);
}

void DungeonGenerationSystem::MakeTownNpcs() {
    if (blacksmithNPC || !rt::Scene::hasTemplate(kBlacksmithNpcPath)) return;
    rt::GameObject* smith = scene().instantiate(kBlacksmithNpcPath);
    if (!smith) return;
    smith->setActive(false);
    AttachChatter(smith, kBlacksmithChatter);
    blacksmithNPC = rt::Ref<rt::GameObject>(smith);
}

void DungeonGenerationSystem::DisableMagicCircle() {
    redMagicCircleOn = false;
    blueMagicCircleOn = false;
    if (blacksmithNpcOn)
        if (rt::GameObject* smith = blacksmithNPC.get()) smith->setActive(false);
    blacksmithNpcOn = false;
}

void DungeonGenerationSystem::SetMagicCircleRoom() {
    DisableMagicCircle();

    auto joined = [this](rt::Vec2i room, rt::Vec2i to) {
        const Room* r = map.Find(to);
        if (!r) return false;
        for (Direc d : kSides)
            if (r->IsOpen(d) && DungeonGenerator::Neighbour(to, d) == room) return true;
        return false;
    };
    std::vector<rt::Vec2i> candidates;
    for (const Room& r : map) {
        const rt::Vec2i c = r.cell();
        if (c == bossPos || c == firstPos || joined(c, bossPos) || joined(c, firstPos)) continue;
        if (r.isSecretRoom && !r.isOpened) continue;
        candidates.push_back(c);
    }
    if (candidates.empty()) return;

    const StageManager* stage = Stage();
    const StageManager::Tower position = stage ? stage->tower : StageManager::Tower{0, 1, 0};
    const int lastClear = rt::SecurePrefs::getInt(BossMonsterInfo::LastClearTowerBossKey, 0);
    rt::GameObject* smith = blacksmithNPC.get();
    if (!TownIsSet(lastClear, position.type, position.difficult)) {
        if (smith) smith->setActive(false);
        return;
    }

    // The circle's room and colour (magicRoomPos, magicCircleType) are drawn here once the
    // circles exist; until then no draw is made, so the floors a seed gives stay as they were.

    blacksmithNpcOn = true;
    if (!smith) return;
    const NpcPlacement at = BlacksmithPlacement(firstDirec, realRoomSize);
    smith->transform().setPosition(CellOrigin(firstPos) + rt::Vec2{3.0f, 1.0f} + at.offset);
    smith->transform().setZ(0.0f);
    SetMirrored(*smith, at.mirrored);
    smith->setActive(true);
    ForceSetNpcMarkIconEffectDirec(smith);
}

void DungeonGenerationSystem::ShopNpcMarkOn(bool) {}

void DungeonGenerationSystem::BlacksmithNpcMarkOn(bool on) {
    rt::GameObject* smith = blacksmithNPC.get();
    if (!smith) return;
    if (rt::GameObject* mark = smith->find(kExclamationMark)) mark->setActive(on);
}

}  // namespace game
