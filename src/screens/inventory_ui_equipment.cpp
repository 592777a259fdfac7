// The equipment panel of the inventory tab: the ten slots of the worn preset, the weapon tabs,
// the preset buttons and the artifact slot (see the header's block).
#include <array>
#include <string>
#include <string_view>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_ui.h"
#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/notify_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_lookup.h"
#include "screens/inventory_ui.h"
#include "screens/item_screen_widgets.h"
#include "screens/screen_lookups.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

using ItemScreenWidgets::ScreenButton;

using ScreenLookups::SetShown;

using rt::Color;
using rt::Vec2;
using Slot = EquipmentManager::EquipmentSlot;

// Skill pictures are loaded from this folder plus the item's skill name.
constexpr const char* kWeaponSkillIconRoot = "Images/UI/SkillIcon/WeaponSkill/";
// The file name under this folder is the slot's child name, so renaming a slot in EquipSlotName
// also changes which picture is loaded.
constexpr const char* kEmptySlotIconRoot = "Images/UI/EquipSlot/";
// The one weapon id whose skill name loses its "Up" before the icon path is built; see
// ChangeEquipItemUI.
constexpr int kUpSkillWeapon = 103504;
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kDotBadge = Color::rgb8(236, 52, 52, 255);
constexpr Color kPresetPlate = Color::rgb8(44, 46, 68, 255);
// White at 35 percent alpha: the empty slot's picture keeps its own colours but looks faint beside
// a worn item's icon.
constexpr Color kEmptyIconTint{1.0f, 1.0f, 1.0f, 0.35f};

// Where each slot stands in the panel (centre-anchored, canvas units) around the model copy in
// the middle: armour pieces on the left, jewellery on the right, the weapon slot beside the
// model between its tabs, the artifact under the armour, the preset buttons in a row below, level
// with the grid's bottom bar. Everything stays within 370 units of the centre, so the panel fits
// the menu's screen area (806 units high) beside the grid.
struct SlotPlace {
    Slot slot;
    Vec2 at;
};
constexpr float kSlotSide = 140.0f;
constexpr Vec2 kWeaponSlotAt{185.5f, -58.5f};
// The three weapon slots share one spot, so no more than one of them may be shown at a time.
// BuildEquipmentPanel starts with Weapon0 visible, and ChangeSelectWeaponSlot hides the old one
// before it shows the new one.
constexpr std::array<SlotPlace, 10> kSlotPlaces{{
    {Slot::Weapon0, kWeaponSlotAt},
    {Slot::Weapon1, kWeaponSlotAt},
    {Slot::Weapon2, kWeaponSlotAt},
    {Slot::Head, {-340.0f, 255.0f}},
    {Slot::Armor, {-340.0f, 95.0f}},
    {Slot::Shoes, {-340.0f, -65.0f}},
    {Slot::Necklace, {370.0f, 255.0f}},
    {Slot::Earring, {370.0f, 95.0f}},
    {Slot::Ring0, {370.0f, -65.0f}},
    {Slot::Ring1, {370.0f, -225.0f}},
}};
constexpr Vec2 kArtifactAt{-340.0f, -225.0f};
constexpr float kPresetY = -353.0f;
constexpr Vec2 kPresetSize{200.0f, 70.0f};

// Anchors and pivot all sit at the centre, so `at` is the distance from the parent's centre to the
// child's centre.
rt::GameObject* Child(rt::GameObject& parent, std::string_view name, Vec2 at, Vec2 size) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    return go;
}

// Raycasts are off so that a decoration never takes the touch meant for the slot or tab it lies
// on.
rt::Image* Picture(rt::GameObject& go) {
    rt::Image* img = go.getOrAddComponent<rt::Image>();
    img->setRaycastTarget(false);
    return img;
}

// A centred child that scales with its parent, because it is placed by anchors and not by size. A
// share of 0.6 gives an inset of 0.2 and anchors from 0.2 to 0.8, which is 84 units in a 140 unit
// slot. The child has an Image on return, which is why callers use getComponent here without a
// null check.
rt::GameObject* Filling(rt::GameObject& parent, std::string_view name, float share) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    const float inset = (1.0f - share) * 0.5f;
    rt::ui::place(go, {inset, inset}, {1.0f - inset, 1.0f - inset});
    Picture(*go);
    return go;
}

// The red dot sits 12 units in from the parent's top right corner and starts hidden. ShowBadge
// finds it again by the name "Notify", so the two must agree.
void Badge(rt::GameObject& parent) {
    rt::GameObject* dot = rt::ui::ensureChild(parent, "Notify");
    rt::ui::place(dot, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-12.0f, -12.0f}, {22.0f, 22.0f});
    rt::ui::plate(*dot, kDotBadge, false);
    dot->setActive(false);
}

// One equipment slot: the background, the frame, the empty picture, the item's picture and the
// item marks, all hidden but the empty look.
void BuildSlot(rt::GameObject& panel, Slot slot, Vec2 at) {
    // One name serves twice: EquipChild finds the slot by it later, and the empty picture's path
    // ends with it.
    const std::string name = InventoryUI::EquipSlotName(slot);
    rt::GameObject* go = Child(panel, name, at, {kSlotSide, kSlotSide});
    // The slot's own image is the touch target, since the pictures laid over it have their
    // raycasts switched off.
    go->getOrAddComponent<rt::Image>()->setRaycastTarget(true);
    // A touch opens the detail popup of the item worn there.
    ScreenButton<InventoryUI>(*go, [slot](InventoryUI& ui) { ui.TouchEquipedIcon(static_cast<int>(slot)); });
    Filling(*go, "LineFrame", 1.0f);
    rt::GameObject* icon = Filling(*go, "Icon", 0.6f);
    rt::Image* empty = icon->getComponent<rt::Image>();
    // For the head slot this is "Images/UI/EquipSlot/Head".
    empty->setSprite(rt::Art::sprite(std::string(kEmptySlotIconRoot) + name));
    empty->setColor(kEmptyIconTint);
    empty->setPreserveAspect(true);
    rt::GameObject* item = Filling(*go, "ItemIcon", 0.6f);
    item->getComponent<rt::Image>()->setPreserveAspect(true);
    item->setActive(false);
    rt::GameObject* inner = Filling(*go, "InnerFrame", 0.86f);
    inner->setActive(false);
    rt::Text* text = rt::ui::panelLabel(*go, "Text", 28.0f, {0.0f, -48.0f}, {kSlotSide, 36.0f});
    text->gameObject().setActive(false);
    rt::GameObject* lock = Child(*go, "Lock", {-44.0f, 44.0f}, {36.0f, 36.0f});
    Picture(*lock)->setSprite(rt::Art::sprite("Images/UI/Lock"));
    lock->setActive(false);
    // Weapon slots alone get the skill picture. ChangeEquipItemUI looks for "SkillImg" under the
    // same IsWeaponSlot test.
    if (EquipmentManager::IsWeaponSlot(static_cast<int>(slot))) {
        rt::GameObject* skill = Child(*go, "SkillImg", {46.0f, -46.0f}, {44.0f, 44.0f});
        Picture(*skill);
        skill->setActive(false);
    }
}

// Tab n belongs to slot "Weapon" + n, and both are found by that number. The label counts from 1,
// so tab 0 reads "1". Tab 0 starts in the selected colour to match Weapon0, the weapon slot left
// visible after the build.
void BuildWeaponTab(rt::GameObject& panel, int n, Vec2 at) {
    rt::GameObject* tab = Child(panel, "SelectWeapon" + std::to_string(n), at, {75.0f, 60.0f});
    tab->getOrAddComponent<rt::Image>()->setColor(kBlack);
    Filling(*tab, "LineFrame", 1.0f);
    rt::Text* label = rt::ui::panelLabel(*tab, "Text", 30.0f, {}, {75.0f, 60.0f});
    label->setText(std::to_string(n + 1));
    label->setColor(n == 0 ? InventoryUI::kSelectedLabelColor : InventoryUI::kUnselectedLabelColor);
    Badge(*tab);
    ScreenButton<InventoryUI>(*tab, [n](InventoryUI& ui) { ui.ChangeSelectWeaponSlot(n); });
}

void BuildPresetButton(rt::GameObject& panel, int n) {
    // The x positions are -220, 0 and 220 for buttons 0, 1 and 2. With a width of 200 that leaves
    // gaps of 20 units.
    rt::GameObject* bt = Child(panel, "Preset" + std::to_string(n), {-220.0f + 220.0f * static_cast<float>(n), kPresetY},
                               kPresetSize);
    rt::ui::plate(*bt, kPresetPlate, true);
    // The label gets no text here; SetPresetLabels writes the localized title and number.
    rt::ui::panelLabel(*bt, "Text", 32.0f, {}, kPresetSize)->setColor(InventoryUI::kUnselectedLabelColor);
    ScreenButton<InventoryUI>(*bt, [n](InventoryUI& ui) { ui.ChangeEquipmentPreset(n); });
}

// Passes null through, so a caller can chain it onto a failed lookup and skip the drawing.
rt::Image* OwnImage(rt::GameObject* go) { return go ? go->getComponent<rt::Image>() : nullptr; }

// Does nothing when the owner, its "Text" child or the text component is missing.
void SetLabelColor(rt::GameObject* owner, Color color) {
    rt::GameObject* text = owner ? owner->find("Text") : nullptr;
    if (rt::Text* t = text ? text->getComponent<rt::Text>() : nullptr) t->setColor(color);
}

// The preset label: "EquipPresetTitle", a blank and the preset's number from 1.
std::string PresetLabel(int n) {
    return LocalizationManager::GetLocalizedString("Inventory", "EquipPresetTitle") + " " + std::to_string(n + 1);
}

}  // namespace

// These strings are the names of the slot objects in the panel. A value outside the ten slots
// gives an empty string, which EquipChild answers with null.
std::string InventoryUI::EquipSlotName(EquipmentSlot slot) {
    switch (slot) {
        case Slot::Weapon0: return "Weapon0";
        case Slot::Weapon1: return "Weapon1";
        case Slot::Armor: return "Armor";
        case Slot::Head: return "Head";
        case Slot::Shoes: return "Shoes";
        case Slot::Ring0: return "Ring0";
        case Slot::Ring1: return "Ring1";
        case Slot::Necklace: return "Necklace";
        case Slot::Weapon2: return "Weapon2";
        case Slot::Earring: return "Earring";
        default: return {};
    }
}

// Walks down OptionPanel, InvenPanel, Panel and Left_Panel and creates each level that is missing.
// A level that already exists keeps its layout and its visibility; placing and hiding happen just
// for the ones made here.
void InventoryUI::BuildEquipmentPanel(rt::GameObject& canvas) {
    rt::GameObject* option = canvas.find("OptionPanel");
    if (!option) {
        option = rt::ui::ensureChild(canvas, "OptionPanel");
        rt::ui::place(option, {0.0f, 0.0f}, {1.0f, 1.0f});
    }
    rt::GameObject* inven = option->find("InvenPanel");
    if (!inven) {
        inven = rt::ui::ensureChild(*option, "InvenPanel");
        rt::ui::place(inven, {0.0f, 0.0f}, {1.0f, 1.0f});
        inven->setActive(false);
    }
    rt::GameObject* panel = inven->find("Panel");
    if (!panel) {
        panel = rt::ui::ensureChild(*inven, "Panel");
        rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    }
    rt::GameObject* left = panel->find("Left_Panel");
    if (!left) {
        left = rt::ui::ensureChild(*panel, "Left_Panel");
        // The equipment panel takes the left half of the menu's width.
        rt::ui::place(left, {0.0f, 0.0f}, {0.5f, 1.0f});
    }
    // Weapon0 is the marker for a finished build. Going on a second time would hide Weapon1 and
    // Weapon2 again whatever tab is selected, and would add another listener to the artifact
    // button.
    if (left->find("Weapon0")) return;  // built already

    for (const SlotPlace& p : kSlotPlaces) BuildSlot(*left, p.slot, p.at);
    // The weapon slots of tabs 1 and 2 wait for their tab.
    left->find("Weapon1")->setActive(false);
    left->find("Weapon2")->setActive(false);
    // Starting places of the tabs. SetWeaponIconNumber moves and resizes them once the weapon
    // count is known.
    BuildWeaponTab(*left, 0, {148.0f, 51.46062f});
    BuildWeaponTab(*left, 1, {223.0f, 51.46062f});
    BuildWeaponTab(*left, 2, {223.0f, -168.5394f});
    // The third tab stays hidden until SetWeaponIconNumber finds a weapon count of 3.
    left->find("SelectWeapon2")->setActive(false);

    // The artifact is not one of the EquipmentManager slots in kSlotPlaces, so it is put together
    // here with the same side length and the same child names "Icon" and "ItemIcon".
    rt::GameObject* artifact = Child(*left, "Artifact", kArtifactAt, {kSlotSide, kSlotSide});
    artifact->getOrAddComponent<rt::Image>()->setRaycastTarget(true);
    rt::GameObject* empty = Filling(*artifact, "Icon", 0.6f);
    empty->getComponent<rt::Image>()->setSprite(rt::Art::sprite(std::string(kEmptySlotIconRoot) + "Artifact"));
    Filling(*artifact, "ItemIcon", 0.6f)->setActive(false);
    Badge(*artifact);
    // The slot leads to the artifact tab, on the worn preset's main artifact when there is one.
    artifact->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = artifact->scene()] {
        // The listener holds the scene by reference and looks up both screens at each press, so
        // neither has to exist when the panel is built. A missing one is skipped.
        if (MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene, "GameManager")) menu->SetTab(MainCenterUI::kArtifactTab);
        if (ArtifactUI* artifacts = rt::findComponent<ArtifactUI>(scene, "GameManager")) artifacts->SelectMainArtifact();
    });

    for (int n = 0; n < EquipmentManager::presetNum; ++n) BuildPresetButton(*left, n);
}

// ---------------------------------------------------------------- neighbours

EquipmentManager* InventoryUI::Equipment() const { return CachedSibling(*this, equipmentManager); }
// Like Equipment(), this goes through a cached reference and may give null, so callers check the
// result.
NotifyManager* InventoryUI::Notify() const { return CachedSibling(*this, notifyManager); }

// The lookup repeats on each call until a SoundEffectManager is found on "FxManager"; from then on
// the cached reference is used. With none found the press is silent.
void InventoryUI::PlayButtonSound() const {
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (SoundEffectManager* sounds = soundEffectManager.get()) sounds->UseButtonSound();
}

// The shared lookup for slots, tabs, preset buttons and the artifact. It gives null when the panel
// reference is not set, when the name is empty or when no such child exists, and the drawing
// methods then skip that part.
rt::GameObject* InventoryUI::EquipChild(std::string_view name) const {
    rt::GameObject* panel = equipTf.get();
    return panel && !name.empty() ? panel->find(name) : nullptr;
}

// `tab` is the name of any panel child built with Badge: a weapon tab or "Artifact".
void InventoryUI::ShowBadge(std::string_view tab, bool on) const {
    rt::GameObject* owner = EquipChild(tab);
    SetShown(owner ? owner->find("Notify") : nullptr, on);
}

// ---------------------------------------------------------------- drawing a slot

void InventoryUI::ChangeEquipItemUI(EquipmentSlot eSlot) {
    // None and End are not real slots and have no object, so loops and callers may pass them
    // without harm.
    if (eSlot == Slot::None || eSlot == Slot::End) return;
    rt::GameObject* go = EquipChild(EquipSlotName(eSlot));
    if (!go) return;
    const EquipmentManager* equipment = Equipment();
    // A missing manager is drawn like an empty slot.
    const ItemInfo* item = equipment ? equipment->GetItemInfoWithEquipSlot(eSlot) : nullptr;
    const bool weapon = EquipmentManager::IsWeaponSlot(static_cast<int>(eSlot));
    // The tab number matters for weapon slots alone; for the other slots it stays 0 and `tab`
    // stays null.
    const int tabNum = eSlot == Slot::Weapon2 ? 2 : eSlot == Slot::Weapon1 ? 1 : 0;
    rt::GameObject* tab = weapon ? EquipChild("SelectWeapon" + std::to_string(tabNum)) : nullptr;
    // An empty slot takes the colours and frame of rarity 0. Clearing a slot therefore also
    // removes the look of the item worn before.
    const std::size_t r = RarityIndex(item ? item->ThisItemRarity() : 0);

    if (rt::Image* back = OwnImage(go)) back->setColor(iconBackColor[r]);
    if (rt::Image* frame = OwnImage(go->find("LineFrame"))) frame->setSprite(iconFrame[r]);
    if (item) {
        // "Icon" and "ItemIcon" cover the same area, so each branch shows one and hides the other.
        SetShown(go->find("Icon"), false);
        rt::GameObject* icon = go->find("ItemIcon");
        SetShown(icon, true);
        if (rt::Image* img = OwnImage(icon)) img->setSprite(IconCacheManager::GetIcon("Images/" + item->GetItemPath()));
        if (weapon) {
            rt::GameObject* skill = go->find("SkillImg");
            SetShown(skill, true);
            std::string skillName = item->GetSkillName();
            // For this weapon the first "Up" is cut from the skill name: a name such as "SlashUp"
            // would look for the icon "Slash". A name without "Up" is used as it is.
            if (item->id() == kUpSkillWeapon)
                if (const std::size_t at = skillName.find("Up"); at != std::string::npos) skillName.erase(at, 2);
            if (rt::Image* img = OwnImage(skill)) img->setSprite(IconCacheManager::GetIcon(kWeaponSkillIconRoot + skillName));
            // The tab repeats the rarity colour and frame of its weapon, so the player can tell
            // the rarity of weapons whose slots are hidden behind the selected one.
            if (rt::Image* tabImg = OwnImage(tab)) tabImg->setColor(iconBackColor[r]);
            if (rt::Image* tabFrame = OwnImage(tab ? tab->find("LineFrame") : nullptr)) tabFrame->setSprite(iconFrame[r]);
        }
        SetShown(go->find("InnerFrame"), false);
        SetShown(go->find("Text"), false);
        SetShown(go->find("Lock"), item->isLock);
    } else {
        SetShown(go->find("Icon"), true);
        SetShown(go->find("ItemIcon"), false);
        if (weapon) {
            SetShown(go->find("SkillImg"), false);
            // Back to the black plate that BuildWeaponTab gave the tab.
            if (rt::Image* tabImg = OwnImage(tab)) tabImg->setColor(kBlack);
            if (rt::Image* tabFrame = OwnImage(tab ? tab->find("LineFrame") : nullptr)) tabFrame->setSprite(iconFrame[0]);
        }
        SetShown(go->find("InnerFrame"), false);
        SetShown(go->find("Text"), false);
        SetShown(go->find("Lock"), false);
    }

    // Past this point comes the badge work, which concerns the second and third weapon slots.
    // Redrawing any other slot ends here.
    if (eSlot != Slot::Weapon1 && eSlot != Slot::Weapon2) return;
    if (NotifyManager* notify = Notify()) {
        if (eSlot == Slot::Weapon1) {
            // The check goes first, because the badge is drawn from the flag kept in the same
            // NotifyManager.
            notify->CheckSubWeapon();
            SetNotifyBtWithSubWeapon();
        } else {
            notify->CheckSubWeapon2();
            SetNotifyBtWithSubWeapon2();
        }
    }
    if (MainCenterUI* menu = CachedSibling(*this, mainCenterUI)) menu->SetNotifyInvenTab(false);
}

// Draws the badge from the flag as it stands and does not recompute it. Without a NotifyManager
// the badge is off.
void InventoryUI::SetNotifyBtWithSubWeapon() {
    const NotifyManager* notify = Notify();
    ShowBadge("SelectWeapon1", notify && notify->equipSubWeaponPossible);
}

void InventoryUI::SetNotifyBtWithSubWeapon2() {
    const NotifyManager* notify = Notify();
    ShowBadge("SelectWeapon2", notify && notify->equipSubWeaponPossible2);
}

void InventoryUI::SetNotifyBtWithArtifact() {
    const NotifyManager* notify = Notify();
    ShowBadge("Artifact", notify && notify->artifactPossible);
}

// ---------------------------------------------------------------- weapon tabs

void InventoryUI::SetWeaponIconNumber() {
    const EquipmentManager* equipment = Equipment();
    if (!equipment) return;
    // Skips a tab that is not in the panel.
    const auto placeTab = [this](int n, Vec2 at, Vec2 size) {
        if (rt::RectTransform* r = rt::rectOf(EquipChild("SelectWeapon" + std::to_string(n)))) {
            r->setAnchoredPosition(at);
            r->setSizeDelta(size);
        }
    };
    // Three weapons widen tab 0 from 75 to 120 units and show the third tab; two weapons restore
    // 75 and hide it. Any other count leaves the tabs as they are.
    if (equipment->weaponNum == 3) {
        SetShown(EquipChild("SelectWeapon2"), true);
        placeTab(0, plusWeaponPos0, {120.0f, 60.0f});
        placeTab(1, plusWeaponPos1, {75.0f, 60.0f});
        placeTab(2, plusWeaponPos2, {75.0f, 60.0f});
    } else if (equipment->weaponNum == 2) {
        placeTab(0, normalWeaponPos0, {75.0f, 60.0f});
        placeTab(1, normalWeaponPos1, {75.0f, 60.0f});
        SetShown(EquipChild("SelectWeapon2"), false);
    }
}

void InventoryUI::ChangeSelectWeaponSlot(int n) {
    // A number outside 0 to 2 or the tab already selected changes nothing, though the press is
    // still heard.
    if (n >= 0 && n <= 2 && n != selectWeaponSlot) {
        // The old slot and tab are reset before selectWeaponSlot is overwritten, since their names
        // are built from it. Going from 0 to 2 hides Weapon0 and dims tab 0, then shows Weapon2
        // and lights tab 2.
        SetShown(EquipChild("Weapon" + std::to_string(selectWeaponSlot)), false);
        SetLabelColor(EquipChild("SelectWeapon" + std::to_string(selectWeaponSlot)), kUnselectedLabelColor);
        selectWeaponSlot = n;
        SetShown(EquipChild("Weapon" + std::to_string(n)), true);
        SetLabelColor(EquipChild("SelectWeapon" + std::to_string(n)), kSelectedLabelColor);
    }
    PlayButtonSound();
}

// ---------------------------------------------------------------- presets

void InventoryUI::SetPresetLabels(int setNum) {
    // Rewrites all preset labels, so the previous selection loses its colour without being
    // remembered. Buttons that are missing are passed over.
    for (int n = 0; n < EquipmentManager::presetNum; ++n) {
        rt::GameObject* bt = EquipChild("Preset" + std::to_string(n));
        rt::GameObject* text = bt ? bt->find("Text") : nullptr;
        rt::Text* label = text ? text->getComponent<rt::Text>() : nullptr;
        if (!label) continue;
        label->setText(PresetLabel(n));
        label->setColor(n == setNum ? kSelectedLabelColor : kUnselectedLabelColor);
    }
}

void InventoryUI::ChangeEquipmentPreset(int setNum) {
    // The sound comes before the range check, so a refused press is heard too.
    PlayButtonSound();
    // A number outside the three presets would colour no label white and switch nothing.
    if (setNum < 0 || setNum >= EquipmentManager::presetNum) return;
    SetPresetLabels(setNum);
    EquipmentManager* equipment = Equipment();
    // The preset must change before the loop below, because ChangeEquipItemUI asks the manager
    // which item is worn in each slot.
    if (equipment) equipment->ChangePreset(setNum);
    for (int s = 1; s < EquipmentManager::equipNum; ++s) ChangeEquipItemUI(static_cast<EquipmentSlot>(s));
    // A new preset opens on the first weapon tab. The test avoids a call that would change nothing
    // but still play the button sound.
    if (selectWeaponSlot != 0) ChangeSelectWeaponSlot(0);
    if (ArtifactUI* artifacts = CachedSibling(*this, artifactUI)) artifacts->SetInventoryArtifactIcon();
    if (ArtifactManager* artifacts = CachedSibling(*this, artifactManager)) {
        // Asked after ChangePreset, so the number and its level are read with the new preset in
        // force.
        const int main = artifacts->GetMainArtifactNum();
        artifacts->SetMainArtifact(main, artifacts->GetArtifactLevel(main));
    }
    if (MainCenterUI* menu = CachedSibling(*this, mainCenterUI)) menu->SetQuickEquipmentChangeTx();
}

// ---------------------------------------------------------------- the target slot of an item

void InventoryUI::SetEquipmentSlot(const ItemInfo* item) {
    // Anything that cannot be worn clears the target slot and puts the ring choice back to the
    // first ring.
    if (!item || item->itemType != ItemInfo::ItemType::Equipment) {
        equipSlot = Slot::None;
        equipSubSlotNum = 0;
        return;
    }
    using Type = ItemInfo::EquipmentType;
    switch (item->GetItemEquipmentType()) {
        case Type::Weapon:
            // A weapon goes to the tab the player has selected, so equipSlot depends on
            // selectWeaponSlot at the time of this call.
            equipSlot = selectWeaponSlot == 1 ? Slot::Weapon1 : selectWeaponSlot == 2 ? Slot::Weapon2 : Slot::Weapon0;
            break;
        case Type::Armor: equipSlot = Slot::Armor; break;
        case Type::Head: equipSlot = Slot::Head; break;
        case Type::Shoes: equipSlot = Slot::Shoes; break;
        case Type::Necklace: equipSlot = Slot::Necklace; break;
        case Type::Earring: equipSlot = Slot::Earring; break;
        case Type::Ring:
            // equipSubSlotNum chooses between the two ring slots: 0 for Ring0 and 1 for Ring1.
            if (equipSubSlotNum == 0) equipSlot = Slot::Ring0;
            else if (equipSubSlotNum == 1) equipSlot = Slot::Ring1;
            break;
        default: break;
    }
}

// Acts when the selected bag item is a ring, the one type with two interchangeable slots here; for
// everything else it returns before touching any state.
void InventoryUI::ChangeEquipSubSlot(int step) {
    const InventoryManager* bag = Bag();
    const InventoryManager::Entry entry = bag ? bag->GetItemInfo(nowSelectItem) : nullptr;
    if (!entry || entry->itemType != ItemInfo::ItemType::Equipment ||
        entry->GetItemEquipmentType() != ItemInfo::EquipmentType::Ring)
        return;
    // A forward step wraps between the two rings: from 1 with a step of 1, (1 + 1) % 2 gives 0.
    // SetEquipmentSlot then turns the number into Ring0 or Ring1 before the detail is refreshed.
    if (step > 0) equipSubSlotNum = (equipSubSlotNum + step) % 2;
    else if (step < 0) equipSubSlotNum = 1;
    SetEquipmentSlot(entry.get());
    SubDetailItemInfoSet();
}

void InventoryUI::SetUpdateBecauseShopEquip(EquipmentSlot eSlot) {
    SettingInventoryIconObjects();
    ChangeEquipItemUI(eSlot);
    // Redrawing Weapon1 here also reruns the sub weapon check and its badge, which drawing Weapon0
    // does not do.
    if (equipSlot == Slot::Weapon0) {
        if (EquipmentManager* equipment = Equipment()) equipment->ChangePlayerModelWeapon(0, false);
        ChangeEquipItemUI(Slot::Weapon1);
    }
}

// ---------------------------------------------------------------- opening the tab

void InventoryUI::RefreshEquipmentPanelOnOpen() {
    // The search includes inactive objects, so the panel is found even while it is hidden. The
    // reference is kept, and the search runs again just when it is empty.
    if (!equipTf) equipTf = rt::Ref<rt::GameObject>(scene().findIncludingInactive(kEquipPanelPath));
    // The first opening draws every slot and label. Later openings refresh badges alone and rely
    // on slots having been redrawn when their items changed.
    if (firstSet) {
        for (int s = 1; s < EquipmentManager::equipNum; ++s) ChangeEquipItemUI(static_cast<EquipmentSlot>(s));
        const EquipmentManager* equipment = Equipment();
        // Without an EquipmentManager preset 0 is marked as the selected one.
        SetPresetLabels(equipment ? equipment->nowPresetNum : 0);
        firstSet = false;
        if (ArtifactUI* artifacts = CachedSibling(*this, artifactUI)) artifacts->SetInventoryArtifactIcon();
    } else {
        // The first branch needs no such calls, because drawing Weapon1 and Weapon2 already sets
        // their badges.
        SetNotifyBtWithSubWeapon();
        SetNotifyBtWithSubWeapon2();
    }
    // Needed after both branches, since drawing the equipment slots does not touch the artifact's
    // badge.
    SetNotifyBtWithArtifact();
}

}  // namespace game
