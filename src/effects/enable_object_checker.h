// Ties an effect object to another object: while bound, it looks every 0.1 s of game time
// whether the watched object is still there and active in the scene; once it is not, the effect
// is released from its room's glows (EffectManager::DeleteItemEffectInRoomData: off its room's
// list, out of the glows in use, inactive) and the binding ends.
//
// The watch runs while the effect's object is active: hiding the effect with its room pauses it,
// showing it again while bound starts it afresh. Releasing the effect from the effect manager
// unbinds it (Unbind), so a pooled effect never watches the object of its previous use.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class EffectManager;

class EnableObjectChecker : public rt::Component {
public:
    static constexpr float kCheckInterval = 0.1f;
    static constexpr const char* kCheckRoutine = "CheckRoutine";

    // Binds the effect to `obj` in room `room` and (re)starts the watch.
    void SetObjectChecker(rt::GameObject* obj, rt::Vec2i room);
    // Stops the watch if it ran and starts it again (only while the effect's object is active).
    void ReStartRoutine();
    bool GetUsingThisObject() const { return usingThisObject; }
    // Bound: stops the watch, forgets the watched object and releases the effect at once.
    void ForceDisable();
    // Stops the watch and forgets the watched object, without releasing anything.
    void Unbind();

    void awake() override;
    void onEnable() override;

    rt::Ref<rt::GameObject> checkObj;
    rt::Vec2i roomPos{};
    bool usingThisObject = false;
    bool chk = false;

    // The effect pools on "GameManager", found by the first checker that needs them.
    static inline rt::Ref<EffectManager> effectManager{};

private:
    rt::Routine CheckRoutine();
    void Release();
    static EffectManager* Effects(const rt::Scene& scene);

    static inline const bool staticResets_ =
        rt::StaticResets::keep("EnableObjectChecker", rt::StaticSpan::Scene, effectManager);
};

}  // namespace game
