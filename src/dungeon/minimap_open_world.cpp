/*
 * Draws the open-world minimap into a pixel buffer and uploads it to a texture shown by a UI
 * image. Initialize takes the floor's size from the dungeon, and Prepare creates the texture,
 * buffers and zoom; before that succeeds, update and SetDisplayMode draw nothing. Each Redraw
 * gathers the marks of monsters and items, then DrawFrame copies the background and paints icons
 * over it in a fixed order. The display mode, zoom and map size are shared state that decides
 * which marks are drawn, where they land and whether distant ones are pinned to the edge.
 */
#include "dungeon/minimap_open_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/slime_monster_regen_system.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/painter.h"
#include "platform/render/runtime_texture.h"
#include "platform/ui/graphic.h"
#include "player/player_info.h"

namespace game {

namespace {

// The integer nearest to v, a half going to the even neighbour.
int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// References that are already set are kept; only empty ones are looked up. The panel starts hidden
// and appears through SetDisplayMode or Show.
void MinimapOpenWorld::awake() {
    FindManagers();
    if (!minimapImage) minimapImage = gameObject().getComponent<rt::RawImage>();
    if (!minimapPanel) minimapPanel = rt::Ref<rt::GameObject>(gameObject().parent());
    if (rt::GameObject* panel = minimapPanel.get()) panel->setActive(false);
    plusSecPositions.reserve(32);
}

// Fills only empty references, so it can be repeated when an object was not there yet. Inactive
// objects are found too. Without the manager host the player is still looked up.
void MinimapOpenWorld::FindManagers() {
    if (rt::GameObject* host = scene().findIncludingInactive("GameManager")) {
        if (!stageManager) stageManager = host->getComponent<StageManager>();
        if (!monsterManager) monsterManager = host->getComponent<MonsterManager>();
        if (!dungeonGeneration) dungeonGeneration = host->getComponent<DungeonGenerationSystem>();
        if (!effectManager) effectManager = host->getComponent<EffectManager>();
    }
    if (!playerTransform) playerTransform = rt::Ref<rt::GameObject>(scene().findIncludingInactive("Player"));
}

void MinimapOpenWorld::onDestroy() { minimapTexture.reset(); }

bool MinimapOpenWorld::Initialize() {
    // A second chance for objects that did not exist at awake. Only the dungeon and the player are
    // required afterwards; without the stage manager the map works but shows no item marks.
    if (!dungeonGeneration || !playerTransform || !stageManager) FindManagers();
    const DungeonGenerationSystem* dungeon = dungeonGeneration.get();
    if (!dungeon || !playerTransform) return false;
    // The map's size in world units is room size times room count: 5 x 5 rooms of 20 x 16 make 100
    // x 80.
    return Prepare({static_cast<float>(dungeon->roomSize.x * dungeon->width),
                    static_cast<float>(dungeon->roomSize.y * dungeon->height)});
}

bool MinimapOpenWorld::Prepare(rt::Vec2 mapSize) {
    // Written as negated comparisons so that a NaN size is refused along with zero and negative
    // ones; the size is a divisor later on.
    if (textureSize < 1 || !(mapSize.x > 0.0f) || !(mapSize.y > 0.0f)) {
        // Logged once per component, so repeated attempts do not flood the log.
        if (!refusalLogged_)
            rt::Log::warning("[Minimap] the open-world minimap needs a floor and a texture of at least one unit");
        refusalLogged_ = true;
        // Also stops a minimap that was working before, since update draws only while this is set.
        isInitialized = false;
        return false;
    }
    // The texture is square, so its width alone tells whether the size has changed. It is reused
    // otherwise, and the filter setting takes effect only on a newly made one.
    if (!minimapTexture || minimapTexture->width() != textureSize) {
        minimapTexture = rt::RuntimeTexture::create(textureSize, textureSize, "MinimapOpenWorld");
        minimapTexture->setSmooth(smoothFilter);
    }
    if (rt::RawImage* image = minimapImage.get()) image->setTexture(minimapTexture);
    const std::size_t n = static_cast<std::size_t>(textureSize) * static_cast<std::size_t>(textureSize);
    // Refilled even at the same size, so a changed background colour is picked up by the next
    // Prepare.
    if (clearPixels.size() != n) clearPixels.assign(n, rt::packRgba(backgroundColor));
    else std::fill(clearPixels.begin(), clearPixels.end(), rt::packRgba(backgroundColor));
    // The content does not matter here, because DrawFrame copies the background over the whole
    // buffer first.
    if (framePixels.size() != n) framePixels.assign(n, 0);
    CacheBossPixels();
    SetMapSize(mapSize);
    updateTimer = 0.0f;
    isInitialized = true;
    return true;
}

// zoomLevel is the share of the map visible on each axis. With a threshold of 100, a 400 x 200 map
// gets 100 / 400 = 0.25 and shows 100 x 50 units around the player, provided kMinZoom is not
// higher; a map whose longer side is within the threshold is shown whole.
void MinimapOpenWorld::SetMapSize(rt::Vec2 mapSize) {
    currentMapSize = mapSize;
    const float m = std::max(mapSize.x, mapSize.y);
    zoomLevel = m <= autoZoomThreshold ? 1.0f : std::max(autoZoomThreshold / m, kMinZoom);
    const float ex = mapSize.x * zoomLevel / baseMapSize.x;
    const float ey = mapSize.y * zoomLevel / baseMapSize.y;
    // Icons shrink as the visible area outgrows baseMapSize but never grow. With a base of 50 x 50
    // and 100 x 50 units visible, the ratios are 2 and 1, so icons are drawn at half size.
    iconSizeMultiplier = 1.0f / std::max(std::max(ex, ey), 1.0f);
}

// The mode is stored before drawing because gathering and drawing both read it. Redrawing at once
// keeps the panel from showing an old picture until the next interval.
void MinimapOpenWorld::SetDisplayMode(DisplayMode mode) {
    currentMode = mode;
    if (rt::GameObject* panel = minimapPanel.get()) panel->setActive(mode != DisplayMode::Disabled);
    if (mode != DisplayMode::Disabled && isInitialized) Redraw();
}

// Leaving Disabled needs a mode, and All is chosen. Otherwise only the panel was hidden, and the
// mode chosen earlier stays in force.
void MinimapOpenWorld::Show() {
    if (currentMode == DisplayMode::Disabled) {
        SetDisplayMode(DisplayMode::All);
        return;
    }
    if (rt::GameObject* panel = minimapPanel.get()) panel->setActive(true);
}

// Leaves the mode alone, so Show can bring the same view back.
void MinimapOpenWorld::Hide() {
    if (rt::GameObject* panel = minimapPanel.get()) panel->setActive(false);
}

// DrawFrame compares squared distances, so without a lower limit -5 would reach as far as 5.
void MinimapOpenWorld::SetNearbyDistance(float distance) { nearbyDistance = std::max(distance, kMinNearbyDistance); }

// Returns (0,0) without a player or its PlayerInfo, which a caller cannot tell from really being
// in room (0,0).
rt::Vec2i MinimapOpenWorld::GetCurrentRoom() const {
    const rt::GameObject* player = playerTransform.get();
    const PlayerInfo* info = player ? player->getComponent<PlayerInfo>() : nullptr;
    return info ? info->GetRoomPos() : rt::Vec2i{0, 0};
}

// Tower types 11 to 20, both included, and only while the stage is in another world. GatherMarks
// uses this to decide whether items are shown.
bool MinimapOpenWorld::IsSlimeDungeon() const {
    const StageManager* stage = stageManager.get();
    if (!stage || !stage->nowStatusInOtherWorld) return false;
    const int type = stage->GetTowerType(true);
    return type >= 11 && type <= 20;
}

// The scaled pixels belong to the texture, so they are rebuilt together with it.
void MinimapOpenWorld::SetBossIconTexture(std::shared_ptr<rt::RuntimeTexture> texture) {
    bossIconTexture = std::move(texture);
    CacheBossPixels();
}

void MinimapOpenWorld::CacheBossPixels() {
    const rt::RuntimeTexture* texture = bossIconTexture.get();
    if (!texture) return;
    // The cache is keyed by the texture's address and the display size. Pixels changed inside the
    // same texture are therefore not read again.
    if (cachedBossTexture == texture && cachedBossDisplaySize == bossDisplaySize) return;
    const int side = std::max(bossDisplaySize, 0);
    const int w = texture->width();
    const int h = texture->height();
    const std::vector<std::uint32_t> source = texture->getPixels32();
    if (side == 0 || w < 1 || h < 1 || source.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        // Unreadable: bosses stay squares.
        bossPixels.clear();
        // The failure is remembered too, so an unreadable picture is not read again on every
        // Prepare.
        cachedBossTexture = texture;
        cachedBossDisplaySize = bossDisplaySize;
        return;
    }
    bossPixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    for (int i = 0; i < side; ++i) {
        // Picks the nearest source row without blending: for a display size of 8 and a picture 32
        // high, row 3 takes 3 / 8 * 32 = 12. The minimum keeps the index inside the picture should
        // rounding reach its height.
        const int sy = std::min(static_cast<int>(static_cast<double>(i) / side * h), h - 1);
        for (int j = 0; j < side; ++j) {
            const int sx = std::min(static_cast<int>(static_cast<double>(j) / side * w), w - 1);
            bossPixels[static_cast<std::size_t>(i) * static_cast<std::size_t>(side) + static_cast<std::size_t>(j)] =
                source[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)];
        }
    }
    // A picture that would leave nothing drawn (nothing readable in it) keeps the square.
    if (std::none_of(bossPixels.begin(), bossPixels.end(), [](std::uint32_t p) { return (p >> 24) >= kBossAlphaCut; }))
        bossPixels.clear();
    cachedBossTexture = texture;
    cachedBossDisplaySize = bossDisplaySize;
}

void MinimapOpenWorld::update() {
    if (!isInitialized || currentMode == DisplayMode::Disabled) return;
    // While the panel is hidden the timer stands still as well. Without a panel reference, drawing
    // goes on.
    if (const rt::GameObject* panel = minimapPanel.get(); panel && !panel->activeInHierarchy()) return;
    updateTimer += rt::Time::deltaTime();
    if (updateTimer < updateInterval) return;
    // Reset to zero rather than reduced by the interval, so a long frame causes one redraw and not
    // a series of them.
    updateTimer = 0.0f;
    Redraw();
}

// Gives the pixel a world position falls on, or false when it lies outside and forceEdge is not
// set. out is written only on success.
bool MinimapOpenWorld::WorldToPixel(rt::Vec2 position, rt::Vec2 player, bool forceEdge, rt::Vec2i& out) const {
    if (!(currentMapSize.x > 0.0f) || !(currentMapSize.y > 0.0f) || textureSize < 1) return false;
    double px = 0.0;
    double py = 0.0;
    if (zoomLevel < 1.0f) {
        // When zoomed, the player sits in the middle. With a texture of 256 and 100 units visible,
        // something 25 units to the right lands at (25 / 100 + 0.5) * 256 = 192.
        px = ((position.x - player.x) / (static_cast<double>(zoomLevel) * currentMapSize.x) + 0.5) * textureSize;
        py = ((position.y - player.y) / (static_cast<double>(zoomLevel) * currentMapSize.y) + 0.5) * textureSize;
    } else {
        // Unzoomed, the whole map fills the texture from its origin and the player moves across
        // it: on a map 100 wide, x = 50 falls on pixel 128 of 256.
        px = static_cast<double>(position.x) / currentMapSize.x * textureSize;
        py = static_cast<double>(position.y) / currentMapSize.y * textureSize;
    }
    int x = Nearest(px);
    int y = Nearest(py);
    if (forceEdge) {
        // The far border maps to textureSize itself, one past the last pixel, so edge marks have
        // to be pulled back in.
        x = std::clamp(x, 0, textureSize - 1);
        y = std::clamp(y, 0, textureSize - 1);
    } else if (x < 0 || y < 0 || x >= textureSize || y >= textureSize) {
        return false;
    }
    out = {x, y};
    return true;
}

// Fills a square of 2r + 1 pixels a side, cut off at the texture's border. The centre must lie
// inside the texture, which WorldToPixel guarantees; with one far outside, the row range would run
// backwards.
void MinimapOpenWorld::DrawPixelIcon(rt::Vec2i centre, std::uint32_t colour, float size) {
    int r = Nearest(static_cast<double>(iconSizeMultiplier) * size);
    // The radius is at least 2, so however far icons shrink they stay 5 x 5 pixels. A size of 8 at
    // multiplier 0.5 gives r = 4, a 9 x 9 square.
    if (r < 3) r = std::max(r, 2);
    const int x0 = std::max(centre.x - r, 0);
    const int x1 = std::min(centre.x + r, textureSize - 1);
    const int y0 = std::max(centre.y - r, 0);
    const int y1 = std::min(centre.y + r, textureSize - 1);
    for (int y = y0; y <= y1; ++y) {
        std::uint32_t* row = framePixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(textureSize);
        std::fill(row + x0, row + x1 + 1, colour);
    }
}

void MinimapOpenWorld::DrawIcon(rt::Vec2 position, rt::Vec2 player, std::uint32_t colour, float size, bool forceEdge) {
    rt::Vec2i centre;
    if (WorldToPixel(position, player, forceEdge, centre)) DrawPixelIcon(centre, colour, size);
}

void MinimapOpenWorld::DrawBossIcon(rt::Vec2 position, rt::Vec2 player, bool forceEdge) {
    const int side = bossDisplaySize;
    // Without a usable picture, or when the display size was changed after the pixels were cached,
    // the boss is drawn as a coloured square. The size test also keeps the loops below inside
    // bossPixels.
    if (!bossIconTexture || bossPixels.empty() || side < 1 ||
        bossPixels.size() != static_cast<std::size_t>(side) * static_cast<std::size_t>(side)) {
        DrawIcon(position, player, rt::packRgba(bossColor), baseIconSize * bossIconSizeMultiplier, forceEdge);
        return;
    }
    // The centre pixel without the texture's bounds, which the picture may overhang.
    if (!(currentMapSize.x > 0.0f) || !(currentMapSize.y > 0.0f)) return;
    // Same mapping as WorldToPixel, which cannot be used here because it refuses a centre just
    // outside the texture even when part of the picture would still be visible.
    double px = 0.0;
    double py = 0.0;
    if (zoomLevel < 1.0f) {
        px = ((position.x - player.x) / (static_cast<double>(zoomLevel) * currentMapSize.x) + 0.5) * textureSize;
        py = ((position.y - player.y) / (static_cast<double>(zoomLevel) * currentMapSize.y) + 0.5) * textureSize;
    } else {
        px = static_cast<double>(position.x) / currentMapSize.x * textureSize;
        py = static_cast<double>(position.y) / currentMapSize.y * textureSize;
    }
    int cx = Nearest(px);
    int cy = Nearest(py);
    const int h = side / 2;
    if (forceEdge) {
        // Keeps a pinned picture whole: with a texture of 256 and a side of 16, the centre stays
        // within 8 to 247, so the picture ends at pixel 254. The maximum stops the upper limit
        // falling below the lower one, which std::clamp does not allow.
        const int hi = std::max(textureSize - 1 - h, h);
        cx = std::clamp(cx, h, hi);
        cy = std::clamp(cy, h, hi);
    } else if (cx < -h || cy < -h || cx >= textureSize + h || cy >= textureSize + h) {
        return;
    }
    for (int j = 0; j < side; ++j) {
        const int ty = cy + j - h;
        // Pixels beyond the border are skipped one by one, so an overhanging picture is cut off
        // and does not write outside the buffer.
        if (ty < 0 || ty >= textureSize) continue;
        for (int i = 0; i < side; ++i) {
            const int tx = cx + i - h;
            if (tx < 0 || tx >= textureSize) continue;
            const std::uint32_t p = bossPixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(side) + static_cast<std::size_t>(i)];
            // Alpha sits in the top byte. Pixels below the cut leave the background as it is; the
            // others replace it without blending.
            if ((p >> 24) < kBossAlphaCut) continue;
            framePixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(textureSize) + static_cast<std::size_t>(tx)] = p;
        }
    }
}

// In mode All on a zoomed map, a mark out of view is moved to the border of the visible area, so
// its direction can still be seen. In the other modes it stays at its true place and may fall
// outside the picture.
void MinimapOpenWorld::DrawPinned(rt::Vec2 position, rt::Vec2 player, bool boss, std::uint32_t colour, float size) {
    rt::Vec2 at = position;
    bool edge = false;
    if (currentMode == DisplayMode::All && zoomLevel < 1.0f) {
        const float hx = zoomLevel * currentMapSize.x * 0.5f;
        const float hy = zoomLevel * currentMapSize.y * 0.5f;
        const rt::Vec2 d{position.x - player.x, position.y - player.y};
        if (std::fabs(d.x) > hx || std::fabs(d.y) > hy) {
            // Each axis is limited on its own. With 100 x 50 units visible, a mark 200 right and
            // 10 up moves to 50 right and 10 up. That maps to pixel 256 of a 256 texture, hence
            // the edge flag that clamps it to 255.
            at = {player.x + std::clamp(d.x, -hx, hx), player.y + std::clamp(d.y, -hy, hy)};
            edge = true;
        }
    }
    if (boss) DrawBossIcon(at, player, edge);
    else DrawIcon(at, player, colour, size, edge);
}

void MinimapOpenWorld::DrawFrame(rt::Vec2 player, const Marks& marks) {
    const std::size_t n = static_cast<std::size_t>(std::max(textureSize, 0)) * static_cast<std::size_t>(std::max(textureSize, 0));
    // Refuses to draw before Prepare has filled the background or after textureSize changed
    // without a new Prepare, because the copy below would read past clearPixels.
    if (n == 0 || clearPixels.size() != n) return;
    framePixels.resize(n);
    std::memcpy(framePixels.data(), clearPixels.data(), n * sizeof(std::uint32_t));
    // Later icons cover earlier ones: the player is at the bottom, then normal monsters, quest
    // monsters, bosses and finally items.
    DrawIcon(player, player, rt::packRgba(playerColor), playerIconSize, false);
    if (currentMode != DisplayMode::PlayerOnly) {
        // Limits monsters and bosses by distance, in mode NearbyOnly alone. Squares are compared,
        // which avoids a square root per mark. Items are not filtered by it.
        const auto nearby = [&](rt::Vec2 p) {
            if (currentMode != DisplayMode::NearbyOnly) return true;
            const float dx = p.x - player.x;
            const float dy = p.y - player.y;
            return dx * dx + dy * dy <= nearbyDistance * nearbyDistance;
        };
        const std::uint32_t normal = rt::packRgba(normalMonsterColor);
        const std::uint32_t quest = rt::packRgba(questMonsterColor);
        for (const rt::Vec2& p : marks.normals)
            if (nearby(p)) DrawIcon(p, player, normal, baseIconSize, false);
        for (const rt::Vec2& p : marks.quests)
            if (nearby(p)) DrawIcon(p, player, quest, baseIconSize * questIconSizeMultiplier, false);
        // Colour and size are passed as zero because the boss branch of DrawPinned does not read
        // them.
        for (const rt::Vec2& p : marks.bosses)
            if (nearby(p)) DrawPinned(p, player, true, 0, 0.0f);
        const std::uint32_t item = rt::packRgba(itemColor);
        for (const rt::Vec2& p : marks.items) DrawPinned(p, player, false, item, baseIconSize * itemIconSizeMultiplier);
    }
    if (rt::RuntimeTexture* texture = minimapTexture.get()) {
        // The pixels are handed over and applied once per frame drawn, after all the icons are in
        // the buffer.
        texture->setPixels32(framePixels);
        texture->apply();
    }
}

// Collects positions only, sorted into the lists DrawFrame paints. The lists are members emptied
// here, so a redraw cannot show marks left from the previous one.
void MinimapOpenWorld::GatherMarks() {
    marks_.clear();
    if (currentMode == DisplayMode::PlayerOnly) return;
    if (const MonsterManager* monsters = monsterManager.get()) {
        const auto& quests = monsters->GetQuestMonsterPositions();
        for (const auto& [id, ref] : monsters->GetActiveMonstersDict()) {
            const rt::GameObject* m = ref.get();
            // Monsters that are gone or inactive, such as those in rooms put to sleep, get no
            // mark.
            if (!m || !m->activeInHierarchy()) continue;
            const rt::Vec2 at = m->transform().position();
            // Tested before the quest lookup, so a boss that is also a quest target is shown as a
            // boss.
            if (monsters->IsBossMonster(m)) {
                marks_.bosses.push_back(at);
                continue;
            }
            const auto q = quests.find(id);
            // The id alone is not enough: the quest entry must also refer to this very object,
            // otherwise the monster counts as a normal one.
            if (q != quests.end() && q->second.first.get() == m) marks_.quests.push_back(at);
            else marks_.normals.push_back(at);
        }
    }
    if (!IsSlimeDungeon()) return;
    if (const EffectManager* effects = effectManager.get())
        for (const auto& [room, drops] : effects->GetDropItemsInRoom())
            for (const rt::Ref<rt::GameObject>& ref : drops)
                if (const rt::GameObject* drop = ref.get(); drop && drop->activeInHierarchy())
                    marks_.items.push_back(drop->transform().position());
    // Looked up on first need and then kept. While it is not found, each redraw on such a floor
    // searches again.
    if (!slimeRegenSystem) slimeRegenSystem = rt::findComponent<SlimeMonsterRegenSystem>(scene(), kSlimeRunName);
    if (const SlimeMonsterRegenSystem* run = slimeRegenSystem.get()) {
        // Emptied before the query so that positions from the last redraw are not added again;
        // clearing keeps the memory reserved in awake.
        plusSecPositions.clear();
        run->GetActivePlusSecItemPositions(plusSecPositions);
        marks_.items.insert(marks_.items.end(), plusSecPositions.begin(), plusSecPositions.end());
    }
}

// The player's position is read once and used for the whole frame, so all icons are placed
// relative to the same point. Without a texture or a player the last picture stays.
void MinimapOpenWorld::Redraw() {
    const rt::GameObject* player = playerTransform.get();
    if (!minimapTexture || !player) return;
    const rt::Vec2 at = player->transform().position();
    GatherMarks();
    DrawFrame(at, marks_);
}

}  // namespace game
