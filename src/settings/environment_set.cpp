#include "settings/environment_set.h"

#include <algorithm>
#include <limits>

#include "platform/core/save_scope.h"
#include "platform/input/input_system.h"

namespace game {

std::int32_t EnvironmentSet::GetPlayTime() {
    const std::int64_t total = static_cast<std::int64_t>(rt::SecurePrefs::getInt(PlayTimeKey, 0)) + unsavedPlayTime_;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void EnvironmentSet::StorePlayTime() {
    if (unsavedPlayTime_ == 0) return;
    const std::int32_t total = GetPlayTime();
    rt::SaveScope scope;
    rt::SecurePrefs::setInt(PlayTimeKey, total);
    unsavedPlayTime_ = 0;
}

void EnvironmentSet::onEnable() { startRoutine("PlayTimeCounter", PlayTimeCounter()); }
void EnvironmentSet::onDisable() { StorePlayTime(); }
void EnvironmentSet::onDestroy() { StorePlayTime(); }
void EnvironmentSet::onApplicationPause(bool paused) {
    if (paused) StorePlayTime();
}
void EnvironmentSet::onApplicationFocus(bool focused) {
    if (!focused) StorePlayTime();
}
void EnvironmentSet::onApplicationQuit() { StorePlayTime(); }

rt::Routine EnvironmentSet::PlayTimeCounter() {
    const rt::WaitForSecondsRealtime oneSecond{1.0f};
    int sinceStore = 0;
    while (true) {
        co_await oneSecond;
        ++unsavedPlayTime_;
        if (++sinceStore >= kPlayTimeStoreSeconds) {
            sinceStore = 0;
            StorePlayTime();
        }
    }
}

void EnvironmentSet::VibrateDevice(const rt::Scene& scene) {
    if (!vibration()) return;
    if (rt::InputSystem* input = scene.system<rt::InputSystem>()) input->vibrate();
}

}  // namespace game
