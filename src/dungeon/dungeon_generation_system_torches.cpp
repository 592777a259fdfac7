// The floor's wall torches and their lighting room by room, and the corner braziers of the
// ticket worlds.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/dungeon_file_helpers.h"
#include "dungeon/floor_furnishing_templates.h"
#include "dungeon/stage_manager.h"
#include "settings/display/light2d_on_off.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {

using Direc = DungeonGenerator::Direc;
using Facing = DungeonGenerationSystem::TorchFacing;

using dungeon_files::kOtherWay;
using dungeon_files::kSides;

rt::GameObject* FlameOf(rt::GameObject& torch) { return torch.find(kFireEffectChild); }

// Walks from the torch to its fire child and on to the light child. Any missing link gives null,
// so callers test the result.
Light2dOnOff* GlowOf(rt::GameObject& torch) {
    rt::GameObject* fire = FlameOf(torch);
    rt::GameObject* glow = fire ? fire->find(kFireLightChild) : nullptr;
    return glow ? glow->getComponent<Light2dOnOff>() : nullptr;
}

void SetFlame(rt::GameObject& torch, bool on) {
    rt::GameObject* fire = FlameOf(torch);
    if (!fire) return;
    if (auto* flame = fire->getComponent<rt::ParticleSystem2D>()) {
        if (on) flame->play();
        else flame->stop();
    }
}

}  // namespace

// Styles outside 0 to 10, negative ones included, fall back to the plain red torch.
std::string DungeonGenerationSystem::TorchNameByStyle(int style) {
    if (style >= 0 && style <= 4) return "TorchObj" + std::to_string(style);
    switch (style) {
        case 5: return "RedTorchObjNightmare";
        case 6: return "BlueTorchObjNightmare";
        case 7: return "RedTorchObjHell";
        case 8: return "BlueTorchObjHell";
        case 9: return "RedTorchObjChallenge";
        case 10: return "BlueTorchObjChallenge";
        default: return "RedTorchObj";
    }
}

// Picks the torch template for the present world and style. An empty result means no torches:
// SetFireTorchObjects then creates none and removes those it had.
std::string DungeonGenerationSystem::TorchTemplateName() const {
    if (IsDemonRealm()) return {};
    if (!otherWorld || saveTowerStyle < 100) return TorchNameByStyle(saveTowerStyle);
    const StageManager* stage = stageManager.get();
    const int world = stage ? stage->GetTowerType(true) : -1;
    if (world >= 0 && world <= 5) {
        // Only the last two digits count here, so style 105 is treated as 5 and gives the
        // lightning torch.
        switch (saveTowerStyle % 100) {
            case 0: case 5: return "LightningTorchObj";
            case 1: return "SnowTorchObj";
            case 2: return "FlameTorchObj";
            case 3: return "RedFlameTorchObj";
            case 4: return "PurpleFlameTorchObj";
            default: return "FlameTorchObj";
        }
    }
    if (world == 6) return "PurpleFlameTorchObj";
    if (world == 8) return "FlameTorchObj";
    if (world == 7 || world == 9) return "PurpleCircleTorch";
    return {};
}

// Lists where torches belong, as a room cell plus an offset from that cell's origin.
// SetFireTorchObjects pairs spot i with torch i and compares the counts to decide on reuse. Worlds
// without a layout give an empty list.
std::vector<DungeonGenerationSystem::TorchSpot> DungeonGenerationSystem::TorchLayout() const {
    std::vector<TorchSpot> spots;
    if (IsDemonRealm()) return spots;
    const rt::Vec2 rrs = DungeonGenerator::ToVec2(realRoomSize);
    const rt::Vec2 rs = DungeonGenerator::ToVec2(roomSize);
    // Torches sit near a quarter and three quarters of the real room, rounded outwards and shifted
    // by the border. For a real size of 20 by 14 this gives lowY = 4.5, highY = 12.5, lowX = 8.5
    // and highX = 17.5.
    const float lowY = std::floor(rrs.y / 4.0f) + 1.5f;
    const float highY = std::ceil(0.75f * rrs.y) + 1.5f;
    const float lowX = std::floor(rrs.x / 4.0f) + 3.5f;
    const float highX = std::ceil(0.75f * rrs.x) + 2.5f;
    // The single cell that all layouts outside the tower use.
    const rt::Vec2i one{0, 0};

    if (!otherWorld) {
        for (const Room& r : map) {
            if (r.cell() == bossPos) continue;
            for (Direc d : kSides) {
                const auto i = static_cast<std::size_t>(d);
                // A wall gets its two torches only if it is closed: no passage, no hidden door,
                // and not the start room's side given by firstDirec.
                if (r.direc[i] || r.secretDirec[i] || (r.cell() == firstPos && d == firstDirec)) continue;
                switch (d) {
                    case Direc::left:
                        spots.push_back({r.cell(), {1.35f, lowY}, Facing::left});
                        spots.push_back({r.cell(), {1.35f, highY}, Facing::left});
                        break;
                    case Direc::right:
                        spots.push_back({r.cell(), {rs.x - 3.35f, lowY}, Facing::right});
                        spots.push_back({r.cell(), {rs.x - 3.35f, highY}, Facing::right});
                        break;
                    case Direc::top:
                        spots.push_back({r.cell(), {lowX, rs.y - 3.35f}, Facing::top});
                        spots.push_back({r.cell(), {highX, rs.y - 3.35f}, Facing::top});
                        break;
                    default:
                        spots.push_back({r.cell(), {lowX, 0.5f}, Facing::bottom});
                        spots.push_back({r.cell(), {highX, 0.5f}, Facing::bottom});
                        break;
                }
            }
        }
        return spots;
    }

    if (saveTowerStyle < 100) {
        // The other way: nine pairs along the bottom and top walls.
        for (int d = 0; d <= 8; ++d) {
            // Nine evenly spread positions, from 10% to 90% of the width. With a width of 42, d =
            // 0 gives 4 + 3.5 = 7.5 and d = 8 gives 37 + 3.5 = 40.5.
            const float x = std::floor(static_cast<float>(d + 1) * 0.1f * rrs.x) + 3.5f;
            spots.push_back({one, {x, 0.5f}, Facing::bottom});
            spots.push_back({one, {x, rs.y - 3.35f}, Facing::top});
        }
        return spots;
    }
    const StageManager* stage = stageManager.get();
    const int world = stage ? stage->GetTowerType(true) : -1;
    if (world >= 0 && world <= 5) {
        spots.push_back({one, {lowX, 0.5f}, Facing::bottom});
        spots.push_back({one, {highX, 0.5f}, Facing::bottom});
        for (int n = 2; n < 12; ++n) {
            // n / 2 is an integer division, so n = 2 and 3 share the first height and n = 10 and
            // 11 the fifth. Even numbers go to the left wall and odd ones to the right, making ten
            // side torches besides the two at the bottom.
            const float y = 0.166f * rrs.y * static_cast<float>(n / 2) + 1.5f;
            if (n % 2 == 1) spots.push_back({one, {rs.x - 3.35f, y}, Facing::right});
            else spots.push_back({one, {1.35f, y}, Facing::left});
        }
    } else if (world == 6 || world == 8) {
        // Two torches per wall: l / 2 selects the wall, l % 2 the place at 25% or 75% of its
        // length. For example, l = 5 is the left wall at 75% of the height.
        for (int l = 0; l < 8; ++l) {
            const float f = static_cast<float>(l % 2);
            const float along = 0.25f + 0.5f * f;
            if (l < 2) spots.push_back({one, {along * rrs.x + 3.0f, rs.y - 3.35f}, Facing::top});
            else if (l < 4) spots.push_back({one, {along * rrs.x + 3.0f, 0.5f}, Facing::bottom});
            else if (l < 6) spots.push_back({one, {1.35f, along * rrs.y + 2.0f}, Facing::left});
            else spots.push_back({one, {rs.x - 3.35f, along * rrs.y + 2.0f}, Facing::right});
        }
    } else if (world == 7 || world == 9) {
        // One torch near each corner. Their facing is left unchanged, so ApplyTorchFacing does not
        // touch their mounts or flame.
        for (const rt::Vec2 at : {rt::Vec2{1.5f, 2.5f}, rt::Vec2{rs.x - 3.5f, 2.5f}, rt::Vec2{1.5f, rs.y - 3.5f},
                                  rt::Vec2{rs.x - 3.5f, rs.y - 3.5f}})
            spots.push_back({one, at, Facing::unchanged});
    }
    return spots;
}

// Flame angle in degrees, counted from the right: 0 is right, 90 up, 180 left. Torches on the
// bottom wall burn upwards too. No value means that the torch keeps its own direction.
std::optional<float> DungeonGenerationSystem::TorchFlameDirection(TorchFacing facing) {
    // "FireEffect" sends its flame along its own forward axis, which faces the viewer unturned:
    // turned -90 about x that axis points up the screen, -90 about y to the left, 90 about y to
    // the right.
    switch (facing) {
        case TorchFacing::top:
        case TorchFacing::bottom: return 90.0f;
        case TorchFacing::left: return 180.0f;
        case TorchFacing::right: return 0.0f;
        case TorchFacing::unchanged: break;
    }
    return std::nullopt;
}

// Shows the mount that fits the wall and aims the flame. Both mounts are set explicitly, on or
// off, because a reused torch may still carry the look of its previous wall. A bottom torch shows
// neither.
void DungeonGenerationSystem::ApplyTorchFacing(rt::GameObject& torch, TorchFacing facing) {
    if (facing == TorchFacing::unchanged) return;
    rt::GameObject* top = torch.find(kTorchTopMount);
    rt::GameObject* side = torch.find(kTorchSideMount);
    if (top) top->setActive(facing == TorchFacing::top);
    if (side) {
        side->setActive(facing == TorchFacing::left || facing == TorchFacing::right);
        if (facing == TorchFacing::left) side->transform().setLocalScale({-1.0f, 1.0f});
        // The positive scale has to be written as well, as a reused torch may still be mirrored
        // from a left wall.
        if (facing == TorchFacing::right) side->transform().setLocalScale({1.0f, 1.0f});
    }
    if (rt::GameObject* fire = FlameOf(torch)) {
        if (auto* flame = fire->getComponent<rt::ParticleSystem2D>())
            if (const std::optional<float> dir = TorchFlameDirection(facing)) flame->arcDirection = *dir;
        // The glow never turns with the flame.
        if (rt::GameObject* glow = fire->find(kFireLightChild)) glow->transform().setLocalRotation(0.0f);
    }
}

// Rebuilds or rearranges the torches for the current floor and groups them by room in
// torchsRoomList, which SetRoomLightAndObjects later reads. Torches come out of here dark and
// active.
void DungeonGenerationSystem::SetFireTorchObjects() {
    // Entries whose object no longer exists are simply dropped with the list.
    auto destroyAll = [this](std::vector<rt::Ref<rt::GameObject>>& list) {
        for (rt::Ref<rt::GameObject>& ref : list)
            if (rt::GameObject* obj = ref.get()) {
                obj->setActive(false);
                scene().destroy(obj);
            }
        list.clear();
    };
    // Nothing is left in this realm. With the room list empty too, SetRoomLightAndObjects finds no
    // room to light.
    if (IsDemonRealm()) {
        destroyAll(brazierObjs);
        destroyAll(torchObjs);
        torchObjNum = 0;
        torchTemplate.clear();
        torchsRoomList.clear();
        return;
    }
    // Braziers go on every call, before the world is looked at, whereas torches may be kept.
    destroyAll(brazierObjs);

    const StageManager* stage = stageManager.get();
    // Stays -1 in the tower or without a stage, which fails all the world range tests below.
    const int world = otherWorld && stage ? stage->GetTowerType(true) : -1;
    const bool slimeWorld = otherWorld && world >= 11 && world <= 20;
    // These floors take their torches from the tower or other way layouts, whatever the world
    // number.
    const bool towerOrOtherWay = !otherWorld || saveTowerStyle < 100 || world == kOtherWay;
    const bool laidOut = towerOrOtherWay || (world >= 0 && world <= 9);
    if (!laidOut && !slimeWorld) return;  // world 10 and unknown worlds keep what they have

    // A slime world has neither spots nor a name, so reuse fails and torches from the floor before
    // are destroyed.
    const std::vector<TorchSpot> spots = slimeWorld ? std::vector<TorchSpot>{} : TorchLayout();
    const std::string name = slimeWorld ? std::string{} : TorchTemplateName();
    const std::string path = kSystemPrefabRoot + name;
    // Torches are kept only if the template and the count both match. If some could not be created
    // last time, the counts differ and the whole set is made again.
    const bool reuse = !name.empty() && torchObjs.size() == spots.size() && !deferenceStyle && torchTemplate == name;
    if (!reuse) {
        destroyAll(torchObjs);
        torchTemplate = name;
        // Without the template the list stays empty, and the placing loop below ends at once.
        if (!name.empty() && rt::Scene::hasTemplate(path))
            for (std::size_t i = 0; i < spots.size(); ++i) {
                rt::GameObject* torch = scene().instantiate(path);
                if (!torch) continue;
                SetFlame(*torch, false);
                if (Light2dOnOff* glow = GlowOf(*torch)) glow->TurnOn(false);
                torchObjs.emplace_back(torch);
            }
    }
    torchObjNum = static_cast<int>(torchObjs.size());
    torchsRoomList.clear();
    // Indexing alone creates an empty entry, so every room but the boss room is known to the list
    // even if none of its walls holds a torch.
    if (!otherWorld)
        for (const Room& r : map)
            if (r.cell() != bossPos) torchsRoomList[{r.x, r.y}];
    // Bounded by both lists, since fewer torches than spots may exist; the last spots then stay
    // empty.
    for (std::size_t i = 0; i < spots.size() && i < torchObjs.size(); ++i) {
        rt::GameObject* torch = torchObjs[i].get();
        if (!torch) continue;
        const TorchSpot& spot = spots[i];
        torch->transform().setPosition(CellOrigin(spot.room) + spot.offset);
        ApplyTorchFacing(*torch, spot.facing);
        // Reused torches may still be burning from the previous floor. New ones were put out when
        // they were created.
        if (reuse) {
            SetFlame(*torch, false);
            if (Light2dOnOff* glow = GlowOf(*torch)) glow->TurnOn(false);
        }
        torchsRoomList[{spot.room.x, spot.room.y}].emplace_back(torch);
        // Activated last, once position, facing and the dark state are set.
        torch->setActive(true);
    }
    // Makes sure the single room has an entry even when no torch was placed.
    if (otherWorld) torchsRoomList[{0, 0}];

    // The slime world's run and its scattered decorations.
    if (slimeWorld) PlaceSlimeRunAndDecorations();

    // The ticket worlds' corner braziers, made new.
    if (otherWorld && world >= 0 && world <= 5) {
        // The range test above also keeps the index into otherStyle valid for the worlds it lets
        // through.
        const std::string brazier =
            std::string(kSystemPrefabRoot) + "Brazier" + std::to_string(StageManager::otherStyle[static_cast<std::size_t>(world)]);
        if (rt::Scene::hasTemplate(brazier)) {
            const rt::Vec2 rs = DungeonGenerator::ToVec2(roomSize);
            // Two corners on the left and two on the right; the flag mirrors the right-hand ones
            // in x.
            const std::pair<rt::Vec2, bool> corners[] = {{{0.4f, 1.05f}, false},
                                                         {{0.4f, rs.y - 2.35f}, false},
                                                         {{rs.x - 2.4f, 1.05f}, true},
                                                         {{rs.x - 2.4f, rs.y - 2.35f}, true}};
            for (const auto& [at, mirrored] : corners) {
                rt::GameObject* b = scene().instantiate(brazier, objectsTf.get());
                if (!b) continue;
                b->transform().setPosition(at);
                if (mirrored) b->transform().setLocalScale({-1.0f, 1.0f});
                brazierObjs.emplace_back(b);
            }
        }
    }
}

// Lights or puts out all torches of one room. Cells without an entry, such as the boss room's, are
// ignored. The flame starts or stops through its particle system, while the glow goes through
// SmoothOn, unlike the plain TurnOn used when torches are set up.
void DungeonGenerationSystem::SetRoomLightAndObjects(rt::Vec2i roomPos, bool on) {
    const auto it = torchsRoomList.find({roomPos.x, roomPos.y});
    if (it == torchsRoomList.end()) return;
    if (on && !it->second.empty())
        rt::Log::info("[Torch] room (" + std::to_string(roomPos.x) + ", " + std::to_string(roomPos.y) + "): " +
                      std::to_string(it->second.size()) + " torches lit");
    for (const rt::Ref<rt::GameObject>& ref : it->second) {
        rt::GameObject* torch = ref.get();
        // A torch may have been destroyed since the list was built, so each reference is tested
        // before use.
        if (!torch) continue;
        SetFlame(*torch, on);
        if (Light2dOnOff* glow = GlowOf(*torch)) glow->SmoothOn(on, 0.025f);
    }
}

}  // namespace game
