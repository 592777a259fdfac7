// A headless scene for the monster manager: the player's world (managers, "Player", "Monsters",
// scripted draws) with the floor's neighbours added on "GameManager" (the floor generator, the
// room map, the event switch and the manager itself), a tower floor of 3 x 3 rooms of inner size
// 16 laid out by hand (entry (0, 1), boss room (2, 2), treasure room (2, 0)), and the manager's
// pools and room maps made by SetRoomMonster for tower 0 floor 1, emptied of what it placed.
//
// Its monsters record what the manager does to them, in one log, each line with a snapshot of
// the manager's view of the monster at that moment ("active", its model's "room", "clear" (its
// clear-condition mark), "listed" (in a room list), "registered", "boss" (in the boss
// registry) and "target" (the stage's clear-condition count)). Their models stand in for the
// death: Die() makes the calls the death routine makes, and a model whose death is still
// running reports it from its disable hook, as the model's hook does.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "../player/body_test_world.h"
#include "bosses/boss_monster_info.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/map_check_manager.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "shops/event_check_manager.h"

namespace game::test {

class ManagerLog {
public:
    void Add(const std::string& line) { lines.push_back(line); }
    // "<what> active=1 room=1,1 clear=0 listed=1 registered=1 boss=0 target=0" of obj now.
    std::string Snapshot(const std::string& what, const rt::GameObject& obj) const {
        const MonsterManager* manager = this->manager.get();
        const StageManager* stage = this->stage.get();
        const MonsterInfo* info = obj.getComponent<MonsterInfo>();
        const rt::Vec2i room = info ? info->nowRoom : rt::Vec2i{-100, -100};
        bool listed = false;
        if (manager && manager->monstersInRoom)
            for (const auto& [key, list] : *manager->monstersInRoom)
                for (const auto& r : list) listed = listed || r.get() == &obj;
        const std::uint64_t id = obj.instanceId();
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s active=%d room=%d,%d clear=%d listed=%d registered=%d boss=%d target=%d",
                      what.c_str(), obj.activeSelf() ? 1 : 0, room.x, room.y, info && info->clearCondition ? 1 : 0,
                      listed ? 1 : 0, manager && manager->allMonsters.contains(id) ? 1 : 0,
                      manager && manager->bossMonstersDict.contains(id) ? 1 : 0, stage ? stage->clearConditionMonNum : 0);
        return buf;
    }

    std::vector<std::string> lines;
    // Handles: the scene's shutdown destroys them before the monsters.
    rt::Ref<MonsterManager> manager;
    rt::Ref<StageManager> stage;
};

// The behaviour of a test monster: records the manager's calls (the pattern is not run).
class ManagerProbeAction : public MonsterAction {
public:
    explicit ManagerProbeAction(ManagerLog* log) : log_(log) {}
    void SetPattern(bool on) override {
        log_->Add(log_->Snapshot(on ? gameObject().name() + " SetPattern(true)" : gameObject().name() + " SetPattern(false)",
                                 gameObject()));
        patternOn = on;
    }
    void DisableSkill() override {
        log_->Add(log_->Snapshot(gameObject().name() + " DisableSkill", gameObject()));
        if (throwOnDisableSkill) throw std::runtime_error("skill clean-up failed");
    }
    bool throwOnDisableSkill = false;

private:
    ManagerLog* log_;
};

// The model of a test monster (Base: MonsterInfo or a boss layer): records its set-up (without
// running it) and its disable hook, and stands in for the death's registry calls.
template <class Base>
class ManagerProbeInfo : public Base {
public:
    explicit ManagerProbeInfo(ManagerLog* log) : log_(log) {}
    void SetMonster(bool elite, bool haveItem) override {
        log_->Add(log_->Snapshot(this->gameObject().name() + " SetMonster(" + (elite ? "elite" : "plain") + ", " +
                                     (haveItem ? "item" : "no item") + ")",
                                 this->gameObject()));
        this->eliteMonster = elite;
        this->itemDrop = haveItem;
        this->isAlive = true;
    }
    void onDisable() override {
        MonsterManager* m = manager.get();
        log_->Add(this->gameObject().name() + " disabled" + (m && m->IsEndingStage() ? " while ending" : ""));
        // A death still running when the object is switched off is reported by the hook.
        if (this->deathRoutineIng && m) {
            this->deathRoutineIng = false;
            m->DeadMonster(this->nowRoom, &this->gameObject());
        }
    }
    // The death routine's calls: unregistered, reported with its room, switched off.
    void Die() {
        this->isAlive = false;
        if (MonsterManager* m = manager.get()) {
            m->UnregisterMonster(&this->gameObject());
            m->DeadMonster(this->nowRoom, &this->gameObject());
        }
        this->gameObject().setActive(false);
    }
    // The death has started and waits its second.
    void StartDying() {
        this->isAlive = false;
        this->deathRoutineIng = true;
    }
    rt::Ref<MonsterManager> manager;

private:
    ManagerLog* log_;
};

using ProbeMonster = ManagerProbeInfo<MonsterInfo>;
using ProbeBoss = ManagerProbeInfo<BossMonsterInfo>;

// An other-world boss of a name number; records the start of its combat.
class ProbeOtherBoss : public ManagerProbeInfo<BossMonsterInfo> {
public:
    ProbeOtherBoss(ManagerLog* log, int nameNum) : ManagerProbeInfo<BossMonsterInfo>(log), nameNum_(nameNum) {}
    int OtherBossNameNum() const override { return nameNum_; }
    void StartOtherBossCombat() override { ++combatStarts; }
    int combatStarts = 0;

private:
    int nameNum_;
};

class ManagerWorld {
public:
    static constexpr rt::Vec2i kEntry{0, 1};
    static constexpr rt::Vec2i kBoss{2, 2};
    static constexpr rt::Vec2i kTreasure{2, 0};
    static constexpr int kInner = 16;

    ManagerWorld() {
        w.random.setFallback(0.5);
        w.Build();
        rt::Scene& scene = w.scene;
        scene.beginBatch();
        dungeon = w.gameManager->addComponent<DungeonGenerationSystem>();
        map = w.gameManager->addComponent<MapCheckManager>();
        events = w.gameManager->addComponent<EventCheckManager>();
        manager = w.gameManager->addComponent<MonsterManager>();
        scene.endBatch();
        log.manager = manager;
        log.stage = w.stage;
        LayOutFloor(3, 3);
        w.stage->tower = {0, 1, 0};
        {
            // The placement's own draws do not reach the tests' scripted source.
            rt::GeneratorSource placementDraws(1);
            rt::Random::ScopedSource scope(placementDraws);
            manager->SetRoomMonster(0, 45, 3, false);
        }
        EmptyThePlacedFloor();
        log.lines.clear();
    }

    // The tests fill the floor with their own probes: what the placement made from templates
    // (registered by earlier tests of the same run) is destroyed, and the pools, room lists,
    // registries and clear target start empty.
    void EmptyThePlacedFloor() {
        auto destroyAll = [&](MonsterManager::ObjectList& list) {
            for (const auto& r : list)
                if (rt::GameObject* o = r.get()) w.scene.destroy(o);
            list.clear();
        };
        for (auto& list : *manager->towerMonsters) destroyAll(list);
        for (auto& list : *manager->bossMonsters) destroyAll(list);
        destroyAll(manager->treasureChests);
        for (auto& [room, list] : *manager->monstersInRoom) list.clear();
        for (auto& [room, list] : *manager->monsterSpecialChks) list.clear();
        manager->allMonsters.clear();
        manager->bossMonstersDict.clear();
        manager->activeMonsters.clear();
        w.stage->clearConditionMonNum = 0;
    }

    // A tower floor of w x h rooms laid out by hand, with the entry, boss and treasure rooms above.
    void LayOutFloor(int width, int height) {
        dungeon->map.clear();
        dungeon->width = width;
        dungeon->height = height;
        dungeon->realRoomSize = {kInner, kInner};
        dungeon->roomSize = {dungeon->realRoomSize.x + 8, dungeon->realRoomSize.y + 6};
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) dungeon->map.Add({x, y});
        dungeon->firstPos = kEntry;
        dungeon->bossPos = kBoss;
        dungeon->treasurePos = kTreasure;
        dungeon->otherWorld = false;
    }

    // A monster (model Info) named `name` with a probe behaviour, inactive unless `active`.
    template <class Info = ProbeMonster, class... Args>
    Info* Make(const std::string& name, bool active = false, Args&&... args) {
        rt::Scene& scene = w.scene;
        scene.beginBatch();
        rt::GameObject* m = scene.createObject(name, w.monsters);
        // Pooled objects wait inactive (their components awake when first activated).
        if (!active) m->setActive(false);
        m->setTag("Monster");
        rt::GameObject* hb = scene.createObject(MonsterInfo::kHitBoxName, m);
        hb->transform().setLocalPosition({0.0f, 0.25f});
        m->addComponent<ManagerProbeAction>(&log);
        auto* info = m->addComponent<Info>(&log, std::forward<Args>(args)...);
        info->manager = manager;
        scene.endBatch();
        return info;
    }
    // The same, appended to a monster pool (kind t) or a boss pool (kind t).
    template <class Info = ProbeMonster>
    Info* MakeInPool(const std::string& name, int t, bool active = false) {
        Info* info = Make<Info>(name, active);
        (*manager->towerMonsters)[static_cast<std::size_t>(t)].push_back(&info->gameObject());
        return info;
    }
    template <class Info = ProbeBoss>
    Info* MakeInBossPool(const std::string& name, int t, bool active = false) {
        Info* info = Make<Info>(name, active);
        (*manager->bossMonsters)[static_cast<std::size_t>(t)].push_back(&info->gameObject());
        return info;
    }
    // Placed in a room as the floor's placement does: set up, listed, registered, awake.
    template <class Info>
    void Place(Info* info, rt::Vec2i room, bool special = false) {
        rt::GameObject& obj = info->gameObject();
        obj.setActive(true);
        info->SetRoom(room.x, room.y);
        manager->FirstSetRoom(room.x, room.y, &obj);
        if (special) manager->SetSpecialCheckMonster(room, &obj);
    }

    bool Listed(const rt::GameObject& obj, rt::Vec2i room) const {
        if (!manager->monstersInRoom) return false;
        auto it = manager->monstersInRoom->find(room);
        if (it == manager->monstersInRoom->end()) return false;
        for (const auto& r : it->second)
            if (r.get() == &obj) return true;
        return false;
    }
    bool SpecialListed(const rt::GameObject& obj, rt::Vec2i room) const {
        if (!manager->monsterSpecialChks) return false;
        auto it = manager->monsterSpecialChks->find(room);
        if (it == manager->monsterSpecialChks->end()) return false;
        for (const auto& r : it->second)
            if (r.get() == &obj) return true;
        return false;
    }

    void Frames(int n) { w.Frames(n); }

    // The log outlives the scene, whose shutdown still switches the monsters off.
    ManagerLog log;
    BodyWorld w;
    DungeonGenerationSystem* dungeon = nullptr;
    MapCheckManager* map = nullptr;
    EventCheckManager* events = nullptr;
    MonsterManager* manager = nullptr;
};

}  // namespace game::test
