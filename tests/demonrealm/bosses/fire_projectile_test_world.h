// A headless scene for the third demon boss's fire projectiles: the player's world (the player at
// the origin, maximum health 1,000) with the projectile templates, a recorder of the hits they send
// out, and colliders of the contact tags. Projectiles are placed around kAway, out of the player's
// reach, and touched either by the test's own contact calls (Touching) or by the physics (Standing).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "../../monsters/monster_test_world.h"
#include "demonrealm/bosses/fire_projectile_parts.h"
#include "demonrealm/bosses/fire_projectile_templates.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "platform/physics/collider2d.h"

namespace game::test {

// "player 50 push 1200,0 power=1 freeze=-1.00 strong=0 floor=1500" (the floor's per-hit share, or
// "none") or "ally 50 push 1200,0 frozen=1", one line a hit; forwards to the damage entries when
// `forward` is set.
class RecordingFireHits : public FireProjectileHits {
public:
    void HurtPlayer(PlayerInfo& player, const rt::BigInt& dam, rt::Vec2 direc, bool powerPush, float fTime, bool isStrong,
                    DemonBossDamageFloor* floor) override {
        char buf[160];
        const std::string f = floor ? std::to_string(floor->perHitBasisPoints) : std::string("none");
        std::snprintf(buf, sizeof buf, "player %s push %.0f,%.0f power=%d freeze=%.2f strong=%d floor=%s", dam.toString().c_str(),
                      direc.x + 0.0f, direc.y + 0.0f, powerPush ? 1 : 0, fTime, isStrong ? 1 : 0, f.c_str());
        lines.emplace_back(buf);
        if (forward) entries().HurtPlayer(player, dam, direc, powerPush, fTime, isStrong, floor);
    }
    void HurtAlly(MonsterInfo& ally, const rt::BigInt& dam, rt::Vec2 direc, bool frozen) override {
        char buf[128];
        std::snprintf(buf, sizeof buf, "ally %s push %.0f,%.0f frozen=%d", dam.toString().c_str(), direc.x + 0.0f, direc.y + 0.0f,
                      frozen ? 1 : 0);
        lines.emplace_back(buf);
        if (forward) entries().HurtAlly(ally, dam, direc, frozen);
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
    bool forward = false;

private:
    static FireProjectileHits& entries() {
        FireProjectileHits* saved = FireProjectileHits::hitsOverride;
        FireProjectileHits::hitsOverride = nullptr;
        FireProjectileHits& e = FireProjectileHits::Get();
        FireProjectileHits::hitsOverride = saved;
        return e;
    }
};

inline constexpr rt::Vec2 kAway{30.0f, 30.0f};

class FireWorld {
public:
    FireWorld() {
        RegisterFireProjectileTemplates();
        mw.w.SetHealth(1000, 1000);
        FireProjectileHits::hitsOverride = &hits;
    }
    ~FireWorld() { FireProjectileHits::hitsOverride = nullptr; }
    FireWorld(const FireWorld&) = delete;
    FireWorld& operator=(const FireWorld&) = delete;

    // A collider tagged `tag` at `at` that only the test's own contact calls touch; "NpcHitBox"
    // gets an allied fighter's model on a parent.
    rt::Collider2D* Touching(const std::string& tag, rt::Vec2 at) { return Box(tag, at, false); }
    // The same, switched on: the physics and its queries find it.
    rt::Collider2D* Standing(const std::string& tag, rt::Vec2 at) { return Box(tag, at, true); }

    // A copy of a template at `at`, awoken (and so back in its pool, inactive).
    template <class T>
    T* Spawn(const char* path, rt::Vec2 at = kAway) {
        rt::GameObject* obj = mw.w.scene.instantiate(path, at, nullptr);
        return obj->getComponent<T>();
    }
    // An object to aim at.
    rt::Transform* Mark(rt::Vec2 at) {
        rt::GameObject* m = mw.w.scene.createObject("Mark" + std::to_string(++count_));
        m->transform().setPosition(at);
        return &m->transform();
    }

    void Steps(int n) { mw.Frames(n); }
    void RunSeconds(float s) { mw.RunSeconds(s); }

    MonsterWorld mw;
    RecordingFireHits hits;

private:
    rt::Collider2D* Box(const std::string& tag, rt::Vec2 at, bool on) {
        rt::Scene& scene = mw.w.scene;
        scene.beginBatch();
        rt::GameObject* parent = nullptr;
        if (tag == "NpcHitBox") {
            parent = scene.createObject("Ally" + std::to_string(++count_));
            parent->transform().setPosition(at);
            parent->addComponent<MonsterInfo>();
        }
        rt::GameObject* box = scene.createObject(tag + std::to_string(++count_), parent);
        box->setTag(tag);
        box->transform().setPosition(at);
        auto* col = box->addComponent<rt::CircleCollider2D>();
        col->setTrigger(true);
        col->setRadius(0.02f);
        col->setEnabled(on);
        scene.endBatch();
        return col;
    }
    int count_ = 0;
};

}  // namespace game::test
