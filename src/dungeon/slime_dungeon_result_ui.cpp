#include "dungeon/slime_dungeon_result_ui.h"

#include <cstdio>
#include <string>

#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"

namespace game {

namespace {

using rt::Color;
using rt::Vec2;

constexpr Color kBackdrop = Color::rgb8(0, 0, 0, 170);
constexpr Color kPopupPlate = Color::rgb8(20, 34, 24, 245);
constexpr Color kButtonPlate = Color::rgb8(60, 150, 70, 255);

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

std::string Plus(const rt::BigInt& v) { return "+" + ChangeLongToShortString::GetString(v); }

}  // namespace

void BuildSlimeDungeonResultPanel(rt::GameObject& canvas) {
    rt::GameObject* panel = rt::ui::ensureChild(canvas, SlimeDungeonResultUI::kPanelName);
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);
    rt::GameObject* popup = rt::ui::ensureChild(*panel, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000.0f, 800.0f});
    rt::ui::plate(*popup, kPopupPlate, true);
    rt::ui::panelLabel(*popup, "TitleTx", 52.0f, {0.0f, 330.0f}, {900.0f, 80.0f});
    rt::ui::panelLabel(*popup, "DifficultyTx", 32.0f, {0.0f, 265.0f}, {900.0f, 50.0f});
    rt::ui::panelLabel(*popup, "TimeTx", 34.0f, {0.0f, 205.0f}, {900.0f, 50.0f});
    rt::ui::panelLabel(*popup, "LevelTx", 34.0f, {0.0f, 145.0f}, {900.0f, 50.0f});
    rt::ui::panelLabel(*popup, "ExpTx", 34.0f, {0.0f, 85.0f}, {900.0f, 50.0f});
    rt::ui::panelLabel(*popup, "GoldTx", 34.0f, {0.0f, 25.0f}, {900.0f, 50.0f});
    rt::ui::panelLabel(*popup, "ZirlTx", 34.0f, {0.0f, -35.0f}, {900.0f, 50.0f});
    rt::ui::panelLabel(*popup, "ItemsTx", 28.0f, {0.0f, -160.0f}, {900.0f, 190.0f});
    CloseButton(*popup, "OkBt", {0.0f, -320.0f}, {300.0f, 100.0f}, true);
    CloseButton(*popup, "Button_Close", {450.0f, 350.0f}, {80.0f, 80.0f}, false);
    panel->setActive(false);
}

std::string SlimeDungeonResultUI::ItemLines(const SlimeDungeonResultData& data) {
    std::string out;
    for (const auto& [id, count] : data.earnedItems) {
        if (!out.empty()) out += '\n';
        ItemInfo item;
        item.SettingItem(1, id, 1);
        out += item.GetItemName();
        if (count > 1) out += " x" + std::to_string(count);
    }
    return out;
}

void SlimeDungeonResultUI::onDestroy() {
    if (shown) SetHudFlag(false);
    if (rt::GameObject* p = panel.get()) p->setActive(false);
}

rt::GameObject* SlimeDungeonResultUI::Panel() {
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
    rt::Time::setTimeScale(0.0f);
    SetHudFlag(true);
    rt::GameObject* p = Panel();
    if (!p) return;
    const StageManager* stage = rt::findComponent<StageManager>(scene(), "GameManager");
    auto set = [p](const char* path, const std::string& text) {
        if (auto* t = rt::findComponent<rt::Text>(*p, path)) t->setText(text);
    };
    set("Popup/TitleTx", stage ? StageManager::StageText(StageManager::OtherWorldTypeName(stage->other.type)) : "");
    const int dif = stage ? stage->GetDifficultLevel() : 0;
    set("Popup/DifficultyTx", dif < 1 ? std::string() : StageManager::GetDifficultString(dif));
    const std::string sec = LocalizationManager::GetLocalizedString("Informations", "Sec");
    set("Popup/TimeTx", std::to_string(static_cast<int>(data.maxTime)) + sec);
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f%%", static_cast<double>(data.endExpPer));
    set("Popup/LevelTx", "Lv." + std::to_string(data.endLevel) + "  " + percent);
    set("Popup/ExpTx", LocalizationManager::GetLocalizedString("Informations", "Exp") + "  " + Plus(data.earnedExp));
    set("Popup/GoldTx", LocalizationManager::GetLocalizedString("Informations", "Gold") + "  " + Plus(data.earnedGold));
    set("Popup/ZirlTx",
        LocalizationManager::GetLocalizedString("Informations", "Gem") + "  +" + std::to_string(data.earnedZirl));
    set("Popup/ItemsTx", ItemLines(data));
    p->setActive(true);
}

void SlimeDungeonResultUI::OnCloseClick() {
    rt::Time::setTimeScale(1.0f);
    if (rt::GameObject* p = panel.get()) p->setActive(false);
    shown = false;
    SetHudFlag(false);
    if (PortalUI* portal = rt::findComponent<PortalUI>(scene(), "GameManager")) {
        portal->clickOtherStagePopupOn = true;
        portal->MoveToHomeBeforeOtherWorld();
    }
}

}  // namespace game
