/*
 * Carries a dropped item from placement to release with two named routines: one keeps the collider
 * off for the pick-up delay, the other flies the item to a target. usingThisObject,
 * setDropRoutineOn and magnet hold the progress outside the routines, so an item hidden with its
 * room can resume when shown. The item data has to be in place before SetRoomPos, which reads its
 * id for the landing events. DisableItem and ForceDisable both finish in Release, which empties
 * the item for reuse.
 */
#include "effects/drop_item_info.h"

#include <algorithm>
#include <string>

#include "effects/effect_file_helpers.h"
#include "effects/effect_manager.h"
#include "effects/icon_cache_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "progression/title_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

constexpr const char* kDropRoutine = "SetDropRoutine";
constexpr const char* kMagnetRoutine = "MagnetRoutine";
constexpr int kFirstEquipmentId = 100000;

using effect_files::OnHost;
using effect_files::SetCollider;

}  // namespace

// Built on the first call and shared from then on. The trigger leads to Drop from any state, so a
// reused item can play its landing again.
std::shared_ptr<const rt::AnimatorController> DropItemInfo::DropController() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("DropItem");
        c->addState("Drop", 0.4f, false);
        c->addState("Lying", 1.0f);
        c->addTrigger(kReplayTrigger);
        c->addTransition("Drop", "Lying").withExitTime(1.0f);
        c->addAnyStateTransition("Drop").whenTrigger(kReplayTrigger);
        return c;
    }();
    return ctl;
}

void DropItemInfo::awake() {
    rt::GameObject& self = gameObject();
    myCol = rt::Ref<rt::Collider2D>(self.getComponent<rt::Collider2D>());
    imgRenderer = rt::findComponent<rt::SpriteRenderer>(self, "Pivot/Img");
    shadowRenderer = rt::findComponent<rt::SpriteRenderer>(self, "Pivot/Shadow");
    Effects();
    Sounds();
    Player();
}

EffectManager* DropItemInfo::Effects() { return OnHost(scene(), "GameManager", effectManager); }
SoundEffectManager* DropItemInfo::Sounds() { return OnHost(scene(), "FxManager", soundEffectManager); }
rt::GameObject* DropItemInfo::Player() {
    if (!playerTf) playerTf = rt::Ref<rt::GameObject>(scene().findIncludingInactive("Player"));
    return playerTf.get();
}

// ---------------------------------------------------------------------------------------------
// Landing and the pick-up delay

void DropItemInfo::SetRoomPos(rt::Vec2i room, float delay) {
    magnet = false;
    // A flight left over from before would otherwise go on pulling the item away from its new
    // place.
    stopRoutine(kMagnetRoutine);
    usingThisObject = true;
    MagnetTargetTf.reset();
    dropDelayCnt = delay;
    roomPos = room;
    StartDropRoutine();
    RaiseLandingEvents();
}

void DropItemInfo::RaiseLandingEvents() const {
    const int id = itemInfo.id();
    if (id < kFirstEquipmentId) return;
    TutorialManager::Raise(TutorialEvent::EquipmentDropped);
    // Takes the thousands digit: 103042 / 1000 = 103 and 103 % 10 = 3, which raises the rare event
    // and also tries the legendary one; a digit of 2 raises only the former.
    const int digit = id / 1000 % 10;
    if (digit >= 2) TutorialManager::Raise(TutorialEvent::RareItemObtained);
    if (digit >= 3) {
        TitleManager* titles = TitleManager::Instance();
        if (titles && !rt::SecurePrefs::getBool(kFirstLegendKey, false)) titles->OnFirstLegendaryFound();
    }
}

void DropItemInfo::StartDropRoutine() {
    stopRoutine(kDropRoutine);
    if (gameObject().activeInHierarchy()) {
        startRoutine(kDropRoutine, SetDropRoutine());
    } else {
        // Placed while hidden: it waits, collider off, until it is shown.
        setDropRoutineOn = true;
        SetCollider(myCol.get(), false);
    }
}

rt::Routine DropItemInfo::SetDropRoutine() {
    setDropRoutineOn = true;
    SetCollider(myCol.get(), false);
    // Kept as a point in time so that onDisable can work out the rest: hidden 0.3 s into a 1 s
    // delay, the item waits another 0.7 s once shown.
    dropDelayEnd = rt::Time::timeAsDouble() + dropDelayCnt;
    co_await rt::WaitForSeconds(dropDelayCnt);
    SetCollider(myCol.get(), true);
    setDropRoutineOn = false;
}

void DropItemInfo::onEnable() {
    if (!usingThisObject) return;
    // Shown again with its room: it goes on where it was.
    if (setDropRoutineOn) StartDropRoutine();
    // The flight starts over from the present position at kMagnetStartSpeed; the speed reached
    // before is not kept.
    if (magnet) startRoutine(kMagnetRoutine, MagnetRoutine());
}

void DropItemInfo::onDisable() {
    if (usingThisObject) {
        // Hidden with its room (its routines have just stopped): it keeps its state, and a delay
        // in progress keeps what is left of it.
        if (setDropRoutineOn)
            dropDelayCnt = static_cast<float>(std::max(0.0, dropDelayEnd - rt::Time::timeAsDouble()));
        return;
    }
    // A drop that is not in use goes back to the free state.
    isDungeonReward = false;
    if (setDropRoutineOn) {
        SetCollider(myCol.get(), true);
        setDropRoutineOn = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Picture and sound

void DropItemInfo::SetImage() {
    const rt::Sprite sprite = IconCacheManager::GetIcon("Images/" + itemInfo.GetItemPath());
    if (rt::SpriteRenderer* r = imgRenderer.get()) r->setSprite(sprite);
    if (rt::SpriteRenderer* r = shadowRenderer.get()) r->setSprite(sprite);
}

void DropItemInfo::ReplayAnimator() {
    if (rt::Animator* anim = gameObject().getComponent<rt::Animator>()) anim->setTrigger(kReplayTrigger);
    if (SoundEffectManager* sounds = Sounds()) sounds->UseDropItemSound();
}

// ---------------------------------------------------------------------------------------------
// Release

void DropItemInfo::DisableItem() {
    // Cleared before Release, because Release can switch the object off, and onDisable would then
    // take it for an item hidden with its room and keep its state.
    usingThisObject = false;
    if (setDropRoutineOn) {
        stopRoutine(kDropRoutine);
        setDropRoutineOn = false;
    }
    Release();
}

void DropItemInfo::ForceDisable() {
    if (!usingThisObject) return;
    stopAllRoutines();
    usingThisObject = false;
    setDropRoutineOn = false;
    Release();
}

void DropItemInfo::Release() {
    // A delay cut short has left the collider off; the next use starts with it on.
    SetCollider(myCol.get(), true);
    if (rt::SpriteRenderer* r = imgRenderer.get()) r->setSprite(rt::Sprite{});
    if (rt::SpriteRenderer* r = shadowRenderer.get()) r->setSprite(rt::Sprite{});
    itemInfo = ItemInfo{};
    if (magnet) {
        stopRoutine(kMagnetRoutine);
        magnet = false;
    }
    MagnetTargetTf.reset();
    isDungeonReward = false;
    // Copied out before the reference is emptied, since the glow still has to be removed below,
    // from the same room as the item.
    rt::GameObject* glow = dropItemEffect.get();
    dropItemEffect.reset();
    if (EffectManager* effects = Effects()) {
        effects->DeleteItemInRoomData(roomPos, &gameObject());
        if (glow) effects->DeleteItemEffectInRoomData(roomPos, glow);
    } else {
        gameObject().setActive(false);
        if (glow) glow->setActive(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Fly-to

void DropItemInfo::MagnetItem(rt::GameObject* target) {
    if (!usingThisObject || !itemInfo.ItemSetOk() || !target) return;
    MagnetTargetTf = rt::Ref<rt::GameObject>(target);
    stopRoutine(kMagnetRoutine);
    if (gameObject().activeInHierarchy()) startRoutine(kMagnetRoutine, MagnetRoutine());
}

rt::Routine DropItemInfo::MagnetRoutine() {
    magnet = true;
    magnetSpeed = kMagnetStartSpeed;
    while (true) {
        // Read anew on each step, so the flight follows a moving target and turns to the player if
        // the target is gone. With neither, it ends where it is.
        const rt::GameObject* aim = MagnetTargetTf ? MagnetTargetTf.get() : Player();
        if (!aim) break;
        const rt::Vec2 at = transform().position();
        const rt::Vec2 to = aim->transform().position() - at;
        const float distance = to.length();
        if (distance <= kMagnetStopDistance) break;
        // A step never carries the item past its target.
        const rt::Vec2 next = at + to * (std::min(magnetSpeed, distance) / distance);
        transform().setPosition(next);
        if (rt::GameObject* glow = dropItemEffect.get()) glow->transform().setPosition(next);
        // Tested before growing, so the last growth may carry the speed past the cap once; after
        // that it stays.
        if (magnetSpeed < kMagnetSpeedCap) magnetSpeed *= kMagnetSpeedGrowth;
        co_await rt::WaitForFixedUpdate{};
    }
    magnet = false;
}

}  // namespace game
