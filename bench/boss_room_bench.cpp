// One frame of a boss room on one core: the main scene (the real player with its body, radars
// and HUD, the managers on "GameManager") with a boss, 40 monsters, 300 pooled hit effects and
// the damage numbers of four hits a frame (as many of the 80 pooled sets as they keep busy) at
// 960x540, with time running: the start panel the main scene opens (which holds the game at time
// scale 0) is passed first, so every frame runs its fixed steps and the contacts they report
// (the counter touching_pairs). The goal is 1/16 of a 16.7 ms frame; the time is reported in
// microseconds and the counter budget_percent gives the share of the frame.
//   pixels:1  drawn by the headless software painter (every pixel blended on this core);
//   pixels:0  drawn through a painter that fills no pixel (what a phone's GPU takes over): the
//             game's calls, physics, animation, the UI's layout and text, and every draw call
//             collected, culled, sorted and handed over.
//
// What the game does not build yet is played by stand-ins, each marked "Stand-in" below and
// replaced by the real part when it lands: the monsters' and the boss's movement and the effect
// pool's objects (EffectManager only counts its calls). The real calls are made for every
// effect, so they take over the work once they make their own objects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench_data_folder.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "game/main_scene.h"
#include "hud/pause_and_touch_start_ui.h"
#include "monsters/monster_info.h"
#include "null_painter.h"
#include "platform/app/app.h"
#include "platform/core/find_component.h"
#include "platform/core/object.h"
#include "platform/core/pool.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/big_int.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/localization.h"
#include "tutorial/tutorial_director.h"

namespace {

constexpr int kMonsters = 40;
constexpr int kEffects = 300;
constexpr int kNumbersPerFrame = 4;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Stand-in for the monsters' movement (not built yet): pushes the body toward the player and
// faces where it goes.
class ChaseStandIn : public rt::Component {
public:
    void start() override {
        body_ = getComponent<rt::Rigidbody2D>();
        player_ = rt::Ref<rt::GameObject>(scene().find("Player"));
    }
    void fixedUpdate() override {
        if (!body_ || !player_) return;
        rt::Vec2 d = player_->transform().position() - transform().position();
        if (d.sqrLength() < 1e-6f) return;
        d = d.normalized();
        body_->addForce(d * push);
        rt::Vec2 s = transform().localScale();
        transform().setLocalScale({d.x < 0 ? -std::fabs(s.x) : std::fabs(s.x), s.y});
    }
    float push = 60.0f;

private:
    rt::Rigidbody2D* body_ = nullptr;
    rt::Ref<rt::GameObject> player_;
};

// Stand-in for a pooled hit effect or damage number object (the pools are not built yet): it
// drifts, turns, grows and fades over its life, then goes back to its pool.
class PooledStandIn : public rt::Component {
public:
    void onEnable() override { age = 0.0f; }
    void update() override {
        age += rt::Time::deltaTime();
        const float t = age / life;
        if (t >= 1.0f) {
            rt::ObjectPool::release(&gameObject());
            return;
        }
        transform().setLocalScale({0.6f + 0.8f * t, 0.6f + 0.8f * t});
        transform().setLocalRotation(turn * t);
        if (sprite) sprite->setAlpha(1.0f - t);
    }
    float age = 0.0f;
    float life = 0.5f;
    float turn = 0.0f;
    rt::SpriteRenderer* sprite = nullptr;
};

// A sprite, a kinematic body and a trigger circle: the stand-ins' common shape. Lives differ by
// up to 30% from one object to the next, so the pool does not play in waves.
rt::GameObject* MakeStandIn(rt::Scene& scene, rt::GameObject* parent, const std::string& name, const std::string& art,
                            float radius, float life, float turn, int index) {
    rt::GameObject* g = scene.createObject(name, parent);
    auto* stand = g->addComponent<PooledStandIn>();
    stand->sprite = g->addComponent<rt::SpriteRenderer>(art);
    stand->sprite->setSortingLayerName("Effect");
    stand->life = life * (0.7f + 0.04f * static_cast<float>(index % 16));
    stand->turn = turn;
    g->addComponent<rt::Rigidbody2D>()->setBodyType(rt::BodyType::Kinematic);
    auto* c = g->addComponent<rt::CircleCollider2D>();
    c->setRadius(radius);
    c->setTrigger(true);
    return g;
}

// The fight: plays again every pooled effect that went back to its pool, at monsters picked in
// turn, with the real EffectManager call for each, and shows the numbers of four hits a frame on
// monsters picked the same way.
class BossFight : public rt::Component {
public:
    void awake() override {
        effects_ = rt::findComponent<game::EffectManager>(scene(), "GameManager");
        numbers_ = rt::findComponent<game::DamageExpression>(scene(), "GameManager");
    }
    void update() override {
        for (const rt::Ref<rt::GameObject>& ref : effectPool.objects()) {
            rt::GameObject* e = ref.get();
            if (!e || e->activeSelf()) continue;
            const rt::Vec2 at = nextSpot();
            e->transform().setPosition(at);
            e->setActive(true);
            e->getComponent<rt::Rigidbody2D>()->setVelocity({0.0f, 0.5f});
            if (effects_) effects_->UseHitEffect(at.x, at.y, 0.0f, 0);
        }
        for (int i = 0; i < kNumbersPerFrame && numbers_; ++i) {
            const rt::Vec2 at = nextSpot() + rt::Vec2{0.0f, 0.6f};
            rt::GameObject* target = targets[next_];
            numbers_->SettingNumbers(at, 0.0f, damage_,
                                     game::DamageExpression::ExpressStyle::normal, rt::BigInt(),
                                     game::DamageExpression::DamageSource::Normal, target);
        }
    }
    rt::ObjectPool effectPool;
    std::vector<rt::GameObject*> targets;

private:
    rt::Vec2 nextSpot() {
        next_ = (next_ + 7) % targets.size();
        rt::Vec2 p = targets[next_]->transform().position();
        const float k = static_cast<float>(spot_++ % 17);
        return p + rt::Vec2{0.3f * std::cos(k), 0.3f * std::sin(k)};
    }
    game::EffectManager* effects_ = nullptr;
    game::DamageExpression* numbers_ = nullptr;
    rt::BigInt damage_{123456789};
    std::size_t next_ = 0;
    unsigned spot_ = 0;
};

rt::GameObject* MakeMonster(rt::Scene& scene, rt::GameObject* parent, const std::string& name, const std::string& art,
                            rt::Vec2 at, float radius, float mass, float push) {
    scene.beginBatch();
    rt::GameObject* m = scene.createObject(name, parent);
    m->setTag("Monster");
    m->transform().setPosition(at);
    m->addComponent<rt::SpriteRenderer>(art)->setSortingLayerName("Character");
    auto* rb = m->addComponent<rt::Rigidbody2D>();
    rb->setMass(mass);
    rb->setLinearDamping(16.0f);
    rb->setFreezeRotation(true);
    m->addComponent<rt::CircleCollider2D>()->setRadius(radius);
    rt::GameObject* hitBox = scene.createObject(game::MonsterInfo::kHitBoxName, m);
    hitBox->setTag(game::MonsterInfo::kHitBoxTag);
    auto* box = hitBox->addComponent<rt::BoxCollider2D>();
    box->setTrigger(true);
    box->setSize({radius * 2.2f, radius * 2.8f});
    auto* info = m->addComponent<game::MonsterInfo>();
    info->maxHP = rt::BigInt(1'000'000'000);
    info->curHP = info->maxHP;
    info->isAlive = true;
    m->addComponent<ChaseStandIn>()->push = push;
    scene.endBatch();
    return m;
}

// The main scene in a data folder of its own, with the boss room added.
class BossRoom {
public:
    explicit BossRoom(bool pixels) {
        // As a scripted run (--skip-intro): the first run's welcome window, which holds the game
        // over the paused floor, stays shut, so the start panel is the only one to pass.
        game::TutorialDirector::skipIntro = true;
        rt::Time::reset();
        rt::Localization::start();
        if (pixels) painter_ = rt::SdlPainter::createHeadless(960, 540);
        else painter_ = std::make_unique<bench_support::NullPainter>(rt::Vec2i{960, 540});
        if (!painter_) return;
        rt::Scene::setCurrent(&scene_);
        rt::installEngineSystems(scene_, painter_.get(), true);
        scene_.setBuilder([](rt::Scene& s) {
            game::buildMainScene(s);
            AddFight(s);
        });
        scene_.load();
    }
    ~BossRoom() {
        scene_.shutdown();
        rt::Scene::setCurrent(nullptr);
        game::TutorialDirector::skipIntro = false;
    }
    bool ready() const { return painter_ != nullptr; }
    // Plays frames until a tap may start play, then taps: time runs from here on. False when
    // the panel never let play start.
    bool passStartPanel() {
        for (int i = 0; i < 600; ++i) {
            game::PauseAndTouchStartUI* ui = game::PauseAndTouchStartUI::Instance();
            if (ui && ui->IsPossible()) {
                ui->EndFirstSceneLoadOkAndClosePanel();
                break;
            }
            runner_.frame(1.0f / 60);
        }
        return !game::PauseAndTouchStartUI::HoldsGame() && rt::Time::timeScale() == 1.0f;
    }
    rt::Runner& runner() { return runner_; }
    rt::Scene& scene() { return scene_; }

private:
    static void AddFight(rt::Scene& scene) {
        rt::GameObject* monsters = scene.find("Monsters");
        rt::GameObject* effects = scene.find("Effects");
        const rt::Vec2 centre = scene.find("Player")->transform().position();
        auto* fight = scene.createObject("BossFight")->addComponent<BossFight>();
        fight->targets.push_back(
            MakeMonster(scene, monsters, "TowerBoss0301", "Prefabs/Monster/TowerBoss0301", centre + rt::Vec2{4, 0}, 1.2f, 50, 900));
        for (int i = 0; i < kMonsters; ++i) {
            const float a = 6.2832f * static_cast<float>(i) / kMonsters;
            const float r = 4.0f + static_cast<float>(i % 3);
            fight->targets.push_back(MakeMonster(scene, monsters, "TowerMon03" + std::to_string(10 + i % 8),
                                                 "Prefabs/Monster/TowerMon03" + std::to_string(10 + i % 8),
                                                 centre + rt::Vec2{r * std::cos(a), r * std::sin(a)}, 0.35f, 10, 150));
        }
        // Stand-in: the pooled hit effects EffectManager does not make yet.
        fight->effectPool = rt::ObjectPool([&scene, effects, made = 0]() mutable {
            return MakeStandIn(scene, effects, "HitEffect", "Prefabs/Effect/HitEffect", 0.3f, 0.5f, 90.0f, made++);
        });
        fight->effectPool.prewarm(kEffects);
    }

    bench_support::BenchDataFolder data_{"boss-room-bench", false};  // first made, last gone
    std::unique_ptr<rt::Painter> painter_;
    rt::Scene scene_{"MainScene"};
    rt::Runner runner_{scene_};
};

void BM_BossRoomFrame(benchmark::State& state) {
    BossRoom room(state.range(0) != 0);
    if (!room.ready()) {
        state.SkipWithError("no headless painter");
        return;
    }
    if (!room.passStartPanel()) {
        state.SkipWithError("the start panel did not let play start");
        return;
    }
    // Let the monsters close in and every pool fill before measuring.
    room.runner().frames(180, 1.0f / 60);
    if (rt::Time::timeScale() != 1.0f) {
        state.SkipWithError("time stopped during the warm-up");
        return;
    }
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) room.runner().frame(1.0f / 60);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
    const double frameMs = spent.count() / static_cast<double>(state.iterations());
    // A plain value: the share of the 16.7 ms frame in percent (the goal is 6.25).
    state.counters["budget_percent"] = 100.0 * frameMs / kFrameBudgetMs;
    const rt::PhysicsWorld& world = *room.scene().system<rt::PhysicsWorld>();
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["touching_pairs"] = static_cast<double>(world.touchingPairCount());
}
BENCHMARK(BM_BossRoomFrame)->ArgName("pixels")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
