// The goddess panel's token exchange and upgrade: the token list, the select panel with its
// hold-to-give rows and the upgrade page (see goddess_ui.h).
#include <algorithm>
#include <string>
#include <string_view>

#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "otherworld/goddess_ui.h"
#include "otherworld/goddess_ui_parts.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// Runs the exchange of tokens for tickets and the upgrade of ten tokens into one of the next
// difficulty. ClickChangeUnknownTokenBt lists the tokens, a row opens SetSelectTokenPanel, and
// holding a ticket row moves tokens from nowSelectUnknownTokenCount to nowSelectTypeTokenCount.
// Those are working counts: the inventory changes only in ChangeOkTokens or
// ChangeUpgradeTokenOkButton, and both count the tokens again first. The upgrade page works on the
// same nowSelectTokenDifficult. BuildGoddessTokenPages creates the widgets that FindTokenWidgets
// looks up by path, so it has to run first.
constexpr int kTokenRows = 9;
// Shrinking stops once the gap is at or below this value, so the last gap can end slightly under
// it: 0.06 becomes 0.048 and stays there.
constexpr float kHoldGapFloor = 0.05f;
constexpr float kHoldGapShrink = 0.8f;

using goddess_parts::SetText;
using goddess_parts::Show;

void SetChildText(rt::GameObject* obj, std::string_view child, const std::string& text) {
    if (!obj) return;
    if (rt::Text* t = rt::findComponent<rt::Text>(*obj, child)) t->setText(text);
}

// The name is read from a temporary item of count 1, so nothing in the inventory is touched.
std::string ItemName(int id) {
    ItemInfo item;
    item.SettingItem(0, id, 1);
    return item.GetItemName();
}

void ReplaceAll(std::string& s, std::string_view what, const std::string& with) {
    // The search goes on after the inserted text, so a replacement that contains the placeholder
    // is not expanded again. `what` must not be empty: an empty string matches everywhere and the
    // loop would not end.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

// Kind 0 is the popup sound, 1 the button sound, and any other value the error sound.
void PlaySound(rt::Scene& scene, int kind) {
    SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene, "FxManager", true);
    if (!sound) return;
    if (kind == 0) sound->UsePopupOnSound();
    else if (kind == 1) sound->UseButtonSound();
    else sound->UseErrorSound();
}

}  // namespace

// Looked up on each call and null when the scene has no inventory, so callers check the result.
InventoryManager* GoddessUI::Bag() const {
    return rt::findComponent<InventoryManager>(const_cast<GoddessUI*>(this)->scene(), "GameManager");
}

// Counts inventory and storage together, matching where ChangeOkTokens takes tokens from. With no
// inventory it returns 0, which the pages treat as having no tokens.
int GoddessUI::TokenCount(int d) const {
    const InventoryManager* bag = Bag();
    return bag ? bag->GetItemNumFromInventoryAndStorage(kTokenBase + d) : 0;
}

// Callers here pass type 1 for a success and 2 for a refusal.
void GoddessUI::Toast(const std::string& text, int type) {
    if (MessagePopupUI* popup = rt::findComponent<MessagePopupUI>(scene(), "GameManager")) popup->SetMessagePopup(text, type);
}

// Caches the widgets by path. A path that is not found leaves an empty reference, which the
// setters skip, so a renamed widget shows up as a text that no longer changes and not as a crash.
void GoddessUI::FindTokenWidgets(rt::GameObject& panel) {
    auto text = [&panel](std::string_view path) { return rt::Ref<rt::Text>(rt::findComponent<rt::Text>(panel, path)); };
    tokenTitleTx = text("UnknownTokenPanel/Popup/TitleTx");
    tokenItemsObj = rt::Ref<rt::GameObject>(panel.find("UnknownTokenPanel/Popup/Scroll/Items"));
    for (int d = 0; d < kTokenRows; ++d)
        tokenRows[static_cast<std::size_t>(d)] =
            rt::Ref<rt::GameObject>(panel.find("UnknownTokenPanel/Popup/Scroll/Items/" + std::to_string(d)));
    selectTitleTx = text("SelectTokenPanel/Popup/TitleTx");
    haveNumberTx = text("SelectTokenPanel/Popup/HaveNumber/Text");
    for (int t = 0; t < kTicketTypes; ++t)
        typeRows[static_cast<std::size_t>(t)] =
            rt::Ref<rt::GameObject>(panel.find("SelectTokenPanel/Popup/Items/" + std::to_string(t)));
    upBt = rt::Ref<rt::GameObject>(panel.find("SelectTokenPanel/Popup/UpBt"));
    // The upgrade page lies inside the select panel, so its paths start there, and hiding the
    // select panel hides it too.
    upgradeTokenSlider =
        rt::Ref<rt::Slider>(rt::findComponent<rt::Slider>(panel, "SelectTokenPanel/UpgradeTokenPanel/Popup/Slider"));
    upgradeTokenText = text("SelectTokenPanel/UpgradeTokenPanel/Popup/Slider/NowTx");
    upgradeMaxTx = text("SelectTokenPanel/UpgradeTokenPanel/Popup/Slider/MaxTx");
    upgradeInfoTx = text("SelectTokenPanel/UpgradeTokenPanel/Popup/Text_Info");
}

// ---------------------------------------------------------------------------------------------
// The token list

void GoddessUI::ClickChangeUnknownTokenBt(bool on) {
    unknownTokenPanelOn = on;
    if (on) {
        PlaySound(scene(), 0);
        int shown = 0;
        for (int d = 0; d < kTokenRows && d < maxDifficultNum; ++d) {
            rt::GameObject* row = tokenRows[static_cast<std::size_t>(d)].get();
            const int n = TokenCount(d);
            // A row is shown only when at least one token of its difficulty is owned.
            if (row) row->setActive(n >= 1);
            SetChildText(row, "NameTx", ItemName(kTokenBase + d));
            if (n < 1) continue;
            ++shown;
            SetChildText(row, "NumTx", std::to_string(n));
        }
        // With no tokens at all, one row is still shown, with a count of 0, for the tower's
        // current difficulty. The clamp keeps that difficulty inside the rows. Clicking the row
        // only brings up the not-enough message in SetSelectTokenPanel.
        if (shown == 0) {
            const StageManager* stage = Stage();
            const int d = std::clamp(stage ? stage->GetDifficultLevelTower() : 0, 0, kTokenRows - 1);
            rt::GameObject* row = tokenRows[static_cast<std::size_t>(d)].get();
            if (row) row->setActive(true);
            SetChildText(row, "NameTx", ItemName(kTokenBase + d));
            SetChildText(row, "NumTx", std::to_string(TokenCount(d)));
            shown = 1;
        }
        std::string title = LocalizationManager::GetLocalizedString("GoddessUI", "Exchange");
        // The title's placeholder is filled with a name that is itself localized.
        ReplaceAll(title, "{TARGET}", LocalizationManager::GetLocalizedString("ItemUsingItem", "OtherWorldItem"));
        SetText(tokenTitleTx, title);
        // With more than four rows the block is moved by 65; otherwise it goes back to 0, since
        // the position from an earlier opening would remain.
        if (rt::GameObject* items = tokenItemsObj.get())
            if (rt::RectTransform* rect = rt::rectOf(*items))
                rect->setAnchoredPosition(shown > 4 ? rt::Vec2{0.0f, 65.0f} : rt::Vec2{0.0f, 0.0f});
    } else {
        PlaySound(scene(), 1);
    }
    Show(unknownTokenObj, on);
}

// ---------------------------------------------------------------------------------------------
// The select panel

void GoddessUI::RefreshSelectTexts() {
    // Shows the working counts, so the numbers follow the hold before anything is spent.
    SetText(haveNumberTx, std::to_string(nowSelectUnknownTokenCount));
    for (int t = 0; t < kTicketTypes; ++t)
        SetChildText(typeRows[static_cast<std::size_t>(t)].get(), "NumTx",
                     std::to_string(nowSelectTypeTokenCount[static_cast<std::size_t>(t)]));
}

void GoddessUI::ShowAllBt(int t, bool on) {
    // The range check lets SelectTypeToken pass its previous target on without testing it.
    if (t < 0 || t >= kTicketTypes) return;
    if (rt::GameObject* row = typeRows[static_cast<std::size_t>(t)].get())
        if (rt::GameObject* all = row->find("AllBt")) all->setActive(on);
}

void GoddessUI::SetSelectTokenPanel(int d) {
    if (d < 0 || d >= maxDifficultNum) return;
    // Stored before the count is checked, so a refused row still becomes the selected difficulty.
    nowSelectTokenDifficult = d;
    // Taken once as the starting amount. From here on, the tokens left plus those given to all
    // types must add up to it, and ChangeOkTokens tests exactly that.
    nowSelectUnknownTokenCount = TokenCount(d);
    if (nowSelectUnknownTokenCount < 1) {
        Toast(LocalizationManager::GetLocalizedString("Inventory", "NotEnoughMaterial"), 2);
        return;
    }
    PlaySound(scene(), 0);
    SetText(selectTitleTx, ItemName(kTokenBase + d));
    for (int t = 0; t < kTicketTypes; ++t) {
        nowSelectTypeTokenCount[static_cast<std::size_t>(t)] = 0;
        rt::GameObject* row = typeRows[static_cast<std::size_t>(t)].get();
        // Higher difficulties offer more ticket types: difficulty 0 shows types 0 to 2 and
        // difficulty 2 shows 0 to 4, as far as kTicketTypes allows.
        Show(typeRows[static_cast<std::size_t>(t)], t < d + 3);
        // Ticket ids go up by 10 per type and by 1 per difficulty, so type 2 at difficulty 4 is
        // kTicketBase + 24. ChangeOkTokens has to use the same formula.
        SetChildText(row, "NameTx", ItemName(kTicketBase + 10 * t + d));
        SetChildText(row, "AllBt/Text", LocalizationManager::GetLocalizedString("Inventory", "AllItem"));
        ShowAllBt(t, false);
    }
    if (rt::GameObject* sel = selectTokenObj.get())
        SetChildText(sel, "Popup/OkBt/Text", LocalizationManager::GetLocalizedString("Inventory", "Confirm"));
    RefreshSelectTexts();
    // Upgrading needs a higher difficulty to go to and enough tokens for at least one.
    const bool up = d < StageManager::DifficultLvMax - 1 && nowSelectUnknownTokenCount >= 10;
    Show(upBt, up);
    if (up) SetChildText(upBt.get(), "Text", StageManager::GetDifficultString(d + 1));
    selectTokenOn = true;
    Show(selectTokenObj, true);
}

void GoddessUI::CloseSelectTokenPanel() {
    // The hold is stopped first, since the routine would otherwise keep moving tokens behind the
    // closed panel. The counts are left as they are; the next opening resets them.
    stopRoutine("SelectTypeTokenRoutine");
    selectTokenOn = false;
    upgradeTokenPanelOn = false;
    Show(upgradeTokenObj, false);
    Show(selectTokenObj, false);
}

// Runs when a ticket row is pressed and starts the repeating transfer into that type, which lasts
// until EndSelectTypeToken or until no tokens are left.
void GoddessUI::SelectTypeToken(int t) {
    if (t < 0 || t >= kTicketTypes) return;
    if (nowSelectUnknownTokenCount < 1) {
        PlaySound(scene(), 2);
        return;
    }
    // The old row's button must be hidden before the target changes, because SelectTypeAllButton
    // gives to the current target and not to the row it was clicked on.
    if (targetTypeToken != t) ShowAllBt(targetTypeToken, false);
    targetTypeToken = t;
    // Stopping any earlier hold keeps two routines from draining the count at once.
    stopRoutine("SelectTypeTokenRoutine");
    startRoutine("SelectTypeTokenRoutine", SelectTypeTokenRoutine());
    // The button for giving everything is offered only while five or more tokens remain.
    if (nowSelectUnknownTokenCount >= 5) ShowAllBt(t, true);
}

rt::Routine GoddessUI::SelectTypeTokenRoutine() {
    float gap = kFirstHoldGap;
    while (true) {
        // Tested on every pass because the count can also be emptied between waits by
        // SelectTypeAllButton.
        if (nowSelectUnknownTokenCount < 1) {
            ShowAllBt(targetTypeToken, false);
            co_return;
        }
        PlaySound(scene(), 1);
        // One token leaves the pool and one enters the target type, which keeps their total
        // unchanged. The move comes before the wait, so a short tap still gives one token.
        --nowSelectUnknownTokenCount;
        ++nowSelectTypeTokenCount[static_cast<std::size_t>(targetTypeToken)];
        RefreshSelectTexts();
        // Waits in real time, so the hold keeps its pace even when game time is slowed or paused.
        co_await rt::WaitForSecondsRealtime(gap);
        // The longer the hold, the faster it goes: a gap of 0.1 becomes 0.08, 0.064, 0.0512 and
        // about 0.041, where it stays.
        if (gap > kHoldGapFloor) gap *= kHoldGapShrink;
    }
}

void GoddessUI::EndSelectTypeToken() {
    stopRoutine("SelectTypeTokenRoutine");
    // With one token left a tap does the same as giving everything, and with none there is nothing
    // to give, so the button goes away.
    if (nowSelectUnknownTokenCount < 2) ShowAllBt(targetTypeToken, false);
}

void GoddessUI::SelectTypeAllButton() {
    if (nowSelectUnknownTokenCount < 1) {
        PlaySound(scene(), 2);
    } else {
        PlaySound(scene(), 1);
        // Adds to what the type already has: 3 given and 7 left become 10 given and 0 left.
        nowSelectTypeTokenCount[static_cast<std::size_t>(targetTypeToken)] += nowSelectUnknownTokenCount;
        nowSelectUnknownTokenCount = 0;
        RefreshSelectTexts();
    }
    ShowAllBt(targetTypeToken, false);
}

void GoddessUI::ChangeOkTokens() {
    // The hold must end first, or the counts could still change while they are being checked and
    // spent.
    stopRoutine("SelectTypeTokenRoutine");
    const int d = nowSelectTokenDifficult;
    const int have = TokenCount(d);
    int kinds = 0;
    int sum = 0;
    for (int n : nowSelectTypeTokenCount) {
        // Counts the chosen ticket types, since each may need an inventory slot of its own.
        if (n > 0) ++kinds;
        sum += n;
    }
    if (sum < 1) {
        Toast(LocalizationManager::GetLocalizedString("Inventory", "NotEnoughMaterial"), 2);
        return;
    }
    // Refuses when the owned tokens changed after the panel was opened. With 12 at the start, 5
    // given and 7 left, a fresh count of 11 does not match 12 and nothing is spent.
    if (have != nowSelectUnknownTokenCount + sum) {
        PlaySound(scene(), 2);
        return;
    }
    InventoryManager* bag = Bag();
    if (!bag) return;
    const int free = bag->GetMaxInvenNum() - bag->GetCurInvenNum();
    // One free slot per kind is enough without looking further. Only when there are fewer does the
    // closer count below decide.
    if (free < kinds) {
        int needNew = 0;
        for (int t = 0; t < kTicketTypes; ++t) {
            const int n = nowSelectTypeTokenCount[static_cast<std::size_t>(t)];
            // A kind needs a new slot only when its amount exceeds the room still left for that
            // ticket. With one free slot and three kinds, two of which fit that room, needNew is 1
            // and the exchange goes ahead.
            if (n > 0 && n > bag->GetRemainPossibleItemNum(kTicketBase + 10 * t + d)) ++needNew;
        }
        if (free < needNew) {
            Toast(LocalizationManager::GetLocalizedString("Inventory", "InventoryIsFull"), 2);
            return;
        }
    }
    bool any = false;
    {
        // The whole exchange is one commit of the save.
        rt::SaveScope scope;
        for (int t = 0; t < kTicketTypes; ++t) {
            const int n = nowSelectTypeTokenCount[static_cast<std::size_t>(t)];
            if (n <= 0) continue;
            // Tokens are taken before the ticket is made, so a failed withdrawal gives no ticket
            // for that type, and the loop goes on with the next.
            if (!bag->UseItemFromInventoryAndStorage(kTokenBase + d, n)) continue;
            ItemInfo ticket;
            ticket.SettingItem(0, kTicketBase + 10 * t + d, n);
            bag->GetItem(ticket, true);
            any = true;
        }
    }
    // One type exchanged is enough for the success message; the error sound means that none was.
    if (any) Toast(LocalizationManager::GetLocalizedString("GoddessUI", "ExchangeSuccess"), 1);
    else PlaySound(scene(), 2);
    CloseSelectTokenPanel();
    // The token list closes along with the select panel, because its counts were written before
    // the exchange. Opening it again reads them anew.
    unknownTokenPanelOn = false;
    Show(unknownTokenObj, false);
}

// ---------------------------------------------------------------------------------------------
// The upgrade page

void GoddessUI::ClickUpgradeTokenOn(bool on) {
    const int d = nowSelectTokenDifficult;
    if (on) {
        // The top difficulty has no next token to upgrade into.
        if (d >= StageManager::DifficultLvMax - 1) {
            PlaySound(scene(), 2);
            return;
        }
        const int have = TokenCount(d);
        // Ten tokens make one, rounded down: 37 tokens allow at most 3 upgrades.
        const int max = have / 10;
        if (have < 10) {
            Toast(LocalizationManager::GetLocalizedString("Inventory", "NotEnoughMaterial"), 2);
            PlaySound(scene(), 2);
            return;
        }
        // Both names are kept because SetUpgradeTokenMent fills them in again at every slider
        // step.
        upgradeTokenName0 = ItemName(kTokenBase + d);
        upgradeTokenName1 = ItemName(kTokenBase + d + 1);
        SetText(upgradeTokenText, "1");
        SetText(upgradeMaxTx, std::to_string(max));
        if (rt::Slider* slider = upgradeTokenSlider.get()) {
            slider->setWholeNumbers(true);
            // The maximum is set before the value, so the slider already has its new range when it
            // returns to 1. Setting the value without notice skips the change listener, which is
            // why the number text and changeTargetTokenNum are set by hand around it.
            slider->setMaxValue(static_cast<float>(max));
            slider->setValueWithoutNotify(1.0f);
        }
        changeTargetTokenNum = 1;
        if (rt::GameObject* page = upgradeTokenObj.get())
            SetChildText(page, "Popup/OkBt/Text", LocalizationManager::GetLocalizedString("UpgradeUI", "Upgrade"));
        // Needs the names and the slider to be ready. It also plays the button sound, so the
        // opening branch has no sound call of its own.
        SetUpgradeTokenMent();
    } else {
        PlaySound(scene(), 1);
    }
    upgradeTokenPanelOn = on;
    Show(upgradeTokenObj, on);
}

void GoddessUI::SetUpgradeTokenMent() {
    const rt::Slider* slider = upgradeTokenSlider.get();
    // Reads the slider itself, because the change listener calls this before
    // ChangeUpgradeTokenValue has updated changeTargetTokenNum, which serves only when there is no
    // slider.
    const int v = slider ? static_cast<int>(slider->value()) : changeTargetTokenNum;
    std::string ment = LocalizationManager::GetLocalizedString("GoddessUI", "UpgradeTokenMent");
    ReplaceAll(ment, "{TARGET0}", upgradeTokenName0);
    ReplaceAll(ment, "{TARGET1}", upgradeTokenName1);
    // NUM0 is the price and NUM1 the result: a slider at 3 shows 30 and 3.
    ReplaceAll(ment, "{NUM0}", std::to_string(v * 10));
    ReplaceAll(ment, "{NUM1}", std::to_string(v));
    SetText(upgradeInfoTx, ment);
    PlaySound(scene(), 1);
}

// Stores the amount that the OK button will use. Without a slider the last amount stays.
void GoddessUI::ChangeUpgradeTokenValue() {
    const rt::Slider* slider = upgradeTokenSlider.get();
    changeTargetTokenNum = slider ? static_cast<int>(slider->value()) : changeTargetTokenNum;
    SetText(upgradeTokenText, std::to_string(changeTargetTokenNum));
}

void GoddessUI::ChangeUpgradeTokenOkButton() {
    const int d = nowSelectTokenDifficult;
    const int n = changeTargetTokenNum;
    InventoryManager* bag = Bag();
    // Everything is checked again because the tokens may have changed while the page was open.
    // Dividing first keeps to whole upgrades: 25 tokens allow 2 but refuse 3.
    if (n > 0 && bag && d < StageManager::DifficultLvMax - 1 && TokenCount(d) / 10 >= n) {
        // Takes the target difficulty and the number of upgraded tokens wanted, not the number of
        // tokens given up.
        bag->UpgradeToken(d + 1, n);
        CloseSelectTokenPanel();
        unknownTokenPanelOn = false;
        Show(unknownTokenObj, false);
        Toast(LocalizationManager::GetLocalizedString("GoddessUI", "ExchangeSuccess"), 1);
        return;
    }
    // Also reached when there is no inventory or the difficulty is already the highest. The page
    // stays open after a refusal.
    if (n > 0) Toast(LocalizationManager::GetLocalizedString("Inventory", "NotEnoughMaterial"), 2);
    PlaySound(scene(), 2);
}

// ---------------------------------------------------------------------------------------------
// The pages' widgets

namespace {

using rt::Color;
using rt::Vec2;

constexpr Color kPage = Color::rgb8(30, 24, 44, 255);
constexpr Color kRow = Color::rgb8(24, 20, 36, 255);
constexpr Color kOk = Color::rgb8(60, 150, 90, 255);
constexpr Color kClose = Color::rgb8(90, 40, 40, 255);

// Finds the panel when the click happens and passes it to the action, so no pointer to it is kept.
// Listeners add up, so calling this twice on one object runs both actions.
template <class Action>
void OnClick(rt::GameObject& go, Action action) {
    go.getOrAddComponent<rt::Button>()->onClick().addListener([&scene = go.scene(), action] {
        if (GoddessUI* goddess = rt::findComponent<GoddessUI>(scene, "GameManager")) action(*goddess);
    });
}

using goddess_parts::Box;

rt::Text* Label(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size, float textSize) {
    return rt::ui::panelLabel(parent, name, textSize, pos, size);
}

template <class Action>
rt::GameObject* LabelledButton(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size, Color colour,
                           const std::string& text, Action action) {
    // The plate takes hits so that the button can be clicked. Its label is always the child named
    // Text, which the later text updates rely on.
    rt::GameObject* bt = Box(parent, name, pos, size, colour, true);
    OnClick(*bt, action);
    Label(*bt, "Text", {}, {size.x - 20.0f, size.y - 10.0f}, 34.0f)->setText(text);
    return bt;
}

// The child name Popup is part of nearly every path that FindTokenWidgets uses.
rt::GameObject* Popup(rt::GameObject& page, Vec2 size) {
    rt::GameObject* popup = Box(page, "Popup", {}, size, kPage, true);
    return popup;
}

}  // namespace

// Builds the three pages and leaves them hidden. Run it once per panel: existing children are
// reused, but listeners would be added a second time.
void BuildGoddessTokenPages(rt::GameObject& panel) {

    // The token list.
    rt::GameObject* list = rt::ui::ensureChild(panel, "UnknownTokenPanel");
    rt::ui::place(list, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The dark plate covers the whole panel and takes hits, so clicks beside the popup do not
    // reach what lies behind it.
    rt::ui::plate(*list, Color::rgb8(0, 0, 0, 150), true);
    rt::GameObject* lp = Popup(*list, {900.0f, 900.0f});
    Label(*lp, "TitleTx", {0.0f, 390.0f}, {760.0f, 80.0f}, 44.0f);
    LabelledButton(*lp, "CloseBt", {410.0f, 410.0f}, {80.0f, 80.0f}, kClose, "X", [](GoddessUI& g) { g.ClickChangeUnknownTokenBt(false); });
    rt::GameObject* scroll = rt::ui::ensureChild(*lp, "Scroll");
    rt::ui::place(scroll, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {820.0f, 760.0f});
    rt::GameObject* items = rt::ui::ensureChild(*scroll, "Items");
    rt::ui::place(items, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {820.0f, 760.0f});
    for (int d = 0; d < kTokenRows; ++d) {
        // Two columns of rows, top to bottom.
        const float x = d % 2 == 0 ? -205.0f : 205.0f;
        // Rows are 130 high and 150 apart. Row 5 is in the right column at 300 - 300 = 0, and row
        // 8 is alone at the bottom left at -300.
        const float y = 300.0f - 150.0f * static_cast<float>(d / 2);
        rt::GameObject* row = Box(*items, std::to_string(d), {x, y}, {390.0f, 130.0f}, kRow, true);
        // The row's index is also the token's difficulty.
        OnClick(*row, [d](GoddessUI& g) { g.SetSelectTokenPanel(d); });
        Label(*row, "NameTx", {-40.0f, 0.0f}, {290.0f, 110.0f}, 26.0f);
        Label(*row, "NumTx", {150.0f, 0.0f}, {80.0f, 110.0f}, 34.0f);
        row->setActive(false);
    }
    list->setActive(false);

    // The select panel.
    rt::GameObject* select = rt::ui::ensureChild(panel, "SelectTokenPanel");
    rt::ui::place(select, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*select, Color::rgb8(0, 0, 0, 150), true);
    rt::GameObject* sp = Popup(*select, {1000.0f, 900.0f});
    Label(*sp, "TitleTx", {0.0f, 390.0f}, {760.0f, 80.0f}, 40.0f);
    rt::GameObject* have = Box(*sp, "HaveNumber", {0.0f, 310.0f}, {300.0f, 70.0f}, Color::rgb8(20, 16, 30, 255), false);
    Label(*have, "Text", {}, {280.0f, 60.0f}, 38.0f);
    LabelledButton(*sp, "CloseBt", {460.0f, 410.0f}, {80.0f, 80.0f}, kClose, "X", [](GoddessUI& g) { g.CloseSelectTokenPanel(); });
    rt::GameObject* rows = rt::ui::ensureChild(*sp, "Items");
    rt::ui::place(rows, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -20.0f}, {900.0f, 560.0f});
    for (int t = 0; t < GoddessUI::kTicketTypes; ++t) {
        // Type 0 sits at 220 and each further type 110 lower, so type 2 is at 0.
        rt::GameObject* row = Box(*rows, std::to_string(t), {-60.0f, 220.0f - 110.0f * static_cast<float>(t)}, {700.0f, 96.0f}, kRow, true);
        // A trigger is used instead of a button because the hold needs the press and the release
        // as separate events.
        auto* trigger = row->getOrAddComponent<rt::EventTrigger>();
        rt::Scene* sc = &row->scene();
        trigger->addListener(rt::EventTriggerType::PointerDown, [sc, t](rt::PointerData&) {
            if (GoddessUI* g = rt::findComponent<GoddessUI>(*sc, "GameManager")) g->SelectTypeToken(t);
        });
        // The release passes no type, since the press has already stored it in targetTypeToken.
        trigger->addListener(rt::EventTriggerType::PointerUp, [sc](rt::PointerData&) {
            if (GoddessUI* g = rt::findComponent<GoddessUI>(*sc, "GameManager")) g->EndSelectTypeToken();
        });
        Label(*row, "NameTx", {-90.0f, 0.0f}, {500.0f, 86.0f}, 28.0f);
        Label(*row, "NumTx", {280.0f, 0.0f}, {120.0f, 86.0f}, 36.0f);
        // Sits 20 to the right of its row's plate. The label stays empty until SetSelectTokenPanel
        // writes the localized text, and SelectTypeToken decides when it is shown.
        LabelledButton(*row, "AllBt", {440.0f, 0.0f}, {140.0f, 86.0f}, Color::rgb8(50, 90, 120, 255), "",
                   [](GoddessUI& g) { g.SelectTypeAllButton(); })
            ->setActive(false);
    }
    // Stays hidden until SetSelectTokenPanel finds an upgrade possible and writes the next
    // difficulty's name on it.
    LabelledButton(*sp, "UpBt", {-220.0f, -370.0f}, {380.0f, 110.0f}, Color::rgb8(140, 90, 40, 255), "",
               [](GoddessUI& g) { g.ClickUpgradeTokenOn(true); })
        ->setActive(false);
    LabelledButton(*sp, "OkBt", {220.0f, -370.0f}, {380.0f, 110.0f}, kOk, "", [](GoddessUI& g) { g.ChangeOkTokens(); });

    // The upgrade page.
    rt::GameObject* up = rt::ui::ensureChild(*select, "UpgradeTokenPanel");
    rt::ui::place(up, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*up, Color::rgb8(0, 0, 0, 150), true);
    rt::GameObject* upPopup = Popup(*up, {900.0f, 620.0f});
    LabelledButton(*upPopup, "CloseBt", {410.0f, 270.0f}, {80.0f, 80.0f}, kClose, "X", [](GoddessUI& g) { g.ClickUpgradeTokenOn(false); });
    rt::Text* info = Label(*upPopup, "Text_Info", {0.0f, 170.0f}, {800.0f, 160.0f}, 32.0f);
    info->setText("");
    rt::GameObject* sliderObj = Box(*upPopup, "Slider", {0.0f, 0.0f}, {640.0f, 40.0f}, Color::rgb8(20, 16, 30, 255), true);
    rt::GameObject* fillArea = rt::ui::ensureChild(*sliderObj, "Fill");
    rt::ui::place(fillArea, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*fillArea, Color::rgb8(250, 200, 90, 255), false);
    rt::GameObject* handle = Box(*sliderObj, "Handle", {}, {50.0f, 70.0f}, Color::rgb8(240, 240, 240, 255), false);
    auto* slider = sliderObj->getOrAddComponent<rt::Slider>();
    slider->setFillRect(rt::rectOf(*fillArea));
    slider->setHandleRect(rt::rectOf(*handle));
    // The range is just 1 to 1 until ClickUpgradeTokenOn sets the maximum from the tokens owned.
    slider->setMinValue(1.0f);
    slider->setMaxValue(1.0f);
    slider->setWholeNumbers(true);
    slider->setValueWithoutNotify(1.0f);
    rt::Scene* sc = &sliderObj->scene();
    slider->onValueChanged().addListener([sc](float) {
        if (GoddessUI* g = rt::findComponent<GoddessUI>(*sc, "GameManager")) {
            // The sentence is refreshed before the amount is stored, which works because both read
            // the slider directly.
            g->SetUpgradeTokenMent();
            g->ChangeUpgradeTokenValue();
        }
    });
    Label(*sliderObj, "NowTx", {0.0f, -60.0f}, {200.0f, 60.0f}, 34.0f);
    Label(*sliderObj, "MaxTx", {360.0f, 0.0f}, {100.0f, 60.0f}, 30.0f);
    LabelledButton(*upPopup, "OkBt", {0.0f, -210.0f}, {380.0f, 110.0f}, kOk, "", [](GoddessUI& g) { g.ChangeUpgradeTokenOkButton(); });
    // The inner page gets its own hidden state, so opening the select panel does not bring it up
    // as well.
    up->setActive(false);
    select->setActive(false);
}

}  // namespace game
