// Keys for a popup navigator test: the scene made current with an input system, a stand-in for
// the router that calls one navigator every frame (and records whether it consumed the frame),
// and key taps of one frame down and one frame up at 50 frames a second.
#pragma once

#include <string>

#include "input/keyboard_checker.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"

namespace game::test {

template <class Nav>
class PopupRouterStandIn : public rt::Component {
public:
    void update() override {
        consumed = false;
        if (!nav || !calling) return;
        nav->HandleNavigation();
        consumed = nav->ConsumedThisFrame();
    }
    Nav* nav = nullptr;
    bool calling = true;
    bool consumed = false;
};

template <class Nav>
class PopupKeys {
public:
    PopupKeys(rt::Scene& scene, rt::Runner& runner, rt::GameObject& host, Nav* nav) : scene_(scene), runner_(runner) {
        KeyboardChecker::isPC = true;
        rt::Scene::setCurrent(&scene);
        input = scene.addSystem<rt::InputSystem>(rt::InputSystem::Config{});
        router = host.addComponent<PopupRouterStandIn<Nav>>();
        router->nav = nav;
    }
    ~PopupKeys() {
        rt::Scene::setCurrent(nullptr);
        KeyboardChecker::isPC = false;
    }
    PopupKeys(const PopupKeys&) = delete;
    PopupKeys& operator=(const PopupKeys&) = delete;

    void Frames(int n) { runner_.frames(n, 1.0f / 50.0f); }
    // One press: true when the navigator consumed the frame of the press.
    bool Tap(rt::Key k) {
        input->queueEvent(rt::InputEvent::keyDown(k));
        Frames(1);
        const bool used = router->consumed;
        input->queueEvent(rt::InputEvent::keyUp(k));
        Frames(1);
        return used;
    }
    // Two keys pressed in one frame.
    bool TapTogether(rt::Key a, rt::Key b) {
        input->queueEvent(rt::InputEvent::keyDown(a));
        input->queueEvent(rt::InputEvent::keyDown(b));
        Frames(1);
        const bool used = router->consumed;
        input->queueEvent(rt::InputEvent::keyUp(a));
        input->queueEvent(rt::InputEvent::keyUp(b));
        Frames(1);
        return used;
    }
    static std::string NameOf(const rt::GameObject* go) { return go ? go->name() : std::string("(none)"); }

    rt::InputSystem* input = nullptr;
    PopupRouterStandIn<Nav>* router = nullptr;

private:
    rt::Scene& scene_;
    rt::Runner& runner_;
};

}  // namespace game::test
