// The equipment option filter, on the host object "GameManager": for each equipment type the
// option kinds the player looks for and how many of them an item must carry. Every item grid
// draws matching equipment with the glow material, the detail popups underline the values of the
// matching options and the shops' automatic selection for sale leaves matching items alone.
//
// The saved filter is class-wide: read once per run from the protected store under
// "EquipmentFilterData" (entries "type:kind,kind,...:count" joined by "|", e.g.
// "1:4,1000:2|3:11:1"), shared by every screen and changed only by OnConfirm. The stored text is
// outside input (a damaged store or a cloud copy): it is read without throwing, a broken entry or
// kind is dropped, a type outside 1..7 is ignored and a count is limited to 1..4.
//
// The popup "Canvas"/"OptionPanel"/"EquipmentsFilterPanel" (built in code when missing, hidden)
// is edited on a working copy: "Popup" with "Text_Title", the tab buttons under
// "EquipmentsRect"/"Contents" (each with "Text"), the option boxes under "OptionsRect"/"Contents"
// (each with "Text" and "CheckBox"), "OptionNumBox" with "NoneItemTx", "PlusBt" and "MinusBt", and
// "OkBt", "CancelBt" and "Button_Close". Closing it (cancel, the cancel key) drops the working copy.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/core/math.h"
#include "screens/item_grid.h"

namespace rt {
class GameObject;
}

namespace game {

class EquipmentsFilterNavigation;

class EquipmentsFilterUI : public rt::Component {
public:
    using Sets = std::map<int, std::set<int>>;
    using Counts = std::map<int, int>;
    struct Filter {
        Sets options;
        Counts counts;
        bool operator==(const Filter&) const = default;
    };
    struct OptionBox {
        const char* box;
        int kind;
        const char* table;
        const char* key;
    };

    static constexpr const char* kStoreKey = "EquipmentFilterData";
    static constexpr const char* kGlowMaterialPath = "Materials/ItemFilterGlow_Mat";
    static constexpr const char* kPanelPath = "Canvas/OptionPanel/EquipmentsFilterPanel";
    static constexpr const char* kTextTable = "Inventory";
    static constexpr int SPECIAL_MARKER = static_cast<int>(ItemInfo::ItemOption::FireSkUp);
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 4;
    static constexpr int kTabNum = 7;
    static constexpr int kOptionBoxNum = 26;
    static constexpr std::array<int, kTabNum> tabToEquipType = {1, 3, 2, 4, 5, 7, 6};
    static constexpr std::array<const char*, kTabNum> equipTabNames = {"Weapon", "Helmet", "Armor", "Shoes",
                                                                       "Ring",   "Earring", "Necklace"};
    static const std::array<OptionBox, kOptionBoxNum>& OptionBoxes();
    // The kinds offered for an equipment type (the marker included); empty outside 1..7.
    static const std::set<int>& ValidOptions(int equipType);
    static constexpr rt::Color tabNormalColor{0.0f, 0.0f, 0.0f, 0.298f};
    static constexpr rt::Color tabSelectedColor{0.3f, 0.3f, 0.3f, 0.298f};

    // --- The stored form ---
    static Filter Parse(std::string_view text);
    static std::string Format(const Filter& filter);
    // Whether `item` carries at least the required number of the kinds `filter` holds for its type.
    static bool Matches(const Filter& filter, const ItemInfo& item);

    // --- The saved filter, read once per run ---
    static const Filter& Saved();
    static bool IsSpecialFilterOption(int option) { return option >= 1000 && option <= ItemInfo::specialOptionEnd; }

    // --- What every item screen asks ---
    bool ShouldHighlightItem(const ItemInfo& item) const { return Matches(Saved(), item); }
    // Whether the saved filter of the type holds the kind, or the marker while the kind is special.
    // Virtual so that a test can stand in a filter.
    virtual bool IsOptionInFilter(ItemInfo::EquipmentType type, ItemInfo::ItemOption option) const;
    // The material of a highlighted item's picture and frame.
    CellMaterial GetFilterGlowMaterial() const { return CellMaterial::FilterGlow; }
    // An option value text with its value part underlined: a green or red difference at its end
    // ("<color=#26C81C>" or "<color=#B70E0A>" on) stays as it is; a colour tag the value part
    // opens with stays outside the underline, and so does its closing tag.
    static std::string AddUnderlineToValue(std::string_view text);

    // --- The popup ---
    void awake() override;
    void onLanguageChanged() override;
    void SetFilterPanelOn(bool on);
    void OnEquipTabClick(int index);
    void OnOptionToggle(int optionIndex);
    void OnRequiredCountChange(int delta);
    void OnConfirm();
    void OnCancel();
    void RefreshRuntimeLocale();

    int CurrentEquipType() const { return tabToEquipType[static_cast<std::size_t>(currentEquipTab)]; }
    const Filter& WorkingCopy() const { return temp; }
    // The working count of the current type (1 without one).
    int WorkingCount() const;
    rt::GameObject* PanelObj() const { return panelObj.get(); }

    bool panelOn = false;
    int currentEquipTab = 0;

private:
    static inline Filter savedFilter{};
    static inline bool isLoaded = false;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("EquipmentsFilterUI", rt::StaticSpan::Program, savedFilter, isLoaded);

    bool EnsurePanel();
    void DrawAll();
    void DrawTabs();
    void DrawBoxes();
    void DrawCount();
    void ButtonSound();
    void PopupSound();

    Filter temp;
    rt::Ref<rt::GameObject> panelObj;
};

}  // namespace game
