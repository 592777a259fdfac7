// A small "MainScene" for the inventory tab: "GameManager" with the tab, the bag, the badges, the
// tutorial and worn equipment a test sets; "Canvas" with the menu hub and the tab's widgets,
// "Canvas2" with the detail popup. Each world has its own data folder and protected store. The
// bag is filled straight in memory (nothing is written).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hud/main_center_ui.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "navigation/inventory_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/ui_builder.h"
#include "screens/inventory_ui.h"
#include "screens/item_icon_ui.h"
#include "support/temp_folder.h"
#include "tutorial/tutorial_manager.h"

namespace game::test {

// The worn equipment: the slots a test marks hold one item.
class GridWornEquipment : public EquipmentManager {
public:
    const ItemInfo* GetItemInfoWithEquipSlot(EquipmentSlot slot) const override {
        return worn.count(static_cast<int>(slot)) ? &wornItem : nullptr;
    }
    std::set<int> worn;
    ItemInfo wornItem;
};

class InventoryGridWorld {
public:
    InventoryGridWorld() {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        prefs_ = std::make_unique<rt::SecurePrefs::Scoped>(folder_.path() / "prefs");
    }
    ~InventoryGridWorld() {
        scene.shutdown();
        prefs_.reset();
        rt::DataFolder::setPath(previousFolder_);
    }
    InventoryGridWorld(const InventoryGridWorld&) = delete;
    InventoryGridWorld& operator=(const InventoryGridWorld&) = delete;

    // Builds the scene (after a test has written what its awake should read).
    void Build() {
        rt::Time::reset();
        scene.beginBatch();
        gameManager = scene.createObject("GameManager");
        canvas = rt::ui::createObject(scene, "Canvas");
        rt::GameObject* overlay = rt::ui::createObject(scene, "Canvas2");
        BuildMainCenterMenu(*canvas);
        BuildInventoryTabPanel(*canvas->find("OptionPanel"));
        BuildItemDetailPopup(*overlay);
        tutorial = gameManager->addComponent<TutorialManager>();
        equipment = gameManager->addComponent<GridWornEquipment>();
        bag = gameManager->addComponent<InventoryManager>();
        notify = gameManager->addComponent<NotifyManager>();
        inventory = gameManager->addComponent<InventoryUI>();
        navigation = gameManager->addComponent<InventoryNavigation>();
        scene.endBatch();
        runner.frames(1);
    }

    // Puts an entry straight into the bag: `count` units of a stackable item, or equipment.
    std::shared_ptr<ItemInfo> Add(int id, int count = 1) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, id, count);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
        return e;
    }
    void Clear() {
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
    }
    // The cells under the grid's parent, built and not destroyed.
    int CellsUnderGrid() const {
        const rt::GameObject* parent = inventory->GetInvenIconParentTf();
        return parent ? static_cast<int>(parent->children().size()) : -1;
    }
    int ShownCells() const {
        int n = 0;
        for (const auto& c : inventory->GetInvenIconObjs())
            if (c && c->activeSelf()) ++n;
        return n;
    }
    // The container slots shown, in display order.
    std::vector<int> ShownOrder() const {
        std::vector<int> out;
        const auto& cells = inventory->GetInvenIconObjs();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] && cells[i]->activeSelf()) out.push_back(inventory->GetIconNum()[i]);
        return out;
    }
    // Runs frames until the running grid build ends (at most `limit`); the frames it took.
    int FramesUntilBuilt(int limit = 20) {
        int frames = 0;
        while (inventory->GetInvenGrid().Building() && frames < limit) {
            runner.frames(1);
            ++frames;
        }
        return frames;
    }
    int Raised(TutorialEvent e) const {
        return static_cast<int>(std::count(tutorial->receivedEvents.begin(), tutorial->receivedEvents.end(), e));
    }
    rt::GameObject* Find(const char* path) const { return scene.findIncludingInactive(path); }

    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
    rt::GameObject* gameManager = nullptr;
    rt::GameObject* canvas = nullptr;
    TutorialManager* tutorial = nullptr;
    GridWornEquipment* equipment = nullptr;
    InventoryManager* bag = nullptr;
    NotifyManager* notify = nullptr;
    InventoryUI* inventory = nullptr;
    InventoryNavigation* navigation = nullptr;

private:
    rt::test::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<rt::SecurePrefs::Scoped> prefs_;
};

}  // namespace game::test
