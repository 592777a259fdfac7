/*
 * Drives the shop screen: it finds the widgets by name, binds texts, prices and press actions to
 * them, and opens, closes and switches tabs. ResolveReferences does its work once, from awake or
 * from a later Open if the root was not there yet, and has widgets built before it stores
 * references to them. Open drops the old deal and goes through SwitchTab, which shows a panel and
 * calls its refresh; a language change and RefreshAfterPurchase come back the same way. Deals pass
 * from DailyShopRotation through a snapshot into a slot, whose buy action hands the product to
 * InAppPurchaseManager. While the Today tab is shown, update rewrites the two countdowns.
 */
#include "shops/cash_shop_ui.h"

#include <string>

#include "effects/auto_use_potion_ui.h"
#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/runtime_ui_text.h"
#include "hud/safe_area_padder.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "navigation/cash_shop_navigation.h"
#include "navigation/panel_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/change_long_to_short_string.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/cash_shop_ui_texts.h"
#include "shops/costume_catalog.h"
#include "shops/in_app_purchase_manager.h"
#include "shops/pet_catalog.h"
#include "shops/responsive_grid_layout.h"
#include "shops/server_time_manager.h"

namespace game {

namespace {

using cash_shop_texts::TextOf;
using cash_shop_texts::ChildText;
using cash_shop_texts::SetText;

// The text of a table's key, or empty when it has none.
std::string Lookup(std::string_view table, std::string_view key) {
    // A text may equal its key ("Mid", "Auto"): only an empty or a not-found answer is missing.
    std::string s = LocalizationManager::GetLocalizedString(table, key);
    // A missing entry can come back as a "No translation..." message instead of an empty string,
    // so both become empty and callers need one test.
    return s.empty() || s.starts_with("No translation") ? std::string{} : s;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. An empty pattern matches at every position and would keep the loop running
// forever, hence the early return.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    if (from.empty()) return s;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Pads to at least two characters and does not cut longer numbers: 5 gives "05", 123 stays "123".
std::string Two(long long v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// The first text of the object or, failing that, of its children (inactive ones included).
rt::Text* FirstText(rt::GameObject* go) {
    if (!go) return nullptr;
    if (rt::Text* t = go->getComponent<rt::Text>()) return t;
    // Depth first: a text deep inside the first child wins over one directly on the second child.
    for (rt::GameObject* c : go->children())
        if (rt::Text* t = FirstText(c)) return t;
    return nullptr;
}

// Appends to out and also goes on below a grid it has found, so nested grids are collected, each
// parent before its children.
void CollectGrids(rt::GameObject* go, std::vector<rt::GameObject*>& out) {
    if (!go) return;
    if (go->getComponent<rt::GridLayoutGroup>()) out.push_back(go);
    for (rt::GameObject* c : go->children()) CollectGrids(c, out);
}

}  // namespace

// ---------------------------------------------------------------- shared helpers

rt::GameObject* CashShopUI::FindDeep(rt::GameObject* parent, std::string_view name) {
    // A null parent gives null, so calls can be nested without a test between them: a missing
    // outer widget just makes the inner search fail too.
    if (!parent || name.empty()) return nullptr;
    if (rt::GameObject* direct = parent->find(name)) return direct;
    // Each child's whole subtree is searched before the next child, so with duplicate names a deep
    // match in an earlier branch beats a shallower one in a later branch. Start from the narrowest
    // known parent when a name occurs twice.
    for (rt::GameObject* c : parent->children()) {
        if (c->name() == name) return c;
        if (rt::GameObject* deeper = FindDeep(c, name)) return deeper;
    }
    return nullptr;
}

// An empty key means there is no text to show and gives an empty string, not "[]".
std::string CashShopUI::SafeLoc(std::string_view key) {
    if (key.empty()) return {};
    std::string s = Lookup(kTextTable, key);
    return s.empty() ? "[" + std::string(key) + "]" : s;
}

// Compares the widget's own flag, not its visibility in the hierarchy, so a panel below a closed
// parent still gets the right state for when the parent opens. A null widget is ignored.
void CashShopUI::SetActiveSafe(rt::GameObject* widget, bool on) {
    if (widget && widget->activeSelf() != on) widget->setActive(on);
}

// A press needs a graphic that takes raycasts. A slot without an image gets a fully transparent
// one, which catches the press without changing the look; an existing image keeps its colour.
void CashShopUI::EnsureSlotClickable(rt::GameObject* slot) {
    if (!slot) return;
    rt::Image* img = slot->getComponent<rt::Image>();
    if (!img) {
        img = slot->addComponent<rt::Image>();
        img->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    img->setRaycastTarget(true);
    // Only a button added here loses its transition; one that already exists keeps its own
    // settings.
    if (!slot->getComponent<rt::Button>())
        slot->addComponent<rt::Button>()->setTransition(rt::Selectable::Transition::None);
}

// A null title or a null icon leaves what the slot already shows, while the description is written
// each time. Callers that reuse a slot must pass a title if the old one is not to stay.
void CashShopUI::ApplySlotTexts(rt::GameObject* slot, const std::string* title, const std::string& desc,
                                const rt::Sprite* icon) {
    if (!slot) return;
    if (title) SetText(ChildText(slot, "TitleTx"), *title);
    SetText(ChildText(slot, "AbilTx"), desc);
    if (icon) {
        if (rt::Image* img = rt::findComponent<rt::Image>(slot, "ImgBox/Mask/Img")) {
            img->setSprite(*icon);
            // White is the neutral tint: the sprite appears in its own colours whatever tint the
            // image had before.
            img->setColor(rt::Color::white());
        }
    }
}

std::string CashShopUI::N0(long long value) { return rt::Format::invariant(value, "N0"); }

// Hours do not wrap into days: 90061 seconds give "25:01:01".
std::string CashShopUI::FormatHms(long long sec) {
    return Two(sec / 3600) + ":" + Two(sec % 3600 / 60) + ":" + Two(sec % 60);
}

// Below one day the form is the clock, "HH:MM:SS". From 86400 seconds on, days, hours and minutes
// go into the "time_days" text and the seconds are dropped: 93784 gives 1, 2 and 3, with 4 seconds
// left out.
std::string CashShopUI::FormatDhms(long long sec) {
    if (sec < 86400) return Two(sec % 86400 / 3600) + ":" + Two(sec % 3600 / 60) + ":" + Two(sec % 60);
    return RuntimeUiText::Format("time_days", sec / 86400, sec % 86400 / 3600, sec % 3600 / 60);
}

// ---------------------------------------------------------------- item names

std::string CashShopUI::GetItemDisplayName(int itemId) {
    // Slime jellies: the key from the last digit, the grade from the tens.
    const int band = itemId / 10;
    // The id splits into a band (the grade) and a last digit (the kind). 12813 has band 1281 and
    // kind 3, so the text "SlimeJelly3" is taken and its "TARGET" becomes the "Mid" word of the
    // "Inventory" table. kBands and kGrades are matched by index and must keep the same order.
    const int kind = itemId % 10;
    static constexpr std::array<int, 5> kBands = {1280, 1281, 1282, 1380, 1381};
    static constexpr std::array<const char*, 5> kGrades = {"Low", "Mid", "High", "Highest", "Legend"};
    for (std::size_t g = 0; g < kBands.size(); ++g) {
        // Kinds above 4 are not jellies: 12817 matches no band here and takes the general lookup
        // below.
        if (band != kBands[g] || kind > 4) continue;
        const std::string text = Lookup("ItemUsingItem", "SlimeJelly" + std::to_string(kind));
        if (!text.empty()) return ReplaceAll(text, "TARGET", Lookup("Inventory", kGrades[g]));
        // Without a jelly text the search leaves the loop and tries the item's enum name like any
        // other item.
        break;
    }
    const std::string name = ItemInfo::GetItemEnumName(itemId);
    // These ids read "ItemUsingItem" first even if their type is Material, for which the branch
    // below would prefer "Artifacts".
    const bool special = itemId == 12000 || itemId == 12102 || itemId == 12103 || itemId == 13012 ||
                         (itemId >= 13500 && itemId <= 13505);
    if (special) {
        if (std::string s = Lookup("ItemUsingItem", name); !s.empty()) return s;
    }
    const bool material = itemId < 20000 && ItemInfo::GetItemType(itemId) == ItemInfo::ItemType::Material;
    // Both branches try the same two tables and differ in order, which decides the name when both
    // have an entry. Keys in "Artifacts" are the enum name with "Name" appended.
    if (material) {
        if (std::string s = Lookup("Artifacts", name + "Name"); !s.empty()) return s;
        if (std::string s = Lookup("ItemUsingItem", name); !s.empty()) return s;
    } else {
        if (std::string s = Lookup("ItemUsingItem", name); !s.empty()) return s;
        if (std::string s = Lookup("Artifacts", name + "Name"); !s.empty()) return s;
    }
    // The last resort is the bare enum name, so a missing item text shows without the square
    // brackets of SafeLoc.
    return name;
}

// The product's own key wins, then the name of a sole reward; a product with no reward or several
// takes the general header. A key that is set but has no text shows in brackets and does not fall
// through to the reward's name.
std::string CashShopUI::ResolveItemTitle(const Shop::ItemProduct* item) {
    if (!item) return {};
    if (!item->titleLocKey.empty()) return SafeLoc(item->titleLocKey);
    if (item->rewards.size() == 1) return GetItemDisplayName(item->rewards.front().itemType);
    return SafeLoc("TodayShopHeaderTitle");
}

// Without a key of its own the product is described by its rewards, one "name x amount" line each,
// with no line break at the end. No rewards give an empty text.
std::string CashShopUI::ResolveItemContents(const Shop::ItemProduct* item) {
    if (!item) return {};
    if (!item->contentsLocKey.empty()) return SafeLoc(item->contentsLocKey);
    std::string out;
    for (const Shop::ItemRewardEntry& r : item->rewards) {
        if (!out.empty()) out += '\n';
        out += GetItemDisplayName(r.itemType) + " x " + N0(r.amount);
    }
    return out;
}

// ---------------------------------------------------------------- creation

void CashShopUI::awake() {
    ResolveReferences();
    // The root is switched off directly and not through Close, which would also switch the hub's
    // tab row on.
    if (rt::GameObject* r = Root()) r->setActive(false);
}

// The screen is inactive while closed, so the lookup must include inactive objects. Unlike
// OptionPanel, a failed lookup is tried again at the next call, which lets Open succeed after an
// awake that came too early.
rt::GameObject* CashShopUI::Root() {
    if (!root) root = scene().findIncludingInactive(kRootPath);
    return root.get();
}

// The flag is set before the result is known, so one failure is final for this component: a hub
// that appears later is not picked up, and the warning is not repeated.
rt::GameObject* CashShopUI::OptionPanel() {
    if (!cachedOptionPanel && !optionPanelLookupAttempted) {
        optionPanelLookupAttempted = true;
        cachedOptionPanel = scene().findIncludingInactive(kOptionPanelPath);
        if (!cachedOptionPanel) rt::Log::warning("[CashShop] the menu hub \"Canvas/OptionPanel\" is missing");
    }
    return cachedOptionPanel.get();
}

// Two objects carry the name "TabMenu": the hub's own row, meant here, and the screen's tab bar,
// which ResolveReferences takes from below the root. The hub's row is looked up once, like the hub
// itself.
void CashShopUI::SetMainTabMenuActive(bool on) {
    if (!mainTabMenuLookupAttempted) {
        mainTabMenuLookupAttempted = true;
        if (rt::GameObject* hub = OptionPanel()) cachedMainTabMenu = hub->find("TabMenu");
    }
    SetActiveSafe(cachedMainTabMenu.get(), on);
}

// The rotation is owned here and keeps the ServerTimeManager pointer that was found at the first
// call. Methods that read the rotation field directly do not create it and must accept null.
DailyShopRotation* CashShopUI::GetRotation() {
    if (!rotation)
        rotation = std::make_unique<DailyShopRotation>(Shop::ShopProductDatabase::Shipped(),
                                                       getComponent<ServerTimeManager>());
    return rotation.get();
}

// These accessors look the component up anew at each call and can return null, so test the result
// before use. The first three search the shop's own object, the sound manager and the player are
// searched in the scene.
InAppPurchaseManager* CashShopUI::Iap() const { return getComponent<InAppPurchaseManager>(); }
PetManager* CashShopUI::Pets() const { return getComponent<PetManager>(); }
EquipmentManager* CashShopUI::Equipment() const { return getComponent<EquipmentManager>(); }
SoundEffectManager* CashShopUI::Sounds() const {
    return rt::findComponent<SoundEffectManager>(gameObject().scene(), "FxManager");
}
PlayerInfo* CashShopUI::Player() const { return rt::findComponent<PlayerInfo>(gameObject().scene(), "Player"); }

void CashShopUI::ResolveReferences() {
    rt::GameObject* r = Root();
    // The guard lets the listeners below be added once; a second pass would make one press of a
    // back, home or tab button run its handler twice. Without a root nothing is marked as done and
    // the next call tries again.
    if (referencesResolved || !r) return;
    // Must come first: everything after it is found by name among the widgets built here.
    BuildCashShopPanel(*r);
    if (rt::GameObject* hub = OptionPanel()) BuildCashShopInfoPopups(*hub);
    rootTr = r;
    rt::GameObject* top = FindDeep(r, "TopBar");
    buttonBack = FindDeep(top, "Button_Back");
    buttonHome = FindDeep(top, "Button_Home");
    if (rt::GameObject* b = buttonBack.get())
        b->getOrAddComponent<rt::Button>()->onClick().addListener([this] { OnBackClicked(); });
    if (rt::GameObject* b = buttonHome.get())
        b->getOrAddComponent<rt::Button>()->onClick().addListener([this] { OnHomeClicked(); });
    rt::GameObject* status = FindDeep(top, "Status_All");
    topBarZirlTx = ChildText(FindDeep(status, "StatusZirl"), "Text");
    topBarGoldTx = ChildText(FindDeep(status, "StatusGold"), "Text");
    topBarTitleTx = TextOf(FindDeep(top, "Text_Title"));

    rt::GameObject* bar = FindDeep(r, kTabBarName);
    // The index ties kTabObjects, kTabLabelKeys, tabs and the ShopTab values together, so all four
    // must keep the same order. A missing tab leaves its references empty, and later code skips
    // them.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        rt::GameObject* tab = bar ? bar->find(kTabObjects[i]) : nullptr;
        if (!tab) continue;
        TabRefs& ref = tabs[i];
        ref.object = tab;
        ref.button = tab->getComponent<rt::Button>();
        ref.lineFocus = tab->find("LineFocus");
        ref.label = FirstText(tab);
        if (rt::Button* b = ref.button.get())
            b->onClick().addListener([this, i] { SwitchTab(static_cast<ShopTab>(i)); });
    }
    autoPotionIconTr = FindDeep(bar, kAutoPotionIconName);
    if (rt::GameObject* icon = autoPotionIconTr.get()) {
        rt::Button* button = icon->getOrAddComponent<rt::Button>();
        button->setTransition(rt::Selectable::Transition::ColorTint);
        button->onClick().removeAllListeners();
        button->onClick().addListener([this] {
            if (AutoUsePotionUI* potions = getComponent<AutoUsePotionUI>()) potions->SetAutoUsePotionPanelOn(true);
        });
    }

    todayPanel = FindDeep(r, "Today");
    costumePanel = FindDeep(r, "Costume");
    petPanel = FindDeep(r, "Pet");
    functionPanel = FindDeep(r, "Function");
    rt::GameObject* today = todayPanel.get();
    rt::GameObject* todayRaw = FindDeep(today, "TodayRaw");
    todayHeaderTx = ChildText(todayRaw, "Tx");
    todayLimitTx = ChildText(todayRaw, "LimitTx");
    todayLockedOverlay = FindDeep(today, "LockedOverlay");
    hotItem2Slot = FindDeep(today, "HotItem2");
    rt::GameObject* weekRaw = FindDeep(today, "WeekRaw");
    weeklyHeaderTx = ChildText(weekRaw, "Tx");
    weeklyLimitTx = ChildText(weekRaw, "LimitTx");
    bigItem2Slot = FindDeep(today, "BigItem2");
    ResolveCostumeReferences();
    ResolvePetReferences();

    std::vector<rt::GameObject*> grids;
    // The grids are gathered first and changed afterwards, so no component is added while the tree
    // is being walked. A grid that already has the layout component keeps it.
    CollectGrids(today, grids);
    for (rt::GameObject* g : grids)
        if (!g->getComponent<ResponsiveGridLayout>()) g->addComponent<ResponsiveGridLayout>();
    SafeAreaPadder* padder = r->getOrAddComponent<SafeAreaPadder>();
    padder->iOSOnly = true;
    padder->factor = 0.6666667f;
    padder->applyLeft = true;
    padder->applyRight = false;
    padder->applyTop = false;
    padder->applyBottom = false;
    WriteLabels();
    // Set last, once all references are stored.
    referencesResolved = true;
}

// Unlike texts from SafeLoc, a missing entry here leaves the label's present caption instead of
// showing the key in brackets.
void CashShopUI::WriteLabels() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const std::string text = Lookup(kTextTable, kTabLabelKeys[i]);
        if (rt::Text* label = tabs[i].label.get(); label && !text.empty()) label->setText(text);
    }
    const std::string title = Lookup("ShopUI", "Shop");
    if (rt::Text* t = topBarTitleTx.get(); t && !title.empty()) t->setText(title);
}

// ---------------------------------------------------------------- opening and closing

void CashShopUI::Open() {
    // Does nothing when awake has already resolved the screen; otherwise it is the second chance
    // to find the root.
    ResolveReferences();
    rt::GameObject* r = Root();
    if (!r) return;
    r->setActive(true);
    SetMainTabMenuActive(false);
    WriteLabels();
    RefreshTopBarCurrency();
    // Both steps are needed for fresh deals: the rotation drops its own cache, and the snapshot
    // kept here must go too, because the unforced SwitchTab below would reuse it.
    GetRotation()->InvalidateCache();
    lastTodaySnapshot.reset();
    currentSelectedCostumeModelNum = -1;
    currentSelectedPetIndex = -1;
    RefreshAutoPotionIcon();
    SwitchTab(ShopTab::Today, false);
    // Comes after the first SwitchTab, so the navigation starts on a panel that is already shown
    // and bound. At the very first opening the component is created here, after that tab switch.
    gameObject().getOrAddComponent<CashShopNavigation>()->Activate();
}

// Undoes what Open changed outside the root: the hub's tab row returns and the navigation stops.
// Tab, selections and snapshot stay as they are, since Open resets them.
void CashShopUI::Close() {
    rt::GameObject* r = Root();
    if (!r) return;
    r->setActive(false);
    SetMainTabMenuActive(true);
    if (CashShopNavigation* nav = getComponent<CashShopNavigation>()) nav->Deactivate();
}

// Reads the stored root without a lookup, so before it is first found the screen counts as closed.
// Parents count too: with the hub switched off the answer is false even though the root's own flag
// is still on.
bool CashShopUI::IsOpen() const {
    const rt::GameObject* r = root.get();
    return r && r->activeInHierarchy();
}

void CashShopUI::OnBackClicked() {
    // Closing comes first, so the hub's tab row is back before the menu switches to the option
    // shown earlier.
    Close();
    if (MainCenterUI* menu = getComponent<MainCenterUI>()) menu->SetTab(menu->previousSelectOption);
}

void CashShopUI::OnHomeClicked() {
    // With a MainCenterUI the whole hub is switched off. The fallback Close hides just this screen
    // and leaves the hub as it is.
    if (MainCenterUI* menu = getComponent<MainCenterUI>())
        menu->SetOptionPanelOn(false);
    else
        Close();
}

void CashShopUI::RefreshAfterPurchase() {
    // Counts calls made while the screen is closed as well, so it must stay above the test.
    ++refreshCount;
    if (!IsOpen()) return;
    RefreshTopBarCurrency();
    // The hub has its own currency display, separate from the shop's top bar, and both must follow
    // a purchase.
    RefreshOptionPanelCurrency();
    SwitchTab(currentTab, true);
}

// A closed screen needs no work, as Open writes the labels again. For an open one the current tab
// is bound anew, which looks its texts up in the new language.
void CashShopUI::onLanguageChanged() {
    if (!IsOpen()) return;
    WriteLabels();
    SwitchTab(currentTab, false);
}

void CashShopUI::update() {
    // Runs every frame, so the cheap tests come first; the countdown methods then skip frames in
    // which the second has not changed.
    if (!IsOpen() || currentTab != ShopTab::Today) return;
    UpdateTodayCountdown();
    UpdateWeeklyCountdown();
}

// ---------------------------------------------------------------- tabs

void CashShopUI::SwitchTab(ShopTab tab, bool forceRefresh) {
    // Stored before the refresh calls, so code they reach already sees the new tab. The order of
    // the panels below must follow the ShopTab values.
    currentTab = tab;
    const std::array<rt::GameObject*, 4> panels = {todayPanel.get(), costumePanel.get(), petPanel.get(),
                                                    functionPanel.get()};
    for (std::size_t i = 0; i < panels.size(); ++i) SetActiveSafe(panels[i], static_cast<int>(i) == static_cast<int>(tab));
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool selected = static_cast<int>(i) == static_cast<int>(tab);
        SetActiveSafe(tabs[i].lineFocus.get(), selected);
        if (rt::Text* label = tabs[i].label.get()) label->setColor(selected ? TabSelectedColor : TabUnselectedColor);
    }
    switch (tab) {
    // forceRefresh matters for the Today tab alone, where it fetches a new snapshot; the other
    // tabs are bound from current state on each switch.
    case ShopTab::Today: RefreshTodayPanel(forceRefresh); break;
    case ShopTab::Costume: RefreshCostumePanel(false); break;
    case ShopTab::Pet: RefreshPetPanel(false); break;
    case ShopTab::Function: RefreshFunctionPanel(); break;
    }
    // Told last, when the new panel is active and its slots are bound.
    if (CashShopNavigation* nav = getComponent<CashShopNavigation>()) nav->OnTabSwitched(tab);
}

// An index outside 0 to 3 gives null, as does a tab that was not found.
rt::GameObject* CashShopUI::GetTabButtonTransform(int tab) const {
    if (tab < 0 || tab >= static_cast<int>(tabs.size())) return nullptr;
    return tabs[static_cast<std::size_t>(tab)].object.get();
}

std::array<rt::GameObject*, 4> CashShopUI::GetPetEquipSlots() const {
    return {petEquipSlots[0].get(), petEquipSlots[1].get(), petEquipSlots[2].get(), petEquipSlots[3].get()};
}
// The costume and pet panels each have a "Button_Info", so the search starts in the tab's own
// panel and not at the root.
rt::GameObject* CashShopUI::GetCostumeInfoButton() const { return FindDeep(costumePanel.get(), "Button_Info"); }
rt::GameObject* CashShopUI::GetSoulSwordOnOffButton() const { return FindDeep(costumePanel.get(), "SoulSwordOnOffBt"); }
rt::GameObject* CashShopUI::GetPetInfoButton() const { return FindDeep(petPanel.get(), "Button_Info"); }
rt::GameObject* CashShopUI::GetAutoSellButton() const { return FindDeep(petPanel.get(), "AutoSellBt"); }

// ---------------------------------------------------------------- currencies

void CashShopUI::RefreshTopBarCurrency() {
    // Without a player the amounts last shown stay. Zirls are written in full with grouping, golds
    // in the shortened form.
    PlayerInfo* p = Player();
    if (!p) return;
    SetText(topBarZirlTx.get(), N0(p->GetHaveZirls()));
    SetText(topBarGoldTx.get(), ChangeLongToShortString::GetString(p->GetHaveGolds()));
}

void CashShopUI::RefreshOptionPanelCurrency() {
    PlayerInfo* p = Player();
    rt::GameObject* hub = OptionPanel();
    if (!p || !hub) return;
    rt::GameObject* all = hub->find("TopBar/Status_All");
    if (!all) return;
    SetText(rt::findComponent<rt::Text>(all, "StatusGold/Text"), ChangeLongToShortString::GetString(p->GetHaveGolds()));
    SetText(rt::findComponent<rt::Text>(all, "StatusZirl/Text"), N0(p->GetHaveZirls()));
}

// ---------------------------------------------------------------- Today tab

void CashShopUI::RefreshTodayPanel(bool forceRefresh) {
    // No countdown yields this value, not even the -1 that stands for an unavailable clock, so the
    // next update is sure to write its text again. That is what renews the countdowns after a
    // language change.
    lastTodayCountdownSeconds = kMinInt;
    lastWeeklyCountdownSeconds = kMinInt;
    SetText(todayHeaderTx.get(), SafeLoc("TodayShopHeaderTitle"));
    DailyShopRotation* rot = GetRotation();
    const bool available = rot && rot->IsServerTimeAvailable();
    SetActiveSafe(todayLockedOverlay.get(), !available);
    // Without a server time no deal is read at all: both slots and the weekly texts are hidden and
    // the method ends here.
    if (!available) {
        SetText(todayLimitTx.get(), SafeLoc("HotDealLockedNoServer"));
        SetActiveSafe(hotItem2Slot.get(), false);
        SetActiveSafe(bigItem2Slot.get(), false);
        SetWeeklySectionVisible(false);
        return;
    }
    SetWeeklySectionVisible(true);
    // Coming back to the tab reuses the snapshot; a purchase forces a new one, and Open has
    // cleared it beforehand.
    if (forceRefresh || !lastTodaySnapshot) lastTodaySnapshot = rot->GetTodaySnapshot();
    if (!lastTodaySnapshot) {
        SetActiveSafe(hotItem2Slot.get(), false);
        return;
    }
    BindGemItemSlot(hotItem2Slot.get(), lastTodaySnapshot->hotItem2.get(), DailyShopRotation::HotSlot, false);
    const auto weekly = rot->GetWeeklySnapshot();
    // A missing weekly snapshot is passed on as a null item, which hides the slot.
    BindGemItemSlot(bigItem2Slot.get(), weekly ? weekly->bigItem2.get() : nullptr, DailyShopRotation::WeeklySlot, true);
    // Written at once, so the panel does not show an old countdown until the next frame's update.
    UpdateTodayCountdown();
    UpdateWeeklyCountdown();
}

void CashShopUI::SetWeeklySectionVisible(bool visible) {
    DailyShopRotation* rot = rotation.get();
    // The weekly part needs a slot to show it and a pool that is not empty; otherwise its heading
    // and countdown are hidden along with the slot.
    const bool shown = visible && bigItem2Slot && rot && rot->db && !rot->db->weeklyItemPoolGem.empty();
    if (rt::Text* t = weeklyHeaderTx.get()) SetActiveSafe(&t->gameObject(), shown);
    if (rt::Text* t = weeklyLimitTx.get()) SetActiveSafe(&t->gameObject(), shown);
    SetActiveSafe(bigItem2Slot.get(), shown);
}

void CashShopUI::BindGemItemSlot(rt::GameObject* slot, const Shop::ItemProduct* item, std::string_view slotKey,
                                 bool isWeekly) {
    if (!slot) return;
    if (!item) {
        SetActiveSafe(slot, false);
        return;
    }
    SetActiveSafe(slot, true);
    const std::string title = ResolveItemTitle(item);
    rt::Sprite icon;
    // The product's own icon is preferred, then the picture of its first reward. If neither gives
    // a valid sprite, null is passed on and the slot keeps its present picture.
    if (!item->icon.empty())
        icon = IconCacheManager::GetIcon(item->icon);
    else if (!item->rewards.empty())
        icon = IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(item->rewards.front().itemType));
    ApplySlotTexts(slot, &title, ResolveItemContents(item), icon.valid() ? &icon : nullptr);
    DailyShopRotation* rot = rotation.get();
    const bool soldOut = rot && (isWeekly ? rot->IsWeeklyPurchased(slotKey) : rot->IsHotDealPurchased(slotKey));
    // The deal is held by the rotation's snapshot; the action finds it there again when pressed.
    const std::string key(slotKey);
    // The action shares ownership of the product, so it stays alive until the button's listener is
    // replaced, even if the snapshot is dropped meanwhile; the raw item pointer would not ensure
    // that. The key is copied into a string for the same reason, as slotKey is just a view.
    const std::shared_ptr<const Shop::ItemProduct> held =
        isWeekly ? (rot && rot->cachedWeekly ? rot->cachedWeekly->bigItem2 : nullptr)
                 : (lastTodaySnapshot ? lastTodaySnapshot->hotItem2 : nullptr);
    SetBuyButton(slot, soldOut, item->gemPrice, isWeekly, [this, held, key, isWeekly] {
        InAppPurchaseManager* iap = Iap();
        if (!iap || !held) return;
        if (isWeekly)
            iap->BuyWeeklyGemItem(held.get(), key);
        else
            iap->BuyHotDealGemItem(held.get(), key);
    });
}

void CashShopUI::SetBuyButton(rt::GameObject* slot, bool soldOut, int price, bool isWeekly,
                              std::function<void()> action) {
    rt::GameObject* bt = slot ? slot->find("BuyButton") : nullptr;
    if (!bt) return;
    rt::GameObject* dolor = bt->find("DolorTx");
    // Deals here are paid in Zirls, so the "DolorTx" label stays hidden. Icon and price give way
    // to "ConditionTx" when the deal is sold out.
    SetActiveSafe(dolor, false);
    SetActiveSafe(bt->find("ZirlIcon"), !soldOut);
    rt::GameObject* zirl = bt->find("ZirlTx");
    SetActiveSafe(zirl, !soldOut);
    if (!soldOut) SetText(TextOf(zirl), N0(price));
    if (rt::Image* img = bt->getComponent<rt::Image>()) img->setColor(soldOut ? SoldOutButtonTint : rt::Color::white());
    rt::GameObject* condition = bt->find("ConditionTx");
    SetActiveSafe(condition, soldOut);
    if (soldOut) SetText(TextOf(condition), SafeLoc(isWeekly ? "WeeklyShopSoldOut" : "HotDealSoldOut"));
    if (rt::Button* b = bt->getComponent<rt::Button>()) {
        b->setInteractable(!soldOut);
        // Slots are bound again at each refresh. Without the removal the actions would pile up and
        // one press would start several purchases.
        b->onClick().removeAllListeners();
        if (!soldOut) b->onClick().addListener(std::move(action));
    }
}

void CashShopUI::UpdateTodayCountdown() {
    DailyShopRotation* rot = rotation.get();
    rt::Text* t = todayLimitTx.get();
    // Without a server time the method leaves the label alone, so the locked message that
    // RefreshTodayPanel wrote there stays.
    if (!t || !rot || !rot->IsServerTimeAvailable()) return;
    const long long sec = rot->GetSecondsUntilNextKstMidnight();
    if (static_cast<int>(sec) == lastTodayCountdownSeconds) return;
    lastTodayCountdownSeconds = static_cast<int>(sec);
    // A negative count shows nothing. Otherwise 3661 seconds put "01:01:01" in place of "{0}".
    t->setText(sec < 0 ? std::string{} : ReplaceAll(SafeLoc("HotDealResetIn"), "{0}", FormatHms(sec)));
}

void CashShopUI::UpdateWeeklyCountdown() {
    DailyShopRotation* rot = rotation.get();
    if (!rot) return;
    const bool available = rot->IsServerTimeAvailable();
    // With no server time the count is -1, which clears the countdown text once and then matches
    // the stored value on later frames.
    const long long sec = available ? rot->GetSecondsUntilNextWeeklyReset() : -1;
    if (static_cast<int>(sec) == lastWeeklyCountdownSeconds) return;
    lastWeeklyCountdownSeconds = static_cast<int>(sec);
    SetText(weeklyHeaderTx.get(), SafeLoc("WeeklyShopBadge"));
    SetText(weeklyLimitTx.get(),
            available ? ReplaceAll(SafeLoc("WeeklyResetIn"), "{0}", FormatDhms(sec)) : std::string{});
}

// ---------------------------------------------------------------- Function tab

void CashShopUI::RefreshFunctionPanel() {
    for (const char* name : FuncSlotNames) {
        rt::GameObject* slot = FindDeep(functionPanel.get(), name);
        if (!slot) continue;
        SetText(ChildText(slot, "TitleTx"), SafeLoc("AutoUsePotionTitle"));
        SetText(ChildText(slot, "AbilTx"), SafeLoc("AutoUsePotionContent"));
        rt::GameObject* bt = slot->find("BuyButton");
        // The button's price label serves as its caption here, as the entry opens settings and
        // sells nothing.
        if (rt::Text* t = ChildText(bt, "DolorTx")) {
            t->setText(SafeLoc("AutoUsePotionSettings"));
            t->setColor(FuncBtnTextColor);
        }
        if (!bt) continue;
        EnsureSlotClickable(slot);
        rt::Button* b = bt->getOrAddComponent<rt::Button>();
        b->onClick().removeAllListeners();
        b->setInteractable(true);
        b->onClick().addListener([this, b] {
            // The button is off just while the handler runs: RefreshFunctionPanel, called below,
            // makes it interactable again.
            b->setInteractable(false);
            if (AutoUsePotionUI* potions = getComponent<AutoUsePotionUI>()) potions->SetAutoUsePotionPanelOn(true);
            RefreshFunctionPanel();
            RefreshAutoPotionIcon();
        });
    }
}

void CashShopUI::RefreshAutoPotionIcon() { SetActiveSafe(autoPotionIconTr.get(), true); }

// ---------------------------------------------------------------- popups

namespace {

// The info popup's list: each entry's title and what owning it gives, one line each.
template <class Defs>
void FillInfoPopup(rt::GameObject* popup, const std::string& title, const Defs& defs) {
    // Works for any list whose entries have titleLocKey and contentsLocKey, which is how costumes
    // and pets share it.
    if (!popup) return;
    std::string lines;
    for (const auto& d : defs) {
        if (!lines.empty()) lines += '\n';
        lines += CashShopUI::SafeLoc(d.titleLocKey) + ": " + CashShopUI::SafeLoc(d.contentsLocKey);
    }
    SetText(rt::findComponent<rt::Text>(popup, "Popup/TitleTx"), title);
    SetText(rt::findComponent<rt::Text>(popup, "Popup/ContentsTx"), lines);
}

}  // namespace

void CashShopUI::SetCostumeInfoPopupPanel(bool on) {
    costumeInfoPopupOn = on;
    rt::GameObject* popup = OptionPanel() ? OptionPanel()->find("CostumeInfoPanel") : nullptr;
    // The list is written at each opening, before the popup is shown, so it follows the current
    // language; closing leaves the text alone. The popup belongs to the hub, not to the shop's
    // root.
    if (on) FillInfoPopup(popup, SafeLoc("OwnedEffectLabel"), CostumeCatalog::All());
    SetActiveSafe(popup, on);
    if (SoundEffectManager* s = Sounds()) s->UseButtonSound();
}

void CashShopUI::SetPetInfoPopupPanel(bool on) {
    // The flag records the request even if the popup object is missing. The button sound plays for
    // closing as well as opening.
    petInfoPopupOn = on;
    rt::GameObject* popup = OptionPanel() ? OptionPanel()->find("PetInfoPanel") : nullptr;
    if (on) FillInfoPopup(popup, SafeLoc("OwnedEffectLabel"), PetCatalog::All());
    SetActiveSafe(popup, on);
    if (SoundEffectManager* s = Sounds()) s->UseButtonSound();
}

// ---------------------------------------------------------------- texts

std::vector<std::pair<std::string, std::string>> CashShopUI::ShownTextKeys() {
    std::vector<std::pair<std::string, std::string>> keys;
    // Empty keys are skipped, so a catalogue entry may leave out a title, contents or cost key.
    // Repeated keys are not removed.
    auto cash = [&keys](std::string_view k) {
        if (!k.empty()) keys.emplace_back(kTextTable, std::string(k));
    };
    // Keys of costumes and pets are read from their catalogues and follow them, but the names
    // written out here are kept by hand: a new literal passed to SafeLoc has to be added.
    for (const char* k : kTabLabelKeys) cash(k);
    for (const char* k : {"TodayShopHeaderTitle", "HotDealLockedNoServer", "HotDealResetIn", "WeeklyShopBadge",
                          "WeeklyResetIn", "HotDealSoldOut", "WeeklyShopSoldOut", "AutoUsePotionTitle",
                          "AutoUsePotionContent", "AutoUsePotionSettings", "CostumeEquipped", "CostumeOwned",
                          "CostumeEquip", "CostumeUnequip", "OwnedEffectLabel", "PetEquippedLabel"})
        cash(k);
    for (const CostumeDef& d : CostumeCatalog::All()) {
        cash(d.titleLocKey);
        cash(d.contentsLocKey);
        cash(d.costLocKey);
    }
    for (const PetDef& d : PetCatalog::All()) {
        cash(d.titleLocKey);
        cash(d.contentsLocKey);
        cash(d.costLocKey);
    }
    keys.emplace_back("ShopUI", "Shop");
    keys.emplace_back("ShopUI", "Auto");
    keys.emplace_back("Settings", "Settings_Toggle_On");
    keys.emplace_back("Settings", "Settings_Toggle_Off");
    // The same five words as kGrades in GetItemDisplayName; change the two lists together.
    for (const char* g : {"Low", "Mid", "High", "Highest", "Legend"}) keys.emplace_back("Inventory", g);
    return keys;
}

}  // namespace game
