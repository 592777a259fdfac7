/*
 * Turns slash paths into scene objects and objects back into paths. findUiPath cuts off one step
 * at a time, has parseStep split it into name and index, and lets pick choose among the scene's
 * roots first and then the children of the last match. uiPathOf goes the other way, climbing to
 * the root and writing the names back down.
 */
#include "platform/ui/ui_path.h"

#include <charconv>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

namespace rt {

namespace {

// One step of a path: the name and which of the active objects of that name.
bool parseStep(std::string_view step, std::string_view& name, int& index) {
    index = 0;
    name = step;
    // The last '#' splits the step, so "a#b#2" means name "a#b" and index 2.
    if (auto hash = step.rfind('#'); hash != std::string_view::npos) {
        std::string_view digits = step.substr(hash + 1);
        name = step.substr(0, hash);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The digits must fill the rest of the step: "Tab#", "Tab#5x" and "Tab#-1" all fail.
        if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() || index < 0) return false;
    }
    return !name.empty();
}

// The countdown comes last in the condition, so only active objects of that name use up the index.
GameObject* pick(const std::vector<GameObject*>& among, std::string_view name, int index) {
    for (GameObject* go : among)
        if (go && go->activeInHierarchy() && go->name() == name && index-- == 0) return go;
    return nullptr;
}

}  // namespace

GameObject* findUiPath(const Scene& scene, std::string_view path) {
    GameObject* at = nullptr;
    std::size_t pos = 0;
    while (true) {
        std::size_t slash = path.find('/', pos);
        std::string_view step = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        std::string_view name;
        int index = 0;
        if (!parseStep(step, name, index)) return nullptr;
        at = pick(at ? at->children() : scene.roots(), name, index);
        if (!at) return nullptr;
        if (slash == std::string_view::npos) return at;
        pos = slash + 1;
    }
}

std::optional<Vec2> screenCentreTopLeft(const GameObject& go, float screenHeight) {
    RectTransform* rt = rectOf(go);
    if (!rt) return std::nullopt;
    const Vec2 c = rt->screenRect().center();
    return Vec2{c.x, screenHeight - c.y};
}

std::string uiPathOf(const GameObject& go) {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &go; g; g = g->parent()) chain.push_back(g);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject* g = *it;
        // Counts active namesakes ahead of this child: the third active "Tab" gets before = 2 and
        // is written "Tab#2".
        int before = 0;
        if (const GameObject* parent = g->parent()) {
            for (const GameObject* s : parent->children()) {
                if (s == g) break;
                if (s->activeInHierarchy() && s->name() == g->name()) ++before;
            }
        }
        if (!out.empty()) out += '/';
        out += g->name();
        if (before > 0) out += "#" + std::to_string(before);
    }
    return out;
}

}  // namespace rt
