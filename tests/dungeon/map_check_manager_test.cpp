// The room map on the golden floor "tower0-3x3" (seed 7): its icons and triggers, a scripted
// walk through the floor checking each room's state, colour, door shape and mark and the awake
// rooms at every step, and the reveals of the magic glasses' levels 0 to 4.
//
// The floor (rows from the top, y = 2 first; sides of each room):
//   (0,2) entry "Right"    (1,2) "LeftRight"   (2,2) "LeftDown"
//   (0,1) boss "RightDown" (1,1) "Left"        (2,1) "UpDown"
//   (0,0) "UpRight"        (1,0) "LeftRight"   (2,0) "UpLeft"
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "effects/effect_manager.h"
#include "floor_test_world.h"
#include "game/art_paths.h"
#include "hud/room_map_hud.h"
#include "monsters/monster_manager.h"
#include "monsters/room_checker_info.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/upgrade_item_ui.h"
#include "support/case_name.h"
#include "support/scoped_art_rules.h"

namespace game {
namespace {

using test::FloorWorld;
using rt::Vec2i;
using Colors = MapCheckManager::StateColors;

constexpr Vec2i kEntry{0, 2};
constexpr Vec2i kBoss{0, 1};

const std::map<Vec2i, std::string, RoomKeyLess> kSides = {
    {{0, 2}, "Right"}, {{1, 2}, "LeftRight"}, {{2, 2}, "LeftDown"}, {{0, 1}, "RightDown"}, {{1, 1}, "Left"},
    {{2, 1}, "UpDown"}, {{0, 0}, "UpRight"},  {{1, 0}, "LeftRight"}, {{2, 0}, "UpLeft"},
};

std::string Name(Vec2i p) {
    return std::string("(").append(std::to_string(p.x)).append(",").append(std::to_string(p.y)).append(")");
}

// The golden floor with the room map's HUD, the effect and monster managers on "GameManager", a
// marker object per room in the monster manager's room lists and one drop-like object per room
// in the effect manager's, all asleep until the map wakes them, as placement leaves a floor.
class RoomMapWorld {
public:
    RoomMapWorld() {
        MapCheckManager::RegisterRoomCheckerTemplate();
        RegisterRoomIconTemplate();
        rt::Scene& scene = w.scene;
        scene.beginBatch();
        effects = w.gameManager->addComponent<EffectManager>();
        monsters = w.gameManager->addComponent<MonsterManager>();
        upgrade = w.gameManager->addComponent<UpgradeItemUI>();
        rt::GameObject* canvas = scene.createObject("Canvas");
        BuildRoomMapHud(*canvas);
        scene.endBatch();
        map = w.gameManager->getComponent<MapCheckManager>();
        map->awake();  // finds the HUD made after the floor world's build
        {
            rt::GeneratorSource source(7);
            rt::Random::ScopedSource scope(source);
            w.BuildTower(0, 1, 0);
        }
        scene.beginBatch();
        for (const auto& [room, sides] : kSides) {
            rt::GameObject* monster = scene.createObject("Monster" + Name(room));
            monster->setActive(false);
            monsters->FirstSetRoom(room.x, room.y, monster);
            rt::GameObject* drop = scene.createObject("Drop" + Name(room));
            drop->setActive(false);
            effects->dropItemsInRoom[room].emplace_back(drop);
        }
        scene.endBatch();
        w.Frames(2);  // the floor set-up builds the map one frame after the floor
        upgrade->stageStartCheckCount = 0;
    }

    // The rooms whose monster and drop are awake; a room where only one of them is gives "?".
    std::string AwakeRooms() const {
        std::string out;
        for (const auto& [room, sides] : kSides) {
            const bool monster = w.scene.find("Monster" + Name(room)) != nullptr;
            const bool drop = w.scene.find("Drop" + Name(room)) != nullptr;
            if (monster != drop) return "? " + Name(room);
            if (monster) out += Name(room);
        }
        return out;
    }

    rt::GameObject* Icon(Vec2i p) const {
        return w.scene.findIncludingInactive("Canvas/NormalPanel/MapInfo/RoomIcon" + std::to_string(p.x) + std::to_string(p.y));
    }
    const rt::Image* IconImage(Vec2i p) const { return Icon(p)->getComponent<rt::Image>(); }
    // The mark's sprite path, or "" while the mark is hidden.
    std::string Mark(Vec2i p) const {
        rt::GameObject* mark = Icon(p)->find("PlusIcon");
        if (!mark || !mark->activeSelf()) return "";
        return mark->getComponent<rt::Image>()->sprite().path;
    }
    int State(Vec2i p) const { return map->state->at(p); }

    // The floor set-up's view for a glasses level, on the current floor, all rooms asleep first.
    void ShowAtGlassesLevel(int level) {
        for (const auto& [room, sides] : kSides) {
            monsters->SetActiveMonster(room.x, room.y, false);
            effects->SetActiveItems(room.x, room.y, false);
        }
        map->CheckColliderSetting(w.dungeon->width, w.dungeon->height, w.dungeon->roomSize.x, w.dungeon->roomSize.y);
        w.Frames(1);  // the old icons and triggers are gone at the end of the frame
        upgrade->stageStartCheckCount = 0;
        switch (DungeonGenerationSystem::ChooseMinimapView(false, 0, level)) {
            case DungeonGenerationSystem::MinimapView::RoomAll: map->MapAllRoomDirectionView(); break;
            case DungeonGenerationSystem::MinimapView::RoomPartial: map->MapPartialRoomView(level); break;
            default: map->ChangeMapInfo(w.dungeon->firstPos, 1, false); break;
        }
    }

    // The game's pictures, so that sprites carry their paths; before the map's marks are made.
    rt::test::ScopedArtRules art{ArtPathRules()};
    FloorWorld w;
    EffectManager* effects = nullptr;
    MonsterManager* monsters = nullptr;
    UpgradeItemUI* upgrade = nullptr;
    MapCheckManager* map = nullptr;
};

const std::string kDoors = MapCheckManager::kDoorSpriteRoot;
const std::string kUnseenDoor = kDoors + "None";

TEST(RoomMap, BuildsOneIconPerCellTopRowFirstAndOneTriggerPerRoom) {
    RoomMapWorld m;
    rt::GameObject* grid = m.w.scene.find("Canvas/NormalPanel/MapInfo");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->activeSelf()) << "a 3 x 3 floor shows the map";
    EXPECT_EQ(grid->getComponent<rt::GridLayoutGroup>()->cellSize(), (rt::Vec2{80.0f, 80.0f})) << "240 / w";
    std::vector<std::string> names;
    for (rt::GameObject* c : grid->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"RoomIcon02", "RoomIcon12", "RoomIcon22", "RoomIcon01", "RoomIcon11",
                                               "RoomIcon21", "RoomIcon00", "RoomIcon10", "RoomIcon20"}));
    EXPECT_FALSE(m.w.scene.find("Canvas/NormalPanel/MapTitle/Text")->getComponent<rt::Text>()->text().empty());

    for (const auto& [room, sides] : kSides) {
        SCOPED_TRACE(Name(room));
        rt::GameObject* trigger =
            m.w.scene.find("Objects/RoomChecker" + std::to_string(room.x) + "_" + std::to_string(room.y));
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->transform().position(),
                  (rt::Vec2{24.0f * static_cast<float>(room.x) + 11.0f, 22.0f * static_cast<float>(room.y) + 9.0f}));
        auto* box = trigger->getComponent<rt::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_EQ(box->size(), (rt::Vec2{17.0f, 17.0f}));
        EXPECT_EQ(trigger->getComponent<RoomCheckerInfo>()->pos, room);
    }
}

TEST(RoomMap, ThePlayerWalkingIntoARoomTriggerEntersThatRoom) {
    RoomMapWorld m;
    m.w.scene.beginBatch();
    auto* body = m.w.player->addComponent<rt::Rigidbody2D>();
    body->setBodyType(rt::BodyType::Kinematic);
    m.w.player->addComponent<rt::BoxCollider2D>()->setSize({0.8f, 0.8f});
    m.w.scene.endBatch();
    m.w.Frames(2);
    ASSERT_TRUE(m.map->CheckMapInStatus(kEntry));
    m.w.player->transform().setPosition({35.0f, 53.0f});  // the middle of room (1, 2)
    m.w.Frames(3);
    EXPECT_TRUE(m.map->CheckMapInStatus({1, 2}));
    EXPECT_EQ(m.State(kEntry), 2);
    EXPECT_EQ(m.AwakeRooms(), "(0,1)(0,2)(1,1)(1,2)(2,1)(2,2)");
}

// One step of the walk: the room entered and the rooms awake afterwards (x, then y).
struct WalkStep {
    const char* name;
    Vec2i room;
    const char* awake;
};

TEST(RoomMap, ScriptedWalkSetsStatesColoursDoorsMarksAndAwakeRooms) {
    RoomMapWorld m;
    const Vec2i quest{2, 1};
    m.map->RegisterQuestMonsterRoom(quest);
    // The kind of each room decides its colours and mark.
    auto kindOf = [&](Vec2i p) -> std::pair<const Colors*, std::string> {
        if (p == kEntry) return {&MapCheckManager::kRoomStartColors, "Images/UI/MapMark/Start"};
        if (p == quest) return {&MapCheckManager::kRoomBonusColors, "Images/UI/MapMark/QuestMonster"};
        if (p == kBoss) return {&MapCheckManager::kRoomBossColors, "Images/UI/MapMark/Boss"};
        // The town's healing circle marks its room.
        if (const DungeonGenerationSystem& g = *m.w.dungeon; (g.redMagicCircleOn || g.blueMagicCircleOn) && p == g.magicRoomPos)
            return {g.magicCircleType == 1 ? &MapCheckManager::kRoomMpRoomColors : &MapCheckManager::kRoomHpRoomColors,
                    "Images/UI/MapMark/Heal"};
        return {&MapCheckManager::kRoomLvColors, ""};
    };
    static constexpr WalkStep kWalk[] = {
        {"the floor's set-up enters the entry room", kEntry, "(0,1)(0,2)(1,1)(1,2)"},
        {"re-entering the current room changes nothing", kEntry, "(0,1)(0,2)(1,1)(1,2)"},
        {"east along the top row", {1, 2}, "(0,1)(0,2)(1,1)(1,2)(2,1)(2,2)"},
        {"the top right corner puts the left column to sleep", {2, 2}, "(1,1)(1,2)(2,1)(2,2)"},
        {"down into the quest monster's room", quest, "(1,0)(1,1)(1,2)(2,0)(2,1)(2,2)"},
        {"the bottom right corner", {2, 0}, "(1,0)(1,1)(2,0)(2,1)"},
        {"west along the bottom row", {1, 0}, "(0,0)(0,1)(1,0)(1,1)(2,0)(2,1)"},
        {"the bottom left corner", {0, 0}, "(0,0)(0,1)(1,0)(1,1)"},
        {"up into the boss room", kBoss, "(0,0)(0,1)(0,2)(1,0)(1,1)(1,2)"},
        {"back into the seen entry room", kEntry, "(0,1)(0,2)(1,1)(1,2)"},
    };
    std::set<Vec2i, RoomKeyLess> seen;
    for (std::size_t step = 0; step < std::size(kWalk); ++step) {
        const WalkStep& s = kWalk[step];
        SCOPED_TRACE(s.name);
        if (step > 0) m.map->ChangeMapInfo(s.room, 1, false);
        seen.insert(s.room);
        EXPECT_EQ(m.AwakeRooms(), s.awake);
        for (const auto& [room, sides] : kSides) {
            SCOPED_TRACE(Name(room));
            const int expected = room == s.room ? 1 : seen.contains(room) ? 2 : 0;
            ASSERT_EQ(m.State(room), expected);
            const auto [colors, mark] = kindOf(room);
            EXPECT_EQ(m.IconImage(room)->color(), (*colors)[static_cast<std::size_t>(expected)]);
            EXPECT_EQ(m.Mark(room), expected > 0 ? mark : "") << "marks show once a room is seen";
            EXPECT_EQ(m.IconImage(room)->sprite().path, expected > 0 ? kDoors + sides : kUnseenDoor);
        }
    }
    EXPECT_EQ(m.upgrade->stageStartCheckCount, 1) << "the walk's return to the entry room; re-entry changes nothing";

    m.map->UnregisterQuestMonsterRoom(quest);
    // Without its quest monster the room shows what else it is: an ordinary room, or the town's
    // healing room.
    const DungeonGenerationSystem& g = *m.w.dungeon;
    const bool healRoom = (g.redMagicCircleOn || g.blueMagicCircleOn) && quest == g.magicRoomPos;
    const Colors& afterQuest = !healRoom ? MapCheckManager::kRoomLvColors
                               : g.magicCircleType == 1 ? MapCheckManager::kRoomMpRoomColors
                                                        : MapCheckManager::kRoomHpRoomColors;
    EXPECT_EQ(m.IconImage(quest)->color(), afterQuest[2]);
    EXPECT_EQ(m.Mark(quest), healRoom ? "Images/UI/MapMark/Heal" : "");
    m.map->MoveQuestMonsterRoom({1, 1}, {1, 1});
    EXPECT_EQ(m.IconImage({1, 1})->color(), MapCheckManager::kUnseen) << "a quest monster in an unseen room";
    EXPECT_EQ(m.Mark({1, 1}), "");
}

// What a glasses level shows of each marked room: its colour (state 2 unless the entry room) and
// its mark ("" none). The floor gets a blue magic circle in (1, 0), quick portal 0 in (2, 0) and
// a quest monster in (1, 1).
struct RevealCase {
    const char* name;
    int level;
    bool layoutShown;  // every room has its door shape
    Colors::value_type boss, circle, portal, quest;
    const char *bossMark, *circleMark, *portalMark, *questMark;
};

class RoomMapReveal : public ::testing::TestWithParam<RevealCase> {};

TEST_P(RoomMapReveal, ShowsWhatItsLevelRevealsAndEntersTheEntryRoom) {
    const RevealCase& c = GetParam();
    RoomMapWorld m;
    m.w.dungeon->blueMagicCircleOn = true;
    m.w.dungeon->magicCircleType = 1;
    m.w.dungeon->magicRoomPos = {1, 0};
    m.w.dungeon->amountQuickHomePortalNum = 1;
    m.w.dungeon->quickDungeonPortalPos[0] = {2, 0};
    m.map->RegisterQuestMonsterRoom({1, 1});
    m.ShowAtGlassesLevel(c.level);

    EXPECT_EQ(m.State(kEntry), 1);
    EXPECT_EQ(m.IconImage(kEntry)->color(), MapCheckManager::kRoomStartColors[1]);
    EXPECT_EQ(m.Mark(kEntry), "Images/UI/MapMark/Start");
    EXPECT_EQ(m.upgrade->stageStartCheckCount, 1) << "the entry is entered once, the blacksmith checked";
    EXPECT_EQ(m.AwakeRooms(), "(0,1)(0,2)(1,1)(1,2)") << "only the block around the entry is awake";
    struct Marked {
        Vec2i room;
        rt::Color colour;
        std::string mark;
    };
    const Marked marked[] = {{kBoss, c.boss, c.bossMark},
                             {{1, 0}, c.circle, c.circleMark},
                             {{2, 0}, c.portal, c.portalMark},
                             {{1, 1}, c.quest, c.questMark}};
    for (const Marked& r : marked) {
        SCOPED_TRACE(Name(r.room));
        EXPECT_EQ(m.IconImage(r.room)->color(), r.colour);
        EXPECT_EQ(m.Mark(r.room), r.mark);
    }
    for (const auto& [room, sides] : kSides) {
        SCOPED_TRACE(Name(room));
        EXPECT_EQ(m.IconImage(room)->sprite().path, c.layoutShown || room == kEntry ? kDoors + sides : kUnseenDoor);
        if (room != kEntry) {
            EXPECT_EQ(m.State(room), c.level > 0 ? 2 : 0);
        }
    }
    EXPECT_EQ(m.IconImage({2, 2})->color(),
              c.level > 0 ? MapCheckManager::kRoomLvColors[2] : MapCheckManager::kUnseen);
}

using M = MapCheckManager;
constexpr rt::Color kSeen = M::kRoomLvColors[2];
INSTANTIATE_TEST_SUITE_P(
    Table, RoomMapReveal,
    ::testing::Values(
        RevealCase{"level 0 the entry room only", 0, false, M::kUnseen, M::kUnseen, M::kUnseen, M::kUnseen, "", "",
                   "", ""},
        RevealCase{"level 1 the layout and the boss room", 1, true, M::kRoomBossColors[2], kSeen, kSeen, kSeen,
                   "Images/UI/MapMark/Boss", "", "", ""},
        RevealCase{"level 2 adds the circle and portal rooms", 2, true, M::kRoomBossColors[2],
                   M::kRoomMpRoomColors[2], M::kRoomQuickPortalRoomColors[0][2], kSeen, "Images/UI/MapMark/Boss",
                   "Images/UI/MapMark/Heal", "Images/UI/MapMark/EndRoom", ""},
        RevealCase{"level 3 adds the quest monster rooms", 3, true, M::kRoomBossColors[2], M::kRoomMpRoomColors[2],
                   M::kRoomQuickPortalRoomColors[0][2], M::kRoomBonusColors[2], "Images/UI/MapMark/Boss",
                   "Images/UI/MapMark/Heal", "Images/UI/MapMark/EndRoom", "Images/UI/MapMark/QuestMonster"},
        RevealCase{"level 4 every room seen", 4, true, M::kRoomBossColors[2], M::kRoomMpRoomColors[2],
                   M::kRoomQuickPortalRoomColors[0][2], M::kRoomBonusColors[2], "Images/UI/MapMark/Boss",
                   "Images/UI/MapMark/Heal", "Images/UI/MapMark/EndRoom", "Images/UI/MapMark/QuestMonster"}),
    test_support::CaseName{});

TEST(RoomMap, AOneRoomFloorHidesTheMapAndNeverUsesTheBossColours) {
    RoomMapWorld m;
    m.w.dungeon->map.clear();
    m.w.dungeon->map.Add({0, 0});
    m.w.dungeon->width = m.w.dungeon->height = 1;
    m.w.dungeon->firstPos = {5, 5};  // not this room, so its own kind shows
    m.w.dungeon->bossPos = {0, 0};
    m.map->CheckColliderSetting(1, 1, 24, 22);
    m.w.Frames(1);  // the old icons and triggers are gone at the end of the frame
    m.map->ChangeMapInfo({0, 0}, 1, false);
    EXPECT_FALSE(m.w.scene.findIncludingInactive("Canvas/NormalPanel/MapInfo")->activeSelf());
    EXPECT_EQ(m.IconImage({0, 0})->color(), MapCheckManager::kRoomLvColors[1]);
    EXPECT_EQ(m.Mark({0, 0}), "");
}

}  // namespace
}  // namespace game
