/*
 * Heals players, monsters and NPCs standing on a circle, in pulses. Each physics step fixedUpdate
 * collects the colliders in the radius and passes the newcomers to OnContact, which heals each
 * collider at most once per pulse; MagicHealRoutine then empties both lists, so those still
 * standing there count as newcomers again. Monster effects come from a pool filled in awake, so
 * `type` and `effectNum` must be set before that.
 */
#include "dungeon/magic_circle_heal.h"

#include <algorithm>

#include "effects/auto_disable_with_time.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

constexpr float kEffectPlayTime = 1.0f;
constexpr float kEffectScale = 1.2f;

}  // namespace

const char* MagicCircleHeal::EffectPath(int type) {
    if (type == 0) return kHpHealEffect;
    if (type == 1) return kMpHealEffect;
    return kBothHealEffect;
}

void MagicCircleHeal::RegisterEffectTemplates() {
    for (const char* path : {kHpHealEffect, kMpHealEffect, kBothHealEffect}) {
        if (rt::Scene::hasTemplate(path)) continue;
        rt::Scene::registerTemplate(path, [path](rt::GameObject& root) {
            auto* sr = root.addComponent<rt::SpriteRenderer>(path);
            sr->setSortingLayerName("Skill");
            root.transform().setLocalScale({kEffectScale, kEffectScale});
            root.addComponent<AutoDisableWithTime>()->playTime = kEffectPlayTime;
        });
    }
}

// An empty reference is looked up again on the next call, so a player who appears after awake is
// still found.
PlayerInfo* MagicCircleHeal::Player() {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player", true);
    return pInfo.get();
}

SoundEffectManager* MagicCircleHeal::Sounds() {
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager", true);
    return soundEffectManager.get();
}

void MagicCircleHeal::awake() {
    Player();
    Sounds();
    monHealEffects.clear();
    // A negative count gives an empty pool. The loop also stops at the first effect that cannot be
    // made, so the pool may be shorter than `effectNum`.
    const int n = std::max(effectNum, 0);
    monHealEffects.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        rt::GameObject* effect = scene().instantiate(EffectPath(type), scene().findIncludingInactive("Effects"));
        if (!effect) break;
        effect->setActive(false);
        monHealEffects.emplace_back(effect);
    }
    attackedColList.clear();
}

void MagicCircleHeal::onEnable() {
    // Nothing here sets `healling` back to false, so every enabling after the first stops the old
    // routine before starting one, and two pulse loops never run together.
    if (healling) stopRoutine(kHealRoutine);
    startRoutine(kHealRoutine, MagicHealRoutine());
}

rt::Routine MagicCircleHeal::MagicHealRoutine() {
    healling = true;
    for (;;) {
        co_await rt::WaitForSeconds(kPulseSeconds / 2.0f);
        co_await rt::WaitForSeconds(kPulseSeconds / 2.0f);
        // Everything still on the circle steps on again at the next physics step.
        inside_.clear();
        // Both lists have to go: a collider left in inside_ is not seen as new, and one left in
        // attackedColList is turned away by OnContact.
        attackedColList.clear();
    }
}

void MagicCircleHeal::onDisable() { inside_.clear(); }

void MagicCircleHeal::fixedUpdate() {
    rt::PhysicsWorld::of(scene()).overlapCircleAll(transform().position(), radius, found_, rt::QueryFilter(~0u, true));
    for (rt::Collider2D* c : found_) {
        const bool known = std::any_of(inside_.begin(), inside_.end(), [c](const rt::Ref<rt::Collider2D>& r) { return r.get() == c; });
        if (!known && c->gameObject().activeInHierarchy()) OnContact(*c);
    }
    // Replaced only after the loop, which compares against the previous step. Whoever left drops
    // out, but stepping back on heals only after the next pulse.
    inside_.assign(found_.begin(), found_.end());
}

void MagicCircleHeal::OnContact(rt::Collider2D& other) {
    if (std::find(attackedColList.begin(), attackedColList.end(), &other) != attackedColList.end()) return;
    rt::GameObject& body = other.gameObject();
    if (body.compareTag("Monster") || body.compareTag("NPC")) {
        MonsterInfo* monster = body.getComponent<MonsterInfo>();
        if (!monster || !monster->IsAlive()) return;
        attackedColList.push_back(&other);
        // A mana circle heals no monster, yet still shows its effect and uses up the collider's
        // turn.
        if (type != 1) monster->HealMonster(kHealShare);
        ShowMonsterEffect(other.transform().position());
        return;
    }
    if (body.compareTag("Player")) {
        attackedColList.push_back(&other);
        if (PlayerInfo* player = Player()) HealPlayer(*player);
    }
}

void MagicCircleHeal::HealPlayer(PlayerInfo& player) {
    SoundEffectManager* sounds = Sounds();
    bool full = false;
    if (type == 0) {
        // Read before the recovery, since the heal itself may fill the bar. A full player still
        // gets 1 point and the other sound; for the combined type both bars must be full.
        full = player.CheckFullHpMax();
        player.RecoveryHP(full ? 1 : player.GetMaxHpPer(kHealShare), true);
    } else if (type == 1) {
        full = player.CheckFullMpMax();
        player.RecoveryMP(full ? 1 : player.GetMaxMpPer(kHealShare), true);
    } else {
        full = player.CheckFullHpMax() && player.CheckFullMpMax();
        if (full) player.RecoveryBothHpMp(1, 1);
        else player.RecoveryBothHpMp(player.GetMaxHpPer(kHealShare), player.GetMaxMpPer(kHealShare));
    }
    if (!sounds) return;
    if (full) sounds->UseMagicCircleHealSound();
    else sounds->UsePotionSound();
}

void MagicCircleHeal::ShowMonsterEffect(rt::Vec2 at) {
    for (const rt::Ref<rt::GameObject>& ref : monHealEffects) {
        rt::GameObject* effect = ref.get();
        // An active effect is still playing. When all are busy the effect is skipped, though the
        // heal has already happened.
        if (!effect || effect->activeSelf()) continue;
        // Moved before it is shown, so it does not appear at its previous place.
        effect->transform().setPosition(at);
        effect->setActive(true);
        return;
    }
}

}  // namespace game
