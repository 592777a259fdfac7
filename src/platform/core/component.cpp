#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"

namespace rt {

// The base versions of the per-frame hooks only record that the class does not define them; the
// scene then stops calling them (see component.h).
void Component::fixedUpdate() { markUndefined(FrameHook::FixedUpdate); }
void Component::update() { markUndefined(FrameHook::Update); }
void Component::lateUpdate() { markUndefined(FrameHook::LateUpdate); }

// So do the base versions of the contact calls; the physics world then skips the component for
// that call.
void Component::onTriggerEnter2D(Collider2D&) { markUndefined(ContactCall::TriggerEnter); }
void Component::onTriggerStay2D(Collider2D&) { markUndefined(ContactCall::TriggerStay); }
void Component::onTriggerExit2D(Collider2D&) { markUndefined(ContactCall::TriggerExit); }
void Component::onCollisionEnter2D(const Collision2D&) { markUndefined(ContactCall::CollisionEnter); }
void Component::onCollisionStay2D(const Collision2D&) { markUndefined(ContactCall::CollisionStay); }
void Component::onCollisionExit2D(const Collision2D&) { markUndefined(ContactCall::CollisionExit); }

void Component::markUndefined(ContactCall call) {
    undefinedContacts_ |= contactBit(call);
    if (owner_) owner_->contactCallsStale_ = true;
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    owner_->scene().setComponentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyQueued_;
}

RoutineHandle Component::startRoutine(Routine routine) { return startRoutine("", std::move(routine)); }

RoutineHandle Component::startRoutine(std::string_view name, Routine routine) {
    // Like a component on an inactive object, a destroyed one can't run routines.
    if (!owner_ || !owner_->activeInHierarchy() || destroyQueued_) return {};
    return scene().routines().start(*this, name, std::move(routine));
}

void Component::stopRoutine(std::string_view name) { scene().routines().stopByName(*this, name); }
void Component::stopRoutine(RoutineHandle handle) { scene().routines().stop(handle); }
void Component::stopAllRoutines() { scene().routines().stopAll(*this); }
bool Component::isRoutineRunning(RoutineHandle handle) const { return scene().routines().running(handle); }
bool Component::isRoutineRunning(std::string_view name) const {
    return scene().routines().running(*this, name);
}

}  // namespace rt
