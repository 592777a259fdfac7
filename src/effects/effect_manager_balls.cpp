// The effect manager's currency balls, life orbs, the ball cap and the live-ball count.
#include "demonrealm/demon_realm_life_orb.h"
#include "effects/ball_item.h"
#include "effects/ball_templates.h"
#include "effects/effect_manager.h"
#include "effects/heal_ball.h"
#include "items/equipment_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"

namespace game {

namespace {


// The life orb's defaults for a negative share, and its scale, by size.
constexpr float kBigOrbMaxHpShare = 1.0f;
constexpr float kBigOrbMissingHpShare = 0.0f;
constexpr float kSmallOrbShare = 0.2f;
constexpr float kBigOrbScale = 2.0f;
constexpr float kSmallOrbScale = 1.0f;

}  // namespace

EquipmentManager* EffectManager::Equipment() {
    if (!equipmentManager) equipmentManager = rt::findComponent<EquipmentManager>(scene(), "GameManager");
    return equipmentManager.get();
}

void EffectManager::MakeBallPools() {
    if (ballPoolsMade) return;
    ballPoolsMade = true;
    RegisterBallTemplates();
    goldBalls = TemplatePool(BallItem::kGoldTemplate);
    zirlBalls = TemplatePool(BallItem::kZirlTemplate);
    if (rt::Scene::hasTemplate(DemonRealmLifeOrbPrefabPath)) {
        demonRealmLifeOrbs = rt::ObjectPool([this] {
            rt::GameObject* obj = MakeCopy(DemonRealmLifeOrbPrefabPath);
            if (obj && !obj->getComponent<DemonRealmLifeOrb>()) obj->addComponent<DemonRealmLifeOrb>();
            return obj;
        });
    }
}

void EffectManager::PrepareBallPools() {
    MakeBallPools();
    if (goldBalls.size() == 0) goldBalls.prewarm(kCurrencyBallPoolSize);
    if (zirlBalls.size() == 0) zirlBalls.prewarm(kCurrencyBallPoolSize);
    if (demonRealmLifeOrbs.size() == 0 && rt::Scene::hasTemplate(DemonRealmLifeOrbPrefabPath))
        demonRealmLifeOrbs.prewarm(kLifeOrbPoolSize);
}

BallItem* EffectManager::TakeBall(rt::ObjectPool& pool, rt::Vec2 at) {
    MakeBallPools();
    rt::GameObject* obj = pool.take();
    BallItem* ball = obj ? obj->getComponent<BallItem>() : nullptr;
    if (!ball) return nullptr;
    obj->transform().setPosition(at);
    obj->setActive(true);
    return ball;
}

void EffectManager::CreateGoldBall(float x, float y, float z, const rt::BigInt& amount, bool treasure) {
    if (amount.sign() <= 0) return;
    if (!treasure) {
        const EquipmentManager* eq = Equipment();
        if (eq && eq->goldExplosion >= 1) {
            // The option trades the monster's gold for the explosion.
            CreateGoldExplosion(x, y, z);
            return;
        }
    }
    // The draw is made only in the thinning band (more than 16 and at most 60 alive).
    const bool payAtOnce = aliveBallNum > kMaxAliveBalls || (aliveBallNum > kThinAliveBalls && rt::Random::range(0, 2) == 0);
    BallItem* ball = payAtOnce ? nullptr : TakeBall(goldBalls, {x, y});
    if (!ball) {
        // Over the cap, or no ball to be had: the amount is not lost.
        BallItem::PayCurrency(scene(), BallItem::kGold, amount);
        return;
    }
    if (treasure) ball->SetTreasureBall(amount);
    else ball->SetBall(amount);
    ++aliveBallNum;
}

void EffectManager::CreateZirlBall(rt::Vec2 position, std::int32_t amount, bool treasure) {
    if (amount <= 0) return;
    const rt::BigInt point(amount);
    BallItem* ball = aliveBallNum > kMaxAliveBalls ? nullptr : TakeBall(zirlBalls, position);
    if (!ball) {
        BallItem::PayCurrency(scene(), BallItem::kZirl, point);
        return;
    }
    if (treasure) ball->SetTreasureBall(point);
    else ball->SetBall(point);
    ++aliveBallNum;
}

void EffectManager::CreateDemonRealmLifeOrb(rt::Vec2 position, bool big, float maxHpPer, float missingHpPer) {
    if (aliveBallNum > kMaxAliveBalls) return;
    MakeBallPools();
    if (!rt::Scene::hasTemplate(DemonRealmLifeOrbPrefabPath)) return;
    rt::GameObject* obj = demonRealmLifeOrbs.take();
    if (!obj) return;
    DemonRealmLifeOrb* orb = obj->getComponent<DemonRealmLifeOrb>();
    if (!orb) orb = obj->addComponent<DemonRealmLifeOrb>();
    obj->transform().setPosition(position);
    obj->setActive(true);
    const float maxShare = maxHpPer < 0.0f ? (big ? kBigOrbMaxHpShare : kSmallOrbShare) : maxHpPer;
    const float missingShare = missingHpPer < 0.0f ? (big ? kBigOrbMissingHpShare : kSmallOrbShare) : missingHpPer;
    orb->SetLifeOrb(maxShare, missingShare, true, big ? kBigOrbScale : kSmallOrbScale);
    ++aliveBallNum;
}

void EffectManager::StageEndBalls() {
    // Every flying ball pays what it carries before it goes; a ball in its burst has paid.
    for (rt::ObjectPool* pool : {&goldBalls, &zirlBalls})
        for (const rt::Ref<rt::GameObject>& r : pool->objects()) {
            rt::GameObject* obj = r.get();
            if (!obj || !obj->activeSelf()) continue;
            if (BallItem* ball = obj->getComponent<BallItem>()) ball->GetBallItem();
            obj->setActive(false);
        }
    for (const rt::Ref<rt::GameObject>& r : demonRealmLifeOrbs.objects())
        if (r && r->activeSelf()) r->setActive(false);
    // Heal balls have no pool of their own: whoever spawns one puts it under "Effects". They too
    // go without paying, so none lowers the count after it is reset.
    if (rt::GameObject* parent = EffectsParent())
        for (rt::GameObject* child : parent->children())
            if (child->activeSelf() && child->getComponent<HealBall>()) child->setActive(false);
    aliveBallNum = 0;
}

}  // namespace game
