// The side portals of a cleared floor and the quick portal pairs that join the dead ends (and the
// boss room) to the entry room.
#include <string>

#include "dungeon/dungeon_file_helpers.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/floor_furnishing_templates.h"
#include "dungeon/portal_object_script.h"
#include "dungeon/quick_portal_manager.h"
#include "dungeon/stage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {

using Direc = DungeonGenerator::Direc;

// Marks an unused slot. Rooms are looked up from cell (0, 0) upwards, so no scanned cell equals
// it.
constexpr rt::Vec2i kFree{-1, -1};
// Slots 0 to 3 belong to dead ends and this one to the boss room; amountQuickHomePortalNum does
// not count it.
constexpr int kBossSlot = 4;

using dungeon_files::Show;

}  // namespace

// ---------------------------------------------------------------- side portals

namespace {

// Keeps at most one portal per field: the old one goes first, even if no new one can be made, and
// the field then stays empty.
rt::GameObject* MakeSidePortal(rt::Scene& scene, rt::GameObject* parent, rt::Ref<rt::GameObject>& field, const char* path,
                               int kind, rt::Vec2 at, StageManager::OtherWorld other) {
    if (rt::GameObject* old = field.get()) scene.destroy(old);
    field.reset();
    if (!rt::Scene::hasTemplate(path)) return nullptr;
    rt::GameObject* portal = scene.instantiate(path, parent);
    if (!portal) return nullptr;
    portal->transform().setPosition(at);
    portal->setActive(true);
    if (auto* script = portal->getComponent<PortalObjectScript>()) {
        // Kind and destination are set before OnPortal, so the portal already carries both when it
        // is switched on.
        script->SetType(kind);
        script->SetOtherWorldInfo(other);
        script->OnPortal(true, true);
    }
    field = rt::Ref<rt::GameObject>(portal);
    return portal;
}

}  // namespace

void DungeonGenerationSystem::CreateSlimeDungeonPortal(rt::Vec2 at, int worldType, int floor, int difficult) {
    MakeSidePortal(scene(), objectsTf.get(), slimeDungeonPortal, kSlimeDungeonPortalPath, 8, at,
                   StageManager::OtherWorld{worldType, floor, difficult});
}

// Differs from the slime portal in template, kind and field; with separate fields, creating one
// leaves the other standing.
void DungeonGenerationSystem::CreateOtherWayPortal(rt::Vec2 at, int worldType, int floor, int difficult) {
    MakeSidePortal(scene(), objectsTf.get(), otherWayPortal, kOtherWayPortalPath, 5, at,
                   StageManager::OtherWorld{worldType, floor, difficult});
}

// ---------------------------------------------------------------- quick portals

void DungeonGenerationSystem::ResetPosQuickHomeDungeonPortal() {
    // All slots are cleared and all portals hidden before the early return below, so a floor
    // without quick portals keeps nothing from the last one. The portal objects themselves are
    // reused.
    amountQuickHomePortalNum = 0;
    quickDungeonPortalPos.fill(kFree);
    setOkQuickDungeonPortalPos.fill(kFree);
    for (int i = 0; i < kQuickPortalSlots; ++i) {
        Show(quickHomePortals[static_cast<std::size_t>(i)].get(), false);
        Show(quickDungeonPortals[static_cast<std::size_t>(i)].get(), false);
    }
    if (otherWorld || map.size() <= 1 || width * height <= 1) return;
    // Slots fill by x, then y: dead ends at (0, 2), (1, 0) and (3, 3) take slots 0, 1 and 2. Past
    // four, the later ones get no pair.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const Room* r = map.Find({x, y});
            if (!r) continue;
            // Tested before the exit count, so the boss room gets its slot however many exits it
            // has.
            if (r->cell() == bossPos) {
                quickDungeonPortalPos[kBossSlot] = r->cell();
                continue;
            }
            if (r->cell() == firstPos) continue;
            if (GetDirecNum(r->cell()) != 1 || amountQuickHomePortalNum >= 4) continue;
            // A dead end whose pastRoom is the boss room gets no pair.
            if (r->pastRoom && r->pastRoom->cell() == bossPos) continue;
            // The counter is also the next free index, so the used slots run from 0 without gaps,
            // as the loops over them expect.
            quickDungeonPortalPos[static_cast<std::size_t>(amountQuickHomePortalNum++)] = r->cell();
        }
}

// Tells whether a dead end's pair has been placed. The boss slot is not searched, so the boss room
// gives false even when its pair stands.
bool DungeonGenerationSystem::CheckRoomSetOkQuickHomeProtal(rt::Vec2i pos) const {
    for (int i = 0; i < amountQuickHomePortalNum && i < kBossSlot; ++i)
        if (setOkQuickDungeonPortalPos[static_cast<std::size_t>(i)] == pos) return true;
    return false;
}

// With the origin at 0 and a realRoomSize of 18 by 10: left gives (18.5, 2.5), top (19.5, 2.5),
// and the other directions (4.5, 9.5).
rt::Vec2 DungeonGenerationSystem::QuickHomePortalSpot(rt::Vec2i room) const {
    const rt::Vec2 o = CellOrigin(room);
    const rt::Vec2 rrs = DungeonGenerator::ToVec2(realRoomSize);
    switch (GetRoomDirection(room)) {
        case Direc::left: return {o.x + rrs.x + 0.5f, o.y + 2.5f};
        case Direc::top: return {o.x + rrs.x + 1.5f, o.y + 2.5f};
        default: return {o.x + 4.5f, o.y + rrs.y - 0.5f};
    }
}

rt::Vec2 DungeonGenerationSystem::QuickDungeonPortalSpot(int slot) const {
    const rt::Vec2 e = CellOrigin(firstPos);
    const rt::Vec2 rrs = DungeonGenerator::ToVec2(realRoomSize);
    // The boss room's portal stands 4.8 from the entry room's centre, on the side away from the
    // entry door.
    if (slot == kBossSlot) {
        const rt::Vec2 c = GetRoomCenter(firstPos);
        switch (firstDirec) {
            case Direc::right: return {c.x - 4.8f, c.y};
            case Direc::top: return {c.x, c.y - 4.8f};
            case Direc::bottom: return {c.x, c.y + 4.8f};
            default: return {c.x + 4.8f, c.y};
        }
    }
    static constexpr float kSteps[] = {4.0f, 6.5f, -4.0f, -6.5f};
    // Slots 0 and 1 lie on one side of the middle line, 2 and 3 on the other. A slot out of range
    // uses the first step, which keeps the index inside the array.
    const float step = kSteps[static_cast<std::size_t>(slot < 0 || slot > 3 ? 0 : slot)];
    // The row runs along the wall opposite the entry door. With a top door, origin 0 and width 18,
    // the middle is 12 and slots 0 to 3 stand at x 16, 18.5, 8 and 5.5.
    if (firstDirec == Direc::top || firstDirec == Direc::bottom) {
        const float m = e.x + 3.0f + rrs.x / 2.0f;
        return {m + step, firstDirec == Direc::top ? e.y + 2.5f : e.y + rrs.y - 0.5f};
    }
    const float t = e.y + 1.0f + rrs.y / 2.0f;
    return {firstDirec == Direc::right ? e.x + 4.5f : e.x + rrs.x + 1.5f, t + step};
}

namespace {

// Moves and types the portal before activating it, so it does not appear at its old place first.
void PlaceQuickPortal(rt::GameObject* portal, rt::Vec2 at, int type) {
    if (!portal) return;
    portal->transform().setPosition(at);
    if (auto* script = portal->getComponent<QuickPortalObjectScript>()) script->SetType(type);
    portal->setActive(true);
}

}  // namespace

void DungeonGenerationSystem::CheckAndSetRoomActiveQuickHomePortal(rt::Vec2i pos) {
    // The boss cell ends here either way: its pair waits until the clear condition is met, and is
    // not placed without a stage manager.
    if (pos == quickDungeonPortalPos[kBossSlot]) {
        const StageManager* stage = stageManager.get();
        if (stage && stage->ClearConditionMonNumZero()) CheckAndSetBossRoomActiveQuickHomePortal(pos);
        return;
    }
    for (int i = 0; i < amountQuickHomePortalNum && i < kBossSlot; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // A dead end whose pair already stands is passed over, so coming back to the room moves
        // nothing.
        if (!(quickDungeonPortalPos[slot] == pos) || setOkQuickDungeonPortalPos[slot] == pos) continue;
        PlaceQuickPortal(quickHomePortals[slot].get(), QuickHomePortalSpot(pos), i);
        // The two ends of slot 2 get types 2 and 102; GetQuickPortalPositionAndPlayOnParticle uses
        // the 100 to tell them apart.
        PlaceQuickPortal(quickDungeonPortals[slot].get(), QuickDungeonPortalSpot(i), 100 + i);
        setOkQuickDungeonPortalPos[slot] = pos;
        return;
    }
}

// Does not test the clear condition itself, so a direct caller must have settled that; any cell
// but the boss slot's is ignored.
void DungeonGenerationSystem::CheckAndSetBossRoomActiveQuickHomePortal(rt::Vec2i pos) {
    if (!(pos == quickDungeonPortalPos[kBossSlot])) return;
    PlaceQuickPortal(quickHomePortals[kBossSlot].get(), QuickHomePortalSpot(pos), kBossSlot);
    PlaceQuickPortal(quickDungeonPortals[kBossSlot].get(), QuickDungeonPortalSpot(kBossSlot), 100 + kBossSlot);
    setOkQuickDungeonPortalPos[kBossSlot] = pos;
}

// Looks up the opposite end: 2 finds the entry room portal of slot 2, and 102 the one in its dead
// end.
rt::Vec2 DungeonGenerationSystem::GetQuickPortalPositionAndPlayOnParticle(int n) {
    rt::GameObject* portal = nullptr;
    if (n >= 0 && n < kQuickPortalSlots) portal = quickDungeonPortals[static_cast<std::size_t>(n)].get();
    else if (n >= 100 && n < 100 + kQuickPortalSlots) portal = quickHomePortals[static_cast<std::size_t>(n - 100)].get();
    // For an unknown number or a portal that is not active, no effect plays and a default Vec2 is
    // returned.
    if (!portal || !portal->activeInHierarchy()) return {};
    if (rt::GameObject* on = portal->find(PortalObjectScript::kOnEffect))
        if (auto* burst = on->getComponent<rt::ParticleSystem2D>()) burst->play();
    return portal->transform().position();
}

}  // namespace game
