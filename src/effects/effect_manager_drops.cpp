// The effect manager's dropped items, their glows and the per-room drop lists.
#include "effects/effect_manager.h"

#include <algorithm>
#include <string>

#include "dungeon/dungeon_generation_system.h"
#include "effects/drop_item_info.h"
#include "effects/drop_item_templates.h"
#include "effects/enable_object_checker.h"
#include "items/drop_item_level_rules.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// Glows made before the first frame, in the order normal, rare, unique, legend, red.
constexpr int kGlowsMadeAhead[] = {5, 5, 4, 2, 2};

using Refs = std::vector<rt::Ref<rt::GameObject>>;

// Takes `obj` (and any handle of a destroyed object) out of `refs`.
void Remove(Refs& refs, const rt::GameObject* obj) {
    // Expired handles go out in the same pass, so each removal also prunes the list. Passing an
    // object that is not in the list changes nothing else.
    std::erase_if(refs, [obj](const rt::Ref<rt::GameObject>& r) { return !r || r.get() == obj; });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pools

void EffectManager::SetUpDropPools() {
    // The methods that take from a pool call this first, so they also work before PrepareDropPools
    // has run. Running the body twice would replace pools whose copies are already handed out; the
    // flag prevents that.
    if (dropPoolsSetUp_) return;
    dropPoolsSetUp_ = true;
    RegisterDropItemTemplates();
    dropItems = TemplatePool(kDropItemTemplate);
    itemNormals = TemplatePool(kItemNormalTemplate);
    itemRares = TemplatePool(kItemRareTemplate);
    itemPurples = TemplatePool(kItemEpicPurpleTemplate);
    itemOranges = TemplatePool(kItemEpicOrangeTemplate);
    itemReds = TemplatePool(kItemEpicRedTemplate);
}

void EffectManager::PrepareDropPools() {
    SetUpDropPools();
    dropItems.prewarm(kDropItemsMadeAhead);
    rt::ObjectPool* glows[] = {&itemNormals, &itemRares, &itemPurples, &itemOranges, &itemReds};
    // Counts pair with pools by index, so both arrays must keep the same order and length: i = 0
    // makes 5 normal glows, i = 3 makes 2 legend glows.
    for (std::size_t i = 0; i < std::size(glows); ++i) glows[i]->prewarm(kGlowsMadeAhead[i]);
}

// Rarities without a case, such as 4 or a negative one, have no glow; callers must accept null.
rt::ObjectPool* EffectManager::GlowPoolForRarity(int rarity) {
    SetUpDropPools();
    switch (rarity) {
        case 0: return &itemNormals;
        case 1: return &itemRares;
        case 2: return &itemPurples;
        case 3: return &itemOranges;
        case 5: return &itemReds;
        default: return nullptr;
    }
}

float EffectManager::DropDelayForRarity(int rarity) { return rarity >= 2 ? kDropDelayUnique : kDropDelayCommon; }

SoundEffectManager* EffectManager::Sounds() {
    if (!soundEffectManager_) soundEffectManager_ = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    return soundEffectManager_.get();
}

// ---------------------------------------------------------------------------------------------
// Drops

DropItemInfo* EffectManager::TakeDropObject(bool isReward, rt::Vec2 position) {
    SetUpDropPools();
    rt::GameObject* obj = dropItems.take();
    DropItemInfo* drop = obj ? obj->getComponent<DropItemInfo>() : nullptr;
    if (!drop) return nullptr;
    obj->setActive(true);
    inUseDropItems.emplace_back(obj);
    // Hiding a room makes its drops inactive while they are still in use. The reservation tells
    // the pool so, and it must be lifted on release, or the copy stays marked as taken.
    dropItems.setReserved(obj, true);
    // A pooled copy may carry flags from its previous item, so both are set here; CreateDropItem
    // turns the by-id flag on afterwards, CreateDropItem_2 leaves it off.
    drop->SetDungeonReward(isReward);
    drop->SetDroppedById(false);
    obj->transform().setPosition(position);
    return drop;
}

// Returns null when the rarity has no glow or its pool yields none. The sound is chosen from the
// rarity alone, so a unique drop is heard even without a glow; rarity 4 gives neither.
rt::GameObject* EffectManager::GlowAndSound(rt::GameObject& dropObj, int rarity, rt::Vec2i room, rt::Vec2 position) {
    rt::ObjectPool* pool = GlowPoolForRarity(rarity);
    rt::GameObject* glow = pool ? CreateItemEffect(*pool, room, position) : nullptr;
    // The glow watches the drop, which is how it is released later: DeleteItemInRoomData hides the
    // drop without touching its glow.
    if (glow)
        if (auto* checker = glow->getComponent<EnableObjectChecker>()) checker->SetObjectChecker(&dropObj, room);
    if (SoundEffectManager* sounds = Sounds()) {
        if (rarity == 2) sounds->UseUniqueDropItemSound();
        else if (rarity == 3 || rarity == 5) sounds->UseLegendDropItemSound();
    }
    return glow;
}

bool EffectManager::CreateDropItem(rt::Vec2i room, float x, float y, float /*z*/, int level, int itemId, int count,
                                   bool isReward) {
    // Checked before an object is taken, so a refused id leaves no active, reserved drop behind.
    if (!ItemInfo::IsDefinedItem(itemId)) {
        rt::Log::warning("[Item] item id " + std::to_string(itemId) + " names no item; nothing is dropped");
        return false;
    }
    const rt::Vec2 position{x, y};
    DropItemInfo* drop = TakeDropObject(isReward, position);
    if (!drop) {
        rt::Log::error("[Item] no drop object could be had for id " + std::to_string(itemId));
        return false;
    }
    ItemInfo item;
    item.SettingItem(DropItemLevelRules::ClampLevel(level), itemId, count);
    drop->SetItemInfo(item);
    drop->SetImage();
    const int rarity = drop->GetItemInfo().ThisItemRarity();
    drop->SetDropItemEffect(GlowAndSound(drop->gameObject(), rarity, room, position));
    drop->SetRoomPos(room, DropDelayForRarity(rarity));
    drop->SetDroppedById(true);
    dropItemsInRoom[room].emplace_back(&drop->gameObject());
    if (SoundEffectManager* sounds = Sounds()) sounds->UseDropItemSound();
    return true;
}

// Takes a ready-made item: no id check or level clamp, the caller's own delay, and no general drop
// sound, though unique and legend sounds still play. Unlike CreateDropItem, it records the drop
// for RollbackLastDropItem.
bool EffectManager::CreateDropItem_2(rt::Vec2i room, rt::Vec2 position, const ItemInfo& item, int /*num*/,
                                     float dropDelay, bool isReward) {
    DropItemInfo* drop = TakeDropObject(isReward, position);
    if (!drop) {
        rt::Log::error("[Item] no drop object could be had for id " + std::to_string(item.id()));
        return false;
    }
    drop->SetItemInfo(item);
    drop->SetDropItemEffect(GlowAndSound(drop->gameObject(), drop->GetItemInfo().ThisItemRarity(), room, position));
    drop->SetImage();
    drop->SetRoomPos(room, dropDelay);
    dropItemsInRoom[room].emplace_back(&drop->gameObject());
    lastAddedDropItem = rt::Ref<rt::GameObject>(&drop->gameObject());
    lastAddedDropItemInfo = rt::Ref<DropItemInfo>(drop);
    return true;
}

// Works once per recorded drop, because the handles are cleared after use. A drop that is gone or
// inactive, for instance hidden with its room, is left alone and stays recorded.
void EffectManager::RollbackLastDropItem() {
    rt::GameObject* obj = lastAddedDropItem.get();
    DropItemInfo* drop = lastAddedDropItemInfo.get();
    if (!obj || !obj->activeSelf() || !drop) return;
    drop->DisableItem();
    lastAddedDropItem.reset();
    lastAddedDropItemInfo.reset();
}

rt::GameObject* EffectManager::CreateItemEffect(rt::ObjectPool& pool, rt::Vec2i room, rt::Vec2 position) {
    SetUpDropPools();
    Refs& list = dropItemEffectsInRoom[room];
    rt::GameObject* glow = pool.take();
    if (!glow) return nullptr;
    glow->transform().setPosition(position);
    glow->setActive(true);
    pool.setReserved(glow, true);
    inUseItemEffects.emplace_back(glow);
    list.emplace_back(glow);
    return glow;
}

// ---------------------------------------------------------------------------------------------
// Release

void EffectManager::DeleteItemInRoomData(rt::Vec2i room, rt::GameObject* dropObj) {
    if (!dropObj) return;
    Remove(inUseDropItems, dropObj);
    dropItems.setReserved(dropObj, false);
    if (auto it = dropItemsInRoom.find(room); it != dropItemsInRoom.end()) Remove(it->second, dropObj);
    // A released drop is no longer the one a rollback may take back, even once its object is
    // reused for another item.
    if (lastAddedDropItem.get() == dropObj) {
        lastAddedDropItem.reset();
        lastAddedDropItemInfo.reset();
    }
    dropObj->setActive(false);
}

void EffectManager::DeleteItemEffectInRoomData(rt::Vec2i room, rt::GameObject* glow) {
    if (!glow) return;
    Remove(inUseItemEffects, glow);
    // The caller does not say which pool the glow came from, so all five are told.
    for (rt::ObjectPool* pool : {&itemNormals, &itemRares, &itemPurples, &itemOranges, &itemReds})
        pool->setReserved(glow, false);
    if (auto it = dropItemEffectsInRoom.find(room); it != dropItemEffectsInRoom.end()) Remove(it->second, glow);
    // A glow released by its own checker is already unbound here; one released from elsewhere
    // still has a running watch, which must stop before the pool reuses the glow.
    if (auto* checker = glow->getComponent<EnableObjectChecker>(); checker && checker->GetUsingThisObject())
        checker->Unbind();
    glow->setActive(false);
}

// ---------------------------------------------------------------------------------------------
// Rooms

DungeonGenerationSystem* EffectManager::Dungeon() {
    if (!dungeonGeneration) dungeonGeneration = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager");
    return dungeonGeneration.get();
}

// Forgets the old lists without hiding or releasing their objects, then gives each room of the map
// an empty list. With no dungeon the lists stay empty and rooms are added as things drop.
void EffectManager::ResetRoomLists(RoomObjects& lists) {
    lists.clear();
    if (const DungeonGenerationSystem* dungeon = Dungeon())
        for (const DungeonGenerator::Room& r : dungeon->map) lists[r.cell()];
}

void EffectManager::SetRoomDropItemList() { ResetRoomLists(dropItemsInRoom); }

void EffectManager::SetRoomDropItemEffectList() { ResetRoomLists(dropItemEffectsInRoom); }

void EffectManager::SetActiveItems(int w, int h, bool on) {
    const rt::Vec2i room{w, h};
    // Drops first: a glow shown again finds its drop active.
    for (RoomObjects* lists : {&dropItemsInRoom, &dropItemEffectsInRoom}) {
        auto it = lists->find(room);
        if (it == lists->end()) continue;
        // The loop below dereferences each handle unchecked, so expired ones must be gone first.
        std::erase_if(it->second, [](const rt::Ref<rt::GameObject>& r) { return !r; });
        for (const rt::Ref<rt::GameObject>& r : it->second)
            if (r->activeSelf() != on) r->setActive(on);
    }
    if (DungeonGenerationSystem* dungeon = Dungeon()) dungeon->SetActiveMagicCircle(room, on);
}

// Counts drops in use whose object still exists. Those hidden with their room count too, since the
// active state is not looked at.
int EffectManager::GetActiveDropItemCount() const {
    return static_cast<int>(std::count_if(inUseDropItems.begin(), inUseDropItems.end(),
                                          [](const rt::Ref<rt::GameObject>& r) { return static_cast<bool>(r); }));
}

// ---------------------------------------------------------------------------------------------
// Stage end

void EffectManager::StageEndDrops() {
    // Releasing a drop erases it from inUseDropItems, so the loop walks a copy; iterating the
    // member itself would leave the iterator invalid.
    const Refs inUse = inUseDropItems;
    for (const rt::Ref<rt::GameObject>& r : inUse) {
        rt::GameObject* obj = r.get();
        if (!obj) continue;
        DropItemInfo* drop = obj->getComponent<DropItemInfo>();
        // A drop not in use by its own account is released by hand, with room (0, 0) when it has
        // no DropItemInfo; the clear below removes whatever other room lists still hold.
        if (drop && drop->GetUsingThisObject()) drop->ForceDisable();
        else DeleteItemInRoomData(drop ? drop->roomPos : rt::Vec2i{}, obj);
    }
    for (const rt::Ref<rt::GameObject>& r : dropItems.objects()) {
        if (!r) continue;
        dropItems.setReserved(r.get(), false);
        r->setActive(false);
    }
    inUseDropItems.clear();
    dropItemsInRoom.clear();
    lastAddedDropItem.reset();
    lastAddedDropItemInfo.reset();
}

void EffectManager::StageEndItemEffects() {
    for (rt::ObjectPool* pool : {&itemNormals, &itemRares, &itemPurples, &itemOranges, &itemReds})
        for (const rt::Ref<rt::GameObject>& r : pool->objects()) {
            if (!r) continue;
            // Unbinding first keeps the watch from releasing the glow a second time. The lists are
            // cleared once at the end, so no per-glow removal is needed.
            if (auto* checker = r->getComponent<EnableObjectChecker>()) checker->Unbind();
            pool->setReserved(r.get(), false);
            r->setActive(false);
        }
    inUseItemEffects.clear();
    dropItemEffectsInRoom.clear();
}

}  // namespace game
