// The room map of the current floor: one icon per grid cell in the HUD, the room triggers, the
// effects of entering a room, and the switch between the room map and the open-world minimap.
//
// Widgets (found in awake): the icon grid "Canvas/NormalPanel/MapInfo" (a grid layout; icons are
// laid out in creation order, rows of w cells, the top row y = h - 1 first), the floor's name
// "Canvas/NormalPanel/MapTitle/Text" and the pick-up panel "Canvas/NormalPanel/GetItemPanel"; each
// may be missing, and what needs it is then skipped. When "Canvas/NormalPanel/ClearPortalPercent"
// exists, awake gives it the special-portal chance panel (ClearPortalPercentUI), hovered through
// the map title and the icon grid. Awake also finds the open-world minimap
// "Canvas/NormalPanel/MinimapPanel/MinimapOpenWorld" (a warning when it is missing); other worlds
// of kind 0 to 20 show it in place of the icon grid, tower floors switch it off. A room icon is an instance of
// kRoomIconTemplate named "RoomIcon" + x + y (an image with the door shape and colour, a child
// image "PlusIcon" with the room's mark); a room trigger is an instance of kRoomCheckerTemplate
// named "RoomChecker" + x + "_" + y (a box trigger with a RoomCheckerInfo). Without a template nothing of that kind is made.
//
// Room states: 0 unseen, 1 current (the player is in it), 2 seen. A state moves 0 -> 1 on the
// first entry (0 -> 2 on a reveal), 1 -> 2 when the player enters another room, 2 -> 1 on
// re-entry; it never returns to 0 on the same floor.
//
// Entering a room (ChangeMapInfo(pos, 1, false)) keeps the monsters, dropped items and magic
// circles of the 3 x 3 block of rooms around pos awake (MonsterManager::SetActiveMonster,
// EffectManager::SetActiveItems) and puts the rooms that leave the block to sleep; only the cells
// that join or leave the block are switched. Re-entering the current room changes nothing.
//
// Every operation that looks a room up first checks that the room tables exist and hold it, and
// otherwise does nothing.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "common/room_key.h"
#include "dungeon/minimap_open_world.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt

namespace game {

class DungeonGenerationSystem;
class EffectManager;
class MonsterManager;
class StageManager;

class MapCheckManager : public rt::Component {
public:
    static constexpr const char* kRoomIconTemplate = "Prefabs/UI/RoomIconUI";
    static constexpr const char* kRoomCheckerTemplate = "Prefabs/System/RoomChecker";
    static constexpr const char* kDoorSpriteRoot = "Images/UI/DirecUI/";
    static constexpr rt::Vec2i kNoRoom{-100, -100};
    static constexpr float kMapSide = 240.0f;  // canvas units; a cell is kMapSide / w square

    // Colours by room state (0 unseen, 1 current, 2 seen).
    using StateColors = std::array<rt::Color, 3>;
    static constexpr rt::Color kUnseen{0.2471f, 0.2118f, 0.2f, 0.5f};
    static constexpr StateColors kRoomLvColors{kUnseen, {1, 1, 1, 0.6f}, {0.5943f, 0.5383f, 0.5196f, 0.5f}};
    static constexpr StateColors kRoomStartColors{kUnseen, {1, 1, 0.6478f, 0.6f}, {0.6875f, 0.6981f, 0.393f, 0.5f}};
    static constexpr StateColors kRoomBossColors{kUnseen, {0.7162f, 0.6667f, 1, 0.6f}, {0.3647f, 0.326f, 0.6321f, 0.5f}};
    static constexpr StateColors kRoomHpRoomColors{kUnseen, {1, 0.5255f, 0.551f, 0.6f}, {0.6415f, 0.3672f, 0.3712f, 0.5f}};
    static constexpr StateColors kRoomMpRoomColors{kUnseen, {0.5255f, 0.6425f, 1, 0.6f}, {0.3422f, 0.4497f, 0.7453f, 0.5f}};
    static constexpr StateColors kRoomBonusColors{kUnseen, {1, 0.6014f, 0.1478f, 0.6f}, {0.7044f, 0.4798f, 0.2193f, 0.5f}};
    // By quick-portal slot; slot 4 is the boss room's portal.
    static constexpr std::array<StateColors, 5> kRoomQuickPortalRoomColors{{
        {kUnseen, {0.4591f, 1, 0.9011f, 0.6f}, {0.1665f, 0.5387f, 0.5755f, 0.5f}},
        {kUnseen, {0.5214f, 1, 0.4119f, 0.6f}, {0.2808f, 0.5566f, 0.2188f, 0.5f}},
        {kUnseen, {1, 0.7374f, 0.3553f, 0.6f}, {0.6887f, 0.4781f, 0.1733f, 0.5f}},
        {kUnseen, {0.8113f, 0.3955f, 0.7926f, 0.6f}, {0.5472f, 0.1996f, 0.5316f, 0.5f}},
        {kUnseen, {0.7162f, 0.6667f, 1, 0.6f}, {0.3647f, 0.326f, 0.6321f, 0.5f}},
    }};

    template <class V>
    using RoomTable = std::map<rt::Vec2i, V, RoomKeyLess>;

    // Registers the room trigger template: a box trigger with a RoomCheckerInfo.
    static void RegisterRoomCheckerTemplate();

    // Loads the five mark sprites.
    MapCheckManager();
    // Finds the widgets and the managers on its own host (see the file comment).
    void awake() override;

    // The floor's name: StageManager::GetStageName(false).
    void SetMapNameText();
    // Builds the map of a new floor of w x h cells of roomSizeX x roomSizeY tiles: the icons
    // (top row first), one trigger per room of the floor's room table at (roomSizeX / 2 +
    // roomSizeX x - 1, roomSizeY / 2 + roomSizeY y - 2) sized (roomSizeX - 7, roomSizeY - 5),
    // every room unseen; the map is shown unless the floor is 1 x 1.
    void CheckColliderSetting(int w, int h, int roomSizeX, int roomSizeY);
    // Destroys every trigger and icon; the tables become none.
    void AllRoomCheckerRemove();
    // True when the player is in room pos (state 1).
    bool CheckMapInStatus(rt::Vec2i pos) const;
    // Sets a room's state: stat 1 without artifact is the player entering pos; artifact true is
    // a reveal on the map only (no lights, no upgrade check).
    void ChangeMapInfo(rt::Vec2i pos, int stat, bool artifact);
    // The reveal levels of the magic glasses: the layout and the boss room (1), with the
    // magic-circle and quick-portal rooms (2), with the quest-monster rooms (3); each ends with
    // the player entering the entry room.
    void MapPartialRoomView(int level);
    // Every room seen with its full colour and mark, then the player enters the entry room.
    void MapAllRoomDirectionView();
    // Shows the room-grid map and switches the open-world minimap off.
    void EnableRoomBasedMinimap();
    // Hides the room-grid map and shows the open-world minimap in `mode`.
    void EnableOpenWorldMinimap(MinimapOpenWorld::DisplayMode mode);
    // Hides both maps (the minimap's mode becomes Disabled).
    void DisableAllMinimaps();

    // The quest monsters' marks: one walked from room `from` to room `to`, one stands in a room,
    // one left a room (died), and every mark is dropped. A mark shows only once its room is seen.
    void MoveQuestMonsterRoom(rt::Vec2i from, rt::Vec2i to);
    void RegisterQuestMonsterRoom(rt::Vec2i room);
    void UnregisterQuestMonsterRoom(rt::Vec2i room);
    void ClearQuestMonsterData();

    // --- Fields ---
    rt::Sprite startSprite, healSprite, endRoomSprite, bossSprite, questMonsterSprite;
    rt::Ref<StageManager> stageManager;
    rt::Ref<EffectManager> effectManager;
    rt::Ref<MonsterManager> monsterManager;
    rt::Ref<DungeonGenerationSystem> dungeonGenerationSystem;
    rt::Ref<rt::Text> mapNameText;
    rt::Ref<rt::GameObject> mapUiParent;
    rt::Ref<rt::GameObject> getItemPanel;
    std::optional<RoomTable<rt::Ref<rt::GameObject>>> roomUIs;
    std::optional<RoomTable<rt::Ref<rt::GameObject>>> checkCols;
    std::optional<RoomTable<int>> state;
    // The icons' keys in creation order (top row first, left to right).
    std::vector<rt::Vec2i> iconOrder;
    int width = 0;
    int height = 0;
    std::set<rt::Vec2i, RoomKeyLess> questMonsterRooms;
    // "Canvas/NormalPanel/MinimapPanel/MinimapOpenWorld"; none when the HUD lacks it.
    rt::Ref<MinimapOpenWorld> minimapOpenWorld;
    rt::Vec2i pastRoom = kNoRoom;

private:
    bool IsInMapGrid(rt::Vec2i pos) const;
    bool HasState(rt::Vec2i pos) const { return state && state->contains(pos); }
    bool IsFloorRoom(rt::Vec2i pos) const;
    void SetState(rt::Vec2i pos, int s);
    void SetRoomColor(rt::Vec2i room, bool first);
    // The icon's own image and its "PlusIcon" mark image (null when missing).
    rt::Image* IconImage(rt::Vec2i room) const;
    rt::Image* MarkImage(rt::Vec2i room) const;
    void ShowMark(rt::Vec2i room, const rt::Sprite& sprite);
    void SetDoorSprite(rt::Vec2i room);
    void SwitchRoomsAround(rt::Vec2i pos);
    void SetMapShown(bool shown);
    // The colours and mark of the magic-circle room while the floor has a circle.
    const StateColors* MagicCircleColors() const;
};

}  // namespace game
