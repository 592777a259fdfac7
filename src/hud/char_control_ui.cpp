/*
 * Ties keys, on-screen buttons and their hint labels to the player's actions. awake collects the
 * components to forward to, then KeyboardSet picks the PC or mobile button layout, loads the key
 * bindings and labels the hint boxes. Two tables of member pointers drive the loading, saving,
 * repairing and labelling of keys, so these steps share one slot order. A press on the attack
 * button goes either to the action held in nowAttackBtType or to a repeating coroutine guarded by
 * attackOn; skills repeat in the same way with skillOn and skNum.
 */
#include "hud/char_control_ui.h"

#include <string>
#include <string_view>

#include "demonrealm/demon_gate_manager.h"
#include "dungeon/portal_ui.h"
#include "dungeon/quick_portal_manager.h"
#include "items/inventory_manager.h"
#include "otherworld/goddess_ui.h"
#include "progression/quest_ui.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"
#include "screens/upgrade_item_ui.h"
#include "settings/environment_set.h"
#include "settings/settings.h"
#include "shops/dark_shop_ui.h"
#include "shops/shop_ui.h"
#include "skills/skill_manager.h"
#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/key_box_setter.h"
#include "input/key_prefs.h"
#include "input/keyboard_checker.h"
#include "input/new_input.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "player/char_controller.h"
#include "player/player_info.h"

namespace game {

namespace {

constexpr const char* kRightBottomPath = "NormalPanel/RightBottom";

using KeyPreset = InputManager::KeyPreset;
using PadMapping = GamepadManager::GamepadButtonMapping;

// The 13 key slots in slot order: stored entry, field, preset field.
struct KeySlot {
    // The member pointers let one loop reach a different field for each row, in this component as
    // well as in a preset.
    std::string_view pref;
    int CharControlUI::*key;
    int KeyPreset::*preset;
};
// The row order matters beyond this table: row i becomes checkKey[i + 1], so inserting a row
// shifts the numbers of all later slots.
constexpr std::array<KeySlot, 13> kKeySlots{{
    {"KeyAttackV2", &CharControlUI::keyAttack, &KeyPreset::attack},
    {"KeyQV2", &CharControlUI::keyQ, &KeyPreset::skill1},
    {"KeyWV2", &CharControlUI::keyW, &KeyPreset::skill2},
    {"KeyEV2", &CharControlUI::keyE, &KeyPreset::skill3},
    {"Key1V2", &CharControlUI::key1, &KeyPreset::potion1},
    {"Key2V2", &CharControlUI::key2, &KeyPreset::potion2},
    {"KeyConversationV2", &CharControlUI::keyConversation, &KeyPreset::conversation},
    {"KeyPortalV2", &CharControlUI::keyPortal, &KeyPreset::portal},
    {"KeyGetItemV2", &CharControlUI::keyGetItem, &KeyPreset::getItem},
    {"KeyChangeEquipmentV2", &CharControlUI::keyChangeEquipment, &KeyPreset::changeEquipment},
    {"KeyDashV2", &CharControlUI::keyDash, &KeyPreset::dash},
    {"KeyQuickShopV2", &CharControlUI::keyQuickShop, &KeyPreset::quickShop},
    {"KeyInventoryToggleV2", &CharControlUI::keyInventoryToggle, &KeyPreset::inventoryToggle},
}};

// The key hint boxes below the layout root, with the key and the pad button each one shows.
struct KeyBoxSlot {
    std::string_view button;
    int CharControlUI::*key;
    int PadMapping::*pad;
};
// The paths are relative to the chosen layout root, so both layouts need the same child names for
// their labels to be found. The last four rows share the pad's interaction button, and both portal
// rows show keyPortal.
constexpr std::array<KeyBoxSlot, 12> kKeyBoxes{{
    {"AttackBtReal", &CharControlUI::keyAttack, &PadMapping::attack},
    {"Buttons/WeaponSkillBt0", &CharControlUI::keyQ, &PadMapping::skill1},
    {"Buttons/WeaponSkillBt1", &CharControlUI::keyW, &PadMapping::skill2},
    {"Buttons/WeaponSkillBt2", &CharControlUI::keyE, &PadMapping::skill3},
    {"Buttons/UseItemBt0", &CharControlUI::key1, &PadMapping::potion1},
    {"Buttons/UseItemBt1", &CharControlUI::key2, &PadMapping::potion2},
    {"Buttons/DashBt", &CharControlUI::keyDash, &PadMapping::dash},
    {"Buttons/QuickShopBt", &CharControlUI::keyQuickShop, &PadMapping::quickShop},
    {"RightPlusOptionBts/ConversationBt", &CharControlUI::keyConversation, &PadMapping::interaction},
    {"RightPlusOptionBts/GetItemBt", &CharControlUI::keyGetItem, &PadMapping::interaction},
    {"RightPlusOptionBts/PortalBt", &CharControlUI::keyPortal, &PadMapping::interaction},
    {"RightPlusOptionBts/QuickPortalBt", &CharControlUI::keyPortal, &PadMapping::interaction},
}};

// An inventoryToggle of 0 in a preset becomes 23, so the slot does not end up unbound. Other slots
// pass through unchanged, 0 included.
int PresetKey(const KeyPreset& preset, const KeySlot& slot) {
    const int k = preset.*slot.preset;
    return slot.preset == &KeyPreset::inventoryToggle && k == 0 ? 23 : k;
}

}  // namespace

// A plain cast without a range check: the stored numbers must be values of rt::Key.
rt::Key CharControlUI::KeyOf(int number) { return static_cast<rt::Key>(number); }

// The player must already be in the scene, as it is looked up only here. KeyboardSet comes last
// because it needs charController to show the dash state on the new button.
void CharControlUI::awake() {
    rt::Scene& sc = scene();
    if (rt::GameObject* player = sc.find("Player")) {
        charController = rt::Ref<CharController>(player->getComponent<CharController>());
        pInfo = rt::Ref<PlayerInfo>(player->getComponent<PlayerInfo>());
    }
    rt::GameObject* host = &gameObject();
    skillManager = rt::Ref<SkillManager>(host->getComponent<SkillManager>());
    portalUI = rt::Ref<PortalUI>(host->getComponent<PortalUI>());
    shopUI = rt::Ref<ShopUI>(host->getComponent<ShopUI>());
    darkShopUI = rt::Ref<DarkShopUI>(host->getComponent<DarkShopUI>());
    questUI = rt::Ref<QuestUI>(host->getComponent<QuestUI>());
    upgradeItemUI = rt::Ref<UpgradeItemUI>(host->getComponent<UpgradeItemUI>());
    storageUI = rt::Ref<StorageUI>(host->getComponent<StorageUI>());
    goddessUI = rt::Ref<GoddessUI>(host->getComponent<GoddessUI>());
    quickPortalManager = rt::Ref<QuickPortalManager>(host->getComponent<QuickPortalManager>());
    inventoryManager = rt::Ref<InventoryManager>(host->getComponent<InventoryManager>());
    inventoryUI = rt::Ref<InventoryUI>(host->getComponent<InventoryUI>());
    CacheRouterReferences();

    rt::GameObject* canvas = sc.findIncludingInactive("Canvas");
    rt::GameObject* area = canvas ? canvas->find("NormalPanel/GetItemPanel") : nullptr;
    getItemInfoParent = rt::Ref<rt::GameObject>(area);
    nowInvenSlotNumTf = rt::Ref<rt::GameObject>(area ? area->find("NowInvenSlotNum") : nullptr);
    nowInvenSlotNumTx = rt::findComponent<rt::Text>(nowInvenSlotNumTf.get(), "Text");
    // A missing notice object leaves an empty reference at its own index, so the others keep their
    // numbers.
    for (int i = 0; i < getItemMax; ++i)
        getItemInfoObjs[static_cast<std::size_t>(i)] =
            rt::Ref<rt::GameObject>(area ? area->find("GetItemInfo" + std::to_string(i)) : nullptr);
    getItemViewTimer.fill(0.0f);
    KeyboardSet();
}

// A flag left true would make the next press return early without starting a routine. Clearing it
// also ends a loop that is still running at its next check.
void CharControlUI::onDisable() {
    attackOn = false;
    skillOn = false;
    itemInfoViewTimerOn = false;
}

void CharControlUI::start() { SetNowInvenSlotNum(EnvironmentSet::nowInvenSlotNumView()); }

// May be called again to switch layouts: it looks up the button references afresh, so none of them
// keeps pointing into the hidden layout. Without a canvas they become empty, while the key
// bindings are still loaded.
void CharControlUI::KeyboardSet() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* group = canvas ? canvas->find(kRightBottomPath) : nullptr;
    rt::GameObject* pc = group ? group->find("Pc") : nullptr;
    rt::GameObject* mob = group ? group->find("Mob") : nullptr;
    rt::GameObject* root = KeyboardChecker::isPC ? pc : mob;
    // Comparing with root keeps the chosen layout from being switched off and on again, which
    // would disable and enable everything below it.
    if (pc && pc != root) pc->setActive(false);
    if (mob && mob != root) mob->setActive(false);
    if (root) root->setActive(true);
    nowPlatformRightBottomTf = rt::Ref<rt::GameObject>(root);

    attackBt = rt::Ref<rt::GameObject>(root ? root->find("AttackBtReal") : nullptr);
    conversationBt = rt::Ref<rt::GameObject>(root ? root->find("RightPlusOptionBts/ConversationBt") : nullptr);
    getItemBt = rt::Ref<rt::GameObject>(root ? root->find("RightPlusOptionBts/GetItemBt") : nullptr);
    quickPortalBt = rt::Ref<rt::GameObject>(root ? root->find("RightPlusOptionBts/QuickPortalBt") : nullptr);
    rt::GameObject* dash = root ? root->find("Buttons/DashBt") : nullptr;
    dashBt = rt::Ref<rt::GameObject>(dash);
    dashTx = rt::findComponent<rt::Text>(dash, "Text");
    dashAccumTx = rt::findComponent<rt::Text>(dash, "AccumTx");
    dashGauge = rt::findComponent<rt::Image>(dash, "Gauge");
    // The new layout's dash button shows the dash as it stands, not what it showed when it was
    // last in use.
    if (CharController* body = charController.get()) body->ShowDashState();
    portalBt = rt::Ref<rt::GameObject>(root ? root->find("RightPlusOptionBts/PortalBt") : nullptr);
    RefreshProximityWidgets();

    // Keys before labels: the hint boxes print the key fields that this call fills.
    SetShortKeyStandPP();
    SetShortBasicKeyBox();
}

// ---------------------------------------------------------------------------------------------
// Key bindings

void CharControlUI::SetShortKeyStandPP() {
    // Stored keys are used when the player has customized them or when there is no InputManager to
    // ask; otherwise the current preset applies.
    const int customized = rt::PlayerPrefs::getInt("KeysCustomized", 0);
    isCustomized = customized == 1;
    if (customized != 1 && InputManager::Instance())
        ApplyKeyPreset(static_cast<int>(InputManager::Instance()->GetCurrentScheme()));
    else
        LoadCustomKeys();
    // Repair comes before the array is rebuilt, so checkKey receives the replaced keys and not the
    // zeros.
    ValidateAndFixKeys();
    UpdateCheckKeyArray();
}

void CharControlUI::LoadCustomKeys() {
    for (const KeySlot& slot : kKeySlots)
        this->*slot.key = KeyPrefs::Load(slot.pref, InputManager::ArrowsPreset.*slot.preset);
}

// The argument is ignored and the preset comes from the InputManager, so a new scheme must be set
// there before this call. Customized keys take precedence: they are loaded again and the preset is
// not saved over them.
void CharControlUI::ApplyKeyPreset(int /*scheme*/) {
    if (rt::PlayerPrefs::getInt("KeysCustomized", 0) == 1) {
        LoadCustomKeys();
        return;
    }
    const InputManager* inputs = InputManager::Instance();
    const KeyPreset& preset = inputs ? inputs->GetCurrentPreset() : InputManager::ArrowsPreset;
    for (const KeySlot& slot : kKeySlots) this->*slot.key = PresetKey(preset, slot);
    SaveKeys();
    UpdateCheckKeyArray();
}

// A key of 0 counts as unbound and takes the arrows preset's key, whatever scheme is active. The
// keys are saved only if one was replaced.
void CharControlUI::ValidateAndFixKeys() {
    bool replaced = false;
    for (const KeySlot& slot : kKeySlots)
        if (this->*slot.key == 0) {
            this->*slot.key = InputManager::ArrowsPreset.*slot.preset;
            replaced = true;
        }
    if (replaced) SaveKeys();
}

void CharControlUI::SaveKeys() const {
    for (const KeySlot& slot : kKeySlots) KeyPrefs::Save(slot.pref, this->*slot.key);
}

// Element 0 stays 0 so that slot numbers start at 1: keyAttack is checkKey[1] and
// keyInventoryToggle, in row 12, is checkKey[13].
void CharControlUI::UpdateCheckKeyArray() {
    checkKey[0] = 0;
    for (std::size_t i = 0; i < kKeySlots.size(); ++i) checkKey[i + 1] = this->*kKeySlots[i].key;
}

void CharControlUI::SetShortBasicKeyBox() {
    rt::GameObject* root = nowPlatformRightBottomTf.get();
    if (!root) return;
    const GamepadManager* pads = GamepadManager::Instance();
    // Gamepad mode alone is not enough for pad labels here; a pad must be present as well, or the
    // loop writes key names.
    const bool padLabels = pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad && pads->GetGamepad();
    const PadMapping mapping = pads ? pads->GetButtonMapping() : GamepadManager::DefaultMapping;
    // On PC the boxes are labelled without touching their active state. On mobile they appear only
    // with pad labels or a keyboard, and hidden ones are not relabelled.
    bool shown = true;
    if (!KeyboardChecker::isPC) shown = padLabels || KeyboardChecker::keyboardOn;
    for (const KeyBoxSlot& slot : kKeyBoxes) {
        rt::GameObject* box = root->find(std::string(slot.button) + "/KeyBox");
        if (!box) continue;
        if (!KeyboardChecker::isPC) box->setActive(shown);
        if (!shown) continue;
        rt::Text* tx = rt::findComponent<rt::Text>(box, "Tx");
        if (padLabels)
            KeyBoxSetter::SetTextGamepadButton(tx, mapping.*slot.pad);
        else
            KeyBoxSetter::SetTextShortKey(tx, this->*slot.key);
    }
    // Has to follow the loop, which has just written the plain attack label on AttackBtReal
    // although the button may stand for another action now.
    SetAttackShortKeyBox(nowAttackBtType);
}

// Labels the attack button for action n, on the PC layout without the unified action button. With
// a keyboard, an n that has no case leaves key at 0 and the label as it was.
void CharControlUI::SetAttackShortKeyBox(int n) {
    if (!KeyboardChecker::isPC || Settings::UnifiedActionButton()) return;
    rt::Text* tx = rt::findComponent<rt::Text>(attackBt.get(), "KeyBox/Tx");
    if (!tx) return;
    const GamepadManager* pads = GamepadManager::Instance();
    if (pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad) {
        const PadMapping& mapping = pads->buttonMapping;
        // The range test relies on the action constants from GetItem to QuickGoDungeon being
        // consecutive, with the conversation and portal actions among them.
        const int button = n == Attack ? mapping.attack
                           : n >= GetItem && n <= QuickGoDungeon ? mapping.interaction
                                                                 : 0;  // the South button
        KeyBoxSetter::SetTextGamepadButton(tx, button);
        return;
    }
    int key = 0;
    switch (n) {
        case Attack: key = keyAttack; break;
        case GetItem: key = keyGetItem; break;
        case Conversation: key = keyConversation; break;
        case PortalDown:
        case PortalUp:
        case QuickGoHome:
        case QuickGoDungeon: key = keyPortal; break;
        default: break;
    }
    if (key != 0) KeyBoxSetter::SetTextShortKey(tx, key);
}

void CharControlUI::ToggleMovementScheme() {
    InputManager* inputs = InputManager::Instance();
    if (!inputs) return;
    using Scheme = InputManager::MovementScheme;
    // Any scheme other than Arrows switches back to Arrows.
    inputs->SetMovementScheme(inputs->GetCurrentScheme() == Scheme::Arrows ? Scheme::WASD : Scheme::Arrows);
}

// ---------------------------------------------------------------------------------------------
// Attack and skills

void CharControlUI::ClickAttackBt() {
    // In unified mode a pending action takes the press and no attack starts.
    if (UnifiedMode() && nowAttackBtType != Attack) {
        PerformAttackBtAction();
        return;
    }
    // The loop is already running, and starting it again would be redundant while attackOn is set.
    if (attackOn) return;
    startRoutine("AutoClickAttackRoutine", AutoClickAttackRoutine());
}

void CharControlUI::AttackPcSpaceBar() {
    // Differs from ClickAttackBt in reading the setting directly instead of calling UnifiedMode.
    if (Settings::UnifiedActionButton() && nowAttackBtType != Attack) {
        PerformAttackBtAction();
        return;
    }
    if (attackOn) return;
    startRoutine("AutoClickAttackRoutine", AutoClickAttackRoutine());
}

// Sends the press to the same handler as the action's own button. Attack falls through to the
// default and does nothing, since both callers deal with it themselves.
void CharControlUI::PerformAttackBtAction() {
    switch (nowAttackBtType) {
        case GetItem: ClickGetItemBt(); break;
        case Conversation: ClickConversationBt(); break;
        case PortalDown:
        case PortalUp: ClickPortalBt(); break;
        case QuickGoHome:
        case QuickGoDungeon: ClickQuickPortalBt(); break;
        default: break;
    }
}

// Stops the routine by name, so the string must match the one used to start it. The flag is
// cleared here because the routine never resets it itself.
void CharControlUI::AttackFuncEnd() {
    if (!attackOn) return;
    stopRoutine("AutoClickAttackRoutine");
    attackOn = false;
}

// Calls AttackFunc at once and then about every 0.1 seconds. The flag is tested after each wait,
// so clearing it prevents a further attack, and a missing controller only skips that turn.
rt::Routine CharControlUI::AutoClickAttackRoutine() {
    attackOn = true;
    while (attackOn) {
        if (CharController* c = charController.get()) c->AttackFunc();
        co_await rt::WaitForSeconds(0.1f);
    }
}

// skNum is set before the early return on purpose: if the loop is running for skill 0 and skill 1
// is pressed, the next pass tries skill 1 without a second loop.
void CharControlUI::ClickSkillBt(int sk) {
    skNum = sk;
    if (skillOn) return;
    startRoutine("AutoClickSkillRoutine", AutoClickSkillRoutine());
}

void CharControlUI::SkillFuncEnd() {
    if (!skillOn) return;
    stopRoutine("AutoClickSkillRoutine");
    skillOn = false;
}

rt::Routine CharControlUI::AutoClickSkillRoutine() {
    skillOn = true;
    while (skillOn) {
        const CharController* c = charController.get();
        // The pointers are tested before they are used. While the skill is not ready the loop
        // keeps asking, so it is used on the first pass after both checks succeed.
        if (SkillManager* skills = skillManager.get();
            skills && c && c->PossibleUseSkill() && skills->CheckSkillDelayZero(skNum))
            skills->UseSkill(skNum);
        co_await rt::WaitForSeconds(0.1f);
    }
}

// Like the two functions below, it only forwards the press and does nothing when its target is
// missing.
void CharControlUI::ClickDashBt() {
    if (CharController* c = charController.get()) c->UseDashFunc();
}

void CharControlUI::ClickGetItemBt() {
    if (CharController* c = charController.get()) c->GetItemFunc();
}

void CharControlUI::ClickQuickPortalBt() {
    if (QuickPortalManager* q = quickPortalManager.get()) q->UseQuickPortal();
}

}  // namespace game
