// A headless scene for the dark lord's hazards: the player's world with a recorder of the hits
// the hazards send out, and colliders of the contact tags to touch them with. The player stands
// at the origin: hazards are placed around kAway, out of its reach.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "../../monsters/monster_test_world.h"
#include "otherworld/darklord/dark_lord_projectiles.h"
#include "platform/physics/collider2d.h"

namespace game::test {

// "player 50 push 1200,0 power=0 strong=0" or "ally -1 push ... frozen=1", one line a hit.
class RecordingHits : public DarkLordHits {
public:
    void HurtPlayer(const rt::BigInt& dam, rt::Vec2 push, bool powerPush, bool isStrong) override {
        char buf[128];
        std::snprintf(buf, sizeof buf, "player %s push %.0f,%.0f power=%d strong=%d", dam.toString().c_str(), push.x + 0.0f, push.y + 0.0f,
                      powerPush ? 1 : 0, isStrong ? 1 : 0);
        lines.emplace_back(buf);
    }
    void HurtAlly(MonsterInfo&, const rt::BigInt& dam, rt::Vec2 push, bool frozen) override {
        char buf[128];
        std::snprintf(buf, sizeof buf, "ally %s push %.0f,%.0f frozen=%d", dam.toString().c_str(), push.x + 0.0f, push.y + 0.0f,
                      frozen ? 1 : 0);
        lines.emplace_back(buf);
    }
    std::vector<std::string> lines;
};

inline constexpr rt::Vec2 kAway{30.0f, 30.0f};

class HazardWorld {
public:
    HazardWorld() { DarkLordProjectile::hitsOverride = &hits; }
    ~HazardWorld() { DarkLordProjectile::hitsOverride = nullptr; }
    HazardWorld(const HazardWorld&) = delete;
    HazardWorld& operator=(const HazardWorld&) = delete;

    // A trigger box tagged `tag` at `at` (switched off: the test calls the contacts itself);
    // "NpcHitBox" gets an allied fighter's model on a parent.
    rt::Collider2D* Touching(const std::string& tag, rt::Vec2 at) {
        rt::Scene& scene = mw.w.scene;
        scene.beginBatch();
        rt::GameObject* parent = nullptr;
        if (tag == "NpcHitBox") {
            parent = scene.createObject("Ally" + std::to_string(++count_));
            parent->addComponent<MonsterInfo>();
        }
        rt::GameObject* box = scene.createObject(tag + std::to_string(++count_), parent);
        box->setTag(tag);
        box->transform().setPosition(at);
        auto* col = box->addComponent<rt::BoxCollider2D>();
        col->setTrigger(true);
        // Touched only by the test's own calls, never by the physics.
        col->setEnabled(false);
        scene.endBatch();
        return col;
    }
    rt::GameObject* Spawn(const char* path, rt::Vec2 at = {}) {
        rt::GameObject* obj = mw.w.scene.instantiate(path, at, nullptr);
        obj->setActive(true);
        return obj;
    }

    MonsterWorld mw;
    RecordingHits hits;

private:
    int count_ = 0;
};

}  // namespace game::test
