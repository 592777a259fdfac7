// The demon gate's look, drawn in code around the rift (the child "Visual"): during its 3.8 s
// opening the rift grows from a slit to its full shape, upward from the gate's foot; cracks of
// light spread from its rim; at 30 % of the opening an impact ring and a flash burst out (with
// the camera's shake when the setting allows it, and the portal-laser sound); motes and corona
// particles pour round the rim, electric discharges crackle faster when a slow pulse peaks, and
// two golden bindings run from the goddess to the gate, dimming once it stands open. The arcs
// below the gate ("Seal..." turn gently, "Fracture..." and "FractureGlow..." followed by a phase
// number turn and breathe). Every missing part only switches off what needs it.
//
// DemonGateReturnVisual gives the realm's return portal the same look while an encounter runs:
// the portal's own renderers and lights go off and a held-open copy of the gate stands in it,
// shown only while the portal is usable.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
class Light2D;
class LineRenderer;
class ParticleSystem2D;
class Renderer2D;
}  // namespace rt

namespace game {

class DemonGateVisual : public rt::Component {
public:
    static constexpr float openingDuration = 3.8f;
    // The opening progress at which the impact fires.
    static constexpr float kImpactProgress = 0.3f;
    // The angles (radians) at which stress cracks leave the rim.
    static constexpr std::array<float, 7> CrackAngles = {0.25f, 0.95f, 1.95f, 2.7f, 3.6f, 4.35f, 5.45f};
    static constexpr int kShockPoints = 49;
    static constexpr int kCrackPoints = 5;
    static constexpr int kBindingPoints = 28;
    static constexpr const char* kGlowMaterial = "Prefabs/System/DemonGateArt/RimGlow";
    // Seconds of the impact's ring and flash.
    static constexpr float kShockSeconds = 0.8f;
    static constexpr float kFlashSeconds = 0.32f;

    // x² (3 - 2x).
    static float Smoothstep(float x);
    // 1 when not opening, else (t - began) / 3.8 limited to 0..1.
    static float Progress(bool opening, float began, float t);
    // The rift's share of its final width and height at progress p: the height grows over the
    // first quarter, the width from 23 % to 43 %.
    static float RiftWidth(float p);
    static float RiftHeight(float p);
    // The slow pulse (0..1, sharp peaks) and the rim's radius factor at angle theta.
    static float Pulse(float t);
    static float RimFactor(float theta, float t);
    // The rim's point at angle theta: the ellipse (1.2 cos, 1.8 sin) times the radius factor
    // (less `inset`), around the rift's centre.
    static rt::Vec2 RimPoint(float theta, float t, float inset = 0.0f);
    // The rift's scale at progress p and game time t (its breathing included).
    static rt::Vec2 RiftScale(float p, float t);
    // How far the stress cracks have spread (0..1, from 20 % to 85 % of the opening).
    static float CrackSpread(float p);
    // The alpha of binding i (0 or 1): a slow shimmer x 0.65 while the opening runs, 0.22 after.
    static float BindingAlpha(float p, int i, float t);
    // Point k (0..27) of binding i from the goddess's point `from` to the gate's foot `gate`.
    static rt::Vec2 BindingPoint(rt::Vec2 from, rt::Vec2 gate, int i, int k, float t);

    // Starts the opening now (game time); the impact waits for 30 %.
    void Open();
    // The fully open state at once, without an opening.
    void HoldOpen();
    // The goddess the bindings start from; the two bindings are made the first time.
    void Bind(rt::GameObject* source);

    bool IsOpening() const { return opening; }
    float CurrentProgress() const;
    bool ImpactPlayed() const { return openingImpactPlayed; }
    // Game time of the impact, -1000 before it.
    float ImpactAt() const { return impactAt; }
    rt::GameObject* Summoner() const { return summoner.get(); }

    // The drawn parts (null where they are missing or not made yet).
    rt::LineRenderer* OpeningShock() const;
    rt::LineRenderer* OpeningFlash() const;
    rt::LineRenderer* StressCrack(int index) const;
    rt::LineRenderer* Binding(int i) const;
    int ArcCount() const { return static_cast<int>(arcs.size()); }
    int ArcPhase(int i) const { return arcPhases[static_cast<std::size_t>(i)]; }
    bool ArcIsSeal(int i) const { return arcIsSeal[static_cast<std::size_t>(i)]; }
    rt::ParticleSystem2D* Motes() const;
    rt::ParticleSystem2D* Corona() const;
    rt::ParticleSystem2D* Electric() const;

    void awake() override;
    void update() override;

private:
    void PlayImpact(float t);
    void UpdateImpactLines(float t);
    void UpdateStressCracks(float p, float t);
    void UpdateRift(float p, float t);
    void EmitMotes(float p);
    void Discharge(float p, float t);
    void UpdateBindings(float p, float t);
    void UpdateArcs(float t);
    // The rift's centre where the particles are emitted (world or the system's own space).
    rt::Vec2 EmitOrigin(const rt::ParticleSystem2D& system) const;
    float Random(float lo, float hi);

    rt::Ref<rt::GameObject> visual;
    std::vector<rt::Ref<rt::LineRenderer>> arcs;
    std::vector<rt::Ref<rt::GameObject>> arcTransforms;
    std::vector<bool> arcIsSeal;
    std::vector<int> arcPhases;
    std::vector<std::array<float, 3>> initialScale;
    std::array<rt::Vec2, kShockPoints> shockPositions{};
    std::array<rt::Vec2, kCrackPoints> crackPositions{};
    std::array<rt::Vec2, kBindingPoints> bindingPositions{};
    float began = 0.0f;
    bool opening = false;
    rt::Ref<rt::GameObject> summoner;
    std::array<rt::Ref<rt::LineRenderer>, 2> bindings{};
    rt::Ref<rt::ParticleSystem2D> motes;
    rt::Ref<rt::ParticleSystem2D> corona;
    rt::Ref<rt::ParticleSystem2D> electric;
    float nextDischarge = 0.0f;
    float moteBudget = 0.0f;
    rt::Ref<rt::LineRenderer> openingShock;
    rt::Ref<rt::LineRenderer> openingFlash;
    bool openingImpactPlayed = false;
    float impactAt = -1000.0f;
    std::array<rt::Ref<rt::LineRenderer>, 2 * CrackAngles.size()> stressCracks{};
    std::uint32_t rng = 0x9E3779B9u;  // the look's own draws, apart from the game's
};

class DemonGateReturnVisual : public rt::Component {
public:
    static constexpr const char* kGateTemplate = "Prefabs/System/DemonGate";
    static constexpr const char* kCopyName = "MaintainedDemonRift";

    // Finds the component on `portal` (adding it only when enabling) and applies or removes the
    // gate's look; the same state again does nothing.
    static void Apply(rt::GameObject& portal, bool enabled);

    bool Applied() const { return applied; }
    rt::GameObject* Appearance() const { return appearance.get(); }

    // While applied: the copy shows exactly while the portal's own collider is enabled, and the
    // portal's lights stay off.
    void lateUpdate() override;
    void onDestroy() override;

private:
    void SetApplied(bool on);

    std::vector<rt::Ref<rt::Renderer2D>> originalRenderers;
    std::vector<bool> originalVisibility;
    std::vector<rt::Ref<rt::Light2D>> originalLights;
    std::vector<bool> lightVisibility;
    rt::Ref<rt::GameObject> appearance;
    bool applied = false;
};

}  // namespace game
