/*
 * Runs a wave around the player that opens its trigger circle three times, so a hit box that stays
 * inside is met once per pulse. The first contact deals the damage and lists the collider; later
 * ones find it in attackedColList and pass -1 with the push. SetAttack stamps startedAt_, from
 * which both AttackRoutine and the ring drawn by update take their timing. BuildLevelUpWaves
 * creates the waves inactive, and a finished routine deactivates its wave again.
 */
#include "effects/level_up_attack.h"

#include <algorithm>
#include <cmath>

#include "common/game_time_deadline.h"
#include "common/player_damage_element.h"
#include "effects/effect_file_helpers.h"
#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/follow_camera.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_info.h"
#include "settings/environment_set.h"

namespace game {

namespace {

constexpr float kMinPushDistance = 1e-5f;
constexpr const char* kWaveSortingLayer = "Skill";
// The ring pictures (flat ground rings of 2 x 1 units at scale 1).
constexpr const char* kLevelUpRingPath = "Prefabs/CharSkill/LevelUpWave";
constexpr const char* kResurrectionRingPath = "Prefabs/CharSkill/ResurrectionLifeWave";
// The ring grows from this share of the area to all of it while the pulses run.
constexpr float kRingStartShare = 0.35f;

using effect_files::SetCollider;

}  // namespace

rt::BigInt LevelUpAttack::WaveDamage(const rt::BigInt& bestPower) {
    const double d = bestPower.toDouble() * static_cast<double>(kDamageMul);
    // A double ends near 1.8e308, and a larger product becomes infinite and cannot be converted
    // back. In that case BigInt does the multiplication itself.
    if (std::isfinite(d)) return rt::BigInt::fromDouble(d);
    return bestPower * rt::BigInt(kDamageMul);
}

void LevelUpAttack::awake() {
    // The wave has to be a child of the player's object; both the origin of the push and the power
    // behind the damage come from this parent.
    pTf = rt::Ref<rt::GameObject>(gameObject().parent());
    pInfo = rt::Ref<PlayerInfo>(pTf ? pTf->getComponent<PlayerInfo>() : nullptr);
    myCol = getComponent<rt::Collider2D>();
    effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    if (rt::GameObject* ring = gameObject().find(kRingChild)) ring_ = ring->getComponent<rt::SpriteRenderer>();
}

// May be called while a wave is still running. The list is emptied so that each monster can be
// damaged anew, and the old routine is stopped because its remaining steps would close the circle
// and deactivate the object in the middle of the new wave.
void LevelUpAttack::SetAttack() {
    SetCollider(myCol, false);
    attackedColList.clear();
    startedAt_ = rt::Time::timeAsDouble();
    // Needs startedAt_ to be set already; it gives the ring the new wave's opening look at once,
    // not the state the last wave left.
    update();
    stopRoutine("AttackRoutine");
    startRoutine("AttackRoutine", AttackRoutine());
}

void LevelUpAttack::Pulse() {
    // A collider that is already inside causes no new enter contact while the circle stays on, so
    // it is switched off and on again.
    SetCollider(myCol, false);
    SetCollider(myCol, true);
}

// Every step waits for its moment counted from SetAttack, never from the step before it.
rt::Routine LevelUpAttack::AttackRoutine() {
    const double firstPulse = startedAt_ + static_cast<double>(kFirstPulse);
    const double gap = static_cast<double>(kPulseGap);
    co_await GameTimeReaches(firstPulse);
    if (EnvironmentSet::shake() == 1) ShakeCamera();
    SetCollider(myCol, true);
    co_await GameTimeReaches(firstPulse + gap);
    Pulse();
    co_await GameTimeReaches(firstPulse + 2.0 * gap);
    Pulse();
    // Counted in gaps from the first pulse, the circle opens at 0, reopens at 1 and 2 and closes
    // at 3, so the last pulse lasts as long as the others.
    const double off = firstPulse + 3.0 * gap;
    co_await GameTimeReaches(off);
    SetCollider(myCol, false);
    co_await GameTimeReaches(off + static_cast<double>(kEndDelay));
    attackedColList.clear();
    gameObject().setActive(false);
}

void LevelUpAttack::ShakeCamera() {
    if (!camera_) camera_ = rt::findComponent<rt::FollowCamera>(scene(), "Main Camera", true);
    if (rt::FollowCamera* cam = camera_.get()) cam->shake(kShakePreset);
}

void LevelUpAttack::update() {
    if (!ring_) return;
    // Hidden until the first pulse, growing over the pulses, then fading until the wave ends.
    const float since = static_cast<float>(rt::Time::timeAsDouble() - startedAt_);
    const float pulses = 3.0f * kPulseGap;
    const float grow = std::clamp((since - kFirstPulse) / pulses, 0.0f, 1.0f);
    // Stays 0 until grow has reached 1, so the ring never fades while it is still growing.
    const float fade = std::clamp((since - kFirstPulse - pulses) / kEndDelay, 0.0f, 1.0f);
    ring_->setAlpha(since < kFirstPulse ? 0.0f : 1.0f - fade);
    // At scale 1 the picture is 2 units wide, so a scale of kRadius makes its half-width equal the
    // reach of the circle. Halfway through the pulses grow is 0.5 and the share is 0.35 + 0.65 *
    // 0.5 = 0.675.
    const float scale = kRadius * (kRingStartShare + (1.0f - kRingStartShare) * grow);
    ring_->transform().setLocalScale({scale, scale});
}

rt::Vec2 LevelUpAttack::PushTowards(const rt::Collider2D& col) const {
    const rt::GameObject* player = pTf.get();
    const rt::Transform& from = player ? player->transform() : transform();
    const rt::Vec2 a = from.position(), b = col.transform().position();
    // Depth counts in the length but not in the result, so a difference in z weakens the push:
    // with dx 3, dy 0 and dz 4 the length is 5 and the push is 0.6 * kPush along x.
    const float dx = b.x - a.x, dy = b.y - a.y, dz = col.transform().z() - from.z();
    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Coinciding positions have no direction and would divide by zero, so they give no push.
    if (len <= kMinPushDistance) return {};
    return rt::Vec2{dx / len, dy / len} * kPush;
}

void LevelUpAttack::onTriggerEnter2D(rt::Collider2D& col) {
    if (!col.compareTag(kMonsterHitBoxTag)) return;
    const rt::Vec2 push = PushTowards(col);
    MonsterInfo* monster = col.gameObject().getComponentInParent<MonsterInfo>();
    const bool listed = std::any_of(attackedColList.begin(), attackedColList.end(),
                                    [&](const rt::Ref<rt::Collider2D>& r) { return r.get() == &col; });
    if (listed) {
        if (monster) monster->TakenDamage(rt::BigInt(-1), push, true, false, nullptr, PlayerDamageElement::None);
        return;
    }
    // A dead monster gets no effect and its collider is not listed.
    if (!monster || !monster->isAlive) return;
    const rt::Vec2 at = col.transform().position();
    if (!effectManager) effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    if (EffectManager* fx = effectManager.get()) fx->CreateLevelUpHitEffect(at.x, at.y, col.transform().z());
    // Tried again here in case awake found no PlayerInfo on the parent.
    if (!pInfo && pTf) pInfo = rt::Ref<PlayerInfo>(pTf->getComponent<PlayerInfo>());
    const PlayerInfo* player = pInfo.get();
    const rt::BigInt dam = WaveDamage(player ? player->GetBestSkillLevelScaledPower() : rt::BigInt());
    monster->TakenDamage(dam, push, true, false, nullptr, PlayerDamageElement::None);
    attackedColList.emplace_back(&col);
}

namespace {

void BuildWave(rt::Scene& scene, rt::GameObject& player, const char* name, const char* ringPath) {
    rt::GameObject* wave = scene.createObject(name, &player);
    auto* area = wave->addComponent<rt::CircleCollider2D>();
    area->setTrigger(true);
    area->setRadius(LevelUpAttack::kRadius);
    area->setEnabled(false);
    rt::GameObject* ring = scene.createObject(LevelUpAttack::kRingChild, wave);
    auto* look = ring->addComponent<rt::SpriteRenderer>(ringPath);
    look->setSortingLayerName(kWaveSortingLayer);
    look->setAlpha(0.0f);
    // Added after the circle and the ring, because awake looks both up and keeps what it finds.
    wave->addComponent<LevelUpAttack>();
    wave->setActive(false);
}

}  // namespace

// The two waves differ only in object name and ring picture; radius, timing and damage are shared.
void BuildLevelUpWaves(rt::Scene& scene, rt::GameObject& player) {
    BuildWave(scene, player, LevelUpAttack::kLevelUpObject, kLevelUpRingPath);
    BuildWave(scene, player, LevelUpAttack::kResurrectionObject, kResurrectionRingPath);
}

}  // namespace game
