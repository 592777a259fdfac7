#include "effects/effect_manager.h"

#include <algorithm>
#include <string>

#include "dungeon/dungeon_generation_system.h"
#include "effects/drop_item_info.h"
#include "effects/monster_death_effect.h"
#include "items/drop_item_level_rules.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_info.h"

namespace game {

namespace {

constexpr const char* kDropObjectName = "DropItem";
constexpr const char* kDropParent = "Effects";
constexpr float kDropColliderRadius = 0.35f;
constexpr float kDropPictureScale = 0.6f;
constexpr const char* kDropSortingLayer = "Object";

constexpr const char* kEffectSortingLayer = "Effect";
constexpr const char* kGoldBallArt = "Images/Effects/GoldBall";
constexpr const char* kZirlBallArt = "Images/Effects/ZirlBall";
constexpr const char* kDeathMonArt = "Images/Effects/DeathMonEffect";
constexpr const char* kDeathBigMonArt = "Images/Effects/DeathBigMonEffect";
constexpr float kBallScale = 0.35f;

// An object under "Effects" (the top of the scene without it) with a sprite of `art` drawn on the
// effect layer.
rt::GameObject* MakeEffectObject(rt::Scene& scene, const char* name, const char* art) {
    rt::GameObject* obj = scene.createObject(name, scene.find(kDropParent));
    if (!obj) return nullptr;
    auto* sr = obj->addComponent<rt::SpriteRenderer>(art);
    sr->setSortingLayerName(kEffectSortingLayer);
    return obj;
}

}  // namespace

void EffectManager::awake() {
    rt::Scene* sc = &scene();
    currencyBalls = rt::ObjectPool([sc] {
        rt::GameObject* obj = MakeEffectObject(*sc, "CurrencyBall", kGoldBallArt);
        if (!obj) return obj;
        obj->transform().setLocalScale({kBallScale, kBallScale});
        obj->addComponent<CurrencyBall>();
        return obj;
    });
    deathMonEffects = rt::ObjectPool([sc] {
        rt::GameObject* obj = MakeEffectObject(*sc, "DeathMonEffect", kDeathMonArt);
        if (obj) obj->addComponent<MonsterDeathEffect>();
        return obj;
    });
    deathBigMonEffects = rt::ObjectPool([sc] {
        rt::GameObject* obj = MakeEffectObject(*sc, "DeathBigMonEffect", kDeathBigMonArt);
        if (obj) obj->addComponent<MonsterDeathEffect>();
        return obj;
    });
}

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
    return CreateDropItem_2(room, {x, y}, item, count, DropItemInfo::kDefaultDropDelay, isReward);
}

// ---------------------------------------------------------------------------------------------
// Currency balls

PlayerInfo* EffectManager::Player() {
    if (!playerInfo) playerInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    return playerInfo.get();
}

bool EffectManager::BallTarget(rt::Vec2& out) {
    const PlayerInfo* p = Player();
    if (!p) return false;
    out = p->transform().position();
    return true;
}

void EffectManager::PayBall(CurrencyBall::Kind kind, const rt::BigInt& gold, std::int32_t zirl, bool treasure) {
    PlayerInfo* p = Player();
    if (!p) return;
    if (kind == CurrencyBall::Kind::Zirl) {
        p->GetZirls(zirl);
    } else if (treasure) {
        p->GetGolds(gold);
    } else {
        p->GetGoldsWithMonster(gold);
    }
}

void EffectManager::LaunchBall(CurrencyBall::Kind kind, rt::Vec2 at, const rt::BigInt& gold, std::int32_t zirl,
                               bool treasure) {
    if (aliveBallNum > kMaxAliveBalls) {
        PayBall(kind, gold, zirl, treasure);
        return;
    }
    rt::GameObject* obj = currencyBalls.take();
    CurrencyBall* ball = obj ? obj->getComponent<CurrencyBall>() : nullptr;
    if (!ball) {
        // No object to fly: the amount is not lost.
        PayBall(kind, gold, zirl, treasure);
        return;
    }
    if (auto* sr = obj->getComponent<rt::SpriteRenderer>())
        sr->setSprite(kind == CurrencyBall::Kind::Zirl ? kZirlBallArt : kGoldBallArt);
    obj->transform().setPosition(at);
    obj->setActive(true);
    ball->Launch(*this, kind, at, gold, zirl, treasure);
}

void EffectManager::CreateGoldBall(float x, float y, float /*z*/, const rt::BigInt& amount, bool treasure) {
    if (amount.sign() <= 0) return;
    LaunchBall(CurrencyBall::Kind::Gold, {x, y}, amount, 0, treasure);
}

void EffectManager::CreateZirlBall(rt::Vec2 position, std::int32_t amount, bool treasure) {
    if (amount <= 0) return;
    LaunchBall(CurrencyBall::Kind::Zirl, position, rt::BigInt(), amount, treasure);
}

// ---------------------------------------------------------------------------------------------
// Death effects

void EffectManager::PlayDeathEffect(rt::ObjectPool& pool, rt::Vec2 at, rt::Vec2 scale) {
    rt::GameObject* obj = pool.take();
    MonsterDeathEffect* puff = obj ? obj->getComponent<MonsterDeathEffect>() : nullptr;
    if (!puff) return;
    obj->setActive(true);
    puff->Play(at, scale);
}

void EffectManager::CreateDeathMonEffect(float x, float y, float /*z*/, float scale_x, float scale_y,
                                         float /*scale_z*/) {
    PlayDeathEffect(deathMonEffects, {x, y}, {scale_x, scale_y});
}

void EffectManager::CreateDeathBigMonEffect(rt::Vec2 position, rt::Vec2 scale) {
    PlayDeathEffect(deathBigMonEffects, position, scale);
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

void EffectManager::AllDisableEffectsWithStageEnd() {
    const std::vector<rt::Ref<rt::GameObject>> inUse = inUseDropItems;
    for (const rt::Ref<rt::GameObject>& r : inUse)
        if (DropItemInfo* drop = r ? r->getComponent<DropItemInfo>() : nullptr) drop->DisableItem();
    for (const rt::Ref<rt::GameObject>& r : dropItems)
        if (r) r->setActive(false);
    inUseDropItems.clear();
    dropItemsInRoom.clear();
    dropItemEffectsInRoom.clear();
    for (rt::ObjectPool* pool : {&currencyBalls, &deathMonEffects, &deathBigMonEffects})
        for (const rt::Ref<rt::GameObject>& r : pool->objects())
            if (r) rt::ObjectPool::release(r.get());
}

int EffectManager::GetActiveDropItemCount() const {
    return static_cast<int>(std::count_if(inUseDropItems.begin(), inUseDropItems.end(),
                                          [](const rt::Ref<rt::GameObject>& r) { return static_cast<bool>(r); }));
}

}  // namespace game
