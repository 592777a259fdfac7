// What the demon bosses' templates share, built in code: the height of the body's middle, the
// outlines drawn around a circle, and the bursts of a phase change.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "bosses/boss_template_body.h"
#include "common/world_sprites.h"
#include "platform/core/game_object.h"
#include "platform/render/line_renderer.h"

namespace game::demon_boss_templates {

// The height of the middle of a demon boss's body over its pivot.
inline constexpr float kBodyMiddle = 0.55f;

// A closed outline in the object's own space on the world layer.
inline rt::LineRenderer* Outline(rt::GameObject& go, std::vector<rt::Vec2> points, float width, rt::Color colour,
                                 int order, bool loop = true) {
    auto* line = go.addComponent<rt::LineRenderer>();
    line->useWorldSpace = false;
    line->loop = loop;
    line->widthMultiplier = 1.0f;
    line->setPositions(std::move(points));
    line->setWidth(width, width);
    line->setColors(colour, colour);
    line->setSortingLayerName(kWorldSortingLayer);
    line->setSortingOrder(order);
    return line;
}

// `points` points evenly around a circle of `radius`, from the +x axis on.
inline std::vector<rt::Vec2> Circle(float radius, int points) {
    std::vector<rt::Vec2> out;
    for (int k = 0; k < points; ++k) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(points);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// A burst of sparks under `name`, inactive until the phase change plays it.
inline void PhaseBurst(rt::GameObject& root, const char* name, rt::Color colour, int count, float speed) {
    rt::GameObject* go = CreateChild(root, name, {0.0f, kBodyMiddle});
    boss_templates::AddSparks(*go, colour, count, speed, 0.28f, false);
    go->setActive(false);
}

}  // namespace game::demon_boss_templates
