// A scene with an input system and a runner: events queued before a frame are seen in it.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        input = scene.addSystem<rt::InputSystem>();
    }

    // Queues the events, then runs one frame.
    void frame(std::initializer_list<rt::InputEvent> events = {}) {
        for (const auto& e : events) input->queueEvent(e);
        runner.frame(1.0f / 60.0f);
    }

    rt::GamepadInfo padInfo(const char* name = "Xbox Wireless Controller", const char* guid = "guid-1") {
        rt::GamepadInfo info;
        info.name = name;
        info.product = name;
        info.type = rt::ControllerType::XboxOne;
        info.guid = guid;
        return info;
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::InputSystem* input = nullptr;
};
