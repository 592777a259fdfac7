/*
 * Builds a dungeon floor: it lays out the rooms, opens passages between them, paints the tiles,
 * places player, camera limits, carpet and portals, and sets the path graph and minimap one frame
 * later. SettingMap drives this in a fixed order, since the room sizes and world flags it stores
 * first are read by the later steps. A tower floor is carved by a random walk whose room links
 * then give the boss and treasure rooms, while an other world is arranged by its type number.
 * World positions derive from `roomSize`, the distance between cells, and `realRoomSize`, the
 * interior. Scene objects are held as references that may be empty, so the steps test them before
 * use.
 */
#include "dungeon/dungeon_generation_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_realm_environment.h"
#include "dungeon/dungeon_file_helpers.h"
#include "dungeon/floor_furnishing_templates.h"
#include "dungeon/map_check_manager.h"
#include "dungeon/portal_object_script.h"
#include "dungeon/stage_manager.h"
#include "items/inventory_manager.h"
#include "monsters/monster_templates.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/path/path_finder.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/follow_camera.h"
#include "platform/render/smooth_damp.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap.h"
#include "platform/render/tilemap_renderer.h"

namespace game {

namespace DungeonGenerator {

namespace {
using dungeon_files::kSides;
// Meaningful only for a value IsSide accepts, as the result indexes the four flags in `direc`.
// SetDirection and IsOpen both check first.
std::size_t SideIndex(Direc d) { return static_cast<std::size_t>(d); }
bool IsSide(Direc d) { return d != Direc::none && static_cast<int>(d) >= 0 && static_cast<int>(d) < 4; }
}  // namespace

// Used to open a passage from both ends: leaving a room by its right side enters the next one by
// its left.
Direc Opposite(Direc d) {
    switch (d) {
        case Direc::left: return Direc::right;
        case Direc::right: return Direc::left;
        case Direc::top: return Direc::bottom;
        case Direc::bottom: return Direc::top;
        default: return Direc::none;
    }
}

// The y axis grows upwards, so top is y + 1. The result may lie outside the grid, which callers
// must check, and a value that is no side gives the same cell back.
rt::Vec2i Neighbour(rt::Vec2i c, Direc d) {
    switch (d) {
        case Direc::left: return {c.x - 1, c.y};
        case Direc::right: return {c.x + 1, c.y};
        case Direc::top: return {c.x, c.y + 1};
        case Direc::bottom: return {c.x, c.y - 1};
        default: return c;
    }
}

// True only when the side was closed and is now open; a side already open or a value that is no
// side changes nothing.
bool Room::SetDirection(Direc d) {
    if (!IsSide(d) || direc[SideIndex(d)]) return false;
    direc[SideIndex(d)] = true;
    return true;
}

bool Room::IsOpen(Direc d) const { return IsSide(d) && direc[SideIndex(d)]; }

// The order is fixed, whatever order the sides were opened in: a room open at the bottom and the
// top gives "UpDown".
std::string Room::GetDirectionString() const {
    std::string out;
    if (IsOpen(Direc::top)) out += "Up";
    if (IsOpen(Direc::left)) out += "Left";
    if (IsOpen(Direc::right)) out += "Right";
    if (IsOpen(Direc::bottom)) out += "Down";
    return out.empty() ? "None" : out;
}

// Rooms are held by pointer, so the Room* handed out here and the links between rooms stay valid
// while the container grows. A cell that already has a room gives null and keeps its old room.
Room* RoomMap::Add(rt::Vec2i cell) {
    const auto [it, added] = index_.try_emplace({cell.x, cell.y}, rooms_.size());
    if (!added) return nullptr;
    rooms_.push_back(std::make_unique<Room>(cell.x, cell.y));
    return rooms_.back().get();
}

Room* RoomMap::Find(rt::Vec2i cell) {
    const auto it = index_.find({cell.x, cell.y});
    return it == index_.end() ? nullptr : rooms_[it->second].get();
}

const Room* RoomMap::Find(rt::Vec2i cell) const {
    const auto it = index_.find({cell.x, cell.y});
    return it == index_.end() ? nullptr : rooms_[it->second].get();
}

// Destroys the rooms, so Room pointers taken earlier must not be used afterwards. The index goes
// too, as its positions refer to the emptied list.
void RoomMap::clear() {
    index_.clear();
    rooms_.clear();
}

}  // namespace DungeonGenerator

namespace {

using DungeonGenerator::Direc;
using DungeonGenerator::kSides;

// Looks up a component on the same object and remembers it. A failed lookup leaves the cache
// empty, so the next call tries again and finds a component that was added later.
template <class T>
T* Sibling(const rt::Component& self, rt::Ref<T>& cache) {
    if (!cache) cache = rt::Ref<T>(self.gameObject().getComponent<T>());
    return cache.get();
}

using DungeonGenerator::ToVec2;

// Colours of the magic-circle carpet by the world's style; other styles keep the carpet's colour.
const rt::Color* MagicCircleColor(int style) {
    // Static because callers receive a pointer to one of these, which has to outlive the call.
    static constexpr rt::Color kStyle1{0.0360745f, 0.1815259f, 0.3584906f, 0.6f};
    static constexpr rt::Color kStyle2{0.1415094f, 0.02966653f, 0.01423993f, 0.6f};
    static constexpr rt::Color kStyle4{0.08202901f, 0.01245993f, 0.1981132f, 0.6f};
    static constexpr rt::Color kStyle5{0.4528302f, 0.4528302f, 0.03702382f, 0.6f};
    switch (style) {
        case 1: return &kStyle1;
        case 2: return &kStyle2;
        case 4: return &kStyle4;
        case 5: return &kStyle5;
        default: return nullptr;
    }
}

constexpr int kOtherWorldNone = static_cast<int>(StageManager::OtherWorldType::None);
constexpr const char* kTileMapPath = "Grid/TileMap_Base";

}  // namespace

void DungeonGenerationSystem::awake() {
    // The doors', braziers' and training dummy's templates are registered here, so that they
    // exist wherever the builder runs and every floor is furnished alike.
    RegisterFurnishingTemplates();
    RegisterTrainingDummyTemplate();
    RegisterTownNpcTemplates();
    // The lookups from here on fill only what is still empty, so references set beforehand are
    // kept.
    Sibling(*this, stageManager);
    Sibling(*this, artifactManager);
    Sibling(*this, mapCheckManager);
    if (!objectsTf) objectsTf = rt::Ref<rt::GameObject>(scene().findIncludingInactive("Objects"));
    if (!tilemap) tilemap = rt::findComponent<rt::Tilemap>(scene(), kTileMapPath, true);
    if (!tilemapRenderer) tilemapRenderer = rt::findComponent<rt::TilemapRenderer>(scene(), kTileMapPath, true);
    // Remembers the tilemap's own material before SettingMap can swap in the realm's, so that
    // later ordinary floors can get it back.
    if (!standardTileMaterial)
        if (const rt::TilemapRenderer* renderer = tilemapRenderer.get()) standardTileMaterial = renderer->sharedMaterial();
    MakeTownNpcs();
}

StageManager* DungeonGenerationSystem::Stage() { return Sibling(*this, stageManager); }

// Being const, this cannot look the stage up itself: it reads the cached reference, and without
// one it answers with the style of tower 0. Call Stage() first where the stage may have joined
// late.
int DungeonGenerationSystem::CurrentTowerStyle() const {
    const StageManager* stage = stageManager.get();
    const int tower = stage ? std::clamp(stage->tower.type, 0, StageManager::towerNum - 1) : 0;
    return StageManager::towerStyle[static_cast<std::size_t>(tower)];
}

// Null when the scene has no such camera; the callers test for that and skip their camera work.
rt::FollowCamera* DungeonGenerationSystem::FollowCam() {
    if (!followCamera) followCamera = rt::findComponent<rt::FollowCamera>(scene(), "Main Camera", true);
    return followCamera.get();
}

// ---------------------------------------------------------------- building a floor

void DungeonGenerationSystem::SettingMap(int h, int w, rt::Vec2i rSize, int towerSt, bool otherW,
                                         bool demonRealmEncounter) {
    otherWorld = otherW;
    // Asked before the reset below, because the style comparison further down needs to know
    // whether the previous floor was the realm.
    const bool demonRealmBefore = IsDemonRealm();
    demonRealmEnvironment.reset();
    if (otherW && demonRealmEncounter) {
        std::shared_ptr<const DemonRealmEnvironment> environment = DemonRealmEnvironment::Load();
        // An environment that is missing or incomplete is dropped: the world is built ordinary.
        if (environment && environment->IsComplete()) demonRealmEnvironment = std::move(environment);
    }
    currentTileMaterial = IsDemonRealm() ? demonRealmEnvironment->tileMaterial : standardTileMaterial;
    if (rt::TilemapRenderer* renderer = tilemapRenderer.get()) renderer->setMaterial(currentTileMaterial);
    // Must run before `saveTowerStyle` is overwritten, or the style would be compared with itself.
    // Entering or leaving the realm counts as a change even when the style number stays the same.
    deferenceStyle = towerSt != saveTowerStyle || IsDemonRealm() != demonRealmBefore;
    saveTowerStyle = towerSt;
    // The realm's own interior replaces the size the caller asked for, so this has to come before
    // both sizes are stored.
    if (IsDemonRealm()) rSize = demonRealmEnvironment->interiorSize;
    // The distance from one cell to the next is the interior plus 8 across and 6 up: an interior
    // of 20 x 12 gives cells of 28 x 18.
    roomSize = {rSize.x + 8, rSize.y + 6};
    realRoomSize = rSize;

    // Comes first because it destroys the children of the Objects object, which Populate fills
    // again below, and because the painting needs the rooms and openings it makes.
    MapGenerationSetting(h, w);
    QuickMapPaintingBlock(true);
    SetBossRoomObjects();
    SetFireTorchObjects();
    // The realm has no torches: its throne, banners, remains and light towers instead.
    if (IsDemonRealm())
        if (rt::GameObject* objects = objectsTf.get()) demonRealmEnvironment->Populate(*objects, roomSize);
    ResetPosQuickHomeDungeonPortal();
    if (!otherWorld) SetMagicCircleRoom();
    startRoutine("OneFrameLaterAstarPath", OneFrameLaterAstarPath());
}

void DungeonGenerationSystem::MapGenerationSetting(int h, int w) {
    // A size of 0 or less becomes 1, so cell (0, 0) exists. Each cell of the grid gets a room
    // below, which the layout code relies on when it dereferences Find without a test.
    height = std::max(1, h);
    width = std::max(1, w);
    map.clear();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) map.Add({x, y});
    mapSize = height * width;

    DestroySidePortals();
    if (rt::GameObject* objects = objectsTf.get()) {
        // Works on a copy of the list, so destroying the children does not disturb the loop over
        // them.
        const std::vector<rt::GameObject*> children = objects->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) scene().destroy(*it);
    }
    // Forgets the last floor's secret-room roll and exit portal; a kind of -1 means that no exit
    // portal was laid out.
    lastSecretRoomRoll.reset();
    otherWorldPortalKind = -1;

    if (!otherWorld) MapStructRandomSetting();
    else LayOutOtherWorld();
}

void DungeonGenerationSystem::MapStructRandomSetting() {
    // 1. Entry side, then the entry cell on that edge.
    int side = 0;
    // Sides 0 and 1 are the bottom and top rows, 2 and 3 the left and right columns. In a grid one
    // cell wide or high the entry must be at an end of the corridor: a 5 x 1 floor draws only 2 or
    // 3 and starts at x = 0 or x = 4.
    if (width == 1) side = rt::Random::range(0, 2);
    else if (height == 1) side = rt::Random::range(2, 4);
    else side = rt::Random::range(0, 4);
    switch (side) {
        case 0: firstPos = {rt::Random::range(0, width), 0}; break;
        case 1: firstPos = {rt::Random::range(0, width), height - 1}; break;
        case 2: firstPos = {0, rt::Random::range(0, height)}; break;
        default: firstPos = {width - 1, rt::Random::range(0, height)}; break;
    }

    // 2. The carving walk.
    CreateRoom(*map.Find(firstPos));

    // 3. Dead ends, column by column: the boss room, then the treasure room among the others.
    std::vector<const Room*> deadEnds;
    // A room the walk carved onward from has a `nextRoom`, even after the walk backed out of it,
    // so a room without one is a dead end. The entry room is one only in a grid of a single cell.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (const Room* r = map.Find({x, y}); r && !r->nextRoom) deadEnds.push_back(r);
    if (deadEnds.size() >= 2) {
        const auto b = static_cast<std::size_t>(rt::Random::range(0, static_cast<int>(deadEnds.size())));
        bossPos = deadEnds[b]->cell();
        // Removed before the second draw, so that the treasure room cannot be the boss room.
        deadEnds.erase(deadEnds.begin() + static_cast<std::ptrdiff_t>(b));
        treasurePos = deadEnds[static_cast<std::size_t>(rt::Random::range(0, static_cast<int>(deadEnds.size())))]->cell();
    } else if (deadEnds.size() == 1) {
        // A single path: its end holds the treasure and the room before it the boss.
        treasurePos = deadEnds[0]->cell();
        // In a 1 x 4 corridor entered at y = 0 the treasure is at y = 3 and the boss at y = 2. A
        // grid of one cell has no room before it, so boss and treasure share that cell.
        bossPos = deadEnds[0]->pastRoom ? deadEnds[0]->pastRoom->cell() : treasurePos;
    }

    // 4. Door sides.
    firstDirec = GetDoorRoomDirec(firstPos);
    bossDirec = GetDoorRoomDirec(bossPos);

    // 5. Start in the entry room (integer halves). The limits come first, so that the camera's
    // jump is held by this floor's limits rather than the last floor's.
    const rt::Vec2 start = EntryStartPoint();
    // Three cells of 28 across give limits from -2 to 84.
    SetCameraLimits(-2.0f, -2.0f, static_cast<float>(width * roomSize.x), static_cast<float>(height * roomSize.y));
    PlacePlayerAndCamera(start);

    // 6. The carpet under the entry point.
    Stage();  // takes the stage when it joined after awake: CurrentTowerStyle reads it
    static constexpr rt::Color kWhite = rt::Color::white();
    ShowCarpet(start - rt::Vec2{0.0f, 0.5f}, 1.57f, "Images/Carpet" + std::to_string(CurrentTowerStyle()), &kWhite);

    // 7. The secret-room roll.
    SecretRoomRoll secret;
    // Wide floors start from 10 and others from 7, plus the bonus saved in the preferences. The
    // roll is 0 to 99 and must be below the chance, so a chance of 10 is met by 0 to 9, which is
    // 10%.
    secret.chance = (width > 3 ? 10 : 7) + rt::SecurePrefs::getInt(SecretRoomPerKey, 0);
    secret.roll = rt::Random::range(0, 100);
    secret.granted = secret.roll < secret.chance;
    // Kept whether or not the room was granted, so the outcome can be read after the floor is
    // built.
    lastSecretRoomRoll = secret;
    if (secret.granted) CreateSecretRooms(1);

    // 8.
    UpdateCameraBoundaries(false);
}

// A depth-first walk with the `pastRoom` links as its stack instead of recursion. It steps into a
// random unvisited neighbour, opening the wall from both sides, and steps back when there is none.
// Each cell is entered from exactly one other, so the passages form a tree without loops: a 2 x 2
// grid gets three passages.
void DungeonGenerationSystem::CreateRoom(Room& room) {
    Room* r = &room;
    while (r) {
        const Direc d = SelectRandomDirec(*r);
        r->setting = true;
        if (d == Direc::none) {
            r = r->pastRoom;  // back out; the walk ends when it leaves the first room
            continue;
        }
        Room* n = map.Find(DungeonGenerator::Neighbour(r->cell(), d));
        r->SetDirection(d);
        n->SetDirection(DungeonGenerator::Opposite(d));
        n->pastRoom = r;
        // Overwritten when the walk returns and branches again, so `nextRoom` names the last room
        // carved from this one, not the first.
        r->nextRoom = n;
        r = n;
    }
}

// Picks evenly among the sides whose neighbour lies in the grid and has not been visited.
// Direc::none tells CreateRoom to back out; any other answer guarantees that the neighbour exists,
// which CreateRoom relies on.
DungeonGenerationSystem::Direc DungeonGenerationSystem::SelectRandomDirec(const Room& room) {
    Direc candidates[4];
    int k = 0;
    for (Direc d : kSides) {
        const rt::Vec2i c = DungeonGenerator::Neighbour(room.cell(), d);
        if (!InGrid(c) || room.IsOpen(d)) continue;
        const Room* n = map.Find(c);
        if (n && !n->setting) candidates[k++] = d;
    }
    if (k == 0) return Direc::none;
    // The upper bound is exclusive: three candidates draw an index of 0 to 2.
    return candidates[rt::Random::range(0, k)];
}

void DungeonGenerationSystem::LayOutOtherWorld() {
    // Other worlds use cell (0, 0) for both entry and boss. The walk below still runs, and in a
    // grid of one cell it ends at once without opening a side.
    firstPos = {0, 0};
    bossPos = {0, 0};
    CreateRoom(*map.Find({0, 0}));

    StageManager* stage = Stage();
    const int type = stage ? stage->GetTowerType(true) : kOtherWorldNone;
    const rt::Vec2 rs = ToVec2(roomSize);
    const rt::Vec2 rrs = ToVec2(realRoomSize);
    const rt::Vec2 circleAt{rs.x / 2.0f - 1.0f, rs.y / 2.0f - 2.0f};
    // Default camera limits, 2 units beyond the lower left corner and up to the far edge of the
    // grid. Single branches below adjust them before they are applied.
    float left = -2.0f, bottom = -2.0f, right = static_cast<float>(width) * rs.x, top = static_cast<float>(height) * rs.y;
    // Stays empty for a type no branch handles; player and camera are then left where they are.
    std::optional<rt::Vec2> start;
    int portalKind = -1;
    rt::Vec2 portalAt;
    static constexpr rt::Color kWhite = rt::Color::white();

    if (type == static_cast<int>(StageManager::OtherWorldType::OtherWay)) {
        start = rt::Vec2{6.0f, rs.y / 2.0f - 1.5f};
        firstDirec = Direc::left;
        bossDirec = Direc::right;
        HideCarpet(true);
    } else if (type == 6) {
        // An even draw between a start near the right edge and one near the left, at the same
        // height. The portal stands 1 unit above the chosen start.
        const int b = rt::Random::range(0, 2);
        start = b == 1 ? rt::Vec2{rs.x - 6.5f, rs.y - 7.5f} : rt::Vec2{4.5f, rs.y - 7.5f};
        portalKind = 7;
        portalAt = *start + rt::Vec2{0.0f, 1.0f};
        HideCarpet(true);
    } else if (type == 7) {
        start = rt::Vec2{rrs.x / 2.0f + 3.0f, 2.5f};
        portalKind = 7;
        portalAt = {start->x, 21.0f};
        ShowCarpet(circleAt, 1.7f, "Images/Carpet" + std::to_string(StageManager::otherStyle[7]), &kWhite);
    } else if (type == 8 || (type >= 0 && type <= 4) || type == 10) {
        start = rt::Vec2{rs.x / 2.0f - 1.0f, 4.5f};
        // Type 8 shares this layout with 0 to 4 and 10 but gets the other kind of portal. The type
        // is known to be 0 or more here, so it can index `otherStyle`.
        portalKind = type == 8 ? 7 : 4;
        portalAt = {start->x, 1.0f};
        ShowCarpet(circleAt, 4.0f, "Images/MagicCircle",
                   MagicCircleColor(StageManager::otherStyle[static_cast<std::size_t>(type)]));
    } else if (type == 9) {
        // The realm starts in the middle near the bottom, an ordinary type 9 world at the left at
        // half height. With cells 28 wide the realm's x is 13.
        start = IsDemonRealm() ? rt::Vec2{(rs.x - 2.0f) / 2.0f, 5.0f} : rt::Vec2{4.5f, rs.y / 2.0f};
        portalKind = 7;
        portalAt = *start - rt::Vec2{0.0f, 2.0f};
        right += 3.0f;
        HideCarpet(true);
    } else if (type >= 11 && type <= 20) {
        start = rt::Vec2{rs.x / 2.0f - 1.0f, rs.y / 2.0f - 1.5f};
        // These worlds drop the 2-unit margin on each side: a single cell of 28 x 18 gives limits
        // of 0 to 26 and 0 to 16. They get no exit portal, and the hidden carpet keeps its
        // picture.
        left = 0.0f;
        bottom = 0.0f;
        right = static_cast<float>(width) * rs.x - 2.0f;
        top = static_cast<float>(height) * rs.y - 2.0f;
        HideCarpet(false);
    } else {
        // No other world of that type: the room is laid out, nobody is placed.
        HideCarpet(true);
    }

    SetCameraLimits(left, bottom, right, top);
    if (start) PlacePlayerAndCamera(*start);
    if (portalKind >= 0) PlaceExitPortal(portalKind, portalAt);

    // The magic circle and these NPCs may still be on from a previous floor, so they are switched
    // off along with the flags that record them.
    DisableMagicCircle();
    for (rt::GameObject* npc : {knightNPC0.get(), knightNPC1.get(), darkShopNPC.get()})
        if (npc) npc->setActive(false);
    knightsPlaced = false;
    darkShopNpcOn = false;
}

// Transform and physics body are both set so that they agree on the new position at once. The
// camera jumps even when no player is found.
void DungeonGenerationSystem::PlacePlayerAndCamera(rt::Vec2 start) {
    if (rt::GameObject* player = scene().find("Player")) {
        player->transform().setPosition(start);
        if (auto* body = player->getComponent<rt::Rigidbody2D>()) body->setPosition(start);
    }
    if (rt::FollowCamera* cam = FollowCam()) cam->moveInstantly(start);
}

// Takes left, bottom, right, top, while SmoothBoundaryTransition takes left, right, bottom, top;
// all are floats, so a mix-up would compile.
void DungeonGenerationSystem::SetCameraLimits(float left, float bottom, float right, float top) {
    if (rt::FollowCamera* cam = FollowCam()) cam->setLimits(left, bottom, right, top);
}

// A null colour leaves the present tint, so the plain carpets pass white to undo the tint of a
// magic circle shown earlier.
void DungeonGenerationSystem::ShowCarpet(rt::Vec2 at, float scale, const std::string& sprite, const rt::Color* color) {
    rt::GameObject* carpet = carpetObj.get();
    if (!carpet) return;
    carpet->setActive(true);
    carpet->transform().setLocalScale({scale, scale});
    carpet->transform().setPosition(at);
    if (auto* renderer = carpet->getComponent<rt::SpriteRenderer>()) {
        renderer->setSprite(sprite);
        if (color) renderer->color = *color;
    }
}

void DungeonGenerationSystem::HideCarpet(bool clearSprite) {
    rt::GameObject* carpet = carpetObj.get();
    if (!carpet) return;
    carpet->setActive(false);
    if (clearSprite)
        if (auto* renderer = carpet->getComponent<rt::SpriteRenderer>()) renderer->setSprite(rt::Sprite{});
}

void DungeonGenerationSystem::PlaceExitPortal(int kind, rt::Vec2 at) {
    // Recorded before the template is tested, so kind and place are known even when no portal
    // object can be made.
    otherWorldPortalKind = kind;
    otherWorldPortalPos = at;
    if (!rt::Scene::hasTemplate(OtherDungeonPortalTemplate)) return;
    rt::GameObject* portal = scene().instantiate(OtherDungeonPortalTemplate);
    if (!portal) return;
    portal->transform().setPosition(at);
    portal->transform().setZ(-10.0f);
    portal->setActive(true);
    // Open from the start, without the floor-clear toast: nothing was cleared to open it.
    if (auto* script = portal->getComponent<PortalObjectScript>()) {
        script->SetType(kind);
        script->OnPortal(true, false);
    }
    otherWorldPortal = rt::Ref<rt::GameObject>(portal);
}

// Only one such portal is kept: the old one is destroyed first. The new one hangs below the
// Objects object when there is one.
void DungeonGenerationSystem::CreateOtherWorldPortal(rt::Vec2 at, int worldType, int floor, int difficult) {
    if (rt::GameObject* old = otherWorldItemPortal.get()) scene().destroy(old);
    otherWorldItemPortal.reset();
    rt::GameObject* portal = scene().createObject(OtherWorldItemPortalName, objectsTf.get());
    portal->transform().setPosition(at);
    // The object starts out bare, so the portal script can be looked up only after this call.
    BuildPortalParts(*portal);
    portal->setActive(true);
    if (auto* script = portal->getComponent<PortalObjectScript>()) {
        script->SetType(OtherWorldItemPortalKind);
        script->SetOtherWorldInfo(StageManager::OtherWorld{worldType, floor, difficult});
        script->OnPortal(true, false);
    }
    otherWorldItemPortal = rt::Ref<rt::GameObject>(portal);
}

// Loops over pointers to the fields, so that reset clears the fields themselves and not copies of
// them.
void DungeonGenerationSystem::DestroySidePortals() {
    for (rt::Ref<rt::GameObject>* portal :
         {&otherWorldPortal, &otherWayPortal, &slimeDungeonPortal, &otherWorldItemPortal}) {
        if (rt::GameObject* obj = portal->get()) scene().destroy(obj);
        portal->reset();
    }
}

// ---------------------------------------------------------------- lookups

DungeonGenerationSystem::Direc DungeonGenerationSystem::GetDirec(rt::Vec2i p) const {
    // With several open sides the first in the order left, right, top, bottom wins. Left is also
    // the answer for a missing or closed room, so it does not prove that the left side is open.
    if (const Room* r = map.Find(p))
        for (Direc d : kSides)
            if (r->IsOpen(d)) return d;
    return Direc::left;
}

int DungeonGenerationSystem::GetDirecNum(rt::Vec2i p) const {
    const Room* r = map.Find(p);
    if (!r) return 0;
    return static_cast<int>(std::count(r->direc.begin(), r->direc.end(), true));
}

// Finds a closed side, taking `firstChk` when it is closed and otherwise the first closed one in
// the order of kSides. A missing room or one open on all four sides gives left.
DungeonGenerationSystem::Direc DungeonGenerationSystem::GetNoneDirec(rt::Vec2i p, Direc firstChk) const {
    const Room* r = map.Find(p);
    if (!r) return Direc::left;
    if (firstChk != Direc::none && !r->IsOpen(firstChk)) return firstChk;
    for (Direc d : kSides)
        if (!r->IsOpen(d)) return d;
    return Direc::left;
}

DungeonGenerationSystem::Direc DungeonGenerationSystem::GetDoorRoomDirec(rt::Vec2i p) const {
    // A dead end gets its door opposite its only passage: a room open to the right has it on the
    // left.
    if (GetDirecNum(p) == 1) return DungeonGenerator::Opposite(GetDirec(p));
    Direc preferred = Direc::bottom;
    // Other rooms prefer the outer wall in the first and last column and the bottom elsewhere; in
    // a grid one cell wide the left wins. GetNoneDirec replaces the preference when a passage
    // already uses that side.
    if (p.x < 1) preferred = Direc::left;
    else if (p.x > width - 2) preferred = Direc::right;
    return GetNoneDirec(p, preferred);
}

// Unlike GetDirec, this answers left for a cell outside the grid even when the map has a room
// there.
DungeonGenerationSystem::Direc DungeonGenerationSystem::GetRoomDirection(rt::Vec2i p) const {
    if (!InGrid(p)) return Direc::left;
    return GetDirec(p);
}

// The cell (-1, -1) means there is none, so callers must test for it. Where paths branch, this is
// the branch carved last.
rt::Vec2i DungeonGenerationSystem::GetNextRoom(rt::Vec2i p) const {
    const Room* r = InGrid(p) ? map.Find(p) : nullptr;
    return r && r->nextRoom ? r->nextRoom->cell() : rt::Vec2i{-1, -1};
}

// The room the walk came from; the entry room has none and gives (-1, -1).
rt::Vec2i DungeonGenerationSystem::GetPastRoom(rt::Vec2i p) const {
    const Room* r = InGrid(p) ? map.Find(p) : nullptr;
    return r && r->pastRoom ? r->pastRoom->cell() : rt::Vec2i{-1, -1};
}

// "None" stands both for a cell without a room and for a room with no open side.
std::string DungeonGenerationSystem::GetRoomDirectionString(rt::Vec2i p) const {
    const Room* r = map.Find(p);
    return r ? r->GetDirectionString() : "None";
}

// ---------------------------------------------------------------- room areas

rt::Vec2 DungeonGenerationSystem::EntryStartPoint() const {
    // The halves are taken in integers, so an odd size loses its half. Cell (1, 0) with cells of
    // 28 x 18 gives x = 28 + 14 - 1 = 41 and y = 9 - 1.5 = 7.5.
    return {static_cast<float>(roomSize.x * firstPos.x + roomSize.x / 2 - 1),
            static_cast<float>(roomSize.y * firstPos.y + roomSize.y / 2) - 1.5f};
}

// The lower left corner of the cell. It is plain arithmetic without a room lookup, so it works for
// any cell.
rt::Vec2 DungeonGenerationSystem::CellOrigin(rt::Vec2i p) const {
    return {static_cast<float>(p.x * roomSize.x), static_cast<float>(p.y * roomSize.y)};
}

// For an interior of 20 x 12 in cell (0, 0) the area runs from (4, 2) to (22, 12), which keeps 1
// unit clear of the interior's edges at (3, 1) and (23, 13).
rt::Vec2 DungeonGenerationSystem::GetRoomAreaMinPos(rt::Vec2i p) const { return CellOrigin(p) + rt::Vec2{4.0f, 2.0f}; }

rt::Vec2 DungeonGenerationSystem::GetRoomAreaMaxPos(rt::Vec2i p) const {
    return CellOrigin(p) + ToVec2(realRoomSize) + rt::Vec2{2.0f, 0.0f};
}

rt::Vec2 DungeonGenerationSystem::GetRoomAreaMinMonSummonPos(rt::Vec2i p) const {
    // The summon area trims 15% of the interior from each end, on top of the same offsets: 20 x 12
    // in cell (0, 0) gives (7, 3.8) to (19, 10.2), still centred on (13, 7).
    return CellOrigin(p) + rt::Vec2{4.0f, 2.0f} + ToVec2(realRoomSize) * 0.15f;
}

rt::Vec2 DungeonGenerationSystem::GetRoomAreaMaxMonSummonPos(rt::Vec2i p) const {
    return CellOrigin(p) + rt::Vec2{2.0f, 0.0f} + ToVec2(realRoomSize) * 0.85f;
}

rt::Vec2 DungeonGenerationSystem::GetRoomCenter(rt::Vec2i p) const {
    return CellOrigin(p) + rt::Vec2{3.0f, 1.0f} + ToVec2(realRoomSize) * 0.5f;
}

rt::Vec2 DungeonGenerationSystem::GetBossPosCenter() const { return GetRoomCenter(bossPos); }

// ---------------------------------------------------------------- camera limits

void DungeonGenerationSystem::UpdateCameraBoundaries(bool isSmooth) {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const Room& r : map) {
        // Secret rooms are left out, so one that lies beyond the other rooms does not widen the
        // limits.
        if (r.isSecretRoom) continue;
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.x);
        maxY = std::max(maxY, r.y);
    }
    // With no ordinary room the bounds still hold their extreme start values, and the arithmetic
    // below would overflow.
    if (minX == INT_MAX) return;
    const float left = static_cast<float>(roomSize.x * minX) - 2.0f;
    const float right = static_cast<float>(roomSize.x * (maxX + 1));
    const float bottom = static_cast<float>(roomSize.y * minY) - 2.0f;
    const float top = static_cast<float>(roomSize.y * (maxY + 1));
    rt::FollowCamera* cam = FollowCam();
    if (!cam) return;
    if (isSmooth) {
        // Ends a transition still under way, so that two of them do not pull the limits towards
        // different targets.
        stopRoutine("SmoothBoundaryTransition");
        startRoutine("SmoothBoundaryTransition",
                     SmoothBoundaryTransition(rt::Ref<rt::FollowCamera>(cam), left, right, bottom, top));
    } else {
        cam->setLimits(left, bottom, right, top);
    }
}

rt::Routine DungeonGenerationSystem::SmoothBoundaryTransition(rt::Ref<rt::FollowCamera> boundaries, float targetL,
                                                              float targetR, float targetB, float targetT) {
    constexpr float kSmoothTime = 1.2f;
    constexpr double kLongest = 1.8;
    constexpr float kClose = 0.05f;
    // One speed per limit, carried from frame to frame: smoothDamp reads and updates it, so
    // resetting it inside the loop would break the easing.
    float vL = 0.0f, vR = 0.0f, vB = 0.0f, vT = 0.0f;
    // Summed in double: 108 frames of 1/60 s reach 1.8 s without a frame lost to rounding.
    double elapsed = 0.0;
    // A limit that was never set (unbounded) starts on its target.
    auto from = [](float current, float target) { return std::isfinite(current) ? current : target; };
    while (elapsed < kLongest) {
        // Fetched again each frame, because the camera may be gone after the wait below.
        rt::FollowCamera* cam = boundaries.get();
        if (!cam) co_return;
        const float dt = rt::Time::deltaTime();
        elapsed += dt;
        const float l = rt::smoothDamp(from(cam->minX, targetL), targetL, vL, kSmoothTime, dt);
        const float r = rt::smoothDamp(from(cam->maxX, targetR), targetR, vR, kSmoothTime, dt);
        const float b = rt::smoothDamp(from(cam->minY, targetB), targetB, vB, kSmoothTime, dt);
        const float t = rt::smoothDamp(from(cam->maxY, targetT), targetT, vT, kSmoothTime, dt);
        cam->setLimits(l, b, r, t);
        // Stops early only when all four limits are within 0.05 of their targets; otherwise the
        // time limit ends the loop.
        if (std::abs(l - targetL) < kClose && std::abs(r - targetR) < kClose && std::abs(b - targetB) < kClose &&
            std::abs(t - targetT) < kClose)
            break;
        co_await rt::NextFrame{};
    }
    // Both ways out of the loop end here, so the limits finish exactly on their targets and not
    // merely near them.
    if (rt::FollowCamera* cam = boundaries.get()) cam->setLimits(targetL, targetB, targetR, targetT);
}

// ---------------------------------------------------------------- path graph and maps

void DungeonGenerationSystem::SetAstarPath() { startRoutine("OneFrameLaterAstarPath", OneFrameLaterAstarPath()); }

DungeonGenerationSystem::PathGraphRequest DungeonGenerationSystem::ComputePathGraphRequest() const {
    // Starts from the grid and grows to take in rooms outside it, so the graph covers those as
    // well.
    rt::Vec2i lo{0, 0}, hi{width - 1, height - 1};
    for (const Room& r : map) {
        lo = {std::min(lo.x, r.x), std::min(lo.y, r.y)};
        hi = {std::max(hi.x, r.x), std::max(hi.y, r.y)};
    }
    PathGraphRequest request;
    // The graph reaches from the edge of the first interior to the edge of the last. A 3 x 2 grid
    // of 28 x 18 cells gives the centre (41, 16), a width of 76 and a depth of 30, which is x from
    // 3 to 79 and y from 1 to 31.
    request.center = {static_cast<float>(roomSize.x * (hi.x + 1 + lo.x)) / 2.0f - 1.0f,
                      static_cast<float>(roomSize.y * (hi.y + 1 + lo.y)) / 2.0f - 2.0f};
    request.width = roomSize.x * (hi.x + 1 - lo.x) - 8;
    request.depth = roomSize.y * (hi.y + 1 - lo.y) - 6;
    request.nodeSize = 1.0f;
    return request;
}

// Depends on its arguments alone. On tower floors a level below 1 shows the entry, 1 to 3 a part
// and 4 or more all rooms. In other worlds level 4 separates the full view from the nearby one,
// and a type outside 0 to 20 has no minimap.
DungeonGenerationSystem::MinimapView DungeonGenerationSystem::ChooseMinimapView(bool inOtherWorld, int otherWorldType,
                                                                                 int magicGlassesLevel) {
    if (inOtherWorld) {
        if (otherWorldType < 0 || otherWorldType > 20) return MinimapView::None;
        return magicGlassesLevel >= 4 ? MinimapView::OpenWorldAll : MinimapView::OpenWorldNearby;
    }
    if (magicGlassesLevel > 3) return MinimapView::RoomAll;
    if (magicGlassesLevel < 1) return MinimapView::RoomEntryOnly;
    return MinimapView::RoomPartial;
}

rt::Routine DungeonGenerationSystem::OneFrameLaterAstarPath() {
    co_await rt::NextFrame{};
    const PathGraphRequest request = ComputePathGraphRequest();
    lastGraphRequest = request;
    ApplyPathGraph(request);

    MapCheckManager* mapCheck = Sibling(*this, mapCheckManager);
    // The path graph is already applied at this point, so without a map checker only the minimap
    // work is skipped.
    if (!mapCheck) co_return;
    mapCheck->CheckColliderSetting(width, height, roomSize.x, roomSize.y);
    const ArtifactManager* artifacts = Sibling(*this, artifactManager);
    // Without an artifact manager the level counts as 0, which gives the most limited view.
    const int glasses = artifacts ? artifacts->GetMagicGlassesLevel() : 0;
    const StageManager* stage = Stage();
    const int worldType = stage ? stage->GetTowerType(true) : kOtherWorldNone;
    const MinimapView view = ChooseMinimapView(otherWorld, worldType, glasses);
    if (!otherWorld) mapCheck->EnableRoomBasedMinimap();
    switch (view) {
        case MinimapView::OpenWorldNearby: mapCheck->EnableOpenWorldMinimap(MinimapOpenWorld::DisplayMode::NearbyOnly); break;
        case MinimapView::OpenWorldAll: mapCheck->EnableOpenWorldMinimap(MinimapOpenWorld::DisplayMode::All); break;
        case MinimapView::None: mapCheck->DisableAllMinimaps(); break;
        case MinimapView::RoomAll: mapCheck->MapAllRoomDirectionView(); break;
        case MinimapView::RoomEntryOnly: mapCheck->ChangeMapInfo(firstPos, 1, false); break;
        case MinimapView::RoomPartial: mapCheck->MapPartialRoomView(glasses); break;
    }
}

void DungeonGenerationSystem::ApplyPathGraph(const PathGraphRequest& request) {
    // Looked up, never added: the scene set-up makes the path finder before the first frame, and
    // adding a system while the scene runs its systems is not safe.
    rt::PathFinder* paths = scene().system<rt::PathFinder>();
    if (!paths) {
        rt::Log::warning("[DungeonGenerationSystem] the scene has no path finder; the floor's graph is not set");
        return;
    }
    // Starts from the present settings, so that whatever is not set here keeps its value.
    rt::GridGraphSettings settings = paths->graph().settings();
    settings.center = request.center;
    settings.width = request.width;
    settings.depth = request.depth;
    settings.nodeSize = request.nodeSize;
    paths->graph().configure(settings);
    // Must follow configure, so that the scan works on the new grid and not on the last floor's.
    paths->scan();
}

// ---------------------------------------------------------------- tiles

void DungeonGenerationSystem::QuickMapPaintingBlock(bool isFullClear) {
    // Runs before the tilemap test, so these pieces are placed even when there is no tilemap to
    // paint.
    PlaceSlimeFloorPieces();
    rt::Tilemap* map = tilemap.get();
    if (!map) return;
    // Without the full clear, tiles at cells that the new data does not name stay as they are.
    if (isFullClear) map->clearAllTiles();
    const MapTileData data = GetMapTileData();
    std::vector<rt::Vec2i> cells;
    // These are views, not copies, so `data` must stay alive until setTiles has returned.
    std::vector<std::string_view> tiles;
    cells.reserve(data.entries.size());
    tiles.reserve(data.entries.size());
    for (const MapTileData::Entry& e : data.entries) {
        cells.push_back(e.pos);
        tiles.push_back(data.PathOf(e));
    }
    map->setTiles(cells, tiles);
    SetBackdrop();
}

// The last two digits of the style choose the colour, so 103 and 3 look alike. A negative style or
// one past the end of the list gives black.
rt::Color DungeonGenerationSystem::BackdropColor() const {
    if (IsDemonRealm()) return demonRealmEnvironment->exteriorColor;
    const int s = saveTowerStyle % 100;
    if (s >= 0 && static_cast<std::size_t>(s) < towerBackgroundColors.size()) return towerBackgroundColors[static_cast<std::size_t>(s)];
    return rt::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

void DungeonGenerationSystem::SetBackdrop() {
    rt::GameObject* backdrop = infiniteBackground.get();
    if (!backdrop) return;
    backdrop->setActive(true);
    // The middle of the whole grid: 3 x 2 cells of 28 x 18 give (42, 18).
    backdrop->transform().setPosition({static_cast<float>(roomSize.x * width) / 2.0f, static_cast<float>(roomSize.y * height) / 2.0f});
    backdrop->transform().setZ(10.0f);
    if (auto* picture = backdrop->getComponent<rt::SpriteRenderer>()) picture->color = BackdropColor();
}

// Styles 104 and 4 both use RuleTileGround4. Styles 7 and 8 name no ground tile, and any other
// style outside 0 to 6 falls back to set 0.
std::string DungeonGenerationSystem::GroundTilePath() const {
    if (IsDemonRealm()) return demonRealmEnvironment->groundTile;
    const int s = saveTowerStyle % 100;
    if (s >= 0 && s <= 6) return "Tiles/RuleTileGround" + std::to_string(s);
    if (s == 7 || s == 8) return {};
    return "Tiles/RuleTileGround0";
}

// Follows the same style rule as the ground, except that 7 and 8 have wall tiles of their own.
std::string DungeonGenerationSystem::WallTilePath() const {
    if (IsDemonRealm()) return demonRealmEnvironment->wallTopTile;
    const int s = saveTowerStyle % 100;
    if (s >= 0 && s <= 6) return "Tiles/WallTopAni" + std::to_string(s);
    if (s == 7 || s == 8) return "Tiles/SlimeTileTopAni" + std::to_string(s);
    return "Tiles/WallTopAni0";
}

DungeonGenerationSystem::MapTileData DungeonGenerationSystem::GetMapTileData() const {
    constexpr int kGround = 0;
    constexpr int kWall = 1;
    MapTileData data;
    // The order must match kGround and kWall above, as each entry stores its tile as an index into
    // this list.
    data.paths = {GroundTilePath(), WallTilePath()};
    if (map.empty()) return data;

    // Every tile lies in the wall bands: from each cell's origin - 4 to its far corner.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const Room& r : map) {
        minX = std::min(minX, r.x * roomSize.x - 4);
        minY = std::min(minY, r.y * roomSize.y - 4);
        maxX = std::max(maxX, r.x * roomSize.x + roomSize.x - 1);
        maxY = std::max(maxY, r.y * roomSize.y + roomSize.y - 1);
    }
    const int spanX = maxX - minX + 1;
    // One slot for each tile position, holding the index of its entry or -1. It lets a later fill
    // change an existing entry, so no position is listed twice.
    std::vector<int> slot(static_cast<std::size_t>(spanX) * static_cast<std::size_t>(maxY - minY + 1), -1);
    auto set = [&](int i, int j, int tile) {
        // Row by row from the lowest corner: for a single cell of 28 x 18 the span is 32 and the
        // corner (-4, -4), so tile (0, 0) has slot 4 * 32 + 4 = 132.
        int& at = slot[static_cast<std::size_t>(j - minY) * static_cast<std::size_t>(spanX) +
                       static_cast<std::size_t>(i - minX)];
        if (at < 0) {
            at = static_cast<int>(data.entries.size());
            data.entries.push_back({{i, j}, tile});
            return;
        }
        MapTileData::Entry& e = data.entries[static_cast<std::size_t>(at)];
        if (tile == kWall && e.tile == kGround) return;  // walls never replace floor
        e.tile = tile;
    };
    auto fill = [&](int i0, int i1, int j0, int j1, int tile) {
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1; ++j) set(i, j, tile);
    };

    const int rsx = roomSize.x, rsy = roomSize.y;
    for (const Room& r : map) {
        const int ox = r.x * rsx, oy = r.y * rsy;
        // Reaches 4 tiles into the left and lower neighbours, over floor that may already be
        // painted. As `set` lets floor win over wall, the result does not depend on the order of
        // the rooms.
        fill(ox - 4, ox + rsx - 1, oy - 4, oy + rsy - 1, kWall);
        // A secret room stays solid wall here.
        if (r.isSecretRoom) continue;
        // Leaves the last two columns and rows as wall: a cell of 28 x 18 gets floor from 0 to 25
        // and from 0 to 15.
        fill(ox, ox + rsx - 3, oy, oy + rsy - 3, kGround);
        // Only the top and right strips are cut, since the walk opens a passage on both rooms and
        // the neighbour's floor starts at its own origin. In a 28 x 18 cell the upper gap covers x
        // 8 to 17 and the right one y 4 to 11.
        if (r.IsOpen(Direc::top)) fill(ox + rsx / 2 - 6, ox + rsx / 2 + 3, oy + rsy - 2, oy + rsy - 1, kGround);
        if (r.IsOpen(Direc::right)) fill(ox + rsx - 2, ox + rsx - 1, oy + rsy / 2 - 5, oy + rsy / 2 + 2, kGround);
    }
    return data;
}

// The unknown tokens that light the goddess NPC's mark: difficulties 0 to this one.
constexpr int kGoddessMarkTokenMaxDifficulty = 8;

// Looks for the token of each difficulty in turn and stops at the first one held. Without an
// inventory the mark goes off, and the flag is updated even when the NPC is absent.
void DungeonGenerationSystem::GoddessNpcMarkCheckAndSet() {
    const InventoryManager* bag = gameObject().getComponent<InventoryManager>();
    bool held = false;
    for (int d = 0; bag && !held && d <= kGoddessMarkTokenMaxDifficulty; ++d)
        held = bag->ExistsInventoryItem(static_cast<int>(ItemInfo::Item::OtherWorldItem) + d);
    goddessNpcMarkOn = held;
    if (rt::GameObject* goddess = goddessNPC.get())
        if (rt::GameObject* mark = goddess->find(kExclamationMark)) mark->setActive(held);
}

}  // namespace game
