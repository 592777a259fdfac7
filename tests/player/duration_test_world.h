// A headless "MainScene" for the timed buffs: "GameManager" with the buff system and what it
// calls (toasts, the bag and the boxes, the automatic potion switches, pets, the stage, the
// server clock), the HUD with the buff timers and the info box, and "Player" with its body,
// controller, state and the "CounterBuff" particle effect.
//
// The three clocks are the test's: real time is the runner's frames (60 frames a second, which
// drive the real-time waits), the device uptime is rt::Clock's override (fixed unless the test
// moves it), the server clock is the ServerTimeManager's test setting. The protected store's
// folder belongs to DurationBuffTest and outlives the scenes, so Restart() acts out the next start of
// the game on the same data.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "dungeon/stage_manager.h"
#include "effects/auto_use_potion.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "hud/player_hud.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "player/char_controller.h"
#include "player/duration_hud.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_body.h"
#include "player/player_death.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "progression/title_manager.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "shops/server_time_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_manager.h"
#include "support/temp_folder.h"
#include "tutorial/tutorial_manager.h"

// Everything here is in its own namespace: the helpers' short names stay out of other tests' way.
namespace game::test::duration {

struct DurationBuffSetup {
    bool withServerClock = true;                  // a ServerTimeManager exists
    std::optional<std::int64_t> serverTicks;      // synchronised at these ticks before the first frame
    std::vector<std::pair<int, int>> bag;         // (item, units) put into the bag before the first frame
};

inline DurationBuffSetup SyncedAt(std::optional<std::int64_t> ticks) {
    DurationBuffSetup s;
    s.serverTicks = ticks;
    return s;
}
inline DurationBuffSetup WithBag(std::vector<std::pair<int, int>> bag, std::optional<std::int64_t> ticks = std::nullopt) {
    DurationBuffSetup s = SyncedAt(ticks);
    s.bag = std::move(bag);
    return s;
}
inline DurationBuffSetup NoServerClock() {
    DurationBuffSetup s;
    s.withServerClock = false;
    return s;
}

class DurationBuffWorld {
public:
    using Type = DurationSystem::CheckType;

    explicit DurationBuffWorld(const DurationBuffSetup& s) {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
        scene.addSystem<rt::InputSystem>();
        scene.addSystem<rt::PhysicsWorld>();
        scene.addSystem<rt::AnimatorSystem>();
        scene.beginBatch();
        gameManager = scene.createObject("GameManager");
        popup = gameManager->addComponent<MessagePopupUI>();
        stage = gameManager->addComponent<StageManager>();
        gameManager->addComponent<EffectManager>();
        gameManager->addComponent<NotifyManager>();
        gameManager->addComponent<QuestManager>();
        gameManager->addComponent<DamageExpression>();
        equipment = gameManager->addComponent<EquipmentManager>();
        gameManager->addComponent<CharSkillManager>();
        gameManager->addComponent<SkillManager>();
        artifacts = gameManager->addComponent<ArtifactManager>();
        pets = gameManager->addComponent<PetManager>();
        gameManager->addComponent<PlayerDeath>();
        gameManager->addComponent<InventoryUI>();
        if (s.withServerClock) server = gameManager->addComponent<ServerTimeManager>();
        buffs = gameManager->addComponent<DurationSystem>();
        gameManager->addComponent<InAppPurchaseManager>();
        gameManager->addComponent<TitleManager>();
        gameManager->addComponent<TutorialManager>();
        storage = gameManager->addComponent<StorageManager>();
        bag = gameManager->addComponent<InventoryManager>();
        autoUse = gameManager->addComponent<AutoUsePotion>();
        scene.createObject("FxManager")->addComponent<SoundEffectManager>();
        canvas = scene.createObject("Canvas");
        BuildPlayerHud(*canvas);
        BuildDurationHud(*canvas);
        playerObj = scene.createObject("Player");
        playerObj->setTag("Player");
        BuildPlayerBody(scene, *playerObj);
        counterFx = scene.createObject("CounterBuff", playerObj)->addComponent<rt::ParticleSystem2D>();
        controller = playerObj->addComponent<CharController>();
        player = playerObj->addComponent<PlayerInfo>();
        scene.endBatch();
        if (server && s.serverTicks) server->SetSyncedForTest(*s.serverTicks);
        for (const auto& [item, units] : s.bag) {
            auto entry = std::make_shared<ItemInfo>();
            entry->SettingItem(0, item, units);
            bag->invenItemInfos.push_back(entry);
            ++bag->curInvenNum;
        }
        runner.frames(1);
    }
    ~DurationBuffWorld() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Application::setQuitting(false);
        rt::Time::setTimeScale(1.0f);
    }
    DurationBuffWorld(const DurationBuffWorld&) = delete;
    DurationBuffWorld& operator=(const DurationBuffWorld&) = delete;

    // Real seconds of frames at 60 a second: one checker tick per second.
    void RealSeconds(int seconds) { runner.frames(seconds * 60); }

    int Left(Type t) const { return buffs->GetValueDuration(t); }
    rt::GameObject* Timer(Type t) const {
        return canvas->find("NormalPanel/DurationPanel/" + std::string(DurationSystem::TypeName(static_cast<int>(t))));
    }
    bool TimerShown(Type t) const {
        rt::GameObject* timer = Timer(t);
        return timer && timer->activeSelf();
    }
    std::string TimerText(Type t) const {
        rt::GameObject* timer = Timer(t);
        const rt::Text* text = timer ? rt::findComponent<rt::Text>(timer, "Text") : nullptr;
        return text ? text->text() : "<no text>";
    }
    // The shown timers in the panel's order.
    std::vector<std::string> ShownTimers() const {
        std::vector<std::string> names;
        for (const rt::GameObject* c : canvas->find("NormalPanel/DurationPanel")->children())
            if (c->activeSelf()) names.push_back(c->name());
        return names;
    }
    int BagUnits(int item) const { return bag->GetItemAmountNum(item); }
    std::vector<std::string> Toasts(int type) const {
        std::vector<std::string> out;
        for (const MessagePopupUI::ShownMessage& m : popup->shownMessages)
            if (m.type == type) out.push_back(m.text);
        return out;
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* gameManager = nullptr;
    rt::GameObject* canvas = nullptr;
    rt::GameObject* playerObj = nullptr;
    MessagePopupUI* popup = nullptr;
    StageManager* stage = nullptr;
    EquipmentManager* equipment = nullptr;
    ArtifactManager* artifacts = nullptr;
    PetManager* pets = nullptr;
    ServerTimeManager* server = nullptr;
    DurationSystem* buffs = nullptr;
    StorageManager* storage = nullptr;
    InventoryManager* bag = nullptr;
    AutoUsePotion* autoUse = nullptr;
    rt::ParticleSystem2D* counterFx = nullptr;
    CharController* controller = nullptr;
    PlayerInfo* player = nullptr;
};

// The data folder and store of one test, the uptime override and the English texts; Start() builds a scene on them, Restart() the next one on the same data.
class DurationBuffTest : public ::testing::Test {
protected:
    using Type = DurationSystem::CheckType;
    static constexpr std::int64_t kBootUptimeMs = 5'000'000;                // the device's uptime at the first start
    static constexpr std::int64_t kServerStart = 638'000'000'000'000'000;  // a server time, in ticks
    static constexpr std::int64_t kTicks = ServerTimeManager::TicksPerSecond;

    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        prefs_ = std::make_unique<rt::SecurePrefs::Scoped>(folder_.path() / "prefs");
        rt::Clock::overrideUptime(kBootUptimeMs);
        rt::Localization::start();
        rt::Localization::selectLocale("en");
    }
    void TearDown() override {
        world_.reset();
        prefs_.reset();
        rt::Clock::clearOverrides();
        rt::DataFolder::setPath(previousFolder_);
    }

    DurationBuffWorld& Start(const DurationBuffSetup& s = {}) {
        world_.reset();
        world_ = std::make_unique<DurationBuffWorld>(s);
        return *world_;
    }
    // The game ends (its scene is shut down) and starts again on the same data.
    DurationBuffWorld& Restart(const DurationBuffSetup& s = {}) { return Start(s); }
    DurationBuffWorld& W() { return *world_; }

    static void SetUptime(std::int64_t ms) { rt::Clock::overrideUptime(ms); }
    static void AddUptime(std::int64_t ms) { rt::Clock::overrideUptime(rt::Clock::uptimeMillis() + ms); }

    // The stored start keys of a potion type that exist.
    static std::vector<std::string> StoredKeys(int type) {
        std::vector<std::string> keys;
        for (const char* prefix : {DurationSystem::BuffStartKindKeyPrefix, DurationSystem::BuffStartUtcKeyPrefix,
                                   DurationSystem::BuffStartUptimeMsKeyPrefix}) {
            const std::string key = prefix + std::to_string(type);
            if (rt::SecurePrefs::hasKey(key)) keys.push_back(key);
        }
        return keys;
    }

private:
    rt::test::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<rt::SecurePrefs::Scoped> prefs_;
    std::unique_ptr<DurationBuffWorld> world_;
};

}  // namespace game::test::duration
