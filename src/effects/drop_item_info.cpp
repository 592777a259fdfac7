#include "effects/drop_item_info.h"

#include <string>

#include "effects/effect_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art/art.h"
#include "platform/render/sprite_renderer.h"
#include "settings/sound_effect_manager.h"

namespace game {

namespace {

constexpr const char* kDropRoutine = "SetDropRoutine";

// The component on a host object, kept in `cache` until its target is gone.
template <class T>
T* OnHost(const rt::Scene& scene, std::string_view host, rt::Ref<T>& cache) {
    if (!cache) cache = rt::findComponent<T>(scene, host);
    return cache.get();
}

}  // namespace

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
}

EffectManager* DropItemInfo::Effects() { return OnHost(scene(), "GameManager", effectManager); }
SoundEffectManager* DropItemInfo::Sounds() { return OnHost(scene(), "FxManager", soundEffectManager); }

void DropItemInfo::SetRoomPos(rt::Vec2i room, float delay) {
    usingThisObject = true;
    dropDelayCnt = delay;
    roomPos = room;
    stopRoutine(kDropRoutine);
    startRoutine(kDropRoutine, SetDropRoutine());
}

rt::Routine DropItemInfo::SetDropRoutine() {
    setDropRoutineOn = true;
    if (rt::Collider2D* col = myCol.get()) col->setEnabled(false);
    co_await rt::WaitForSeconds(dropDelayCnt);
    if (rt::Collider2D* col = myCol.get()) col->setEnabled(true);
    setDropRoutineOn = false;
}

void DropItemInfo::SetImage() {
    const rt::Sprite sprite = rt::Art::sprite("Images/" + itemInfo.GetItemPath());
    if (rt::SpriteRenderer* r = imgRenderer.get()) r->setSprite(sprite);
    if (rt::SpriteRenderer* r = shadowRenderer.get()) r->setSprite(sprite);
}

void DropItemInfo::DisableItem() {
    usingThisObject = false;
    if (setDropRoutineOn) {
        stopRoutine(kDropRoutine);
        setDropRoutineOn = false;
        if (rt::Collider2D* col = myCol.get()) col->setEnabled(true);
    }
    if (rt::SpriteRenderer* r = imgRenderer.get()) r->setSprite(rt::Sprite{});
    if (rt::SpriteRenderer* r = shadowRenderer.get()) r->setSprite(rt::Sprite{});
    itemInfo = ItemInfo{};
    isDungeonReward = false;
    if (EffectManager* effects = Effects()) effects->DeleteItemInRoomData(roomPos, &gameObject());
    else gameObject().setActive(false);
}

void DropItemInfo::ReplayAnimator() {
    if (rt::Animator* anim = gameObject().getComponent<rt::Animator>()) anim->setTrigger(kReplayTrigger);
    if (SoundEffectManager* sounds = Sounds()) sounds->UseDropItemSound();
}

void DropItemInfo::onDisable() {
    // Hidden with its room or released during the pick-up delay (whose routine ends here): it
    // comes back collectable. A hidden drop stays in use with its mark; a release has cleared
    // both already.
    if (setDropRoutineOn) {
        if (rt::Collider2D* col = myCol.get()) col->setEnabled(true);
        setDropRoutineOn = false;
    }
}

}  // namespace game
