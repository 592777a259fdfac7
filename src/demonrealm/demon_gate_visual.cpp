/*
 * Animates the demon gate from code: the rift's scale, the cracks around it, the impact ring and
 * flash, the particles and the two bindings to the summoner. Open starts a timed opening and
 * HoldOpen skips to the finished state; either way update turns the time into one progress value
 * from 0 to 1 and passes it to the steps that depend on it. The shapes come from static curve
 * functions of progress and time, so cracks and particles agree on where the rim is.
 * DemonGateReturnVisual reuses the gate template as a held-open look laid over another portal, and
 * restores that portal's own renderers and lights when switched off.
 */
#include "demonrealm/demon_gate_visual.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/render/follow_camera.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "settings/audio/sound_effect_manager.h"
#include "settings/environment_set.h"

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Half-axes of the rim's ellipse before RimFactor shrinks them. At its mean of 0.74 the rim
// reaches about 0.89 sideways and 1.33 up and down, so with the centre at 1.35 its lowest point
// sits close to the gate's foot.
constexpr float kRimX = 1.2f;
constexpr float kRimY = 1.8f;
// The rift's centre above the gate's foot when it stands whole.
constexpr float kRiftCentre = 1.35f;

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// The number that ends `name` after `stem`, or -1 when there is none.
int PhaseAfter(std::string_view name, std::string_view stem) {
    // "FractureGlow12" after "FractureGlow" gives 12, while after "Fracture" the rest is "Glow12",
    // which is not all digits and gives -1. The digits must fit an int, since std::stoi throws
    // otherwise.
    if (name.substr(0, stem.size()) != stem) return -1;
    const std::string_view rest = name.substr(stem.size());
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    return std::stoi(std::string(rest));
}

// A glowing line of `points` points under `parent`, hidden or shown.
rt::LineRenderer* MakeLine(rt::GameObject& parent, const std::string& name, int points, bool worldSpace, int order,
                           float startWidth, float endWidth, bool shown) {
    rt::GameObject* object = parent.scene().createObject(name, &parent);
    auto* line = object->addComponent<rt::LineRenderer>();
    // With worldSpace false the points are relative to the parent: lines under the visual grow
    // with the rift, lines under the gate do not take the rift's scale.
    line->useWorldSpace = worldSpace;
    line->setPositionCount(points);
    line->setMaterial(rt::Material::load(DemonGateVisual::kGlowMaterial));
    line->setSortingLayerName("Character");
    line->setSortingOrder(order);
    line->setWidth(startWidth, endWidth);
    line->setEnabled(shown);
    return line;
}

}  // namespace

// --- The curves ---

float DemonGateVisual::Smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

float DemonGateVisual::Progress(bool isOpening, float beganAt, float t) {
    // The clamp holds the value at 1 after the opening time has run out, so `opening` may stay
    // true without any effect on the finished shape.
    return isOpening ? Clamp01((t - beganAt) / openingDuration) : 1.0f;
}

// Widening runs from progress 0.23 to 0.43, for example 0.5 at 0.33. The height is already
// complete at 0.25, so the rift first shoots up as a slit and then opens sideways.
float DemonGateVisual::RiftWidth(float p) { return Smoothstep(Clamp01((p - 0.23f) / 0.2f)); }

float DemonGateVisual::RiftHeight(float p) { return Clamp01(4.0f * p); }

float DemonGateVisual::Pulse(float t) {
    // The inner sine makes the beat uneven. The eighth power flattens everything but the peaks: at
    // mid-swing the value is 0.5^8, about 0.004, and only near the top does it approach 1.
    return std::pow(0.5f + 0.5f * std::sin(2.2f * t + 0.8f * std::sin(0.8f * t)), 8.0f);
}

float DemonGateVisual::RimFactor(float theta, float t) {
    // The angle is multiplied by whole numbers (3, 7, 13), so the rim meets itself after a full
    // turn. The three waves add up to at most 0.056, which keeps the factor between 0.684 and
    // 0.796.
    return 0.74f + 0.025f * std::sin(1.3f * t + 3.0f * theta) + 0.022f * std::sin(7.0f * theta - 1.6f * t) +
           0.009f * std::sin(2.1f * t + 13.0f * theta);
}

rt::Vec2 DemonGateVisual::RimPoint(float theta, float t, float inset) {
    // `inset` is taken off the factor, not off the distance, so it counts as a share of the
    // half-axes.
    const float r = RimFactor(theta, t) - inset;
    return {kRimX * std::cos(theta) * r, kRimY * std::sin(theta) * r};
}

rt::Vec2 DemonGateVisual::RiftScale(float p, float t) {
    // The pulse narrows the rift while it stretches it. The floors 0.035 and 0.1 keep a thin
    // sliver at progress 0 in place of a zero scale.
    const float pulse = Pulse(t);
    const float x = (1.0f + 0.015f * std::sin(1.1f * t) - 0.028f * pulse) * 0.99f * (0.035f + 0.965f * RiftWidth(p));
    const float y = (1.0f + 0.01f * std::sin(0.9f * t) + 0.018f * pulse) * 0.99f * (0.1f + 0.9f * RiftHeight(p));
    return {x, y};
}

// The cracks grow from progress 0.2 to 0.85 and are half out at 0.525.
float DemonGateVisual::CrackSpread(float p) { return Smoothstep(Clamp01((p - 0.2f) / 0.65f)); }

float DemonGateVisual::BindingAlpha(float p, int i, float t) {
    // The flicker runs between 0.6 and 1, so the alpha is 0.39 to 0.65 during the opening and
    // 0.132 to 0.22 afterwards.
    return (0.8f + 0.2f * std::sin(2.0f * t + static_cast<float>(i))) * (p < 1.0f ? 0.65f : 0.22f);
}

rt::Vec2 DemonGateVisual::BindingPoint(rt::Vec2 from, rt::Vec2 gate, int i, int k, float t) {
    // Binding 0 gets side -1 and binding 1 gets +1. Each is a quadratic Bezier curve from 0.65
    // above the summoner to one shoulder of the gate, with a control point pushed outward and up
    // from the middle so that the two bow apart.
    const float side = static_cast<float>(2 * i - 1);
    const rt::Vec2 a{from.x, from.y + 0.65f};
    const rt::Vec2 b{gate.x + 0.7f * side, gate.y + 2.2f};
    const rt::Vec2 c{(a.x + b.x) / 2.0f + 0.65f * side, (a.y + b.y) / 2.0f + 0.55f};
    const float s = static_cast<float>(k) / static_cast<float>(kBindingPoints - 1);
    const float u = 1.0f - s;
    rt::Vec2 q{u * u * a.x + 2.0f * u * s * c.x + s * s * b.x, u * u * a.y + 2.0f * u * s * c.y + s * s * b.y};
    // sin(pi * s) vanishes at both ends, so the ripple moves the middle of the line and leaves its
    // ends attached.
    q.x += 0.025f * std::sin(kPi * s) * std::sin(12.0f * s - 2.0f * t + static_cast<float>(i));
    return q;
}

// --- Set-up ---

void DemonGateVisual::awake() {
    rt::GameObject& gate = gameObject();
    if (rt::GameObject* v = gate.find("Visual")) visual = rt::Ref<rt::GameObject>(v);
    // The visual and each particle system may be absent; the references then stay empty and the
    // steps that use them check for that.
    if (rt::GameObject* v = visual.get()) {
        auto system = [v](const char* name) {
            rt::GameObject* o = v->find(name);
            return rt::Ref<rt::ParticleSystem2D>(o ? o->getComponent<rt::ParticleSystem2D>() : nullptr);
        };
        motes = system("RiftMotes");
        corona = system("RiftCorona");
        electric = system("RiftElectric");
    }
    // The arcs the template carries (before the lines made here).
    for (rt::LineRenderer* line : gate.getComponentsInChildren<rt::LineRenderer>(true)) {
        const std::string& name = line->gameObject().name();
        const bool seal = name.rfind("Seal", 0) == 0;
        // "Fracture3" and "FractureGlow3" both get phase 3, which makes a crack and its glow sway
        // together in UpdateArcs. Seals and names without a number take their index in the list.
        int phase = seal ? -1 : PhaseAfter(name, "FractureGlow");
        if (!seal && phase < 0) phase = PhaseAfter(name, "Fracture");
        if (phase < 0) phase = static_cast<int>(arcs.size());
        const rt::Vec2 s = line->gameObject().transform().localScale();
        // These five lists share one index, so an entry has to be added to all of them together.
        arcs.emplace_back(line);
        arcTransforms.emplace_back(&line->gameObject());
        arcIsSeal.push_back(seal);
        arcPhases.push_back(phase);
        // UpdateArcs multiplies this stored scale anew each frame; working from the current scale
        // would let the flicker accumulate.
        initialScale.push_back({s.x, s.y, 1.0f});
    }
    if (rt::GameObject* v = visual.get()) {
        // Angle i owns two lines, the crack at 2i and its thinner branch at 2i + 1. Without a
        // visual none are made and UpdateStressCracks skips the empty pairs.
        for (std::size_t i = 0; i < CrackAngles.size(); ++i) {
            stressCracks[2 * i] = MakeLine(*v, "StressCrack" + std::to_string(2 * i), kCrackPoints, false, 1, 0.02f,
                                           0.002f, true);
            stressCracks[2 * i + 1] = MakeLine(*v, "StressCrack" + std::to_string(2 * i + 1), kCrackPoints, false, 1,
                                               0.01f, 0.002f, true);
        }
    }
    // Both impact lines are created hidden and wait for UpdateImpactLines to show them once an
    // impact time is set.
    openingShock = MakeLine(gate, "OpeningShock", kShockPoints, false, 5, 1.0f, 1.0f, false);
    openingFlash = MakeLine(gate, "OpeningFlash", 2, false, 5, 1.0f, 1.0f, false);
    if (rt::LineRenderer* shock = openingShock.get()) shock->widthMultiplier = 0.22f;
}

void DemonGateVisual::Open() {
    opening = true;
    began = rt::Time::time();
    openingImpactPlayed = false;
    // An impact time far in the past keeps the ring and flash from showing until PlayImpact sets a
    // real one.
    impactAt = -1000.0f;
    moteBudget = 0.0f;
    if (rt::ParticleSystem2D* m = motes.get()) m->clear(false);
}

void DemonGateVisual::HoldOpen() {
    // Progress reads 1 from here on, and the impact cannot fire because update requires `opening`.
    // The scale and position are set at once so that the rift is whole before the next update.
    opening = false;
    if (rt::GameObject* v = visual.get()) {
        v->transform().setLocalScale({1.0f, 1.0f});
        v->transform().setLocalPosition({0.0f, kRiftCentre});
    }
}

void DemonGateVisual::Bind(rt::GameObject* source) {
    summoner = rt::Ref<rt::GameObject>(source);
    for (int i = 0; i < 2; ++i) {
        auto& binding = bindings[static_cast<std::size_t>(i)];
        // The lines are made only on the first call. Later calls just change the summoner, and
        // UpdateBindings shows or hides the lines to match.
        if (!binding) binding = MakeLine(gameObject(), "DivineBinding" + std::to_string(i), kBindingPoints, true, 2,
                                         0.04f, 0.012f, source != nullptr);
    }
}

float DemonGateVisual::CurrentProgress() const { return Progress(opening, began, rt::Time::time()); }

rt::LineRenderer* DemonGateVisual::OpeningShock() const { return openingShock.get(); }
rt::LineRenderer* DemonGateVisual::OpeningFlash() const { return openingFlash.get(); }
rt::LineRenderer* DemonGateVisual::StressCrack(int index) const {
    // Even indices are cracks, odd ones their branches; an index outside the array gives null.
    if (index < 0 || index >= static_cast<int>(stressCracks.size())) return nullptr;
    return stressCracks[static_cast<std::size_t>(index)].get();
}
rt::LineRenderer* DemonGateVisual::Binding(int i) const {
    return i == 0 || i == 1 ? bindings[static_cast<std::size_t>(i)].get() : nullptr;
}
rt::ParticleSystem2D* DemonGateVisual::Motes() const { return motes.get(); }
rt::ParticleSystem2D* DemonGateVisual::Corona() const { return corona.get(); }
rt::ParticleSystem2D* DemonGateVisual::Electric() const { return electric.get(); }

float DemonGateVisual::Random(float lo, float hi) {
    // A xorshift generator: `rng` must not be 0, because the shifts would keep it there and each
    // draw would return `lo`. The shift by 8 leaves 24 bits, which a float holds exactly, and
    // dividing by 2^24 gives a fraction below 1.
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    return lo + (hi - lo) * static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
}

rt::Vec2 DemonGateVisual::EmitOrigin(const rt::ParticleSystem2D& system) const {
    // A system that simulates in local space takes positions relative to itself, so its origin is
    // zero; a world-space one needs the rift's centre added to each particle.
    if (!system.worldSpace) return {};
    if (const rt::GameObject* v = visual.get()) return v->transform().position();
    const rt::Vec2 foot = gameObject().transform().position();
    return {foot.x, foot.y + kRiftCentre};
}

// --- Every frame ---

void DemonGateVisual::update() {
    const float t = rt::Time::time();
    const float p = Progress(opening, began, t);
    // Comes before UpdateImpactLines so that the ring and flash appear in the same frame as the
    // burst. The flag limits it to one impact per Open, even if a long frame jumps past the
    // threshold.
    if (opening && p >= kImpactProgress && !openingImpactPlayed) PlayImpact(t);
    UpdateImpactLines(t);
    UpdateStressCracks(p, t);
    UpdateRift(p, t);
    EmitMotes(p);
    Discharge(p, t);
    UpdateBindings(p, t);
    UpdateArcs(t);
}

void DemonGateVisual::UpdateRift(float p, float t) {
    if (rt::GameObject* v = visual.get()) {
        const rt::Vec2 s = RiftScale(p, t);
        v->transform().setLocalScale(s);
        // Raising the centre in step with the height keeps the point 1.35 below it on the gate's
        // foot: at scale 0.1 the centre is at 0.135, so the rift grows up from the ground and not
        // out of its middle.
        v->transform().setLocalPosition({0.0f, kRiftCentre * s.y});
    }
}

void DemonGateVisual::PlayImpact(float t) {
    openingImpactPlayed = true;
    impactAt = t;
    if (rt::ParticleSystem2D* m = motes.get()) {
        const rt::Vec2 o = EmitOrigin(*m);
        rt::ParticleSystem2D* e = electric.get();
        const rt::Vec2 eo = e ? EmitOrigin(*e) : rt::Vec2{};
        // 48 motes start evenly around an ellipse at 65 percent of the rim's half-axes and fly
        // outward. Every third one also gets a resting spark, 16 in all; the sparks depend on the
        // mote system being present.
        for (int k = 0; k < 48; ++k) {
            const float a = 2.0f * kPi * static_cast<float>(k) / 48.0f;
            const rt::Vec2 dir{std::cos(a), std::sin(a)};
            const rt::Vec2 at{kRimX * dir.x * 0.65f, kRimY * dir.y * 0.65f};
            const float speed = Random(1.2f, 3.2f);
            rt::ParticleSystem2D::EmitParams mote;
            mote.position = rt::Vec2{o.x + at.x, o.y + at.y};
            mote.velocity = rt::Vec2{dir.x * speed, dir.y * speed};
            mote.size = Random(0.09f, 0.18f);
            mote.lifetime = Random(0.4f, 0.75f);
            mote.color = rt::Color{0.84f, 0.62f, 1.0f, 1.0f};
            m->emit(mote);
            if (e && k % 3 == 0) {
                rt::ParticleSystem2D::EmitParams spark;
                spark.position = rt::Vec2{eo.x + at.x, eo.y + at.y};
                spark.velocity = rt::Vec2{0.0f, 0.0f};
                spark.size = 1.15f;
                spark.lifetime = 0.35f;
                e->emit(spark);
            }
        }
    }
    // The camera shakes only when the player's shake setting is 1.
    if (EnvironmentSet::shake() == 1)
        if (rt::FollowCamera* cam = rt::findComponent<rt::FollowCamera>(scene(), "Main Camera", true))
            cam->shake(0.35f, 0.25f, 14, 90.0f);
    if (auto* sound = rt::findComponent<SoundEffectManager>(scene(), SoundEffectManager::kHostName, true))
        sound->UsePortalLazerSound(0.7f);
}

void DemonGateVisual::UpdateImpactLines(float t) {
    const float s = t - impactAt;
    if (rt::LineRenderer* shock = openingShock.get()) {
        const bool shown = s >= 0.0f && s < kShockSeconds;
        shock->setEnabled(shown);
        if (shown) {
            // q runs from 0 to 1 over the ring's life. The squared fade makes the ring spread fast
            // and then slow down: halfway, b is 0.25 and g is 0.75, so the radius is already 1.375
            // on its way from 0.7 to 1.6.
            const float q = s / kShockSeconds;
            const float b = (1.0f - q) * (1.0f - q);
            const float g = 1.0f - b;
            shock->widthMultiplier = 0.22f - 0.202f * q;
            shock->colorGradient.setTwoKeys(rt::Color{0.85f, 0.58f, 1.0f, b}, rt::Color{0.85f, 0.58f, 1.0f, b});
            const float radius = 0.7f + 0.9f * g;
            for (int k = 0; k < kShockPoints; ++k) {
                // Points lie a 48th of a turn apart, so index 48 would fall on index 0 again;
                // kShockPoints has to be chosen together with this divisor.
                const float a = 2.0f * kPi * static_cast<float>(k) / 48.0f;
                shockPositions[static_cast<std::size_t>(k)] = {radius * std::cos(a), 1.3f + 1.4f * radius * std::sin(a)};
                shock->setPosition(k, shockPositions[static_cast<std::size_t>(k)]);
            }
        }
    }
    if (rt::LineRenderer* flash = openingFlash.get()) {
        const bool shown = s >= 0.0f && s < kFlashSeconds;
        flash->setEnabled(shown);
        if (shown) {
            const float q = s / kFlashSeconds;
            // The flash is one upright stroke whose width shrinks from 0.62 to 0.02 while it fades
            // evenly to nothing.
            flash->widthMultiplier = 0.62f - 0.6f * q;
            flash->colorGradient.setTwoKeys(rt::Color{1.0f, 0.88f, 1.0f, 1.0f - q}, rt::Color{1.0f, 0.88f, 1.0f, 1.0f - q});
            flash->setPosition(0, {0.0f, 0.12f});
            flash->setPosition(1, {0.0f, 2.55f});
        }
    }
}

void DemonGateVisual::UpdateStressCracks(float p, float t) {
    const float G = CrackSpread(p);
    for (std::size_t i = 0; i < CrackAngles.size(); ++i) {
        rt::LineRenderer* crack = stressCracks[2 * i].get();
        rt::LineRenderer* branch = stressCracks[2 * i + 1].get();
        if (!crack || !branch) continue;
        const float fi = static_cast<float>(i);
        const float theta = CrackAngles[i];
        rt::Vec2 a{kRimX * std::cos(theta), kRimY * std::sin(theta)};
        const float len = std::sqrt(a.x * a.x + a.y * a.y);
        // `a` becomes the unit direction from the centre through the rim at this angle, and `side`
        // is the same direction turned a quarter to the left; the crack is laid out along these
        // two.
        a = {a.x / len, a.y / len};
        const rt::Vec2 side{-a.y, a.x};
        // The root follows the moving rim and sits slightly inside it, so the crack stays joined
        // while the edge ripples.
        const rt::Vec2 R = RimPoint(theta, t, 0.008f);
        const float f = std::pow(0.5f + 0.5f * std::sin(2.3f * t + 2.1f * fi), 5.0f);
        // The flicker moves the alpha between 55 and 100 percent of the spread, and each crack has
        // its own phase.
        const float A = G * (0.55f + 0.45f * f);
        // Fully spread lengths cycle through 0.38, 0.47 and 0.56 so that neighbours differ.
        const float L = G * (0.38f + 0.09f * static_cast<float>(i % 3));
        for (int k = 0; k < kCrackPoints; ++k) {
            const float fk = static_cast<float>(k);
            // Point 0 is not pushed, which keeps the crack rooted. The zigzag depends on the crack
            // and point numbers and not on time, so its shape holds still while it grows.
            const float push = k == 0 ? 0.0f : G * 0.12f * std::sin(5.3f * fi + 2.7f * fk);
            const float along = L * fk / 4.0f;
            crackPositions[static_cast<std::size_t>(k)] = {R.x + a.x * along + side.x * push,
                                                           R.y + a.y * along + side.y * push};
            crack->setPosition(k, crackPositions[static_cast<std::size_t>(k)]);
        }
        crack->colorGradient.setTwoKeys(rt::Color{0.95f, 0.6f, 1.5f, A}, rt::Color{0.35f, 0.1f, 0.85f, 0.0f});
        // The branch leaves the crack's middle point, to one side for even cracks, the other for odd.
        const rt::Vec2 mid = crackPositions[2];
        const float sideSign = i % 2 == 0 ? 1.0f : -1.0f;
        const rt::Vec2 reach{(0.14f * a.x + 0.23f * side.x * sideSign) * G, (0.14f * a.y + 0.23f * side.y * sideSign) * G};
        for (int k = 0; k < kCrackPoints; ++k) {
            const float fk = static_cast<float>(k);
            // As above, the first point stays put so that the branch remains attached to the
            // crack.
            const float move = k == 0 ? 0.0f : G * 0.035f * std::sin(2.4f * fk + fi);
            branch->setPosition(k, {mid.x + reach.x * fk / 4.0f + a.x * move, mid.y + reach.y * fk / 4.0f + a.y * move});
        }
        branch->colorGradient.setTwoKeys(rt::Color{0.65f, 0.3f, 1.2f, 0.75f * A}, rt::Color{0.25f, 0.08f, 0.6f, 0.0f});
    }
}

void DemonGateVisual::EmitMotes(float p) {
    rt::ParticleSystem2D* m = motes.get();
    if (!m) return;
    // The budget carries fractions between frames: at 60 frames a second an opening gate gains 0.8
    // per frame, so the first frame emits nothing and the second one mote. The rest above the cap
    // of 8 is kept, so a half-second frame's 24 motes come out over several frames.
    moteBudget += (p < 1.0f ? 48.0f : 25.0f) * rt::Time::deltaTime();
    const int n = std::min(8, static_cast<int>(moteBudget));
    moteBudget -= static_cast<float>(n);
    const float t = rt::Time::time();
    const rt::Vec2 o = EmitOrigin(*m);
    rt::ParticleSystem2D* c = corona.get();
    const rt::Vec2 co = c ? EmitOrigin(*c) : rt::Vec2{};
    for (int j = 0; j < n; ++j) {
        const float theta = Random(0.0f, 2.0f * kPi);
        const rt::Vec2 e{kRimX * std::cos(theta), kRimY * std::sin(theta)};
        const float r = RimFactor(theta, t);
        rt::ParticleSystem2D::EmitParams mote;
        // About 70 percent start just outside the rim and are drawn inward; the others start on it
        // and drift outward with a slight lift.
        if (Random(0.0f, 1.0f) < 0.7f) {
            const float k = Random(0.15f, 0.42f);
            mote.position = rt::Vec2{o.x + e.x * (r + 0.06f), o.y + e.y * (r + 0.06f)};
            mote.velocity = rt::Vec2{-e.x * k, -e.y * k};
        } else {
            mote.position = rt::Vec2{o.x + e.x * r, o.y + e.y * r};
            mote.velocity = rt::Vec2{0.16f * e.x, 0.16f * e.y + 0.12f};
        }
        mote.lifetime = Random(0.4f, 1.1f);
        mote.size = Random(0.045f, 0.11f);
        mote.color = rt::Color::lerp(rt::Color{0.55f, 0.22f, 1.0f, 0.85f}, rt::Color{0.85f, 0.7f, 1.0f, 1.0f},
                                     Random(0.0f, 1.0f));
        m->emit(mote);
        if (c) {
            rt::ParticleSystem2D::EmitParams glow;
            glow.position = rt::Vec2{co.x + e.x * r, co.y + e.y * r};
            // This is the tangent of the ellipse at theta, so the glow slides counter-clockwise
            // along the rim.
            glow.velocity = rt::Vec2{-0.09f * kRimY * std::sin(theta), 0.09f * kRimX * std::cos(theta)};
            glow.size = Random(0.19f, 0.36f);
            glow.lifetime = Random(0.45f, 0.85f);
            glow.color = rt::Color{0.52f, 0.16f, 0.95f, 0.42f};
            c->emit(glow);
        }
    }
}

void DemonGateVisual::Discharge(float p, float t) {
    rt::ParticleSystem2D* e = electric.get();
    // Nothing sparks until the rift has reached its full height at progress 0.25.
    if (!e || p <= 0.25f || t < nextDischarge) return;
    const bool strong = Pulse(t) > 0.65f;
    nextDischarge = t + (strong ? Random(0.045f, 0.08f) : Random(0.14f, 0.3f));
    // Truncating a draw below 2.999 gives 0, 1 or 2, so a strong discharge has 4 to 6 sparks and a
    // weak one 1 to 3. Strong ones also follow each other faster and occur only near a peak of
    // Pulse.
    const int count = strong ? 4 + static_cast<int>(Random(0.0f, 2.999f)) : 1 + static_cast<int>(Random(0.0f, 2.999f));
    const rt::Vec2 o = EmitOrigin(*e);
    rt::ParticleSystem2D* m = motes.get();
    for (int j = 0; j < count; ++j) {
        const float theta = Random(0.0f, 2.0f * kPi);
        // Around two thirds of the sparks gather near the rim, the rest are spread through the
        // inside.
        const float k = Random(0.0f, 1.0f) < 0.65f ? Random(0.65f, 0.84f) : Random(0.32f, 0.62f);
        const rt::Vec2 at{kRimX * std::cos(theta) * k, kRimY * std::sin(theta) * k};
        rt::ParticleSystem2D::EmitParams spark;
        spark.position = rt::Vec2{o.x + at.x, o.y + at.y};
        spark.velocity = rt::Vec2{0.0f, 0.0f};
        spark.size = Random(0.65f, 1.05f);
        spark.lifetime = Random(0.24f, 0.4f);
        spark.rotation = Random(0.0f, 360.0f);
        spark.color = strong ? rt::Color{0.95f, 0.55f, 1.0f, 1.0f} : rt::Color{0.7f, 0.28f, 1.0f, Random(0.8f, 1.0f)};
        e->emit(spark);
        // One mote accompanies the first spark of each discharge.
        if (j == 0 && m) {
            const rt::Vec2 mo = EmitOrigin(*m);
            rt::ParticleSystem2D::EmitParams mote;
            mote.position = rt::Vec2{mo.x + at.x, mo.y + at.y};
            mote.velocity = rt::Vec2{0.0f, 0.0f};
            mote.size = 0.12f;
            mote.lifetime = 0.3f;
            mote.color = rt::Color{0.85f, 0.6f, 1.0f, 1.0f};
            m->emit(mote);
        }
    }
}

void DemonGateVisual::UpdateBindings(float p, float t) {
    const rt::GameObject* goddess = summoner.get();
    const rt::Vec2 gate = gameObject().transform().position();
    for (int i = 0; i < 2; ++i) {
        rt::LineRenderer* binding = bindings[static_cast<std::size_t>(i)].get();
        if (!binding) continue;
        // A summoner that is unset or gone hides the lines; their old points are left as they are.
        binding->setEnabled(goddess != nullptr);
        if (!goddess) continue;
        // The binding lines use world space, so both ends are read again each frame and follow the
        // summoner and the gate.
        const rt::Vec2 from = goddess->transform().position();
        for (int k = 0; k < kBindingPoints; ++k) {
            bindingPositions[static_cast<std::size_t>(k)] = BindingPoint(from, gate, i, k, t);
            binding->setPosition(k, bindingPositions[static_cast<std::size_t>(k)]);
        }
        const float alpha = BindingAlpha(p, i, t);
        binding->colorGradient.setTwoKeys(rt::Color{1.7f, 1.15f, 0.4f, alpha}, rt::Color{1.2f, 0.55f, 0.17f, alpha / 2.0f});
    }
}

void DemonGateVisual::UpdateArcs(float t) {
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        rt::GameObject* arc = arcTransforms[i].get();
        if (!arc) continue;
        const float fi = static_cast<float>(i);
        if (arcIsSeal[i]) {
            // Seals only rock, by at most 4 to either side, and keep their scale.
            arc->transform().setLocalRotation(4.0f * std::sin(0.6f * t + fi));
            continue;
        }
        const float n = static_cast<float>(arcPhases[i]);
        // The phase number also changes the tempo, so cracks with different numbers drift out of
        // step.
        arc->transform().setLocalRotation(8.0f * std::sin(3.0f * n + t * (0.17f * n + 1.7f)));
        const float k = 1.0f + 0.045f * std::sin(4.5f * t + n);
        arc->transform().setLocalScale({initialScale[i][0] * k, initialScale[i][1] * k});
    }
}

// --- The return portal's look ---

void DemonGateReturnVisual::Apply(rt::GameObject& portal, bool enabled) {
    DemonGateReturnVisual* look = portal.getComponent<DemonGateReturnVisual>();
    if (!look) {
        // Switching the look off on a portal that never had it adds no component.
        if (!enabled) return;
        look = portal.addComponent<DemonGateReturnVisual>();
    }
    look->SetApplied(enabled);
}

void DemonGateReturnVisual::SetApplied(bool on) {
    // Applying twice would record the already hidden renderers as the portal's original state, and
    // they would stay hidden after switching off.
    if (on == applied) return;
    applied = on;
    rt::GameObject& portal = gameObject();
    if (on) {
        originalRenderers.clear();
        originalVisibility.clear();
        // Collected before the copy is created: the copy becomes a child of the portal, and its
        // own renderers would otherwise be recorded and hidden too.
        for (rt::Renderer2D* r : portal.getComponentsInChildren<rt::Renderer2D>(true)) {
            originalRenderers.emplace_back(r);
            originalVisibility.push_back(r->enabled());
            r->setEnabled(false);
        }
        originalLights.clear();
        lightVisibility.clear();
        for (rt::Light2D* l : portal.getComponentsInChildren<rt::Light2D>(true)) {
            originalLights.emplace_back(l);
            lightVisibility.push_back(l->enabled());
            l->setEnabled(false);
        }
        rt::GameObject* copy = scene().instantiate(kGateTemplate, &portal);
        if (copy) {
            copy->setName(kCopyName);
            copy->transform().setLocalPosition({0.0f, 0.0f});
            // The copy serves only as a picture, so the colliders on its root are removed.
            // Disabling them first takes them out of use whenever the destruction takes effect.
            for (rt::Collider2D* c : copy->getComponents<rt::Collider2D>()) {
                c->setEnabled(false);
                scene().destroy(c);
            }
            if (DemonGateVisual* gate = copy->getComponent<DemonGateVisual>()) gate->HoldOpen();
        }
        appearance = rt::Ref<rt::GameObject>(copy);
        // Called directly so that the copy matches the portal's collider at once, without waiting
        // for the next frame.
        lateUpdate();
        return;
    }
    if (rt::GameObject* copy = appearance.get()) scene().destroy(copy);
    appearance.reset();
    // Each list runs parallel to its visibility list. Components destroyed in the meantime are
    // skipped, and those that were disabled before stay disabled.
    for (std::size_t i = 0; i < originalRenderers.size(); ++i)
        if (rt::Renderer2D* r = originalRenderers[i].get()) r->setEnabled(originalVisibility[i]);
    for (std::size_t i = 0; i < originalLights.size(); ++i)
        if (rt::Light2D* l = originalLights[i].get()) l->setEnabled(lightVisibility[i]);
    originalRenderers.clear();
    originalVisibility.clear();
    originalLights.clear();
    lightVisibility.clear();
}

void DemonGateReturnVisual::lateUpdate() {
    if (!applied) return;
    const rt::Collider2D* own = gameObject().getComponent<rt::Collider2D>();
    // The copy shows only while the portal's own collider is enabled; a portal without one keeps
    // it hidden.
    const bool usable = own && own->enabled();
    if (rt::GameObject* copy = appearance.get())
        if (copy->activeSelf() != usable) copy->setActive(usable);
    // Lights that were enabled again since the last frame are put out here; their recorded state
    // is left untouched for the restore.
    for (const auto& light : originalLights)
        if (rt::Light2D* l = light.get(); l && l->enabled()) l->setEnabled(false);
}

void DemonGateReturnVisual::onDestroy() {
    // The component can be removed while the portal lives on, so the copy is destroyed explicitly,
    // except when the application is quitting.
    if (rt::GameObject* copy = appearance.get())
        if (!rt::Application::isQuitting()) scene().destroy(copy);
}

}  // namespace game
