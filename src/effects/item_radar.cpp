#include "effects/item_radar.h"

#include <utility>

#include "effects/drop_item_info.h"
#include "hud/char_control_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"

namespace game {

namespace {

bool HoldsItem(const ItemRadar::ItemDistInfo& e) {
    const DropItemInfo* drop = e.info.get();
    return e.tf && drop && drop->GetItemInfo().ItemSetOk();
}

}  // namespace

void ItemRadar::awake() {
    if (!playerTf) {
        gameObject().setActive(false);
        return;
    }
    charControlUI = rt::findComponent<CharControlUI>(scene(), "GameManager");
    itemInRadars.assign(static_cast<std::size_t>(maxItemNumInRadar), ItemDistInfo{});
    nowItemNumInRadar = 0;
    startRoutine("CheckLoopRoutine", CheckLoopRoutine());
}

rt::Routine ItemRadar::CheckLoopRoutine() {
    while (true) {
        co_await rt::WaitForSeconds(kCheckInterval);
        CheckItems();
    }
}

float ItemRadar::DistanceTo(const rt::GameObject& obj) const {
    const rt::GameObject* me = playerTf.get();
    return me ? rt::Vec2::distance(me->transform().position(), obj.transform().position()) : 0.0f;
}

void ItemRadar::RemoveEntryAt(int i) {
    for (int k = i; k + 1 < nowItemNumInRadar; ++k)
        itemInRadars[static_cast<std::size_t>(k)] = std::move(itemInRadars[static_cast<std::size_t>(k + 1)]);
    itemInRadars[static_cast<std::size_t>(nowItemNumInRadar - 1)] = ItemDistInfo{};
    --nowItemNumInRadar;
    ReportReach();
}

void ItemRadar::ReportReach() {
    const bool inReach = nowItemNumInRadar > 0;
    if (inReach == reportedInReach) return;
    reportedInReach = inReach;
    if (!charControlUI) charControlUI = rt::findComponent<CharControlUI>(scene(), "GameManager");
    if (CharControlUI* ui = charControlUI.get()) ui->SettingGetItemBt(inReach);
}

void ItemRadar::CheckItems() {
    for (int i = 0; i < nowItemNumInRadar;) {
        ItemDistInfo& e = itemInRadars[static_cast<std::size_t>(i)];
        if (!HoldsItem(e)) {
            RemoveEntryAt(i);
            continue;
        }
        e.dist = DistanceTo(*e.tf);
        ++i;
    }
    // Each slot in turn takes the nearest of the entries from it onward.
    for (int j = 0; j + 1 < nowItemNumInRadar; ++j)
        for (int k = j + 1; k < nowItemNumInRadar; ++k)
            if (itemInRadars[static_cast<std::size_t>(j)].dist > itemInRadars[static_cast<std::size_t>(k)].dist)
                std::swap(itemInRadars[static_cast<std::size_t>(j)], itemInRadars[static_cast<std::size_t>(k)]);
}

rt::GameObject* ItemRadar::GetItemTfInRadar(int n) {
    if (n < 0 || n >= nowItemNumInRadar) return nullptr;
    const ItemDistInfo& e = itemInRadars[static_cast<std::size_t>(n)];
    if (HoldsItem(e)) return e.tf.get();
    RemoveEntryAt(n);
    return nullptr;
}

void ItemRadar::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(DropItemInfo::kTag) || itemInRadars.empty()) return;
    rt::GameObject& obj = other.gameObject();
    DropItemInfo* drop = obj.getComponent<DropItemInfo>();
    if (!drop || !drop->GetItemInfo().ItemSetOk()) return;
    for (int i = 0; i < nowItemNumInRadar; ++i)
        if (itemInRadars[static_cast<std::size_t>(i)].tf.get() == &obj) return;

    if (nowItemNumInRadar < maxItemNumInRadar) {
        ItemDistInfo& e = itemInRadars[static_cast<std::size_t>(nowItemNumInRadar)];
        e.tf = rt::Ref<rt::GameObject>(&obj);
        e.info = rt::Ref<DropItemInfo>(drop);
        e.dist = DistanceTo(obj);
        ++nowItemNumInRadar;
        ReportReach();
    } else {
        ItemDistInfo& last = itemInRadars[static_cast<std::size_t>(nowItemNumInRadar - 1)];
        const float d = DistanceTo(obj);
        if (!(last.dist > d)) return;
        last.tf = rt::Ref<rt::GameObject>(&obj);
        last.info = rt::Ref<DropItemInfo>(drop);
        last.dist = d;
    }
    CheckItems();
}

void ItemRadar::onTriggerExit2D(rt::Collider2D& other) {
    if (!other.compareTag(DropItemInfo::kTag) || nowItemNumInRadar <= 0) return;
    const rt::GameObject* obj = &other.gameObject();
    for (int i = 0; i < nowItemNumInRadar; ++i) {
        if (itemInRadars[static_cast<std::size_t>(i)].tf.get() != obj) continue;
        RemoveEntryAt(i);
        return;
    }
}

}  // namespace game
