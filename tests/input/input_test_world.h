// A small headless scene for the input layer: an input system (desktop by default, keyboard and
// mouse attached), plain and protected preferences in a fresh folder, and frames of a fixed real
// delta. Components are added by the test; Frames() runs them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_system.h"
#include "support/temp_folder.h"

namespace game::test {

class InputWorld {
public:
    static constexpr float kDelta = 1.0f / 60.0f;

    explicit InputWorld(rt::InputSystem::Config config = {}) : prefs_(folder.path()) {
        rt::Time::reset();
        rt::DataFolder::setPath(folder.path());
        rt::Scene::setCurrent(&scene);
        input = scene.addSystem<rt::InputSystem>(config);
    }
    ~InputWorld() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Application::setQuitting(false);
        rt::Time::setTimeScale(1.0f);
        rt::DataFolder::reset();
    }
    InputWorld(const InputWorld&) = delete;
    InputWorld& operator=(const InputWorld&) = delete;

    // A new object with the component (awake at once, outside any batch).
    template <class T>
    T* Add(const std::string& host) {
        rt::GameObject* obj = scene.findIncludingInactive(host);
        if (!obj) obj = scene.createObject(host);
        return obj->addComponent<T>();
    }

    void Frames(int n, float delta = kDelta) { runner.frames(n, delta); }
    // Frames of `delta` that cover `seconds` of real time.
    void RunSeconds(float seconds, float delta = kDelta) {
        Frames(std::max(1, static_cast<int>(seconds / delta + 0.5f)), delta);
    }

    void Queue(const rt::InputEvent& e) { input->queueEvent(e); }
    void KeyDown(rt::Key k) { Queue(rt::InputEvent::keyDown(k)); }
    void KeyUp(rt::Key k) { Queue(rt::InputEvent::keyUp(k)); }
    void PadButton(rt::GamepadButton b, bool down, int pad = kPadId) { Queue(rt::InputEvent::padButton(pad, b, down)); }
    void PadStick(bool left, rt::Vec2 v, int pad = kPadId) {
        Queue(rt::InputEvent::padAxis(pad, left ? rt::GamepadAxis::LeftX : rt::GamepadAxis::RightX, v.x));
        Queue(rt::InputEvent::padAxis(pad, left ? rt::GamepadAxis::LeftY : rt::GamepadAxis::RightY, v.y));
    }
    void PlugPad(const rt::GamepadInfo& info, int pad = kPadId) { Queue(rt::InputEvent::padAdded(pad, info)); }
    void UnplugPad(int pad = kPadId) { Queue(rt::InputEvent::padRemoved(pad)); }

    // A pad that every detection takes as real.
    static rt::GamepadInfo XboxPad() {
        rt::GamepadInfo info;
        info.name = info.product = "Xbox Wireless Controller";
        info.manufacturer = "Microsoft";
        info.type = rt::ControllerType::XboxOne;
        info.guid = "xbox";
        return info;
    }

    // The int the plain preferences hold under `key` as the file on disk says.
    int StoredInt(const std::string& key, int fallback = -999) const {
        return rt::PlayerPrefsStore(folder.path()).getInt(key, fallback);
    }
    bool Stored(const std::string& key) const { return rt::PlayerPrefsStore(folder.path()).hasKey(key); }

    static constexpr int kPadId = 7;

    rt::test::TempFolder folder;
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::InputSystem* input = nullptr;

private:
    rt::SecurePrefs::Scoped prefs_;
};

}  // namespace game::test
