// The effect manager's dropped items, their glows and the per-room drop lists.
#include "effects/effect_manager.h"

#include <algorithm>
#include <string>

#include "dungeon/dungeon_generation_system.h"
#include "effects/drop_item_info.h"
#include "items/drop_item_level_rules.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

constexpr const char* kDropObjectName = "DropItem";
constexpr const char* kDropParent = "Effects";
constexpr float kDropColliderRadius = 0.35f;
constexpr float kDropPictureScale = 0.6f;
constexpr const char* kDropSortingLayer = "Object";

}  // namespace

bool EffectManager::InUse(const rt::GameObject* obj) const {
    return obj && std::any_of(inUseDropItems.begin(), inUseDropItems.end(),
                              [obj](const rt::Ref<rt::GameObject>& r) { return r.get() == obj; });
}

rt::GameObject* EffectManager::TakeFreeDropObject() {
    // Objects destroyed elsewhere leave empty handles behind: they are dropped on the way.
    std::erase_if(dropItems, [](const rt::Ref<rt::GameObject>& r) { return !r; });
    for (const rt::Ref<rt::GameObject>& r : dropItems) {
        rt::GameObject* obj = r.get();
        if (obj->activeSelf() || InUse(obj)) continue;
        obj->setActive(true);
        return obj;
    }
    return nullptr;
}

rt::GameObject* EffectManager::MakeDropObject() {
    rt::Scene& sc = scene();
    rt::GameObject* obj = sc.createObject(kDropObjectName, sc.find(kDropParent));
    if (!obj) return nullptr;
    obj->setTag(DropItemInfo::kTag);
    auto* col = obj->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(kDropColliderRadius);
    obj->addComponent<rt::Animator>()->setController(DropItemInfo::DropController());
    rt::GameObject* pivot = sc.createObject("Pivot", obj);
    pivot->transform().setLocalScale({kDropPictureScale, kDropPictureScale});
    rt::GameObject* img = sc.createObject("Img", pivot);
    img->addComponent<rt::SpriteRenderer>()->setSortingLayerName(kDropSortingLayer);
    obj->addComponent<DropItemInfo>();
    dropItems.emplace_back(obj);
    return obj;
}

bool EffectManager::CreateDropItem_2(rt::Vec2i room, rt::Vec2 position, const ItemInfo& item, int /*num*/,
                                     float dropDelay, bool isReward) {
    rt::GameObject* obj = TakeFreeDropObject();
    if (!obj) obj = MakeDropObject();
    DropItemInfo* drop = obj ? obj->getComponent<DropItemInfo>() : nullptr;
    if (!drop) {
        rt::Log::error("[Item] no drop object could be had for id " + std::to_string(item.id()));
        return false;
    }
    inUseDropItems.emplace_back(obj);
    drop->SetDungeonReward(isReward);
    drop->SetDroppedById(false);
    obj->transform().setPosition(position);
    drop->SetItemInfo(item);
    drop->SetImage();
    drop->SetRoomPos(room, dropDelay);
    lastAddedDropItem = rt::Ref<rt::GameObject>(obj);
    lastAddedDropItemInfo = rt::Ref<DropItemInfo>(drop);
    keptDropItems.push_back({room, position, item.ItemInfoClone(), dropDelay, isReward});
    dropItemsInRoom[room].emplace_back(obj);
    return true;
}

bool EffectManager::CreateDropItem(rt::Vec2i room, float x, float y, float /*z*/, int level, int itemId, int count,
                                   bool isReward) {
    if (!ItemInfo::IsDefinedItem(itemId)) {
        rt::Log::warning("[Item] item id " + std::to_string(itemId) + " names no item; nothing is dropped");
        return false;
    }
    ItemInfo item;
    item.SettingItem(std::clamp(level, DropItemLevelRules::MinItemLevel, DropItemLevelRules::MaxItemLevel), itemId,
                     count);
    if (!CreateDropItem_2(room, {x, y}, item, count, DropItemInfo::kDefaultDropDelay, isReward)) return false;
    if (DropItemInfo* drop = lastAddedDropItemInfo.get()) drop->SetDroppedById(true);
    return true;
}

void EffectManager::DeleteItemInRoomData(rt::Vec2i room, rt::GameObject* dropObj) {
    if (!dropObj) return;
    auto same = [dropObj](const rt::Ref<rt::GameObject>& r) { return !r || r.get() == dropObj; };
    std::erase_if(inUseDropItems, same);
    if (auto it = dropItemsInRoom.find(room); it != dropItemsInRoom.end()) std::erase_if(it->second, same);
    dropObj->setActive(false);
}

DungeonGenerationSystem* EffectManager::Dungeon() {
    if (!dungeonGeneration) dungeonGeneration = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager");
    return dungeonGeneration.get();
}

void EffectManager::ResetRoomLists(RoomObjects& lists) {
    lists.clear();
    if (const DungeonGenerationSystem* dungeon = Dungeon())
        for (const DungeonGenerator::Room& r : dungeon->map) lists[r.cell()];
}

void EffectManager::SetRoomDropItemList() { ResetRoomLists(dropItemsInRoom); }

void EffectManager::SetRoomDropItemEffectList() { ResetRoomLists(dropItemEffectsInRoom); }

void EffectManager::SetActiveItems(int w, int h, bool on) {
    const rt::Vec2i room{w, h};
    for (RoomObjects* lists : {&dropItemsInRoom, &dropItemEffectsInRoom}) {
        auto it = lists->find(room);
        if (it == lists->end()) continue;
        std::erase_if(it->second, [](const rt::Ref<rt::GameObject>& r) { return !r; });
        for (const rt::Ref<rt::GameObject>& r : it->second)
            if (r->activeSelf() != on) r->setActive(on);
    }
    if (DungeonGenerationSystem* dungeon = Dungeon()) dungeon->SetActiveMagicCircle(room, on);
}

int EffectManager::GetActiveDropItemCount() const {
    return static_cast<int>(std::count_if(inUseDropItems.begin(), inUseDropItems.end(),
                                          [](const rt::Ref<rt::GameObject>& r) { return static_cast<bool>(r); }));
}

void EffectManager::StageEndDrops() {
    const std::vector<rt::Ref<rt::GameObject>> inUse = inUseDropItems;
    for (const rt::Ref<rt::GameObject>& r : inUse)
        if (DropItemInfo* drop = r ? r->getComponent<DropItemInfo>() : nullptr) drop->DisableItem();
    for (const rt::Ref<rt::GameObject>& r : dropItems)
        if (r) r->setActive(false);
    inUseDropItems.clear();
    dropItemsInRoom.clear();
    dropItemEffectsInRoom.clear();
}

void EffectManager::StageEndItemEffects() {}

void EffectManager::PrepareDropPools() {}

}  // namespace game
