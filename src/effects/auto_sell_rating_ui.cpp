/*
 * Keeps one sale mark per rarity, answers whether a rarity is to be sold, and runs the panel that
 * edits the marks. awake loads the master switch and the marks from the store; a tap on a row's
 * button flips a mark in memory, stores it and then redraws that button. The panel is looked up
 * first and built only when it is needed. Its buttons find this component again through the scene,
 * so the builder needs no instance.
 */
#include "effects/auto_sell_rating_ui.h"

#include <string>

#include "effects/auto_option_panels.h"
#include "hud/localization_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "player/pet_manager.h"
#include "player/player_lookup.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

namespace panels = auto_option_panels;

constexpr const char* kRatingPanelName = "AutoSellRatingPanel";
// The rows' labels: the rarity words, in rarity order.
constexpr std::array<const char*, AutoSellRatingUI::markableRarityNum> kRarityKeys{"RarityNormal", "RarityRare",
                                                                                   "RarityUnique", "RarityLegend"};

// Rarity 2 gives "AutoSellRating2". Stored marks are found by this name, so a changed format would
// lose them and bring back the defaults.
std::string RatingKey(int rarity) { return AutoSellRatingUI::kRatingKeyPrefix + std::to_string(rarity); }

}  // namespace

void AutoSellRatingUI::awake() {
    CachedSibling(*this, petManager);
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    // Sprites assigned beforehand are kept; the art is loaded just for empty ones.
    if (!toggleOnImg) toggleOnImg = rt::Art::sprite(kToggleOnArt);
    if (!toggleOffImg) toggleOffImg = rt::Art::sprite(kToggleOffArt);
    // The search includes inactive objects because the overlay may be closed at this point. If the
    // panel is not found the reference stays empty, and Panel() deals with it at the first click.
    if (rt::GameObject* canvas2 = scene().findIncludingInactive("Canvas2"))
        autoSellRatingPanelObj = rt::Ref<rt::GameObject>(canvas2->find(kPanelPath));
    autoSellRatingOn = rt::SecurePrefs::getBool(kMasterKey, true);
    for (int r = 0; r < markableRarityNum; ++r)
        rating[static_cast<std::size_t>(r)] =
            rt::SecurePrefs::getBool(RatingKey(r), kDefaultRatings[static_cast<std::size_t>(r)]);
}

bool AutoSellRatingUI::GetAutoSellRating(int rarity) const {
    // The range test comes before the array access below, so a rarity of 4 or -1 gets false rather
    // than reading outside the marks.
    if (rarity < 0 || rarity >= markableRarityNum || !autoSellRatingOn) return false;
    const PetManager* pets = CachedSibling(*this, petManager);
    // The pet is asked about on each call and the answer is not kept, so changing the pet counts
    // from the next query.
    if (!pets || !pets->IsNowSameNowSetPetNum(PetManager::PetType::MerchantFairy)) return false;
    return rating[static_cast<std::size_t>(rarity)];
}

// Looks at the marks alone; the master switch and the pet play no part, unlike in
// GetAutoSellRating.
bool AutoSellRatingUI::SellRatingOnCheck() const {
    for (bool on : rating)
        if (on) return true;
    return false;
}

// Repeats the lookup until the manager is found. The result can still be null, so callers test it
// before playing a sound.
SoundEffectManager* AutoSellRatingUI::Sounds() {
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    return soundEffectManager.get();
}

rt::GameObject* AutoSellRatingUI::Panel() {
    if (rt::GameObject* panel = autoSellRatingPanelObj.get()) return panel;
    rt::GameObject* canvas2 = scene().findIncludingInactive("Canvas2");
    if (!canvas2) return nullptr;
    autoSellRatingPanelObj = rt::Ref<rt::GameObject>(BuildAutoSellRatingPanel(*canvas2));
    return autoSellRatingPanelObj.get();
}

// Indexes without a range check: callers pass 0 to 3. A missing panel, button or image means there
// is nothing to redraw.
void AutoSellRatingUI::ShowRating(int rarity) {
    rt::GameObject* panel = autoSellRatingPanelObj.get();
    rt::GameObject* bt = panel ? panel->find(std::string("Popup/") + kButtonNames[static_cast<std::size_t>(rarity)])
                               : nullptr;
    if (rt::Image* img = bt ? bt->getComponent<rt::Image>() : nullptr)
        img->setSprite(rating[static_cast<std::size_t>(rarity)] ? toggleOnImg : toggleOffImg);
}

void AutoSellRatingUI::WritePetPageLabel() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* label = canvas ? canvas->find(kPetPageLabelPath) : nullptr;
    rt::Text* text = label ? label->getComponent<rt::Text>() : nullptr;
    if (!text) return;
    text->setText(SellRatingOnCheck() ? LocalizationManager::GetLocalizedString("ShopUI", "Auto") : kOffLabel);
}

void AutoSellRatingUI::ClickAutoSellRatingPanel() {
    rt::GameObject* panel = Panel();
    if (!panel) return;
    // The flag flips only once a panel is at hand, so a click without the overlay leaves it
    // matching what is shown.
    autoSellRatingPopupOn = !autoSellRatingPopupOn;
    // An active panel under an inactive layer would stay invisible, so the layer is switched on
    // first.
    if (autoSellRatingPopupOn && panel->parent() && !panel->parent()->activeSelf()) panel->parent()->setActive(true);
    panel->setActive(autoSellRatingPopupOn);
    if (autoSellRatingPopupOn) {
        // The images are refreshed at each opening, since a newly built panel has buttons with no
        // sprite yet.
        for (int r = 0; r < markableRarityNum; ++r) ShowRating(r);
        if (SoundEffectManager* sounds = Sounds()) sounds->UsePopupOnSound();
    } else {
        // Must follow the setActive call above: the layer is hidden only if this panel already
        // counts as inactive.
        auto_option_panels::HideOptionPanelIfIdle(panel);
        WritePetPageLabel();
        if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
    }
}

void AutoSellRatingUI::ChangeValueAutoSellRating(int rarity) {
    SoundEffectManager* sounds = Sounds();
    if (rarity < 0 || rarity >= markableRarityNum) {
        if (sounds) sounds->UseErrorSound();
        return;
    }
    // A reference into the array, so the stored value, the button image and the choice of sound
    // below all use the flipped mark.
    bool& mark = rating[static_cast<std::size_t>(rarity)];
    mark = !mark;
    {
        rt::SaveScope scope;
        rt::SecurePrefs::setBool(RatingKey(rarity), mark);
    }
    ShowRating(rarity);
    if (!sounds) return;
    if (mark) sounds->UseSwitchUpSound();
    else sounds->UseSwitchDownSound();
}

rt::GameObject* BuildAutoSellRatingPanel(rt::GameObject& canvas2) {
    constexpr float kWidth = 820.0f;
    constexpr float kRowHeight = 110.0f;
    rt::GameObject& popup = panels::EnsurePanelPopup(canvas2, kRatingPanelName, kWidth, 720.0f);
    rt::Scene& sc = canvas2.scene();
    rt::Text* title = panels::Label(popup, "Title", 0.0f, 290.0f, kWidth - 80.0f, 90.0f, panels::kTextTable, "AutoSellRating", 46.0f);
    title->setAlignment(rt::Alignment::MiddleCenter);
    title->setBold(true);
    for (int r = 0; r < AutoSellRatingUI::markableRarityNum; ++r) {
        // Rows go down from 170 in steps of 110: 170, 60, -50 and -160.
        const float y = 170.0f - static_cast<float>(r) * kRowHeight;
        panels::Label(popup, std::string(AutoSellRatingUI::kButtonNames[static_cast<std::size_t>(r)]) + "Label", -130.0f,
                      y, 480.0f, 90.0f, panels::kTextTable, kRarityKeys[static_cast<std::size_t>(r)], 40.0f);
        // The row number is captured by value and the component is looked up at each tap, so no
        // pointer to it is held. The scene is captured by reference and must outlive the button.
        panels::ImageButton(popup, AutoSellRatingUI::kButtonNames[static_cast<std::size_t>(r)], 250.0f, y, 180.0f, 90.0f,
                            [&sc, r] {
                                if (auto* ui = rt::findComponent<AutoSellRatingUI>(sc, "GameManager"))
                                    ui->ChangeValueAutoSellRating(r);
                            });
    }
    rt::GameObject* close = panels::ImageButton(popup, "CloseBt", 0.0f, -280.0f, 320.0f, 100.0f, [&sc] {
        // The click method is a toggle; without this test a tap arriving when the panel is already
        // closed would open it again.
        if (auto* ui = rt::findComponent<AutoSellRatingUI>(sc, "GameManager"))
            if (ui->autoSellRatingPopupOn) ui->ClickAutoSellRatingPanel();
    });
    close->getComponent<rt::Image>()->setSprite(rt::Art::sprite("Images/UI/Button_Ok"));
    rt::Text* ok = panels::Label(*close, "Text", 0.0f, 0.0f, 300.0f, 90.0f, "Stage", "OK", 40.0f);
    // Label aligns its text to the left, so centring has to come after it.
    ok->setAlignment(rt::Alignment::MiddleCenter);
    // The popup's parent is the panel itself, which is what Panel() stores and switches on and
    // off.
    return popup.parent();
}

}  // namespace game
