/*
 * Creates materials and sets their look from their names. The last segment of a path picks the
 * preset in configure(), and load() keeps one shared material per full path, whereas fromShader()
 * and clone() return a new object on each call. Named floats and colours belong to one material;
 * global floats sit in a separate table for the whole process.
 */
#include "platform/render/material.h"

#include <unordered_map>

namespace rt {

namespace {

std::string_view lastSegment(std::string_view path) {
    const auto p = path.rfind('/');
    return p == std::string_view::npos ? path : path.substr(p + 1);
}

// The look of each known material.
void configure(Material& m, std::string_view name) {
    // Names match exactly, including case. A name not listed here keeps the default values of the
    // class.
    if (name == "PlayerHitMat") {
        m.flashColor = {1.0f, 0.35f, 0.35f, 1};
        m.flashAmount = 0.75f;
    } else if (name == "HitMat") {
        m.flashColor = Color::white();
        m.flashAmount = 0.85f;
    } else if (name == "FrozenMat") {
        m.tint = {0.62f, 0.86f, 1.0f, 1};
        m.flashColor = {0.6f, 0.88f, 1.0f, 1};
        m.flashAmount = 0.35f;
    } else if (name == "EliteMat") {
        m.tint = {1.0f, 0.92f, 0.7f, 1};
        m.flashColor = {1.0f, 0.78f, 0.25f, 1};
        m.flashAmount = 0.22f;
    } else if (name == "SuperArmorMat" || name == "HyperArmorMat") {
        m.flashColor = {1.0f, 0.8f, 0.25f, 1};
        m.flashAmount = 0.45f;
    } else if (name == "Mat_Berserk") {
        m.tint = {1.0f, 0.55f, 0.5f, 1};
        m.flashColor = {1.0f, 0.1f, 0.1f, 1};
        m.flashAmount = 0.25f;
    } else if (name == "ItemShine_Mat" || name == "ItemFilterGlow_Mat") {
        m.flashColor = {1.0f, 1.0f, 0.85f, 1};
        m.flashAmount = 0.25f;
    } else if (name == "StatuePurpleAura_Mat") {
        m.tint = {0.72f, 0.42f, 1.0f, 1};
        m.setFloat("_AuraOpacity", 1.0f);
    } else if (name == "RimGlow") {
        m.blend = BlendMode::Additive;
    }
}

// A static inside a function is built on first use, so the table is ready even when another static
// object loads a material during start-up.
std::unordered_map<std::string, std::shared_ptr<Material>>& shared() {
    static std::unordered_map<std::string, std::shared_ptr<Material>> m;
    return m;
}

std::unordered_map<std::string, float>& globals() {
    static std::unordered_map<std::string, float> g;
    return g;
}

}  // namespace

// path_ is already initialised when the body runs, so the view handed to configure() points at the
// stored string and not at the moved-from argument.
Material::Material(std::string path) : path_(std::move(path)) { configure(*this, lastSegment(path_)); }

// Callers with the same path hold the same object, so a change by one shows for the others;
// clone() gives a private copy. Two paths that differ only in their folders get separate materials
// with the same preset.
std::shared_ptr<Material> Material::load(std::string_view path) {
    auto& m = shared();
    const std::string key(path);
    if (auto it = m.find(key); it != m.end()) return it->second;
    auto mat = std::make_shared<Material>(key);
    m.emplace(key, mat);
    return mat;
}

std::shared_ptr<Material> Material::defaultSprite() { return load("Sprites/Default"); }

bool Material::shaderExists(std::string_view name) {
    return name == "Sprites/Default" || name == "Custom/LifestealTrailGlow";
}

std::shared_ptr<Material> Material::fromShader(std::string_view shaderName) {
    // Callers must be ready for null when the name is unknown.
    if (!shaderExists(shaderName)) return nullptr;
    auto m = std::make_shared<Material>();
    m->shader_ = std::string(shaderName);
    if (shaderName == "Custom/LifestealTrailGlow") m->blend = BlendMode::Additive;
    return m;
}

// Materials still held elsewhere stay alive through their shared pointers, but the next load() of
// the same path returns a different object.
void Material::resetShared() {
    shared().clear();
    globals().clear();
}

std::shared_ptr<Material> Material::clone() const {
    // Copies the current values field by field, so changes made after loading carry over, where
    // the path alone would bring back only the preset.
    auto m = std::make_shared<Material>();
    m->path_ = path_;
    m->shader_ = shader_;
    m->tint = tint;
    m->flashColor = flashColor;
    m->flashAmount = flashAmount;
    m->blend = blend;
    m->mainTexture = mainTexture;
    m->floats_ = floats_;
    m->colors_ = colors_;
    return m;
}

// Looks only at this material's own values; a global float of the same name is not consulted.
float Material::getFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Color Material::getColor(std::string_view name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

void Material::setGlobalFloat(std::string_view name, float value) { globals()[std::string(name)] = value; }

float Material::getGlobalFloat(std::string_view name, float fallback) {
    auto& g = globals();
    // This table is keyed by std::string without lookup by view, so each query builds a string.
    auto it = g.find(std::string(name));
    return it == g.end() ? fallback : it->second;
}

Color Material::effectiveTint() const {
    Color t = tint;
    // An opacity of 0.5 halves the tint's alpha, and values outside 0 to 1 are clamped. A material
    // without the entry keeps its alpha.
    if (auto it = floats_.find("_AuraOpacity"); it != floats_.end()) t.a *= clamp01(it->second);
    // Multiplied in after the opacity, so an alpha in this colour fades the result further. The
    // stored tint itself stays unchanged.
    if (auto it = colors_.find("_Color"); it != colors_.end()) t = t * it->second;
    return t;
}

}  // namespace rt
