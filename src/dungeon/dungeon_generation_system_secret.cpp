// The secret rooms of a tower floor: their placement beyond walls without passages, the guarded
// hidden doors, the opening with its reveal line by line, and the filling by kind.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/secret_door_controller.h"
#include "bosses/secret_statue_info.h"
#include "dungeon/dungeon_file_helpers.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/path/path_finder.h"
#include "platform/render/follow_camera.h"
#include "platform/render/tilemap.h"
#include "player/mythic_difficulty_balance.h"
#include "progression/npc_chatter_controller.h"
#include "shops/dark_shop_ui.h"

namespace game {

using DungeonGenerator::Direc;
using DungeonGenerator::Room;
using DungeonGenerator::SecretRoomType;

namespace {

// Number of tower types per difficulty. SecretRoomGold uses it as the stride into the tower value
// table, and SecretRoomZirlMean scales its base amounts by it.
constexpr int N = StageManager::towerNum;
using dungeon_files::kSides;
// Gold multiplier by difficulty level, indexed 0 to 8; SecretRoomGold clamps the level into that
// range. The values do not rise throughout: they peak at index 6 (24.786) and fall for 7 and 8.
constexpr double kDifficultyFactor[9] = {1.0,  1.35,   2.025,  3.24, 5.508, 13.77, 24.786, 12.666249179935177,
                                         7.274331869023138};
// Ids for SetCustomFirstMeet when the dark shop appears in a secret room; the second is used when
// the room is upgraded.
constexpr int kFirstMeetSecretRoom = 202;
constexpr int kFirstMeetSecretRoomBigSale = 203;
// The placing and guarding of secret rooms draw from a stream of their own (a test's scripted
// draws stay in charge), so a floor with a secret room leaves the floor's other draws as they
// would be without one, and a seed repeats.
constexpr const char* kSecretRoomStream = "SecretRooms";

// Turns a direction into an index for a room's direc and secretDirec arrays. OpenSecretDoor rules
// out Direc::none before it indexes with the result.
std::size_t Side(Direc d) { return static_cast<std::size_t>(d); }

}  // namespace

// One draw is compared with cumulative limits, so each chance is the gap between neighbouring
// limits: 30% gold, 25% gems, 13% trap, 19% shop, 13% chest. A draw of 60 fails the first two
// tests and gives MonsterTrap. Changing one limit therefore shifts the chance of the kind after it
// as well.
SecretRoomType DungeonGenerationSystem::GetRandomSecretRoomType() {
    const float r = rt::Random::range(0.0f, 100.0f);
    if (r < 30.0f) return SecretRoomType::GoldTreasure;
    if (r < 55.0f) return SecretRoomType::GemTreasure;
    if (r < 68.0f) return SecretRoomType::MonsterTrap;
    if (r < 87.0f) return SecretRoomType::DarkShop;
    return SecretRoomType::TreasureChest;
}

// Adds up to secretRoomCount rooms, one per pass, each behind a wall that has neither a passage
// nor a room beyond it. The candidates are gathered anew in each pass because the room just added
// occupies a cell that was free before. Fewer rooms result when the candidates run out.
void DungeonGenerationSystem::CreateSecretRooms(int secretRoomCount) {
    // The optional keeps the scoped source alive until the function returns, so the type draws in
    // GetRandomSecretRoomType use it too. It stays empty if a source is already in force.
    std::optional<rt::Random::ScopedSource> ownDraws;
    if (!rt::Random::scoped()) ownDraws.emplace(rt::Random::stream(kSecretRoomStream));
    // A wall that could hide a room. It stores cells and not Room pointers, so it does not depend
    // on where the map keeps its rooms while Add runs.
    struct Candidate {
        rt::Vec2i fromPos;
        Direc dir;
        rt::Vec2i targetPos;
    };
    std::vector<Candidate> candidates;
    for (int n = 0; n < secretRoomCount; ++n) {
        candidates.clear();
        for (const Room& room : map) {
            const rt::Vec2i cell = room.cell();
            // The start room and the boss room never become the parent of a secret room.
            if (cell == firstPos || cell == bossPos) continue;
            for (Direc d : kSides) {
                const rt::Vec2i beyond = DungeonGenerator::Neighbour(cell, d);
                // A missing passage is not enough, since two adjacent rooms may simply not be
                // connected; the cell beyond must be empty too. An empty cell that borders two
                // rooms is listed once for each wall, which doubles its chance of being drawn.
                if (!room.direc[Side(d)] && !map.Contains(beyond)) candidates.push_back({cell, d, beyond});
            }
        }
        if (candidates.empty()) return;
        const Candidate c = candidates[static_cast<std::size_t>(rt::Random::range(0, static_cast<int>(candidates.size())))];
        Room* secret = map.Add(c.targetPos);
        if (!secret) return;
        secret->setting = true;
        secret->isSecretRoom = true;
        // The link is marked on both sides in secretDirec and not in direc, so it does not count
        // as a passage until OpenSecretDoor converts it. The parent is looked up by cell after the
        // Add.
        if (Room* from = map.Find(c.fromPos)) from->secretDirec[Side(c.dir)] = true;
        secret->secretDirec[Side(DungeonGenerator::Opposite(c.dir))] = true;
        // The kind is fixed here but takes effect only when PopulateSecretRoom runs after the
        // reveal.
        secret->secretType = GetRandomSecretRoomType();
        ++mapSize;
    }
}

// Gives the middle of the wall on side d, moved one unit into the room. With a real room size of
// 20 by 12, left lies at (-9, 0) from the centre and top at (0, 5). Direc::none yields the centre
// itself.
rt::Vec2 DungeonGenerationSystem::SecretDoorPoint(rt::Vec2i room, Direc d) const {
    const float c = realRoomSize.x * 0.5f;
    const float e = realRoomSize.y * 0.5f;
    rt::Vec2 offset{};
    switch (d) {
        case Direc::left: offset = {1.0f - c, 0.0f}; break;
        case Direc::right: offset = {c - 1.0f, 0.0f}; break;
        case Direc::top: offset = {0.0f, e - 1.0f}; break;
        case Direc::bottom: offset = {0.0f, 1.0f - e}; break;
        case Direc::none: break;
    }
    return GetRoomCenter(room) + offset;
}

// Offsets of the two statues from the door point. They flank a top or bottom door along x and a
// side door along y. The order matters, because SpawnSecretDoorGimmicks chooses the facing by
// index.
std::array<rt::Vec2, 2> DungeonGenerationSystem::SecretStatueOffsets(Direc d) {
    switch (d) {
        case Direc::top: return {rt::Vec2{-3.2f, 0.0f}, rt::Vec2{3.2f, 0.0f}};
        case Direc::bottom: return {rt::Vec2{-3.1f, -0.6f}, rt::Vec2{3.1f, -0.6f}};
        default: return {rt::Vec2{0.0f, 2.5f}, rt::Vec2{0.0f, -3.0f}};
    }
}

// Creates a controller for each hidden door and, where possible, a pair of statues beside it. It
// reads the secretDirec marks, so it has to run after CreateSecretRooms has set them and before a
// door is opened, which clears them.
void DungeonGenerationSystem::SpawnSecretDoorGimmicks() {
    std::optional<rt::Random::ScopedSource> ownDraws;
    if (!rt::Random::scoped()) ownDraws.emplace(rt::Random::stream(kSecretRoomStream));
    MonsterManager* monsters = gameObject().getComponent<MonsterManager>();
    // The doors first, so that the statues' placing cannot change the walk over the map.
    struct Door {
        rt::Vec2i cell;
        Direc dir;
    };
    std::vector<Door> doors;
    for (const Room& room : map) {
        const rt::Vec2i cell = room.cell();
        // Both rooms of a link carry the mark. Taking it from the parent's side alone keeps one
        // link from getting two doors.
        if (room.isSecretRoom || cell == firstPos || cell == bossPos) continue;
        for (Direc d : kSides)
            if (room.secretDirec[Side(d)]) doors.push_back({cell, d});
    }
    for (const Door& door : doors) {
        const rt::Vec2 point = SecretDoorPoint(door.cell, door.dir);
        // Drawn before the statues are requested, so a door that ends up without statues still
        // uses up this number and the next door's draw is not shifted.
        const int m = rt::Random::range(0, 100);
        rt::GameObject* holder = scene().createObject(SecretDoorController::kObjectName, objectsTf.get());
        holder->transform().setPosition(point);
        auto* controller = holder->addComponent<SecretDoorController>();
        // The controller receives the parent's cell and the direction, the same pair that
        // OpenSecretDoor expects.
        controller->Setup(this, door.cell, door.dir);
        if (!monsters) continue;
        rt::GameObject* objs[2] = {monsters->GetSecretStatueObj(), monsters->GetSecretStatueObj()};
        // Both statues are fetched before either is activated, so the test also makes sure that
        // they are two different objects. Without a proper pair the door stays, with its
        // controller only.
        if (!objs[0] || !objs[1] || objs[0] == objs[1]) continue;
        const std::array<rt::Vec2, 2> offsets = SecretStatueOffsets(door.dir);
        SecretStatueInfo* statues[2] = {};
        for (int i = 0; i < 2; ++i) {
            objs[i]->transform().setPosition(point + offsets[static_cast<std::size_t>(i)]);
            objs[i]->setActive(true);
            statues[i] = objs[i]->getComponent<SecretStatueInfo>();
        }
        // Of 100 values, 0 to 19 make the pair mimics. Only then is a second number drawn, and 5
        // in 100 of those pairs are berserk, which is 1% of all guarded doors. Both statues share
        // the result.
        const bool mimic = m < 20;
        const bool berserk = mimic && rt::Random::range(0, 100) < 5;
        char at[64];
        std::snprintf(at, sizeof at, "(%d, %d) stands at (%.1f, %.1f)", door.cell.x, door.cell.y,
                      static_cast<double>(point.x), static_cast<double>(point.y));
        rt::Log::info(std::string("[SecretRoom] the hidden door of room ") + at + ", guarded by " +
                      (berserk ? "berserk mimics" : mimic ? "mimics" : "plain statues"));
        // This needs a loop of its own: each statue is told its partner, so both component
        // pointers must already be filled in. The partner is null if the other object lacks the
        // component.
        for (int i = 0; i < 2; ++i) {
            SecretStatueInfo* s = statues[i];
            if (!s) continue;
            s->SetMonster(false, false);
            s->SetupStatue(controller, mimic);
            if (berserk) s->SetPredeterminedBerserk(true);
            s->SetPartner(statues[1 - i]);
            s->SetRoom(door.cell.x, door.cell.y);
            // Registered under the parent room's cell, not that of the secret room behind the
            // door.
            monsters->SetSpecialCheckMonster(door.cell, objs[i]);
        }
        // Facing: the first statue looks away from the door's wall, the second inwards.
        const bool firstNegative = door.dir != Direc::right;
        // With the line above, a left door gives both statues a negative x scale and a right door
        // gives both a positive one. At a top or bottom door the first is negative and the second
        // positive.
        const bool secondNegative = door.dir == Direc::left;
        for (int i = 0; i < 2; ++i) {
            rt::Transform& tf = objs[i]->transform();
            const bool negative = i == 0 ? firstNegative : secondNegative;
            rt::Vec2 scale = tf.localScale();
            // Taking the absolute value first makes the result independent of the sign the object
            // arrived with, so setting the facing twice does not flip it back.
            scale.x = negative ? -std::abs(scale.x) : std::abs(scale.x);
            tf.setLocalScale(scale);
            // The bar is a child and would be mirrored along with the statue. Giving it the same
            // sign cancels that, since two negatives make a positive. Its x offset is handled
            // likewise: with an offset of 0.3, a mirrored statue gets +0.3, which the parent's
            // scale turns into -0.3, and an unmirrored one gets -0.3 directly. The bar thus sits
            // on the same side either way.
            if (rt::GameObject* bar = objs[i]->find(MonsterInfo::kHealthBarName)) {
                rt::Transform& barTf = bar->transform();
                rt::Vec2 barScale = barTf.localScale();
                rt::Vec2 barPos = barTf.localPosition();
                barScale.x = negative ? -std::abs(barScale.x) : std::abs(barScale.x);
                barPos.x = negative ? std::abs(barPos.x) : -std::abs(barPos.x);
                barTf.setLocalScale(barScale);
                barTf.setLocalPosition(barPos);
            }
            // Each statue gets a floor object of its own at its position and is handed the
            // reference. If none is available, the statue stands without one.
            if (rt::GameObject* floor = monsters->GetSecretFloorObj()) {
                floor->transform().setPosition(objs[i]->transform().position());
                floor->setActive(true);
                if (statues[i]) statues[i]->SetFloorObj(floor);
            }
        }
        monsters->FirstSetRoom(door.cell.x, door.cell.y, objs[0]);
        monsters->FirstSetRoom(door.cell.x, door.cell.y, objs[1]);
    }
}

// Turns a hidden link into an ordinary passage and starts the reveal. The secretDirec mark is the
// condition for entry and is cleared here, so a second call for the same door does nothing.
void DungeonGenerationSystem::OpenSecretDoor(rt::Vec2i currentRoomPos, Direc openDir) {
    Room* current = map.Find(currentRoomPos);
    if (!current || openDir == Direc::none || !current->secretDirec[Side(openDir)]) return;
    const rt::Vec2i secretCell = DungeonGenerator::Neighbour(currentRoomPos, openDir);
    Room* secret = map.Find(secretCell);
    if (!secret) return;
    const Direc back = DungeonGenerator::Opposite(openDir);
    // The map is updated on both sides before the routine starts, because the reveal compares the
    // wanted tile data with what the tilemap shows.
    current->SetDirection(openDir);
    secret->SetDirection(back);
    current->secretDirec[Side(openDir)] = false;
    secret->secretDirec[Side(back)] = false;
    secret->isSecretRoom = false;
    secret->isOpened = true;
    UpdateCameraBoundaries(true);
    if (rt::FollowCamera* cam = FollowCam()) cam->shake("BigShake");
    // Kept in a member because the room is filled only at the end of the routine, which passes it
    // to PopulateSecretRoom.
    secretRoomParentPos = currentRoomPos;
    startRoutine("AnimateSecretRoomReveal", AnimateSecretRoomReveal(secretCell, openDir));
}

// Lists the tiles around the cell that differ from what is painted now, in the order in which the
// reveal should paint them: nearest the door first.
std::vector<DungeonGenerationSystem::MapTileData::Entry> DungeonGenerationSystem::SecretRevealTiles(
    rt::Vec2i cell, Direc openDir) const {
    std::vector<MapTileData::Entry> tiles;
    const MapTileData wanted = GetMapTileData();
    const int w = roomSize.x;
    const int h = roomSize.y;
    // Both ends are inclusive, and the box reaches beyond the cell so that changed border tiles
    // are caught. With w = 20 and cell.x = 2, the room's own tiles are 40 to 59 and the box covers
    // 34 to 61.
    const int x0 = cell.x * w - 6, x1 = cell.x * w + w + 1;
    const int y0 = cell.y * h - 6, y1 = cell.y * h + h + 1;
    const rt::Tilemap* map2 = tilemap.get();
    // The last wanted tile of a position is the one painted (later entries replace earlier ones).
    std::map<std::pair<int, int>, std::size_t> last;
    for (std::size_t i = 0; i < wanted.entries.size(); ++i) {
        const rt::Vec2i p = wanted.entries[i].pos;
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
        last[{p.x, p.y}] = i;
    }
    std::vector<std::size_t> order;
    order.reserve(last.size());
    for (const auto& [pos, i] : last) order.push_back(i);
    // The map above is walked by position, so sorting the indices brings back the tile data's
    // order, which the stable sort below relies on for ties.
    std::sort(order.begin(), order.end());
    for (std::size_t i : order) {
        const MapTileData::Entry& e = wanted.entries[i];
        // Tiles that already look right are dropped, so the reveal does not pause on lines where
        // nothing changes. Without a tilemap every wanted tile is kept.
        if (map2 && map2->getTile(e.pos) == wanted.PathOf(e)) continue;
        tiles.push_back(e);
    }
    // Outwards from the door; a stable sort keeps ties in the tile data's order, so a seed repeats.
    auto key = [openDir](const MapTileData::Entry& e) {
        switch (openDir) {
            case Direc::left: return -e.pos.x;
            case Direc::right: return e.pos.x;
            case Direc::top: return e.pos.y;
            default: return -e.pos.y;
        }
    };
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](const MapTileData::Entry& a, const MapTileData::Entry& b) { return key(a) < key(b); });
    return tiles;
}

// Paints the new room line by line, then refreshes the path graph, then fills the room, so
// monsters and loot appear only once the floor is there. The parameters are taken by value because
// the routine goes on after OpenSecretDoor has returned.
rt::Routine DungeonGenerationSystem::AnimateSecretRoomReveal(rt::Vec2i cell, Direc openDir) {
    const std::vector<MapTileData::Entry> tiles = SecretRevealTiles(cell, openDir);
    const MapTileData wanted = GetMapTileData();
    // A side door reveals columns, a top or bottom door reveals rows.
    const bool byColumn = openDir == Direc::left || openDir == Direc::right;
    std::size_t i = 0;
    while (i < tiles.size()) {
        const int line = byColumn ? tiles[i].pos.x : tiles[i].pos.y;
        // The tiles are sorted by this same coordinate, so equal values lie next to each other and
        // the range from i to j is exactly one line.
        std::size_t j = i;
        while (j < tiles.size() && (byColumn ? tiles[j].pos.x : tiles[j].pos.y) == line) {
            // The tilemap is fetched afresh each time, since the routine spans many frames and the
            // object may be gone by then.
            if (rt::Tilemap* tm = tilemap.get()) tm->setTile(tiles[j].pos, wanted.PathOf(tiles[j]));
            ++j;
        }
        i = j;
        co_await rt::WaitForSeconds(kRevealLineSeconds);
    }
    if (rt::PathFinder* paths = scene().system<rt::PathFinder>()) {
        const float w = static_cast<float>(roomSize.x);
        const float h = static_cast<float>(roomSize.y);
        rt::PathBox box;
        box.center = {cell.x * w + w / 2.0f, cell.y * h + h / 2.0f};
        // These are half sizes, so the box is 2.5 rooms wide and high. With w = 20 it reaches 25
        // from the centre, 15 past each side of the new room, which takes in the area around the
        // opened door.
        box.halfExtents = {1.25f * w, 1.25f * h};
        paths->updateGraph(box, kRevealGraphDelay);
    }
    // The room is looked up again after the waits. If the cell is no longer in the map, nothing is
    // filled.
    if (Room* room = map.Find(cell)) PopulateSecretRoom(*room, secretRoomParentPos);
}

// Middle value for the gem amount, from difficulty k and tower type t. With k = 0 and t = 10 the
// base is 20 and the result 32. With t = 4 it would be 20, so the minimum of 25 applies.
int DungeonGenerationSystem::SecretRoomZirlMean(int k, int t, int K, bool upgraded) {
    int base = 0;
    switch (k) {
        case 0: base = 2 * t; break;
        case 1: base = t + 2 * N; break;
        case 2: base = t / 2 + 3 * N; break;
        case 3: base = static_cast<int>(3.5 * N) + t / 2; break;
        case 4: base = t / 2 + 4 * N; break;
        // From level 5 on, each level adds a quarter of N to a start of 4.5 N. The two products
        // are truncated separately before they are added.
        default: base = static_cast<int>(N * ((k - 5) * 0.25 + 4.5)) + static_cast<int>(t * 0.25); break;
    }
    int m = std::max(base + 12, 25);
    // K is applied after the minimum, so an upgraded room gets at least K times 25, for example 75
    // with K = 3.
    if (upgraded) m = static_cast<int>(K * static_cast<double>(m));
    return m;
}

// Gold total of a treasure room. The tower value comes from the stage level L, while the
// difficulty factor comes from k. For L = 1 the level term is (200 + 600) * 0.9 = 720 times the
// tower value, for L = 2 it is 900 times.
rt::BigInt DungeonGenerationSystem::SecretRoomGold(int L, int k, int K, bool upgraded) {
    const StageManager::Tower at = StageManager::GetTowerTypeWithItemLevel(L);
    // Difficulty and type are flattened into one index, and the clamp keeps out-of-range towers on
    // the first or last table entry.
    const int index = std::clamp(at.difficult * N + at.type, 0, MonsterInfo::kTowerValueCount - 1);
    // Each factor goes through a double and back to a BigInt, so very large amounts keep only a
    // double's precision and the order of the steps can affect rounding.
    auto times = [](const rt::BigInt& v, double f) { return rt::BigInt::fromDouble(v.toDouble() * f); };
    rt::BigInt g = rt::BigInt::fromDouble(MonsterInfo::towerValue[static_cast<std::size_t>(index)] * (200.0 * L + 600.0) * 0.9);
    g = times(g, kDifficultyFactor[std::clamp(k, 0, 8)]);
    g = times(g, MythicDifficultyBalance::RewardTransitionScale(k, at.type, L, false));
    g = times(g, 1.5);
    if (upgraded) g = times(g, K);
    return g;
}

// Splits c into at most 60 parts that add up to c and differ by at most one. For c = 130 there are
// 60 balls of 2, and the remaining 10 go one each to the first ten, giving 10 of 3 and 50 of 2.
// For c = 25 there are 25 balls of 1, and below 1 there are none.
std::vector<int> DungeonGenerationSystem::SplitIntoBalls(int c) {
    std::vector<int> balls;
    if (c < 1) return balls;
    const int n = std::min(c, 60);
    balls.assign(static_cast<std::size_t>(n), c / n);
    for (int i = 0; i < c % n; ++i) ++balls[static_cast<std::size_t>(i)];
    return balls;
}

// Fills the room after the reveal according to its kind. Missing managers are tolerated: without
// them the matching spawns are skipped, and without a stage the lowest difficulty, tower type 0
// and level 1 are assumed.
void DungeonGenerationSystem::PopulateSecretRoom(Room& openedRoom, rt::Vec2i /*parentRoomPos*/) {
    // Berserk takes precedence over upgraded. The gem and gold amounts apply K only when the
    // upgraded flag is set as well.
    const int K = openedRoom.isBerserkSecret ? 6 : (openedRoom.isUpgradedSecret ? 3 : 1);
    const bool upgraded = openedRoom.isUpgradedSecret;
    SecretRoomType kind = openedRoom.secretType;
    // An upgraded room never turns out to be a trap; it pays gold instead.
    if (kind == SecretRoomType::MonsterTrap && upgraded) kind = SecretRoomType::GoldTreasure;
    const rt::Vec2i cell = openedRoom.cell();
    const rt::Vec2 P = GetRoomCenter(cell);
    const float sx = 0.4f * realRoomSize.x;
    const float sy = 0.4f * realRoomSize.y;
    // Picks a point in the middle 80% of the room on both axes; for a width of 20 that is up to 8
    // either side of the centre. x is drawn before y, and swapping them would change the points a
    // given random sequence produces.
    auto scatter = [&] {
        const float dx = rt::Random::range(-sx, sx);
        const float dy = rt::Random::range(-sy, sy);
        return P + rt::Vec2{dx, dy};
    };
    MonsterManager* monsters = gameObject().getComponent<MonsterManager>();
    EffectManager* effects = gameObject().getComponent<EffectManager>();
    const StageManager* stage = Stage();
    const int k = stage ? stage->GetDifficultLevel() : 0;
    switch (kind) {
        case SecretRoomType::MonsterTrap: {
            if (!monsters) break;
            const int n = monsters->GetNormalMonNumInRoom();
            // The upper bound is exclusive. With n = 5 the range is 7 to 10 monsters, as 7.5 is
            // truncated.
            const int count = rt::Random::range(static_cast<int>(1.5 * n), 2 * n + 1);
            for (int i = 0; i < count; ++i) {
                const rt::Vec2 at = monsters->CreateNormalMonsterTargetPos(cell, scatter(), true);
                // About one spawn in three gets the summon effect. The draw comes before the test
                // for the effect manager, so the random sequence is the same with or without it.
                if (rt::Random::range(0, 3) == 0 && effects) effects->CreateSummonMonsterEffect(at.x, at.y, 0.0f);
            }
            break;
        }
        case SecretRoomType::GemTreasure: {
            const int t = stage ? stage->GetTowerType(false) : 0;
            const int m = SecretRoomZirlMean(k, t, K, upgraded);
            // Within about 10% of the mean: m = 25 gives 22 to 27.
            const int c = rt::Random::range(static_cast<int>(0.9 * m), static_cast<int>(1.1 * m) + 1);
            for (int amount : SplitIntoBalls(c))
                if (effects) effects->CreateZirlBall(scatter(), amount, true);
            break;
        }
        case SecretRoomType::GoldTreasure: {
            const int L = stage ? stage->GetStageLevel() : 1;
            const rt::BigInt total = SecretRoomGold(L, k, K, upgraded);
            const int count = k <= 4 ? rt::Random::range(40, 51) : rt::Random::range(50, 61);
            // Integer division drops the remainder: 1000 over 45 balls is 22 each, 990 in all. The
            // minimum of 1 below matters for tiny totals, where the balls together may pay more
            // than the total.
            rt::BigInt share = total / rt::BigInt(count);
            if (share < rt::BigInt(1)) share = rt::BigInt(1);
            for (int i = 0; i < count; ++i) {
                const rt::Vec2 at = scatter();
                if (effects) effects->CreateGoldBall(at.x, at.y, 0.0f, share, true);
            }
            break;
        }
        case SecretRoomType::TreasureChest:
            if (monsters) monsters->SpawnSecretRoomTreasureChest(cell, P, upgraded, openedRoom.isBerserkSecret);
            break;
        case SecretRoomType::DarkShop: {
            // The NPC is brought out first, because the greeting below is set on whatever
            // darkShopNPC refers to at that point.
            DarkShopNpcOnAtPosition(P, true);
            // Upper bounds are exclusive: 5 or 6 for berserk, 3 or 4 for upgraded, otherwise 1 to
            // 3.
            const int count = openedRoom.isBerserkSecret ? rt::Random::range(5, 7)
                              : upgraded                 ? rt::Random::range(3, 5)
                                                         : rt::Random::range(1, 4);
            if (DarkShopUI* shop = gameObject().getComponent<DarkShopUI>()) shop->SetSecretRoomDiscount(true, count);
            if (rt::GameObject* npc = darkShopNPC.get())
                if (auto* chatter = npc->getComponent<NpcChatterController>())
                    chatter->SetCustomFirstMeet(upgraded ? kFirstMeetSecretRoomBigSale : kFirstMeetSecretRoom);
            break;
        }
        default: break;
    }
}

}  // namespace game
