// A room with one special monster of each built kind around the real player, on physics steps
// of 0.02 s: woken as the room entry wakes them, each counts its seconds near the player and
// casts its skill and the player takes their hits.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bosses/special/sp_shield_goblin_monster_action.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "special_test_world.h"

namespace game::test {
namespace {

TEST(SpecialRoom, EveryKindWakesCastsAndHurtsThePlayer) {
    SpecialWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    w.world.SetHealth(1'000'000, 1'000'000);
    struct Kind {
        const char* name;
        int tower, kind;
        rt::Vec2 at;
    };
    const Kind kinds[] = {
        {"around swing", 1, 2, {-3.0f, 0.0f}},  {"magic missile", 0, 2, {3.0f, 0.0f}},
        {"teleport attack", 2, 3, {0.0f, 3.0f}}, {"bounce ball", 0, 3, {0.0f, -3.0f}},
        {"ice dragon", 2, 2, {3.0f, 3.0f}},      {"illusion", 1, 3, {-3.0f, -3.0f}},
    };
    std::vector<TestSpecial<>> specials;
    for (const Kind& k : kinds) {
        auto s = w.AddSpecial(k.at, k.tower, k.kind, 10);
        // Placed dormant, then the player's arrival: switched on and woken.
        s.action->SpecialMonsterPatternOff();
        s.action->SetMonsterAction(true);
        s.action->SetPattern(true);
        s.action->SpecialMonsterPatternOn();
        specials.push_back(s);
    }
    const std::int64_t hp = w.PlayerHp();
    std::vector<bool> cast(specials.size(), false);
    for (int frame = 0; frame < 25 * 50; ++frame) {
        w.world.runner.frames(1, 0.02f);
        for (std::size_t i = 0; i < specials.size(); ++i)
            if (specials[i].action->skillOn) cast[i] = true;
        // The player stays in the middle of the room.
        if (frame % 50 == 0) w.PlacePlayer({0.0f, 0.0f});
    }
    for (std::size_t i = 0; i < specials.size(); ++i) {
        EXPECT_TRUE(cast[i]) << kinds[i].name << " never cast";
        EXPECT_TRUE(specials[i].info->isAlive) << kinds[i].name;
    }
    EXPECT_LT(w.PlayerHp(), hp) << "the specials' hits reach the player";
}

// How many objects of each name the specials and their skills are made of (the monsters, their
// children and their projectiles and hazards; the game's own effect pools aside).
std::map<std::string, int> SkillObjects(SpecialWorld& w) {
    std::map<std::string, int> names;
    std::function<void(rt::GameObject&)> walk = [&](rt::GameObject& g) {
        const std::string& n = g.name();
        if (n.rfind("TowerMon", 0) == 0 || n == "ShockGround(Clone)" || n == "SnowBall(Clone)") {
            std::function<void(rt::GameObject&)> all = [&](rt::GameObject& o) {
                names[o.name()]++;
                for (rt::GameObject* ch : o.children()) all(*ch);
            };
            all(g);
            return;
        }
        for (rt::GameObject* ch : g.children()) walk(*ch);
    };
    for (rt::GameObject* r : w.world.scene.roots()) walk(*r);
    return names;
}

TEST(SpecialRoom, TheSecondEightCastWithoutMakingAnObject) {
    SpecialWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    w.world.SetHealth(1'000'000, 1'000'000);
    struct Kind {
        const char* name;
        int tower;
        rt::Vec2 at;
    };
    const Kind kinds[] = {
        {"bouncing", 3, {-3.0f, 0.0f}},     {"shield goblin", 4, {3.0f, 0.0f}}, {"stamp", 5, {0.0f, 3.0f}},
        {"snowball", 6, {0.0f, -3.0f}},     {"three times", 7, {3.0f, 3.0f}},  {"lightning thief", 8, {-3.0f, -3.0f}},
        {"shock ground", 9, {-3.0f, 3.0f}}, {"summoner", 10, {3.0f, -3.0f}},
    };
    std::vector<TestSpecial<>> specials;
    for (const Kind& k : kinds) {
        auto s = w.AddSpecial(k.at, k.tower, 2, 10);
        s.action->SpecialMonsterPatternOff();
        s.action->SetMonsterAction(true);
        s.action->SetPattern(true);
        s.action->SpecialMonsterPatternOn();
        specials.push_back(s);
    }
    // Every projectile and hazard was made with its monster.
    const std::map<std::string, int> objects = SkillObjects(w);
    ASSERT_EQ(objects.at("ShockGround(Clone)"), 6);
    ASSERT_EQ(objects.at("SnowBall(Clone)"), 2);
    const std::int64_t hp = w.PlayerHp();
    std::vector<bool> cast(specials.size(), false);
    for (int frame = 0; frame < 25 * 50; ++frame) {
        w.world.runner.frames(1, 0.02f);
        for (std::size_t i = 0; i < specials.size(); ++i) {
            const auto* goblin = dynamic_cast<const SpShieldGoblinMonsterInfo*>(specials[i].info);
            if (specials[i].action->skillOn || (goblin && goblin->shieldOn)) cast[i] = true;
        }
        if (frame % 50 == 0) w.PlacePlayer({0.0f, 0.0f});
    }
    for (std::size_t i = 0; i < specials.size(); ++i) {
        EXPECT_TRUE(cast[i]) << kinds[i].name << " never cast";
        EXPECT_TRUE(specials[i].info->isAlive) << kinds[i].name;
    }
    EXPECT_EQ(SkillObjects(w), objects) << "a skill object was made or destroyed in the fight";
    EXPECT_LT(w.PlayerHp(), hp) << "the specials' hits reach the player";
}

}  // namespace
}  // namespace game::test
