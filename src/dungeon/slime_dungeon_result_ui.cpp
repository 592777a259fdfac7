/*
 * Builds and runs the popup that closes a slime dungeon run. ShowResult stores the run's data,
 * sets the time scale to 0 and starts a chain of routines: a fade-in, level and resources counting
 * up side by side, then the earned items appearing one after another. Because game time stands
 * still meanwhile, the waits and animations run on real time. The builder creates the widget tree
 * and the other methods find its parts by path, so child names must match on both sides. The panel
 * is reused between showings, so ShowResult resets what the previous one left. OnCloseClick stops
 * the chain, restores the time scale and hands over to the portal for the way home.
 */
#include "dungeon/slime_dungeon_result_ui.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "dungeon/drop_info_box.h"
#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "effects/icon_cache_manager.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "items/item_info.h"
#include "demonrealm/demon_equipment_sets.h"
#include "dungeon/dungeon_file_helpers.h"
#include "navigation/panel_navigation.h"
#include "navigation/slime_dungeon_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"
#include "screens/item_grid.h"

namespace game {

namespace {

using rt::Color;
using rt::Vec2;

// Alpha 170 of 255 leaves about a third of the game picture visible behind the popup.
constexpr Color kResultBackdrop = Color::rgb8(0, 0, 0, 170);
constexpr Color kResultPlate = Color::rgb8(20, 34, 24, 245);
constexpr Color kResultSectionPlate = Color::rgb8(12, 22, 16, 255);
constexpr Color kButtonPlate = Color::rgb8(60, 150, 70, 255);
constexpr Color kBarBack = Color::rgb8(40, 40, 52, 255);
constexpr Color kBarFill = Color::rgb8(120, 200, 90, 255);

// Both ways out of the popup come through here: the labelled OK button and the small X in the
// corner run the same OnCloseClick. The listener holds the scene and looks the result component up
// at each click, so the button keeps no pointer to a component that may be gone by then; if none
// is found, the click does nothing.
void CloseButton(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size, bool labelled) {
    rt::GameObject* bt = rt::ui::ensureChild(parent, name);
    rt::ui::place(bt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    rt::ui::plate(*bt, labelled ? kButtonPlate : Color::rgb8(90, 40, 40, 255), true);
    bt->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = bt->scene()] {
        if (auto* result = rt::findComponent<SlimeDungeonResultUI>(scene, SlimeMonsterRegenSystem::kObjectName))
            result->OnCloseClick();
    });
    rt::ui::panelLabel(*bt, "Text", labelled ? 34.0f : 40.0f, {}, size)
        ->setText(labelled ? StageManager::StageText("SlimeCloseBt") : std::string("X"));
}

// A counter "name" with its caption and its value text "Text".
void Counter(rt::GameObject& parent, std::string_view name, Vec2 pos, const std::string& caption) {
    // The name becomes part of the path ShowResources writes to, for example "Popup/Gold/Text".
    // The value label stays without text here; the caption is set once, at build time.
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {280.0f, 100.0f});
    rt::ui::plate(*go, kResultSectionPlate, false);
    rt::ui::panelLabel(*go, "Caption", 26.0f, {0.0f, 25.0f}, {260.0f, 40.0f})->setText(caption);
    rt::ui::panelLabel(*go, "Text", 34.0f, {0.0f, -20.0f}, {260.0f, 50.0f});
}

using dungeon_files::TextAt;

// A path that leads to no text is skipped silently, so a renamed child shows up as a label that no
// longer changes, not as an error.
void SetText(rt::GameObject* root, std::string_view path, const std::string& text) {
    if (rt::Text* t = TextAt(root, path)) t->setText(text);
}

}  // namespace

// Lays out the fixed parts and leaves the panel hidden. Captions that do not depend on the run are
// localized here once; title, difficulty, time and amounts are written by ShowResult and the
// routines.
void BuildSlimeDungeonResultPanel(rt::GameObject& canvas) {
    rt::GameObject* panel = rt::ui::ensureChild(canvas, SlimeDungeonResultUI::kPanelName);
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kResultBackdrop, true);
    panel->getOrAddComponent<rt::CanvasGroup>();
    rt::GameObject* popup = rt::ui::ensureChild(*panel, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1240.0f, 940.0f});
    rt::ui::plate(*popup, kResultPlate, true);
    rt::ui::panelLabel(*popup, "Text_Title", 52.0f, {0.0f, 410.0f}, {1000.0f, 80.0f});
    rt::ui::panelLabel(*popup, "Text_Dif", 32.0f, {0.0f, 350.0f}, {1000.0f, 46.0f});
    rt::ui::panelLabel(*popup, "Text_Time", 34.0f, {0.0f, 300.0f}, {1000.0f, 46.0f});
    // The level and its bar.
    rt::GameObject* level = rt::ui::ensureChild(*popup, "Level");
    rt::ui::place(level, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-470.0f, 220.0f}, {200.0f, 70.0f});
    rt::ui::panelLabel(*level, "Text", 36.0f, {}, {200.0f, 70.0f});
    rt::GameObject* bar = rt::ui::ensureChild(*popup, "Slider_Exp");
    rt::ui::place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 220.0f}, {880.0f, 54.0f});
    rt::ui::plate(*bar, kBarBack, false);
    rt::GameObject* area = rt::ui::ensureChild(*bar, "Fill Area");
    rt::ui::place(area, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* fill = rt::ui::ensureChild(*area, "Fill");
    rt::ui::place(fill, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*fill, kBarFill, false);
    rt::Slider* slider = bar->getOrAddComponent<rt::Slider>();
    slider->setFillRect(rt::rectOf(*fill));
    // The bar works in 0 to 1 while levels are kept in percent, so ShowLevel divides by 100. It is
    // a display, hence not interactable.
    slider->setMinValue(0.0f);
    slider->setMaxValue(1.0f);
    slider->setInteractable(false);
    rt::ui::panelLabel(*bar, "Tx", 30.0f, {}, {880.0f, 54.0f});
    Counter(*popup, "Exp", {-320.0f, 110.0f}, LocalizationManager::GetLocalizedString("Informations", "Exp"));
    Counter(*popup, "Gold", {0.0f, 110.0f}, LocalizationManager::GetLocalizedString("Informations", "Gold"));
    Counter(*popup, "Zirl", {320.0f, 110.0f}, LocalizationManager::GetLocalizedString("Informations", "Gem"));
    // The earned items: two rows of six.
    rt::GameObject* scroll = rt::ui::ensureChild(*popup, "ScrollRect");
    rt::ui::place(scroll, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -140.0f}, {1160.0f, 340.0f});
    rt::ui::plate(*scroll, kResultSectionPlate, false);
    rt::GameObject* contents = rt::ui::ensureChild(*scroll, "Contents");
    rt::ui::place(contents, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::panelLabel(*contents, "NoneItemTx", 32.0f, {}, {1000.0f, 60.0f})
        ->setText(StageManager::StageText("SlimeNoItem"));
    // The slots are created up front and hidden; RevealItems fills and shows them by index. Column
    // is i % 6 and row is i / 6: slot 7 is column 1, row 1, at x = -475 + 190 = -285 and y = 80 -
    // 165 = -85.
    for (int i = 0; i < SlimeDungeonResultUI::kItemSlots; ++i) {
        rt::GameObject* slot = rt::ui::ensureChild(*contents, "Item" + std::to_string(i));
        const Vec2 at{-475.0f + 190.0f * static_cast<float>(i % 6), 80.0f - 165.0f * static_cast<float>(i / 6)};
        rt::ui::place(slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {180.0f, 160.0f});
        // The plate is invisible but gives the whole slot area a graphic for the pointer, which
        // the hover events set in RevealItems rely on. The icon itself is taken out of raycasts so
        // that it does not get in between.
        rt::ui::plate(*slot, Color::clear(), true);
        rt::GameObject* frame = rt::ui::ensureChild(*slot, "Image");
        rt::ui::place(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 22.0f}, {100.0f, 100.0f});
        // A neutral colour for rarity 0; RevealItems replaces it with the colour of the item's
        // rarity.
        rt::ui::plate(*frame, ItemRarityTables::IconBackColor(0), false);
        rt::GameObject* img = rt::ui::ensureChild(*frame, "Img");
        rt::ui::place(img, {0.1f, 0.1f}, {0.9f, 0.9f});
        rt::Image* icon = img->getOrAddComponent<rt::Image>();
        icon->setRaycastTarget(false);
        icon->setPreserveAspect(true);
        rt::ui::panelLabel(*slot, "Text_Value", 22.0f, {0.0f, -55.0f}, {180.0f, 50.0f});
        slot->setActive(false);
    }
    CloseButton(*popup, "OkBt", {0.0f, -395.0f}, {300.0f, 100.0f}, true);
    CloseButton(*popup, "Button_Close", {570.0f, 420.0f}, {80.0f, 80.0f}, false);
    DropInfoBox::Build(*panel, "ItemInfoBox");
    panel->setActive(false);
}

// ---------------------------------------------------------------- the animation rules

SlimeDungeonResultUI::LevelFrame SlimeDungeonResultUI::LevelAt(int startLevel, float startPer, int endLevel,
                                                               float endPer, float t) {
    // Spreads t over the distance in levels, so the bar fills at a steady speed across level-ups.
    // From level 3 at 40 % to level 5 at 50 % the distance is 0.6 + 1 + 0.5 = 2.1; at t = 0.5, p
    // is 1.05, less the first 0.6 leaves 0.45, which is level 4 at 45 %.
    t = std::clamp(t, 0.0f, 1.0f);
    // Without a level-up the percentage moves in a straight line: 20 to 50 at t = 0.25 gives 27.5.
    if (endLevel <= startLevel)
        return {startLevel, startPer + (endPer - startPer) * t};
    const int levels = endLevel - startLevel;
    const float r = (100.0f - startPer) / 100.0f;
    const float e = endPer / 100.0f;
    float p = t * (r + static_cast<float>(levels - 1) + e);
    // With startPer at 100, r is 0 and p is never below it, so the division by r is not reached
    // and the count goes straight on to the next level.
    if (p < r) return {startLevel, startPer + (100.0f - startPer) * std::clamp(p / r, 0.0f, 1.0f)};
    p -= r;
    int k = 1;
    // Each full level passed costs 1.0 of p. Stopping at k == levels keeps the result from going
    // beyond endLevel and leaves the rest of p for the last, partial level.
    while (k < levels && p >= 1.0f) {
        ++k;
        p -= 1.0f;
    }
    if (k < levels) return {startLevel + k, p * 100.0f};
    // An end at 0 % has no segment of its own: it is reached at once.
    if (e <= 0.0f) return {endLevel, endPer};
    // The clamp absorbs rounding in the sums above, which could otherwise push the bar slightly
    // past endPer at t = 1.
    return {endLevel, endPer * std::clamp(p / e, 0.0f, 1.0f)};
}

std::string SlimeDungeonResultUI::PercentText(float percent) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(percent));
    return buf;
}

// The final amount is formatted from the BigInt itself. A double holds about 15 to 17 significant
// digits, so the scaled steps on the way may be inexact for large amounts, but the last text is
// not.
std::string SlimeDungeonResultUI::ResourceText(const rt::BigInt& amount, float t) {
    const rt::BigInt v = t >= 1.0f ? amount : rt::BigInt::fromDouble(amount.toDouble() * static_cast<double>(t));
    return "+" + ChangeLongToShortString::GetString(v);
}

// Steps are cut to whole numbers: 7 at t = 0.5 shows +3. From t = 1 the amount is used as it is.
std::string SlimeDungeonResultUI::ZirlText(int amount, float t) {
    const int v = t >= 1.0f ? amount : static_cast<int>(static_cast<double>(amount) * static_cast<double>(t));
    return "+" + std::to_string(v);
}

// A single unit shows just its name; a count of 3 adds " x3".
std::string SlimeDungeonResultUI::ItemSlotText(int id, int count) {
    ItemInfo item;
    item.SettingItem(1, id, 1);
    std::string name = item.GetItemName();
    if (count > 1) name += " x" + std::to_string(count);
    return name;
}

// ---------------------------------------------------------------- the panel

void SlimeDungeonResultUI::onDestroy() {
    // OnCloseClick has already cleared the flag if the popup was closed, so this covers a
    // component destroyed while its popup is still up. The panel hangs below the canvas and has to
    // be hidden separately.
    if (shown) SetHudFlag(false);
    if (rt::GameObject* p = panel.get()) p->setActive(false);
}

rt::GameObject* SlimeDungeonResultUI::Panel() {
    // Looks up or builds the panel on first use and keeps the reference. The Show methods and
    // routines read that reference directly and never build, so ShowResult has to call this before
    // them. Without a canvas the result is null.
    if (!panel) {
        rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
        if (!canvas) return nullptr;
        if (!canvas->find(kPanelName)) BuildSlimeDungeonResultPanel(*canvas);
        panel = canvas->find(kPanelName);
    }
    return panel.get();
}

void SlimeDungeonResultUI::SetHudFlag(bool on) {
    if (auto* hud = rt::findComponent<CharControlUI>(scene(), "GameManager")) hud->slimeResultPopupOn = on;
}

void SlimeDungeonResultUI::ShowResult(const SlimeDungeonResultData& data) {
    lastData = data;
    shown = true;
    // From here until OnCloseClick anything waiting on scaled time stands still.
    rt::Time::setTimeScale(0.0f);
    SetHudFlag(true);
    rt::GameObject* p = Panel();
    if (!p) return;
    p->setActive(true);
    // The keys and the pad drive the popup through the slime navigation from now on.
    if (auto* nav = rt::findComponent<SlimeDungeonNavigation>(scene(), "GameManager")) nav->RegisterResultUI(this);
    const StageManager* stage = rt::findComponent<StageManager>(scene(), "GameManager");
    SetText(p, "Popup/Text_Title",
            stage ? StageManager::StageText(StageManager::OtherWorldTypeName(stage->other.type)) : "");
    // Without a stage manager, or with a difficulty below 1, the line stays empty.
    const int dif = stage ? stage->GetDifficultLevel() : 0;
    SetText(p, "Popup/Text_Dif", dif < 1 ? std::string() : StageManager::GetDifficultString(dif));
    SetText(p, "Popup/Text_Time", std::to_string(static_cast<long long>(data.maxTime)) +
                                      LocalizationManager::GetLocalizedString("Informations", "Sec"));
    // Slots, the "no item" text and the info box may still be visible from an earlier result;
    // RevealItems turns on what this run needs.
    for (int i = 0; i < kItemSlots; ++i)
        if (rt::GameObject* slot = p->find("Popup/ScrollRect/Contents/Item" + std::to_string(i))) slot->setActive(false);
    if (rt::GameObject* none = p->find("Popup/ScrollRect/Contents/NoneItemTx")) none->setActive(false);
    if (rt::GameObject* box = p->find("ItemInfoBox")) box->setActive(false);
    displayedItemTypes.clear();
    // The start values are written before the fade, so the panel does not fade in with the
    // previous run's numbers.
    ShowLevel({data.startLevel, data.startExpPer});
    ShowResources(0.0f);
    // A presentation still in progress would keep writing to the same labels, so it is stopped
    // before the new one starts.
    stopRoutine(kPresentRoutine);
    startRoutine(kPresentRoutine, Present());
}

void SlimeDungeonResultUI::ShowLevel(const LevelFrame& f) {
    rt::GameObject* p = panel.get();
    SetText(p, "Popup/Level/Text", "Lv." + std::to_string(f.level));
    if (rt::GameObject* bar = p ? p->find("Popup/Slider_Exp") : nullptr) {
        // Set without notifying, so the animation does not fire the slider's change listeners on
        // each frame.
        if (rt::Slider* s = bar->getComponent<rt::Slider>()) s->setValueWithoutNotify(f.percent / 100.0f);
    }
    SetText(p, "Popup/Slider_Exp/Tx", PercentText(f.percent));
}

void SlimeDungeonResultUI::ShowResources(float t) {
    rt::GameObject* p = panel.get();
    SetText(p, "Popup/Exp/Text", ResourceText(lastData.earnedExp, t));
    SetText(p, "Popup/Gold/Text", ResourceText(lastData.earnedGold, t));
    SetText(p, "Popup/Zirl/Text", ZirlText(lastData.earnedZirl, t));
}

// A panel without a canvas group skips the fade and Present carries on. A duration of 0 skips the
// loop, so nothing is divided by it, and the alpha still ends at 1.
rt::Routine SlimeDungeonResultUI::FadeIn() {
    rt::CanvasGroup* group = panel ? panel->getComponent<rt::CanvasGroup>() : nullptr;
    if (!group) co_return;
    const float start = rt::Time::realtimeSinceStartup();
    group->setAlpha(0.0f);
    for (float elapsed = 0.0f; elapsed < fadeDuration; elapsed = rt::Time::realtimeSinceStartup() - start) {
        group->setAlpha(std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
        co_await rt::NextFrame{};
    }
    group->setAlpha(1.0f);
}

rt::Routine SlimeDungeonResultUI::LevelAnimation() {
    const SlimeDungeonResultData& d = lastData;
    const float start = rt::Time::realtimeSinceStartup();
    for (float elapsed = 0.0f; elapsed < animationDuration; elapsed = rt::Time::realtimeSinceStartup() - start) {
        ShowLevel(LevelAt(d.startLevel, d.startExpPer, d.endLevel, d.endExpPer, elapsed / animationDuration));
        co_await rt::NextFrame{};
    }
    // The last frame of the loop falls somewhere short of the end, so the exact end values are
    // written afterwards. The flag comes last because Present waits for it before revealing items.
    ShowLevel({d.endLevel, d.endExpPer});
    levelDone = true;
}

rt::Routine SlimeDungeonResultUI::ResourceAnimation() {
    const float start = rt::Time::realtimeSinceStartup();
    for (float elapsed = 0.0f; elapsed < animationDuration; elapsed = rt::Time::realtimeSinceStartup() - start) {
        ShowResources(elapsed / animationDuration);
        co_await rt::NextFrame{};
    }
    ShowResources(1.0f);
    resourcesDone = true;
}

rt::Routine SlimeDungeonResultUI::RevealItems() {
    displayedItemTypes.clear();
    rt::GameObject* p = panel.get();
    if (!p) co_return;
    rt::GameObject* none = p->find("Popup/ScrollRect/Contents/NoneItemTx");
    if (lastData.earnedItems.empty()) {
        if (none) none->setActive(true);
        co_return;
    }
    if (none) none->setActive(false);
    int index = 0;
    // Items beyond kItemSlots are not shown. displayedItemTypes grows by one per step even if a
    // slot is not found, so its index stays equal to the slot number that SetSlimeItemInfoBox
    // receives.
    for (const auto& [id, count] : lastData.earnedItems) {
        if (index >= kItemSlots) break;
        rt::GameObject* slot = p->find("Popup/ScrollRect/Contents/Item" + std::to_string(index));
        if (slot) {
            ItemInfo sample;
            sample.SettingItem(1, id, 1);
            const int rarity = ItemRarityTables::ClampRarity(sample.ThisItemRarity());
            if (rt::GameObject* frame = slot->find("Image")) {
                if (rt::Image* back = frame->getComponent<rt::Image>())
                    back->setColor(ItemRarityTables::IconBackColor(rarity));
            }
            if (rt::GameObject* img = slot->find("Image/Img")) {
                if (rt::Image* icon = img->getComponent<rt::Image>())
                    icon->setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(id)));
            }
            SetText(slot, "Text_Value", ItemSlotText(id, count));
            rt::EventTrigger* trigger = slot->getOrAddComponent<rt::EventTrigger>();
            // The index is captured by value because the loop variable moves on before the pointer
            // arrives. Leaving a slot passes -1, which hides the box.
            trigger->setListener(rt::EventTriggerType::PointerEnter, [this, index](rt::PointerData&) { SetSlimeItemInfoBox(index); });
            trigger->setListener(rt::EventTriggerType::PointerExit, [this](rt::PointerData&) { SetSlimeItemInfoBox(-1); });
        }
        displayedItemTypes.push_back(id);
        if (slot) slot->setActive(true);
        ++index;
        co_await rt::WaitForSecondsRealtime(kRevealWait);
    }
}

rt::Routine SlimeDungeonResultUI::Present() {
    co_await FadeIn();
    // The flags are cleared before the routines start; clearing them afterwards could wipe out the
    // signal of an animation that finished at once, and the waits below would not end.
    levelDone = resourcesDone = false;
    // Both animations run under the same key as Present, so the stopRoutine calls in ShowResult
    // and OnCloseClick address the whole presentation.
    startRoutine(kPresentRoutine, LevelAnimation());
    startRoutine(kPresentRoutine, ResourceAnimation());
    co_await rt::WaitUntil([this] { return levelDone; });
    co_await rt::WaitUntil([this] { return resourcesDone; });
    co_await RevealItems();
}

void SlimeDungeonResultUI::SetSlimeItemInfoBox(int index) {
    rt::GameObject* p = panel.get();
    rt::GameObject* box = p ? p->find("ItemInfoBox") : nullptr;
    if (!box) return;
    // The bound is the number of items revealed so far, so a slot not yet filled hides the box
    // just as -1 does.
    if (index < 0 || index >= static_cast<int>(displayedItemTypes.size())) {
        box->setActive(false);
        return;
    }
    const int id = displayedItemTypes[static_cast<std::size_t>(index)];
    ItemInfo sample;
    sample.SettingItem(1, id, 1);
    DropInfoBox::Texts texts;
    texts.title = sample.GetItemName();
    texts.contents = sample.GetItemInfoContents() + DemonEquipmentSets::Describe(sample);
    rt::GameObject* slot = p->find("Popup/ScrollRect/Contents/Item" + std::to_string(index));
    if (slot) DropInfoBox::Show(*box, *slot, texts);
}

void SlimeDungeonResultUI::OnCloseClick() {
    // The popup can be closed in the middle of its presentation, so the routines are stopped
    // before the panel is put away.
    stopRoutine(kPresentRoutine);
    rt::Time::setTimeScale(1.0f);
    if (rt::GameObject* p = panel.get()) {
        if (rt::GameObject* box = p->find("ItemInfoBox")) box->setActive(false);
        // Stopping during the fade would leave the panel partly transparent; full alpha is
        // restored for the next showing.
        if (rt::CanvasGroup* group = p->getComponent<rt::CanvasGroup>()) group->setAlpha(1.0f);
        p->setActive(false);
    }
    shown = false;
    SetHudFlag(false);
    if (auto* nav = rt::findComponent<SlimeDungeonNavigation>(scene(), "GameManager"))
        if (nav->RegisteredResult() == this) nav->UnregisterResultUI();
    if (PortalUI* portal = rt::findComponent<PortalUI>(scene(), "GameManager")) {
        // Set before the call, so the flag is already on while MoveToHomeBeforeOtherWorld runs. By
        // then the time scale is back at 1 and the popup is hidden.
        portal->clickOtherStagePopupOn = true;
        portal->MoveToHomeBeforeOtherWorld();
    }
}

}  // namespace game
