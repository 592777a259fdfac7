// A small scene for the damage numbers: "GameManager" with DamageExpression, "Numbers", and
// followed targets; a protected store in a fresh folder (the two settings), the game's art
// rules, and frames of exactly one 0.02 s physics step each. With a painter the scene draws
// through a camera at the origin (the frame tests).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/damage_expression.h"
#include "effects/damage_number_set.h"
#include "game/art_paths.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "support/scoped_art_rules.h"
#include "support/temp_folder.h"

namespace game::test {

using Style = DamageNumberSet::ExpressStyle;
using Source = DamageNumberSet::DamageSource;
using Motion = DamageNumberSet::Motion;

class NumbersWorld {
public:

    // Builds the scene; `beforeAwake` adds what must exist before DamageExpression's awake
    // (systems, a camera). With startFrames the scene runs that many frames first.
    explicit NumbersWorld(int startFrames = 1, const std::function<void(rt::Scene&)>& beforeAwake = {}) {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
        if (beforeAwake) beforeAwake(scene);
        scene.beginBatch();
        scene.createObject("Numbers");
        gameManager = scene.createObject("GameManager");
        numbers = gameManager->addComponent<DamageExpression>();
        scene.endBatch();
        Steps(startFrames);
    }
    ~NumbersWorld() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
    }
    NumbersWorld(const NumbersWorld&) = delete;
    NumbersWorld& operator=(const NumbersWorld&) = delete;

    // Frames of one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) runner.frame(rt::Time::kFixedDeltaTime);
    }

    // A followed body standing at `at`.
    rt::GameObject* Target(rt::Vec2 at, const char* name = "Monster") {
        rt::GameObject* obj = scene.createObject(name);
        obj->transform().setPosition(at);
        return obj;
    }

    void Hit(const rt::BigInt& amount, rt::GameObject* follow = nullptr, Style style = Style::normal,
             Source source = Source::Normal, rt::Vec2 at = {0.0f, 0.0f}, const rt::BigInt& refMaxHP = rt::BigInt()) {
        numbers->SettingNumbers(at, 0.0f, amount, style, refMaxHP, source, follow);
    }

    std::vector<DamageNumberSet*> ActiveSets() const {
        std::vector<DamageNumberSet*> out;
        for (const rt::Ref<DamageNumberSet>& s : numbers->sets())
            if (s && s->gameObject().activeSelf()) out.push_back(s.get());
        return out;
    }
    DamageNumberSet* OnlyActiveSet() const {
        auto all = ActiveSets();
        return all.size() == 1 ? all.front() : nullptr;
    }
    // The set's digits and suffix by name ("Digit1 Digit2 Suffix0").
    static std::string Shown(const DamageNumberSet& set) {
        std::string out;
        for (const rt::GameObject* child : set.gameObject().children()) {
            if (!out.empty()) out += ' ';
            out += child->name();
        }
        return out;
    }

    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs{folder.path()};
    rt::test::ScopedArtRules art{ArtPathRules()};
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* gameManager = nullptr;
    DamageExpression* numbers = nullptr;
};

}  // namespace game::test
