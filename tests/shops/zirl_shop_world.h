// The Zirl shop screen in the player's body scene: the menu hub (whose "CashShopPanel" the screen
// fills), the clock (synchronised by the test), the calendar, a bag, toasts and the screen with a
// deal catalogue of the test's own. Texts are English.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "deals_world.h"
#include "game/art_paths.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "player/body_test_world.h"
#include "player/player_info.h"
#include "shops/cash_shop_ui.h"
#include "shops/daily_shop_rotation.h"
#include "shops/event_check_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "shops/server_time_manager.h"

namespace game::test {

// Builds a deal with only an id, a price, rewards and an optional title key; its other fields keep
// their defaults. It is returned as const because the catalogue shares it.
inline std::shared_ptr<const Shop::ItemProduct> ZirlDeal(const char* id, int price, std::vector<Shop::ItemRewardEntry> rewards,
                                                         std::string title = {}) {
    auto p = std::make_shared<Shop::ItemProduct>();
    p->id = id;
    p->gemPrice = price;
    p->rewards = std::move(rewards);
    p->titleLocKey = std::move(title);
    return p;
}

// Owns the whole scene for one test. The clock's counter captures this, so a world has to stay
// where it was constructed.
class ZirlShopWorld {
public:
    // The order matters: the locale, the art paths and the time service are set before Build,
    // because the components created there may use them as they wake.
    ZirlShopWorld() {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        RegisterArtPaths();  // the pets' and costumes' pictures
        time = std::make_shared<FakeTimeService>();
        time->queued.push_back(std::nullopt);  // the start's sync fails: the test sets the clock
        rt::cloud::CloudServices::InstallTime(time);
        w.Build([this](BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            bag = b.gameManager->addComponent<InventoryManager>();
            clock = b.gameManager->addComponent<ServerTimeManager>();
            // The clock reads the counter member, so its time advances only when a test changes
            // that value.
            clock->counterForTest = [this] { return counter; };
            events = b.gameManager->addComponent<EventCheckManager>();
            // Builds the menu objects before the two components that work on them.
            BuildMainCenterMenu(*b.canvas);
            // The screen first: the hub finds it when it wakes.
            screen = b.gameManager->addComponent<CashShopUI>();
            menu = b.gameManager->addComponent<MainCenterUI>();
        });
        shop = w.shop;
        // Starts each test from an empty bag and no Zirl, whatever the scene was built with. The
        // count is reset along with the list because they are separate fields.
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
        w.player->haveZirls = 0;
    }

    // The installed service is global, so it is removed here to keep it from reaching the next
    // test. This runs before the scene is destroyed.
    ~ZirlShopWorld() { rt::cloud::CloudServices::InstallTime(nullptr); }

    // The rotation on a catalogue of one daily and (unless none) one weekly deal.
    void UseDeals(std::shared_ptr<const Shop::ItemProduct> daily, std::shared_ptr<const Shop::ItemProduct> weekly) {
        Shop::ShopProductDatabase db;
        db.hotItemPoolGem = {std::move(daily)};
        // A null weekly deal leaves the pool empty; without this check the pool would hold a null
        // entry.
        if (weekly) db.weeklyItemPoolGem = {std::move(weekly)};
        screen->rotation = std::make_unique<DailyShopRotation>(
            std::make_shared<const Shop::ShopProductDatabase>(std::move(db)), clock);
    }
    // Takes Korean wall-clock time, nine hours ahead of UTC, and subtracts those hours: 26
    // December 12:00 becomes 03:00 UTC the same day, while 05:00 would fall on the 25th.
    void AtKst(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
        clock->SetSyncedForTest(rt::DateTime::utc(y, mo, d, h, mi, s).addTicks(-9 * rt::DateTime::kTicksPerHour).utcTicks());
    }
    // Each call appends a new entry and never stacks, so using an id twice gives two entries. The
    // stored count is brought back in line with the list.
    void Put(int id, int count) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, id, count);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
    // Opens the hub on the shop tab.
    void OpenShop() {
        // Puts the hub on another tab first, so that the SetTab below is a real change.
        menu->nowSelectOption = MainCenterUI::kInfoTab;
        menu->SetOptionPanelOn(true);
        menu->SetTab(MainCenterUI::kShopTab);
    }

    // The path is relative to the shop's root. Inactive objects are found too, so hidden tabs can
    // be inspected.
    rt::GameObject* At(const std::string& path) const {
        return w.scene.findIncludingInactive(std::string(CashShopUI::kRootPath) + "/" + path);
    }
    rt::GameObject* Deep(rt::GameObject* parent, const char* name) const { return CashShopUI::FindDeep(parent, name); }
    // A missing object or text gives a marker string, so the comparison fails readably instead of
    // crashing.
    static std::string TextOf(rt::GameObject* go) {
        const rt::Text* t = go ? go->getComponent<rt::Text>() : nullptr;
        return t ? t->text() : std::string("<no text>");
    }
    // Looks at the object's own flag, so an active child of a hidden parent still counts as
    // active.
    static bool Active(rt::GameObject* go) { return go && go->activeSelf(); }
    static std::string Cash(const char* key) { return LocalizationManager::GetLocalizedString("CashShop", key); }
    static bool Pressable(rt::GameObject* go) {
        const rt::Button* b = go ? go->getComponent<rt::Button>() : nullptr;
        return b && b->interactable();
    }
    // Invokes the click handler without looking at interactable, so a test that cares about a
    // locked button must check Pressable as well. A null object does nothing.
    static void Press(rt::GameObject* go) {
        if (rt::Button* b = go ? go->getComponent<rt::Button>() : nullptr) b->onClick().invoke();
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& m : w.gameManager->getComponent<MessagePopupUI>()->shownMessages) out.push_back(m.text);
        return out;
    }

    // Declared before the scene, so it is destroyed after it and the clock's callback never
    // outlives the value it reads.
    float counter = 0.0f;
    std::shared_ptr<FakeTimeService> time;
    BodyWorld w;
    // These pointers are not owned: the components belong to objects in the scene and are valid
    // only as long as it is.
    InventoryManager* bag = nullptr;
    ServerTimeManager* clock = nullptr;
    EventCheckManager* events = nullptr;
    MainCenterUI* menu = nullptr;
    CashShopUI* screen = nullptr;
    InAppPurchaseManager* shop = nullptr;
};

}  // namespace game::test
