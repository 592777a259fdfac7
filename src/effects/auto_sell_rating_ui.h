// Automatic selling of picked-up equipment by rarity, on the host object "GameManager".
//
// Equipment of a rarity marked for automatic sale is sold the moment it is picked up (the pick-up
// radar, the pick-up key and the collecting pets ask GetAutoSellRating), but only while the
// master switch is on and the merchant fairy pet is set now; only the rarities 0 (normal) to 3
// (legend) can be marked, so an upgraded legend (rarity 4) is never sold this way.
//
// Stored (protected store, booleans), read when the component is created: the master switch
// "AutoSellRatingOn" (default true, never written here) and the marks "AutoSellRating0" to
// "AutoSellRating3" (defaults true, true, false, false), each written when it changes.
//
// The panel "Canvas2"/"OptionPanel"/"AutoSellRatingPanel" (built on its first opening when the
// scene lacks it, closed) holds "Popup" with the four switch buttons "NormalBt", "RareBt",
// "UniqueBt" and "LegendBt", whose images show their mark. Closing it writes the pet page's
// auto-sell label ("Canvas"/"OptionPanel"/"CashShopPanel"/"Pet"/"LeftPanel"/"DetailPanel"/
// "AutoSellBt"/"Text", when that exists): the "ShopUI" text "Auto" while a mark is on, else
// "OFF". The overlay's "OptionPanel" is shown on opening and hidden on closing once none of its
// panels is open.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class PetManager;
class SoundEffectManager;

class AutoSellRatingUI : public rt::Component {
public:
    static constexpr int markableRarityNum = 4;
    static constexpr const char* kMasterKey = "AutoSellRatingOn";
    static constexpr const char* kRatingKeyPrefix = "AutoSellRating";  // + the rarity digit
    static constexpr std::array<bool, markableRarityNum> kDefaultRatings{true, true, false, false};
    static constexpr const char* kPanelPath = "OptionPanel/AutoSellRatingPanel";  // under "Canvas2"
    static constexpr std::array<const char*, markableRarityNum> kButtonNames{"NormalBt", "RareBt", "UniqueBt",
                                                                            "LegendBt"};
    static constexpr const char* kPetPageLabelPath =
        "OptionPanel/CashShopPanel/Pet/LeftPanel/DetailPanel/AutoSellBt/Text";  // under "Canvas"
    static constexpr const char* kOffLabel = "OFF";
    static constexpr const char* kToggleOnArt = "Images/UI/Toggle_On";
    static constexpr const char* kToggleOffArt = "Images/UI/Toggle_Off";

    // True exactly when `rarity` is 0 to 3, the master switch is on, the merchant fairy
    // (PetManager::PetType::MerchantFairy) is set now and that rarity is marked.
    bool GetAutoSellRating(int rarity) const;
    // True when at least one of the four marks is on.
    bool SellRatingOnCheck() const;
    // Opens the panel when closed (popup sound) and closes it when open (the pet page's label,
    // button sound). Nothing without the overlay canvas "Canvas2".
    void ClickAutoSellRatingPanel();
    // Flips the mark of rarity 0 to 3, stores it, shows it on its button and plays the switch-up
    // or switch-down sound; any other rarity changes nothing and plays the error sound.
    void ChangeValueAutoSellRating(int rarity);

    void awake() override;

    rt::Sprite toggleOnImg;
    rt::Sprite toggleOffImg;
    rt::Ref<rt::GameObject> autoSellRatingPanelObj;
    rt::Ref<SoundEffectManager> soundEffectManager;
    // The pets on the same host, found when created (or when first needed).
    mutable rt::Ref<PetManager> petManager;
    bool autoSellRatingOn = true;
    std::array<bool, markableRarityNum> rating = kDefaultRatings;
    bool autoSellRatingPopupOn = false;

private:
    // The panel, built under "Canvas2"/"OptionPanel" when the scene lacks it; none without
    // "Canvas2".
    rt::GameObject* Panel();
    void ShowRating(int rarity);
    void WritePetPageLabel();
    SoundEffectManager* Sounds();
};

// Builds the panel "OptionPanel"/"AutoSellRatingPanel" under `canvas2` (objects that exist are
// reused), closed; its buttons call the AutoSellRatingUI on "GameManager".
rt::GameObject* BuildAutoSellRatingPanel(rt::GameObject& canvas2);

}  // namespace game
