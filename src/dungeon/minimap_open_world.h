// The minimap of an other world, where the floor is one large room and the room-grid map is
// hidden: a square texture of textureSize pixels on "Canvas/NormalPanel/MinimapPanel/
// MinimapOpenWorld" (a raw image), redrawn once per updateInterval of game time (never while the
// game is paused), on which the player, the monsters, the bosses and, in the slime worlds (11 to
// 20), the dropped items and time pick-ups are coloured squares and a boss may be a small picture.
//
// Texture pixel (x, y) is entry x + textureSize * y of a frame, y growing upward like the world.
// A floor of autoZoomThreshold units or less is shown whole (zoom 1, world (0, 0) at the texture's
// corner); a larger one is shown around the player at zoom autoZoomThreshold / size, but at least
// kMinZoom. Icons shrink by 1 / max(shown size / baseMapSize, 1); an icon of size s fills a
// square of side 2r + 1 with r = round(s * multiplier), r at least 2 when it comes out below 3.
// In mode All on a zoomed map a boss or pick-up out of view sits on the border in its direction;
// in NearbyOnly the monsters and bosses farther than nearbyDistance from the player are left out.
//
// Initialize refuses (and logs once) a floor of size 0 or a textureSize below 1, so nothing
// divides by zero or sizes a buffer at 0. A boss picture that cannot be read, or whose every
// pixel is fainter than the alpha cut, keeps the square.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
class RawImage;
class RuntimeTexture;
class Transform;
}  // namespace rt

namespace game {

class DungeonGenerationSystem;
class EffectManager;
class MonsterManager;
class SlimeMonsterRegenSystem;
class StageManager;

class MinimapOpenWorld : public rt::Component {
public:
    enum class DisplayMode : int { Disabled = 0, PlayerOnly = 1, BossOnly = 2, NearbyOnly = 3, All = 4 };

    static constexpr const char* kPanelPath = "NormalPanel/MinimapPanel";
    static constexpr const char* kMinimapPath = "NormalPanel/MinimapPanel/MinimapOpenWorld";
    static constexpr const char* kSlimeRunName = "SlimeRegenManager(Clone)";
    static constexpr float kMinZoom = 0.15f;
    static constexpr float kMinNearbyDistance = 10.0f;
    static constexpr std::uint8_t kBossAlphaCut = 26;

    // The marks of one redraw, gathered from the managers (reused between redraws).
    struct Marks {
        std::vector<rt::Vec2> normals, quests, bosses, items;
        void clear() {
            normals.clear();
            quests.clear();
            bosses.clear();
            items.clear();
        }
    };

    // Finds the managers on "GameManager" and the player, and hides the panel.
    void awake() override;
    void update() override;
    void onDestroy() override;

    // Prepares the texture and buffers and the zoom of the current floor; false (logged once)
    // when the floor or the player is missing or the sizes cannot give a picture.
    bool Initialize();
    // Initialize's work for a floor of mapSize world units: the texture, the buffers, the boss
    // picture and the zoom; false (logged once) for a size of 0 or a textureSize below 1.
    bool Prepare(rt::Vec2 mapSize);
    void SetDisplayMode(DisplayMode mode);
    void Show();
    void Hide();
    DisplayMode GetCurrentMode() const { return currentMode; }
    void SetNearbyDistance(float distance);
    rt::Vec2i GetCurrentRoom() const;
    bool IsSlimeDungeon() const;

    // The zoom and icon scale for a floor of mapSize world units.
    void SetMapSize(rt::Vec2 mapSize);
    // The centre pixel of a world position (nearest, halves to even), none off the texture
    // unless forceEdge, which clamps it into the texture.
    bool WorldToPixel(rt::Vec2 position, rt::Vec2 player, bool forceEdge, rt::Vec2i& out) const;
    // Draws the frame of `marks` around `player` into framePixels and uploads it.
    void DrawFrame(rt::Vec2 player, const Marks& marks);
    // Gathers the marks from the managers and draws them (the per-frame redraw).
    void Redraw();
    // Sets the boss picture (none draws bosses as squares).
    void SetBossIconTexture(std::shared_ptr<rt::RuntimeTexture> texture);

    // --- Fields (see the file comment) ---
    rt::Ref<rt::RawImage> minimapImage;
    rt::Ref<rt::GameObject> minimapPanel;
    int textureSize = 256;
    bool smoothFilter = false;
    std::shared_ptr<rt::RuntimeTexture> bossIconTexture;
    rt::Color backgroundColor{0.0f, 0.0f, 0.0f, 0.3f};
    rt::Color playerColor{0.1981131f, 1.0f, 0.2302252f, 1.0f};
    rt::Color bossColor{1.0f, 0.1744064f, 0.1411765f, 1.0f};
    rt::Color normalMonsterColor{1.0f, 0.7495991f, 0.1289307f, 1.0f};
    rt::Color questMonsterColor{1.0f, 0.8f, 0.0f, 1.0f};
    rt::Color itemColor{0.2f, 0.4f, 1.0f, 1.0f};
    rt::Vec2 baseMapSize{50.0f, 50.0f};
    float baseIconSize = 3.0f;
    float playerIconSize = 6.0f;
    float bossIconSizeMultiplier = 4.0f;
    float questIconSizeMultiplier = 3.0f;
    int bossDisplaySize = 40;
    float itemIconSizeMultiplier = 4.0f;
    float autoZoomThreshold = 100.0f;
    float updateInterval = 0.02f;
    std::shared_ptr<rt::RuntimeTexture> minimapTexture;
    std::vector<std::uint32_t> clearPixels;
    std::vector<std::uint32_t> framePixels;
    std::vector<std::uint32_t> bossPixels;
    const rt::RuntimeTexture* cachedBossTexture = nullptr;
    int cachedBossDisplaySize = 0;
    float updateTimer = 0.0f;
    std::vector<rt::Vec2> plusSecPositions;
    rt::Ref<StageManager> stageManager;
    rt::Ref<MonsterManager> monsterManager;
    rt::Ref<DungeonGenerationSystem> dungeonGeneration;
    rt::Ref<EffectManager> effectManager;
    rt::Ref<rt::GameObject> playerTransform;
    rt::Ref<SlimeMonsterRegenSystem> slimeRegenSystem;
    rt::Vec2 currentMapSize{};
    float iconSizeMultiplier = 1.0f;
    float zoomLevel = 1.0f;
    DisplayMode currentMode = DisplayMode::Disabled;
    float nearbyDistance = 24.0f;
    bool isInitialized = false;

private:
    void FindManagers();
    void CacheBossPixels();
    void DrawIcon(rt::Vec2 position, rt::Vec2 player, std::uint32_t colour, float size, bool forceEdge);
    void DrawPixelIcon(rt::Vec2i centre, std::uint32_t colour, float size);
    void DrawBossIcon(rt::Vec2 position, rt::Vec2 player, bool forceEdge);
    // Bosses and pick-ups: on the border in mode All on a zoomed map when out of view.
    void DrawPinned(rt::Vec2 position, rt::Vec2 player, bool boss, std::uint32_t colour, float size);
    void GatherMarks();

    Marks marks_;
    bool refusalLogged_ = false;
};

}  // namespace game
