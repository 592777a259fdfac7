// The detail popup's actions: the use button (equip, use, release, or the open screen's own),
// the drop button with its position in the room, and the two lock buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "effects/drop_item_info.h"
#include "effects/effect_manager.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "monsters/monster_manager.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/text/localization.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/body_test_world.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"
#include "support/case_name.h"
#include "support/scoped_art_rules.h"

namespace game {
namespace {

using test::BodyWorld;
using Slot = EquipmentManager::EquipmentSlot;
using Ui = SoundEffectManager::UiSound;
using Body = SoundEffectManager::PlayerSound;

// The real item code tells kinds apart by these ids, so changing a number changes which branch a
// table row goes through. FillBag also uses kMaterial + 1 (12001) as filler, an id that no row
// below counts or looks up.
constexpr int kSword = 101000;
constexpr int kArmor = 200000;
constexpr int kHead = 210000;
constexpr int kRing = 300000;
constexpr int kHpPotion = 20000;
constexpr int kGoldPotion = 22002;
constexpr int kElixir = 21000;
constexpr int kResurrection = 23001;
constexpr int kMaterial = 12000;
constexpr int kStone = 10231;  // evil stone of difficulty 2, tower 5
// Two different token ids are needed because the goddess mark depends on what is still held: the
// drop table drops kToken3 while kToken5 stays in the bag, which a single id could not show.
constexpr int kToken3 = 12903;
constexpr int kToken5 = 12905;
// The ActionsWorld constructor registers this room with the monster manager and puts the player in
// it. The limits below hold for the room sizes set there, so changing those sizes means changing
// these numbers and the positions the drop table expects.
const rt::Vec2i kRoom{1, 1};
// Room (1, 1) of rooms of inner size 16: corners (28, 24) and (42, 38).
constexpr float kMinX = 28.0f, kMinY = 24.0f, kMaxX = 42.0f, kMaxY = 38.0f;

// A bag whose removal of an entry can be refused.
class ActionsBag : public InventoryManager {
public:
    using InventoryManager::DeleteItem;
    // With refuseDelete set, the call returns false before the base class runs, so the entry stays
    // where it was. That lets a drop row reach the branch where the item already lies on the floor
    // but can't be taken out of the bag. The using-declaration above keeps the base's other
    // overloads callable, which this override would otherwise hide.
    bool DeleteItem(const ItemInfo* itemInfo) override {
        if (refuseDelete) return false;
        return InventoryManager::DeleteItem(itemInfo);
    }
    bool refuseDelete = false;
};

// One controller is built on first use and shared by both lock buttons in each world. It has to
// declare kLockTrigger, because LockFired reads that parameter back, and its single Idle state has
// no transition declared.
std::shared_ptr<const rt::AnimatorController> LockController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("LockBt");
        c->addTrigger(InventoryUI::kLockTrigger);
        c->addState("Idle", 1.0f);
        return c;
    }();
    return ctl;
}

// None means the popup belongs to the inventory tab itself. The other values pick which flag
// OpenScreen sets, and so which screen the popup's buttons act for.
enum class Screen { None, Shop, DarkShop, Storage, EventShop };

// The player's body scene with the inventory tab open in the menu, the detail popup, the real
// bag, equipment and drops, the storage boxes, the three shops and the storage screen, and the
// floor's room (1, 1) known to the monster manager. Texts are English.
class ActionsWorld {
public:
    // The order matters. The locale is chosen before the components are built, the components are
    // added inside the Build callback, and the dungeon, the monsters and the equipment panel
    // follow once the scene stands. The menu and its tab open last, when the bag, the popup and
    // the slots they draw from are present.
    ActionsWorld() {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        w.Build([this](BodyWorld& b) {
            b.gameManager->addComponent<MessagePopupUI>();
            b.gameManager->addComponent<NotifyManager>();
            quests = b.gameManager->addComponent<QuestManager>();
            storage = b.gameManager->addComponent<StorageManager>();
            bag = b.gameManager->addComponent<ActionsBag>();
            menu = b.gameManager->addComponent<MainCenterUI>();
            shop = b.gameManager->addComponent<ShopUI>();
            darkShop = b.gameManager->addComponent<DarkShopUI>();
            eventShop = b.gameManager->addComponent<EventShopUI>();
            storageUI = b.gameManager->addComponent<StorageUI>();
            BuildMainCenterMenu(*b.canvas);
            rt::GameObject* overlay = rt::ui::createObject(b.scene, "Canvas2");
            BuildItemDetailPopup(*overlay);
            // Both popup panels must have a lock button with an image and an animator, since
            // LockShows and LockFired read those components without a null check. Parts that the
            // popup builder already made are kept, and just the absent ones are added.
            for (const char* panel : {"Popup", "Popup_Second"}) {
                rt::GameObject* lock = rt::ui::ensureChild(*overlay->find(std::string("Popup_ItemDetail/") + panel), "LockBt");
                if (!lock->getComponent<rt::Image>()) lock->addComponent<rt::Image>();
                if (!lock->getComponent<rt::Animator>()) lock->addComponent<rt::Animator>()->setController(LockController());
            }
        });
        // After the stage's start, which would otherwise build a whole floor.
        dungeon = w.gameManager->addComponent<DungeonGenerationSystem>();
        dungeon->realRoomSize = {16, 16};
        dungeon->roomSize = {24, 22};
        monsters = w.gameManager->addComponent<MonsterManager>();
        // The room table has to exist before it can be indexed. Indexing it with kRoom then
        // creates an empty entry, so the room is known but holds no monsters. The drop position
        // test relies on room (7, 7) having no such entry.
        monsters->monstersInRoom.emplace();
        (*monsters->monstersInRoom)[kRoom];
        inventory = w.gameManager->getComponent<InventoryUI>();
        InventoryUI::BuildEquipmentPanel(*w.canvas);
        // The panel is built by hand here, so the screen's reference to it is set by hand too.
        // Without it SlotObj would return null for each slot and Redrawn would report nothing,
        // whatever was drawn.
        inventory->equipTf = rt::Ref<rt::GameObject>(w.scene.findIncludingInactive(InventoryUI::kEquipPanelPath));
        w.player->SetRoomPos(kRoom);
        // This is the middle of the room: (28 + 42) / 2 = 35 and (24 + 38) / 2 = 31. A drop lands
        // at most 1 away on each axis, so from here no edge comes into play unless a test moves
        // the player.
        StandAt({35.0f, 31.0f});
        w.SetHealth(1000, 100000);
        menu->SetOptionPanelOn(true);
        inventory->SetInventoryPanel(true);
        Settle();
    }

    void StandAt(rt::Vec2 p) { w.playerObj->transform().setPosition(p); }
    // The inventory grid is built over several frames. This runs frames until it reports that it
    // is done, at most 20 of them, and runs none when nothing is being built. If the limit is
    // reached it returns without failing, and the trouble shows up in a later check.
    void Settle() {
        for (int i = 0; i < 20 && inventory->GetInvenGrid().Building(); ++i) w.Frames(1);
    }
    // Appends straight to the bag's list, so two calls with the same id make two separate entries
    // and no limit is checked. The bag's own count has to be brought up to date by hand, because
    // GridRebuilt compares the shown cells with it. Nothing is saved here, so a later save by the
    // tested code shows up as a change of the file.
    std::shared_ptr<ItemInfo> Put(int id, int count = 1) {
        auto e = std::make_shared<ItemInfo>();
        e->SettingItem(1, id, count);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
        return e;
    }
    void FillBag() {
        while (!bag->IsFull()) Put(kMaterial + 1, 1);
    }
    // Wears `id` in `slot` (through the bag, as the game does).
    std::shared_ptr<ItemInfo> Wear(int id, Slot slot) {
        auto e = Put(id);
        // EXPECT is used because an ASSERT macro returns without a value and can't be used in a
        // function that returns the entry. After a failure the test goes on with an entry that is
        // not worn.
        EXPECT_TRUE(w.equipment->EquipItem(slot, e)) << "wearing " << id;
        return e;
    }
    // Rebuilds the grid and touches the cell of `entry`, as the player does.
    void Touch(const std::shared_ptr<ItemInfo>& entry) {
        // TouchIcon takes a position in the grid, not an index in the bag, and the grid may be
        // sorted. With an icon order of {2, 0, 1}, the entry at bag index 0 is found at position
        // 1, and 1 is what gets touched. The grid is rebuilt first so that entries added by Put
        // have a cell. A failed assertion leaves this helper but not the calling test.
        inventory->SettingInventoryIconObjects();
        Settle();
        const int index = bag->GetItemInfoIndex(entry.get());
        const auto& order = inventory->GetIconNum();
        const auto at = std::find(order.begin(), order.end(), index);
        ASSERT_NE(at, order.end()) << "entry not in the grid";
        inventory->TouchIcon(static_cast<int>(at - order.begin()));
    }
    // Opens the popup for the item worn in `slot` (the "Release" form).
    void ShowWorn(Slot slot) {
        // The flags that tell the popup to show a worn item are set before the slot is touched,
        // and the popup is then marked open directly. With Slot::None the popup is open but
        // displays no item, which is how the lock table gets its case of nothing displayed.
        inventory->touchInvenIcon = false;
        inventory->selectEquipSlot = slot;
        inventory->TouchEquipedIcon(static_cast<int>(slot));
        inventory->itemDetailPopupOn = true;
        inventory->popupItemDetailObj = rt::Ref<rt::GameObject>(Popup());
        Popup()->setActive(true);
    }
    // At most one flag ends up true, and Screen::None clears all four. It sets flags and opens no
    // panel, so a test that needs the shop to pause the game calls SetShopPanel itself.
    void OpenScreen(Screen s) {
        inventory->nowShopStatus = s == Screen::Shop;
        inventory->nowDarkShopStatus = s == Screen::DarkShop;
        inventory->nowStorageStatus = s == Screen::Storage;
        inventory->nowEventShopStatus = s == Screen::EventShop;
    }
    // Forgets what was played and marks every equipment slot as not drawn since.
    void ResetObservations() {
        // Call this after the setup and right before the action under test, because the setup
        // itself plays sounds, draws slots and builds the grid. Drawn things are hidden here so
        // that a later draw can be recognised by their being active again.
        w.sounds->played = {};
        w.sounds->uiPlayed = {};
        for (int s = 1; s < EquipmentManager::equipNum; ++s) {
            rt::GameObject* go = SlotObj(static_cast<Slot>(s));
            if (!go) continue;
            go->find("Icon")->setActive(false);
            go->find("ItemIcon")->setActive(false);
        }
        // Messages are not deleted, just counted. If two were shown during the setup and the
        // action adds one, Toasts starts at index 2 and returns that one.
        toastsBefore = Messages().size();
        inventory->changeInvenItemOn = false;
        for (const auto& cell : inventory->GetInvenIconObjs())
            if (cell) cell->setActive(false);
    }
    // Whether the grid was built again since ResetObservations (which hid every cell): after
    // the build's frames it shows one cell per bag entry again.
    bool GridRebuilt() {
        // Both conditions are needed. Without shown > 0, an empty bag would compare 0 with 0 and
        // count as rebuilt, which is why the tables on the use button keep one extra material
        // entry in the bag. A partly filled grid fails the second condition.
        Settle();
        int shown = 0;
        for (const auto& cell : inventory->GetInvenIconObjs())
            if (cell && cell->activeSelf()) ++shown;
        return shown > 0 && shown == bag->GetCurInvenNum();
    }
    // Returns null when the panel reference is not set or has no child with that slot's name.
    // ResetObservations and Redrawn skip such slots, while the lock tests expect theirs to exist.
    rt::GameObject* SlotObj(Slot s) const {
        return inventory->equipTf ? inventory->equipTf->find(InventoryUI::EquipSlotName(s)) : nullptr;
    }
    // The slots drawn since ResetObservations.
    std::set<Slot> Redrawn() const {
        // A slot counts as drawn when either of its two pictures is active. Looking at the item
        // picture alone would not do, because releasing an item redraws a slot that is then empty,
        // and the release row expects Head in this set.
        std::set<Slot> out;
        for (int s = 1; s < EquipmentManager::equipNum; ++s) {
            rt::GameObject* go = SlotObj(static_cast<Slot>(s));
            if (go && (go->find("Icon")->activeSelf() || go->find("ItemIcon")->activeSelf())) out.insert(static_cast<Slot>(s));
        }
        return out;
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        const auto& all = Messages();
        for (std::size_t i = toastsBefore; i < all.size(); ++i) out.push_back(all[i].text);
        return out;
    }
    // The reference is to the popup's live list, which grows as messages are shown. Take its size
    // at the moment it is needed, as ResetObservations does.
    const std::vector<MessagePopupUI::ShownMessage>& Messages() const {
        return w.gameManager->getComponent<MessagePopupUI>()->shownMessages;
    }
    // The lookup includes inactive objects because many checks run after the popup has closed,
    // when an ordinary search for active objects would not find it.
    rt::GameObject* Popup() const { return w.scene.findIncludingInactive("Canvas2/Popup_ItemDetail"); }
    rt::GameObject* LockButton(int p) const {
        return w.scene.findIncludingInactive(p == 0 ? "Canvas2/Popup_ItemDetail/Popup/LockBt"
                                                    : "Canvas2/Popup_ItemDetail/Popup_Second/LockBt");
    }
    // Panel 0 is the popup's main panel and any other number means the second one, which shows the
    // compared item. The trigger is read as a bool, so it tells that the button was set off but
    // not how many times.
    bool LockFired(int p) const { return LockButton(p)->getComponent<rt::Animator>()->getBool(InventoryUI::kLockTrigger); }
    // Whether panel p's lock button shows the picture at `path`.
    bool LockShows(int p, const char* path) const {
        // The texture must be present before it is compared. Otherwise a picture that failed to
        // load would equal another that failed, and the check would pass with nothing on the
        // button.
        const rt::Sprite& shown = LockButton(p)->getComponent<rt::Image>()->sprite();
        return shown.texture && shown.texture == rt::Art::sprite(path).texture;
    }
    // The placeholder keeps an absent text object apart from one whose text is empty, so a failing
    // row shows which of the two happened.
    std::string PopupCount() const {
        const rt::GameObject* t = w.scene.findIncludingInactive("Canvas2/Popup_ItemDetail/Popup/ItemBox/NumberArea/Text");
        return t ? t->getComponent<rt::Text>()->text() : "<none>";
    }
    // Reads the cell of the current selection, so it makes sense just while the popup is open on a
    // bag entry. A negative selection turns into a huge index after the cast, and at() then throws
    // instead of reading outside the list.
    std::string CellCount() const {
        const auto& cells = inventory->GetInvenIconObjs();
        const int n = inventory->nowSelectItemSortNum;
        const rt::GameObject* t = cells.at(static_cast<std::size_t>(n))->find("Text");
        return t->getComponent<rt::Text>()->text();
    }
    bool InBag(const std::shared_ptr<ItemInfo>& e) const { return bag->GetItemInfoIndex(e.get()) >= 0; }
    // Compares pointers, not ids. Several ring rows have two or three items of the same id in
    // play, and an id comparison could not tell which of them went into which slot.
    Slot WornIn(const std::shared_ptr<ItemInfo>& e) const {
        for (int s = 1; s < EquipmentManager::equipNum; ++s)
            if (w.equipment->GetItemWithEquipSlot(static_cast<Slot>(s)) == e) return static_cast<Slot>(s);
        return Slot::None;
    }
    int Played(Ui s) const { return w.sounds->Played(s); }
    int Played(Body s) const { return w.sounds->Played(s); }
    // The bytes of a save file now (empty when it does not exist).
    static std::vector<std::uint8_t> FileBytes(const std::string& name) {
        // A file that does not exist yet reads as no bytes, so the first save of a container also
        // differs from the earlier reading. The tests compare whole contents, which means that a
        // file rewritten with identical bytes counts as unchanged.
        const std::filesystem::path p = rt::DataFolder::path() / name;
        return rt::Files::exists(p) ? rt::Files::readBytes(p) : std::vector<std::uint8_t>{};
    }

    // The raw pointers below refer to components attached to this world's objects, so they are
    // valid for as long as it is. They are filled while the constructor body runs.
    BodyWorld w;
    QuestManager* quests = nullptr;
    StorageManager* storage = nullptr;
    ActionsBag* bag = nullptr;
    MainCenterUI* menu = nullptr;
    ShopUI* shop = nullptr;
    DarkShopUI* darkShop = nullptr;
    EventShopUI* eventShop = nullptr;
    StorageUI* storageUI = nullptr;
    DungeonGenerationSystem* dungeon = nullptr;
    MonsterManager* monsters = nullptr;
    InventoryUI* inventory = nullptr;
    std::size_t toastsBefore = 0;
};

// Rows give these three numbers by position: {2, 0, 1} is two button sounds, no error and one
// equip sound. Inserting a field shifts the meaning of the rows without a compile error.
struct Sounds {
    int button = 0;
    int error = 0;
    int equip = 0;
};

// ---------------------------------------------------------------- the use button on equipment

struct EquipCase {
    // Rows are filled by position, and neighbouring fields such as screenCalls, popupOpen and
    // gridRebuilt convert into each other silently. A new field belongs at the end, or the rows
    // have to be edited with it.
    const char* name;
    int entry;               // the bag entry shown; 0: the item worn in `release` is shown
    Slot equipSlot;          // the slot the popup compares with
    // The items are put on in the order listed, before the shown entry is added to the bag. For a
    // release row this list must contain the slot named in `release`, or there is no item to show.
    std::vector<std::pair<int, Slot>> worn;  // worn besides the starting sword in Weapon0
    Slot release;            // the worn slot shown when `entry` is 0
    bool bagFull;
    Screen screen;
    // Afterwards:
    Slot wornIn;             // where the shown item is worn (None: not worn)
    int screenCalls;         // unused: every shop's use button acts on its own selection
    bool popupOpen;
    bool gridRebuilt;
    std::set<Slot> redrawn;
    Sounds sounds;
    std::vector<std::string> toasts;
    bool changed;            // changeInvenItemOn
};

class EquipThisItemTable : public ::testing::TestWithParam<EquipCase> {};

// Each row runs in a fresh ActionsWorld. The setup shows either a bag entry or a worn item, lets
// an open shop take over the popup, clears the observations and presses the use button once. What
// follows compares the containers, the popup, the redrawn parts, the sounds and the toasts with
// the row.
TEST_P(EquipThisItemTable, CallsTheContainerAndRefreshesTheScreen) {
    const EquipCase& c = GetParam();
    ActionsWorld a;
    a.Put(kMaterial, 1);  // the grid keeps a cell when the shown entry leaves the bag
    const std::shared_ptr<ItemInfo> basicSword = a.w.equipment->GetItemWithEquipSlot(Slot::Weapon0);
    ASSERT_NE(basicSword, nullptr) << "the start wears a basic sword";
    std::shared_ptr<ItemInfo> shown;
    for (const auto& [id, slot] : c.worn) {
        auto e = a.Wear(id, slot);
        // In a release row the item to show is one of the worn ones, so its pointer is kept here.
        // Slots are compared because two rings can share an id.
        if (c.entry == 0 && slot == c.release) shown = e;
    }
    if (c.entry != 0) shown = a.Put(c.entry);
    // The filler goes in after the shown entry. Put checks no limit, so adding the entry to a full
    // bag would leave the bag holding more than it can.
    if (c.bagFull) a.FillBag();
    if (c.entry != 0) {
        a.Touch(shown);
        // Set after Touch so that the row's slot is the one the use button sees, whatever the
        // popup picked while opening. This makes rows possible such as armour compared with the
        // head slot.
        a.inventory->equipSlot = c.equipSlot;
    } else {
        a.ShowWorn(c.release);
    }
    a.OpenScreen(c.screen);
    if (c.screen == Screen::Shop || c.screen == Screen::DarkShop || c.screen == Screen::EventShop) {
        // The shops equip their own selection, the bag entry they show.
        ShopUI* shop = c.screen == Screen::Shop ? a.shop : c.screen == Screen::DarkShop ? static_cast<ShopUI*>(a.darkShop) : a.eventShop;
        // Type 1 is the shop's bag side, where nowSelectItem is an index into the bag. The dark
        // shop and the event shop are handled through the same ShopUI pointer, so these fields
        // apply to whichever of the three is open.
        shop->nowSelectType = 1;
        shop->nowSelectItem = a.bag->GetItemInfoIndex(shown.get());
        shop->equipSlot = c.equipSlot;
        // The shop opened the popup, not the inventory tab.
        a.inventory->itemDetailPopupOn = false;
        shop->itemDetailPopupOn = true;
    }
    a.Settle();
    a.ResetObservations();

    a.inventory->EquipThisItem();

    EXPECT_EQ(a.WornIn(shown), c.wornIn);
    if (c.wornIn == Slot::None) {
        // The check goes by id, so it holds as soon as the bag has some entry of that id. The
        // released item need not be at a particular position.
        EXPECT_GE(a.bag->GetItemFirstIndex(shown->id()), 0) << "an item not worn is in the bag";
    }
    // The popup is shared, but the flag that says it is open belongs to the screen that opened it.
    // Reading the inventory's flag in a shop row would give false from the start, because the
    // setup cleared it.
    EXPECT_EQ(c.screen == Screen::Shop        ? a.shop->itemDetailPopupOn
              : c.screen == Screen::DarkShop  ? a.darkShop->itemDetailPopupOn
              : c.screen == Screen::EventShop ? a.eventShop->itemDetailPopupOn
                                             : a.inventory->itemDetailPopupOn,
              c.popupOpen);
    EXPECT_EQ(a.Popup()->activeSelf(), c.popupOpen);
    EXPECT_EQ(a.GridRebuilt(), c.gridRebuilt) << "checked last: it runs frames";
    EXPECT_EQ(a.Redrawn(), c.redrawn);
    EXPECT_EQ(a.Played(Ui::Button), c.sounds.button);
    EXPECT_EQ(a.Played(Ui::Error), c.sounds.error);
    EXPECT_EQ(a.Played(Body::Equip), c.sounds.equip);
    EXPECT_EQ(a.Toasts(), c.toasts);
    EXPECT_EQ(a.inventory->changeInvenItemOn, c.changed);
    // Equipping a sword into Weapon0 must not lose the one worn there. The id of the sword worn at
    // the start is expected in Weapon1, and the assertion before it keeps an empty slot from being
    // dereferenced.
    if (c.entry == kSword && c.wornIn == Slot::Weapon0) {
        const ItemInfo* second = a.w.equipment->GetItemInfoWithEquipSlot(Slot::Weapon1);
        ASSERT_NE(second, nullptr) << "the old weapon moves to the second slot";
        EXPECT_EQ(second->id(), basicSword->id());
    }
}

// In the ring rows a free ring slot wins over the compared one: with Ring0 worn and compared, the
// new ring goes to Ring1. When both are worn, the compared Ring1 is replaced. A success from the
// inventory tab gives two button sounds, a refusal one plus an error, and a success in a shop one.
// With the storage open the button does nothing, so its row expects no sound at all.
INSTANTIATE_TEST_SUITE_P(
    Table, EquipThisItemTable,
    ::testing::Values(
        EquipCase{"sword into weapon 0 moves the old one and redraws weapon 1", kSword, Slot::Weapon0, {}, Slot::None, false,
                  Screen::None, Slot::Weapon0, 0, false, true, {Slot::Weapon0, Slot::Weapon1}, {2, 0, 1}, {}, true},
        EquipCase{"armour into its slot", kArmor, Slot::Armor, {}, Slot::None, false, Screen::None, Slot::Armor, 0, false, true,
                  {Slot::Armor}, {2, 0, 1}, {}, true},
        EquipCase{"armour replacing the worn one", kArmor, Slot::Armor, {{kArmor, Slot::Armor}}, Slot::None, false, Screen::None,
                  Slot::Armor, 0, false, true, {Slot::Armor}, {2, 0, 1}, {}, true},
        EquipCase{"equipping works with a full bag", kArmor, Slot::Armor, {}, Slot::None, true, Screen::None, Slot::Armor, 0,
                  false, true, {Slot::Armor}, {2, 0, 1}, {}, true},
        EquipCase{"ring goes to the free second ring slot", kRing, Slot::Ring0, {{kRing, Slot::Ring0}}, Slot::None, false,
                  Screen::None, Slot::Ring1, 0, false, true, {Slot::Ring1}, {2, 0, 1}, {}, true},
        EquipCase{"ring goes to the free first ring slot", kRing, Slot::Ring1, {{kRing, Slot::Ring1}}, Slot::None, false,
                  Screen::None, Slot::Ring0, 0, false, true, {Slot::Ring0}, {2, 0, 1}, {}, true},
        EquipCase{"ring with both ring slots worn replaces the compared one", kRing, Slot::Ring1,
                  {{kRing, Slot::Ring0}, {kRing, Slot::Ring1}}, Slot::None, false, Screen::None, Slot::Ring1, 0, false, true,
                  {Slot::Ring1}, {2, 0, 1}, {}, true},
        EquipCase{"no target slot is an error and the popup stays", kArmor, Slot::None, {}, Slot::None, false, Screen::None,
                  Slot::None, 0, true, false, {}, {1, 1, 0}, {}, false},
        EquipCase{"a slot the item does not fit is refused", kArmor, Slot::Head, {}, Slot::None, false, Screen::None, Slot::None,
                  0, true, false, {}, {1, 1, 0}, {}, false},
        EquipCase{"release moves the worn item into the bag", 0, Slot::None, {{kHead, Slot::Head}}, Slot::Head, false,
                  Screen::None, Slot::None, 0, false, true, {Slot::Head}, {2, 0, 0}, {}, false},
        EquipCase{"release into a full bag keeps it worn", 0, Slot::None, {{kHead, Slot::Head}}, Slot::Head, true, Screen::None,
                  Slot::Head, 0, true, false, {}, {1, 1, 0}, {"The inventory is full."}, false},
        EquipCase{"the stage shop equips through its own button", kArmor, Slot::Armor, {}, Slot::None, false, Screen::Shop,
                  Slot::Armor, 0, false, true, {Slot::Armor}, {1, 0, 1}, {}, false},
        EquipCase{"the dark shop equips through its own button", kArmor, Slot::Armor, {}, Slot::None, false, Screen::DarkShop,
                  Slot::Armor, 0, false, true, {Slot::Armor}, {1, 0, 1}, {}, false},
        EquipCase{"the event shop equips through its own button", kArmor, Slot::Armor, {}, Slot::None, false,
                  Screen::EventShop, Slot::Armor, 0, false, true, {Slot::Armor}, {1, 0, 1}, {}, false},
        EquipCase{"with the storage open nothing happens and nothing sounds", kArmor, Slot::Armor, {}, Slot::None, false,
                  Screen::Storage, Slot::None, 0, true, false, {}, {0, 0, 0}, {}, false}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the use button on usable items

struct UseCase {
    // The four sound counts run potion, special, error, button, so the error comes before the
    // button here, the reverse of the order in Sounds. Rows are filled by position, which makes
    // the two easy to swap.
    const char* name;
    int id;
    int count;
    // Afterwards:
    int left;                 // units of the id in the bag
    bool popupOpen;
    bool menuOpen;            // the menu and the inventory tab
    std::string popupCount;   // "" when not checked
    // This is optional, unlike popupCount, because an empty text is a real expectation: with one
    // potion left the cell shows no number. nullopt skips the check for rows where the popup
    // closes and for refused items.
    std::optional<std::string> cellCount;
    bool gridRebuilt;
    int potionSound;
    int specialSound;
    int errorSound;
    int buttonSound;
    bool changed;
    std::vector<std::string> toasts;
};

class UseThisItemTable : public ::testing::TestWithParam<UseCase> {};

// The same use button is pressed, but on a usable entry, with the inventory tab as the open
// screen. The count texts are read before GridRebuilt runs its frames, so they show what the
// button itself updated and not what a later grid build wrote.
TEST_P(UseThisItemTable, UsesOneUnitAndKeepsOrClosesThePopup) {
    const UseCase& c = GetParam();
    ActionsWorld a;
    a.Put(kMaterial, 1);  // the grid keeps a cell when the used entry goes
    auto entry = a.Put(c.id, c.count);
    a.Touch(entry);
    a.Settle();
    a.ResetObservations();

    a.inventory->EquipThisItem();

    EXPECT_EQ(a.bag->GetItemAmountNum(c.id), c.left);
    EXPECT_EQ(a.inventory->itemDetailPopupOn, c.popupOpen);
    EXPECT_EQ(a.Popup()->activeSelf(), c.popupOpen);
    EXPECT_EQ(a.menu->panelOn, c.menuOpen);
    EXPECT_EQ(a.inventory->inventoryPanelOn, c.menuOpen);
    if (!c.popupCount.empty()) {
        EXPECT_EQ(a.PopupCount(), c.popupCount);
    }
    if (c.cellCount) {
        EXPECT_EQ(a.CellCount(), *c.cellCount);
    }
    EXPECT_EQ(a.GridRebuilt(), c.gridRebuilt) << "checked last: it runs frames";
    EXPECT_EQ(a.Played(Body::Potion), c.potionSound);
    EXPECT_EQ(a.Played(Body::SpecialPotion), c.specialSound);
    EXPECT_EQ(a.Played(Ui::Error), c.errorSound);
    EXPECT_EQ(a.Played(Ui::Button), c.buttonSound);
    EXPECT_EQ(a.inventory->changeInvenItemOn, c.changed);
    EXPECT_EQ(a.Toasts(), c.toasts);
}

// Using one of three potions leaves two, keeps the popup open and updates both numbers in place
// without a grid build. Using the last one removes the entry, so the popup closes and the grid is
// built again. A gold potion closes the popup even with two units left, and there the grid is not
// rebuilt. Refused items keep their unit and leave the popup and the menu open.
INSTANTIATE_TEST_SUITE_P(
    Table, UseThisItemTable,
    ::testing::Values(
        UseCase{"a stack of three potions shows two", kHpPotion, 3, 2, true, true, "2", "2", false, 1, 0, 0, 1, false, {}},
        UseCase{"the last but one shows one and an empty cell", kHpPotion, 2, 1, true, true, "1", "", false, 1, 0, 0, 1, false,
                {}},
        UseCase{"the last one closes the popup and rebuilds the grid", kHpPotion, 1, 0, false, true, "", std::nullopt, true, 1,
                0, 0, 2, true, {}},
        UseCase{"a gold potion closes the popup with units left", kGoldPotion, 3, 2, false, true, "", std::nullopt, false, 0, 1,
                0, 2, true, {}},
        UseCase{"an elixir plays the special potion sound", kElixir, 3, 2, true, true, "2", "2", false, 0, 1, 0, 1, false, {}},
        // The two button sounds are the popup's and the menu's own as they close.
        UseCase{"a ticket closes the popup the tab and the menu", 22503, 2, 1, false, false, "", std::nullopt, false, 0, 0, 0,
                2, false, {}},
        UseCase{"a ticket of difficulty 8 closes the popup the tab and the menu", 22508, 2, 1, false, false, "", std::nullopt,
                false, 0, 0, 0, 2, false, {}},
        UseCase{"a ticket of difficulty 9 is refused and everything stays open", 22549, 1, 1, true, true, "", std::nullopt,
                false, 0, 0, 1, 1, false, {}},
        // The error toast brings its own error sound.
        UseCase{"the resurrection potion is refused with its name", kResurrection, 1, 1, true, true, "", std::nullopt, false, 0,
                0, 1, 0, false, {"<color=#FF961A>Resurrection Potion</color> can't be used from the inventory."}}),
    test_support::CaseName{});

// ---------------------------------------------------------------- a ticket used from the stage shop

struct ShopTicketCase {
    const char* name;
    int id;
    // Afterwards:
    bool used;      // one unit gone and the ticket's portal standing in the room
    bool shopOpen;  // the shop, its pause and its popup
};

class ShopTicketTable : public ::testing::TestWithParam<ShopTicketCase> {};

// A ticket used from the paused shop opens its portal in play: the shop closes with it, so
// that no portal stands behind a shop that holds the game.
TEST_P(ShopTicketTable, AUsedTicketClosesTheShop) {
    // Two units are put in, so a used ticket leaves one and the entry itself survives. The
    // expected outcome is thus the same entry with a different count, not a vanished one.
    const ShopTicketCase& c = GetParam();
    ActionsWorld a;
    a.Put(kMaterial, 1);
    auto ticket = a.Put(c.id, 2);
    // The real panel is opened, not just the flag, because opening it is what stops the time. The
    // assertions below confirm the pause first; without them the later check for a time scale of 1
    // could pass although the game was never held.
    a.shop->SetShopPanel(true);
    a.OpenScreen(Screen::Shop);
    a.shop->nowSelectType = 1;
    a.shop->nowSelectItem = a.bag->GetItemInfoIndex(ticket.get());
    a.shop->itemDetailPopupOn = true;
    a.inventory->itemDetailPopupOn = false;
    a.Popup()->setActive(true);
    ASSERT_TRUE(a.shop->panelOn);
    ASSERT_EQ(rt::Time::timeScale(), 0.0f) << "the open shop holds the game";

    a.inventory->EquipThisItem();

    EXPECT_EQ(a.bag->GetItemAmountNum(c.id), c.used ? 1 : 2);
    // The portal is checked together with the shop's state: a used ticket must leave a portal and
    // a running game, a refused one no portal and a shop that still holds the time at 0.
    EXPECT_EQ(a.dungeon->otherWorldItemPortal.get() != nullptr, c.used);
    EXPECT_EQ(a.shop->panelOn, c.shopOpen);
    EXPECT_EQ(a.shop->itemDetailPopupOn, c.shopOpen);
    EXPECT_EQ(rt::Time::timeScale(), c.shopOpen ? 0.0f : 1.0f);
    // The refused row ends with the shop open and the time stopped. The time scale is reached
    // through a static call and so is shared with the tests that run afterwards; closing the shop
    // lets time run again.
    a.shop->SetShopPanel(false);
}

// The ids are 22500 + 10 * world + difficulty, so 22543 is world 4, difficulty 3. The used rows
// include the first id and 22548, the last one before the refused 22549.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopTicketTable,
    ::testing::Values(ShopTicketCase{"the first ticket world 0 difficulty 0", 22500, true, false},
                      ShopTicketCase{"world 4 difficulty 3", 22543, true, false},
                      ShopTicketCase{"world 4 difficulty 4", 22544, true, false},
                      ShopTicketCase{"world 4 difficulty 7", 22547, true, false},
                      ShopTicketCase{"world 3 difficulty 7", 22537, true, false},
                      ShopTicketCase{"world 4 difficulty 8", 22548, true, false},
                      // Tickets of difficulty 9 are refused by the bag: the shop stays.
                      ShopTicketCase{"the last ticket is refused", 22549, false, true}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the drop button

struct DropCase {
    const char* name;
    int id;
    int count;
    bool locked;
    // Runs after the entry is in the bag and before the grid is built and touched, so entries
    // added here get cells as well. An empty function means that nothing more is needed.
    std::function<void(ActionsWorld&)> arrange;  // more of the world before the drop
    // Afterwards:
    int droppedUnits;         // of the one drop lying in the room (0: nothing lies there)
    bool entryStays;
    std::vector<std::string> toasts;
    bool lockFired;
    int buttonSound;          // closing the popup plays one of its own
    bool changed;
    std::function<void(ActionsWorld&)> check;  // what the item's kind changes besides
};

class DropThisItemTable : public ::testing::TestWithParam<DropCase> {};

// A drop touches the floor, the bag, the bag's file and the popup, and each row checks that these
// agree. Either the whole entry lies in the room and has left the bag, or no drop is left and the
// entry is still held.
TEST_P(DropThisItemTable, PutsTheWholeEntryOnTheFloorOrChangesNothing) {
    const DropCase& c = GetParam();
    ActionsWorld a;
    auto entry = a.Put(c.id, c.count);
    entry->isLock = c.locked;
    if (c.arrange) c.arrange(a);
    a.Touch(entry);
    a.Settle();
    a.ResetObservations();
    // Read after the setup and just before the action, so that a difference later comes from the
    // drop. Put saves nothing, but other parts of the setup may have written the file.
    const auto bagBefore = ActionsWorld::FileBytes(InventoryManager::FileName);

    a.inventory->DropThisItem();

    if (c.droppedUnits > 0) {
        ASSERT_EQ(a.w.effects->GetActiveDropItemCount(), 1);
        const DropItemInfo* drop = a.w.effects->lastAddedDropItemInfo.get();
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->GetItemInfo().id(), c.id);
        // Units are compared, not the stored count. A piece of equipment is put in with a count of
        // 0 and still has to come out as one unit.
        EXPECT_EQ(InventoryManager::GetEntryUnits(drop->GetItemInfo()), c.droppedUnits);
        EXPECT_FLOAT_EQ(drop->dropDelayCnt, InventoryUI::kDropDelay);
        EXPECT_FALSE(drop->IsDungeonReward());
        EXPECT_NE(ActionsWorld::FileBytes(InventoryManager::FileName), bagBefore) << "the bag's file is written";
    } else {
        EXPECT_EQ(a.w.effects->GetActiveDropItemCount(), 0);
    }
    EXPECT_EQ(a.InBag(entry), c.entryStays);
    // The popup stays open exactly when the entry stays in the bag, so one field of the row serves
    // both checks.
    EXPECT_EQ(a.inventory->itemDetailPopupOn, c.entryStays);
    EXPECT_EQ(a.Toasts(), c.toasts);
    EXPECT_EQ(a.LockFired(0), c.lockFired);
    EXPECT_EQ(a.Played(Ui::Button), c.buttonSound);
    EXPECT_EQ(a.inventory->changeInvenItemOn, c.changed);
    if (c.check) c.check(a);
}

// Swaps the pool of drop objects for one whose factory gives null, so that no object can be had
// for the drop. The row using it expects the entry to stay in the bag.
std::function<void(ActionsWorld&)> NoDropObjectFree() {
    return [](ActionsWorld& a) { a.w.effects->dropItems = rt::ObjectPool([]() -> rt::GameObject* { return nullptr; }); };
}

// A completed drop gives two button sounds, the button's own and the closing popup's. The two
// failed drops give one because the popup stays, and the locked entry gives none.
// changeInvenItemOn is set even when a drop fails after the lock check. The emblem rows read the
// flag with a default of -1, so a key that was removed is not mistaken for one cleared to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DropThisItemTable,
    ::testing::Values(
        DropCase{"a stack of 25 materials drops whole", kMaterial, 25, false, {}, 25, false, {}, false, 2, true, {}},
        DropCase{"a piece of equipment drops as one", kArmor, 0, false, {}, 1, false, {}, false, 2, true, {}},
        DropCase{"a locked entry is refused", kMaterial, 5, true, {}, 0, true, {"Locked items can't be dropped."}, true, 0, false,
                 {}},
        DropCase{"evil stone 10231 reports difficulty 2 tower 5 with the stones still held", kStone, 6, false,
                 [](ActionsWorld& a) {
                     // This is a second entry of the same id, since Put does not merge. The drop
                     // takes the touched entry of 6 and leaves these 3; with the 4 stored below,
                     // the report must say 7, not 13.
                     a.Put(kStone, 3);
                     ItemInfo boxed;
                     boxed.SettingItem(1, kStone, 4);
                     // An assertion inside this lambda ends the lambda and not the test. If the
                     // storage refused the stones, the test would go on and the count in the check
                     // would fail too.
                     ASSERT_TRUE(a.storage->GetItem(boxed));
                 },
                 6, false, {}, false, 2, true,
                 [](ActionsWorld& a) {
                     ASSERT_FALSE(a.quests->reportedProgress.empty());
                     // The last report is the one compared, so earlier reports made during the
                     // setup do not matter.
                     EXPECT_EQ(a.quests->reportedProgress.back(),
                               (QuestManager::ProgressReport{2, 5, QuestManager::QuestType::gettedEvilStone, 7}))
                         << "three in the bag and four in box 0";
                 }},
        DropCase{"the last unknown token clears the goddess mark", kToken3, 1, false,
                 [](ActionsWorld& a) { a.dungeon->goddessNpcMarkOn = true; }, 1, false, {}, false, 2, true,
                 [](ActionsWorld& a) { EXPECT_FALSE(a.dungeon->goddessNpcMarkOn); }},
        DropCase{"another unknown token keeps the goddess mark", kToken3, 2, false, [](ActionsWorld& a) { a.Put(kToken5, 1); }, 2,
                 false, {}, false, 2, true, [](ActionsWorld& a) { EXPECT_TRUE(a.dungeon->goddessNpcMarkOn); }},
        DropCase{"the sword emblem clears its obtained flag", 23500, 1, false,
                 [](ActionsWorld&) { rt::SecurePrefs::setInt(InventoryManager::GetSwordEmblemKey, 1); }, 1, false, {}, false,
                 2, true,
                 [](ActionsWorld&) { EXPECT_EQ(rt::SecurePrefs::getInt(InventoryManager::GetSwordEmblemKey, -1), 0); }},
        DropCase{"the bow emblem clears its obtained flag", 23501, 1, false,
                 [](ActionsWorld&) { rt::SecurePrefs::setInt(InventoryManager::GetBowEmblemKey, 1); }, 1, false, {}, false, 2,
                 true, [](ActionsWorld&) { EXPECT_EQ(rt::SecurePrefs::getInt(InventoryManager::GetBowEmblemKey, -1), 0); }},
        DropCase{"the last potion empties its quick slot", kHpPotion, 4, false,
                 [](ActionsWorld& a) {
                     // The slot holds the item's id and its type side by side. The row drops all 4
                     // potions, so none of that id is left and the slot must go back to 0.
                     a.inventory->quickItem[0] = kHpPotion;
                     a.inventory->quickItemType[0] = InventoryUI::kKindHp;
                 },
                 4, false, {}, false, 2, true, [](ActionsWorld& a) { EXPECT_EQ(a.inventory->GetQuickItem(0), 0); }},
        DropCase{"no free drop object leaves the entry", kMaterial, 5, false, NoDropObjectFree(), 0, true, {}, false, 1, true, {}},
        DropCase{"a removal the bag refuses takes the drop back", kMaterial, 5, false,
                 [](ActionsWorld& a) { a.bag->refuseDelete = true; }, 0, true, {}, false, 1, true, {}}),
    test_support::CaseName{});

// A selection of -1 stands for no entry. The button must return before it makes a sound or marks
// the inventory as changed, although the inventory tab is open and working.
TEST(DropThisItem, WithoutASelectedEntryNothingHappens) {
    ActionsWorld a;
    a.inventory->nowSelectItem = -1;
    a.ResetObservations();
    a.inventory->DropThisItem();
    EXPECT_EQ(a.w.effects->GetActiveDropItemCount(), 0);
    EXPECT_EQ(a.Played(Ui::Button), 0);
    EXPECT_FALSE(a.inventory->changeInvenItemOn);
}

// ---------------------------------------------------------------- the drop position

struct PositionCase {
    const char* name;
    rt::Vec2 stand;
    rt::Vec2i room;
    // A draw of 0 gives -1, 0.5 gives 0 and 1 gives +1, so the drop starts out at most 1 away from
    // the player on each axis. A row uses 0.5 to leave an axis alone.
    double drawX, drawY;  // unit draws: -1 + 2u is added on each axis
    rt::Vec2 want;
};

class DropPositionTable : public ::testing::TestWithParam<PositionCase> {};

// Room (1, 1): the drop is brought into 27.5 .. 43.5 by 23.5 .. 39.5.
TEST_P(DropPositionTable, StaysNearThePlayerInsideTheRoom) {
    const PositionCase& c = GetParam();
    ActionsWorld a;
    a.StandAt(c.stand);
    // The x draw is queued first, so the tested code has to draw x before y. The two checks on the
    // source at the end together require exactly two draws: fewer would leave some remaining, and
    // more would count as exhausted.
    a.w.random.pushUnit(c.drawX).pushUnit(c.drawY);
    const rt::Vec2 p = a.inventory->RandomItemDropPosition(c.room);
    EXPECT_NEAR(p.x, c.want.x, 1e-4);
    EXPECT_NEAR(p.y, c.want.y, 1e-4);
    EXPECT_EQ(a.w.random.remaining(), 0u) << "one draw per axis";
    EXPECT_EQ(a.w.random.exhaustedDraws(), 0u) << "no draw beyond them";
}

// From (35, 31), draws of 0.75 and 0.25 add 0.5 and -0.5, giving (35.5, 30.5). At x = 28 a draw of
// 0.15 gives 27.3, which lies 0.2 outside the edge at 27.5 and is mirrored to 27.7. At x = 26 a
// draw of 0 gives 25, which is 2.5 outside and is set to the edge itself. In the unknown room (2,
// 3) becomes (1, 4) with no correction.
INSTANTIATE_TEST_SUITE_P(
    Table, DropPositionTable,
    ::testing::Values(
        PositionCase{"inside the room the draws are kept", {35.0f, 31.0f}, kRoom, 0.75, 0.25, {35.5f, 30.5f}},
        PositionCase{"x 0.7 below the minimum is mirrored to 0.3 below", {kMinX, 31.0f}, kRoom, 0.15, 0.5, {kMinX - 0.3f, 31.0f}},
        PositionCase{"x 2.5 below the widened edge is clamped to it", {kMinX - 2.0f, 31.0f}, kRoom, 0.0, 0.5,
                     {kMinX - 0.5f, 31.0f}},
        PositionCase{"y 1 above the widened edge is mirrored", {35.0f, kMaxY + 1.5f}, kRoom, 0.5, 1.0, {35.0f, kMaxY + 0.5f}},
        PositionCase{"y 3 above the widened edge is clamped", {35.0f, kMaxY + 4.0f}, kRoom, 0.5, 0.75, {35.0f, kMaxY + 1.5f}},
        PositionCase{"x past the maximum and y past the minimum together", {kMaxX + 1.5f, kMinY - 0.5f}, kRoom, 1.0, 0.0,
                     {kMaxX + 0.5f, kMinY + 0.5f}},
        PositionCase{"a room the monster manager does not know is not clamped", {2.0f, 3.0f}, {7, 7}, 0.0, 1.0, {1.0f, 4.0f}}),
    test_support::CaseName{});

TEST(DropPosition, FromAnyPointOfTheRoomTheDropLandsInTheWidenedRoom) {
    ActionsWorld a;
    // The fixed seed makes a failure repeatable. The scope is declared after the generator, so it
    // ends first and the random functions are not left with a source that is gone.
    rt::GeneratorSource draws(20240611);
    rt::Random::ScopedSource scope(draws);
    // This walks an 11 by 11 grid of standing points, 1.4 apart, with four drops at each, 484 in
    // all. From x = 28 a drop can reach 27 and needs correcting, while from 42 it reaches 43 at
    // most, inside the edge at 43.5. The upper edges are therefore tested by the table above and
    // not by this loop.
    for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j <= 10; ++j) {
            a.StandAt({kMinX + (kMaxX - kMinX) * static_cast<float>(i) / 10.0f, kMinY + (kMaxY - kMinY) * static_cast<float>(j) / 10.0f});
            for (int k = 0; k < 4; ++k) {
                const rt::Vec2 p = a.inventory->RandomItemDropPosition(kRoom);
                ASSERT_TRUE(p.x >= kMinX - 0.5f && p.x <= kMaxX + 1.5f && p.y >= kMinY - 0.5f && p.y <= kMaxY + 1.5f)
                    << "(" << p.x << ", " << p.y << ")";
            }
        }
    }
}

// ---------------------------------------------------------------- the lock buttons

// The two lock pictures, drawn as plain pictures of their own.
std::vector<rt::ArtPathRule> LockPictures() {
    // Each path is given a picture under the generic family, so that LockShows has a texture to
    // compare for both states.
    return {{.family = rt::ArtFamily::Generic, .paths = {InventoryUI::kLockIconPath, InventoryUI::kUnlockIconPath}}};
}

// Where the locked item is kept decides which file has to be saved. ShopStock is an item that lies
// in no container at all, and Nothing leaves the item pointer null.
enum class Holder { Bag, Worn, StorageBox, ShopStock, Nothing };

// The three results that tell screens apart are the open screen's refresh, the inventory's own
// grid build and the set of changed files. Listing the files as a set also catches a save of the
// wrong container.
struct LockCase {
    const char* name;
    Screen screen;
    Holder holder;
    bool lockedBefore;
    // Afterwards:
    bool toggled;
    int screenRefreshes;        // the open screen's grid redraw
    bool gridRebuilt;           // the inventory's own grid
    std::set<std::string> written;  // save files rewritten
    int buttonSound;
    int errorSound;
};

class LockThisItemTable : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockThisItemTable, TogglesTheDisplayedItemAndSavesItsContainer) {
    const LockCase& c = GetParam();
    // The art rules are in place before the world is created and, being declared first, outlast
    // it. The pictures can then be looked up from the setup through to the last check.
    const rt::test::ScopedArtRules art(LockPictures());
    ActionsWorld a;
    std::shared_ptr<ItemInfo> item;
    switch (c.holder) {
        case Holder::Bag: item = a.Put(kArmor); break;
        case Holder::Worn: item = a.Wear(kArmor, Slot::Armor); break;
        case Holder::StorageBox: {
            auto e = std::make_shared<ItemInfo>();
            e->SettingItem(1, kArmor, 0);
            // The storage is given the shared pointer, not a copy of the item. The later check
            // reads the lock through this same pointer, so the box has to hold this very object.
            ASSERT_TRUE(a.storage->GetItem(e));
            item = e;
            break;
        }
        case Holder::ShopStock:
            item = std::make_shared<ItemInfo>();
            item->SettingItem(1, kArmor, 0);
            break;
        case Holder::Nothing: break;
    }
    // The lock is set directly on the item and nothing is saved. It comes before the popup is
    // opened, so the popup shows the state the row starts from.
    if (item) item->isLock = c.lockedBefore;
    if (c.screen == Screen::None && c.holder == Holder::Bag) a.Touch(item);
    if (c.screen == Screen::None && c.holder == Holder::Worn) a.ShowWorn(Slot::Armor);
    if (c.screen == Screen::None && c.holder == Holder::Nothing) a.ShowWorn(Slot::None);
    a.OpenScreen(c.screen);
    if (c.screen == Screen::Shop) {
        a.shop->nowSelectType = 1;
        a.shop->nowSelectItem = item ? a.bag->GetItemInfoIndex(item.get()) : -1;
    }
    if (c.screen == Screen::DarkShop) {
        // The dark shop shows its stock entry; its bag grid (one entry) is built once the lock
        // asks the shop to show it again.
        a.Put(kMaterial, 1);
        // Type 0 is the stock side, so the selection 0 refers to this one-element list and not to
        // the bag. The material entry put in above gives the shop's bag grid something to build,
        // and that growth is how the refresh is noticed.
        a.darkShop->shopItems = {item};
        a.darkShop->nowShopType = 0;
        a.darkShop->nowSelectType = 0;
        a.darkShop->nowSelectItem = 0;
    }
    if (c.screen == Screen::Storage) {
        // The storage's selection: the bag side for a bag entry, else the page's entry.
        const int inBag = item ? a.bag->GetItemInfoIndex(item.get()) : -1;
        a.storageUI->nowSelectType = inBag >= 0 ? 1 : 0;
        a.storageUI->nowSelectItem = inBag >= 0 ? inBag : item ? a.storage->GetItemInfoIndex(item.get()) : -1;
    }
    if (c.screen == Screen::EventShop) {
        a.eventShop->nowSelectType = 1;
        a.eventShop->nowSelectItem = item ? a.bag->GetItemInfoIndex(item.get()) : -1;
    }
    a.Settle();
    a.ResetObservations();
    const std::vector<std::string> files = {InventoryManager::FileName, EquipmentManager::FileName,
                                            StorageManager::GetStorageFileName(0)};
    std::vector<std::vector<std::uint8_t>> before;
    // The contents are kept in the order of `files`, and the loop at the end pairs the two lists
    // by index.
    for (const auto& f : files) before.push_back(ActionsWorld::FileBytes(f));
    // The lock mark is first set to the old state, so the final check can pass just when the
    // redraw has changed it. Redrawn does not look at the mark, so setting it here does not count
    // as a draw.
    if (c.screen == Screen::None && c.holder == Holder::Worn) a.SlotObj(Slot::Armor)->find("Lock")->setActive(c.lockedBefore);

    // The stage shop's own bag grid: built once the lock asks the shop to show it again.
    const std::size_t shopCellsBefore = a.shop->GetInvenGrid().iconNum.size();

    // The grids of the shops have not been built yet, so the first build changes the number of
    // icons, and that change is taken as the refresh. The method depends on this: a second build
    // with the same number of entries would go unnoticed, and several builds still count as one.
    const std::size_t darkCellsBefore = a.darkShop->GetInvenGrid().iconNum.size();
    const std::size_t eventCellsBefore = a.eventShop->GetInvenGrid().iconNum.size();
    a.inventory->ChangeLockThisItem();
    const int darkRefreshes = a.darkShop->GetInvenGrid().iconNum.size() != darkCellsBefore ? 1 : 0;
    const int eventRefreshes = a.eventShop->GetInvenGrid().iconNum.size() != eventCellsBefore ? 1 : 0;

    if (item) {
        EXPECT_EQ(item->isLock, c.toggled ? !c.lockedBefore : c.lockedBefore);
    }
    // Rows marked as toggled have an item, so reading its lock here is valid. The picture must
    // match the new state, and the button's animation must have been set off as well.
    if (c.toggled) {
        EXPECT_TRUE(a.LockShows(0, item->isLock ? InventoryUI::kLockIconPath : InventoryUI::kUnlockIconPath));
        EXPECT_TRUE(a.LockFired(0));
    }
    const int shopRefreshes = a.shop->GetInvenGrid().iconNum.size() != shopCellsBefore ? 1 : 0;
    // The refreshes of the four screens are added up, so a refresh of a screen that is not open
    // spoils the sum as well. The storage part is a counter on the screen itself and not a
    // comparison of grid sizes.
    const int refreshes = shopRefreshes + darkRefreshes +
                          eventRefreshes + a.storageUI->settingNowSelectPenelIconObjectsCount;
    EXPECT_EQ(refreshes, c.screenRefreshes);
    EXPECT_EQ(a.GridRebuilt(), c.gridRebuilt) << "checked last: it runs frames";
    std::set<std::string> written;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (ActionsWorld::FileBytes(files[i]) != before[i]) written.insert(files[i]);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(a.Played(Ui::Button), c.buttonSound);
    EXPECT_EQ(a.Played(Ui::Error), c.errorSound);
    // The other slots were hidden by ResetObservations, so this also shows that locking a worn
    // item redraws its own slot and leaves the rest alone.
    if (c.screen == Screen::None && c.holder == Holder::Worn) {
        EXPECT_EQ(a.Redrawn(), (std::set<Slot>{Slot::Armor}));
        EXPECT_EQ(a.SlotObj(Slot::Armor)->find("Lock")->activeSelf(), item->isLock) << "the slot shows the new lock";
    }
}

const std::string kBagFile = InventoryManager::FileName;
const std::string kEquipFile = EquipmentManager::FileName;
const std::string kBox0File = StorageManager::GetStorageFileName(0);

// One press changes one container: the bag's file for a bag entry, also from a shop or from the
// storage, the equipment's file for a worn item and box 0 for a stored one. With another screen
// open, that screen is refreshed and the inventory's own grid is not. When there is nothing to
// lock, an error sound replaces the button sound and no file changes.
INSTANTIATE_TEST_SUITE_P(
    Table, LockThisItemTable,
    ::testing::Values(
        LockCase{"a bag entry locks and the bag is saved", Screen::None, Holder::Bag, false, true, 0, true, {kBagFile}, 1, 0},
        LockCase{"a bag entry unlocks and the bag is saved", Screen::None, Holder::Bag, true, true, 0, true, {kBagFile}, 1, 0},
        LockCase{"a worn item locks and the equipment is saved", Screen::None, Holder::Worn, false, true, 0, false, {kEquipFile},
                 1, 0},
        LockCase{"the stage shop's bag side saves the bag at once", Screen::Shop, Holder::Bag, false, true, 1, false, {kBagFile},
                 1, 0},
        LockCase{"the event shop's bag side saves the bag at once", Screen::EventShop, Holder::Bag, true, true, 1, false,
                 {kBagFile}, 1, 0},
        LockCase{"the storage's box entry saves its box at once", Screen::Storage, Holder::StorageBox, false, true, 1, false,
                 {kBox0File}, 1, 0},
        LockCase{"the storage's bag side saves the bag at once", Screen::Storage, Holder::Bag, false, true, 1, false, {kBagFile},
                 1, 0},
        LockCase{"the dark shop's stock is kept by no file", Screen::DarkShop, Holder::ShopStock, false, true, 1, false, {}, 1,
                 0},
        LockCase{"nothing displayed is an error", Screen::None, Holder::Nothing, false, false, 0, false, {}, 0, 1},
        LockCase{"a shop with nothing selected is an error", Screen::Shop, Holder::Nothing, false, false, 0, false, {}, 0, 1}),
    test_support::CaseName{});

// The compared item is shown in the popup's second panel, next to the touched entry, and has a
// lock button of its own. There is no field for the error sound because the test expects none in
// any row.
struct LeftLockCase {
    const char* name;
    bool worn;           // an item is worn in the compared slot
    bool lockedBefore;
    // Afterwards:
    bool equipmentWritten;
    int buttonSound;
};

class LockComparedItemTable : public ::testing::TestWithParam<LeftLockCase> {};

TEST_P(LockComparedItemTable, TogglesTheWornItemRedrawsItsSlotAndSaves) {
    const LeftLockCase& c = GetParam();
    const rt::test::ScopedArtRules art(LockPictures());
    ActionsWorld a;
    std::shared_ptr<ItemInfo> worn = c.worn ? a.Wear(kRing, Slot::Ring1) : nullptr;
    if (worn) worn->isLock = c.lockedBefore;
    // A second ring of the same id is touched so that the popup has something to compare. The
    // compared slot is set afterwards, so it is Ring1 whatever the popup chose. Since both rings
    // share an id, a lock put on the wrong one shows up in the checks on the worn ring.
    a.Touch(a.Put(kRing));
    a.inventory->equipSlot = Slot::Ring1;
    a.Settle();
    a.ResetObservations();
    const auto before = ActionsWorld::FileBytes(EquipmentManager::FileName);

    a.inventory->ChangeLockThisLeftEquipItem();

    EXPECT_EQ(ActionsWorld::FileBytes(EquipmentManager::FileName) != before, c.equipmentWritten);
    EXPECT_EQ(a.Played(Ui::Button), c.buttonSound);
    EXPECT_EQ(a.Played(Ui::Error), 0);
    // With no worn item the button does nothing at all, not even an error sound. This differs from
    // the main lock button, which does sound an error when nothing is displayed.
    if (!worn) {
        EXPECT_TRUE(a.Redrawn().empty());
        EXPECT_FALSE(a.LockFired(1));
        return;
    }
    EXPECT_EQ(worn->isLock, !c.lockedBefore);
    EXPECT_TRUE(a.LockShows(1, worn->isLock ? InventoryUI::kLockIconPath : InventoryUI::kUnlockIconPath));
    EXPECT_TRUE(a.LockFired(1));
    EXPECT_FALSE(a.LockFired(0)) << "the main panel's button stays";
    EXPECT_EQ(a.Redrawn(), (std::set<Slot>{Slot::Ring1}));
    EXPECT_EQ(a.SlotObj(Slot::Ring1)->find("Lock")->activeSelf(), worn->isLock);
}

INSTANTIATE_TEST_SUITE_P(Table, LockComparedItemTable,
                         ::testing::Values(LeftLockCase{"a worn ring locks", true, false, true, 1},
                                           LeftLockCase{"a worn ring unlocks", true, true, true, 1},
                                           LeftLockCase{"an empty compared slot does nothing", false, false, false, 0}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- ids and texts

struct TicketCase {
    // For ids that are not tickets, world and difficulty are placeholders: the test returns before
    // it reads them.
    const char* name;
    int id;
    bool ticket;
    int world;
    int difficulty;
};

class TicketIds : public ::testing::TestWithParam<TicketCase> {};

// The kind is checked first, since the world and the difficulty mean something for ticket ids
// alone. For 22543 the offset from 22500 is 43, which splits into world 4 and difficulty 3.
TEST_P(TicketIds, FollowTheIdScheme) {
    const TicketCase& c = GetParam();
    EXPECT_EQ(ItemInfo::IsOtherWorldTicket(c.id), c.ticket);
    if (!c.ticket) return;
    EXPECT_EQ(ItemInfo::OtherWorldTicketWorld(c.id), c.world);
    EXPECT_EQ(ItemInfo::OtherWorldTicketDifficulty(c.id), c.difficulty);
}

// Both ends of the range are tested from either side: 22499 and 22550 are out, 22500 and 22549 are
// in. That makes 50 ids, five worlds of ten difficulties. Difficulty 9 is a ticket by its id even
// though using it is refused.
INSTANTIATE_TEST_SUITE_P(Table, TicketIds,
                         ::testing::Values(TicketCase{"below the first", 22499, false, 0, 0},
                                           TicketCase{"the first", 22500, true, 0, 0},
                                           TicketCase{"world 4 difficulty 3", 22543, true, 4, 3},
                                           TicketCase{"world 4 difficulty 4", 22544, true, 4, 4},
                                           TicketCase{"world 4 difficulty 8", 22548, true, 4, 8},
                                           TicketCase{"the last", 22549, true, 4, 9},
                                           TicketCase{"past the last", 22550, false, 0, 0},
                                           TicketCase{"an unknown token", 12903, false, 0, 0}),
                         test_support::CaseName{});

TEST(ItemActionTexts, EveryToastHasItsTextInEveryLanguage) {
    rt::Localization::start();
    for (const char* key : {InventoryUI::kImpossibleUseKey, InventoryUI::kInventoryIsFullKey,
                            InventoryUI::kImpossibleDropLockItemKey}) {
        // The locale is passed to the lookup, so the check does not depend on the language
        // selected. A new language or a new toast key in the list above is covered once it is
        // added.
        for (const rt::Locale& locale : rt::Localization::locales()) {
            const std::optional<std::string> text = rt::Localization::find(InventoryUI::kTextTable, key, &locale);
            // This must be an ASSERT, because the lines after it read through the optional and
            // must not run when it is empty.
            ASSERT_TRUE(text.has_value()) << key << " in " << locale.code;
            EXPECT_FALSE(text->empty()) << key << " in " << locale.code;
            // The key is compared as a string_view so that its characters are compared and not the
            // pointers. This toast needs the TARGET0 mark because the item's name takes its place,
            // as in the resurrection potion's row above; the other two name no item.
            if (std::string_view(key) == InventoryUI::kImpossibleUseKey) {
                EXPECT_NE(text->find("TARGET0"), std::string::npos) << key << " in " << locale.code << " names the item";
            }
        }
    }
}

}  // namespace
}  // namespace game
