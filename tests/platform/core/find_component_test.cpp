/*
 * Looks components up by name or slash-separated path and compares the result with pointers the
 * fixture kept. From a scene, a bare name is found at depth and inactive objects are skipped
 * unless asked for. Below an object, the text is a path from that object, and inactive children
 * are found too. The last test checks that a held reference empties once its target is destroyed.
 */
#include "platform/core/find_component.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/scene.h"

namespace {

class Marker : public rt::Component {};
// Gives "Plain" a component of another class, so a lookup there finds the object but must still
// return null.
class Other : public rt::Component {};

// "GameManager" (Marker), "Canvas/NormalPanel/ExpBox/Text" (Marker on Text), an inactive
// "Canvas/Hidden" (Marker) and "Plain" without one.
class FindComponent : public ::testing::Test {
public:
    FindComponent() {
        manager = scene.createObject("GameManager")->addComponent<Marker>();
        canvas = scene.createObject("Canvas");
        auto* panel = scene.createObject("NormalPanel", canvas);
        auto* box = scene.createObject("ExpBox", panel);
        text = scene.createObject("Text", box)->addComponent<Marker>();
        auto* hiddenObj = scene.createObject("Hidden", canvas);
        hidden = hiddenObj->addComponent<Marker>();
        hiddenObj->setActive(false);
        scene.createObject("Plain")->addComponent<Other>();
    }
    rt::Scene scene;
    rt::GameObject* canvas = nullptr;
    Marker* manager = nullptr;
    Marker* text = nullptr;
    Marker* hidden = nullptr;
};

TEST_F(FindComponent, FromTheScene) {
    const struct {
        const char* name;
        const char* nameOrPath;
        bool includeInactive;
        // Reads the pointer from the running fixture. A lambda that returns nullptr fits as well,
        // since that converts to Marker*.
        std::function<Marker*(const FindComponent&)> expected;
    } cases[] = {
        {"a host by name", "GameManager", false, [](const FindComponent& f) { return f.manager; }},
        {"a name deep in the scene", "Text", false, [](const FindComponent& f) { return f.text; }},
        {"a path from a root", "Canvas/NormalPanel/ExpBox/Text", false, [](const FindComponent& f) { return f.text; }},
        {"an inactive object is skipped", "Canvas/Hidden", false, [](const FindComponent&) { return nullptr; }},
        {"an inactive object when asked for", "Canvas/Hidden", true, [](const FindComponent& f) { return f.hidden; }},
        {"an object without the component", "Plain", false, [](const FindComponent&) { return nullptr; }},
        {"no such object", "Canvas/NormalPanel/Missing", false, [](const FindComponent&) { return nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rt::findComponent<Marker>(scene, c.nameOrPath, c.includeInactive), c.expected(*this));
    }
}

TEST_F(FindComponent, BelowAnObject) {
    const struct {
        const char* name;
        const char* path;
        std::function<Marker*(const FindComponent&)> expected;
    } cases[] = {
        {"a path below", "NormalPanel/ExpBox/Text", [](const FindComponent& f) { return f.text; }},
        {"inactive children count", "Hidden", [](const FindComponent& f) { return f.hidden; }},
        {"a name is not searched deep", "Text", [](const FindComponent&) { return nullptr; }},
        {"no such child", "NormalPanel/Missing", [](const FindComponent&) { return nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rt::findComponent<Marker>(*canvas, c.path), c.expected(*this));
    }
    EXPECT_EQ(rt::findComponent<Marker>(&text->gameObject(), ""), text) << "an empty path is the object itself";
    // The cast gives the null a type, so the form that takes an object pointer is called. A null
    // start yields null instead of being dereferenced.
    EXPECT_EQ(rt::findComponent<Marker>(static_cast<const rt::GameObject*>(nullptr), "Text"), nullptr);
}

TEST_F(FindComponent, ACachedHandleEmptiesWithItsTarget) {
    rt::Ref<Marker> cached = rt::findComponent<Marker>(scene, "GameManager");
    EXPECT_EQ(cached.get(), manager);
    // Destroys at once, with no frame needed. From here on manager dangles, so the checks below
    // use only the handle and a new lookup.
    scene.destroyImmediate(&manager->gameObject());
    EXPECT_FALSE(cached);
    EXPECT_EQ(rt::findComponent<Marker>(scene, "GameManager"), nullptr);
}

}  // namespace
