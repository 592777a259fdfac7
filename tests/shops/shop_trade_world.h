// A small scene for the stage shop's trade and its detail popup: the player's body scene with a
// real bag, storage boxes, quests, toasts, the shared detail popup and the shop on "GameManager"
// (the dark shop beside it, as in the game). Texts are English. The player starts with no gold
// and no Zirl.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/text/localization.h"
#include "platform/ui/ui_builder.h"
#include "player/body_test_world.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/dark_shop_ui.h"
#include "shops/shop_ui.h"

namespace game::test {

class ShopTradeWorld {
public:
    ShopTradeWorld() {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        w.Build([this](BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<NotifyManager>();
            quests = b.gameManager->addComponent<QuestManager>();
            storage = b.gameManager->addComponent<StorageManager>();
            bag = b.gameManager->addComponent<InventoryManager>();
            shop = b.gameManager->addComponent<ShopUI>();
            dark = b.gameManager->addComponent<DarkShopUI>();
            rt::GameObject* overlay = rt::ui::createObject(b.scene, "Canvas2");
            BuildItemDetailPopup(*overlay);
        });
        inventory = w.gameManager->getComponent<InventoryUI>();
        shop->realClock = [this] { return now; };
        dark->realClock = [this] { return now; };
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
        SetMoney(0, 0);
    }

    void SetMoney(std::int64_t gold, int zirl) {
        w.player->haveGolds = rt::BigInt(gold);
        w.player->haveZirls = zirl;
    }
    std::int64_t Gold() const { return w.player->GetHaveGolds().toInt64(); }
    int Zirl() const { return w.player->GetHaveZirls(); }

    // A record of `id` (equipment at `level`, else a stack of `count`) with these unit prices.
    static std::shared_ptr<ItemInfo> Make(int id, int count, std::int64_t gold, int zirl = 0, int level = 1) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(level, id, count);
        e->costGold = gold;
        e->costZirl = zirl;
        return e;
    }
    std::shared_ptr<ItemInfo> Put(const std::shared_ptr<ItemInfo>& e) {
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
        return e;
    }
    void FillBagTo(int used) {
        while (bag->GetCurInvenNum() < used) Put(Make(12001, 1, 1));
    }
    int Units(int id) const { return bag->GetItemAmountNum(id); }

    // The merchant's entry at `index` of the stock shown in the popup, as a touch opens it.
    void SelectStock(int index) {
        shop->nowShopType = 0;
        shop->nowSelectType = 0;
        shop->nowSelectItem = index;
    }
    void SelectBuyBack(int index) {
        shop->nowShopType = 1;
        shop->nowSelectType = 0;
        shop->nowSelectItem = index;
    }
    void SelectBag(const std::shared_ptr<ItemInfo>& e) {
        shop->nowSelectType = 1;
        shop->nowSelectItem = bag->GetItemInfoIndex(e.get());
    }
    // Opens the popup on the selected entry as the shop's touch does.
    void OpenPopup() {
        shop->itemDetailPopupOn = true;
        if (rt::GameObject* popup = Popup()) popup->setActive(true);
        shop->SetEquipmentSlot(shop->nowSelectType);
        shop->SetDetailItemInfo(0, shop->GetSelectItemInfo(), true);
        shop->SubDetailItemInfoSet();
    }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& m : w.gameManager->getComponent<MessagePopupUI>()->shownMessages) out.push_back(m.text);
        return out;
    }
    int Played(SoundEffectManager::UiSound s) const { return w.sounds->Played(s); }
    rt::GameObject* Popup() const { return w.scene.findIncludingInactive(InventoryUI::kDetailPopupPath); }
    rt::GameObject* PopupPart(const std::string& path) const {
        rt::GameObject* popup = Popup();
        return popup ? popup->find(path) : nullptr;
    }
    bool Shown(const std::string& path) const {
        rt::GameObject* go = PopupPart(path);
        return go && go->activeSelf();
    }

    BodyWorld w;
    InventoryManager* bag = nullptr;
    StorageManager* storage = nullptr;
    QuestManager* quests = nullptr;
    ShopUI* shop = nullptr;
    DarkShopUI* dark = nullptr;
    InventoryUI* inventory = nullptr;
    double now = 100.0;
};

}  // namespace game::test
