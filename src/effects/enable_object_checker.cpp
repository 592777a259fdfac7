/*
 * Polls a watched object from a coroutine and hands the effect back to the effect manager once
 * that object is gone or inactive. Binding and re-enabling both go through ReStartRoutine, so one
 * watch runs at a time, and both ways of ending clear the binding before calling Release.
 */
#include "effects/enable_object_checker.h"

#include "effects/effect_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

EffectManager* EnableObjectChecker::Effects(const rt::Scene& scene) {
    if (!effectManager) effectManager = rt::findComponent<EffectManager>(scene, "GameManager");
    return effectManager.get();
}

void EnableObjectChecker::awake() { Effects(scene()); }

void EnableObjectChecker::onEnable() {
    if (usingThisObject) ReStartRoutine();
}

void EnableObjectChecker::SetObjectChecker(rt::GameObject* obj, rt::Vec2i room) {
    usingThisObject = true;
    checkObj = rt::Ref<rt::GameObject>(obj);
    roomPos = room;
    ReStartRoutine();
}

void EnableObjectChecker::ReStartRoutine() {
    stopRoutine(kCheckRoutine);
    chk = false;
    if (gameObject().activeInHierarchy()) startRoutine(kCheckRoutine, CheckRoutine());
}

rt::Routine EnableObjectChecker::CheckRoutine() {
    chk = true;
    while (true) {
        co_await rt::WaitForSeconds(kCheckInterval);
        const rt::GameObject* watched = checkObj.get();
        if (!watched || !watched->activeInHierarchy()) break;
    }
    // The binding is cleared before Release because DeleteItemEffectInRoomData calls Unbind on a
    // checker still in use, which would stop this routine from within itself.
    checkObj.reset();
    usingThisObject = false;
    chk = false;
    Release();
}

void EnableObjectChecker::ForceDisable() {
    if (!usingThisObject) return;
    Unbind();
    Release();
}

void EnableObjectChecker::Unbind() {
    stopRoutine(kCheckRoutine);
    checkObj.reset();
    usingThisObject = false;
    chk = false;
}

void EnableObjectChecker::Release() {
    // Without a manager the effect can only be hidden.
    if (EffectManager* effects = Effects(scene())) effects->DeleteItemEffectInRoomData(roomPos, &gameObject());
    else gameObject().setActive(false);
}

}  // namespace game
