// The menu's character-skill tab (tab 1 of MainCenterUI), on "GameManager": the 29 passive skills
// as icons in up to four groups, the free points with their badge, the three presets, a box with
// the selected skill's title and description, and the reset button. The rules (levels, costs,
// points, presets) are CharSkillManager's; this screen only asks and shows.
//
// Widgets, under "Canvas"/"OptionPanel"/"SkillPanel"/"Panel" (built by the first opening when the
// scene lacks them): "CharSkill" with the groups "Set0" to "Set3" (skill s in the first group
// whose CharSkillManager::skillArea bound is at least s; each icon is named after its skill, with
// an "Image" and a "Cost"/"Tx"), "SelectPointImg", "UpgradeArrowImg", "SkillInfoBox" ("TitleTx",
// "ContentsTx"), "CharSkillPoint" ("Text", badge "Notify"), "Preset0" to "Preset2" ("Text") and
// "ResetBt".
//
// A click selects a skill (marker, box beside the icon, the arrow and a "▲ " title when it can be
// raised now); a second click on it upgrades it when the arrow shows, and only plays the button
// sound otherwise. Opening, a reset, a preset change and an upgrade clear the selection.
//
// The grey look of locked icons is a grey colour on the icon's image and its "Image" (the
// runtime's images have no materials); the normal look is white.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "skills/char_skill_manager.h"

namespace rt {
class GameObject;
class Text;
}  // namespace rt

namespace game {

class NotifyManager;
class SkillNavigation;
class SoundEffectManager;
class PlayerInfo;
class MainCenterUI;
class MessagePopupUI;

class CharSkillUI : public rt::Component {
public:
    using CharSkill = CharSkillManager::CharSkill;

    static constexpr const char* kPanelPath = "Canvas/OptionPanel/SkillPanel";
    // The screen's own labels (points, presets, reset) and the reset toast.
    static constexpr const char* kTextTable = CharSkillManager::kContentsTable;
    static constexpr const char* kResetToastKey = "ResetSuccess";
    static constexpr const char* kPointLabelKey = "SkillPointTitle";
    static constexpr const char* kPresetLabelKey = "PresetTitle";
    static constexpr const char* kResetLabelKey = "ResetTitle";

    // Anchored positions of "Set0" to "Set2" up to player level 99 and from level 100 (when
    // "Set3" shows too).
    static constexpr rt::Vec2 kGroupPosLow[3] = {{-540.0f, 69.0f}, {0.0f, 69.0f}, {540.0f, 69.0f}};
    static constexpr rt::Vec2 kGroupPosHigh[3] = {{-570.0f, 69.0f}, {-130.0f, 69.0f}, {310.0f, 69.0f}};
    static constexpr int kHighGroupLevel = 100;
    // How far the information box stands beside its icon beyond half its width.
    static constexpr float kInfoBoxGap = 80.0f;
    static constexpr const char* kUpgradeTitlePrefix = "▲ ";

    static constexpr rt::Color kPresetOnColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr rt::Color kPresetOffColor{0.6132076f, 0.6132076f, 0.6132076f, 1.0f};
    static constexpr rt::Color kGreyLook{0.38f, 0.38f, 0.38f, 1.0f};

    void awake() override;

    // Opens (and redraws) or closes the screen.
    void CharSkillPanelOn(bool on);
    // An icon's click, by the skill's name; "End" clears the selection; other texts do nothing.
    void ClickCharSkill(std::string_view charSkillName);
    void ClickResetBt();
    // A preset button (n = 0 to 2); the preset in use plays the error sound and changes nothing.
    void ChangeCharSKillPreset(int n);
    // Applies the skill-point badge again after its setting changed.
    void ForceSetNotifyOption();
    // Redraws the 29 icons: cost shown unless the status is 0, grey when locked (status 1) or
    // unaffordable at level 0 (status 2).
    void BaseSettingSkillIconStatus();

    // The icon of skill `cs`, none when it cannot be found.
    rt::GameObject* SkillIcon(int cs) const;
    // The icon's image and its "Image" show the grey look.
    static bool IconIsGrey(const rt::GameObject& icon);

    rt::Ref<rt::GameObject> charSkillPanelObj;
    rt::Ref<rt::GameObject> charSkillParent;
    rt::Ref<rt::GameObject> selectPointRt;
    rt::Ref<rt::GameObject> upgradeArrowBt;
    rt::Ref<rt::GameObject> skillInfoBoxObj;
    CharSkill nowSelectedSkill = CharSkill::End;

private:
    // The tab's navigator beside it, added when missing; told when the tab opens and closes.
    SkillNavigation* Navigator();
    // Finds the screen's widgets, building the missing ones first; false without the screen.
    bool EnsureWidgets();
    void ClearSelection();
    void SetPresetColours(int current);
    void SetPointText();
    void SetPointBadge(bool on);
    // The badge setting is on: the badge and the menu's skill tab follow NotifyManager's fact
    // after a fresh check (hideWhenNone: also hide them when no skill can be raised).
    void RecheckBadge(bool hideWhenNone);
    rt::Text* PanelText(std::string_view path) const;
    CharSkillManager* Skills();
    NotifyManager* Notify();
    MainCenterUI* Menu();
    void ButtonSound();

    rt::Ref<CharSkillManager> charSkillManager;
    rt::Ref<NotifyManager> notifyManager;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Ref<PlayerInfo> playerInfo;
    rt::Ref<MainCenterUI> mainCenterUI;
    rt::Ref<MessagePopupUI> messagePopupUI;
};

// Builds the screen's widgets inside `screen` (the menu's "SkillPanel"); parts that exist are
// kept. Laid out on the 1920 x 1080 reference of the canvas.
void BuildCharSkillPanel(rt::GameObject& screen);

}  // namespace game
