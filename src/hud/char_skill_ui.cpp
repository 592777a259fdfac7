/*
 * Runs the character-skill screen: it builds the widgets, paints them from CharSkillManager and
 * turns presses into upgrades, resets and preset changes. Opening the panel goes through
 * EnsureWidgets, which has BuildCharSkillPanel create the tree if it is absent and then finds the
 * widgets by name, so the names in the builder and in the lookups must agree. Buttons find the
 * CharSkillUI when pressed and call its click methods, which change the manager first and repaint
 * from it afterwards. The selected skill and the visibility of the upgrade arrow are the state
 * that links one click to the next.
 */
#include "hud/char_skill_ui.h"

#include <string>

#include "hud/hud_widgets.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "navigation/menu_tab_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "settings/environment_set.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using Manager = CharSkillManager;

// The builder and the lookups both take a group's object name from here, so the two stay in step.
std::string GroupName(int g) { return "Set" + std::to_string(g); }

// Accepts null, so the result of a failed lookup can be passed straight in, and calls setActive
// only when the state changes.
void SetShown(rt::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

rt::Image* ImageOf(rt::GameObject* go) { return go ? go->getComponent<rt::Image>() : nullptr; }

// The grey look (locked) or the normal one on an icon's image and its "Image".
void SetGreyLook(rt::GameObject& icon, bool grey) {
    // The tint on the icon's own image is also the record that IconIsGrey reads back, so it must
    // be exactly kGreyLook and not a similar grey.
    const rt::Color c = grey ? CharSkillUI::kGreyLook : rt::Color::white();
    if (rt::Image* img = ImageOf(&icon)) img->setColor(c);
    if (rt::Image* img = ImageOf(icon.find("Image"))) img->setColor(c);
}

}  // namespace

// The panel is searched for among inactive objects too, since it is hidden while the screen is
// closed. A manager, notifier or menu that is not attached yet is looked up again by the accessors
// below.
void CharSkillUI::awake() {
    charSkillManager = getComponent<CharSkillManager>();
    notifyManager = getComponent<NotifyManager>();
    mainCenterUI = getComponent<MainCenterUI>();
    messagePopupUI = getComponent<MessagePopupUI>();
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    playerInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (rt::GameObject* panel = scene().findIncludingInactive(kPanelPath)) charSkillPanelObj = panel;
}

// Repeats the lookup for as long as it has found nothing, and may still return null, which the
// callers test for.
CharSkillManager* CharSkillUI::Skills() {
    if (!charSkillManager) charSkillManager = getComponent<CharSkillManager>();
    return charSkillManager.get();
}

NotifyManager* CharSkillUI::Notify() {
    if (!notifyManager) notifyManager = getComponent<NotifyManager>();
    return notifyManager.get();
}

MainCenterUI* CharSkillUI::Menu() {
    if (!mainCenterUI) mainCenterUI = getComponent<MainCenterUI>();
    return mainCenterUI.get();
}

void CharSkillUI::ButtonSound() {
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseButtonSound();
}

// Readies the panel for use and returns false if the scene has no panel object. It runs on each
// opening, so the fixed labels pick up a changed language the next time the screen is opened.
bool CharSkillUI::EnsureWidgets() {
    if (!charSkillPanelObj) {
        rt::GameObject* panel = scene().findIncludingInactive(kPanelPath);
        if (!panel) return false;
        charSkillPanelObj = panel;
    }
    rt::GameObject* screen = charSkillPanelObj.get();
    // The tree must be built once. A second build would add a second listener to the same buttons,
    // and one press on an upgradable icon would then both select the skill and upgrade it.
    if (!screen->find("Panel/CharSkill")) BuildCharSkillPanel(*screen);
    rt::GameObject* inner = screen->find("Panel");
    charSkillParent = inner->find("CharSkill");
    selectPointRt = inner->find("SelectPointImg");
    upgradeArrowBt = inner->find("UpgradeArrowImg");
    skillInfoBoxObj = inner->find("SkillInfoBox");
    // The fixed labels, in the current language.
    if (rt::Text* t = PanelText("CharSkillPoint/Title"))
        t->setText(LocalizationManager::GetLocalizedString(kTextTable, kPointLabelKey));
    if (rt::Text* t = PanelText("ResetBt/Text"))
        t->setText(LocalizationManager::GetLocalizedString(kTextTable, kResetLabelKey));
    const std::string preset = LocalizationManager::GetLocalizedString(kTextTable, kPresetLabelKey);
    // Presets count from 0 in code and from 1 on screen: preset 0 replaces TARGET0 with "1".
    for (int n = 0; n < Manager::maxPresetNum; ++n)
        if (rt::Text* t = PanelText("Preset" + std::to_string(n) + "/Text"))
            t->setText(rt::Format::replace(preset, "TARGET0", std::to_string(n + 1)));
    return true;
}

// The path starts below "Panel". Returns null while the panel or the widget does not exist, so
// callers can run before the screen is built.
rt::Text* CharSkillUI::PanelText(std::string_view path) const {
    rt::GameObject* screen = charSkillPanelObj.get();
    rt::GameObject* inner = screen ? screen->find("Panel") : nullptr;
    return inner ? rt::findComponent<rt::Text>(*inner, path) : nullptr;
}

// Walks from the group's object to the child named after the skill. A number that belongs to no
// group gives a negative group index and so null.
rt::GameObject* CharSkillUI::SkillIcon(int cs) const {
    const int g = Manager::GroupOf(cs);
    rt::GameObject* parent = charSkillParent.get();
    if (g < 0 || !parent) return nullptr;
    rt::GameObject* group = parent->find(GroupName(g));
    return group ? group->find(Manager::CharSkillName(static_cast<CharSkill>(cs))) : nullptr;
}

// Compares the tint for equality with the colour SetGreyLook wrote. An icon without an image
// counts as not grey.
bool CharSkillUI::IconIsGrey(const rt::GameObject& icon) {
    const rt::Image* img = icon.getComponent<rt::Image>();
    return img && img->color() == kGreyLook;
}

// ---------------------------------------------------------------- opening and closing

void CharSkillUI::CharSkillPanelOn(bool on) {
    // Closing needs no widgets and leaves the selection as it is, because the next opening clears
    // it.
    if (!on) {
        SetShown(charSkillPanelObj.get(), false);
        if (SkillNavigation* nav = Navigator()) nav->OnSkillPanelClosed();
        return;
    }
    // Nothing is announced to the tutorial or the navigator unless there is a panel to show. The
    // reset and preset buttons also come through here to repaint an open screen, so both are told
    // again on those occasions.
    if (!EnsureWidgets()) return;
    TutorialManager::Raise(TutorialEvent::SkillPanelOpened);
    ClearSelection();
    BaseSettingSkillIconStatus();
    SetPointText();
    // With the option off the badge is left alone here; ForceSetNotifyOption is what hides it.
    if (EnvironmentSet::skillPointNotify()) {
        const NotifyManager* notify = Notify();
        SetPointBadge(notify && notify->GetSkillPointPossible());
    }
    const PlayerInfo* player = playerInfo.get();
    // Reaching kHighGroupLevel exactly is enough. The first three groups then move to their high
    // places to make room for "Set3", which is shown in the same step. Without a player the low
    // layout is used.
    const bool high = player && player->GetLevel() >= kHighGroupLevel;
    if (rt::GameObject* parent = charSkillParent.get()) {
        for (int g = 0; g < 3; ++g)
            if (rt::RectTransform* r = rt::rectOf(parent->find(GroupName(g))))
                r->setAnchoredPosition(high ? kGroupPosHigh[g] : kGroupPosLow[g]);
        SetShown(parent->find(GroupName(3)), high);
    }
    const CharSkillManager* skills = Skills();
    SetPresetColours(skills ? skills->nowCharSkillPreset : 0);
    // Shown after the contents are painted, so no old selection or number appears, and before the
    // navigator is told, so that it starts on a visible panel.
    SetShown(charSkillPanelObj.get(), true);
    if (SkillNavigation* nav = Navigator()) nav->OnSkillPanelOpened();
}

SkillNavigation* CharSkillUI::Navigator() {
    // Added when missing, as the tab's navigator lives beside it.
    rt::GameObject& host = gameObject();
    SkillNavigation* nav = host.getComponent<SkillNavigation>();
    return nav ? nav : host.addComponent<SkillNavigation>();
}

// CharSkill::End stands for no selection. After this a click on any skill counts as a first click
// again, and with the arrow hidden no upgrade can follow from it.
void CharSkillUI::ClearSelection() {
    nowSelectedSkill = CharSkill::End;
    SetShown(skillInfoBoxObj.get(), false);
    SetShown(selectPointRt.get(), false);
    SetShown(upgradeArrowBt.get(), false);
}

// Colours all the preset labels in one pass, so the one that was current before loses its
// highlight. An index outside the range highlights none.
void CharSkillUI::SetPresetColours(int current) {
    for (int n = 0; n < Manager::maxPresetNum; ++n)
        if (rt::Text* t = PanelText("Preset" + std::to_string(n) + "/Text"))
            t->setColor(n == current ? kPresetOnColor : kPresetOffColor);
}

void CharSkillUI::SetPointText() {
    const CharSkillManager* skills = Skills();
    if (rt::Text* t = PanelText("CharSkillPoint/Text")) t->setText(std::to_string(skills ? skills->GetHaveCharSkillPoint() : 0));
}

void CharSkillUI::SetPointBadge(bool on) {
    rt::GameObject* screen = charSkillPanelObj.get();
    SetShown(screen ? screen->find("Panel/CharSkillPoint/Notify") : nullptr, on);
}

void CharSkillUI::BaseSettingSkillIconStatus() {
    const CharSkillManager* skills = Skills();
    if (!skills) return;
    for (int cs = 0; cs < Manager::charSkillTypeNum; ++cs) {
        rt::GameObject* icon = SkillIcon(cs);
        if (!icon) continue;
        // Status 0 hides the cost and shows the normal look; the others show the cost. Status 1 is
        // grey, status 2 is grey below level 1, and status 3 is normal. So a status 2 skill is
        // grey with its cost at level 0, and in normal colours with its cost at level 1.
        const int s = skills->CheckUpgradeSkillStatus(cs);
        rt::GameObject* cost = icon->find("Cost");
        if (s != 0) {
            SetShown(cost, true);
            if (rt::Text* tx = cost ? rt::findComponent<rt::Text>(*cost, "Tx") : nullptr)
                tx->setText(std::to_string(skills->GetNeadsSkillPoint(cs)));
            SetGreyLook(*icon, s == 1 || (s == 2 && skills->GetCharSkillLv(cs) < 1));
        } else {
            SetShown(cost, false);
            SetGreyLook(*icon, false);
        }
    }
}

// ---------------------------------------------------------------- clicks

void CharSkillUI::ClickCharSkill(std::string_view charSkillName) {
    // Clicks work in two steps: the first on an icon selects it and opens the info box, the second
    // on the same icon upgrades it if the arrow is showing. The name "End" clears the selection,
    // and a name that does not parse is ignored.
    const std::optional<CharSkill> parsed = Manager::ParseCharSkill(charSkillName);
    if (!parsed) return;
    const CharSkill skill = *parsed;
    if (skill == CharSkill::End) {
        ClearSelection();
        return;
    }
    CharSkillManager* skills = Skills();
    if (!skills) return;
    const int cs = static_cast<int>(skill);

    if (skill != nowSelectedSkill) {
        nowSelectedSkill = skill;
        rt::GameObject* icon = SkillIcon(cs);
        if (!icon) return;
        if (rt::RectTransform* r = rt::rectOf(*icon)) r->rect();  // places the icon before it is read
        const rt::Vec2 at = icon->transform().position();
        if (rt::GameObject* marker = selectPointRt.get()) {
            marker->transform().setPosition(at);
            SetShown(marker, true);
        }
        std::string title = skills->GetCharSkillTitle(cs, true);
        // Status 3 is the one that shows the arrow. The arrow is more than a picture: the second
        // click tests its visibility to decide whether to upgrade.
        if (skills->CheckUpgradeSkillStatus(cs) == 3) {
            if (rt::GameObject* arrow = upgradeArrowBt.get()) {
                arrow->transform().setPosition(at);
                SetShown(arrow, true);
            }
            title = kUpgradeTitlePrefix + title;
        } else {
            SetShown(upgradeArrowBt.get(), false);
        }
        if (rt::GameObject* box = skillInfoBoxObj.get()) {
            if (rt::Text* t = rt::findComponent<rt::Text>(*box, "TitleTx")) t->setText(title);
            if (rt::Text* t = rt::findComponent<rt::Text>(*box, "ContentsTx")) t->setText(skills->GetCharSkillMent(cs));
            SetShown(box, true);
            // The box is first centred on the icon and then shifted. The order matters, because
            // the shift is added to the anchored position that this call produces.
            box->transform().setPosition(at);
            if (rt::RectTransform* r = rt::rectOf(*box)) {
                // Groups 0 and 1 open the box to their right, groups 2 and up to their left. The
                // box is built 560 wide, so its centre ends 280 plus kInfoBoxGap from the icon's
                // centre and its near edge stands kInfoBoxGap from it.
                const float side = Manager::GroupOf(cs) >= 2 ? -1.0f : 1.0f;
                rt::Vec2 p = r->anchoredPosition();
                p.x += side * (r->rect().width * 0.5f + kInfoBoxGap);
                r->setAnchoredPosition(p);
            }
        }
        ButtonSound();
        return;
    }

    // A second click without the arrow changes nothing and just makes the button sound, so a skill
    // of another status never reaches UpgradeCharSkill.
    const rt::GameObject* arrow = upgradeArrowBt.get();
    if (!arrow || !arrow->activeSelf()) {
        ButtonSound();
        return;
    }
    // A refused upgrade drops the selection without a repaint or a sound.
    if (!skills->UpgradeCharSkill(cs)) {
        ClearSelection();
        return;
    }
    BaseSettingSkillIconStatus();
    SetPointText();
    if (EnvironmentSet::skillPointNotify()) RecheckBadge(true);
    // Goes through the "End" branch, which returns before the button sound, so the skill-up sound
    // plays alone. Another upgrade of the same skill takes two clicks again.
    ClickCharSkill("End");
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseSkillUpSound();
}

// Has the notifier check the points before its answer is read. With `hideWhenNone` false and no
// upgrade possible, the badge and the menu's tab mark keep their state; otherwise the badge
// follows the answer and the tab mark is cleared either way.
void CharSkillUI::RecheckBadge(bool hideWhenNone) {
    NotifyManager* notify = Notify();
    if (!notify) return;
    notify->CheckSkillPoint();
    const bool possible = notify->GetSkillPointPossible();
    if (!possible && !hideWhenNone) return;
    SetPointBadge(possible);
    if (MainCenterUI* menu = Menu()) menu->SetNotifySkillTab(false);
}

void CharSkillUI::ClickResetBt() {
    if (CharSkillManager* skills = Skills()) skills->ResetAllCharSkills();
    // Must come before the repaint: CharSkillPanelOn sets the badge from the notifier's answer but
    // does not ask it to check again.
    if (EnvironmentSet::skillPointNotify()) RecheckBadge(false);
    CharSkillPanelOn(true);
    if (!messagePopupUI) messagePopupUI = getComponent<MessagePopupUI>();
    if (MessagePopupUI* toast = messagePopupUI.get())
        toast->SetMessagePopup(LocalizationManager::GetLocalizedString(kTextTable, kResetToastKey), 0);
    ButtonSound();
}

void CharSkillUI::ChangeCharSKillPreset(int n) {
    CharSkillManager* skills = Skills();
    // A refused change plays the error sound and leaves the current colours, selection and icons
    // as they were.
    if (!skills || !skills->ChangePreset(n)) {
        if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseErrorSound();
        return;
    }
    SetPresetColours(n);
    CharSkillPanelOn(true);
    ButtonSound();
}

// Brings the marks in line with the notify option. On, the points are checked again; off, the
// notifier's flag is forced to false as well as the marks, so the flag does not stay set behind
// hidden marks.
void CharSkillUI::ForceSetNotifyOption() {
    if (EnvironmentSet::skillPointNotify()) {
        RecheckBadge(false);
        return;
    }
    if (NotifyManager* notify = Notify()) notify->ForceSetSkillPointPossible(false);
    SetPointBadge(false);
    if (MainCenterUI* menu = Menu()) menu->SetNotifySkillTab(false);
}

// ---------------------------------------------------------------- building the widgets

namespace {

using HudWidgets::kBadge;

using rt::Color;
using rt::Vec2;

constexpr Color kMarker = Color::rgb8(255, 214, 90, 255);
constexpr Color kArrow = Color::rgb8(70, 200, 110, 255);
constexpr Color kBox = Color::rgb8(14, 16, 28, 255);
constexpr Color kBoxTitle = Color::rgb8(255, 228, 150, 255);
constexpr Color kButton = Color::rgb8(52, 56, 84, 255);
constexpr Color kResetButton = Color::rgb8(120, 56, 60, 255);
constexpr Color kCostPlate = Color::rgb8(10, 10, 16, 220);

constexpr float kIcon = 108.0f;
// Distance between icon centres, which leaves a gap of 124 - 108 = 16 between neighbours.
constexpr float kIconStep = 124.0f;
constexpr int kColumns = 3;
// "Set3" stands right of the three groups' level-100 places.
constexpr Vec2 kGroup3Pos{735.0f, 69.0f};

// A button calling `action` on the CharSkillUI of "GameManager", looked up when pressed.
template <class Action>
void ScreenButton(rt::GameObject& go, Action action) {
    // The listener holds the scene by reference and its own copy of `action`, so whatever the
    // action captures must be captured by value to outlive the build.
    go.getOrAddComponent<rt::Button>()->onClick().addListener([&scene = go.scene(), action] {
        if (CharSkillUI* ui = rt::findComponent<CharSkillUI>(scene, "GameManager")) action(*ui);
    });
}

void SkillIconWidget(rt::GameObject& group, int cs, int indexInGroup) {
    // One name serves as the object's name, the picture's file name and the argument of the click,
    // so it has to be one that ParseCharSkill can read back.
    const std::string name(CharSkillManager::CharSkillName(static_cast<CharSkillManager::CharSkill>(cs)));
    rt::GameObject* icon = rt::ui::ensureChild(group, name);
    const float col = static_cast<float>(indexInGroup % kColumns);
    const float row = static_cast<float>(indexInGroup / kColumns);
    // Icons fill the group from its upper left corner, row by row. Index 4 is column 1, row 1, so
    // its centre is at x = 54 + 124 = 178 and y = -178.
    rt::ui::place(icon, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 0.5f},
                  {kIcon * 0.5f + col * kIconStep, -kIcon * 0.5f - row * kIconStep}, {kIcon, kIcon});
    rt::Image* frame = icon->getOrAddComponent<rt::Image>();
    frame->setSprite(rt::Art::sprite("Prefabs/UI/CharSkillSlot"));
    frame->setType(rt::Image::Type::Sliced);
    ScreenButton(*icon, [name](CharSkillUI& ui) { ui.ClickCharSkill(name); });

    rt::GameObject* picture = rt::ui::ensureChild(*icon, "Image");
    rt::ui::place(picture, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::RectTransform* pr = rt::rectOf(*picture);
    // Insets of 10 on each side leave an 88 x 88 picture inside the 108 frame. It is no raycast
    // target, so presses on it reach the frame's button.
    pr->setOffsetMin({10.0f, 10.0f});
    pr->setOffsetMax({-10.0f, -10.0f});
    rt::Image* art = picture->getOrAddComponent<rt::Image>();
    art->setSprite(rt::Art::sprite("Images/UI/SkillIcon/CharSkill/" + name));
    art->setPreserveAspect(true);
    art->setRaycastTarget(false);

    rt::GameObject* cost = rt::ui::ensureChild(*icon, "Cost");
    // Centred 4 above the icon's lower edge, the 36 high plate overlaps that edge: 22 of it lie
    // inside the icon and 14 below.
    rt::ui::place(cost, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 4.0f}, {76.0f, 36.0f});
    rt::ui::plate(*cost, kCostPlate, false);
    rt::ui::label(*cost, "Tx", 28.0f, rt::Alignment::MiddleCenter);
    cost->setActive(false);
}

}  // namespace

void BuildCharSkillPanel(rt::GameObject& screen) {
    rt::GameObject* panel = rt::ui::ensureChild(screen, "Panel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});

    // The marker is drawn behind the icons (a rim around the selected one), the arrow and the box
    // over them; none of them takes taps.
    rt::GameObject* marker = rt::ui::ensureChild(*panel, "SelectPointImg");
    // 16 more than the icon, so a rim of 8 shows on each side, half of the gap to the neighbouring
    // icon.
    rt::ui::place(marker, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kIcon + 16.0f, kIcon + 16.0f});
    rt::ui::plate(*marker, kMarker, false);
    marker->setActive(false);

    rt::GameObject* parent = rt::ui::ensureChild(*panel, "CharSkill");
    rt::ui::place(parent, {0.0f, 0.0f}, {1.0f, 1.0f});
    int first = 0;
    for (int g = 0; g < static_cast<int>(CharSkillManager::skillArea.size()); ++g) {
        rt::GameObject* group = rt::ui::ensureChild(*parent, GroupName(g));
        // Three columns without the gap after the last: 3 * 124 - 16 = 356. The height is the
        // same, which holds three rows.
        const float width = kColumns * kIconStep - (kIconStep - kIcon);
        const Vec2 at = g < 3 ? CharSkillUI::kGroupPosLow[g] : kGroup3Pos;
        rt::ui::place(group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {width, width});
        // An entry of skillArea is the number of the group's last skill, and the groups follow one
        // another without gaps. If the first entry were 8, group 0 would take skills 0 to 8 and
        // group 1 would start at 9.
        const int last = CharSkillManager::skillArea[static_cast<std::size_t>(g)];
        for (int cs = first; cs <= last; ++cs) SkillIconWidget(*group, cs, cs - first);
        first = last + 1;
        if (g == 3) group->setActive(false);
    }

    rt::GameObject* arrow = rt::ui::ensureChild(*panel, "UpgradeArrowImg");
    // The root has the icon's size and no picture of its own. Centred on the selected icon, it
    // puts the small mark at the icon's upper right corner, 48 right of and 48 above the centre.
    rt::ui::place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kIcon, kIcon});
    rt::GameObject* mark = rt::ui::ensureChild(*arrow, "Mark");
    rt::ui::place(mark, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-6.0f, -6.0f}, {46.0f, 46.0f});
    rt::ui::plate(*mark, kArrow, false);
    rt::ui::label(*mark, "Text", 30.0f, rt::Alignment::MiddleCenter)->setText("▲");
    arrow->setActive(false);

    rt::GameObject* box = rt::ui::ensureChild(*panel, "SkillInfoBox");
    rt::ui::place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {560.0f, 210.0f});
    rt::ui::plate(*box, kBox, false);
    rt::Text* title = rt::ui::label(*box, "TitleTx", 34.0f, rt::Alignment::UpperLeft);
    title->setColor(kBoxTitle);
    // The title takes the top 18 + 48 = 66 of the box. The contents begin 78 below the top, which
    // leaves 12 between the two.
    rt::ui::place(&title->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -18.0f}, {-40.0f, 48.0f});
    title->setAutoSize(true);
    title->setAutoSizeRange(22.0f, 34.0f);
    rt::Text* contents = rt::ui::label(*box, "ContentsTx", 28.0f, rt::Alignment::UpperLeft);
    contents->setBold(false);
    contents->setWrap(true);
    rt::RectTransform* cr = rt::rectOf(contents->gameObject());
    cr->setOffsetMin({20.0f, 16.0f});
    cr->setOffsetMax({-20.0f, -78.0f});
    box->setActive(false);

    // The bottom row: free points with their badge, the presets, the reset button.
    rt::GameObject* points = rt::ui::ensureChild(*panel, "CharSkillPoint");
    rt::ui::place(points, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {-640.0f, 72.0f}, {440.0f, 84.0f});
    rt::ui::plate(*points, kButton, false);
    rt::Text* caption = rt::ui::label(*points, "Title", 32.0f, rt::Alignment::MiddleLeft);
    rt::RectTransform* capr = rt::rectOf(caption->gameObject());
    capr->setOffsetMin({22.0f, 0.0f});
    // Leaves the right 120 of the plate to the number, so a long caption shrinks instead of
    // running into it.
    capr->setOffsetMax({-120.0f, 0.0f});
    caption->setAutoSize(true);
    caption->setAutoSizeRange(20.0f, 32.0f);
    rt::Text* count = rt::ui::label(*points, "Text", 40.0f, rt::Alignment::MiddleRight);
    count->setColor(kBoxTitle);
    rt::rectOf(count->gameObject())->setOffsetMax({-22.0f, 0.0f});
    rt::GameObject* dot = rt::ui::ensureChild(*points, "Notify");
    rt::ui::place(dot, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-10.0f, -10.0f}, {26.0f, 26.0f});
    rt::ui::plate(*dot, kBadge, false);
    dot->setActive(false);

    for (int n = 0; n < CharSkillManager::maxPresetNum; ++n) {
        rt::GameObject* preset = rt::ui::ensureChild(*panel, "Preset" + std::to_string(n));
        // Presets are centred at -220, 0, 220 and so on, with 20 between the 200 wide plates. A
        // fourth would reach from 340 to 540 and overlap the reset button, whose left edge is at
        // 660 - 150 = 510.
        rt::ui::place(preset, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f},
                      {-220.0f + 220.0f * static_cast<float>(n), 72.0f}, {200.0f, 84.0f});
        rt::ui::plate(*preset, kButton, true);
        ScreenButton(*preset, [n](CharSkillUI& ui) { ui.ChangeCharSKillPreset(n); });
        rt::Text* t = rt::ui::label(*preset, "Text", 32.0f, rt::Alignment::MiddleCenter);
        t->setAutoSize(true);
        t->setAutoSizeRange(20.0f, 32.0f);
    }

    rt::GameObject* reset = rt::ui::ensureChild(*panel, "ResetBt");
    rt::ui::place(reset, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {660.0f, 72.0f}, {300.0f, 84.0f});
    rt::ui::plate(*reset, kResetButton, true);
    ScreenButton(*reset, [](CharSkillUI& ui) { ui.ClickResetBt(); });
    rt::Text* resetLabel = rt::ui::label(*reset, "Text", 32.0f, rt::Alignment::MiddleCenter);
    resetLabel->setAutoSize(true);
    resetLabel->setAutoSizeRange(20.0f, 32.0f);
}

}  // namespace game
