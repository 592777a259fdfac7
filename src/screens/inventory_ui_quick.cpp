// The HUD's two quick-item slots (see the header's block).
#include <memory>
#include <string>

#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/stage_manager.h"
#include "effects/icon_cache_manager.h"
#include "hud/char_control_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_lookup.h"
#include "screens/inventory_ui.h"
#include "screens/screen_lookups.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using ScreenLookups::SetShown;

// Resource path prefix for slot icons. ShowSlotIcon appends the item's enum name, so an icon's
// resource name has to match that enum name.
constexpr const char* kUsingItemIconRoot = "Images/UsingItem/";
constexpr const char* kPopupRoot = "Canvas2/Popup_ItemDetail/Popup";
// Highest potion tier RefillFor tries. The bound is inclusive, so tiers 13 down to 0 give fourteen
// candidates.
constexpr int kBestTier = 13;
// Id range of the elixirs, inclusive at both ends; RefillFor walks it from the high end when no
// plain potion is left.
constexpr int kElixirFirst = 21000;
constexpr int kElixirLast = 21008;

// The count of the buttons: "on" pops it, "Fail" shakes it; both return to "Normal".
std::shared_ptr<const rt::AnimatorController> QuickItemController() {
    // Built once on first use and then shared by every button that gets an animator from
    // BuildQuickItemWidgets.
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("UseItemBt");
        c->addTrigger("on");
        c->addTrigger("Fail");
        c->addState("Normal", 1.0f);
        c->addState("On", 0.2f, false);
        c->addState("Fail", 0.35f, false);
        // Leaving from any state, with self-transition allowed, lets a second use restart the pop
        // while the first is still playing. The same holds for the shake below.
        c->addAnyStateTransition("On").whenTrigger("on").toSelf(true);
        c->addAnyStateTransition("Fail").whenTrigger("Fail").toSelf(true);
        c->addTransition("On", "Normal").withExitTime(1.0f);
        c->addTransition("Fail", "Normal").withExitTime(1.0f);
        return c;
    }();
    return ctl;
}

// The preference key of a slot is the common prefix followed by the slot index, so renumbering the
// slots would orphan saved choices.
std::string SlotKey(int n) { return std::string(InventoryUI::kQuickSlotKey) + std::to_string(n); }

// An id a quick slot can hold: a defined usable item (potions, elixirs, buff potions, tickets...).
bool QuickSlotItem(int id) { return ItemInfo::IsDefinedItem(id) && ItemInfo::IsPotionType(id) <= InventoryUI::kKindOther; }

// Accepts a null owner and returns null when the child or its text component is absent, so callers
// can pass a button lookup straight in and test only the result.
rt::Text* LabelOf(rt::GameObject* owner) {
    rt::GameObject* text = owner ? owner->find("Text") : nullptr;
    return text ? text->getComponent<rt::Text>() : nullptr;
}

// "999+" above 999, empty below 1, else the count.
std::string QuickCountText(int item, int count) {
    // An empty slot shows nothing, whatever count is passed. 999 still prints in full; 1000
    // becomes "999+".
    if (item == 0 || count < 1) return {};
    return count > 999 ? std::string("999+") : std::to_string(count);
}

}  // namespace

// Completes the buttons of both platform layouts, whichever is active. Each part is created only
// if missing, so existing children are kept and a repeated call adds nothing. The child names
// "Img" and "Text" are the ones ShowSlotIcon and LabelOf search for and must stay in step with
// them.
void InventoryUI::BuildQuickItemWidgets(rt::GameObject& canvas) {
    for (const char* group : {"Pc", "Mob"}) {
        for (int i = 0; i < quickSlotNum; ++i) {
            rt::GameObject* bt =
                canvas.find(std::string("NormalPanel/RightBottom/") + group + "/Buttons/UseItemBt" + std::to_string(i));
            if (!bt) continue;
            if (!bt->find("Img")) {
                rt::GameObject* img = rt::ui::ensureChild(*bt, "Img");
                rt::ui::place(img, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {86.0f, 86.0f});
                rt::Image* picture = img->getOrAddComponent<rt::Image>();
                picture->setPreserveAspect(true);
                // The icon covers the button's centre; as a raycast target it would take the
                // presses meant for the button.
                picture->setRaycastTarget(false);
                img->setSiblingIndex(0);  // under the key hint and the count
                // Starts hidden because the slot has no sprite yet; ShowSlotIcon turns it on once
                // an item is assigned.
                img->setActive(false);
            }
            if (!bt->find("Text")) {
                rt::Text* count = rt::ui::panelLabel(*bt, "Text", 34.0f, {18.0f, -42.0f}, {100.0f, 44.0f});
                count->setAlignment(rt::Alignment::MiddleRight);
                count->setWrap(false);
                count->setText("");
            }
            if (!bt->getComponent<rt::Animator>()) bt->addComponent<rt::Animator>()->setController(QuickItemController());
        }
    }
}

// ---------------------------------------------------------------- helpers

int InventoryUI::KindFor(int n, int item) const {
    const int kind = ItemInfo::IsPotionType(item);
    if (kind != 2) return kind;
    // An elixir serves MP beside a slot serving HP, and HP otherwise.
    return quickItemType[static_cast<std::size_t>(1 - n)] == kKindHp ? kKindMp : kKindHp;
}

// Reads the live amount from the bag; without a bag, or for item 0, the count is 0. Callers treat
// that as "nothing to hold" and clear the slot.
int InventoryUI::CountOf(int item) const {
    const InventoryManager* bag = Bag();
    return bag && item != 0 ? bag->GetItemAmountNum(item) : 0;
}

// Saves whatever quickItem holds now, so the field has to be updated before this call. An emptied
// slot is saved as 0.
void InventoryUI::StoreSlot(int n) const { rt::SecurePrefs::setInt(SlotKey(n), quickItem[static_cast<std::size_t>(n)]); }

rt::GameObject* InventoryUI::HudButton(int n) const {
    // Searches under the root of the platform layout in use, so the same slot index can resolve to
    // a different button after that root changes.
    rt::GameObject* root = nowPlatformRightBottomTf.get();
    return root ? root->find("Buttons/UseItemBt" + std::to_string(n)) : nullptr;
}

rt::GameObject* InventoryUI::PopupQuickButton(int n) const {
    // The popup's buttons are often hidden, and a search limited to active objects would miss
    // them.
    return scene().findIncludingInactive(std::string(kPopupRoot) + "/QuickItemBt" + std::to_string(n));
}

// Shows the item's icon in slot n on the HUD, and on the popup's copy too when popupToo is set.
// Item 0 only hides the image; the old sprite stays on it until the next item replaces it.
void InventoryUI::ShowSlotIcon(int n, int item, bool popupToo) const {
    const auto show = [item](rt::GameObject* bt) {
        rt::GameObject* img = bt ? bt->find("Img") : nullptr;
        if (!img) return;
        if (item != 0)
            if (rt::Image* picture = img->getComponent<rt::Image>())
                picture->setSprite(IconCacheManager::GetIcon(kUsingItemIconRoot + ItemInfo::GetItemEnumName(item)));
        SetShown(img, item != 0);
    };
    show(HudButton(n));
    if (popupToo) show(PopupQuickButton(n));
}

// The fields are zeroed first because the text refresh and the save both read them: the label
// comes out blank and the key is written as 0.
void InventoryUI::EmptySlot(int n) {
    const auto i = static_cast<std::size_t>(n);
    quickItem[i] = 0;
    quickItemNum[i] = 0;
    quickItemType[i] = kKindNone;
    ShowSlotIcon(n, 0, false);
    SetQuickItemNumText(n, false);
    StoreSlot(n);
}

// Picks a replacement for a used-up potion of the given kind, strongest tier first. Only when no
// tier is in the bag does it fall back to an elixir, which may stand in for either kind. Returns 0
// when nothing fits or there is no bag.
int InventoryUI::RefillFor(int kind) const {
    const InventoryManager* bag = Bag();
    if (!bag) return 0;
    for (int t = kBestTier; t >= 0; --t) {
        const int id = kind == kKindHp ? ItemInfo::GetHpPotionByTier(t) : ItemInfo::GetMpPotionByTier(t);
        if (bag->ExistsInventoryItem(id)) return id;
    }
    for (int id = kElixirLast; id >= kElixirFirst; --id)
        if (bag->ExistsInventoryItem(id)) return id;
    return 0;
}

int InventoryUI::GetQuickItem(int n) const { return ValidSlot(n) ? quickItem[static_cast<std::size_t>(n)] : 0; }

// ---------------------------------------------------------------- loading and texts

void InventoryUI::LoadQuickSlots() {
    for (int n = 0; n < quickSlotNum; ++n) {
        const auto i = static_cast<std::size_t>(n);
        int stored = rt::SecurePrefs::getInt(SlotKey(n), 0);
        // The cloud load writes these keys: an id that is no usable item reads as empty.
        if (stored != 0 && !QuickSlotItem(stored)) stored = -1;
        quickItem[i] = stored > 0 ? stored : 0;
        if (stored != 0) {
            const int c = CountOf(quickItem[i]);
            quickItemNum[i] = c;
            if (c < 1) {
                ShowSlotIcon(n, 0, false);
                quickItem[i] = 0;
                quickItemNum[i] = 0;
                StoreSlot(n);
                quickItemType[i] = kKindNone;
            } else {
                ShowSlotIcon(n, quickItem[i], false);
                quickItemType[i] = KindFor(n, quickItem[i]);
            }
        } else {
            quickItemNum[i] = 0;
            ShowSlotIcon(n, 0, false);
        }
        rt::GameObject* bt = HudButton(n);
        // The references have to be set before the text refresh below, which returns at once when
        // it has no label.
        quickItemNumTx[i] = rt::Ref<rt::Text>(LabelOf(bt));
        quickItemAni[i] = rt::Ref<rt::Animator>(bt ? bt->getComponent<rt::Animator>() : nullptr);
        SetQuickItemNumText(n, false);
    }
}

// Redraws the HUD count from the cached fields without recounting the bag, so quickItemNum must be
// current. Inside the demon realm an HP item shows its remaining uses instead of the amount
// carried. playAni adds the pop.
void InventoryUI::SetQuickItemNumText(int n, bool playAni) {
    if (!ValidSlot(n)) return;
    const auto i = static_cast<std::size_t>(n);
    rt::Text* text = quickItemNumTx[i].get();
    if (!text) return;
    // The label's own colour is captured before this method first changes it; taken later, it
    // could be a realm colour, and leaving the realm would not restore the normal look.
    if (!quickItemNumDefaultColorCached[i]) {
        quickItemNumDefaultColor[i] = text->color();
        quickItemNumDefaultColorCached[i] = true;
    }
    rt::Animator* ani = quickItemAni[i].get();
    const int item = quickItem[i];
    const StageManager* stage = CachedSibling(*this, stageManager);
    if (item != 0 && quickItemNum[i] > 0 && quickItemType[i] == kKindHp && DemonRealmRecoveryRule::IsDemonRealm(stage) &&
        DemonRealmRecoveryRule::IsHpRecoveryItem(item)) {
        const int limit = DemonRealmRecoveryRule::GetHpPotionLimit(stage);
        const int remain = DemonRealmRecoveryRule::GetHpPotionRemain(stage);
        // With 2 of 5 uses left the label reads "2 / 5"; at 0 it reads "0 / 5" in the empty
        // colour. A limit of 0 or a negative remainder falls through to the ordinary count.
        if (limit > 0 && remain >= 0) {
            text->setText(std::to_string(remain) + " / " + std::to_string(limit));
            text->setColor(remain >= 1 ? kRealmCountColor : kRealmEmptyColor);
            if (playAni && ani) ani->setTrigger("on");
            return;
        }
    }
    text->setColor(quickItemNumDefaultColor[i]);
    text->setText(QuickCountText(item, quickItemNum[i]));
    if (playAni && ani) ani->setTrigger("on");
}

// Repaints both labels from the stored counts, for when only the display rule or its numbers have
// changed.
void InventoryUI::RefreshQuickItemTexts() {
    for (int n = 0; n < quickSlotNum; ++n) SetQuickItemNumText(n, false);
}

void InventoryUI::PlayQuickPotionFailure(int n) {
    if (!ValidSlot(n)) return;
    rt::Animator* ani = quickItemAni[static_cast<std::size_t>(n)].get();
    if (!ani) return;
    // A pop still pending from an earlier use would otherwise compete with the shake.
    ani->resetTrigger("on");
    ani->setTrigger("Fail");
}

// ---------------------------------------------------------------- filling the slots

void InventoryUI::SetQuickThisItem(int n) {
    quickThisItemSlot = n;
    if (!ValidSlot(n)) return;
    const InventoryManager* bag = Bag();
    const InventoryManager::Entry e = bag ? bag->GetItemInfo(nowSelectItem) : nullptr;
    if (!e || e->GetItemOptionValue(ItemInfo::ItemOption::Number) <= 0) return;
    // Equipment and materials cannot be used from a slot.
    if (!QuickSlotItem(e->id())) return;

    const int id = e->id();
    const int kind = ItemInfo::IsPotionType(id);
    int remembered = -1;
    for (int a = 0; a < quickSlotNum; ++a) {
        const auto i = static_cast<std::size_t>(a);
        // Compares the raw item type, not the role from KindFor, so an HP potion and an elixir
        // acting as HP do not displace each other.
        if (quickItem[i] == 0 || ItemInfo::IsPotionType(quickItem[i]) != kind) continue;
        if (quickItem[i] == id) remembered = a;
        quickItem[i] = 0;
        quickItemNum[i] = 0;
        quickItemType[i] = kKindNone;
        StoreSlot(a);
        ShowSlotIcon(a, 0, true);
        SetQuickItemNumText(a, false);
        if (rt::Text* popupText = LabelOf(PopupQuickButton(a))) popupText->setText("");
    }
    const auto i = static_cast<std::size_t>(n);
    // With the potion in slot 0, choosing slot 1 clears slot 0, sets remembered to 0 and moves the
    // potion to slot 1. Choosing slot 1 again sets remembered to 1, so the slot just cleared stays
    // empty.
    if (remembered != n) {
        quickItem[i] = id;
        quickItemNum[i] = CountOf(id);
        ShowSlotIcon(n, id, true);
        // Resolved after the clearing loop, so an elixir's role is judged against what the other
        // slot still holds.
        quickItemType[i] = KindFor(n, id);
    }
    StoreSlot(n);
    SetQuickItemNumText(n, false);
    if (rt::Text* popupText = LabelOf(PopupQuickButton(n))) {
        const rt::Text* hud = quickItemNumTx[i].get();
        // Copies the HUD label when there is one, so the popup also shows the demon realm form of
        // the count.
        popupText->setText(hud ? hud->text() : QuickCountText(quickItem[i], quickItemNum[i]));
    }
    PlayButtonSound();
}

// Toggles the popup's slot buttons. Opening places them, then refreshes icons and counts from the
// bag; closing only hides them.
void InventoryUI::SetQuickItemBts() {
    if (inventoryQuickSlotOn) {
        for (int n = 0; n < quickSlotNum; ++n) SetShown(PopupQuickButton(n), false);
        inventoryQuickSlotOn = false;
    } else {
        inventoryQuickSlotOn = true;
        const rt::GameObject* anchor = scene().findIncludingInactive(std::string(kPopupRoot) + "/MenuButtons/QuickItem");
        const rt::RectTransform* anchorRect = anchor ? rt::rectOf(*anchor) : nullptr;
        for (int n = 0; n < quickSlotNum; ++n) {
            rt::GameObject* bt = PopupQuickButton(n);
            if (!bt) continue;
            const auto i = static_cast<std::size_t>(n);
            if (rt::RectTransform* r = rt::rectOf(*bt); r && anchorRect)
                r->setAnchoredPosition(anchorRect->anchoredPosition() + rt::Vec2{110.0f * static_cast<float>(n) - 55.0f, 100.0f});
            SetShown(bt, true);
            ShowSlotIcon(n, quickItem[i], true);
            quickItemNum[i] = CountOf(quickItem[i]);
            if (rt::Text* text = LabelOf(bt)) text->setText(QuickCountText(quickItem[i], quickItemNum[i]));
        }
    }
    PlayButtonSound();
}

// Fills a free slot with a picked-up potion or elixir and never replaces an occupied one. The item
// must already be in the bag, since a count below 1 leaves the slot empty.
void InventoryUI::SetQuickItemWithDropItem(int item) {
    const int kind = ItemInfo::IsPotionType(item);
    if (kind < 0 || kind > 2) return;
    if (quickItem[0] == 0 && quickItem[1] == 0) {
        // With both slots free, MP goes to slot 1 and HP or an elixir to slot 0.
        const int n = kind == kKindMp ? 1 : 0;
        const auto i = static_cast<std::size_t>(n);
        quickItem[i] = item;
        quickItemNum[i] = CountOf(item);
        if (quickItemNum[i] >= 1) {
            ShowSlotIcon(n, item, false);
            StoreSlot(n);
            quickItemType[i] = KindFor(n, item);
            SetQuickItemNumText(n, false);
            return;
        }
        quickItem[i] = 0;
        quickItemNum[i] = 0;
        quickItemType[i] = kKindNone;
        StoreSlot(n);
    }
    int chosen = -1;
    for (int a = 0; a < quickSlotNum && chosen < 0; ++a) {
        const int other = quickItem[static_cast<std::size_t>(1 - a)];
        // Takes the first free slot whose neighbour holds a different item type. With an HP potion
        // in slot 0, another HP potion finds no place, while an elixir goes to slot 1 and gets the
        // MP role.
        if (quickItem[static_cast<std::size_t>(a)] == 0 && !(other != 0 && ItemInfo::IsPotionType(other) == kind))
            chosen = a;
    }
    if (chosen < 0) return;
    const auto i = static_cast<std::size_t>(chosen);
    quickItem[i] = item;
    quickItemNum[i] = CountOf(item);
    if (quickItemNum[i] < 1) {
        quickItem[i] = 0;
        quickItemNum[i] = 0;
        ShowSlotIcon(chosen, 0, false);
        StoreSlot(chosen);
        quickItemType[i] = kKindNone;
    } else {
        ShowSlotIcon(chosen, item, false);
        StoreSlot(chosen);
        quickItemType[i] = KindFor(chosen, item);
    }
    SetQuickItemNumText(chosen, false);
}

bool InventoryUI::QuickSlotIsSetFull() const { return quickItem[0] != 0 && quickItem[1] != 0; }

// Recounts the slot holding this item after its amount changed. True means a slot held it, even if
// the recount has just emptied that slot. Unlike QuickSlotCheckAndSetUI, it does not look for a
// replacement.
bool InventoryUI::CheckAndSetQuickItemNum(int item) {
    if (item == 0) return false;
    int n = -1;
    for (int a = 0; a < quickSlotNum && n < 0; ++a)
        if (quickItem[static_cast<std::size_t>(a)] == item) n = a;
    if (n < 0) return false;
    const auto i = static_cast<std::size_t>(n);
    quickItemNum[i] = CountOf(item);
    SetQuickItemNumText(n, false);
    if (quickItemNum[i] < 1) {
        // Emptied like every other emptying, kind included: a stale kind would steer the elixir
        // rule of the other slot.
        EmptySlot(n);
        if (CharControlUI* controls = CachedSibling(*this, charControlUI)) controls->UpdateNowInvenSlotNum();
    }
    return true;
}

// ---------------------------------------------------------------- using the slots

void InventoryUI::UseQuickItem(int n) {
    if (!ValidSlot(n)) return;
    const int item = quickItem[static_cast<std::size_t>(n)];
    InventoryManager* bag = Bag();
    if (item == 0 || PotionsSealed() || !bag) {
        PlayQuickPotionFailure(n);
        return;
    }
    if (bag->UseInventoryItem(item)) {
        QuickSlotCheckAndSetUI(n);
        if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
        if (SoundEffectManager* sounds = soundEffectManager.get()) sounds->UsePotionSound();
        TutorialManager::Raise(TutorialEvent::PotionUsed);
        return;
    }
    // A refused use can have two causes: the item is gone, so the slot is emptied, or it is still
    // carried but not usable now, so it stays.
    if (!bag->ExistsInventoryItem(item)) EmptySlot(n);
    PlayQuickPotionFailure(n);
}

// Brings slot n up to date after a use. If the item is still carried, the new count pops;
// otherwise a replacement is sought, and failing that the slot is emptied and saved so.
void InventoryUI::QuickSlotCheckAndSetUI(int n) {
    if (!ValidSlot(n)) return;
    const auto i = static_cast<std::size_t>(n);
    const InventoryManager* bag = Bag();
    if (quickItem[i] != 0 && bag && bag->ExistsInventoryItem(quickItem[i])) {
        quickItemNum[i] = CountOf(quickItem[i]);
        SetQuickItemNumText(n, true);
        return;
    }
    const int kind = quickItemType[i];
    // The search uses the slot's role, and a refill leaves that role unchanged. If the last MP
    // potion is gone and only elixir 21003 remains, the slot takes it and still serves MP. Other
    // kinds are not refilled.
    const int refill = kind == kKindHp || kind == kKindMp ? RefillFor(kind) : 0;
    if (refill != 0) {
        quickItem[i] = refill;
        quickItemNum[i] = CountOf(refill);
    } else {
        quickItem[i] = 0;
        quickItemNum[i] = 0;
        quickItemType[i] = kKindNone;
    }
    ShowSlotIcon(n, quickItem[i], false);
    SetQuickItemNumText(n, false);
    StoreSlot(n);
}

// Tests the live bag count rather than quickItemNum, then the demon realm rule, so a potion whose
// use is barred there is passed over.
bool InventoryUI::CanAutoUseQuickPotion(int slot) const {
    if (!ValidSlot(slot)) return false;
    const int item = quickItem[static_cast<std::size_t>(slot)];
    if (item == 0 || CountOf(item) < 1) return false;
    return DemonRealmRecoveryRule::CanUseItem(item, CachedSibling(*this, stageManager), 1);
}

// Uses one potion of the requested kind without a button press and returns whether one was
// consumed. Failure is silent: no shake, and the slots stay as they were.
bool InventoryUI::ForceUsePotionType(int type) {
    if ((type != kKindHp && type != kKindMp) || PotionsSealed()) return false;
    InventoryManager* bag = Bag();
    if (!bag) return false;
    int slot = -1;
    for (int a = 0; a < quickSlotNum && slot < 0; ++a)
        if (quickItemType[static_cast<std::size_t>(a)] == type && CanAutoUseQuickPotion(a)) slot = a;
    // Second choice: an elixir whose current role is the other kind. Asked for MP, an elixir
    // serving as HP is taken only if no slot with the MP role can be used.
    for (int a = 0; a < quickSlotNum && slot < 0; ++a)
        if (IsElixir(quickItem[static_cast<std::size_t>(a)]) && CanAutoUseQuickPotion(a)) slot = a;
    if (slot < 0) return false;
    // The requested type goes along with the item, since an elixir's id alone does not tell which
    // kind was asked for.
    if (!bag->UseAutoUsePotion(quickItem[static_cast<std::size_t>(slot)], type)) return false;
    QuickSlotCheckAndSetUI(slot);
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (SoundEffectManager* sounds = soundEffectManager.get()) sounds->UsePotionSound();
    return true;
}

}  // namespace game
