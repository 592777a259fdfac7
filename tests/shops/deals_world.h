// A scene for the server clock, the dated events, the deal rotation and the purchases: the
// player's body scene with a real bag, toasts, the clock, the calendar, the Zirl shop screen (its
// rotation on a catalogue of the test's own) and the HUD's event mark. The time service is a fake
// that answers what the test queued. Texts are English.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hud/message_popup_ui.h"
#include "hud/player_hud.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/cloud/cloud_services.h"
#include "platform/core/main_thread_queue.h"
#include "platform/text/localization.h"
#include "player/body_test_world.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/cash_shop_ui.h"
#include "shops/daily_shop_rotation.h"
#include "shops/event_check_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "shops/server_time_manager.h"

namespace game::test {

// Answers each request with the next queued reply (a body, or nothing: a failure); a request
// made with nothing queued stays open until Answer.
class FakeTimeService final : public rt::cloud::TimeService {
public:
    rt::Async<std::string> FetchServerTime() override {
        ++requests;
        rt::AsyncSource<std::string> s;
        open.push_back(s);
        if (!queued.empty()) {
            const std::optional<std::string> reply = queued.front();
            queued.pop_front();
            Answer(open.size() - 1, reply);
        }
        return s.async();
    }
    // Completes request `index` (0-based, in order made) with `reply` or a failure.
    void Answer(std::size_t index, const std::optional<std::string>& reply) {
        if (reply)
            open.at(index).complete(*reply);
        else
            open.at(index).fail(std::make_exception_ptr(std::runtime_error("no time service")));
    }
    static std::string Reply(const std::string& time) { return "{\"serverTime\": \"" + time + "\"}"; }

    std::deque<std::optional<std::string>> queued;
    std::vector<rt::AsyncSource<std::string>> open;
    int requests = 0;
};

class DealsWorld {
public:
    explicit DealsWorld(std::optional<std::string> firstReply = std::nullopt) {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        time = std::make_shared<FakeTimeService>();
        time->queued.push_back(firstReply);
        rt::cloud::CloudServices::InstallTime(time);
        w.Build([this](BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            bag = b.gameManager->addComponent<InventoryManager>();
            clock = b.gameManager->addComponent<ServerTimeManager>();
            clock->counterForTest = [this] { return counter; };
            events = b.gameManager->addComponent<EventCheckManager>();
            screen = b.gameManager->addComponent<CashShopUI>();
            BuildPlayerHud(*b.canvas);
        });
        shop = w.shop;
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
        w.player->haveZirls = 0;
    }
    ~DealsWorld() { rt::cloud::CloudServices::InstallTime(nullptr); }

    // The rotation on `db`.
    DailyShopRotation& UseCatalogue(Shop::ShopProductDatabase db) {
        screen->rotation = std::make_unique<DailyShopRotation>(
            std::make_shared<const Shop::ShopProductDatabase>(std::move(db)), clock);
        return *screen->rotation;
    }
    // The clock synchronised at a UTC instant.
    void At(const rt::DateTime& utc) { clock->SetSyncedForTest(utc.utcTicks()); }
    void AtKst(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
        At(rt::DateTime::utc(y, mo, d, h, mi, s).addTicks(-9 * rt::DateTime::kTicksPerHour));
    }
    void Frame() {
        rt::MainThreadQueue::drain();
        w.runner.frames(1);
    }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& m : w.gameManager->getComponent<MessagePopupUI>()->shownMessages) out.push_back(m.text);
        return out;
    }
    int Played(SoundEffectManager::UiSound s) const { return w.sounds->Played(s); }
    int Units(int id) const { return bag->GetItemAmountNum(id); }
    void Put(int id, int count, int level = 1) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(level, id, count);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
    void FillBagTo(int used) {
        while (bag->GetCurInvenNum() < used) Put(12001, 1);
    }
    rt::GameObject* Mark() const { return w.scene.findIncludingInactive(EventCheckManager::kMarkPath); }

    float counter = 0.0f;
    std::shared_ptr<FakeTimeService> time;
    BodyWorld w;
    InventoryManager* bag = nullptr;
    ServerTimeManager* clock = nullptr;
    EventCheckManager* events = nullptr;
    CashShopUI* screen = nullptr;
    InAppPurchaseManager* shop = nullptr;
};

}  // namespace game::test
