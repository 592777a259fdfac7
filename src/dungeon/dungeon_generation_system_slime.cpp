// The slime worlds' furnishing: the floor pieces, the run host and the decorations.
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/slime_dungeon_templates.h"
#include "dungeon/slime_monster_regen_system.h"
#include "dungeon/stage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"

namespace game {

namespace {

// First and last slime world. The distance from the first one selects the template set.
constexpr int kFirstSlimeWorld = static_cast<int>(StageManager::OtherWorldType::SlimeWorld00);
constexpr int kLastSlimeWorld = static_cast<int>(StageManager::OtherWorldType::SlimeWorld09);
// The run host, ten decorations of a drawn kind, one large one, and an empty last item.
constexpr int kSlimeWorldObjects = 13;
constexpr int kDrawnDecorations = 10;

}  // namespace

// Covers the floor with randomly chosen pieces. It does nothing outside the slime worlds or when
// the last two digits of the style are neither 7 nor 8.
void DungeonGenerationSystem::PlaceSlimeFloorPieces() {
    const StageManager* stage = stageManager.get();
    if (!otherWorld || !stage) return;
    const int world = stage->GetTowerType(true);
    const int s = saveTowerStyle % 100;
    if (world < kFirstSlimeWorld || world > kLastSlimeWorld || (s != 7 && s != 8)) return;
    RegisterSlimeDungeonTemplates();
    // Two consecutive worlds share a set: offsets 0 and 1 give k = 0, offsets 8 and 9 give k = 4.
    const int k = (world - kFirstSlimeWorld) / 2;
    const int columns = realRoomSize.x / static_cast<int>(kSlimeFloorPieceSize);
    const int rows = realRoomSize.y / static_cast<int>(kSlimeFloorPieceSize);
    // Both loops include their upper bound, so one extra column and row cover what the integer
    // division cut off. A width of 42 with pieces of 5 gives columns = 8 and nine columns of
    // pieces.
    for (int c = 0; c <= columns; ++c)
        for (int r = 0; r <= rows; ++r) {
            rt::GameObject* piece =
                scene().instantiate(SlimeFloorPiecePath(k, rt::Random::range(0, kSlimeFloorPieceKinds)), objectsTf.get());
            if (!piece) continue;
            piece->transform().setPosition({kSlimeFloorPieceSize * static_cast<float>(c) + 3.5f,
                                            kSlimeFloorPieceSize * static_cast<float>(r) + 1.5f});
            // Slightly larger than the grid step, so neighbouring pieces overlap a little.
            piece->transform().setLocalScale({1.01f, 1.01f});
        }
}

// Does not check the world itself; SetFireTorchObjects calls it for slime worlds only, after
// destroying the previous contents of brazierObjs. The clear below merely drops references.
void DungeonGenerationSystem::PlaceSlimeRunAndDecorations() {
    const StageManager* stage = stageManager.get();
    if (!stage) return;
    RegisterSlimeDungeonTemplates();
    const int k = (stage->GetTowerType(true) - kFirstSlimeWorld) / 2;
    brazierObjs.clear();
    brazierObjs.reserve(kSlimeWorldObjects);
    rt::GameObject* host = scene().instantiate(SlimeMonsterRegenSystem::kTemplatePath, rt::Vec2{0.0f, 0.0f});
    // Stored even when null, so the positions in the list stay fixed: 0 is the host, 1 to 11 the
    // decorations, 12 the empty item.
    brazierObjs.emplace_back(host);
    if (host)
        if (SlimeMonsterRegenSystem* run = host->getComponent<SlimeMonsterRegenSystem>()) run->SetRegenOn();
    const rt::Vec2 rrs = DungeonGenerator::ToVec2(realRoomSize);
    for (int i = 1; i <= kDrawnDecorations + 1; ++i) {
        // The first ten are of kind 0 or 1 at random, the eleventh is always kind 2.
        const int kind = i <= kDrawnDecorations ? rt::Random::range(0, 2) : 2;
        const float u = rt::Random::range(0.1f * rrs.x, 0.9f * rrs.x);
        // y starts at 0.37 of the height, so the lower third stays free. With a height of 30, v
        // lies between 11.1 and 27.
        const float v = rt::Random::range(0.37f * rrs.y, 0.9f * rrs.y);
        rt::GameObject* deco = scene().instantiate(SlimeDecorationPath(k, kind), objectsTf.get());
        if (deco) deco->transform().setPosition({u + 3.5f, v + 1.5f});
        brazierObjs.emplace_back(deco);
    }
    brazierObjs.emplace_back();
}

}  // namespace game
