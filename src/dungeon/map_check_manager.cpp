/*
 * Builds the HUD's room map of a floor and drives what changes as the player walks from room to
 * room. CheckColliderSetting fills three tables keyed by room cell (icons, triggers, states), and
 * lookups find nothing until it has run. ChangeMapInfo then carries each entry or reveal: it
 * changes the state, wakes and sleeps nearby rooms, switches lights and repaints icons through
 * SetRoomColor. pastRoom holds the room being left, so it is overwritten only after the steps that
 * compare against it. Both reveal methods end in the same call, and quest marks live in a separate
 * set that SetRoomColor consults.
 */
#include "dungeon/map_check_manager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "hud/clear_portal_percent_ui.h"
#include "monsters/monster_manager.h"
#include "monsters/room_checker_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/upgrade_item_ui.h"
#include "input/controller_setting_ui.h"

namespace game {

namespace {

// MarkImage finds the mark by this child name, so the icon template must use the same one;
// otherwise rooms are coloured but show no mark.
constexpr const char* kMarkChild = "PlusIcon";

}  // namespace

// Has to run before CheckColliderSetting, which skips the triggers when the template is not
// registered. The box has no size and the checker no room here; both are set on each instance.
void MapCheckManager::RegisterRoomCheckerTemplate() {
    rt::Scene::registerTemplate(kRoomCheckerTemplate, [](rt::GameObject& root) {
        root.addComponent<rt::BoxCollider2D>()->setTrigger(true);
        root.addComponent<RoomCheckerInfo>();
    });
}

MapCheckManager::MapCheckManager()
    : startSprite(rt::Art::sprite("Images/UI/MapMark/Start")),
      healSprite(rt::Art::sprite("Images/UI/MapMark/Heal")),
      endRoomSprite(rt::Art::sprite("Images/UI/MapMark/EndRoom")),
      bossSprite(rt::Art::sprite("Images/UI/MapMark/Boss")),
      questMonsterSprite(rt::Art::sprite("Images/UI/MapMark/QuestMonster")) {}

// The managers are fetched before the canvas is looked up, so entering rooms still works on a
// scene without a HUD; only the widget references then stay empty.
void MapCheckManager::awake() {
    rt::GameObject& self = gameObject();
    stageManager = self.getComponent<StageManager>();
    effectManager = self.getComponent<EffectManager>();
    monsterManager = self.getComponent<MonsterManager>();
    dungeonGenerationSystem = self.getComponent<DungeonGenerationSystem>();
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    if (!canvas) {
        rt::Log::warning("Canvas not found! MinimapOpenWorld will not be available.");
        return;
    }
    mapUiParent = rt::Ref<rt::GameObject>(canvas->find("NormalPanel/MapInfo"));
    mapNameText = rt::findComponent<rt::Text>(*canvas, "NormalPanel/MapTitle/Text");
    getItemPanel = rt::Ref<rt::GameObject>(canvas->find("NormalPanel/GetItemPanel"));
    // Init receives the icon grid and the stage manager, so both must have been looked up by this
    // point.
    if (rt::GameObject* percent = canvas->find("NormalPanel/ClearPortalPercent")) {
        auto* chances = percent->getOrAddComponent<ClearPortalPercentUI>();
        chances->Init(canvas->find("NormalPanel/MapTitle"), mapUiParent.get(), stageManager.get());
    }
    minimapOpenWorld = rt::findComponent<MinimapOpenWorld>(*canvas, MinimapOpenWorld::kMinimapPath);
    if (!minimapOpenWorld) rt::Log::warning("MinimapOpenWorld not found in Canvas!");
}

void MapCheckManager::SetMapNameText() {
    rt::Text* text = mapNameText.get();
    const StageManager* stage = stageManager.get();
    if (text && stage) text->setText(stage->GetStageName(false));
}

// ---------------------------------------------------------------------------------------------
// Building the map

void MapCheckManager::CheckColliderSetting(int w, int h, int roomSizeX, int roomSizeY) {
    // The name is refreshed first, and pastRoom goes back to kNoRoom so that the first entry on
    // the new floor does not treat a room of the old floor as the one being left.
    SetMapNameText();
    pastRoom = kNoRoom;

    rt::GameObject* parent = mapUiParent.get();
    // The map keeps a fixed width however many cells it has: 4 columns give cells of 240 / 4 = 60
    // units. A width of 0 or less is taken as 1 to avoid dividing by zero.
    const float cell = kMapSide / static_cast<float>(w > 0 ? w : 1);
    if (parent)
        if (auto* grid = parent->getComponent<rt::GridLayoutGroup>()) {
            grid->setCellSize({cell, cell});
            grid->setConstraint(rt::GridLayoutGroup::Constraint::FixedColumnCount);
            grid->setConstraintCount(w);
        }

    // The old icons and triggers must go while the tables still refer to them; emplacing new
    // tables first would leave the objects in the scene with nothing to destroy them. That call
    // leaves the states alone, so they are dropped separately.
    AllRoomCheckerRemove();
    state.reset();
    width = w;
    height = h;
    roomUIs.emplace();
    checkCols.emplace();
    state.emplace();
    iconOrder.clear();

    rt::Scene& sc = scene();
    if (rt::Scene::hasTemplate(kRoomIconTemplate)) {
        // The grid layout places children in creation order, so the highest y comes first. A 3 x 2
        // floor gives (0,1), (1,1), (2,1), (0,0), (1,0), (2,0). Every cell gets an icon, with or
        // without a room in it.
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) {
                rt::GameObject* icon = sc.instantiate(kRoomIconTemplate, parent);
                if (!icon) continue;
                icon->setName("RoomIcon" + std::to_string(x) + std::to_string(y));
                icon->transform().setLocalScale({1.0f, 1.0f});
                if (rt::RectTransform* r = rt::rectOf(*icon)) r->setAnchoredPosition({0.0f, 0.0f});
                (*roomUIs)[{x, y}] = rt::Ref<rt::GameObject>(icon);
                // Recorded only for icons that were really made, so iconOrder and roomUIs hold the
                // same cells.
                iconOrder.push_back({x, y});
            }
    }

    if (const DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get()) {
        const bool canTrigger = rt::Scene::hasTemplate(kRoomCheckerTemplate);
        rt::GameObject* objects = sc.find("Objects");
        // States come from the dungeon's rooms, not from the grid: an empty cell has an icon but
        // no state, and a room outside the grid has a state but no icon. Lookups therefore test
        // the two tables separately.
        for (const DungeonGenerator::Room& room : dungeon->map) {
            (*state)[room.cell()] = 0;
            // Checked after the state is written, so the map still works without triggers.
            if (!canTrigger) continue;
            // With rooms of 20 x 16 tiles, room (1, 0) gets its trigger at (10 + 20 - 1, 8 + 0 -
            // 2) = (29, 6), sized 13 x 11. The box is smaller than the room, so triggers of
            // neighbouring rooms do not touch.
            const rt::Vec2 at{static_cast<float>(roomSizeX) * 0.5f + static_cast<float>(roomSizeX * room.x) - 1.0f,
                              static_cast<float>(roomSizeY) * 0.5f + static_cast<float>(roomSizeY * room.y) - 2.0f};
            rt::GameObject* trigger = sc.instantiate(kRoomCheckerTemplate, at, objects);
            if (!trigger) continue;
            trigger->setName("RoomChecker" + std::to_string(room.x) + "_" + std::to_string(room.y));
            if (auto* box = trigger->getComponent<rt::BoxCollider2D>())
                box->setSize({static_cast<float>(roomSizeX - 7), static_cast<float>(roomSizeY - 5)});
            // Tells the trigger which room it stands for; the template itself carries no
            // coordinates.
            if (auto* info = trigger->getComponent<RoomCheckerInfo>()) info->InitCheckerInfo(room.x, room.y);
            (*checkCols)[room.cell()] = rt::Ref<rt::GameObject>(trigger);
        }
    }

    SetMapShown(w > 1 || h > 1);
}

// Does nothing when the grid is already in the wanted state, so the pick-up panel is repositioned
// only when the visibility really changes.
void MapCheckManager::SetMapShown(bool shown) {
    rt::GameObject* parent = mapUiParent.get();
    if (!parent || parent->activeSelf() == shown) return;
    parent->setActive(shown);
    if (rt::GameObject* panel = getItemPanel.get())
        if (rt::RectTransform* r = rt::rectOf(*panel))
            r->setAnchoredPosition(ControllerSettingUI::GetItemPanelPosition(ControllerSettingUI::getItemTopView));
}

void MapCheckManager::AllRoomCheckerRemove() {
    rt::Scene& sc = scene();
    // Both tables have the same type, so one loop serves them. A table that was never built is
    // skipped, and so is an object that is already gone, which makes repeated calls harmless.
    for (auto* table : {&checkCols, &roomUIs}) {
        if (!*table) continue;
        for (auto& [pos, obj] : **table)
            if (rt::GameObject* o = obj.get()) sc.destroy(o);
        table->reset();
    }
    iconOrder.clear();
}

// ---------------------------------------------------------------------------------------------
// Lookups

bool MapCheckManager::IsInMapGrid(rt::Vec2i pos) const { return roomUIs && roomUIs->contains(pos); }

// Asks the dungeon rather than the icon grid, so an empty grid cell fails and a room outside the
// grid passes.
bool MapCheckManager::IsFloorRoom(rt::Vec2i pos) const {
    const DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    return dungeon && dungeon->map.Contains(pos);
}

bool MapCheckManager::CheckMapInStatus(rt::Vec2i pos) const {
    if (!state) return false;
    auto it = state->find(pos);
    return it != state->end() && it->second == 1;
}

// Changes existing entries only. Adding one here would turn an empty cell into a room for
// HasState.
void MapCheckManager::SetState(rt::Vec2i pos, int s) {
    if (!state) return;
    auto it = state->find(pos);
    if (it != state->end()) it->second = s;
}

// Null when the tables are not built, the cell has no icon, the icon object is gone or it has no
// image; callers test the result instead of checking each case.
rt::Image* MapCheckManager::IconImage(rt::Vec2i room) const {
    if (!roomUIs) return nullptr;
    auto it = roomUIs->find(room);
    rt::GameObject* icon = it != roomUIs->end() ? it->second.get() : nullptr;
    return icon ? icon->getComponent<rt::Image>() : nullptr;
}

rt::Image* MapCheckManager::MarkImage(rt::Vec2i room) const {
    if (!roomUIs) return nullptr;
    auto it = roomUIs->find(room);
    rt::GameObject* icon = it != roomUIs->end() ? it->second.get() : nullptr;
    return icon ? rt::findComponent<rt::Image>(*icon, kMarkChild) : nullptr;
}

// The sprite is set before the mark is activated, so it never appears with the picture of an
// earlier reason.
void MapCheckManager::ShowMark(rt::Vec2i room, const rt::Sprite& sprite) {
    if (rt::Image* mark = MarkImage(room)) {
        mark->setSprite(sprite);
        mark->gameObject().setActive(true);
    }
}

// The sprite's name is the root path plus the direction string the dungeon gives for this room, so
// each string it can return needs a sprite of that name.
void MapCheckManager::SetDoorSprite(rt::Vec2i room) {
    const DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    rt::Image* image = IconImage(room);
    if (dungeon && image) image->setSprite(rt::Art::sprite(kDoorSpriteRoot + dungeon->GetRoomDirectionString(room)));
}

// Type 0 gives the health colours and type 1 the mana colours. Null, for a floor without a red or
// blue circle or for another type, leaves the room plain and unmarked.
const MapCheckManager::StateColors* MapCheckManager::MagicCircleColors() const {
    const DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    if (!dungeon || !(dungeon->redMagicCircleOn || dungeon->blueMagicCircleOn)) return nullptr;
    if (dungeon->magicCircleType == 1) return &kRoomMpRoomColors;
    if (dungeon->magicCircleType == 0) return &kRoomHpRoomColors;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Colouring

void MapCheckManager::SetRoomColor(rt::Vec2i room, bool first) {
    // Both tests are needed: state->at below throws for a cell without a state, and a room outside
    // the grid has nothing to paint.
    if (!HasState(room) || !IsInMapGrid(room)) return;
    rt::Image* image = IconImage(room);
    rt::Image* mark = MarkImage(room);
    // Hidden first and shown again at the end only if a reason still holds, so a room that has
    // lost its quest monster also loses the mark.
    if (mark) mark->gameObject().setActive(false);
    const int s = state->at(room);
    const DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();

    const StateColors* colors = &kRoomLvColors;
    const rt::Sprite* sprite = nullptr;
    // The first matching reason wins: entry room, quest monster, boss, quick portal, magic circle.
    // A quest monster in the boss room thus covers the boss mark until it leaves. On a 1 x 1 floor
    // the boss test is off and the room falls through to the later ones.
    if (dungeon && room == dungeon->firstPos) {
        colors = &kRoomStartColors;
        sprite = &startSprite;
    } else if (questMonsterRooms.contains(room)) {
        colors = &kRoomBonusColors;
        sprite = &questMonsterSprite;
    } else if (dungeon && room == dungeon->bossPos && !(width == 1 && height == 1)) {
        colors = &kRoomBossColors;
        sprite = &bossSprite;
    } else {
        bool found = false;
        // The limit of 5 matches the size of the colour table, which is indexed by slot; a larger
        // portal count would read past its end.
        for (int i = 0; dungeon && i < dungeon->amountQuickHomePortalNum && i < 5; ++i)
            if (room == dungeon->GetQuickDungeonPortalPos(i)) {
                colors = &kRoomQuickPortalRoomColors[static_cast<std::size_t>(i)];
                sprite = &endRoomSprite;
                found = true;
                break;
            }
        if (!found && dungeon && room == dungeon->magicRoomPos)
            if (const StateColors* circle = MagicCircleColors()) {
                colors = circle;
                sprite = &healSprite;
            }
    }
    // The state picks the entry within the colours; a value outside 0 to 2 is shown as unseen.
    if (image) image->setColor((*colors)[static_cast<std::size_t>(s >= 0 && s <= 2 ? s : 0)]);
    // An unseen room keeps its mark hidden, since the mark would give away what is in it. Passing
    // first as true shows it regardless of the state.
    if (sprite && (first || s >= 1)) ShowMark(room, *sprite);
}

// ---------------------------------------------------------------------------------------------
// Entering or revealing a room

void MapCheckManager::SwitchRoomsAround(rt::Vec2i pos) {
    // A cell of one 3 x 3 block lies in the other exactly when it is at most one room from the
    // other block's centre on both axes.
    auto inBlock = [](rt::Vec2i cell, rt::Vec2i centre) {
        // The larger of the two axis distances decides, so diagonal neighbours belong to the
        // block.
        return std::max(std::abs(cell.x - centre.x), std::abs(cell.y - centre.y)) <= 1;
    };
    MonsterManager* monsters = monsterManager.get();
    EffectManager* effects = effectManager.get();
    // Cells of a block at the floor's edge may hold no room; they are dropped here, before the
    // managers are asked about them.
    auto switchRoom = [&](rt::Vec2i room, bool on) {
        if (!IsFloorRoom(room)) return;
        if (monsters) monsters->SetActiveMonster(room.x, room.y, on);
        if (effects) effects->SetActiveItems(room.x, room.y, on);
    };
    // The cells joining the block wake, then the cells leaving it sleep, x outer, y inner.
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            if (const rt::Vec2i cell{pos.x + i, pos.y + j}; !inBlock(cell, pastRoom)) switchRoom(cell, true);
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            if (const rt::Vec2i cell{pastRoom.x + i, pastRoom.y + j}; !inBlock(cell, pos)) switchRoom(cell, false);
}

// A cell without a state still runs through the rest, which lets a reveal walk across empty cells.
// Setting the state a room already has ends the call at once, so callers that need the entry
// effects must make sure the room is not current.
void MapCheckManager::ChangeMapInfo(rt::Vec2i pos, int stat, bool artifact) {
    const bool posHasIcon = IsInMapGrid(pos);
    bool first = false;
    if (HasState(pos)) {
        int& s = state->at(pos);
        if (s == stat) return;
        first = stat == 1 && s == 0;
        s = stat;
    }
    // States other than 1 are only stored; icon, lights and pastRoom stay as they are.
    if (stat != 1) return;

    // Must run before pastRoom is overwritten, because it compares the old block with the new one.
    // Reveals pass through here too.
    SwitchRoomsAround(pos);
    const bool pastHasIcon = IsInMapGrid(pastRoom);
    DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();

    if (!artifact) {
        // On the first entry of a floor pastRoom is kNoRoom, which has no icon and is no room, so
        // there is nothing to darken and the portal check is skipped as well.
        if (pastHasIcon) {
            if (posHasIcon && dungeon && !dungeon->CheckRoomSetOkQuickHomeProtal(pos))
                dungeon->CheckAndSetRoomActiveQuickHomePortal(pos);
            if (!(pos == pastRoom)) {
                // The state changes before the repaint, since SetRoomColor reads it to choose
                // between the current and the seen colour.
                SetState(pastRoom, 2);
                if (dungeon) dungeon->SetRoomLightAndObjects(pastRoom, false);
                SetRoomColor(pastRoom, first);
            } else {
                SetRoomColor(pos, first);
            }
        } else if (IsFloorRoom(pastRoom) && !(pastRoom == pos)) {
            // The secret room lies outside the grid: it has a state but no icon.
            SetState(pastRoom, 2);
            if (dungeon) dungeon->SetRoomLightAndObjects(pastRoom, false);
        }
        if (dungeon) {
            // These steps belong to a real entry only. They also run for a room without an icon,
            // and the upgrade check repeats on each return to the entry room.
            if (pos == dungeon->bossPos) dungeon->ActiveBossRoomLight();
            dungeon->SetRoomLightAndObjects(pos, true);
            if (pos == dungeon->firstPos)
                if (auto* upgrade = gameObject().getComponent<UpgradeItemUI>()) upgrade->StageStartCheckPossibleUpgrade();
        }
    } else if (pastHasIcon) {
        // A reveal repaints the room it steps away from but leaves its lights and objects
        // untouched.
        if (!(pos == pastRoom)) SetState(pastRoom, 2);
        SetRoomColor(pastRoom, first);
    }

    // From here on the old room is forgotten; pos is painted afterwards with its new state. The
    // door shape is set on the first entry only, because the icon keeps it.
    pastRoom = pos;
    if (posHasIcon) {
        SetRoomColor(pos, first);
        if (first) SetDoorSprite(pos);
    }
}

// ---------------------------------------------------------------------------------------------
// Reveals

void MapCheckManager::MapPartialRoomView(int level) {
    if (!state) return;
    // Level 1 and above overwrite every state with 2, so the states from before the reveal are
    // copied to know which rooms the player had already seen.
    const RoomTable<int> before = *state;
    const DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    for (rt::Vec2i pos : iconOrder) {
        SetDoorSprite(pos);
        auto it = state->find(pos);
        // Cells without a room have no state and take the unseen colour.
        const int s = it != state->end() ? it->second : 0;
        if (rt::Image* image = IconImage(pos)) image->setColor(kRoomLvColors[static_cast<std::size_t>(s)]);
        if (rt::Image* mark = MarkImage(pos)) mark->gameObject().setActive(false);
    }
    if (level > 0) {
        // The current room becomes 2 as well; without that, the closing ChangeMapInfo would find
        // the entry room already at 1 and do nothing.
        for (auto& [pos, s] : *state) s = 2;
        for (rt::Vec2i pos : iconOrder)
            if (rt::Image* image = IconImage(pos)) image->setColor(kRoomLvColors[2]);
        // Paints straight onto the icon with the seen colour. Where two reasons share a room, the
        // later paint wins.
        auto paint = [&](rt::Vec2i room, const StateColors& colors, const rt::Sprite& sprite) {
            if (rt::Image* image = IconImage(room)) image->setColor(colors[2]);
            ShowMark(room, sprite);
        };
        if (dungeon && !(width == 1 && height == 1)) paint(dungeon->bossPos, kRoomBossColors, bossSprite);
        if (level != 1 && dungeon) {
            if (const StateColors* circle = MagicCircleColors()) paint(dungeon->magicRoomPos, *circle, healSprite);
            for (int i = 0; i < dungeon->amountQuickHomePortalNum && i < 5; ++i)
                paint(dungeon->GetQuickDungeonPortalPos(i), kRoomQuickPortalRoomColors[static_cast<std::size_t>(i)],
                      endRoomSprite);
        }
        if (level > 2)
            for (rt::Vec2i room : questMonsterRooms) paint(room, kRoomBonusColors, questMonsterSprite);
    }
    // The passes above may have painted a known room plain. At level 1, for example, a
    // magic-circle room visited earlier gets its colour and mark back here.
    for (const auto& [pos, s] : before)
        if (s == 1 || s == 2) SetRoomColor(pos, false);
    if (dungeon) ChangeMapInfo(dungeon->firstPos, 1, false);
}

// Walks a reveal over every cell, each step turning the one before from current to seen. Monsters
// and items are switched along the way; the closing entry leaves the block around the entry room
// awake.
void MapCheckManager::MapAllRoomDirectionView() {
    if (!state || !roomUIs) return;
    // A copy, so the loop does not depend on iconOrder staying unchanged while ChangeMapInfo calls
    // into the managers.
    const std::vector<rt::Vec2i> order = iconOrder;
    for (rt::Vec2i pos : order) ChangeMapInfo(pos, 1, true);
    const DungeonGenerationSystem* dungeon = dungeonGenerationSystem.get();
    if (!dungeon) return;
    // If the walk ended on the entry room, which happens when it is the last cell, such as (3,0)
    // on a floor 4 wide, it is still current and entering it would change nothing. A step to (0,0)
    // makes it seen first.
    if (CheckMapInStatus(dungeon->firstPos)) ChangeMapInfo({0, 0}, 1, true);
    ChangeMapInfo(dungeon->firstPos, 1, false);
}

// ---------------------------------------------------------------------------------------------
// Which map is shown

void MapCheckManager::EnableRoomBasedMinimap() {
    // Activates the grid directly rather than through SetMapShown, so the floor's size is not
    // considered and the pick-up panel stays where it is.
    if (rt::GameObject* parent = mapUiParent.get()) parent->setActive(true);
    if (MinimapOpenWorld* minimap = minimapOpenWorld.get()) minimap->SetDisplayMode(MinimapOpenWorld::DisplayMode::Disabled);
    else rt::Log::warning("MinimapOpenWorld is null in EnableRoomBasedMinimap");
}

void MapCheckManager::EnableOpenWorldMinimap(MinimapOpenWorld::DisplayMode mode) {
    if (rt::GameObject* parent = mapUiParent.get()) parent->setActive(false);
    MinimapOpenWorld* minimap = minimapOpenWorld.get();
    if (!minimap) {
        rt::Log::error("MinimapOpenWorld is null! Make sure MinimapPanel exists in Canvas.");
        return;
    }
    // Initialize comes first because SetDisplayMode draws a picture at once only when the minimap
    // is initialized.
    minimap->Initialize();
    minimap->SetDisplayMode(mode);
}

void MapCheckManager::DisableAllMinimaps() {
    if (rt::GameObject* parent = mapUiParent.get()) parent->setActive(false);
    if (MinimapOpenWorld* minimap = minimapOpenWorld.get()) minimap->SetDisplayMode(MinimapOpenWorld::DisplayMode::Disabled);
}

// ---------------------------------------------------------------------------------------------
// Quest-monster marks

void MapCheckManager::RegisterQuestMonsterRoom(rt::Vec2i room) {
    // The room is remembered even when no map exists or the room is unseen; SetRoomColor finds it
    // in the set and shows the mark once the room is entered.
    questMonsterRooms.insert(room);
    if (!HasState(room) || !IsInMapGrid(room)) return;
    SetRoomColor(room, state->at(room) > 0);
}

// A room that was not registered is left unpainted. The erase precedes the repaint so that the
// next reason, such as the boss, can take over the icon.
void MapCheckManager::UnregisterQuestMonsterRoom(rt::Vec2i room) {
    if (questMonsterRooms.erase(room) == 0) return;
    if (IsInMapGrid(room)) SetRoomColor(room, false);
}

// The target is registered even when the source was not. With from equal to to, the room is erased
// and inserted again and ends up marked.
void MapCheckManager::MoveQuestMonsterRoom(rt::Vec2i from, rt::Vec2i to) {
    if (questMonsterRooms.erase(from) > 0 && IsInMapGrid(from)) SetRoomColor(from, false);
    if (questMonsterRooms.insert(to).second && IsInMapGrid(to) && HasState(to)) SetRoomColor(to, state->at(to) > 0);
}

// Only empties the set; an icon already painted keeps its look until it is painted again.
void MapCheckManager::ClearQuestMonsterData() { questMonsterRooms.clear(); }

}  // namespace game
