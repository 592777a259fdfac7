// The generation of each floor: a grid of rooms carved into a spanning tree by a random
// depth-first walk, with an entry room on the grid's edge, a boss room and a treasure room among
// the dead ends, the player's start, the follow camera's limits and the path graph's size; other
// worlds are single fixed rooms built by the same entry point (SettingMap). Every draw goes
// through rt::Random, in this order on a tower floor: entry side, entry cell, the walk's choices,
// boss room, treasure room, secret-room roll.
//
// Coordinates: one tile is one world unit. Grid cell (x, y) starts at the world point
// (x * roomSize.x, y * roomSize.y), rows growing upwards; roomSize = realRoomSize + (8, 6).
//
// Tiles: QuickMapPaintingBlock paints GetMapTileData into the tile map "Grid/TileMap_Base" (taken
// in awake, with its renderer's material as standardTileMaterial); its wall tiles are the walls
// that bodies and the path finder meet. One frame after a build, ApplyPathGraph sets the scene's
// path finder to the floor's graph and rescans it.
//
// Doors (dungeon_generation_system_doors.cpp): every tower floor gets an entry door on the entry
// room's wall side firstDirec and a boss door on the boss room's side bossDirec, each a template
// "Prefabs/System/" + GetDoorDirecStr(side) + the tower's style with a floor portal
// (PortalObjectScript) on its child "FloorPortal", and four skull braziers at the boss room's
// quarter points; the other way gets a left entry door and a right boss door. Each build destroys
// the previous floor's doors and braziers. The portals open through SettingPortal / OnPortal;
// the braziers light once per floor (ActiveBossRoomLight), with the boss music.
//
// Town (dungeon_generation_system_town.cpp): on a tower floor no further than one tower beyond
// the last beaten tower lord (TownIsSet) that has a room away from the entry and boss rooms for
// the magic circle, SetMagicCircleRoom draws that room and the circle's colour (red or blue) and
// sets the town up in the entry room by the entry door's side (TownPlacement): the stage
// merchant, the quest giver, the blacksmith, the training puppet, the storage box, two guard
// knights and, from the last beaten lord 12 on, the goddess, around the yellow circle. All are made
// once in awake and kept for the whole scene; their talk areas (NpcConversation) offer their
// panels. The circles and the town's people follow the player's 3 x 3 block of rooms
// (SetActiveMagicCircle); the knights are set up as allied fighters at their posts and join the
// entry room's monsters (FirstSetRoom), waking and sleeping with it. Other worlds and floors
// without a town hide them (DisableMagicCircle) and leave them out of the entry room.
//
// Torches (dungeon_generation_system_torches.cpp): two on every closed wall side of every room but
// the boss room (not on the entry door's side), dark until the player's room is theirs, then lit
// with their glows fading in (SetRoomLightAndObjects); the other way and the worlds 0-9 have
// fixed layouts; torches are reused while their count and style stay.
//
// Portals (dungeon_generation_system_portals.cpp): the slime (kind 8) and other-way (kind 5)
// portals of a cleared floor, and the quick portal pairs joining each dead end (slots 0-3) and the
// boss room (slot 4, once the floor is clear) to the entry room.
//
// Secret rooms (dungeon_generation_system_secret.cpp): placed beyond free walls, guarded by statue
// pairs and door controllers, opened with a reveal line by line outwards from the door and filled
// by kind. A floor whose secret-room roll is granted gets one.
//
// Still partial: the slime worlds' floor pieces and scattered decorations, the
// goddess's and the slime dungeon's own panels and
// the demon gate's look of the other-world exit portal are not built; the scene sets no backdrop
// picture, so its colour shows nowhere yet.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "dungeon/minimap_open_world.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"

namespace rt {
class FollowCamera;
class GameObject;
class Material;
class Tilemap;
class TilemapRenderer;
}  // namespace rt

namespace game {

class ArtifactManager;
class DemonRealmEnvironment;
class BackgroundMusicManager;
class MapCheckManager;
class PortalObjectScript;
class StageManager;

namespace DungeonGenerator {

// Sides of a room: left towards smaller x, right larger x, top larger y, bottom smaller y.
enum class Direc : int { left = 0, right = 1, top = 2, bottom = 3, none = 4 };
// left <-> right, top <-> bottom; none stays none.
Direc Opposite(Direc d);
// The cell beyond side d of `cell` (`cell` itself for none).
rt::Vec2i Neighbour(rt::Vec2i cell, Direc d);
// A grid size or cell in world units.
inline rt::Vec2 ToVec2(rt::Vec2i v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

enum class SecretRoomType : int {
    None = 0, MonsterTrap = 1, GemTreasure = 2, GoldTreasure = 3, TreasureChest = 4, EventNPC = 5, DarkShop = 6,
    SpecialBoss = 7,
};

// One room of a floor, every field cleared when made.
class Room {
public:
    Room() = default;
    Room(int cx, int cy) : x(cx), y(cy) {}

    // Opens side d: true, or false when it was open already (or d is none).
    bool SetDirection(Direc d);
    bool IsOpen(Direc d) const;
    // "Up", "Left", "Right", "Down" of the open sides joined in that order; "None" when no
    // passage is open. Hidden doors do not count.
    std::string GetDirectionString() const;
    rt::Vec2i cell() const { return {x, y}; }

    int x = 0;
    int y = 0;
    bool setting = false;                 // the carving walk has reached the room
    std::array<bool, 4> direc{};          // open passages, by Direc
    std::array<bool, 4> secretDirec{};    // hidden doors, by Direc
    bool isSecretRoom = false;            // an unopened secret room
    SecretRoomType secretType = SecretRoomType::None;
    bool isUpgradedSecret = false;
    bool isBerserkSecret = false;
    bool isOpened = false;
    Room* pastRoom = nullptr;  // the walk's parent; null for the entry room
    Room* nextRoom = nullptr;  // the last child carved from here; null for a dead end
};

// The rooms of a floor by grid cell, in the order they were added: the grid rooms column by
// column (x outer, y inner), then secret rooms. Later steps walk rooms in this order, so it
// never depends on hashing. Rooms keep their address until the map is cleared.
class RoomMap {
public:
    // Adds a cleared room at `cell`; null when the cell already holds one.
    Room* Add(rt::Vec2i cell);
    Room* Find(rt::Vec2i cell);
    const Room* Find(rt::Vec2i cell) const;
    bool Contains(rt::Vec2i cell) const { return Find(cell) != nullptr; }
    std::size_t size() const { return rooms_.size(); }
    bool empty() const { return rooms_.empty(); }
    void clear();

    // Rooms in map order.
    template <class Base, class Value>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        explicit Iterator(Base it) : it_(it) {}
        Value& operator*() const { return **it_; }
        Value* operator->() const { return it_->get(); }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++it_;
            return before;
        }
        bool operator==(const Iterator& o) const { return it_ == o.it_; }

    private:
        Base it_;
    };
    using iterator = Iterator<std::vector<std::unique_ptr<Room>>::iterator, Room>;
    using const_iterator = Iterator<std::vector<std::unique_ptr<Room>>::const_iterator, const Room>;
    iterator begin() { return iterator(rooms_.begin()); }
    iterator end() { return iterator(rooms_.end()); }
    const_iterator begin() const { return const_iterator(rooms_.begin()); }
    const_iterator end() const { return const_iterator(rooms_.end()); }

private:
    std::vector<std::unique_ptr<Room>> rooms_;
    std::map<std::pair<int, int>, std::size_t> index_;
};

}  // namespace DungeonGenerator

class DungeonGenerationSystem : public rt::Component {
public:
    using Direc = DungeonGenerator::Direc;
    using Room = DungeonGenerator::Room;

    // What the path finder's graph is set to for a floor: centre, width and depth in nodes of
    // size 1, followed by a full rescan.
    struct PathGraphRequest {
        rt::Vec2 center;
        int width = 0;
        int depth = 0;
        float nodeSize = 1.0f;
        bool operator==(const PathGraphRequest&) const = default;
    };
    // The secret-room roll of a tower floor: a room is asked for when roll < chance, where chance
    // is 10 on grids wider than 3 rooms, else 7, plus the stored "SecretRoomPer".
    struct SecretRoomRoll {
        int chance = 0;
        int roll = 0;
        bool granted = false;
    };
    // The minimap view chosen for a floor (room map or open-world minimap).
    enum class MinimapView { RoomEntryOnly, RoomPartial, RoomAll, OpenWorldNearby, OpenWorldAll, None };
    // The tiles of a floor in the order they were first set; tile is an index into `paths`
    // (0 ground, 1 wall); a ground path may be "" (a floor left empty).
    struct MapTileData {
        struct Entry {
            rt::Vec2i pos;
            int tile = 0;
        };
        std::array<std::string, 2> paths;
        std::vector<Entry> entries;
        const std::string& PathOf(const Entry& e) const { return paths[static_cast<std::size_t>(e.tile)]; }
    };

    static constexpr const char* SecretRoomPerKey = "SecretRoomPer";
    static constexpr const char* OtherDungeonPortalTemplate = "Prefabs/System/OtherDungeonPortal";

    void awake() override;

    // --- Building a floor ---
    // A floor of h rows and w columns of rooms with inner size rSize in style towerSt (tower
    // style, or other-world style + 100); otherW marks an other world, demonRealmEncounter asks
    // for the demon realm (used only when its environment loads complete).
    void SettingMap(int h, int w, rt::Vec2i rSize, int towerSt, bool otherW, bool demonRealmEncounter);
    // Sizes below 1 become 1; a new grid of cleared rooms; the previous floor's side portals
    // and the children of "Objects" are destroyed; then the tower layout or the other world's.
    void MapGenerationSetting(int h, int w);
    // Entry, carving, dead ends, door sides, start, carpet, secret roll, camera limits.
    void MapStructRandomSetting();
    // The carving walk from `room` (see the file comment).
    void CreateRoom(Room& room);
    // A random side of `room` whose neighbour is inside the grid and not reached yet, drawn
    // among the candidates in side order; none (without a draw) when there is no candidate.
    Direc SelectRandomDirec(const Room& room);

    // --- Lookups (a cell that holds no room gives left, 0 or (-1, -1)) ---
    Direc GetDirec(rt::Vec2i p) const;
    int GetDirecNum(rt::Vec2i p) const;
    Direc GetNoneDirec(rt::Vec2i p, Direc firstChk) const;
    // The wall side for a floor door: opposite a lone passage; otherwise left in the left
    // column, right in the right column, else bottom, or the first closed side when taken.
    Direc GetDoorRoomDirec(rt::Vec2i p) const;
    Direc GetRoomDirection(rt::Vec2i p) const;
    rt::Vec2i GetNextRoom(rt::Vec2i p) const;
    rt::Vec2i GetPastRoom(rt::Vec2i p) const;
    std::string GetRoomDirectionString(rt::Vec2i p) const;

    // --- Room areas (world units) ---
    rt::Vec2 GetRoomAreaMinPos(rt::Vec2i p) const;
    rt::Vec2 GetRoomAreaMaxPos(rt::Vec2i p) const;
    rt::Vec2 GetRoomAreaMinMonSummonPos(rt::Vec2i p) const;
    rt::Vec2 GetRoomAreaMaxMonSummonPos(rt::Vec2i p) const;
    rt::Vec2 GetBossPosCenter() const;
    // Cell origin + (3, 1) + half the inner size.
    rt::Vec2 GetRoomCenter(rt::Vec2i p) const;

    bool IsDemonRealm() const { return demonRealmEnvironment != nullptr; }

    // --- Camera limits ---
    // Fits the follow camera's limits to the rooms that are not unopened secret rooms, at once
    // or sliding (SmoothBoundaryTransition); nothing without rooms or without a follow camera.
    void UpdateCameraBoundaries(bool isSmooth);
    // Slides the four limits toward their targets with critically damped smoothing (1.2 s) on
    // game time for at most 1.8 s, ending early once all are within 0.05; then sets them
    // exactly.
    rt::Routine SmoothBoundaryTransition(rt::Ref<rt::FollowCamera> boundaries, float targetL, float targetR,
                                         float targetB, float targetT);

    // --- Path graph, room map and minimap, one frame after a floor is built ---
    void SetAstarPath();
    rt::Routine OneFrameLaterAstarPath();
    // The graph that covers every room of `map`, secret rooms included.
    PathGraphRequest ComputePathGraphRequest() const;
    static MinimapView ChooseMinimapView(bool otherWorld, int otherWorldType, int magicGlassesLevel);

    // --- Tiles ---
    // Every tile of the floor: each room's wall band, then its floor (not for an unopened secret
    // room) and its top and right passages; walls never replace floor.
    MapTileData GetMapTileData() const;
    // The tile paths of the current style: "Tiles/RuleTileGround<s>" and "Tiles/WallTopAni<s>"
    // for styles 0..6, no ground and "Tiles/SlimeTileTopAni<s>" for the slime styles 7 and 8,
    // style 0's for any other; the demon realm's own tiles there.
    std::string GroundTilePath() const;
    std::string WallTilePath() const;

    // Paints the floor into the tile map: with isFullClear every tile is cleared first, then
    // every tile of GetMapTileData is set in one batch, in its order. Nothing without a tile map.
    // In a slime world the floor pieces are laid first (PlaceSlimeFloorPieces), with or without
    // a tile map.
    void QuickMapPaintingBlock(bool isFullClear);
    // A slime world (an other world of style 7 or 8, types 11 to 20): one floor piece
    // "Prefabs/System/SlimeDungeon/SlimeWorld" + k + "_" + R(0, 13) every 16 units over the room
    // (columns 0 .. rrs.x / 16, rows 0 .. rrs.y / 16, both inclusive) at (16 c + 3.5, 16 r + 1.5)
    // under "Objects", scaled 1.01; k = (type - 11) / 2. Nothing elsewhere.
    void PlaceSlimeFloorPieces();
    // The slime world's run host and decorations (SetFireTorchObjects, step of the slime worlds).
    void PlaceSlimeRunAndDecorations();
    // Sets the scene's path finder to `request` (centre, width, depth, node size; the obstacle
    // layers stay as they are) and rescans it whole. Nothing but a warning without a path
    // finder: the scene set-up makes it.
    void ApplyPathGraph(const PathGraphRequest& request);

    // --- Doors, floor portals and the boss room's braziers ---
    // The door template's name of a side at the current difficulty (StageManager's
    // GetDifficultLevel, inside an other world the world's): DoorName(side, difficulty).
    std::string GetDoorDirecStr(Direc side) const;
    // "LeftDoor", "RightDoor", "TopDoor", "DownDoor", followed by "Nightmare" (1), "Hell" (2),
    // "Challenge" (3), "Transcendence" (4), "Hero" (5) or "Mythic" (6..9); nothing follows for 0
    // and difficulties outside 1..9. A side that is not left, right, top or bottom gives "".
    static std::string DoorName(Direc side, int difficulty);
    // Where a door of `side` stands inside its room's cell (from the cell's origin): left
    // (1.5, rs.y / 2 - 1), right (rs.x - 3.5, rs.y / 2 - 1), top (rs.x / 2 - 1, rs.y - 3.5),
    // bottom (rs.x / 2 - 1, 0.5), with rs = roomSize; (0, 0) for any other side.
    rt::Vec2 GetDoorDirecVec(Direc side) const;
    // The door template of a side in the player's tower's style: "Prefabs/System/" +
    // GetDoorDirecStr(side) + towerStyle of the tower position (also inside an other world).
    std::string DoorTemplatePath(Direc side) const;
    // The floor's doors and braziers (part of SettingMap, after the tiles). The previous ones are
    // destroyed first. A tower floor: the boss door on bossDirec of the boss room, its portal of
    // kind 6 on tower 12's top floor, else 1, curtains hidden; the entry door on firstDirec of
    // the entry room, its portal of kind 4 on tower 0 floor 1, else 0, curtains shown; four skull
    // braziers "Prefabs/System/SkullLightObject" + style at the boss room's quarter points,
    // unlit. An other world has no braziers, and only the other way has doors: entry on the left
    // (kind 0), boss on the right (kind 4 when the tower position is tower 12's top floor, else
    // 1), all curtains hidden. A missing template leaves its object out.
    void SetBossRoomObjects();
    // t = 1: the boss door's floor portal opens with its clear effect; t = 0: the entry door's
    // portal opens without it; other values do nothing. The stage calls 0 one second after a
    // floor starts and 1 when it is cleared.
    void SettingPortal(int t);
    // The floor portal of the boss door (t = 1, with the clear flag) or the entry door (t = 0)
    // switched on or off; nothing for another t or a missing door.
    void OnPortal(bool on, int t);
    // The first entry into the boss room of a tower floor: each skull brazier's "FireEffect"
    // shows and plays with its glow, bossRoomTurnOn is set and the music on "BgmManager" switches
    // to the boss track. Nothing inside an other world or once the braziers are lit.
    void ActiveBossRoomLight();
    // The floor portal on a door's "FloorPortal" child; null without a door or portal.
    static PortalObjectScript* FloorPortalOf(rt::GameObject* door);

    // --- Wall torches and room lights ---
    // Which way a torch faces: the wall it hangs on.
    enum class TorchFacing { top, bottom, left, right, unchanged };
    // One torch of a floor: where it stands from its room's cell origin and how it faces.
    struct TorchSpot {
        rt::Vec2i room;
        rt::Vec2 offset;
        TorchFacing facing = TorchFacing::unchanged;
    };
    // The torches of the current floor in the order they are handed out, with the template they
    // are made from ("" where the floor has no torch layout: the slime worlds, world 10, the
    // demon realm). A tower floor: two per wall side of every room but the boss room, in map
    // order and sides left, right, top, bottom, for every side without a passage or a hidden
    // door that is not the entry room's door side: left (1.35, floor(rrs.y / 4) + 1.5) and
    // (1.35, ceil(0.75 rrs.y) + 1.5), right at x rs.x - 3.35 and the same heights, top
    // (floor(rrs.x / 4) + 3.5, rs.y - 3.35) and (ceil(0.75 rrs.x) + 2.5, rs.y - 3.35), bottom at
    // the same x and y 0.5. The other way and the other worlds 0-9 have fixed layouts of their
    // one room.
    std::vector<TorchSpot> TorchLayout() const;
    // The torch template of the floor ("" for none): tower floors and the other way by style
    // ("TorchObj0".."TorchObj4", "RedTorchObjNightmare", ...), the worlds by their kind.
    std::string TorchTemplateName() const;
    static std::string TorchNameByStyle(int style);
    // The flame's direction in degrees (0 right, 90 up) of a torch facing `facing`: "FireEffect"
    // turned (-90, 0, 0) for the top and bottom walls sends its flame up, (0, -90, 0) for the left
    // wall to the left and (0, 90, 0) for the right wall to the right. The one place where the
    // turn of a torch's flame is decided; nullopt keeps the flame as it is.
    static std::optional<float> TorchFlameDirection(TorchFacing facing);
    // Hangs `torch` on its wall: "Top" shown on the top wall, "Right" on the side walls (scale
    // (-1, 1) on the left, (1, 1) on the right), neither on the bottom wall; the flame turned by
    // TorchFlameDirection and its glow "Light 2D" unturned.
    static void ApplyTorchFacing(rt::GameObject& torch, TorchFacing facing);
    // The floor's torches (part of SettingMap, after the doors): the torches of TorchLayout, made
    // dark (flame stopped, glow off) from the template, or the previous floor's moved when their
    // count matches and the style stays; every torch is listed under its room in torchsRoomList
    // (single-room floors under (0, 0)). Worlds 0-5 also get four corner braziers, made new. The
    // demon realm and the slime worlds get none; world 10 keeps what it has.
    void SetFireTorchObjects();
    // The torches of `roomPos` lit (their flames play, their glows fade in by 0.025 a frame) or
    // put out (flames stop, glows fade out); nothing for a room without a list.
    void SetRoomLightAndObjects(rt::Vec2i roomPos, bool on);
    std::vector<rt::Ref<rt::GameObject>> torchObjs;
    int torchObjNum = 0;
    std::map<std::pair<int, int>, std::vector<rt::Ref<rt::GameObject>>> torchsRoomList;
    std::vector<rt::Ref<rt::GameObject>> brazierObjs;
    // The torch template the torches of torchObjs were made from.
    std::string torchTemplate;
    // Set in the scene: the backdrop behind the floor and its colour per style number. Each
    // painting shows it at the middle of the grid (z 10) in the demon realm's exterior colour, the
    // style's colour, or opaque black for a style without one.
    rt::Ref<rt::GameObject> infiniteBackground;
    std::vector<rt::Color> towerBackgroundColors;
    rt::Color BackdropColor() const;
    void SetBackdrop();

    // --- Side portals, the dark merchant and the quick portals ---
    // The slime-world portal (kind 8) and the other-way portal (kind 5): the one of its kind made
    // earlier on this floor is destroyed, a new one stands open with its clear effect at `at`,
    // leading to (worldType, floor, difficult).
    void CreateSlimeDungeonPortal(rt::Vec2 at, int worldType, int floor, int difficult);
    void CreateOtherWayPortal(rt::Vec2 at, int worldType, int floor, int difficult);
    static constexpr const char* kSlimeDungeonPortalPath = "Prefabs/System/SlimeDungeonPortal";
    static constexpr const char* kOtherWayPortalPath = "Prefabs/System/OtherWayPortal";
    // The portal an other-world item opens: removes the one an earlier call made (one stands at
    // a time), builds "OtherWorldPortal" at `at` (under "Objects", so it goes with the floor) as
    // an open floor portal of kind 5 that remembers the target (worldType, floor, difficult),
    // and keeps it in otherWorldItemPortal.
    void CreateOtherWorldPortal(rt::Vec2 at, int worldType, int floor, int difficult);
    static constexpr const char* OtherWorldItemPortalName = "OtherWorldPortal";
    static constexpr int OtherWorldItemPortalKind = 5;
    // The dark merchant out (on) at the boss room's centre, or in; its "Speech" follows.
    void DarkShopNpcOn(bool on);
    void DarkShopNpcOnAtPosition(rt::Vec2 position, bool on);
    void DarkShopNpcMarkOn(bool on);

    // The quick portal slots of the floor (part of SettingMap): every slot free, every portal
    // hidden; on a floor of more than one room, x outer and y inner, the boss room takes slot 4
    // and every other room but the entry room with exactly one passage, whose parent is not the
    // boss room, the next of slots 0-3 while one is free.
    void ResetPosQuickHomeDungeonPortal();
    // True when `pos` is the room of one of the used slots 0.. whose pair is on.
    bool CheckRoomSetOkQuickHomeProtal(rt::Vec2i pos) const;
    // Entering a room: a used slot's pair is switched on (the home portal in the corner across
    // from the room's passage, the dungeon portal in the entry room by the door's side); the boss
    // room's only with the floor's clear count at zero.
    void CheckAndSetRoomActiveQuickHomePortal(rt::Vec2i pos);
    // The boss room's pair (slot 4): the home portal by its passage, the dungeon portal 4.8 from
    // the entry room's centre away from the entry door; types 4 and 104.
    void CheckAndSetBossRoomActiveQuickHomePortal(rt::Vec2i pos);
    // Where the partner of the quick portal of type n stands (n 0..4: dungeon portal n; 100..104:
    // home portal n - 100), playing its "OnEffect"; (0, 0) for any other n or a hidden portal.
    rt::Vec2 GetQuickPortalPositionAndPlayOnParticle(int n);
    // The room of slot i (0..4); (-1, -1) outside the slots.
    rt::Vec2i GetQuickDungeonPortalPos(int i) const {
        return i >= 0 && i < static_cast<int>(quickDungeonPortalPos.size()) ? quickDungeonPortalPos[static_cast<std::size_t>(i)]
                                                                            : rt::Vec2i{-1, -1};
    }
    rt::Vec2i GetSetOkQuickDungeonPortalPos(int i) const {
        return i >= 0 && i < static_cast<int>(setOkQuickDungeonPortalPos.size())
                   ? setOkQuickDungeonPortalPos[static_cast<std::size_t>(i)]
                   : rt::Vec2i{-1, -1};
    }
    // Where home portal i (in room `room`) and dungeon portal i stand, by the rules above.
    rt::Vec2 QuickHomePortalSpot(rt::Vec2i room) const;
    rt::Vec2 QuickDungeonPortalSpot(int slot) const;
    static constexpr int kQuickPortalSlots = 5;
    std::array<rt::Ref<rt::GameObject>, kQuickPortalSlots> quickHomePortals{};
    std::array<rt::Ref<rt::GameObject>, kQuickPortalSlots> quickDungeonPortals{};

    // --- Steps of other parts of the floor, called at their places ---
    // Places a door controller ("SecretDoorController" under objectsTf), two statues and their
    // floor marks at every hidden door of the floor (not in the entry or boss room).
    void SpawnSecretDoorGimmicks();
    // The magic-circle room and the town of a tower floor (part of SettingMap): first
    // DisableMagicCircle; the candidates are the rooms of `map`, in map order, other than the
    // entry room, the boss room and the rooms joined to either by a passage, and other than
    // unopened secret rooms; without one nothing more happens. With TownIsSet (the stored
    // "LastClearTowerBoss" and the stage's tower position) the blacksmith's flag is set, it is
    // placed by BlacksmithPlacement and shown, and its marks are turned to face the way it does.
    // Without a town the blacksmith's flag is cleared and it is hidden. The circle itself (its
    // room drawn among the candidates, its colour) is not built yet, so nothing is drawn.
    void SetMagicCircleRoom();
    // Hides the red and blue circles and every town NPC whose flag is set, clearing those flags,
    // and always the yellow circle; the knights and the dark merchant stay as they are.
    void DisableMagicCircle();
    // Registers both knights in the entry room (MonsterManager::FirstSetRoom), only when the
    // town placed them on this floor (knightsPlaced); called by the monster placement.
    void FirstSetRoom();
    // A town stands on the tower position (towerType, towerDifficult) when the last beaten tower
    // lord's index lastClearTowerBoss (tower + 13 x difficulty) + 1 reaches its index.
    static bool TownIsSet(int lastClearTowerBoss, int towerType, int towerDifficult);
    // The blacksmith's spot from A = the entry cell's origin + (3, 1), by the entry door's side,
    // with rrs = realRoomSize: left (0.33 rrs.x, 2), right (0.67 rrs.x, 2), top (2, 0.67 rrs.y),
    // bottom (2, 0.33 rrs.y); it faces away (mirrored) on every side but the right.
    struct NpcPlacement {
        rt::Vec2 offset;
        bool mirrored = false;
    };
    static NpcPlacement BlacksmithPlacement(Direc entrySide, rt::Vec2i realRoomSize);
    // The stage merchant's spot, on the other side of the entry door from the blacksmith: left
    // (0.67 rrs.x, 2), right (0.33 rrs.x, 2), top (2, 0.33 rrs.y), bottom (2, 0.67 rrs.y); it
    // faces away (mirrored) on every side but the right.
    static NpcPlacement MerchantPlacement(Direc entrySide, rt::Vec2i realRoomSize);
    // Every town figure's spot by the entry door's side (offsets from A, as above); `turn` tells
    // whether the figure is turned at all (the puppet on the top and bottom walls, the storage
    // box and the goddess keep the way they face).
    enum class TownNpc { blacksmith, merchant, puppet, quest, storageBox, goddess, knight0, knight1 };
    struct TownSpot {
        rt::Vec2 offset;
        bool turn = false;
        bool mirrored = false;
    };
    static TownSpot TownPlacement(TownNpc npc, Direc entrySide, rt::Vec2i realRoomSize);
    // The town figure's object; null for none.
    rt::GameObject* TownNpcObject(TownNpc npc) const;
    // The goddess stands in the town from this last beaten tower lord on (tower 12 at Normal).
    static constexpr int kGoddessFromLastClear = 12;
    // The quest giver's marks: t = 1 shows "Question" unless "Exclamation" is shown; t = 0 hides
    // both; any other t hides "Question" and shows "Exclamation".
    void QuestNpcMarkOn(int t);
    // The goddess's transform's object when she is shown, else null.
    rt::GameObject* ActiveGoddess() const;
    rt::GameObject* GetQuestNpcTransform() const;
    rt::GameObject* GetBlacksmithNpcTransform() const;
    // Gives `npc` a speech-bubble controller (adding one when it has none) with the default
    // resource path; nothing for no NPC.
    static void AttachChatter(rt::GameObject* npc, const std::string& resourcePath);
    // Keeps the marks readable on a mirrored NPC: with the NPC's horizontal scale above 0
    // "Speech" is unmirrored, and a mirrored "Question" and "Exclamation" both take "Question"'s
    // scale with x flipped; otherwise "Speech" is mirrored, and an unmirrored "Question" and
    // "Exclamation" both take it flipped. Missing marks are skipped.
    static void ForceSetNpcMarkIconEffectDirec(rt::GameObject* npc);
    // --- Secret rooms ---
    // Adds up to that many secret rooms beyond walls without a passage (never from the entry or
    // boss room); fewer when no wall has a free cell beyond it.
    void CreateSecretRooms(int secretRoomCount);
    // One draw of the kinds: gold 30 %, Zirl 25 %, monster trap 13 %, dark shop 19 %, chest 13 %.
    static DungeonGenerator::SecretRoomType GetRandomSecretRoomType();
    // Where the door controller of a hidden door on side d stands: the room centre moved to one
    // tile inside that wall; and where its two statues stand relative to it.
    rt::Vec2 SecretDoorPoint(rt::Vec2i room, Direc d) const;
    static std::array<rt::Vec2, 2> SecretStatueOffsets(Direc d);
    // Opens the hidden door on side openDir of the room at currentRoomPos: both walls become
    // passages, the marks go, the camera limits widen, the camera shakes and the reveal starts.
    // Nothing for a cell off the floor, a side without a hidden door or a missing secret room.
    void OpenSecretDoor(rt::Vec2i currentRoomPos, Direc openDir);
    // Paints the opened room line by line outwards from the door (0.03 s of game time apart),
    // updates the path graph over it 0.1 s later and fills it.
    rt::Routine AnimateSecretRoomReveal(rt::Vec2i secretRoom, Direc openDir);
    // The tiles the reveal sets, in its order (ties kept in the order GetMapTileData gives).
    std::vector<MapTileData::Entry> SecretRevealTiles(rt::Vec2i secretRoom, Direc openDir) const;
    // Fills an opened secret room by kind.
    void PopulateSecretRoom(DungeonGenerator::Room& openedRoom, rt::Vec2i parentRoomPos);
    // The Zirl of a Zirl room at difficulty k in tower t, times K when upgraded (K 1 otherwise).
    static int SecretRoomZirlMean(int k, int t, int K, bool upgraded);
    // The gold of a gold room at stage level L and difficulty k, times K when upgraded.
    static rt::BigInt SecretRoomGold(int L, int k, int K, bool upgraded);
    // c spread over min(c, 60) balls, the first c mod n one more.
    static std::vector<int> SplitIntoBalls(int c);
    static constexpr float kRevealLineSeconds = 0.03f;
    static constexpr float kRevealGraphDelay = 0.1f;
    // The ordinary room whose hidden door opened last.
    rt::Vec2i secretRoomParentPos{};
    // Shows the goddess NPC's mark "Exclamation" while the inventory holds an other-world ticket
    // of difficulty 0 to 8, otherwise hides it (goddessNpcMarkOn keeps the answer; without the
    // goddess only the flag changes).
    void GoddessNpcMarkCheckAndSet();
    bool goddessNpcMarkOn = false;
    // The rest of the town, made once (awake), and whether each belongs to the current floor.
    rt::Ref<rt::GameObject> goddessNPC;
    rt::Ref<rt::GameObject> questNPC;
    rt::Ref<rt::GameObject> puppetNPC;
    rt::Ref<rt::GameObject> storageBoxNPC;
    rt::Ref<rt::GameObject> blueMagicCircle;
    rt::Ref<rt::GameObject> redMagicCircle;
    rt::Ref<rt::GameObject> yellowMagicCircle;
    bool goddessNpcOn = false;
    bool questNpcOn = false;
    bool puppetNpcOn = false;
    bool storageBoxNpcOn = false;
    // Shows (on) or hides the exclamation mark "Exclamation" over the blacksmith NPC; nothing
    // without the NPC.
    void BlacksmithNpcMarkOn(bool on);
    // Shows (on) or hides the stage merchant's mark "Speech"; nothing without the merchant.
    void ShopNpcMarkOn(bool on);
    // The room map's calls on entering and leaving a room: the room's magic circle (and, in the
    // entry room, the yellow circle and town NPCs) shown or hidden, its torches and objects lit
    // or put out, the boss room's lights, and the quick home portal of a quick-portal room.
    void SetActiveMagicCircle(rt::Vec2i chkPos, bool on);

    // --- The current floor ---
    DungeonGenerator::RoomMap map;
    int width = 1;
    int height = 1;
    int mapSize = 0;
    rt::Vec2i realRoomSize{};
    rt::Vec2i roomSize{};
    rt::Vec2i firstPos{};
    rt::Vec2i bossPos{};
    rt::Vec2i treasurePos{};
    Direc firstDirec = Direc::left;
    Direc bossDirec = Direc::left;
    bool otherWorld = false;
    // Style of the current floor; -1 before the first floor.
    int saveTowerStyle = -1;
    // The style (or the demon-realm state) differs from the previous floor's.
    bool deferenceStyle = false;
    std::shared_ptr<const DemonRealmEnvironment> demonRealmEnvironment;
    // The floor's tile map ("Grid/TileMap_Base") and its renderer, taken in awake.
    rt::Ref<rt::Tilemap> tilemap;
    rt::Ref<rt::TilemapRenderer> tilemapRenderer;
    // The tile map's own material (its renderer's, taken in awake unless set before), and the
    // one the current floor's tile map takes.
    std::shared_ptr<rt::Material> standardTileMaterial;
    std::shared_ptr<rt::Material> currentTileMaterial;
    // Set in the scene: the carpet sprite under the entry point.
    rt::Ref<rt::GameObject> carpetObj;
    rt::Ref<rt::GameObject> objectsTf;
    // The blacksmith, made once (awake), and whether it belongs to the current floor.
    static constexpr const char* kBlacksmithChatter = "NpcChatter/Blacksmith";
    rt::Ref<rt::GameObject> blacksmithNPC;
    bool blacksmithNpcOn = false;
    // The stage merchant (made once in awake, like the blacksmith) and whether it belongs to the
    // current floor.
    static constexpr const char* kShopChatter = "NpcChatter/Merchant";
    rt::Ref<rt::GameObject> shopNPC;
    bool shopNpcOn = false;
    // The town's guard knights and the dark merchant, hidden in other worlds.
    rt::Ref<rt::GameObject> knightNPC0;
    rt::Ref<rt::GameObject> knightNPC1;
    // The town placed and set up the knights on this floor.
    bool knightsPlaced = false;
    rt::Ref<rt::GameObject> darkShopNPC;
    bool darkShopNpcOn = false;
    // Side portals of the floor; the other world's exit portal is otherWorldPortal.
    rt::Ref<rt::GameObject> otherWorldPortal;
    rt::Ref<rt::GameObject> otherWayPortal;
    rt::Ref<rt::GameObject> slimeDungeonPortal;
    // The portal the last other-world item opened (CreateOtherWorldPortal); empty without one.
    rt::Ref<rt::GameObject> otherWorldItemPortal;
    // The exit portal's kind and place in this other world; kind -1 when it has none.
    int otherWorldPortalKind = -1;
    rt::Vec2 otherWorldPortalPos{};
    // The floor's quick portal slots (rooms, and rooms whose pair is on) and its magic circle;
    // magicCircleType 0 is the red circle, 1 the blue.
    int amountQuickHomePortalNum = 0;
    std::array<rt::Vec2i, 5> quickDungeonPortalPos{};
    std::array<rt::Vec2i, 5> setOkQuickDungeonPortalPos{};
    rt::Vec2i magicRoomPos{};
    bool redMagicCircleOn = false;
    bool blueMagicCircleOn = false;
    int magicCircleType = 0;
    // The floor's entry and boss doors (empty when the floor has none).
    rt::Ref<rt::GameObject> firstDoor;
    rt::Ref<rt::GameObject> bossDoor;
    // The boss room's skull braziers: 4 on tower floors, none inside other worlds.
    std::vector<rt::Ref<rt::GameObject>> skullLightObj;
    int skullLightNum = 0;
    // The skull braziers have been lit on this floor.
    bool bossRoomTurnOn = false;
    // The last secret-room roll (tower floors), for the secret-room step.
    std::optional<SecretRoomRoll> lastSecretRoomRoll;
    // The last graph handed to the path finder.
    std::optional<PathGraphRequest> lastGraphRequest;

private:
    void LayOutOtherWorld();
    void PlacePlayerAndCamera(rt::Vec2 start);
    void SetCameraLimits(float left, float bottom, float right, float top);
    void ShowCarpet(rt::Vec2 at, float scale, const std::string& sprite, const rt::Color* color);
    void HideCarpet(bool clearSprite);
    void PlaceExitPortal(int kind, rt::Vec2 at);
    void DestroySidePortals();
    rt::Vec2 CellOrigin(rt::Vec2i p) const;
    // The player's start point in the entry room (integer halves).
    rt::Vec2 EntryStartPoint() const;
    bool InGrid(rt::Vec2i p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }

    StageManager* Stage();
    rt::FollowCamera* FollowCam();

    rt::Ref<StageManager> stageManager;
    rt::Ref<ArtifactManager> artifactManager;
    rt::Ref<MapCheckManager> mapCheckManager;
    rt::Ref<rt::FollowCamera> followCamera;
    rt::Ref<BackgroundMusicManager> backgroundMusicManager;

    rt::GameObject* MakeDoor(Direc side, rt::Vec2i room, int portalKind, bool curtainsShown);
    // A previous floor's object hidden at once and forgotten; it is destroyed with "Objects"'
    // other children, or here when there is no "Objects".
    void HideOldObject(rt::Ref<rt::GameObject>& ref);
    // The previous floor's doors and braziers, each as HideOldObject.
    void HideOldDoorsAndBraziers();
    // The town NPCs, made hidden at the scene's root once (kept when already set).
    void MakeTownNpcs();
    // Puts a town NPC at `at` from the entry room's corner, turned, shown, its marks readable.
    void PlaceTownNpc(rt::GameObject* npc, const TownSpot& at);
    // StageManager::towerStyle of the tower position (kept inside the towers; tower 0 without a
    // stage).
    int CurrentTowerStyle() const;
};

}  // namespace game
