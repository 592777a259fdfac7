// Every sound baked into a tower monster or boss (its swing, its skill's hazards, projectiles and
// pools) follows the effects level: each audio source in the template's hierarchy sits beside a
// SoundEffectHelper, so turning the effects down turns these down too.
#include <gtest/gtest.h>

#include <string>

#include "monster_action_test_world.h"
#include "monsters/monster_templates.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "settings/audio/sound_effect_helper.h"

namespace game::test {
namespace {

// The audio sources of `root`'s hierarchy (inactive parts included) without a helper beside them.
int UnscaledSources(const rt::GameObject& root, std::string& names) {
    int missing = 0;
    for (rt::AudioSource* source : root.getComponentsInChildren<rt::AudioSource>(true)) {
        if (source->gameObject().getComponent<SoundEffectHelper>()) continue;
        ++missing;
        names += " " + source->gameObject().name();
    }
    return missing;
}

TEST(BakedSounds, EveryTowerMonsterAndBossSoundFollowsTheEffectsLevel) {
    ActionWorld w;
    RegisterMonsterTemplates();
    int sources = 0;
    for (int tower = 0; tower < kMonsterTowerCount; ++tower) {
        for (int kind = 0; kind < kTowerBossKinds; ++kind) {
            for (const std::string& path : {TowerBossTemplatePath(tower, kind), TowerMonsterTemplatePath(tower, kind)}) {
                SCOPED_TRACE(path);
                rt::GameObject* obj = w.world.scene.instantiate(path, {100.0f, 100.0f}, w.world.monsters);
                ASSERT_NE(obj, nullptr);
                sources += static_cast<int>(obj->getComponentsInChildren<rt::AudioSource>(true).size());
                std::string names;
                EXPECT_EQ(UnscaledSources(*obj, names), 0) << "sources without a helper:" << names;
                w.world.scene.destroy(obj);
            }
        }
    }
    EXPECT_GT(sources, 0) << "the templates carry baked sounds";
}

}  // namespace
}  // namespace game::test
