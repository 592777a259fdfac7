#include "hud/char_control_ui.h"

#include <memory>
#include <string>
#include <string_view>

#include "demonrealm/demon_gate_manager.h"
#include "dungeon/portal_ui.h"
#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/key_box_setter.h"
#include "input/key_prefs.h"
#include "input/keyboard_checker.h"
#include "input/new_input.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/player_prefs.h"
#include "platform/render/art/art.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/char_controller.h"
#include "player/player_info.h"

namespace game {

namespace {

constexpr const char* kRightBottomPath = "NormalPanel/RightBottom";

using KeyPreset = InputManager::KeyPreset;
using PadMapping = GamepadManager::GamepadButtonMapping;

// The 13 key slots in slot order: stored entry, field, preset field.
struct KeySlot {
    std::string_view pref;
    int CharControlUI::*key;
    int KeyPreset::*preset;
};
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

int PresetKey(const KeyPreset& preset, const KeySlot& slot) {
    const int k = preset.*slot.preset;
    return slot.preset == &KeyPreset::inventoryToggle && k == 0 ? 23 : k;
}

}  // namespace

rt::Key CharControlUI::KeyOf(int number) { return static_cast<rt::Key>(number); }

void CharControlUI::awake() {
    rt::Scene& sc = scene();
    if (rt::GameObject* player = sc.find("Player")) {
        charController = rt::Ref<CharController>(player->getComponent<CharController>());
        pInfo = rt::Ref<PlayerInfo>(player->getComponent<PlayerInfo>());
    }
    portalUI = rt::findComponent<PortalUI>(sc, "GameManager");
    KeyboardSet();
}

void CharControlUI::KeyboardSet() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* group = canvas ? canvas->find(kRightBottomPath) : nullptr;
    rt::GameObject* pc = group ? group->find("Pc") : nullptr;
    rt::GameObject* mob = group ? group->find("Mob") : nullptr;
    rt::GameObject* root = KeyboardChecker::isPC ? pc : mob;
    if (pc && pc != root) pc->setActive(false);
    if (mob && mob != root) mob->setActive(false);
    if (root) root->setActive(true);
    nowPlatformRightBottomTf = rt::Ref<rt::GameObject>(root);

    attackBt = rt::Ref<rt::GameObject>(root ? root->find("AttackBtReal") : nullptr);
    rt::GameObject* dash = root ? root->find("Buttons/DashBt") : nullptr;
    dashBt = rt::Ref<rt::GameObject>(dash);
    dashTx = rt::findComponent<rt::Text>(dash, "Text");
    dashAccumTx = rt::findComponent<rt::Text>(dash, "AccumTx");
    dashGauge = rt::findComponent<rt::Image>(dash, "Gauge");
    portalBt = rt::Ref<rt::GameObject>(root ? root->find("RightPlusOptionBts/PortalBt") : nullptr);
    SetPortalBtLook();

    SetShortKeyStandPP();
    SetShortBasicKeyBox();
}

// ---------------------------------------------------------------------------------------------
// Key bindings

void CharControlUI::SetShortKeyStandPP() {
    const int customized = rt::PlayerPrefs::getInt("KeysCustomized", 0);
    isCustomized = customized == 1;
    if (customized != 1 && InputManager::Instance())
        ApplyKeyPreset(static_cast<int>(InputManager::Instance()->GetCurrentScheme()));
    else
        LoadCustomKeys();
    ValidateAndFixKeys();
    UpdateCheckKeyArray();
}

void CharControlUI::LoadCustomKeys() {
    for (const KeySlot& slot : kKeySlots)
        this->*slot.key = KeyPrefs::Load(slot.pref, InputManager::ArrowsPreset.*slot.preset);
}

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

void CharControlUI::UpdateCheckKeyArray() {
    checkKey[0] = 0;
    for (std::size_t i = 0; i < kKeySlots.size(); ++i) checkKey[i + 1] = this->*kKeySlots[i].key;
}

void CharControlUI::SetShortBasicKeyBox() {
    rt::GameObject* root = nowPlatformRightBottomTf.get();
    if (!root) return;
    const GamepadManager* pads = GamepadManager::Instance();
    const bool padLabels = pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad && pads->GetGamepad();
    const PadMapping mapping = pads ? pads->GetButtonMapping() : GamepadManager::DefaultMapping;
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
}

void CharControlUI::ClickAttackBt() {
    if (attackOn) return;
    startRoutine("AutoClickAttackRoutine", AutoClickAttackRoutine());
}

void CharControlUI::AttackPcSpaceBar() { ClickAttackBt(); }

void CharControlUI::AttackFuncEnd() {
    if (!attackOn) return;
    stopRoutine("AutoClickAttackRoutine");
    attackOn = false;
}

rt::Routine CharControlUI::AutoClickAttackRoutine() {
    attackOn = true;
    while (attackOn) {
        if (CharController* c = charController.get()) c->AttackFunc();
        co_await rt::WaitForSeconds(0.1f);
    }
}

void CharControlUI::ClickDashBt() {
    if (CharController* c = charController.get()) c->UseDashFunc();
}

void CharControlUI::ClickGetItemBt() {
    if (CharController* c = charController.get()) c->GetItemFunc();
}

void CharControlUI::GetItemInfoView(const ItemInfo& item) {
    if (!item.ItemSetOk()) return;
    lastItemInfoView = item.ItemInfoClone();
    ++itemInfoViewCount;
}

void CharControlUI::update() {
    if (DemonGateManager::BlocksInput()) return;
    // The pad's buttons count only from a pad the gamepad layer detected.
    const GamepadManager* pads = GamepadManager::Instance();
    const PadMapping* pad = pads && pads->GetGamepad() ? &pads->buttonMapping : nullptr;
    const bool keys = NewInput::KB() != nullptr;
    if (!keys && !pad) return;
    const bool released = (keys && NewInput::KUp(KeyOf(keyAttack))) || (pad && pads->GetButtonUp(pad->attack));

    // The open portal panel takes the keys at any time scale (it pauses the game).
    if (PortalUI* portal = portalUI.get(); portal && portal->panelOn) {
        PortalPanelInput(*portal, keys, pad ? pads : nullptr);
        if (released) AttackFuncEnd();
        return;
    }

    if (rt::Time::timeScale() > 0.1f) {
        const PlayerInfo* p = pInfo.get();
        if (p && p->IsDead()) return;
        // Standing in a portal, the attack key and the pad's attack button are the portal action.
        const bool inPortal = portalType >= 0;
        if (keys) {
            if (NewInput::KDown(KeyOf(keyAttack))) {
                if (inPortal)
                    ClickPortalBt();
                else
                    AttackPcSpaceBar();
            } else if (NewInput::KDown(KeyOf(keyDash))) {
                ClickDashBt();
            } else if (NewInput::KDown(KeyOf(keyGetItem))) {
                ClickGetItemBt();
            } else if (inPortal && NewInput::KDown(KeyOf(keyPortal))) {
                ClickPortalBt();
            }
        }
        // Every pad test runs, in this order: several buttons can act in one frame.
        if (pad) {
            if (pads->GetButtonDown(pad->attack)) {
                if (inPortal)
                    ClickPortalBt();
                else
                    AttackPcSpaceBar();
            }
            if (pads->GetButtonDown(pad->dash)) ClickDashBt();
            if (pads->GetButtonDown(pad->interaction)) ClickGetItemBt();
        }
    }
    if (released) AttackFuncEnd();
}

// ---------------------------------------------------------------------------------------------
// Widgets

namespace {

using rt::Color;
using rt::Vec2;


rt::Text* Label(rt::GameObject& parent, std::string_view name, float size, Vec2 pos, Vec2 sizeDelta) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, sizeDelta);
    rt::Text* t = go->getOrAddComponent<rt::Text>();
    t->setFontSize(size);
    t->setBold(true);
    t->setAlignment(rt::Alignment::MiddleCenter);
    t->setWrap(false);
    t->setOutlineWidth(0.12f);
    t->setOutlineColor(Color::black());
    t->setRaycastTarget(false);
    return t;
}

// The dash button's animation: "Normal", and "Fail" played once on its trigger.
std::shared_ptr<const rt::AnimatorController> DashButtonController() {
    static std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("DashBt");
        c->addState("Normal", 1.0f);
        c->addState("Fail", 0.3f, false);
        c->addAnyStateTransition("Fail").whenTrigger("Fail").toSelf(true);
        c->addTransition("Fail", "Normal").withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

void Round(rt::GameObject& go, std::string_view art, Color color) {
    rt::Image* img = go.getOrAddComponent<rt::Image>();
    img->setSprite(rt::Art::sprite(art));
    img->setColor(color);
}

// A key hint box at the button's upper right: a dark plate "KeyBox" with the label "Tx".
void KeyBox(rt::GameObject& button, Vec2 pos) {
    rt::GameObject* box = rt::ui::ensureChild(button, "KeyBox");
    rt::ui::place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {96.0f, 48.0f});
    rt::Image* plate = box->getOrAddComponent<rt::Image>();
    plate->setColor(Color::rgb8(20, 20, 28, 200));
    plate->setRaycastTarget(false);
    Label(*box, "Tx", 30.0f, {0.0f, 0.0f}, {92.0f, 44.0f});
}

void BuildGroup(rt::GameObject& rightBottom, std::string_view name) {
    rt::GameObject* root = rt::ui::ensureChild(rightBottom, name);
    rt::ui::place(root, {0.0f, 0.0f}, {1.0f, 1.0f});

    rt::GameObject* attack = rt::ui::ensureChild(*root, "AttackBtReal");
    rt::ui::place(attack, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, {-210.0f, 420.0f}, {220.0f, 220.0f});
    Round(*attack, "Images/UI/AttackButton", Color::rgb8(220, 70, 60, 220));
    rt::GameObject* icon = rt::ui::ensureChild(*attack, "Icon");
    rt::ui::place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {150.0f, 150.0f});
    Round(*icon, "Images/Equipment/Weapon/Sword0000", Color::white());
    icon->getComponent<rt::Image>()->setRaycastTarget(false);
    rt::EventTrigger* attackTrigger = attack->getOrAddComponent<rt::EventTrigger>();
    attackTrigger->clearAll();
    KeyBox(*attack, {70.0f, 92.0f});

    rt::GameObject* buttons = rt::ui::ensureChild(*root, "Buttons");
    rt::ui::place(buttons, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* dash = rt::ui::ensureChild(*buttons, "DashBt");
    rt::ui::place(dash, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, {-470.0f, 360.0f}, {160.0f, 160.0f});
    Round(*dash, "Images/UI/DashButton", Color::rgb8(70, 140, 230, 220));
    rt::GameObject* gauge = rt::ui::ensureChild(*dash, "Gauge");
    rt::ui::place(gauge, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Image* fill = gauge->getOrAddComponent<rt::Image>();
    fill->setColor(Color::rgb8(0, 0, 0, 140));
    fill->setType(rt::Image::Type::Filled);
    fill->setFillMethod(rt::Image::FillMethod::Vertical);
    fill->setFillOrigin(rt::Image::FillOrigin::Bottom);
    fill->setRaycastTarget(false);
    Label(*dash, "Text", 44.0f, {0.0f, 0.0f}, {170.0f, 70.0f});
    Label(*dash, "AccumTx", 32.0f, {52.0f, 56.0f}, {70.0f, 50.0f});
    KeyBox(*dash, {-40.0f, 70.0f});
    if (!dash->getComponent<rt::Animator>()) dash->addComponent<rt::Animator>()->setController(DashButtonController());
    dash->getOrAddComponent<rt::EventTrigger>()->clearAll();

    // The portal button, hidden until the player stands in a portal; its looks are an arrow up
    // and an arrow down, one shown at a time.
    rt::GameObject* options = rt::ui::ensureChild(*root, "RightPlusOptionBts");
    rt::ui::place(options, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* portal = rt::ui::ensureChild(*options, "PortalBt");
    rt::ui::place(portal, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, {-440.0f, 590.0f}, {150.0f, 150.0f});
    Round(*portal, "Images/UI/PortalButton", Color::rgb8(150, 90, 230, 220));
    for (const char* look : {"Up", "Down"}) {
        rt::GameObject* arrow = rt::ui::ensureChild(*portal, look);
        rt::ui::place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
        Round(*arrow, std::string("Images/UI/Arrow") + look, Color::white());
        arrow->getComponent<rt::Image>()->setRaycastTarget(false);
    }
    KeyBox(*portal, {-40.0f, 66.0f});
    portal->getOrAddComponent<rt::EventTrigger>()->clearAll();
    portal->setActive(false);
}

// Wires the buttons of one group to the controls on "GameManager" (looked up when pressed, so
// the controls may be attached after the widgets are built).
void WireGroup(rt::GameObject& root) {
    auto controls = [&scene = root.scene()]() -> CharControlUI* {
        return rt::findComponent<CharControlUI>(scene, "GameManager");
    };
    if (rt::GameObject* attack = root.find("AttackBtReal")) {
        auto* t = attack->getComponent<rt::EventTrigger>();
        t->addListener(rt::EventTriggerType::PointerDown, [controls](rt::PointerData&) {
            if (CharControlUI* c = controls()) c->ClickAttackBt();
        });
        t->addListener(rt::EventTriggerType::PointerUp, [controls](rt::PointerData&) {
            if (CharControlUI* c = controls()) c->AttackFuncEnd();
        });
    }
    if (rt::GameObject* dash = root.find("Buttons/DashBt")) {
        dash->getComponent<rt::EventTrigger>()->addListener(rt::EventTriggerType::PointerDown, [controls](rt::PointerData&) {
            if (CharControlUI* c = controls()) c->ClickDashBt();
        });
    }
    if (rt::GameObject* portal = root.find("RightPlusOptionBts/PortalBt")) {
        portal->getComponent<rt::EventTrigger>()->addListener(rt::EventTriggerType::PointerDown, [controls](rt::PointerData&) {
            if (CharControlUI* c = controls()) c->ClickPortalBt();
        });
    }
}

}  // namespace

void BuildCharControlHud(rt::GameObject& canvas) {
    rt::GameObject* panel = rt::ui::ensureChild(canvas, "NormalPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* rightBottom = rt::ui::ensureChild(*panel, "RightBottom");
    rt::ui::place(rightBottom, {0.0f, 0.0f}, {1.0f, 1.0f});
    for (const char* group : {"Pc", "Mob"}) {
        BuildGroup(*rightBottom, group);
        WireGroup(*rightBottom->find(group));
    }
}

}  // namespace game
