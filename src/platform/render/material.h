// Materials change how a renderer draws its picture. There are no shaders: a material is a tint
// (multiplied into the colour), a flash (the picture's shape lerped toward a colour, as hit
// flashes do), a blend mode and a few named values.
//
//   renderer->setMaterial(rt::Material::load("Materials/PlayerHitMat"));   // red-white flash
//
// Known paths (matched by their last segment, so "HitMat" and "Materials/HitMat" are the same):
//   PlayerHitMat (red-white flash), HitMat (white flash), FrozenMat (icy blue), EliteMat (gold
//   glow), SuperArmorMat / HyperArmorMat (amber flash), Mat_Berserk (red), ItemShine_Mat and
//   ItemFilterGlow_Mat (light shine), StatuePurpleAura_Mat (purple, alpha from "_AuraOpacity"),
//   RimGlow (additive). Any other path gives a plain material of that path.
// Shaders by name: "Sprites/Default" (plain) and "Custom/LifestealTrailGlow" (additive glow).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/painter.h"

namespace rt {

class RuntimeTexture;

class Material {
public:
    explicit Material(std::string path = {});

    // One shared material per path (changes to it show on every renderer that uses it).
    static std::shared_ptr<Material> load(std::string_view path);
    // The plain sprite material (shared).
    static std::shared_ptr<Material> defaultSprite();
    // A new material from a shader name; nullptr when no shader has that name.
    static std::shared_ptr<Material> fromShader(std::string_view shaderName);
    static bool shaderExists(std::string_view shaderName);
    // Forgets the shared materials (tests).
    static void resetShared();

    std::shared_ptr<Material> clone() const;

    const std::string& path() const { return path_; }
    const std::string& shader() const { return shader_; }

    Color tint = Color::white();
    Color flashColor = Color::white();
    float flashAmount = 0.0f;   // 0 = none, 1 = the whole shape in flashColor
    BlendMode blend = BlendMode::Alpha;
    std::shared_ptr<RuntimeTexture> mainTexture;  // replaces the picture's texture when set

    void setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    bool hasFloat(std::string_view name) const { return floats_.count(std::string(name)) > 0; }
    void setColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
    Color getColor(std::string_view name, Color fallback = Color::white()) const;

    // Values every material sees ("_UnscaledTime").
    static void setGlobalFloat(std::string_view name, float value);
    static float getGlobalFloat(std::string_view name, float fallback = 0.0f);

    // What the drawing code applies: the tint with the named values folded in.
    Color effectiveTint() const;

private:
    std::string path_;
    std::string shader_ = "Sprites/Default";
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace rt
