// The Zirl shop screen, tab 3 of the menu hub: its root "Canvas"/"OptionPanel"/"CashShopPanel"
// (the hub's plain panel; the screen builds its widgets into it when they are missing) with its
// own top bar (back, title, home, Zirl and gold), a row of four tabs and a panel per tab:
//
//   Today     "TodayTap"    the day's and the week's Zirl deal (DailyShopRotation) with countdowns
//   Costume   "CostumeTap"  the eleven costumes, a preview holding the worn weapon, one button
//   Pet       "PetTap"      the twelve pets, the four pet slots, a preview, one button
//   Function  "FunctionTap" the automatic-potion entry
//
// Every opening starts on the Today tab with fresh deals and no costume or pet selected. Without
// a synchronised server clock the Today tab shows its lock and "HotDealLockedNoServer" and no
// deal. Purchases and unlocks are InAppPurchaseManager's; after each success it calls
// RefreshAfterPurchase, which rebinds the open tab. Texts come from the "CashShop" table; a
// missing entry shows as its key in square brackets (every key used is shipped: ShownTextKeys).
// The hub's own tab row and popups ("CostumeInfoPanel", "PetInfoPanel") are found through one
// lookup of "Canvas"/"OptionPanel"; a failed lookup is logged once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "shops/daily_shop_rotation.h"

namespace rt {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace rt

namespace game {

struct CostumeDef;
struct PetDef;
class EquipmentManager;
class InAppPurchaseManager;
class PetManager;
class PlayerInfo;
class SoundEffectManager;

class CashShopUI : public rt::Component {
public:
    enum class ShopTab { Today = 0, Costume = 1, Pet = 2, Function = 3 };

    static constexpr const char* kRootPath = "Canvas/OptionPanel/CashShopPanel";
    static constexpr const char* kOptionPanelPath = "Canvas/OptionPanel";
    static constexpr const char* kTextTable = "CashShop";
    static constexpr const char* kTabBarName = "TabMenu";
    static constexpr const char* kAutoPotionIconName = "AutoPotionIcon";
    static constexpr std::array<const char*, 4> kTabObjects = {"TodayTap", "CostumeTap", "PetTap", "FunctionTap"};
    static constexpr std::array<const char*, 4> kTabLabelKeys = {"TabToday", "TabCostume", "TabPet", "TabFunction"};
    static constexpr std::array<const char*, 1> FuncSlotNames = {"AutoUsePotion"};
    static constexpr int kMinInt = -2147483647 - 1;

    static constexpr rt::Color TabSelectedColor = rt::Color::rgb8(246, 225, 156);
    static constexpr rt::Color TabUnselectedColor = rt::Color::rgb8(190, 181, 182);
    static constexpr rt::Color CostTxOwnedColor{0.45f, 0.45f, 0.45f, 1.0f};
    static constexpr rt::Color CostTxEquippedColor = rt::Color::rgb8(251, 236, 168);
    static constexpr rt::Color CostTxGemColor = rt::Color::rgb8(255, 50, 252);
    static constexpr rt::Color CostTxConditionColor = rt::Color::rgb8(212, 95, 19);
    static constexpr rt::Color CostTxEventLockedColor = rt::Color::rgb8(26, 192, 203);
    static constexpr rt::Color FuncBtnTextColor = rt::Color::rgb8(1, 58, 0);
    static constexpr rt::Color SoldOutButtonTint{0.45f, 0.45f, 0.45f, 0.85f};

    void awake() override;
    void update() override;
    void onLanguageChanged() override;

    // --- called from outside ---
    void Open();
    void Close();
    bool IsOpen() const;
    void SwitchTab(ShopTab tab) { SwitchTab(tab, false); }
    void SwitchTab(ShopTab tab, bool forceRefresh);
    // Open: the currencies and the current tab rebound (forced); closed: nothing.
    void RefreshAfterPurchase();
    int refreshCount = 0;
    void SetPetInfoPopupPanel(bool on);
    void SetCostumeInfoPopupPanel(bool on);
    void SetStartPotionPackPopupPanel(bool on) { startPotionPackPopupOn = on; }
    bool petInfoPopupOn = false;
    bool costumeInfoPopupOn = false;
    bool startPotionPackPopupOn = false;

    // The deal rotation, made at the first use from the shipped catalogue and the host's
    // ServerTimeManager (tests put one of their own here first).
    DailyShopRotation* GetRotation();
    std::unique_ptr<DailyShopRotation> rotation;

    // --- getters of the cursor ---
    ShopTab CurrentTab() const { return currentTab; }
    rt::GameObject* GetTabButtonTransform(int tab) const;
    std::array<rt::GameObject*, 2> GetTodaySlots() const { return {hotItem2Slot.get(), bigItem2Slot.get()}; }
    rt::GameObject* GetFunctionParent() const { return functionPanel.get(); }
    rt::GameObject* GetBackButton() const { return buttonBack.get(); }
    rt::GameObject* GetHomeButton() const { return buttonHome.get(); }
    rt::GameObject* GetCostumeParent() const { return costumePanel.get(); }
    rt::GameObject* GetPetParent() const { return petPanel.get(); }
    rt::GameObject* GetCostumeDetailBuyButton() const { return costumeDetailBuyBtnTr.get(); }
    rt::GameObject* GetPetDetailBuyButton() const { return petDetailBuyBtnTr.get(); }
    std::array<rt::GameObject*, 4> GetPetEquipSlots() const;
    rt::GameObject* GetCostumeInfoButton() const;
    rt::GameObject* GetSoulSwordOnOffButton() const;
    rt::GameObject* GetPetInfoButton() const;
    rt::GameObject* GetAutoSellButton() const;

    // --- costume tab (cash_shop_ui_costume.cpp) ---
    void RefreshCostumePanel(bool forceRefresh);
    void SelectCostume(const CostumeDef* def);
    void ChangeGeomsungOn();
    bool IsCostumeHidden(const CostumeDef& def);
    int currentSelectedCostumeModelNum = -1;
    rt::Ref<rt::GameObject> costumeDetailModelInstance;

    // --- pet tab (cash_shop_ui_pet.cpp) ---
    void RefreshPetPanel(bool forceRefresh);
    void SelectPet(const PetDef* def);
    void SelectPetByIndex(int index);
    int currentSelectedPetIndex = -1;
    rt::Ref<rt::GameObject> petDetailModelInstance;

    struct PetEquipLayout {
        float titleHeight = 0.0f;
        float titleOffset = 0.0f;
        float topPadding = 0.0f;  // unrounded; the group takes it rounded half to even
        float spacing = 0.0f;
        float slotSize = 0.0f;
    };
    static PetEquipLayout ComputePetEquipLayout(float width, float height);

    // --- shared helpers ---
    static rt::GameObject* FindDeep(rt::GameObject* parent, std::string_view name);
    static rt::GameObject* FindDeepStatic(rt::GameObject* parent, std::string_view name) {
        return FindDeep(parent, name);
    }
    static std::string SafeLoc(std::string_view key);
    static void SetActiveSafe(rt::GameObject* widget, bool on);
    static void EnsureSlotClickable(rt::GameObject* slot);
    static void ApplySlotTexts(rt::GameObject* slot, const std::string* title, const std::string& desc,
                               const rt::Sprite* icon);

    // Deal texts.
    static std::string ResolveItemTitle(const Shop::ItemProduct* item);
    static std::string ResolveItemContents(const Shop::ItemProduct* item);
    static std::string GetItemDisplayName(int itemId);
    static std::string FormatHms(long long sec);
    static std::string FormatDhms(long long sec);
    // "N0": grouped thousands, no decimals.
    static std::string N0(long long value);

    // Every (table, key) the screen can look up.
    static std::vector<std::pair<std::string, std::string>> ShownTextKeys();

    // The Today tab's countdowns (every frame while it is shown).
    void UpdateTodayCountdown();
    void UpdateWeeklyCountdown();

    int lastTodayCountdownSeconds = kMinInt;
    int lastWeeklyCountdownSeconds = kMinInt;
    std::optional<DailyShopRotation::TodaySnapshot> lastTodaySnapshot;
    bool referencesResolved = false;

    // --- references (found when the screen is created) ---
    struct TabRefs {
        rt::Ref<rt::GameObject> object;
        rt::Ref<rt::Button> button;
        rt::Ref<rt::GameObject> lineFocus;
        rt::Ref<rt::Text> label;
    };
    rt::Ref<rt::GameObject> rootTr, buttonBack, buttonHome;
    rt::Ref<rt::Text> topBarZirlTx, topBarGoldTx, topBarTitleTx;
    std::array<TabRefs, 4> tabs;
    rt::Ref<rt::GameObject> autoPotionIconTr;
    rt::Ref<rt::GameObject> todayPanel, costumePanel, petPanel, functionPanel;
    rt::Ref<rt::Text> todayHeaderTx, todayLimitTx, weeklyHeaderTx, weeklyLimitTx;
    rt::Ref<rt::GameObject> todayLockedOverlay, hotItem2Slot, bigItem2Slot;
    // Costume widgets.
    rt::Ref<rt::GameObject> costumeDetailPanel, costumeDetailTargetRt, costumeDetailEffect, costumeDetailFxGlow,
        costumeDetailBuyBtnTr;
    rt::Ref<rt::Text> costumeDetailTitleTx, costumeDetailLabelTx, costumeDetailContentsTx;
    // Pet widgets.
    rt::Ref<rt::GameObject> petDetailPanel, petDetailTargetRt, petDetailEffect, petDetailBuyBtnTr;
    rt::Ref<rt::Text> petDetailTitleTx, petDetailLabelTx, petDetailContentsTx;
    std::array<rt::Ref<rt::GameObject>, 4> petEquipSlots;

private:
    ShopTab currentTab = ShopTab::Today;
    rt::GameObject* Root();
    void ResolveReferences();
    void ResolveCostumeReferences();
    void ResolvePetReferences();
    void WriteLabels();
    void RefreshTopBarCurrency();
    void RefreshOptionPanelCurrency();
    void RefreshTodayPanel(bool forceRefresh);
    void SetWeeklySectionVisible(bool visible);
    void BindGemItemSlot(rt::GameObject* slot, const Shop::ItemProduct* item, std::string_view slotKey, bool isWeekly);
    void SetBuyButton(rt::GameObject* slot, bool soldOut, int price, bool isWeekly, std::function<void()> action);
    void RefreshFunctionPanel();
    void RefreshAutoPotionIcon();
    void OnBackClicked();
    void OnHomeClicked();
    // The hub "Canvas"/"OptionPanel", looked up once (a failure logged once).
    rt::GameObject* OptionPanel();
    void SetMainTabMenuActive(bool on);

    void BindCostumeSlot(rt::GameObject* slot, const CostumeDef& def);
    void RefreshCostumeDetail(const CostumeDef& def);
    void SwapCostumeModelInstance(const CostumeDef& def);
    void RefreshCostumeDetailButton(const CostumeDef& def);

    void BindPetSlot(rt::GameObject* slot, const PetDef& def);
    void RefreshPetEquipmentSlots();
    void RefreshPetEquipmentLayout();
    void RefreshPetDetail(const PetDef& def);
    void SwapPetModelInstance(const PetDef& def);
    void RefreshPetDetailButton(const PetDef& def);

    InAppPurchaseManager* Iap() const;
    PetManager* Pets() const;
    EquipmentManager* Equipment() const;
    SoundEffectManager* Sounds() const;
    PlayerInfo* Player() const;

    rt::Ref<rt::GameObject> root;
    rt::Ref<rt::GameObject> cachedOptionPanel;
    bool optionPanelLookupAttempted = false;
    rt::Ref<rt::GameObject> cachedMainTabMenu;
    bool mainTabMenuLookupAttempted = false;
};

// Builds the screen's widgets into its root (each part only when missing).
void BuildCashShopPanel(rt::GameObject& root);
// The hub's info popups "CostumeInfoPanel" and "PetInfoPanel" (closed), when missing.
void BuildCashShopInfoPopups(rt::GameObject& optionPanel);

}  // namespace game
