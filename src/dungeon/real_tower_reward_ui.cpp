/*
 * Builds, fills, opens and closes the demon tower's reward popup, which stops game time while it
 * is up. The public calls lead to the private Show, which has EnsurePopup make the copy on first
 * use, writes texts and pictures, remembers the time scale and sets it to 0. Close hides the copy,
 * starts the short input block and decides which time scale to put back. The static active and
 * inputReleaseAt let BlocksInput answer without an instance at hand.
 */
#include "dungeon/real_tower_reward_ui.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "demonrealm/real_tower_weapon_drop.h"
#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "hud/pause_and_touch_start_ui.h"
#include "input/nav_input.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

constexpr rt::Color kTitleColor{1.0f, 0.82f, 0.43f, 1.0f};
constexpr float kMinFontSize = 22.0f;

// Placement at the dialog's top centre.
void PlaceTop(rt::GameObject* go, rt::Vec2 pos, rt::Vec2 size) {
    rt::ui::place(go, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, pos, size);
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, since an empty one matches everywhere and the
// loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Real time is compared because game time may stand still at scale 0, which would keep the block
// from running out. The initial -1 means no block before the first close.
bool RealTowerRewardUI::BlocksInput() {
    return (active && active->open) || rt::Time::realtimeAsDouble() < inputReleaseAt;
}

std::string RealTowerRewardUI::L(std::string_view key) { return LocalizationManager::GetLocalizedString("Stage", key); }

// 12.50 becomes "12.5" and 3.00 becomes "3". Zeros are cut only when a point is present, so the
// zeros of a whole 100 survive. A value of -0.001 prints as "-0.00", is cut to "-0" and ends as
// "0". Infinite and NaN values count as 0.
std::string RealTowerRewardUI::FormatFigure(double value) {
    if (!std::isfinite(value)) value = 0.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string s = buf;
    // printf writes the decimal separator of the current C locale, which can be a comma; the
    // trimming below looks for a point.
    for (char& c : s)
        if (c == ',') c = '.';
    if (const std::size_t dot = s.find('.'); dot != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

bool RealTowerRewardUI::OtherPanelHolds() {
    // A replacement function decides alone; the built-in checks are then not consulted.
    if (otherPanelHolds) return otherPanelHolds();
    return TutorialUIHelpers::IsAnyGameMenuOpen() || TutorialUIHelpers::IsAnyModalOpen() || PauseAndTouchStartUI::HoldsGame();
}

void RealTowerRewardUI::Show(int boss) { Show(boss, "RealRewardTitle"); }

void RealTowerRewardUI::ShowAfterDefeat(int boss, bool dropped) {
    if (pending) stopRoutine(pending);
    pending = {};
    // On an inactive or disabled component no wait starts, but an earlier wait has already been
    // cancelled by now.
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    pending = startRoutine(AfterDefeat(boss, dropped));
}

rt::Routine RealTowerRewardUI::AfterDefeat(int boss, bool dropped) {
    co_await rt::WaitForSeconds(kAfterDefeatSeconds);
    // The handle is cleared while the routine is still running its last step, so later calls don't
    // try to stop a wait that is over.
    pending = {};
    Show(boss, dropped ? "RealRewardDropped" : "RealRewardMissed");
}

void RealTowerRewardUI::SetText(std::string_view path, const std::string& value, float size) {
    rt::Text* text = rt::findComponent<rt::Text>(popup.get(), path);
    if (!text) return;
    text->setText(value);
    text->setAutoSizeRange(kMinFontSize, size);
    text->setAutoSize(true);
    text->setAlignment(rt::Alignment::MiddleCenter);
    text->setColor(path == "TitleTx" ? kTitleColor : rt::Color::white());
    // Texts don't catch the pointer, so they can't take clicks meant for the buttons.
    text->setRaycastTarget(false);
}

void RealTowerRewardUI::Show(int boss, std::string_view titleKey) {
    int weapon = 0;
    // The boss is checked first, so an unknown one doesn't even build the popup. Either failure
    // returns before the time scale or the open state is touched.
    if (!RealTowerWeaponDrop::TryGetWeapon(boss, weapon) || !EnsurePopup()) return;
    const double m = RealTowerWeaponDrop::CurrentMultiplier();
    const double p = RealTowerWeaponDrop::ChancePercent(RealTowerWeaponDrop::GetMisses(boss), m);
    const std::string skill = ItemInfo::GetFixedBaseWeaponSkillName(weapon);
    // The name key is the boss number plus 900: boss 2 reads "N902".
    const std::string weaponName = LocalizationManager::GetLocalizedString("ItemEquipment", "N" + std::to_string(boss + 900));
    SetText("TitleTx", L(titleKey), 42.0f);
    SetText("ContentsTx", weaponName + " \xC2\xB7 " + LocalizationManager::GetLocalizedString("Skill", skill), 34.0f);
    std::string details = L("RealRewardProgress");
    // With a chance of 12.5 percent and a multiplier of 2, TARGET0 becomes "12.5" and TARGET1
    // becomes "2".
    details = ReplaceAll(details, "TARGET0", FormatFigure(p));
    details = ReplaceAll(details, "TARGET1", FormatFigure(m));
    SetText("RewardDetails", details, 32.0f);
    SetText("RewardRules", L("RealRewardRules"), 29.0f);
    if (rt::Image* art = rt::findComponent<rt::Image>(popup.get(), "WeaponArt"))
        art->setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(weapon)));
    if (rt::Image* art = rt::findComponent<rt::Image>(popup.get(), "SkillArt"))
        art->setSprite(IconCacheManager::GetIcon("Images/UI/SkillIcon/WeaponSkill/" + skill));

    // Recorded only on the change from closed to open. A second Show while open would otherwise
    // read the popup's own scale of 0, and Close would restore that.
    if (!open) {
        resumeTimeScale = rt::Time::timeScale();
        heldAtOpen_ = OtherPanelHolds();
    }
    active = this;
    open = true;
    if (rt::GameObject* r = root.get()) {
        r->setActive(true);
        r->setAsLastSibling();
    }
    rt::Time::setTimeScale(0.0f);
}

bool RealTowerRewardUI::EnsurePopup() {
    // If the earlier copy is gone the reference is empty and a new copy is made; popup is reset as
    // well because it pointed into the old one.
    if (root) return true;
    popup.reset();
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    const rt::GameObject* source = canvas ? canvas->find(kSourcePath) : nullptr;
    if (!source) return false;
    rt::GameObject* copy = scene().clone(*source, canvas);
    if (!copy) return false;
    copy->setName(kPopupName);
    copy->setActive(false);
    root = rt::Ref<rt::GameObject>(copy);
    rt::GameObject* dialog = copy->find("Popup");
    popup = rt::Ref<rt::GameObject>(dialog);

    // The copied localisers are switched off so that they can't write over the texts that SetText
    // puts in.
    for (rt::LocalizedText* localized : copy->getComponentsInChildren<rt::LocalizedText>(true)) localized->setEnabled(false);
    // The old handlers must go before bindClose adds its own, or this call would remove those too.
    for (rt::Button* button : copy->getComponentsInChildren<rt::Button>(true)) button->onClick().removeAllListeners();
    // The listener holds a reference to look up at click time, not a bare pointer, because the
    // copy hangs under the canvas and may outlive this component. A null object is accepted, so a
    // missing button is skipped.
    const auto bindClose = [this](rt::GameObject* go) {
        if (rt::Button* button = go ? go->getComponent<rt::Button>() : nullptr)
            button->onClick().addListener([self = rt::Ref<RealTowerRewardUI>(this)] {
                if (RealTowerRewardUI* ui = self.get()) ui->Close();
            });
    };
    if (dialog) bindClose(dialog->find("Button_Close"));
    bindClose(copy->findDeep("ScreenDimmed"));
    if (!dialog) return true;
    for (const char* hidden : {"Unique", "Legend"})
        if (rt::GameObject* go = dialog->find(hidden)) go->setActive(false);

    rt::ui::place(dialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 1000.0f});
    rt::GameObject* title = rt::ui::ensureChild(*dialog, "TitleTx");
    if (!title->getComponent<rt::Text>()) rt::ui::panelLabel(*dialog, "TitleTx", 42.0f, {}, {});
    PlaceTop(title, {0.0f, -75.0f}, {780.0f, 85.0f});
    rt::GameObject* contents = rt::ui::ensureChild(*dialog, "ContentsTx");
    if (!contents->getComponent<rt::Text>()) rt::ui::panelLabel(*dialog, "ContentsTx", 34.0f, {}, {});
    PlaceTop(contents, {0.0f, -165.0f}, {820.0f, 65.0f});
    // Offsets run from the dialog's top edge to each element's centre. The pictures, 165 wide at
    // -125 and 125, leave a gap of 85 between them and cover 217.5 to 382.5 below the edge; the
    // details then cover 400 to 630 and the rules 667.5 to 922.5 of the 1000 high dialog.
    for (const auto& [name, x] : {std::pair{"WeaponArt", -125.0f}, std::pair{"SkillArt", 125.0f}}) {
        rt::GameObject* art = rt::ui::ensureChild(*dialog, name);
        PlaceTop(art, {x, -300.0f}, {165.0f, 165.0f});
        rt::Image* image = art->getOrAddComponent<rt::Image>();
        image->setPreserveAspect(true);
        image->setRaycastTarget(false);
    }
    for (const auto& [name, y, h] : {std::tuple{"RewardDetails", -515.0f, 230.0f}, std::tuple{"RewardRules", -795.0f, 255.0f}}) {
        rt::GameObject* text = dialog->find(name);
        if (!text) {
            // Cloned from the contents line, which therefore has to carry its text component by
            // now.
            text = scene().clone(*contents, dialog);
            text->setName(name);
        }
        PlaceTop(text, {0.0f, y}, {820.0f, h});
    }
    return true;
}

void RealTowerRewardUI::Close() {
    if (!open) return;
    open = false;
    if (active == this) active = nullptr;
    inputReleaseAt = rt::Time::realtimeAsDouble() + kInputReleaseSeconds;
    if (rt::GameObject* r = root.get()) r->setActive(false);
    // Asked only after this popup is marked closed and hidden, so it doesn't count itself as a
    // holder.
    if (OtherPanelHolds()) return;  // that panel keeps the game as it wants it
    // A pause remembered from a panel that has closed since would freeze play with nothing open.
    const bool staleHold = heldAtOpen_ && resumeTimeScale <= 0.1f;
    // A popup opened at scale 0 over another panel resumes at 1 once that panel is gone; one
    // opened at 0.5 goes back to 0.5.
    rt::Time::setTimeScale(staleHold ? 1.0f : resumeTimeScale);
}

void RealTowerRewardUI::update() {
    if (open && NavInput::CancelPressed()) Close();
}

// A disabled component gets no update, so an open popup is closed here to give back the time
// scale, and a waiting result is dropped.
void RealTowerRewardUI::onDisable() {
    Close();
    if (pending) stopRoutine(pending);
    pending = {};
}

void RealTowerRewardUI::onDestroy() {
    if (active == this) active = nullptr;
    // The copy is a child of the canvas, not of this object, so it has to be destroyed explicitly.
    if (rt::GameObject* r = root.get()) scene().destroy(r);
    root.reset();
}

}  // namespace game
