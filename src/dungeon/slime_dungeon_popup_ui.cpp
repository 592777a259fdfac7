#include "dungeon/slime_dungeon_popup_ui.h"

#include <string>

#include "dungeon/portal_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "settings/audio/background_music_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using rt::Color;
using rt::Vec2;

constexpr Color kBackdrop = Color::rgb8(0, 0, 0, 150);
constexpr Color kPopupPlate = Color::rgb8(20, 34, 24, 240);
constexpr Color kEnterPlate = Color::rgb8(60, 150, 70, 255);
constexpr Color kClosePlate = Color::rgb8(70, 70, 84, 255);

bool IsSlimeWorld(int type) {
    return type >= static_cast<int>(StageManager::OtherWorldType::SlimeWorld00) &&
           type <= static_cast<int>(StageManager::OtherWorldType::SlimeWorld09);
}

// A button that calls `action` on the entry panel of "GameManager", looked up when pressed.
template <class Action>
void PopupButton(rt::GameObject& parent, std::string_view name, Vec2 pos, Color plate, std::string_view textKey,
                 Action action) {
    rt::GameObject* bt = rt::ui::ensureChild(parent, name);
    rt::ui::place(bt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {300.0f, 100.0f});
    rt::ui::plate(*bt, plate, true);
    rt::Button* b = bt->getOrAddComponent<rt::Button>();
    b->onClick().addListener([&scene = bt->scene(), action] {
        if (SlimeDungeonPopupUI* popup = rt::findComponent<SlimeDungeonPopupUI>(scene, "GameManager")) action(*popup);
    });
    rt::ui::panelLabel(*bt, "Text", 34.0f, {}, {280.0f, 90.0f})->setText(StageManager::StageText(textKey));
}

void PauseMusic(rt::Scene& scene, bool paused) {
    if (auto* music = rt::findComponent<BackgroundMusicManager>(scene, BackgroundMusicManager::kHostName, true))
        music->SetPauseAudio(paused);
}

}  // namespace

void BuildSlimeDungeonPopup(rt::GameObject& canvas) {
    rt::GameObject* panel = rt::ui::ensureChild(canvas, SlimeDungeonPopupUI::kPanelName);
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);  // a modal: the HUD below takes no taps
    rt::GameObject* popup = rt::ui::ensureChild(*panel, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {860.0f, 520.0f});
    rt::ui::plate(*popup, kPopupPlate, true);
    rt::ui::panelLabel(*popup, "TitleTx", 54.0f, {0.0f, 150.0f}, {800.0f, 90.0f});
    rt::ui::panelLabel(*popup, "DifficultyTx", 36.0f, {0.0f, 50.0f}, {800.0f, 60.0f});
    PopupButton(*popup, "EnterBt", {-170.0f, -150.0f}, kEnterPlate, "SlimeEnterBt",
                [](SlimeDungeonPopupUI& p) { p.EnterDungeon(); });
    PopupButton(*popup, "Button_Close", {170.0f, -150.0f}, kClosePlate, "SlimeCloseBt",
                [](SlimeDungeonPopupUI& p) { p.SetSlimeDungeonPopup(false); });
    panel->setActive(false);
}

void SlimeDungeonPopupUI::awake() { stageManager = gameObject().getComponent<StageManager>(); }

rt::GameObject* SlimeDungeonPopupUI::Panel() {
    if (!panel) {
        rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
        if (!canvas) return nullptr;
        if (!canvas->find(kPanelName)) BuildSlimeDungeonPopup(*canvas);
        panel = canvas->find(kPanelName);
    }
    return panel.get();
}

void SlimeDungeonPopupUI::FirstSetSlimeDungeonNum(StageManager::OtherWorld world) {
    otherWorld = world;
    setAndEnterOk = true;
}

void SlimeDungeonPopupUI::SetSlimeDungeonPopup(bool on) {
    if (otherWorld.type == static_cast<int>(StageManager::OtherWorldType::None)) return;
    panelOn = on;
    if (on) {
        TutorialManager::Raise(TutorialEvent::SlimePopupOpened);
        PauseMusic(scene(), true);
        rt::Time::setTimeScale(0.0f);
        if (nowSetSlimeUI != otherWorld.type) {
            nowSetSlimeUI = otherWorld.type;
            // Only the first boss variant is offered until the panel shows the boss preview.
            dungeonBossType = 0;
        }
    } else {
        PauseMusic(scene(), false);
        rt::Time::setTimeScale(1.0f);
    }
    if (rt::GameObject* p = Panel()) {
        if (on) ShowTexts(*p);
        p->setActive(on);
    }
}

void SlimeDungeonPopupUI::ShowTexts(rt::GameObject& p) {
    if (auto* title = rt::findComponent<rt::Text>(p, "Popup/TitleTx"))
        title->setText(StageManager::StageText(StageManager::OtherWorldTypeName(otherWorld.type)));
    if (auto* dif = rt::findComponent<rt::Text>(p, "Popup/DifficultyTx"))
        dif->setText(StageManager::GetDifficultString(otherWorld.difficult));
}

int SlimeDungeonPopupUI::GetPlusDungeonOption(PlusDungeonOption option) const {
    switch (option) {
        case PlusDungeonOption::Exp: return expPer;
        case PlusDungeonOption::Gold: return goldPer;
        case PlusDungeonOption::Drop: return dropPer;
        case PlusDungeonOption::Time: return timeNum;
        case PlusDungeonOption::Zirl: return zirlLv;
    }
    return 0;
}

void SlimeDungeonPopupUI::EnterDungeon() {
    if (!setAndEnterOk || !IsSlimeWorld(otherWorld.type)) return;
    SetSlimeDungeonPopup(false);
    // No option slots yet: every total is 0.
    expPer = goldPer = dropPer = zirlLv = timeNum = 0;
    if (StageManager* stage = stageManager ? stageManager.get() : gameObject().getComponent<StageManager>()) {
        stage->changeTargetOtherWorld = otherWorld;
        rt::SecurePrefs::setInt(kLatestOtherWorldTypeKey, otherWorld.type);
        rt::Time::setTimeScale(1.0f);
        stage->ChangeStage(otherWorld);
    }
    setAndEnterOk = false;
    if (PortalUI* portal = gameObject().getComponent<PortalUI>()) {
        portal->SetPortalType(0);
        portal->panelOn = false;
        portal->thisDropInfoPopupOn = false;
        PortalUI::thisDropItemPanelOn = false;
    }
}

}  // namespace game
