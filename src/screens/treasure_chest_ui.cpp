/*
 * Fills, opens and closes the chest reward panel, and builds its widgets when the canvas has none.
 * SetTreasureChestInfo binds a chest and resets its flags; SetTreasureContentsAndOpnePanel then
 * freezes time and has FillRow draw both rows from that chest. ClickGetButton opens the chest,
 * drops the binding and goes through ClosePanel, which restores time and music. Widgets are found
 * by path, so the object names given in BuildTreasureChestPanel must match the paths searched in
 * FindWidgets and FillRow.
 */
#include "screens/screen_lookups.h"
#include "screens/treasure_chest_ui.h"

#include <string>
#include <vector>

#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "items/item_icon_art.h"
#include "items/item_info.h"
#include "monsters/treasure_chest_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"
#include "screens/inventory_ui.h"
#include "screens/item_grid.h"
#include "screens/item_screen_widgets.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

using ScreenLookups::SetShown;

constexpr int kFirstMaterialJewel = 13500;
constexpr int kLastMaterialJewel = 13502;

}  // namespace

void TreasureChestUI::awake() {
    if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas")) {
        // The panel has to exist before FindWidgets runs, since the references are taken by path.
        if (!canvas->find("TreasureChestPanel")) BuildTreasureChestPanel(*canvas);
    }
    FindWidgets();
}

// With no panel the inner popup reference becomes null too, and FillRow then returns without
// drawing.
void TreasureChestUI::FindWidgets() {
    treasureChestPanelObj = scene().findIncludingInactive(kPanelPath);
    treasureChestInfoparent = treasureChestPanelObj ? treasureChestPanelObj->find("Popup/Popup") : nullptr;
}

void TreasureChestUI::SetTreasureChestInfo(TreasureChestInfo* chest) {
    treasureChestInfo = chest;
    // ClickGetButton leaves open set, so clearing it here is what lets the newly bound chest be
    // opened.
    open = false;
    adsCheck = true;
}

TreasureChestInfo* TreasureChestUI::GetTreasureChestInfo() const { return treasureChestInfo.get(); }

std::string TreasureChestUI::IconPathOf(int item) {
    // Both ends belong to the range: 13502 takes the material folder and 13503 the ordinary item
    // path.
    if (item >= kFirstMaterialJewel && item <= kLastMaterialJewel) return "Images/Material/" + ItemInfo::GetItemEnumName(item);
    return "Images/" + ItemInfo::GetItemPath(item);
}

// Draws one row from the bound chest. With two entries, boxes 0 and 1 are filled and the rest
// hidden; with six, only the first kBoxNum are drawn.
void TreasureChestUI::FillRow(int row, bool plus) {
    const TreasureChestInfo* chest = treasureChestInfo.get();
    rt::GameObject* parent = treasureChestInfoparent.get();
    rt::GameObject* line = parent ? parent->find("Contents/Content" + std::to_string(row)) : nullptr;
    if (!chest || !line) return;
    const std::vector<TreasureChestInfo::ItemSet>& list = plus ? chest->GetHavePlusItemInfo() : chest->GetHaveBasicItemInfo();
    const InventoryUI* inventory = gameObject().getComponent<InventoryUI>();
    const int shown = static_cast<int>(list.size());
    for (int i = 0; i < shown && i < kBoxNum; ++i) {
        const TreasureChestInfo::ItemSet& set = list[static_cast<std::size_t>(i)];
        rt::GameObject* box = line->find("ItemBox" + std::to_string(i));
        if (!box) continue;
        SetShown(box, true);
        // The rarity indexes the colour and frame arrays below, so it is clamped before use.
        const int r = ItemRarityTables::ClampRarity(ItemInfo::ItemRarity(set.item));
        const auto ri = static_cast<std::size_t>(r);
        // The host's InventoryUI supplies the colour and frame; the rarity tables and the frame
        // path stand in when it is absent or has no frame for this rarity.
        if (rt::Image* back = box->getComponent<rt::Image>())
            back->setColor(inventory ? inventory->iconBackColor[ri] : ItemRarityTables::IconBackColor(r));
        if (rt::Image* frame = rt::findComponent<rt::Image>(*box, "GradeFrame"))
            frame->setSprite(inventory && inventory->iconFrame[ri] ? inventory->iconFrame[ri] : rt::Art::sprite(ItemFramePath(r)));
        rt::Image* picture = rt::findComponent<rt::Image>(*box, "GradeFrame/Item");
        if (picture) picture->setSprite(IconCacheManager::GetIcon(IconPathOf(set.item)));
        rt::GameObject* number = box->find("NumberArea");
        // A single item shows no number: 1 hides the area, 2 shows it.
        const bool many = set.num > rt::BigInt(1);
        SetShown(number, many);
        rt::Text* count = number ? rt::findComponent<rt::Text>(*number, "Text") : nullptr;
        if (many && count) count->setText(ChangeLongToShortString::GetString(set.num));
        if (plus) {
            if (picture) picture->setColor(itemEnableImgColor);
            if (count) count->setColor(itemEnableTxColor);
        }
    }
    // Boxes outlive one opening, so those past the list are hidden or they would still show an
    // earlier chest's rewards.
    for (int i = shown; i < kBoxNum; ++i) SetShown(line->find("ItemBox" + std::to_string(i)), false);
}

void TreasureChestUI::SetTreasureContentsAndOpnePanel() {
    // Counted before the binding is tested, so requests with no chest bound are included.
    ++openRequestCount;
    if (!treasureChestInfo) return;
    if (!treasureChestPanelObj) FindWidgets();
    // Scaled time stands still until ClosePanel sets it to 1, so each opening needs a matching
    // close.
    rt::Time::setTimeScale(0.0f);
    SetShown(treasureChestPanelObj.get(), true);
    treasureChestPanelOn = true;
    FillRow(0, false);
    FillRow(1, true);
    if (rt::GameObject* parent = treasureChestInfoparent.get()) {
        if (rt::Text* label = rt::findComponent<rt::Text>(*parent, "MenuButtons/GetBt/Text"))
            label->setText(LocalizationManager::GetLocalizedString(TreasureChestUI::kTextTable, "AllRewardBt"));
    }
    if (SoundEffectManager* fx = rt::findComponent<SoundEffectManager>(scene(), "FxManager")) fx->UsePopupOnSound();
    if (BackgroundMusicManager* music = rt::findComponent<BackgroundMusicManager>(scene(), "BgmManager"))
        music->SetPauseAudio(true);
}

void TreasureChestUI::ClickGetButton() {
    TreasureChestInfo* chest = treasureChestInfo.get();
    if (!chest) return;
    if (!open) {
        // Set before the call, so a click arriving while the chest is being opened cannot open it
        // again.
        open = true;
        chest->ForceKillAndOpen(adsCheck);
    }
    // Released only after the opening, which needs both the chest and adsCheck. A further click
    // then stops at the null test above.
    treasureChestInfo = nullptr;
    adsCheck = false;
    ClosePanel();
}

// Leaves the chest and its flags alone. The time scale becomes 1 whatever it was before the panel
// opened.
void TreasureChestUI::ClosePanel() {
    if (!treasureChestPanelObj) FindWidgets();
    SetShown(treasureChestPanelObj.get(), false);
    treasureChestPanelOn = false;
    rt::Time::setTimeScale(1.0f);
    if (SoundEffectManager* fx = rt::findComponent<SoundEffectManager>(scene(), "FxManager")) fx->UseButtonSound();
    if (BackgroundMusicManager* music = rt::findComponent<BackgroundMusicManager>(scene(), "BgmManager"))
        music->SetPauseAudio(false);
}

// ---------------------------------------------------------------- the widgets

void BuildTreasureChestPanel(rt::GameObject& canvas) {
    using namespace ItemScreenWidgets;
    // An existing panel is left as it is, whether or not its parts are complete.
    if (canvas.find("TreasureChestPanel")) return;
    rt::GameObject* panel = rt::ui::ensureChild(canvas, "TreasureChestPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);
    rt::GameObject* outer = rt::ui::ensureChild(*panel, "Popup");
    rt::ui::place(outer, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* popup = Box(*outer, "Popup", {0.0f, 0.0f}, {900.0f, 640.0f});
    rt::ui::plate(*popup, kPanelPlate, true);
    rt::ui::panelLabel(*popup, "TitleTx", 44.0f, {0.0f, 270.0f}, {800.0f, 70.0f})
        ->setText(LocalizationManager::GetLocalizedString(TreasureChestUI::kTextTable, "TreasureChestTitle"));
    rt::GameObject* contents = Box(*popup, "Contents", {0.0f, 20.0f}, {860.0f, 400.0f});
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? 100.0f : -110.0f;
        rt::GameObject* line = Box(*contents, "Content" + std::to_string(row), {0.0f, y}, {860.0f, 190.0f});
        rt::ui::plate(*line, kBarPlate, false);
        if (row == 1) {
            rt::Text* bonus = rt::ui::panelLabel(*line, "BonusTx", 28.0f, {-340.0f, 0.0f}, {160.0f, 60.0f});
            bonus->setText(LocalizationManager::GetLocalizedString(TreasureChestUI::kTextTable, "BonusReward"));
            bonus->setColor(kFocusColor);
            bonus->setAutoSize(true);
            bonus->setAutoSizeRange(16.0f, 28.0f);
        }
        for (int i = 0; i < TreasureChestUI::kBoxNum; ++i) {
            // The boxes sit at x offsets -170, 0, 170 and 340, which leaves the left end of row 1
            // to the bonus label at -340.
            rt::GameObject* box = Box(*line, "ItemBox" + std::to_string(i), {-170.0f + 170.0f * static_cast<float>(i), 0.0f},
                                      {150.0f, 150.0f});
            BuildItemBoxParts(*box, 30.0f);
            // Boxes start hidden; FillRow shows those that have an entry.
            box->setActive(false);
        }
    }
    rt::GameObject* menu = Box(*popup, "MenuButtons", {0.0f, -250.0f}, {800.0f, 110.0f});
    rt::GameObject* get = Box(*menu, "GetBt", {0.0f, 0.0f}, {360.0f, 100.0f});
    rt::ui::plate(*get, kConfirmPlate, true);
    rt::ui::label(*get, "Text", 38.0f, rt::Alignment::MiddleCenter)
        ->setText(LocalizationManager::GetLocalizedString(TreasureChestUI::kTextTable, "AllRewardBt"));
    ScreenButton<TreasureChestUI>(*get, [](TreasureChestUI& ui) { ui.ClickGetButton(); });
    panel->setActive(false);
}

}  // namespace game
