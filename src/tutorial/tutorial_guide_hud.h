// The tutorial's guide overlay, built in code above the play screen while the first-run scenario
// or a guidance flow runs:
//  - a hint card near the top of the screen, faded in over 0.2 s when it appears;
//  - pulse rings over any on-screen element named by its path under the canvases;
//  - a glow on play-screen buttons and on the inventory slot that holds an item, by swapping the
//    material of their images ("Materials/ItemFilterGlow_Mat", animated from the global
//    "_UnscaledTime" that a ShaderTimeUpdater feeds; the overlay adds one while none runs);
//  - a title card: subtitle, an unfolding line and a large title, faded in, held, faded out;
//  - world markers: a callout above a target or a fixed point under "CanvasWorld", a pulsing
//    ring on the ground at its centre, and while the point is out of view an arrow 90 units
//    inside the screen edge that turns towards it and shows the distance;
//  - a compass: one arrow orbiting the player, pointing at a target or a point, fading in
//    between 3 and 6 units away.
//
// The overlay is its own object "TutorialGuideHUD" at the scene root with an overlay canvas of
// order 31000 (below the lesson modal's 31500), scaled from 1080 x 1920 matching width and
// height equally. Nothing of it takes pointers, and it never reads input or changes the time
// scale. Every motion runs on real time, so it keeps moving while the game is paused.
//
// Owners (the scenario runner, the flows) make it with Build() and end it with Close().
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"

namespace rt {
class Camera2D;
class Canvas;
class GameObject;
class CanvasGroup;
class Image;
class Material;
class RectTransform;
class Text;
class Transform;
}  // namespace rt

namespace game {

class MonsterInfo;
class PlayerDeath;
class ShaderTimeUpdater;

class TutorialGuideHUD : public rt::Component {
public:
    static constexpr int kSortOrder = 31000;
    static constexpr float kHintFadeSec = 0.2f;
    static constexpr int kSlotSearchFrames = 20;
    // Units inside the screen edges where the off-screen arrows sit.
    static constexpr float kArrowInset = 90.0f;
    static constexpr rt::Color kDefaultAccent{1.0f, 0.85f, 0.25f, 1.0f};

    struct GlowSwap {
        rt::Ref<rt::Image> img;
        std::shared_ptr<rt::Material> prev;
    };
    struct WorldMarker {
        rt::Ref<rt::RectTransform> rt;
        rt::Ref<rt::RectTransform> groundRT;
        rt::Ref<rt::Text> groundTx;
        rt::Ref<rt::RectTransform> arrowRT;
        rt::Ref<rt::Text> arrowDistTx;
        rt::Ref<rt::GameObject> target;  // none for a fixed point
        bool hasTarget = false;
        rt::Vec2 fixedWorldPos{};
        float fixedWorldZ = 0.0f;
        float yOffset = 0.0f;
        rt::Color accent = kDefaultAccent;
        rt::Ref<MonsterInfo> monCached;
    };
    // Where the off-screen arrow of a view point goes (overlay units from the centre), or none
    // while the point is in view. viewZ <= 0 is behind the camera.
    struct ArrowPlacement {
        rt::Vec2 position{};
        float angle = 0.0f;  // degrees; the glyph points along the direction
    };
    static std::optional<ArrowPlacement> PlaceArrow(rt::Vec2 view, float viewZ, rt::Vec2 overlaySize);
    // Head and centre heights above a target (world units): sprite bounds, else the monster's
    // height, else 1.7 and 0.5.
    static float ResolveHeadYOffset(const rt::GameObject* target);
    static float ResolveCenterYOffset(const rt::GameObject* target);
    // The compass glyph's opacity at a distance from its origin.
    static float CompassAlpha(float distance);
    // "12m" for 11.6: whole units, halves to even.
    static std::string DistanceText(float distance);

    // --- Building and closing ---
    static TutorialGuideHUD* Build();
    // Pulses, glow, markers and compass cleared, the hint hidden, the overlay destroyed.
    void Close();

    // --- Hint card ---
    // Sets the text; an empty one hides the card. A hidden card fades in; a shown one just
    // changes its text.
    void ShowHint(std::string_view text);
    void ClearHint();
    bool HintShown() const;

    // --- Pulses ---
    // Two rings over the active element at a scene path; nothing when there is none or it has no
    // rectangle. Placed once: they do not follow the element.
    void PulsePath(std::string_view canvasPath);
    // Stops every routine of the overlay (rings, hint fade, slot search) and destroys the rings.
    void ClearPulses();
    const std::vector<rt::Ref<rt::RectTransform>>& pulses() const { return activePulses; }

    // --- Glow ---
    void ApplySkillGlow(std::string_view buttonName);
    // Looks for the slot holding the item for up to 20 frames, then glows its images.
    void ApplyInventorySlotGlow(int item);
    // Every recorded image gets its former material back; an added time feeder goes.
    void ClearSkillGlow();
    const std::vector<GlowSwap>& glows() const { return glowSwaps; }

    // --- Title card ---
    // Fades the card in (0.6 s, then 0.5 s), holds it `hold` real seconds, fades it out (0.6 s)
    // and destroys it; run it to its end.
    rt::Routine ShowTitleCardCoroutine(std::string title, std::string subtitle, float hold);

    // --- World markers and compass ---
    // A callout above the target; yOffset < 0 asks for the head height. None without a target
    // or world canvas.
    rt::RectTransform* TrackWorldTarget(rt::GameObject* target, std::string_view label,
                                        std::optional<rt::Color> accent = std::nullopt, float yOffset = -1.0f);
    rt::RectTransform* PointToWorldPosition(rt::Vec2 worldPos, std::string_view label,
                                            std::optional<rt::Color> accent = std::nullopt, float yOffset = 0.8f,
                                            float fontSize = 1.0f);
    void ClearWorldMarkers();
    void SetCompassTarget(rt::GameObject* target, std::optional<rt::Color> accent = std::nullopt);
    void SetCompassWorldPosition(rt::Vec2 worldPos, std::optional<rt::Color> accent = std::nullopt);
    void ClearCompass();
    const std::vector<WorldMarker>& markers() const { return worldMarkers; }
    rt::RectTransform* compass() const { return compassRT.get(); }
    rt::Text* compassGlyph() const { return compassTx.get(); }

    // The "TutorialTable" text of `key`; `fallback` when it is empty, the key itself, the
    // missing-text answer or a failure. The built-in dictionary is not consulted.
    static std::string LocFallback(std::string_view key, std::string_view fallback);

    // The glow material's loader (tests put a stand-in here; null: rt::Material::load).
    using MaterialLoader = std::shared_ptr<rt::Material> (*)(std::string_view path);
    static inline MaterialLoader s_materialLoader = nullptr;
    // Forgets the kept glow material (at the start of the program).
    static void ResetStaticGlowState();

    void lateUpdate() override;

    rt::Ref<rt::RectTransform> rootRT;
    // The whole overlay steps aside (alpha 0) while the death panel shows, so the hint does not
    // sit over it; it comes back when the panel closes.
    rt::Ref<rt::CanvasGroup> rootGroup;
    rt::Ref<rt::RectTransform> cardRT;
    rt::Ref<rt::Text> cardTx;

private:
    struct RingMotion {
        float scaleMin, scaleMax, alphaMin, alphaMax, speed;
    };
    void BuildCard();
    rt::Image* MakePulseLayer(std::string name, rt::Color color);
    void PlaceOver(rt::RectTransform& ring, const rt::RectTransform& target, float padding);
    static rt::Routine FadeInHint(TutorialGuideHUD* self);
    static rt::Routine PulseLoop(rt::Ref<rt::RectTransform> ring, rt::Ref<rt::Image> image, RingMotion motion);
    static rt::Routine ApplyInventorySlotGlowRoutine(TutorialGuideHUD* self, int item);
    static std::shared_ptr<rt::Material> GetGlowMaterial();
    static std::shared_ptr<rt::Material> GetTutorialGlowMaterial();
    static std::shared_ptr<rt::Material> LoadMaterial(std::string_view path);
    void GlowImage(rt::Image& image, const std::shared_ptr<rt::Material>& glow);
    void EnsureShaderTimeUpdater();
    // True while the death panel of the scene is open (the panel is looked up until found).
    bool DeathPanelShown();
    rt::Ref<PlayerDeath> playerDeath;

    rt::GameObject* EnsureCanvasWorld();
    rt::Vec2 WorldToCanvas(rt::Vec2 world) const;
    rt::RectTransform* BuildWorldCallout(std::string_view label, rt::Color color, float fontSize);
    std::pair<rt::RectTransform*, rt::Text*> BuildGroundRing(rt::Color color);
    std::pair<rt::RectTransform*, rt::Text*> BuildOffscreenArrow(rt::Color color);
    void EnsureCompass();
    void UpdateCompass(float t);
    void UpdateOffscreenArrow(WorldMarker& marker, rt::Vec2 p, float z, const rt::Camera2D& camera);
    static rt::GameObject* GetPlayerCached();
    static rt::Camera2D* GetMainCamCached();
    static void DestroyIfAlive(rt::RectTransform* rect);

    std::vector<rt::Ref<rt::RectTransform>> activePulses;
    rt::RoutineHandle hintFadeCo{};
    std::vector<GlowSwap> glowSwaps;
    rt::Ref<ShaderTimeUpdater> temporaryShaderTimeUpdater;

    std::vector<WorldMarker> worldMarkers;
    rt::Ref<rt::GameObject> canvasWorldTf;
    rt::Ref<rt::GameObject> compassTarget;
    rt::Ref<MonsterInfo> compassTargetMon;
    rt::Vec2 compassFixedWorld{};
    bool compassUseFixed = false;
    rt::Ref<rt::RectTransform> compassRT;
    rt::Ref<rt::Text> compassTx;
    rt::Color compassAccent = kDefaultAccent;

    static inline std::shared_ptr<rt::Material> s_glowMaterial;
    static inline bool s_glowLookupTried = false;
    static inline std::shared_ptr<rt::Material> s_tutorialGlowMat;
    static inline rt::Ref<rt::GameObject> s_playerTfCached;
    static inline rt::Ref<rt::Camera2D> s_camMainCached;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("TutorialGuideHUD", rt::StaticSpan::Scene, s_playerTfCached, s_camMainCached) &&
        rt::StaticResets::keep("TutorialGuideHUD program", rt::StaticSpan::Program, s_glowMaterial,
                               s_glowLookupTried, s_tutorialGlowMat, s_materialLoader);
};

}  // namespace game
