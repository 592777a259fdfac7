// A menu test whose key presses reach a navigator: the menu world with, on request, the scene
// made current, an input system and a stand-in for the router that calls the navigator every
// frame; key presses and releases of one frame each at 50 frames a second.
#pragma once

#include "hud/menu_test_world.h"
#include "input/keyboard_checker.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"

namespace game::test {

class KeyedMenuTest : public MenuTest {
protected:
    void TearDown() override {
        if (input) rt::Scene::setCurrent(nullptr);
        MenuTest::TearDown();
    }
    // The menu world on a PC (the cursor frame shows); with `keyboard` the keys reach it and
    // `Router` on "GameManager" calls the navigator every frame.
    template <class Router>
    MenuWorld& StartWithKeys(bool keyboard) {
        KeyboardChecker::isPC = true;
        MenuWorld& w = Start();
        if (keyboard) {
            rt::Scene::setCurrent(&w.scene);
            input = w.scene.addSystem<rt::InputSystem>(rt::InputSystem::Config{});
            w.gameManager->addComponent<Router>();
        }
        return w;
    }
    void Frames(int n) { W().runner.frames(n, kFrame); }
    void Down(rt::Key k) {
        input->queueEvent(rt::InputEvent::keyDown(k));
        Frames(1);
    }
    void Up(rt::Key k) {
        input->queueEvent(rt::InputEvent::keyUp(k));
        Frames(1);
    }
    void Tap(rt::Key k) {
        Down(k);
        Up(k);
    }
    MenuWorld& W() const { return const_cast<KeyedMenuTest*>(this)->MenuTest::W(); }

    static constexpr float kFrame = 1.0f / 50.0f;
    rt::InputSystem* input = nullptr;
};

}  // namespace game::test
