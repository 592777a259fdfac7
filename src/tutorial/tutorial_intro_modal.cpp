/*
 * Builds and runs the welcome window that explains the controls and lets a keyboard player choose
 * between arrow keys and WASD. Show creates the object, Build makes its widgets, and Open stops
 * game time and starts two real-time routines, after which update polls the devices. A dismissal
 * goes through Close, which undoes the pause in ReleaseModal, destroys the object and then runs
 * the caller's callback. Disabling or destroying the window while open takes the same release but
 * drops the callback. The isOpen_ flag ties these paths together, so the release happens once
 * however many of them are reached.
 */
#include "tutorial/tutorial_intro_modal.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "hud/localization_manager.h"
#include "hud/runtime_ui_text.h"
#include "input/key_box_setter.h"
#include "input/keyboard_checker.h"
#include "input/new_input.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_system.h"
#include "platform/input/keys.h"
#include "platform/input/pointers.h"
#include "platform/text/localization.h"
#include "platform/text/placeholders.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"
#include "tutorial/tutorial_file_helpers.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

constexpr const char* kIntroPopIn = "IntroPopIn";
constexpr const char* kGuard = "IntroMobileGuard";
constexpr float kStickThreshold = 0.5f;

const rt::Color kCardPicked{0.32f, 0.62f, 0.30f, 1.0f};
const rt::Color kCardIdle{0.18f, 0.22f, 0.32f, 1.0f};

using tutorial_files::Clamp01;
using tutorial_files::SetAlpha;

// With controlSizes false the children keep the size they were given, as the scheme cards do. With
// true the row applies the sizes from each child's LayoutElement, which the confirm button relies
// on.
rt::HorizontalLayoutGroup* Row(rt::GameObject& go, float spacing, rt::Padding padding, bool controlSizes) {
    auto* row = go.addComponent<rt::HorizontalLayoutGroup>();
    row->setChildAlignment(rt::Alignment::MiddleCenter);
    row->setSpacing(spacing);
    row->setPadding(padding);
    row->setChildControlWidth(controlSizes);
    row->setChildControlHeight(controlSizes);
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    return row;
}

bool KeyPressed(rt::Key key) { return NewInput::KDown(key); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Texts

std::string TutorialIntroModal::Loc(std::string_view key, std::string_view fallback) {
    std::string text;
    // A lookup that hands back the key itself counts as a miss, so the player sees the fallback
    // and not a raw name such as "Intro_Title_V2".
    if (TutorialUIHelpers::TableLookup(key, text) && text != key) return text;
    return std::string(fallback);
}

std::string TutorialIntroModal::KeyName(int key) {
    // A number that maps to no key shows as "None". Digits and the left shift get short labels,
    // and the rest use the platform's own key name.
    const std::optional<rt::Key> k = rt::keyFromNumber(key);
    if (!k) return "None";
    switch (*k) {
        case rt::Key::Space: return "Space";
        case rt::Key::Digit1: return "1";
        case rt::Key::Digit2: return "2";
        case rt::Key::Digit3: return "3";
        case rt::Key::Digit8: return "8";
        case rt::Key::Digit9: return "9";
        case rt::Key::Digit0: return "0";
        case rt::Key::LeftShift: return "Shift";
        default: return std::string(rt::keyName(*k));
    }
}

// Without a keyboard this returns fixed touch instructions. With one, the list is filled from the
// current key preset, so it has to be rebuilt after a scheme change. If there is no InputManager,
// the arrows preset and arrow movement stand in.
std::string TutorialIntroModal::BodyText(bool keyboard) {
    if (!keyboard) {
        return Loc("Intro_Body_Mob_V2",
                   "• 이동은 좌측 가상 조이스틱으로 조작 가능합니다.\n"
                   "• 공격, 스킬, 체력/마나 물약, 대시 버튼은 우측에 위치하고 있습니다.\n"
                   "• 기본 물약을 3개씩 드렸습니다.\n"
                   "• 처음 플레이 시, 간단한 튜토리얼이 진행됩니다.");
    }
    const InputManager* input = InputManager::Instance();
    const InputManager::KeyPreset preset = input ? input->GetCurrentPreset() : InputManager::ArrowsPreset;
    const bool wasd = input && input->GetCurrentScheme() == InputManager::MovementScheme::WASD;
    const std::string skills = KeyName(preset.skill1) + " / " + KeyName(preset.skill2) + " / " + KeyName(preset.skill3);
    // The table's text is the same list in the language shown, with the keys as {0} to {8}.
    std::string text;
    // Same miss test as in Loc, written out here because the fallback is assembled below from the
    // live key names and is not one fixed string.
    if (TutorialUIHelpers::TableLookup("Intro_Body_PC", text) && text != "Intro_Body_PC") {
        const std::string move = wasd ? "WASD" : Loc("Intro_Move_Arrows", "방향키 (↑↓←→)");
        // Argument order is a contract with the translated texts: {0} movement, {1} attack, {2}
        // the three skills joined by slashes, {3} and {4} the potions, {5} dash, {6} item pickup,
        // {7} conversation, {8} portal. Moving an argument here would mislabel keys in the
        // languages that use the table.
        return rt::Placeholders::format(text, move, KeyName(preset.attack), skills, KeyName(preset.potion1),
                                        KeyName(preset.potion2), KeyName(preset.dash), KeyName(preset.getItem),
                                        KeyName(preset.conversation), KeyName(preset.portal));
    }
    const std::string move = wasd ? "WASD" : "방향키 (↑↓←→)";
    std::string list;
    list += "• 이동: " + move + "\n";
    list += "• 공격: " + KeyName(preset.attack) + "\n";
    list += "• 스킬: " + skills + "\n";
    list += "• 체력 물약: " + KeyName(preset.potion1) + "   마나 물약: " + KeyName(preset.potion2) + "\n";
    list += "• 대시: " + KeyName(preset.dash) + "   줍기: " + KeyName(preset.getItem) + "\n";
    list += "• NPC 대화: " + KeyName(preset.conversation) + "   포탈: " + KeyName(preset.portal);
    return list;
}

// ---------------------------------------------------------------------------------------------
// Showing

TutorialIntroModal* TutorialIntroModal::Show(Action onDismissed) {
    rt::InputSystem* input = rt::InputSystem::current();
    const bool phone = input && (input->isMobile() || input->isHandheld());
    const bool touch = input && input->touchPresent();
    const bool pad = input && input->gamepadPresent();
    // A player with a gamepad and no touch, phone or active keyboard has nothing to choose here,
    // so the window is skipped and the left stick becomes the movement control. The callback then
    // runs before Show returns, and a null result means the dismissal has already been reported.
    if (!phone && !touch && !KeyboardChecker::HasActiveKeyboard() && pad) {
        if (InputManager* manager = InputManager::Instance())
            manager->SetGamepadMovementScheme(InputManager::GamepadMovementScheme::LeftStick);
        if (onDismissed) onDismissed();
        return nullptr;
    }
    rt::Scene* scene = rt::Scene::current();
    if (!scene) {
        if (onDismissed) onDismissed();
        return nullptr;
    }
    // Must come before Build, which resolves its texts while creating the widgets.
    LocalizationManager::EnsureStartupLocaleSelected();
    const TutorialUIHelpers::OverlayRoot overlay = TutorialUIHelpers::MakeOverlayRoot(*scene, "TutorialIntroModal", kSortOrder);
    rt::GameObject* root = overlay.root;
    rt::Canvas* canvas = overlay.canvas;
    rt::RectTransform* rootRect = overlay.rect;

    auto* modal = root->addComponent<TutorialIntroModal>();
    modal->rootCanvas = rt::Ref<rt::Canvas>(canvas);
    modal->rootRT = rt::Ref<rt::RectTransform>(rootRect);
    // Stored before Open, because from then on Close can run and takes the callback from this
    // field.
    modal->onClosed_ = std::move(onDismissed);
    modal->Build();
    modal->Open();
    return modal;
}

void TutorialIntroModal::Build() {
    rt::GameObject& root = gameObject();
    // The click listeners capture this reference and not a bare pointer, so a click that arrives
    // after the window is gone finds null and does nothing.
    rt::Ref<TutorialIntroModal> self(this);

    rt::GameObject* dim = rt::ui::createObject(root, "Backdrop");
    TutorialUIHelpers::FullStretch(*rt::rectOf(*dim));
    backdrop = rt::Ref<rt::Image>(TutorialUIHelpers::SlicedImage(*dim, {0.0f, 0.0f, 0.0f, 0.72f}, true));

    rt::GameObject* panel = rt::ui::createObject(root, "Panel");
    panelRT = rt::Ref<rt::RectTransform>(
        rt::ui::place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900.0f, 0.0f}));
    TutorialUIHelpers::SlicedImage(*panel, {0.09f, 0.09f, 0.14f, 0.97f}, true);
    TutorialUIHelpers::FitColumn(*panel, {32.0f, 32.0f, 28.0f, 28.0f}, 14.0f);

    titleTx = rt::Ref<rt::Text>(TutorialUIHelpers::MakeAlignedText(*panel, "Title", 44, true, {1.0f, 0.85f, 0.3f, 1.0f}, rt::Alignment::MiddleCenter));
    titleTx->setText(Loc("Intro_Title_V2", "첫 플레이를 환영합니다!"));
    bodyTx = rt::Ref<rt::Text>(TutorialUIHelpers::MakeAlignedText(*panel, "Body", 32, false, {1.0f, 1.0f, 1.0f, 1.0f}, rt::Alignment::UpperLeft));

    rt::GameObject* picker = rt::ui::createObject(*panel, "SchemePicker");
    Row(*picker, 20.0f, {0.0f, 0.0f, 8.0f, 8.0f}, false);
    pickerRow = rt::Ref<rt::GameObject>(picker);
    // Both BuildSchemeCard calls write to this one variable, so the arrows caption has to be
    // stored in its field before the second call replaces it.
    rt::Text* caption = nullptr;
    rt::Button* arrows = TutorialUIHelpers::BuildSchemeCard(*picker, "ArrowsCard", "↑", "←", "↓", "→", &caption);
    caption->setText(Loc("A1_Move_PickArrows", "방향키 ↑↓←→"));
    arrowsCard = rt::Ref<rt::Button>(arrows);
    arrowsCaption = rt::Ref<rt::Text>(caption);
    arrows->onClick().addListener([self] {
        if (TutorialIntroModal* m = self.get()) m->OnPickScheme(InputManager::MovementScheme::Arrows);
    });
    rt::Button* wasd = TutorialUIHelpers::BuildSchemeCard(*picker, "WasdCard", "W", "A", "S", "D", &caption);
    caption->setText(Loc("A1_Move_PickWASD", "WASD"));
    wasdCard = rt::Ref<rt::Button>(wasd);
    wasdCaption = rt::Ref<rt::Text>(caption);
    wasd->onClick().addListener([self] {
        if (TutorialIntroModal* m = self.get()) m->OnPickScheme(InputManager::MovementScheme::WASD);
    });

    rt::GameObject* confirmRow = rt::ui::createObject(*panel, "ConfirmRow");
    // Size control is on here so that the 460 by 120 set in the LayoutElement below takes effect.
    Row(*confirmRow, 0.0f, {0.0f, 0.0f, 6.0f, 0.0f}, true);
    rt::GameObject* bt = rt::ui::createObject(*confirmRow, "ConfirmBt");
    TutorialUIHelpers::SlicedImage(*bt, {0.45f, 0.6f, 0.3f, 1.0f}, true);
    auto* size = bt->addComponent<rt::LayoutElement>();
    size->setMinWidth(460.0f);
    size->setMinHeight(120.0f);
    size->setPreferredWidth(460.0f);
    size->setPreferredHeight(120.0f);
    auto* confirm = bt->addComponent<rt::Button>();
    confirm->onClick().addListener([self] {
        if (TutorialIntroModal* m = self.get()) m->Close();
    });
    nextBt = rt::Ref<rt::Button>(confirm);
    rt::Text* label = TutorialUIHelpers::MakeAlignedText(*bt, "Text", 30, true, {1.0f, 1.0f, 1.0f, 1.0f}, rt::Alignment::MiddleCenter);
    TutorialUIHelpers::FullStretch(label->rectTransform());
    label->setText(Loc("Common_StartTutorial", "시작하기"));
    nextLabel = rt::Ref<rt::Text>(label);

    // Child of the root and not of the panel, so the panel's column layout and its pop-in scaling
    // leave it alone. The offset of -24 from the top right corner is a starting value;
    // PlaceTouchButton moves it to suit the safe area.
    rt::GameObject* touchBt = rt::ui::createObject(root, "TouchStartBt");
    rt::ui::place(touchBt, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -24.0f}, {420.0f, 100.0f});
    TutorialUIHelpers::SlicedImage(*touchBt, {0.15f, 0.38f, 0.48f, 1.0f}, true);
    auto* touchButton = touchBt->addComponent<rt::Button>();
    touchButton->onClick().addListener([self] {
        if (TutorialIntroModal* m = self.get()) m->StartWithTouchControls();
    });
    touchStartBt = rt::Ref<rt::Button>(touchButton);
    rt::Text* touchText = TutorialUIHelpers::MakeAlignedText(*touchBt, "Text", 30, true, {1.0f, 1.0f, 1.0f, 1.0f}, rt::Alignment::MiddleCenter);
    rt::RectTransform& touchRect = touchText->rectTransform();
    // The label fills the 420 by 100 button less its insets, which leaves 388 by 84. Auto sizing
    // then picks a font size from 22 to 30, so longer translations can shrink to fit.
    touchRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    touchRect.setOffsetMin({16.0f, 8.0f});
    touchRect.setOffsetMax({-16.0f, -8.0f});
    touchText->setAutoSize(true);
    touchText->setAutoSizeRange(22.0f, 30.0f);
    touchText->setText(RuntimeUiText::Get("tutorial.start_touch"));
    touchStartLabel = rt::Ref<rt::Text>(touchText);
}

void TutorialIntroModal::Open() {
    isOpen_ = true;
    TutorialUIHelpers::SetCurrentIntroModal(this);
    gameObject().setActive(true);
    // The old scale is read before it is set to zero, and ReleaseModal puts it back. A game
    // running at 0.5 returns to 0.5, not to 1.
    savedTimeScale_ = rt::Time::timeScale();
    rt::Time::setTimeScale(0.0f);

    // The scheme cards and the touch button are offered only with an active keyboard. Otherwise
    // both are hidden and the body shows the touch instructions.
    const bool keyboard = KeyboardChecker::HasActiveKeyboard();
    if (rt::GameObject* row = pickerRow.get()) row->setActive(keyboard);
    if (rt::Button* touch = touchStartBt.get()) touch->gameObject().setActive(keyboard);
    RefreshBody();
    if (keyboard) HighlightPickedScheme();

    // Real time is used because the scaled clock has just been stopped. update measures its input
    // delay from here.
    openedAtRealtime_ = rt::Time::realtimeAsDouble();
    // Started after the row is shown and the cards are painted, since PopIn records the colours it
    // finds and fades back to them.
    startRoutine(kIntroPopIn, PopIn(this));
    startRoutine(kGuard, MobileGuardWatchdog(this));
    if (rt::EventSystem* events = rt::EventSystem::current()) events->setSelected(nullptr);
}

void TutorialIntroModal::RefreshBody() {
    if (rt::Text* body = bodyTx.get()) body->setText(BodyText(KeyboardChecker::HasActiveKeyboard()));
}

void TutorialIntroModal::HighlightPickedScheme() {
    const InputManager* input = InputManager::Instance();
    rt::Button* arrows = arrowsCard.get();
    rt::Button* wasd = wasdCard.get();
    // With the manager or either card missing, both cards keep their present colours.
    if (!input || !arrows || !wasd) return;
    const bool wasdPicked = input->GetCurrentScheme() == InputManager::MovementScheme::WASD;
    auto paint = [](rt::Button* card, rt::Text* caption, bool picked) {
        if (auto* image = card->gameObject().getComponent<rt::Image>()) image->setColor(picked ? kCardPicked : kCardIdle);
        // The caption of the card not picked is dimmed to 0.55 alpha, which PopIn respects when it
        // fades the cards in.
        if (caption) caption->setColor({1.0f, 1.0f, 1.0f, picked ? 1.0f : 0.55f});
    };
    paint(arrows, arrowsCaption.get(), !wasdPicked);
    paint(wasd, wasdCaption.get(), wasdPicked);
}

void TutorialIntroModal::OnPickScheme(InputManager::MovementScheme scheme) {
    if (InputManager* input = InputManager::Instance()) {
        // Compared before the scheme is set, because afterwards the two would match and the key
        // hints would not be reloaded. Picking the current scheme again skips that reload.
        const bool changed = input->GetCurrentScheme() != scheme;
        input->SetMovementScheme(scheme);
        // The play screen's key hints show the new keys at once, not at their next enable.
        if (changed)
            for (KeyBoxSetter* box : scene().findObjectsOfType<KeyBoxSetter>()) {
                box->LoadKeyboardKey();
                box->Refresh();
            }
    }
    // Both calls read the scheme back from the InputManager, so they have to follow
    // SetMovementScheme. The body is rebuilt because its movement text and key names depend on the
    // choice.
    HighlightPickedScheme();
    RefreshBody();
}

// ---------------------------------------------------------------------------------------------
// Per-frame polling

void TutorialIntroModal::update() {
    if (!isOpen_) return;
    // The button is placed during the input delay too, so it does not sit at its starting offset
    // until polling begins.
    PlaceTouchButton();
    // Keeps the press that led to this window from also dismissing it. The delay covers Poll
    // alone; the button listeners set in Build do not pass through it.
    if (rt::Time::realtimeAsDouble() - openedAtRealtime_ < INPUT_ARM_DELAY) return;
    Poll();
}

void TutorialIntroModal::PlaceTouchButton() {
    rt::Button* button = touchStartBt.get();
    rt::RectTransform* root = rootRT.get();
    if (!button || !root || !button->gameObject().activeInHierarchy()) return;
    const rt::UiSystem* ui = rt::UiSystem::of(scene());
    if (!ui) return;
    const rt::Rect safe = ui->safeArea();
    rt::Vec2 local{};
    // Turns the top right corner of the safe area into root coordinates. If that fails, the button
    // keeps its last position.
    if (!root->screenPointToLocal({safe.x + safe.width, safe.y + safe.height}, local)) return;
    const rt::Rect r = root->rect();
    // The button is anchored to the root's top right corner, so the offset is the distance from
    // there to the safe corner, less a margin of 24. With the root's edge at 960 and the safe
    // corner at 900, x becomes 900 - 960 - 24 = -84. When the two corners coincide it is -24, as
    // in Build.
    rt::rectOf(button->gameObject())->setAnchoredPosition({local.x - r.xMax() - 24.0f, local.y - r.yMax() - 24.0f});
}

// A hidden or disabled button contains no point, so callers need not test visibility first. The
// point must have y measured upwards, which is why Poll flips it.
bool TutorialIntroModal::IsInside(const rt::Button* button, rt::Vec2 screen) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->interactable()) return false;
    const rt::RectTransform* rect = rt::rectOf(button->gameObject());
    return rect && rect->containsScreenPoint(screen);
}

// Checks touch, then mouse, then the scheme choice, then confirm. A branch that acts returns at
// once, so one frame leads to one action and nothing more is read after the window has closed.
void TutorialIntroModal::Poll() {
    rt::InputSystem* input = rt::InputSystem::current();
    if (!input) return;
    const rt::UiSystem* ui = rt::UiSystem::of(scene());
    // Height used to flip y for touch and mouse: on a screen 1080 high, a pointer at y 100 becomes
    // 980.
    const float screenHeight = ui ? ui->screenSize().y : input->screenSize().y;

    // Touch: the first touch that began this frame decides.
    if (rt::Touchscreen* touch = input->touchscreen()) {
        for (const rt::Touch& t : touch->touches()) {
            // The frame check rejects a touch that still reports Began from an earlier frame, so
            // it cannot act twice.
            if (t.phase != rt::PointerPhase::Began || t.beganAt != input->frame()) continue;
            const rt::Vec2 p{t.position.x, screenHeight - t.position.y};
            // A touch on the touch button switches the controls, and one anywhere else closes the
            // window. With no keyboard the button is hidden, so any new touch closes it.
            if (IsInside(touchStartBt.get(), p)) StartWithTouchControls();
            else Close();
            return;
        }
    }
    // Mouse: only presses on the two buttons count.
    if (rt::Mouse* mouse = input->mouse(); mouse && mouse->wasPressedThisFrame(rt::MouseButton::Left) && nextBt.get()) {
        const rt::Vec2 p{mouse->position().x, screenHeight - mouse->position().y};
        if (IsInside(touchStartBt.get(), p)) {
            StartWithTouchControls();
            return;
        }
        if (IsInside(nextBt.get(), p)) {
            Close();
            return;
        }
    }

    // Scheme choice while the cards show.
    const rt::Gamepad* pad = input->gamepad();
    if (rt::GameObject* row = pickerRow.get(); row && row->activeInHierarchy()) {
        const float stickX = pad ? pad->leftStick().x : 0.0f;
        // The stick counts only on the frame it crosses the threshold. Readings of 0, -0.7, -0.8,
        // -0.3 and -0.6 pick the arrows card twice, at -0.7 and at -0.6, because -0.3 re-arms it.
        bool left = KeyPressed(rt::Key::LeftArrow) || KeyPressed(rt::Key::A) ||
                    (pad && pad->wasPressedThisFrame(rt::GamepadButton::DpadLeft)) ||
                    (pad && stickX < -kStickThreshold && !stickWasLeft_);
        bool right = KeyPressed(rt::Key::RightArrow) || KeyPressed(rt::Key::D) ||
                     (pad && pad->wasPressedThisFrame(rt::GamepadButton::DpadRight)) ||
                     (pad && stickX > kStickThreshold && !stickWasRight_);
        // Updated before the returns below; otherwise a held stick would look newly pushed on the
        // next frame and pick again.
        if (pad) {
            stickWasLeft_ = stickX < -kStickThreshold;
            stickWasRight_ = stickX > kStickThreshold;
        }
        // Left wins if both directions arrive in one frame. The return also means a confirm
        // pressed in that frame is not read.
        if (left) {
            OnPickScheme(InputManager::MovementScheme::Arrows);
            return;
        }
        if (right) {
            OnPickScheme(InputManager::MovementScheme::WASD);
            return;
        }
    }

    const bool confirm = KeyPressed(rt::Key::Space) || KeyPressed(rt::Key::Enter) || KeyPressed(rt::Key::NumpadEnter) ||
                         (pad && (pad->wasPressedThisFrame(rt::GamepadButton::South) ||
                                  pad->wasPressedThisFrame(rt::GamepadButton::Start)));
    if (confirm) Close();
}

// ---------------------------------------------------------------------------------------------
// Locale

void TutorialIntroModal::onEnable() {
    // A nonzero id means the listener is already registered, so a second one is not added.
    if (localeListener_) return;
    rt::Ref<TutorialIntroModal> self(this);
    localeListener_ = rt::Localization::addLocaleChangedListener([self](const rt::Locale*) {
        if (TutorialIntroModal* m = self.get()) m->OnLocaleChanged();
    });
}

void TutorialIntroModal::OnLocaleChanged() {
    // The listener can be registered before Build has made the texts, so a locale change that
    // early is ignored.
    if (!titleTx.get() || !bodyTx.get()) return;
    titleTx->setText(TutorialUIHelpers::ResolveKey("Intro_Title_V2"));
    if (rt::Text* c = arrowsCaption.get()) c->setText(TutorialUIHelpers::ResolveKey("A1_Move_PickArrows"));
    if (rt::Text* c = wasdCaption.get()) c->setText(TutorialUIHelpers::ResolveKey("A1_Move_PickWASD"));
    if (rt::Text* c = nextLabel.get()) c->setText(TutorialUIHelpers::ResolveKey("Common_StartTutorial"));
    if (rt::Text* c = touchStartLabel.get()) c->setText(RuntimeUiText::Get("tutorial.start_touch"));
    // The body is not a plain table entry, so it is composed again from the new language and the
    // current keys.
    RefreshBody();
}

void TutorialIntroModal::onDisable() {
    if (localeListener_) rt::Localization::removeLocaleChangedListener(localeListener_);
    localeListener_ = 0;
    // Close clears isOpen_ before it destroys the object, so a disable that follows stops here and
    // does not destroy it again.
    if (!isOpen_) return;
    // Disabled while open (a scene unload): released without the callback.
    onClosed_ = nullptr;
    ReleaseModal();
    scene().destroy(&gameObject());
}

// Repeats the cleanup for a destroy that did not pass through the steps above. After a normal
// close it changes nothing, since the listener id is zero and ReleaseModal returns early.
void TutorialIntroModal::onDestroy() {
    if (localeListener_) rt::Localization::removeLocaleChangedListener(localeListener_);
    localeListener_ = 0;
    onClosed_ = nullptr;
    ReleaseModal();
}

// ---------------------------------------------------------------------------------------------
// Closing

void TutorialIntroModal::ReleaseModal() {
    if (!isOpen_) return;
    // Cleared first, so a call that comes back here during the steps below returns at once and the
    // time scale is restored a single time.
    isOpen_ = false;
    stopAllRoutines();
    // Cleared only if this window is still the registered one, so that another window registered
    // since then keeps its place.
    if (TutorialUIHelpers::CurrentIntroModal() == this) TutorialUIHelpers::SetCurrentIntroModal(nullptr);
    TutorialUIHelpers::NotifyModalClosed();
    rt::Time::setTimeScale(savedTimeScale_);
    onClosed_ = nullptr;
}

void TutorialIntroModal::Close() {
    if (!isOpen_) return;
    // Taken out before ReleaseModal, which empties the field.
    Action done = std::move(onClosed_);
    onClosed_ = nullptr;
    ReleaseModal();
    scene().destroy(&gameObject());
    // Runs last, when the time scale is restored and this window is no longer the current one. The
    // callback can therefore pause the game or show another window without the release undoing it.
    // The local copy is used because the object has already been handed over for destruction.
    if (done) done();
}

void TutorialIntroModal::StartWithTouchControls() {
    rt::Button* button = touchStartBt.get();
    // Acts only while the button is showing, so a window opened without a keyboard ignores this
    // call.
    if (!isOpen_ || !button || !button->gameObject().activeInHierarchy()) return;
    // Switched before closing, so the callback that Close runs starts with touch controls already
    // chosen.
    KeyboardChecker::UseTouchControls();
    Close();
}

// ---------------------------------------------------------------------------------------------
// Timed routines (real time)

rt::Routine TutorialIntroModal::PopIn(TutorialIntroModal* self) {
    rt::Image* dim = self->backdrop.get();
    rt::Text* title = self->titleTx.get();
    rt::Text* body = self->bodyTx.get();
    rt::Text* label = self->nextLabel.get();
    rt::RectTransform* panel = self->panelRT.get();
    // The final colours are recorded before anything is hidden, because the fades scale towards
    // them and the end of the routine restores them.
    const rt::Color dimColor = dim ? dim->color() : rt::Color{};
    const rt::Color titleColor = title ? title->color() : rt::Color{};
    const rt::Color bodyColor = body ? body->color() : rt::Color{};
    const rt::Color labelColor = label ? label->color() : rt::Color{};
    std::vector<std::pair<rt::Ref<rt::Graphic>, rt::Color>> picker;
    if (rt::GameObject* row = self->pickerRow.get(); row && row->activeInHierarchy())
        for (rt::Graphic* g : row->getComponentsInChildren<rt::Graphic>(true)) picker.emplace_back(rt::Ref<rt::Graphic>(g), g->color());

    if (panel) panel->setLocalScale({0.85f, 0.85f});
    SetAlpha(dim, 0.0f);
    SetAlpha(title, 0.0f);
    SetAlpha(body, 0.0f);
    SetAlpha(label, 0.0f);
    for (auto& [g, c] : picker)
        if (g) g->setAlpha(0.0f);

    // Lengths in seconds: first the backdrop and panel, then the title, then the body, button
    // label and cards, 0.74 in all. They advance on unscaled time, as the game clock is stopped
    // while the window is open.
    constexpr float kPhases[3] = {0.22f, 0.28f, 0.24f};
    for (int phase = 0; phase < 3; ++phase) {
        float t = 0.0f;
        while (t < kPhases[phase]) {
            t += rt::Time::unscaledDeltaTime();
            // A long frame can carry t past the phase, so the ratio is capped at 1: 0.25 in the
            // 0.22 phase still ends at full progress. The excess is not carried into the next
            // phase.
            const float e = EaseOut(Clamp01(t / kPhases[phase]));
            if (phase == 0) {
                // At an eased progress of 0.5 the panel is at 0.925 of its size, and the 0.72
                // backdrop is at 0.36 alpha.
                if (panel) panel->setLocalScale({0.85f + 0.15f * e, 0.85f + 0.15f * e});
                SetAlpha(dim, dimColor.a * e);
            } else if (phase == 1) {
                SetAlpha(title, e);
            } else {
                SetAlpha(body, e);
                SetAlpha(label, e);
                // Each part is scaled by its own alpha, so a caption dimmed to 0.55 stands at
                // 0.275 halfway and does not flash to full brightness.
                for (auto& [g, c] : picker)
                    if (g) g->setAlpha(e * c.a);
            }
            co_await rt::NextFrame{};
        }
    }
    // Sets the exact final values, so the result does not depend on where the last frame's easing
    // landed.
    if (panel) panel->setLocalScale({1.0f, 1.0f});
    if (dim) dim->setColor(dimColor);
    if (title) title->setColor(titleColor);
    if (body) body->setColor(bodyColor);
    if (label) label->setColor(labelColor);
    for (auto& [g, c] : picker)
        if (g) g->setColor(c);
    // A card picked with a click during the pop-in keeps its highlight.
    if (rt::GameObject* row = self->pickerRow.get(); row && row->activeInHierarchy()) self->HighlightPickedScheme();
}

rt::Routine TutorialIntroModal::MobileGuardWatchdog(TutorialIntroModal* self) {
    // Waits in real time, since a wait on the scaled clock would not end while the window holds it
    // at zero.
    co_await rt::WaitForSecondsRealtime(MOBILE_GUARD_SEC);
    if (!self->isOpen_) co_return;
    rt::GameObject* row = self->pickerRow.get();
    // A visible card row means Open found a keyboard. Without one, any touch can already dismiss
    // the window and this check has nothing to do.
    if (!row || !row->activeInHierarchy()) co_return;
    const rt::InputSystem* input = rt::InputSystem::current();
    const bool touchWithoutKeyboard = input && input->touchPresent() && !KeyboardChecker::keyboardOn;
    const bool phone = input && (input->isMobile() || input->isHandheld());
    // Closes the window on a phone or handheld, or where touch is present and keyboardOn is false,
    // so the player is not held at a keyboard choice. A touch computer with its keyboard on keeps
    // the window. Going through Close means the caller's callback still runs.
    if (touchWithoutKeyboard || phone) self->Close();
}

}  // namespace game
