// The pick-up toasts and the inventory count.
#include <string>

#include "effects/icon_cache_manager.h"
#include "hud/char_control_ui.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "settings/environment_set.h"

namespace game {

namespace {

// A toast lasts ten ticks of this many seconds of game time.
constexpr float kToastTick = 0.5f;
constexpr float kToastSeconds = 5.0f;
// A slot whose seconds fall below this is over.
constexpr float kToastOver = 0.1f;

}  // namespace

void CharControlUI::GetItemInfoView(const ItemInfo& item) {
    // An item that is not set leaves the slot index, the timers and the count untouched.
    if (!item.ItemSetOk()) return;
    const auto slot = static_cast<std::size_t>(getItemCnt);
    if (rt::GameObject* toast = getItemInfoObjs[slot].get()) {
        // Slots are reused in index order while the column follows sibling order, so the reused
        // slot moves to the end. With five slots, the sixth pick-up takes slot 0 again and still
        // appears below the other toasts.
        toast->setAsLastSibling();
        // A slot still showing starts its appearance over.
        if (toast->activeSelf()) toast->setActive(false);
        if (rt::Image* icon = rt::findComponent<rt::Image>(toast, "Image"))
            icon->setSprite(IconCacheManager::GetIcon("Images/" + item.GetItemPath()));
        if (rt::Text* name = rt::findComponent<rt::Text>(toast, "Text")) name->setText(item.GetItemName());
        toast->setActive(true);
    }
    getItemViewTimer[slot] = kToastSeconds;
    getItemCnt = (getItemCnt + 1) % getItemMax;
    // Comes after the toast's move to the end, because the update puts the count last again.
    if (EnvironmentSet::nowInvenSlotNumView()) UpdateNowInvenSlotNum();
    // One routine counts down all the slots; a second one beside it would take the seconds off
    // twice as fast.
    if (!itemInfoViewTimerOn) startRoutine("ItemInfoViewTimerRoutine", ItemInfoViewTimerRoutine());
}

rt::Routine CharControlUI::ItemInfoViewTimerRoutine() {
    itemInfoViewTimerOn = true;
    for (;;) {
        co_await rt::WaitForSeconds(kToastTick);
        bool anyLeft = false;
        for (std::size_t i = 0; i < getItemViewTimer.size(); ++i) {
            float& left = getItemViewTimer[i];
            if (left <= kToastOver) continue;
            left -= kToastTick;
            // A fresh 5.0 loses 0.5 a tick and reaches 0 on the tenth, which hides the toast. The
            // ticks are shared, so a toast that arrives 0.3 s after one loses its first half
            // second only 0.2 s later.
            if (left < kToastOver) {
                if (rt::GameObject* toast = getItemInfoObjs[i].get()) toast->setActive(false);
            } else {
                anyLeft = true;
            }
        }
        if (!anyLeft) break;
    }
    itemInfoViewTimerOn = false;
}

void CharControlUI::SetNowInvenSlotNum(bool on) {
    rt::GameObject* count = nowInvenSlotNumTf.get();
    if (!count) return;
    count->setActive(on);
    // Pick-ups skip this update while the option is off, so switching the count on reads the
    // numbers anew.
    if (on) UpdateNowInvenSlotNum();
}

void CharControlUI::UpdateNowInvenSlotNum() {
    rt::GameObject* count = nowInvenSlotNumTf.get();
    const InventoryManager* bag = inventoryManager.get();
    if (!count || !getItemInfoParent.get() || !bag) return;
    // After the toasts, so it stands below the newest.
    count->setAsLastSibling();
    shownInventoryCount = bag->GetCurInvenNum();
    shownInventoryCapacity = bag->GetMaxInvenNum();
    if (rt::Text* tx = nowInvenSlotNumTx.get())
        tx->setText(std::to_string(shownInventoryCount) + " / " + std::to_string(shownInventoryCapacity));
}

}  // namespace game
