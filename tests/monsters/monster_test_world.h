// A headless scene for the monster model: the player's scene (managers on "GameManager",
// "FxManager", "Player", fixed 1/60 s frames, every random draw scripted) and monsters built the
// way the templates build them: sprites below "body/Img", a hidden "HealthBar" with its "Gauge",
// the hit box, and a probe behaviour that records every call the model makes, in order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/body_test_world.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace game::test {

// Records each call of the behaviour's virtual operations as one line.
class ProbeAction : public MonsterAction {
public:
    explicit ProbeAction(std::vector<std::string>* log) : log_(log) {}

    void DisableSkill() override { Log("DisableSkill"); }
    void SetPattern(bool on) override { Log(on ? "SetPattern(true)" : "SetPattern(false)"); }
    void SetMonsterAction(bool on) override { Log(on ? "SetMonsterAction(true)" : "SetMonsterAction(false)"); }
    void SetAniHit() override { Log("SetAniHit"); }
    void SetAniIdle() override { Log("SetAniIdle"); }
    void SetAniDeath() override { Log("SetAniDeath"); }
    void ForceSetAniDeath() override { Log("ForceSetAniDeath"); }
    void Flip(bool bLeft) override { Log(bLeft ? "Flip(true)" : "Flip(false)"); }
    void FrozenShakeAni() override { Log("FrozenShakeAni"); }
    void FrozenMonster(bool on) override { Log(on ? "FrozenMonster(true)" : "FrozenMonster(false)"); }
    void PushMonster(rt::Vec2 direc) override {
        Log("PushMonster(" + std::to_string(static_cast<int>(direc.x)) + "," + std::to_string(static_cast<int>(direc.y)) +
            ")");
    }

private:
    void Log(std::string line) { log_->push_back(std::move(line)); }
    std::vector<std::string>* log_;
};

class MonsterWorld {
public:
    // Builds the scene and runs its first frame. Critical hits are off (chance 0) and every draw
    // not scripted is 0.5 (a spread factor of exactly 1, a roll that misses the steals and the
    // bleeding proc of chances up to one half), so a test scripts only the draws it asserts.
    MonsterWorld() {
        w.random.setFallback(0.5);
        w.Build();
        w.player->criticalPer = 0.0f;
    }

    // A monster (MonsterInfo or a class derived from it) of that type at a position, alive, with
    // `hp` health and no behaviour calls yet (the log is cleared). Set up for a stage with SetUp.
    template <class Info = MonsterInfo>
    Info* AddMonster(int monType = 0, std::int64_t hp = 1'000'000, rt::Vec2 at = {4.0f, 0.0f}) {
        rt::Scene& scene = w.scene;
        scene.beginBatch();
        rt::GameObject* m = scene.createObject("Monster" + std::to_string(++count_), w.monsters);
        m->setTag("Monster");
        m->transform().setPosition(at);
        rt::GameObject* body = scene.createObject("body", m);
        rt::GameObject* img = scene.createObject("Img", body);
        img->addComponent<rt::SpriteRenderer>();
        scene.createObject("Arm", img)->addComponent<rt::SpriteRenderer>();
        rt::GameObject* bar = scene.createObject(MonsterInfo::kHealthBarName, m);
        bar->addComponent<rt::SpriteRenderer>();
        rt::GameObject* gauge = scene.createObject(MonsterInfo::kHealthBarGaugeName, bar);
        gauge->addComponent<rt::SpriteRenderer>()->color = rt::Color{1.0f, 0.2f, 0.2f, 0.8f};
        bar->setActive(false);
        rt::GameObject* hb = scene.createObject(MonsterInfo::kHitBoxName, m);
        hb->setTag(MonsterInfo::kHitBoxTag);
        m->addComponent<ProbeAction>(&log);
        auto* info = m->addComponent<Info>();
        info->monType = monType;
        info->monTall = 1.2f;
        info->maxHP = hp;
        info->curHP = hp;
        info->isAlive = true;
        scene.endBatch();
        log.clear();
        return info;
    }

    // Sets the monster up for an injected stage position; the log is cleared after.
    void SetUp(MonsterInfo& m, int stageLevel, int difficulty, bool elite = false, bool haveItem = true,
               bool inOtherWorld = false, int towerType = 0) {
        m.stagePositionOverride = MonsterInfo::StagePosition{stageLevel, difficulty, towerType, inOtherWorld};
        m.SetMonster(elite, haveItem);
        log.clear();
    }

    // An allied fighter's object.
    rt::GameObject* AddAlly() { return w.scene.createObject("Ally" + std::to_string(++count_)); }

    // The material path every body sprite of the monster shows ("" when they differ).
    static std::string BodyMaterial(const MonsterInfo& m) {
        std::string path;
        for (std::size_t i = 0; i < m.sprs.size(); ++i) {
            const auto& mat = m.sprs[i]->sharedMaterial();
            const std::string p = mat ? mat->path() : std::string("<none>");
            if (i == 0) path = p;
            else if (p != path) return "";
        }
        return path;
    }

    // Hits by the player (no skill, no freeze, no push).
    static void PlayerHit(MonsterInfo& m, std::int64_t dam) {
        m.TakenDamage(rt::BigInt(dam), {}, false, false, nullptr, PlayerDamageElement::Normal);
    }

    void Frames(int n) { w.Frames(n); }
    void RunSeconds(float s) { w.RunSeconds(s); }
    float Now() const { return rt::Time::time(); }

    BodyWorld w;
    std::vector<std::string> log;

private:
    int count_ = 0;
};

}  // namespace game::test
