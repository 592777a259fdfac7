/*
 * Builds the cloud screens in code and runs them: the cloud panel with its confirmations, the
 * button that opens it and the status popup under the top bar. CloudUI's awake builds the objects
 * by name and then finds them again by path, so the names given while building are also the lookup
 * keys. Buttons hold no CloudUI; they look it up on "GameManager" when pressed and call one of its
 * methods, which passes the work to the save controller, the older saved game's manager or the
 * account screens. The status popup shows either a message that a timer hides or a lasting blocked
 * status, and both share one text, image and animator. While the blocked status is set, the end of
 * a message leads back to it instead of closing the popup.
 */
#include "save/cloud_ui.h"

#include <memory>
#include <string>

#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "hud/runtime_ui_text.h"
#include "platform/app/app.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/data/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "save/account_actions_ui.h"
#include "save/cloud_bt_os.h"
#include "save/cloud_table_text.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/play_cloud_data_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "settings/legacy_option_modal_navigator.h"

namespace game {

namespace {

constexpr const char* kTable = "CloudTable";
// The one name under which the hide routine is started and stopped; a stop under another name
// would leave an old timer running.
constexpr const char* kHideTimer = "CloudPopupHide";
// Seconds for which the parent's input is suppressed whenever the panel or one of its sub-panels
// is closed by the close button or the navigator.
constexpr float kParentSuppressSeconds = 0.18f;

// Accepts a null parent, so lookups can be chained and only the last result needs a test.
rt::GameObject* Child(rt::GameObject* parent, std::string_view path) {
    return parent ? parent->find(path) : nullptr;
}

rt::Text* TextAt(rt::GameObject* parent, std::string_view path) {
    rt::GameObject* go = Child(parent, path);
    return go ? go->getComponent<rt::Text>() : nullptr;
}

// A text filling `parent`'s child `name` at (x, y) of `w` x `h` from the parent's centre.
rt::Text* PlacedText(rt::GameObject& parent, std::string_view name, float x, float y, float w, float h, float size) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h});
    rt::Text* t = go->getOrAddComponent<rt::Text>();
    t->setFontSize(size);
    t->setAutoSize(true);
    // The text may shrink to 60 percent of its size to fit the box: a size of 50 gives the range
    // 30 to 50.
    t->setAutoSizeRange(size * 0.6f, size);
    t->setAlignment(rt::Alignment::MiddleCenter);
    t->setColor(rt::Color::white());
    t->setRaycastTarget(false);
    return t;
}

// Attaches the table entry to the text through a LocalizedText instead of writing a string once.
// Texts that the code composes itself, such as those with a {TARGET}, are left unbound and set
// with setText.
void Bind(rt::Text* text, std::string_view key) {
    if (text) text->gameObject().getOrAddComponent<rt::LocalizedText>()->setEntry(kTable, std::string(key));
}

// A plated button `name` on `parent` labelled with the "CloudTable" text `key` (none when empty)
// that runs `action` on the host's CloudUI when pressed.
template <class Action>
rt::GameObject* PanelButton(rt::GameObject& parent, std::string_view name, float x, float y, float w, float h,
                            rt::Color plate, std::string_view key, Action action) {
    rt::GameObject* bt = rt::ui::ensureChild(parent, name);
    rt::ui::place(bt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h});
    rt::ui::plate(*bt, plate, true);
    rt::Text* label = rt::ui::panelLabel(*bt, "Text", 38.0f, {}, {w - 20.0f, h - 10.0f});
    if (!key.empty()) Bind(label, key);
    // The listener is added only together with a new Button, so a second build of the same child
    // cannot make one press run the action twice. The scene is captured rather than a CloudUI,
    // which is searched at the press; without one the press does nothing.
    if (!bt->getComponent<rt::Button>())
        bt->addComponent<rt::Button>()->onClick().addListener([&scene = parent.scene(), action] {
            if (CloudUI* ui = rt::findComponent<CloudUI>(scene, "GameManager")) action(*ui);
        });
    return bt;
}

constexpr rt::Color kPopupPlate = rt::Color::rgb8(22, 22, 34, 245);
constexpr rt::Color kBoxPlate = rt::Color::rgb8(40, 42, 60, 255);
constexpr rt::Color kButtonPlate = rt::Color::rgb8(62, 96, 140, 255);
constexpr rt::Color kDangerPlate = rt::Color::rgb8(140, 52, 56, 255);
constexpr rt::Color kCancelPlate = rt::Color::rgb8(80, 70, 86, 255);

// A full-screen sub-panel `name` of the cloud panel with its backdrop and a centred "Popup"
// holding `key`'s text in "Text_Info" and the given buttons; closed.
rt::GameObject& SubPanel(rt::GameObject& panel, std::string_view name, std::string_view infoKey) {
    rt::GameObject* sub = rt::ui::ensureChild(panel, name);
    rt::ui::place(sub, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*sub, rt::Color::rgb8(0, 0, 0, 160), true);
    rt::GameObject* popup = rt::ui::ensureChild(*sub, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000.0f, 560.0f});
    rt::ui::plate(*popup, kPopupPlate, true);
    rt::Text* title = PlacedText(*popup, "Text_Title", 0.0f, 200.0f, 900.0f, 80.0f, 48.0f);
    title->setColor(rt::Color::rgb8(246, 225, 156));
    rt::Text* info = PlacedText(*popup, "Text_Info", 0.0f, 30.0f, 900.0f, 240.0f, 36.0f);
    info->setWrap(true);
    // With an empty key the text stays unbound, and whoever opens the panel fills it in, as
    // ClickPrivateCloudPanel does.
    if (!infoKey.empty()) Bind(info, infoKey);
    sub->setActive(false);
    // The inner popup is returned, not the sub-panel: callers add their buttons to it and reach
    // the full-screen object through parent(). Opening and closing act on that outer object, which
    // has just been made inactive.
    return *popup;
}

// A box with a label and two marks, "Check" and "X", on the same spot at its right edge. Only one
// of them may be active at a time; ShowLinkState switches them by these names.
void LinkMark(rt::GameObject& popup, std::string_view name, float x, float y, std::string_view label,
              float width = 420.0f) {
    rt::GameObject* link = rt::ui::ensureChild(popup, name);
    rt::ui::place(link, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, 90.0f});
    rt::ui::plate(*link, kBoxPlate, false);
    rt::Text* t = rt::ui::panelLabel(*link, "Label", 34.0f, {-40.0f, 0.0f}, {width - 100.0f, 80.0f});
    t->setText(std::string(label));
    rt::GameObject* check = rt::ui::ensureChild(*link, "Check");
    rt::ui::place(check, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {64.0f, 64.0f});
    rt::ui::plate(*check, rt::Color::rgb8(70, 170, 96, 255), false);
    rt::ui::panelLabel(*check, "Text", 40.0f, {}, {64.0f, 64.0f})->setText("O");
    rt::GameObject* x_ = rt::ui::ensureChild(*link, "X");
    rt::ui::place(x_, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {64.0f, 64.0f});
    rt::ui::plate(*x_, rt::Color::rgb8(170, 64, 64, 255), false);
    rt::ui::panelLabel(*x_, "Text", 40.0f, {}, {64.0f, 64.0f})->setText("X");
    // Starts as not linked: "X" stays visible until ShowLinkState finds the link.
    check->setActive(false);
}

// One controller, built on the first call and shared by later ones. The trigger names must match
// those that CloudPopupActive ("On") and StartHideTimer ("Off") set.
std::shared_ptr<rt::AnimatorController> PopupAnimation() {
    static std::shared_ptr<rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("ClouePopup");
        c->addState("Hidden", 1.0f);
        c->addState("Shown", 1.0f);
        // Lasts as long as the timer's second wait, so the popup is closed when this state has
        // played out.
        c->addState("Hiding", CloudUI::kPopupHideSeconds, false);
        // A transition from any state lets a new message bring the popup back even while it is
        // hiding.
        c->addAnyStateTransition("Shown").whenTrigger("On");
        c->addAnyStateTransition("Hiding").whenTrigger("Off");
        c->addTransition("Hiding", "Hidden").withExitTime(1.0f);
        return c;
    }();
    return ctl;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building

void BuildCloudPanel(rt::GameObject& canvas2) {
    rt::GameObject* optionPanel = nullptr;
    // Only direct children are compared, whether active or not, so an existing "OptionPanel" is
    // reused and a panel of that name deeper in the canvas is not taken for it.
    for (rt::GameObject* c : canvas2.children())
        if (c->name() == "OptionPanel") optionPanel = c;
    if (!optionPanel) {
        optionPanel = rt::ui::ensureChild(canvas2, "OptionPanel");
        rt::ui::place(optionPanel, {0.0f, 0.0f}, {1.0f, 1.0f});
        // A panel created here starts closed; SetCloudPanelOn activates it together with the cloud
        // panel.
        optionPanel->setActive(false);
    }
    // An existing "CloudPanel" ends the build, so everything below runs once per panel and needs
    // no guards against repeated components, such as the backdrop's Button.
    if (optionPanel->find("CloudPanel")) return;
    rt::GameObject* panel = rt::ui::ensureChild(*optionPanel, "CloudPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, rt::Color::rgb8(0, 0, 0, 150), true);
    rt::GameObject* popup = rt::ui::ensureChild(*panel, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -70.0f}, {1200.0f, 820.0f});
    rt::ui::plate(*popup, kPopupPlate, true);
    rt::Text* title = PlacedText(*popup, "Text_Title", 0.0f, 350.0f, 1000.0f, 80.0f, 52.0f);
    title->setColor(rt::Color::rgb8(246, 225, 156));
    Bind(title, "CloudPanelTitle");

    rt::GameObject* uid = rt::ui::ensureChild(*popup, "UidBox");
    rt::ui::place(uid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 250.0f}, {1080.0f, 80.0f});
    rt::ui::plate(*uid, kBoxPlate, false);
    PlacedText(*uid, "Text", 0.0f, 0.0f, 1040.0f, 70.0f, 34.0f);
    rt::GameObject* contents = rt::ui::ensureChild(*popup, "ContentsBox");
    rt::ui::place(contents, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 120.0f}, {1080.0f, 150.0f});
    rt::ui::plate(*contents, kBoxPlate, false);
    PlacedText(*contents, "Text", 0.0f, 0.0f, 1040.0f, 140.0f, 34.0f)->setWrap(true);
    // The two link marks and, beside them, the platform button of the older saved game.
    LinkMark(*popup, "PlayGamesLink", -370.0f, -20.0f, "Play Games", 360.0f);
    LinkMark(*popup, "NimbusLink", 10.0f, -20.0f, "Nimbus", 360.0f);
    LinkMark(*popup, "AppleLink", 0.0f, -100.0f, "Apple");

    PanelButton(*popup, "SaveBt", -280.0f, -150.0f, 500.0f, 110.0f, kButtonPlate, "SaveCloudBt",
                [](CloudUI& ui) { ui.SaveCloudButton(); });
    PanelButton(*popup, "DataDeleteBt", 280.0f, -150.0f, 500.0f, 110.0f, kDangerPlate, "DeleteCloudDataBt",
                [](CloudUI& ui) { ui.ClickFirstDataDeletePanelOn(true); });
    PanelButton(*popup, "AccountDeleteBt", -280.0f, -280.0f, 500.0f, 100.0f, kDangerPlate, "DeleteAccountBt",
                [](CloudUI& ui) { ui.ClickDeleteAccountPanelOn(true); });
    PanelButton(*popup, "PrivacyBt", 150.0f, -280.0f, 240.0f, 100.0f, kCancelPlate, "PrivacyBt",
                [](CloudUI& ui) { ui.ClickPrivacyButton(); });
    PanelButton(*popup, "UseRoleBt", 410.0f, -280.0f, 240.0f, 100.0f, kCancelPlate, "TermsBt",
                [](CloudUI& ui) { ui.ClickUseRoleButton(); });
    PanelButton(*popup, "CloseBt", 540.0f, 350.0f, 90.0f, 90.0f, kCancelPlate, "",
                [](CloudUI& ui) { ui.SetCloudPanelOn(false); });
    // The empty key above left this label unbound, so the plain "X" is not replaced by a table
    // text.
    if (rt::Text* x = TextAt(popup, "CloseBt/Text")) x->setText("X");

    rt::GameObject* games = PanelButton(*popup, "PrivateCloudBt", 390.0f, -20.0f, 340.0f, 90.0f, kButtonPlate, "",
                                        [](CloudUI& ui) { ui.ClickPrivateCloudPanel(true); });
    if (!games->getComponent<CloudBtOS>()) {
        CloudBtOS* label = games->addComponent<CloudBtOS>();
        // CloudBtOS is handed the button's image and label here, which is why the button itself
        // gets no text key.
        label->targetImage = games->getComponent<rt::Image>();
        label->targetTx = TextAt(games, "Text");
        if (rt::Text* t = label->targetTx.get()) {
            // One line, shrunk to the button in every language.
            t->setWrap(false);
            t->setAutoSize(true);
            t->setAutoSizeRange(20.0f, 34.0f);
        }
    }
    // The older saved game's two panels: its import and its deletion, with its confirmation.
    rt::GameObject& legacy = SubPanel(*panel, "PrivateCloudPanel", "");
    Bind(TextAt(&legacy, "Text_Title"), "PlayGames");
    PanelButton(legacy, "LoadBt", -220.0f, -190.0f, 360.0f, 100.0f, kButtonPlate, "PrivateCloudLoadBt",
                [](CloudUI& ui) { ui.LoadPrivateCloudDatas(); });
    PanelButton(legacy, "DeleteBt", 220.0f, -190.0f, 360.0f, 100.0f, kDangerPlate, "DeleteBt",
                [](CloudUI& ui) { ui.ClickPrivateCheckDataDeletePanelOn(true); });
    PanelButton(legacy, "CloseBt", 455.0f, 235.0f, 80.0f, 80.0f, kCancelPlate, "",
                [](CloudUI& ui) { ui.ClickPrivateCloudPanel(false); });
    if (rt::Text* x = TextAt(&legacy, "CloseBt/Text")) x->setText("X");
    // Asks once more before the older saved game is deleted; "DeleteBt" of the panel above only
    // opens this one.
    rt::GameObject& legacyCheck = SubPanel(*panel, "PrivateDeleteCheckPanel", "PrivateCloudDeleteCheckMent");
    // The confirmation closes before the deletion starts, because DeletePrivateCloudDatas reopens
    // the cloud panel and closes other sub-panels but not this one.
    PanelButton(legacyCheck, "DeleteBt", 220.0f, -190.0f, 360.0f, 100.0f, kDangerPlate, "DeleteBt", [](CloudUI& ui) {
        ui.ClickPrivateCheckDataDeletePanelOn(false);
        ui.DeletePrivateCloudDatas();
    });
    PanelButton(legacyCheck, "CancelBt", -220.0f, -190.0f, 360.0f, 100.0f, kCancelPlate, "CancelBt",
                [](CloudUI& ui) { ui.ClickPrivateCheckDataDeletePanelOn(false); });
    // The two confirmations of the cloud save's deletion.
    rt::GameObject& first = SubPanel(*panel, "DataDeletePanel", "DeleteCloudFirstMent");
    // The first confirmation deletes nothing. It opens the second one, whose "DeleteBt" calls
    // DeleteCloudDatas.
    PanelButton(first, "DeleteBt", 220.0f, -190.0f, 360.0f, 100.0f, kDangerPlate, "DeleteBt",
                [](CloudUI& ui) { ui.ClickCheckDataDeletePanelOn(true); });
    PanelButton(first, "CancelBt", -220.0f, -190.0f, 360.0f, 100.0f, kCancelPlate, "CancelBt",
                [](CloudUI& ui) { ui.ClickFirstDataDeletePanelOn(false); });
    rt::GameObject& check = SubPanel(*panel, "DeleteCheckPanel", "DeleteCloudCheckMent");
    PanelButton(check, "DeleteBt", 220.0f, -190.0f, 360.0f, 100.0f, kDangerPlate, "DeleteBt",
                [](CloudUI& ui) { ui.DeleteCloudDatas(); });
    PanelButton(check, "CancelBt", -220.0f, -190.0f, 360.0f, 100.0f, kCancelPlate, "CancelBt",
                [](CloudUI& ui) { ui.ClickCheckDataDeletePanelOn(false); });
    // The account deletion: the template of the account modal (which clones it and drops these
    // handlers) and its second step.
    rt::GameObject& account = SubPanel(*panel, "AccountDeletePanel", "");
    PanelButton(account, "DeleteBt", 215.0f, -190.0f, 360.0f, 100.0f, kDangerPlate, "",
                [](CloudUI& ui) { ui.ClickDeleteAccountLinkButton(); });
    PanelButton(account, "CancelBt", -215.0f, -190.0f, 360.0f, 100.0f, kCancelPlate, "",
                [](CloudUI& ui) { ui.ClickDeleteAccountPanelOn(false); });
    PanelButton(account, "DeleteNimbusIdBt", 0.0f, -60.0f, 360.0f, 80.0f, kCancelPlate, "",
                [](CloudUI& ui) { ui.ClickDeleteNimbusIdLink(); });
    // account is the inner popup, so its parent is the full-screen sub-panel, and the dimmer
    // becomes a sibling of "Popup" rather than a part of it.
    if (rt::GameObject* dimmed = rt::ui::ensureChild(*account.parent(), "ScreenDimmed")) {
        rt::ui::place(dimmed, {0.0f, 0.0f}, {1.0f, 1.0f});
        // Fully transparent: the visible darkening comes from the sub-panel's own plate, and this
        // one only gives the Button below an area to be pressed.
        rt::ui::plate(*dimmed, rt::Color::rgb8(0, 0, 0, 0), true);
        dimmed->addComponent<rt::Button>();
        // Index 0 puts the dimmer before "Popup" in the sibling order, so that it lies behind the
        // popup and does not cover its buttons.
        dimmed->setSiblingIndex(0);
    }
    SubPanel(*panel, "SecondAccountDeletePanel", "");
    // Closed last, after its children are built; SetCloudPanelOn(true) opens it.
    panel->setActive(false);
}

void BuildCloudStatusPopup(rt::GameObject& canvas) {
    // Without the top bar's status group there is nothing to hang the popup on, and it is left
    // out; the methods that use the popup then find empty references and skip it.
    rt::GameObject* all = canvas.find("NormalPanel/TopBar/Status_All");
    if (!all || all->find("ClouePopup")) return;
    rt::GameObject* popup = rt::ui::ensureChild(*all, "ClouePopup");
    // Anchored at the group's lower right corner with its own upper right corner as pivot, so it
    // hangs 12 units below the group and extends to the left.
    rt::ui::place(popup, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -12.0f}, {640.0f, 110.0f});
    rt::ui::plate(*popup, rt::Color::rgb8(24, 26, 40, 220), false);
    rt::GameObject* textObj = rt::ui::ensureChild(*popup, "Text");
    // Stretched over the popup with a negative size as margin: 640 x 110 leaves 616 x 98 for the
    // text.
    rt::ui::place(textObj, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-24.0f, -12.0f});
    rt::Text* text = textObj->getOrAddComponent<rt::Text>();
    text->setFontSize(30.0f);
    text->setAutoSize(true);
    text->setAutoSizeRange(18.0f, 30.0f);
    text->setWrap(true);
    text->setAlignment(rt::Alignment::MiddleCenter);
    text->setColor(rt::Color::white());
    text->setRaycastTarget(false);
    popup->addComponent<rt::Animator>()->setController(PopupAnimation());
    // Inactive until CloudPopupActive or the blocked status shows it.
    popup->setActive(false);
}

// Adds the button that opens the cloud panel to the settings screen; without that screen the step
// is skipped.
void BuildCloudEntryButton(rt::GameObject& canvas) {
    rt::GameObject* screen = canvas.find("OptionPanel/SettingPanel");
    if (!screen) return;
    rt::GameObject* bt = rt::ui::ensureChild(*screen, "CloudButton");
    // Under the language button (key settings, language, cloud: 160 apart).
    rt::ui::place(bt, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -460.0f}, {560.0f, 130.0f});
    rt::ui::plate(*bt, rt::Color::rgb8(44, 46, 68, 255), true);
    rt::Text* label = rt::ui::panelLabel(*bt, "Text", 48.0f, {}, {540.0f, 120.0f});
    Bind(label, "CloudPanelTitle");
    // As in PanelButton, the handler comes with the new Button, so building again adds no second
    // one.
    if (!bt->getComponent<rt::Button>())
        bt->addComponent<rt::Button>()->onClick().addListener([&scene = canvas.scene()] {
            if (CloudUI* ui = rt::findComponent<CloudUI>(scene, "GameManager")) ui->SetCloudPanelOn(true);
        });
}

// ---------------------------------------------------------------------------------------------
// The component

void CloudUI::awake() {
    // The canvases are searched among inactive objects too, since a closed canvas still has to
    // receive its panels.
    if (rt::GameObject* canvas2 = scene().findIncludingInactive("Canvas2")) BuildCloudPanel(*canvas2);
    if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas")) {
        BuildCloudStatusPopup(*canvas);
        BuildCloudEntryButton(*canvas);
    }
    // Must follow the three builders: it looks up the objects they create, and before them the
    // references would stay empty.
    TakeWidgets();
    nimbusCloudSaveData = getComponent<NimbusCloudSaveData>();
    messagePopupUI = getComponent<MessagePopupUI>();
    if (rt::GameObject* popup = cloudPopupTf.get()) {
        // Of the link marks built, the Play Games one is shown and the Apple one hidden;
        // ShowLinkState sets no mark for the latter.
        if (rt::GameObject* games = popup->find("PlayGamesLink")) games->setActive(true);
        if (rt::GameObject* apple = popup->find("AppleLink")) apple->setActive(false);
    }
}

// Runs after awake, so the cloud panel and the account panel that serves as a template already
// exist when the account screens look at the scene.
void CloudUI::start() { AccountActionsUI::OnSceneLoaded(scene()); }

// Fills the references by path. A missing object leaves its reference empty, and the methods below
// test each reference before use instead of relying on a complete scene.
void CloudUI::TakeWidgets() {
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    rt::GameObject* canvas2 = scene().findIncludingInactive("Canvas2");
    cloudPanelObj = rt::Ref<rt::GameObject>(Child(canvas2, kPanelPath));
    cloudPopupTf = rt::Ref<rt::GameObject>(Child(cloudPanelObj.get(), "Popup"));
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* popup = Child(canvas, kPopupPath);
    cloudPopupObj = rt::Ref<rt::GameObject>(popup);
    if (popup) {
        cloudPopupAni = popup->getComponent<rt::Animator>();
        cloudPopupImage = popup->getComponent<rt::Image>();
        cloudTx = TextAt(popup, "Text");
    }
    // The colours are recorded here, before any blocked status can have changed them.
    CacheCloudPopupStyle();
}

void CloudUI::ButtonSound() {
    // Searches again while the reference is empty, so a sound manager that appears after awake is
    // still found.
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (SoundEffectManager* s = soundEffectManager.get()) s->UseButtonSound();
}

// Returns the save controller, looking for it again while none is known. The result can be null,
// so callers test it or pass it on as it is.
NimbusCloudSaveData* CloudUI::Controller() {
    if (NimbusCloudSaveData* c = nimbusCloudSaveData.get()) return c;
    nimbusCloudSaveData = getComponent<NimbusCloudSaveData>();
    return nimbusCloudSaveData.get();
}

// In this class type 0 goes with a completed deletion and type 2 with refusals and failures.
void CloudUI::Toast(const std::string& text, int type) {
    if (!messagePopupUI) messagePopupUI = getComponent<MessagePopupUI>();
    if (MessagePopupUI* m = messagePopupUI.get()) m->SetMessagePopup(text, type);
}

void CloudUI::SetNavigation(bool on) {
    // The navigator keeps the callback beyond this call, so it holds a Ref and tests it instead of
    // capturing a bare this.
    LegacyOptionModalNavigator::SetActiveFor(cloudPanelObj.get(), on, [ref = rt::Ref<CloudUI>(this)] {
        if (CloudUI* ui = ref.get()) ui->CloseCloudPanelFromNavigator();
    });
}

// Opening refreshes the content first and shows the panel afterwards; closing hides it and then
// tidies up its parent. Both directions play the button sound, also when the call comes from a
// finished deletion and not from a press.
void CloudUI::SetCloudPanelOn(bool on) {
    rt::GameObject* panel = cloudPanelObj.get();
    if (on) {
        cloudPanelOn = true;
        // The identifier is read at each opening, so a change of player shows the next time the
        // panel opens. Without a controller only the "UID : " prefix remains.
        if (rt::Text* uid = TextAt(cloudPopupTf.get(), "UidBox/Text")) {
            NimbusCloudSaveData* c = Controller();
            uid->setText("UID : " + (c ? c->GetPlayerID() : std::string()));
        }
        ShowLinkState();
        // These sub-panels are closed so that the panel does not reopen on a confirmation left
        // open earlier.
        for (const char* name : {"DataDeletePanel", "DeleteCheckPanel", "AccountDeletePanel", "SecondAccountDeletePanel",
                                 "PrivateCloudPanel"})
            if (rt::GameObject* sub = Child(panel, name)) sub->setActive(false);
        if (panel) {
            // The parent may have been closed by DeactivateCanvas2OptionPanelIfIdle; an active
            // panel under an inactive parent would stay invisible.
            if (rt::GameObject* parent = panel->parent()) parent->setActive(true);
            panel->setActive(true);
        }
        SetNavigation(true);
    } else {
        LegacyOptionModalNavigator::SuppressParentInput(kParentSuppressSeconds);
        cloudPanelOn = false;
        if (panel) panel->setActive(false);
        SetNavigation(false);
        // Comes after the panel is inactive, as the check looks at the children's active flags and
        // would otherwise still count this panel.
        DeactivateCanvas2OptionPanelIfIdle();
    }
    ButtonSound();
}

void CloudUI::ChangeLinkCheckAndCentents() {
    // Counts only refreshes requested through this method; opening the panel or changing the
    // language calls ShowLinkState directly and leaves the number alone.
    ++linkStateRefreshes;
    ShowLinkState();
}

// Reads the links and the saved play time from the controller at each call and keeps no copy.
// Without a controller both links count as absent.
void CloudUI::ShowLinkState() {
    NimbusCloudSaveData* c = Controller();
    const bool nimbus = c && c->nimbusLinkedOn;
    const bool games = c && c->playGamesLinkedOn;
    rt::GameObject* popup = cloudPopupTf.get();
    if (rt::Text* contents = TextAt(popup, "ContentsBox/Text")) {
        // One of the two links is enough for the success text. Either flag can be true only with a
        // controller, so c is not null inside this branch.
        if (nimbus || games)
            contents->setText(CloudText("CloudCunnectSuccessMent") +
                              rt::Format::number(static_cast<std::int64_t>(c->savedPlayTime), "N0") +
                              LocalizationManager::GetLocalizedString("Informations", "Sec"));
        else
            contents->setText(CloudText("CloudCunnectFailMent"));
    }
    // Sets both marks from the same flag, which keeps exactly one of them visible.
    auto mark = [popup](const char* link, bool linked) {
        if (rt::GameObject* check = Child(popup, std::string(link) + "/Check")) check->setActive(linked);
        if (rt::GameObject* x = Child(popup, std::string(link) + "/X")) x->setActive(!linked);
    };
    mark("PlayGamesLink", games);
    mark("NimbusLink", nimbus);
}

// The option panel is shared with other panels, so it closes only when no direct child is active;
// closing it regardless would hide a sibling that is still open.
void CloudUI::DeactivateCanvas2OptionPanelIfIdle() {
    rt::GameObject* canvas2 = scene().findIncludingInactive("Canvas2");
    rt::GameObject* optionPanel = Child(canvas2, "OptionPanel");
    if (!optionPanel) return;
    for (const rt::GameObject* child : optionPanel->children())
        if (child->activeSelf()) return;
    optionPanel->setActive(false);
}

// Steps back one level per call: an open sub-panel closes first and the cloud panel stays, and
// only a call with none open closes the panel itself.
void CloudUI::CloseCloudPanelFromNavigator() {
    LegacyOptionModalNavigator::SuppressParentInput(kParentSuppressSeconds);
    // Returns without a sound of its own, since closing the sub-panel has already played it.
    if (CloseTopCloudSubPanel()) return;
    cloudPanelOn = false;
    SetNavigation(false);
    if (rt::GameObject* panel = cloudPanelObj.get()) panel->setActive(false);
    DeactivateCanvas2OptionPanelIfIdle();
    ButtonSound();
}

// Closes the first active panel in the order of kSubPanels and reports whether there was one. With
// two open, the second stays for the next call.
bool CloudUI::CloseTopCloudSubPanel() {
    for (const char* name : kSubPanels) {
        rt::GameObject* sub = Child(cloudPanelObj.get(), name);
        if (sub && sub->activeSelf()) {
            sub->setActive(false);
            ButtonSound();
            return true;
        }
    }
    return false;
}

void CloudUI::ShowSubPanel(std::string_view name, bool on) {
    if (rt::GameObject* sub = Child(cloudPanelObj.get(), name)) sub->setActive(on);
    ButtonSound();
}

// ---------------------------------------------------------------------------------------------
// Status popup

std::string CloudUI::PopupText() const {
    const rt::Text* t = cloudTx.get();
    return t ? t->text() : std::string();
}

// Looks at the popup's own flag: it can be true while a closed parent keeps the popup off the
// screen.
bool CloudUI::PopupShown() const {
    const rt::GameObject* p = cloudPopupObj.get();
    return p && p->activeSelf();
}

bool CloudUI::PopupAnimatorEnabled() const {
    const rt::Animator* a = cloudPopupAni.get();
    return a && a->enabled();
}

void CloudUI::SetPopupText(std::string_view text) {
    if (rt::Text* t = cloudTx.get()) t->setText(std::string(text));
}

// Shows a message for a limited time. It may cover a blocked status, whose flag and text stay
// stored and return when the timer ends.
void CloudUI::CloudPopupActive(std::string_view text) {
    // The timer of the previous message must stop first, or it would hide this one before its time
    // is up.
    stopRoutine(kHideTimer);
    cloudMentDisableDelayOn = false;
    lastPopupText = std::string(text);
    rt::Log::info("[CloudUI] Status popup: " + lastPopupText);
    SetPopupText(text);
    // A blocked status leaves the animator disabled and the colours changed; both are reset before
    // the "On" trigger is set.
    SetCloudPopupAnimatorEnabled(true);
    ApplyCloudPopupStyle(false);
    if (rt::GameObject* p = cloudPopupObj.get()) p->setActive(true);
    if (rt::Animator* a = cloudPopupAni.get()) a->setTrigger("On");
    StartHideTimer();
}

void CloudUI::StartHideTimer() {
    // No routine is started on an inactive or disabled component. The message then stays until a
    // later call replaces or closes it.
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    // The component is passed as a parameter, not captured: a coroutine keeps its parameters
    // across waits, whereas captures would be gone with the temporary lambda.
    startRoutine(kHideTimer, [](CloudUI* self) -> rt::Routine {
        self->cloudMentDisableDelayOn = true;
        co_await rt::WaitForSeconds(kPopupShowSeconds);
        // Enabled again before the trigger, in case something has switched the animator off during
        // the wait.
        self->SetCloudPopupAnimatorEnabled(true);
        if (rt::Animator* a = self->cloudPopupAni.get()) a->setTrigger("Off");
        co_await rt::WaitForSeconds(kPopupHideSeconds);
        self->cloudMentDisableDelayOn = false;
        // The flag is read after both waits, so a blocked status set or cleared in the meantime
        // decides how the message ends.
        if (self->cloudSaveBlockedStatusOn)
            self->RestoreCloudSaveBlockedStatus();
        else
            self->CloudPopupDisable();
    }(this));
}

// Closes the popup at once, without the hiding animation. While a blocked status is set it shows
// that status instead, so the flag has to be cleared before the popup can close.
void CloudUI::CloudPopupDisable() {
    stopRoutine(kHideTimer);
    cloudMentDisableDelayOn = false;
    if (cloudSaveBlockedStatusOn) {
        RestoreCloudSaveBlockedStatus();
        return;
    }
    SetPopupText("");
    SetCloudPopupAnimatorEnabled(true);
    ApplyCloudPopupStyle(false);
    if (rt::GameObject* p = cloudPopupObj.get()) p->setActive(false);
}

void CloudUI::SetCloudPopupAnimatorEnabled(bool enabled) {
    if (rt::Animator* a = cloudPopupAni.get(); a && a->enabled() != enabled) a->setEnabled(enabled);
}

// Records the normal colours once. With neither image nor text present nothing is marked as
// cached, so a later call can try again.
void CloudUI::CacheCloudPopupStyle() {
    if (cloudPopupStyleCached) return;
    const rt::Image* img = cloudPopupImage.get();
    const rt::Text* tx = cloudTx.get();
    if (!img && !tx) return;
    if (img) cloudPopupDefaultColor = img->color();
    if (tx) cloudTxDefaultColor = tx->color();
    cloudPopupStyleCached = true;
}

void CloudUI::ApplyCloudPopupStyle(bool blocked) {
    // Caching has to come before recolouring; otherwise the blocked colours could be recorded as
    // the normal ones and never go away.
    CacheCloudPopupStyle();
    if (rt::Image* img = cloudPopupImage.get()) img->setColor(blocked ? CloudSaveBlockedPopupColor : cloudPopupDefaultColor);
    if (rt::Text* tx = cloudTx.get()) tx->setColor(blocked ? CloudSaveBlockedTextColor : cloudTxDefaultColor);
}

// Sets a status with no time limit; an empty text stands for the standard "cloud_blocked" message.
// A running hide timer is stopped, as it belongs to the message being replaced.
void CloudUI::SetCloudSaveBlockedStatus(std::string_view text) {
    cloudSaveBlockedStatus = text.empty() ? RuntimeUiText::Get("cloud_blocked") : std::string(text);
    cloudSaveBlockedStatusOn = true;
    stopRoutine(kHideTimer);
    cloudMentDisableDelayOn = false;
    RestoreCloudSaveBlockedStatus();
}

// Shows the stored status again, after it is set and after each message that covered it. The
// animator is switched off, so that no state of the message animation acts on the lasting popup.
void CloudUI::RestoreCloudSaveBlockedStatus() {
    if (rt::GameObject* p = cloudPopupObj.get()) p->setActive(true);
    SetCloudPopupAnimatorEnabled(false);
    SetPopupText(cloudSaveBlockedStatus);
    ApplyCloudPopupStyle(true);
}

void CloudUI::ClearCloudSaveBlockedStatus() {
    // Without a blocked status the call does nothing, so it cannot cut short an ordinary message.
    if (!cloudSaveBlockedStatusOn) return;
    // The flag must fall before CloudPopupDisable runs, which would otherwise restore the status
    // instead of closing the popup.
    cloudSaveBlockedStatusOn = false;
    cloudSaveBlockedStatus.clear();
    SetCloudPopupAnimatorEnabled(true);
    CloudPopupDisable();
}

void CloudUI::RefreshRuntimeLocale() {
    // The stored status is translated as well as the visible text: a message may be covering it
    // now, and the stored copy is what gets shown later.
    if (cloudSaveBlockedStatusOn) cloudSaveBlockedStatus = RuntimeUiText::Relocalize(cloudSaveBlockedStatus);
    if (rt::Text* t = cloudTx.get(); t && !t->text().empty()) t->setText(RuntimeUiText::Relocalize(t->text()));
    // The contents text is composed in code and has no LocalizedText, so an open panel needs it
    // rebuilt; a closed one gets it at the next opening.
    if (cloudPanelOn) ShowLinkState();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void CloudUI::SaveCloudButton() {
    NimbusCloudSaveData* c = Controller();
    if (!c) return;
    const int remaining = c->GetSaveRemainTime();
    // Only a negative remainder lets the save through: -1 saves, while 0 or 12 shows the refusal
    // with that number in place of {TARGET}.
    if (remaining < 0) {
        c->SaveDatasButton();
        return;
    }
    Toast(rt::Format::replace(CloudText("FailSaveCloud"), "{TARGET}", std::to_string(remaining)), 2);
}

void CloudUI::ClickPrivateCloudPanel(bool on) {
    rt::GameObject* sub = Child(cloudPanelObj.get(), "PrivateCloudPanel");
    if (sub) sub->setActive(on);
    ButtonSound();
    // Closing ends here; the login and the text are needed only when the panel opens.
    if (!on) return;
    PlayCloudDataManager::Instance(scene())->Login();
    // The sentence is composed at each opening, because the service's name goes into {TARGET} and
    // is itself a localized text.
    if (rt::Text* info = TextAt(sub, "Popup/Text_Info"))
        info->setText(rt::Format::replace(CloudText("PrivateCloudLoadAndDeleteMent"), "{TARGET}", CloudText("PlayGames")));
}

void CloudUI::LoadPrivateCloudDatas() {
    NimbusCloudSaveData* c = Controller();
    // Loading needs the Play Games link recorded by the controller; without a controller or link
    // the player is told to link first.
    if (c && c->playGamesLinkedOn)
        PlayCloudDataManager::Instance(scene())->LoadFromCloud();
    else
        Toast(CloudText("PlayGames") + "\n" + CloudText("NeedLinkMent"), 2);
}

void CloudUI::DeletePrivateCloudDatas() {
    PlayCloudDataManager::Instance(scene())->DeleteDatas();
    if (SoundEffectManager* s = soundEffectManager.get()) s->UseMissionClearSound();
    // Brings the player back to the main cloud panel, with its link state read anew and the older
    // saved game's panel closed.
    SetCloudPanelOn(true);
    for (const char* name : {"DataDeletePanel", "DeleteCheckPanel"})
        if (rt::GameObject* sub = Child(cloudPanelObj.get(), name)) sub->setActive(false);
}

void CloudUI::DeleteCloudDatas() {
    // Removes the older saved game along with the cloud save, so confirming here covers both. The
    // outcome is not shown at this point; DeleteEndCloudDatas does that.
    PlayCloudDataManager::Instance(scene())->DeleteDatas();
    if (NimbusCloudSaveData* c = Controller()) c->DeleteDataEverything();
}

// Takes the outcome of the deletion. Success reopens and refreshes the cloud panel, failure leaves
// it as it was, and both close the two confirmations so that neither can be pressed a second time.
void CloudUI::DeleteEndCloudDatas(bool deleted) {
    lastDeleteEnd = deleted;
    rt::Log::info(std::string("[CloudUI] Cloud data deletion ") + (deleted ? "done" : "failed"));
    if (deleted) {
        if (SoundEffectManager* s = soundEffectManager.get()) s->UseMissionClearSound();
        SetCloudPanelOn(true);
        Toast(CloudText("DeleteCloudSuccuess"), 0);
    } else {
        Toast(CloudText("DeleteCloudFail"), 2);
    }
    for (const char* name : {"DataDeletePanel", "DeleteCheckPanel"})
        if (rt::GameObject* sub = Child(cloudPanelObj.get(), name)) sub->setActive(false);
}

// Opening goes to the account screens with the current controller, which may be null, and not to
// the panel built here; closing hides that panel itself.
void CloudUI::ClickDeleteAccountPanelOn(bool on) {
    if (on) {
        ButtonSound();
        AccountActionsUI::Show(Controller(), true);
        return;
    }
    if (rt::GameObject* sub = Child(cloudPanelObj.get(), "AccountDeletePanel")) sub->setActive(false);
    ButtonSound();
}

// Takes the same way as opening the account deletion, only without the button sound.
void CloudUI::ClickDeleteAccountLinkButton() { AccountActionsUI::Show(Controller(), true); }

void CloudUI::ClickDeleteNimbusIdLink() {
    ButtonSound();
    rt::Application::openUrl(rt::Settings::accountDeletionUrl());
}

void CloudUI::ClickPrivacyButton() { rt::Application::openUrl(rt::Settings::privacyPolicyUrl()); }

void CloudUI::ClickUseRoleButton() { rt::Application::openUrl(rt::Settings::termsOfUseUrl()); }

}  // namespace game
